#!/usr/bin/env bash
# Proves that the firmware variant builds for the board's CPU: cross-compiles
# zelm-lib, ondrivel-lib and korvanel-runtime of the firmware configuration
# for ARMv7-A with NEON (tools/arm-none-eabi.cmake: arm-none-eabi GCC, newlib
# and its C++ library) at -O2, the level a firmware is built at, and archives
# them; nothing is linked. ONDRIVEL_ARM_LEVELS names other levels to compile
# at, each in a folder of its own (for example "-O2 -Os": the warnings of
# the optimiser, such as -Wmaybe-uninitialized, differ between levels). The kernel and the board kit are seen only through their
# declarations in sim/freertos and sim/rza2m (the simulators themselves are
# not built), so a source that needs anything of the host (POSIX, Linux, the
# x86 vector units) fails here.
#
# The libraries the firmware calls (libjpeg, libpng, zlib, FreeType) are taken
# as headers only: their host headers, each linked one by one into a folder of
# its own, so that no other host header can come along.
#
# Usage: tools/check_firmware_arm.sh [build folder] (default build/check-firmware-arm)
# Exits 0 when everything compiles, 1 on a compile error, 2 when the check
# cannot run (no cross compiler, headers missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-$root/build/check-firmware-arm}

command -v arm-none-eabi-g++ >/dev/null || { echo "check_firmware_arm: arm-none-eabi-g++ not found" >&2; exit 2; }

mkdir -p "$build"
shim=$build/host-headers
rm -rf "$shim"
mkdir -p "$shim/include"
link_header() {  # link_header <name> <candidate paths...>
  local name=$1; shift
  for p in "$@"; do
    if [ -f "$p" ]; then ln -s "$p" "$shim/include/$name"; return 0; fi
  done
  echo "check_firmware_arm: header $name not found" >&2
  exit 2
}
link_header png.h /usr/include/libpng16/png.h /usr/include/png.h
link_header pngconf.h /usr/include/libpng16/pngconf.h /usr/include/pngconf.h
link_header pnglibconf.h /usr/include/libpng16/pnglibconf.h /usr/include/pnglibconf.h
link_header zlib.h /usr/include/zlib.h
link_header zconf.h /usr/include/zconf.h /usr/include/x86_64-linux-gnu/zconf.h
link_header jpeglib.h /usr/include/jpeglib.h
link_header jmorecfg.h /usr/include/jmorecfg.h
link_header jerror.h /usr/include/jerror.h
link_header jconfig.h /usr/include/jconfig.h /usr/include/x86_64-linux-gnu/jconfig.h
[ -f /usr/include/freetype2/ft2build.h ] || { echo "check_firmware_arm: FreeType headers not found" >&2; exit 2; }
# The find modules want a library file; it is never linked.
: >"$shim/libnone.a"

source "$root/tools/checked_build.sh"
for level in ${ONDRIVEL_ARM_LEVELS:--O2}; do
  level_build=$build/${level#-}
  cmake -S . -B "$level_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/tools/arm-none-eabi.cmake" \
        -DONDRIVEL_TARGET=firmware -DONDRIVEL_TESTS=OFF -DONDRIVEL_BENCH=OFF -DONDRIVEL_SANITIZE=OFF -DONDRIVEL_WERROR=ON \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$level -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$level -DNDEBUG" \
        -DJPEG_INCLUDE_DIR="$shim/include" -DJPEG_LIBRARY="$shim/libnone.a" \
        -DPNG_PNG_INCLUDE_DIR="$shim/include" -DPNG_LIBRARY="$shim/libnone.a" \
        -DZLIB_INCLUDE_DIR="$shim/include" -DZLIB_LIBRARY="$shim/libnone.a" \
        -DFREETYPE_INCLUDE_DIR_ft2build=/usr/include/freetype2 \
        -DFREETYPE_INCLUDE_DIR_freetype2=/usr/include/freetype2 \
        -DFREETYPE_LIBRARY="$shim/libnone.a" >/dev/null
  # Warning-free as the host builds; -k 0 lists every file that fails.
  if ! CHECKED_BUILD_NAME="the firmware build at $level" checked_build "$level_build" \
        -j "${ONDRIVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target zelm-lib ondrivel-lib korvanel-runtime -- -k 0; then
    echo "check_firmware_arm: the firmware sources do not build warning-free for the board's CPU at $level" >&2
    exit 1
  fi
  echo "check_firmware_arm: zelm-lib, ondrivel-lib and korvanel-runtime build for ARMv7-A with NEON at $level"
done
