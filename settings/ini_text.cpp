#include "settings/ini_text.h"

namespace corvo::ini {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a'; }

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The platform deals in C strings: whatever follows a NUL does not exist for it.
std::string_view CutAtNul(std::string_view s) { return s.substr(0, s.find('\0')); }

bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsUtf16(std::string_view text) { return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"); }

size_t TextStart(std::string_view text) { return text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0; }

// One line: content [begin, end), then its line end (CRLF, LF, a lone CR or none) up to next.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
};

Line LineAt(std::string_view text, size_t pos) {
  Line line{pos, pos, pos};
  const char* p = text.data() + pos;
  const char* const stop = text.data() + text.size();
  while (p < stop && *p != '\r' && *p != '\n') ++p;
  line.end = size_t(p - text.data());
  line.next = line.end;
  if (line.next < text.size()) {
    bool crlf = text[line.next] == '\r' && line.next + 1 < text.size() && text[line.next + 1] == '\n';
    line.next += crlf ? 2 : 1;
  }
  return line;
}

struct Parsed {
  enum class Kind { Blank, Comment, Header, Key } kind = Kind::Blank;
  std::string_view name;
  bool has_value = false;
  std::string_view value;
  size_t equals = 0;        // offset of the '=' in the text, when has_value
  size_t trimmed_end = 0;   // offset just past the line's last non-space byte
};

// A name as the file spells it, cut at a NUL and trimmed after the cut, as a requested name is:
// "K \0x" in a file is the key "K".
std::string_view NameIn(std::string_view raw) { return Trim(CutAtNul(Trim(raw))); }

Parsed ParseLine(std::string_view text, const Line& line) {
  Parsed p;
  std::string_view content = text.substr(line.begin, line.end - line.begin);
  std::string_view t = Trim(content);
  if (t.empty()) return p;
  p.trimmed_end = size_t(t.data() - text.data()) + t.size();
  if (t.front() == ';') {
    p.kind = Parsed::Kind::Comment;
    return p;
  }
  // A header's name runs to the last ']' of the line; without one the line is an ordinary key line.
  size_t close = t.front() == '[' ? t.rfind(']') : std::string_view::npos;
  if (close != std::string_view::npos && close > 0) {
    p.kind = Parsed::Kind::Header;
    p.name = NameIn(t.substr(1, close - 1));
    return p;
  }
  p.kind = Parsed::Kind::Key;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) {
    p.name = NameIn(t);
    return p;
  }
  p.name = NameIn(t.substr(0, eq));
  p.has_value = true;
  p.value = CutAtNul(Trim(t.substr(eq + 1)));
  p.equals = size_t(t.data() - text.data()) + eq;
  return p;
}

std::string_view RequestedName(std::string_view name) { return Trim(CutAtNul(name)); }

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string_view LineEndOf(std::string_view text) {
  size_t pos = text.find_first_of("\r\n");
  if (pos == std::string_view::npos) return "\r\n";
  if (text[pos] == '\n') return "\n";
  return pos + 1 < text.size() && text[pos + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  if (IsUtf16(text)) return std::nullopt;
  section = RequestedName(section);
  key = RequestedName(key);
  // Lines before the first header form a section without a name.
  bool in_section = section.empty();
  for (size_t pos = TextStart(text); pos < text.size();) {
    Line line = LineAt(text, pos);
    pos = line.next;
    Parsed p = ParseLine(text, line);
    if (p.kind == Parsed::Kind::Header) {
      if (in_section) return std::nullopt;  // only the first matching section counts
      in_section = NamesEqual(p.name, section);
    } else if (in_section && p.kind == Parsed::Kind::Key && NamesEqual(p.name, key)) {
      if (!p.has_value) return std::nullopt;
      return std::string(p.value);
    }
  }
  return std::nullopt;
}

// A write the reader would not find as written is refused: a key at the very start can make the
// text begin with a byte-order mark, or look like UTF-16, which is never read.
std::optional<std::string> ReadsBack(std::string text, std::string_view section, std::string_view key,
                                     std::string_view value) {
  const std::optional<std::string> found = FindValue(text, section, key);
  if (!found || *found != Trim(value)) return std::nullopt;
  return text;
}

std::optional<std::string> WithValue(std::string_view text, std::string_view section, std::string_view key,
                                     std::string_view value) {
  if (IsUtf16(text)) return std::nullopt;
  section = RequestedName(section);
  key = RequestedName(key);
  value = CutAtNul(value);
  while (!value.empty() && IsSpace(value.front())) value.remove_prefix(1);
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return std::nullopt;
  if (key.find('=') != std::string_view::npos || key.starts_with(';') || key.starts_with('[')) return std::nullopt;

  const std::string_view eol = LineEndOf(text);
  const size_t start = TextStart(text);
  bool in_section = section.empty();
  bool section_found = in_section;
  size_t insert_at = start;  // just past the section's last key line, or its header
  for (size_t pos = start; pos < text.size();) {
    Line line = LineAt(text, pos);
    pos = line.next;
    Parsed p = ParseLine(text, line);
    if (p.kind == Parsed::Kind::Header) {
      if (in_section) break;
      in_section = NamesEqual(p.name, section);
      if (in_section) {
        section_found = true;
        insert_at = line.next;
      }
    } else if (in_section && p.kind == Parsed::Kind::Key) {
      if (NamesEqual(p.name, key)) {
        // Keep the key as the file spells it, and the spacing around its '='.
        size_t value_at;
        std::string_view joint;
        if (p.has_value) {
          value_at = p.equals + 1;
          while (value_at < line.end && IsSpace(text[value_at])) ++value_at;
        } else {
          value_at = p.trimmed_end;
          joint = "=";
        }
        std::string out;
        out.reserve(text.size() + value.size() + 1);
        out.append(text.substr(0, value_at)).append(joint).append(value).append(text.substr(line.end));
        return ReadsBack(std::move(out), section, key, value);
      }
      insert_at = line.next;
    }
  }

  if (!section_found) insert_at = text.size();
  std::string out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  out.append(text.substr(0, insert_at));
  // The line before the new one may be the file's last, written without a line end.
  if (insert_at > start && insert_at == text.size() && text.back() != '\n' && text.back() != '\r') out.append(eol);
  if (!section_found) out.append("[").append(section).append("]").append(eol);
  out.append(key).append("=").append(value).append(eol);
  out.append(text.substr(insert_at));
  return ReadsBack(std::move(out), section, key, value);
}

std::vector<KeyLine> ListKeys(std::string_view text) {
  std::vector<KeyLine> keys;
  if (IsUtf16(text)) return keys;
  std::string_view section;
  for (size_t pos = TextStart(text); pos < text.size();) {
    Line line = LineAt(text, pos);
    pos = line.next;
    Parsed p = ParseLine(text, line);
    if (p.kind == Parsed::Kind::Header) section = p.name;
    if (p.kind == Parsed::Kind::Key) keys.push_back({std::string(section), std::string(p.name), p.has_value});
  }
  return keys;
}

}  // namespace corvo::ini
