#ifndef GUI_WIN_FILE_HELPERS_H
#define GUI_WIN_FILE_HELPERS_H

#ifdef ONDRIVEL_DESKTOP

#include <windows.h>

#include "Zov_String.h"

/// What the Windows file-system classes share: UTF-16 text under Windows' own
/// type, and single-entry directory searches.
namespace NGUIWinFile
{
/// The string's UTF-16 code units (terminated) as Windows text.
inline LPCWSTR Wide(const Zov_String& kText)
{
    return reinterpret_cast<LPCWSTR>(kText.GetInternalUTF16());
}

inline Zov_String FromWide(const WCHAR* awcText)
{
    Zov_String kResult;
    kResult.FromUTF16(reinterpret_cast<const unsigned short*>(awcText));
    return kResult;
}

/// The first entry matching the path (wildcards as Windows has them).
inline bool FindEntry(const Zov_String& kPath, WIN32_FIND_DATAW& rkData)
{
    const HANDLE hFind = FindFirstFileW(Wide(kPath), &rkData);
    if (hFind == INVALID_HANDLE_VALUE)
    {
        return false;
    }
    FindClose(hFind);
    return true;
}
} // namespace NGUIWinFile

#endif // ONDRIVEL_DESKTOP

#endif // GUI_WIN_FILE_HELPERS_H
