// Tracking on a browser-like window whose page shows planted anchor pictures:
// the pass logic on its own, without the simulated game.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/game_screen.h"
#include "sim/sim_desktop.h"
#include "vision/template_catalogue.h"

namespace corvo {
namespace {

using sim::NewWindow;
using sim::SimDesktop;

constexpr int32_t kFrameLeft = 8;  // browser chrome around the page area
constexpr int32_t kFrameTop = 80;
constexpr int32_t kFrameRight = 8;
constexpr int32_t kFrameBottom = 8;

void Paste(Image& canvas, const Image& picture, Point top_left) {
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x)
      canvas.SetPixel(top_left.x + x, top_left.y + y, picture.GetPixel(x, y));
}

// What the page shows: the home icon at the right and one anchor picture,
// placed in the browser window's coordinates; `origin` is where the canvas
// lies in them.
struct PlantedPicture {
  // This is the centre of the anchor picture in window coordinates, the same point that tracking
  // reports as its Anchor.
  Point anchor_in_window{600, 300};
  uint16_t anchor_template = template_id::kBoardCorner;
  bool show_anchor = true;
  void Paint(Image& canvas, Point origin, int32_t window_width) const {
    canvas.Fill(Rgb(20, 24, 30));
    // Subtracting the origin turns window coordinates into canvas ones. The icon keeps its place
    // 40 pixels from the window's right edge and 100 below its top, whichever window paints it.
    Paste(canvas, LoadTemplateBitmap(template_id::kHomeIcon), {window_width - 40 - origin.x, 100 - origin.y});
    if (show_anchor) {
      const Image t = LoadTemplateBitmap(anchor_template);
      Paste(canvas, t, {anchor_in_window.x - t.Width() / 2 - origin.x, anchor_in_window.y - t.Height() / 2 - origin.y});
    }
  }
};

// Paints the page child from the picture it shares with the browser window, so one change to that
// picture shows in both.
struct PageContent : sim::WindowContent {
  std::shared_ptr<PlantedPicture> picture;
  int32_t window_width = 0;
  void Paint(Image& canvas) override {
    // The canvas covers the page alone, so the frame is added back to get the window's width: 848
    // + 8 + 8 = 864.
    picture->Paint(canvas, {kFrameLeft, kFrameTop}, canvas.Width() + kFrameLeft + kFrameRight);
  }
};

// A browser window: its chrome around a page child (or, without a child, the
// picture straight on the window).
struct BrowserContent : sim::WindowContent, PlantedPicture {
  WindowId page = kNoWindow;
  void Paint(Image& canvas) override { PlantedPicture::Paint(canvas, {0, 0}, canvas.Width()); }
  // Keeps the page inside its frame when the browser is resized. Tests that watch the page's size
  // rely on this to see what tracking did to the browser.
  void OnResize(SimDesktop& desktop, WindowId self) override {
    PlatformRect r;
    desktop.WindowRect(self, r);
    desktop.SetWindowRect(page, {r.left + kFrameLeft, r.top + kFrameTop, r.right - kFrameRight, r.bottom - kFrameBottom});
  }
};

// A fresh desktop with one browser-class window showing a planted anchor.
struct PlantedWorld {
  SimDesktop desktop;
  GameModel model;
  // The screen holds on to the desktop and the model, so both must be declared, and thus built,
  // before it.
  GameScreen screen{desktop, model};
  std::shared_ptr<BrowserContent> content = std::make_shared<BrowserContent>();

  PlantedWorld(Point anchor, uint16_t anchor_template, PlatformRect rect) {
    content->anchor_in_window = anchor;
    content->anchor_template = anchor_template;
    NewWindow w;
    w.title = "Spinmark";
    w.class_name = "Chrome_WidgetWin_1";
    w.rect = rect;
    w.content = content;
    desktop.AddWindow(w);
  }
  // Passes until the area is located; `limit` when it never is.
  int PassesUntilLocated(int limit) {
    // Counts the failed passes before the one that locates the area, so 0 means that the first
    // pass found it. The fixture's method of the same name counts from 1 and returns 0 for never.
    int passes = 0;
    while (passes < limit && !screen.TrackGameArea()) ++passes;
    return passes;
  }
};

// A browser whose page area is already 848 x 600: no sizing.
constexpr PlatformRect kRightSized{50, 40, 50 + 848 + kFrameLeft + kFrameRight, 40 + 600 + kFrameTop + kFrameBottom};

// Gives each test its own desktop with a browser window and a separate page child. Tests call
// OpenBrowser first, then change the planted picture, the window or the clock between tracking
// passes and check what the next pass makes of it.
struct TrackingFixture : ::testing::Test {
  SimDesktop desktop;
  GameModel model;
  GameScreen screen{desktop, model};
  std::shared_ptr<BrowserContent> content = std::make_shared<BrowserContent>();
  WindowId browser = kNoWindow;

  // A browser window of `class_name` with a page child of `page_class`, titled `page_title`.
  void OpenBrowser(PlatformRect rect, std::string class_name = "Chrome_WidgetWin_1",
                   std::string page_class = "Chrome_RenderWidgetHostHWND", std::string page_title = "") {
    NewWindow w;
    w.title = "Spinmark - Pogo";
    w.class_name = std::move(class_name);
    w.rect = rect;
    w.content = content;
    browser = desktop.AddWindow(w);
    NewWindow page;
    page.class_name = std::move(page_class);
    page.title = std::move(page_title);
    page.parent = browser;
    page.rect = {rect.left + kFrameLeft, rect.top + kFrameTop, rect.right - kFrameRight, rect.bottom - kFrameBottom};
    auto page_content = std::make_shared<PageContent>();
    // This shared pointer points at the picture part of the browser content but shares ownership
    // of the whole, so the picture lives as long as the page does. Setting show_anchor on the
    // content therefore changes what the page paints.
    page_content->picture = std::shared_ptr<PlantedPicture>(content, static_cast<PlantedPicture*>(content.get()));
    page.content = page_content;
    // The page can only be added once its parent has an id, and OnResize needs the page's id in
    // turn, so it is stored last.
    content->page = desktop.AddWindow(page);
  }
  // Returns the number of the pass that located the area, counted from 1, or 0 if none did within
  // the limit; callers therefore assert that it is above 0.
  int PassesUntilLocated(int limit = 12) {
    for (int i = 1; i <= limit; ++i)
      if (screen.TrackGameArea()) return i;
    return 0;
  }
  // The page area's size after each tracking pass that resized it.
  std::vector<std::pair<int32_t, int32_t>> PageSizesOverPasses(int passes) {
    std::vector<std::pair<int32_t, int32_t>> sizes;
    PlatformRect page;
    desktop.WindowRect(content->page, page);
    // Passes that leave the page as it was add nothing, so the list shows the steps of the sizing
    // and not how many passes lay between them.
    for (int pass = 0; pass < passes; ++pass) {
      screen.TrackGameArea();
      PlatformRect now;
      desktop.WindowRect(content->page, now);
      if (now != page) sizes.push_back({int32_t(now.Width()), int32_t(now.Height())});
      page = now;
    }
    return sizes;
  }
  std::vector<InputRecord> KeyRecords() {
    std::vector<InputRecord> keys;
    for (const auto& e : desktop.InputLog())
      if (e.record.kind == InputRecord::Kind::Keyboard) keys.push_back(e.record);
    return keys;
  }
};

TEST_F(TrackingFixture, SettlesWithinSixPassesWhereverTheAnchorIs) {
  const Point places[] = {{100, 120}, {700, 120}, {100, 600}, {700, 600}, {512, 700}, {300, 384}};
  for (Point p : places) {
    PlantedWorld world(p, template_id::kBoardCorner, {50, 40, 1074, 808});
    // The window is 1024 x 768. Six failed passes would return 6, so a result below 6 means that
    // the sixth pass at the latest located the area.
    EXPECT_LT(world.PassesUntilLocated(6), 6) << p.x << "," << p.y;
    // The window stands at 50, 40, yet the anchor equals the planted point: it is kept relative to
    // the window.
    EXPECT_EQ(world.screen.Anchor, p);
    EXPECT_EQ(world.screen.tracking.ScreenMode, kScreenCard);
    EXPECT_TRUE(world.screen.tracking.AreaSettled);
  }
}

TEST_F(TrackingFixture, MoveKeepsTheAreaSettledAndOnePixelResizeRestartsTheScan) {
  OpenBrowser(kRightSized);
  ASSERT_GT(PassesUntilLocated(), 0);
  // A move changes no window coordinate, so a single pass must find the anchor again at the same
  // place.
  desktop.MoveWindow(browser, {200, 150});
  ASSERT_TRUE(screen.TrackGameArea());
  EXPECT_EQ(screen.tracking.SearchPhase, 7) << "searched only around the anchor";
  EXPECT_EQ(screen.Anchor, content->anchor_in_window);

  PlatformRect r;
  desktop.WindowRect(browser, r);
  desktop.SetWindowRect(browser, {r.left, r.top, r.right + 1, r.bottom});
  screen.TrackGameArea();
  EXPECT_EQ(screen.tracking.SearchPhase, 1) << "a new size starts the quarters again";
}

TEST_F(TrackingFixture, SettledPassFollowsTheAnchorAsFarAsItsSquareHoldsTheTemplate) {
  // The square spans 25 pixels each way from the last match point and the whole
  // template must lie in it: the centre may move by 25 less the template's part
  // on that side of its centre.
  const Image t = LoadTemplateBitmap(template_id::kBoardCorner);
  // An even size has no middle pixel, so the two sides differ: a template 20 wide would have 10
  // pixels before its centre and 9 after, and could move 16 to the right but only 15 to the left.
  const int32_t before_x = t.Width() / 2, after_x = t.Width() - 1 - before_x;
  const int32_t before_y = t.Height() / 2, after_y = t.Height() - 1 - before_y;
  const struct {
    const char* way;
    Point step;
    int32_t reach;
  } cases[] = {{"right", {1, 0}, 25 - after_x},
               {"left", {-1, 0}, 25 - before_x},
               {"down", {0, 1}, 25 - after_y},
               {"up", {0, -1}, 25 - before_y}};
  OpenBrowser(kRightSized);
  const Point home = content->anchor_in_window;
  for (const auto& c : cases) {
    // Tries the last shift that should still be found and the first that should not, which pins
    // the limit to the pixel.
    for (const int32_t shift : {c.reach, c.reach + 1}) {
      content->anchor_in_window = home;
      // Each try starts from the home place located afresh, since the one before either moved the
      // match point or lost the anchor.
      ASSERT_GT(PassesUntilLocated(), 0) << c.way;
      const Point moved{home.x + c.step.x * shift, home.y + c.step.y * shift};
      content->anchor_in_window = moved;
      const bool found = screen.TrackGameArea();
      // The phase is 7 for the failed shift too: the pass looked near the old point and did not
      // fall back on a wider search at once.
      EXPECT_EQ(screen.tracking.SearchPhase, 7) << c.way;
      EXPECT_EQ(found, shift == c.reach) << c.way << " by " << shift;
      if (found) {
        EXPECT_EQ(screen.Anchor, moved) << c.way;
      }
    }
  }
}

TEST_F(TrackingFixture, LostAnchorUnsettlesAndReportsNotLocated) {
  OpenBrowser(kRightSized);
  ASSERT_GT(PassesUntilLocated(), 0);
  // Only the picture changes and the window stays the same, so a single pass without a match must
  // be enough to drop the settled state.
  content->show_anchor = false;
  EXPECT_FALSE(screen.TrackGameArea());
  EXPECT_FALSE(screen.IsLocated());
  EXPECT_FALSE(screen.tracking.AreaSettled);
  EXPECT_EQ(screen.ReadGameState(), std::string(BlankStateText));
}

TEST_F(TrackingFixture, TheDisplaysProfileIsAskedForWhileTheAreaIsSoughtNotOnceItIsSettled) {
  // The call count only grows, so each check compares it with a value taken just before the passes
  // in question.
  const auto asked = [&] { return desktop.Faults().CallCount("WindowColourProfile"); };
  OpenBrowser(kRightSized);
  // The second round starts from a lost area, which shows that finding it again asks for the
  // profile anew instead of relying on the first answer.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "found first" : "found again");
    content->show_anchor = true;
    const uint64_t before = asked();
    ASSERT_GT(PassesUntilLocated(), 0);
    EXPECT_GT(asked(), before) << "sought without the display's colours";
    const uint64_t settled = asked();
    for (int pass = 0; pass < 5; ++pass) ASSERT_TRUE(screen.TrackGameArea());
    EXPECT_EQ(asked(), settled) << "asked again while settled";
    // Lost: the window may have gone to another monitor by the time the area shows again.
    content->show_anchor = false;
    for (int pass = 0; pass < 3; ++pass) ASSERT_FALSE(screen.TrackGameArea());
    EXPECT_GT(asked(), settled) << "not asked while the area was sought again";
  }
}

TEST_F(TrackingFixture, ZoomKeysGoOnceThreeSecondsAfterANewBrowserCameToTheFront) {
  OpenBrowser(kRightSized);
  screen.TrackGameArea();
  // The first pass saw the new window and started the delay. At 2999 ms nothing may be sent; the
  // one millisecond more below reaches 3000, which already counts.
  desktop.Sleep(2999);
  screen.TrackGameArea();
  EXPECT_TRUE(KeyRecords().empty());
  desktop.Sleep(1);
  screen.TrackGameArea();
  // Control goes down first and comes up last, so the zero is pressed and released while it is
  // held and no key stays down.
  const std::vector<InputRecord> expected = {InputRecord::Key(vk::kControl, false), InputRecord::Key(vk::kZero, false),
                                             InputRecord::Key(vk::kZero, true), InputRecord::Key(vk::kControl, true)};
  EXPECT_EQ(KeyRecords(), expected);
  desktop.Sleep(5000);
  screen.TrackGameArea();
  EXPECT_EQ(KeyRecords().size(), 4u) << "once per window";
  EXPECT_FALSE(screen.tracking.ZoomResetPending);
}

TEST_F(TrackingFixture, NoZoomKeysForAWindowThatIsNoBrowser) {
  OpenBrowser({50, 40, 1074, 808}, "SomeGameClient");
  screen.TrackGameArea();
  // Waiting the full delay shows that the keys are missing because of the window's class and not
  // because the pass came too early.
  desktop.Sleep(3000);
  screen.TrackGameArea();
  EXPECT_TRUE(KeyRecords().empty());
  EXPECT_FALSE(screen.tracking.ZoomResetPending) << "the pending reset is dropped all the same";
}

TEST_F(TrackingFixture, PageIsSizedTo848By600InTwoResizes) {
  // Page area 800 x 601: first the height (and the width + 5), then the exact width.
  OpenBrowser({50, 40, 50 + 816, 40 + 80 + 601 + 8});
  const std::vector<std::pair<int32_t, int32_t>> expected = {{853, 600}, {848, 600}};
  // Two resizes need fewer than eight passes, so the remaining ones prove that the size then holds
  // and no third resize follows.
  EXPECT_EQ(PageSizesOverPasses(8), expected);
}

// Edge's page area is sized from the home icon: its bottom edge 520 pixels below the icon's middle, 848 wide.
TEST_F(TrackingFixture, EdgesPageEndsItsDistanceBelowTheHomeIcon) {
  OpenBrowser({50, 40, 50 + 816, 40 + 80 + 601 + 8}, "ApplicationFrameWindow", "Windows.UI.Core.CoreWindow",
              "Spinmark - Pogo - Microsoft Edge");
  // The icon is planted 100 pixels below the window's top.
  const int32_t icon_middle = 40 + 100 + LoadTemplateBitmap(template_id::kHomeIcon).Height() / 2;
  PlatformRect page;
  desktop.WindowRect(content->page, page);
  // The page starts at 40 + 80 = 120 and the icon at 140, so the height is 540 plus half the
  // icon's height, in place of the fixed 600 of the other browser.
  const int32_t height = icon_middle + 520 - int32_t(page.top);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{853, height}, {848, height}};
  EXPECT_EQ(PageSizesOverPasses(8), expected);
  // The rectangle was read before the passes and has to be fetched again to see where the page
  // ends now.
  desktop.WindowRect(content->page, page);
  EXPECT_EQ(page.bottom - icon_middle, 520);
}

TEST_F(TrackingFixture, NothingIsReadWhileThePrimaryButtonIsHeld) {
  OpenBrowser(kRightSized);
  ASSERT_GT(PassesUntilLocated(), 0);
  const std::string before = screen.ReadGameState();
  desktop.UserPressButton(sim::MouseButton::Left, {5, 5});
  // The cells are emptied and the anchor hidden while the button is down, so a pass that did look
  // would show itself by filling the cells or losing the area.
  model.ScreenCells.clear();
  content->show_anchor = false;
  EXPECT_TRUE(screen.TrackGameArea()) << "the settled state is reported unchanged";
  EXPECT_EQ(screen.tracking.ScreenMode, kScreenNone);
  EXPECT_EQ(screen.ReadGameState(), before);
  EXPECT_TRUE(model.ScreenCells.empty()) << "no card was read";
  desktop.UserReleaseButton(sim::MouseButton::Left);
  // With the button up the next pass looks at the page again and finds the anchor gone.
  EXPECT_FALSE(screen.TrackGameArea());
}

TEST_F(TrackingFixture, AnchorsTellTheScreensApart) {
  struct Case { uint16_t id; int32_t mode; };
  const Case cases[] = {{template_id::kBoardCorner, kScreenCard},
                        {template_id::kBlueButtonEnd, kScreenSingleButton},
                        {template_id::kYellowBarShaded, kScreenBar},
                        {template_id::kYellowBarFlat, kScreenBar}};
  for (const Case& c : cases) {
    // Each case gets a new world, so no mode or match point is carried over from the anchor before
    // it.
    PlantedWorld world({600, 300}, c.id, {0, 0, 1024, 768});
    world.PassesUntilLocated(7);
    EXPECT_EQ(world.screen.tracking.ScreenMode, c.mode) << c.id;
  }
}

// The first `n` pixels of `r`, row by row.
void PaintPixels(Image& canvas, const Rect& r, int n, Colour c) {
  // The right and bottom edges belong to the rectangle. The count runs down across both loops, so
  // painting stops in the middle of a row when it reaches zero, and a count of 0 paints nothing.
  for (int32_t y = r.top; y <= r.bottom && n > 0; ++y)
    for (int32_t x = r.left; x <= r.right && n > 0; ++x, --n) canvas.SetPixel(x, y, c);
}

TEST(GameOverMark, DarkBandAndOrangeMarkEachNeedTheirCount) {
  // Dark band pixels (33, 33, 33), else black ones; then orange below the edge, else above it.
  const struct {
    // The cases sit on either side of the limits, 50 for the band and 10 for the mark. Orange on
    // one side of the edge must reach 10 by itself: 9 below with 10 above passes, while 9 and 9
    // fail although they make 18.
    int dark, black, orange_below, orange_above;
    bool passes;
  } cases[] = {
      {50, 0, 10, 0, true},  {49, 0, 10, 0, false}, {51, 0, 10, 0, true},
      {0, 50, 10, 0, true},  {0, 49, 10, 0, false}, {0, 51, 10, 0, true},
      {50, 0, 9, 0, false},  {50, 0, 11, 0, true},
      {50, 0, 9, 10, true},  {50, 0, 9, 9, false},  {50, 0, 9, 11, true},
  };
  const Point edge{20, 50};
  // The rectangles come from the same function for one edge point, so the painted pixels land in
  // the areas named band, below and above.
  const auto [band, below, above] = GameOverTestRects(edge);
  for (const auto& c : cases) {
    SimDesktop desktop;
    GameModel model;
    GameScreen screen{desktop, model};
    Image page(200, 100);
    // This background must count as neither dark nor orange, or the cases with 49 and 9 painted
    // pixels would pass.
    page.Fill(Rgb(20, 24, 30));
    PaintPixels(page, band, c.dark, Rgb(33, 33, 33));
    PaintPixels(page, band, c.black, Rgb(0, 0, 0));  // no case has both
    PaintPixels(page, below, c.orange_below, Rgb(255, 150, 0));
    PaintPixels(page, above, c.orange_above, Rgb(255, 150, 0));
    // The picture is handed over directly as the captured window, so the test needs no window on
    // the desktop and no tracking pass.
    screen.capture().SetWindowImage(std::move(page));
    EXPECT_EQ(screen.GameOverTest(edge), c.passes)
        << c.dark << " dark, " << c.black << " black, orange " << c.orange_below << " below, " << c.orange_above
        << " above";
  }
}

}  // namespace
}  // namespace corvo
