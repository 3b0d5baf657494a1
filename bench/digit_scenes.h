#pragma once
// Number reads of the simulated game as the program makes them: card screens
// just after a spin (25 cells, 5 reels) and game-over screens (final score,
// tokens won), each frozen in a GameScreen of its own so that a read cuts its
// rectangle from that screen's window image, with the game's own answers.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/game_model.h"
#include "game/game_screen.h"

namespace corvo::bench {

struct DigitRead {
  enum class Kind { kCell, kReel, kTokensWon, kFinalScore };
  Kind kind = Kind::kCell;
  Rect rect;          // window coordinates
  int32_t truth = 0;  // what the game drew
};

struct DigitScene {
  GameModel model;
  std::unique_ptr<GameScreen> screen;
  std::vector<DigitRead> reads;
};

// Built on first use: the card and game-over screens of several games.
std::vector<std::unique_ptr<DigitScene>>& SimulatedGameDigitScenes();

// The read as the program makes it.
int32_t ReadAsTheProgramDoes(DigitScene& scene, const DigitRead& read);

}  // namespace corvo::bench
