#include "gamesim/page_motion.h"

#include <algorithm>
#include <limits>

#include "gamesim/page_layout.h"
#include "gamesim/screen_painters.h"
#include "gamesim/sim_random.h"

namespace corvo::gamesim {
namespace {

// A card number's ink on an unlit cell.
constexpr Colour kPlainNumberInk = Rgb(254, 254, 254);

bool Lit(const CardView& card, int32_t cell) { return card.highlighted[size_t(cell)] && !card.marked[size_t(cell)]; }

// a + (b - a) x weight / 256 over the pixels of `r` (clipped to the images, which are one size).
void BlendInto(Image& a, const Image& b, const Rect& r, int32_t weight) {
  const int32_t left = std::max(r.left, 0), right = std::min(r.right, a.Width() - 1);
  const int32_t top = std::max(r.top, 0), bottom = std::min(r.bottom, a.Height() - 1);
  if (left > right || top > bottom || a.Width() != b.Width() || a.Height() != b.Height()) return;
  for (int32_t y = top; y <= bottom; ++y) {
    uint8_t* to = a.Row(y) + size_t(left) * 3;
    const uint8_t* from = b.Row(y) + size_t(left) * 3;
    for (size_t i = 0; i < size_t(right - left + 1) * 3; ++i)
      to[i] = uint8_t(int32_t(to[i]) + (int32_t(from[i]) - int32_t(to[i])) * weight / 256);
  }
}

}  // namespace

PageMotion::PageMotion(const PageAnimation& animation, uint64_t start_ms, const PageView& from, const PageView& to,
                       bool spin, uint64_t strip_seed)
    : animation_(animation), start_(start_ms), from_(from), to_(to), spin_(spin), strip_seed_(strip_seed) {
  // The new state shows on the old screen first where that screen stays, and a
  // spin runs its reels on the card whatever comes after it.
  const bool stays = spin || to.screen == from.screen;
  before_ = stays ? to : from;
  if (spin) before_.screen = SimScreen::kCard;
  reels_end_ = start_ + (spin ? animation.spin_ms : 0);
  uint64_t lit_end = reels_end_;
  if (stays) {
    for (int32_t i = 0; i < kCardCells; ++i) {
      lights_up_[size_t(i)] = Lit(to.card, i) && !Lit(from.card, i);
      if (lights_up_[size_t(i)]) lit_end = std::max(lit_end, ReelStop(i % kCardSide) + animation.highlight_fade_ms);
    }
  }
  screen_start_ = lit_end;
  end_ = screen_start_ + (to.screen != before_.screen ? animation.screen_fade_ms : 0);
}

uint64_t PageMotion::ReelStop(int32_t column) const {
  // Half the spin all run; then they stop one by one, the last at the end.
  return spin_ ? start_ + uint64_t(animation_.spin_ms) * uint64_t(column + kReels - 1) / uint64_t(2 * (kReels - 1))
               : start_;
}

SimScreen PageMotion::ScreenAt(uint64_t now) const {
  if (now < screen_start_) return before_.screen;
  return to_.screen;
}

uint64_t PageMotion::FrameKey(uint64_t now) const {
  if (now >= end_) return std::numeric_limits<uint64_t>::max();
  return now < start_ ? 0 : (now - start_) / kFrameMs;
}

ReelSymbol PageMotion::StripSymbol(int32_t column, uint64_t position) const {
  if (animation_.strip_repeats) return to_.card.reels[size_t(column)];
  SimRandom random(strip_seed_ ^ (uint64_t(column + 1) << 48) ^ (position * 0x9E3779B97F4A7C15ull));
  const int32_t roll = random.Below(100);
  if (roll < 8) return ReelSymbol::Wild();
  if (roll < 18) return ReelSymbol::Red();
  return ReelSymbol::Number(column * kColumnSpan + 1 + random.Below(kColumnSpan));
}

int32_t PageMotion::LitWeight(int32_t cell, uint64_t t) const {
  const uint64_t from = ReelStop(cell % kCardSide);
  if (t < from) return 0;
  if (animation_.highlight_fade_ms == 0) return 256;
  return int32_t(std::min<uint64_t>(256, (t - from) * 256 / animation_.highlight_fade_ms));
}

Image PageMotion::BeforeScreenChange(uint64_t t) const {
  PageView unlit = before_;
  if (spin_) {
    const SpinButtonLook running = animation_.spin_button_dims ? SpinButtonLook::kDimmed : from_.card.spin;
    unlit.card.spin = t < reels_end_ ? running : to_.card.spin;
    for (int32_t c = 0; c < kReels; ++c) {
      if (t >= ReelStop(c)) continue;
      const uint64_t run = t - start_;
      const int32_t pitch = int32_t(ReelWindowRect(c).Height());
      ReelRun& r = unlit.card.runs[size_t(c)];
      r.running = true;
      r.shown = StripSymbol(c, run / kSymbolMs);
      r.next = StripSymbol(c, run / kSymbolMs + 1);
      r.offset = int32_t(run % kSymbolMs) * pitch / int32_t(kSymbolMs);
    }
  }
  std::array<int32_t, kCardCells> weight{};
  bool fading = false;
  for (int32_t i = 0; i < kCardCells; ++i) {
    if (!lights_up_[size_t(i)]) continue;
    weight[size_t(i)] = LitWeight(i, t);
    if (weight[size_t(i)] < 256) unlit.card.highlighted[size_t(i)] = false;
    fading = fading || (weight[size_t(i)] > 0 && weight[size_t(i)] < 256);
  }
  Image page = PaintPage(unlit);
  if (!fading) return page;
  // A lit cell's face fades in over the unlit one, its rim (2 pixels round the cell) with it; its number
  // keeps its plain ink until the face is in place, and only then turns blue.
  PageView lit = unlit;
  for (int32_t i = 0; i < kCardCells; ++i)
    if (lights_up_[size_t(i)]) lit.card.highlighted[size_t(i)] = true;
  const Image lit_page = PaintPage(lit);
  Canvas canvas(page);
  for (int32_t i = 0; i < kCardCells; ++i) {
    if (weight[size_t(i)] <= 0 || weight[size_t(i)] >= 256) continue;
    const Rect c = CellRect(i);
    BlendInto(page, lit_page, {c.left - 2, c.top - 2, c.right + 2, c.bottom + 2}, weight[size_t(i)]);
    DrawDigitsCentred(canvas, unlit.card.numbers[size_t(i)], DigitFace::kLarge, CellReadRect(i), kPlainNumberInk);
  }
  return page;
}

Image PageMotion::Frame(uint64_t now) const {
  if (now >= end_) return PaintPage(to_);
  // The browser draws at its frame steps: the moment of the frame that shows now.
  const uint64_t t = now < start_ ? start_ : start_ + (now - start_) / kFrameMs * kFrameMs;
  if (t < screen_start_) return BeforeScreenChange(t);
  Image page = BeforeScreenChange(screen_start_);
  BlendInto(page, PaintPage(to_), {0, 0, page.Width() - 1, page.Height() - 1}, ScreenWeight(t));
  return page;
}

int32_t PageMotion::ScreenWeight(uint64_t t) const {
  const uint64_t fade = std::max<uint32_t>(animation_.screen_fade_ms, 1);
  const uint64_t gone = std::min<uint64_t>(t - screen_start_, fade);
  // Ease-in from a hair past the old screen: the first frames lie a level or two from it (a weight of 3 moves a
  // channel by at most 2 levels), the rest comes quadratically.
  constexpr uint64_t kFirstWeight = 3;
  if (animation_.screen_fade_eases_in) return int32_t(kFirstWeight + (256 - kFirstWeight) * gone * gone / (fade * fade));
  return int32_t(gone * 256 / fade);
}

}  // namespace corvo::gamesim
