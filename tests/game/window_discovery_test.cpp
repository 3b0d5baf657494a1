#include <gtest/gtest.h>

#include "game/game_screen.h"
#include "sim/sim_desktop.h"

namespace corvo {
namespace {

using sim::NewWindow;
using sim::SimDesktop;

struct DiscoveryFixture : ::testing::Test {
  SimDesktop desktop;
  GameModel model;
  GameScreen screen{desktop, model};

  WindowId Add(std::string title, std::string class_name, Rect rect, WindowId parent = kNoWindow) {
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
    EXPECT_EQ(found.size() == 1 && found[0] == id, c.taken) << c.title << " / " << c.class_name << " " << c.width;
  }
}

TEST_F(DiscoveryFixture, HiddenAndMinimisedWindowsAreNotCandidates) {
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
  screen.MainWindowHandle = own;
  ASSERT_TRUE(screen.FindGameWindow());
  EXPECT_EQ(screen.GameWindow, back);
  EXPECT_EQ(screen.ConfirmedGameWindow, kNoWindow) << "no anchor known yet";
}

TEST_F(DiscoveryFixture, KnownAnchorConfirmsTheWindowThatOwnsItsPoint) {
  const WindowId game = Add("Spinmark", "Chrome_WidgetWin_1", {100, 100, 1124, 868});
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
  EXPECT_FALSE(screen.FindGameWindow());
  EXPECT_EQ(screen.GameWindow, kNoWindow);
  (void)game;
}

TEST_F(DiscoveryFixture, ChildSearchAndTopLevelOwner) {
  const WindowId top = Add("Edge", "ApplicationFrameWindow", {0, 0, 1000, 800});
  const WindowId mid = Add("", "ApplicationFrameInputSinkWindow", {0, 0, 1000, 800}, top);
  const WindowId leaf = Add("Spinmark - Microsoft EDGE", "Windows.UI.Core.CoreWindow", {0, 40, 1000, 800}, mid);
  EXPECT_EQ(FindChildByTitle(desktop, top, "microsoft edge"), leaf);
  EXPECT_EQ(FindChildByTitle(desktop, top, "microsoft edge", true), kNoWindow);
  EXPECT_EQ(FindChildByClass(desktop, top, "CoreWindow"), leaf);
  EXPECT_EQ(FindChildByClass(desktop, top, "Nothing"), kNoWindow);
  EXPECT_EQ(FindChildWindow(desktop, top, {"Spinmark", "Edge"}, {"EDGE"}, true, false), kNoWindow);
  EXPECT_EQ(TopLevelOwner(desktop, leaf), top);
  EXPECT_EQ(TopLevelOwner(desktop, top), top);
  EXPECT_EQ(TopLevelOwner(desktop, kNoWindow), kNoWindow);
}

}  // namespace
}  // namespace corvo
