#!/usr/bin/env bash
# Proves that the Windows halves of the desktop build compile for Windows: every
# source of the desktop configuration that lives in a Windows platform folder
# (a path component "Windows" or "windows", outside sim/ and tests/) is compiled
# syntax-only by Debian's mingw-w64 cross compiler against mingw's own Windows
# headers, with the flags the desktop build gives it, minus the sanitizers and
# minus every include folder outside the tree and under sim/, so that nothing of
# the stand-in can stand in. No link, no Windows libraries.
#
# Usage: tools/check_windows.sh [desktop build folder]
#   Without a folder, configures the desktop variant in build/check-windows
#   (tests and benchmarks off; nothing is built). With one, uses that folder's
#   compile_commands.json, which must belong to a desktop configuration.
# Exits 0 when every file compiles, 1 on a compile error, 2 when the check
# cannot run (no compiler, no configuration, no Windows sources found).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cxx=x86_64-w64-mingw32-g++
cc=x86_64-w64-mingw32-gcc
package=g++-mingw-w64-x86-64

if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing: $package"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$package"
fi
command -v "$cxx" >/dev/null || { echo "check_windows: $cxx not found" >&2; exit 2; }

if [ $# -ge 1 ]; then
  build=$(cd "$1" && pwd)
  if ! grep -q '^ONDRIVEL_TARGET:STRING=desktop$' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "check_windows: $build is no desktop configuration" >&2
    exit 2
  fi
else
  build=$root/build/check-windows
  cmake -S . -B "$build" -G Ninja -DONDRIVEL_TARGET=desktop -DONDRIVEL_TESTS=OFF -DONDRIVEL_BENCH=OFF \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
[ -f "$build/compile_commands.json" ] || { echo "check_windows: no compile_commands.json in $build" >&2; exit 2; }

# Turns each Windows source's desktop compile command into a response file for
# the cross compiler (one quoted argument per line, as GCC reads them).
work=$build/check-windows-args
rm -rf "$work"
mkdir -p "$work"
cat >"$work/extract.cmake" <<'EOF'
file(READ "${BUILD}/compile_commands.json" kJson)
string(JSON iCount LENGTH "${kJson}")
set(iFound 0)
if(iCount GREATER 0)
  math(EXPR iLast "${iCount} - 1")
  foreach(i RANGE ${iLast})
    string(JSON kFile GET "${kJson}" ${i} file)
    file(RELATIVE_PATH kRel "${ROOT}" "${kFile}")
    if(kRel MATCHES "^\\.\\./|^sim/|^tests/|^build/" OR NOT kRel MATCHES "(^|/)[Ww]indows/")
      continue()
    endif()
    if(NOT kFile MATCHES "\\.(c|cc|cpp|cxx)$")
      continue()
    endif()
    string(JSON kCommand GET "${kJson}" ${i} command)
    separate_arguments(aArgs UNIX_COMMAND "${kCommand}")
    list(POP_FRONT aArgs)  # the host compiler
    set(kOut "")
    set(bSkipNext FALSE)
    set(bIncludeNext FALSE)
    foreach(kArg IN LISTS aArgs)
      if(bSkipNext)
        set(bSkipNext FALSE)
        continue()
      endif()
      set(kDir "")
      if(bIncludeNext)
        set(bIncludeNext FALSE)
        set(kDir "${kArg}")
      elseif(kArg MATCHES "^-(o|MF|MT|MQ)$")
        set(bSkipNext TRUE)
        continue()
      elseif(kArg MATCHES "^-(I|isystem|iquote|idirafter)$")
        set(bIncludeNext TRUE)
        continue()
      elseif(kArg MATCHES "^-(I|isystem|iquote|idirafter)(.+)$")
        set(kDir "${CMAKE_MATCH_2}")
      elseif(kArg MATCHES "^-(c|MD|MMD)$" OR kArg MATCHES "^-f(no-)?sanitize" OR kArg STREQUAL kFile)
        continue()
      else()
        string(REPLACE "\\" "\\\\" kArg "${kArg}")
        string(REPLACE "\"" "\\\"" kArg "${kArg}")
        string(APPEND kOut "\"${kArg}\"\n")
        continue()
      endif()
      # Include folders: the tree's own (and generated ones) only, never sim/.
      get_filename_component(kDir "${kDir}" ABSOLUTE)
      string(FIND "${kDir}/" "${ROOT}/" iInRoot)
      string(FIND "${kDir}/" "${BUILD}/" iInBuild)
      string(FIND "${kDir}/" "${ROOT}/sim/" iInSim)
      if((iInRoot EQUAL 0 OR iInBuild EQUAL 0) AND NOT iInSim EQUAL 0)
        string(REPLACE "\\" "\\\\" kDir "${kDir}")
        string(REPLACE "\"" "\\\"" kDir "${kDir}")
        string(APPEND kOut "\"-I${kDir}\"\n")
      endif()
    endforeach()
    string(REPLACE "\\" "\\\\" kQuotedFile "${kFile}")
    string(REPLACE "\"" "\\\"" kQuotedFile "${kQuotedFile}")
    string(APPEND kOut "-fsyntax-only\n\"${kQuotedFile}\"\n")
    math(EXPR iFound "${iFound} + 1")
    file(WRITE "${WORK}/${iFound}.rsp" "${kOut}")
    file(APPEND "${WORK}/files.txt" "${iFound} ${kRel}\n")
  endforeach()
endif()
EOF
cmake -DROOT="$root" -DBUILD="$build" -DWORK="$work" -P "$work/extract.cmake"

if [ ! -s "$work/files.txt" ]; then
  echo "check_windows: no Windows sources in $build/compile_commands.json" >&2
  exit 2
fi

# Compile in parallel; each job leaves its compiler output and a failure mark.
jobs=${ONDRIVEL_CHECK_JOBS:-$(nproc 2>/dev/null || echo 2)}
export cxx cc work
cut -d' ' -f1 "$work/files.txt" | xargs -P "$jobs" -I{} sh -c '
  compiler=$cxx
  case "$(tail -n 1 "$work/{}.rsp")" in *.c\") compiler=$cc ;; esac
  "$compiler" @"$work/{}.rsp" >"$work/{}.log" 2>&1 || touch "$work/{}.failed"
' || true

failed=0
total=0
while read -r n rel; do
  total=$((total + 1))
  if [ -f "$work/$n.failed" ]; then
    failed=$((failed + 1))
    echo "FAILED: $rel"
    cat "$work/$n.log"
  else
    echo "ok: $rel"
    [ -s "$work/$n.log" ] && cat "$work/$n.log"
  fi
done <"$work/files.txt"

if [ "$failed" -ne 0 ]; then
  echo "Windows syntax check: $failed of $total files do not compile for Windows ($cxx)."
  exit 1
fi
echo "Windows syntax check: all $total files compile for Windows ($cxx)."
