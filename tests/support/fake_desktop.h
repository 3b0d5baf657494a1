/*
 * Stands in for the real desktop with plain in-memory state: a test fills the public fields, and
 * the overrides answer from them. Windows live in a map by id, while a separate front-to-back list
 * decides the foreground window and what lies under a point. Frames and input are only recorded,
 * so sent input moves neither the cursor nor the keys. Time stands still until Sleep or the test
 * advances the tick count.
 */
#pragma once
// A small desktop for unit tests: one screen picture, windows with rectangles
// and a log of frames and input. The full simulated desktop lives in sim/.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "vision/image.h"

namespace corvo::testing {

class FakeDesktop : public Desktop {
 public:
  struct Window {
    PlatformRect rect;
    std::string title;
    std::string class_name;
    WindowId parent = kNoWindow;
    bool visible = true;
    bool minimised = false;
  };
  struct Frame {
    WindowId window;
    Rect rect;
    Colour colour;
  };

  // Has no entry in `windows`; IsWindow and WindowRect handle it apart, and the other lookups
  // treat it as unknown. Ids from AddWindow start at 100, clear of it.
  static constexpr WindowId kDesktop = 1;

  // Windows are not drawn into this picture, so a test must paint the pixels that a capture should
  // find.
  Image screen{1280, 1024};
  std::map<WindowId, Window> windows;  // ordered by id; z-order is `z_order`
  // Each id here needs an entry in `windows`, since WindowFromPoint looks it up with operator[],
  // which would insert an empty window for a missing one.
  std::vector<WindowId> z_order;       // front-most first
  std::vector<Frame> frames;
  std::vector<InputRecord> inputs;
  bool fail_capture = false;
  size_t captures = 0;  // CaptureScreen calls
  uint32_t ticks = 0;
  int32_t dpi = 96;
  std::vector<uint8_t> colour_profile;
  Point cursor{};
  bool swapped = false;
  std::set<uint16_t> keys_down;

  WindowId AddWindow(const Window& w) {
    const WindowId id = next_id_++;
    windows[id] = w;
    // A new top-level window goes behind the earlier ones, so the first one added starts in front.
    // A child is kept only in the map.
    if (w.parent == kNoWindow) z_order.push_back(id);
    return id;
  }

  std::vector<WindowId> TopLevelWindows() override { return z_order; }
  WindowId DesktopWindow() override { return kDesktop; }
  bool IsWindow(WindowId w) override { return w == kDesktop || windows.count(w) != 0; }
  // The count comes first because operator[] would create the window being asked about.
  bool IsVisible(WindowId w) override { return windows.count(w) && windows[w].visible; }
  bool IsMinimised(WindowId w) override { return windows.count(w) && windows[w].minimised; }
  std::string Title(WindowId w, size_t max_chars) override { return Cut(windows.count(w) ? windows[w].title : "", max_chars); }
  std::string ClassName(WindowId w, size_t max_chars) override {
    return Cut(windows.count(w) ? windows[w].class_name : "", max_chars);
  }
  bool WindowRect(WindowId w, PlatformRect& out) override {
    if (w == kDesktop) {
      out = {0, 0, screen.Width(), screen.Height()};
      return true;
    }
    if (!windows.count(w)) return false;
    out = windows[w].rect;
    return true;
  }
  WindowId Parent(WindowId w) override { return windows.count(w) ? windows[w].parent : kNoWindow; }
  // Depth first, siblings by id: if 100 holds 101 and 103, and 101 holds 102, the result is 101,
  // 102, 103. Parent links must not form a loop, or the recursion would not end.
  std::vector<WindowId> Descendants(WindowId parent) override {
    std::vector<WindowId> out;
    for (const auto& [id, w] : windows)
      if (w.parent == parent) {
        out.push_back(id);
        for (WindowId d : Descendants(id)) out.push_back(d);
      }
    return out;
  }
  WindowId WindowFromPoint(Point p) override {
    for (WindowId id : z_order) {
      if (windows[id].visible && windows[id].rect.Contains(p)) return id;
    }
    return kDesktop;
  }
  WindowId ForegroundWindow() override { return z_order.empty() ? kNoWindow : z_order.front(); }
  bool SetForegroundWindow(WindowId w) override {
    if (!windows.count(w)) return false;
    // Taking the id out first keeps it in the list once.
    std::erase(z_order, w);
    z_order.insert(z_order.begin(), w);
    return true;
  }
  bool ResizeWindow(WindowId w, int32_t width, int32_t height) override {
    if (!windows.count(w)) return false;
    windows[w].rect.right = windows[w].rect.left + width;
    windows[w].rect.bottom = windows[w].rect.top + height;
    return true;
  }
  bool CaptureScreen(const Rect& r, Image& out) override {
    // Counted before the failure check, so failed attempts show up too.
    ++captures;
    if (fail_capture) return false;
    out = screen.Crop(r);
    return !out.Empty();
  }
  void DrawFrame(WindowId w, const Rect& r, Colour c) override { frames.push_back({w, r, c}); }
  int32_t ScreenWidth() override { return screen.Width(); }
  int32_t ScreenHeight() override { return screen.Height(); }
  PlatformRect VirtualScreen() override { return {0, 0, screen.Width(), screen.Height()}; }
  int32_t WindowDpi(WindowId) override { return dpi; }
  std::vector<uint8_t> WindowColourProfile(WindowId) override { return colour_profile; }
  bool OnAMonitor(Point p) override { return p.x >= 0 && p.y >= 0 && p.x < screen.Width() && p.y < screen.Height(); }
  void SendInput(const InputRecord& r) override { inputs.push_back(r); }
  Point CursorPos() override { return cursor; }
  bool IsKeyDown(uint16_t key) override { return keys_down.count(key) != 0; }
  bool ButtonsSwapped() override { return swapped; }
  uint32_t TickCount() override { return ticks; }
  // Returns at once and moves the clock, so timed waits cost a test no real time.
  void Sleep(uint32_t ms) override { ticks += ms; }
  void PumpMessages() override {}

 private:
  // The limit includes room for a terminating null, as in the Win32 text calls: "abc" with 3 gives
  // "ab". Zero is handled apart because 0 - 1 wraps to the largest size_t and would return the
  // whole string.
  static std::string Cut(const std::string& s, size_t max_chars) {
    return max_chars == 0 ? std::string() : s.substr(0, max_chars - 1);
  }
  WindowId next_id_ = 100;
};

}  // namespace corvo::testing
