// The demo's root object: the dispatcher of the call-API names, opening and
// leaving screens with what outlives them, the menu's layout and its dialog
// switch, skins, backgrounds, the message box and the info box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoxObserver.h"
#include "Configurator.h"
#include "DemoAdvanced.h"
#include "DemoAnimation.h"
#include "DemoContainer.h"
#include "DemoControls.h"
#include "DemoData.h"
#include "DemoDialogs.h"
#include "DemoKeyboard.h"
#include "DemoLayer.h"
#include "DemoSettings.h"
#include "GUIAnimationHandler.h"
#include "GUIBaseMessageBox.h"
#include "GUIBaseTextField.h"
#include "GUIButton.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIGeometryObject.h"
#include "GUIImage.h"
#include "GUIPlaybackInput.h"
#include "GUIInputTestSupport.h"
#include "GUIResourceManager.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"
#include "GUITextField.h"
#include "GUITimer.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "Menu.h"
#include "MyGUI.h"
#include "RuntimeTestFiles.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CGUITestScope;

/// A dialog file with an empty composite of the ID.
std::string DialogText(int iID)
{
    if (iID == DLG_ADVANCED)
    {
        // The advanced screen's clock carries the time the root hands over,
        // so this start dialog is the demo's own.
        std::unique_ptr<CGUICompositeObject> pkDialog(DemoGUI::BuildDialog(DLG_ADVANCED));
        return "<Dialog>\n<FileVersion>1</FileVersion>\n" + TestSupport::WriteXML(*pkDialog) + "</Dialog>\n";
    }
    return "<Dialog>\n<FileVersion>1</FileVersion>\n"
           "<GUICompositeObject>\n<ControlClassID>-21</ControlClassID>\n<ClassVersion>1</ClassVersion>\n"
           "<ClassVersion>7</ClassVersion>\n<GUIObject>\n<XPos>0</XPos>\n<YPos>0</YPos>\n<Width>800</Width>\n"
           "<Height>480</Height>\n<ObjectID>" +
           std::to_string(iID) +
           "</ObjectID>\n<Focussable>false</Focussable>\n<Invisible>false</Invisible>\n"
           "<GrayedOut>false</GrayedOut>\n<Disabled>false</Disabled>\n<ClickThrough>false</ClickThrough>\n"
           "<Alpha>255</Alpha>\n<OverriddenNeighbors>false</OverriddenNeighbors>\n<GUIBehaviour>\n"
           "<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n"
           "</GUILayouter>\n</GUIObject>\n<Children>\n<ChildCount>0</ChildCount>\n</Children>\n"
           "</GUICompositeObject>\n</Dialog>\n";
}

/// The configuration with the start dialog kDialog (none when empty).
class DemoConfig
{
public:
    explicit DemoConfig(const std::string& kDialog) : m_kFile("demo_config.xml", RuntimeTest::ConfigText(1, kDialog))
    {
        m_kConfig.LoadConfiguration(m_kFile.Name());
        NKorvanel::CKorvanelGUI::SetConfigurator(&m_kConfig);
    }
    ~DemoConfig() { NKorvanel::CKorvanelGUI::SetConfigurator(nullptr); }

private:
    RuntimeTest::CMemoryFile m_kFile;
    NKorvanel::Configurator m_kConfig;
};

/// A root that notes every call of its dispatcher before it acts.
class RecordingRoot : public CMyGUI
{
public:
    RecordingRoot(float vWidth, float vHeight) : CMyGUI(0, 0, vWidth, vHeight, NO_HANDLE) {}
    void DoCallAPI(const Zov_String& kAPI, const Zov_String& kParam) override
    {
        m_kCalls.push_back(TestSupport::ToStd(kAPI) + "(" + TestSupport::ToStd(kParam) + ")");
        CMyGUI::DoCallAPI(kAPI, kParam);
    }
    std::vector<std::string> m_kCalls;
};

/// The services a demo root needs: graphics, fonts, a display of the size
/// (with an extra layer on request), an input media (the playback input
/// wraps it), a step-mode clock, and the dialog files the start and the
/// menu load.
class DemoRoot : public ::testing::Test
{
protected:
    DemoRoot() : m_kScope(800u, 480u) {}
    ~DemoRoot() override { Stop(); }

    /// Deletes the root and the services Start installed.
    void Stop()
    {
        m_kRoot.reset();
        m_kStartFile.reset();
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteInputMedia();
        rkManager.GetAnimationHandler().RemoveAllAnimations();
        if (rkManager.HasGfxEnv())
        {
            CGfxEnv::DeleteInstance();
        }
    }

    /// Builds the root on the dialog of the start ID (0: no dialog).
    RecordingRoot& Start(int iStartDialog = 0, float vWidth = 800, float vHeight = 480, bool bTwoLayers = false,
                         bool bMultiTouch = false)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        CGfxEnv* pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, static_cast<unsigned>(vWidth),
                                     static_cast<unsigned>(vHeight), 1, nullptr, false);
        if (bTwoLayers)
        {
            CGfxEnv::LayerConfiguration_t kLayer;
            kLayer.m_uiLayerID = 2;
            kLayer.m_uiWidth = kLayer.m_uiPaddedWidth = 16;
            kLayer.m_uiHeight = 16;
            pkEnv->AddLayer(kLayer);
        }
        rkManager.SetGfxEnv(pkEnv);
        TestSupport::CScriptedInputMedia* pkMedia = new TestSupport::CScriptedInputMedia();
        m_pkLive = pkMedia;
        pkMedia->SetMultipleTouches(bMultiTouch);
        pkMedia->m_bNeverWait = true;
        rkManager.SetInputMedia(pkMedia);
        CGUITimer& rkTimer = rkManager.GetTimer();
        rkTimer.SetStepMode(true);
        Advance(5300);
        m_kStartFile.reset(new RuntimeTest::CMemoryFile("Start.xml", DialogText(iStartDialog)));
        DemoConfig kConfig(iStartDialog != 0 ? "Start" : "");
        m_kRoot.reset(new RecordingRoot(vWidth, vHeight));
        m_kRoot->m_kCalls.clear();
        return *m_kRoot;
    }

    void Advance(unsigned int uiMs)
    {
        CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
        rkTimer.SetStepDuration(uiMs);
        rkTimer.NextTick();
        rkTimer.Process();
    }

    /// A dialog of the ID with the background colour and image objects,
    /// added to the root in front of the menu.
    CGUICompositeObject* AddDialog(ObjectHandle_t eID)
    {
        CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 800, 480, eID);
        new CGUIGeometryObject(pkDialog, 0, 0, 800, 480, 0xFF000000u, CGUIGeometryObject::PS_RECTANGLE, 0, true,
                               OBJ_BACKGROUND_GEO);
        new CGUIImage(pkDialog, 0, 0, 800, 480, DUMMY_IMAGE, false, OBJ_BACKGROUND_IMAGE);
        m_kRoot->InsertChildAt(0, pkDialog);
        return pkDialog;
    }

    CGUITestScope<> m_kScope;
    TestSupport::CScriptedInputMedia* m_pkLive = nullptr; // wrapped by the root's playback input
    std::unique_ptr<RuntimeTest::CMemoryFile> m_kStartFile;
    std::unique_ptr<RecordingRoot> m_kRoot;
};

/// Which screen classes exist, as a string of letters in the order
/// advanced, animation, container, controls, data, keyboard, layer,
/// settings ("-" for none).
std::string Screens(const CMyGUI& rkRoot)
{
    std::string k;
    k += rkRoot.GetAdvancedScreen() ? "A" : "";
    k += rkRoot.GetAnimationScreen() ? "N" : "";
    k += rkRoot.GetContainerScreen() ? "C" : "";
    k += rkRoot.GetControlsScreen() ? "O" : "";
    k += rkRoot.GetDataScreen() ? "D" : "";
    k += rkRoot.GetKeyboardScreen() ? "K" : "";
    k += rkRoot.GetLayerScreen() ? "L" : "";
    k += rkRoot.GetSettingsScreen() ? "S" : "";
    return k.empty() ? "-" : k;
}

unsigned int MessageBoxes(const CGUICompositeObject& rkRoot)
{
    unsigned int uiBoxes = 0;
    for (unsigned int i = 0; i < rkRoot.GetNumberOfChildren(); ++i)
    {
        uiBoxes += dynamic_cast<CGUIBaseMessageBox*>(rkRoot.GetChild(i)) != nullptr ? 1u : 0u;
    }
    return uiBoxes;
}

ImageResource_t ToggleImage(const Menu& rkMenu)
{
    ImageResource_t aeImages[5];
    rkMenu.GetToggleButton()->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    return aeImages[0];
}

} // namespace

TEST_F(DemoRoot, StartsWithTheDefaultsAndTheScreenOfItsFirstDialog)
{
    CMyGUI& rkRoot = Start(DLG_SETTINGS);
    EXPECT_EQ(CMyGUI::MENU_SETTINGS, rkRoot.GetSelectedMenu());
    EXPECT_EQ("S", Screens(rkRoot));
    EXPECT_EQ(CGUITransitionCmd::ENTER_FROM_TOP, rkRoot.GetTransitionType());
    EXPECT_EQ(IMG_ONDRIVEL_DEMO_BACKGROUND_RAW, rkRoot.GetBackgroundImage());
    EXPECT_EQ(CGUIEasing::EASE_IN_OUT_SINE, rkRoot.GetGaugeEasingType());
    EXPECT_EQ(0xFFF5F5F4u, rkRoot.GetBackgroundColorValue());
    EXPECT_EQ(DemoSettings::ENGLISH, rkRoot.GetActiveLanguage());
    // The dialog first, the menu above it; only the root itself is disabled.
    ASSERT_EQ(2u, rkRoot.GetNumberOfChildren());
    EXPECT_EQ(DLG_SETTINGS, rkRoot.GetChild(0)->GetID());
    EXPECT_EQ(rkRoot.GetMenu(), rkRoot.GetChild(1));
    EXPECT_TRUE(rkRoot.IsDisabled());
    EXPECT_FALSE(rkRoot.GetChild(0)->IsDisabled());
    EXPECT_EQ(40, CGUIComponentManager::GetInstance().GetEventHandler().GetDragThreshold());
}

TEST_F(DemoRoot, AStartDialogOutsideTheTableOrNoneOpensNothing)
{
    for (int iStart : {0, 77})
    {
        SCOPED_TRACE(iStart);
        CMyGUI& rkRoot = Start(iStart);
        EXPECT_EQ(CMyGUI::MENU_UNKNOWN, rkRoot.GetSelectedMenu());
        EXPECT_EQ("-", Screens(rkRoot));
        Stop();
    }
}

TEST_F(DemoRoot, TheDispatcherActsOnTheFirstRowThatMatches)
{
    struct Case
    {
        const char* pcAPI;
        const char* pcParam;
        const char* pcScreensAfter;
        unsigned int uiBoxesAfter;
    };
    // From a root with the data screen open and selected.
    const Case akCases[] = {
        {"Advanced", "", "AD", 0},
        {"Animation", "", "ND", 0},
        {"Controls", "", "OD", 0},
        {"Container", "", "CD", 0},
        {"Keyboard", "", "DK", 0},
        {"Layer", "", "DL", 0},
        {"Settings", "", "DS", 0},
        {"Extras", "", "D", 0},
        {"Playground", "", "D", 0},
        // A message box wherever the word stands, but only in this case; it
        // is tested before "Clean", so the screen stays.
        {"xMessageBoxY", "Hi", "D", 1},
        {"MessageBox", "", "D", 1},
        {"CleanMessageBox", "", "D", 1},
        {"messagebox", "", "D", 0},
        {"Clean", "", "-", 0},
        // Dialog names compare exactly.
        {"settings", "", "D", 0},
        {"Settings ", "", "D", 0},
        // Names of screens that are not open, and unknown names without a
        // container screen, change nothing.
        {"ToggleKnob", "", "D", 0},
        {"IncSegment", "", "D", 0},
        {"ToggleFlow", "", "D", 0},
        {"", "", "D", 0},
        {"ZoomIn", "X", "D", 0},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcAPI);
        CMyGUI& rkRoot = Start(DLG_DATA);
        ASSERT_EQ("D", Screens(rkRoot));
        rkRoot.DoCallAPI(Zov_String(rkCase.pcAPI), Zov_String(rkCase.pcParam));
        EXPECT_EQ(rkCase.pcScreensAfter, Screens(rkRoot));
        EXPECT_EQ(rkCase.uiBoxesAfter, MessageBoxes(rkRoot));
        Stop();
    }
}

TEST_F(DemoRoot, SwitchesLanguagesAndDisplaySwitchesAndNotesTheScreenBeingOpened)
{
    CMyGUI& rkRoot = Start();
    struct Language
    {
        const char* pcAPI;
        DemoSettings::Language_t eLanguage;
    };
    for (const Language& rkCase : {Language{"SetArabic", DemoSettings::ARABIC}, Language{"SetGerman", DemoSettings::GERMAN},
                                   Language{"SetRussian", DemoSettings::RUSSIAN},
                                   Language{"SetEnglish", DemoSettings::ENGLISH}})
    {
        rkRoot.DoCallAPI(Zov_String(rkCase.pcAPI), Zov_String());
        EXPECT_EQ(rkCase.eLanguage, rkRoot.GetActiveLanguage()) << rkCase.pcAPI;
    }

    // The switches start from what the wrapper and the profiler do, so the
    // first toggle changes them; twice returns to the start.
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const bool bFiltered = rkGfx.GetFilteredBlit();
    EXPECT_EQ(bFiltered, rkRoot.IsFilteredBlitOn());
    rkRoot.DoCallAPI("ChangeBlitBilinear", Zov_String());
    EXPECT_NE(bFiltered, rkGfx.GetFilteredBlit());
    rkRoot.DoCallAPI("ChangeBlitBilinear", Zov_String());
    EXPECT_EQ(bFiltered, rkGfx.GetFilteredBlit());
    const bool bOptimized = rkGfx.GetOptimizedBlit();
    rkRoot.DoCallAPI("ChangeNeon", Zov_String());
    EXPECT_NE(bOptimized, rkGfx.GetOptimizedBlit());
    EXPECT_EQ(rkGfx.GetOptimizedBlit(), rkRoot.IsOptimizedBlitOn());
    rkRoot.DoCallAPI("ChangeShowFPS", Zov_String());
    EXPECT_TRUE(rkRoot.IsFPSOn());
    rkRoot.DoCallAPI("ChangeShowFPS", Zov_String());
    rkRoot.DoCallAPI("ChangeShowInvalidation", Zov_String());
    EXPECT_TRUE(rkRoot.IsInvalidationOn());
    rkRoot.DoCallAPI("ChangeShowInvalidation", Zov_String());
    EXPECT_FALSE(rkRoot.IsInvalidationOn());

    rkRoot.DoCallAPI("SetTransition", "Keyboard");
    EXPECT_EQ(CMyGUI::MENU_KEYBOARD, rkRoot.GetSelectedMenu());
    rkRoot.DoCallAPI("SetTransition", "Nowhere");
    EXPECT_EQ(CMyGUI::MENU_KEYBOARD, rkRoot.GetSelectedMenu());
}

TEST_F(DemoRoot, LeavingAScreenKeepsWhatOutlivesIt)
{
    // At start-up the advanced clock gains the 5 whole seconds since power-on.
    CMyGUI& rkRoot = Start(DLG_ADVANCED);
    ASSERT_NE(nullptr, rkRoot.GetAdvancedScreen());
    EXPECT_EQ(23405u, rkRoot.GetAdvancedScreen()->GetTime());
    rkRoot.DoCallAPI("Clean", Zov_String());
    EXPECT_EQ("-", Screens(rkRoot));
    EXPECT_EQ(23405u, rkRoot.GetCurrentTime());
    // 2.9 s later the clock has gained 2 whole seconds.
    Advance(2900);
    rkRoot.DoCallAPI("SetTransition", "Advanced");
    rkRoot.DoCallAPI("Advanced", Zov_String());
    EXPECT_EQ(23407u, rkRoot.GetAdvancedScreen()->GetTime());
    rkRoot.DoCallAPI("Clean", Zov_String());

    // The colour mixed on the controls screen comes back on the next visit.
    rkRoot.DoCallAPI("SetTransition", "Controls");
    rkRoot.DoCallAPI("Controls", Zov_String());
    ASSERT_NE(nullptr, rkRoot.GetControlsScreen());
    EXPECT_EQ(0xFFF5F5F4u, rkRoot.GetControlsScreen()->GetColor());
    rkRoot.GetControlsScreen()->SetColor(0xFF102030u);
    rkRoot.DoCallAPI("Clean", Zov_String());
    EXPECT_EQ(0xFF102030u, rkRoot.GetBackgroundColorValue());
    rkRoot.DoCallAPI("Controls", Zov_String());
    EXPECT_EQ(0xFF102030u, rkRoot.GetControlsScreen()->GetColor());
    rkRoot.DoCallAPI("Clean", Zov_String());

    // The four settings come back, and the settings screen is handed the
    // display switches.
    rkRoot.DoCallAPI("SetTransition", "Settings");
    rkRoot.DoCallAPI("Settings", Zov_String());
    DemoSettings* pkSettings = rkRoot.GetSettingsScreen();
    ASSERT_NE(nullptr, pkSettings);
    EXPECT_EQ(IMG_ONDRIVEL_DEMO_BACKGROUND_RAW, pkSettings->GetBackgroundImage());
    pkSettings->SetTransition(CGUITransitionCmd::DISSOLVE);
    pkSettings->SetBackgroundImage(IMG_BACKGROUNDIMAGE);
    pkSettings->SetEasing(CGUIEasing::EASE_OUT_CIRC);
    rkRoot.DoCallAPI("Clean", Zov_String());
    EXPECT_EQ(CGUITransitionCmd::DISSOLVE, rkRoot.GetTransitionType());
    EXPECT_EQ(IMG_BACKGROUNDIMAGE, rkRoot.GetBackgroundImage());
    EXPECT_EQ(CGUIEasing::EASE_OUT_CIRC, rkRoot.GetGaugeEasingType());
    EXPECT_EQ(DemoSettings::IM_LIGHT_MODE, rkRoot.GetImageMode());
    rkRoot.DoCallAPI("Settings", Zov_String());
    EXPECT_EQ(CGUITransitionCmd::DISSOLVE, rkRoot.GetSettingsScreen()->GetTransition());
    EXPECT_EQ(IMG_BACKGROUNDIMAGE, rkRoot.GetSettingsScreen()->GetBackgroundImage());
    EXPECT_EQ(CGUIEasing::EASE_OUT_CIRC, rkRoot.GetSettingsScreen()->GetEasing());

    // Leaving the extras or the playground deletes no screen.
    for (const char* pcScreen : {"Extras", "Playground"})
    {
        rkRoot.DoCallAPI("SetTransition", pcScreen);
        rkRoot.DoCallAPI("Clean", Zov_String());
        EXPECT_EQ("S", Screens(rkRoot)) << pcScreen;
    }
}

TEST_F(DemoRoot, BackgroundsAreTheChosenImageOrTheColour)
{
    CMyGUI& rkRoot = Start();
    CGUICompositeObject* pkDialog = AddDialog(DLG_SETTINGS);
    CGUIObject* pkGeometry = pkDialog->GetObjectByID(OBJ_BACKGROUND_GEO, false);
    CGUIImage* pkImage = static_cast<CGUIImage*>(pkDialog->GetObjectByID(OBJ_BACKGROUND_IMAGE, false));
    rkRoot.ChangeBackground(DLG_SETTINGS);
    EXPECT_FALSE(pkImage->IsInvisible());
    EXPECT_TRUE(pkGeometry->IsInvisible());
    EXPECT_EQ(IMG_ONDRIVEL_DEMO_BACKGROUND_RAW, pkImage->GetImageID());

    // The settings screen chooses the native image, then no image at all.
    rkRoot.DoCallAPI("SetTransition", "Settings");
    for (ImageResource_t eImage : {IMG_ONDRIVEL_DEMO_BACKGROUND_NATIVE, IMG_ONDRIVEL_DEMO_BACKGROUND_RLE})
    {
        rkRoot.DoCallAPI("Settings", Zov_String());
        rkRoot.GetSettingsScreen()->SetBackgroundImage(eImage);
        rkRoot.DoCallAPI("Clean", Zov_String());
        rkRoot.DoCallAPI("Settings", Zov_String());
        EXPECT_EQ(eImage, pkImage->GetImageID());
        EXPECT_FALSE(pkImage->IsInvisible());
        rkRoot.DoCallAPI("Clean", Zov_String());
    }
    rkRoot.DoCallAPI("Settings", Zov_String());
    rkRoot.GetSettingsScreen()->SetBackgroundImage(IMG_BACKGROUNDIMAGE);
    rkRoot.DoCallAPI("Clean", Zov_String());
    rkRoot.DoCallAPI("Settings", Zov_String());
    EXPECT_TRUE(pkImage->IsInvisible());
    EXPECT_FALSE(pkGeometry->IsInvisible());
    EXPECT_EQ(0xFFF5F5F4u, static_cast<CGUIGeometryObject*>(pkGeometry)->GetColor());

    // An ID that is no composite in the tree, and none, change nothing.
    rkRoot.ChangeBackground(NO_HANDLE);
    rkRoot.ChangeBackground(DLG_DATA);
    EXPECT_FALSE(pkGeometry->IsInvisible());
}

TEST_F(DemoRoot, ToggleSkinSwitchesTheImageAndPropertySetsAndTwiceReturnsToLight)
{
    CMyGUI& rkRoot = Start();
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    CGUICommandHandler& rkCommands = GETCMDHDL;
    const unsigned int uiQueued = rkCommands.GetNumberOfQueuedCommands();
    rkRoot.DoCallAPI("ToggleSkin", Zov_String());
    EXPECT_EQ(DemoSettings::IM_DARK_MODE, rkRoot.GetImageMode());
    EXPECT_EQ(uiQueued + 2u, rkCommands.GetNumberOfQueuedCommands()) << "image and property switches, queued";
    rkRoot.DoCallAPI("ToggleSkin", Zov_String());
    EXPECT_EQ(DemoSettings::IM_LIGHT_MODE, rkRoot.GetImageMode());
    (void)rkResources;

    // Which set each skin takes depends on the current image set: the pairs
    // Light/Dark and LightSimple/DarkSimple.
    struct Case
    {
        const char* pcCurrent;
        bool bDark;
        const char* pcImages;
    };
    for (const Case& rkCase : {Case{"Light", true, "Dark"}, Case{"LightSimple", true, "DarkSimple"},
                               Case{"Dark", false, "Light"}, Case{"DarkSimple", false, "LightSimple"}})
    {
        EXPECT_STREQ(rkCase.pcImages, TestSupport::ToStd(CMyGUI::SkinImageSet(Zov_String(rkCase.pcCurrent),
                                                                                rkCase.bDark))
                                          .c_str())
            << rkCase.pcCurrent;
    }
}

TEST_F(DemoRoot, MessageBoxSizesFollowTheRootHeightAndFitTheRoot)
{
    struct Case
    {
        float vWidth, vHeight, vBoxWidth, vBoxHeight;
    };
    for (const Case& rkCase : {Case{480, 272, 200, 140}, Case{800, 480, 300, 250}, Case{1280, 720, 480, 375},
                               Case{480, 854, 360, 220}, Case{240, 320, 200, 140}, Case{1024, 600, 200, 140},
                               Case{250, 480, 230, 250}, Case{150, 100, 130, 80}})
    {
        float vWidth = 0, vHeight = 0;
        CMyGUI::GetMessageBoxSize(rkCase.vWidth, rkCase.vHeight, vWidth, vHeight);
        EXPECT_EQ(rkCase.vBoxWidth, vWidth) << rkCase.vWidth << " x " << rkCase.vHeight;
        EXPECT_EQ(rkCase.vBoxHeight, vHeight) << rkCase.vWidth << " x " << rkCase.vHeight;
    }
    // Centred on the root, with the text.
    CMyGUI& rkRoot = Start();
    rkRoot.DoCallAPI("ShowMessageBox", "Hello");
    CGUIBaseMessageBox* pkModal = dynamic_cast<CGUIBaseMessageBox*>(rkRoot.GetChild(rkRoot.GetNumberOfChildren() - 1));
    ASSERT_NE(nullptr, pkModal);
    const CGUICompositeObject* pkBox = pkModal->GetContainer();
    EXPECT_EQ(250.0f, pkBox->GetRelXPos());
    EXPECT_EQ(115.0f, pkBox->GetRelYPos());
    EXPECT_EQ(300.0f, pkBox->GetWidth());
    EXPECT_EQ(250.0f, pkBox->GetHeight());
}

TEST_F(DemoRoot, FlipsMirrorAboutTheNamedAxisAndQuarterTurnsRunOnlyWhereThePictureFits)
{
    // FlipH flips about the horizontal axis (y mirrored), FlipV about the
    // vertical one (x mirrored); the turns move every rectangle by a quarter
    // turn. A 60 x 40 root on the 800 x 480 display: the turned 40 x 60 fits.
    struct Box
    {
        float vX, vY, vW, vH;
    };
    struct Case
    {
        const char* pcAPI;
        float vRootW, vRootH;
        Box kPlain, kComposite, kInner;
    };
    const Case akCases[] = {
        {"FlipH", 60, 40, {5, 26, 10, 8}, {20, 16, 30, 20}, {2, 12, 4, 5}},
        {"FlipV", 60, 40, {45, 6, 10, 8}, {10, 4, 30, 20}, {24, 3, 4, 5}},
        // 90: x = new width - (y + h), y = x; 270: x = y, y = new height - (x + w).
        {"Rotate90", 40, 60, {26, 5, 8, 10}, {16, 20, 20, 30}, {12, 2, 5, 4}},
        {"Rotate270", 40, 60, {6, 45, 8, 10}, {4, 10, 20, 30}, {3, 24, 5, 4}},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcAPI);
        CMyGUI& rkRoot = Start(0, 60, 40);
        CGUIObject* pkPlain = new CGUIImage(&rkRoot, 5, 6, 10, 8, DUMMY_IMAGE, false, NO_HANDLE);
        CGUIObject* pkComposite = new CGUICompositeObject(&rkRoot, 20, 4, 30, 20, NO_HANDLE);
        CGUIObject* pkInner =
            new CGUIImage(static_cast<CGUICompositeObject*>(pkComposite), 2, 3, 4, 5, DUMMY_IMAGE, false, NO_HANDLE);
        rkRoot.DoCallAPI(rkCase.pcAPI, "");
        EXPECT_EQ(rkCase.vRootW, rkRoot.GetWidth());
        EXPECT_EQ(rkCase.vRootH, rkRoot.GetHeight());
        for (const auto& rkPair : {std::make_pair(pkPlain, rkCase.kPlain), std::make_pair(pkComposite, rkCase.kComposite),
                                   std::make_pair(pkInner, rkCase.kInner)})
        {
            EXPECT_EQ(rkPair.second.vX, rkPair.first->GetRelXPos());
            EXPECT_EQ(rkPair.second.vY, rkPair.first->GetRelYPos());
            EXPECT_EQ(rkPair.second.vW, rkPair.first->GetWidth());
            EXPECT_EQ(rkPair.second.vH, rkPair.first->GetHeight());
        }
        EXPECT_EQ(0u, MessageBoxes(rkRoot));
        Stop();
    }
    // The 800 x 480 demo on its 800 x 480 display: a turned 480 x 800 picture
    // would leave the menu's arrow off the display and the right part stale,
    // so neither turn runs; a message box says why, and closes as any other.
    for (const char* pcAPI : {"Rotate90", "Rotate270"})
    {
        SCOPED_TRACE(pcAPI);
        CMyGUI& rkRoot = Start(DLG_PLAYGROUND);
        const float vMenuX = rkRoot.GetMenu()->GetRelXPos();
        const float vMenuY = rkRoot.GetMenu()->GetRelYPos();
        rkRoot.DoCallAPI(pcAPI, "");
        EXPECT_EQ(800.0f, rkRoot.GetWidth());
        EXPECT_EQ(480.0f, rkRoot.GetHeight());
        EXPECT_EQ(800.0f, rkRoot.GetChild(0)->GetWidth());
        EXPECT_EQ(vMenuX, rkRoot.GetMenu()->GetRelXPos());
        EXPECT_EQ(vMenuY, rkRoot.GetMenu()->GetRelYPos());
        EXPECT_EQ(1u, MessageBoxes(rkRoot));
        Stop();
    }
}

TEST_F(DemoRoot, ThePlaybackOfExtrasLoopsUntilATapStopsIt)
{
    // Two taps, 500 ms and 3000 ms into the recording: time, type, x, y
    // (little-endian 32 bits), left and right button.
    std::string kRecording;
    auto Record = [&kRecording](unsigned int uiTime, EventType_t eType, int iX, int iY, bool bLeft) {
        for (unsigned int uiValue : {uiTime, static_cast<unsigned int>(eType), static_cast<unsigned int>(iX),
                                     static_cast<unsigned int>(iY)})
        {
            for (int i = 0; i < 4; ++i)
            {
                kRecording.push_back(static_cast<char>(uiValue >> (8 * i)));
            }
        }
        kRecording.push_back(bLeft ? 1 : 0);
        kRecording.push_back(0);
    };
    Record(500, ET_LBUTTONDOWN, 33, 32, true);
    Record(600, ET_LBUTTONUP, 33, 32, false);
    Record(3000, ET_LBUTTONDOWN, 400, 107, true);
    Record(3100, ET_LBUTTONUP, 400, 107, false);
    RuntimeTest::CMemoryFile kFile("other_resources/EventRecord.dat", kRecording);
    ASSERT_TRUE(kFile.Added());
    CMyGUI& rkRoot = Start(DLG_EXTRAS);
    rkRoot.DoCallAPI("StartPlayback", "");
    CGUIPlaybackInput& rkPlayback = static_cast<CGUIPlaybackInput&>(CGUIComponentManager::GetInstance().GetInputMedia());
    auto Pass = [this, &rkPlayback](unsigned int uiMs) {
        Advance(uiMs);
        rkPlayback.PollEvent();
        delete rkPlayback.RetrieveEvent();
    };
    ASSERT_TRUE(rkPlayback.IsPlaying());
    // The replay runs through its end and starts again.
    for (int i = 0; i < 80; ++i)
    {
        Pass(100);
    }
    EXPECT_TRUE(rkPlayback.IsPlaying());
    // A tap ends it; within the first second of a round (the tap that
    // started the replay) it only passes to the GUI, so the user taps
    // until it stops: at most a second's worth of taps.
    int iTaps = 0;
    while (rkPlayback.IsPlaying() && iTaps < 40)
    {
        m_pkLive->AddEvent(TestSupport::Mouse(ET_LBUTTONDOWN, 700, 400));
        Pass(100);
        ++iTaps;
    }
    EXPECT_FALSE(rkPlayback.IsPlaying());
    EXPECT_LE(iTaps, 11);
    // It stays stopped.
    Pass(5000);
    EXPECT_FALSE(rkPlayback.IsPlaying());
}

TEST_F(DemoRoot, TheMenuSizeTableGivesEachRootHeightItsMenu)
{
    struct Case
    {
        unsigned int uiHeight;
        bool bMenu;
        float vMenuWidth, vMenuHeight, vButtonWidth, vButtonHeight, vIconSize;
    };
    for (const Case& rkCase :
         {Case{480, true, 734, 74, 66, 64, 66}, Case{320, true, 240, 200, 40, 40, 60}, Case{272, true, 442, 48, 39, 38, 38},
          Case{720, true, 1174, 116, 106, 106, 106}, Case{854, true, 396, 140, 66, 64, 66}, Case{600, false, 0, 0, 0, 0, 0}})
    {
        CMyGUI::MenuSize_t kSize = {};
        ASSERT_EQ(rkCase.bMenu, CMyGUI::GetMenuSize(rkCase.uiHeight, kSize)) << rkCase.uiHeight;
        EXPECT_EQ(rkCase.vMenuWidth, kSize.vMenuWidth);
        EXPECT_EQ(rkCase.vMenuHeight, kSize.vMenuHeight);
        EXPECT_EQ(rkCase.vButtonWidth, kSize.vButtonWidth);
        EXPECT_EQ(rkCase.vButtonHeight, kSize.vButtonHeight);
        EXPECT_EQ(rkCase.vIconSize, kSize.vIconSize);
    }
    // The 320-pixel root takes its row; a 600-pixel one has no menu.
    CMyGUI& rkSmall = Start(0, 240, 320);
    ASSERT_NE(nullptr, rkSmall.GetMenu());
    EXPECT_EQ(240.0f, rkSmall.GetMenu()->GetWidth());
    EXPECT_EQ(40.0f, rkSmall.GetMenu()->GetHeight());
    Stop();
    EXPECT_EQ(nullptr, Start(0, 1024, 600).GetMenu());
}

TEST_F(DemoRoot, MenuIconsFormACentredRowOrWrapWithACentredLastRow)
{
    struct Case
    {
        bool bLayers;
        bool bMultiTouch;
        unsigned int uiIcons;
        float vOffset;
        const char* pcLast;
    };
    // 800 x 480: the box is 734 wide beside a 66-pixel button, 668 free.
    for (const Case& rkCase : {Case{false, false, 8, 70, "Playground"}, Case{true, false, 9, 37, "Layer"},
                               Case{false, true, 9, 37, "Extras"}, Case{true, true, 10, 4, "Extras"}})
    {
        SCOPED_TRACE(rkCase.uiIcons);
        CMyGUI& rkRoot = Start(0, 800, 480, rkCase.bLayers, rkCase.bMultiTouch);
        Menu* pkMenu = rkRoot.GetMenu();
        ASSERT_NE(nullptr, pkMenu);
        CGUICompositeObject* pkBox = pkMenu->GetButtonBox();
        // The background, then the icons.
        ASSERT_EQ(rkCase.uiIcons + 1, pkBox->GetNumberOfChildren());
        EXPECT_EQ(rkCase.uiIcons, pkMenu->GetIconCountPerLine());
        EXPECT_EQ(-74.0f, pkBox->GetRelYPos());
        for (unsigned int i = 0; i < rkCase.uiIcons; ++i)
        {
            CGUIObject* pkIcon = pkBox->GetChild(i + 1);
            EXPECT_EQ(rkCase.vOffset + 66.0f * static_cast<float>(i), pkIcon->GetRelXPos()) << i;
            EXPECT_EQ(5.0f, pkIcon->GetRelYPos()) << i;
        }
        const DialogSwitch* pkLast =
            dynamic_cast<const DialogSwitch*>(pkBox->GetChild(rkCase.uiIcons)->GetBehaviour());
        ASSERT_NE(nullptr, pkLast);
        EXPECT_EQ(rkCase.pcLast, TestSupport::ToStd(pkLast->GetDestName()));
        Stop();
    }

    // A box that holds three icons a row: 8 icons in rows of 3, 3 and 2, the
    // last row centred; one narrower than an icon still puts one in a row.
    Start(0, 800, 480);
    CGUICompositeObject kParent(nullptr, 0, 0, 800, 480, NO_HANDLE);
    Menu* pkWrapped = new Menu(&kParent, 260, 200, 60, 40, 66);
    EXPECT_EQ(3u, pkWrapped->GetIconCountPerLine());
    CGUICompositeObject* pkBox = pkWrapped->GetButtonBox();
    const float afExpected[8][2] = {{0, 5},   {66, 5},  {132, 5},  {0, 76},
                                    {66, 76}, {132, 76}, {33, 147}, {99, 147}};
    for (unsigned int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(afExpected[i][0], pkBox->GetChild(i + 1)->GetRelXPos()) << i;
        EXPECT_EQ(afExpected[i][1], pkBox->GetChild(i + 1)->GetRelYPos()) << i;
    }
    Menu* pkNarrow = new Menu(&kParent, 100, 200, 60, 40, 66);
    EXPECT_EQ(1u, pkNarrow->GetIconCountPerLine());
    EXPECT_EQ(5.0f + 71.0f * 7.0f, pkNarrow->GetButtonBox()->GetChild(8)->GetRelYPos());
}

TEST_F(DemoRoot, TheMenuSlidesIn500MsAndASwitchQueuesCleanTheTransitionAndTheScreen)
{
    RecordingRoot& rkRoot = Start(DLG_ANIMATION);
    Menu* pkMenu = rkRoot.GetMenu();
    ASSERT_NE(nullptr, pkMenu);
    CGUICompositeObject* pkBox = pkMenu->GetButtonBox();
    pkMenu->ExpandCollapse();
    EXPECT_TRUE(pkMenu->IsExpanded());
    EXPECT_EQ(74.0f, pkMenu->GetHeight());
    EXPECT_EQ(IMG_MENU_UP, ToggleImage(*pkMenu));
    Advance(250);
    EXPECT_GT(pkBox->GetRelYPos(), -74.0f);
    EXPECT_LT(pkBox->GetRelYPos(), 0.0f) << "half-way";
    Advance(260);
    EXPECT_EQ(0.0f, pkBox->GetRelYPos());

    // The entry of the shown dialog does nothing: the menu stays open.
    auto Icon = [pkBox](const char* pcName) {
        for (unsigned int i = 1; i < pkBox->GetNumberOfChildren(); ++i)
        {
            const DialogSwitch* pkSwitch = dynamic_cast<const DialogSwitch*>(pkBox->GetChild(i)->GetBehaviour());
            if (pkSwitch != nullptr && TestSupport::ToStd(pkSwitch->GetDestName()) == pcName)
            {
                return pkBox->GetChild(i);
            }
        }
        return static_cast<CGUIObject*>(nullptr);
    };
    CGUICommandHandler& rkCommands = GETCMDHDL;
    const unsigned int uiQueued = rkCommands.GetNumberOfQueuedCommands();
    Icon("Animation")->GetBehaviour()->DoClick(0, 0);
    EXPECT_TRUE(pkMenu->IsExpanded());
    EXPECT_EQ(uiQueued, rkCommands.GetNumberOfQueuedCommands());

    // Another entry collapses the menu and queues one command; run, it
    // leaves the animation screen, notes the data screen, starts the
    // transition to the dialog "Data" and opens the data screen, in this
    // order.
    Icon("Data")->GetBehaviour()->DoClick(0, 0);
    EXPECT_FALSE(pkMenu->IsExpanded());
    EXPECT_EQ(IMG_MENU_DOWN, ToggleImage(*pkMenu));
    EXPECT_EQ(uiQueued + 1u, rkCommands.GetNumberOfQueuedCommands());
    // No dialog file "Data" here: the transition is tried and gives up
    // (the whole switch runs in the end-to-end run of the demo).
    TestSupport::CTraceCapture kTrace;
    rkCommands.Process();
    EXPECT_EQ((std::vector<std::string>{"Clean()", "SetTransition(Data)", "Data()"}), rkRoot.m_kCalls);
    EXPECT_EQ("D", Screens(rkRoot));
    EXPECT_EQ(CMyGUI::MENU_DATA, rkRoot.GetSelectedMenu());
    EXPECT_TRUE(kTrace.Contains("'Data'"));
}

TEST_F(DemoRoot, TheInfoBoxGrowsFadesInAndHidesAndAQuickSecondToggleReplacesTheFirst)
{
    CMyGUI& rkRoot = Start();
    CGUICompositeObject* pkDialog = AddDialog(DLG_DATA);
    CGUICompositeObject* pkContainer = new CGUICompositeObject(pkDialog, 100, 100, 400, 200, INFO_CONTAINER);
    CGUIBaseTextField* pkBackdrop =
        new CGUIBaseTextField(pkContainer, 0, 0, 400, 200, Zov_String(), false, 0xFF000000u, TEXT_BACKDROP);
    CGUITextField* pkText = new CGUITextField(pkContainer, 0, 0, 400, 200, Zov_String("Info"), true, DUMMY_IMAGE,
                                              INFO_TEXT);
    for (CGUIObject* pk : {static_cast<CGUIObject*>(pkContainer), static_cast<CGUIObject*>(pkBackdrop),
                           static_cast<CGUIObject*>(pkText)})
    {
        pk->SetInvisible(true);
    }

    // Show: the backdrop grows from the text's bottom right corner over
    // 300 ms, then the text fades in over 16 ticks of 40 ms.
    rkRoot.DoCallAPI("InfoText", Zov_String());
    EXPECT_FALSE(pkContainer->IsInvisible());
    EXPECT_FALSE(pkText->IsInvisible());
    EXPECT_EQ(0, pkText->GetAlpha());
    EXPECT_NE(nullptr, rkRoot.GetBoxObserver());
    Advance(25);
    EXPECT_GT(pkBackdrop->GetRelXPos(), 350.0f);
    EXPECT_LT(pkBackdrop->GetWidth(), 50.0f);
    Advance(300);
    EXPECT_EQ(0.0f, pkBackdrop->GetRelXPos());
    EXPECT_EQ(400.0f, pkBackdrop->GetWidth());
    EXPECT_EQ(0, pkText->GetAlpha()) << "the fade starts when the backdrop stands";
    unsigned int uiTicks = 0;
    for (; uiTicks < 30 && pkText->GetAlpha() < 255; ++uiTicks)
    {
        Advance(40);
    }
    EXPECT_EQ(255, pkText->GetAlpha());
    EXPECT_EQ(16u, uiTicks);

    // Hide, and at once show again: the first observer (and its fade) goes
    // before the second animation starts; nothing is left when the root goes.
    rkRoot.DoCallAPI("InfoText", Zov_String());
    EXPECT_TRUE(pkText->IsInvisible());
    const BoxObserver* pkFirst = rkRoot.GetBoxObserver();
    rkRoot.DoCallAPI("InfoText", Zov_String());
    EXPECT_NE(nullptr, rkRoot.GetBoxObserver());
    EXPECT_FALSE(pkText->IsInvisible());
    (void)pkFirst;
    Advance(100);
    rkRoot.DoCallAPI("Clean", Zov_String());
    EXPECT_EQ(nullptr, rkRoot.GetBoxObserver());
}
