/*
 * Runs modal dialogs and links each window to its C++ object. DoModal passes the object's address
 * through DialogBoxParamA, and StaticProc stores it in the window at WM_INITDIALOG; later messages
 * go to OnMessage first, and a WM_COMMAND it declines goes on to OnCommand. Dialogs without a
 * parent take their owner from g_main_window, and CentreOnOwner places each one after OnInitDialog
 * has run.
 */
#include "win32/app/dialog.h"

#include <vector>

#include "ui/dialog_placement.h"

namespace corvo::win32 {

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

namespace {
HWND g_main_window = nullptr;
}  // namespace

void SetMainWindow(HWND window) { g_main_window = window; }

HWND DefaultOwner() {
  // IsWindow catches a handle whose window has already been destroyed.
  if (g_main_window == nullptr || !IsWindow(g_main_window)) return nullptr;
  return GetLastActivePopup(g_main_window);
}

void CentreOnOwner(HWND window) {
  HWND owner = GetWindow(window, GW_OWNER);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  RECT dialog, owned;
  if (owner == nullptr || !GetWindowRect(window, &dialog) ||
      !GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor))
    return;
  const RECT& w = monitor.rcWork;
  const PlatformRect work{w.left, w.top, w.right, w.bottom};
  // The work area stands in unless the owner is visible and not minimised, since a minimised
  // window's rectangle lies off the screen.
  PlatformRect over = work;
  if (IsWindowVisible(owner) && !IsIconic(owner) && GetWindowRect(owner, &owned))
    over = {owned.left, owned.top, owned.right, owned.bottom};
  const Point at = DialogTopLeft(over, {dialog.right - dialog.left, dialog.bottom - dialog.top}, work);
  SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR Dialog::DoModal() {
  HWND owner = parent_ != nullptr ? parent_ : DefaultOwner();
  return DialogBoxParamA(Instance(), MAKEINTRESOURCEA(template_id_), owner, StaticProc,
                         reinterpret_cast<LPARAM>(this));
}

void Dialog::OnCommand(int id, int notification, HWND control) {
  if (id == IDOK) OnOK();
  if (id == IDCANCEL) OnCancel();
}

std::string Dialog::Text(int id) const {
  HWND item = Item(id);
  const int n = item ? GetWindowTextLengthA(item) : 0;
  if (n <= 0) return std::string();
  // One more byte for the terminator: "Hello" has n = 5, needs 6 bytes and gives got = 5. The
  // string is cut to got, as the length asked for beforehand may be too large.
  std::vector<char> buffer(size_t(n) + 1);
  const int got = GetWindowTextA(item, buffer.data(), n + 1);
  return std::string(buffer.data(), size_t(got > 0 ? got : 0));
}

INT_PTR CALLBACK Dialog::StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Dialog* self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (msg == WM_INITDIALOG) {
    self = reinterpret_cast<Dialog*>(lp);
    SetWindowLongPtrA(hwnd, DWLP_USER, lp);
    self->hwnd_ = hwnd;
    const BOOL result = self->OnInitDialog();
    CentreOnOwner(hwnd);  // at its final size, before it is shown
    return result;
  }
  // Some messages, such as WM_SETFONT, come before WM_INITDIALOG, when no object is stored yet.
  if (self == nullptr) return FALSE;
  LRESULT result = 0;
  if (self->OnMessage(msg, wp, lp, result)) {
    // Messages whose answer is the procedure's return value.
    switch (msg) {
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLORDLG:
      case WM_QUERYDRAGICON: return INT_PTR(result);
      // A dialog procedure's own return value only says "handled"; the real answer has to travel
      // through DWLP_MSGRESULT.
      default: SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result); return TRUE;
    }
  }
  if (msg == WM_COMMAND) {
    self->OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
    return TRUE;
  }
  return FALSE;
}

}  // namespace corvo::win32
