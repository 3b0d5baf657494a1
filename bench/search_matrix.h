#pragma once
// Which searches the benchmarks time, shared by ours and the general vision
// library's so that both run over the same pictures.
#include <vector>

#include "bench/search_scenes.h"

namespace corvo::bench {

// Every window size and region, with and without a match, on the game-like
// picture at tolerance 25; then, on a quarter of 1920 x 1080, every content
// and tolerance. Both for the board corner (11 x 11) and the home icon (23 x 23).
std::vector<SceneKey> SearchMatrix();
// The few the plain reference is timed on: a quarter of 1920 x 1080, each content, tolerance 25, a match at the end.
std::vector<SceneKey> ReferenceMatrix();

constexpr int32_t kFuzzyPercent = 15;

}  // namespace corvo::bench
