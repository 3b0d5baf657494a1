#include "gamesim/browser_host.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "gamesim/canvas.h"
#include "gamesim/letter_font.h"
#include "gamesim/virtual_keys.h"
#include "platform/int_math.h"

namespace corvo::gamesim {
namespace {

constexpr Colour kFrame = Rgb(196, 198, 204);
constexpr Colour kTabStrip = Rgb(222, 225, 230);
constexpr Colour kToolbar = Rgb(255, 255, 255);
constexpr Colour kChromeInk = Rgb(84, 88, 94);
constexpr Colour kSiteStrip = Rgb(0, 88, 98);
constexpr Colour kHomeBack = Rgb(0, 60, 70);
constexpr Colour kHomeRim = Rgb(90, 170, 180);
constexpr Colour kHomeInk = Rgb(255, 255, 255);
constexpr Colour kSiteBackground = Rgb(14, 18, 34);

// Floor and ceiling division for a possibly negative numerator.

// The site's home button: a white house with a door, on dark blue-green
// inside a lighter rim.
void PaintHomeIcon(Canvas& c, int32_t x0, int32_t y0) {
  c.Fill({x0, y0, x0 + 22, y0 + 22}, kHomeRim);
  c.Fill({x0 + 1, y0 + 1, x0 + 21, y0 + 21}, kHomeBack);
  for (int32_t y = 0; y < 9; ++y) c.Fill({x0 + 11 - y - 1, y0 + 3 + y, x0 + 11 + y + 1, y0 + 3 + y}, kHomeInk);
  c.Fill({x0 + 15, y0 + 4, x0 + 16, y0 + 8}, kHomeInk);
  c.Fill({x0 + 5, y0 + 12, x0 + 17, y0 + 19}, kHomeInk);
  c.Fill({x0 + 10, y0 + 14, x0 + 12, y0 + 19}, kHomeBack);
  c.Fill({x0 + 6, y0 + 13, x0 + 8, y0 + 15}, kHomeBack);
  c.Fill({x0 + 14, y0 + 13, x0 + 16, y0 + 15}, kHomeBack);
}

// Draws the chrome's CSS layout in device pixels. A CSS edge maps to the
// nearest device edge, counted from the window's left (L, T) or from its right
// edge (R), so that right-aligned parts stay aligned however the width rounds.
// Rectangles are given by edges: left and top inclusive, right and bottom not.
class ChromePen {
 public:
  ChromePen(Image& image, DeviceScale scale) : c_(image), s_(scale), w_(image.Width()) {}
  int32_t L(int32_t css) const { return s_.Px(css); }
  int32_t R(int32_t css_from_right) const { return w_ - s_.Px(css_from_right); }
  int32_t T(int32_t css) const { return s_.Px(css); }
  int32_t Px(int32_t css) const { return s_.Px(css); }
  // A device length in whole CSS pixels, rounded down.
  int32_t Css(int32_t device) const { return int32_t(int64_t(device) * DeviceScale::kUnit / s_.Units()); }

  void Fill(int32_t l, int32_t t, int32_t r, int32_t b, Colour c) { c_.Fill({l, t, r - 1, b - 1}, c); }
  // One CSS pixel of a column counted from the left, or from the right.
  void Dot(int32_t x, int32_t y, Colour c) { Fill(L(x), T(y), L(x + 1), T(y + 1), c); }
  void DotR(int32_t from_right, int32_t y, Colour c) { Fill(R(from_right), T(y), R(from_right - 1), T(y + 1), c); }
  // Each ink pixel of the mask as one CSS pixel, its top-left at CSS (x, y).
  void Mask(const InkMask& mask, int32_t x, int32_t y, Colour ink) {
    for (int32_t j = 0; j < mask.height; ++j)
      for (int32_t i = 0; i < mask.width; ++i)
        if (mask.At(i, j) != 0) Dot(x + i, y + j, ink);
  }
  Canvas& canvas() { return c_; }

 private:
  Canvas c_;
  DeviceScale s_;
  int32_t w_;
};

}  // namespace

Rect BrowserHost::PageArea(int32_t width, int32_t height, DeviceScale scale) {
  const int32_t border = scale.Px(kBorder);
  return {border, scale.Px(kSiteStripBottom + 1), width - 1 - border, height - 1 - border};
}

Point BrowserHost::WindowSizeFor(int32_t page_width, int32_t page_height, DeviceScale scale) {
  const int32_t border = scale.Px(kBorder);
  return {page_width + 2 * border, page_height + scale.Px(kSiteStripBottom + 1) + border};
}

Point BrowserHost::PageSizeAt(DeviceScale scale) { return {scale.Px(kPageWidth), scale.Px(kPageHeight)}; }

Rect BrowserHost::HomeIconRect(int32_t window_width, DeviceScale scale) {
  const int32_t left = window_width - scale.Px(kHomeIconFromRight), top = scale.Px(kHomeIconTop);
  const int32_t size = scale.Px(kHomeIconSize);
  return {left, top, left + size - 1, top + size - 1};
}

void BrowserHost::SetWindowSize(int32_t width, int32_t height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
}

void BrowserHost::SetZoom(int32_t percent) { zoom_ = std::clamp(percent, kMinZoom, kMaxZoom); }

ScaleRatio BrowserHost::PageRatio() const {
  const int64_t num = scale_.Units() * zoom_, den = DeviceScale::kUnit * 100;
  const int64_t g = std::gcd(num, den);
  return {num / g, den / g};
}

bool BrowserHost::WindowToPage(Point window, Point& page) const {
  const Rect area = PageArea(width_, height_, scale_);
  if (!area.Contains(window)) return false;
  const ScaleRatio r = PageRatio();
  const Point p{int32_t(FloorDiv(int64_t(window.x - area.left - offset_.x) * r.den, r.num)),
                int32_t(FloorDiv(int64_t(window.y - area.top - offset_.y) * r.den, r.num))};
  if (p.x < 0 || p.y < 0 || p.x >= kPageWidth || p.y >= kPageHeight) return false;
  page = p;
  return true;
}

Point BrowserHost::PageToWindow(Point page) const {
  const Rect area = PageArea(width_, height_, scale_);
  const ScaleRatio r = PageRatio();
  // The window offsets d with floor(d / ratio) = p run from ceil(p ratio) to ceil((p + 1) ratio) - 1.
  const auto middle = [&](int32_t p) {
    return int32_t((CeilDiv(int64_t(p) * r.num, r.den) + CeilDiv(int64_t(p + 1) * r.num, r.den) - 1) / 2);
  };
  return {area.left + offset_.x + middle(page.x), area.top + offset_.y + middle(page.y)};
}

void BrowserHost::MouseButton(Point window, PointerButton button, bool down) {
  Point page;
  if (WindowToPage(window, page)) page_.MouseButton(page, button, down);
}

void BrowserHost::Key(uint16_t virtual_key, bool up) {
  if (virtual_key == kVkControl || virtual_key == kVkLeftControl || virtual_key == kVkRightControl)
    control_down_ = !up;
  else if (!up && control_down_ && (virtual_key == kVkZero || virtual_key == kVkNumpadZero))
    zoom_ = 100;
  page_.Key(virtual_key, up);
}

void BrowserHost::Paint(Image& canvas) {
  if (canvas.Empty() || canvas.IsIndexed()) return;
  SetWindowSize(canvas.Width(), canvas.Height());
  PaintChrome(canvas);
  PaintPageArea(canvas);
  if (!colours_.IsIdentity()) colours_.MapImage(canvas);
}

void BrowserHost::PaintChrome(Image& image) const {
  ChromePen pen(image, scale_);
  Canvas& c = pen.canvas();
  const int32_t w = image.Width(), h = image.Height();
  pen.Fill(0, 0, w, h, kFrame);
  pen.Fill(0, 0, w, pen.T(kTitleBarHeight), kTabStrip);
  const LetterStyle small{5, 7, 1, 4, false, 0};
  // The one tab, with the page's title: from x = 8 to 250, or to 130 short of the right edge.
  const int32_t tab_left = pen.L(8), tab_top = pen.T(6), tab_right = std::min(pen.R(129), pen.L(251));
  if (tab_right - tab_left > pen.Px(21)) {
    c.RoundRect({tab_left, tab_top, tab_right - 1, pen.T(40) - 1}, pen.Px(8), kToolbar, kToolbar);
    pen.Fill(pen.L(18), pen.T(15), pen.L(28), pen.T(25), kSiteStrip);
    const int32_t chars = std::max(0, (pen.Css(tab_right - tab_left) - 51) / 6);
    pen.Mask(RenderLetters(title_.substr(0, size_t(chars)), small), 34, 17, kChromeInk);
  }
  // Minimise, maximise and close, centred 22, 66 and 110 from the right edge, 16 from the top.
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t a = 22 + 44 * k, cy = 16;
    if (k == 0) {
      for (int32_t d = -5; d <= 5; ++d) {
        pen.DotR(a - d, cy + d, kChromeInk);
        pen.DotR(a - d, cy - d, kChromeInk);
      }
    } else if (k == 1) {
      pen.Fill(pen.R(a + 5), pen.T(cy - 5), pen.R(a - 6), pen.T(cy - 4), kChromeInk);
      pen.Fill(pen.R(a + 5), pen.T(cy + 5), pen.R(a - 6), pen.T(cy + 6), kChromeInk);
      pen.Fill(pen.R(a + 5), pen.T(cy - 5), pen.R(a + 4), pen.T(cy + 6), kChromeInk);
      pen.Fill(pen.R(a - 5), pen.T(cy - 5), pen.R(a - 6), pen.T(cy + 6), kChromeInk);
    } else {
      pen.Fill(pen.R(a + 5), pen.T(cy), pen.R(a - 6), pen.T(cy + 1), kChromeInk);
    }
  }
  pen.Fill(0, pen.T(kTitleBarHeight), w, pen.T(kToolbarBottom + 1), kToolbar);
  // Back, forward and reload, then the address field.
  const int32_t ty = (kTitleBarHeight + kToolbarBottom) / 2;
  for (int32_t d = 0; d < 6; ++d) {
    pen.Dot(16 + d, ty - d, kChromeInk);
    pen.Dot(16 + d, ty + d, kChromeInk);
    pen.Dot(52 - d, ty - d, Rgb(180, 182, 188));
    pen.Dot(52 - d, ty + d, Rgb(180, 182, 188));
  }
  pen.Fill(pen.L(16), pen.T(ty), pen.L(28), pen.T(ty + 1), kChromeInk);
  c.RoundFrame({pen.L(70), pen.T(ty - 7), pen.L(85) - 1, pen.T(ty + 8) - 1}, pen.Px(7), pen.Px(2), kChromeInk);
  pen.Fill(pen.L(80), pen.T(ty - 8), pen.L(86), pen.T(ty - 3), kToolbar);
  // From x = 100 to 60 short of the right edge, never narrower than 2.
  const Rect address{pen.L(100), pen.T(ty - 12), std::max(pen.L(102), pen.R(59)) - 1, pen.T(ty + 13) - 1};
  c.RoundRect(address, pen.Px(12), Rgb(241, 243, 244), Rgb(241, 243, 244));
  pen.Mask(RenderLetters("GAMES.SITE/SPINMARK", small), 116, ty - 3, kChromeInk);
  pen.Fill(0, pen.T(kToolbarBottom), w, pen.T(kToolbarBottom + 1), Rgb(218, 220, 224));
  // The game site's strip: its name on the left, the home button at the right.
  pen.Fill(0, pen.T(kToolbarBottom + 1), w, pen.T(kSiteStripBottom + 1), kSiteStrip);
  pen.Mask(RenderLetters("GAME SITE", {6, 9, 2, 5, true, 0}), 14, kToolbarBottom + 12, Rgb(224, 244, 246));
  const Rect home = HomeIconRect(w, scale_);
  if (scale_.IsOne()) {
    PaintHomeIcon(c, home.left, home.top);
  } else {
    // The site's icon is a picture of its own: the browser enlarges it as it does the page.
    Image icon(kHomeIconSize, kHomeIconSize);
    Canvas ic(icon);
    PaintHomeIcon(ic, 0, 0);
    DrawScaled(icon, {scale_.Units(), DeviceScale::kUnit}, filter_, {home.left, home.top}, {0, 0, w - 1, h - 1}, image);
  }
}

void BrowserHost::PaintPageArea(Image& image) {
  const Rect area = PageArea(image.Width(), image.Height(), scale_);
  if (area.right < area.left || area.bottom < area.top) return;
  Canvas c(image);
  c.Fill(area, kSiteBackground);
  if (scale_.IsOne()) {
    PaintPageUnscaled(image, area);
    return;
  }
  const Image& page = page_.Picture();
  const ScaleRatio ratio = PageRatio();
  if (enlarged_.Empty() || enlarged_revision_ != page_.PictureRevision() || enlarged_ratio_.num != ratio.num ||
      enlarged_ratio_.den != ratio.den || enlarged_filter_ != filter_) {
    enlarged_ = Scaled(page, ratio, filter_);
    enlarged_revision_ = page_.PictureRevision();
    enlarged_ratio_ = ratio;
    enlarged_filter_ = filter_;
  }
  // The enlarged page's rows that show, clipped to the page area.
  const int32_t ox = area.left + offset_.x, oy = area.top + offset_.y;
  const int32_t first = std::max(area.left, ox), last = std::min(area.right, ox + enlarged_.Width() - 1);
  if (last < first) return;
  for (int32_t y = std::max(area.top, oy); y <= std::min(area.bottom, oy + enlarged_.Height() - 1); ++y)
    std::memcpy(image.Row(y) + size_t(first) * 3, enlarged_.Row(y - oy) + size_t(first - ox) * 3,
                size_t(last - first + 1) * 3);
}

void BrowserHost::PaintPageUnscaled(Image& image, const Rect& area) {
  const Image& page = page_.Picture();
  for (int32_t y = area.top; y <= area.bottom; ++y) {
    const int32_t py = int32_t(FloorDiv(int64_t(y - area.top - offset_.y) * 100, zoom_));
    if (py < 0 || py >= page.Height()) continue;
    const uint8_t* src = page.Row(py);
    uint8_t* dst = image.Row(y);
    if (zoom_ == 100) {
      // The common case: whole runs of the page row.
      const int32_t first = std::max(area.left, area.left + offset_.x);
      const int32_t last = std::min(area.right, area.left + offset_.x + page.Width() - 1);
      if (last >= first)
        std::memcpy(dst + size_t(first) * 3, src + size_t(first - area.left - offset_.x) * 3,
                    size_t(last - first + 1) * 3);
      continue;
    }
    for (int32_t x = area.left; x <= area.right; ++x) {
      const int32_t px = int32_t(FloorDiv(int64_t(x - area.left - offset_.x) * 100, zoom_));
      if (px < 0 || px >= page.Width()) continue;
      std::memcpy(dst + size_t(x) * 3, src + size_t(px) * 3, 3);
    }
  }
}

}  // namespace corvo::gamesim
