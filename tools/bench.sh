#!/usr/bin/env bash
# Builds the benchmarks optimised and without sanitizers, in their own build
# folder, and runs them: Zelm beside pixman, with a Zelm/pixman summary at the
# end; then every further benchmark program (stretch, rotate, lines, …).
# Arguments go to each benchmark program (e.g. --benchmark_min_time=0.1,
# --benchmark_filter=glyph; --zelm_table only to the main one).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

cmake -S . -B build/bench -G Ninja -DONDRIVEL_BENCH=ON -DONDRIVEL_TESTS=OFF -DONDRIVEL_SANITIZE=OFF \
      -DCMAKE_BUILD_TYPE=Release
ninja -C build/bench
./build/bench/bench/zelm_bench "$@"
for b in build/bench/bench/zelm_bench_* build/bench/bench/ondrivel_bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" $(printf '%s\n' "$@" | grep -v '^--zelm_table$' || true)
done
