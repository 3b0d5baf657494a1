/*
 * Shows the report and feature forms, the instructions box and the maker's page. Both forms go
 * through RunForm, which builds a window by hand and runs its own message loop until FormProc
 * marks the shared FormState as done. The Send button appends the text to a local file beside the
 * program; nothing here transmits it. The instructions use an ordinary message box, moved over its
 * owner by a hook that is installed just for that call.
 */
#include "win32/app/support_forms.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "app/control_view.h"
#include "settings/program_paths.h"
#include "win32/app/dialog.h"
#include "win32/app/on_demand_calls.h"

namespace corvo::win32 {
namespace {

constexpr const char* kMakerWebsite = "https://www.quillfern.example/";
constexpr const char* kInstructions =
    "1. Open Spinmark in your web browser and leave its window where you can see it.\r\n"
    "2. Spinmark Corvo finds the game by itself: the status line says \"Monitoring game...\".\r\n"
    "3. Show Hint marks the next move on the display; Play Hint plays it once.\r\n"
    "4. AutoPlay plays game after game until you press STOP, or hold the mouse button still "
    "for three seconds anywhere but on the AutoPlay button.\r\n"
    "5. Options > Program options sets the play speed, the play time and the sound.";

// Send and Cancel use IDOK and IDCANCEL, the ids IsDialogMessageA works with for Enter and Esc.
enum : int { kEditId = 100, kSendId = IDOK, kCancelId = IDCANCEL };

// Lives on RunForm's stack and is reached by FormProc through the window's user data. RunForm
// fills in edit, and FormProc sets done to end the loop.
struct FormState {
  const char* file_name;
  std::string context;
  HWND edit = nullptr;
  bool done = false;
};

void SaveReport(const FormState& state, const std::string& text) {
  // Append keeps earlier reports, and binary mode writes the \r\n pairs as they stand instead of
  // turning them into \r\r\n.
  std::FILE* f = std::fopen(ReportFilePath(state.file_name).c_str(), "ab");
  if (f == nullptr) return;
  const std::time_t now = std::time(nullptr);
  // Starts empty, so an entry is still written without a time if localtime fails.
  char stamp[32] = "";
  if (const std::tm* t = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", t);
  // A feature request's heading ends in [feature]; a bug report has its caller's context in the
  // brackets.
  std::fprintf(f, "---- %s  Spinmark Corvo 1.3  [%s]\r\n%s\r\n", stamp, state.context.c_str(), text.c_str());
  std::fclose(f);
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Null for the messages sent during CreateWindowExA, since RunForm stores the pointer only
  // afterwards; hence the null tests below.
  auto* state = reinterpret_cast<FormState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_COMMAND:
      if (state != nullptr && (LOWORD(wp) == kSendId || LOWORD(wp) == kCancelId)) {
        if (LOWORD(wp) == kSendId) {
          const int n = GetWindowTextLengthA(state->edit);
          // One byte more than the length for the terminating null. An empty box gives a one-byte
          // buffer and still saves an entry, with a heading and no text.
          std::vector<char> text(size_t(n) + 1);
          GetWindowTextA(state->edit, text.data(), n + 1);
          SaveReport(*state, text.data());
        }
        DestroyWindow(hwnd);
      }
      return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_DESTROY:
      // Send, Cancel and the close box all end in DestroyWindow, so this one place stops the loop
      // for each of them.
      if (state != nullptr) state->done = true;
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// A small modal form with a text box; the owner's timers keep running while it is open.
void RunForm(const char* class_name, const char* title, const char* prompt, const char* file_name,
             const std::string& context, HWND owner) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = FormProc;
  wc.hInstance = Instance();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = class_name;
  RegisterClassA(&wc);  // a second registration fails harmlessly

  FormState state{file_name, context};
  HWND form = CreateWindowExA(WS_EX_DLGMODALFRAME, class_name, title, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              CW_USEDEFAULT, CW_USEDEFAULT, 380, 260, owner, nullptr, Instance(), nullptr);
  if (form == nullptr) return;
  SetWindowLongPtrA(form, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  // A stock font belongs to the system and needs no deletion.
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  auto add = [&](const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
    HWND c = CreateWindowExA(cls == std::string("EDIT") ? WS_EX_CLIENTEDGE : 0, cls, text, WS_CHILD | WS_VISIBLE | style,
                             x, y, w, h, form, reinterpret_cast<HMENU>(INT_PTR(id)), Instance(), nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return c;
  };
  add("STATIC", prompt, 0, 12, 10, 350, 32, -1);
  state.edit = add("EDIT", "", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 12, 44, 350, 140, kEditId);
  add("BUTTON", "Send", BS_DEFPUSHBUTTON | WS_TABSTOP, 196, 194, 80, 24, kSendId);
  add("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 282, 194, 80, 24, kCancelId);
  CentreOnOwner(form);
  ShowWindow(form, SW_SHOW);
  SetFocus(state.edit);
  // Disabling the owner is what makes the form modal; messages for other windows of this thread,
  // timers included, are still dispatched by the loop below.
  if (owner != nullptr) EnableWindow(owner, FALSE);
  MSG msg;
  while (!state.done && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // Gives this plain window a dialog's keyboard handling, such as Tab between controls; only
    // what it leaves is dispatched here.
    if (!IsDialogMessageA(form, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  if (owner != nullptr) {
    // The form was destroyed while its owner was still disabled, so Windows may have activated
    // some other window. The owner is enabled first, then brought back to the front.
    EnableWindow(owner, TRUE);
    SetForegroundWindow(owner);
  }
  // This inner loop has swallowed the quit message; posting it again with the same exit code lets
  // the caller's loop end too.
  if (msg.message == WM_QUIT) PostQuitMessage(int(msg.wParam));
}

// While the instructions are open: each message box moved over its owner once it has placed itself
// in the middle of the screen, before it is shown.
HHOOK g_centring_hook = nullptr;
LRESULT CALLBACK CentreMessageBox(int code, WPARAM wp, LPARAM lp) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lp);
  // This hook type runs after the window procedure has handled the message, so the box's own
  // placement at WM_INITDIALOG is already done and cannot undo the move.
  if (code == HC_ACTION && call->message == WM_INITDIALOG) CentreOnOwner(call->hwnd);
  return CallNextHookEx(g_centring_hook, code, wp, lp);
}

}  // namespace

// SaveReport builds its path here too, so a caller that wants to name the file gets the same
// place.
std::string ReportFilePath(const char* file_name) { return ResolvePath(GetProgramDirectory(), file_name); }

void ShowFeatureRequestForm(HWND owner) {
  RunForm("libFRDlg", "Request a Feature", "What would you like Spinmark Corvo to do? Your request is saved "
          "in FeatureRequests.txt beside the program; send us that file.", "FeatureRequests.txt", "feature", owner);
}

void ShowMakerWebsite() { OpenInBrowser(kMakerWebsite); }

// Owned by the program's window, so the topmost main window cannot hide it.
void ShowInstructions() {
  // Limited to the current thread, so no module handle is needed and other programs' windows are
  // untouched. If the hook fails, the box still appears, just not centred on its owner.
  g_centring_hook = SetWindowsHookExA(WH_CALLWNDPROCRET, CentreMessageBox, nullptr, GetCurrentThreadId());
  MessageBoxA(DefaultOwner(), kInstructions, "Spinmark Corvo - Instructions", MB_OK | MB_ICONINFORMATION);
  // MessageBoxA returns only once the box is closed, so the hook lasts exactly as long as the box.
  if (g_centring_hook != nullptr) UnhookWindowsHookEx(g_centring_hook);
  g_centring_hook = nullptr;
}

void ShowBugReportForm(const std::string& context, HWND owner) {
  RunForm(kBugReportFormClass, kBugReportFormTitle, "What went wrong? Your report is saved in BugReports.txt beside the "
          "program; send us that file.", "BugReports.txt", context, owner);
}

}  // namespace corvo::win32
