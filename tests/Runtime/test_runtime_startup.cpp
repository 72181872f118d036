// Start-up and shutdown of the runtime: the order from the configuration
// through the wrappers, the root object and the main loop to the deletion of
// the wrappers; a missing configuration that ends it before anything is
// built; broken configurations, failing wrappers and failing roots that end
// in the clean shutdown with the log kept and a non-zero status.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Configurator.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIInputTestSupport.h"
#include "GUIResourceFileHandler.h"
#include "GfxEnvNull.h"
#include "KorvanelBase.h"
#include "KorvanelGUI.h"
#include "RuntimeTestFiles.h"
#include "SndWrapNull.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::CFixedMetricFntWrap;
using TestSupport::CRecordingGfxWrap;
using TestSupport::CScriptedInputMedia;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;

// Shared journal that the wrappers' destructors, the media's poll and the start-up object append
// to; each test clears it before a run and compares the whole sequence, so the order of entries is
// what is checked.
std::vector<std::string> g_kStartJournal;

void StartNote(const std::string& kWhat)
{
    g_kStartJournal.push_back(kWhat);
}

class StartGfxEnv : public CGfxEnvNull
{
public:
    // Each destructor below logs one fixed entry, so the shutdown order shows up in the journal as
    // cakShutdown.
    ~StartGfxEnv() override { StartNote("delete env"); }
    // The run's caption lands here; the first test expects it right after the root is created and
    // before the first poll.
    void SetWindowCaption(const Zov_String& kCaption) override { StartNote("caption " + TestSupport::ToStd(kCaption)); }
};

class StartGfxWrap : public CRecordingGfxWrap
{
public:
    // The wrapper keeps the environment pointer, and ConstructWrapperClasses also hands the
    // wrapper back to the environment, so the two refer to each other.
    explicit StartGfxWrap(CGfxEnv* pkEnv) { m_pkGfxEnv = pkEnv; }
    ~StartGfxWrap() override { StartNote("delete gfx"); }
};

class StartFntWrap : public CFixedMetricFntWrap
{
public:
    ~StartFntWrap() override { StartNote("delete fnt"); }
};

class StartSndWrap : public CSndWrapNull
{
public:
    ~StartSndWrap() override { StartNote("delete snd"); }
};

class StartMedia : public CScriptedInputMedia
{
public:
    StartMedia()
    {
        // The first poll of the main loop ends it.
        m_kOnPoll = [](unsigned int) {
            StartNote("poll");
            CGUI::GetInstance().Quit();
        };
    }
    ~StartMedia() override { StartNote("delete media"); }
};

/// A start-up object whose wrappers journal their deletion; kFailAfter names
/// the wrapper after whose installation construction throws.
class StartTestStartup : public NKorvanel::CKorvanelBase
{
public:
    // With the default empty kFailAfter no Step matches and CreateRootObject takes its last
    // branch, so every wrapper is installed and a CTestRoot is returned.
    explicit StartTestStartup(const std::string& kConfig, const std::string& kFailAfter = "")
        : m_kFailAfter(kFailAfter)
    {
        SetConfigurationFile(FromUTF8(kConfig.c_str()));
    }

    // Installs env, gfx, fnt, snd and media in that order; a throw from Step leaves only what was
    // installed so far for the shutdown to delete, e.g. "env" yields just "delete env".
    void ConstructWrapperClasses() override
    {
        StartNote("construct");
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        StartGfxEnv* pkEnv = new StartGfxEnv();
        rkManager.SetGfxEnv(pkEnv);
        Step("env");
        StartGfxWrap* pkGfx = new StartGfxWrap(pkEnv);
        pkEnv->SetGfxWrap(pkGfx);
        rkManager.SetGfxWrap(pkGfx);
        Step("gfx");
        rkManager.SetFntWrap(new StartFntWrap());
        rkManager.SetSndWrap(new StartSndWrap());
        rkManager.SetInputMedia(new StartMedia());
    }

    // "root" throws a plain int rather than a CGUIException, and the run must still end as
    // EXIT_UNRECOVERABLE; "dialog" uses the base class's root so the configured dialog really gets
    // loaded.
    CGUI* CreateRootObject(float vX, float vY, float vWidth, float vHeight) override
    {
        StartNote("root " + std::to_string(static_cast<int>(vWidth)) + "x" + std::to_string(static_cast<int>(vHeight)));
        if (m_kFailAfter == "root")
        {
            throw 0;
        }
        if (m_kFailAfter == "dialog")
        {
            return CKorvanelBase::CreateRootObject(vX, vY, vWidth, vHeight);
        }
        // vX and vY are not passed on; the test root takes only the size.
        return new TestSupport::CTestRoot(vWidth, vHeight);
    }

    // Writes the base class's screen fields directly; after LoadConfiguration a width of 640 stays
    // and a height of -1 is replaced by the configuration's 240.
    void SetScreenSize(int iWidth, int iHeight)
    {
        m_iScreenWidth = iWidth;
        m_iScreenHeight = iHeight;
    }
    // Makes LoadConfiguration return false without creating a configurator, as the
    // missing-configuration test checks.
    void SetUsagePrinted() { m_bUsagePrinted = true; }
    bool HasConfigurator() const { return m_pkConfigurator != nullptr; }

private:
    // Throws only on an exact match, so an empty m_kFailAfter never throws here.
    void Step(const std::string& kName)
    {
        if (kName == m_kFailAfter)
        {
            throw CGUIException();
        }
    }
    std::string m_kFailAfter;
};

/// A configuration file of version 1 registered as a memory file.
class StartConfigFile : public RuntimeTest::CMemoryFile
{
public:
    // The version text goes through std::stoi, so a non-numeric string throws; the failure cases
    // pass "7" and "0", and kDialog names the dialog the configuration asks for.
    StartConfigFile(const std::string& kName, const std::string& kVersion, const std::string& kDialog = "")
        : RuntimeTest::CMemoryFile(kName, RuntimeTest::ConfigText(std::stoi(kVersion), kDialog))
    {
    }
};

#if ONDRIVEL_DESKTOP
std::string StartReadLog()
{
    // Flushes every C stream first, so lines still buffered reach Korvanel.log before it is read.
    std::fflush(nullptr);
    std::ifstream kIn("Korvanel.log");
    std::stringstream kText;
    kText << kIn.rdbuf();
    return kText.str();
}
#endif

// The reverse of the installation order in ConstructWrapperClasses.
const std::vector<std::string> cakShutdown = {"delete media", "delete snd", "delete fnt", "delete gfx",
                                              "delete env"};

// kHead is taken by value so the tail can be appended to the copy and returned.
std::vector<std::string> StartWith(std::vector<std::string> kHead, const std::vector<std::string>& kTail)
{
    kHead.insert(kHead.end(), kTail.begin(), kTail.end());
    return kHead;
}

} // namespace

TEST(RuntimeStartup, RunsConfigurationWrappersRootLoopAndShutdownInOrder)
{
    StartConfigFile kConfig("start_ok.xml", "1");
    CTraceCapture kTrace;
    g_kStartJournal.clear();
    int iStatus = -1;
    {
        StartTestStartup kStartup("start_ok.xml");
        iStatus = kStartup.Run();
        EXPECT_EQ(320, kStartup.GetScreenWidth());
    }
    EXPECT_EQ(NKorvanel::CKorvanelBase::EXIT_CLEAN, iStatus);
    const std::string kCaption = "caption Ondrivel " + TestSupport::ToStd(CGUI::GetVersionString()) + " (" +
                                 TestSupport::ToStd(CGUI::GetPlatformString()) + "/Recording)";
    // The 320x240 root size comes from the configuration file, because the start-up object sets no
    // size of its own.
    EXPECT_EQ(StartWith({"construct", "root 320x240", kCaption, "poll"}, cakShutdown), g_kStartJournal);
    EXPECT_TRUE(kTrace.Contains("DEBUG: Ondrivel shutdown complete.\n"));
    EXPECT_FALSE(kTrace.Contains("unrecoverable"));
    EXPECT_FALSE(CGUI::IsCreated());
    EXPECT_EQ(nullptr, NKorvanel::CKorvanelGUI::GetConfigurator());
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    EXPECT_FALSE(rkManager.HasGfxWrap() || rkManager.HasFntWrap() || rkManager.HasSndWrap() ||
                 rkManager.HasInputMedia() || rkManager.HasGfxEnv());
    // A clean run must close every memory file it opened, the configuration included.
    EXPECT_EQ(0u, StartConfigFile::Files().GetOpenFileCount());
}

TEST(RuntimeStartup, MissingConfigurationEndsBeforeAnythingIsBuilt)
{
    CTraceCapture kTrace;
    g_kStartJournal.clear();
    StartTestStartup kStartup("start_missing.xml");
    EXPECT_EQ(NKorvanel::CKorvanelBase::EXIT_NO_CONFIGURATION, kStartup.Run());
    // Nothing was constructed, so no destructor journalled, and the shutdown-complete line is
    // absent as well.
    EXPECT_TRUE(g_kStartJournal.empty());
    EXPECT_TRUE(kTrace.Contains("Could not open file \"start_missing.xml\""));
    EXPECT_FALSE(kTrace.Contains("Ondrivel shutdown complete."));
    EXPECT_FALSE(kTrace.Contains("unrecoverable"));

    // With the usage printed nothing is even tried.
    StartTestStartup kUsage("start_missing.xml");
    // With the usage printed, LoadConfiguration gives up at once: it creates no configurator and
    // no runtime configuration is available.
    kUsage.SetUsagePrinted();
    EXPECT_FALSE(kUsage.LoadConfiguration());
    EXPECT_FALSE(kUsage.HasConfigurator());
    EXPECT_THROW(kUsage.GetRuntimeConfig(), CGUIException);
}

TEST(RuntimeStartup, FailuresEndInTheCleanShutdownWithTheLogKept)
{
    struct Case
    {
        const char* pcWhat;
        const char* pcVersion;
        const char* pcFailAfter;
        std::vector<std::string> kJournal;
    };
    // The version-7 and version-0 cases fail while the configuration is read, before "construct",
    // so their journals are empty; the other four fail at points chosen by pcFailAfter.
    const Case akCases[] = {
        {"configuration too new", "7", "", {}},
        {"configuration version 0", "0", "", {}},
        {"display environment installed, graphics wrapper fails", "1", "env", {"construct", "delete env"}},
        {"graphics wrapper installed, then a failure", "1", "gfx", {"construct", "delete gfx", "delete env"}},
        {"the root object throws a plain value", "1", "root",
         StartWith({"construct", "root 320x240"}, cakShutdown)},
        {"the dialog cannot be loaded", "1", "dialog", StartWith({"construct", "root 320x240"}, cakShutdown)},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        const std::string kFail = rkCase.pcFailAfter;
        // Only the "dialog" case names a dialog, one that the configuration cannot supply, so the
        // base root fails while loading it.
        StartConfigFile kConfig("start_broken.xml", rkCase.pcVersion, kFail == "dialog" ? "NoSuchDialog" : "");
        CTraceCapture kTrace;
        g_kStartJournal.clear();
        StartTestStartup kStartup("start_broken.xml", kFail);
        EXPECT_EQ(NKorvanel::CKorvanelBase::EXIT_UNRECOVERABLE, kStartup.Run());
        EXPECT_EQ(rkCase.kJournal, g_kStartJournal);
        EXPECT_TRUE(kTrace.Contains("ERROR: An unrecoverable error occurred. Executing clean shutdown. \n"));
        EXPECT_TRUE(kTrace.Contains("DEBUG: Ondrivel shutdown complete.\n"));
        EXPECT_FALSE(CGUI::IsCreated());
        EXPECT_EQ(0u, StartConfigFile::Files().GetOpenFileCount());
#if ONDRIVEL_DESKTOP
        // The firmware has no writable files: its log is the console.
        const std::string kLog = StartReadLog();
        EXPECT_NE(std::string::npos, kLog.find("An unrecoverable error occurred. Executing clean shutdown."));
#endif
    }
}

TEST(RuntimeStartup, ScreenSizeOfTheStartupObjectWinsOverTheConfiguration)
{
    StartConfigFile kConfig("start_size.xml", "1");
    StartTestStartup kStartup("start_size.xml");
    // Before LoadConfiguration there is no size to report, so asking for it throws.
    EXPECT_THROW(kStartup.GetScreenWidth(), CGUIException);
    kStartup.SetScreenSize(640, -1);
    ASSERT_TRUE(kStartup.LoadConfiguration());
    EXPECT_EQ(640, kStartup.GetScreenWidth());
    EXPECT_EQ(240, kStartup.GetScreenHeight());

    // An empty name reads nothing: the configurator's 0 x 0.
    StartTestStartup kEmpty("");
    ASSERT_TRUE(kEmpty.LoadConfiguration());
    EXPECT_EQ(0, kEmpty.GetScreenWidth());
    EXPECT_EQ(0, kEmpty.GetScreenHeight());
}

#if ONDRIVEL_FIRMWARE

#include "GfxEnvRVAPI.h"
#include "KorvanelStartup.h"
#include "SimRZA2M.h"
#include "SimRtos.h"

TEST(RuntimeStartupBoard, BuildsTheBoardsWrappersAndKeepsAnInstalledSoundWrapper)
{
    SimRtos_TestStartScheduler();
    SimRZA2M_VdcReset();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // This sound wrapper is installed before the board start-up runs; the trace check shows that
    // the start-up keeps it instead of choosing its own.
    rkManager.SetSndWrap(new CSndWrapNull());
    CTraceCapture kTrace;
    {
        NKorvanel::CKorvanelStartup kStartup;
        kStartup.ConstructWrapperClasses();
        EXPECT_FALSE(kTrace.Contains("SndWrapNull chosen"));
        ASSERT_TRUE(rkManager.HasGfxEnv() && rkManager.HasGfxWrap() && rkManager.HasFntWrap() &&
                    rkManager.HasInputMedia());
        CGfxEnv& rkEnv = rkManager.GetGfxEnv();
        EXPECT_NE(nullptr, dynamic_cast<CGfxEnvRVAPI*>(&rkEnv));
        // The board environment has two layers: ID 1 is the cached 800-pixel main layer, and ID 2
        // is a hidden 160 x 120 overlay keyed on 0xFFFF.
        ASSERT_EQ(2u, rkEnv.GetNumberOfLayers());
        CGfxEnv::LayerConfiguration_t kMain, kOverlay;
        ASSERT_TRUE(rkEnv.GetLayerConfigForID(1, kMain));
        EXPECT_TRUE(kMain.m_bCached);
        EXPECT_EQ(800u, kMain.m_uiWidth);
        ASSERT_TRUE(rkEnv.GetLayerConfigForID(2, kOverlay));
        EXPECT_EQ(160u, kOverlay.m_uiWidth);
        EXPECT_EQ(120u, kOverlay.m_uiHeight);
        EXPECT_FALSE(kOverlay.m_bVisible);
        EXPECT_TRUE(kOverlay.m_bChromaKeyActive);
        EXPECT_EQ(0xFFFFu, kOverlay.m_uiChromaKey);
        EXPECT_EQ("Zelm", TestSupport::ToStd(rkManager.GetGfxWrap().GetWrapperName()));
        // DestructWrapperClasses also removes the sound wrapper that the test installed earlier,
        // as the check after the scope shows.
        kStartup.DestructWrapperClasses();
    }
    EXPECT_FALSE(rkManager.HasGfxWrap() || rkManager.HasFntWrap() || rkManager.HasSndWrap() ||
                 rkManager.HasInputMedia() || rkManager.HasGfxEnv());
}

TEST(RuntimeStartupBoard, AGraphicsGroupFailureIsReportedAndWhatWasInstalledIsDeleted)
{
    SimRtos_TestStartScheduler();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A display environment already there: the board's cannot be installed.
    rkManager.SetGfxEnv(new StartGfxEnv());
    CTraceCapture kTrace;
    g_kStartJournal.clear();
    NKorvanel::CKorvanelStartup kStartup;
    EXPECT_THROW(kStartup.ConstructWrapperClasses(), CGUIException);
    EXPECT_TRUE(kTrace.Contains("ERROR: NStartup::ConstructResourceClasses: Could not allocate graphics wrapper.\n"));
    // Nothing from the later groups was installed once the graphics group failed.
    EXPECT_FALSE(rkManager.HasSndWrap() || rkManager.HasInputMedia());
    kStartup.DestructWrapperClasses();
    // Only the environment installed by the test was deleted, and DestructWrapperClasses deleted
    // it even though the start-up object never created it.
    EXPECT_EQ(std::vector<std::string>{"delete env"}, g_kStartJournal);
    EXPECT_FALSE(rkManager.HasGfxEnv());
}

#endif
