#ifndef GUI_INPUT_MEDIA_H
#define GUI_INPUT_MEDIA_H

#include <atomic>

#include "GUICommonEnums.h"
#include "GUIEvent.h"
#include "Zov_Platform.h"
#include "Zov_TListDoubleLinked.h"

/// Base of every input source (touch, mouse, keyboard, recorded events).
///
/// Created by the platform's start-up code and installed in the component
/// manager before the root object exists; deleted through DeleteInstance.
///
/// Delivery is fixed at construction: queued (AddEvent appends to a list
/// guarded by "EventSemaphore", the GUI thread takes one event per loop
/// iteration) or direct (one slot, a newer event replaces an untaken one).
/// AddEvent and StopIdle may be called from any thread; GetEvent,
/// RetrieveEvent and PollEvent belong to the GUI thread. The media owns the
/// events it holds; an event taken out belongs to the caller.
class CGUIInputMedia
{
public:
    /// The display rotation a concrete media applies to its coordinates:
    /// the framework's one rotation type, shared with the graphics side.
    typedef CGUICommonEnums::Rotation_t Rotation_t;

    /// How events are acquired: polled in every pass of GetEvent's wait, or
    /// pushed by the device on its own. Stored in 8 bits.
    enum AcquisitionType_t : unsigned char
    {
        Polling = 0,
        Callback = 1
    };

    /// Logs the destruction and has the component manager delete the input media.
    static void DeleteInstance();

    /// Fetches pending device input and hands it to AddEvent. The base does nothing.
    virtual void PollEvent();
    /// Ends a running GetEvent wait, or makes the next one return after its
    /// first pass. Any thread.
    virtual void StopIdle();
    /// The input area; a 0 argument takes the graphics wrapper's physical
    /// screen width (w) or height (h) instead, each axis on its own.
    virtual void SetSize(const int& iWidth, const int& iHeight);
    virtual void GetSize(int& iWidth, int& iHeight) const;
    virtual void SetOffset(const int& iX, const int& iY);
    virtual void GetOffset(int& iX, int& iY) const;
    virtual void SetMultipleTouches(const bool& bMultipleTouches);
    virtual bool GetMulitpleTouches() const;

    /// Deletes the events still queued and the one in the slot.
    virtual ~CGUIInputMedia();

    /// The next event (the caller owns it) or null, waiting at most
    /// uiIdleTime ms in steps of the sleep interval. With 0, exactly one pass
    /// (one poll, one take). The wait also ends on StopIdle, and it measures
    /// its own sleeps as well as the timer's clock, so a clock that stands
    /// still (step mode, a tick count not yet running) cannot make it endless.
    CGUIEvent* GetEvent(unsigned int uiIdleTime);
    /// Hands an event to the media, which takes ownership; null is ignored.
    /// Any thread.
    void AddEvent(CGUIEvent* pkEvent);
    /// Takes the next event without waiting (the caller owns it), or null.
    CGUIEvent* RetrieveEvent();

    void SetRotation(Rotation_t eRotation) { m_eRotation = eRotation; }
    Rotation_t GetRotation() const { return m_eRotation; }
    void SetDebugMode(bool bDebugMode) { m_bDebugMode = bDebugMode; }
    bool GetDebugMode() const { return m_bDebugMode; }
    void SetSleepInterval(unsigned int uiSleepInterval) { m_uiSleepInterval = uiSleepInterval; }
    unsigned int GetSleepInterval() const { return m_uiSleepInterval; }
    void SetMaxEventThreshold(unsigned int uiThreshold) { m_uiMaxEventThreshold = uiThreshold; }
    unsigned int GetMaxEventThreshold() const { return m_uiMaxEventThreshold; }
    void SetMinEventThreshold(unsigned int uiThreshold) { m_uiMinEventThreshold = uiThreshold; }
    unsigned int GetMinEventThreshold() const { return m_uiMinEventThreshold; }

    bool IsQueued() const { return m_bQueuedEvents; }
    AcquisitionType_t GetAcquisitionType() const { return m_eType; }
    /// True while the queue is switched off (a flood is being thinned out).
    bool IsQueueSwitchedOff() const { return m_bIgnoreEvents; }
    /// The number of events queued now.
    unsigned int GetNumberOfQueuedEvents();

protected:
    CGUIInputMedia(const bool& bQueuedEvents, const AcquisitionType_t& eType);

    /// Time-out of the latest GetEvent call; kept for subclasses.
    unsigned int m_uiIdleTime;
    std::atomic<bool> m_bStopIdle;
    Rotation_t m_eRotation;
    bool m_bDebugMode;
    int m_iSizeX;
    int m_iSizeY;
    int m_iOffsetX;
    int m_iOffsetY;
    unsigned int m_uiSleepInterval;
    bool m_bMultipleTouches;

private:
    CGUIInputMedia(const CGUIInputMedia&);
    CGUIInputMedia& operator=(const CGUIInputMedia&);

    bool m_bQueuedEvents;
    Zov_Semaphore m_kEventListSemaphore;
    Zov_TListDoubleLinked<CGUIEvent*> m_kEventList;
    std::atomic<unsigned int> m_uiMaxEventThreshold;
    std::atomic<unsigned int> m_uiMinEventThreshold;
    std::atomic<CGUIEvent*> m_pkLastEvent;
    std::atomic<bool> m_bIgnoreEvents;
    AcquisitionType_t m_eType;
};

#endif // GUI_INPUT_MEDIA_H
