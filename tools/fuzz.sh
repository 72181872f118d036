#!/bin/sh
# Builds the fuzz targets (tests/fuzz/fuzz_*.cpp: every reader of outside
# data that has one) with clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, and runs each
# for a chosen time, starting from its seed corpus. Not part of CI.
#
#   tools/fuzz.sh [seconds-per-target] [target ...]
#
# Defaults: 60 seconds, every target. New inputs are kept in
# $FUZZ_BUILD_DIR/corpus/<target> (default build/fuzz); crashes are written
# to the current directory as crash-* files. Copy a finding worth keeping
# into tests/fuzz/corpus/<target>/ so that the replay test runs it.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${1:-60}
[ $# -gt 0 ] && shift

if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(cd "$root/tests/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi

flags="-O1 -g -fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DONDRIVEL_SANITIZE=ON -DONDRIVEL_LIBFUZZER=ON >/dev/null
ninja -C "$build" -j"${FUZZ_JOBS:-3}" $targets

status=0
for target in $targets; do
  mkdir -p "$build/corpus/$target"
  echo "== $target for ${seconds}s"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    "$build/corpus/$target" "$root/tests/fuzz/corpus/$target" || status=1
done
exit $status
