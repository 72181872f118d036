/* Controls of the Windows stand-in for tests. The Windows API it stands in for
 * is declared under its own names in the headers beside this one (windows.h,
 * and the C runtime's additions in stdio.h, malloc.h and share.h); only tests
 * call what is here. */
#ifndef SIM_WIN32_H
#define SIM_WIN32_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Moves the kept debugger output (what OutputDebugStringA/W were given, as
 * UTF-8, at most tCapacity - 1 bytes, NUL-terminated) into pcBuffer and
 * forgets it; returns the bytes written. */
size_t SimWin32_TestTakeDebugOutput(char* pcBuffer, size_t tCapacity);

#ifdef __cplusplus
}
#endif

#endif
