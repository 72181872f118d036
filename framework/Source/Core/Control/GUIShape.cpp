/*
 * Draws a polygon or polyline from a list of points, optionally filled, using a border and a fill
 * color property. The stored points in m_kPoints are object-local and may each be an offset from
 * the previous point. UpdatePoints turns them into absolute screen points in m_pkDrawPoints,
 * applying scale, rotation and translation when the transform is active. DoDraw calls UpdatePoints
 * before every draw, so most setters only record a value and request a redraw. The shape owns the
 * draw array and keeps one entry per point, and streaming reads and checks every field before the
 * shape changes.
 */
#include "GUIShape.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "Zov_File.h"

namespace
{
// End tag of the shape's block; the reader and the writer share it so both use the same text.
const char* const cpcEndTag = "/GUIShape";
/// The fewest bytes one streamed point takes (two floats in the tightest
/// binary form).
const unsigned int cuiMinPointBytes = 8;
} // namespace

CGUIShape::CGUIShape()
    : CGUIObject(), CGUIColorPropertyObserver(), m_vLineWidth(1.0f), m_bRelative(false), m_kPoints(0, nullptr),
      m_bFilled(false), m_bTransformActive(false), m_kScale(1.0f, 1.0f), m_vRotation(0.0f), m_kTranslate(0.0f, 0.0f),
      m_uiDrawCount(0), m_pkDrawPoints(nullptr)
{
    Init();
}

CGUIShape::CGUIShape(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_vLineWidth(1.0f),
      m_bRelative(false), m_kPoints(0, nullptr), m_bFilled(false), m_bTransformActive(false), m_kScale(1.0f, 1.0f),
      m_vRotation(0.0f), m_kTranslate(0.0f, 0.0f), m_uiDrawCount(0), m_pkDrawPoints(nullptr)
{
    Init();
}

// Init runs before CopyAttributes so that both color properties exist when their values are copied
// over.
CGUIShape::CGUIShape(const CGUIShape& rkOther)
    : CGUIObject(rkOther), CGUIColorPropertyObserver(), m_vLineWidth(1.0f), m_bRelative(false), m_kPoints(0, nullptr),
      m_bFilled(false), m_bTransformActive(false), m_kScale(1.0f, 1.0f), m_vRotation(0.0f), m_kTranslate(0.0f, 0.0f),
      m_uiDrawCount(0), m_pkDrawPoints(nullptr)
{
    Init();
    CopyAttributes(rkOther);
}

CGUIShape& CGUIShape::operator=(const CGUIShape& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        // CopyAttributes builds this shape's own draw array, so the two shapes never share
        // m_pkDrawPoints.
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIShape::~CGUIShape()
{
    DeInit();
}

void CGUIShape::Init()
{
    // Registers the border and fill colors under fixed indices; the setters, DoDraw and streaming
    // all address them by those indices.
    SetXMLTag(XMLTAG_SHAPE);
    AddColorProperty(INDEX_BORDERCOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR, false, 0xFFFFFFFFu, DUMMY_PROPERTY);
}

void CGUIShape::DeInit()
{
    // Empties the point list and frees the owned draw array, resetting its count along with it.
    m_kPoints.SetQuantity(0, false);
    delete[] m_pkDrawPoints;
    m_pkDrawPoints = nullptr;
    m_uiDrawCount = 0;
}

void CGUIShape::CopyAttributes(const CGUIShape& rkSource)
{
    SetColorProperty(INDEX_BORDERCOLOR, rkSource.GetColorProperty(INDEX_BORDERCOLOR));
    SetColorProperty(INDEX_COLOR, rkSource.GetColorProperty(INDEX_COLOR));
    m_vLineWidth = rkSource.m_vLineWidth;
    m_bRelative = rkSource.m_bRelative;
    // The list is resized to the source's count and the points are copied one by one;
    // UpdatePoints(true) then builds a fresh draw array of the same length.
    m_kPoints.SetQuantity(rkSource.m_kPoints.GetQuantity(), false);
    for (unsigned int i = 0; i < m_kPoints.GetQuantity(); ++i)
    {
        m_kPoints[i] = rkSource.m_kPoints[i];
    }
    m_bFilled = rkSource.m_bFilled;
    m_bTransformActive = rkSource.m_bTransformActive;
    m_kScale = rkSource.m_kScale;
    m_vRotation = rkSource.m_vRotation;
    m_kTranslate = rkSource.m_kTranslate;
    UpdatePoints(true);
}

// --- setters ------------------------------------------------------------------------------------

void CGUIShape::SetColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR, uiColor);
    InvalidateArea();
}

void CGUIShape::SetColor(const GlobalProperty_t& eColorProperty)
{
    SetColorProperty(INDEX_COLOR, eColorProperty);
    InvalidateArea();
}

void CGUIShape::SetBorderColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_BORDERCOLOR, uiColor);
    InvalidateArea();
}

void CGUIShape::SetBorderColor(const GlobalProperty_t& eColorProperty)
{
    SetColorProperty(INDEX_BORDERCOLOR, eColorProperty);
    InvalidateArea();
}

void CGUIShape::SetLineWidth(const float& vLineWidth)
{
    m_vLineWidth = vLineWidth;
    InvalidateArea();
}

void CGUIShape::SetRelative(const bool& bRelative)
{
    m_bRelative = bRelative;
    InvalidateArea();
}

void CGUIShape::SetFilled(const bool& bFilled)
{
    m_bFilled = bFilled;
    InvalidateArea();
}

void CGUIShape::SetTransformActive(const bool& bActive)
{
    // The transform fields are applied when DoDraw calls UpdatePoints, so each transform setter
    // only requests a redraw.
    m_bTransformActive = bActive;
    InvalidateArea();
}

void CGUIShape::SetScale(const CGUIPoint& kScale)
{
    m_kScale = kScale;
    InvalidateArea();
}

void CGUIShape::SetRotation(const float& vRotation)
{
    m_vRotation = vRotation;
    InvalidateArea();
}

void CGUIShape::SetTranslate(const CGUIPoint& kTranslate)
{
    m_kTranslate = kTranslate;
    InvalidateArea();
}

void CGUIShape::AddPoint(CGUIPoint kPoint)
{
    // The new point changes the count, so the draw array is reallocated at once rather than on the
    // next draw.
    m_kPoints.AddElement(kPoint, true);
    UpdatePoints(true);
    InvalidateArea();
}

void CGUIShape::ClearPoints()
{
    m_kPoints.SetQuantity(0, false);
    UpdatePoints(true);
    InvalidateArea();
}

CGUIPoint CGUIShape::GetPoint(unsigned int uiIndex) const
{
    // An index past the end yields a default-constructed point instead of reading outside the
    // list.
    return uiIndex < m_kPoints.GetQuantity() ? m_kPoints[uiIndex] : CGUIPoint();
}

// --- drawing ------------------------------------------------------------------------------------

void CGUIShape::UpdatePoints(bool bReallocate)
{
    const unsigned int uiCount = m_kPoints.GetQuantity();
    // The drawing array always has one entry per point: a count that
    // changed behind this call's back is rebuilt here as well, so drawing
    // can never run past the array's end.
    if (bReallocate || uiCount != m_uiDrawCount)
    {
        delete[] m_pkDrawPoints;
        m_pkDrawPoints = uiCount > 0 ? new CGUIPoint[uiCount] : nullptr;
        m_uiDrawCount = uiCount;
    }
    if (m_pkDrawPoints == nullptr)
    {
        return;
    }
    // The object's center is the pivot for rotation.
    const float vHalfW = m_vWidth * 0.5f;
    const float vHalfH = m_vHeight * 0.5f;
    // Rotation is given in degrees and converted to radians by multiplying by pi / 180.
    const float vRadians = m_vRotation * 0.017453292f;
    const float vCos = std::cos(vRadians);
    const float vSin = std::sin(vRadians);
    // The absolute origin of the object: its parent's absolute position plus its own visible
    // offset.
    const float vX = m_vXPosAbsParent + m_vXPosRelVisible;
    const float vY = m_vYPosAbsParent + m_vYPosRelVisible;
    CGUIPoint kPrevious;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        CGUIPoint kPoint = m_kPoints[i];
        // Relative mode adds each point to the previous resolved point: (10, 0), (5, 5), (0, -5)
        // become (10, 0), (15, 5), (15, 0).
        if (m_bRelative && i > 0)
        {
            kPoint.m_vX += kPrevious.m_vX;
            kPoint.m_vY += kPrevious.m_vY;
        }
        // The previous point is kept before the transform is applied, so offsets accumulate in
        // untransformed space.
        kPrevious = kPoint;
        if (m_bTransformActive)
        {
            // Scaling is about the object's top-left corner, then rotation is about the center,
            // then translation is added. Example: size 100 x 50, scale 1, rotation 90 and point
            // (100, 0) give sx 50 and sy -25, and the point ends at about (75, 75).
            const float sx = m_kScale.m_vX * kPoint.m_vX - vHalfW;
            const float sy = m_kScale.m_vY * kPoint.m_vY - vHalfH;
            kPoint.m_vX = vHalfW + sx * vCos - sy * vSin + m_kTranslate.m_vX;
            kPoint.m_vY = vHalfH + sx * vSin + sy * vCos + m_kTranslate.m_vY;
        }
        m_pkDrawPoints[i] = CGUIPoint(vX + kPoint.m_vX, vY + kPoint.m_vY);
    }
}

bool CGUIShape::DoDraw()
{
    // Positions are recomputed on every draw because the object's position or transform may have
    // changed; the array is reused when the count is unchanged.
    UpdatePoints(false);
    if (m_pkDrawPoints == nullptr)
    {
        return true;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The fill is drawn first so that the outline lies on top of it.
    if (m_bFilled)
    {
        rkGfx.SetForegroundColor(GetColor());
        rkGfx.Polygon(m_pkDrawPoints, m_uiDrawCount, true);
    }
    rkGfx.SetForegroundColor(GetBorderColor());
    rkGfx.SetLineWidth(m_vLineWidth);
    // The outline needs at least three points; with fewer, no outline is drawn.
    if (m_uiDrawCount >= 3)
    {
        rkGfx.Polygon(m_pkDrawPoints, m_uiDrawCount, false);
    }
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIShape::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUI_SHAPE_CLASS_VERSION, GUI_SHAPE_CLASS_MIN_VERSION);
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_SHAPE);
    const ColorValue_t kBorder = rkReader.ReadColor("BorderColor");
    const ColorValue_t kFill = rkReader.ReadColor("FillColor");
    const float vLineWidth = rkReader.ReadFloat("LineWidth");
    rkReader.DeleteCommentTag("Points");
    const bool bRelative = rkReader.ReadBool("Relative");
    const int iCount = rkReader.ReadInt("PointCount");
    // A count is checked before anything is allocated for it: a small
    // broken file must not make the point list huge.
    Zov_File* pkFile = rkReader.GetStreamingFile();
    const unsigned long long ullRemaining = pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
    // With no streaming file the remaining size counts as 0, so only a count of 0 passes. With 80
    // bytes left, at most 10 points pass; a negative count always fails.
    if (iCount < 0 || static_cast<unsigned long long>(iCount) > ullRemaining / cuiMinPointBytes)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIShape::ReadFromStream: Invalid point count ") + Zov_String(iCount) +
                                    " (more than the stream holds).\n");
        // The throw comes before any field changes, so a rejected file leaves the shape as it was.
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }
    Zov_TArray<CGUIPoint> kPoints(static_cast<unsigned int>(iCount), nullptr);
    for (unsigned int i = 0; i < kPoints.GetQuantity(); ++i)
    {
        kPoints[i].m_vX = rkReader.ReadFloat("X");
        kPoints[i].m_vY = rkReader.ReadFloat("Y");
    }
    rkReader.DeleteCommentTag("/Points");
    const bool bFilled = rkReader.ReadBool("Filled");
    rkReader.DeleteCommentTag("Transform");
    const bool bActive = rkReader.ReadBool("Active");
    const float vScaleX = rkReader.ReadFloat("ScaleX");
    const float vScaleY = rkReader.ReadFloat("ScaleY");
    const float vRotation = rkReader.ReadFloat("Rotation");
    const float vTranslateX = rkReader.ReadFloat("TranslateX");
    const float vTranslateY = rkReader.ReadFloat("TranslateY");
    rkReader.DeleteCommentTag("/Transform");
    rkReader.DeleteCommentTag(cpcEndTag);

    // From here on the shape takes the read values.
    SetColorProperty(INDEX_BORDERCOLOR, kBorder);
    SetColorProperty(INDEX_COLOR, kFill);
    // The old count is kept to decide whether the draw array must be reallocated.
    const unsigned int uiOldCount = m_kPoints.GetQuantity();
    m_vLineWidth = vLineWidth;
    m_bRelative = bRelative;
    m_kPoints.SetQuantity(kPoints.GetQuantity(), false);
    for (unsigned int i = 0; i < kPoints.GetQuantity(); ++i)
    {
        m_kPoints[i] = kPoints[i];
    }
    m_bFilled = bFilled;
    m_bTransformActive = bActive;
    m_kScale = CGUIPoint(vScaleX, vScaleY);
    m_vRotation = vRotation;
    m_kTranslate = CGUIPoint(vTranslateX, vTranslateY);
    // A changed count reallocates the draw array; an equal count only refreshes the positions in
    // the existing array.
    UpdatePoints(uiOldCount != m_kPoints.GetQuantity());
    InvalidateArea();
}

void CGUIShape::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SHAPE, GUI_SHAPE_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_SHAPE);
    rkWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "FillColor");
    rkWriter.WriteFloat(m_vLineWidth, "LineWidth");
    rkWriter.WriteCommentTag("Points");
    rkWriter.WriteBool(m_bRelative, "Relative");
    // The count is written before the points, and ReadFromStream checks it against the bytes left
    // before reading them.
    rkWriter.WriteInt(static_cast<int>(m_kPoints.GetQuantity()), "PointCount");
    for (unsigned int i = 0; i < m_kPoints.GetQuantity(); ++i)
    {
        rkWriter.WriteFloat(m_kPoints[i].m_vX, "X");
        rkWriter.WriteFloat(m_kPoints[i].m_vY, "Y");
    }
    rkWriter.WriteCommentTag("/Points");
    rkWriter.WriteBool(m_bFilled, "Filled");
    rkWriter.WriteCommentTag("Transform");
    rkWriter.WriteBool(m_bTransformActive, "Active");
    rkWriter.WriteFloat(m_kScale.m_vX, "ScaleX");
    rkWriter.WriteFloat(m_kScale.m_vY, "ScaleY");
    rkWriter.WriteFloat(m_vRotation, "Rotation");
    rkWriter.WriteFloat(m_kTranslate.m_vX, "TranslateX");
    rkWriter.WriteFloat(m_kTranslate.m_vY, "TranslateY");
    rkWriter.WriteCommentTag("/Transform");
    // Closes the block with the same end tag ReadFromStream removes.
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
