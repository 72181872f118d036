#ifndef GUI_ANIMATED_ATTRIBUTE_H
#define GUI_ANIMATED_ATTRIBUTE_H

#include "GUIEasing.h"
#include "Zov_Types.h"

/// One value an animation changes: which attribute of the object, along
/// which curve, from which start to which target value. A plain copyable
/// value; animations keep copies of it in their attribute lists.
class CGUIAnimatedAttribute
{
public:
    /// Stored in one byte.
    enum AnimatedAttribute_t : signed char
    {
        ATTR_NONE = -1,
        ATTR_XPOS = 0,
        ATTR_FIRST = ATTR_XPOS,
        ATTR_YPOS = 1,
        ATTR_WIDTH = 2,
        ATTR_HEIGHT = 3,
        ATTR_ALPHA = 4,
        ATTR_COUNT = 5
    };

    CGUIAnimatedAttribute()
        : m_eAttributeType(ATTR_NONE), m_eEasingType(CGUIEasing::EASE_NONE), m_vStartValue(0), m_vTargetValue(0)
    {
    }
    CGUIAnimatedAttribute(AnimatedAttribute_t eAttributeType, CGUIEasing::EasingType_t eEasingType,
                          Zov_Value vStartValue, Zov_Value vTargetValue)
        : m_eAttributeType(eAttributeType), m_eEasingType(eEasingType), m_vStartValue(vStartValue),
          m_vTargetValue(vTargetValue)
    {
    }

    /// Attributes are equal when they change the same attribute the same way.
    bool operator==(const CGUIAnimatedAttribute& rkOther) const
    {
        return m_eAttributeType == rkOther.m_eAttributeType && m_eEasingType == rkOther.m_eEasingType &&
               m_vStartValue == rkOther.m_vStartValue && m_vTargetValue == rkOther.m_vTargetValue;
    }

    AnimatedAttribute_t GetAttributeType() const { return m_eAttributeType; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }
    void SetEasingType(CGUIEasing::EasingType_t eEasingType) { m_eEasingType = eEasingType; }
    Zov_Value GetStartValue() const { return m_vStartValue; }
    void SetStartValue(Zov_Value vStartValue) { m_vStartValue = vStartValue; }
    Zov_Value GetTargetValue() const { return m_vTargetValue; }
    void SetTargetValue(Zov_Value vTargetValue) { m_vTargetValue = vTargetValue; }

private:
    AnimatedAttribute_t m_eAttributeType;
    CGUIEasing::EasingType_t m_eEasingType;
    Zov_Value m_vStartValue;
    Zov_Value m_vTargetValue;
};

#endif // GUI_ANIMATED_ATTRIBUTE_H
