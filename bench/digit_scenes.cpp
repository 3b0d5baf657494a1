#include "bench/digit_scenes.h"

#include <stdexcept>

#include "sim/game_window.h"
#include "tests/support/play_until.h"

namespace corvo::bench {
namespace {

// A browser the program does not resize.
constexpr const char* kUnsizedBrowser = "MozillaWindowClass";
constexpr int kGames = 4;

// Locates the screen the window shows, or throws: a benchmark on a screen the program cannot find measures nothing.
// Each pass copies the whole window, so the scene keeps the whole picture after the game has moved on.
void Settle(GameScreen& screen, int32_t mode) {
  screen.capture().SetWholeCopies(true);
  for (int i = 0; i < 12 && !(screen.tracking.AreaSettled && screen.tracking.ScreenMode == mode); ++i)
    screen.ReadGameState();
  if (!screen.tracking.AreaSettled || screen.tracking.ScreenMode != mode)
    throw std::runtime_error("the program did not locate the simulated screen");
}

std::vector<std::unique_ptr<DigitScene>> Build() {
  static sim::SimDesktop desktop;
  static sim::GameWindow game(desktop, {100, 100, 1124, 868}, 11, {}, "Spinmark", kUnsizedBrowser);
  std::vector<std::unique_ptr<DigitScene>> scenes;
  gamesim::SpinmarkGame& g = game.MutableGame();
  for (int n = 0; n < kGames; ++n) {
    if (g.Screen() == gamesim::SimScreen::kGameOver) g.PressPlayAgain();
    while (g.Screen() != gamesim::SimScreen::kCard) g.PressPlay();
    // Numbers on every reel, one of them on the card so that its cell lights up.
    gamesim::ReelRow reels;
    for (int32_t c = 0; c < gamesim::kReels; ++c)
      reels[size_t(c)] = gamesim::ReelSymbol::Number(1 + 15 * c + (n * 4 + c * 3) % 15);
    reels[0] = gamesim::ReelSymbol::Number(g.Numbers()[size_t(n % 5) * 5]);
    g.ScriptSpin(reels);
    g.PressSpin();

    DigitScene& card = *scenes.emplace_back(std::make_unique<DigitScene>());
    card.screen = std::make_unique<GameScreen>(desktop, card.model);
    game.MutableGame();  // tells the page to draw the game afresh
    Settle(*card.screen, kScreenCard);
    const Point a = card.screen->Anchor;
    for (int i = 0; i < gamesim::kCardCells; ++i)
      card.reads.push_back({DigitRead::Kind::kCell, CardCellTextRect(a, i), g.Numbers()[size_t(i)]});
    for (int i = 0; i < gamesim::kReels; ++i)
      card.reads.push_back({DigitRead::Kind::kReel, ReelTextRect(a, i), g.Reels()[size_t(i)].number});

    if (!testing::PlayUntil(g, gamesim::SimScreen::kGameOver, 20000))
      throw std::runtime_error("the simulated game did not end");
    DigitScene& over = *scenes.emplace_back(std::make_unique<DigitScene>());
    over.screen = std::make_unique<GameScreen>(desktop, over.model);
    game.MutableGame();
    Settle(*over.screen, kScreenGameOver);
    const Point b = over.screen->Anchor;
    over.reads.push_back({DigitRead::Kind::kFinalScore, FinalScoreTextRect(b), g.Current()->score});
    over.reads.push_back({DigitRead::Kind::kTokensWon, TokensWonTextRect(b), g.Current()->tokens});
  }
  return scenes;
}

}  // namespace

std::vector<std::unique_ptr<DigitScene>>& SimulatedGameDigitScenes() {
  static std::vector<std::unique_ptr<DigitScene>> scenes = Build();
  return scenes;
}

int32_t ReadAsTheProgramDoes(DigitScene& scene, const DigitRead& read) {
  switch (read.kind) {
    case DigitRead::Kind::kTokensWon:
      return scene.screen->ReadTokensWon();
    case DigitRead::Kind::kFinalScore:
      return scene.screen->ReadFinalScore();
    default:
      return scene.screen->ReadNumber(read.rect);
  }
}

}  // namespace corvo::bench
