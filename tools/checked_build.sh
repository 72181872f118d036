# Sourced by the test scripts. The build stays free of compiler warnings:
# each build's output is kept and a warning fails the run (ccache replays the
# warnings of the objects it serves, so a build from the cache is checked
# too). Only what the compiler prints counts, so the system's headers
# (-isystem: GoogleTest, SDL, FreeType) cannot break it; a warning in a
# header of our own can.
#
#   checked_build [cmake --build arguments...]
# CHECKED_BUILD_NAME names the build in the message ("the build" by default).
checked_build() {
  local log status
  log=$(mktemp)
  set +e
  cmake --build "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -eq 0 ] && grep -q ': warning: ' "$log"; then
    echo "== ${CHECKED_BUILD_NAME:-the build} printed compiler warnings (keep it warning-free):"
    grep ': warning: ' "$log" | sort -u
    status=1
  fi
  rm -f "$log"
  return "$status"
}
