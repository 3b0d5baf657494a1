// Where a dialog opens: centred on its owner, and wholly on the work area of
// the owner's monitor wherever the owner stands.
#include "ui/dialog_placement.h"

#include <gtest/gtest.h>

namespace corvo {
namespace {

// The options dialog over the main window at 96 dpi.
constexpr Point kDialog{321, 245};
constexpr int32_t kOwnerWidth = 233, kOwnerHeight = 372;

// Right and bottom are one past the last pixel, so right - left is exactly the width.
PlatformRect OwnerAt(int32_t left, int32_t top) { return {left, top, left + kOwnerWidth, top + kOwnerHeight}; }

// Centring adds half the difference in size to the owner's corner. For an owner at (400, 300) that
// is 400 + (233 - 321) / 2 = 356 and 300 + (372 - 245) / 2 = 363, the half pixel being dropped.
// The result is then pushed back onto the work area.
TEST(DialogPlacement, CentredOnTheOwnerAndKeptWhollyOnItsMonitorsWorkArea) {
  const PlatformRect primary{0, 0, 1280, 994};  // the taskbar along the bottom
  // Monitors left of or above the primary have negative coordinates, so a clamp to zero instead of
  // to the work area's own edges would fail these cases.
  const PlatformRect left_of_primary{-1920, 0, 0, 1040};
  const PlatformRect above_primary{0, -1024, 1280, -30};
  const PlatformRect taskbar_on_the_left{60, 0, 1280, 1024};
  struct Case {
    const char* where;
    PlatformRect owner;
    Point size;
    PlatformRect work;
    Point top_left;
  };
  // Each axis is clamped by itself: a dialog too wide but not too tall goes to the left edge and
  // still keeps its centred top of 363. Where it cannot fit, the left or top edge wins, so that
  // the dialog's beginning stays visible.
  const Case cases[] = {
      {"in the middle", OwnerAt(400, 300), kDialog, primary, {356, 363}},
      {"at the left edge", OwnerAt(0, 300), kDialog, primary, {0, 363}},
      {"at the top-left corner", OwnerAt(0, 0), kDialog, primary, {0, 63}},
      {"at the right edge", OwnerAt(1280 - kOwnerWidth, 300), kDialog, primary, {1280 - 321, 363}},
      {"at the bottom edge", OwnerAt(400, 994 - kOwnerHeight), kDialog, primary, {356, 994 - kOwnerHeight + 63}},
      {"partly off the left", OwnerAt(-150, 300), kDialog, primary, {0, 363}},
      {"partly above the top", OwnerAt(400, -200), kDialog, primary, {356, 0}},
      {"partly below, over the taskbar", OwnerAt(400, 800), kDialog, primary, {356, 994 - 245}},
      {"partly off the right", OwnerAt(1200, 300), kDialog, primary, {1280 - 321, 363}},
      {"a dialog wider and taller than the work area", OwnerAt(400, 300), {1400, 1100}, primary, {0, 0}},
      {"a dialog wider than the work area only", OwnerAt(400, 300), {1400, 245}, primary, {0, 363}},
      {"a dialog larger than the work area, the owner off its corner", OwnerAt(-300, -300), {1400, 1100}, primary,
       {0, 0}},
      {"the work area itself, for an owner not shown", primary, kDialog, primary, {479, 374}},
      {"a monitor left of the primary", OwnerAt(-1000, 300), kDialog, left_of_primary, {-1044, 363}},
      {"at that monitor's left edge", OwnerAt(-1920, 300), kDialog, left_of_primary, {-1920, 363}},
      {"at that monitor's right edge", OwnerAt(-kOwnerWidth, 300), kDialog, left_of_primary, {-321, 363}},
      {"a monitor above the primary", OwnerAt(400, -700), kDialog, above_primary, {356, -637}},
      {"at that monitor's top edge", OwnerAt(400, -1100), kDialog, above_primary, {356, -1024}},
      {"partly off that monitor's bottom", OwnerAt(400, -30 - kOwnerHeight + 200), kDialog, above_primary,
       {356, -30 - 245}},
      {"a taskbar along the left", OwnerAt(0, 300), kDialog, taskbar_on_the_left, {60, 363}},
      {"a dialog smaller than its owner", OwnerAt(400, 300), {100, 80}, primary, {466, 446}},
  };
  for (const Case& c : cases) {
    // The owner may be larger or smaller than the dialog; with a 100 x 80 dialog the offset is
    // positive, 66 and 146.
    const Point at = DialogTopLeft(c.owner, c.size, c.work);
    EXPECT_EQ(at, c.top_left) << c.where << ": at (" << at.x << ", " << at.y << ")";
    // Wholly on the work area whenever it fits there.
    if (c.size.x <= c.work.Width()) {
      // These checks do not rely on the table's expected corners, so a mistyped row cannot hide a
      // dialog that sticks out. Since right is one past the last pixel, touching it is allowed.
      EXPECT_GE(at.x, c.work.left) << c.where;
      EXPECT_LE(at.x + c.size.x, c.work.right) << c.where;
    }
    if (c.size.y <= c.work.Height()) {
      EXPECT_GE(at.y, c.work.top) << c.where;
      EXPECT_LE(at.y + c.size.y, c.work.bottom) << c.where;
    }
  }
}

TEST(DialogPlacement, FarCoordinatesDoNotWrapAround) {
  const PlatformRect far_work{INT32_MAX - 2000, INT32_MAX - 2000, INT32_MAX, INT32_MAX};
  // Centred, the dialog would start at INT32_MAX - 210, and adding its width of 321 passes the
  // largest 32-bit value. The sums must be made in a wider type or arranged so that they cannot
  // overflow.
  const Point at = DialogTopLeft({INT32_MAX - 100, INT32_MAX - 100, INT32_MAX, INT32_MAX}, kDialog, far_work);
  EXPECT_EQ(at, (Point{INT32_MAX - 321, INT32_MAX - 245}));
  const PlatformRect low_work{INT32_MIN, INT32_MIN, INT32_MIN + 2000, INT32_MIN + 2000};
  // The same at the other end: the centred left would lie 110 below INT32_MIN, so it has to be
  // clamped before it is narrowed to 32 bits.
  EXPECT_EQ(DialogTopLeft({INT32_MIN, INT32_MIN, INT32_MIN + 100, INT32_MIN + 100}, kDialog, low_work),
            (Point{INT32_MIN, INT32_MIN}));
}

}  // namespace
}  // namespace corvo
