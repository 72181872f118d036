#ifndef GUI_GRAPH_H
#define GUI_GRAPH_H

#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUIObject.h"
#include "GUIStreamingTypes.h"
#include "Zov_TArray.h"

class CGUIGraphFunction;

/// Plots up to 10 functions y = f(x) of the application in a coordinate
/// system whose origin lies at the centre of the control, moved by an
/// offset. Each axis is linear or logarithmic with its own scaling (value
/// units per pixel), labels at a fixed pixel spacing and optional helper
/// lines. Dragging moves the origin, a double click brings it back. The
/// graph keeps no data: every redraw evaluates the functions anew.
///
/// Colours live in the colour slots: INDEX_AXISCOLOR (axes, ticks, labels),
/// INDEX_HELPERCOLOR (helper lines) and INDEX_LINECOLOR + i (function i).
/// The graph holds one request on its label font.
class CGUIGraph : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUIGRAPH_VERSION = 1;
    static constexpr unsigned int GUIGRAPH_MIN_VERSION = 0;

    static constexpr unsigned int INDEX_AXISCOLOR = 0;
    static constexpr unsigned int INDEX_HELPERCOLOR = 1;
    static constexpr unsigned int INDEX_LINECOLOR = 10;
    /// Decimals of the labels of a logarithmic axis (texts show at most 6).
    static constexpr unsigned char MAX_NUMBER_OF_DECIMALS = 7;
    /// Functions a graph plots.
    static constexpr unsigned int MAX_FUNCTIONS = 10;

    typedef CGUICommonEnums::AxisStyle_t AxisStyle_t;
    typedef CGUICommonEnums::AxisAlignment_t AxisAlignment_t;

    /// For factories: 0 x 0 at 0, 0 with the defaults.
    CGUIGraph();
    CGUIGraph(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, const ObjectHandle_t& eID);
    /// Copies every attribute, the functions (shared, not owned) and the
    /// colour slots; the copy holds a font request of its own.
    CGUIGraph(const CGUIGraph& rkOther);
    CGUIGraph& operator=(const CGUIGraph& rkOther);
    ~CGUIGraph() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    /// Axes with labels and helper lines, then the curves.
    bool DoDraw() override;
    /// When interactive: moves the origin by the drag; true. Else false.
    bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// When interactive: the origin back to the centre; true. Else false.
    bool DoDoubleClick(const float& vX, const float& vY) override;
    bool IsHighlightable() const override { return false; }

    /// Function uiIndex (0 to 9; others are ignored); null removes the
    /// curve. Nothing is invalidated.
    void SetFunction(const unsigned int& uiIndex, CGUIGraphFunction* pkFunction);
    CGUIGraphFunction* GetFunction(const unsigned int& uiIndex) const;

    /// For each axis whose new scaling differs and is above 0 (and finite):
    /// the offset scales so that the origin keeps its value, the decimals
    /// are computed again and the graph is invalidated.
    void SetScaling(const float& vScalingX, const float& vScalingY);
    void GetScaling(float& rvScalingX, float& rvScalingY) const;

    /// A logarithmic axis whose base is below 2 (a linear axis read from a
    /// stream may keep one) gets base 10.
    void SetAxisStyle(const AxisStyle_t& eStyleX, const AxisStyle_t& eStyleY);
    void GetAxisStyle(AxisStyle_t& reStyleX, AxisStyle_t& reStyleY) const;
    /// Pixels between labels; 0 is ignored (for that axis).
    void SetLabelSpacing(const unsigned int& uiSpacingX, const unsigned int& uiSpacingY);
    void GetLabelSpacing(unsigned int& ruiSpacingX, unsigned int& ruiSpacingY) const;
    /// Pixels between two evaluated points of a curve; 0 is ignored.
    void SetValueSpacing(const unsigned int& uiSpacing);
    unsigned int GetValueSpacing() const { return m_uiValueSpacingX; }
    /// Bases of the logarithmic axes; a base below 2 is ignored (for that axis).
    void SetLogBase(const unsigned int& uiBaseX, const unsigned int& uiBaseY);
    void GetLogBase(unsigned int& ruiBaseX, unsigned int& ruiBaseY) const;
    /// Shift of the origin from the centre, in pixels.
    void SetOffset(const float& vOffsetX, const float& vOffsetY);
    void GetOffset(float& rvOffsetX, float& rvOffsetY) const;
    /// The label font: the new one is requested, the old one freed.
    void SetFontID(const FontResource_t& eFontID);
    FontResource_t GetFontID() const { return m_eFontID; }
    void SetAxisColor(const unsigned int& uiColor);
    void SetAxisColor(const GlobalProperty_t& eProperty);
    unsigned int GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    void SetAxisLineWidth(const float& vWidth);
    float GetAxisLineWidth() const { return m_vAxisLineWidth; }
    /// Colour of function uiIndex (0 to 9; others are ignored): missing
    /// slots up to it are created opaque black.
    void SetLineColor(const unsigned int& uiIndex, const unsigned int& uiColor);
    void SetLineColor(const unsigned int& uiIndex, const GlobalProperty_t& eProperty);
    /// The colour of function uiIndex; 0 when never set.
    unsigned int GetLineColor(const unsigned int& uiIndex) const;
    unsigned int GetNumberOfLineColors() const { return m_uiNumberLineColors; }
    /// Width of the curves.
    void SetLineWidth(const float& vWidth);
    float GetLineWidth() const { return m_vDrawLineWidth; }
    void SetHelperLines(const AxisAlignment_t& eHelpLines);
    AxisAlignment_t GetHelperLines() const { return m_eHelpLines; }
    void SetHelperLinesColor(const unsigned int& uiColor);
    void SetHelperLinesColor(const GlobalProperty_t& eProperty);
    unsigned int GetHelperLinesColor() const { return GetColorValue(INDEX_HELPERCOLOR); }
    void SetHelperLineWidth(const float& vWidth);
    float GetHelperLineWidth() const { return m_vHelpLineWidth; }
    void SetInteractive(const bool& bInteractive) { m_bInteractive = bInteractive; }
    bool GetInteractive() const { return m_bInteractive; }

    /// Whether the labels of an axis show decimals, and how many.
    void GetDecimals(bool& rbFloatX, unsigned char& rubDecimalsX, bool& rbFloatY, unsigned char& rubDecimalsY) const;

    /// uiLogFactor to the power vValue.
    static float Lin2Log(const unsigned int& uiLogFactor, const float& vValue);
    /// The logarithm of vValue to the base uiLogFactor (in double
    /// precision); 0 for a value not above 0 and wherever the result is not
    /// finite (base 1).
    static float Log2Lin(const unsigned int& uiLogFactor, float vValue);

private:
    void Init();
    /// Frees the font and empties the line-colour slots.
    void DeInit();
    void CopyAttributes(const CGUIGraph& rkOther);
    void DrawAxis();
    void DrawData(const unsigned int& uiIndex);
    void CalcDecimals();
    /// The text of a label of value vValue on an axis.
    Zov_String AxisLabel(float vValue, AxisStyle_t eStyle, bool bFloat, unsigned char ubDecimals,
                         unsigned int uiLogBase) const;

    AxisStyle_t m_eAxisStyleX = CGUICommonEnums::AS_LINEAR;
    float m_vScalingX = 0.05f;
    unsigned int m_uiLabelSpacingX = 20;
    unsigned int m_uiValueSpacingX = 5;
    unsigned int m_uiLogBaseX = 10;
    bool m_bFloatForX = false;
    unsigned char m_ubDecimalsX = 0;
    AxisStyle_t m_eAxisStyleY = CGUICommonEnums::AS_LINEAR;
    float m_vScalingY = 0.05f;
    unsigned int m_uiLabelSpacingY = 20;
    unsigned int m_uiLogBaseY = 10;
    bool m_bFloatForY = false;
    unsigned char m_ubDecimalsY = 0;
    float m_vOffsetX = 0.0f;
    float m_vOffsetY = 0.0f;
    FontResource_t m_eFontID = static_cast<FontResource_t>(0);
    unsigned int m_uiAxisColor = 0xFF000000u;
    float m_vAxisLineWidth = 2.0f;
    unsigned int m_uiLineColor = 0xFF000000u;
    float m_vDrawLineWidth = 1.0f;
    AxisAlignment_t m_eHelpLines = CGUICommonEnums::AA_BOTH;
    unsigned int m_uiHelpLineColor = 0xFFCCCCCCu;
    float m_vHelpLineWidth = 1.0f;
    Zov_TArray<CGUIGraphFunction*> m_pkFunction;
    unsigned int m_uiNumberLineColors = 1;
    bool m_bInteractive = true;
};

#endif // GUI_GRAPH_H
