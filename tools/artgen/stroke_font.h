#pragma once
// The lettering of the buttons and the skin: a bold square-shouldered sans of capital letters drawn as strokes.
// Letters are designed on a grid six units high; laid out at a size, stems, the cap line, the base line and the
// cross bars land on whole pixels so the letters stay crisp where it matters.
#include <string_view>
#include <vector>

#include "tools/artgen/raster.h"

namespace corvo {

struct LetterSize {
  double scale = 1.5;   // pixels per design unit
  double stroke = 2.0;  // stroke width in pixels
  int gap = 2;          // pixels between letters
};

// One stroke of the laid-out text in pixels; ends are square (stems), flat (none), or round (curves, joints).
struct StrokeSegment {
  enum class End { kSquare, kFlat, kRound };
  Vec2 a, b;
  End end_a, end_b;
};

struct LaidOutText {
  std::vector<StrokeSegment> segments;
  std::vector<size_t> letter_starts;  // index of each letter's first segment
  double stroke = 0;
  int width = 0;   // from the left edge of the first letter to the right edge of the last
  int height = 0;  // cap height including the stroke
  // Strokes are cut to this box: the cap and base lines, so slanted strokes end flat on them.
  double clip_x0 = -1e9, clip_y0 = 0, clip_x1 = 1e9, clip_y1 = 0;
};

// The letters of the program's labels (A C D E H I L N O P S T U W X Y) and space; any other character is left
// out. The text's top-left corner is (0, 0).
LaidOutText LayOutText(std::string_view text, const LetterSize& size);

// The text moved by (dx, dy), or turned a quarter to read upwards (the box's bottom-left at (dx, dy)).
LaidOutText Moved(LaidOutText text, double dx, double dy);
LaidOutText TurnedUpwards(LaidOutText text, double dx, double dy);

Shape TextShape(const LaidOutText& text);
PixelBox TextBox(const LaidOutText& text);

}  // namespace corvo
