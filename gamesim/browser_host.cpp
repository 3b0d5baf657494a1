#include "gamesim/browser_host.h"

#include <algorithm>
#include <cstring>

#include "gamesim/canvas.h"
#include "gamesim/letter_font.h"
#include "gamesim/virtual_keys.h"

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

// Floor division for a possibly negative numerator.
int32_t FloorDiv(int64_t a, int64_t b) { return int32_t(a >= 0 ? a / b : -((-a + b - 1) / b)); }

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

}  // namespace

Rect BrowserHost::PageArea(int32_t width, int32_t height) {
  return {kBorder, kSiteStripBottom + 1, width - 1 - kBorder, height - 1 - kBorder};
}

Point BrowserHost::WindowSizeFor(int32_t page_width, int32_t page_height) {
  return {page_width + 2 * kBorder, page_height + kSiteStripBottom + 1 + kBorder};
}

Rect BrowserHost::HomeIconRect(int32_t window_width) {
  const int32_t left = window_width - kHomeIconFromRight;
  return {left, kHomeIconTop, left + kHomeIconSize - 1, kHomeIconTop + kHomeIconSize - 1};
}

void BrowserHost::SetWindowSize(int32_t width, int32_t height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
}

void BrowserHost::SetZoom(int32_t percent) { zoom_ = std::clamp(percent, kMinZoom, kMaxZoom); }

bool BrowserHost::WindowToPage(Point window, Point& page) const {
  const Rect area = PageArea(width_, height_);
  if (!area.Contains(window)) return false;
  const Point p{FloorDiv(int64_t(window.x - area.left - offset_.x) * 100, zoom_),
                FloorDiv(int64_t(window.y - area.top - offset_.y) * 100, zoom_)};
  if (p.x < 0 || p.y < 0 || p.x >= kPageWidth || p.y >= kPageHeight) return false;
  page = p;
  return true;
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
}

void BrowserHost::PaintChrome(Image& image) const {
  Canvas c(image);
  const int32_t w = image.Width(), h = image.Height();
  c.Fill({0, 0, w - 1, h - 1}, kFrame);
  c.Fill({0, 0, w - 1, kTitleBarHeight - 1}, kTabStrip);
  const LetterStyle small{5, 7, 1, 4, false, 0};
  // The one tab, with the page's title.
  const Rect tab{8, 6, std::min(w - 130, 250), kTitleBarHeight - 1};
  if (tab.right > tab.left + 20) {
    c.RoundRect({tab.left, tab.top, tab.right, tab.bottom + 6}, 8, kToolbar, kToolbar);
    c.Fill({tab.left + 10, tab.top + 9, tab.left + 19, tab.top + 18}, kSiteStrip);
    c.DrawMask(RenderLetters(title_.substr(0, size_t(std::max(0, (tab.right - tab.left - 50) / 6))), small),
               tab.left + 26, tab.top + 11, kChromeInk);
  }
  // Minimise, maximise and close.
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t cx = w - 22 - 44 * k, cy = 16;
    if (k == 0) {
      for (int32_t d = -5; d <= 5; ++d) {
        c.Set(cx + d, cy + d, kChromeInk);
        c.Set(cx + d, cy - d, kChromeInk);
      }
    } else if (k == 1) {
      c.Frame({cx - 5, cy - 5, cx + 5, cy + 5}, kChromeInk);
    } else {
      c.Fill({cx - 5, cy, cx + 5, cy}, kChromeInk);
    }
  }
  c.Fill({0, kTitleBarHeight, w - 1, kToolbarBottom}, kToolbar);
  // Back, forward and reload, then the address field.
  const int32_t ty = (kTitleBarHeight + kToolbarBottom) / 2;
  for (int32_t d = 0; d < 6; ++d) {
    c.Set(16 + d, ty - d, kChromeInk);
    c.Set(16 + d, ty + d, kChromeInk);
    c.Set(52 - d, ty - d, Rgb(180, 182, 188));
    c.Set(52 - d, ty + d, Rgb(180, 182, 188));
  }
  c.Fill({16, ty, 27, ty}, kChromeInk);
  c.RoundFrame({70, ty - 7, 84, ty + 7}, 7, 2, kChromeInk);
  c.Fill({80, ty - 8, 85, ty - 4}, kToolbar);
  const Rect address{100, ty - 12, std::max(101, w - 60), ty + 12};
  c.RoundRect(address, 12, Rgb(241, 243, 244), Rgb(241, 243, 244));
  c.DrawMask(RenderLetters("GAMES.SITE/SPINMARK", small), address.left + 16, ty - 3, kChromeInk);
  c.Fill({0, kToolbarBottom, w - 1, kToolbarBottom}, Rgb(218, 220, 224));
  // The game site's strip: its name on the left, the home button at the right.
  c.Fill({0, kToolbarBottom + 1, w - 1, kSiteStripBottom}, kSiteStrip);
  c.DrawMask(RenderLetters("GAME SITE", {6, 9, 2, 5, true, 0}), 14, kToolbarBottom + 12, Rgb(224, 244, 246));
  const Rect home = HomeIconRect(w);
  PaintHomeIcon(c, home.left, home.top);
}

void BrowserHost::PaintPageArea(Image& image) {
  const Rect area = PageArea(image.Width(), image.Height());
  if (area.right < area.left || area.bottom < area.top) return;
  Canvas c(image);
  c.Fill(area, kSiteBackground);
  const Image& page = page_.Picture();
  for (int32_t y = area.top; y <= area.bottom; ++y) {
    const int32_t py = FloorDiv(int64_t(y - area.top - offset_.y) * 100, zoom_);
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
      const int32_t px = FloorDiv(int64_t(x - area.left - offset_.x) * 100, zoom_);
      if (px < 0 || px >= page.Width()) continue;
      std::memcpy(dst + size_t(x) * 3, src + size_t(px) * 3, 3);
    }
  }
}

}  // namespace corvo::gamesim
