// Display colour profiles: reading ICC bytes (made here by a small writer), refusing
// damaged ones, and the colours a browser shows for sRGB on such a display, held
// against LittleCMS where it is installed.
#include "vision/colour_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/naive_colour_map.h"

#ifdef CORVO_HAVE_LCMS2
#include <lcms2.h>
#endif

namespace corvo {
namespace {

// --- a small ICC writer ---

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  // ICC numbers are big-endian: the high byte goes first, so 0x1234 is stored as 12 34.
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v >> 16);
  Put16(out, v & 0xFFFF);
}
// Writes the s15.16 fixed-point form: 1.0 becomes 0x00010000. The step through int32_t keeps
// negative values as two's complement, so -1 becomes 0xFFFF0000; matrices and falling curves need
// that.
void PutS15(std::vector<uint8_t>& out, double v) { Put32(out, uint32_t(int32_t(std::lround(v * 65536)))); }
void PutSig(std::vector<uint8_t>& out, const std::string& sig) {
  // Signatures are four bytes, filled up with spaces when shorter.
  for (size_t i = 0; i < 4; ++i) out.push_back(uint8_t(i < sig.size() ? sig[i] : ' '));
}
void Set32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  // Overwrites four bytes that must already exist. The damage tests use it to change one number in
  // a finished profile or tag without moving anything else.
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}
// The value a double has after PutS15 and reading back, which lets the tests compare with exact
// equality. For example 0.2 * 65536 = 13107.2 is stored as 13107 and comes back as 0.199997.
double Quantised(double v) { return std::lround(v * 65536) / 65536.0; }

// Every tag starts with its type and four zero bytes, so the contents begin at offset 8. The tests
// that patch a count inside a tag rely on that.
std::vector<uint8_t> TypeHeader(const std::string& type) {
  std::vector<uint8_t> t;
  PutSig(t, type);
  Put32(t, 0);
  return t;
}
std::vector<uint8_t> XyzTag(const Triple& xyz) {
  auto t = TypeHeader("XYZ ");
  for (double v : xyz) PutS15(t, v);
  return t;
}
// The number of entries decides what the curve means: none is the identity, one is a gamma, and
// more are a table spread evenly over 0 to 1.
std::vector<uint8_t> CurvTag(const std::vector<uint16_t>& entries) {
  auto t = TypeHeader("curv");
  Put32(t, uint32_t(entries.size()));
  for (uint16_t e : entries) Put16(t, e);
  return t;
}
// A single entry holds the gamma in 1/256 steps: 1.8 * 256 = 460.8 is stored as 461, which reads
// back as about 1.8008.
std::vector<uint8_t> GammaTag(double gamma) { return CurvTag({uint16_t(std::lround(gamma * 256))}); }
// The number of parameters is not stored. The reader must know it from the type: 1, 3, 4, 5 and 7
// for types 0 to 4. A list that is too short therefore ends inside its tag.
std::vector<uint8_t> ParaTag(int type, std::vector<double> params) {
  auto t = TypeHeader("para");
  Put16(t, uint32_t(type));
  Put16(t, 0);
  for (double p : params) PutS15(t, p);
  return t;
}
// Nine numbers, row by row, after the 8-byte header: 44 bytes in all.
std::vector<uint8_t> Sf32Tag(const Matrix3& m) {
  auto t = TypeHeader("sf32");
  for (const Triple& row : m)
    for (double v : row) PutS15(t, v);
  return t;
}
// The count at offset 8 includes the closing zero, and the text starts at offset 12. The version 2
// type also carries Unicode and script parts, which are written here as empty; the script part has
// a fixed field of 67 bytes.
std::vector<uint8_t> DescTag(const std::string& text) {
  auto t = TypeHeader("desc");
  Put32(t, uint32_t(text.size() + 1));
  t.insert(t.end(), text.begin(), text.end());
  t.push_back(0);
  Put32(t, 0);  // no Unicode text
  Put32(t, 0);
  Put16(t, 0);  // no script code text
  t.push_back(0);
  t.insert(t.end(), 67, 0);
  return t;
}
// Writes one record: the record count is at offset 8, the language and country at 16, the text's
// length in bytes at 20 and its offset from the start of the tag at 24. The text itself starts at
// 28.
std::vector<uint8_t> MlucTag(const std::u16string& text) {
  auto t = TypeHeader("mluc");
  Put32(t, 1);
  Put32(t, 12);
  PutSig(t, "enUS");
  Put32(t, uint32_t(text.size() * 2));
  Put32(t, 28);
  for (char16_t c : text) Put16(t, c);
  return t;
}
// A table of `n` entries of a curve given as a function.
std::vector<uint16_t> Sampled(size_t n, const std::function<double(double)>& curve) {
  // Needs n of at least 2, because the step is 1 / (n - 1), and a curve that stays within 0 to 1,
  // because a larger value would wrap in 16 bits.
  std::vector<uint16_t> t(n);
  for (size_t i = 0; i < n; ++i) t[i] = uint16_t(std::lround(curve(double(i) / double(n - 1)) * 65535));
  return t;
}

struct IccTag {
  std::string sig;
  std::vector<uint8_t> data;
  std::string same_as;  // shares that tag's data (the same offset) when set
};

// Collects tags and writes them as a profile. Nothing is checked, so that a test can leave out,
// swap or spoil any part; the defaults describe an RGB display with an XYZ connection space. The
// changing methods return the writer itself and can be chained.
struct IccWriter {
  int version = 4;
  std::string device_class = "mntr", space = "RGB ", pcs = "XYZ ";
  std::vector<IccTag> tags;

  IccWriter& Add(const std::string& sig, std::vector<uint8_t> data) {
    tags.push_back({sig, std::move(data), ""});
    return *this;
  }
  IccWriter& Share(const std::string& sig, const std::string& with) {
    tags.push_back({sig, {}, with});
    return *this;
  }
  IccWriter& Remove(const std::string& sig) {
    // Tags that share the removed one's data keep naming it, and Bytes would then give them offset
    // 0 and size 0. The case without a red curve therefore removes all three curves and adds two
    // again.
    std::erase_if(tags, [&](const IccTag& t) { return t.sig == sig; });
    return *this;
  }
  IccWriter& Replace(const std::string& sig, std::vector<uint8_t> data) {
    // Replacing a tag also ends its sharing, so a new green curve leaves red and blue alone.
    // Replacing a tag that others share changes them as well, since Bytes looks the data up by
    // name. An absent tag is not added.
    for (IccTag& t : tags)
      if (t.sig == sig) t = {sig, std::move(data), ""};
    return *this;
  }

  // Lays out a 128-byte header, the tag count, one 12-byte entry per tag and then the data. Places
  // are worked out in a first pass over the tags and the table is written in a second, so a
  // sharing tag can stand before or after the one it shares with.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out(128, 0);
    out[8] = uint8_t(version);
    // The minor version is in the high half of this byte, which gives 4.4 or 2.1.
    out[9] = version == 4 ? 0x40 : 0x10;
    for (size_t i = 0; i < 4; ++i) {
      out[12 + i] = uint8_t(device_class[i]);
      out[16 + i] = uint8_t(space[i]);
      out[20 + i] = uint8_t(pcs[i]);
      out[36 + i] = uint8_t("acsp"[i]);
    }
    Set32(out, 68, 0x0000F6D6);  // the connection space's illuminant, D50
    Set32(out, 72, 0x00010000);
    Set32(out, 76, 0x0000D32D);
    Put32(out, uint32_t(tags.size()));
    // Where the data will start: out holds 132 bytes here, so nine tags put it at 132 + 9 * 12 =
    // 240.
    size_t at = out.size() + tags.size() * 12;
    std::vector<std::pair<size_t, size_t>> placed(tags.size());
    std::vector<uint8_t> data;
    for (size_t i = 0; i < tags.size(); ++i) {
      if (!tags[i].same_as.empty()) continue;
      // The size is taken from the tag, without the zeros added below to bring the next tag to a
      // multiple of four.
      placed[i] = {at + data.size(), tags[i].data.size()};
      data.insert(data.end(), tags[i].data.begin(), tags[i].data.end());
      while (data.size() % 4) data.push_back(0);
    }
    for (size_t i = 0; i < tags.size(); ++i) {
      if (!tags[i].same_as.empty())
        for (size_t j = 0; j < tags.size(); ++j)
          if (tags[j].sig == tags[i].same_as) placed[i] = placed[j];
      PutSig(out, tags[i].sig);
      Put32(out, uint32_t(placed[i].first));
      Put32(out, uint32_t(placed[i].second));
    }
    out.insert(out.end(), data.begin(), data.end());
    // The total size sits at the very front but is known only now.
    Set32(out, 0, uint32_t(out.size()));
    return out;
  }
};

// --- displays to write ---

// Red, green and blue primaries and the white as chromaticities (x, y).
struct Chromaticities {
  double rx, ry, gx, gy, bx, by, wx, wy;
};

// XYZ of a chromaticity at brightness Y = 1. The white (0.3127, 0.3290) gives 0.3127 / 0.3290 =
// 0.9505, 1 and 0.3583 / 0.3290 = 1.0891.
Triple XyzOf(double x, double y) { return {x / y, 1.0, (1 - x - y) / y}; }

// The primaries' columns in XYZ D50, adapted from their own white by Bradford, as ICC v4 stores them.
Matrix3 ColumnsD50(const Chromaticities& c) {
  const Triple r = XyzOf(c.rx, c.ry), g = XyzOf(c.gx, c.gy), b = XyzOf(c.bx, c.by);
  const Matrix3 primaries{{{r[0], g[0], b[0]}, {r[1], g[1], b[1]}, {r[2], g[2], b[2]}}};
  Matrix3 inverse;
  EXPECT_TRUE(Invert(primaries, inverse));
  const Triple white = XyzOf(c.wx, c.wy);
  // How much of each primary adds up to the white. Scaling column j by scale[j] makes red, green
  // and blue at full light sum to exactly that white.
  const Triple scale = Multiply(inverse, white);
  Matrix3 to_xyz = primaries;
  for (auto& row : to_xyz)
    for (size_t j = 0; j < 3; ++j) row[j] *= scale[j];
  // The adaptation comes last, when the columns already sum to the display's own white, and so
  // moves that sum to kD50. The tests that expect white to stay white depend on it.
  return Multiply(BradfordAdaptation(white, kD50), to_xyz);
}

constexpr Chromaticities kSrgbPrimaries{0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290};
constexpr Chromaticities kP3{0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.3127, 0.3290};
constexpr Chromaticities kRec2020{0.708, 0.292, 0.170, 0.797, 0.131, 0.046, 0.3127, 0.3290};
constexpr Chromaticities kGeneric{0.630, 0.340, 0.295, 0.605, 0.155, 0.077, 0.3127, 0.3290};
constexpr Chromaticities kAdobeLike{0.64, 0.33, 0.21, 0.71, 0.15, 0.06, 0.3127, 0.3290};
constexpr Chromaticities kWideD50{0.7347, 0.2653, 0.1152, 0.8264, 0.1566, 0.0177, 0.3457, 0.3585};

// The order is g, a, b, c, d: from d upwards the curve is (a * v + b) ^ g, and below d it is the
// line c * v.
const std::vector<double> kSrgbParams{2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
const std::vector<double> kRec709Params{1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081};

// The formula written out separately from ToneCurve. It fills tables and also serves as a check on
// the curve under test.
double SrgbDecode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double Rec709Decode(double v) { return v < 0.081 ? v / 4.5 : std::pow((v + 0.099) / 1.099, 1 / 0.45); }
// A type 4 curve whose two pieces meet: the power's value at d less the line's there.
const std::vector<double> kType4Params{2.2, 0.95, 0.05, 0.1, 0.06, 0.0, std::pow(0.95 * 0.06 + 0.05, 2.2) - 0.1 * 0.06};

// Writes a complete display profile. The columns are in XYZ D50, one per channel, and go into
// three separate tags. Version 4 gets its name as UTF-16 and an adaptation matrix, version 2 gets
// an ASCII name and no matrix, so both ways of reading are exercised.
IccWriter Display(int version, const std::string& name, const Matrix3& columns, std::vector<uint8_t> r_trc,
                  std::vector<uint8_t> g_trc, std::vector<uint8_t> b_trc) {
  IccWriter w;
  w.version = version;
  if (version == 4) {
    // Widens the name byte by byte, which is right only for ASCII names.
    std::u16string text(name.begin(), name.end());
    w.Add("desc", MlucTag(text));
  } else {
    w.Add("desc", DescTag(name));
  }
  w.Add("wtpt", XyzTag(kD50));
  w.Add("rXYZ", XyzTag({columns[0][0], columns[1][0], columns[2][0]}));
  w.Add("gXYZ", XyzTag({columns[0][1], columns[1][1], columns[2][1]}));
  w.Add("bXYZ", XyzTag({columns[0][2], columns[1][2], columns[2][2]}));
  w.Add("rTRC", std::move(r_trc));
  // An empty green curve means that red's curve serves all three channels through shared data; the
  // blue argument is then not used.
  if (g_trc.empty()) {
    w.Share("gTRC", "rTRC").Share("bTRC", "rTRC");
  } else {
    w.Add("gTRC", std::move(g_trc)).Add("bTRC", std::move(b_trc));
  }
  if (version == 4) w.Add("chad", Sf32Tag(BradfordAdaptation(XyzOf(0.3127, 0.3290), kD50)));
  return w;
}

// The sRGB profile's own values: its s15.16 primaries and the quantised sRGB curve.
IccWriter SrgbLike() {
  const Matrix3 m = ColourProfile::Srgb().ToXyz();
  return Display(4, "sRGB written here", m, ParaTag(3, kSrgbParams), {}, {});
}

struct MadeDisplay {
  const char* name;
  std::function<IccWriter()> make;
};

// Several tests pick displays by position (0, 2, 3 and 4) or by the name srgb-equivalent, and
// expect the kinds of curve found there. New entries belong at the end. Each make call builds a
// fresh writer, so a test can spoil one without touching the others.
const std::vector<MadeDisplay>& MadeDisplays() {
  static const std::vector<MadeDisplay> displays{
      {"display-p3-like",
       [] { return Display(4, "Display P3 like", ColumnsD50(kP3), ParaTag(3, kSrgbParams), {}, {}); }},
      {"rec2020-like",
       [] { return Display(4, "Rec 2020 like", ColumnsD50(kRec2020), ParaTag(3, kRec709Params), {}, {}); }},
      {"generic-gamma-1.8", [] { return Display(2, "Generic RGB like", ColumnsD50(kGeneric), GammaTag(1.8), {}, {}); }},
      {"tables",
       [] {
         // The three tables differ in length and shape, so a mixed-up channel or a fixed table
         // size shows. Blue runs from 0 to 0.3 + 0.7 = 1 and passes 0.325 at one half.
         return Display(2, "Tables", ColumnsD50(kAdobeLike), CurvTag(Sampled(1024, Rec709Decode)),
                        CurvTag(Sampled(256, SrgbDecode)),
                        CurvTag(Sampled(4096, [](double v) { return v * v * (3 - 2 * v) * 0.3 + 0.7 * v * v; })));
       }},
      // A curve of each other kind, one per channel, and a wide gamut with a D50 white of its own.
      {"mixed-kinds",
       [] {
         return Display(4, "Mixed kinds", ColumnsD50(kWideD50), ParaTag(4, kType4Params), ParaTag(1, {2.0, 1.0, 0.0}),
                        CurvTag({}));
       }},
      {"para-type-2",
       [] {
         // Red reaches only from 0.1 ^ 2 + 0.01 = 0.02 to 0.99 ^ 2 + 0.01 = 0.9901. Light 0 and
         // light 1 both lie outside that, and must still map to levels 0 and 255.
         return Display(2, "Type 2", ColumnsD50(kSrgbPrimaries), ParaTag(2, {2.0, 0.89, 0.1, 0.01}), ParaTag(0, {2.6}),
                        ParaTag(2, {1.7, 1.0, 0.0, 0.0}));
       }},
      {"srgb-equivalent", [] { return SrgbLike(); }},
  };
  return displays;
}

// Uses EXPECT because a function that returns a value cannot use ASSERT. After a failed parse the
// test is marked as failed and goes on with the profile as Parse left it.
ColourProfile MustParse(const std::vector<uint8_t>& bytes) {
  ColourProfile p;
  std::string why;
  EXPECT_TRUE(ColourProfile::Parse(bytes, p, why)) << why;
  return p;
}

// --- reading ---

TEST(ColourProfileRead, ReadsV2AndV4MatrixCurvesAndName) {
  const Matrix3 p3 = ColumnsD50(kP3);
  const Matrix3 generic = ColumnsD50(kGeneric);
  const struct {
    const char* what;
    IccWriter writer;
    Matrix3 columns;
    ToneCurve::Kind kinds[3];
    double half[3];  // each curve at 0.5
    const char* name;
    int version;
  } cases[] = {
      {"v4, one shared parametric curve",
       Display(4, "Display P3 like", p3, ParaTag(3, kSrgbParams), {}, {}),
       p3,
       {ToneCurve::Kind::kParametric, ToneCurve::Kind::kParametric, ToneCurve::Kind::kParametric},
       {0.214041, 0.214041, 0.214041},
       "Display P3 like",
       4},
      {"v2, gamma, table and identity",
       Display(2, "Three kinds", generic, GammaTag(2.0), CurvTag({0, 1000, 65535}), CurvTag({})),
       generic,
       {ToneCurve::Kind::kGamma, ToneCurve::Kind::kTable, ToneCurve::Kind::kIdentity},
       {0.25, 1000 / 65535.0, 0.5},
       "Three kinds",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ColourProfile p = MustParse(c.writer.Bytes());
    EXPECT_EQ(p.Name(), c.name);
    EXPECT_EQ(p.MajorVersion(), c.version);
    // The file holds the columns in steps of 1/65536, so they are compared exactly with the
    // rounded values and not within a tolerance.
    for (size_t i = 0; i < 3; ++i)
      for (size_t j = 0; j < 3; ++j) EXPECT_EQ(p.ToXyz()[i][j], Quantised(c.columns[i][j])) << i << "," << j;
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(p.Curve(ch).GetKind(), c.kinds[ch]) << ch;
      // The gamma and table cases are exact up to arithmetic, but the parametric curve's five
      // numbers were rounded when written, which moves its value slightly.
      EXPECT_NEAR(p.Curve(ch).ToLinear(0.5), c.half[ch], 2e-5) << ch;
    }
    // The two directions undo each other.
    const Triple rgb{0.2, 0.5, 0.9};
    const Triple back = p.XyzToLinear(p.LinearToXyz(rgb));
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(back[i], rgb[i], 1e-12);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(p.WhitePoint()[i], Quantised(kD50[i]));
  }
  // v4 carries its adaptation from D65; without 'chad' it is the identity.
  const Matrix3 bradford = BradfordAdaptation(XyzOf(0.3127, 0.3290), kD50);
  const ColourProfile v4 = MustParse(cases[0].writer.Bytes()), v2 = MustParse(cases[1].writer.Bytes());
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(v4.Adaptation()[i][j], Quantised(bradford[i][j]));
      EXPECT_EQ(v2.Adaptation()[i][j], i == j ? 1.0 : 0.0);
    }
}

TEST(ColourProfileRead, BradfordAdaptsD65ToD50AsPublished) {
  const Matrix3 m = BradfordAdaptation(XyzOf(0.3127, 0.3290), {0.96422, 1.0, 0.82521});
  const Matrix3 published{
      {{1.0478112, 0.0228866, -0.0501270}, {0.0295424, 0.9904844, -0.0170491}, {-0.0092345, 0.0150436, 0.7521316}}};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], published[i][j], 2e-4) << i << "," << j;
  // Whatever the matrix looks like, it must carry the source white onto the target white; only
  // floating-point error is allowed here.
  const Triple white = Multiply(BradfordAdaptation(XyzOf(0.3127, 0.3290), kD50), XyzOf(0.3127, 0.3290));
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(white[i], kD50[i], 1e-12);
}

TEST(ColourProfileRead, NamesFromEitherTextType) {
  const struct {
    const char* what;
    std::vector<uint8_t> desc;
    const char* name;
  } cases[] = {
      {"v2 ASCII", DescTag("Office monitor"), "Office monitor"},
      {"v2 bytes outside ASCII", DescTag("Caf\xE9\x01"), "Caf??"},
      {"v4 UTF-16", MlucTag(u"Wide Gamut"), "Wide Gamut"},
      {"v4 outside ASCII, a surrogate pair as one", MlucTag(u"\u00c9cran \U0001F600!"), "?cran ?!"},
      {"v4 record past its tag",
       [] {
         auto t = MlucTag(u"Lost");
         // Offset 24 holds where the record's text starts; 400 lies beyond the whole tag.
         Set32(t, 24, 400);
         return t;
       }(),
       ""},
      {"v4 no record",
       [] {
         auto t = MlucTag(u"None");
         Set32(t, 8, 0);
         return t;
       }(),
       ""},
      {"v2 count past its tag",
       [] {
         auto t = DescTag("Cut");
         // The text starts at offset 12, so cutting at 14 leaves two letters. The count claims
         // 4000, and the reader must stop at the end of the tag and return Cu.
         t.resize(14);
         Set32(t, 8, 4000);
         return t;
       }(),
       "Cu"},
      {"another type", XyzTag(kD50), ""},
  };
  for (const auto& c : cases) {
    IccWriter w = SrgbLike();
    w.Replace("desc", c.desc);
    // A name that cannot be read is no reason to refuse the profile: MustParse still expects
    // success, and the name is empty or shortened.
    EXPECT_EQ(MustParse(w.Bytes()).Name(), c.name) << c.what;
  }
  EXPECT_EQ(MustParse(IccWriter(SrgbLike()).Remove("desc").Bytes()).Name(), "");
}

// Each damaged profile is refused for its own fault, and the profile passed in stays as it was.
TEST(ColourProfileRead, RefusesDamagedAndUnusableProfiles) {
  using Bytes = std::vector<uint8_t>;
  // The undamaged starting point, version 4 with one shared curve. Header and table are patched in
  // these bytes, while faults inside tags are made in the writer before the bytes are laid out.
  const Bytes valid = MadeDisplays()[0].make().Bytes();
  auto patched = [&](size_t at, uint32_t v) {
    Bytes b = valid;
    Set32(b, at, v);
    return b;
  };
  auto with_version = [&](uint8_t major) {  // the header's major version byte
    Bytes b = valid;
    b[8] = major;
    return b;
  };
  auto with = [](const std::function<void(IccWriter&)>& change) {
    IccWriter w = MadeDisplays()[0].make();
    change(w);
    return w.Bytes();
  };
  auto tag_entry = [&](const std::string& sig) {  // the offset of a tag's table entry
    // The tag count is a big-endian number at offset 128, so its low byte at 131 is enough for
    // these few tags.
    for (size_t i = 0; i < size_t(valid[131]); ++i)
      if (std::string(valid.begin() + 132 + long(i) * 12, valid.begin() + 136 + long(i) * 12) == sig)
        return 132 + i * 12;
    // Reached only for a tag that is not there; the cases ask for tags the display has. In an
    // entry, the offset is 4 bytes in and the size 8.
    return size_t(0);
  };
  const Matrix3 p3 = ColumnsD50(kP3);
  // Each case names a piece of the expected message. The limits are tried closely: 131 bytes are
  // one short of header and tag count, and offset 140 lies within the tag table, which starts at
  // 132.
  const struct {
    const char* what;
    Bytes bytes;
    const char* why;
  } cases[] = {
      {"nothing", {}, "shorter than"},
      {"header only", Bytes(valid.begin(), valid.begin() + 131), "shorter than"},
      {"no signature", patched(36, 0x61637370 ^ 1), "acsp"},
      {"cut short", Bytes(valid.begin(), valid.end() - 1), "truncated"},
      {"size past the bytes", patched(0, uint32_t(valid.size() + 4)), "truncated"},
      {"size inside the header", patched(0, 100), "size of 100"},
      {"version 3", with_version(3), "version 3"},
      {"version 5", with_version(5), "version 5"},
      {"a printer's", with([](IccWriter& w) { w.device_class = "prtr"; }), "'prtr'"},
      {"a device link", with([](IccWriter& w) { w.device_class = "link"; }), "'link'"},
      {"CMYK", with([](IccWriter& w) { w.space = "CMYK"; }), "'CMYK', not RGB"},
      {"grey", with([](IccWriter& w) { w.space = "GRAY"; }), "'GRAY', not RGB"},
      {"Lab connection space", with([](IccWriter& w) { w.pcs = "Lab "; }), "'Lab ', not XYZ"},
      {"tag count of 2^32 - 1", patched(128, 0xFFFFFFFF), "does not fit"},
      {"tag count one past the data", patched(128, uint32_t((valid.size() - 132) / 12 + 1)), "does not fit"},
      {"tag offset past the end", patched(tag_entry("rXYZ") + 4, uint32_t(valid.size())), "outside"},
      {"tag size past the end", patched(tag_entry("rXYZ") + 8, uint32_t(valid.size())), "outside"},
      {"tag offset and size past 2^32",
       [&] {
         Bytes b = patched(tag_entry("wtpt") + 4, 0xFFFFFFF0);
         // In 32 bits 0xFFFFFFF0 + 0x20 wraps round to 0x10, which would look like a place inside
         // the file. The check must not add the two in that width.
         Set32(b, tag_entry("wtpt") + 8, 0x20);
         return b;
       }(),
       "outside"},
      {"tag inside the tag table", patched(tag_entry("bXYZ") + 4, 140), "outside"},
      {"table-based only",
       with([](IccWriter& w) { w.Remove("rXYZ").Remove("gXYZ").Remove("bXYZ").Add("A2B0", TypeHeader("mft2")); }),
       "A2B0"},
      {"no colorant", with([](IccWriter& w) { w.Remove("gXYZ"); }), "no gXYZ"},
      {"no curve", with([](IccWriter& w) {
         w.Remove("rTRC").Remove("gTRC").Remove("bTRC").Add("gTRC", ParaTag(0, {2.2})).Share("bTRC", "gTRC");
       }),
       "no rTRC"},
      {"colorant of another type", with([](IccWriter& w) { w.Replace("bXYZ", ParaTag(0, {1.0})); }),
       "bXYZ is not an XYZ"},
      {"colorant cut short", with([](IccWriter& w) {
         auto t = XyzTag(kD50);
         // Keeps the 8-byte header and two of the three numbers.
         t.resize(16);
         w.Replace("rXYZ", t);
       }),
       "rXYZ is not an XYZ"},
      {"zero matrix", with([](IccWriter& w) {
         w.Replace("rXYZ", XyzTag({0, 0, 0})).Replace("gXYZ", XyzTag({0, 0, 0})).Replace("bXYZ", XyzTag({0, 0, 0}));
       }),
       "singular"},
      {"two primaries alike", with([&](IccWriter& w) {
         // Green gets red's column, so the matrix has only two independent columns and cannot be
         // inverted.
         w.Replace("gXYZ", XyzTag({p3[0][0], p3[1][0], p3[2][0]}));
       }),
       "singular"},
      {"primaries in a plane", with([&](IccWriter& w) {
         // Blue is the sum of red and green. Each number is rounded when written, so the
         // determinant may come out a hair away from 0, and a comparison with exactly 0 could let
         // the matrix through.
         w.Replace("bXYZ", XyzTag({p3[0][0] + p3[0][1], p3[1][0] + p3[1][1], p3[2][0] + p3[2][1]}));
       }),
       "singular"},
      {"curve count of 2^32 - 1", with([](IccWriter& w) {
         auto t = CurvTag({0, 65535});
         // Twice this count overflows 32 bits, so a byte length computed in that width would seem
         // to fit the tag.
         Set32(t, 8, 0xFFFFFFFF);
         w.Replace("rTRC", t);
       }),
       "more than its tag"},
      {"curve count one past its tag", with([](IccWriter& w) {
         auto t = CurvTag({0, 100, 65535});
         Set32(t, 8, 4);
         w.Replace("rTRC", t);
       }),
       "more than its tag"},
      {"curve table that falls", with([](IccWriter& w) {
         // A drop of a single step from one entry to the next is enough for refusal; the message
         // names the later entry, counted from 0.
         w.Replace("rTRC", CurvTag({0, 30000, 29999, 65535}));
       }),
       "falls at entry 2"},
      {"flat curve table", with([](IccWriter& w) {
         w.Replace("rTRC", CurvTag({1000, 1000, 1000}));
       }),
       "spans only"},
      {"decreasing curve table", with([](IccWriter& w) {
         w.Replace("rTRC", CurvTag({65535, 0}));
       }),
       "falls"},
      {"gamma 0", with([](IccWriter& w) { w.Replace("rTRC", CurvTag({0})); }), "not positive"},
      {"curve of another type", with([](IccWriter& w) { w.Replace("gTRC", XyzTag(kD50)); }), "gTRC is neither"},
      {"parametric type 5", with([](IccWriter& w) {
         w.Replace("rTRC", ParaTag(5, {1, 1, 1, 1, 1, 1, 1, 1}));
       }),
       "type 5"},
      {"parametric cut short", with([](IccWriter& w) {
         auto t = ParaTag(3, kSrgbParams);
         // One byte less, so only the last parameter, d, is incomplete.
         t.resize(t.size() - 1);
         w.Replace("rTRC", t);
       }),
       "ends inside"},
      {"parametric negative gamma", with([](IccWriter& w) { w.Replace("rTRC", ParaTag(0, {-2.2})); }), "not positive"},
      {"parametric a of 0", with([](IccWriter& w) {
         w.Replace("rTRC", ParaTag(1, {2.2, 0.0, 0.5}));
       }),
       "a 0"},
      {"parametric falling line", with([](IccWriter& w) {
         w.Replace("rTRC", ParaTag(3, {2.4, 0.9, 0.1, -1, 0.04}));
       }),
       "c -1"},
      {"parametric pieces that fall where they meet", with([](IccWriter& w) {
         // The line reaches 0.5 at d = 0.5, where the power piece starts at 0.5 ^ 2.4 = 0.19. So
         // large a fall cannot be rounding.
         w.Replace("rTRC", ParaTag(3, {2.4, 1, 0, 1, 0.5}));
       }),
       "falls at d"},
      {"white of another type", with([](IccWriter& w) { w.Replace("wtpt", CurvTag({})); }), "wtpt"},
      {"adaptation of another type", with([](IccWriter& w) { w.Replace("chad", XyzTag(kD50)); }), "chad"},
      {"adaptation cut short", with([&](IccWriter& w) {
         auto t = Sf32Tag(p3);
         // Cuts the last of the nine numbers from the 44-byte tag.
         t.resize(40);
         w.Replace("chad", t);
       }),
       "chad"},
      {"singular adaptation", with([](IccWriter& w) { w.Replace("chad", Sf32Tag(Matrix3{})); }),
       "chad matrix is singular"},
  };
  // A different display from the one the damaged bytes are made of, so that even a partly stored
  // result would make out differ from it.
  const ColourProfile before = MustParse(MadeDisplays()[2].make().Bytes());
  for (const auto& c : cases) {
    ColourProfile out = before;
    std::string why;
    EXPECT_FALSE(ColourProfile::Parse(c.bytes, out, why)) << c.what;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    // The reason must stay on one line.
    EXPECT_EQ(why.find('\n'), std::string::npos) << c.what;
    EXPECT_TRUE(out == before) << c.what;
  }
}

TEST(ColourProfileRead, EveryCutOfAValidProfileFailsOrReadsTheSame) {
  const std::vector<uint8_t> valid = MadeDisplays()[3].make().Bytes();
  const ColourProfile whole = MustParse(valid);
  ColourProfile out;
  std::string why;
  for (size_t n = 0; n < valid.size(); ++n) {
    std::vector<uint8_t> cut(valid.begin(), valid.begin() + long(n));
    // The header still gives the full length here, so each shorter copy must be refused.
    ASSERT_FALSE(ColourProfile::Parse(cut, out, why)) << n;
    // The same cut with a header that owns up to it.
    if (n >= 4) {
      // Corrects the size field, which takes the truncation check out of play and leaves the
      // bounds of the tag table and tags to catch the cut. Below 4 bytes there is no such field to
      // correct.
      Set32(cut, 0, uint32_t(n));
      // Success is acceptable only if the cut lost nothing that is read, hence the comparison with
      // the whole profile.
      if (ColourProfile::Parse(cut, out, why)) {
        ASSERT_TRUE(out == whole) << n;
      }
    }
  }
  // Bytes past the size the header gives are not read.
  std::vector<uint8_t> longer = valid;
  longer.insert(longer.end(), 64, 0xEE);
  ASSERT_TRUE(ColourProfile::Parse(longer, out, why)) << why;
  EXPECT_TRUE(out == whole);
}

// --- tone curves ---

TEST(ToneCurve, EachKindFollowsItsFunction) {
  // Parameters are in the order g, a, b, c, d, e, f, with unused ones 0. In type 4, e is added to
  // the power piece and f to the line: below d, 0.25 * 0.25 + 0.01 = 0.0725; above it, 0.5 * 0.75
  // + 0.25 = 0.625. In the table with three entries, 0.75 is half way between 0.2 and 1, so 0.6.
  const struct {
    const char* what;
    ToneCurve curve;
    double v, linear;
  } cases[] = {
      {"identity", ToneCurve(), 0.3, 0.3},
      {"gamma 2", ToneCurve::Gamma(2), 0.5, 0.25},
      {"table between entries", ToneCurve::Table({0, 65535}), 0.25, 0.25},
      {"table on a middle entry", ToneCurve::Table({0, 13107, 65535}), 0.5, 0.2},
      {"table between uneven entries", ToneCurve::Table({0, 13107, 65535}), 0.75, 0.6},
      {"one entry is the identity", ToneCurve::Table({5}), 0.4, 0.4},
      {"type 0", ToneCurve::Parametric(0, {3, 0, 0, 0, 0, 0, 0}), 0.5, 0.125},
      {"type 1 below -b/a", ToneCurve::Parametric(1, {2, 2, -1, 0, 0, 0, 0}), 0.25, 0},
      {"type 1 above -b/a", ToneCurve::Parametric(1, {2, 2, -1, 0, 0, 0, 0}), 0.75, 0.25},
      {"type 2 below -b/a", ToneCurve::Parametric(2, {2, 2, -1, 0.1, 0, 0, 0}), 0.25, 0.1},
      {"type 2 above -b/a", ToneCurve::Parametric(2, {2, 2, -1, 0.1, 0, 0, 0}), 0.75, 0.35},
      {"sRGB below d", ToneCurve::Parametric(3, {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045, 0, 0}), 0.02,
       0.02 / 12.92},
      {"sRGB above d", ToneCurve::Parametric(3, {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045, 0, 0}), 0.5,
       0.21404114},
      {"type 4 below d", ToneCurve::Parametric(4, {1, 0.5, 0, 0.25, 0.5, 0.5, 0.01}), 0.25, 0.0725},
      {"type 4 above d", ToneCurve::Parametric(4, {1, 0.5, 0, 0.25, 0.5, 0.25, 0.01}), 0.75, 0.625},
      {"clipped above 1", ToneCurve::Parametric(4, {1, 0.5, 0, 0.25, 0.5, 0.9, 0}), 1.0, 1.0},
      {"clipped below 0", ToneCurve::Parametric(4, {1, 1, 0, 1, 0.5, 0, -0.4}), 0.2, 0.0},
      {"input above 1 taken as 1", ToneCurve::Gamma(2), 3.0, 1.0},
      {"input below 0 taken as 0", ToneCurve::Gamma(2), -1.0, 0.0},
      {"NaN taken as 0", ToneCurve::Gamma(0.5), std::nan(""), 0.0},
      {"a type past 4 is the identity", ToneCurve::Parametric(7, {2, 0, 0, 0, 0, 0, 0}), 0.5, 0.5},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.ToLinear(c.v), c.linear, 1e-8) << c.what;
}

TEST(ToneCurve, FromLinearUndoesToLinearAndStartsFlatStretches) {
  const ToneCurve curves[] = {
      ToneCurve(),
      ToneCurve::Gamma(2.2),
      ToneCurve::Table(Sampled(1024, SrgbDecode)),
      ToneCurve::Table({0, 0, 0, 20000, 65535, 65535}),  // flat at both ends
      ToneCurve::Parametric(3, {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045, 0, 0}),
      ToneCurve::Parametric(4, {2.2, 0.95, 0.05, 0.1, 0.06, 0.0, 0.0}),  // jumps up at d
      ToneCurve::Parametric(1, {2, 2, -1, 0, 0, 0, 0}),                  // flat at 0 below 0.5
  };
  for (size_t i = 0; i < std::size(curves); ++i) {
    const ToneCurve& c = curves[i];
    double previous = -1;
    for (int k = 0; k <= 1000; ++k) {
      // Going to light and back need not return x: where several inputs give the same light,
      // FromLinear must return the lowest of them. So back may lie before x, but not after it.
      const double x = k / 1000.0, y = c.ToLinear(x), back = c.FromLinear(y);
      // Back to x, or to the start of the flat stretch x lies on.
      EXPECT_LE(back, x + 1e-9) << i << " at " << x;
      EXPECT_NEAR(c.ToLinear(back), y, 1e-9) << i << " at " << x;
      if (back < x - 1e-9) {
        // When back is clearly lower than x, the point half way between must give the same light.
        // That shows a flat stretch and not a curve that merely meets the same value twice.
        EXPECT_NEAR(c.ToLinear(x - (x - back) / 2), y, 1e-9) << i << " at " << x;
      }
      // Steps through the light evenly, not through light the curve produced, so it also asks for
      // light inside a jump, where no input gives it. The answers must still never decrease.
      const double inverse = c.FromLinear(k / 1000.0);
      EXPECT_GE(inverse, previous) << i << " at " << x;
      previous = inverse;
    }
  }
}

// Light the display cannot reach gives its brightest value, and light that only its
// last stretch reaches gives the start of that stretch.
TEST(ToneCurve, FromLinearAtAndPastFullLight) {
  // The curve is v + 0.01, cut off at 1, so it first reaches full light at 0.99.
  const ToneCurve early = ToneCurve::Parametric(2, {1, 1, 0, 0.01, 0, 0, 0});  // full light from 0.99 on
  const ToneCurve dim = ToneCurve::Gamma(2.2);
  const ToneCurve table = ToneCurve::Table({0, 30000, 65535, 65535});  // full light from 2/3 on
  EXPECT_NEAR(early.FromLinear(1.0), 0.99, 1e-12);
  // Exactly full light belongs to the start of the last stretch, 0.99, but a hair more is beyond
  // the display and gives 1. The two answers must not be merged by a tolerance.
  EXPECT_EQ(early.FromLinear(1.0 + 1e-12), 1.0);
  EXPECT_EQ(early.FromLinear(7.0), 1.0);
  EXPECT_EQ(dim.FromLinear(1.5), 1.0);
  EXPECT_NEAR(table.FromLinear(1.0), 2.0 / 3, 1e-12);
  EXPECT_EQ(table.FromLinear(1.25), 1.0);
  EXPECT_EQ(early.FromLinear(-3.0), 0.0);
  EXPECT_EQ(early.FromLinear(std::nan("")), 0.0);
}

// Unusable is a separate judgement: a curve it rejects can still be built and evaluated, as the
// table with flat ends was above. Flatness counts by extent. A 2.2 power in 1024 entries has its
// first five rounded to 0 and passes, while a table that is 0 up to 2/5 does not. For the flat
// step, entry 1 of 0 to 3 gives the 0.33 in the message.
TEST(ToneCurve, TellsWhyACurveCannotBeInverted) {
  const struct {
    const char* what;
    ToneCurve curve;
    const char* why;  // empty: usable
  } cases[] = {
      {"gamma 0", ToneCurve::Gamma(0), "not positive"},
      {"gamma NaN", ToneCurve::Gamma(std::nan("")), "not positive"},
      {"gamma 40 still spans the light", ToneCurve::Gamma(40), ""},
      {"table with a dip", ToneCurve::Table({0, 500, 499, 65535}), "falls at entry 2"},
      {"table with a flat step", ToneCurve::Table({0, 500, 500, 65535}), "flat from 0.33"},
      {"a power's toe rounded to 0 in 16 bits",
       ToneCurve::Table(Sampled(1024, [](double v) { return std::pow(v, 2.2); })), ""},
      {"table flat over its first two fifths", ToneCurve::Table({0, 0, 0, 20000, 65535, 65535}), "flat from 0 on"},
      {"table that reaches the top early",
       ToneCurve::Table(Sampled(256, [](double v) { return std::min(1.0, 1.1 * v); })), "flat from 0.9"},
      {"parametric zero below -b/a", ToneCurve::Parametric(1, {2, 2, -1, 0, 0, 0, 0}), "flat from 0 on"},
      {"table over a sliver of the light", ToneCurve::Table({0, 1000}), "spans only"},
      {"parametric a below 0", ToneCurve::Parametric(1, {2, -1, 1, 0, 0, 0, 0}), "a -1"},
      {"parametric NaN", ToneCurve::Parametric(0, {std::nan(""), 0, 0, 0, 0, 0, 0}), "not finite"},
      {"a line only (d past 1) needs no a", ToneCurve::Parametric(3, {1, 0, 0, 1, 2, 0, 0}), ""},
      {"pieces that jump up", ToneCurve::Parametric(3, {1, 1, 0, 0.5, 0.5, 0, 0}), ""},
      {"pieces that fall where they meet", ToneCurve::Parametric(4, {1, 1, 0, 1, 0.5, 0, 0.1}), "falls at d"},
  };
  for (const auto& c : cases) {
    const std::string why = c.curve.Unusable();
    if (*c.why == 0)
      EXPECT_EQ(why, "") << c.what;
    else
      EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
}

// --- the display's colours ---

std::vector<Colour> TestColours(size_t random_count) {
  // Greys and the eight corners of the colour cube come first, 264 in all, so that black, white
  // and the pure colours are covered whatever the random part holds. The fixed seed makes a
  // failure repeat.
  std::vector<Colour> colours;
  for (int v = 0; v < 256; ++v) colours.push_back(Rgb(uint8_t(v), uint8_t(v), uint8_t(v)));
  for (int corner = 0; corner < 8; ++corner)
    colours.push_back(Rgb(corner & 1 ? 255 : 0, corner & 2 ? 255 : 0, corner & 4 ? 255 : 0));
  std::mt19937 rng(20240611);
  // Keeps the 24 colour bits and drops the byte above them.
  for (size_t i = 0; i < random_count; ++i) colours.push_back(Colour(rng() & 0xFFFFFF));
  return colours;
}

TEST(DisplayColours, MapIsTheProfilesMathsRounded) {
  const std::vector<Colour> colours = TestColours(1500);
  for (const MadeDisplay& d : MadeDisplays()) {
    const ColourProfile display = MustParse(d.make().Bytes());
    const DisplayColours map(display);
    int ties = 0;
    // sRGB decoded by its formula, not by the curve under test
    EXPECT_NEAR(ColourProfile::Srgb().Curve(0).ToLinear(0.5), SrgbDecode(0.5), 1e-15);
    for (Colour c : colours) {
      bool near_tie = false;
      const Colour want = testing::NaiveColourMap(ColourProfile::Srgb(), display, c, near_tie);
      // A value very near the middle between two levels may round either way through the last bits
      // of the arithmetic, so it is left out. The bound on ties below keeps this from skipping a
      // real disagreement on many colours.
      if (near_tie) {
        ++ties;
        continue;
      }
      ASSERT_EQ(map.Map(c), want) << d.name << " " << std::hex << c;
    }
    EXPECT_LT(ties, 10) << d.name;
    // Every display written here has a D50 white: sRGB's white and black stay white and black.
    EXPECT_EQ(map.Map(Rgb(255, 255, 255)), Rgb(255, 255, 255)) << d.name;
    EXPECT_EQ(map.Map(Rgb(0, 0, 0)), Rgb(0, 0, 0)) << d.name;
  }
}

TEST(DisplayColours, SrgbAndItsEquivalentsChangeNothing) {
  const std::vector<Colour> colours = TestColours(2000);
  const DisplayColours maps[] = {
      DisplayColours(), DisplayColours(ColourProfile::Srgb()), DisplayColours(MustParse(SrgbLike().Bytes())),
      // v2 with the curve as a table, as older sRGB profiles have it
      DisplayColours(
          MustParse(Display(2, "sRGB table", ColourProfile::Srgb().ToXyz(), CurvTag(Sampled(4096, SrgbDecode)), {}, {})
                        .Bytes()))};
  for (size_t i = 0; i < std::size(maps); ++i) {
    EXPECT_TRUE(maps[i].IsIdentity()) << i;
    for (Colour c : colours) ASSERT_EQ(maps[i].Map(c), c) << i << " " << std::hex << c;
    // The byte above the colour must be dropped even when nothing else changes, so the identity
    // may not simply return its argument.
    EXPECT_EQ(maps[i].Map(0xFF123456), 0x123456u) << i;
  }
  for (const MadeDisplay& d : MadeDisplays()) {
    // The opposite check: a map that called every display an identity would pass all the lines
    // above.
    if (std::string(d.name) != "srgb-equivalent") {
      EXPECT_FALSE(DisplayColours(MustParse(d.make().Bytes())).IsIdentity()) << d.name;
    }
  }
}

// Between any two profiles, e.g. a display's colours back to sRGB, each step is the two
// profiles' maths as for sRGB to a display; a profile to itself changes nothing.
TEST(DisplayColours, BetweenTwoProfiles) {
  const std::vector<Colour> colours = TestColours(1000);
  const ColourProfile p3 = MustParse(MadeDisplays()[0].make().Bytes());
  const ColourProfile tables = MustParse(MadeDisplays()[3].make().Bytes());
  const ColourProfile mixed = MustParse(MadeDisplays()[4].make().Bytes());
  const ColourProfile srgb = ColourProfile::Srgb();
  const struct {
    const char* what;
    const ColourProfile &source, &destination;
  } cases[] = {{"P3 to sRGB", p3, srgb},
               {"tables to P3", tables, p3},
               {"mixed kinds to tables", mixed, tables}};
  for (const auto& c : cases) {
    // Source and destination are not interchangeable: light is decoded with the first profile's
    // curves and encoded with the second's.
    const DisplayColours map(c.source, c.destination);
    EXPECT_FALSE(map.IsIdentity()) << c.what;
    int ties = 0;
    for (Colour colour : colours) {
      bool near_tie = false;
      const Colour want = testing::NaiveColourMap(c.source, c.destination, colour, near_tie);
      ties += near_tie;
      if (!near_tie) {
        ASSERT_EQ(map.Map(colour), want) << c.what << " " << std::hex << colour;
      }
    }
    EXPECT_LT(ties, 10) << c.what;
    EXPECT_TRUE(DisplayColours(c.source, c.source).IsIdentity()) << c.what;
  }
}

// A display whose primaries are sRGB's but for one channel's light leaking into another's: each channel keeps
// its own levels, and only the channel it leaks into shows the leak.
TEST(DisplayColours, OneChannelLeakingIntoAnotherIsNoIdentity) {
  const ColourProfile srgb = ColourProfile::Srgb();
  int leaks = 0;
  for (int into = 0; into < 3; ++into)
    for (int from = 0; from < 3; ++from)
      for (double share : {0.004, -0.004}) {
        if (into == from) continue;
        Matrix3 mix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        // One entry off the diagonal: the channel into gets this share of the channel from, added
        // or taken away.
        mix[size_t(into)][size_t(from)] = share;
        Matrix3 unmix;
        // With the display's matrix set to sRGB's times unmix, going from sRGB light to display
        // light is the inverse of that product times sRGB's matrix, which leaves mix.
        ASSERT_TRUE(Invert(mix, unmix));
        // sRGB's light shown on the display is mix times itself.
        const ColourProfile display = MustParse(Display(4, "leaking", Multiply(srgb.ToXyz(), unmix), ParaTag(3, kSrgbParams),
                                                        ParaTag(3, kSrgbParams), ParaTag(3, kSrgbParams))
                                                    .Bytes());
        const DisplayColours map(display);
        SCOPED_TRACE(::testing::Message() << "channel " << from << " into " << into << " by " << share);
        for (int ch = 0; ch < 3; ++ch)
          for (int v = 0; v < 256; ++v) {
            uint8_t alone[3] = {0, 0, 0};
            alone[ch] = uint8_t(v);
            const Colour shown = map.Map(Rgb(alone[0], alone[1], alone[2]));
            const uint8_t got[3] = {RedOf(shown), GreenOf(shown), BlueOf(shown)};
            // The diagonal of mix is 1, so each channel alone keeps its level at all 256 values. A
            // check for the identity that looked only at each channel's own ramp would miss the
            // leak.
            ASSERT_EQ(got[ch], v) << "channel " << ch;
          }
        uint8_t beside[3] = {0, 0, 0};
        // Level 10 is 10 / 255 / 12.92 = 0.003 of full light, so a leak of 0.004 from a full
        // channel shows plainly: the level rises to about 20, or falls to 0 when the share is
        // negative.
        beside[into] = 10;
        beside[from] = 255;
        const Colour colour = Rgb(beside[0], beside[1], beside[2]);
        bool near_tie = false;
        const Colour want = testing::NaiveColourMap(srgb, display, colour, near_tie);
        ASSERT_FALSE(near_tie);
        EXPECT_NE(want, colour);
        EXPECT_EQ(map.Map(colour), want);
        EXPECT_FALSE(map.IsIdentity());
        ++leaks;
      }
  // Six ordered pairs of different channels, with two shares each.
  EXPECT_EQ(leaks, 12);
}

// Close to sRGB the answer turns on single colours. With sRGB's primaries and only the red
// curve lifted by a little more light each step, only the red output can change, and only
// through the red input, so the 256 reds tell the truth.
TEST(DisplayColours, IdentityIsDecidedByTheColoursNotByTolerance) {
  // Both must be seen by the end. Otherwise the range of steps would lie wholly on one side of the
  // point where colours begin to change, and the comparison would say little.
  bool saw_identity = false, saw_change = false;
  for (int step = 0; step <= 20; ++step) {
    std::vector<double> red = kSrgbParams;
    // One step is one unit of the file's number format, the smallest lift that can be stored. At
    // step 0 the type 4 curve equals the type 3 curve of the other channels.
    red.push_back(step / 65536.0);  // e and f: the same lift on both pieces
    red.push_back(step / 65536.0);
    const DisplayColours map(MustParse(Display(4, "near sRGB", ColourProfile::Srgb().ToXyz(), ParaTag(4, red),
                                               ParaTag(3, kSrgbParams), ParaTag(3, kSrgbParams))
                                           .Bytes()));
    bool changes = false;
    // Asks Map about each red and compares the outcome with IsIdentity, so the expected answer
    // comes from the colours themselves and not from a limit on the curve.
    for (int r = 0; r < 256; ++r) changes |= map.Map(Rgb(uint8_t(r), 0, 0)) != Rgb(uint8_t(r), 0, 0);
    EXPECT_EQ(map.IsIdentity(), !changes) << step;
    (changes ? saw_change : saw_identity) = true;
  }
  EXPECT_TRUE(saw_identity && saw_change);
}

// A display dimmer than sRGB whose green curve reaches full light a few levels early:
// sRGB's brightest colours lie past its light and take its brightest value, through green too.
TEST(DisplayColours, LightPastTheDisplaysBrightestIsItsBrightest) {
  // All columns at 0.9 mean that matching sRGB takes 1 / 0.9 of the light. Green 252 decodes to
  // 0.973, and 0.973 / 0.9 = 1.08 is more than the display has.
  Matrix3 dim = ColourProfile::Srgb().ToXyz();
  for (auto& row : dim)
    for (double& v : row) v *= 0.9;
  const ColourProfile display =
      MustParse(Display(4, "dim", dim, CurvTag({}), ParaTag(2, {1, 1, 0, 0.01}), CurvTag({})).Bytes());
  const DisplayColours map(display);
  for (Colour c : {Rgb(255, 255, 255), Rgb(0, 255, 0), Rgb(250, 252, 251)}) {
    const Colour shown = map.Map(c);
    // Green's curve is v + 0.01 and reaches full light at 0.99, which is level 252. Light beyond
    // full must still give 255, not the start of that last stretch.
    EXPECT_EQ(GreenOf(shown), 255) << std::hex << c << " shown as " << shown;
    bool near_tie = false;
    EXPECT_EQ(shown, testing::NaiveColourMap(ColourProfile::Srgb(), display, c, near_tie)) << std::hex << c;
    EXPECT_FALSE(near_tie);
  }
  EXPECT_EQ(map.Map(Rgb(255, 255, 255)), Rgb(255, 255, 255));
}

// Pieces that meet a hair apart downwards, the power piece so steep that the curve stays
// below the line's light at d for most of its range: light in that dip comes from the line,
// a few levels up, not from where the power piece finally climbs past it.
TEST(DisplayColours, LightInADipAfterTheMeetingComesFromBeforeIt) {
  const std::vector<double> dip{40, 0.9, 0.09, 0.011, 0.0087};
  // Four times as bright as sRGB, so that sRGB's darkest reds fall in the dip.
  Matrix3 bright = ColourProfile::Srgb().ToXyz();
  // A display four times as bright needs a quarter of the light. Red 1 is 1 / 255 / 12.92 =
  // 0.000304, a quarter is 0.000076, and the line c * v gives that at 0.0069, which is level 2.
  for (auto& row : bright)
    for (double& v : row) v *= 4;
  const ColourProfile display =
      MustParse(Display(4, "dip", bright, ParaTag(3, dip), ParaTag(3, kSrgbParams), CurvTag({})).Bytes());
  // The line's light at d, about 0.000096, from the numbers as the file stores them. The power
  // piece starts far below it. So small a fall is accepted when the profile is read, unlike the
  // large one among the refused profiles.
  const double line_at_d = Quantised(dip[3]) * Quantised(dip[4]);
  EXPECT_LT(display.Curve(0).ToLinear(0.5), line_at_d);  // still in the dip half way up
  const DisplayColours map(display);
  int in_dip = 0;
  for (Colour c : TestColours(1000)) {
    bool near_tie = false;
    const Colour want = testing::NaiveColourMap(ColourProfile::Srgb(), display, c, near_tie);
    if (!near_tie) {
      ASSERT_EQ(map.Map(c), want) << std::hex << c;
    }
    // Counts results at levels 1 to 3, the line's end of the curve, so that the test fails if no
    // colour tried it.
    in_dip += RedOf(want) > 0 && RedOf(want) <= 3;
  }
  EXPECT_GT(in_dip, 0);
}

TEST(DisplayColours, MapImageMapsEachPixelAsMapDoes) {
  const DisplayColours map(MustParse(MadeDisplays()[0].make().Bytes()));
  std::mt19937 rng(5);
  // A row is 37 * 3 = 111 bytes and one byte of padding.
  Image picture(37, 11);  // rows padded to 4 bytes
  // Four pixels of one colour are followed by a random one, so equal neighbours and changes both
  // occur, as matters if an answer is reused from pixel to pixel.
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x)
      picture.SetPixel(x, y, x % 5 ? Rgb(200, 40, 90) : Colour(rng() & 0xFFFFFF));
  // Marks the padding byte; it must come through unchanged, so the mapping may not run over the
  // full stride.
  for (int32_t y = 0; y < picture.Height(); ++y) picture.Row(y)[picture.Width() * 3] = 0xA5;
  const Image before = picture;
  map.MapImage(picture);
  for (int32_t y = 0; y < picture.Height(); ++y) {
    for (int32_t x = 0; x < picture.Width(); ++x)
      ASSERT_EQ(picture.GetPixel(x, y), map.Map(before.GetPixel(x, y))) << x << "," << y;
    EXPECT_EQ(picture.Row(y)[picture.Width() * 3], 0xA5) << y;
  }
  EXPECT_FALSE(picture == before);

  Image indexed(9, 4, 8);
  indexed.SetPalette({Rgb(10, 200, 30), Rgb(200, 40, 90)});
  indexed.SetPixel(3, 2, Rgb(200, 40, 90));
  const Image indexed_before = indexed;
  map.MapImage(indexed);
  // A palette picture is left as it is, palette included.
  EXPECT_TRUE(indexed == indexed_before);
  Image empty;
  map.MapImage(empty);
  EXPECT_TRUE(empty.Empty());
}

// --- LittleCMS as the yardstick ---

#ifdef CORVO_HAVE_LCMS2

// LittleCMS's own sRGB takes its primaries from their chromaticities in double, where ours
// (and the browser's) are the s15.16 numbers of the usual sRGB profile: up to 2e-4 apart.
// On a display whose curve is a pure power that is steep enough at black to move a
// near-black output a few levels, so the like-for-like yardstick is LittleCMS given our
// numbers; its built-in sRGB is held to one level from level 8 up and measured below.
cmsHPROFILE LittleCmsOfOurSrgb() {
  // Builds the profile in memory, tag by tag. The caller owns the handle and has to close it.
  cmsHPROFILE p = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(p, 4.3);
  cmsSetDeviceClass(p, cmsSigDisplayClass);
  cmsSetColorSpace(p, cmsSigRgbData);
  cmsSetPCS(p, cmsSigXYZData);
  const ColourProfile srgb = ColourProfile::Srgb();
  const cmsTagSignature colorants[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
  for (size_t j = 0; j < 3; ++j) {
    // Entry j of each row together make column j, the XYZ of one primary.
    const cmsCIEXYZ column{srgb.ToXyz()[0][j], srgb.ToXyz()[1][j], srgb.ToXyz()[2][j]};
    cmsWriteTag(p, colorants[j], &column);
  }
  const cmsCIEXYZ white{kD50[0], kD50[1], kD50[2]};
  cmsWriteTag(p, cmsSigMediaWhitePointTag, &white);
  const double params[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  // LittleCMS counts parametric types from 1, so its type 4 is the ICC type 3 used elsewhere here,
  // with the same order of parameters.
  cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, params);
  for (cmsTagSignature sig : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) cmsWriteTag(p, sig, curve);
  // Writing a tag stores a copy, so the one curve can serve three tags and be freed here.
  cmsFreeToneCurve(curve);
  return p;
}

struct Largest {
  int levels = 0;
  std::string where;

  void Take(int d, const std::string& name, Colour c) {
    // Only a larger difference replaces the record, so the place kept is the first colour that
    // reached it.
    if (d <= levels) return;
    char at[40];
    std::snprintf(at, sizeof at, " at sRGB (%d, %d, %d)", RedOf(c), GreenOf(c), BlueOf(c));
    levels = d;
    where = name + at;
  }
  void Take(const Largest& other) {
    if (other.levels > levels) *this = other;
  }
};

// Gathers the largest differences over all profiles for the report. The first and last are also
// held to one level per profile; the plain built_in figure is only printed and recorded.
struct Yardstick {
  Largest like_for_like, built_in, built_in_from_8;
};

// LittleCMS's transform to the display, relative colorimetric, every step in floating point
// (its 8-bit shortcuts alone are a level or two off).
std::vector<uint8_t> LittleCmsColours(cmsHPROFILE source, const std::vector<uint8_t>& display,
                                      const std::vector<Colour>& colours) {
  std::vector<uint8_t> in, out(colours.size() * 3);
  cmsHPROFILE target = cmsOpenProfileFromMem(display.data(), cmsUInt32Number(display.size()));
  // An empty result signals failure: the caller compares its size with the number of colours. The
  // source handle stays with the caller, and only the target is closed here.
  if (!target) return {};
  cmsHTRANSFORM transform =
      cmsCreateTransform(source, TYPE_RGB_8, target, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
  if (transform) {
    for (Colour c : colours) in.insert(in.end(), {RedOf(c), GreenOf(c), BlueOf(c)});
    cmsDoTransform(transform, in.data(), out.data(), cmsUInt32Number(colours.size()));
    cmsDeleteTransform(transform);
  } else {
    out.clear();
  }
  cmsCloseProfile(target);
  return out;
}

void CompareWithLittleCms(const std::string& name, const std::vector<uint8_t>& bytes,
                          const std::vector<Colour>& colours, Yardstick& yardstick) {
  ColourProfile display;
  std::string why;
  // ASSERT leaves only this function, so the loops that call it go on to the next profile.
  ASSERT_TRUE(ColourProfile::Parse(bytes, display, why)) << name << ": " << why;
  const DisplayColours map(display);
  cmsHPROFILE ours = LittleCmsOfOurSrgb(), built_in = cmsCreate_sRGBProfile();
  const std::vector<uint8_t> want = LittleCmsColours(ours, bytes, colours);
  const std::vector<uint8_t> want_built_in = LittleCmsColours(built_in, bytes, colours);
  // The handles are closed before the size checks, which may return early.
  cmsCloseProfile(ours);
  cmsCloseProfile(built_in);
  ASSERT_EQ(want.size(), colours.size() * 3) << name;
  ASSERT_EQ(want_built_in.size(), colours.size() * 3) << name;
  Largest like_for_like, from_8;
  for (size_t i = 0; i < colours.size(); ++i) {
    const Colour got = map.Map(colours[i]);
    const int channels[3] = {RedOf(got), GreenOf(got), BlueOf(got)};
    for (size_t ch = 0; ch < 3; ++ch) {
      const int a = want[i * 3 + ch], b = want_built_in[i * 3 + ch];
      like_for_like.Take(std::abs(channels[ch] - a), name, colours[i]);
      yardstick.built_in.Take(std::abs(channels[ch] - b), name, colours[i]);
      // Counts a channel only if both results are at least 8. Below that the built-in primaries
      // may shift a steep curve by several levels, which is no fault of the map.
      if (channels[ch] >= 8 && b >= 8) from_8.Take(std::abs(channels[ch] - b), name, colours[i]);
    }
  }
  EXPECT_LE(like_for_like.levels, 1) << like_for_like.where;
  EXPECT_LE(from_8.levels, 1) << "LittleCMS's sRGB: " << from_8.where;
  yardstick.like_for_like.Take(like_for_like);
  yardstick.built_in_from_8.Take(from_8);
}

TEST(DisplayColoursYardstick, WithinOneLevelOfLittleCms) {
  const std::vector<Colour> colours = TestColours(10000);
  Yardstick yardstick;
  for (const MadeDisplay& d : MadeDisplays()) CompareWithLittleCms(d.name, d.make().Bytes(), colours, yardstick);

  // Every matrix/TRC display profile that Debian's colour-profile packages install.
  const std::filesystem::path folder = "/usr/share/color/icc";
  std::vector<std::string> used, skipped;
  // Without this folder the displays made here are still compared, so the test does not depend on
  // installed files.
  if (std::filesystem::is_directory(folder)) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".icc" || ext == ".icm")) files.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting keeps the report, and the colour named for
    // the largest difference, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      std::ifstream file(path, std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      ColourProfile display;
      std::string why;
      const std::string name = std::filesystem::relative(path, folder).string();
      if (!ColourProfile::Parse(bytes, display, why)) {
        // Installed profiles of a kind Parse refuses do not fail the test, but they are printed
        // with the reason. If the folder is there and none can be read, the check below fails.
        skipped.push_back(name + ": " + why);
        continue;
      }
      used.push_back(name);
      CompareWithLittleCms(name, bytes, colours, yardstick);
    }
    EXPECT_FALSE(used.empty()) << "no profile in " << folder << " was read";
  }
  std::string list;
  for (const std::string& n : used) list += (list.empty() ? "" : ", ") + n;
  std::printf("[ yardstick] %zu profiles made here and %zu profile files (%s), %zu colours each\n",
              MadeDisplays().size(), used.size(), list.c_str(), colours.size());
  for (const std::string& s : skipped) std::printf("[ yardstick] left out %s\n", s.c_str());
  const auto print = [](const char* what, const Largest& l) {
    std::printf("[ yardstick] largest difference from LittleCMS, %s: %d level(s)%s%s\n", what, l.levels,
                l.where.empty() ? "" : ", ", l.where.c_str());
  };
  print("from the same sRGB numbers", yardstick.like_for_like);
  print("from its built-in sRGB", yardstick.built_in);
  print("from its built-in sRGB, levels 8 and up", yardstick.built_in_from_8);
  // Puts the figures into the test's report file, where they can be followed without reading the
  // printed output.
  RecordProperty("largest_difference", yardstick.like_for_like.levels);
  RecordProperty("largest_difference_builtin_srgb", yardstick.built_in.levels);
  RecordProperty("profile_files_used", int(used.size()));
}

#endif  // CORVO_HAVE_LCMS2

}  // namespace
}  // namespace corvo
