/*
 * Paints a dialog whose background is one bitmap, with status texts drawn over it and four
 * owner-drawn buttons on top. SetStatusText stores a text and invalidates its rectangle; the
 * drawing itself happens in OnPaint, which reads the stored texts, the rectangles and m_bExpanded.
 * The rectangles follow the client size and are worked out again on WM_SIZE. OnMessage also
 * answers a registered message by sending the status texts to the window that asked, if
 * ShouldAnswerStatusAsker agrees.
 */
#include "win32/app/skin_dialog.h"

#include "ui/main_window_layout.h"
#include "ui/status_answer.h"

namespace corvo::win32 {

CSkinDialog::CSkinDialog(int template_id, uint16_t skin_id, HWND parent) : Dialog(template_id, parent) {
  skin_ = LoadBitmapA(Instance(), MAKEINTRESOURCEA(skin_id));
}

CSkinDialog::~CSkinDialog() {
  if (font_ != nullptr) DeleteObject(font_);
  if (skin_ != nullptr) DeleteObject(skin_);
}

BOOL CSkinDialog::OnInitDialog() {
  // The buttons are attached to their controls before any faces are set on them.
  autoplay_button_.Attach(hwnd_, kAutoPlayButtonId);
  play_hint_button_.Attach(hwnd_, kPlayHintButtonId);
  show_hint_button_.Attach(hwnd_, kShowHintButtonId);
  collapse_button_.Attach(hwnd_, kCollapseButtonId);
  m_bExpanded = 1;
  GetClientRect(hwnd_, &client_);
  ComputeStatusRects();
  autoplay_button_.SetBitmaps(kAutoPlayFaces);
  play_hint_button_.SetBitmaps(kPlayHintFaces);
  show_hint_button_.SetBitmaps(kShowHintFaces);
  collapse_button_.SetBitmaps(kCollapseFaces);
  return TRUE;
}

void CSkinDialog::ComputeStatusRects() {
  for (int slot = 0; slot < kStatusSlotCount; ++slot) {
    const Rect r = StatusTextRect(slot, client_.right - client_.left, client_.bottom - client_.top);
    rects_[size_t(slot)] = RECT{r.left, r.top, r.right, r.bottom};
  }
}

bool CSkinDialog::SetStatusText(int slot, std::string_view text, bool repaint) {
  if (slot < 0 || slot >= kStatusSlotCount) return false;
  // The same text again leaves the window as it is: the watch tick sets its status every half second.
  if (texts_[size_t(slot)] == text) return true;
  // Stored even when no repaint is asked for or no window exists yet, so a later paint draws it.
  texts_[size_t(slot)] = std::string(text);
  if (repaint && hwnd_ != nullptr) InvalidateRect(hwnd_, &rects_[size_t(slot)], TRUE);
  return true;
}

void CSkinDialog::RepaintAll() {
  UpdateWindow(hwnd_);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// While playing, both hint buttons are off. Afterwards Play Hint comes back in either layout, but
// Show Hint only when the window is expanded: stopping in the collapsed window leaves it disabled.
void CSkinDialog::SetAutoPlayFace(bool playing) {
  autoplay_button_.SetBitmaps(playing ? kStopFaces : kAutoPlayFaces);
  if (playing) {
    Enable(kShowHintButtonId, false);
    Enable(kPlayHintButtonId, false);
  } else {
    Enable(kPlayHintButtonId, true);
    Enable(kShowHintButtonId, m_bExpanded == 1);
  }
  RepaintAll();
}

void CSkinDialog::SetCollapseFace(bool expanded) {
  collapse_button_.SetBitmaps(expanded ? kCollapseFaces : kExpandFaces);
  RepaintAll();
}

void CSkinDialog::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  HDC memory = CreateCompatibleDC(dc);
  RECT client;
  GetClientRect(hwnd_, &client);
  if (memory != nullptr && skin_ != nullptr) {
    HGDIOBJ old = SelectObject(memory, skin_);
    // Expanded, the copy starts at row 0 of the skin; collapsed, it starts m_nCollapseOffset rows
    // down, so the lower part of the bitmap moves to the top of the window.
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, m_bExpanded == 1 ? 0 : m_nCollapseOffset, SRCCOPY);
    // The skin must leave the memory context again, because GDI will not delete a bitmap that is
    // still selected.
    SelectObject(memory, old);
  }
  // Made at the first paint and kept until the destructor. The height comes from 10 * 96 / 72 =
  // 13.3, cut to 13; the minus sign asks for character height instead of cell height.
  if (font_ == nullptr) {
    // 10 points at 96 pixels per inch, whatever the screen's density.
    font_ = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, "Arial");
  }
  HGDIOBJ old_font = font_ ? SelectObject(dc, font_) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
  for (int slot = 0; slot < kStatusSlotCount; ++slot) {
    SetTextColor(dc, slot == kActivitySlot || slot == kClockSlot ? RGB(0, 0, 0) : RGB(255, 255, 255));
    RECT r = rects_[size_t(slot)];
    DrawTextA(dc, texts_[size_t(slot)].c_str(), int(texts_[size_t(slot)].size()), &r, format);
  }
  if (old_font != nullptr) SelectObject(dc, old_font);
  if (memory != nullptr) DeleteDC(memory);
  EndPaint(hwnd_, &ps);
}

// Registering the same string gives the same number in every process of the session, so asker and
// window agree on it without a fixed id. The static keeps it after the first call.
UINT StatusTextQueryMessage() {
  static const UINT message = RegisterWindowMessageA(kStatusTextQuery);
  return message;
}

namespace {

// Empty when the process id is 0 or the system cannot tell the session, so an unknown session is
// never mistaken for session 0.
std::optional<uint32_t> SessionOf(DWORD process_id) {
  DWORD session = 0;
  if (process_id == 0 || !ProcessIdToSessionId(process_id, &session)) return std::nullopt;
  return uint32_t(session);
}

}  // namespace

// Gathers who is asking, leaves the decision to ShouldAnswerStatusAsker, then sends the packed
// texts. True only if the asker handled the message in time and returned non-zero.
bool CSkinDialog::AnswerStatusQuery(HWND asker) const {
  StatusAsker who;
  who.is_window = asker != nullptr && IsWindow(asker);
  if (who.is_window) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(asker, &process_id);
    who.process_id = process_id;
    who.session = SessionOf(process_id);
  }
  const DWORD own = GetCurrentProcessId();
  if (!ShouldAnswerStatusAsker(who, own, SessionOf(own))) return false;
  static_assert(std::tuple_size_v<decltype(texts_)> == kStatusAnswerTexts);
  const std::string block = PackStatusTexts(texts_);
  // The data points into block, a local, so it must go by a send that waits; a posted message
  // would outlive the memory.
  COPYDATASTRUCT data{kStatusAnswerTag, DWORD(block.size()), const_cast<char*>(block.data())};
  DWORD_PTR taken = 0;
  // Bounded, so an asker that hangs or has gone costs the program at most this wait.
  return SendMessageTimeoutA(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd_), reinterpret_cast<LPARAM>(&data),
                             SMTO_ABORTIFHUNG, kStatusAnswerTimeoutMs, &taken) != 0 &&
         taken != 0;
}

bool CSkinDialog::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // Registration returns 0 on failure, and 0 is also WM_NULL; the second test keeps that message
  // from being taken for a query.
  if (msg == StatusTextQueryMessage() && msg != 0) {
    result = AnswerStatusQuery(reinterpret_cast<HWND>(wp)) ? 1 : 0;
    return true;
  }
  switch (msg) {
    case WM_PAINT: OnPaint(); result = 0; return true;
    // The skin covers the background in OnPaint, so erasing first would only add flicker.
    case WM_ERASEBKGND: result = FALSE; return true;
    case WM_SIZE:
      // A minimized window reports height 0; the last useful rectangles are then kept.
      if (HIWORD(lp) > 0) {
        GetClientRect(hwnd_, &client_);
        ComputeStatusRects();
      }
      return false;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      for (CBitmapBtn* b : {&autoplay_button_, &play_hint_button_, &show_hint_button_, &collapse_button_})
        if (b->Hwnd() == item->hwndItem) {
          b->DrawItem(*item);
          result = TRUE;
          return true;
        }
      return false;
    }
  }
  return false;
}

}  // namespace corvo::win32
