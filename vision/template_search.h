#pragma once
// Template and colour searches on images: pure functions of their arguments.
// A pixel matches by "tolerant match" when each of blue, green and red differs
// from the wanted value by at most the tolerance (0: exact equality).
// Indexed images compare colours exactly and ignore tolerance and budget.
#include <cstdint>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "vision/image.h"

namespace corvo {

// Centre (x + w/2, y + h/2) of the first position, top row of positions first
// and left to right within a row, where every template pixel matches.
// False, with `out` untouched, when the template is empty or larger than the
// image or nothing matches.
bool FindTemplate(const Image& image, const Image& templ, Point& out, int32_t tolerance);

// As FindTemplate, but a position survives while its mismatching pixels stay
// within the integer part of percent / 100 * w * h, the product rounded to
// single precision first (15 percent of 23 x 23: 79). A negative percent acts as 0.
bool FindTemplateFuzzy(const Image& image, const Image& templ, Point& out, int32_t percent, int32_t tolerance);

// Summed absolute difference of every channel of a 24-bit template laid with its
// top-left corner at `at`, which must leave it wholly inside the 24-bit image.
int64_t TemplateDifference(const Image& image, const Image& templ, Point at);

// Finds one pixel of a colour in the half-open columns [left, right) and rows
// [top, bottom) (inclusive flag: right and bottom + 1), clipped to the image.
// mode 0: the left-most (dir 0) or right-most (dir 1) pixel, the highest row
// among equals. mode 1: the first row from the top (dir 0) or from the bottom
// (dir 1) that holds one, its left-most pixel. A start outside the image gives
// false with `out` untouched; otherwise `out` is (-1, -1) when nothing is found.
bool FindColourPoint(const Image& image, Colour colour, Point& out, int32_t left, int32_t top, int32_t right,
                     int32_t bottom, int mode, int direction, bool inclusive, int32_t tolerance);

// Pixels of the whole image whose channels each lie in [wanted - tolerance,
// wanted + tolerance].
int64_t CountColour(const Image& image, Colour colour, int32_t tolerance);
// The same over an inclusive rectangle of the image without copying it: pixels
// outside the image count as the black a copy would give them. 0 for an
// inverted rectangle.
int64_t CountColourInRect(const Image& image, const Rect& r, Colour colour, int32_t tolerance);

}  // namespace corvo
