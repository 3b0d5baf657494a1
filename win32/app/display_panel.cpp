/*
 * Shows the frames of a CorvoDisplay in a dialog control. Attach subclasses the control and gives
 * the display a handler that marks the window for repainting; the WM_PAINT that follows has Paint
 * compose a frame at the current client size and copy it over.
 */
#include "win32/app/display_panel.h"

#include <commctrl.h>

#include "win32/app/resource_image.h"

namespace corvo::win32 {

DisplayPanel::~DisplayPanel() {
  // The handler captures this, and display_ is only a reference, so it must not keep the handler
  // once the panel is gone.
  display_.SetInvalidateHandler({});
  if (hwnd_ != nullptr) RemoveWindowSubclass(hwnd_, SubclassProc, 1);
}

bool DisplayPanel::Attach(HWND dialog, int control_id) {
  hwnd_ = GetDlgItem(dialog, control_id);
  if (hwnd_ == nullptr) return false;
  SetWindowSubclass(hwnd_, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
  display_.SetInvalidateHandler([this] {
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
  });
  return true;
}

void DisplayPanel::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT r;
  GetClientRect(hwnd_, &r);
  const Image& frame = display_.ComposeFrame(r.right - r.left, r.bottom - r.top);
  ShowImage(dc, frame, 0, 0);
  EndPaint(hwnd_, &ps);
}

LRESULT CALLBACK DisplayPanel::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  DisplayPanel* self = reinterpret_cast<DisplayPanel*>(ref);
  switch (msg) {
    case WM_PAINT: self->Paint(); return 0;
    // No erasing before the frame is drawn, which would show as flicker.
    case WM_ERASEBKGND: return FALSE;
    case WM_NCDESTROY: RemoveWindowSubclass(hwnd, SubclassProc, 1); self->hwnd_ = nullptr; break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace corvo::win32
