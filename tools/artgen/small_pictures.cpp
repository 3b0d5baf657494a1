// The hint marker and the three icons: the application's, the red play triangle and the open folder.
#include <algorithm>
#include <vector>

#include "tools/artgen/pictures.h"

namespace corvo {
namespace {

constexpr Rgba kClear{0, 0, 0, 0};

// A cut gem seen from the side: table, crown and pavilion, in a box of the given size at (x, y).
struct Gem {
  double x, y, w, h;
  Vec2 At(double u, double v) const { return {x + u * w, y + v * h}; }
};

void DrawGem(Canvas& c, const Gem& g, double outline) {
  const PixelBox box{int(g.x) - 1, int(g.y) - 1, int(g.x + g.w) + 2, int(g.y + g.h) + 2};
  const std::vector<Vec2> outer{g.At(0.225, 0), g.At(0.775, 0), g.At(1, 0.3), g.At(0.5, 1), g.At(0, 0.3)};
  c.Fill(box, Polygon(outer), Hex(0x7A0A10));
  // The facets, cut to the outline less its border.
  const double ix = outline / g.w, iy = outline / g.h;
  const Shape inner = Polygon({g.At(0.225 + ix * 0.5, iy), g.At(0.775 - ix * 0.5, iy), g.At(1 - ix * 1.2, 0.3),
                               g.At(0.5, 1 - iy * 1.6), g.At(ix * 1.2, 0.3)});
  struct Facet {
    std::vector<Vec2> points;
    Rgba colour;
  };
  const Facet facets[] = {
      {{g.At(0, 0), g.At(0.35, 0), g.At(0.3, 0.3), g.At(0, 0.3)}, Hex(0xE8333A)},
      {{g.At(0.35, 0), g.At(0.65, 0), g.At(0.7, 0.3), g.At(0.3, 0.3)}, Hex(0xFF6B6B)},
      {{g.At(0.65, 0), g.At(1, 0), g.At(1, 0.3), g.At(0.7, 0.3)}, Hex(0xC91E27)},
      {{g.At(0, 0.3), g.At(0.3, 0.3), g.At(0.5, 1)}, Hex(0xD42630)},
      {{g.At(0.3, 0.3), g.At(0.7, 0.3), g.At(0.5, 1)}, Hex(0xF0424A)},
      {{g.At(0.7, 0.3), g.At(1, 0.3), g.At(0.5, 1)}, Hex(0xA8121B)},
  };
  for (const Facet& f : facets) c.Fill(box, Intersect(inner, Polygon(f.points)), f.colour);
  c.Fill(box, Intersect(inner, Ellipse(g.x + g.w * 0.42, g.y + g.h * 0.13, g.w * 0.08, g.h * 0.06)), Hex(0xFFB8B8));
}

}  // namespace

Canvas DrawMarker() {
  Canvas gem(kMarkerSide, kMarkerSide, kClear);
  DrawGem(gem, {1.5, 3.5, 20, 16.5}, 1.3);
  // Hard edges against white: a pixel is gem or white, never a blend of the two.
  Canvas out(kMarkerSide, kMarkerSide, Hex(0xFFFFFF));
  for (int y = 0; y < kMarkerSide; ++y) {
    for (int x = 0; x < kMarkerSide; ++x) {
      const Rgba p = gem.At(x, y);
      if (p.a >= 0.5) out.Set(x, y, WithAlpha(p, 1));
    }
  }
  return out;
}

Canvas DrawAppIcon(int side) {
  const double k = side / 32.0;
  Canvas c(side, side, kClear);
  const PixelBox all{0, 0, side, side};
  const double r = side >= 32 ? 6 : 3.5;
  c.Fill(all, RoundRect(1 * k, 1 * k, 31 * k, 31 * k, r), Hex(0x163D76));
  const Shape tile = RoundRect(1 * k + 1, 1 * k + 1, 31 * k - 1, 31 * k - 1, r - 1);
  c.Fill(all, tile, VerticalGradient(k, 31 * k, Hex(0x6AA6EE), Hex(0x2A62B4)));
  c.Fill(all, Intersect(tile, RoundRect(0, 0, side, 15 * k, 0)), WithAlpha(Hex(0xFFFFFF), 0.12));
  // A playing card with its grid of cells, the gem marking one of them.
  c.Fill(all, RoundRect(7 * k, 6.5 * k + 1, 25 * k, 26.5 * k + 1, 2 * k), WithAlpha(Hex(0x0B1E3C), 0.45));
  c.Fill(all, RoundRect(7 * k, 5.5 * k, 25 * k, 25.5 * k, 2 * k), Hex(0xFFFFFF));
  if (side >= 32) {
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const double x = 9 + col * 5, y = 8 + row * 5.5;
        c.Fill(all, RoundRect(x, y, x + 4, y + 4, 0.8), Hex(0xC9DCF3));
      }
    }
    DrawGem(c, {12, 12.5, 14, 13}, 1.2);
  } else {
    DrawGem(c, {4, 5, 8, 7.5}, 1.0);
  }
  return c;
}

Canvas DrawPlayIcon() {
  Canvas c(16, 16, kClear);
  const PixelBox all{0, 0, 16, 16};
  c.Fill(all, Polygon({{3.5, 1.5}, {14.5, 8}, {3.5, 14.5}}), Hex(0x8E0B12));
  c.Fill(all, Polygon({{4.7, 3.6}, {12.3, 8}, {4.7, 12.4}}), VerticalGradient(3, 13, Hex(0xFF6363), Hex(0xCC1820)));
  c.Fill(all, Polygon({{4.7, 3.6}, {12.3, 8}, {4.7, 8}}), WithAlpha(Hex(0xFFFFFF), 0.18));
  return c;
}

Canvas DrawFolderIcon() {
  Canvas c(16, 16, kClear);
  const PixelBox all{0, 0, 16, 16};
  const Rgba outline = Hex(0x8A5F10);
  // The back of the folder with its tab, a sheet of paper, then the open front flap.
  c.Fill(all, Polygon({{0.5, 2.5}, {5.5, 2.5}, {7, 4}, {13.5, 4}, {13.5, 14}, {0.5, 14}}), outline);
  c.Fill(all, Polygon({{1.5, 3.5}, {5.1, 3.5}, {6.6, 5}, {12.5, 5}, {12.5, 13}, {1.5, 13}}), Hex(0xD9A33C));
  c.Fill(all, RoundRect(3, 5.5, 12, 10, 0), Hex(0x9A9A9A));
  c.Fill(all, RoundRect(3.8, 6.3, 11.2, 10, 0), Hex(0xFFFFFF));
  c.Fill(all, Polygon({{3.2, 7.5}, {15.8, 7.5}, {13.2, 14}, {0.5, 14}}), outline);
  c.Fill(all, Polygon({{4, 8.5}, {14.4, 8.5}, {12.5, 13}, {1.9, 13}}),
         VerticalGradient(8.5, 13, Hex(0xFFE48C), Hex(0xF2BC4A)));
  return c;
}

}  // namespace corvo
