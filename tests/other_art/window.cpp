// The browser window around the page: its own backdrop, and tab and address
// bars when the page sits low enough to leave room for them.
#include <algorithm>

#include "tests/other_art/backdrop.h"
#include "tests/other_art/letters.h"
#include "tests/other_art/other_art.h"

namespace corvo::other_art {
namespace {

void DrawBrowserBars(Canvas& c, int32_t width, int32_t page_top) {
  const int32_t tabs = std::min<int32_t>(page_top, 30), tools = std::min<int32_t>(page_top, 62);
  c.Fill({0, 0, width - 1, tabs - 1}, Rgb(46, 50, 60));
  c.RoundBox({10, 5, 300, tabs + 4}, 6, Rgb(84, 88, 100), Rgb(110, 114, 126));
  LetterStyle small;
  small.fill = Rgb(196, 200, 208);
  DrawLetters(c, "SPINMARK - PLAY FREE ONLINE GAMES", {22, 13}, small);
  c.Fill({0, tabs, width - 1, tools - 1}, Rgb(84, 88, 100));
  // Back, forward and reload, then the address.
  for (int k = 0; k < 3; ++k) c.Disc({22 + 30 * k, tabs + 16}, 8, Rgb(110, 114, 126));
  c.RoundBox({110, tabs + 6, width - 90, tools - 6}, 8, Rgb(34, 36, 42), Rgb(60, 64, 74));
  DrawLetters(c, "GAMES.EXAMPLE/SPINMARK", {128, tabs + 13}, small);
  c.Fill({0, tools - 1, width - 1, tools - 1}, Rgb(30, 32, 38));
}

}  // namespace

Image DrawWindow(const Shot& shot) {
  Image window(shot.width, shot.height);
  Canvas c(window, {0, 0});
  const Look& look = shot.look;
  PaintBackdrop(c, {0, 0, shot.width - 1, shot.height - 1}, look.window, look.window_a, look.window_b, look.seed + 1);
  if (shot.page_origin.y >= 64) DrawBrowserBars(c, shot.width, shot.page_origin.y);
  c.Paste(DrawPage(shot), shot.page_origin);
  return window;
}

}  // namespace corvo::other_art
