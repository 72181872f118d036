// The segment bar on the recording wrapper: segment sizes and advances in
// both orientations with and without auto stretch, touches mapped to
// values, active segments first, refused margins and sizes, and bars that
// would divide by zero, blit without end or map touches backwards.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUISegmentBar.h"
#include "GUIValue.h"

#include "TraceCapture.h"
#include "test_knobs_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;

/// Both images larger than any segment here, so that each segment is one blit.
const int ciActive = IMG_40x40;
const int ciInactive = IMG_200x100;

class SegmentBarTest : public CKnobTestBase
{
protected:
    /// A bar at (10, 20) of 0 ... 10.
    std::unique_ptr<CGUISegmentBar> Bar(float vWidth, float vHeight, CE::Orientation_t eOrientation = CE::OR_HORIZONTAL)
    {
        std::unique_ptr<CGUISegmentBar> pkBar(new CGUISegmentBar(nullptr, 10, 20, vWidth, vHeight, Handle(3)));
        pkBar->SetRange(0, 10);
        pkBar->SetOrientation(eOrientation);
        pkBar->SetImages(Img(ciInactive), Img(ciActive));
        return pkBar;
    }
    static std::string Layout(const CGUISegmentBar& rkBar)
    {
        std::ostringstream kOut;
        kOut << rkBar.GetNumberOfSegments() << ": " << rkBar.GetScaledSegmentWidth() << " x "
             << rkBar.GetScaledSegmentHeight() << " every " << rkBar.GetAdvanceX() << ", " << rkBar.GetAdvanceY();
        return kOut.str();
    }
};

TEST_F(SegmentBarTest, SegmentsFillTheBarOrKeepTheirSize)
{
    CGUISegmentBar kNew;
    EXPECT_EQ(kNew.GetNumberOfSegments(), 1u);
    EXPECT_TRUE(kNew.GetAutoStretch());
    EXPECT_EQ(kNew.GetXMLTag(), Zov_String("SegmentBar"));

    std::unique_ptr<CGUISegmentBar> pkRow = Bar(210, 30);
    pkRow->SetGap(2);
    EXPECT_EQ(Layout(*pkRow), "10: 19.2 x 30 every 21.2, 0");
    pkRow->SetMargin(5, 3);
    pkRow->SetWidth(220);
    EXPECT_EQ(Layout(*pkRow), "10: 19.2 x 24 every 21.2, 0");
    // Counted from 0 whatever the minimum.
    pkRow->SetRange(2, 10);
    EXPECT_EQ(pkRow->GetNumberOfSegments(), 8u);

    std::unique_ptr<CGUISegmentBar> pkColumn = Bar(30, 210, CE::OR_VERTICAL);
    pkColumn->SetGap(2);
    EXPECT_EQ(Layout(*pkColumn), "10: 30 x 19.2 every 0, 21.2");

    // Fixed size: three segments of 16 x 16 every 20 pixels, the rest empty.
    std::unique_ptr<CGUISegmentBar> pkFixed = Bar(100, 20);
    pkFixed->SetRange(0, 3);
    pkFixed->SetAutoStretch(false);
    pkFixed->SetSegmentSize(16, 16);
    pkFixed->SetGap(4);
    EXPECT_EQ(Layout(*pkFixed), "3: 16 x 16 every 20, 0");
    Gfx().ClearRecords();
    EXPECT_TRUE(pkFixed->DoDraw());
    EXPECT_EQ(BlitTargets(ciInactive), (std::vector<std::string>{"10 20 16 16", "30 20 16 16", "50 20 16 16"}));

    // Refused: negative margins and sizes, other orientations, a gap that
    // is no number.
    pkFixed->SetMargin(-1, 5);
    pkFixed->SetSegmentSize(20, -1);
    pkFixed->SetOrientation(static_cast<CE::Orientation_t>(2));
    pkFixed->SetGap(NAN);
    float vX = 9, vY = 9;
    pkFixed->GetMargin(vX, vY);
    EXPECT_EQ(vX, 0.0f);
    EXPECT_EQ(vY, 0.0f);
    EXPECT_EQ(Layout(*pkFixed), "3: 16 x 16 every 20, 0");
    EXPECT_EQ(pkFixed->GetOrientation(), CE::OR_HORIZONTAL);
}

TEST_F(SegmentBarTest, ATouchSetsTheNumberOfSegmentsUpToIt)
{
    std::unique_ptr<CGUISegmentBar> pkRow = Bar(220, 30);
    pkRow->SetGap(2);
    pkRow->SetMargin(5, 0);
    std::unique_ptr<CGUISegmentBar> pkColumn = Bar(30, 220, CE::OR_VERTICAL);
    pkColumn->SetGap(2);
    pkColumn->SetMargin(0, 5);
    // Relative places along the bar: segments start every 21.2 from 5.
    struct
    {
        float vAlong;
        int iValue;
    } akTouches[] = {{55, 3}, {3, 0}, {5, 1}, {26.1f, 1}, {26.3f, 2}, {219, 10}, {1000, 10}, {-40, 0}};
    for (const auto& rkTouch : akTouches)
    {
        SCOPED_TRACE(rkTouch.vAlong);
        pkRow->SetValue(CGUIValue(5));
        EXPECT_TRUE(pkRow->DoButtonDown(10 + rkTouch.vAlong, 30));
        EXPECT_EQ(pkRow->GetRange().GetValue(), rkTouch.iValue);
        pkRow->SetValue(CGUIValue(5));
        EXPECT_TRUE(pkRow->DoClick(10 + rkTouch.vAlong, 30));
        EXPECT_EQ(pkRow->GetRange().GetValue(), rkTouch.iValue);
        pkColumn->SetValue(CGUIValue(5));
        EXPECT_TRUE(pkColumn->DoDrag(0, 1, 20, 20 + rkTouch.vAlong));
        EXPECT_EQ(pkColumn->GetRange().GetValue(), rkTouch.iValue);
    }
    // One notice per change.
    CNotificationCapture kCapture;
    pkRow->AddValueObserver(&kCapture);
    pkRow->DoButtonDown(65, 30);
    pkRow->DoClick(65, 30);
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"3@0,0"});
    pkRow->RemoveValueObserver(&kCapture);
}

TEST_F(SegmentBarTest, TheActiveSegmentsComeFirst)
{
    struct
    {
        int iMin, iMax, iValue;
        unsigned int uiActive, uiInactive;
    } akCases[] = {{0, 10, 4, 4, 6}, {0, 10, 10, 10, 0}, {2, 10, 4, 4, 4}, {-5, 5, -3, 0, 10}, {-5, 5, 5, 5, 5}};
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.iMin) + " ... " + std::to_string(rkCase.iMax) + ": " +
                     std::to_string(rkCase.iValue));
        std::unique_ptr<CGUISegmentBar> pkBar = Bar(210, 30);
        pkBar->SetRange(rkCase.iMin, rkCase.iMax);
        pkBar->SetValue(CGUIValue(rkCase.iValue));
        Gfx().ClearRecords();
        pkBar->DoDraw();
        std::vector<int> kExpected(rkCase.uiActive, ciActive);
        kExpected.insert(kExpected.end(), rkCase.uiInactive, ciInactive);
        EXPECT_EQ(BlitIDs(), kExpected);
    }
    // Vertical, from the top, each at its place.
    std::unique_ptr<CGUISegmentBar> pkColumn = Bar(30, 120, CE::OR_VERTICAL);
    pkColumn->SetRange(0, 3);
    pkColumn->SetValue(CGUIValue(1));
    pkColumn->SetGap(3);
    Gfx().ClearRecords();
    pkColumn->DoDraw();
    EXPECT_EQ(BlitTargets(ciActive), std::vector<std::string>{"10 20 30 38"});
    EXPECT_EQ(BlitTargets(ciInactive), (std::vector<std::string>{"10 61 30 38", "10 102 30 38"}));
}

TEST_F(SegmentBarTest, EqualLimitsAndHugeSpansAreSafe)
{
    // No segment: nothing drawn, no touch maps anywhere.
    std::unique_ptr<CGUISegmentBar> pkEmpty = Bar(210, 30);
    pkEmpty->SetRange(5, 5);
    EXPECT_EQ(pkEmpty->GetNumberOfSegments(), 0u);
    Gfx().ClearRecords();
    pkEmpty->DoDraw();
    EXPECT_TRUE(Blits().empty());
    pkEmpty->DoClick(100, 30);
    EXPECT_EQ(pkEmpty->GetRange().GetValue(), 5);

    // A span of billions: at most 1000 segments, said once.
    CTraceCapture kTrace;
    std::unique_ptr<CGUISegmentBar> pkHuge = Bar(210, 30);
    pkHuge->SetRange(INT_MIN, INT_MAX);
    pkHuge->SetValue(CGUIValue(INT_MIN + 7));
    EXPECT_EQ(pkHuge->GetNumberOfSegments(), CGUISegmentBar::MAX_SEGMENTS);
    EXPECT_EQ(kTrace.m_kLines.size(), 1u);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUISegmentBar::UpdateValues: a span of 4294967295 values asks for too many "
                                "segments; only the first 1000 are shown.\n"));
    Gfx().ClearRecords();
    pkHuge->DoDraw();
    EXPECT_EQ(Blits().size(), 1000u);
    // Segments of 0.21: 990 / 0.21 = 4714.3, counted from 0.
    pkHuge->DoClick(1000, 30);
    EXPECT_EQ(pkHuge->GetRange().GetValue(), 4715);
    pkHuge->SetRange(0, INT_MAX);
    EXPECT_TRUE(kTrace.Contains("a span of 2147483647 values"));
}

TEST_F(SegmentBarTest, SegmentsThatDoNotAdvanceIgnoreTouches)
{
    struct
    {
        bool bAutoStretch;
        float vGap;
        const char* pcLayout;
    } akCases[] = {
        {false, -16, "10: 16 x 16 every 0, 0"},
        {false, -20, "10: 16 x 16 every -4, 0"},
        {true, -30, "10: 48 x 30 every 18, 0"},
        {true, -300, "10: 291 x 30 every -9, 0"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.vGap);
        std::unique_ptr<CGUISegmentBar> pkBar = Bar(210, 30);
        pkBar->SetAutoStretch(rkCase.bAutoStretch);
        pkBar->SetGap(rkCase.vGap);
        EXPECT_EQ(Layout(*pkBar), rkCase.pcLayout);
        pkBar->SetValue(CGUIValue(5));
        pkBar->DoClick(50, 30);
        // Only the bar whose segments advance takes the touch: 40 / 18.
        EXPECT_EQ(pkBar->GetRange().GetValue(), pkBar->GetAdvanceX() > 0 ? 3 : 5);
    }
    // Margins that leave no room: segments of no width are not drawn.
    std::unique_ptr<CGUISegmentBar> pkNoRoom = Bar(210, 30);
    pkNoRoom->SetMargin(110, 0);
    EXPECT_LT(pkNoRoom->GetScaledSegmentWidth(), 0.0f);
    Gfx().ClearRecords();
    pkNoRoom->DoDraw();
    EXPECT_TRUE(Blits().empty());
}

TEST_F(SegmentBarTest, ImagesAreRequestedOnceEachAndCopiesHoldTheirOwn)
{
    std::unique_ptr<CGUISegmentBar> pkBar = Bar(210, 30);
    pkBar->SetGap(2);
    pkBar->SetValue(CGUIValue(4));
    EXPECT_EQ(RequestCounts(), "image 2:1 image 4:1");
    // One image for both: two requests, none freed on the way.
    Gfx().ClearRecords();
    pkBar->SetImages(Img(ciActive), Img(ciActive));
    EXPECT_EQ(RequestCounts(), "image 2:2");
    EXPECT_TRUE(Gfx().CallsStartingWith("UnloadImg 2").empty());

    std::unique_ptr<CGUISegmentBar> pkCopy(new CGUISegmentBar(*pkBar));
    EXPECT_EQ(RequestCounts(), "image 2:4");
    EXPECT_EQ(Layout(*pkCopy), Layout(*pkBar));
    EXPECT_EQ(pkCopy->GetRange().GetValue(), 4);
    EXPECT_FALSE(pkCopy->IsHighlightable());
    pkCopy.reset();
    EXPECT_EQ(RequestCounts(), "image 2:2");
}

} // namespace
