#ifndef GUI_POINT_H
#define GUI_POINT_H

/// A point in float coordinates (screen pixels, or offsets between them).
class CGUIPoint
{
public:
    CGUIPoint() : m_vX(0.0f), m_vY(0.0f) {}
    CGUIPoint(const float& vX, const float& vY) : m_vX(vX), m_vY(vY) {}
    CGUIPoint(const CGUIPoint& rkOther) = default;
    CGUIPoint& operator=(const CGUIPoint& rkOther) = default;

    /// Negates both coordinates of this point and returns it, so that
    /// Move(-kDelta) undoes Move(kDelta) on a delta that is not used again.
    CGUIPoint& operator-();

    bool operator==(const CGUIPoint& rkOther) const { return m_vX == rkOther.m_vX && m_vY == rkOther.m_vY; }
    bool operator!=(const CGUIPoint& rkOther) const { return !(*this == rkOther); }

    float m_vX;
    float m_vY;
};

#endif // GUI_POINT_H
