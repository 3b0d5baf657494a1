#include <cstring>

#include "game/game_screen.h"
#include "game/input.h"

namespace corvo {
namespace {
constexpr uint32_t kRestoreDelayMs = 20;

// FNV-1a over every fourth row, eight bytes a step: enough to tell a redrawn game from the same picture.
// The picture is what the pass copied, and where it lies in the window counts too.
uint64_t PictureSignature(const Image& image, Point origin) {
  uint64_t h = 1469598103934665603ull ^ uint64_t(image.Width()) ^ (uint64_t(image.Height()) << 32);
  h = (h ^ (uint64_t(uint32_t(origin.x)) | (uint64_t(uint32_t(origin.y)) << 32))) * 1099511628211ull;
  const size_t bytes = size_t(image.Width()) * 3;
  for (int32_t y = 0; y < image.Height(); y += 4) {
    const uint8_t* row = image.Row(y);
    size_t i = 0;
    for (uint64_t word; i + 8 <= bytes; i += 8) {
      std::memcpy(&word, row + i, 8);
      h = (h ^ word) * 1099511628211ull;
    }
    for (; i < bytes; ++i) h = (h ^ row[i]) * 1099511628211ull;
  }
  return h;
}
}  // namespace

// PlayMoves' tests and the press are several desktop calls apart, and the world
// may change in between: the press goes only to the game window in front, under
// the pointer, while the user holds no button. A point on no monitor is never
// pressed: the pointer cannot go there and would press wherever it stopped.
bool GameScreen::MayPressAt(Point screen) {
  if (!desktop_.OnAMonitor(screen)) return false;
  return !UserMouseDown(desktop_) && desktop_.ForegroundWindow() == GameWindow &&
         TopLevelOwner(desktop_, desktop_.WindowFromPoint(screen)) == GameWindow;
}

bool GameScreen::PlayMoves(const MoveList& moves, const PlayControl& control, const Settings& settings) {
  if (!IsLocated()) return true;
  if (UserMouseDown(desktop_)) return true;
  const uint64_t picture = PictureSignature(capture_.PassImage(), capture_.PassOrigin());
  const uint32_t now = desktop_.TickCount();
  if (clicked_before_ && picture == clicked_picture_ && uint32_t(now - clicked_tick_) < kRedrawWaitMs) return true;
  for (size_t k = 0; k < moves.size(); ++k) {
    const MoveCode m = moves[k];
    if (!control.AutoPlayActive) return true;
    // Auto-play starts a new game only when asked to; a single hinted play always may.
    if (m == kPlayAgainButton && !settings.AlwaysPlayAgain && !control.SinglePlay) return true;
    if (!IsForeground()) return true;

    Rect target;
    bool aimed = false;
    if (m == kMarkCellMove) {
      const Point p = model_.MovePoint.Get();
      if (!(p.x == -1 && p.y == -1)) {
        target = {p.x - 3, p.y - 3, p.x + 3, p.y + 3};
        aimed = true;
      }
    } else if (m >= kFirstButtonMove && m <= kLastButtonMove) {
      target = ButtonRects[size_t(m)];
      aimed = true;
    }
    // Targets are page pixels; the click goes to the screen pixels under them.
    if (aimed) target = capture_.Scale().ToScreen(target);
    // A target reaching outside the window is skipped; the move still counts.
    if (aimed && IsPointInWindow(desktop_, GameWindow, {target.left, target.top}) &&
        IsPointInWindow(desktop_, GameWindow, {target.right, target.bottom})) {
      if (ClickInRect(desktop_, GameWindow, target, kLeftButton, true, false, kRestoreDelayMs, 0, ThreadRandom(),
                      [this](Point screen) { return MayPressAt(screen); })) {
        clicked_before_ = true;
        clicked_picture_ = picture;
        clicked_tick_ = now;
      }
    }
    if (k + 1 < moves.size()) WaitPumping(desktop_, PacingUnitMs(settings));
  }
  return true;
}

}  // namespace corvo
