/*
 * Paints the window pictures the search benchmarks run on and makes the names they are listed
 * under. SceneFor returns the stored scene for a key if there is one; otherwise it fills a window,
 * plants the template if asked, cuts out the region and stores the result. The noise comes from a
 * fixed seed, so each run searches the same pixels. The store has no lock, so scenes must be asked
 * for from one thread at a time.
 */
#include "bench/search_scenes.h"

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <tuple>

#include "vision/template_catalogue.h"

namespace corvo::bench {
namespace {

// Edges are inclusive and clipped to the picture, so callers may draw shapes that run past it.
void FillRect(Image& img, int32_t left, int32_t top, int32_t right, int32_t bottom, Colour c) {
  for (int32_t y = std::max(0, top); y <= std::min(bottom, img.Height() - 1); ++y)
    for (int32_t x = std::max(0, left); x <= std::min(right, img.Width() - 1); ++x) img.SetPixel(x, y, c);
}

// Smooth gradients, card frames in the game's oranges and browns with light orange cells, yellow bars and blue
// buttons: many positions pass the first pixels of the game's own templates.
Image GameLike(int32_t width, int32_t height) {
  Image img(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      img.SetPixel(x, y,
                   Rgb(uint8_t(20 + x / 24 % 200), uint8_t(40 + y / 8 % 200), uint8_t(120 + 60 * std::sin(x / 90.0))));
  // Frames start every 600 pixels and are 521 wide; in a 1920 window the fourth starts at x = 1860
  // and only its first 60 columns fit.
  for (int32_t left = 60; left < width; left += 600) {
    const int32_t top = 80;
    FillRect(img, left, top, left + 520, top + 820, Rgb(236, 120, 24));
    FillRect(img, left, top, left + 520, top + 2, Rgb(92, 38, 8));
    for (int32_t row = 0; row < 5; ++row)
      for (int32_t col = 0; col < 5; ++col) {
        const int32_t cx = left + 12 + col * 100, cy = top + 20 + row * 100;
        FillRect(img, cx, cy, cx + 90, cy + 90, Rgb(250, 171, 89));
        FillRect(img, cx + 30, cy + 20, cx + 60, cy + 70, Rgb(92, 38, 8));
      }
    FillRect(img, left + 20, top + 540, left + 500, top + 566, Rgb(254, 226, 2));
    FillRect(img, left + 40, top + 620, left + 480, top + 680, Rgb(0, 137, 255));
    // The home icon's colours, in a button of their own.
    FillRect(img, left + 200, top + 700, left + 260, top + 760, Rgb(0, 60, 70));
    FillRect(img, left + 215, top + 715, left + 245, top + 745, Rgb(90, 170, 180));
  }
  return img;
}

Image Noise(int32_t width, int32_t height) {
  Image img(width, height);
  // The standard fixes this generator's sequence, so the seed gives the same noise on every
  // platform.
  std::mt19937 rng(1080);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* p = img.Row(y);
    for (int32_t i = 0; i < width * 3; ++i) p[i] = uint8_t(rng());
  }
  return img;
}

Rect RegionRect(const SceneKey& key) {
  switch (key.region) {
    case RegionSize::k51:
      return {0, 0, 50, 50};
    case RegionSize::kQuarter:
      // Rects include their last row and column, hence the - 1: 1920 x 1080 gives 0..959 by
      // 0..539, half of each side.
      return {0, 0, key.window_width / 2 - 1, key.window_height / 2 - 1};
    case RegionSize::kWhole:
      break;
  }
  return {0, 0, key.window_width - 1, key.window_height - 1};
}

}  // namespace

std::string TemplateName(uint16_t id) {
  // From the constant table: benchmarks are named before the pictures may be decoded.
  for (const TemplateInfo& t : kTemplates)
    if (t.id == id) return std::to_string(t.width) + "x" + std::to_string(t.height);
  return std::to_string(id);
}

std::string SceneName(const SceneKey& key) {
  // Indexed by the enum values, so the strings must stay in the order of RegionSize and Content.
  static const char* const regions[] = {"51x51", "quarter", "whole"};
  static const char* const contents[] = {"noise", "game-like", "flat-border"};
  return std::to_string(key.window_width) + "x" + std::to_string(key.window_height) + "/" + regions[int(key.region)] +
         "/" + contents[int(key.content)] + "/" + (key.planted ? "end" : "none") + "/t" + std::to_string(key.tolerance);
}

const Scene& SceneFor(const SceneKey& key) {
  using Id = std::tuple<int32_t, int32_t, int, int, uint16_t, bool>;
  static std::map<Id, std::unique_ptr<Scene>> built;
  // Keys that differ only in tolerance get the same id and share one entry. Entries are never
  // erased, so returned references stay valid.
  const Id id{key.window_width, key.window_height, int(key.region), int(key.content), key.template_id, key.planted};
  if (auto it = built.find(id); it != built.end()) return *it->second;

  auto scene = std::make_unique<Scene>();
  scene->templ = &CatalogueTemplate(key.template_id);
  const Image& templ = *scene->templ;
  Image window;
  if (key.content == Content::kNoise) {
    window = Noise(key.window_width, key.window_height);
  } else if (key.content == Content::kGameLike) {
    window = GameLike(key.window_width, key.window_height);
  } else {
    window = Image(key.window_width, key.window_height);
    // Every position matches the template's top-left pixel, so a search that compares that pixel
    // first cannot reject any position by it.
    window.Fill(templ.GetPixel(0, 0));
  }
  const Rect r = RegionRect(key);
  if (key.planted) {
    // Near the end: a few positions before the region's last row and column.
    const Point at{r.right - templ.Width() - 4, r.bottom - templ.Height() - 2};
    // For the 11 x 11 template in the 51 x 51 region the copy starts at (35, 37), while the last
    // position that fits is (40, 40).
    for (int32_t y = 0; y < templ.Height(); ++y)
      for (int32_t x = 0; x < templ.Width(); ++x) window.SetPixel(at.x + x, at.y + y, templ.GetPixel(x, y));
    // Where the searches of the region meet it.
    scene->planted_x = at.x - r.left;
    scene->planted_y = at.y - r.top;
  }
  scene->region = window.Crop(r);
  return *built.emplace(id, std::move(scene)).first->second;
}

}  // namespace corvo::bench
