#pragma once
// Where everything sits on the game page (848 x 600, page coordinates).
// Every screen is laid out from one anchor point: the centre of the picture
// the screen is recognised by. Rectangles are inclusive.
#include <cstdint>

#include "gamesim/spinmark_game.h"
#include "platform/geometry.h"

namespace corvo::gamesim {

constexpr int32_t kPageWidth = 848;
constexpr int32_t kPageHeight = 600;

// Card screen: the top-right corner of the SPINS plate beside the card.
constexpr Point kCardAnchor{581, 250};
// Single-button screens: the left end of the blue button.
constexpr Point kStartButtonAnchor{386, 440};
constexpr Point kPopupButtonAnchor{386, 372};
// Wild bonus: the first slice of the yellow bar.
constexpr Point kBonusBarAnchor{387, 372};
// Game over: the left edge of the PLAY AGAIN button.
constexpr Point kGameOverAnchor{520, 420};

Point AnchorOf(SimScreen screen);

// Card screen, from kCardAnchor.
Rect CellReadRect(int32_t index);  // where the number is read
Rect CellRect(int32_t index);      // the drawn cell, also its click area
Rect ReelReadRect(int32_t reel);
Rect ReelWindowRect(int32_t reel);
Rect SpinButtonRect();
Rect SpinsPlateRect();  // its top-right corner is chamfered at the anchor
Rect BoardRect();

// The single-button screens' blue button, from its anchor.
Rect BlueButtonRect(Point anchor);
// The wild bonus bar's click area (its caps included), from its anchor.
Rect BonusBarRect(Point anchor);
// The PLAY AGAIN button, its orange base included, from its anchor.
Rect PlayAgainRect(Point anchor);
Rect TokensWonRect(Point anchor);
Rect FinalScoreRect(Point anchor);

// What a primary-button press at a page point does on a screen.
struct PageTarget {
  enum class Kind : uint8_t { kNothing, kCell, kSpin, kPlay, kCollect, kPlayAgain };
  Kind kind = Kind::kNothing;
  int32_t cell = -1;  // kCell only
};
PageTarget HitTest(SimScreen screen, Point page);

}  // namespace corvo::gamesim
