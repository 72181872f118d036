#include "GUIInputMedia.h"

#include "GUIComponentManager.h"
#include "GUISemaphoreLock.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"

void CGUIInputMedia::DeleteInstance()
{
    GUILOG(GUI_TRACE_DEBUG, "CGUIInputMedia::DeleteInstance: Input media destruction.\n");
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

CGUIInputMedia::CGUIInputMedia(const bool& bQueuedEvents, const AcquisitionType_t& eType)
    : m_uiIdleTime(0), m_bStopIdle(false), m_eRotation(CGUICommonEnums::RO_0), m_bDebugMode(false), m_iSizeX(0),
      m_iSizeY(0), m_iOffsetX(0), m_iOffsetY(0), m_uiSleepInterval(10), m_bMultipleTouches(false),
      m_bQueuedEvents(bQueuedEvents), m_uiMaxEventThreshold(10), m_uiMinEventThreshold(5), m_pkLastEvent(nullptr),
      m_bIgnoreEvents(false), m_eType(eType)
{
    if (m_bQueuedEvents)
    {
        if (m_kEventListSemaphore.Create("EventSemaphore"))
        {
            GUILOG(GUI_TRACE_DEBUG, "CGUIInputMedia: Semaphore created\n");
        }
        else
        {
            GUILOG(GUI_TRACE_DEBUG, "CGUIInputMedia: Semaphore creation failed\n");
        }
    }
}

CGUIInputMedia::~CGUIInputMedia()
{
    CGUIEvent* pkEvent = nullptr;
    while (m_kEventList.RemoveFront(pkEvent))
    {
        delete pkEvent;
    }
    delete m_pkLastEvent.exchange(nullptr);
}

void CGUIInputMedia::PollEvent()
{
}

void CGUIInputMedia::StopIdle()
{
    m_bStopIdle = true;
}

void CGUIInputMedia::SetSize(const int& iWidth, const int& iHeight)
{
    m_iSizeX = iWidth;
    m_iSizeY = iHeight;
    if (iWidth == 0)
    {
        m_iSizeX = static_cast<int>(CGUIComponentManager::GetInstance().GetGfxWrap().GetPhysicalScreenWidth());
    }
    if (iHeight == 0)
    {
        m_iSizeY = static_cast<int>(CGUIComponentManager::GetInstance().GetGfxWrap().GetPhysicalScreenHeight());
    }
}

void CGUIInputMedia::GetSize(int& iWidth, int& iHeight) const
{
    iWidth = m_iSizeX;
    iHeight = m_iSizeY;
}

void CGUIInputMedia::SetOffset(const int& iX, const int& iY)
{
    m_iOffsetX = iX;
    m_iOffsetY = iY;
}

void CGUIInputMedia::GetOffset(int& iX, int& iY) const
{
    iX = m_iOffsetX;
    iY = m_iOffsetY;
}

void CGUIInputMedia::SetMultipleTouches(const bool& bMultipleTouches)
{
    m_bMultipleTouches = bMultipleTouches;
}

bool CGUIInputMedia::GetMulitpleTouches() const
{
    return m_bMultipleTouches;
}

unsigned int CGUIInputMedia::GetNumberOfQueuedEvents()
{
    if (!m_bQueuedEvents)
    {
        return m_pkLastEvent.load() != nullptr ? 1u : 0u;
    }
    CGUISemaphoreLock kLock(m_kEventListSemaphore);
    return m_kEventList.GetQuantity();
}

void CGUIInputMedia::AddEvent(CGUIEvent* pkEvent)
{
    if (pkEvent == nullptr)
    {
        return;
    }
    if (!m_bQueuedEvents)
    {
        // One atomic exchange: the replaced event was never seen by the GUI
        // thread, which exchanges the slot the same way.
        delete m_pkLastEvent.exchange(pkEvent);
        return;
    }

    bool bSwitchedOff = false;
    bool bCollapsed = false;
    unsigned int uiCount = 0;
    unsigned int uiDropped = 0;
    {
        // The count test, the switch and the change of the list happen under
        // one lock: the GUI thread takes events and switches the queue back
        // on concurrently.
        CGUISemaphoreLock kLock(m_kEventListSemaphore);
        uiCount = m_kEventList.GetQuantity();
        if (uiCount > m_uiMaxEventThreshold && !m_bIgnoreEvents)
        {
            m_bIgnoreEvents = true;
            bSwitchedOff = true;
        }
        if (m_bIgnoreEvents && pkEvent->GetType() == ET_MOUSEMOVE)
        {
            // Only a run of moves at the very end is stale; a move before a
            // button or key event stays.
            CGUIEvent* pkLast = nullptr;
            while (m_kEventList.GetQuantity() > 0 && (pkLast = m_kEventList.GetEnd().GetNode()->m_tValue) != nullptr &&
                   pkLast->GetType() == ET_MOUSEMOVE)
            {
                m_kEventList.RemoveEnd(pkLast);
                delete pkLast;
                ++uiDropped;
            }
            bCollapsed = true;
        }
        // While the queue is off only moves are thinned out: every other
        // event is kept, since a lost button-up or key-up would leave a
        // button or key pressed for ever.
        m_kEventList.AddAtEnd(pkEvent);
    }
    if (bSwitchedOff)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIInputMedia::AddEvent: Deactivate Queue for Events.\n");
    }
    if (bCollapsed)
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIInputMedia::AddEvent: Number of Events: ") + Zov_String(uiCount) + ".\n");
        GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIInputMedia::AddEvent: dropped ") + Zov_String(uiDropped) + " events.\n");
    }
}

CGUIEvent* CGUIInputMedia::RetrieveEvent()
{
    if (!m_bQueuedEvents)
    {
        return m_pkLastEvent.exchange(nullptr);
    }
    CGUIEvent* pkEvent = nullptr;
    bool bSwitchedOn = false;
    {
        CGUISemaphoreLock kLock(m_kEventListSemaphore);
        m_kEventList.RemoveFront(pkEvent);
        if (m_bIgnoreEvents && m_kEventList.GetQuantity() < m_uiMinEventThreshold)
        {
            m_bIgnoreEvents = false;
            bSwitchedOn = true;
        }
    }
    if (bSwitchedOn)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIInputMedia::AddEvent: Re-Activate Queue for Events.\n");
    }
    return pkEvent;
}

CGUIEvent* CGUIInputMedia::GetEvent(unsigned int uiIdleTime)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    m_uiIdleTime = uiIdleTime;
    const unsigned int uiStart = rkTimer.GetTime();
    // A sleep of 0 ms would not advance the wait's own measure.
    const unsigned int uiStep = m_uiSleepInterval > 0 ? m_uiSleepInterval : 1u;
    unsigned int uiSlept = 0;
    CGUIEvent* pkEvent = nullptr;
    for (;;)
    {
        if (m_eType == Polling)
        {
            PollEvent();
        }
        pkEvent = RetrieveEvent();
        if (pkEvent != nullptr || m_bStopIdle)
        {
            break;
        }
        // Spans are unsigned differences, so a wrap of the clock does no harm.
        const unsigned int uiElapsed = rkTimer.GetTime() - uiStart;
        const unsigned int uiWaited = uiElapsed > uiSlept ? uiElapsed : uiSlept;
        if (uiWaited >= uiIdleTime)
        {
            break;
        }
        // The last stretch before the deadline is slept exactly, never past it.
        const unsigned int uiLeft = uiIdleTime - uiWaited;
        const unsigned int uiSleep = uiLeft < uiStep ? uiLeft : uiStep;
        Zov_Wait(uiSleep);
        uiSlept += uiSleep;
        if (m_bStopIdle)
        {
            break;
        }
    }
    m_bStopIdle = false;
    return pkEvent;
}
