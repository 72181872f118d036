#ifndef GUI_AUTO_REPEAT_BEHAVIOUR_H
#define GUI_AUTO_REPEAT_BEHAVIOUR_H

#include "GUIAnimatable.h"
#include "GUIBehaviourDecorator.h"
#include "Zov_TArray.h"

/// Makes a held object click again and again: after the initial delay (or
/// at the long click, in long-click mode) one click every interval, through
/// the event handler's click path, so the object and its other behaviours
/// see ordinary clicks. Further phases change the interval the longer the
/// object is held; each phase's start time counts from the start of the
/// phase before it. The click that the release produces after repeating is
/// swallowed.
///
/// It has no Clone of its own: a clone is a plain decorator that does not
/// repeat.
class CGUIAutoRepeatBehaviour : public CGUIBehaviourDecorator, public CGUIAnimatable
{
public:
    static constexpr unsigned int GUI_AUTOREPEAT_BEHAVIOUR_CLASS_VERSION = 2;

    enum AutoRepeatState_t : unsigned char
    {
        /// Not pressed, or pressed in long-click mode before the long click.
        ARS_IDLE = 0,
        /// Pressed, waiting for the initial delay.
        ARS_DELAY = 1,
        /// Clicking.
        ARS_REPEAT = 2
    };

    /// Normal mode, 1000 ms delay, 100 ms interval, no further phases.
    CGUIAutoRepeatBehaviour();
    CGUIAutoRepeatBehaviour(const bool& bUseLongClick, const unsigned int& uiInitialDelay,
                            const unsigned int& uiInterval);
    /// Leaves the timer.
    virtual ~CGUIAutoRepeatBehaviour();

    /// Appends a phase that starts uiStartTime ms after the phase before it
    /// started and clicks every uiInterval ms.
    void AddAdditionalPhase(const unsigned int& uiStartTime, const unsigned int& uiInterval);
    unsigned int GetNumberOfAdditionalPhases() const { return m_uiNumAdditionalPhases; }
    /// The start time and interval of a further phase; false for an index
    /// out of range.
    bool GetAdditionalPhase(const unsigned int& uiIndex, unsigned int& uiStartTime, unsigned int& uiInterval) const;
    bool GetUseLongClick() const { return m_bUseLongClick; }
    unsigned int GetInitialDelay() const { return m_uiInitialDelay; }
    unsigned int GetInterval() const { return m_uiInterval; }
    AutoRepeatState_t GetState() const { return m_eState; }

    /// Repeats from now on with the interval (0 stops the timer).
    void EnterRepeatPhase(const unsigned int& uiInterval);

    /// Swallows the click after a release that ended repeating.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// Long-click mode: starts repeating.
    virtual bool DoLongClick(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoButtonUp(const float& vAbsX, const float& vAbsY) override;
    /// Ends repeating like a release.
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;

    /// Timer callback: ends the delay, enters due phases and clicks.
    virtual void DoAnimate(const float& vTimes) override;

    /// A negative "RepeatPhases" or one that the bytes left cannot hold is
    /// refused. A stream that fails halfway changes nothing.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    CGUIAutoRepeatBehaviour(const CGUIAutoRepeatBehaviour&);
    CGUIAutoRepeatBehaviour& operator=(const CGUIAutoRepeatBehaviour&);

    void StopTimer();

    bool m_bUseLongClick;
    unsigned int m_uiInitialDelay;
    unsigned int m_uiInterval;
    AutoRepeatState_t m_eState;
    unsigned int m_uiNumAdditionalPhases;
    unsigned int m_uiCurrentPhase;
    unsigned int m_uiLastPhaseStart;
    Zov_TArray<unsigned int> m_aStartTimes;
    Zov_TArray<unsigned int> m_aIntervals;
    bool m_bIgnoreNextClick;
};

#endif // GUI_AUTO_REPEAT_BEHAVIOUR_H
