// The button faces: a rounded glossy button with its own lettering, blue while usable, grey while disabled.
#include <string_view>

#include "tools/artgen/pictures.h"
#include "tools/artgen/stroke_font.h"

namespace corvo {
namespace {

struct FaceColours {
  Rgba border, top, bottom, highlight, ink, ink_shadow;
  // Scales the alpha of the white overlay, from 1.6 times this at the top to 0.4 times at
  // mid-height: 0.16 gives 0.256 down to 0.064.
  double gloss;
};

FaceColours ColoursFor(FaceState state) {
  switch (state) {
    case FaceState::kHover:
      return {Hex(0x1B4B8C), Hex(0x7AB6F6), Hex(0x3A7CD2), Hex(0xCFE5FC), Hex(0xFFFFFF), Hex(0x123A72), 0.16};
    case FaceState::kPressed:
      return {Hex(0x0F2D59), Hex(0x22559D), Hex(0x3069B9), Hex(0x1A467F), Hex(0xE8F1FC), Hex(0x0C2448), 0.05};
    case FaceState::kDisabled:
      return {Hex(0x5E646D), Hex(0xAEB4BC), Hex(0x8D949D), Hex(0xCDD2D8), Hex(0xDCE0E5), Hex(0x6C737C), 0.10};
    case FaceState::kNormal:
      break;
  }
  // The normal state arrives here by its break, as would a value outside the enumerators, so each
  // path returns a full set.
  return {Hex(0x163D76), Hex(0x5E9DE8), Hex(0x2A66BA), Hex(0xB2D3F7), Hex(0xFFFFFF), Hex(0x0F2F5E), 0.12};
}

// Tries a gap of 2 first and falls back to 1 when the text is wider than the face less 12 pixels.
// A label still too wide after that is returned as it is.
LaidOutText FittedLabel(std::string_view label) {
  constexpr int kRoom = kFaceWidth - 12;
  LetterSize size{1.5, 2.0, 2};
  LaidOutText text = LayOutText(label, size);
  if (text.width > kRoom) {
    size.gap = 1;
    text = LayOutText(label, size);
  }
  return text;
}

}  // namespace

// Paints from back to front, each fill covering the last, so the order of the calls matters.
// Outside the rounded corners the canvas keeps kBedColour.
Canvas DrawButtonFace(std::string_view label, FaceState state) {
  const FaceColours k = ColoursFor(state);
  const double w = kFaceWidth, h = kFaceHeight, r = 6;
  const PixelBox all{0, 0, kFaceWidth, kFaceHeight};
  Canvas c(kFaceWidth, kFaceHeight, kBedColour);

  c.Fill(all, RoundRect(0, 0, w, h, r), k.border);
  // Inset by one pixel with the radius cut from 6 to 5, which leaves the border visible as a ring
  // around it.
  const Shape face = RoundRect(1, 1, w - 1, h - 1, r - 1);
  c.Fill(all, face, VerticalGradient(1, h - 1, k.top, k.bottom));
  // Gloss over the upper half, and a one-pixel light (or, pressed, dark) line inside the top edge.
  c.Fill(all, Intersect(face, RoundRect(1, 1, w - 1, h / 2, 0)),
         VerticalGradient(1, h / 2, WithAlpha(Hex(0xFFFFFF), k.gloss * 1.6), WithAlpha(Hex(0xFFFFFF), k.gloss * 0.4)));
  // Taking away the same shape with its top one pixel lower leaves only a thin strip along the
  // upper edge.
  c.Fill(all, Minus(face, RoundRect(1, 2, w - 1, h - 1, r - 1)), WithAlpha(k.highlight, 0.85));
  if (state != FaceState::kPressed) {
    c.Fill(all, Minus(face, RoundRect(1, 1, w - 1, h - 2, r - 1)), WithAlpha(Hex(0x000000), 0.18));
  }

  const LaidOutText text = FittedLabel(label);
  // A pressed label moves one pixel right and down, and its shadow moves with it.
  const int shift = state == FaceState::kPressed ? 1 : 0;
  const double x = (kFaceWidth - text.width) / 2 + shift, y = (kFaceHeight - text.height) / 2 + shift;
  const LaidOutText shadow = Moved(text, x, y + 1);
  c.Fill(TextBox(shadow), TextShape(shadow), WithAlpha(k.ink_shadow, 0.6));
  const LaidOutText ink = Moved(text, x, y);
  c.Fill(TextBox(ink), TextShape(ink), k.ink);
  return c;
}

}  // namespace corvo
