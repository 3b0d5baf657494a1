#pragma once
// The simulated game in a browser-like window of the simulated desktop: a
// top-level window of the browser's class with a page-area child, as the
// program meets the game on a real desktop. The browser draws at the
// desktop's display scaling (DPI / 96) unless told another scale.
#include <memory>
#include <string>
#include <utility>

#include "gamesim/browser_host.h"
#include "gamesim/device_scale.h"
#include "gamesim/spinmark_page.h"
#include "sim/sim_desktop.h"

namespace corvo::sim {

class GameWindow {
 public:
  static constexpr const char* kBrowserClass = "Chrome_WidgetWin_1";
  static constexpr const char* kPageClass = "Chrome_RenderWidgetHostHWND";

  // Opens the window at `rect` (screen coordinates) on top of the desktop,
  // drawn at the desktop's DPI at this moment.
  GameWindow(SimDesktop& desktop, PlatformRect rect, uint64_t seed, gamesim::GameRules rules = {},
             std::string title = "Spinmark - Play Free Online Games", std::string class_name = kBrowserClass);

  WindowId Window() const { return window_; }
  WindowId Page() const { return page_window_; }
  gamesim::SpinmarkPage& GamePage() { return *page_; }
  gamesim::BrowserHost& Host() { return *host_; }
  const gamesim::SpinmarkGame& Game() const { return std::as_const(*page_).Game(); }
  gamesim::SpinmarkGame& MutableGame() { return page_->Game(); }
  // How the page moves, by the desktop's virtual clock (off unless set).
  void SetAnimation(const gamesim::PageAnimation& animation);
  // The display scaling the browser draws at; a change lays the page area out anew.
  void SetScale(gamesim::DeviceScale scale);
  gamesim::DeviceScale Scale() const { return host_->Scale(); }
  // A page point's screen point at the current scale and zoom (the middle of
  // the screen pixels that show it).
  Point PageToScreen(Point page) const;
  // The window rectangle whose page area shows exactly the game's 848 x 600
  // CSS pixels: BrowserHost::PageSizeAt(scale) device pixels.
  static PlatformRect RightSizedAt(Point top_left, gamesim::DeviceScale scale = {});
  // The same at the desktop's DPI.
  static PlatformRect RightSizedAt(Point top_left, const SimDesktop& desktop);

 private:
  SimDesktop& desktop_;
  std::shared_ptr<gamesim::SpinmarkPage> page_;
  std::shared_ptr<gamesim::BrowserHost> host_;
  WindowId window_ = kNoWindow;
  WindowId page_window_ = kNoWindow;
};

}  // namespace corvo::sim
