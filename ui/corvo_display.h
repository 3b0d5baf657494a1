#pragma once
// The display panel: the captured card or button picture on the skin, with the
// hint marker over it, blinking while AlwaysHint is on. Each paint composes one
// frame of the panel's size; the window only shows it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/game_model.h"
#include "game/game_screen.h"
#include "platform/geometry.h"
#include "settings/settings.h"
#include "vision/image.h"

namespace corvo {

inline constexpr int kButtonImagePosCount = 7;
inline constexpr Point CardImageOrigin{1, 6};
inline constexpr int32_t kCardImageMaxWidth = 210;
inline constexpr int32_t kCardImageMaxHeight = 160;
// Skin position of the panel's top-left corner in the main window.
inline constexpr Point kPanelSkinOrigin{8, 11};

// What the panel draws from; all of it outlives the panel.
struct DisplaySources {
  const Image& CardImage;
  const Rect& CardRect;
  const std::array<Image, kButtonRectCount>& ButtonImages;
  const SharedPoint& MovePoint;
  const Settings& settings;
};

class CorvoDisplay {
 public:
  // skin: the main window's skin picture; marker: the hint marker, white transparent.
  CorvoDisplay(const DisplaySources& sources, Image skin, Image marker);
  CorvoDisplay(const GameScreen& screen, const GameModel& model, const Settings& settings, Image skin, Image marker);
  virtual ~CorvoDisplay() = default;

  // Called when the panel needs a repaint.
  void SetInvalidateHandler(std::function<void()> handler) { invalidate_ = std::move(handler); }

  void SetGameState(std::string_view text);
  // Places the hint mark for the first move only.
  void ShowMoves(const MoveList& moves);
  // One painted frame of width x height: advances the blink and the frame count
  // as a paint does. The frame is kept for the next call to draw into again.
  const Image& ComposeFrame(int32_t width, int32_t height);

  const std::string& StateText() const { return state_text_; }
  Point HintMark() const { return hint_mark_; }
  Point PreviousMarks() const { return previous_marks_; }
  bool BlinkPhase() const { return blink_phase_; }
  int32_t PaintCount() const { return paint_count_; }

  static constexpr std::array<Point, kButtonImagePosCount> ButtonImagePos{
      {{60, 60}, {60, 80}, {60, 80}, {60, 80}, {60, 80}, {60, 60}, {60, 80}}};

 private:
  Point CardMark(Point move_point) const;
  void Invalidate() {
    if (invalidate_) invalidate_();
  }

  DisplaySources sources_;
  std::string state_text_;
  Image background_;
  Point hint_mark_{-1, -1};
  Image marker_;
  Point previous_marks_{-1, -1};
  bool blink_phase_ = false;
  int32_t paint_count_ = 0;
  std::function<void()> invalidate_;
  Image frame_;
};

}  // namespace corvo
