/*
 * Negates a point in place, returning the same object for chaining.
 */
#include "GUIPoint.h"

CGUIPoint& CGUIPoint::operator-()
{
    m_vX = -m_vX;
    m_vY = -m_vY;
    return *this;
}
