#include "vision/capture.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "vision/page_unscale.h"
#include "vision/template_catalogue.h"

namespace corvo {
namespace {

// A black copy of the rectangle's size, for the cases the desktop is not asked to fill.
bool Unfilled(const Rect& r, Image& out) {
  out.Reset(int32_t(std::min<int64_t>(r.Width(), Image::kMaxSide)),
            int32_t(std::min<int64_t>(r.Height(), Image::kMaxSide)));
  return false;
}

}  // namespace

bool ScreenCapture::CopyFromScreen(const Rect& r, Point offset, Image& out) {
  const int32_t width = int32_t(std::min<int64_t>(r.Width(), Image::kMaxSide));
  const int32_t height = int32_t(std::min<int64_t>(r.Height(), Image::kMaxSide));
  // In 64 bits: a rectangle that leaves the 32-bit screen range cannot be on any screen.
  const int64_t moved[4] = {int64_t(r.left) + offset.x, int64_t(r.top) + offset.y, int64_t(r.right) + offset.x,
                            int64_t(r.bottom) + offset.y};
  for (int64_t v : moved)
    if (v < INT32_MIN || v > INT32_MAX) return Unfilled(r, out);
  if (width < 1 || height < 1 || size_t(Image::StrideFor(width, 24)) * size_t(height) > Image::kMaxBytes)
    return Unfilled(r, out);
  // The desktop makes the image itself; making one here too would only be cleared and thrown away.
  // A failed copy is black, even where the desktop left an earlier copy's pixels in `out`.
  bool ok = desktop_.CaptureScreen({int32_t(moved[0]), int32_t(moved[1]), int32_t(moved[2]), int32_t(moved[3])}, out);
  if (!ok || out.Width() != width || out.Height() != height || out.BitsPerPixel() != 24) ok = Unfilled(r, out);
  return ok;
}

bool ScreenCapture::CaptureScreenRegion(WindowId window, const Rect& r, Image& out, bool mark) {
  Point offset{0, 0};
  if (window != desktop_.DesktopWindow()) {
    PlatformRect wr;
    if (!desktop_.WindowRect(window, wr)) return Unfilled(r, out);
    offset = {wr.left, wr.top};
  }
  const bool ok = CopyFromScreen(r, offset, out);
  if (mark) desktop_.DrawFrame(window, r, kRegionPenColour);
  return ok;
}

void ScreenCapture::Mark(WindowId window, const Rect& r, Colour c) {
  desktop_.DrawFrame(window, window == desktop_.DesktopWindow() ? r : scale_.ToScreen(r), c);
}

Image ScreenCapture::CaptureRegion(WindowId window, const Rect& r, bool mark) {
  Image out;
  CaptureRegionInto(window, r, out, mark);
  return out;
}

void ScreenCapture::CaptureRegionInto(WindowId window, const Rect& r, Image& out, bool mark) {
  if (window == desktop_.DesktopWindow()) {
    CaptureScreenRegion(window, r, out, mark);
    return;
  }
  pass_image_.CropInto(InPassImage(r), out);
}

Rect ScreenCapture::InPassImage(const Rect& r) const {
  if (origin_.x == 0 && origin_.y == 0) return r;
  // Rectangles this large are refused by every reader whatever their place.
  if (r.Width() < 1 || r.Height() < 1 || r.Width() > Image::kMaxSide || r.Height() > Image::kMaxSide) return r;
  auto moved = [](int32_t low, int32_t high, int32_t by, int32_t& out_low, int32_t& out_high) {
    const int64_t l = int64_t(low) - by;
    if (l < INT32_MIN) {  // origins are never negative, so only the low end can leave the range
      out_low = INT32_MIN;
      out_high = int32_t(INT32_MIN + (int64_t(high) - low));
    } else {
      out_low = int32_t(l);
      out_high = int32_t(int64_t(high) - by);
    }
  };
  Rect out;
  moved(r.left, r.right, origin_.x, out.left, out.right);
  moved(r.top, r.bottom, origin_.y, out.top, out.bottom);
  return out;
}

void ScreenCapture::SetDisplayColours(const DisplayColours& to_display, const DisplayColours& from_display) {
  to_display_ = to_display;
  from_display_ = from_display;
  shown_templates_.clear();
  resampled_ = false;  // the page image was brought back under other colours
}

const Image& ScreenCapture::Template(uint16_t id) {
  if (!ShowsConverted()) return CatalogueTemplate(id);
  auto it = shown_templates_.find(id);
  if (it == shown_templates_.end()) {
    Image shown = CatalogueTemplate(id);
    to_display_.MapImage(shown);
    it = shown_templates_.emplace(id, std::move(shown)).first;
  }
  return it->second;
}

void ScreenCapture::SetWindowImage(Image image) {
  pass_image_ = std::move(image);
  resampled_ = false;
  origin_ = {0, 0};
}

void ScreenCapture::CaptureWindowImage(WindowId game_window) {
  CaptureWindowPart(game_window, {0, 0, INT32_MAX, INT32_MAX});
}

void ScreenCapture::CaptureWindowPart(WindowId game_window, const Rect& wanted) {
  // Whether the page image is still the one brought back from screen_pixels_ (set again below).
  const bool resampled = resampled_;
  resampled_ = false;
  origin_ = {0, 0};
  PlatformRect wr;
  if (!desktop_.WindowRect(game_window, wr)) {
    pass_image_.Reset(0, 0, 0);
    return;
  }
  // The window's rectangle read as inclusive, in window coordinates: the column
  // and row on its right and bottom edges come along, one pixel past the window.
  // Scaled, the page pixels that fit wholly in those screen pixels.
  const Rect window{0, 0, std::min(scale_.PageExtentX(wr.Width() + 1) - 1, Image::kMaxSide - 1),
                    std::min(scale_.PageExtentY(wr.Height() + 1) - 1, Image::kMaxSide - 1)};
  const Rect part = whole_copies_ ? window
                                  : Rect{std::max(wanted.left, window.left), std::max(wanted.top, window.top),
                                         std::min(wanted.right, window.right), std::min(wanted.bottom, window.bottom)};
  if (part.left > part.right || part.top > part.bottom) {
    pass_image_.Reset(0, 0, 0);
    return;
  }
  origin_ = {part.left, part.top};
  // The last copy goes to the desktop, which may fill it again rather than make a new one.
  if (scale_.IsOne()) {
    CopyFromScreen(part, {wr.left, wr.top}, pass_image_);
    return;
  }
  // The screen pixels of the part and its margins, as far as they lie in the window (inclusive, as above) and
  // one picture holds them: past that the page reads black.
  const Rect wanted_screen = PageUnscaleArea(scale_, part);
  const int32_t left = std::max(wanted_screen.left, 0), top = std::max(wanted_screen.top, 0);
  const Rect screen{left, top,
                    int32_t(std::min<int64_t>({wanted_screen.right, wr.Width(), int64_t(left) + Image::kMaxSide - 1})),
                    int32_t(std::min<int64_t>({wanted_screen.bottom, wr.Height(), int64_t(top) + Image::kMaxSide - 1}))};
  // The last pass's screen pixels are kept: where this copy holds the same, on the same grid, so does the page.
  // Then the copy comes a band at a time and is held against them while it is fresh in the cache, and only
  // bands that differ are written over them.
  const bool comparable = resampled && resampled_scale_ == scale_ && resampled_part_ == part &&
                          screen_pixels_.Width() == screen.Width() && screen_pixels_.Height() == screen.Height();
  bool same = comparable;
  if (!comparable) {
    CopyFromScreen(screen, {wr.left, wr.top}, screen_pixels_);
  } else {
    const int32_t rows = ScreenBandRows(screen_pixels_.Width());
    for (int32_t top = 0; top < screen_pixels_.Height(); top += rows) {
      const int32_t bottom = std::min(top + rows, screen_pixels_.Height()) - 1;
      CopyFromScreen({screen.left, screen.top + top, screen.right, screen.top + bottom}, {wr.left, wr.top},
                     screen_band_);
      // Rows lie bottom-up: the band's are one block, and so are the same rows of the whole copy.
      uint8_t* kept = screen_pixels_.Row(bottom);
      if (std::memcmp(kept, screen_band_.Bits(), screen_band_.SizeBytes()) != 0) {
        std::memcpy(kept, screen_band_.Bits(), screen_band_.SizeBytes());
        same = false;
      }
    }
  }
  if (!same) {
    const Image* source = &screen_pixels_;
    if (!from_display_.IsIdentity()) {
      srgb_pixels_ = screen_pixels_;
      from_display_.MapImage(srgb_pixels_);
      source = &srgb_pixels_;
    }
    UnscaleToPage(*source, {screen.left, screen.top}, scale_, part, pass_image_);
  }
  resampled_ = !pass_image_.Empty();
  resampled_scale_ = scale_;
  resampled_part_ = part;
}

}  // namespace corvo
