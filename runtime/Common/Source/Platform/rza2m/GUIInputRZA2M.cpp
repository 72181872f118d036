#include "GUIInputRZA2M.h"

#include <atomic>
#include <new>

#include "GUIComponentManager.h"
#include "GUIEvent.h"
#include "GUITrace.h"

namespace
{

/// The one instance, read by the driver's callback in the driver's task.
std::atomic<CGUIInputRZA2M*> s_pkInputDevice(nullptr);

void touchevent_callback(int_t, TP_TouchEvent_st* pkEvent)
{
    CGUIInputRZA2M* pkDevice = s_pkInputDevice.load();
    if (pkDevice == nullptr || pkEvent == nullptr)
    {
        return;
    }
    pkDevice->AddEvent(pkEvent->sFinger[0]);
}

int Distance(int iA, int iB)
{
    return iA > iB ? iA - iB : iB - iA;
}

} // namespace

void CGUIInputRZA2M::CreateInstance(const int& iX, const int& iY, const int& iWidth, const int& iHeight,
                                    const int& iFilterDelta, const unsigned& uiInterruptLevel,
                                    const int& iTaskPriority)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasInputMedia())
    {
        rkManager.SetInputMedia(
            new CGUIInputRZA2M(iX, iY, iWidth, iHeight, iFilterDelta, uiInterruptLevel, iTaskPriority));
    }
}

CGUIInputRZA2M::CGUIInputRZA2M(const int& iX, const int& iY, const int& iWidth, const int& iHeight,
                               const int& iFilterDelta, const unsigned& uiInterruptLevel, const int& iTaskPriority)
    // Queued: with one pending event a release that follows its press
    // before the GUI task looks (a quick tap) would replace the press, and
    // the tap would be lost. The queue thins out only moves in a flood.
    : CGUIInputMedia(true, Callback), m_iTouchFilterDelta(iFilterDelta), m_eLastTouchEvent(TPEVT_ENTRY_NONE),
      m_iLastPositionX(-1), m_iLastPositionY(-1), m_iLastDraggedX(-1), m_iLastDraggedY(-1)
{
    SetSize(iWidth, iHeight);
    SetOffset(iX, iY);
    // The pointer is set before the panel can call in.
    s_pkInputDevice.store(this);
    TouchPanel_Init();
    if (TouchPanel_Open(static_cast<uint16_t>(iWidth), static_cast<uint16_t>(iHeight), uiInterruptLevel,
                        static_cast<uint16_t>(iTaskPriority), 2) < 0)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIInputRZA2M: Error initializing touch-screen\n");
    }
    else
    {
        TouchPanel_EventEntry(TPEVT_ENTRY_ALL, static_cast<uint16_t>(iX), static_cast<uint16_t>(iY),
                              static_cast<uint16_t>(iWidth), static_cast<uint16_t>(iHeight), touchevent_callback);
        GUILOG(GUI_TRACE_DEBUG, "CGUIInputRZA2M: touch-screen init successful\n");
    }
}

CGUIInputRZA2M::~CGUIInputRZA2M()
{
    TouchPanel_Close();
    // No callback may reach the object once it is gone.
    CGUIInputRZA2M* pkSelf = this;
    s_pkInputDevice.compare_exchange_strong(pkSelf, nullptr);
}

void CGUIInputRZA2M::AddEvent(TP_TouchFinger_st kFinger)
{
    int iWidth = 0;
    int iHeight = 0;
    GetSize(iWidth, iHeight);
    // The panel is mounted turned by 180 degrees.
    const int iX = static_cast<uint16_t>(iWidth - kFinger.unPosX);
    const int iY = static_cast<uint16_t>(iHeight - kFinger.unPosY);

    if (kFinger.eState == m_eLastTouchEvent && Distance(m_iLastPositionX, iX) <= m_iTouchFilterDelta &&
        Distance(m_iLastPositionY, iY) <= m_iTouchFilterDelta)
    {
        return;
    }
    if (kFinger.eState == TPEVT_ENTRY_DOWN || kFinger.eState == TPEVT_ENTRY_MOVE)
    {
        m_iLastPositionX = iX;
        m_iLastPositionY = iY;
    }
    else if (kFinger.eState == TPEVT_ENTRY_UP)
    {
        m_iLastPositionX = -1;
        m_iLastPositionY = -1;
        m_iLastDraggedX = -1;
        m_iLastDraggedY = -1;
    }
    m_eLastTouchEvent = kFinger.eState;

    CGUIEvent* pkEvent = nullptr;
    switch (kFinger.eState)
    {
    case TPEVT_ENTRY_DOWN:
        pkEvent = new (std::nothrow) CGUIMouseEvent(ET_LBUTTONDOWN, iX, iY, true, false, 0, 0.0f);
        break;
    case TPEVT_ENTRY_MOVE:
        pkEvent = new (std::nothrow) CGUIMouseEvent(ET_MOUSEMOVE, iX, iY, true, false, 0, 0.0f);
        break;
    case TPEVT_ENTRY_UP:
        pkEvent = new (std::nothrow) CGUIMouseEvent(ET_LBUTTONUP, iX, iY, false, false, 0, 0.0f);
        break;
    default:
        break;
    }
    // Without memory for the event the report is lost, nothing else.
    CGUIInputMedia::AddEvent(pkEvent);
}
