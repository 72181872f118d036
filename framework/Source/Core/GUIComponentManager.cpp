/*
 * Implements the process-wide service locator: one manager, published once through an atomic
 * pointer, keeps a pointer per service and hands each out as a reference. Getters take one of four
 * paths: a fallback made on the spot (display environment, file system), Held throwing for
 * services with no default, lazy creation through the class's CreateInstance followed by a re-read
 * of the slot, and, for the command handler, timer and trace, that same creation under a
 * per-service lock with a second check. Deletes empty the slot before destroying the object.
 * DeleteInstances calls the kernel handlers' own DeleteInstance in a fixed order at shutdown.
 */
#include "GUIComponentManager.h"

#include "FntWrap.h"
#include "GfxEnv.h"
#include "GfxEnvNull.h"
#include "GfxWrap.h"
#include "GUIAnimationHandler.h"
#include "GUIClipboard.h"
#include "GUICommandHandler.h"
#include "GUIConnectionHandler.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIFileSysWrap.h"
#include "GUIGeneralResourceManager.h"
#include "GUIImageLoader.h"
#include "GUIInputMedia.h"
#include "GUILocalisationHandler.h"
#include "GUIProfiler.h"
#include "GUIProperties.h"
#include "GUIPublishOnce.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUISemaphoreLock.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "SndWrap.h"

// Constant-initialised: null before any constructor of the program runs.
std::atomic<CGUIComponentManager*> CGUIComponentManager::ms_pkInstance(nullptr);

namespace
{
/// A lazily created service whose CreateInstance did not install anything
/// must not be handed out as a reference to null.
template <class T>
T& Held(T* pkService)
{
    if (pkService == nullptr)
    {
        throw CGUIException();
    }
    return *pkService;
}
} // namespace

template <class T>
void CGUIComponentManager::DeleteService(T*& rpkService)
{
    T* pkService = rpkService;
    rpkService = nullptr;
    // Deleting null is a no-op in C++, so deleting an absent service does nothing.
    delete pkService;
}

template <class T>
void CGUIComponentManager::DeleteService(std::atomic<T*>& rpkService)
{
    // exchange clears the slot and returns the previous pointer in one atomic step, keeping the
    // same detach-then-destroy order as the plain overload.
    delete rpkService.exchange(nullptr);
}

template <class T>
T& CGUIComponentManager::GetShared(std::atomic<T*>& rpkService, Zov_Semaphore& rkCreation)
{
    // The acquire load pairs with the atomic store in the setter, so a thread that sees the
    // pointer also sees the finished object; this fast path takes no lock.
    T* pkService = rpkService.load(std::memory_order_acquire);
    if (pkService == nullptr)
    {
        // Without the lock (it could not be made) creation goes on
        // unguarded, as in a single thread.
        CGUISemaphoreLock kLock(rkCreation);
        // Another thread may have made it while this one waited.
        if (rpkService.load(std::memory_order_acquire) == nullptr)
        {
            // Example: two threads request the command handler first; A takes the lock and creates
            // it, while B waits, then finds the slot filled and skips creation, so both return the
            // same handler.
            T::CreateInstance();
        }
        // CreateInstance returns nothing, so the slot is read again; if it still holds null, Held
        // below throws.
        pkService = rpkService.load(std::memory_order_acquire);
    }
    return Held(pkService);
}

CGUIComponentManager& CGUIComponentManager::GetInstance()
{
    // First requests from several threads at once each make a manager (it
    // holds nothing yet); the first one installed is the instance.
    return GUIPublishOnce<CGUIComponentManager>(ms_pkInstance, []() { return new CGUIComponentManager(); });
}

void CGUIComponentManager::CreateSharedInstances()
{
    // Each call is made only for its side effect of creating the object, and the results are
    // discarded. GetInstance comes first, so the trace is created inside the manager that every
    // later request reaches.
    GetInstance().GetTrace();
    Zov_Atomic_sem::getInstance();
    CGUIFileSysWrap::GetInstance();
}

CGUIComponentManager::CGUIComponentManager()
    : m_pkGfxEnv(nullptr),
      m_pkGfxWrap(nullptr),
      m_pkFntWrap(nullptr),
      m_pkInputMedia(nullptr),
      m_pkSndWrap(nullptr),
      m_pkStreamReaderStack(nullptr),
      m_pkStreamWriterStack(nullptr),
      m_pkAnimationHandler(nullptr),
      m_pkClipboard(nullptr),
      m_pkCommandHandler(nullptr),
#ifdef ONDRIVEL_DESKTOP
      m_pkConnectionHandler(nullptr),
#endif
      m_pkEventHandler(nullptr),
      m_pkFactoryManager(nullptr),
      m_pkFileSystem(nullptr),
      m_pkGeneralResourceManager(nullptr),
      m_pkImageLoader(nullptr),
      m_pkLocalisationHandler(nullptr),
      m_pkProfiler(nullptr),
      m_pkProperties(nullptr),
      m_pkResourceFileHandler(nullptr),
      m_pkResourceManager(nullptr),
      m_pkTimer(nullptr),
      m_pkTrace(nullptr)
{
    // The creation locks are made here, before any getter of a shared service can run on this
    // manager.
    m_kCommandHandlerCreation.Create("CommandHandlerCreation");
    m_kTimerCreation.Create("TimerCreation");
    m_kTraceCreation.Create("TraceCreation");
}

void CGUIComponentManager::SetInstances(CGUIComponentManager* pkOther)
{
    // A null or self source is ignored, leaving every slot as it was.
    if (pkOther == nullptr || pkOther == this)
    {
        return;
    }
    m_pkGfxEnv = pkOther->m_pkGfxEnv;
    m_pkGfxWrap = pkOther->m_pkGfxWrap;
    m_pkFntWrap = pkOther->m_pkFntWrap;
    m_pkInputMedia = pkOther->m_pkInputMedia;
    m_pkSndWrap = pkOther->m_pkSndWrap;
    m_pkStreamReaderStack = pkOther->m_pkStreamReaderStack;
    m_pkStreamWriterStack = pkOther->m_pkStreamWriterStack;
    m_pkAnimationHandler = pkOther->m_pkAnimationHandler;
    m_pkClipboard = pkOther->m_pkClipboard;
    // std::atomic cannot be copy-assigned, so the source's pointer is read with load() and stored
    // into this manager's atomic.
    m_pkCommandHandler = pkOther->m_pkCommandHandler.load();
#ifdef ONDRIVEL_DESKTOP
    m_pkConnectionHandler = pkOther->m_pkConnectionHandler;
#endif
    m_pkEventHandler = pkOther->m_pkEventHandler;
    m_pkFactoryManager = pkOther->m_pkFactoryManager;
    m_pkFileSystem = pkOther->m_pkFileSystem;
    m_pkGeneralResourceManager = pkOther->m_pkGeneralResourceManager;
    m_pkImageLoader = pkOther->m_pkImageLoader;
    m_pkLocalisationHandler = pkOther->m_pkLocalisationHandler;
    m_pkProfiler = pkOther->m_pkProfiler;
    m_pkProperties = pkOther->m_pkProperties;
    m_pkResourceFileHandler = pkOther->m_pkResourceFileHandler;
    m_pkResourceManager = pkOther->m_pkResourceManager;
    m_pkTimer = pkOther->m_pkTimer.load();
    m_pkTrace = pkOther->m_pkTrace.load();
}

// Only these services are deleted. The display environment, the graphics, font and sound wrappers,
// the input media, image loader, general resource manager, profiler, resource file handler and
// trace all stay installed.
void CGUIComponentManager::DeleteInstances()
{
    CGUIAnimationHandler::DeleteInstance();
    CGUIClipboard::DeleteInstance();
    CGUICommandHandler::DeleteInstance();
#ifdef ONDRIVEL_DESKTOP
    CGUIConnectionHandler::DeleteInstance();
#endif
    CGUIEventHandler::DeleteInstance();
    CGUIFactoryManager::DeleteInstance();
    // The file system goes through the manager's own delete, which spares the process-wide default
    // wrapper.
    DeleteFileSystem();
    CGUILocalisationHandler::DeleteInstance();
    CGUIProperties::DeleteInstance();
    CGUIResourceManager::DeleteInstance();
    CGUITimer::DeleteInstance();
}

// --- display environment and wrappers ---------------------------------------

CGfxEnv& CGUIComponentManager::GetGfxEnv()
{
    if (m_pkGfxEnv == nullptr)
    {
        // The null environment made here is held like an installed one, so DeleteGfxEnv destroys
        // it and the next GetGfxEnv makes a new one.
        m_pkGfxEnv = new CGfxEnvNull();
    }
    return *m_pkGfxEnv;
}

void CGUIComponentManager::DeleteGfxEnv()
{
    DeleteService(m_pkGfxEnv);
}

CGfxWrap& CGUIComponentManager::GetGfxWrap()
{
    // No fallback exists here: until the setter installs a wrapper, the getter throws.
    return Held(m_pkGfxWrap);
}

void CGUIComponentManager::DeleteGfxWrap()
{
    DeleteService(m_pkGfxWrap);
}

CFntWrap& CGUIComponentManager::GetFntWrap()
{
    return Held(m_pkFntWrap);
}

void CGUIComponentManager::DeleteFntWrap()
{
    DeleteService(m_pkFntWrap);
}

CGUIInputMedia& CGUIComponentManager::GetInputMedia()
{
    return Held(m_pkInputMedia);
}

void CGUIComponentManager::DeleteInputMedia()
{
    DeleteService(m_pkInputMedia);
}

CSndWrap& CGUIComponentManager::GetSndWrap()
{
    return Held(m_pkSndWrap);
}

void CGUIComponentManager::DeleteSndWrap()
{
    DeleteService(m_pkSndWrap);
}

// --- streams ------------------------------------------------------------------

CGUIStreamReader& CGUIComponentManager::GetStreamReader()
{
    if (m_pkStreamReaderStack == nullptr)
    {
        // Only a missing stack triggers CreateInstance; an installed but empty stack goes straight
        // to GetInstance, which decides what is returned.
        CGUIStreamReader::CreateInstance();
    }
    return CGUIStreamReader::GetInstance();
}

CGUIStreamWriter& CGUIComponentManager::GetStreamWriter()
{
    if (m_pkStreamWriterStack == nullptr)
    {
        CGUIStreamWriter::CreateInstance();
    }
    return CGUIStreamWriter::GetInstance();
}

// --- handlers and managers, created on first request -------------------------

#define ONDRIVEL_LAZY_SERVICE(NAME, TYPE, MEMBER)   \
    TYPE& CGUIComponentManager::Get##NAME()         \
    {                                               \
        if (MEMBER == nullptr)                      \
        {                                           \
            TYPE::CreateInstance();                 \
        }                                           \
        return Held(MEMBER);                        \
    }                                               \
                                                    \
    void CGUIComponentManager::Delete##NAME()       \
    {                                               \
        DeleteService(MEMBER);                      \
    }

// Each line expands to a getter that creates the service while its slot is null, and a delete
// through DeleteService. Calling Get, Delete, Get yields two distinct objects, the second made by
// a fresh CreateInstance. These getters take no lock.
ONDRIVEL_LAZY_SERVICE(AnimationHandler, CGUIAnimationHandler, m_pkAnimationHandler)
ONDRIVEL_LAZY_SERVICE(Clipboard, CGUIClipboard, m_pkClipboard)
#ifdef ONDRIVEL_DESKTOP
ONDRIVEL_LAZY_SERVICE(ConnectionHandler, CGUIConnectionHandler, m_pkConnectionHandler)
#endif
ONDRIVEL_LAZY_SERVICE(EventHandler, CGUIEventHandler, m_pkEventHandler)
ONDRIVEL_LAZY_SERVICE(FactoryManager, CGUIFactoryManager, m_pkFactoryManager)
ONDRIVEL_LAZY_SERVICE(GeneralResourceManager, CGUIGeneralResourceManager, m_pkGeneralResourceManager)
ONDRIVEL_LAZY_SERVICE(ImageLoader, CGUIImageLoader, m_pkImageLoader)
ONDRIVEL_LAZY_SERVICE(LocalisationHandler, CGUILocalisationHandler, m_pkLocalisationHandler)
ONDRIVEL_LAZY_SERVICE(Profiler, CGUIProfiler, m_pkProfiler)
ONDRIVEL_LAZY_SERVICE(Properties, CGUIProperties, m_pkProperties)
ONDRIVEL_LAZY_SERVICE(ResourceFileHandler, CGUIResourceFileHandler, m_pkResourceFileHandler)
ONDRIVEL_LAZY_SERVICE(ResourceManager, CGUIResourceManager, m_pkResourceManager)

#undef ONDRIVEL_LAZY_SERVICE

// --- services other threads may request first ----------------------------------

#define ONDRIVEL_SHARED_SERVICE(NAME, TYPE, MEMBER, LOCK) \
    TYPE& CGUIComponentManager::Get##NAME()                \
    {                                                      \
        return GetShared(MEMBER, LOCK);                    \
    }                                                      \
                                                           \
    void CGUIComponentManager::Delete##NAME()              \
    {                                                      \
        DeleteService(MEMBER);                             \
    }

ONDRIVEL_SHARED_SERVICE(CommandHandler, CGUICommandHandler, m_pkCommandHandler, m_kCommandHandlerCreation)
ONDRIVEL_SHARED_SERVICE(Timer, CGUITimer, m_pkTimer, m_kTimerCreation)
ONDRIVEL_SHARED_SERVICE(Trace, CGUITrace, m_pkTrace, m_kTraceCreation)

#undef ONDRIVEL_SHARED_SERVICE

// --- file system ---------------------------------------------------------------

CGUIFileSysWrap& CGUIComponentManager::GetFileSystem()
{
    if (m_pkFileSystem == nullptr)
    {
        // The default wrapper's address is stored, so HasFileSystem turns true after the first
        // request even when nothing was installed.
        m_pkFileSystem = &CGUIFileSysWrap::GetInstance();
    }
    return *m_pkFileSystem;
}

void CGUIComponentManager::DeleteFileSystem()
{
    CGUIFileSysWrap* pkFileSystem = m_pkFileSystem;
    // The slot is emptied before the delete, as in DeleteService.
    m_pkFileSystem = nullptr;
    // The process-wide default wrapper lives until the program ends.
    if (pkFileSystem != nullptr && pkFileSystem != &CGUIFileSysWrap::GetInstance())
    {
        // Only a wrapper installed through SetFileSystem, and other than the default one, is
        // destroyed.
        delete pkFileSystem;
    }
}
