// Clock: needle angles and directions, times set by hour, by seconds and
// by values (published as "HH:MM:SS", checked against Python's strftime),
// the clock's own text read back as that time, timer steps on the
// step-mode clock (late steps keep their fraction), shadows, image needles
// and their requests; streams round-trip, version 1 reads fixed colours,
// versions out of range and cut streams change no count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GUIClock.h"
#include "GUIControlTestHelpers.h"
#include "GUIProperties.h"
#include "GUIValue.h"

#include "test_graphs_support.h"

using namespace GraphsTest;

namespace
{

// Start and end point of one drawn line, read back from a recorded "Line" call.
struct Segment_t
{
    float x1, y1, x2, y2;
};

// Fixture adding two readers: the needles' lines by colour, and the clock's time as text.
class ClockTest : public CGraphsFixture
{
protected:
    /// The lines drawn in the colour, as numbers.
    std::vector<Segment_t> Segments(unsigned int uiColor)
    {
        // Only recorded lines that yield all four numbers are kept; any other call in the colour
        // is dropped.
        std::vector<Segment_t> kSegments;
        for (const std::string& rkLine : LinesIn(uiColor))
        {
            Segment_t k;
            if (std::sscanf(rkLine.c_str(), "Line %f %f %f %f", &k.x1, &k.y1, &k.x2, &k.y2) == 4)
                kSegments.push_back(k);
        }
        return kSegments;
    }
    /// The time as "HH:MM:SS" from the getters.
    static std::string Shown(const CGUIClock& rkClock)
    {
        // "HH:MM:SS" needs 9 bytes with its terminator; snprintf truncates rather than writing
        // past the buffer if a getter returns a value wider than two digits.
        char acText[16];
        std::snprintf(acText, sizeof(acText), "%02u:%02u:%02u", rkClock.GetHour(), rkClock.GetMinute(),
                      rkClock.GetSecond());
        return acText;
    }
};

// Three distinct opaque colours, so Segments can pick out each needle on its own.
const unsigned int cuiHourColor = 0xFF0000FFu, cuiMinuteColor = 0xFF00FF00u, cuiSecondColor = 0xFFFF0000u;

/// A 200 x 200 clock at 0, 0 with needles of 50 / 80 / 90 pixels in three colours.
std::unique_ptr<CGUIClock> GraphsClock(unsigned char h, unsigned char m, unsigned char s)
{
    // With the clock at 0, 0 and 200 x 200 pixels, every needle starts at the centre 100, 100.
    return std::unique_ptr<CGUIClock>(new CGUIClock(nullptr, 0, 0, 200, 200, h, m, s, cuiHourColor, cuiMinuteColor,
                                                    cuiSecondColor, 50, 80, 90, NO_HANDLE));
}

} // namespace

// --- time and needles ------------------------------------------------------------------

TEST_F(ClockTest, NeedlesPointClockwiseFromTwelve)
{
    const struct
    {
        unsigned char h, m, s;
        float vHour, vMinute, vSecond;
    } akCases[] = {{3, 0, 0, 90, 0, 0}, {9, 30, 0, 285, 180, 0}, {12, 10, 30, 365, 63, 180}, {0, 0, 45, 0, 4.5f, 270}};
    for (const auto& rkCase : akCases)
    {
        std::unique_ptr<CGUIClock> pkClock = GraphsClock(rkCase.h, rkCase.m, rkCase.s);
        SCOPED_TRACE(Shown(*pkClock));
        ClearDrawn();
        EXPECT_TRUE(pkClock->DoDraw());
        EXPECT_FLOAT_EQ(rkCase.vHour, pkClock->GetHourAngle());
        EXPECT_FLOAT_EQ(rkCase.vMinute, pkClock->GetMinuteAngle());
        EXPECT_FLOAT_EQ(rkCase.vSecond, pkClock->GetSecondAngle());
        // Each needle runs from the centre at its angle (0 up, clockwise on
        // the screen, where y grows downward).
        const struct
        {
            unsigned int uiColor;
            float vAngle, vLength;
        } akNeedles[] = {{cuiHourColor, rkCase.vHour, 50},
                         {cuiMinuteColor, rkCase.vMinute, 80},
                         {cuiSecondColor, rkCase.vSecond, 90}};
        for (const auto& rkNeedle : akNeedles)
        {
            const std::vector<Segment_t> kLines = Segments(rkNeedle.uiColor);
            ASSERT_EQ(1u, kLines.size());
            // Degrees to radians, because std::sin and std::cos take radians.
            const double dRadians = rkNeedle.vAngle * 3.14159265358979 / 180.0;
            EXPECT_FLOAT_EQ(100.0f, kLines[0].x1);
            EXPECT_FLOAT_EQ(100.0f, kLines[0].y1);
            // Sine for x and minus cosine for y: 0 degrees points straight up and angles grow
            // clockwise, as in 90 degrees giving 150, 100 for a needle of 50.
            EXPECT_NEAR(100.0 + rkNeedle.vLength * std::sin(dRadians), kLines[0].x2, 1e-3);
            EXPECT_NEAR(100.0 - rkNeedle.vLength * std::cos(dRadians), kLines[0].y2, 1e-3);
        }
    }
    // 03:00:00 points the hour needle right.
    std::unique_ptr<CGUIClock> pkThree = GraphsClock(3, 0, 0);
    ClearDrawn();
    pkThree->DoDraw();
    // 100 + 50 * sin(90) = 150, the right end of the hour needle at 3 o'clock.
    EXPECT_NEAR(150.0f, Segments(cuiHourColor)[0].x2, 1e-3);
    EXPECT_FALSE(pkThree->IsHighlightable());
}

TEST_F(ClockTest, TimesWrapWithinADay)
{
    // Each start value is reduced on its own (25 % 24, 61 % 60, 75 % 60) without carrying into the
    // next field, so the result is 01:01:15 and not 01:02:15.
    CGUIClock kClock(nullptr, 0, 0, 100, 100, 25, 61, 75, NO_HANDLE);
    EXPECT_EQ("01:01:15", Shown(kClock)) << "start values modulo 24, 60, 60";
    kClock.SetHour(25);
    EXPECT_EQ(1, kClock.GetHour());
    // 86400 + 3661 wraps to 3661 = 1 h 1 min 1 s, and the getter returns the wrapped value.
    kClock.SetTimeInSeconds(86400 + 3661);
    EXPECT_EQ("01:01:01", Shown(kClock));
    EXPECT_EQ(3661u, kClock.GetTimeInSeconds());
    // 60 seconds become 0 without moving the minute on, which gives 23:59:00.
    kClock.SetTime(23, 59, 60);
    EXPECT_EQ("23:59:00", Shown(kClock));
}

TEST_F(ClockTest, ValuesSetTheTimeAndPublishItAsText)
{
    // The texts Python's strftime gives for the same seconds.
    const std::vector<unsigned int> kSeconds = {0, 9, 59, 61, 3723, 43200, 86399, 86400 + 3661, 4294967295u};
    std::string kScript = "import time\nfor s in [";
    // Python accepts the trailing comma this loop leaves in the list.
    for (unsigned int uiSeconds : kSeconds) kScript += std::to_string(uiSeconds) + ",";
    kScript += "]: print(time.strftime(\"%H:%M:%S\", time.gmtime(s)))";
    const std::vector<std::string> kOracle = PythonLines(kScript);
    // PythonLines returns nothing when python3 cannot be run, so the test is skipped rather than
    // failed.
    if (kOracle.empty()) GTEST_SKIP() << "python3 is not available";
    ASSERT_EQ(kSeconds.size(), kOracle.size());

    CGUIClock kClock(nullptr, 0, 0, 100, 100, NO_HANDLE);
    CNotificationCapture kCapture;
    kClock.AddValueObserver(&kCapture);
    for (size_t i = 0; i < kSeconds.size(); ++i)
    {
        EXPECT_TRUE(kClock.SetValue(CGUIValue(kSeconds[i])));
        // Each SetValue publishes exactly one notification.
        ASSERT_EQ(i + 1, kCapture.m_kValues.size());
        EXPECT_EQ(CGUIValue::ZOV_STRING, kCapture.m_kValues.back().kValue.GetType());
        EXPECT_EQ(kOracle[i] + "@0,0", kCapture.ValueTexts().back()) << kSeconds[i];
        EXPECT_EQ(kOracle[i], Shown(kClock));
        EXPECT_EQ(&kClock, kCapture.m_kValues.back().pkSender);
    }

    // The published text comes back from the data pool as that time, not
    // as 0; other texts are numbers as before.
    const struct
    {
        const char* pcText;
        const char* pcShown;
    } akTexts[] = {{"01:02:03", "01:02:03"}, {"7:05", "07:05:00"}, {"25:00:00", "01:00:00"},
                   {"3723", "01:02:03"},     {"1:2:3:4", "00:00:00"}, {"x:1", "00:00:00"}, {"-1:00", "00:00:00"}};
    for (const auto& rkCase : akTexts)
    {
        // The clock is reset to 00:00:05 first, so a result of 00:00:00 shows the text replaced
        // the time rather than leaving it unchanged.
        kClock.SetTimeInSeconds(5);
        kClock.SetValue(CGUIValue(FromUTF8(rkCase.pcText), CGUIValue::ZOV_STRING));
        EXPECT_EQ(rkCase.pcShown, Shown(kClock)) << rkCase.pcText;
    }
}

TEST_F(ClockTest, RunningClockTicksOnceASecondAndKeepsTheFractionOfLateSteps)
{
    // Starting one second before midnight makes the first tick wrap the day.
    std::unique_ptr<CGUIClock> pkClock = GraphsClock(23, 59, 59);
    CNotificationCapture kCapture;
    pkClock->AddValueObserver(&kCapture);
    pkClock->SetAutoStart(true);
    EXPECT_TRUE(pkClock->IsAnimating());
    // 999 leaves the time short of a full interval; the single extra step completes it and the
    // clock ticks.
    Advance(999);
    EXPECT_EQ("23:59:59", Shown(*pkClock));
    Advance(1);
    EXPECT_EQ("00:00:00", Shown(*pkClock));
    // The tick across midnight publishes one value, the new time.
    EXPECT_EQ((std::vector<std::string>{"00:00:00@0,0"}), kCapture.ValueTexts());

    // 100 steps of 1.5 intervals are 150 seconds.
    for (int i = 0; i < 100; ++i) Advance(1500);
    EXPECT_EQ("00:02:30", Shown(*pkClock));
    EXPECT_FLOAT_EQ(150.0f, pkClock->GetExactSeconds());
    // 150 + 1.5 = 151.5 exact seconds; the shown time drops the fraction and reads 00:02:31.
    Advance(1500);
    EXPECT_EQ("00:02:31", Shown(*pkClock));
    EXPECT_FLOAT_EQ(151.5f, pkClock->GetExactSeconds());

    // With auto start off, later steps leave the time where it is.
    pkClock->SetAutoStart(false);
    Advance(5000);
    EXPECT_EQ("00:02:31", Shown(*pkClock));
    EXPECT_FALSE(pkClock->IsAnimating());
}

TEST_F(ClockTest, ShadowsLieOneWidthBelowAndTheSecondNeedleCanHide)
{
    // At 3:00:30 the hour needle is horizontal, so any shift of its shadow shows only in y.
    std::unique_ptr<CGUIClock> pkClock = GraphsClock(3, 0, 30);
    pkClock->SetHourNeedleWidth(6);
    pkClock->ShowShadows(true);
    pkClock->SetShadowColor(0xFF101010u);
    ClearDrawn();
    pkClock->DoDraw();
    const std::vector<Segment_t> kShadows = Segments(0xFF101010u);
    const std::vector<Segment_t> kHour = Segments(cuiHourColor);
    // One shadow per needle.
    ASSERT_EQ(3u, kShadows.size());
    ASSERT_EQ(1u, kHour.size());
    // The shadow keeps the needle's x positions and lies one needle width (6) lower.
    EXPECT_FLOAT_EQ(kHour[0].x2, kShadows[0].x2);
    EXPECT_FLOAT_EQ(kHour[0].y1 + 6.0f, kShadows[0].y1);
    EXPECT_FLOAT_EQ(kHour[0].y2 + 6.0f, kShadows[0].y2);
    // The shadow first, both with the needle's width.
    const std::vector<std::string> kStyled = Gfx().StyledStartingWith("Line ");
    ASSERT_GE(kStyled.size(), 2u);
    // The shadow is styled before the needle, so the needle is painted over it.
    EXPECT_NE(std::string::npos, kStyled[0].find("color=0xFF101010 width=6"));
    EXPECT_NE(std::string::npos, kStyled[1].find("color=0xFF0000FF width=6"));

    // Hiding the second needle removes its shadow as well, which leaves two shadows.
    pkClock->ShowSecondHandle(false);
    ClearDrawn();
    pkClock->DoDraw();
    EXPECT_EQ(2u, Segments(0xFF101010u).size());
    EXPECT_TRUE(Segments(cuiSecondColor).empty());
}

TEST_F(ClockTest, ImageNeedlesTurnAboutTheCentreAndAreHeldOnce)
{
    const ImageResource_t eBack = m_kScope.Images().Add(-68, 120, 120);
    const ImageResource_t eHour = m_kScope.Images().Add(-67, 40, 10);
    const ImageResource_t eMinute = m_kScope.Images().Add(-66, 60, 8);
    const ImageResource_t eSecond = m_kScope.Images().Add(3, 70, 4);
    {
        // The clock spans 10..210 by 20..120, so its centre is 110, 70. At 3:00:15 the angles are
        // 90, 1.5 and 90.
        CGUIClock kClock(nullptr, 10, 20, 200, 100, 3, 0, 15, NO_HANDLE);
        kClock.SetImages(eBack, eHour, eMinute, eSecond);
        kClock.ShowShadows(true);
        // Each image is requested once; turning shadows on requests nothing more.
        EXPECT_EQ("image -68:1 image -67:1 image -66:1 image 3:1", RequestCounts());
        // Setting the same images again must not request them a second time.
        kClock.SetImages(eBack, eHour, eMinute, eSecond);
        EXPECT_EQ("image -68:1 image -67:1 image -66:1 image 3:1", RequestCounts()) << "no second request";
        ClearDrawn();
        kClock.DoDraw();
        // The background stretched over the object, each needle at its own
        // size centred in it and turned by its angle + 90 about its centre;
        // images have no shadow.
        EXPECT_EQ((std::vector<std::string>{"Blit -68 0 0 120 120 10 20 200 100 255 0 0.5 0.5",
                                            "Blit -67 0 0 40 10 90 65 40 10 255 180 0.5 0.5",
                                            "Blit -66 0 0 60 8 80 66 60 8 255 91.5 0.5 0.5",
                                            "Blit 3 0 0 70 4 75 68 70 4 255 180 0.5 0.5"}),
                  Gfx().CallsStartingWith("Blit"));
        // With image needles no line is drawn, and that includes shadows.
        EXPECT_TRUE(Gfx().CallsStartingWith("Line").empty());

        // A copy requests each image again, which raises every count to 2.
        CGUIClock kCopy(kClock);
        EXPECT_EQ("image -68:2 image -67:2 image -66:2 image 3:2", RequestCounts());
        // Replacing the copy's images releases its requests, so the counts drop back to those of
        // the original.
        kCopy.SetStandardImages();
        EXPECT_EQ("image -68:1 image -67:1 image -66:1 image 3:1", RequestCounts());
    }
    // Once both clocks are destroyed, no request is left.
    EXPECT_NO_RESOURCE_REQUESTS();
}

// --- streams ---------------------------------------------------------------------------

namespace
{

// A clock whose fields differ from the defaults. The minute colour is the default property: it is
// written as -13 and read back as that property's colour.
std::unique_ptr<CGUIClock> OddClock(ImageResource_t eBack, ImageResource_t eHour)
{
    std::unique_ptr<CGUIClock> pkClock(new CGUIClock(nullptr, 3, 4, 150, 140, 7, 8, 9, 0xFF010203u, 0xFF040506u,
                                                     0xFF070809u, 30, 60, 65, 5, 4, 2, static_cast<ObjectHandle_t>(9)));
    pkClock->SetImages(eBack, eHour, DUMMY_IMAGE, DUMMY_IMAGE);
    pkClock->SetMinuteNeedleColor(GUI_PROP_DEFAULT_COLOR);
    pkClock->SetShadowColor(0xFF0A0B0Cu);
    pkClock->ShowShadows(true);
    pkClock->ShowSecondHandle(false);
    pkClock->SetAutoStart(true);
    return pkClock;
}

} // namespace

TEST_F(ClockTest, StreamsRoundTripInEveryFormAndVersionOneReadsFixedColours)
{
    const ImageResource_t eBack = m_kScope.Images().Add(-68, 20, 20);
    const ImageResource_t eHour = m_kScope.Images().Add(-67, 10, 4);
    {
        std::unique_ptr<CGUIClock> pkClock = OddClock(eBack, eHour);
        // One interval moves the shown time on, yet the stream holds the start values 7, 8 and 9.
        Advance(1000); // the shown time moves on; the start time is written
        const std::string kXML = WriteXML(*pkClock);
        EXPECT_NE(std::string::npos,
                  kXML.find("<GUIClock>\n<StartHours>7</StartHours>\n<StartMinutes>8</StartMinutes>\n"
                            "<StartSeconds>9</StartSeconds>\n<ImageIDBackground>-68</ImageIDBackground>\n"
                            "<ImageIDHourHandle>-67</ImageIDHourHandle>\n<HourNeedleColor>0xff010203</HourNeedleColor>\n"
                            "<HourNeedleLength>30.000000</HourNeedleLength>\n<HourNeedleWidth>5.000000</HourNeedleWidth>\n"
                            "<ImageIDMinuteHandle>0</ImageIDMinuteHandle>\n<MinuteNeedleColor>-13</MinuteNeedleColor>\n"))
            << kXML;
        // Each loaded clock sees the original's two images requested once more, once by the
        // original and once by itself, and shows the start time again.
        RoundTripAllForms(*pkClock, [](const CGUIClock&, CGUIClock& rkLoaded) {
            EXPECT_EQ("07:08:09", Shown(rkLoaded)) << "the start time is shown";
            EXPECT_TRUE(rkLoaded.IsAnimating()) << "auto start runs";
            EXPECT_EQ(0xFFADADADu, rkLoaded.GetMinuteNeedleColor());
            EXPECT_FALSE(rkLoaded.ShowSecondHandle());
            EXPECT_EQ("image -68:2 image -67:2", RequestCounts());
        });

        // Version 1: the same fields, colours as Hex (fixed).
        std::string kOld = WithField(WithClassVersion(kXML, 1), "MinuteNeedleColor", "0xFF0000FF");
        // A start hour of 25 also tests that reading wraps the hour.
        kOld = WithField(kOld, "StartHours", "25");
        std::unique_ptr<CGUIClock> pkOld = ReadXML(kOld, &LoadControl<CGUIClock>);
        ASSERT_TRUE(pkOld);
        EXPECT_EQ(0xFF0000FFu, pkOld->GetMinuteNeedleColor());
        EXPECT_EQ(0xFF010203u, pkOld->GetHourNeedleColor());
        EXPECT_EQ("01:08:09", Shown(*pkOld)) << "a start hour of 25 is 1";
        // Written again at the current version, the colour stays a fixed hex value.
        EXPECT_NE(std::string::npos, WriteXML(*pkOld).find("<MinuteNeedleColor>0xff0000ff</MinuteNeedleColor>"));
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST_F(ClockTest, VersionsOutOfRangeAndCutStreamsChangeNothing)
{
    const ImageResource_t eBack = m_kScope.Images().Add(-68, 20, 20);
    const ImageResource_t eHour = m_kScope.Images().Add(-67, 10, 4);
    const ImageResource_t eOther = m_kScope.Images().Add(4, 10, 4);
    std::unique_ptr<CGUIClock> pkClock = OddClock(eBack, eHour);
    const std::string kXML = WriteXML(*pkClock);
    // Versions 0 and 3 lie outside the range the reader accepts, which includes version 1.
    for (unsigned int uiVersion : {0u, 3u})
    {
        SCOPED_TRACE(uiVersion);
        ExpectVersionRefused(WithClassVersion(kXML, uiVersion), &LoadControl<CGUIClock>,
                             VersionRefusedTrace("GUIClock", 2, uiVersion, 1));
    }
    CutObjectAfterEveryElement(*pkClock);

    // Read into a clock that shows other images and does not run, a cut
    // stream changes neither its requests nor its timer.
    CGUIClock kShowing(nullptr, 0, 0, 50, 50, NO_HANDLE);
    kShowing.SetImages(eOther, DUMMY_IMAGE, DUMMY_IMAGE, eOther);
    CutAfterEveryElement([&pkClock] { pkClock->WriteToStream(false); },
                         [&kShowing] {
                             kShowing.ReadFromStream();
                             return false;
                         },
                         [&kShowing] { return RequestCounts() + (kShowing.IsAnimating() ? " running" : ""); });
    // After every cut read the target still holds its own images.
    ImageResource_t aeImages[4];
    kShowing.GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3]);
    EXPECT_EQ(eOther, aeImages[0]);
    EXPECT_EQ(eOther, aeImages[3]);
}
