#pragma once
// Turns the game model into the next move: a shown button is answered at once,
// a card cell is chosen on a short-lived worker thread that publishes MovePoint
// and then clears EngineBusy. User-interface thread only, except ChooseMove and
// EngineThreadMain, which run on the worker.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "engine/game_model.h"
#include "platform/geometry.h"

namespace corvo {

class Engine {
 public:
  // The current time in whole seconds; the worker seeds its generator with it.
  using SecondsClock = std::function<int64_t()>;
  // Runs body on a new thread stored into worker; false when no thread could be made.
  using ThreadStarter = std::function<bool(std::thread& worker, std::function<void()> body)>;

  // Empty seams mean the system clock and std::thread.
  explicit Engine(GameModel& model, SecondsClock clock = {}, ThreadStarter starter = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Waits for a running worker: it writes into the model, which may go right after us.
  virtual ~Engine();

  // A one-element list [i] for the lowest shown button i; else, when idle and the
  // screen changed, starts a computation and returns empty; else [7] while
  // MovePoint is a move, empty otherwise.
  MoveList Evaluate(std::string text);
  void ResetMove();
  // The decision, from EngineCells and EngineReels only; (-1, -1) when no cell fits.
  Point ChooseMove();

  GameModel& Model() { return model_; }

 private:
  GameModel& model_;
  SecondsClock clock_;
  ThreadStarter starter_;
  // Joined only once finished (before the next start) or in the destructor.
  std::thread worker_;
};

// The worker's entry: publishes ChooseMove's point, then clears EngineBusy as its
// last touch of shared state. Returns 0.
uint32_t EngineThreadMain(Engine& engine);

}  // namespace corvo
