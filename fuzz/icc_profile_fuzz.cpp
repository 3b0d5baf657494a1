// Any bytes as an ICC display profile: a defined result, the profile passed in left
// as it was when refused, and for an accepted profile curves that stay in 0..1 and
// never fall, a map both ways that is the profiles' maths rounded (the plain oracle's
// answer wherever that is not too close to call), and the same map from a second
// read of the same bytes.
#include <cstdio>

#include "fuzz/fuzz_input.h"
#include "tests/support/naive_colour_map.h"
#include "vision/colour_profile.h"

namespace {

using corvo::Colour;
using corvo::ColourProfile;
using corvo::DisplayColours;

// Curves may dip this much where two parametric pieces meet (the reader's slack).
constexpr double kDip = 1e-4;

void CheckCurve(const corvo::ToneCurve& curve) {
  double last_light = -1, last_value = -1;
  for (int i = 0; i <= 64; ++i) {
    const double x = i / 64.0;
    const double light = curve.ToLinear(x), value = curve.FromLinear(x);
    FUZZ_CHECK(light >= 0 && light <= 1);
    FUZZ_CHECK(value >= 0 && value <= 1);
    FUZZ_CHECK(light >= last_light - kDip);
    FUZZ_CHECK(value >= last_value);
    last_light = light;
    last_value = value;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const ColourProfile untouched = ColourProfile::Srgb();
  ColourProfile profile = untouched;
  std::string why;
  if (!ColourProfile::Parse(bytes, profile, why)) {
    FUZZ_CHECK(!why.empty() && why.find('\n') == std::string::npos);
    FUZZ_CHECK(profile == untouched);
    return 0;
  }
  for (char c : profile.Name()) FUZZ_CHECK(c >= 0x20 && c < 0x7F);
  for (int ch = 0; ch < 3; ++ch) CheckCurve(profile.Curve(ch));

  ColourProfile again;
  FUZZ_CHECK(ColourProfile::Parse(bytes, again, why));
  FUZZ_CHECK(again == profile);
  const DisplayColours there(profile), there_again(again), back(profile, ColourProfile::Srgb());
  FUZZ_CHECK(there.IsIdentity() == there_again.IsIdentity());

  // Every grey, the corners of the cube, and colours taken from the input.
  std::vector<Colour> colours;
  for (int v = 0; v < 256; ++v) colours.push_back(corvo::Rgb(uint8_t(v), uint8_t(v), uint8_t(v)));
  for (int corner = 0; corner < 8; ++corner)
    colours.push_back(corvo::Rgb(corner & 1 ? 255 : 0, corner & 2 ? 255 : 0, corner & 4 ? 255 : 0));
  corvo::fuzz::FuzzInput in(data, size);
  for (int i = 0; i < 64; ++i) colours.push_back(in.AnyColour());
  const ColourProfile srgb = ColourProfile::Srgb();
  for (Colour c : colours) {
    const Colour shown = there.Map(c);
    FUZZ_CHECK(shown == there_again.Map(c));
    bool near_tie = false;
    const Colour want = corvo::testing::NaiveColourMap(srgb, profile, c, near_tie);
    FUZZ_CHECK(near_tie || shown == want);
    const Colour want_back = corvo::testing::NaiveColourMap(profile, srgb, c, near_tie);
    FUZZ_CHECK(near_tie || back.Map(c) == want_back);
  }
  return 0;
}
