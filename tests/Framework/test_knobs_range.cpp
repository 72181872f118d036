// The range slider on the recording wrapper: handle places by the span in
// both orientations, values taken back from the handles, grabbing and
// dragging a handle or the band, clicks beside and between the handles,
// key steps, the second value's notices, data-pool entries of two cells,
// drawing, images and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIRangeSlider.h"
#include "GUIValue.h"

#include "test_knobs_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;

class RangeSliderTest : public CKnobTestBase
{
protected:
    /// A slider at (10, 20) with the 20 x 20 handle, values 0 ... 100.
    std::unique_ptr<CGUIRangeSlider> Slider(float vWidth = 300, float vHeight = 40,
                                            CE::Orientation_t eOrientation = CE::OR_HORIZONTAL)
    {
        std::unique_ptr<CGUIRangeSlider> pkSlider(new CGUIRangeSlider(nullptr, 10, 20, vWidth, vHeight, Handle(3)));
        pkSlider->SetOrientation(eOrientation);
        pkSlider->SetImages(Img(IMG_TRACK), Img(IMG_HANDLE), Img(IMG_BAND));
        return pkSlider;
    }
    /// Values "first second".
    static std::string Values(const CGUIRangeSlider& rkSlider)
    {
        return std::to_string(rkSlider.GetRange().GetValue()) + " " + std::to_string(rkSlider.GetRange2().GetValue());
    }
    /// The handles' places along the track.
    static std::vector<float> Places(const CGUIRangeSlider& rkSlider)
    {
        const bool bHorizontal = rkSlider.GetOrientation() == CE::OR_HORIZONTAL;
        return {bHorizontal ? rkSlider.GetHandle1().GetX1() : rkSlider.GetHandle1().GetY1(),
                bHorizontal ? rkSlider.GetHandle2().GetX1() : rkSlider.GetHandle2().GetY1()};
    }
    /// A pointer event at the place along the track, across it at 20
    /// (both relative to the slider).
    static void At(const CGUIRangeSlider& rkSlider, float vAlong, float& rvX, float& rvY)
    {
        const bool bHorizontal = rkSlider.GetOrientation() == CE::OR_HORIZONTAL;
        rvX = 10.0f + (bHorizontal ? vAlong : 20.0f);
        rvY = 20.0f + (bHorizontal ? 20.0f : vAlong);
    }
    bool Press(CGUIRangeSlider& rkSlider, float vAlong)
    {
        float x, y;
        At(rkSlider, vAlong, x, y);
        return rkSlider.DoButtonDown(x, y);
    }
    bool Click(CGUIRangeSlider& rkSlider, float vAlong)
    {
        float x, y;
        At(rkSlider, vAlong, x, y);
        return rkSlider.DoClick(x, y);
    }
    bool Drag(CGUIRangeSlider& rkSlider, float vDelta, float vAlong)
    {
        float x, y;
        At(rkSlider, vAlong, x, y);
        const bool bHorizontal = rkSlider.GetOrientation() == CE::OR_HORIZONTAL;
        return rkSlider.DoDrag(bHorizontal ? vDelta : 0.0f, bHorizontal ? 0.0f : vDelta, x, y);
    }
    bool DragEnd(CGUIRangeSlider& rkSlider, float vAlong)
    {
        float x, y;
        At(rkSlider, vAlong, x, y);
        return rkSlider.DoDragEnd(x, y);
    }
};

TEST_F(RangeSliderTest, HandlesArePlacedByTheSpanAndGiveTheirValuesBack)
{
    struct
    {
        int iMin, iMax, iFirst, iSecond;
        float vPlace1, vPlace2;
    } akCases[] = {
        {0, 100, 20, 80, 56, 224},   {50, 150, 70, 130, 56, 224}, {-100, 100, 0, 50, 140, 210},
        {-5, 0, -5, 0, 0, 280},      {0, 3, 1, 2, 280.0f / 3, 560.0f / 3},
        {0, 100, 100, 0, 280, 0},
    };
    for (CE::Orientation_t eOrientation : {CE::OR_HORIZONTAL, CE::OR_VERTICAL})
    {
        for (const auto& rkCase : akCases)
        {
            SCOPED_TRACE(std::to_string(eOrientation) + ": " + std::to_string(rkCase.iMin) + " ... " +
                         std::to_string(rkCase.iMax));
            const bool bHorizontal = eOrientation == CE::OR_HORIZONTAL;
            std::unique_ptr<CGUIRangeSlider> pkSlider =
                Slider(bHorizontal ? 300 : 40, bHorizontal ? 40 : 300, eOrientation);
            pkSlider->SetRange(rkCase.iMin, rkCase.iMax);
            pkSlider->SetValue(CGUIValue(rkCase.iFirst));
            pkSlider->SetValue2(CGUIValue(rkCase.iSecond));
            EXPECT_EQ(Values(*pkSlider), std::to_string(rkCase.iFirst) + " " + std::to_string(rkCase.iSecond));
            const std::vector<float> kPlaces = Places(*pkSlider);
            EXPECT_FLOAT_EQ(kPlaces[0], rkCase.vPlace1);
            EXPECT_FLOAT_EQ(kPlaces[1], rkCase.vPlace2);
            // Centred across the track.
            const CGUIRect& rkHandle = pkSlider->GetHandle1();
            EXPECT_EQ(bHorizontal ? rkHandle.GetY1() : rkHandle.GetX1(), 10.0f);
            EXPECT_EQ(rkHandle.GetWidth(), 20.0f);
            // A press on a handle takes both values from the handles: the
            // same values (the smaller one first), however the places round.
            EXPECT_TRUE(Press(*pkSlider, kPlaces[1] + 10.0f));
            EXPECT_EQ(pkSlider->GetMovingPart(), CGUIRangeSlider::MP_HANDLE2);
            const int iLow = rkCase.iFirst < rkCase.iSecond ? rkCase.iFirst : rkCase.iSecond;
            const int iHigh = rkCase.iFirst < rkCase.iSecond ? rkCase.iSecond : rkCase.iFirst;
            EXPECT_EQ(Values(*pkSlider), std::to_string(iLow) + " " + std::to_string(iHigh));
        }
    }

    // No span, and tracks no longer than a handle: every place is the minimum.
    std::unique_ptr<CGUIRangeSlider> pkNoSpan = Slider();
    pkNoSpan->SetRange(0, 0);
    EXPECT_EQ(Places(*pkNoSpan), (std::vector<float>{0, 0}));
    EXPECT_TRUE(Press(*pkNoSpan, 10));
    EXPECT_EQ(Values(*pkNoSpan), "0 0");
    for (float vWidth : {20.0f, 10.0f})
    {
        std::unique_ptr<CGUIRangeSlider> pkShort = Slider(vWidth);
        pkShort->SetValue(CGUIValue(50));
        pkShort->SetValue2(CGUIValue(100));
        pkShort->DoClick(10 + vWidth, 30);
        EXPECT_EQ(Values(*pkShort), "0 0") << vWidth;
    }
}

TEST_F(RangeSliderTest, DraggingAHandlePastTheOtherSwapsTheirRolesAndNotifiesBothValues)
{
    std::unique_ptr<CGUIRangeSlider> pkSlider = Slider();
    pkSlider->SetValue(CGUIValue(20));
    pkSlider->SetValue2(CGUIValue(80));
    CNotificationCapture kCapture;
    pkSlider->AddValueObserver(&kCapture);

    // Handle 1 grabbed (x 56 ... 75) and dragged to 260: its middle there,
    // left edge 250, 250 x 100 / 280 = 89.3.
    EXPECT_TRUE(Press(*pkSlider, 66));
    EXPECT_EQ(pkSlider->GetMovingPart(), CGUIRangeSlider::MP_HANDLE1);
    EXPECT_FALSE(Click(*pkSlider, 66));
    EXPECT_TRUE(Drag(*pkSlider, 194, 260));
    EXPECT_EQ(Values(*pkSlider), "80 89");
    EXPECT_EQ(Places(*pkSlider), (std::vector<float>{250, 224}));
    EXPECT_TRUE(DragEnd(*pkSlider, 260));
    EXPECT_EQ(pkSlider->GetMovingPart(), CGUIRangeSlider::MP_NONE);
    EXPECT_FALSE(DragEnd(*pkSlider, 260));
    // The second value always with cell (1, 0); the first through the
    // change check with (0, 0).
    EXPECT_EQ(kCapture.ValueTexts(), (std::vector<std::string>{"80@1,0", "80@0,0", "89@1,0", "89@1,0"}));
    ASSERT_FALSE(kCapture.m_kValues.empty());
    EXPECT_EQ(kCapture.m_kValues[0].pkSender, pkSlider.get());

    // Handle 2 now lies left of handle 1: a click left of both moves it.
    EXPECT_TRUE(Click(*pkSlider, 30));
    EXPECT_EQ(Values(*pkSlider), "7 89");

    // The second value set in code tells nobody; the handles follow it.
    kCapture.Clear();
    EXPECT_TRUE(pkSlider->SetValue2(CGUIValue(50)));
    EXPECT_TRUE(kCapture.m_kValues.empty());
    EXPECT_EQ(Places(*pkSlider), (std::vector<float>{19.6f, 140}));
    pkSlider->RemoveValueObserver(&kCapture);
}

TEST_F(RangeSliderTest, TheBandMovesAsAWholeOnlyWhileNoHandleReachesAnEnd)
{
    std::unique_ptr<CGUIRangeSlider> pkSlider = Slider();
    pkSlider->SetValue(CGUIValue(20));
    pkSlider->SetValue2(CGUIValue(80));
    // Between the handles, and across the whole height (not only on the band image).
    EXPECT_TRUE(pkSlider->DoButtonDown(160, 21));
    EXPECT_EQ(pkSlider->GetMovingPart(), CGUIRangeSlider::MP_MIDDLE);
    struct
    {
        float vDelta;
        float vPlace1, vPlace2;
        const char* pcValues;
    } akDrags[] = {
        {30, 86, 254, "30 90"},  {7, 93, 261, "33 93"},   {19, 93, 261, "33 93"}, // 281 + 19 reaches the end
        {-93, 93, 261, "33 93"}, {-92, 1, 169, "0 60"},                          // 93 - 93 reaches the start
    };
    for (const auto& rkDrag : akDrags)
    {
        SCOPED_TRACE(rkDrag.vDelta);
        EXPECT_TRUE(Drag(*pkSlider, rkDrag.vDelta, 150));
        EXPECT_EQ(Places(*pkSlider), (std::vector<float>{rkDrag.vPlace1, rkDrag.vPlace2}));
        EXPECT_EQ(Values(*pkSlider), rkDrag.pcValues);
    }
    EXPECT_TRUE(DragEnd(*pkSlider, 150));
    EXPECT_EQ(Values(*pkSlider), "0 60");

    // Beside handles and band a press grabs nothing, and a drag does nothing.
    EXPECT_FALSE(Press(*pkSlider, 250));
    EXPECT_FALSE(Drag(*pkSlider, 5, 255));
    EXPECT_FALSE(DragEnd(*pkSlider, 255));
}

TEST_F(RangeSliderTest, AClickMovesTheNearerHandleOnlyBesideBoth)
{
    std::unique_ptr<CGUIRangeSlider> pkSlider = Slider();
    pkSlider->SetValue(CGUIValue(20));
    pkSlider->SetValue2(CGUIValue(80));
    struct
    {
        float vAlong;
        const char* pcValues;
    } akClicks[] = {
        {30, "7 80"},   // left of both: handle 1 (middle at 30, left edge 20)
        {150, "7 80"},  // between them: nothing
        {295, "7 100"}, // right of both, kept half a handle from the end
        {0, "0 100"},
    };
    for (const auto& rkClick : akClicks)
    {
        EXPECT_TRUE(Click(*pkSlider, rkClick.vAlong)) << rkClick.vAlong;
        EXPECT_EQ(Values(*pkSlider), rkClick.pcValues) << rkClick.vAlong;
    }

    // Vertical: along y.
    std::unique_ptr<CGUIRangeSlider> pkVertical = Slider(40, 300, CE::OR_VERTICAL);
    pkVertical->SetValue2(CGUIValue(100));
    EXPECT_TRUE(Click(*pkVertical, 150));
    EXPECT_EQ(Values(*pkVertical), "0 100");
    EXPECT_TRUE(Click(*pkVertical, 20));
    EXPECT_EQ(Values(*pkVertical), "3 100");
}

TEST_F(RangeSliderTest, AKeyStepPlacesTheHandleSoThatTheNextPressKeepsIt)
{
    for (int iMax : {100, 3, 7})
    {
        SCOPED_TRACE(iMax);
        std::unique_ptr<CGUIRangeSlider> pkSlider = Slider();
        pkSlider->SetRange(0, iMax);
        pkSlider->SetValue(CGUIValue(1));
        pkSlider->SetValue2(CGUIValue(iMax));
        EXPECT_FALSE(pkSlider->Increase());
        EXPECT_FLOAT_EQ(Places(*pkSlider)[0], 2.0f * 280 / iMax);
        EXPECT_TRUE(Press(*pkSlider, Places(*pkSlider)[0] + 10));
        EXPECT_EQ(pkSlider->GetRange().GetValue(), 2);
        // Released where it was grabbed (the handle follows the pointer).
        DragEnd(*pkSlider, Places(*pkSlider)[0] + 10);
        EXPECT_FALSE(pkSlider->Decrease());
        EXPECT_TRUE(Press(*pkSlider, Places(*pkSlider)[0] + 10));
        EXPECT_EQ(pkSlider->GetRange().GetValue(), 1);
    }
}

TEST_F(RangeSliderTest, ADataPoolEntryOfTwoCellsSetsBothValues)
{
    std::unique_ptr<CGUIRangeSlider> pkSlider = Slider();
    CTestDataPoolEntry kPair(std::vector<CGUIValue>{CGUIValue(30), CGUIValue(70)});
    pkSlider->SetValue(kPair);
    EXPECT_EQ(Values(*pkSlider), "30 70");
    EXPECT_EQ(Places(*pkSlider), (std::vector<float>{84, 196}));
    CTestDataPoolEntry kOne(CGUIValue(40));
    pkSlider->SetValue(kOne);
    EXPECT_EQ(Values(*pkSlider), "40 70");
}

TEST_F(RangeSliderTest, DrawsTrackBandAndBothHandles)
{
    std::unique_ptr<CGUIRangeSlider> pkSlider = Slider();
    pkSlider->SetBackgroundMargin(5);
    pkSlider->SetValue(CGUIValue(20));
    pkSlider->SetValue2(CGUIValue(80));
    Gfx().ClearRecords();
    EXPECT_TRUE(pkSlider->DoDraw());
    // Track 290 long at (15, 37); band from handle 1's middle to handle 2's,
    // 4 high in the middle; handles unscaled, handle 2 last.
    EXPECT_EQ(BlitTargets(IMG_TRACK), std::vector<std::string>{"15 37 290 6"});
    EXPECT_EQ(BlitTargets(IMG_BAND), std::vector<std::string>{"76 38 168 4"});
    EXPECT_EQ(BlitTargets(IMG_HANDLE), (std::vector<std::string>{"66 30 20 20", "234 30 20 20"}));
    EXPECT_EQ(BlitIDs(), (std::vector<int>{IMG_TRACK, IMG_BAND, IMG_HANDLE, IMG_HANDLE}));

    // Vertical: the track down the middle, the band between the handles'
    // middles, whichever is higher.
    std::unique_ptr<CGUIRangeSlider> pkVertical = Slider(40, 300, CE::OR_VERTICAL);
    pkVertical->SetValue(CGUIValue(80));
    pkVertical->SetValue2(CGUIValue(20));
    Gfx().ClearRecords();
    pkVertical->DoDraw();
    EXPECT_EQ(BlitTargets(IMG_TRACK), std::vector<std::string>{"25 20 10 300"});
    EXPECT_EQ(BlitTargets(IMG_BAND), std::vector<std::string>{"28 86 4 168"});

    // Handles that touch leave no band.
    pkVertical->SetValue2(CGUIValue(80));
    Gfx().ClearRecords();
    pkVertical->DoDraw();
    EXPECT_TRUE(BlitTargets(IMG_BAND).empty());
}

TEST_F(RangeSliderTest, ImagesAreRequestedOnceEachAndCopiesHoldTheirOwn)
{
    std::unique_ptr<CGUIRangeSlider> pkSlider = Slider();
    pkSlider->SetValue(CGUIValue(30));
    pkSlider->SetValue2(CGUIValue(60));
    EXPECT_EQ(RequestCounts(), "image 7:1 image 8:1 image 9:1");
    // The same images again: nothing unloaded on the way.
    Gfx().ClearRecords();
    pkSlider->SetImages(Img(IMG_TRACK), Img(IMG_HANDLE), Img(IMG_BAND));
    EXPECT_TRUE(Gfx().CallsStartingWith("UnloadImg").empty());

    std::unique_ptr<CGUIRangeSlider> pkCopy(new CGUIRangeSlider(*pkSlider));
    EXPECT_EQ(Values(*pkCopy), "30 60");
    EXPECT_EQ(Places(*pkCopy), Places(*pkSlider));
    EXPECT_EQ(RequestCounts(), "image 7:2 image 8:2 image 9:2");
    CGUIRangeSlider kTarget(nullptr, 0, 0, 100, 20, Handle(4));
    kTarget = *pkSlider;
    EXPECT_EQ(Values(kTarget), "30 60");
    EXPECT_EQ(RequestCounts(), "image 7:3 image 8:3 image 9:3");
    pkCopy.reset();
    kTarget.SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    EXPECT_EQ(RequestCounts(), "image 7:1 image 8:1 image 9:1");
}

} // namespace
