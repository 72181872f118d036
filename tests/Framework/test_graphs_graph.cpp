// Graph: axes, labels and helper lines where the grid of the default graph
// puts them, decimals from the scaling, log axes, the origin moved by a
// drag and brought back by a double click, curves of application
// functions; values that would divide by zero or never end a loop are
// refused by setters and replaced with a warning by streams, odd values
// that a drawing can use load as they stand; streams round-trip, the older version
// loads, versions out of range and cut streams change no request count.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GUIGraph.h"
#include "GUIGraphFunction.h"
#include "GUIProperties.h"

#include "test_graphs_support.h"

using namespace GraphsTest;
typedef CGUICommonEnums CE;

namespace
{

/// f(x) = a * x + b, counting its calls.
class CLine : public CGUIGraphFunction
{
public:
    CLine(float vA, float vB) : m_vA(vA), m_vB(vB) {}
    float Calculate(const float& vX) override
    {
        ++m_uiCalls;
        return m_vA * vX + m_vB;
    }
    float m_vA;
    float m_vB;
    unsigned int m_uiCalls = 0;
};

/// "Line x1 y1 x2 y2 255" as the recording wrapper writes it.
std::string LineCall(float x1, float y1, float x2, float y2)
{
    return Call("Line", x1, y1, x2, y2, 255);
}

class GraphTest : public CGraphsFixture
{
protected:
    /// Draws the graph and returns the labels' texts.
    std::vector<std::string> DrawnLabels(CGUIGraph& rkGraph)
    {
        ClearDrawn();
        EXPECT_TRUE(rkGraph.DoDraw());
        return Texts();
    }
};

} // namespace

// --- axes and labels -------------------------------------------------------------------

TEST_F(GraphTest, DefaultGraphPutsAxesLabelsTicksAndHelperLinesOnTheGrid)
{
    CGUIGraph kGraph(nullptr, 0, 0, 200, 100, NO_HANDLE);
    EXPECT_FALSE(kGraph.IsHighlightable());
    ClearDrawn();
    ASSERT_TRUE(kGraph.DoDraw());

    // Axes through the centre: 2 pixels wide, opaque black.
    const std::vector<std::string> kAxis = LinesIn(0xFF000000u);
    ASSERT_GE(kAxis.size(), 2u);
    EXPECT_EQ(LineCall(0, 50, 200, 50), kAxis[0]);
    EXPECT_EQ(LineCall(100, 0, 100, 100), kAxis[1]);
    EXPECT_NE(std::string::npos, Gfx().m_kStyled[1].find("width=2"));

    // x labels at 0, 20 ... 200 read -5 ... 5 (20 pixels x 0.05 = 1), each
    // centred under its tick and 2 + 4 pixels below the axis; y labels at
    // -10, 10 ... 90 read 3 ... -2, right-aligned 6 pixels left of the axis
    // (8 x 12 pixel characters).
    std::vector<std::string> kTexts;
    std::vector<std::string> kTicks;
    std::vector<std::string> kHelpers;
    for (int i = 0; i <= 10; ++i)
    {
        const int x = 20 * i;
        const std::string kLabel = std::to_string(i - 5);
        kTexts.push_back(Call("Text", x - 4.0f * kLabel.size(), 56, kLabel));
        kHelpers.push_back(LineCall(x, 0, x, 100));
        kTicks.push_back(LineCall(x, 46, x, 54));
    }
    for (int i = 0; i <= 5; ++i)
    {
        const int y = -10 + 20 * i;
        const std::string kLabel = std::to_string(3 - i);
        kTexts.push_back(Call("Text", 94.0f - 8.0f * kLabel.size(), y - 6, kLabel));
        kHelpers.push_back(LineCall(0, y, 200, y));
        kTicks.push_back(LineCall(96, y, 104, y));
    }
    EXPECT_EQ(kTexts, Fnt().m_kCalls);
    EXPECT_EQ(kHelpers, LinesIn(0xFFCCCCCCu)) << "with AA_BOTH a helper line through every label";
    EXPECT_EQ(kTicks, std::vector<std::string>(kAxis.begin() + 2, kAxis.end()));

    // Only the helper lines the setting names.
    const struct
    {
        CE::AxisAlignment_t eLines;
        size_t tCount;
    } akHelpers[] = {{CE::AA_NONE, 0}, {CE::AA_VERTICAL, 11}, {CE::AA_HORIZONTAL, 6}};
    for (const auto& rkCase : akHelpers)
    {
        kGraph.SetHelperLines(rkCase.eLines);
        ClearDrawn();
        kGraph.DoDraw();
        EXPECT_EQ(rkCase.tCount, LinesIn(0xFFCCCCCCu).size()) << rkCase.eLines;
    }
}

TEST_F(GraphTest, DecimalsFollowTheScalingAndLogAxesShowPowers)
{
    CGUIGraph kGraph(nullptr, 0, 0, 200, 100, NO_HANDLE);
    // 0.01 per pixel: labels 0.2 apart need one decimal; 0.0005: 0.01 apart, two.
    kGraph.SetScaling(0.01f, 0.0005f);
    bool bFloatX = false, bFloatY = false;
    unsigned char ubX = 0, ubY = 0;
    kGraph.GetDecimals(bFloatX, ubX, bFloatY, ubY);
    EXPECT_TRUE(bFloatX && bFloatY);
    EXPECT_EQ(1, ubX);
    EXPECT_EQ(2, ubY);
    const std::vector<std::string> kLabels = DrawnLabels(kGraph);
    ASSERT_EQ(17u, kLabels.size());
    EXPECT_EQ((std::vector<std::string>{"-1.0", "-0.8", "-0.6", "-0.4", "-0.2", "0.0", "0.2", "0.4", "0.6", "0.8",
                                        "1.0"}),
              std::vector<std::string>(kLabels.begin(), kLabels.begin() + 11));
    EXPECT_EQ("0.03", kLabels[11]);

    // Back to whole numbers, the flag stays set (0 decimals then print
    // without a point).
    kGraph.SetScaling(0.05f, 0.05f);
    kGraph.GetDecimals(bFloatX, ubX, bFloatY, ubY);
    EXPECT_TRUE(bFloatX);
    EXPECT_EQ(0, ubX);
    EXPECT_EQ("-5", DrawnLabels(kGraph)[0]);

    // A logarithmic y axis of base 10 read from a stream labels each row
    // with 10 to the power of its value, with 6 decimals.
    kGraph.SetAxisStyle(CE::AS_LINEAR, CE::AS_LOGARITHMIC);
    std::unique_ptr<CGUIGraph> pkLoaded = ReadXML(WriteXML(kGraph), &LoadControl<CGUIGraph>);
    ASSERT_TRUE(pkLoaded);
    pkLoaded->GetDecimals(bFloatX, ubX, bFloatY, ubY);
    EXPECT_EQ(CGUIGraph::MAX_NUMBER_OF_DECIMALS, ubY);
    const std::vector<std::string> kLog = DrawnLabels(*pkLoaded);
    ASSERT_EQ(17u, kLog.size());
    EXPECT_EQ((std::vector<std::string>{"1000.000000", "100.000000", "10.000000", "1.000000", "0.100000",
                                        "0.010000"}),
              std::vector<std::string>(kLog.begin() + 11, kLog.end()));
}

TEST_F(GraphTest, DragMovesTheOriginAndTheGridDoubleClickBringsThemBack)
{
    CGUIGraph kGraph(nullptr, 0, 0, 200, 100, NO_HANDLE);
    EXPECT_TRUE(kGraph.DoDrag(30, -10, 0, 0));
    float vX = 0, vY = 0;
    kGraph.GetOffset(vX, vY);
    EXPECT_EQ(30.0f, vX);
    EXPECT_EQ(-10.0f, vY);
    ClearDrawn();
    kGraph.DoDraw();
    const std::vector<std::string> kAxis = LinesIn(0xFF000000u);
    EXPECT_EQ(LineCall(0, 40, 200, 40), kAxis[0]);
    EXPECT_EQ(LineCall(130, 0, 130, 100), kAxis[1]);
    // The grid moved with the origin: x labels 10 pixels past the old
    // places, "0" at the new origin, 6 pixels below the moved axis.
    const std::vector<std::string> kTexts = Fnt().m_kCalls;
    ASSERT_EQ(12u + 5u, kTexts.size());
    EXPECT_EQ(Call("Text", -10 - 8, 46, "-7"), kTexts[0]);
    EXPECT_EQ(Call("Text", 126, 46, "0"), kTexts[7]);
    EXPECT_EQ(Call("Text", 116, 34, "0"), kTexts[12 + 2]) << "y label 0 at the moved x axis";

    EXPECT_TRUE(kGraph.DoDoubleClick(5, 5));
    kGraph.GetOffset(vX, vY);
    EXPECT_EQ(0.0f, vX);
    EXPECT_EQ(0.0f, vY);

    kGraph.SetInteractive(false);
    EXPECT_FALSE(kGraph.DoDrag(30, -10, 0, 0));
    kGraph.SetOffset(7, 8);
    EXPECT_FALSE(kGraph.DoDoubleClick(5, 5));
    kGraph.GetOffset(vX, vY);
    EXPECT_EQ(7.0f, vX);
    EXPECT_EQ(8.0f, vY);
}

TEST_F(GraphTest, ScalingKeepsTheValueAtTheOriginAndRefusesValuesNotAboveZero)
{
    CGUIGraph kGraph(nullptr, 0, 0, 200, 100, NO_HANDLE);
    kGraph.SetOffset(30, -10);
    kGraph.SetScaling(0.1f, 0.0f);
    float vSX = 0, vSY = 0, vX = 0, vY = 0;
    kGraph.GetScaling(vSX, vSY);
    kGraph.GetOffset(vX, vY);
    EXPECT_EQ(0.1f, vSX);
    EXPECT_EQ(0.05f, vSY) << "0 is refused";
    EXPECT_FLOAT_EQ(15.0f, vX) << "the offset's pixel distance halves (0.05 / 0.1)";
    EXPECT_EQ(-10.0f, vY);
    kGraph.SetScaling(-1.0f, NAN);
    kGraph.SetScaling(INFINITY, 0.0f);
    kGraph.GetScaling(vSX, vSY);
    EXPECT_EQ(0.1f, vSX);
    EXPECT_EQ(0.05f, vSY);
}

// --- curves ----------------------------------------------------------------------------

TEST_F(GraphTest, CurvesRunFromTheCentreToBothEdgesInTheirColours)
{
    CGUIGraph kGraph(nullptr, 0, 0, 200, 100, NO_HANDLE);
    CLine kDiagonal(1.0f, 0.0f);
    CLine kFlat(0.0f, 1.0f);
    kGraph.SetHelperLines(CE::AA_NONE);
    kGraph.SetFunction(0, &kDiagonal);
    kGraph.SetFunction(3, &kFlat);
    kGraph.SetLineColor(3, 0xFF00FF00u);
    EXPECT_EQ(4u, kGraph.GetNumberOfLineColors());
    EXPECT_EQ(0xFF000000u, kGraph.GetLineColor(1)) << "slots up to the set one are opaque black";
    ClearDrawn();
    kGraph.DoDraw();

    // f(x) = x at 0.05 on both axes is the diagonal through the origin:
    // segments of 5 pixels from the centre to the right edge, then to the
    // left edge (the segment at the centre twice), 1 pixel wide.
    std::vector<std::string> kExpected;
    for (int x = 100; x <= 200; x += 5) kExpected.push_back(LineCall(x, 150 - x, x + 5, 145 - x));
    for (int x = 100; x >= 0; x -= 5) kExpected.push_back(LineCall(x, 150 - x, x + 5, 145 - x));
    std::vector<std::string> kBlack = LinesIn(0xFF000000u);
    const std::vector<std::string> kCurve(kBlack.end() - static_cast<long>(kExpected.size()), kBlack.end());
    EXPECT_EQ(kExpected, kCurve);
    // f(x) = 1 lies 20 pixels above the x axis, in its own colour.
    const std::vector<std::string> kGreen = LinesIn(0xFF00FF00u);
    ASSERT_EQ(kExpected.size(), kGreen.size());
    EXPECT_EQ(LineCall(100, 30, 105, 30), kGreen[0]);

    // A removed curve, an entry past the tenth and a colour past the tenth
    // change nothing.
    kGraph.SetFunction(3, nullptr);
    kGraph.SetFunction(10, &kFlat);
    kGraph.SetLineColor(10, 0xFFFF0000u);
    EXPECT_EQ(nullptr, kGraph.GetFunction(10));
    EXPECT_EQ(4u, kGraph.GetNumberOfLineColors());
    ClearDrawn();
    kFlat.m_uiCalls = 0;
    kGraph.DoDraw();
    EXPECT_EQ(0u, kFlat.m_uiCalls);
    EXPECT_TRUE(LinesIn(0xFF00FF00u).empty());
}

TEST_F(GraphTest, LogarithmicAxesMapValuesAndLayNonPositiveValuesOnTheAxis)
{
    EXPECT_FLOAT_EQ(1000.0f, CGUIGraph::Lin2Log(10, 3.0f));
    EXPECT_FLOAT_EQ(3.0f, CGUIGraph::Log2Lin(10, 1000.0f));
    EXPECT_FLOAT_EQ(5.0f, CGUIGraph::Log2Lin(2, 32.0f));
    for (float vValue : {0.0f, -4.0f, NAN})
    {
        EXPECT_EQ(0.0f, CGUIGraph::Log2Lin(10, vValue)) << vValue;
    }
    EXPECT_EQ(0.0f, CGUIGraph::Log2Lin(1, 100.0f)) << "base 1 has no logarithm";

    CGUIGraph kGraph(nullptr, 0, 0, 200, 100, NO_HANDLE);
    kGraph.SetHelperLines(CE::AA_NONE);
    kGraph.SetAxisStyle(CE::AS_LOGARITHMIC, CE::AS_LOGARITHMIC);
    kGraph.SetLineColor(0, 0xFF0000FFu);
    CLine kIdentity(1.0f, 0.0f);
    kGraph.SetFunction(0, &kIdentity);
    ClearDrawn();
    kGraph.DoDraw();
    // Both axes log 10: f(10^u) = 10^u lies at u / 0.05 pixels: the
    // diagonal again.
    const std::vector<std::string> kCurve = LinesIn(0xFF0000FFu);
    ASSERT_FALSE(kCurve.empty());
    EXPECT_EQ(LineCall(100, 50, 105, 45), kCurve[0]);

    // Values of 0 and below lie on the x axis.
    CLine kZero(0.0f, 0.0f), kNegative(0.0f, -3.0f);
    for (CLine* pkFunction : {&kZero, &kNegative})
    {
        kGraph.SetFunction(0, pkFunction);
        ClearDrawn();
        kGraph.DoDraw();
        for (const std::string& rkLine : LinesIn(0xFF0000FFu))
        {
            float x1, y1, x2, y2;
            ASSERT_EQ(4, std::sscanf(rkLine.c_str(), "Line %f %f %f %f", &x1, &y1, &x2, &y2)) << rkLine;
            EXPECT_EQ(50.0f, y1) << rkLine;
            EXPECT_EQ(50.0f, y2) << rkLine;
        }
    }
}

TEST_F(GraphTest, SettersRefuseValuesThatWouldNeverEndADrawingLoop)
{
    CGUIGraph kGraph(nullptr, 0, 0, 200, 100, NO_HANDLE);
    kGraph.SetLabelSpacing(0, 0);
    kGraph.SetValueSpacing(0);
    kGraph.SetLogBase(1, 0);
    unsigned int uiX = 0, uiY = 0;
    kGraph.GetLabelSpacing(uiX, uiY);
    EXPECT_EQ(20u, uiX);
    EXPECT_EQ(20u, uiY);
    EXPECT_EQ(5u, kGraph.GetValueSpacing());
    kGraph.GetLogBase(uiX, uiY);
    EXPECT_EQ(10u, uiX);
    EXPECT_EQ(10u, uiY);
    kGraph.SetLabelSpacing(40, 0);
    kGraph.GetLabelSpacing(uiX, uiY);
    EXPECT_EQ(40u, uiX);
    EXPECT_EQ(20u, uiY);
}

TEST_F(GraphTest, FarAwayOrHugeGraphsDrawInBoundedTime)
{
    // At x = 1e9 a float cannot step by 20 pixels: a walk that subtracts
    // the spacing until it passes the left edge would never end.
    CLine kDiagonal(1.0f, 0.0f);
    const struct
    {
        float vX, vWidth, vOffset;
    } akCases[] = {{1.0e9f, 200, 0}, {-3.0e9f, 200, 0}, {0, 200, 1.0e30f}, {0, 200, -3.0e9f}, {0, -1.0e9f, 0}};
    for (const auto& rkCase : akCases)
    {
        CGUIGraph kGraph(nullptr, rkCase.vX, 0, rkCase.vWidth, 100, NO_HANDLE);
        kGraph.SetOffset(rkCase.vOffset, rkCase.vOffset);
        kGraph.SetFunction(0, &kDiagonal);
        ClearDrawn();
        EXPECT_TRUE(kGraph.DoDraw());
        EXPECT_LE(Gfx().m_kCalls.size(), 200u) << rkCase.vX << " " << rkCase.vWidth << " " << rkCase.vOffset;
    }
}

// --- streams ---------------------------------------------------------------------------

namespace
{

/// A graph with a value other than the default in every field.
std::unique_ptr<CGUIGraph> OddGraph()
{
    std::unique_ptr<CGUIGraph> pkGraph(new CGUIGraph(nullptr, 3, 4, 220, 120, static_cast<ObjectHandle_t>(9)));
    pkGraph->SetAxisStyle(CE::AS_LOGARITHMIC, CE::AS_LINEAR);
    pkGraph->SetScaling(0.25f, 0.125f);
    pkGraph->SetLabelSpacing(30, 25);
    pkGraph->SetValueSpacing(3);
    pkGraph->SetLogBase(2, 16);
    pkGraph->SetOffset(-7.5f, 12);
    pkGraph->SetFontID(FontID(3));
    pkGraph->SetAxisColor(0xFF112233u);
    pkGraph->SetAxisLineWidth(3);
    pkGraph->SetHelperLines(CE::AA_HORIZONTAL);
    pkGraph->SetHelperLinesColor(GUI_PROP_DEFAULT_COLOR);
    pkGraph->SetHelperLineWidth(0.5f);
    pkGraph->SetLineColor(0, 0xFF445566u);
    pkGraph->SetLineColor(2, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    pkGraph->SetLineWidth(4);
    pkGraph->SetInteractive(false);
    return pkGraph;
}

} // namespace

TEST_F(GraphTest, StreamsRoundTripInEveryFormAndTheOlderVersionLoads)
{
    {
        std::unique_ptr<CGUIGraph> pkGraph = OddGraph();
        const std::string kXML = WriteXML(*pkGraph);
        EXPECT_NE(std::string::npos,
                  kXML.find("<GUIGraph>\n<X-Axis>\n<AxisStyle>1</AxisStyle>\n<Scaling>0.250000</Scaling>\n"
                            "<Label-Spacing>30</Label-Spacing>\n<LogBase>2</LogBase>\n<Value-Spacing>3</Value-Spacing>\n"
                            "</X-Axis>\n<Y-Axis>\n<AxisStyle>0</AxisStyle>\n"))
            << kXML;
        EXPECT_NE(std::string::npos,
                  kXML.find("<HelperLines>\n<AxisAlignment>1</AxisAlignment>\n<HelperColor>-13</HelperColor>\n"
                            "<HelperLineWidth>0.500000</HelperLineWidth>\n</HelperLines>\n<LineColors>3</LineColors>\n"
                            "<Color>0xff445566</Color>\n<Color>0xff000000</Color>\n<Color>-11</Color>\n"
                            "<DrawLineWidth>4.000000</DrawLineWidth>\n<Interactive>false</Interactive>\n</GUIGraph>\n"))
            << kXML;
        RoundTripAllForms(*pkGraph, [](const CGUIGraph&, CGUIGraph& rkLoaded) {
            float vSX = 0, vSY = 0, vOX = 0, vOY = 0;
            rkLoaded.GetScaling(vSX, vSY);
            rkLoaded.GetOffset(vOX, vOY);
            EXPECT_EQ(0.25f, vSX);
            EXPECT_EQ(12.0f, vOY);
            EXPECT_EQ(FontID(3), rkLoaded.GetFontID());
            EXPECT_EQ(0xFFADADADu, rkLoaded.GetHelperLinesColor()) << "the bound property's colour";
            EXPECT_EQ(3u, rkLoaded.GetNumberOfLineColors());
            EXPECT_EQ(0xFFDFDFDFu, rkLoaded.GetLineColor(2));
            EXPECT_FALSE(rkLoaded.GetInteractive());
            EXPECT_EQ("font 3:2", RequestCounts()) << "one request of its own";
        });

        // Version 0 has the same fields.
        std::unique_ptr<CGUIGraph> pkOld = ReadXML(WithClassVersion(kXML, 0), &LoadControl<CGUIGraph>);
        ASSERT_TRUE(pkOld);
        EXPECT_EQ(WriteXML(*pkOld), kXML);
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST_F(GraphTest, VersionsOutOfRangeCutStreamsAndHostileValuesChangeNothing)
{
    std::unique_ptr<CGUIGraph> pkGraph = OddGraph();
    const std::string kXML = WriteXML(*pkGraph);
    for (unsigned int uiVersion : {2u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(uiVersion);
        ExpectVersionRefused(WithClassVersion(kXML, uiVersion), &LoadControl<CGUIGraph>,
                             VersionRefusedTrace("GUIGraph", 1, uiVersion));
    }
    CutObjectAfterEveryElement(*pkGraph);

    // Counts the stream cannot hold and scalings that are not numbers are
    // refused with a trace; a graph read into keeps its font request.
    const struct
    {
        std::string kXML;
        const char* pcTrace;
    } akCases[] = {
        {WithField(kXML, "Scaling", "nan", 1), "GUIGraph::ReadFromStream: Invalid scaling nan.\n"},
        {WithField(kXML, "LineColors", "-1"), "GUIGraph::ReadFromStream: Invalid number of line colors -1.\n"},
        {WithField(kXML, "LineColors", "100000000"),
         "GUIGraph::ReadFromStream: Invalid number of line colors 100000000.\n"},
    };
    CGUIGraph kTarget(nullptr, 0, 0, 10, 10, NO_HANDLE);
    kTarget.SetFontID(FontID(4));
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcTrace);
        CTraceCapture kTrace;
        const std::string kBefore = RequestCounts();
        EXPECT_THROW(ReadXML(rkCase.kXML, &LoadControl<CGUIGraph>), CGUIStreamingException);
        EXPECT_TRUE(kTrace.Contains(rkCase.pcTrace));
        EXPECT_EQ(kBefore, RequestCounts());
        const std::string kOwnPart = rkCase.kXML.substr(rkCase.kXML.find("<ClassVersion>"));
        EXPECT_THROW(ReadXML(kOwnPart, [&kTarget] {
                         kTarget.ReadFromStream();
                         return false;
                     }),
                     CGUIStreamingException);
        EXPECT_EQ(FontID(4), kTarget.GetFontID());
        EXPECT_EQ(kBefore, RequestCounts());
    }
}

TEST_F(GraphTest, OddButHarmlessValuesLoadAndDraw)
{
    // The odd graph has a logarithmic x axis (base 2) and a linear y axis
    // (base 16). Values a drawing can use load as they stand and are written
    // back; those that would divide by zero or never end a loop get the
    // default with a warning.
    std::unique_ptr<CGUIGraph> pkGraph = OddGraph();
    const std::string kXML = WriteXML(*pkGraph);
    const struct
    {
        std::string kRead;
        std::string kWritten;
        const char* pcWarning;
    } akCases[] = {
        {WithField(kXML, "LogBase", "1", 1), "", nullptr},
        {WithField(kXML, "LogBase", "0", 1), "", nullptr},
        {WithField(kXML, "AxisStyle", "2", 1), "", nullptr},
        {WithField(kXML, "AxisStyle", "3", 0), "", nullptr},
        {WithField(kXML, "AxisAlignment", "4"), "", nullptr},
        {WithField(kXML, "AxisAlignment", "255"), "", nullptr},
        {WithField(kXML, "Scaling", "0.000000", 0), "", nullptr},
        {WithField(kXML, "Scaling", "-2.500000", 1), "", nullptr},
        {WithField(kXML, "Scaling", "-0.500000", 0), "", nullptr},
        {WithField(kXML, "Label-Spacing", "0", 0), WithField(kXML, "Label-Spacing", "20", 0),
         "WARNING: GUIGraph::ReadFromStream: Invalid label spacing 0. Using 20 instead.\n"},
        {WithField(kXML, "Label-Spacing", "0", 1), WithField(kXML, "Label-Spacing", "20", 1),
         "WARNING: GUIGraph::ReadFromStream: Invalid label spacing 0. Using 20 instead.\n"},
        {WithField(kXML, "Value-Spacing", "0"), WithField(kXML, "Value-Spacing", "5"),
         "WARNING: GUIGraph::ReadFromStream: Invalid value spacing 0. Using 5 instead.\n"},
        {WithField(kXML, "LogBase", "1", 0), WithField(kXML, "LogBase", "10", 0),
         "WARNING: GUIGraph::ReadFromStream: Invalid log base 1 on a logarithmic axis. Using 10 instead.\n"},
        {WithField(kXML, "Scaling", "0.000000", 1), WithField(kXML, "Scaling", "0.050000", 1),
         "WARNING: GUIGraph::ReadFromStream: Invalid scaling y 0. Using 0.050000 instead.\n"},
    };
    CLine kDiagonal(1.0f, 0.5f);
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kRead.substr(rkCase.kRead.find("<GUIGraph>"), 420));
        CTraceCapture kTrace;
        std::unique_ptr<CGUIGraph> pkLoaded = ReadXML(rkCase.kRead, &LoadControl<CGUIGraph>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(rkCase.pcWarning != nullptr, kTrace.Contains("WARNING: "));
        if (rkCase.pcWarning != nullptr)
        {
            EXPECT_TRUE(kTrace.Contains(rkCase.pcWarning));
        }
        EXPECT_EQ(rkCase.kWritten.empty() ? rkCase.kRead : rkCase.kWritten, WriteXML(*pkLoaded));
        // Drawn with a curve, in bounded time, with nothing that is not a
        // number on the way to the wrapper.
        pkLoaded->SetFunction(0, &kDiagonal);
        ClearDrawn();
        EXPECT_TRUE(pkLoaded->DoDraw());
        EXPECT_FALSE(Gfx().m_kCalls.empty());
        EXPECT_LE(Gfx().m_kCalls.size(), 400u);
        // A logarithmic style set later never draws with a base below 2.
        pkLoaded->SetAxisStyle(CE::AS_LOGARITHMIC, CE::AS_LOGARITHMIC);
        unsigned int uiBaseX = 0, uiBaseY = 0;
        pkLoaded->GetLogBase(uiBaseX, uiBaseY);
        EXPECT_GE(uiBaseX, 2u);
        EXPECT_GE(uiBaseY, 2u);
        ClearDrawn();
        EXPECT_TRUE(pkLoaded->DoDraw());
    }
    EXPECT_EQ(0.0f, CGUIGraph::Log2Lin(0, 1.0f)) << "log 1 / log 0: finite";
    EXPECT_EQ(0.0f, CGUIGraph::Log2Lin(1, 1.0f)) << "0 / 0 is no number";
}

TEST_F(GraphTest, ColoursPastTheTenthAreReadAndDropped)
{
    CGUIGraph kGraph(nullptr, 0, 0, 200, 100, NO_HANDLE);
    for (unsigned int i = 0; i < 10; ++i) kGraph.SetLineColor(i, 0xFF000000u + i);
    const std::string kXML = WriteXML(kGraph);
    const std::string kLast = "<Color>0xff000009</Color>\n";
    ASSERT_NE(std::string::npos, kXML.find(kLast));
    std::string kTwelve = WithField(kXML, "LineColors", "12");
    kTwelve.insert(kTwelve.find(kLast) + kLast.size(), "<Color>0xff00000a</Color>\n<Color>-11</Color>\n");
    CTraceCapture kTrace;
    std::unique_ptr<CGUIGraph> pkLoaded = ReadXML(kTwelve, &LoadControl<CGUIGraph>);
    ASSERT_TRUE(pkLoaded);
    EXPECT_TRUE(kTrace.Contains("WARNING: GUIGraph::ReadFromStream: 12 line colors read, only the first 10 are kept.\n"));
    EXPECT_EQ(10u, pkLoaded->GetNumberOfLineColors());
    EXPECT_EQ(0xFF000009u, pkLoaded->GetLineColor(9));
    EXPECT_EQ(kXML, WriteXML(*pkLoaded)) << "10 colours are written";
}

TEST_F(GraphTest, CopiesShareTheFunctionsAndHoldTheirOwnFont)
{
    CLine kDiagonal(1.0f, 0.0f);
    {
        std::unique_ptr<CGUIGraph> pkGraph = OddGraph();
        pkGraph->SetFunction(4, &kDiagonal);
        CGUIGraph kCopy(*pkGraph);
        EXPECT_EQ("font 3:2", RequestCounts());
        EXPECT_EQ(&kDiagonal, kCopy.GetFunction(4));
        EXPECT_EQ(WriteXML(*pkGraph), WriteXML(kCopy));
        CGUIGraph kAssigned;
        kAssigned.SetFontID(FontID(5));
        kAssigned = kCopy;
        EXPECT_EQ("font 3:3", RequestCounts());
        EXPECT_EQ(WriteXML(*pkGraph), WriteXML(kAssigned));
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

// An application may delete its functions through the interface.
TEST(GraphFunction, DeletesThroughTheInterface)
{
    static bool s_bDestroyed = false;
    struct CCounted : CGUIGraphFunction
    {
        ~CCounted() override { s_bDestroyed = true; }
        float Calculate(const float& vX) override { return vX; }
    };
    CGUIGraphFunction* pkFunction = new CCounted();
    delete pkFunction;
    EXPECT_TRUE(s_bDestroyed);
}
