/*
 * Looks up template pictures by id among the embedded BMP files. The first request decodes the
 * whole table, and later ones return references into it.
 */
#include "vision/template_catalogue.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "vision/bmp.h"

namespace corvo {
namespace embedded_templates {
std::span<const unsigned char> Find(std::string_view name);
}  // namespace embedded_templates

namespace {

Image Decode(uint16_t id) {
  const std::span<const unsigned char> bytes = embedded_templates::Find(std::to_string(id) + ".bmp");
  // A missing or unreadable file becomes an empty image, which the template search rejects as not
  // found.
  if (bytes.empty()) return Image();
  BmpReadResult r = ReadBitmap(bytes);
  return r.ok() ? std::move(r.image) : Image();
}

}  // namespace

const Image& CatalogueTemplate(uint16_t id) {
  // Decoded once: every tracking pass searches several templates.
  static const std::array<Image, kTemplates.size()> decoded = [] {
    std::array<Image, kTemplates.size()> all;
    // Slot i holds the picture of table row i, which the lookup below relies on.
    for (size_t i = 0; i < kTemplates.size(); ++i) all[i] = Decode(kTemplates[i].id);
    return all;
  }();
  static const Image none;
  for (size_t i = 0; i < kTemplates.size(); ++i)
    if (kTemplates[i].id == id) return decoded[i];
  return none;
}

Image LoadTemplateBitmap(uint16_t id) { return CatalogueTemplate(id); }

}  // namespace corvo
