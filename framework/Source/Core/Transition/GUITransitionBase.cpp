/*
 * Runs a timed effect between a source and a destination object, with the effect itself supplied
 * by InitTransition, UpdateTransition and EndTransition. StartTransition adds the transition to a
 * static running list, disables input, runs the init hook, and registers an animation callback.
 * The timer then calls DoAnimate, which advances the elapsed time and passes progress below 1 to
 * the update hook. Finish makes the last update and the end call, and Complete releases the
 * transition, deletes or hides the source, and may delete the transition. Release re-enables input
 * only once no other running transition is still in a hook or animating; PurgeStale removes the
 * rest.
 */
#include "GUITransitionBase.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"

// Elapsed time starts at 0 and is counted in the same units as GetStepInterval() and the
// transition time.
CGUITransitionBase::CGUITransitionBase(unsigned int uiTransitionTime, bool bAutoDelete)
    : CGUIObject(), m_uiFrameRate(DEFAULT_FRAME_RATE), m_vElapsed(0.0f), m_uiTransitionTime(uiTransitionTime),
      m_bDeleteSrc(false), m_bAutoDelete(bAutoDelete), m_bTransitionActive(false), m_bHadSource(false),
      m_bHadDest(false), m_bInHook(false)
{
    // Never part of the tree and never drawn: nothing of it is invalidated,
    // not even when it is destroyed.
    m_bIsInvisible = true;
}

// A transition destroyed while running leaves the list and may give input back; its end hooks are
// not called here.
CGUITransitionBase::~CGUITransitionBase()
{
    if (m_bTransitionActive)
    {
        Release();
    }
}

// One list is shared by all transitions and created on first use.
CGUITransitionBase::TransitionList_t& CGUITransitionBase::RunningTransitions()
{
    static TransitionList_t s_kRunning;
    return s_kRunning;
}

bool CGUITransitionBase::IsPartOfTransition(const CGUIObject* pkObject)
{
    return IsInRunningTransition(pkObject, true);
}

bool CGUITransitionBase::IsSourceOfTransition(const CGUIObject* pkObject)
{
    return IsInRunningTransition(pkObject, false);
}

// The source is always checked, and the destination only when bAsDestination is true.
bool CGUITransitionBase::IsInRunningTransition(const CGUIObject* pkObject, bool bAsDestination)
{
    if (pkObject == nullptr)
    {
        return false;
    }
    for (ListNode<CGUITransitionBase*>* pkNode = RunningTransitions().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Safe pointers: an object destroyed meanwhile is nobody's any more,
        // and a new object at its address is free.
        if (pkNode->m_tValue->GetSource() == pkObject || (bAsDestination && pkNode->m_tValue->GetDest() == pkObject))
        {
            return true;
        }
    }
    return false;
}

unsigned int CGUITransitionBase::GetNumberOfRunningTransitions()
{
    return RunningTransitions().GetQuantity();
}

CGUICompositeObject* CGUITransitionBase::GetTransitionParent() const
{
    // m_pkParent is set in StartTransition, from the source's parent or the CGUI root.
    return static_cast<CGUICompositeObject*>(m_pkParent.get());
}

bool CGUITransitionBase::SetFrameRate(unsigned int uiFrameRate)
{
    // Outside 1 to MAX_FRAME_RATE the rate is left unchanged and false is returned.
    if (uiFrameRate == 0 || uiFrameRate > MAX_FRAME_RATE)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUITransitionBase::SetFrameRate: Frame rate ") + Zov_String(uiFrameRate) +
                                    " is outside 1 to " + Zov_String(MAX_FRAME_RATE) + ". The rate stays " +
                                    Zov_String(m_uiFrameRate) + ".\n");
        return false;
    }
    m_uiFrameRate = uiFrameRate;
    if (m_bTransitionActive)
    {
        // While running, the callback is registered again with the current step interval.
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(GetStepInterval(), this);
    }
    return true;
}

void CGUITransitionBase::StartTransition(CGUIObject* pkSource, CGUIObject* pkDest, bool bDeleteSrc)
{
    // Stale transitions are dropped first, so leftovers do not block the objects checked below.
    PurgeStale();
    if (pkSource != nullptr && IsPartOfTransition(pkSource))
    {
        GUILOG(GUI_TRACE_ERROR, " Transition source is already part of a transition. Transition is aborted \n");
        return;
    }
    if (pkDest != nullptr && IsPartOfTransition(pkDest))
    {
        GUILOG(GUI_TRACE_ERROR, " Transition destination is already part of a transition. Transition is aborted \n");
        return;
    }
    if (pkSource != nullptr && pkSource == pkDest)
    {
        GUILOG(GUI_TRACE_ERROR, " Transition source and destination are the same object. Transition is aborted \n");
        return;
    }

    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUITimer& rkTimer = rkManager.GetTimer();
    // Started again, a transition starts over.
    rkTimer.RemoveAnimationCallback(this);
    // Added only when inactive, so a restarted transition appears in the list once.
    if (!m_bTransitionActive)
    {
        RunningTransitions().AddAtEnd(this);
    }
    m_pkSource = pkSource;
    m_pkDest = pkDest;
    m_bHadSource = pkSource != nullptr;
    m_bHadDest = pkDest != nullptr;
    if (pkSource != nullptr)
    {
        // Without a source, the CGUI root serves as parent if it exists.
        m_pkParent = pkSource->GetParent();
    }
    else
    {
        m_pkParent = CGUI::IsCreated() ? &CGUI::GetInstance() : nullptr;
    }
    m_vElapsed = 0.0f;
    m_bDeleteSrc = bDeleteSrc;
    m_bTransitionActive = true;
    // Input stays off until Release finds no live transition.
    rkManager.GetEventHandler().SetDisableEventHandling(true);
    // The destination is what the transition shows; an effect that brings it
    // in later hides it again in its InitTransition.
    if (pkDest != nullptr && pkDest->IsInvisible())
    {
        pkDest->SetInvisible(false);
    }
    try
    {
        CallInit();
    }
    catch (...)
    {
        // Not started after all: input must not stay blocked.
        Release();
        throw;
    }
    // Registered only after init succeeded, so DoAnimate never runs for a failed start.
    rkTimer.AddAnimationCallback(GetStepInterval(), this);
}

bool CGUITransitionBase::HasLostObject() const
{
    // The "had" flags separate a transition started without an object from one whose object was
    // destroyed since.
    return (m_bHadSource && GetSource() == nullptr) || (m_bHadDest && GetDest() == nullptr);
}

float CGUITransitionBase::Progress() const
{
    // A zero time counts as complete, which avoids dividing by zero.
    if (m_uiTransitionTime == 0)
    {
        return 1.0f;
    }
    return m_vElapsed / static_cast<float>(m_uiTransitionTime);
}

void CGUITransitionBase::DoAnimate(const float& vTimes)
{
    // The timer may call once more after release; the callback is removed and nothing is drawn.
    if (!m_bTransitionActive)
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
        return;
    }
    const float vTime = static_cast<float>(m_uiTransitionTime);
    if (HasLostObject())
    {
        GUILOG(GUI_TRACE_WARNING, "CGUITransitionBase::DoAnimate: Source or destination was deleted during the "
                                  "transition. The transition ends now.\n");
        m_vElapsed = vTime;
        Finish();
        return;
    }
    // A late main loop reports several intervals; nothing moves backwards.
    const float vIntervals = vTimes > 0.0f ? vTimes : 0.0f;
    // Example: elapsed 100 with step 40 and vTimes 2 gives 180 of 200, so update runs at 0.9. With
    // vTimes 3 the value is clamped to 200 and Finish runs.
    const float vElapsed = m_vElapsed + static_cast<float>(GetStepInterval()) * vIntervals;
    m_vElapsed = vElapsed < vTime ? vElapsed : vTime;
    if (m_vElapsed < vTime)
    {
        CallUpdate(m_vElapsed / vTime);
        return;
    }
    Finish();
}

void CGUITransitionBase::Finish()
{
    // Removed first, so no DoAnimate arrives during the end hooks.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    try
    {
        // Elapsed equals the time here, so Progress() gives 1.
        CallUpdate(Progress());
        CallEnd();
    }
    catch (...)
    {
        // A failing effect still ends: input back, objects free.
        Complete();
        throw;
    }
    Complete();
}

void CGUITransitionBase::Complete()
{
    // Release comes before the source is deleted or hidden, and self-deletion comes last.
    Release();
    CGUIObject* pkSource = GetSource();
    if (pkSource != nullptr)
    {
        if (m_bDeleteSrc)
        {
            // The pointer is cleared before deletion, so GetSource no longer yields the object.
            m_pkSource = nullptr;
            delete pkSource;
        }
        else
        {
            pkSource->SetInvisible(true);
        }
    }
    if (m_bAutoDelete)
    {
        // The timer's walk allows its animatable to go here; nothing of this
        // object is touched afterwards.
        delete this;
    }
}

// Brings a running transition to its end state before it is destroyed. Exceptions are traced
// rather than thrown, and the timer is touched only if it still exists.
void CGUITransitionBase::FinishBeforeDestruction()
{
    if (!m_bTransitionActive)
    {
        return;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
    try
    {
        CallUpdate(1.0f);
        CallEnd();
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUITransitionBase: An exception occurred while a running transition was "
                                "destroyed. Its objects may keep a state of the effect.\n");
    }
    Release();
}

void CGUITransitionBase::Release()
{
    TransitionList_t& rkRunning = RunningTransitions();
    // The transition is removed and marked inactive before the scan, so it never counts itself.
    rkRunning.Remove(this);
    m_bTransitionActive = false;
    for (ListNode<CGUITransitionBase*>* pkNode = rkRunning.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Any other transition that is still in a hook or animating keeps input disabled.
        if (!pkNode->m_tValue->IsStale())
        {
            return; // input stays off until the last one ends
        }
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The event handler may already be gone.
    if (rkManager.HasEventHandler())
    {
        rkManager.GetEventHandler().SetDisableEventHandling(false);
    }
}

bool CGUITransitionBase::IsStale() const
{
    // A transition counts as stale when it is neither inside a hook nor animating.
    return !m_bInHook && !IsAnimating();
}

void CGUITransitionBase::PurgeStale()
{
    TransitionList_t& rkRunning = RunningTransitions();
    ListNode<CGUITransitionBase*>* pkNode = rkRunning.GetBegin().GetNode();
    while (pkNode != nullptr)
    {
        // The next node is taken before the current one may be removed and deleted.
        ListNode<CGUITransitionBase*>* pkNext = pkNode->m_pkNext;
        CGUITransitionBase* pkTransition = pkNode->m_tValue;
        // The calling transition is never purged, even when stale.
        if (pkTransition != this && pkTransition->IsStale())
        {
            rkRunning.Remove(pkNode);
            pkTransition->m_bTransitionActive = false;
            if (pkTransition->m_bAutoDelete)
            {
                // Inactive: its destructor touches no object and no list.
                delete pkTransition;
            }
        }
        pkNode = pkNext;
    }
}

namespace
{
/// Sets the flag for as long as it lives, also when a hook throws.
class CHookScope
{
public:
    // The old value is kept, so a nested hook restores the outer state.
    explicit CHookScope(bool& rbFlag) : m_rbFlag(rbFlag), m_bOld(rbFlag) { m_rbFlag = true; }
    ~CHookScope() { m_rbFlag = m_bOld; }

private:
    bool& m_rbFlag;
    bool m_bOld;
};
} // namespace

void CGUITransitionBase::CallInit()
{
    CHookScope kScope(m_bInHook);
    InitTransition();
}

void CGUITransitionBase::CallUpdate(float vProgress)
{
    CHookScope kScope(m_bInHook);
    UpdateTransition(vProgress);
}

void CGUITransitionBase::CallEnd()
{
    CHookScope kScope(m_bInHook);
    EndTransition();
}

float CGUITransitionBase::EaseOver(CGUIEasing::EasingType_t eEasing, float vTime, float vBegin, float vChange,
                                   float vDuration)
{
    // Zero, negative and NaN durations all return the end value.
    if (!(vDuration > 0.0f))
    {
        // No time to pass: the value is already where it ends.
        return vBegin + vChange;
    }
    CGUIEasing kEasing;
    return kEasing(eEasing, vTime, vBegin, vChange, vDuration);
}

float CGUITransitionBase::Ease(CGUIEasing::EasingType_t eEasing, float vProgress, float vBegin,
                               float vChange) const
{
    const float vTime = static_cast<float>(m_uiTransitionTime);
    // Converts progress to time; for example, a time of 300 at 0.5 gives 150 of 300.
    return EaseOver(eEasing, vTime * vProgress, vBegin, vChange, vTime);
}

void CGUITransitionBase::GetTravelSize(float& rvWidth, float& rvHeight) const
{
    // The source is measured first, then the CGUI root; with neither, the size is 0 by 0.
    const CGUIObject* pkMeasure = GetSource();
    if (pkMeasure == nullptr && CGUI::IsCreated())
    {
        pkMeasure = &CGUI::GetInstance();
    }
    rvWidth = pkMeasure != nullptr ? pkMeasure->GetWidth() : 0.0f;
    rvHeight = pkMeasure != nullptr ? pkMeasure->GetHeight() : 0.0f;
}

void CGUITransitionBase::InvalidateNow(const CGUIObject& rkObject, CGUIRect kRect)
{
    // Invisible objects invalidate nothing.
    if (rkObject.IsInvisible())
    {
        return;
    }
    // The graphics wrapper invalidates kRect only when CalculateInvalidatedRect returns false.
    if (!rkObject.CalculateInvalidatedRect(kRect))
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(kRect);
    }
}

void CGUITransitionBase::InvalidateCurrentArea(CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        // The object's current absolute rectangle is what gets invalidated.
        InvalidateNow(*pkObject, pkObject->GetCurrentAbsRect());
    }
}
