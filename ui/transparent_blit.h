#pragma once
// The drawing the display panel is built from: block copies, and pictures drawn
// with pure white as the transparent colour, at natural size or stretched with
// area averaging. Everything is clipped to the destination image.
#include <cstdint>

#include "platform/colour.h"
#include "vision/image.h"

namespace corvo {

inline constexpr Colour kTransparentColour = Rgb(255, 255, 255);

// Copies width x height pixels from (src_x, src_y) of the source to (x, y) of
// the destination; pixels outside either image are left alone.
void CopyBlock(Image& dest, int32_t x, int32_t y, const Image& src, int32_t src_x, int32_t src_y, int32_t width,
               int32_t height);

// A 1-bit image of the picture's size (palette black, white): 1 where the
// picture is pure white, 0 elsewhere. Empty for an empty picture.
Image CreateMask(const Image& picture);

// Draws the picture at natural size with its top-left at (x, y); its white
// pixels leave the destination unchanged.
void DrawTransparent(Image& dest, const Image& picture, int32_t x, int32_t y);

// Draws the picture stretched to width x height at (x, y). Each drawn pixel
// averages the picture area it covers, weighted by overlap; the white share
// of that area shows the destination through, so edges blend instead of
// leaving a white fringe. Nothing is drawn for an empty picture or a size
// below 1.
void DrawStretchedTransparent(Image& dest, const Image& picture, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace corvo
