#pragma once
// The logs of the simulated desktop and of the view beside it: kept whole for
// tests, or only their latest entries for runs of thousands of games.
#include <cstddef>
#include <utility>
#include <vector>

namespace corvo::sim {

inline constexpr size_t kShortLog = 256;

template <typename T>
void AppendToLog(std::vector<T>& log, T entry, bool keep_all) {
  if (!keep_all && log.size() >= kShortLog) log.erase(log.begin(), log.begin() + kShortLog / 2);
  log.push_back(std::move(entry));
}

}  // namespace corvo::sim
