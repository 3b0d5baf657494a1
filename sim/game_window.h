#pragma once
// The simulated game in a browser-like window of the simulated desktop: a
// top-level window of the browser's class with a page-area child, as the
// program meets the game on a real desktop.
#include <memory>
#include <string>
#include <utility>

#include "gamesim/browser_host.h"
#include "gamesim/spinmark_page.h"
#include "sim/sim_desktop.h"

namespace corvo::sim {

class GameWindow {
 public:
  static constexpr const char* kBrowserClass = "Chrome_WidgetWin_1";
  static constexpr const char* kPageClass = "Chrome_RenderWidgetHostHWND";

  // Opens the window at `rect` (screen coordinates) on top of the desktop.
  GameWindow(SimDesktop& desktop, PlatformRect rect, uint64_t seed, gamesim::GameRules rules = {},
             std::string title = "Spinmark - Play Free Online Games", std::string class_name = kBrowserClass);

  WindowId Window() const { return window_; }
  WindowId Page() const { return page_window_; }
  gamesim::SpinmarkPage& GamePage() { return *page_; }
  gamesim::BrowserHost& Host() { return *host_; }
  const gamesim::SpinmarkGame& Game() const { return std::as_const(*page_).Game(); }
  gamesim::SpinmarkGame& MutableGame() { return page_->Game(); }
  // The window rectangle whose page area is exactly the game's 848 x 600.
  static PlatformRect RightSizedAt(Point top_left);

 private:
  SimDesktop& desktop_;
  std::shared_ptr<gamesim::SpinmarkPage> page_;
  std::shared_ptr<gamesim::BrowserHost> host_;
  WindowId window_ = kNoWindow;
  WindowId page_window_ = kNoWindow;
};

}  // namespace corvo::sim
