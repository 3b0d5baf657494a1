#pragma once
// The About box: the program's name, the maker's notice, two painted links.
#include <windows.h>

#include "win32/app/dialog.h"

namespace corvo::win32 {

class CAboutDlg : public Dialog {
 public:
  explicit CAboutDlg(HWND parent);
  ~CAboutDlg() override;

 protected:
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  RECT ControlRect(int id) const;
  void Paint();

  HFONT small_font_ = nullptr;
};

}  // namespace corvo::win32
