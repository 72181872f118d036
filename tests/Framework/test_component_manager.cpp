// The component manager: defaults of every getter, the set/get/delete/has
// families, the stream stacks, SetInstances and the shutdown order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FntWrap.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "GUIAnimationHandler.h"
#include "GUIClipboard.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIConnectionHandler.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIFileSysWrap.h"
#include "GUIGeneralResourceManager.h"
#include "GUIImageLoader.h"
#include "GUIInputMedia.h"
#include "GUILocalisationHandler.h"
#include "GUIObserver.h"
#include "GUIProfiler.h"
#include "GUIProperties.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "SndWrap.h"
#include "SndWrapNull.h"

#include "TraceCapture.h"

namespace
{

using TestSupport::CLineCapture;
using TestSupport::ToStd;

// Shorthand for the process-wide manager that every test works on.
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}

/// Every test starts with a manager that holds nothing and leaves it so.
class ComponentManagerTest : public ::testing::Test
{
protected:
    // Clearing both before and after means no test depends on what an earlier one installed.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    // DeleteInstances removes the handlers; the later calls remove the services and wrappers it
    // spares. The manager's setters never delete, so each stream stack is deleted here and its
    // slot set to null.
    static void Clear()
    {
        CGUIComponentManager& rkManager = Manager();
        rkManager.DeleteInstances();
        rkManager.DeleteGfxEnv();
        rkManager.DeleteGfxWrap();
        rkManager.DeleteFntWrap();
        rkManager.DeleteInputMedia();
        rkManager.DeleteSndWrap();
        rkManager.DeleteGeneralResourceManager();
        rkManager.DeleteImageLoader();
        rkManager.DeleteProfiler();
        rkManager.DeleteResourceFileHandler();
        rkManager.DeleteTrace();
        delete rkManager.GetStreamReaderStack();
        rkManager.SetStreamReaderStack(nullptr);
        delete rkManager.GetStreamWriterStack();
        rkManager.SetStreamWriterStack(nullptr);
    }
};

/// The four operations of one lazily created service.
struct LazyService
{
    // The name shown in the trace of a failing case.
    const char* m_pcName;
    std::function<bool()> m_kHas;
    // Returns the service's address as an untyped pointer, so services of different types can be
    // compared and checked for null alike.
    std::function<const void*()> m_kGet;
    std::function<void()> m_kDelete;
};

// Builds one entry by pasting the name into the manager's Has, Get and Delete calls.
#define LAZY(NAME)                                                         \
    LazyService                                                            \
    {                                                                      \
        #NAME, [] { return Manager().Has##NAME(); },                       \
            [] { return static_cast<const void*>(&Manager().Get##NAME()); }, \
            [] { Manager().Delete##NAME(); }                               \
    }

// Creating some handlers also creates others, so this order keeps each has-check from seeing a
// service created by an earlier one.
std::vector<LazyService> LazyServices()
{
    // The timer comes before the command handler, which reads the time (and
    // so creates the timer) when it is created.
    return {LAZY(Timer),            LAZY(AnimationHandler), LAZY(Clipboard), LAZY(CommandHandler),
#ifdef ONDRIVEL_DESKTOP
            LAZY(ConnectionHandler),
#endif
            LAZY(EventHandler),     LAZY(FactoryManager), LAZY(GeneralResourceManager),
            LAZY(ImageLoader),      LAZY(LocalisationHandler), LAZY(Profiler),
            LAZY(Properties),       LAZY(ResourceFileHandler), LAZY(ResourceManager),
            LAZY(Trace)};
}

TEST_F(ComponentManagerTest, LazyServicesAreCreatedByTheirFirstGetAndFreshAfterDelete)
{
    for (const LazyService& rkService : LazyServices())
    {
        SCOPED_TRACE(rkService.m_pcName);
        EXPECT_FALSE(rkService.m_kHas());
        // Asking twice shows that the has-query does not create the service as a side effect.
        EXPECT_FALSE(rkService.m_kHas()) << "the has-query must not create";
        const void* pvFirst = rkService.m_kGet();
        ASSERT_NE(pvFirst, nullptr);
        EXPECT_TRUE(rkService.m_kHas());
        EXPECT_EQ(rkService.m_kGet(), pvFirst) << "a second get must not create another";
        rkService.m_kDelete();
        EXPECT_FALSE(rkService.m_kHas());
        rkService.m_kDelete();  // deleting nothing is harmless
        EXPECT_FALSE(rkService.m_kHas());
        // A get after delete must create the service again, and it is deleted again so the next
        // entry starts from an empty manager.
        EXPECT_NE(rkService.m_kGet(), nullptr);
        EXPECT_TRUE(rkService.m_kHas());
        rkService.m_kDelete();
    }
}

TEST_F(ComponentManagerTest, GfxEnvFallsBackToANullEnvironment)
{
    // The getter has no installed environment to return, so it creates the null one, and the
    // has-check turns true afterwards.
    EXPECT_FALSE(Manager().HasGfxEnv());
    CGfxEnv& rkEnv = Manager().GetGfxEnv();
    EXPECT_TRUE(rkEnv.IsNull());
    EXPECT_EQ(rkEnv.GetSurfaceMode(), CGfxEnv::SM_FRAMEBUFFER);
    EXPECT_EQ(rkEnv.GetColorFormat(), CGUICommonEnums::RGB_565);
    EXPECT_EQ(rkEnv.GetWidth(), 0u);
    EXPECT_EQ(rkEnv.GetHeight(), 0u);
    EXPECT_EQ(rkEnv.GetBufferCount(), 1u);
    EXPECT_EQ(rkEnv.GetFrameBuffers(), nullptr);
    EXPECT_FALSE(rkEnv.IsResizable());
    EXPECT_TRUE(Manager().HasGfxEnv());

    // The environment's own DeleteInstance also clears the manager's slot, and the next get builds
    // another null one.
    CGfxEnv::DeleteInstance();
    EXPECT_FALSE(Manager().HasGfxEnv());
    EXPECT_TRUE(Manager().GetGfxEnv().IsNull());
}

TEST_F(ComponentManagerTest, WrappersWithoutDefaultThrowWhenNoneIsInstalled)
{
    // These four services have no fallback, so a get with nothing installed throws.
    const std::vector<std::pair<const char*, std::function<void()>>> kGetters = {
        {"GfxWrap", [] { Manager().GetGfxWrap(); }},
        {"FntWrap", [] { Manager().GetFntWrap(); }},
        {"InputMedia", [] { Manager().GetInputMedia(); }},
        {"SndWrap", [] { Manager().GetSndWrap(); }},
    };
    for (const auto& rkGetter : kGetters)
    {
        SCOPED_TRACE(rkGetter.first);
        EXPECT_THROW(rkGetter.second(), CGUIException);
    }
    // A failing get installs nothing.
    EXPECT_FALSE(Manager().HasGfxWrap());
    EXPECT_FALSE(Manager().HasFntWrap());
    EXPECT_FALSE(Manager().HasInputMedia());
    EXPECT_FALSE(Manager().HasSndWrap());
}

namespace
{
// The separator of the process-wide file system: the desktop's disk wrapper
// has Windows paths, the firmware's dummy POSIX ones.
#if ONDRIVEL_DESKTOP
const char* const kDefaultSeparator = "\\";
#else
const char* const kDefaultSeparator = "/";
#endif
} // namespace

// The manager's slot only points at the default wrapper; deleting it empties the slot but leaves
// the static object working.
TEST_F(ComponentManagerTest, FileSystemFallsBackToTheDefaultWrapperWhichIsNeverDeleted)
{
    CGUIFileSysWrap& rkDefault = CGUIFileSysWrap::GetInstance();
    EXPECT_FALSE(Manager().HasFileSystem());
    EXPECT_EQ(&Manager().GetFileSystem(), &rkDefault);
    EXPECT_TRUE(Manager().HasFileSystem());

    Manager().DeleteFileSystem();
    EXPECT_FALSE(Manager().HasFileSystem());
    // Still alive and usable (ASan would report a freed static).
    EXPECT_EQ(ToStd(rkDefault.GetDirSeparator()), kDefaultSeparator);
    EXPECT_FALSE(rkDefault.CheckIfFileExists("anything"));
    EXPECT_EQ(ToStd(rkDefault.MakePlatformPath("a/b")), std::string("a") + kDefaultSeparator + "b");
    EXPECT_EQ(&Manager().GetFileSystem(), &rkDefault);
}

/// Counts destructions; the base constructor registers it as the timer.
class CCountingTimer : public CGUITimer
{
public:
    // Each destruction raises the caller's counter, which lets the test see whether the manager
    // deleted a timer.
    explicit CCountingTimer(int* piDestroyed) : m_piDestroyed(piDestroyed) {}
    ~CCountingTimer() override { ++*m_piDestroyed; }

private:
    int* m_piDestroyed;
};

TEST_F(ComponentManagerTest, SetReplacesWithoutDeletingAndAReplacedServiceLeavesItsSuccessorAlone)
{
    int iOldDestroyed = 0;
    int iNewDestroyed = 0;
    // Constructing the timer registers it, so no setter is called.
    CCountingTimer* pkOld = new CCountingTimer(&iOldDestroyed);
    EXPECT_EQ(&Manager().GetTimer(), pkOld);

    CCountingTimer* pkNew = new CCountingTimer(&iNewDestroyed);
    EXPECT_EQ(&Manager().GetTimer(), pkNew);
    EXPECT_EQ(iOldDestroyed, 0) << "setting must neither delete nor tell the old timer";

    // Deleting the replaced timer must not clear the slot, which now belongs to its successor.
    delete pkOld;
    EXPECT_EQ(iOldDestroyed, 1);
    ASSERT_TRUE(Manager().HasTimer()) << "the old timer's destructor unregistered its successor";
    EXPECT_EQ(&Manager().GetTimer(), pkNew);

    // Setting null only empties the slot; the timer stays alive and is installed again below so
    // that DeleteInstance can delete it.
    Manager().SetTimer(nullptr);
    EXPECT_FALSE(Manager().HasTimer());
    EXPECT_EQ(iNewDestroyed, 0);
    Manager().SetTimer(pkNew);
    CGUITimer::DeleteInstance();
    EXPECT_EQ(iNewDestroyed, 1);
    EXPECT_FALSE(Manager().HasTimer());
}

class CTestInputMedia : public CGUIInputMedia
{
public:
    explicit CTestInputMedia(int* piDestroyed) : CGUIInputMedia(true, Polling), m_piDestroyed(piDestroyed) {}
    ~CTestInputMedia() override { ++*m_piDestroyed; }

private:
    int* m_piDestroyed;
};

TEST_F(ComponentManagerTest, InstalledWrappersAreHandedOutAndDeleted)
{
    CSndWrapNull* pkSnd = new CSndWrapNull(3);
    Manager().SetSndWrap(pkSnd);
    EXPECT_TRUE(Manager().HasSndWrap());
    EXPECT_EQ(&Manager().GetSndWrap(), pkSnd);
    EXPECT_EQ(Manager().GetSndWrap().GetNOFSounds(), 3u);
    CSndWrap::DeleteInstance();
    EXPECT_FALSE(Manager().HasSndWrap());

    int iDestroyed = 0;
    CTestInputMedia* pkMedia = new CTestInputMedia(&iDestroyed);
    Manager().SetInputMedia(pkMedia);
    EXPECT_EQ(&Manager().GetInputMedia(), pkMedia);

    // Deleting the input media writes one debug line to the trace, captured here.
    CLineCapture kCapture;
    Manager().GetTrace().AddObserver(&kCapture);
    CGUIInputMedia::DeleteInstance();
    EXPECT_EQ(iDestroyed, 1);
    EXPECT_FALSE(Manager().HasInputMedia());
    ASSERT_EQ(kCapture.m_kLines.size(), 1u);
    EXPECT_EQ(kCapture.m_kLines[0], "DEBUG: CGUIInputMedia::DeleteInstance: Input media destruction.\n");
}

TEST_F(ComponentManagerTest, SoundWrapperBaseKeepsItsCountAndWarns)
{
    // The base sound wrapper keeps the count it was built with, refuses another one and warns
    // twice; the null wrapper accepts the new count.
    struct CFixedSnd : public CSndWrap
    {
        CFixedSnd() : CSndWrap(4) {}
    } kFixed;
    CLineCapture kCapture;
    Manager().GetTrace().AddObserver(&kCapture);
    EXPECT_FALSE(kFixed.SetNOFSounds(9));
    EXPECT_EQ(kFixed.GetNOFSounds(), 4u);
    EXPECT_EQ(kCapture.m_kLines,
              (std::vector<std::string>{"WARNING:  Total number of sounds is fix for this SndWrapper. \n",
                                        "WARNING:  Request for a total of 9 sounds has been ignored. \n"}));

    CSndWrapNull kNull;
    EXPECT_TRUE(kNull.SetNOFSounds(9));
    EXPECT_EQ(kNull.GetNOFSounds(), 9u);
}

// Both stacks start as null; the getters create an empty stack before failing, so it is present
// after the throw.
TEST_F(ComponentManagerTest, EmptyReaderStackIsCreatedOnDemandAndFailsWithTheErrorLine)
{
    EXPECT_EQ(Manager().GetStreamReaderStack(), nullptr);
    EXPECT_EQ(Manager().GetStreamWriterStack(), nullptr);

    CLineCapture kCapture;
    Manager().GetTrace().AddObserver(&kCapture);
    EXPECT_THROW(Manager().GetStreamReader(), CGUIException);
    ASSERT_NE(Manager().GetStreamReaderStack(), nullptr);
    EXPECT_TRUE(Manager().GetStreamReaderStack()->IsEmpty());
    EXPECT_THROW(Manager().GetStreamWriter(), CGUIException);
    ASSERT_NE(Manager().GetStreamWriterStack(), nullptr);

    ASSERT_EQ(kCapture.m_kLines.size(), 2u);
    // The error lines begin with a location, so only the text after it is matched.
    EXPECT_NE(kCapture.m_kLines[0].find("): ERROR: CGUIStreamReader::GetInstance: No reader initialized. At least one "
                                        "reader needs to be initialized before requesting the active stream reader.\n"),
              std::string::npos);
    EXPECT_NE(kCapture.m_kLines[1].find("): ERROR: CGUIStreamWriter::GetInstance: No writer initialized."),
              std::string::npos);
}

TEST_F(ComponentManagerTest, StreamGettersReturnTheTopOfTheInstalledStacks)
{
    // The stacks hold non-owning pointers; the manager only hands out the
    // top, so stand-in addresses suffice.
    alignas(16) static unsigned char s_aubReaders[2][64];
    alignas(16) static unsigned char s_aubWriter[64];
    CGUIStreamReader* pkFirst = reinterpret_cast<CGUIStreamReader*>(s_aubReaders[0]);
    CGUIStreamReader* pkSecond = reinterpret_cast<CGUIStreamReader*>(s_aubReaders[1]);
    CGUIStreamWriter* pkWriter = reinterpret_cast<CGUIStreamWriter*>(s_aubWriter);

    // The capacity of 5 is enough for the two pushes; the getter returns the last item pushed.
    Zov_TArrayStack<CGUIStreamReader*>* pkReaders = new Zov_TArrayStack<CGUIStreamReader*>(5);
    Zov_TArrayStack<CGUIStreamWriter*>* pkWriters = new Zov_TArrayStack<CGUIStreamWriter*>(5);
    Manager().SetStreamReaderStack(pkReaders);
    Manager().SetStreamWriterStack(pkWriters);
    EXPECT_EQ(Manager().GetStreamReaderStack(), pkReaders);
    EXPECT_EQ(Manager().GetStreamWriterStack(), pkWriters);

    pkReaders->Push(pkFirst);
    pkReaders->Push(pkSecond);
    pkWriters->Push(pkWriter);
    EXPECT_EQ(&Manager().GetStreamReader(), pkSecond);
    EXPECT_EQ(&Manager().GetStreamWriter(), pkWriter);
    // Popping the top shows the first reader again through the same stack.
    pkReaders->Pop();
    EXPECT_EQ(&Manager().GetStreamReader(), pkFirst);
    EXPECT_EQ(Manager().GetStreamReaderStack(), pkReaders) << "a held stack must not be replaced";
}

TEST_F(ComponentManagerTest, SetInstancesTakesOverEveryPointerAndDeletesNothing)
{
    int iDestroyed = 0;
    // The timer registers in the global manager, whereas kOther has no timer at all.
    CCountingTimer* pkMyTimer = new CCountingTimer(&iDestroyed);  // registers in the global manager
    CGUIComponentManager kOther;
    CSndWrapNull kSnd;
    Zov_TArrayStack<CGUIStreamReader*> kReaders(5);
    Zov_TArrayStack<CGUIStreamWriter*> kWriters(5);
    CGUIFileSysWrap kFileSys;
    kOther.SetSndWrap(&kSnd);
    kOther.SetStreamReaderStack(&kReaders);
    kOther.SetStreamWriterStack(&kWriters);
    kOther.SetFileSystem(&kFileSys);

    // Every slot is copied over, empty ones included, so the global timer slot becomes empty
    // without the timer being deleted.
    Manager().SetInstances(&kOther);
    EXPECT_EQ(iDestroyed, 0);
    EXPECT_FALSE(Manager().HasTimer()) << "the other manager's empty slot replaces ours";
    EXPECT_EQ(&Manager().GetSndWrap(), &kSnd);
    EXPECT_EQ(Manager().GetStreamReaderStack(), &kReaders);
    EXPECT_EQ(Manager().GetStreamWriterStack(), &kWriters);
    EXPECT_EQ(&Manager().GetFileSystem(), &kFileSys);
    EXPECT_FALSE(Manager().HasGfxEnv());
    EXPECT_FALSE(Manager().HasTrace());

    // A null source and the manager itself as source both leave the slots as they are.
    Manager().SetInstances(nullptr);  // harmless
    Manager().SetInstances(&Manager());
    EXPECT_EQ(&Manager().GetSndWrap(), &kSnd);

    // Hand back: the objects above live on the stack.
    CGUIComponentManager kEmpty;
    // The stack objects above die at the end of this test, so an empty manager's slots are copied
    // in before Clear runs; the timer lost its slot earlier and is deleted by hand.
    Manager().SetInstances(&kEmpty);
    delete pkMyTimer;
    EXPECT_EQ(iDestroyed, 1);
}

/// Records, when the file system is deleted, which handlers are still held.
class CProbingFileSys : public CGUIFileSysWrap
{
public:
    explicit CProbingFileSys(std::vector<std::string>* pkHeld) : m_pkHeld(pkHeld) {}
    // Records, while it is destroyed, which handlers the manager still holds.
    ~CProbingFileSys() override { *m_pkHeld = HeldHandlers(); }

    // Lists, by has-checks only, the handler slots that are filled, so the probe itself creates
    // nothing.
    static std::vector<std::string> HeldHandlers()
    {
        CGUIComponentManager& rkManager = Manager();
        std::vector<std::string> kHeld;
        if (rkManager.HasAnimationHandler()) kHeld.push_back("AnimationHandler");
        if (rkManager.HasClipboard()) kHeld.push_back("Clipboard");
        if (rkManager.HasCommandHandler()) kHeld.push_back("CommandHandler");
#ifdef ONDRIVEL_DESKTOP
        if (rkManager.HasConnectionHandler()) kHeld.push_back("ConnectionHandler");
#endif
        if (rkManager.HasEventHandler()) kHeld.push_back("EventHandler");
        if (rkManager.HasFactoryManager()) kHeld.push_back("FactoryManager");
        if (rkManager.HasFileSystem()) kHeld.push_back("FileSystem");
        if (rkManager.HasLocalisationHandler()) kHeld.push_back("LocalisationHandler");
        if (rkManager.HasProperties()) kHeld.push_back("Properties");
        if (rkManager.HasResourceManager()) kHeld.push_back("ResourceManager");
        if (rkManager.HasTimer()) kHeld.push_back("Timer");
        return kHeld;
    }

private:
    std::vector<std::string>* m_pkHeld;
};

class CProbingTimer : public CGUITimer
{
public:
    explicit CProbingTimer(std::vector<std::string>* pkHeld) : m_pkHeld(pkHeld) {}
    // Records the held handlers while the timer is destroyed, to show it goes last.
    ~CProbingTimer() override { *m_pkHeld = CProbingFileSys::HeldHandlers(); }

private:
    std::vector<std::string>* m_pkHeld;
};

// All lazy services are created, a sound wrapper and a graphics environment are installed, and
// probes take the place of the file system and the timer. The probe timer registers itself on
// construction, so the pointer is not kept.
TEST_F(ComponentManagerTest, DeleteInstancesRemovesTheHandlersInOrderAndSparesTheRest)
{
    for (const LazyService& rkService : LazyServices())
    {
        rkService.m_kGet();
    }
    CSndWrapNull* pkSnd = new CSndWrapNull();
    Manager().SetSndWrap(pkSnd);
    Manager().GetGfxEnv();
    std::vector<std::string> kHeldAtFileSys;
    std::vector<std::string> kHeldAtTimer;
    Manager().SetFileSystem(new CProbingFileSys(&kHeldAtFileSys));
    Manager().DeleteTimer();
    new CProbingTimer(&kHeldAtTimer);

    Manager().DeleteInstances();

    // The file system goes after the factory manager and before the
    // localisation handler; the timer goes last.
    EXPECT_EQ(kHeldAtFileSys,
              (std::vector<std::string>{"LocalisationHandler", "Properties", "ResourceManager", "Timer"}));
    // Nothing else is held any longer by the time the timer is destroyed.
    EXPECT_TRUE(kHeldAtTimer.empty());
    EXPECT_TRUE(CProbingFileSys::HeldHandlers().empty());

    // Services that live until the program ends, and the application's wrappers.
    EXPECT_TRUE(Manager().HasTrace());
    EXPECT_TRUE(Manager().HasProfiler());
    EXPECT_TRUE(Manager().HasResourceFileHandler());
    // Left alone by DeleteInstances itself, but the resource manager's
    // de-initialisation deletes the general resource manager.
    EXPECT_FALSE(Manager().HasGeneralResourceManager());
    EXPECT_TRUE(Manager().HasImageLoader());
    EXPECT_TRUE(Manager().HasGfxEnv());
    EXPECT_EQ(&Manager().GetSndWrap(), pkSnd);

    // With every slot empty, a second call finds nothing to delete.
    Manager().DeleteInstances();  // a second time is harmless
    EXPECT_TRUE(Manager().HasTrace());
    EXPECT_TRUE(CProbingFileSys::HeldHandlers().empty());
}

// After the fallback, DeleteInstances only empties the slot; the default wrapper is not deleted
// and stays usable.
TEST_F(ComponentManagerTest, DeleteInstancesAfterTheFileSystemFallbackKeepsTheDefaultWrapper)
{
    Manager().GetFileSystem();
    Manager().DeleteInstances();
    EXPECT_FALSE(Manager().HasFileSystem());
    EXPECT_EQ(ToStd(CGUIFileSysWrap::GetInstance().GetDirSeparator()), kDefaultSeparator);
}

TEST_F(ComponentManagerTest, ADeletedTraceIsRecreatedAndRegisteredOnTheNextRequest)
{
    CGUITrace& rkFirst = Manager().GetTrace();
    // A trace already exists, so CreateInstance keeps the current one.
    CGUITrace::CreateInstance();  // one exists: nothing happens
    EXPECT_EQ(&Manager().GetTrace(), &rkFirst);

    Manager().DeleteTrace();
    EXPECT_FALSE(Manager().HasTrace());
    CGUITrace::CreateInstance();
    ASSERT_TRUE(Manager().HasTrace());

    // An unregistered trace is registered again rather than duplicated.
    CGUITrace* pkTrace = &Manager().GetTrace();
    // Setting null only unregisters the trace; the next get finds the same object and registers it
    // again instead of making a new one.
    Manager().SetTrace(nullptr);
    EXPECT_EQ(&Manager().GetTrace(), pkTrace);
}

} // namespace

// The test files of a program are compiled in batches: no macro outlives its file.
#undef LAZY
