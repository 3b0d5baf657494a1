#pragma once
// The skinned main window: one bitmap as the whole background, the four
// bitmap buttons and their faces, and five status texts drawn on the skin.
#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "app/control_view.h"
#include "ui/main_window_layout.h"
#include "win32/app/bitmap_button.h"
#include "win32/app/dialog.h"

namespace corvo::win32 {

// Lets scripts and assistive tools read the painted status texts: sent with a
// window of the asker's in wParam, it answers 1 once that window took the five
// texts in a WM_COPYDATA block (ui/status_answer.h), else 0.
UINT StatusTextQueryMessage();

class CSkinDialog : public Dialog {
 public:
  CSkinDialog(int template_id, uint16_t skin_id, HWND parent);
  ~CSkinDialog() override;

  // False for a slot outside the status slots; repaints only that slot's rectangle.
  bool SetStatusText(int slot, std::string_view text, bool repaint);
  const std::string& StatusText(int slot) const { return texts_[size_t(slot)]; }
  virtual void SetAutoPlayFace(bool playing);
  virtual void SetCollapseFace(bool expanded);

 protected:
  BOOL OnInitDialog() override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void OnPaint();

  CBitmapBtn autoplay_button_;
  CBitmapBtn play_hint_button_;
  CBitmapBtn show_hint_button_;
  CBitmapBtn collapse_button_;
  int m_bExpanded = 1;
  int m_nCollapseOffset = kCollapseOffset;

 private:
  void ComputeStatusRects();
  bool AnswerStatusQuery(HWND asker) const;
  void RepaintAll();

  HFONT font_ = nullptr;
  std::array<std::string, kStatusSlotCount> texts_;
  std::array<RECT, kStatusSlotCount> rects_{};
  HBITMAP skin_ = nullptr;
  RECT client_{};
};

}  // namespace corvo::win32
