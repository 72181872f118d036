#ifndef GUI_ANIMATION_CHAIN_H
#define GUI_ANIMATION_CHAIN_H

#include "GUIAnimatable.h"
#include "GUIAnimation.h"
#include "GUIStreamableObject.h"
#include "Zov_TListDoubleLinked.h"

class CGUILifeWatch;

/// Runs registered animations as one unit: one after the other with a wait
/// before each (chained mode) or in groups that start at given times after
/// the chain's start (parallel mode), once or over and over (cyclic).
///
/// The chain registers itself with the animation handler when constructed.
/// It uses its own timer callback for its waits and observes every animation
/// it holds, so that it learns when they stop, finish or are destroyed. It
/// does not own its animations while it lives, but its destructor deletes
/// those still in its list through the handler. GUI thread only.
class CGUIAnimationChain : public CGUIAnimatable, public CGUIAnimationObserver, public CGUIStreamableObject
{
public:
    /// Stored in 8 bits.
    enum AnimationChain_t : unsigned char
    {
        PARALLEL_ANIMATION = 0,
        CHAINED_ANIMATION = 1
    };

    /// One entry: the animation and its offset in ms (chained: the wait
    /// before it starts; parallel: its start after the chain's start).
    /// Entries are equal when they hold the same animation.
    struct AnimationInfo_t
    {
        CGUIAnimation* m_pkAnimation;
        unsigned int m_uiOffset;
        bool operator==(const AnimationInfo_t& rkOther) const { return m_pkAnimation == rkOther.m_pkAnimation; }
    };
    typedef Zov_TListDoubleLinked<AnimationInfo_t> AnimationList_t;

    static constexpr unsigned int ANIMATION_CHAIN_CLASS_VERSION = 2;

    /// Chained, not cyclic.
    CGUIAnimationChain();
    CGUIAnimationChain(AnimationChain_t eChainType, bool bCyclic);
    /// Deletes every animation still in the list through the handler and
    /// leaves the handler.
    virtual ~CGUIAnimationChain();

    /// Ends the chain's wait and goes on with the next animation or group.
    virtual void DoAnimate(const float& vTimes) override;
    virtual void StartAnimation() override;
    virtual void StopAnimation() override;
    /// True while the chain waits or any of its animations runs.
    virtual bool IsAnimating() const override;
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override;
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Adds an entry (a null animation is ignored); the chain observes the animation.
    void AddAnimation(CGUIAnimation* pkAnimation, unsigned int uiTimeOffset);
    /// Takes the animation's entries out of the chain without deleting it.
    void RemoveAnimation(CGUIAnimation* pkAnimation);
    /// Takes every entry out of the chain without deleting the animations.
    void RemoveAllAnimations();

    /// Holds the chain's wait and pauses its running animations; Continue
    /// resumes both.
    void PauseAnimation();
    void ContinueAnimation();
    bool IsPaused() const { return m_bPaused; }

    /// The largest offset plus duration over all entries; 0 when empty.
    unsigned int GetDuration();

    void SetCyclicAnimation(bool bCyclic) { m_bCyclic = bCyclic; }
    bool GetCyclicAnimation() const { return m_bCyclic; }
    unsigned int GetID() const { return m_uiID; }
    /// Stores the ID without telling the handler.
    void SetID(const unsigned int& uiID) { m_uiID = uiID; }
    AnimationChain_t GetChainType() const { return m_eChainType; }
    /// The animation of the entry at the 0-based position, or null.
    const CGUIAnimation* GetAnimation(unsigned int uiIndex) const;
    const AnimationList_t* GetAnimations() const { return &m_kAnimationList; }

    /// Stops every animation; in parallel mode also drops the wait and
    /// collects the first group again.
    void ResetAnimation();
    /// Chained: starts the entry at the position and moves on. Parallel:
    /// (re)starts the next group and arms the wait for the one after it.
    void StartNextAnimation();
    /// The first start offset after the current group's, or, cyclic, the
    /// offset to wrap to; false when there is none.
    bool GetNextAnimationStartOffset(unsigned int& uiNextStartOffset);
    /// Makes the group of the entries at uiOffset the next one; whether any
    /// entry has that offset.
    bool GetNextAnimationsForOffset(const unsigned int& uiOffset);
    /// Arms the wait for the group after the current one (or, after the
    /// last group, for the end of its longest animation).
    void GetNextParallelAnimation();

private:
    CGUIAnimationChain(const CGUIAnimationChain&);
    CGUIAnimationChain& operator=(const CGUIAnimationChain&);

    void Init();
    bool HasWait() const;
    /// Whether an animation of the next (parallel: current last) group runs.
    bool GroupAnimating() const;
    /// Replaces any pending wait by one of uiWait ms from now (0: none).
    void Wait(unsigned int uiWait);
    void DropWait();
    bool PositionPastEnd() const { return m_kNextChainedAnimation.GetNode() == nullptr; }
    void SetPositionToFirst();
    /// Takes every entry of the animation out of the list and the group.
    void RemoveEntries(CGUIAnimation* pkAnimation);
    /// Stops every animation of the list, in list order.
    void StopAll();

    AnimationList_t m_kAnimationList;
    Zov_TSafeIterator<AnimationInfo_t> m_kNextChainedAnimation;
    AnimationList_t m_kNextParallelAnimations;
    AnimationChain_t m_eChainType;
    unsigned int m_uiStartTime;
    unsigned int m_uiExpiredTime;
    unsigned int m_uiOffsetSave;
    unsigned int m_uiOffsetRemaining;
    unsigned int m_uiCurrentStartOffset;
    bool m_bCyclic;
    unsigned int m_uiID;
    bool m_bLastAnimationOfChain;
    /// The last wait was stretched once for the last group to end.
    bool m_bEndGraceGiven;
    bool m_bPaused;
    /// Set while the destructor runs: reports of the animations it deletes
    /// only take their entries out.
    bool m_bDestroying;
    CGUILifeWatch* m_pkLifeWatch;
};

#endif // GUI_ANIMATION_CHAIN_H
