#pragma once
// The pictures the search benchmarks share: a window of a given size filled
// with noise, something like the game page, or one flat colour, cut to the
// region a search covers, with or without one copy of the template planted
// near the region's last positions.
#include <cstdint>
#include <string>

#include "vision/image.h"

namespace corvo::bench {

enum class Content { kNoise, kGameLike, kFlatBorder };
enum class RegionSize { k51, kQuarter, kWhole };

struct SceneKey {
  int32_t window_width = 0;
  int32_t window_height = 0;
  RegionSize region = RegionSize::kQuarter;
  Content content = Content::kGameLike;
  uint16_t template_id = 0;
  bool planted = true;
  int32_t tolerance = 25;  // part of the name only; the pictures do not depend on it
};

struct Scene {
  Image region;
  const Image* templ = nullptr;
  int32_t planted_x = -1;  // top-left of the planted copy in the region, -1 without one
  int32_t planted_y = -1;
};

// Built on first use and kept for the run.
const Scene& SceneFor(const SceneKey& key);
// "1920x1080/quarter/game-like/end/t25" and the like, for benchmark names.
std::string SceneName(const SceneKey& key);
std::string TemplateName(uint16_t id);

}  // namespace corvo::bench
