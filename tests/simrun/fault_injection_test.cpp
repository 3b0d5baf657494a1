// Faults of the desktop while auto-play runs the real loop on the simulated
// game in virtual time: the game window vanishing, hidden, covered or moved at
// every call of a pass, failed captures, the foreground or the user's button
// changing between the program's tests and its click, and no worker thread.
// Every press the desktop receives is checked against the window tree of that
// moment; once the world is put right, the game is found again and play goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/app_rig.h"
#include "engine/random_generator.h"
#include "game/input.h"
#include "gamesim/page_layout.h"
#include "support/click_watch.h"

namespace corvo {
namespace {

// Six watch ticks: a window that lost its game area is searched a sixth of it per tick.
constexpr uint64_t kFindAgainMs = 3000;
// How long a fault lasts after the tick it struck in: more than one play tick, so the loop sees it.
constexpr uint64_t kNoticeMs = 400;
constexpr Point kGameTopLeft{60, 40};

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
struct FaultRig : testing::AppRig {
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
const std::vector<std::string> kSeesWindows = {
    "TopLevelWindows", "IsWindow",        "IsVisible",        "IsMinimised",         "Title",
    "ClassName",       "WindowRect",      "Parent",           "Descendants",         "WindowFromPoint",
    "ForegroundWindow", "SetForegroundWindow", "ResizeWindow", "CaptureScreen",      "SendInput"};
// A window that takes the foreground beside the game changes no pixel of it.
const std::vector<std::string> kSeesTheForeground = {"ForegroundWindow", "WindowFromPoint", "SendInput"};
const std::vector<std::string> kSeesTheUsersHand = {"IsKeyDown", "CursorPos", "SendInput"};
const std::vector<std::string> kSeesPixels = {"CaptureScreen"};

// The calls that can see a fault, from the tick that located the game on (the
// passes before it searched other parts of the window).
std::vector<uint64_t> Points(const DryRun& dry, const std::vector<std::string>& sees) {
  std::vector<uint64_t> points;
  for (uint64_t k = std::max<uint64_t>(dry.locating_tick_from, 1); k <= dry.calls.size(); ++k)
    if (std::find(sees.begin(), sees.end(), dry.calls[k - 1]) != sees.end()) points.push_back(k);
  return points;
}

void Begin(FaultRig& rig, FaultRig::Region r) {
  if (r == FaultRig::Region::kClickTick) {
    rig.StartOnCard();
  } else {
    rig.Start();
  }
}

DryRun Dry(FaultRig::Region r) {
  FaultRig rig;
  rig.CountRegion(r);
  Begin(rig, r);
  EXPECT_TRUE(rig.view.RunUntil([&] { return rig.RegionDone(); }, 20'000, 10));
  rig.ExpectNoBadPress();
  return {rig.calls, rig.press_call, rig.locating_tick_from};
}

// The game window's rectangle on the screen as the session opens it.
Rect GameRect() { return sim::GameWindow::RightSizedAt(kGameTopLeft); }

// The card on the card screen, screen coordinates, with the anchor left out.
Rect CardOnScreen() {
  const Rect game = GameRect();
  const Rect page = gamesim::BrowserHost::PageArea(game.right - game.left, game.bottom - game.top);
  const Point a{game.left + page.left + gamesim::kCardAnchor.x, game.top + page.top + gamesim::kCardAnchor.y};
  return {a.x - 400, a.y - 150, a.x - 40, a.y + 185};
}

void OpenOther(FaultRig& rig, Rect rect, bool takes_foreground) {
  sim::NewWindow w = FaultRig::Window("Notes - Editor", "EditorFrame", rect);
  w.activate = takes_foreground;  // on top either way
  rig.other = rig.desktop.AddWindow(w);
}

void UserHolds(FaultRig& rig, Point at, uint32_t for_ms) {
  rig.desktop.UserPressButton(sim::MouseButton::Left, at);
  rig.desktop.After(for_ms, [&rig] { rig.desktop.UserReleaseButton(sim::MouseButton::Left); });
}

struct Disturbance {
  const char* name;
  std::function<void(FaultRig&)> apply;      // just before the chosen call
  std::function<void(FaultRig&)> put_right;  // after the tick; empty: the world mends itself
  const std::vector<std::string>& sees;      // the calls that can see it
};

// Each case in a fresh session before every `stride`th call of the click tick
// that can see it, each case from its own offset, so that together they reach
// more of those calls. (Every run paints and searches the whole game window a
// few times; under the sanitizers that is what bounds the sweep.)
void SweepTheClickTick(const std::vector<Disturbance>& cases, size_t stride = 1) {
  const DryRun dry = Dry(FaultRig::Region::kClickTick);
  ASSERT_GT(dry.press_call, 0u);
  for (size_t c = 0; c < cases.size(); ++c) {
    const Disturbance& d = cases[c];
    const std::vector<uint64_t> points = Points(dry, d.sees);
    for (size_t i = c % stride; i < points.size(); i += stride) {
      const uint64_t k = points[i];
      SCOPED_TRACE(std::string(d.name) + ", before call " + std::to_string(k) + " (" + dry.calls[k - 1] + ")");
      FaultRig rig;
      rig.CountRegion(FaultRig::Region::kClickTick, k, d.apply);
      rig.StartOnCard();
      ASSERT_TRUE(rig.view.RunUntil([&] { return rig.RegionDone(); }, 20'000, 10));
      ASSERT_EQ(rig.calls[k - 1], dry.calls[k - 1]) << "the run went another way before the fault";
      const size_t raced = dry.InLastLook(k) ? rig.watch.Faults().size() : 0;
      rig.view.RunFor(kNoticeMs);
      if (d.put_right) d.put_right(rig);
      rig.ExpectFoundAndPlayGoesOn();
      rig.ExpectNoBadPress(raced);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(FaultInjection, GameWindowVanishingAtAnyCallOfAPassIsFoundAgainWhenReopened) {
  struct Region {
    FaultRig::Region region;
    std::vector<std::string> holds;  // calls the region must contain to be the pass it claims to be
    size_t stride;
  } regions[] = {
      // The pass that finds the game (enumeration, rectangle, copy, search) and the one that confirms it.
      {FaultRig::Region::kFirstWatchTicks, {"TopLevelWindows", "WindowRect", "CaptureScreen", "WindowFromPoint"},
       4},
      // A read pass and the click it leads to.
      {FaultRig::Region::kClickTick, {"WindowRect", "CaptureScreen", "ForegroundWindow", "SendInput"}, 2},
  };
  for (const Region& r : regions) {
    const DryRun dry = Dry(r.region);
    for (const std::string& call : r.holds)
      ASSERT_NE(std::find(dry.calls.begin(), dry.calls.end(), call), dry.calls.end()) << call;
    const std::vector<uint64_t> points = Points(dry, kSeesWindows);
    for (size_t i = 0; i < points.size(); i += r.stride) {
      const uint64_t k = points[i];
      const std::string& method = dry.calls[k - 1];
      const uint64_t nth = uint64_t(std::count(dry.calls.begin(), dry.calls.begin() + int64_t(k), method));
      SCOPED_TRACE("vanishes before call " + std::to_string(k) + ", the " + std::to_string(nth) + ". " + method);
      FaultRig rig;
      rig.CountRegion(r.region, 0, {}, [&](FaultRig& f) {
        f.desktop.Faults().VanishBeforeCall(method, nth, f.Game().Window());
      });
      Begin(rig, r.region);
      ASSERT_TRUE(rig.view.RunUntil([&] { return rig.RegionDone(); }, 20'000, 10));
      const std::vector<sim::FaultInjector::Event>& events = rig.desktop.Faults().Events();
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].method, method);
      const size_t raced = dry.InLastLook(k) ? rig.watch.Faults().size() : 0;
      rig.view.RunFor(kNoticeMs);
      EXPECT_FALSE(rig.loop.AutoPlayActive()) << "auto-play goes on without a game window";
      rig.Reopen();
      rig.ExpectFoundAndPlayGoesOn();
      rig.ExpectNoBadPress(raced);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(FaultInjection, WindowHiddenCoveredMovedOrShrunkDuringAPlayTick) {
  const Point home = kGameTopLeft;
  auto move_to = [](Point p) { return [p](FaultRig& r) { r.desktop.MoveWindow(r.Game().Window(), p); }; };
  auto size_to = [](int32_t w, int32_t h) {
    return [w, h](FaultRig& r) {
      const Point at = kGameTopLeft;
      r.desktop.SetWindowRect(r.Game().Window(), {at.x, at.y, at.x + w, at.y + h});
    };
  };
  auto size_back = [](FaultRig& r) { r.desktop.SetWindowRect(r.Game().Window(), GameRect()); };
  auto close_other = [](FaultRig& r) { r.desktop.DestroyWindow(r.other); };
  const std::vector<std::string>& w = kSeesWindows;
  SweepTheClickTick(
      {
          {"minimised, then restored", [](FaultRig& r) { r.desktop.Minimise(r.Game().Window()); },
           [](FaultRig& r) { r.desktop.Restore(r.Game().Window()); }, w},
          {"hidden, then shown", [](FaultRig& r) { r.desktop.HideWindow(r.Game().Window()); },
           [](FaultRig& r) { r.desktop.ShowWindow(r.Game().Window()); }, w},
          {"covered by a window that takes the foreground", [](FaultRig& r) { OpenOther(r, GameRect(), true); },
           close_other, w},
          {"card covered by a window that leaves the game in front",
           [](FaultRig& r) { OpenOther(r, CardOnScreen(), false); }, close_other, w},
          {"moved partly left of the screen", move_to({-300, home.y}), move_to(home), w},
          {"moved partly above the screen", move_to({home.x, -250}), move_to(home), w},
          {"moved off the screen to the left", move_to({-1000, home.y}), move_to(home), w},
          {"made 300 x 200", size_to(300, 200), size_back, w},
          {"made 1 x 1", size_to(1, 1), size_back, w},
      },
      15);
}

TEST(FaultInjection, GameOnAMonitorLeftOfThePrimaryIsPlayedThere) {
  FaultRig rig;
  rig.desktop.AddMonitor({-1280, 0, 0, 1024});
  rig.StartOnCard();
  // Wholly on the left monitor, then across both (the click watch sees that every press lands in the game).
  rig.desktop.MoveWindow(rig.Game().Window(), {-1200, 60});
  rig.ExpectFoundAndPlayGoesOn();
  const std::vector<sim::InputLogEntry>& log = rig.desktop.InputLog();
  const auto press = std::find_if(log.rbegin(), log.rend(), [](const sim::InputLogEntry& e) {
    return (e.record.flags & mouse_flags::kLeftDown) != 0;
  });
  ASSERT_NE(press, log.rend());
  EXPECT_LT(press->pointer.x, 0) << "the last press was not on the left monitor";
  rig.desktop.MoveWindow(rig.Game().Window(), {-400, 40});
  rig.ExpectFoundAndPlayGoesOn();
  rig.ExpectNoBadPress();
}

TEST(FaultInjection, ForegroundOrTheUsersButtonChangesBeforeTheClick) {
  const Point bare_desktop{1200, 100};
  const Point game_title_bar{kGameTopLeft.x + 400, kGameTopLeft.y + 10};
  const std::vector<std::string>& fg = kSeesTheForeground;
  const std::vector<std::string>& hand = kSeesTheUsersHand;
  SweepTheClickTick({{"another window takes the foreground beside the game",
                      [](FaultRig& r) { OpenOther(r, {930, 40, 1270, 500}, true); }, {}, fg}});
  SweepTheClickTick(
      {
          {"the program's own window takes the foreground", [](FaultRig& r) { r.desktop.Activate(r.main_window); },
           {}, fg},
          {"the user clicks the bare desktop", [=](FaultRig& r) { UserHolds(r, bare_desktop, 0); }, {}, hand},
          {"the user holds the button on the desktop for 10 ms",
           [=](FaultRig& r) { UserHolds(r, bare_desktop, 10); }, {}, hand},
          {"the user holds the button on the game's title bar for 400 ms",
           [=](FaultRig& r) { UserHolds(r, game_title_bar, 400); }, {}, hand},
      },
      3);
}

TEST(FaultInjection, FailedCapturesDuringAPlayTick) {
  SweepTheClickTick({
      {"one capture fails", [](FaultRig& r) { r.desktop.Faults().FailNextCaptures(1); }, {}, kSeesPixels},
      {"every capture fails for a while", [](FaultRig& r) { r.desktop.Faults().FailNextCaptures(1 << 30); },
       [](FaultRig& r) { r.desktop.Faults().FailNextCaptures(0); }, kSeesPixels},
  }, 2);
}

TEST(FaultInjection, NoWorkerThreadClicksNothingAndPlayGoesOnOnceThreadsStart) {
  FaultRig rig;
  rig.refuse_workers = true;
  rig.StartOnCard();
  rig.view.RunFor(3000);
  EXPECT_EQ(rig.workers, 0);
  EXPECT_EQ(rig.watch.Presses(), 0) << "a cell was clicked without a computation";
  EXPECT_TRUE(rig.loop.AutoPlayActive());
  EXPECT_TRUE(rig.loop.ReadyForStep) << "the play step waits for a worker that never started";
  EXPECT_TRUE(rig.Found());
  EXPECT_EQ(rig.view.status[kActivitySlot], "Playing...");

  // Threads start again on the same screen, which still waits for a mark: play goes on by itself.
  rig.refuse_workers = false;
  rig.ExpectFoundAndPlayGoesOn();
  EXPECT_GT(rig.workers, 0);
  rig.ExpectNoBadPress();
}

TEST(FaultInjection, AClickWhoseWindowVanishesAfterItsTestSendsNothing) {
  sim::SimDesktop desktop;
  sim::NewWindow init;
  init.title = "Game";
  init.rect = {300, 200, 700, 600};
  const WindowId window = desktop.AddWindow(init);
  // The window passes its test, then goes before its rectangle puts the point on the screen.
  desktop.Faults().VanishBeforeCall("WindowRect", 1, window);
  EXPECT_FALSE(ClickInRect(desktop, window, {10, 10, 16, 16}, kLeftButton, true, false, 20, 0));
  EXPECT_EQ(desktop.Faults().Events().size(), 1u);
  EXPECT_TRUE(desktop.InputLog().empty()) << "the window point was clicked as a screen point";
}

}  // namespace
}  // namespace corvo
