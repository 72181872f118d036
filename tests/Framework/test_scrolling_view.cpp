// The scroll view: bar visibility by policy and the loop that settles it,
// clipper and container geometry, bar sides, the wheel, scrolling an object
// into view at once and with inertia on the step-mode clock, children going
// into the container, saved positions and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUIEventHandler.h"
#include "GUIScrollBar.h"
#include "GUIScrollView.h"
#include "GUIValue.h"

#include "TraceCapture.h"
#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;
typedef CGUIScrollView SV;

std::string ScrollingViewRectOf(const CGUIObject* pkObject)
{
    return Call("", pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetWidth(), pkObject->GetHeight())
        .substr(1);
}

int ValueOf(const CGUIScrollBar* pkBar)
{
    return pkBar->GetRange().GetValue();
}

class ScrollViewTest : public CSliderTestBase
{
protected:
    void TearDown() override
    {
        Events().SetFocussedObject(nullptr);
        m_pkView.reset();
        CSliderTestBase::TearDown();
    }
    /// A view of 200 x 100 with the policies given.
    SV* Build(SV::ScrollBarPolicy eVertical = SV::AUTOMATIC, SV::ScrollBarPolicy eHorizontal = SV::AUTOMATIC)
    {
        m_pkView.reset(new SV(nullptr, 0, 0, 200, 100, Handle(1)));
        m_pkView->SetVerticalScrollbarPolicy(eVertical);
        m_pkView->SetHorizontalScrollbarPolicy(eHorizontal);
        m_pkView->AdjustScrollBars();
        return m_pkView.get();
    }
    /// Content of the size at (x, y), added to the view (it goes into the container).
    CGUIObject* Content(float x, float y, float w, float h, int iID = 0)
    {
        CGUIObject* pkObject = new CGUIObject(nullptr, x, y, w, h, Handle(iID));
        EXPECT_TRUE(m_pkView->AddObject(pkObject));
        return pkObject;
    }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    std::unique_ptr<SV> m_pkView;
};

TEST_F(ScrollViewTest, TheViewIsBuiltFromClipperContainerAndTwoBars)
{
    SV* pkView = Build();
    ASSERT_EQ(pkView->GetNumberOfChildren(), 3u);
    EXPECT_EQ(pkView->GetChild(0), pkView->GetClipper());
    EXPECT_EQ(pkView->GetChild(1), pkView->GetHorizontalScrollbar());
    EXPECT_EQ(pkView->GetChild(2), pkView->GetVerticalScrollbar());
    ASSERT_NE(pkView->GetContainer(), nullptr);
    EXPECT_EQ(pkView->GetClipper()->GetChild(0), pkView->GetContainer());
    EXPECT_TRUE(pkView->GetClipper()->IsClickThrough());
    EXPECT_TRUE(pkView->GetContainer()->IsClickThrough());
    EXPECT_FALSE(pkView->GetVerticalScrollbar()->IsFocussable());
    EXPECT_EQ(pkView->GetVerticalScrollbar()->GetScrolledObject(), pkView->GetContainer());
    EXPECT_EQ(ToStd(pkView->GetContainer()->GetXMLTag()), "GUIScrolledContainer");
    EXPECT_EQ(pkView->GetScrollingInertia(), 1.0f);

    // Added content goes into the container, which grows to cover it.
    CGUIObject* pkContent = Content(10, 20, 50, 300);
    EXPECT_EQ(pkContent->GetParent(), pkView->GetContainer());
    EXPECT_EQ(pkView->GetNumberOfChildren(), 3u);
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetContainer()), "0 0 180 320");
    pkView->RemoveObject(pkContent);
    EXPECT_EQ(pkContent->GetParent(), nullptr);
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetContainer()), "0 0 200 100");
    delete pkContent;
}

TEST_F(ScrollViewTest, BarsFollowTheirPoliciesAndTheLoopSettles)
{
    struct
    {
        const char* pcName;
        float vWidth, vHeight;
        SV::ScrollBarPolicy eVertical, eHorizontal;
        bool bVertical, bHorizontal;
        std::string kClipper, kVerticalBar, kHorizontalBar;
    } akCases[] = {
        // Small content: no bar, the clipper is the view, the container the clipper.
        {"fits", 150, 80, SV::AUTOMATIC, SV::AUTOMATIC, false, false, "0 0 200 100", "", ""},
        // Too wide: the horizontal bar takes 20 of the height, which the
        // content of 90 then no longer fits: the vertical bar follows.
        {"wide", 300, 90, SV::AUTOMATIC, SV::AUTOMATIC, true, true, "0 0 180 80", "180 0 20 80", "0 80 180 20"},
        {"tall", 150, 300, SV::AUTOMATIC, SV::AUTOMATIC, true, false, "0 0 180 100", "180 0 20 100", ""},
        {"always", 10, 10, SV::ALWAYS_VISIBLE, SV::ALWAYS_VISIBLE, true, true, "0 0 180 80", "180 0 20 80",
         "0 80 180 20"},
        {"never", 900, 900, SV::NEVER_VISIBLE, SV::NEVER_VISIBLE, false, false, "0 0 200 100", "", ""},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        SV* pkView = Build(rkCase.eVertical, rkCase.eHorizontal);
        Content(0, 0, rkCase.vWidth, rkCase.vHeight);
        EXPECT_EQ(!pkView->GetVerticalScrollbar()->IsInvisible(), rkCase.bVertical);
        EXPECT_EQ(!pkView->GetHorizontalScrollbar()->IsInvisible(), rkCase.bHorizontal);
        EXPECT_EQ(ScrollingViewRectOf(pkView->GetClipper()), rkCase.kClipper);
        if (rkCase.bVertical)
        {
            EXPECT_EQ(ScrollingViewRectOf(pkView->GetVerticalScrollbar()), rkCase.kVerticalBar);
        }
        if (rkCase.bHorizontal)
        {
            EXPECT_EQ(ScrollingViewRectOf(pkView->GetHorizontalScrollbar()), rkCase.kHorizontalBar);
        }
        // The container covers the clipper and the content.
        const CGUICompositeObject* pkContainer = pkView->GetContainer();
        EXPECT_EQ(pkContainer->GetWidth(), std::max(rkCase.vWidth, pkView->GetClipper()->GetWidth()));
        EXPECT_EQ(pkContainer->GetHeight(), std::max(rkCase.vHeight, pkView->GetClipper()->GetHeight()));
        // The ranges reach the content's end.
        EXPECT_EQ(pkView->GetVerticalScrollbar()->GetRange().GetMaxValue(),
                  std::max(0, static_cast<int>(rkCase.vHeight - pkView->GetClipper()->GetHeight())));
    }
}

TEST_F(ScrollViewTest, APolicySetterAloneChangesNothingUntilTheNextAdjustment)
{
    SV* pkView = Build();
    Content(0, 0, 100, 50);
    ASSERT_TRUE(pkView->GetVerticalScrollbar()->IsInvisible());
    pkView->SetVerticalScrollbarPolicy(SV::ALWAYS_VISIBLE);
    EXPECT_TRUE(pkView->GetVerticalScrollbar()->IsInvisible());
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetClipper()), "0 0 200 100");
    pkView->AdjustScrollBars();
    EXPECT_FALSE(pkView->GetVerticalScrollbar()->IsInvisible());
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetClipper()), "0 0 180 100");
}

TEST_F(ScrollViewTest, TheClipperEndsWhereTheBarBegins)
{
    SV* pkView = Build(SV::ALWAYS_VISIBLE, SV::NEVER_VISIBLE);
    pkView->SetVerticalScrollBarAtRight(false);
    EXPECT_FALSE(pkView->IsVerticalScrollBarAtRight());
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetVerticalScrollbar()), "0 0 20 100");
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetClipper()), "20 0 180 100");
    pkView->SetVerticalScrollBarAtRight(true);
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetVerticalScrollbar()), "180 0 20 100");
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetClipper()), "0 0 180 100");
    pkView->SetVerticalScrollBarAtRight(false);
    pkView->SetVerticalScrollbarPolicy(SV::NEVER_VISIBLE);
    pkView->AdjustScrollBars();
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetClipper()), "0 0 200 100");

    // A horizontal bar at the top pushes the clipper and the vertical bar down.
    pkView->SetVerticalScrollbarPolicy(SV::ALWAYS_VISIBLE);
    pkView->SetHorizontalScrollbarPolicy(SV::ALWAYS_VISIBLE);
    pkView->SetHorizontalScrollBarAtBottom(false);
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetHorizontalScrollbar()), "20 0 180 20");
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetVerticalScrollbar()), "0 20 20 80");
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetClipper()), "20 20 180 80");

    // Resizing the view lays it out again.
    pkView->SetWidth(300);
    pkView->SetHeight(150);
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetClipper()), "20 20 280 130");
    EXPECT_EQ(ScrollingViewRectOf(pkView->GetHorizontalScrollbar()), "20 0 280 20");
}

/// A clipper that alternates between 10 and 1000 pixels high whenever the
/// view sizes it, so that the vertical bar never settles.
class CRestlessView : public CGUIScrollView
{
public:
    using CGUIScrollView::CGUIScrollView;
    bool m_bRestless = false;
    unsigned int m_uiSizings = 0;

protected:
    void AdjustClipperSize() override
    {
        CGUIScrollView::AdjustClipperSize();
        if (m_bRestless && m_pkClipper != nullptr)
        {
            m_pkClipper->SetHeight(++m_uiSizings % 2 == 1 ? 10.0f : 1000.0f);
        }
    }
};

TEST_F(ScrollViewTest, AVisibilityLoopThatNeverSettlesEndsAfterFourPassesWithAWarning)
{
    CRestlessView kView(nullptr, 0, 0, 200, 100, Handle(1));
    kView.SetHorizontalScrollbarPolicy(SV::NEVER_VISIBLE);
    kView.AddObject(new CGUIObject(nullptr, 0, 0, 50, 100, NO_HANDLE));
    kView.m_bRestless = true;
    CTraceCapture kTrace;
    kView.AdjustScrollBars();
    // One sizing before the loop and one for each change of the bar.
    EXPECT_EQ(kView.m_uiSizings, 1u + SV::MAX_ADJUST_PASSES);
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUIScrollView::AdjustScrollBars: the scroll bars did not settle in 4 "
                                "passes; their visibility stays as the last pass left it.\n"));
    kView.m_bRestless = false;
    kTrace.m_kLines.clear();
    kView.AdjustScrollBars();
    EXPECT_FALSE(kTrace.Contains("did not settle"));
}

TEST_F(ScrollViewTest, InertiaAndBordersRefuseIllegalValues)
{
    SV* pkView = Build();
    CTraceCapture kTrace;
    pkView->SetScrollingInertia(2.5f);
    pkView->SetScrollingInertia(0.5f);
    EXPECT_EQ(pkView->GetScrollingInertia(), 2.5f);
    EXPECT_TRUE(kTrace.Contains(
        "WARNING: CGUIScrollView::SetScrollingInertia  0.500000 is not a legal value. Must be >= 1 \n"));
    pkView->SetScrollingViewport(-1.0f, 4.0f);
    EXPECT_EQ(pkView->GetViewportXBorder(), 0.0f);
    EXPECT_EQ(pkView->GetViewportYBorder(), 4.0f);
    EXPECT_TRUE(kTrace.Contains(
        "WARNING: CGUIScrollView::SetScrollingViewport  vX=-1.000000 is not a legal value. Must be >= 0 \n"));
    pkView->SetScrollingViewport(3.0f, -2.0f);
    EXPECT_EQ(pkView->GetViewportXBorder(), 3.0f);
    EXPECT_EQ(pkView->GetViewportYBorder(), 4.0f);
    EXPECT_TRUE(kTrace.Contains("vY=-2.000000 is not a legal value"));
}

TEST_F(ScrollViewTest, TheWheelScrollsByTheScrollSpeed)
{
    SV* pkView = Build();
    Content(0, 0, 500, 500);
    pkView->GetVerticalScrollbar()->SetScrollSpeed(7);
    pkView->GetHorizontalScrollbar()->SetScrollSpeed(5);
    struct
    {
        float vDelta;
        bool bModifier;
        int iVertical, iHorizontal;
    } akSteps[] = {{0.0f, false, 7, 0}, {1.0f, false, 14, 0}, {-3.0f, false, 7, 0}, {0.0f, true, 7, 5},
                   {-1.0f, true, 7, 0}, {-1.0f, true, 7, 0}};
    for (const auto& rkStep : akSteps)
    {
        EXPECT_TRUE(pkView->DoScroll(0, 0, rkStep.vDelta, rkStep.bModifier));
        EXPECT_EQ(ValueOf(pkView->GetVerticalScrollbar()), rkStep.iVertical);
        EXPECT_EQ(ValueOf(pkView->GetHorizontalScrollbar()), rkStep.iHorizontal);
    }
    EXPECT_EQ(pkView->GetContainer()->GetRelYPos(), -7.0f);
    // A view that lost its bars still takes the wheel.
    SV kBare;
    EXPECT_TRUE(kBare.DoScroll(0, 0, 1.0f, false));
}

TEST_F(ScrollViewTest, ScrollingAnObjectIntoViewAtOnce)
{
    SV* pkView = Build(SV::AUTOMATIC, SV::NEVER_VISIBLE);
    Content(0, 0, 50, 400);
    CGUIObject* pkBelow = Content(0, 150, 50, 20, 7);
    pkView->SetScrollingViewport(0.0f, 5.0f);
    // Below the viewport (100 - 5): its bottom comes to rest at the border.
    pkView->ScrollToObject(pkBelow);
    EXPECT_EQ(ValueOf(pkView->GetVerticalScrollbar()), 75);
    EXPECT_EQ(pkBelow->GetCurrentAbsYPos(), 75.0f);
    // Within the viewport, borders included: nothing moves.
    pkView->ScrollToObject(pkBelow);
    EXPECT_EQ(ValueOf(pkView->GetVerticalScrollbar()), 75);
    // Above it, inside the clipper but within the border: its top at the border.
    CGUIObject* pkAbove = Content(0, 77, 50, 10);
    pkView->ScrollToObject(pkAbove);
    EXPECT_EQ(ValueOf(pkView->GetVerticalScrollbar()), 72);
    // Focus brings an object into view too.
    Events().SetFocussedObject(pkBelow);
    EXPECT_EQ(ValueOf(pkView->GetVerticalScrollbar()), 75);
    // Objects outside the view, and null, are ignored.
    CGUIObject kStranger(nullptr, 0, 900, 10, 10, NO_HANDLE);
    pkView->ScrollToObject(&kStranger);
    pkView->ScrollToObject(nullptr);
    EXPECT_EQ(ValueOf(pkView->GetVerticalScrollbar()), 75);
}

TEST_F(ScrollViewTest, WithInertiaTheContentApproachesOneQuarterOfTheWayPerTick)
{
    SV* pkView = Build(SV::AUTOMATIC, SV::NEVER_VISIBLE);
    Content(0, 0, 50, 300);
    CGUIObject* pkTarget = Content(60, 100, 50, 10);
    pkView->SetScrollingInertia(4.0f);
    // The first step comes with the focus, the others every 25 ms.
    Events().SetFocussedObject(pkTarget);
    std::vector<int> kSteps;
    int iLast = 0;
    for (int iTick = 0; iTick < 12 && (kSteps.empty() || pkView->IsAnimating()); ++iTick)
    {
        if (iTick > 0) Tick(25);
        const int iValue = ValueOf(pkView->GetVerticalScrollbar());
        kSteps.push_back(iValue - iLast);
        iLast = iValue;
    }
    EXPECT_EQ(kSteps, (std::vector<int>{2, 2, 1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(pkView->IsAnimating());
    Tick(25);
    EXPECT_EQ(ValueOf(pkView->GetVerticalScrollbar()), 10);

    // An object already in view stops a running approach.
    pkView->StartScrollingAnimation();
    pkView->ScrollToObject(pkTarget);
    EXPECT_FALSE(pkView->IsAnimating());
}

TEST_F(ScrollViewTest, DirectChildrenLeaveTheViewAndPositionsAreSavedAndRestored)
{
    SV* pkView = Build();
    Content(0, 0, 400, 400);
    pkView->GetVerticalScrollbar()->SetValue(CGUIValue(30));
    pkView->GetHorizontalScrollbar()->SetValue(CGUIValue(40));
    pkView->SaveScrollPosition();
    pkView->GetVerticalScrollbar()->SetValue(CGUIValue(0));
    pkView->GetHorizontalScrollbar()->SetValue(CGUIValue(0));
    pkView->RestoreScrollPosition();
    EXPECT_EQ(ValueOf(pkView->GetVerticalScrollbar()), 30);
    EXPECT_EQ(ValueOf(pkView->GetHorizontalScrollbar()), 40);

    // Without its vertical bar the view takes a plain object as a direct
    // child; destroyed, that child must leave the view's list.
    CGUIScrollBar* pkBar = pkView->GetVerticalScrollbar();
    pkView->RemoveObject(pkBar);
    EXPECT_EQ(pkView->GetVerticalScrollbar(), nullptr);
    EXPECT_FALSE(pkView->IsVerticalScrollBarAtRight());
    delete pkBar;
    CGUIObject* pkDirect = new CGUIObject(nullptr, 0, 0, 5, 5, NO_HANDLE);
    pkView->AddObject(pkDirect);
    EXPECT_EQ(pkDirect->GetParent(), pkView);
    delete pkDirect;
    EXPECT_EQ(pkView->GetNumberOfChildren(), 2u);
    pkView->SaveScrollPosition();
    pkView->RestoreScrollPosition();
    EXPECT_EQ(ValueOf(pkView->GetHorizontalScrollbar()), 40);
    // Scrolling into view needs both bars.
    pkView->ScrollToObject(pkView->GetContainer()->GetChild(0));
}

TEST_F(ScrollViewTest, ACopyHasPartsOfItsOwnAndTheSettings)
{
    SV* pkView = Build(SV::ALWAYS_VISIBLE, SV::NEVER_VISIBLE);
    pkView->SetVerticalScrollBarAtRight(false);
    pkView->SetScrollingInertia(3.0f);
    pkView->SetScrollingViewport(2.0f, 6.0f);
    Content(0, 0, 10, 10);
    SV kCopy(*pkView);
    EXPECT_NE(kCopy.GetClipper(), pkView->GetClipper());
    EXPECT_EQ(kCopy.GetVerticalScrollbar()->GetScrolledObject(), kCopy.GetContainer());
    EXPECT_EQ(kCopy.GetContainer()->GetNumberOfChildren(), 0u);
    EXPECT_FALSE(kCopy.IsVerticalScrollBarAtRight());
    EXPECT_EQ(kCopy.GetHorizontalScrollbarPolicy(), SV::NEVER_VISIBLE);
    EXPECT_EQ(kCopy.GetScrollingInertia(), 3.0f);
    EXPECT_EQ(kCopy.GetViewportYBorder(), 6.0f);
    EXPECT_EQ(ScrollingViewRectOf(kCopy.GetClipper()), "20 0 180 100");
}

} // namespace
