#include "vision/scale_fit.h"

#include <algorithm>
#include <utility>

#include "vision/page_phase.h"
#include "vision/page_scale.h"
#include "vision/page_unscale.h"

namespace corvo {
namespace {

constexpr int32_t kTile = 128;
constexpr size_t kTilesFitted = 4;

// Squared steps between neighbours across and down, over every channel.
double EdgeEnergy(const Image& picture) {
  double sum = 0;
  for (int32_t y = 0; y < picture.Height(); ++y) {
    const uint8_t* row = picture.Row(y);
    const uint8_t* below = y + 1 < picture.Height() ? picture.Row(y + 1) : nullptr;
    for (int32_t i = 0; i < picture.Width() * 3; ++i) {
      if (i + 3 < picture.Width() * 3) {
        const double d = double(row[i]) - row[i + 3];
        sum += d * d;
      }
      if (below != nullptr) {
        const double d = double(row[i]) - below[i];
        sum += d * d;
      }
    }
  }
  return sum;
}

}  // namespace

std::vector<ScaleFit> FitScales(const Image& screen, const std::vector<int32_t>& dpis) {
  // The tiles with the most edges: flat ones are explained by every scaling and tell nothing.
  std::vector<std::pair<double, Rect>> tiles;
  if (!screen.Empty() && !screen.IsIndexed())
    for (int32_t top = 0; top < screen.Height(); top += kTile)
      for (int32_t left = 0; left < screen.Width(); left += kTile) {
        const Rect r{left, top, std::min(left + kTile, screen.Width()) - 1, std::min(top + kTile, screen.Height()) - 1};
        if (r.Width() < 8 || r.Height() < 8) continue;
        const double energy = EdgeEnergy(screen.Crop(r));
        if (energy > 0) tiles.push_back({energy, r});
      }
  std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  tiles.resize(std::min(tiles.size(), kTilesFitted));

  // What each scaling leaves unexplained of each tile.
  std::vector<std::vector<double>> unexplained(dpis.size(), std::vector<double>(tiles.size(), 0));
  std::vector<bool> explained(tiles.size(), false);
  for (size_t t = 0; t < tiles.size(); ++t) {
    const Image tile = screen.Crop(tiles[t].second);
    const Point origin{tiles[t].second.left, tiles[t].second.top};
    for (size_t d = 0; d < dpis.size(); ++d) {
      const PageScale base = PageScale::ForDpi(dpis[d]);
      if (base.IsOne()) continue;
      const PageScale scale = FitPagePhase(tile, origin, base);
      unexplained[d][t] = EnlargingMisfit(tile, origin, scale, true) + EnlargingMisfit(tile, origin, scale, false);
      if (unexplained[d][t] < kExplainedMisfit * tiles[t].first) explained[t] = true;
    }
  }
  // A tile that no scaling explains was drawn at the screen's own pixels, as a browser draws its chrome: it
  // tells nothing of the page's scaling once another tile is explained by one.
  const bool some_explained = std::find(explained.begin(), explained.end(), true) != explained.end();

  std::vector<ScaleFit> fits;
  for (size_t d = 0; d < dpis.size(); ++d) {
    ScaleFit fit;
    fit.dpi = PageScale::ForDpi(dpis[d]).Dpi();
    double left_over = 0, edges = 0;
    for (size_t t = 0; t < tiles.size(); ++t)
      if (explained[t] || !some_explained) {
        left_over += unexplained[d][t];
        edges += tiles[t].first;
      }
    // A picture without an edge is explained by nothing in particular.
    fit.misfit = fit.dpi == PageScale::kBaseDpi ? 0 : edges > 0 ? left_over / edges : 1;
    fits.push_back(fit);
  }
  return fits;
}

std::vector<int32_t> ScalesByFit(const std::vector<ScaleFit>& fits) {
  std::vector<ScaleFit> order = fits;
  // At 96 nothing is left unexplained, but only because nothing was enlarged: it stands as the threshold.
  for (ScaleFit& f : order)
    if (f.dpi == PageScale::kBaseDpi) f.misfit = kExplainedMisfit;
  std::stable_sort(order.begin(), order.end(), [](const ScaleFit& a, const ScaleFit& b) { return a.misfit < b.misfit; });
  std::vector<int32_t> dpis;
  for (const ScaleFit& f : order) dpis.push_back(f.dpi);
  return dpis;
}

}  // namespace corvo
