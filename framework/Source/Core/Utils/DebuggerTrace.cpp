#include "DebuggerTrace.h"

#include "GUIDebugOutput.h"

void CGUITrace::CDebuggerTrace::OnNotification(const Zov_String& kMessage)
{
#ifdef ONDRIVEL_DESKTOP
    unsigned short* puiText = kMessage.ToUTF16_Alloc();
    GUIDebugOutput(puiText);
    delete[] puiText;
#else
    // The firmware has no debugger output: nothing to convert.
    (void)kMessage;
#endif
}
