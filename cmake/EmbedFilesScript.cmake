# Script half of corvo_embed_files (run with cmake -P).
set(body "")
set(table "")
set(i 0)
foreach(f IN LISTS FILES)
  file(READ "${f}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  get_filename_component(name "${f}" NAME)
  string(APPEND body "const unsigned char data${i}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", {data${i}, sizeof data${i}}},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from the files named below; do not edit.
#include <span>
#include <string_view>
#include <utility>

namespace ${NAMESPACE} {
namespace {
${body}
const std::pair<std::string_view, std::span<const unsigned char>> files[] = {
${table}    {\"\", {}},
};
}  // namespace

std::span<const unsigned char> Find(std::string_view name) {
  for (const auto& f : files)
    if (f.first == name && !name.empty()) return f.second;
  return {};
}
}  // namespace ${NAMESPACE}
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
