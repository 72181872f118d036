// The gauge on the recording wrapper: needle angles for both bases (in
// floating point), the drawn needle with its shadow and hub and the line
// width given back, needle and dial images, the partial redraw of the old
// and the new needle only (nothing for a hidden gauge), and the simulation
// on the step-mode clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUIGauge.h"
#include "GUIValue.h"

#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;

const CGUIRange::Base_t cMin = CGUIRange::BASE_AT_MINIMUM;
const CGUIRange::Base_t cMax = CGUIRange::BASE_AT_MAXIMUM;

/// A gauge at (10, 20), 200 x 100 (centre 110, 70), 0 ... 100 over 0 ... 180
/// degrees, needle 50 long and 3 wide.
CGUIGauge* NewGauge(CGUICompositeObject* pkParent)
{
    return new CGUIGauge(pkParent, 10, 20, 200, 100, 0, 100, 0.0f, 180.0f, DUMMY_IMAGE, 50.0f, Handle(3));
}

std::unique_ptr<CGUIGauge> Gauge()
{
    return std::unique_ptr<CGUIGauge>(NewGauge(nullptr));
}

struct Box_t
{
    float x1, y1, x2, y2;
};

class GaugeTest : public CSliderTestBase
{
protected:
    /// The invalidated rectangles as numbers.
    std::vector<Box_t> Invalidated()
    {
        std::vector<Box_t> kBoxes;
        for (const std::string& rk : Gfx().InvalidatedRects())
        {
            Box_t k;
            if (std::sscanf(rk.c_str(), "%f %f %f %f", &k.x1, &k.y1, &k.x2, &k.y2) == 4) kBoxes.push_back(k);
        }
        return kBoxes;
    }
    void ExpectInvalidated(const Box_t& rkExpected)
    {
        const std::vector<Box_t> kBoxes = Invalidated();
        ASSERT_EQ(kBoxes.size(), 1u);
        EXPECT_NEAR(kBoxes[0].x1, rkExpected.x1, 1e-3);
        EXPECT_NEAR(kBoxes[0].y1, rkExpected.y1, 1e-3);
        EXPECT_NEAR(kBoxes[0].x2, rkExpected.x2, 1e-3);
        EXPECT_NEAR(kBoxes[0].y2, rkExpected.y2, 1e-3);
    }
};

TEST_F(GaugeTest, Defaults)
{
    CGUIGauge kGauge;
    EXPECT_EQ(kGauge.GetRange().GetMinValue(), 0);
    EXPECT_EQ(kGauge.GetRange().GetMaxValue(), 100);
    EXPECT_EQ(kGauge.GetRange().GetValue(), 0);
    EXPECT_EQ(kGauge.GetMinAngle(), 0.0f);
    EXPECT_EQ(kGauge.GetMaxAngle(), 180.0f);
    EXPECT_EQ(kGauge.GetAngle(), 0.0f);
    EXPECT_EQ(kGauge.GetNeedleLength(), 50.0f);
    EXPECT_EQ(kGauge.GetNeedleWidth(), 3.0f);
    EXPECT_EQ(kGauge.GetNeedleColor(), 0xFFFF0000u);
    EXPECT_EQ(kGauge.GetShadowColor(), 0x88222222u);
    EXPECT_EQ(kGauge.GetGaugeImage(), DUMMY_IMAGE);
    EXPECT_EQ(kGauge.GetNeedleImage(), DUMMY_IMAGE);
    EXPECT_FALSE(kGauge.GetSimulate());
    EXPECT_FALSE(kGauge.IsHighlightable());
    EXPECT_EQ(ToStd(kGauge.GetXMLTag()), "GUIGauge");
    // The tip of the needle at rest points left.
    EXPECT_FLOAT_EQ(kGauge.GetEndX(), 50.0f);
}

TEST_F(GaugeTest, TheNeedleTurnsClockwiseFromTheLeft)
{
    const struct
    {
        CGUIRange::Base_t eBase;
        int iMax, iValue;
        float vAngle;
    } akCases[] = {{cMin, 100, 50, 90}, {cMin, 100, 25, 45},  {cMin, 100, 0, 0},   {cMin, 100, 100, 180},
                   {cMax, 100, 25, 135}, {cMax, 100, 100, 0}, {cMin, 1000, 1, 0.18f}, {cMin, 1000, 999, 179.82f}};
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.iValue) + " of " + std::to_string(rkCase.iMax));
        std::unique_ptr<CGUIGauge> pkGauge = Gauge();
        pkGauge->SetRange(0, rkCase.iMax);
        pkGauge->SetBase(rkCase.eBase);
        pkGauge->SetValue(CGUIValue(rkCase.iValue));
        EXPECT_NEAR(pkGauge->GetAngle(), rkCase.vAngle, 1e-4);
    }
    // 135 degrees is up and to the right: the tip at the centre minus
    // (50 cos 135, 50 sin 135).
    std::unique_ptr<CGUIGauge> pkGauge = Gauge();
    pkGauge->SetBase(cMax);
    pkGauge->SetValue(CGUIValue(25));
    EXPECT_NEAR(pkGauge->GetEndX(), -35.3553f, 1e-3);
    EXPECT_NEAR(pkGauge->GetEndY(), 35.3553f, 1e-3);
    // A range of one value keeps the needle where it was.
    pkGauge->SetRange(40, 40);
    EXPECT_NEAR(pkGauge->GetAngle(), 135.0f, 1e-4);
}

TEST_F(GaugeTest, TheDrawnNeedleHasAShadowAndAHubAndGivesTheLineWidthBack)
{
    std::unique_ptr<CGUIGauge> pkGauge = Gauge();
    pkGauge->SetValue(CGUIValue(50));
    Gfx().SetLineWidth(7);
    Gfx().ClearRecords();
    EXPECT_TRUE(pkGauge->DoDraw());
    // Straight up, the tip 50 above the centre; the shadow 3 lower.
    EXPECT_EQ(Gfx().m_kStyled, (std::vector<std::string>{
                                   "LineWidth 3",
                                   "Line 110 73 110 23 255 color=0x88222222 width=3",
                                   "Ellipse 105 65 115 75 1 color=0xFEEEEEEE width=3",
                                   "Line 110 70 110 20 255 color=0xFFFF0000 width=3",
                                   "LineWidth 7",
                               }));
    EXPECT_EQ(Gfx().GetLineWidth(), 7.0f);
}

TEST_F(GaugeTest, ImagesForDialAndNeedle)
{
    std::unique_ptr<CGUIGauge> pkGauge(
        new CGUIGauge(nullptr, 10, 20, 200, 100, 0, 100, 0.0f, 180.0f, Img(IMG_40x40), Img(IMG_50x20), Handle(3)));
    EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_40x40)), 1);
    EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_50x20)), 1);
    pkGauge->SetValue(CGUIValue(50));
    Gfx().ClearRecords();
    pkGauge->DoDraw();
    // The dial stretched over the gauge; the needle at its size in the
    // middle, turned by the angle about its centre.
    EXPECT_EQ(BlitTargets(IMG_40x40), std::vector<std::string>{"10 20 200 100"});
    EXPECT_EQ(Gfx().CallsStartingWith("Blit 1 "),
              std::vector<std::string>{"Blit 1 0 0 50 20 85 60 50 20 255 90 0.5 0.5"});
    EXPECT_TRUE(Gfx().CallsStartingWith("Line").empty());
    // Same image again: no new request; another one swaps.
    pkGauge->SetNeedleImage(Img(IMG_50x20));
    EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_50x20)), 1);
    pkGauge->SetGaugeImage(Img(IMG_8x8));
    EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_40x40)), 0);
    EXPECT_EQ(pkGauge->GetGaugeImage(), Img(IMG_8x8));
}

TEST_F(GaugeTest, AValueChangeRedrawsTheOldAndTheNewNeedleOnly)
{
    // Left (tip 60, 70) to right (tip 160, 70): each needle's box widened
    // by 3, and by 6 to the right and below for the shadow; the two merge.
    std::unique_ptr<CGUIGauge> pkGauge = Gauge();
    Gfx().ResetInvalidation();
    pkGauge->SetValue(CGUIValue(100));
    ExpectInvalidated({57, 67, 166, 76});
    // Left to straight up (tip 110, 20): the new box is cut at the gauge's top.
    pkGauge->SetValue(CGUIValue(0));
    Gfx().ResetInvalidation();
    pkGauge->SetValue(CGUIValue(50));
    ExpectInvalidated({57, 20, 116, 76});

    // A needle image: the box of the image turned about the centre; 50 x 20
    // lying (0 degrees), then standing (90 degrees).
    pkGauge->SetValue(CGUIValue(0));
    pkGauge->SetNeedleImage(Img(IMG_50x20));
    Gfx().ResetInvalidation();
    pkGauge->SetValue(CGUIValue(50));
    ExpectInvalidated({85, 45, 135, 95});

    // Nothing when the gauge or its parent is hidden.
    std::unique_ptr<CGUICompositeObject> pkParent(new CGUICompositeObject(nullptr, 0, 0, 300, 200, Handle(1)));
    CGUIGauge* pkChild = NewGauge(pkParent.get());
    pkParent->SetInvisible(true);
    Gfx().ResetInvalidation();
    pkChild->SetValue(CGUIValue(70));
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    EXPECT_NEAR(pkChild->GetAngle(), 126.0f, 1e-4);
    pkParent->SetInvisible(false);
    pkChild->SetInvisible(true);
    Gfx().ResetInvalidation();
    pkChild->SetValue(CGUIValue(20));
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
}

TEST_F(GaugeTest, TheSimulationSwingsTheValueOnTheTimer)
{
    std::unique_ptr<CGUIGauge> pkGauge = Gauge();
    pkGauge->SetSimulate(true);
    EXPECT_TRUE(pkGauge->IsAnimating());
    // 101 x |cos(t / 5000)| from the first step on, clamped by the range.
    Tick(CGUIGauge::SIMULATION_INTERVAL);
    EXPECT_EQ(pkGauge->GetRange().GetValue(), 100);
    Tick(2500);
    EXPECT_EQ(pkGauge->GetRange().GetValue(), 88);
    Tick(5354);
    EXPECT_EQ(pkGauge->GetRange().GetValue(), 0);
    EXPECT_NEAR(pkGauge->GetAngle(), 0.0f, 1e-4);
    pkGauge->SetSimulate(false);
    EXPECT_FALSE(pkGauge->IsAnimating());
    Tick(1000);
    EXPECT_EQ(pkGauge->GetRange().GetValue(), 0);

    // A new simulation starts its swing afresh; without one the timer runs
    // the bar's value animation.
    pkGauge->SetSimulate(true);
    Tick(CGUIGauge::SIMULATION_INTERVAL);
    EXPECT_EQ(pkGauge->GetRange().GetValue(), 100);
    pkGauge->SetSimulate(false);
    pkGauge->SetAnimationSpeed(30);
    pkGauge->AnimateToValue(40);
    for (int i = 0; i < 3; ++i) Tick(pkGauge->GetAnimationInterval());
    EXPECT_EQ(pkGauge->GetRange().GetValue(), 40);
    EXPECT_FALSE(pkGauge->IsAnimating());
}

} // namespace
