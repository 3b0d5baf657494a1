// The pictures in res/ui come from corvo-artgen: they must be exactly what it draws now, at the sizes the
// window expects, with faces that sit cleanly in their beds, a marker that keys out on white, and icon files
// that the resource compiler and the system's icon loader read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "artgen/png_reader.h"
#include "support/scratch_dir.h"
#include "tools/artgen/art_set.h"
#include "tools/artgen/icon_file.h"
#include "tools/artgen/pictures.h"
#include "vision/bmp.h"

namespace corvo {
namespace {

namespace fs = std::filesystem;

// Points into the source tree, so the committed pictures themselves are read.
const fs::path kArtDir = fs::path(CORVO_SOURCE_DIR) / "res" / "ui";

// Reads raw bytes, with no newline translation or skipped whitespace. A file that cannot be opened
// gives an empty vector and no failure here, so callers find out from the comparison or size check
// that follows.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed read is reported but does not stop the test; the caller goes on with whatever image the
// result holds.
Image Load(const std::string& name) {
  BmpReadResult r = ReadBitmapFile((kArtDir / name).string());
  EXPECT_TRUE(r.ok()) << name << ": " << r.message;
  return std::move(r.image);
}

TEST(ArtFiles, CommittedFilesAreExactlyARedraw) {
  const testing::ScratchDir scratch;
  const fs::path& dir = scratch.Dir();
  std::string error;
  ASSERT_TRUE(WriteArt(dir.string(), error)) << error;
  std::set<std::string> drawn, committed;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    drawn.insert(name);
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(kArtDir / name)) << name << " differs: run corvo-artgen";
  }
  for (const auto& entry : fs::directory_iterator(kArtDir)) committed.insert(entry.path().filename().string());
  // The loop above visits only the drawn files. Comparing the name sets also catches a file in
  // res/ui that is no longer drawn.
  EXPECT_EQ(drawn, committed);
}

TEST(ArtFiles, BitmapsHaveTheirSizes) {
  struct Size {
    int width, height;
  };
  std::vector<std::pair<std::string, Size>> expected{{"156.bmp", {kSkinWidth, kSkinHeight}},
                                                     {"158.bmp", {kMarkerSide, kMarkerSide}}};
  for (int id : {138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 159, 160,
                 161, 162, 163, 164}) {
    expected.push_back({std::to_string(id) + ".bmp", {kFaceWidth, kFaceHeight}});
  }
  // The loop below compares pictures with these same constants, so a change to both would pass
  // there. The literal numbers pin the skin's size itself.
  ASSERT_EQ(kSkinWidth, 227);
  ASSERT_EQ(kSkinHeight, 328);
  for (const auto& [name, size] : expected) {
    const Image image = Load(name);
    EXPECT_EQ(image.Width(), size.width) << name;
    EXPECT_EQ(image.Height(), size.height) << name;
    EXPECT_EQ(image.BitsPerPixel(), 24) << name;
  }
}

TEST(ArtFiles, FacesSitInTheirBedsBlueWhenUsableGreyWhenDisabled) {
  const Image skin = Load("156.bmp");
  struct Face {
    int id;
    bool disabled;
  };
  const Face faces[] = {{150, false}, {151, false}, {152, false}, {164, true}, {153, false}, {159, true},
                        {144, false}, {162, true},  {147, false}, {163, true}, {138, false}, {160, true},
                        {141, false}, {143, false}, {161, true}};
  for (const Face& f : faces) {
    const Image face = Load(std::to_string(f.id) + ".bmp");
    // Each face is held against every bed, not just one, so any of them can be shown in any bed.
    for (const Point& bed : kButtonBeds) {
      // The corners outside the rounded outline are the bed itself.
      EXPECT_EQ(face.GetPixel(0, 0), skin.GetPixel(bed.x, bed.y)) << f.id;
      EXPECT_EQ(face.GetPixel(kFaceWidth - 1, kFaceHeight - 1),
                skin.GetPixel(bed.x + kFaceWidth - 1, bed.y + kFaceHeight - 1))
          << f.id;
    }
    // One pixel, four in from the left at half height, stands for the body colour. Grey means blue
    // and red less than 24 apart; blue means blue ahead of red by more than 60.
    const Colour body = face.GetPixel(4, kFaceHeight / 2);
    if (f.disabled) {
      EXPECT_LT(std::abs(int(BlueOf(body)) - int(RedOf(body))), 24) << f.id;
    } else {
      EXPECT_GT(int(BlueOf(body)), int(RedOf(body)) + 60) << f.id;
    }
  }
}

TEST(ArtFiles, MarkerIsARedGemOnTransparentWhite) {
  const Image marker = Load("158.bmp");
  int red = 0;
  for (int y = 0; y < marker.Height(); ++y) {
    for (int x = 0; x < marker.Width(); ++x) {
      const Colour c = marker.GetPixel(x, y);
      // Only exact white is keyed out. A pixel of 254, 254, 254 would be painted, and it fails the
      // test below because its red is not 60 above its green.
      if (c == Rgb(255, 255, 255)) {
        continue;
      }
      // Anything not keyed out must be clearly red: a near-white fringe would show as a halo on the card.
      EXPECT_GE(int(RedOf(c)), int(GreenOf(c)) + 60) << x << "," << y;
      EXPECT_GE(int(RedOf(c)), int(BlueOf(c)) + 60) << x << "," << y;
      ++red;
    }
  }
  // Without a minimum, an entirely white picture would pass the loop above.
  EXPECT_GT(red, 150);
  // The top row and the left column must be fully transparent.
  for (int i = 0; i < kMarkerSide; ++i) {
    EXPECT_EQ(marker.GetPixel(i, 0), Rgb(255, 255, 255));
    EXPECT_EQ(marker.GetPixel(0, i), Rgb(255, 255, 255));
  }
}

// Reads a little-endian number by starting at its last byte: 28 00 in hex gives 0x0028, which is
// 40. Nothing is checked against the vector's end, so callers must know that `at + bytes` fits.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
  return v;
}

// Some of the picture is opaque and some transparent.
void ExpectOpaqueAndClear(const std::vector<uint8_t>& alphas, uint32_t side) {
  int opaque = 0, clear = 0;
  for (uint8_t alpha : alphas) {
    opaque += alpha == 255;
    clear += alpha == 0;
  }
  // More than a fifth must be opaque: for side 16 that is 256 / 5 = 51, so at least 52 pixels. One
  // clear pixel is enough for the other half.
  EXPECT_GT(opaque, int(side * side) / 5);
  EXPECT_GT(clear, 0);
}

TEST(ArtFiles, IconsAreWellFormedIconFiles) {
  struct Case {
    const char* name;
    std::vector<int> sides;
  };
  // The order of the sides counts, since directory entries are compared with them by index.
  const Case cases[] = {{"128.ico", {32, 16, 20, 24, 48, 256}}, {"133.ico", {16}}, {"134.ico", {16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> b = ReadAll(kArtDir / c.name);
    // Fatal, because the header reads below need these six bytes: a zero word, type 1 for icons,
    // and the number of images.
    ASSERT_GE(b.size(), 6u);
    EXPECT_EQ(Le(b, 0, 2), 0u);
    EXPECT_EQ(Le(b, 2, 2), 1u);
    ASSERT_EQ(Le(b, 4, 2), c.sides.size());
    // Where the next image must begin. It starts just behind the six-byte header and the 16-byte
    // entries: 102 for six images, 22 for one.
    size_t end = 6 + 16 * c.sides.size();
    for (size_t i = 0; i < c.sides.size(); ++i) {
      const size_t e = 6 + 16 * i;
      const uint32_t side = uint32_t(c.sides[i]);
      SCOPED_TRACE(side);
      // A directory entry spells 256 as 0.
      EXPECT_EQ(b[e], side % 256);
      EXPECT_EQ(b[e + 1], side % 256);
      EXPECT_EQ(Le(b, e + 6, 2), 32u);
      const uint32_t bytes = Le(b, e + 8, 4), offset = Le(b, e + 12, 4);
      EXPECT_EQ(offset, end) << "images follow the directory back to back";
      // Must hold before the copy below, which would otherwise read past the end of the file.
      ASSERT_LE(size_t(offset) + bytes, b.size());
      end = offset + bytes;
      const std::vector<uint8_t> image(b.begin() + offset, b.begin() + offset + bytes);
      if (side == 256) {
        // Windows reads the largest size as a PNG file, of the picture corvo-artgen draws.
        const testing::DecodedPng png = testing::DecodePng(image);
        ASSERT_EQ(png.error, "");
        ASSERT_EQ(png.width, 256);
        ASSERT_EQ(png.height, 256);
        const Canvas drawn = DrawAppIcon(256);
        std::vector<uint8_t> alphas;
        for (int y = 0; y < 256; ++y) {
          for (int x = 0; x < 256; ++x) {
            // Four bytes a pixel, row by row from the top: x = 2, y = 1 starts at (256 + 2) * 4 =
            // 1032.
            const uint8_t* p = png.rgba.data() + (size_t(y) * 256 + size_t(x)) * 4;
            const Rgba d = drawn.At(x, y);
            // The canvas keeps alpha from 0 to 1 but colours already on the 0 to 255 scale, so
            // only alpha is multiplied before rounding.
            const long a = std::lround(d.a * 255);
            ASSERT_EQ(p[3], a) << x << "," << y;
            // The colour of a fully transparent pixel is never seen, so it is not compared.
            if (a > 0) {
              ASSERT_EQ(p[0], std::lround(d.r)) << x << "," << y;
              ASSERT_EQ(p[1], std::lround(d.g)) << x << "," << y;
              ASSERT_EQ(p[2], std::lround(d.b)) << x << "," << y;
            }
            alphas.push_back(p[3]);
          }
        }
        ExpectOpaqueAndClear(alphas, side);
        // The checks below are for images stored as a bitmap with a mask, which a PNG does not
        // have.
        continue;
      }
      // Mask rows hold one bit a pixel and are padded to whole 32-bit words: 4 bytes for sides 16
      // to 32, 8 for 48.
      const uint32_t mask_stride = (side + 31) / 32 * 4;
      // A 40-byte header, four bytes a pixel, then the mask. Side 16 gives 40 + 1024 + 64 = 1128.
      // Fatal, since the pixel loop below indexes by this layout.
      ASSERT_EQ(bytes, 40 + side * side * 4 + mask_stride * side);
      EXPECT_EQ(Le(image, 0, 4), 40u);
      EXPECT_EQ(Le(image, 4, 4), side);
      // The icon format states twice the height, counting the colour rows and the mask rows
      // together.
      EXPECT_EQ(Le(image, 8, 4), side * 2);
      EXPECT_EQ(Le(image, 14, 2), 32u);
      // The AND mask agrees with the alpha.
      std::vector<uint8_t> alphas;
      for (uint32_t p = 0; p < side * side; ++p) {
        const uint8_t alpha = image[40 + p * 4 + 3];
        const uint32_t row = p / side, col = p % side;
        // The leftmost pixel is the highest bit of its byte: column 10 is bit 0x20 of byte 1.
        // Colour and mask rows are stored in the same order, so one row number serves both.
        const bool masked = image[40 + side * side * 4 + row * mask_stride + col / 8] & (0x80 >> (col % 8));
        EXPECT_EQ(masked, alpha == 0) << p;
        alphas.push_back(alpha);
      }
      ExpectOpaqueAndClear(alphas, side);
    }
    // The last image ends with the file, so no stray bytes follow it.
    EXPECT_EQ(end, b.size());
  }
  // An icon that cannot be built gives an empty result instead of a damaged file: here a picture
  // that is not square, then a list with no pictures.
  EXPECT_TRUE(EncodeIcon({Canvas(16, 15, Rgba{})}).empty());
  EXPECT_TRUE(EncodeIcon({}).empty());
  EXPECT_TRUE(EncodeIcon({DrawAppIcon(17)}).empty()) << "no layout of its own: no picture";
}

}  // namespace
}  // namespace corvo
