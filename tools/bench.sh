#!/usr/bin/env bash
# Builds the benchmarks optimised and without sanitizers, in their own build
# folder, and runs them: Zelm beside pixman, with a Zelm/pixman summary at the
# end. Arguments go to the benchmark program (e.g. --benchmark_min_time=0.1,
# --benchmark_filter=glyph, --zelm_table).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

# The graphics library picks its pixel formats with __has_include; ccache's
# direct mode does not notice a header that has appeared since an object was
# cached and would hand back an object without it.
export CCACHE_NODIRECT=1

cmake -S . -B build/bench -G Ninja -DONDRIVEL_BENCH=ON -DONDRIVEL_TESTS=OFF -DONDRIVEL_SANITIZE=OFF \
      -DCMAKE_BUILD_TYPE=Release
ninja -C build/bench
./build/bench/bench/zelm_bench "$@"
