#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "engine/random_generator.h"

namespace corvo {
namespace {

constexpr Point kNoMove{-1, -1};
// A wild column always holds a drawable row, so this many draws missing it means
// an odd snapshot (too few cells); then the lowest drawable row is taken.
constexpr int kMaxRowDraws = 1000;

int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool StartStdThread(std::thread& worker, std::function<void()> body) {
  try {
    worker = std::thread(std::move(body));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

// Cells count as equal by number and value only: a highlight or a click point
// that moved is no reason to think again.
bool SameValues(const Card& a, const Card& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const mainType& p, const mainType& q) { return p.value == q.value; });
}

// A cell the choice could take: lit, with a number read. Every choice finds one when there is one.
bool HasCandidate(const Card& cells) {
  return std::any_of(cells.begin(), cells.end(), [](const mainType& c) { return c.highlighted && c.value != 0; });
}

// The column with the most highlighted numbers that differ from its reel (ties
// to the lowest); then random rows of it until one holds such a number.
Point ChooseInWildColumn(const Card& cells, const Reels& reels, RandomGenerator& random) {
  const size_t card_cells = std::min(cells.size(), size_t(kCardCells));
  int best = -1;
  int best_count = 0;
  for (int c = 0; c < kCardColumns && c < int(reels.size()); ++c) {
    int count = 0;
    for (size_t i = size_t(c); i < card_cells; i += kCardColumns) {
      if (cells[i].value != 0 && cells[i].highlighted && cells[i].value != reels[c]) ++count;
    }
    if (count > best_count) {
      best = c;
      best_count = count;
    }
  }
  if (best < 0) return kNoMove;

  auto drawable = [&](size_t i) { return i < card_cells && cells[i].value != reels[best] && cells[i].value != 0; };
  for (int draw = 0; draw < kMaxRowDraws; ++draw) {
    const size_t i = size_t(random.Next() % kCardRows) * kCardColumns + size_t(best);
    if (drawable(i)) return {cells[i].x, cells[i].y};
  }
  for (size_t i = size_t(best); i < card_cells; i += kCardColumns) {
    if (drawable(i)) return {cells[i].x, cells[i].y};
  }
  return kNoMove;
}

}  // namespace

Engine::Engine(GameModel& model, SecondsClock clock, ThreadStarter starter)
    : model_(model),
      clock_(clock ? std::move(clock) : SecondsClock(SystemSeconds)),
      starter_(starter ? std::move(starter) : ThreadStarter(StartStdThread)) {
  ResetMove();
}

Engine::~Engine() {
  if (worker_.joinable()) worker_.join();
}

void Engine::ResetMove() { model_.MovePoint.Set(kNoMove); }

MoveList Engine::Evaluate(std::string text) {
  GameModel& m = model_;
  // Read once: a worker that finishes during this call must not let it start a
  // computation from the old snapshot.
  const bool busy = m.EngineBusy.load(std::memory_order_acquire);
  if (!busy) {
    m.EngineCells = m.ScreenCells;
    m.CurrentStateText = text;
    m.EngineReels = m.ScreenReels;
  }

  bool changed = m.PreviousStateText != m.CurrentStateText || !SameValues(m.EngineCells, m.PreviousCells) ||
                 m.EngineReels != m.PreviousReels;
  if (m.ForceRethink) {
    changed = true;
    m.ForceRethink = false;
  }
  // A highlight alone is no reason to think again while a move is known. But a game that lights a cell a
  // little after its reel stopped can be read in between: the computation then found no cell, and the
  // same numbers lit later would never be played.
  if (!busy && !m.MovePoint.IsMove() && HasCandidate(m.EngineCells)) changed = true;

  for (int i = 0; i < kButtonPositions; ++i) {
    if (ShowsButton(text, i)) {
      // The next call without a button then counts as changed: every press is followed by a fresh computation.
      m.PreviousStateText.clear();
      ResetMove();
      return {MoveCode(i)};
    }
  }

  if (!busy && changed) {
    m.PreviousStateText = m.CurrentStateText;
    m.PreviousCells = m.EngineCells;
    m.PreviousReels = m.EngineReels;
    ResetMove();
    // The previous worker cleared EngineBusy as its last act, so this returns at once.
    if (worker_.joinable()) worker_.join();
    // Set before the thread exists, so no second worker can ever start.
    m.EngineBusy.store(true, std::memory_order_release);
    // A refused start is tried again on the next call: on a screen that waits for a
    // mark, nothing else would change, and auto-play would stand still for good.
    if (!starter_(worker_, [this] { EngineThreadMain(*this); })) {
      m.EngineBusy.store(false, std::memory_order_release);
      m.ForceRethink = true;
    }
    // Even a worker that is already done is picked up next time, so the answer does not hang on thread timing.
    return {};
  }

  if (m.MovePoint.IsMove()) return {kMarkCellMove};
  return {};
}

Point Engine::ChooseMove() {
  const Card& cells = model_.EngineCells;
  const Reels& reels = model_.EngineReels;
  RandomGenerator& random = ThreadRandom();
  random.Seed(uint32_t(clock_()));

  Point result = kNoMove;
  if (std::find(reels.begin(), reels.end(), WildReel) != reels.end()) result = ChooseInWildColumn(cells, reels, random);

  if (result == kNoMove) {
    bool first = true;
    for (const mainType& cell : cells) {
      if (!cell.highlighted || cell.value == 0) continue;
      // Each later candidate takes over with a 20 % chance, so the choice varies between games.
      if (first || random.Next() % 100 < 20) result = {cell.x, cell.y};
      first = false;
    }
  }
  return result;
}

uint32_t EngineThreadMain(Engine& engine) {
  GameModel& model = engine.Model();
  model.MovePoint.Set(engine.ChooseMove());
  model.EngineBusy.store(false, std::memory_order_release);
  return 0;
}

}  // namespace corvo
