# Sourced by the test scripts. The build stays free of compiler warnings.
# A checked build is configured with -DONDRIVEL_WERROR=ON, so a warning is an
# error: the object is not written (nor cached by ccache), and the next run
# compiles it again and fails again. Reading the output alone would not
# hold: an object that is up to date is not compiled again, and its warning
# would pass every run after the first. The output is still read, so that
# whatever a compiler or linker prints as a warning in spite of the option
# fails the build too, and the warnings are listed once at the end. Only
# what the compiler prints counts, so the system's headers (-isystem:
# GoogleTest, SDL, FreeType) cannot break it; a warning in a header of our
# own can.
#
#   checked_build [cmake --build arguments...]
# CHECKED_BUILD_NAME names the build in the message ("the build" by default).
checked_build() {
  local log status dir=$1
  if ! grep -q '^ONDRIVEL_WERROR:BOOL=ON$' "$dir/CMakeCache.txt" 2>/dev/null; then
    echo "== ${CHECKED_BUILD_NAME:-the build} in $dir is not configured with -DONDRIVEL_WERROR=ON"
    return 1
  fi
  log=$(mktemp)
  set +e
  cmake --build "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  if grep -q -e ': warning: ' -e 'error: .*\[-Werror' "$log"; then
    echo "== ${CHECKED_BUILD_NAME:-the build} printed compiler warnings (keep it warning-free):"
    grep -e ': warning: ' -e 'error: .*\[-Werror' "$log" | sort -u
    status=1
  fi
  rm -f "$log"
  return "$status"
}
