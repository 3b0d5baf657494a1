#pragma once
// Turns the game's digit font into the glyph table the reader matches against.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamesim/digit_font.h"

namespace corvo {

constexpr int32_t kGlyphThreshold = 75;

// Appends the picture's rows of runs (blank first, each row ended by 0) and the
// character's code. A row that starts with ink gets no leading blank run, so
// only pictures with a blank left column make valid entries.
void AppendGlyphEntry(const GlyphPicture& picture, char character, std::vector<int32_t>& out);

// Set 2001 then set 2004, each with its header and end marker.
std::vector<int32_t> BuildGlyphTable();

// The C++ source of vision/glyph_table_data.cpp for the table.
std::string GlyphTableSource(std::span<const int32_t> table);

}  // namespace corvo
