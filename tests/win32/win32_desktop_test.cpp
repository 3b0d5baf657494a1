// The Win32 desktop against real windows of this process: enumeration,
// reads, the window under a point, capture, and input that lands.
#include "win32/desktop/win32_desktop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/random_generator.h"
#include "game/input.h"
#include "vision/capture.h"
#include "vision/image.h"
#include "win32/desktop/dib_header.h"

namespace corvo::win32 {
namespace {

constexpr const char* kClass = "CorvoDesktopTestWindow";

// What a test window received.
struct Received {
  std::vector<POINT> left_downs;  // client coordinates
  std::vector<std::pair<WPARAM, bool>> keys;  // key, Control held when it arrived
  COLORREF fill = RGB(0, 0, 0);
  bool pattern = false;  // paints PatternAt over the client area instead of the fill
  int paints = 0;
};

// A picture in which every pixel tells where it is.
Colour PatternAt(int x, int y) { return Rgb(uint8_t(x), uint8_t(y), uint8_t((y >> 8) * 16 + (x >> 8) + 1)); }

void PaintPattern(HDC dc, int width, int height) {
  Image picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, PatternAt(x, y));
  BITMAPINFO info = DibHeader24(width, height);
  SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, picture.Bits(), &info, DIB_RGB_COLORS);
}

// The pattern window's size: taller than a band of the copy.
constexpr int kPatternWidth = 320, kPatternHeight = 900;

// The point of the pattern whose pixel `c` is, or (-1, -1): tells a pixel put in the wrong place.
Point PatternPointOf(Colour c) {
  const int high = BlueOf(c) - 1;
  const Point p{RedOf(c) + 256 * (high & 15), GreenOf(c) + 256 * (high >> 4)};
  if (high < 0 || p.x >= kPatternWidth || p.y >= kPatternHeight) return {-1, -1};
  return p;
}

// What a test window paints at a point of its client area.
using Painting = std::function<Colour(int x, int y)>;

// The screen's pixels over a rectangle in one read, by a path of the test's own (a bitmap of the screen's
// kind, then GetDIBits): what the screen showed, to tell apart from what the copy under test made of it.
struct OneRead {
  Image pixels;        // empty when a call failed
  std::string failed;  // which, and its error
};
OneRead ScreenInOneRead(RECT r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  OneRead out{Image(w, h), ""};
  const auto failed = [&](const char* call) {
    const DWORD error = GetLastError();
    if (out.failed.empty()) out.failed = std::string(call) + " failed, error " + std::to_string(error);
  };
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) failed("GetDC");
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  if (memory == nullptr || bitmap == nullptr) failed("CreateCompatibleDC or CreateCompatibleBitmap");
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  if (!BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY)) failed("BitBlt");
  SelectObject(memory, previous);
  BITMAPINFO info = DibHeader24(w, h);
  if (GetDIBits(memory, bitmap, 0, UINT(h), out.pixels.Bits(), &info, DIB_RGB_COLORS) != h) failed("GetDIBits");
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!out.failed.empty()) out.pixels = Image();
  return out;
}

// The pixels of a window's paint that a copy of the screen shows otherwise.
struct WrongPixels {
  std::string unread;  // why there was no copy of the window's place to compare (every pixel counts)
  int count = 0;
  Point first{-1, -1};  // in the window, the first in rows top to bottom
  Colour shown = 0;     // what the copy has there
};

// Compares `shot`, a copy whose top-left pixel is the screen's `at`, with what the window at `where`
// paints; a copy that is missing or smaller has every pixel wrong.
WrongPixels Compare(const Image& shot, Point at, RECT where, const Painting& painted) {
  const int w = where.right - where.left, h = where.bottom - where.top;
  const int dx = where.left - at.x, dy = where.top - at.y;
  if (shot.Empty() || dx < 0 || dy < 0 || shot.Width() < dx + w || shot.Height() < dy + h)
    return {"a copy that does not cover it", w * h};
  WrongPixels wrong;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Colour c = shot.GetPixel(dx + x, dy + y);
      if (c == painted(x, y)) continue;
      if (wrong.count++ == 0) wrong = {"", 1, {x, y}, c};
    }
  return wrong;
}

// The same for the screen over `where` as read in one piece.
WrongPixels CompareScreen(RECT where, const Painting& painted) {
  const OneRead shown = ScreenInOneRead(where);
  if (!shown.failed.empty()) return {shown.failed, (where.right - where.left) * (where.bottom - where.top)};
  return Compare(shown.pixels, {where.left, where.top}, where, painted);
}

std::string Describe(const WrongPixels& wrong) {
  if (!wrong.unread.empty()) return "no copy of the window's place: " + wrong.unread;
  std::ostringstream out;
  out << wrong.count << " pixels wrong";
  if (wrong.count > 0) {
    out << ", the first at " << wrong.first.x << ", " << wrong.first.y << " showing #" << std::hex << wrong.shown
        << std::dec;
    const Point from = PatternPointOf(wrong.shown);
    if (from.x >= 0) out << " (the pattern's pixel of " << from.x << ", " << from.y << ")";
  }
  return out.str();
}

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* rec = reinterpret_cast<Received*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_PAINT: {
      if (rec) ++rec->paints;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      const COLORREF fill = rec ? rec->fill : RGB(0, 0, 0);
      if (rec && rec->pattern) {
        PaintPattern(dc, r.right, r.bottom);
        EndPaint(hwnd, &ps);
        return 0;
      }
      HBRUSH b = CreateSolidBrush(fill);
      FillRect(dc, &r, b);
      DeleteObject(b);
      // A 2 x 2 marker of its own colour at (10, 10), to find the exact pixels.
      for (int y = 10; y < 12; ++y)
        for (int x = 10; x < 12; ++x) SetPixel(dc, x, y, RGB(255, 255, 255));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (rec) rec->left_downs.push_back(POINT{short(LOWORD(lp)), short(HIWORD(lp))});
      return 0;
    case WM_KEYDOWN:
      if (rec) rec->keys.emplace_back(wp, (GetKeyState(VK_CONTROL) & 0x8000) != 0);
      return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class Win32DesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
  }
  void TearDown() override {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
      if (::IsWindow(*it)) DestroyWindow(*it);
    Pump(50);
  }

  // A window at an exact screen rectangle (no frame), shown on top.
  HWND Open(const char* title, RECT r, COLORREF fill, HWND parent = nullptr, bool show = true, bool pattern = false) {
    auto rec = std::make_unique<Received>();
    rec->fill = fill;
    rec->pattern = pattern;
    const DWORD style = (parent ? WS_CHILD : WS_POPUP) | (show ? WS_VISIBLE : 0);
    HWND h = CreateWindowExA(parent ? 0 : WS_EX_TOPMOST, kClass, title, style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    const DWORD error = GetLastError();
    EXPECT_NE(h, nullptr) << title << ": CreateWindowEx failed, error " << error;
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(rec.get()));
    received_.push_back(std::move(rec));
    windows_.push_back(h);
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    Received& painted = *received_.back();
    if (show) {
      EXPECT_TRUE(PumpUntil([&] { return painted.paints > 0; })) << title << " was never painted";
    }
    return h;
  }
  Received& Of(HWND h) { return *reinterpret_cast<Received*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }
  void Pump(uint32_t ms) { WaitPumping(desktop, ms); }
  // Pumps until the condition holds, for a few seconds at most; false when it never did.
  bool PumpUntil(const std::function<bool()>& done, uint32_t ms = 3000) {
    for (uint32_t waited = 0; waited < ms; waited += 10) {
      if (done()) return true;
      Pump(10);
    }
    return done();
  }
  // Wine brings a paint to the screen some time after it was made, and under load in part: a new window
  // showed its lower rows with all above them still black, or its fill without the marker drawn after it.
  // Pumps until the screen shows the whole paint of the window at `where`; what it lacks at the end,
  // nothing once it came.
  WrongPixels PumpUntilPainted(RECT where, const Painting& painted) {
    WrongPixels wrong;
    PumpUntil([&] {
      wrong = CompareScreen(where, painted);
      return wrong.count == 0;
    });
    return wrong;
  }
  // The visible windows in front of `window` that overlap `where`, front-most first: what may cover it.
  std::string WindowsOver(HWND window, RECT where) {
    std::ostringstream out;
    int over = 0;
    for (WindowId w : desktop.TopLevelWindows()) {
      if (w == Id(window)) break;
      PlatformRect r;
      if (!desktop.IsVisible(w) || !desktop.WindowRect(w, r) || r.right <= where.left || r.left >= where.right ||
          r.bottom <= where.top || r.top >= where.bottom)
        continue;
      DWORD process = 0;
      GetWindowThreadProcessId(reinterpret_cast<HWND>(w), &process);
      out << (over++ == 0 ? "over it: " : "; ") << '"' << desktop.Title(w, 100) << "\" (class "
          << desktop.ClassName(w, 100) << ", process " << process << ")";
    }
    return over == 0 ? "no window over it" : out.str();
  }
  static WindowId Id(HWND h) { return reinterpret_cast<WindowId>(h); }

  Win32Desktop desktop;
  std::vector<HWND> windows_;
  std::vector<std::unique_ptr<Received>> received_;
};

TEST_F(Win32DesktopTest, EnumeratesFrontMostFirstAndReadsWindows) {
  HWND back = Open("Corvo back window", {100, 100, 400, 300}, RGB(10, 20, 30));
  HWND front = Open("Corvo front window", {150, 150, 450, 350}, RGB(40, 50, 60));
  HWND hidden = Open("Corvo hidden window", {200, 200, 300, 300}, RGB(0, 0, 0), nullptr, false);
  const std::vector<WindowId> all = desktop.TopLevelWindows();
  auto at = [&](HWND h) { return std::find(all.begin(), all.end(), Id(h)) - all.begin(); };
  ASSERT_LT(at(front), ptrdiff_t(all.size()));
  ASSERT_LT(at(back), ptrdiff_t(all.size()));
  EXPECT_LT(at(front), at(back));
  EXPECT_LT(at(hidden), ptrdiff_t(all.size())) << "hidden windows are enumerated too";

  EXPECT_TRUE(desktop.IsVisible(Id(front)));
  EXPECT_FALSE(desktop.IsVisible(Id(hidden)));
  EXPECT_EQ(desktop.Title(Id(front), 250), "Corvo front window");
  EXPECT_EQ(desktop.Title(Id(front), 6), "Corvo") << "a buffer of 6 holds 5 characters";
  EXPECT_EQ(desktop.ClassName(Id(front), 100), kClass);
  EXPECT_EQ(desktop.ClassName(Id(front), 1), "");
  PlatformRect r;
  ASSERT_TRUE(desktop.WindowRect(Id(back), r));
  EXPECT_EQ(r, (PlatformRect{100, 100, 400, 300}));

  ASSERT_TRUE(desktop.ResizeWindow(Id(back), 320, 240));
  ASSERT_TRUE(desktop.WindowRect(Id(back), r));
  EXPECT_EQ(r, (PlatformRect{100, 100, 420, 340})) << "resized in place";

  ShowWindow(back, SW_MINIMIZE);
  EXPECT_TRUE(PumpUntil([&] { return desktop.IsMinimised(Id(back)); }));

  DestroyWindow(front);
  EXPECT_FALSE(desktop.IsWindow(Id(front)));
  EXPECT_EQ(desktop.Title(Id(front), 250), "");
  EXPECT_FALSE(desktop.WindowRect(Id(front), r));
  EXPECT_FALSE(desktop.IsWindow(kNoWindow));
}

TEST_F(Win32DesktopTest, ChildrenParentsAndTheWindowUnderAPoint) {
  HWND top = Open("Corvo parent", {300, 200, 700, 500}, RGB(90, 90, 90));
  HWND child = Open("", {50, 50, 250, 250}, RGB(0, 128, 0), top);
  HWND grandchild = Open("", {20, 20, 60, 60}, RGB(0, 0, 128), child);
  EXPECT_EQ(desktop.Parent(Id(child)), Id(top));
  EXPECT_EQ(desktop.Parent(Id(grandchild)), Id(child));
  const std::vector<WindowId> kids = desktop.Descendants(Id(top));
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[0], Id(child)) << "parents before their children";
  EXPECT_EQ(kids[1], Id(grandchild));

  EXPECT_EQ(desktop.WindowFromPoint({300 + 50 + 20 + 5, 200 + 50 + 20 + 5}), Id(grandchild));
  EXPECT_EQ(desktop.WindowFromPoint({300 + 50 + 150, 200 + 50 + 150}), Id(child));
  EXPECT_EQ(desktop.WindowFromPoint({300 + 5, 200 + 5}), Id(top));
}

TEST_F(Win32DesktopTest, CaptureGivesThePaintedPixelsAndBlackOffScreen) {
  const RECT where{0, 0, 200, 120};
  HWND window = Open("Corvo painted", where, RGB(200, 30, 60));
  const WrongPixels unpainted = PumpUntilPainted(where, [](int x, int y) {
    return x >= 10 && x < 12 && y >= 10 && y < 12 ? Rgb(255, 255, 255) : Rgb(200, 30, 60);
  });
  ASSERT_EQ(unpainted.count, 0) << "the screen never showed the whole paint: " << Describe(unpainted) << "; "
                                << WindowsOver(window, where);
  Image shot;
  ASSERT_TRUE(desktop.CaptureScreen({0, 0, 199, 119}, shot));
  ASSERT_EQ(shot.Width(), 200);
  ASSERT_EQ(shot.Height(), 120);
  EXPECT_EQ(shot.GetPixel(0, 0), Rgb(200, 30, 60));
  EXPECT_EQ(shot.GetPixel(199, 119), Rgb(200, 30, 60));
  EXPECT_EQ(shot.GetPixel(10, 10), Rgb(255, 255, 255));
  EXPECT_EQ(shot.GetPixel(11, 11), Rgb(255, 255, 255));
  EXPECT_EQ(shot.GetPixel(12, 12), Rgb(200, 30, 60));

  // Half of it off the top-left corner of the screen, into a picture of that size that holds an earlier copy.
  ASSERT_TRUE(desktop.CaptureScreen({0, 0, 49, 29}, shot));
  ASSERT_EQ(shot.GetPixel(5, 5), Rgb(200, 30, 60));
  ASSERT_TRUE(desktop.CaptureScreen({-20, -10, 29, 19}, shot));
  ASSERT_EQ(shot.Width(), 50);
  EXPECT_EQ(shot.GetPixel(5, 5), Rgb(0, 0, 0));
  EXPECT_EQ(shot.GetPixel(19, 9), Rgb(0, 0, 0));
  EXPECT_EQ(shot.GetPixel(20, 10), Rgb(200, 30, 60));
  EXPECT_EQ(shot.GetPixel(30, 20), Rgb(255, 255, 255));

  EXPECT_FALSE(desktop.CaptureScreen({10, 10, 5, 5}, shot)) << "an inverted rectangle";
}

TEST_F(Win32DesktopTest, ACopyReadInBandsHasEveryPixelInPlace) {
  const RECT where{30, 20, 30 + kPatternWidth, 20 + kPatternHeight};
  HWND window = Open("Corvo pattern", where, RGB(0, 0, 0), nullptr, true, true);
  ASSERT_GT(kPatternHeight, ScreenBandRows(kPatternWidth + 2)) << "the copy must span several bands";
  // A copy that differs from the pattern is the copy's fault when the screen showed the whole pattern
  // just before it and just after it. Otherwise the screen changed under it, as another window or a
  // repaint may change it, and it is taken again.
  constexpr int kCopies = 5;
  for (int copy = 1;; ++copy) {
    const WrongPixels unpainted = PumpUntilPainted(where, PatternAt);
    ASSERT_EQ(unpainted.count, 0) << "the screen never showed the whole pattern: " << Describe(unpainted) << "; "
                                  << WindowsOver(window, where);
    Image shot;
    // A pixel of the desktop on every side; the rectangle is inclusive.
    ASSERT_TRUE(desktop.CaptureScreen({where.left - 1, where.top - 1, where.right, where.bottom}, shot));
    ASSERT_EQ(shot.Width(), kPatternWidth + 2);
    ASSERT_EQ(shot.Height(), kPatternHeight + 2);
    const WrongPixels copied = Compare(shot, {where.left - 1, where.top - 1}, where, PatternAt);
    if (copied.count == 0) break;
    const WrongPixels after = CompareScreen(where, PatternAt);
    ASSERT_GT(after.count, 0) << "the copy in bands has " << Describe(copied)
                              << ", while the screen showed the whole pattern before it and after it";
    ASSERT_LT(copy, kCopies) << "the screen changed under each of " << kCopies
                             << " copies, which says nothing of the copy: the last has " << Describe(copied)
                             << "; the screen read at once after it " << Describe(after) << "; "
                             << WindowsOver(window, where);
  }
}

TEST_F(Win32DesktopTest, AClickLandsWhereItWasAimed) {
  HWND target = Open("Corvo click target", {400, 300, 700, 500}, RGB(30, 30, 160));
  desktop.SetForegroundWindow(Id(target));
  EXPECT_TRUE(PumpUntil([&] { return desktop.ForegroundWindow() == Id(target); }));
  RandomGenerator random;
  random.Seed(7);
  // A zero-size rectangle clicks its exact point; the pointer goes back afterwards.
  const Point before = desktop.CursorPos();
  ASSERT_TRUE(ClickInRect(desktop, Id(target), {120, 80, 120, 80}, 0, true, false, 20, 0, random));
  const Received& rec = Of(target);
  ASSERT_TRUE(PumpUntil([&] { return !rec.left_downs.empty(); })) << "the click never arrived";
  Pump(100);  // a second press would have arrived by now
  ASSERT_EQ(rec.left_downs.size(), 1u);
  EXPECT_EQ(rec.left_downs[0].x, 120);
  EXPECT_EQ(rec.left_downs[0].y, 80);
  // Wine may replay the click's own move while this thread pumps the target's
  // queue before the restoring move wins; give it a second to settle.
  EXPECT_TRUE(PumpUntil([&] { return desktop.CursorPos() == before; })) << "the pointer did not go back";
  EXPECT_FALSE(desktop.IsKeyDown(vk::kLButton));

  // Held down, the button reads as down.
  MovePointerAbsolute(desktop, {450, 350});
  desktop.SendInput(InputRecord::Mouse(mouse_flags::kLeftDown));
  EXPECT_TRUE(PumpUntil([&] { return desktop.IsKeyDown(vk::kLButton); }));
  EXPECT_TRUE(UserMouseDown(desktop));
  desktop.SendInput(InputRecord::Mouse(mouse_flags::kLeftUp));
  EXPECT_TRUE(PumpUntil([&] { return !desktop.IsKeyDown(vk::kLButton); }));
}

TEST_F(Win32DesktopTest, ControlZeroReachesTheForegroundWindow) {
  HWND target = Open("Corvo key target", {100, 500, 400, 700}, RGB(60, 60, 60));
  ASSERT_TRUE(desktop.SetForegroundWindow(Id(target)));
  SetFocus(target);
  EXPECT_TRUE(PumpUntil([&] { return desktop.ForegroundWindow() == Id(target); }));
  desktop.SendInput(InputRecord::Key(vk::kControl, false));
  desktop.SendInput(InputRecord::Key(vk::kZero, false));
  desktop.SendInput(InputRecord::Key(vk::kZero, true));
  desktop.SendInput(InputRecord::Key(vk::kControl, true));
  const Received& rec = Of(target);
  ASSERT_TRUE(PumpUntil([&] { return rec.keys.size() >= 2; })) << rec.keys.size() << " keys arrived";
  ASSERT_EQ(rec.keys.size(), 2u);
  EXPECT_EQ(rec.keys[1].first, WPARAM(vk::kZero));
  EXPECT_TRUE(rec.keys[1].second) << "Control is held as '0' arrives";
}

TEST_F(Win32DesktopTest, SwappedButtonsAreReported) {
  const bool was = desktop.ButtonsSwapped();
  SwapMouseButton(TRUE);
  const bool swapped = desktop.ButtonsSwapped();
  SwapMouseButton(was);
  EXPECT_TRUE(swapped) << "swapped buttons read as not swapped";
  EXPECT_EQ(desktop.ButtonsSwapped(), was);
}

TEST_F(Win32DesktopTest, TimeAndScreenSize) {
  EXPECT_EQ(desktop.ScreenWidth(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_GT(desktop.ScreenHeight(), 0);
  // The tick count may move in steps of about 16 ms.
  const uint32_t t0 = desktop.TickCount();
  desktop.Sleep(100);
  const uint32_t passed = desktop.TickCount() - t0;
  EXPECT_GE(passed, 80u);
  EXPECT_LT(passed, 2000u);
}

}  // namespace
}  // namespace corvo::win32
