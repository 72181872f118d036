/*
 * Maps each event type to the device that produced it and pins the stored key identifier numbers
 * at compile time.
 */
#include "GUIEvent.h"

CGUIEvent::EventSource_t CGUIEvent::GetEventSource() const
{
    switch (m_eType)
    {
    case ET_KEYDOWN:
    case ET_KEYUP:
    case ET_CHAR:
    case ET_HOTKEYDOWN:
    case ET_HOTKEYUP:
        return ES_KEYBOARD;
    case ET_MOUSEMOVE:
    case ET_MOUSEWHEEL:
    case ET_LBUTTONUP:
    case ET_LBUTTONDOWN:
    case ET_RBUTTONUP:
    case ET_RBUTTONDOWN:
        return ES_MOUSE;
    // ET_SCALE, the reserved values and the internal value give no source.
    default:
        return ES_NONE;
    }
}

// Records store key identifiers by number: the enumeration must not shift.
static_assert(GK_A == 20 && GK_Z == 45 && GK_0 == 46 && GK_9 == 55, "letters and digits");
static_assert(GK_SPACE == 56 && GK_SLASH == 71 && GK_NUMPAD0 == 72 && GK_DIVIDE == 87, "symbols and keypad");
static_assert(GK_F1 == 88 && GK_F10 == 97, "function keys");
