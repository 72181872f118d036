#!/usr/bin/env bash
# Builds KV_OndrivelDemo for the board simulator and starts the demo. Its GUI
# is made by code at build time: KV_MakeDemo writes the dialogs, images,
# fonts, texts, clips and configuration into build/demo/demo/gui and
# tools/pack_resources.py packs them into build/demo/demo/demo_resources.bin,
# the resource archive in the board's flash. With a display the panel is
# shown in a window (the left mouse button is the finger; close the window to
# quit). Without one (or with RZA2M_HEADLESS=1) every changed frame is written
# as a PNG to build/demo/frames (RZA2M_FRAMES_DIR), the latest also as
# last.png, while the touch script runtime/Demo/demo_touch.txt
# (RZA2M_TOUCH_SCRIPT) opens the menu, visits the settings, switches the skin,
# goes back and ends the run. The trace goes to standard output only (the
# board has no file system to write a log to). The program is built
# optimised, without the sanitizers of the tests, with ONDRIVEL_JOBS parallel
# jobs (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/demo"

bash "$root/tools/setup.sh" demo
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 \
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$root" -B "$build" -G Ninja -DONDRIVEL_TARGET=firmware -DONDRIVEL_SANITIZE=OFF -DONDRIVEL_TESTS=OFF \
  -DONDRIVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${ONDRIVEL_JOBS:-$(nproc)}" --target KV_OndrivelDemo demo-archive

export RZA2M_FLASH_IMAGE="$build/demo/demo_resources.bin"
export RZA2M_FRAMES_DIR="${RZA2M_FRAMES_DIR:-$build/frames}"
if [ -z "${DISPLAY:-}" ] || [ "${RZA2M_HEADLESS:-0}" = "1" ]; then
  export RZA2M_TOUCH_SCRIPT="${RZA2M_TOUCH_SCRIPT:-$root/runtime/Demo/demo_touch.txt}"
  echo "No display: frames go to $RZA2M_FRAMES_DIR"
fi
cd "$build"
exec "$build/runtime/KV_OndrivelDemo" "$@"
