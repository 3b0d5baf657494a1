#pragma once
// The game's lettering: capitals, digits and a few signs from a 5 x 7 design,
// drawn at any size by sampling, optionally bold and outlined. Numbers the
// program reads are drawn with the digit font instead (gamesim/digit_font.h).
#include <cstdint>
#include <string_view>

#include "gamesim/canvas.h"

namespace corvo::gamesim {

struct LetterStyle {
  int32_t width = 5;    // cell width of a full-width letter
  int32_t height = 7;   // letter height
  int32_t gap = 1;      // blank columns between letters
  int32_t space = 4;    // width of a space
  bool bold = false;    // one extra column of ink right of every stroke
  int32_t outline = 0;  // outline thickness around the ink (0 or more)
};

// The text as a mask: value 2 for ink, 1 for outline. Characters without a
// design are drawn as spaces; lower case is drawn as capitals.
InkMask RenderLetters(std::string_view text, const LetterStyle& style);

}  // namespace corvo::gamesim
