// Any picture, template, budget and tolerance: every vector kernel finds what
// the plain search finds, the public searches agree with it, indexed pictures
// match an exact brute-force search, and region searches and colour counts on
// any rectangle, far outside the picture included, give defined answers.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/naive_match.h"
#include "vision/capture.h"
#include "vision/first_match.h"
#include "vision/region_search.h"
#include "vision/template_search.h"

namespace {

using corvo::Colour;
using corvo::Image;
using corvo::Point;
using corvo::Rect;
using corvo::fuzz::FuzzInput;
namespace fm = corvo::first_match;

constexpr corvo::WindowId kGame = 100;

// Few colours, each a little off now and then, so that matches within a tolerance happen.
Colour Pixel(const Colour palette[4], uint8_t b) {
  const Colour c = palette[b & 3];
  const uint8_t off = uint8_t((b >> 2) & 7);
  return b & 0x80 ? c : corvo::Rgb(uint8_t(corvo::RedOf(c) + off), corvo::GreenOf(c), uint8_t(corvo::BlueOf(c) - off));
}

// The template is cut from the picture (then spoilt here and there) or made up.
Image MakeTemplate(FuzzInput& in, const Image& image, const Colour palette[4]) {
  const int32_t tw = in.Range(1, 20), th = in.Range(1, 20);
  Image t(tw, th);
  const bool cut = in.Flag();
  const int32_t x0 = in.Range(0, image.Width() - 1), y0 = in.Range(0, image.Height() - 1);
  for (int32_t y = 0; y < th; ++y)
    for (int32_t x = 0; x < tw; ++x)
      t.SetPixel(x, y,
                 cut && image.InBounds(x0 + x, y0 + y) ? image.GetPixel(x0 + x, y0 + y) : Pixel(palette, in.Byte()));
  for (int n = in.Range(0, 3); n > 0; --n)
    t.SetPixel(in.Range(0, tw - 1), in.Range(0, th - 1), Pixel(palette, in.Byte()));
  return t;
}

bool ExactAt(const Image& image, const Image& t, int32_t x, int32_t y) {
  for (int32_t j = 0; j < t.Height(); ++j)
    for (int32_t i = 0; i < t.Width(); ++i)
      if (image.GetPixel(x + i, y + j) != t.GetPixel(i, j)) return false;
  return true;
}

// First exact match, top row first, as a centre point.
bool BruteForce(const Image& image, const Image& t, Point& out) {
  for (int32_t y = 0; y + t.Height() <= image.Height(); ++y)
    for (int32_t x = 0; x + t.Width() <= image.Width(); ++x)
      if (ExactAt(image, t, x, y)) {
        out = {x + t.Width() / 2, y + t.Height() / 2};
        return true;
      }
  return false;
}

Image Indexed(const Image& rgb, const Colour palette[4]) {
  Image out(rgb.Width(), rgb.Height(), 8);
  out.SetPalette({palette[0], palette[1], palette[2], palette[3]});
  for (int32_t y = 0; y < rgb.Height(); ++y)
    for (int32_t x = 0; x < rgb.Width(); ++x)
      for (int k = 0; k < 4; ++k)
        if (rgb.GetPixel(x, y) == palette[k]) out.SetPixel(x, y, palette[k]);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static corvo::testing::FakeDesktop desktop;
  static corvo::ScreenCapture capture(desktop);
  FuzzInput in(data, size);

  const Colour palette[4] = {in.AnyColour(), in.AnyColour(), in.AnyColour(), in.AnyColour()};
  const int32_t w = in.Range(1, 64), h = in.Range(1, 64);
  Image image(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) image.SetPixel(x, y, Pixel(palette, in.Byte()));
  const Image templ = MakeTemplate(in, image, palette);
  const int32_t tolerance = in.Wide(0, 40);
  const int64_t budget = in.Flag() ? 0 : in.Range(0, templ.Width() * templ.Height());

  // The kernels against the plain search.
  if (templ.Width() <= w && templ.Height() <= h) {
    Point plain, fast;
    const bool found = fm::Scalar(image, templ, budget, tolerance, plain);
    if (found) FUZZ_CHECK(corvo::testing::NaiveMatchesAt(image, templ, plain.x, plain.y, budget, tolerance));
    // On pictures small enough, the first match of all, by the oracle that shares no code with the search.
    if (int64_t(w) * h * templ.Width() * templ.Height() <= (int64_t(1) << 20)) {
      corvo::Point naive_centre;
      const bool naive = corvo::testing::NaiveFind(image, templ, naive_centre, budget, tolerance);
      FUZZ_CHECK(naive == found);
      if (found)
        FUZZ_CHECK(naive_centre.x == plain.x + templ.Width() / 2 && naive_centre.y == plain.y + templ.Height() / 2);
    }
    for (fm::Kernel k : {fm::Kernel::kSse2, fm::Kernel::kAvx2}) {
      if (!fm::Supported(k)) continue;
      fast = {-1, -1};
      FUZZ_CHECK(fm::Search(k, image, templ, budget, tolerance, fast) == found);
      if (found) FUZZ_CHECK(fast.x == plain.x && fast.y == plain.y);
    }
    Point exact, centre;
    const bool exact_found = fm::Scalar(image, templ, 0, tolerance, exact);
    FUZZ_CHECK(corvo::FindTemplate(image, templ, centre, tolerance) == exact_found);
    if (exact_found) FUZZ_CHECK(centre.x == exact.x + templ.Width() / 2 && centre.y == exact.y + templ.Height() / 2);
  }
  Point p;
  (void)corvo::FindTemplate(image, templ, p, tolerance);
  (void)corvo::FindTemplateFuzzy(image, templ, p, in.Wide(0, 100), tolerance);

  // Indexed pictures are matched exactly, whatever the tolerance.
  if (in.Flag()) {
    const Image indexed = Indexed(image, palette), indexed_templ = Indexed(templ, palette);
    Point want{-1, -1}, got{-1, -1};
    const bool found = BruteForce(indexed, indexed_templ, want);
    FUZZ_CHECK(corvo::FindTemplate(indexed, indexed_templ, got, tolerance) == found);
    if (found) FUZZ_CHECK(got.x == want.x && got.y == want.y);
  }

  // Regions anywhere, found points inside them; counts never above the region's size.
  capture.SetWindowImage(image);
  const Rect region{in.Wide(-30, w + 30), in.Wide(-30, h + 30), in.Wide(-30, w + 30), in.Wide(-30, h + 30)};
  Point found_at;
  if (corvo::FindTemplateInRegion(capture, kGame, templ, found_at, region, false, false, tolerance))
    FUZZ_CHECK(found_at.x >= region.left && found_at.x <= region.right && found_at.y >= region.top &&
               found_at.y <= region.bottom);
  (void)corvo::FindTemplateFuzzyInRegion(capture, kGame, templ, found_at, region, false, false, in.Wide(0, 100),
                                         tolerance);
  const int64_t count = corvo::CountColourInRect(image, region, palette[0], tolerance);
  FUZZ_CHECK(count >= 0);
  if (region.Width() > 0 && region.Height() > 0)
    FUZZ_CHECK(count <= int64_t(region.Width()) * int64_t(region.Height()));
  return 0;
}
