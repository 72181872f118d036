#include "KorvanelBase.h"

#include "Configurator.h"
#include "FntWrap.h"
#include "GUI.h"
#include "GUIAutoPtr.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIImageLoader.h"
#include "GUIInputMedia.h"
#include "GUIProfiler.h"
#include "GUITrace.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "KorvanelGUI.h"
#include "SndWrap.h"

namespace NKorvanel
{

CKorvanelBase::CKorvanelBase()
    : m_bUsagePrinted(false), m_bUsageError(false), m_kConfigurationFile("KorvanelConfig.xml"), m_iScreenWidth(-1), m_iScreenHeight(-1),
      m_iTouchSizeX(800), m_iTouchSizeY(480), m_iTouchOffsetX(0), m_iTouchOffsetY(0), m_bInputDebugMode(false),
      m_bInputCalibration(false), m_pkConfigurator(nullptr), m_bBenchmark(false)
{
    CommonInit();
}

CKorvanelBase::~CKorvanelBase()
{
    // The root class must not keep a configurator that is gone.
    if (CKorvanelGUI::GetConfigurator() == m_pkConfigurator)
    {
        CKorvanelGUI::SetConfigurator(nullptr);
    }
    delete m_pkConfigurator;
}

void CKorvanelBase::CommonInit()
{
    // Both programs come here before they start a second thread (the
    // board's touch task, the desktop's image loader).
    CGUIComponentManager::CreateSharedInstances();
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    rkTrace.CreateFileTrace("Korvanel.log");
    rkTrace.CreateDebuggerTrace();
    rkTrace.CreateStdOutTrace();
}

bool CKorvanelBase::LoadConfiguration()
{
    if (m_bUsagePrinted)
    {
        return false;
    }
    delete m_pkConfigurator;
    m_pkConfigurator = new Configurator();
    return m_pkConfigurator->LoadConfiguration(m_kConfigurationFile);
}

Configurator& CKorvanelBase::GetRuntimeConfig()
{
    if (m_pkConfigurator == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), "CKorvanelBase::GetRuntimeConfig: No configuration loaded.\n");
    }
    return *m_pkConfigurator;
}

int CKorvanelBase::GetScreenWidth()
{
    return m_iScreenWidth != -1 ? m_iScreenWidth : GetRuntimeConfig().GetScreenWidth();
}

int CKorvanelBase::GetScreenHeight()
{
    return m_iScreenHeight != -1 ? m_iScreenHeight : GetRuntimeConfig().GetScreenHeight();
}

void CKorvanelBase::DestructWrapperClasses()
{
    CGUIInputMedia::DeleteInstance();
    CSndWrap::DeleteInstance();
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    CGUIImageLoader::DeleteInstance();
}

void CKorvanelBase::UpdateWindowTitle()
{
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfxWrap.SetWindowCaption(Zov_String("Ondrivel ") + CGUI::GetVersionString() + " (" + CGUI::GetPlatformString() +
                               "/" + rkGfxWrap.GetWrapperName() + ")");
}

CGUI* CKorvanelBase::CreateRootObject(float vX, float vY, float vWidth, float vHeight)
{
    // The programs install the demo's root; a runtime without an application
    // (the tests of the runtime itself) runs the plain one.
    if (CKorvanelGUI::ApplicationRootFactory_t pfnRoot = CKorvanelGUI::GetApplicationRoot())
    {
        return pfnRoot(vX, vY, vWidth, vHeight);
    }
    return new CKorvanelGUI(vX, vY, vWidth, vHeight, static_cast<ObjectHandle_t>(0));
}

void CKorvanelBase::CreateGUI()
{
    if (m_bBenchmark)
    {
        // The benchmark builds its own root object and input; a run that
        // cannot start has said why in the trace.
        if (!GUIBenchmarkRun(m_kBenchmark))
        {
            GUILOG_THROW_EXCEPTION(CGUIException(), "CKorvanelBase::CreateGUI: The benchmark could not run.\n");
        }
        return;
    }
    CKorvanelGUI::SetConfigurator(m_pkConfigurator);
    // Destroyed on every way out of here, the exceptional ones included.
    CGUIAutoPtr<CGUI> kRoot(CreateRootObject(0.0f, 0.0f, static_cast<float>(GetScreenWidth()),
                                             static_cast<float>(GetScreenHeight())));
    UpdateWindowTitle();
    if (!GetMouseDevice().IsEmpty())
    {
        kRoot->EnableMouseCursor();
    }
    const Configurator& rkConfig = GetRuntimeConfig();
    if (rkConfig.IsProfilingActive())
    {
        CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
        rkProfiler.SetActive(true);
        rkProfiler.SetDisplayActive(true);
        rkProfiler.SetMemoryAvailable(rkConfig.GetMemoryAvailable());
        rkProfiler.SetMemoryThresholds(rkConfig.GetMemoryUsageWarning(), rkConfig.GetMemoryUsageAlert());
        rkProfiler.SetFont(rkConfig.GetProfilingFont());
    }
    kRoot->Run();
}

int CKorvanelBase::Run()
{
    int iStatus = EXIT_CLEAN;
    try
    {
        if (!LoadConfiguration())
        {
            // Asking for the usage alone is a normal end, as on the desktop.
            return m_bUsageError ? EXIT_USAGE : (m_bUsagePrinted ? EXIT_CLEAN : EXIT_NO_CONFIGURATION);
        }
        ConstructWrapperClasses();
        CreateGUI();
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, "An unrecoverable error occurred. Executing clean shutdown. \n");
        iStatus = EXIT_UNRECOVERABLE;
    }
    DestructWrapperClasses();
    CGUIComponentManager::GetInstance().GetTrace().Log("DEBUG: ", "Ondrivel shutdown complete.\n");
    return iStatus;
}

} // namespace NKorvanel
