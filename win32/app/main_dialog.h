#pragma once
// The main window: owns the program's core and the display panel, forwards
// its timers and buttons to the control loop, and keeps the menus, the tray
// icon and the collapse layout.
#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "app/control_view.h"
#include "app/program_core.h"
#include "app/tray_icon.h"
#include "ui/corvo_display.h"
#include "win32/app/display_panel.h"
#include "win32/app/skin_dialog.h"
#include "win32/desktop/win32_desktop.h"

namespace corvo::win32 {

class CBaseTemplateDlg : public CSkinDialog, public ControlView {
 public:
  explicit CBaseTemplateDlg(HWND parent = nullptr);
  ~CBaseTemplateDlg() override;

  // --- ControlView.
  void SetTimer(uint32_t id, uint32_t ms) override;
  void KillTimer(uint32_t id) override;
  void SetStatusText(int slot, std::string_view text) override;
  void SetAutoPlayFace(bool stop_face) override;
  void SetGameState(std::string_view text) override { m_display.SetGameState(text); }
  void ShowMoves(const MoveList& moves) override { m_display.ShowMoves(moves); }
  void SetCursorPos(Point screen) override { ::SetCursorPos(screen.x, screen.y); }
  bool IsAutoPlayButton(WindowId window) override;
  bool IsBugReportFormOpen() override { return BugReportFormOpen(desktop_); }
  bool ShowTrayIcon() override;
  void HideMainWindow() override { ShowWindow(hwnd_, SW_HIDE); }
  void PlaceAlwaysOnTop(bool on) override;
  void PlayStartSound(const std::string& path) override;

 protected:
  BOOL OnInitDialog() override;
  void OnCommand(int id, int notification, HWND control) override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  void OnCollapse();
  void OnProgramOptions();
  void OnAbout();
  void OnRestore();
  void OnClose();
  void OnTrayNotify(UINT icon_id, UINT event);
  void OnShellRestarted();
  HWND OnShowRunningCopy();
  bool CallTrayShell(TrayCall call);
  void ApplyDisplayScaling();
  void RemoveTrayIcon();

  Win32Desktop desktop_;
  ProgramCore core_;
  CorvoDisplay m_display;  // what the panel shows, decided in portable code
  DisplayPanel display_panel_;  // the Win32 control that paints it
  HICON m_hIcon = nullptr;
  HICON small_icon_ = nullptr;  // shared: the system frees it
  HICON options_icons_[2] = {nullptr, nullptr};
  NOTIFYICONDATAA tray_icon_{};
  TrayIconPlace tray_place_;
};

}  // namespace corvo::win32
