/*
 * Implements the float rectangle. Its four corners carry a validity flag that Assign recomputes.
 * On top of that sit half-open hit testing, overlap, union and intersection that treat invalid
 * operands as empty, moves, growth and a versioned stream form. Every constructor except the
 * default one funnels into Assign, so the flag matches the corners it was given. Move and MoveTo
 * shift the corners without touching the flag. The stream stores origin plus size, and reading
 * rebuilds the corners through Assign.
 */
#include "GUIRect.h"

#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

namespace
{
const unsigned int cuiRectClassVersion = 1;
}

// All corners 0 and the flag false, which is what Assign would compute too, because 0 < 0 fails.
CGUIRect::CGUIRect() : m_bComprehensive(false), m_vX1(0.0f), m_vY1(0.0f), m_vX2(0.0f), m_vY2(0.0f)
{
}

// Every member is written through Assign, so the flag always agrees with the corners given here.
CGUIRect::CGUIRect(const float& vX1, const float& vY1, const float& vX2, const float& vY2)
{
    Assign(vX1, vY1, vX2, vY2);
}

CGUIRect::CGUIRect(const CGUIPoint& kTopLeft, const float& vWidth, const float& vHeight)
{
    Assign(kTopLeft, vWidth, vHeight);
}

CGUIRect::CGUIRect(const CGUIPoint& kTopLeft, const CGUIPoint& kBottomRight)
{
    Assign(kTopLeft.m_vX, kTopLeft.m_vY, kBottomRight.m_vX, kBottomRight.m_vY);
}

void CGUIRect::Assign(const float& vX1, const float& vY1, const float& vX2, const float& vY2)
{
    m_vX1 = vX1;
    m_vY1 = vY1;
    m_vX2 = vX2;
    m_vY2 = vY2;
    // Written as "less than" so that any NaN makes the rectangle invalid.
    m_bComprehensive = (vX1 < vX2) && (vY1 < vY2);
}

void CGUIRect::Assign(const CGUIPoint& kTopLeft, const float& vWidth, const float& vHeight)
{
    // Top-left (10, 20) with width 30 and height -5 gives the corners (10, 20) and (40, 15), which
    // is invalid because 20 < 15 fails.
    Assign(kTopLeft.m_vX, kTopLeft.m_vY, kTopLeft.m_vX + vWidth, kTopLeft.m_vY + vHeight);
}

CGUIPoint CGUIRect::GetCenter() const
{
    // Halves first: the sum of two large corners could overflow to infinity.
    return CGUIPoint(m_vX1 * 0.5f + m_vX2 * 0.5f, m_vY1 * 0.5f + m_vY2 * 0.5f);
}

void CGUIRect::SetWidth(const float& vWidth)
{
    // A width of 0 makes x2 equal to x1, so the rectangle becomes invalid.
    Assign(m_vX1, m_vY1, m_vX1 + vWidth, m_vY2);
}

void CGUIRect::SetHeight(const float& vHeight)
{
    Assign(m_vX1, m_vY1, m_vX2, m_vY1 + vHeight);
}

bool CGUIRect::IsInside(const float& vX, const float& vY) const
{
    // The right and bottom edges are excluded: (0,0)-(10,10) contains (0, 0) but not (10, 5).
    return m_bComprehensive && m_vX1 <= vX && vX < m_vX2 && m_vY1 <= vY && vY < m_vY2;
}

bool CGUIRect::Overlaps(const CGUIRect& rkOther) const
{
    if (!m_bComprehensive || !rkOther.m_bComprehensive)
    {
        return false;
    }
    // The comparisons are strict, so (0,0)-(10,10) and (10,0)-(20,10), which share only the edge x
    // = 10, fail on 10 < 10.
    return rkOther.m_vX1 < m_vX2 && rkOther.m_vX2 > m_vX1 && rkOther.m_vY1 < m_vY2 && rkOther.m_vY2 > m_vY1;
}

CGUIRect& CGUIRect::Union(const CGUIRect& rkOther)
{
    if (!rkOther.m_bComprehensive)
    {
        return *this;
    }
    if (!m_bComprehensive)
    {
        *this = rkOther;
        return *this;
    }
    // Only outward moves of the corners happen here, so a valid rectangle stays valid and the flag
    // needs no update.
    if (rkOther.m_vX1 < m_vX1)
    {
        m_vX1 = rkOther.m_vX1;
    }
    if (rkOther.m_vY1 < m_vY1)
    {
        m_vY1 = rkOther.m_vY1;
    }
    if (rkOther.m_vX2 > m_vX2)
    {
        m_vX2 = rkOther.m_vX2;
    }
    if (rkOther.m_vY2 > m_vY2)
    {
        m_vY2 = rkOther.m_vY2;
    }
    return *this;
}

CGUIRect& CGUIRect::InterSect(const CGUIRect& rkOther)
{
    if (!m_bComprehensive)
    {
        // An invalid rectangle stays invalid and keeps its corners.
        return *this;
    }
    if (!rkOther.m_bComprehensive)
    {
        m_bComprehensive = false;
        return *this;
    }
    if (rkOther.m_vX1 > m_vX1)
    {
        m_vX1 = rkOther.m_vX1;
    }
    if (rkOther.m_vY1 > m_vY1)
    {
        m_vY1 = rkOther.m_vY1;
    }
    if (rkOther.m_vX2 < m_vX2)
    {
        m_vX2 = rkOther.m_vX2;
    }
    if (rkOther.m_vY2 < m_vY2)
    {
        m_vY2 = rkOther.m_vY2;
    }
    // (0,0)-(10,10) intersected with (20,0)-(30,10) gives x1 = 20 and x2 = 10, so it is flagged
    // invalid and keeps those crossed corners.
    if (m_vX1 >= m_vX2 || m_vY1 >= m_vY2)
    {
        m_bComprehensive = false;
    }
    return *this;
}

void CGUIRect::Normalise()
{
    // Corners already in order, and rectangles flagged invalid, are left as they are.
    if ((m_vX1 < m_vX2 && m_vY1 < m_vY2) || !m_bComprehensive)
    {
        return;
    }
    // Corners (10, 0) and (0, 5) give left 0 and right 10. Equal coordinates stay equal, so Assign
    // then leaves a zero-width rectangle invalid.
    const float vLeft = (m_vX2 < m_vX1) ? m_vX2 : m_vX1;
    const float vRight = (m_vX2 < m_vX1) ? m_vX1 : m_vX2;
    const float vTop = (m_vY2 < m_vY1) ? m_vY2 : m_vY1;
    const float vBottom = (m_vY2 < m_vY1) ? m_vY1 : m_vY2;
    Assign(vLeft, vTop, vRight, vBottom);
}

CGUIRect& CGUIRect::Move(const CGUIPoint& kDelta)
{
    return Move(kDelta.m_vX, kDelta.m_vY);
}

CGUIRect& CGUIRect::Move(float vDX, float vDY)
{
    m_vX1 += vDX;
    m_vY1 += vDY;
    m_vX2 += vDX;
    m_vY2 += vDY;
    return *this;
}

void CGUIRect::MoveTo(float vX, float vY)
{
    // The size is taken from the current corners, whether or not the rectangle is valid.
    const float vWidth = m_vX2 - m_vX1;
    const float vHeight = m_vY2 - m_vY1;
    m_vX1 = vX;
    m_vY1 = vY;
    m_vX2 = vX + vWidth;
    m_vY2 = vY + vHeight;
}

void CGUIRect::Expand(const float& vMargin, ExpandDirection_t eDirection)
{
    // A margin of 2 in every direction turns (0,0)-(10,10) into (-2,-2)-(12,12). A margin of -6
    // gives (6,6)-(4,4), which Assign flags invalid.
    const float vDX = (eDirection == EXPAND_VERTICAL) ? 0.0f : vMargin;
    const float vDY = (eDirection == EXPAND_HORIZONTAL) ? 0.0f : vMargin;
    Assign(m_vX1 - vDX, m_vY1 - vDY, m_vX2 + vDX, m_vY2 + vDY);
}

bool CGUIRect::operator==(const CGUIRect& rkOther) const
{
    // Two invalid rectangles with different corners compare unequal.
    return m_bComprehensive == rkOther.m_bComprehensive && m_vX1 == rkOther.m_vX1 && m_vY1 == rkOther.m_vY1 &&
           m_vX2 == rkOther.m_vX2 && m_vY2 == rkOther.m_vY2;
}

void CGUIRect::WriteToStream() const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<int>(cuiRectClassVersion), "ClassVersion");
    rkWriter.WriteFloat(m_vX1, "X");
    rkWriter.WriteFloat(m_vY1, "Y");
    // Width and height are stored instead of x2 and y2.
    rkWriter.WriteFloat(m_vX2 - m_vX1, "Width");
    rkWriter.WriteFloat(m_vY2 - m_vY1, "Height");
}

void CGUIRect::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Unsigned, as for every class version: a negative one counts as newer.
    const unsigned int uiVersion = static_cast<unsigned int>(rkReader.ReadInt("ClassVersion"));
    // Versions 0 and 1 are read.
    if (uiVersion > cuiRectClassVersion)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIRect::ReadFromStream: Incompatible class version! Current version is " +
                                    Zov_String(cuiRectClassVersion) + ", read version is " + Zov_String(uiVersion) +
                                    ".\n");
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }
    const float vX = rkReader.ReadFloat("X");
    const float vY = rkReader.ReadFloat("Y");
    const float vWidth = rkReader.ReadFloat("Width");
    const float vHeight = rkReader.ReadFloat("Height");
    // X 5 with Width 10 gives x2 = 15. The flag comes from the rebuilt corners, not from the
    // stream.
    Assign(vX, vY, vX + vWidth, vY + vHeight);
}
