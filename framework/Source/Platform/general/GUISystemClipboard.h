#ifndef GUI_SYSTEM_CLIPBOARD_H
#define GUI_SYSTEM_CLIPBOARD_H

#include "Zov_String.h"

/// The clipboard the platform shares with other programs, where it has one.
/// Each call returns false on a platform without one (the framework then
/// keeps the text itself) and true where the exchange went to the system,
/// also when the system refused it: a text that could not be read is empty.
bool GUISystemClipboardPut(const Zov_String& kText);
bool GUISystemClipboardGet(Zov_String& kText);
/// Empties the system's clipboard.
bool GUISystemClipboardClear();

#endif // GUI_SYSTEM_CLIPBOARD_H
