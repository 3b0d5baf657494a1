/*
 * Runs the options window as a thin layer over form_, which holds the values and decides what each
 * choice changes. Clicks that can alter other controls go round in a fixed order: ReadControls,
 * the form's handler, then PushToControls. The slider updates the form as it moves, and only OnOK
 * hands the form the settings, model and config to write to. Settings and model are held by
 * reference, so both must outlive the dialog.
 */
#include "win32/app/options_dialog.h"

#include <commctrl.h>

#include "settings/config.h"
#include "settings/program_paths.h"
#include "win32/app/on_demand_calls.h"
#include "win32/app/resource_ids.h"

namespace corvo::win32 {

OptionsDialog::OptionsDialog(HWND parent, Settings& settings, GameModel& model, HICON play_icon, HICON folder_icon)
    : Dialog(IDD_OPTIONS, parent),
      settings_(settings),
      model_(model),
      play_icon_(play_icon),
      folder_icon_(folder_icon) {}

BOOL OptionsDialog::OnInitDialog() {
  HWND slider = Item(IDC_OPT_SLIDER);
  SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELPARAM(kPlaySpeedMin, kPlaySpeedMax));
  SendMessageA(slider, TBM_SETTICFREQ, 1, 0);
  SendMessageA(Item(IDC_OPT_BROWSE), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(folder_icon_));
  SendMessageA(Item(IDC_OPT_TEST), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(play_icon_));
  HWND list = Item(IDC_OPT_PLAYTIME);
  // CB_ADDSTRING needs a null-terminated string; the temporary one lives until SendMessageA
  // returns.
  for (const PlayTimeLimit& limit : PlayTimeLimits)
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(limit.text).c_str()));
  // The form is loaded before the push, since PushToControls shows nothing but the form's fields.
  form_.OnInitDialog(settings_);
  PushToControls();
  return TRUE;
}

// Overwrites the controls from the form, so whatever the user has typed or ticked is lost unless
// ReadControls has run first.
void OptionsDialog::PushToControls() {
  SetChecked(IDC_OPT_ONTOP, form_.AlwaysOnTop == 1);
  SetChecked(IDC_OPT_HINT, form_.AlwaysHint == 1);
  SetChecked(IDC_OPT_TRAY, form_.MinimizeToTray == 1);
  SetChecked(IDC_OPT_PLAYAGAIN, form_.AlwaysPlayAgain == 1);
  SetChecked(IDC_OPT_SOUND, form_.PlaySoundOnStart2 == 1);
  SetText(IDC_OPT_SOUNDFILE, form_.SoundFile);
  SendMessageA(Item(IDC_OPT_PLAYTIME), CB_SETCURSEL, WPARAM(form_.PlayTimeSelection()), 0);
  SendMessageA(Item(IDC_OPT_SLIDER), TBM_SETPOS, TRUE, form_.SliderPosition());
  SetText(IDC_OPT_SPEEDGROUP, form_.SpeedLabel());
  const bool sound = form_.SoundControlsEnabled();
  for (int id : {IDC_OPT_SOUNDFILE, IDC_OPT_TEST, IDC_OPT_BROWSE}) Enable(id, sound);
  Enable(IDC_OPT_PLAYTIME, form_.PlayTimeListEnabled());
}

// Collects just the controls that have no handler of their own. The sound and play-again boxes,
// the play time list and the slider reach the form through OnCommand and OnMessage instead.
void OptionsDialog::ReadControls() {
  form_.SetAlwaysOnTop(Checked(IDC_OPT_ONTOP));
  form_.SetAlwaysHint(Checked(IDC_OPT_HINT));
  form_.SetMinimizeToTray(Checked(IDC_OPT_TRAY));
  form_.SetSoundFile(Text(IDC_OPT_SOUNDFILE));
}

void OptionsDialog::Browse() {
  char path[MAX_PATH] = "*.wav";
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = hwnd_;  // kept disabled while the file dialog is open
  ofn.lpstrFile = path;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrDefExt = "wav";
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY;
  if (!ShowOpenFileDialog(ofn)) return;
  form_.SetSoundFile(path);
  SetText(IDC_OPT_SOUNDFILE, form_.SoundFile);
}

void OptionsDialog::OnCommand(int id, int notification, HWND control) {
  switch (id) {
    case IDC_OPT_SOUND:
      ReadControls();
      form_.OnPlaySoundClicked(Checked(IDC_OPT_SOUND));
      PushToControls();
      return;
    case IDC_OPT_PLAYAGAIN:
      ReadControls();
      form_.OnPlayAgainClicked(Checked(IDC_OPT_PLAYAGAIN));
      PushToControls();
      return;
    case IDC_OPT_PLAYTIME:
      // The list also sends notifications for opening, closing and focus; only a changed selection
      // may reach the form.
      if (notification == CBN_SELCHANGE) {
        ReadControls();
        form_.OnPlayTimeSelected(int(SendMessageA(Item(IDC_OPT_PLAYTIME), CB_GETCURSEL, 0, 0)));
        PushToControls();
      }
      return;
    case IDC_OPT_TEST: {
      // Reading first lets the test use the file name as it now stands in the box, before OK is
      // pressed.
      ReadControls();
      const std::string path = form_.TestSoundPath(GetProgramDirectory());
      if (!path.empty()) PlaySoundFile(path.c_str());
      return;
    }
    case IDC_OPT_BROWSE: Browse(); return;
    case IDC_OPT_DEFAULT:
      form_.OnDefault();
      PushToControls();
      return;
  }
  Dialog::OnCommand(id, notification, control);
}

bool OptionsDialog::OnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_HSCROLL) {
    // The position is asked from the slider itself, because WM_HSCROLL carries it in wParam only
    // for thumb drags, not for keys or clicks on the track.
    form_.OnSliderMoved(int(SendMessageA(Item(IDC_OPT_SLIDER), TBM_GETPOS, 0, 0)));
    SetText(IDC_OPT_SPEEDGROUP, form_.SpeedLabel());
  }
  return false;
}

void OptionsDialog::OnOK() {
  // Without this last read, a typed sound file or a freshly ticked box would be missing from what
  // the form saves.
  ReadControls();
  CConfig config;
  form_.OnOK(config, model_, settings_);
  End(IDOK);
}

}  // namespace corvo::win32
