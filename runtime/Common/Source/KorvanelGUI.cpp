/*
 * Builds the runtime's root object from a Configurator, which must be set through the static
 * SetConfigurator before construction. The constructor calls Init, which copies the background
 * settings and resource path prefix. Init then has InstallStreaming create the factory manager,
 * its factories and the stream reader, and has StreamGUI load the configured files and the dialog.
 * Any failure in that chain removes the children and ends the construction with a plain
 * CGUIException. DoDraw paints the background each frame when it is enabled.
 */
#include "KorvanelGUI.h"

#include "Configurator.h"
#include "CustomExtensionFactory.h"
#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace NKorvanel
{

// Both statics start null; with no configurator the root is built empty, with its default
// background.
Configurator* CKorvanelGUI::ms_pkConfigurator = nullptr;
CKorvanelGUI::ApplicationRootFactory_t CKorvanelGUI::ms_pfnApplicationRoot = nullptr;

CKorvanelGUI::CKorvanelGUI(const float& vXPos, const float& vYPos, const float& vWidth, const float& vHeight,
                           const ObjectHandle_t& eID)
    : CGUI(vXPos, vYPos, vWidth, vHeight, eID), m_bBackgroundEnabled(true), m_uiBackgroundColor(0xFFFFFFFFu)
{
    Init();
}

CKorvanelGUI::~CKorvanelGUI()
{
    // The factory manager created in InstallStreaming is deleted first, then the reader; the base
    // class destructor handles the object tree afterwards.
    CGUIFactoryManager::DeleteInstance();
    m_pkStreamReader.reset();
}

void CKorvanelGUI::Init()
{
    // InstallStreaming reads the streaming mode through ms_pkConfigurator without a check of its
    // own, and it runs only after this test.
    if (ms_pkConfigurator == nullptr)
    {
        return;
    }
    const Configurator& rkConfig = *ms_pkConfigurator;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    m_bBackgroundEnabled = rkConfig.IsBackgroundEnabled();
    m_uiBackgroundColor = rkConfig.GetBackgroundColor();
    // An empty prefix leaves the resource file handler's current prefix unchanged.
    if (!rkConfig.GetResourcePathPrefix().IsEmpty())
    {
        rkManager.GetResourceFileHandler().SetResourcePathPrefix(rkConfig.GetResourcePathPrefix());
    }
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    rkResources.KeepDynamicImages(true);
    rkResources.KeepDynamicFonts(true);
    rkResources.KeepDynamicSounds(true);
    rkResources.KeepDynamicGeneralResources(true);
    SetFocussable(true);

    try
    {
        // InstallStreaming must come first: it creates the factory manager whose
        // LoadDialogFromFile StreamGUI uses.
        InstallStreaming();
        StreamGUI();
        CGfxWrap& rkGfxWrap = rkManager.GetGfxWrap();
        // Invalidating the whole physical screen makes the next draw paint the newly loaded GUI
        // everywhere.
        rkGfxWrap.InvalidateRect(0.0f, 0.0f, static_cast<float>(rkGfxWrap.GetPhysicalScreenWidth()),
                                 static_cast<float>(rkGfxWrap.GetPhysicalScreenHeight()));
    }
    catch (...)
    {
        // Whatever StreamGUI attached is removed, and the caught exception is replaced by a fresh
        // CGUIException, so its type and text reach the caller only through the GUILOG output
        // written before each throw.
        RemoveAllChildren();
        // The caller sees a framework exception; what was loaded is gone.
        throw CGUIException();
    }
}

void CKorvanelGUI::InstallStreaming()
{
    try
    {
        CGUIFactoryManager::CreateInstance();
        CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        rkFactories.AddUserFactory(new CGUIStandardFactory, true);
        rkFactories.AddUserFactory(CustomExtensionFactory::GetInstance(), false);
        // The configured mode becomes the default and also picks the reader; the custom mode and
        // any other value leave m_pkStreamReader empty.
        const FileType_t eMode = ms_pkConfigurator->GetStreamingMode();
        rkFactories.SetDefaultStreamingMode(eMode);
        switch (eMode)
        {
        case FILE_TYPE_XML:
            // Constructing a reader makes it the active one.
            m_pkStreamReader.reset(new CGUIStreamReaderXML());
            break;
        case FILE_TYPE_BINARY:
            m_pkStreamReader.reset(new CGUIStreamReaderBinary());
            break;
        case FILE_TYPE_CUSTOM:
            // No reader exists for the custom type; only an error is logged, and construction
            // continues.
            GUILOG(GUI_TRACE_ERROR, "unknown file-type.\n");
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        // Failures here, including any from the factory constructors, are logged and rethrown as
        // CGUIException, which Init's handler then replaces with another one.
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               "Init: CGUIFactoryManager and StreamReaders could not be created.\n");
    }
}

void CKorvanelGUI::StreamGUI()
{
    // Repeats Init's guard because StreamGUI is public and can be called again later.
    if (ms_pkConfigurator == nullptr)
    {
        return;
    }
    const Configurator& rkConfig = *ms_pkConfigurator;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    // Configurations above version 3, such as the fixture's version 6, switch on extension
    // prediction and the resource file prefix.
    if (rkConfig.GetVersion() > 3)
    {
        rkResources.SetPredictResourceFileExtension(true);
        rkResources.SetAddResourceFilePrefix(true);
    }
    // Language and properties are read before the resource lists, with data pool, animations and
    // dialog last; each step runs only when its name is non-empty.
    if (!rkConfig.GetLanguageFileName().IsEmpty())
    {
        rkManager.GetLocalisationHandler().LoadLocalisationFile(rkConfig.GetLanguageFileName());
    }
    if (!rkConfig.GetPropertyFileName().IsEmpty())
    {
        rkManager.GetProperties().ReadGlobalPropertiesFromFile(rkConfig.GetPropertyFileName());
    }
    if (!rkConfig.GetImageFileName().IsEmpty())
    {
        rkResources.RegisterImageResourcesFromFile(rkConfig.GetImageFileName());
    }
    if (!rkConfig.GetFontFileName().IsEmpty())
    {
        rkResources.RegisterFontResourcesFromFile(rkConfig.GetFontFileName());
    }
    if (!rkConfig.GetSoundFileName().IsEmpty())
    {
        rkResources.RegisterSoundResourcesFromFile(rkConfig.GetSoundFileName());
    }
    if (!rkConfig.GetGenResFileName().IsEmpty())
    {
        rkResources.RegisterGeneralResourcesFromFile(rkConfig.GetGenResFileName());
    }
    if (!rkConfig.GetDataPoolFileName().IsEmpty())
    {
        CGUIDataPool::ReadDataPoolFromFile(rkConfig.GetDataPoolFileName());
    }
    if (!rkConfig.GetAnimationsFileName().IsEmpty())
    {
        GETANIMATIONHDL.ReadAnimationsFromFile(rkConfig.GetAnimationsFileName());
    }
    const Zov_String kDialog = rkConfig.GetDialogFileName();
    if (kDialog.IsEmpty())
    {
        // A missing dialog name is logged but does not throw, and the current children stay.
        GUILOG(GUI_TRACE_ERROR, "StreamGUI: No dialog name configured.\n");
        return;
    }
    // Children are removed before loading, so a load that throws leaves the root empty rather than
    // showing the previous dialog.
    RemoveAllChildren();
    CGUIObject* pkDialog = rkManager.GetFactoryManager().LoadDialogFromFile(kDialog);
    if (pkDialog == nullptr)
    {
        // A GUI without its dialog would run empty: fail like a broken file.
        GUILOG_THROW_EXCEPTION(CGUIException(), Zov_String("StreamGUI: Could not load dialog '") + kDialog + "'.\n");
    }
    // A non-null result can still be partial; the factory manager's error flag separates a
    // complete load from one cut short.
    if (rkManager.GetFactoryManager().DialogLoadingError())
    {
        // The loader hands back what it read of a file cut short or broken
        // inside a control; started on that, the run would show a part of
        // the GUI, or nothing, as if all were well.
        delete pkDialog;
        GUILOG_THROW_EXCEPTION(CGUIException(), Zov_String("StreamGUI: The dialog '") + kDialog +
                                                    "' is damaged and was read only in part (see above).\n");
    }
    AddObject(pkDialog);
}

bool CKorvanelGUI::DoDraw()
{
    // false reports that nothing was drawn.
    if (!m_bBackgroundEnabled)
    {
        return false;
    }
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Alpha is the top byte scaled by the global alpha factor: 0xFF with a factor of 0.5 gives
    // 127.5, truncated to 127.
    const unsigned int uiAlpha =
        static_cast<unsigned int>(static_cast<float>(m_uiBackgroundColor >> 24) * rkGfxWrap.GetGlobalAlphaFactor());
    // Each cast keeps the low byte of its shift, so 0xFF203040 gives red 0x20, green 0x30, blue
    // 0x40.
    rkGfxWrap.SetForegroundColorImpl(static_cast<unsigned char>(m_uiBackgroundColor >> 16),
                                     static_cast<unsigned char>(m_uiBackgroundColor >> 8),
                                     static_cast<unsigned char>(m_uiBackgroundColor),
                                     static_cast<unsigned char>(uiAlpha));
    // Covers the root's absolute rectangle, from its left and top edges to its right and bottom
    // edges.
    rkGfxWrap.FilledRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPosREdge(), GetAbsYPosBEdge());
    return true;
}

} // namespace NKorvanel
