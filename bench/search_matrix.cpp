/*
 * Builds the lists of scene keys that the search benchmarks turn into names and pictures, with the
 * short list a subset of the long one so that their timings can be compared name by name.
 */
#include "bench/search_matrix.h"

#include "vision/template_catalogue.h"

namespace corvo::bench {
namespace {

constexpr uint16_t kTemplates[] = {template_id::kBoardCorner, template_id::kHomeIcon};

}  // namespace

std::vector<SceneKey> SearchMatrix() {
  std::vector<SceneKey> keys;
  for (uint16_t t : kTemplates) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}})
      for (RegionSize r : {RegionSize::k51, RegionSize::kQuarter, RegionSize::kWhole})
        for (bool planted : {true, false}) keys.push_back({w, h, r, Content::kGameLike, t, planted, 25});
    for (Content c : {Content::kNoise, Content::kGameLike, Content::kFlatBorder})
      for (int32_t tolerance : {0, 25, 35}) {
        // Each template gets 12 keys from the loops above and 8 from these, 40 in all; keeping
        // this one would register the same benchmark name twice.
        if (c == Content::kGameLike && tolerance == 25) continue;  // already above
        keys.push_back({1920, 1080, RegionSize::kQuarter, c, t, true, tolerance});
      }
  }
  return keys;
}

std::vector<SceneKey> ReferenceMatrix() {
  std::vector<SceneKey> keys;
  for (uint16_t t : kTemplates)
    for (Content c : {Content::kNoise, Content::kGameLike, Content::kFlatBorder})
      keys.push_back({1920, 1080, RegionSize::kQuarter, c, t, true, 25});
  return keys;
}

}  // namespace corvo::bench
