/*
 * Checks the simulated browser window that surrounds the game page: where the page area lies, how
 * window points map to page pixels, what is painted and how mouse and keys reach the page. A
 * SpinmarkPage holds the game and its picture, and a BrowserHost draws that page and forwards
 * input to it under a zoom, a page offset and a display scale. WindowSizeFor and PageArea are used
 * as a pair, the first giving a window size and the second the page rectangle inside it. Mapping
 * and clicks need SetWindowSize first, while Paint is handed an image of the wanted size. The
 * first tests run at scale one, and the BrowserHostScaled tests repeat the geometry, drawing and
 * input at other scales.
 */
#include "gamesim/browser_host.h"

#include <gtest/gtest.h>

#include "gamesim/template_cutter.h"
#include "gamesim_test_support.h"
#include "vision/template_search.h"

namespace corvo::gamesim {
namespace {

TEST(BrowserHost, PageAreaAndPointMapping) {
  // Asking for a window that holds 848 by 600 and then for its page area has to give the same 848
  // by 600 back.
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
  // The offset is taken off first and the zoom divided out afterwards, rounding down. At zoom 125,
  // window x 125 gives 125 * 100 / 125 = 100, and 124 gives 99.2, so 99. At zoom 50, x 423 gives
  // 846, while 424 gives 848, one past the last column. With offset {30, -20}, the window point
  // {30, 0} is page {0, 20}.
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
    // A start value outside the page exposes a call that returns true without writing the point.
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
    // The 852 wide window has no room to spare beside the page, so only the wider ones shift it by
    // 40.
    host.SetPageOffset({w > 900 ? 40 : 0, 0});
    host.Paint(window);
    const Rect area = BrowserHost::PageArea(w, 760);
    const Point off = host.PageOffset();
    // At zoom 100 the page is copied pixel for pixel; {847, 599} is its last pixel and shows that
    // the far corner is not cut off.
    for (Point q : {Point{0, 0}, Point{581, 250}, Point{847, 599}, Point{300, 400}})
      ASSERT_EQ(window.GetPixel(area.left + off.x + q.x, area.top + off.y + q.y), game.GetPixel(q.x, q.y)) << w;
    // The home icon, searched as the program searches it.
    const Rect strip{w - 55, 70, w - 1, 375};
    Point found;
    ASSERT_TRUE(FindTemplateFuzzy(window.Crop(strip), icon, found, 15, 25)) << w;
    const Rect home = BrowserHost::HomeIconRect(w);
    // The template matches 11 pixels in from the icon's left and top, since it shows an inner part
    // of the icon and not its whole rectangle.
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
    // Two of the templates are cut as whole pictures, the others come from EdgeTemplate; all of
    // them are searched over the entire window, page included.
    const Image templ = a.id == 157 || a.id == 171 ? CutTemplateById(a.id).picture : testing::EdgeTemplate(a.id);
    const std::vector<Point> found = testing::FirstMatches(window, templ, a.tolerance);
    // PressPlay has put the game on the card screen, so the card anchor must turn up exactly once,
    // at its page position moved by the page area's corner. A second match in the browser's own
    // parts would fail the size check.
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
  // The second argument is false for a key going down and true for it coming up. Ctrl (0x11) has
  // to be down before the 0 key (0x30) for the pair to count as a zoom reset.
  host.Key(0x11, false);
  host.Key(0x30, false);
  host.Key(0x30, true);
  host.Key(0x11, true);
  EXPECT_EQ(host.Zoom(), 100);
  // The four key events together count as one reset; the release of 0 must not add another.
  EXPECT_EQ(page.Game().Session().zoom_resets, 1);
  // A zoom above the limit is cut down to kMaxZoom rather than refused.
  host.SetZoom(1000);
  EXPECT_EQ(host.Zoom(), BrowserHost::kMaxZoom);
}

// Each byte is mixed in by XOR and then a multiplication, so the order of bytes counts as well as
// their values. Unsigned arithmetic wraps at 64 bits by definition. The recorded hashes below
// depend on both constants.
uint64_t PictureHash(const Image& img) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < img.SizeBytes(); ++i) h = (h ^ img.Bits()[i]) * 1099511628211ull;
  return h;
}

TEST(BrowserHost, AtScaleOneTheWindowIsAsBefore) {
  // Hashes of the windows as drawn before the browser knew display scaling.
  struct Case {
    int32_t width, height, zoom;
    Point offset;
    bool card;
    uint64_t hash;
  };
  // The rows cover the start and card screens, zooms above and below 100, an offset to either
  // side, and windows down to 20 by 20. Any change to what is drawn at scale one, even of a single
  // pixel, calls for new hashes.
  const Case cases[] = {
      {852, 702, 100, {0, 0}, false, 4380363849908420644ull},
      {852, 702, 100, {0, 0}, true, 10352697338414195173ull},
      {1000, 760, 100, {40, 0}, true, 12238406687963415661ull},
      {1280, 900, 110, {0, 0}, true, 15261287294322824815ull},
      {1280, 900, 75, {-30, 20}, true, 13219952432088946306ull},
      {300, 200, 100, {0, 0}, false, 15814781001186305828ull},
      {20, 20, 100, {0, 0}, false, 15378894139510320261ull},
  };
  for (const Case& c : cases) {
    // The page's argument and the two presses below are part of what was hashed, so changing them
    // breaks the comparison even if the drawing stays the same.
    SpinmarkPage page(7);
    if (c.card) {
      page.Game().PressPlay();
      page.Game().PressSpin();
    }
    BrowserHost host(page);
    host.SetZoom(c.zoom);
    host.SetPageOffset(c.offset);
    Image window(c.width, c.height);
    host.Paint(window);
    EXPECT_EQ(PictureHash(window), c.hash) << c.width << "x" << c.height << " zoom " << c.zoom;
  }
}

// Shared by the input tests below. It mixes quarter steps with 1.1 and 2.6, where page pixels do
// not land on whole window pixels.
const double kScales[] = {1, 1.25, 1.5, 1.75, 2, 1.1, 2.6, 3};

TEST(BrowserHostScaled, RightSizedPageAreaAtEachScale) {
  struct Case {
    double scale;
    Point page;    // the page area of the right-sized window
    Point window;  // and that window's size
  };
  // Lengths are scaled and rounded to the nearest pixel: 848 * 1.1 = 932.8 becomes 933. The window
  // sizes fit a top part of 100 and edges of 2, each rounded separately. At 1.25 the edge is 2.5,
  // so 3, which gives 1060 + 3 + 3 = 1066 and 750 + 125 + 3 = 878.
  const Case cases[] = {
      {1, {848, 600}, {852, 702}},        {1.25, {1060, 750}, {1066, 878}}, {1.5, {1272, 900}, {1278, 1053}},
      {1.75, {1484, 1050}, {1492, 1229}}, {2, {1696, 1200}, {1704, 1404}},  {1.1, {933, 660}, {937, 772}},
  };
  for (const Case& c : cases) {
    const DeviceScale s = DeviceScale::Of(c.scale);
    EXPECT_EQ(BrowserHost::PageSizeAt(s), c.page) << c.scale;
    const Point size = BrowserHost::WindowSizeFor(c.page.x, c.page.y, s);
    EXPECT_EQ(size, c.window) << c.scale;
    const Rect area = BrowserHost::PageArea(size.x, size.y, s);
    EXPECT_EQ((Point{int32_t(area.Width()), int32_t(area.Height())}), c.page) << c.scale;
    EXPECT_EQ(area.top, s.Px(100)) << c.scale;
    const Rect home = BrowserHost::HomeIconRect(size.x, s);
    EXPECT_EQ(home.Width(), s.Px(23)) << c.scale;
    // The icon's place is measured from the window's right edge, so its distance from there scales
    // while the window's width plays no part.
    EXPECT_EQ(size.x - home.left, s.Px(46)) << c.scale;
  }
}

TEST(BrowserHostScaled, InputMapsBackToThePagePixel) {
  SpinmarkPage page(1);
  BrowserHost host(page);
  for (double scale : kScales)
    for (int32_t zoom : {100, 90, 125, 300}) {
      const DeviceScale s = DeviceScale::Of(scale);
      host.SetScale(s);
      host.SetZoom(zoom);
      // Only zoom 90 is scrolled, which tests an offset together with a fractional ratio; the
      // other zooms keep the page at the area's corner.
      host.SetPageOffset({zoom == 90 ? 17 : 0, zoom == 90 ? -9 : 0});
      const Point size = BrowserHost::WindowSizeFor(3000, 2000, s);
      host.SetWindowSize(size.x, size.y);
      const Rect area = BrowserHost::PageArea(size.x, size.y, s);
      const ScaleRatio r = host.PageRatio();
      // The ratio joins scale and zoom. Zoom 90 is left out at scale 1, but at 1.25 it gives 1.125
      // and is tested.
      if (r.num < r.den) continue;  // shrunk: some page pixels have no window pixel of their own
      // Every page column and row: to the window and back, and the window pixels
      // between two neighbours' points map to one or the other.
      Point previous{-1, -1};
      for (int32_t i = 0; i < kPageWidth; ++i) {
        // The points run down the page's diagonal, so one loop visits every column and every row:
        // column 0 pairs with row 0, 424 with 299 and 847 with 599.
        const Point q{i, i * (kPageHeight - 1) / (kPageWidth - 1)};
        const Point w = host.PageToWindow(q);
        Point back{-1, -1};
        // At the larger ratios the page outgrows the window, and the offset of -9 pushes its first
        // rows above the area. Skipped points leave previous as it was, so no midpoint is taken
        // from a point outside.
        if (!area.Contains(w)) continue;  // scrolled out
        ASSERT_TRUE(host.WindowToPage(w, back)) << scale << " " << zoom << " " << i;
        ASSERT_EQ(back, q) << scale << " " << zoom;
        if (previous.x >= 0) {
          Point mid;
          ASSERT_TRUE(host.WindowToPage({(w.x + previous.x) / 2, w.y}, mid));
          ASSERT_TRUE(mid.x == q.x || mid.x == q.x - 1) << scale << " " << zoom << " " << i;
        }
        previous = w;
      }
      // Past the page's right and bottom edges the page is not under the pointer.
      const Point corner = host.PageToWindow({kPageWidth - 1, kPageHeight - 1});
      Point p;
      EXPECT_FALSE(host.WindowToPage({corner.x + int32_t(r.num / r.den) + 1, corner.y}, p)) << scale << " " << zoom;
      EXPECT_FALSE(host.WindowToPage({corner.x, corner.y + int32_t(r.num / r.den) + 1}, p)) << scale << " " << zoom;
    }
}

TEST(BrowserHostScaled, DrawsTheEnlargedPageAndChrome) {
  SpinmarkPage page(2);
  page.Game().PressPlay();
  page.Game().PressSpin();
  for (double scale : {1.25, 1.5, 2.0, 1.1}) {
    const DeviceScale s = DeviceScale::Of(scale);
    BrowserHost host(page);
    host.SetScale(s);
    const Point page_size = BrowserHost::PageSizeAt(s);
    // The window is 40 wider than the page and the offset is 40 too, so the page ends exactly at
    // the area's right edge and the free strip on its left shows the background.
    const Point size = BrowserHost::WindowSizeFor(page_size.x + 40, page_size.y, s);
    host.SetPageOffset({40, 0});
    Image window(size.x, size.y);
    host.Paint(window);
    const Rect area = BrowserHost::PageArea(size.x, size.y, s);
    const Image expected = Scaled(page.Picture(), host.PageRatio(), kBrowserFilter);
    ASSERT_EQ((Point{expected.Width(), expected.Height()}), page_size) << scale;
    // The comparison is exact, so the host must use the same ratio and the same filter as the
    // Scaled call above; a different rounding at the edges would already fail.
    ASSERT_TRUE(window.Crop({area.left + 40, area.top, area.right, area.bottom}) == expected) << scale;
    // Left of the page, the site's background.
    EXPECT_EQ(window.GetPixel(area.left + 39, area.top + 300), Rgb(14, 18, 34)) << scale;
    // The title bar, the toolbar and the site strip end where their CSS rows end.
    EXPECT_EQ(window.GetPixel(size.x / 2, s.Px(34) - 1), Rgb(222, 225, 230)) << scale;
    EXPECT_EQ(window.GetPixel(size.x / 2, s.Px(34)), Rgb(255, 255, 255)) << scale;
    EXPECT_EQ(window.GetPixel(size.x / 2, s.Px(100) - 1), Rgb(0, 88, 98)) << scale;
    // The home icon is the unscaled one enlarged, where HomeIconRect says.
    const Rect home = BrowserHost::HomeIconRect(size.x, s);
    Image unscaled_window(852, 702);
    // A second host at the default scale draws the same page for reference. It is gone after this
    // statement, but the image keeps what it painted.
    BrowserHost(page).Paint(unscaled_window);
    const Image icon = unscaled_window.Crop(BrowserHost::HomeIconRect(852));
    EXPECT_TRUE(window.Crop(home) == Scaled(icon, {s.Units(), DeviceScale::kUnit}, kBrowserFilter)) << scale;
  }
}

TEST(BrowserHostScaled, ClicksAtTheScaledButtonAndCtrlZeroKeepsTheScale) {
  for (double scale : kScales) {
    SpinmarkPage page(3);
    BrowserHost host(page);
    const DeviceScale s = DeviceScale::Of(scale);
    host.SetScale(s);
    host.SetZoom(110);
    // At scale 3 and zoom 110 the page is enlarged 3.3 times, so the window has to be large for
    // PLAY to lie inside the page area.
    const Point size = BrowserHost::WindowSizeFor(3000, 2100, s);
    host.SetWindowSize(size.x, size.y);
    // Just left of PLAY does nothing; its left end starts the game.
    const Point outside = host.PageToWindow({kStartButtonAnchor.x - 8, kStartButtonAnchor.y});
    // Only the press is sent. The game already changes screen on the press, as the second click
    // shows, so a release is not needed to tell a hit from a miss.
    host.MouseButton(outside, PointerButton::kPrimary, true);
    EXPECT_EQ(page.Game().Screen(), SimScreen::kStart) << scale;
    const Point play = host.PageToWindow({kStartButtonAnchor.x + 2, kStartButtonAnchor.y});
    host.MouseButton(play, PointerButton::kPrimary, true);
    EXPECT_EQ(page.Game().Screen(), SimScreen::kCard) << scale;
    host.Key(0x11, false);
    host.Key(0x30, false);
    // The reset happens as 0 goes down, before any key is released, and touches only the zoom. The
    // display scale belongs to the desktop setting and must survive it.
    EXPECT_EQ(host.Zoom(), 100);
    EXPECT_EQ(host.Scale(), s);
  }
}

}  // namespace
}  // namespace corvo::gamesim
