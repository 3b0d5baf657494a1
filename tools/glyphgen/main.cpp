// Writes the glyph table source from the game's digit font:
//   corvo-glyphgen [output path]   (default: vision/glyph_table_data.cpp)
#include <cstdio>
#include <string>

#include "tools/glyphgen/glyph_table_builder.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "vision/glyph_table_data.cpp";
  const auto table = corvo::BuildGlyphTable();
  const std::string source = corvo::GlyphTableSource(table);
  // "wb" empties an existing file at once, so the whole source text is built before this point,
  // and binary mode writes its line endings unchanged.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "corvo-glyphgen: cannot write %s\n", path.c_str());
    return 1;
  }
  const bool ok = std::fwrite(source.data(), 1, source.size(), f) == source.size();
  // fclose comes first in the test so that the file is closed even after a short write. It also
  // flushes the buffer, so a full disk may show only here.
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "corvo-glyphgen: writing %s failed\n", path.c_str());
    return 1;
  }
  std::printf("%s: %lu entries\n", path.c_str(), static_cast<unsigned long>(table.size()));
  return 0;
}
