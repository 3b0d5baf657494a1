#include <vector>

#include "game/game_screen.h"
#include "game/input.h"

namespace corvo {
namespace {
constexpr uint32_t kRestoreDelayMs = 20;
}  // namespace

std::vector<uint8_t> GameScreen::PassPixels(const std::vector<Rect>& rects) const {
  const Image& image = capture_.PassImage();
  std::vector<uint8_t> bytes;
  for (const Rect& window_rect : rects) {
    const Rect r = capture_.InPassImage(window_rect);
    if (image.Empty() || image.BitsPerPixel() != 24 || r.left < 0 || r.top < 0 || r.right >= image.Width() ||
        r.bottom >= image.Height() || r.right < r.left || r.bottom < r.top)
      return {};
    for (int32_t y = r.top; y <= r.bottom; ++y) {
      const uint8_t* row = image.Row(y) + size_t(r.left) * 3;
      bytes.insert(bytes.end(), row, row + size_t(r.right - r.left + 1) * 3);
    }
  }
  return bytes;
}

ClickTarget GameScreen::TargetOf(MoveCode m) const {
  ClickTarget t;
  t.move = m;
  if (m == kMarkCellMove) {
    t.point = model_.MovePoint.Get();
    const Card& cells = model_.ScreenCells;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].x == t.point.x && cells[i].y == t.point.y) t.cell = int32_t(i);
    if (t.cell >= 0) {
      const int32_t column = t.cell % kCardColumns;
      if (size_t(column) < model_.ScreenReels.size() && model_.ScreenReels[size_t(column)] == WildReel)
        t.wild_column = column;
      t.shows_on = {CardCellTextRect(Anchor, t.cell)};
    } else {
      t.shows_on = {{t.point.x - 3, t.point.y - 3, t.point.x + 3, t.point.y + 3}};
    }
  } else if (m >= kFirstButtonMove && m <= kLastButtonMove) {
    // A button's own pixels: a spin button that looks the same while its reels run is not pressed again
    // until the time is up.
    t.shows_on = {ButtonRects[size_t(m)]};
  }
  return t;
}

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
  const uint32_t now = desktop_.TickCount();
  const ClicksInFlight::PixelsOf pixels_of = [this](const std::vector<Rect>& rects) { return PassPixels(rects); };
  // Held against the clicks of earlier calls: the moves of one list are the caller's own, paced apart.
  const ClicksInFlight earlier = in_flight_;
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
    // Targets are page pixels; the click goes to a screen pixel that the browser maps into them.
    if (aimed) target = capture_.Scale().ScreenInside(target);
    // A target reaching outside the window is skipped, and so is one whose last click the game has not shown
    // yet; the move still counts.
    ClickTarget aim = aimed ? TargetOf(m) : ClickTarget{};
    if (aimed && IsPointInWindow(desktop_, GameWindow, {target.left, target.top}) &&
        IsPointInWindow(desktop_, GameWindow, {target.right, target.bottom}) &&
        !earlier.Holds(aim, now, pixels_of)) {
      std::vector<uint8_t> before = PassPixels(aim.shows_on);
      if (ClickInRect(desktop_, GameWindow, target, kLeftButton, true, false, kRestoreDelayMs, 0, ThreadRandom(),
                      [this](Point screen) { return MayPressAt(screen); }))
        in_flight_.Clicked(std::move(aim), std::move(before), now);
    }
    if (k + 1 < moves.size()) WaitPumping(desktop_, PacingUnitMs(settings));
  }
  return true;
}

}  // namespace corvo
