// corvo-read on screenshots saved from the simulated game: it must print what
// the game drew, and refuse files it cannot use with a clear reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "game/game_screen.h"
#include "gamesim/page_layout.h"
#include "sim/game_window.h"
#include "support/play_until.h"
#include "support/scratch_dir.h"
#include "tools/corvo-read/screenshot_reader.h"
#include "vision/bmp.h"
#include "vision/scale_fit.h"

namespace corvo {
namespace {

using gamesim::SimScreen;
namespace fs = std::filesystem;
using testing::PlayUntil;

// Members are built in declaration order, and the order matters: the game window is created on the
// desktop, so the desktop comes first, and dir is a reference into scratch, so scratch must stand
// before it. The leading colons pick gtest's namespace, because inside corvo the plain name
// testing finds the support helpers' namespace first.
struct CorvoReadFixture : ::testing::Test {
  sim::SimDesktop desktop;
  sim::GameWindow game{desktop, sim::GameWindow::RightSizedAt({0, 0}), 77};
  testing::ScratchDir scratch;
  const fs::path& dir = scratch.Dir();

  // The browser window as a screenshot tool would save it.
  std::string Screenshot(const std::string& name) {
    PlatformRect r;
    desktop.WindowRect(game.Window(), r);
    // WindowRect gives a rectangle whose right and bottom lie one past the last pixel, while
    // CaptureScreen takes one whose edges are included, hence Inclusive. Without that step the two
    // conventions would be mixed and the shot would be off by a row and a column.
    Image shot;
    desktop.CaptureScreen(r.Inclusive(), shot);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(SaveBitmapFile(shot, path));
    return path;
  }
  // A failed read is recorded but does not stop the test, and the caller then gets the report as
  // the reader left it. That is why the tests assert located or the number of cells before they
  // index into it.
  ReadReport ReadFile(const std::string& path) {
    ReadReport report;
    std::string error;
    EXPECT_TRUE(ReadScreenshotFile(path, {}, report, error)) << error;
    return report;
  }
};

TEST_F(CorvoReadFixture, ReadsTheCardScreenAsTheGameDrewIt) {
  gamesim::SpinmarkGame& g = game.MutableGame();
  ASSERT_TRUE(PlayUntil(g, SimScreen::kCard));
  // The spin is scripted before it is pressed, so the five reels are known: a number from the
  // card's first cell, a wild in column 1, a red symbol in column 2, then 50 and 61.
  g.ScriptSpin({gamesim::ReelSymbol::Number(g.Numbers()[0]), gamesim::ReelSymbol::Wild(), gamesim::ReelSymbol::Red(),
                gamesim::ReelSymbol::Number(50), gamesim::ReelSymbol::Number(61)});
  ASSERT_TRUE(g.PressSpin());
  const ReadReport r = ReadFile(Screenshot("card.bmp"));
  ASSERT_TRUE(r.located);
  EXPECT_EQ(r.screen_mode, kScreenCard);
  EXPECT_EQ(r.state_text, "........");
  ASSERT_EQ(r.cells.size(), 25u);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(r.cells[size_t(i)].value, g.Numbers()[size_t(i)]) << i;
    EXPECT_EQ(r.cells[size_t(i)].highlighted, g.Highlighted(i)) << i;
  }
  // The two symbols come back as reel codes beside plain numbers. The JSON check below pins their
  // values: the wild is written as -7 and the red symbol as -6.
  EXPECT_EQ(r.reels, (Reels{g.Numbers()[0], WildReel, RedSymbolReel, 50, 61}));
  // The engine marks a cell of the wild column (it has the most lit cells).
  ASSERT_EQ(r.moves, MoveList{kMarkCellMove});
  // Cells are stored row by row, five to a row, so row * 5 + 1 gives 1, 6, 11, 16 and 21, the
  // column under the wild reel. Any one of them will do as the move, since the test fixes the
  // column and not the row.
  bool in_wild_column = false;
  for (int row = 0; row < 5; ++row)
    in_wild_column |= r.cells[size_t(row * 5 + 1)].x == r.move_point.x && r.cells[size_t(row * 5 + 1)].y == r.move_point.y;
  EXPECT_TRUE(in_wild_column);

  const std::string json = FormatReadReport(r);
  EXPECT_NE(json.find("\"screen\": \"card\""), std::string::npos);
  EXPECT_NE(json.find("\"reels\": [" + std::to_string(g.Numbers()[0]) + ", -7, -6, 50, 61]"), std::string::npos);
}

TEST_F(CorvoReadFixture, ReadsTheGameOverNumbers) {
  gamesim::SpinmarkGame& g = game.MutableGame();
  ASSERT_TRUE(PlayUntil(g, SimScreen::kGameOver));
  const ReadReport r = ReadFile(Screenshot("over.bmp"));
  ASSERT_TRUE(r.located);
  EXPECT_EQ(r.screen_mode, kScreenGameOver);
  // The X stands at position 5 of the eight, and the move expected below is that same number. On
  // the start screen the pair is position 0 and move 0.
  EXPECT_EQ(r.state_text, ".....X..");
  EXPECT_EQ(r.tokens_won, g.Current()->tokens);
  EXPECT_EQ(r.final_score, g.Current()->score);
  EXPECT_EQ(r.moves, MoveList{5});
}

TEST_F(CorvoReadFixture, StartScreenAndAPictureWithoutTheGame) {
  ReadReport r = ReadFile(Screenshot("start.bmp"));
  EXPECT_TRUE(r.located);
  EXPECT_EQ(r.state_text, "X.......");
  EXPECT_EQ(r.moves, MoveList{0});

  Image blank(900, 700);
  blank.Fill(Rgb(40, 40, 40));
  const std::string path = (dir / "blank.bmp").string();
  ASSERT_TRUE(SaveBitmapFile(blank, path));
  // ReadFile expects success here as well: a valid picture without the game is no error but a
  // report with located false, reached after eight tracking passes and printed without any cells.
  r = ReadFile(path);
  EXPECT_FALSE(r.located);
  EXPECT_EQ(r.tracking_passes, 8);
  EXPECT_EQ(FormatReadReport(r).find("cells"), std::string::npos);
}

// --scale auto on a screenshot taken at 100 %: no scaling explains it, and it is read at 96 alone.
TEST_F(CorvoReadFixture, AutoScaleReadsAPictureAt100PercentAt96Only) {
  gamesim::SpinmarkGame& g = game.MutableGame();
  ASSERT_TRUE(PlayUntil(g, SimScreen::kCard));
  ScreenshotOptions any;
  any.try_scales = true;
  ReadReport r;
  std::string error;
  ASSERT_TRUE(ReadScreenshotFile(Screenshot("card.bmp"), any, r, error)) << error;
  EXPECT_TRUE(r.located);
  EXPECT_EQ(r.dpi, 96);
  // The report keeps an entry for each usual DPI, also for those not read, so the loop can check
  // that 96 alone was read and that the others missed by more than the accepted misfit.
  ASSERT_EQ(r.tried.size(), std::size(kUsualDpis));
  for (const ReadReport::Tried& t : r.tried) {
    EXPECT_EQ(t.read, t.dpi == 96) << t.dpi;
    if (t.dpi != 96) {
      EXPECT_GT(t.misfit, kExplainedMisfit) << t.dpi;
    }
  }
}

TEST_F(CorvoReadFixture, RefusesMissingDamagedAndOtherDepthFiles) {
  Image small(10, 10);
  std::vector<uint8_t> bytes = EncodeBitmap(small);
  auto write = [&](const std::string& name, const std::vector<uint8_t>& data) {
    const std::string path = (dir / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
    return path;
  };
  // Sixty bytes keep the start of a real bitmap but cannot hold the colours of its 100 pixels, so
  // the refusal must come from checking the length and not only the first bytes.
  std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + 60);
  // This file is whole and well formed at 8 bits per pixel, so its depth is the only reason left
  // to refuse it.
  Image indexed(10, 10, 8);
  struct Case { std::string path; const char* reason; };
  // The calls to write run while the table is being built, so those three files exist before the
  // loop starts; missing.bmp is only named.
  const Case cases[] = {{(dir / "missing.bmp").string(), "cannot open"},
                        {write("truncated.bmp", truncated), "not a usable BMP"},
                        {write("text.bmp", {'h', 'e', 'l', 'l', 'o'}), "not a usable BMP"},
                        {write("indexed.bmp", EncodeBitmap(indexed)), "bits per pixel"}};
  for (const Case& c : cases) {
    ReadReport report;
    std::string error;
    EXPECT_FALSE(ReadScreenshotFile(c.path, {}, report, error)) << c.path;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
  }
}

}  // namespace
}  // namespace corvo
