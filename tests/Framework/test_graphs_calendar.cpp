// Calendar: every month of the years 1 to 3000 against Python's calendar
// (weekday of the 1st, length, the published date, the column of the 1st
// for each first day of the week), paging by month and year from year 1 on,
// taps on the grid's cells and less than a cell above or left of them, swipes, the derived cell size,
// localised names that follow a language change, and what is drawn where;
// streams round-trip, every older version loads, a stream's date is
// repaired, versions out of range and cut streams change no request count.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUICalendar.h"
#include "GUIControlTestHelpers.h"
#include "GUIProperties.h"

#include "test_graphs_support.h"

using namespace GraphsTest;

namespace
{

class CalendarTest : public CGraphsFixture
{
protected:
    static std::string Date(const CGUICalendar& rkCalendar) { return ToStd(rkCalendar.GetDateText()); }
};

/// A 350 x 300 calendar at 0, 0: cells of 50 x 40 below a headline and a
/// weekday row of 30 pixels each.
std::unique_ptr<CGUICalendar> Calendar350()
{
    return std::unique_ptr<CGUICalendar>(new CGUICalendar(nullptr, 0, 0, 350, 300, NO_HANDLE));
}

} // namespace

// --- dates -----------------------------------------------------------------------------

TEST_F(CalendarTest, EveryMonthOfThreeThousandYearsAgreesWithPython)
{
    // Python numbers weekdays from Monday (0); here Sunday is 0. The column
    // of the 1st comes from Python's month layout for each first weekday,
    // over one whole 400-year cycle of the calendar.
    const std::vector<std::string> kOracle = PythonLines(
        "import calendar, datetime\n"
        "cals = [calendar.Calendar((f + 6) % 7) for f in range(7)]\n"
        "for y in range(1, 3001):\n"
        "  for m in range(1, 13):\n"
        "    n = calendar.monthrange(y, m)[1]\n"
        "    cols = \"-\"\n"
        "    if y <= 400:\n"
        "      cols = \"\".join(str(next(i for i, d in enumerate(c.itermonthdays(y, m)) if d == 1)) for c in cals)\n"
        "    print(y, m, (datetime.date(y, m, 1).weekday() + 1) % 7, n, \"%d-%02d-%02d\" % (y, m, n), cols)\n");
    if (kOracle.empty()) GTEST_SKIP() << "python3 is not available";
    ASSERT_EQ(36000u, kOracle.size());
    CGUICalendar kCalendar(nullptr, 0, 0, 350, 300, NO_HANDLE);
    CNotificationCapture kCapture;
    kCalendar.AddValueObserver(&kCapture);
    unsigned int uiFailures = 0;
    for (const std::string& rkLine : kOracle)
    {
        std::istringstream kIn(rkLine);
        unsigned int uiYear = 0, uiMonth = 0, uiWeekDay = 0, uiDays = 0;
        std::string kText, kColumns;
        kIn >> uiYear >> uiMonth >> uiWeekDay >> uiDays >> kText >> kColumns;
        kCapture.Clear();
        kCalendar.SetFirstDayOfWeek(0);
        kCalendar.SetDate(static_cast<unsigned char>(uiDays), static_cast<unsigned char>(uiMonth), uiYear);
        bool bOK = kCalendar.GetFirstWeekDayOfMonth() == uiWeekDay && kCalendar.GetNumberOfDays() == uiDays &&
                   !kCapture.m_kValues.empty() && ToStd(kCapture.m_kValues.back().kValue.ToString()) == kText;
        for (unsigned int f = 0; bOK && kColumns != "-" && f < 7; ++f)
        {
            kCalendar.SetFirstDayOfWeek(static_cast<unsigned char>(f));
            bOK = kCalendar.GetStartCell() == static_cast<unsigned int>(kColumns[f] - '0');
        }
        if (!bOK && ++uiFailures <= 5)
        {
            ADD_FAILURE() << "Python: " << rkLine << "; calendar: weekday " << +kCalendar.GetFirstWeekDayOfMonth()
                          << ", " << +kCalendar.GetNumberOfDays() << " days, " << Date(kCalendar) << ", column "
                          << +kCalendar.GetStartCell();
        }
    }
    EXPECT_EQ(0u, uiFailures);
}

TEST_F(CalendarTest, PagingKeepsTheDayInTheMonthAndTheYearWithinItsRange)
{
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar350();
    CNotificationCapture kCapture;
    pkCalendar->AddValueObserver(&kCapture);
    EXPECT_EQ("2019-01-01", Date(*pkCalendar));
    pkCalendar->PreviousMonth();
    EXPECT_EQ("2018-12-01", Date(*pkCalendar));
    pkCalendar->SetDate(31, 1, 2023);
    pkCalendar->NextMonth();
    EXPECT_EQ("2023-02-28", Date(*pkCalendar));
    EXPECT_EQ("2023-02-28@0,0", kCapture.ValueTexts().back());
    pkCalendar->NextYear();
    pkCalendar->PreviousYear();
    EXPECT_EQ("2023-02-28", Date(*pkCalendar));

    // Dates that do not exist, and year 0, are ignored.
    for (const auto& rkDate : {std::vector<unsigned int>{30, 2, 2024}, {0, 3, 2024}, {1, 13, 2024}, {1, 1, 0},
                               {32, 1, 2024}, {29, 2, 3000}})
    {
        pkCalendar->SetDate(static_cast<unsigned char>(rkDate[0]), static_cast<unsigned char>(rkDate[1]), rkDate[2]);
        EXPECT_EQ("2023-02-28", Date(*pkCalendar)) << rkDate[0] << "." << rkDate[1] << "." << rkDate[2];
    }
    pkCalendar->SetDate(29, 2, 2024);
    EXPECT_EQ("2024-02-29", Date(*pkCalendar));

    pkCalendar->SetDate(15, 1, 1);
    pkCalendar->PreviousYear();
    pkCalendar->PreviousMonth();
    EXPECT_EQ("1-01-15", Date(*pkCalendar)) << "nothing before year 1";
    // Past 3000 (only a stream's year is limited to it), up to the largest
    // year, whose weekdays are still counted exactly.
    pkCalendar->SetDate(31, 12, 3000);
    pkCalendar->NextYear();
    pkCalendar->NextMonth();
    EXPECT_EQ("3002-01-31", Date(*pkCalendar));
    pkCalendar->SetDate(29, 2, 3004);
    EXPECT_EQ("3004-02-29", Date(*pkCalendar));
    pkCalendar->SetDate(31, 12, 4294967295u);
    EXPECT_EQ("4294967295-12-31", Date(*pkCalendar));
    // Weekdays repeat every 400 years: 4294967295 = 95 mod 400, and Python
    // gives a Thursday (4) for 1 December 95.
    EXPECT_EQ(4, pkCalendar->GetFirstWeekDayOfMonth());
    pkCalendar->NextYear();
    pkCalendar->NextMonth();
    EXPECT_EQ("4294967295-12-31", Date(*pkCalendar)) << "no year after the largest";
    pkCalendar->PreviousYear();
    EXPECT_EQ("4294967294-12-31", Date(*pkCalendar));
}

// --- input -----------------------------------------------------------------------------

TEST_F(CalendarTest, TapsSelectDaysOfTheGridAndItsNearBand)
{
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar350();
    float vWidth = 0, vHeight = 0;
    pkCalendar->GetCellSize(vWidth, vHeight);
    EXPECT_EQ(50.0f, vWidth);
    EXPECT_EQ(40.0f, vHeight);
    EXPECT_FALSE(pkCalendar->IsHighlightable());
    // January 2019 starts on a Tuesday: with weeks from Monday, in the
    // second column.
    ASSERT_EQ(1, pkCalendar->GetStartCell());
    const struct
    {
        float x, y;
        unsigned char ubDay; ///< selected by the tap; 0: refused
        const char* pcWhere;
    } akTaps[] = {
        {25, 80, 0, "the column before the 1st"},
        {75, 80, 1, "the 1st"},
        {340, 99, 6, "the last column"},
        {175, 240, 31, "the 31st"},
        {225, 240, 0, "after the last day"},
        {25, 265, 0, "the sixth row, empty"},
        // Less than a cell above the grid (the weekday names) is its first
        // row, less than a cell left of it its first column.
        {75, 45, 1, "the weekday row"},
        {125, 21, 2, "the weekday row's top"},
        {75, 10, 0, "the headline"},
        {-5, 80, 0, "left of the grid, before the 1st"},
        {-5, 120, 7, "left of the grid"},
        {-60, 120, 0, "a cell left of the grid"},
    };
    for (const auto& rkTap : akTaps)
    {
        pkCalendar->SetDate(20, 1, 2019);
        EXPECT_EQ(rkTap.ubDay != 0, pkCalendar->DoClick(rkTap.x, rkTap.y)) << rkTap.pcWhere;
        unsigned char ubDay = 0, ubMonth = 0;
        unsigned int uiYear = 0;
        pkCalendar->GetDate(ubDay, ubMonth, uiYear);
        EXPECT_EQ(rkTap.ubDay != 0 ? rkTap.ubDay : 20, ubDay) << rkTap.pcWhere;
    }

    // A grid narrower than the control: a tap right of it is no cell (the
    // 8th column would be the next row's first).
    pkCalendar->SetDaySize(40, 30);
    EXPECT_FALSE(pkCalendar->DoClick(300, 75));
    EXPECT_TRUE(pkCalendar->DoClick(275, 75));
    EXPECT_EQ("2019-01-06", Date(*pkCalendar));
    // Cells of no size take no tap.
    CGUICalendar kFlat(nullptr, 0, 0, 0, 0, NO_HANDLE);
    EXPECT_FALSE(kFlat.DoClick(0, 60));
    // Without the two rows above it the grid starts at the top.
    pkCalendar->SetDaySize(0, 0);
    pkCalendar->SetShowHeadLine(false);
    pkCalendar->SetShowWeekDays(false);
    pkCalendar->GetCellSize(vWidth, vHeight);
    EXPECT_EQ(50.0f, vHeight);
    EXPECT_TRUE(pkCalendar->DoClick(75, 5));
    EXPECT_EQ("2019-01-01", Date(*pkCalendar));
}

TEST_F(CalendarTest, SwipesPageByYearAcrossAndByMonthUpAndDown)
{
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar350();
    const struct
    {
        float x, y;
        const char* pcDate;
    } akSwipes[] = {{40, 100, "2020-01-01"},  {160, 110, "2018-01-01"}, {110, 40, "2019-02-01"},
                    {100, 160, "2018-12-01"}, {130, 125, "2019-01-01"}, {100, 61, "2019-01-01"}};
    for (const auto& rkSwipe : akSwipes)
    {
        pkCalendar->SetDate(1, 1, 2019);
        EXPECT_TRUE(pkCalendar->DoButtonDown(100, 100));
        EXPECT_TRUE(pkCalendar->DoDrag(1, 1, 101, 101));
        EXPECT_TRUE(pkCalendar->DoDragEnd(rkSwipe.x, rkSwipe.y));
        EXPECT_EQ(rkSwipe.pcDate, Date(*pkCalendar)) << rkSwipe.x << ", " << rkSwipe.y;
    }
    pkCalendar->SetTouchControl(false);
    EXPECT_FALSE(pkCalendar->DoButtonDown(100, 100));
    EXPECT_FALSE(pkCalendar->DoDrag(1, 1, 101, 101));
    EXPECT_FALSE(pkCalendar->DoDragEnd(40, 100));
    EXPECT_EQ("2019-01-01", Date(*pkCalendar));
    EXPECT_TRUE(pkCalendar->DoClick(75, 80)) << "taps work without touch control";
}

// --- names and drawing -----------------------------------------------------------------

TEST_F(CalendarTest, LocalisedNamesFollowTheLanguage)
{
    CTextTable kTexts(m_kScope.Files(), {"Januar", "So"}, {"Janvier", "Di"});
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar350();
    pkCalendar->SetMonthText(0, CTextTable::ID(1));
    pkCalendar->SetDayText(0, CTextTable::ID(2));
    EXPECT_EQ("Januar", ToStd(pkCalendar->GetMonthText(0)));
    EXPECT_EQ("So", ToStd(pkCalendar->GetDayText(0)));
    kTexts.Use(1);
    EXPECT_EQ("Janvier", ToStd(pkCalendar->GetMonthText(0)));
    EXPECT_EQ("Di", ToStd(pkCalendar->GetDayText(0)));
    ClearDrawn();
    pkCalendar->DoDraw();
    EXPECT_EQ("Janvier 2019", Texts().at(0));

    // A fixed name drops the text ID; indices past the tables are ignored.
    pkCalendar->SetDayText(7, FromUTF8("x"));
    pkCalendar->SetMonthText(12, CTextTable::ID(1));
    pkCalendar->SetDayText(0, FromUTF8("Su"));
    EXPECT_EQ(TEXT_START_TAG, pkCalendar->GetDayTextID(0));
    kTexts.Use(0);
    EXPECT_EQ("Su", ToStd(pkCalendar->GetDayText(0)));
    EXPECT_EQ("Januar", ToStd(pkCalendar->GetMonthText(0)));
    EXPECT_EQ("", ToStd(pkCalendar->GetDayText(7)));
}

TEST_F(CalendarTest, DrawsHeadlineWeekdaysAndDaysOfThreeMonthsInTheirCells)
{
    const ImageResource_t eMarker = m_kScope.Images().Add(5, 20, 20);
    std::unique_ptr<CGUICalendar> pkCalendar = Calendar350();
    pkCalendar->SetImages(DUMMY_IMAGE, eMarker);
    pkCalendar->SetDate(3, 1, 2019);
    ClearDrawn();
    EXPECT_TRUE(pkCalendar->DoDraw());
    // 8 x 12 pixel characters, centred: the headline in its row, each name
    // and number in its cell.
    const std::vector<std::string> kCalls = Fnt().m_kCalls;
    ASSERT_EQ(1u + 7u + 1u + 31u + 3u, kCalls.size());
    EXPECT_EQ("Text 127 9 January 2019", kCalls[0]);
    EXPECT_EQ("Text 21 39 M", kCalls[1]);
    EXPECT_EQ("Text 321 39 S", kCalls[7]);
    EXPECT_EQ("Text 17 74 31", kCalls[8]) << "December's last day before the Tuesday the 1st";
    EXPECT_EQ("Text 71 74 1", kCalls[9]);
    EXPECT_EQ("Text 321 74 6", kCalls[14]);
    EXPECT_EQ("Text 21 114 7", kCalls[15]) << "a new row on Monday";
    EXPECT_EQ("Text 167 234 31", kCalls[39]);
    EXPECT_EQ((std::vector<std::string>{"Text 221 234 1", "Text 271 234 2", "Text 321 234 3"}),
              std::vector<std::string>(kCalls.begin() + 40, kCalls.end()))
        << "February's first days fill the row";
    // The marker as a nine-patch over the selected day's cell (corners of 5).
    const std::vector<std::string> kBlits = Gfx().CallsStartingWith("Blit 5 ");
    ASSERT_FALSE(kBlits.empty());
    EXPECT_EQ("Blit 5 0 0 5 5 150 60 5 5 255 0 0.5 0.5", kBlits[0]);

    // Without filling, only the month's days.
    pkCalendar->SetFillEmptySpaces(false);
    ClearDrawn();
    pkCalendar->DoDraw();
    EXPECT_EQ(1u + 7u + 31u, Fnt().m_kCalls.size());
    // A month ending in the last column is followed by a whole row (March 2019 ends on a Sunday).
    pkCalendar->SetFillEmptySpaces(true);
    pkCalendar->SetDate(1, 3, 2019);
    ClearDrawn();
    pkCalendar->DoDraw();
    EXPECT_EQ("7", Texts().back());
}

// --- streams ---------------------------------------------------------------------------

namespace
{

std::unique_ptr<CGUICalendar> OddCalendar(ImageResource_t eBack, ImageResource_t eMarker)
{
    std::unique_ptr<CGUICalendar> pkCalendar(new CGUICalendar(nullptr, 3, 4, 280, 240, static_cast<ObjectHandle_t>(9)));
    pkCalendar->SetDate(29, 2, 2024);
    pkCalendar->SetDaySize(36, 28);
    pkCalendar->SetHeadlineHeight(24);
    pkCalendar->SetHeadlineFont(FontID(3));
    pkCalendar->SetHeadlineColor(0xFF102030u);
    pkCalendar->SetImages(eBack, eMarker);
    pkCalendar->GetBackgroundNinePatch().Assign(1, 2, 3, 4);
    pkCalendar->GetMarkerNinePatch().Assign(6, 6, 7, 7);
    pkCalendar->SetFont(FontID(4));
    pkCalendar->SetFontColor(GUI_PROP_DEFAULT_COLOR);
    pkCalendar->SetInactiveFont(FontID(3));
    pkCalendar->SetInactiveFontColor(0xFF405060u);
    pkCalendar->SetShowWeekDays(false);
    pkCalendar->SetFirstDayOfWeek(0);
    pkCalendar->SetFillEmptySpaces(false);
    pkCalendar->SetTouchControl(false);
    pkCalendar->SetMonthText(4, FromUTF8("Mai"));
    pkCalendar->SetDayText(6, FromUTF8("Sa"));
    return pkCalendar;
}

/// The stream of the first versions: without the name tables (and, before
/// version 3, without "ShowWeekDays").
std::string OlderVersion(const std::string& kXML, unsigned int uiVersion)
{
    std::string kOld = WithClassVersion(kXML, uiVersion);
    kOld.erase(kOld.find("<MonthTexts>"), kOld.find("</DayTexts>\n") + 12 - kOld.find("<MonthTexts>"));
    return uiVersion < 3 ? WithoutField(kOld, "ShowWeekDays") : kOld;
}

} // namespace

TEST_F(CalendarTest, StreamsRoundTripInEveryFormAndEveryOlderVersionLoads)
{
    CTextTable kTexts(m_kScope.Files(), {"Jan."}, {"janv."});
    const ImageResource_t eBack = m_kScope.Images().Add(-36, 30, 30);
    const ImageResource_t eMarker = m_kScope.Images().Add(5, 20, 20);
    {
        std::unique_ptr<CGUICalendar> pkCalendar = OddCalendar(eBack, eMarker);
        pkCalendar->SetMonthText(0, CTextTable::ID(1));
        const std::string kXML = WriteXML(*pkCalendar);
        EXPECT_NE(std::string::npos,
                  kXML.find("<GUICalendar>\n<Day>29</Day>\n<Month>2</Month>\n<Year>2024</Year>\n"
                            "<DayWidth>36.000000</DayWidth>\n<DayHeight>28.000000</DayHeight>\n"
                            "<ShowHeadLine>true</ShowHeadLine>\n<HeadlineHeight>24.000000</HeadlineHeight>\n"
                            "<HeadLineFont>3</HeadLineFont>\n<HeadLineColor>0xff102030</HeadLineColor>\n"
                            "<BackgroundImage>-36</BackgroundImage>\n<NinePatchBorders>\n<Top>1</Top>\n"))
            << kXML;
        EXPECT_NE(std::string::npos, kXML.find("<MonthTexts>\n<TextID>1</TextID>\n<TextID>-1</TextID>\n"
                                               "<Text>February</Text>\n"))
            << kXML;
        EXPECT_NE(std::string::npos, kXML.find("<TextID>-1</TextID>\n<Text>Sa</Text>\n</DayTexts>\n</GUICalendar>\n"));
        RoundTripAllForms(*pkCalendar, [](const CGUICalendar&, CGUICalendar& rkLoaded) {
            EXPECT_EQ("2024-02-29", ToStd(rkLoaded.GetDateText()));
            EXPECT_EQ("Jan.", ToStd(rkLoaded.GetMonthText(0)));
            EXPECT_EQ("Mai", ToStd(rkLoaded.GetMonthText(4)));
            EXPECT_EQ(0xFFADADADu, rkLoaded.GetFontColor());
            EXPECT_EQ(7u, rkLoaded.GetMarkerNinePatch().GetLeft());
            EXPECT_EQ("image -36:2 image 5:2 font 3:4 font 4:2", RequestCounts());
        });
        std::unique_ptr<CGUICalendar> pkLoaded = ReadXML(kXML, &LoadControl<CGUICalendar>);
        ASSERT_TRUE(pkLoaded);
        kTexts.Use(1);
        EXPECT_EQ("janv.", ToStd(pkLoaded->GetMonthText(0))) << "a loaded calendar follows the language";
        pkLoaded.reset();

        // Versions 1 to 3 keep the default names; before version 3 the
        // weekday row setting stays as it is; version 1 has fixed colours.
        for (unsigned int uiVersion : {1u, 2u, 3u})
        {
            SCOPED_TRACE(uiVersion);
            std::string kOld = OlderVersion(WithField(kXML, "FontColor", "0xff0000ff"), uiVersion);
            std::unique_ptr<CGUICalendar> pkOld = ReadXML(kOld, &LoadControl<CGUICalendar>);
            ASSERT_TRUE(pkOld);
            EXPECT_EQ(uiVersion < 3, pkOld->GetShowWeekDays());
            EXPECT_EQ("January", ToStd(pkOld->GetMonthText(0)));
            EXPECT_EQ("S", ToStd(pkOld->GetDayText(6)));
            EXPECT_EQ(0xFF0000FFu, pkOld->GetFontColor());
            EXPECT_EQ(0xFF405060u, pkOld->GetInactiveFontColor());
            EXPECT_EQ("2024-02-29", ToStd(pkOld->GetDateText()));
        }
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST_F(CalendarTest, AStreamsDateIsRepairedIntoTheCalendar)
{
    CGUICalendar kCalendar(nullptr, 0, 0, 350, 300, NO_HANDLE);
    const std::string kXML = WriteXML(kCalendar);
    const struct
    {
        const char *pcDay, *pcMonth, *pcYear, *pcDate;
    } akCases[] = {{"40", "13", "2021", "2021-01-01"}, {"15", "6", "4000", "3000-06-15"},
                   {"0", "6", "2021", "2021-06-01"},   {"10", "0", "0", "1-01-10"},
                   {"31", "2", "2023", "2023-02-28"},  {"29", "2", "2024", "2024-02-29"}};
    for (const auto& rkCase : akCases)
    {
        const std::string kStream =
            WithField(WithField(WithField(kXML, "Day", rkCase.pcDay), "Month", rkCase.pcMonth), "Year", rkCase.pcYear);
        std::unique_ptr<CGUICalendar> pkLoaded = ReadXML(kStream, &LoadControl<CGUICalendar>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(rkCase.pcDate, ToStd(pkLoaded->GetDateText()))
            << rkCase.pcDay << "." << rkCase.pcMonth << "." << rkCase.pcYear;
    }
}

TEST_F(CalendarTest, VersionsOutOfRangeAndCutStreamsChangeNothing)
{
    const ImageResource_t eBack = m_kScope.Images().Add(-36, 30, 30);
    const ImageResource_t eMarker = m_kScope.Images().Add(5, 20, 20);
    std::unique_ptr<CGUICalendar> pkCalendar = OddCalendar(eBack, eMarker);
    const std::string kXML = WriteXML(*pkCalendar);
    for (unsigned int uiVersion : {0u, 5u})
    {
        SCOPED_TRACE(uiVersion);
        ExpectVersionRefused(WithClassVersion(kXML, uiVersion), &LoadControl<CGUICalendar>,
                             VersionRefusedTrace("GUICalendar", 4, uiVersion, 1));
    }
    CutObjectAfterEveryElement(*pkCalendar);

    // Read into a calendar that holds other resources, a cut stream keeps them.
    CGUICalendar kShowing(nullptr, 0, 0, 350, 300, NO_HANDLE);
    kShowing.SetImages(eMarker, DUMMY_IMAGE);
    kShowing.SetFont(FontID(5));
    CutAfterEveryElement([&pkCalendar] { pkCalendar->WriteToStream(false); },
                         [&kShowing] {
                             kShowing.ReadFromStream();
                             return false;
                         });
    EXPECT_EQ(FontID(5), kShowing.GetFont());
}
