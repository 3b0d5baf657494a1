#include "vision/text_recog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gamesim/digit_font.h"
#include "platform/debug_log.h"
#include "support/fake_desktop.h"
#include "support/scratch_dir.h"
#include "tools/glyphgen/glyph_table_builder.h"
#include "vision/bmp.h"
#include "vision/fingerprint.h"
#include "vision/glyph_table.h"

namespace corvo {
namespace {

using testing::FakeDesktop;

constexpr Colour kWhite = Rgb(254, 254, 254);
constexpr Colour kBlue = Rgb(51, 102, 255);
constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr WindowId kGame = 100;

void Paint(Image& img, const GlyphPicture& p, int32_t x, int32_t y, Colour ink) {
  for (int32_t j = 0; j < p.height; ++j)
    for (int32_t i = 0; i < p.width; ++i)
      if (p.Ink(i, j)) img.SetPixel(x + i, y + j, ink);
}

Image PictureImage(const GlyphPicture& p, Colour ink = kWhite, Colour background = kBlack) {
  Image img(p.width, p.height);
  img.Fill(background);
  Paint(img, p, 0, 0, ink);
  return img;
}

std::vector<std::span<const int32_t>> Entries(int32_t set_id) {
  std::vector<std::span<const int32_t>> out;
  GlyphSection s;
  if (!FindGlyphSection(GlyphTable(), set_id, s)) return out;
  std::span<const int32_t> rest = s.glyphs, entry;
  while (NextGlyphEntry(rest, entry)) out.push_back(entry);
  return out;
}

// The score as defined, on expanded pictures: ink is anything but the background.
int32_t ReferenceScore(const Image& a, const Image& b, Colour background) {
  const int32_t w = std::max(a.Width(), b.Width()), h = std::max(a.Height(), b.Height());
  int64_t common = 0, ink_a = 0, ink_b = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const bool pa = a.InBounds(x, y) && a.GetPixel(x, y) != background;
      const bool pb = b.InBounds(x, y) && b.GetPixel(x, y) != background;
      common += pa && pb;
      ink_a += pa;
      ink_b += pb;
    }
  const int64_t larger = std::max(ink_a, ink_b);
  if (larger == 0) return 0;
  // Stored, so that the 32-bit build rounds to double as the definition does.
  volatile double quotient = double(common) / double(larger);
  volatile double percent = quotient * 100.0;
  return int32_t(percent);
}

// A table entry drawn back into a picture.
Image EntryImage(std::span<const int32_t> entry) {
  std::vector<std::vector<int32_t>> rows(1);
  for (int32_t v : entry) {
    if (v < 0) break;
    if (v == 0)
      rows.emplace_back();
    else
      rows.back().push_back(v);
  }
  rows.pop_back();
  int32_t width = 0;
  for (int32_t v : rows.empty() ? std::vector<int32_t>{} : rows[0]) width += v;
  Image img(std::max(width, 1), std::max<int32_t>(int32_t(rows.size()), 1));
  for (size_t y = 0; y < rows.size(); ++y) {
    int32_t x = 0;
    for (size_t k = 0; k < rows[y].size(); ++k)
      for (int32_t i = 0; i < rows[y][k]; ++i, ++x)
        if (k & 1) img.SetPixel(x, int32_t(y), kWhite);
  }
  return img;
}

class TextRecogTest : public ::testing::Test {
 protected:
  TextRecogTest() : capture(desktop), reader(capture) {
    window.Fill(kBlack);
    reader.Setup(kGame, 400, 200, kLargeDigitSet);
  }

  // Puts the window picture in place and reads a rectangle of it.
  std::string Read(const Rect& r, Colour ink = kWhite, int32_t tolerance = 5, int32_t step = 1, bool trim = true,
                   bool learn = false) {
    capture.SetWindowImage(window);
    return reader.ReadText(r.left, r.top, r.right, r.bottom, ink, kBlack, learn, tolerance, step, trim);
  }

  FakeDesktop desktop;
  ScreenCapture capture;
  TextRecog reader;
  Image window{400, 200};
};

TEST_F(TextRecogTest, ReadsNumbersAtTheGameSizes) {
  struct Case {
    std::string text;
    DigitFace face;
    Colour drawn;  // within the tolerance of the ink looked for
    Colour ink;
    int32_t tolerance;
  };
  const Case cases[] = {
      {"7", DigitFace::kLarge, kWhite, kWhite, 5},
      {"48", DigitFace::kLarge, Rgb(250, 251, 254), kWhite, 5},
      {"15", DigitFace::kLarge, Rgb(54, 100, 252), kBlue, 5},
      {"0123456789", DigitFace::kLarge, kWhite, kWhite, 5},
      {"0123456789", DigitFace::kCounter13, Rgb(255, 255, 255), Rgb(255, 255, 255), 25},
      {"9876543210", DigitFace::kCounter13Bold, Rgb(235, 240, 245), Rgb(255, 255, 255), 25},
      {"0123456789", DigitFace::kCounter9, Rgb(255, 255, 255), Rgb(255, 255, 255), 25},
      {"0123456789", DigitFace::kCounter10, Rgb(255, 255, 255), Rgb(255, 255, 255), 25},
      {"0123456789", DigitFace::kCounter9Alt, Rgb(255, 255, 255), Rgb(255, 255, 255), 25},
      {"1200", DigitFace::kCounter13Bold, Rgb(255, 255, 255), Rgb(255, 255, 255), 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " face " + std::to_string(int(c.face)));
    const GlyphPicture n = RenderNumber(c.text, c.face);
    window.Fill(kBlack);
    Paint(window, n, 13, 11, c.drawn);
    reader.Setup(kGame, 400, 200, c.face == DigitFace::kLarge ? kLargeDigitSet : kSmallDigitSet);
    // A card cell's 54 x 47 rectangle for the large digits; wide enough for ten digits otherwise.
    const Rect r{10, 5, std::max(10 + 53, 13 + n.width + 2), 5 + 46};
    const std::string text = Read(r, c.ink, c.tolerance);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(TextRecog::TextToNumber(text), TextRecog::TextToNumber(c.text));
  }
}

TEST_F(TextRecogTest, InkOfAnotherColourIsNotRead) {
  Paint(window, RenderNumber("25", DigitFace::kLarge), 13, 11, kBlue);
  EXPECT_EQ(Read({10, 5, 63, 51}, kWhite), "");
  EXPECT_EQ(Read({10, 5, 63, 51}, kBlue), "25");
}

TEST_F(TextRecogTest, GlyphsCutAtTheRectangleEdges) {
  FontGlyph one{}, two{};
  ASSERT_TRUE(FaceGlyph(DigitFace::kLarge, '1', one));
  ASSERT_TRUE(FaceGlyph(DigitFace::kLarge, '2', two));
  const GlyphPicture pair = RenderNumber("12", DigitFace::kLarge);
  Paint(window, pair, 20, 10, kWhite);
  const int32_t ink_left = 21, ink_right = 20 + pair.width - 2;  // first and last inked columns
  const int32_t second_ink = 20 + one.width;                     // first inked column of the '2'
  struct Case {
    int32_t left, right;
    std::string text;
  };
  const Case cases[] = {
      {ink_left - 1, ink_right + 1, "12"},
      {ink_left - 5, ink_right + 9, "12"},
      {ink_left, ink_right + 1, "2"},         // the '1' touches the left edge: skipped
      {ink_left + 3, ink_right + 1, "2"},     // the '1' cut by the left edge: skipped
      {ink_left - 1, ink_right, "1"},         // the '2' touches the right edge: the read ends
      {ink_left - 1, second_ink + 2, "1"},    // the '2' cut by the right edge
      {second_ink - 1, ink_right, ""},        // the only glyph touches the right edge
      {ink_left - 1, second_ink - 1, "1"},    // ends on the one blank column between them
      {second_ink - 1, ink_right + 1, "2"},   // starts on it
  };
  for (const Case& c : cases) EXPECT_EQ(Read({c.left, 5, c.right, 45}), c.text) << c.left << ".." << c.right;
}

TEST_F(TextRecogTest, OneBlankColumnSeparatesGlyphs) {
  const GlyphPicture pair = RenderNumber("38", DigitFace::kLarge);
  Image bitmap(pair.width + 2, pair.height);
  bitmap.Fill(kBlack);
  Paint(bitmap, pair, 1, 0, kWhite);
  const Rect r{0, 0, bitmap.Width() - 1, bitmap.Height() - 1};
  const int32_t a = TextRecog::FindGlyphStart(bitmap, r.left, r.top, r.right, r.bottom, 0, kWhite);
  const int32_t e = TextRecog::FindGlyphEnd(bitmap, r.left, r.top, r.right, r.bottom, a + 1, kWhite);
  EXPECT_EQ(a, 1);  // the glyph's own blank left column
  FontGlyph three{};
  ASSERT_TRUE(FaceGlyph(DigitFace::kLarge, '3', three));
  EXPECT_EQ(e, 1 + three.width - 1);
  // The next glyph's cut starts on the column that ended this one.
  EXPECT_EQ(TextRecog::FindGlyphStart(bitmap, r.left, r.top, r.right, r.bottom, e, kWhite), e);
}

TEST(TextRecogScan, ColumnScans) {
  // Columns of a 9-wide bitmap; '#' columns hold ink in one of their rows.
  const std::string columns = "..##.#.##";
  Image bitmap(int32_t(columns.size()), 3);
  for (size_t x = 0; x < columns.size(); ++x)
    if (columns[x] == '#') bitmap.SetPixel(int32_t(x), int32_t(x % 3), kWhite);
  struct Case {
    int32_t x0;
    int32_t start, end;
  };
  const Case cases[] = {
      {0, 1, 0}, {-4, 1, 0}, {1, 1, 1}, {2, 4, 4}, {3, 4, 4}, {4, 4, 4}, {5, 6, 6}, {6, 6, 6},
      {7, -1, -1},  // the last glyph runs to the edge
      {8, -1, -1}, {9, -1, -1}, {INT32_MAX, -1, -1},
  };
  const Rect r{20, 30, 28, 32};  // only its size counts
  for (const Case& c : cases) {
    EXPECT_EQ(TextRecog::FindGlyphStart(bitmap, r.left, r.top, r.right, r.bottom, c.x0, kWhite), c.start) << c.x0;
    EXPECT_EQ(TextRecog::FindGlyphEnd(bitmap, r.left, r.top, r.right, r.bottom, c.x0, kWhite), c.end) << c.x0;
  }
  // A rectangle larger than the bitmap is cut to it; an inverted one scans nothing.
  EXPECT_EQ(TextRecog::FindGlyphStart(bitmap, 0, 0, 99, 99, 2, kWhite), 4);
  EXPECT_EQ(TextRecog::FindGlyphStart(bitmap, 5, 0, 4, 2, 0, kWhite), -1);
  EXPECT_EQ(TextRecog::FindGlyphEnd(bitmap, 0, 5, 8, 4, 0, kWhite), -1);
  // Only exact ink counts; a rectangle of two rows does not see the third.
  EXPECT_EQ(TextRecog::FindGlyphStart(bitmap, 0, 0, 8, 2, 0, Rgb(254, 254, 253)), -1);
  EXPECT_EQ(TextRecog::FindGlyphEnd(bitmap, 0, 0, 8, 1, 2, kWhite), 2);
}

TEST_F(TextRecogTest, BadRectanglesAndStepsHaveDefinedResults) {
  Paint(window, RenderNumber("123", DigitFace::kLarge), 13, 11, kWhite);
  const Rect cell{10, 5, 80, 51};
  EXPECT_EQ(Read(cell), "123");
  for (int32_t step : {0, -5, INT32_MIN}) EXPECT_EQ(Read(cell, kWhite, 5, step), "123") << step;
  EXPECT_EQ(Read(cell, kWhite, 5, INT32_MAX), "1");
  EXPECT_EQ(Read(cell, kWhite, 5, 2), "13");  // the next scan starts inside the '2', which is passed over
  EXPECT_EQ(Read({80, 5, 10, 51}), "");       // inverted
  EXPECT_EQ(Read({10, 51, 80, 5}), "");
  EXPECT_EQ(Read({500, 300, 560, 340}), "");  // beyond the window picture: black
  EXPECT_EQ(Read({-30, -30, -2, -2}), "");
  EXPECT_EQ(Read({INT32_MIN, 0, INT32_MAX, 10}), "");
  EXPECT_EQ(Read({20, 20, 20, 20}), "");
  window = Image();
  EXPECT_EQ(Read(cell), "");  // no window picture yet
}

TEST_F(TextRecogTest, TrimFindingNoRowKeepsTheWholeHeight) {
  // Ink only in the rectangle's last row, which the trim does not search.
  for (int32_t x = 20; x < 26; ++x) window.SetPixel(x, 40, kWhite);
  EXPECT_EQ(Read({10, 5, 40, 40}), ".");
  EXPECT_EQ(Read({10, 5, 40, 40}, kWhite, 5, 1, false), ".");
  // Untrimmed, a glyph with blank rows above and below is not the table's.
  Paint(window, RenderNumber("4", DigitFace::kLarge), 50, 10, kWhite);
  EXPECT_EQ(Read({45, 5, 80, 45}), "4");
  EXPECT_EQ(Read({45, 5, 80, 45}, kWhite, 5, 1, false), ".");
}

TEST_F(TextRecogTest, BitReadAgreesWithThePlainRead) {
  std::mt19937 rng(1999);
  auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  const DigitFace faces[] = {DigitFace::kLarge, DigitFace::kCounter13, DigitFace::kCounter9};
  int read = 0;
  const uint64_t bit_reads_before = reader.BitReads();
  int compared = 0;
  for (int round = 0; round < 200; ++round) {
    // White numbers on black, or black ones on blue, some cut by the picture's edges.
    const bool dark_ink = round % 3 == 0;
    const Colour fill = dark_ink ? kBlue : kBlack, ink = dark_ink ? kBlack : kWhite;
    window.Fill(fill);
    std::vector<Rect> boxes;
    for (int n = 0; n < 8; ++n) {
      const GlyphPicture p = RenderNumber(std::to_string(pick(0, 999)), faces[pick(0, 2)]);
      const int32_t x = pick(-8, 400 - p.width + 8), y = pick(-6, 200 - p.height + 6);
      const int32_t shade = pick(0, 6);
      Paint(window, p, x, y, dark_ink ? Rgb(uint8_t(shade), 0, uint8_t(shade)) : Rgb(254, uint8_t(254 - shade), 254));
      boxes.push_back({x, y, x + p.width - 1, y + p.height - 1});
    }
    for (int n = pick(0, 40); n > 0; --n) window.SetPixel(pick(0, 399), pick(0, 199), ink);
    capture.SetWindowImage(window);
    reader.Setup(kGame, 0, 0, round % 2 ? kLargeDigitSet : kSmallDigitSet);
    for (const Rect& b : boxes) {
      // Around the number, with margins that may also cut into it (its last row, say).
      const Rect r{b.left - pick(-2, 6), b.top - pick(-2, 5), b.right + pick(-2, 6), b.bottom + pick(-2, 5)};
      const int32_t tolerance = std::array{0, 5, 25}[size_t(pick(0, 2))];
      const int32_t step = pick(0, 3);
      const bool trim = pick(0, 4) != 0;
      const Colour background = pick(0, 9) == 0 ? ink : fill;
      const std::string fast = reader.ReadText(r.left, r.top, r.right, r.bottom, ink, background, false, tolerance, step, trim);
      EXPECT_EQ(fast, reader.ReadTextPlain(r.left, r.top, r.right, r.bottom, ink, background, false, tolerance, step, trim))
          << "round " << round;
      read += fast.find_first_of("0123456789") != std::string::npos;
      ++compared;
    }
  }
  EXPECT_GT(read, 200) << "many rectangles should hold a readable number";
  // Only a tenth read ink on ink, which the bit read leaves to the plain one; the rest must have gone the bit way.
  EXPECT_GT(reader.BitReads() - bit_reads_before, uint64_t(compared) * 8 / 10) << "the bit read fell back";
}

TEST(TextToNumber, Cases) {
  const std::pair<std::string, int32_t> cases[] = {
      {"12.4", 124},  {"...", 0},      {"-35", -35},         {"", 0},          {"1.3", 13},
      {"3-5", 35},    {"-", 0},        {"007", 7},           {"x9y", 9},       {"2147483647", INT32_MAX},
      {"2147483648", INT32_MIN},       {"4294967297", 1},    {"-2147483648", INT32_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextRecog::TextToNumber(text), value) << text;
}

TEST(GlyphScoreTest, TruncatesTheDoubleQuotient) {
  // 100 ink pixels in the entry: ten rows of ten.
  std::vector<int32_t> entry;
  for (int i = 0; i < 10; ++i) entry.insert(entry.end(), {1, 10, 1, 0});
  entry.push_back(-1);
  struct Case {
    int32_t common;
    int32_t score;
  };
  const Case cases[] = {{29, 28}, {57, 56}, {58, 57}, {30, 30}, {50, 50}, {99, 99}, {100, 100}, {0, 0}, {1, 1}};
  for (const Case& c : cases) {
    Image img(12, 10);
    for (int32_t k = 0; k < c.common; ++k) img.SetPixel(1 + k % 10, k / 10, kWhite);
    EXPECT_EQ(GlyphScore(img, kBlack, entry), c.score) << c.common;
  }
  // The larger ink count decides, whichever picture holds it.
  Image bigger(14, 12);
  bigger.Fill(kWhite);
  EXPECT_EQ(GlyphScore(bigger, kBlack, entry), 59);  // 100 common of 168
  EXPECT_EQ(GlyphScore(Image(3, 3), kBlack, std::vector<int32_t>{3, 0, -1}), 0);
  Image indexed(12, 10, 8);
  EXPECT_EQ(GlyphScore(indexed, kBlack, entry), 0);
}

TEST(GlyphScoreTest, RunWalkAgreesWithExpandedPictures) {
  for (int32_t set : {kSmallDigitSet, kLargeDigitSet}) {
    const auto entries = Entries(set);
    std::vector<Image> pictures;
    for (const auto& e : entries) pictures.push_back(EntryImage(e));
    for (size_t i = 0; i < entries.size(); ++i)
      for (size_t j = 0; j < entries.size(); ++j)
        ASSERT_EQ(GlyphScore(pictures[i], kBlack, entries[j]), ReferenceScore(pictures[i], pictures[j], kBlack))
            << set << ": " << i << " against " << j;
  }

  // Random pictures of random sizes, ink in any column, against random entries.
  std::mt19937 rng(2004);
  auto random_picture = [&](bool blank_left) {
    std::uniform_int_distribution<int32_t> size(1, 24);
    const int32_t w = size(rng), h = size(rng);
    const int density = std::uniform_int_distribution<int>(0, 100)(rng);
    GlyphPicture p{w, h, std::vector<uint8_t>(size_t(w * h))};
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = blank_left ? 1 : 0; x < w; ++x) p.ink[size_t(y * w + x)] = int(rng() % 100) < density;
    return p;
  };
  for (int trial = 0; trial < 3000; ++trial) {
    const GlyphPicture a = random_picture(false), b = random_picture(true);
    std::vector<int32_t> entry;
    AppendGlyphEntry(b, '5', entry);
    const Colour ink = Rgb(200, 10, 10), background = Rgb(3, 4, 5);
    const Image ia = PictureImage(a, ink, background), ib = PictureImage(b, ink, background);
    ASSERT_EQ(GlyphScore(ia, background, entry), ReferenceScore(ia, ib, background)) << "trial " << trial;
  }
}

TEST_F(TextRecogTest, EveryTableGlyphIsReadAsItsOwnCharacter) {
  const int32_t kMargin = 10;  // best wrong score is at most 100 - kMargin
  for (int32_t set : {kSmallDigitSet, kLargeDigitSet}) {
    reader.Setup(kGame, 0, 0, set);
    const auto font_glyphs = GlyphSetEntries(set);
    const auto entries = Entries(set);
    ASSERT_EQ(font_glyphs.size(), entries.size());
    int32_t worst = 0;
    for (size_t i = 0; i < font_glyphs.size(); ++i) {
      const Image glyph = PictureImage(RenderGlyph(font_glyphs[i]));
      EXPECT_EQ(reader.RecogniseGlyph(glyph, kWhite, kBlack, 5, false), font_glyphs[i].character) << set << " " << i;
      EXPECT_EQ(reader.RecogniseGlyph(glyph, kWhite, kBlack, 5, true), font_glyphs[i].character) << set << " " << i;
      for (size_t j = 0; j < entries.size(); ++j)
        if (font_glyphs[j].character != font_glyphs[i].character) worst = std::max(worst, GlyphScore(glyph, kBlack, entries[j]));
    }
    EXPECT_LE(worst, 100 - kMargin) << "set " << set;
    RecordProperty("worst_wrong_score_" + std::to_string(set), worst);
  }
  // The two 13-row sevens are too different to stand in for each other.
  const auto small = Entries(kSmallDigitSet);
  EXPECT_LT(GlyphScore(EntryImage(small[0]), kBlack, small[17]), 75);
}

TEST_F(TextRecogTest, LearningAcceptsOnlyAPerfectMatch) {
  reader.Setup(kGame, 0, 0, kLargeDigitSet);
  FontGlyph six{};
  ASSERT_TRUE(FaceGlyph(DigitFace::kLarge, '6', six));
  Image glyph = PictureImage(RenderGlyph(six));
  const int32_t x = glyph.Width() / 2, y = glyph.Height() / 2;
  glyph.SetPixel(x, y, glyph.GetPixel(x, y) == kWhite ? kBlack : kWhite);
  EXPECT_EQ(reader.RecogniseGlyph(glyph, kWhite, kBlack, 5, false), '6');
  EXPECT_EQ(reader.RecogniseGlyph(glyph, kWhite, kBlack, 5, true), '.');
}

TEST_F(TextRecogTest, UnknownSetsAndPicturesReadAsDots) {
  const Image seven = PictureImage(RenderGlyph(GlyphSetEntries(kSmallDigitSet)[0]));
  for (int32_t set : {1, 75, 0, -7, 2000}) {
    reader.Setup(kGame, 0, 0, set);
    EXPECT_EQ(reader.RecogniseGlyph(seven, kWhite, kBlack, 5, false), '.') << set;
  }
  reader.Setup(kGame, 0, 0, kSmallDigitSet);
  EXPECT_EQ(reader.RecogniseGlyph(seven, kWhite, kBlack, 5, false), '7');
  EXPECT_EQ(reader.RecogniseGlyph(Image(), kWhite, kBlack, 5, false), '.');
  EXPECT_EQ(reader.RecogniseGlyph(Image(9, 13), kWhite, kBlack, 5, false), '.');  // no ink
  Image indexed(9, 13, 8);
  EXPECT_EQ(reader.RecogniseGlyph(indexed, kWhite, kBlack, 5, false), '.');
}

TEST(LearningFilePrefix, CutBeforeTheLastCapitalR) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Games\\Corvo\\Release\\corvo.exe", "C:\\Games\\Corvo\\unknown\\new_lett_"},
      {"C:\\Rigs\\bin\\corvo.exe", "C:\\unknown\\new_lett_"},
      {"/opt/corvo/corvo", "unknown\\new_lett_"},
      {"", "unknown\\new_lett_"},
      {"R", "unknown\\new_lett_"},
  };
  for (const auto& [path, prefix] : cases) EXPECT_EQ(LearningFilePrefix(path), prefix) << path;
}

// Learning mode writes into a folder of its own and logs to a file of its own.
class Learning : public TextRecogTest {
 protected:
  Learning() {
    std::filesystem::create_directories(dir / "unknown");  // where the files go on Windows
    reader.SetModulePath((dir / "Release" / "corvo").string());
    prefix = dir.string() + std::string(1, std::filesystem::path::preferred_separator) + "unknown\\new_lett_";
    log = (dir / "debug.log").string();
    SetDebugLogPath(log);
  }
  ~Learning() override { SetDebugLogPath(""); }

  std::vector<std::string> LogLines() const {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testing::ScratchDir scratch;
  const std::filesystem::path dir = scratch.Dir();
  std::string prefix, log;
};

TEST_F(Learning, WritesEachNewGlyphOnceAndLogsItsEntry) {
  // A 3 x 3 block and a 2 x 3 one: no digit of the table.
  for (int32_t y = 20; y < 23; ++y) {
    for (int32_t x = 20; x < 23; ++x) window.SetPixel(x, y, kWhite);
    for (int32_t x = 30; x < 32; ++x) window.SetPixel(x, y, kWhite);
  }
  const Rect block{15, 15, 26, 30}, both{15, 15, 40, 30};
  EXPECT_EQ(Read(block, kWhite, 5, 1, true, true), ".");
  EXPECT_EQ(Read(block, kWhite, 5, 1, true, true), ".");  // seen before: nothing new
  EXPECT_EQ(Read(both, kWhite, 5, 1, true, true), "..");
  EXPECT_EQ(reader.Learned().LearnedCount, 2);
  ASSERT_EQ(reader.Learned().LearnedFingerprints.size(), 2u);

  Image cut(5, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 1; x < 4; ++x) cut.SetPixel(x, y, kWhite);
  uint32_t fingerprint = 0;
  BitmapFingerprint(cut, fingerprint);
  EXPECT_EQ(reader.Learned().LearnedFingerprints[0], fingerprint);

  const BmpReadResult first = ReadBitmapFile(prefix + "1.bmp");
  ASSERT_TRUE(first.ok()) << first.message;
  EXPECT_EQ(first.image, cut);
  EXPECT_TRUE(ReadBitmapFile(prefix + "2.bmp").ok());
  EXPECT_FALSE(ReadBitmapFile(prefix + "3.bmp").ok());

  char expected[128];
  std::snprintf(expected, sizeof expected, "case 0x%x: return 'new lett 1' ; ,1,3,1,0,1,3,1,0,1,3,1,0,-1",
                unsigned(fingerprint));
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], expected);
  EXPECT_NE(lines[1].find("'new lett 2' ; ,1,2,1,0,1,2,1,0,1,2,1,0,-1"), std::string::npos) << lines[1];

  // Without the learn flag nothing is learned.
  window.SetPixel(36, 20, kWhite);
  EXPECT_EQ(Read({33, 15, 40, 30}), ".");
  EXPECT_EQ(reader.Learned().LearnedCount, 2);
}

TEST_F(Learning, AFileThatCannotBeWrittenIsSkippedButLogged) {
  // A glyph whose first column is ink: its code text starts with an ink run.
  Image glyph(2, 2);
  glyph.Fill(kWhite);
  glyph.SetPixel(1, 1, kBlack);
  reader.LearnGlyph(glyph, kWhite, kBlack, 5, (dir / "missing" / "x_").string());
  EXPECT_EQ(reader.Learned().LearnedCount, 1);
  EXPECT_EQ(reader.Learned().LearnedFingerprints.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'new lett 1' ; ,2,0,1,1,0,-1"), std::string::npos) << lines[0];
}

TEST_F(Learning, DebugLogStartsAfreshAndCutsLongLines) {
  { std::ofstream(log) << "from an earlier run\n"; }
  SetDebugLogPath(log);
  DebugLog("a %d", 1);
  DebugLog("%s", std::string(70000, 'x').c_str());
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "a 1");
  EXPECT_EQ(lines[1].size(), 65535u);
  SetDebugLogPath((dir / "missing" / "debug.log").string());
  DebugLog("nowhere to go");  // silently dropped
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace corvo
