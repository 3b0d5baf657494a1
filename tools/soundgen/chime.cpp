#include "tools/soundgen/chime.h"

#include <algorithm>
#include <cmath>

namespace corvo {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Partial {
  double ratio;      // of the note's pitch; a bell's overtones are not whole multiples
  double level;
  double decay_per_s;  // higher partials die away faster, as a struck bar's do
};

constexpr Partial kBell[] = {{1.0, 1.0, 3.0}, {2.0, 0.45, 4.5}, {2.76, 0.30, 6.0}, {5.40, 0.12, 10.0},
                             {8.93, 0.05, 16.0}};

struct Note {
  double start_s;
  double pitch_hz;
  double level;
};

// G5, then C6 a fourth above it.
constexpr Note kNotes[] = {{0.0, 783.99, 0.55}, {0.16, 1046.50, 0.45}};

constexpr double kLengthS = 1.4;
constexpr double kAttackS = 0.004;  // a strike, but no click
constexpr double kFadeS = 0.08;     // ends on silence whatever is still ringing

}  // namespace

std::vector<int16_t> SynthesizeChime() {
  const int count = int(kLengthS * kChimeRate);
  std::vector<int16_t> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / kChimeRate;
    double v = 0;
    for (const Note& note : kNotes) {
      const double u = t - note.start_s;
      if (u < 0) continue;
      const double attack = std::min(1.0, u / kAttackS);
      for (const Partial& p : kBell)
        v += note.level * p.level * attack * std::exp(-p.decay_per_s * u) * std::sin(2 * kPi * note.pitch_hz * p.ratio * u);
    }
    const double fade = std::min(1.0, (kLengthS - t) / kFadeS);
    // The sum of every partial's level stays under full scale: no clipping, some headroom.
    const double scaled = v * fade * 0.5 * 32767.0;
    samples[size_t(i)] = int16_t(std::lround(std::clamp(scaled, -32767.0, 32767.0)));
  }
  return samples;
}

}  // namespace corvo
