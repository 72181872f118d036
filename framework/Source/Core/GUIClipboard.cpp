/*
 * Copy-and-paste text service. It hands text to the platform clipboard and keeps its own copy only
 * when the system call reports failure, and it blocks for the put wait after each store. The
 * component manager holds the single instance.
 */
#include "GUIClipboard.h"

#include "GUIComponentManager.h"
#include "GUISystemClipboard.h"
#include "Zov_Platform.h"

void CGUIClipboard::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A second CreateInstance keeps the service already installed.
    if (!rkManager.HasClipboard())
    {
        rkManager.SetClipboard(new CGUIClipboard());
    }
}

void CGUIClipboard::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteClipboard();
}

CGUIClipboard::CGUIClipboard() : m_uiPutWait(DEFAULT_PUT_WAIT_MS)
{
}

CGUIClipboard::~CGUIClipboard()
{
}

void CGUIClipboard::PutString(const Zov_String& kText)
{
    // Where the platform shares a clipboard with other programs, the text
    // goes there; otherwise the service keeps it.
    if (!GUISystemClipboardPut(kText))
    {
        m_kClipboardString = kText;
    }
    // A put wait of 0 skips the blocking call entirely.
    if (m_uiPutWait > 0)
    {
        Zov_Wait(m_uiPutWait);
    }
}

Zov_String CGUIClipboard::GetString() const
{
    Zov_String kSystemText;
    // The system text wins; the stored copy is returned only when the system read fails.
    if (GUISystemClipboardGet(kSystemText))
    {
        return kSystemText;
    }
    return m_kClipboardString;
}

void CGUIClipboard::ClearClipboard()
{
    // Both stores are emptied, so a later GetString that falls back to the stored copy also finds
    // nothing.
    GUISystemClipboardClear();
    m_kClipboardString = Zov_String();
}
