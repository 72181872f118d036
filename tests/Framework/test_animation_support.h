// Animations for tests of the animation base, the handler and the chains:
// a probe animation that journals its steps, an observer that journals the
// status reports, and a fixture with a fresh handler and the timer on a
// virtual clock.
#ifndef ONDRIVEL_TEST_ANIMATION_SUPPORT_H
#define ONDRIVEL_TEST_ANIMATION_SUPPORT_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GUIAnimation.h"
#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUITimer.h"

namespace TestSupport
{

inline const char* StatusName(CGUIAnimation::AnimationStatus_t eStatus)
{
    switch (eStatus)
    {
    case CGUIAnimation::ANIMATION_RUNNING: return "RUNNING";
    case CGUIAnimation::ANIMATION_PAUSED: return "PAUSED";
    case CGUIAnimation::ANIMATION_STOPPED: return "STOPPED";
    case CGUIAnimation::ANIMATION_FINISHED: return "FINISHED";
    case CGUIAnimation::ANIMATION_DELETED: return "DELETED";
    }
    return "?";
}

/// The timer's current time.
inline unsigned int TimerNow()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

/// Journals "<name> apply <elapsed>" for every step; an optional action runs
/// after the step (it may delete the animation).
class CProbeAnimation : public CGUIAnimation
{
public:
    CProbeAnimation(const std::string& kName, unsigned int uiDuration, std::vector<std::string>* pkJournal = nullptr,
                    unsigned int uiStepTime = 0, bool bDeleteAfterFinish = false)
        : CGUIAnimation(nullptr, uiDuration, uiStepTime, bDeleteAfterFinish), m_kName(kName), m_pkJournal(pkJournal)
    {
    }
    ~CProbeAnimation() override
    {
        if (m_pbDestroyed) *m_pbDestroyed = true;
    }
    void ApplyAnimation(unsigned int uiElapsedTime) override
    {
        m_kApplied.push_back(uiElapsedTime);
        if (m_kOnApply)
        {
            std::function<void()> kAction = m_kOnApply;
            kAction();
        }
    }
    void InitAttributes() override { ++m_iInits; }

    std::string m_kName;
    std::vector<std::string>* m_pkJournal;
    std::vector<unsigned int> m_kApplied;
    int m_iInits = 0;
    bool* m_pbDestroyed = nullptr;
    std::function<void()> m_kOnApply;
};

/// Journals "<time> <name> <STATUS>" for the status reports of the
/// animations it observes (named by a probe's name, else by ID); an optional
/// action runs after each report.
class CStatusJournal : public CGUIAnimationObserver
{
public:
    explicit CStatusJournal(std::vector<std::string>* pkJournal, bool bWithTime = true)
        : m_pkJournal(pkJournal), m_bWithTime(bWithTime)
    {
    }
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override
    {
        const CProbeAnimation* pkProbe = dynamic_cast<const CProbeAnimation*>(pkAnimation);
        const std::string kName = pkProbe ? pkProbe->m_kName : std::to_string(pkAnimation->GetID());
        std::string kLine = kName + " " + StatusName(eStatus);
        if (m_bWithTime) kLine = std::to_string(TimerNow()) + " " + kLine;
        m_pkJournal->push_back(kLine);
        if (m_kAction)
        {
            std::function<void(CGUIAnimation::AnimationStatus_t, CGUIAnimation*)> kAction = m_kAction;
            kAction(eStatus, pkAnimation);
        }
    }
    std::vector<std::string>* m_pkJournal;
    bool m_bWithTime;
    std::function<void(CGUIAnimation::AnimationStatus_t, CGUIAnimation*)> m_kAction;
};

/// A fresh animation handler and a fresh timer in step mode at 0 for every
/// test; Run advances the clock in steps and serves the timer after each.
class CAnimationTestEnv
{
public:
    CAnimationTestEnv()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteAnimationHandler();
        rkManager.DeleteTimer();
        Timer().SetStepMode(true);
    }
    ~CAnimationTestEnv()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteAnimationHandler();
        rkManager.DeleteTimer();
    }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    CGUIAnimationHandler& Handler() { return CGUIComponentManager::GetInstance().GetAnimationHandler(); }
    void Advance(unsigned int uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
    }
    /// uiTotal ms in steps of uiStep ms, serving the timer after each step.
    void Run(unsigned int uiTotal, unsigned int uiStep = 10)
    {
        for (unsigned int uiDone = 0; uiDone < uiTotal; uiDone += uiStep)
        {
            Advance(uiStep);
            Timer().Process();
        }
    }
};

/// A chain block as the XML writer lays it out; no cyclic flag for a null
/// pcCyclic (version 1); iCount replaces the number of entries when not
/// negative.
inline std::string ChainBlock(int iVersion, int iType, int iID, const char* pcCyclic,
                              const std::vector<std::pair<int, int>>& kEntries, int iCount = -1)
{
    std::string kText = "<AnimationChain>\n<ClassVersion>" + std::to_string(iVersion) + "</ClassVersion>\n" +
                        "<ChainType>" + std::to_string(iType) + "</ChainType>\n<AnimationChainID>" +
                        std::to_string(iID) + "</AnimationChainID>\n";
    if (pcCyclic != nullptr)
    {
        kText += std::string("<CyclicAnimation>") + pcCyclic + "</CyclicAnimation>\n";
    }
    kText += "<NofAnimations>" + std::to_string(iCount < 0 ? static_cast<int>(kEntries.size()) : iCount) +
             "</NofAnimations>\n";
    for (const std::pair<int, int>& rkEntry : kEntries)
    {
        kText += "<Animation>\n<AnimationID>" + std::to_string(rkEntry.first) + "</AnimationID>\n<AnimationOffset>" +
                 std::to_string(rkEntry.second) + "</AnimationOffset>\n</Animation>\n";
    }
    return kText + "</AnimationChain>\n";
}

} // namespace TestSupport

#endif
