#ifndef GUI_CLIPBOARD_H
#define GUI_CLIPBOARD_H

#include "Zov_String.h"

/// Holds one text for copy, cut and paste between text fields. GUI thread
/// only. On a platform whose clipboard is shared with other programs (the
/// desktop) the text goes to and comes from that clipboard; a text the
/// system cannot give is empty.
///
/// Storing a text is followed by a wait (100 ms unless changed) before
/// PutString returns; the wait blocks the main loop, so it is a setting
/// that a GUI without need for it can lower, down to 0.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIClipboard
{
    friend class CGUIComponentManager;

public:
    /// The wait after storing a text unless changed.
    static constexpr unsigned int DEFAULT_PUT_WAIT_MS = 100;

    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    /// Stores a copy of the text (replacing the old one), then waits the
    /// put wait.
    void PutString(const Zov_String& kText);
    /// A copy of the stored text; empty when nothing was stored.
    Zov_String GetString() const;
    /// Forgets the stored text.
    void ClearClipboard();

    void SetPutWait(unsigned int uiMilliseconds) { m_uiPutWait = uiMilliseconds; }
    unsigned int GetPutWait() const { return m_uiPutWait; }

protected:
    CGUIClipboard();
    virtual ~CGUIClipboard();

private:
    CGUIClipboard(const CGUIClipboard&);
    CGUIClipboard& operator=(const CGUIClipboard&);

    Zov_String m_kClipboardString;
    unsigned int m_uiPutWait;
};

#endif // GUI_CLIPBOARD_H
