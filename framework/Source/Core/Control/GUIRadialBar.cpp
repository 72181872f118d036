/*
 * Draws the range's level as a ring segment through the component manager's graphics wrapper:
 * first the whole sweep from the start to the end angle in the unfilled colour, then the filled
 * share on top. FillAngles turns the range's level and base into two angles, and DrawSegment draws
 * them as a ring of the bar width or as an arc. Init and both angle setters keep m_vTotalAngle
 * equal to |start - end|, and CopyAttributes copies it. ReadFromStream reads the abstract bar's
 * block, then the "GUIRadialBar" block, into locals, and assigns members only after the closing
 * tag was read.
 */
#include "GUIRadialBar.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Defaults of the two colour slots, registered by Init.
const unsigned int cuiUnfilledDefault = 0xFF888888u;
const unsigned int cuiFilledDefault = 0xFFFF0000u;

/// A number read from a file: NaN and infinities become 0.
float Finite(float vValue)
{
    return std::isfinite(vValue) ? vValue : 0.0f;
}
} // namespace

CGUIRadialBar::CGUIRadialBar()
    : CGUIAbstractBar(), CGUIColorPropertyObserver(), m_bUseArcs(false), m_bCenterFilled(false), m_vBarWidth(20.0f),
      m_vStartAngle(180.0f), m_vEndAngle(0.0f), m_vTotalAngle(180.0f)
{
    // Runs after the member defaults, so the total angle becomes |180 - 0| = 180.
    Init();
}

CGUIRadialBar::CGUIRadialBar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                             const float& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_bUseArcs(false),
      m_bCenterFilled(false), m_vBarWidth(20.0f), m_vStartAngle(180.0f), m_vEndAngle(0.0f), m_vTotalAngle(180.0f)
{
    Init();
}

CGUIRadialBar::CGUIRadialBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

CGUIRadialBar::CGUIRadialBar(const CGUIRadialBar& rkOther)
    : CGUIAbstractBar(rkOther), CGUIColorPropertyObserver(), m_bUseArcs(rkOther.m_bUseArcs),
      m_bCenterFilled(rkOther.m_bCenterFilled), m_vBarWidth(20.0f), m_vStartAngle(180.0f), m_vEndAngle(0.0f),
      m_vTotalAngle(180.0f)
{
    // Init registers both slots with their defaults; CopyAttributes then overwrites them and the
    // angles with the source's. The arcs and centre flags come from the initialiser list, since
    // CopyAttributes leaves them alone.
    Init();
    CopyAttributes(rkOther);
}

CGUIRadialBar& CGUIRadialBar::operator=(const CGUIRadialBar& rkOther)
{
    if (this != &rkOther)
    {
        // Only the object part is assigned here; the attributes follow through CopyAttributes.
        CGUIObject::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIRadialBar::~CGUIRadialBar()
{
}

void CGUIRadialBar::Init()
{
    SetXMLTag(XMLTAG_RADIALBAR);
    AddColorProperty(INDEX_UNFILLEDCOLOR, false, cuiUnfilledDefault, DUMMY_PROPERTY);
    AddColorProperty(INDEX_FILLEDCOLOR, false, cuiFilledDefault, DUMMY_PROPERTY);
    // Keeps the cached total in step with the angles just initialised.
    m_vTotalAngle = std::fabs(m_vStartAngle - m_vEndAngle);
}

void CGUIRadialBar::CopyAttributes(const CGUIRadialBar& rkSource)
{
    SetColorProperty(INDEX_UNFILLEDCOLOR, rkSource.GetColorProperty(INDEX_UNFILLEDCOLOR));
    SetColorProperty(INDEX_FILLEDCOLOR, rkSource.GetColorProperty(INDEX_FILLEDCOLOR));
    m_vBarWidth = rkSource.m_vBarWidth;
    m_vStartAngle = rkSource.m_vStartAngle;
    m_vEndAngle = rkSource.m_vEndAngle;
    m_vTotalAngle = rkSource.m_vTotalAngle;
}

void CGUIRadialBar::SetStartAngle(const Zov_Value& vAngle)
{
    m_vStartAngle = vAngle;
    // Example: start 0, end 270 gives a total of 270; start 180, end 0 gives 180.
    m_vTotalAngle = std::fabs(m_vStartAngle - m_vEndAngle);
}

void CGUIRadialBar::SetEndAngle(const Zov_Value& vAngle)
{
    m_vEndAngle = vAngle;
    m_vTotalAngle = std::fabs(m_vStartAngle - m_vEndAngle);
}

// --- drawing ----------------------------------------------------------------------------------

CGUIRect CGUIRadialBar::DrawRect() const
{
    // The whole object in absolute coordinates; both the unfilled and the filled segment use this
    // rectangle.
    return GetAbsRect();
}

void CGUIRadialBar::FillAngles(Zov_Value& rvFrom, Zov_Value& rvTo) const
{
    // Example: level 0.25 with start 180 and end 0 gives a sweep of 0.25 * 180 = 45.
    const Zov_Value vSweep = m_kRange.GetLevel() * std::fabs(m_vEndAngle - m_vStartAngle);
    if (m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM)
    {
        rvFrom = m_vEndAngle;
        // Base at the maximum, start 180, end 0, sweep 45: from 0 to 0 + 45 = 45, so the fill
        // grows from the end angle.
        rvTo = m_vStartAngle >= m_vEndAngle ? m_vEndAngle + vSweep : m_vEndAngle - vSweep;
    }
    else
    {
        // Towards the end angle: a bar whose start lies below its end fills
        // upwards, inside the bar.
        rvFrom = m_vStartAngle;
        // Base at the minimum with the same numbers: 0 >= 180 fails, so the fill runs from 180 to
        // 180 - 45 = 135.
        rvTo = m_vEndAngle >= m_vStartAngle ? m_vStartAngle + vSweep : m_vStartAngle - vSweep;
    }
}

void CGUIRadialBar::UseColor(unsigned int uiIndex) const
{
    // Sets the wrapper's foreground colour to the slot's current value; each draw call that
    // follows uses it.
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(GetColorValue(uiIndex));
}

void CGUIRadialBar::DrawSegment(const CGUIRect& kRect, Zov_Value vFrom, Zov_Value vTo) const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (m_bUseArcs)
    {
        // The arc call gets no bar width, so m_vBarWidth only matters for rings.
        rkGfx.Arc(kRect, vFrom, vTo, 0.0f, true);
    }
    else
    {
        rkGfx.Ring(kRect, m_vBarWidth, vFrom, vTo, 0.0f, true);
    }
}

void CGUIRadialBar::DrawUnfilled()
{
    UseColor(INDEX_UNFILLEDCOLOR);
    // The full sweep, independent of the level.
    DrawSegment(DrawRect(), m_vStartAngle, m_vEndAngle);
}

void CGUIRadialBar::DrawFilled()
{
    Zov_Value vFrom = 0.0f;
    Zov_Value vTo = 0.0f;
    FillAngles(vFrom, vTo);
    UseColor(INDEX_FILLEDCOLOR);
    DrawSegment(DrawRect(), vFrom, vTo);
}

bool CGUIRadialBar::DoDraw()
{
    // Unfilled first, so the filled part is painted over it.
    DrawUnfilled();
    DrawFilled();
    return true;
}

// --- streaming --------------------------------------------------------------------------------

void CGUIRadialBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Minimum and maximum version are both 1.
    ReadStreamingHeader(GUIRADIALBAR_CLASS_VERSION, GUIRADIALBAR_CLASS_VERSION);
    // The abstract bar's block comes first, the same order WriteToStream writes it in.
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_RADIALBAR);
    const ColorValue_t kUnfilled = rkReader.ReadColor("UnfilledColor");
    const ColorValue_t kFilled = rkReader.ReadColor("FilledColor");
    const bool bUseArcs = rkReader.ReadBool("UseArcs");
    const float vBarWidth = rkReader.ReadFloat("BarWidth");
    const float vStartAngle = rkReader.ReadFloat("StartAngle");
    const float vEndAngle = rkReader.ReadFloat("EndAngle");
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_RADIALBAR);

    // Colours first: a property the properties refuse throws before the
    // rest changes.
    SetColorProperty(INDEX_UNFILLEDCOLOR, kUnfilled);
    SetColorProperty(INDEX_FILLEDCOLOR, kFilled);
    m_bUseArcs = bUseArcs;
    // Finite turns NaN or infinities into 0, so later angle and size maths never sees them.
    m_vBarWidth = Finite(vBarWidth);
    m_vStartAngle = Finite(vStartAngle);
    // Called last so that the total angle is recomputed with the start angle just assigned.
    SetEndAngle(Finite(vEndAngle));
}

void CGUIRadialBar::WriteToStream(bool /*bWriteClassID*/)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Passes false and class ID 0, and no footer is written here; the subclass writes its own
    // header and footer around this block.
    WriteStreamingHeader(false, XMLTAG_CONTROLCLASSID, 0, GUIRADIALBAR_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_RADIALBAR);
    // Writes the colour slot as GetColorProperty returns it, not the resolved value from
    // GetColorValue.
    rkWriter.WriteColor(GetColorProperty(INDEX_UNFILLEDCOLOR), "UnfilledColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_FILLEDCOLOR), "FilledColor");
    rkWriter.WriteBool(m_bUseArcs, "UseArcs");
    rkWriter.WriteFloat(m_vBarWidth, "BarWidth");
    rkWriter.WriteFloat(m_vStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_vEndAngle, "EndAngle");
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_RADIALBAR);
}
