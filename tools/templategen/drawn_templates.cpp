/*
 * Paints the flat templates from fixed colours, at the sizes the catalogue gives for their ids. A
 * lookup in kDrawn yields a draw function, which goes through ButtonEdge or BarSlice and gets its
 * row colours from Blend. Nothing is cached: each call of a draw function makes a new image.
 */
#include "tools/templategen/drawn_templates.h"

#include <cmath>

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

// All four bounds are inclusive, so callers pass width - 1, and a right bound below the left draws
// nothing.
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
  // The fill must come first: the face then covers rows 2 to 24 and leaves orange in the rows
  // around it.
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

const DrawnTemplate kDrawn[] = {
    {template_id::kGameOverEdgeShaded, Draw998},
    {template_id::kGameOverEdgePale, Draw997},
    {template_id::kGameOverEdge, Draw996},
    {template_id::kYellowBarShaded, Draw173},
    {template_id::kYellowBarFlat, Draw174},
};

}  // namespace

Colour Blend(Colour from, Colour to, int32_t r, int32_t n) {
  // A single row has no gradient, and n - 1 would make the division below one by zero.
  if (n <= 1) return from;
  auto channel = [&](uint8_t a, uint8_t b) {
    // With r from 0 to n - 1 the result stays between a and b, so it fits the byte. From 224 to
    // 193 at r = 11 of n = 23 it is 224 - 31 * 11 / 22 = 208.5, which lround takes away from zero
    // to 209.
    return uint8_t(std::lround(a + (double(b) - a) * r / double(n - 1)));
  };
  return Rgb(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)), channel(BlueOf(from), BlueOf(to)));
}

std::span<const DrawnTemplate> DrawnTemplates() { return kDrawn; }

// Null means that the id has no drawn form, which the generator takes as the sign to cut the
// picture from the game. Otherwise the pointer is into the static table and stays valid.
const DrawnTemplate* FindDrawnTemplate(uint16_t id) {
  for (const DrawnTemplate& t : kDrawn)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace corvo::templategen
