#pragma once
// The plain oracle of DisplayColours, written apart from it: each colour through the
// profiles' own curves and matrices in double, then the destination's inverse curve
// and rounding, with no table of steps.
#include <cmath>

#include "vision/colour_profile.h"

namespace corvo::testing {

// The colour `c` of `source` as `destination` shows it. `near_tie` is set where the
// answer is too close to call: light a hair either side (the rounding of the matrices,
// taken at their scale) gives another level, or the level lies within 1e-9 of a half.
inline Colour NaiveColourMap(const ColourProfile& source, const ColourProfile& destination, Colour c,
                             bool& near_tie) {
  const uint8_t in[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
  Triple light;
  for (size_t ch = 0; ch < 3; ++ch) light[ch] = source.Curve(int(ch)).ToLinear(in[ch] / 255.0);
  const Triple shown = destination.XyzToLinear(source.LinearToXyz(light));
  uint8_t out[3];
  near_tie = false;
  for (size_t ch = 0; ch < 3; ++ch) {
    const ToneCurve& curve = destination.Curve(int(ch));
    double scale = 1;
    for (size_t j = 0; j < 3; ++j)
      for (size_t k = 0; k < 3; ++k)
        scale += std::fabs(destination.FromXyz()[ch][j]) * std::fabs(source.ToXyz()[j][k]);
    const double hair = 1e-12 * scale;
    const double value = 255 * curve.FromLinear(shown[ch]), level = std::floor(value + 0.5);
    near_tie |= std::fabs(value - std::floor(value) - 0.5) < 1e-9;
    near_tie |= std::floor(255 * curve.FromLinear(shown[ch] - hair) + 0.5) != level;
    near_tie |= std::floor(255 * curve.FromLinear(shown[ch] + hair) + 0.5) != level;
    out[ch] = uint8_t(level);
  }
  return Rgb(out[0], out[1], out[2]);
}

}  // namespace corvo::testing
