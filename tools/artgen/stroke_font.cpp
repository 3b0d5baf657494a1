/*
 * Turns a string of capitals into strokes in pixels, and those strokes into a test that tells
 * whether a point is inked. LayOutText walks the text with a pen, takes each letter's paths from
 * the design grid and has AddPath scale them and pick the stroke ends. The result can be shifted
 * or turned before TextShape and TextBox read it. Some slanted strokes are stored longer than they
 * show, so the clip box must travel with the segments. The segments must also keep their order,
 * because letter_starts holds indexes into them.
 */
#include "tools/artgen/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace corvo {
namespace {

// Design y of the base line; the cap line is 0. The glyph table writes its 6s as literals, so
// changing this alone would part the letters from MapY's last knot and from the end rule in
// AddPath.
constexpr double kCapUnits = 6;

// A run of points joined by segments. Each arc flag describes the segment leading to its point, so
// the first point's flag is not read.
struct DesignPath {
  struct Point {
    Vec2 p;
    bool arc = false;  // the segment ending at this point is part of a curve
  };
  std::vector<Point> points;
  bool closed = false;

  DesignPath& MoveTo(double x, double y) {
    points.push_back({{x, y}, false});
    return *this;
  }
  DesignPath& LineTo(double x, double y) {
    points.push_back({{x, y}, false});
    return *this;
  }
  // Angles in degrees, y pointing down; the arc starts where the path stands.
  DesignPath& Arc(double cx, double cy, double r, double from, double to) {
    constexpr int kSteps = 8;
    // Starts at 1 because the path already stands at the from angle; the sign of to - from sets
    // the direction. The upper bend of S runs from -90 to -270, so step 4 is at -180, its leftmost
    // point (0, 1.5).
    for (int i = 1; i <= kSteps; ++i) {
      const double a = (from + (to - from) * i / kSteps) * std::numbers::pi / 180.0;
      points.push_back({{cx + r * std::cos(a), cy + r * std::sin(a)}, true});
    }
    return *this;
  }
  DesignPath& Close() {
    closed = true;
    return *this;
  }
};

struct Glyph {
  double width = 0;
  std::vector<DesignPath> paths;
};

Glyph MakeGlyph(char c) {
  using P = DesignPath;
  switch (c) {
    case 'A': return {4, {P().MoveTo(0, 6).LineTo(2, 0).LineTo(4, 6), P().MoveTo(0.67, 4).LineTo(3.33, 4)}};
    case 'C':
      return {4, {P().MoveTo(4, 1.5 - 1.5 * std::sin(0.35)).Arc(2.5, 1.5, 1.5, -20, -90).LineTo(1.5, 0)
                      .Arc(1.5, 1.5, 1.5, -90, -180).LineTo(0, 4.5).Arc(1.5, 4.5, 1.5, 180, 90).LineTo(2.5, 6)
                      .Arc(2.5, 4.5, 1.5, 90, 20)}};
    case 'D':
      return {4, {P().MoveTo(0, 0).LineTo(0, 6).LineTo(2, 6).Arc(2, 4, 2, 90, 0).LineTo(4, 2).Arc(2, 2, 2, 0, -90)
                      .Close()}};
    case 'E': return {3.5, {P().MoveTo(3.5, 0).LineTo(0, 0).LineTo(0, 6).LineTo(3.5, 6), P().MoveTo(0, 3).LineTo(3, 3)}};
    case 'H': return {4, {P().MoveTo(0, 0).LineTo(0, 6), P().MoveTo(4, 0).LineTo(4, 6), P().MoveTo(0, 3).LineTo(4, 3)}};
    case 'I': return {0, {P().MoveTo(0, 0).LineTo(0, 6)}};
    case 'L': return {3.5, {P().MoveTo(0, 0).LineTo(0, 6).LineTo(3.5, 6)}};
    case 'N': return {4, {P().MoveTo(0, 6).LineTo(0, 0).LineTo(4, 6).LineTo(4, 0)}};
    case 'O':
      return {4, {P().MoveTo(0, 1.5).LineTo(0, 4.5).Arc(1.5, 4.5, 1.5, 180, 90).LineTo(2.5, 6).Arc(2.5, 4.5, 1.5, 90, 0)
                      .LineTo(4, 1.5).Arc(2.5, 1.5, 1.5, 0, -90).LineTo(1.5, 0).Arc(1.5, 1.5, 1.5, -90, -180)
                      .Close()}};
    case 'P':
      return {4, {P().MoveTo(0, 6).LineTo(0, 0).LineTo(2.5, 0).Arc(2.5, 1.5, 1.5, -90, 90).LineTo(0, 3)}};
    case 'S':
      return {4, {P().MoveTo(4, 0).LineTo(1.5, 0).Arc(1.5, 1.5, 1.5, -90, -270).LineTo(2.5, 3)
                      .Arc(2.5, 4.5, 1.5, -90, 90).LineTo(0, 6)}};
    case 'T': return {4, {P().MoveTo(0, 0).LineTo(4, 0), P().MoveTo(2, 0).LineTo(2, 6)}};
    case 'U':
      return {4, {P().MoveTo(0, 0).LineTo(0, 4.5).Arc(1.5, 4.5, 1.5, 180, 90).LineTo(2.5, 6).Arc(2.5, 4.5, 1.5, 90, 0)
                      .LineTo(4, 0)}};
    case 'W':
      return {6, {P().MoveTo(0, 0).LineTo(1.5, 6).LineTo(3, 1.5).LineTo(4.5, 6).LineTo(6, 0)}};
    case 'X': return {4, {P().MoveTo(0, 0).LineTo(4, 6), P().MoveTo(4, 0).LineTo(0, 6)}};
    case 'Y': return {4, {P().MoveTo(0, 0).LineTo(2, 3).LineTo(4, 0), P().MoveTo(2, 3).LineTo(2, 6)}};
    default: return {-1, {}};
  }
}

// Design heights to pixel heights through whole-pixel knots at the cap line, the cross bar, the A's bar and the
// base line, so horizontal strokes stay sharp; halves round down to keep the bars a touch above centre.
double MapY(double y, double scale) {
  static constexpr double kKnots[] = {0, 3, 4, kCapUnits};
  // At scale 1.5 the knots 0, 3, 4 and 6 land on 0, 4, 6 and 9; the cross bar's 4.5 goes down to
  // 4.
  auto snapped = [scale](double v) { return std::floor(v * scale + 0.49); };
  for (size_t i = 1; i < std::size(kKnots); ++i) {
    // The last interval also takes a y beyond the base line. In between, the mapping is linear: at
    // scale 1.5, y = 1.5 is halfway to the cross bar and gives 2.
    if (y <= kKnots[i] || i + 1 == std::size(kKnots)) {
      const double y0 = kKnots[i - 1], y1 = kKnots[i];
      const double t = (y - y0) / (y1 - y0);
      return snapped(y0) + (snapped(y1) - snapped(y0)) * t;
    }
  }
  return y * scale;
}

// The tolerance absorbs rounding from the sines and cosines in Arc. Two equal points count as
// aligned, so a segment that fails this test has a length above zero and AddPath can divide by it.
bool AxisAligned(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-9 || std::abs(a.y - b.y) < 1e-9; }

void AddPath(const DesignPath& path, double pen_x, const LetterSize& size, std::vector<StrokeSegment>& out) {
  const double half = size.stroke / 2;
  std::vector<Vec2> pts;
  std::vector<bool> arc;
  for (const auto& pt : path.points) {
    // The points are centre lines: adding half a stroke puts the ink's left edge at pen_x and its
    // top at 0.
    pts.push_back({pen_x + half + pt.p.x * size.scale, half + MapY(pt.p.y, size.scale)});
    arc.push_back(pt.arc);
  }
  if (path.closed) {
    // Repeating the first point turns the closing edge into an ordinary straight segment, so the
    // loop below needs no special case.
    pts.push_back(pts.front());
    arc.push_back(false);
  }
  const size_t count = pts.size() - 1;
  auto on_line = [&](size_t i) {
    const double y = path.points[i % path.points.size()].p.y;
    return std::abs(y) < 1e-9 || std::abs(y - kCapUnits) < 1e-9;
  };
  // An index, not std::optional: GCC 12 warns wrongly (-Wmaybe-uninitialized) about the optional here.
  constexpr size_t kNoNeighbour = SIZE_MAX;
  // Picks the shape of one end of segment seg. Curves and slanted joints get round ends, which
  // fill the gap at whatever angle the neighbour leaves.
  auto end_for = [&](size_t seg, size_t vertex, bool free_end, size_t neighbour) {
    const bool seg_arc = arc[seg + 1];
    const bool seg_axis = !seg_arc && AxisAligned(pts[seg], pts[seg + 1]);
    if (seg_axis) {
      if (free_end || neighbour == kNoNeighbour) return StrokeSegment::End::kSquare;
      // Two straight strokes overlap their square ends to fill a corner. Against a curve the
      // square would stick out past the bend, so the stem stops flat and the curve's round end
      // covers the joint.
      return arc[neighbour + 1] ? StrokeSegment::End::kFlat : StrokeSegment::End::kSquare;
    }
    if (!seg_arc && free_end && on_line(vertex)) return StrokeSegment::End::kFlat;
    return StrokeSegment::End::kRound;
  };
  for (size_t i = 0; i < count; ++i) {
    const bool first = i == 0 && !path.closed, last = i + 1 == count && !path.closed;
    const size_t before = i > 0 ? i - 1 : (path.closed ? count - 1 : kNoNeighbour);
    const size_t after = i + 1 < count ? i + 1 : (path.closed ? 0 : kNoNeighbour);
    StrokeSegment s{pts[i], pts[i + 1], end_for(i, i, first, before), end_for(i, i + 1, last, after)};
    // A slanted stroke ending on the cap or base line runs past it; the cut at the line makes the flat end.
    const bool slanted = !arc[i + 1] && !AxisAligned(s.a, s.b);
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, len = std::hypot(dx, dy);
    // One stroke width is enough for both corners of the flat end to pass the line. For X at scale
    // 1.5 and stroke 2, the end at y = 1 moves up 1.66 to -0.66, and its lower corner is still at
    // about -0.11, above the cap line at 0.
    if (slanted && first && s.end_a == StrokeSegment::End::kFlat) {
      s.a = {s.a.x - dx / len * size.stroke, s.a.y - dy / len * size.stroke};
    }
    if (slanted && last && s.end_b == StrokeSegment::End::kFlat) {
      s.b = {s.b.x + dx / len * size.stroke, s.b.y + dy / len * size.stroke};
    }
    out.push_back(s);
  }
}

bool InsideSegment(const StrokeSegment& s, double half, double x, double y) {
  // Cheap rejection first. A square end's corner is at most 1.42 times half from the end point, so
  // 1.5 loses no ink.
  const double reach = half * 1.5;
  if (x < std::min(s.a.x, s.b.x) - reach || x > std::max(s.a.x, s.b.x) + reach ||
      y < std::min(s.a.y, s.b.y) - reach || y > std::max(s.a.y, s.b.y) + reach) {
    return false;
  }
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double len2 = dx * dx + dy * dy;
  auto near_point = [&](Vec2 p) { return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) <= half * half; };
  if (s.end_a == StrokeSegment::End::kRound && near_point(s.a)) return true;
  if (s.end_b == StrokeSegment::End::kRound && near_point(s.b)) return true;
  // Checked after the round ends, so a zero-length stroke with a round end still draws a dot, and
  // the division below never sees zero.
  if (len2 <= 0) return false;
  const double len = std::sqrt(len2);
  const double along = ((x - s.a.x) * dx + (y - s.a.y) * dy) / len;
  const double across = std::abs((x - s.a.x) * dy - (y - s.a.y) * dx) / len;
  // A square end reaches half a stroke past its point; flat and round ends stop the bar at the
  // point itself, the round cap having been tested above.
  const double lo = s.end_a == StrokeSegment::End::kSquare ? -half : 0.0;
  const double hi = s.end_b == StrokeSegment::End::kSquare ? len + half : len;
  return along >= lo && along <= hi && across <= half;
}

}  // namespace

LaidOutText LayOutText(std::string_view text, const LetterSize& size) {
  LaidOutText out;
  out.stroke = size.stroke;
  out.height = int(std::lround(MapY(kCapUnits, size.scale) + size.stroke));
  out.clip_y1 = out.height;
  int pen = 0;
  bool any = false;
  for (char c : text) {
    if (c == ' ') {
      // A space only moves the pen, so trailing spaces do not widen the text. At the default size
      // it is 4 + 2 = 6 pixels.
      pen += int(std::lround(2.5 * size.scale)) + size.gap;
      continue;
    }
    const Glyph g = MakeGlyph(c);
    if (g.width < 0) continue;
    // Must be noted before AddPath appends, as TextShape takes this index as the letter's
    // beginning and the next letter's index as its end.
    out.letter_starts.push_back(out.segments.size());
    for (const auto& path : g.paths) AddPath(path, pen, size, out.segments);
    const int ink = int(std::lround(g.width * size.scale + size.stroke));
    out.width = pen + ink;
    pen += ink + size.gap;
    any = true;
  }
  if (!any) out.width = 0;
  return out;
}

LaidOutText Moved(LaidOutText text, double dx, double dy) {
  for (auto& s : text.segments) {
    s.a = {s.a.x + dx, s.a.y + dy};
    s.b = {s.b.x + dx, s.b.y + dy};
  }
  text.clip_x0 += dx;
  text.clip_x1 += dx;
  text.clip_y0 += dy;
  text.clip_y1 += dy;
  return text;
}

LaidOutText TurnedUpwards(LaidOutText text, double dx, double dy) {
  // (x, y) in the upright box becomes (y, -x): the first letter at the bottom, tops facing left.
  for (auto& s : text.segments) {
    // A larger x ends up higher: with dy = 50, x = 10 becomes y = 40. The width and height fields
    // are left as they were for the upright text.
    s.a = {dx + s.a.y, dy - s.a.x};
    s.b = {dx + s.b.y, dy - s.b.x};
  }
  // The copy is needed because clip_x0 and clip_x1 are overwritten before the y limits are worked
  // out from them.
  const LaidOutText before = text;
  text.clip_x0 = dx + before.clip_y0;
  text.clip_x1 = dx + before.clip_y1;
  // Negating x swaps the limits, so the old right edge gives the new top.
  text.clip_y0 = dy - before.clip_x1;
  text.clip_y1 = dy - before.clip_x0;
  return text;
}

Shape TextShape(const LaidOutText& text) {
  // Each letter's box first: most samples lie outside all letters but one.
  struct Letter {
    size_t begin, end;
    double x0, y0, x1, y1;
  };
  std::vector<Letter> letters;
  // A full stroke is wider than the reach InsideSegment uses, so skipping a letter by its box
  // cannot drop ink.
  const double reach = text.stroke;
  for (size_t i = 0; i < text.letter_starts.size(); ++i) {
    Letter l{text.letter_starts[i], i + 1 < text.letter_starts.size() ? text.letter_starts[i + 1] : text.segments.size(),
             1e9, 1e9, -1e9, -1e9};
    for (size_t s = l.begin; s < l.end; ++s) {
      const StrokeSegment& seg = text.segments[s];
      l.x0 = std::min({l.x0, seg.a.x - reach, seg.b.x - reach});
      l.y0 = std::min({l.y0, seg.a.y - reach, seg.b.y - reach});
      l.x1 = std::max({l.x1, seg.a.x + reach, seg.b.x + reach});
      l.y1 = std::max({l.y1, seg.a.y + reach, seg.b.y + reach});
    }
    letters.push_back(l);
  }
  // Captures copies, so the test does not depend on the caller's text staying alive.
  return [text, letters](double x, double y) {
    if (x < text.clip_x0 || x > text.clip_x1 || y < text.clip_y0 || y > text.clip_y1) return false;
    for (const Letter& l : letters) {
      if (x < l.x0 || x > l.x1 || y < l.y0 || y > l.y1) continue;
      for (size_t s = l.begin; s < l.end; ++s) {
        if (InsideSegment(text.segments[s], text.stroke / 2, x, y)) return true;
      }
    }
    return false;
  };
}

PixelBox TextBox(const LaidOutText& text) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const auto& s : text.segments) {
    x0 = std::min({x0, s.a.x, s.b.x});
    y0 = std::min({y0, s.a.y, s.b.y});
    x1 = std::max({x1, s.a.x, s.b.x});
    y1 = std::max({y1, s.a.y, s.b.y});
  }
  // Without this, the inverted starting limits would come out as the box.
  if (text.segments.empty()) return {0, 0, 0, 0};
  // Generous padding, rounded outwards. The clip box is not applied, so the result may be larger
  // than the visible ink.
  const double pad = text.stroke * 1.5;
  return {int(std::floor(x0 - pad)), int(std::floor(y0 - pad)), int(std::ceil(x1 + pad)), int(std::ceil(y1 + pad))};
}

}  // namespace corvo
