// The image control on the recording wrapper: image changes and fitting,
// the three placements with and without alpha, tiles cut to the clip, and
// its requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIImage.h"
#include "GUITestStreams.h"

#include "test_button_support.h"

namespace
{

using namespace TestSupport;

class ImageControlTest : public CControlTestBase
{
};

TEST_F(ImageControlTest, SetImageFitsOnlyToANewImage)
{
    CGUIImage kImage(nullptr, 0, 0, 70, 30, Img(IMG_50x20), true, Handle(2));
    EXPECT_FALSE(kImage.IsFocussable());
    EXPECT_FALSE(kImage.IsHighlightable());
    Gfx().ResetInvalidation();
    kImage.SetImage(Img(IMG_50x20), true);
    EXPECT_EQ(kImage.GetWidth(), 70.0f);
    EXPECT_EQ(kImage.GetHeight(), 30.0f);
    kImage.SetImage(Img(IMG_40x40), true);
    EXPECT_EQ(kImage.GetWidth(), 40.0f);
    EXPECT_EQ(kImage.GetHeight(), 40.0f);
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    EXPECT_EQ(RequestCounts(), "image 2:1");

    // The image-sized control and copies hold a request each.
    CGUIImage kSized(nullptr, 5, 6, Img(IMG_30x10), Handle(3));
    EXPECT_EQ(kSized.GetWidth(), 30.0f);
    EXPECT_EQ(kSized.GetHeight(), 10.0f);
    std::unique_ptr<CGUIImage> pkCopy(new CGUIImage(kSized));
    EXPECT_EQ(pkCopy->GetImageID(), Img(IMG_30x10));
    *pkCopy = kImage;
    EXPECT_EQ(RequestCounts(), "image 2:2 image 3:1");
    pkCopy.reset();
    kImage.SetImage(DUMMY_IMAGE, false);
    EXPECT_EQ(RequestCounts(), "image 3:1");
}

TEST_F(ImageControlTest, PlacementsCarryTheObjectsAlpha)
{
    // A 200 x 100 image centred in 100 x 50 at (10, 20) starts at a negative
    // offset; 40 x 40 tiled in 100 x 50 makes 3 columns in 2 rows.
    CGUIImage kImage(nullptr, 10, 20, 100, 50, Img(IMG_200x100), false, Handle(2));
    struct
    {
        int iImage;
        CGUIImage::BlitType_t eType;
        std::vector<std::string> kBlits;
    } akCases[] = {
        {IMG_200x100, CGUIImage::IBT_CENTER, {"Blit 4 0 0 200 100 -40 -5 200 100 A 0 0.5 0.5"}},
        {IMG_200x100, CGUIImage::IBT_STRETCH, {"Blit 4 0 0 200 100 10 20 100 50 A 0 0.5 0.5"}},
        {IMG_40x40,
         CGUIImage::IBT_TILED,
         {"Blit 2 0 0 40 40 10 20 40 40 A 0 0.5 0.5", "Blit 2 0 0 40 40 50 20 40 40 A 0 0.5 0.5",
          "Blit 2 0 0 40 40 90 20 40 40 A 0 0.5 0.5", "Blit 2 0 0 40 40 10 60 40 40 A 0 0.5 0.5",
          "Blit 2 0 0 40 40 50 60 40 40 A 0 0.5 0.5", "Blit 2 0 0 40 40 90 60 40 40 A 0 0.5 0.5"}},
        {IMG_40x40, static_cast<CGUIImage::BlitType_t>(3), {}},
    };
    for (unsigned int uiAlpha : {255u, 100u})
    {
        kImage.SetAlpha(static_cast<unsigned char>(uiAlpha));
        for (const auto& rkCase : akCases)
        {
            SCOPED_TRACE(std::to_string(rkCase.eType) + " alpha " + std::to_string(uiAlpha));
            kImage.SetImage(Img(rkCase.iImage), false);
            kImage.SetBlitType(rkCase.eType);
            Gfx().ClearRecords();
            {
                // As the tree draws: the object's alpha as the global alpha.
                // It must reach each blit once, not squared.
                CGfxWrap::CGlobalAlphaScope kAlpha(Gfx(), kImage.GetAlpha());
                EXPECT_TRUE(kImage.DoDraw());
            }
            std::vector<std::string> kExpected;
            for (std::string kBlit : rkCase.kBlits)
            {
                kExpected.push_back(kBlit.replace(kBlit.find(" A "), 3, " " + std::to_string(uiAlpha) + " "));
            }
            EXPECT_EQ(Blits(), kExpected);
        }
    }

    // Only the tiles that meet the clip are drawn; no image draws nothing.
    kImage.SetBlitType(CGUIImage::IBT_TILED);
    ClipTo(CGUIRect(55, 0, 95, 65));
    Gfx().ClearRecords();
    kImage.DoDraw();
    EXPECT_EQ(BlitIDs().size(), 4u);
    kImage.SetImage(DUMMY_IMAGE, false);
    Gfx().ClearRecords();
    kImage.DoDraw();
    EXPECT_TRUE(Blits().empty());
}

TEST_F(ImageControlTest, AnImageIDAtTheTopOfTheIntRangeIsJustUnknown)
{
    // Loaded from a dialog and drawn in every placement: an ID past any
    // table (here the last int) is an unknown image, with no overflow on the
    // way to its slot (the suite runs under UBSan).
    CGUIImage kImage(nullptr, 1, 2, 100, 40, Img(IMG_40x40), true, Handle(9));
    const std::string kXML = Replaced(WriteXML(kImage), "<ImageID>2</ImageID>", "<ImageID>2147483647</ImageID>");
    std::unique_ptr<CGUIImage> pkLoaded = ReadXML(kXML, &LoadControl<CGUIImage>);
    ASSERT_TRUE(pkLoaded);
    EXPECT_EQ(static_cast<int>(pkLoaded->GetImageID()), 2147483647);
    for (CGUIImage::BlitType_t eType : {CGUIImage::IBT_CENTER, CGUIImage::IBT_STRETCH, CGUIImage::IBT_TILED})
    {
        pkLoaded->SetBlitType(eType);
        Gfx().ClearRecords();
        pkLoaded->DoDraw();
        EXPECT_TRUE(Blits().empty());
    }
    EXPECT_FALSE(Gfx().IsLegalImageID(pkLoaded->GetImageID()));
}

} // namespace
