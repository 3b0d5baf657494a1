/*
 * Holds the options dialog's control values as plain state, filled from Settings by OnInitDialog
 * before the handlers run. The handlers change that state and reapply two rules: the sound
 * controls follow the play-sound box, and the play-time list follows the play-again box. Values
 * gathers the state into a Settings, which OnOK writes to the config before it reloads the
 * caller's copy.
 */
#include "ui/program_options.h"

#include <algorithm>

#include "settings/program_paths.h"

namespace corvo {

std::string SpeedLabelText(int position) { return "Play Speed        " + std::to_string(position) + "  "; }

// Position and label change together here, so they cannot disagree; a position of 12 becomes 10 in
// both.
void CProgramOptions::SetSlider(int position) {
  slider_position_ = std::clamp(position, kPlaySpeedMin, kPlaySpeedMax);
  speed_label_ = SpeedLabelText(slider_position_);
}

void CProgramOptions::OnInitDialog(Settings& settings) {
  AlwaysOnTop = settings.AlwaysOnTop ? 1 : 0;
  AlwaysHint = settings.AlwaysHint ? 1 : 0;
  MinimizeToTray = settings.MinimizeToTray ? 1 : 0;
  AlwaysPlayAgain = settings.AlwaysPlayAgain ? 1 : 0;
  PlaySoundOnStart2 = settings.PlaySoundOnStart2 ? 1 : 0;
  const bool listed = settings.PlayTime >= 0 && settings.PlayTime < int(PlayTimeLimits.size());
  play_time_selection_ = listed ? settings.PlayTime : -1;
  SoundFile = settings.SoundFile;
  settings.PlaySpeed = NormalisedPlaySpeed(settings.PlaySpeed);
  SetSlider(settings.PlaySpeed);
  result_ = Result::kOpen;
  ApplySoundRule();
  // Passing the current state means no change from on to off is seen, so a loaded selection stays
  // even when play-again is off.
  ApplyPlayAgainRule(AlwaysPlayAgain == 1);
}

void CProgramOptions::OnPlaySoundClicked(bool on) {
  PlaySoundOnStart2 = on ? 1 : 0;
  ApplySoundRule();
}

void CProgramOptions::ApplyPlayAgainRule(bool was_on) {
  play_time_list_enabled_ = AlwaysPlayAgain == 1;
  if (was_on && AlwaysPlayAgain == 0) play_time_selection_ = kPlayTimeNeverStop;
}

void CProgramOptions::OnPlayAgainClicked(bool on) {
  // Read before the box is overwritten, because the rule resets the selection only when play-again
  // goes from on to off.
  const bool was_on = AlwaysPlayAgain == 1;
  AlwaysPlayAgain = on ? 1 : 0;
  ApplyPlayAgainRule(was_on);
}

void CProgramOptions::OnPlayTimeSelected(int index) {
  if (!play_time_list_enabled_ || index < 0 || index >= int(PlayTimeLimits.size())) return;
  play_time_selection_ = index;
  AlwaysPlayAgain = 1;
}

void CProgramOptions::OnSliderMoved(int position) { SetSlider(position); }

void CProgramOptions::SetSoundFile(std::string_view path) {
  if (sound_controls_enabled_) SoundFile = std::string(path);
}

std::string CProgramOptions::TestSoundPath(std::string_view program_directory) const {
  if (!sound_controls_enabled_ || SoundFile.empty()) return std::string();
  return ResolvePath(program_directory, SoundFile);
}

void CProgramOptions::OnDefault() {
  AlwaysHint = 1;
  MinimizeToTray = 0;
  AlwaysOnTop = 1;
  const bool was_on = AlwaysPlayAgain == 1;
  AlwaysPlayAgain = 1;
  play_time_selection_ = kPlayTimeNeverStop;
  PlaySoundOnStart2 = 0;
  // Assigned directly, since SetSoundFile ignores the path while the sound controls are disabled.
  SoundFile = std::string(kDefaultSoundFile);
  SetSlider(4);
  ApplySoundRule();
  ApplyPlayAgainRule(was_on);
}

Settings CProgramOptions::Values() const {
  Settings v;
  v.PlaySpeed = slider_position_;
  v.AlwaysHint = AlwaysHint != 0;
  v.MinimizeToTray = MinimizeToTray != 0;
  v.AlwaysOnTop = AlwaysOnTop != 0;
  v.AlwaysPlayAgain = AlwaysPlayAgain != 0;
  // This is -1 when no entry is selected, which OnInitDialog reads back as no selection.
  v.PlayTime = play_time_selection_;
  v.PlaySoundOnStart2 = PlaySoundOnStart2 != 0;
  v.SoundFile = SoundFile;
  return v;
}

// The qualifier is needed because the member's name hides the namespace function.
bool CProgramOptions::SaveSettings(CConfig& config) const { return corvo::SaveSettings(config, Values()); }

void CProgramOptions::OnOK(CConfig& config, GameModel& model, Settings& settings) {
  SaveSettings(config);
  model.ForceRethink = true;
  result_ = Result::kOk;
  LoadSettings(config, settings);
}

}  // namespace corvo
