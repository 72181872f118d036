/*
 * Turns the application window's message queue into framework events. PollEvent removes and
 * dispatches messages one by one and hands each to ProcessMessage. ProcessMessage reads the
 * modifiers held, keeps the pressed buttons and the last move between messages, maps points
 * through the media's rotation and key codes through TranslateKey, and passes pointer messages to
 * the gesture detector. The first message that yields an event ends the poll. StopIdle and the
 * WM_TIMER case work as a pair: the timer it sets fires once and is killed when its message comes
 * through.
 */
#include "GUIInputWindows.h"

#include <new>

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIGestureDetector.h"
#include "GUITrace.h"

namespace
{
// Message points are two signed 16-bit values.
int PointX(const LPARAM& lParam)
{
    // The cast to short keeps negative coordinates, which a captured mouse left of or above the
    // client area reports: 0xFFF6 reads -10, not 65526.
    return static_cast<short>(LOWORD(lParam));
}

int PointY(const LPARAM& lParam)
{
    return static_cast<short>(HIWORD(lParam));
}

bool KeyHeld(int iVirtualKey)
{
    // The top bit of GetKeyState is set while the key is down, as of the last message read from
    // the queue.
    return (GetKeyState(iVirtualKey) & 0x8000) != 0;
}
} // namespace

void CGUIInputWindows::CreateInstance(const HWND& hWnd, const bool& bMoveOnlyWhilePressed)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A second call keeps the installed media; the window handle and flag passed are then unused.
    if (!rkManager.HasInputMedia())
    {
        rkManager.SetInputMedia(new CGUIInputWindows(hWnd, bMoveOnlyWhilePressed));
    }
}

// m_iLastX and m_iLastY start at -1, so the first move to any point but (-1, -1) produces an
// event.
CGUIInputWindows::CGUIInputWindows(const HWND& hWnd, const bool& bMoveOnlyWhilePressed)
    : CGUIInputMedia(true, Polling), m_hWnd(hWnd), m_iLastX(-1), m_iLastY(-1), m_bLeftPressed(false),
      m_bRightPressed(false), m_bMoveOnlyWhilePressed(bMoveOnlyWhilePressed)
{
    SetMultipleTouches(true);
}

CGUIInputWindows::~CGUIInputWindows()
{
    m_hWnd = nullptr;
}

void CGUIInputWindows::PollEvent()
{
    MSG kMessage;
    while (PeekMessageW(&kMessage, m_hWnd, 0, 0, PM_REMOVE))
    {
        CGUIEvent* pkEvent = ProcessMessage(kMessage);
        // Dispatching after ProcessMessage lets the window procedure see every message, including
        // those turned into events.
        DispatchMessageW(&kMessage);
        // A message without an event (a timer, a close, an unmapped message) is consumed, and the
        // loop goes on to the next one.
        if (pkEvent != nullptr)
        {
            AddEvent(pkEvent);
            return;
        }
    }
}

void CGUIInputWindows::StopIdle()
{
    // A zero timeout makes WM_TIMER arrive at the next queue check. If SetTimer fails, only the
    // error is logged and the base class still stops idling.
    if (SetTimer(m_hWnd, STOP_IDLE_TIMER_ID, 0, nullptr) == 0)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIInputWindows::Could not create timer! \n");
    }
    CGUIInputMedia::StopIdle();
}

unsigned int CGUIInputWindows::ReadModifiers()
{
    unsigned int uiModifiers = CGUIEvent::GKM_NONE;
    if (KeyHeld(VK_SHIFT))
    {
        uiModifiers |= CGUIEvent::GKM_SHIFT;
    }
    if (KeyHeld(VK_CONTROL))
    {
        uiModifiers |= CGUIEvent::GKM_CONTROL;
    }
    if (KeyHeld(VK_MENU))
    {
        uiModifiers |= CGUIEvent::GKM_ALT;
    }
    if (KeyHeld(VK_LWIN) || KeyHeld(VK_RWIN))
    {
        uiModifiers |= CGUIEvent::GKM_META;
    }
    return uiModifiers;
}

CGUIEvent* CGUIInputWindows::ButtonEvent(EventType_t eType, const LPARAM& lParam, unsigned int uiModifiers) const
{
    return new (std::nothrow) CGUIMouseEvent(eType, GetRotatedX(lParam), GetRotatedY(lParam), m_bLeftPressed,
                                             m_bRightPressed, uiModifiers, 0.0f);
}

CGUIEvent* CGUIInputWindows::ProcessMessage(const MSG& kMessage)
{
    // Read for every message, including those that yield nothing; GetKeyState reports the keys as
    // of the message just removed, not as the keyboard is now.
    const unsigned int uiModifiers = ReadModifiers();
    switch (kMessage.message)
    {
    case WM_CLOSE:
    case WM_QUIT:
        m_bStopIdle = true;
        // Also before the first root object or between two: nothing to ask.
        if (CGUI::IsCreated())
        {
            CGUI::GetInstance().RequestQuit();
        }
        return nullptr;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    {
        const unsigned int uiKey = static_cast<unsigned int>(kMessage.wParam);
        // TranslateMessage posts the WM_CHAR for this key, which a later poll turns into an
        // ET_CHAR event after this ET_KEYDOWN.
        TranslateMessage(&kMessage);
        return new (std::nothrow)
            CGUIKeyboardEvent(ET_KEYDOWN, uiKey, TranslateKey(uiKey, uiModifiers), uiModifiers);
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
    {
        const unsigned int uiKey = static_cast<unsigned int>(kMessage.wParam);
        return new (std::nothrow) CGUIKeyboardEvent(ET_KEYUP, uiKey, TranslateKey(uiKey, uiModifiers), uiModifiers);
    }
    case WM_CHAR:
        // The low 16 bits are one UTF-16 code unit; a character outside the basic plane comes as
        // two WM_CHAR messages, and so as two events.
        return new (std::nothrow)
            CGUIKeyboardEvent(ET_CHAR, static_cast<unsigned int>(kMessage.wParam & 0xFFFF), GK_NONE, uiModifiers);
    case WM_TIMER:
        if (kMessage.wParam == STOP_IDLE_TIMER_ID)
        {
            // Killed at its first expiry, so the zero-delay timer fires once per StopIdle.
            KillTimer(m_hWnd, STOP_IDLE_TIMER_ID);
        }
        return nullptr;
    case WM_MOUSEMOVE:
    {
        // With the flag set, hovering without a button held gives no event.
        if (m_bMoveOnlyWhilePressed && !m_bLeftPressed && !m_bRightPressed)
        {
            return nullptr;
        }
        const int iX = GetRotatedX(kMessage.lParam);
        const int iY = GetRotatedY(kMessage.lParam);
        // A move to the point last reported is dropped; the comparison uses the rotated
        // coordinates.
        if (iX == m_iLastX && iY == m_iLastY)
        {
            return nullptr;
        }
        m_iLastX = iX;
        m_iLastY = iY;
        return new (std::nothrow)
            CGUIMouseEvent(ET_MOUSEMOVE, iX, iY, m_bLeftPressed, m_bRightPressed, uiModifiers, 0.0f);
    }
    case WM_LBUTTONDOWN:
        SetCapture(m_hWnd);
        // Capture keeps mouse messages, the button-up above all, coming while the pointer is
        // outside the window. The flag is set before ButtonEvent reads it, so a down event reports
        // its button pressed and an up event reports it released; the right button is not
        // captured.
        m_bLeftPressed = true;
        return ButtonEvent(ET_LBUTTONDOWN, kMessage.lParam, uiModifiers);
    case WM_LBUTTONUP:
        ReleaseCapture();
        m_bLeftPressed = false;
        return ButtonEvent(ET_LBUTTONUP, kMessage.lParam, uiModifiers);
    case WM_RBUTTONDOWN:
        m_bRightPressed = true;
        return ButtonEvent(ET_RBUTTONDOWN, kMessage.lParam, uiModifiers);
    case WM_RBUTTONUP:
        m_bRightPressed = false;
        return ButtonEvent(ET_RBUTTONUP, kMessage.lParam, uiModifiers);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    {
        const bool bHorizontal = kMessage.message == WM_MOUSEHWHEEL;
        POINT kPoint;
        // Wheel events take the cursor's current position rather than the message point. If that
        // cannot be read, the screen origin is used before the conversion to client coordinates.
        if (!GetCursorPos(&kPoint))
        {
            kPoint.x = 0;
            kPoint.y = 0;
        }
        ScreenToClient(m_hWnd, &kPoint);
        const WORD uwKeys = GET_KEYSTATE_WPARAM(kMessage.wParam);
        // One notch is 120 units, so 240 gives 2.0. The vertical value is negated, so a forward
        // turn of one notch yields -1.0; a horizontal turn keeps its sign and adds the shift
        // modifier.
        const float vNotches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(kMessage.wParam)) / 120.0f;
        return new (std::nothrow) CGUIMouseEvent(
            ET_MOUSEWHEEL, kPoint.x, kPoint.y, (uwKeys & MK_LBUTTON) != 0, (uwKeys & MK_RBUTTON) != 0,
            uiModifiers | (bHorizontal ? static_cast<unsigned int>(CGUIEvent::GKM_SHIFT) : 0u),
            bHorizontal ? vNotches : -vNotches);
    }
    case WM_POINTERUPDATE:
    case WM_POINTERDOWN:
    case WM_POINTERUP:
    {
        POINT kPoint;
        kPoint.x = PointX(kMessage.lParam);
        kPoint.y = PointY(kMessage.lParam);
        ScreenToClient(m_hWnd, &kPoint);
        const bool bPrimary = IS_POINTER_PRIMARY_WPARAM(kMessage.wParam);
        const CGUIGestureDetector::PointerState_t kState(false, bPrimary, GET_POINTERID_WPARAM(kMessage.wParam),
                                                         kPoint.x, kPoint.y);
        CGUIGestureDetector::GestureEventType_t eType = CGUIGestureDetector::GET_MOVE;
        if (kMessage.message == WM_POINTERDOWN)
        {
            eType = bPrimary ? CGUIGestureDetector::GET_PRIMARY_DOWN : CGUIGestureDetector::GET_ADDITIONAL_DOWN;
        }
        else if (kMessage.message == WM_POINTERUP)
        {
            eType = bPrimary ? CGUIGestureDetector::GET_PRIMARY_UP : CGUIGestureDetector::GET_ADDITIONAL_UP;
        }
        // The detector decides whether this message makes an event; null lets the poll go on to
        // the next message.
        return CGUIGestureDetector::ProcessEvent(eType, kState);
    }
    default:
        return nullptr;
    }
}

GUIKeyIdentifier_t CGUIInputWindows::TranslateKey(const unsigned int& uiVirtualKey, const unsigned int& uiModifiers)
{
    const unsigned int k = uiVirtualKey;
    // Only Ctrl exactly: with Shift or Alt also held, A, C, V and X fall through to the letter
    // keys.
    const bool bControlOnly = uiModifiers == static_cast<unsigned int>(CGUIEvent::GKM_CONTROL);
    // Keys that map the same under any modifiers come first; the numbers are Windows virtual-key
    // codes.
    switch (k)
    {
    case 8: return GK_BACKSPACE;
    case 9: return GK_TAB;
    case 13: return GK_ACTION;
    case 27: return GK_ESCAPE;
    case 32: return GK_SPACE;
    case 33: return GK_PAGEUP;
    case 34: return GK_PAGEDOWN;
    case 35: return GK_END;
    case 36: return GK_HOME;
    case 37: return GK_LEFT;
    case 38: return GK_UP;
    case 39: return GK_RIGHT;
    case 40: return GK_DOWN;
    case 45: return GK_INSERT;
    case 46: return GK_DELETE;
    case 106: return GK_MULTIPLY;
    case 107: return GK_ADD;
    case 108: return GK_SEPARATOR;
    case 109: return GK_SUBTRACT;
    case 110: return GK_DECIMAL;
    case 111: return GK_DIVIDE;
    case 187: return GK_PLUS;
    case 188: return GK_COMMA;
    case 189: return GK_MINUS;
    case 190: return GK_PERIOD;
    default: break;
    }
    if (bControlOnly)
    {
        switch (k)
        {
        case 65: return GK_SELECT_ALL;
        case 67: return GK_COPY;
        case 86: return GK_PASTE;
        case 88: return GK_CUT;
        default: break;
        }
    }
    // The ranges rely on GK_0, GK_A, GK_NUMPAD0 and GK_F1 each starting a run of consecutive
    // identifiers: 53 gives GK_0 + 5, and 112 to 121 give GK_F1 to GK_F1 + 9.
    if (k >= 48 && k <= 57)
    {
        return static_cast<GUIKeyIdentifier_t>(GK_0 + static_cast<int>(k - 48));
    }
    if (k >= 65 && k <= 90)
    {
        return static_cast<GUIKeyIdentifier_t>(GK_A + static_cast<int>(k - 65));
    }
    if (k >= 96 && k <= 105)
    {
        return static_cast<GUIKeyIdentifier_t>(GK_NUMPAD0 + static_cast<int>(k - 96));
    }
    if (k >= 112 && k <= 121)
    {
        return static_cast<GUIKeyIdentifier_t>(GK_F1 + static_cast<int>(k - 112));
    }
    return GK_NONE;
}

void CGUIInputWindows::Rotate(const LPARAM& lParam, int& iRotatedX, int& iRotatedY) const
{
    const int iX = PointX(lParam);
    const int iY = PointY(lParam);
    RECT kClient = {0, 0, 0, 0};
    GetClientRect(m_hWnd, &kClient);
    // The client size is read on every call, so a resized window rotates against its new size.
    // Example with an 800 x 480 client and the point (10, 20): RO_90 gives (20, 789), RO_180 gives
    // (789, 459) and RO_270 gives (459, 10).
    switch (m_eRotation)
    {
    case CGUICommonEnums::RO_90:
        iRotatedX = iY;
        iRotatedY = kClient.right - iX - 1;
        break;
    case CGUICommonEnums::RO_180:
        iRotatedX = kClient.right - iX - 1;
        iRotatedY = kClient.bottom - iY - 1;
        break;
    case CGUICommonEnums::RO_270:
        iRotatedX = kClient.bottom - iY - 1;
        iRotatedY = iX;
        break;
    default:
        iRotatedX = iX;
        iRotatedY = iY;
        break;
    }
}

int CGUIInputWindows::GetRotatedX(const LPARAM& lParam) const
{
    // Each getter runs the whole rotation and discards one coordinate, so one point costs two
    // client-size queries.
    int iX = 0, iY = 0;
    Rotate(lParam, iX, iY);
    return iX;
}

int CGUIInputWindows::GetRotatedY(const LPARAM& lParam) const
{
    int iX = 0, iY = 0;
    Rotate(lParam, iX, iY);
    return iY;
}
