// Commands and the command handler: priority order and stability, delays
// counted down by the loop's clock, the per-phase limit, unfinished and
// additional commands, failing commands, the nesting limit of additional
// commands, streaming, and commands handed over from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "GUICommandHandler.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIInputTestSupport.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "TraceCapture.h"
#include "Zov_MemoryFile.h"

using TestSupport::CInputTestEnv;
using TestSupport::CTraceCapture;

namespace
{

// Names of the commands in the order their Do ran.
typedef std::vector<std::string> Journal;
// Class ID that the test factory maps to CJournalCmd and that its header writes.
const int ciJournalCmdID = 77;

/// Journals its name on every Do and may run an action there.
class CJournalCmd : public CGUICommand
{
public:
    // The priority and the delay go straight to the base command; the XML tag is set right away so
    // that writing works.
    CJournalCmd(Journal* pkJournal, const std::string& kName, unsigned int uiPriority = 0, unsigned int uiDelay = 0)
        : CGUICommand(uiPriority, uiDelay, true), m_pkJournal(pkJournal), m_kName(kName)
    {
        SetXMLTag("JournalCmd");
    }
    // The run counter goes up before the action runs, so an action that checks m_iRuns >= 3
    // finishes the command in its third run.
    void Do() override
    {
        ++m_iRuns;
        if (m_pkJournal) m_pkJournal->push_back(m_kName);
        if (m_kAction) m_kAction(*this);
    }
    void WriteToStream(bool bWriteClassID) override
    {
        // Header with ID 77 and version 1, then the base fields without a second class ID, then
        // the footer.
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, ciJournalCmdID, 1);
        CGUICommand::WriteToStream(false);
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        // Both version bounds are 1.
        ReadStreamingHeader(1, 1);
        CGUICommand::ReadFromStream();
    }

    // May be null, as for streamed commands and the thread tests; then Do journals nothing.
    Journal* m_pkJournal;
    std::string m_kName;
    // Number of times Do has run, read by the tests to follow delays and finishing.
    int m_iRuns = 0;
    // Optional hook that runs at the end of each Do; tests use it to end runs, set delays or queue
    // more commands.
    std::function<void(CJournalCmd&)> m_kAction;
};

// Its Do always throws, to test how the handler deals with a failing command.
class CThrowingCmd : public CGUICommand
{
public:
    CThrowingCmd() : CGUICommand(0, 0, true) {}
    void Do() override { throw std::runtime_error("broken"); }
};

class CCommandFactory : public CGUIFactory
{
public:
    // Only ID 77 gives a command, one named "streamed" with no journal; every other ID gives null.
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        return static_cast<int>(eID) == ciJournalCmdID ? new CJournalCmd(nullptr, "streamed") : nullptr;
    }
};

class CommandHandlerTest : public ::testing::Test
{
protected:
    CGUICommandHandler& Handler() { return GETCMDHDL; }
    // Makes a command that writes to this test's journal; the tests hand the raw pointer to
    // Execute.
    CJournalCmd* Cmd(const std::string& kName, unsigned int uiPriority = 0, unsigned int uiDelay = 0)
    {
        return new CJournalCmd(&m_kJournal, kName, uiPriority, uiDelay);
    }
    /// One loop pass after the virtual clock moved on by uiMs.
    void Pass(unsigned int uiMs = 0)
    {
        // Moves the virtual clock first, so the phase in Idle sees uiMs passed since the last one.
        m_kEnv.Advance(uiMs);
        m_kEnv.Idle();
    }

    CInputTestEnv m_kEnv;
    Journal m_kJournal;
};

TEST_F(CommandHandlerTest, DueCommandsRunByPriorityAndKeepTheirOrderWithinOne)
{
    // Lower numbers run first: expected b0, d0, e3, a5, c5, and commands with the same priority
    // keep the order they arrived in.
    Handler().Execute(Cmd("a5", 5));
    Handler().Execute(Cmd("b0", 0));
    Handler().Execute(Cmd("c5", 5));
    Handler().Execute(Cmd("d0", 0));
    Handler().Execute(Cmd("e3", 3));
    Pass();
    EXPECT_EQ(Journal({"b0", "d0", "e3", "a5", "c5"}), m_kJournal);
    EXPECT_EQ(0u, Handler().GetNumberOfQueuedCommands());
    // With both queues empty the handler reports the full idle time of 1000.
    EXPECT_EQ(1000u, Handler().GetIdleTime()) << "empty queues";
}

TEST_F(CommandHandlerTest, UnfinishedCommandsStayAheadOfLaterArrivalsOfEqualPriority)
{
    CJournalCmd* pkLong = Cmd("long", 1);
    // Finishes in its third run; until then the handler runs it again in every phase.
    pkLong->m_kAction = [](CJournalCmd& rkCmd) { rkCmd.SetToBeFinished(rkCmd.m_iRuns >= 3); };
    Handler().Execute(pkLong);
    Pass();
    EXPECT_EQ(0u, Handler().GetIdleTime()) << "an unfinished command keeps the loop awake";
    // The same priority as the unfinished command but arrives later, so it must run after it in
    // the next phase.
    Handler().Execute(Cmd("late", 1));
    Handler().Execute(Cmd("urgent", 0));
    Pass();
    Pass();
    // Pass 1 gives long; pass 2 gives urgent, then long ahead of late; pass 3 runs long for the
    // third time and finishes it.
    EXPECT_EQ(Journal({"long", "urgent", "long", "late", "long"}), m_kJournal);
    EXPECT_EQ(1000u, Handler().GetIdleTime());
}

TEST_F(CommandHandlerTest, DelayIsCountedDownByTheTimeBetweenPhases)
{
    CJournalCmd* pkCmd = Cmd("delayed", 0, 50);
    // pkHold keeps the command alive after the handler lets go of it, so the test can still read
    // its counter and queue it again.
    CGUICommandPtr pkHold(pkCmd);
    Handler().Execute(pkHold);
    // The idle time is the delay of the next due command, here 50.
    EXPECT_EQ(50u, Handler().GetIdleTime());
    const unsigned int auiExpected[] = {30, 10, 0};
    for (unsigned int uiLeft : auiExpected)
    {
        Pass(20);
        // Passes of 20 ms take the delay from 50 to 30, 10 and then 0; reaching 0 only moves the
        // command, it does not run yet.
        EXPECT_EQ(uiLeft, pkCmd->GetTimeUntilNextExecution());
        EXPECT_EQ(0, pkCmd->m_iRuns);
    }
    Pass(20);
    EXPECT_EQ(1, pkCmd->m_iRuns) << "moved to the working queue and run in the fourth phase";

    // A command that sets a new delay in its Do waits for it again.
    pkCmd->m_kAction = [](CJournalCmd& rkCmd) {
        rkCmd.SetToBeFinished(rkCmd.m_iRuns >= 3);
        // Each run sets a new delay of 300 and finishes the command only from its third run on, so
        // after run 2 it waits again.
        rkCmd.SetTimeUntilNextExecution(300);
    };
    Handler().Execute(pkHold);
    Pass();
    EXPECT_EQ(2, pkCmd->m_iRuns);
    Pass(10);
    // 10 ms of the 300 have passed, so 290 are left and the idle time shows that.
    EXPECT_EQ(290u, Handler().GetIdleTime());
    Pass(290);
    // Pass(290) brings the delay to 0 and the zero-length pass runs it, the same two steps as
    // above.
    Pass(0);
    EXPECT_EQ(3, pkCmd->m_iRuns);
}

TEST_F(CommandHandlerTest, ACommandQueuedTwiceWaitsItsDelayOncePerPhaseAndRunsTwice)
{
    // The delay belongs to the command, not to the queue entry: each phase
    // counts it down once, and each entry runs only when it is due.
    CJournalCmd* pkCmd = Cmd("twice", 0, 100);
    // Resets the delay after each run, so the second entry has to wait the full 100 ms again after
    // the first entry ran.
    pkCmd->m_kAction = [](CJournalCmd& rkCmd) { rkCmd.SetTimeUntilNextExecution(100); };
    CGUICommandPtr pkHold(pkCmd);
    std::vector<unsigned int> kRunTimes;
    unsigned int uiNow = 0;
    Handler().Execute(pkHold);
    for (; uiNow < 400; uiNow += 20)
    {
        // The second entry is queued 20 ms after the first, which is why the second run must come
        // at 120 ms or later.
        if (uiNow == 20) Handler().Execute(pkHold);
        Pass(20);
        while (kRunTimes.size() < static_cast<size_t>(pkCmd->m_iRuns)) kRunTimes.push_back(uiNow + 20);
    }
    ASSERT_EQ(2u, kRunTimes.size());
    EXPECT_GE(kRunTimes[0], 100u);
    EXPECT_GE(kRunTimes[1], 120u);
    EXPECT_EQ(0u, Handler().GetNumberOfQueuedCommands());
}

TEST_F(CommandHandlerTest, OneHundredFiftyDueCommandsTakeTwoPhases)
{
    // Same priority, so the runs keep the arrival order 0 to 149.
    for (int i = 0; i < 150; ++i)
    {
        Handler().Execute(Cmd(std::to_string(i)));
    }
    Pass();
    // At most 100 commands run in one phase: the first pass ends at "99" and leaves 50 in the
    // queue.
    ASSERT_EQ(100u, m_kJournal.size());
    EXPECT_EQ("99", m_kJournal.back());
    EXPECT_EQ(0u, Handler().GetIdleTime()) << "due commands are left";
    EXPECT_EQ(50u, Handler().GetNumberOfQueuedCommands());
    Pass();
    ASSERT_EQ(150u, m_kJournal.size());
    EXPECT_EQ("149", m_kJournal.back());
    EXPECT_EQ(1000u, Handler().GetIdleTime());
}

TEST_F(CommandHandlerTest, AdditionalCommandsRunAfterTheirFinishedParent)
{
    CJournalCmd* pkParent = Cmd("parent");
    CGUICommandPtr pkHold(pkParent);
    CJournalCmd* pkChild = Cmd("child");
    // Marked true, so the grandchild entry is removed after its first run.
    pkChild->AddAdditionalCmd(Cmd("grandchild"), true);
    CJournalCmd* pkSlow = Cmd("slow");
    pkSlow->m_kAction = [](CJournalCmd& rkCmd) { rkCmd.SetToBeFinished(rkCmd.m_iRuns >= 2); };
    pkParent->AddAdditionalCmd(pkChild, false);
    // The slow entry is removed after it runs; since it is still unfinished, the handler takes it
    // over.
    pkParent->AddAdditionalCmd(pkSlow, true);
    // An empty entry; running the chain must step over it.
    pkParent->AddAdditionalCmd(CGUICommandPtr(), false);
    Handler().Execute(Cmd("other"));
    Handler().Execute(pkHold);
    Pass();
    // Additional commands run right after their parent, depth first: child, then grandchild, then
    // slow.
    EXPECT_EQ(Journal({"other", "parent", "child", "grandchild", "slow"}), m_kJournal);
    // Of child, slow and the empty entry, only slow was marked for removal, so two are left.
    EXPECT_EQ(2u, pkParent->GetNumberOfAdditionalCmds()) << "the one-time entry is gone";
    EXPECT_EQ(0u, pkChild->GetNumberOfAdditionalCmds());
    EXPECT_TRUE(Handler().IsCommandInQueue(pkSlow)) << "unfinished: handed to the handler";

    m_kJournal.clear();
    Pass();
    EXPECT_EQ(Journal({"slow"}), m_kJournal);
    Handler().Execute(pkHold);
    Pass();
    // Running the parent again gives parent and child only, because slow and grandchild were
    // removed.
    EXPECT_EQ(Journal({"slow", "parent", "child"}), m_kJournal) << "the kept entry runs every time";
}

TEST_F(CommandHandlerTest, FailingCommandIsTracedAndRemovedAndThePhaseGoesOn)
{
    CThrowingCmd* pkBad = new CThrowingCmd();
    CGUICommandPtr pkHold(pkBad);
    // Never runs, because the parent's Do throws before its additional commands get a turn.
    pkBad->AddAdditionalCmd(Cmd("never"), false);
    Handler().Execute(pkHold);
    Handler().Execute(Cmd("next"));
    CTraceCapture kTrace;
    Pass();
    EXPECT_EQ(Journal({"next"}), m_kJournal);
    EXPECT_FALSE(Handler().IsCommandInQueue(pkHold));
    EXPECT_TRUE(pkBad->IsFinished());
    char acAddress[32];
    // The address is printed with the same %p format the trace uses, so the expected text matches
    // exactly.
    std::snprintf(acAddress, sizeof(acAddress), "%p", static_cast<void*>(pkBad));
    EXPECT_TRUE(kTrace.Contains(std::string("DEBUG: CGUICommandHandler::Process: Caught an exception from command #") +
                                acAddress + " ("));
    // Only the end of the class name is checked, so any prefix the runtime adds to the name is
    // allowed.
    EXPECT_TRUE(kTrace.Contains("CThrowingCmd)\n"));
    Handler().Execute(Cmd("later"));
    Pass();
    EXPECT_EQ(Journal({"next", "later"}), m_kJournal) << "the loop goes on";
}

TEST_F(CommandHandlerTest, AChainThatContainsItselfStopsAtTheNestingLimit)
{
    CJournalCmd* pkLoop = Cmd("loop");
    CGUICommandPtr pkHold(pkLoop);
    // The command becomes its own additional command, so each run starts the same chain again.
    pkLoop->AddAdditionalCmd(pkHold, false);
    Handler().Execute(pkHold);
    Handler().Execute(Cmd("next", 1));
    CTraceCapture kTrace;
    Pass();
    // The first run plus one per level of nesting: with the limit of 32 named in the trace, the
    // command runs 33 times.
    EXPECT_EQ(1 + static_cast<int>(CGUICommand::MAX_ADDITIONAL_CMD_DEPTH), pkLoop->m_iRuns);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUICommand::ExecuteAdditionalCmds: Additional commands nested deeper than 32"));
    // next has priority 1, so it runs last; seeing it in the journal shows the phase went on after
    // the limit was hit.
    EXPECT_EQ("next", m_kJournal.back());
    // Empties the list that holds the command itself before pkHold goes out of scope.
    pkLoop->RemoveAllAdditionalCmds();
}

TEST_F(CommandHandlerTest, CommandsQueuedOrRemovedFromInsideDoAreSafe)
{
    CJournalCmd* pkSpawner = Cmd("spawner");
    pkSpawner->m_kAction = [this](CJournalCmd&) {
        Handler().Execute(Cmd("spawned"));
        // Empties the queues while this command runs: its own entry goes.
        Handler().DeInit();
    };
    Handler().Execute(pkSpawner);
    Handler().Execute(Cmd("dropped", 5));
    Pass();
    EXPECT_EQ(Journal({"spawner"}), m_kJournal);
    EXPECT_EQ(0u, Handler().GetNumberOfQueuedCommands());

    CJournalCmd* pkQueuer = Cmd("queuer");
    // Commands queued from inside Do wait for the next phase.
    pkQueuer->m_kAction = [this](CJournalCmd&) { Handler().Execute(Cmd("spawned")); };
    Handler().Execute(pkQueuer);
    Pass();
    EXPECT_EQ("queuer", m_kJournal.back()) << "queued during a phase: runs in the next one";
    Pass();
    EXPECT_EQ("spawned", m_kJournal.back());
}

TEST_F(CommandHandlerTest, NullCommandsAreRefused)
{
    CTraceCapture kTrace;
    EXPECT_FALSE(Handler().Execute(CGUICommandPtr()));
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUICommandHandler::Execute: Command pointer is NULL.\n"));
    // A null command here must also produce a trace entry and nothing else.
    Handler().SetTimeUntilNextExecution(nullptr, 5);
    EXPECT_TRUE(kTrace.Contains("CGUICommandHandler::SetTimeUntilNextExecution: Command pointer is NULL.\n"));
}

TEST_F(CommandHandlerTest, AdditionalCommandsSurviveAStreamRoundTrip)
{
    // Lets the load build CJournalCmd from ID 77.
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CCommandFactory(), true);
    CGUICommandPtr pkParent(new CJournalCmd(nullptr, "parent"));
    pkParent->AddAdditionalCmd(new CJournalCmd(nullptr, "one"), true);
    pkParent->AddAdditionalCmd(new CJournalCmd(nullptr, "two"), false);
    // An empty entry that the writer still counts, so the text says 3 entries.
    pkParent->AddAdditionalCmd(CGUICommandPtr(), true);

    // A fixed 4096-byte buffer; the file's position after writing gives the length of the text.
    std::string kBuffer(4096, '\0');
    Zov_MemoryFile kOut(&kBuffer[0], static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kOut);
        // The writer's scope ends before the text length is read from kOut.
        kWriter.WriteCommandToFile(pkParent);
    }
    std::string kText = kBuffer.substr(0, kOut.GetPosition());
    EXPECT_NE(std::string::npos, kText.find("<AdditionalCmdCount>3</AdditionalCmdCount>")) << kText;

    Zov_MemoryFile kIn(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
    // The reader is set up on kIn before the load and stays in scope while it runs.
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(&kIn);
    CGUICommandPtr pkRead = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    ASSERT_TRUE(static_cast<bool>(pkRead));
    // Three entries were written but two come back, because the empty one is not rebuilt.
    ASSERT_EQ(2u, pkRead->GetNumberOfAdditionalCmds()) << "the empty entry is skipped";
    EXPECT_TRUE(static_cast<bool>(pkRead->GetAdditionalCmd(1)));
    // Index 2 is past the two entries read back and gives an empty pointer.
    EXPECT_FALSE(static_cast<bool>(pkRead->GetAdditionalCmd(2)));

    // Running it shows the flags that were read: the one-time entry goes.
    Handler().Execute(pkRead);
    Pass();
    // Entry "one" was marked for removal, so only "two" is left after the run.
    EXPECT_EQ(1u, pkRead->GetNumberOfAdditionalCmds());
}

TEST(CommandHandlerThreads, ExecuteFromAWorkerWakesTheIdleLoop)
{
    // Real waits: the loop sleeps in its input wait of 1000 ms (nothing is
    // due) until the worker's command ends it.
    TestSupport::CGUITestScope<> kScope;
    TestSupport::CScriptedInputMedia* pkMedia = new TestSupport::CScriptedInputMedia();
    CGUIComponentManager::GetInstance().SetInputMedia(pkMedia);
    {
        TestSupport::CTestRoot kRoot(400, 300);
        CGUICommandHandler& rkHandler = GETCMDHDL;
        std::atomic<bool> bIdling{false};
        std::atomic<unsigned int> uiPollsInWait{0};
        // Counts only the polls made while the loop waits with idle time 1000, which means nothing
        // is due.
        pkMedia->m_kOnPoll = [&](unsigned int) {
            if (pkMedia->LastIdleTime() == 1000)
            {
                ++uiPollsInWait;
                bIdling = true;
            }
        };
        unsigned int uiPollsAtExecute = 0;
        unsigned int uiPollsAtDo = 0;
        CJournalCmd* pkQuit = new CJournalCmd(nullptr, "quit");
        pkQuit->m_kAction = [&](CJournalCmd&) {
            uiPollsAtDo = uiPollsInWait;
            // Ends Run, so the test returns once the worker's command has run on the loop.
            kRoot.Quit();
        };
        CGUICommandPtr pkHold(pkQuit);
        std::thread kWorker([&]() {
            // Waits until the loop is in its long wait, so Execute has to wake it and cannot just
            // be picked up by a busy pass.
            while (!bIdling)
            {
                std::this_thread::yield();
            }
            // Poll count taken right before Execute; the count at Do minus this one is the number
            // of polls the wake-up took.
            uiPollsAtExecute = uiPollsInWait;
            rkHandler.Execute(pkHold);
        });
        kRoot.Run();
        kWorker.join();
        EXPECT_EQ(1, pkQuit->m_iRuns);
        // Without the wake-up the wait would poll about a hundred times more.
        EXPECT_LE(uiPollsAtDo - uiPollsAtExecute, 3u);
    }
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

TEST(CommandHandlerThreads, CommandsFromSeveralThreadsAllRunInTheGUIThread)
{
    TestSupport::CGUITestScope<> kScope;
    TestSupport::CScriptedInputMedia* pkMedia = new TestSupport::CScriptedInputMedia();
    // Keeps RunOnce from blocking in the input wait, so the passes only hand out queued commands.
    pkMedia->m_bNeverWait = true;
    CGUIComponentManager::GetInstance().SetInputMedia(pkMedia);
    {
        TestSupport::CTestRoot kRoot(400, 300);
        CGUICommandHandler& rkHandler = GETCMDHDL;
        const int ciThreads = 4;
        const int ciPerThread = 300;
        std::atomic<int> iRuns{0};
        std::atomic<int> iOtherThread{0};
        const std::thread::id kGUIThread = std::this_thread::get_id();
        std::vector<std::thread> kWriters;
        for (int t = 0; t < ciThreads; ++t)
        {
            kWriters.emplace_back([&, t]() {
                for (int i = 0; i < ciPerThread; ++i)
                {
                    // Priorities 0 to 2 differ between threads and commands, so commands land in
                    // different places in the queue.
                    CJournalCmd* pkCmd = new CJournalCmd(nullptr, "w", static_cast<unsigned int>((i + t) % 3));
                    pkCmd->m_kAction = [&](CJournalCmd&) {
                        // Any Do that runs outside the thread that made the root counts as a
                        // failure.
                        if (std::this_thread::get_id() != kGUIThread) ++iOtherThread;
                        ++iRuns;
                    };
                    rkHandler.Execute(pkCmd);
                }
            });
        }
        // Bounded: a lost command ends the loop with a failure, not a hang.
        for (int iPass = 0; iPass < 100000 && iRuns < ciThreads * ciPerThread; ++iPass)
        {
            kRoot.RunOnce();
        }
        for (std::thread& rkWriter : kWriters) rkWriter.join();
        // Every command is queued now; writers starved by a busy machine may
        // have queued the last ones after the passes above ended.
        for (int iPass = 0; iPass < ciThreads * ciPerThread && iRuns < ciThreads * ciPerThread; ++iPass)
        {
            kRoot.RunOnce();
        }
        // One more pass after all commands ran; the queue must then be empty.
        kRoot.RunOnce();
        EXPECT_EQ(ciThreads * ciPerThread, iRuns.load());
        EXPECT_EQ(0, iOtherThread.load());
        EXPECT_EQ(0u, rkHandler.GetNumberOfQueuedCommands());
    }
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

TEST(CommandHandlerThreads, WorkersQueuingFromTheFirstMomentShareOneHandler)
{
    // Nothing exists yet: the workers' first requests race with the GUI
    // thread's for the command handler, the timer its creation reads and
    // the trace the null command's warning goes to.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Removes the handler, the timer and the trace, so the first GETCMDHDL from any thread has to
    // create them.
    rkManager.DeleteCommandHandler();
    rkManager.DeleteTimer();
    rkManager.DeleteTrace();
    const int ciWorkers = 4;
    const int ciPerWorker = 50;
    std::atomic<bool> bGo{false};
    std::atomic<int> iRuns{0};
    std::vector<CGUICommandHandler*> kSeen(ciWorkers, nullptr);
    std::vector<std::thread> kWorkers;
    for (int w = 0; w < ciWorkers; ++w)
    {
        kWorkers.emplace_back([&, w]() {
            while (!bGo)
            {
                std::this_thread::yield();
            }
            if (w % 2 == 1)
            {
                // Odd workers start with a null command, so the warning races with the trace being
                // created.
                EXPECT_FALSE(GETCMDHDL.Execute(CGUICommandPtr()));
            }
            // Each worker records the handler it got; the checks below demand one and the same
            // handler for all of them.
            kSeen[w] = &GETCMDHDL;
            for (int i = 0; i < ciPerWorker; ++i)
            {
                CJournalCmd* pkCmd = new CJournalCmd(nullptr, "w");
                pkCmd->m_kAction = [&](CJournalCmd&) { ++iRuns; };
                // Each of the 200 commands must be accepted, even while the handler is still being
                // created.
                EXPECT_TRUE(GETCMDHDL.Execute(pkCmd));
            }
        });
    }
    bGo = true;
    CGUICommandHandler& rkHandler = GETCMDHDL;
    for (int iPass = 0; iPass < 100000 && iRuns < ciWorkers * ciPerWorker; ++iPass)
    {
        rkHandler.Process();
    }
    for (std::thread& rkWorker : kWorkers) rkWorker.join();
    // What came after the passes above: at most 100 commands run per phase.
    for (int iPass = 0; iPass < ciWorkers * ciPerWorker && iRuns < ciWorkers * ciPerWorker; ++iPass)
    {
        rkHandler.Process();
    }
    for (CGUICommandHandler* pkSeen : kSeen) EXPECT_EQ(&rkHandler, pkSeen);
    EXPECT_EQ(ciWorkers * ciPerWorker, iRuns.load());
    EXPECT_EQ(0u, rkHandler.GetNumberOfQueuedCommands());
    // Asking again after the workers are done still gives the same handler.
    EXPECT_EQ(&rkHandler, &GETCMDHDL);
}

} // namespace
