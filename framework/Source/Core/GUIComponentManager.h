#ifndef GUI_COMPONENT_MANAGER_H
#define GUI_COMPONENT_MANAGER_H

#include <atomic>

#include "Zov_Platform.h"
#include "Zov_TArrayStack.h"

class CGfxEnv;
class CGfxWrap;
class CFntWrap;
class CGUIInputMedia;
class CSndWrap;
class CGUIStreamReader;
class CGUIStreamWriter;
class CGUIAnimationHandler;
class CGUIClipboard;
class CGUICommandHandler;
#ifdef ONDRIVEL_DESKTOP
class CGUIConnectionHandler;
#endif
class CGUIEventHandler;
class CGUIFactoryManager;
class CGUIFileSysWrap;
class CGUIGeneralResourceManager;
class CGUIImageLoader;
class CGUILocalisationHandler;
class CGUIProfiler;
class CGUIProperties;
class CGUIResourceFileHandler;
class CGUIResourceManager;
class CGUITimer;
class CGUITrace;

/// The process-wide service locator of the framework.
///
/// Holds one pointer per service. Each service has a setter (installs without
/// deleting or telling the previous one), a getter, a delete and a has-query.
/// Getters of handlers and managers create them on first use through the
/// class's CreateInstance; the display environment falls back to a null
/// environment, the file system to the process-wide default wrapper; the
/// graphics wrapper, font wrapper, input media and sound wrapper have no
/// default and throw CGUIException when none is installed.
///
/// The manager owns what it holds, except the two stream stacks and the
/// default file-system wrapper.
///
/// Threads: the manager itself, and the services that other threads may
/// request - the command handler (whose Execute any thread may call) and
/// what its creation needs, the timer and the trace (which any thread may
/// log to) - are safe to request first from any thread: each of those is
/// created under a lock of its own, so that two first requests at once make
/// one object, and its pointer is atomic. None of this rests on guarded
/// local statics, which the board's compiler does not make thread-safe.
/// Everything else is first requested in the GUI thread. Installing or
/// deleting services is the GUI thread's, while no other thread uses them.
class CGUIComponentManager
{
public:
    /// The single instance, created on first use (from any thread) and
    /// never deleted.
    static CGUIComponentManager& GetInstance();

    /// Makes, in the calling thread, what is made once per process and
    /// reached by more threads than the GUI thread: the manager, the trace,
    /// the core library's reference-count lock and the default file-system
    /// wrapper (which a background loader may reach). The start-up of a
    /// program calls it before it starts a second thread, so that none of
    /// them depends on who asks first.
    static void CreateSharedInstances();

    /// A manager holding nothing. The process uses GetInstance(); further
    /// managers only serve to hand services over with SetInstances.
    CGUIComponentManager();

    /// Takes over every service pointer (the stacks included) of pkOther,
    /// replacing what this manager held; nothing is deleted or cleared.
    void SetInstances(CGUIComponentManager* pkOther);

    /// Deletes the kernel's handlers at shutdown: animation handler,
    /// clipboard, command handler, (desktop: connection handler,) event
    /// handler, factory manager, file system, localisation handler,
    /// properties, resource manager, timer - in this order.
    void DeleteInstances();

    // Display environment
    void SetGfxEnv(CGfxEnv* pkGfxEnv) { m_pkGfxEnv = pkGfxEnv; }
    CGfxEnv& GetGfxEnv();
    void DeleteGfxEnv();
    bool HasGfxEnv() const { return m_pkGfxEnv != nullptr; }

    // Graphics wrapper
    void SetGfxWrap(CGfxWrap* pkGfxWrap) { m_pkGfxWrap = pkGfxWrap; }
    CGfxWrap& GetGfxWrap();
    void DeleteGfxWrap();
    bool HasGfxWrap() const { return m_pkGfxWrap != nullptr; }

    // Font wrapper
    void SetFntWrap(CFntWrap* pkFntWrap) { m_pkFntWrap = pkFntWrap; }
    CFntWrap& GetFntWrap();
    void DeleteFntWrap();
    bool HasFntWrap() const { return m_pkFntWrap != nullptr; }

    // Input media
    void SetInputMedia(CGUIInputMedia* pkInputMedia) { m_pkInputMedia = pkInputMedia; }
    CGUIInputMedia& GetInputMedia();
    void DeleteInputMedia();
    bool HasInputMedia() const { return m_pkInputMedia != nullptr; }

    // Sound wrapper
    void SetSndWrap(CSndWrap* pkSndWrap) { m_pkSndWrap = pkSndWrap; }
    CSndWrap& GetSndWrap();
    void DeleteSndWrap();
    bool HasSndWrap() const { return m_pkSndWrap != nullptr; }

    // Stream-reader and stream-writer stacks (stored, never owned)
    void SetStreamReaderStack(Zov_TArrayStack<CGUIStreamReader*>* pkStack) { m_pkStreamReaderStack = pkStack; }
    Zov_TArrayStack<CGUIStreamReader*>* GetStreamReaderStack() const { return m_pkStreamReaderStack; }
    void SetStreamWriterStack(Zov_TArrayStack<CGUIStreamWriter*>* pkStack) { m_pkStreamWriterStack = pkStack; }
    Zov_TArrayStack<CGUIStreamWriter*>* GetStreamWriterStack() const { return m_pkStreamWriterStack; }

    /// The active reader (top of the stack); throws CGUIException when none.
    CGUIStreamReader& GetStreamReader();
    /// The active writer (top of the stack); throws CGUIException when none.
    CGUIStreamWriter& GetStreamWriter();

    // Animation handler
    void SetAnimationHandler(CGUIAnimationHandler* pkHandler) { m_pkAnimationHandler = pkHandler; }
    CGUIAnimationHandler& GetAnimationHandler();
    void DeleteAnimationHandler();
    bool HasAnimationHandler() const { return m_pkAnimationHandler != nullptr; }

    // Clipboard
    void SetClipboard(CGUIClipboard* pkClipboard) { m_pkClipboard = pkClipboard; }
    CGUIClipboard& GetClipboard();
    void DeleteClipboard();
    bool HasClipboard() const { return m_pkClipboard != nullptr; }

    // Command handler
    void SetCommandHandler(CGUICommandHandler* pkHandler) { m_pkCommandHandler = pkHandler; }
    CGUICommandHandler& GetCommandHandler();
    void DeleteCommandHandler();
    bool HasCommandHandler() const { return m_pkCommandHandler != nullptr; }

#ifdef ONDRIVEL_DESKTOP
    // Connection handler (desktop build only)
    void SetConnectionHandler(CGUIConnectionHandler* pkHandler) { m_pkConnectionHandler = pkHandler; }
    CGUIConnectionHandler& GetConnectionHandler();
    void DeleteConnectionHandler();
    bool HasConnectionHandler() const { return m_pkConnectionHandler != nullptr; }
#endif

    // Event handler
    void SetEventHandler(CGUIEventHandler* pkHandler) { m_pkEventHandler = pkHandler; }
    CGUIEventHandler& GetEventHandler();
    void DeleteEventHandler();
    bool HasEventHandler() const { return m_pkEventHandler != nullptr; }

    // Factory manager
    void SetFactoryManager(CGUIFactoryManager* pkManager) { m_pkFactoryManager = pkManager; }
    CGUIFactoryManager& GetFactoryManager();
    void DeleteFactoryManager();
    bool HasFactoryManager() const { return m_pkFactoryManager != nullptr; }

    // File system. The getter falls back to the process-wide default
    // wrapper, which the delete never destroys.
    void SetFileSystem(CGUIFileSysWrap* pkFileSystem) { m_pkFileSystem = pkFileSystem; }
    CGUIFileSysWrap& GetFileSystem();
    void DeleteFileSystem();
    bool HasFileSystem() const { return m_pkFileSystem != nullptr; }

    // General resource manager
    void SetGeneralResourceManager(CGUIGeneralResourceManager* pkManager) { m_pkGeneralResourceManager = pkManager; }
    CGUIGeneralResourceManager& GetGeneralResourceManager();
    void DeleteGeneralResourceManager();
    bool HasGeneralResourceManager() const { return m_pkGeneralResourceManager != nullptr; }

    // Image loader
    void SetImageLoader(CGUIImageLoader* pkLoader) { m_pkImageLoader = pkLoader; }
    CGUIImageLoader& GetImageLoader();
    void DeleteImageLoader();
    bool HasImageLoader() const { return m_pkImageLoader != nullptr; }

    // Localisation handler
    void SetLocalisationHandler(CGUILocalisationHandler* pkHandler) { m_pkLocalisationHandler = pkHandler; }
    CGUILocalisationHandler& GetLocalisationHandler();
    void DeleteLocalisationHandler();
    bool HasLocalisationHandler() const { return m_pkLocalisationHandler != nullptr; }

    // Profiler
    void SetProfiler(CGUIProfiler* pkProfiler) { m_pkProfiler = pkProfiler; }
    CGUIProfiler& GetProfiler();
    void DeleteProfiler();
    bool HasProfiler() const { return m_pkProfiler != nullptr; }

    // Global properties
    void SetProperties(CGUIProperties* pkProperties) { m_pkProperties = pkProperties; }
    CGUIProperties& GetProperties();
    void DeleteProperties();
    bool HasProperties() const { return m_pkProperties != nullptr; }

    // Resource file handler
    void SetResourceFileHandler(CGUIResourceFileHandler* pkHandler) { m_pkResourceFileHandler = pkHandler; }
    CGUIResourceFileHandler& GetResourceFileHandler();
    void DeleteResourceFileHandler();
    bool HasResourceFileHandler() const { return m_pkResourceFileHandler != nullptr; }

    // Resource manager
    void SetResourceManager(CGUIResourceManager* pkManager) { m_pkResourceManager = pkManager; }
    CGUIResourceManager& GetResourceManager();
    void DeleteResourceManager();
    bool HasResourceManager() const { return m_pkResourceManager != nullptr; }

    // Timer
    void SetTimer(CGUITimer* pkTimer) { m_pkTimer = pkTimer; }
    CGUITimer& GetTimer();
    void DeleteTimer();
    bool HasTimer() const { return m_pkTimer != nullptr; }

    // Trace
    void SetTrace(CGUITrace* pkTrace) { m_pkTrace = pkTrace; }
    CGUITrace& GetTrace();
    void DeleteTrace();
    bool HasTrace() const { return m_pkTrace != nullptr; }

private:
    CGUIComponentManager(const CGUIComponentManager&);
    CGUIComponentManager& operator=(const CGUIComponentManager&);

    /// Detaches the service before destroying it, so that its destructor
    /// sees the manager without it and may install a successor.
    template <class T>
    static void DeleteService(T*& rpkService);
    template <class T>
    static void DeleteService(std::atomic<T*>& rpkService);
    /// The service, created through T::CreateInstance under rkCreation when
    /// none is held; throws CGUIException when the creation installed none.
    template <class T>
    static T& GetShared(std::atomic<T*>& rpkService, Zov_Semaphore& rkCreation);

    /// The single instance, published once: a first request that finds
    /// another thread's manager installed first discards its own.
    static std::atomic<CGUIComponentManager*> ms_pkInstance;

    CGfxEnv* m_pkGfxEnv;
    CGfxWrap* m_pkGfxWrap;
    CFntWrap* m_pkFntWrap;
    CGUIInputMedia* m_pkInputMedia;
    CSndWrap* m_pkSndWrap;
    Zov_TArrayStack<CGUIStreamReader*>* m_pkStreamReaderStack;
    Zov_TArrayStack<CGUIStreamWriter*>* m_pkStreamWriterStack;
    CGUIAnimationHandler* m_pkAnimationHandler;
    CGUIClipboard* m_pkClipboard;
    std::atomic<CGUICommandHandler*> m_pkCommandHandler;
#ifdef ONDRIVEL_DESKTOP
    CGUIConnectionHandler* m_pkConnectionHandler;
#endif
    CGUIEventHandler* m_pkEventHandler;
    CGUIFactoryManager* m_pkFactoryManager;
    CGUIFileSysWrap* m_pkFileSystem;
    CGUIGeneralResourceManager* m_pkGeneralResourceManager;
    CGUIImageLoader* m_pkImageLoader;
    CGUILocalisationHandler* m_pkLocalisationHandler;
    CGUIProfiler* m_pkProfiler;
    CGUIProperties* m_pkProperties;
    CGUIResourceFileHandler* m_pkResourceFileHandler;
    CGUIResourceManager* m_pkResourceManager;
    std::atomic<CGUITimer*> m_pkTimer;
    std::atomic<CGUITrace*> m_pkTrace;
    // One creation lock per service that other threads may request: the
    // command handler's creation requests the timer, and any creation may
    // log, so one lock for all would be taken twice.
    Zov_Semaphore m_kCommandHandlerCreation;
    Zov_Semaphore m_kTimerCreation;
    Zov_Semaphore m_kTraceCreation;
};

#endif // GUI_COMPONENT_MANAGER_H
