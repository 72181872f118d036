/* Stand-in for the few Windows kernel and C runtime services the desktop
 * platform half uses, over POSIX: semaphores, the high-resolution counter,
 * sleep, files opened by wide path, directory-search handles, the C runtime's
 * block size and the debugger output. The names and shapes follow what the
 * desktop code expects; the values returned follow Windows. */
#ifndef SIM_WIN32_H
#define SIM_WIN32_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* SimWin32_Handle;
typedef uint16_t SimWin32_WChar; /* UTF-16 code unit */

#define SIMWIN32_INFINITE 0xFFFFFFFFu
#define SIMWIN32_WAIT_OBJECT_0 0x00000000u
#define SIMWIN32_WAIT_TIMEOUT 0x00000102u
#define SIMWIN32_WAIT_FAILED 0xFFFFFFFFu
/* Share mode of SimWin32_wfsopen: other openers may read and write. */
#define SIMWIN32_SH_DENYNO 0x40

/* Semaphores. Create: null on failure (bad counts). Wait: WAIT_OBJECT_0 when
 * taken, WAIT_TIMEOUT, or WAIT_FAILED for a handle that is no semaphore.
 * Release: non-zero on success, 0 when the count would pass the maximum. */
SimWin32_Handle SimWin32_CreateSemaphore(long lInitialCount, long lMaximumCount);
uint32_t SimWin32_WaitForSingleObject(SimWin32_Handle hHandle, uint32_t uiMilliseconds);
int SimWin32_ReleaseSemaphore(SimWin32_Handle hSemaphore, long lReleaseCount, long* plPreviousCount);
int SimWin32_CloseHandle(SimWin32_Handle hHandle);

/* High-resolution counter: monotonic, 10 MHz. Non-zero on success. */
int SimWin32_QueryPerformanceCounter(int64_t* plCount);
int SimWin32_QueryPerformanceFrequency(int64_t* plFrequency);

/* Sleeps the calling thread; 0 gives up the rest of the time slice. */
void SimWin32_Sleep(uint32_t uiMilliseconds);

/* C runtime wide open with a share mode: the UTF-16 path and mode are passed
 * to the host as UTF-8. Null when the file cannot be opened or the text is not
 * valid UTF-16. */
FILE* SimWin32_wfsopen(const SimWin32_WChar* awcPath, const SimWin32_WChar* awcMode, int iShareFlag);

/* Closes a directory-search handle; 0 for anything else. */
int SimWin32_FindClose(SimWin32_Handle hFind);

/* The C runtime's recorded size of a heap block from malloc. */
size_t SimWin32_msize(void* pvBlock);

/* Debugger output: the text is kept for tests (UTF-8), newest last. */
void SimWin32_OutputDebugStringW(const SimWin32_WChar* awcText);
void SimWin32_OutputDebugStringA(const char* acText);

/* Test control: moves the kept debugger output (at most tCapacity - 1 bytes,
 * NUL-terminated) into pcBuffer and forgets it; returns the bytes written. */
size_t SimWin32_TestTakeDebugOutput(char* pcBuffer, size_t tCapacity);

#ifdef __cplusplus
}
#endif

#endif
