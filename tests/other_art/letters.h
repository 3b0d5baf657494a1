#pragma once
// A blocky letter face of our own for everything on the page that no reader
// reads: titles, labels beside the game's label pictures, counters.
#include <string>

#include "tests/other_art/canvas.h"

namespace corvo::other_art {

struct LetterStyle {
  int32_t width = 5;  // pixels per letter, the face is 5 x 7 and is stretched to fit
  int32_t height = 7;
  int32_t spacing = 1;  // blank pixels between letters
  Colour fill = Rgb(230, 230, 230);
  bool outlined = false;
  Colour outline = Rgb(0, 0, 0);
  // Bottom rows of each letter drawn in this colour instead, for a two-tone face; 0 rows for none.
  int32_t lower_rows = 0;
  Colour lower_fill = Rgb(0, 0, 0);
};

// Upper-case letters, digits, space and - ! : . / +; other characters draw as space.
// Returns the width drawn.
int32_t DrawLetters(Canvas& canvas, const std::string& text, Point at, const LetterStyle& style);
int32_t LettersWidth(const std::string& text, const LetterStyle& style);

}  // namespace corvo::other_art
