#include "app/program_core.h"

#include "engine/random_generator.h"
#include "settings/program_paths.h"

namespace corvo {

ProgramCore::ProgramCore(Desktop& desktop, ControlView& view, ProgramClocks clocks)
    : engine(model, std::move(clocks.engine), std::move(clocks.starter)),
      screen(desktop, model),
      loop(screen, engine, model, settings, desktop, view, std::move(clocks.loop)),
      view_(view) {}

void ProgramCore::Start(const CConfig& config, WindowId main_window, std::string_view program_directory) {
  // The click jitter draws from this thread's generator; the worker seeds its own.
  ThreadRandom().Seed(uint32_t(loop.NowSeconds()));
  LoadSettings(config, settings);
  view_.PlaceAlwaysOnTop(settings.AlwaysOnTop);
  if (settings.PlaySoundOnStart2 && !settings.SoundFile.empty())
    view_.PlayStartSound(ResolvePath(program_directory, settings.SoundFile));
  loop.ClockEnabled = false;
  loop.ReadyForStep = true;
  screen.MainWindowHandle = main_window;
  // Counter texts, then the watch and clock-enable timers.
  loop.Start();
}

void ProgramCore::ReloadSettings(const CConfig& config) {
  LoadSettings(config, settings);
  view_.PlaceAlwaysOnTop(settings.AlwaysOnTop);
}

}  // namespace corvo
