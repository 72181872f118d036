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

#ifdef __cplusplus
}
#endif

#endif
