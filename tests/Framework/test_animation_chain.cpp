// Animation chains on a virtual clock: chained, parallel and cyclic runs and
// the order in which their animations start and end, deletions while a
// chain waits or runs, stopping, pausing, and the chain block of the
// animations file (versions, invalid types, unknown animations).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIAnimationChain.h"
#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamingException.h"
#include "TraceCapture.h"
#include "Zov_MemoryFile.h"
#include "test_animation_support.h"

namespace
{

using TestSupport::ChainBlock;
using TestSupport::CAnimationTestEnv;
using TestSupport::CProbeAnimation;
using TestSupport::CStatusJournal;
using TestSupport::CTraceCapture;

typedef std::vector<std::string> Journal_t;

/// A fresh handler and clock; the journal hears every probe made with Probe.
class AnimationChainTest : public ::testing::Test
{
protected:
    AnimationChainTest() : m_kObserver(&m_kJournal) {}

    /// A registered probe with 10 ms steps.
    CProbeAnimation* Probe(const std::string& kName, unsigned int uiDuration)
    {
        return new CProbeAnimation(kName, uiDuration, nullptr, 10);
    }
    /// The journal hears the animation's reports; called after the animation
    /// joined its chains, so that the journal hears each report before the
    /// chains act on it.
    void Watch(CGUIAnimation* pkAnimation) { pkAnimation->AddAnimationObserver(&m_kObserver); }

    /// A chain of a and b (300 ms each) at the offsets, both watched.
    CGUIAnimationChain* TwoOf300(CGUIAnimationChain::AnimationChain_t eType, bool bCyclic, unsigned int uiOffsetA,
                                 unsigned int uiOffsetB)
    {
        m_kJournal.clear();
        CGUIAnimationChain* pkChain = new CGUIAnimationChain(eType, bCyclic);
        m_pkA = Probe("a", 300);
        m_pkB = Probe("b", 300);
        pkChain->AddAnimation(m_pkA, uiOffsetA);
        pkChain->AddAnimation(m_pkB, uiOffsetB);
        Watch(m_pkA);
        Watch(m_pkB);
        return pkChain;
    }
    CProbeAnimation* m_pkA = nullptr;
    CProbeAnimation* m_pkB = nullptr;

    /// Only the lines of one status.
    Journal_t Only(const std::string& kStatus) const
    {
        Journal_t kLines;
        for (const std::string& rkLine : m_kJournal)
        {
            if (rkLine.size() > kStatus.size() &&
                rkLine.compare(rkLine.size() - kStatus.size(), kStatus.size(), kStatus) == 0)
            {
                kLines.push_back(rkLine);
            }
        }
        return kLines;
    }

    CAnimationTestEnv m_kEnv;
    Journal_t m_kJournal;
    CStatusJournal m_kObserver;
};

/// Binds a memory file with the given XML text to a fresh XML reader while it lives.
class CXmlInput
{
public:
    explicit CXmlInput(const std::string& kText)
        : m_kText(kText),
          m_kFile(reinterpret_cast<unsigned char*>(&m_kText[0]), static_cast<Zov_UInt>(m_kText.size()), FS_READACCESS)
    {
        m_kReader.SetStreamingFile(&m_kFile);
    }
    ~CXmlInput() { m_kReader.ResetStreamingFile(); }

private:
    std::string m_kText;
    Zov_MemoryFile m_kFile;
    CGUIStreamReaderXML m_kReader;
};

} // namespace

TEST_F(AnimationChainTest, ChainedWaitsForEachOffsetAfterThePreviousStopped)
{
    for (bool bCyclic : {false, true})
    {
        CGUIAnimationChain* pkChain = TwoOf300(CGUIAnimationChain::CHAINED_ANIMATION, bCyclic, 0, 200);
        pkChain->AddAnimation(nullptr, 50); // ignored
        EXPECT_EQ(2u, pkChain->GetAnimations()->GetQuantity());
        EXPECT_EQ(500u, pkChain->GetDuration()); // largest offset + duration
        const unsigned int uiStart = m_kEnv.Timer().GetTime();
        pkChain->StartAnimation();
        m_kEnv.Run(1400);
        auto At = [uiStart](unsigned int uiTime, const char* pcWhat) {
            return std::to_string(uiStart + uiTime) + " " + pcWhat;
        };
        Journal_t kExpected = {At(0, "a RUNNING"),   At(300, "a STOPPED"), At(300, "a FINISHED"),
                               At(500, "b RUNNING"), At(800, "b STOPPED"), At(800, "b FINISHED")};
        if (bCyclic)
        {
            // The last one's finish starts the first again at once.
            const Journal_t kMore = {At(800, "a RUNNING"),  At(1100, "a STOPPED"), At(1100, "a FINISHED"),
                                     At(1300, "b RUNNING")};
            kExpected.insert(kExpected.end(), kMore.begin(), kMore.end());
        }
        EXPECT_EQ(kExpected, m_kJournal) << (bCyclic ? "cyclic" : "once");
        EXPECT_EQ(bCyclic, pkChain->IsAnimating());
        m_kEnv.Handler().RemoveAllAnimationChains();
        EXPECT_EQ(1000u, m_kEnv.Timer().GetIdleTime());
    }
}

TEST_F(AnimationChainTest, ChainedRunsAgainAfterItsEndOrAStop)
{
    CTraceCapture kTrace;
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    pkChain->StartAnimation();
    EXPECT_TRUE(kTrace.Contains("WARNING: no animations contained in AnimationChain.\n"));

    CProbeAnimation* pkA = Probe("a", 100);
    CProbeAnimation* pkB = Probe("b", 100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 0);
    Watch(pkA);
    Watch(pkB);
    pkChain->StartAnimation();
    m_kEnv.Run(50);
    // Stopping stops every animation in list order; the stop of the running
    // one moves the chain on, and the walk stops that one too.
    pkChain->StopAnimation();
    EXPECT_FALSE(pkChain->IsAnimating());
    EXPECT_EQ((Journal_t{"0 a RUNNING", "50 a STOPPED", "50 b RUNNING", "50 b STOPPED"}), m_kJournal);
    EXPECT_EQ(1000u, m_kEnv.Timer().GetIdleTime());

    // A new start begins with the first entry again.
    m_kJournal.clear();
    pkChain->StartAnimation();
    m_kEnv.Run(300);
    // With no wait before it, b starts on a's stop, before a reports its finish.
    EXPECT_EQ((Journal_t{"50 a RUNNING", "150 a STOPPED", "150 b RUNNING", "150 a FINISHED", "250 b STOPPED",
                         "250 b FINISHED"}),
              m_kJournal);
    m_kJournal.clear();
    pkChain->StartAnimation();
    m_kEnv.Run(10);
    EXPECT_EQ((Journal_t{"350 a RUNNING"}), m_kJournal);
}

TEST_F(AnimationChainTest, ParallelStartsGroupsAtTheirOffsets)
{
    for (bool bCyclic : {false, true})
    {
        CGUIAnimationChain* pkChain = TwoOf300(CGUIAnimationChain::PARALLEL_ANIMATION, bCyclic, 0, 500);
        const unsigned int uiStart = m_kEnv.Timer().GetTime();
        auto At = [uiStart](unsigned int uiTime, const char* pcWhat) {
            return std::to_string(uiStart + uiTime) + " " + pcWhat;
        };
        pkChain->StartAnimation();
        m_kEnv.Run(1400);
        Journal_t kExpected;
        if (!bCyclic)
        {
            // The last wait is b's 300 ms; b still ends with its own last
            // step, then the chain resets and ends.
            kExpected = {At(0, "a RUNNING"),   At(300, "a STOPPED"), At(300, "a FINISHED"),
                         At(500, "b RUNNING"), At(800, "b STOPPED"), At(800, "b FINISHED")};
            EXPECT_EQ(300u, m_pkB->m_kApplied.back());
            EXPECT_FALSE(pkChain->IsAnimating());
        }
        else
        {
            // After b starts, the chain waits GetDuration() - 500 = 300 ms and
            // starts a again.
            kExpected = {At(0, "a RUNNING"),    At(300, "a STOPPED"),  At(300, "a FINISHED"),
                         At(500, "b RUNNING"),  At(800, "a RUNNING"),  At(800, "b STOPPED"),
                         At(800, "b FINISHED"), At(1100, "a STOPPED"), At(1100, "a FINISHED"),
                         At(1300, "b RUNNING")};
            EXPECT_TRUE(pkChain->IsAnimating());
        }
        EXPECT_EQ(kExpected, m_kJournal) << (bCyclic ? "cyclic" : "once");
        m_kEnv.Handler().RemoveAllAnimationChains();
        EXPECT_EQ(1000u, m_kEnv.Timer().GetIdleTime());
    }
}

TEST_F(AnimationChainTest, CyclicParallelWithOneEntryDoesNotRepeat)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
    CProbeAnimation* pkA = Probe("a", 100);
    pkChain->AddAnimation(pkA, 0);
    Watch(pkA);
    pkChain->StartAnimation();
    m_kEnv.Run(500);
    EXPECT_EQ((Journal_t{"0 a RUNNING", "100 a STOPPED", "100 a FINISHED"}), m_kJournal);
    EXPECT_FALSE(pkChain->IsAnimating());
}

TEST_F(AnimationChainTest, ParallelKeepsEntriesSortedAndStartsEqualOffsetsTogether)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    CProbeAnimation* pkA = Probe("a", 50);
    CProbeAnimation* pkB = Probe("b", 50);
    CProbeAnimation* pkC = Probe("c", 50);
    pkChain->AddAnimation(pkA, 100);
    pkChain->AddAnimation(pkB, 0);
    pkChain->AddAnimation(pkC, 100);
    ASSERT_EQ(3u, pkChain->GetAnimations()->GetQuantity());
    EXPECT_EQ(pkB, pkChain->GetAnimation(0));
    EXPECT_EQ(pkA, pkChain->GetAnimation(1));
    EXPECT_EQ(pkC, pkChain->GetAnimation(2));
    EXPECT_EQ(nullptr, pkChain->GetAnimation(3));
    Watch(pkA);
    Watch(pkB);
    Watch(pkC);
    pkChain->StartAnimation();
    m_kEnv.Run(300);
    // a and c start together in list order; the timer serves the later one first.
    EXPECT_EQ((Journal_t{"0 b RUNNING", "50 b STOPPED", "50 b FINISHED", "100 a RUNNING", "100 c RUNNING",
                         "150 c STOPPED", "150 c FINISHED", "150 a STOPPED", "150 a FINISHED"}),
              m_kJournal);

    // A chain whose first group starts late waits for it.
    m_kJournal.clear();
    CGUIAnimationChain* pkLate = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    CProbeAnimation* pkD = Probe("d", 50);
    pkLate->AddAnimation(pkD, 70);
    Watch(pkD);
    pkLate->StartAnimation();
    m_kEnv.Run(200);
    EXPECT_EQ((Journal_t{"370 d RUNNING", "420 d STOPPED", "420 d FINISHED"}), m_kJournal);
}

TEST_F(AnimationChainTest, ParallelTakesInAnEarlierAnimationAddedWhileItWaits)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    CProbeAnimation* pkA = Probe("a", 50);
    CProbeAnimation* pkB = Probe("b", 50);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 400);
    Watch(pkA);
    Watch(pkB);
    pkChain->StartAnimation();
    m_kEnv.Run(100);
    // Waiting for b at 400; c at 250 comes first, b after it.
    CProbeAnimation* pkC = Probe("c", 50);
    pkChain->AddAnimation(pkC, 250);
    Watch(pkC);
    m_kEnv.Run(600);
    EXPECT_EQ((Journal_t{"0 a RUNNING", "250 c RUNNING", "400 b RUNNING"}), Only("RUNNING"));
    EXPECT_FALSE(pkChain->IsAnimating());
}

TEST_F(AnimationChainTest, DeletingTheNextAnimationMovesTheChainOn)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    CProbeAnimation* pkA = Probe("a", 100);
    CProbeAnimation* pkB = Probe("b", 100);
    CProbeAnimation* pkC = Probe("c", 100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 200);
    pkChain->AddAnimation(pkC, 0);
    Watch(pkA);
    Watch(pkC);
    pkChain->StartAnimation();
    m_kEnv.Run(150); // a ended at 100; the chain waits for b until 300
    EXPECT_TRUE(m_kEnv.Handler().RemoveAnimation(pkB));
    EXPECT_EQ(2u, pkChain->GetAnimations()->GetQuantity());
    m_kEnv.Run(300);
    EXPECT_EQ((Journal_t{"0 a RUNNING", "100 a STOPPED", "100 a FINISHED", "300 c RUNNING", "400 c STOPPED",
                         "400 c FINISHED"}),
              m_kJournal);

    // Deleting the running animation goes on with the next one at once (the
    // journal names a probe by ID once its probe part is gone).
    m_kJournal.clear();
    pkChain->StartAnimation();
    m_kEnv.Run(50);
    EXPECT_TRUE(m_kEnv.Handler().RemoveAnimation(pkA));
    EXPECT_EQ((Journal_t{"450 a RUNNING", "500 1 STOPPED", "500 c RUNNING", "500 1 DELETED"}), m_kJournal);
    EXPECT_EQ(1u, pkChain->GetAnimations()->GetQuantity());
    m_kEnv.Run(150);

    // In a parallel chain a deleted animation leaves its group; the next
    // group becomes the first.
    CGUIAnimationChain* pkParallel = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    CProbeAnimation* pkD = Probe("d", 100);
    CProbeAnimation* pkE = Probe("e", 100);
    pkParallel->AddAnimation(pkD, 0);
    pkParallel->AddAnimation(pkE, 100);
    EXPECT_TRUE(m_kEnv.Handler().RemoveAnimation(pkD));
    EXPECT_FALSE(pkParallel->IsAnimating()); // an idle chain stays idle
    m_kJournal.clear();
    Watch(pkE);
    pkParallel->StartAnimation();
    m_kEnv.Run(300);
    EXPECT_EQ((Journal_t{"750 e RUNNING", "850 e STOPPED", "850 e FINISHED"}), m_kJournal);
}

TEST_F(AnimationChainTest, DeletingAChainDeletesItsAnimationsAndLeavesNoEntry)
{
    bool bA = false;
    bool bB = false;
    bool bShared = false;
    CGUIAnimationChain* pkFirst = new CGUIAnimationChain();
    CGUIAnimationChain* pkSecond = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    CProbeAnimation* pkA = Probe("a", 300);
    CProbeAnimation* pkB = Probe("b", 300);
    CProbeAnimation* pkShared = Probe("s", 300);
    CProbeAnimation* pkOther = Probe("o", 300);
    pkA->m_pbDestroyed = &bA;
    pkB->m_pbDestroyed = &bB;
    pkShared->m_pbDestroyed = &bShared;
    pkFirst->AddAnimation(pkA, 0);
    pkFirst->AddAnimation(pkShared, 100);
    pkFirst->AddAnimation(pkB, 0);
    pkSecond->AddAnimation(pkShared, 0);
    pkSecond->AddAnimation(pkOther, 50);
    pkFirst->StartAnimation();
    pkSecond->StartAnimation();
    m_kEnv.Run(120);

    // The first chain runs a and waits; deleting it deletes a, b and the
    // shared one, which also leaves the second chain.
    EXPECT_TRUE(m_kEnv.Handler().RemoveAnimationChain(pkFirst));
    EXPECT_TRUE(bA);
    EXPECT_TRUE(bB);
    EXPECT_TRUE(bShared);
    EXPECT_EQ(1u, pkSecond->GetAnimations()->GetQuantity());
    EXPECT_EQ(pkOther, m_kEnv.Handler().GetAnimation(pkOther->GetID()));
    EXPECT_EQ(1u, m_kEnv.Handler().GetAllAnimations().GetQuantity());

    // The second chain, deleted from a report of its own animation.
    CStatusJournal kDeleter(&m_kJournal, false);
    kDeleter.m_kAction = [&](CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation*) {
        if (eStatus == CGUIAnimation::ANIMATION_FINISHED) m_kEnv.Handler().RemoveAnimationChain(pkSecond);
    };
    pkOther->AddAnimationObserver(&kDeleter);
    m_kEnv.Run(600);
    EXPECT_TRUE(m_kEnv.Handler().GetAnimationChains().IsEmpty());
    EXPECT_TRUE(m_kEnv.Handler().GetAllAnimations().IsEmpty());
    EXPECT_EQ(1000u, m_kEnv.Timer().GetIdleTime());

    // A chain that waits, deleted: its wait goes with it.
    CGUIAnimationChain* pkWaiting = new CGUIAnimationChain();
    pkWaiting->AddAnimation(Probe("w", 100), 500);
    pkWaiting->StartAnimation();
    EXPECT_TRUE(pkWaiting->IsAnimating());
    delete pkWaiting;
    EXPECT_TRUE(m_kEnv.Handler().GetAllAnimations().IsEmpty());
    EXPECT_EQ(1000u, m_kEnv.Timer().GetIdleTime());
}

TEST_F(AnimationChainTest, PauseHoldsTheWaitAndTheRunningAnimations)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    CProbeAnimation* pkA = Probe("a", 100);
    CProbeAnimation* pkB = Probe("b", 100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 200);
    Watch(pkB);
    pkChain->StartAnimation();
    m_kEnv.Run(150); // waiting for b since 100
    pkChain->PauseAnimation();
    EXPECT_TRUE(pkChain->IsPaused());
    EXPECT_FALSE(pkChain->IsAnimating());
    m_kEnv.Run(1000);
    pkChain->ContinueAnimation(); // at 1150: 150 ms of the wait are left
    EXPECT_FALSE(pkChain->IsPaused());
    m_kEnv.Run(300);
    EXPECT_EQ((Journal_t{"1300 b RUNNING", "1400 b STOPPED", "1400 b FINISHED"}), m_kJournal);

    // Paused while an animation runs: the animation pauses with it.
    m_kJournal.clear();
    pkChain->StartAnimation();
    m_kEnv.Run(30);
    pkChain->PauseAnimation();
    EXPECT_TRUE(pkA->IsPaused());
    m_kEnv.Run(500);
    pkChain->ContinueAnimation();
    EXPECT_TRUE(pkA->IsAnimating());
    m_kEnv.Run(70);
    EXPECT_EQ(100u, pkA->m_kApplied.back());
}

TEST_F(AnimationChainTest, ChainBlockIsReadInAllVersions)
{
    CTraceCapture kTrace;
    CGUIAnimationHandler& rkHandler = m_kEnv.Handler();
    CProbeAnimation* pkA = Probe("a", 50);
    CProbeAnimation* pkB = Probe("b", 50);
    CProbeAnimation* pkC = Probe("c", 50);
    pkA->SetID(11);
    pkB->SetID(12);
    pkC->SetID(13);

    struct Case_t
    {
        const char* pcName;
        std::string kBlock;
        CGUIAnimationChain::AnimationChain_t eType;
        bool bCyclic;
        std::vector<CGUIAnimation*> kOrder;
    };
    const std::vector<Case_t> kCases = {
        // Parallel entries are sorted by offset, equal ones in file order.
        {"parallel", ChainBlock(2, 0, 40, "true", {{11, 100}, {12, 0}, {13, 100}}),
         CGUIAnimationChain::PARALLEL_ANIMATION, true, {pkB, pkA, pkC}},
        // Version 1 has no cyclic flag.
        {"version 1", ChainBlock(1, 1, 41, nullptr, {{13, 0}, {11, 30}}), CGUIAnimationChain::CHAINED_ANIMATION,
         false, {pkC, pkA}},
        // An entry naming no registered animation is dropped.
        {"unknown id", ChainBlock(2, 1, 42, "false", {{12, 0}, {99, 10}}), CGUIAnimationChain::CHAINED_ANIMATION,
         false, {pkB}},
        // An invalid type reads as chained.
        {"invalid type", ChainBlock(2, 7, 43, "false", {{11, 0}}), CGUIAnimationChain::CHAINED_ANIMATION, false,
         {pkA}},
    };
    for (const Case_t& rkCase : kCases)
    {
        CGUIAnimationChain* pkChain = new CGUIAnimationChain();
        pkChain->AddAnimation(pkA, 5); // emptied by the read
        {
            CXmlInput kInput(rkCase.kBlock);
            pkChain->ReadFromStream();
        }
        EXPECT_EQ(rkCase.eType, pkChain->GetChainType()) << rkCase.pcName;
        EXPECT_EQ(rkCase.bCyclic, pkChain->GetCyclicAnimation()) << rkCase.pcName;
        ASSERT_EQ(rkCase.kOrder.size(), pkChain->GetAnimations()->GetQuantity()) << rkCase.pcName;
        for (size_t i = 0; i < rkCase.kOrder.size(); ++i)
        {
            EXPECT_EQ(rkCase.kOrder[i], pkChain->GetAnimation(static_cast<unsigned int>(i))) << rkCase.pcName;
        }
        EXPECT_EQ(pkChain, rkHandler.GetAnimationChain(pkChain->GetID())) << rkCase.pcName;
        pkChain->RemoveAllAnimations();
    }
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIAnimationChain::ReadFromStream: Read invalid chain type. Using "
                                "CHAINED_ANIMATION as default"));
    EXPECT_EQ(41u, rkHandler.GetAnimationChain(41)->GetID());

    // A newer block is refused with a streaming exception.
    CGUIAnimationChain* pkNewer = new CGUIAnimationChain();
    {
        CXmlInput kInput(ChainBlock(3, 0, 44, "true", {}));
        EXPECT_THROW(pkNewer->ReadFromStream(), CGUIStreamingException);
    }
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIAnimationChain::ReadFromStream: Incompatible class version! Current "
                                "version is 2, read version is 3.\n"));
    // A count the rest of the block cannot hold is refused before reading on.
    {
        CXmlInput kInput(ChainBlock(2, 0, 45, "true", {{11, 0}}, 100000));
        EXPECT_THROW(pkNewer->ReadFromStream(), CGUIStreamingException);
    }
    // Chains read while their animations were loaded keep them alive.
    EXPECT_EQ(3u, rkHandler.GetAllAnimations().GetQuantity());
}
