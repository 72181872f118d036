// Streams of the range slider, circular slider, knob and segment bar: round
// trips in every form through the factory, the older versions (a fixture
// each, made from what the current version writes), refused versions,
// streams cut after every element, and what reading again does to the
// image requests and the observers of an existing control.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUICircularSlider.h"
#include "GUIKnob.h"
#include "GUIRangeSlider.h"
#include "GUISegmentBar.h"
#include "GUIValue.h"

#include "GUITestStreams.h"
#include "test_knobs_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;

/// The text from kFrom up to (not including) kTo replaced by kWith.
std::string Spliced(const std::string& kText, const std::string& kFrom, const std::string& kTo,
                    const std::string& kWith)
{
    // Finds kTo only from kFrom onward, so the end marker must follow the start marker. If either
    // is missing, both expectations report it and the text comes back unchanged. For example,
    // Spliced("a<X>1</X><Y>", "<X>", "<Y>", "<Z/>") gives "a<Z/><Y>".
    const size_t tFrom = kText.find(kFrom);
    const size_t tTo = kText.find(kTo, tFrom);
    EXPECT_NE(tFrom, std::string::npos) << kFrom;
    EXPECT_NE(tTo, std::string::npos) << kTo;
    if (tFrom == std::string::npos || tTo == std::string::npos) return kText;
    return kText.substr(0, tFrom) + kWith + kText.substr(tTo);
}

// Each overload gathers a control's image IDs in the order its GetImages fills them, so one
// EXPECT_EQ compares them all.
std::vector<int> KnobsStreamImagesOf(const CGUIRangeSlider& rk)
{
    ImageResource_t a, b, c;
    rk.GetImages(a, b, c);
    return {a, b, c};
}

std::vector<int> KnobsStreamImagesOf(const CGUICircularSlider& rk)
{
    ImageResource_t e[5];
    rk.GetImages(e[0], e[1], e[2], e[3], e[4]);
    return {e[0], e[1], e[2], e[3], e[4]};
}

std::vector<int> KnobsStreamImagesOf(const CGUIKnob& rk)
{
    ImageResource_t a, b;
    rk.GetImages(a, b);
    return {a, b};
}

std::vector<int> KnobsStreamImagesOf(const CGUISegmentBar& rk)
{
    ImageResource_t a, b;
    rk.GetImages(a, b);
    return {a, b};
}

class KnobStreamTest : public CKnobTestBase
{
protected:
    void SetUp() override
    {
        CKnobTestBase::SetUp();
        // kOff lives only until SetUp returns, so it covers the construction of all four controls
        // and nothing later.
        CNoStandardImages kOff;
        // Vertical, values 30 and 70 of 0 ... 100 on a grid of 5.
        m_pkRange.reset(new CGUIRangeSlider(nullptr, 1, 2, 40, 300, Handle(7)));
        m_pkRange->SetOrientation(CE::OR_VERTICAL);
        m_pkRange->SetImages(Img(IMG_TRACK), Img(IMG_HANDLE), Img(IMG_BAND));
        m_pkRange->SetStepSize(5);
        // The step size is set before the values, which sit on its grid of 5.
        m_pkRange->SetValue(CGUIValue(30));
        m_pkRange->SetValue2(CGUIValue(70));
        m_pkRange->SetBackgroundMargin(4);
        m_pkRange->SetAnimationSpeed(3);
        // Value 7 of 0 ... 10, smooth, five images.
        m_pkCircular.reset(
            new CGUICircularSlider(nullptr, 3, 4, 200, 200, 70, -120, 150, 7, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM,
                                   Handle(8)));
        m_pkCircular->SetImages(Img(IMG_50x20), Img(IMG_20x30), Img(IMG_40x40), Img(IMG_30x10), Img(IMG_8x8));
        m_pkCircular->SetSmoothControl(true);
        // Base at the maximum, at the maximum: drawn at the start angle.
        m_pkKnob.reset(new CGUIKnob(nullptr, 5, 6, 120, 120, -150, 150, 20, 0, 20, 1, CGUIRange::BASE_AT_MAXIMUM,
                                    Handle(9)));
        m_pkKnob->SetImages(Img(IMG_200x100), Img(IMG_40x40));
        m_pkKnob->SetAxisControl(true);
        m_pkKnob->SetDragOrientation(CE::OR_VERTICAL);
        m_pkKnob->SetKnobColor(0xFF102030u);
        m_pkKnob->SetLineColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
        m_pkKnob->SetKnobRadius(40);
        m_pkKnob->SetLineWidth(2);
        m_pkKnob->SetLineLength(12);
        // Vertical, 3 of 2 ... 8, fixed segments.
        m_pkSegments.reset(new CGUISegmentBar(nullptr, 7, 8, 30, 200, Handle(10)));
        m_pkSegments->SetImages(Img(IMG_30x10), Img(IMG_40x40));
        m_pkSegments->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
        m_pkSegments->SetOrientation(CE::OR_VERTICAL);
        m_pkSegments->SetRange(2, 8);
        m_pkSegments->SetValue(CGUIValue(3));
        m_pkSegments->SetMargin(2, 3);
        m_pkSegments->SetGap(4);
        m_pkSegments->SetSegmentSize(20, 18);
        // Auto stretch is switched off last, after the margins, gap and segment size are set.
        m_pkSegments->SetAutoStretch(false);
    }
    void TearDown() override
    {
        // The controls go before the base fixture's teardown, so their images are released while
        // the fixture that recorded the requests still stands.
        m_pkRange.reset();
        m_pkCircular.reset();
        m_pkKnob.reset();
        m_pkSegments.reset();
        CKnobTestBase::TearDown();
    }

    std::unique_ptr<CGUIRangeSlider> m_pkRange;
    std::unique_ptr<CGUICircularSlider> m_pkCircular;
    std::unique_ptr<CGUIKnob> m_pkKnob;
    std::unique_ptr<CGUISegmentBar> m_pkSegments;
};

// vMargin is a parameter because version 1 streams carry two margins, and the loaded value depends
// on which one the orientation picks.
void ExpectRange(const CGUIRangeSlider& rkLoaded, float vMargin)
{
    EXPECT_EQ(rkLoaded.GetRange().GetValue(), 30);
    EXPECT_EQ(rkLoaded.GetRange2().GetValue(), 70);
    EXPECT_EQ(rkLoaded.GetRange2().GetStepSize(), 5u);
    EXPECT_EQ(rkLoaded.GetOrientation(), CE::OR_VERTICAL);
    EXPECT_EQ(rkLoaded.GetBackgroundMargin(), vMargin);
    EXPECT_EQ(KnobsStreamImagesOf(rkLoaded), (std::vector<int>{IMG_TRACK, IMG_HANDLE, IMG_BAND}));
    // Placed for the values: 30 and 70 of a track of 280.
    EXPECT_FLOAT_EQ(rkLoaded.GetHandle1().GetY1(), 84.0f);
    EXPECT_FLOAT_EQ(rkLoaded.GetHandle2().GetY1(), 196.0f);
    // A handle 20 wide is centred in the slider's width of 40: (40 - 20) / 2 = 10.
    EXPECT_EQ(rkLoaded.GetHandle1().GetX1(), 10.0f);
}

TEST_F(KnobStreamTest, EveryClassRoundTripsThroughEveryForm)
{
    // The callback is given the original and the control read back from each form.
    RoundTripAllForms(*m_pkRange, [](const CGUIRangeSlider&, CGUIRangeSlider& rkLoaded) {
        ExpectRange(rkLoaded, 4.0f);
        EXPECT_EQ(rkLoaded.GetAnimationSpeed(), 3u);
    });
    RoundTripAllForms(*m_pkCircular, [](const CGUICircularSlider& rkOriginal, CGUICircularSlider& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetRange().GetValue(), 7);
        EXPECT_TRUE(rkLoaded.GetSmoothControl());
        EXPECT_EQ(KnobsStreamImagesOf(rkLoaded),
                  (std::vector<int>{IMG_50x20, IMG_20x30, IMG_40x40, IMG_30x10, IMG_8x8}));
        EXPECT_EQ(rkLoaded.GetRadius(), 70.0f);
        EXPECT_EQ(rkLoaded.GetStartAngle(), -120.0f);
        EXPECT_EQ(rkLoaded.GetEndAngle(), 150.0f);
        // The angle follows from the value and the two limits, so it is compared with the
        // original's rather than with a fixed number.
        EXPECT_EQ(rkLoaded.GetAngle(), rkOriginal.GetAngle());
        // The knob size is not taken from the images.
        EXPECT_EQ(rkLoaded.GetKnobSize(), 16.0f);
    });
    RoundTripAllForms(*m_pkKnob, [](const CGUIKnob&, CGUIKnob& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetRange().GetValue(), 20);
        EXPECT_EQ(rkLoaded.GetRange().GetBase(), CGUIRange::BASE_AT_MAXIMUM);
        EXPECT_EQ(rkLoaded.GetDrawAngle(), -150.0f);
        EXPECT_TRUE(rkLoaded.GetAxisControl());
        EXPECT_EQ(rkLoaded.GetDragOrientation(), CE::OR_VERTICAL);
        EXPECT_EQ(KnobsStreamImagesOf(rkLoaded), (std::vector<int>{IMG_200x100, IMG_40x40}));
        EXPECT_EQ(rkLoaded.GetKnobColor(), 0xFF102030u);
        // A colour bound to a property is written as the colour it has.
        EXPECT_EQ(rkLoaded.GetLineColor(), 0xFF3D3D3Du);
        // The loaded line colour is of type CT_COLOR, a plain colour, not the property it was
        // bound to when written.
        EXPECT_EQ(rkLoaded.GetColorProperty(CGUIKnob::INDEX_LINECOLOR).eType, CT_COLOR);
        EXPECT_EQ(rkLoaded.GetKnobRadius(), 40.0f);
        EXPECT_EQ(rkLoaded.GetLineWidth(), 2.0f);
        EXPECT_EQ(rkLoaded.GetLineLength(), 12.0f);
    });
    RoundTripAllForms(*m_pkSegments, [](const CGUISegmentBar& rkOriginal, CGUISegmentBar& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetRange().GetValue(), 3);
        EXPECT_EQ(KnobsStreamImagesOf(rkLoaded), (std::vector<int>{IMG_30x10, IMG_40x40}));
        EXPECT_EQ(rkLoaded.GetNinePatch().GetRight(), 4u);
        EXPECT_EQ(rkLoaded.GetOrientation(), CE::OR_VERTICAL);
        EXPECT_FALSE(rkLoaded.GetAutoStretch());
        EXPECT_EQ(rkLoaded.GetGap(), 4.0f);
        // The count is derived again from the range 2 ... 8 on reading: 6.
        EXPECT_EQ(rkLoaded.GetNumberOfSegments(), 6u);
        EXPECT_EQ(rkLoaded.GetScaledSegmentHeight(), rkOriginal.GetScaledSegmentHeight());
        // Segment height 18 plus gap 4 gives an advance of 22.
        EXPECT_EQ(rkLoaded.GetAdvanceY(), 22.0f);
    });
}

TEST_F(KnobStreamTest, TheSegmentBarsFieldsStandInABlockOfTheirOwnName)
{
    const std::string kXML = WriteXML(*m_pkSegments);
    // rfind with position 0 only matches at the start, so this checks that the stream opens with
    // the tag and class ID.
    EXPECT_EQ(kXML.rfind("<SegmentBar>\n<ControlClassID>-57</ControlClassID>\n", 0), 0u);
    EXPECT_NE(kXML.find("<GUIAbstractBar>"), std::string::npos);
    // The abstract bar's block closes before the segment bar's own block. That block starts with
    // the inactive image, then the active one, then the nine patch borders.
    EXPECT_LT(kXML.find("</GUIAbstractBar>"), kXML.find("<GUISegmentBar>\n<InactiveImage>3</InactiveImage>\n"
                                                          "<ActiveImage>2</ActiveImage>\n<NinePatchBorders>"));
    EXPECT_NE(kXML.find("<AutoStretch>false</AutoStretch>\n</GUISegmentBar>\n</SegmentBar>\n"), std::string::npos);
}

TEST_F(KnobStreamTest, OlderVersionsAndAnglesOfTheFirstFiles)
{
    // Range slider v1: two margins, of which the orientation picks one.
    const std::string kRange2 = WriteXML(*m_pkRange);
    // The version is set to 1, and everything from the margin up to the second value becomes the
    // two old margins. A vertical slider takes MarginX, 6.
    const std::string kRange1 = Spliced(WithClassVersion(kRange2, 1), "<BackgroundMargin>", "<Value2>",
                                        "<MarginX>6.000000</MarginX>\n<MarginY>9.000000</MarginY>\n");
    std::unique_ptr<CGUIRangeSlider> pkVertical = ReadXML(kRange1, &LoadControl<CGUIRangeSlider>);
    ASSERT_TRUE(pkVertical);
    ExpectRange(*pkVertical, 6.0f);
    // The fixture's slider is turned horizontal only after the vertical read, so the same splice
    // now yields MarginY, 9.
    m_pkRange->SetOrientation(CE::OR_HORIZONTAL);
    const std::string kHorizontal = Spliced(WithClassVersion(WriteXML(*m_pkRange), 1), "<BackgroundMargin>",
                                            "<Value2>", "<MarginX>6.000000</MarginX>\n<MarginY>9.000000</MarginY>\n");
    std::unique_ptr<CGUIRangeSlider> pkHorizontal = ReadXML(kHorizontal, &LoadControl<CGUIRangeSlider>);
    ASSERT_TRUE(pkHorizontal);
    EXPECT_EQ(pkHorizontal->GetBackgroundMargin(), 9.0f);

    // Knob v1: four state images in place of the knob image and the looks,
    // read and passed over; the knob image stays as it was.
    const std::string kKnob1 =
        Spliced(WithClassVersion(WriteXML(*m_pkKnob), 1), "<ImageIDKnob>", "<StartAngle>",
                "<ImageIDKnobNormal>1</ImageIDKnobNormal>\n<ImageIDKnobHighlighted>2</ImageIDKnobHighlighted>\n"
                "<ImageIDKnobPressed>3</ImageIDKnobPressed>\n<ImageIDKnobGrayedOut>5</ImageIDKnobGrayedOut>\n");
    std::unique_ptr<CGUIKnob> pkKnob = ReadXML(kKnob1, &LoadControl<CGUIKnob>);
    ASSERT_TRUE(pkKnob);
    // Everything from the knob image up to the start angle was replaced. The knob image therefore
    // reads as 0, and the colour 0xFF888888 and radius 50 are what is left when no looks are read.
    EXPECT_EQ(KnobsStreamImagesOf(*pkKnob), (std::vector<int>{IMG_200x100, 0}));
    EXPECT_EQ(pkKnob->GetKnobColor(), 0xFF888888u);
    EXPECT_EQ(pkKnob->GetKnobRadius(), 50.0f);
    EXPECT_EQ(pkKnob->GetRange().GetValue(), 20);
    EXPECT_EQ(pkKnob->GetDrawAngle(), -150.0f);

    // A start angle above the end angle is read as a turn lower; the knob
    // normalises both ends into one turn.
    const std::string kCircular =
        Spliced(Spliced(WriteXML(*m_pkCircular), "<StartAngle>", "<EndAngle>", "<StartAngle>225.000000</StartAngle>\n"),
                "<EndAngle>", "</GUICircularSlider>", "<EndAngle>135.000000</EndAngle>\n");
    std::unique_ptr<CGUICircularSlider> pkCircular = ReadXML(kCircular, &LoadControl<CGUICircularSlider>);
    ASSERT_TRUE(pkCircular);
    // 225 lies above the end angle of 135, so it is read as 225 - 360 = -135.
    EXPECT_EQ(pkCircular->GetStartAngle(), -135.0f);
    EXPECT_EQ(pkCircular->GetEndAngle(), 135.0f);
    const std::string kWide =
        Spliced(Spliced(WriteXML(*m_pkKnob), "<StartAngle>", "<EndAngle>", "<StartAngle>-200.000000</StartAngle>\n"),
                "<EndAngle>", "</GUIKnob>", "<EndAngle>200.000000</EndAngle>\n");
    std::unique_ptr<CGUIKnob> pkWide = ReadXML(kWide, &LoadControl<CGUIKnob>);
    ASSERT_TRUE(pkWide);
    // Both ends are brought into one turn: -200 + 360 = 160 and 200 - 360 = -160.
    EXPECT_EQ(pkWide->GetStartAngle(), 160.0f);
    EXPECT_EQ(pkWide->GetEndAngle(), -160.0f);
}

TEST_F(KnobStreamTest, VersionsOutsideTheRangeAreRefused)
{
    // Each case carries its own lambda because LoadControl and VersionRefusedTrace need the
    // concrete class and its tag.
    struct
    {
        std::string kXML;
        std::string kTag;
        unsigned int uiCurrent;
        std::function<void(const std::string&, unsigned int, unsigned int)> fnExpect;
    } akCases[] = {
        {WriteXML(*m_pkRange), "GUIRangeSlider", 2,
         [](const std::string& k, unsigned int v, unsigned int uiMin) {
             ExpectVersionRefused(k, &LoadControl<CGUIRangeSlider>, VersionRefusedTrace("GUIRangeSlider", 2, v, uiMin));
         }},
        {WriteXML(*m_pkCircular), "GUICircularSlider", 1,
         [](const std::string& k, unsigned int v, unsigned int uiMin) {
             ExpectVersionRefused(k, &LoadControl<CGUICircularSlider>,
                                  VersionRefusedTrace("GUICircularSlider", 1, v, uiMin));
         }},
        {WriteXML(*m_pkKnob), "GUIKnob", 2,
         [](const std::string& k, unsigned int v, unsigned int uiMin) {
             ExpectVersionRefused(k, &LoadControl<CGUIKnob>, VersionRefusedTrace("GUIKnob", 2, v, uiMin));
         }},
        {WriteXML(*m_pkSegments), "SegmentBar", 1,
         [](const std::string& k, unsigned int v, unsigned int uiMin) {
             ExpectVersionRefused(k, &LoadControl<CGUISegmentBar>, VersionRefusedTrace("SegmentBar", 1, v, uiMin));
         }},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kTag);
        // Both one above the current version and version 0 are refused. The lowest version
        // accepted is 1 in every case.
        rkCase.fnExpect(WithClassVersion(rkCase.kXML, rkCase.uiCurrent + 1), rkCase.uiCurrent + 1, 1);
        rkCase.fnExpect(WithClassVersion(rkCase.kXML, 0), 0, 1);
    }
}

TEST_F(KnobStreamTest, CutStreamsAndReadingAgainLeaveNoRequestBehind)
{
    // Each fixture control is written and read back cut off after each element in turn.
    CutObjectAfterEveryElement(*m_pkRange);
    CutObjectAfterEveryElement(*m_pkCircular);
    CutObjectAfterEveryElement(*m_pkKnob);
    CutObjectAfterEveryElement(*m_pkSegments);

    // Each reads its own stream twice more: one request per image still,
    // and an existing control that reads a cut stream keeps its images.
    const std::string kBefore = RequestCounts();
    // A generic lambda takes each control type. The control is written without its children and
    // read back into the same object, twice in full. The cut reader returns false, so each cut
    // stream counts as a failed read.
    auto fnReadAgain = [](auto& rkControl) {
        const std::string kStream = WriteStream(XMLForm(), [&] { rkControl.WriteToStream(false); });
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_TRUE(ReadXML(kStream, [&] {
                rkControl.ReadFromStream();
                return true;
            }));
        }
        CutAfterEveryElement([&] { rkControl.WriteToStream(false); },
                             [&] {
                                 rkControl.ReadFromStream();
                                 return false;
                             });
    };
    fnReadAgain(*m_pkRange);
    fnReadAgain(*m_pkCircular);
    fnReadAgain(*m_pkKnob);
    fnReadAgain(*m_pkSegments);
    // Equal counts mean that every read into an existing control left one request per image, as
    // before.
    EXPECT_EQ(RequestCounts(), kBefore);
    // After all the cut reads, the values and angle written at the start are still in place.
    EXPECT_EQ(m_pkRange->GetRange2().GetValue(), 70);
    EXPECT_EQ(m_pkKnob->GetDrawAngle(), -150.0f);
}

TEST_F(KnobStreamTest, ReadingNotifiesNobody)
{
    CNotificationCapture kCapture;
    // kOff lives for the whole test, around the construction of both default controls.
    CNoStandardImages kOff;
    CGUIKnob kKnob;
    CGUIRangeSlider kRange;
    // The observers are attached before reading, so any value change during ReadFromStream would
    // be captured.
    kKnob.AddValueObserver(&kCapture);
    kRange.AddValueObserver(&kCapture);
    ASSERT_TRUE(ReadXML(WriteStream(XMLForm(), [&] { m_pkKnob->WriteToStream(false); }), [&] {
        kKnob.ReadFromStream();
        return true;
    }));
    ASSERT_TRUE(ReadXML(WriteStream(XMLForm(), [&] { m_pkRange->WriteToStream(false); }), [&] {
        kRange.ReadFromStream();
        return true;
    }));
    EXPECT_EQ(kKnob.GetRange().GetValue(), 20);
    EXPECT_EQ(kRange.GetRange2().GetValue(), 70);
    // The values did change from their defaults to 20 and 70, yet no notice was recorded.
    EXPECT_TRUE(kCapture.m_kValues.empty());
    kKnob.RemoveValueObserver(&kCapture);
    kRange.RemoveValueObserver(&kCapture);
}

} // namespace
