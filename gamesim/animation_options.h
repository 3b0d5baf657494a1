#pragma once
// The command-line and script words that set how the simulated game moves,
// read alike by corvo-sim, corvo-simgame and corvo-sim's session scripts:
//   --animate                 the preset (PageAnimation::Preset())
//   --spin-ms N               --highlight-fade-ms N
//   --screen-fade-ms N        --click-latency-ms N     (0 to 10000 each)
//   --dim-spin-button         the spin button greys out while the reels run
//   --fade-eases-in           a new screen fades in slowly at first
//   --repeat-strip            a running reel shows the number it stops on, over and over
#include <string_view>

#include "gamesim/page_motion.h"

namespace corvo::gamesim {

inline constexpr const char kAnimationUsage[] =
    "  --animate              the game moves as a web game does: spin 1200 ms, highlight fade 200 ms,\n"
    "                         screen fade 300 ms, click latency 150 ms (set each after it to change it)\n"
    "  --spin-ms N, --highlight-fade-ms N, --screen-fade-ms N, --click-latency-ms N\n"
    "                         each part of the game's motion alone, 0 to 10000 ms (0: none)\n"
    "  --dim-spin-button      the spin button greys out while the reels run (else it stays as it was)\n"
    "  --fade-eases-in        a new screen fades in slowly at first, a level or two a frame (else evenly)\n"
    "  --repeat-strip         a running reel shows the number it will stop on, again and again\n";

enum class AnimationWord { kNotOurs, kFlag, kTakesValue };
// What `name` is: one of the words above without a value (--animate, --dim-spin-button), one
// that takes a value, or none of ours.
AnimationWord AnimationOptionKind(std::string_view name);
// Applies `name` (with `value` when it takes one). False for a value that is
// not a whole number of milliseconds from 0 to 10000, or a name not ours;
// `animation` is then left as it was.
bool ApplyAnimationOption(std::string_view name, std::string_view value, PageAnimation& animation);

}  // namespace corvo::gamesim
