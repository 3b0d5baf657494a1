#include "gamesim/browser_host.h"

#include <gtest/gtest.h>

#include "gamesim/template_cutter.h"
#include "gamesim_test_support.h"
#include "vision/template_search.h"

namespace corvo::gamesim {
namespace {

TEST(BrowserHost, PageAreaAndPointMapping) {
  const Point size = BrowserHost::WindowSizeFor(848, 600);
  const Rect area = BrowserHost::PageArea(size.x, size.y);
  EXPECT_EQ(area.Width(), 848);
  EXPECT_EQ(area.Height(), 600);
  SpinmarkPage page(1);
  BrowserHost host(page);
  host.SetWindowSize(size.x, size.y);
  struct Case {
    int32_t zoom;
    Point offset;
    Point window;  // relative to the page area's top-left
    bool on_page;
    Point page;
  };
  const Case cases[] = {
      {100, {0, 0}, {0, 0}, true, {0, 0}},         {100, {0, 0}, {847, 599}, true, {847, 599}},
      {100, {0, 0}, {848, 0}, false, {}},          {100, {0, 0}, {-1, 0}, false, {}},
      {100, {30, -20}, {30, 0}, true, {0, 20}},    {100, {30, -20}, {29, 0}, false, {}},
      {125, {0, 0}, {125, 250}, true, {100, 200}}, {125, {0, 0}, {124, 0}, true, {99, 0}},
      {50, {0, 0}, {423, 299}, true, {846, 598}},  {50, {0, 0}, {424, 0}, false, {}},
  };
  for (const Case& c : cases) {
    host.SetZoom(c.zoom);
    host.SetPageOffset(c.offset);
    Point p{-9, -9};
    EXPECT_EQ(host.WindowToPage({area.left + c.window.x, area.top + c.window.y}, p), c.on_page)
        << c.zoom << " " << c.window.x << "," << c.window.y;
    if (c.on_page) {
      EXPECT_EQ(p, c.page) << c.zoom << " " << c.window.x << "," << c.window.y;
    }
  }
  Point p;
  EXPECT_FALSE(host.WindowToPage({area.left, area.top - 1}, p));  // the site strip
}

TEST(BrowserHost, PaintsThePageAndTheHomeIcon) {
  const Image icon = CutTemplateById(988).picture;
  SpinmarkPage page(2);
  page.Game().PressPlay();
  BrowserHost host(page);
  const Image& game = page.Picture();
  for (int32_t w : {852, 1000, 1280}) {
    Image window(w, 760);
    host.SetPageOffset({w > 900 ? 40 : 0, 0});
    host.Paint(window);
    const Rect area = BrowserHost::PageArea(w, 760);
    const Point off = host.PageOffset();
    for (Point q : {Point{0, 0}, Point{581, 250}, Point{847, 599}, Point{300, 400}})
      ASSERT_EQ(window.GetPixel(area.left + off.x + q.x, area.top + off.y + q.y), game.GetPixel(q.x, q.y)) << w;
    // The home icon, searched as the program searches it.
    const Rect strip{w - 55, 70, w - 1, 375};
    Point found;
    ASSERT_TRUE(FindTemplateFuzzy(window.Crop(strip), icon, found, 15, 25)) << w;
    const Rect home = BrowserHost::HomeIconRect(w);
    EXPECT_EQ((Point{found.x + strip.left, found.y + strip.top}), (Point{home.left + 11, home.top + 11})) << w;
  }
  // A window too small for a page area paints without a page and maps nothing.
  Image tiny(20, 20);
  host.Paint(tiny);
  Point p;
  EXPECT_FALSE(host.WindowToPage({5, 5}, p));
}

TEST(BrowserHost, WindowShowsOnlyThePagesAnchor) {
  // The browser's own parts must not look like any of the game's anchors.
  struct Anchor {
    uint16_t id;
    int32_t tolerance;
  };
  const Anchor anchors[] = {{998, 35}, {997, 35}, {996, 35}, {157, 25}, {171, 25}, {173, 25}, {174, 25}};
  SpinmarkPage page(4);
  page.Game().PressPlay();
  BrowserHost host(page);
  Image window(1100, 800);
  host.Paint(window);
  const Rect area = BrowserHost::PageArea(window.Width(), window.Height());
  for (const Anchor& a : anchors) {
    const Image templ = a.id == 157 || a.id == 171 ? CutTemplateById(a.id).picture : testing::EdgeTemplate(a.id);
    const std::vector<Point> found = testing::FirstMatches(window, templ, a.tolerance);
    if (a.id == 157) {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0], (Point{area.left + kCardAnchor.x, area.top + kCardAnchor.y}));
    } else {
      EXPECT_TRUE(found.empty()) << a.id;
    }
  }
}

TEST(BrowserHost, ForwardsClicksAndResetsZoomOnCtrlZero) {
  SpinmarkPage page(3);
  BrowserHost host(page);
  const Point size = BrowserHost::WindowSizeFor(848, 600);
  host.SetWindowSize(size.x, size.y);
  host.SetZoom(110);
  const Rect area = BrowserHost::PageArea(size.x, size.y);
  // The PLAY button's middle at 110 %.
  const Point play{area.left + (kStartButtonAnchor.x + 38) * 110 / 100, area.top + kStartButtonAnchor.y * 110 / 100};
  host.MouseButton(play, PointerButton::kPrimary, true);
  host.MouseButton(play, PointerButton::kPrimary, false);
  EXPECT_EQ(page.Game().Screen(), SimScreen::kCard);
  host.Key(0x11, false);
  host.Key(0x30, false);
  host.Key(0x30, true);
  host.Key(0x11, true);
  EXPECT_EQ(host.Zoom(), 100);
  EXPECT_EQ(page.Game().Session().zoom_resets, 1);
  host.SetZoom(1000);
  EXPECT_EQ(host.Zoom(), BrowserHost::kMaxZoom);
}

}  // namespace
}  // namespace corvo::gamesim
