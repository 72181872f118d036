#!/bin/sh
# Builds the framework's and the core library's tests with clang's
# ThreadSanitizer and runs the tests that use them from several threads (the
# command handler, the data pool, the services first requested from a
# worker, the reference-count lock). Not part of CI: the sanitizer needs a
# build of its own.
#
#   tools/tsan.sh [gtest filter]
#
# Default filter: every test whose name holds "Thread". TSAN_VARIANT=firmware
# builds the firmware variant (the kernel stand-in's semaphores) in place of
# the desktop's. Local statics are built without thread-safe guards, as the
# board's compiler makes them, so that a first use from two threads at once
# shows here.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
variant=${TSAN_VARIANT:-desktop}
build=${TSAN_BUILD_DIR:-$root/build/tsan-$variant}
filter=${1:-*Thread*}

flags="-O1 -g1 -fsanitize=thread -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DONDRIVEL_TARGET="$variant" -DONDRIVEL_TESTS=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags -fno-threadsafe-statics" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DONDRIVEL_TEST_COMPILE_OPTIONS=-O0 >/dev/null
ninja -C "$build" -j"${ONDRIVEL_JOBS:-3}" Framework_tests Zov_tests
status=0
for program in Framework_tests Zov_tests; do
  TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" "$build/tests/$program" --gtest_filter="$filter" || status=1
done
exit $status
