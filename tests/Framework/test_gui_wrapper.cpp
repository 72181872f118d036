// The graphics wrapper's device-independent half: the invalidated-rectangle
// merge, the redraw cycle and its refresh kinds, clip and alpha, drawing
// front ends, the image table, nine-patches and bitmap planes; the display
// environment's layers; the font wrapper base.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GUIBitmapPlane.h"
#include "GUIImageData.h"
#include "GUINinePatch.h"
#include "GUIPoint.h"
#include "GfxEnv.h"
#include "GfxEnvNull.h"

#include "GUITestLayerEnv.h"
#include "GUITestWrappers.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CRecordingGfxWrap;
using TestSupport::CTestRoot;
using TestSupport::CTraceCapture;
using TestSupport::CWrapperLayerEnv;
using TestSupport::FromUTF8;
using Rects = std::vector<std::string>;

// Lets the tests write image IDs as plain integers, including negative ones.
ImageResource_t WrapperImage(int iID)
{
    return static_cast<ImageResource_t>(iID);
}

class GuiWrapperTest : public ::testing::Test
{
protected:
    // The recording wrapper logs each implementation call as a string in m_kCalls, which the tests
    // compare word for word.
    CRecordingGfxWrap& Gfx() { return m_kScope.Gfx(); }
    CGUITestScope<> m_kScope;
};

TEST_F(GuiWrapperTest, InvalidatedRectanglesMerge)
{
    // Each case lists the rectangles in the order they are added and the expected list as "x1 y1
    // x2 y2". In the growth case, 25..35 joins 30..40 into 25..40; then 8..28 overlaps both 0..10
    // and 25..40, giving the single 0..40. Rectangles that only share an edge, such as the one at
    // x = 10, are not joined.
    struct
    {
        const char* pcName;
        std::vector<CGUIRect> kAdded;
        Rects kExpected;
    } akCases[] = {
        {"touching stay apart", {CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10)}, {"0 0 10 10", "10 0 20 10"}},
        {"a bridge swallows both",
         {CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10), CGUIRect(5, 5, 15, 15)},
         {"0 0 20 15"}},
        {"nested inside", {CGUIRect(0, 0, 50, 50), CGUIRect(10, 10, 20, 20)}, {"0 0 50 50"}},
        {"nested around", {CGUIRect(10, 10, 20, 20), CGUIRect(0, 0, 50, 50)}, {"0 0 50 50"}},
        {"merged moves to the end",
         {CGUIRect(0, 0, 10, 10), CGUIRect(50, 50, 60, 60), CGUIRect(5, 5, 15, 15)},
         {"50 50 60 60", "0 0 15 15"}},
        {"overlap in the other order",
         {CGUIRect(5, 5, 15, 15), CGUIRect(50, 50, 60, 60), CGUIRect(0, 0, 10, 10)},
         {"50 50 60 60", "0 0 15 15"}},
        {"growth reaches an earlier entry",
         {CGUIRect(0, 0, 10, 10), CGUIRect(30, 0, 40, 10), CGUIRect(25, 0, 35, 10), CGUIRect(8, 0, 28, 10)},
         {"0 0 40 10"}},
        {"empty and inverted are ignored", {CGUIRect(5, 5, 5, 10), CGUIRect(5, 5, 1, 10)}, {}},
    };
    for (const auto& rkCase : akCases)
    {
        // The list is emptied before each case so the cases do not see each other's rectangles.
        Gfx().ResetInvalidation();
        for (const CGUIRect& rkRect : rkCase.kAdded)
        {
            Gfx().InvalidateRect(rkRect);
        }
        EXPECT_EQ(Gfx().InvalidatedRects(), rkCase.kExpected) << rkCase.pcName;
    }
}

/// Invalidates a rectangle while it is drawn.
class CWrapperInvalidatingBox : public CGUIObject
{
public:
    CWrapperInvalidatingBox(CGUICompositeObject* pkParent) : CGUIObject(pkParent, 0, 0, 10, 10, WrapperID()) {}
    bool DoDraw() override
    {
        // Invalidates during its own DoDraw; the test expects this rectangle to be dropped, not
        // kept for the next cycle.
        CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(0, 0, 5, 5);
        return true;
    }
    static ObjectHandle_t WrapperID() { return static_cast<ObjectHandle_t>(0); }
};

TEST_F(GuiWrapperTest, RedrawCycleRefreshKindsAndInvalidationDuringRedraw)
{
    CTestRoot kRoot(100, 100);
    new CWrapperInvalidatingBox(&kRoot);
    Gfx().RedrawGUI();
    EXPECT_EQ(Gfx().CallsStartingWith("Refresh"), Rects{"Refresh 0"});
    // Invalidations made while drawing were dropped; one more cycle follows
    // a cycle that drew, and then the wrapper is idle.
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    Gfx().m_kCalls.clear();
    // Neither of these two cycles may record any call, since nothing new was invalidated.
    Gfx().RedrawGUI();
    Gfx().RedrawGUI();
    EXPECT_TRUE(Gfx().m_kCalls.empty());

    // Three 1x1 rectangles 20 apart cannot merge, so one Refresh entry is expected for each of
    // them.
    Gfx().InvalidateRect(0, 0, 1, 1);
    Gfx().InvalidateRect(20, 0, 21, 1);
    Gfx().InvalidateRect(40, 0, 41, 1);
    Gfx().RedrawGUI();
    EXPECT_EQ(Gfx().CallsStartingWith("Refresh"), (Rects{"Refresh 1", "Refresh 2", "Refresh 3"}));

    // A forced refresh comes first, even with nothing invalidated.
    Gfx().RedrawGUI();
    Gfx().m_kCalls.clear();
    Gfx().ForceRefresh();
    Gfx().RedrawGUI();
    EXPECT_EQ(Gfx().m_kCalls, Rects{"Refresh 4"});
}

TEST_F(GuiWrapperTest, FlippingBuffersRedrawLastFramesRectanglesAgain)
{
    CTestRoot kRoot(100, 100);
    // The three redraws let the start-up cycles settle before the log is cleared.
    Gfx().SetDoubleBufferingEnforcesFlipping(true);
    Gfx().RedrawGUI();
    Gfx().RedrawGUI();
    Gfx().RedrawGUI();
    Gfx().m_kCalls.clear();
    Gfx().InvalidateRect(0, 0, 10, 10);
    Gfx().RedrawGUI();
    Gfx().RedrawGUI();  // nothing new, but the other buffer still shows the old frame
    // Both redraws refresh, the second one repeating the previous frame's rectangle for the other
    // buffer.
    EXPECT_EQ(Gfx().CallsStartingWith("Refresh"), (Rects{"Refresh 0", "Refresh 0"}));
}

TEST_F(GuiWrapperTest, ClipIsConfinedToTheRectangleBeingRedrawn)
{
    // The clip is the intersection with the invalidated rectangle: (40, 40, 80, 80) within (0, 0,
    // 50, 50) gives (40, 40, 50, 50).
    Gfx().SetInvalidatedRect(0, 0, 50, 50);
    Gfx().SetCliprect(CGUIRect(40, 40, 80, 80));
    EXPECT_EQ(Gfx().GetClip(), CGUIRect(40, 40, 50, 50));
    // There is no overlap with (0, 0, 50, 50), so the clip is expected to be not comprehensive.
    Gfx().SetCliprect(CGUIRect(60, 60, 80, 80));
    EXPECT_FALSE(Gfx().GetClip().IsComprehensive());
    // With the invalidated rectangle reset, even a clip at the origin is expected to be not
    // comprehensive.
    Gfx().ResetInvalidatedRect();
    Gfx().SetCliprect(CGUIRect(0, 0, 10, 10));
    EXPECT_FALSE(Gfx().GetClip().IsComprehensive());

    CTraceCapture kTrace;
    Gfx().EnableDebugOutput();
    // The trace expected for 1.7 shows 1, and the clip is then traced as (1, 2, 10, 10), the
    // intersection of the two.
    Gfx().SetInvalidatedRect(1.7f, 2, 30, 40);
    Gfx().SetCliprect(CGUIRect(0, 0, 10, 10));
    Gfx().DisableDebugOutput();
    EXPECT_TRUE(kTrace.Contains("CGfxWrap::SetInvalidatedRect: vX1: 1, vY1: 2, vX2: 30, vY2: 40.\n"));
    EXPECT_TRUE(kTrace.Contains("CGfxWrap::SetCliprect: Clp 1 2 10 10 comprehensive.\n"));
}

TEST_F(GuiWrapperTest, GlobalAlphaStackAndColours)
{
    Gfx().SetGlobalAlpha(200);
    {
        CGfxWrap::CGlobalAlphaScope kOuter(Gfx(), 128);  // 200 * 128/255 = 100.39
        EXPECT_EQ(Gfx().GetGlobalAlpha(), 100);
        {
            CGfxWrap::CGlobalAlphaScope kInner(Gfx(), 51);  // 100 * 0.2 = 20
            EXPECT_EQ(Gfx().GetGlobalAlpha(), 20);
            Gfx().SetForegroundColor(0x80112233u);  // 128 * 20/255 = 10.04
            // Only the top byte changes, scaled by the global alpha; the RGB part 112233 is kept,
            // and the same value reaches the implementation colour.
            EXPECT_EQ(Gfx().GetForegroundColor(), 0x0A112233u);
            EXPECT_EQ(Gfx().m_uiImplColor, 0x0A112233u);
        }
        // Each scope restores the value it found when it is destroyed, so the alpha unwinds from
        // 20 to 100 and then to 200.
        EXPECT_EQ(Gfx().GetGlobalAlpha(), 100);
    }
    EXPECT_EQ(Gfx().GetGlobalAlpha(), 200);
    Gfx().SetGlobalAlpha(255);
    // The two ends of the range: global alpha 255 keeps a value, and 0 removes it.
    EXPECT_EQ(Gfx().ApplyGlobalAlpha(255), 255);
    Gfx().SetGlobalAlpha(0);
    EXPECT_EQ(Gfx().ApplyGlobalAlpha(255), 0);
}

TEST_F(GuiWrapperTest, DrawingFrontEndsAddTheRenderingOffset)
{
    // The offset (5, 7) is added to every coordinate: (1, 1, 2, 2) becomes 6 8 7 9, the line at 3,
    // 3 becomes 8 10, and the polygon points become (6, 9) and (8, 11).
    Gfx().SetRenderingOffset(5, 7);
    Gfx().FilledRect(CGUIRect(1, 1, 2, 2));
    Gfx().Rect(CGUIRect(1, 1, 2, 2));
    Gfx().Line(CGUIRect(3, 3, 3, 3));
    CGUIPoint akPoints[2] = {CGUIPoint(1, 2), CGUIPoint(3, 4)};
    Gfx().Polygon(akPoints, 2, true);
    const Zov_String kText = FromUTF8("ab");
    // Text goes to the font wrapper, which gets the offset too: 1 + 5 and 1 + 7 give 6 8.
    Gfx().Text(1, 1, &kText);
    EXPECT_EQ(Gfx().m_kCalls[0].substr(0, 20), "FilledRect 6 8 7 9 2");
    EXPECT_EQ(Gfx().m_kCalls[1], "Rect 6 8 7 9 255");
    EXPECT_EQ(Gfx().m_kCalls[2], "Line 8 10 8 10 255");
    EXPECT_EQ(Gfx().m_kCalls[3], "Polygon 4 1 6 9 8 11");
    EXPECT_EQ(m_kScope.Fnt().m_kCalls, Rects{"Text 6 8 ab"});
    float vX = 0, vY = 0;
    Gfx().GetRenderingOffset(vX, vY);
    EXPECT_EQ(vX, 5);
    // SetLineWidth returns the previous width: the default 1 first, then the 3 just set.
    EXPECT_EQ(Gfx().SetLineWidth(3), 1.0f);
    EXPECT_EQ(Gfx().SetLineWidth(1), 3.0f);
}

TEST_F(GuiWrapperTest, IllegalImageIDsAreTracedAndDrawNothing)
{
    // 174 slots: IDs -77 .. 96 are legal.
    Gfx().AddImage(96, 4, 4);
    // The other end of the legal range; only these two IDs get images.
    Gfx().AddImage(-77, 4, 4);
    struct
    {
        int iID;
        bool bLegal;
    } akCases[] = {{-78, false}, {97, false}, {-77, true}, {96, true}, {0, true}, {5, true}};
    for (const auto& rkCase : akCases)
    {
        CTraceCapture kTrace;
        Gfx().m_kCalls.clear();
        const std::string kID = "(" + std::to_string(rkCase.iID) + ") supplied.\n";
        Gfx().BlitImgExt(WrapperImage(rkCase.iID), 0, 0, 4, 4, 0, 0, 4, 4, 255, 0, 0.5f, 0.5f);
        const unsigned int uiWidth = Gfx().GetImgWidth(WrapperImage(rkCase.iID));
        const unsigned int uiHeight = Gfx().GetImgHeight(WrapperImage(rkCase.iID));
        EXPECT_EQ(kTrace.Contains("ERROR: CGfxWrap::BlitImgExt: Illegal image ID " + kID), !rkCase.bLegal)
            << rkCase.iID;
        EXPECT_EQ(kTrace.Contains("ERROR: CGfxWrap::GetImgWidth: Illegal image ID " + kID), !rkCase.bLegal);
        EXPECT_EQ(kTrace.Contains("ERROR: CGfxWrap::GetImgHeight: Illegal image ID " + kID), !rkCase.bLegal);
        // A legal ID without an image traces nothing but still draws nothing and reports size 0.
        const bool bDrawn = rkCase.iID == 96 || rkCase.iID == -77;
        EXPECT_EQ(Gfx().m_kCalls.size(), bDrawn ? 1u : 0u) << rkCase.iID;
        EXPECT_EQ(uiWidth, bDrawn ? 4u : 0u);
        EXPECT_EQ(uiHeight, bDrawn ? 4u : 0u);
    }
}

TEST_F(GuiWrapperTest, ImageBlitFormsAndLoading)
{
    Gfx().AddImage(1, 100, 50);
    Gfx().SetGlobalAlpha(128);
    // The destination asks for 40x80 at (10, 20), but the image is only 50 tall, so the log shows
    // a 40x50 cut at full scale. The alpha 255 under global alpha 128 becomes 128.
    Gfx().BlitImgExt(WrapperImage(1), 10, 20, 40, 80, false, 255);  // cut, not scaled
    // The whole 100x50 image is scaled into the 10x10 rectangle; alpha 100 under global alpha 128
    // becomes 100 * 128 / 255 = 50.2, logged as 50.
    Gfx().BlitImgExt(WrapperImage(1), CGUIRect(0, 0, 10, 10), true, 100);
    // Drawn at its own size at (1, 2) with the global alpha applied.
    Gfx().BlitImg(WrapperImage(1), 1, 2);
    EXPECT_EQ(Gfx().m_kCalls, (Rects{"Blit 1 0 0 40 50 10 20 40 50 128 0 0.5 0.5",
                                     "Blit 1 0 0 100 50 0 0 10 10 50 0 0.5 0.5",
                                     "Blit 1 0 0 100 50 1 2 100 50 128 0 0.5 0.5"}));
    Gfx().m_kCalls.clear();
    Gfx().LoadImg(FromUTF8("a.png"), WrapperImage(2));
    Gfx().LoadImg(FromUTF8("a.png"), WrapperImage(2));  // loaded already: not again
    EXPECT_EQ(Gfx().m_kCalls, Rects{"LoadImg a.png 2"});

    CTraceCapture kTrace;
    // The count is fixed for this wrapper, so the request fails and the count stays at 174.
    EXPECT_FALSE(Gfx().SetNOFImages(300));
    EXPECT_TRUE(kTrace.Contains("WARNING: CGfxWrap::SetNOFImagesImpl: Total number of images is fix for this "
                                "GfxWrapper. Dynamic images are not supported\n"));
    EXPECT_TRUE(kTrace.Contains("WARNING:  Request for a total of 300 images has been ignored. \n"));
    EXPECT_EQ(Gfx().GetNOFImages(), 174u);
}

TEST_F(GuiWrapperTest, NinePatchPieces)
{
    // Each case gives the image size, the destination, the borders top, bottom, left and right,
    // and the expected pieces as source x y w h followed by destination x y w h. In the nine-piece
    // case the image is 30x30 with t5 b10 l10 r5: the middle source row is 30 − 5 − 10 = 15 tall,
    // it is stretched to 60 − 5 − 10 = 45, and the middle column goes from 15 to 85 wide.
    struct
    {
        const char* pcName;
        unsigned int iw, ih;
        CGUIRect kDest;
        unsigned int t, b, l, r;
        Rects kPieces;
    } akCases[] = {
        {"image as tall as the rectangle: middle row only",
         30, 30, CGUIRect(0, 0, 100, 20), 10, 10, 10, 10,
         {"Blit 1 0 0 10 30 0 0 10 20", "Blit 1 20 0 10 30 90 0 10 20", "Blit 1 10 0 10 30 10 0 80 20"}},
        {"not larger than the image: one stretched blit",
         30, 30, CGUIRect(0, 0, 20, 30), 10, 10, 10, 10, {"Blit 1 0 0 30 30 0 0 20 30"}},
        {"all nine, row by row, left right centre",
         30, 30, CGUIRect(0, 0, 100, 60), 5, 10, 10, 5,
         {"Blit 1 0 0 10 5 0 0 10 5", "Blit 1 25 0 5 5 95 0 5 5", "Blit 1 10 0 15 5 10 0 85 5",
          "Blit 1 0 5 10 15 0 5 10 45", "Blit 1 25 5 5 15 95 5 5 45", "Blit 1 10 5 15 15 10 5 85 45",
          "Blit 1 0 20 10 10 0 50 10 10", "Blit 1 25 20 5 10 95 50 5 10", "Blit 1 10 20 15 10 10 50 85 10"}},
        {"borders larger than the image are cut",
         8, 8, CGUIRect(0, 0, 40, 40), 20, 20, 20, 20,
         {"Blit 1 0 0 8 8 0 0 8 8"}},
    };
    for (const auto& rkCase : akCases)
    {
        Gfx().m_kImages.clear();
        Gfx().AddImage(1, rkCase.iw, rkCase.ih);
        Gfx().m_kCalls.clear();
        Gfx().BlitImgNinePatch(WrapperImage(1), rkCase.kDest, CGUINinePatch(rkCase.t, rkCase.b, rkCase.l, rkCase.r),
                               255);
        Rects kPieces;
        for (const std::string& rkCall : Gfx().m_kCalls)
        {
            // Drops the alpha and the parts after it so only the source and destination numbers
            // are compared.
            kPieces.push_back(rkCall.substr(0, rkCall.find(" 255 0 0.5")));
        }
        EXPECT_EQ(kPieces, rkCase.kPieces) << rkCase.pcName;
    }
    Gfx().m_kCalls.clear();
    // The images were cleared and ID 0 has none, so nothing may be blitted.
    Gfx().BlitImgNinePatch(WrapperImage(0), CGUIRect(0, 0, 100, 100), 1, 1, 1, 1, 255);
    EXPECT_TRUE(Gfx().m_kCalls.empty());
}

TEST_F(GuiWrapperTest, BitmapPlaneRegistry)
{
    CGUIObject kOwner(nullptr, 0, 0, 200, 100, static_cast<ObjectHandle_t>(0));
    // Plane IDs start at 1, and the freed ID 1 is handed out again before any new number is used.
    const unsigned int a = Gfx().CreateBitmapPlane(kOwner, 10, 10);
    const unsigned int b = Gfx().CreateBitmapPlane(kOwner, 10, 10);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    Gfx().DeleteBitmapPlane(a);
    EXPECT_EQ(Gfx().CreateBitmapPlane(kOwner, 20, 5), 1u);
    EXPECT_EQ(Gfx().GetBitmapPlane(1).GetWidth(), 20);
    {
        CTraceCapture kTrace;
        // A missing ID returns the dummy plane, which has ID 0 and width 1, and traces an error.
        CGUIBitmapPlane& rkDummy = Gfx().GetBitmapPlane(5);
        EXPECT_EQ(rkDummy.GetID(), 0u);
        EXPECT_EQ(rkDummy.GetWidth(), 1);
        EXPECT_TRUE(kTrace.Contains("ERROR: CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does "
                                    "not exist\n"));
        // ID 0 is the dummy itself; asking for it only gives a warning.
        Gfx().GetBitmapPlane(0);
        EXPECT_TRUE(kTrace.Contains("WARNING: CGfxWrap::GetBitmapPlane: You accessed the dummy bitmap-plane, was "
                                    "this really intended?\n"));
        EXPECT_FALSE(Gfx().DrawToBitmap(5));
        EXPECT_TRUE(kTrace.Contains("WARNING: CGfxWrap::Draw2Bitmap: You tried to draw to the dummy bitmap! "
                                    "RenderTarget NOT changed.\n"));
        EXPECT_FALSE(Gfx().DrawToScreen());
        EXPECT_TRUE(kTrace.Contains("WARNING: CGfxWrap::DrawToScreen: You are already drawing to the screen!\n"));
    }
    // Switching targets keeps the screen's rectangles, also from plane to plane.
    Gfx().SetInvalidatedRect(0, 0, 50, 60);
    EXPECT_TRUE(Gfx().DrawToBitmap(1));
    EXPECT_EQ(Gfx().GetInvalidatedRect(), CGUIRect(0, 0, 20, 5));
    EXPECT_TRUE(Gfx().DrawToBitmap(2));
    EXPECT_TRUE(Gfx().DrawToBitmap(0));
    EXPECT_EQ(Gfx().GetInvalidatedRect(), CGUIRect(0, 0, 50, 60));
    // Plane 2 is 10x10, and the test expects 200 bytes for it. The caller owns the returned array
    // and deletes it.
    Zov_TArray<unsigned char>* pkData = Gfx().GetBitmapPlaneData(2);
    EXPECT_EQ(pkData->GetQuantity(), 200u);
    EXPECT_EQ((*pkData)[199], 2);
    delete pkData;
    EXPECT_EQ(Gfx().GetUsedBitmapPlaneID(), 0u);
    // Deletes every plane of this owner; plane 2 then resolves to the dummy, and the capture keeps
    // the error trace out of the output.
    Gfx().DeleteBitmapPlanes(&kOwner);
    CTraceCapture kTrace;
    EXPECT_EQ(Gfx().GetBitmapPlane(2).GetID(), 0u);
}

TEST_F(GuiWrapperTest, PlaneNumbers)
{
    CGUIObject kOwner(nullptr, 0, 0, 200, 100, static_cast<ObjectHandle_t>(0));
    // The owner is 200 wide and the plane 100. XPos2D 50 and XPos 0 differ by (200 − 100) / 2 =
    // 50, so setting XPos2D to 0 gives XPos −50.
    CGUIBitmapPlane kPlane(7, kOwner, 100, 50);
    EXPECT_EQ(kPlane.GetXPos2D(), 50);
    EXPECT_EQ(kPlane.GetXPos(), 0);
    kPlane.SetXPos2D(0);
    EXPECT_EQ(kPlane.GetXPos(), -50);
    // An 800-pixel screen with the default 50 degree field of view.
    const float vExpected = 400.0f / std::tan(25.0f * 0.017453292f);
    EXPECT_NEAR(kPlane.GetZPos(), vExpected, 0.01f);
    EXPECT_NEAR(kPlane.GetZPos(), 857.8f, 0.1f);
    // Changing the field of view and the position leaves Z at the value already computed.
    kPlane.SetFOV(0);
    kPlane.SetXPos2D(0);
    EXPECT_NEAR(kPlane.GetZPos(), vExpected, 0.01f);  // cached: the screen did not change

    // With a used part of 0.5, setting 1 reads back as 1; after the used part becomes 1 it reads
    // 0.5, and with a used part of 0 the test expects 0.
    kPlane.SetTexUsed(0.5f, 1);
    kPlane.SetTopRightU(1);
    EXPECT_EQ(kPlane.GetTopRightU(), 1);
    kPlane.SetTexUsed(1, 1);
    EXPECT_EQ(kPlane.GetTopRightU(), 0.5f);  // stored multiplied by the used part
    kPlane.SetTexUsed(0, 0);
    EXPECT_EQ(kPlane.GetTopRightU(), 0);

    CGUIBitmapPlane kWide(8, kOwner, 100, 50);
    // Widening to 120 moves XPos to 50 − (200 − 120) / 2 = 10. With the flag set, widening to 140
    // leaves XPos at 10.
    kWide.SetWidth(120, false);
    EXPECT_EQ(kWide.GetXPos(), 10);
    kWide.SetWidth(140, true);
    EXPECT_EQ(kWide.GetXPos(), 10);
    kOwner.SetWidth(400);
    // The owner's width doubles from 200 to 400, so the corrected width doubles too: 140 * 400 /
    // 200 = 280.
    EXPECT_EQ(kWide.GetWidthCorrected(), 280);

    CTraceCapture kTrace;
    // A zero width only warns; the plane is still made.
    CGUIBitmapPlane kEmpty(9, kOwner, 0, 5);
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUIBitmapPlane: Width or Height == 0\n"));
    kEmpty.DoDraw();
    EXPECT_TRUE(kTrace.Contains("ERROR: DoDraw of an CGUIBaseBitmap has been called!"));
}

TEST(GuiDisplayEnvironment, LayersOfAFreshEnvironment)
{
    // An 800x480 RGB565 framebuffer environment; a fresh one holds the main layer as its only
    // layer.
    CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 800, 480, 2, nullptr, false);
    ASSERT_EQ(kEnv.GetNumberOfLayers(), 1u);
    CGfxEnv::LayerConfiguration_t kMain;
    ASSERT_TRUE(kEnv.GetLayerConfigForID(0, kMain));
    EXPECT_TRUE(kMain.m_bMainLayer);
    EXPECT_TRUE(kMain.m_bVisible);
    EXPECT_EQ(kMain.m_ubAlpha, 255);
    EXPECT_EQ(kMain.m_uiWidth, 800u);
    EXPECT_EQ(kMain.m_ePixFormat, CGUICommonEnums::RGB_565);
    EXPECT_EQ(kEnv.GetMainLayerID(), 0);
    EXPECT_EQ(kEnv.GetBPP(), 16);
    EXPECT_EQ(kEnv.GetName(), Zov_String("Default"));

    CTraceCapture kTrace;
    CGfxEnv::LayerConfiguration_t kDuplicate;
    // A default configuration has layer ID 0, which the main layer already uses, so it is refused.
    EXPECT_FALSE(kEnv.AddLayer(kDuplicate));
    EXPECT_TRUE(kTrace.Contains("WARNING: CGfxEnv::AddLayer: Another Layer with ID (0) is already configured! Layer "
                                "will not be added.\n"));
    // Refused because layer 0 is already the main layer; SetMainLayerProperties below does make
    // layer 3 the main layer.
    kEnv.SetMainLayerID(3);
    EXPECT_TRUE(kTrace.Contains("WARNING: CGfxEnv::SetMainLayer: Another Layer with ID (0) has been defined as "
                                "main-layer. ignoring change\n"));
    kEnv.SetMainLayerProperties(3, true);
    EXPECT_EQ(kEnv.GetMainLayerID(), 3);
    EXPECT_TRUE(kEnv.IsMainLayer(3));

    EXPECT_EQ(kEnv.GetBytesPerPixel(CGUICommonEnums::ARGB_4444), 2);
    EXPECT_EQ(kEnv.GetBytesPerPixel(CGUICommonEnums::RGB_565_A8), 3);
    EXPECT_EQ(kEnv.GetBytesPerPixel(CGUICommonEnums::IMAGE_FORMAT), 0);
    EXPECT_EQ(kEnv.GetBytesPerPixel(CGUICommonEnums::RGB_8888), 4);
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(255), 255);
    kEnv.SetGlobalAlpha(128);
    // 255 * 128 / 255 = 128.
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(255), 128);
    kEnv.SetGlobalAlpha(0);
    EXPECT_EQ(kEnv.ApplyGlobalAlpha(255), 0);
}

/// Counts UpdateLayer calls by kind.
TEST_F(GuiWrapperTest, LayerSettersAndActiveLayer)
{
    // This environment records each layer update kind in m_kUpdates.
    CWrapperLayerEnv kEnv;
    CGfxEnv::LayerConfiguration_t kOverlay;
    kOverlay.m_uiLayerID = 1;
    kOverlay.m_uiWidth = 160;
    kOverlay.m_uiHeight = 120;
    // The padded width of 176 is what GetLayerBufferSize later reports as the buffer width.
    kOverlay.m_uiPaddedWidth = 176;
    kOverlay.m_iXPos = 10;
    kOverlay.m_iYPos = 20;
    kOverlay.m_ePixFormat = CGUICommonEnums::ARGB_8888;
    ASSERT_TRUE(kEnv.AddLayer(kOverlay));
    EXPECT_FALSE(kEnv.SetLayerVisible(0, false));  // the main layer
    EXPECT_TRUE(kEnv.SetLayerVisible(1, true));
    EXPECT_FALSE(kEnv.SetLayerVisible(1, true));  // unchanged
    // Height 100 fits the 120-high layer and is stored; the call records one cliprect update.
    EXPECT_TRUE(kEnv.SetLayerVisibleSize(1, 500, 100));
    CGfxEnv::LayerConfiguration_t kRead;
    kEnv.GetLayerConfigForID(1, kRead);
    EXPECT_EQ(kRead.m_uiVisibleWidth, 0u);  // wider than the layer: kept
    EXPECT_EQ(kRead.m_uiVisibleHeight, 100u);
    // Only the calls that changed something are recorded, in call order.
    EXPECT_EQ(kEnv.m_kUpdates, (std::vector<int>{CGfxEnv::LU_VISIBILITY, CGfxEnv::LU_CLIPRECT}));
    kEnv.m_kUpdates.clear();
    EXPECT_FALSE(kEnv.SetLayerChromaKey(0, true, 0xFFFF, 0));  // the main layer
    EXPECT_TRUE(kEnv.SetLayerChromaKey(1, true, 0xFFFF, 40));
    EXPECT_FALSE(kEnv.SetLayerChromaKey(1, true, 0xFFFF, 40));  // unchanged
    kEnv.GetLayerConfigForID(1, kRead);
    EXPECT_TRUE(kRead.m_bChromaKeyActive);
    EXPECT_EQ(kRead.m_uiChromaKey, 0xFFFFu);
    EXPECT_EQ(kRead.m_ubChromaKeyAlpha, 40);
    EXPECT_EQ(kEnv.m_kUpdates, (std::vector<int>{CGfxEnv::LU_CHROMAKEY}));
    unsigned int w = 0, h = 0;
    unsigned char bpp = 0;
    // ARGB8888 gives 4 bytes per pixel, and the width is the padded 176, not 160.
    EXPECT_TRUE(kEnv.GetLayerBufferSize(1, w, h, bpp));
    EXPECT_EQ(w, 176u);
    EXPECT_EQ(bpp, 4);

    EXPECT_FALSE(kEnv.SetActiveLayerID(1, true));  // no wrapper bound
    kEnv.SetGfxWrap(&Gfx());
    // With a wrapper bound, activating layer 1 succeeds.
    EXPECT_TRUE(kEnv.SetActiveLayerID(1, true));
    // An unknown ID fails and leaves the main layer active.
    EXPECT_FALSE(kEnv.SetActiveLayerID(7, false));  // unknown: the main layer
    EXPECT_EQ(kEnv.GetActiveLayerID(), 0u);

    Gfx().ResetInvalidation();
    kEnv.InvalidateLayer(1);
    // The layer at (10, 20) with size 160x120 invalidates 10, 20 to 170, 140.
    EXPECT_EQ(Gfx().InvalidatedRects(), Rects{"10 20 170 140"});

    CGUIObject kFollowed(nullptr, 33, 44, 10, 10, static_cast<ObjectHandle_t>(0));
    kEnv.SetObjectForLayerID(1, &kFollowed);
    // The layer follows the object it was given, so its X moves to the object's 33.
    kEnv.UpdateLayerPositions();
    kEnv.GetLayerConfigForID(1, kRead);
    EXPECT_EQ(kRead.m_iXPos, 33);
    CTraceCapture kTrace;
    // A second registration for the same layer only traces; null then clears it.
    kEnv.SetObjectForLayerID(1, &kFollowed);
    EXPECT_TRUE(kTrace.Contains("CGfxEnv::SetObjectForLayerID: already registered object for layer-id: 1\n"));
    kEnv.SetObjectForLayerID(1, nullptr);
}

TEST(GuiDisplayEnvironment, NullEnvironment)
{
    CGfxEnvNull kNull;
    EXPECT_TRUE(kNull.IsNull());
    EXPECT_EQ(kNull.GetWidth(), 0u);
    EXPECT_EQ(kNull.GetColorFormat(), CGUICommonEnums::RGB_565);
    EXPECT_EQ(kNull.GetNumberOfLayers(), 1u);
}

TEST_F(GuiWrapperTest, FontWrapperBase)
{
    TestSupport::CFixedMetricFntWrap& rkFnt = m_kScope.Fnt();
    EXPECT_EQ(static_cast<int>(rkFnt.GetFont()), 0);
    EXPECT_EQ(rkFnt.GetFontSpacing(), 0);
    EXPECT_EQ(rkFnt.GetRotation(), CGUICommonEnums::RO_0);
    // Twelve fonts, so IDs −2 to 9 are legal: −3 and 10 throw, while −2 and 9 are accepted.
    EXPECT_EQ(Gfx().GetNOFFonts(), 12u);
    {
        CTraceCapture kTrace;
        EXPECT_THROW(Gfx().SetFont(static_cast<FontResource_t>(-3)), CGUIException);
        EXPECT_THROW(Gfx().SetFont(static_cast<FontResource_t>(10)), CGUIException);
        EXPECT_TRUE(kTrace.Contains("CFntWrap::SetFont: Invalid font ID 10.\n"));
        Gfx().SetFont(static_cast<FontResource_t>(-2));
        Gfx().SetFont(static_cast<FontResource_t>(9));
        // The font count is fixed for this wrapper, so the request fails and the count stays 12.
        EXPECT_FALSE(Gfx().SetNOFFonts(20));
        EXPECT_TRUE(kTrace.Contains("WARNING: CFntWrap::SetNOFFonts: Total number of fonts is fix for the chosen "
                                    "FntWrapper. Dynamic fonts are not supported.\n"));
        EXPECT_TRUE(kTrace.Contains("WARNING:  Request for a total of 20 fonts has been ignored. \n"));
    }
    EXPECT_EQ(static_cast<int>(rkFnt.GetFont()), 9);
    EXPECT_EQ(Gfx().GetNOFFonts(), 12u);

    // The expected values fit eight width units per character: 35 fits 4 characters and 64 fits 8.
    // From the end, the result is the first index that fits: 10 − 4 = 6 and 11 − 8 = 3.
    struct
    {
        const char* pcText;
        float vWidth;
        bool bFromEnd;
        unsigned int uiExpected;
    } akCases[] = {
        {"abcdefghij", 80, false, 10}, {"abcdefghij", 80, true, 0},  {"abcdefghij", 7, false, 0},
        {"abcdefghij", 7, true, 10},   {"abcdefghij", 35, false, 4}, {"abcdefghij", 35, true, 6},
        {"abcdefghijk", 64, false, 8}, {"abcdefghijk", 64, true, 3}, {"a", 3, false, 0},
    };
    for (const auto& rkCase : akCases)
    {
        const Zov_String kText = FromUTF8(rkCase.pcText);
        // 99 shows whether the call wrote a result, since every expected value differs from it.
        unsigned int uiChars = 99;
        Gfx().FittingNumChars(&kText, rkCase.vWidth, uiChars, rkCase.bFromEnd);
        EXPECT_EQ(uiChars, rkCase.uiExpected) << rkCase.pcText << " " << rkCase.vWidth << " " << rkCase.bFromEnd;
    }
    unsigned int uiChars = 99;
    // Null text gives 0 characters.
    rkFnt.FittingNumChars(nullptr, 10, uiChars, false);
    EXPECT_EQ(uiChars, 0u);
}

TEST_F(GuiWrapperTest, GlyphDataIsACopyTheWrapperFreesOnce)
{
    unsigned char aubGlyph[] = {1, 2, 3, 4, 5, 6};
    CGUIImageData kGlyph;
    kGlyph.SetWidth(3);
    kGlyph.SetHeight(2);
    Gfx().LoadGlyphData(&kGlyph, 3, 2, aubGlyph);
    ASSERT_NE(nullptr, kGlyph.GetData());
    // The caller's first byte is changed after loading, yet the blit still logs 1 to 6, which
    // shows the wrapper drew its own copy.
    EXPECT_NE(aubGlyph, kGlyph.GetData()) << "a copy, not the caller's bitmap";
    aubGlyph[0] = 99;
    Gfx().m_kCalls.clear();
    Gfx().BlitImgExtImpl(kGlyph, 4, 5);
    EXPECT_EQ(Gfx().m_kCalls, (std::vector<std::string>{"BlitGlyph 3 2 4 5 1 2 3 4 5 6"}));

    // Loading again replaces (and frees) the previous copy; unloading frees
    // the current one; the wrapper frees what is still loaded when it goes.
    // The sanitizers report any buffer freed twice or never.
    Gfx().LoadGlyphData(&kGlyph, 1, 1, aubGlyph);
    EXPECT_EQ(99, kGlyph.GetData()[0]);
    Gfx().UnloadGlyphData(&kGlyph);
    EXPECT_EQ(nullptr, kGlyph.GetData());
    // Unloading again, or unloading null, must do nothing.
    Gfx().UnloadGlyphData(&kGlyph);
    Gfx().UnloadGlyphData(nullptr);
    CGUIImageData kKept;
    // Left loaded on purpose; the wrapper must free it when it is destroyed.
    Gfx().LoadGlyphData(&kKept, 2, 1, aubGlyph);
    ASSERT_NE(nullptr, kKept.GetData());

    // Pixels the wrapper did not make are left to their owner.
    unsigned char* pubForeign = new unsigned char[4]();
    CGUIImageData kForeign;
    kForeign.SetData(pubForeign);
    Gfx().UnloadGlyphData(&kForeign);
    EXPECT_EQ(pubForeign, kForeign.GetData());

    // No pixels for a null bitmap or an empty size.
    Gfx().LoadGlyphData(&kGlyph, 0, 5, aubGlyph);
    EXPECT_EQ(nullptr, kGlyph.GetData());
    Gfx().LoadGlyphData(&kGlyph, 2, 2, nullptr);
    EXPECT_EQ(nullptr, kGlyph.GetData());
    Gfx().LoadGlyphData(nullptr, 2, 2, aubGlyph);
}

} // namespace
