#pragma once
// Shared pieces of the engine tests: cards built from a few cells, a thread
// starter that can hold or refuse the worker, and a bounded wait for it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/game_model.h"

namespace corvo::engine_test {

// Click points tell the cells apart: column c, row r at (100 + 40 c, 200 + 30 r).
inline Point CellPoint(size_t index) {
  return {int32_t(100 + 40 * (index % kCardColumns)), int32_t(200 + 30 * (index / kCardColumns))};
}
inline size_t At(int row, int column) { return size_t(row * kCardColumns + column); }

struct CellSpec {
  size_t index;
  int32_t value;
  bool highlighted;
};

// size unread cells (value 0, not highlighted) with the given cells filled in.
inline Card MakeCard(const std::vector<CellSpec>& cells, size_t size = kCardCells) {
  Card card;
  for (size_t i = 0; i < size; ++i) card.emplace_back(false, 0, CellPoint(i).x, CellPoint(i).y);
  for (const CellSpec& c : cells) {
    if (c.index < size) {
      card[c.index].value = c.value;
      card[c.index].highlighted = c.highlighted;
    }
  }
  return card;
}

// Real worker threads that wait at a gate until Open(), or no thread at all when refusing.
// The gate is a mutex and a condition variable: MinGW's atomic wait can lose a wake-up.
class GatedStarter {
 public:
  explicit GatedStarter(bool open, std::chrono::milliseconds delay_after_open = {})
      : open_(open), delay_(delay_after_open) {}
  ~GatedStarter() { Open(); }

  Engine::ThreadStarter Starter() {
    return [this](std::thread& worker, std::function<void()> body) {
      starts_.fetch_add(1);
      if (refuse.load()) return false;
      worker = std::thread([this, body = std::move(body)] {
        {
          std::unique_lock<std::mutex> lock(gate_);
          opened_.wait(lock, [this] { return open_; });
        }
        if (delay_.count() > 0) std::this_thread::sleep_for(delay_);
        body();
      });
      return true;
    };
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(gate_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void Close() {
    std::lock_guard<std::mutex> lock(gate_);
    open_ = false;
  }
  int Starts() const { return starts_.load(); }

  std::atomic<bool> refuse{false};

 private:
  std::mutex gate_;
  std::condition_variable opened_;
  bool open_;
  std::chrono::milliseconds delay_;
  std::atomic<int> starts_{0};
};

// Polls EngineBusy (acquire) until the worker is done; false after a generous bound.
inline bool WaitIdle(const GameModel& model) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (model.EngineBusy.load(std::memory_order_acquire)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A model, a fixed clock and an engine whose workers go through a GatedStarter.
struct Rig {
  explicit Rig(bool open = true, int64_t seconds_now = 1000) : starter(open), seconds(seconds_now) {}
  // The gate must open before the engine waits for its worker.
  ~Rig() { starter.Open(); }

  GameModel model;
  GatedStarter starter;
  std::atomic<int64_t> seconds;
  Engine engine{model, [this] { return seconds.load(); }, starter.Starter()};
};

}  // namespace corvo::engine_test
