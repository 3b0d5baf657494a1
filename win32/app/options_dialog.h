#pragma once
// The "Program options" dialog window on the portable form model: the window
// shows the model's state and forwards the user's clicks to it.
#include <windows.h>

#include "engine/game_model.h"
#include "settings/settings.h"
#include "ui/program_options.h"
#include "win32/app/dialog.h"

namespace corvo::win32 {

class OptionsDialog : public Dialog {
 public:
  OptionsDialog(HWND parent, Settings& settings, GameModel& model, HICON play_icon, HICON folder_icon);

 protected:
  BOOL OnInitDialog() override;
  void OnCommand(int id, int notification, HWND control) override;
  bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
  void OnOK() override;

 private:
  // The model's fields and rules into the controls, and the controls back.
  void PushToControls();
  void ReadControls();
  void Browse();

  CProgramOptions form_;
  Settings& settings_;
  GameModel& model_;
  HICON play_icon_;
  HICON folder_icon_;
};

}  // namespace corvo::win32
