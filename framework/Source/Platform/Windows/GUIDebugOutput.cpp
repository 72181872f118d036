#ifdef ONDRIVEL_DESKTOP

#include "GUIDebugOutput.h"

#include "SimWin32.h"

void GUIDebugOutput(const unsigned short* puiText)
{
    if (puiText != nullptr)
    {
        SimWin32_OutputDebugStringW(reinterpret_cast<const SimWin32_WChar*>(puiText));
    }
}

#endif // ONDRIVEL_DESKTOP
