// Chart control: the series from the application and the data pool, the
// colour slots, the visible range; the bounding box, tick steps and labels,
// the shapes of each representation as the recording wrapper sees them; the
// drag, zoom and hit test; the guards against ranges and areas without
// width or height (under the float sanitizers); the stream in every form,
// old and refused versions, hostile colour counts and the request counts;
// and a two-series bar chart loaded from XML and drawn into RGB565.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUIChart.h"
#include "GUICompositeObject.h"
#include "GUIException.h"
#include "GUIStandardFactory.h"
#include "GUIStreamingException.h"

#include "GUIControlTestHelpers.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "ResourceTestWrappers.h"
#include "TraceCapture.h"

using namespace TestSupport;

namespace
{

// Tests the chart control through a subclass that opens its protected layout and colour calls, and
// a fixture whose recording graphics and font wrappers keep every primitive and text drawn. Most
// tests build a bare chart whose plot area is the object less a 10-pixel border. They give it
// values through AddData or through a data-pool entry whose rows become series, then draw it and
// pick the records by primitive kind and colour, reading coordinates back as words of each record.
// The stream tests also register a factory, an image and a font, and compare charts slot by slot.
// Each fixture's destructor expects every resource request to be given back.
typedef CGUIChart C;

/// The chart with its layout operations open to the tests.
class CChart : public CGUIChart
{
public:
    using CGUIChart::CGUIChart;
    using CGUIChart::AddBarColor;
    using CGUIChart::AddDrawLineColor;
    using CGUIChart::AddDrawPointColor;
    using CGUIChart::CalculateYLabelStepSizeInData;
    using CGUIChart::GetChartColor;
    using CGUIChart::GetBarWidth;
    using CGUIChart::GetChartArea;
    using CGUIChart::GetDataBoundingBox;
    using CGUIChart::IsDataAreaDirty;
    using CGUIChart::UpdateDataArea;

    /// Offsets and plot area as zooming recomputes them.
    void Layout()
    {
        // Bare calls this after switching both axes off, and the x-axis test calls it after
        // switching its axis back on, so that GetChartArea reflects the room the axes now take.
        RecalculateChartOffsets();
        RecalculateChartArea();
    }
    /// A chart whose axes take no room: the plot area is the object less
    /// the border of 10 pixels on each side.
    static std::unique_ptr<CChart> Bare(float vWidth, float vHeight)
    {
        // A chart with no parent at the origin, so its pixel coordinates are the ones the tests
        // compute: Bare(220, 220) gives a plot area from 10 to 210 in both directions, and
        // Bare(100, 220) one 200 pixels high.
        std::unique_ptr<CChart> pkChart(new CChart(nullptr, 0, 0, vWidth, vHeight, NO_HANDLE));
        pkChart->SetRepresentationXAxis(C::NONE);
        pkChart->SetRepresentationYAxis(C::NONE);
        pkChart->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
        pkChart->Layout();
        return pkChart;
    }
    /// Values v of the series through a data-pool entry, one row each.
    void Feed(const std::vector<std::vector<float>>& rkRows)
    {
        size_t uiColumns = 0;
        // The widest row sets the entry's column count, so {{1, 2}, {10, 20}, {100}} becomes an
        // entry 2 columns wide and 3 rows high whose last row has only its first cell written.
        for (const auto& rkRow : rkRows) uiColumns = std::max(uiColumns, rkRow.size());
        // The entry takes its width (columns, the positions) first and its height (rows, the
        // series) second.
        CTestDataPoolEntry kEntry(static_cast<unsigned int>(uiColumns), static_cast<unsigned int>(rkRows.size()));
        for (unsigned int y = 0; y < rkRows.size(); ++y)
        {
            // Cell (x, y) is position x of series y; each float goes in as a double wrapped in a
            // CGUIValue.
            for (unsigned int x = 0; x < rkRows[y].size(); ++x) kEntry.Cell(x, y, CGUIValue(double(rkRows[y][x])));
        }
        // The whole entry arrives in one SetValue call, the way a data pool delivers a change.
        SetValue(kEntry);
    }
    std::vector<float> Values(unsigned int uiSeries) const
    {
        std::vector<float> k;
        // Only vData is collected; the stacking offsets and label numbers are read straight from
        // GetSeries by the tests that check them.
        for (const Data_t& rk : GetSeries(uiSeries)) k.push_back(rk.vData);
        return k;
    }
};

std::string Rect(const CGUIRect& r)
{
    std::ostringstream k;
    // The corners as "x1 y1 x2 y2", so a focus area compares as one string; the default chart
    // gives "0 -50 100 150".
    k << r.GetX1() << ' ' << r.GetY1() << ' ' << r.GetX2() << ' ' << r.GetY2();
    return k.str();
}

/// The words of a record.
std::vector<std::string> Words(const std::string& kRecord)
{
    std::istringstream kIn(kRecord);
    std::vector<std::string> k;
    // Splits on any whitespace; word 0 of a record is its primitive kind, so the tests read
    // coordinates from word 1 on, such as x1, y1, x2 and y2 of a FilledRect from words 1 to 4.
    for (std::string kWord; kIn >> kWord;) k.push_back(kWord);
    return k;
}

float Number(const std::string& kRecord, size_t uiWord)
{
    // at() throws on a record with too few words, and stof throws on a word that is no number, so
    // a record of the wrong shape fails the test.
    return std::stof(Words(kRecord).at(uiWord));
}

std::string ChartsHex(unsigned int ui)
{
    char ac[16];
    // Eight upper-case hex digits after 0x, the spelling the styled records are searched for:
    // 0xFF0000FFu gives "0xFF0000FF".
    std::snprintf(ac, sizeof(ac), "0x%08X", ui);
    return ac;
}

class ChartTest : public ::testing::Test
{
protected:
    // Runs after the test body, whose charts are already destroyed, so every image and font they
    // requested must have been released by then.
    ~ChartTest() override { EXPECT_NO_RESOURCE_REQUESTS(); }

    CResourceGfxWrap& Gfx() { return m_kScope.Gfx(); }
    CResourceFntWrap& Fnt() { return m_kScope.Fnt(); }
    /// The styled records of one primitive kind drawn in the colour.
    std::vector<std::string> Drawn(const std::string& kKind, unsigned int uiColor)
    {
        std::vector<std::string> k;
        // The trailing space keeps "Line" from also matching longer kind names that begin with the
        // same letters.
        for (const std::string& rk : Gfx().StyledStartingWith(kKind + " "))
        {
            // A plain substring test on the colour field; records of that kind in any other colour
            // are left out.
            if (rk.find("color=" + ChartsHex(uiColor)) != std::string::npos) k.push_back(rk);
        }
        return k;
    }
    /// The label texts drawn, in order.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> k;
        for (const std::string& rk : Fnt().m_kCalls)
        {
            // Only the last word of a Text record is kept, the label itself; the labels these
            // tests check contain no spaces.
            if (rk.compare(0, 5, "Text ") == 0) k.push_back(Words(rk).back());
        }
        return k;
    }
    void Draw(CGUIChart& rkChart)
    {
        // Both record lists are emptied first, so setup calls and earlier draws do not count
        // towards what this draw produced.
        Gfx().ClearRecords();
        Fnt().m_kCalls.clear();
        rkChart.DoDraw();
    }

    // Owns the wrappers and the resource manager; ChartStreamTest adds an image and a font to it.
    CResourceTestScope<> m_kScope;
};

// --- data --------------------------------------------------------------------------------------

TEST_F(ChartTest, DefaultChart)
{
    CChart kChart;
    EXPECT_EQ(1u, kChart.GetNumberOfSeries());
    EXPECT_TRUE(kChart.GetSeries(0).empty());
    // The default visible range runs from position 0 to 100 and from value -50 to 150.
    EXPECT_EQ("0 -50 100 150", Rect(kChart.GetFocusArea()));
    int iMin = -1, iMax = -1;
    kChart.GetRangeX(iMin, iMax);
    EXPECT_EQ(0, iMin);
    EXPECT_EQ(100, iMax);
    EXPECT_EQ(C::POINTS_AND_LINES, kChart.GetDataRepresentation());
    EXPECT_EQ(C::LINE_SCALING_AND_TEXT, kChart.GetRepresentationXAxis());
    EXPECT_EQ(C::LINE_SCALING_AND_TEXT, kChart.GetRepresentationYAxis());
    EXPECT_EQ(CGUICommonEnums::AA_BOTH, kChart.GetHelperLineRepresentation());
    EXPECT_EQ(0xFF000000u, kChart.GetAxisColor());
    EXPECT_EQ(0xFF9A3001u, kChart.GetTextLabelColor());
    EXPECT_EQ(0xFF4B6113u, kChart.GetLineColor(0));
    EXPECT_EQ(0xFF4B6113u, kChart.GetBarColor(0));
    EXPECT_EQ(0xFF5D06E9u, kChart.GetPointColor(0));
    EXPECT_EQ(0xFF000000u, kChart.GetSelectionColor());
    // The product of the three counts is 1 only if each kind starts with exactly one colour.
    EXPECT_EQ(1u, kChart.GetNumberLineColors() * kChart.GetNumberPointColors() * kChart.GetNumberBarColors());
    EXPECT_EQ(6.0f, kChart.GetPointSize());
    EXPECT_TRUE(kChart.GetRestrictNavigation());
    EXPECT_FALSE(kChart.GetShowBarData());
    EXPECT_FLOAT_EQ(1.2f, kChart.GetZoomFactorX());
    EXPECT_EQ(10u, kChart.GetScalingYAxis());
    // The standard factory's row for GUI_CHART must produce a CGUIChart, not just some object.
    std::unique_ptr<CGUIObject> pkMade(CGUIStandardFactory().CreateControl(GUI_CHART));
    EXPECT_NE(nullptr, dynamic_cast<CGUIChart*>(pkMade.get())) << "the factory row creates a chart";
}

TEST_F(ChartTest, AddDataGoesToSeriesZeroWithoutConnectorAndNeverPastTheSeries)
{
    CChart kChart;
    // The second argument is the series; without a data-pool connector even series 5 lands in
    // series 0.
    kChart.AddData(1, 0);
    kChart.AddData(2, 5);
    EXPECT_EQ((std::vector<float>{1, 2}), kChart.Values(0)) << "no connector: always series 0";
    // Label numbers count from 1 along a series, so the second value carries 2.
    EXPECT_EQ(2, kChart.GetSeries(0)[1].iNumberForLabel);
    EXPECT_TRUE(kChart.IsDataAreaDirty());

    // Once the connector exists, Feed's two rows make series 0 and 1, and AddData honours the
    // series index: series 1 holds the fed 0, then 7.
    kChart.GetDataPoolConnector();
    kChart.Feed({{0}, {0}});
    kChart.AddData(7, 1);
    EXPECT_EQ((std::vector<float>{0, 7}), kChart.Values(1));
    CTraceCapture kTrace;
    // Series 2 does not exist: the call only leaves a trace and the series count stays 2.
    kChart.AddData(9, 2);
    EXPECT_TRUE(kTrace.Contains("CGUIChart::AddData: There is no series 2")) << "warned, not written past the end";
    EXPECT_EQ(2u, kChart.GetNumberOfSeries());
}

TEST_F(ChartTest, DataPoolRowsAreStackedSeries)
{
    CChart kChart;
    // This value is replaced when the entry's rows arrive, as the size check below shows.
    kChart.AddData(99, 0);
    kChart.Feed({{1, 2}, {10, 20}, {100}});
    ASSERT_EQ(3u, kChart.GetNumberOfSeries()) << "three rows: three new series, the old value dropped";
    EXPECT_EQ((std::vector<float>{1, 2}), kChart.Values(0));
    EXPECT_EQ((std::vector<float>{10, 20}), kChart.Values(1));
    // Each offset is the sum of the lower series at the same position: series 1 starts at 1 and 2
    // (series 0), series 2 at 1 + 10 = 11 and, for the appended position, 2 + 20 = 22.
    const std::vector<float> akOffsets = {kChart.GetSeries(0)[0].vOffset, kChart.GetSeries(1)[0].vOffset,
                                          kChart.GetSeries(1)[1].vOffset, kChart.GetSeries(2)[0].vOffset};
    EXPECT_EQ((std::vector<float>{0, 1, 2, 11}), akOffsets);
    // The 3 x 2 entry has cell 0 in the last row's second column: appended.
    EXPECT_EQ((std::vector<float>{100, 0}), kChart.Values(2));
    EXPECT_EQ(22.0f, kChart.GetSeries(2)[1].vOffset);

    // The same values again change nothing but are still taken in.
    kChart.UpdateDataArea();
    kChart.Feed({{1, 2}, {10, 20}, {100}});
    EXPECT_EQ((std::vector<float>{10, 20}), kChart.Values(1));
    EXPECT_EQ(2, kChart.GetSeries(1)[1].iNumberForLabel);
    EXPECT_TRUE(kChart.IsDataAreaDirty());

    // A shrinking entry keeps the positions beyond it.
    kChart.Feed({{5}});
    EXPECT_EQ((std::vector<float>{5, 2}), kChart.Values(0));
}

TEST_F(ChartTest, SeriesColoursFillTheGapAndStayInTheirSlots)
{
    CChart kChart;
    // Setting slot 3 of the line colours grows the count to 4; slots 1 and 2 are filled with
    // 0xFF000000 and slot 0 keeps its default.
    kChart.SetLineColor(3, 0xFF112233u);
    EXPECT_EQ(4u, kChart.GetNumberLineColors());
    EXPECT_EQ((std::vector<unsigned int>{0xFF4B6113u, 0xFF000000u, 0xFF000000u, 0xFF112233u}),
              (std::vector<unsigned int>{kChart.GetLineColor(0), kChart.GetLineColor(1), kChart.GetLineColor(2),
                                         kChart.GetLineColor(3)}));
    // An index inside the count only overwrites; the count stays 4.
    kChart.SetLineColor(1, 0xFF445566u);
    EXPECT_EQ(0xFF445566u, kChart.GetLineColor(1));
    EXPECT_EQ(4u, kChart.GetNumberLineColors());

    // An eleventh colour of a kind would land in the next kind's slots.
    CTraceCapture kTrace;
    // The slot numbers in the checks below put point colours at 10 to 19, line colours at 20 to 29
    // and bar colours at 30 to 39, so point index 10 would be slot 20, the first line colour.
    kChart.SetPointColor(10, 0xFFABCDEFu);
    kChart.SetLineColor(12, GUI_PROP_DEFAULT_TEXT_COLOR);
    kChart.SetBarColor(10, 0xFFABCDEFu);
    EXPECT_TRUE(kTrace.Contains("CGUIChart::SetPointColor: Colour index 10 refused"));
    EXPECT_TRUE(kTrace.Contains("CGUIChart::SetLineColor: Colour index 12 refused"));
    EXPECT_EQ(0xFF4B6113u, kChart.GetLineColor(0)) << "slot 20 untouched";
    EXPECT_EQ(0xFF4B6113u, kChart.GetBarColor(0)) << "slot 30 untouched";
    EXPECT_EQ(1u, kChart.GetNumberPointColors());
    EXPECT_EQ(1u, kChart.GetNumberBarColors());

    // A property colour follows the property.
    kChart.SetBarColor(1, GUI_PROP_DEFAULT_TEXT_COLOR);
    EXPECT_EQ(CT_PROPERTY, kChart.GetColorProperty(C::INDEX_BARCOLOR + 1).eType);
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR),
              kChart.GetBarColor(1));
}

TEST_F(ChartTest, AddedColoursTakeTheNextSlotOfTheirKind)
{
    CChart kChart;
    // Each Add call appends at its kind's current count, so after the single default each lands at
    // index 1.
    kChart.AddDrawLineColor(0xFF010203u);
    kChart.AddDrawPointColor(0xFF040506u);
    kChart.AddBarColor(0xFF070809u);
    EXPECT_EQ(2u, kChart.GetNumberLineColors());
    EXPECT_EQ(0xFF010203u, kChart.GetLineColor(1));
    EXPECT_EQ(0xFF040506u, kChart.GetPointColor(1));
    EXPECT_EQ(0xFF070809u, kChart.GetBarColor(1));
    EXPECT_EQ(CT_COLOR, kChart.GetColorProperty(C::INDEX_BARCOLOR + 1).eType);
    // Never past the kind's ten slots.
    for (int i = 0; i < 12; ++i) kChart.AddDrawPointColor(0xFF00FF00u);
    EXPECT_EQ(10u, kChart.GetNumberPointColors());
    EXPECT_EQ(0xFF010203u, kChart.GetLineColor(1)) << "the next kind's slots untouched";

    Zov_TArray<unsigned int> aColors(2);
    aColors[0] = 0xFF111111u;
    aColors[1] = 0xFF222222u;
    // GetChartColor returns the array entry at the index, element 0 when the index is past the
    // end, and 0xFF000000 for an empty array.
    EXPECT_EQ(0xFF222222u, kChart.GetChartColor(1, aColors));
    EXPECT_EQ(0xFF111111u, kChart.GetChartColor(5, aColors)) << "the first beyond the array";
    EXPECT_EQ(0xFF000000u, kChart.GetChartColor(0, Zov_TArray<unsigned int>()));
}

TEST_F(ChartTest, RangesKeepTheirOrder)
{
    CChart kChart;
    // Reversed arguments are swapped, so the stored minimum is always the smaller value.
    kChart.SetRangeY(100, -100);
    float vMin = 0, vMax = 0;
    kChart.GetRangeY(vMin, vMax);
    EXPECT_EQ(-100.0f, vMin);
    EXPECT_EQ(100.0f, vMax);
    EXPECT_EQ("0 -100 100 100", Rect(kChart.GetFocusArea()));

    kChart.SetRangeY(-50, 150);
    // A minimum of 200 above the maximum of 150: 150 becomes the minimum and 200 the maximum.
    kChart.SetMinValueY(200);
    EXPECT_EQ("0 150 100 200", Rect(kChart.GetFocusArea())) << "above the top: the old top becomes the bottom";
    // A maximum of 100 below the minimum of 150: the range becomes 100 to 150.
    kChart.SetMaxValueY(100);
    EXPECT_EQ("0 100 100 150", Rect(kChart.GetFocusArea()));
    kChart.SetRangeX(40, -10);
    EXPECT_EQ("-10 -50 40 150", Rect(kChart.GetFocusArea()));
}

TEST_F(ChartTest, KeepLastValuesAndWipe)
{
    CChart kChart;
    for (int i = 1; i <= 8; ++i) kChart.AddData(float(i), 0);
    // Eight values, keep five: values 4 to 8 stay and their label numbers restart at 1.
    kChart.KeepLastXElemenets(5);
    EXPECT_EQ((std::vector<float>{4, 5, 6, 7, 8}), kChart.Values(0));
    std::vector<int> aiNumbers;
    for (const auto& rk : kChart.GetSeries(0)) aiNumbers.push_back(rk.iNumberForLabel);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), aiNumbers);
    kChart.KeepLastXElemenets(5);
    EXPECT_EQ(5u, kChart.GetSeries(0).size()) << "nothing to drop";

    // The dropped values leave the bounding box.
    kChart.WipeAllData();
    // The expected boxes here and in BoundingBoxOfTheData fit a top of 1.1 times the largest
    // value: 10 gives 11 here, and the remaining 1s give 1.1 below.
    for (float v : {10.0f, 1.0f, 1.0f, 1.0f}) kChart.AddData(v, 0);
    kChart.UpdateDataArea();
    EXPECT_FLOAT_EQ(11.0f, kChart.GetDataBoundingBox().GetY2());
    kChart.KeepLastXElemenets(2);
    EXPECT_TRUE(kChart.IsDataAreaDirty());
    kChart.UpdateDataArea();
    // Two values are left, so the box ends at position 2.
    EXPECT_FLOAT_EQ(1.1f, kChart.GetDataBoundingBox().GetY2());
    EXPECT_FLOAT_EQ(2.0f, kChart.GetDataBoundingBox().GetX2());

    // Keeping and wiping touch series 0 only.
    kChart.GetDataPoolConnector();
    // Three positions in series 0 and in series 1; keeping the last one leaves only the 3 of
    // series 0.
    kChart.Feed({{1, 2, 3}, {9, 8, 7}});
    kChart.KeepLastXElemenets(1);
    EXPECT_EQ((std::vector<float>{3}), kChart.Values(0));
    kChart.WipeAllData();
    EXPECT_TRUE(kChart.GetSeries(0).empty());
    EXPECT_EQ((std::vector<float>{9, 8, 7}), kChart.Values(1));
}

// --- layout and drawing ------------------------------------------------------------------------

TEST_F(ChartTest, BoundingBoxOfTheData)
{
    const struct
    {
        C::DataRepresentation_t eKind;
        std::vector<std::vector<float>> kRows;
        const char* pcBox;
    } akCases[] = {
        {C::POINTS, {{}}, "0 0 0 0"},
        {C::BARS, {{}}, "-0.5 0 0.5 0"},
        {C::POINTS, {{10, 20, 30}}, "0 -3.3 3 33"},
        {C::LINES, {{-10, 5}}, "0 -11.55 2 5.5"},
        {C::BARS, {{10, 20, 30}}, "-0.5 -3.3 3 33"},
        // Stacked: the sums per position; series 1 is wider but the width
        // follows every series while series 0 has values.
        {C::STACKED_BARS, {{10, 20}, {5, 5, 5}}, "0 -2.75 3 27.5"},
    };
    for (const auto& rkCase : akCases)
    {
        CChart kChart;
        kChart.SetDataRepresentation(rkCase.eKind);
        // The empty cases skip the connector and the feed, so they measure a chart with no data at
        // all.
        if (!rkCase.kRows[0].empty() || rkCase.kRows.size() > 1)
        {
            kChart.GetDataPoolConnector();
            kChart.Feed(rkCase.kRows);
        }
        kChart.UpdateDataArea();
        const CGUIRect& B = kChart.GetDataBoundingBox();
        std::ostringstream k;
        // Rounded to two decimals so float results such as -3.2999999 print as -3.3.
        k << std::round(B.GetX1() * 100) / 100 << ' ' << std::round(B.GetY1() * 100) / 100 << ' '
          << std::round(B.GetX2() * 100) / 100 << ' ' << std::round(B.GetY2() * 100) / 100;
        EXPECT_EQ(rkCase.pcBox, k.str()) << int(rkCase.eKind);
    }
}

TEST_F(ChartTest, TickStepsAndLabels)
{
    // Y: a plot area 200 pixels high with 10 ticks.
    const struct
    {
        // The expected steps are negative; their sizes are the range over 10 ticks, 20 for
        // -50..150 and 1 for 0..10, except that 0.1 becomes 0.125 and 0.2 becomes 0.25.
        float vMin, vMax, vStep;
    } akSteps[] = {{-50, 150, -20}, {0, 1, -0.125f}, {0, 10, -1}, {0, 5, -0.5f}, {0, 2, -0.25f}, {0, 1000, -100}};
    for (const auto& rkCase : akSteps)
    {
        std::unique_ptr<CChart> pkChart = CChart::Bare(100, 220);
        pkChart->SetRangeY(rkCase.vMin, rkCase.vMax);
        // 220 pixels less a 10-pixel border above and below.
        EXPECT_EQ(200.0f, pkChart->GetChartArea().GetHeight());
        EXPECT_EQ(rkCase.vStep, pkChart->CalculateYLabelStepSizeInData()) << rkCase.vMin << ".." << rkCase.vMax;
    }
    // Labels of the y axis, one per step from the first multiple in range.
    std::unique_ptr<CChart> pkY = CChart::Bare(100, 220);
    pkY->SetRepresentationYAxis(C::LINE_SCALING_AND_TEXT);
    Draw(*pkY);
    const float vBottom = pkY->GetChartArea().GetY2();
    // Range -50..150 in steps of 20: the first multiple of 20 inside is -40, and the last label
    // drawn is 140.
    EXPECT_EQ((std::vector<std::string>{"-40", "-20", "0", "20", "40", "60", "80", "100", "120", "140"}), Labels());
    ASSERT_FALSE(Fnt().m_kCalls.empty());
    // At 200 pixels for 200 units, -40 lies 10 pixels above the bottom; word 2 of the Text record
    // is its y, a further 6 pixels up.
    EXPECT_EQ(vBottom - 10 - 6, Number(Fnt().m_kCalls[0], 2)) << "-40 centred on its tick, 10 px up";
    pkY->SetRangeY(0, 5);
    Draw(*pkY);
    // Range 0..5 in steps of 0.5, so label 5 is 2.5.
    EXPECT_EQ("2.5", Labels().at(5)) << "steps of 0.5 show one decimal";

    // X: 300 pixels wide, 10 ticks, 0..100: a step of 10, labels plus the
    // starting number.
    std::unique_ptr<CChart> pkX = CChart::Bare(320, 220);
    pkX->SetRepresentationXAxis(C::LINE_SCALING_AND_TEXT);
    pkX->SetHelperLineRepresentation(CGUICommonEnums::AA_VERTICAL);
    pkX->SetVerticalHelperLineColor(0xFF0000FFu);
    pkX->Layout();
    // 320 pixels less two borders of 10.
    ASSERT_EQ(300.0f, pkX->GetChartArea().GetWidth());
    Draw(*pkX);
    EXPECT_EQ((std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"}), Labels());
    const std::vector<std::string> kHelpers = Drawn("Line", 0xFF0000FFu);
    ASSERT_EQ(10u, kHelpers.size());
    // 300 pixels over 100 positions is 3 pixels per position; the fourth helper line at position
    // 30 sits at 10 + 90.
    EXPECT_EQ(10 + 30 * 3, Number(kHelpers[3], 1));
    pkX->SetStartLabelValue(1000);
    // Moves the left edge of the visible range to position 5, so the first whole step inside it is
    // 10.
    pkX->JumpToDataPoint(5);
    Draw(*pkX);
    EXPECT_EQ("1010", Labels().at(0)) << "the first whole step after 5, plus 1000";
}

TEST_F(ChartTest, FormatStringShortensSixDecimals)
{
    // The texts of the left column are what C's "%.6f" (Python's '%.6f' of
    // the float32 value) writes.
    const struct
    {
        float vValue;
        const char* pcSixDecimals;
        const char* pcShown;
    } akCases[] = {
        {50.0f, "50.000000", "50"},          {12.5f, "12.500000", "12.5"},
        {0.125f, "0.125000", "0.125"},       {3.14159265f, "3.141593", "3.141593"},
        {10000.5f, "10000.500000", "10000.5"}, {-40.0f, "-40.000000", "-40"},
        {0.1f, "0.100000", "0.1"},           {123456.789f, "123456.789062", "123456.789062"},
        {1e-7f, "0.000000", "0"},            {-0.0625f, "-0.062500", "-0.062500"},
        {0.3f, "0.300000", "0.3"},
        // Where the cut would leave nothing after the point, the zeros there
        // are the value: the whole text stays, without its trailing zeros.
        {0.0009765625f, "0.000977", "0.000977"}, {1.0005f, "1.000500", "1.0005"},
        {0.0005f, "0.000500", "0.0005"},         {0.0001f, "0.000100", "0.0001"},
        {559.000366f, "559.000366", "559.000366"}, {-476.00061f, "-476.000610", "-476.00061"},
    };
    for (const auto& rkCase : akCases)
    {
        // Written with six decimals; the first expectation pins the input text before FormatString
        // shortens it.
        Zov_String kText(rkCase.vValue, 6);
        EXPECT_EQ(rkCase.pcSixDecimals, ToStd(kText));
        C::FormatString(kText);
        EXPECT_EQ(rkCase.pcShown, ToStd(kText)) << rkCase.pcSixDecimals;
    }
    // A text with no decimal point keeps its trailing zeros.
    Zov_String kInteger("1200");
    C::FormatString(kInteger);
    EXPECT_EQ("1200", ToStd(kInteger));
}

TEST_F(ChartTest, BarsSideBySideOrAsLines)
{
    std::unique_ptr<CChart> pkChart = CChart::Bare(320, 220);
    // The connector makes each fed row its own series: three series of two values.
    pkChart->GetDataPoolConnector();
    pkChart->SetDataRepresentation(C::BARS);
    pkChart->Feed({{10, 20}, {30, 40}, {50, 60}});
    pkChart->SetRangeY(0, 100);
    pkChart->SetBarColor(2, 0xFF0000FFu);
    // 300 pixels over 10 positions is 30 pixels per position, shared by three bars.
    pkChart->SetRangeX(0, 10);
    Draw(*pkChart);
    EXPECT_EQ(9.0f, pkChart->GetBarWidth()) << "unit 30 x 0.9 / 3 series";
    const std::vector<std::string> kBlue = Drawn("FilledRect", 0xFF0000FFu);
    ASSERT_EQ(2u, kBlue.size());
    // Series 2 at position 1: 30 pixels right of position 0, two bars over.
    EXPECT_EQ(10 + 30 + 18, Number(kBlue[1], 1));
    EXPECT_EQ(10 + 30 + 27, Number(kBlue[1], 3));
    // Value 60 in 0..100 over 200 pixels: 10 + (1 - 0.6) x 200 = 90.
    EXPECT_EQ(std::ceil(10 + 0.4f * 200), Number(kBlue[1], 2)) << "top at 60";
    EXPECT_EQ(210, Number(kBlue[1], 4)) << "down to 0";

    // At 100 positions a position is 3 pixels and a bar 0.9 pixels wide.
    pkChart->SetRangeX(0, 100);
    Draw(*pkChart);
    EXPECT_TRUE(Gfx().StyledStartingWith("FilledRect").empty()) << "bars of 0.9 px are drawn as lines";
    EXPECT_EQ(1u, Drawn("Line", 0xFF4B6113u).size()) << "series 0: one segment in its line colour";
}

TEST_F(ChartTest, WhatEachRepresentationDraws)
{
    const struct
    {
        C::DataRepresentation_t eKind;
        size_t uiEllipses, uiLines, uiRects;
    } akCases[] = {
        {C::POINTS, 3, 0, 0},        {C::POINTS_AND_LINES, 3, 2, 0}, {C::LINES, 0, 2, 0},
        {C::BARS, 0, 0, 3},          {C::PIE, 0, 0, 0},              {C::RING, 0, 0, 0},
        {C::STACKED_LINES, 3, 2, 0}, {C::STACKED_BARS, 0, 0, 3},
    };
    for (const auto& rkCase : akCases)
    {
        std::unique_ptr<CChart> pkChart = CChart::Bare(220, 220);
        pkChart->SetRepresentationXAxis(C::LINE_SCALING_AND_TEXT);
        pkChart->SetRepresentationYAxis(C::LINE_SCALING_AND_TEXT);
        // 200 pixels over 10 positions and over 100 values: 20 pixels per position and 2 per unit
        // of value.
        pkChart->SetRangeX(0, 10);
        pkChart->SetRangeY(0, 100);
        pkChart->SetDataRepresentation(rkCase.eKind);
        for (float v : {10.0f, 20.0f, 30.0f}) pkChart->AddData(v, 0);
        Draw(*pkChart);
        SCOPED_TRACE(int(rkCase.eKind));
        EXPECT_EQ(rkCase.uiEllipses, Gfx().StyledStartingWith("Ellipse").size());
        // Three values give two segments, which the stacked lines keep too; pie and ring draw none
        // of these shapes.
        EXPECT_EQ(rkCase.uiLines, Drawn("Line", 0xFF4B6113u).size()) << "the first position has no segment";
        EXPECT_EQ(rkCase.uiRects, Gfx().StyledStartingWith("FilledRect").size());
        EXPECT_GT(Drawn("Line", 0xFF000000u).size(), 2u) << "both axes and their ticks";
        EXPECT_FALSE(Labels().empty()) << "labels in every representation";
    }
    // One value: no segment.
    std::unique_ptr<CChart> pkOne = CChart::Bare(220, 220);
    pkOne->SetDataRepresentation(C::LINES);
    // A single value has no neighbour to join.
    pkOne->AddData(5, 0);
    Draw(*pkOne);
    EXPECT_TRUE(Drawn("Line", 0xFF4B6113u).empty());
}

TEST_F(ChartTest, VisiblePositionsOnly)
{
    std::unique_ptr<CChart> pkChart = CChart::Bare(220, 220);
    pkChart->SetDataRepresentation(C::POINTS);
    // Values cycle from 0 to 6, all inside the 0..10 range set below.
    for (int i = 0; i < 100; ++i) pkChart->AddData(float(i % 7), 0);
    pkChart->SetRangeY(0, 10);
    pkChart->SetRangeX(40, 50);
    Draw(*pkChart);
    // Positions 39 .. 51 are visited; those whose circle reaches into the
    // plot area (40 .. 50) are drawn.
    EXPECT_EQ(11u, Gfx().StyledStartingWith("Ellipse").size());
    EXPECT_EQ(10 - 3, Number(Gfx().StyledStartingWith("Ellipse")[0], 1)) << "position 40 at the left edge, radius 3";
}

TEST_F(ChartTest, PickedValueIsHighlightedOnlyWhileSelectionIsEnabled)
{
    std::unique_ptr<CChart> pkChart = CChart::Bare(220, 220);
    pkChart->SetDataRepresentation(C::POINTS);
    pkChart->SetRangeX(0, 10);
    pkChart->SetRangeY(0, 100);
    pkChart->SetSelectionColor(0xFFFF0000u);
    // Label numbers shown start from 1 instead of 0, as the label checked below shows.
    pkChart->SetStartLabelValue(1);
    for (float v : {10.0f, 20.0f, 30.0f}) pkChart->AddData(v, 0);
    // Position 1 (value 20) is drawn at (30, 170).
    EXPECT_TRUE(pkChart->DoClick(30, 170));
    EXPECT_EQ(1u, pkChart->GetSelectedDataIndex());
    Draw(*pkChart);
    // The click selected a value, but without SetShowBarData the selection colour is never used.
    EXPECT_TRUE(Drawn("Ellipse", 0xFFFF0000u).empty()) << "selection disabled";
    EXPECT_EQ(3u, Drawn("Ellipse", 0xFF5D06E9u).size());

    pkChart->SetShowBarData(true);
    Draw(*pkChart);
    ASSERT_EQ(1u, Drawn("Ellipse", 0xFFFF0000u).size());
    // The selected circle's left edge: centre 30 less radius 3.
    EXPECT_EQ(27, Number(Drawn("Ellipse", 0xFFFF0000u)[0], 1));
    const std::string kLabel = Fnt().m_kCalls.back();
    // The label shows the position plus the starting number, 1 + 1 = 2, and the value with six
    // decimals.
    EXPECT_EQ("(2, 20.000000)", kLabel.substr(kLabel.find('('))) << "position 1 plus the starting number 1";
}

// --- interaction --------------------------------------------------------------------------------

TEST_F(ChartTest, DragMovesTheVisibleRange)
{
    std::unique_ptr<CChart> pkChart = CChart::Bare(220, 220); // plot area 10..210
    pkChart->SetRestrictNavigation(false);
    // x 5 is inside the 10-pixel border, so no drag starts and the next drag is refused.
    EXPECT_FALSE(pkChart->DoButtonDown(5, 100)) << "on the border";
    EXPECT_FALSE(pkChart->DoDrag(50, 0, 55, 100));
    // The plot area ends at 210 and that column itself is outside it.
    EXPECT_FALSE(pkChart->DoButtonDown(210, 100)) << "the right edge is outside";
    EXPECT_EQ("0 -50 100 150", Rect(pkChart->GetFocusArea()));

    ASSERT_TRUE(pkChart->DoButtonDown(100, 100));
    // A 50-pixel move right over a 200-pixel area moves the range a quarter of its width of 100:
    // 25 positions.
    EXPECT_TRUE(pkChart->DoDrag(50, 0, 150, 100));
    EXPECT_EQ("-25 -50 75 150", Rect(pkChart->GetFocusArea())) << "a quarter to the right shows smaller positions";
    // 20 pixels down at 200 pixels for 200 units shifts the values by 20, from -50..150 to
    // -30..170.
    EXPECT_TRUE(pkChart->DoDrag(0, 20, 150, 120));
    EXPECT_EQ("-25 -30 75 170", Rect(pkChart->GetFocusArea())) << "down shows larger values";
    // The first end stops the drag; a second end and any later drag are refused.
    EXPECT_TRUE(pkChart->DoDragEnd(150, 120));
    EXPECT_FALSE(pkChart->DoDragEnd(150, 120));
    EXPECT_FALSE(pkChart->DoDrag(50, 0, 150, 100));

    // Restricted to 10 values: back to the data's left and lower edge.
    pkChart->SetRestrictNavigation(true);
    for (int i = 1; i <= 10; ++i) pkChart->AddData(float(i), 0);
    ASSERT_TRUE(pkChart->DoButtonDown(100, 100));
    pkChart->DoDrag(50, 0, 150, 100);
    const CGUIRect F = pkChart->GetFocusArea();
    EXPECT_EQ(0.0f, F.GetX1());
    EXPECT_EQ(100.0f, F.GetX2());
    // Compared with a tolerance because the bottom is computed from the data box in float.
    EXPECT_NEAR(pkChart->GetDataBoundingBox().GetY1(), F.GetY1(), 1e-4);
}

TEST_F(ChartTest, ZoomSteps)
{
    std::unique_ptr<CChart> pkChart = CChart::Bare(220, 220);
    pkChart->SetRestrictNavigation(false);
    // The width is divided by the zoom factor 1.2: 100 / 1.2 = 83.33, still centred on position
    // 50.
    pkChart->ZoomInX();
    EXPECT_NEAR(100 / 1.2, pkChart->GetFocusArea().GetWidth(), 1e-3);
    EXPECT_FLOAT_EQ(50.0f, pkChart->GetFocusArea().GetCenter().m_vX) << "about the centre";
    // The height is multiplied by 1.2: 200 x 1.2 = 240.
    pkChart->ZoomOutY();
    EXPECT_NEAR(240, pkChart->GetFocusArea().GetHeight(), 1e-3);

    // A range two positions wide is already the narrowest the zoom allows; zooming out gives 2 x
    // 1.2 = 2.4.
    pkChart->SetRangeX(3, 5);
    const CGUIRect kTwo = pkChart->GetFocusArea();
    pkChart->ZoomInX();
    EXPECT_EQ(kTwo, pkChart->GetFocusArea()) << "no zooming into fewer than 2 positions";
    pkChart->ZoomOutX();
    EXPECT_NEAR(2.4, pkChart->GetFocusArea().GetWidth(), 1e-5);

    // Restricted over 10 values: at most 1.5 times the data's width, from 0.
    pkChart->SetRestrictNavigation(true);
    for (int i = 1; i <= 10; ++i) pkChart->AddData(float(i), 0);
    pkChart->SetRangeX(0, 100);
    // With ten values, restricted zooming out stops at 1.5 x 10 = 15 positions, starting at 0.
    pkChart->ZoomOutX();
    EXPECT_EQ(0.0f, pkChart->GetFocusArea().GetX1());
    EXPECT_EQ(15.0f, pkChart->GetFocusArea().GetX2());

    // Jumps.
    pkChart->JumpToDataPoint(4);
    EXPECT_EQ(4.0f, pkChart->GetFocusArea().GetX1());
    EXPECT_EQ(19.0f, pkChart->GetFocusArea().GetX2());
    // The right edge moves to the end of the data at 10, so the left edge goes to 10 - 15 = -5.
    pkChart->JumpToTheEnd();
    EXPECT_EQ(-5.0f, pkChart->GetFocusArea().GetX1());
    EXPECT_EQ(10.0f, pkChart->GetFocusArea().GetX2());
}

TEST_F(ChartTest, ZoomingStopsWhereTheRangeCanNoLongerBeResolved)
{
    std::unique_ptr<CChart> pkChart = CChart::Bare(220, 220);
    pkChart->SetRestrictNavigation(false);
    // A range one unit wide at 1000, where float values are spaced about 6e-5 apart; 300 divisions
    // by 1.2 would end far below that spacing.
    pkChart->SetRangeY(1000, 1001);
    CGUIRect kLast;
    unsigned int uiChanges = 0;
    for (int i = 0; i < 300; ++i)
    {
        kLast = pkChart->GetFocusArea();
        pkChart->ZoomInY();
        uiChanges += pkChart->GetFocusArea() != kLast;
    }
    EXPECT_LT(uiChanges, 300u) << "the range stopped shrinking";
    const CGUIRect F = pkChart->GetFocusArea();
    // Half a pixel in data units: the height over 200 pixels, halved.
    const float vHalfPixel = F.GetHeight() / 200 * 0.5f;
    EXPECT_GT(vHalfPixel, 0.0f);
    // Adding half a pixel must still change the edges, so the range kept is wider than the float
    // spacing at this magnitude.
    EXPECT_NE(F.GetY2() + vHalfPixel, F.GetY2()) << "the range kept still resolves half a pixel";
    EXPECT_NE(F.GetY1() - vHalfPixel, F.GetY1());
    EXPECT_GT(F.GetY1(), 1000.0f);
    EXPECT_LT(F.GetY2(), 1001.0f);
}

TEST_F(ChartTest, HitTest)
{
    // Points at (10 + 20 i, 210 - 2 v): radius 3.
    std::unique_ptr<CChart> pkChart = CChart::Bare(220, 220);
    pkChart->SetRangeX(0, 10);
    pkChart->SetRangeY(0, 100);
    for (float v : {10.0f, 20.0f, 30.0f}) pkChart->AddData(v, 0);
    // Position 1 (value 20) is at (30, 170).
    ASSERT_TRUE(pkChart->DoClick(30, 170));
    ASSERT_EQ(1u, pkChart->GetSelectedDataIndex());
    // x 40 is 10 pixels from both neighbours, outside radius 3.
    EXPECT_FALSE(pkChart->DoClick(40, 170)) << "between the points, tolerance 0";
    EXPECT_FALSE(pkChart->IsValueSelected());
    // A miss clears IsValueSelected but keeps the indices of the last hit.
    EXPECT_EQ(1u, pkChart->GetSelectedDataIndex()) << "the indices stay";

    const struct
    {
        C::DataRepresentation_t eKind;
        float vTolerance;
        float vX, vY;
        bool bHit;
    } akCases[] = {
        {C::POINTS, 0, 52.9f, 150, true},   {C::POINTS, 0, 53, 150, false},      // radius 3 right
        {C::POINTS, 0, 50, 147, true},      {C::POINTS, 0, 50, 146.9f, false},   // and up
        {C::POINTS, 2, 56.9f, 150, true},   {C::POINTS, 2, 57, 150, false},      // radius + 2 x tolerance
        {C::STACKED_LINES, 2, 43.1f, 150, true}, {C::POINTS_AND_LINES, 0, 70, 200, false},
        {C::LINES, 5, 50, 150, false},     {C::PIE, 5, 50, 150, false},
    };
    for (const auto& rkCase : akCases)
    {
        pkChart->SetDataRepresentation(rkCase.eKind);
        pkChart->SetPointSelectionTolerance(rkCase.vTolerance);
        EXPECT_EQ(rkCase.bHit, pkChart->DoClick(rkCase.vX, rkCase.vY))
            << int(rkCase.eKind) << " at " << rkCase.vX << "," << rkCase.vY;
    }

    // Bars (drawn once for their width): the rectangle plus the tolerance.
    pkChart->SetDataRepresentation(C::BARS);
    // The bar width comes from drawing: 20 pixels per position x 0.9 = 18 for one series.
    Draw(*pkChart);
    ASSERT_EQ(18.0f, pkChart->GetBarWidth());
    // Position 2 (value 30): x 50 .. 68, y 150 .. 210.
    const struct
    {
        float vTolerance, vX, vY;
        bool bHit;
    } akBars[] = {{0, 50, 150, true},     {0, 67.9f, 209.9f, true}, {0, 68, 180, false}, {0, 60, 149.9f, false},
                  {1, 68.9f, 180, true},  {1, 69, 180, false},      {1, 60, 149, true}};
    for (const auto& rkCase : akBars)
    {
        pkChart->SetPointSelectionTolerance(rkCase.vTolerance);
        EXPECT_EQ(rkCase.bHit, pkChart->DoClick(rkCase.vX, rkCase.vY)) << rkCase.vX << "," << rkCase.vY;
        if (rkCase.bHit)
        {
            EXPECT_EQ(2u, pkChart->GetSelectedDataIndex());
        }
    }
}

// --- guards ------------------------------------------------------------------------------------

/// Every coordinate and text the chart handed to the wrappers is a finite number.
::testing::AssertionResult AllFinite(const CResourceGfxWrap& rkGfx, const CResourceFntWrap& rkFnt)
{
    // Scans the raw call text of both wrappers; a non-finite float appears there as nan or inf.
    for (const std::vector<std::string>* pk : {&rkGfx.m_kCalls, &rkFnt.m_kCalls})
    {
        for (const std::string& rk : *pk)
        {
            if (rk.find("nan") != std::string::npos || rk.find("inf") != std::string::npos)
            {
                return ::testing::AssertionFailure() << rk;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ChartTest, RangesAndAreasWithoutSizeDrawAndMoveNothingUndefined)
{
    const float vNaN = std::numeric_limits<float>::quiet_NaN();
    const float vInf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* pcName;
        std::function<void(CChart&)> fnSetUp;
    } akCases[] = {
        {"y range of no height", [](CChart& k) { k.SetRangeY(5, 5); }},
        {"x range of no width", [](CChart& k) { k.SetRangeX(7, 7); }},
        {"no tick count", [](CChart& k) { k.SetScalingXAxis(0); k.SetScalingYAxis(0); }},
        {"0 x 0", [](CChart& k) { k.SetWidth(0); k.SetHeight(0); }},
        {"smaller than the borders", [](CChart& k) { k.SetWidth(15); k.SetHeight(5); }},
        {"values that are no number",
         [=](CChart& k) { for (float v : {vNaN, vInf, -vInf, 1.0f, FLT_MAX, -FLT_MAX}) k.AddData(v, 0); }},
        {"huge range", [](CChart& k) { k.SetRangeY(-FLT_MAX, FLT_MAX); k.AddData(1e38f, 0); }},
        {"range finer than floats", [](CChart& k) { k.SetRangeY(1e30f, 1e30f + 1e24f); k.AddData(1e30f, 0); }},
        {"tiny range", [](CChart& k) { k.SetRangeY(1.0f, 1.0f + 1e-6f); k.SetDataRepresentation(C::BARS); }},
        {"zoom factor 0", [](CChart& k) { k.SetZoomFactorX(0); k.SetZoomFactorY(-1); }},
        {"far away data", [](CChart& k) { k.SetDataRepresentation(C::BARS); k.SetRangeX(0, 2); k.AddData(3e38f, 0); k.AddData(-3e38f, 0); }},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // A full chart, not Bare, so the axis, tick, label and helper line paths run on each
        // degenerate case too.
        std::unique_ptr<CChart> pkChart(new CChart(nullptr, 0, 0, 220, 220, NO_HANDLE));
        // Unrestricted, so the drags and zooms below are not held back by the data bounds.
        pkChart->SetRestrictNavigation(false);
        rkCase.fnSetUp(*pkChart);
        Draw(*pkChart);
        pkChart->DoClick(100, 100);
        // Drags only when the press is taken, which a plot area without size may refuse.
        if (pkChart->DoButtonDown(100, 100))
        {
            pkChart->DoDrag(30, 30, 130, 130);
            pkChart->DoDragEnd(130, 130);
        }
        for (int i = 0; i < 3; ++i)
        {
            pkChart->ZoomInX();
            pkChart->ZoomInY();
            pkChart->ZoomOutX();
            pkChart->ZoomOutY();
        }
        // Then the restricted paths, which clamp the range to the data.
        pkChart->SetRestrictNavigation(true);
        pkChart->ZoomOutX();
        pkChart->JumpToTheEnd();
        // Only the final draw and click are checked, after all the moves above.
        Gfx().ClearRecords();
        Fnt().m_kCalls.clear();
        pkChart->DoDraw();
        pkChart->DoClick(50, 50);
        EXPECT_TRUE(AllFinite(Gfx(), Fnt()));
        // Caps the lines of the final draw, so a tick step near zero cannot produce an unbounded
        // number of ticks.
        EXPECT_LE(Gfx().CallsStartingWith("Line").size(), 4 * C::MAX_TICKS + 200);
    }

    // A restricted zoom over data without height is refused.
    std::unique_ptr<CChart> pkFlat = CChart::Bare(220, 220);
    // Five zeros give data with no height; the default restricted navigation then refuses both
    // zooms.
    for (int i = 0; i < 5; ++i) pkFlat->AddData(0, 0);
    const CGUIRect kBefore = pkFlat->GetFocusArea();
    pkFlat->ZoomInX();
    pkFlat->ZoomOutY();
    EXPECT_EQ(kBefore, pkFlat->GetFocusArea());
}

// --- stream ------------------------------------------------------------------------------------

class ChartStreamTest : public ChartTest
{
protected:
    ChartStreamTest()
    {
        // The standard factory lets the reader create controls from the stream.
        Factories().AddUserFactory(new CGUIStandardFactory(), true);
        // Image 3 (8 x 8) and font 2 must exist before Configure and the loaded charts refer to
        // them.
        m_kScope.Images().Add(3, 8, 8);
        m_kScope.Manager().RegisterFontResource(FromUTF8("chart.ttf"), FontID(2), 12, CFntWrap::FNT_NORMAL, false);
    }
    // Deletes the factory manager so the added factory does not reach later tests.
    ~ChartStreamTest() override { CGUIComponentManager::GetInstance().DeleteFactoryManager(); }
    /// A chart with every attribute away from its default.
    void Configure(CGUIChart& k)
    {
        k.SetImages(ImageID(3));
        k.SetFont(FontID(2));
        k.SetDataRepresentation(C::STACKED_BARS);
        k.SetRepresentationXAxis(C::LINE);
        k.SetRepresentationYAxis(C::LINE_AND_SCALING);
        k.SetTextLabelColor(0xFF010203u);
        k.SetAxisLineWidth(1.5f);
        k.SetAxisColor(GUI_PROP_DEFAULT_TEXT_COLOR);
        k.SetPointSize(8);
        k.SetHelperLineRepresentation(CGUICommonEnums::AA_HORIZONTAL);
        k.SetHorizontalHelperLineColor(0xFF0A0B0Cu);
        // The helper line colours and the point colour by property each leave their slots in a
        // distinct state for the comparison.
        k.SetVerticalHelperLineColor(0u);
        k.SetDrawLineWidth(3);
        k.SetLineColor(2, 0xFF222222u);
        k.SetPointColor(1, GUI_PROP_DEFAULT_TEXT_COLOR);
        // Slot 9 of the bars fills slots 1 to 8 too, so the bar count becomes 10, as the XML check
        // in RoundTripsInEveryForm expects.
        k.SetBarColor(9, 0xFF999999u);
        k.SetRangeX(-5, 50);
        k.SetRangeY(-1, 1);
        k.SetRestrictNavigation(false);
        k.SetScalingXAxis(4);
        k.SetScalingYAxis(0);
        k.SetScaleLength(7);
        k.SetZoomFactorX(2);
        k.SetZoomFactorY(1.5f);
        k.SetStartLabelValue(-3);
        k.SetShowBarData(true);
        k.SetSelectionColor(0xFFFEDCBAu);
        k.SetPointSelectionTolerance(2.5f);
    }
    static void ExpectSame(const CGUIChart& a, const CGUIChart& b)
    {
        EXPECT_EQ(a.GetImageBackground(), b.GetImageBackground());
        EXPECT_EQ(a.GetFont(), b.GetFont());
        EXPECT_EQ(a.GetDataRepresentation(), b.GetDataRepresentation());
        EXPECT_EQ(a.GetRepresentationXAxis(), b.GetRepresentationXAxis());
        EXPECT_EQ(a.GetRepresentationYAxis(), b.GetRepresentationYAxis());
        EXPECT_EQ(a.GetHelperLineRepresentation(), b.GetHelperLineRepresentation());
        // Every one of the 40 slots, by type as well as by value, so a property reference read
        // back as a plain colour fails.
        for (unsigned int i = 0; i < 40; ++i)
        {
            EXPECT_EQ(a.GetColorProperty(i).eType, b.GetColorProperty(i).eType) << "slot " << i;
            EXPECT_EQ(a.GetColorValue(i), b.GetColorValue(i)) << "slot " << i;
        }
        EXPECT_EQ(a.GetNumberLineColors(), b.GetNumberLineColors());
        EXPECT_EQ(a.GetNumberPointColors(), b.GetNumberPointColors());
        EXPECT_EQ(a.GetNumberBarColors(), b.GetNumberBarColors());
        EXPECT_EQ(a.GetFocusArea(), b.GetFocusArea());
        EXPECT_EQ(a.GetPointSize(), b.GetPointSize());
        EXPECT_EQ(a.GetScalingYAxis(), b.GetScalingYAxis());
        EXPECT_EQ(a.GetStartLabelValue(), b.GetStartLabelValue());
        EXPECT_EQ(a.GetShowBarData(), b.GetShowBarData());
        EXPECT_EQ(a.GetPointSelectionTolerance(), b.GetPointSelectionTolerance());
        EXPECT_EQ(a.GetRestrictNavigation(), b.GetRestrictNavigation());
    }
};

TEST_F(ChartStreamTest, RoundTripsInEveryForm)
{
    CGUIChart kChart(nullptr, 4, 6, 200, 120, static_cast<ObjectHandle_t>(12));
    Configure(kChart);
    // The callback gets the original and the copy read back from each form.
    RoundTripAllForms(kChart, [](const CGUIChart& a, CGUIChart& b) {
        ExpectSame(a, b);
        EXPECT_EQ(200.0f, b.GetWidth());
    });
    const std::string kXML = WriteXML(kChart);
    // The class ID and version 2 follow one another in the written XML.
    EXPECT_NE(std::string::npos, kXML.find("<ControlClassID>-54</ControlClassID>\n<ClassVersion>2</ClassVersion>"));
    EXPECT_NE(std::string::npos, kXML.find("<BarColors>10</BarColors>"));
    EXPECT_NE(std::string::npos, kXML.find("<AxisColor>-16</AxisColor>")) << "a property colour stays a reference";
    EXPECT_NE(std::string::npos, kXML.find("<PointSize>8"));
}

TEST_F(ChartStreamTest, VersionOneSetsOnlyTheYRangeAndOthersAreRefused)
{
    CGUIChart kChart;
    kChart.SetRangeY(-1, 1);
    const std::string kXML = WriteXML(kChart);
    // Everything from MinValueX up to RestrictNavigation is replaced by the two version-1
    // elements, which carry the y range only.
    const size_t tFrom = kXML.find("<MinValueX>");
    const size_t tTo = kXML.find("<RestrictNavigation>");
    ASSERT_NE(std::string::npos, tFrom);
    const std::string kVersion1 = WithClassVersion(kXML.substr(0, tFrom) + "<MinValue>-20</MinValue>\n"
                                                   "<MaxValue>200</MaxValue>\n" + kXML.substr(tTo), 1);
    std::unique_ptr<CGUIChart> pkLoaded = ReadXML(kVersion1, &LoadControl<CGUIChart>);
    ASSERT_TRUE(pkLoaded);
    // Version 1 has no x range, so x keeps its default 0..100.
    EXPECT_EQ("0 -20 100 200", Rect(pkLoaded->GetFocusArea())) << "x stays 0 to 100";
    float vMin = 0, vMax = 0;
    pkLoaded->GetRangeY(vMin, vMax);
    EXPECT_EQ(-20.0f, vMin);
    EXPECT_EQ(200.0f, vMax);

    // A version above 2 is refused, and so is 0, below the version 1 that loaded above.
    ExpectVersionRefused(WithClassVersion(kXML, 3), &LoadControl<CGUIChart>, VersionRefusedTrace("GUIChart", 2, 3));
    ExpectVersionRefused(WithClassVersion(kXML, 0), &LoadControl<CGUIChart>,
                         VersionRefusedTrace("GUIChart", 2, 0, 1));
}

TEST_F(ChartStreamTest, ColourCountsAreCheckedAndCapped)
{
    CGUIChart kChart;
    kChart.SetImages(ImageID(3));
    const std::string kXML = WriteXML(kChart);
    // The default chart writes one point colour; the tests replace this block.
    const std::string kOne = "<PointColors>1</PointColors>\n<Color>0xff5d06e9</Color>\n";
    const size_t tPoints = kXML.find(kOne);
    ASSERT_NE(std::string::npos, tPoints) << kXML;

    // Twelve point colours from another writer: ten kept, with a warning;
    // the bar colour after them is read where it stands.
    std::string kTwelve = "<PointColors>12</PointColors>\n";
    // Texts from 0xff000010 to 0xff000021, so the tenth kept colour, index 9, is 0xFF000019.
    for (int i = 0; i < 12; ++i) kTwelve += "<Color>0xff0000" + std::to_string(10 + i) + "</Color>\n";
    {
        CTraceCapture kTrace;
        std::unique_ptr<CGUIChart> pkLoaded =
            ReadXML(kXML.substr(0, tPoints) + kTwelve + kXML.substr(tPoints + kOne.size()), &LoadControl<CGUIChart>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_TRUE(kTrace.Contains("12 colours in \"PointColors\"; only the first 10 are kept"));
        EXPECT_EQ(10u, pkLoaded->GetNumberPointColors());
        EXPECT_EQ(0xFF000019u, pkLoaded->GetPointColor(9));
        // The two colours past ten are read and dropped, not moved into the bar or line slots.
        EXPECT_EQ(0xFF4B6113u, pkLoaded->GetBarColor(0)) << "slot 30 is the bar colour";
        EXPECT_EQ(0xFF4B6113u, pkLoaded->GetLineColor(0));
        const std::string kWritten = WriteXML(*pkLoaded);
        EXPECT_NE(std::string::npos, kWritten.find("<PointColors>10</PointColors>"));
        const size_t tBlock = kWritten.find("<PointColors>");
        const std::string kBlock = kWritten.substr(tBlock, kWritten.find("<BarColors>") - tBlock);
        size_t uiColors = 0;
        // Counts the Color elements between PointColors and BarColors: exactly the ten kept.
        for (size_t t = kBlock.find("<Color>"); t != std::string::npos; t = kBlock.find("<Color>", t + 1)) ++uiColors;
        EXPECT_EQ(10u, uiColors);
    }

    // Negative, or more than the bytes left can hold: refused before
    // anything is allocated or changed.
    for (const char* pcCount : {"-1", "100000", "2147483647"})
    {
        SCOPED_TRACE(pcCount);
        CTraceCapture kTrace;
        // The request counts before the read, which a refused count must leave as they were.
        const std::string kBefore = RequestCounts();
        // Only the count changes; the single Color element after it stays, which is fewer than any
        // of these counts.
        const std::string kBad = kXML.substr(0, tPoints) + "<PointColors>" + pcCount + "</PointColors>\n" +
                                 kXML.substr(tPoints + std::string("<PointColors>1</PointColors>\n").size());
        EXPECT_THROW(ReadXML(kBad, &LoadControl<CGUIChart>), CGUIStreamingException);
        EXPECT_TRUE(kTrace.Contains(std::string("CGUIChart::ReadFromStream: Invalid number of colours ") + pcCount));
        EXPECT_EQ(kBefore, RequestCounts());
    }
}

TEST_F(ChartStreamTest, RequestsAreHeldOnceAndCutStreamsChangeNothing)
{
    {
        CGUIChart kChart;
        Configure(kChart);
        // Configure asked for image 3 and font 2 once each.
        EXPECT_EQ("image 3:1 font 2:1", RequestCounts());
        kChart.SetImages(ImageID(3));
        kChart.SetFont(FontID(2));
        EXPECT_EQ("image 3:1 font 2:1", RequestCounts()) << "the same IDs again";

        // Reading into a chart that holds the same resources keeps one each.
        const std::string kXML = WriteXML(kChart);
        // Consumes the comment tag and class ID as a load would, then reads into the chart that
        // already holds the same image and font.
        ReadXML(kXML, [&kChart] {
            CGUIStreamReader::GetInstance().DeleteCommentTag("GUIChart");
            CGUIStreamReader::GetInstance().ReadInt("ControlClassID");
            kChart.ReadFromStream();
            return true;
        });
        EXPECT_EQ("image 3:1 font 2:1", RequestCounts());
        // However the stream is cut, the counts must be the same after the failed reads.
        CutObjectAfterEveryElement(kChart);
        EXPECT_EQ("image 3:1 font 2:1", RequestCounts());
    }
    // The destructor gives both back (checked by the fixture).
}

// --- pixels ------------------------------------------------------------------------------------

TEST(ChartPixels, TwoSeriesBarChartFromXMLInRGB565)
{
    // The dialog is written with the XML writer and loaded as a dialog is;
    // the chart's plot area is (20, 20) .. (200, 150): positions 0 to 4 of
    // 45 pixels, values 0 to 100 over 130 pixels; two bars of 20.25 pixels
    // per position.
    CPixelHarness kHarness(240, 180, false);
    // Needed so the reader can create the dialog and its chart from their class IDs.
    Factories().AddUserFactory(new CGUIStandardFactory(), true);
    std::string kXML;
    {
        CGUICompositeObject kDialog(nullptr, 0, 0, 240, 180, NO_HANDLE);
        CGUIChart* pkChart = new CGUIChart(&kDialog, 10, 10, 200, 150, NO_HANDLE);
        pkChart->SetRepresentationXAxis(C::LINE);
        pkChart->SetRepresentationYAxis(C::LINE);
        pkChart->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
        pkChart->SetDataRepresentation(C::BARS);
        pkChart->SetAxisColor(0xFFFF0000u);
        pkChart->SetAxisLineWidth(2);
        pkChart->SetBarColor(0, 0xFF00FF00u);
        pkChart->SetBarColor(1, 0xFF0000FFu);
        pkChart->SetRangeX(0, 4);
        pkChart->SetRangeY(0, 100);
        // Written inside the block, before the dialog and chart built here are gone.
        kXML = WriteXML(kDialog);
    }
    std::unique_ptr<CGUICompositeObject> pkDialog = ReadXML(kXML, &LoadControl<CGUICompositeObject>);
    ASSERT_TRUE(pkDialog);
    CGUIChart* pkChart = dynamic_cast<CGUIChart*>(pkDialog->GetChild(0));
    ASSERT_NE(nullptr, pkChart);
    // With the connector each row of the entry is a series: series 0 holds 40 and 80, series 1
    // holds 60 and 20.
    pkChart->GetDataPoolConnector();
    CTestDataPoolEntry kEntry(2, 2);
    kEntry.Cell(0, 0, CGUIValue(40)).Cell(1, 0, CGUIValue(80)).Cell(0, 1, CGUIValue(60)).Cell(1, 1, CGUIValue(20));
    pkChart->SetValue(kEntry);

    kHarness.Clear(0x000000);
    // Both invalidations are updated before the chart draws itself into the harness.
    pkDialog->UpdateInvalidation();
    pkChart->UpdateInvalidation();
    pkChart->DoDraw();

    // The mapping in float, as drawn: y pixel = 20 + (1 - (v - 0) / 100) x 130.
    auto fnTop = [](float v) { return static_cast<int>(std::ceil(20.0f + (1.0f - (v - 0.0f) / 100.0f) * 130.0f)); };
    const struct
    {
        int iSeries, iPosition;
        float vValue;
        uint32_t uiRGB;
    } akBars[] = {{0, 0, 40, 0x00FF00}, {0, 1, 80, 0x00FF00}, {1, 0, 60, 0x0000FF}, {1, 1, 20, 0x0000FF}};
    for (const auto& rkBar : akBars)
    {
        SCOPED_TRACE(std::to_string(rkBar.iSeries) + "/" + std::to_string(rkBar.iPosition));
        // Left edge floor(20 + 45 i + 20.25 c), 20 pixels wide as filled.
        const int iLeft = static_cast<int>(std::floor(20 + 45 * rkBar.iPosition + 20.25f * rkBar.iSeries));
        const int iTop = fnTop(rkBar.vValue);
        // The rectangle leaves out the first column and stops short of the bar's rounded right
        // edge.
        EXPECT_EQ(0u, kHarness.InkCount(rkBar.uiRGB, CGUIRect(iLeft + 1, iTop, iLeft + 19, 150))) << "inside";
        EXPECT_NE(rkBar.uiRGB, kHarness.PixelRGB(iLeft + 10, iTop - 1)) << "above";
        EXPECT_NE(rkBar.uiRGB, kHarness.PixelRGB(iLeft + 21, iTop + 2)) << "right of it";
    }
    // The axes along the plot area's left and bottom edge: the wrapper puts
    // a line's centre on the pixel of its coordinate, fully covered at width
    // 2, and its neighbours only in part.
    EXPECT_EQ(0u, kHarness.InkCount(0xFF0000, CGUIRect(20, 25, 21, 60))) << "y axis";
    EXPECT_EQ(0u, kHarness.InkCount(0xFF0000, CGUIRect(120, 150, 195, 151))) << "x axis";
    EXPECT_EQ(0u, kHarness.InkCount(0x000000, CGUIRect(22, 25, 23, 60))) << "right of the y axis";
    // From 110 = 20 + 2 x 45 on, positions 2 to 4 have no values, so no bar stands there.
    EXPECT_EQ(0u, kHarness.InkCount(0x000000, CGUIRect(110, 20, 200, 148))) << "nothing where no bar stands";
    // The rows above the plot area, which starts at 20.
    EXPECT_EQ(0u, kHarness.InkCount(0x000000, CGUIRect(0, 0, 240, 18)));
    kHarness.DumpIfFailed();
}

} // namespace
