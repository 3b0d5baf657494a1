/*
 * Checks the bitmaps of the template catalogue: they load at their listed sizes, the flat and
 * shaded ones hold exact colours, and two of them match or fail to match under the two search
 * tolerances. Each test loads bitmaps by id through LoadTemplateBitmap, then holds them against
 * literal tables or passes them to FindTemplate. The tests share no state, so their order does not
 * matter.
 */
#include "vision/template_catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "vision/template_search.h"

namespace corvo {
namespace {

TEST(TemplateCatalogue, EveryTemplateLoadsAtItsSize) {
  const std::set<uint16_t> ids = {988, 998, 997, 996, 157, 171, 173, 174, 172, 178, 177, 175, 176};
  std::set<uint16_t> seen;
  for (const TemplateInfo& t : kTemplates) {
    seen.insert(t.id);
    const Image img = LoadTemplateBitmap(t.id);
    ASSERT_FALSE(img.Empty()) << t.id;
    EXPECT_EQ(img.Width(), t.width) << t.id;
    EXPECT_EQ(img.Height(), t.height) << t.id;
    EXPECT_EQ(img.BitsPerPixel(), 24) << t.id;
  }
  EXPECT_EQ(seen, ids);
  // The loop above compares bitmap and catalogue only with each other, so a size wrong in both
  // would pass. These literal sizes pin it down separately.
  const struct { uint16_t id; int32_t w, h; } sizes[] = {{988, 23, 23}, {998, 7, 23}, {997, 6, 25}, {996, 7, 25},
                                                         {157, 11, 11}, {171, 10, 20}, {173, 12, 27}, {174, 12, 27},
                                                         {172, 39, 15}, {178, 37, 13}, {177, 37, 11}, {175, 41, 15},
                                                         {176, 41, 15}};
  for (const auto& s : sizes) {
    const Image img = LoadTemplateBitmap(s.id);
    EXPECT_EQ(img.Width(), s.w) << s.id;
    EXPECT_EQ(img.Height(), s.h) << s.id;
  }
  // An unknown id gives an empty image, also when it directly follows a valid one, as 158 follows
  // 157.
  EXPECT_TRUE(LoadTemplateBitmap(0).Empty());
  EXPECT_TRUE(LoadTemplateBitmap(158).Empty());
}

TEST(TemplateCatalogue, FlatTemplatesAreExact) {
  const Colour orange = Rgb(255, 150, 0), yellow = Rgb(254, 226, 2);
  // Shaded faces, one colour per row, written out so that a fault in the blend shows.
  const Colour shaded998[23] = {
      Rgb(250, 221, 2), Rgb(249, 220, 2), Rgb(248, 219, 2), Rgb(247, 217, 2), Rgb(247, 216, 2), Rgb(246, 215, 2),
      Rgb(245, 214, 1), Rgb(244, 213, 1), Rgb(243, 212, 1), Rgb(242, 210, 1), Rgb(241, 209, 1), Rgb(241, 208, 1),
      Rgb(240, 207, 1), Rgb(239, 206, 1), Rgb(238, 204, 1), Rgb(237, 203, 1), Rgb(236, 202, 1), Rgb(235, 201, 0),
      Rgb(234, 200, 0), Rgb(234, 199, 0), Rgb(233, 197, 0), Rgb(232, 196, 0), Rgb(231, 195, 0)};
  const Colour shaded173[23] = {
      Rgb(252, 224, 1), Rgb(251, 223, 1), Rgb(250, 221, 1), Rgb(249, 220, 1), Rgb(248, 218, 1), Rgb(247, 217, 1),
      Rgb(246, 216, 1), Rgb(245, 214, 1), Rgb(244, 213, 1), Rgb(243, 211, 1), Rgb(242, 210, 1), Rgb(241, 209, 1),
      Rgb(240, 207, 0), Rgb(239, 206, 0), Rgb(238, 204, 0), Rgb(237, 203, 0), Rgb(236, 201, 0), Rgb(235, 200, 0),
      Rgb(234, 199, 0), Rgb(233, 197, 0), Rgb(232, 196, 0), Rgb(231, 194, 0), Rgb(230, 193, 0)};

  auto face996 = [&](int32_t) { return yellow; };
  auto face997 = [&](int32_t) { return Rgb(242, 225, 78); };
  const struct {
    uint16_t id;
    Colour edge;
    std::function<Colour(int32_t)> face;
  } edges[] = {
      {996, orange, face996},
      {997, orange, face997},
      {998, Rgb(238, 145, 12), [&](int32_t y) { return shaded998[y]; }},
  };
  // Columns 0 and 1 hold the edge colour and the rest the face colour of their row. Template 998
  // is 23 high, so y runs from 0 to 22 and stays inside shaded998.
  for (const auto& e : edges) {
    const Image img = LoadTemplateBitmap(e.id);
    ASSERT_FALSE(img.Empty());
    for (int32_t y = 0; y < img.Height(); ++y)
      for (int32_t x = 0; x < img.Width(); ++x)
        ASSERT_EQ(img.GetPixel(x, y), x < 2 ? e.edge : e.face(y)) << e.id << " at " << x << "," << y;
  }

  const struct {
    uint16_t id;
    std::function<Colour(int32_t)> face;
  } bars[] = {{174, face996}, {173, [&](int32_t r) { return shaded173[r]; }}};
  for (const auto& b : bars) {
    const Image img = LoadTemplateBitmap(b.id);
    ASSERT_EQ(img.Width(), 12);
    for (int32_t y = 0; y < img.Height(); ++y)
      for (int32_t x = 0; x < img.Width(); ++x) {
        // Of the 27 rows, 0, 1, 25 and 26 are orange. Subtracting 2 maps rows 2 to 24 to entries 0
        // to 22 of the shading table, which is not read for orange rows.
        const Colour want = (y < 2 || y >= 25) ? orange : b.face(y - 2);
        ASSERT_EQ(img.GetPixel(x, y), want) << b.id << " at " << x << "," << y;
      }
  }
}

TEST(TemplateCatalogue, GameOverEdgeNeedsTheWiderTolerance) {
  const Image edge = LoadTemplateBitmap(template_id::kGameOverEdge);
  // A button edge drawn a little off: the same orange and a yellow 26 away in green.
  Image button(20, 40);
  button.Fill(Rgb(40, 30, 90));
  for (int32_t y = 5; y < 35; ++y)
    for (int32_t x = 4; x < 16; ++x) button.SetPixel(x, y, x < 6 ? Rgb(255, 150, 0) : Rgb(230, 200, 20));
  Point p;
  EXPECT_FALSE(FindTemplate(button, edge, p, kTemplateTolerance));
  ASSERT_TRUE(FindTemplate(button, edge, p, kGameOverTolerance));
  // The match has its top left corner at (4, 5), where the button starts. The reported point is
  // the template's centre, with halves dropped: a height of 25 adds 12.
  EXPECT_EQ(p, (Point{4 + 3, 5 + 12}));
}

TEST(TemplateCatalogue, BoardCornerRejectsAPaleLowerLeft) {
  const Image corner = LoadTemplateBitmap(template_id::kBoardCorner);
  const Colour light = Rgb(250, 171, 89);
  ASSERT_EQ(corner.GetPixel(0, 10), light);  // lower left corner
  Image paler = corner;
  int changed = 0;
  for (int32_t y = 0; y < paler.Height(); ++y)
    for (int32_t x = 0; x < paler.Width(); ++x)
      if (paler.GetPixel(x, y) == light) {
        paler.SetPixel(x, y, Rgb(250, 171, 120));
        ++changed;
      }
  // Makes sure the recolouring reached enough pixels, since the rejection below would mean little
  // if hardly anything had changed.
  EXPECT_GE(changed, 10);
  Point p;
  // Picture and template are equally large, so there is one position to try and the colours alone
  // decide the result.
  EXPECT_TRUE(FindTemplate(corner, corner, p, kTemplateTolerance));
  EXPECT_FALSE(FindTemplate(paler, corner, p, kTemplateTolerance));
  // 30 of blue is still within the game-over tolerance: the colour, not the tolerance, tells them apart.
  EXPECT_TRUE(FindTemplate(paler, corner, p, kGameOverTolerance));
}

}  // namespace
}  // namespace corvo
