#ifndef GUI_INPUT_WINDOWS_H
#define GUI_INPUT_WINDOWS_H

#include <windows.h>

#include "GUIInputMedia.h"

/// The desktop program's input media: drains the application window's
/// message queue and turns keyboard, character, mouse, wheel and pointer
/// messages into framework events. Every message it takes is also
/// dispatched to the window procedure of the display environment.
///
/// Queued and polled: one poll produces at most one event, the messages
/// behind it stay queued. StopIdle may come from any thread; it answers
/// with a zero-delay window timer besides the base class's flag.
class CGUIInputWindows : public CGUIInputMedia
{
public:
    /// The identifier of the timer that wakes a waiting main loop.
    static const UINT_PTR STOP_IDLE_TIMER_ID = 666;

    /// Does nothing when the component manager holds an input media already;
    /// otherwise constructs one and installs it.
    static void CreateInstance(const HWND& hWnd, const bool& bMoveOnlyWhilePressed);

    CGUIInputWindows(const HWND& hWnd, const bool& bMoveOnlyWhilePressed);
    virtual ~CGUIInputWindows();

    virtual void PollEvent();
    virtual void StopIdle();

    /// One message to at most one event (the caller owns it), or null.
    virtual CGUIEvent* ProcessMessage(const MSG& kMessage);

    /// The framework's key for a virtual-key code and modifiers.
    static GUIKeyIdentifier_t TranslateKey(const unsigned int& uiVirtualKey, const unsigned int& uiModifiers);
    /// The message point after the media's rotation, in the client area.
    int GetRotatedX(const LPARAM& lParam) const;
    int GetRotatedY(const LPARAM& lParam) const;

private:
    CGUIInputWindows(const CGUIInputWindows&);
    CGUIInputWindows& operator=(const CGUIInputWindows&);

    static unsigned int ReadModifiers();
    /// Both coordinates of the message point after the rotation.
    void Rotate(const LPARAM& lParam, int& iRotatedX, int& iRotatedY) const;
    CGUIEvent* ButtonEvent(EventType_t eType, const LPARAM& lParam, unsigned int uiModifiers) const;

    HWND m_hWnd;
    int m_iLastX;
    int m_iLastY;
    bool m_bLeftPressed;
    bool m_bRightPressed;
    bool m_bMoveOnlyWhilePressed;
};

#endif // GUI_INPUT_WINDOWS_H
