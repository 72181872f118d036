#include "GUIThread.h"

#include "Zov_Platform.h"

#if !defined(ONDRIVEL_FIRMWARE)
#include <thread>
#endif

CGUIThread::CGUIThread(unsigned int uiStackSize)
    : m_uiStackSize(uiStackSize), m_ePriority(GUITHREAD_PRIORITY_NOT_SET), m_bRunning(false), m_pvHandle(nullptr)
{
}

#if defined(ONDRIVEL_FIRMWARE)

// The firmware's single GUI task: no thread is ever started.

CGUIThread::~CGUIThread() {}

bool CGUIThread::Start(void* /*pvArg*/)
{
    return false;
}

void CGUIThread::WaitForShutdown()
{
    Zov_Wait(100);
}

#else

CGUIThread::~CGUIThread()
{
    // A derived part is gone by now, so the thread must have ended before;
    // this only keeps a forgotten thread from outliving its object.
    InitShutdown();
    WaitForShutdown();
}

bool CGUIThread::Start(void* pvArg)
{
    if (m_pvHandle != nullptr)
    {
        return false;
    }
    m_bRunning.store(true);
    std::thread* pkThread = nullptr;
    try
    {
        pkThread = new std::thread(
            [this, pvArg]()
            {
                Setup();
                Execute(pvArg);
                Cleanup();
            });
    }
    catch (...)
    {
        // No memory or no thread to be had: the caller sees false.
        pkThread = nullptr;
    }
    if (pkThread == nullptr)
    {
        m_bRunning.store(false);
        return false;
    }
    m_pvHandle = pkThread;
    return true;
}

void CGUIThread::WaitForShutdown()
{
    std::thread* pkThread = static_cast<std::thread*>(m_pvHandle);
    if (pkThread == nullptr)
    {
        return;
    }
    if (pkThread->joinable())
    {
        pkThread->join();
    }
    delete pkThread;
    m_pvHandle = nullptr;
}

#endif
