#pragma once
// The main window: owns the engine, the game screen, the display panel and
// the control loop, forwards its timers and buttons to the loop, and keeps
// the menus, the tray icon and the collapse layout.
#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "app/control_loop.h"
#include "app/control_view.h"
#include "app/tray_icon.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "settings/settings.h"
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
  void SetGameState(std::string_view text) override { display_.SetGameState(text); }
  void ShowMoves(const MoveList& moves) override { display_.ShowMoves(moves); }
  void SetCursorPos(Point screen) override { ::SetCursorPos(screen.x, screen.y); }
  bool IsAutoPlayButton(WindowId window) override;
  bool IsBugReportFormOpen() override { return BugReportFormOpen(desktop_); }
  bool ShowTrayIcon() override;
  void HideMainWindow() override { ShowWindow(hwnd_, SW_HIDE); }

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
  bool CallTrayShell(TrayCall call);
  void ApplyAlwaysOnTop();
  void ApplyDisplayScaling();
  void RemoveTrayIcon();

  Win32Desktop desktop_;
  GameModel model_;
  Settings settings_;
  Engine m_engine;
  GameScreen m_screen;
  CorvoDisplay display_;
  DisplayPanel m_display;
  ControlLoop loop_;
  HICON m_hIcon = nullptr;
  HICON options_icons_[2] = {nullptr, nullptr};
  NOTIFYICONDATAA tray_icon_{};
  TrayIconPlace tray_place_;
};

}  // namespace corvo::win32
