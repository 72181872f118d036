#ifdef ONDRIVEL_DESKTOP

#include "GUIDebugOutput.h"

#include <windows.h>

void GUIDebugOutput(const unsigned short* puiText)
{
    if (puiText != nullptr)
    {
        // The same UTF-16 code units under Windows' own type.
        OutputDebugStringW(reinterpret_cast<LPCWSTR>(puiText));
    }
}

#endif // ONDRIVEL_DESKTOP
