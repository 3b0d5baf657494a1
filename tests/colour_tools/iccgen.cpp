// corvo-iccgen: writes ICC profiles of the colour spaces a browser can be told
// to draw into, made by LittleCMS, so that screenshots taken in them can be read
// with the profile of the same primaries and curves.
//
//   corvo-iccgen NAME OUT.icc
//   corvo-iccgen --compare PROFILE.icc PAGE.bmp SHOT.bmp
//       the largest difference of a colour level between the browser's
//       screenshot of a page (same size) and the page converted from sRGB into
//       the profile, by LittleCMS and by the program (DisplayColours); prints
//       "lcms N program N", exits 1 when either exceeds 1 level
//
// NAME: display-p3-d65 (P3 primaries, D65 white, the sRGB curve), generic-rgb
// (the older desktop RGB primaries, D65, gamma 1.8), adobe-rgb (its primaries,
// D65, gamma 563/256), rec2020 (BT.2020 primaries, D65, and, as the browser
// takes it, the sRGB curve), srgb.
#include <lcms2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vision/bmp.h"
#include "vision/colour_profile.h"
#include "vision/colour_profile_file.h"

namespace {

struct Space {
  const char* name;
  cmsCIExyYTRIPLE primaries;
  // ICC parametric curve of type 4 when `type` is 4, else a plain gamma of params[0].
  int type;
  double params[7];
};

constexpr cmsCIExyY kD65{0.3127, 0.3290, 1.0};

const Space kSpaces[] = {
    {"display-p3-d65", {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}}, 4,
     {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045, 0, 0}},
    {"generic-rgb", {{0.630, 0.340, 1}, {0.295, 0.605, 1}, {0.155, 0.077, 1}}, 1, {1.8, 0, 0, 0, 0, 0, 0}},
    {"adobe-rgb", {{0.640, 0.330, 1}, {0.210, 0.710, 1}, {0.150, 0.060, 1}}, 1, {563.0 / 256, 0, 0, 0, 0, 0, 0}},
    {"rec2020", {{0.708, 0.292, 1}, {0.170, 0.797, 1}, {0.131, 0.046, 1}}, 4,
     {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045, 0, 0}},
    {"srgb", {{0.640, 0.330, 1}, {0.300, 0.600, 1}, {0.150, 0.060, 1}}, 4,
     {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045, 0, 0}},
};

bool LoadBmp(const char* path, corvo::Image& out) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  corvo::BmpReadResult r = corvo::ReadBitmap(bytes);
  if (!r.ok() || r.image.IsIndexed()) return false;
  out = std::move(r.image);
  return true;
}

int Compare(const char* profile_path, const char* page_path, const char* shot_path) {
  corvo::Image page, shot;
  if (!LoadBmp(page_path, page) || !LoadBmp(shot_path, shot) || page.Width() != shot.Width() ||
      page.Height() != shot.Height()) {
    std::fprintf(stderr, "corvo-iccgen: cannot compare %s with %s\n", page_path, shot_path);
    return 2;
  }
  corvo::ColourProfile ours;
  std::string why;
  if (!corvo::LoadColourProfile(profile_path, ours, why)) {
    std::fprintf(stderr, "corvo-iccgen: %s\n", why.c_str());
    return 2;
  }
  const corvo::DisplayColours program(ours);
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE display = cmsOpenProfileFromFile(profile_path, "r");
  cmsHTRANSFORM lcms = display ? cmsCreateTransform(srgb, TYPE_BGR_8, display, TYPE_BGR_8, INTENT_RELATIVE_COLORIMETRIC,
                                                    cmsFLAGS_NOOPTIMIZE)
                               : nullptr;
  if (lcms == nullptr) {
    std::fprintf(stderr, "corvo-iccgen: LittleCMS cannot open %s\n", profile_path);
    return 2;
  }
  int worst_lcms = 0, worst_program = 0;
  for (int32_t y = 0; y < page.Height(); ++y) {
    const uint8_t* p = page.Row(y);
    const uint8_t* s = shot.Row(y);
    std::vector<uint8_t> converted(size_t(page.Width()) * 3);
    cmsDoTransform(lcms, p, converted.data(), cmsUInt32Number(page.Width()));
    for (int32_t x = 0; x < page.Width(); ++x) {
      const corvo::Colour c = program.Map(page.GetPixel(x, y));
      const uint8_t mine[3] = {corvo::BlueOf(c), corvo::GreenOf(c), corvo::RedOf(c)};
      for (int k = 0; k < 3; ++k) {
        const size_t i = size_t(x) * 3 + size_t(k);
        worst_lcms = std::max(worst_lcms, std::abs(int(converted[i]) - int(s[i])));
        worst_program = std::max(worst_program, std::abs(int(mine[k]) - int(s[i])));
      }
    }
  }
  cmsDeleteTransform(lcms);
  cmsCloseProfile(display);
  cmsCloseProfile(srgb);
  std::printf("lcms %d program %d\n", worst_lcms, worst_program);
  return worst_lcms <= 1 && worst_program <= 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--compare") == 0) return Compare(argv[2], argv[3], argv[4]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvo-iccgen NAME OUT.icc\n");
    return 2;
  }
  for (const Space& s : kSpaces) {
    if (std::strcmp(argv[1], s.name) != 0) continue;
    cmsToneCurve* curve = s.type == 4 ? cmsBuildParametricToneCurve(nullptr, 4, s.params)
                                      : cmsBuildGamma(nullptr, s.params[0]);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&kD65, &s.primaries, curves);
    bool ok = profile != nullptr;
    if (ok) {
      cmsSetProfileVersion(profile, 4.3);
      cmsMLU* desc = cmsMLUalloc(nullptr, 1);
      cmsMLUsetASCII(desc, "en", "US", s.name);
      cmsWriteTag(profile, cmsSigProfileDescriptionTag, desc);
      cmsMLUfree(desc);
      ok = cmsSaveProfileToFile(profile, argv[2]) != 0;
      cmsCloseProfile(profile);
    }
    cmsFreeToneCurve(curve);
    if (!ok) std::fprintf(stderr, "corvo-iccgen: cannot write %s\n", argv[2]);
    return ok ? 0 : 1;
  }
  std::fprintf(stderr, "corvo-iccgen: unknown colour space %s\n", argv[1]);
  return 2;
}
