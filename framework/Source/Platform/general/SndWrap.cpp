/*
 * The base sound wrapper. Its constructors fix the slot count, DeleteInstance has the component
 * manager do the deletion, and SetNOFSounds refuses any change.
 */
#include "SndWrap.h"

#include "GUIComponentManager.h"
#include "GUIResourceCounts.h"
#include "GUITrace.h"

void CSndWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteSndWrap();
}

CSndWrap::CSndWrap() : m_uiNOFSounds(cuiNOFSoundResources)
{
}

CSndWrap::CSndWrap(unsigned int uiNOFSounds) : m_uiNOFSounds(uiNOFSounds)
{
}

CSndWrap::~CSndWrap()
{
}

// m_uiNOFSounds stays as constructed; CSndWrapNull overrides this to accept new counts.
bool CSndWrap::SetNOFSounds(unsigned int uiNOFSounds)
{
    GUILOG(GUI_TRACE_WARNING, " Total number of sounds is fix for this SndWrapper. \n");
    GUILOG(GUI_TRACE_WARNING, Zov_String(" Request for a total of ") + Zov_String(uiNOFSounds) +
                                  " sounds has been ignored. \n");
    return false;
}
