#ifdef ONDRIVEL_FIRMWARE

#include "GUIDebugOutput.h"

// The board has no debugger output for the trace.
void GUIDebugOutput(const unsigned short*)
{
}

#endif // ONDRIVEL_FIRMWARE
