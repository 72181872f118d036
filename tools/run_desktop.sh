#!/usr/bin/env bash
# Builds the desktop program Korvanel (desktop variant, optimised, no
# sanitizers, in build/desktop) and starts the demo. Its GUI is made by code
# at build time: KV_MakeDemo writes the dialogs, images, fonts (copied from
# the package fonts-dejavu-core), texts, clips and configuration into
# build/desktop/demo/gui, which is copied afresh into the run folder
# build/desktop/run, the program's current directory: Korvanel.log, the
# screenshots of F1 (screenshot_N.bmp) and the export of F5 (export.xml)
# land there.
# With a display the GUI shows in a window; closing it quits. Without one the
# window is headless: every changed frame is written as a PNG to
# build/desktop/run/frames (SIMWIN32_FRAMES_DIR) and the run ends after 5
# seconds (SIMWIN32_RUN_SECONDS; 0 runs until Ctrl+C). Arguments go to Korvanel
# (--help lists them). ONDRIVEL_JOBS sets the build's parallel jobs (default:
# the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/desktop"
run="$build/run"

bash "$root/tools/setup.sh" desktop
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 \
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$root" -B "$build" -G Ninja -DONDRIVEL_TARGET=desktop -DONDRIVEL_SANITIZE=OFF -DONDRIVEL_TESTS=OFF \
  -DONDRIVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${ONDRIVEL_JOBS:-$(nproc)}" --target Korvanel demo-gui

mkdir -p "$run"
cp -r "$build"/demo/gui/. "$run"/
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: frames go to ${SIMWIN32_FRAMES_DIR:-$run/frames}"
fi
cd "$run"
exec "$build/runtime/Korvanel" "$@"
