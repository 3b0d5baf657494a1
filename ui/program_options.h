#pragma once
// What the "Program options" dialog decides: the values of its controls, which
// controls are usable, and what Default, OK and Cancel do. The dialog window
// shows this state and forwards the user's clicks.
#include <string>
#include <string_view>

#include "engine/game_model.h"
#include "settings/config.h"
#include "settings/settings.h"

namespace corvo {

inline constexpr int kPlaySpeedMin = 1;
inline constexpr int kPlaySpeedMax = 10;

class CProgramOptions {
 public:
  enum class Result { kOpen, kOk, kCancel };

  CProgramOptions() = default;
  virtual ~CProgramOptions() = default;

  // Loads the controls from the settings; a PlaySpeed outside 1..10 becomes 4 in
  // `settings` too.
  void OnInitDialog(Settings& settings);

  void SetAlwaysOnTop(bool on) { AlwaysOnTop = on ? 1 : 0; }
  void SetAlwaysHint(bool on) { AlwaysHint = on ? 1 : 0; }
  void SetMinimizeToTray(bool on) { MinimizeToTray = on ? 1 : 0; }
  void OnPlaySoundClicked(bool on);
  void OnPlayAgainClicked(bool on);
  // Ignored while the list is disabled or for an index outside the list.
  void OnPlayTimeSelected(int index);
  // The track bar keeps its thumb within 1..10.
  void OnSliderMoved(int position);
  // Typing or browsing into the sound file box; ignored while it is disabled.
  void SetSoundFile(std::string_view path);
  // The file the test button plays, or "" when there is nothing to play.
  std::string TestSoundPath(std::string_view program_directory) const;

  void OnDefault();
  // Saves the values, asks the engine to think again, then reloads `settings`
  // from the file.
  void OnOK(CConfig& config, GameModel& model, Settings& settings);
  void OnCancel() { result_ = Result::kCancel; }

  // Writes the dialog's values (not Settings) through the config.
  bool SaveSettings(CConfig& config) const;
  Settings Values() const;

  int AlwaysOnTop = 0;
  int AlwaysHint = 0;
  int MinimizeToTray = 0;
  int AlwaysPlayAgain = 0;
  int PlaySoundOnStart2 = 0;
  std::string SoundFile;

  int PlayTimeSelection() const { return play_time_selection_; }  // -1: none
  int SliderPosition() const { return slider_position_; }
  const std::string& SpeedLabel() const { return speed_label_; }
  bool SoundControlsEnabled() const { return sound_controls_enabled_; }
  bool PlayTimeListEnabled() const { return play_time_list_enabled_; }
  Result result() const { return result_; }

 private:
  void SetSlider(int position);
  void ApplySoundRule() { sound_controls_enabled_ = PlaySoundOnStart2 == 1; }
  void ApplyPlayAgainRule(bool was_on);

  int play_time_selection_ = -1;
  int slider_position_ = kPlaySpeedMin;
  std::string speed_label_;
  bool sound_controls_enabled_ = false;
  bool play_time_list_enabled_ = false;
  Result result_ = Result::kOpen;
};

// "Play Speed        %d  " with the position.
std::string SpeedLabelText(int position);

}  // namespace corvo
