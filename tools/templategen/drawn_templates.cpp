#include "tools/templategen/drawn_templates.h"

#include <cmath>
#include <string_view>

#include "vision/template_catalogue.h"

namespace corvo::templategen {
namespace {

constexpr Colour kOrange = Rgb(255, 150, 0);
constexpr Colour kYellow = Rgb(254, 226, 2);

Image Sized(uint16_t id) {
  for (const TemplateInfo& t : kTemplates)
    if (t.id == id) return Image(t.width, t.height);
  return Image();
}

void FillRect(Image& img, int32_t left, int32_t top, int32_t right, int32_t bottom, Colour c) {
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) img.SetPixel(x, y, c);
}

// Button edges: `edge` columns of one colour, then the face, one colour per row.
Image ButtonEdge(uint16_t id, int32_t edge, Colour edge_colour, Colour face_top, Colour face_bottom) {
  Image img = Sized(id);
  for (int32_t y = 0; y < img.Height(); ++y) {
    FillRect(img, 0, y, edge - 1, y, edge_colour);
    FillRect(img, edge, y, img.Width() - 1, y, Blend(face_top, face_bottom, y, img.Height()));
  }
  return img;
}

// Bar slices: two orange rows above and below 23 rows of face.
Image BarSlice(uint16_t id, Colour face_top, Colour face_bottom) {
  Image img = Sized(id);
  img.Fill(kOrange);
  for (int32_t r = 0; r < 23; ++r) FillRect(img, 0, 2 + r, img.Width() - 1, 2 + r, Blend(face_top, face_bottom, r, 23));
  return img;
}

Image Draw996() { return ButtonEdge(template_id::kGameOverEdge, 2, kOrange, kYellow, kYellow); }
Image Draw997() {
  const Colour pale = Rgb(242, 225, 78);
  return ButtonEdge(template_id::kGameOverEdgePale, 2, kOrange, pale, pale);
}
Image Draw998() {
  return ButtonEdge(template_id::kGameOverEdgeShaded, 2, Rgb(238, 145, 12), Rgb(250, 221, 2), Rgb(231, 195, 0));
}
Image Draw174() { return BarSlice(template_id::kYellowBarFlat, kYellow, kYellow); }
Image Draw173() { return BarSlice(template_id::kYellowBarShaded, Rgb(252, 224, 1), Rgb(230, 193, 0)); }

// Corner of the card's frame: dark brown and orange bands on top, a brown diagonal, light orange lower left.
Image Draw157() {
  Image img = Sized(template_id::kBoardCorner);
  img.Fill(Rgb(236, 120, 24));
  FillRect(img, 0, 0, 10, 0, Rgb(92, 38, 8));
  FillRect(img, 0, 1, 10, 1, Rgb(244, 138, 20));
  FillRect(img, 0, 2, 10, 2, Rgb(120, 54, 14));
  for (int32_t y = 3; y < 11; ++y)
    for (int32_t x = 0; x < 11; ++x) {
      const int32_t d = y - x;  // the edge runs from the top left down to the right
      if (d >= 3) img.SetPixel(x, y, Rgb(250, 171, 89));
      else if (d >= 1) img.SetPixel(x, y, Rgb(140, 66, 18));
    }
  return img;
}

// Left end of a rounded blue button on a dark background, a little lighter toward the top.
Image Draw171() {
  Image img = Sized(template_id::kBlueButtonEnd);
  img.Fill(Rgb(18, 22, 34));
  const double radius = 9.5;
  for (int32_t y = 0; y < img.Height(); ++y) {
    const double dy = y + 0.5 - 10.0;
    if (std::abs(dy) > radius) continue;
    const double start = 10.0 - std::sqrt(radius * radius - dy * dy);
    const Colour blue = Blend(Rgb(40, 160, 255), Rgb(0, 120, 240), y, img.Height());
    for (int32_t x = 0; x < img.Width(); ++x)
      if (x + 0.5 >= start) img.SetPixel(x, y, std::abs(x + 0.5 - start) < 1.0 ? Rgb(0, 137, 255) : blue);
  }
  return img;
}

// A 5 x 7 font for the button labels.
const char* Glyph(char c) {
  switch (c) {
    case 'A': return ".###.#...##...#######...##...##...#";
    case 'E': return "######....#....####.#....#....#####";
    case 'I': return "#####..#....#....#....#....#..#####";
    case 'L': return "#....#....#....#....#....#....#####";
    case 'N': return "#...###..##.#.##..###...##...##...#";
    case 'P': return "####.#...##...#####.#....#....#....";
    case 'R': return "####.#...##...#####.#.#..#..#.#...#";
    case 'S': return ".#####....#.....###.....#....#####.";
    case 'Y': return "#...##...#.#.#...#....#....#....#..";
    default: return nullptr;
  }
}

// Text in `ink` with a one-pixel `outline` (none when equal to the paper), glyphs one pixel apart.
Image Label(uint16_t id, Colour paper, Colour ink, Colour outline, std::string_view text, int32_t left, int32_t top) {
  Image img = Sized(id);
  img.Fill(paper);
  Image mask(img.Width(), img.Height());
  int32_t pen = left;
  for (char c : text) {
    if (const char* g = Glyph(c)) {
      for (int32_t i = 0; i < 35; ++i)
        if (g[i] == '#') mask.SetPixel(pen + i % 5, top + i / 5, Rgb(255, 255, 255));
      pen += 6;
    } else {
      pen += 4;
    }
  }
  for (int32_t y = 0; y < img.Height(); ++y)
    for (int32_t x = 0; x < img.Width(); ++x) {
      if (mask.GetPixel(x, y) != 0) {
        img.SetPixel(x, y, ink);
        continue;
      }
      if (outline == paper) continue;
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
          if (mask.InBounds(x + dx, y + dy) && mask.GetPixel(x + dx, y + dy) != 0) img.SetPixel(x, y, outline);
    }
  return img;
}

constexpr Colour kLabelBlue = Rgb(24, 92, 214);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kLabelBrown = Rgb(104, 52, 18);

Image Draw172() { return Label(template_id::kPlayLabel, kLabelBlue, kWhite, Rgb(0, 0, 0), "PLAY", 8, 4); }
Image Draw178() { return Label(template_id::kReeSpLabel, kLabelBlue, kWhite, kLabelBrown, "REE SP", 2, 3); }
Image Draw177() { return Label(template_id::kAySpLabel, kLabelBlue, kWhite, kLabelBrown, "AY SP", 5, 2); }
Image Draw175() {
  const Colour dark = Rgb(12, 36, 110);
  return Label(template_id::kDarkLabelSlice, dark, Rgb(110, 170, 240), dark, "SPIN", -2, 4);
}
Image Draw176() {
  const Colour bright = Rgb(30, 70, 170);
  return Label(template_id::kBrightLabelSlice, bright, Rgb(160, 210, 255), bright, "SPIN", -2, 4);
}

// A white house (roof, walls, a door) on dark blue-green.
Image Draw988() {
  Image img = Sized(template_id::kHomeIcon);
  const Colour ground = Rgb(8, 62, 74);
  img.Fill(ground);
  for (int32_t y = 3; y <= 11; ++y) FillRect(img, 11 - (y - 3), y, 11 + (y - 3), y, kWhite);
  FillRect(img, 5, 12, 17, 19, kWhite);
  FillRect(img, 10, 14, 12, 19, ground);
  return img;
}

const DrawnTemplate kDrawn[] = {
    {template_id::kHomeIcon, Fidelity::kStandIn, Draw988},
    {template_id::kGameOverEdgeShaded, Fidelity::kExact, Draw998},
    {template_id::kGameOverEdgePale, Fidelity::kExact, Draw997},
    {template_id::kGameOverEdge, Fidelity::kExact, Draw996},
    {template_id::kBoardCorner, Fidelity::kStandIn, Draw157},
    {template_id::kBlueButtonEnd, Fidelity::kStandIn, Draw171},
    {template_id::kYellowBarShaded, Fidelity::kExact, Draw173},
    {template_id::kYellowBarFlat, Fidelity::kExact, Draw174},
    {template_id::kPlayLabel, Fidelity::kStandIn, Draw172},
    {template_id::kReeSpLabel, Fidelity::kStandIn, Draw178},
    {template_id::kAySpLabel, Fidelity::kStandIn, Draw177},
    {template_id::kDarkLabelSlice, Fidelity::kStandIn, Draw175},
    {template_id::kBrightLabelSlice, Fidelity::kStandIn, Draw176},
};

}  // namespace

Colour Blend(Colour from, Colour to, int32_t r, int32_t n) {
  if (n <= 1) return from;
  auto channel = [&](uint8_t a, uint8_t b) {
    return uint8_t(std::lround(a + (double(b) - a) * r / double(n - 1)));
  };
  return Rgb(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)), channel(BlueOf(from), BlueOf(to)));
}

std::span<const DrawnTemplate> DrawnTemplates() { return kDrawn; }

const DrawnTemplate* FindDrawnTemplate(uint16_t id) {
  for (const DrawnTemplate& t : kDrawn)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace corvo::templategen
