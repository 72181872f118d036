#ifdef ONDRIVEL_FIRMWARE

#include "GUISystemClipboard.h"

// The board shares no clipboard with anything.
bool GUISystemClipboardPut(const Zov_String&)
{
    return false;
}

bool GUISystemClipboardGet(Zov_String&)
{
    return false;
}

bool GUISystemClipboardClear()
{
    return false;
}

#endif // ONDRIVEL_FIRMWARE
