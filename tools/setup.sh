#!/usr/bin/env bash
# Installs from Debian's packages what a command needs, only when something is
# missing. Downloads nothing else.
#
#   bash tools/setup.sh desktop   what building and running the desktop program needs
#   bash tools/setup.sh demo      what building and running the board simulator's program needs
#   bash tools/setup.sh heap      the same and valgrind, for tools/heap_profile.sh
#   bash tools/setup.sh heap32    the same and the i386 packages of its 32-bit mode
#   bash tools/setup.sh [test]    everything: both programs, the tests, the benchmarks,
#                                 the outside oracles and the ARM cross-compiler (the default)
#   bash tools/setup.sh test32    the same, and the i386 packages of tools/test32.sh
set -euo pipefail

what=${1:-test}

# Building either program: the compiler, the libraries they link, the fonts
# the GUI shows, SDL for a window.
build=(
  cmake ninja-build g++ pkg-config ccache
  libjpeg62-turbo-dev libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core
  libsdl2-dev
)
# The board simulator's program reads a resource archive, packed by a script.
demo=(python3)
# The heap profile of the board simulator's program.
heap=(valgrind)
# The tests and benchmarks, their outside oracles, the Windows and ARM checks;
# clang and its sanitizer runtimes build one of the two variants.
tests=(
  python3 clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev libcairo2-dev
  unicode-data libfribidi-bin
  libjpeg-turbo-progs netpbm libxml2-utils libxml2-dev jq ffmpeg
  sox
  gcc-arm-none-eabi libnewlib-arm-none-eabi libstdc++-arm-none-eabi-newlib
)

# The firmware variant as i386 code: the compiler's multilib support, the
# i386 builds of what it links, and the emulator for a kernel that runs no
# i386 programs (tools/heap_profile.sh with ONDRIVEL_M32=1); its tests link
# more (tools/test32.sh).
i386=(
  g++-multilib qemu-user file
  libjpeg62-turbo-dev:i386 libpng-dev:i386 zlib1g-dev:i386 libfreetype-dev:i386
)
test32=(libgtest-dev:i386 libgmock-dev:i386 libpixman-1-dev:i386 libcairo2-dev:i386)

case "$what" in
  desktop) packages=("${build[@]}") ;;
  demo) packages=("${build[@]}" "${demo[@]}") ;;
  heap) packages=("${build[@]}" "${demo[@]}" "${heap[@]}") ;;
  heap32) packages=("${build[@]}" "${demo[@]}" "${heap[@]}" "${i386[@]}") ;;
  test) packages=("${build[@]}" "${demo[@]}" "${tests[@]}") ;;
  test32) packages=("${build[@]}" "${demo[@]}" "${tests[@]}" "${i386[@]}" "${test32[@]}") ;;
  *)
    echo "usage: bash tools/setup.sh [desktop|demo|heap|heap32|test|test32]" >&2
    exit 2
    ;;
esac

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
update=no
if [[ "$what" == *32 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding the i386 architecture"
  $SUDO dpkg --add-architecture i386
  update=yes
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif [ "$update" = yes ]; then
  $SUDO apt-get update -qq
fi
