// Plot: the trace window of a new plot, samples that scroll in on the
// step-mode clock (retained or not), manual refreshes, label decimals, the
// zero line moved by a drag; source counts, buffer sizes (capped, and
// positions wrapped into a smaller buffer) and copies without buffers;
// streams round-trip, the older version loads, refused versions, hostile
// values and cut streams change no request count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIPlot.h"
#include "GUIProperties.h"

#include "test_graphs_support.h"

using namespace GraphsTest;

namespace
{

// Fixture that reads a plot's trace back as numbers, so tests can compare whole traces with value
// lists instead of pixel coordinates.
class PlotTest : public CGraphsFixture
{
protected:
    /// The sample values the trace of source 0 draws, from its line
    /// endpoints (zero line at y0, 0.05 value units per pixel).
    std::vector<float> TraceValues(CGUIPlot& rkPlot, float vY0 = 50.0f)
    {
        // Drawn calls from earlier draws are dropped first, so LinesIn sees only the lines of this
        // DoDraw.
        ClearDrawn();
        rkPlot.DoDraw();
        std::vector<float> kValues;
        // Only lines in the colour of source 0 count; axes and other sources are drawn in other
        // colours and fall out here.
        for (const std::string& rkLine : LinesIn(rkPlot.GetLineColor(0)))
        {
            float x1, y1, x2, y2;
            // Recorded calls that do not parse as four floats are skipped rather than read as
            // zeros.
            if (std::sscanf(rkLine.c_str(), "Line %f %f %f %f", &x1, &y1, &x2, &y2) != 4) continue;
            // The first segment also gives its start point, so a trace of 25 segments yields 26
            // values. A y of 30 with the zero line at 50 gives (50 - 30) * 0.05 = 1.0.
            if (kValues.empty()) kValues.push_back((vY0 - y1) * 0.05f);
            kValues.push_back((vY0 - y2) * 0.05f);
        }
        return kValues;
    }
};

/// n zeros, then the values.
std::vector<float> ZerosThen(size_t tZeros, std::vector<float> kTail)
{
    // For example, ZerosThen(25, {5}) gives 26 values, the length of a 25-segment trace whose
    // newest point is 5.
    std::vector<float> kValues(tZeros, 0.0f);
    kValues.insert(kValues.end(), kTail.begin(), kTail.end());
    return kValues;
}

} // namespace

// --- the trace -------------------------------------------------------------------------

TEST_F(PlotTest, NewPlotShows25Of300SamplesAndAdvancesEvery100Milliseconds)
{
    // A plot 300 wide with the default padding and scaling, not attached to a parent.
    CGUIPlot kPlot(nullptr, 0, 0, 300, 100, NO_HANDLE);
    EXPECT_FALSE(kPlot.IsHighlightable());
    EXPECT_EQ(300u, kPlot.GetBufferSize());
    // Read length is (width - padding x) / pixels per sample: (300 - 50) / 10 = 25 segments on
    // screen.
    EXPECT_EQ(25u, kPlot.GetReadLength()) << "(300 - 50) / 10";
    bool bAutomatic = false;
    unsigned int uiInterval = 0;
    kPlot.GetRefresh(bAutomatic, uiInterval);
    EXPECT_TRUE(bAutomatic);
    EXPECT_EQ(100u, uiInterval);
    EXPECT_TRUE(kPlot.IsAnimating());
    // Each 100 ms of test time steps the read position once.
    Advance(100);
    EXPECT_EQ(1u, kPlot.GetReadIndex());
    // 99 ms after a step is not yet a step.
    Advance(99);
    EXPECT_EQ(1u, kPlot.GetReadIndex());
    // The 1 ms completes a second interval, so time left over from one Advance counts toward the
    // next.
    Advance(1);
    EXPECT_EQ(2u, kPlot.GetReadIndex());

    // 25 segments of 10 pixels from the padding on, in red, 1 pixel wide.
    ClearDrawn();
    kPlot.DoDraw();
    // 0xFFFF0000 is the colour of source 0, as the written stream of a plot shows.
    const std::vector<std::string> kTrace = LinesIn(0xFFFF0000u);
    ASSERT_EQ(25u, kTrace.size());
    // The first segment starts at the x padding (50) on the zero line (50); the last ends at 50 +
    // 25 * 10 = 300, the right edge.
    EXPECT_EQ(Call("Line", 50, 50, 60, 50, 255), kTrace[0]);
    EXPECT_EQ(Call("Line", 290, 50, 300, 50, 255), kTrace[24]);
    // A wider plot shows the whole buffer at most.
    kPlot.SetWidth(5000);
    EXPECT_EQ(300u, kPlot.GetReadLength());
}

TEST_F(PlotTest, ASampleScrollsInFromTheRightOnePerTick)
{
    // Both retain modes must scroll the same way until the sample is older than one tick.
    for (bool bRetain : {true, false})
    {
        SCOPED_TRACE(bRetain ? "retained" : "not retained");
        CGUIPlot kPlot(nullptr, 0, 0, 300, 100, NO_HANDLE);
        kPlot.SetRetainValues(bRetain);
        Advance(100);
        // The sample goes into the write position, one ahead of the newest position drawn.
        kPlot.AddData(0, 5.0f);
        EXPECT_EQ(ZerosThen(26, {}), TraceValues(kPlot)) << "the newest position is not drawn yet";
        Advance(100);
        // One tick later the sample is the last point of the trace, at the right edge.
        EXPECT_EQ(ZerosThen(25, {5}), TraceValues(kPlot));
        Advance(100);
        Advance(100);
        // Retained, the sample goes on as a flat line; else one sample of 5.
        EXPECT_EQ(bRetain ? ZerosThen(23, {5, 5, 5}) : ZerosThen(23, {5, 0, 0}), TraceValues(kPlot));
        // Source 1 lies past the single source; nothing is asserted after it, so the call only has
        // to return.
        kPlot.AddData(1, 9.0f); // a source the plot does not have
    }
}

// Checks that operations that rebuild the buffers do not lose a sample stored right after them.
TEST_F(PlotTest, TheFirstSampleAfterConstructionOrAResizeIsKept)
{
    // Each of these puts the write position one ahead of the newest; the
    // sample stored there before the next tick must survive the tick.
    const struct
    {
        const char* pcName;
        // Null for the case of a freshly built plot; otherwise run after three ticks and a sample
        // of 3.
        std::function<void(std::unique_ptr<CGUIPlot>&)> fnBefore;
    } akCases[] = {
        {"constructed", nullptr},
        {"SetWidth", [](std::unique_ptr<CGUIPlot>& rpkPlot) { rpkPlot->SetWidth(300); }},
        {"SetHeight", [](std::unique_ptr<CGUIPlot>& rpkPlot) { rpkPlot->SetHeight(100); }},
        {"SetPadding", [](std::unique_ptr<CGUIPlot>& rpkPlot) { rpkPlot->SetPadding(50, 5); }},
        {"SetScaling", [](std::unique_ptr<CGUIPlot>& rpkPlot) { rpkPlot->SetScaling(10, 0.05f); }},
        {"stream read", [](std::unique_ptr<CGUIPlot>& rpkPlot) {
             // Writing and reading back replaces the plot object itself, which is why the case
             // gets a reference to the pointer.
             rpkPlot = ReadXML(WriteXML(*rpkPlot), &LoadControl<CGUIPlot>);
         }},
    };
    for (const auto& rkCase : akCases)
    {
        for (bool bRetain : {true, false})
        {
            SCOPED_TRACE(std::string(rkCase.pcName) + (bRetain ? " retained" : " not retained"));
            // Two sources, so the test can also check a source that received no sample.
            std::unique_ptr<CGUIPlot> pkPlot(new CGUIPlot(nullptr, 0, 0, 300, 100, NO_HANDLE));
            pkPlot->SetNumberOfDataSources(2);
            pkPlot->SetRetainValues(bRetain);
            if (rkCase.fnBefore)
            {
                // Three ticks and a sample first, so the operation runs on a plot with positions
                // and data to reset.
                Advance(300);
                pkPlot->AddData(0, 3.0f);
                rkCase.fnBefore(pkPlot);
                // A failed stream read would leave a null pointer; stopping here keeps the lines
                // below from using it.
                ASSERT_TRUE(pkPlot);
            }
            pkPlot->AddData(0, 5.0f);
            // Two ticks: the first makes the position holding 5 the newest, the second brings it
            // onto the drawn trace, as in the manual refresh test.
            Advance(100);
            Advance(100);
            const std::vector<float> kTrace = TraceValues(*pkPlot);
            // 25 segments give 26 values; index 25 is the right edge.
            ASSERT_EQ(26u, kTrace.size());
            EXPECT_EQ(5.0f, kTrace[25]) << "the sample added before the tick";
            // Source 1 added nothing: the tick carried its own newest sample.
            EXPECT_EQ(0.0f, pkPlot->GetSample(1, pkPlot->GetReadIndex()));
        }
    }
}

TEST_F(PlotTest, ManualRefreshMovesTheTraceBySample)
{
    // Checks that without the automatic refresh only Refresh steps the trace.
    CGUIPlot kPlot(nullptr, 0, 0, 300, 100, NO_HANDLE);
    kPlot.SetRefresh(false, 100);
    EXPECT_FALSE(kPlot.IsAnimating());
    // Half a second passes without a single step.
    Advance(500);
    EXPECT_EQ(0u, kPlot.GetReadIndex());
    kPlot.AddData(0, 7.0f);
    // One Refresh is one step, like one tick of the automatic refresh.
    kPlot.Refresh();
    EXPECT_EQ(1u, kPlot.GetReadIndex()) << "the sample just refreshed is the newest position";
    EXPECT_EQ(2u, kPlot.GetWriteIndex());
    // The value 7 sits at the newest position, which is not drawn yet.
    EXPECT_EQ(ZerosThen(26, {}), TraceValues(kPlot));
    kPlot.AddData(0, 3.0f);
    kPlot.Refresh();
    // The 3 added here is not drawn yet; the 7 is now the last point.
    EXPECT_EQ(ZerosThen(25, {7}), TraceValues(kPlot)) << "drawn from the next refresh on";
    kPlot.Refresh();
    EXPECT_EQ(ZerosThen(24, {7, 3}), TraceValues(kPlot));
}

// Label positions and texts depend on the y scaling and on the zero line's offset.
TEST_F(PlotTest, LabelsShowDecimalsTheScalingNeedsAndMoveWithTheZeroLine)
{
    CGUIPlot kPlot(nullptr, 0, 0, 300, 100, NO_HANDLE);
    const struct
    {
        // Value units per pixel; with the default label spacing of 20 pixels, 0.05 gives label
        // steps of 1 and 0.01 gives steps of 0.2, which need one decimal.
        float vScalingY;
        // Vertical drag distance in pixels; it moves the zero line and every label row by the same
        // amount.
        float vDrag;
        // Expected text calls in drawing order; negative labels start 8 pixels further left than
        // the others.
        std::vector<std::string> kTexts;
    } akCases[] = {
        {0.05f, 0, {"Text 37 -16 3", "Text 37 4 2", "Text 37 24 1", "Text 37 44 0", "Text 29 64 -1", "Text 29 84 -2"}},
        {0.01f, 0,
         {"Text 21 -16 0.6", "Text 21 4 0.4", "Text 21 24 0.2", "Text 21 44 0.0", "Text 13 64 -0.2",
          "Text 13 84 -0.4"}},
        // Dragged down by 10: the zero line at 60, the rows with it.
        {0.05f, 10,
         {"Text 37 -6 3", "Text 37 14 2", "Text 37 34 1", "Text 37 54 0", "Text 29 74 -1", "Text 29 94 -2"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.vScalingY);
        // The scaling is set anew in each case because the double click below only resets the
        // offset.
        kPlot.SetScaling(10, rkCase.vScalingY);
        // An interactive plot takes the drag and reports it as handled, even for a drag of 0.
        EXPECT_TRUE(kPlot.DoDrag(0, rkCase.vDrag, 0, 0));
        ClearDrawn();
        kPlot.DoDraw();
        // Fnt() records every text call, so the whole list of labels, with its order, is compared.
        EXPECT_EQ(rkCase.kTexts, Fnt().m_kCalls);
        // Black lines are the axes and the ticks, in the order asserted below.
        const std::vector<std::string> kAxes = LinesIn(0xFF000000u);
        ASSERT_GE(kAxes.size(), 2u);
        // The horizontal axis runs from the x padding to the right edge on the zero line.
        EXPECT_EQ(Call("Line", 50, 50 + rkCase.vDrag, 300, 50 + rkCase.vDrag, 255), kAxes[0]);
        // The vertical axis spans the height less the y padding of 5 at both ends: 5 to 95.
        EXPECT_EQ(Call("Line", 50, 5, 50, 95, 255), kAxes[1]);
        // The first tick reaches 3 pixels above and below the zero line.
        EXPECT_EQ(Call("Line", 50, 47 + rkCase.vDrag, 50, 53 + rkCase.vDrag, 255), kAxes[2]) << "a tick per sample";
        // A double click resets the offset to 0, so the next case starts undragged.
        EXPECT_TRUE(kPlot.DoDoubleClick(0, 0));
        EXPECT_EQ(0.0f, kPlot.GetOffset());
    }
    // A plot that is not interactive reports drag and double click as not handled.
    kPlot.SetInteractive(false);
    EXPECT_FALSE(kPlot.DoDrag(0, 10, 0, 0));
    EXPECT_FALSE(kPlot.DoDoubleClick(0, 0));
    // A y scaling of 0 would divide every sample by 0; a label spacing of 0
    // would never end the label loop.
    kPlot.SetScaling(0.5f, 0.0f);
    kPlot.SetLabelSpacingY(0);
    float vX = 0, vY = 0;
    kPlot.GetScaling(vX, vY);
    // 0.5 pixels per sample is raised to 1.
    EXPECT_EQ(1.0f, vX) << "at least a pixel per sample";
    EXPECT_EQ(0.05f, vY);
    EXPECT_EQ(20u, kPlot.GetLabelSpacingY());
}

// --- sources and buffers ---------------------------------------------------------------

TEST_F(PlotTest, SourceCountsAndBufferSizes)
{
    // Source counts range up to 10, and a change of count clears the samples.
    CGUIPlot kPlot(nullptr, 0, 0, 300, 100, NO_HANDLE);
    Advance(100);
    kPlot.AddData(0, 4.0f);
    // 11 is above the limit of 10 and is ignored, including the clearing.
    kPlot.SetNumberOfDataSources(11);
    EXPECT_EQ(1u, kPlot.GetNumberOfDataSources());
    EXPECT_EQ(4.0f, kPlot.GetSample(0, 1)) << "a count above 10 changes nothing";
    kPlot.SetNumberOfDataSources(2);
    EXPECT_EQ(2u, kPlot.GetNumberOfDataSources());
    EXPECT_EQ(0.0f, kPlot.GetSample(0, 1)) << "a new count clears every sample";
    // Source 1 exists now and takes samples.
    kPlot.AddData(1, 6.0f);
    EXPECT_EQ(6.0f, kPlot.GetSample(1, 1));
    // Without sources the axes are still drawn.
    kPlot.SetNumberOfDataSources(0);
    ClearDrawn();
    EXPECT_TRUE(kPlot.DoDraw());
    EXPECT_EQ(Call("Line", 50, 50, 300, 50, 255), LinesIn(0xFF000000u).at(0));
    EXPECT_TRUE(LinesIn(0xFFFF0000u).empty());
    kPlot.SetNumberOfDataSources(2);

    const struct
    {
        unsigned int uiAsked;
        unsigned int uiSize;
    } akSizes[] = {{0, 1}, {7, 7}, {250000, 250000}};
    for (const auto& rkCase : akSizes)
    {
        kPlot.SetBufferSize(rkCase.uiAsked);
        EXPECT_EQ(rkCase.uiSize, kPlot.GetBufferSize()) << rkCase.uiAsked;
    }
}

// Checks that shrinking the buffer leaves positions inside it.
TEST_F(PlotTest, PositionsBeyondAShrunkBufferAreWrappedIntoIt)
{
    CGUIPlot kPlot(nullptr, 0, 0, 300, 100, NO_HANDLE);
    // 250 ticks on the 300-sample buffer put the read position at 250.
    for (int i = 0; i < 250; ++i) Advance(100);
    ASSERT_EQ(250u, kPlot.GetReadIndex());
    // 250 in a buffer of 100 lands at 50, as 250 mod 100 would.
    kPlot.SetBufferSize(100);
    EXPECT_EQ(50u, kPlot.GetReadIndex());
    EXPECT_EQ(50u, kPlot.GetWriteIndex());
    // Writing, stepping and drawing stay inside the buffer (the sanitizer
    // watches).
    kPlot.AddData(0, 2.0f);
    Advance(100);
    kPlot.DoDraw();
    // 120 manual refreshes, more than the 100 positions, so the write position must wrap at least
    // once.
    kPlot.SetRefresh(false, 0);
    for (int i = 0; i < 120; ++i)
    {
        kPlot.AddData(0, 1.0f);
        kPlot.Refresh();
    }
    EXPECT_LT(kPlot.GetWriteIndex(), 100u);
    // A second shrink, now to 10, with positions that came from wrapping.
    kPlot.SetBufferSize(10);
    EXPECT_LT(kPlot.GetReadIndex(), 10u);
    kPlot.DoDraw();
}

// Copies and assignment share no buffers or timer, and each holds its own font request.
TEST_F(PlotTest, CopiesHaveNoBuffersAndHoldTheirOwnFont)
{
    {
        CGUIPlot kPlot(nullptr, 0, 0, 300, 100, NO_HANDLE);
        kPlot.SetFontID(FontID(3));
        kPlot.SetLineColor(1, 0xFF00FF00u);
        kPlot.SetScaling(5, 0.01f);
        Advance(100);
        // The copy makes its own request for font 3, so the count becomes 2.
        CGUIPlot kCopy(kPlot);
        EXPECT_EQ("font 3:2", RequestCounts());
        EXPECT_FALSE(kCopy.IsAnimating()) << "the copy does not run the timer";
        EXPECT_EQ(0xFF00FF00u, kCopy.GetLineColor(1));
        // Every streamed setting is copied, so both objects write the same XML.
        EXPECT_EQ(WriteXML(kPlot), WriteXML(kCopy));
        // Without buffers: no sample is stored, the step does nothing and
        // only the axes are drawn.
        kCopy.AddData(0, 5.0f);
        // A step on the copy, which has no buffers, moves nothing.
        kCopy.DoAnimate(1.0f);
        ClearDrawn();
        EXPECT_TRUE(kCopy.DoDraw());
        EXPECT_FALSE(LinesIn(0xFF000000u).empty());
        EXPECT_TRUE(LinesIn(0xFFFF0000u).empty());
        EXPECT_TRUE(LinesIn(0xFF00FF00u).empty());
        EXPECT_EQ(0.0f, kCopy.GetSample(0, kCopy.GetWriteIndex()));
        // Buffers made anew, also by a set to the copied values: the copy
        // draws its trace in its colours.
        kCopy.SetNumberOfDataSources(kCopy.GetNumberOfDataSources());
        kCopy.AddData(0, 5.0f);
        EXPECT_EQ(5.0f, kCopy.GetSample(0, kCopy.GetWriteIndex()));
        {
            CGUIPlot kSized(kPlot);
            // Setting the same buffer size also rebuilds them.
            kSized.SetBufferSize(kSized.GetBufferSize());
            kSized.AddData(0, 6.0f);
            EXPECT_EQ(6.0f, kSized.GetSample(0, kSized.GetWriteIndex()));
        }
        // With 50 pixels padding and 5 pixels per sample, (300 - 50) / 5 = 50 would fit, so the
        // 40-sample buffer caps the read length at 40.
        kCopy.SetBufferSize(40);
        kCopy.SetNumberOfDataSources(2);
        kCopy.SetPadding(50, 5);
        ClearDrawn();
        kCopy.DoDraw();
        // Source 1 is drawn in the green copied from the original, one line per sample read.
        EXPECT_EQ(kCopy.GetReadLength(), LinesIn(0xFF00FF00u).size());

        CGUIPlot kAssigned;
        kAssigned.SetFontID(FontID(4));
        // Assignment gives up font 4 and requests font 3, raising its count to 3.
        kAssigned = kPlot;
        EXPECT_EQ("font 3:3", RequestCounts());
        EXPECT_FALSE(kAssigned.IsAnimating());
    }
    // Once all three plots are gone, every font request has been released.
    EXPECT_NO_RESOURCE_REQUESTS();
}

// --- streams ---------------------------------------------------------------------------

namespace
{

// A plot with each streamed setting off its default, so a setting lost on the way shows up in the
// comparison.
std::unique_ptr<CGUIPlot> OddPlot()
{
    std::unique_ptr<CGUIPlot> pkPlot(new CGUIPlot(nullptr, 3, 4, 260, 90, static_cast<ObjectHandle_t>(9)));
    pkPlot->SetNumberOfDataSources(3);
    pkPlot->SetBufferSize(64);
    pkPlot->SetRefresh(true, 250);
    pkPlot->SetRetainValues(false);
    pkPlot->SetLabelSpacingY(25);
    pkPlot->SetScaling(4, 0.5f);
    pkPlot->SetOffset(-6);
    pkPlot->SetPadding(30, 8);
    pkPlot->SetFontID(FontID(3));
    // The default colour is written as its code, -13, and read back as 0xFFADADAD.
    pkPlot->SetAxisColor(GUI_PROP_DEFAULT_COLOR);
    pkPlot->SetAxisLineWidth(2);
    pkPlot->SetLineColor(2, 0xFF0000FFu);
    pkPlot->SetLineWidth(3);
    pkPlot->SetInteractive(false);
    return pkPlot;
}

} // namespace

TEST_F(PlotTest, StreamsRoundTripInEveryFormAndTheOlderVersionLoads)
{
    {
        std::unique_ptr<CGUIPlot> pkPlot = OddPlot();
        const std::string kXML = WriteXML(*pkPlot);
        // Checks the written element order and the formats: floats with six decimals, colours in
        // hex.
        EXPECT_NE(std::string::npos,
                  kXML.find("<GUIPlot>\n<NumberOfDataSources>3</NumberOfDataSources>\n<BufferSize>64</BufferSize>\n"
                            "<AutomaticRefresh>true</AutomaticRefresh>\n<RefreshInterval>250</RefreshInterval>\n"
                            "<RetainValues>false</RetainValues>\n<Label-Spacing>25</Label-Spacing>\n"
                            "<ScalingX>4.000000</ScalingX>\n<ScalingY>0.500000</ScalingY>\n<Offset>-6.000000</Offset>\n"
                            "<PaddingX>30.000000</PaddingX>\n<PaddingY>8.000000</PaddingY>\n<Font>3</Font>\n"
                            "<AxisColor>-13</AxisColor>\n<AxisLineWidth>2.000000</AxisLineWidth>\n"
                            "<LineColors>3</LineColors>\n<Color>0xffff0000</Color>\n<Color>0xff000000</Color>\n"
                            "<Color>0xff0000ff</Color>\n<DrawLineWidth>3.000000</DrawLineWidth>\n"
                            "<Interactive>false</Interactive>\n</GUIPlot>\n"))
            << kXML;
        RoundTripAllForms(*pkPlot, [](const CGUIPlot&, CGUIPlot& rkLoaded) {
            EXPECT_EQ(3u, rkLoaded.GetNumberOfDataSources());
            EXPECT_EQ(64u, rkLoaded.GetBufferSize());
            // (260 - 30) / 4 = 57.5, cut to 57.
            EXPECT_EQ(57u, rkLoaded.GetReadLength()) << "(260 - 30) / 4";
            EXPECT_TRUE(rkLoaded.IsAnimating()) << "the automatic refresh runs";
            EXPECT_EQ(0xFFADADADu, rkLoaded.GetAxisColor());
            // A label step of 25 pixels * 0.5 = 12.5 needs a decimal.
            EXPECT_TRUE(rkLoaded.GetFloatForAxis()) << "25 x 0.5 needs a decimal";
            EXPECT_EQ("font 3:2", RequestCounts());
        });
        // Class version 0 is accepted and writes the same XML as the current version.
        std::unique_ptr<CGUIPlot> pkOld = ReadXML(WithClassVersion(kXML, 0), &LoadControl<CGUIPlot>);
        ASSERT_TRUE(pkOld);
        EXPECT_EQ(kXML, WriteXML(*pkOld));
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST_F(PlotTest, VersionsOutOfRangeCutStreamsAndHostileValuesChangeNothing)
{
    std::unique_ptr<CGUIPlot> pkPlot = OddPlot();
    const std::string kXML = WriteXML(*pkPlot);
    // Version 1 is the current one; 2 and the largest value are refused.
    for (unsigned int uiVersion : {2u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(uiVersion);
        ExpectVersionRefused(WithClassVersion(kXML, uiVersion), &LoadControl<CGUIPlot>,
                             VersionRefusedTrace("GUIPlot", 1, uiVersion));
    }
    // A stream cut after any element must fail without leaking or changing request counts.
    CutObjectAfterEveryElement(*pkPlot);

    const struct
    {
        std::string kXML;
        const char* pcTrace;
    } akRefused[] = {
        {WithField(kXML, "LineColors", "-2"), "GUIPlot::ReadFromStream: Invalid number of line colors -2.\n"},
        {WithField(kXML, "LineColors", "2000000000"),
         "GUIPlot::ReadFromStream: Invalid number of line colors 2000000000.\n"},
    };
    // A live plot to read into; a refused read must leave its font and manual refresh as they
    // were.
    CGUIPlot kTarget(nullptr, 0, 0, 300, 100, NO_HANDLE);
    kTarget.SetFontID(FontID(4));
    kTarget.SetRefresh(false, 100);
    for (const auto& rkCase : akRefused)
    {
        SCOPED_TRACE(rkCase.pcTrace);
        CTraceCapture kTrace;
        const std::string kBefore = RequestCounts();
        EXPECT_THROW(ReadXML(rkCase.kXML, &LoadControl<CGUIPlot>), CGUIStreamingException);
        EXPECT_TRUE(kTrace.Contains(rkCase.pcTrace));
        // Reading into an existing object from its class version on; the lambda returns false
        // after reading.
        EXPECT_THROW(ReadXML(rkCase.kXML.substr(rkCase.kXML.find("<ClassVersion>")),
                             [&kTarget] {
                                 kTarget.ReadFromStream();
                                 return false;
                             }),
                     CGUIStreamingException);
        // The failed reads request and release no font.
        EXPECT_EQ(kBefore, RequestCounts());
        EXPECT_EQ(FontID(4), kTarget.GetFontID());
        EXPECT_FALSE(kTarget.IsAnimating());
    }

    // Values that would never end the label loop or divide every sample by
    // zero load with a warning, keeping what the plot had; the rest of the
    // plot loads as written.
    const struct
    {
        std::string kRead;
        std::string kWritten;
        const char* pcWarning;
    } akHarmless[] = {
        {WithField(kXML, "Label-Spacing", "0"), WithField(kXML, "Label-Spacing", "20"),
         "WARNING: GUIPlot::ReadFromStream: Invalid label spacing 0. Using 20 instead.\n"},
        {WithField(kXML, "ScalingY", "0.0"), WithField(kXML, "ScalingY", "0.050000"),
         "WARNING: GUIPlot::ReadFromStream: Invalid scaling y 0.000000. Using 0.050000 instead.\n"},
        {WithField(kXML, "ScalingY", "-inf"), WithField(kXML, "ScalingY", "0.050000"),
         "WARNING: GUIPlot::ReadFromStream: Invalid scaling y "},
        {WithField(kXML, "ScalingX", "nan"), WithField(kXML, "ScalingX", "10.000000"),
         "WARNING: GUIPlot::ReadFromStream: Invalid scaling x nan. Using 10.000000 instead.\n"},
        {WithField(kXML, "ScalingX", "inf"), WithField(kXML, "ScalingX", "10.000000"),
         "WARNING: GUIPlot::ReadFromStream: Invalid scaling x "},
    };
    for (const auto& rkCase : akHarmless)
    {
        SCOPED_TRACE(rkCase.pcWarning);
        CTraceCapture kTrace;
        std::unique_ptr<CGUIPlot> pkLoaded = ReadXML(rkCase.kRead, &LoadControl<CGUIPlot>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_TRUE(kTrace.Contains(rkCase.pcWarning));
        EXPECT_EQ(rkCase.kWritten, WriteXML(*pkLoaded));
        ClearDrawn();
        EXPECT_TRUE(pkLoaded->DoDraw());
        // The plot still draws source 2 in blue, with one line per sample read.
        EXPECT_EQ(pkLoaded->GetReadLength(), LinesIn(0xFF0000FFu).size()) << "the trace of source 2";
    }

    // A buffer larger than the cap is limited to it; colours past the tenth
    // are dropped and ten are written.
    const std::string kLastColor = "<Color>0xff0000ff</Color>\n";
    // A buffer past the cap, and 12 colours where the stream lists 3; nine more are added below,
    // so 12 are present.
    std::string kHostile = WithField(WithField(kXML, "BufferSize", "4000000000"), "LineColors", "12");
    std::string kNine;
    for (int i = 0; i < 9; ++i) kNine += "<Color>0xff00ff00</Color>\n";
    // The extra colours go right after the third, so they are read as colours 4 to 12.
    kHostile.insert(kHostile.find(kLastColor) + kLastColor.size(), kNine);
    CTraceCapture kTrace;
    std::unique_ptr<CGUIPlot> pkLoaded = ReadXML(kHostile, &LoadControl<CGUIPlot>);
    ASSERT_TRUE(pkLoaded);
    EXPECT_TRUE(kTrace.Contains("WARNING: GUIPlot::ReadFromStream: A buffer of 4000000000 samples is limited to 262144.\n"));
    EXPECT_TRUE(kTrace.Contains("WARNING: GUIPlot::ReadFromStream: 12 line colors read, only the first 10 are kept.\n"));
    EXPECT_EQ(CGUIPlot::MAX_STREAMED_BUFFER_SIZE, pkLoaded->GetBufferSize());
    const std::string kWritten = WriteXML(*pkLoaded);
    EXPECT_NE(std::string::npos, kWritten.find("<LineColors>10</LineColors>"));
    // Colour 9 is the seventh of the added green ones; the last two past the tenth are dropped.
    EXPECT_EQ(0xFF00FF00u, pkLoaded->GetLineColor(9));
}
