/*
 * Joins the program's core to its main window. The core is built with this object and reaches
 * timers, status texts, button faces and the tray through its methods, while OnMessage and
 * OnCommand carry timer ticks and button presses back to core_.loop. The window may be on screen,
 * minimised or hidden behind a tray icon; tray_place_ keeps track of the icon, and ShowTrayIcon,
 * OnRestore and RemoveTrayIcon work through it. OnInitDialog must have run before the core can use
 * the window.
 */
#include "win32/app/main_dialog.h"

#include <cstring>

#include "settings/config.h"
#include "settings/program_paths.h"
#include "ui/command_press.h"
#include "ui/main_window_layout.h"
#include "win32/app/about_dialog.h"
#include "win32/app/on_demand_calls.h"
#include "win32/app/options_dialog.h"
#include "win32/app/resource_ids.h"
#include "win32/app/resource_image.h"
#include "win32/app/single_instance.h"
#include "win32/app/support_forms.h"

namespace corvo::win32 {
namespace {

constexpr UINT kTrayIconId = 1;
constexpr const char* kGameSitePage = "https://www.pogo.com/games/ricochet";
// OnCommand hands the raw notification code to IsCommandPress, so the portable constants must
// equal the Windows ones.
static_assert(kButtonClicked == BN_CLICKED && kButtonDoubleClicked == BN_DOUBLECLICKED);

}  // namespace

// Each of the last three members takes a reference to one before it: m_display uses core_, and
// display_panel_ uses m_display. Members are built in the order of their declaration, so that
// order has to stay.
CBaseTemplateDlg::CBaseTemplateDlg(HWND parent)
    : CSkinDialog(IDD_MAIN, IDB_SKIN, parent),
      core_(desktop_, *this),
      m_display(core_.screen, core_.model, core_.settings, LoadBitmapImage(IDB_SKIN), LoadBitmapImage(IDB_MARKER)),
      display_panel_(m_display) {
  m_hIcon = LoadIconA(Instance(), MAKEINTRESOURCEA(IDI_APP));
  // The caption and the tray show the small picture drawn for their size, not the large one shrunk.
  small_icon_ = static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(IDI_APP), IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  if (small_icon_ == nullptr) small_icon_ = m_hIcon;
}

CBaseTemplateDlg::~CBaseTemplateDlg() {
  // From here on DefaultOwner finds no main window, and a dialog made without a parent gets no
  // owner.
  SetMainWindow(nullptr);
  RemoveTrayIcon();
  for (HICON icon : options_icons_)
    if (icon != nullptr) DestroyIcon(icon);
}

BOOL CBaseTemplateDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
  display_panel_.Attach(hwnd_, IDC_DISPLAY);
  // Loaded without LR_SHARED, so these two icons belong to this object and the destructor destroys
  // them; the application icons are shared and are left alone.
  options_icons_[0] = static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(IDI_FOLDER), IMAGE_ICON, 16, 16, 0));
  options_icons_[1] = static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(IDI_PLAY), IMAGE_ICON, 16, 16, 0));
  SetMainWindow(hwnd_);
  tray_icon_.cbSize = sizeof(tray_icon_);
  tray_icon_.hWnd = hwnd_;
  tray_icon_.uID = kTrayIconId;
  tray_icon_.uCallbackMessage = WM_TRAYNOTIFY;
  tray_icon_.hIcon = small_icon_;
  // strncpy fills the rest of the count with zeros, which also ends the text.
  std::strncpy(tray_icon_.szTip, "Spinmark Corvo", sizeof(tray_icon_.szTip) - 1);
  tray_icon_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;

  for (const ButtonPlace& place : kButtonLayout)
    SetWindowPos(Item(place.id), nullptr, place.top_left.x, place.top_left.y, kButtonWidth, kButtonHeight,
                 SWP_NOZORDER);
  // The panel lines up with the skin around it.
  RECT panel;
  GetWindowRect(Item(IDC_DISPLAY), &panel);
  SetWindowPos(Item(IDC_DISPLAY), nullptr, kDisplayPanelOrigin.x, kDisplayPanelOrigin.y, panel.right - panel.left,
               panel.bottom - panel.top, SWP_NOZORDER);
  // Has to follow the placement above, because on a dense screen it gives the panel a different
  // size.
  ApplyDisplayScaling();
  // Settings, always-on-top, the start-up sound, the counter texts and the first timers.
  core_.Start(CConfig(), reinterpret_cast<WindowId>(hwnd_), GetProgramDirectory());
  return TRUE;
}

void CBaseTemplateDlg::PlaceAlwaysOnTop(bool on) {
  if (on) ::SetForegroundWindow(hwnd_);
  // Position and size are ignored because of the two flags; only the stacking order changes.
  SetWindowPos(hwnd_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CBaseTemplateDlg::PlayStartSound(const std::string& path) { PlaySoundFile(path.c_str()); }

void CBaseTemplateDlg::ApplyDisplayScaling() {
  HDC screen = GetDC(nullptr);
  // The mean of both directions: 120 and 120 give 120. Without a size for this density the layout
  // stays as it is.
  const int dpi = (GetDeviceCaps(screen, LOGPIXELSX) + GetDeviceCaps(screen, LOGPIXELSY)) / 2;
  ReleaseDC(nullptr, screen);
  const Image skin = LoadBitmapImage(IDB_SKIN);
  const std::optional<Point> size = DenseScreenWindowSize(dpi, skin.Width(), skin.Height());
  if (!size) return;
  SetWindowPos(Item(IDC_DISPLAY), nullptr, kDisplayPanelOrigin.x, kDisplayPanelOrigin.y, kDisplayPanelDenseSize.x,
               kDisplayPanelDenseSize.y, SWP_NOZORDER);
  SetWindowPos(hwnd_, nullptr, 0, 0, size->x, size->y, SWP_NOMOVE | SWP_NOZORDER);
}

// The leading :: picks the Windows function; without it the name would mean this class's own
// method. With no callback given, the ticks arrive as WM_TIMER in OnMessage.
void CBaseTemplateDlg::SetTimer(uint32_t id, uint32_t ms) { ::SetTimer(hwnd_, id, ms, nullptr); }
void CBaseTemplateDlg::KillTimer(uint32_t id) { ::KillTimer(hwnd_, id); }
void CBaseTemplateDlg::SetStatusText(int slot, std::string_view text) { CSkinDialog::SetStatusText(slot, text, true); }
// Naming the base class is essential here: an unqualified call would call this method again
// without end.
void CBaseTemplateDlg::SetAutoPlayFace(bool stop_face) { CSkinDialog::SetAutoPlayFace(stop_face); }

bool CBaseTemplateDlg::IsAutoPlayButton(WindowId window) {
  // Item gives null for a missing control, so "no window" is ruled out before the comparison.
  return window != kNoWindow && reinterpret_cast<HWND>(window) == Item(IDC_AUTOPLAY);
}

bool CBaseTemplateDlg::CallTrayShell(TrayCall call) {
  return NotifyTrayIcon(call == TrayCall::kAdd ? NIM_ADD : NIM_MODIFY, tray_icon_);
}

bool CBaseTemplateDlg::ShowTrayIcon() {
  // tray_place_ decides which shell calls to make and remembers the outcome; the lambda only
  // carries them out.
  return tray_place_.Show([this](TrayCall call) { return CallTrayShell(call); });
}

void CBaseTemplateDlg::OnShellRestarted() {
  const bool icon_back = tray_place_.ShellRestarted([this](TrayCall call) { return CallTrayShell(call); });
  // Hidden with no icon it could not be brought back: on the taskbar, minimised, it can.
  if (!icon_back && !IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
}

void CBaseTemplateDlg::RemoveTrayIcon() {
  // The shell is called only while an icon is up, so OnClose and the destructor can both come
  // here.
  if (tray_place_.Shown()) NotifyTrayIcon(NIM_DELETE, tray_icon_);
  tray_place_.Forget();
}

void CBaseTemplateDlg::OnCommand(int id, int notification, HWND control) {
  // Controls also report events that are not presses, and menu commands come without a control
  // window, so both facts go into the test.
  if (!IsCommandPress(notification, control != nullptr)) return;
  switch (id) {
    case IDC_AUTOPLAY: core_.loop.OnAutoPlay(); break;
    case IDC_SHOWHINT:
    case IDOK: core_.loop.OnShowHint(); break;  // Enter presses the default button
    case IDC_PLAYHINT: core_.loop.OnPlayHint(); break;
    case IDC_COLLAPSE: OnCollapse(); break;
    case ID_PROGRAM_OPTIONS:
    case ID_TRAY_OPTIONS: OnProgramOptions(); break;
    case ID_ABOUT: OnAbout(); break;
    case ID_TRAY_RESTORE: OnRestore(); break;
    case ID_REQUEST_FEATURE: ShowFeatureRequestForm(hwnd_); break;
    case ID_WEBSITE: ShowMakerWebsite(); break;
    case ID_INSTRUCTIONS: ShowInstructions(); break;
    case ID_BUG_REPORT: ShowBugReportForm("hlpmenu", hwnd_); break;
    case ID_TOPICS: OpenInBrowser(kGameSitePage); break;
    // Posted, so that leaving by the menu takes the same way through OnClose as the window's close
    // button.
    case ID_APP_EXIT: PostMessageA(hwnd_, WM_CLOSE, 0, 0); break;
    case IDCANCEL: End(IDCANCEL); break;
    default: break;
  }
}

void CBaseTemplateDlg::OnCollapse() {
  // The change is worked out from the state before the switch, and its shift applies to both the
  // controls below the panel and the window height. With a shift of -100, a control at 300 goes to
  // 200 and a height of 400 becomes 300.
  const CollapseChange change = CollapseCommand(m_bExpanded == 1, core_.loop.AutoPlayActive());
  RECT window;
  GetWindowRect(hwnd_, &window);
  m_nCollapseOffset = kCollapseOffset;
  ShowWindow(Item(IDC_DISPLAY), change.panel_shown ? SW_SHOW : SW_HIDE);
  for (int id : kCollapseMovedControls) {
    RECT r;
    GetWindowRect(Item(id), &r);
    // GetWindowRect answers in screen coordinates, but SetWindowPos places a child within its
    // parent's client area. Both corners are mapped, hence the 2.
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(Item(id), nullptr, r.left, r.top + change.shift, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
  }
  SetWindowPos(hwnd_, nullptr, window.left, window.top, window.right - window.left,
               window.bottom - window.top + change.shift, SWP_NOZORDER);
  Enable(IDC_SHOWHINT, change.show_hint_enabled);
  SetText(IDC_COLLAPSE, change.button_text);
  m_bExpanded = change.expanded ? 1 : 0;
  SetCollapseFace(change.expanded);
}

void CBaseTemplateDlg::OnProgramOptions() {
  // With no parent given, the owner comes from DefaultOwner. The settings are read again only
  // after OK.
  OptionsDialog dialog(nullptr, core_.settings, core_.model, options_icons_[1], options_icons_[0]);
  if (dialog.DoModal() != IDOK) return;
  core_.ReloadSettings(CConfig());
}

void CBaseTemplateDlg::OnAbout() {
  CAboutDlg about(hwnd_);
  about.DoModal();
}

void CBaseTemplateDlg::OnRestore() {
  // The window comes back before the icon goes, so the user is never left with neither.
  ShowWindow(hwnd_, SW_RESTORE);
  RemoveTrayIcon();
}

void CBaseTemplateDlg::OnClose() {
  RemoveTrayIcon();
  End(IDCANCEL);
}

void CBaseTemplateDlg::OnTrayNotify(UINT icon_id, UINT event) {
  if (icon_id != kTrayIconId) return;
  // The window must be in the foreground before the menu opens, or a click elsewhere would not
  // close it.
  if (event == WM_RBUTTONDOWN || event == WM_CONTEXTMENU) {
    ::SetForegroundWindow(hwnd_);
    HMENU menu = LoadMenuA(Instance(), MAKEINTRESOURCEA(IDR_TRAYMENU));
    if (menu == nullptr) return;
    POINT p;
    GetCursorPos(&p);
    // The chosen item comes back as a WM_COMMAND to this window and ends in OnCommand, so the menu
    // can be destroyed straight afterwards.
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd_,
                   nullptr);
    // Lets the menu close when the user clicks elsewhere.
    PostMessageA(hwnd_, WM_NULL, 0, 0);
    DestroyMenu(menu);
  } else if (event == WM_LBUTTONDBLCLK) {
    ShowWindow(hwnd_, SW_RESTORE);
    RemoveTrayIcon();
    ::SetForegroundWindow(hwnd_);
  }
}

// A second start of the program asks this copy to show itself: from the tray or the taskbar,
// and in front, with whatever dialog it has open on top.
HWND CBaseTemplateDlg::OnShowRunningCopy() {
  // Restoring is kept to these two states, since SW_RESTORE would also shrink a maximised window.
  if (!IsWindowVisible(hwnd_) || IsIconic(hwnd_)) OnRestore();
  HWND front = hwnd_;
  // A modal dialog of this copy lies above the main window, which takes no input under it.
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    // The walk goes from the top of the stacking order down. A modal dialog disables its owner, so
    // the first visible and enabled window of this thread is the one that takes input.
    if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() && IsWindowVisible(w) && IsWindowEnabled(w)) {
      front = w;
      break;
    }
  }
  // The main window comes up too, under the dialog that then comes up above it.
  if (front != hwnd_) BringWindowToTop(hwnd_);
  ::SetForegroundWindow(front);
  return front;
}

bool CBaseTemplateDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // The same text gives the same number in every process, which is how two copies understand each
  // other. Zero means the registration failed; it is also WM_NULL, which the tray menu posts,
  // hence the test for it below.
  static const UINT show_running_copy = RegisterWindowMessageA(kShowRunningCopyMessage);
  if (msg == show_running_copy && msg != 0) {
    result = reinterpret_cast<LRESULT>(OnShowRunningCopy());
    return true;
  }
  // Sent to every top-level window when the shell starts again, without the icons it showed.
  static const UINT shell_restarted = RegisterWindowMessageA("TaskbarCreated");
  if (msg == shell_restarted && msg != 0) {
    OnShellRestarted();
    result = 0;
    return true;
  }
  switch (msg) {
    case WM_TIMER: core_.loop.OnTimer(uint32_t(wp)); result = 0; return true;
    case WM_CLOSE: OnClose(); result = 0; return true;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits itself, so they are masked off: 0xF022 counts as
      // SC_MINIMIZE, 0xF020. The answer is false so that the window still minimises; the timer's
      // tick then goes to core_.loop.
      if ((wp & 0xFFF0) == SC_MINIMIZE && core_.settings.MinimizeToTray) SetTimer(TIMER_TRAY_HIDE, kTrayHidePeriodMs);
      return false;
    case WM_TRAYNOTIFY: OnTrayNotify(UINT(wp), UINT(lp)); result = 0; return true;
    case WM_QUERYDRAGICON: result = reinterpret_cast<LRESULT>(m_hIcon); return true;
    case WM_PAINT:
      if (IsIconic(hwnd_)) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        SendMessageA(hwnd_, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        RECT r;
        GetClientRect(hwnd_, &r);
        // Centres the icon, rounding an odd remainder up: a width of 35 and an icon of 32 give (35
        // - 32 + 1) / 2 = 2.
        const int x = (r.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (r.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
        DrawIcon(dc, x, y, m_hIcon);
        EndPaint(hwnd_, &ps);
        result = 0;
        return true;
      }
      break;
  }
  return CSkinDialog::OnMessage(msg, wp, lp, result);
}

}  // namespace corvo::win32
