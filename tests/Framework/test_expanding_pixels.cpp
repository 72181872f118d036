// A written dialog with a section and a fragment, read back and drawn by the
// Zelm wrapper into RGB565 with DejaVu: the section's red body under its
// headline and the blue bar the list stacks below it, the fragment's green
// panel loaded from a dialog file in memory; folded, the bar sits under the
// headline and the body is gone; unfolded, all is back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GUICheckBox.h"
#include "GUICompositeObject.h"
#include "GUIExpandingComposite.h"
#include "GUIFragmentContainer.h"
#include "GUIGeometryObject.h"
#include "GUILayouterReposition.h"

#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"

namespace
{

using namespace TestSupport;

ObjectHandle_t PixelHandle(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

/// A list stacking a 150 x 80 section (body: a red 150 x 64 panel) over a
/// blue 150 x 30 bar, and a fragment container at 170, 10 naming "Frag".
CGUIObject* SectionPixelDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 240, 160, PixelHandle(1));
    CGUICompositeObject* pkList = new CGUICompositeObject(pkDialog, 0, 0, 150, 160, PixelHandle(2));
    CGUIExpandingComposite* pkSection =
        new CGUIExpandingComposite(pkList, 0, 0, 150, 80, Zov_String("Tools"), PixelHandle(3));
    pkSection->SetFontID(static_cast<FontResource_t>(CPixelHarness::FONT_SANS));
    pkSection->AddObject(new CGUIGeometryObject(nullptr, 0, 0, 150, 64, 0xFFF80000u, CGUIGeometryObject::PS_RECTANGLE,
                                                0.0f, true, PixelHandle(4)));
    pkSection->AdjustContainer();
    new CGUIGeometryObject(pkList, 0, 0, 150, 30, 0xFF0000F8u, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                           PixelHandle(5));
    new CGUILayouterReposition(pkList, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 0, false);
    CGUIFragmentContainer* pkFragment = new CGUIFragmentContainer(pkDialog, 170, 10, 20, 20, PixelHandle(6));
    pkFragment->SetFragmentName(Zov_String("Frag"));
    pkFragment->SetAutoSize(true);
    return pkDialog;
}

} // namespace

TEST(ExpandingPixels, AWrittenSectionFoldsAndAFragmentShowsInRGB565)
{
    CPixelHarness kHarness(240, 160, true, 12);
    kHarness.UseStandardControls();
    {
        CGUICompositeObject kFragment(nullptr, 0, 0, 50, 40, PixelHandle(10));
        new CGUIGeometryObject(&kFragment, 0, 0, 50, 40, 0xFF00F800u, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                               PixelHandle(11));
        const std::string kFile = DialogFileXML(kFragment);
        kHarness.Files().m_kFiles["Frag.xml"] = CMemoryFileSys::Bytes(kFile.begin(), kFile.end());
    }
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(SectionPixelDialog());
    CGUIExpandingComposite* pkSection =
        dynamic_cast<CGUIExpandingComposite*>(pkRoot->GetObjectByID(PixelHandle(3), false));
    ASSERT_NE(pkSection, nullptr);
    ASSERT_NE(pkSection->GetExpandButton(), nullptr);
    const unsigned int uiHead = static_cast<unsigned int>(pkSection->GetExpandButton()->GetHeight());
    EXPECT_GE(uiHead, 16u);
    const uint32_t uiScreen = 0x303030;
    const uint32_t uiRed = CPixelHarness::Shown(0xF80000), uiBlue = CPixelHarness::Shown(0x0000F8);
    const uint32_t uiGreen = CPixelHarness::Shown(0x00F800);
    auto Count = [&](uint32_t uiColor, unsigned int x0, unsigned int y0, unsigned int x1, unsigned int y1) {
        unsigned int n = 0;
        for (unsigned int y = y0; y < y1; ++y)
            for (unsigned int x = x0; x < x1; ++x) n += kHarness.PixelRGB(x, y) == uiColor;
        return n;
    };
    auto CheckUnfolded = [&] {
        // The red body down to 80 (as far as the headline leaves it),
        // then the bar to 110, the fragment's 50 x 40 panel.
        EXPECT_EQ(Count(uiRed, 0, uiHead, 150, 80), 150u * (80 - uiHead));
        EXPECT_EQ(Count(uiBlue, 0, 80, 150, 110), 150u * 30u);
        EXPECT_EQ(Count(uiRed, 0, 110, 240, 160) + Count(uiBlue, 0, 110, 240, 160), 0u);
        EXPECT_EQ(Count(uiGreen, 170, 10, 220, 50), 50u * 40u);
        EXPECT_EQ(Count(uiGreen, 0, 0, 240, 160), 50u * 40u);
    };
    kHarness.Clear(uiScreen);
    kHarness.Redraw();
    // The fragment was loaded during that drawing; the next one shows
    // the container at the fragment's size.
    kHarness.Clear(uiScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("expanding_unfolded");
    CheckUnfolded();
    // Headline text in the default colour on the screen colour.
    EXPECT_GT(150u * uiHead - Count(CPixelHarness::Shown(uiScreen), 0, 0, 150, uiHead), 20u);

    ASSERT_TRUE(pkSection->GetExpandButton()->GetBehaviour()->DoClick(10, 5));
    kHarness.Clear(uiScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("expanding_folded");
    EXPECT_EQ(Count(uiRed, 0, 0, 240, 160), 0u);
    EXPECT_EQ(Count(uiBlue, 0, uiHead, 150, uiHead + 30), 150u * 30u);
    EXPECT_EQ(Count(uiBlue, 0, 0, 240, 160), 150u * 30u);
    EXPECT_EQ(Count(uiGreen, 170, 10, 220, 50), 50u * 40u);

    ASSERT_TRUE(pkSection->GetExpandButton()->GetBehaviour()->DoClick(10, 5));
    kHarness.Clear(uiScreen);
    kHarness.Redraw();
    CheckUnfolded();

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}
