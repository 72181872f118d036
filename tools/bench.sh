#!/usr/bin/env bash
# Builds the benchmarks optimised and without sanitizers, in their own build
# folder, and runs them: Zelm beside pixman, with a Zelm/pixman summary at the
# end; then every further benchmark program (stretch, rotate, lines, …).
# Arguments go to each benchmark program (e.g. --benchmark_min_time=0.1,
# --benchmark_filter=glyph; --zelm_table only to the main one).
#
# The screen benchmark runs twice: from the default optimised build (-O3)
# and from a second build of everything it links at -O2 (build/bench-O2),
# the level a firmware is built at, so that a speed that only the -O3
# vectoriser gives shows as the difference of the two.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

cmake -S . -B build/bench -G Ninja -DONDRIVEL_BENCH=ON -DONDRIVEL_TESTS=OFF -DONDRIVEL_SANITIZE=OFF \
      -DCMAKE_BUILD_TYPE=Release
ninja -C build/bench
cmake -S . -B build/bench-O2 -G Ninja -DONDRIVEL_BENCH=ON -DONDRIVEL_TESTS=OFF -DONDRIVEL_SANITIZE=OFF \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG"
ninja -C build/bench-O2 ondrivel_bench_demo_screens
./build/bench/bench/zelm_bench "$@"
for b in build/bench/bench/zelm_bench_* build/bench/bench/ondrivel_bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" $(printf '%s\n' "$@" | grep -v '^--zelm_table$' || true)
done
echo "== ondrivel_bench_demo_screens at -O2"
./build/bench-O2/bench/ondrivel_bench_demo_screens $(printf '%s\n' "$@" | grep -v '^--zelm_table$' || true)
