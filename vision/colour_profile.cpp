#include "vision/colour_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace corvo {
namespace {

// A display curve whose light spans less than this cannot tell 8-bit levels apart.
constexpr double kMinSpan = 1.0 / 64;
// Device values over a flat stretch all give one light, so which of them the light came
// from is a guess; a few levels wide is usual (16-bit tables round a power's toe to 0),
// a quarter of the range (a film scan's log curve clipping black) is not a display's.
constexpr double kMaxFlat = 4.0 / 255;
constexpr int kFlatSamples = 1024;
// A parametric curve's two pieces may meet this far apart downwards: profiles round
// their parameters to 16 bits, so the pieces of the sRGB curve miss by about 1e-7.
constexpr double kJunctionSlack = 1e-4;
// Relative to the entries' scale cubed (sRGB's is 0.44): below it the primaries lie
// (nearly) in a plane and the inverse blows rounding up into whole levels.
constexpr double kMinRelativeDeterminant = 1e-4;

double Clamp01(double v) { return v >= 0 ? (v <= 1 ? v : 1) : 0; }  // NaN gives 0

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

constexpr double S15(int32_t fixed) { return fixed / 65536.0; }

}  // namespace

Triple Multiply(const Matrix3& m, const Triple& v) {
  Triple out;
  for (size_t i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return out;
}

Matrix3 Multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 out{};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  return out;
}

bool Invert(const Matrix3& m, Matrix3& inverse) {
  double scale = 0;
  for (const Triple& row : m)
    for (double v : row) {
      if (!std::isfinite(v)) return false;
      scale = std::max(scale, std::fabs(v));
    }
  Matrix3 cofactor;
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) {
      const size_t i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      cofactor[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
    }
  const double det = m[0][0] * cofactor[0][0] + m[0][1] * cofactor[0][1] + m[0][2] * cofactor[0][2];
  if (!(scale > 0) || !(std::fabs(det) > kMinRelativeDeterminant * scale * scale * scale)) return false;
  Matrix3 out;
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) {
      out[i][j] = cofactor[j][i] / det;
      if (!std::isfinite(out[i][j])) return false;
    }
  inverse = out;
  return true;
}

Matrix3 BradfordAdaptation(const Triple& from_white, const Triple& to_white) {
  static constexpr Matrix3 kBradford{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
  static constexpr Matrix3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Matrix3 back;
  if (!Invert(kBradford, back)) return kIdentity;
  const Triple from = Multiply(kBradford, from_white), to = Multiply(kBradford, to_white);
  Matrix3 scale{};
  for (size_t i = 0; i < 3; ++i) {
    if (!(std::fabs(from[i]) > 0) || !std::isfinite(to[i] / from[i])) return kIdentity;
    scale[i][i] = to[i] / from[i];
  }
  return Multiply(back, Multiply(scale, kBradford));
}

// --- ToneCurve ---

ToneCurve ToneCurve::Gamma(double gamma) {
  ToneCurve c;
  c.kind_ = Kind::kGamma;
  c.gamma_ = gamma;
  return c;
}

ToneCurve ToneCurve::Table(std::vector<uint16_t> entries) {
  ToneCurve c;
  if (entries.size() < 2) return c;
  c.kind_ = Kind::kTable;
  c.table_ = std::move(entries);
  return c;
}

ToneCurve ToneCurve::Parametric(int type, const std::array<double, 7>& params) {
  ToneCurve c;
  if (type < 0 || type > 4) return c;
  c.kind_ = Kind::kParametric;
  c.type_ = type;
  c.params_ = params;
  // Unused parameters take no part in comparisons.
  static constexpr int kUsed[5] = {1, 3, 4, 5, 7};
  for (size_t i = size_t(kUsed[type]); i < c.params_.size(); ++i) c.params_[i] = 0;
  return c;
}

double ToneCurve::Evaluate(double v) const {
  switch (kind_) {
    case Kind::kIdentity:
      return v;
    case Kind::kGamma:
      return std::pow(v, gamma_);
    case Kind::kTable: {
      const size_t last = table_.size() - 1;
      const double pos = v * double(last);
      const size_t i = std::min(size_t(pos), last - 1);
      const double f = pos - double(i);
      return (table_[i] + f * (double(table_[i + 1]) - double(table_[i]))) / 65535.0;
    }
    case Kind::kParametric: {
      const auto& [g, a, b, c, d, e, f] = params_;
      const double base = a * v + b;
      const double power = base > 0 ? std::pow(base, g) : 0;
      switch (type_) {
        case 0:
          return std::pow(v, g);
        case 1:
          return power;
        case 2:
          return base > 0 ? power + c : c;
        case 3:
          return v >= d ? power : c * v;
        default:
          return v >= d ? power + e : c * v + f;
      }
    }
  }
  return v;
}

double ToneCurve::ToLinear(double v) const { return Clamp01(Evaluate(Clamp01(v))); }

double ToneCurve::Reached(double v) const {
  const double light = ToLinear(v);
  if (kind_ != Kind::kParametric || type_ < 3) return light;
  const double c = params_[3], d = params_[4], f = type_ == 4 ? params_[6] : 0;
  return d > 0 && d <= 1 && v >= d ? std::max(light, Clamp01(c * d + f)) : light;
}

double ToneCurve::FromLinear(double linear) const {
  // Light past what the curve reaches gives 1 even where it reaches full light early.
  const double y = linear >= 0 ? linear : 0;
  if (kind_ == Kind::kIdentity) return Clamp01(y);
  if (kind_ == Kind::kGamma && gamma_ > 0 && std::isfinite(gamma_)) return Clamp01(std::pow(y, 1 / gamma_));
  if (ToLinear(0) >= y) return 0;
  if (Reached(1) < y) return 1;
  if (kind_ == Kind::kTable) {
    // The first entry that reaches y, and the straight line from the one before it.
    const auto reach = std::lower_bound(table_.begin(), table_.end(), y,
                                        [](uint16_t entry, double want) { return entry / 65535.0 < want; });
    if (reach != table_.begin() && reach != table_.end()) {
      const size_t i = size_t(reach - table_.begin());
      const double lo = table_[i - 1] / 65535.0, hi = table_[i] / 65535.0;
      return Clamp01((double(i - 1) + (y - lo) / (hi - lo)) / double(table_.size() - 1));
    }
  }
  // Halving keeps Reached(hi) >= y > Reached(lo); sixty steps leave 1e-18.
  double lo = 0, hi = 1;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (Reached(mid) >= y ? hi : lo) = mid;
  }
  return hi;
}

std::string ToneCurve::Unusable() const {
  switch (kind_) {
    case Kind::kIdentity:
      return "";
    case Kind::kGamma:
      if (!(gamma_ > 0) || !std::isfinite(gamma_)) return "gamma " + Number(gamma_) + " is not positive";
      break;
    case Kind::kTable:
      for (size_t i = 1; i < table_.size(); ++i)
        if (table_[i] < table_[i - 1]) return "table falls at entry " + std::to_string(i);
      break;
    case Kind::kParametric: {
      const auto& [g, a, b, c, d, e, f] = params_;
      for (double p : params_)
        if (!std::isfinite(p)) return "parameter not finite";
      if (!(g > 0)) return "gamma " + Number(g) + " is not positive";
      // The power piece is used from -b/a (types 1, 2) or from d (types 3, 4) up.
      const bool power_used = type_ == 1 || type_ == 2 || (type_ >= 3 && d <= 1);
      if (power_used && !(a > 0)) return "parametric a " + Number(a) + " is not positive";
      if (type_ >= 3 && d > 0) {
        if (c < 0) return "parametric c " + Number(c) + " is negative";
        if (d <= 1 && (type_ == 3 ? c * d : c * d + f) > Evaluate(d) + kJunctionSlack)
          return "parametric curve falls at d = " + Number(d);
      }
      break;
    }
  }
  const double span = ToLinear(1) - ToLinear(0);
  if (!(span >= kMinSpan)) return "curve spans only " + Number(span) + " of the light";
  int run_start = 0;
  double run_light = ToLinear(0);
  for (int i = 1; i <= kFlatSamples; ++i) {
    const double light = ToLinear(double(i) / kFlatSamples);
    if (light != run_light) {
      run_start = i;
      run_light = light;
    } else if (double(i - run_start) / kFlatSamples > kMaxFlat) {
      return "curve is flat from " + Number(double(run_start) / kFlatSamples) + " on";
    }
  }
  return "";
}

// --- ColourProfile ---

ColourProfile::ColourProfile()
    : name_("sRGB IEC61966-2.1"),
      // The primaries' columns as the usual sRGB profile stores them, already adapted to D50.
      to_xyz_{{{S15(0x6FA2), S15(0x6299), S15(0x24A0)},
               {S15(0x38F5), S15(0xB785), S15(0x0F84)},
               {S15(0x0390), S15(0x18DA), S15(0xB6CF)}}},
      white_(kD50) {
  const ToneCurve srgb = ToneCurve::Parametric(3, {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045, 0, 0});
  curves_ = {srgb, srgb, srgb};
  Invert(to_xyz_, from_xyz_);
  adaptation_ = BradfordAdaptation({0.3127 / 0.3290, 1.0, (1 - 0.3127 - 0.3290) / 0.3290}, kD50);
}

ColourProfile ColourProfile::Srgb() { return ColourProfile(); }

// --- DisplayColours ---

DisplayColours::DisplayColours() : DisplayColours(ColourProfile::Srgb()) {}

DisplayColours::DisplayColours(const ColourProfile& display) : DisplayColours(ColourProfile::Srgb(), display) {}

DisplayColours::DisplayColours(const ColourProfile& from, const ColourProfile& display) {
  for (size_t ch = 0; ch < 3; ++ch)
    for (size_t i = 0; i < 256; ++i) decode_[ch][i] = from.Curve(int(ch)).ToLinear(double(i) / 255);
  mix_ = Multiply(display.FromXyz(), from.ToXyz());
  for (size_t ch = 0; ch < 3; ++ch) {
    auto& steps = steps_[ch];
    // Level k rounds up to k + 1 where the device value passes k + 1/2; the light reached
    // by then, not the curve's there, which may have dipped since (the inverse is the least
    // value that reaches a light).
    double floor = -std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < 255; ++k) {
      floor = std::max(floor, display.Curve(int(ch)).Reached((double(k) + 0.5) / 255));
      steps[k] = floor;
    }
    steps[255] = std::numeric_limits<double>::infinity();
  }
  identity_ = false;
  identity_ = MapsEveryColourToItself();
}

uint8_t DisplayColours::Channel(int channel, double linear) const {
  // The number of steps strictly below the light: the least level that reaches it.
  const double* steps = steps_[size_t(channel)].data();
  int k = 0;
  for (int half = 128; half >= 1; half >>= 1)
    if (steps[k + half - 1] < linear) k += half;
  return uint8_t(k);
}

Colour DisplayColours::Compute(Colour srgb) const {
  const Triple light{decode_[0][RedOf(srgb)], decode_[1][GreenOf(srgb)], decode_[2][BlueOf(srgb)]};
  const Triple shown = Multiply(mix_, light);
  return Rgb(Channel(0, shown[0]), Channel(1, shown[1]), Channel(2, shown[2]));
}

Colour DisplayColours::Map(Colour srgb) const { return identity_ ? srgb & 0xFFFFFF : Compute(srgb); }

bool DisplayColours::MapsEveryColourToItself() const {
  // Each output channel is monotone in each of the other two inputs (the curves never
  // fall; the sign of the matrix entry says which way), so the other two at 0 and 255
  // bound every colour.
  for (int ch = 0; ch < 3; ++ch)
    for (int v = 0; v < 256; ++v)
      for (int corner = 0; corner < 4; ++corner) {
        uint8_t c[3];
        c[ch] = uint8_t(v);
        c[(ch + 1) % 3] = (corner & 1) ? 255 : 0;
        c[(ch + 2) % 3] = (corner & 2) ? 255 : 0;
        const Colour out = Compute(Rgb(c[0], c[1], c[2]));
        const uint8_t got[3] = {RedOf(out), GreenOf(out), BlueOf(out)};
        if (got[ch] != v) return false;
      }
  return true;
}

void DisplayColours::MapImage(Image& picture) const {
  if (identity_ || picture.Empty() || picture.IsIndexed()) return;
  // Game pages are mostly runs of one colour: the last pixel's answer is reused.
  Colour last_in = Rgb(0, 0, 0), last_out = Compute(last_in);
  for (int32_t y = 0; y < picture.Height(); ++y) {
    uint8_t* p = picture.Row(y);
    for (int32_t x = 0; x < picture.Width(); ++x, p += 3) {
      const Colour in = Rgb(p[2], p[1], p[0]);
      if (in != last_in) {
        last_in = in;
        last_out = Compute(in);
      }
      p[0] = BlueOf(last_out);
      p[1] = GreenOf(last_out);
      p[2] = RedOf(last_out);
    }
  }
}

}  // namespace corvo
