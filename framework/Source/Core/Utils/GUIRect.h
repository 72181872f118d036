#ifndef GUI_RECT_H
#define GUI_RECT_H

#include "GUIPoint.h"

/// Axis-parallel rectangle in float coordinates: the currency of
/// invalidation, clipping, hit testing and layout.
///
/// Coordinates are half-open: the rectangle covers x1 <= x < x2 and
/// y1 <= y < y2. It is valid ("comprehensive") only when it encloses an area,
/// so rectangles that merely touch do not overlap and a rectangle of width 0
/// covers nothing. Operations that keep the corners keep the flag as well;
/// only Assign (and what is built on it) recomputes it.
class CGUIRect
{
public:
    enum ExpandDirection_t
    {
        EXPAND_HORIZONTAL = 0,
        EXPAND_VERTICAL = 1,
        EXPAND_ALL = 2
    };

    /// All corners 0, not valid.
    CGUIRect();
    CGUIRect(const float& vX1, const float& vY1, const float& vX2, const float& vY2);
    CGUIRect(const CGUIPoint& kTopLeft, const float& vWidth, const float& vHeight);
    CGUIRect(const CGUIPoint& kTopLeft, const CGUIPoint& kBottomRight);
    CGUIRect(const CGUIRect& rkOther) = default;
    CGUIRect& operator=(const CGUIRect& rkOther) = default;

    /// Sets the corners; valid when x1 < x2 and y1 < y2 (a NaN makes it invalid).
    void Assign(const float& vX1, const float& vY1, const float& vX2, const float& vY2);
    void Assign(const CGUIPoint& kTopLeft, const float& vWidth, const float& vHeight);

    float GetX1() const { return m_vX1; }
    float GetY1() const { return m_vY1; }
    float GetX2() const { return m_vX2; }
    float GetY2() const { return m_vY2; }
    float GetWidth() const { return m_vX2 - m_vX1; }
    float GetHeight() const { return m_vY2 - m_vY1; }
    CGUIPoint GetTopLeft() const { return CGUIPoint(m_vX1, m_vY1); }
    CGUIPoint GetBottomRight() const { return CGUIPoint(m_vX2, m_vY2); }
    CGUIPoint GetCenter() const;
    bool IsComprehensive() const { return m_bComprehensive; }

    /// Keep the top-left corner; the flag is recomputed.
    void SetWidth(const float& vWidth);
    void SetHeight(const float& vHeight);

    /// Valid and x1 <= x < x2 and y1 <= y < y2.
    bool IsInside(const float& vX, const float& vY) const;
    bool IsInside(const CGUIPoint& kPoint) const { return IsInside(kPoint.m_vX, kPoint.m_vY); }

    /// Both valid and sharing an area; touching edges are no overlap.
    bool Overlaps(const CGUIRect& rkOther) const;

    /// Smallest rectangle holding both; an invalid operand counts as nothing.
    CGUIRect& Union(const CGUIRect& rkOther);

    /// Common area. An invalid result keeps the computed corners.
    CGUIRect& InterSect(const CGUIRect& rkOther);

    /// Reorders the corners of a rectangle flagged valid whose corners are
    /// out of order (after moves or setters) and recomputes the flag.
    void Normalise();

    /// Adds the offset to both corners; the flag is unchanged.
    CGUIRect& Move(const CGUIPoint& kDelta);
    CGUIRect& Move(float vDX, float vDY);

    /// Puts the top-left corner at (x, y) keeping the size; the flag is unchanged.
    void MoveTo(float vX, float vY);

    /// Grows by vMargin on both sides along the given direction(s), or shrinks
    /// for a negative margin; the flag is recomputed.
    void Expand(const float& vMargin, ExpandDirection_t eDirection = EXPAND_ALL);

    /// Corners and flag equal.
    bool operator==(const CGUIRect& rkOther) const;
    bool operator!=(const CGUIRect& rkOther) const { return !(*this == rkOther); }

    /// Stream form: "ClassVersion" 1, then "X", "Y", "Width", "Height".
    void WriteToStream() const;

    /// Reads the stream form. All four numbers are read before the rectangle
    /// changes, so a failing stream leaves it as it was. A class version it
    /// does not know is logged and throws CGUIStreamingException.
    void ReadFromStream();

private:
    bool m_bComprehensive;
    float m_vX1;
    float m_vY1;
    float m_vX2;
    float m_vY2;
};

#endif // GUI_RECT_H
