/*
 * Plots up to MAX_FUNCTIONS function objects over a pair of axes with numeric labels, tick marks
 * and optional helper lines. The origin sits at the control's centre, shifted by pixel offsets.
 * Scaling converts pixels to function values along x and function values to pixels along y, and
 * either axis may be linear or logarithmic. The axis, helper and per-function line colours are
 * colour-property slots, and the line slots start at INDEX_LINECOLOR and are managed through
 * CGUIGraphAxis helpers. Init requests the font and registers the slots, and DeInit releases both.
 * Any change of style, label spacing or scaling reruns CalcDecimals, because the label format
 * depends on all three. Interactive graphs pan on drag and recentre on double-click.
 */
#include "GUIGraph.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIGraphAxis.h"
#include "GUIGraphFunction.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Serves both as the XML tag and as the source name in warnings.
const char* const cpcClass = "GUIGraph";

// Rejects 0, negative, NaN and infinite values; SetScaling divides offsets by the new value, and
// drawing divides heights by the y scaling.
bool ValidScaling(float vScaling)
{
    return std::isfinite(vScaling) && vScaling > 0.0f;
}

/// What a stream says of one axis.
struct AxisFields_t
{
    // The style is kept as a raw unsigned value until the caller casts it to AxisStyle_t.
    unsigned int uiStyle;
    float vScaling;
    unsigned int uiLabelSpacing;
    unsigned int uiLogBase;
};

/// The defaults that stand in for values a drawing cannot use.
const unsigned int cuiDefaultLabelSpacing = 20;
const unsigned int cuiDefaultValueSpacing = 5;
const unsigned int cuiDefaultLogBase = 10;
const float cvDefaultScaling = 0.05f;

/// A log base that a logarithmic axis can use (a base below 2 has no
/// logarithm to divide by), whatever a linear axis keeps.
bool UsableLogBase(CGUICommonEnums::AxisStyle_t eStyle, unsigned int uiBase)
{
    // A linear axis accepts any base; e.g. base 1 on a logarithmic axis gives false, and the
    // caller substitutes 10.
    return eStyle != CGUICommonEnums::AS_LOGARITHMIC || uiBase >= 2;
}

/// Reads the fields of one axis block. Each value loads as it stands
/// (the style into its 8-bit member), except those that would divide by
/// zero or never end a drawing loop: a label or value spacing of 0 and a
/// log base below 2 on a logarithmic axis get the default, with a warning.
/// A scaling that is not a number or infinite is refused.
AxisFields_t ReadAxis(CGUIStreamReader& rkReader, const char* pcAxis, unsigned int* puiValueSpacing)
{
    AxisFields_t kAxis;
    rkReader.DeleteCommentTag(pcAxis);
    kAxis.uiStyle = rkReader.ReadUInt("AxisStyle");
    kAxis.vScaling = rkReader.ReadFloat("Scaling");
    if (!std::isfinite(kAxis.vScaling))
    {
        CGUIGraphAxis::Refuse(cpcClass, Zov_String("Invalid scaling ") + Zov_String(kAxis.vScaling, 6) + ".\n");
    }
    kAxis.uiLabelSpacing = rkReader.ReadUInt("Label-Spacing");
    if (kAxis.uiLabelSpacing == 0)
    {
        CGUIGraphAxis::Warn(cpcClass, Zov_String("Invalid label spacing 0. Using ") +
                                          Zov_String(cuiDefaultLabelSpacing) + " instead.\n");
        kAxis.uiLabelSpacing = cuiDefaultLabelSpacing;
    }
    kAxis.uiLogBase = rkReader.ReadUInt("LogBase");
    if (!UsableLogBase(static_cast<CGUICommonEnums::AxisStyle_t>(kAxis.uiStyle), kAxis.uiLogBase))
    {
        CGUIGraphAxis::Warn(cpcClass, Zov_String("Invalid log base ") + Zov_String(kAxis.uiLogBase) +
                                          " on a logarithmic axis. Using " + Zov_String(cuiDefaultLogBase) +
                                          " instead.\n");
        kAxis.uiLogBase = cuiDefaultLogBase;
    }
    // Only the x axis carries a value spacing, so the y axis passes nullptr and that field is
    // neither read nor written.
    if (puiValueSpacing != nullptr)
    {
        *puiValueSpacing = rkReader.ReadUInt("Value-Spacing");
        if (*puiValueSpacing == 0)
        {
            CGUIGraphAxis::Warn(cpcClass, Zov_String("Invalid value spacing 0. Using ") +
                                              Zov_String(cuiDefaultValueSpacing) + " instead.\n");
            *puiValueSpacing = cuiDefaultValueSpacing;
        }
    }
    // The closing tag is the axis name with a leading slash, e.g. "/X-Axis".
    rkReader.DeleteCommentTag(Zov_String("/") + pcAxis);
    return kAxis;
}

// Writes the fields in the same order that ReadAxis reads them: style, scaling, label spacing, log
// base, then value spacing if given.
void WriteAxis(CGUIStreamWriter& rkWriter, const char* pcAxis, CGUICommonEnums::AxisStyle_t eStyle, float vScaling,
               unsigned int uiLabelSpacing, unsigned int uiLogBase, const unsigned int* puiValueSpacing)
{
    rkWriter.WriteCommentTag(pcAxis);
    rkWriter.WriteUInt(static_cast<unsigned int>(eStyle), "AxisStyle");
    rkWriter.WriteFloat(vScaling, "Scaling");
    rkWriter.WriteUInt(uiLabelSpacing, "Label-Spacing");
    rkWriter.WriteUInt(uiLogBase, "LogBase");
    if (puiValueSpacing != nullptr)
    {
        rkWriter.WriteUInt(*puiValueSpacing, "Value-Spacing");
    }
    rkWriter.WriteCommentTag(Zov_String("/") + pcAxis);
}

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
} // namespace

CGUIGraph::CGUIGraph() : CGUIObject()
{
    Init();
}

CGUIGraph::CGUIGraph(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

// The observer base is constructed fresh rather than copied; Init registers the slots that
// CopyAttributes then fills.
CGUIGraph::CGUIGraph(const CGUIGraph& rkOther) : CGUIObject(rkOther), CGUIColorPropertyObserver()
{
    Init();
    CopyAttributes(rkOther);
}

CGUIGraph& CGUIGraph::operator=(const CGUIGraph& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIGraph::~CGUIGraph()
{
    // Releases the font request made in Init or SetFontID, and removes the line-colour slots.
    DeInit();
}

void CGUIGraph::Init()
{
    // The function table gets one entry per possible curve; SetFunction and GetFunction check
    // indices against the same limit.
    m_pkFunction.SetQuantity(MAX_FUNCTIONS, false);
    // Each request is balanced by the free in DeInit, or by the swap in SetFontID when the font
    // changes.
    Resources().RequestFontResource(m_eFontID);
    AddColorProperty(INDEX_AXISCOLOR, false, m_uiAxisColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_HELPERCOLOR, false, m_uiHelpLineColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, DUMMY_PROPERTY);
    // Starts with one line-colour slot, the one registered just above.
    m_uiNumberLineColors = 1;
    SetXMLTag(cpcClass);
}

void CGUIGraph::DeInit()
{
    Resources().FreeFontResource(m_eFontID);
    // Resetting the ID means a later SetFontID with a real font no longer matches the freed one.
    m_eFontID = DUMMY_FONT;
    CGUIGraphAxis::RemoveLineColors(*this, INDEX_LINECOLOR);
}

void CGUIGraph::CopyAttributes(const CGUIGraph& rkOther)
{
    m_eAxisStyleX = rkOther.m_eAxisStyleX;
    m_vScalingX = rkOther.m_vScalingX;
    m_uiLabelSpacingX = rkOther.m_uiLabelSpacingX;
    m_uiValueSpacingX = rkOther.m_uiValueSpacingX;
    m_uiLogBaseX = rkOther.m_uiLogBaseX;
    m_bFloatForX = rkOther.m_bFloatForX;
    m_ubDecimalsX = rkOther.m_ubDecimalsX;
    m_eAxisStyleY = rkOther.m_eAxisStyleY;
    m_vScalingY = rkOther.m_vScalingY;
    m_uiLabelSpacingY = rkOther.m_uiLabelSpacingY;
    m_uiLogBaseY = rkOther.m_uiLogBaseY;
    m_bFloatForY = rkOther.m_bFloatForY;
    m_ubDecimalsY = rkOther.m_ubDecimalsY;
    m_vOffsetX = rkOther.m_vOffsetX;
    m_vOffsetY = rkOther.m_vOffsetY;
    // Goes through SetFontID, not plain assignment, so that the font requests stay balanced.
    SetFontID(rkOther.m_eFontID);
    m_uiAxisColor = rkOther.m_uiAxisColor;
    m_vAxisLineWidth = rkOther.m_vAxisLineWidth;
    m_uiLineColor = rkOther.m_uiLineColor;
    m_vDrawLineWidth = rkOther.m_vDrawLineWidth;
    m_eHelpLines = rkOther.m_eHelpLines;
    m_uiHelpLineColor = rkOther.m_uiHelpLineColor;
    m_vHelpLineWidth = rkOther.m_vHelpLineWidth;
    // The function table is assigned from the other graph.
    m_pkFunction = rkOther.m_pkFunction;
    m_bInteractive = rkOther.m_bInteractive;
    SetColorProperty(INDEX_AXISCOLOR, rkOther.GetColorProperty(INDEX_AXISCOLOR));
    SetColorProperty(INDEX_HELPERCOLOR, rkOther.GetColorProperty(INDEX_HELPERCOLOR));
    // Copies the other graph's line-colour slots using its count, before this graph's own count is
    // replaced.
    CGUIGraphAxis::CopyLineColors(*this, rkOther, INDEX_LINECOLOR, rkOther.m_uiNumberLineColors);
    m_uiNumberLineColors = rkOther.m_uiNumberLineColors;
    InvalidateArea();
}

// --- streams ---------------------------------------------------------------------------

void CGUIGraph::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The version is not used, because versions 0 and 1 share one layout.
    ReadStreamingHeader(GUIGRAPH_VERSION, GUIGRAPH_MIN_VERSION);
    CGUIObject::ReadFromStream();
    // Versions 0 and 1 share one layout. Everything is read and checked
    // before the graph changes: a refused or cut stream leaves it (and its
    // font request) as it was.
    rkReader.DeleteCommentTag(cpcClass);
    unsigned int uiValueSpacing = 0;
    const AxisFields_t kX = ReadAxis(rkReader, "X-Axis", &uiValueSpacing);
    AxisFields_t kY = ReadAxis(rkReader, "Y-Axis", nullptr);
    // ReadAxis lets a zero scaling through, but the y scaling divides every curve height; e.g. 0
    // becomes 0.05.
    if (kY.vScaling == 0.0f)
    {
        // Every curve height is divided by it.
        CGUIGraphAxis::Warn(cpcClass, Zov_String("Invalid scaling y 0. Using ") + Zov_String(cvDefaultScaling, 6) +
                                          " instead.\n");
        kY.vScaling = cvDefaultScaling;
    }
    const float vOffsetX = rkReader.ReadFloat("OffsetX");
    const float vOffsetY = rkReader.ReadFloat("OffsetY");
    const FontResource_t eFont = rkReader.ReadFontID("Font");
    const ColorValue_t kAxisColor = rkReader.ReadColor("AxisColor");
    const float vAxisLineWidth = rkReader.ReadFloat("AxisLineWidth");
    rkReader.DeleteCommentTag("HelperLines");
    const unsigned int uiHelpLines = rkReader.ReadUInt("AxisAlignment");
    const ColorValue_t kHelperColor = rkReader.ReadColor("HelperColor");
    const float vHelpLineWidth = rkReader.ReadFloat("HelperLineWidth");
    rkReader.DeleteCommentTag("/HelperLines");
    const Zov_TArray<ColorValue_t> kLineColors = CGUIGraphAxis::ReadLineColors(cpcClass);
    const float vDrawLineWidth = rkReader.ReadFloat("DrawLineWidth");
    const bool bInteractive = rkReader.ReadBool("Interactive");
    rkReader.DeleteCommentTag("/GUIGraph");

    // Colours first: an unknown property is refused before anything else
    // changes.
    SetColorProperty(INDEX_AXISCOLOR, kAxisColor);
    SetColorProperty(INDEX_HELPERCOLOR, kHelperColor);
    // The line colours arrive as a list, and its length becomes the new slot count.
    CGUIGraphAxis::ApplyLineColors(*this, INDEX_LINECOLOR, kLineColors);
    m_uiNumberLineColors = kLineColors.GetQuantity();
    // SetFontID requests the new font and frees the old one only when they differ.
    SetFontID(eFont);
    m_eAxisStyleX = static_cast<AxisStyle_t>(kX.uiStyle);
    m_vScalingX = kX.vScaling;
    m_uiLabelSpacingX = kX.uiLabelSpacing;
    m_uiLogBaseX = kX.uiLogBase;
    m_uiValueSpacingX = uiValueSpacing;
    m_eAxisStyleY = static_cast<AxisStyle_t>(kY.uiStyle);
    m_vScalingY = kY.vScaling;
    m_uiLabelSpacingY = kY.uiLabelSpacing;
    m_uiLogBaseY = kY.uiLogBase;
    m_vOffsetX = vOffsetX;
    m_vOffsetY = vOffsetY;
    m_vAxisLineWidth = vAxisLineWidth;
    m_eHelpLines = static_cast<AxisAlignment_t>(uiHelpLines);
    m_vHelpLineWidth = vHelpLineWidth;
    m_vDrawLineWidth = vDrawLineWidth;
    m_bInteractive = bInteractive;
    // Style, spacing and scaling may all have changed, so the label formats are recomputed before
    // the redraw.
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writes the current version, in the layout that ReadFromStream reads back field for field.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_GRAPH, GUIGRAPH_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcClass);
    WriteAxis(rkWriter, "X-Axis", m_eAxisStyleX, m_vScalingX, m_uiLabelSpacingX, m_uiLogBaseX, &m_uiValueSpacingX);
    WriteAxis(rkWriter, "Y-Axis", m_eAxisStyleY, m_vScalingY, m_uiLabelSpacingY, m_uiLogBaseY, nullptr);
    rkWriter.WriteFloat(m_vOffsetX, "OffsetX");
    rkWriter.WriteFloat(m_vOffsetY, "OffsetY");
    rkWriter.WriteFontID(m_eFontID, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    rkWriter.WriteFloat(m_vAxisLineWidth, "AxisLineWidth");
    rkWriter.WriteCommentTag("HelperLines");
    rkWriter.WriteUInt(static_cast<unsigned int>(m_eHelpLines), "AxisAlignment");
    rkWriter.WriteColor(GetColorProperty(INDEX_HELPERCOLOR), "HelperColor");
    rkWriter.WriteFloat(m_vHelpLineWidth, "HelperLineWidth");
    rkWriter.WriteCommentTag("/HelperLines");
    CGUIGraphAxis::WriteLineColors(*this, INDEX_LINECOLOR, m_uiNumberLineColors);
    rkWriter.WriteFloat(m_vDrawLineWidth, "DrawLineWidth");
    rkWriter.WriteBool(m_bInteractive, "Interactive");
    rkWriter.WriteCommentTag("/GUIGraph");
    WriteStreamingFooter(bWriteClassID);
}

// --- attributes ------------------------------------------------------------------------

void CGUIGraph::SetFunction(const unsigned int& uiIndex, CGUIGraphFunction* pkFunction)
{
    // An index at or beyond MAX_FUNCTIONS is ignored without a warning.
    if (uiIndex < MAX_FUNCTIONS)
    {
        m_pkFunction[uiIndex] = pkFunction;
    }
}

CGUIGraphFunction* CGUIGraph::GetFunction(const unsigned int& uiIndex) const
{
    return uiIndex < MAX_FUNCTIONS ? m_pkFunction[uiIndex] : nullptr;
}

void CGUIGraph::SetScaling(const float& vScalingX, const float& vScalingY)
{
    bool bChanged = false;
    // Each axis changes only for a valid, different value, so an invalid x scaling still lets a
    // valid y scaling apply.
    if (vScalingX != m_vScalingX && ValidScaling(vScalingX))
    {
        // The origin keeps the value it stands for.
        m_vOffsetX *= m_vScalingX / vScalingX;
        m_vScalingX = vScalingX;
        bChanged = true;
    }
    if (vScalingY != m_vScalingY && ValidScaling(vScalingY))
    {
        m_vOffsetY *= m_vScalingY / vScalingY;
        m_vScalingY = vScalingY;
        bChanged = true;
    }
    if (bChanged)
    {
        CalcDecimals();
        InvalidateArea();
    }
}

void CGUIGraph::GetScaling(float& rvScalingX, float& rvScalingY) const
{
    rvScalingX = m_vScalingX;
    rvScalingY = m_vScalingY;
}

void CGUIGraph::SetAxisStyle(const AxisStyle_t& eStyleX, const AxisStyle_t& eStyleY)
{
    m_eAxisStyleX = eStyleX;
    m_eAxisStyleY = eStyleY;
    // A linear axis may keep a base below 2 from a stream; a logarithmic one
    // cannot draw with it.
    if (!UsableLogBase(m_eAxisStyleX, m_uiLogBaseX))
    {
        // Switching to logarithmic with a base below 2 replaces that base with 10 rather than
        // refusing the style.
        m_uiLogBaseX = cuiDefaultLogBase;
    }
    if (!UsableLogBase(m_eAxisStyleY, m_uiLogBaseY))
    {
        m_uiLogBaseY = cuiDefaultLogBase;
    }
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::GetAxisStyle(AxisStyle_t& reStyleX, AxisStyle_t& reStyleY) const
{
    reStyleX = m_eAxisStyleX;
    reStyleY = m_eAxisStyleY;
}

void CGUIGraph::SetLabelSpacing(const unsigned int& uiSpacingX, const unsigned int& uiSpacingY)
{
    // A spacing of 0 would never end the label loops.
    if (uiSpacingX != 0)
    {
        m_uiLabelSpacingX = uiSpacingX;
    }
    if (uiSpacingY != 0)
    {
        m_uiLabelSpacingY = uiSpacingY;
    }
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::GetLabelSpacing(unsigned int& ruiSpacingX, unsigned int& ruiSpacingY) const
{
    ruiSpacingX = m_uiLabelSpacingX;
    ruiSpacingY = m_uiLabelSpacingY;
}

void CGUIGraph::SetValueSpacing(const unsigned int& uiSpacing)
{
    // Only the x axis has a value spacing; a zero is ignored without even invalidating the area.
    if (uiSpacing != 0)
    {
        m_uiValueSpacingX = uiSpacing;
        InvalidateArea();
    }
}

void CGUIGraph::SetLogBase(const unsigned int& uiBaseX, const unsigned int& uiBaseY)
{
    // Bases 0 and 1 have no logarithm to divide by.
    if (uiBaseX >= 2)
    {
        m_uiLogBaseX = uiBaseX;
    }
    if (uiBaseY >= 2)
    {
        m_uiLogBaseY = uiBaseY;
    }
    // No CalcDecimals here, because logarithmic axes use fixed decimals and linear ones ignore the
    // base.
    InvalidateArea();
}

void CGUIGraph::GetLogBase(unsigned int& ruiBaseX, unsigned int& ruiBaseY) const
{
    ruiBaseX = m_uiLogBaseX;
    ruiBaseY = m_uiLogBaseY;
}

void CGUIGraph::SetOffset(const float& vOffsetX, const float& vOffsetY)
{
    m_vOffsetX = vOffsetX;
    m_vOffsetY = vOffsetY;
    InvalidateArea();
}

void CGUIGraph::GetOffset(float& rvOffsetX, float& rvOffsetY) const
{
    rvOffsetX = m_vOffsetX;
    rvOffsetY = m_vOffsetY;
}

void CGUIGraph::SetFontID(const FontResource_t& eFontID)
{
    // Returning early on an equal ID keeps a second request from piling up on the same font.
    if (eFontID == m_eFontID)
    {
        return;
    }
    // The new font is requested before the old one is freed.
    Resources().RequestFontResource(eFontID);
    Resources().FreeFontResource(m_eFontID);
    m_eFontID = eFontID;
    InvalidateArea();
}

void CGUIGraph::SetAxisColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_AXISCOLOR, uiColor);
    InvalidateArea();
}

void CGUIGraph::SetAxisColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_AXISCOLOR, eProperty);
    InvalidateArea();
}

void CGUIGraph::SetAxisLineWidth(const float& vWidth)
{
    m_vAxisLineWidth = vWidth;
    InvalidateArea();
}

void CGUIGraph::SetLineColor(const unsigned int& uiIndex, const unsigned int& uiColor)
{
    // The helper reports whether it stored the colour, and only then is the area redrawn.
    if (CGUIGraphAxis::SetLineColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex, CGUIGraphAxis::Fixed(uiColor)))
    {
        InvalidateArea();
    }
}

void CGUIGraph::SetLineColor(const unsigned int& uiIndex, const GlobalProperty_t& eProperty)
{
    if (CGUIGraphAxis::SetLineColor(*this, INDEX_LINECOLOR, m_uiNumberLineColors, uiIndex,
                                    CGUIGraphAxis::Bound(eProperty)))
    {
        InvalidateArea();
    }
}

unsigned int CGUIGraph::GetLineColor(const unsigned int& uiIndex) const
{
    // The index is checked only against MAX_FUNCTIONS, not against the number of line colours;
    // out-of-range indices yield 0.
    return uiIndex < MAX_FUNCTIONS ? GetColorValue(INDEX_LINECOLOR + uiIndex) : 0u;
}

void CGUIGraph::SetLineWidth(const float& vWidth)
{
    m_vDrawLineWidth = vWidth;
    InvalidateArea();
}

void CGUIGraph::SetHelperLines(const AxisAlignment_t& eHelpLines)
{
    m_eHelpLines = eHelpLines;
    InvalidateArea();
}

void CGUIGraph::SetHelperLinesColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_HELPERCOLOR, uiColor);
    InvalidateArea();
}

void CGUIGraph::SetHelperLinesColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_HELPERCOLOR, eProperty);
    InvalidateArea();
}

void CGUIGraph::SetHelperLineWidth(const float& vWidth)
{
    m_vHelpLineWidth = vWidth;
    InvalidateArea();
}

void CGUIGraph::GetDecimals(bool& rbFloatX, unsigned char& rubDecimalsX, bool& rbFloatY,
                            unsigned char& rubDecimalsY) const
{
    rbFloatX = m_bFloatForX;
    rubDecimalsX = m_ubDecimalsX;
    rbFloatY = m_bFloatForY;
    rubDecimalsY = m_ubDecimalsY;
}

// --- values ------------------------------------------------------------------------------

float CGUIGraph::Lin2Log(const unsigned int& uiLogFactor, const float& vValue)
{
    // Computes base to the power of the value in double, e.g. base 10, value 2 gives 100.
    return static_cast<float>(std::pow(static_cast<double>(uiLogFactor), static_cast<double>(vValue)));
}

float CGUIGraph::Log2Lin(const unsigned int& uiLogFactor, float vValue)
{
    // The logarithm of 0 is minus infinity: such values lie on the x axis
    // like negative ones, and so does any other result that is not finite
    // (base 1 divides by a logarithm of 0).
    if (!(vValue > 0.0f))
    {
        return 0.0f;
    }
    // Changes the base through common logarithms, e.g. base 2, value 8 gives log10(8) / log10(2) =
    // 3.
    const double dLog = std::log10(static_cast<double>(vValue)) / std::log10(static_cast<double>(uiLogFactor));
    const float vLog = static_cast<float>(dLog);
    // A finite double that overflows float also falls back to 0.
    return std::isfinite(dLog) && std::isfinite(vLog) ? vLog : 0.0f;
}

void CGUIGraph::CalcDecimals()
{
    // Logarithmic labels show powers, so they always use float format with the maximum decimals
    // instead of a format derived from spacing and scaling.
    if (m_eAxisStyleX == CGUICommonEnums::AS_LOGARITHMIC)
    {
        m_bFloatForX = true;
        m_ubDecimalsX = MAX_NUMBER_OF_DECIMALS;
    }
    else
    {
        CGUIGraphAxis::CalcDecimals(m_uiLabelSpacingX, m_vScalingX, m_bFloatForX, m_ubDecimalsX);
    }
    if (m_eAxisStyleY == CGUICommonEnums::AS_LOGARITHMIC)
    {
        m_bFloatForY = true;
        m_ubDecimalsY = MAX_NUMBER_OF_DECIMALS;
    }
    else
    {
        CGUIGraphAxis::CalcDecimals(m_uiLabelSpacingY, m_vScalingY, m_bFloatForY, m_ubDecimalsY);
    }
}

Zov_String CGUIGraph::AxisLabel(float vValue, AxisStyle_t eStyle, bool bFloat, unsigned char ubDecimals,
                                unsigned int uiLogBase) const
{
    if (eStyle == CGUICommonEnums::AS_LOGARITHMIC)
    {
        // A logarithmic label shows the base raised to the position value, e.g. value 2 on base 10
        // reads as 100.
        return Zov_String(Lin2Log(uiLogBase, vValue), ubDecimals);
    }
    return CGUIGraphAxis::LabelText(vValue, bFloat, ubDecimals);
}

// --- events and drawing ----------------------------------------------------------------

bool CGUIGraph::DoDrag(const float& vDeltaX, const float& vDeltaY, const float&, const float&)
{
    // A non-interactive graph leaves the offsets alone and returns false.
    if (!m_bInteractive)
    {
        return false;
    }
    // Dragging moves the origin by the pointer delta in pixels.
    m_vOffsetX += vDeltaX;
    m_vOffsetY += vDeltaY;
    InvalidateArea();
    return true;
}

bool CGUIGraph::DoDoubleClick(const float&, const float&)
{
    if (!m_bInteractive)
    {
        return false;
    }
    // A double-click puts the origin back at the centre of the control.
    m_vOffsetX = 0.0f;
    m_vOffsetY = 0.0f;
    InvalidateArea();
    return true;
}

bool CGUIGraph::DoDraw()
{
    // Geometry that is not finite has no pixels to walk.
    const float avGeometry[] = {GetAbsXPos(), GetAbsYPos(), m_vWidth,   m_vHeight,
                                m_vWidthVisible, m_vHeightVisible, m_vOffsetX, m_vOffsetY};
    // Any non-finite position, size or offset skips drawing entirely, while still reporting
    // success.
    for (float v : avGeometry)
    {
        if (!std::isfinite(v))
        {
            return true;
        }
    }
    // The axes are drawn first so that the curves lie on top of them.
    DrawAxis();
    for (unsigned int i = 0; i < MAX_FUNCTIONS; ++i)
    {
        DrawData(i);
    }
    return true;
}

void CGUIGraph::DrawData(const unsigned int& uiIndex)
{
    CGUIGraphFunction* pkFunction = m_pkFunction[uiIndex];
    if (pkFunction == nullptr)
    {
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetLineWidth(m_vDrawLineWidth);
    rkGfx.SetForegroundColor(GetLineColor(uiIndex));
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    // The centre comes from the full width, while the walk below stops at the visible right edge.
    const float vCX = vAX + m_vWidth * 0.5f;
    const float vOX = vCX + m_vOffsetX;
    const float vOY = vAY + m_vHeight * 0.5f + m_vOffsetY;
    const float vRight = vAX + m_vWidthVisible;
    // The pixel distance between sample points; ReadAxis and SetValueSpacing keep it above 0.
    const float vStep = static_cast<float>(m_uiValueSpacingX);

    auto fnSegment = [&](float vX1) {
        const float vX2 = vX1 + vStep;
        // Pixel to value: e.g. scaling 0.05 and 20 px right of the origin give 1.0; a logarithmic
        // x axis then takes the base to that power.
        float vU = (vX1 - vOX) * m_vScalingX;
        float vW = (vX2 - vOX) * m_vScalingX;
        if (m_eAxisStyleX == CGUICommonEnums::AS_LOGARITHMIC)
        {
            vU = Lin2Log(m_uiLogBaseX, vU);
            vW = Lin2Log(m_uiLogBaseX, vW);
        }
        const float vF1 = pkFunction->Calculate(vU);
        const float vF2 = pkFunction->Calculate(vW);
        // Value to pixels: e.g. f = 2 at y scaling 0.05 gives 40 px; the line subtracts this from
        // the origin because screen y grows downward.
        float vH1 = vF1 / m_vScalingY;
        float vH2 = vF2 / m_vScalingY;
        if (m_eAxisStyleY == CGUICommonEnums::AS_LOGARITHMIC)
        {
            // On a logarithmic y axis the height is the logarithm of the value, and values at or
            // below 0 sit on the x axis.
            vH1 = Log2Lin(m_uiLogBaseY, vF1) / m_vScalingY;
            vH2 = Log2Lin(m_uiLogBaseY, vF2) / m_vScalingY;
        }
        rkGfx.Line(CGUIRect(vX1, vOY - vH1, vX2, vOY - vH2));
    };

    // From the centre to the right edge, then from the centre to the left
    // edge (the segment at the centre is drawn twice). Segments wholly
    // outside the visible part are skipped, so that the walk stays short
    // however large the control is.
    long long jFirst = CGUIGraphAxis::GridCeil(vCX, vStep, vAX - vStep);
    jFirst = jFirst > 0 ? jFirst : 0;
    long long jLast = CGUIGraphAxis::GridFloor(vCX, vStep, vRight);
    // A range of segment indices is drawn only when GridCap accepts the pair.
    if (CGUIGraphAxis::GridCap(jFirst, jLast))
    {
        for (long long j = jFirst; j <= jLast; ++j)
        {
            fnSegment(static_cast<float>(vCX + static_cast<double>(j) * vStep));
        }
    }
    // Negating the coordinates turns the leftward walk into the same grid query, again with
    // indices from 0 upward.
    jFirst = CGUIGraphAxis::GridCeil(-vCX, vStep, -vRight);
    jFirst = jFirst > 0 ? jFirst : 0;
    jLast = CGUIGraphAxis::GridFloor(-vCX, vStep, -vAX);
    if (CGUIGraphAxis::GridCap(jFirst, jLast))
    {
        for (long long j = jFirst; j <= jLast; ++j)
        {
            fnSegment(static_cast<float>(vCX - static_cast<double>(j) * vStep));
        }
    }
}

void CGUIGraph::DrawAxis()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    const float vCX = vAX + m_vWidth * 0.5f;
    const float vOX = vCX + m_vOffsetX;
    const float vOY = vAY + m_vHeight * 0.5f + m_vOffsetY;
    // The label grid is shifted by the offset's remainder against the spacing, so labels move with
    // the origin while panning.
    const float vRX = CGUIGraphAxis::OffsetRemainder(m_vOffsetX, m_uiLabelSpacingX);
    const float vRY = CGUIGraphAxis::OffsetRemainder(m_vOffsetY, m_uiLabelSpacingY);
    const unsigned int uiAxisColor = GetColorValue(INDEX_AXISCOLOR);
    const unsigned int uiHelperColor = GetColorValue(INDEX_HELPERCOLOR);
    // Ticks reach 2 px beyond the axis line's width on each side, e.g. width 1 gives 3 px either
    // way.
    const float vTick = m_vAxisLineWidth + 2.0f;

    rkGfx.SetLineWidth(m_vAxisLineWidth);
    rkGfx.SetForegroundColor(uiAxisColor);
    // The axes span the full control, not just its visible part.
    rkGfx.Line(CGUIRect(vAX, vOY, vAX + m_vWidth, vOY));
    rkGfx.Line(CGUIRect(vOX, vAY, vOX, vAY + m_vHeight));
    rkGfx.SetFont(m_eFontID);

    // Labels lie at whole multiples of the spacing from the origin: the
    // first at or left of the left edge, the last at the right edge (and
    // not beyond one spacing past the visible part).
    const double dSpacingX = m_uiLabelSpacingX;
    const double dFirstX = vCX + vRX;
    long long jFirst = CGUIGraphAxis::GridFloor(dFirstX, dSpacingX, vAX);
    // The first index is clamped to 0 or below, so the walk starts at or left of dFirstX.
    jFirst = jFirst < 0 ? jFirst : 0;
    // The walk ends at the lesser of the full right edge and one spacing past the visible edge.
    const double dEndX = std::fmin(vAX + m_vWidth + vRX, vAX + m_vWidthVisible + dSpacingX);
    long long jLast = CGUIGraphAxis::GridFloor(dFirstX, dSpacingX, dEndX);
    if (CGUIGraphAxis::GridCap(jFirst, jLast))
    {
        for (long long j = jFirst; j <= jLast; ++j)
        {
            const float vX = static_cast<float>(dFirstX + static_cast<double>(j) * dSpacingX);
            // The label value is the pixel distance from the origin times the x scaling.
            const Zov_String kText =
                AxisLabel((vX - vOX) * m_vScalingX, m_eAxisStyleX, m_bFloatForX, m_ubDecimalsX, m_uiLogBaseX);
            if (m_eHelpLines == CGUICommonEnums::AA_VERTICAL || m_eHelpLines == CGUICommonEnums::AA_BOTH)
            {
                rkGfx.SetLineWidth(m_vHelpLineWidth);
                rkGfx.SetForegroundColor(uiHelperColor);
                rkGfx.Line(CGUIRect(vX, vAY, vX, vAY + m_vHeight));
            }
            float vW = 0.0f;
            float vH = 0.0f;
            // Measures the text so the label can be centred under its tick.
            rkGfx.RequiredSpace(&kText, vW, vH);
            // The helper line changes width and colour, so both are reset for the label and tick
            // on every pass.
            rkGfx.SetLineWidth(m_vAxisLineWidth);
            rkGfx.SetForegroundColor(uiAxisColor);
            // The label sits below the x axis, the axis line's width plus 4 px down.
            rkGfx.Text(vX - vW * 0.5f, vOY + m_vAxisLineWidth + 4.0f, &kText);
            rkGfx.Line(CGUIRect(vX, vOY - vTick, vX, vOY + vTick));
        }
    }

    const double dSpacingY = m_uiLabelSpacingY;
    const double dFirstY = vAY + m_vHeight * 0.5f + vRY;
    jFirst = CGUIGraphAxis::GridFloor(dFirstY, dSpacingY, vAY);
    // Same clamp as on the x axis, so the y walk starts at or above dFirstY.
    jFirst = jFirst < 0 ? jFirst : 0;
    const double dEndY = std::fmin(vAY + m_vHeight + vRY, vAY + m_vHeightVisible + dSpacingY);
    jLast = CGUIGraphAxis::GridFloor(dFirstY, dSpacingY, dEndY);
    if (CGUIGraphAxis::GridCap(jFirst, jLast))
    {
        for (long long j = jFirst; j <= jLast; ++j)
        {
            const float vY = static_cast<float>(dFirstY + static_cast<double>(j) * dSpacingY);
            const Zov_String kText =
                AxisLabel(-(vY - vOY) * m_vScalingY, m_eAxisStyleY, m_bFloatForY, m_ubDecimalsY, m_uiLogBaseY);
            if (m_eHelpLines == CGUICommonEnums::AA_HORIZONTAL || m_eHelpLines == CGUICommonEnums::AA_BOTH)
            {
                rkGfx.SetLineWidth(m_vHelpLineWidth);
                rkGfx.SetForegroundColor(uiHelperColor);
                rkGfx.Line(CGUIRect(vAX, vY, vAX + m_vWidth, vY));
            }
            float vW = 0.0f;
            float vH = 0.0f;
            rkGfx.RequiredSpace(&kText, vW, vH);
            rkGfx.SetLineWidth(m_vAxisLineWidth);
            rkGfx.SetForegroundColor(uiAxisColor);
            // The label ends the axis line's width plus 4 px to the left of the y axis,
            // right-aligned against it and centred on its tick.
            rkGfx.Text(vOX - (m_vAxisLineWidth + 4.0f + vW), vY - vH * 0.5f, &kText);
            rkGfx.Line(CGUIRect(vOX - vTick, vY, vOX + vTick, vY));
        }
    }
}
