#pragma once
// The rules of the simulated Spinmark game, with no pixels: screens, card,
// reels, marks, spins, bonuses and the session record. gamesim/README.md
// states the rules; the page painters and the point input build on this.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "gamesim/session_record.h"
#include "gamesim/sim_random.h"

namespace corvo::gamesim {

constexpr int32_t kCardSide = 5;
constexpr int32_t kCardCells = kCardSide * kCardSide;
constexpr int32_t kReels = kCardSide;
// Column c holds numbers from c * kColumnSpan + 1 to (c + 1) * kColumnSpan.
constexpr int32_t kColumnSpan = 15;
// Five rows, five columns and two diagonals.
constexpr int32_t kLineCount = 12;

enum class SimScreen : uint8_t {
  kStart,           // title and the PLAY button
  kCard,            // card, reels, counters and the spin button
  kFreeSpinsAward,  // a line was completed: FREE SPINS button
  kFreeSpinsStart,  // regular spins used up, free spins banked: PLAY SPINS button
  kWildBonus,       // two or more wild reels: COLLECT on the yellow bar
  kGameOver,        // final score, tokens won, PLAY AGAIN
};

struct ReelSymbol {
  enum class Kind : uint8_t { kBlank, kNumber, kWild, kRed };
  Kind kind = Kind::kBlank;
  int32_t number = 0;  // kNumber only

  static constexpr ReelSymbol Number(int32_t n) { return {Kind::kNumber, n}; }
  static constexpr ReelSymbol Wild() { return {Kind::kWild, 0}; }
  static constexpr ReelSymbol Red() { return {Kind::kRed, 0}; }
  friend bool operator==(const ReelSymbol&, const ReelSymbol&) = default;
};

using ReelRow = std::array<ReelSymbol, kReels>;
using CardNumbers = std::array<int32_t, kCardCells>;

struct GameRules {
  int32_t spins_per_game = 8;
  int32_t wild_percent = 8;  // chance of the wild symbol on each reel
  int32_t red_percent = 10;  // chance of the red symbol on each reel
  int32_t mark_points = 100;
  int32_t line_points = 500;
  int32_t free_spins_per_line = 1;
  int32_t wild_bonus_points = 250;    // two wild reels in one spin
  int32_t super_bonus_points = 1000;  // three or more
  int32_t points_per_token = 50;
};

// What a mark attempt did.
enum class MarkResult : uint8_t { kMarked, kMistake, kIgnored };

class SpinmarkGame {
 public:
  explicit SpinmarkGame(uint64_t seed, GameRules rules = {});

  SimScreen Screen() const { return screen_; }
  const GameRules& Rules() const { return rules_; }

  // --- the player's actions; each returns whether it did anything ---------
  // The button of the single-button screens (PLAY, FREE SPINS, PLAY SPINS).
  bool PressPlay();
  // The spin button; refused while marks are pending or off the card screen.
  bool PressSpin();
  // COLLECT on the wild bonus screen.
  bool PressCollect();
  // PLAY AGAIN on the game-over screen: the next game starts at once.
  bool PressPlayAgain();
  // A click on card cell `index` (row * 5 + column). Off the card screen, or
  // for an index outside the card, nothing happens.
  MarkResult ClickCell(int32_t index);
  // A keyboard record; Ctrl+0 (the browser's zoom reset) is counted.
  void Key(uint16_t virtual_key, bool up);
  // A primary-button press anywhere on the page (counted, nothing else).
  void CountClick() { ++session_.clicks; }
  // A press the page ignored because it was still moving (counted, nothing else).
  void CountIgnoredClick() { ++session_.ignored_clicks; }

  // --- what the screen shows ----------------------------------------------
  const CardNumbers& Numbers() const { return numbers_; }
  bool Marked(int32_t index) const { return InCard(index) && marked_[size_t(index)]; }
  bool Highlighted(int32_t index) const;
  const ReelRow& Reels() const { return reels_; }
  // A wild reel that may still be used in its column.
  bool WildOpen(int32_t column) const;
  bool MarksPending() const;
  bool SpinOffered() const { return screen_ == SimScreen::kCard && !MarksPending() && SpinsLeft() > 0; }
  int32_t RegularSpinsLeft() const { return regular_spins_left_; }
  int32_t FreeSpinsLeft() const { return free_spins_left_; }
  int32_t SpinsLeft() const { return regular_spins_left_ + free_spins_left_; }
  // The regular spins are used up and the free ones are being played.
  bool InFreeSpins() const { return free_mode_; }
  int32_t Score() const { return Current() ? Current()->score : 0; }
  // The lines and free spins of the last award screen.
  int32_t AwardLines() const { return award_lines_; }
  int32_t AwardSpins() const { return award_spins_; }
  // Wild reels and points of the last wild bonus.
  int32_t BonusWilds() const { return bonus_wilds_; }
  int32_t BonusPoints() const { return bonus_points_; }
  bool LineComplete(int32_t line) const;
  // The game being played or just finished; none on the start screen.
  const GameRecord* Current() const { return session_.games.empty() ? nullptr : &session_.games.back(); }
  const SessionRecord& Session() const { return session_; }

  // --- for tests and demonstrations ----------------------------------------
  // The next spin shows these reels instead of random ones (a queue).
  void ScriptSpin(const ReelRow& reels) { scripted_.push_back(reels); }
  // The next game deals this card instead of a random one. Refused (false)
  // unless every column holds distinct numbers of its own range.
  bool ScriptCard(const CardNumbers& numbers);

  // The 5 cells of line 0..11: rows 0-4, columns 5-9, diagonals 10 and 11.
  static std::array<int32_t, kCardSide> LineCells(int32_t line);

 private:
  static bool InCard(int32_t index) { return index >= 0 && index < kCardCells; }
  GameRecord* Mutable() { return session_.games.empty() ? nullptr : &session_.games.back(); }
  void StartGame();
  CardNumbers DealCard();
  ReelRow DrawReels();
  // Marks are done: decide what the player sees next.
  void Settle();
  void FinishGame();

  GameRules rules_;
  SimRandom random_;
  SimScreen screen_ = SimScreen::kStart;
  CardNumbers numbers_{};
  std::array<bool, kCardCells> marked_{};
  ReelRow reels_{};
  std::array<bool, kReels> wild_open_{};
  std::array<bool, kLineCount> line_done_{};
  int32_t regular_spins_left_ = 0;
  int32_t free_spins_left_ = 0;
  bool free_mode_ = false;
  int32_t unannounced_lines_ = 0;
  int32_t unannounced_spins_ = 0;
  int32_t award_lines_ = 0;
  int32_t award_spins_ = 0;
  int32_t bonus_wilds_ = 0;
  int32_t bonus_points_ = 0;
  bool control_down_ = false;
  std::deque<ReelRow> scripted_;
  std::optional<CardNumbers> scripted_card_;
  SessionRecord session_;
};

}  // namespace corvo::gamesim
