/*
 * Draws a chart control: series of float values, each at a whole-number x position, are mapped
 * from the visible data range (m_kFocusDataArea) onto the pixel plot area (m_kChartArea) and shown
 * as points, lines, bars or their stacked forms, over axes with ticks, helper lines and labels.
 * Values arrive through AddData or through a data pool entry in SetValue. Each change marks the
 * data bounding box dirty, and UpdateDataArea rebuilds it lazily before drawing, dragging or
 * zooming, which use it as their navigation limit. The label offsets depend on that box and on the
 * focus, and the plot area depends on the offsets, so RecalculateChartOffsets must run before
 * RecalculateChartArea. Series colours occupy numbered property slots at three bases with a count
 * per kind, and streaming reads a whole chart into a staging struct before applying any of it.
 */
#include "GUIChart.h"

#include "GUIFloatCast.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "FntWrap.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIFactory.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "Zov_File.h"

namespace
{
/// The fewest bytes a colour takes in any stream form (binary: type and
/// value as two 32-bit words at 8-bit alignment).
const unsigned int cuiMinColorBytes = 8;
/// Segments and bars are cut this far outside the plot area, so that no
/// coordinate handed to the wrapper grows without bound; the cut parts lie
/// outside the clipping rectangle.
const float cvDrawMargin = 1024.0f;

// Shorthand for the graphics wrapper held by the component manager singleton. The axis, label,
// shape and clip calls of the chart all go through it, so the wrapper's foreground colour, line
// width and font are state shared between the draw methods below.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// Shorthand for the resource manager, where the chart requests a font or background image when it
// takes one and frees the one it gives up.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

// True only for ordinary numbers; NaN and both infinities fail. Values are tested with it before
// they reach the mapping or the wrapper.
bool Finite(float v)
{
    return std::isfinite(v);
}

// All four coordinates must be finite; the draw methods skip a shape that fails this rather than
// hand it to the wrapper.
bool RectFinite(const CGUIRect& r)
{
    return Finite(r.GetX1()) && Finite(r.GetY1()) && Finite(r.GetX2()) && Finite(r.GetY2());
}

/// v truncated towards zero into the int range; 0 for NaN.
int SafeTrunc(double v)
{
    return CGUIFloatCast::ToInt(v);
}

/// v inside the finite float range.
float ClampToFloat(double v)
{
    // Example: 1e39 gives FLT_MAX and −1e39 gives −FLT_MAX; NaN fails both comparisons and comes
    // out of the cast as NaN.
    if (v > static_cast<double>(FLT_MAX))
    {
        return FLT_MAX;
    }
    if (v < -static_cast<double>(FLT_MAX))
    {
        return -FLT_MAX;
    }
    return static_cast<float>(v);
}

/// Cuts the segment (x1, y1)-(x2, y2) to the box; false when nothing of it
/// lies inside. Ends inside the box stay exactly as they are.
bool ClipSegment(float& x1, float& y1, float& x2, float& y2, const CGUIRect& kBox)
{
    // Parametric clipping in the Liang–Barsky manner: the segment is P(t) = P1 + t·(P2 − P1) for t
    // in [0, 1], each box side narrows [t0, t1], and an empty interval means the segment misses
    // the box. The work is done in double, so differences of large floats neither overflow nor
    // lose the cut.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    // For each side k, p is the rate at which t moves the point towards the outside, and q is the
    // distance inside at t = 0; the sides are left, right, top and bottom in that order.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(x1) - kBox.GetX1(), static_cast<double>(kBox.GetX2()) - x1,
                         static_cast<double>(y1) - kBox.GetY1(), static_cast<double>(kBox.GetY2()) - y1};
    for (int k = 0; k < 4; ++k)
    {
        // A segment parallel to a side lies wholly outside it when q is negative, and is otherwise
        // not limited by that side.
        if (p[k] == 0.0)
        {
            if (q[k] < 0.0)
            {
                return false;
            }
            continue;
        }
        const double r = q[k] / p[k];
        // A negative p means the segment enters through this side, so r raises the start; a
        // positive p means it leaves, so r lowers the end. Example: box 0..10, segment (−5,
        // 5)–(15, 5): dx = 20, the left side gives t0 = 5/20 = 0.25 and the right side t1 = 15/20
        // = 0.75, so the segment is cut to (0, 5)–(10, 5).
        if (p[k] < 0.0)
        {
            t0 = std::max(t0, r);
        }
        else
        {
            t1 = std::min(t1, r);
        }
        if (t0 > t1)
        {
            return false;
        }
    }
    // Both cut ends are measured from the start as it was passed in; it is copied because x1 and
    // y1 are the caller's variables and are overwritten below.
    const float vX1 = x1;
    const float vY1 = y1;
    if (t1 < 1.0)
    {
        x2 = static_cast<float>(vX1 + t1 * dx);
        y2 = static_cast<float>(vY1 + t1 * dy);
    }
    if (t0 > 0.0)
    {
        x1 = static_cast<float>(vX1 + t0 * dx);
        y1 = static_cast<float>(vY1 + t0 * dy);
    }
    return true;
}

/// 1 / v; 0 (a factor that zooming refuses) for 0.
float Inverse(float v)
{
    return v != 0.0f ? 1.0f / v : 0.0f;
}

// Tag names shared by ReadColorBlock and WriteColorBlock, so that reading and writing use the same
// block opening and closing tags.
const char* const cpcLineColorBlock = "DrawLineColor";
const char* const cpcPointColorBlock = "DrawPointColor";
const char* const cpcBarColorBlock = "BarColor";
} // namespace

// --- construction ------------------------------------------------------------------------------

CGUIChart::CGUIChart()
    : CGUIObject(), m_eImageBackground(DUMMY_IMAGE), m_eFont(DUMMY_FONT)
{
    // Default look: the five colours, axis width 1, draw width 2, tick length 10, point size 6
    // (stored as a half-size of 3), ten ticks per axis and a y range from −50 to 150.
    Init(0xFF000000u, 0xFF9A3001u, 0xFF4B6113u, 0xFF5D06E9u, 0xFF4B6113u, 1.0f, 2.0f, 10.0f, 6.0f, 10, 10, 150.0f,
         -50.0f);
}

// Placed in a parent, with the same default look as the parameterless constructor.
CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
                     const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vXPos, vYPos, vWidth, vHeight, eID), m_eImageBackground(DUMMY_IMAGE),
      m_eFont(DUMMY_FONT)
{
    Init(0xFF000000u, 0xFF9A3001u, 0xFF4B6113u, 0xFF5D06E9u, 0xFF4B6113u, 1.0f, 2.0f, 10.0f, 6.0f, 10, 10, 150.0f,
         -50.0f);
}

// Only the tick counts and the y range are chosen here; the colours and widths are those of the
// other constructors.
CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
                     const float& vHeight, const int& iScalingXAxis, const int& iScalingYAxis,
                     const float& vMaxShownNumberY, const float& vMinShownNumberY, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vXPos, vYPos, vWidth, vHeight, eID), m_eImageBackground(DUMMY_IMAGE),
      m_eFont(DUMMY_FONT)
{
    // A negative tick count means none.
    Init(0xFF000000u, 0xFF9A3001u, 0xFF4B6113u, 0xFF5D06E9u, 0xFF4B6113u, 1.0f, 2.0f, 10.0f, 6.0f,
         iScalingXAxis > 0 ? static_cast<unsigned int>(iScalingXAxis) : 0u,
         iScalingYAxis > 0 ? static_cast<unsigned int>(iScalingYAxis) : 0u, vMaxShownNumberY, vMinShownNumberY);
}

// Every look value is given by the caller, except the zoom factors (see the comment below).
CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
                     const float& vHeight, const unsigned int& uiAxisColor, const unsigned int& uiTextLabelColor,
                     const unsigned int& uiDrawLineColor, const unsigned int& uiDrawPointColor,
                     const unsigned int& uiBarColor, const float& vAxisLineWidth, const float& vDrawLineWidth,
                     const float& vScaleLength, const float& vPointSize, const unsigned int& uiScalingXAxis,
                     const unsigned int& uiScalingYAxis, const float& vMaxShownNumberY,
                     const float& vMinShownNumberY, const float& /*vZoomFactorY*/,
                     const unsigned int& /*uiZoomFactorX*/, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vXPos, vYPos, vWidth, vHeight, eID), m_eImageBackground(DUMMY_IMAGE),
      m_eFont(DUMMY_FONT)
{
    // Both zoom factors start at 1.2 whatever is passed: the arguments are
    // kept for callers that name them.
    Init(uiAxisColor, uiTextLabelColor, uiDrawLineColor, uiDrawPointColor, uiBarColor, vAxisLineWidth,
         vDrawLineWidth, vScaleLength, vPointSize, uiScalingXAxis, uiScalingYAxis, vMaxShownNumberY,
         vMinShownNumberY);
}

// Gives back the font and background image and removes the series colour slots through DeInit.
CGUIChart::~CGUIChart()
{
    DeInit();
}

// Puts the chart into its first state: tag, background, ranges, one empty series, colour slots,
// sizes and layout. The layout steps come last because RecalculateChartOffsets reads the focus,
// the y tick step and the representations set above, and RecalculateChartArea reads the offsets.
void CGUIChart::Init(const unsigned int& uiAxisColor, const unsigned int& uiTextLabelColor,
                     const unsigned int& uiDrawLineColor, const unsigned int& uiDrawPointColor,
                     const unsigned int& uiBarColor, const float& vAxisLineWidth, const float& vDrawLineWidth,
                     const float& vScaleLength, const float& vPointSize, const unsigned int& uiScalingXAxis,
                     const unsigned int& uiScalingYAxis, const float& vMaxShownNumberY,
                     const float& vMinShownNumberY)
{
    SetXMLTag("GUIChart");
    m_eImageBackground = DUMMY_IMAGE;
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }

    // All four bounds are zeroed first because SetRangeX already builds the focus from the y
    // bounds, which SetRangeY sets only afterwards.
    m_vMinX = m_vMaxX = m_vMinY = m_vMaxY = 0.0f;
    // The x range starts at positions 0..100. SetRangeY sorts the y range, so the two y arguments
    // may come in either order.
    SetRangeX(0, 100);
    SetRangeY(vMinShownNumberY, vMaxShownNumberY);

    m_eFont = DUMMY_FONT;
    // One empty series. AddData without a connector, WipeAllData and KeepLastXElemenets index
    // series 0 directly, and SetValue only ever enlarges the vector, so that series exists from
    // here on.
    m_kAllData.assign(1, std::vector<Data_t>());

    AddColorProperty(INDEX_AXISCOLOR, false, uiAxisColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_TEXTCOLOR, false, uiTextLabelColor, DUMMY_PROPERTY);
    // Each count is the next free slot of its kind. The counts must be zero before the Add calls,
    // which fill slot 0 and raise each count to 1.
    m_uiNumberPointColors = m_uiNumberLineColors = m_uiNumberBarColors = 0;
    AddDrawPointColor(uiDrawPointColor);
    AddDrawLineColor(uiDrawLineColor);
    AddBarColor(uiBarColor);

    m_vAxisLineWidth = vAxisLineWidth;
    m_vDrawLineWidth = vDrawLineWidth;
    m_vScaleLineLength = vScaleLength;
    m_uiScalingXAxis = uiScalingXAxis;
    m_uiScalingYAxis = uiScalingYAxis;
    m_vBorderSize = 10.0f;
    m_vChartOffsetX = m_vChartOffsetY = 0.0f;
    // The stored value is half the size: the half-extent that PointRect puts around each value,
    // which WriteToStream doubles back. Example: 6 becomes 3, and each point covers a 6 × 6 px
    // square.
    m_vPointSize = vPointSize * 0.5f;
    m_vPointSelectionTolerance = 0.0f;

    // Helper lines start along both axes. The two helper colours and the selection colour each get
    // a slot of their own here.
    m_eHelperLinesRepresentation = CGUICommonEnums::AA_BOTH;
    AddColorProperty(INDEX_HELPERHORCOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_HELPERVERCOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    // Selection starts off. DoClick still finds hits, but ShapeColor and DrawSelectionLabel show
    // nothing until selection is enabled.
    m_bEnableSelection = false;
    AddColorProperty(INDEX_SELECTIONCOLOR, false, 0xFF000000u, DUMMY_PROPERTY);

    m_eDataRepresentation = POINTS_AND_LINES;
    m_eXAxisRepresentation = m_eYAxisRepresentation = LINE_SCALING_AND_TEXT;
    // With restricted navigation, DoDrag and Zoom keep the focus inside the data bounding box.
    m_bRestrictNavigation = true;
    m_vBarWidth = m_vXUnitWidthInPx = 0.0f;
    m_iStartingNumber = 0;
    // ZoomOutX and ZoomOutY multiply the visible extent by this factor, and the zoom-ins multiply
    // it by its inverse: 1.2 turns a width of 10 into 12, and 12 back into 10.
    m_vZoomFactorX = m_vZoomFactorY = 1.2f;
    // The box is not computed here. The first data change marks it dirty, and UpdateDataArea
    // builds it on the next draw or navigation.
    m_bIsDataAreaDirty = false;
    m_bShowSelection = false;
    m_uiSelectedChartIndex = m_uiSelectedDataIndex = 0;
    m_bDraggingMode = false;

    // Offsets before area, because RecalculateChartArea places the plot rectangle by the offsets.
    RecalculateChartOffsets();
    RecalculateChartArea();
}

// Gives back resources and colour slots. The handles are reset to the dummy values even when no
// resource manager remains to free them.
void CGUIChart::DeInit()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasResourceManager())
    {
        rkManager.GetResourceManager().FreeImageResource(m_eImageBackground);
        rkManager.GetResourceManager().FreeFontResource(m_eFont);
    }
    m_eImageBackground = DUMMY_IMAGE;
    m_eFont = DUMMY_FONT;
    // Every slot of the three series kinds is removed, not only the counted ones. The counts are
    // left as they are; ReadFromStream sets them again right after.
    for (unsigned int uiBase : {INDEX_POINTCOLOR, INDEX_LINECOLOR, INDEX_BARCOLOR})
    {
        for (unsigned int i = 0; i < MAX_SERIES_COLORS; ++i)
        {
            RemoveColorProperty(uiBase + i);
        }
    }
}

// --- stream ------------------------------------------------------------------------------------

namespace
{
/// Everything a stream carries, read before the chart changes.
struct ChartStream_t
{
    ImageResource_t eBackground;
    int iDataRepresentation;
    int iXAxis;
    int iYAxis;
    FontResource_t eFont;
    ColorValue_t kTextColor;
    float vAxisLineWidth;
    ColorValue_t kAxisColor;
    // The full point size, as streamed; it is halved when applied.
    float vPointSize;
    int iHelperLines;
    ColorValue_t kHorizontalColor;
    ColorValue_t kVerticalColor;
    float vDrawLineWidth;
    std::vector<ColorValue_t> akLineColors;
    std::vector<ColorValue_t> akPointColors;
    std::vector<ColorValue_t> akBarColors;
    // Set from the stream version. The x bounds below then come either from the stream (version 2
    // and later) or from the chart itself.
    bool bHasRangeX;
    float vMinX;
    float vMaxX;
    float vMinY;
    float vMaxY;
    bool bRestrictNavigation;
    unsigned int uiScalingX;
    unsigned int uiScalingY;
    float vScaleLength;
    float vZoomFactorX;
    float vZoomFactorY;
    // The number added to each x tick label and to the position in the selection label.
    int iStartValueX;
    bool bEnableSelection;
    ColorValue_t kSelectionColor;
    float vTolerance;
};

/// A colour of the stream; a property reference is looked up at once, so
/// that an unknown property is refused (logged and thrown by the
/// properties) before the chart changes.
ColorValue_t ReadCheckedColor(CGUIStreamReader& rkReader, const char* pcTag)
{
    const ColorValue_t kColor = rkReader.ReadColor(pcTag);
    if (kColor.eType == CT_PROPERTY)
    {
        (void)CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(kColor.iProperty);
    }
    return kColor;
}

/// One block of series colours: the count and that many colours, of which
/// the first MAX_SERIES_COLORS are kept. A negative count, or one that the
/// bytes left cannot hold, is refused before anything is read.
void ReadColorBlock(CGUIStreamReader& rkReader, const char* pcBlock, const char* pcCountTag,
                    std::vector<ColorValue_t>& rakColors)
{
    rkReader.DeleteCommentTag(pcBlock);
    // The count is checked against the bytes left before any colour is read, so a count larger
    // than the stream can hold is refused up front. Example: with 40 bytes left, at most 40 / 8 =
    // 5 colours are accepted.
    const int iCount = rkReader.ReadInt(pcCountTag);
    Zov_File* pkFile = rkReader.GetStreamingFile();
    // Without a streaming file nothing counts as remaining, so any positive count is refused and
    // only 0 passes.
    const unsigned long long ullRemaining = pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
    if (iCount < 0 || static_cast<unsigned long long>(iCount) > ullRemaining / cuiMinColorBytes)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIChart::ReadFromStream: Invalid number of colours ") +
                                    Zov_String(iCount) + " in \"" + pcCountTag + "\".\n");
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }
    // The output is cleared only after the count has passed, so a refusal leaves it untouched.
    rakColors.clear();
    for (int i = 0; i < iCount; ++i)
    {
        const ColorValue_t kColor = ReadCheckedColor(rkReader, "Color");
        // Colours past the limit are still read, so that the reader stays in step with the closing
        // tag of the block, and are then dropped.
        if (static_cast<unsigned int>(i) < CGUIChart::MAX_SERIES_COLORS)
        {
            rakColors.push_back(kColor);
        }
    }
    if (static_cast<unsigned int>(iCount) > CGUIChart::MAX_SERIES_COLORS)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIChart::ReadFromStream: ") + Zov_String(iCount) + " colours in \"" +
                                      pcCountTag + "\"; only the first " +
                                      Zov_String(CGUIChart::MAX_SERIES_COLORS) + " are kept.\n");
    }
    rkReader.DeleteCommentTag(Zov_String("/") + pcBlock);
}

void WriteColorBlock(const CGUIColorPropertyObserver& rkColors, const char* pcBlock, const char* pcCountTag,
                     unsigned int uiBase, unsigned int uiCount)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The count written always matches the colours that follow, so the block passes
    // ReadColorBlock's count check with the same count.
    const unsigned int uiWritten = std::min(uiCount, CGUIChart::MAX_SERIES_COLORS);
    rkWriter.WriteCommentTag(pcBlock);
    rkWriter.WriteInt(static_cast<int>(uiWritten), pcCountTag);
    for (unsigned int i = 0; i < uiWritten; ++i)
    {
        rkWriter.WriteColor(rkColors.GetColorProperty(uiBase + i), "Color");
    }
    rkWriter.WriteCommentTag((Zov_String("/") + pcBlock));
}
} // namespace

void CGUIChart::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The returned version decides below whether the stream carries an x range of its own.
    const unsigned int uiVersion = ReadStreamingHeader(GUICHART_CLASS_VERSION, GUICHART_CLASS_MIN_VERSION);
    // The base object's part comes first, matching WriteToStream.
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag("GUIChart");

    // The whole chart is read before anything of it changes: a stream that
    // ends or fails half-way leaves the chart, its colours and its resource
    // requests as they were.
    ChartStream_t k;
    k.eBackground = rkReader.ReadImageID("ImageIDBackground");
    rkReader.DeleteCommentTag("Representation");
    k.iDataRepresentation = rkReader.ReadInt("DataRepresentation");
    k.iXAxis = rkReader.ReadInt("X-Axis-Representation");
    k.iYAxis = rkReader.ReadInt("Y-Axis-Representation");
    k.eFont = rkReader.ReadFontID("TextFontID");
    k.kTextColor = ReadCheckedColor(rkReader, "TextColor");
    k.vAxisLineWidth = rkReader.ReadFloat("AxisLineWidth");
    k.kAxisColor = ReadCheckedColor(rkReader, "AxisColor");
    k.vPointSize = rkReader.ReadFloat("PointSize");
    rkReader.DeleteCommentTag("/Representation");
    rkReader.DeleteCommentTag("HelperLines");
    k.iHelperLines = rkReader.ReadInt("AxisAlignment");
    k.kHorizontalColor = ReadCheckedColor(rkReader, "HorizontalColor");
    k.kVerticalColor = ReadCheckedColor(rkReader, "VerticalColor");
    rkReader.DeleteCommentTag("/HelperLines");
    k.vDrawLineWidth = rkReader.ReadFloat("DrawLineWidth");
    // The three blocks come in the writer's order: lines, then points, then bars.
    ReadColorBlock(rkReader, cpcLineColorBlock, "LineColors", k.akLineColors);
    ReadColorBlock(rkReader, cpcPointColorBlock, "PointColors", k.akPointColors);
    ReadColorBlock(rkReader, cpcBarColorBlock, "BarColors", k.akBarColors);
    if (uiVersion >= 2)
    {
        k.bHasRangeX = true;
        k.vMinX = rkReader.ReadFloat("MinValueX");
        k.vMaxX = rkReader.ReadFloat("MaxValueX");
        k.vMinY = rkReader.ReadFloat("MinValueY");
        k.vMaxY = rkReader.ReadFloat("MaxValueY");
    }
    else
    {
        // Version 1 knows only the y range; x keeps its range.
        k.bHasRangeX = false;
        k.vMinX = m_vMinX;
        k.vMaxX = m_vMaxX;
        k.vMinY = rkReader.ReadFloat("MinValue");
        k.vMaxY = rkReader.ReadFloat("MaxValue");
    }
    k.bRestrictNavigation = rkReader.ReadBool("RestrictNavigation");
    k.uiScalingX = rkReader.ReadUInt("ScalingXAxis");
    k.uiScalingY = rkReader.ReadUInt("ScalingYAxis");
    k.vScaleLength = rkReader.ReadFloat("LengthOfScaling");
    k.vZoomFactorX = rkReader.ReadFloat("ZoomFactorX");
    k.vZoomFactorY = rkReader.ReadFloat("ZoomFactorY");
    k.iStartValueX = rkReader.ReadInt("StartValueX");
    rkReader.DeleteCommentTag("Selection");
    k.bEnableSelection = rkReader.ReadBool("EnableSelection");
    k.kSelectionColor = ReadCheckedColor(rkReader, "SelectionColor");
    k.vTolerance = rkReader.ReadFloat("PointSelectionTolerance");
    rkReader.DeleteCommentTag("/Selection");
    rkReader.DeleteCommentTag("/GUIChart");

    // New requests first, then the old ones are given back (the same IDs
    // are never unloaded in between).
    CGUIResourceManager& rkResources = Resources();
    rkResources.RequestImageResource(k.eBackground);
    rkResources.RequestFontResource(k.eFont);
    // DeInit frees the old handles and removes every series colour slot. The slots are all added
    // again below, with counts taken from the stream blocks.
    DeInit();
    m_eImageBackground = k.eBackground;
    m_eFont = k.eFont;

    // Each stored int passes through unsigned char before becoming an enum, so only its low byte
    // counts: 258 becomes 2.
    m_eDataRepresentation = static_cast<DataRepresentation_t>(static_cast<unsigned char>(k.iDataRepresentation));
    m_eXAxisRepresentation = static_cast<AxisRepresentation_t>(static_cast<unsigned char>(k.iXAxis));
    m_eYAxisRepresentation = static_cast<AxisRepresentation_t>(static_cast<unsigned char>(k.iYAxis));
    SetColorProperty(INDEX_TEXTCOLOR, k.kTextColor);
    m_vAxisLineWidth = k.vAxisLineWidth;
    SetColorProperty(INDEX_AXISCOLOR, k.kAxisColor);
    // Halved as in Init, since the stream carries the full size.
    m_vPointSize = k.vPointSize * 0.5f;
    m_eHelperLinesRepresentation =
        static_cast<CGUICommonEnums::AxisAlignment_t>(static_cast<unsigned char>(k.iHelperLines));
    SetColorProperty(INDEX_HELPERHORCOLOR, k.kHorizontalColor);
    SetColorProperty(INDEX_HELPERVERCOLOR, k.kVerticalColor);
    m_vDrawLineWidth = k.vDrawLineWidth;
    // Each row ties together a slot base, the chart's count and the colours read. The loop re-adds
    // each slot that DeInit removed and sets the streamed colour on it.
    const struct
    {
        unsigned int uiBase;
        unsigned int* puiCount;
        const std::vector<ColorValue_t>* pakColors;
    } akKinds[] = {{INDEX_LINECOLOR, &m_uiNumberLineColors, &k.akLineColors},
                   {INDEX_POINTCOLOR, &m_uiNumberPointColors, &k.akPointColors},
                   {INDEX_BARCOLOR, &m_uiNumberBarColors, &k.akBarColors}};
    for (const auto& rkKind : akKinds)
    {
        *rkKind.puiCount = static_cast<unsigned int>(rkKind.pakColors->size());
        for (unsigned int i = 0; i < *rkKind.puiCount; ++i)
        {
            // The slot is created with a placeholder that the next call replaces.
            AddColorProperty(rkKind.uiBase + i, false, 0xFF000000u, DUMMY_PROPERTY);
            SetColorProperty(rkKind.uiBase + i, (*rkKind.pakColors)[i]);
        }
    }
    // For version 1 these are the x bounds the chart already had, copied into the struct above.
    m_vMinX = k.vMinX;
    m_vMaxX = k.vMaxX;
    m_vMinY = k.vMinY;
    m_vMaxY = k.vMaxY;
    // The focus is reset to the full ranges read; UpdateFocussedData sorts bounds that come in
    // either order.
    UpdateFocussedData();
    m_bRestrictNavigation = k.bRestrictNavigation;
    m_uiScalingXAxis = k.uiScalingX;
    m_uiScalingYAxis = k.uiScalingY;
    m_vScaleLineLength = k.vScaleLength;
    // Taken as streamed. Zoom refuses any factor that is not positive and finite, and Inverse
    // turns 0 into 0, so a streamed 0 makes both zoom directions of that axis do nothing.
    m_vZoomFactorX = k.vZoomFactorX;
    m_vZoomFactorY = k.vZoomFactorY;
    m_iStartingNumber = k.iStartValueX;
    m_bEnableSelection = k.bEnableSelection;
    SetColorProperty(INDEX_SELECTIONCOLOR, k.kSelectionColor);
    m_vPointSelectionTolerance = k.vTolerance;

    // Offsets, then area, as in Init, followed by a redraw request.
    RecalculateChartOffsets();
    RecalculateChartArea();
    InvalidateArea();
}

// Writes the chart in the order ReadFromStream reads it. The separate x and y bound tags are
// always written, which is the layout the version 2 branch reads.
void CGUIChart::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CHART, GUICHART_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIChart");
    rkWriter.WriteImageID(m_eImageBackground, "ImageIDBackground");
    rkWriter.WriteCommentTag("Representation");
    rkWriter.WriteInt(m_eDataRepresentation, "DataRepresentation");
    rkWriter.WriteInt(m_eXAxisRepresentation, "X-Axis-Representation");
    rkWriter.WriteInt(m_eYAxisRepresentation, "Y-Axis-Representation");
    rkWriter.WriteFontID(m_eFont, "TextFontID");
    rkWriter.WriteColor(GetColorProperty(INDEX_TEXTCOLOR), "TextColor");
    rkWriter.WriteFloat(m_vAxisLineWidth, "AxisLineWidth");
    rkWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    // Doubled back from the half-size kept in memory.
    rkWriter.WriteFloat(m_vPointSize * 2.0f, "PointSize");
    rkWriter.WriteCommentTag("/Representation");
    rkWriter.WriteCommentTag("HelperLines");
    rkWriter.WriteInt(m_eHelperLinesRepresentation, "AxisAlignment");
    rkWriter.WriteColor(GetColorProperty(INDEX_HELPERHORCOLOR), "HorizontalColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_HELPERVERCOLOR), "VerticalColor");
    rkWriter.WriteCommentTag("/HelperLines");
    rkWriter.WriteFloat(m_vDrawLineWidth, "DrawLineWidth");
    WriteColorBlock(*this, cpcLineColorBlock, "LineColors", INDEX_LINECOLOR, m_uiNumberLineColors);
    WriteColorBlock(*this, cpcPointColorBlock, "PointColors", INDEX_POINTCOLOR, m_uiNumberPointColors);
    WriteColorBlock(*this, cpcBarColorBlock, "BarColors", INDEX_BARCOLOR, m_uiNumberBarColors);
    // The bounds written are the range set by SetRangeX, SetRangeY or a stream, not the focus as
    // moved by dragging or zooming.
    rkWriter.WriteFloat(m_vMinX, "MinValueX");
    rkWriter.WriteFloat(m_vMaxX, "MaxValueX");
    rkWriter.WriteFloat(m_vMinY, "MinValueY");
    rkWriter.WriteFloat(m_vMaxY, "MaxValueY");
    rkWriter.WriteBool(m_bRestrictNavigation, "RestrictNavigation");
    rkWriter.WriteUInt(m_uiScalingXAxis, "ScalingXAxis");
    rkWriter.WriteUInt(m_uiScalingYAxis, "ScalingYAxis");
    rkWriter.WriteFloat(m_vScaleLineLength, "LengthOfScaling");
    rkWriter.WriteFloat(m_vZoomFactorX, "ZoomFactorX");
    rkWriter.WriteFloat(m_vZoomFactorY, "ZoomFactorY");
    rkWriter.WriteInt(m_iStartingNumber, "StartValueX");
    rkWriter.WriteCommentTag("Selection");
    rkWriter.WriteBool(m_bEnableSelection, "EnableSelection");
    rkWriter.WriteColor(GetColorProperty(INDEX_SELECTIONCOLOR), "SelectionColor");
    rkWriter.WriteFloat(m_vPointSelectionTolerance, "PointSelectionTolerance");
    rkWriter.WriteCommentTag("/Selection");
    rkWriter.WriteCommentTag("/GUIChart");
    WriteStreamingFooter(bWriteClassID);
}

// --- values ------------------------------------------------------------------------------------

const std::vector<CGUIChart::Data_t>& CGUIChart::GetSeries(unsigned int uiSeries) const
{
    // An index past the last series gives a shared empty vector, so callers can loop over the
    // result without a bounds check.
    static const std::vector<Data_t> s_kNone;
    return uiSeries < m_kAllData.size() ? m_kAllData[uiSeries] : s_kNone;
}

// There is no bounds check here; AddData and SetValue only call it with an existing series. The
// label number is the 1-based position, so the third value of a series gets 3. The stack offset
// stays 0 until SetValue computes it.
void CGUIChart::AppendValue(unsigned int uiSeries, float vValue)
{
    std::vector<Data_t>& rkSeries = m_kAllData[uiSeries];
    const Data_t kValue = {vValue, 0.0f, SafeTrunc(static_cast<double>(rkSeries.size()) + 1.0)};
    rkSeries.push_back(kValue);
}

void CGUIChart::AddData(float vDataValue, unsigned int uiDimension)
{
    // With a data pool connector the dimension picks the series; without one, every value goes to
    // series 0.
    const unsigned int uiSeries = DataPoolConnectorExists() ? uiDimension : 0u;
    // Series are never created here; a value for a dimension past the last series is logged and
    // dropped.
    if (uiSeries >= m_kAllData.size())
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIChart::AddData: There is no series ") + Zov_String(uiSeries) +
                                      " (the chart has " + Zov_String(GetNumberOfSeries()) +
                                      "); the value is ignored.\n");
        return;
    }
    AppendValue(uiSeries, vDataValue);
    // The data bounding box must follow the new value; it is rebuilt lazily on the next draw or
    // navigation.
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

// Copies a data pool entry into the series, with each row becoming a series and each column a
// position. It returns false for an entry without columns, after the behaviour has been told and
// the series may have been grown.
bool CGUIChart::SetValue(CDataPoolEntry& rkValue)
{
    // The behaviour hears of the entry before anything is checked, so it is told even of an entry
    // with no columns.
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->OnDataPool(rkValue.GetID());
    }
    unsigned int uiColumns = 0;
    unsigned int uiRows = 0;
    rkValue.GetQuantity(uiColumns, uiRows);
    // More rows than series replaces every series with an empty one, which the loop below fills
    // from the entry. Fewer rows leave the extra series unchanged.
    if (uiRows > m_kAllData.size())
    {
        m_kAllData.assign(uiRows, std::vector<Data_t>());
    }
    if (uiColumns == 0)
    {
        return false;
    }
    // Where a series is still shorter than the column, the value is appended; otherwise it is
    // overwritten in place. Positions past the last column keep their values.
    for (unsigned int y = 0; y < uiRows; ++y)
    {
        std::vector<Data_t>& rkSeries = m_kAllData[y];
        for (unsigned int x = 0; x < uiColumns; ++x)
        {
            const float vValue = rkValue.Get(x, y).ToValue();
            // Each row is a series of its own, whatever AddData would make
            // of a chart without connector.
            if (rkSeries.size() < static_cast<size_t>(x) + 1)
            {
                AppendValue(y, vValue);
            }
            else if (rkSeries[x].vData != vValue)
            {
                rkSeries[x].vData = vValue;
            }
        }
    }
    // Stack offsets are rebuilt for all series: a value's offset is the stacked top of the value
    // at the same position in the series before it. Example: series 0 holds 2 and 3 and series 1
    // holds 4, so series 1's first offset is 0 + 2 and its stacked top is 6. A position that the
    // previous series lacks gets offset 0.
    for (size_t c = 0; c < m_kAllData.size(); ++c)
    {
        std::vector<Data_t>& rkSeries = m_kAllData[c];
        for (size_t i = 0; i < rkSeries.size(); ++i)
        {
            float vOffset = 0.0f;
            if (c > 0 && i < m_kAllData[c - 1].size())
            {
                vOffset = m_kAllData[c - 1][i].vOffset + m_kAllData[c - 1][i].vData;
            }
            rkSeries[i].vOffset = vOffset;
        }
    }
    m_bIsDataAreaDirty = true;
    InvalidateArea();
    return true;
}

// Only series 0 is emptied; any further series keep their values.
void CGUIChart::WipeAllData()
{
    m_kAllData[0].clear();
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

// Keeps the newest values of series 0 and renumbers their labels from 1. Example: five values and
// a limit of 2 drop the first three, and the remaining two get labels 1 and 2. A limit of 0
// empties a non-empty series. Other series are not touched.
void CGUIChart::KeepLastXElemenets(const unsigned int& uiDataAmountToKeep)
{
    std::vector<Data_t>& rkSeries = m_kAllData[0];
    if (rkSeries.size() <= uiDataAmountToKeep)
    {
        return;
    }
    rkSeries.erase(rkSeries.begin(), rkSeries.end() - uiDataAmountToKeep);
    for (size_t i = 0; i < rkSeries.size(); ++i)
    {
        rkSeries[i].iNumberForLabel = static_cast<int>(i) + 1;
    }
    // The values that were dropped must leave the bounding box too.
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

// --- visible range -------------------------------------------------------------------------------

void CGUIChart::SetFocus(float vX1, float vY1, float vX2, float vY2)
{
    // Stores the visible data range as given. Neither corner order nor a redraw is handled here;
    // callers that need either do it themselves.
    m_kFocusDataArea.Assign(vX1, vY1, vX2, vY2);
}

// Shifts the visible range by a data distance without changing its size.
void CGUIChart::MoveFocus(float vDX, float vDY)
{
    const CGUIRect& F = m_kFocusDataArea;
    SetFocus(F.GetX1() + vDX, F.GetY1() + vDY, F.GetX2() + vDX, F.GetY2() + vDY);
}

// The bounds are sorted and each int becomes a float, so magnitudes above 2^24 round to the
// nearest float.
void CGUIChart::SetRangeX(const int& iMinNumber, const int& iMaxNumber)
{
    m_vMinX = static_cast<float>(std::min(iMinNumber, iMaxNumber));
    m_vMaxX = static_cast<float>(std::max(iMinNumber, iMaxNumber));
    UpdateFocussedData();
}

void CGUIChart::SetRangeY(const float& vMinValue, const float& vMaxValue)
{
    m_vMinY = std::min(vMinValue, vMaxValue);
    m_vMaxY = std::max(vMinValue, vMaxValue);
    UpdateFocussedData();
}

// Truncated towards zero, so a bound of 99.7 read from a stream comes back as 99.
void CGUIChart::GetRangeX(int& iMinNumber, int& iMaxNumber) const
{
    iMinNumber = SafeTrunc(m_vMinX);
    iMaxNumber = SafeTrunc(m_vMaxX);
}

void CGUIChart::GetRangeY(float& vMinValue, float& vMaxValue) const
{
    vMinValue = m_vMinY;
    vMaxValue = m_vMaxY;
}

void CGUIChart::UpdateFocussedData()
{
    // Both y ends at once: setting them one by one through SetMinValueY and
    // SetMaxValueY would mirror a range that lies wholly above the visible
    // one about its top (1000..1001 seen from -50..150 would give 150..1001).
    SetFocus(std::min(m_vMinX, m_vMaxX), std::min(m_vMinY, m_vMaxY), std::max(m_vMinX, m_vMaxX),
             std::max(m_vMinY, m_vMaxY));
    InvalidateArea();
}

// Changes only the bottom of the visible y range. A value above the current top swaps the roles:
// from 0..10, a minimum of 15 gives 10..15, so the range stays ordered.
void CGUIChart::SetMinValueY(const float& vMinNumber)
{
    const CGUIRect& F = m_kFocusDataArea;
    if (vMinNumber > F.GetY2())
    {
        SetFocus(F.GetX1(), F.GetY2(), F.GetX2(), vMinNumber);
    }
    else
    {
        SetFocus(F.GetX1(), vMinNumber, F.GetX2(), F.GetY2());
    }
    InvalidateArea();
}

// The mirror of SetMinValueY: from 0..10, a maximum of −5 gives −5..0.
void CGUIChart::SetMaxValueY(const float& vMaxNumber)
{
    const CGUIRect& F = m_kFocusDataArea;
    if (vMaxNumber < F.GetY1())
    {
        SetFocus(F.GetX1(), vMaxNumber, F.GetX2(), F.GetY1());
    }
    else
    {
        SetFocus(F.GetX1(), F.GetY1(), F.GetX2(), vMaxNumber);
    }
    InvalidateArea();
}

// --- colours ---------------------------------------------------------------------------------

bool CGUIChart::PrepareSeriesColor(const char* pcCaller, unsigned int uiBase, unsigned int& ruiCount,
                                   const unsigned int& uiIndex)
{
    // Makes sure slot uiIndex of a series kind exists, growing the count as needed. It returns
    // false, with a warning, when the index passes the slot limit.
    if (uiIndex >= MAX_SERIES_COLORS)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIChart::") + pcCaller + ": Colour index " + Zov_String(uiIndex) +
                                      " refused; there are at most " + Zov_String(MAX_SERIES_COLORS) +
                                      " colours of a kind.\n");
        return false;
    }
    if (uiIndex >= ruiCount)
    {
        // The series between the last colour and this one get opaque black.
        for (unsigned int i = ruiCount; i <= uiIndex; ++i)
        {
            // Example: with a count of 2, index 4 recreates slots 2, 3 and 4 and raises the count
            // to 5.
            RemoveColorProperty(uiBase + i);
            AddColorProperty(uiBase + i, false, 0xFF000000u, DUMMY_PROPERTY);
        }
        ruiCount = uiIndex + 1;
    }
    return true;
}

namespace
{
/// A fixed colour needs no check; an unknown property is refused (thrown
/// by the properties) before a slot changes.
void CheckColor(const unsigned int&)
{
}

void CheckColor(const GlobalProperty_t& eColor)
{
    (void)CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(eColor);
}
} // namespace

// The colour is checked before the count grows, so a refused property changes no slot and no
// count.
template <class ColorT>
void CGUIChart::SetSeriesColor(const char* pcCaller, unsigned int uiBase, unsigned int& ruiCount,
                               const unsigned int& uiIndex, const ColorT& kColor)
{
    CheckColor(kColor);
    if (PrepareSeriesColor(pcCaller, uiBase, ruiCount, uiIndex))
    {
        SetColorProperty(uiBase + uiIndex, kColor);
        InvalidateArea();
    }
}

// For colours that have a single slot of their own, with no count to keep.
template <class ColorT>
void CGUIChart::SetSlotColor(unsigned int uiSlot, const ColorT& kColor)
{
    SetColorProperty(uiSlot, kColor);
    InvalidateArea();
}

// The line, point and bar setters come in pairs, one for a fixed value and one for a global
// property. Each goes through SetSeriesColor with its kind's base and count.
void CGUIChart::SetLineColor(const unsigned int& uiIndex, const unsigned int& uiLineColor)
{
    SetSeriesColor("SetLineColor", INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, uiLineColor);
}

void CGUIChart::SetLineColor(const unsigned int& uiIndex, const GlobalProperty_t& eLineColor)
{
    SetSeriesColor("SetLineColor", INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, eLineColor);
}

void CGUIChart::SetPointColor(const unsigned int& uiIndex, const unsigned int& uiPointColor)
{
    SetSeriesColor("SetPointColor", INDEX_POINTCOLOR, m_uiNumberPointColors, uiIndex, uiPointColor);
}

void CGUIChart::SetPointColor(const unsigned int& uiIndex, const GlobalProperty_t& ePointColor)
{
    SetSeriesColor("SetPointColor", INDEX_POINTCOLOR, m_uiNumberPointColors, uiIndex, ePointColor);
}

void CGUIChart::SetBarColor(const unsigned int& uiIndex, const unsigned int& uiBarColor)
{
    SetSeriesColor("SetBarColor", INDEX_BARCOLOR, m_uiNumberBarColors, uiIndex, uiBarColor);
}

void CGUIChart::SetBarColor(const unsigned int& uiIndex, const GlobalProperty_t& eBarColor)
{
    SetSeriesColor("SetBarColor", INDEX_BARCOLOR, m_uiNumberBarColors, uiIndex, eBarColor);
}

// Only the slot limit is checked here, not the count of colours added, unlike GetSeriesColor,
// which drawing uses.
unsigned int CGUIChart::GetLineColor(const unsigned int& uiIndex) const
{
    return uiIndex < MAX_SERIES_COLORS ? GetColorValue(INDEX_LINECOLOR + uiIndex) : 0u;
}

unsigned int CGUIChart::GetPointColor(const unsigned int& uiIndex) const
{
    return uiIndex < MAX_SERIES_COLORS ? GetColorValue(INDEX_POINTCOLOR + uiIndex) : 0u;
}

unsigned int CGUIChart::GetBarColor(const unsigned int& uiIndex) const
{
    return uiIndex < MAX_SERIES_COLORS ? GetColorValue(INDEX_BARCOLOR + uiIndex) : 0u;
}

void CGUIChart::AddDrawLineColor(const unsigned int& uiColor)
{
    AddSeriesColor(INDEX_LINECOLOR, m_uiNumberLineColors, uiColor);
}

void CGUIChart::AddDrawPointColor(const unsigned int& uiColor)
{
    AddSeriesColor(INDEX_POINTCOLOR, m_uiNumberPointColors, uiColor);
}

void CGUIChart::AddBarColor(const unsigned int& uiColor)
{
    AddSeriesColor(INDEX_BARCOLOR, m_uiNumberBarColors, uiColor);
}

// At the slot limit the colour is dropped without a message; otherwise it fills the next free
// slot.
void CGUIChart::AddSeriesColor(unsigned int uiBase, unsigned int& ruiCount, unsigned int uiColor)
{
    if (ruiCount < MAX_SERIES_COLORS)
    {
        AddColorProperty(uiBase + ruiCount, false, uiColor, DUMMY_PROPERTY);
        ++ruiCount;
    }
}

// An empty list gives the constant below, and an index past the end falls back to the first entry.
// Example: with three colours, index 5 gives kColors[0].
unsigned int CGUIChart::GetChartColor(const unsigned int& uiChartIndex, const Zov_TArray<unsigned int>& kColors) const
{
    if (kColors.GetQuantity() == 0)
    {
        return 0xFF000000u;
    }
    return kColors[uiChartIndex < kColors.GetQuantity() ? uiChartIndex : 0];
}

unsigned int CGUIChart::GetSeriesColor(unsigned int uiBase, unsigned int uiCount, unsigned int uiSeries) const
{
    // A series without a colour of its own is drawn transparent (and never
    // in a slot of another kind).
    return uiSeries < uiCount && uiSeries < MAX_SERIES_COLORS ? GetColorValue(uiBase + uiSeries) : 0u;
}

// Single-slot colour setters: each pair writes one slot through SetSlotColor and requests a
// redraw.
void CGUIChart::SetAxisColor(const unsigned int& uiColor)
{
    SetSlotColor(INDEX_AXISCOLOR, uiColor);
}

void CGUIChart::SetAxisColor(const GlobalProperty_t& eColor)
{
    SetSlotColor(INDEX_AXISCOLOR, eColor);
}

void CGUIChart::SetTextLabelColor(const unsigned int& uiColor)
{
    SetSlotColor(INDEX_TEXTCOLOR, uiColor);
}

void CGUIChart::SetTextLabelColor(const GlobalProperty_t& eColor)
{
    SetSlotColor(INDEX_TEXTCOLOR, eColor);
}

void CGUIChart::SetSelectionColor(const unsigned int& uiColor)
{
    SetSlotColor(INDEX_SELECTIONCOLOR, uiColor);
}

void CGUIChart::SetSelectionColor(const GlobalProperty_t& eColor)
{
    SetSlotColor(INDEX_SELECTIONCOLOR, eColor);
}

void CGUIChart::SetHorizontalHelperLineColor(const unsigned int& uiColor)
{
    SetSlotColor(INDEX_HELPERHORCOLOR, uiColor);
}

void CGUIChart::SetHorizontalHelperLineColor(const GlobalProperty_t& eColor)
{
    SetSlotColor(INDEX_HELPERHORCOLOR, eColor);
}

void CGUIChart::SetVerticalHelperLineColor(const unsigned int& uiColor)
{
    SetSlotColor(INDEX_HELPERVERCOLOR, uiColor);
}

void CGUIChart::SetVerticalHelperLineColor(const GlobalProperty_t& eColor)
{
    SetSlotColor(INDEX_HELPERVERCOLOR, eColor);
}

// --- attributes ------------------------------------------------------------------------------

void CGUIChart::SetDataRepresentation(const DataRepresentation_t& eRepresentation)
{
    if (eRepresentation == m_eDataRepresentation)
    {
        return;
    }
    m_eDataRepresentation = eRepresentation;
    // The box is marked dirty only on a real change. The stacked modes sum the series, and BARS
    // widens the x range by half a position, so the box depends on the representation.
    m_bIsDataAreaDirty = true;
    InvalidateArea();
}

// The axis modes decide the label offsets in RecalculateChartOffsets; only a redraw is requested
// here.
void CGUIChart::SetRepresentationXAxis(const AxisRepresentation_t& eRepresentation)
{
    if (eRepresentation != m_eXAxisRepresentation)
    {
        m_eXAxisRepresentation = eRepresentation;
        InvalidateArea();
    }
}

void CGUIChart::SetRepresentationYAxis(const AxisRepresentation_t& eRepresentation)
{
    if (eRepresentation != m_eYAxisRepresentation)
    {
        m_eYAxisRepresentation = eRepresentation;
        InvalidateArea();
    }
}

void CGUIChart::SetHelperLineRepresentation(const CGUICommonEnums::AxisAlignment_t& eRepresentation)
{
    if (eRepresentation != m_eHelperLinesRepresentation)
    {
        m_eHelperLinesRepresentation = eRepresentation;
        InvalidateArea();
    }
}

// Sets the same flag as selection, which both ShapeColor and DrawSelectionLabel require.
void CGUIChart::SetShowBarData(const bool& bEnable)
{
    if (bEnable != m_bEnableSelection)
    {
        m_bEnableSelection = bEnable;
        InvalidateArea();
    }
}

// The old font is freed before the new one is requested; an unchanged font makes no request at
// all.
void CGUIChart::SetFont(const FontResource_t& eFont)
{
    if (eFont == m_eFont)
    {
        return;
    }
    Resources().FreeFontResource(m_eFont);
    m_eFont = eFont;
    Resources().RequestFontResource(m_eFont);
}

// Same pattern as SetFont, for the background. DUMMY_IMAGE means that no background is drawn.
void CGUIChart::SetImages(const ImageResource_t& eBackground)
{
    if (eBackground == m_eImageBackground)
    {
        return;
    }
    Resources().FreeImageResource(m_eImageBackground);
    m_eImageBackground = eBackground;
    Resources().RequestImageResource(m_eImageBackground);
}

// Standard images means no image: the dummy handle, which DoDraw skips.
void CGUIChart::SetStandardImages()
{
    SetImages(DUMMY_IMAGE);
}

// The plot area follows the new size at once; SetHeight does the same.
void CGUIChart::SetWidth(const float& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    RecalculateChartArea();
}

void CGUIChart::SetHeight(const float& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    RecalculateChartArea();
}

// --- mapping ---------------------------------------------------------------------------------

float CGUIChart::TranslateDataPosToAbsXPos(const float& vXPos) const
{
    // Linear map from a data x to a screen x in the plot area. Example: plot area x 100..300,
    // focus 0..10: position 5 maps to 100 + 0.5 · 200 = 200. A focus of no width maps everything
    // to the left edge.
    const CGUIRect& C = m_kChartArea;
    const CGUIRect& F = m_kFocusDataArea;
    const float vFw = F.GetWidth();
    if (vFw == 0.0f)
    {
        return C.GetX1();
    }
    return C.GetX1() + ((vXPos - F.GetX1()) / vFw) * C.GetWidth();
}

// As for x, but screen y grows downward, so the top of the focus meets the top of the area.
// Example: area y 20..220, focus −50..150: value 0 maps to 20 + (1 − 50/200) · 200 = 170. A focus
// of no height maps to the bottom edge.
float CGUIChart::TranslateDataPosToAbsYPos(const float& vYPos) const
{
    const CGUIRect& C = m_kChartArea;
    const CGUIRect& F = m_kFocusDataArea;
    const float vFh = F.GetHeight();
    if (vFh == 0.0f)
    {
        return C.GetY2();
    }
    return C.GetY1() + (1.0f - (vYPos - F.GetY1()) / vFh) * C.GetHeight();
}

// Turns a pixel offset from the area's left edge into a data x. Callers subtract the result for
// offset 0 to get a data distance. Example: focus 0..10 over 200 px: 40 px gives 4.
float CGUIChart::TranslateRelXPosToDataPos(const float& vXPos) const
{
    const float vCw = m_kChartArea.GetWidth();
    if (vCw == 0.0f)
    {
        return m_kFocusDataArea.GetX1();
    }
    return m_kFocusDataArea.GetX1() + (vXPos / vCw) * m_kFocusDataArea.GetWidth();
}

// Pixel offsets count downward, so a positive offset gives a smaller data value, and the
// differences callers take come out negative. Example: focus −50..150 over 200 px: 20 px gives
// −70, a distance of −20 from offset 0.
float CGUIChart::TranslateRelYPosToDataPos(const float& vYPos) const
{
    const float vCh = m_kChartArea.GetHeight();
    if (vCh == 0.0f)
    {
        return m_kFocusDataArea.GetY1();
    }
    return m_kFocusDataArea.GetY1() - (vYPos / vCh) * m_kFocusDataArea.GetHeight();
}

// Mapping x needs a plot area and a focus of positive, finite width at finite positions. Ticks,
// shapes and hit tests check this before dividing; CanMapY does the same for y.
bool CGUIChart::CanMapX() const
{
    const CGUIRect& C = m_kChartArea;
    const CGUIRect& F = m_kFocusDataArea;
    return C.GetWidth() > 0.0f && F.GetWidth() > 0.0f && Finite(C.GetX1()) && Finite(C.GetWidth()) &&
           Finite(F.GetX1()) && Finite(F.GetWidth());
}

bool CGUIChart::CanMapY() const
{
    const CGUIRect& C = m_kChartArea;
    const CGUIRect& F = m_kFocusDataArea;
    return C.GetHeight() > 0.0f && F.GetHeight() > 0.0f && Finite(C.GetY1()) && Finite(C.GetHeight()) &&
           Finite(F.GetY1()) && Finite(F.GetHeight());
}

// --- layout ----------------------------------------------------------------------------------

void CGUIChart::Measure(const Zov_String& kText, float& rvWidth, float& rvHeight)
{
    // Sizes text with the font wrapper's current font. Without a font wrapper both sizes stay 0,
    // so no label space is reserved.
    rvWidth = 0.0f;
    rvHeight = 0.0f;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasFntWrap())
    {
        rkManager.GetFntWrap().RequiredSpace(&kText, rvWidth, rvHeight);
    }
}

// The plot area is the object minus the border at top and right, and minus the label offsets at
// left and bottom. Example: object at (0, 0) of 300 × 200, border 10, offsets 40 and 30: area (40,
// 10)–(290, 170).
void CGUIChart::RecalculateChartArea()
{
    const float vX = GetAbsXPos();
    const float vY = GetAbsYPos();
    m_kChartArea.Assign(vX + m_vChartOffsetX, vY + m_vBorderSize, vX + m_vWidth - m_vBorderSize,
                        vY + m_vHeight - m_vChartOffsetY);
}

// Finds how much room the labels need. The left offset comes from the widest of four y values: the
// ends of the bounding box and of the focus, each rounded and shifted by one step. The bottom
// offset uses the text height of the last one measured. The y step is read from the plot area as
// it stands.
void CGUIChart::RecalculateChartOffsets()
{
    const float vStep = CalculateYLabelStepSizeInData();
    const CGUIRect& B = m_kDataBoundingBox;
    const CGUIRect& F = m_kFocusDataArea;
    const float avValues[4] = {B.GetY1(), B.GetY2(), F.GetY1(), F.GetY2()};
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasFntWrap())
    {
        rkManager.GetFntWrap().SetFont(m_eFont);
    }
    float vWidest = 0.0f;
    float vHeight = 0.0f;
    for (float vValue : avValues)
    {
        // Rounded to a whole number by adding 0.5 and truncating, then passed through FormatString
        // like the axis labels.
        Zov_String kText(std::trunc(vValue + 0.5f) + vStep, 6);
        FormatString(kText);
        float vWidth = 0.0f;
        Measure(kText, vWidth, vHeight);
        vWidest = std::max(vWidest, vWidth);
    }
    // Without text or ticks an axis keeps the border alone; text adds its measure and ticks add
    // the tick length. Example: border 10, widest label 30, ticks 10, LINE_SCALING_AND_TEXT on y:
    // left offset 10 + 30 + 10 = 50.
    m_vChartOffsetX = m_vBorderSize;
    m_vChartOffsetY = m_vBorderSize;
    if (m_eXAxisRepresentation == LINE_SCALING_AND_TEXT)
    {
        m_vChartOffsetY = vHeight + m_vBorderSize;
    }
    if (m_eXAxisRepresentation == LINE_AND_SCALING || m_eXAxisRepresentation == LINE_SCALING_AND_TEXT)
    {
        m_vChartOffsetY += m_vScaleLineLength;
    }
    if (m_eYAxisRepresentation == LINE_SCALING_AND_TEXT)
    {
        m_vChartOffsetX = m_vBorderSize + vWidest;
    }
    if (m_eYAxisRepresentation == LINE_AND_SCALING || m_eYAxisRepresentation == LINE_SCALING_AND_TEXT)
    {
        m_vChartOffsetX += m_vScaleLineLength;
    }
}

// Rebuilds the data bounding box only when a change has marked it dirty. The box drives the
// navigation limits and the label offsets, which are recomputed at the end.
void CGUIChart::UpdateDataArea()
{
    if (!m_bIsDataAreaDirty)
    {
        return;
    }
    // The box always holds y = 0 and starts at x = 0, since the bounds begin at 0 and only widen.
    double dX2 = 0.0;
    double dY1 = 0.0;
    double dY2 = 0.0;
    if (m_eDataRepresentation != STACKED_LINES && m_eDataRepresentation != STACKED_BARS)
    {
        // Plain modes span all values of all series; x ends at the length of the longest series.
        for (const std::vector<Data_t>& rkSeries : m_kAllData)
        {
            dX2 = std::max(dX2, static_cast<double>(rkSeries.size()));
            for (const Data_t& rkValue : rkSeries)
            {
                // Values that are no number do not stretch the box.
                if (Finite(rkValue.vData))
                {
                    dY1 = std::min(dY1, static_cast<double>(rkValue.vData));
                    dY2 = std::max(dY2, static_cast<double>(rkValue.vData));
                }
            }
        }
    }
    else if (!m_kAllData.empty() && !m_kAllData[0].empty())
    {
        // Stacked modes span the per-position sums instead, over the positions of series 0, and a
        // position missing in a series adds nothing. Example: 2 and 4 at position 0 give a sum of
        // 6. With series 0 empty, the box stays at the point (0, 0).
        for (const std::vector<Data_t>& rkSeries : m_kAllData)
        {
            dX2 = std::max(dX2, static_cast<double>(rkSeries.size()));
        }
        for (size_t i = 0; i < m_kAllData[0].size(); ++i)
        {
            double dSum = 0.0;
            for (const std::vector<Data_t>& rkSeries : m_kAllData)
            {
                if (i < rkSeries.size() && Finite(rkSeries[i].vData))
                {
                    dSum += rkSeries[i].vData;
                }
            }
            dY1 = std::min(dY1, dSum);
            dY2 = std::max(dY2, dSum);
        }
    }
    // Margins: 10 % above, and the whole span 10 % larger. The box stays
    // inside the float range, so that no span of it is infinite.
    const float vY2 = ClampToFloat(dY2 * 1.1);
    // Example: values −10..20: the top becomes 22 and the bottom 22 − (22 + 10) · 1.1 = −13.2.
    const float vY1 = ClampToFloat(static_cast<double>(vY2) - (static_cast<double>(vY2) - dY1) * 1.1);
    float vX1 = 0.0f;
    float vX2 = ClampToFloat(dX2);
    // Bars stand on whole positions starting at 0, so the box gets half a position before the
    // first bar and at least half a position after it.
    if (m_eDataRepresentation == BARS)
    {
        vX1 = -0.5f;
        vX2 = std::max(vX2, 0.5f);
    }
    m_kDataBoundingBox.Assign(vX1, vY1, vX2, vY2);
    m_bIsDataAreaDirty = false;
    // Label widths depend on the box, so the offsets follow it.
    RecalculateChartOffsets();
}

// Finds the data distance between y ticks as a negative number (a pixel offset downward), or 0 for
// no ticks. The pixel spacing for the requested tick count becomes a data distance. Below 1 in
// size it grows to the next power of two; otherwise it grows to the next whole number. Example:
// 200 px, 10 ticks, focus height 200: 20 px is −20 in data, so the step is −20. With focus height
// 2, −0.2 grows to −0.25.
float CGUIChart::CalculateYLabelStepSizeInData() const
{
    if (m_uiScalingYAxis == 0 || !CanMapY())
    {
        return 0.0f;
    }
    const float vCh = m_kChartArea.GetHeight();
    const float vFh = m_kFocusDataArea.GetHeight();
    const int iPixels = SafeTrunc(static_cast<double>(vCh) / m_uiScalingYAxis);
    const float vData = TranslateRelYPosToDataPos(static_cast<float>(iPixels)) - TranslateRelYPosToDataPos(0.0f);
    if (!(vData < 0.0f) || !Finite(vData))
    {
        // No pixel step, or one that rounding lost: no ticks.
        return 0.0f;
    }
    double dStep = 0.0;
    if (vData > -1.0f)
    {
        dStep = -std::exp2(std::ceil(std::log2(-static_cast<double>(vData))));
    }
    else
    {
        dStep = std::floor(static_cast<double>(vData));
    }
    const float vStep = static_cast<float>(dStep);
    if (vStep == 0.0f || !Finite(vStep))
    {
        return 0.0f;
    }
    // A step too large for half the requested ticks gives none. Example: 200 data units, step −20
    // and 10 ticks give 200 / 20 / 10 = 1, so the step is kept.
    if ((-vFh / vStep) / static_cast<float>(m_uiScalingYAxis) < 0.5f)
    {
        return 0.0f;
    }
    return vStep;
}

// The same step in pixels. A negative data step gives a positive pixel distance, since lower
// values lie further down.
float CGUIChart::CalculateYLabelStepSizeInPixel() const
{
    return TranslateDataPosToAbsYPos(CalculateYLabelStepSizeInData()) - TranslateDataPosToAbsYPos(0.0f);
}

// Trims float noise from a number's text. Five zeros after the point drop the whole fraction
// ("5.000000" gives "5"); otherwise a run of three or four zeros after the point ends the text.
// Text without a point is left as it is.
void CGUIChart::FormatString(Zov_String& rkText)
{
    const Zov_UInt uiNoDecimals = rkText.Find(".00000");
    if (uiNoDecimals != Zov_String::npos)
    {
        rkText = rkText.SubString(0, uiNoDecimals);
        return;
    }
    const Zov_UInt uiPoint = rkText.Find(".");
    if (uiPoint == Zov_String::npos)
    {
        return;
    }
    // The search starts at the point, so zeros before it, as in "1000.5", are not taken for noise.
    // Example: "12.50000" has no ".00000"; its point is at 2 and "0000" at 4, so it becomes
    // "12.5".
    Zov_UInt uiCut = rkText.Find("0000", uiPoint);
    if (uiCut == Zov_String::npos)
    {
        uiCut = rkText.Find("000", uiPoint);
    }
    if (uiCut == Zov_String::npos)
    {
        return;
    }
    if (uiCut > uiPoint + 1)
    {
        // Float noise after the digits that matter: "0.300000" gives "0.3".
        rkText = rkText.SubString(0, uiCut);
        return;
    }
    // The cut would leave nothing after the point and lose a real value
    // ("0.000977" would read "0."): the whole text stays, without its
    // trailing zeros ("0.000500" gives "0.0005").
    Zov_UInt uiEnd = rkText.GetLength();
    const Zov_String kZero("0");
    while (uiEnd > uiPoint + 1 && rkText.GetCharacterAt(uiEnd - 1) == kZero)
    {
        --uiEnd;
    }
    // If only zeros followed the point, the point goes as well: "0.000" gives "0".
    rkText = rkText.SubString(0, uiEnd > uiPoint + 1 ? uiEnd : uiPoint);
}

// --- drawing ---------------------------------------------------------------------------------

void CGUIChart::DrawXLabel(const float& vX, const float& vY, const Zov_String& kLabel,
                           const unsigned int& uiPrevious)
{
    // Draws an x label centred under its tick, 2 px below the given y, in the text colour. The
    // caller's colour is restored afterwards because the tick loop goes on drawing.
    CGfxWrap& rkGfx = Gfx();
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    Measure(kLabel, vWidth, vHeight);
    rkGfx.SetFont(m_eFont);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_TEXTCOLOR));
    rkGfx.Text(vX - vWidth * 0.5f, vY + 2.0f, &kLabel);
    rkGfx.SetForegroundColor(uiPrevious);
}

// Draws a y label right-aligned to the given x and centred on the given y. It uses the font the
// wrapper holds, which DoDraw sets before the axes.
void CGUIChart::DrawYLabel(const float& vX, const float& vY, const Zov_String& kLabel,
                           const unsigned int& uiPrevious)
{
    CGfxWrap& rkGfx = Gfx();
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    Measure(kLabel, vWidth, vHeight);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_TEXTCOLOR));
    rkGfx.Text(vX - vWidth, vY - vHeight * 0.5f, &kLabel);
    rkGfx.SetForegroundColor(uiPrevious);
}

// Draws the x axis along the bottom of the plot area, then the ticks, vertical helper lines and
// labels at whole positions.
void CGUIChart::DrawXAxis()
{
    CGfxWrap& rkGfx = Gfx();
    const CGUIRect& C = m_kChartArea;
    const CGUIRect& F = m_kFocusDataArea;
    const unsigned int uiAxisColor = GetColorValue(INDEX_AXISCOLOR);
    if (m_eXAxisRepresentation != NONE)
    {
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(uiAxisColor);
        rkGfx.Line(CGUIRect(C.GetX1(), C.GetY2(), C.GetX2(), C.GetY2()));
    }
    if (m_uiScalingXAxis == 0 || !CanMapX())
    {
        return;
    }
    const float vCw = C.GetWidth();
    const int iPixels = SafeTrunc(static_cast<double>(vCw) / m_uiScalingXAxis);
    // The pixel spacing for the requested tick count, turned into positions and floored; less than
    // one position, or no number, becomes 1.
    float vStep = std::floor(TranslateRelXPosToDataPos(static_cast<float>(iPixels)) - TranslateRelXPosToDataPos(0.0f));
    // Ticks fall on whole positions.
    if (!(vStep >= 1.0f))
    {
        vStep = 1.0f;
    }
    // The remainder of the focus start modulo the step, which is how far the start sits past the
    // last multiple; vPos is then the pixel distance from the left edge to the next multiple.
    // Example: focus 3.5..13.5 over 200 px, step 2: the remainder is 1.5, and vPos is 0.5
    // position, or 10 px.
    const float vFirst = (F.GetX1() / vStep - std::floor(F.GetX1() / vStep)) * vStep;
    const float vStepPx = TranslateDataPosToAbsXPos(vStep) - TranslateDataPosToAbsXPos(0.0f);
    float vPos = TranslateDataPosToAbsXPos(vStep) - TranslateDataPosToAbsXPos(vFirst);
    // A first tick a full step or more in, with more than half the tick spacing to spare, moves
    // back one step so a tick sits on the left edge. Example: focus starting at 4, step 2, 20 px
    // per position: the remainder is 0 and vPos is 40 px, equal to the step, so the first tick
    // goes to 0 px.
    if (static_cast<float>(iPixels) * 0.5f < vPos && vPos >= vStepPx)
    {
        vPos -= vStepPx;
    }
    if (!(vStepPx > 0.0f) || !Finite(vStepPx) || !Finite(vPos))
    {
        return;
    }
    const float vTickLength = m_vScaleLineLength;
    // MAX_TICKS bounds the loop, and the vNext check below ends it when a step is too small to
    // move the float position.
    for (unsigned int uiTick = 0; vPos < vCw && uiTick < MAX_TICKS; ++uiTick)
    {
        const float vX = C.GetX1() + vPos;
        if (m_eXAxisRepresentation == LINE_AND_SCALING || m_eXAxisRepresentation == LINE_SCALING_AND_TEXT)
        {
            rkGfx.SetLineWidth(m_vAxisLineWidth);
            rkGfx.SetForegroundColor(uiAxisColor);
            rkGfx.Line(CGUIRect(vX, C.GetY2() + vTickLength, vX, C.GetY2()));
        }
        if (m_eHelperLinesRepresentation == CGUICommonEnums::AA_VERTICAL ||
            m_eHelperLinesRepresentation == CGUICommonEnums::AA_BOTH)
        {
            rkGfx.SetLineWidth(m_vDrawLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_HELPERVERCOLOR));
            rkGfx.Line(CGUIRect(vX, C.GetY1(), vX, C.GetY2()));
        }
        if (m_eXAxisRepresentation == LINE_SCALING_AND_TEXT)
        {
            // The label is the tick's position rounded to the nearest whole number and shifted by
            // the starting number: position 4 with a starting number of 100 reads "104".
            const float vData = TranslateRelXPosToDataPos(vPos);
            const float vWhole = vData - std::floor(vData) < 0.5f ? std::floor(vData) : std::ceil(vData);
            Zov_String kLabel(SafeTrunc(static_cast<double>(vWhole) + m_iStartingNumber));
            FormatString(kLabel);
            DrawXLabel(vX, C.GetY2() + vTickLength, kLabel, uiAxisColor);
        }
        const float vNext = vPos + vStepPx;
        if (!(vNext > vPos))
        {
            break;
        }
        vPos = vNext;
    }
}

// Draws the y axis along the left edge, then the ticks, horizontal helper lines and labels from
// the bottom up; vPos is the distance above the bottom edge.
void CGUIChart::DrawYAxis()
{
    CGfxWrap& rkGfx = Gfx();
    const CGUIRect& C = m_kChartArea;
    const CGUIRect& F = m_kFocusDataArea;
    const unsigned int uiAxisColor = GetColorValue(INDEX_AXISCOLOR);
    if (m_eYAxisRepresentation != NONE)
    {
        rkGfx.SetLineWidth(m_vAxisLineWidth);
        rkGfx.SetForegroundColor(uiAxisColor);
        rkGfx.Line(CGUIRect(C.GetX1(), C.GetY1(), C.GetX1(), C.GetY2()));
    }
    const float vStep = CalculateYLabelStepSizeInData();
    if (vStep == 0.0f)
    {
        return;
    }
    // As on the x axis, the remainder of the focus bottom modulo the negative step. Example:
    // bottom −50, step −20: −50 / −20 = 2.5, and the remainder 0.5 · −20 = −10 puts the first tick
    // 10 units (10 px at 1 px per unit) above the bottom, at −40.
    const float vFirst = (F.GetY1() / vStep - std::floor(F.GetY1() / vStep)) * vStep;
    float vPos = TranslateDataPosToAbsYPos(vFirst) - TranslateDataPosToAbsYPos(0.0f);
    const float vStepPx = TranslateDataPosToAbsYPos(vStep) - TranslateDataPosToAbsYPos(0.0f);
    if (!(vStepPx > 0.0f) || !Finite(vStepPx) || !Finite(vPos))
    {
        return;
    }
    const float vCh = C.GetHeight();
    const float vTickLength = m_vScaleLineLength;
    // Unlike the x loop, a tick on the top edge itself is still drawn.
    for (unsigned int uiTick = 0; vPos <= vCh && uiTick < MAX_TICKS; ++uiTick)
    {
        const float vY = C.GetY2() - vPos;
        if (m_eYAxisRepresentation == LINE_AND_SCALING || m_eYAxisRepresentation == LINE_SCALING_AND_TEXT)
        {
            rkGfx.SetLineWidth(m_vAxisLineWidth);
            rkGfx.SetForegroundColor(uiAxisColor);
            rkGfx.Line(CGUIRect(C.GetX1() - vTickLength, vY, C.GetX1(), vY));
        }
        if (m_eHelperLinesRepresentation == CGUICommonEnums::AA_HORIZONTAL ||
            m_eHelperLinesRepresentation == CGUICommonEnums::AA_BOTH)
        {
            rkGfx.SetLineWidth(m_vDrawLineWidth);
            rkGfx.SetForegroundColor(GetColorValue(INDEX_HELPERHORCOLOR));
            rkGfx.Line(CGUIRect(C.GetX1(), vY, C.GetX2(), vY));
        }
        if (m_eYAxisRepresentation == LINE_SCALING_AND_TEXT)
        {
            // The tick's data value is snapped to a whole number of steps so rounding noise does
            // not reach the label: at −40 with step −20, 2 steps give −40.
            const float vData = TranslateRelYPosToDataPos(-vPos);
            const float vSteps = vData / vStep;
            float vValue =
                vStep * (vSteps - std::floor(vSteps) < 0.5f ? std::floor(vSteps) : std::ceil(vSteps));
            if (vValue == 0.0f)
            {
                // The zero tick reads "0", not "-0".
                vValue = 0.0f;
            }
            Zov_String kLabel(vValue, 6);
            FormatString(kLabel);
            DrawYLabel(C.GetX1() - vTickLength, vY, kLabel, uiAxisColor);
        }
        const float vNext = vPos + vStepPx;
        if (!(vNext > vPos))
        {
            break;
        }
        vPos = vNext;
    }
}

// First position drawn: one before the focus start, so the segment coming in from the left is
// drawn too. Example: a focus starting at 3.7 gives 2. A start at or below 1 gives 0, and huge
// starts are capped.
unsigned int CGUIChart::GetStartValue() const
{
    const double dStart = static_cast<double>(m_kFocusDataArea.GetX1()) - 1.0;
    if (!(dStart > 0.0))
    {
        return 0;
    }
    return dStart >= static_cast<double>(UINT_MAX) ? UINT_MAX : static_cast<unsigned int>(dStart);
}

// One past the last position drawn: two beyond the focus end, capped at the series length.
// Example: a focus ending at 13.2 gives 15, or 10 for a series of ten values.
unsigned int CGUIChart::GetEndValue(const unsigned int& uiMaxValue) const
{
    const double dEnd = static_cast<double>(m_kFocusDataArea.GetX2()) + 2.0;
    if (!(dEnd > 0.0))
    {
        return 0;
    }
    return dEnd >= static_cast<double>(uiMaxValue) ? uiMaxValue : static_cast<unsigned int>(dEnd);
}

// Stacked shapes stand on the tops of the series before them.
float CGUIChart::ShownValue(const Data_t& rkValue, bool bStacked)
{
    return bStacked ? rkValue.vData + rkValue.vOffset : rkValue.vData;
}

// A square of half-size vSize around a value's position and height, or false when the series or
// index does not exist. The x position is the 0-based index in the series.
bool CGUIChart::PointRect(const unsigned int& uiSeries, const unsigned int& uiIndex, const float& vSize,
                          bool bStacked, CGUIRect& rkRect) const
{
    if (uiSeries >= m_kAllData.size() || uiIndex >= m_kAllData[uiSeries].size())
    {
        return false;
    }
    const float vX = TranslateDataPosToAbsXPos(static_cast<float>(uiIndex));
    const float vY = TranslateDataPosToAbsYPos(ShownValue(m_kAllData[uiSeries][uiIndex], bStacked));
    rkRect.Assign(vX - vSize, vY - vSize, vX + vSize, vY + vSize);
    return true;
}

// The segment from the previous value to this one, stored as its two ends rather than as an
// ordered rectangle; index 0 has no segment.
bool CGUIChart::LineRect(const unsigned int& uiSeries, const unsigned int& uiIndex, bool bStacked,
                         CGUIRect& rkRect) const
{
    if (uiSeries >= m_kAllData.size() || uiIndex == 0 || uiIndex >= m_kAllData[uiSeries].size())
    {
        return false;
    }
    const std::vector<Data_t>& rkSeries = m_kAllData[uiSeries];
    rkRect.Assign(TranslateDataPosToAbsXPos(static_cast<float>(uiIndex - 1)),
                  TranslateDataPosToAbsYPos(ShownValue(rkSeries[uiIndex - 1], bStacked)),
                  TranslateDataPosToAbsXPos(static_cast<float>(uiIndex)),
                  TranslateDataPosToAbsYPos(ShownValue(rkSeries[uiIndex], bStacked)));
    return true;
}

bool CGUIChart::GetPointRect(const unsigned int& uiSeries, const unsigned int& uiIndex, const float& vSize,
                             CGUIRect& rkRect) const
{
    return PointRect(uiSeries, uiIndex, vSize, false, rkRect);
}

bool CGUIChart::GetStackedPointRect(const unsigned int& uiSeries, const unsigned int& uiIndex, const float& vSize,
                                    CGUIRect& rkRect) const
{
    return PointRect(uiSeries, uiIndex, vSize, true, rkRect);
}

bool CGUIChart::GetLineRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const
{
    return LineRect(uiSeries, uiIndex, false, rkRect);
}

bool CGUIChart::GetStackedLineRect(const unsigned int& uiSeries, const unsigned int& uiIndex,
                                   CGUIRect& rkRect) const
{
    return LineRect(uiSeries, uiIndex, true, rkRect);
}

// The bars of the series stand side by side, each m_vBarWidth wide as set by the last DrawBars,
// and reach from the value to zero on whole pixels. Example: 40 px per position, two series, width
// 18: series 1 at a position on pixel 200 spans 218..236.
bool CGUIChart::GetBarRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const
{
    if (uiSeries >= m_kAllData.size() || uiIndex >= m_kAllData[uiSeries].size())
    {
        return false;
    }
    const float vWidth = m_vBarWidth;
    // The bars of the series stand side by side from the position's pixel
    // rightward.
    const float vLeft = std::floor(TranslateDataPosToAbsXPos(static_cast<float>(uiIndex))) +
                        vWidth * static_cast<float>(uiSeries);
    const float vValue = std::ceil(TranslateDataPosToAbsYPos(m_kAllData[uiSeries][uiIndex].vData));
    const float vZero = std::ceil(TranslateDataPosToAbsYPos(0.0f));
    rkRect.Assign(std::floor(vLeft), std::min(vValue, vZero), vLeft + vWidth, std::max(vValue, vZero));
    return true;
}

// A stacked bar spans from its offset to offset plus value over the full bar width, with no shift
// per series.
bool CGUIChart::GetStackedBarRect(const unsigned int& uiSeries, const unsigned int& uiIndex,
                                  CGUIRect& rkRect) const
{
    if (uiSeries >= m_kAllData.size() || uiIndex >= m_kAllData[uiSeries].size())
    {
        return false;
    }
    const Data_t& rkValue = m_kAllData[uiSeries][uiIndex];
    const float vLeft = std::floor(TranslateDataPosToAbsXPos(static_cast<float>(uiIndex)));
    const float vTop = std::ceil(TranslateDataPosToAbsYPos(rkValue.vData + rkValue.vOffset));
    const float vBase = std::ceil(TranslateDataPosToAbsYPos(rkValue.vOffset));
    rkRect.Assign(vLeft, std::min(vTop, vBase), vLeft + m_vBarWidth, std::max(vTop, vBase));
    return true;
}

// The selection colour wins only while a pick is shown, selection is enabled and the shape is the
// picked one.
unsigned int CGUIChart::ShapeColor(unsigned int uiBase, unsigned int uiCount, unsigned int uiSeries,
                                   unsigned int uiIndex) const
{
    if (m_bShowSelection && m_bEnableSelection && uiSeries == m_uiSelectedChartIndex &&
        uiIndex == m_uiSelectedDataIndex)
    {
        return GetColorValue(INDEX_SELECTIONCOLOR);
    }
    return GetSeriesColor(uiBase, uiCount, uiSeries);
}

// Draws filled ellipses for the values in the drawn index window, skipping shapes that are not
// finite or lie outside the plot area. Afterwards the wrapper's colour is restored and its line
// width reset to the axis width.
void CGUIChart::DrawPoints(const unsigned int& uiSeries, bool bStacked)
{
    CGfxWrap& rkGfx = Gfx();
    const unsigned int uiPrevious = rkGfx.GetForegroundColor();
    const unsigned int uiEnd = GetEndValue(static_cast<unsigned int>(m_kAllData[uiSeries].size()));
    CGUIRect kRect;
    for (unsigned int i = GetStartValue(); i < uiEnd; ++i)
    {
        const bool bShape = PointRect(uiSeries, i, m_vPointSize, bStacked, kRect);
        if (bShape && RectFinite(kRect) && kRect.Overlaps(m_kChartArea))
        {
            rkGfx.SetForegroundColor(ShapeColor(INDEX_POINTCOLOR, m_uiNumberPointColors, uiSeries, i));
            rkGfx.Ellipse(kRect, true);
        }
    }
    rkGfx.SetForegroundColor(uiPrevious);
    rkGfx.SetLineWidth(m_vAxisLineWidth);
}

void CGUIChart::DrawPointChart(const unsigned int& uiSeries)
{
    DrawPoints(uiSeries, false);
}

void CGUIChart::DrawStackedPointChart(const unsigned int& uiSeries)
{
    DrawPoints(uiSeries, true);
}

// Cuts a segment to the plot area widened by the margin, so a steep segment far off screen reaches
// the wrapper with bounded ends; the clip rectangle set by DrawAllCharts hides the rest.
void CGUIChart::DrawSegment(const CGUIRect& kSegment)
{
    if (!RectFinite(kSegment))
    {
        return;
    }
    float vX1 = kSegment.GetX1();
    float vY1 = kSegment.GetY1();
    float vX2 = kSegment.GetX2();
    float vY2 = kSegment.GetY2();
    const CGUIRect& C = m_kChartArea;
    const CGUIRect kBox(C.GetX1() - cvDrawMargin, C.GetY1() - cvDrawMargin, C.GetX2() + cvDrawMargin,
                        C.GetY2() + cvDrawMargin);
    if (ClipSegment(vX1, vY1, vX2, vY2, kBox))
    {
        Gfx().Line(CGUIRect(vX1, vY1, vX2, vY2));
    }
}

// Joins neighbouring values of one series in its line colour; a series of fewer than two values
// has nothing to join.
void CGUIChart::DrawLines(const unsigned int& uiSeries, bool bStacked)
{
    const unsigned int uiCount = static_cast<unsigned int>(m_kAllData[uiSeries].size());
    if (uiCount <= 1)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    rkGfx.SetForegroundColor(GetSeriesColor(INDEX_LINECOLOR, m_uiNumberLineColors, uiSeries));
    const unsigned int uiEnd = GetEndValue(uiCount);
    CGUIRect kSegment;
    // The first position has no segment of its own.
    for (unsigned int i = std::max(GetStartValue(), 1u); i < uiEnd; ++i)
    {
        if (LineRect(uiSeries, i, bStacked, kSegment))
        {
            DrawSegment(kSegment);
        }
    }
}

void CGUIChart::DrawLineChart(const unsigned int& uiSeries)
{
    DrawLines(uiSeries, false);
}

void CGUIChart::DrawStackedLineChart(const unsigned int& uiSeries)
{
    DrawLines(uiSeries, true);
}

// Bars take 90 % of a position's width, shared among the series unless stacked. Example: 40 px per
// position and three series give 12 px. Both widths are stored because GetBarRect and
// DetectDataEntry read them later.
void CGUIChart::DrawBars(const unsigned int& uiSeries, bool bStacked)
{
    const float vUnit = TranslateDataPosToAbsXPos(1.0f) - TranslateDataPosToAbsXPos(0.0f);
    m_vXUnitWidthInPx = vUnit;
    m_vBarWidth = bStacked ? vUnit * 0.9f : vUnit * 0.9f / static_cast<float>(m_kAllData.size());
    if (!(m_vBarWidth > 1.0f) || !Finite(m_vBarWidth))
    {
        // Bars too narrow to be told apart: one line per series.
        DrawLineChart(uiSeries);
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    const CGUIRect& C = m_kChartArea;
    // Whole pixels, so that cutting a bar far outside the plot area leaves
    // the pixels the wrapper fills inside it as they were.
    const float vLeft = std::floor(C.GetX1()) - cvDrawMargin;
    const float vTop = std::floor(C.GetY1()) - cvDrawMargin;
    const float vRight = std::ceil(C.GetX2()) + cvDrawMargin;
    const float vBottom = std::ceil(C.GetY2()) + cvDrawMargin;
    const unsigned int uiEnd = GetEndValue(static_cast<unsigned int>(m_kAllData[uiSeries].size()));
    CGUIRect kRect;
    for (unsigned int i = GetStartValue(); i < uiEnd; ++i)
    {
        const bool bShape = bStacked ? GetStackedBarRect(uiSeries, i, kRect) : GetBarRect(uiSeries, i, kRect);
        if (bShape && RectFinite(kRect) && kRect.Overlaps(C))
        {
            rkGfx.SetForegroundColor(ShapeColor(INDEX_BARCOLOR, m_uiNumberBarColors, uiSeries, i));
            rkGfx.FilledRect(CGUIRect(std::max(kRect.GetX1(), vLeft), std::max(kRect.GetY1(), vTop),
                                      std::min(kRect.GetX2(), vRight), std::min(kRect.GetY2(), vBottom)));
        }
    }
}

void CGUIChart::DrawBarChart(const unsigned int& uiSeries)
{
    DrawBars(uiSeries, false);
}

void CGUIChart::DrawStackedBarChart(const unsigned int& uiSeries)
{
    DrawBars(uiSeries, true);
}

// Draws every series in turn, later ones over earlier ones, clipped to the plot area within
// whatever clip was already set; the old clip is restored afterwards.
void CGUIChart::DrawAllCharts()
{
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kOldClip;
    rkGfx.GetCliprect(kOldClip);
    CGUIRect kClip(kOldClip);
    kClip.InterSect(m_kChartArea);
    rkGfx.SetCliprect(kClip);
    for (unsigned int c = 0; c < m_kAllData.size(); ++c)
    {
        switch (m_eDataRepresentation)
        {
        case POINTS:
            DrawPointChart(c);
            break;
        case POINTS_AND_LINES:
            DrawLineChart(c);
            DrawPointChart(c);
            break;
        case LINES:
            DrawLineChart(c);
            break;
        case BARS:
            DrawBarChart(c);
            break;
        case STACKED_LINES:
            DrawStackedLineChart(c);
            DrawStackedPointChart(c);
            break;
        case STACKED_BARS:
            DrawStackedBarChart(c);
            break;
        default:
            // PIE and RING have no data drawing.
            break;
        }
    }
    rkGfx.SetCliprect(kOldClip);
}

// Shows "(position, value)" for the picked value, centred above the plot area at the object's top;
// the position is its index plus the starting number. Example: index 3 with a starting number of
// 100 reads "(103, " followed by the value.
void CGUIChart::DrawSelectionLabel()
{
    if (!m_bShowSelection || !m_bEnableSelection || m_uiSelectedChartIndex >= m_kAllData.size() ||
        m_uiSelectedDataIndex >= m_kAllData[m_uiSelectedChartIndex].size())
    {
        return;
    }
    const float vValue = m_kAllData[m_uiSelectedChartIndex][m_uiSelectedDataIndex].vData;
    const Zov_String kText = Zov_String("(") +
                             Zov_String(SafeTrunc(static_cast<double>(m_uiSelectedDataIndex) + m_iStartingNumber)) +
                             ", " + Zov_String(vValue, 6) + ")";
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(m_eFont);
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    Measure(kText, vWidth, vHeight);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_TEXTCOLOR));
    const CGUIRect& C = m_kChartArea;
    rkGfx.Text((C.GetX1() + C.GetX2() - vWidth) * 0.5f, GetAbsYPos(), &kText);
}

// Draws the chart. The box and offsets are brought up to date before the plot area is placed by
// them; then the background, axes, data and selection label follow. It always returns true.
bool CGUIChart::DoDraw()
{
    UpdateDataArea();
    RecalculateChartArea();
    CGfxWrap& rkGfx = Gfx();
    if (m_eImageBackground != DUMMY_IMAGE)
    {
        // The background covers the whole object, not only the plot area.
        rkGfx.BlitImgExt(m_eImageBackground, GetAbsXPos(), GetAbsYPos(), m_vWidth, m_vHeight, true, 255);
    }
    rkGfx.SetLineWidth(m_vAxisLineWidth);
    const CGUIRect& C = m_kChartArea;
    // A chart too small for its borders and labels has no plot area: the
    // axes would fall outside it and nothing can be mapped.
    if (!(C.GetWidth() > 0.0f) || !(C.GetHeight() > 0.0f) || !RectFinite(C))
    {
        return true;
    }
    // The font is set once here for the labels that DrawYLabel draws.
    rkGfx.SetFont(m_eFont);
    DrawXAxis();
    DrawYAxis();
    if (CanMapX() && CanMapY())
    {
        DrawAllCharts();
    }
    DrawSelectionLabel();
    return true;
}

// --- interaction -------------------------------------------------------------------------------

bool CGUIChart::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // The area is recomputed first, since the object may have moved since the last draw. Dragging
    // starts only on a press inside the plot area.
    RecalculateChartArea();
    m_bDraggingMode = m_kChartArea.IsInside(vAbsX, vAbsY);
    return m_bDraggingMode;
}

// True when the focus has grown beyond what floats can show: an end that is not a finite number,
// or ends so large that half a pixel of data no longer changes them. Example: at 1e8 floats lie 8
// apart, so a half pixel of 0.5 is lost and the focus is refused.
bool CGUIChart::FocusUnresolvable() const
{
    const CGUIRect& F = m_kFocusDataArea;
    // The data height of half a pixel.
    const float vHalfPixel = TranslateRelYPosToDataPos(0.5f) - TranslateRelYPosToDataPos(0.0f);
    if (!(F.GetY2() <= FLT_MAX) || !(F.GetY1() >= -FLT_MAX) || !Finite(F.GetHeight()))
    {
        return true;
    }
    if (F.GetY2() + vHalfPixel == F.GetY2() || F.GetY1() - vHalfPixel == F.GetY1())
    {
        return true;
    }
    // The x range must stay a finite number of positions as well.
    return !Finite(F.GetX1()) || !Finite(F.GetX2()) || !Finite(F.GetWidth());
}

// Moves the focus against the pointer so the data follow it: a drag of 40 px to the right at 20 px
// per position shifts the focus 2 positions left. A focus that becomes unresolvable is put back.
bool CGUIChart::DoDrag(const float& vDeltaX, const float& vDeltaY, const float&, const float&)
{
    if (!m_bDraggingMode)
    {
        return false;
    }
    const CGUIRect kOld = m_kFocusDataArea;
    const float vMoveX = -(TranslateRelXPosToDataPos(vDeltaX) - TranslateRelXPosToDataPos(0.0f));
    const float vMoveY = -(TranslateRelYPosToDataPos(vDeltaY) - TranslateRelYPosToDataPos(0.0f));
    MoveFocus(vMoveX, vMoveY);
    if (FocusUnresolvable())
    {
        m_kFocusDataArea = kOld;
        return true;
    }
    // Restricted navigation pushes the focus back into the data box, right edge before left and
    // top before bottom, so a focus wider or taller than the box ends up aligned to its left or
    // bottom.
    if (!m_kAllData.empty() && m_bRestrictNavigation)
    {
        UpdateDataArea();
        const CGUIRect& B = m_kDataBoundingBox;
        const CGUIRect& F = m_kFocusDataArea;
        if (F.GetX2() > B.GetX2())
        {
            MoveFocus(-(F.GetX2() - B.GetX2()), 0.0f);
        }
        if (F.GetX1() < B.GetX1())
        {
            MoveFocus(B.GetX1() - F.GetX1(), 0.0f);
        }
        if (F.GetY2() > B.GetY2())
        {
            MoveFocus(0.0f, -(F.GetY2() - B.GetY2()));
        }
        if (F.GetY1() < B.GetY1())
        {
            MoveFocus(0.0f, B.GetY1() - F.GetY1());
        }
    }
    InvalidateArea();
    return true;
}

// Ends a drag that started inside the plot area; a drag that never began reports false.
bool CGUIChart::DoDragEnd(const float&, const float&)
{
    if (!m_bDraggingMode)
    {
        return false;
    }
    m_bDraggingMode = false;
    InvalidateArea();
    return true;
}

// Picks the value under the pointer. A miss keeps the old indices but hides the pick. A redraw is
// requested when a pick appears or a shown one goes.
bool CGUIChart::DoClick(const float& vAbsX, const float& vAbsY)
{
    const bool bWasShown = m_bShowSelection && m_bEnableSelection;
    unsigned int uiSeries = m_uiSelectedChartIndex;
    unsigned int uiIndex = m_uiSelectedDataIndex;
    m_bShowSelection = DetectDataEntry(vAbsX, vAbsY, uiSeries, uiIndex);
    if (m_bShowSelection)
    {
        m_uiSelectedChartIndex = uiSeries;
        m_uiSelectedDataIndex = uiIndex;
        InvalidateArea();
    }
    else if (bWasShown)
    {
        // The highlight and the label of the old pick go away at once.
        InvalidateArea();
    }
    return m_bShowSelection;
}

// Hit test against the shapes of the current representation, series by series, where the first hit
// wins and the indices are written only on a hit. Bars use the widths from the last DrawBars.
bool CGUIChart::DetectDataEntry(const float& vXAbsPos, const float& vYAbsPos, unsigned int& uiChartIndex,
                                unsigned int& uiValueIndex)
{
    m_vXUnitWidthInPx = TranslateDataPosToAbsXPos(1.0f) - TranslateDataPosToAbsXPos(0.0f);
    if (!CanMapX() || !CanMapY())
    {
        return false;
    }
    const float vTolerance = m_vPointSelectionTolerance;
    // Points grow by the tolerance twice, once in their half-size and once below; bars grow once.
    const float vPointSize = m_vPointSize + vTolerance;
    CGUIRect kRect;
    for (unsigned int c = 0; c < m_kAllData.size(); ++c)
    {
        const unsigned int uiCount = static_cast<unsigned int>(m_kAllData[c].size());
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            switch (m_eDataRepresentation)
            {
            case BARS:
                GetBarRect(c, i, kRect);
                break;
            case STACKED_BARS:
                GetStackedBarRect(c, i, kRect);
                break;
            case POINTS:
            case POINTS_AND_LINES:
                GetPointRect(c, i, vPointSize, kRect);
                break;
            case STACKED_LINES:
                GetStackedPointRect(c, i, vPointSize, kRect);
                break;
            default:
                // Lines, pies and rings have no shape that can be hit.
                return false;
            }
            if (!kRect.IsComprehensive())
            {
                continue;
            }
            kRect.Assign(kRect.GetX1() - vTolerance, kRect.GetY1() - vTolerance, kRect.GetX2() + vTolerance,
                         kRect.GetY2() + vTolerance);
            if (kRect.IsInside(vXAbsPos, vYAbsPos))
            {
                uiChartIndex = c;
                uiValueIndex = i;
                return true;
            }
        }
    }
    return false;
}

// --- navigation --------------------------------------------------------------------------------

void CGUIChart::Zoom(const float& vZoomFactorX, const float& vZoomFactorY)
{
    // A factor of 0 or less, or no number, would turn or flatten the range.
    if (!(vZoomFactorX > 0.0f) || !(vZoomFactorY > 0.0f) || !Finite(vZoomFactorX) || !Finite(vZoomFactorY))
    {
        return;
    }
    // Scales the focus about its centre. Example: focus 0..10 with factor 1.2 becomes −1..11.
    // Zooming in stops once the width is 2 positions or less.
    const CGUIRect kOld = m_kFocusDataArea;
    if (kOld.GetWidth() <= 2.0f && vZoomFactorX < 1.0f)
    {
        return;
    }
    const float vCentreX = (kOld.GetX1() + kOld.GetX2()) * 0.5f;
    const float vCentreY = (kOld.GetY1() + kOld.GetY2()) * 0.5f;
    const float vWidth = vZoomFactorX * kOld.GetWidth();
    const float vHeight = vZoomFactorY * kOld.GetHeight();
    const float vX1 = vCentreX - vWidth * 0.5f;
    const float vY1 = vCentreY - vHeight * 0.5f;
    SetFocus(vX1, vY1, vX1 + vWidth, vY1 + vHeight);
    if (FocusUnresolvable())
    {
        m_kFocusDataArea = kOld;
        return;
    }
    // Restricted navigation limits the width to 1.5 times the data width but at least 2 positions,
    // and moves the focus to start at 0 if it passes either end. The height is limited to 1.5
    // times the data height, then shifted into the box. Example: a data width of 20 allows a width
    // of at most 30.
    if (!m_kAllData.empty() && m_bRestrictNavigation)
    {
        UpdateDataArea();
        const CGUIRect& B = m_kDataBoundingBox;
        const CGUIRect& F = m_kFocusDataArea;
        const float vDataWidth = B.GetWidth();
        const float vDataHeight = B.GetHeight();
        float x1 = F.GetX1();
        float x2 = F.GetX2();
        float y1 = F.GetY1();
        float y2 = F.GetY2();
        if (x2 - x1 > vDataWidth * 1.5f)
        {
            x2 = x1 + vDataWidth * 1.5f;
        }
        if (x2 - x1 < 2.0f)
        {
            x2 = x1 + 2.0f;
        }
        if (x2 > vDataWidth || x1 < 0.0f)
        {
            x2 -= x1;
            x1 = 0.0f;
        }
        if (y2 - y1 > vDataHeight * 1.5f)
        {
            y2 = y1 + vDataHeight * 1.5f;
        }
        if (y2 > B.GetY2())
        {
            const float vDown = y2 - B.GetY2();
            y1 -= vDown;
            y2 -= vDown;
        }
        if (y1 < B.GetY1())
        {
            const float vUp = B.GetY1() - y1;
            y1 += vUp;
            y2 += vUp;
        }
        SetFocus(x1, y1, x2, y2);
        // Data without height would leave no visible height: refused.
        if (!(m_kFocusDataArea.GetHeight() > 0.0f) || !(m_kFocusDataArea.GetWidth() > 0.0f) ||
            FocusUnresolvable())
        {
            m_kFocusDataArea = kOld;
            return;
        }
    }
    // Label widths depend on the focus, so the offsets and then the area follow.
    RecalculateChartOffsets();
    RecalculateChartArea();
}

// Zooming in uses the inverse factor: 1 / 1.2 turns a width of 12 back into 10.
void CGUIChart::ZoomInX()
{
    Zoom(Inverse(m_vZoomFactorX), 1.0f);
    InvalidateArea();
}

void CGUIChart::ZoomOutX()
{
    Zoom(m_vZoomFactorX, 1.0f);
    InvalidateArea();
}

void CGUIChart::ZoomInY()
{
    Zoom(1.0f, Inverse(m_vZoomFactorY));
    InvalidateArea();
}

void CGUIChart::ZoomOutY()
{
    Zoom(1.0f, m_vZoomFactorY);
    InvalidateArea();
}

// Moves the focus so its left edge is at the given position. The size and y range stay, and no
// navigation limit is applied.
void CGUIChart::JumpToDataPoint(const int& iMinShownData)
{
    MoveFocus(static_cast<float>(iMinShownData) - m_kFocusDataArea.GetX1(), 0.0f);
    InvalidateArea();
}

// Moves the focus so its right edge meets the end of the data box, which is the length of the
// longest series.
void CGUIChart::JumpToTheEnd()
{
    UpdateDataArea();
    MoveFocus(m_kDataBoundingBox.GetX2() - m_kFocusDataArea.GetX2(), 0.0f);
    InvalidateArea();
}
