// The hint marker and the three icons: the application's at each of its sizes, the red play triangle and the
// open folder.
#include <algorithm>
#include <cmath>
#include <numbers>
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

// A gem of many facets for the large sizes, with its shadow on the card and, where there is room, a glint.
void DrawFineGem(Canvas& c, const Gem& g, double outline, bool glint) {
  const PixelBox box{int(g.x) - 1, int(g.y) - 1, int(g.x + g.w * 1.1) + 2, int(g.y + g.h * 1.1) + 2};
  const std::vector<Vec2> outer{g.At(0.225, 0), g.At(0.775, 0), g.At(1, 0.3), g.At(0.5, 1), g.At(0, 0.3)};
  std::vector<Vec2> shadow;
  for (const Vec2& p : outer) shadow.push_back({p.x + g.w * 0.05, p.y + g.h * 0.07});
  c.Fill(box, Polygon(shadow), WithAlpha(Hex(0x0B1E3C), 0.3));
  c.Fill(box, Polygon(outer), Hex(0x7A0A10));
  const double ix = outline / g.w, iy = outline / g.h;
  const Shape inner = Polygon({g.At(0.225 + ix * 0.5, iy), g.At(0.775 - ix * 0.5, iy), g.At(1 - ix * 1.2, 0.3),
                               g.At(0.5, 1 - iy * 1.6), g.At(ix * 1.2, 0.3)});
  // The crown as a zigzag between the table's edge and the girdle; the pavilion as wedges meeting at the point.
  const Vec2 top[] = {g.At(0.225, 0), g.At(0.41, 0), g.At(0.59, 0), g.At(0.775, 0)};
  const Vec2 girdle[] = {g.At(0, 0.3), g.At(0.25, 0.3), g.At(0.5, 0.3), g.At(0.75, 0.3), g.At(1, 0.3)};
  const Vec2 tip = g.At(0.5, 1);
  const Rgba crown[] = {Hex(0xE8333A), Hex(0xFF7C7C), Hex(0xF24A52), Hex(0xFF6B6B),
                        Hex(0xE03038), Hex(0xF0525A), Hex(0xC91E27)};
  for (int i = 0; i < 7; ++i) {
    const int k = i / 2;
    const std::vector<Vec2> facet = i % 2 == 0 ? std::vector<Vec2>{girdle[k], top[k], girdle[k + 1]}
                                               : std::vector<Vec2>{top[k], top[k + 1], girdle[k + 1]};
    c.Fill(box, Intersect(inner, Polygon(facet)), crown[i]);
  }
  const Rgba pavilion[] = {Hex(0xD42630), Hex(0xF0424A), Hex(0xB8161F), Hex(0x9A0F18)};
  for (int i = 0; i < 4; ++i) c.Fill(box, Intersect(inner, Polygon({girdle[i], girdle[i + 1], tip})), pavilion[i]);
  c.Fill(box, Intersect(inner, Polygon({g.At(0.25, 0.3), g.At(0.5, 0.3), g.At(0.5, 0.92)})),
         WithAlpha(Hex(0xFFFFFF), 0.12));
  c.Fill(box, Intersect(inner, Ellipse(g.x + g.w * 0.4, g.y + g.h * 0.12, g.w * 0.09, g.h * 0.06)), Hex(0xFFC4C4));
  if (!glint) return;
  // A four-pointed glint at the table's left corner.
  const double cx = g.x + g.w * 0.27, cy = g.y + g.h * 0.06, r = g.w * 0.2, n = r * 0.15;
  const PixelBox around{int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2};
  std::vector<Vec2> star;
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4, reach = i % 2 == 0 ? r : n * std::numbers::sqrt2;
    star.push_back({cx + reach * std::sin(a), cy - reach * std::cos(a)});
  }
  c.Fill(around, Polygon(star), WithAlpha(Hex(0xFFFFFF), 0.95));
  c.Fill(around, Ellipse(cx, cy, n * 1.6, n * 1.6), Hex(0xFFFFFF));
}

// The application icon at one size, in pixels: each size is laid out for its own grid, edges on whole pixels
// where they must be sharp, the small ones with fewer parts and the large ones with more.
struct AppIconLayout {
  int side;
  double inset, radius, rim;  // the tile: its edge from the image's, corner radius, dark rim
  double gloss_bottom;        // the light over the top of the tile reaches down to here
  double card_x0, card_y0, card_x1, card_y1, card_radius, shadow;
  int cells;  // in a row and in a column; 0 where the card is too small for them
  double cell_x, cell_y, cell_side, cell_step_x, cell_step_y, cell_radius;
  Gem gem;
  double gem_outline;
  bool fine;  // shading, a soft shadow, daubs and a gem of many facets
};

constexpr AppIconLayout kAppIconLayouts[] = {
    {16, 0, 3.5, 1, 7, 3, 2, 13, 13, 1, 1, 0, 0, 0, 0, 0, 0, 0, {4, 4.5, 8, 7.5}, 1.0, false},
    {20, 0, 4, 1, 9, 4, 3, 16, 16, 1.5, 1, 0, 0, 0, 0, 0, 0, 0, {5, 6, 10, 9}, 1.0, false},
    {24, 1, 4.5, 1, 11, 5, 4, 19, 20, 1.5, 1, 3, 7, 6, 3, 4, 4, 0.5, {9, 9.5, 11, 10}, 1.0, false},
    {32, 1, 6, 1, 15, 7, 5.5, 25, 25.5, 2, 2, 3, 9, 8, 4, 5, 5.5, 0.8, {12, 12.5, 14, 13}, 1.2, false},
    {48, 2, 8, 1.5, 22, 11, 8, 37, 38, 3, 2, 3, 13, 12, 6, 8, 8, 1, {18, 19, 21, 19.5}, 1.6, true},
    {256, 8, 44, 6, 120, 56, 44, 200, 204, 16, 10, 3, 72, 64, 32, 40, 44, 6, {96, 100, 112, 104}, 7, true},
};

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
  const AppIconLayout* found = nullptr;
  for (const AppIconLayout& l : kAppIconLayouts) found = l.side == side ? &l : found;
  if (found == nullptr) return Canvas(0, 0, kClear);
  const AppIconLayout& l = *found;
  Canvas c(side, side, kClear);
  const PixelBox all{0, 0, side, side};
  const double t0 = l.inset, t1 = side - l.inset;
  c.Fill(all, RoundRect(t0, t0, t1, t1, l.radius), Hex(0x163D76));
  const Shape tile = RoundRect(t0 + l.rim, t0 + l.rim, t1 - l.rim, t1 - l.rim, l.radius - l.rim);
  c.Fill(all, tile, VerticalGradient(t0, t1, Hex(0x6AA6EE), Hex(0x2A62B4)));
  c.Fill(all, Intersect(tile, RoundRect(0, 0, side, l.gloss_bottom, 0)), WithAlpha(Hex(0xFFFFFF), 0.12));
  if (l.fine) {
    // A lit edge inside the rim along the top, and the bottom of the tile in shade.
    const double w = l.rim * 0.5;
    c.Fill(all, Minus(tile, RoundRect(t0 + l.rim, t0 + l.rim + w, t1 - l.rim, t1, l.radius - l.rim)),
           WithAlpha(Hex(0xFFFFFF), 0.45));
    c.Fill(all, Minus(tile, RoundRect(t0, t0, t1, t1 - l.rim - w, l.radius - l.rim)), WithAlpha(Hex(0x0B1E3C), 0.3));
  }

  // A playing card with its grid of cells, the gem marking one of them.
  const double x0 = l.card_x0, y0 = l.card_y0, x1 = l.card_x1, y1 = l.card_y1, cr = l.card_radius;
  if (l.fine) {
    // A soft shadow, rings of faint shade widening away from the card; the card with an edge and a little shade.
    const double spread = l.shadow;
    for (int i = 6; i >= 1; --i) {
      const double g = spread * i / 6;
      c.Fill(all, RoundRect(x0 - g * 0.6, y0 + spread - g * 0.6, x1 + g * 0.6, y1 + spread + g * 0.6, cr + g * 0.6),
             WithAlpha(Hex(0x0B1E3C), 0.1));
    }
    c.Fill(all, RoundRect(x0, y0, x1, y1, cr), Hex(0xAFC3DD));
    const double e = side / 128.0;
    c.Fill(all, RoundRect(x0 + e, y0 + e, x1 - e, y1 - e, cr - e),
           VerticalGradient(y0, y1, Hex(0xFFFFFF), Hex(0xE6EEF8)));
  } else {
    c.Fill(all, RoundRect(x0, y0 + l.shadow, x1, y1 + l.shadow, cr), WithAlpha(Hex(0x0B1E3C), 0.45));
    c.Fill(all, RoundRect(x0, y0, x1, y1, cr), Hex(0xFFFFFF));
  }
  for (int row = 0; row < l.cells; ++row) {
    for (int col = 0; col < l.cells; ++col) {
      const double x = l.cell_x + col * l.cell_step_x, y = l.cell_y + row * l.cell_step_y, s = l.cell_side;
      const Shape cell = RoundRect(x, y, x + s, y + s, l.cell_radius);
      c.Fill(all, cell, Hex(0xC9DCF3));
      if (!l.fine) continue;
      // Sunk into the card: shade along the top of each cell.
      c.Fill(all, Minus(cell, RoundRect(x, y + s * 0.12, x + s, y + s * 1.5, l.cell_radius)), Hex(0x9DB9DE));
      if ((row + col) % 2 == 0 && row + col < 3) {
        // Cells already called, daubed.
        const double m = s / 2;
        c.Fill(all, Ellipse(x + m, y + m, m * 0.62, m * 0.62), WithAlpha(Hex(0x2A62B4), 0.85));
        c.Fill(all, Ellipse(x + m * 0.85, y + m * 0.8, m * 0.22, m * 0.18), WithAlpha(Hex(0xFFFFFF), 0.5));
      }
    }
  }
  if (l.fine) {
    DrawFineGem(c, l.gem, l.gem_outline, side >= 128);
  } else {
    DrawGem(c, l.gem, l.gem_outline);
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
