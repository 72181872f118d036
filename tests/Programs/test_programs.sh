#!/usr/bin/env bash
# Whole runs of a built program as a user starts it, for what only a process
# shows: exit statuses, messages, how long an end takes, files left behind.
# Usage: test_programs.sh firmware <KV_OndrivelDemo> <KV_MakeFixtures> <checkout>
#        test_programs.sh desktop <Korvanel> <checkout>
set -uo pipefail

variant=$1
work=$(mktemp -d /tmp/kv_programs_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Runs the command with a time limit; sets $status, $seconds and $output.
run() {
  local limit=$1
  shift
  local start end
  start=$(date +%s.%N)
  output=$(timeout "$limit" "$@" 2>&1)
  status=$?
  end=$(date +%s.%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
}

expect_status() { # what, wanted
  [ "$status" = "$2" ] || fail "$1: exit status $status, expected $2 (after ${seconds} s)"$'\n'"$output"
}
expect_output() { # what, text
  grep -qF -- "$2" <<<"$output" || fail "$1: output lacks '$2'"$'\n'"$output"
}
# Starts the command in the background and waits (up to 60 s) for the file
# to appear; $pid is the process.
start_waiting_for() { # file to wait for, command...
  local ready=$1 i
  shift
  "$@" >"$work/background.out" 2>&1 &
  pid=$!
  for i in $(seq 600); do
    [ -e "$ready" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
}

# Sends the signal to $pid and waits (up to 30 s) for its end; sets $status
# and $output as run does.
stop_with() { # signal
  local i
  kill -"$1" "$pid" 2>/dev/null
  for i in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  wait "$pid"
  status=$?
  seconds=?
  output=$(cat "$work/background.out")
}

expect_quick() { # what, seconds
  awk -v s="$seconds" -v l="$2" 'BEGIN { exit !(s < l) }' || fail "$1: took ${seconds} s (limit $2 s)"
}

if [ "$variant" = firmware ]; then
  program=$2
  maker=$3
  root=$4
  export RZA2M_HEADLESS=1 RZA2M_FRAMES_DIR="$work/frames"
  cd "$work"

  # A start-up that fails while a touch script waits for the panel ends at
  # once: the script is stopped, not waited for.
  RZA2M_TOUCH_SCRIPT="$root/runtime/Demo/fixtures_touch.txt" RZA2M_FLASH_IMAGE="$work/none.bin" run 25 "$program"
  expect_quick "failed start-up with a touch script" 10
  expect_status "failed start-up with a touch script" 1

  # --help prints the board program's own usage and ends.
  RZA2M_TOUCH_SCRIPT="$root/runtime/Demo/fixtures_touch.txt" run 25 "$program" --help
  expect_quick "--help with a touch script" 10
  expect_status "--help" 0
  expect_output "--help" "Usage:  KV_OndrivelDemo [options]"
  expect_output "--help" "--benchmark-font=<path>"
  grep -qF -- "--screenwidth" <<<"$output" && fail "--help: the board program lists a desktop option"

  # An option the board program does not take is named, then the usage;
  # a usage error is status 2, as on the desktop.
  run 25 "$program" --screenwidth 5
  expect_output "unknown option" "unknown option --screenwidth"
  expect_status "unknown option" 2
  run 25 "$program" --benchmark-runs=x
  expect_status "--benchmark-runs=x" 2

  # A resource archive whose header no reader knows: the reason, a clean
  # end, status 1 (not an abort).
  # (version 9, size 16)
  printf '\0\0\0\11\0\0\0\0\0\0\0\0\0\0\0\20' >"$work/bad.bin"
  RZA2M_FLASH_IMAGE="$work/bad.bin" run 25 "$program"
  expect_status "bad archive header" 1
  expect_output "bad archive header" "The resource data in the flash cannot be used."

  # Frames of an earlier run are removed; a folder that cannot be made ends
  # the run with a message before the program starts.
  mkdir -p "$work/frames"
  touch "$work/frames/frame_00099.png" "$work/frames/keep.txt"
  mkdir -p "$work/fixtures"
  "$maker" "$work/fixtures" >/dev/null 2>&1 && python3 "$root/tools/pack_resources.py" "$work/fixtures" "$work/ok.bin" >/dev/null
  printf 'wait 200\nquit\n' >"$work/quit.txt"
  RZA2M_FLASH_IMAGE="$work/ok.bin" RZA2M_TOUCH_SCRIPT="$work/quit.txt" run 60 "$program"
  expect_status "a run with frames" 0
  [ -e "$work/frames/frame_00099.png" ] && fail "an old frame was left in the frames folder"
  [ -e "$work/frames/keep.txt" ] || fail "a file that is no frame was removed from the frames folder"
  [ -e "$work/frames/frame_00000.png" ] || fail "no frame was written"
  RZA2M_FRAMES_DIR=/proc/none/frames RZA2M_FLASH_IMAGE="$work/ok.bin" RZA2M_TOUCH_SCRIPT="$work/quit.txt" \
    run 60 "$program"
  expect_status "unusable frames folder" 1
  expect_output "unusable frames folder" "cannot create the frames folder '/proc/none/frames'"

  # A truncated archive: the configuration or the GUI cannot be read,
  # status 1 like any failed run.
  head -c 300 "$work/ok.bin" >"$work/cut.bin"
  RZA2M_FLASH_IMAGE="$work/cut.bin" RZA2M_TOUCH_SCRIPT="$work/quit.txt" run 60 "$program"
  expect_status "truncated archive" 1

  # Headless, Ctrl+C and SIGTERM end the run as closing the window does:
  # status 0 and the line that says why.
  # A second run into the frames folder of a running one is refused before
  # it removes anything.
  for sig in INT TERM; do
    rm -f "$work/frames/frame_00000.png"
    RZA2M_FLASH_IMAGE="$work/ok.bin" start_waiting_for "$work/frames/frame_00000.png" "$program"
    if [ "$sig" = INT ]; then
      RZA2M_FLASH_IMAGE="$work/ok.bin" RZA2M_TOUCH_SCRIPT="$work/quit.txt" run 60 "$program"
      expect_status "a second run into the same frames folder" 1
      expect_output "a second run into the same frames folder" "another run writes its frames into"
      [ -e "$work/frames/frame_00000.png" ] || fail "the second run removed the first one's frames"
    fi
    stop_with "$sig"
    expect_status "SIG$sig headless" 0
    expect_output "SIG$sig headless" "RZ/A2M simulator: SIG$sig, the board is switched off"
  done
else
  program=$2
  root=$3
  unset DISPLAY WAYLAND_DISPLAY
  export SIMWIN32_FRAMES_DIR="$work/frames"
  cd "$work"
  for bad in abc -1 5x; do
    SIMWIN32_RUN_SECONDS=$bad run 25 "$program" --help
    expect_status "SIMWIN32_RUN_SECONDS=$bad" 2
    expect_output "SIMWIN32_RUN_SECONDS=$bad" "SIMWIN32_RUN_SECONDS must be a whole number of seconds"
  done

  run 25 "$program" --help
  expect_status "--help" 0
  expect_output "--help" "Usage:  Korvanel [options]"
  expect_output "--help" "--inputcalibration"
  expect_output "--help" "--benchmark-image=<path>"
  run 25 "$program" --foo
  expect_status "--foo" 2
  expect_output "--foo" "unknown option --foo"
  # Every option checks its value: a slip is a usage error, status 2,
  # before anything starts.
  for slip in "--config" "--screenwidth abc" "--screenheight 0" "--touchsizex 5x" "--mouse"; do
    # shellcheck disable=SC2086
    run 25 "$program" $slip
    expect_status "$slip" 2
    expect_output "$slip" "Usage:  Korvanel [options]"
  done

  # The time limit ends a run that shows the calibration screen and then
  # the GUI: every window the program opens after the time is up is closed.
  cp "$root"/runtime/Demo/fixtures/* "$work/"
  mkdir -p "$work/frames"
  touch "$work/frames/frame_0042.png"
  SIMWIN32_RUN_SECONDS=1 run 60 "$program" --inputcalibration
  expect_quick "--inputcalibration with a time limit" 30
  expect_status "--inputcalibration with a time limit" 0
  [ -e "$work/frames/frame_0042.png" ] && fail "an old frame was left in the frames folder"

  # A FIFO as configuration or archive is refused, not waited on.
  mkfifo "$work/fifo.xml" "$work/fifo.bin"
  SIMWIN32_RUN_SECONDS=1 run 25 "$program" --config fifo.xml
  expect_quick "a FIFO as configuration" 10
  expect_status "a FIFO as configuration" 1
  expect_output "a FIFO as configuration" 'Could not open file "fifo.xml"'
  SIMWIN32_RUN_SECONDS=1 run 25 "$program" --resourcefile fifo.bin
  expect_quick "a FIFO as resource file" 10
  expect_output "a FIFO as resource file" "Could not open Resource file."

  # Headless, Ctrl+C and SIGTERM close the program's window: the program
  # shuts down (the trace's last line, also in its log) and ends with status
  # 0, also while no window is active (SIMWIN32_BACKGROUND=1: the program
  # runs while another one has the keyboard focus, as when Ctrl+C is typed
  # into the terminal).
  # A second instance in the folder of a running one is refused: it would
  # truncate the first one's trace. "--help" and a usage error answer there
  # all the same, before anything is written: no file appears or changes.
  for run_case in "INT 1" "TERM 1" "TERM 0"; do
    read -r sig background <<<"$run_case"
    what="SIG$sig headless, $([ "$background" = 1 ] && echo "no active window" || echo "window active")"
    rm -f "$work/frames/frame_0000.png" "$work/Korvanel.log"
    SIMWIN32_BACKGROUND=$background SIMWIN32_RUN_SECONDS=0 start_waiting_for "$work/frames/frame_0000.png" "$program"
    if [ "$sig" = INT ]; then
      # The running instance may add frames and log lines meanwhile.
      files_before=$(cd "$work" && find . ! -name background.out ! -name 'frame_*.png' | sort)
      log_before=$(stat -c %s "$work/Korvanel.log")
      run 25 "$program" --help
      expect_status "--help beside a running instance" 0
      expect_output "--help beside a running instance" "Usage:  Korvanel [options]"
      run 25 "$program" --foo
      expect_status "a usage error beside a running instance" 2
      expect_output "a usage error beside a running instance" "unknown option --foo"
      files_after=$(cd "$work" && find . ! -name background.out ! -name 'frame_*.png' | sort)
      [ "$files_before" = "$files_after" ] ||
        fail "--help or a usage error beside a running instance made or removed files:"$'\n'"$(diff <(echo "$files_before") <(echo "$files_after"))"
      [ -e "$work/frames/frame_0000.png" ] || fail "--help or a usage error removed the running instance's frames"
      [ "$(stat -c %s "$work/Korvanel.log")" -ge "$log_before" ] ||
        fail "--help or a usage error emptied the running instance's log"
      SIMWIN32_RUN_SECONDS=1 run 25 "$program"
      expect_status "a second instance in the same folder" 1
      expect_output "a second instance in the same folder" "another instance runs in this folder"
      grep -qF "Usage:" "$work/Korvanel.log" && fail "the running instance's log took another one's lines"
    fi
    stop_with "$sig"
    expect_status "$what" 0
    expect_output "$what" "SIG$sig: closing the window"
    expect_output "$what" "Ondrivel shutdown complete."
    output=$(cat "$work/Korvanel.log" 2>/dev/null)
    expect_output "$what: Korvanel.log" "Ondrivel shutdown complete."
  done

  # A start dialog cut short: the reason and status 1, not a blank run
  # that ends as if all were well.
  cp "$work/Main.xml" "$work/Main.full"
  head -c 2500 "$work/Main.full" >"$work/Main.xml"
  SIMWIN32_RUN_SECONDS=1 run 25 "$program"
  expect_status "cut start dialog" 1
  expect_output "cut start dialog" "is damaged and was read only in part"
  mv "$work/Main.full" "$work/Main.xml"

  SIMWIN32_FRAMES_DIR=/proc/none/frames SIMWIN32_RUN_SECONDS=1 run 25 "$program"
  expect_status "unusable frames folder" 1
  expect_output "unusable frames folder" "cannot create the frames folder '/proc/none/frames'"
fi

# Objects made with new come from the core library's heap, so that its
# statistics count them: the program defines the allocation operators itself
# instead of taking the C++ runtime's.
if command -v nm >/dev/null 2>&1; then
  symbols=$(nm -C "$program")
  # size_t is unsigned long at 64 bits, unsigned int at 32 (as on the board).
  for op in 'operator new(unsigned %s)' 'operator new[](unsigned %s)' 'operator delete(void*)'; do
    # shellcheck disable=SC2059
    grep -qF -e " T $(printf "$op" long)" -e " T $(printf "$op" int)" <<<"$symbols" ||
      fail "the program does not define $(printf "$op" long)"
  done
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
