// The kept answers of searches and reads: given back only for the very pixels they came from.
#include <gtest/gtest.h>

#include "vision/rect_pixels.h"
#include "vision/search_memo.h"

namespace corvo {
namespace {

// Each channel follows from the pixel's place, so a rectangle moved by one column or row holds
// different pixels. The seed shifts red alone, wrapping at 256: with seed 1 the pixel at (5, 4) is
// (36, 20, 1).
Image Picture(int32_t w, int32_t h, uint8_t seed) {
  Image p(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p.SetPixel(x, y, Rgb(uint8_t(x * 7 + seed), uint8_t(y * 5), uint8_t(x ^ y)));
  return p;
}

TEST(RectPixels, SameOnlyForTheKeptRectangleWithEveryPixelUnchanged) {
  Image picture = Picture(40, 30, 1);
  const Rect r{5, 4, 20, 15};
  RectPixels kept;
  EXPECT_FALSE(kept.SameAs(picture, r)) << "nothing kept yet";
  kept.Take(picture, r);
  EXPECT_TRUE(kept.SameAs(picture, r));
  EXPECT_FALSE(kept.SameAs(picture, {6, 4, 21, 15})) << "another rectangle";
  picture.SetPixel(39, 29, Rgb(1, 2, 3));
  EXPECT_TRUE(kept.SameAs(picture, r)) << "a change outside the rectangle";
  // Right and bottom are inclusive, so (20, 15) is the rectangle's last pixel and must count as
  // much as its first.
  for (Point p : {Point{5, 4}, Point{20, 15}, Point{12, 9}}) {
    Image changed = picture;
    changed.SetPixel(p.x, p.y, changed.GetPixel(p.x, p.y) ^ 0x010000);  // one level of one channel
    EXPECT_FALSE(kept.SameAs(changed, r)) << p.x << "," << p.y;
  }
  // Not wholly on the picture, or on an indexed one: never kept, never the same.
  for (const Rect& off : {Rect{-1, 0, 10, 10}, Rect{30, 20, 40, 29}, Rect{10, 10, 5, 12}}) {
    // A new object for each rectangle, so that nothing kept earlier can answer. The second
    // rectangle is off by a single column, 40 where the picture's last is 39, and the third is
    // inverted.
    RectPixels outside;
    outside.Take(picture, off);
    EXPECT_FALSE(outside.SameAs(picture, off));
  }
  RectPixels indexed;
  // The rectangle fits this picture, so the pixel format alone is what keeps it from being taken.
  const Image eight(40, 30, 8);
  indexed.Take(eight, r);
  EXPECT_FALSE(indexed.SameAs(eight, r));
}

TEST(SearchMemo, AnswersOnlyTheSameSearchOfTheSameTemplateOnTheSamePixels) {
  SearchMemo memo;
  const Image templ = Picture(4, 4, 9);
  const Image picture = Picture(30, 20, 2);
  // In order: kind, tolerance, percent and place. The place is inclusive, 30 x 20 pixels like the
  // picture.
  const SearchMemo::Search search{1, 5, 0, {10, 10, 39, 29}};
  SearchMemo::Answer answer;
  EXPECT_FALSE(memo.Recall(templ, search, picture, answer));
  memo.Keep(templ, search, picture, {true, {3, 4}});
  ASSERT_TRUE(memo.Recall(templ, search, picture, answer));
  EXPECT_TRUE(answer.found);
  EXPECT_EQ(answer.hit, (Point{3, 4}));

  Image changed = picture;
  changed.SetPixel(29, 19, Rgb(0, 0, 0));
  Image other_templ = templ;
  other_templ.SetPixel(0, 0, Rgb(1, 1, 1));
  EXPECT_FALSE(memo.Recall(templ, search, changed, answer)) << "a changed pixel";
  EXPECT_FALSE(memo.Recall(other_templ, search, picture, answer)) << "another template";
  // Each of these differs from the kept search in one field only; the last has a place of the same
  // size at another corner.
  for (SearchMemo::Search other : {SearchMemo::Search{2, 5, 0, search.place}, SearchMemo::Search{1, 6, 0, search.place},
                                   SearchMemo::Search{1, 5, 10, search.place}, SearchMemo::Search{1, 5, 0, {0, 0, 29, 19}}})
    EXPECT_FALSE(memo.Recall(templ, other, picture, answer)) << other.kind << " " << other.tolerance << " " << other.percent;

  // A new answer for the same search replaces the old one; the oldest go when the memo is full.
  memo.Keep(templ, search, changed, {false, {}});
  EXPECT_FALSE(memo.Recall(templ, search, picture, answer));
  // Recall's result says whether an answer was kept, and answer.found what that answer was, so a
  // remembered miss returns true here.
  ASSERT_TRUE(memo.Recall(templ, search, changed, answer));
  EXPECT_FALSE(answer.found);
  // These places all start at row 0 and the first search's at row 10, so every pass adds a new
  // entry and together they fill the memo, pushing the older one out.
  for (int i = 0; i < int(SearchMemo::kMaxEntries); ++i)
    memo.Keep(templ, {1, 5, 0, {i, 0, i + 29, 19}}, picture, {true, {i, 0}});
  EXPECT_FALSE(memo.Recall(templ, search, changed, answer));
  ASSERT_TRUE(memo.Recall(templ, {1, 5, 0, {3, 0, 32, 19}}, picture, answer));
  EXPECT_EQ(answer.hit, (Point{3, 0}));
}

}  // namespace
}  // namespace corvo
