#!/usr/bin/env bash
# Proves that a user's project can take the checkout in with add_subdirectory():
# a tiny outside project adds it, links ondrivel-lib and zelm-lib, and compiles
# one source file of its own against their headers (configure and one object,
# not the libraries: seconds, not minutes).
# Usage: tools/check_subproject.sh [work folder] (default build/check-subproject)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=${1:-$root/build/check-subproject}
rm -rf "$work"
mkdir -p "$work/app"
cat >"$work/app/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(UserApplication C CXX)
set(CMAKE_CXX_STANDARD 17)
set(ONDRIVEL_TESTS OFF CACHE BOOL "" FORCE)
set(ONDRIVEL_BENCH OFF CACHE BOOL "" FORCE)
add_subdirectory("$root" ondrivel)
add_executable(user_application main.cpp)
target_link_libraries(user_application PRIVATE ondrivel-lib zelm-lib)
CMAKE
cat >"$work/app/main.cpp" <<'CPP'
#include "GUICompositeObject.h"
#include "Zelm_BitmapRGB565.h"
#include "Zov_String.h"

int main()
{
    CGUICompositeObject kDialog(nullptr, 0.0f, 0.0f, 320.0f, 240.0f, static_cast<ObjectHandle_t>(1));
    return Zov_String("ok").GetLength() == 2 && kDialog.GetNumberOfChildren() == 0 ? 0 : 1;
}
CPP
cmake -S "$work/app" -B "$work/build" -G Ninja >/dev/null
cmake --build "$work/build" --target CMakeFiles/user_application.dir/main.cpp.o
echo "check_subproject: the checkout configures and compiles as a subproject"
