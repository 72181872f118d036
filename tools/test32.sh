#!/usr/bin/env bash
# Builds the firmware variant and its tests as 32-bit code and runs every
# test: the board's pointers, size_t and long are 32 bits wide, which the
# 64-bit test command never checks. The build is the firmware test variant of
# tools/test.sh (clang, AddressSanitizer and UndefinedBehaviorSanitizer, -O1
# for the libraries, -O0 for the test files) for i386 with SSE2 arithmetic
# (-m32 -msse2 -mfpmath=sse: the same float results as the 64-bit build).
# Not part of CI: it does not fit CI's time.
#
#   tools/test32.sh [build folder]   (default build/test32)
#
# It installs what it needs when it is missing (with apt-get, as root or
# through sudo): the i386 architecture, the multilib compiler support, the
# i386 development packages of the libraries the firmware variant and its
# tests link, qemu-user. The tests run natively where the kernel runs i386
# programs; where it does not, they run under qemu-user, which the script
# registers with the kernel's binfmt_misc (so that CTest, the program tests
# and the tests that start their program again run i386 programs as usual),
# with the settings emulation needs: a reserved guest address space for
# AddressSanitizer's shadow memory, a smaller quarantine, no leak check (the
# leak checker's thread stopping does not work under the emulator).
#
# Environment: ONDRIVEL_JOBS sets the parallel jobs (default: every core).
# Exits 0 when every test passed, 1 on a failed test or a compiler warning,
# 2 when the 32-bit programs cannot be built or run on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/test32}
jobs=${ONDRIVEL_JOBS:-$(nproc 2>/dev/null || echo 2)}

phases=()
phase_start=0
begin() { phase_name=$1; phase_start=$(date +%s.%N); echo "== $phase_name"; }
end() {
  phases+=("$(awk -v a="$phase_start" -v b="$(date +%s.%N)" -v n="$phase_name" 'BEGIN { printf "%8.1f s  %s", b - a, n }')")
  phase_name=""
}
run_start=$(date +%s.%N)
phase_name=""
report() {
  local status=$?
  if [ -n "$phase_name" ]; then end; phases[-1]="${phases[-1]}  (failed)"; fi
  phases+=("$(awk -v a="$run_start" -v b="$(date +%s.%N)" 'BEGIN { printf "%8.1f s  total", b - a }')")
  echo "== Phase durations (${mode:-no run})"
  printf '%s\n' "${phases[@]}"
  return $status
}
trap report EXIT

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

begin "setup"
bash tools/setup.sh test32
end

# Whether the kernel starts an i386 program: a small one with the sanitizers.
begin "32-bit programs: native or emulated"
probe_dir=$(mktemp -d)
printf 'int main() { return sizeof(void*) == 4 ? 0 : 1; }\n' >"$probe_dir/probe.cpp"
if ! clang++ -m32 -msse2 -mfpmath=sse -fsanitize=address,undefined "$probe_dir/probe.cpp" -o "$probe_dir/probe"; then
  echo "test32: clang cannot build 32-bit programs here" >&2
  exit 2
fi
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
binfmt=/proc/sys/fs/binfmt_misc
# The probe runs without the leak check, which never ends under the
# emulator; the time limit only guards against a hang.
probe() { ASAN_OPTIONS=detect_leaks=0 timeout 120 "$probe_dir/probe" 2>/dev/null; }
emulated() { grep -qx enabled "$binfmt/qemu-i386" 2>/dev/null; }
if ! emulated && probe; then
  mode="native"
else
  # Natively not (or i386 programs already go to the emulator).
  mode="emulated (qemu-user)"
  # No leak check (it stops the threads by ptrace, which the emulator does
  # not offer), a smaller quarantine, and 2 GiB of guest address space
  # reserved up front: with more (the 3 or 4 GiB an i386 program has on a
  # kernel) the emulator hands out mappings where AddressSanitizer keeps its
  # shadow memory, and its allocator stops.
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=0:quarantine_size_mb=16"
  export QEMU_RESERVED_VA=0x80000000
  if [ ! -e "$binfmt/register" ]; then
    $SUDO mount -t binfmt_misc binfmt_misc "$binfmt" || true
  fi
  if [ -e "$binfmt/register" ] && [ ! -e "$binfmt/qemu-i386" ]; then
    # i386 ELF programs (executables and position-independent ones) go to
    # qemu-i386; F: the emulator is opened now, wherever a program runs.
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    printf ':qemu-i386:M::%s:%s:%s:F' "$magic" "$mask" "$(command -v qemu-i386)" | $SUDO tee "$binfmt/register" >/dev/null
  fi
  if ! emulated || ! probe; then
    echo "test32: this kernel runs no i386 programs, and qemu-i386 could not be registered with binfmt_misc" >&2
    exit 2
  fi
fi
rm -rf "$probe_dir"
echo "32-bit programs run $mode"
end

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"

begin "configure"
arch="-m32 -msse2 -mfpmath=sse"
flags="-O1 -g1"
# pkg-config and the find modules look for the i386 libraries only.
PKG_CONFIG_LIBDIR=/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig \
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$arch" -DCMAKE_CXX_FLAGS="$arch" -DCMAKE_LIBRARY_ARCHITECTURE=i386-linux-gnu \
  -DONDRIVEL_TARGET=firmware -DONDRIVEL_SANITIZE=ON -DONDRIVEL_TESTS=ON -DONDRIVEL_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="$flags" -DCMAKE_C_FLAGS_DEBUG="$flags" \
  -DONDRIVEL_TEST_COMPILE_OPTIONS="-O0" -DONDRIVEL_TEST_SHARDS=4 -DONDRIVEL_WERROR=ON >/dev/null
end

begin "build"
source "$root/tools/checked_build.sh"
CHECKED_BUILD_NAME="the 32-bit build" checked_build "$build" -j "$jobs"
# What was built is what the board is: 32-bit code.
file -L "$build/tests/Zov_tests" | grep -q "ELF 32-bit" || { echo "test32: the tests were not built as 32-bit code" >&2; exit 1; }
end

begin "run tests ($mode)"
# CTest's own status (8 on a failed test) becomes the 1 promised above.
if ! ctest --test-dir "$build" --output-on-failure -j "$jobs"; then
  exit 1
fi
end
