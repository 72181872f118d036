// The trace: exact line format per level, the three outputs, lines dropped
// (never waited for) while the trace is busy, and release on exceptions.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIObserver.h"
#include "GUITrace.h"

#include "TraceCapture.h"

#ifdef ONDRIVEL_DESKTOP
#include "SimWin32.h"
#endif

namespace
{

using TestSupport::CLineCapture;
using TestSupport::FromUTF8;

/// Each test gets a fresh trace with a capture output.
class TraceTest : public ::testing::Test
{
protected:
    // Deleting first means each test gets a new trace even if an earlier test left one behind, and
    // Trace() then yields a trace again before the capture is attached.
    void SetUp() override
    {
        CGUIComponentManager::GetInstance().DeleteTrace();
        Trace().AddObserver(&m_kCapture);
    }
    // Deleting the trace also detaches m_kCapture from it, as the last test shows, so the trace
    // holds no link to the capture once the fixture is gone.
    void TearDown() override { CGUIComponentManager::GetInstance().DeleteTrace(); }

    static CGUITrace& Trace() { return CGUIComponentManager::GetInstance().GetTrace(); }

    CLineCapture m_kCapture;
};

TEST_F(TraceTest, EachLevelHasItsExactLineFormat)
{
    // The line number is read on the same source line as GUILOG, so the expected "file(line)"
    // prefix matches the position the macro records.
    const int iErrorLine = __LINE__; GUILOG(GUI_TRACE_ERROR, "Something broke.\n");
    GUILOG(GUI_TRACE_WARNING, "Careful.\n");
    GUILOG(GUI_TRACE_DEBUG, "x\n");
    GUILOGMESSAGE("Hello.\n");

    // Only the error line carries the source position; the warning, debug and info lines start
    // with their level.
    const std::vector<std::string> kExpected = {
        std::string(__FILE__) + "(" + std::to_string(iErrorLine) + "): ERROR: Something broke.\n",
        "WARNING: Careful.\n",
        "DEBUG: x\n",
        "INFO: Hello.\n",
    };
    EXPECT_EQ(m_kCapture.m_kLines, kExpected);
}

TEST_F(TraceTest, OnlyFileAndLineTogetherAddTheSourcePosition)
{
    struct Case
    {
        const char* m_pcFile;
        const char* m_pcLine;
        const char* m_pcExpected;
    };
    // Only when both file and line are non-empty does the "file(line): " prefix appear; for
    // example, "src/x.cpp" and "100" give "src/x.cpp(100): ERROR: t\n".
    const Case kCases[] = {
        {"a", "", "ERROR: t\n"},
        {"", "12", "ERROR: t\n"},
        {"", "", "ERROR: t\n"},
        {"src/x.cpp", "100", "src/x.cpp(100): ERROR: t\n"},
    };
    for (const Case& rkCase : kCases)
    {
        m_kCapture.m_kLines.clear();
        Trace().Log("ERROR: ", "t\n", rkCase.m_pcFile, rkCase.m_pcLine);
        ASSERT_EQ(m_kCapture.m_kLines.size(), 1u);
        EXPECT_EQ(m_kCapture.m_kLines[0], rkCase.m_pcExpected);
    }
}

TEST_F(TraceTest, ThrowingMacroLogsThenThrows)
{
    // The macro throws its first argument, 42, as an int, and it logs exactly one error line
    // before throwing.
    EXPECT_THROW(GUILOG_THROW_EXCEPTION(42, "Fatal.\n"), int);
    ASSERT_EQ(m_kCapture.m_kLines.size(), 1u);
    EXPECT_NE(m_kCapture.m_kLines[0].find("): ERROR: Fatal.\n"), std::string::npos);
}

TEST_F(TraceTest, InactiveTraceWritesNothing)
{
    // A new trace starts active.
    EXPECT_EQ(Trace().GetTraceActive(), CGUITrace::GUITRACE_ACTIVE);
    Trace().SetTraceActive(CGUITrace::GUITRACE_NOT_ACTIVE);
    Trace().Log("DEBUG: ", "lost\n");
    Trace().SetTraceActive(CGUITrace::GUITRACE_ACTIVE);
    Trace().Log("DEBUG: ", "kept\n");
    EXPECT_EQ(m_kCapture.m_kLines, (std::vector<std::string>{"DEBUG: kept\n"}));
}

TEST_F(TraceTest, ALineLoggedFromInsideAnOutputIsDropped)
{
    int iCalls = 0;
    // The nested GUILOG runs while the trace is still writing "outer", so it is dropped, not
    // queued; the counter lets it fire only on the first call.
    m_kCapture.m_kAction = [&iCalls](const std::string&) {
        if (++iCalls == 1) GUILOG(GUI_TRACE_WARNING, "nested\n");
    };
    Trace().Log("DEBUG: ", "outer\n");
    EXPECT_EQ(m_kCapture.m_kLines, (std::vector<std::string>{"DEBUG: outer\n"}));
    // A line logged after the drop is written, so the nested attempt left the trace free.
    Trace().Log("DEBUG: ", "again\n");
    EXPECT_EQ(m_kCapture.m_kLines.back(), "DEBUG: again\n");
}

TEST_F(TraceTest, ALineFindingTheTraceBusyInAnotherTaskIsDroppedWithoutWaiting)
{
    std::promise<void> kEntered;
    std::promise<void> kRelease;
    std::shared_future<void> kReleased = kRelease.get_future().share();
    // The output blocks inside Log on "hold" until released, which keeps the trace busy; the
    // 10-second limits keep a failure from hanging the run.
    m_kCapture.m_kAction = [&kEntered, kReleased](const std::string& rkLine) {
        if (rkLine == "DEBUG: hold\n")
        {
            kEntered.set_value();
            kReleased.wait_for(std::chrono::seconds(10));
        }
    };

    std::thread kHolder([] { Trace().Log("DEBUG: ", "hold\n"); });
    ASSERT_EQ(kEntered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    // Logging now must return at once; the holder waits until released.
    std::future<void> kBusyLog = std::async(std::launch::async, [] { Trace().Log("DEBUG: ", "dropped\n"); });
    // The status is read before the holder is released, so a Log that waited for the trace shows
    // as a timeout, not as ready.
    const std::future_status eStatus = kBusyLog.wait_for(std::chrono::seconds(5));
    // Releasing and joining before any assertion means a failure never leaves the holder thread
    // blocked.
    kRelease.set_value();
    kHolder.join();
    kBusyLog.wait();
    EXPECT_EQ(eStatus, std::future_status::ready) << "Log blocked on a busy trace";

    Trace().Log("DEBUG: ", "after\n");
    // "dropped" never reaches the capture, even after the trace is free again.
    EXPECT_EQ(m_kCapture.m_kLines, (std::vector<std::string>{"DEBUG: hold\n", "DEBUG: after\n"}));
}

TEST_F(TraceTest, TheTraceIsReleasedWhenAnOutputThrows)
{
    m_kCapture.m_kAction = [](const std::string& rkLine) {
        if (rkLine == "DEBUG: throw\n") throw 7;
    };
    // The int thrown by the output passes through Log to the caller, and the next line is still
    // written, so the busy state is cleared while unwinding.
    EXPECT_THROW(Trace().Log("DEBUG: ", "throw\n"), int);
    Trace().Log("DEBUG: ", "next\n");
    EXPECT_EQ(m_kCapture.m_kLines.back(), "DEBUG: next\n");
}

TEST_F(TraceTest, EachOutputIsCreatedOnce)
{
    // The count is taken relative to the start because the fresh trace already holds the capture
    // observer.
    const Zov_UInt uiBefore = Trace().GetObserverList().GetQuantity();
    Trace().CreateStdOutTrace();
    Trace().CreateStdOutTrace();
    Trace().CreateDebuggerTrace();
    Trace().CreateDebuggerTrace();
    const std::string kPath = testing::TempDir() + "ondrivel_trace_once_" + std::to_string(getpid()) + ".log";
    Trace().CreateFileTrace(kPath.c_str());
    Trace().CreateFileTrace(kPath.c_str());
    // Each Create call adds its output only the first time: three kinds make three new observers.
    EXPECT_EQ(Trace().GetObserverList().GetQuantity(), uiBefore + 3);
    testing::internal::CaptureStdout();
    Trace().Log("DEBUG: ", "once\n");
    // A single stdout line confirms that the repeated call added no second stdout output.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DEBUG: once\n");
    // Deleting the trace closes the log file before it is removed.
    CGUIComponentManager::GetInstance().DeleteTrace();
    std::remove(kPath.c_str());
}

TEST_F(TraceTest, StandardOutputGetsTheLineAsUTF8)
{
    Trace().CreateStdOutTrace();
    testing::internal::CaptureStdout();
    // "%" and "%s" come through unchanged, so the text is not used as a format string.
    Trace().Log("INFO: ", FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 100% %s\n"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 100% %s\n");
}

std::string TraceReadFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

TEST_F(TraceTest, FileOutputWritesEightBitTextIntoAnEmptiedFile)
{
    const std::string kPath = testing::TempDir() + "ondrivel_trace_test_" + std::to_string(getpid()) + ".log";
    {
        std::ofstream kOld(kPath, std::ios::binary);
        kOld << "left over from the last run\n";
    }
    // Opening the file empties it: the leftover line is absent from both reads.
    Trace().CreateFileTrace(FromUTF8(kPath.c_str()));
    Trace().Log("DEBUG: ", FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC!\n"));
    // With file and line given, this line is written as "f.cpp(7): ERROR: second".
    Trace().Log("ERROR: ", "second\n", "f.cpp", "7");
#ifdef ONDRIVEL_DESKTOP
    // Every line is in the file at once, for a run that ends by a crash.
    EXPECT_EQ(TraceReadFile(kPath), "DEBUG: Gr\xFC\xDF" "e !\nf.cpp(7): ERROR: second\n");
#endif
    CGUIComponentManager::GetInstance().DeleteTrace();  // closes the file

#ifdef ONDRIVEL_DESKTOP
    // Characters above 255 are left out; the others are single bytes.
    EXPECT_EQ(TraceReadFile(kPath), "DEBUG: Gr\xFC\xDF" "e !\nf.cpp(7): ERROR: second\n");
#else
    // The firmware has no file system: the file never opens, nothing changes.
    EXPECT_EQ(TraceReadFile(kPath), "left over from the last run\n");
#endif
    std::remove(kPath.c_str());
}

TEST_F(TraceTest, UnopenableFileLeavesTheOtherOutputsWorking)
{
    // The directory does not exist; CreateFileTrace does not throw, and the capture still gets the
    // next line.
    Trace().CreateFileTrace("/nonexistent-dir/for/sure/Korvanel.log");
    Trace().Log("DEBUG: ", "still here\n");
    EXPECT_EQ(m_kCapture.m_kLines, (std::vector<std::string>{"DEBUG: still here\n"}));
}

TEST_F(TraceTest, DebuggerOutputGetsTheLineOnTheDesktop)
{
#ifdef ONDRIVEL_DESKTOP
    // This drains debug output left by earlier tests, so the read below holds only this test's
    // line.
    char acDrain[256];
    SimWin32_TestTakeDebugOutput(acDrain, sizeof(acDrain));
#endif
    Trace().CreateDebuggerTrace();
    Trace().Log("WARNING: ", FromUTF8("\xE2\x82\xAC debug\n"));
#ifdef ONDRIVEL_DESKTOP
    char acBuffer[256];
    SimWin32_TestTakeDebugOutput(acBuffer, sizeof(acBuffer));
    // The debugger output keeps the line as UTF-8, while the file output narrows each character to
    // one byte.
    EXPECT_EQ(std::string(acBuffer), "WARNING: \xE2\x82\xAC debug\n");
#endif
    // On every platform the capture still receives the line once.
    EXPECT_EQ(m_kCapture.m_kLines.size(), 1u);
}

TEST_F(TraceTest, TheTraceIsRegisteredAndUnregistersWhenDeleted)
{
    // The trace is deleted directly, not through the manager; its destructor clears the manager's
    // registration and the capture's subject list.
    CGUITrace* pkTrace = &Trace();
    EXPECT_TRUE(CGUIComponentManager::GetInstance().HasTrace());
    delete pkTrace;
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasTrace());
    EXPECT_TRUE(m_kCapture.GetSubjectList().IsEmpty());
    // Logging with no trace creates a new one, which has no capture attached, so the capture stays
    // empty.
    GUILOG(GUI_TRACE_DEBUG, "a fresh trace takes this\n");
    EXPECT_TRUE(CGUIComponentManager::GetInstance().HasTrace());
    EXPECT_TRUE(m_kCapture.m_kLines.empty());
}

} // namespace
