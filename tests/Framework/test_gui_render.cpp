// End to end: a small tree built in code draws itself through the redraw
// cycle into an RGB565 bitmap; the pixels are checked against the colours
// the tree asks for (exact for opaque fills, the blend formula for alpha).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "GUICompositeObject.h"

#include "GUITestPixelWrap.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CRGB565TestGfxWrap;
using TestSupport::CTestRoot;

/// Fills its visible area in one ARGB colour.
class CRenderBox : public CGUIObject
{
public:
    CRenderBox(CGUICompositeObject* pkParent, float x, float y, float w, float h, unsigned int uiColor)
        : CGUIObject(pkParent, x, y, w, h, static_cast<ObjectHandle_t>(0)), m_uiColor(uiColor)
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkWrap.SetForegroundColor(m_uiColor);
        rkWrap.FilledRect(GetAbsRect());
        return true;
    }
    unsigned int m_uiColor;
};

/// A 5-6-5 pixel within one step per channel of the 8-bit colour r, g, b.
void ExpectRenderNear(uint16_t usActual, double r, double g, double b, const char* pcWhere)
{
    const int ar = usActual >> 11, ag = (usActual >> 5) & 63, ab = usActual & 31;
    EXPECT_LE(std::abs(ar - static_cast<int>(r / 255.0 * 31.0 + 0.5)), 1) << pcWhere;
    EXPECT_LE(std::abs(ag - static_cast<int>(g / 255.0 * 63.0 + 0.5)), 1) << pcWhere;
    EXPECT_LE(std::abs(ab - static_cast<int>(b / 255.0 * 31.0 + 0.5)), 1) << pcWhere;
}

TEST(GuiRenderEndToEnd, SmallTreeDrawsIntoAnRGB565Bitmap)
{
    CGUITestScope<CRGB565TestGfxWrap> kScope(40u, 30u);
    CRGB565TestGfxWrap& rkGfx = kScope.Gfx();
    CTestRoot kRoot(40, 30);
    new CRenderBox(&kRoot, 0, 0, 40, 30, 0xFFFFFFFFu);               // background
    CGUICompositeObject* pkPanel = new CGUICompositeObject(&kRoot, 5, 5, 20, 15, static_cast<ObjectHandle_t>(0));
    CRenderBox* pkRed = new CRenderBox(pkPanel, 0, 0, 10, 10, 0xFFFF0000u);
    new CRenderBox(pkPanel, 5, 5, 30, 30, 0xFF0000FFu);               // reaches past the panel
    CRenderBox* pkGreen = new CRenderBox(&kRoot, 30, 20, 10, 10, 0xFF00FF00u);
    pkGreen->SetAlpha(128);
    CRenderBox* pkHidden = new CRenderBox(&kRoot, 0, 0, 4, 4, 0xFF000000u);
    pkHidden->SetInvisible(true);

    rkGfx.RedrawGUI();
    const uint16_t usWhite = 0xFFFF, usRed = 0xF800, usBlue = 0x001F;
    EXPECT_EQ(rkGfx.Pixel(0, 0), usWhite) << "invisible objects draw nothing";
    EXPECT_EQ(rkGfx.Pixel(4, 4), usWhite);
    EXPECT_EQ(rkGfx.Pixel(5, 5), usRed);
    EXPECT_EQ(rkGfx.Pixel(9, 9), usRed);
    EXPECT_EQ(rkGfx.Pixel(12, 12), usBlue) << "drawn later, on top";
    EXPECT_EQ(rkGfx.Pixel(24, 19), usBlue);
    EXPECT_EQ(rkGfx.Pixel(25, 19), usWhite) << "children are clipped to their composite";
    EXPECT_EQ(rkGfx.Pixel(24, 20), usWhite);
    EXPECT_EQ(rkGfx.Pixel(29, 25), usWhite);
    // Green at alpha 128 over white.
    const double a = 128.0 / 255.0;
    ExpectRenderNear(rkGfx.Pixel(35, 25), 255.0 * (1 - a), 255.0, 255.0 * (1 - a), "green at alpha 128");
    ExpectRenderNear(rkGfx.Pixel(39, 29), 255.0 * (1 - a), 255.0, 255.0 * (1 - a), "bottom right corner");

    // The draw order decides what is on top; only the invalidated area is
    // redrawn (the background under a moved box is restored).
    EXPECT_TRUE(pkPanel->BringToFront(pkRed));
    rkGfx.RedrawGUI();
    EXPECT_EQ(rkGfx.Pixel(12, 12), usRed);
    EXPECT_EQ(rkGfx.Pixel(16, 16), usBlue);

    pkRed->SetRelXPos(2);
    pkRed->InvalidateArea();
    rkGfx.RedrawGUI();
    EXPECT_EQ(rkGfx.Pixel(5, 5), usWhite) << "old area restored";
    EXPECT_EQ(rkGfx.Pixel(7, 5), usRed);
    EXPECT_EQ(rkGfx.Pixel(16, 14), usRed);
}

} // namespace
