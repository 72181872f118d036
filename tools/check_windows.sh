#!/usr/bin/env bash
# Proves that the Windows halves of the desktop build compile for Windows: every
# source of the desktop configuration that lives in a Windows platform folder
# (a path component "Windows" or "windows", outside sim/ and tests/) is compiled
# syntax-only by Debian's mingw-w64 cross compiler against mingw's own Windows
# headers, with the flags the desktop build gives it, minus the sanitizers and
# minus every include folder outside the tree and under sim/, so that nothing of
# the stand-in can stand in. No link, no Windows libraries.
#
# Then the program's resource script (runtime/windows/Korvanel.rc) is compiled
# by mingw-w64's resource compiler with the icons the build draws, and what it
# made (read back as a script) must hold the same string table and icon images
# as the table the stand-in answers LoadStringW and LoadIconW from.
#
# Usage: tools/check_windows.sh [desktop build folder]
#   Without a folder, configures the desktop variant in build/check-windows
#   (tests and benchmarks off; only the icons and the stand-in's resource
#   table are built). With one, uses that folder's compile_commands.json,
#   which must belong to a desktop configuration.
# Exits 0 when every file compiles, 1 on a compile error, 2 when the check
# cannot run (no compiler, no configuration, no Windows sources found).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cxx=x86_64-w64-mingw32-g++
cc=x86_64-w64-mingw32-gcc
windres=x86_64-w64-mingw32-windres
package=g++-mingw-w64-x86-64

if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing: $package"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$package"
fi
command -v "$cxx" >/dev/null || { echo "check_windows: $cxx not found" >&2; exit 2; }
command -v "$windres" >/dev/null || { echo "check_windows: $windres not found" >&2; exit 2; }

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

# The program's resources: drawn icons, the script compiled for Windows, and
# the stand-in's table of the same script.
cmake --build "$build" --target korvanel-icons korvanel-resources >"$work/resources-build.log" 2>&1 || {
  cat "$work/resources-build.log"
  echo "check_windows: the icons or the resource table could not be built" >&2
  exit 1
}
rc=$root/runtime/windows/Korvanel.rc
icons=$build/runtime/icons
table=$build/runtime/KorvanelResources.cpp
if ! "$windres" -I "$root/runtime/windows" -I "$icons" -i "$rc" -O coff -o "$work/Korvanel.res.o" \
    || ! "$windres" -I "$root/runtime/windows" -I "$icons" -i "$rc" -O res -o "$work/Korvanel.res" \
    || ! "$windres" -i "$work/Korvanel.res" -O rc -o "$work/Korvanel.decompiled.rc"; then
  echo "Resource check: $rc does not compile for Windows ($windres)."
  exit 1
fi
# Both sides as lines "string ID text" and "icon ID WxH ...", sorted.
# windres writes a group icon's images as "\WWW\HHH\000\000" (octal) lines.
awk '
  /^STRINGTABLE/ { in_table = 1; next }
  in_table && /^END/ { in_table = 0; next }
  in_table && match($0, /^ *[0-9]+, "/) {
    id = $1; sub(/,$/, "", id)
    text = substr($0, RLENGTH + 1); sub(/"$/, "", text)
    print "string " id " " text
  }
  /RT_GROUP_ICON/ { if (icon != "") print icon; icon = "icon " $1 }
  icon != "" && match($0, /^ *"\\[0-7][0-7][0-7]\\[0-7][0-7][0-7]/) {
    w = oct(substr($0, RSTART + RLENGTH - 7, 3)); h = oct(substr($0, RSTART + RLENGTH - 3, 3))
    icon = icon " " (w ? w : 256) "x" (h ? h : 256)
  }
  /^END/ && icon != "" { print icon; icon = "" }
  function oct(s) { return substr(s, 1, 1) * 64 + substr(s, 2, 1) * 8 + substr(s, 3, 1) }
' "$work/Korvanel.decompiled.rc" | sort >"$work/resources.windows.txt"
while IFS= read -r line; do
  if [[ $line =~ ^\ *\{([0-9]+)u,\ \"([^\"]*)\"\}, ]]; then
    printf 'string %s %b\n' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  elif [[ $line =~ ^const\ SimWin32IconImage\ (s_akIcon[0-9]+)\[\]\ =\ (.*)\;$ ]]; then
    sizes=$(sed -E 's/\{([0-9]+), ([0-9]+)\}/\1x\2/g; s/[{}, ]+/ /g; s/^ | $//g' <<<"${BASH_REMATCH[2]}")
    declare "images_${BASH_REMATCH[1]}=$sizes"
  elif [[ $line =~ ^\ *\{([0-9]+)u,\ nullptr,\ (s_akIcon[0-9]+), ]]; then
    images="images_${BASH_REMATCH[2]}"
    echo "icon ${BASH_REMATCH[1]} ${!images}"
  fi
done <"$table" | sort >"$work/resources.stand-in.txt"
if ! diff -u "$work/resources.windows.txt" "$work/resources.stand-in.txt"; then
  echo "Resource check: the stand-in's table ($table) differs from what $windres made of $rc."
  exit 1
fi
if ! grep -q . "$work/resources.windows.txt"; then
  echo "Resource check: $windres made no strings and no icons of $rc." >&2
  exit 1
fi
echo "Resource check: $rc compiles for Windows ($windres); the stand-in answers the same $(wc -l <"$work/resources.windows.txt") resources:"
sed 's/^/  /' "$work/resources.windows.txt"
