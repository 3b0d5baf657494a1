#pragma once
// Windows BMP files: the template bitmaps built into the program and the pictures that the tools and the glyph
// learning mode save. Written as 40-byte-header, bottom-up files; read from the common variants, with damaged or
// absurd files turned into an error result rather than a read past the data.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "vision/image.h"

namespace corvo {

enum class BmpError {
  kNone,
  kCannotOpen,              // the file could not be opened or read
  kTruncated,               // the data ends inside the headers, masks, palette or pixel rows
  kBadMagic,                // not starting with "BM"
  kBadHeader,               // unknown information header size or plane count
  kBadOffset,               // the pixel offset points into the headers or past the end
  kBadSize,                 // width or height zero, negative or beyond Image::kMaxSide / kMaxBytes
  kUnsupportedCompression,  // anything but uncompressed rows or bit fields on 16 and 32 bits
  kUnsupportedDepth,        // bits per pixel other than 1, 4, 8, 16, 24, 32
  kBadPalette,              // more entries than the depth allows, or overlapping the pixels
  kBadMasks,                // bit-field masks that are zero, overlapping or not contiguous
};

struct BmpReadResult {
  Image image;  // empty unless error is kNone
  BmpError error = BmpError::kNone;
  std::string message;  // a short reason, empty on success

  bool ok() const { return error == BmpError::kNone; }
};

// Sources above 8 bits per pixel become 24-bit images; 8, 4 and 1-bit ones stay indexed with their palette.
BmpReadResult ReadBitmap(std::span<const uint8_t> bytes);
BmpReadResult ReadBitmapFile(const std::string& path);

// The whole file as bytes; empty for an empty image.
std::vector<uint8_t> EncodeBitmap(const Image& image);
// False when the image is empty or the file cannot be opened or written.
bool SaveBitmapFile(const Image& image, const std::string& path);

}  // namespace corvo
