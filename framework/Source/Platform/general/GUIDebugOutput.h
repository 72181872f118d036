#ifndef GUI_DEBUG_OUTPUT_H
#define GUI_DEBUG_OUTPUT_H

/// Hands a NUL-terminated UTF-16 text to the platform's debugger output.
/// Platforms without one ignore it.
void GUIDebugOutput(const unsigned short* puiText);

#endif // GUI_DEBUG_OUTPUT_H
