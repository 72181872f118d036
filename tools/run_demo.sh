#!/usr/bin/env bash
# Builds KV_OndrivelDemo for the board simulator and starts it with the
# fixture GUI of runtime/Demo. With a display the panel is shown in a window
# (the left mouse button is the finger; close the window to quit). Without one
# (or with RZA2M_HEADLESS=1) every changed frame is written as a PNG to
# build/demo/frames (RZA2M_FRAMES_DIR), the latest also as last.png, while the
# touch script runtime/Demo/fixtures_touch.txt (RZA2M_TOUCH_SCRIPT) taps the GUI
# and then ends the run. The trace goes to standard output and to
# build/demo/Korvanel.log. The program is built optimised, without the
# sanitizers of the tests; the fixture GUI is written into build/demo/fixtures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/demo"

bash "$root/tools/setup.sh" demo
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 \
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$root" -B "$build" -G Ninja -DONDRIVEL_TARGET=firmware -DONDRIVEL_SANITIZE=OFF -DONDRIVEL_TESTS=OFF \
  -DONDRIVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target KV_OndrivelDemo KV_MakeFixtures
bash "$root/runtime/Demo/make_fixtures.sh" "$build/runtime/KV_MakeFixtures" "$build/demo_resources.bin" \
  "$build/fixtures"

export RZA2M_FLASH_IMAGE="$build/demo_resources.bin"
export RZA2M_FRAMES_DIR="${RZA2M_FRAMES_DIR:-$build/frames}"
if [ -z "${DISPLAY:-}" ] || [ "${RZA2M_HEADLESS:-0}" = "1" ]; then
  export RZA2M_TOUCH_SCRIPT="${RZA2M_TOUCH_SCRIPT:-$root/runtime/Demo/fixtures_touch.txt}"
  echo "No display: frames go to $RZA2M_FRAMES_DIR"
fi
cd "$build"
exec "$build/runtime/KV_OndrivelDemo" "$@"
