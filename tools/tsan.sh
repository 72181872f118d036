#!/bin/sh
# Builds the framework's tests with clang's ThreadSanitizer and runs the tests
# that use the framework from several threads (the command handler, the data
# pool, the services first requested from a worker). Not part of CI: the
# sanitizer needs a build of its own.
#
#   tools/tsan.sh [gtest filter]
#
# Default filter: every test suite whose name holds "Thread".
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TSAN_BUILD_DIR:-$root/build/tsan}
filter=${1:-*Thread*}

flags="-O1 -g1 -fsanitize=thread -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DONDRIVEL_TARGET=desktop -DONDRIVEL_TESTS=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DONDRIVEL_TEST_COMPILE_OPTIONS=-O0 >/dev/null
ninja -C "$build" -j"${ONDRIVEL_JOBS:-3}" Framework_tests
TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}" "$build/tests/Framework_tests" --gtest_filter="$filter"
