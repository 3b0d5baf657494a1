/*
 * Feeds pointer presses to the game and keeps the page picture up to date. A press is delivered at
 * once or queued until its due time; Update delivers the due ones in order, then ends a finished
 * motion. A delivered press that hits a target on a still page acts on the game and, when movement
 * is on, starts a motion from the view before to the view after.
 */
#include "gamesim/spinmark_page.h"

namespace corvo::gamesim {

void SpinmarkPage::MouseButton(Point page, PointerButton button, bool down) {
  if (button != PointerButton::kPrimary || !down) return;
  Update();
  if (clock_ && animation_.click_latency_ms != 0) {
    presses_.push_back({Now() + animation_.click_latency_ms, page});
    return;
  }
  Deliver(page, Now());
}

void SpinmarkPage::Update() {
  const uint64_t now = Now();
  while (!presses_.empty() && presses_.front().due <= now) {
    const Press p = presses_.front();
    presses_.pop_front();
    // Uses the due time, not the current one, so a late call to Update does not shift the motion's
    // start.
    Deliver(p.page, p.due);
  }
  EndMotion(now);
}

bool SpinmarkPage::Changing() {
  Update();
  return !presses_.empty() || motion_.has_value();
}

bool SpinmarkPage::Busy() {
  Update();
  return motion_ && motion_->Running(Now());
}

void SpinmarkPage::EndMotion(uint64_t now) {
  if (motion_ && !motion_->Running(now) && now >= motion_->Start()) {
    motion_.reset();
    dirty_ = true;
  }
}

void SpinmarkPage::Deliver(Point page, uint64_t at) {
  game_.CountClick();
  // Drops a motion that was over by the time of this press, which would otherwise be counted as
  // ignored.
  EndMotion(at);
  const SimScreen shown = motion_ ? motion_->ScreenAt(at) : game_.Screen();
  const PageTarget target = HitTest(shown, page);
  if (target.kind == PageTarget::Kind::kNothing) return;
  // A page that still moves takes no press; the game never sees it.
  if (motion_) {
    game_.CountIgnoredClick();
    return;
  }
  // Must be taken before the game changes, as the motion needs both views.
  const PageView before = Moving() ? ViewOf(game_) : PageView{};
  bool spun = false;
  switch (target.kind) {
    case PageTarget::Kind::kCell:
      game_.ClickCell(target.cell);
      break;
    case PageTarget::Kind::kSpin:
      spun = game_.PressSpin();
      break;
    case PageTarget::Kind::kPlay:
      game_.PressPlay();
      break;
    case PageTarget::Kind::kCollect:
      game_.PressCollect();
      break;
    case PageTarget::Kind::kPlayAgain:
      game_.PressPlayAgain();
      break;
    case PageTarget::Kind::kNothing:
      break;
  }
  dirty_ = true;
  if (!Moving()) return;
  motion_.emplace(animation_, at, before, ViewOf(game_), spun, (uint64_t(at) << 20) ^ ++motions_);
  // Forgets the previous motion's frame key, so an equal key cannot make Picture keep an old
  // frame.
  motion_frame_ = ~uint64_t{0};
  EndMotion(at);  // a change that moves nothing
}

const Image& SpinmarkPage::Picture() {
  Update();
  if (motion_) {
    const uint64_t now = Now();
    const uint64_t frame = motion_->FrameKey(now);
    if (frame != motion_frame_ || picture_.Empty()) {
      picture_ = motion_->Frame(now);
      motion_frame_ = frame;
      ++revision_;
    }
    return picture_;
  }
  if (dirty_ || picture_.Empty()) {
    picture_ = PaintPage(ViewOf(game_));
    dirty_ = false;
    ++revision_;
  }
  return picture_;
}

}  // namespace corvo::gamesim
