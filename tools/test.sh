#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds both variants (desktop and firmware) with
# the sanitizers on, and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

for variant in ${ONDRIVEL_VARIANTS:-desktop firmware}; do
  dir="build/test-$variant"
  echo "== $variant: configure"
  cmake -S . -B "$dir" -G Ninja \
        -DONDRIVEL_TARGET="$variant" -DONDRIVEL_SANITIZE=ON -DONDRIVEL_TESTS=ON \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_C_FLAGS_DEBUG="-O1 -g" >/dev/null
  echo "== $variant: build"
  cmake --build "$dir" -j "$jobs"
  echo "== $variant: test"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
