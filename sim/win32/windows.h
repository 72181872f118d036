/* The part of the Windows API that the desktop platform half calls, declared
 * under its own names for the stand-in in SimWin32.cpp. Written from the
 * published API reference; add a declaration here when the desktop code starts
 * calling something new, and implement it in the stand-in.
 *
 * Types keep their Windows widths (LLP64: LONG and DWORD are 32 bits). WCHAR is
 * a UTF-16 code unit as on Windows, but char16_t here: the host's wchar_t is 32
 * bits wide. Code that hands 16-bit text to a W function therefore casts to
 * LPCWSTR (or WCHAR*), which names the right type on both systems.
 *
 * _WIN32 is deliberately not defined: the libraries on this machine must keep
 * their POSIX paths. */
#ifndef SIM_WIN32_WINDOWS_H
#define SIM_WIN32_WINDOWS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Calling conventions mean nothing on this host. */
#define WINAPI
#define CALLBACK
#define APIENTRY WINAPI

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int64_t LONGLONG;
typedef void* HANDLE;
typedef void* LPVOID;
typedef LONG* PLONG;
typedef LONG* LPLONG;
typedef char CHAR;
typedef const CHAR* LPCSTR;
#ifdef __cplusplus
typedef char16_t WCHAR;
#else
typedef uint_least16_t WCHAR;
#endif
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;

#define TRUE 1
#define FALSE 0

#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 ((DWORD)0x00000000)
#define WAIT_TIMEOUT 258L
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

/* Handles */
BOOL WINAPI CloseHandle(HANDLE hObject);
DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

/* Semaphores. The stand-in has unnamed ones only: a name fails the call. */
HANDLE WINAPI CreateSemaphoreW(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount,
                               LONG lMaximumCount, LPCWSTR lpName);
BOOL WINAPI ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount);

/* The high-resolution counter. */
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

void WINAPI Sleep(DWORD dwMilliseconds);

/* Directory searches. */
BOOL WINAPI FindClose(HANDLE hFindFile);

/* The process's command line as one UTF-16 string, each argument quoted the
 * way CommandLineToArgvW (shellapi.h) splits it again. The stand-in builds it
 * from the host's argv (SimWin32_SetProcessArguments in SimWin32.h). */
LPWSTR WINAPI GetCommandLineW(void);

/* Local memory: only freeing what the system handed out (the vector of
 * CommandLineToArgvW). */
typedef HANDLE HLOCAL;
HLOCAL WINAPI LocalFree(HLOCAL hMem);

typedef char* LPSTR;

/* The debugger's output window. */
void WINAPI OutputDebugStringA(LPCSTR lpOutputString);
void WINAPI OutputDebugStringW(LPCWSTR lpOutputString);

#ifdef __cplusplus
}
#endif

/* The rest of the subset, grouped as the Windows headers group it: files and
 * directories; windows, messages, clipboard and cursor; device contexts and
 * device-independent bitmaps. */
#include "fileapi.h"
#include "winuser.h"
#include "wingdi.h"

#endif
