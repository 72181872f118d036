// The demo's root object in-process on the demo's generated GUI: every file
// the generator writes is handed to the resource file handler in an archive
// in memory (as the board has it in its flash), the configuration names the
// dialog the test starts on, and CMyGUI is built from it as the start-up
// code builds it, over the test wrappers, a scripted input media and the
// timer's step-mode clock. The start dialog's screen class is then open, as
// after the start of the demo.
#ifndef RUNTIME_DEMO_SCREEN_ENV_H
#define RUNTIME_DEMO_SCREEN_ENV_H

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Configurator.h"
#include "DemoGUIWriter.h"
#include "FntWrapFreeType.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIInputTestSupport.h"
#include "GUIResourceFileHandler.h"
#include "GUITestWrappers.h"
#include "GUITimer.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "KorvanelGUI.h"
#include "MyGUI.h"

namespace DemoTest
{

/// Every file of the demo's GUI by its path relative to the GUI folder:
/// the generator writes it into a folder of its own once per test program,
/// which is read and removed again. Call it while no test scope is
/// installed (it installs one of its own for the generator).
inline const std::map<std::string, std::string>& GeneratedFiles()
{
    static const std::map<std::string, std::string> s_kFiles = [] {
        std::map<std::string, std::string> kFiles;
        char acFolder[] = "/tmp/kv_demo_screens_XXXXXX";
        if (mkdtemp(acFolder) == nullptr)
        {
            return kFiles;
        }
        const std::string kRoot = acFolder;
        {
            TestSupport::CGUITestScope<> kScope(800u, 480u);
            std::string kError;
            const bool bWritten = DemoGUI::WriteDemoGUI(kRoot, kError);
            CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
            rkManager.DeleteResourceManager();
            rkManager.DeleteAnimationHandler();
            if (!bWritten)
            {
                ADD_FAILURE() << "the demo's GUI could not be written: " << kError;
            }
        }
        std::vector<std::string> kFolders{""};
        while (!kFolders.empty())
        {
            const std::string kFolder = kFolders.back();
            kFolders.pop_back();
            DIR* pkDir = opendir((kRoot + "/" + kFolder).c_str());
            if (pkDir == nullptr)
            {
                continue;
            }
            while (dirent* pkEntry = readdir(pkDir))
            {
                const std::string kName = pkEntry->d_name;
                if (kName == "." || kName == "..")
                {
                    continue;
                }
                const std::string kRelative = kFolder.empty() ? kName : kFolder + "/" + kName;
                struct stat kStat;
                if (stat((kRoot + "/" + kRelative).c_str(), &kStat) != 0)
                {
                    continue;
                }
                if (S_ISDIR(kStat.st_mode))
                {
                    kFolders.push_back(kRelative);
                    continue;
                }
                std::ifstream kFile(kRoot + "/" + kRelative, std::ios::binary);
                std::ostringstream kBytes;
                kBytes << kFile.rdbuf();
                kFiles[kRelative] = kBytes.str();
            }
            closedir(pkDir);
        }
        const std::string kRemove = "rm -rf '" + kRoot + "'";
        (void)std::system(kRemove.c_str());
        return kFiles;
    }();
    return s_kFiles;
}

/// What the board program installs, over a display in memory: an RGB565
/// frame buffer of the given size, the Zelm wrapper (tGfxWrap, derived from
/// it, so that a benchmark can time its calls) and the FreeType wrapper; for
/// the runs that look at real pixels or time them.
template <class tGfxWrap = CGfxWrapZelm>
class CZelmScopeOn
{
public:
    CZelmScopeOn(unsigned int uiWidth, unsigned int uiHeight)
        : m_uiWidth(uiWidth), m_kFrame(static_cast<size_t>(uiWidth) * uiHeight, 0)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        void* apvBuffers[2] = {m_kFrame.data(), nullptr};
        rkManager.SetGfxEnv(
            new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, uiWidth, uiHeight, 1, apvBuffers, false));
        tGfxWrap* pkWrap = new tGfxWrap(&rkManager.GetGfxEnv());
        pkWrap->CreateScreen();
        rkManager.SetGfxWrap(pkWrap);
        CFntWrapFreeType::CreateInstance(16384, 10, 10);
    }
    ~CZelmScopeOn()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        rkManager.DeleteFntWrap();
        CGfxWrap::DeleteInstance();
        if (rkManager.HasGfxEnv())
        {
            CGfxEnv::DeleteInstance();
        }
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteTimer();
    }
    CZelmScopeOn(const CZelmScopeOn&) = delete;
    CZelmScopeOn& operator=(const CZelmScopeOn&) = delete;

    /// The display's RGB565 pixel at (x, y).
    uint16_t Pixel(unsigned int x, unsigned int y) const { return m_kFrame[static_cast<size_t>(y) * m_uiWidth + x]; }
    const std::vector<uint16_t>& Frame() const { return m_kFrame; }

private:
    unsigned int m_uiWidth;
    std::vector<uint16_t> m_kFrame;
};

/// The demo running on its generated GUI from the named start dialog, over
/// the wrappers tScope installs for its lifetime (constructed with the
/// display's width and height): the test wrappers by default, the real
/// graphics and font wrappers in the screen benchmark.
template <class tScope = TestSupport::CGUITestScope<>>
class CDemoScreenEnvOn
{
public:
    static constexpr unsigned int WIDTH = 800;
    static constexpr unsigned int HEIGHT = 480;
    static constexpr const char* CONFIG_FILE = "KorvanelConfig.xml";

    explicit CDemoScreenEnvOn(const std::string& kStartDialog)
    {
        m_pkMedia = new TestSupport::CScriptedInputMedia(true, CGUIInputMedia::Polling);
        m_pkMedia->m_bNeverWait = true;
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkMedia);
        Timer().SetStepMode(true);
        Advance(1000);
        // The GUI is an archive, as in the board's flash, with the start
        // dialog in its configuration.
        std::map<std::string, std::string> kFiles = m_kGenerated;
        std::string& rkConfig = kFiles[CONFIG_FILE];
        const size_t uiStart = rkConfig.find("<Dialog>");
        const size_t uiEnd = rkConfig.find("</Dialog>");
        if (uiStart != std::string::npos && uiEnd != std::string::npos)
        {
            rkConfig.replace(uiStart + 8, uiEnd - uiStart - 8, kStartDialog);
        }
        m_kArchive = PackArchive(kFiles);
        m_bArchiveAdded = CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourceData(
            reinterpret_cast<const unsigned char*>(m_kArchive.data()), static_cast<unsigned int>(m_kArchive.size()));
        m_bConfigLoaded = m_kConfig.LoadConfiguration(Zov_String(CONFIG_FILE));
        NKorvanel::CKorvanelGUI::SetConfigurator(&m_kConfig);
        if (m_bConfigLoaded)
        {
            m_pkRoot.reset(new CMyGUI(0.0f, 0.0f, static_cast<float>(WIDTH), static_cast<float>(HEIGHT), NO_HANDLE));
        }
        // The root put the playback media in front of the scripted one; its
        // wait for input cannot be cut short, so the main loop polls the
        // scripted media itself until the end.
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        m_pkPlayback = &rkManager.GetInputMedia();
        rkManager.SetInputMedia(m_pkMedia);
    }
    ~CDemoScreenEnvOn()
    {
        m_pkRoot.reset();
        NKorvanel::CKorvanelGUI::SetConfigurator(nullptr);
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (m_bArchiveAdded)
        {
            rkManager.GetResourceFileHandler().RemoveResourceData(
                reinterpret_cast<const unsigned char*>(m_kArchive.data()));
        }
        // Deleting the playback media deletes the scripted one it wraps.
        rkManager.SetInputMedia(m_pkPlayback);
        rkManager.DeleteInputMedia();
        // The menu asked for the display environment, which made a null one.
        if (rkManager.HasGfxEnv())
        {
            CGfxEnv::DeleteInstance();
        }
    }
    CDemoScreenEnvOn(const CDemoScreenEnvOn&) = delete;
    CDemoScreenEnvOn& operator=(const CDemoScreenEnvOn&) = delete;

    /// Whether the generated GUI was found and the root built from it.
    bool Ready() const { return m_pkRoot != nullptr; }
    CMyGUI& Root() { return *m_pkRoot; }
    tScope& Scope() { return m_kScope; }
    TestSupport::CScriptedInputMedia& Media() { return *m_pkMedia; }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    /// The object of the open dialog as a T (null when missing or of
    /// another class).
    template <class T>
    T* Find(ObjectHandle_t eID)
    {
        return dynamic_cast<T*>(m_pkRoot->GetObjectByID(eID, false));
    }
    /// One main-loop iteration after uiMs of virtual time.
    void Advance(unsigned int uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
    }
    void Step(unsigned int uiMs)
    {
        Advance(uiMs);
        m_pkRoot->RunOnce();
    }
    /// A tap: button down and up at the point, one iteration each.
    void Tap(int iX, int iY)
    {
        Feed(TestSupport::Mouse(ET_LBUTTONDOWN, iX, iY));
        Feed(TestSupport::Mouse(ET_LBUTTONUP, iX, iY));
    }
    void Drag(int iX0, int iY0, int iX1, int iY1)
    {
        Feed(TestSupport::Mouse(ET_LBUTTONDOWN, iX0, iY0));
        Feed(TestSupport::Mouse(ET_MOUSEMOVE, (iX0 + iX1) / 2, (iY0 + iY1) / 2));
        Feed(TestSupport::Mouse(ET_MOUSEMOVE, iX1, iY1));
        Feed(TestSupport::Mouse(ET_LBUTTONUP, iX1, iY1));
    }
    void Feed(CGUIEvent* pkEvent)
    {
        m_pkMedia->AddEvent(pkEvent);
        m_pkRoot->RunOnce();
    }

private:
    /// The files in a resource archive of version 2 (names aligned to 4
    /// bytes, data to 4 bytes; numbers big-endian), in name order as the
    /// handler's search expects.
    static std::string PackArchive(const std::map<std::string, std::string>& rkFiles)
    {
        const auto Put32 = [](std::string& rk, size_t tValue) {
            for (int i = 3; i >= 0; --i)
            {
                rk.push_back(static_cast<char>((tValue >> (8 * i)) & 0xFF));
            }
        };
        const auto NameField = [](const std::string& kName) {
            // ASCII names: one UTF-16 unit per byte.
            return kName + std::string(1 + 3 - kName.size() % 4, '\0');
        };
        size_t tHeader = 32;
        for (const auto& rkFile : rkFiles)
        {
            tHeader += NameField(rkFile.first).size() + 8;
        }
        std::vector<size_t> atOffsets;
        size_t tPos = tHeader;
        for (const auto& rkFile : rkFiles)
        {
            tPos += (4 - tPos % 4) % 4;
            atOffsets.push_back(tPos);
            tPos += rkFile.second.size();
        }
        std::string kArchive;
        for (size_t tValue : {size_t(2), tHeader, rkFiles.size(), tPos, size_t(4), size_t(0), size_t(0), size_t(0)})
        {
            Put32(kArchive, tValue);
        }
        size_t t = 0;
        for (const auto& rkFile : rkFiles)
        {
            kArchive += NameField(rkFile.first);
            Put32(kArchive, rkFile.second.size());
            Put32(kArchive, atOffsets[t++]);
        }
        t = 0;
        for (const auto& rkFile : rkFiles)
        {
            kArchive.resize(atOffsets[t++], '\0');
            kArchive += rkFile.second;
        }
        return kArchive;
    }

    /// Written before the scope below is installed.
    const std::map<std::string, std::string>& m_kGenerated = GeneratedFiles();
    /// Outlives the scope's resource file handler that reads it in place.
    std::string m_kArchive;
    bool m_bArchiveAdded = false;
    tScope m_kScope{WIDTH, HEIGHT};
    TestSupport::CScriptedInputMedia* m_pkMedia = nullptr;
    CGUIInputMedia* m_pkPlayback = nullptr;
    NKorvanel::Configurator m_kConfig;
    bool m_bConfigLoaded = false;
    std::unique_ptr<CMyGUI> m_pkRoot;
};

using CDemoScreenEnv = CDemoScreenEnvOn<>;

} // namespace DemoTest

#endif // RUNTIME_DEMO_SCREEN_ENV_H
