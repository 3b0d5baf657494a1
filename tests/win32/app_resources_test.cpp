// The built program's resources as the system reads them: which image of the application icon the loader takes
// at each size Explorer, the taskbar and the About box ask for, the 256 px one a PNG that decodes, the icon
// drawn transparent around on light and dark, and the version strings Explorer shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "vision/bmp.h"
#include "vision/image.h"
#include "win32/app/resource_ids.h"
#include "win32/desktop/dib_header.h"

namespace corvo::win32 {
namespace {

// The sizes the icon file holds, and those the loader is asked for: its own and the ones between.
constexpr int kStoredSides[] = {16, 20, 24, 32, 48, 256};
constexpr int kAskedSides[] = {16, 20, 24, 32, 48, 64, 96, 128, 256};

// The program in the same build tree: tests\corvo_core_tests.exe beside win32\SpinmarkCorvo.exe.
std::wstring ProgramPath() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  for (int up = 0; up < 2; ++up) p.resize(p.find_last_of(L"\\/") == std::wstring::npos ? 0 : p.find_last_of(L"\\/"));
  return p + L"\\win32\\SpinmarkCorvo.exe";
}

struct Resource {
  const uint8_t* data = nullptr;
  DWORD size = 0;
};

Resource Find(HMODULE module, int id, const wchar_t* type) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (found == nullptr) return {};
  return {static_cast<const uint8_t*>(LockResource(LoadResource(module, found))), SizeofResource(module, found)};
}

uint32_t Le(const uint8_t* b, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[i];
  return v;
}

// An icon's colour bitmap as 32-bit pixels, top row first, and its size.
struct IconPixels {
  int width = 0, height = 0;
  std::vector<uint8_t> bgra;
  const uint8_t* At(int x, int y) const { return bgra.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

IconPixels PixelsOf(HICON icon) {
  IconPixels out;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return out;
  BITMAP bitmap{};
  if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) == sizeof bitmap) {
    BITMAPINFO header = DibHeader(bitmap.bmWidth, -bitmap.bmHeight, 32);
    out.bgra.resize(size_t(bitmap.bmWidth) * size_t(bitmap.bmHeight) * 4);
    HDC dc = GetDC(nullptr);
    if (GetDIBits(dc, info.hbmColor, 0, UINT(bitmap.bmHeight), out.bgra.data(), &header, DIB_RGB_COLORS) ==
        bitmap.bmHeight) {
      out.width = bitmap.bmWidth;
      out.height = bitmap.bmHeight;
    }
    ReleaseDC(nullptr, dc);
  }
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return out;
}

INT_PTR CALLBACK LeaveToTheSystem(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

bool Red(uint8_t r, uint8_t g, uint8_t b) { return r > g + 60 && r > b + 60; }
bool Blue(uint8_t r, uint8_t g, uint8_t b) { return b > r + 60; }

class BuiltProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << "cannot open the program's resources, error " << GetLastError();
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  HICON LoadAppIcon(int side) const {
    return static_cast<HICON>(LoadImageW(module_, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
  }
  HMODULE module_ = nullptr;
};

TEST_F(BuiltProgram, LoaderTakesTheAppIconsImageOfEachSizeAndDecodesThePng) {
  const Resource group = Find(module_, IDI_APP, MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(group.data, nullptr);
  ASSERT_GE(group.size, 6u);
  const int count = int(Le(group.data + 4, 2));
  ASSERT_EQ(group.size, 6u + 14u * unsigned(count));
  std::map<int, int> side_of;  // RT_ICON id -> the side its entry gives
  std::vector<int> sides;
  for (int i = 0; i < count; ++i) {
    const uint8_t* e = group.data + 6 + 14 * i;
    const int side = e[0] == 0 ? 256 : e[0];
    side_of[int(Le(e + 12, 2))] = side;
    sides.push_back(side);
  }
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, std::vector<int>(std::begin(kStoredSides), std::end(kStoredSides)));

  for (int asked : kAskedSides) {
    SCOPED_TRACE(asked);
    const int id = LookupIconIdFromDirectoryEx(const_cast<PBYTE>(group.data), TRUE, asked, asked, LR_DEFAULTCOLOR);
    ASSERT_EQ(side_of.count(id), 1u) << "the loader chose id " << id;
    const int chosen = side_of[id];
    const bool stored = std::find(std::begin(kStoredSides), std::end(kStoredSides), asked) != std::end(kStoredSides);
    // A size of its own is taken as drawn; one between them from a neighbour, scaled (Windows picks the larger,
    // Wine the nearer).
    if (stored) {
      EXPECT_EQ(chosen, asked);
    } else {
      EXPECT_TRUE(chosen == 48 || chosen == 256) << "took the " << chosen << " px image";
    }
    const Resource image = Find(module_, id, MAKEINTRESOURCEW(3));  // RT_ICON
    ASSERT_NE(image.data, nullptr);
    ASSERT_GE(image.size, 40u);
    const bool png = Le(image.data, 4) == 0x474E5089u;  // "\x89PNG"
    EXPECT_EQ(png, chosen == 256) << "the 256 px image alone is a PNG file";

    HICON icon = LoadAppIcon(asked);
    ASSERT_NE(icon, nullptr);
    const IconPixels pixels = PixelsOf(icon);
    DestroyIcon(icon);
    ASSERT_EQ(pixels.width, asked);
    ASSERT_EQ(pixels.height, asked);
    // Transparent at the corner, the tile's blue at the left, the gem's red in the middle: the picture the right
    // way up and its colours in their places.
    EXPECT_EQ(pixels.At(0, 0)[3], 0);
    const uint8_t* left = pixels.At(asked / 8, asked / 2);
    EXPECT_EQ(left[3], 255);
    EXPECT_TRUE(Blue(left[2], left[1], left[0])) << int(left[2]) << "," << int(left[1]) << "," << int(left[0]);
    const uint8_t* middle = pixels.At(asked / 2, asked / 2);
    EXPECT_EQ(middle[3], 255);
    EXPECT_TRUE(Red(middle[2], middle[1], middle[0]))
        << int(middle[2]) << "," << int(middle[1]) << "," << int(middle[0]);
    if (stored && !png) {
      // A bitmap taken at its own size is its stored pixels exactly, bottom row first there.
      ASSERT_GE(image.size, 40u + uint32_t(asked * asked * 4));
      int differing = 0;
      for (int y = 0; y < asked; ++y) {
        for (int x = 0; x < asked; ++x) {
          const uint8_t* want = image.data + 40 + (size_t(asked - 1 - y) * size_t(asked) + size_t(x)) * 4;
          differing += !std::equal(want, want + 4, pixels.At(x, y));
        }
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST_F(BuiltProgram, AppIconDrawsClearAroundOnLightAndDark) {
  constexpr int kPad = 16, kLabel = 18;
  constexpr COLORREF kBackgrounds[] = {RGB(0xF3, 0xF3, 0xF3), RGB(0x20, 0x24, 0x2A)};
  int width = kPad;
  for (int side : kAskedSides) width += side + kPad;
  const int band = kLabel + 256 + kPad * 2;
  const int height = band * 2;
  // A contact sheet: every size asked of the loader on a light band and on a dark one, drawn as the shell draws.
  BITMAPINFO header = DibHeader24(width, height);
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP sheet = CreateDIBSection(dc, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(sheet, nullptr);
  HGDIOBJ old = SelectObject(dc, sheet);
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  struct Placed {
    int side, x, y;
    COLORREF background;
  };
  std::vector<Placed> placed;
  for (int b = 0; b < 2; ++b) {
    const RECT area{0, b * band, width, (b + 1) * band};
    HBRUSH brush = CreateSolidBrush(kBackgrounds[b]);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    SetTextColor(dc, b == 0 ? RGB(0x30, 0x30, 0x30) : RGB(0xE0, 0xE0, 0xE0));
    int x = kPad;
    for (int side : kAskedSides) {
      const int y = b * band + kPad + kLabel + (256 - side);
      HICON icon = LoadAppIcon(side);
      ASSERT_NE(icon, nullptr) << side;
      EXPECT_TRUE(DrawIconEx(dc, x, y, icon, side, side, 0, nullptr, DI_NORMAL)) << side;
      DestroyIcon(icon);
      const std::string label = std::to_string(side);
      RECT text{x - kPad / 2, b * band + kPad / 2, x + side + kPad / 2, b * band + kPad / 2 + kLabel};
      DrawTextA(dc, label.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_BOTTOM);
      placed.push_back({side, x, y, kBackgrounds[b]});
      x += side + kPad;
    }
  }
  GdiFlush();
  Image picture(width, height);
  std::memcpy(picture.Bits(), bits, picture.SizeBytes());
  SelectObject(dc, old_font);
  SelectObject(dc, old);
  DeleteObject(sheet);
  DeleteDC(dc);

  for (const Placed& p : placed) {
    SCOPED_TRACE(p.side);
    const Colour want = Rgb(GetRValue(p.background), GetGValue(p.background), GetBValue(p.background));
    EXPECT_EQ(picture.GetPixel(p.x, p.y), want) << "the corner shows what is behind";
    EXPECT_EQ(picture.GetPixel(p.x + p.side - 1, p.y + p.side - 1), want);
    const Colour middle = picture.GetPixel(p.x + p.side / 2, p.y + p.side / 2);
    EXPECT_TRUE(Red(RedOf(middle), GreenOf(middle), BlueOf(middle)));
  }
  // For a look at it: CORVO_ICON_SHEET names a BMP file to write.
  if (const char* path = std::getenv("CORVO_ICON_SHEET"); path != nullptr && *path != '\0') {
    EXPECT_TRUE(SaveBitmapFile(picture, path)) << path;
  }
}

TEST_F(BuiltProgram, VersionStringsCarryTheAboutBoxCopyright) {
  const std::wstring path = ProgramPath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<uint8_t> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
  // Explorer finds the strings through the translation the resource names.
  struct Translation {
    WORD language, code_page;
  };
  Translation* translation = nullptr;
  UINT length = 0;
  ASSERT_TRUE(
      VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
  ASSERT_GE(length, sizeof(Translation));
  wchar_t block[64];
  swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->code_page);
  auto value = [&](const wchar_t* name) {
    wchar_t* text = nullptr;
    UINT chars = 0;
    const std::wstring query = std::wstring(block) + name;
    if (!VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &chars) || text == nullptr)
      return std::wstring(L"(none)");
    return std::wstring(text);
  };

  // The About box's own line, read from the dialog as it opens.
  HWND about = CreateDialogParamW(module_, MAKEINTRESOURCEW(IDD_ABOUTBOX), nullptr, LeaveToTheSystem, 0);
  ASSERT_NE(about, nullptr);
  std::wstring about_copyright;
  for (HWND child = GetWindow(about, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    const std::wstring t = text;
    if (t.rfind(L"Copyright", 0) == 0) about_copyright = t.substr(0, t.find(L'\n'));
  }
  DestroyWindow(about);
  EXPECT_EQ(about_copyright, L"Copyright (C) 2026 Quillfern Software.");
  EXPECT_EQ(value(L"LegalCopyright"), about_copyright);

  struct Expected {
    const wchar_t* name;
    const wchar_t* text;
  };
  const Expected strings[] = {
      {L"CompanyName", L"Quillfern Software"},
      {L"FileDescription", L"Spinmark Corvo"},
      {L"ProductName", L"Spinmark Corvo"},
      {L"OriginalFilename", L"SpinmarkCorvo.exe"},
  };
  for (const Expected& e : strings) EXPECT_EQ(value(e.name), e.text) << e.name;
}

}  // namespace
}  // namespace corvo::win32
