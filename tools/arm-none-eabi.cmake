# Cross build for the board's CPU: ARM Cortex-A9 (ARMv7-A) with NEON and hard
# floating point, Debian's arm-none-eabi GCC with newlib and its C++ library.
# Libraries are compiled and archived only: nothing is linked, so CMake tests
# the compilers with a static library instead of a program.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(ONDRIVEL_ARM_FLAGS "-mcpu=cortex-a9 -mfpu=neon -mfloat-abi=hard -marm")
set(CMAKE_C_FLAGS_INIT "${ONDRIVEL_ARM_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${ONDRIVEL_ARM_FLAGS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
