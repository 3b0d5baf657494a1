/*
 * Turns the argument list into options in one left-to-right pass over a local copy that starts
 * from the defaults. Animation words are tried first, through the shared animation options, then
 * the tool's own. A failure returns at once with a message, and the caller's options are replaced
 * only after the last argument has passed.
 */
#include "tools/corvo-simgame/simgame_options.h"

#include <charconv>

#include "gamesim/animation_options.h"

namespace corvo::simgame {
namespace {

// Accepts the text only if the number takes up the whole of it: for 1x the parse ends at the x,
// short of the end, and value stays untouched.
template <typename T>
bool ReadNumber(std::string_view text, T low, T high, T& value) {
  T v{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  value = v;
  return true;
}

}  // namespace

bool ParseSimGameOptions(const std::vector<std::string_view>& args, SimGameOptions& options, std::string& error) {
  SimGameOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--no-game") {
      o.no_game = true;
      continue;
    }
    const gamesim::AnimationWord motion = gamesim::AnimationOptionKind(arg);
    if (motion != gamesim::AnimationWord::kNotOurs) {
      const bool takes_value = motion == gamesim::AnimationWord::kTakesValue;
      if (takes_value && i + 1 >= args.size()) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      if (!gamesim::ApplyAnimationOption(arg, takes_value ? args[i + 1] : "", o.animation)) {
        error = "bad value for " + std::string(arg);
        return false;
      }
      i += takes_value ? 1 : 0;
      continue;
    }
    const size_t values = arg == "--at" ? 2 : 1;
    if (arg != "--seed" && arg != "--at" && arg != "--scale" && arg != "--record" && arg != "--title" &&
        arg != "--colour-profile") {
      error = "unknown option " + std::string(arg);
      return false;
    }
    // Counts what follows the option: --at 1 alone leaves 2 - 0 - 1 = 1, fewer than its two
    // values. This check keeps args[i + 2] below in range.
    if (args.size() - i - 1 < values) {
      error = std::string(arg) + " needs " + (values == 2 ? "two values" : "a value");
      return false;
    }
    const std::string_view value = args[i + 1];
    bool ok = true;
    if (arg == "--seed") {
      ok = ReadNumber<uint64_t>(value, 0, UINT64_MAX, o.seed);
    } else if (arg == "--at") {
      ok = ReadNumber<int32_t>(value, -32767, 32767, o.at.x) && ReadNumber<int32_t>(args[i + 2], -32767, 32767, o.at.y);
    } else if (arg == "--scale") {
      double scale = 0;
      ok = ReadNumber<double>(value, 1.0, 3.0, scale);
      if (ok) o.scale = gamesim::DeviceScale::Of(scale);
    } else if (arg == "--record") {
      ok = !value.empty();
      o.record_path = value;
    } else if (arg == "--colour-profile") {
      ok = !value.empty();
      o.colour_profile_path = value;
    } else {
      o.title = value;
    }
    if (!ok) {
      error = "bad value for " + std::string(arg);
      return false;
    }
    // Steps over the values whatever they look like, so --title --at makes the title --at.
    i += values;
  }
  options = std::move(o);
  return true;
}

}  // namespace corvo::simgame
