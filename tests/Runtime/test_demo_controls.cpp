// The demo's controls screen on its generated dialog, opened by the demo's
// root: the progress image by value range, the colour mixer and the colour
// that outlives the screen, the range text and the segment steps with the
// radial slider that shares the segment bar's value, and the NEON blitting
// box that switches the setting with the settings screen's.
#include <gtest/gtest.h>

#include "DemoControls.h"
#include "DemoScreenEnv.h"
#include "GUICheckBox.h"
#include "GUIComponentManager.h"
#include "GUIGeometryObject.h"
#include "GUIImage.h"
#include "GUIRadialProgressBar.h"
#include "GUIRadialSlider.h"
#include "GUIRangeSlider.h"
#include "GUISegmentBar.h"
#include "GUISlider.h"
#include "GUIText.h"
#include "GUITextField.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "Menu.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using DemoTest::CDemoScreenEnv;

/// Counts the value notifications of an object's data-pool connector.
class CValueCount : public CGUIObserver
{
public:
    explicit CValueCount(CGUIObject* pkObject) { pkObject->AddValueObserver(this); }
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue&, const CGUIObject*, unsigned int, unsigned int) override { ++m_uiCount; }
    unsigned int m_uiCount = 0;
};

/// Opens the dialog's screen as the menu's icon does, and lets the
/// transition end.
void OpenControlsTestScreen(CDemoScreenEnv& rkEnv, ObjectHandle_t eDialog, const char* pcName)
{
    DialogSwitch kSwitch(nullptr, eDialog, Zov_String(pcName));
    kSwitch.DoClick(0.0f, 0.0f);
    for (unsigned int t = 0; t < DialogSwitch::TRANSITION_TIME + 200; t += 50)
    {
        rkEnv.Step(50);
    }
}

class DemoControlsScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_kEnv.Ready());
        ASSERT_NE(nullptr, Screen());
        m_pkSlider = m_kEnv.Find<CGUIBaseSlider>(SLIDER_HORIZONTAL);
        m_pkBar = m_kEnv.Find<CGUIRadialProgressBar>(PROGRESS_HORIZONTAL);
        m_pkImage = m_kEnv.Find<CGUIImage>(IMG_CHANGE);
        m_pkGeometry = m_kEnv.Find<CGUIGeometryObject>(GEO_COLOR);
        m_pkSegments = m_kEnv.Find<CGUISegmentBar>(OBJ_SEGMENT_BAR);
        ASSERT_TRUE(m_pkSlider && m_pkBar && m_pkImage && m_pkGeometry && m_pkSegments);
    }
    DemoControls* Screen() { return m_kEnv.Root().GetControlsScreen(); }
    int Slider(ObjectHandle_t eID) { return m_kEnv.Find<CGUIBaseSlider>(eID)->GetRange().GetValue(); }
    std::string RangeText()
    {
        const Zov_String* pkText = m_kEnv.Find<CGUIBaseTextField>(OBJ_RANGE_TEXT)->GetText()->GetText();
        return pkText != nullptr ? TestSupport::ToStd(*pkText) : std::string();
    }

    CDemoScreenEnv m_kEnv{"Controls"};
    CGUIBaseSlider* m_pkSlider = nullptr;
    CGUIRadialProgressBar* m_pkBar = nullptr;
    CGUIImage* m_pkImage = nullptr;
    CGUIGeometryObject* m_pkGeometry = nullptr;
    CGUISegmentBar* m_pkSegments = nullptr;
};

} // namespace

TEST_F(DemoControlsScreen, TheSliderDrivesTheBarAndSwapsTheImageByRange)
{
    // Opening sets the slider to 50: the bar shows it, the image is grey.
    EXPECT_EQ(50, m_pkSlider->GetRange().GetValue());
    EXPECT_EQ(50, m_pkBar->GetRange().GetValue());
    EXPECT_EQ(IMG_ROUND_BUTTON_STD_GRAY, m_pkImage->GetImageID());
    struct Case
    {
        int iValue;
        ImageResource_t eImage;
    };
    for (const Case& rkCase : {Case{74, IMG_ROUND_BUTTON_STD_GRAY}, Case{75, IMG_ROUND_BUTTON_PRESSED_GREEN},
                               Case{225, IMG_ROUND_BUTTON_PRESSED_GREEN}, Case{226, IMG_ROUND_BUTTON_HOVER_BLUE},
                               Case{0, IMG_ROUND_BUTTON_STD_GRAY}})
    {
        SCOPED_TRACE(rkCase.iValue);
        m_pkSlider->SetValue(CGUIValue(rkCase.iValue));
        EXPECT_EQ(rkCase.iValue, m_pkBar->GetRange().GetValue());
        EXPECT_EQ(rkCase.eImage, m_pkImage->GetImageID());
    }
}

TEST_F(DemoControlsScreen, FractionalValuesFallIntoTheRangeTheyLieIn)
{
    // The limits hold for any value handed to the observer, not only the
    // slider's whole numbers.
    TestSupport::CTraceCapture kTrace;
    ObsvProgressImg kObserver(m_pkBar, m_pkImage, nullptr);
    EXPECT_TRUE(kTrace.Contains("ERROR: "));
    EXPECT_TRUE(kTrace.Contains("): ERROR: SLIDER_OBSERVER: Slider is missing\n"));
    struct Case
    {
        double dValue;
        ImageResource_t eImage;
    };
    for (const Case& rkCase : {Case{74.9, IMG_ROUND_BUTTON_STD_GRAY}, Case{75.0, IMG_ROUND_BUTTON_PRESSED_GREEN},
                               Case{225.0, IMG_ROUND_BUTTON_PRESSED_GREEN}, Case{225.5, IMG_ROUND_BUTTON_HOVER_BLUE}})
    {
        SCOPED_TRACE(rkCase.dValue);
        kObserver.OnNotification(CGUIValue(rkCase.dValue), nullptr, 0, 0);
        EXPECT_EQ(rkCase.eImage, m_pkImage->GetImageID());
    }

    // Without the image the bar still follows and the missing image is named.
    ObsvProgressImg kNoImage(m_pkBar, nullptr, nullptr);
    kNoImage.OnNotification(CGUIValue(120), nullptr, 0, 0);
    EXPECT_EQ(120, m_pkBar->GetRange().GetValue());
    EXPECT_TRUE(kTrace.Contains("): ERROR: SLIDER_OBSERVER: IMAGE COULD NOT BE FOUND\n"));
}

TEST_F(DemoControlsScreen, SetColorMovesTheSlidersWhichMixTheGeometryUnderItsOwnAlpha)
{
    m_pkGeometry->SetColor(0x80FFFFFFu);
    Screen()->SetColor(0x00102030u);
    EXPECT_EQ(16, Slider(SLIDER_R));
    EXPECT_EQ(32, Slider(SLIDER_G));
    EXPECT_EQ(48, Slider(SLIDER_B));
    EXPECT_EQ(0x80102030u, m_pkGeometry->GetColor());
    EXPECT_EQ(0x80102030u, Screen()->GetColor());

    // One slider changes one component; its own value counts, not the
    // notified one.
    m_kEnv.Find<CGUIBaseSlider>(SLIDER_G)->SetValue(CGUIValue(200));
    EXPECT_EQ(0x8010C830u, m_pkGeometry->GetColor());
}

TEST_F(DemoControlsScreen, TheMixedColourOutlivesTheScreenAndComesBackOnTheNextOpening)
{
    // At the start the root hands its background colour in.
    EXPECT_EQ(0xF5, Slider(SLIDER_R));
    EXPECT_EQ(0xF4, Slider(SLIDER_B));
    EXPECT_EQ(CMyGUI::DEFAULT_BACKGROUND_COLOR, Screen()->GetColor());

    Screen()->SetColor(0xFF405060u);
    m_kEnv.Root().DoCallAPI("Clean", "");
    EXPECT_EQ(nullptr, Screen());
    EXPECT_EQ(0xFF405060u, m_kEnv.Root().GetBackgroundColorValue());

    // The dialog was not replaced: its sliders are reset, and reopening
    // mixes the kept colour again.
    m_kEnv.Find<CGUIBaseSlider>(SLIDER_R)->SetValue(CGUIValue(0));
    m_kEnv.Root().DoCallAPI("Controls", "");
    ASSERT_NE(nullptr, Screen());
    EXPECT_EQ(0x40, Slider(SLIDER_R));
    EXPECT_EQ(0xFF405060u, Screen()->GetColor());
}

TEST_F(DemoControlsScreen, WithoutTheColourObjectTheColourHandedInGoesBack)
{
    // A dialog without the geometry object would otherwise hand transparent
    // black to the root as every dialog's background.
    DemoControls kScreen;
    kScreen.SetColor(0xFF112233u);
    EXPECT_EQ(0xFF112233u, kScreen.GetColor());
}

TEST_F(DemoControlsScreen, TheRangeTextShowsBothValues)
{
    CGUIRangeSlider* pkRange = m_kEnv.Find<CGUIRangeSlider>(OBJ_RANGESLIDER);
    ASSERT_NE(nullptr, pkRange);
    pkRange->SetValue2(CGUIValue(90));
    pkRange->SetValue(CGUIValue(35));
    EXPECT_EQ("35 - 90", RangeText());
    pkRange->SetValue2(CGUIValue(80));
    pkRange->SetValue(CGUIValue(20));
    EXPECT_EQ("20 - 80", RangeText());
}

TEST_F(DemoControlsScreen, SegmentStepsStayWithinZeroAndTheMaximum)
{
    struct Case
    {
        int iMin;
        int iMax;
        int iStart;
        const char* pcAPI;
        int iExpected;
    };
    for (const Case& rkCase : {Case{0, 10, 4, "IncSegment", 5}, Case{0, 10, 4, "DecSegment", 3},
                               Case{-5, 10, 0, "DecSegment", 0}, Case{0, 10, 10, "IncSegment", 10},
                               Case{0, 10, 4, "Segment", 4}})
    {
        SCOPED_TRACE(std::string(rkCase.pcAPI) + " from " + std::to_string(rkCase.iStart));
        m_pkSegments->SetRange(rkCase.iMin, rkCase.iMax);
        m_pkSegments->SetValue(CGUIValue(rkCase.iStart));
        m_kEnv.Root().DoCallAPI(rkCase.pcAPI, "");
        EXPECT_EQ(rkCase.iExpected, m_pkSegments->GetRange().GetValue());
    }
}

TEST_F(DemoControlsScreen, TheRadialSliderFollowsTheSegmentBarWithOneNotificationEachWay)
{
    CGUIRadialSlider* pkRadial = m_kEnv.Find<CGUIRadialSlider>(OBJ_RADIAL_SLIDER);
    ASSERT_NE(nullptr, pkRadial);
    m_pkSegments->SetValue(CGUIValue(4));
    m_kEnv.Step(10);
    CValueCount kSegments(m_pkSegments);
    CValueCount kRadial(pkRadial);
    m_kEnv.Root().DoCallAPI("IncSegment", "");
    for (int i = 0; i < 5; ++i)
    {
        m_kEnv.Step(10);
    }
    EXPECT_EQ(5, m_pkSegments->GetRange().GetValue());
    EXPECT_EQ(5, pkRadial->GetRange().GetValue());
    EXPECT_EQ(1u, kSegments.m_uiCount);
    EXPECT_EQ(1u, kRadial.m_uiCount);

    // And back: the radial slider moves the bar.
    pkRadial->SetValue(CGUIValue(2));
    for (int i = 0; i < 5; ++i)
    {
        m_kEnv.Step(10);
    }
    EXPECT_EQ(2, m_pkSegments->GetRange().GetValue());
    EXPECT_EQ(2u, kSegments.m_uiCount);
    EXPECT_EQ(2u, kRadial.m_uiCount);
}

TEST(DemoControlsOpening, TheSegmentBarAndTheRadialSliderOpenAtTheDialogsValueAndKeepTheUsersOnTheNextVisit)
{
    // Loaded after the root was built, as the menu loads it, and as the
    // start dialog: the shared data-pool entry hands both the dialog's value,
    // not its own first 0; a value the user set outlives the screen.
    for (const char* pcStart : {"Animation", "Controls"})
    {
        SCOPED_TRACE(pcStart);
        CDemoScreenEnv kEnv(pcStart);
        ASSERT_TRUE(kEnv.Ready());
        const auto Open = [&kEnv](ObjectHandle_t eDialog, const char* pcName) {
            OpenControlsTestScreen(kEnv, eDialog, pcName);
        };
        if (kEnv.Root().GetControlsScreen() == nullptr)
        {
            Open(DLG_CONTROLS, "Controls");
        }
        ASSERT_NE(nullptr, kEnv.Root().GetControlsScreen());
        CGUISegmentBar* pkSegments = kEnv.Find<CGUISegmentBar>(OBJ_SEGMENT_BAR);
        CGUIRadialSlider* pkRadial = kEnv.Find<CGUIRadialSlider>(OBJ_RADIAL_SLIDER);
        ASSERT_TRUE(pkSegments != nullptr && pkRadial != nullptr);
        kEnv.Step(50);
        EXPECT_EQ(DemoControls::SEGMENT_START_VALUE, pkSegments->GetRange().GetValue());
        EXPECT_EQ(DemoControls::SEGMENT_START_VALUE, pkRadial->GetRange().GetValue());

        kEnv.Root().DoCallAPI("IncSegment", "");
        Open(DLG_DATA, "Data");
        Open(DLG_CONTROLS, "Controls");
        pkSegments = kEnv.Find<CGUISegmentBar>(OBJ_SEGMENT_BAR);
        pkRadial = kEnv.Find<CGUIRadialSlider>(OBJ_RADIAL_SLIDER);
        ASSERT_TRUE(pkSegments != nullptr && pkRadial != nullptr);
        kEnv.Step(50);
        EXPECT_EQ(DemoControls::SEGMENT_START_VALUE + 1, pkSegments->GetRange().GetValue());
        EXPECT_EQ(DemoControls::SEGMENT_START_VALUE + 1, pkRadial->GetRange().GetValue());
    }
}

TEST(DemoControlsNeon, TheBoxSwitchesNeonBlittingAndTheSettingsBoxShowsTheSameState)
{
    // The controls screen's "NEON blitting" box and the settings screen's
    // switch the wrapper's optimised blit, and whichever screen opens next
    // ticks its box as the wrapper blits. Tapped on the controls screen off
    // and on again, then on the settings screen twice.
    CDemoScreenEnv kEnv("Controls");
    ASSERT_TRUE(kEnv.Ready());
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    struct Screen_t
    {
        ObjectHandle_t eDialog;
        const char* pcName;
    };
    const Screen_t kControls{DLG_CONTROLS, "Controls"};
    const Screen_t kSettings{DLG_SETTINGS, "Settings"};
    const auto Box = [&kEnv]() { return kEnv.Find<CGUICheckBox>(CHK_NEON); };
    ASSERT_NE(nullptr, Box());
    // A wrapper blits optimised from its start: the start dialog's box shows it.
    ASSERT_TRUE(rkGfx.GetOptimizedBlit());
    bool bOn = true;
    for (const Screen_t& rkTapped : {kControls, kControls, kSettings, kSettings})
    {
        const Screen_t& rkOther = rkTapped.eDialog == DLG_CONTROLS ? kSettings : kControls;
        SCOPED_TRACE(std::string("tapped on ") + rkTapped.pcName + (bOn ? ", on before" : ", off before"));
        OpenControlsTestScreen(kEnv, rkTapped.eDialog, rkTapped.pcName);
        ASSERT_NE(nullptr, kEnv.Root().GetObjectByID(rkTapped.eDialog, false));
        ASSERT_NE(nullptr, Box());
        EXPECT_EQ(bOn, Box()->IsSelected());
        kEnv.Tap(static_cast<int>(Box()->GetAbsXPosCenter()), static_cast<int>(Box()->GetAbsYPosCenter()));
        kEnv.Step(50);
        bOn = !bOn;
        EXPECT_EQ(bOn, rkGfx.GetOptimizedBlit());
        EXPECT_EQ(bOn, kEnv.Root().IsOptimizedBlitOn());
        EXPECT_EQ(bOn, Box()->IsSelected());
        OpenControlsTestScreen(kEnv, rkOther.eDialog, rkOther.pcName);
        ASSERT_NE(nullptr, kEnv.Root().GetObjectByID(rkOther.eDialog, false));
        ASSERT_NE(nullptr, Box());
        EXPECT_EQ(bOn, Box()->IsSelected()) << rkOther.pcName << " shows another state";
    }
}
