#include "gamesim/spinmark_page.h"

namespace corvo::gamesim {

void SpinmarkPage::MouseButton(Point page, PointerButton button, bool down) {
  if (button != PointerButton::kPrimary || !down) return;
  game_.CountClick();
  const PageTarget target = HitTest(game_.Screen(), page);
  switch (target.kind) {
    case PageTarget::Kind::kCell:
      game_.ClickCell(target.cell);
      break;
    case PageTarget::Kind::kSpin:
      game_.PressSpin();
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
}

const Image& SpinmarkPage::Picture() {
  if (dirty_ || picture_.Empty()) {
    picture_ = PaintPage(ViewOf(game_));
    dirty_ = false;
    ++revision_;
  }
  return picture_;
}

}  // namespace corvo::gamesim
