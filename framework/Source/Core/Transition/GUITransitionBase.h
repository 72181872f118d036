#ifndef GUI_TRANSITION_BASE_H
#define GUI_TRANSITION_BASE_H

#include "GUIEasing.h"
#include "GUIObject.h"
#include "SafeGUIObjectPtr.h"
#include "Zov_TListDoubleLinked.h"

/// Replaces one GUI object on screen by another with a timed effect.
///
/// The base drives the run: it guards the source and the destination against
/// a second transition, blocks user input while any transition runs, steps
/// the effect on the framework timer with the progress from 0 to 1, and at
/// the end hides or deletes the source and, when asked, deletes itself. The
/// effects implement the three hooks. A transition is a GUI object only to be
/// stepped by the timer: it never joins the object tree and is never drawn.
///
/// Source and destination are watched: when either is destroyed while the
/// transition runs, the next step ends the transition at once as at its
/// natural end, on what is left. A transition whose GUI ended under it (the
/// timer gone) is cleared away by the next start. GUI thread only.
class CGUITransitionBase : public CGUIObject
{
public:
    static constexpr unsigned int DEFAULT_FRAME_RATE = 60;
    /// Above this rate the step interval would be 0 ms, which the timer
    /// does not serve.
    static constexpr unsigned int MAX_FRAME_RATE = 1000;

    CGUITransitionBase(unsigned int uiTransitionTime, bool bAutoDelete);
    /// A transition destroyed while it runs lets go of its objects and gives
    /// input back (when it was the last one running); the effects' own
    /// destructors first bring their objects to the end state.
    virtual ~CGUITransitionBase();

    /// One timer step of vTimes intervals.
    virtual void DoAnimate(const float& vTimes);
    /// Called once by StartTransition before the first step.
    virtual void InitTransition() = 0;
    /// Called once at the end, after the last update.
    virtual void EndTransition() = 0;
    /// Called on every step with the progress in [0, 1], and once more with
    /// exactly 1 at the end.
    virtual void UpdateTransition(float vProgress) = 0;

    /// Starts the run from pkSource to pkDest (either may be null). Refused
    /// with an error line, changing nothing, when one of them already takes
    /// part in a running transition. The destination is shown (an effect may
    /// hide it again in InitTransition). With bDeleteSrc the source is
    /// deleted at the end, otherwise hidden.
    void StartTransition(CGUIObject* pkSource, CGUIObject* pkDest, bool bDeleteSrc);

    void SetTransitionTime(unsigned int uiTransitionTime) { m_uiTransitionTime = uiTransitionTime; }
    unsigned int GetTransitionTime() const { return m_uiTransitionTime; }
    bool IsActive() const { return m_bTransitionActive; }
    /// Whether the transition deletes itself at its end.
    bool IsAutoDelete() const { return m_bAutoDelete; }
    /// Steps per second, 1 to MAX_FRAME_RATE; another value is refused with
    /// an error line (false) and the rate stays.
    bool SetFrameRate(unsigned int uiFrameRate);
    unsigned int GetFrameRate() const { return m_uiFrameRate; }
    /// The timer interval of a step in ms.
    unsigned int GetStepInterval() const { return 1000 / m_uiFrameRate; }
    /// Milliseconds run so far.
    float GetElapsed() const { return m_vElapsed; }

    CGUIObject* GetSource() const { return m_pkSource.get(); }
    CGUIObject* GetDest() const { return m_pkDest.get(); }
    /// The source's parent, or the root when the run has no source.
    CGUICompositeObject* GetTransitionParent() const;

    /// Whether the object is the source or destination of a running transition.
    static bool IsPartOfTransition(const CGUIObject* pkObject);
    /// Whether the object is the source of a running transition: the object
    /// that the run hides or deletes at its end.
    static bool IsSourceOfTransition(const CGUIObject* pkObject);
    /// How many transitions are running.
    static unsigned int GetNumberOfRunningTransitions();

protected:
    /// The eased value at the progress: the curve from vBegin by vChange
    /// over the transition time. A transition time of 0 jumps to the end
    /// value at the progress 1.
    float Ease(CGUIEasing::EasingType_t eEasing, float vProgress, float vBegin, float vChange) const;
    /// The same over any duration in ms, at the time vTime.
    static float EaseOver(CGUIEasing::EasingType_t eEasing, float vTime, float vBegin, float vChange,
                          float vDuration);

    /// The distance a sliding effect travels: the source's size, or the
    /// root's without a source (0, 0 without either).
    void GetTravelSize(float& rvWidth, float& rvHeight) const;

    /// Invalidates kRect (absolute) at once, clipped to the object's
    /// ancestors as the object's own invalidation is, so that no area off
    /// the visible tree ever reaches the graphics wrapper.
    static void InvalidateNow(const CGUIObject& rkObject, CGUIRect kRect);
    /// Invalidates the object's area at its current position at once.
    static void InvalidateCurrentArea(CGUIObject* pkObject);

    /// For the effects' destructors: a transition still running ends at once
    /// (final update and EndTransition) without hiding or deleting the
    /// source, and lets go of its objects. Nothing happens when it does not
    /// run.
    void FinishBeforeDestruction();

    CSafeGUIObjectPtr m_pkParent;
    CSafeGUIObjectPtr m_pkSource;
    CSafeGUIObjectPtr m_pkDest;
    unsigned int m_uiFrameRate;
    float m_vElapsed;
    unsigned int m_uiTransitionTime;
    bool m_bDeleteSrc;
    bool m_bAutoDelete;
    bool m_bTransitionActive;

private:
    CGUITransitionBase(const CGUITransitionBase&);
    CGUITransitionBase& operator=(const CGUITransitionBase&);

    typedef Zov_TListDoubleLinked<CGUITransitionBase*> TransitionList_t;
    /// Every running transition; their sources and destinations are the
    /// objects no second transition may take. Made on first use.
    static TransitionList_t& RunningTransitions();
    /// Whether the object is the source (with bAsDestination also the
    /// destination) of a running transition.
    static bool IsInRunningTransition(const CGUIObject* pkObject, bool bAsDestination);

    /// Whether the source or destination the run started with is gone.
    bool HasLostObject() const;
    /// Listed as running, but no timer steps it any more (its GUI ended and
    /// took the timer with it) and none of its hooks runs.
    bool IsStale() const;
    /// Takes the stale transitions off the list (deleting those that delete
    /// themselves), so that they neither block objects nor keep input off.
    void PurgeStale();
    /// The effect's hooks, with the flag that they run.
    void CallInit();
    void CallUpdate(float vProgress);
    void CallEnd();
    /// The progress of the current elapsed time (1 for a time of 0).
    float Progress() const;
    /// Takes this transition off the running list and switches input back
    /// on when no other transition runs; active := false.
    void Release();
    /// The end step: final update and EndTransition, then Complete, also
    /// when the effect throws.
    void Finish();
    /// Release, the source hidden or deleted, self-deletion when asked.
    void Complete();

    /// Whether the run started with a source (destination), so that its
    /// loss can be told from its absence.
    bool m_bHadSource;
    bool m_bHadDest;
    /// An effect's hook runs (the timer entry may be away meanwhile).
    bool m_bInHook;
};

#endif // GUI_TRANSITION_BASE_H
