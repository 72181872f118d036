// The demo's settings screen on the generated settings dialog (built by the
// demo's GUI generator under a test root): the check boxes follow the
// handed-in switches, the version text and the platform logo, the combo
// boxes' table indexes, the background preview, and a screen without its
// dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DemoDialogs.h"
#include "DemoIDs.h"
#include "DemoSettings.h"
#include "GUI.h"
#include "GUICheckBox.h"
#include "GUIComboBox.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUIGeometryObject.h"
#include "GUIImage.h"
#include "GUIInputTestSupport.h"
#include "GUIText.h"
#include "GUITextField.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "ZovStringText.h"

namespace
{

/// The generated settings dialog under a root on the step-mode clock.
class DemoSettingsTest : public ::testing::Test
{
protected:
    // Each test gets a fresh generated dialog under the environment's root, while the screen is
    // made later (by Open or by the test itself), so a test can change the dialog first, as the
    // last test changes its ID before the screen looks for it.
    DemoSettingsTest()
    {
        m_pkDialog = DemoGUI::BuildDialog(DLG_SETTINGS);
        m_kEnv.Root().AddObject(m_pkDialog);
    }
    // The screen is released here in the destructor body, before any member is destroyed, so it
    // never outlives the root and the dialog it may still point to.
    ~DemoSettingsTest() override { m_pkScreen.reset(); }

    /// The screen as the root opens it: its values, then Init.
    DemoSettings& Open(ImageResource_t eBackground = IMG_ONDRIVEL_DEMO_BACKGROUND_RAW,
                       unsigned int uiColor = 0xFFF5F5F4u)
    {
        // The values are handed in before Init because Init reads them to set the combo boxes and
        // the preview. These defaults open the combos at 2, 3 and 2: EASE_IN_OUT_SINE, the RAW
        // background and ENTER_FROM_TOP are the third, fourth and third entries of their tables.
        m_pkScreen.reset(new DemoSettings());
        m_pkScreen->SetEasing(CGUIEasing::EASE_IN_OUT_SINE);
        m_pkScreen->SetBackgroundImage(eBackground);
        m_pkScreen->SetBackgroundColor(uiColor);
        m_pkScreen->SetTransition(CGUITransitionCmd::ENTER_FROM_TOP);
        m_pkScreen->Init();
        return *m_pkScreen;
    }
    template <class T>
    T* Find(ObjectHandle_t eID)
    {
        // The dynamic_cast yields null both when no object has the ID and when the object has
        // another type, so one null check covers both.
        return dynamic_cast<T*>(m_pkDialog->GetObjectByID(eID, false));
    }

    TestSupport::CInputTestEnv m_kEnv{800, 480};
    CGUICompositeObject* m_pkDialog = nullptr;
    std::unique_ptr<DemoSettings> m_pkScreen;
};

TEST_F(DemoSettingsTest, ChecksEachBoxExactlyWhenItsSwitchIsOnAndShowsThemAll)
{
    struct Switches_t
    {
        bool bNeon, bFPS, bInvalidation;
    };
    // Across the two sets, each box is expected once checked and once unchecked, so a box that
    // ignores its switch fails in one of them.
    for (const Switches_t& rk : {Switches_t{true, false, false}, Switches_t{false, true, true}})
    {
        // The boxes start hidden and in the opposite state.
        const ObjectHandle_t aeBoxes[] = {CHK_NEON, CHK_FPS, CHK_INVALIDATION};
        const bool abOn[] = {rk.bNeon, rk.bFPS, rk.bInvalidation};
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_NE(nullptr, Find<CGUICheckBox>(aeBoxes[i]));
            // Starting each box hidden and in the opposite state means a pass shows that Init set
            // both the state and the visibility.
            Find<CGUICheckBox>(aeBoxes[i])->SetSelected(!abOn[i]);
            Find<CGUICheckBox>(aeBoxes[i])->SetInvisible(true);
        }
        // The screen is made here without Open, so only the three switches are handed in and every
        // other value keeps what the constructor gave it.
        m_pkScreen.reset(new DemoSettings());
        m_pkScreen->SetNeonActive(rk.bNeon);
        m_pkScreen->SetFPSActive(rk.bFPS);
        m_pkScreen->SetInvalidationActive(rk.bInvalidation);
        m_pkScreen->Init();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(abOn[i], Find<CGUICheckBox>(aeBoxes[i])->IsSelected()) << aeBoxes[i];
            EXPECT_FALSE(Find<CGUICheckBox>(aeBoxes[i])->IsInvisible()) << aeBoxes[i];
        }
    }
}

TEST_F(DemoSettingsTest, ShowsTheVersionTextAndThePlatformLogoOfTheProgram)
{
    Open();
    const CGUITextField* pkVersion = Find<CGUITextField>(TXT_VERSION);
    ASSERT_NE(nullptr, pkVersion);
    ASSERT_NE(nullptr, pkVersion->GetText()->GetText());
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    const std::string kWrapper = TestSupport::ToStd(rkManager.GetGfxWrap().GetWrapperName());
    // Without a graphics environment the name is empty, and the expected text then holds "()"
    // after the wrapper name.
    const std::string kEnv = rkManager.HasGfxEnv() ? TestSupport::ToStd(rkManager.GetGfxEnv().GetName()) : "";
    EXPECT_EQ("Ondrivel V" + TestSupport::ToStd(CGUI::GetVersionString()) + " GFX: " + kWrapper + "(" + kEnv +
                  ")\nPlatform: " + TestSupport::ToStd(CGUI::GetPlatformString()),
              TestSupport::ToStd(*pkVersion->GetText()->GetText()));

    const CGUIImage* pkLogo = Find<CGUIImage>(IMG_PLATFORM);
    ASSERT_NE(nullptr, pkLogo);
#if ONDRIVEL_FIRMWARE
    EXPECT_EQ(IMG_RZ_LOGO, pkLogo->GetImageID());
#else
    EXPECT_EQ(DUMMY_IMAGE, pkLogo->GetImageID()) << "the desktop program shows no logo";
#endif
}

TEST_F(DemoSettingsTest, CombosOpenAtTheIndexOfTheHandedValueOrAtTheFirstEntry)
{
    // The root's defaults open at 2, 3 and 2.
    DemoSettings& rkScreen = Open();
    EXPECT_EQ(2, rkScreen.GetEasingIndex());
    EXPECT_EQ(3, rkScreen.GetBackgroundIndex());
    EXPECT_EQ(2, rkScreen.GetTransitionIndex());

    // Each table in order.
    const CGUIEasing::EasingType_t aeEasings[] = {CGUIEasing::EASE_OUT_EXPO, CGUIEasing::EASE_IN_QUAD,
                                                  CGUIEasing::EASE_IN_OUT_SINE, CGUIEasing::EASE_OUT_CIRC};
    const ImageResource_t aeBackgrounds[] = {IMG_BACKGROUNDIMAGE, IMG_ONDRIVEL_DEMO_BACKGROUND_NATIVE,
                                             IMG_ONDRIVEL_DEMO_BACKGROUND_RLE, IMG_ONDRIVEL_DEMO_BACKGROUND_RAW};
    const CGUITransitionCmd::TransitionType_t aeTransitions[] = {
        CGUITransitionCmd::PUSH_FROM_RIGHT, CGUITransitionCmd::BLEND_ONLY_SIMPLE, CGUITransitionCmd::ENTER_FROM_TOP,
        CGUITransitionCmd::LEAVE_TO_BOTTOM, CGUITransitionCmd::DISSOLVE};
    // The easing and background tables have four entries and the transition table five, so the i <
    // 4 guard keeps the first two arrays in range while the transitions run to index 4.
    for (int i = 0; i < 5; ++i)
    {
        if (i < 4)
        {
            rkScreen.SetEasing(aeEasings[i]);
            rkScreen.SetBackgroundImage(aeBackgrounds[i]);
            EXPECT_EQ(i, rkScreen.GetEasingIndex());
            EXPECT_EQ(i, rkScreen.GetBackgroundIndex());
        }
        rkScreen.SetTransition(aeTransitions[i]);
        EXPECT_EQ(i, rkScreen.GetTransitionIndex());
    }

    // A handed value outside its table opens at the first entry, and the
    // screen keeps it until "Clean" takes the combo boxes' selections.
    m_pkScreen.reset(new DemoSettings());
    m_pkScreen->SetEasing(CGUIEasing::EASE_NONE);
    m_pkScreen->SetBackgroundImage(DUMMY_IMAGE);
    m_pkScreen->SetTransition(static_cast<CGUITransitionCmd::TransitionType_t>(0));
    m_pkScreen->Init();
    DemoSettings& rkHanded = *m_pkScreen;
    CGUIComboBox* pkEasings = Find<CGUIComboBox>(EASING_TYPES);
    ASSERT_NE(nullptr, pkEasings);
    for (ObjectHandle_t eCombo : {EASING_TYPES, BG_TYPES, TRANSITION_TYPE})
    {
        ASSERT_NE(nullptr, Find<CGUIComboBox>(eCombo));
        // Whatever was handed in, every combo box opens at index 0.
        EXPECT_EQ(0, Find<CGUIComboBox>(eCombo)->GetSelection()) << eCombo;
    }
    // Until "Clean" runs, the screen still holds the handed values rather than the combos'
    // selections. After it, each value is entry 0 of its table: EASE_OUT_EXPO, IMG_BACKGROUNDIMAGE
    // and PUSH_FROM_RIGHT.
    EXPECT_EQ(CGUIEasing::EASE_NONE, rkHanded.GetEasing());
    EXPECT_EQ(DUMMY_IMAGE, rkHanded.GetBackgroundImage());
    EXPECT_EQ(static_cast<CGUITransitionCmd::TransitionType_t>(0), rkHanded.GetTransition());
    rkHanded.HandleCallAPI("Clean", Zov_String());
    EXPECT_EQ(aeEasings[0], rkHanded.GetEasing());
    EXPECT_EQ(aeBackgrounds[0], rkHanded.GetBackgroundImage());
    EXPECT_EQ(aeTransitions[0], rkHanded.GetTransition());
    EXPECT_EQ(DemoSettings::IM_LIGHT_MODE, rkHanded.GetImageMode());

    // A selection past the table (a combo box with an entry more than the
    // screen knows) never reads past the table: the value stays.
    ASSERT_TRUE(pkEasings->AddItem(Zov_String("Unknown"), true));
    pkEasings->SetSelection(4);
    ASSERT_EQ(4, pkEasings->GetSelection());
    // A different value is set first, so it would show if "Clean" wrote anything from index 4.
    rkHanded.SetEasing(CGUIEasing::EASE_OUT_CIRC);
    rkHanded.HandleCallAPI("Clean", Zov_String());
    EXPECT_EQ(CGUIEasing::EASE_OUT_CIRC, rkHanded.GetEasing());
}

TEST_F(DemoSettingsTest, TheBackgroundPreviewShowsTheImageOrTheHandedColour)
{
    CGUIImage* pkImage = Find<CGUIImage>(OBJ_BACKGROUND_IMAGE);
    CGUIGeometryObject* pkGeometry = Find<CGUIGeometryObject>(OBJ_BACKGROUND_GEO);
    ASSERT_NE(nullptr, pkImage);
    ASSERT_NE(nullptr, pkGeometry);

    // Background 15 is no image: the colour the root handed in.
    DemoSettings& rkScreen = Open(IMG_BACKGROUNDIMAGE, 0xFF112233u);
    // The preview switches to the geometry object filled with the handed colour, and the image is
    // hidden and cleared to DUMMY_IMAGE.
    rkScreen.ChangeBackground(DLG_SETTINGS);
    EXPECT_TRUE(pkImage->IsInvisible());
    EXPECT_EQ(DUMMY_IMAGE, pkImage->GetImageID());
    EXPECT_FALSE(pkGeometry->IsInvisible());
    EXPECT_EQ(0xFF112233u, pkGeometry->GetColor());

    // For each image the preview shows that image and hides the geometry, the reverse of the case
    // above.
    for (ImageResource_t eImage :
         {IMG_ONDRIVEL_DEMO_BACKGROUND_NATIVE, IMG_ONDRIVEL_DEMO_BACKGROUND_RAW, IMG_ONDRIVEL_DEMO_BACKGROUND_RLE})
    {
        rkScreen.SetBackgroundImage(eImage);
        rkScreen.ChangeBackground(DLG_SETTINGS);
        EXPECT_FALSE(pkImage->IsInvisible()) << eImage;
        EXPECT_EQ(eImage, pkImage->GetImageID());
        EXPECT_TRUE(pkGeometry->IsInvisible()) << eImage;
    }

    // No handle, or an object that is no composite: nothing changes.
    rkScreen.SetBackgroundImage(IMG_BACKGROUNDIMAGE);
    // The state left by the RLE pass (image shown, geometry hidden) must survive both calls, since
    // neither ID names a composite dialog.
    rkScreen.ChangeBackground(NO_HANDLE);
    rkScreen.ChangeBackground(CHK_NEON);
    EXPECT_FALSE(pkImage->IsInvisible());
    EXPECT_TRUE(pkGeometry->IsInvisible());
}

TEST_F(DemoSettingsTest, WithoutItsDialogTheScreenTouchesNothing)
{
    // Giving the dialog another ID means Init finds no settings dialog, so GetDialog stays null.
    m_pkDialog->SetID(DLG_LAYER);
    CGUICheckBox* pkFPS = Find<CGUICheckBox>(CHK_FPS);
    // The box is checked while the new screen's frame-rate switch keeps its constructor value, so
    // an unchanged box shows Init left it alone.
    pkFPS->SetSelected(true);
    DemoSettings& rkScreen = Open(DUMMY_IMAGE);
    EXPECT_EQ(nullptr, rkScreen.GetDialog());
    EXPECT_TRUE(pkFPS->IsSelected()) << "the frame-rate switch is off, but the box is no box of this screen";
    // No object has DLG_SETTINGS now, so the generated preview stays as it was.
    rkScreen.ChangeBackground(DLG_SETTINGS);
    EXPECT_FALSE(Find<CGUIImage>(OBJ_BACKGROUND_IMAGE)->IsInvisible());
    // Without a dialog there are no combo selections to take, so the handed DUMMY_IMAGE stays.
    rkScreen.HandleCallAPI("Clean", Zov_String());
    EXPECT_EQ(DUMMY_IMAGE, rkScreen.GetBackgroundImage());
}

} // namespace
