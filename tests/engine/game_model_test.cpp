/*
 * Checks the model's cell type, its move point and its starting state, and that constructing an
 * Engine on the model clears a leftover move.
 */
#include "engine/game_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

#include "engine/engine.h"

namespace corvo {
namespace {

// The virtual destructor is checked at compile time. The values 42, 7 and 9 differ, so an
// assignment that mixed up two fields would fail.
TEST(EngineModel, CellDefaultsAndCopies) {
  static_assert(std::has_virtual_destructor_v<mainType>);
  const mainType blank;
  EXPECT_FALSE(blank.highlighted);
  EXPECT_EQ(blank.value, 0);
  EXPECT_EQ(blank.x, -1);
  EXPECT_EQ(blank.y, -1);

  mainType copy;
  copy = mainType(true, 42, 7, 9);
  EXPECT_TRUE(copy.highlighted);
  EXPECT_EQ(copy.value, 42);
  EXPECT_EQ(copy.x, 7);
  EXPECT_EQ(copy.y, 9);
}

// A point is a move only when neither coordinate is negative: (0, 0) is one, (-1, 5) and (5, -1)
// are not. The INT32 limits show that each half keeps its full range and sign without disturbing
// the other.
TEST(EngineModel, MovePointKeepsBothHalvesAndTellsMoves) {
  struct Case { Point p; bool move; };
  const Case cases[] = {{{0, 5}, true},   {{0, 0}, true},          {{-1, 5}, false},
                        {{5, -1}, false}, {{-1, -1}, false},       {{INT32_MAX, INT32_MAX}, true},
                        {{INT32_MIN, 3}, false}, {{3, INT32_MIN}, false}, {{-2, -70000}, false}};
  GameModel model;
  EXPECT_EQ(model.MovePoint.Get(), (Point{-1, -1}));
  for (const Case& c : cases) {
    model.MovePoint.Set(c.p);
    EXPECT_EQ(model.MovePoint.Get(), c.p) << c.p.x << "," << c.p.y;
    EXPECT_EQ(model.MovePoint.IsMove(), c.move) << c.p.x << "," << c.p.y;
  }
}

TEST(EngineModel, StartsEmptyAndTheEngineResetsTheMove) {
  GameModel model;
  EXPECT_TRUE(model.ScreenCells.empty() && model.EngineCells.empty() && model.PreviousCells.empty());
  EXPECT_TRUE(model.ScreenReels.empty() && model.EngineReels.empty() && model.PreviousReels.empty());
  EXPECT_TRUE(model.CurrentStateText.empty() && model.PreviousStateText.empty());
  EXPECT_FALSE(model.EngineBusy.load());
  EXPECT_FALSE(model.ForceRethink);

  // Plants a valid point, so the (-1, -1) below can only come from the Engine constructor.
  model.MovePoint.Set({12, 34});
  Engine engine(model);
  EXPECT_EQ(model.MovePoint.Get(), (Point{-1, -1}));
  EXPECT_EQ(BlankStateText.size(), kStateTextLength);
  EXPECT_EQ(BlankStateText.find('X'), std::string_view::npos);
}

}  // namespace
}  // namespace corvo
