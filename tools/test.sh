#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds both variants (desktop and firmware) with
# the sanitizers on, and runs every test. Exits non-zero on any failure. Prints
# the duration of every phase at the end.
#
# Environment: ONDRIVEL_VARIANTS (default "desktop firmware") limits the run;
# ONDRIVEL_JOBS sets the parallel jobs (default: the number of cores);
# ONDRIVEL_CLANG_VARIANT names the variant built with clang (default firmware;
# the other is built with gcc);
# CCACHE_DISABLE=1 measures a cold build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

phases=()
phase_start=0
phase_name=""
begin() { phase_name=$1; phase_start=$(date +%s.%N); echo "== $phase_name"; }
end() {
  local t
  t=$(awk -v a="$phase_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  phases+=("$(printf '%8s s  %s' "$t" "$phase_name")")
  phase_name=""
}
report() {
  local status=$?
  if [ -n "$phase_name" ]; then end; phases[-1]="${phases[-1]}  (failed)"; fi
  phases+=("$(printf '%8s s  %s' "$(awk -v a="$run_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')" "total")")
  echo "== Phase durations"
  printf '%s\n' "${phases[@]}"
  if command -v ccache >/dev/null && [ "${CCACHE_DISABLE:-0}" != 1 ]; then
    ccache --show-stats 2>/dev/null | grep -E '^(Cacheable calls|  Hits|  Misses)' || true
  fi
  return $status
}
run_start=$(date +%s.%N)
trap report EXIT

begin "setup"
bash tools/setup.sh
end

jobs=${ONDRIVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The compiler cache is keyed on paths relative to the checkout, so that a run
# in a fresh clone elsewhere on the same machine reuses the objects of the last
# one. Precompiled headers are cached too.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"

# Line tables are all the sanitizers' reports need; full debug information
# doubles the size of every object for nothing here.
flags="-O1 -g1"

# A compiler warning fails the run (checked_build).
source "$root/tools/checked_build.sh"

# The benchmark programs are built too (not run), so that they keep building:
# once, beside the desktop variant's tests (their few lines that differ by
# variant only leave out rows), with the test files' compile options.
bench_variant=desktop
case " ${ONDRIVEL_VARIANTS:-desktop firmware} " in *" desktop "*) ;; *) bench_variant=firmware ;; esac

for variant in ${ONDRIVEL_VARIANTS:-desktop firmware}; do
  dir="build/test-$variant"
  bench=OFF
  what="tests"
  if [ "$variant" = "$bench_variant" ]; then
    bench=ON
    what="tests and benchmarks"
  fi
  # One variant is built with clang, the other with gcc: each compiler's
  # sanitizers report faults the other's miss (clang's UBSan checks array
  # bounds in pointer arithmetic that gcc's lets pass).
  compilers=()
  if [ "$variant" = "${ONDRIVEL_CLANG_VARIANT:-firmware}" ]; then
    compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  fi
  # A build folder configured with the other compiler starts afresh (CMake
  # would drop every option given here with its cache).
  cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt" 2>/dev/null || true)
  cached_clang=no; want_clang=no
  [[ "$cached" == *clang++ ]] && cached_clang=yes
  [ ${#compilers[@]} -gt 0 ] && want_clang=yes
  if [ -n "$cached" ] && [ "$cached_clang" != "$want_clang" ]; then
    rm -rf "$dir"
  fi
  begin "$variant: configure"
  cmake -S . -B "$dir" -G Ninja "${compilers[@]}" \
        -DONDRIVEL_TARGET="$variant" -DONDRIVEL_SANITIZE=ON -DONDRIVEL_TESTS=ON \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$flags" -DCMAKE_C_FLAGS_DEBUG="$flags" \
        -DONDRIVEL_TEST_COMPILE_OPTIONS="-O0" -DONDRIVEL_TEST_SHARDS=4 -DONDRIVEL_BENCH="$bench" \
        -DONDRIVEL_WERROR=ON >/dev/null
  end
  begin "$variant: build libraries"
  checked_build "$dir" -j "$jobs" --target zelm-lib ondrivel-lib
  end
  begin "$variant: build $what"
  checked_build "$dir" -j "$jobs"
  end
  begin "$variant: run tests"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  end
done

if [ -f tools/check_windows.sh ] && [[ " ${ONDRIVEL_VARIANTS:-desktop firmware} " == *" desktop "* ]]; then
  # On the desktop test build's compile commands: no configuration of its own.
  begin "desktop: Windows syntax check"
  bash tools/check_windows.sh build/test-desktop
  end
fi

if [ -f tools/check_subproject.sh ]; then
  begin "layers and subproject check"
  bash tools/check_layers.sh
  bash tools/check_subproject.sh
  end
fi

if [ -f tools/check_firmware_arm.sh ] && [[ " ${ONDRIVEL_VARIANTS:-desktop firmware} " == *" firmware "* ]]; then
  begin "firmware: ARM cross-compile check"
  bash tools/check_firmware_arm.sh
  end
fi
