#include "vision/template_catalogue.h"

#include <span>
#include <string>
#include <string_view>

#include "vision/bmp.h"

namespace corvo {
namespace embedded_templates {
std::span<const unsigned char> Find(std::string_view name);
}  // namespace embedded_templates

Image LoadTemplateBitmap(uint16_t id) {
  const std::span<const unsigned char> bytes = embedded_templates::Find(std::to_string(id) + ".bmp");
  if (bytes.empty()) return Image();
  BmpReadResult r = ReadBitmap(bytes);
  return r.ok() ? std::move(r.image) : Image();
}

}  // namespace corvo
