#pragma once
// The fault-injection rig: a session on the simulated desktop whose desktop
// calls in one chosen timer tick are counted, so that a fault can be put
// before any one of them, with every press checked against the window tree of
// its moment; and the dry run that says which calls a tick makes when nothing
// goes wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_rig.h"
#include "engine/random_generator.h"
#include "game/input.h"
#include "support/click_watch.h"

namespace corvo::testing {

// Six watch ticks: a window that lost its game area is searched a sixth of it per tick.
inline constexpr uint64_t kFindAgainMs = 3000;
inline constexpr Point kGameTopLeft{60, 40};

// The game's picture changes only when input reaches it (it has no clock), so
// each picture is painted once instead of for every copy of the screen: that
// keeps these many sessions fast. `changes` counts what reached either the
// browser window or its page, which show one game.
class PaintOnChange : public sim::WindowContent {
 public:
  PaintOnChange(std::shared_ptr<sim::WindowContent> inner, std::shared_ptr<uint64_t> changes)
      : inner_(std::move(inner)), changes_(std::move(changes)) {}
  void Paint(Image& canvas) override {
    if (*changes_ != painted_ || cached_.Width() != canvas.Width() || cached_.Height() != canvas.Height()) {
      inner_->Paint(canvas);
      cached_ = canvas;
      painted_ = *changes_;
      return;
    }
    canvas = cached_;
  }
  void OnMouseButton(Point p, sim::MouseButton b, bool down) override {
    ++*changes_;
    inner_->OnMouseButton(p, b, down);
  }
  void OnMouseMove(Point p) override {
    ++*changes_;
    inner_->OnMouseMove(p);
  }
  void OnKey(uint16_t vk, bool up) override {
    ++*changes_;
    inner_->OnKey(vk, up);
  }
  void OnResize(sim::SimDesktop& desktop, WindowId self) override {
    ++*changes_;
    inner_->OnResize(desktop, self);
  }

 private:
  std::shared_ptr<sim::WindowContent> inner_;
  std::shared_ptr<uint64_t> changes_;
  uint64_t painted_ = UINT64_MAX;
  Image cached_;
};

// The session, with the desktop calls of one chosen timer tick counted so a
// fault can be put before any one of them.
struct FaultRig : AppRig {
  enum class Region { kFirstWatchTicks, kClickTick };

  FaultRig() {
    // Click points then repeat from run to run, so call k is the same call in every run.
    ThreadRandom().Seed(1);
    settings.PlaySpeed = 1;
    settings.AlwaysHint = false;
    view.keep_history = false;
    PaintOnce(game);
    view.on_timer = [this](uint32_t id) { OnTimer(id); };
    watch.SetBeforeCallHook([this](std::string_view method) { OnCall(method); });
  }

  // Counting starts with the region's first tick; the fault runs before call `at`
  // (1 = the first), `at_start` as that tick begins. A region ends with its
  // natural last tick, or with the tick in which a fault struck.
  void CountRegion(Region r, uint64_t at = 0, std::function<void(FaultRig&)> f = {},
                   std::function<void(FaultRig&)> at_start = {}) {
    region = r;
    fault_at = at;
    fault = std::move(f);
    start = std::move(at_start);
  }

  // Auto-play on a card screen with cells to mark; the next result tick clicks one.
  void StartOnCard() {
    ASSERT_TRUE(ToCardWithMarks());
    ASSERT_TRUE(Locate());
    Start();
    ClickAutoPlay();
    ASSERT_TRUE(loop.AutoPlayActive());
  }
  bool RegionDone() const { return done; }

  // A fresh game window where the first one was, in front.
  void Reopen() { PaintOnce(OpenGame(kGameTopLeft)); }
  // The loop holds the newest game window with its area located, and says so.
  bool Found() {
    const std::string& s = view.status[kActivitySlot];
    return screen.IsLocated() && screen.GameWindow == Game().Window() &&
           (s == "Monitoring game..." || s == "Playing..." || s == "Thinking...");
  }
  // From now: the game is found within the limit, auto-play (restarted if it
  // stopped) takes the next press, and the game counts it as a click.
  void ExpectFoundAndPlayGoesOn() {
    const uint64_t from = view.Now();
    ASSERT_TRUE(view.RunUntil([&] { return Found(); }, 10'000, 10)) << view.status[kActivitySlot];
    EXPECT_LE(view.Now() - from, kFindAgainMs) << "found again only after " << view.Now() - from << " ms";
    if (!loop.AutoPlayActive()) ClickAutoPlay();
    ASSERT_TRUE(loop.AutoPlayActive());
    const int presses = watch.Presses();
    const int32_t clicks = CombinedRecord().clicks;
    EXPECT_TRUE(view.RunUntil([&] { return watch.Presses() > presses && CombinedRecord().clicks > clicks; }, 10'000))
        << "no press within 10 s of finding the game";
  }
  // `raced`: bad presses the test lets pass, those of a change in the program's last look before pressing.
  void ExpectNoBadPress(size_t raced = 0) {
    const std::vector<std::string>& faults = watch.Faults();
    for (size_t i = raced; i < faults.size(); ++i) ADD_FAILURE() << faults[i];
    EXPECT_EQ(CombinedRecord().Totals().mistakes, 0);
  }

  std::vector<WindowId> games;
  WindowId other = kNoWindow;  // a window the faults open
  testing::ClickWatch watch{desktop, [this](WindowId w) { return std::count(games.begin(), games.end(), w) != 0; }};

  // What the counted region held: each call's method, and which one sent the press.
  std::vector<std::string> calls;
  uint64_t press_call = 0;
  uint64_t locating_tick_from = 0;  // first call of the tick that located the game

 private:
  void PaintOnce(sim::GameWindow& g) {
    games.push_back(g.Window());
    auto changes = std::make_shared<uint64_t>(0);
    for (WindowId w : {g.Window(), g.Page()})
      desktop.SetContent(w, std::make_shared<PaintOnChange>(desktop.Content(w), changes));
  }
  void OnTimer(uint32_t id) {
    const bool first = !counting && !done &&
                       (region == Region::kFirstWatchTicks ? id == TIMER_WATCH
                                                           : id == TIMER_PLAY_RESULT && !model.EngineBusy.load());
    if (first) {
      counting = true;
      log_seen = desktop.InputLog().size();
      if (start) start(*this);
    }
    const bool in_region = counting;
    const size_t before = calls.size();
    in_handler = true;
    loop.OnTimer(id);
    in_handler = false;
    if (!in_region) return;
    if (locating_tick_from == 0 && screen.IsLocated()) locating_tick_from = before + 1;
    // The click tick is one tick; the watch ticks go on until the window is confirmed.
    if (region == Region::kClickTick || struck || screen.ConfirmedGameWindow != kNoWindow) {
      counting = false;
      done = true;
    }
  }
  // Only the program's calls count, not the test's own pumping between ticks.
  void OnCall(std::string_view method) {
    if (!counting || !in_handler) return;
    if (press_call == 0) {
      const std::vector<sim::InputLogEntry>& log = desktop.InputLog();
      if (log.size() > log_seen && (log.back().record.flags & mouse_flags::kLeftDown)) press_call = calls.size();
      log_seen = log.size();
    }
    calls.emplace_back(method);
    if (calls.size() == fault_at && fault) fault(*this);
    struck = struck || calls.size() == fault_at || !desktop.Faults().Events().empty();
  }

  Region region = Region::kClickTick;
  uint64_t fault_at = 0;
  std::function<void(FaultRig&)> fault;
  std::function<void(FaultRig&)> start;
  bool counting = false;
  bool in_handler = false;
  bool struck = false;
  bool done = false;
  size_t log_seen = 0;
};

// What a counted region holds when nothing goes wrong.
struct DryRun {
  std::vector<std::string> calls;  // call k is calls[k - 1]
  uint64_t press_call = 0;         // 0 when the region sends no press
  uint64_t locating_tick_from = 0;
  // Whether a fault before call k falls into the program's last look before its
  // press, the pointer already there: a change then is one no program can see in time.
  bool InLastLook(uint64_t k) const {
    if (press_call == 0 || k > press_call) return false;
    uint64_t look = press_call;
    while (look > 1 && calls[look - 2] != "Sleep") --look;
    return k >= look;
  }
};

// Desktop calls that can see what a fault changes. A fault before any other
// call acts as one before the next call that can see it, so the sweeps put
// faults before these alone.
inline const std::vector<std::string> kSeesWindows = {
    "TopLevelWindows", "IsWindow",        "IsVisible",        "IsMinimised",         "Title",
    "ClassName",       "WindowRect",      "Parent",           "Descendants",         "WindowFromPoint",
    "ForegroundWindow", "SetForegroundWindow", "ResizeWindow", "CaptureScreen",      "SendInput"};
// A window that takes the foreground beside the game changes no pixel of it.
inline const std::vector<std::string> kSeesTheForeground = {"ForegroundWindow", "WindowFromPoint", "SendInput"};
inline const std::vector<std::string> kSeesTheUsersHand = {"IsKeyDown", "CursorPos", "SendInput"};
inline const std::vector<std::string> kSeesPixels = {"CaptureScreen"};

// The calls that can see a fault, from the tick that located the game on (the
// passes before it searched other parts of the window).
inline std::vector<uint64_t> Points(const DryRun& dry, const std::vector<std::string>& sees) {
  std::vector<uint64_t> points;
  for (uint64_t k = std::max<uint64_t>(dry.locating_tick_from, 1); k <= dry.calls.size(); ++k)
    if (std::find(sees.begin(), sees.end(), dry.calls[k - 1]) != sees.end()) points.push_back(k);
  return points;
}

inline void Begin(FaultRig& rig, FaultRig::Region r) {
  if (r == FaultRig::Region::kClickTick) {
    rig.StartOnCard();
  } else {
    rig.Start();
  }
}

inline DryRun Dry(FaultRig::Region r) {
  FaultRig rig;
  rig.CountRegion(r);
  Begin(rig, r);
  EXPECT_TRUE(rig.view.RunUntil([&] { return rig.RegionDone(); }, 20'000, 10));
  rig.ExpectNoBadPress();
  return {rig.calls, rig.press_call, rig.locating_tick_from};
}

}  // namespace corvo::testing
