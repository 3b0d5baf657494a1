# Sourced by the scripts: configuring and building this tree, and which
# Windows build can run on this machine.
#   configure DIR CMAKE_ARGS...             a Ninja build of the tree in DIR
#   configure_windows DIR 32|64 CMAKE_ARGS... a Release build for Windows in DIR
#   build DIR [TARGET...]                   builds DIR on every core (all by default)
#   windows_run_bits                        prints 32 where the 32-bit product runs here, else 64
BUILD_TREE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_JOBS="${BUILD_JOBS:-$(nproc)}"
declare -F wine_runs_32bit >/dev/null || . "$BUILD_TREE/scripts/lib/wine-env.sh"

configure() {
  local dir="$1"; shift
  cmake -S "$BUILD_TREE" -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
}

configure_windows() {
  local dir="$1" bits="$2"; shift 2
  local toolchain
  case "$bits" in
    32) toolchain=mingw-i686 ;;
    64) toolchain=mingw-x86_64 ;;
    *) echo "configure_windows: 32 or 64, not '$bits'" >&2; return 2 ;;
  esac
  configure "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$BUILD_TREE/cmake/$toolchain.cmake" "$@"
}

build() {
  local dir="$1"; shift
  if [ $# -gt 0 ]; then cmake --build "$dir" -j "$BUILD_JOBS" --target "$@"
  else cmake --build "$dir" -j "$BUILD_JOBS"; fi
}

# A kernel that runs no 32-bit code leaves Wine only its 64-bit loader: there
# the Windows programs and tests run on a 64-bit build of the same sources.
windows_run_bits() { if wine_runs_32bit; then echo 32; else echo 64; fi; }
