// corvo-probe: looks at and nudges the windows of a running Spinmark Corvo from
// outside, for the end-to-end scripts. It prints what it finds; the scripts
// click with real pointer input.
//
//   corvo-probe wait TITLE SECONDS       waits for a visible top-level window; prints its rectangle
//   corvo-probe rect TITLE [ID]          the window's (or its control's) screen rectangle: L T R B
//   corvo-probe visible TITLE            "yes" and exit 0 when the window is visible, "no" and exit 1
//                                        when it is hidden
//   corvo-probe enabled TITLE [ID]       "yes" and exit 0 when the window (or its control) takes input,
//                                        "no" and exit 1 when it does not
//   corvo-probe count TITLE              how many top-level windows, shown or hidden, have the title
//   corvo-probe foreground               the titles of the window in front and of the one under the pointer
//   corvo-probe status TITLE             the five status texts, one per line; exit 1 with a message
//                                        when the window gave no answer
//   corvo-probe command TITLE ID [CODE]  posts a command to the window as a menu entry sends it, or
//                                        with CODE 1 as an accelerator key does
//   corvo-probe tray TITLE EVENT         posts the tray icon's callback: rclick or dblclick
//   corvo-probe minimise TITLE           posts the minimise system command
//   corvo-probe move TITLE X Y           moves the window's top-left corner to X Y, keeping its size
//   corvo-probe slider TITLE ID POS      moves a track bar as a drag would
//   corvo-probe check TITLE ID           clicks a check box or button (BM_CLICK)
//   corvo-probe menu-rect                the open popup menu's rectangle
//   corvo-probe dpi TITLE                the pixels per inch GetDpiForWindow reports for the window
//                                        (exit 3 where the system has no such call or it answers 0)
//   corvo-probe colour-profile TITLE     the path of the colour profile the system names for the
//                                        window's monitor, and its size in bytes (exit 3: none)
//   corvo-probe resources TITLE          the window's process: GDI and USER objects, working set and
//                                        its peak in KB, as "gdi N user N memory KB peak KB". Where
//                                        the platform does not count objects (Wine), GDI objects are
//                                        counted in the process's GDI handle table and USER objects
//                                        are its windows. A figure that cannot be read prints as -1
//                                        and the exit code is 3.
//
// Exit codes: 0 done or yes, 1 no (the window or control is there and the answer is no) or the
// action failed, 2 bad command line, 3 a figure could not be read, 4 no such window, control or
// menu (for wait: none appeared in time). A "no" must be told from "not there" and from Wine
// failing, so the yes/no verbs also print their answer.
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ui/status_answer.h"

namespace {

constexpr UINT kTrayNotify = 0x419;

constexpr int kYes = 0;
constexpr int kNo = 1;
constexpr int kBadCommandLine = 2;
constexpr int kUnreadFigure = 3;
constexpr int kNotFound = 4;

// Every top-level window with the title, shown or hidden: the first found, and how many (two
// copies of a program show as two).
struct TitleSearch {
  const char* title;
  HWND found;
  int count;
};

BOOL CALLBACK MatchTitle(HWND h, LPARAM lp) {
  auto* s = reinterpret_cast<TitleSearch*>(lp);
  char text[512] = "";
  GetWindowTextA(h, text, sizeof text);
  if (std::strcmp(text, s->title) != 0) return TRUE;
  if (s->found == nullptr) s->found = h;
  ++s->count;
  return TRUE;
}

TitleSearch SearchTitled(const char* title) {
  TitleSearch s{title, nullptr, 0};
  EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&s));
  return s;
}

HWND FindTitled(const char* title) { return SearchTitled(title).found; }

// A window's title, or "(none)" for no window; a failed read leaves nothing half-written.
std::string TitleOf(HWND h) {
  if (h == nullptr) return "(none)";
  char text[256];
  const int n = GetWindowTextA(h, text, sizeof text);
  return std::string(text, n > 0 ? size_t(n) : 0);
}

void PrintRect(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  std::printf("%ld %ld %ld %ld\n", long(r.left), long(r.top), long(r.right), long(r.bottom));
}

// One entry of the GDI handle table the process environment block points to.
#pragma pack(push, 1)
struct GdiHandleEntry {
  UINT64 object;
  ULONG owner;
  USHORT unique;  // bit 7: a stock object
  UCHAR type;     // 0: a free entry
  UCHAR flags;
  UINT64 user_data;
};
#pragma pack(pop)
static_assert(sizeof(GdiHandleEntry) == 24, "the table's layout");
constexpr size_t kGdiHandles = 0x10000;

// Reads a value of the other process; false when it cannot be read whole.
template <typename T>
bool ReadRemote(HANDLE process, UINT_PTR address, T& value) {
  SIZE_T got = 0;
  return address != 0 && ReadProcessMemory(process, reinterpret_cast<const void*>(address), &value, sizeof value, &got) &&
         got == sizeof value;
}

// NtQueryInformationThread's ThreadBasicInformation, which the toolchain's headers leave out.
struct ThreadBasics {
  LONG exit_status;
  PVOID teb;
  CLIENT_ID client;
  ULONG_PTR affinity;
  LONG priority;
  LONG base_priority;
};

// Where the process keeps its GDI handle table: its PEB's GdiSharedHandleTable. A 32-bit process in a
// 64-bit Wine prefix leaves that field empty and keeps the table in its 64-bit PEB instead, which its
// thread's 32-bit TEB names in GdiBatchCount (TEB64, then its Peb at 0x60, the field at 0xF8).
UINT_PTR GdiTableAddress(HANDLE process, DWORD thread_id) {
  PROCESS_BASIC_INFORMATION basic{};
  ULONG length = 0;
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, &length) != 0) return 0;
  const UINT_PTR peb = reinterpret_cast<UINT_PTR>(basic.PebBaseAddress);
  UINT_PTR table = 0;
  if (ReadRemote(process, peb + (sizeof(void*) == 8 ? 0xF8 : 0x94), table) && table != 0) return table;
  if (sizeof(void*) == 8) return 0;
  HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, thread_id);
  if (thread == nullptr) return 0;
  ThreadBasics basics{};
  const bool have_teb =
      NtQueryInformationThread(thread, THREADINFOCLASS(0), &basics, sizeof basics, &length) == 0 && basics.teb != nullptr;
  CloseHandle(thread);
  ULONG teb64 = 0;
  UINT64 peb64 = 0, table64 = 0;
  if (!have_teb || !ReadRemote(process, reinterpret_cast<UINT_PTR>(basics.teb) + 0xF70, teb64) ||
      !ReadRemote(process, UINT_PTR(teb64) + 0x60, peb64) || peb64 > UINT32_MAX ||
      !ReadRemote(process, UINT_PTR(peb64) + 0xF8, table64) || table64 > UINT32_MAX)
    return 0;
  return UINT_PTR(table64);
}

// Live GDI objects of the process other than the stock ones; -1 when the table cannot be read.
long CountGdiHandles(HANDLE process, DWORD thread_id) {
  const UINT_PTR table_address = GdiTableAddress(process, thread_id);
  if (table_address == 0) return -1;
  auto* table = reinterpret_cast<GdiHandleEntry*>(table_address);
  SIZE_T got = 0;
  // Entries are handed out from the front, so the first block never used ends the table. Reading further
  // would bring the untouched rest of the table into the program's memory and make it look as if it grew.
  constexpr size_t kBlock = 4096 / sizeof(GdiHandleEntry);
  std::vector<GdiHandleEntry> block(kBlock);
  long count = 0;
  for (size_t first = 0; first < kGdiHandles; first += kBlock) {
    const size_t n = std::min(kBlock, kGdiHandles - first);
    if (!ReadProcessMemory(process, table + first, block.data(),
                           n * sizeof(GdiHandleEntry), &got))
      return -1;
    bool used = false;
    for (size_t i = 0; i < n; ++i) {
      const GdiHandleEntry& e = block[i];
      count += e.type != 0 && (e.unique & 0x80) == 0;
      used = used || e.object != 0 || e.owner != 0 || e.unique != 0 || e.type != 0;
    }
    if (!used) break;
  }
  return count;
}

struct WindowCount {
  DWORD pid;
  long count;
};

BOOL CALLBACK CountChild(HWND h, LPARAM param) {
  auto* c = reinterpret_cast<WindowCount*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  c->count += pid == c->pid;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND h, LPARAM param) {
  CountChild(h, param);
  EnumChildWindows(h, CountChild, param);
  return TRUE;
}

int PrintResources(HWND window) {
  DWORD pid = 0;
  const DWORD thread_id = GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (process == nullptr) return kUnreadFigure;
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  const BOOL have_memory = GetProcessMemoryInfo(process, &memory, sizeof memory);
  long gdi = long(GetGuiResources(process, GR_GDIOBJECTS));
  long user = long(GetGuiResources(process, GR_USEROBJECTS));
  if (gdi == 0 && user == 0) {
    gdi = CountGdiHandles(process, thread_id);
    WindowCount windows{pid, 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    user = windows.count;
  }
  std::printf("gdi %ld user %ld memory %llu peak %llu\n", gdi, user,
              have_memory ? static_cast<unsigned long long>(memory.WorkingSetSize / 1024) : 0ull,
              have_memory ? static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024) : 0ull);
  CloseHandle(process);
  return have_memory && gdi > 0 && user > 0 ? 0 : kUnreadFigure;
}

// The status texts arrive at a message-only window of ours, sent from the window asked.
struct StatusAnswer {
  HWND from;
  std::optional<std::vector<std::string>> texts;
};

LRESULT CALLBACK StatusAnswerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_COPYDATA) return DefWindowProcA(h, msg, wp, lp);
  auto* answer = reinterpret_cast<StatusAnswer*>(GetWindowLongPtrA(h, GWLP_USERDATA));
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
  if (answer == nullptr || reinterpret_cast<HWND>(wp) != answer->from || data->dwData != corvo::kStatusAnswerTag)
    return FALSE;
  answer->texts = corvo::UnpackStatusTexts(
      std::string_view(static_cast<const char*>(data->lpData), data->lpData != nullptr ? data->cbData : 0),
      corvo::kStatusAnswerTexts);
  return answer->texts ? TRUE : FALSE;
}

int PrintStatus(HWND window, const char* title) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = StatusAnswerProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CorvoProbeStatusAnswer";
  RegisterClassA(&wc);
  HWND receiver = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  if (receiver == nullptr) {
    std::fprintf(stderr, "corvo-probe: cannot make a window to receive the status texts\n");
    return 1;
  }
  StatusAnswer answer{window, std::nullopt};
  SetWindowLongPtrA(receiver, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answer));
  // The answer is sent to the receiver while this waits; no SMTO_BLOCK, so it is taken meanwhile.
  DWORD_PTR answered = 0;
  SendMessageTimeoutA(window, RegisterWindowMessageA(corvo::kStatusTextQuery), reinterpret_cast<WPARAM>(receiver), 0,
                      SMTO_ABORTIFHUNG, 5000, &answered);
  DestroyWindow(receiver);
  if (!answer.texts) {
    std::fprintf(stderr, "corvo-probe: \"%s\" gave no status texts\n", title);
    return 1;
  }
  for (const std::string& text : *answer.texts) std::printf("%s\n", text.c_str());
  return 0;
}

int Answer(bool yes) {
  std::printf("%s\n", yes ? "yes" : "no");
  return yes ? kYes : kNo;
}

int Usage() {
  std::fprintf(stderr,
               "usage: corvo-probe wait|rect|visible|enabled|status|command|tray|minimise|move|slider|check|menu-rect|"
               "resources|dpi|colour-profile|foreground|count ...\n"
               "exit codes: 0 done or yes, 1 no or failed, 2 bad command line, 3 a figure could not be read,\n"
               "4 no such window, control or menu\n");
  return kBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string verb = argv[1];
  if (verb == "menu-rect") {
    HWND menu = FindWindowA("#32768", nullptr);
    if (menu == nullptr || !IsWindowVisible(menu)) return kNotFound;
    PrintRect(menu);
    return 0;
  }
  if (verb == "foreground") {
    // The window in front and the one under the pointer, by title: what a press would reach.
    POINT cursor{};
    GetCursorPos(&cursor);
    std::printf("front %s\nunder %s\n", TitleOf(GetForegroundWindow()).c_str(),
                TitleOf(GetAncestor(WindowFromPoint(cursor), GA_ROOT)).c_str());
    return 0;
  }
  if (argc < 3) return Usage();
  const char* title = argv[2];
  if (verb == "wait") {
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 30;
    for (int i = 0; i < seconds * 10; ++i) {
      HWND h = FindTitled(title);
      if (h != nullptr && IsWindowVisible(h)) {
        PrintRect(h);
        return 0;
      }
      Sleep(100);
    }
    return kNotFound;
  }
  if (verb == "count") {
    std::printf("%d\n", SearchTitled(title).count);
    return 0;
  }
  HWND window = FindTitled(title);
  if (window == nullptr) {
    if (verb == "status") std::fprintf(stderr, "corvo-probe: no window \"%s\" to give status texts\n", title);
    return kNotFound;
  }
  const int id = argc > 3 ? std::atoi(argv[3]) : 0;
  // The control ID names, or the window itself, for the verbs that take a control.
  const bool on_control = verb == "rect" || verb == "enabled" || verb == "slider" || verb == "check";
  HWND target = on_control && argc > 3 ? GetDlgItem(window, id) : window;
  if (target == nullptr) return kNotFound;
  if (verb == "visible") return Answer(IsWindowVisible(window) != FALSE);
  if (verb == "enabled") return Answer(IsWindowEnabled(target) != FALSE);
  if (verb == "rect") {
    PrintRect(target);
    return 0;
  }
  if (verb == "status") return PrintStatus(window, title);
  if (verb == "command" && argc > 3) {
    const int code = argc > 4 ? std::atoi(argv[4]) : 0;
    return PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), 0) ? 0 : 1;
  }
  if (verb == "resources") return PrintResources(window);
  if (verb == "dpi") {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    const auto dpi_for_window = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    const UINT dpi = dpi_for_window != nullptr ? dpi_for_window(window) : 0;
    if (dpi == 0) return kUnreadFigure;
    std::printf("%u\n", dpi);
    return 0;
  }
  if (verb == "colour-profile") {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info)) return kUnreadFigure;
    HDC dc = CreateDCW(L"DISPLAY", info.szDevice, nullptr, nullptr);
    if (dc == nullptr) return kUnreadFigure;
    wchar_t path[MAX_PATH + 1] = {};
    DWORD length = MAX_PATH;
    const BOOL named = GetICMProfileW(dc, &length, path);
    DeleteDC(dc);
    if (!named) return kUnreadFigure;
    WIN32_FILE_ATTRIBUTE_DATA file{};
    const long long size = GetFileAttributesExW(path, GetFileExInfoStandard, &file)
                               ? (static_cast<long long>(file.nFileSizeHigh) << 32) | file.nFileSizeLow
                               : -1;
    std::printf("%ls %lld\n", path, size);
    return size >= 0 ? 0 : kUnreadFigure;
  }
  if (verb == "minimise") return PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
  if (verb == "move" && argc > 4) {
    const UINT keep = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    return SetWindowPos(window, nullptr, std::atoi(argv[3]), std::atoi(argv[4]), 0, 0, keep) ? 0 : 1;
  }
  if (verb == "tray" && argc > 3) {
    const std::string event = argv[3];
    const LPARAM code = event == "rclick" ? WM_RBUTTONDOWN : event == "dblclick" ? WM_LBUTTONDBLCLK : 0;
    if (code == 0) return Usage();
    return PostMessageA(window, kTrayNotify, 1, code) ? 0 : 1;
  }
  if (verb == "slider" && argc > 4) {
    HWND slider = target;
    const int pos = std::atoi(argv[4]);
    SendMessageA(slider, TBM_SETPOS, TRUE, pos);
    SendMessageA(window, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, pos), reinterpret_cast<LPARAM>(slider));
    return 0;
  }
  if (verb == "check" && argc > 3) {
    PostMessageA(target, BM_CLICK, 0, 0);
    return 0;
  }
  return Usage();
}
