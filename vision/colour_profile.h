#pragma once
// Display colour profiles (ICC v2 and v4, matrix and tone-curve form) and the
// colours a browser shows on such a display: it converts what a page draws from
// sRGB into the display's space, so the colours the readers look for must be
// converted the same way before they are compared with captured pixels.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "vision/image.h"

namespace corvo {

// One value per channel (red, green, blue) or per component (X, Y, Z).
using Triple = std::array<double, 3>;
// Row-major: Triple out = m * in, out[i] = sum of m[i][j] * in[j].
using Matrix3 = std::array<Triple, 3>;

Triple Multiply(const Matrix3& m, const Triple& v);
Matrix3 Multiply(const Matrix3& a, const Matrix3& b);
// False (and `inverse` untouched) for a matrix whose determinant is too small to invert safely.
bool Invert(const Matrix3& m, Matrix3& inverse);
// Bradford's chromatic adaptation from one white (XYZ) to another, as ICC profiles' 'chad' holds it.
Matrix3 BradfordAdaptation(const Triple& from_white, const Triple& to_white);

// The profile connection space's white, D50, as ICC headers store it (s15.16).
inline constexpr Triple kD50{0x0000F6D6 / 65536.0, 1.0, 0x0000D32D / 65536.0};

// One channel's tone curve: device value 0..1 to linear light 0..1.
class ToneCurve {
 public:
  enum class Kind { kIdentity, kGamma, kTable, kParametric };

  ToneCurve() = default;  // the identity
  static ToneCurve Gamma(double gamma);
  // Entries spread evenly over 0..1 and joined by straight lines; 0 and 1 entries are the identity.
  static ToneCurve Table(std::vector<uint16_t> entries);
  // The ICC parametric function of `type` 0..4, parameters in the order g, a, b, c, d, e, f
  // (those the type does not use are ignored). Another type is the identity.
  static ToneCurve Parametric(int type, const std::array<double, 7>& params);

  Kind GetKind() const { return kind_; }
  // Clamps its argument and its result to 0..1; NaN gives 0.
  double ToLinear(double v) const;
  // The least device value whose linear light reaches `linear`: the inverse where the curve
  // rises, the start of a flat stretch where it does not, the meeting point where two
  // parametric pieces jump past it, and 1 where none reaches it. NaN gives 0.
  double FromLinear(double linear) const;
  // The most light the curve gives at or below v: ToLinear where it never falls, and past
  // two parametric pieces that meet a little apart downwards, the line's light where they meet.
  double Reached(double v) const;
  // Empty when the curve never falls and spans enough of 0..1 to be inverted; else why not.
  std::string Unusable() const;

  friend bool operator==(const ToneCurve&, const ToneCurve&) = default;

 private:
  double Evaluate(double v) const;  // unclamped result, v already in 0..1

  Kind kind_ = Kind::kIdentity;
  double gamma_ = 1;
  std::vector<uint16_t> table_;
  int type_ = 0;
  std::array<double, 7> params_{};
};

// A display's colour profile as a browser uses it: primaries into the profile connection
// space (XYZ, D50) and a curve per channel.
class ColourProfile {
 public:
  ColourProfile();  // sRGB
  // The sRGB IEC61966-2.1 profile's values: its D50-adapted primaries as s15.16 numbers
  // and the sRGB curve (parametric type 3).
  static ColourProfile Srgb();
  // False with `why` (one line, for the debug log) for bytes that are not a usable
  // matrix/TRC RGB display profile; `out` is untouched then.
  static bool Parse(const std::vector<uint8_t>& bytes, ColourProfile& out, std::string& why);

  std::string Name() const { return name_; }  // from 'desc', or empty
  int MajorVersion() const { return major_version_; }
  // Columns are the red, green and blue primaries in XYZ D50.
  const Matrix3& ToXyz() const { return to_xyz_; }
  const Matrix3& FromXyz() const { return from_xyz_; }
  const ToneCurve& Curve(int channel) const { return curves_[size_t(channel)]; }
  // The media white point ('wtpt'; D50 when absent) and the adaptation from the
  // illuminant it was measured under ('chad'; the identity when absent).
  const Triple& WhitePoint() const { return white_; }
  const Matrix3& Adaptation() const { return adaptation_; }

  // Device RGB in linear light <-> XYZ D50.
  Triple LinearToXyz(const Triple& rgb) const { return Multiply(to_xyz_, rgb); }
  Triple XyzToLinear(const Triple& xyz) const { return Multiply(from_xyz_, xyz); }

  friend bool operator==(const ColourProfile&, const ColourProfile&) = default;

 private:
  std::string name_;
  int major_version_ = 4;
  Matrix3 to_xyz_{};
  Matrix3 from_xyz_{};
  std::array<ToneCurve, 3> curves_;
  Triple white_{};
  Matrix3 adaptation_{};
};

// Colours as a browser converting from sRGB shows them on a display of `display`:
// decode the sRGB curve, sRGB's primaries to XYZ D50, XYZ to the display's primaries,
// the display's inverse curve, clamp to 0..1, round to 8 bits.
class DisplayColours {
 public:
  DisplayColours();  // sRGB: nothing changes
  explicit DisplayColours(const ColourProfile& display);
  // The same from colours of `source` to `destination`, e.g. a display's back to sRGB.
  DisplayColours(const ColourProfile& source, const ColourProfile& destination);

  // True when every 8-bit colour maps to itself; decided exactly, not by tolerance.
  bool IsIdentity() const { return identity_; }
  Colour Map(Colour srgb) const;  // the high byte is ignored; the result's is 0
  // 24-bit images in place; indexed images are left as they are.
  void MapImage(Image& picture) const;

 private:
  uint8_t Channel(int channel, double linear) const;
  Colour Compute(Colour srgb) const;
  bool MapsEveryColourToItself() const;

  bool identity_ = true;
  // The source's 8-bit values in linear light, per channel.
  std::array<std::array<double, 256>, 3> decode_{};
  // The source's linear light to the display's.
  Matrix3 mix_{};
  // Per channel, the linear light at which the display's value steps from k to k + 1
  // (k = 0..254), kept non-decreasing, then +infinity: the output is the count below.
  std::array<std::array<double, 256>, 3> steps_{};
};

}  // namespace corvo
