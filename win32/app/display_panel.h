#pragma once
// The display panel's window: control 1009 of the main dialog, showing the
// frame the portable panel composes, in one transfer per paint.
#include <windows.h>

#include "ui/corvo_display.h"

namespace corvo::win32 {

class DisplayPanel {
 public:
  explicit DisplayPanel(CorvoDisplay& display) : display_(display) {}
  ~DisplayPanel();
  DisplayPanel(const DisplayPanel&) = delete;
  DisplayPanel& operator=(const DisplayPanel&) = delete;

  bool Attach(HWND dialog, int control_id);
  HWND Hwnd() const { return hwnd_; }

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
  void Paint();

  CorvoDisplay& display_;
  HWND hwnd_ = nullptr;
};

}  // namespace corvo::win32
