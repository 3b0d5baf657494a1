/*
 * Turns a dialog's push button into an owner-drawn one that shows bitmaps and follows the pointer.
 * Attach subclasses the control, so its messages pass through SubclassProc first; the dialog
 * forwards WM_DRAWITEM to DrawItem. The state they share is hover_, which mouse moves, loss of
 * focus and a new face set change, and which DrawItem reads when it picks a face. Mouse capture
 * keeps the moves coming after the pointer has left the button.
 */
#include "win32/app/bitmap_button.h"

#include <commctrl.h>

#include "win32/app/dialog.h"

namespace corvo::win32 {

CBitmapBtn::~CBitmapBtn() {
  // The subclass holds a bare pointer to this object, so it must go first if the window is still
  // alive.
  if (hwnd_ != nullptr) RemoveWindowSubclass(hwnd_, SubclassProc, 1);
  DeleteFaces();
}

void CBitmapBtn::DeleteFaces() {
  for (HBITMAP& face : faces_) {
    if (face != nullptr) DeleteObject(face);
    face = nullptr;
  }
}

bool CBitmapBtn::Attach(HWND dialog, int control_id) {
  hwnd_ = GetDlgItem(dialog, control_id);
  if (hwnd_ == nullptr) return false;
  LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
  if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) hover_ = true;
  // The button type is one value in the low bits, not a set of flags, so the old type is cleared
  // before the new one goes in.
  style = (style & ~LONG_PTR(BS_TYPEMASK)) | BS_OWNERDRAW;
  // The Tab key skips the bitmap buttons.
  style &= ~LONG_PTR(WS_TABSTOP);
  SetWindowLongPtrA(hwnd_, GWL_STYLE, style);
  SetWindowSubclass(hwnd_, SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
  if (hand_ == nullptr) hand_ = LoadCursor(nullptr, IDC_HAND);
  Redraw();
  return true;
}

void CBitmapBtn::SetBitmaps(const FaceSet& faces) {
  DeleteFaces();
  for (size_t i = 0; i < faces.size(); ++i) faces_[i] = LoadBitmapA(Instance(), MAKEINTRESOURCEA(faces[i]));
  // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED at once and that
  // handler repaints while hover_ is set.
  hover_ = false;
  if (hwnd_ != nullptr && GetCapture() == hwnd_) ReleaseCapture();
}

void CBitmapBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  const ButtonFace face =
      ChooseButtonFace((item.itemState & ODS_SELECTED) != 0, hover_, (item.itemState & ODS_DISABLED) != 0);
  HBITMAP bitmap = faces_[size_t(face)];
  if (bitmap == nullptr) return;
  HDC memory = CreateCompatibleDC(item.hDC);
  if (memory == nullptr) return;
  HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT& r = item.rcItem;
  BitBlt(item.hDC, 0, 0, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
  // A bitmap still selected into a device context cannot be deleted, so DeleteFaces relies on this
  // step.
  SelectObject(memory, old);
  DeleteDC(memory);
}

LRESULT CBitmapBtn::OnMouseMove(WPARAM wp, LPARAM lp) {
  const LRESULT result = DefSubclassProc(hwnd_, WM_MOUSEMOVE, wp, lp);
  const bool left_down = (wp & MK_LBUTTON) != 0;
  // A press that began elsewhere and was dragged onto the button does not light it up.
  if (left_down && !hover_) return result;
  if (GetCapture() != hwnd_ && GetActiveWindow() != nullptr) {
    hover_ = true;
    SetCapture(hwnd_);
    Redraw();
    return result;
  }
  POINT p{short(LOWORD(lp)), short(HIWORD(lp))};
  ClientToScreen(hwnd_, &p);
  HWND under = WindowFromPoint(p);
  if (under == nullptr || under == hwnd_) return result;
  // The pointer has left the button.
  if (hover_) {
    hover_ = false;
    Redraw();
  }
  // While the button is held the capture stays, so the control still receives the release outside
  // its area.
  if (!left_down) ReleaseCapture();
  return result;
}

LRESULT CALLBACK CBitmapBtn::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  CBitmapBtn* self = reinterpret_cast<CBitmapBtn*>(ref);
  switch (msg) {
    case WM_MOUSEMOVE: return self->OnMouseMove(wp, lp);
    case WM_KILLFOCUS: {
      const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
      self->hover_ = false;
      self->Redraw();
      return r;
    }
    case WM_CAPTURECHANGED:
      // After a click the platform releases the capture; the hover face stays until the pointer leaves.
      if (self->hover_) {
        if (GetCapture() == hwnd) ReleaseCapture();
        self->Redraw();
      }
      return DefSubclassProc(hwnd, msg, wp, lp);
    case WM_ERASEBKGND: return FALSE;
    case WM_SETCURSOR:
      if (self->hand_ != nullptr) {
        SetCursor(self->hand_);
        return TRUE;
      }
      return DefSubclassProc(hwnd, msg, wp, lp);
    // The last message a window gets: clearing hwnd_ keeps the destructor away from a dead handle.
    case WM_NCDESTROY: RemoveWindowSubclass(hwnd, SubclassProc, 1); self->hwnd_ = nullptr; break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace corvo::win32
