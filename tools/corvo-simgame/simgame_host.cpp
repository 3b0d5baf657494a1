/*
 * Keeps a simulated game page and its browser-like window in step with one cached picture and one
 * last reported record. Input goes through the browser host to the page, marks the picture stale
 * and returns whether the record now differs from the reported one. Frame() repaints only when the
 * size, an input or the page's picture revision calls for it, and notes the revision it painted.
 * Changing() and Tick() measure against that note, so a redraw is over only once Frame() has run.
 */
#include "tools/corvo-simgame/simgame_host.h"

#include <algorithm>
#include <chrono>

namespace corvo::simgame {

namespace {
uint64_t SteadyMs() {
  return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}
}  // namespace

SimGameHost::SimGameHost(uint64_t seed, std::string title, bool no_game, gamesim::DeviceScale scale,
                         const gamesim::PageAnimation& animation, gamesim::SpinmarkPage::Clock clock)
    : page_(seed), host_(page_, std::move(title)), no_game_(no_game) {
  page_.SetClock(clock ? std::move(clock) : gamesim::SpinmarkPage::Clock(SteadyMs));
  page_.SetAnimation(animation);
  host_.SetScale(scale);
  const Point size = RightWindowSize(scale);
  host_.SetWindowSize(size.x, size.y);
  // A fresh session is the baseline, so a first input that leaves it as it was reports no change.
  written_ = Record();
}

Point SimGameHost::RightWindowSize(gamesim::DeviceScale scale) {
  const Point page = gamesim::BrowserHost::PageSizeAt(scale);
  return gamesim::BrowserHost::WindowSizeFor(page.x, page.y, scale);
}

void SimGameHost::Resize(int32_t width, int32_t height) {
  if (width == host_.WindowWidth() && height == host_.WindowHeight()) return;
  host_.SetWindowSize(width, height);
  frame_stale_ = true;
}

Rect SimGameHost::PageArea() const {
  return gamesim::BrowserHost::PageArea(host_.WindowWidth(), host_.WindowHeight(), host_.Scale());
}

Point SimGameHost::ChildToWindow(Point child) const {
  const Rect area = PageArea();
  return {child.x + area.left, child.y + area.top};
}

bool SimGameHost::IsCaption(Point window) const {
  return window.x >= 0 && window.x < host_.WindowWidth() && window.y >= 0 &&
         window.y < host_.Scale().Px(gamesim::BrowserHost::kTitleBarHeight);
}

const Image& SimGameHost::Frame() {
  const int32_t w = host_.WindowWidth(), h = host_.WindowHeight();
  if (frame_.Width() != w || frame_.Height() != h) {
    frame_ = w > 0 && h > 0 ? Image(w, h) : Image();
    frame_stale_ = true;
  }
  // A moving page shows another picture as time passes.
  page_.Picture();
  // Read after Picture(), which can move the page on to a new revision; read before it, a motion
  // that just ended could go unpainted.
  if (page_.PictureRevision() != painted_revision_) frame_stale_ = true;
  if (frame_stale_ && !frame_.Empty()) {
    host_.Paint(frame_);
    painted_revision_ = page_.PictureRevision();
    if (no_game_) {
      const Rect area = PageArea();
      // The page area's right and bottom are its last pixels, hence <= here, while the window's
      // width and height are exclusive limits.
      for (int32_t y = std::max(area.top, 0); y <= area.bottom && y < h; ++y)
        for (int32_t x = std::max(area.left, 0); x <= area.right && x < w; ++x) frame_.SetPixel(x, y, Rgb(255, 255, 255));
    }
  }
  frame_stale_ = false;
  return frame_;
}

bool SimGameHost::MouseButton(Point window, gamesim::PointerButton button, bool down) {
  host_.MouseButton(window, button, down);
  frame_stale_ = true;
  return RecordChanged();
}

bool SimGameHost::Key(uint16_t virtual_key, bool up) {
  host_.Key(virtual_key, up);
  frame_stale_ = true;
  return RecordChanged();
}

bool SimGameHost::Changing() {
  if (page_.Changing()) return true;
  // The clock goes on between two looks: a motion that ended since the last frame leaves its still picture to show.
  page_.Picture();
  return page_.PictureRevision() != painted_revision_;
}

bool SimGameHost::Tick(bool& redraw) {
  page_.Picture();  // hands the game what is due, and draws the page as it is now
  redraw = page_.PictureRevision() != painted_revision_;
  return RecordChanged();
}

// Compares with the last reported record and takes over the new one, so a change is reported once.
// A press that Picture() hands to the game during Frame() still shows up here at the next Tick().
bool SimGameHost::RecordChanged() {
  const gamesim::SessionRecord& now = Record();
  if (now.games == written_.games && now.clicks == written_.clicks && now.zoom_resets == written_.zoom_resets &&
      now.ignored_clicks == written_.ignored_clicks)
    return false;
  written_ = now;
  return true;
}

}  // namespace corvo::simgame
