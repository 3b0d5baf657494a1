// The main window's skin: DISPLAY frame with its well for the panel, the STATS bar behind the white counters, the
// tray of button beds and the light status bar. Everything from row 232 down is also the whole collapsed window.
#include <string_view>

#include "tools/artgen/pictures.h"
#include "tools/artgen/stroke_font.h"

namespace corvo {
namespace {

constexpr Rgba kBodyTop = Hex(0x3E4A5B);
constexpr Rgba kBodyBottom = Hex(0x333D4A);
constexpr Rgba kEdgeDark = Hex(0x1B2129);
constexpr Rgba kTitleInk = Hex(0xD3DDEA);
constexpr Rgba kWellColour = Hex(0x171C23);
constexpr Rgba kStatsTop = Hex(0x1E2D45);
constexpr Rgba kStatsBottom = Hex(0x172236);
constexpr Rgba kAccentTop = Hex(0x4A88D6);
constexpr Rgba kAccentBottom = Hex(0x2A5EA8);

PixelBox Whole(int x0, int y0, int x1, int y1) { return {x0, y0, x1, y1}; }

// A 1-pixel frame inside [x0, x1) x [y0, y1): dark above and left, light below and right, so it reads as sunken.
void SunkenEdge(Canvas& c, int x0, int y0, int x1, int y1, Rgba shadow, Rgba light) {
  c.Fill(Whole(x0, y0, x1, y0 + 1), RoundRect(x0, y0, x1, y0 + 1, 0), shadow, 1);
  c.Fill(Whole(x0, y0, x0 + 1, y1), RoundRect(x0, y0, x0 + 1, y1, 0), shadow, 1);
  c.Fill(Whole(x0 + 1, y1 - 1, x1, y1), RoundRect(x0 + 1, y1 - 1, x1, y1, 0), light, 1);
  c.Fill(Whole(x1 - 1, y0 + 1, x1, y1), RoundRect(x1 - 1, y0 + 1, x1, y1, 0), light, 1);
}

// A raised rounded panel: dark outline, gradient face, a highlight along the inside of its top edge.
void RaisedPanel(Canvas& c, int x0, int y0, int x1, int y1, Rgba top, Rgba bottom, Rgba highlight) {
  c.Fill(Whole(x0, y0, x1, y1), RoundRect(x0, y0, x1, y1, 4), kEdgeDark);
  c.Fill(Whole(x0, y0, x1, y1), RoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 3), VerticalGradient(y0, y1, top, bottom));
  c.Fill(Whole(x0, y0, x1, y0 + 3), Intersect(RoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 3),
                                              RoundRect(x0, y0 + 1, x1, y0 + 2, 0)),
         WithAlpha(highlight, 0.8));
}

void DrawTitle(Canvas& c, std::string_view title, int x, int y, Rgba ink) {
  const LaidOutText text = Moved(LayOutText(title, {1.0, 1.0, 1}), x, y);
  c.Fill(TextBox(text), TextShape(text), ink);
}

void DisplayFrame(Canvas& c) {
  RaisedPanel(c, 3, 1, 224, 190, Hex(0x4A586B), Hex(0x3D4959), Hex(0x6A7B92));
  DrawTitle(c, "DISPLAY", 9, 2, kTitleInk);
  // An engraved rule carries the title line to the right edge.
  const int rule_x = 9 + LayOutText("DISPLAY", {1.0, 1.0, 1}).width + 5;
  c.Fill(Whole(rule_x, 5, 218, 6), RoundRect(rule_x, 5, 218, 6, 0), Hex(0x2A323D), 1);
  c.Fill(Whole(rule_x, 6, 218, 7), RoundRect(rule_x, 6, 218, 7, 0), Hex(0x5C6C82), 1);
  // The well the display panel shows: plain, so the captured card sits on a quiet ground.
  SunkenEdge(c, 7, 10, 220, 188, Hex(0x0C0F13), Hex(0x617189));
  c.Fill(Whole(8, 11, 219, 187), RoundRect(8, 11, 219, 187, 0), kWellColour, 1);
}

void StatsBar(Canvas& c) {
  RaisedPanel(c, 3, 191, 224, 225, kStatsTop, kStatsBottom, Hex(0x34476A));
  // The title runs upwards on a blue tab along the bar's left edge, clear of the counters from x 14.
  c.Fill(Whole(3, 191, 12, 225), RoundRect(3, 191, 12, 225, 3), VerticalGradient(191, 225, kAccentTop, kAccentBottom));
  c.Fill(Whole(11, 192, 12, 224), RoundRect(11, 192, 12, 224, 0), Hex(0x0F1622), 1);
  const LaidOutText title = LayOutText("STATS", {1.0, 1.0, 1});
  const int bottom = 191 + (34 + title.width) / 2;
  const LaidOutText turned = TurnedUpwards(title, 4, bottom);
  c.Fill(TextBox(turned), TextShape(turned), Hex(0xFFFFFF));
}

void ButtonTray(Canvas& c) {
  // The tray reaches past row 232 upwards only by a few rows, so the collapsed window is tray and status bar.
  c.Fill(Whole(5, 226, 222, 304), RoundRect(5, 226, 222, 304, 4), Hex(0x11161D));
  c.Fill(Whole(5, 226, 222, 304), RoundRect(6, 227, 221, 303, 3), kBedColour);
  c.Fill(Whole(5, 302, 222, 304), Minus(RoundRect(5, 226, 222, 304.5, 4), RoundRect(5, 226, 222, 303, 4)),
         WithAlpha(Hex(0x56647A), 0.9));
  for (const Point& bed : kButtonBeds) {
    const double x0 = bed.x, y0 = bed.y, x1 = bed.x + kFaceWidth, y1 = bed.y + kFaceHeight;
    const Shape inner = RoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 5);
    c.Fill(Whole(bed.x, bed.y, bed.x + kFaceWidth, bed.y + kFaceHeight), inner,
           VerticalGradient(y0, y1, Hex(0x0E1217), Hex(0x151A21)));
    c.Fill(Whole(bed.x, bed.y, bed.x + kFaceWidth, bed.y + kFaceHeight),
           Minus(inner, RoundRect(x0 + 1, y0 + 2, x1 - 1, y1 - 1, 5)), Hex(0x07090C));
  }
}

void StatusBar(Canvas& c) {
  const int top = 304;
  c.Fill(Whole(0, top, kSkinWidth, top + 1), RoundRect(0, top, kSkinWidth, top + 1, 0), Hex(0x1A1F26), 1);
  c.Fill(Whole(0, top + 1, kSkinWidth, kSkinHeight), RoundRect(0, top + 1, kSkinWidth, kSkinHeight, 0),
         VerticalGradient(top + 1, kSkinHeight, Hex(0xE9ECF0), Hex(0xD6DBE1)), 1);
  c.Fill(Whole(0, top + 1, kSkinWidth, top + 2), RoundRect(0, top + 1, kSkinWidth, top + 2, 0), Hex(0xFFFFFF), 1);
  // Two sunken panes: the status line (text from x 9) and the clock (text from x 168).
  for (const auto& [x0, x1] : {std::pair{5, 157}, std::pair{163, 222}}) {
    c.Fill(Whole(x0, 306, x1, 326), RoundRect(x0, 306, x1, 326, 0), Hex(0xF4F6F8), 1);
    SunkenEdge(c, x0, 306, x1, 326, Hex(0xA3ABB6), Hex(0xFFFFFF));
  }
}

}  // namespace

Canvas DrawSkin() {
  Canvas c(kSkinWidth, kSkinHeight, kBodyTop);
  c.Fill(Whole(0, 0, kSkinWidth, kSkinHeight), RoundRect(0, 0, kSkinWidth, kSkinHeight, 0),
         VerticalGradient(0, kSkinHeight, kBodyTop, kBodyBottom), 1);
  DisplayFrame(c);
  StatsBar(c);
  ButtonTray(c);
  StatusBar(c);
  return c;
}

}  // namespace corvo
