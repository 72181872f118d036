#ifndef GUI_TIMER_H
#define GUI_TIMER_H

#include "Zov_TListDoubleLinked.h"

class CGUIAnimatable;

/// One timer entry: the animatable called every m_uiDuration ms.
class CTimerCallback
{
public:
    CTimerCallback()
        : m_uiRestTime(0), m_uiDuration(0), m_pkAnimatable(nullptr), m_uiOldTime(0), m_bAddedDuringProcess(false)
    {
    }
    CTimerCallback(unsigned int uiRestTime, unsigned int uiDuration, CGUIAnimatable* pkAnimatable,
                   unsigned int uiOldTime)
        : m_uiRestTime(uiRestTime), m_uiDuration(uiDuration), m_pkAnimatable(pkAnimatable), m_uiOldTime(uiOldTime),
          m_bAddedDuringProcess(false)
    {
    }
    bool operator==(const CTimerCallback& rkOther) const { return m_pkAnimatable == rkOther.m_pkAnimatable; }
    bool operator>(const CTimerCallback& rkOther) const { return m_pkAnimatable > rkOther.m_pkAnimatable; }

    unsigned int m_uiRestTime;
    unsigned int m_uiDuration;
    CGUIAnimatable* m_pkAnimatable;
    unsigned int m_uiOldTime;
    /// Entries made while Process walks the list wait for the next Process.
    bool m_bAddedDuringProcess;
};

/// The framework's clock and the timer callbacks of animatables, stepped by
/// the main loop.
///
/// A service of the component manager: created by its first request
/// (CreateInstance), deleted through DeleteInstance. The constructor
/// registers the new timer itself. GUI thread only, no locks.
class CGUITimer
{
public:
    /// Creates the timer unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the timer.
    static void DeleteInstance();

    /// Registers itself with the component manager.
    CGUITimer();

    /// The current time in ms (unsigned 32-bit; wraps after about 49.7 days,
    /// so every span is an unsigned difference of two readings). In step
    /// mode the clock stands at the step time.
    virtual unsigned int GetTime();

    /// Unregisters itself when the component manager still holds it.
    virtual ~CGUITimer();

    /// Calls pkAnimatable every uiTime ms; an existing entry of the same
    /// animatable restarts with the new interval. uiTime 0 is ignored.
    void AddAnimationCallback(unsigned int uiTime, CGUIAnimatable* pkAnimatable);
    /// Removes the animatable's entry; one without entry is ignored.
    void RemoveAnimationCallback(CGUIAnimatable* pkAnimatable);
    bool IsAnimating(const CGUIAnimatable* pkAnimatable) const;

    /// Serves the entries whose time has come. Entries may be added and
    /// removed by the callbacks; new ones are first served by the next call.
    void Process();

    /// The smallest rest time of all entries, at most 1000 ms.
    unsigned int GetIdleTime();

    void SetStepMode(const bool& bStepMode) { m_bStepMode = bStepMode; }
    bool GetStepMode() const { return m_bStepMode; }
    void SetStepDuration(const unsigned int& uiStepDuration) { m_uiStepDuration = uiStepDuration; }
    unsigned int GetStepDuration() const { return m_uiStepDuration; }
    /// Advances the step-mode clock by one step (at least 1 ms, so that the
    /// clock always moves and due entries are reached).
    void NextTick();

private:
    CGUITimer(const CGUITimer&);
    CGUITimer& operator=(const CGUITimer&);

    ListNode<CTimerCallback>* FindEntry(const CGUIAnimatable* pkAnimatable) const;

    Zov_TListDoubleLinked<CTimerCallback> m_kAnimationCallbackList;
    bool m_bStepMode;
    unsigned int m_uiStepTime;
    unsigned int m_uiStepDuration;
    bool m_bProcessing;
};

#endif // GUI_TIMER_H
