#include "game/game_screen.h"
#include "game/input.h"

namespace corvo {
namespace {
constexpr uint32_t kPacingUnitMs = 301;
constexpr uint32_t kRestoreDelayMs = 20;
}  // namespace

bool GameScreen::PlayMoves(const MoveList& moves, const PlayControl& control, const Settings& settings) {
  if (!IsLocated()) return true;
  if (UserMouseDown(desktop_)) return true;
  for (size_t k = 0; k < moves.size(); ++k) {
    const MoveCode m = moves[k];
    if (!control.AutoPlayActive) return true;
    // Auto-play starts a new game only when asked to; a single hinted play always may.
    if (m == 5 && !settings.AlwaysPlayAgain && !control.SinglePlay) return true;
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
    // A target reaching outside the window is skipped; the move still counts.
    if (aimed && IsPointInWindow(desktop_, GameWindow, {target.left, target.top}) &&
        IsPointInWindow(desktop_, GameWindow, {target.right, target.bottom})) {
      ClickInRect(desktop_, GameWindow, target, kLeftButton, true, false, kRestoreDelayMs, 0);
    }
    if (k + 1 < moves.size()) WaitPumping(desktop_, uint32_t(settings.PlaySpeed) * kPacingUnitMs);
  }
  return true;
}

}  // namespace corvo
