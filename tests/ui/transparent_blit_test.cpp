/*
 * Checks the transparent drawing routines against slow, simple versions of the same work written
 * out here. One reference combines each pixel with its mask bit, the other sums overlap areas in
 * floating point, and both return a new picture. The routines draw into the picture they are
 * given, so a test makes its reference first. Sources and destinations are random pictures from
 * fixed seeds, placed inside, across and outside the edges to exercise the clipping.
 */
#include "ui/transparent_blit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace corvo {
namespace {

// The colour that counts as transparent; only an exact match does.
constexpr Colour kWhite = Rgb(255, 255, 255);

// Random colours with about a third of the pixels pure white.
Image RandomPicture(int32_t w, int32_t h, uint32_t seed) {
  std::mt19937 rng(seed);
  Image img(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // The blue part is at most 254, so a random colour is never pure white by chance and
      // transparent pixels come only from the one-in-three choice. The order in which the three
      // parts are drawn is up to the compiler, so the pictures may differ between builds; the
      // tests compare only within one run.
      img.SetPixel(x, y, rng() % 3 == 0 ? kWhite : Rgb(uint8_t(rng()), uint8_t(rng()), uint8_t(rng() % 255)));
    }
  }
  return img;
}

// The platform's three raster passes on a scratch copy of the destination:
// image XOR, mask AND (mask 1 = all bits set), image XOR.
Image MaskedReference(const Image& dest, const Image& picture, int32_t x, int32_t y) {
  Image out = dest;
  const Image mask = CreateMask(picture);
  for (int32_t j = 0; j < picture.Height(); ++j) {
    for (int32_t i = 0; i < picture.Width(); ++i) {
      if (!out.InBounds(x + i, y + j)) continue;
      const Colour d = out.GetPixel(x + i, y + j);
      const Colour s = picture.GetPixel(i, j);
      const Colour m = mask.GetPixel(i, j) == kWhite ? 0x00FFFFFFu : 0u;
      // With all mask bits set, (d ^ s) ^ s gives d back and the destination stays. With none set,
      // only s is left and the picture's pixel is written.
      out.SetPixel(x + i, y + j, ((d ^ s) & m) ^ s);
    }
  }
  return out;
}

// Stretching by direct integration of the overlap areas in floating point.
Image StretchReference(const Image& dest, const Image& picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  Image out = dest;
  // Source pixels per target pixel. From 9 to 5 columns it is 1.8, so target column 1 covers 1.8
  // to 3.6: 0.2 of source column 1, all of column 2 and 0.6 of column 3.
  const double fx = double(picture.Width()) / w;
  const double fy = double(picture.Height()) / h;
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i) {
      if (!out.InBounds(x + i, y + j)) continue;
      double sum[3] = {0, 0, 0};
      double clear = 0;
      for (int32_t sy = 0; sy < picture.Height(); ++sy) {
        // Overlap of source row sy with the strip that target row j covers, in source pixels. Zero
        // or less means that they do not meet.
        const double oy = std::min(sy + 1.0, (j + 1) * fy) - std::max(double(sy), j * fy);
        if (oy <= 0) continue;
        for (int32_t sx = 0; sx < picture.Width(); ++sx) {
          const double ox = std::min(sx + 1.0, (i + 1) * fx) - std::max(double(sx), i * fx);
          if (ox <= 0) continue;
          const Colour c = picture.GetPixel(sx, sy);
          // White adds to the clear share instead of to the colour sums; otherwise edges would get
          // a pale fringe.
          if (c == kWhite) {
            clear += ox * oy;
          } else {
            sum[0] += ox * oy * RedOf(c);
            sum[1] += ox * oy * GreenOf(c);
            sum[2] += ox * oy * BlueOf(c);
          }
        }
      }
      const double area = fx * fy;
      // A target pixel covered by white alone is left as it is. The comparison has a tolerance
      // because the parts are added up in floating point.
      if (std::abs(clear - area) < 1e-9) continue;
      const Colour d = out.GetPixel(x + i, y + j);
      // The clear share is filled with the destination's own colour. The weights then add up to
      // area, so the division gives a true average that fits in 0 to 255.
      sum[0] += clear * RedOf(d);
      sum[1] += clear * GreenOf(d);
      sum[2] += clear * BlueOf(d);
      out.SetPixel(x + i, y + j, Rgb(uint8_t(std::lround(sum[0] / area)), uint8_t(std::lround(sum[1] / area)),
                                     uint8_t(std::lround(sum[2] / area))));
    }
  }
  return out;
}

// The assertions leave this helper at the first pixel that differs too much, so one bad picture
// gives one message instead of hundreds. The calling test goes on.
void ExpectNear(const Image& got, const Image& want, int tolerance) {
  ASSERT_EQ(got.Width(), want.Width());
  for (int32_t y = 0; y < got.Height(); ++y) {
    for (int32_t x = 0; x < got.Width(); ++x) {
      const Colour g = got.GetPixel(x, y), w = want.GetPixel(x, y);
      ASSERT_LE(std::abs(int(RedOf(g)) - RedOf(w)), tolerance) << x << "," << y;
      ASSERT_LE(std::abs(int(GreenOf(g)) - GreenOf(w)), tolerance) << x << "," << y;
      ASSERT_LE(std::abs(int(BlueOf(g)) - BlueOf(w)), tolerance) << x << "," << y;
    }
  }
}

struct Placement {
  int32_t x, y;
};
// Inside, across every edge, and wholly outside.
constexpr Placement kPlacements[] = {{3, 2}, {-4, -3}, {14, 9}, {-2, 8}, {40, 1}, {1, -30}};

TEST(TransparentBlit, MatchesTheMaskedRasterPasses) {
  const Image picture = RandomPicture(9, 7, 1);
  for (const Placement& p : kPlacements) {
    Image dest = RandomPicture(17, 12, 2);
    // The reference is made before the draw, which changes dest in place.
    const Image want = MaskedReference(dest, picture, p.x, p.y);
    DrawTransparent(dest, picture, p.x, p.y);
    EXPECT_EQ(dest, want) << p.x << "," << p.y;
  }
}

TEST(TransparentBlit, MaskMarksOnlyPureWhite) {
  Image picture(3, 1);
  picture.SetPixel(0, 0, kWhite);
  // One step from white in a single channel is already opaque. The third pixel is never set and
  // must not count as white either.
  picture.SetPixel(1, 0, Rgb(255, 255, 254));
  const Image mask = CreateMask(picture);
  ASSERT_EQ(mask.BitsPerPixel(), 1);
  EXPECT_EQ(mask.GetPixel(0, 0), kWhite);
  EXPECT_EQ(mask.GetPixel(1, 0), Rgb(0, 0, 0));
  EXPECT_EQ(mask.GetPixel(2, 0), Rgb(0, 0, 0));
  EXPECT_TRUE(CreateMask(Image()).Empty());
}

TEST(TransparentBlit, StretchMatchesAreaIntegration) {
  // In turn: an even halving, an uneven shrink, the same size, an enlargement, and a shrink in
  // height only.
  struct Case {
    int32_t sw, sh, w, h;
  } cases[] = {{8, 6, 4, 3}, {9, 7, 5, 3}, {7, 5, 7, 5}, {3, 2, 7, 5}, {10, 4, 10, 3}};
  uint32_t seed = 10;
  for (const Case& c : cases) {
    const Image picture = RandomPicture(c.sw, c.sh, seed++);
    for (const Placement& p : kPlacements) {
      Image dest = RandomPicture(15, 11, seed++);
      const Image want = StretchReference(dest, picture, p.x, p.y, c.w, c.h);
      DrawStretchedTransparent(dest, picture, p.x, p.y, c.w, c.h);
      // One step per channel is allowed, since the routine and the floating-point reference may
      // round a half differently.
      ExpectNear(dest, want, 1);
    }
  }
}

TEST(TransparentBlit, StretchAtNaturalSizeIsThePlainTransparentDraw) {
  const Image picture = RandomPicture(9, 7, 3);
  Image a = RandomPicture(12, 10, 4);
  Image b = a;
  // At y = -1 the top row is cut off, so the two routines must also agree on clipping. The match
  // here is exact, without the tolerance used for stretching.
  DrawStretchedTransparent(a, picture, 2, -1, 9, 7);
  DrawTransparent(b, picture, 2, -1);
  EXPECT_EQ(a, b);
}

TEST(TransparentBlit, BadSizesAndEmptyPicturesDrawNothing) {
  const Image dest = RandomPicture(6, 6, 5);
  const Image picture = RandomPicture(4, 4, 6);
  Image out = dest;
  // Zero width, negative height, an empty picture and a negative block width must each leave every
  // pixel alone, so one comparison at the end covers all the calls.
  DrawStretchedTransparent(out, picture, 0, 0, 0, 3);
  DrawStretchedTransparent(out, picture, 0, 0, 3, -2);
  DrawStretchedTransparent(out, Image(), 0, 0, 3, 3);
  DrawTransparent(out, Image(), 0, 0);
  CopyBlock(out, 0, 0, picture, 0, 0, -1, 4);
  EXPECT_EQ(out, dest);
  // A huge requested size is clipped to what the destination can show.
  DrawStretchedTransparent(out, picture, -1'000'000'000, -5, 2'000'000'000, 10);
  // The request spans -1,000,000,000 to 1,000,000,000, which still fits in 32 bits. It draws over
  // out, so only the unchanged size is checked.
  EXPECT_EQ(out.Width(), 6);
}

TEST(TransparentBlit, CopyBlockClipsToBothImages) {
  const Image src = RandomPicture(5, 4, 7);
  // The first case starts one row above the source: target row 1 gets nothing, and only the 4 x 4
  // block from (2, 2) is copied. The last starts at source column 6 of a picture 5 wide and copies
  // nothing.
  struct Case {
    int32_t x, y, src_x, src_y, width, height;
  } cases[] = {{2, 1, 1, -1, 10, 10}, {-2, 3, -3, 2, 7, 2}, {4, -1, 3, 0, 3, 9}, {0, 0, 6, 0, 4, 4}};
  for (const Case& c : cases) {
    Image dest(6, 6);
    dest.Fill(Rgb(1, 2, 3));
    CopyBlock(dest, c.x, c.y, src, c.src_x, c.src_y, c.width, c.height);
    for (int32_t y = 0; y < 6; ++y) {
      for (int32_t x = 0; x < 6; ++x) {
        // Clipping must not shift the picture: each target pixel keeps its fixed partner in the
        // source, and where that partner does not exist the fill colour stays.
        const int32_t sx = x - c.x + c.src_x, sy = y - c.y + c.src_y;
        const bool from_src =
            x >= c.x && y >= c.y && x < c.x + c.width && y < c.y + c.height && src.InBounds(sx, sy);
        EXPECT_EQ(dest.GetPixel(x, y), from_src ? src.GetPixel(sx, sy) : Rgb(1, 2, 3))
            << x << "," << y << " from " << c.x << "," << c.y;
      }
    }
  }
}

}  // namespace
}  // namespace corvo
