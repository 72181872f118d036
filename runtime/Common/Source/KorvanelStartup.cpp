/*
 * Sets up the firmware's graphics, font, sound and touch wrappers and runs one GUI session from
 * the flash resource archive to an exit status. ConstructWrapperClasses builds the display
 * environment over the board's main frame buffers and adds a hidden second RGB565 layer with
 * chroma keying. It then creates the drawing and font wrappers, the null sound wrapper and the
 * touch input, and reports a failed group through StartupFailure. OndrivelStart installs the
 * resource data, hands on the arguments that OndrivelSetArguments stored earlier and runs the
 * start-up object, keeping its result for OndrivelExitStatus.
 */
#if ONDRIVEL_FIRMWARE

#include "KorvanelStartup.h"

#include "BoardPort.h"
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIInputRZA2M.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"
#include "GfxEnvRVAPI.h"
#include "GfxWrapZelm.h"
#include "SndWrapNull.h"

#include <vector>

namespace
{

const unsigned int cuiLayer2Width = 160;
const unsigned int cuiLayer2Height = 120;
// Two bytes per RGB565 pixel: 160 × 120 × 2 = 38400 bytes per buffer.
const unsigned int cuiLayer2Bytes = cuiLayer2Width * cuiLayer2Height * 2;

// The overlay layer's two buffers in the board's video memory.
__attribute__((section(".bss.video_memory"), aligned(64))) unsigned char Layer2[2][cuiLayer2Bytes];

// Stays EXIT_CLEAN until a run stores its result, so asking before any run reports a clean exit.
int s_iExitStatus = NKorvanel::CKorvanelBase::EXIT_CLEAN;
int s_iArgc = 0;
const char* const* s_ppcArgv = nullptr;

void StartupFailure(const char* pcText)
{
    GUILOG_THROW_EXCEPTION(CGUIException(), pcText);
}

} // namespace

// The display environment takes the buffer drawn next first.
void* Layer2Buffers[2] = {Layer2[1], Layer2[0]};

namespace NKorvanel
{

void CKorvanelStartup::ConstructWrapperClasses()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    try
    {
        // CreateInstance returns false when an environment already exists, and that counts as a
        // failure here too; the main layer gets the board's two 800 × 480 buffers and is not
        // resizable.
        if (!CGfxEnvRVAPI::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, GetFrameBufferWidth(),
                                          GetFrameBufferHeight(), 2, RZAFrameBuffers, false))
        {
            throw CGUIException();
        }
        CGfxEnv& rkGfxEnv = rkManager.GetGfxEnv();
        // GfxEnvRVAPI treats layer ID 1 as the base layer that is never blended or hidden, so the
        // main layer must keep this ID.
        rkGfxEnv.SetMainLayerProperties(1, true);

        CGfxEnv::LayerConfiguration_t kLayer2;
        kLayer2.m_uiLayerID = 2;
        kLayer2.m_bMainLayer = false;
        kLayer2.m_ePixFormat = CGUICommonEnums::RGB_565;
        kLayer2.m_uiNumBuffers = 2;
        kLayer2.m_pkBuffers[0] = Layer2Buffers[0];
        kLayer2.m_pkBuffers[1] = Layer2Buffers[1];
        // While the layer is visible, GfxEnvRVAPI::UpdateLayerBuffers cleans its drawn buffer from
        // the data cache before the controller reads it.
        kLayer2.m_bCached = true;
        kLayer2.m_uiWidth = cuiLayer2Width;
        kLayer2.m_uiHeight = cuiLayer2Height;
        kLayer2.m_uiPaddedWidth = cuiLayer2Width;
        kLayer2.m_ubAlpha = 255;
        // Starts hidden; once shown, alpha 255 turns blending off, and only pixels matching the
        // chroma key get the key alpha 0.
        kLayer2.m_bVisible = false;
        kLayer2.m_bChromaKeyActive = true;
        kLayer2.m_uiChromaKey = 0xFFFF;
        kLayer2.m_ubChromaKeyAlpha = 0;
        rkGfxEnv.AddLayer(kLayer2);
        rkGfxEnv.InitLayers();

        // Because of the short-circuit, the font wrapper is not created when the Zelm wrapper
        // fails.
        if (!CGfxWrapZelm::CreateInstance(&rkGfxEnv) || !CFntWrapFreeType::CreateInstance(16384, 10, 10))
        {
            throw CGUIException();
        }
    }
    catch (...)
    {
        // Any exception from the calls in the try block lands here, so a throwing constructor is
        // reported the same way as a false result.
        StartupFailure("NStartup::ConstructResourceClasses: Could not allocate graphics wrapper.\n");
    }
    try
    {
        CSndWrapNull::CreateInstance();
    }
    catch (...)
    {
        StartupFailure("NStartup::ConstructResourceClasses: Could not allocate sound wrapper.\n");
    }
    try
    {
        CGUIInputRZA2M::CreateInstance(0, 0, static_cast<int>(GetFrameBufferWidth()),
                                       static_cast<int>(GetFrameBufferHeight()), 2, 30, 10);
        // CreateInstance returns nothing, and its constructor only logs when the panel cannot be
        // opened, so the manager's media is checked afterwards.
        if (!rkManager.HasInputMedia())
        {
            throw CGUIException();
        }
    }
    catch (...)
    {
        StartupFailure("NStartup::ConstructResourceClasses: Could not create input media.\n");
    }
    rkManager.GetResourceFileHandler().SetResourcePathPrefix("./");
}

} // namespace NKorvanel

void OndrivelStart()
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    rkTrace.CreateStdOutTrace();
    rkTrace.Log("DEBUG: ", "CMyGUI::Init: RESOURCE FILE ACTIVE!\n");
    try
    {
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourceData(
            static_cast<const unsigned char*>(GetResources()));
    }
    catch (...)
    {
        // The archive holds the configuration: without it the run ends as
        // without a configuration, after the reason was logged.
        GUILOG(GUI_TRACE_ERROR, "OndrivelStart: The resource data in the flash cannot be used.\n");
        rkTrace.Log("DEBUG: ", "Ondrivel shutdown complete.\n");
        s_iExitStatus = NKorvanel::CKorvanelBase::EXIT_NO_CONFIGURATION;
        return;
    }
    NKorvanel::CKorvanelStartup kStartup;
    // Arguments are passed only when there is more than the program name; argv[0] stays in the
    // vector so that ProcessCommandLine gets the full count.
    if (s_iArgc > 1 && s_ppcArgv != nullptr)
    {
        std::vector<Zov_String> kArguments;
        for (int i = 0; i < s_iArgc; ++i)
        {
            kArguments.push_back(Zov_String(s_ppcArgv[i], 0, Zov_String::eUTF8));
        }
        kStartup.ProcessCommandLine(s_iArgc, kArguments.data());
    }
    s_iExitStatus = kStartup.Run();
}

void OndrivelSetArguments(int iArgc, const char* const* ppcArgv)
{
    s_iArgc = iArgc;
    s_ppcArgv = ppcArgv;
}

int OndrivelExitStatus()
{
    return s_iExitStatus;
}

#endif // ONDRIVEL_FIRMWARE
