/*
 * The null sound wrapper. CreateInstance installs one only when the component manager has no
 * wrapper yet. Both constructors print the banner through Announce, and SetNOFSounds accepts any
 * count, unlike the base class.
 */
#include "SndWrapNull.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

void CSndWrapNull::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasSndWrap())
    {
        // The new wrapper is handed to the manager, which DeleteInstance later asks to delete it.
        rkManager.SetSndWrap(new CSndWrapNull());
    }
}

void CSndWrapNull::Announce()
{
    GUILOG(GUI_TRACE_WARNING, "------------------------\n");
    GUILOG(GUI_TRACE_WARNING, "|  SndWrapNull chosen  |\n");
    GUILOG(GUI_TRACE_WARNING, "------------------------\n");
}

CSndWrapNull::CSndWrapNull()
{
    Announce();
}

CSndWrapNull::CSndWrapNull(unsigned int uiNOFSounds) : CSndWrap(uiNOFSounds)
{
    Announce();
}

CSndWrapNull::~CSndWrapNull()
{
}

bool CSndWrapNull::SetNOFSounds(unsigned int uiNOFSounds)
{
    m_uiNOFSounds = uiNOFSounds;
    return true;
}
