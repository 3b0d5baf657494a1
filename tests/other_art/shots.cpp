// The screens the second drawing saves: every kind more than once, each time in
// another look, window size and place of the page in the window.
#include <algorithm>
#include <numeric>

#include "tests/other_art/canvas.h"
#include "tests/other_art/other_art.h"
#include "vision/template_catalogue.h"

namespace corvo::other_art {
namespace {

// What a reel shows, said in terms of the card.
struct ReelPlan {
  enum Kind { kHit, kMiss, kWild, kRed, kBlank } kind;
  int row = 0;  // kHit: the row of the cell whose number it shows
};
constexpr ReelPlan Hit(int row) { return {ReelPlan::kHit, row}; }
constexpr ReelPlan kMiss{ReelPlan::kMiss};
constexpr ReelPlan kWildReel{ReelPlan::kWild};
constexpr ReelPlan kRedReel{ReelPlan::kRed};
constexpr ReelPlan kBlankReel{ReelPlan::kBlank};

// A card as the game deals it: column c holds five different numbers of 15c + 1 .. 15c + 15.
std::array<int32_t, 25> Deal(uint64_t seed) {
  Dice dice(seed);
  std::array<int32_t, 25> card{};
  for (int c = 0; c < 5; ++c) {
    std::array<int32_t, 15> column;
    std::iota(column.begin(), column.end(), 15 * c + 1);
    for (int k = 14; k > 0; --k) std::swap(column[size_t(k)], column[size_t(dice.Between(0, k))]);
    for (int r = 0; r < 5; ++r) card[size_t(r * 5 + c)] = column[size_t(r)];
  }
  return card;
}

struct CardPlan {
  uint64_t deal;
  std::array<ReelPlan, 5> reels;
  std::vector<int> marked;
  bool spin_ready;
  uint16_t spin_label = template_id::kDarkLabelSlice;
  int32_t score = 0;
};

// The reels as the plan says, and the cells the game lights for them: the unmarked cells of a column
// whose reel shows their number, or every unmarked cell of a wild reel's column.
void Play(Shot& s, const CardPlan& plan) {
  s.numbers = Deal(plan.deal);
  for (int i : plan.marked) s.marked[size_t(i)] = true;
  for (int c = 0; c < 5; ++c) {
    Reel& reel = s.reels[size_t(c)];
    const ReelPlan& p = plan.reels[size_t(c)];
    switch (p.kind) {
      case ReelPlan::kHit: reel = {Reel::Kind::kNumber, s.numbers[size_t(p.row * 5 + c)]}; break;
      case ReelPlan::kMiss:
        reel = {Reel::Kind::kNumber, 15 * c + 1};
        while (std::find(s.numbers.begin(), s.numbers.end(), reel.number) != s.numbers.end()) ++reel.number;
        break;
      case ReelPlan::kWild: reel = {Reel::Kind::kWild, 0}; break;
      case ReelPlan::kRed: reel = {Reel::Kind::kRed, 0}; break;
      case ReelPlan::kBlank: reel = {Reel::Kind::kBlank, 0}; break;
    }
    for (int r = 0; r < 5; ++r) {
      const size_t i = size_t(r * 5 + c);
      const bool shown = reel.kind == Reel::Kind::kNumber && reel.number == s.numbers[i];
      s.lit[i] = !s.marked[i] && (shown || reel.kind == Reel::Kind::kWild);
    }
  }
  s.spin_ready = plan.spin_ready;
  s.spin_label = plan.spin_label;
  s.score = plan.score;
}

Shot Base(const char* name, Screen screen, int32_t w, int32_t h, Point origin, const Look& look) {
  Shot s;
  s.name = name;
  s.screen = screen;
  s.width = w;
  s.height = h;
  s.page_origin = origin;
  s.look = look;
  return s;
}

Shot Card(const char* name, int32_t w, int32_t h, Point origin, const Look& look, const CardPlan& plan) {
  Shot s = Base(name, Screen::kCard, w, h, origin, look);
  Play(s, plan);
  return s;
}

Shot GameOver(const char* name, int32_t w, int32_t h, Point origin, const Look& look, uint16_t edge, OrangeEdge orange,
              DarkBand band, int32_t tokens, int32_t score) {
  Shot s = Base(name, Screen::kGameOver, w, h, origin, look);
  s.game_over_edge = edge;
  s.orange = orange;
  s.band = band;
  s.tokens_won = tokens;
  s.final_score = score;
  return s;
}

// The looks, each a different artist's idea of the same game.
Look NightNoise() {
  Look l;
  l.seed = 11;
  l.window = Backdrop::kNoise;
  l.window_a = Rgb(30, 60, 90);
  l.window_b = Rgb(120, 90, 40);
  l.page = Backdrop::kNoise;
  l.page_a = Rgb(24, 30, 64);
  l.page_b = Rgb(70, 24, 80);
  l.highlight = Highlight::kThinFrame;
  l.dab = Dab::kDisc;
  return l;
}

Look Sparse(uint64_t seed, int layout) {
  Look l;
  l.seed = seed;
  l.window = Backdrop::kPlain;
  l.window_a = Rgb(10, 10, 14);
  l.page = Backdrop::kPlain;
  l.page_a = Rgb(8, 8, 12);
  l.sparse = true;
  l.cell = Rgb(20, 20, 26);
  l.dab_colour = Rgb(200, 60, 40);
  l.layout = layout;
  return l;
}

Look Stripes(uint64_t seed, int layout) {
  Look l;
  l.seed = seed;
  l.window = Backdrop::kStripes;
  l.window_a = Rgb(70, 70, 82);
  l.window_b = Rgb(52, 50, 60);
  l.page = Backdrop::kStripes;
  l.page_a = Rgb(44, 30, 74);
  l.page_b = Rgb(76, 42, 96);
  l.cell = Rgb(56, 16, 30);
  l.dab_colour = Rgb(240, 170, 40);
  l.layout = layout;
  return l;
}

Look DaylightGradient(uint64_t seed, int layout) {
  Look l;
  l.seed = seed;
  l.window = Backdrop::kGradient;
  l.window_a = Rgb(200, 200, 206);
  l.window_b = Rgb(150, 156, 170);
  l.page = Backdrop::kGradient;
  l.page_a = Rgb(120, 170, 210);
  l.page_b = Rgb(50, 80, 150);
  l.cell = Rgb(10, 46, 50);
  l.dab_colour = Rgb(170, 60, 200);
  l.layout = layout;
  return l;
}

Look Checks(uint64_t seed, int layout) {
  Look l;
  l.seed = seed;
  l.window = Backdrop::kChecks;
  l.window_a = Rgb(200, 200, 205);
  l.window_b = Rgb(170, 172, 180);
  l.page = Backdrop::kChecks;
  l.page_a = Rgb(30, 60, 40);
  l.page_b = Rgb(20, 40, 30);
  l.cell = Rgb(36, 36, 40);
  l.dab_colour = Rgb(60, 190, 200);
  l.layout = layout;
  return l;
}

Look With(Look l, Highlight h, Dab d, int32_t digit_variant) {
  l.highlight = h;
  l.dab = d;
  l.digit_variant = digit_variant;
  return l;
}

}  // namespace

std::vector<Shot> Shots() {
  std::vector<Shot> shots;
  const auto add = [&](Shot s) { shots.push_back(std::move(s)); };

  add(Base("start-noise", Screen::kStart, 1280, 720, {37, 91}, NightNoise()));
  add(Base("start-sparse", Screen::kStart, 1024, 768, {0, 0}, Sparse(21, 1)));
  add(Base("start-stripes", Screen::kStart, 1920, 1080, {500, 263}, Stripes(22, 2)));
  add(Base("free-spins-award-stripes", Screen::kFreeSpinsAward, 1600, 900, {213, 5}, Stripes(31, 1)));
  add(Base("free-spins-award-gradient", Screen::kFreeSpinsAward, 1368, 768, {500, 163}, DaylightGradient(32, 2)));
  add(Base("free-spins-start-checks", Screen::kFreeSpinsStart, 1920, 1080, {1001, 477}, Checks(41, 0)));
  add(Base("free-spins-start-sparse", Screen::kFreeSpinsStart, 1280, 1024, {101, 333}, Sparse(42, 1)));

  // Cards after some spins: lit cells waiting, earlier ones marked.
  const std::vector<int> few = {0, 7, 13, 21}, many = {1, 3, 5, 9, 12, 14, 16, 18, 20, 24};
  add(Card("card-thin-frames", 1280, 720, {37, 91}, NightNoise(),
           {101, {Hit(2), kMiss, Hit(4), Hit(0), kMiss}, few, false, template_id::kDarkLabelSlice, 1250}));
  {
    Look l = With(DaylightGradient(52, 2), Highlight::kCornerStrokes, Dab::kCross, 1);
    l.textured_cells = true;
    add(Card("card-corner-strokes", 1920, 1080, {500, 263}, l,
             {102, {Hit(1), Hit(3), kMiss, Hit(2), Hit(4)}, few, false, template_id::kDarkLabelSlice, 4380}));
  }
  add(Card("card-filled", 1600, 900, {213, 5}, With(Checks(53, 1), Highlight::kFill, Dab::kRing, 2),
           {103, {kMiss, Hit(0), Hit(4), kMiss, Hit(3)}, many, true, template_id::kBrightLabelSlice, 7020}));
  add(Card("card-lit-digits", 1024, 768, {0, 0}, With(Stripes(54, 1), Highlight::kInk, Dab::kSplash, 3),
           {104, {Hit(4), Hit(2), Hit(1), Hit(0), kMiss}, {6, 11, 17}, false, template_id::kDarkLabelSlice, 880}));
  add(Card("card-underline", 1368, 768, {513, 161}, With(Sparse(55, 0), Highlight::kUnderline, Dab::kDisc, 4),
           {105, {Hit(3), kMiss, kMiss, Hit(1), Hit(2)}, {2, 8, 19, 23}, false, template_id::kDarkLabelSlice, 2600}));
  {
    Look l = With(NightNoise(), Highlight::kDither, Dab::kRing, 5);
    l.seed = 56;
    l.cell = Rgb(40, 20, 60);
    l.textured_cells = true;
    add(Card("card-dither", 1280, 1024, {400, 400}, l,
             {106, {Hit(0), Hit(1), Hit(2), Hit(3), Hit(4)}, many, true, template_id::kDarkLabelSlice, 15340}));
  }
  add(Card("card-double-frame", 1920, 1080, {0, 480},
           With(DaylightGradient(57, 0), Highlight::kDoubleFrame, Dab::kCross, 6),
           {107, {kMiss, Hit(2), Hit(2), kMiss, Hit(0)}, {4, 10, 15}, false, template_id::kDarkLabelSlice, 3310}));

  // Before the first spin: blank reels, nothing lit or marked, the spin button waiting.
  add(Card(
      "card-fresh-sparse", 1280, 1024, {37, 91}, Sparse(61, 2),
      {111, {kBlankReel, kBlankReel, kBlankReel, kBlankReel, kBlankReel}, {}, true, template_id::kDarkLabelSlice}));
  {
    Look l = With(NightNoise(), Highlight::kThinFrame, Dab::kDisc, 7);
    l.seed = 62;
    l.textured_cells = true;
    l.layout = 1;
    add(Card(
        "card-fresh-noise", 1920, 1080, {1001, 477}, l,
        {112, {kBlankReel, kBlankReel, kBlankReel, kBlankReel, kBlankReel}, {}, true, template_id::kBrightLabelSlice}));
  }

  // A wild reel lights its whole column; a red symbol lights nothing.
  add(Card("card-wild-red-frames", 1600, 900, {500, 263}, With(Stripes(71, 0), Highlight::kDoubleFrame, Dab::kDisc, 8),
           {121, {Hit(2), kWildReel, kRedReel, kMiss, Hit(4)}, {6, 18}, false, template_id::kDarkLabelSlice, 5120}));
  {
    Look l = With(Checks(72, 2), Highlight::kCornerStrokes, Dab::kSplash, 9);
    l.second_symbols = true;
    add(Card(
        "card-wild-red-strokes", 1024, 768, {77, 131}, l,
        {122, {kRedReel, Hit(1), kMiss, Hit(3), kWildReel}, {5, 9, 24}, false, template_id::kDarkLabelSlice, 990}));
  }

  {
    Shot s = Base("wild-bonus-flat", Screen::kWildBonus, 1280, 720, {213, 5}, NightNoise());
    s.bar = template_id::kYellowBarFlat;
    add(s);
    Look l = Stripes(81, 2);
    l.second_symbols = true;
    s = Base("wild-bonus-shaded", Screen::kWildBonus, 1920, 1080, {37, 91}, l);
    s.bar = template_id::kYellowBarShaded;
    add(s);
    s = Base("wild-bonus-sparse", Screen::kWildBonus, 1024, 768, {150, 100}, Sparse(82, 1));
    s.bar = template_id::kYellowBarFlat;
    add(s);
  }

  {
    Look l = DaylightGradient(91, 0);
    l.small_digit_height = 13;
    add(GameOver("game-over-flat", 1280, 1024, {391, 263}, l, template_id::kGameOverEdge, OrangeEdge::kBelow,
                 DarkBand::kGreyLetters, 35, 48250));
    l = Sparse(92, 1);
    l.small_digit_height = 9;
    l.digit_variant = 1;
    add(GameOver("game-over-pale", 1024, 768, {0, 0}, l, template_id::kGameOverEdgePale, OrangeEdge::kAbove,
                 DarkBand::kBlackLetters, 7, 9120));
    l = Stripes(93, 2);
    l.small_digit_height = 10;
    add(GameOver("game-over-shaded", 1368, 768, {213, 5}, l, template_id::kGameOverEdgeShaded, OrangeEdge::kBoth,
                 DarkBand::kBlackStripe, 120, 163400));
  }
  return shots;
}

}  // namespace corvo::other_art
