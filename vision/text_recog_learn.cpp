// Learning: glyphs the table does not know are written out as pictures and
// logged in the table's entry format, to be named and added by hand.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "vision/bmp.h"
#include "vision/fingerprint.h"
#include "vision/run_code.h"
#include "vision/text_recog.h"

namespace corvo {
namespace {

// The glyph's run code as entry text: per row its runs ended by 0, the last row's 0 followed by -1 for the
// character to fill in. The zero-length blank run of a row that starts with ink is left out, since a 0 there
// would end the row.
std::string EntryText(const Image& glyph, Colour background) {
  std::string text = ",";
  const std::vector<int32_t> code = RunCodeOf(glyph, background);
  CodedRows rows(code);
  std::span<const int32_t> row;
  for (bool more = rows.Next(row); more;) {
    for (int32_t run : row)
      if (run > 0) text += std::to_string(run) + ",";
    more = rows.Next(row);
    text += more ? "0," : "0,-1";
  }
  return text;
}

}  // namespace

std::string LearningFilePrefix(std::string_view module_path) {
  const size_t r = module_path.rfind('R');
  std::string prefix(r == std::string_view::npos ? std::string_view() : module_path.substr(0, r));
  return prefix + "unknown\\" + "new_lett_";
}

void TextRecog::LearnGlyph(const Image& glyph, Colour ink, Colour background, int32_t tolerance,
                           const std::string& prefix) {
  ++learned_.LearnedCount;
  const std::string path = prefix + std::to_string(learned_.LearnedCount) + ".bmp";
  uint32_t fingerprint = 0;
  BitmapFingerprint(glyph, fingerprint);
  auto& seen = learned_.LearnedFingerprints;
  if (std::find(seen.begin(), seen.end(), fingerprint) != seen.end()) {
    --learned_.LearnedCount;
    return;
  }
  seen.push_back(fingerprint);
  SaveBitmapFile(glyph, path);  // a folder that is missing just skips the file
  DebugLog("case 0x%x: return 'new lett %d' ; %s", unsigned(fingerprint), int(learned_.LearnedCount),
           EntryText(glyph, background).c_str());
}

}  // namespace corvo
