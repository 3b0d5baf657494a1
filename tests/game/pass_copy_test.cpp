// A pass reads the game through one copy of the part of the window it can
// read: it sees what a whole copy of the window would show, screen after
// screen of played games, and all it reads is of one moment.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>

#include "game/game_screen.h"
#include "sim/game_window.h"
#include "support/play_until.h"

namespace corvo {
namespace {

struct ReadOf {
  std::string text;
  int32_t mode = kScreenNone;
  Point anchor;
  bool home_icon = false;
  Card cells;
  Reels reels;
  Image card;
  int32_t tokens_won = -1, final_score = -1;
};

ReadOf Read(GameScreen& screen, GameModel& model) {
  ReadOf r;
  r.text = screen.ReadGameState();
  r.mode = screen.tracking.ScreenMode;
  r.anchor = screen.Anchor;
  r.home_icon = screen.tracking.HomeIconSeen;
  r.cells = model.ScreenCells;
  r.reels = model.ScreenReels;
  r.card = screen.CardImage;
  if (r.mode == kScreenGameOver) {
    r.tokens_won = screen.ReadTokensWon();
    r.final_score = screen.ReadFinalScore();
  }
  return r;
}

void ExpectSameRead(const ReadOf& part, const ReadOf& whole, int step) {
  EXPECT_EQ(part.text, whole.text) << "step " << step;
  EXPECT_EQ(part.mode, whole.mode) << "step " << step;
  EXPECT_EQ(part.anchor, whole.anchor) << "step " << step;
  EXPECT_EQ(part.home_icon, whole.home_icon) << "step " << step;
  ASSERT_EQ(part.cells.size(), whole.cells.size()) << "step " << step;
  for (size_t i = 0; i < part.cells.size(); ++i) {
    EXPECT_EQ(part.cells[i].value, whole.cells[i].value) << "step " << step << ", cell " << i;
    EXPECT_EQ(part.cells[i].highlighted, whole.cells[i].highlighted) << "step " << step << ", cell " << i;
  }
  EXPECT_EQ(part.reels, whole.reels) << "step " << step;
  EXPECT_TRUE(part.card == whole.card) << "step " << step;
  EXPECT_EQ(part.tokens_won, whole.tokens_won) << "step " << step;
  EXPECT_EQ(part.final_score, whole.final_score) << "step " << step;
}

TEST(PassCopy, PassesReadWhatAWholeCopyShows) {
  sim::SimDesktop desktop;
  sim::GameWindow game(desktop, sim::GameWindow::RightSizedAt({40, 30}), 7311);
  GameModel part_model, whole_model;
  GameScreen part(desktop, part_model), whole(desktop, whole_model);
  whole.capture().SetWholeCopies(true);

  int games = 0, card_reads = 0;
  for (int step = 0; step < 700 && games < 2; ++step) {
    // Two passes a step: the first may only settle after a change of screen.
    for (int pass = 0; pass < 2; ++pass) {
      const ReadOf a = Read(part, part_model), b = Read(whole, whole_model);
      ExpectSameRead(a, b, step);
      if (::testing::Test::HasFailure()) return;
      card_reads += a.mode == kScreenCard;
    }
    if (step == 150) desktop.MoveWindow(game.Window(), {90, 55});  // same size: the area stays settled
    if (game.Game().Screen() == gamesim::SimScreen::kGameOver) ++games;
    testing::PlayOneStep(game.MutableGame());
  }
  EXPECT_EQ(games, 2);
  EXPECT_GT(card_reads, 50);
}

// Shows a fixed picture of a window.
class PictureContent : public sim::WindowContent {
 public:
  explicit PictureContent(Image picture) : picture_(std::move(picture)) {}
  void Paint(Image& canvas) override {
    for (int32_t y = 0; y < canvas.Height() && y < picture_.Height(); ++y)
      for (int32_t x = 0; x < canvas.Width() && x < picture_.Width(); ++x)
        canvas.SetPixel(x, y, picture_.GetPixel(x, y));
  }

 private:
  Image picture_;
};

Image PictureOf(sim::SimDesktop& desktop, WindowId window) {
  PlatformRect wr;
  desktop.WindowRect(window, wr);
  Image out;
  desktop.CaptureScreen(wr.Inclusive(), out);
  return out;
}

// The game window shows one card screen or another, switching before every
// copy from the screen: a pass must read wholly the one or wholly the other.
TEST(PassCopy, APassReadsOneMoment) {
  sim::SimDesktop desktop;
  const PlatformRect rect = sim::GameWindow::RightSizedAt({40, 30});
  Image first, second;
  {
    sim::GameWindow game(desktop, rect, 7311);
    gamesim::SpinmarkGame& g = game.MutableGame();
    ASSERT_TRUE(testing::PlayUntil(g, gamesim::SimScreen::kCard));
    ASSERT_TRUE(g.PressSpin());
    first = PictureOf(desktop, game.Window());
    // Marked, and spun again: other marks, highlights, reels and Spin button.
    for (int i = 0; i < 25; ++i)
      if (g.Highlighted(i)) g.ClickCell(i);
    ASSERT_TRUE(g.PressSpin());
    game.MutableGame();  // tells the page that the game changed behind its back
    second = PictureOf(desktop, game.Window());
    desktop.DestroyWindow(game.Window());
  }
  ASSERT_FALSE(first == second);

  sim::NewWindow w;
  w.title = "Spinmark - Play Free Online Games";
  w.class_name = "MozillaWindowClass";
  w.rect = rect;
  auto shows_first = std::make_shared<PictureContent>(first);
  auto shows_second = std::make_shared<PictureContent>(second);
  w.content = shows_first;
  const WindowId window = desktop.AddWindow(w);

  // What a pass reads of each screen alone.
  ReadOf of_first, of_second;
  for (auto [content, out] : {std::pair{shows_first, &of_first}, std::pair{shows_second, &of_second}}) {
    desktop.SetContent(window, content);
    GameModel m;
    GameScreen s(desktop, m);
    for (int pass = 0; pass < 8 && !s.tracking.AreaSettled; ++pass) s.ReadGameState();
    *out = Read(s, m);
    ASSERT_EQ(out->mode, kScreenCard);
  }
  ASSERT_NE(of_first.reels, of_second.reels);

  GameModel model;
  GameScreen screen(desktop, model);
  bool showing_first = true;
  desktop.Faults().SetBeforeCallHook([&](std::string_view method) {
    if (method != "CaptureScreen") return;
    showing_first = !showing_first;
    desktop.SetContent(window, showing_first ? shows_first : shows_second);
  });
  int firsts = 0, seconds = 0;
  for (int pass = 0; pass < 30; ++pass) {
    const ReadOf r = Read(screen, model);
    if (r.mode == kScreenNone) continue;
    const bool is_first = r.text == of_first.text && r.cells.size() == of_first.cells.size() &&
                          r.reels == of_first.reels && r.card == of_first.card;
    const bool is_second = r.text == of_second.text && r.cells.size() == of_second.cells.size() &&
                           r.reels == of_second.reels && r.card == of_second.card;
    ASSERT_TRUE(is_first || is_second) << "pass " << pass << " read parts of both screens";
    ExpectSameRead(r, is_first ? of_first : of_second, pass);
    firsts += is_first;
    seconds += is_second;
  }
  desktop.Faults().SetBeforeCallHook({});
  EXPECT_GT(firsts, 5);
  EXPECT_GT(seconds, 5);
}

}  // namespace
}  // namespace corvo
