// Pieces every screen shares: the backdrop, lettering, digits, the pop-up
// panel and the blue button of the single-button screens.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "gamesim/page_layout.h"
#include "gamesim/screen_painters.h"
#include "gamesim/sim_random.h"

namespace corvo::gamesim {
namespace {

constexpr Colour kSkyTop = Rgb(44, 18, 80);
constexpr Colour kSkyBottom = Rgb(12, 6, 32);

}  // namespace

void PaintBackdrop(Canvas& canvas) {
  canvas.VerticalGradient({0, 0, canvas.Width() - 1, canvas.Height() - 1}, kSkyTop, kSkyBottom);
  // A fixed scatter of faint stars, the same on every frame.
  SimRandom stars(0x5EED5);
  for (int32_t i = 0; i < 140; ++i) {
    // Every star takes its random numbers in the same order: x, y, colour, then the test for arms.
    // Adding, removing or swapping a draw moves all the stars after it.
    const int32_t x = stars.Below(canvas.Width()), y = stars.Below(canvas.Height());
    const Colour c = Mix(Rgb(90, 70, 150), Rgb(200, 180, 240), stars.Below(257));
    canvas.Set(x, y, c);
    if (stars.Below(5) == 0) {
      canvas.Set(x - 1, y, Scale(c, 160));
      canvas.Set(x + 1, y, Scale(c, 160));
      canvas.Set(x, y - 1, Scale(c, 160));
      canvas.Set(x, y + 1, Scale(c, 160));
    }
  }
}

int32_t LettersWidth(std::string_view text, const LetterStyle& style) { return RenderLetters(text, style).width; }

// Where the letter at index begins, counted from the first ink column without the outline: the
// width of the text before it plus one gap. For "AB" in the default style, index 1 gives 5 + 1 =
// 6. This has to match how RenderLetters advances from letter to letter.
int32_t LetterOffset(std::string_view text, size_t index, const LetterStyle& style) {
  if (index == 0 || text.empty()) return 0;
  LetterStyle plain = style;
  plain.outline = 0;
  // An index past the end is treated as the end, giving the place where a further letter would go.
  index = std::min(index, text.size());
  return RenderLetters(text.substr(0, index), plain).width + plain.gap;
}

void DrawLetters(Canvas& canvas, std::string_view text, const LetterStyle& style, int32_t x, int32_t y, Colour ink,
                 Colour outline) {
  canvas.DrawMask(RenderLetters(text, style), x, y, ink, outline);
}

void DrawLettersCentred(Canvas& canvas, std::string_view text, const LetterStyle& style, int32_t centre_x, int32_t y,
                        Colour ink, Colour outline) {
  // Rendered once and used for both measuring and drawing. The width includes the outline, which
  // is equal on both sides and so does not shift the ink off centre.
  const InkMask mask = RenderLetters(text, style);
  canvas.DrawMask(mask, centre_x - mask.width / 2, y, ink, outline);
}

void DrawDigitsCentred(Canvas& canvas, int32_t value, DigitFace face, const Rect& r, Colour ink) {
  // Drawing a number is costly and a screen repeats the same few; each thread keeps its own.
  thread_local std::map<std::pair<int32_t, DigitFace>, GlyphPicture> cache;
  // Negative values are drawn as 0 and share its cache entry.
  const auto key = std::make_pair(std::max(0, value), face);
  auto it = cache.find(key);
  if (it == cache.end()) {
    // Emptying the cache here, before the insertion, keeps the iterator taken from emplace valid
    // for the drawing below.
    if (cache.size() > 4096) cache.clear();
    it = cache.emplace(key, RenderNumber(std::to_string(key.first), face)).first;
  }
  const GlyphPicture& p = it->second;
  // A number larger than the rectangle gives a negative offset and spills over both sides about
  // equally.
  const int32_t x0 = r.left + int32_t(r.Width() - p.width) / 2;
  const int32_t y0 = r.top + int32_t(r.Height() - p.height) / 2;
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x)
      if (p.Ink(x, y)) canvas.Set(x0 + x, y0 + y, ink);
}

void PaintPanel(Canvas& canvas, const Rect& r) {
  canvas.RoundRect(r, 16, Rgb(34, 38, 92), Rgb(12, 14, 42));
  canvas.RoundFrame(r, 16, 3, Rgb(236, 180, 60));
  // Inset by the gold frame's thickness of 3, with the radius cut from 16 to 13 to match, so the
  // thin line follows the frame's inner edge round the corners.
  canvas.RoundFrame({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, 13, 1, Rgb(110, 70, 16));
}

std::string_view BlueLabelText(BlueLabel label) {
  switch (label) {
    case BlueLabel::kPlay:
      return "PLAY";
    case BlueLabel::kFreeSpins:
      return "FREE SPINS";
    case BlueLabel::kPlaySpins:
      return "PLAY SPINS";
  }
  // Reached only for a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new label is not handled.
  return "PLAY";
}

// The two longer labels use narrower letters to fit the button's 88 columns: both come to 58 wide
// with their outline, against 36 for PLAY, and differ only in height.
LetterStyle BlueLabelStyle(BlueLabel label) {
  switch (label) {
    case BlueLabel::kPlay:
      return {7, 13, 2, 4, false, 1};
    case BlueLabel::kFreeSpins:
      return {5, 11, 1, 4, false, 1};
    case BlueLabel::kPlaySpins:
      return {5, 9, 1, 4, false, 1};
  }
  return {};
}

// Top-left corner of the label's mask, outline included, when centred on the button.
// PaintBlueButton draws at this point, so text and style must come from the same two functions
// here and there.
Point BlueLabelOrigin(Point anchor, BlueLabel label) {
  const InkMask mask = RenderLetters(BlueLabelText(label), BlueLabelStyle(label));
  const Rect button = BlueButtonRect(anchor);
  return {button.left + int32_t(button.Width() - mask.width) / 2,
          button.top + int32_t(button.Height() - mask.height) / 2};
}

void PaintBlueButton(Canvas& canvas, Point anchor, BlueLabel label) {
  const Rect r = BlueButtonRect(anchor);
  const int32_t radius = int32_t(r.Height()) / 2;
  // Three nested shapes, each one pixel smaller with a radius one less, leave a dark rim and a
  // blue edge around the face. They must be painted from the outside in.
  canvas.RoundRect({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, radius + 1, Rgb(4, 10, 30), Rgb(4, 10, 30));
  canvas.RoundRect(r, radius, Rgb(0, 52, 128), Rgb(0, 40, 104));
  canvas.RoundRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, radius - 1, Rgb(34, 162, 255), Rgb(0, 108, 226));
  // The gloss across the upper part of the button.
  canvas.RoundRect({r.left + 8, r.top + 2, r.right - 8, r.top + 5}, 2, Rgb(150, 214, 255), Rgb(86, 184, 255));
  const Point o = BlueLabelOrigin(anchor, label);
  const Colour outline = label == BlueLabel::kPlay ? Rgb(0, 0, 0) : Rgb(104, 46, 8);
  DrawLetters(canvas, BlueLabelText(label), BlueLabelStyle(label), o.x, o.y, Rgb(255, 255, 255), outline);
}

}  // namespace corvo::gamesim
