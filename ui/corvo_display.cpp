/*
 * Turns the state text, the first move and the captured pictures into frames for the panel.
 * SetGameState and ShowMoves store what to show and request a repaint; ComposeFrame then layers
 * skin, button or card picture, and hint marker. Composing also advances the blink and may clear
 * the hint, so an extra call changes what later frames show.
 */
#include "ui/corvo_display.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "ui/transparent_blit.h"

namespace corvo {
namespace {

constexpr Point kNoMark{-1, -1};

// The upper bound is exclusive because 2147483648 does not fit an int32_t, and casting a double
// outside the range is undefined.
bool InInt32(double v) { return v >= -2147483648.0 && v < 2147483648.0; }

}  // namespace

CorvoDisplay::CorvoDisplay(const DisplaySources& sources, Image skin, Image marker)
    : sources_(sources), background_(std::move(skin)), marker_(std::move(marker)) {}

CorvoDisplay::CorvoDisplay(const GameScreen& screen, const GameModel& model, const Settings& settings, Image skin,
                           Image marker)
    : CorvoDisplay(DisplaySources{screen.CardImage, screen.CardRect, screen.ButtonImages, model.MovePoint, settings},
                   std::move(skin), std::move(marker)) {}

void CorvoDisplay::SetGameState(std::string_view text) {
  state_text_ = std::string(text);
  Invalidate();
}

Point CorvoDisplay::CardMark(Point move_point) const {
  if (move_point == kNoMark) return kNoMark;
  const Rect& r = sources_.CardRect;
  const int64_t w = r.Width();
  const int64_t h = r.Height();
  // An unset or inverted card area has no scale to draw the mark with.
  if (w < 1 || h < 1) return kNoMark;
  // The scale only ever shrinks: a card 420 wide gives 210 / 420 = 0.5, one 100 wide gives 1. At
  // 0.5 a point 100 pixels into the card lands at 100 * 0.5 + 1 = 51.
  const double sx = double(std::min<int64_t>(w, kCardImageMaxWidth)) / double(w);
  const double sy = double(std::min<int64_t>(h, kCardImageMaxHeight)) / double(h);
  const double x = std::trunc(double(int64_t(move_point.x) - r.left) * sx + CardImageOrigin.x);
  const double y = std::trunc(double(int64_t(move_point.y) - r.top) * sy + CardImageOrigin.y);
  if (!InInt32(x) || !InInt32(y)) return kNoMark;
  return {int32_t(x), int32_t(y)};
}

void CorvoDisplay::ShowMoves(const MoveList& moves) {
  paint_count_ = 0;
  hint_mark_ = kNoMark;
  if (!moves.empty()) {
    const MoveCode code = moves.front();
    if (code == kMarkCellMove) {
      hint_mark_ = CardMark(sources_.MovePoint.Get());
    } else if (code >= 0 && code < kButtonImagePosCount) {
      hint_mark_ = ButtonImagePos[size_t(code)];
    }
  }
  // A new place shows at once rather than waiting out the dark half of the blink.
  if (hint_mark_ != previous_marks_) blink_phase_ = false;
  // Kept apart from hint_mark_, which ComposeFrame clears, so that showing the same place again
  // does not restart the blink.
  previous_marks_ = hint_mark_;
  Invalidate();
}

const Image& CorvoDisplay::ComposeFrame(int32_t width, int32_t height) {
  Image& frame = frame_;
  frame.Reset(width, height);
  if (frame.Empty()) return frame;
  CopyBlock(frame, 0, 0, background_, kPanelSkinOrigin.x, kPanelSkinOrigin.y, width, height);
  // Leaving here skips the counting below, so a hint does not run out while there is no state
  // text.
  if (state_text_.empty()) return frame;

  bool button_shown = false;
  // The first matching button wins, and the card is drawn only when none matches.
  for (size_t i = 0; i < size_t(kButtonPositions); ++i) {
    if (!ShowsButton(state_text_, int(i))) continue;
    const Point at = ButtonImagePos[i];
    DrawTransparent(frame, sources_.ButtonImages[i], at.x, at.y);
    button_shown = true;
    break;
  }
  if (!button_shown) {
    const Rect& r = sources_.CardRect;
    const int64_t w = r.Width();
    const int64_t h = r.Height();
    if (w >= 1 && h >= 1) {
      DrawStretchedTransparent(frame, sources_.CardImage, CardImageOrigin.x, CardImageOrigin.y,
                               int32_t(std::min<int64_t>(w, kCardImageMaxWidth)),
                               int32_t(std::min<int64_t>(h, kCardImageMaxHeight)));
    }
  }

  const bool always_hint = sources_.settings.AlwaysHint;
  if (hint_mark_.x >= 0 && hint_mark_.y >= 0) {
    if (!blink_phase_ || !always_hint) DrawTransparent(frame, marker_, hint_mark_.x - 12, hint_mark_.y - 12);
    // The count is tested before it goes up, so with AlwaysHint on the mark is dropped after the
    // seventh counted frame since ShowMoves (counts 0 to 6). With it off, the mark lasts one
    // frame.
    if (paint_count_ > 5 || !always_hint) hint_mark_ = kNoMark;
  }
  if (paint_count_ < INT32_MAX) ++paint_count_;
  blink_phase_ = !blink_phase_;
  return frame;
}

}  // namespace corvo
