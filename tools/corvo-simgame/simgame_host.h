#pragma once
// What the Windows host of the simulated game decides, kept out of its window
// procedures: the game with its browser-like window, the picture to paint,
// where the window can be dragged, and whether an input changed the record
// that the record file holds.
#include <cstdint>
#include <string>

#include "gamesim/browser_host.h"
#include "gamesim/session_record.h"
#include "gamesim/spinmark_page.h"
#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo::simgame {

class SimGameHost {
 public:
  // With `no_game`, the page area stays blank; the game behind it still takes
  // the clicks, so its record tells whether anything was pressed there. The
  // browser draws at `scale` (a display's scaling) in window pixels.
  // The page moves by `animation` (still by default) on `clock`, which is the
  // system's steady clock unless a test gives one.
  SimGameHost(uint64_t seed, std::string title, bool no_game = false, gamesim::DeviceScale scale = {},
              const gamesim::PageAnimation& animation = {}, gamesim::SpinmarkPage::Clock clock = {});
  SimGameHost(const SimGameHost&) = delete;
  SimGameHost& operator=(const SimGameHost&) = delete;

  // The window whose page area shows the game's 848 x 600 CSS pixels.
  static Point RightWindowSize(gamesim::DeviceScale scale = {});

  void Resize(int32_t width, int32_t height);
  // The display's colours the browser converts its window into.
  void SetDisplayColours(const DisplayColours& colours) { host_.SetDisplayColours(colours); }
  Point WindowSize() const { return {host_.WindowWidth(), host_.WindowHeight()}; }
  // Where the page child sits in the window (inclusive; empty when too small).
  Rect PageArea() const;
  // A point of the page child in window coordinates.
  Point ChildToWindow(Point child) const;
  // The drawn title bar, by which a person drags the window.
  bool IsCaption(Point window) const;

  // The whole window as it looks now, as large as the window (empty when it
  // has no area, as when minimised).
  const Image& Frame();

  // Input in window coordinates. True when the game's record changed, so the
  // record file must be written again.
  bool MouseButton(Point window, gamesim::PointerButton button, bool down);
  bool Key(uint16_t virtual_key, bool up);

  const gamesim::SessionRecord& Record() const { return page_.Game().Session(); }

  // The page moves, presses are on their way, or the frame last painted is not
  // the page as it is now: call Tick() again a frame later.
  bool Changing();
  // Time has passed: hands the game the presses that are due. `redraw` is set
  // when the frame to show is another than the one last painted; the result
  // tells whether the record changed.
  bool Tick(bool& redraw);

 private:
  bool RecordChanged();

  gamesim::SpinmarkPage page_;
  gamesim::BrowserHost host_;
  bool no_game_;
  Image frame_;
  bool frame_stale_ = true;
  uint64_t painted_revision_ = 0;  // the page picture's revision in frame_
  gamesim::SessionRecord written_;  // the record as last reported changed
};

}  // namespace corvo::simgame
