#pragma once
// Copies of the screen and of the game window. Each pass reads the game
// window through one copy from the screen, taken at one moment: the part of
// the window that holds everything the pass can read. Every region read in
// the pass is cut from that copy; outside it, the window reads as black.
#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/desktop.h"
#include "vision/colour_profile.h"
#include "vision/image.h"
#include "vision/page_scale.h"
#include "vision/search_memo.h"

namespace corvo {

class ScreenCapture {
 public:
  explicit ScreenCapture(Desktop& desktop) : desktop_(desktop) {}
  virtual ~ScreenCapture() = default;

  Desktop& desktop() { return desktop_; }

  // Copies the inclusive rectangle of the window (window coordinates; for the
  // desktop window, screen coordinates) straight from the screen. `out` always
  // has the requested size; false when the copy failed or the window is gone.
  // With `mark`, frames the rectangle on the window in the region colour.
  bool CaptureScreenRegion(WindowId window, const Rect& r, Image& out, bool mark);

  // The desktop window is read from the screen; any other window's rectangle
  // is cut from this pass's copy. Outside pixels are black.
  Image CaptureRegion(WindowId window, const Rect& r, bool mark = false);
  // The same into `out`, reusing its storage.
  void CaptureRegionInto(WindowId window, const Rect& r, Image& out, bool mark = false);
  // The same into a picture this capture keeps, for a read that is done with it
  // before the next call: valid until then.
  const Image& RegionImage(WindowId window, const Rect& r) {
    CaptureRegionInto(window, r, region_image_);
    return region_image_;
  }

  // Starts a pass on the game window with one copy from the screen of `part`
  // (window coordinates, inclusive), cut to the window's rectangle inclusive of
  // right and bottom. Nothing else is copied or kept from an earlier pass.
  // A vanished window, or a part wholly outside it, leaves an empty copy.
  void CaptureWindowPart(WindowId game_window, const Rect& part);
  // The same for the whole window: one pixel wider and taller than the window.
  void CaptureWindowImage(WindowId game_window);
  // Every pass copies the whole window, whatever part it asks for.
  void SetWholeCopies(bool on) { whole_copies_ = on; }

  // The game window's display scaling. Away from scale one a pass copies the
  // screen pixels under the part and brings them back to page pixels, and every
  // window point and rectangle of the pass (the part, PassOrigin, the regions
  // cut from it) is in page pixels; the desktop window is read as it is.
  void SetPageScale(const PageScale& scale) { scale_ = scale; }
  const PageScale& Scale() const { return scale_; }
  // Frames a rectangle of the window (page pixels for the game window) on it.
  void Mark(WindowId window, const Rect& r, Colour c);

  // This pass's copy; its pixel (0, 0) is the window point PassOrigin().
  const Image& PassImage() const { return pass_image_; }
  Point PassOrigin() const { return origin_; }
  // A window rectangle in the copy's coordinates, of the same size. One too far
  // off to be moved in 32 bits lands as far outside the copy.
  Rect InPassImage(const Rect& r) const;
  // Lets a tool or test read from a picture of the whole window instead of the screen.
  void SetWindowImage(Image image);

  // The template searches' answers kept from the pictures they read (region_search.h).
  SearchMemo& Searches() { return searches_; }

  // How the display shows the game's colours: a browser converts what it drew
  // (sRGB) into the monitor's colour profile, after enlarging the page. At scale
  // one the readers compare the screen with the game's colours and templates as
  // the display shows them (`to_display`, once per profile); away from it a
  // pass brings its screen copy back to sRGB (`from_display`) before undoing the
  // enlarging, and the readers compare with the game's own colours.
  void SetDisplayColours(const DisplayColours& to_display, const DisplayColours& from_display);
  Colour Shown(Colour srgb) const { return ShowsConverted() ? to_display_.Map(srgb) : srgb; }
  // A catalogue template as the readers compare it (see above); an unknown id gives an empty picture.
  const Image& Template(uint16_t id);

 private:
  // Copies the rectangle moved by `offset` from the screen into `out`, which
  // always gets the rectangle's size; black and false when that fails.
  bool CopyFromScreen(const Rect& r, Point offset, Image& out);

  Desktop& desktop_;
  PageScale scale_;
  Image pass_image_;
  // Away from scale one: the screen's copy the page image was brought back from,
  // and the grid and part it was brought back on.
  Image screen_pixels_;
  Image screen_band_;  // one band of a copy, held against the last copy's
  bool resampled_ = false;
  PageScale resampled_scale_;
  Rect resampled_part_;
  Image region_image_;
  SearchMemo searches_;
  bool ShowsConverted() const { return scale_.IsOne() && !to_display_.IsIdentity(); }
  DisplayColours to_display_;
  DisplayColours from_display_;
  Image srgb_pixels_;  // away from scale one under a converting profile: the screen's copy back in sRGB
  std::map<uint16_t, Image> shown_templates_;  // at scale one under a converting profile, each template once
  Point origin_{0, 0};
  bool whole_copies_ = false;
};

// Screen copies are read from the display in bands of rows. Under Wine each
// read is one X image: one of a few megabytes costs over ten times as much as
// the same pixels in bands, since its buffer comes in fresh pages every time.
// The bands of one copy are read within a few milliseconds; a redraw that falls
// between two of them is seen whole by the next pass.
inline constexpr int64_t kScreenBandBytes = 256 * 1024;

// Rows per read of a copy `width` pixels wide, at four bytes a pixel on the
// display's side; at least one.
constexpr int32_t ScreenBandRows(int32_t width) {
  const int64_t row_bytes = int64_t(std::max(width, 1)) * 4;
  return int32_t(std::max<int64_t>(1, std::min<int64_t>(kScreenBandBytes / row_bytes, INT32_MAX)));
}

// Frame colours of a marked search: the searched region and a found template.
constexpr Colour kRegionPenColour = Rgb(0, 255, 0);
constexpr Colour kFoundPenColour = Rgb(255, 0, 0);

}  // namespace corvo
