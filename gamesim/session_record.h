#pragma once
// What the simulated game remembers of a session: one record per game started
// and the browser zoom resets it was sent. Tests compare it with what the
// program claims to have played.
#include <cstdint>
#include <vector>

namespace corvo::gamesim {

struct GameRecord {
  int32_t number = 0;  // 1 for the first game of the session
  bool finished = false;
  int32_t spins = 0;  // spins played, free ones included
  int32_t free_spins_won = 0;
  int32_t marks = 0;       // every cell marked, wild marks included
  int32_t wild_marks = 0;  // cells marked through a wild reel
  int32_t mistakes = 0;    // clicks on cells that could not be marked
  int32_t lines = 0;       // rows, columns and diagonals completed
  int32_t score = 0;
  int32_t tokens = 0;  // set when the game is over
  friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

struct SessionTotals {
  int32_t games_started = 0;
  int32_t games_finished = 0;
  int32_t marks = 0;
  int32_t mistakes = 0;
  int32_t score = 0;   // finished games only
  int32_t tokens = 0;  // finished games only
  void Add(const GameRecord& g) {
    ++games_started;
    marks += g.marks;
    mistakes += g.mistakes;
    if (g.finished) {
      ++games_finished;
      score += g.score;
      tokens += g.tokens;
    }
  }
  friend bool operator==(const SessionTotals&, const SessionTotals&) = default;
};

struct SessionRecord {
  std::vector<GameRecord> games;
  int32_t zoom_resets = 0;  // Ctrl+0 presses
  int32_t clicks = 0;       // primary-button presses on the page
  // Presses on a button or cell that came while the page was still moving (a
  // spin, a fade): the game ignored them.
  int32_t ignored_clicks = 0;

  SessionTotals Totals() const {
    SessionTotals t;
    for (const GameRecord& g : games) t.Add(g);
    return t;
  }
};

}  // namespace corvo::gamesim
