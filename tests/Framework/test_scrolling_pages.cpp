// The page container on the step-mode clock: pages stacked along the
// direction, glides to a page (positions against Exponential.Out of the
// easing-functions package of the npm registry) and their report, drags
// that choose the page by the swipe distance and bounce back from an
// over-drag, the indicators and their clicks, values from the data pool,
// pages that leave, containers without pages or without size, drawing, and
// the images it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIEventHandler.h"
#include "GUIPageContainer.h"
#include "GUIValue.h"

#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;
typedef CGUIPageContainer PC;

std::string RectOf(const CGUIRect& kRect)
{
    return Call("", kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight()).substr(1);
}

class PageContainerTest : public CSliderTestBase
{
protected:
    void TearDown() override
    {
        Events().SetDraggedObject(nullptr);
        m_pkPages.reset();
        CSliderTestBase::TearDown();
    }
    /// A container of w x h at 0, 0 with n pages (IDs 10 on), reporting to m_kCapture.
    PC* Build(float vWidth, float vHeight, unsigned int uiPages, CE::Orientation_t eDirection = CE::OR_VERTICAL)
    {
        m_pkPages.reset(new PC(nullptr, 0, 0, vWidth, vHeight, Handle(1)));
        m_pkPages->SetDirection(eDirection);
        for (unsigned int i = 0; i < uiPages; ++i)
        {
            new CGUIObject(m_pkPages.get(), 0, 0, 10, 10, Handle(10 + static_cast<int>(i)));
        }
        m_kCapture.Clear();
        m_pkPages->AddValueObserver(&m_kCapture);
        return m_pkPages.get();
    }
    /// Where page 0 is along the direction.
    float Page0() const
    {
        const CGUIObject* pkFirst = m_pkPages->GetChild(0);
        return m_pkPages->GetDirection() == CE::OR_HORIZONTAL ? pkFirst->GetRelXPos() : pkFirst->GetRelYPos();
    }
    /// Ticks of 20 ms until the glide ended.
    void Settle()
    {
        for (int i = 0; i < 200 && m_pkPages->IsAnimating(); ++i) Tick(20);
    }
    static CGUIEventHandler& Events() { return CGUIComponentManager::GetInstance().GetEventHandler(); }

    std::unique_ptr<PC> m_pkPages;
    CNotificationCapture m_kCapture;
};

TEST_F(PageContainerTest, PagesStackAlongTheDirectionAndGlideToAPage)
{
    PC* pkPages = Build(100, 50, 3);
    EXPECT_EQ(pkPages->GetSwipeDistance(), 60.0f);
    for (unsigned int i = 0; i < 3; ++i)
    {
        const CGUIObject* pkPage = pkPages->GetChild(i);
        EXPECT_EQ(pkPage->GetRelRect(), CGUIRect(0.0f, 50.0f * i, 100.0f, 50.0f * i + 50.0f)) << i;
    }
    EXPECT_EQ(pkPages->GetMaxPosition(), 150.0f);

    // -100 x Exponential.Out(t / 1500) of the easing-functions package (npm).
    const std::vector<std::pair<unsigned int, float>> kExpected = {
        {20, -8.827751f},   {100, -37.003948f}, {300, -75.0f},       {500, -90.078743f},
        {740, -96.727206f}, {1000, -99.015687f}, {1260, -99.703962f}, {1500, -100.0f}};
    pkPages->ScrollToAnimated(2);
    EXPECT_EQ(pkPages->GetCurrentIndex(), 2u);
    EXPECT_EQ(pkPages->GetCurrentElement(), pkPages->GetChild(2));
    unsigned int uiTime = 0;
    for (const auto& rkPoint : kExpected)
    {
        while (uiTime < rkPoint.first)
        {
            Tick(20);
            uiTime += 20;
        }
        EXPECT_NEAR(Page0(), rkPoint.second, 2e-3) << "at " << uiTime << " ms";
        EXPECT_TRUE(m_kCapture.ValueTexts().empty());
    }
    EXPECT_NEAR(pkPages->GetChild(2)->GetRelYPos(), 0.0f, 1e-3);
    Tick(20);
    EXPECT_FALSE(pkPages->IsAnimating());
    EXPECT_EQ(pkPages->GetCurrentPosition(), -100.0f);
    EXPECT_EQ(m_kCapture.ValueTexts(), std::vector<std::string>{"2@0,0"});
    EXPECT_EQ(m_kCapture.m_kValues[0].pkSender, pkPages);

    // An index beyond the pages does nothing; ScrollTo shows the page at the
    // next step and reports it when the last glide's duration has passed.
    m_kCapture.Clear();
    pkPages->ScrollTo(5);
    EXPECT_FALSE(pkPages->IsAnimating());
    pkPages->ScrollTo(1);
    EXPECT_EQ(Page0(), -100.0f);
    Tick(20);
    EXPECT_EQ(Page0(), -50.0f);
    Settle();
    EXPECT_EQ(m_kCapture.ValueTexts(), std::vector<std::string>{"1@0,0"});
}

TEST_F(PageContainerTest, TheDragDistanceChoosesThePage)
{
    struct
    {
        float vSwipe;
        unsigned int uiFrom;
        float vDrag;
        unsigned int uiPage;
    } akCases[] = {
        {30, 0, -30, 1}, {30, 0, -29, 0}, {30, 1, 31, 0}, {30, 1, 30, 1}, {30, 1, -30, 2},
        {30, 2, -80, 2}, {0, 0, -1, 1},   {0, 1, 1, 0},   {0, 2, -1, 2},  {100, 1, 1, 1}, {100, 0, -99, 0},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(Call("swipe", rkCase.vSwipe, "from", rkCase.uiFrom, "drag", rkCase.vDrag));
        PC* pkPages = Build(100, 100, 3, CE::OR_HORIZONTAL);
        pkPages->SetSwipeDistance(rkCase.vSwipe);
        pkPages->ScrollTo(rkCase.uiFrom);
        Settle();
        EXPECT_TRUE(pkPages->DoButtonDown(50, 50));
        EXPECT_TRUE(pkPages->DoDrag(rkCase.vDrag, 0, 50 + rkCase.vDrag, 50));
        EXPECT_EQ(pkPages->GetCurrentIndex(), rkCase.uiPage);
        EXPECT_EQ(pkPages->GetTargetPosition(), -100.0f * rkCase.uiPage);
        // The pages follow the finger; the glide starts at the release.
        EXPECT_EQ(Page0(), -100.0f * rkCase.uiFrom + rkCase.vDrag);
        EXPECT_FALSE(pkPages->IsAnimating());
        EXPECT_TRUE(pkPages->DoDragEnd(50 + rkCase.vDrag, 50));
        Settle();
        EXPECT_EQ(Page0(), -100.0f * rkCase.uiPage);
    }

    // Short of the minimum drag distance nothing moves; without dragging
    // nothing is taken.
    PC* pkPages = Build(100, 100, 3, CE::OR_HORIZONTAL);
    pkPages->SetDragDistance(10);
    pkPages->DoButtonDown(50, 50);
    EXPECT_FALSE(pkPages->DoDrag(-5, 0, 45, 50));
    EXPECT_EQ(Page0(), 0.0f);
    pkPages->SetDragActive(false);
    EXPECT_FALSE(pkPages->DoButtonDown(50, 50));
    EXPECT_FALSE(pkPages->DoDrag(-50, 0, 0, 50));
    EXPECT_FALSE(pkPages->DoDragEnd(0, 50));
}

TEST_F(PageContainerTest, AnOverDragIsClampedAndBouncesBackWithItsOwnCurve)
{
    PC* pkPages = Build(100, 50, 3);
    pkPages->SetBounceEasing(CGUIEasing::EASE_LINEAR, 200);
    pkPages->DoButtonDown(50, 10);
    pkPages->DoDrag(0, 150, 50, 160);
    EXPECT_EQ(Page0(), 100.0f);
    EXPECT_EQ(pkPages->GetTargetPosition(), 0.0f);
    EXPECT_EQ(pkPages->GetCurrentEasingType(), CGUIEasing::EASE_LINEAR);
    pkPages->DoDragEnd(50, 160);
    for (int i = 0; i < 5; ++i) Tick(20);
    EXPECT_FLOAT_EQ(Page0(), 50.0f);
    Settle();
    EXPECT_EQ(Page0(), 0.0f);
    EXPECT_EQ(m_kCapture.ValueTexts(), std::vector<std::string>{"0@0,0"});

    // Past the last page: held at its place less the overshoot, back to it.
    pkPages->ScrollTo(2);
    Settle();
    pkPages->DoButtonDown(50, 10);
    pkPages->DoDrag(0, -500, 50, -490);
    EXPECT_EQ(Page0(), -200.0f);
    EXPECT_EQ(pkPages->GetCurrentIndex(), 2u);
    // A press during the glide ends it at its target.
    pkPages->DoDragEnd(50, -490);
    Tick(20);
    pkPages->DoButtonDown(50, 10);
    EXPECT_FALSE(pkPages->IsAnimating());
    EXPECT_EQ(Page0(), -100.0f);
}

TEST_F(PageContainerTest, IndicatorsSitAtTheirSideAndJumpToTheirPage)
{
    PC* pkPages = Build(200, 100, 4);
    pkPages->SetIndicatorImages(Img(IMG_8x8), Img(IMG_30x10));
    pkPages->SetIndicatorSize(10, 10);
    pkPages->SetWidth(200);
    ASSERT_EQ(pkPages->GetIndicatorRects().GetQuantity(), 4u);
    std::vector<std::string> kRects;
    for (unsigned int i = 0; i < 4; ++i) kRects.push_back(RectOf(pkPages->GetIndicatorRects()[i]));
    EXPECT_EQ(kRects, (std::vector<std::string>{"80 90 10 10", "90 90 10 10", "100 90 10 10", "110 90 10 10"}));

    // The indicators are drawn over the pages: the current one active.
    pkPages->DoPostDraw();
    EXPECT_EQ(BlitTargets(IMG_30x10), std::vector<std::string>{"80 90 10 10"});
    EXPECT_EQ(BlitTargets(IMG_8x8), (std::vector<std::string>{"90 90 10 10", "100 90 10 10", "110 90 10 10"}));

    // The third jumps to page 2 with navigation on, and not without.
    pkPages->SetIndicatorsActive(false);
    EXPECT_FALSE(pkPages->DoClick(105, 95));
    EXPECT_FALSE(pkPages->IsAnimating());
    pkPages->SetIndicatorsActive(true);
    EXPECT_FALSE(pkPages->DoClick(120, 95));
    EXPECT_TRUE(pkPages->DoClick(105, 95));
    EXPECT_EQ(pkPages->GetCurrentIndex(), 2u);
    EXPECT_TRUE(pkPages->IsAnimating());

    // Without a size the active image's size counts; the other sides.
    pkPages->SetIndicatorSize(0, 0);
    struct
    {
        CE::Alignment_t eAlignment;
        std::string kFirst, kSecond;
    } akSides[] = {{CE::ALIGN_TOP, "40 0 30 10", "70 0 30 10"},
                   {CE::ALIGN_BOTTOM, "40 90 30 10", "70 90 30 10"},
                   {CE::ALIGN_LEFT, "0 30 30 10", "0 40 30 10"},
                   {CE::ALIGN_RIGHT, "170 30 30 10", "170 40 30 10"},
                   {static_cast<CE::Alignment_t>(9), "0 0 30 10", "0 0 30 10"}};
    for (const auto& rkSide : akSides)
    {
        pkPages->SetIndicatorAlignment(rkSide.eAlignment);
        pkPages->SetHeight(100);
        EXPECT_EQ(RectOf(pkPages->GetIndicatorRects()[0]), rkSide.kFirst) << rkSide.eAlignment;
        EXPECT_EQ(RectOf(pkPages->GetIndicatorRects()[1]), rkSide.kSecond) << rkSide.eAlignment;
    }
}

TEST_F(PageContainerTest, DataPoolValuesGlideExceptWhileDragged)
{
    PC* pkPages = Build(100, 50, 3);
    Events().SetDraggedObject(pkPages);
    ASSERT_EQ(Events().GetDraggedObject(), pkPages);
    EXPECT_TRUE(pkPages->SetValue(CGUIValue(2)));
    EXPECT_EQ(pkPages->GetCurrentIndex(), 0u);
    EXPECT_FALSE(pkPages->IsAnimating());
    Events().SetDraggedObject(nullptr);
    CTestDataPoolEntry kEntry(CGUIValue(2));
    EXPECT_TRUE(pkPages->SetValue(kEntry));
    EXPECT_EQ(pkPages->GetCurrentIndex(), 2u);
    EXPECT_EQ(pkPages->GetCurrentEasingType(), CGUIEasing::EASE_OUT_EXPO);
    Settle();
    EXPECT_EQ(m_kCapture.ValueTexts(), std::vector<std::string>{"2@0,0"});
    // A value that names no page is ignored.
    EXPECT_TRUE(pkPages->SetValue(CGUIValue(-1)));
    EXPECT_TRUE(pkPages->SetValue(CGUIValue(3)));
    EXPECT_EQ(pkPages->GetCurrentIndex(), 2u);
}

TEST_F(PageContainerTest, PagesThatLeaveAndContainersWithoutPagesOrSize)
{
    PC* pkPages = Build(100, 50, 3);
    pkPages->ScrollTo(2);
    Settle();
    // The current page leaves: the last page left is current.
    delete pkPages->GetChild(2);
    EXPECT_EQ(pkPages->GetCurrentIndex(), 1u);
    EXPECT_EQ(pkPages->GetCurrentElement(), pkPages->GetChild(1));
    EXPECT_EQ(pkPages->GetIndicatorRects().GetQuantity(), 2u);
    EXPECT_EQ(pkPages->GetMaxPosition(), 100.0f);
    pkPages->DoPostDraw();
    // The last page leaves: no indicator, no arrangement, no page.
    CGUIObject* pkFirst = pkPages->GetChild(0);
    delete pkPages->GetChild(1);
    pkFirst->SetRelYPos(33);
    pkPages->RemoveObject(pkFirst);
    EXPECT_EQ(pkFirst->GetRelYPos(), 33.0f);
    delete pkFirst;
    EXPECT_EQ(pkPages->GetIndicatorRects().GetQuantity(), 0u);
    EXPECT_EQ(pkPages->GetCurrentElement(), nullptr);
    EXPECT_EQ(pkPages->GetCurrentIndex(), 0u);

    // Dragged past either end without pages: page 0, nothing reported.
    m_kCapture.Clear();
    for (float vDrag : {-500.0f, 500.0f, -20.0f})
    {
        pkPages->DoButtonDown(0, 0);
        pkPages->DoDrag(0, vDrag, 0, vDrag);
        EXPECT_EQ(pkPages->GetCurrentIndex(), 0u) << vDrag;
        pkPages->DoDragEnd(0, vDrag);
        Settle();
    }
    EXPECT_TRUE(m_kCapture.ValueTexts().empty());

    // Pages of no height: every drag lands on page 0 at 0.
    pkPages = Build(100, 0, 3);
    pkPages->DoButtonDown(0, 0);
    pkPages->DoDrag(0, -30, 0, -30);
    EXPECT_EQ(pkPages->GetCurrentIndex(), 0u);
    EXPECT_EQ(pkPages->GetTargetPosition(), 0.0f);
}

TEST_F(PageContainerTest, TheBackgroundIsANinePatchAndEveryImageIsHeldOnce)
{
    PC* pkPages = Build(200, 100, 2);
    pkPages->SetBGImage(Img(IMG_40x40));
    pkPages->GetNinePatch().Assign(4, 4, 4, 4);
    pkPages->SetIndicatorImages(Img(IMG_8x8), Img(IMG_30x10));
    EXPECT_EQ(RequestCounts(), "image 2:1 image 3:1 image 5:1");
    pkPages->SetBGImage(Img(IMG_40x40));
    pkPages->SetIndicatorImages(Img(IMG_8x8), Img(IMG_8x8));
    EXPECT_EQ(RequestCounts(), "image 2:1 image 5:2");
    pkPages->UpdateInvalidation();
    pkPages->DoDraw();
    const std::vector<int> kIDs = BlitIDs();
    EXPECT_FALSE(kIDs.empty());
    for (int iID : kIDs) EXPECT_EQ(iID, IMG_40x40);

    // A copy holds its own requests and the settings, not the pages.
    pkPages->SetSwipeDistance(12);
    pkPages->SetNormalEasing(CGUIEasing::EASE_IN_QUAD, 300);
    pkPages->ScrollTo(1);
    Settle();
    {
        PC kCopy(*pkPages);
        EXPECT_EQ(RequestCounts(), "image 2:2 image 5:4");
        EXPECT_EQ(kCopy.GetNumberOfChildren(), 0u);
        // The index is kept; the page is the copy's own once it has one.
        EXPECT_EQ(kCopy.GetCurrentIndex(), 1u);
        EXPECT_EQ(kCopy.GetCurrentElement(), nullptr);
        new CGUIObject(&kCopy, 0, 0, 1, 1, NO_HANDLE);
        CGUIObject* pkSecond = new CGUIObject(&kCopy, 0, 0, 1, 1, NO_HANDLE);
        EXPECT_EQ(kCopy.GetCurrentElement(), pkSecond);
        EXPECT_EQ(kCopy.GetSwipeDistance(), 12.0f);
        CGUIEasing::EasingType_t eType;
        float vDuration = 0;
        kCopy.GetNormalEasing(eType, vDuration);
        EXPECT_EQ(eType, CGUIEasing::EASE_IN_QUAD);
        EXPECT_EQ(vDuration, 300.0f);
        EXPECT_EQ(kCopy.GetNinePatch().GetTop(), 4u);
    }
    EXPECT_EQ(RequestCounts(), "image 2:1 image 5:2");
}

} // namespace
