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
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/heap"
out="$build/heap"
stretch=${1:-6}

bash "$root/tools/setup.sh" heap
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 \
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$root" -B "$build" -G Ninja -DONDRIVEL_TARGET=firmware -DONDRIVEL_SANITIZE=OFF -DONDRIVEL_TESTS=OFF \
  -DONDRIVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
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
tour 1 >"$out/tour.txt"
tour "$stretch" >"$out/tour_valgrind.txt"

run() {
  local frames=$1
  shift
  rm -rf "$frames"
  (cd "$build" && RZA2M_HEADLESS=1 RZA2M_FLASH_IMAGE="$build/demo/demo_resources.bin" RZA2M_FRAMES_DIR="$frames" \
    "$@")
}

run "$out/frames" env RZA2M_HEAP_REPORT=1 RZA2M_TOUCH_SCRIPT="$out/tour.txt" \
  "$build/runtime/KV_OndrivelDemo" >"$out/native.log" 2>&1
native=$(grep -c "LoadDialogFromFile: Opening file" "$out/native.log" || true)
echo "Native run: $native dialogs opened"
grep "kernel heap" "$out/native.log" || true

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
