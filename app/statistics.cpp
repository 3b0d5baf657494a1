/*
 * Counts finished games, the best score and the tokens won, and writes them to the status slots.
 * UpdateStatistics is fed every text read, and GameOverArmed carries over between calls so that a
 * game-over screen read many times counts once.
 */
#include "app/statistics.h"

#include <cstdio>
#include <limits>

namespace corvo {
namespace {

std::string Counter(const char* label, int32_t value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s: %d", label, int(value));
  return buffer;
}

// A session long enough to pass the int range keeps the largest total instead of wrapping.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Summed in 64 bits, so 2147483647 + 1 gives 2147483647. Only the upper end is checked:
  // UpdateStatistics never passes a negative amount.
  const int64_t sum = int64_t(a) + int64_t(b);
  return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(sum);
}

}  // namespace

void Statistics::ShowStartTexts(ControlView& view) const {
  view.SetStatusText(kGamesSlot, "Games: 0");
  view.SetStatusText(kHiScoreSlot, "HiScore: 0");
  view.SetStatusText(kTokensSlot, "Tokens: 0");
}

void Statistics::ShowCounters(ControlView& view) const {
  view.SetStatusText(kGamesSlot, Counter("Games", GamesCount));
  view.SetStatusText(kHiScoreSlot, Counter("HiScore", HiScoreValue));
  view.SetStatusText(kTokensSlot, Counter("Tokens", TokensTotal));
}

void Statistics::UpdateStatistics(std::string_view text, GameScreen& screen, ControlView& view) {
  if (ShowsButton(text, kPlayAgainButton)) {
    if (!GameOverArmed) return;
    GameOverArmed = false;
    // With the anchor in the left third the game is not counted, but its score and tokens still
    // are.
    if (!screen.tracking.AnchorInLeftThird && GamesCount < std::numeric_limits<int32_t>::max()) ++GamesCount;
    int32_t won = screen.ReadTokensWon();
    int32_t score = screen.ReadFinalScore();
    // A negative reading counts as 0, so it cannot lower the total.
    if (won < 0) won = 0;
    if (score < 0) score = 0;
    if (score > HiScoreValue) HiScoreValue = score;
    TokensTotal = SaturatingAdd(TokensTotal, won);
    ShowCounters(view);
  } else if (screen.IsForeground()) {
    GameOverArmed = true;
  }
}

std::string ClockText(int64_t elapsed_seconds) {
  // For example, 90061 seconds leave 3661 after whole days are dropped, shown as 01:01:01.
  const int64_t of_day = elapsed_seconds < 0 ? 0 : elapsed_seconds % 86'400;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", int(of_day / 3600), int(of_day / 60 % 60), int(of_day % 60));
  return buffer;
}

}  // namespace corvo
