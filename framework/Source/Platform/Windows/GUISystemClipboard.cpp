/*
 * Puts text on, reads text from and empties the Windows clipboard as CF_UNICODETEXT. Each call
 * opens the clipboard for the active window and closes it before returning. All three functions
 * return true even when the clipboard cannot be opened, and in that case the reader leaves the
 * text empty.
 */
#ifdef ONDRIVEL_DESKTOP

#include "GUISystemClipboard.h"

#include <windows.h>
#include <string.h>

#include <vector>

bool GUISystemClipboardPut(const Zov_String& kText)
{
    if (!OpenClipboard(GetActiveWindow()))
    {
        return true;
    }
    EmptyClipboard();
    // Two bytes per UTF-16 code unit, plus two more in the allocation for the terminator.
    const size_t tBytes = static_cast<size_t>(kText.GetLength()) * 2u;
    HGLOBAL hMemory = GlobalAlloc(GMEM_MOVEABLE, tBytes + 2u);
    if (hMemory != nullptr)
    {
        void* pvTarget = GlobalLock(hMemory);
        if (pvTarget != nullptr)
        {
            // The UTF-16 code units and their terminator.
            memcpy(pvTarget, kText.GetInternalUTF16(), tBytes);
            memset(static_cast<unsigned char*>(pvTarget) + tBytes, 0, 2u);
            GlobalUnlock(hMemory);
            if (SetClipboardData(CF_UNICODETEXT, hMemory) != nullptr)
            {
                hMemory = nullptr; // the clipboard owns it now
            }
        }
        // This is reached when the lock or SetClipboardData failed, so the block still belongs to
        // this program and is freed here.
        if (hMemory != nullptr)
        {
            GlobalFree(hMemory);
        }
    }
    CloseClipboard();
    return true;
}

bool GUISystemClipboardGet(Zov_String& kText)
{
    // Cleared first, so every early return leaves an empty string.
    kText = Zov_String();
    if (!OpenClipboard(GetActiveWindow()))
    {
        return true;
    }
    HANDLE hData = GetClipboardData(CF_UNICODETEXT);
    if (hData != nullptr)
    {
        const unsigned short* puiSource = static_cast<const unsigned short*>(GlobalLock(hData));
        if (puiSource != nullptr)
        {
            // Another program's text may lack its terminator: the block's
            // size bounds it.
            const size_t tUnits = GlobalSize(hData) / 2u;
            std::vector<unsigned short> kUnits;
            for (size_t i = 0; i < tUnits && puiSource[i] != 0; ++i)
            {
                kUnits.push_back(puiSource[i]);
            }
            kUnits.push_back(0);
            kText.FromUTF16(kUnits.data());
            GlobalUnlock(hData);
        }
    }
    CloseClipboard();
    return true;
}

bool GUISystemClipboardClear()
{
    if (OpenClipboard(GetActiveWindow()))
    {
        EmptyClipboard();
        CloseClipboard();
    }
    return true;
}

#endif // ONDRIVEL_DESKTOP
