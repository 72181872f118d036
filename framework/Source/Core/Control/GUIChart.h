#ifndef GUI_CHART_H
#define GUI_CHART_H

#include <vector>

#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUIObject.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"

/// Shows one or more series of numbers as points, lines, bars or stacks on
/// scaled axes with tick marks, labels and helper lines.
///
/// Values come from the application (AddData) or from a bound data-pool
/// entry, whose rows are the series. The index of a value is its x
/// position. Three rectangles carry the layout: the plot area (absolute
/// pixels), the visible range (data units: positions along x, values along
/// y, y1 the lower value) and the range the data occupies with its margins
/// (the bounding box). A drag inside the plot area moves the visible range,
/// a click picks the value under the pointer, and the zoom and jump calls
/// narrow, widen or move it; with restricted navigation dragging and
/// zooming keep the visible range at the data.
///
/// Colours live in the colour table: five fixed slots and, per series i
/// (at most 10 of each kind), point colour 10 + i, line colour 20 + i and
/// bar colour 30 + i.
///
/// Nothing that cannot be mapped is drawn: a plot area without width or
/// height, a visible range without width or height, a tick count of 0 and
/// values that are not finite draw no ticks or data, and no coordinate
/// that is not a finite number reaches the graphics wrapper.
///
/// Resources: the chart holds one request on its background image and one
/// on its font; both are given back when replaced, when a stream is read
/// and on destruction.
class CGUIChart : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUICHART_CLASS_VERSION = 2;
    static constexpr unsigned int GUICHART_CLASS_MIN_VERSION = 1;

    /// Colour slots.
    static constexpr unsigned int INDEX_AXISCOLOR = 0;
    static constexpr unsigned int INDEX_TEXTCOLOR = 1;
    static constexpr unsigned int INDEX_SELECTIONCOLOR = 2;
    static constexpr unsigned int INDEX_HELPERHORCOLOR = 3;
    static constexpr unsigned int INDEX_HELPERVERCOLOR = 4;
    static constexpr unsigned int INDEX_POINTCOLOR = 10;
    static constexpr unsigned int INDEX_LINECOLOR = 20;
    static constexpr unsigned int INDEX_BARCOLOR = 30;
    /// Series colours of one kind; a further one would fall into the next
    /// kind's slots.
    static constexpr unsigned int MAX_SERIES_COLORS = 10;
    /// The most tick marks drawn along one axis (a step that rounding made
    /// tiny would otherwise draw without end).
    static constexpr unsigned int MAX_TICKS = 1000;

    enum DataRepresentation_t : unsigned char
    {
        POINTS = 0,
        POINTS_AND_LINES = 1,
        LINES = 2,
        BARS = 3,
        PIE = 4,  ///< no data drawing exists for it
        RING = 5, ///< no data drawing exists for it
        STACKED_LINES = 6,
        STACKED_BARS = 7
    };

    enum AxisRepresentation_t : unsigned char
    {
        NONE = 0,
        LINE = 1,
        LINE_AND_SCALING = 2,
        LINE_SCALING_AND_TEXT = 3
    };

    /// One value of a series.
    struct Data_t
    {
        float vData;
        /// The sum of the values of all lower series at the same position
        /// (set by the data-pool path; 0 for AddData).
        float vOffset;
        /// The 1-based position number given when the value was added.
        int iNumberForLabel;
    };

    /// One empty series; y -50 to 150, x 0 to 100, points and lines, full
    /// axes, both helper lines; size 0 x 0 (the factory's constructor).
    CGUIChart();
    CGUIChart(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
              const float& vHeight, const ObjectHandle_t& eID);
    CGUIChart(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
              const float& vHeight, const int& iScalingXAxis, const int& iScalingYAxis,
              const float& vMaxShownNumberY, const float& vMinShownNumberY, const ObjectHandle_t& eID);
    CGUIChart(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
              const float& vHeight, const unsigned int& uiAxisColor, const unsigned int& uiTextLabelColor,
              const unsigned int& uiDrawLineColor, const unsigned int& uiDrawPointColor,
              const unsigned int& uiBarColor, const float& vAxisLineWidth, const float& vDrawLineWidth,
              const float& vScaleLength, const float& vPointSize, const unsigned int& uiScalingXAxis,
              const unsigned int& uiScalingYAxis, const float& vMaxShownNumberY, const float& vMinShownNumberY,
              const float& vZoomFactorY, const unsigned int& uiZoomFactorX, const ObjectHandle_t& eID);
    ~CGUIChart() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    void SetWidth(const float& vWidth) override;
    void SetHeight(const float& vHeight) override;

    bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    bool DoClick(const float& vAbsX, const float& vAbsY) override;

    using CGUIObject::SetValue;
    /// The entry's rows are series, its columns positions: a larger row
    /// count re-creates the series (dropping their values), new positions
    /// are appended, changed values replaced; then the stacking offsets are
    /// recomputed. False for an entry without columns.
    bool SetValue(CDataPoolEntry& rkValue) override;
    using CGUIColorPropertyObserver::OnNotification;

    // --- values ------------------------------------------------------------------------
    /// Appends the value to series uiDimension when the chart is bound to
    /// the data pool, else to series 0. A series that does not exist is
    /// warned about and nothing is added.
    void AddData(float vDataValue, unsigned int uiDimension);
    /// Empties series 0 (the other series keep their values).
    void WipeAllData();
    /// Keeps the last uiDataAmountToKeep values of series 0, renumbered from 1.
    void KeepLastXElemenets(const unsigned int& uiDataAmountToKeep);
    unsigned int GetNumberOfSeries() const { return static_cast<unsigned int>(m_kAllData.size()); }
    /// The values of a series (empty for one that does not exist).
    const std::vector<Data_t>& GetSeries(unsigned int uiSeries) const;

    // --- visible range -------------------------------------------------------------------
    void SetRangeX(const int& iMinNumber, const int& iMaxNumber);
    void SetRangeY(const float& vMinValue, const float& vMaxValue);
    void GetRangeX(int& iMinNumber, int& iMaxNumber) const;
    void GetRangeY(float& vMinValue, float& vMaxValue) const;
    /// The visible range becomes the configured range.
    void UpdateFocussedData();
    /// A value above the visible top makes the old top the bottom.
    void SetMinValueY(const float& vMinNumber);
    /// A value below the visible bottom makes the old bottom the top.
    void SetMaxValueY(const float& vMaxNumber);
    CGUIRect GetFocusArea() const { return m_kFocusDataArea; }

    // --- navigation ------------------------------------------------------------------------
    void ZoomInX();
    void ZoomOutX();
    void ZoomInY();
    void ZoomOutY();
    /// The visible range starts at the position (no clamping).
    void JumpToDataPoint(const int& iMinShownData);
    /// The visible range ends where the data ends.
    void JumpToTheEnd();

    // --- colours ---------------------------------------------------------------------------
    /// Below the count the slot takes the colour; above it the slots in
    /// between become opaque black and the count grows to index + 1. An
    /// index of MAX_SERIES_COLORS or more is refused with a warning.
    void SetLineColor(const unsigned int& uiIndex, const unsigned int& uiLineColor);
    void SetLineColor(const unsigned int& uiIndex, const GlobalProperty_t& eLineColor);
    void SetPointColor(const unsigned int& uiIndex, const unsigned int& uiPointColor);
    void SetPointColor(const unsigned int& uiIndex, const GlobalProperty_t& ePointColor);
    void SetBarColor(const unsigned int& uiIndex, const unsigned int& uiBarColor);
    void SetBarColor(const unsigned int& uiIndex, const GlobalProperty_t& eBarColor);
    /// The current colour of the slot (0 for one never set).
    unsigned int GetLineColor(const unsigned int& uiIndex) const;
    unsigned int GetPointColor(const unsigned int& uiIndex) const;
    unsigned int GetBarColor(const unsigned int& uiIndex) const;
    unsigned int GetNumberLineColors() const { return m_uiNumberLineColors; }
    unsigned int GetNumberPointColors() const { return m_uiNumberPointColors; }
    unsigned int GetNumberBarColors() const { return m_uiNumberBarColors; }

    void SetAxisColor(const unsigned int& uiColor);
    void SetAxisColor(const GlobalProperty_t& eColor);
    unsigned int GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    void SetTextLabelColor(const unsigned int& uiColor);
    void SetTextLabelColor(const GlobalProperty_t& eColor);
    unsigned int GetTextLabelColor() const { return GetColorValue(INDEX_TEXTCOLOR); }
    void SetSelectionColor(const unsigned int& uiColor);
    void SetSelectionColor(const GlobalProperty_t& eColor);
    unsigned int GetSelectionColor() const { return GetColorValue(INDEX_SELECTIONCOLOR); }
    void SetHorizontalHelperLineColor(const unsigned int& uiColor);
    void SetHorizontalHelperLineColor(const GlobalProperty_t& eColor);
    unsigned int GetHorizontalHelperLineColor() const { return GetColorValue(INDEX_HELPERHORCOLOR); }
    void SetVerticalHelperLineColor(const unsigned int& uiColor);
    void SetVerticalHelperLineColor(const GlobalProperty_t& eColor);
    unsigned int GetVerticalHelperLineColor() const { return GetColorValue(INDEX_HELPERVERCOLOR); }

    // --- attributes --------------------------------------------------------------------------
    void SetDataRepresentation(const DataRepresentation_t& eRepresentation);
    DataRepresentation_t GetDataRepresentation() const { return m_eDataRepresentation; }
    void SetRepresentationXAxis(const AxisRepresentation_t& eRepresentation);
    AxisRepresentation_t GetRepresentationXAxis() const { return m_eXAxisRepresentation; }
    void SetRepresentationYAxis(const AxisRepresentation_t& eRepresentation);
    AxisRepresentation_t GetRepresentationYAxis() const { return m_eYAxisRepresentation; }
    void SetHelperLineRepresentation(const CGUICommonEnums::AxisAlignment_t& eRepresentation);
    CGUICommonEnums::AxisAlignment_t GetHelperLineRepresentation() const { return m_eHelperLinesRepresentation; }
    /// Whether a picked value is highlighted and its value shown.
    void SetShowBarData(const bool& bEnable);
    bool GetShowBarData() const { return m_bEnableSelection; }
    void SetZoomFactorX(const float& vFactor) { m_vZoomFactorX = vFactor; }
    float GetZoomFactorX() const { return m_vZoomFactorX; }
    void SetZoomFactorY(const float& vFactor) { m_vZoomFactorY = vFactor; }
    float GetZoomFactorY() const { return m_vZoomFactorY; }
    /// The desired number of tick intervals along each axis (0: no ticks).
    void SetScalingXAxis(const unsigned int& uiScaling) { m_uiScalingXAxis = uiScaling; }
    unsigned int GetScalingXAxis() const { return m_uiScalingXAxis; }
    void SetScalingYAxis(const unsigned int& uiScaling) { m_uiScalingYAxis = uiScaling; }
    unsigned int GetScalingYAxis() const { return m_uiScalingYAxis; }
    void SetAxisLineWidth(const float& vWidth) { m_vAxisLineWidth = vWidth; }
    float GetAxisLineWidth() const { return m_vAxisLineWidth; }
    void SetDrawLineWidth(const float& vWidth) { m_vDrawLineWidth = vWidth; }
    float GetDrawLineWidth() const { return m_vDrawLineWidth; }
    void SetScaleLength(const float& vLength) { m_vScaleLineLength = vLength; }
    float GetScaleLength() const { return m_vScaleLineLength; }
    /// The diameter of the points (the chart keeps the radius).
    void SetPointSize(const float& vSize) { m_vPointSize = vSize * 0.5f; }
    float GetPointSize() const { return m_vPointSize * 2.0f; }
    /// Added to every x position shown as text.
    void SetStartLabelValue(const int& iValue) { m_iStartingNumber = iValue; }
    int GetStartLabelValue() const { return m_iStartingNumber; }
    void SetPointSelectionTolerance(const float& vTolerance) { m_vPointSelectionTolerance = vTolerance; }
    float GetPointSelectionTolerance() const { return m_vPointSelectionTolerance; }
    void SetRestrictNavigation(const bool& bRestrict) { m_bRestrictNavigation = bRestrict; }
    bool GetRestrictNavigation() const { return m_bRestrictNavigation; }
    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFont; }
    void SetImages(const ImageResource_t& eBackground);
    ImageResource_t GetImageBackground() const { return m_eImageBackground; }
    void SetStandardImages();

    // --- picked value -------------------------------------------------------------------------
    bool IsValueSelected() const { return m_bShowSelection; }
    unsigned int GetSelectedChartIndex() const { return m_uiSelectedChartIndex; }
    unsigned int GetSelectedDataIndex() const { return m_uiSelectedDataIndex; }
    bool IsDragging() const { return m_bDraggingMode; }

    /// Shortens a number written with 6 decimals: "50.000000" to "50",
    /// "12.500000" to "12.5", "0.300000" to "0.3" (cut before the first
    /// "0000", else "000", after the point). Where that cut would leave
    /// nothing after the point, the whole text stays without its trailing
    /// zeros: "0.000977", "0.000500" to "0.0005", "559.000366".
    static void FormatString(Zov_String& rkText);

protected:
    // --- mapping between data and pixels -------------------------------------------------------
    float TranslateDataPosToAbsXPos(const float& vXPos) const;
    float TranslateDataPosToAbsYPos(const float& vYPos) const;
    /// A pixel distance from the plot area's left (bottom) edge to data.
    float TranslateRelXPosToDataPos(const float& vXPos) const;
    float TranslateRelYPosToDataPos(const float& vYPos) const;
    /// Whether x (y) positions can be mapped: plot area and visible range
    /// of some finite width (height).
    bool CanMapX() const;
    bool CanMapY() const;

    void RecalculateChartArea();
    void RecalculateChartOffsets();
    void UpdateDataArea();
    /// A negative step in data units, or 0 for no ticks.
    float CalculateYLabelStepSizeInData() const;
    float CalculateYLabelStepSizeInPixel() const;

    void DrawXAxis();
    void DrawYAxis();
    void DrawXLabel(const float& vX, const float& vY, const Zov_String& kLabel, const unsigned int& uiPrevious);
    void DrawYLabel(const float& vX, const float& vY, const Zov_String& kLabel, const unsigned int& uiPrevious);
    void DrawAllCharts();
    void DrawPointChart(const unsigned int& uiSeries);
    void DrawStackedPointChart(const unsigned int& uiSeries);
    void DrawLineChart(const unsigned int& uiSeries);
    void DrawStackedLineChart(const unsigned int& uiSeries);
    void DrawBarChart(const unsigned int& uiSeries);
    void DrawStackedBarChart(const unsigned int& uiSeries);
    void DrawSelectionLabel();

    /// Shape of one value; false when the series or position does not
    /// exist (or, for a line, the position is 0).
    bool GetPointRect(const unsigned int& uiSeries, const unsigned int& uiIndex, const float& vSize,
                      CGUIRect& rkRect) const;
    bool GetStackedPointRect(const unsigned int& uiSeries, const unsigned int& uiIndex, const float& vSize,
                             CGUIRect& rkRect) const;
    bool GetLineRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const;
    bool GetStackedLineRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const;
    bool GetBarRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const;
    bool GetStackedBarRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const;
    /// The first visible position and the one after the last (for a series
    /// of uiMaxValue values).
    unsigned int GetStartValue() const;
    unsigned int GetEndValue(const unsigned int& uiMaxValue) const;

    /// Put a fixed colour into the next slot of a kind (base + count) and
    /// count it; nothing once all MAX_SERIES_COLORS slots of the kind exist.
    void AddDrawLineColor(const unsigned int& uiColor);
    void AddDrawPointColor(const unsigned int& uiColor);
    void AddBarColor(const unsigned int& uiColor);
    /// The colour at uiChartIndex of kColors; the first one beyond the
    /// array, opaque black 0xFF000000 for an empty array.
    unsigned int GetChartColor(const unsigned int& uiChartIndex, const Zov_TArray<unsigned int>& kColors) const;

    /// Scales the visible range about its centre.
    void Zoom(const float& vZoomFactorX, const float& vZoomFactorY);
    /// The first value (series order, then position order) whose shape
    /// holds the point.
    bool DetectDataEntry(const float& vXAbsPos, const float& vYAbsPos, unsigned int& uiChartIndex,
                         unsigned int& uiValueIndex);

    const CGUIRect& GetChartArea() const { return m_kChartArea; }
    const CGUIRect& GetDataBoundingBox() const { return m_kDataBoundingBox; }
    bool IsDataAreaDirty() const { return m_bIsDataAreaDirty; }
    float GetChartOffsetX() const { return m_vChartOffsetX; }
    float GetChartOffsetY() const { return m_vChartOffsetY; }
    float GetBarWidth() const { return m_vBarWidth; }
    float GetXUnitWidthInPx() const { return m_vXUnitWidthInPx; }

private:
    CGUIChart(const CGUIChart&);
    CGUIChart& operator=(const CGUIChart&);

    void Init(const unsigned int& uiAxisColor, const unsigned int& uiTextLabelColor,
              const unsigned int& uiDrawLineColor, const unsigned int& uiDrawPointColor,
              const unsigned int& uiBarColor, const float& vAxisLineWidth, const float& vDrawLineWidth,
              const float& vScaleLength, const float& vPointSize, const unsigned int& uiScalingXAxis,
              const unsigned int& uiScalingYAxis, const float& vMaxShownNumberY, const float& vMinShownNumberY);
    /// Gives back the background image and the font and empties the series
    /// colour slots.
    void DeInit();
    /// Sets slot uiBase + index as the colour kinds' setters describe.
    /// False (with a warning) for an index of MAX_SERIES_COLORS or more.
    bool PrepareSeriesColor(const char* pcCaller, unsigned int uiBase, unsigned int& ruiCount,
                            const unsigned int& uiIndex);
    /// The setters of the series colours of one kind, in both forms.
    template <class ColorT>
    void SetSeriesColor(const char* pcCaller, unsigned int uiBase, unsigned int& ruiCount,
                        const unsigned int& uiIndex, const ColorT& kColor);
    /// The setters of the fixed slots: the colour, then a redraw.
    template <class ColorT>
    void SetSlotColor(unsigned int uiSlot, const ColorT& kColor);
    /// The Add...Color forms for the kind at uiBase with its count.
    void AddSeriesColor(unsigned int uiBase, unsigned int& ruiCount, unsigned int uiColor);
    /// Colour uiBase + series, 0 for a series without a colour of its own.
    unsigned int GetSeriesColor(unsigned int uiBase, unsigned int uiCount, unsigned int uiSeries) const;
    /// The visible range from its corners (validity recomputed).
    void SetFocus(float vX1, float vY1, float vX2, float vY2);
    void MoveFocus(float vDX, float vDY);
    /// Whether the visible range is too large or too fine to be resolved.
    bool FocusUnresolvable() const;
    /// The value a shape shows: stacked on its offset or not.
    static float ShownValue(const Data_t& rkValue, bool bStacked);
    bool PointRect(const unsigned int& uiSeries, const unsigned int& uiIndex, const float& vSize, bool bStacked,
                   CGUIRect& rkRect) const;
    bool LineRect(const unsigned int& uiSeries, const unsigned int& uiIndex, bool bStacked, CGUIRect& rkRect) const;
    /// Appends one value to an existing series.
    void AppendValue(unsigned int uiSeries, float vValue);
    /// Draws one segment of a series when its ends are finite, cut to the
    /// neighbourhood of the plot area.
    void DrawSegment(const CGUIRect& kSegment);
    /// The colour of a point or bar: the selection colour for the picked
    /// value while the selection is enabled, else kind colour of the series.
    unsigned int ShapeColor(unsigned int uiBase, unsigned int uiCount, unsigned int uiSeries,
                            unsigned int uiIndex) const;
    void DrawBars(const unsigned int& uiSeries, bool bStacked);
    void DrawPoints(const unsigned int& uiSeries, bool bStacked);
    void DrawLines(const unsigned int& uiSeries, bool bStacked);
    /// Width and height of a text in the font wrapper's current font (0
    /// without a font wrapper).
    static void Measure(const Zov_String& kText, float& rvWidth, float& rvHeight);

    unsigned int m_uiNumberPointColors = 0;
    unsigned int m_uiNumberLineColors = 0;
    unsigned int m_uiNumberBarColors = 0;
    ImageResource_t m_eImageBackground;
    CGUIRect m_kChartArea;
    bool m_bRestrictNavigation = true;
    CGUIRect m_kFocusDataArea;
    CGUIRect m_kDataBoundingBox;
    bool m_bIsDataAreaDirty = false;
    FontResource_t m_eFont;
    std::vector<std::vector<Data_t>> m_kAllData;
    DataRepresentation_t m_eDataRepresentation = POINTS_AND_LINES;
    AxisRepresentation_t m_eXAxisRepresentation = LINE_SCALING_AND_TEXT;
    AxisRepresentation_t m_eYAxisRepresentation = LINE_SCALING_AND_TEXT;
    bool m_bDraggingMode = false;
    CGUICommonEnums::AxisAlignment_t m_eHelperLinesRepresentation = CGUICommonEnums::AA_BOTH;
    bool m_bEnableSelection = false;
    unsigned int m_uiScalingXAxis = 10;
    unsigned int m_uiScalingYAxis = 10;
    float m_vZoomFactorX = 1.2f;
    float m_vZoomFactorY = 1.2f;
    int m_iStartingNumber = 0;
    float m_vAxisLineWidth = 1.0f;
    float m_vDrawLineWidth = 2.0f;
    float m_vScaleLineLength = 10.0f;
    float m_vBorderSize = 10.0f;
    float m_vChartOffsetX = 0.0f;
    float m_vChartOffsetY = 0.0f;
    float m_vPointSize = 3.0f;
    float m_vPointSelectionTolerance = 0.0f;
    float m_vBarWidth = 0.0f;
    float m_vXUnitWidthInPx = 0.0f;
    unsigned int m_uiSelectedChartIndex = 0;
    unsigned int m_uiSelectedDataIndex = 0;
    bool m_bShowSelection = false;
    float m_vMinX = 0.0f;
    float m_vMaxX = 0.0f;
    float m_vMinY = 0.0f;
    float m_vMaxY = 0.0f;
};

#endif // GUI_CHART_H
