/*
 * Drives Engine::Evaluate on a GameModel and checks the move it returns, when it starts a worker
 * and what that worker leaves in the model. Most tests follow one cycle: fill ScreenCells and
 * ScreenReels, call Evaluate, which starts a computation and returns no move, wait until
 * EngineBusy clears, then call Evaluate again to collect the move. A text that shows a button
 * skips this cycle and is answered at once. The worker writes MovePoint in the same model the
 * tests inspect, so its result is read only after it has finished. GatedStarter counts the starts
 * and can hold the worker back, which keeps the busy state steady while it is examined.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace corvo {
namespace {

using engine_test::At;
using engine_test::CellPoint;
using engine_test::GatedStarter;
using engine_test::MakeCard;
using engine_test::Rig;
using engine_test::WaitIdle;

const std::string kBlank(BlankStateText);
// An empty list has several causes: a computation has just started, one is still running, its
// start was refused, or it found nothing. The tests tell these apart by Starts(), EngineBusy and
// MovePoint.
const MoveList kNone{};
const MoveList kMark{kMarkCellMove};

// One candidate, so every computation ends on a known cell.
void ShowOneCandidate(GameModel& model, size_t index = At(2, 3)) {
  // The second cell has a number but is not highlighted, so it is no candidate. The index passed
  // must not be At(0, 0): MakeCard applies its cells in order, and the second would overwrite the
  // lit one.
  model.ScreenCells = MakeCard({{index, 17, true}, {At(0, 0), 5, false}});
  model.ScreenReels = {1, 2, 3, 4, 5};
}

// The first X decides: "XXXXXX.." gives 0, and "..X" gives 2 although the text is short. An X at
// index 6, a lower-case x and an empty text count as no button and lead to a computation.
TEST(EngineEvaluate, ButtonsAnswerAtOnceAndOthersCompute) {
  struct Case { std::string text; MoveList expected; bool computes; };
  const Case cases[] = {
      {"X.......", {0}, false}, {"...X.X..", {3}, false}, {".....X..", {5}, false},
      {"XXXXXX..", {0}, false}, {"..X", {2}, false},      {kBlank, kNone, true},
      {"......X.", kNone, true}, {"x.......", kNone, true}, {"", kNone, true},
  };
  for (const Case& c : cases) {
    // With the gate closed a started worker cannot finish, so EngineBusy is still true when it is
    // compared below.
    Rig rig(/*open=*/false);
    ShowOneCandidate(rig.model);
    rig.model.PreviousStateText = "old";
    // A valid point is planted first, so that (-1, -1) afterwards proves that Evaluate reset it on
    // both paths.
    rig.model.MovePoint.Set({30, 40});
    EXPECT_EQ(rig.engine.Evaluate(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(rig.starter.Starts(), c.computes ? 1 : 0) << '"' << c.text << '"';
    EXPECT_EQ(rig.model.EngineBusy.load(), c.computes) << '"' << c.text << '"';
    EXPECT_EQ(rig.model.MovePoint.Get(), (Point{-1, -1})) << '"' << c.text << '"';
    if (!c.computes) {
      EXPECT_EQ(rig.model.PreviousStateText, "") << '"' << c.text << '"';
    }
    rig.starter.Open();
    ASSERT_TRUE(WaitIdle(rig.model));
  }
}

// A button does not stop a running computation. The worker still overwrites the reset MovePoint
// with a result from before the press, and the emptied PreviousStateText makes the next blank text
// start afresh instead of returning that result.
TEST(EngineEvaluate, ButtonWhileComputingResetsAndAFreshComputationFollows) {
  Rig rig(/*open=*/false);
  ShowOneCandidate(rig.model);
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone);
  ASSERT_TRUE(rig.model.EngineBusy.load());
  rig.model.MovePoint.Set({30, 40});

  EXPECT_EQ(rig.engine.Evaluate("X......."), MoveList{0});
  EXPECT_EQ(rig.model.MovePoint.Get(), (Point{-1, -1}));
  EXPECT_EQ(rig.model.PreviousStateText, "");
  EXPECT_TRUE(rig.model.EngineBusy.load());
  EXPECT_EQ(rig.starter.Starts(), 1);

  rig.starter.Open();
  ASSERT_TRUE(WaitIdle(rig.model));
  EXPECT_EQ(rig.model.MovePoint.Get(), CellPoint(At(2, 3)));  // the worker writes last
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone);              // the press counts as a change
  EXPECT_EQ(rig.starter.Starts(), 2);
  ASSERT_TRUE(WaitIdle(rig.model));
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kMark);
}

// Each case begins with a finished move and alters one thing. A change must drop the move and
// start a second computation; anything else must return the same move with the count still at 1.
TEST(EngineEvaluate, OnlyValuesCountsReelsTextAndForceRethinkAreChanges) {
  struct Case { std::string name; std::function<void(GameModel&, std::string&)> change; bool computes; };
  const Case cases[] = {
      {"nothing", [](GameModel&, std::string&) {}, false},
      {"highlight", [](GameModel& m, std::string&) { m.ScreenCells[At(0, 0)].highlighted = true; }, false},
      {"click point", [](GameModel& m, std::string&) { m.ScreenCells[At(4, 4)].x += 3; }, false},
      {"cell value", [](GameModel& m, std::string&) { m.ScreenCells[At(4, 4)].value = 1; }, true},
      {"card gone", [](GameModel& m, std::string&) { m.ScreenCells.clear(); }, true},
      {"reel", [](GameModel& m, std::string&) { m.ScreenReels[2] = WildReel; }, true},
      {"reels gone", [](GameModel& m, std::string&) { m.ScreenReels.clear(); }, true},
      {"text", [](GameModel&, std::string& t) { t[7] = 'X'; }, true},
      {"force rethink", [](GameModel& m, std::string&) { m.ForceRethink = true; }, true},
  };
  for (const Case& c : cases) {
    Rig rig;
    ShowOneCandidate(rig.model);
    rig.engine.Evaluate(kBlank);
    ASSERT_TRUE(WaitIdle(rig.model));
    ASSERT_EQ(rig.engine.Evaluate(kBlank), kMark);

    // A copy, because the text case writes an X into it. At index 7 that X is not answered as a
    // button but starts a computation.
    std::string text = kBlank;
    c.change(rig.model, text);
    const MoveList got = rig.engine.Evaluate(text);
    EXPECT_EQ(rig.starter.Starts(), c.computes ? 2 : 1) << c.name;
    EXPECT_EQ(got, c.computes ? kNone : kMark) << c.name;
    // The request is used up by the call that honours it; left set, it would start a computation
    // on every later call.
    EXPECT_FALSE(rig.model.ForceRethink) << c.name;
    ASSERT_TRUE(WaitIdle(rig.model));
  }
}

TEST(EngineEvaluate, ACellLitAfterAComputationThatFoundNoneComputesAgain) {
  // The reels stopped and were read before their cell was seen lit: that computation found nothing.
  struct Case { std::string name; std::function<void(GameModel&)> later; bool computes; };
  const Case cases[] = {
      {"the cell lights up", [](GameModel& m) { m.ScreenCells[At(2, 3)].highlighted = true; }, true},
      {"a cell of a live wild's column lights up", [](GameModel& m) {
         m.ScreenReels[3] = WildReel;
         m.EngineReels = m.PreviousReels = m.ScreenReels;  // the wild was there when the computation ran
         // At(2, 3) still holds 17 while the rest of the column has no numbers, so this is the
         // only cell the second computation can choose.
         for (int row = 0; row < kCardRows; ++row) m.ScreenCells[At(row, 3)].highlighted = true;
       }, true},
      {"a lit cell without a number", [](GameModel& m) {
         m.ScreenCells[At(2, 3)].highlighted = true;
         m.ScreenCells[At(2, 3)].value = 0;
         // Going from 17 to 0 is a change of value, which would start a computation by itself.
         // Recording the cells as already seen leaves only the lit cell without a number to be
         // judged.
         m.PreviousCells = m.ScreenCells;
       }, false},
      {"still nothing lit", [](GameModel&) {}, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    ShowOneCandidate(rig.model);
    rig.model.ScreenCells[At(2, 3)].highlighted = false;
    EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone);
    ASSERT_TRUE(WaitIdle(rig.model));
    ASSERT_FALSE(rig.model.MovePoint.IsMove()) << c.name;
    c.later(rig.model);
    EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone) << c.name;
    EXPECT_EQ(rig.starter.Starts(), c.computes ? 2 : 1) << c.name;
    ASSERT_TRUE(WaitIdle(rig.model));
    EXPECT_EQ(rig.engine.Evaluate(kBlank), c.computes ? kMark : kNone) << c.name;
    EXPECT_EQ(rig.starter.Starts(), c.computes ? 2 : 1) << c.name << ": once found, the move is kept";
  }
}

// While the worker is held, a new card and a forced rethink neither start a second worker nor
// touch EngineCells, the copy the worker reads. The first result therefore belongs to the old
// card, at (140, 230), and the new card's move at (220, 290) needs a second computation.
TEST(EngineEvaluate, SnapshotAndForceRethinkWaitForNoOneWhileComputing) {
  Rig rig(/*open=*/false);
  ShowOneCandidate(rig.model, At(1, 1));
  rig.engine.Evaluate(kBlank);
  const Card taken = rig.model.EngineCells;

  ShowOneCandidate(rig.model, At(3, 3));
  rig.model.ForceRethink = true;
  EXPECT_EQ(rig.engine.Evaluate("........"), kNone);
  EXPECT_FALSE(rig.model.ForceRethink);
  EXPECT_EQ(rig.model.EngineCells[At(1, 1)].value, taken[At(1, 1)].value);
  EXPECT_EQ(rig.model.EngineCells[At(3, 3)].value, 0);  // the worker's input stayed put

  rig.starter.Open();
  ASSERT_TRUE(WaitIdle(rig.model));
  EXPECT_EQ(rig.model.MovePoint.Get(), CellPoint(At(1, 1)));
  EXPECT_EQ(rig.starter.Starts(), 1);

  // The new card is a change on its own; the dropped rethink adds nothing after that.
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone);
  ASSERT_TRUE(WaitIdle(rig.model));
  EXPECT_EQ(rig.model.MovePoint.Get(), CellPoint(At(3, 3)));
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kMark);
  EXPECT_EQ(rig.starter.Starts(), 2);
}

// The missing card and reels equal the empty previous ones of a new model, so on the first call
// only the state text differs. Finding nothing must still count as done, or every call would start
// a worker again.
TEST(EngineEvaluate, NoCardComputesOnceAndFindsNothing) {
  Rig rig;
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone);
  EXPECT_EQ(rig.starter.Starts(), 1);
  ASSERT_TRUE(WaitIdle(rig.model));
  EXPECT_EQ(rig.model.MovePoint.Get(), (Point{-1, -1}));
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone);
  EXPECT_EQ(rig.starter.Starts(), 1);
}

// The starter counts an attempt before refusing it, so two refused calls give 2. A refused start
// must clear EngineBusy and must not leave the screen recorded as computed, otherwise the
// unchanged screen would never be tried again.
TEST(EngineEvaluate, FailedThreadStartLeavesIdleAndTriesAgainOnTheSameScreen) {
  Rig rig;
  rig.starter.refuse = true;
  ShowOneCandidate(rig.model);
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone);
  EXPECT_FALSE(rig.model.EngineBusy.load());
  EXPECT_EQ(rig.model.MovePoint.Get(), (Point{-1, -1}));
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone);
  EXPECT_EQ(rig.starter.Starts(), 2);

  rig.starter.refuse = false;
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kNone);
  EXPECT_EQ(rig.starter.Starts(), 3);
  ASSERT_TRUE(WaitIdle(rig.model));
  EXPECT_EQ(rig.engine.Evaluate(kBlank), kMark);
  EXPECT_EQ(rig.model.MovePoint.Get(), CellPoint(At(2, 3)));
  EXPECT_EQ(rig.starter.Starts(), 3) << "a started computation is not started again";
}

TEST(WorkerThread, FinishedMoveRepeatsOnAnUnchangedScreen) {
  GameModel model;
  model.ScreenCells = MakeCard({{At(0, 1), 4, true}, {At(2, 2), 8, true}, {At(4, 3), 12, true}});
  model.ScreenReels = {1, 2, 3, 4, 5};
  Engine engine(model);  // the real clock and std::thread
  EXPECT_EQ(engine.Evaluate(kBlank), kNone);
  ASSERT_TRUE(WaitIdle(model));
  const Point chosen = model.MovePoint.Get();
  // Any of the three lit cells is a valid choice here, so the test fixes only that the chosen one
  // is repeated.
  EXPECT_TRUE(chosen == CellPoint(At(0, 1)) || chosen == CellPoint(At(2, 2)) || chosen == CellPoint(At(4, 3)));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(engine.Evaluate(kBlank), kMark);
    EXPECT_EQ(model.MovePoint.Get(), chosen);
  }
}

TEST(WorkerThread, ComputationsInTheSameSecondChooseAlike) {
  for (int64_t second : {1700000000, 1700000001, 1700000002, 1700000003}) {
    Rig rig(true, second);
    std::vector<engine_test::CellSpec> cells;
    // Lights the 13 even indexes with the values 1, 3, 5 up to 25, enough candidates for a choice
    // that varied within one second to show.
    for (size_t i = 0; i < 25; i += 2) cells.push_back({i, int32_t(i + 1), true});
    rig.model.ScreenCells = MakeCard(cells);
    rig.model.ScreenReels = {1, 2, 3, 4, 5};
    rig.engine.Evaluate(kBlank);
    ASSERT_TRUE(WaitIdle(rig.model));
    const Point first = rig.model.MovePoint.Get();

    // Index 1 is odd and so unlit: its value going from 0 to 99 forces a second computation over
    // the same 13 candidates, while the rig's clock stands still.
    rig.model.ScreenCells[At(0, 1)].value = 99;  // a change that adds no candidate
    rig.engine.Evaluate(kBlank);
    ASSERT_TRUE(WaitIdle(rig.model));
    EXPECT_EQ(rig.starter.Starts(), 2);
    EXPECT_EQ(rig.model.MovePoint.Get(), first) << second;
  }
}

TEST(WorkerThread, DestroyingTheEngineWaitsForItsWorker) {
  auto model = std::make_unique<GameModel>();
  // The worker dawdles after the gate opens, so without a wait it would outlive both objects.
  GatedStarter starter(false, std::chrono::milliseconds(50));
  auto engine = std::make_unique<Engine>(*model, [] { return int64_t(5); }, starter.Starter());
  ShowOneCandidate(*model);
  engine->Evaluate(kBlank);
  ASSERT_TRUE(model->EngineBusy.load());

  // The gate must open before the engine is destroyed, since the destructor waits for a worker
  // that would otherwise stay blocked. The model goes last because the worker writes to it.
  starter.Open();
  engine.reset();
  EXPECT_FALSE(model->EngineBusy.load(std::memory_order_acquire));
  EXPECT_EQ(model->MovePoint.Get(), CellPoint(At(2, 3)));
  model.reset();
}

}  // namespace
}  // namespace corvo
