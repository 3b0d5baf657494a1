/*
 * Checks the bitmap reader and writer against each other and against bytes laid out by hand.
 * Pictures from Pattern go through EncodeBitmap or SaveBitmapFile and must come back equal, while
 * FileLayout and Build write headers, masks, palettes and rows directly, so that variants the
 * writer does not produce can be read too. Damage is made by editing or cutting a valid file. Each
 * refusal must name its own error and leave the image empty.
 */
#include "vision/bmp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/scratch_dir.h"

namespace corvo {
namespace {

// Makes a picture that changes along both axes, so that swapped rows, columns or channels show up.
// Palette entry i has green 255 - i, so no two entries are alike and a colour names one index.
Image Pattern(int32_t w, int32_t h, int bpp) {
  Image img(w, h, bpp);
  if (img.IsIndexed()) {
    std::vector<Colour> palette;
    for (uint32_t i = 0; i < (1u << bpp); ++i) palette.push_back(Rgb(uint8_t(i * 37), uint8_t(255 - i), uint8_t(i * 5)));
    img.SetPalette(palette);
  }
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Keeps the index inside the palette: at 4 bits, pixel (8, 2) gives 24 + 14 = 38, and 38 %
      // 16 = 6.
      const uint32_t i = uint32_t(x * 3 + y * 7) % (img.IsIndexed() ? (1u << bpp) : 256u);
      img.SetPixel(x, y, img.IsIndexed() ? img.Palette()[i] : Rgb(uint8_t(i), uint8_t(x * 20), uint8_t(y * 30)));
    }
  return img;
}

// A folder of this process's own: another test program may be writing beside it.
std::string TempPath(const std::string& name) {
  static const testing::ScratchDir dir;
  return dir.Path(name);
}

TEST(BmpRoundTrip, EveryDepthAndRowPadding) {
  // Rows are padded to four bytes. At 24 bits the widths 1, 2, 3, 5 and 8 need 1, 2, 3, 1 and 0
  // bytes of padding; 33 pixels at 1 bit take 5 bytes, padded to 8.
  const struct { int32_t w, h; int bpp; } cases[] = {
      {1, 1, 24}, {2, 3, 24}, {3, 2, 24}, {5, 4, 24}, {8, 1, 24}, {7, 5, 8}, {9, 3, 4}, {33, 2, 1}, {1, 1, 1},
  };
  for (const auto& c : cases) {
    const Image img = Pattern(c.w, c.h, c.bpp);
    const std::string path = TempPath("round.bmp");
    ASSERT_TRUE(SaveBitmapFile(img, path));
    const BmpReadResult back = ReadBitmapFile(path);
    ASSERT_TRUE(back.ok()) << back.message;
    EXPECT_EQ(back.image.BitsPerPixel(), c.bpp);
    EXPECT_TRUE(back.image == img) << c.w << "x" << c.h << "x" << c.bpp;
    std::remove(path.c_str());
  }
}

TEST(BmpWrite, StandardLayout) {
  const Image img = Pattern(5, 2, 24);
  const std::vector<uint8_t> b = EncodeBitmap(img);
  // Five pixels take 15 bytes, padded to 16, for each of the two rows.
  ASSERT_EQ(b.size(), 14u + 40u + 16u * 2u);
  auto u32 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(u32(2), b.size());
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 5u);
  EXPECT_EQ(u32(22), 2u);  // positive height: bottom-up
  // First stored row is the picture's bottom row, blue first.
  const Colour bottom_left = img.GetPixel(0, 1);
  EXPECT_EQ(b[54], BlueOf(bottom_left));
  EXPECT_EQ(b[56], RedOf(bottom_left));

  const std::vector<uint8_t> p = EncodeBitmap(Pattern(3, 1, 4));
  // Three 4-bit pixels fill two bytes, padded to 4, after a palette of 16 four-byte entries.
  EXPECT_EQ(p.size(), 14u + 40u + 16u * 4u + 4u);
  EXPECT_EQ(p[46], 16);  // colours used
  EXPECT_TRUE(EncodeBitmap(Image()).empty());
}

TEST(BmpWrite, FailsOnEmptyImageOrUnopenablePath) {
  EXPECT_FALSE(SaveBitmapFile(Image(), TempPath("empty.bmp")));
  EXPECT_FALSE(SaveBitmapFile(Pattern(2, 2, 24), TempPath("no/such/dir/x.bmp")));
  // A folder is tried as well as a missing file: a path that exists but holds no readable file
  // must give the same error.
  for (const std::string& path : {TempPath("missing.bmp"), std::filesystem::temp_directory_path().string()}) {
    const BmpReadResult r = ReadBitmapFile(path);
    EXPECT_EQ(r.error, BmpError::kCannotOpen) << path;
    EXPECT_TRUE(r.image.Empty());
  }
}

// A file written field by field, so that every variant and every damage is built in the test.
struct FileLayout {
  int32_t width = 3;
  int32_t height = 2;
  int bpp = 24;
  uint32_t compression = 0;
  uint32_t header = 40;
  std::vector<uint32_t> masks;  // after a 40-byte header, inside longer ones
  // The number of entries Build really writes. It is kept apart from colours_used, which is only
  // what the header claims; 0 there stands for the full palette of the depth, as the 1-bit picture
  // below relies on.
  uint32_t palette_entries = 0;
  uint32_t colours_used = 0;
};

FileLayout Layout(int32_t width, int32_t height, int bpp, uint32_t compression = 0, uint32_t header = 40,
              std::vector<uint32_t> masks = {}) {
  FileLayout s;
  s.width = width;
  s.height = height;
  s.bpp = bpp;
  s.compression = compression;
  s.header = header;
  s.masks = std::move(masks);
  return s;
}

// Writes the low bytes of v, lowest first, over bytes that must already exist, since b is not
// grown. Put(b, 28, 24, 2) stores 24, 0.
void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes = 4) {
  for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

std::vector<uint8_t> Build(const FileLayout& s, const std::vector<uint8_t>& rows) {
  // A 40-byte header has no room for masks, so they take 12 extra bytes between it and the
  // palette. With 5-6-5 fields the pixels then start at 14 + 40 + 12 = 66.
  const bool masks_after = s.header == 40 && !s.masks.empty();
  const size_t offset = 14 + s.header + (masks_after ? 12 : 0) + 4 * s.palette_entries;
  std::vector<uint8_t> b(offset, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, uint32_t(offset + rows.size()));
  Put(b, 10, uint32_t(offset));
  Put(b, 14, s.header);
  Put(b, 18, uint32_t(s.width));
  Put(b, 22, uint32_t(s.height));
  Put(b, 26, 1, 2);
  Put(b, 28, uint32_t(s.bpp), 2);
  Put(b, 30, s.compression);
  Put(b, 46, s.colours_used);
  // Both branches come to byte 54: right behind a 40-byte header, or at offset 40 inside a longer
  // one.
  for (size_t i = 0; i < s.masks.size(); ++i) Put(b, 14 + (masks_after ? s.header : 40) + 4 * i, s.masks[i]);
  const size_t palette_at = 14 + s.header + (masks_after ? 12 : 0);
  // Entry i reads back as Rgb(200, i + 1, 10 * i), so entry 2 is (200, 3, 20). The fourth byte
  // stays 0.
  for (uint32_t i = 0; i < s.palette_entries; ++i) {
    b[palette_at + 4 * i] = uint8_t(10 * i);      // blue
    b[palette_at + 4 * i + 1] = uint8_t(i + 1);  // green
    b[palette_at + 4 * i + 2] = uint8_t(200);    // red
  }
  // The rows go in as given, so the caller has to supply the padding and the file's row order.
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

TEST(BmpRead, TrueColourVariants) {
  // Two rows of three pixels each, given as file rows (first row first) with padding.
  const Colour a = Rgb(255, 0, 0), c = Rgb(0, 0, 255), w = Rgb(255, 255, 255), k = Rgb(0, 0, 0);
  struct Case {
    const char* name;
    FileLayout layout;
    std::vector<uint8_t> rows;
    Colour top_left, top_right, bottom_left, bottom_middle;
  };
  // The first file row holds red, blue and white, the second black. Bottom-up files therefore show
  // black on top and red at the bottom left; a negative height turns that round. Fields are read
  // lowest byte first: with red's mask at 0x0000FF00, the bytes 0, 255, 0, 0 are pure red.
  const Case cases[] = {
      {"24-bit bottom-up", Layout(3, 2, 24), {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       k, k, a, c},
      {"24-bit top-down", Layout(3, -2, 24), {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       a, w, k, k},
      {"32-bit plain", Layout(3, 2, 32), {0, 0, 255, 9, 255, 0, 0, 9, 255, 255, 255, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       k, k, a, c},
      {"32-bit fields after header", Layout(3, 2, 32, 3, 40, {0x0000FF00, 0x00FF0000, 0xFF000000}),
       {0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, k, k, a, c},
      {"32-bit fields in a 124-byte header", Layout(3, -2, 32, 3, 124, {0x00FF0000, 0x0000FF00, 0x000000FF}),
       {0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, a, w, k, k},
      {"32-bit plain in a 108-byte header", Layout(3, 2, 32, 0, 108, {1, 2, 4}),  // masks ignored without bit fields
       {0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, k, k, a, c},
      {"16-bit 5-5-5", Layout(3, 2, 16), {0x00, 0x7C, 0x1F, 0x00, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, k, k, a, c},
      {"16-bit 5-6-5 fields", Layout(3, 2, 16, 3, 40, {0xF800, 0x07E0, 0x001F}),
       {0x00, 0xF8, 0x1F, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, k, k, a, c},
  };
  for (const Case& t : cases) {
    const BmpReadResult r = ReadBitmap(Build(t.layout, t.rows));
    ASSERT_TRUE(r.ok()) << t.name << ": " << r.message;
    ASSERT_EQ(r.image.Width(), 3) << t.name;
    ASSERT_EQ(r.image.Height(), 2) << t.name;
    EXPECT_EQ(r.image.BitsPerPixel(), 24) << t.name;
    EXPECT_EQ(r.image.GetPixel(0, 0), t.top_left) << t.name;
    EXPECT_EQ(r.image.GetPixel(2, 0), t.top_right) << t.name;
    EXPECT_EQ(r.image.GetPixel(0, 1), t.bottom_left) << t.name;
    EXPECT_EQ(r.image.GetPixel(1, 1), t.bottom_middle) << t.name;
  }
}

TEST(BmpRead, BitFieldChannelsScaleToFullRange) {
  // 5-6-5: red 16 of 31, green 63 of 63, blue 1 of 31.
  const uint16_t px = uint16_t(16 << 11 | 63 << 5 | 1);
  const BmpReadResult r =
      ReadBitmap(Build(Layout(1, 1, 16, 3, 40, {0xF800, 0x07E0, 0x001F}), {uint8_t(px), uint8_t(px >> 8), 0, 0}));
  ASSERT_TRUE(r.ok()) << r.message;
  // Each field is scaled by its own maximum and rounded: 16 * 255 / 31 = 131.6 gives 132, 63 of 63
  // gives 255, and 1 * 255 / 31 = 8.2 gives 8. A plain shift by three would make red 128.
  EXPECT_EQ(r.image.GetPixel(0, 0), Rgb(132, 255, 8));
}

TEST(BmpRead, PalettisedKeepsIndicesAndShortPalettes) {
  // 4-bit, 3 palette entries: indices 0, 1, 2 and 7 (past the palette: black).
  FileLayout layout = Layout(4, 1, 4);
  layout.palette_entries = 3;
  layout.colours_used = 3;
  // The high half of a byte is the left pixel, so 0x01, 0x27 spell 0, 1, 2, 7; two bytes of
  // padding follow.
  const BmpReadResult r = ReadBitmap(Build(layout, {0x01, 0x27, 0, 0}));
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.image.BitsPerPixel(), 4);
  EXPECT_TRUE(r.image.IsIndexed());
  EXPECT_EQ(r.image.GetPixel(0, 0), Rgb(200, 1, 0));
  EXPECT_EQ(r.image.GetPixel(1, 0), Rgb(200, 2, 10));
  EXPECT_EQ(r.image.GetPixel(2, 0), Rgb(200, 3, 20));
  EXPECT_EQ(r.image.GetPixel(3, 0), Rgb(0, 0, 0));

  FileLayout mono = Layout(10, -2, 1);
  mono.palette_entries = 2;
  // The highest bit is the leftmost pixel. In the first row 0x80 sets pixel 0 and 0x40 in the
  // second byte sets pixel 9; in the second row 0x01 sets pixel 7.
  const BmpReadResult m = ReadBitmap(Build(mono, {0x80, 0x40, 0, 0, 0x01, 0x00, 0, 0}));
  ASSERT_TRUE(m.ok()) << m.message;
  EXPECT_EQ(m.image.GetPixel(0, 0), Rgb(200, 2, 10));
  EXPECT_EQ(m.image.GetPixel(9, 0), Rgb(200, 2, 10));
  EXPECT_EQ(m.image.GetPixel(1, 0), Rgb(200, 1, 0));
  EXPECT_EQ(m.image.GetPixel(7, 1), Rgb(200, 2, 10));
}

std::vector<uint8_t> Valid24() { return EncodeBitmap(Pattern(3, 2, 24)); }
std::vector<uint8_t> Valid8() { return EncodeBitmap(Pattern(3, 2, 8)); }

TEST(BmpRead, RejectsDamagedFiles) {
  using Edit = std::function<void(std::vector<uint8_t>&)>;
  // Each edit works on a fresh valid file, so one fault is present at a time. Valid24 has 14 + 40
  // + 2 * 12 = 78 bytes; a pixel offset of 60 leaves 18 of the 24 needed.
  auto field = [](size_t at, uint32_t v, int bytes = 4) { return Edit([=](std::vector<uint8_t>& b) { Put(b, at, v, bytes); }); };
  auto cut = [](size_t n) { return Edit([=](std::vector<uint8_t>& b) { b.resize(n); }); };
  struct Case {
    const char* name;
    bool palettised;
    Edit edit;
    BmpError error;
  };
  const Case cases[] = {
      {"empty", false, cut(0), BmpError::kTruncated},
      {"one byte", false, cut(1), BmpError::kTruncated},
      {"file header only", false, cut(14), BmpError::kTruncated},
      {"half an info header", false, cut(30), BmpError::kTruncated},
      {"last pixel byte missing", false, cut(14 + 40 + 24 - 1), BmpError::kTruncated},
      {"palette cut", true, cut(14 + 40 + 100), BmpError::kTruncated},
      {"wrong magic", false, field(0, 'B' | 'A' << 8, 2), BmpError::kBadMagic},
      {"core header", false, field(14, 12), BmpError::kBadHeader},
      {"huge header", false, field(14, 0xFFFFFFFF), BmpError::kBadHeader},
      {"two planes", false, field(26, 2, 2), BmpError::kBadHeader},
      {"offset inside the header", false, field(10, 20), BmpError::kBadOffset},
      {"offset past the end", false, field(10, 0xFFFFFFF0), BmpError::kBadOffset},
      {"offset leaves too few pixel bytes", false, field(10, 60), BmpError::kTruncated},
      {"zero width", false, field(18, 0), BmpError::kBadSize},
      {"negative width", false, field(18, uint32_t(-3)), BmpError::kBadSize},
      {"zero height", false, field(22, 0), BmpError::kBadSize},
      {"most negative height", false, field(22, 0x80000000), BmpError::kBadSize},
      {"width over the limit", false, field(18, Image::kMaxSide + 1), BmpError::kBadSize},
      {"too many bytes", false,
       [](std::vector<uint8_t>& b) {
         // Together 30000 x 30000 pixels need 2.7 billion bytes. The side alone is within the
         // limit: with a width of 3, the same height gets past the size check and fails as
         // truncated.
         Put(b, 18, 30000);
         Put(b, 22, 30000);
       },
       BmpError::kBadSize},
      {"pixel rows far past the end", false, field(22, 30000), BmpError::kTruncated},
      {"two bits per pixel", false, field(28, 2, 2), BmpError::kUnsupportedDepth},
      {"zero bits per pixel", false, field(28, 0, 2), BmpError::kUnsupportedDepth},
      {"run-length compressed", true, field(30, 1), BmpError::kUnsupportedCompression},
      {"bit fields at 24 bits", false, field(30, 3), BmpError::kUnsupportedCompression},
      {"compressed as an embedded picture", false, field(30, 5), BmpError::kUnsupportedCompression},
      {"palette larger than the depth", true, field(46, 257), BmpError::kBadPalette},
      {"absurd palette count", true, field(46, 0xFFFFFFFF), BmpError::kBadPalette},
      {"pixels inside the palette", true, field(10, 14 + 40 + 16), BmpError::kBadPalette},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = c.palettised ? Valid8() : Valid24();
    c.edit(b);
    const BmpReadResult r = ReadBitmap(b);
    EXPECT_EQ(r.error, c.error) << c.name << ": " << r.message;
    EXPECT_TRUE(r.image.Empty()) << c.name;
    EXPECT_FALSE(r.message.empty()) << c.name;
  }
}

TEST(BmpRead, RejectsBadBitFieldMasks) {
  const std::vector<uint32_t> masks[] = {
      {0, 0x00FF00, 0x0000FF},            // a channel without bits
      {0xFF0000, 0x00FF00, 0x00FF01},     // overlapping
      {0xF0F000, 0x000F00, 0x0000FF},     // split run
      {0x1F0000, 0x00FF00, 0x0000FF},     // wider than a 16-bit pixel
  };
  for (size_t i = 0; i < std::size(masks); ++i) {
    // Only the last set is tried at 16 bits, where red's mask lies above the pixel's highest bit.
    const int bpp = i == 3 ? 16 : 32;
    const BmpReadResult r = ReadBitmap(Build(Layout(1, 1, bpp, 3, 40, masks[i]), {0, 0, 0, 0}));
    EXPECT_EQ(r.error, BmpError::kBadMasks) << i;
  }
  // Masks promised after the header but the file ends first.
  std::vector<uint8_t> b = Build(Layout(1, 1, 32, 3, 40, {0xFF0000, 0xFF00, 0xFF}), {0, 0, 0, 0});
  // Leaves 8 of the 12 mask bytes, so red and green are there and blue is not.
  b.resize(14 + 40 + 8);
  EXPECT_EQ(ReadBitmap(b).error, BmpError::kTruncated);
}

TEST(BmpRead, EveryPrefixOfAValidFileIsRejected) {
  // Under the address sanitizer this also proves that no prefix is read past its end.
  const std::vector<std::vector<uint8_t>> files = {
      Valid24(), Valid8(), EncodeBitmap(Pattern(9, 3, 1)),
      Build(Layout(3, 2, 32, 3, 124, {0xFF0000, 0xFF00, 0xFF}), std::vector<uint8_t>(24, 7)),
      Build(Layout(3, 2, 16, 3, 40, {0xF800, 0x07E0, 0x001F}), std::vector<uint8_t>(16, 7))};
  for (const std::vector<uint8_t>& full : files) {
    // The whole file must read first, or the prefixes below could fail for a reason other than
    // their length.
    ASSERT_TRUE(ReadBitmap(full).ok());
    for (size_t n = 0; n < full.size(); ++n) {
      // Each prefix gets a vector of its own. Read from within the full file, a step past n would
      // land on valid bytes and go unnoticed.
      const std::vector<uint8_t> prefix(full.begin(), full.begin() + std::ptrdiff_t(n));
      const BmpReadResult r = ReadBitmap(prefix);
      EXPECT_FALSE(r.ok()) << "prefix of " << n << " bytes";
      EXPECT_TRUE(r.image.Empty());
    }
  }
}

}  // namespace
}  // namespace corvo
