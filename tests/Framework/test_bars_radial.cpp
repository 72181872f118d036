// The radial bar, the radial slider and the radial progress bar on the
// recording wrapper: the ring and fill angles drawn for both bases and for
// a bar whose start lies below its end, arcs, redraws, copies with bound
// colours; the slider's pointer mapping (ends, outside the sector, one
// percent resolution, no sector at all, the knob under the pointer for
// both bases) and its knob centres against Python's math; the progress
// bar's steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUIProperties.h"
#include "GUIRadialBar.h"
#include "GUIRadialProgressBar.h"
#include "GUIRadialSlider.h"
#include "GUIValue.h"

#include "GUIControlTestHelpers.h"
#include "test_graphs_support.h"
#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;

const CGUIRange::Base_t cBarsRadialMin = CGUIRange::BASE_AT_MINIMUM;
const CGUIRange::Base_t cBarsRadialMax = CGUIRange::BASE_AT_MAXIMUM;

/// A bar at (10, 20), 100 x 100, at 25 of 0 ... 100.
std::unique_ptr<CGUIRadialBar> QuarterBar()
{
    std::unique_ptr<CGUIRadialBar> pkBar(new CGUIRadialBar(nullptr, 10, 20, 100, 100, Handle(3)));
    pkBar->SetRange(0, 100);
    pkBar->SetValue(CGUIValue(25));
    return pkBar;
}

/// A slider at (10, 20), 200 x 200 (centre 110, 120), ring 20 wide, knob 20 x 30.
std::unique_ptr<CGUIRadialSlider> Slider()
{
    std::unique_ptr<CGUIRadialSlider> pkSlider(new CGUIRadialSlider(nullptr, 10, 20, 200, 200, Handle(4)));
    pkSlider->SetKnobImage(Img(IMG_20x30));
    return pkSlider;
}

/// The point at the angle (degrees, counter-clockwise from the right) and
/// distance from the slider's centre.
void PointAt(float vDegrees, float vDistance, float& rvX, float& rvY)
{
    const double dRadians = vDegrees * 3.14159265358979 / 180.0;
    rvX = static_cast<float>(110.0 + vDistance * std::cos(dRadians));
    rvY = static_cast<float>(120.0 - vDistance * std::sin(dRadians));
}

class RadialTest : public CSliderTestBase
{
protected:
    /// The recorded rings (or arcs) with their colours, "Ring ... color=0x...".
    std::vector<std::string> Segments(const char* pcKind)
    {
        std::vector<std::string> kResult;
        for (const std::string& rk : Gfx().StyledStartingWith(pcKind))
        {
            kResult.push_back(rk.substr(0, rk.find(" width=")));
        }
        return kResult;
    }
    /// The centres of the knob blits, in the order drawn.
    std::vector<CGUIPoint> KnobCentres()
    {
        std::vector<CGUIPoint> kCentres;
        for (const std::string& rkTarget : BlitTargets(IMG_20x30))
        {
            float x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(rkTarget.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4)
            {
                kCentres.push_back(CGUIPoint(x + w / 2, y + h / 2));
            }
        }
        return kCentres;
    }
};

// --- radial bar -------------------------------------------------------------------------------

TEST_F(RadialTest, BarDefaults)
{
    CGUIRadialBar kBar;
    EXPECT_EQ(kBar.GetStartAngle(), 180.0f);
    EXPECT_EQ(kBar.GetEndAngle(), 0.0f);
    EXPECT_EQ(kBar.GetTotalAngle(), 180.0f);
    EXPECT_EQ(kBar.GetBarWidth(), 20.0f);
    EXPECT_FALSE(kBar.GetUseArcs());
    EXPECT_FALSE(kBar.IsCenterFilled());
    EXPECT_EQ(kBar.GetUnfilledColor(), 0xFF888888u);
    EXPECT_EQ(kBar.GetFilledColor(), 0xFFFF0000u);
    EXPECT_EQ(kBar.GetColorProperty(CGUIRadialBar::INDEX_FILLEDCOLOR).eType, CT_COLOR);
    EXPECT_EQ(ToStd(kBar.GetXMLTag()), "GUIRadialBar");
}

TEST_F(RadialTest, TheFillRunsFromTheBaseEndTowardsTheOtherInsideTheBar)
{
    const struct
    {
        float vStart, vEnd;
        CGUIRange::Base_t eBase;
        bool bArcs;
        const char* pcUnfilled;
        const char* pcFilled;
    } akCases[] = {
        // The upper half ring; a quarter of it from the left, or from the right.
        {180, 0, cBarsRadialMin, false, "Ring 10 20 110 120 20 180 0 0 1 color=0xFF888888",
         "Ring 10 20 110 120 20 180 135 0 1 color=0xFFFF0000"},
        {180, 0, cBarsRadialMax, false, "Ring 10 20 110 120 20 180 0 0 1 color=0xFF888888",
         "Ring 10 20 110 120 20 0 45 0 1 color=0xFFFF0000"},
        // A start below the end: the fill grows towards the end, within 30 ... 150.
        {30, 150, cBarsRadialMin, false, "Ring 10 20 110 120 20 30 150 0 1 color=0xFF888888",
         "Ring 10 20 110 120 20 30 60 0 1 color=0xFFFF0000"},
        {30, 150, cBarsRadialMax, false, "Ring 10 20 110 120 20 30 150 0 1 color=0xFF888888",
         "Ring 10 20 110 120 20 150 120 0 1 color=0xFFFF0000"},
        // Pies instead of rings.
        {180, 0, cBarsRadialMin, true, "Arc 10 20 110 120 180 0 0 1 color=0xFF888888",
         "Arc 10 20 110 120 180 135 0 1 color=0xFFFF0000"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcFilled);
        std::unique_ptr<CGUIRadialBar> pkBar = QuarterBar();
        pkBar->SetStartAngle(rkCase.vStart);
        pkBar->SetEndAngle(rkCase.vEnd);
        pkBar->SetUseArcs(rkCase.bArcs);
        if (rkCase.eBase == cBarsRadialMax)
        {
            // The base mirrors the value: 75 stands where 25 stood.
            pkBar->SetBase(cBarsRadialMax);
            pkBar->SetValue(CGUIValue(25));
        }
        ASSERT_FLOAT_EQ(pkBar->GetRange().GetLevel(), 0.25f);
        Gfx().ClearRecords();
        EXPECT_TRUE(pkBar->DoDraw());
        EXPECT_EQ(Segments(rkCase.bArcs ? "Arc" : "Ring"),
                  (std::vector<std::string>{rkCase.pcUnfilled, rkCase.pcFilled}));
    }
}

TEST_F(RadialTest, AnglesAndWidthChangeTheDrawingOnlyAtTheNextRedraw)
{
    std::unique_ptr<CGUIRadialBar> pkBar = QuarterBar();
    Gfx().ResetInvalidation();
    pkBar->SetStartAngle(90);
    pkBar->SetEndAngle(-90);
    pkBar->SetBarWidth(5);
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    EXPECT_EQ(pkBar->GetTotalAngle(), 180.0f);
    // A value change redraws the whole bar.
    pkBar->SetValue(CGUIValue(50));
    EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>{"10 20 110 120"});
}

TEST_F(RadialTest, CopiesKeepBoundColoursBoundAndAssignmentKeepsTheRange)
{
    std::unique_ptr<CGUIRadialBar> pkBar = QuarterBar();
    pkBar->SetFilledColor(GUI_PROP_DEFAULT_COLOR);
    pkBar->SetUnfilledColor(0xFF010203u);
    pkBar->SetStartAngle(200);
    pkBar->SetBarWidth(7);
    pkBar->SetUseArcs(true);

    CGUIRadialBar kCopy(*pkBar);
    EXPECT_EQ(kCopy.GetColorProperty(CGUIRadialBar::INDEX_FILLEDCOLOR).eType, CT_PROPERTY);
    EXPECT_EQ(kCopy.GetColorProperty(CGUIRadialBar::INDEX_FILLEDCOLOR).iProperty, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kCopy.GetUnfilledColor(), 0xFF010203u);
    EXPECT_EQ(kCopy.GetStartAngle(), 200.0f);
    EXPECT_EQ(kCopy.GetTotalAngle(), 200.0f);
    EXPECT_EQ(kCopy.GetBarWidth(), 7.0f);
    EXPECT_TRUE(kCopy.GetUseArcs());
    EXPECT_EQ(kCopy.GetRange().GetValue(), 25);
    // The bound colour follows its property in the copy too.
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF445566u);
    EXPECT_EQ(kCopy.GetFilledColor(), 0xFF445566u);
    EXPECT_EQ(pkBar->GetFilledColor(), 0xFF445566u);

    // Assignment takes the looks but keeps the target's range and arcs.
    CGUIRadialBar kTarget(nullptr, 0, 0, 50, 50, Handle(9));
    kTarget.SetRange(0, 10);
    kTarget.SetValue(CGUIValue(4));
    kTarget = *pkBar;
    EXPECT_EQ(kTarget.GetColorProperty(CGUIRadialBar::INDEX_FILLEDCOLOR).iProperty, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kTarget.GetStartAngle(), 200.0f);
    EXPECT_EQ(kTarget.GetRange().GetMaxValue(), 10);
    EXPECT_EQ(kTarget.GetRange().GetValue(), 4);
    EXPECT_FALSE(kTarget.GetUseArcs());
}

// --- radial slider ----------------------------------------------------------------------------

TEST_F(RadialTest, SliderDefaults)
{
    CGUIRadialSlider kSlider;
    EXPECT_EQ(kSlider.GetRange().GetMinValue(), 0);
    EXPECT_EQ(kSlider.GetRange().GetMaxValue(), 100);
    EXPECT_EQ(kSlider.GetRange().GetValue(), 0);
    EXPECT_FALSE(kSlider.IsFocussable());
    EXPECT_EQ(kSlider.GetKnobImage(), DUMMY_IMAGE);
    EXPECT_FALSE(kSlider.IsDoubleEnded());
    EXPECT_EQ(ToStd(kSlider.GetXMLTag()), "GUIRadialSlider");
}

TEST_F(RadialTest, APointerAnywhereSelectsTheLevelOfItsAngle)
{
    // Pointer angle (counter-clockwise from the right) -> value, for the
    // default upper half ring based at the minimum. Below the centre the
    // nearer end counts: up to straight below (270) the start, beyond it
    // the end.
    const struct
    {
        float vAngle;
        int iValue;
    } akCases[] = {{90, 50}, {0, 100}, {180, 0}, {45, 75}, {135, 25}, {270, 0}, {271, 100}, {200, 0}, {350, 100}};
    std::unique_ptr<CGUIRadialSlider> pkSlider = Slider();
    CNotificationCapture kCapture;
    pkSlider->AddValueObserver(&kCapture);
    int iEvent = 0;
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.vAngle);
        pkSlider->SetValue(CGUIValue(37));
        kCapture.Clear();
        float x = 0, y = 0;
        PointAt(rkCase.vAngle, 60, x, y);
        // Every pointer event takes the pointer's angle.
        bool bHandled = false;
        switch (iEvent++ % 4)
        {
        case 0: bHandled = pkSlider->DoButtonDown(x, y); break;
        case 1: bHandled = pkSlider->DoClick(x, y); break;
        case 2: bHandled = pkSlider->DoDrag(1, 1, x, y); break;
        default: bHandled = pkSlider->DoDragEnd(x, y); break;
        }
        EXPECT_TRUE(bHandled);
        EXPECT_EQ(pkSlider->GetRange().GetValue(), rkCase.iValue);
        // One notice of the new value.
        EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{std::to_string(rkCase.iValue) + "@0,0"});
    }
    // Straight below the centre exactly: 270, not beyond it.
    EXPECT_FLOAT_EQ(pkSlider->GetAngle(110, 190), 270.0f);
    pkSlider->DoClick(110, 190);
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 0);
    pkSlider->RemoveValueObserver(&kCapture);
}

TEST_F(RadialTest, PointerLevelsHaveAResolutionOfOnePercent)
{
    std::unique_ptr<CGUIRadialSlider> pkSlider = Slider();
    pkSlider->SetRange(0, 1000);
    float x = 0, y = 0;
    // 120 degrees: 2/3 of the way to the start, 33 percent; not 333.
    PointAt(120, 60, x, y);
    pkSlider->DoClick(x, y);
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 330);
    // The step grid applies after the percent.
    pkSlider->SetStepSize(40);
    PointAt(60, 60, x, y);
    pkSlider->DoClick(x, y);
    EXPECT_EQ(pkSlider->GetRange().GetValue(), 640);
}

TEST_F(RadialTest, KnobCentresLieOnTheMiddleOfTheRing)
{
    // The oracle: Python's math with the constants the slider uses.
    const std::vector<std::string> kOracle = GraphsTest::PythonLines(
        "import math\n"
        "d = 0.017453292\n"
        "for base in (0, 1):\n"
        "    for v in (0, 25, 50, 75, 100):\n"
        "        a = v * 1.8 if base else 180 - v * 1.8\n"
        "        r = 200 / 2 - 20 / 2\n"
        "        print(\"%.4f %.4f\" % (10 + 100 + r * math.cos(a * d), 20 + 100 - r * math.sin(a * d)))\n");
    if (kOracle.empty()) GTEST_SKIP() << "python3 is not available";
    ASSERT_EQ(kOracle.size(), 10u);
    size_t tLine = 0;
    for (CGUIRange::Base_t eBase : {cBarsRadialMin, cBarsRadialMax})
    {
        for (int iValue : {0, 25, 50, 75, 100})
        {
            SCOPED_TRACE(kOracle[tLine]);
            std::unique_ptr<CGUIRadialSlider> pkSlider = Slider();
            pkSlider->SetBase(eBase);
            pkSlider->SetValue(CGUIValue(iValue));
            Gfx().ClearRecords();
            pkSlider->DoDraw();
            const std::vector<CGUIPoint> kCentres = KnobCentres();
            ASSERT_EQ(kCentres.size(), 1u);
            float vX = 0, vY = 0;
            ASSERT_EQ(std::sscanf(kOracle[tLine++].c_str(), "%f %f", &vX, &vY), 2);
            EXPECT_NEAR(kCentres[0].m_vX, vX, 1e-3);
            EXPECT_NEAR(kCentres[0].m_vY, vY, 1e-3);
        }
    }
    // Double-ended: a second knob at the fixed end of the fill (the start
    // angle, left), drawn first.
    std::unique_ptr<CGUIRadialSlider> pkSlider = Slider();
    pkSlider->SetDoubleEnded(true);
    pkSlider->SetValue(CGUIValue(50));
    Gfx().ClearRecords();
    pkSlider->DoDraw();
    const std::vector<CGUIPoint> kCentres = KnobCentres();
    ASSERT_EQ(kCentres.size(), 2u);
    EXPECT_NEAR(kCentres[0].m_vX, 20.0f, 1e-3);
    EXPECT_NEAR(kCentres[0].m_vY, 120.0f, 1e-3);
    EXPECT_NEAR(kCentres[1].m_vX, 110.0f, 1e-3);
    EXPECT_NEAR(kCentres[1].m_vY, 30.0f, 1e-3);
    EXPECT_FLOAT_EQ(pkSlider->GetCurrentDrawAngle(), 90.0f);
    EXPECT_FLOAT_EQ(pkSlider->GetCurrentDrawAngle2(), 180.0f);
}

TEST_F(RadialTest, TheKnobLandsUnderThePointerForBothBasesAndBothDirections)
{
    const struct
    {
        float vStart, vEnd;
        CGUIRange::Base_t eBase;
    } akBars[] = {{180, 0, cBarsRadialMin},
                  {180, 0, cBarsRadialMax},
                  {30, 150, cBarsRadialMin},
                  {30, 150, cBarsRadialMax},
                  {270, -45, cBarsRadialMax}};
    for (const auto& rkBar : akBars)
    {
        for (float vPointer : {40.0f, 90.0f, 140.0f})
        {
            SCOPED_TRACE(std::to_string(rkBar.vStart) + " to " + std::to_string(rkBar.vEnd) + ", base " +
                         std::to_string(rkBar.eBase) + ", pointer at " + std::to_string(vPointer));
            std::unique_ptr<CGUIRadialSlider> pkSlider = Slider();
            pkSlider->SetStartAngle(rkBar.vStart);
            pkSlider->SetEndAngle(rkBar.vEnd);
            pkSlider->SetBase(rkBar.eBase);
            float x = 0, y = 0;
            PointAt(vPointer, 50, x, y);
            pkSlider->DoClick(x, y);
            Gfx().ClearRecords();
            pkSlider->DoDraw();
            const std::vector<CGUIPoint> kCentres = KnobCentres();
            ASSERT_EQ(kCentres.size(), 1u);
            // Within one percent of the sector (the level's resolution).
            const double dKnob =
                std::atan2(120.0 - kCentres[0].m_vY, kCentres[0].m_vX - 110.0) * 180.0 / 3.14159265358979;
            EXPECT_NEAR(dKnob, vPointer, pkSlider->GetTotalAngle() / 100.0 + 1e-3);
        }
    }
}

TEST_F(RadialTest, ASliderWithoutSectorKeepsItsValue)
{
    std::unique_ptr<CGUIRadialSlider> pkSlider = Slider();
    pkSlider->SetStartAngle(45);
    pkSlider->SetEndAngle(45);
    pkSlider->SetValue(CGUIValue(40));
    for (float vAngle : {0.0f, 45.0f, 100.0f, 300.0f})
    {
        float x = 0, y = 0;
        PointAt(vAngle, 60, x, y);
        EXPECT_TRUE(pkSlider->DoButtonDown(x, y));
        EXPECT_TRUE(pkSlider->DoDrag(0, 0, x, y));
        EXPECT_TRUE(pkSlider->DoDragEnd(x, y));
        EXPECT_EQ(pkSlider->GetRange().GetValue(), 40);
    }
    // The bar itself still draws (as a ring of no length).
    Gfx().ClearRecords();
    EXPECT_TRUE(pkSlider->DoDraw());
    EXPECT_EQ(KnobCentres().size(), 1u);
}

TEST_F(RadialTest, SliderValuesRedrawAndKnobImagesAreHeldOnce)
{
    std::unique_ptr<CGUIRadialSlider> pkSlider = Slider();
    EXPECT_EQ(pkSlider->GetKnobWidth(), 20.0f);
    EXPECT_EQ(pkSlider->GetKnobHeight(), 30.0f);
    EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_20x30)), 1);
    pkSlider->SetKnobImage(Img(IMG_20x30));
    EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_20x30)), 1);
    Gfx().ResetInvalidation();
    pkSlider->SetValue(CGUIValue(60));
    EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>{"10 20 210 220"});

    // A copy holds a request of its own; assignment swaps it.
    {
        CGUIRadialSlider kCopy(*pkSlider);
        EXPECT_EQ(kCopy.GetKnobImage(), Img(IMG_20x30));
        EXPECT_EQ(kCopy.GetRange().GetValue(), 60);
        EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_20x30)), 2);
        CGUIRadialSlider kOther(nullptr, 0, 0, 50, 50, Handle(5));
        kOther.SetKnobImage(Img(IMG_8x8));
        kOther = kCopy;
        EXPECT_EQ(kOther.GetKnobImage(), Img(IMG_20x30));
        EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_8x8)), 0);
        EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_20x30)), 3);
    }
    EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_20x30)), 1);
}

// --- radial progress bar ----------------------------------------------------------------------

TEST_F(RadialTest, ProgressStepsStayWithinTheLimitsAndAlwaysReportHandled)
{
    CGUIRadialProgressBar kBar(nullptr, 0, 0, 100, 100, Handle(6));
    EXPECT_EQ(kBar.GetRange().GetMaxValue(), 100);
    EXPECT_FALSE(kBar.IsFocussable());
    EXPECT_FALSE(kBar.IsHighlightable());
    EXPECT_EQ(ToStd(kBar.GetXMLTag()), "GUIRadialProgressBar");
    kBar.SetStepSize(10);
    kBar.SetValue(CGUIValue(100));
    EXPECT_TRUE(kBar.Increase());
    EXPECT_EQ(kBar.GetRange().GetValue(), 100);
    EXPECT_TRUE(kBar.Decrease());
    EXPECT_EQ(kBar.GetRange().GetValue(), 90);
    // It draws like any radial bar.
    Gfx().ClearRecords();
    EXPECT_TRUE(kBar.DoDraw());
    EXPECT_EQ(Gfx().CallsStartingWith("Ring").size(), 2u);
    // Its own size setters (reached through the object) set only the size.
    CGUIObject& rkObject = kBar;
    rkObject.SetWidth(60);
    rkObject.SetHeight(40);
    EXPECT_EQ(kBar.GetWidth(), 60.0f);
    EXPECT_EQ(kBar.GetHeight(), 40.0f);
    EXPECT_EQ(kBar.GetRange().GetValue(), 90);
}

} // namespace
