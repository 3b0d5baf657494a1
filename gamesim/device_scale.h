#pragma once
// Display scaling as a browser applies it: a length in CSS pixels times the
// scale is a length in device (screen) pixels. Held as a whole number of
// 1/96000ths, so that every whole DPI and every thousandth of a scale maps
// points exactly and 1 stays exactly 1.
#include <cmath>
#include <cstdint>

namespace corvo::gamesim {

class DeviceScale {
 public:
  static constexpr int64_t kUnit = 96000;
  static constexpr double kMin = 0.25;
  static constexpr double kMax = 8.0;

  constexpr DeviceScale() = default;
  // 96 pixels per inch is 1, 144 is 1.5.
  static constexpr DeviceScale FromDpi(int32_t dpi) { return DeviceScale(int64_t(dpi > 0 ? dpi : 96) * (kUnit / 96)); }
  // The nearest step; values outside kMin..kMax are taken as the nearer end.
  static DeviceScale Of(double scale) {
    const double s = std::isnan(scale) ? 1.0 : scale < kMin ? kMin : scale > kMax ? kMax : scale;
    return DeviceScale(std::llround(s * double(kUnit)));
  }

  constexpr int64_t Units() const { return units_; }
  constexpr double Value() const { return double(units_) / double(kUnit); }
  constexpr bool IsOne() const { return units_ == kUnit; }
  // A CSS length in device pixels, rounded to the nearest (halves away from
  // zero): how the browser sizes its viewport and snaps its own layout.
  constexpr int32_t Px(int32_t css) const {
    const int64_t n = int64_t(css) * units_;
    return int32_t(n >= 0 ? (n + kUnit / 2) / kUnit : -((-n + kUnit / 2) / kUnit));
  }
  friend constexpr bool operator==(DeviceScale, DeviceScale) = default;

 private:
  constexpr explicit DeviceScale(int64_t units) : units_(units) {}
  int64_t units_ = kUnit;
};

}  // namespace corvo::gamesim
