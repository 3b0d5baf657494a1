/*
 * Runs the rules as a state machine over screen_: each press method checks that its screen is
 * showing, changes the state, and picks the next screen itself or leaves that to Settle. A spin
 * sets the reels, ClickCell turns highlighted cells into marks, and once none are pending Settle
 * moves on to an award, the free spins, the next spin or the end. Counters go straight into the
 * session's last record, which StartGame appends. Random draws share one seeded generator, so the
 * same seed, rules, scripts and actions replay the same games.
 */
#include "gamesim/spinmark_game.h"

#include <algorithm>

#include "gamesim/virtual_keys.h"

namespace corvo::gamesim {
namespace {

// Red is clamped after wild because its limit is what wild leaves of 100: wild 70 and red 50
// become 70 and 30. points_per_token stays at 1 or more because FinishGame divides by it.
GameRules Sane(GameRules r) {
  r.spins_per_game = std::clamp(r.spins_per_game, 1, 99);
  r.wild_percent = std::clamp(r.wild_percent, 0, 100);
  r.red_percent = std::clamp(r.red_percent, 0, 100 - r.wild_percent);
  r.mark_points = std::clamp(r.mark_points, 0, 1000);
  r.line_points = std::clamp(r.line_points, 0, 5000);
  r.free_spins_per_line = std::clamp(r.free_spins_per_line, 0, 9);
  r.wild_bonus_points = std::clamp(r.wild_bonus_points, 0, 5000);
  r.super_bonus_points = std::clamp(r.super_bonus_points, 0, 5000);
  r.points_per_token = std::clamp(r.points_per_token, 1, 100000);
  return r;
}

}  // namespace

SpinmarkGame::SpinmarkGame(uint64_t seed, GameRules rules) : rules_(Sane(rules)), random_(seed) {}

std::array<int32_t, kCardSide> SpinmarkGame::LineCells(int32_t line) {
  std::array<int32_t, kCardSide> cells{};
  for (int32_t k = 0; k < kCardSide; ++k) {
    if (line < 5)
      cells[size_t(k)] = line * kCardSide + k;
    else if (line < 10)
      cells[size_t(k)] = k * kCardSide + (line - 5);
    else if (line == 10)
      cells[size_t(k)] = k * kCardSide + k;
    else
      cells[size_t(k)] = k * kCardSide + (kCardSide - 1 - k);
  }
  return cells;
}

bool SpinmarkGame::LineComplete(int32_t line) const {
  return line >= 0 && line < kLineCount && line_done_[size_t(line)];
}

bool SpinmarkGame::WildOpen(int32_t column) const {
  return column >= 0 && column < kReels && wild_open_[size_t(column)];
}

// A number reel lights at most one cell, as the numbers in a column are distinct. An open wild
// lights all unmarked cells of its column; blank and red reels light none.
bool SpinmarkGame::Highlighted(int32_t index) const {
  if (!InCard(index) || marked_[size_t(index)]) return false;
  const int32_t column = index % kCardSide;
  const ReelSymbol& reel = reels_[size_t(column)];
  if (reel.kind == ReelSymbol::Kind::kNumber) return reel.number == numbers_[size_t(index)];
  return reel.kind == ReelSymbol::Kind::kWild && wild_open_[size_t(column)];
}

bool SpinmarkGame::MarksPending() const {
  if (screen_ != SimScreen::kCard && screen_ != SimScreen::kWildBonus) return false;
  for (int32_t i = 0; i < kCardCells; ++i)
    if (Highlighted(i)) return true;
  return false;
}

bool SpinmarkGame::ScriptCard(const CardNumbers& numbers) {
  for (int32_t i = 0; i < kCardCells; ++i) {
    const int32_t column = i % kCardSide;
    const int32_t n = numbers[size_t(i)];
    if (n < column * kColumnSpan + 1 || n > (column + 1) * kColumnSpan) return false;
    // Comparing with the cells above in the same column is enough, because the columns' ranges do
    // not overlap.
    for (int32_t j = column; j < i; j += kCardSide)
      if (numbers[size_t(j)] == n) return false;
  }
  // Replaces a scripted card that has not been dealt yet; a refused card leaves the earlier one in
  // place.
  scripted_card_ = numbers;
  return true;
}

CardNumbers SpinmarkGame::DealCard() {
  if (scripted_card_) {
    CardNumbers card = *scripted_card_;
    scripted_card_.reset();
    return card;
  }
  CardNumbers card{};
  for (int32_t column = 0; column < kCardSide; ++column) {
    std::array<int32_t, kColumnSpan> pool{};
    for (int32_t k = 0; k < kColumnSpan; ++k) pool[size_t(k)] = column * kColumnSpan + 1 + k;
    // A partial shuffle: the first five of the pool go on the card.
    for (int32_t row = 0; row < kCardSide; ++row) {
      // The pick comes from the part of the pool not yet used, so no number repeats. For row 4 it
      // is one of the 11 places 4..14.
      const int32_t pick = row + random_.Below(kColumnSpan - row);
      std::swap(pool[size_t(row)], pool[size_t(pick)]);
      card[size_t(row * kCardSide + column)] = pool[size_t(row)];
    }
  }
  return card;
}

ReelRow SpinmarkGame::DrawReels() {
  if (!scripted_.empty()) {
    ReelRow row = scripted_.front();
    scripted_.pop_front();
    return row;
  }
  ReelRow row{};
  for (int32_t column = 0; column < kReels; ++column) {
    // With the default 8 and 10 percent, 0-7 is wild, 8-17 red and 18-99 a number, which takes a
    // second draw. A scripted row takes no draws at all.
    const int32_t r = random_.Below(100);
    if (r < rules_.wild_percent)
      row[size_t(column)] = ReelSymbol::Wild();
    else if (r < rules_.wild_percent + rules_.red_percent)
      row[size_t(column)] = ReelSymbol::Red();
    else
      row[size_t(column)] = ReelSymbol::Number(column * kColumnSpan + 1 + random_.Below(kColumnSpan));
  }
  return row;
}

void SpinmarkGame::StartGame() {
  numbers_ = DealCard();
  marked_.fill(false);
  reels_.fill(ReelSymbol{});
  wild_open_.fill(false);
  line_done_.fill(false);
  regular_spins_left_ = rules_.spins_per_game;
  free_spins_left_ = 0;
  free_mode_ = false;
  unannounced_lines_ = unannounced_spins_ = 0;
  award_lines_ = award_spins_ = bonus_wilds_ = bonus_points_ = 0;
  GameRecord record;
  // Counted before the record is appended, so the first game gets 1, the sequence
  // ParseSessionRecord insists on.
  record.number = int32_t(session_.games.size()) + 1;
  session_.games.push_back(record);
  screen_ = SimScreen::kCard;
}

void SpinmarkGame::FinishGame() {
  GameRecord* game = Mutable();
  // Whole tokens only: 1240 points at 50 a token give 24, and the remaining 40 points are dropped.
  game->tokens = game->score / rules_.points_per_token;
  game->finished = true;
  screen_ = SimScreen::kGameOver;
}

// Awards come first, so a line completed on the last spin is announced before the free spins or
// the game over. Clearing the unannounced counts lets the second call, from PressPlay, go past the
// award. If the last regular spin wins one free spin, the screens are the award, then the free
// spins start, then the card. Free spins won while free_mode_ is set are played without another
// start screen.
void SpinmarkGame::Settle() {
  if (unannounced_lines_ > 0) {
    award_lines_ = unannounced_lines_;
    award_spins_ = unannounced_spins_;
    unannounced_lines_ = unannounced_spins_ = 0;
    screen_ = SimScreen::kFreeSpinsAward;
    return;
  }
  if (regular_spins_left_ == 0) {
    if (free_spins_left_ == 0) {
      FinishGame();
      return;
    }
    if (!free_mode_) {
      screen_ = SimScreen::kFreeSpinsStart;
      return;
    }
  }
  screen_ = SimScreen::kCard;
}

bool SpinmarkGame::PressPlay() {
  switch (screen_) {
    case SimScreen::kStart:
      StartGame();
      return true;
    case SimScreen::kFreeSpinsAward:
      Settle();
      return true;
    case SimScreen::kFreeSpinsStart:
      free_mode_ = true;
      screen_ = SimScreen::kCard;
      return true;
    default:
      return false;
  }
}

bool SpinmarkGame::PressSpin() {
  if (!SpinOffered()) return false;
  // Regular spins are used up first. SpinOffered has made sure that some spin is left, so the free
  // count cannot drop below zero.
  if (regular_spins_left_ > 0)
    --regular_spins_left_;
  else
    --free_spins_left_;
  reels_ = DrawReels();
  int32_t wilds = 0;
  for (int32_t column = 0; column < kReels; ++column) {
    const bool wild = reels_[size_t(column)].kind == ReelSymbol::Kind::kWild;
    bool room = false;
    for (int32_t row = 0; row < kCardSide; ++row) room = room || !marked_[size_t(row * kCardSide + column)];
    // A wild over a full column opens nothing, yet it still counts towards the bonus below.
    wild_open_[size_t(column)] = wild && room;
    wilds += wild ? 1 : 0;
  }
  GameRecord* game = Mutable();
  ++game->spins;
  if (wilds >= 2) {
    bonus_wilds_ = wilds;
    bonus_points_ = wilds >= 3 ? rules_.super_bonus_points : rules_.wild_bonus_points;
    game->score += bonus_points_;
    screen_ = SimScreen::kWildBonus;
    return true;
  }
  // Without this, a last spin that matches nothing would leave the card showing with neither a
  // mark nor a spin to make.
  if (!MarksPending()) Settle();
  return true;
}

bool SpinmarkGame::PressCollect() {
  if (screen_ != SimScreen::kWildBonus) return false;
  screen_ = SimScreen::kCard;
  if (!MarksPending()) Settle();
  return true;
}

bool SpinmarkGame::PressPlayAgain() {
  if (screen_ != SimScreen::kGameOver) return false;
  StartGame();
  return true;
}

MarkResult SpinmarkGame::ClickCell(int32_t index) {
  if (screen_ != SimScreen::kCard || !InCard(index)) return MarkResult::kIgnored;
  GameRecord* game = Mutable();
  // Clicking a cell that is already marked is a mistake too. Mistakes are counted but cost no
  // points.
  if (!Highlighted(index)) {
    ++game->mistakes;
    return MarkResult::kMistake;
  }
  const int32_t column = index % kCardSide;
  marked_[size_t(index)] = true;
  ++game->marks;
  game->score += rules_.mark_points;
  if (reels_[size_t(column)].kind == ReelSymbol::Kind::kWild) {
    // One wild, one mark: the rest of the column goes dark again.
    wild_open_[size_t(column)] = false;
    ++game->wild_marks;
  }
  // One mark can complete several lines: the centre cell 12 is on row 2, column 7 and both
  // diagonals, so with the default rules it can earn 100 + 4 * 500 points and 4 free spins. They
  // share one award screen.
  for (int32_t line = 0; line < kLineCount; ++line) {
    if (line_done_[size_t(line)]) continue;
    bool full = true;
    for (int32_t cell : LineCells(line)) full = full && marked_[size_t(cell)];
    if (!full) continue;
    line_done_[size_t(line)] = true;
    ++game->lines;
    game->score += rules_.line_points;
    game->free_spins_won += rules_.free_spins_per_line;
    free_spins_left_ += rules_.free_spins_per_line;
    ++unannounced_lines_;
    unannounced_spins_ += rules_.free_spins_per_line;
  }
  if (!MarksPending()) Settle();
  return MarkResult::kMarked;
}

// Control only sets a flag, so it must go down before the zero for the press to count.
void SpinmarkGame::Key(uint16_t virtual_key, bool up) {
  if (virtual_key == kVkControl || virtual_key == kVkLeftControl || virtual_key == kVkRightControl) {
    control_down_ = !up;
    return;
  }
  if (!up && control_down_ && (virtual_key == kVkZero || virtual_key == kVkNumpadZero)) ++session_.zoom_resets;
}

}  // namespace corvo::gamesim
