#include "KorvanelStartupWin.h"

#include <shellapi.h>

#include <vector>

#include "Configurator.h"
#include "GUI.h"
#include "GUIAutoPtr.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIInputCalibration.h"
#include "GUIInputMedia.h"
#include "GUIInputWindows.h"
#include "GUITrace.h"
#include "GfxEnvWin.h"
#include "GfxWrap.h"
#include "GfxWrapZelm.h"
#include "KorvanelLogFile.h"
#include "SndWrapWin.h"

const char16_t* const KORVANEL_PROBLEM_CAPTION = u"Korvanel encountered a problem";
const char16_t* const KORVANEL_PROBLEM_TEXT = u"Korvanel performed a clean shutdown after an exception was caught. "
                                              u"\nPlease check Korvanel.log for further details on the problem.";

namespace
{

/// The process's arguments, each converted from UTF-16; empty when the
/// command line cannot be split.
std::vector<Zov_String> CommandLineArguments()
{
    std::vector<Zov_String> kArguments;
    int iCount = 0;
    LPWSTR* ppwcArguments = CommandLineToArgvW(GetCommandLineW(), &iCount);
    if (ppwcArguments == nullptr)
    {
        return kArguments;
    }
    for (int i = 0; i < iCount; ++i)
    {
        kArguments.push_back(Zov_String(reinterpret_cast<const unsigned short*>(ppwcArguments[i])));
    }
    LocalFree(ppwcArguments);
    return kArguments;
}

} // namespace

namespace NKorvanel
{

void CKorvanelStartup::ConstructWrapperClasses()
{
    CGfxEnvWin::CreateInstance(&m_hInstance, CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565,
                               static_cast<unsigned>(GetScreenWidth()), static_cast<unsigned>(GetScreenHeight()), 1,
                               false);
    CGfxEnv& rkGfxEnv = CGUIComponentManager::GetInstance().GetGfxEnv();
    const Configurator& rkConfig = GetRuntimeConfig();
    for (unsigned int i = 0; i < rkConfig.GetLayerCount(); ++i)
    {
        CGfxEnv::LayerConfiguration_t kLayer;
        if (rkConfig.GetLayerConfig(i, kLayer))
        {
            rkGfxEnv.AddLayer(kLayer);
        }
    }
    rkGfxEnv.InitLayers();
    CGfxWrapZelm::CreateInstance(&rkGfxEnv);
    CreateFreeTypeFontWrapper(16384, 10, 10);
    CSndWrapWin::CreateInstance();
    CGUIInputWindows::CreateInstance(static_cast<HWND>(rkGfxEnv.GetWindowHandle()), false);
}

void CKorvanelStartup::RunCalibration()
{
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    int iX1 = 0, iY1 = 0, iX2 = 0, iY2 = 0;
    {
        CGUIAutoPtr<CGUIInputCalibration> kCalibration(
            new CGUIInputCalibration(rkGfxWrap.GetPhysicalScreenWidth(), rkGfxWrap.GetPhysicalScreenHeight()));
        kCalibration->Run();
        kCalibration->GetSecondPoint(iX2, iY2);
        kCalibration->GetFirstPoint(iX1, iY1);
    }
    CGUIInputMedia& rkInput = CGUIComponentManager::GetInstance().GetInputMedia();
    rkInput.SetSize(iX2, iY2);
    rkInput.SetOffset(iX1, iY1);
}

void CKorvanelStartup::RunGUI()
{
    if (m_bInputCalibration && !IsBenchmark())
    {
        RunCalibration();
    }
    if (m_bInputDebugMode)
    {
        CGUIComponentManager::GetInstance().GetInputMedia().SetDebugMode(true);
    }
    CreateGUI();
}

} // namespace NKorvanel

int KorvanelRunDesktop(HINSTANCE hInstance)
{
    // Before the start-up object, which would open the log file as it is
    // built: the log is opened once the options ask for a run.
    CKorvanelLogFile kLog;
    NKorvanel::CKorvanelStartup kStartup;
    int iStatus = KORVANEL_EXIT_CLEAN;
    try
    {
        // Reading the options may already load an archive, whose header can
        // throw like every later step.
        std::vector<Zov_String> kArguments = CommandLineArguments();
        kStartup.ProcessCommandLine(static_cast<int>(kArguments.size()),
                                    kArguments.empty() ? nullptr : &kArguments[0]);
        // The usage went to the console; no file was written.
        if (kStartup.HasUsageError())
        {
            return KORVANEL_EXIT_USAGE;
        }
        if (kStartup.IsUsagePrinted())
        {
            return KORVANEL_EXIT_CLEAN;
        }
        if (kLog.Open() == CKorvanelLogFile::LOG_IN_USE)
        {
            GUILOG(GUI_TRACE_ERROR, "KorvanelRunDesktop: Korvanel.log is in use: another instance runs in this "
                                    "folder, whose log and files this one would overwrite. Start this one in a "
                                    "folder of its own.\n");
            return KORVANEL_EXIT_FAILURE;
        }
        // A configuration that cannot be read has been logged; nothing was
        // built, so there is nothing to tear down.
        if (!kStartup.LoadConfiguration())
        {
            return KORVANEL_EXIT_FAILURE;
        }
        kStartup.SetInstanceHandle(hInstance);
        kStartup.ConstructWrapperClasses();
        kStartup.RunGUI();
    }
    catch (...)
    {
        // The box sends the user to the log, which says what went wrong
        // (also when the options could not be read).
        kLog.Open();
        MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(KORVANEL_PROBLEM_TEXT),
                    reinterpret_cast<LPCWSTR>(KORVANEL_PROBLEM_CAPTION), MB_OK);
        iStatus = KORVANEL_EXIT_FAILURE;
    }
    kStartup.DestructWrapperClasses();
    // The last line of a run that got going, as on the board: a trace that
    // lacks it was cut short (killed, crashed).
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", "Ondrivel shutdown complete.\n");
    return iStatus;
}
