#include "settings/ini_text.h"

#include "settings/ini_encoding.h"

namespace corvo::ini {

// The rules below run on ANSI bytes (char) and on UTF-16 units (char16_t) alike,
// as the platform runs one parser on whatever the file held.
namespace {

template <class C>
using View = std::basic_string_view<C>;
template <class C>
using Text = std::basic_string<C>;

template <class C>
bool Space(C c) {
  return c == C(' ') || (c >= C('\t') && c <= C('\r')) || c == C('\x1a');
}

template <class C>
struct Lit;
template <>
struct Lit<char> {
  static constexpr std::string_view crlf = "\r\n", lf = "\n", cr = "\r";
};
template <>
struct Lit<char16_t> {
  static constexpr std::u16string_view crlf = u"\r\n", lf = u"\n", cr = u"\r";
};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A UTF-8 mark is skipped as Wine skips it; in UTF-16 the mark is gone before parsing.
size_t TextStart(std::string_view text) { return text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0; }
size_t TextStart(std::u16string_view) { return 0; }

template <class C>
View<C> Trim(View<C> s) {
  while (!s.empty() && Space(s.front())) s.remove_prefix(1);
  while (!s.empty() && Space(s.back())) s.remove_suffix(1);
  return s;
}

// The platform deals in C strings: whatever follows a NUL does not exist for it.
template <class C>
View<C> CutAtNul(View<C> s) {
  return s.substr(0, s.find(C(0)));
}

template <class C>
bool NamesEqual(View<C> a, View<C> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    C x = a[i], y = b[i];
    if (x >= C('A') && x <= C('Z')) x = C(x - C('A') + C('a'));
    if (y >= C('A') && y <= C('Z')) y = C(y - C('A') + C('a'));
    if (x != y) return false;
  }
  return true;
}

// One line: content [begin, end), then its line end (CRLF, LF, a lone CR or none) up to next.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
};

template <class C>
Line LineAt(View<C> text, size_t pos) {
  Line line{pos, pos, pos};
  const C* p = text.data() + pos;
  const C* const stop = text.data() + text.size();
  while (p < stop && *p != C('\r') && *p != C('\n')) ++p;
  line.end = size_t(p - text.data());
  line.next = line.end;
  if (line.next < text.size()) {
    bool crlf = text[line.next] == C('\r') && line.next + 1 < text.size() && text[line.next + 1] == C('\n');
    line.next += crlf ? 2 : 1;
  }
  return line;
}

template <class C>
struct Parsed {
  enum class Kind { Blank, Comment, Header, Key } kind = Kind::Blank;
  View<C> name;
  bool has_value = false;
  View<C> value;
  size_t equals = 0;       // offset of the '=' in the text, when has_value
  size_t trimmed_end = 0;  // offset just past the line's last non-space character
};

// A name as the file spells it, cut at a NUL and trimmed after the cut, as a requested name is:
// "K \0x" in a file is the key "K".
template <class C>
View<C> NameIn(View<C> raw) {
  return Trim(CutAtNul(Trim(raw)));
}

template <class C>
Parsed<C> ParseLine(View<C> text, const Line& line) {
  using Kind = typename Parsed<C>::Kind;
  Parsed<C> p;
  View<C> content = text.substr(line.begin, line.end - line.begin);
  View<C> t = Trim(content);
  if (t.empty()) return p;
  p.trimmed_end = size_t(t.data() - text.data()) + t.size();
  if (t.front() == C(';')) {
    p.kind = Kind::Comment;
    return p;
  }
  // A header's name runs to the last ']' of the line; without one the line is an ordinary key line.
  size_t close = t.front() == C('[') ? t.rfind(C(']')) : View<C>::npos;
  if (close != View<C>::npos && close > 0) {
    p.kind = Kind::Header;
    p.name = NameIn(t.substr(1, close - 1));
    return p;
  }
  p.kind = Kind::Key;
  size_t eq = t.find(C('='));
  if (eq == View<C>::npos) {
    p.name = NameIn(t);
    return p;
  }
  p.name = NameIn(t.substr(0, eq));
  p.has_value = true;
  p.value = CutAtNul(Trim(t.substr(eq + 1)));
  p.equals = size_t(t.data() - text.data()) + eq;
  return p;
}

template <class C>
View<C> RequestedName(View<C> name) {
  return Trim(CutAtNul(name));
}

template <class C>
bool HasLineBreak(View<C> s) {
  for (C c : s)
    if (c == C('\r') || c == C('\n')) return true;
  return false;
}

template <class C>
View<C> LineEndOf(View<C> text) {
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == C('\n')) return Lit<C>::lf;
    if (text[pos] == C('\r')) return pos + 1 < text.size() && text[pos + 1] == C('\n') ? Lit<C>::crlf : Lit<C>::cr;
  }
  return Lit<C>::crlf;
}

template <class C>
std::optional<View<C>> FindIn(View<C> text, View<C> section, View<C> key) {
  using Kind = typename Parsed<C>::Kind;
  section = RequestedName(section);
  key = RequestedName(key);
  // Lines before the first header form a section without a name.
  bool in_section = section.empty();
  for (size_t pos = TextStart(text); pos < text.size();) {
    Line line = LineAt(text, pos);
    pos = line.next;
    Parsed<C> p = ParseLine(text, line);
    if (p.kind == Kind::Header) {
      if (in_section) return std::nullopt;  // only the first matching section counts
      in_section = NamesEqual(p.name, section);
    } else if (in_section && p.kind == Kind::Key && NamesEqual(p.name, key)) {
      if (!p.has_value) return std::nullopt;
      return p.value;
    }
  }
  return std::nullopt;
}

// A write the reader would not find as written is refused: a key at the very start can make an
// ANSI text begin with a byte-order mark.
template <class C>
std::optional<Text<C>> ReadsBack(Text<C> text, View<C> section, View<C> key, View<C> value) {
  const std::optional<View<C>> found = FindIn(View<C>(text), section, key);
  if (!found || *found != Trim(value)) return std::nullopt;
  return text;
}

template <class C>
std::optional<Text<C>> WithValueIn(View<C> text, View<C> section, View<C> key, View<C> value) {
  using Kind = typename Parsed<C>::Kind;
  section = RequestedName(section);
  key = RequestedName(key);
  value = CutAtNul(value);
  while (!value.empty() && Space(value.front())) value.remove_prefix(1);
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return std::nullopt;
  if (key.find(C('=')) != View<C>::npos || key.starts_with(C(';')) || key.starts_with(C('['))) return std::nullopt;

  const View<C> eol = LineEndOf(text);
  const size_t start = TextStart(text);
  bool in_section = section.empty();
  bool section_found = in_section;
  size_t insert_at = start;  // just past the section's last key line, or its header
  for (size_t pos = start; pos < text.size();) {
    Line line = LineAt(text, pos);
    pos = line.next;
    Parsed<C> p = ParseLine(text, line);
    if (p.kind == Kind::Header) {
      if (in_section) break;
      in_section = NamesEqual(p.name, section);
      if (in_section) {
        section_found = true;
        insert_at = line.next;
      }
    } else if (in_section && p.kind == Kind::Key) {
      if (NamesEqual(p.name, key)) {
        // Keep the key as the file spells it, and the spacing around its '='.
        size_t value_at;
        bool add_equals = false;
        if (p.has_value) {
          value_at = p.equals + 1;
          while (value_at < line.end && Space(text[value_at])) ++value_at;
        } else {
          value_at = p.trimmed_end;
          add_equals = true;
        }
        Text<C> out;
        out.reserve(text.size() + value.size() + 1);
        out.append(text.substr(0, value_at));
        if (add_equals) out.push_back(C('='));
        out.append(value).append(text.substr(line.end));
        return ReadsBack(std::move(out), section, key, value);
      }
      insert_at = line.next;
    }
  }

  if (!section_found) insert_at = text.size();
  Text<C> out;
  out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
  out.append(text.substr(0, insert_at));
  // The line before the new one may be the file's last, written without a line end.
  if (insert_at > start && insert_at == text.size() && text.back() != C('\n') && text.back() != C('\r'))
    out.append(eol);
  if (!section_found) out.append(1, C('[')).append(section).append(1, C(']')).append(eol);
  out.append(key).append(1, C('=')).append(value).append(eol);
  out.append(text.substr(insert_at));
  return ReadsBack(std::move(out), section, key, value);
}

template <class C, class ToAnsi>
std::vector<KeyLine> ListKeysIn(View<C> text, ToAnsi to_ansi) {
  using Kind = typename Parsed<C>::Kind;
  std::vector<KeyLine> keys;
  View<C> section;
  for (size_t pos = TextStart(text); pos < text.size();) {
    Line line = LineAt(text, pos);
    pos = line.next;
    Parsed<C> p = ParseLine(text, line);
    if (p.kind == Kind::Header) section = p.name;
    if (p.kind == Kind::Key) keys.push_back({to_ansi(section), to_ansi(p.name), p.has_value});
  }
  return keys;
}

std::u16string_view Utf16Body(std::string_view text, std::u16string& units) {
  units = UnitsFromUtf16Le(text.substr(kUtf16LeBom.size()));
  return units;
}

}  // namespace

bool IsSpace(char c) { return Space(c); }

std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  switch (EncodingOf(text)) {
    case Encoding::kAnsi: {
      const std::optional<std::string_view> found = FindIn(text, section, key);
      if (!found) return std::nullopt;
      return std::string(*found);
    }
    case Encoding::kUtf16Le: {
      std::u16string units;
      const std::optional<std::u16string_view> found =
          FindIn(Utf16Body(text, units), std::u16string_view(Utf16FromAnsi(section)),
                 std::u16string_view(Utf16FromAnsi(key)));
      if (!found) return std::nullopt;
      return AnsiFromUtf16(*found);
    }
    case Encoding::kUtf16Be:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> WithValue(std::string_view text, std::string_view section, std::string_view key,
                                     std::string_view value) {
  switch (EncodingOf(text)) {
    case Encoding::kAnsi: {
      std::optional<std::string> updated = WithValueIn(text, section, key, value);
      // A key at the very start must not turn the text into UTF-16.
      if (updated && EncodingOf(*updated) != Encoding::kAnsi) return std::nullopt;
      return updated;
    }
    case Encoding::kUtf16Le: {
      std::u16string units;
      const std::u16string_view body = Utf16Body(text, units);
      const std::u16string section16 = Utf16FromAnsi(section), key16 = Utf16FromAnsi(key),
                           value16 = Utf16FromAnsi(value);
      // A key that already reads as the value keeps its line, and so the characters code page 1252 lacks.
      const std::optional<std::u16string_view> stored =
          FindIn(body, std::u16string_view(section16), std::u16string_view(key16));
      if (stored && AnsiFromUtf16(*stored) == Trim(CutAtNul(value))) return std::string(text);
      const std::optional<std::u16string> updated = WithValueIn(body, std::u16string_view(section16),
                                                                std::u16string_view(key16), std::u16string_view(value16));
      if (!updated) return std::nullopt;
      // An odd last byte read as a unit of its own stays one byte while the text still ends with that unit.
      const bool odd_end = (text.size() - kUtf16LeBom.size()) % 2 == 1 && updated->back() == body.back();
      return std::string(kUtf16LeBom) + Utf16LeFromUnits(*updated, odd_end);
    }
    case Encoding::kUtf16Be:
      break;
  }
  return std::nullopt;
}

std::vector<KeyLine> ListKeys(std::string_view text) {
  switch (EncodingOf(text)) {
    case Encoding::kAnsi:
      return ListKeysIn(text, [](std::string_view s) { return std::string(s); });
    case Encoding::kUtf16Le: {
      std::u16string units;
      return ListKeysIn(Utf16Body(text, units), AnsiFromUtf16);
    }
    case Encoding::kUtf16Be:
      break;
  }
  return {};
}

}  // namespace corvo::ini
