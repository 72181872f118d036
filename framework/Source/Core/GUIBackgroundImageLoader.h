#ifndef GUI_BACKGROUND_IMAGE_LOADER_H
#define GUI_BACKGROUND_IMAGE_LOADER_H

#include <atomic>

#include "GUIResourceManager.h"
#include "GUIThread.h"
#include "Zov_Platform.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

/// Stack of the loader thread in bytes.
const unsigned int cuiDefaultImageLoaderThreadStackSize = 16384;

class CGUIBackgroundImageLoaderThread;

/// Loads queued images ahead of their first request, one at a time, in a
/// thread of its own (the resource manager's prefetching).
///
/// The GUI thread holds "BackgroundImageLoaderSema" from the loader's
/// creation on and releases it only for the short window of PrefetchNow and
/// at destruction; the thread passes that gate before each image it takes,
/// so it loads only while the GUI thread lets it. With an empty list the
/// thread polls the list after each rest without waiting at the gate.
/// "PrefetchImageListSema" guards the list (also every count of it); the
/// image being loaded is an atomic value.
class CGUIResourceManager::CGUIBackgroundImageLoader
{
public:
    /// One queued image: its ID and its path at the time it was queued.
    struct PrefetchImage_t
    {
        ImageResource_t m_eID;
        Zov_String m_kPath;
        bool operator==(const PrefetchImage_t& rkOther) const
        {
            return m_eID == rkOther.m_eID && m_kPath == rkOther.m_kPath;
        }
    };

    /// The sleep of the prefetch window and of the thread's rests.
    typedef bool (*WaitFunction_t)(unsigned int uiMilliseconds, bool bBusy);

    /// Takes the gate for the calling (GUI) thread and starts the thread.
    CGUIBackgroundImageLoader();
    /// Ends the thread (it loads nothing more) and drops the queued images.
    ~CGUIBackgroundImageLoader();

    /// Queues the image unless the same ID and path wait already. Always true.
    bool AddImageToPrefetchList(ImageResource_t eID, const Zov_String& kPath);
    /// Takes the first entry with this ID and path out; true when there was one.
    bool RemoveImageFromPrefetchList(ImageResource_t eID, const Zov_String& kPath);
    /// The thread's rest after each turn, from its next rest on.
    void SetDelay(const unsigned& uiMilliseconds);

    void LockList() { m_kPrefetchImageListSema.Enter(Zov_Semaphore::WAIT_FOREVER); }
    void UnlockList() { m_kPrefetchImageListSema.Leave(); }
    void LockThread() { m_kImageLoaderThreadSema.Enter(Zov_Semaphore::WAIT_FOREVER); }
    void UnlockThread() { m_kImageLoaderThreadSema.Leave(); }
    void SetUsedImageID(ImageResource_t eID) { m_eUsedImage.store(eID); }
    /// The image the thread loads at this moment, 0 when none.
    ImageResource_t GetUsedImagedID() const { return m_eUsedImage.load(); }
    unsigned int GetNOFImagesInPrefetchList();
    /// Takes the first entry off the list; false when the list is empty.
    bool GetFirstImage(PrefetchImage_t& rkImage);

    /// Sleeps through the installed wait function (Zov_Wait unless a test
    /// installed another).
    static void Wait(unsigned int uiMilliseconds);
    /// Installs the wait function; null restores Zov_Wait.
    static void SetWaitFunction(WaitFunction_t pfnWait);

private:
    CGUIBackgroundImageLoader(const CGUIBackgroundImageLoader&);
    CGUIBackgroundImageLoader& operator=(const CGUIBackgroundImageLoader&);

    Zov_TListDoubleLinked<PrefetchImage_t> m_kaPrefetchImageList;
    Zov_Semaphore m_kPrefetchImageListSema;
    Zov_Semaphore m_kImageLoaderThreadSema;
    CGUIBackgroundImageLoaderThread* m_pBackgroundImageLoaderThread;
    std::atomic<ImageResource_t> m_eUsedImage;

    static std::atomic<WaitFunction_t> ms_pfnWait;
};

/// The thread of the background image loader: passes the loader's gate,
/// loads one queued image through the graphics wrapper, rests m_uiDelay ms.
class CGUIBackgroundImageLoaderThread : public CGUIThread
{
public:
    CGUIBackgroundImageLoaderThread(unsigned int uiStackSize,
                                    CGUIResourceManager::CGUIBackgroundImageLoader* pkLoader,
                                    unsigned int uiDelay = 50);
    virtual ~CGUIBackgroundImageLoaderThread();
    virtual void Execute(void* pvArg) override;

    void SetDelay(unsigned int uiMilliseconds) { m_uiDelay.store(uiMilliseconds); }
    unsigned int GetDelay() const { return m_uiDelay.load(); }

private:
    /// Takes one entry and loads it; false when the list was empty.
    bool Turn();

    CGUIResourceManager::CGUIBackgroundImageLoader* m_pkBackgroundLoader;
    std::atomic<unsigned int> m_uiDelay;
};

#endif // GUI_BACKGROUND_IMAGE_LOADER_H
