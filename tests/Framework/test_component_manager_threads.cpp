// First requests of the component manager, its trace and the file-system
// wrapper from several threads at once. Each is made once per process, so
// the race runs in a process of its own (GoogleTest starts the test
// program again for it), which has none yet. Built without thread-safe local
// statics (the firmware variant, tools/tsan.sh), this shows that the first
// request does not rest on them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIFileSysWrap.h"
#include "GUITrace.h"

namespace
{

void ManagerFirstRequestRace()
{
    // A hang guard (a broken first request may leave a thread blocked on a
    // lock that another manager's thread holds).
    std::thread([]() {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        std::_Exit(2);
    }).detach();
    const int ciThreads = 8;
    std::vector<CGUIComponentManager*> kManagers(ciThreads, nullptr);
    std::vector<CGUITrace*> kTraces(ciThreads, nullptr);
    std::vector<CGUIFileSysWrap*> kFileSystems(ciThreads, nullptr);
    std::atomic<int> iReady{0};
    std::atomic<bool> bGo{false};
    std::vector<std::thread> kThreads;
    for (int t = 0; t < ciThreads; ++t)
    {
        kThreads.emplace_back([&, t]() {
            ++iReady;
            while (!bGo.load())
            {
                std::this_thread::yield();
            }
            CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
            kManagers[t] = &rkManager;
            kTraces[t] = &rkManager.GetTrace();
            kFileSystems[t] = &CGUIFileSysWrap::GetInstance();
        });
    }
    while (iReady.load() < ciThreads)
    {
        std::this_thread::yield();
    }
    bGo = true;
    for (std::thread& rkThread : kThreads)
    {
        rkThread.join();
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    int iStatus = 0;
    for (int t = 0; t < ciThreads; ++t)
    {
        if (kManagers[t] != &rkManager || kTraces[t] != &rkManager.GetTrace() ||
            kFileSystems[t] != &CGUIFileSysWrap::GetInstance())
        {
            std::fprintf(stderr, "thread %d was handed another manager, trace or file-system wrapper\n", t);
            iStatus = 1;
        }
    }
    std::exit(iStatus);
}

TEST(ComponentManagerThreads, FirstRequestsFromSeveralThreadsAtOnceShareOneManagerTraceAndFileSystem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ManagerFirstRequestRace(), ::testing::ExitedWithCode(0), "");
}

} // namespace
