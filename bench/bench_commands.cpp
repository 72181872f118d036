// Cross-thread traffic into the main loop: commands handed over by 1, 4 and
// 16 threads and run by the loop (throughput), and data-pool values set by
// 1, 4 and 16 writer threads until the loop delivers them (latency from Set
// to the bound object's SetValue, reported as the counters "lat_us_mean" and
// "lat_us_max"). The loop runs without idling, as it does while work is due.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "GUICommandHandler.h"
#include "GUIDataPool.h"

#include "GUIInputTestSupport.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CScriptedInputMedia;
using TestSupport::CTestRoot;

// Now() reads this monotonic clock in nanoseconds since its epoch; only differences between two
// readings are used, so the epoch does not matter.
typedef std::chrono::steady_clock Clock;

/// The wrapper, a scripted media that never waits and an empty root.
struct CBenchLoop
{
    // The media never waits, so each RunOnce returns at once instead of idling, and the polling
    // loops below spin on the main loop.
    CBenchLoop() : m_pkMedia(new CScriptedInputMedia())
    {
        m_kScope.Gfx().m_bRecord = false;
        m_pkMedia->m_bNeverWait = true;
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkMedia);
        m_pkRoot.reset(new CTestRoot(800, 480));
        GETCMDHDL.GetIdleTime();
        m_pkRoot->RunOnce();
    }
    // The root goes before the input media. The scope member is destroyed after this body, so it
    // outlives both.
    ~CBenchLoop()
    {
        m_pkRoot.reset();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }
    CGUITestScope<> m_kScope;
    CScriptedInputMedia* m_pkMedia;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

class CCountingCmd : public CGUICommand
{
public:
    explicit CCountingCmd(std::atomic<int>* piRuns) : CGUICommand(0, 0, true), m_piRuns(piRuns) {}
    // Runs on the loop thread. The shared atomic count is the only signal that tells the polling
    // thread all handed-over commands have run.
    void Do() override { ++*m_piRuns; }
    std::atomic<int>* m_piRuns;
};

void BM_CommandsFromThreads(benchmark::State& rkState)
{
    const int ciThreads = static_cast<int>(rkState.range(0));
    // The total stays at 20000 per iteration: 1 thread sends 20000, 4 threads send 5000 each, 16
    // threads send 1250 each.
    const int ciPerThread = 20000 / ciThreads;
    CBenchLoop kLoop;
    CGUICommandHandler& rkHandler = GETCMDHDL;
    for (auto _ : rkState)
    {
        std::atomic<int> iRuns{0};
        std::vector<std::thread> kThreads;
        for (int t = 0; t < ciThreads; ++t)
        {
            // The thread captures iRuns and rkHandler by reference. This holds because every
            // thread is joined before the iteration's scope ends.
            kThreads.emplace_back([&]() {
                for (int i = 0; i < ciPerThread; ++i) rkHandler.Execute(new CCountingCmd(&iRuns));
            });
        }
        while (iRuns < ciThreads * ciPerThread) kLoop.m_pkRoot->RunOnce();
        for (std::thread& rkThread : kThreads) rkThread.join();
    }
    rkState.SetItemsProcessed(rkState.iterations() * ciThreads * ciPerThread);
}
BENCHMARK(BM_CommandsFromThreads)->Arg(1)->Arg(4)->Arg(16)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Reads every column of the entry it shows and notes how long ago the
/// newest value of each was set.
class CLatencyProbe : public CGUIObject
{
public:
    // There is one time slot per column and value, at c * (iValues + 1) + value. With 4 columns
    // and 2000 values that is 8004 atomics, and slot 0 of each column is never stamped. m_kLast
    // starts at 0, so value 1 is the first one counted.
    CLatencyProbe(CGUICompositeObject* pkParent, unsigned int uiColumns, int iValues)
        : CGUIObject(pkParent, 0, 0, 10, 10, static_cast<ObjectHandle_t>(0)), m_kLast(uiColumns, 0),
          m_kSetAt(uiColumns * static_cast<unsigned int>(iValues + 1)), m_iValues(iValues)
    {
    }
    using CGUIObject::SetValue;
    // Values set between two deliveries can arrive as one, so only the newest value per column is
    // timed. With last 5 and a delivery of 9, the latency of 9 is counted and 6 to 8 are not.
    bool SetValue(CDataPoolEntry& rkEntry) override
    {
        const long long llNow = Now();
        for (unsigned int c = 0; c < m_kLast.size(); ++c)
        {
            const int iValue = rkEntry.Get(c, 0).ToInt();
            if (iValue > m_kLast[c] && iValue <= m_iValues)
            {
                const long long llLatency = llNow - m_kSetAt[c * (m_iValues + 1) + iValue].load();
                m_llSum += llLatency;
                m_llMax = std::max(m_llMax, llLatency);
                ++m_llCount;
                m_kLast[c] = iValue;
            }
        }
        return true;
    }
    static long long Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    }
    // Ends the polling loop once every column has delivered the last value, iValues.
    bool AllSeen() const
    {
        return std::all_of(m_kLast.begin(), m_kLast.end(), [this](int iValue) { return iValue == m_iValues; });
    }

    std::vector<int> m_kLast;
    // These are atomic because writer threads stamp them while the loop thread reads them in
    // SetValue.
    std::vector<std::atomic<long long>> m_kSetAt;
    int m_iValues;
    long long m_llSum = 0;
    long long m_llMax = 0;
    long long m_llCount = 0;
};

void BM_DataPoolSetToDelivery(benchmark::State& rkState)
{
    const unsigned int cuiWriters = static_cast<unsigned int>(rkState.range(0));
    const int ciValues = 2000;
    CBenchLoop kLoop;
    const DataPoolResource_t eID = static_cast<DataPoolResource_t>(1);
    // Each writer owns one column of a single row, so writers never set the same cell.
    CGUIDataPool::SetQuantity(eID, cuiWriters, 1, false);
    long long llSum = 0, llMax = 0, llCount = 0;
    for (auto _ : rkState)
    {
        rkState.PauseTiming();
        // Every column back to 0, delivered before the clock runs.
        for (unsigned int c = 0; c < cuiWriters; ++c) CGUIDataPool::Set(eID, CGUIValue(0), c, 0);
        kLoop.m_pkRoot->RunOnce();
        // A fresh probe per iteration starts with every column at 0, matching the pool reset
        // above.
        CLatencyProbe* pkProbe = new CLatencyProbe(kLoop.m_pkRoot.get(), cuiWriters, ciValues);
        CGUIDataPool::Register(eID, pkProbe);
        rkState.ResumeTiming();
        std::vector<std::thread> kWriters;
        for (unsigned int c = 0; c < cuiWriters; ++c)
        {
            kWriters.emplace_back([&, c]() {
                for (int i = 1; i <= ciValues; ++i)
                {
                    // The stamp is taken before Set, so the latency includes the hand-over as well
                    // as the loop's delivery.
                    pkProbe->m_kSetAt[c * (ciValues + 1) + i] = CLatencyProbe::Now();
                    CGUIDataPool::Set(eID, CGUIValue(i), c, 0);
                }
            });
        }
        while (!pkProbe->AllSeen()) kLoop.m_pkRoot->RunOnce();
        for (std::thread& rkWriter : kWriters) rkWriter.join();
        // Sums and counts add up over all iterations, and the maximum is the largest of any
        // iteration.
        llSum += pkProbe->m_llSum;
        llMax = std::max(llMax, pkProbe->m_llMax);
        llCount += pkProbe->m_llCount;
        rkState.PauseTiming();
        delete pkProbe;
        rkState.ResumeTiming();
    }
    rkState.SetItemsProcessed(rkState.iterations() * cuiWriters * ciValues);
    // Nanoseconds are turned into microseconds. A zero count gives a mean of 0 instead of a
    // division by zero.
    rkState.counters["lat_us_mean"] = llCount > 0 ? static_cast<double>(llSum) / llCount / 1000.0 : 0.0;
    rkState.counters["lat_us_max"] = static_cast<double>(llMax) / 1000.0;
    // Deliveries per iteration are at most writers × 2000. Fewer deliveries mean values were
    // merged before delivery.
    rkState.counters["deliveries"] = static_cast<double>(llCount) / static_cast<double>(rkState.iterations());
}
BENCHMARK(BM_DataPoolSetToDelivery)->Arg(1)->Arg(4)->Arg(16)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
