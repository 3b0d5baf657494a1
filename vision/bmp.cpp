/*
 * Turns BMP bytes into an Image and an Image back into BMP bytes. Reading runs strictly forward:
 * signature, headers, masks, palette, pixel offset and rows, with each length checked before the
 * bytes behind it are read, and the first failed check ends it with an error result. The file
 * functions only move whole files in and out of memory around ReadBitmap and EncodeBitmap. Both
 * directions lean on the Image storing its rows as a bottom-up BMP does.
 */
#include "vision/bmp.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/file_ops.h"

namespace corvo {
namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
// Larger than any file that could hold an image the reader accepts (32-bit rows of kMaxBytes 24-bit pixels).
constexpr uint64_t kMaxFileBytes = uint64_t(Image::kMaxBytes) * 2;

// Little-endian, put together from single bytes, so neither the alignment of `p` nor the machine's
// byte order matters. The caller checks that the bytes exist.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

BmpReadResult Fail(BmpError error, std::string message) {
  BmpReadResult r;
  r.error = error;
  r.message = std::move(message);
  return r;
}

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint64_t max = 0;

  // Takes the mask apart into a shift and a largest value: 0x03E0 gives shift 5 and run 31, and 31
  // & 32 is 0, so it passes. A split mask such as 5 fails, since 5 & 6 is 4.
  bool Set(uint32_t m) {
    mask = m;
    if (m == 0) return false;
    shift = std::countr_zero(m);
    const uint64_t run = uint64_t(m) >> shift;
    if ((run & (run + 1)) != 0) return false;  // not one contiguous run of bits
    max = run;
    return true;
  }
  // Needs a Set that returned true, or `max` is zero and the division fails. Adding half of `max`
  // rounds to the nearest level: 16 of 31 gives (4080 + 15) / 31 = 132, and 31 gives 255. The
  // 64-bit product leaves room for a mask of all 32 bits.
  uint8_t Of(uint32_t pixel) const {
    const uint64_t v = (uint64_t(pixel) & mask) >> shift;
    return uint8_t((v * 255 + max / 2) / max);
  }
};

}  // namespace

BmpReadResult ReadBitmap(std::span<const uint8_t> bytes) {
  const uint64_t size = bytes.size();
  const uint8_t* d = bytes.data();
  if (size < 2) return Fail(BmpError::kTruncated, "file shorter than its signature");
  if (d[0] != 'B' || d[1] != 'M') return Fail(BmpError::kBadMagic, "file does not start with BM");
  // The four extra bytes are the information header's own size field, read next.
  if (size < kFileHeaderSize + 4) return Fail(BmpError::kTruncated, "file header is cut short");

  const uint32_t header_size = U32(d + 14);
  if (header_size != 40 && header_size != 52 && header_size != 56 && header_size != 108 && header_size != 124)
    return Fail(BmpError::kBadHeader, "unsupported information header of " + std::to_string(header_size) + " bytes");
  if (size < kFileHeaderSize + header_size) return Fail(BmpError::kTruncated, "information header is cut short");

  const uint8_t* h = d + kFileHeaderSize;
  const uint32_t pixel_offset = U32(d + 10);
  const int64_t width = int32_t(U32(h + 4));
  // Kept in 64 bits so that negating the lowest 32-bit height, -2147483648, cannot overflow; the
  // side limit then refuses it.
  const int64_t signed_height = int32_t(U32(h + 8));
  const uint16_t planes = U16(h + 12);
  const int bpp = U16(h + 14);
  const uint32_t compression = U32(h + 16);
  const uint32_t colours_used = U32(h + 32);

  if (planes != 1) return Fail(BmpError::kBadHeader, "plane count " + std::to_string(planes) + " is not 1");
  const bool top_down = signed_height < 0;
  const int64_t height = top_down ? -signed_height : signed_height;
  if (width <= 0 || height <= 0) return Fail(BmpError::kBadSize, "width or height is zero or negative");
  if (width > Image::kMaxSide || height > Image::kMaxSide) return Fail(BmpError::kBadSize, "picture is too large");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return Fail(BmpError::kUnsupportedDepth, std::to_string(bpp) + " bits per pixel is not supported");
  if (compression != kBiRgb && !(compression == kBiBitfields && (bpp == 16 || bpp == 32)))
    return Fail(BmpError::kUnsupportedCompression, "compression " + std::to_string(compression) + " at " +
                                                       std::to_string(bpp) + " bits is not supported");

  // Bit fields follow a 40-byte header; the longer headers carry them inside.
  uint64_t tables_start = kFileHeaderSize + header_size;
  Channel red, green, blue;
  if (bpp == 16 || bpp == 32) {
    // Without bit fields the layout is fixed: five bits a channel at 16 bits per pixel, eight at
    // 32.
    uint32_t masks[3] = {bpp == 16 ? 0x7C00u : 0xFF0000u, bpp == 16 ? 0x03E0u : 0xFF00u, bpp == 16 ? 0x001Fu : 0xFFu};
    if (compression == kBiBitfields) {
      // Every accepted header longer than 40 bytes has at least 52, so the three masks at 40 to 51
      // are already known to be there.
      const uint8_t* m = h + 40;
      if (header_size == kInfoHeaderSize) {
        if (size < tables_start + 12) return Fail(BmpError::kTruncated, "bit-field masks are cut short");
        m = d + tables_start;
        // Moves the start past the masks, so a pixel offset pointing into them is refused below.
        tables_start += 12;
      }
      for (int i = 0; i < 3; ++i) masks[i] = U32(m + 4 * i);
    }
    const uint64_t depth_bits = bpp == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    if (!red.Set(masks[0]) || !green.Set(masks[1]) || !blue.Set(masks[2]) ||
        ((masks[0] & masks[1]) | (masks[0] & masks[2]) | (masks[1] & masks[2])) != 0 ||
        ((uint64_t(masks[0]) | masks[1] | masks[2]) & ~depth_bits) != 0)
      return Fail(BmpError::kBadMasks, "bit-field masks are zero, overlapping, split or wider than the pixel");
  }

  std::vector<Colour> palette;
  // Stays equal to `tables_start` above 8 bits: a colour table there is not read, and the pixel
  // offset may skip over it.
  uint64_t tables_end = tables_start;
  if (bpp <= 8) {
    const uint64_t max_entries = uint64_t(1) << bpp;
    // Zero stands for a full table: 16 entries at 4 bits, so 64 bytes.
    const uint64_t entries = colours_used == 0 ? max_entries : colours_used;
    if (entries > max_entries)
      return Fail(BmpError::kBadPalette, std::to_string(entries) + " palette entries at " + std::to_string(bpp) + " bits");
    tables_end = tables_start + 4 * entries;
    if (tables_end > size) return Fail(BmpError::kTruncated, "palette is cut short");
    for (uint64_t i = 0; i < entries; ++i) {
      const uint8_t* e = d + tables_start + 4 * i;
      palette.push_back(Rgb(e[2], e[1], e[0]));
    }
  }

  if (pixel_offset < tables_start || pixel_offset > size)
    return Fail(BmpError::kBadOffset, "pixel offset " + std::to_string(pixel_offset) + " lies outside the pixel area");
  if (pixel_offset < tables_end) return Fail(BmpError::kBadPalette, "palette runs into the pixel rows");

  // Two sides within kMaxSide can still multiply to more than an image may hold; an empty image is
  // how that shows.
  Image image(int32_t(width), int32_t(height), bpp > 8 ? 24 : bpp);
  if (image.Empty()) return Fail(BmpError::kBadSize, "picture is too large");
  const uint64_t src_stride = uint64_t(Image::StrideFor(int32_t(width), bpp));
  // The last row must be complete too, its padding included. The sum is in 64 bits, so a large
  // offset cannot wrap round and pass.
  if (pixel_offset + src_stride * uint64_t(height) > size) return Fail(BmpError::kTruncated, "pixel rows are cut short");

  image.SetPalette(std::move(palette));
  for (int64_t r = 0; r < height; ++r) {
    const uint8_t* src = d + pixel_offset + uint64_t(r) * src_stride;
    // Row counts from the top, while a file with positive height starts at the bottom: of three
    // rows, file rows 0, 1, 2 go to 2, 1, 0.
    uint8_t* dst = image.Row(int32_t(top_down ? r : height - 1 - r));
    if (bpp == 24 || bpp <= 8) {
      // Same depth and padding on both sides: rows copy as they stand.
      std::memcpy(dst, src, size_t(src_stride));
      continue;
    }
    for (int64_t x = 0; x < width; ++x) {
      const uint32_t px = bpp == 16 ? U16(src + 2 * x) : U32(src + 4 * x);
      dst[3 * x] = blue.Of(px);
      dst[3 * x + 1] = green.Of(px);
      dst[3 * x + 2] = red.Of(px);
    }
  }
  BmpReadResult result;
  result.image = std::move(image);
  return result;
}

BmpReadResult ReadBitmapFile(const std::string& path) {
  if (!IsRegularFile(path)) return Fail(BmpError::kCannotOpen, path + " is not a readable file");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Fail(BmpError::kCannotOpen, "cannot open " + path);
  std::vector<uint8_t> bytes;
  // Stays -1 when seeking fails, which makes `read` false below.
  long length = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
  bool read = length >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  // Decided before the buffer is sized, so an oversized file costs no memory. `read` is tested
  // first because a negative length would turn into a huge unsigned one.
  const bool too_large = read && uint64_t(length) > kMaxFileBytes;
  if (read && !too_large) {
    bytes.resize(size_t(length));
    // A file that shrank since it was measured counts as unreadable. An empty one passes here and
    // is refused by ReadBitmap as truncated.
    read = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  std::fclose(f);
  if (too_large) return Fail(BmpError::kBadSize, path + " is too large for a picture");
  if (!read) return Fail(BmpError::kCannotOpen, "cannot read " + path);
  return ReadBitmap(bytes);
}

std::vector<uint8_t> EncodeBitmap(const Image& image) {
  std::vector<uint8_t> out;
  if (image.Empty()) return out;
  const uint32_t palette_bytes = uint32_t(image.Palette().size() * 4);
  // Rows start right after the palette: 14 + 40 + 1024 = 1078 for 256 colours, 54 with none.
  const uint32_t offset = uint32_t(kFileHeaderSize) + kInfoHeaderSize + palette_bytes;
  const uint32_t pixel_bytes = uint32_t(image.SizeBytes());
  out.reserve(size_t(offset) + pixel_bytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + pixel_bytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, uint32_t(image.Width()));
  Put32(out, uint32_t(image.Height()));  // positive: bottom-up rows, as the image stores them
  Put16(out, 1);
  Put16(out, uint32_t(image.BitsPerPixel()));
  Put32(out, kBiRgb);
  Put32(out, pixel_bytes);
  Put32(out, 3780);  // 96 pixels per inch, in pixels per metre
  Put32(out, 3780);
  Put32(out, uint32_t(image.Palette().size()));
  Put32(out, 0);
  for (Colour c : image.Palette()) {
    out.push_back(BlueOf(c));
    out.push_back(GreenOf(c));
    out.push_back(RedOf(c));
    out.push_back(0);
  }
  // The image's memory goes out in one block, padding included; this holds only while its stride
  // and row order match the file's.
  out.insert(out.end(), image.Bits(), image.Bits() + image.SizeBytes());
  return out;
}

bool SaveBitmapFile(const Image& image, const std::string& path) {
  // Checked before opening, since opening for writing would already have emptied an existing file.
  if (image.Empty()) return false;
  const std::vector<uint8_t> bytes = EncodeBitmap(image);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing comes first in the condition so that it happens even after a failed write. Buffered
  // bytes may reach the disk only here, so its result counts as well.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace corvo
