/*
 * Drives a set of animations as one timed unit: either one after another with a wait before each
 * entry, or in groups that start at offsets from the chain's start. One timer callback per chain
 * serves every wait. Wait records when it was armed and how long it lasts, so PauseAnimation can
 * keep the rest, and DoAnimate is where each wait ends and the next entry or group starts. In
 * chained mode an iterator marks the next entry, and status reports from the animation just before
 * it move the chain on. In parallel mode the list stays sorted by offset, and a second list holds
 * the group due next. A life watch lets loops that call into animations notice when those calls
 * destroyed the chain and stop touching it.
 */
#include "GUIAnimationChain.h"

#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUILifeWatch.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "Zov_File.h"

namespace
{
/// The fewest bytes an entry of the chain block takes in any stream form
/// (its animation ID and offset); larger counts than the rest of the file
/// can hold are refused before anything is read.
const unsigned int cuiMinEntryBytes = 8;

// Every wait and clock reading goes through the component manager's timer; callers of this helper
// assume it exists, unlike HasWait and DropWait, which check first.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// Shared by StartAnimation and StartNextAnimation for a chain type that is neither of the two
// known modes.
void LogInvalidMode()
{
    GUILOG(GUI_TRACE_ERROR, "invalid AnimationChain mode!\n");
}
} // namespace

// Both constructors set every time and offset to 0 and every flag to false, and leave the rest to
// Init, so both paths set up the chain the same way.
CGUIAnimationChain::CGUIAnimationChain()
    : m_eChainType(CHAINED_ANIMATION), m_uiStartTime(0), m_uiExpiredTime(0), m_uiOffsetSave(0),
      m_uiOffsetRemaining(0), m_uiCurrentStartOffset(0), m_bCyclic(false), m_uiID(0), m_bLastAnimationOfChain(false),
      m_bEndGraceGiven(false), m_bPaused(false), m_bDestroying(false), m_pkLifeWatch(nullptr)
{
    Init();
}

CGUIAnimationChain::CGUIAnimationChain(AnimationChain_t eChainType, bool bCyclic)
    : m_eChainType(eChainType), m_uiStartTime(0), m_uiExpiredTime(0), m_uiOffsetSave(0), m_uiOffsetRemaining(0),
      m_uiCurrentStartOffset(0), m_bCyclic(bCyclic), m_uiID(0), m_bLastAnimationOfChain(false),
      m_bEndGraceGiven(false), m_bPaused(false), m_bDestroying(false), m_pkLifeWatch(nullptr)
{
    Init();
}

void CGUIAnimationChain::Init()
{
    m_kNextChainedAnimation.SetList(&m_kAnimationList);
    // From here on the handler knows the chain; the destructor tells it the chain is gone through
    // NotifyOfDestruction.
    GETANIMATIONHDL.AddAnimationChain(this);
    SetXMLTag("GUIAnimationChain");
}

CGUIAnimationChain::~CGUIAnimationChain()
{
    // The watch is marked destroyed first, so any loop still inside a call to one of this chain's
    // animations sees Gone() and stops touching the chain.
    CGUILifeWatch::Destroyed(m_pkLifeWatch);
    m_pkLifeWatch = nullptr;
    // Set before any deletion, so the reports those deletions trigger only remove entries instead
    // of starting or waiting for the next ones.
    m_bDestroying = true;
    // Drops the pending wait so the timer can no longer call DoAnimate on a chain being destroyed.
    DropWait();
    // GetExisting may give null; every animation is then only released, not deleted.
    CGUIAnimationHandler* pkHandler = CGUIAnimationHandler::GetExisting();
    // Each deletion reports ANIMATION_DELETED, which takes the entries of
    // that animation out of the list.
    while (ListNode<AnimationInfo_t>* pkNode = m_kAnimationList.GetBegin().GetNode())
    {
        CGUIAnimation* pkAnimation = pkNode->m_tValue.m_pkAnimation;
        if (pkHandler == nullptr || !pkHandler->RemoveAnimation(pkAnimation))
        {
            // Not the handler's to delete: only let go of it.
            pkAnimation->RemoveAnimationObserver(this);
        }
        // Its report took the entries out already, unless it no longer
        // listed this chain as an observer.
        RemoveEntries(pkAnimation);
    }
    if (pkHandler != nullptr)
    {
        pkHandler->NotifyOfDestruction(this);
    }
}

// --- waits -------------------------------------------------------------------

bool CGUIAnimationChain::HasWait() const
{
    // Checks HasTimer first, so this can be asked while no timer exists; a chain then has no wait.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasTimer() && rkManager.GetTimer().IsAnimating(this);
}

void CGUIAnimationChain::Wait(unsigned int uiWait)
{
    CGUITimer& rkTimer = Timer();
    // Only one wait exists at a time: a pending one is dropped before the new one is armed.
    rkTimer.RemoveAnimationCallback(this);
    // The arming time and length are kept so PauseAnimation can work out the part not yet waited.
    m_uiOffsetSave = rkTimer.GetTime();
    m_uiOffsetRemaining = uiWait;
    // A wait of 0 registers nothing: the chain does not go on from there.
    rkTimer.AddAnimationCallback(uiWait, this);
}

void CGUIAnimationChain::DropWait()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

bool CGUIAnimationChain::GroupAnimating() const
{
    // Walks only the group list, not all entries; DoAnimate uses this to decide whether the last
    // group still needs one more pass.
    for (ListNode<AnimationInfo_t>* pkNode = m_kNextParallelAnimations.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_pkAnimation->IsAnimating())
        {
            return true;
        }
    }
    return false;
}

bool CGUIAnimationChain::IsAnimating() const
{
    // A pending wait counts as animating, so a chain between two entries or groups reads as
    // running even while none of its animations does.
    if (HasWait())
    {
        return true;
    }
    for (ListNode<AnimationInfo_t>* pkNode = m_kAnimationList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_pkAnimation->IsAnimating())
        {
            return true;
        }
    }
    return false;
}

// --- entries -----------------------------------------------------------------

void CGUIAnimationChain::SetPositionToFirst()
{
    m_kNextChainedAnimation = m_kAnimationList.GetBeginSafe();
}

void CGUIAnimationChain::AddAnimation(CGUIAnimation* pkAnimation, unsigned int uiTimeOffset)
{
    if (pkAnimation == nullptr)
    {
        return;
    }
    const AnimationInfo_t kEntry = {pkAnimation, uiTimeOffset};
    // Parallel entries stay sorted by offset, and a new entry goes after every entry with the same
    // or a smaller offset, so equal offsets keep the order they were added in. For example, with
    // offsets 0, 500, 500, a new 500 becomes the fourth entry.
    if (m_eChainType == PARALLEL_ANIMATION)
    {
        Zov_TIterator<AnimationInfo_t> kIt = m_kAnimationList.GetBegin();
        while (kIt.GetNode() != nullptr && kIt->m_uiOffset <= uiTimeOffset)
        {
            ++kIt;
        }
        if (kIt.GetNode() != nullptr)
        {
            m_kAnimationList.AddBefore(kEntry, kIt);
        }
        else
        {
            m_kAnimationList.AddAtEnd(kEntry);
        }

        // The group is read before the insert, so the check below can see whether the newcomer
        // starts earlier than the group the chain waits for.
        const ListNode<AnimationInfo_t>* pkGroup = m_kNextParallelAnimations.GetBegin().GetNode();
        // An idle chain collects again the group at the first offset after the current one, which
        // may now be the newcomer's.
        if (!HasWait())
        {
            unsigned int uiNext = 0;
            if (GetNextAnimationStartOffset(uiNext))
            {
                GetNextAnimationsForOffset(uiNext);
            }
        }
        else if (pkGroup != nullptr && pkGroup->m_tValue.m_uiOffset > uiTimeOffset)
        {
            // The newcomer starts before the group the chain waits for: wait
            // for it instead, measured from the chain's start. One whose start
            // has passed already joins the next round.
            const unsigned int uiElapsed = Timer().GetTime() - m_uiStartTime;
            // Example: the chain started at 1000, it is now 1300, and it waits for a group at 800.
            // A newcomer at 500 gives an elapsed time of 300, so the group at 500 becomes the next
            // one with a wait of 200. When the offset equals the elapsed time the wait is 1, since
            // a wait of 0 would arm nothing.
            if (uiTimeOffset >= uiElapsed)
            {
                GetNextAnimationsForOffset(uiTimeOffset);
                m_uiCurrentStartOffset = uiTimeOffset;
                m_bLastAnimationOfChain = false;
                Wait(uiTimeOffset > uiElapsed ? uiTimeOffset - uiElapsed : 1u);
            }
        }
    }
    else
    {
        // Chained entries run in the order they were added; each add moves the position back to
        // the first entry.
        m_kAnimationList.AddAtEnd(kEntry);
        SetPositionToFirst();
    }
    // Observing the animation lets OnStatusChanged move the chain on, and drop the entry when the
    // animation is deleted.
    pkAnimation->AddAnimationObserver(this);
}

void CGUIAnimationChain::RemoveEntries(CGUIAnimation* pkAnimation)
{
    // The offset does not matter here: entries compare equal by animation alone, so this key
    // matches every entry of that animation.
    const AnimationInfo_t kEntry = {pkAnimation, 0};
    // Loops until Remove finds no more matches, so an animation added more than once loses every
    // entry, in the list and in the group alike.
    while (m_kAnimationList.Remove(kEntry))
    {
    }
    while (m_kNextParallelAnimations.Remove(kEntry))
    {
    }
}

void CGUIAnimationChain::RemoveAnimation(CGUIAnimation* pkAnimation)
{
    if (pkAnimation == nullptr)
    {
        return;
    }
    // If the position is on this animation's entry, it first steps to the entry after it, so the
    // next start skips the animation being removed.
    if (!PositionPastEnd() && m_kNextChainedAnimation->m_pkAnimation == pkAnimation)
    {
        ++m_kNextChainedAnimation;
    }
    RemoveEntries(pkAnimation);
    pkAnimation->RemoveAnimationObserver(this);
}

void CGUIAnimationChain::RemoveAllAnimations()
{
    // The wait is dropped first, so no DoAnimate runs against the emptied lists.
    DropWait();
    for (ListNode<AnimationInfo_t>* pkNode = m_kAnimationList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Observation ends before the entries go, so later reports from these animations no longer
        // reach this chain.
        pkNode->m_tValue.m_pkAnimation->RemoveAnimationObserver(this);
    }
    m_kAnimationList.RemoveAll();
    m_kNextParallelAnimations.RemoveAll();
    // Parallel bookkeeping goes back to the start, as for a new chain.
    m_uiCurrentStartOffset = 0;
    m_bLastAnimationOfChain = false;
}

const CGUIAnimation* CGUIAnimationChain::GetAnimation(unsigned int uiIndex) const
{
    // Counts positions from the head; an index at or past the number of entries gives null.
    unsigned int uiPosition = 0;
    for (ListNode<AnimationInfo_t>* pkNode = m_kAnimationList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++uiPosition)
    {
        if (uiPosition == uiIndex)
        {
            return pkNode->m_tValue.m_pkAnimation;
        }
    }
    return nullptr;
}

unsigned int CGUIAnimationChain::GetDuration()
{
    unsigned int uiDuration = 0;
    for (ListNode<AnimationInfo_t>* pkNode = m_kAnimationList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Each entry ends at its offset plus its own duration. For example, offsets 0 and 500 with
        // durations 300 and 400 give 900.
        const unsigned int uiEnd = pkNode->m_tValue.m_uiOffset + pkNode->m_tValue.m_pkAnimation->GetDuration();
        if (uiEnd > uiDuration)
        {
            uiDuration = uiEnd;
        }
    }
    return uiDuration;
}

// --- running -----------------------------------------------------------------

void CGUIAnimationChain::StopAll()
{
    CGUILifeWatch kWatch(m_pkLifeWatch);
    // Stopping an animation can report back and destroy the chain, so the callback returns whether
    // the chain still exists, letting the walk end once it is gone.
    WalkSafely(m_kAnimationList, [&](const AnimationInfo_t& rkEntry) {
        rkEntry.m_pkAnimation->StopAnimation();
        return !kWatch.Gone();
    });
}

void CGUIAnimationChain::StartAnimation()
{
    // An empty chain only warns; it records no start time and arms no wait.
    if (m_kAnimationList.IsEmpty())
    {
        GUILOG(GUI_TRACE_WARNING, "no animations contained in AnimationChain.\n");
        return;
    }
    // The start time of this run; in parallel mode AddAnimation measures elapsed time from it.
    m_uiStartTime = Timer().GetTime();
    m_bPaused = false;
    if (m_eChainType == CHAINED_ANIMATION)
    {
        // A chain that ran to its end (or was stopped) starts again from its
        // first entry; one whose last animation still runs is left alone.
        if (PositionPastEnd())
        {
            if (IsAnimating())
            {
                return;
            }
            SetPositionToFirst();
        }
        // The first entry's offset is its wait before starting; an offset of 0 starts it at once.
        if (m_kNextChainedAnimation->m_uiOffset > 0)
        {
            Wait(m_kNextChainedAnimation->m_uiOffset);
        }
        else
        {
            StartNextAnimation();
        }
    }
    else if (m_eChainType == PARALLEL_ANIMATION)
    {
        // Stops everything and collects the first group, so a running parallel chain starts over
        // from its first offset.
        ResetAnimation();
        const ListNode<AnimationInfo_t>* pkGroup = m_kNextParallelAnimations.GetBegin().GetNode();
        if (pkGroup == nullptr)
        {
            return;
        }
        // For example, a first group at 300 waits 300 ms. The groups after it are armed one at a
        // time by GetNextParallelAnimation.
        if (pkGroup->m_tValue.m_uiOffset > 0)
        {
            Wait(pkGroup->m_tValue.m_uiOffset);
        }
        else
        {
            StartNextAnimation();
        }
    }
    else
    {
        LogInvalidMode();
    }
}

void CGUIAnimationChain::StartNextAnimation()
{
    if (m_eChainType == CHAINED_ANIMATION)
    {
        // Nothing is left to start at the end; the cyclic wrap in chained mode happens in
        // OnStatusChanged.
        if (PositionPastEnd())
        {
            return;
        }
        CGUIAnimation* pkAnimation = m_kNextChainedAnimation->m_pkAnimation;
        // Moved on first, so that the running animation is the entry before
        // the position while it reports.
        ++m_kNextChainedAnimation;
        pkAnimation->StartAnimation();
    }
    else if (m_eChainType == PARALLEL_ANIMATION)
    {
        // Each animation of the group is stopped and then started again, so one still running from
        // an earlier round restarts from its beginning. Stopping can report back and destroy the
        // chain, hence the checks between the calls and after the walk.
        CGUILifeWatch kWatch(m_pkLifeWatch);
        WalkSafely(m_kNextParallelAnimations, [&](const AnimationInfo_t& rkEntry) {
            CGUIAnimation* pkAnimation = rkEntry.m_pkAnimation;
            pkAnimation->StopAnimation();
            if (!kWatch.Gone())
            {
                pkAnimation->StartAnimation();
            }
            return !kWatch.Gone();
        });
        if (!kWatch.Gone())
        {
            // Arms the wait for the group after this one, or for the end of this group if it is
            // the last.
            GetNextParallelAnimation();
        }
    }
    else
    {
        LogInvalidMode();
    }
}

void CGUIAnimationChain::DoAnimate(const float&)
{
    // The timer's call ends the wait, so the wait and its bookkeeping are cleared before anything
    // new is armed.
    DropWait();
    m_uiOffsetRemaining = 0;
    m_uiOffsetSave = 0;
    if (m_bLastAnimationOfChain)
    {
        // The last group's animations are due at this very moment; a timer
        // pass serves this chain before them, so give them one more pass to
        // apply their last step and report their end before they are stopped.
        if (!m_bEndGraceGiven && GroupAnimating())
        {
            m_bEndGraceGiven = true;
            Wait(1);
            return;
        }
        m_bEndGraceGiven = false;
        m_bLastAnimationOfChain = false;
        CGUILifeWatch kWatch(m_pkLifeWatch);
        // The reset stops every animation and collects the first group; a cyclic chain then takes
        // a new start time and starts that group below.
        ResetAnimation();
        if (kWatch.Gone() || !m_bCyclic)
        {
            return;
        }
        m_uiStartTime = Timer().GetTime();
    }
    // Chained mode starts the entry at the position once its wait is over; parallel mode starts
    // the group collected for this moment.
    StartNextAnimation();
}

bool CGUIAnimationChain::GetNextAnimationStartOffset(unsigned int& uiNextStartOffset)
{
    // The value is copied first, so a caller may pass m_uiCurrentStartOffset itself as the result.
    // In the sorted list the first offset above the current one belongs to the next group; for
    // example, offsets 0, 0, 500, 1200 with current 500 give 1200.
    const unsigned int uiCurrent = m_uiCurrentStartOffset;
    for (ListNode<AnimationInfo_t>* pkNode = m_kAnimationList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_uiOffset > uiCurrent)
        {
            uiNextStartOffset = pkNode->m_tValue.m_uiOffset;
            return true;
        }
    }
    // Nothing lies after the current offset, so a chain that is not cyclic is at its last group.
    if (!m_bCyclic)
    {
        return false;
    }
    // A single entry repeats at its own offset.
    if (m_kAnimationList.GetQuantity() == 1)
    {
        uiNextStartOffset = uiCurrent;
        return true;
    }
    // Since the list is sorted, the first offset below the current one is the smallest, where the
    // cycle starts again. If every entry shares the current offset there is none, and the result
    // is false.
    for (ListNode<AnimationInfo_t>* pkNode = m_kAnimationList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_uiOffset < uiCurrent)
        {
            uiNextStartOffset = pkNode->m_tValue.m_uiOffset;
            return true;
        }
    }
    return false;
}

bool CGUIAnimationChain::GetNextAnimationsForOffset(const unsigned int& uiOffset)
{
    const ListNode<AnimationInfo_t>* pkGroup = m_kNextParallelAnimations.GetBegin().GetNode();
    // A group at another offset is replaced, while one at the same offset is kept and only topped
    // up; AddUniqueAtEnd skips animations already in it.
    if (pkGroup != nullptr && pkGroup->m_tValue.m_uiOffset != uiOffset)
    {
        m_kNextParallelAnimations.RemoveAll();
    }
    bool bFound = false;
    for (ListNode<AnimationInfo_t>* pkNode = m_kAnimationList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_uiOffset == uiOffset)
        {
            bFound = true;
            m_kNextParallelAnimations.AddUniqueAtEnd(pkNode->m_tValue);
        }
    }
    return bFound;
}

void CGUIAnimationChain::GetNextParallelAnimation()
{
    unsigned int uiNext = 0;
    if (GetNextAnimationStartOffset(uiNext))
    {
        GetNextAnimationsForOffset(uiNext);
        // A next offset below the current one wraps to the start of a cyclic chain.
        const unsigned int uiWait = (uiNext < m_uiCurrentStartOffset) ? GetDuration() - m_uiCurrentStartOffset
                                                                      : uiNext - m_uiCurrentStartOffset;
        // Example: current 500 and next 1200 give a wait of 700. In a cyclic chain with offsets 0
        // and 500 and durations 300 and 400, the next offset 0 is below 500, so the wait is
        // GetDuration() 900 minus 500, which is 400.
        Wait(uiWait);
        // The current offset moves to the group just armed, so the next call measures from it.
        m_uiCurrentStartOffset = uiNext;
        return;
    }
    // No group follows, so the wait instead runs to the end of this group's longest animation,
    // after which DoAnimate ends or restarts the chain.
    m_bLastAnimationOfChain = true;
    unsigned int uiLongest = 0;
    for (ListNode<AnimationInfo_t>* pkNode = m_kNextParallelAnimations.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        const unsigned int uiDuration = pkNode->m_tValue.m_pkAnimation->GetDuration();
        if (uiDuration > uiLongest)
        {
            uiLongest = uiDuration;
        }
    }
    // 0 leaves a pending wait as it is.
    if (uiLongest > 0)
    {
        Wait(uiLongest);
    }
}

void CGUIAnimationChain::ResetAnimation()
{
    CGUILifeWatch kWatch(m_pkLifeWatch);
    StopAll();
    // Chained mode only stops its animations, since StartAnimation moves its position; parallel
    // mode also clears its group state.
    if (kWatch.Gone() || m_eChainType != PARALLEL_ANIMATION)
    {
        return;
    }
    DropWait();
    m_uiCurrentStartOffset = 0;
    m_bLastAnimationOfChain = false;
    m_bEndGraceGiven = false;
    m_kNextParallelAnimations.RemoveAll();
    // The first group is at offset 0 if any entry has it, otherwise at the smallest offset, found
    // as the first one above 0. For example, offsets 300, 300, 800 have no group at 0, so 300
    // becomes the current offset and its two entries the group.
    if (!GetNextAnimationsForOffset(0) && GetNextAnimationStartOffset(m_uiCurrentStartOffset))
    {
        GetNextAnimationsForOffset(m_uiCurrentStartOffset);
    }
}

void CGUIAnimationChain::StopAnimation()
{
    // Clears the start and pause bookkeeping, so a stopped chain neither resumes an old wait nor
    // measures from the old start.
    m_uiStartTime = 0;
    m_uiExpiredTime = 0;
    m_uiOffsetSave = 0;
    m_uiOffsetRemaining = 0;
    m_bPaused = false;
    CGUILifeWatch kWatch(m_pkLifeWatch);
    StopAll();
    if (kWatch.Gone())
    {
        return;
    }
    DropWait();
    ResetAnimation();
}

void CGUIAnimationChain::PauseAnimation()
{
    if (m_bPaused)
    {
        return;
    }
    m_bPaused = true;
    if (HasWait())
    {
        // Keeps what is left of the wait for ContinueAnimation.
        const unsigned int uiWaited = Timer().GetTime() - m_uiOffsetSave;
        m_uiExpiredTime = uiWaited;
        // A wait already overdue keeps 1 ms rather than 0, because ContinueAnimation arms nothing
        // for 0. For example, Wait(500) armed at 1000 and paused at 1200 leaves 300.
        m_uiOffsetRemaining = (m_uiOffsetRemaining > uiWaited) ? m_uiOffsetRemaining - uiWaited : 1u;
        DropWait();
    }
    else
    {
        // No wait is pending, so there is nothing to arm again on continue.
        m_uiOffsetRemaining = 0;
    }
    CGUILifeWatch kWatch(m_pkLifeWatch);
    WalkSafely(m_kAnimationList, [&](const AnimationInfo_t& rkEntry) {
        rkEntry.m_pkAnimation->PauseAnimation();
        return !kWatch.Gone();
    });
}

void CGUIAnimationChain::ContinueAnimation()
{
    if (!m_bPaused)
    {
        return;
    }
    m_bPaused = false;
    m_uiExpiredTime = 0;
    CGUILifeWatch kWatch(m_pkLifeWatch);
    WalkSafely(m_kAnimationList, [&](const AnimationInfo_t& rkEntry) {
        rkEntry.m_pkAnimation->ContinueAnimation();
        return !kWatch.Gone();
    });
    // The rest of the wait is armed again from now, after the animations have resumed.
    if (!kWatch.Gone() && m_uiOffsetRemaining > 0)
    {
        Wait(m_uiOffsetRemaining);
    }
}

void CGUIAnimationChain::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation)
{
    if (m_bDestroying)
    {
        if (eStatus == CGUIAnimation::ANIMATION_DELETED)
        {
            RemoveEntries(pkAnimation);
        }
        return;
    }
    if (m_eChainType == PARALLEL_ANIMATION)
    {
        // In parallel mode only deletions matter: the chain's own timer, not the ends of its
        // animations, moves it from group to group.
        if (eStatus != CGUIAnimation::ANIMATION_DELETED)
        {
            return;
        }
        const bool bHadGroup = !m_kNextParallelAnimations.IsEmpty();
        RemoveEntries(pkAnimation);
        if (!m_kNextParallelAnimations.IsEmpty())
        {
            return;
        }
        // The chain was waiting for the group that just emptied, so it arms the wait for the group
        // after it, measured from the emptied group's offset.
        if (HasWait())
        {
            GetNextParallelAnimation();
        }
        else if (bHadGroup)
        {
            // An idle chain lost its first group: collect the one after it
            // instead of starting to run on its own.
            m_uiCurrentStartOffset = 0;
            m_bLastAnimationOfChain = false;
            if (!GetNextAnimationsForOffset(0) && GetNextAnimationStartOffset(m_uiCurrentStartOffset))
            {
                GetNextAnimationsForOffset(m_uiCurrentStartOffset);
            }
        }
        return;
    }

    // Chained mode.
    const ListNode<AnimationInfo_t>* pkAtPosition = m_kNextChainedAnimation.GetNode();
    // A report moves the chain on only when it comes from the animation just started.
    // StartNextAnimation steps the position before starting, so that animation is the entry just
    // before the position.
    bool bFromCurrent = pkAtPosition != nullptr && pkAtPosition->m_pkPrevious != nullptr &&
                        pkAtPosition->m_pkPrevious->m_tValue.m_pkAnimation == pkAnimation;
    const ListNode<AnimationInfo_t>* pkLast = m_kAnimationList.GetEnd().GetNode();
    // In a cyclic chain, the last entry finishing sends the position back to the first entry with
    // a new start time, and counts as the current one so that the first entry is then started or
    // waited for.
    if (m_bCyclic && eStatus == CGUIAnimation::ANIMATION_FINISHED && pkLast != nullptr &&
        pkLast->m_tValue.m_pkAnimation == pkAnimation)
    {
        m_uiStartTime = Timer().GetTime();
        SetPositionToFirst();
        bFromCurrent = true;
    }
    if (eStatus == CGUIAnimation::ANIMATION_DELETED)
    {
        // A deleted animation at the position is stepped over before its entries go.
        if (!PositionPastEnd() && m_kNextChainedAnimation->m_pkAnimation == pkAnimation)
        {
            ++m_kNextChainedAnimation;
        }
        RemoveEntries(pkAnimation);
    }
    // Reports from other animations, or from any animation once the position is past the end,
    // change nothing more.
    if (!bFromCurrent || PositionPastEnd())
    {
        return;
    }
    if (eStatus == CGUIAnimation::ANIMATION_STOPPED || eStatus == CGUIAnimation::ANIMATION_FINISHED ||
        eStatus == CGUIAnimation::ANIMATION_DELETED)
    {
        // The next entry's offset is its wait; an offset of 0 starts it within this same call.
        if (m_kNextChainedAnimation->m_uiOffset > 0)
        {
            Wait(m_kNextChainedAnimation->m_uiOffset);
        }
        else
        {
            StartNextAnimation();
        }
    }
}

// --- stream ------------------------------------------------------------------

void CGUIAnimationChain::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("AnimationChain");
    // Versions newer than this code writes are refused; older ones leave out the fields they lack,
    // and CyclicAnimation is read only from version 2 on.
    const unsigned int uiVersion = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_CLASSVERSION));
    if (uiVersion > ANIMATION_CHAIN_CLASS_VERSION)
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIAnimationChain::ReadFromStream: Incompatible class version! Current version is ") +
                   Zov_String(ANIMATION_CHAIN_CLASS_VERSION) + ", read version is " + Zov_String(uiVersion) + ".\n");
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }
    const int iChainType = rkReader.ReadInt("ChainType");
    // An unknown chain type is logged and read as chained mode rather than refused.
    if (iChainType != PARALLEL_ANIMATION && iChainType != CHAINED_ANIMATION)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIAnimationChain::ReadFromStream: Read invalid chain type. Using "
                                "CHAINED_ANIMATION as default");
        m_eChainType = CHAINED_ANIMATION;
    }
    else
    {
        m_eChainType = static_cast<AnimationChain_t>(iChainType);
    }
    m_uiID = static_cast<unsigned int>(rkReader.ReadInt("AnimationChainID"));
    m_uiStartTime = 0;
    if (uiVersion >= 2)
    {
        m_bCyclic = rkReader.ReadBool("CyclicAnimation");
    }
    const unsigned int uiCount = static_cast<unsigned int>(rkReader.ReadInt("NofAnimations"));
    Zov_File* pkFile = rkReader.GetStreamingFile();
    const unsigned long long ullRemaining = (pkFile != nullptr) ? pkFile->GetRemainingBytes() : 0u;
    // Each entry takes at least cuiMinEntryBytes, so for example 80 bytes left allow at most 10
    // entries; dividing avoids multiplying the count. Without a streaming file the bound is 0, so
    // any nonzero count is refused.
    if (uiCount > ullRemaining / cuiMinEntryBytes)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIAnimationChain::ReadFromStream: Invalid number of animations ") +
                                    Zov_String(uiCount) + ".\n");
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }
    // The existing entries are dropped only after the header has passed its checks.
    RemoveAllAnimations();
    CGUIAnimationHandler& rkHandler = GETANIMATIONHDL;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        rkReader.DeleteCommentTag("Animation");
        const unsigned int uiAnimationID =
            static_cast<unsigned int>(rkReader.ReadInt(CGUIAnimation::XMLTAG_ANIMATIONID));
        const unsigned int uiOffset = static_cast<unsigned int>(rkReader.ReadInt("AnimationOffset"));
        rkReader.DeleteCommentTag("/Animation");
        // An ID that no registered animation has adds nothing.
        AddAnimation(rkHandler.GetAnimation(uiAnimationID), uiOffset);
    }
    rkReader.DeleteCommentTag("/AnimationChain");
    // Collects the first parallel group for the entries just read; nothing starts.
    ResetAnimation();
}

void CGUIAnimationChain::WriteToStream(bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("AnimationChain");
    // The current version and every field are always written, so a written chain reads back
    // through the version 2 path; the class-ID flag is not used.
    rkWriter.WriteInt(static_cast<int>(ANIMATION_CHAIN_CLASS_VERSION), XMLTAG_CLASSVERSION);
    rkWriter.WriteInt(static_cast<int>(m_eChainType), "ChainType");
    rkWriter.WriteInt(static_cast<int>(m_uiID), "AnimationChainID");
    rkWriter.WriteBool(m_bCyclic, "CyclicAnimation");
    rkWriter.WriteInt(static_cast<int>(m_kAnimationList.GetQuantity()), "NofAnimations");
    for (ListNode<AnimationInfo_t>* pkNode = m_kAnimationList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        rkWriter.WriteCommentTag("Animation");
        rkWriter.WriteInt(static_cast<int>(pkNode->m_tValue.m_pkAnimation->GetID()), CGUIAnimation::XMLTAG_ANIMATIONID);
        rkWriter.WriteInt(static_cast<int>(pkNode->m_tValue.m_uiOffset), "AnimationOffset");
        rkWriter.WriteCommentTag("/Animation");
    }
    rkWriter.WriteCommentTag("/AnimationChain");
}
