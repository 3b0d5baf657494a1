#pragma once
// How the game moves on its page, as a web game does: after a spin the reels
// run through other symbols and stop one after another, left to right; a newly
// lit cell fades in; a new screen cross-fades over the old one; a press reaches
// the game a little after the button went down. While anything moves, the game
// takes no press. All of it is off unless asked for: then every change shows at
// once, as it always did.
#include <array>
#include <cstdint>

#include "gamesim/page_view.h"
#include "vision/image.h"

namespace corvo::gamesim {

struct PageAnimation {
  uint32_t spin_ms = 0;            // from a spin until the last reel stops
  uint32_t highlight_fade_ms = 0;  // a newly lit cell's fade-in
  uint32_t screen_fade_ms = 0;     // one screen cross-fading into the next
  uint32_t click_latency_ms = 0;   // from the button going down until the game takes the press
  // The spin button greys out while the reels run; otherwise it stays as it was until they stop.
  bool spin_button_dims = false;
  // A new screen comes in slowly at first (ease-in): its first frames lie only a level or two from the old one.
  bool screen_fade_eases_in = false;
  // A running reel's strip shows the number it will stop on, over and over, so its reads agree while it runs.
  bool strip_repeats = false;

  static constexpr uint32_t kMaxMs = 10'000;
  // What a web game of this kind does.
  static constexpr PageAnimation Preset() { return {1200, 200, 300, 150}; }
  bool Moves() const { return spin_ms != 0 || highlight_fade_ms != 0 || screen_fade_ms != 0; }
  friend bool operator==(const PageAnimation&, const PageAnimation&) = default;
};

// One change of the game, from the view before it to the view after, as the
// page shows it over time. Frames are drawn at the browser's 16 ms frame steps.
class PageMotion {
 public:
  static constexpr uint32_t kFrameMs = 16;
  // A running reel moves one symbol down this often.
  static constexpr uint32_t kSymbolMs = 40;

  // `spin`: the change was a spin, so the reels run first. `strip_seed` picks
  // the symbols the running reels show.
  PageMotion(const PageAnimation& animation, uint64_t start_ms, const PageView& from, const PageView& to, bool spin,
             uint64_t strip_seed);

  uint64_t Start() const { return start_; }
  // The first moment the page stands still again; the start when nothing moves.
  uint64_t End() const { return end_; }
  bool Running(uint64_t now) const { return now >= start_ && now < end_; }
  // The screen the page shows at `now`, which takes the presses.
  SimScreen ScreenAt(uint64_t now) const;
  // Frames at moments with the same key are the same picture.
  uint64_t FrameKey(uint64_t now) const;
  // The page at `now`: from End() on, exactly PaintPage(to).
  Image Frame(uint64_t now) const;
  // When reel `column` stops (the start for a change that is no spin).
  uint64_t ReelStop(int32_t column) const;

 private:
  // The page before the screen changes, with the reels and highlights as at `t`.
  Image BeforeScreenChange(uint64_t t) const;
  // A symbol of the strip that reel `column` runs through.
  ReelSymbol StripSymbol(int32_t column, uint64_t position) const;
  // 0 (unlit) to 256 (lit) for a cell that lights up with this change.
  int32_t LitWeight(int32_t cell, uint64_t t) const;
  // 0 (the old screen) to 256 (the new) for the cross-fade at `t`.
  int32_t ScreenWeight(uint64_t t) const;

  PageAnimation animation_;
  uint64_t start_;
  PageView from_;
  PageView to_;
  bool spin_;
  uint64_t strip_seed_;
  // The view that moves before any change of screen: the card after a spin, or
  // the old screen with the new state where the screen stays.
  PageView before_;
  std::array<bool, kCardCells> lights_up_{};
  uint64_t reels_end_;
  uint64_t screen_start_;
  uint64_t end_;
};

}  // namespace corvo::gamesim
