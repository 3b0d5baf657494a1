/*
 * Checks how GameScreen picks the game's window out of a simulated desktop and when it counts that
 * window as confirmed. Most tests put windows on a SimDesktop by hand and then ask either for the
 * candidate list or for one FindGameWindow search. Results are read from the screen's GameWindow
 * and ConfirmedGameWindow, which keep their values from one search to the next, so the order of
 * steps inside a test matters. The last test runs the whole loop of reading, evaluating and
 * playing against a simulated game that is closed and opened again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/engine.h"
#include "game/game_screen.h"
#include "gamesim/spinmark_game.h"
#include "sim/game_window.h"
#include "sim/sim_desktop.h"
#include "support/click_watch.h"

namespace corvo {
namespace {

using sim::NewWindow;
using sim::SimDesktop;

// Members are constructed in the order they are declared, and screen is built from desktop and
// model, so it has to stay last.
struct DiscoveryFixture : ::testing::Test {
  SimDesktop desktop;
  GameModel model;
  GameScreen screen{desktop, model};

  // The rectangle is left, top, right, bottom in desktop coordinates, and leaving out the parent
  // makes a top-level window. The tests below count on a later window lying in front of the
  // earlier ones.
  WindowId Add(std::string title, std::string class_name, PlatformRect rect, WindowId parent = kNoWindow) {
    NewWindow w;
    w.title = std::move(title);
    w.class_name = std::move(class_name);
    w.rect = rect;
    w.parent = parent;
    return desktop.AddWindow(w);
  }
  std::vector<WindowId> Candidates() {
    std::vector<WindowId> out;
    screen.EnumerateCandidateWindows(out);
    return out;
  }
};

TEST_F(DiscoveryFixture, CandidatesFollowTheClassTitleAndSizeRules) {
  struct Case { const char* title; const char* class_name; int32_t width; int32_t height; bool taken; };
  // Both limits are exclusive: 450 wide or 400 high is refused, while 451 by 401 is taken. Each
  // refused row is meant to break a single rule, so that a failure points at that rule.
  const Case cases[] = {
      {"Spinmark - Pogo", "Chrome_WidgetWin_1", 1024, 768, true},
      {"Spinmark - Pogo", "Chrome_WidgetWin_1", 450, 768, false},  // must be wider than 450
      {"Spinmark - Pogo", "Chrome_WidgetWin_1", 1024, 400, false},
      {"Spinmark - Pogo", "Chrome_WidgetWin_1", 451, 401, true},
      {"", "Chrome_WidgetWin_1", 1024, 768, false},  // no title
      {"Options", "#32770", 1024, 768, false},
      {"Toolbar", "MyButtonBar", 1024, 768, false},  // "Button" inside a longer name
      {"Toolbar", "Mybuttonbar", 1024, 768, true},   // the class test minds case
      {"Microsoft Store", "Chrome_WidgetWin_1", 1024, 768, false},
      {"Qt app", "Qt5QWindowIcon", 1024, 768, false},
      {"Firefox", "MozillaWindowClass", 1024, 768, true},
  };
  for (const Case& c : cases) {
    // A new desktop for each row keeps windows of earlier rows out of the list; the fixture's own
    // desktop stays unused here.
    SimDesktop fresh;
    GameModel m;
    GameScreen s(fresh, m);
    NewWindow w;
    w.title = c.title;
    w.class_name = c.class_name;
    w.rect = {10, 10, 10 + c.width, 10 + c.height};
    const WindowId id = fresh.AddWindow(w);
    std::vector<WindowId> found;
    s.EnumerateCandidateWindows(found);
    // A taken row needs exactly one entry with the right id. With one window on the desktop, a
    // refused row passes on an empty list.
    EXPECT_EQ(found.size() == 1 && found[0] == id, c.taken) << c.title << " / " << c.class_name << " " << c.width;
  }
}

TEST_F(DiscoveryFixture, HiddenAndMinimisedWindowsAreNotCandidates) {
  // The three windows share class and size, so only being hidden or minimised can keep b and c
  // out.
  const WindowId a = Add("A game", "Chrome_WidgetWin_1", {0, 0, 900, 700});
  const WindowId b = Add("B game", "Chrome_WidgetWin_1", {0, 0, 900, 700});
  const WindowId c = Add("C game", "Chrome_WidgetWin_1", {0, 0, 900, 700});
  desktop.HideWindow(b);
  desktop.Minimise(c);
  EXPECT_EQ(Candidates(), std::vector<WindowId>{a});
}

TEST_F(DiscoveryFixture, FrontMostCandidateIsTakenButNeverTheProgramsOwnWindow) {
  const WindowId back = Add("Spinmark", "Chrome_WidgetWin_1", {0, 0, 1024, 768});
  const WindowId own = Add("Spinmark Corvo", "CorvoMain", {0, 0, 1024, 768});
  // The program's window was added last and lies in front at the same size, so the search has to
  // be told its handle beforehand in order to pass over it and reach the one behind.
  screen.MainWindowHandle = own;
  ASSERT_TRUE(screen.FindGameWindow());
  EXPECT_EQ(screen.GameWindow, back);
  EXPECT_EQ(screen.ConfirmedGameWindow, kNoWindow) << "no anchor known yet";
}

TEST_F(DiscoveryFixture, KnownAnchorConfirmsTheWindowThatOwnsItsPoint) {
  const WindowId game = Add("Spinmark", "Chrome_WidgetWin_1", {100, 100, 1124, 868});
  // The child spans 108 to 1116 across and 180 to 860 down, so the point {500, 300} hits it rather
  // than its parent. Confirming the game therefore means climbing from the child to its top-level
  // window.
  const WindowId page = Add("", "Chrome_RenderWidgetHostHWND", {108, 180, 1116, 860}, game);
  ASSERT_NE(page, kNoWindow);
  screen.Anchor = {500, 300};
  ASSERT_TRUE(screen.FindGameWindow());
  EXPECT_EQ(screen.ConfirmedGameWindow, game) << "the page child under the point belongs to the game";

  // Once confirmed, the window is reused even when another covers it.
  const WindowId cover = Add("Notes", "Notepad", {0, 0, 1280, 1024});
  ASSERT_TRUE(screen.FindGameWindow());
  EXPECT_EQ(screen.GameWindow, game);

  // Hidden: the front-most candidate does not own the anchor, so nothing is held.
  desktop.HideWindow(game);
  EXPECT_FALSE(screen.FindGameWindow());
  EXPECT_EQ(screen.GameWindow, kNoWindow);
  EXPECT_EQ(screen.ConfirmedGameWindow, kNoWindow);
  (void)cover;
}

TEST_F(DiscoveryFixture, UnconfirmedWindowThatDoesNotOwnTheAnchorIsDropped) {
  const WindowId game = Add("Spinmark", "Chrome_WidgetWin_1", {100, 100, 1124, 868});
  Add("Always on top", "ToolPalette", {550, 350, 700, 450});  // too small to be a candidate, covers the point
  screen.Anchor = {500, 300};
  // The game window would pass the candidate rules by itself, yet a failed search returns false
  // and leaves GameWindow empty instead of keeping an unconfirmed find.
  EXPECT_FALSE(screen.FindGameWindow());
  EXPECT_EQ(screen.GameWindow, kNoWindow);
  (void)game;
}

TEST_F(DiscoveryFixture, ChildSearchAndTopLevelOwner) {
  const WindowId top = Add("Edge", "ApplicationFrameWindow", {0, 0, 1000, 800});
  const WindowId mid = Add("", "ApplicationFrameInputSinkWindow", {0, 0, 1000, 800}, top);
  // The leaf is a grandchild of top, so the searches below succeed only if they go down more than
  // one level.
  const WindowId leaf = Add("Spinmark - Microsoft EDGE", "Windows.UI.Core.CoreWindow", {0, 40, 1000, 800}, mid);
  // Titles match on a part of the text and without regard to case by default; passing true as the
  // last argument makes case count, and the same text then finds nothing.
  EXPECT_EQ(FindChildByTitle(desktop, top, "microsoft edge"), leaf);
  EXPECT_EQ(FindChildByTitle(desktop, top, "microsoft edge", true), kNoWindow);
  // Class names match on a part too: "CoreWindow" is the tail of the leaf's full class name.
  EXPECT_EQ(FindChildByClass(desktop, top, "CoreWindow"), leaf);
  EXPECT_EQ(FindChildByClass(desktop, top, "Nothing"), kNoWindow);
  EXPECT_EQ(FindChildWindow(desktop, top, {"Spinmark", "Edge"}, {"EDGE"}, true, false), kNoWindow);
  // The climb passes through two parents here. A top-level window is its own owner, and no window
  // gives no window back.
  EXPECT_EQ(TopLevelOwner(desktop, leaf), top);
  EXPECT_EQ(TopLevelOwner(desktop, top), top);
  EXPECT_EQ(TopLevelOwner(desktop, kNoWindow), kNoWindow);
}

// The game located, a large ordinary window behind it; the game's window closed,
// one pass with only the window behind on the desktop, then the game opened
// again in a new window: the new one is found and played, and the window behind
// is never confirmed nor pressed on.
TEST(DiscoveryAfterClose, NewGameWindowIsTakenNotTheWindowBehind) {
  struct Case { const char* name; Point new_window_at; };
  const Case cases[] = {
      {"elsewhere", {300, 200}},
      {"inside the old one's rectangle", {70, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop;
    NewWindow behind;
    behind.title = "Notes - Editor";
    behind.class_name = "EditorFrame";
    // It starts at the desktop's origin and spans 1280 by 990, so the corners of the old game and
    // of both new positions lie over it.
    behind.rect = {0, 0, 1280, 990};
    const WindowId back = desktop.AddWindow(behind);
    auto old_game = std::make_unique<sim::GameWindow>(desktop, sim::GameWindow::RightSizedAt({60, 40}), 7);
    GameModel model;
    GameScreen screen(desktop, model);
    Engine engine(model);
    // Locating may take several passes, and the limit of eight turns a game that is not found into
    // a failure instead of an endless loop.
    for (int pass = 0; pass < 8 && !screen.IsLocated(); ++pass) screen.ReadGameState();
    ASSERT_TRUE(screen.IsLocated());
    screen.ReadGameState();  // a pass that starts with the anchor known confirms the game's window
    ASSERT_EQ(screen.ConfirmedGameWindow, old_game->Window());

    // Only the desktop window goes away; the old_game object lives on until the end of the case.
    desktop.DestroyWindow(old_game->Window());
    screen.ReadGameState();
    EXPECT_NE(screen.ConfirmedGameWindow, back);

    sim::GameWindow new_game(desktop, sim::GameWindow::RightSizedAt(c.new_window_at), 8);
    // The predicate accepts the new game's window alone. It holds new_game by reference, so the
    // watch must be declared after it and be destroyed first.
    testing::ClickWatch watch(desktop, [&](WindowId w) { return w == new_game.Window(); });
    PlayControl control{true, false};
    Settings settings;
    bool played = false;
    for (int pass = 0; pass < 6 && !played; ++pass) {
      const std::string text = screen.ReadGameState();
      EXPECT_NE(screen.ConfirmedGameWindow, back) << "pass " << pass;
      // The first call may return no moves while the engine is still working. The loop then yields
      // until EngineBusy clears, and a second call with the same text collects the result.
      MoveList moves = engine.Evaluate(text);
      while (moves.empty() && model.EngineBusy.load(std::memory_order_acquire)) std::this_thread::yield();
      if (moves.empty()) moves = engine.Evaluate(text);
      screen.PlayMoves(moves, control, settings);
      played = new_game.Game().Screen() != gamesim::SimScreen::kStart;
      desktop.Sleep(500);
    }
    EXPECT_TRUE(played) << "the new game's Play button was not pressed within six passes";
    EXPECT_EQ(screen.GameWindow, new_game.Window());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(watch.Faults().empty()) << watch.Faults().front();
    screen.ReadGameState();
    EXPECT_EQ(screen.ConfirmedGameWindow, new_game.Window());
  }
}

}  // namespace
}  // namespace corvo
