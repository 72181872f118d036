// What the tests of whole desktop runs share: a work folder as the current
// directory, the fixture GUI written into it, and the clean-up of the
// component manager's handlers and resource settings after a run.
#ifndef ONDRIVEL_TEST_DESKTOP_RUN_SUPPORT_H
#define ONDRIVEL_TEST_DESKTOP_RUN_SUPPORT_H

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "DesktopTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUITestWrappers.h"
#include "KorvanelFixtures.h"
#include "SimWin32.h"
#include "ZovStringText.h"

namespace DesktopTest
{

/// A fresh folder below /tmp as the current directory while it lives;
/// removed with everything in it afterwards.
class CWorkFolder
{
public:
    CWorkFolder()
    {
        char acOld[4096];
        m_kOld = getcwd(acOld, sizeof acOld) != nullptr ? acOld : "/tmp";
        char acFolder[] = "/tmp/kv_desktop_XXXXXX";
        m_kPath = mkdtemp(acFolder) != nullptr ? acFolder : "";
        if (!m_kPath.empty() && chdir(m_kPath.c_str()) != 0)
        {
            m_kPath.clear();
        }
    }
    ~CWorkFolder()
    {
        if (chdir(m_kOld.c_str()) == 0 && !m_kPath.empty())
        {
            std::system(("rm -rf '" + m_kPath + "'").c_str());
        }
    }
    const std::string& Path() const { return m_kPath; }

private:
    std::string m_kOld;
    std::string m_kPath;
};

/// Headless windows on the virtual clock, and the component manager's
/// handlers and resource settings as they were, after a run of the program.
class CRunScope : public CHeadlessScope
{
public:
    CRunScope() { SimWin32_TestTakeMessageBoxes(nullptr, 0); }
    ~CRunScope() { Reset(); }
    void Reset()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteTimer();
        CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
        rkFiles.UnloadResourceFile();
        rkFiles.SetResourcePathPrefix(Zov_String());
        rkFiles.SetFileOpenOrder(CGUIResourceFileHandler::RESOURCE_FILE_LAST);
        SimWin32_TestTakeMessageBoxes(nullptr, 0);
    }
};

/// The fixture GUI (320 x 240) into the folder.
inline bool WriteFixtures(const std::string& kFolder)
{
    TestSupport::CGUITestScope<> kScope;
    const Zov_String kPath = TestSupport::FromUTF8(kFolder.c_str());
    return NKorvanel::WriteFixtureGUI(kPath, 320, 240) && NKorvanel::CopyFixtureFont(kPath);
}

} // namespace DesktopTest

#endif
