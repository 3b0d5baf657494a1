/*
 * Holds the simulated world's state and answers the Desktop interface from it. The methods that
 * change the world go straight to the window tree, while each Desktop method first passes through
 * BeforeCall, where windows may vanish and a hook may run. A window pointer must therefore be
 * looked up after that step, not before it. DrawFrame only stores marks, and CaptureScreen turns
 * them, the windows and the monitors into pixels on request. Time is virtual: Sleep advances the
 * clock, and PumpMessages runs what is due.
 */
#include "sim/sim_desktop.h"

#include <algorithm>
#include <limits>

#include "sim/screen_composer.h"
#include "vision/image.h"

namespace corvo::sim {
namespace {

// Pins a computed edge to the 32-bit range. A left of 2147483000 plus a width of 1000 gives a
// right of 2147483647 instead of wrapping to a negative number.
int32_t Saturate(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The limit counts a terminator, as Win32 text buffers do, so max_chars of 5 returns at most 4
// characters. Zero needs its own case, because 0 - 1 would wrap and return the whole string.
std::string Cut(const std::string& s, size_t max_chars) {
  return max_chars == 0 ? std::string() : s.substr(0, max_chars - 1);
}

void AddFrame(std::vector<FrameMark>& overlay, const FrameMark& f) {
  // A search that marks the same region every pass adds nothing new to see.
  if (std::find(overlay.begin(), overlay.end(), f) == overlay.end()) overlay.push_back(f);
}

}  // namespace

// The monitor list, virtual screen and pointer are computed from the clamped width_ and height_,
// so those members must stay declared before them. A 1280 x 1024 screen starts with the pointer at
// (640, 512).
SimDesktop::SimDesktop(const Options& options)
    : clock_(options.start_tick),
      width_(std::clamp(options.screen_width, 1, Image::kMaxSide)),
      height_(std::clamp(options.screen_height, 1, Image::kMaxSide)),
      background_(options.background),
      swapped_(options.buttons_swapped),
      dpi_(options.dpi),
      monitors_{{0, 0, width_, height_}},
      virtual_screen_{monitors_[0]},
      pointer_{width_ / 2, height_ / 2} {}

// ---------------------------------------------------------------- the world

void SimDesktop::AddMonitor(const PlatformRect& m) {
  if (m.Width() <= 0 || m.Height() <= 0) return;
  // Appending keeps the primary monitor at index 0, which CaptureScreen depends on.
  monitors_.push_back(m);
  // Grows to the box around all monitors: adding {-1024, 0, 0, 768} to a 1280 x 1024 primary gives
  // {-1024, 0, 1280, 1024}. The box can include places that are on no monitor.
  virtual_screen_ = {std::min(virtual_screen_.left, m.left), std::min(virtual_screen_.top, m.top),
                     std::max(virtual_screen_.right, m.right), std::max(virtual_screen_.bottom, m.bottom)};
}

WindowId SimDesktop::AddWindow(const NewWindow& init) { return tree_.Add(init); }

bool SimDesktop::DestroyWindow(WindowId w) { return tree_.Destroy(w); }

// The size is carried over, so this goes straight to the tree and the content gets no OnResize.
bool SimDesktop::MoveWindow(WindowId w, Point top_left) {
  const SimWindow* window = tree_.Find(w);
  if (!window) return false;
  PlatformRect r = window->rect;
  if (window->parent != kNoWindow) tree_.ScreenRect(w, r);
  return tree_.SetScreenRect(
      w, {top_left.x, top_left.y, Saturate(top_left.x + r.Width()), Saturate(top_left.y + r.Height())});
}

bool SimDesktop::SetWindowRect(WindowId w, const PlatformRect& rect) {
  const SimWindow* window = tree_.Find(w);
  if (!window) return false;
  // Copied by value because the call below changes the window this pointer refers to.
  const PlatformRect old = window->rect;  // stored frame differs from screen only by an offset
  tree_.SetScreenRect(w, rect);
  const bool resized = old.Width() != rect.Width() || old.Height() != rect.Height();
  if (resized) {
    // Called after the new rectangle is stored, so the content can read it and lay out its child
    // windows, which may re-enter SetWindowRect. The local pointer keeps the content alive if the
    // callback replaces it.
    if (std::shared_ptr<WindowContent> content = Content(w)) content->OnResize(*this, w);
  }
  return true;
}

bool SimDesktop::ShowWindow(WindowId w) { return tree_.SetVisible(w, true); }

bool SimDesktop::HideWindow(WindowId w) { return tree_.SetVisible(w, false); }

bool SimDesktop::Minimise(WindowId w) { return tree_.SetMinimised(w, true); }

// The window is activated only if it could be un-minimised first, so an unknown id changes
// nothing.
bool SimDesktop::Restore(WindowId w) { return tree_.SetMinimised(w, false) && tree_.Activate(w); }

bool SimDesktop::Raise(WindowId w) {
  // A child has no place of its own in the z-order, so its top-level window is raised for it.
  const WindowId top = tree_.TopLevelOf(w);
  if (top == kNoWindow) return false;
  tree_.Raise(top);
  return true;
}

bool SimDesktop::Activate(WindowId w) { return tree_.Activate(w); }

bool SimDesktop::SetTitle(WindowId w, std::string title) {
  SimWindow* window = tree_.Find(w);
  if (!window) return false;
  window->title = std::move(title);
  return true;
}

bool SimDesktop::SetFill(WindowId w, Colour fill) {
  SimWindow* window = tree_.Find(w);
  if (!window) return false;
  window->fill = fill;
  return true;
}

bool SimDesktop::SetContent(WindowId w, std::shared_ptr<WindowContent> content) {
  SimWindow* window = tree_.Find(w);
  if (!window) return false;
  window->content = std::move(content);
  return true;
}

std::shared_ptr<WindowContent> SimDesktop::Content(WindowId w) const {
  const SimWindow* window = tree_.Find(w);
  return window ? window->content : nullptr;
}

std::vector<FrameMark> SimDesktop::Overlay(WindowId w) const {
  if (w == WindowTree::kDesktopId) return desktop_overlay_;
  const SimWindow* window = tree_.Find(w);
  return window ? window->overlay : std::vector<FrameMark>{};
}

// ---------------------------------------------------------------- Desktop: windows

void SimDesktop::BeforeCall(std::string_view method) {
  // Destroys the windows whose time has come at this call, recording only those that still
  // existed. The hook runs afterwards and so sees the world without them.
  for (WindowId w : faults_.CountCall(method))
    if (tree_.Destroy(w)) faults_.Record(FaultInjector::Kind::WindowVanished, clock_.Tick(), method, w);
  faults_.RunHook(method);
}

std::vector<WindowId> SimDesktop::TopLevelWindows() {
  BeforeCall("TopLevelWindows");
  return tree_.ZOrder();
}

WindowId SimDesktop::DesktopWindow() {
  BeforeCall("DesktopWindow");
  return WindowTree::kDesktopId;
}

bool SimDesktop::IsWindow(WindowId w) {
  BeforeCall("IsWindow");
  // The desktop window is not in the tree, so its id is recognised separately.
  return w == WindowTree::kDesktopId || tree_.Exists(w);
}

bool SimDesktop::IsVisible(WindowId w) {
  BeforeCall("IsVisible");
  return tree_.IsVisible(w);
}

bool SimDesktop::IsMinimised(WindowId w) {
  BeforeCall("IsMinimised");
  const SimWindow* window = tree_.Find(w);
  return window && window->minimised;
}

std::string SimDesktop::Title(WindowId w, size_t max_chars) {
  BeforeCall("Title");
  const SimWindow* window = tree_.Find(w);
  return window ? Cut(window->title, max_chars) : std::string();
}

std::string SimDesktop::ClassName(WindowId w, size_t max_chars) {
  BeforeCall("ClassName");
  if (w == WindowTree::kDesktopId) return Cut(kDesktopClass, max_chars);
  const SimWindow* window = tree_.Find(w);
  return window ? Cut(window->class_name, max_chars) : std::string();
}

bool SimDesktop::WindowRect(WindowId w, PlatformRect& out) {
  BeforeCall("WindowRect");
  if (w == WindowTree::kDesktopId) {
    // Covers the primary monitor only, even when others have been added; VirtualScreen gives the
    // whole extent.
    out = {0, 0, width_, height_};
    return true;
  }
  return tree_.ScreenRect(w, out);
}

WindowId SimDesktop::Parent(WindowId w) {
  BeforeCall("Parent");
  const SimWindow* window = tree_.Find(w);
  return window ? window->parent : kNoWindow;
}

std::vector<WindowId> SimDesktop::Descendants(WindowId w) {
  BeforeCall("Descendants");
  return tree_.Descendants(w);
}

WindowId SimDesktop::WindowFromPoint(Point screen) {
  BeforeCall("WindowFromPoint");
  const WindowId hit = tree_.HitTest(screen);
  // A miss becomes the desktop window, so the caller never gets kNoWindow.
  return hit == kNoWindow ? WindowTree::kDesktopId : hit;
}

WindowId SimDesktop::ForegroundWindow() {
  BeforeCall("ForegroundWindow");
  return tree_.Foreground();
}

bool SimDesktop::SetForegroundWindow(WindowId w) {
  BeforeCall("SetForegroundWindow");
  // Checked before the refusal, so a window that has just vanished is not recorded as a refused
  // one.
  if (!tree_.Exists(w)) return false;
  if (faults_.RefusesForeground()) {
    faults_.Record(FaultInjector::Kind::ForegroundRefused, clock_.Tick(), "SetForegroundWindow", w);
    return false;
  }
  return tree_.Activate(w);
}

bool SimDesktop::ResizeWindow(WindowId w, int32_t width, int32_t height) {
  BeforeCall("ResizeWindow");
  const SimWindow* window = tree_.Find(w);
  if (!window) return false;
  PlatformRect r = window->rect;
  // A child's stored rectangle is relative to its parent, but SetWindowRect takes screen
  // coordinates. Without this, a child at 10 in a parent at 100 would jump from screen column 110
  // to 10.
  if (window->parent != kNoWindow) tree_.ScreenRect(w, r);
  // Negative sizes count as zero, so the far edges never pass the top left corner.
  return SetWindowRect(w, {r.left, r.top, Saturate(int64_t(r.left) + std::max(width, 0)),
                           Saturate(int64_t(r.top) + std::max(height, 0))});
}

// ---------------------------------------------------------------- Desktop: pixels

bool SimDesktop::CaptureScreen(const Rect& screen, Image& out) {
  BeforeCall("CaptureScreen");
  // The image is replaced before any failure, so the caller never keeps an earlier capture. A side
  // above the limit becomes kMaxSide + 1, which ends in the empty-image return below, as a zero
  // side does.
  out = Image(int32_t(std::clamp<int64_t>(screen.Width(), 0, Image::kMaxSide + 1)),
              int32_t(std::clamp<int64_t>(screen.Height(), 0, Image::kMaxSide + 1)));
  if (out.Empty()) return false;
  // Asked only for a request that could succeed, so an unusable rectangle does not take up a
  // planned failure.
  if (faults_.TakeCaptureFailure()) {
    faults_.Record(FaultInjector::Kind::CaptureFailed, clock_.Tick(), "CaptureScreen", kNoWindow);
    return false;
  }
  // The width and height already describe the primary monitor, so the list of others starts at the
  // second entry. The constructor guarantees there is a first.
  ComposeScreen(tree_, {width_, height_, background_, desktop_overlay_, {monitors_.begin() + 1, monitors_.end()}},
                screen, out);
  return true;
}

void SimDesktop::DrawFrame(WindowId w, const Rect& r, Colour c) {
  BeforeCall("DrawFrame");
  const FrameMark frame{r, c};
  if (w == WindowTree::kDesktopId) {
    AddFrame(desktop_overlay_, frame);
  } else if (SimWindow* window = tree_.Find(w)) {
    AddFrame(window->overlay, frame);
  } else {
    return;
  }
  // Repeated marks are logged too, although AddFrame stores them once. A call for an unknown
  // window has already returned.
  AppendToLog(frame_log_, FrameRecord{w, frame}, keep_logs);
}

int32_t SimDesktop::ScreenWidth() {
  BeforeCall("ScreenWidth");
  return width_;
}

int32_t SimDesktop::ScreenHeight() {
  BeforeCall("ScreenHeight");
  return height_;
}

PlatformRect SimDesktop::VirtualScreen() {
  BeforeCall("VirtualScreen");
  return virtual_screen_;
}

bool SimDesktop::OnAMonitor(Point screen) {
  BeforeCall("OnAMonitor");
  // Tests each monitor, as the virtual screen may have gaps. With a 1280 x 1024 primary and {1280,
  // 0, 2304, 768} beside it, (1500, 900) is inside the box but on neither monitor.
  return std::any_of(monitors_.begin(), monitors_.end(), [&](const PlatformRect& m) { return m.Contains(screen); });
}

int32_t SimDesktop::WindowDpi(WindowId) {
  BeforeCall("WindowDpi");
  // One scaling serves the whole desktop, so the window id is ignored, even an unknown one.
  return dpi_;
}

std::vector<uint8_t> SimDesktop::WindowColourProfile(WindowId) {
  BeforeCall("WindowColourProfile");
  return colour_profile_;
}

// ---------------------------------------------------------------- Desktop: time

uint32_t SimDesktop::TickCount() {
  BeforeCall("TickCount");
  return clock_.Tick();
}

void SimDesktop::Sleep(uint32_t ms) {
  BeforeCall("Sleep");
  // No real time passes; events scheduled through At or After run from here as their ticks are
  // reached.
  clock_.Advance(ms);
}

void SimDesktop::PumpMessages() {
  BeforeCall("PumpMessages");
  // Due events run before the hook, so the hook sees their effects and may even have been set by
  // one of them.
  clock_.RunDue();
  if (pump_hook_) {
    const std::function<void()> hook = pump_hook_;  // the hook may replace itself
    hook();
  }
}

}  // namespace corvo::sim
