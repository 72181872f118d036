/*
 * Runs the resource manager's image prefetching. The loader keeps a queue of image IDs and paths,
 * guarded by the list semaphore, and owns a thread that loads them one by one through the graphics
 * wrapper. Each time the thread passes the gate semaphore, which the GUI thread holds, it takes
 * entries off the front of the queue, resting between turns. The destructor signals shutdown
 * before opening the gate, so the thread leaves its loop instead of taking another image. All
 * sleeps go through one static wait function that can be replaced.
 */
#include "GUIBackgroundImageLoader.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIStandardIDs.h"
#include "GUITrace.h"
#include "GfxWrap.h"

typedef CGUIResourceManager::CGUIBackgroundImageLoader CLoader;

// Shared by every loader and read with an atomic load, because the thread reads it while another
// thread may install a different one.
std::atomic<CLoader::WaitFunction_t> CLoader::ms_pfnWait(nullptr);

// --- loader -------------------------------------------------------------------------

CLoader::CGUIBackgroundImageLoader() : m_pBackgroundImageLoaderThread(nullptr), m_eUsedImage(DUMMY_IMAGE)
{
    m_kImageLoaderThreadSema.Create("BackgroundImageLoaderSema");
    // The GUI thread keeps the gate closed except for PrefetchNow's window.
    m_kImageLoaderThreadSema.Enter(Zov_Semaphore::WAIT_FOREVER);
    m_kPrefetchImageListSema.Create("PrefetchImageListSema");
    // The thread rests 50 ms after each turn until SetDelay changes it.
    m_pBackgroundImageLoaderThread = new CGUIBackgroundImageLoaderThread(cuiDefaultImageLoaderThreadStackSize, this, 50);
    m_pBackgroundImageLoaderThread->Start(nullptr);
    m_pBackgroundImageLoaderThread->SetPriority(GUITHREAD_PRIORITY_ABOVE_IDLE);
}

CLoader::~CGUIBackgroundImageLoader()
{
    // The thread sees the shutdown right after the gate opens or after its
    // current rest, and takes no further image.
    m_pBackgroundImageLoaderThread->InitShutdown();
    UnlockThread();
    // The join must come before the delete, because the thread dereferences this loader and its
    // list until Execute returns.
    m_pBackgroundImageLoaderThread->WaitForShutdown();
    delete m_pBackgroundImageLoaderThread;
    m_pBackgroundImageLoaderThread = nullptr;
    LockList();
    m_kaPrefetchImageList.RemoveAll();
    UnlockList();
}

bool CLoader::AddImageToPrefetchList(ImageResource_t eID, const Zov_String& kPath)
{
    PrefetchImage_t kImage;
    kImage.m_eID = eID;
    kImage.m_kPath = kPath;
    LockList();
    // If the list throws while adding, the lock is released before the exception propagates, so
    // later LockList calls do not block forever.
    try
    {
        // Duplicates are judged by operator== on both fields: queuing (5, "a.png") twice keeps one
        // entry, while (5, "b.png") adds a second.
        m_kaPrefetchImageList.AddUniqueAtEnd(kImage);
    }
    catch (...)
    {
        UnlockList();
        throw;
    }
    UnlockList();
    return true;
}

bool CLoader::RemoveImageFromPrefetchList(ImageResource_t eID, const Zov_String& kPath)
{
    PrefetchImage_t kImage;
    kImage.m_eID = eID;
    kImage.m_kPath = kPath;
    LockList();
    const bool bRemoved = m_kaPrefetchImageList.Remove(kImage);
    UnlockList();
    return bRemoved;
}

void CLoader::SetDelay(const unsigned& uiMilliseconds)
{
    m_pBackgroundImageLoaderThread->SetDelay(uiMilliseconds);
}

unsigned int CLoader::GetNOFImagesInPrefetchList()
{
    // Counted under the list's lock: the thread changes the list meanwhile.
    LockList();
    const unsigned int uiCount = m_kaPrefetchImageList.GetQuantity();
    UnlockList();
    return uiCount;
}

bool CLoader::GetFirstImage(PrefetchImage_t& rkImage)
{
    LockList();
    const bool bTaken = m_kaPrefetchImageList.RemoveFront(rkImage);
    UnlockList();
    return bTaken;
}

void CLoader::Wait(unsigned int uiMilliseconds)
{
    const WaitFunction_t pfnWait = ms_pfnWait.load();
    if (pfnWait != nullptr)
    {
        // The thread's rests are never reported as busy.
        pfnWait(uiMilliseconds, false);
    }
    else
    {
        Zov_Wait(uiMilliseconds);
    }
}

void CLoader::SetWaitFunction(WaitFunction_t pfnWait)
{
    ms_pfnWait.store(pfnWait);
}

// --- thread --------------------------------------------------------------------------

CGUIBackgroundImageLoaderThread::CGUIBackgroundImageLoaderThread(unsigned int uiStackSize, CLoader* pkLoader,
                                                                 unsigned int uiDelay)
    : CGUIThread(uiStackSize), m_pkBackgroundLoader(pkLoader), m_uiDelay(uiDelay)
{
}

CGUIBackgroundImageLoaderThread::~CGUIBackgroundImageLoaderThread()
{
    // Execute must not outlive this part of the object.
    if (IsRunning())
    {
        InitShutdown();
        WaitForShutdown();
    }
}

bool CGUIBackgroundImageLoaderThread::Turn()
{
    CLoader::PrefetchImage_t kImage;
    const bool bTaken = m_pkBackgroundLoader->GetFirstImage(kImage);
    // An entry with an empty path is consumed without loading, but it still counts as taken.
    if (bTaken && !kImage.m_kPath.IsEmpty())
    {
        // The used ID is reset after the try block, so it returns to DUMMY_IMAGE even when LoadImg
        // throws.
        m_pkBackgroundLoader->SetUsedImageID(kImage.m_eID);
        try
        {
            CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
            // Without a graphics wrapper the entry is dropped unloaded.
            if (rkManager.HasGfxWrap())
            {
                rkManager.GetGfxWrap().LoadImg(kImage.m_kPath, kImage.m_eID);
            }
        }
        catch (...)
        {
            // The wrapper reports its own failures; the thread goes on.
        }
        m_pkBackgroundLoader->SetUsedImageID(DUMMY_IMAGE);
    }
    return bTaken;
}

void CGUIBackgroundImageLoaderThread::Execute(void* /*pvArg*/)
{
    while (IsRunning())
    {
        // With no loader there is no gate or list, so the thread only rests until shutdown.
        if (m_pkBackgroundLoader == nullptr)
        {
            CLoader::Wait(GetDelay());
            continue;
        }
        // Pass only while the GUI thread opens the gate.
        m_pkBackgroundLoader->LockThread();
        m_pkBackgroundLoader->UnlockThread();
        bool bTaken = false;
        // Polls an empty list without the gate; once an entry is taken, the thread returns to the
        // gate, so three queued images need three gate passes.
        while (!bTaken && IsRunning())
        {
            bTaken = Turn();
            CLoader::Wait(GetDelay());
        }
    }
}
