// The background image loader: the prefetch queue, the thread that loads on
// its own only inside PrefetchNow's window, the unloading of images loaded
// ahead and no longer wanted, and a clean stop with images still queued.
// The waits of the window and of the thread's rests go through a test clock
// that lets each side go on when the other has done its part, never after
// a guessed time.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GUIBackgroundImageLoader.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "ResourceTestWrappers.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::CResourceTestScope;
using TestSupport::ImageID;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

const std::chrono::seconds ckPatience(20);

class CThreadGfx;

/// The clock of the prefetch waits. The GUI thread's window stays open
/// until the loader has made the number of loads the test awaits; the
/// loader's rest after a load lasts until the window of that load closed,
/// so the thread meets the closed gate afterwards and takes at most one
/// image per window.
struct CPrefetchClock
{
    std::mutex kMutex;
    std::condition_variable kChanged;
    std::thread::id kGuiThread;
    std::vector<unsigned int> kGuiWaits;
    std::vector<unsigned int> kLoaderWaits;
    /// Windows opened and closed so far.
    unsigned int uiOpened = 0;
    unsigned int uiClosed = 0;
    /// What the GUI thread awaits inside its window.
    std::function<void()> fnInWindow;
    /// The window in which the loader made its last load.
    unsigned int uiLoadWindow = 0;
};

CPrefetchClock& ImageLoaderThreadClock()
{
    static CPrefetchClock s_kClock;
    return s_kClock;
}

/// A graphics wrapper safe to load from the loader thread; records each
/// load with the thread that made it.
class CThreadGfx : public TestSupport::CResourceGfxWrap
{
public:
    struct Load_t
    {
        std::string kPath;
        int iID;
        std::thread::id kThread;
    };
    bool ImageExists(ImageResource_t eID) const override
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        if (static_cast<int>(eID) == m_iBlockID && std::this_thread::get_id() != ImageLoaderThreadClock().kGuiThread)
        {
            // The loader stops inside its load of this image until released.
            m_bBlocked = true;
            m_kLoaded.notify_all();
            m_kLoaded.wait_for(kLock, ckPatience, [&] { return m_bReleased; });
            m_iBlockID = 0;
        }
        return m_kImages.count(static_cast<int>(eID)) != 0;
    }
    void BlockLoaderAt(int iID)
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_iBlockID = iID;
        m_bBlocked = false;
        m_bReleased = false;
    }
    bool WaitUntilBlocked()
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        return m_kLoaded.wait_for(kLock, ckPatience, [&] { return m_bBlocked; });
    }
    void ReleaseLoader()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_bReleased = true;
        m_kLoaded.notify_all();
    }
    void LoadImgImpl(const Zov_String& kPath, const ImageResource_t& eID) override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kLoads.push_back({ToStd(kPath), static_cast<int>(eID), std::this_thread::get_id()});
        m_kImages[static_cast<int>(eID)] = {16, 16};
        {
            std::lock_guard<std::mutex> kClockLock(ImageLoaderThreadClock().kMutex);
            ImageLoaderThreadClock().uiLoadWindow = ImageLoaderThreadClock().uiOpened;
        }
        m_kLoaded.notify_all();
    }
    void UnloadImg(const ImageResource_t& eID) override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kUnloads.push_back(static_cast<int>(eID));
        m_kImages.erase(static_cast<int>(eID));
    }
    void Add(int iID)
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kImages[iID] = {16, 16};
    }
    bool WaitForLoads(size_t tCount)
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        return m_kLoaded.wait_for(kLock, ckPatience, [&] { return m_kLoads.size() >= tCount; });
    }
    std::vector<Load_t> Loads() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_kLoads;
    }
    std::vector<int> Unloads() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_kUnloads;
    }

private:
    mutable std::mutex m_kMutex;
    mutable std::condition_variable m_kLoaded;
    mutable int m_iBlockID = 0;
    mutable bool m_bBlocked = false;
    bool m_bReleased = false;
    std::vector<Load_t> m_kLoads;
    std::vector<int> m_kUnloads;
};

bool PrefetchTestWait(unsigned int uiMilliseconds, bool)
{
    CPrefetchClock& rkClock = ImageLoaderThreadClock();
    if (std::this_thread::get_id() == rkClock.kGuiThread)
    {
        std::function<void()> fnInWindow;
        {
            std::lock_guard<std::mutex> kLock(rkClock.kMutex);
            rkClock.kGuiWaits.push_back(uiMilliseconds);
            ++rkClock.uiOpened;
            fnInWindow = rkClock.fnInWindow;
        }
        if (fnInWindow)
        {
            fnInWindow();
        }
        return true;
    }
    {
        std::unique_lock<std::mutex> kLock(rkClock.kMutex);
        rkClock.kLoaderWaits.push_back(uiMilliseconds);
        rkClock.kChanged.notify_all();
        // The rest after a load lasts until the window of that load closed.
        const unsigned int uiWindow = rkClock.uiLoadWindow;
        rkClock.kChanged.wait_for(kLock, ckPatience, [&] { return rkClock.uiClosed >= uiWindow; });
    }
    // Polling an empty list must not spin the processor.
    Zov_Wait(1);
    return true;
}

class PrefetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPrefetchClock& rkClock = ImageLoaderThreadClock();
        std::lock_guard<std::mutex> kLock(rkClock.kMutex);
        rkClock.kGuiThread = std::this_thread::get_id();
        rkClock.kGuiWaits.clear();
        rkClock.kLoaderWaits.clear();
        rkClock.uiOpened = 0;
        rkClock.uiClosed = 0;
        rkClock.uiLoadWindow = 0;
        rkClock.fnInWindow = nullptr;
        CGUIResourceManager::CGUIBackgroundImageLoader::SetWaitFunction(&PrefetchTestWait);
    }
    void TearDown() override
    {
        Rm().DeInit();
        CGUIResourceManager::CGUIBackgroundImageLoader::SetWaitFunction(nullptr);
        ImageLoaderThreadClock().fnInWindow = nullptr;
    }
    CGUIResourceManager& Rm() { return m_kScope.Manager(); }
    CThreadGfx& Gfx() { return m_kScope.Gfx(); }

    /// One main-loop pass of prefetching that waits for the loader to have
    /// made tLoads loads in total.
    void PrefetchAwaiting(size_t tLoads)
    {
        PrefetchWith([this, tLoads] { Gfx().WaitForLoads(tLoads); });
    }
    /// One main-loop pass of prefetching whose window lasts until
    /// fnInWindow returns.
    void PrefetchWith(const std::function<void()>& fnInWindow)
    {
        CPrefetchClock& rkClock = ImageLoaderThreadClock();
        {
            std::lock_guard<std::mutex> kLock(rkClock.kMutex);
            rkClock.fnInWindow = fnInWindow;
        }
        Rm().PrefetchNow();
        std::lock_guard<std::mutex> kLock(rkClock.kMutex);
        rkClock.uiClosed = rkClock.uiOpened;
        rkClock.kChanged.notify_all();
    }
    size_t LoaderRests()
    {
        std::lock_guard<std::mutex> kLock(ImageLoaderThreadClock().kMutex);
        return ImageLoaderThreadClock().kLoaderWaits.size();
    }
    bool WaitForLoaderRests(size_t tCount)
    {
        std::unique_lock<std::mutex> kLock(ImageLoaderThreadClock().kMutex);
        return ImageLoaderThreadClock().kChanged.wait_for(
            kLock, ckPatience, [&] { return ImageLoaderThreadClock().kLoaderWaits.size() >= tCount; });
    }
    std::vector<unsigned int> GuiWaits()
    {
        std::lock_guard<std::mutex> kLock(ImageLoaderThreadClock().kMutex);
        return ImageLoaderThreadClock().kGuiWaits;
    }

    CResourceTestScope<CThreadGfx> m_kScope;
};

bool ThreadsRun()
{
#if defined(ONDRIVEL_FIRMWARE)
    return false;
#else
    return true;
#endif
}

TEST_F(PrefetchTest, QueueHoldsEachIDAndPathOnce)
{
    Rm().RegisterImageResource(FromUTF8("a.png"), ImageID(-77), false);
    Rm().AddToPrefetchQueue(ImageID(-77));
    Rm().AddToPrefetchQueue(ImageID(-77));
    EXPECT_EQ(1u, Rm().GetNofImagesInPrefetchList());
    Rm().RegisterImageResource(FromUTF8("a2.png"), ImageID(-77), false);
    Rm().AddToPrefetchQueue(ImageID(-77));
    EXPECT_EQ(2u, Rm().GetNofImagesInPrefetchList()) << "a changed path is a second entry";
    EXPECT_TRUE(Rm().RemoveFromPrefetchQueue(ImageID(-77)));
    EXPECT_FALSE(Rm().RemoveFromPrefetchQueue(ImageID(-77))) << "only the entry with the current path goes";
    EXPECT_EQ(1u, Rm().GetNofImagesInPrefetchList());

    // Destroying the loader with images queued drops them and ends the thread.
    Rm().DeInit();
    EXPECT_TRUE(Gfx().Loads().empty()) << "the gate never opened";
    Rm().Init();
    EXPECT_TRUE(GuiWaits().empty());
}

TEST_F(PrefetchTest, ImagesLoadedAheadAndReleasedAreUnloadedByTheNextPass)
{
    Rm().PrefetchNow();
    EXPECT_TRUE(GuiWaits().empty()) << "without a loader nothing happens";

    Rm().RegisterImageResource(FromUTF8("r.png"), ImageID(-70), false);
    Rm().RegisterImageResource(FromUTF8("q.png"), ImageID(-69), false);
    Gfx().Add(-70);
    Gfx().Add(-69);
    EXPECT_FALSE(Rm().RemoveFromPrefetchQueue(ImageID(-70))) << "loaded, not queued";
    EXPECT_FALSE(Rm().RemoveFromPrefetchQueue(ImageID(-69)));
    Rm().RequestImageResource(ImageID(-69));
    const size_t tUnloadsBefore = Gfx().Unloads().size();
    Rm().PrefetchNow();
    EXPECT_TRUE(GuiWaits().empty()) << "an empty list opens no window and does not sleep";
    const std::vector<int> kUnloads = Gfx().Unloads();
    EXPECT_EQ((std::vector<int>{-70}), std::vector<int>(kUnloads.begin() + tUnloadsBefore, kUnloads.end()))
        << "the image requested meanwhile stays";
    Rm().PrefetchNow();
    EXPECT_EQ(tUnloadsBefore + 1, Gfx().Unloads().size()) << "each released image is unloaded once";
    Rm().FreeImageResource(ImageID(-69));
}

TEST_F(PrefetchTest, TheThreadLoadsOnItsOwnOnlyInsideTheWindow)
{
    if (!ThreadsRun())
    {
        GTEST_SKIP() << "the firmware's thread facility starts no thread";
    }
    Rm().RegisterImageResource(FromUTF8("a.png"), ImageID(-77), false);
    Rm().RegisterImageResource(FromUTF8("b.png"), ImageID(-76), false);
    Rm().RegisterImageResource(FromUTF8("c.png"), ImageID(-75), false);
    Rm().AddToPrefetchQueue(ImageID(-75));
    Rm().AddToPrefetchQueue(ImageID(-77));
    Rm().AddToPrefetchQueue(ImageID(-76));
    Rm().SetPrefetchDelay(7);
    EXPECT_TRUE(Rm().RemoveFromPrefetchQueue(ImageID(-75))) << "taken out before any window: never loaded";

    PrefetchAwaiting(1);
    std::vector<CThreadGfx::Load_t> kLoads = Gfx().Loads();
    ASSERT_EQ(1u, kLoads.size());
    EXPECT_EQ("a.png", kLoads[0].kPath);
    EXPECT_EQ(-77, kLoads[0].iID);
    EXPECT_NE(std::this_thread::get_id(), kLoads[0].kThread) << "loaded by the loader's own thread";
    EXPECT_EQ((std::vector<unsigned int>{1}), GuiWaits()) << "a window of 1 ms";
    EXPECT_EQ(1u, Rm().GetNofImagesInPrefetchList()) << "one image per window";

    PrefetchAwaiting(2);
    kLoads = Gfx().Loads();
    ASSERT_EQ(2u, kLoads.size());
    EXPECT_EQ("b.png", kLoads[1].kPath);
    EXPECT_EQ(0u, Rm().GetNofImagesInPrefetchList());
    Rm().PrefetchNow();
    EXPECT_EQ(2u, GuiWaits().size()) << "no window while nothing is queued";

    // Loaded ahead, then no longer wanted: the next pass unloads it.
    EXPECT_FALSE(Rm().RemoveFromPrefetchQueue(ImageID(-77)));
    Rm().PrefetchNow();
    const std::vector<int> kUnloads = Gfx().Unloads();
    ASSERT_FALSE(kUnloads.empty());
    EXPECT_EQ(-77, kUnloads.back());

    Rm().DeInit();
    std::lock_guard<std::mutex> kLock(ImageLoaderThreadClock().kMutex);
    ASSERT_FALSE(ImageLoaderThreadClock().kLoaderWaits.empty());
    for (unsigned int uiDelay : ImageLoaderThreadClock().kLoaderWaits)
    {
        EXPECT_EQ(7u, uiDelay) << "the thread rests the delay set";
    }
}

TEST_F(PrefetchTest, ShutdownWithImagesQueuedStopsTheThreadCleanly)
{
    if (!ThreadsRun())
    {
        GTEST_SKIP() << "the firmware's thread facility starts no thread";
    }
    Rm().RegisterImageResource(FromUTF8("a.png"), ImageID(1), false);
    Rm().RegisterImageResource(FromUTF8("b.png"), ImageID(2), false);
    Rm().RegisterImageResource(FromUTF8("c.png"), ImageID(3), false);
    Rm().AddToPrefetchQueue(ImageID(1));
    Rm().AddToPrefetchQueue(ImageID(2));
    Rm().AddToPrefetchQueue(ImageID(3));
    PrefetchAwaiting(1);
    Rm().DeInit();
    // The thread has been joined: whatever it did is final.
    const std::vector<CThreadGfx::Load_t> kLoads = Gfx().Loads();
    ASSERT_EQ(1u, kLoads.size());
    EXPECT_EQ("a.png", kLoads[0].kPath);
}

TEST_F(PrefetchTest, AnImageTheLoaderIsLoadingIsUnloadedOnlyAfterwards)
{
    if (!ThreadsRun())
    {
        GTEST_SKIP() << "the firmware's thread facility starts no thread";
    }
    // Queued under its old path, then registered anew, loaded and released:
    // the loader takes the old entry while the image waits to be unloaded.
    Rm().RegisterImageResource(FromUTF8("old.png"), ImageID(-60), false);
    Rm().AddToPrefetchQueue(ImageID(-60));
    Rm().RegisterImageResource(FromUTF8("new.png"), ImageID(-60), false);
    Gfx().Add(-60);
    EXPECT_FALSE(Rm().RemoveFromPrefetchQueue(ImageID(-60)));
    const size_t tUnloads = Gfx().Unloads().size();
    const size_t tRests = LoaderRests();

    Gfx().BlockLoaderAt(-60);
    PrefetchWith([this] { EXPECT_TRUE(Gfx().WaitUntilBlocked()); });
    EXPECT_EQ(tUnloads, Gfx().Unloads().size()) << "not unloaded while the loader is at it";
    Gfx().ReleaseLoader();
    ASSERT_TRUE(WaitForLoaderRests(tRests + 1));
    Rm().PrefetchNow();
    const std::vector<int> kUnloads = Gfx().Unloads();
    ASSERT_EQ(tUnloads + 1, kUnloads.size()) << "a later pass unloads it";
    EXPECT_EQ(-60, kUnloads.back());
}

} // namespace
