/*
 * Paints a rectangle of the simulated screen into an image by drawing from the back forwards, once
 * for each monitor the rectangle touches. ComposeScreen fills the background, has the composer
 * draw each shown top-level window with its children and frames, and adds the desktop's own frames
 * last. Everything stays in screen coordinates until ToOut subtracts the requested area's corner.
 * The clip handed down only shrinks, from monitor to window to child, and Fill and Blit rely on
 * that because they copy rows without bounds checks of their own.
 */
#include "sim/screen_composer.h"

#include <algorithm>
#include <cstring>

namespace corvo::sim {
namespace {

// Inclusive rectangles in 64 bits, so that shifting by a window's position
// cannot overflow.
struct Area {
  int64_t left, top, right, bottom;
  bool Empty() const { return right < left || bottom < top; }
};

Area Intersect(const Area& a, const Area& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Area Shift(const Area& a, int64_t dx, int64_t dy) { return {a.left + dx, a.top + dy, a.right + dx, a.bottom + dy}; }

Area FromRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
// A PlatformRect excludes its right and bottom edges, so {0, 0, 1280, 1024} becomes columns 0 to
// 1279 and rows 0 to 1023. A rectangle of zero width gets right = left - 1, which Empty()
// recognises.
Area FromPlatform(const PlatformRect& r) { return {r.left, r.top, int64_t(r.right) - 1, int64_t(r.bottom) - 1}; }

class Composer {
 public:
  Composer(const WindowTree& tree, const Rect& area, Image& out) : tree_(tree), origin_(FromRect(area)), out_(out) {}

  // Builds one row in blue, green, red order and copies it down. The part must be non-empty and
  // lie inside the output: the row's size is computed from it unchecked.
  void Fill(const Area& screen_part, Colour c) {
    const Area part = ToOut(screen_part);
    std::vector<uint8_t> row(size_t(part.right - part.left + 1) * 3);
    for (size_t i = 0; i < row.size(); i += 3) {
      row[i] = BlueOf(c);
      row[i + 1] = GreenOf(c);
      row[i + 2] = RedOf(c);
    }
    for (int64_t y = part.top; y <= part.bottom; ++y)
      std::memcpy(out_.Row(int32_t(y)) + size_t(part.left) * 3, row.data(), row.size());
  }

  // Draws the window, its children and its frames where they fall within
  // `clip` (screen coordinates).
  void DrawWindow(WindowId id, const Area& clip) {
    PlatformRect platform;
    if (!tree_.ScreenRect(id, platform)) return;
    const Area window = FromPlatform(platform);
    const Area part = Intersect(window, clip);
    if (window.Empty() || part.Empty()) return;
    const SimWindow* w = tree_.Find(id);
    // The cap keeps the cast in range while leaving an oversized side one past the limit, so it is
    // still refused as an image instead of being cut to a size that fits.
    const int32_t width = int32_t(std::min<int64_t>(platform.Width(), Image::kMaxSide + 1));
    const int32_t height = int32_t(std::min<int64_t>(platform.Height(), Image::kMaxSide + 1));
    Image& canvas = w->canvas;
    if (canvas.Width() != width || canvas.Height() != height || canvas.BitsPerPixel() != 24)
      canvas = Image(width, height);
    if (canvas.Empty()) return;  // larger than any image: nothing sensible to show
    // The canvas is kept between paints, so the old picture has to be wiped before the content
    // draws.
    canvas.Fill(w->fill);
    if (std::shared_ptr<WindowContent> content = w->content) content->Paint(canvas);
    // Blit indexes the canvas by window position, so its size and depth must match the window
    // exactly here.
    if (canvas.BitsPerPixel() != 24 || canvas.Width() != platform.Width() || canvas.Height() != platform.Height())
      return;  // a content that replaced its canvas shows nothing rather than garbage
    Blit(canvas, window, part);

    // Copies: painting must not change the world, but nothing breaks if it does.
    const std::vector<WindowId> children = w->children;
    const std::vector<FrameMark> frames = w->overlay;
    // Later children cover earlier ones. Each is looked up again by id, since painting a sibling
    // may have removed it.
    for (WindowId child : children) {
      const SimWindow* c = tree_.Find(child);
      if (c && c->visible) DrawWindow(child, part);
    }
    // Frames are stored relative to the window: with the window at left 100, a frame edge at 10 is
    // drawn at screen column 110.
    for (const FrameMark& f : frames) DrawFrame(Shift(FromRect(f.rect), window.left, window.top), part, f.colour);
  }

  void DrawFrame(const Area& screen_frame, const Area& screen_clip, Colour c) {
    const Area f = ToOut(screen_frame);
    const Area clip = ToOut(screen_clip);
    DrawClippedFrame(out_, {Clamp(f.left), Clamp(f.top), Clamp(f.right), Clamp(f.bottom)},
                     {Clamp(clip.left), Clamp(clip.top), Clamp(clip.right), Clamp(clip.bottom)}, c);
  }

 private:
  Area ToOut(const Area& screen) const { return Shift(screen, -origin_.left, -origin_.top); }

  // Output coordinates beyond the image are as good as any far value.
  static int32_t Clamp(int64_t v) { return int32_t(std::clamp<int64_t>(v, -1, int64_t(Image::kMaxSide) + 1)); }

  // Copies the visible part row by row. With the window at left 100, the part at 120 and the
  // output's origin at 110, it reads from canvas column 20 and writes to output column 10.
  void Blit(const Image& canvas, const Area& window, const Area& part) {
    const Area dst = ToOut(part);
    const size_t bytes = size_t(part.right - part.left + 1) * 3;
    for (int64_t y = part.top; y <= part.bottom; ++y) {
      const uint8_t* src = canvas.Row(int32_t(y - window.top)) + size_t(part.left - window.left) * 3;
      uint8_t* to = out_.Row(int32_t(dst.top + (y - part.top))) + size_t(dst.left) * 3;
      std::memcpy(to, src, bytes);
    }
  }

  const WindowTree& tree_;
  Area origin_;
  Image& out_;
};

}  // namespace

void DrawClippedFrame(Image& image, const Rect& frame, const Rect& clip_rect, Colour colour) {
  const int64_t l = std::min(frame.left, frame.right), r = std::max(frame.left, frame.right);
  const int64_t t = std::min(frame.top, frame.bottom), b = std::max(frame.top, frame.bottom);
  // Cutting the clip to the image as well means plot cannot write outside it, whatever rectangle
  // the caller passes.
  const Area clip = Intersect(FromRect(clip_rect), {0, 0, int64_t(image.Width()) - 1, int64_t(image.Height()) - 1});
  if (clip.Empty()) return;
  auto plot = [&](int64_t x, int64_t y) {
    if (x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom)
      image.SetPixel(int32_t(x), int32_t(y), colour);
  };
  // The loops run only over the clipped span, so a huge frame costs no more than its visible part.
  // plot still has to check, because the fixed edge of each line may lie outside the clip.
  for (int64_t x = std::max(l, clip.left); x <= std::min(r, clip.right); ++x) {
    plot(x, t);
    plot(x, b);
  }
  for (int64_t y = std::max(t, clip.top); y <= std::min(b, clip.bottom); ++y) {
    plot(l, y);
    plot(r, y);
  }
}

void ComposeScreen(const WindowTree& tree, const ScreenLook& look, const Rect& area, Image& out) {
  // The area is inclusive, so columns 10 to 19 need an image 10 wide. On a mismatch the image is
  // left untouched.
  if (out.Empty() || out.BitsPerPixel() != 24 || out.Width() != FromRect(area).right - area.left + 1 ||
      out.Height() != int64_t(area.bottom) - area.top + 1)
    return;
  std::vector<Area> monitors{{0, 0, int64_t(look.width) - 1, int64_t(look.height) - 1}};
  for (const PlatformRect& m : look.other_monitors) monitors.push_back(FromPlatform(m));
  Composer composer(tree, area, out);
  // The z-order lists the topmost window first, so it is reversed to draw that one last. The copy
  // keeps the loop valid if painting alters the order.
  const std::vector<WindowId> back_to_front(tree.ZOrder().rbegin(), tree.ZOrder().rend());
  // Each monitor shows its part of the one desktop.
  for (const Area& monitor : monitors) {
    // A window that spans two monitors is painted once for each, clipped to that monitor's share.
    const Area visible = Intersect(FromRect(area), monitor);
    if (visible.Empty()) continue;
    composer.Fill(visible, look.background);
    for (WindowId top : back_to_front)
      if (tree.IsShown(top)) composer.DrawWindow(top, visible);
    for (const FrameMark& f : look.desktop_frames) composer.DrawFrame(FromRect(f.rect), visible, f.colour);
  }
}

}  // namespace corvo::sim
