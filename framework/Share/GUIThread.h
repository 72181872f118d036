#ifndef GUI_THREAD_H
#define GUI_THREAD_H

#include <atomic>

/// Priorities of framework threads, from idle to real time.
enum ThreadPriority_t
{
    GUITHREAD_PRIORITY_IDLE = 0,
    GUITHREAD_PRIORITY_ABOVE_IDLE = 1,
    GUITHREAD_PRIORITY_BELOW_LOW = 2,
    GUITHREAD_PRIORITY_LOW = 3,
    GUITHREAD_PRIORITY_ABOVE_LOW = 4,
    GUITHREAD_PRIORITY_BELOW_NORM = 5,
    GUITHREAD_PRIORITY_NORM = 6,
    GUITHREAD_PRIORITY_ABOVE_NORM = 7,
    GUITHREAD_PRIORITY_BELOW_HIGH = 8,
    GUITHREAD_PRIORITY_HIGH = 9,
    GUITHREAD_PRIORITY_ABOVE_HIGH = 10,
    GUITHREAD_PRIORITY_BELOW_CRITICAL = 11,
    GUITHREAD_PRIORITY_CRITICAL = 12,
    GUITHREAD_PRIORITY_ABOVE_CRITICAL = 13,
    GUITHREAD_PRIORITY_BELOW_REALTIME = 14,
    GUITHREAD_PRIORITY_REALTIME = 15,
    GUITHREAD_PRIORITY_NOT_SET = 16
};

/// The framework's thread facility: Start runs Setup, Execute(arg) and
/// Cleanup in a new thread; Execute loops while IsRunning() holds, which
/// InitShutdown ends; WaitForShutdown returns once the thread has ended.
///
/// The firmware runs the framework in a single task: there the facility
/// starts nothing, and WaitForShutdown only waits 100 ms.
class CGUIThread
{
public:
    explicit CGUIThread(unsigned int uiStackSize);
    /// Ends and joins a thread that is still running.
    virtual ~CGUIThread();
    virtual void Setup() {}
    virtual void Execute(void* pvArg) = 0;
    virtual void Cleanup() {}

    /// Starts the thread; false when it runs already or cannot be started.
    bool Start(void* pvArg);
    /// Stored; the platforms here schedule all threads alike.
    void SetPriority(const ThreadPriority_t& ePriority) { m_ePriority = ePriority; }
    ThreadPriority_t GetPriority() const { return m_ePriority; }
    /// Clears the running state that Execute's loop tests.
    void InitShutdown() { m_bRunning.store(false); }
    void WaitForShutdown();
    bool IsRunning() const { return m_bRunning.load(); }
    unsigned int GetStackSize() const { return m_uiStackSize; }

private:
    CGUIThread(const CGUIThread&);
    CGUIThread& operator=(const CGUIThread&);

    unsigned int m_uiStackSize;
    ThreadPriority_t m_ePriority;
    std::atomic<bool> m_bRunning;
    /// The platform's thread, null while none runs.
    void* m_pvHandle;
};

#endif // GUI_THREAD_H
