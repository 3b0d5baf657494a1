// Every screen of the simulated game read into its state text, the game found
// among decoys, and clicks that land only where and when they should.
#include <gtest/gtest.h>

#include "game/game_screen.h"
#include "sim/game_window.h"
#include "support/play_until.h"

namespace corvo {
namespace {

using gamesim::SimScreen;
using testing::PlayUntil;

struct ScreensFixture : ::testing::Test {
  sim::SimDesktop desktop;
  sim::GameWindow game{desktop, sim::GameWindow::RightSizedAt({60, 40}), 4242};
  GameModel model;
  GameScreen screen{desktop, model};
  PlayControl control{true, false};
  Settings settings;

  bool Locate() {
    for (int pass = 0; pass < 8; ++pass) {
      screen.ReadGameState();
      if (screen.IsLocated()) return true;
    }
    return false;
  }
  int MouseDowns() {
    int n = 0;
    for (const auto& e : desktop.InputLog()) n += (e.record.flags & mouse_flags::kLeftDown) ? 1 : 0;
    return n;
  }
  WindowId AddDecoy(const char* title, const char* class_name, PlatformRect rect) {
    sim::NewWindow w;
    w.title = title;
    w.class_name = class_name;
    w.rect = rect;
    w.fill = Rgb(240, 240, 240);
    return desktop.AddWindow(w);
  }
};

TEST_F(ScreensFixture, EveryScreenGivesItsStateText) {
  struct Case { SimScreen screen; const char* text; int32_t mode; };
  const Case cases[] = {
      {SimScreen::kStart, "X.......", kScreenSingleButton},
      {SimScreen::kCard, "...X....", kScreenCard},  // no marks pending: the spin button is offered
      {SimScreen::kFreeSpinsAward, ".X......", kScreenSingleButton},
      {SimScreen::kFreeSpinsStart, "..X.....", kScreenSingleButton},
      {SimScreen::kWildBonus, "....X...", kScreenBar},
      {SimScreen::kGameOver, ".....X..", kScreenGameOver},
  };
  for (const Case& c : cases) {
    sim::SimDesktop d;
    sim::GameWindow g(d, sim::GameWindow::RightSizedAt({30, 20}), 99);
    ASSERT_TRUE(PlayUntil(g.MutableGame(), c.screen)) << c.text;
    GameModel m;
    GameScreen s(d, m);
    std::string text;
    for (int pass = 0; pass < 8 && !s.IsLocated(); ++pass) text = s.ReadGameState();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(s.tracking.ScreenMode, c.mode) << c.text;
    EXPECT_EQ(m.ScreenCells.size(), c.mode == kScreenCard ? 25u : 0u) << c.text;
  }
}

TEST_F(ScreensFixture, GameIsFoundBehindDecoysButNotBehindALargerWindow) {
  const WindowId own = AddDecoy("Spinmark Corvo", "CorvoMain", {0, 0, 1000, 800});
  screen.MainWindowHandle = own;
  AddDecoy("Save As", "#32770", {100, 100, 700, 600});
  AddDecoy("Clock", "ToolPalette", {900, 0, 1100, 300});  // too small to be a candidate
  AddDecoy("", "Chrome_WidgetWin_1", {0, 0, 1280, 1024});  // untitled
  desktop.Activate(game.Window());
  desktop.Raise(own);  // the program's own window stays in front
  // The game is the front-most acceptable window, even though windows cover parts of it.
  desktop.HideWindow(own);
  ASSERT_TRUE(Locate());
  EXPECT_EQ(screen.GameWindow, game.Window());
  screen.ReadGameState();  // a pass that starts with the anchor known confirms the window
  EXPECT_EQ(screen.ConfirmedGameWindow, game.Window());

  // A covering document window: the confirmed game is kept, but the anchor is not visible.
  const WindowId cover = AddDecoy("Notes - Editor", "Notepad", {0, 0, 1280, 1024});
  EXPECT_EQ(screen.ReadGameState(), std::string(BlankStateText));
  EXPECT_EQ(screen.GameWindow, game.Window()) << "never the decoy";
  desktop.DestroyWindow(cover);
  EXPECT_TRUE(Locate());
}

TEST_F(ScreensFixture, ClicksLandInTheirRectangleOnlyOnTheForegroundGame) {
  ASSERT_TRUE(Locate());  // the start screen
  const Rect target = screen.ButtonRects[0];
  desktop.UserMoveMouse({1100, 950});
  const Point pointer_before = desktop.CursorPos();
  ASSERT_TRUE(screen.PlayMoves({0}, control, settings));
  ASSERT_EQ(MouseDowns(), 1);
  PlatformRect w;
  desktop.WindowRect(game.Window(), w);
  for (const auto& e : desktop.InputLog()) {
    if (!(e.record.flags & mouse_flags::kLeftDown)) continue;
    EXPECT_GE(e.pointer.x - w.left, target.left);
    EXPECT_LT(e.pointer.x - w.left, target.right);
    EXPECT_GE(e.pointer.y - w.top, target.top);
    EXPECT_LT(e.pointer.y - w.top, target.bottom);
  }
  EXPECT_EQ(game.Game().Screen(), SimScreen::kCard);
  EXPECT_EQ(desktop.InputLog().back().pointer, pointer_before) << "the pointer went back where it was";

  ASSERT_TRUE(Locate());
  AddDecoy("Notes - Editor", "Notepad", {0, 0, 400, 300});  // in front, the game behind it
  desktop.ClearInputLog();
  screen.PlayMoves({3}, control, settings);
  EXPECT_EQ(MouseDowns(), 0) << "the game is not in front";
}

TEST_F(ScreensFixture, GuardsThatStopAPlay) {
  ASSERT_TRUE(Locate());
  struct Case { const char* what; MoveList moves; bool auto_play; bool single; bool play_again; bool held; int clicks; };
  const Case cases[] = {
      {"no point to mark", {7}, true, false, true, false, 0},
      {"auto-play is off", {0}, false, false, true, false, 0},
      {"the user holds the button", {0}, true, false, true, true, 0},
      {"play again not wanted in auto-play", {5}, true, false, false, false, 0},
      // Last, as its press starts the game: the guards above are what kept the others from it.
      {"every guard clear", {0}, true, false, true, false, 1},
  };
  for (const Case& c : cases) {
    desktop.ClearInputLog();
    model.MovePoint.Set({-1, -1});
    settings.AlwaysPlayAgain = c.play_again;
    if (c.held) desktop.UserPressButton(sim::MouseButton::Left, {1200, 1000});
    EXPECT_TRUE(screen.PlayMoves(c.moves, {c.auto_play, c.single}, settings));
    if (c.held) desktop.UserReleaseButton(sim::MouseButton::Left);
    EXPECT_EQ(MouseDowns(), c.clicks) << c.what;
    if (c.clicks == 0) {
      EXPECT_TRUE(desktop.InputLog().empty()) << c.what << ": not even the pointer moves";
    }
  }
}

TEST_F(ScreensFixture, PlayAgainIsPressedByASingleHintedPlayAndCellsNearTheEdgeAreSkipped) {
  ASSERT_TRUE(PlayUntil(game.MutableGame(), SimScreen::kGameOver));
  ASSERT_TRUE(Locate());
  settings.AlwaysPlayAgain = false;
  screen.PlayMoves({5}, {true, true}, settings);
  EXPECT_EQ(MouseDowns(), 1);
  EXPECT_EQ(game.Game().Screen(), SimScreen::kCard);

  ASSERT_TRUE(Locate());
  desktop.ClearInputLog();
  model.MovePoint.Set({2, 300});  // its left edge would fall outside the window
  screen.PlayMoves({7}, control, settings);
  EXPECT_EQ(MouseDowns(), 0);
}

TEST_F(ScreensFixture, MovesOfAListArePacedByThePlaySpeed) {
  ASSERT_TRUE(PlayUntil(game.MutableGame(), SimScreen::kCard));
  ASSERT_TRUE(Locate());
  const Point p = model.ScreenCells[0].x >= 0 ? Point{model.ScreenCells[0].x, model.ScreenCells[0].y} : Point{};
  // A speed outside 1..10 paces as 4, as the control loop's steps do.
  const struct {
    int speed;
    uint32_t unit_ms;
  } cases[] = {{4, 1204}, {1, 301}, {0, 1204}, {11, 1204}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    desktop.Sleep(10'000);  // past the wait for the last case's clicks to be drawn
    settings.PlaySpeed = c.speed;
    model.MovePoint.Set(p);
    desktop.ClearInputLog();
    screen.PlayMoves({7, 7}, control, settings);
    std::vector<uint32_t> downs;
    for (const auto& e : desktop.InputLog())
      if (e.record.flags & mouse_flags::kLeftDown) downs.push_back(e.tick);
    ASSERT_EQ(downs.size(), 2u);
    // The unit between the moves, plus the first click's hold (8-15 ms) and 20 ms before the pointer returns.
    EXPECT_GE(downs[1] - downs[0], c.unit_ms + 8u + 20u);
    EXPECT_LE(downs[1] - downs[0], c.unit_ms + 15u + 20u);
    EXPECT_EQ(PacingUnitMs(settings), c.unit_ms);
  }
}

}  // namespace
}  // namespace corvo
