/* Part of the Windows API stand-in: the shell's file information query, as far
 * as the executable-type question (SHGFI_EXETYPE) goes. The stand-in answers
 * it for regular files the owner may execute (a host program or script),
 * which is the host's notion of an executable; it returns 0 otherwise. */
#ifndef SIM_WIN32_SHELLAPI_H
#define SIM_WIN32_SHELLAPI_H

#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct HICON__* HICON;

#define SHGFI_EXETYPE 0x000002000

typedef struct _SHFILEINFOW {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  WCHAR szDisplayName[MAX_PATH];
  WCHAR szTypeName[80];
} SHFILEINFOW;

DWORD_PTR WINAPI SHGetFileInfoW(LPCWSTR pszPath, DWORD dwFileAttributes, SHFILEINFOW* psfi, UINT cbFileInfo,
                                UINT uFlags);

/* Splits a command line as the Microsoft C runtime does (blanks and tabs
 * separate; quotes group; 2n backslashes before a quote give n and the quote
 * groups, 2n+1 give n and a literal quote; the program name ends at the
 * first blank outside quotes and keeps its backslashes). An empty line gives
 * the program's path as the one argument. The vector and its strings are one
 * block, released with LocalFree. */
LPWSTR* WINAPI CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs);

#ifdef __cplusplus
}
#endif

#endif
