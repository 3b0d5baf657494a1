/*
 * Sorts option words into flags, words that take a value and foreign ones, and writes accepted
 * ones into a PageAnimation. Both entry points find value words through one lookup, but each
 * spells out the flag names itself, so a new flag has to go into both. The preset replaces the
 * whole struct, so settings applied before it are lost.
 */
#include "gamesim/animation_options.h"

#include <charconv>
#include <cstdint>

namespace corvo::gamesim {
namespace {

uint32_t* Field(std::string_view name, PageAnimation& a) {
  if (name == "--spin-ms") return &a.spin_ms;
  if (name == "--highlight-fade-ms") return &a.highlight_fade_ms;
  if (name == "--screen-fade-ms") return &a.screen_fade_ms;
  if (name == "--click-latency-ms") return &a.click_latency_ms;
  return nullptr;
}

}  // namespace

AnimationWord AnimationOptionKind(std::string_view name) {
  if (name == "--animate" || name == "--dim-spin-button" || name == "--fade-eases-in" || name == "--repeat-strip")
    return AnimationWord::kFlag;
  // Only whether the lookup returns null matters here; the scratch object just gives it something
  // to point into.
  PageAnimation scratch;
  return Field(name, scratch) ? AnimationWord::kTakesValue : AnimationWord::kNotOurs;
}

bool ApplyAnimationOption(std::string_view name, std::string_view value, PageAnimation& animation) {
  if (name == "--animate") {
    animation = PageAnimation::Preset();
    return true;
  }
  if (name == "--dim-spin-button") {
    animation.spin_button_dims = true;
    return true;
  }
  if (name == "--fade-eases-in") {
    animation.screen_fade_eases_in = true;
    return true;
  }
  if (name == "--repeat-strip") {
    animation.strip_repeats = true;
    return true;
  }
  uint32_t* field = Field(name, animation);
  if (!field) return false;
  uint32_t ms = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
  // Parsing stops at the first non-digit, so "12x" leaves end short of the text's end and is
  // refused.
  if (value.empty() || error != std::errc() || end != value.data() + value.size() || ms > PageAnimation::kMaxMs)
    return false;
  *field = ms;
  return true;
}

}  // namespace corvo::gamesim
