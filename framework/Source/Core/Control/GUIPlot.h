#ifndef GUI_PLOT_H
#define GUI_PLOT_H

#include "GUIColorPropertyObserver.h"
#include "GUIObject.h"
#include "GUIStreamingTypes.h"
#include "Zov_TArray.h"

/// A scrolling line plot in the manner of a recorder: each of up to 10 data
/// sources keeps a ring buffer of samples; the newest samples are drawn as
/// a polyline from left to right around a horizontal zero line through the
/// middle, and the timer advances the buffers at a fixed interval so that
/// the trace moves on when no new value arrives. The application feeds
/// samples with AddData (or advances with Refresh when the automatic
/// refresh is off). Dragging shifts the trace vertically, a double click
/// resets the shift.
///
/// Colours live in the colour slots INDEX_AXISCOLOR (axes, ticks, labels)
/// and INDEX_LINECOLOR + i (source i). The plot holds one request on its
/// label font.
class CGUIPlot : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUIPLOT_VERSION = 1;
    static constexpr unsigned int GUIPLOT_MIN_VERSION = 0;

    static constexpr unsigned int INDEX_AXISCOLOR = 0;
    static constexpr unsigned int INDEX_LINECOLOR = 10;
    static constexpr unsigned char MAX_NUMBER_OF_DECIMALS = 7;
    /// Data sources a plot keeps.
    static constexpr unsigned int MAX_DATA_SOURCES = 10;
    /// Samples per buffer a stream may ask for at most: one buffer of more
    /// would not fit the board's whole heap (1 MiB). Application code may
    /// set any size.
    static constexpr unsigned int MAX_STREAMED_BUFFER_SIZE = 0x100000u / sizeof(float);

    /// For factories: one source of 300 samples, advancing every 100 ms.
    CGUIPlot();
    CGUIPlot(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
             const float& vHeight, const ObjectHandle_t& eID);
    /// Copies the settings and colours, not the samples: the copy has no
    /// buffers (AddData, the timer step and drawing do nothing) until
    /// SetNumberOfDataSources or SetBufferSize makes them; it does not run
    /// the timer. It holds a font request of its own.
    CGUIPlot(const CGUIPlot& rkOther);
    CGUIPlot& operator=(const CGUIPlot& rkOther);
    ~CGUIPlot() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    /// Axes and labels, then the trace of each source.
    bool DoDraw() override;
    /// The timer's advance: every buffer moves on by one sample.
    void DoAnimate(const float& vTimes) override;
    /// When interactive: shifts the trace by the vertical drag; true. Else false.
    bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// When interactive: the shift back to 0; true. Else false.
    bool DoDoubleClick(const float& vX, const float& vY) override;
    void SetWidth(const float& vWidth) override;
    void SetHeight(const float& vHeight) override;
    bool IsHighlightable() const override { return false; }

    /// Ignored above 10; a new count makes every buffer anew (all samples
    /// are lost), and so does the same count on a plot without its buffers
    /// (a copy).
    void SetNumberOfDataSources(const unsigned int& uiCount);
    unsigned int GetNumberOfDataSources() const { return m_uiNumberOfDataSources; }
    /// Samples per buffer (0 becomes 1); every buffer is made anew with
    /// zeros, the positions are wrapped into the new size. The same size
    /// does nothing unless the buffers are missing (a copy). Without the
    /// memory for the buffers an error is traced and the plot keeps none.
    void SetBufferSize(const unsigned int& uiSize);
    unsigned int GetBufferSize() const { return m_uiBufferSize; }
    /// Stores the value at the write position of the source's buffer;
    /// ignored for a source at or beyond the count. Nothing is invalidated.
    void AddData(const unsigned int& uiDataIndex, const float& fValue);
    /// Manual advance (see the class description).
    void Refresh();
    /// Nothing when both are as they are; else the timer runs every
    /// uiRefreshInterval ms when bAutomaticRefresh.
    void SetRefresh(const bool& bAutomaticRefresh, const unsigned int& uiRefreshInterval);
    void GetRefresh(bool& rbAutomaticRefresh, unsigned int& ruiRefreshInterval) const;
    void SetRetainValues(const bool& bRetain) { m_bRetainValues = bRetain; }
    bool GetRetainValues() const { return m_bRetainValues; }
    void SetInteractive(const bool& bInteractive) { m_bInteractive = bInteractive; }
    bool GetInteractive() const { return m_bInteractive; }
    /// Vertical shift of the zero line in pixels (positive downward).
    void SetOffset(const float& vOffset);
    float GetOffset() const { return m_vOffset; }
    void SetAxisLineWidth(const float& vWidth);
    float GetAxisLineWidth() const { return m_vAxisLineWidth; }
    /// Pixels between samples (at least 1) and value units per pixel (0
    /// and values that are not finite are ignored).
    void SetScaling(const float& vScalingX, const float& vScalingY);
    void GetScaling(float& rvScalingX, float& rvScalingY) const;
    /// Space left of the trace for the labels, and above and below the axis.
    void SetPadding(const float& vPaddingX, const float& vPaddingY);
    void GetPadding(float& rvPaddingX, float& rvPaddingY) const;
    /// Pixels between the labels; 0 is ignored.
    void SetLabelSpacingY(const unsigned int& uiSpacing);
    unsigned int GetLabelSpacingY() const { return m_uiLabelSpacingY; }
    void SetFontID(const FontResource_t& eFontID);
    FontResource_t GetFontID() const { return m_eFontID; }
    void SetAxisColor(const unsigned int& uiColor);
    void SetAxisColor(const GlobalProperty_t& eProperty);
    unsigned int GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    /// Colour of source uiIndex (0 to 9; others are ignored): missing slots
    /// up to it are created opaque black.
    void SetLineColor(const unsigned int& uiIndex, const unsigned int& uiColor);
    void SetLineColor(const unsigned int& uiIndex, const GlobalProperty_t& eProperty);
    unsigned int GetLineColor(const unsigned int& uiIndex) const;
    unsigned int GetNumberOfLineColors() const { return m_uiNumberLineColors; }
    void SetLineWidth(const float& vWidth);
    float GetLineWidth() const { return m_vDrawLineWidth; }

    /// Samples drawn, the newest position and the position AddData writes.
    unsigned int GetReadLength() const { return m_uiReadLength; }
    unsigned int GetReadIndex() const { return m_uiReadIndex; }
    unsigned int GetWriteIndex() const { return m_uiWriteIndex; }
    /// The sample at a position of a source's buffer; 0 outside it.
    float GetSample(const unsigned int& uiDataIndex, const unsigned int& uiPosition) const;
    /// Whether the labels show decimals, and how many.
    bool GetFloatForAxis() const { return m_bFloatForAxis; }
    unsigned char GetDecimals() const { return m_ubDecimals; }

private:
    void Init();
    /// Stops the timer, frees the font and empties the line-colour slots.
    void DeInit();
    void UpdateWindow();
    void CalcDecimals();
    void DrawAxis();
    void DrawData(const unsigned int& uiIndex);
    /// Makes uiSources buffers of m_uiBufferSize zeros each.
    void CreateBuffers(unsigned int uiSources);
    /// Moves the write position (a new slot holds no sample of the
    /// application yet).
    void MoveWriteIndex(unsigned int uiIndex);
    /// Whether there is a buffer for every source.
    bool HasAllBuffers() const;
    /// Whether source uiIndex has a whole buffer.
    bool HasBuffer(unsigned int uiIndex) const;

    Zov_TArray<Zov_TArray<float>> m_kData;
    unsigned int m_uiBufferSize = 0;
    unsigned int m_uiReadLength = 0;
    unsigned int m_uiReadIndex = 0;
    unsigned int m_uiWriteIndex = 0;
    /// Bit i: source i got a sample at a write position ahead of the newest
    /// one (after a resize or a Refresh), which the next timer step keeps
    /// instead of carrying the newest sample over it.
    unsigned int m_uiSamplesAhead = 0;
    bool m_bAutomaticRefresh = false;
    unsigned int m_uiRefreshInterval = 0;
    bool m_bRetainValues = true;
    float m_vScalingX = 10.0f;
    float m_vScalingY = 0.05f;
    float m_vOffset = 0.0f;
    float m_vPaddingX = 50.0f;
    float m_vPaddingY = 5.0f;
    unsigned int m_uiLabelSpacingY = 20;
    FontResource_t m_eFontID = static_cast<FontResource_t>(0);
    unsigned int m_uiAxisColor = 0xFF000000u;
    unsigned int m_uiLineColor = 0xFFFF0000u;
    float m_vAxisLineWidth = 1.0f;
    float m_vDrawLineWidth = 1.0f;
    unsigned int m_uiNumberOfDataSources = 1;
    unsigned int m_uiNumberLineColors = 1;
    bool m_bInteractive = true;
    bool m_bFloatForAxis = false;
    unsigned char m_ubDecimals = 0;
};

#endif // GUI_PLOT_H
