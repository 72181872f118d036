// The firmware's thread stub: it runs the framework in one task, so nothing
// starts and the shutdown wait is a fixed pause.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include "FreeRTOS.h"
#include "GUIThread.h"
#include "SimRtos.h"
#include "task.h"

namespace
{

class CCountingThread : public CGUIThread
{
public:
    CCountingThread() : CGUIThread(4096) {}
    void Execute(void*) override { ++m_iRuns; }
    int m_iRuns = 0;
};

TEST(ThreadStub, NothingStartsAndTheShutdownWaitSleeps100Ticks)
{
    SimRtos_TestStartScheduler();
    SimRtos_TestHoldTickCount(5000);
    SimRtos_TestVirtualDelays(1);
    CCountingThread kThread;
    EXPECT_FALSE(kThread.Start(nullptr));
    kThread.WaitForShutdown();
    const TickType_t uiAfter = xTaskGetTickCount();
    SimRtos_TestVirtualDelays(0);
    SimRtos_TestReleaseTickCount();
    // One tick is one millisecond: the wait is 100 ms, spent sleeping.
    EXPECT_EQ(uiAfter, 5100u);
    EXPECT_EQ(kThread.m_iRuns, 0);
}

} // namespace

#endif
