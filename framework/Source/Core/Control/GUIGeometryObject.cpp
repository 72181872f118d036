/*
 * Draws one primitive shape (a line, ellipse, rectangle, arc or ring) into the object's visible
 * rectangle through the shared graphics wrapper. The fill and border colours live in two
 * colour-property slots, and the shape parameters live in plain members. Each constructor runs
 * Init to register the slots before it sets any colour. Copying goes through CopyAttributes, which
 * copies the slots as properties and recomputes the outline inset. Setters store the value and
 * invalidate the area. ReadFromStream accepts stream versions 0 to 5, reading into locals and
 * committing them at the end, while WriteToStream always writes the newest layout.
 */
#include "GUIGeometryObject.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// Closes the object's own block in the stream; the writer emits it and the version 2+ readers
// consume it.
const char* const cpcEndTag = "/GUIGeometryObject";

// Wraps a raw ARGB value as a fixed colour (type CT_COLOR, bound to no property), which is what
// stream versions 1 and 2 stored.
ColorValue_t FixedColor(unsigned int uiColor)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = uiColor;
    return kColor;
}
} // namespace

CGUIGeometryObject::CGUIGeometryObject()
    : CGUIObject(), CGUIColorPropertyObserver(), m_eShape(PS_RECTANGLE), m_vThickness(1.0f), m_bFilled(false),
      m_vStartAngle(0.0f), m_vEndAngle(90.0f), m_vRotationAngle(0.0f), m_vRingWidth(20.0f),
      m_vDimensionAdjustment(0.0f)
{
    // Init must come first, because the colour setters write into slots that Init registers; the
    // fill set here overrides Init's white default with black.
    Init();
    SetBorderColor(0xFF000000u);
    SetColor(0xFF000000u);
}

// Delegates to the full constructor with a black border colour.
CGUIGeometryObject::CGUIGeometryObject(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const unsigned int& uiColor,
                                       const PrimitiveShape_t& eShape, const float& vThickness, const bool& bFilled,
                                       const ObjectHandle_t& eID)
    : CGUIGeometryObject(pkParent, vX, vY, vWidth, vHeight, uiColor, 0xFF000000u, eShape, vThickness, bFilled, eID)
{
}

CGUIGeometryObject::CGUIGeometryObject(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const unsigned int& uiColor,
                                       const unsigned int& uiBorderColor, const PrimitiveShape_t& eShape,
                                       const float& vThickness, const bool& bFilled, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_eShape(eShape),
      m_vThickness(vThickness), m_bFilled(bFilled), m_vStartAngle(0.0f), m_vEndAngle(90.0f),
      m_vRotationAngle(0.0f), m_vRingWidth(20.0f), m_vDimensionAdjustment(0.0f)
{
    Init();
    SetBorderColor(uiBorderColor);
    SetColor(uiColor);
}

// The members get defaults only to be overwritten by CopyAttributes; Init runs first so that both
// colour slots exist before they are copied into.
CGUIGeometryObject::CGUIGeometryObject(const CGUIGeometryObject& rkOther)
    : CGUIObject(rkOther), CGUIColorPropertyObserver(), m_eShape(PS_RECTANGLE), m_vThickness(1.0f),
      m_bFilled(false), m_vStartAngle(0.0f), m_vEndAngle(90.0f), m_vRotationAngle(0.0f), m_vRingWidth(20.0f),
      m_vDimensionAdjustment(0.0f)
{
    Init();
    CopyAttributes(rkOther);
}

// Init is not repeated here, because the slots already exist; the self-check avoids copying the
// slots onto themselves.
CGUIGeometryObject& CGUIGeometryObject::operator=(const CGUIGeometryObject& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIGeometryObject::~CGUIGeometryObject() {}

void CGUIGeometryObject::Init()
{
    SetFocussable(false);
    SetXMLTag(XMLTAG_GEOMETRYOBJECT);
    // Both slots are registered as fixed colours: black for the border and white for the fill.
    AddColorProperty(INDEX_BORDERCOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR, false, 0xFFFFFFFFu, DUMMY_PROPERTY);
    // With the default thickness of 1 the inset is (1 - 1) * 0.5 = 0.
    UpdateDimensionAdjustment();
}

void CGUIGeometryObject::CopyAttributes(const CGUIGeometryObject& rkSource)
{
    // Copies the stored ColorValue_t rather than the resolved ARGB, so a slot bound to a global
    // property stays bound in the copy.
    SetColorProperty(INDEX_BORDERCOLOR, rkSource.GetColorProperty(INDEX_BORDERCOLOR));
    SetColorProperty(INDEX_COLOR, rkSource.GetColorProperty(INDEX_COLOR));
    m_eShape = rkSource.m_eShape;
    m_vThickness = rkSource.m_vThickness;
    m_bFilled = rkSource.m_bFilled;
    m_vStartAngle = rkSource.m_vStartAngle;
    m_vEndAngle = rkSource.m_vEndAngle;
    m_vRotationAngle = rkSource.m_vRotationAngle;
    m_vRingWidth = rkSource.m_vRingWidth;
    // The inset is derived from thickness, so it is recomputed instead of copied.
    UpdateDimensionAdjustment();
}

// --- setters ------------------------------------------------------------------------------------

void CGUIGeometryObject::SetColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR, uiColor);
    InvalidateArea();
}

void CGUIGeometryObject::SetColor(const GlobalProperty_t& eColorProperty)
{
    SetColorProperty(INDEX_COLOR, eColorProperty);
    InvalidateArea();
}

void CGUIGeometryObject::SetBorderColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_BORDERCOLOR, uiColor);
    InvalidateArea();
}

void CGUIGeometryObject::SetBorderColor(const GlobalProperty_t& eColorProperty)
{
    SetColorProperty(INDEX_BORDERCOLOR, eColorProperty);
    InvalidateArea();
}

void CGUIGeometryObject::SetShape(const PrimitiveShape_t& eShape)
{
    m_eShape = eShape;
    InvalidateArea();
}

void CGUIGeometryObject::SetThickness(const float& vThickness)
{
    m_vThickness = vThickness;
    // The inset follows the thickness, e.g. thickness 5 gives (5 - 1) * 0.5 = 2 pixels on every
    // side; other setters leave it alone.
    UpdateDimensionAdjustment();
    InvalidateArea();
}

void CGUIGeometryObject::SetFilled(const bool& bFilled)
{
    m_bFilled = bFilled;
    InvalidateArea();
}

void CGUIGeometryObject::SetStartAngle(const float& vAngle)
{
    m_vStartAngle = vAngle;
    InvalidateArea();
}

void CGUIGeometryObject::SetEndAngle(const float& vAngle)
{
    m_vEndAngle = vAngle;
    InvalidateArea();
}

void CGUIGeometryObject::SetRotationAngle(const float& vAngle)
{
    m_vRotationAngle = vAngle;
    InvalidateArea();
}

void CGUIGeometryObject::SetRingWidth(const float& vRingWidth)
{
    m_vRingWidth = vRingWidth;
    InvalidateArea();
}

// --- drawing ------------------------------------------------------------------------------------

bool CGUIGeometryObject::DoDraw()
{
    // The drawing area is the visible part of the object, at its parent's absolute position plus
    // the visible offset.
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float vX = m_vXPosAbsParent + m_vXPosRelVisible;
    const float vY = m_vYPosAbsParent + m_vYPosRelVisible;
    const float vW = m_vWidthVisible;
    const float vH = m_vHeightVisible;
    const float a = m_vDimensionAdjustment;
    // The fill colour is set first; the four line shapes draw in this colour too, since they never
    // switch to the border colour.
    rkGfx.SetForegroundColor(GetColor());
    rkGfx.SetLineWidth(m_vThickness);
    // The outline rectangle shrinks by the inset on each side, e.g. x = 10, width 100, thickness 5
    // gives a = 2 and an outline from 12 to 108.
    const CGUIRect kOutline(vX + a, vY + a, vX + vW - a, vY + vH - a);
    const CGUIRect kFull(vX, vY, vX + vW, vY + vH);
    // A thickness of exactly 0 suppresses every line shape and every outline, while fills are
    // still drawn.
    const bool bOutline = m_vThickness != 0.0f;
    switch (m_eShape)
    {
    case PS_LINE1:
        // The diagonals use the inset corners, so a thick line does not run past the rectangle.
        if (bOutline) rkGfx.Line(CGUIRect(vX + a, vY + a, vX + vW - a, vY + vH - a));
        return true;
    case PS_LINE2:
        if (bOutline) rkGfx.Line(CGUIRect(vX + a, vY + vH - a, vX + vW - a, vY + a));
        return true;
    case PS_VERTICAL_LINE:
        if (bOutline)
        {
            // The line runs half a pixel left of the centre and spans the full height without
            // inset, e.g. x = 10, width 100 gives c = 59.5.
            const float c = vX + vW * 0.5f - 0.5f;
            rkGfx.Line(CGUIRect(c, vY, c, vY + vH));
        }
        return true;
    case PS_HORIZONTAL_LINE:
        if (bOutline)
        {
            // Same centring on the vertical axis, e.g. y = 0, height 40 gives c = 19.5.
            const float c = vY + vH * 0.5f - 0.5f;
            rkGfx.Line(CGUIRect(vX, c, vX + vW, c));
        }
        return true;
    case PS_ELLIPSE:
    case PS_RECTANGLE:
    case PS_ARC:
    case PS_RING:
        // The closed shapes leave the switch and go on to the fill and outline passes below.
        break;
    default:
        // A shape value outside the enum (it is streamed as an int) draws nothing and logs this on
        // every redraw, yet still reports success.
        GUILOG(GUI_TRACE_ERROR, "CGUIGeometryObject::DoDraw: Illegal shape. \n");
        return true;
    }

    // The fill covers the full rectangle, not the inset one, so the outline drawn later overlaps
    // its edge.
    if (m_bFilled)
    {
        switch (m_eShape)
        {
        case PS_ELLIPSE:
            rkGfx.Ellipse(kFull, true);
            break;
        case PS_RECTANGLE:
            rkGfx.FilledRect(kFull);
            break;
        case PS_ARC:
            rkGfx.Arc(kFull, m_vStartAngle, m_vEndAngle, m_vRotationAngle, true);
            break;
        // Only PS_RING can reach here, because the first switch already returned for every
        // non-closed shape.
        default:
            rkGfx.Ring(kFull, m_vRingWidth, m_vStartAngle, m_vEndAngle, m_vRotationAngle, true);
            break;
        }
    }
    // The outline is drawn after the fill so that it lies on top, in the border colour.
    if (bOutline)
    {
        rkGfx.SetForegroundColor(GetBorderColor());
        switch (m_eShape)
        {
        case PS_ELLIPSE:
            rkGfx.Ellipse(kOutline, false);
            break;
        case PS_RECTANGLE:
            rkGfx.Rect(kOutline);
            break;
        case PS_ARC:
            rkGfx.Arc(kOutline, m_vStartAngle, m_vEndAngle, m_vRotationAngle, false);
            break;
        // As in the fill pass, this branch is reached only by PS_RING.
        default:
            rkGfx.Ring(kOutline, m_vRingWidth, m_vStartAngle, m_vEndAngle, m_vRotationAngle, false);
            break;
        }
    }
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIGeometryObject::ReadFromStream()
{
    // The header check yields the stream's version of this class, within the current and minimum
    // versions.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIGEOMETRYOBJECT_CONTROL_CLASS_VERSION, GUIGEOMETRYOBJECT_CONTROL_CLASS_MIN_VERSION);
    // Everything is read into locals first: a cut stream leaves the own
    // attributes as they were.
    ColorValue_t kBorder = GetColorProperty(INDEX_BORDERCOLOR);
    // Each local starts as the current value, so a field that an old version lacks keeps the
    // object's value, e.g. the border colour in versions 0 and 1.
    ColorValue_t kFill = GetColorProperty(INDEX_COLOR);
    PrimitiveShape_t eShape = m_eShape;
    float vThickness = m_vThickness;
    bool bFilled = m_bFilled;
    float vStart = m_vStartAngle;
    float vEnd = m_vEndAngle;
    float vRotation = m_vRotationAngle;
    float vRingWidth = m_vRingWidth;
    // In versions 0 and 1 the own fields come before the base-class fields, and there is no
    // comment tag.
    if (uiVersion <= 1)
    {
        // The oldest files: own fields first, one colour for the fill only.
        kFill = FixedColor(rkReader.ReadHex("Color"));
        eShape = static_cast<PrimitiveShape_t>(rkReader.ReadInt("PrimitiveShape"));
        vThickness = rkReader.ReadFloat("Thickness");
        bFilled = rkReader.ReadBool("Filled");
        CGUIObject::ReadFromStream();
    }
    else if (uiVersion == 2)
    {
        // Version 2 puts the base-class fields first and uses its single colour for both the fill
        // and the border.
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GEOMETRYOBJECT);
        kFill = FixedColor(rkReader.ReadHex("Color"));
        kBorder = kFill;
        eShape = static_cast<PrimitiveShape_t>(rkReader.ReadInt("PrimitiveShape"));
        vThickness = rkReader.ReadFloat("Thickness");
        bFilled = rkReader.ReadBool("Filled");
        rkReader.DeleteCommentTag(cpcEndTag);
    }
    else
    {
        // From version 3 on, the border and fill are separate colours and may be bound to
        // properties.
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GEOMETRYOBJECT);
        eShape = static_cast<PrimitiveShape_t>(rkReader.ReadInt("PrimitiveShape"));
        vThickness = rkReader.ReadFloat("Thickness");
        kBorder = rkReader.ReadColor("BorderColor");
        kFill = rkReader.ReadColor("FillColor");
        bFilled = rkReader.ReadBool("Filled");
        // Version 3 has no angles, so they reset to the constructor defaults; the ring width,
        // added in version 5, instead keeps the object's current value.
        vStart = 0.0f;
        vEnd = 90.0f;
        vRotation = 0.0f;
        if (uiVersion >= 4)
        {
            vStart = rkReader.ReadFloat("StartAngle");
            vEnd = rkReader.ReadFloat("EndAngle");
            vRotation = rkReader.ReadFloat("RotationAngle");
        }
        if (uiVersion >= 5)
        {
            vRingWidth = rkReader.ReadFloat("RingWidth");
        }
        rkReader.DeleteCommentTag(cpcEndTag);
    }
    // Colours first: an unknown property is refused before anything else changes.
    SetColorProperty(INDEX_BORDERCOLOR, kBorder);
    SetColorProperty(INDEX_COLOR, kFill);
    m_eShape = eShape;
    m_vThickness = vThickness;
    m_bFilled = bFilled;
    m_vStartAngle = vStart;
    m_vEndAngle = vEnd;
    m_vRotationAngle = vRotation;
    m_vRingWidth = vRingWidth;
    // The new thickness may differ, so the inset is recomputed before the redraw is requested.
    UpdateDimensionAdjustment();
    InvalidateArea();
}

void CGUIGeometryObject::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the current version (5), so the field order below must match the last branch
    // of ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_GEOMETRYOBJECT,
                         GUIGEOMETRYOBJECT_CONTROL_CLASS_VERSION);
    // Passing false keeps the base class from writing a class ID of its own inside this object's
    // block.
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GEOMETRYOBJECT);
    rkWriter.WriteInt(static_cast<int>(m_eShape), "PrimitiveShape");
    rkWriter.WriteFloat(m_vThickness, "Thickness");
    // The colours are written as properties, so bound slots stay bound after a read-back.
    rkWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "FillColor");
    rkWriter.WriteBool(m_bFilled, "Filled");
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteFloat(m_vRotationAngle, "RotationAngle");
    rkWriter.WriteFloat(m_vRingWidth, "RingWidth");
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
