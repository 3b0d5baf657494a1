/*
 * Moves the settings between a CConfig and a Settings, with the same section and key texts in both
 * directions. Loading repairs what it read in memory only; saving writes the fields as they stand,
 * so an out-of-range speed is corrected at the next load.
 */
#include "settings/settings.h"

namespace corvo {
namespace {

constexpr std::string_view kSpeed = "SPEED";
constexpr std::string_view kGeneral = "GENERAL";
constexpr std::string_view kAutoPlay = "AUTO-PLAY";
constexpr std::string_view kSound = "SOUND";

}  // namespace

int NormalisedPlaySpeed(int play_speed) { return play_speed < 1 || play_speed > 10 ? 4 : play_speed; }

// Normalises again because a Settings need not come from LoadSettings; this also keeps a negative
// number from the cast. Speed 4 gives 1204 ms, 10 gives 3010.
uint32_t PacingUnitMs(const Settings& settings) { return uint32_t(NormalisedPlaySpeed(settings.PlaySpeed)) * 301u; }

void LoadSettings(const CConfig& config, Settings& settings) {
  settings.PlaySpeed = config.GetInt(kSpeed, "PlaySpeed:", 4);
  settings.AlwaysHint = config.GetInt(kGeneral, "AlwaysHint:", 1) != 0;
  settings.MinimizeToTray = config.GetInt(kGeneral, "MinimizeToTray:", 0) != 0;
  settings.AlwaysOnTop = config.GetInt(kGeneral, "AlwaysOnTop:", 1) != 0;
  settings.AlwaysPlayAgain = config.GetInt(kAutoPlay, "AlwaysPlayAgain:", 1) != 0;
  // Not range-checked: -1 is below kPlayTimeNeverStop and so turns play-again on, while 9 stays 9;
  // check it before indexing PlayTimeLimits.
  settings.PlayTime = config.GetInt(kAutoPlay, "PlayTime:", 6);
  settings.PlaySoundOnStart2 = config.GetInt(kSound, "PlaySoundOnStart2:", 0) != 0;
  settings.SoundFile = config.GetString(kSound, "SoundFile:", kDefaultSoundFile);

  settings.PlaySpeed = NormalisedPlaySpeed(settings.PlaySpeed);
  // A time limit only ends auto-play by not starting the next game, so it needs play-again on.
  if (settings.PlayTime < kPlayTimeNeverStop && !settings.AlwaysPlayAgain) settings.AlwaysPlayAgain = true;
}

bool SaveSettings(CConfig& config, const Settings& values) {
  bool ok = config.WriteInt(kSpeed, "PlaySpeed:", values.PlaySpeed);
  // The call stands left of && ok so that an earlier failure cannot short-circuit this write.
  ok = config.WriteInt(kGeneral, "AlwaysHint:", values.AlwaysHint ? 1 : 0) && ok;
  ok = config.WriteInt(kGeneral, "MinimizeToTray:", values.MinimizeToTray ? 1 : 0) && ok;
  ok = config.WriteInt(kGeneral, "AlwaysOnTop:", values.AlwaysOnTop ? 1 : 0) && ok;
  ok = config.WriteInt(kAutoPlay, "AlwaysPlayAgain:", values.AlwaysPlayAgain ? 1 : 0) && ok;
  ok = config.WriteInt(kAutoPlay, "PlayTime:", values.PlayTime) && ok;
  ok = config.WriteInt(kSound, "PlaySoundOnStart2:", values.PlaySoundOnStart2 ? 1 : 0) && ok;
  ok = config.WriteString(kSound, "SoundFile:", values.SoundFile) && ok;
  return ok;
}

}  // namespace corvo
