// Streams of the radial slider, the radial progress bar (with the radial
// bar's block), the progress bar and the gauge: round trips in every form
// through the factory, one fixture per older class version (assembled from
// the parts the classes write), refused versions, streams cut after every
// element, and what reading does to the timer and the image requests of an
// existing control.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GUIGauge.h"
#include "GUIProgressBar.h"
#include "GUIProperties.h"
#include "GUIRadialProgressBar.h"
#include "GUIRadialSlider.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"

#include "GUITestStreams.h"
#include "test_graphs_support.h"
#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;
typedef CGUIProgressBar PB;

/// What fnWrite writes with the active writer, as XML.
std::string Written(const std::function<void(CGUIStreamWriter&)>& fnWrite)
{
    // Hands the writer singleton to fnWrite inside an XML WriteStream capture, so single fields
    // can be written in any order and spliced into hand-built control bodies next to blocks the
    // controls write themselves.
    return WriteStream(XMLForm(), [&] { fnWrite(CGUIStreamWriter::GetInstance()); });
}

// Each test gets new copies of the four controls below, so a test that changes one (the gauge's
// simulation, the progress bar's type) leaves the other tests alone.
class BarStreamTest : public CSliderTestBase
{
protected:
    void SetUp() override
    {
        CSliderTestBase::SetUp();
        // The slider, bar, progress bar and gauge have handles 5 to 8, which the round trips use
        // to check that the ID survives.
        m_pkSlider.reset(new CGUIRadialSlider(nullptr, 1, 2, 160, 150, Handle(5)));
        m_pkSlider->SetStepSize(5);
        m_pkSlider->SetValue(CGUIValue(40));
        m_pkSlider->SetStartAngle(200);
        // From 200 down to -20 the loaded slider reports a total angle of 200 - (-20) = 220.
        m_pkSlider->SetEndAngle(-20);
        m_pkSlider->SetBarWidth(12);
        m_pkSlider->SetUseArcs(true);
        // The filled colour is set as a property reference, and the round trip checks the property
        // index rather than a resolved colour.
        m_pkSlider->SetFilledColor(GUI_PROP_DEFAULT_COLOR);
        m_pkSlider->SetUnfilledColor(0xFF102030u);
        // The knob image is 20 wide, which the loaded slider reports as its knob width of 20.
        m_pkSlider->SetKnobImage(Img(IMG_20x30));

        m_pkRadial.reset(new CGUIRadialProgressBar(nullptr, 3, 4, 90, 90, Handle(6)));
        m_pkRadial->SetBase(CGUIRange::BASE_AT_MAXIMUM);
        m_pkRadial->SetValue(CGUIValue(70));
        m_pkRadial->SetEndAngle(-90);

        // Vertical activity bar, running back and forth, with both images.
        m_pkProgress.reset(new PB(nullptr, 3, 4, 30, 220, Img(IMG_50x20), Img(IMG_30x10), Handle(7)));
        m_pkProgress->SetVertical(true);
        // The rectangle's corners (5,6) and (23,206) come back as position 5,6 with width 23 - 5 =
        // 18 and height 206 - 6 = 200.
        m_pkProgress->SetBarRect(CGUIRect(5, 6, 23, 206));
        m_pkProgress->SetStepSize(10);
        m_pkProgress->SetValue(CGUIValue(40));
        // The 45 ms interval is the step time that the timer test ticks by.
        m_pkProgress->SetAnimationInterval(45);
        m_pkProgress->SetLoopMode(PB::LM_REVERTLOOP_MODE);
        m_pkProgress->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
        m_pkProgress->GetNinePatch().Assign(1, 2, 3, 4);
        // The foreground colour is a property, so ExpectProgressFields with bOwnColor true checks
        // the property type and index.
        m_pkProgress->SetForegroundColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);

        // The range is 0 to 200 and the needle sweeps -30 to 210 degrees, so a value of 50 maps to
        // -30 + 50 / 200 * 240 = 30 degrees.
        m_pkGauge.reset(new CGUIGauge(nullptr, 1, 2, 120, 80, 0, 200, -30.0f, 210.0f, Img(IMG_40x40), Img(IMG_50x20),
                                      Handle(8)));
        m_pkGauge->SetValue(CGUIValue(50));
        m_pkGauge->SetNeedleLength(40);
        m_pkGauge->SetNeedleWidth(4);
        m_pkGauge->SetNeedleColor(0xFF00FF00u);
        m_pkGauge->SetShadowColor(0x44112233u);
    }
    // The controls are released before the base class's TearDown runs, so anything that runs there
    // sees their images already freed.
    void TearDown() override
    {
        m_pkSlider.reset();
        m_pkRadial.reset();
        m_pkProgress.reset();
        m_pkGauge.reset();
        CSliderTestBase::TearDown();
    }

    /// The abstract bar's block of the bar, as XML.
    static std::string BarBlock(CGUIAbstractBar& rkBar)
    {
        // The qualified call skips virtual dispatch and writes only the abstract bar's part, so
        // older-version fixtures can put that block before or after the class's own fields.
        return WriteStream(XMLForm(), [&] { rkBar.CGUIAbstractBar::WriteToStream(false); });
    }

    std::unique_ptr<CGUIRadialSlider> m_pkSlider;
    std::unique_ptr<CGUIRadialProgressBar> m_pkRadial;
    std::unique_ptr<PB> m_pkProgress;
    std::unique_ptr<CGUIGauge> m_pkGauge;
};

// bOwnColor is false for the older streams built below: they write no foreground colour, and the
// loaded bar then reports 0xFF1177FF.
void ExpectProgressFields(const PB& rkLoaded, bool bOwnColor)
{
    EXPECT_TRUE(rkLoaded.IsVertical());
    EXPECT_EQ(rkLoaded.GetBarXPos(), 5.0f);
    EXPECT_EQ(rkLoaded.GetBarYPos(), 6.0f);
    EXPECT_EQ(rkLoaded.GetBarWidth(), 18.0f);
    EXPECT_EQ(rkLoaded.GetBarHeight(), 200.0f);
    EXPECT_EQ(rkLoaded.GetTypeOfProgressBar(), PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    EXPECT_EQ(rkLoaded.GetLoopMode(), PB::LM_REVERTLOOP_MODE);
    EXPECT_EQ(rkLoaded.GetBackgroundImage(), Img(IMG_50x20));
    EXPECT_EQ(rkLoaded.GetForegroundImage(), Img(IMG_30x10));
    EXPECT_EQ(rkLoaded.GetNinePatch().GetRight(), 4u);
    EXPECT_EQ(rkLoaded.GetRange().GetValue(), 40);
    EXPECT_EQ(rkLoaded.GetAnimationInterval(), 45u);
    // An activity bar read runs.
    EXPECT_TRUE(rkLoaded.IsAnimating());
    if (bOwnColor)
    {
        EXPECT_EQ(rkLoaded.GetColorProperty(PB::INDEX_FOREGROUNDCOLOR).eType, CT_PROPERTY);
        EXPECT_EQ(rkLoaded.GetColorProperty(PB::INDEX_FOREGROUNDCOLOR).iProperty, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    }
    else
    {
        EXPECT_EQ(rkLoaded.GetForegroundColor(), 0xFF1177FFu);
    }
}

void ExpectGaugeFields(const CGUIGauge& rkLoaded)
{
    EXPECT_EQ(rkLoaded.GetRange().GetMaxValue(), 200);
    EXPECT_EQ(rkLoaded.GetRange().GetValue(), 50);
    EXPECT_EQ(rkLoaded.GetMinAngle(), -30.0f);
    EXPECT_EQ(rkLoaded.GetMaxAngle(), 210.0f);
    // The needle angle is traced from the value: 50 of 0 to 200 over the 240 degree sweep from -30
    // gives 30.
    EXPECT_FLOAT_EQ(rkLoaded.GetAngle(), 30.0f);
    EXPECT_EQ(rkLoaded.GetGaugeImage(), Img(IMG_40x40));
    EXPECT_EQ(rkLoaded.GetNeedleImage(), Img(IMG_50x20));
    EXPECT_EQ(rkLoaded.GetNeedleLength(), 40.0f);
    EXPECT_EQ(rkLoaded.GetNeedleColor(), 0xFF00FF00u);
    // The needle end's x offset is the length 40 times cos 30 degrees (0.8660254), about 34.64.
    EXPECT_NEAR(rkLoaded.GetEndX(), 40.0f * 0.8660254f, 1e-4);
}

TEST_F(BarStreamTest, EveryClassRoundTripsThroughEveryForm)
{
    RoundTripAllForms(*m_pkSlider, [](const CGUIRadialSlider&, CGUIRadialSlider& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetRange().GetValue(), 40);
        EXPECT_EQ(rkLoaded.GetRange().GetStepSize(), 5u);
        EXPECT_EQ(rkLoaded.GetStartAngle(), 200.0f);
        EXPECT_EQ(rkLoaded.GetEndAngle(), -20.0f);
        EXPECT_EQ(rkLoaded.GetTotalAngle(), 220.0f);
        EXPECT_EQ(rkLoaded.GetBarWidth(), 12.0f);
        EXPECT_TRUE(rkLoaded.GetUseArcs());
        EXPECT_EQ(rkLoaded.GetColorProperty(CGUIRadialBar::INDEX_FILLEDCOLOR).iProperty, GUI_PROP_DEFAULT_COLOR);
        EXPECT_EQ(rkLoaded.GetUnfilledColor(), 0xFF102030u);
        EXPECT_EQ(rkLoaded.GetKnobImage(), Img(IMG_20x30));
        EXPECT_EQ(rkLoaded.GetKnobWidth(), 20.0f);
        EXPECT_EQ(rkLoaded.GetID(), Handle(5));
        EXPECT_FALSE(rkLoaded.IsFocussable());
    });
    RoundTripAllForms(*m_pkRadial, [](const CGUIRadialProgressBar&, CGUIRadialProgressBar& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetRange().GetBase(), CGUIRange::BASE_AT_MAXIMUM);
        EXPECT_EQ(rkLoaded.GetRange().GetValue(), 70);
        EXPECT_EQ(rkLoaded.GetEndAngle(), -90.0f);
        EXPECT_EQ(rkLoaded.GetWidth(), 90.0f);
    });
    RoundTripAllForms(*m_pkProgress, [](const PB&, PB& rkLoaded) { ExpectProgressFields(rkLoaded, true); });
    // The needle colour is switched to a property and simulation is turned on only for this round
    // trip. ExpectGaugeFields, used by the other tests, expects the fixed colour.
    m_pkGauge->SetNeedleColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
    m_pkGauge->SetSimulate(true);
    RoundTripAllForms(*m_pkGauge, [](const CGUIGauge&, CGUIGauge& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetColorProperty(CGUIGauge::INDEX_COLOR_NEEDLE).iProperty, GUI_PROP_DEFAULT_PRESSED_COLOR);
        EXPECT_EQ(rkLoaded.GetShadowColor(), 0x44112233u);
        EXPECT_EQ(rkLoaded.GetNeedleWidth(), 4.0f);
        EXPECT_TRUE(rkLoaded.GetSimulate());
        // A gauge read with simulation on is running its timer right after the read.
        EXPECT_TRUE(rkLoaded.IsAnimating());
        EXPECT_EQ(rkLoaded.GetGaugeImage(), Img(IMG_40x40));
    });
}

TEST_F(BarStreamTest, OlderVersionsOfTheProgressBarReadTheirOwnOrder)
{
    // The current abstract bar block is reused unchanged; only the progress bar's own fields are
    // rebuilt in the older order.
    const std::string kBar = BarBlock(*m_pkProgress);
    const std::string kFields = Written([](CGUIStreamWriter& rk) {
        rk.WriteFloat(5, "BarX");
        rk.WriteFloat(6, "BarY");
        rk.WriteFloat(18, "BarWidth");
        rk.WriteFloat(200, "BarHeight");
        rk.WriteInt(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY, "ProgressBarType");
        rk.WriteInt(PB::LM_REVERTLOOP_MODE, "LoopMode");
        rk.WriteImageID(Img(IMG_50x20), "ImageBackground");
        rk.WriteImageID(Img(IMG_30x10), "ImageForeground");
        // The nine-patch writes its own block through the same active writer, in the place the
        // older versions expect it.
        CGUINinePatch(1, 2, 3, 4).WriteToStream();
        rk.WriteBool(true, "DrawVertical");
    });
    // Version 5 (index 0) puts the fields before the bar block with no wrapper. Version 6 (index
    // 1) puts the bar block first and wraps the fields in a GUIProgressBar element.
    const std::string akBodies[] = {kFields + kBar, kBar + "<GUIProgressBar>\n" + kFields + "</GUIProgressBar>\n"};
    for (unsigned int uiVersion : {5u, 6u})
    {
        SCOPED_TRACE(uiVersion);
        std::unique_ptr<PB> pkLoaded =
            ReadXML(ControlElement("GUIProgressBar", -1, uiVersion, akBodies[uiVersion - 5]), &LoadControl<PB>);
        ASSERT_TRUE(pkLoaded);
        // These streams carry no foreground colour, hence false.
        ExpectProgressFields(*pkLoaded, false);
    }
    // "DrawVertical" false gives a horizontal bar.
    std::unique_ptr<PB> pkHorizontal =
        ReadXML(ControlElement("GUIProgressBar", -1, 5, GraphsTest::WithField(kFields, "DrawVertical", "0") + kBar),
                &LoadControl<PB>);
    ASSERT_TRUE(pkHorizontal);
    EXPECT_FALSE(pkHorizontal->IsVertical());
}

TEST_F(BarStreamTest, OlderVersionsOfTheGaugeReadTheirOwnOrderWithFixedColours)
{
    const std::string kBar = BarBlock(*m_pkGauge);
    // Only version 3 writes ShadowColor and NeedleWidth. Versions 1 and 2 leave them to the values
    // the cases expect, 0x88222222 and 3.
    const auto fnFields = [](unsigned int uiVersion) {
        return Written([uiVersion](CGUIStreamWriter& rk) {
            rk.WriteFloat(-30, "MinAngle");
            rk.WriteFloat(210, "MaxAngle");
            rk.WriteImageID(Img(IMG_40x40), "GaugeImageID");
            rk.WriteImageID(Img(IMG_50x20), "NeedleImageID");
            rk.WriteHex(0xFF00FF00u, "NeedleColor");
            if (uiVersion == 3) rk.WriteHex(0x44112233u, "ShadowColor");
            rk.WriteFloat(40, "NeedleLength");
            if (uiVersion == 3) rk.WriteFloat(4, "NeedleWidth");
            rk.WriteBool(false, "Simulate");
        });
    };
    const struct
    {
        unsigned int uiVersion;
        std::string kBody;
        unsigned int uiShadow;
        float vWidth;
    } akCases[] = {
        {3, kBar + "<GUIGauge>\n" + fnFields(3) + "</GUIGauge>\n", 0x44112233u, 4},
        {2, kBar + "<GUIGauge>\n" + fnFields(2) + "</GUIGauge>\n", 0x88222222u, 3},
        {1, fnFields(1) + kBar, 0x88222222u, 3},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.uiVersion);
        std::unique_ptr<CGUIGauge> pkLoaded =
            ReadXML(ControlElement("GUIGauge", -12, rkCase.uiVersion, rkCase.kBody), &LoadControl<CGUIGauge>);
        ASSERT_TRUE(pkLoaded);
        ExpectGaugeFields(*pkLoaded);
        // The older versions write the needle colour with WriteHex, so it loads as a fixed colour
        // and never as a property.
        EXPECT_EQ(pkLoaded->GetColorProperty(CGUIGauge::INDEX_COLOR_NEEDLE).eType, CT_COLOR);
        EXPECT_EQ(pkLoaded->GetShadowColor(), rkCase.uiShadow);
        EXPECT_EQ(pkLoaded->GetNeedleWidth(), rkCase.vWidth);
        // Every older fixture writes Simulate false, so no timer runs after the read.
        EXPECT_FALSE(pkLoaded->IsAnimating());
    }
}

TEST_F(BarStreamTest, VersionsOutsideTheRangeAreRefused)
{
    const std::string kSlider = WriteXML(*m_pkSlider);
    ExpectVersionRefused(WithClassVersion(kSlider, 2), &LoadControl<CGUIRadialSlider>,
                         VersionRefusedTrace("GUIRadialSlider", 1, 2));
    ExpectVersionRefused(WithClassVersion(kSlider, 0), &LoadControl<CGUIRadialSlider>,
                         VersionRefusedTrace("GUIRadialSlider", 1, 0, 1));
    // The radial bar's block is the second class version.
    ExpectVersionRefused(GraphsTest::WithField(kSlider, "ClassVersion", "2", 1), &LoadControl<CGUIRadialSlider>,
                         VersionRefusedTrace("GUIRadialSlider", 1, 2));
    ExpectVersionRefused(GraphsTest::WithField(kSlider, "ClassVersion", "0", 1), &LoadControl<CGUIRadialSlider>,
                         VersionRefusedTrace("GUIRadialSlider", 1, 0, 1));
    const std::string kRadial = WriteXML(*m_pkRadial);
    ExpectVersionRefused(WithClassVersion(kRadial, 2), &LoadControl<CGUIRadialProgressBar>,
                         VersionRefusedTrace("GUIRadialProgressBar", 1, 2));
    ExpectVersionRefused(WithClassVersion(kRadial, 0), &LoadControl<CGUIRadialProgressBar>,
                         VersionRefusedTrace("GUIRadialProgressBar", 1, 0, 1));
    const std::string kProgress = WriteXML(*m_pkProgress);
    // The progress bar refuses 8 above and 4 below, just outside versions 5 and 6, which the test
    // above reads.
    ExpectVersionRefused(WithClassVersion(kProgress, 8), &LoadControl<PB>, VersionRefusedTrace("GUIProgressBar", 7, 8));
    ExpectVersionRefused(WithClassVersion(kProgress, 4), &LoadControl<PB>,
                         VersionRefusedTrace("GUIProgressBar", 7, 4, 5));
    // The gauge refuses 5; versions 1 to 3 are read above.
    ExpectVersionRefused(WithClassVersion(WriteXML(*m_pkGauge), 5), &LoadControl<CGUIGauge>,
                         VersionRefusedTrace("GUIGauge", 4, 5));
}

TEST_F(BarStreamTest, CutStreamsLeaveNoRequestBehind)
{
    CutObjectAfterEveryElement(*m_pkSlider);
    CutObjectAfterEveryElement(*m_pkRadial);
    CutObjectAfterEveryElement(*m_pkProgress);
    CutObjectAfterEveryElement(*m_pkGauge);

    // Existing controls that read a cut stream keep their images and free
    // each once when they go (the fixture checks the counts).
    CGUIRadialSlider kSlider(nullptr, 0, 0, 50, 50, Handle(1));
    kSlider.SetKnobImage(Img(IMG_8x8));
    PB kProgress(nullptr, 0, 0, 50, 10, Img(IMG_8x8), Img(IMG_200x100), Handle(2));
    CGUIGauge kGauge(nullptr, 0, 0, 50, 50, 0, 10, 0.0f, 90.0f, Img(IMG_200x100), Img(IMG_8x8), Handle(3));
    // Each cut stream is read into an existing control rather than a new one, so the control's
    // current images meet a read that fails partway.
    const auto fnCut = [](CGUIObject& rkSource, CGUIObject& rkTarget) {
        CutAfterEveryElement([&] { rkSource.WriteToStream(false); },
                             [&] {
                                 rkTarget.ReadFromStream();
                                 return false;
                             });
    };
    fnCut(*m_pkSlider, kSlider);
    fnCut(*m_pkProgress, kProgress);
    fnCut(*m_pkGauge, kGauge);
    EXPECT_EQ(kSlider.GetKnobImage(), Img(IMG_8x8));
    EXPECT_EQ(kProgress.GetBackgroundImage(), Img(IMG_8x8));
    EXPECT_EQ(kProgress.GetForegroundImage(), Img(IMG_200x100));
    EXPECT_EQ(kGauge.GetGaugeImage(), Img(IMG_200x100));
    EXPECT_EQ(kGauge.GetNeedleImage(), Img(IMG_8x8));
    // IMG_8x8 is held by the slider's knob, the progress bar's background and the gauge's needle:
    // three requests, so the cut reads neither added nor dropped one.
    EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_8x8)), 3);
}

TEST_F(BarStreamTest, ReadingStartsAndStopsTheTimerOfActivityAndSimulation)
{
    // An activity bar read runs; read again as a normal bar it stops.
    const std::string kActivity = WriteStream(XMLForm(), [&] { m_pkProgress->WriteToStream(false); });
    m_pkProgress->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_NORMAL);
    const std::string kNormal = WriteStream(XMLForm(), [&] { m_pkProgress->WriteToStream(false); });
    PB kBar(nullptr, 0, 0, 50, 10, Handle(2));
    // Reads into an existing object and returns what ReadXML returns.
    const auto fnRead = [](CGUIObject& rkTarget, const std::string& kStream) {
        return ReadXML(kStream, [&] {
            rkTarget.ReadFromStream();
            return true;
        });
    };
    ASSERT_TRUE(fnRead(kBar, kActivity));
    EXPECT_TRUE(kBar.IsAnimating());
    // Reading the activity stream a second time leaves the timer running; the read does not toggle
    // it.
    ASSERT_TRUE(fnRead(kBar, kActivity));
    EXPECT_TRUE(kBar.IsAnimating());
    // It steps at its interval (45 ms), back and forth from 40.
    Tick(45);
    // One 45 ms tick moves the value one step of 10, from 40 to 50.
    EXPECT_EQ(kBar.GetRange().GetValue(), 50);
    ASSERT_TRUE(fnRead(kBar, kNormal));
    EXPECT_FALSE(kBar.IsAnimating());
    Tick(45);
    // The normal stream carries the value 40, and with the timer stopped the tick leaves it there.
    EXPECT_EQ(kBar.GetRange().GetValue(), 40);

    // A gauge read with "Simulate" runs every 20 ms; read without, it stops.
    m_pkGauge->SetSimulate(true);
    const std::string kSimulating = WriteStream(XMLForm(), [&] { m_pkGauge->WriteToStream(false); });
    m_pkGauge->SetSimulate(false);
    // A default-constructed gauge, so the values checked afterwards can only come from the
    // streams.
    CGUIGauge kGauge;
    ASSERT_TRUE(fnRead(kGauge, kSimulating));
    EXPECT_TRUE(kGauge.GetSimulate());
    EXPECT_TRUE(kGauge.IsAnimating());
    // This stream is written after SetSimulate(false). ExpectGaugeFields then checks that the rest
    // of the fields still match the fixture's gauge.
    ASSERT_TRUE(fnRead(kGauge, WriteStream(XMLForm(), [&] { m_pkGauge->WriteToStream(false); })));
    EXPECT_FALSE(kGauge.IsAnimating());
    ExpectGaugeFields(kGauge);
}

} // namespace
