/*
 * Runs ChooseMove on hand-made cards and reels and checks which cells come back and how often.
 * Each test writes the cells and reels into the fixture's model and then asks for a move at a
 * given second; that second seeds the draws, so every result can be repeated. The tests cover the
 * set of reachable cells, the odds among candidates, the exact draw at which the choice changes,
 * and independence from earlier use of the thread's generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/random_generator.h"
#include "engine_test_support.h"

namespace corvo {
namespace {

using engine_test::At;
using engine_test::CellPoint;
using engine_test::CellSpec;
using engine_test::MakeCard;

// ChooseMove on this thread, with the worker's seed fixed by the clock.
class EngineChooseMove : public ::testing::Test {
 protected:
  // The time must be set before the call, since the engine's clock reads seconds_ when asked.
  Point Choose(int64_t seconds) {
    seconds_ = seconds;
    return engine_.ChooseMove();
  }

  GameModel model_;
  int64_t seconds_ = 0;
  // Declared last because it is built from model_ and its clock reads seconds_; members are
  // initialised in order of declaration.
  Engine engine_{model_, [this] { return seconds_; }};
};

TEST_F(EngineChooseMove, PicksOnlyAllowedCellsAndEveryOneOfThem) {
  // The expected answer when no cell qualifies: no card, nothing highlighted, or a highlighted
  // cell whose number is 0.
  const Point none{-1, -1};
  struct Case {
    std::string name;
    std::vector<CellSpec> cells;
    size_t card_size;
    Reels reels;
    std::vector<Point> allowed;
  };
  const Reels plain = {3, 8, 0, RedSymbolReel, 21};
  // The wild reel's own position does not decide where the move goes. In the case of the strictly
  // larger count, reel 2 is wild, yet the two cells at At(1, 4) and At(3, 4) beat the single one
  // at At(0, 0).
  const Reels wild2 = {0, 0, WildReel, 0, 0};
  const Case cases[] = {
      {"no card", {}, 0, {}, {none}},
      {"nothing highlighted", {{At(1, 1), 9, false}}, 25, plain, {none}},
      {"highlighted but unread", {{At(1, 1), 0, true}}, 25, plain, {none}},
      {"one candidate", {{At(3, 2), 9, true}, {At(0, 0), 4, false}}, 25, plain, {CellPoint(At(3, 2))}},
      {"red symbol triggers nothing", {{At(2, 3), 5, true}}, 25, {0, 0, 0, RedSymbolReel, 0}, {CellPoint(At(2, 3))}},
      // The normal choice would mostly take the first candidate; the wild column wins every time.
      {"wild column over normal choice", {{At(0, 0), 3, true}, {At(4, 2), 33, true}}, 25, {3, 0, WildReel, 0, 0},
       {CellPoint(At(4, 2))}},
      {"wild ties go to the lowest column", {{At(0, 3), 11, true}, {At(2, 1), 10, true}}, 25, wild2,
       {CellPoint(At(2, 1))}},
      {"strictly larger count wins",
       {{At(0, 0), 11, true}, {At(1, 4), 12, true}, {At(3, 4), 13, true}}, 25, wild2,
       {CellPoint(At(1, 4)), CellPoint(At(3, 4))}},
      // Drawn rows need no highlight, but never a number equal to the column's reel or none.
      {"drawn row needs no highlight",
       {{At(0, 0), 7, true}, {At(3, 0), 8, false}, {At(2, 0), 9, true}, {At(4, 0), 9, false}}, 25,
       {9, WildReel, 0, 0, 0}, {CellPoint(At(0, 0)), CellPoint(At(3, 0))}},
      {"wild with no qualifying cell falls through",
       {{At(1, 0), 12, true}, {At(1, 1), 0, true}, {At(2, 1), 6, false}}, 25, {12, WildReel, 0, 0, 0},
       {CellPoint(At(1, 0))}},
      // Snapshots the reader never makes still end with a cell that exists.
      {"seven cells with a wild reel", {{At(1, 1), 4, true}}, 7, wild2, {CellPoint(At(1, 1))}},
      {"three reels with a wild one", {{At(2, 4), 4, true}, {At(4, 4), 5, true}, {At(3, 1), 6, true}}, 25,
       {0, WildReel, 0}, {CellPoint(At(3, 1))}},
      {"cells past the card are not wild", {{At(0, 0), 5, true}, {27, 4, true}}, 30, {5, 0, WildReel, 0, 0},
       {CellPoint(At(0, 0)), CellPoint(27)}},
      {"wild reel and no card", {}, 0, wild2, {none}},
  };
  for (const Case& c : cases) {
    model_.EngineCells = MakeCard(c.cells, c.card_size);
    model_.EngineReels = Reels(c.reels.begin(), c.reels.end());  // exact size, so a stray index shows
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int64_t s = 0; s < 300; ++s) {
      const Point p = Choose(s * 7919);
      ASSERT_NE(std::find(c.allowed.begin(), c.allowed.end(), p), c.allowed.end())
          << c.name << ": (" << p.x << "," << p.y << ") seed " << s;
      seen.insert({p.x, p.y});
    }
    // Each choice seen was already found in the allowed list, so equal sizes mean equal sets,
    // provided no case lists a cell twice.
    EXPECT_EQ(seen.size(), c.allowed.size()) << c.name << ": some allowed cell is never chosen";
  }
}

// The first candidate stays only if every later one fails its one-in-five draw: 0.8, 0.64 and
// about 0.33 for 2, 3 and 6 candidates. The last has nobody after it, so its share is 0.2 whatever
// their number. Over 4000 seeds the tolerance of 0.03 is roughly four standard deviations.
TEST_F(EngineChooseMove, EachLaterCandidateTakesOverOneTimeInFive) {
  const int kSeeds = 4000;
  for (int candidates : {2, 3, 6}) {
    std::vector<CellSpec> cells;
    for (int i = 0; i < candidates; ++i) cells.push_back({size_t(i * 4), 10 + i, true});
    cells.push_back({1, 50, false});  // not highlighted: never a candidate, draws nothing
    model_.EngineCells = MakeCard(cells);
    model_.EngineReels = {1, 2, 3, 4, 5};
    int first = 0;
    int last = 0;
    for (int s = 0; s < kSeeds; ++s) {
      const Point p = Choose(1700000000 + s);
      first += p == CellPoint(0);
      last += p == CellPoint(size_t((candidates - 1) * 4));
    }
    EXPECT_NEAR(double(first) / kSeeds, std::pow(0.8, candidates - 1), 0.03) << candidates << " candidates";
    EXPECT_NEAR(double(last) / kSeeds, 0.2, 0.03) << candidates << " candidates";
  }
}

TEST_F(EngineChooseMove, ADrawOfTwentyKeepsTheFirstCandidateAndNineteenReplacesIt) {
  // The first candidate draws nothing, so the later one's single draw decides.
  model_.EngineCells = MakeCard({{At(0, 1), 10, true}, {At(3, 3), 11, true}});
  model_.EngineReels = {1, 2, 3, 4, 5};
  const struct {
    int64_t seconds;
    int32_t draw;
    Point chosen;
  } cases[] = {{1700000079, 20, CellPoint(At(0, 1))}, {1700000048, 19, CellPoint(At(3, 3))}};
  for (const auto& c : cases) {
    // Confirms that the seed really gives the draw on the boundary, so a change in the generator
    // shows here and not as a wrong choice. Draws 0 to 19 replace the candidate, 20 values in 100.
    ASSERT_EQ(RandomGenerator(uint32_t(c.seconds)).Next() % 100, c.draw) << c.seconds;
    EXPECT_EQ(Choose(c.seconds), c.chosen) << "draw " << c.draw;
  }
}

TEST_F(EngineChooseMove, SameSecondSameChoice) {
  std::vector<CellSpec> cells;
  for (size_t i = 0; i < 25; i += 3) cells.push_back({i, int32_t(i + 1), true});
  model_.EngineCells = MakeCard(cells);
  // With a wild reel, repeatability is checked for the wild choice and its draws too.
  model_.EngineReels = {WildReel, 0, 0, 0, 0};
  std::set<std::pair<int32_t, int32_t>> seen;
  for (int64_t s = 1700000000; s < 1700000040; ++s) {
    const Point first = Choose(s);
    // Moves the thread's generator on between the two calls; a ChooseMove that did not reseed
    // would carry on from there and could choose another cell.
    for (int i = 0; i < 17; ++i) ThreadRandom().Next();  // whatever ran before must not matter
    EXPECT_EQ(Choose(s), first) << s;
    // Collected so that a choice that ignores the seed cannot pass merely by being constant.
    seen.insert({first.x, first.y});
  }
  EXPECT_GT(seen.size(), 1u);  // different seconds do draw differently
}

}  // namespace
}  // namespace corvo
