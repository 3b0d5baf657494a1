#pragma once
// A second drawing of the game's screens, made from the game's rules alone: the
// anchor and label pictures, the digits of the glyph table, the colours the
// readers test and the offsets from the anchor are the game's; everything else
// (backgrounds, cells, highlights, marks, symbols, buttons, the browser around
// the page) is drawn in looks of its own, so that a reading rule that only fits
// one artist's pictures shows up.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo::other_art {

inline constexpr int32_t kPageWidth = 848;
inline constexpr int32_t kPageHeight = 600;

enum class Screen { kStart, kFreeSpinsAward, kFreeSpinsStart, kCard, kWildBonus, kGameOver };

struct Reel {
  enum class Kind { kNumber, kWild, kRed, kBlank };
  Kind kind = Kind::kBlank;
  int32_t number = 0;
};

enum class Backdrop { kPlain, kNoise, kGradient, kStripes, kChecks };
// How a lit cell shows the lit colour: a frame, strokes, a fill, or its digits.
enum class Highlight { kThinFrame, kDoubleFrame, kCornerStrokes, kUnderline, kFill, kDither, kInk };
enum class Dab { kDisc, kRing, kCross, kSplash };
// Where the game-over button's orange edge runs, and what makes its dark band.
enum class OrangeEdge { kBelow, kAbove, kBoth };
enum class DarkBand { kGreyLetters, kBlackLetters, kBlackStripe };

struct Look {
  uint64_t seed = 1;
  Backdrop window = Backdrop::kGradient;
  Colour window_a = Rgb(40, 44, 60);
  Colour window_b = Rgb(90, 70, 110);
  Backdrop page = Backdrop::kNoise;
  Colour page_a = Rgb(24, 30, 64);
  Colour page_b = Rgb(60, 20, 70);
  // Only what the game's readers look at, on a plain page.
  bool sparse = false;
  Highlight highlight = Highlight::kThinFrame;
  Dab dab = Dab::kDisc;
  Colour cell = Rgb(16, 22, 48);
  Colour dab_colour = Rgb(190, 40, 150);
  bool textured_cells = false;
  int32_t digit_variant = 0;  // which of a digit's glyphs the cells and reels are drawn with
  int32_t small_digit_height = 13;
  int32_t layout = 0;           // which of a few places on the page the game is drawn at
  bool second_symbols = false;  // the wild and red symbols in their other shapes
};

struct Shot {
  std::string name;
  Screen screen = Screen::kStart;
  int32_t width = 1280;  // the window picture
  int32_t height = 720;
  Point page_origin;
  Look look;

  // The card screen.
  std::array<int32_t, 25> numbers{};
  std::array<bool, 25> lit{};
  std::array<bool, 25> marked{};
  std::array<Reel, 5> reels{};
  bool spin_ready = true;  // false: the spin button is greyed out while marks are pending
  uint16_t spin_label = 175;
  int32_t score = 0;

  uint16_t bar = 174;  // the wild bonus bar's slice
  uint16_t game_over_edge = 996;
  OrangeEdge orange = OrangeEdge::kBelow;
  DarkBand band = DarkBand::kGreyLetters;
  int32_t tokens_won = 0;
  int32_t final_score = 0;
};

// Every screen the tool saves, each kind in several looks, window sizes and page places.
std::vector<Shot> Shots();

// Centre of the anchor picture, in page pixels.
Point AnchorOf(const Shot& shot);
// Where a click marks cell i (row * 5 + column), page pixels, inclusive.
Rect CellRect(const Shot& shot, int i);

Image DrawPage(const Shot& shot);
// The whole browser window with the page in it, at scale 1.
Image DrawWindow(const Shot& shot);

// The screen's name and its button as corvo-simshot's JSON names them; the button is empty for none.
const char* ScreenName(Screen screen);
std::string ButtonName(const Shot& shot);
// What the screen shows, in corvo-simshot's JSON form.
std::string TruthJson(const Shot& shot);

}  // namespace corvo::other_art
