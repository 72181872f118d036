// Texts and text fields in real pixels: the Zelm wrapper into an RGB565 layer
// and the FreeType wrapper with DejaVu Sans (16 pixels).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GUIBaseTextField.h"
#include "GUITestPixelHarness.h"
#include "GUITextField.h"

namespace
{

using TestSupport::CPixelHarness;
using TestSupport::FromUTF8;

const uint32_t cuiTextPixelsScreen = 0x202020;
const uint32_t cuiFieldBack = 0x0000F8;

FontResource_t Sans()
{
    return static_cast<FontResource_t>(CPixelHarness::FONT_SANS);
}

void White(CGUIText& rkText)
{
    rkText.SetFont(Sans());
    rkText.SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
}

/// Whether the inner rectangle lies inside the outer one, with a pixel of
/// slack for glyphs that reach into the next pixel.
bool Inside(const CGUIRect& rkInner, const CGUIRect& rkOuter)
{
    return rkInner.GetX1() >= rkOuter.GetX1() - 1 && rkInner.GetY1() >= rkOuter.GetY1() - 1 &&
           rkInner.GetX2() <= rkOuter.GetX2() + 1 && rkInner.GetY2() <= rkOuter.GetY2() + 1;
}

TEST(TextPixels, FieldsFillTheirBackgroundAndInkOnlyInsideTheirText)
{
    CPixelHarness kHarness(200, 140);
    {
        std::unique_ptr<CGUIBaseTextField> pkBase(
            new CGUIBaseTextField(nullptr, 10, 10, 100, 30, FromUTF8("Hi"), false, 0xFF0000F8u, NO_HANDLE));
        White(*pkBase->GetText());
        pkBase->GetText()->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
        std::unique_ptr<CGUITextField> pkField(
            new CGUITextField(nullptr, 10, 50, 100, 80, FromUTF8("Lines of a text"), true, DUMMY_IMAGE, NO_HANDLE));
        White(*pkField->GetText());

        kHarness.Clear(cuiTextPixelsScreen);
        pkBase->DoDraw();
        pkField->DoDraw();
        kHarness.DumpIfFailed();

        // The background colour fills the base field; "Hi" sits in its middle.
        EXPECT_EQ(kHarness.PixelRGB(10, 10), 0x0000FFu);
        EXPECT_EQ(kHarness.PixelRGB(109, 39), 0x0000FFu);
        EXPECT_EQ(kHarness.PixelRGB(110, 10), TestSupport::Shown(cuiTextPixelsScreen));
        const CGUIRect kHi = kHarness.InkBox(TestSupport::Shown(cuiFieldBack),
                                             CGUIRect(10, 10, 110, 40));
        ASSERT_TRUE(kHi.IsComprehensive());
        EXPECT_NEAR((kHi.GetX1() + kHi.GetX2()) / 2.0f, 60.0f, 2.0f);
        EXPECT_NEAR((kHi.GetY1() + kHi.GetY2()) / 2.0f, 25.0f, 3.0f);

        // The text field's lines: ink within its area, two lines and more.
        const uint32_t uiScreen = TestSupport::Shown(cuiTextPixelsScreen);
        const CGUIRect kLines = kHarness.InkBox(uiScreen, CGUIRect(10, 50, 110, 130));
        ASSERT_TRUE(kLines.IsComprehensive());
        EXPECT_GE(pkField->GetText()->GetNumberOfLines(), 2u);
        EXPECT_GT(kLines.GetHeight(), 24.0f);

        // Nothing else is inked.
        EXPECT_EQ(kHarness.InkBox(uiScreen, CGUIRect(110, 0, 200, 140)).IsComprehensive(), false);
        EXPECT_EQ(kHarness.InkBox(uiScreen, CGUIRect(0, 40, 110, 50)).IsComprehensive(), false);
        EXPECT_EQ(kHarness.InkBox(uiScreen, CGUIRect(0, 130, 200, 140)).IsComprehensive(), false);
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST(TextPixels, TurnedLabelsInkTheirTurnedBox)
{
    CPixelHarness kHarness(200, 200);
    const uint32_t uiScreen = TestSupport::Shown(cuiTextPixelsScreen);
    {
        std::unique_ptr<CGUIBaseTextField> pkLabel(
            new CGUIBaseTextField(nullptr, 20, 30, 150, 150, FromUTF8("Turned"), false, 0u, NO_HANDLE));
        CGUIText& rkText = *pkLabel->GetText();
        White(rkText);
        float w = 0.0f;
        float h = 0.0f;
        rkText.GetRequiredTextSpace(w, h);
        ASSERT_GT(w, 2.0f * h);

        // At the area's top left, H_LEFT and V_TOP: the line box is w x h
        // upright and h x w when turned by 90 or 270 degrees.
        const CGUICommonEnums::Rotation_t aeRotations[4] = {CGUICommonEnums::RO_0, CGUICommonEnums::RO_90,
                                                            CGUICommonEnums::RO_180, CGUICommonEnums::RO_270};
        CGUIRect akInk[4];
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(::testing::Message() << "rotation " << i);
            rkText.SetRotation(aeRotations[i]);
            kHarness.Clear(cuiTextPixelsScreen);
            pkLabel->DoDraw();
            kHarness.DumpIfFailed("rotation_" + std::to_string(i));
            const bool bTurned = (i % 2) == 1;
            const CGUIRect kBox(20, 30, 20 + (bTurned ? h : w), 30 + (bTurned ? w : h));
            akInk[i] = kHarness.InkBox(uiScreen);
            ASSERT_TRUE(akInk[i].IsComprehensive());
            EXPECT_TRUE(Inside(akInk[i], kBox))
                << akInk[i].GetX1() << " " << akInk[i].GetY1() << " " << akInk[i].GetX2() << " " << akInk[i].GetY2();
            if (bTurned)
            {
                EXPECT_GT(akInk[i].GetHeight(), 2.0f * akInk[i].GetWidth());
            }
            else
            {
                EXPECT_GT(akInk[i].GetWidth(), 2.0f * akInk[i].GetHeight());
            }
            EXPECT_EQ(kHarness.Fnt().GetRotation(), CGUICommonEnums::RO_0);
        }
        // The ink of the turned texts is as long as the upright one's.
        EXPECT_NEAR(akInk[1].GetHeight(), akInk[0].GetWidth(), 2.0f);
        EXPECT_NEAR(akInk[3].GetHeight(), akInk[2].GetWidth(), 2.0f);
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

} // namespace
