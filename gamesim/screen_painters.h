#pragma once
// The painters of the game's screens and the pieces they share. Each draws
// into a page-size canvas at the positions of gamesim/page_layout.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "gamesim/canvas.h"
#include "gamesim/digit_font.h"
#include "gamesim/letter_font.h"
#include "gamesim/page_view.h"

namespace corvo::gamesim {

void PaintStartScreen(Canvas& canvas);
void PaintCardScreen(Canvas& canvas, const CardView& card);
// Dims whatever the canvas shows and puts the pop-up of the view's screen on it.
void PaintBonusScreen(Canvas& canvas, const PageView& view);
void PaintGameOverScreen(Canvas& canvas, const PageView& view);

// --- shared pieces ---------------------------------------------------------
void PaintBackdrop(Canvas& canvas);
// Text centred on x (or starting at x), top at y.
void DrawLetters(Canvas& canvas, std::string_view text, const LetterStyle& style, int32_t x, int32_t y, Colour ink,
                 Colour outline = 0);
void DrawLettersCentred(Canvas& canvas, std::string_view text, const LetterStyle& style, int32_t centre_x, int32_t y,
                        Colour ink, Colour outline = 0);
int32_t LettersWidth(std::string_view text, const LetterStyle& style);
// A number in the digit font, every ink pixel exactly `ink`, centred in `r`.
void DrawDigitsCentred(Canvas& canvas, int32_t value, DigitFace face, const Rect& r, Colour ink);
// A dark pop-up panel with a gold rim.
void PaintPanel(Canvas& canvas, const Rect& r);

enum class BlueLabel : uint8_t { kPlay, kFreeSpins, kPlaySpins };
std::string_view BlueLabelText(BlueLabel label);
LetterStyle BlueLabelStyle(BlueLabel label);
// Top-left corner of the label's mask (outline included) on the button.
Point BlueLabelOrigin(Point anchor, BlueLabel label);
void PaintBlueButton(Canvas& canvas, Point anchor, BlueLabel label);

LetterStyle SpinLabelStyle();
// Top-left corner of the spin button's label mask.
Point SpinLabelOrigin();

// x offset, within the text's mask, where character `index` starts (the
// outline column before it included when the style has one).
int32_t LetterOffset(std::string_view text, size_t index, const LetterStyle& style);

}  // namespace corvo::gamesim
