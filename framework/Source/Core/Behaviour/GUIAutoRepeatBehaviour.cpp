/*
 * Repeats clicks on a held object using the global timer's animation callback. In normal mode a
 * button down registers a callback after the initial delay (ARS_DELAY). In long-click mode the
 * long click starts repeating straight away. While in ARS_REPEAT, each tick fires the event
 * handler's click and moves on to the next further phase when that phase's start time has passed
 * since the last phase began. Button up and drag end remove the callback and reset the state.
 * m_bIgnoreNextClick makes DoClick return true for the click that follows a release.
 */
#include "GUIAutoRepeatBehaviour.h"

#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "Zov_File.h"

namespace
{
/// The fewest bytes a further phase takes in any stream form (binary: two
/// 32-bit words at 8-bit alignment).
const unsigned int cuiMinPhaseBytes = 8;

// Unlike StopTimer, this does not check HasTimer, so callers rely on the manager having a timer.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
} // namespace

CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour() : CGUIAutoRepeatBehaviour(false, 1000, 100)
{
}

CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour(const bool& bUseLongClick, const unsigned int& uiInitialDelay,
                                                 const unsigned int& uiInterval)
    : CGUIBehaviourDecorator(nullptr),
      m_bUseLongClick(bUseLongClick),
      m_uiInitialDelay(uiInitialDelay),
      m_uiInterval(uiInterval),
      m_eState(ARS_IDLE),
      m_uiNumAdditionalPhases(0),
      m_uiCurrentPhase(0),
      m_uiLastPhaseStart(0),
      m_aStartTimes(),
      m_aIntervals(),
      m_bIgnoreNextClick(false)
{
    SetXMLTag("GUIAutoRepeatBehaviour");
}

CGUIAutoRepeatBehaviour::~CGUIAutoRepeatBehaviour()
{
    // The timer holds this object as a callback, so the registration must not outlive it.
    StopTimer();
}

void CGUIAutoRepeatBehaviour::StopTimer()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Without a timer there is no registration to remove.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIAutoRepeatBehaviour::AddAdditionalPhase(const unsigned int& uiStartTime, const unsigned int& uiInterval)
{
    m_aStartTimes.AddElement(uiStartTime, true);
    m_aIntervals.AddElement(uiInterval, true);
    // The count is taken from the array, so it always matches the arrays' length.
    m_uiNumAdditionalPhases = m_aStartTimes.GetQuantity();
}

bool CGUIAutoRepeatBehaviour::GetAdditionalPhase(const unsigned int& uiIndex, unsigned int& uiStartTime,
                                                 unsigned int& uiInterval) const
{
    // The count, not the array, bounds the index; AddAdditionalPhase and ReadFromStream keep the
    // two equal.
    if (uiIndex >= m_uiNumAdditionalPhases)
    {
        return false;
    }
    uiStartTime = m_aStartTimes[uiIndex];
    uiInterval = m_aIntervals[uiIndex];
    return true;
}

void CGUIAutoRepeatBehaviour::EnterRepeatPhase(const unsigned int& uiInterval)
{
    CGUITimer& rkTimer = Timer();
    // Removing first keeps a single registration, so a new interval replaces the old one rather
    // than running beside it.
    rkTimer.RemoveAnimationCallback(this);
    m_eState = ARS_REPEAT;
    rkTimer.AddAnimationCallback(uiInterval, this);
    // The next phase's start time counts from here. For example, with one phase (2000, 50), clicks
    // come every m_uiInterval for about 2000 ms after repeating starts, then every 50 ms.
    m_uiLastPhaseStart = rkTimer.GetTime();
}

bool CGUIAutoRepeatBehaviour::DoClick(const float&, const float&)
{
    if (m_bIgnoreNextClick)
    {
        // The flag is one-shot: only the first click after it was set is swallowed.
        m_bIgnoreNextClick = false;
        return true;
    }
    return false;
}

bool CGUIAutoRepeatBehaviour::DoLongClick(const float&, const float&)
{
    if (m_bUseLongClick)
    {
        m_bIgnoreNextClick = false;
        // The long click skips ARS_DELAY and the initial delay entirely.
        EnterRepeatPhase(m_uiInterval);
    }
    return false;
}

bool CGUIAutoRepeatBehaviour::DoButtonDown(const float&, const float&)
{
    if (m_bUseLongClick)
    {
        // A release before the long click gives no click at all.
        m_bIgnoreNextClick = true;
        // The state stays ARS_IDLE, so a release before the long click only leaves the flag set.
        return false;
    }
    // Registered with the initial delay; DoAnimate's first tick turns it into the repeat interval.
    m_eState = ARS_DELAY;
    Timer().AddAnimationCallback(m_uiInitialDelay, this);
    m_bIgnoreNextClick = false;
    return false;
}

bool CGUIAutoRepeatBehaviour::DoButtonUp(const float&, const float&)
{
    if (m_eState == ARS_IDLE)
    {
        return false;
    }
    if (m_eState == ARS_REPEAT)
    {
        // The repeated clicks were delivered already.
        m_bIgnoreNextClick = true;
    }
    // Removing the callback before resetting the state means no tick can see a half-reset state.
    StopTimer();
    m_eState = ARS_IDLE;
    // The next press starts again from the first further phase.
    m_uiCurrentPhase = 0;
    return false;
}

bool CGUIAutoRepeatBehaviour::DoDragEnd(const float& vAbsX, const float& vAbsY)
{
    return DoButtonUp(vAbsX, vAbsY);
}

void CGUIAutoRepeatBehaviour::DoAnimate(const float&)
{
    switch (m_eState)
    {
    case ARS_DELAY:
        // The first repeated click comes one interval later.
        EnterRepeatPhase(m_uiInterval);
        break;
    case ARS_REPEAT:
    {
        // Elapsed time, not an end time: the millisecond clock wraps after
        // about 49.7 days, and a sum would wrap with it.
        const unsigned int uiElapsed = Timer().GetTime() - m_uiLastPhaseStart;
        // The comparison is strict. With a start time of 2000 and a 100 ms interval, a tick at
        // elapsed 2000 stays in the old phase, and the tick at 2100 switches.
        if (m_uiCurrentPhase < m_uiNumAdditionalPhases && uiElapsed > m_aStartTimes[m_uiCurrentPhase])
        {
            const unsigned int uiPhase = m_uiCurrentPhase;
            EnterRepeatPhase(m_aIntervals[uiPhase]);
            m_uiCurrentPhase = uiPhase + 1;
        }
        // Last: the click may destroy this behaviour with its object.
        CGUIComponentManager::GetInstance().GetEventHandler().ExecuteClickHandler(GetAssociatedObject());
        break;
    }
    default:
        break;
    }
}

void CGUIAutoRepeatBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUI_AUTOREPEAT_BEHAVIOUR_CLASS_VERSION, 0);
    const bool bUseLongClick = rkReader.ReadBool("UseLongClick");
    const unsigned int uiInitialDelay = rkReader.ReadUInt("InitialDelay");
    const unsigned int uiInterval = rkReader.ReadUInt("Interval");
    // Read signed so that a negative count can be seen and refused.
    const int iPhases = rkReader.ReadInt("RepeatPhases");
    // Checked against the bytes left before the arrays are made, so that a
    // small broken file cannot make them huge.
    Zov_File* pkFile = rkReader.GetStreamingFile();
    // Without a file nothing remains, so any positive count is refused. With 40 bytes left, at
    // most 5 phases pass.
    const unsigned long long ullRemaining = pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
    if (iPhases < 0 || static_cast<unsigned long long>(iPhases) > ullRemaining / cuiMinPhaseBytes)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                               Zov_String("CGUIAutoRepeatBehaviour::ReadFromStream: Invalid number of repeat phases ") +
                                   Zov_String(iPhases) + ".\n");
    }
    const unsigned int uiPhases = static_cast<unsigned int>(iPhases);
    // The values are read into locals, so an exception partway through leaves every member
    // unchanged.
    Zov_TArray<unsigned int> aStartTimes(uiPhases);
    Zov_TArray<unsigned int> aIntervals(uiPhases);
    for (unsigned int i = 0; i < uiPhases; ++i)
    {
        aStartTimes[i] = rkReader.ReadUInt("StartTime");
        aIntervals[i] = rkReader.ReadUInt("Interval");
    }

    // Reading while the object is held ends repeating before the settings change.
    StopTimer();
    m_eState = ARS_IDLE;
    m_bUseLongClick = bUseLongClick;
    m_uiInitialDelay = uiInitialDelay;
    m_uiInterval = uiInterval;
    m_uiNumAdditionalPhases = uiPhases;
    m_aStartTimes = aStartTimes;
    m_aIntervals = aIntervals;
    // Reading leaves the current phase alone; clamped so that it never
    // points past the new arrays.
    if (m_uiCurrentPhase > m_uiNumAdditionalPhases)
    {
        m_uiCurrentPhase = m_uiNumAdditionalPhases;
    }
}

void CGUIAutoRepeatBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_AUTOREPEAT,
                         GUI_AUTOREPEAT_BEHAVIOUR_CLASS_VERSION);
    // The fields are written in the same order and with the same types ReadFromStream reads, with
    // the count as int to match ReadInt.
    rkWriter.WriteBool(m_bUseLongClick, "UseLongClick");
    rkWriter.WriteUInt(m_uiInitialDelay, "InitialDelay");
    rkWriter.WriteUInt(m_uiInterval, "Interval");
    rkWriter.WriteInt(static_cast<int>(m_uiNumAdditionalPhases), "RepeatPhases");
    for (unsigned int i = 0; i < m_uiNumAdditionalPhases; ++i)
    {
        rkWriter.WriteUInt(m_aStartTimes[i], "StartTime");
        rkWriter.WriteUInt(m_aIntervals[i], "Interval");
    }
    WriteStreamingFooter(bWriteClassID);
}
