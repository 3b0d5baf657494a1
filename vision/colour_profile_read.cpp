// The ICC reader: a profile's header, its tag table and the few tags a matrix/TRC
// display profile is made of. Every length and offset is checked against the bytes
// before it is used.
#include "vision/colour_profile.h"

namespace corvo {
namespace {

// The tag count is the four bytes after the header, so the tag table starts at 132. An entry is
// three 32-bit numbers: signature, offset and size.
constexpr size_t kHeaderSize = 128;
constexpr size_t kTagEntrySize = 12;
// Enough for any name a log line needs.
constexpr size_t kMaxNameLength = 200;

// The array of five is four characters and the closing null, so a literal of another length does
// not compile and "XYZ " needs its space. The first character lands in the high byte, as U32 reads
// it, so the two compare directly.
constexpr uint32_t Sig(const char (&s)[5]) {
  return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
         uint32_t(uint8_t(s[3]));
}

std::string SigText(uint32_t sig) {
  std::string s = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = char(sig >> shift);
    s += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return s + "'";
}

// A window on the bytes that answers "does not fit" rather than reading past its end.
class Bytes {
 public:
  // Holds a pointer and no copy, so the bytes must outlive this object and whatever Sub cuts from
  // it.
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Size() const { return size_; }
  // Compares count with what is left after `at`, since at + count could wrap round for large
  // values from a file. The first test keeps the subtraction from going below zero. With 10 bytes,
  // (8, 2) fits and (8, 3) does not.
  bool Has(size_t at, size_t count) const { return at <= size_ && count <= size_ - at; }
  // The readers from here on, and Sub, do no checking of their own: the caller asks Has first.
  uint8_t U8(size_t at) const { return data_[at]; }
  uint16_t U16(size_t at) const { return uint16_t((data_[at] << 8) | data_[at + 1]); }
  uint32_t U32(size_t at) const {
    return (uint32_t(data_[at]) << 24) | (uint32_t(data_[at + 1]) << 16) | (uint32_t(data_[at + 2]) << 8) |
           uint32_t(data_[at + 3]);
  }
  // The cast to signed comes before the division, so 0xFFFF8000 gives -0.5 and not a large
  // positive number.
  double S15Fixed16(size_t at) const { return int32_t(U32(at)) / 65536.0; }
  Bytes Sub(size_t at, size_t count) const { return Bytes(data_ + at, count); }

 private:
  const uint8_t* data_;
  size_t size_;
};

struct Tag {
  uint32_t sig;
  Bytes data;
};

class TagTable {
 public:
  // Adding can move the stored tags, which would leave pointers from Find dangling. Parse adds the
  // whole table before its first Find.
  void Add(uint32_t sig, Bytes data) { tags_.push_back({sig, data}); }
  // The first entry of a signature, as readers take it when a table names one twice.
  const Bytes* Find(uint32_t sig) const {
    for (const Tag& t : tags_)
      if (t.sig == sig) return &t.data;
    return nullptr;
  }

 private:
  std::vector<Tag> tags_;
};

// The tag's type signature, when it has room for its 8-byte type header.
bool TypeIs(const Bytes& tag, uint32_t type) { return tag.Has(0, 8) && tag.U32(0) == type; }

bool ReadXyz(const Bytes* tag, const char* name, Triple& out, std::string& why) {
  if (!tag) {
    why = std::string("no ") + name + " tag";
    return false;
  }
  // The three numbers follow the 8-byte type header, so the tag needs 20 bytes; longer ones are
  // accepted and the rest ignored.
  if (!TypeIs(*tag, Sig("XYZ ")) || !tag->Has(8, 12)) {
    why = std::string(name) + " is not an XYZ value";
    return false;
  }
  for (size_t i = 0; i < 3; ++i) out[i] = tag->S15Fixed16(8 + 4 * i);
  return true;
}

// The curve is built in a local and moved to `out` only after Unusable has passed it, so a failure
// leaves `out` as it was.
bool ReadCurve(const Bytes* tag, const char* name, ToneCurve& out, std::string& why) {
  if (!tag) {
    why = std::string("no ") + name + " tag";
    return false;
  }
  ToneCurve curve;
  if (TypeIs(*tag, Sig("curv")) && tag->Has(8, 4)) {
    const uint32_t count = tag->U32(8);
    // The tests above guarantee 12 bytes, so the subtraction cannot wrap. Dividing the room by 2,
    // rather than doubling the count, keeps a huge count from overflowing.
    if (count > (tag->Size() - 12) / 2) {
      why = std::string(name) + " holds " + std::to_string(count) + " entries, more than its tag";
      return false;
    }
    // A single entry is no table but a gamma in 8.8 fixed point: 0x0233 is 563 / 256, about 2.2.
    // No entries leave the default curve, the identity.
    if (count == 1) {
      curve = ToneCurve::Gamma(tag->U16(12) / 256.0);
    } else if (count > 1) {
      std::vector<uint16_t> entries(count);
      for (size_t i = 0; i < count; ++i) entries[i] = tag->U16(12 + 2 * i);
      curve = ToneCurve::Table(std::move(entries));
    }
  } else if (TypeIs(*tag, Sig("para")) && tag->Has(8, 4)) {
    static constexpr size_t kParamCount[5] = {1, 3, 4, 5, 7};
    const int type = tag->U16(8);
    // Must come before kParamCount is indexed. The type was read as 16 unsigned bits, so it cannot
    // be negative.
    if (type > 4) {
      why = std::string(name) + " has parametric function type " + std::to_string(type);
      return false;
    }
    const size_t count = kParamCount[type];
    if (!tag->Has(12, count * 4)) {
      why = std::string(name) + " ends inside its parameters";
      return false;
    }
    std::array<double, 7> params{};
    for (size_t i = 0; i < count; ++i) params[i] = tag->S15Fixed16(12 + 4 * i);
    curve = ToneCurve::Parametric(type, params);
  } else {
    why = std::string(name) + " is neither a curve nor a parametric curve";
    return false;
  }
  const std::string unusable = curve.Unusable();
  if (!unusable.empty()) {
    why = std::string(name) + ": " + unusable;
    return false;
  }
  out = std::move(curve);
  return true;
}

void AppendNameChar(std::string& name, uint32_t code) {
  if (name.size() < kMaxNameLength) name += (code >= 0x20 && code < 0x7F) ? char(code) : '?';
}

// The profile's name from 'desc': ASCII of a v2 text description, or the first
// record of a v4 multi-localised text (UTF-16BE). Anything damaged gives no name.
std::string ReadName(const Bytes* tag) {
  std::string name;
  if (!tag) return name;
  if (TypeIs(*tag, Sig("desc")) && tag->Has(8, 4)) {
    const uint32_t count = tag->U32(8);
    // The room is tested at each character, so a count larger than the tag ends the name at the
    // tag's last byte.
    for (size_t i = 0; i < count && tag->Has(12 + i, 1); ++i) {
      const uint8_t c = tag->U8(12 + i);
      if (c == 0) break;
      AppendNameChar(name, c);
    }
  } else if (TypeIs(*tag, Sig("mluc")) && tag->Has(8, 8)) {
    // The first record starts at 16: four bytes passed over here, then the text's length and its
    // offset, which counts from the start of the tag. A record size under 12 could not hold these
    // fields.
    const uint32_t records = tag->U32(8), record_size = tag->U32(12);
    if (records == 0 || record_size < 12 || !tag->Has(16, 12)) return name;
    const uint32_t length = tag->U32(20), offset = tag->U32(24);
    if (!tag->Has(offset, length)) return name;
    // Steps by whole 16-bit units; an odd last byte is left out.
    for (size_t i = 0; i + 1 < length; i += 2) {
      uint32_t unit = tag->U16(offset + i);
      if (unit == 0) break;
      // A surrogate pair stands for one character, shown as one '?'.
      if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length) {
        const uint32_t low = tag->U16(offset + i + 2);
        // Skips the second half on top of the loop's own step. If the next unit is not a second
        // half it is kept, and is read as a character of its own.
        if (low >= 0xDC00 && low < 0xE000) i += 2;
      }
      AppendNameChar(name, unit);
    }
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

// Checks the header first, then the whole tag table, and only then reads tag contents. All is
// gathered in a local profile, so each early return leaves `out` alone.
bool ColourProfile::Parse(const std::vector<uint8_t>& data, ColourProfile& out, std::string& why) {
  const Bytes all(data.data(), data.size());
  if (!all.Has(0, kHeaderSize + 4)) {
    why = "only " + std::to_string(data.size()) + " bytes: shorter than a profile's header and tag count";
    return false;
  }
  if (all.U32(36) != Sig("acsp")) {
    why = "not an ICC profile (no 'acsp' signature)";
    return false;
  }
  const uint32_t declared = all.U32(0);
  // The tag table's room is worked out below as this size less 132, which would wrap round for a
  // smaller value.
  if (declared < kHeaderSize + 4) {
    why = "header gives a size of " + std::to_string(declared) + " bytes";
    return false;
  }
  if (declared > data.size()) {
    why = "truncated: " + std::to_string(data.size()) + " of " + std::to_string(declared) + " bytes";
    return false;
  }
  // Bytes past the declared size are not the profile's.
  const Bytes bytes = all.Sub(0, declared);
  const int major = bytes.U8(8);
  if (major != 2 && major != 4) {
    why = "ICC version " + std::to_string(major) + ": only versions 2 and 4 are read";
    return false;
  }
  const uint32_t device_class = bytes.U32(12);
  if (device_class != Sig("mntr") && device_class != Sig("scnr") && device_class != Sig("spac")) {
    why = "device class " + SigText(device_class) + " is not a display's";
    return false;
  }
  if (bytes.U32(16) != Sig("RGB ")) {
    why = "colour space " + SigText(bytes.U32(16)) + ", not RGB";
    return false;
  }
  if (bytes.U32(20) != Sig("XYZ ")) {
    why = "connection space " + SigText(bytes.U32(20)) + ", not XYZ";
    return false;
  }

  const uint32_t count = bytes.U32(kHeaderSize);
  // Bounds the count by division before it is multiplied by the entry size. A profile of 156 bytes
  // has room for (156 - 132) / 12 = 2 entries.
  if (count > (bytes.Size() - kHeaderSize - 4) / kTagEntrySize) {
    why = "tag table of " + std::to_string(count) + " entries does not fit in " + std::to_string(declared) + " bytes";
    return false;
  }
  const size_t table_end = kHeaderSize + 4 + size_t(count) * kTagEntrySize;
  TagTable tags;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = kHeaderSize + 4 + i * kTagEntrySize;
    const uint32_t sig = bytes.U32(entry), offset = bytes.U32(entry + 4), size = bytes.U32(entry + 8);
    // Tag data may not reach back into the header or table: with three tags it starts at 168 or
    // later. Tags may overlap each other, so the three curves can share one block of data.
    if (offset < table_end || !bytes.Has(offset, size)) {
      why = "tag " + SigText(sig) + " at " + std::to_string(offset) + ", " + std::to_string(size) +
            " bytes, lies outside the profile's data";
      return false;
    }
    tags.Add(sig, bytes.Sub(offset, size));
  }

  const bool has_matrix = tags.Find(Sig("rXYZ")) && tags.Find(Sig("gXYZ")) && tags.Find(Sig("bXYZ"));
  // A profile holding both forms is read through its matrix. With neither, the loop below fails
  // and names the first missing tag.
  if (!has_matrix && tags.Find(Sig("A2B0"))) {
    why = "a table-based profile (A2B0 without the colorant tags): not read";
    return false;
  }
  ColourProfile p;
  p.name_ = ReadName(tags.Find(Sig("desc")));
  p.major_version_ = major;
  static constexpr const char* kColorants[3] = {"rXYZ", "gXYZ", "bXYZ"};
  static constexpr const char* kCurves[3] = {"rTRC", "gTRC", "bTRC"};
  static constexpr uint32_t kColorantSigs[3] = {Sig("rXYZ"), Sig("gXYZ"), Sig("bXYZ")};
  static constexpr uint32_t kCurveSigs[3] = {Sig("rTRC"), Sig("gTRC"), Sig("bTRC")};
  for (size_t ch = 0; ch < 3; ++ch) {
    Triple column;
    if (!ReadXyz(tags.Find(kColorantSigs[ch]), kColorants[ch], column, why)) return false;
    // Each colorant fills a column, so that multiplying by linear RGB sums the primaries weighted
    // by their light.
    for (size_t i = 0; i < 3; ++i) p.to_xyz_[i][ch] = column[i];
    if (!ReadCurve(tags.Find(kCurveSigs[ch]), kCurves[ch], p.curves_[ch], why)) return false;
  }
  // Besides testing the matrix, this fills from_xyz_, so it has to wait until all three columns
  // are in place.
  if (!Invert(p.to_xyz_, p.from_xyz_)) {
    why = "the colorant matrix is singular";
    return false;
  }
  p.white_ = kD50;
  // D50 stands in only for an absent tag; one that is present but malformed fails the whole
  // profile.
  if (const Bytes* wtpt = tags.Find(Sig("wtpt")); wtpt && !ReadXyz(wtpt, "wtpt", p.white_, why)) return false;
  p.adaptation_ = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  if (const Bytes* chad = tags.Find(Sig("chad"))) {
    if (!TypeIs(*chad, Sig("sf32")) || !chad->Has(8, 36)) {
      why = "chad is not a 3 x 3 matrix";
      return false;
    }
    // Row-major: the sixth number, i = 5, goes to row 1, column 2.
    for (size_t i = 0; i < 9; ++i) p.adaptation_[i / 3][i % 3] = chad->S15Fixed16(8 + 4 * i);
    Matrix3 unused;
    // Only the answer matters here; the inverse itself is dropped.
    if (!Invert(p.adaptation_, unused)) {
      why = "the chad matrix is singular";
      return false;
    }
  }
  out = std::move(p);
  why.clear();
  return true;
}

}  // namespace corvo
