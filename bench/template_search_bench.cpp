// FindTemplate and FindTemplateFuzzy over the search matrix, and the plain
// reference search on a few of the same pictures.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/search_matrix.h"
#include "tests/support/naive_match.h"
#include "vision/first_match.h"
#include "vision/template_search.h"

namespace corvo::bench {
namespace {

// The found position must be a real match and may not lie after the planted copy.
bool Plausible(const Scene& s, bool found, Point top_left, int64_t budget, int32_t tolerance) {
  // With a copy planted a miss is wrong; without one it is accepted.
  if (!found) return s.planted_x < 0;
  if (!testing::NaiveMatchesAt(s.region, *s.templ, top_left.x, top_left.y, budget, tolerance)) return false;
  // Order is by row, then column: with the copy at (35, 37), a match at (40, 36) comes earlier and
  // is accepted, while (36, 37) is refused.
  return s.planted_x < 0 || top_left.y < s.planted_y || (top_left.y == s.planted_y && top_left.x <= s.planted_x);
}

// The percentage as a count of template pixels, rounded down: 18.15 gives 18 for 11 x 11, and
// 79.35 gives 79 for 23 x 23. The checker and the reference search take this count, while
// FindTemplateFuzzy takes the percentage.
int64_t FuzzyBudget(const Image& templ) {
  return int64_t(std::trunc(float(double(kFuzzyPercent) / 100.0 * (double(templ.Width()) * templ.Height()))));
}

void RunOurs(benchmark::State& state, SceneKey key, bool fuzzy) {
  // Fetched before the timed loop, so painting the scene is not measured.
  const Scene& s = SceneFor(key);
  const int64_t budget = fuzzy ? FuzzyBudget(*s.templ) : 0;
  for (auto _ : state) {
    Point centre;
    const bool found = fuzzy ? FindTemplateFuzzy(s.region, *s.templ, centre, kFuzzyPercent, key.tolerance)
                             : FindTemplate(s.region, *s.templ, centre, key.tolerance);
    // The searches report a centre, so half the template, rounded down, comes off: 5 pixels for 11
    // x 11, 11 for 23 x 23. After a miss the result is unused, because Plausible returns first.
    const Point top_left{centre.x - s.templ->Width() / 2, centre.y - s.templ->Height() / 2};
    if (!Plausible(s, found, top_left, budget, key.tolerance)) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(centre);
  }
}

void RunReference(benchmark::State& state, SceneKey key, bool fuzzy) {
  const Scene& s = SceneFor(key);
  const int64_t budget = fuzzy ? FuzzyBudget(*s.templ) : 0;
  for (auto _ : state) {
    Point top_left;
    const bool found = first_match::Scalar(s.region, *s.templ, budget, key.tolerance, top_left);
    if (!Plausible(s, found, top_left, budget, key.tolerance)) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(top_left);
  }
}

// Runs during static initialisation, before main, so only keys and names are made here; a scene is
// built when its benchmark first runs.
const bool registered = [] {
  for (const SceneKey& key : SearchMatrix()) {
    const std::string tail = TemplateName(key.template_id) + "/" + SceneName(key);
    benchmark::RegisterBenchmark(("Exact/" + tail).c_str(), RunOurs, key, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Fuzzy15/" + tail).c_str(), RunOurs, key, true)->Unit(benchmark::kMicrosecond);
  }
  for (const SceneKey& key : ReferenceMatrix()) {
    const std::string tail = TemplateName(key.template_id) + "/" + SceneName(key);
    benchmark::RegisterBenchmark(("PlainExact/" + tail).c_str(), RunReference, key, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PlainFuzzy15/" + tail).c_str(), RunReference, key, true)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace corvo::bench
