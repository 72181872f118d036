// A folding section and a fragment in a running program: the desktop program
// loads a dialog the test wrote with the XML writer (a list stacking a
// section over a blue bar, and a fragment container naming a second dialog
// file with a green panel); a tap on the headline folds the section and the
// bar moves up, a second tap unfolds it; the screenshots show the section's
// red body, the bar where the list put it and the fragment's panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUICheckBox.h"
#include "GUICompositeObject.h"
#include "GUIExpandingComposite.h"
#include "GUIFragmentContainer.h"
#include "GUIGeometryObject.h"
#include "GUILayouterReposition.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

const char* const cpcLayersSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiLayersScreen = 0xFF808080u;
const unsigned int cuiLayersRed = 0xFFF80000u;
const unsigned int cuiLayersBlue = 0xFF0000F8u;
const unsigned int cuiLayersGreen = 0xFF00F800u;

ObjectHandle_t LayersHandle(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

/// A list stacking a 200 x 100 section (its body a red 200 x 84 panel) over
/// a blue 200 x 40 bar, and at 220, 10 a fragment container naming "Frag".
CGUIObject* SectionDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, LayersHandle(1));
    CGUICompositeObject* pkList = new CGUICompositeObject(pkDialog, 0, 0, 200, 240, LayersHandle(2));
    CGUIExpandingComposite* pkSection =
        new CGUIExpandingComposite(pkList, 0, 0, 200, 100, Zov_String("Tools"), LayersHandle(3));
    pkSection->SetFontID(static_cast<FontResource_t>(1));
    pkSection->AddObject(new CGUIGeometryObject(nullptr, 0, 0, 200, 84, cuiLayersRed,
                                                CGUIGeometryObject::PS_RECTANGLE, 0.0f, true, LayersHandle(4)));
    pkSection->AdjustContainer();
    new CGUIGeometryObject(pkList, 0, 0, 200, 40, cuiLayersBlue, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                           LayersHandle(5));
    new CGUILayouterReposition(pkList, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 0, false);
    CGUIFragmentContainer* pkFragment = new CGUIFragmentContainer(pkDialog, 220, 10, 20, 20, LayersHandle(6));
    pkFragment->SetFragmentName(Zov_String("Frag"));
    pkFragment->SetAutoSize(true);
    return pkDialog;
}

/// The fragment: an 80 x 60 green panel.
CGUIObject* FragmentDialog()
{
    CGUICompositeObject* pkTop = new CGUICompositeObject(nullptr, 0, 0, 80, 60, LayersHandle(10));
    new CGUIGeometryObject(pkTop, 0, 0, 80, 60, cuiLayersGreen, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                           LayersHandle(11));
    return pkTop;
}

} // namespace

TEST(KorvanelLayersRun, ATapFoldsTheSectionTheBarMovesUpAndTheFragmentShows)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiLayersScreen;
    ASSERT_TRUE(kRun.WriteDialog(&SectionDialog));
    ASSERT_TRUE(kRun.WriteDialog(&FragmentDialog, "Frag"));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterFontResource(Zov_String(cpcLayersSans), static_cast<FontResource_t>(1), 14,
                                         CFntWrap::FNT_NORMAL, false);
    }));
    ASSERT_TRUE(kRun.WriteStandardProperties());

    float vFoldedHeight = 0.0f;
    float vButtonHeight = 0.0f;
    kRun.Wait(50).Capture("start");
    kRun.Tap(20, 6).Wait(50).Do([&] {
        CGUIExpandingComposite* pkSection = KorvanelTest::Find<CGUIExpandingComposite>(3);
        if (pkSection == nullptr || pkSection->GetExpandButton() == nullptr) return;
        vFoldedHeight = pkSection->GetHeight();
        vButtonHeight = pkSection->GetExpandButton()->GetHeight();
    });
    kRun.Capture("folded").Tap(20, 6).Wait(50).Capture("unfolded");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));
    // Folded to its headline, at least 16 high, as high as the font's line.
    EXPECT_GE(vButtonHeight, 16.0f);
    EXPECT_LT(vButtonHeight, 24.0f);
    EXPECT_EQ(vFoldedHeight, vButtonHeight);
    const int iBar = static_cast<int>(vButtonHeight);

    const uint32_t uiRed = KorvanelTest::ShownColor(cuiLayersRed);
    const uint32_t uiBlue = KorvanelTest::ShownColor(cuiLayersBlue);
    const uint32_t uiGreen = KorvanelTest::ShownColor(cuiLayersGreen);
    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiLayersScreen);
    for (const char* pcUnfolded : {"start", "unfolded"})
    {
        SCOPED_TRACE(pcUnfolded);
        const KorvanelTest::CFrame& rkShot = kRun.Frame(pcUnfolded);
        ASSERT_EQ(320u, rkShot.uiWidth);
        // The body below the headline down to 100, then the bar to 140.
        EXPECT_EQ(uiRed, rkShot.Pixel(100, 30));
        EXPECT_EQ(uiRed, rkShot.Pixel(199, 99));
        EXPECT_EQ(uiBlue, rkShot.Pixel(100, 100));
        EXPECT_EQ(uiBlue, rkShot.Pixel(100, 139));
        EXPECT_EQ(0u, rkShot.CountOtherThan(uiScreen, 0, 140, 200, 240));
        // The fragment's panel at the container's place, taking its size.
        EXPECT_EQ(0u, rkShot.CountOtherThan(uiGreen, 220, 10, 300, 70));
        EXPECT_EQ(uiScreen, rkShot.Pixel(300, 40));
        EXPECT_EQ(uiScreen, rkShot.Pixel(260, 70));
    }
    const KorvanelTest::CFrame& rkFolded = kRun.Frame("folded");
    // No body any more; the bar right under the headline, the rest free.
    EXPECT_EQ(0u, rkFolded.CountOtherThan(uiBlue, 0, iBar, 200, iBar + 40));
    EXPECT_EQ(0u, rkFolded.CountOtherThan(uiScreen, 0, iBar + 40, 200, 240));
    EXPECT_EQ(0u, rkFolded.CountOtherThan(uiGreen, 220, 10, 300, 70));
}
