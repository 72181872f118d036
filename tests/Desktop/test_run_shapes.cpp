// Shapes, a splitter and a modal message box in a running program: the
// desktop program loads a dialog the test wrote with the XML writer (a split
// container with a red and a blue pane, and below it a stage with a green
// ellipse under a modal message box), a finger drags the splitter down,
// drags the message box's panel to the stage's lower edge and taps its OK
// button; the screenshots show the panes, the dimmed stage and, at the end,
// the stage without the box.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "GUI.h"
#include "GUIBaseMessageBox.h"
#include "GUICompositeObject.h"
#include "GUIGeometryObject.h"
#include "GUISplitContainer.h"
#include "GUITestIDs.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

const char* const cpcRunShapesSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunShapesScreen = 0xFF808080u;
const unsigned int cuiRunShapesRed = 0xFFF80000u;
const unsigned int cuiRunShapesBlue = 0xFF0000F8u;
const unsigned int cuiRunShapesGreen = 0xFF00F800u;

using TestSupport::Handle;

CGUIObject* ShapesDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUISplitContainer* pkSplit = new CGUISplitContainer(pkDialog, 0, 0, 320, 120, Handle(2));
    new CGUIGeometryObject(pkSplit, 0, 0, 10, 10, cuiRunShapesRed, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                           Handle(3));
    new CGUIGeometryObject(pkSplit, 0, 0, 10, 10, cuiRunShapesBlue, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                           Handle(4));
    pkSplit->SetHandlePosition(60);
    pkSplit->SetHandleColor(0xFF000000u, 0xFFFFFFFFu);
    CGUICompositeObject* pkStage = new CGUICompositeObject(pkDialog, 0, 120, 320, 120, Handle(5));
    new CGUIGeometryObject(pkStage, 200, 10, 100, 60, cuiRunShapesGreen, CGUIGeometryObject::PS_ELLIPSE, 0.0f, true,
                           Handle(6));
    CGUIBaseMessageBox* pkBox =
        new CGUIBaseMessageBox(pkStage, 20, 20, 120, 70, Zov_String("Drag me"), true, Handle(7));
    pkBox->SetTextFont(static_cast<FontResource_t>(1));
    pkBox->SetButtonFont(static_cast<FontResource_t>(1));
    return pkDialog;
}

/// Whether the shown pixel is uiBeneath (ARGB) under the message box's
/// dimming, within one step of each 5-6-5 channel.
bool IsDimmed(uint32_t uiShown, uint32_t uiBeneath)
{
    const uint32_t uiBelow = KorvanelTest::ShownColor(uiBeneath);
    const uint32_t uiDim = CGUIBaseMessageBox::DIMMING_COLOR;
    const double vAlpha = (uiDim >> 24) / 255.0;
    for (int iShift : {16, 8, 0})
    {
        const double vFrom = (uiBelow >> iShift) & 0xFF;
        const double vExpected = vFrom + (static_cast<double>((uiDim >> iShift) & 0xFF) - vFrom) * vAlpha;
        const double vTolerance = iShift == 8 ? 4.5 : 8.5;
        if (std::abs(static_cast<double>((uiShown >> iShift) & 0xFF) - vExpected) > vTolerance) return false;
    }
    return true;
}

} // namespace

TEST(KorvanelShapesRun, TheSplitterAndAModalBoxAreDraggedAndTheBoxClosesWithOK)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunShapesScreen;
    ASSERT_TRUE(kRun.WriteDialog(&ShapesDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterFontResource(Zov_String(cpcRunShapesSans), static_cast<FontResource_t>(1), 14,
                                         CFntWrap::FNT_NORMAL, false);
    }));
    ASSERT_TRUE(kRun.WriteStandardProperties());

    bool bBoxAfterDrag = false;
    bool bBoxAtEnd = true;
    auto fnHasBox = [] { return CGUI::GetInstance().GetObjectByID(Handle(7), false) != nullptr; };
    kRun.Wait(50).Capture("start");
    // The bar lies over y 57 to 62: grab it and drag it 30 pixels down.
    kRun.Drag({{160, 60}, {160, 75}, {160, 90}}, 20).Wait(50);
    // The panel (its text at 20 ... 140, 140 ... 170) is grabbed 60, 5 from
    // its corner and dragged to the stage's lower edge, where it stops.
    kRun.Drag({{80, 145}, {110, 160}, {150, 200}}, 20).Wait(50);
    kRun.Do([&] { bBoxAfterDrag = fnHasBox(); }).Capture("moved");
    // OK lies 10, 30 into the panel, now at 90, 170.
    kRun.Tap(150, 215).Wait(50).Do([&] { bBoxAtEnd = fnHasBox(); }).Capture("closed");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));
    EXPECT_TRUE(bBoxAfterDrag);
    EXPECT_FALSE(bBoxAtEnd);

    const uint32_t uiRed = KorvanelTest::ShownColor(cuiRunShapesRed);
    const uint32_t uiBlue = KorvanelTest::ShownColor(cuiRunShapesBlue);
    const uint32_t uiBar = KorvanelTest::ShownColor(0xFF000000u);
    const uint32_t uiWhite = KorvanelTest::ShownColor(0xFFFFFFFFu);
    {
        const KorvanelTest::CFrame& rkShot = kRun.Frame("start");
        ASSERT_EQ(320u, rkShot.uiWidth);
        EXPECT_EQ(uiRed, rkShot.Pixel(10, 56));
        EXPECT_EQ(uiBar, rkShot.Pixel(10, 57));
        EXPECT_EQ(uiBar, rkShot.Pixel(310, 61));
        EXPECT_EQ(uiBlue, rkShot.Pixel(10, 62));
        // The stage is dimmed outside the panel, over the ellipse as well.
        EXPECT_TRUE(IsDimmed(rkShot.Pixel(5, 235), cuiRunShapesScreen)) << std::hex << rkShot.Pixel(5, 235);
        EXPECT_TRUE(IsDimmed(rkShot.Pixel(250, 160), cuiRunShapesGreen)) << std::hex << rkShot.Pixel(250, 160);
        EXPECT_EQ(uiWhite, rkShot.Pixel(25, 145));
    }
    {
        const KorvanelTest::CFrame& rkShot = kRun.Frame("moved");
        // The bar now over 87 ... 92.
        EXPECT_EQ(uiRed, rkShot.Pixel(10, 86));
        EXPECT_EQ(uiBar, rkShot.Pixel(10, 88));
        EXPECT_EQ(uiBlue, rkShot.Pixel(10, 92));
        // The panel left its place (dimmed now) for 90 ... 210, 170 ... 240.
        EXPECT_TRUE(IsDimmed(rkShot.Pixel(25, 145), cuiRunShapesScreen)) << std::hex << rkShot.Pixel(25, 145);
        EXPECT_EQ(uiWhite, rkShot.Pixel(95, 175));
        EXPECT_EQ(uiBar, rkShot.Pixel(90, 200));
        EXPECT_EQ(uiBar, rkShot.Pixel(150, 239));
    }
    {
        const KorvanelTest::CFrame& rkShot = kRun.Frame("closed");
        const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunShapesScreen);
        EXPECT_EQ(uiScreen, rkShot.Pixel(5, 235));
        EXPECT_EQ(uiScreen, rkShot.Pixel(95, 175));
        EXPECT_EQ(KorvanelTest::ShownColor(cuiRunShapesGreen), rkShot.Pixel(250, 160));
        EXPECT_EQ(0u, rkShot.CountOtherThan(uiScreen, 0, 120, 190, 240));
        EXPECT_EQ(uiBlue, rkShot.Pixel(10, 92));
    }
}
