#!/usr/bin/env bash
# The demo's heap through every screen, as the board's kernel heap holds it.
# Builds KV_OndrivelDemo for the board simulator in build/heap (optimised, with
# line tables for the call stacks, no sanitizers), then plays a touch script
# that opens every screen of the menu once and returns to the first:
#
#  1. natively: the simulator reports the kernel heap's peak (RZA2M_HEAP_REPORT),
#     which is the core library's own counter (Zov_GetUsedMemoryMax) on the
#     firmware: both count every block of the kernel heap with its header;
#  2. under valgrind's massif (slower, so the script's waits are stretched):
#     tools/massif_board.py prints the kernel heap at its largest by part of
#     the system and by allocation site, apart from the simulator's own host
#     memory (frames, window, the kernel's records), which the board lacks.
#
# massif's options matter: by default valgrind replaces the C++ allocation
# operators wherever they are defined, the program's own included, so every
# object made with new would go to valgrind's heap instead of the board's and
# the counter would miss it (somalloc=nouserintercepts keeps the program's);
# the simulator announces each block of the kernel heap with its header
# (heap-admin 0); the simulator's frame buffers and PNG writer are left out
# (ignore-fn).
#
#   bash tools/heap_profile.sh [STRETCH]   STRETCH: how much longer the script
#                                         waits under valgrind (default 6)
# Output: build/heap/heap/ (massif.out, the runs' output, frames).
#
# ONDRIVEL_M32=1 measures the board's width: the same program built as 32-bit
# code (-m32 -msse2 -mfpmath=sse, in build/heap32; pointers, size_t and long
# are 32 bits there as on the board), after installing the i386 packages it
# links (g++-multilib and the i386 development packages of libjpeg, libpng,
# zlib and FreeType). Where the kernel does not run i386 programs and no
# binfmt emulator does it for the kernel, they run under qemu-user
# (qemu-i386, installed too), the build's own (the demo's GUI writer)
# included. valgrind does not run under an emulator: where i386 programs are
# emulated, the script gives the native run's peak (the core library's own
# counter) and no massif profile.
# ONDRIVEL_HEAP_CXXFLAGS adds compiler flags to the build (for example a
# build-time setting such as -DONDRIVEL_NINE_PATCH_CACHE_BYTES=0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
m32=${ONDRIVEL_M32:-0}
build="$root/build/heap"
[ "$m32" = 1 ] && build="$root/build/heap32"
out="$build/heap"
stretch=${1:-6}

setup=heap
[ "$m32" = 1 ] && setup=heap32
bash "$root/tools/setup.sh" "$setup"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 \
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
flags="${ONDRIVEL_HEAP_CXXFLAGS:-}"
width=()
emulator=()
runs_as="natively"
massif=yes
if [ "$m32" = 1 ]; then
  # Whether this machine runs i386 programs (natively, or through a binfmt
  # emulator), and whether valgrind runs them: a one-line program tells.
  probe=$(mktemp -d)
  echo 'int main(void) { return 0; }' >"$probe/probe.c"
  gcc -m32 "$probe/probe.c" -o "$probe/probe"
  if grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null; then
    # Registered with the kernel (tools/test32.sh does so): i386 programs
    # start as usual but run under the emulator all the same.
    runs_as="under qemu-i386 (registered with the kernel's binfmt_misc)"
    massif=no
  elif ! "$probe/probe" 2>/dev/null; then
    emulator=(qemu-i386)
    runs_as="under qemu-i386"
    massif=no
  elif ! valgrind -q --tool=none "$probe/probe" >/dev/null 2>&1; then
    massif=no
  fi
  rm -rf "$probe"
  flags="-m32 -msse2 -mfpmath=sse $flags"
  # The i386 libraries and their package files; no window (SDL2 is 64-bit
  # here), the simulator writes PNG frames.
  export PKG_CONFIG_LIBDIR=/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig
  width=(-DCMAKE_EXE_LINKER_FLAGS=-m32 -DCMAKE_SHARED_LINKER_FLAGS=-m32 -DCMAKE_LIBRARY_ARCHITECTURE=i386-linux-gnu
    -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON)
  [ ${#emulator[@]} -gt 0 ] && width+=(-DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v qemu-i386)")
fi
cmake -S "$root" -B "$build" -G Ninja -DONDRIVEL_TARGET=firmware -DONDRIVEL_SANITIZE=OFF -DONDRIVEL_TESTS=OFF \
  -DONDRIVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  ${width[@]+"${width[@]}"} >/dev/null
cmake --build "$build" -j"${ONDRIVEL_JOBS:-$(nproc)}" --target KV_OndrivelDemo demo-archive
mkdir -p "$out"

# The menu's toggle at (33, 32) slides the menu down; its icons lie in one
# row at y 38, 66 pixels apart from x 136: Animation, Controls, Advanced,
# Data, Container, Keyboard, Settings, Playground, Layer.
tour() {
  local s=$1
  echo "wait $((1500 * s))"
  for icon in 1 2 3 4 5 6 7 8 0; do
    echo "down 33 32"; echo "wait $((100 * s))"; echo "up 33 32"; echo "wait $((700 * s))"
    echo "down $((136 + 66 * icon)) 38"; echo "wait $((100 * s))"; echo "up $((136 + 66 * icon)) 38"
    echo "wait $((2800 * s))"
  done
  echo quit
}
tour "$stretch" >"$out/tour_valgrind.txt"

run() {
  local frames=$1
  shift
  rm -rf "$frames"
  (cd "$build" && RZA2M_HEADLESS=1 RZA2M_FLASH_IMAGE="$build/demo/demo_resources.bin" RZA2M_FRAMES_DIR="$frames" \
    "$@")
}

# Where valgrind cannot run the program, it runs under an emulator, slower:
# the script's waits stretch too.
native_stretch=1
[ "$massif" = no ] && native_stretch=$stretch
tour "$native_stretch" >"$out/tour_native.txt"
run "$out/frames" env RZA2M_HEAP_REPORT=1 RZA2M_TOUCH_SCRIPT="$out/tour_native.txt" \
  ${emulator[@]+"${emulator[@]}"} "$build/runtime/KV_OndrivelDemo" >"$out/native.log" 2>&1
native=$(grep -c "LoadDialogFromFile: Opening file" "$out/native.log" || true)
echo "Run without valgrind ($runs_as): $native dialogs opened"
grep "kernel heap" "$out/native.log" || true
if [ "$massif" = no ]; then
  echo "No massif profile: valgrind does not run the i386 program here (it runs $runs_as)"
  exit 0
fi

run "$out/frames_valgrind" env RZA2M_HEAP_REPORT=1 RZA2M_TOUCH_SCRIPT="$out/tour_valgrind.txt" \
  valgrind --tool=massif --soname-synonyms=somalloc=nouserintercepts --heap-admin=0 \
  --ignore-fn=R_OS_KernelInit --ignore-fn=png_malloc_warn --ignore-fn=png_malloc \
  --time-unit=B --detailed-freq=1 --max-snapshots=600 --depth=60 --threshold=0.01 \
  --massif-out-file="$out/massif.out" "$build/runtime/KV_OndrivelDemo" >"$out/valgrind.log" 2>&1
dialogs=$(grep -c "LoadDialogFromFile: Opening file" "$out/valgrind.log" || true)
echo "Under massif: $dialogs dialogs opened"
[ "$dialogs" -ge "$native" ] || echo "Under massif the script missed screens: give it longer waits (STRETCH above $stretch)"
grep "kernel heap" "$out/valgrind.log" || true
python3 "$root/tools/massif_board.py" "$out/massif.out"
