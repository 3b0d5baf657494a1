#pragma once
// A push button drawn as one of four face bitmaps (normal, hover, pressed,
// disabled), tracking the pointer itself for the hover face and showing the
// hand cursor.
#include <windows.h>

#include <array>

#include "ui/main_window_layout.h"

namespace corvo::win32 {

class CBitmapBtn {
 public:
  CBitmapBtn() = default;
  ~CBitmapBtn();
  CBitmapBtn(const CBitmapBtn&) = delete;
  CBitmapBtn& operator=(const CBitmapBtn&) = delete;

  // Binds the object to a button of the dialog and makes it owner-drawn.
  bool Attach(HWND dialog, int control_id);
  // Loads a face set; the caller repaints.
  void SetBitmaps(const FaceSet& faces);
  // The dialog forwards its WM_DRAWITEM for this button here.
  void DrawItem(const DRAWITEMSTRUCT& item);

  HWND Hwnd() const { return hwnd_; }
  bool Hover() const { return hover_; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
  LRESULT OnMouseMove(WPARAM wp, LPARAM lp);
  void DeleteFaces();
  void Redraw() { InvalidateRect(hwnd_, nullptr, TRUE); }

  HWND hwnd_ = nullptr;
  bool hover_ = false;
  std::array<HBITMAP, 4> faces_{};
  HCURSOR hand_ = nullptr;
};

}  // namespace corvo::win32
