#include "GUIInputMedia.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

void CGUIInputMedia::DeleteInstance()
{
    GUILOG(GUI_TRACE_DEBUG, "CGUIInputMedia::DeleteInstance: Input media destruction.\n");
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

CGUIInputMedia::CGUIInputMedia(const bool& bQueuedEvents, const AcquisitionType_t& eType)
    : m_bQueuedEvents(bQueuedEvents), m_eType(eType)
{
}

CGUIInputMedia::~CGUIInputMedia()
{
}

void CGUIInputMedia::PollEvent()
{
}
