// Shapes and a modal message box in real pixels: a dialog written with the
// XML writer and loaded through the factory, drawn by the Zelm wrapper into
// an RGB565 layer; the shapes in their exact colours, a polygon of too few
// points that draws nothing, and the dimming layer checked against the blend
// of the colours beneath with its translucent grey.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "GUIBaseMessageBox.h"
#include "GUICompositeObject.h"
#include "GUIGeometryObject.h"
#include "GUIProperties.h"
#include "GUIShape.h"
#include "GUIStandardFactory.h"

#include "GUIControlTestHelpers.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiShapesPixelsScreen = 0x30A060;
const uint32_t cuiRed = 0xF80000;
const uint32_t cuiBlue = 0x0000F8;

/// Whether the pixel is the colour beneath (0xRRGGBB as shown) covered by
/// ARGB uiCover, within one step of each 5-6-5 channel.
bool IsBlend(uint16_t usPixel, uint32_t uiBeneath, uint32_t uiCover)
{
    const double vAlpha = static_cast<double>(uiCover >> 24) / 255.0;
    const int aiShift[3] = {16, 8, 0};
    const int aiStep[3] = {8, 4, 8};
    const uint32_t uiShown = From565(usPixel);
    for (int i = 0; i < 3; ++i)
    {
        const double vBelow = (uiBeneath >> aiShift[i]) & 0xFF;
        const double vOver = (uiCover >> aiShift[i]) & 0xFF;
        const double vExpected = vBelow + (vOver - vBelow) * vAlpha;
        const int iShown = static_cast<int>((uiShown >> aiShift[i]) & 0xFF);
        if (std::fabs(iShown - vExpected) > aiStep[i] + 0.5) return false;
    }
    return true;
}

CGUIObject* ShapesPixelsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 240, 160, static_cast<ObjectHandle_t>(1));
    new CGUIGeometryObject(pkDialog, 10, 10, 60, 30, 0xFF000000u | cuiRed, CGUIGeometryObject::PS_RECTANGLE, 0.0f,
                           true, static_cast<ObjectHandle_t>(2));
    CGUIShape* pkTriangle = new CGUIShape(pkDialog, 100, 10, 80, 80, static_cast<ObjectHandle_t>(3));
    pkTriangle->AddPoint(CGUIPoint(0, 0));
    pkTriangle->AddPoint(CGUIPoint(60, 0));
    pkTriangle->AddPoint(CGUIPoint(0, 60));
    pkTriangle->SetColor(0xFF000000u | cuiBlue);
    pkTriangle->SetBorderColor(0xFF000000u | cuiBlue);
    pkTriangle->SetFilled(true);
    // Two points: filled, yet nothing to fill.
    CGUIShape* pkLine = new CGUIShape(pkDialog, 10, 100, 80, 40, static_cast<ObjectHandle_t>(4));
    pkLine->AddPoint(CGUIPoint(0, 0));
    pkLine->AddPoint(CGUIPoint(80, 40));
    pkLine->SetColor(0xFFFFFFFFu);
    pkLine->SetFilled(true);
    new CGUIBaseMessageBox(pkDialog, 120, 100, 100, 50, Zov_String(), true, static_cast<ObjectHandle_t>(5));
    return pkDialog;
}

TEST(ShapesPixels, AModalBoxDimsTheShapesOfAWrittenDialog)
{
    CPixelHarness kHarness(240, 160);
    kHarness.UseStandardControls();
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(ShapesPixelsDialog());
    CGUIObject* pkBox = pkRoot->GetObjectByID(static_cast<ObjectHandle_t>(5), false);
    ASSERT_NE(pkBox, nullptr);

    // Without the box: the shapes in their own colours; the two-point
    // polygon leaves its area as it was.
    pkBox->SetInvisible(true);
    kHarness.Clear(cuiShapesPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("plain");
    EXPECT_EQ(kHarness.PixelRGB(10, 10), Shown(cuiRed));
    EXPECT_EQ(kHarness.PixelRGB(69, 39), Shown(cuiRed));
    EXPECT_EQ(kHarness.PixelRGB(70, 40), Shown(cuiShapesPixelsScreen));
    EXPECT_EQ(kHarness.PixelRGB(110, 20), Shown(cuiBlue));
    EXPECT_EQ(kHarness.PixelRGB(150, 50), Shown(cuiShapesPixelsScreen));
    EXPECT_EQ(kHarness.InkCount(Shown(cuiShapesPixelsScreen), CGUIRect(0, 95, 100, 160)), 0u);

    // With the box: everything outside the panel is the blend of what is
    // beneath with the dimming grey; the panel is white with a black rim.
    pkBox->SetInvisible(false);
    kHarness.Clear(cuiShapesPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("dimmed");
    const uint32_t uiDim = CGUIBaseMessageBox::DIMMING_COLOR;
    EXPECT_TRUE(IsBlend(kHarness.Pixel(30, 20), Shown(cuiRed), uiDim)) << std::hex << kHarness.PixelRGB(30, 20);
    EXPECT_TRUE(IsBlend(kHarness.Pixel(110, 20), Shown(cuiBlue), uiDim)) << std::hex << kHarness.PixelRGB(110, 20);
    unsigned int uiWrong = 0;
    for (unsigned int y = 0; y < 160; y += 3)
    {
        for (unsigned int x = 0; x < 240; x += 3)
        {
            const bool bPanel = x >= 120 && x < 220 && y >= 100 && y < 150;
            const bool bShape = (x >= 10 && x < 70 && y >= 10 && y < 40) || (x >= 99 && x < 162 && y >= 9 && y < 72);
            if (!bPanel && !bShape && !IsBlend(kHarness.Pixel(x, y), Shown(cuiShapesPixelsScreen), uiDim)) ++uiWrong;
        }
    }
    EXPECT_EQ(uiWrong, 0u);
    EXPECT_EQ(kHarness.PixelRGB(122, 102), Shown(0xFFFFFF));
    EXPECT_EQ(kHarness.PixelRGB(120, 105), 0u);
    EXPECT_EQ(kHarness.PixelRGB(219, 105), 0u);
    // The OK button's capsule in the default colour, in the middle of the
    // panel's lower part.
    EXPECT_EQ(kHarness.PixelRGB(145, 125), Shown(0xADADAD));

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}

} // namespace
