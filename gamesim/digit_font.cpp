#include "gamesim/digit_font.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace corvo {
namespace {

// ---------------------------------------------------------------------------
// The glyph lists, in the order the game's table keeps them.

struct Listed {
  char character;
  int8_t width;
  int8_t height;
};

constexpr Listed kSmallList[] = {
    {'7', 9, 13},  {'1', 6, 12},  {'0', 8, 13},  {'5', 9, 13},  {'3', 8, 13},  {'8', 8, 13},  {'6', 8, 13},
    {'2', 9, 13},  {'4', 10, 13}, {'9', 8, 13},  {'5', 9, 13},  {'1', 7, 13},  {'1', 7, 13},  {'2', 10, 13},
    {'6', 10, 13}, {'3', 10, 13}, {'5', 10, 13}, {'7', 10, 13}, {'1', 7, 13},  {'9', 10, 13}, {'8', 10, 13},
    {'0', 10, 13}, {'4', 10, 13}, {'7', 7, 9},   {'5', 7, 9},   {'9', 7, 9},   {'1', 6, 9},   {'6', 7, 9},
    {'3', 7, 9},   {'8', 7, 9},   {'0', 7, 9},   {'4', 8, 9},   {'6', 7, 9},   {'4', 7, 9},   {'2', 7, 9},
    {'7', 8, 10},  {'0', 8, 10},  {'1', 6, 10},  {'1', 6, 10},  {'2', 8, 10},  {'9', 8, 10},  {'8', 8, 10},
    {'9', 8, 10},  {'4', 8, 10},  {'3', 8, 10},  {'6', 8, 10},  {'5', 8, 10},  {'2', 7, 9},   {'5', 7, 9},
    {'0', 7, 9},   {'1', 5, 9},   {'4', 7, 9},   {'2', 7, 9},   {'9', 7, 9},   {'6', 7, 9},   {'8', 7, 9},
    {'7', 7, 9},   {'7', 7, 9},   {'0', 7, 9},   {'0', 7, 9},   {'0', 7, 9},   {'9', 7, 9},   {'1', 6, 9},
    {'6', 7, 9},   {'5', 7, 9},   {'8', 7, 9},   {'3', 7, 9},
};

constexpr Listed kLargeList[] = {
    {'1', 12, 24}, {'5', 19, 25}, {'2', 19, 25}, {'3', 20, 26}, {'3', 20, 26}, {'6', 20, 25},
    {'5', 19, 25}, {'9', 20, 25}, {'6', 20, 25}, {'0', 21, 26}, {'8', 20, 26}, {'7', 21, 24},
    {'1', 13, 24}, {'4', 21, 24}, {'2', 20, 25}, {'7', 20, 24}, {'4', 21, 24}, {'4', 21, 24},
    {'5', 19, 25}, {'9', 20, 25}, {'8', 20, 26}, {'5', 20, 25},
};

// Where each face starts in its set's list; a face runs to the next one.
struct FaceRange {
  DigitFace face;
  int32_t set_id;
  size_t first;
  size_t end;
};

constexpr FaceRange kFaces[] = {
    {DigitFace::kCounter13, kSmallDigitSet, 0, 10},     {DigitFace::kCounter13Bold, kSmallDigitSet, 10, 23},
    {DigitFace::kCounter9, kSmallDigitSet, 23, 35},     {DigitFace::kCounter10, kSmallDigitSet, 35, 47},
    {DigitFace::kCounter9Alt, kSmallDigitSet, 47, 67},  {DigitFace::kLarge, kLargeDigitSet, 0, 22},
};

std::vector<FontGlyph> BuildEntries(int32_t set_id, std::span<const Listed> list) {
  std::vector<FontGlyph> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const Listed& l = list[i];
    int32_t variant = 0;
    for (size_t j = 0; j < i; ++j)
      if (list[j].character == l.character && list[j].width == l.width && list[j].height == l.height) ++variant;
    DigitFace face = DigitFace::kLarge;
    for (const FaceRange& f : kFaces)
      if (f.set_id == set_id && i >= f.first && i < f.end) face = f.face;
    out.push_back({set_id, l.character, l.width, l.height, variant, face});
  }
  return out;
}

// ---------------------------------------------------------------------------
// Two glyphs kept exactly as captured from the game's 13-row counters, as
// runs per row (blank first, each row ended by 0).

constexpr int8_t kCapturedSeven[] = {1, 7, 1, 0, 1, 7, 1, 0, 7, 1, 1, 0, 6, 1, 2, 0, 5, 2, 2, 0, 5, 1, 3, 0, 5,
                                     1, 3, 0, 4, 1, 4, 0, 4, 1, 4, 0, 4, 1, 4, 0, 3, 1, 5, 0, 3, 1, 5, 0, 3, 1, 5, 0};
constexpr int8_t kCapturedOne[] = {4, 1, 1, 0, 2, 3, 1, 0, 1, 4, 1, 0, 1, 1, 2, 1, 1, 0, 4, 1, 1, 0, 4, 1, 1, 0,
                                   4, 1, 1, 0, 4, 1, 1, 0, 4, 1, 1, 0, 4, 1, 1, 0, 4, 1, 1, 0, 4, 1, 1, 0};

GlyphPicture DecodeRuns(int32_t width, int32_t height, std::span<const int8_t> runs) {
  GlyphPicture p{width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
  int32_t x = 0, y = 0;
  bool ink = false;
  for (int8_t r : runs) {
    if (r == 0) {
      ++y;
      x = 0;
      ink = false;
      continue;
    }
    for (int k = 0; k < r && y < height && x < width; ++k, ++x)
      if (ink) p.ink[size_t(y) * size_t(width) + size_t(x)] = 1;
    ink = !ink;
  }
  return p;
}

// ---------------------------------------------------------------------------
// Stroke skeletons. Design units: 0..1000 across the ink box, x to the right
// and y down. Everything is integer so that every build draws the same pixels.

struct DPoint {
  int32_t x, y;
};

struct Segment {
  int n;  // 2: line, 4: cubic
  std::array<DPoint, 4> p;
};

using Skeleton = std::vector<Segment>;

// Control distance of a cubic quarter ellipse, in thousandths of the radius.
constexpr int32_t kArcK = 552;

void Line(Skeleton& s, DPoint a, DPoint b) { s.push_back({2, {a, b, b, b}}); }
void Cubic(Skeleton& s, DPoint a, DPoint c1, DPoint c2, DPoint b) { s.push_back({4, {a, c1, c2, b}}); }

// Quarter q of an ellipse, clockwise on screen: 0 right->bottom, 1 bottom->left,
// 2 left->top, 3 top->right.
void Quarter(Skeleton& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, int q) {
  const int32_t kx = rx * kArcK / 1000, ky = ry * kArcK / 1000;
  switch (q & 3) {
    case 0: Cubic(s, {cx + rx, cy}, {cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry}); break;
    case 1: Cubic(s, {cx, cy + ry}, {cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy}); break;
    case 2: Cubic(s, {cx - rx, cy}, {cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry}); break;
    default: Cubic(s, {cx, cy - ry}, {cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy}); break;
  }
}

// A rectangle with elliptical corners of radii (cx, cy), drawn as one closed
// path clockwise from the top edge.
void RoundRect(Skeleton& s, int32_t l, int32_t t, int32_t r, int32_t b, int32_t cx, int32_t cy) {
  if (r - l > 2 * cx) Line(s, {l + cx, t}, {r - cx, t});
  Quarter(s, r - cx, t + cy, cx, cy, 3);
  if (b - t > 2 * cy) Line(s, {r, t + cy}, {r, b - cy});
  Quarter(s, r - cx, b - cy, cx, cy, 0);
  if (r - l > 2 * cx) Line(s, {r - cx, b}, {l + cx, b});
  Quarter(s, l + cx, b - cy, cx, cy, 1);
  if (b - t > 2 * cy) Line(s, {l, b - cy}, {l, t + cy});
  Quarter(s, l + cx, t + cy, cx, cy, 2);
}

// The round parts of a digit: corner radii in design units (large digits
// are round all over, small ones get corners of about a pixel), and the size
// of one pixel in design units, which is how far a variant moves a part.
struct Rounding {
  int32_t cx, cy;
  int32_t px, py;
};

// Drawing differences between repeated glyphs, as bits of `shape`.
constexpr int kAltProportion = 1;  // a bar, bowl or corner moved by a pixel
constexpr int kRounder = 2;        // rounder corners; a serif or open top where a digit has none

Skeleton DigitSkeleton(char c, int shape, Rounding round) {
  Skeleton s;
  const bool alt = (shape & kAltProportion) != 0;
  const bool rounder = (shape & kRounder) != 0;
  const int32_t cx = rounder ? std::min(500, round.cx * 2) : round.cx;
  const int32_t cy = rounder ? std::min(500, round.cy * 2) : round.cy;
  // Corner radii that fit into a part of height h.
  auto fit = [](int32_t r, int32_t h) { return std::min(r, h / 2); };
  switch (c) {
    case '0': {
      RoundRect(s, 0, 0, 1000, 1000, cx, alt ? std::min(500, cy + round.py) : cy);
      break;
    }
    case '1': {
      const int32_t flag = alt ? 300 + round.py : 300;
      Line(s, {1000, 0}, {1000, 1000});
      Line(s, {1000, 0}, {0, flag});
      if (rounder) Line(s, {0, 1000}, {1000, 1000});
      break;
    }
    case '2': {
      const int32_t knee = alt ? 380 + round.py : 380;
      Quarter(s, cx, cy, cx, cy, 2);
      if (cx < 500) Line(s, {cx, 0}, {1000 - cx, 0});
      Quarter(s, 1000 - cx, cy, cx, cy, 3);
      if (knee > cy) Line(s, {1000, cy}, {1000, knee});
      Cubic(s, {1000, std::max(knee, cy)}, {1000, knee + 200}, {300, 700}, {0, 1000});
      Line(s, {0, 1000}, {1000, 1000});
      break;
    }
    case '3': {
      const int32_t mid = alt ? 470 - round.py : 470;
      const int32_t ty = fit(cy, mid), by = fit(cy, 1000 - mid);
      const int32_t inset = cx >= 500 ? 40 : 0;  // the upper bowl is a little narrower
      if (round.cx >= 500)
        Cubic(s, {40, 220}, {120, 60}, {300, 0}, {cx, 0});  // short terminals keep the left side open
      else
        Quarter(s, cx, ty, cx, ty, 2);
      Line(s, {cx, 0}, {1000 - inset - cx, 0});
      Quarter(s, 1000 - inset - cx, ty, cx, ty, 3);
      Line(s, {1000 - inset, ty}, {1000 - inset, mid - ty});
      Quarter(s, 1000 - inset - cx, mid - ty, cx, ty, 0);
      Line(s, {1000 - inset - cx, mid}, {300, mid});
      Line(s, {300, mid}, {1000 - cx, mid});
      Quarter(s, 1000 - cx, mid + by, cx, by, 3);
      Line(s, {1000, mid + by}, {1000, 1000 - by});
      Quarter(s, 1000 - cx, 1000 - by, cx, by, 0);
      Line(s, {1000 - cx, 1000}, {cx, 1000});
      if (round.cx >= 500)
        Cubic(s, {cx, 1000}, {300, 1000}, {120, 940}, {40, 780});
      else
        Quarter(s, cx, 1000 - by, cx, by, 1);
      break;
    }
    case '4': {
      const int32_t bar = alt ? 700 - round.py : 700;
      const int32_t stem = 720;
      Line(s, {stem, 0}, {0, bar});
      Line(s, {0, bar}, {1000, bar});
      Line(s, {stem, rounder ? 350 : 0}, {stem, 1000});
      break;
    }
    case '5': {
      const int32_t knee = alt ? 400 - round.py : 400;
      const int32_t by = fit(cy * 5 / 4, 1000 - knee);
      Line(s, {1000, 0}, {0, 0});
      Line(s, {0, 0}, {0, knee});
      Line(s, {0, knee}, {1000 - cx, knee});
      Quarter(s, 1000 - cx, knee + by, cx, by, 3);
      Line(s, {1000, knee + by}, {1000, 1000 - by});
      Quarter(s, 1000 - cx, 1000 - by, cx, by, 0);
      Line(s, {1000 - cx, 1000}, {cx, 1000});
      Quarter(s, cx, 1000 - by, cx, by, 1);
      break;
    }
    case '6': {
      const int32_t loop = alt ? 600 - round.py : 600;
      const int32_t ly = fit(cy * 5 / 4, loop);
      RoundRect(s, 0, 1000 - loop, 1000, 1000, cx, ly);
      Line(s, {0, 1000 - loop + ly}, {0, cy});
      Quarter(s, cx, cy, cx, cy, 2);
      // The top ends in a tail that stays clear of the right side.
      if (round.cx >= 500)
        Cubic(s, {cx, 0}, {700, 0}, {840, 40}, {930, 150});
      else
        Line(s, {cx, 0}, {1000 - cx, 0});
      break;
    }
    case '7': {
      const int32_t foot = alt ? 300 + round.px : 300;
      Line(s, {0, 0}, {1000, 0});
      if (rounder)
        Line(s, {1000, 0}, {foot, 1000});
      else
        Cubic(s, {1000, 0}, {800, 250}, {foot + 60, 600}, {foot, 1000});
      break;
    }
    case '8': {
      const int32_t waist = alt ? 460 - round.py : 460;
      const int32_t inset = round.cx >= 500 ? 110 : round.px;
      RoundRect(s, inset, 0, 1000 - inset, waist, fit(cx, 1000 - 2 * inset), fit(cy, waist));
      RoundRect(s, 0, waist, 1000, 1000, cx, fit(cy * 5 / 4, 1000 - waist));
      break;
    }
    case '9': {
      const int32_t loop = alt ? 600 - round.py : 600;
      const int32_t ly = fit(cy * 5 / 4, loop);
      RoundRect(s, 0, 0, 1000, loop, cx, ly);
      Line(s, {1000, loop - ly}, {1000, 1000 - cy});
      Quarter(s, 1000 - cx, 1000 - cy, cx, cy, 0);
      if (round.cx >= 500)
        Cubic(s, {1000 - cx, 1000}, {300, 1000}, {160, 960}, {70, 850});
      else
        Line(s, {1000 - cx, 1000}, {cx, 1000});
      break;
    }
    default: break;
  }
  return s;
}

// ---------------------------------------------------------------------------
// Rasterising: a pixel is ink when its centre lies within the elliptical pen
// of some point of the skeleton. Fixed point: 16 units per pixel.

constexpr int32_t kSub = 16;
constexpr int kCurveSteps = 12;

struct FPoint {
  int64_t x, y;
};

struct Pen {
  int32_t rx, ry;  // pen radii in 1/16 pixel
};

// Cubic Bezier point at t = i / kCurveSteps with integer weights, rounded.
FPoint CubicPoint(const std::array<FPoint, 4>& p, int i) {
  const int64_t n = kCurveSteps, a = n - i, b = i, d = n * n * n;
  const int64_t wx = a * a * a * p[0].x + 3 * a * a * b * p[1].x + 3 * a * b * b * p[2].x + b * b * b * p[3].x;
  const int64_t wy = a * a * a * p[0].y + 3 * a * a * b * p[1].y + 3 * a * b * b * p[2].y + b * b * b * p[3].y;
  auto round_div = [](int64_t v, int64_t q) { return v >= 0 ? (v + q / 2) / q : -((-v + q / 2) / q); };
  return {round_div(wx, d), round_div(wy, d)};
}

struct Margins {
  int32_t left, right, top, bottom;  // skeleton extremes inside the ink box's edge pixel centres
};

// A straight piece of the flattened skeleton; `corner` when it ends on one of
// the design's own points (where a stroke may turn sharply).
struct Piece {
  FPoint a, b;
  bool corner;
};

// Segments of the skeleton mapped into the glyph, in pen-scaled space where
// the pen is a circle of radius rx * ry.
std::vector<Piece> Flatten(const Skeleton& s, int32_t width, int32_t height, const Margins& m,
                                               const Pen& pen) {
  const int64_t l = int64_t(kSub) + m.left, r = int64_t(width - 2) * kSub - m.right;
  const int64_t t = m.top, b = int64_t(height - 1) * kSub - m.bottom;
  auto map = [&](DPoint d) { return FPoint{l + (d.x * (r - l) + 500) / 1000, t + (d.y * (b - t) + 500) / 1000}; };
  std::vector<Piece> out;
  for (const Segment& seg : s) {
    std::array<FPoint, 4> p{};
    for (int k = 0; k < seg.n; ++k) p[size_t(k)] = map(seg.p[size_t(k)]);
    const int steps = seg.n == 2 ? 1 : kCurveSteps;
    FPoint prev = p[0];
    for (int i = 1; i <= steps; ++i) {
      const FPoint next = seg.n == 2 ? p[1] : CubicPoint(p, i);
      out.push_back({{prev.x * pen.ry, prev.y * pen.rx}, {next.x * pen.ry, next.y * pen.rx}, i == steps});
      prev = next;
    }
  }
  return out;
}

bool Within(const FPoint& q, const Piece& seg, int64_t r2) {
  const FPoint& a = seg.a;
  const FPoint& b = seg.b;
  const int64_t abx = b.x - a.x, aby = b.y - a.y, aqx = q.x - a.x, aqy = q.y - a.y;
  const int64_t len2 = abx * abx + aby * aby;
  const int64_t dot = aqx * abx + aqy * aby;
  if (len2 == 0 || dot <= 0) return aqx * aqx + aqy * aqy <= r2;
  if (dot >= len2) {
    const int64_t bqx = q.x - b.x, bqy = q.y - b.y;
    return bqx * bqx + bqy * bqy <= r2;
  }
  const int64_t cross = aqx * aby - aqy * abx;
  return cross * cross <= r2 * len2;
}

GlyphPicture Rasterise(const Skeleton& s, int32_t width, int32_t height, const Margins& m, const Pen& pen) {
  GlyphPicture p{width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
  const auto segments = Flatten(s, width, height, m, pen);
  const int64_t r = int64_t(pen.rx) * pen.ry;
  const int64_t r2 = r * r;
  // Only the ink box is painted, so the edge columns stay blank by construction.
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 1; x < width - 1; ++x) {
      const FPoint q{int64_t(x) * kSub * pen.ry, int64_t(y) * kSub * pen.rx};
      for (const auto& seg : segments)
        if (Within(q, seg, r2)) {
          p.ink[size_t(y) * size_t(width) + size_t(x)] = 1;
          break;
        }
    }
  return p;
}

// Small digits: the skeleton is walked one pixel at a time along the longer
// axis of each piece, corner pixels that would make a stroke two pixels thick
// are dropped (a path that steps sideways and then down keeps only the
// diagonal), and a rectangular brush of brush_w x brush_h is stamped on the rest.
GlyphPicture Stamp(const Skeleton& s, int32_t width, int32_t height, int32_t brush_w, int32_t brush_h) {
  GlyphPicture p{width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
  // The skeleton spans the pixel centres the brush's top-left corner may take.
  const Margins m{0, (brush_w - 1) * kSub, 0, (brush_h - 1) * kSub};
  const auto segments = Flatten(s, width, height, m, Pen{1, 1});
  auto round_px = [](int64_t v) { return int32_t((v + kSub / 2) / kSub); };

  struct Step {
    int32_t x, y;
    bool corner;
  };
  std::vector<std::vector<Step>> paths;
  FPoint last{-1, -1};
  for (const Piece& piece : segments) {
    const FPoint& a = piece.a;
    const FPoint& b = piece.b;
    if (paths.empty() || a.x != last.x || a.y != last.y) paths.emplace_back();
    last = b;
    auto& path = paths.back();
    const int32_t x0 = round_px(a.x), y0 = round_px(a.y), x1 = round_px(b.x), y1 = round_px(b.y);
    const int32_t n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int32_t i = 0; i <= n; ++i) {
      Step q{x0, y0, false};
      if (n > 0) {
        // Exact sub-pixel position on the minor axis, rounded at every step.
        const int64_t fx = a.x + (b.x - a.x) * i / n, fy = a.y + (b.y - a.y) * i / n;
        if (std::abs(x1 - x0) >= std::abs(y1 - y0))
          q = {x0 + (x1 > x0 ? i : -i), round_px(fy), false};
        else
          q = {round_px(fx), y0 + (y1 > y0 ? i : -i), false};
      }
      q.corner = piece.corner && i == n;
      if (!path.empty() && path.back().x == q.x && path.back().y == q.y) {
        path.back().corner = path.back().corner || q.corner;
        continue;
      }
      path.push_back(q);
    }
  }

  auto paint = [&](int32_t x, int32_t y) {
    for (int32_t dy = 0; dy < brush_h; ++dy)
      for (int32_t dx = 0; dx < brush_w; ++dx) {
        const int32_t px = x + dx, py = y + dy;
        if (px >= 1 && px < width - 1 && py >= 0 && py < height) p.ink[size_t(py) * size_t(width) + size_t(px)] = 1;
      }
  };
  for (const auto& path : paths) {
    std::vector<Step> kept;
    for (size_t i = 0; i < path.size(); ++i) {
      if (!kept.empty() && i + 1 < path.size() && !path[i].corner) {
        const Step& prev = kept.back();
        const Step& next = path[i + 1];
        if (std::abs(prev.x - next.x) == 1 && std::abs(prev.y - next.y) == 1) continue;
      }
      kept.push_back(path[i]);
    }
    for (const Step& q : kept) paint(q.x, q.y);
  }
  return p;
}

bool RowHasInk(const GlyphPicture& p, int32_t y) {
  for (int32_t x = 0; x < p.width; ++x)
    if (p.Ink(x, y)) return true;
  return false;
}

bool ColumnHasInk(const GlyphPicture& p, int32_t x) {
  for (int32_t y = 0; y < p.height; ++y)
    if (p.Ink(x, y)) return true;
  return false;
}

struct FaceStyle {
  bool large;
  Pen pen;                   // large digits: a round pen
  int32_t brush_w, brush_h;  // small digits: a pixel brush
};

FaceStyle StyleOf(DigitFace face) {
  switch (face) {
    case DigitFace::kCounter13: return {false, {}, 1, 1};
    case DigitFace::kCounter13Bold: return {false, {}, 2, 1};
    case DigitFace::kCounter9: return {false, {}, 1, 1};
    case DigitFace::kCounter10: return {false, {}, 1, 1};
    case DigitFace::kCounter9Alt: return {false, {}, 1, 1};
    case DigitFace::kLarge: return {true, {40, 32}, 0, 0};
  }
  return {false, {}, 1, 1};
}

// Repeated entries: a small change of weight and shape per variant.
struct VariantTweak {
  int32_t pen_dx, pen_dy;      // large digits, 1/16 pixel
  int32_t brush_dw, brush_dh;  // small digits, pixels
  int shape;
};
// Variant v is the v-th tweak in this order that draws a picture different
// from every tweak before it.
constexpr VariantTweak kTweaks[] = {{0, 0, 0, 0, 0},
                                    {-5, 0, 0, 0, kAltProportion},
                                    {0, -5, 0, 0, kRounder},
                                    {-5, -5, 0, 0, kAltProportion | kRounder},
                                    {-3, -3, 1, 0, kRounder},
                                    {-3, 0, 1, 0, 0},
                                    {0, -3, 0, 1, kAltProportion},
                                    {-8, 0, 1, 1, 0}};

GlyphPicture DrawTweaked(const FontGlyph& glyph, const VariantTweak& tweak) {
  const FaceStyle style = StyleOf(glyph.face);
  if (!style.large) {
    const int32_t bw = style.brush_w + tweak.brush_dw, bh = style.brush_h + tweak.brush_dh;
    // Spans of the skeleton in pixels; corners are about one pixel.
    const int32_t span_x = std::max(1, glyph.width - 2 - bw), span_y = std::max(1, glyph.height - bh);
    const int32_t px = 1000 / span_x, py = 1000 / span_y;
    const Rounding round{std::min(500, px), std::min(500, py), px, py};
    return Stamp(DigitSkeleton(glyph.character, tweak.shape, round), glyph.width, glyph.height, bw, bh);
  }
  const Pen pen{style.pen.rx + tweak.pen_dx, style.pen.ry + tweak.pen_dy};
  const int32_t px = 1000 * kSub / std::max(kSub, (glyph.width - 2) * kSub - 2 * pen.rx);
  const int32_t py = 1000 * kSub / std::max(kSub, glyph.height * kSub - 2 * pen.ry);
  const Skeleton skeleton = DigitSkeleton(glyph.character, tweak.shape, Rounding{500, 330, px, py});
  // The pen's edge lands half a pixel inside the box: the outermost ink pixels
  // are then exactly the edge pixels of the box.
  Margins m{pen.rx - kSub / 2, pen.rx - kSub / 2, pen.ry - kSub / 2, pen.ry - kSub / 2};
  GlyphPicture p;
  // A curve's extreme may fall between pixel centres and miss an edge row or
  // column; stretch that side outward a sixteenth of a pixel at a time.
  for (int attempt = 0; attempt < 3 * kSub; ++attempt) {
    p = Rasterise(skeleton, glyph.width, glyph.height, m, pen);
    const bool top = RowHasInk(p, 0), bottom = RowHasInk(p, glyph.height - 1);
    const bool left = ColumnHasInk(p, 1), right = ColumnHasInk(p, glyph.width - 2);
    if (top && bottom && left && right) break;
    if (!top) --m.top;
    if (!bottom) --m.bottom;
    if (!left) --m.left;
    if (!right) --m.right;
  }
  return p;
}

GlyphPicture DrawGlyph(const FontGlyph& glyph) {
  std::vector<GlyphPicture> drawn;
  for (const VariantTweak& tweak : kTweaks) {
    GlyphPicture p = DrawTweaked(glyph, tweak);
    if (std::find(drawn.begin(), drawn.end(), p) != drawn.end()) continue;
    if (drawn.size() == size_t(glyph.variant)) return p;
    drawn.push_back(std::move(p));
  }
  // More variants than the tweaks can tell apart: repeat the last one.
  return drawn.empty() ? GlyphPicture{} : drawn.back();
}

const std::vector<FontGlyph>& Entries(int32_t set_id) {
  static const std::vector<FontGlyph> small = BuildEntries(kSmallDigitSet, kSmallList);
  static const std::vector<FontGlyph> large = BuildEntries(kLargeDigitSet, kLargeList);
  static const std::vector<FontGlyph> none;
  return set_id == kSmallDigitSet ? small : set_id == kLargeDigitSet ? large : none;
}

}  // namespace

std::span<const FontGlyph> GlyphSetEntries(int32_t set_id) { return Entries(set_id); }

GlyphPicture RenderGlyph(const FontGlyph& glyph) {
  if (glyph.character < '0' || glyph.character > '9') return {};
  if (glyph.width < 3 || glyph.width > 40 || glyph.height < 3 || glyph.height > 40 || glyph.variant < 0) return {};
  if (glyph.set_id == kSmallDigitSet && glyph.face == DigitFace::kCounter13 && glyph.variant == 0) {
    if (glyph.character == '7' && glyph.width == 9 && glyph.height == 13) return DecodeRuns(9, 13, kCapturedSeven);
    if (glyph.character == '1' && glyph.width == 6 && glyph.height == 12) return DecodeRuns(6, 12, kCapturedOne);
  }
  return DrawGlyph(glyph);
}

bool FaceGlyph(DigitFace face, char character, FontGlyph& out) {
  for (const FaceRange& f : kFaces) {
    if (f.face != face) continue;
    const auto& entries = Entries(f.set_id);
    for (size_t i = f.first; i < f.end && i < entries.size(); ++i)
      if (entries[i].character == character) {
        out = entries[i];
        return true;
      }
  }
  return false;
}

GlyphPicture RenderNumber(std::string_view digits, DigitFace face) {
  std::vector<GlyphPicture> glyphs;
  for (char c : digits) {
    FontGlyph glyph{};
    if (FaceGlyph(face, c, glyph)) glyphs.push_back(RenderGlyph(glyph));
  }
  if (glyphs.empty()) return {};
  int32_t width = 1, height = 0;
  for (const GlyphPicture& g : glyphs) {
    width += g.width - 1;  // neighbours share their blank edge column
    height = std::max(height, g.height);
  }
  GlyphPicture out{width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
  int32_t left = 0;
  for (const GlyphPicture& g : glyphs) {
    const int32_t top = (height - g.height) / 2;
    for (int32_t y = 0; y < g.height; ++y)
      for (int32_t x = 0; x < g.width; ++x)
        if (g.Ink(x, y)) out.ink[size_t(top + y) * size_t(width) + size_t(left + x)] = 1;
    left += g.width - 1;
  }
  return out;
}

}  // namespace corvo
