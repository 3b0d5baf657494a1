#include "sim/virtual_clock.h"

#include <algorithm>

namespace corvo::sim {

void VirtualClock::At(uint32_t tick, std::function<void()> event) {
  After(tick - Tick(), std::move(event));  // unsigned difference: the next time it reads `tick`
}

void VirtualClock::After(uint32_t ms, std::function<void()> event) {
  if (!event) return;
  events_.emplace(std::make_pair(elapsed_ + ms, next_seq_++), std::move(event));
}

void VirtualClock::Advance(uint32_t ms) {
  const uint64_t target = elapsed_ + ms;
  while (!events_.empty()) {
    auto first = events_.begin();
    const uint64_t due = first->first.first;
    // A nested Advance inside an event may have moved the clock past the target.
    if (due > std::max(target, elapsed_)) break;
    std::function<void()> event = std::move(first->second);
    events_.erase(first);
    elapsed_ = std::max(elapsed_, due);
    event();
  }
  elapsed_ = std::max(elapsed_, target);
}

}  // namespace corvo::sim
