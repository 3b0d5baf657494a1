#pragma once
// The values through which the screen reader, the move engine, the move player,
// the control loop and the display panel talk: the card and reels as read, the
// engine's snapshot of them, the state texts, and the engine's published move.
// One GameModel lives for the whole program and is shared by the user-interface
// thread and the engine's worker; the only values both threads touch are the
// atomics MovePoint and EngineBusy.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace corvo {

// One card cell as read from the screen.
struct mainType {
  bool highlighted = false;  // the game allows marking this cell
  int32_t value = 0;         // the number read; 0 when none could be read
  int32_t x = -1;            // click point in game-window pixels
  int32_t y = -1;

  mainType() = default;
  mainType(bool highlighted_in, int32_t value_in, int32_t x_in, int32_t y_in)
      : highlighted(highlighted_in), value(value_in), x(x_in), y(y_in) {}
  mainType(const mainType&) = default;
  mainType& operator=(const mainType&) = default;
  virtual ~mainType() = default;
};

// Either empty (card screen not shown) or 25 cells, index = row * 5 + column.
using Card = std::vector<mainType>;
// Either empty (nothing read yet) or 5 results, index = card column.
using Reels = std::vector<int32_t>;

inline constexpr int kCardColumns = 5;
inline constexpr int kCardRows = 5;
inline constexpr int kCardCells = kCardColumns * kCardRows;

// Reel results other than a number (1 and above) or nothing read (0).
inline constexpr int32_t RedSymbolReel = -6;
inline constexpr int32_t WildReel = -7;  // the player may mark any cell of one column

// A move: 0..5 press that button position, 7 mark the card cell at MovePoint.
using MoveCode = int32_t;
inline constexpr MoveCode kFirstButtonMove = 0;
inline constexpr MoveCode kLastButtonMove = 5;
inline constexpr MoveCode kMarkCellMove = 7;
using MoveList = std::vector<MoveCode>;

// Eight characters: 'X' at i (0..5) when button position i is shown, else '.';
// characters 6 and 7 are always '.'.
inline constexpr size_t kStateTextLength = 8;
inline constexpr std::string_view BlankStateText = "........";

// The button positions: of the state text, of the game screen's button rectangles, and the move that presses it.
enum ButtonPosition : int {
  kPlayButton = 0,       // PLAY, on a single-button screen
  kFreeSpinsButton = 1,  // FREE SPINS, on a single-button screen
  kPlaySpinsButton = 2,  // PLAY SPINS, on a single-button screen
  kSpinButton = 3,       // on the card screen
  kBarButton = 4,        // the yellow bar
  kPlayAgainButton = 5,  // on the game-over screen
};
inline constexpr int kButtonPositions = 6;
static_assert(kLastButtonMove + 1 == kButtonPositions);

// Whether the state text shows the button at `position`.
inline bool ShowsButton(std::string_view text, int position) {
  return position >= 0 && size_t(position) < text.size() && text[size_t(position)] == 'X';
}

// A point that two threads may write: x and y packed into one lock-free word,
// so a reader never sees half of an old point and half of a new one.
class SharedPoint {
 public:
  SharedPoint() = default;
  SharedPoint(const SharedPoint&) = delete;
  SharedPoint& operator=(const SharedPoint&) = delete;

  Point Get() const { return Unpack(bits_.load(std::memory_order_acquire)); }
  void Set(Point p) { bits_.store(Pack(p), std::memory_order_release); }
  // Only points with both coordinates non-negative are moves; (-1, -1) is "none".
  bool IsMove() const {
    const Point p = Get();
    return p.x >= 0 && p.y >= 0;
  }

 private:
  static uint64_t Pack(Point p) { return (uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y); }
  static Point Unpack(uint64_t bits) { return {int32_t(uint32_t(bits >> 32)), int32_t(uint32_t(bits))}; }

  static_assert(std::atomic<uint64_t>::is_always_lock_free);
  std::atomic<uint64_t> bits_{Pack({-1, -1})};
};

struct GameModel {
  // Written by the screen reader on the user-interface thread.
  Card ScreenCells;
  Reels ScreenReels;
  // The engine's snapshot, taken only while no computation runs; the worker reads
  // EngineCells and EngineReels and nothing else of this store.
  std::string CurrentStateText;
  Card EngineCells;
  Reels EngineReels;
  // What the last computation started from.
  std::string PreviousStateText;
  Card PreviousCells;
  Reels PreviousReels;

  // The cell the engine chose; (-1, -1) when none.
  SharedPoint MovePoint;
  // Set by the engine before its worker exists, cleared (release) as the worker's
  // last act; readers load it with acquire before they look at MovePoint.
  std::atomic<bool> EngineBusy{false};
  // Set by the options dialog: the next evaluation computes even if nothing changed.
  bool ForceRethink = false;
};

}  // namespace corvo
