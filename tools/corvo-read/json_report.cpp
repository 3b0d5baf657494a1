/*
 * Builds the JSON text of a read report by hand, appending keys in a fixed order to one string.
 * Text values go through one escaping helper, and fractional numbers are printed into small stack
 * buffers first. A report without a located game ends right after that flag, so the keys for
 * screen, cells and moves appear only when the game was found.
 */
#include "tools/corvo-read/json_report.h"

#include <cstdio>

namespace corvo {
namespace {

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, pass through unchanged instead of
  // comparing as negative and being escaped as control characters.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

std::string PointJson(Point p) { return "{\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}"; }

// Any other mode gives "none"; the report prints the number beside the name, so such modes can
// still be told apart.
const char* ModeName(int32_t mode) {
  switch (mode) {
    case 1: return "card";
    case 2: return "game over";
    case 3: return "single button";
    case 4: return "bar button";
    default: return "none";
  }
}

}  // namespace

std::string FormatReadReport(const ReadReport& r) {
  std::string j = "{\n";
  j += "  \"file\": " + Quoted(r.file) + ",\n";
  char scale[32];
  // 144 gives 1.5 and 96 gives 1, as %g drops trailing zeros.
  std::snprintf(scale, sizeof scale, "%g", r.dpi / 96.0);
  j += std::string("  \"scale\": ") + scale + ",\n";
  if (!r.tried.empty()) {
    j += "  \"scales_tried\": [";
    for (size_t i = 0; i < r.tried.size(); ++i) {
      const ReadReport::Tried& t = r.tried[i];
      char item[128];
      // A scaling that was only fitted, not read, gets no "located" key, which keeps it distinct
      // from one read without success.
      std::snprintf(item, sizeof item, "{\"scale\": %g, \"misfit\": %.6f%s}", t.dpi / 96.0, t.misfit,
                    !t.read ? "" : t.located ? ", \"located\": true" : ", \"located\": false");
      j += std::string(i ? ", " : "") + item;
    }
    j += "],\n";
  }
  j += std::string(r.colour_profile_tried ? "  \"colour_profile_found\": " : "  \"colour_profile\": ") +
       Quoted(r.colour_profile) + ",\n";
  j += std::string("  \"read_as_srgb\": ") + (r.read_as_srgb ? "true" : "false") + ",\n";
  j += "  \"tracking_passes\": " + std::to_string(r.tracking_passes) + ",\n";
  // No comma yet: the object may close here.
  j += std::string("  \"located\": ") + (r.located ? "true" : "false");
  if (!r.located) return j + "\n}\n";
  j += ",\n  \"screen_mode\": " + std::to_string(r.screen_mode) + ",\n";
  j += "  \"screen\": " + Quoted(ModeName(r.screen_mode)) + ",\n";
  j += "  \"anchor\": " + PointJson(r.anchor) + ",\n";
  char difference[32];
  std::snprintf(difference, sizeof difference, "%.3f", r.anchor_difference);
  j += std::string("  \"anchor_difference\": ") + difference + ",\n";
  j += "  \"state\": " + Quoted(r.state_text) + ",\n";
  j += "  \"cells\": [";
  for (size_t i = 0; i < r.cells.size(); ++i) {
    const mainType& c = r.cells[i];
    // Starts a new line before cells 0, 5, 10 and so on.
    j += (i % 5 == 0) ? "\n    " : " ";
    j += "{\"value\": " + std::to_string(c.value) + ", \"highlighted\": " + (c.highlighted ? "true" : "false") +
         ", \"x\": " + std::to_string(c.x) + ", \"y\": " + std::to_string(c.y) + "}";
    if (i + 1 < r.cells.size()) j += ",";
  }
  j += r.cells.empty() ? "],\n" : "\n  ],\n";
  j += "  \"reels\": [";
  for (size_t i = 0; i < r.reels.size(); ++i) j += (i ? ", " : "") + std::to_string(r.reels[i]);
  j += "],\n";
  // Tests presence, not value: a zero is still printed, and an absent number leaves out its key.
  if (r.tokens_won) j += "  \"tokens_won\": " + std::to_string(*r.tokens_won) + ",\n";
  if (r.final_score) j += "  \"final_score\": " + std::to_string(*r.final_score) + ",\n";
  j += "  \"moves\": [";
  for (size_t i = 0; i < r.moves.size(); ++i) j += (i ? ", " : "") + std::to_string(r.moves[i]);
  j += "],\n";
  j += "  \"move_point\": " + PointJson(r.move_point) + "\n}\n";
  return j;
}

}  // namespace corvo
