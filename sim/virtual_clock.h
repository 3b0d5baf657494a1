#pragma once
// Virtual time for the simulated desktop: a 32-bit tick count that wraps as
// the platform's does, over a 64-bit elapsed time that never does, and events
// that run when the clock passes their time.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace corvo::sim {

class VirtualClock {
 public:
  explicit VirtualClock(uint32_t start_tick = 0) : start_tick_(start_tick) {}

  uint32_t Tick() const { return uint32_t(start_tick_ + elapsed_); }
  uint64_t ElapsedMs() const { return elapsed_; }

  // Runs `event` the next time the tick count reads `tick` (now, if it reads it now).
  void At(uint32_t tick, std::function<void()> event);
  void After(uint32_t ms, std::function<void()> event);
  size_t PendingEvents() const { return events_.size(); }

  // Moves time forward by `ms`, running each due event with the clock set to
  // its own time, in time order and then in the order they were scheduled.
  // An event may schedule others or advance the clock itself.
  void Advance(uint32_t ms);
  void RunDue() { Advance(0); }

 private:
  uint32_t start_tick_;
  uint64_t elapsed_ = 0;
  uint64_t next_seq_ = 0;
  std::map<std::pair<uint64_t, uint64_t>, std::function<void()>> events_;  // (due, seq)
};

}  // namespace corvo::sim
