#pragma once
// Helpers for the simulated game's tests: the edge templates built from their
// stated pixels, naive match counting, colour counts in a rectangle, and a
// page view of every screen the game draws.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamesim/page_layout.h"
#include "gamesim/page_view.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "vision/image.h"
#include "vision/template_search.h"

namespace corvo::gamesim::testing {

inline Colour Lerp(Colour a, Colour b, int32_t i, int32_t n) {
  const auto ch = [&](int32_t x, int32_t y) {
    return uint8_t(x + ((y - x) * i * 2 + (n - 1) * (y >= x ? 1 : -1)) / (2 * (n - 1)));
  };
  return Rgb(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
}

// The five templates whose pixels are given exactly (gradients linear).
inline Image EdgeTemplate(uint16_t id) {
  const Colour orange = Rgb(255, 150, 0);
  auto columns = [](int32_t w, int32_t h, int32_t edge_cols, auto edge, auto body) {
    Image img(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) img.SetPixel(x, y, x < edge_cols ? edge(y) : body(y));
    return img;
  };
  auto bands = [&](auto yellow) {
    Image img(12, 27);
    for (int32_t y = 0; y < 27; ++y)
      for (int32_t x = 0; x < 12; ++x) img.SetPixel(x, y, y < 2 || y >= 25 ? orange : yellow(y - 2));
    return img;
  };
  switch (id) {
    case 996:
      return columns(
          7, 25, 2, [&](int32_t) { return orange; }, [](int32_t) { return Rgb(254, 226, 2); });
    case 997:
      return columns(
          6, 25, 2, [&](int32_t) { return orange; }, [](int32_t) { return Rgb(242, 225, 78); });
    case 998:
      return columns(
          7, 23, 2, [](int32_t) { return Rgb(238, 145, 12); },
          [](int32_t y) { return Lerp(Rgb(250, 221, 2), Rgb(231, 195, 0), y, 23); });
    case 174:
      return bands([](int32_t) { return Rgb(254, 226, 2); });
    case 173:
      return bands([](int32_t j) { return Lerp(Rgb(252, 224, 1), Rgb(230, 193, 0), j, 23); });
  }
  return Image();
}

// The first two matches in scan order (centres): the first found by the
// search itself, the second by searching every position after it.
inline std::vector<Point> FirstMatches(const Image& image, const Image& templ, int32_t tolerance) {
  std::vector<Point> found;
  Point p;
  if (!FindTemplate(image, templ, p, tolerance)) return found;
  found.push_back(p);
  const int32_t x = p.x - templ.Width() / 2, y = p.y - templ.Height() / 2;
  const Rect same_row{x + 1, y, image.Width() - 1, y + templ.Height() - 1};
  const Rect below{0, y + 1, image.Width() - 1, image.Height() - 1};
  Point q;
  if (FindTemplate(image.Crop(same_row), templ, q, tolerance))
    found.push_back({q.x + same_row.left, q.y + same_row.top});
  else if (below.bottom - below.top + 1 >= templ.Height() && FindTemplate(image.Crop(below), templ, q, tolerance))
    found.push_back({q.x + below.left, q.y + below.top});
  return found;
}

// The first match's centre in a rectangle of the page, as the reader's region search reports it.
inline bool FindIn(const Image& page, const Image& templ, const Rect& r, int32_t tolerance, Point& out) {
  Point p;
  if (!FindTemplate(page.Crop(r), templ, p, tolerance)) return false;
  out = {p.x + r.left, p.y + r.top};
  return true;
}

inline int64_t CountIn(const Image& page, const Rect& r, Colour c, int32_t tolerance) {
  return CountColour(page.Crop(r), c, tolerance);
}

// A card with numbers in every column's range, a marked, a lit and plain cells.
inline CardView SampleCard() {
  CardView c;
  const int32_t rows[5][5] = {
      {3, 17, 45, 46, 75}, {9, 22, 31, 58, 61}, {12, 30, 38, 53, 70}, {1, 16, 44, 60, 66}, {15, 28, 33, 49, 68}};
  for (int32_t i = 0; i < kCardCells; ++i) c.numbers[size_t(i)] = rows[i / 5][i % 5];
  c.marked[0] = c.marked[12] = true;
  for (int32_t i : {1, 6, 11, 16, 21, 13}) c.highlighted[size_t(i)] = true;  // wild column 1, reel 3 shows 53
  c.reels = {ReelSymbol::Number(7), ReelSymbol::Wild(), ReelSymbol::Red(), ReelSymbol::Number(53), ReelSymbol{}};
  c.score = 1450;
  c.spins_left = 3;
  return c;
}

struct ScreenCase {
  std::string name;
  PageView view;
};

// Every distinct picture the game can show.
inline std::vector<ScreenCase> EveryScreen() {
  std::vector<ScreenCase> out;
  PageView v;
  v.card = SampleCard();
  v.award_lines = v.award_spins = 1;
  v.bonus_wilds = 2;
  v.bonus_points = 250;
  v.final_score = 23450;
  v.tokens = 469;
  auto add = [&](std::string name, SimScreen s, auto tweak) {
    PageView x = v;
    x.screen = s;
    tweak(x);
    out.push_back({std::move(name), x});
  };
  auto same = [](PageView&) {};
  add("start", SimScreen::kStart, same);
  add("card", SimScreen::kCard, same);
  add("card pending", SimScreen::kCard, [](PageView& x) { x.card.spin = SpinButtonLook::kDimmed; });
  add("card free spin", SimScreen::kCard, [](PageView& x) { x.card.spin = SpinButtonLook::kBright; });
  add("free spins award", SimScreen::kFreeSpinsAward, same);
  add("free spins start", SimScreen::kFreeSpinsStart, same);
  add("wild bonus", SimScreen::kWildBonus, same);
  add("super wild", SimScreen::kWildBonus, [](PageView& x) {
    x.bonus_wilds = 3;
    x.bonus_bar = BonusBarLook::kFlat;
  });
  add("game over", SimScreen::kGameOver, same);
  add("game over pale", SimScreen::kGameOver, [](PageView& x) { x.play_again = PlayAgainLook::kPale; });
  return out;
}

}  // namespace corvo::gamesim::testing
