// The built program under Wine: Program options and the other dialogs of the
// main window's menus open centred on the main window and wholly on its
// monitor's work area, also when the main window stands partly off that monitor,
// and in the middle of the work area while it is minimised.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/scratch_dir.h"
#include "ui/window_ids.h"

namespace corvo::win32 {
namespace {

// The program in the same build tree: tests\corvo_core_tests.exe beside win32\SpinmarkCorvo.exe.
std::filesystem::path ProgramPath() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(std::wstring(path, n)).parent_path().parent_path() / "win32" / "SpinmarkCorvo.exe";
}

bool WaitUntil(const std::function<bool()>& done, DWORD ms = 20000) {
  for (DWORD waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    Sleep(20);
  }
  return done();
}

RECT RectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

// The program, started from a folder of its own, until the test ends.
class RunningProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowA(nullptr, CORVO_MAIN_TITLE), nullptr) << "another copy of the program is running";
    const std::filesystem::path exe = scratch_.Dir() / "SpinmarkCorvo.exe";
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), exe.c_str(), TRUE)) << "no program at " << ProgramPath().string();
    std::wstring command = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               scratch_.Dir().c_str(), &startup, &process_))
        << "error " << GetLastError();
    CloseHandle(process_.hThread);
    ASSERT_TRUE(WaitUntil([&] { return (main_ = FindWindowA(nullptr, CORVO_MAIN_TITLE)) != nullptr; }))
        << "the main window did not open";
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) != FALSE; }));
  }
  void TearDown() override {
    if (process_.hProcess == nullptr) return;
    if (main_ != nullptr) PostMessageA(main_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
      ADD_FAILURE() << "the program did not end when its window was closed";
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hProcess);
  }

  // The window the main window's menu command opened, owned by it; none when it did not come.
  HWND Open(int command, const char* title) {
    PostMessageA(main_, WM_COMMAND, WPARAM(command), 0);
    HWND opened = nullptr;
    WaitUntil([&] {
      opened = FindWindowA(nullptr, title);
      return opened != nullptr && IsWindowVisible(opened);
    });
    return opened;
  }
  void Close(HWND opened) {
    PostMessageA(opened, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(opened); })) << "Cancel did not close it";
    // The main window takes commands again once the modal loop has ended.
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main_) != FALSE; }));
  }

  testing::ScratchDir scratch_;
  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
};

TEST_F(RunningProgram, DialogsOpenCentredOnTheMainWindowAndWhollyOnItsWorkArea) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  const RECT main_rect = RectOf(main_);
  const LONG width = main_rect.right - main_rect.left, height = main_rect.bottom - main_rect.top;
  enum class Expected { kCentredOnMain, kCentredDownAgainstTheRightEdge, kCentredOnTheWorkArea };
  struct Place {
    const char* where;
    POINT main_at;
    bool minimised;
    Expected expected;
  };
  const POINT middle{(work.left + work.right - width) / 2, (work.top + work.bottom - height) / 2};
  const Place places[] = {
      {"in the middle of the work area", middle, false, Expected::kCentredOnMain},
      {"partly off the right of the work area", {work.right - width / 3, middle.y}, false,
       Expected::kCentredDownAgainstTheRightEdge},
      // Its rectangle then lies far off the screen.
      {"minimised near the top-left corner", {work.left, work.top}, true, Expected::kCentredOnTheWorkArea},
  };
  struct Opened {
    int command;
    const char* title;
  };
  const Opened dialogs[] = {{ID_PROGRAM_OPTIONS, "Program options"},
                            {ID_ABOUT, "About Spinmark Corvo"},
                            {ID_INSTRUCTIONS, "Spinmark Corvo - Instructions"},
                            {ID_BUG_REPORT, "Send Bug Report"},
                            {ID_REQUEST_FEATURE, "Request a Feature"}};
  for (const Place& place : places) {
    ASSERT_TRUE(SetWindowPos(main_, nullptr, place.main_at.x, place.main_at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    ASSERT_TRUE(WaitUntil([&] {
      const RECT now = RectOf(main_);
      return now.left == place.main_at.x && now.top == place.main_at.y;
    }));
    if (place.minimised) {
      PostMessageA(main_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      ASSERT_TRUE(WaitUntil([&] { return IsIconic(main_) != FALSE; })) << "the main window did not minimise";
    }
    for (const Opened& dialog : dialogs) {
      SCOPED_TRACE(::testing::Message() << dialog.title << ", main window " << place.where);
      HWND opened = Open(dialog.command, dialog.title);
      ASSERT_NE(opened, nullptr) << "it did not open";
      EXPECT_EQ(GetWindow(opened, GW_OWNER), main_);
      const RECT m = place.expected == Expected::kCentredOnTheWorkArea ? work : RectOf(main_);
      const RECT d = RectOf(opened);
      // Centred to within the pixel that halving an odd difference drops.
      EXPECT_LE(std::abs((d.top + d.bottom) - (m.top + m.bottom)), 1) << "top " << d.top << ", centred on " << m.top;
      if (place.expected == Expected::kCentredDownAgainstTheRightEdge) {
        EXPECT_EQ(d.right, work.right) << "main window at " << m.left;
      } else {
        EXPECT_LE(std::abs((d.left + d.right) - (m.left + m.right)), 1)
            << "left " << d.left << ", centred on " << m.left;
      }
      EXPECT_GE(d.left, work.left);
      EXPECT_GE(d.top, work.top);
      EXPECT_LE(d.right, work.right);
      EXPECT_LE(d.bottom, work.bottom);
      Close(opened);
    }
  }
}

}  // namespace
}  // namespace corvo::win32
