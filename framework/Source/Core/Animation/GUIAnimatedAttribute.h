#ifndef GUI_ANIMATED_ATTRIBUTE_H
#define GUI_ANIMATED_ATTRIBUTE_H

#include "GUIEasing.h"
#include "Zov_Types.h"

class CGUIObject;

/// One value an animation changes: which attribute of the object, along
/// which curve, from which start to which target value. A plain copyable
/// value; animations keep copies of it in their attribute lists.
///
/// Times are milliseconds of the framework timer; positions are relative to
/// the object's parent, sizes in pixels, alpha 0 (transparent) to 255
/// (opaque), all carried as floats.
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
    CGUIAnimatedAttribute(const AnimatedAttribute_t& eAttributeType, const CGUIEasing::EasingType_t& eEasingType,
                          const Zov_Value& vStartValue, const Zov_Value& vTargetValue)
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
    void SetEasingType(const CGUIEasing::EasingType_t& eEasingType) { m_eEasingType = eEasingType; }
    Zov_Value GetStartValue() const { return m_vStartValue; }
    void SetStartValue(const Zov_Value& vStartValue) { m_vStartValue = vStartValue; }
    Zov_Value GetTargetValue() const { return m_vTargetValue; }
    void SetTargetValue(const Zov_Value& vTargetValue) { m_vTargetValue = vTargetValue; }

    /// The value uiElapsedTime ms after the start of an animation lasting
    /// uiDuration ms: the easing curve from the start to the target value,
    /// with the time clamped to the duration. EASE_NONE (and a duration of
    /// 0) gives the start value; a curve at or past a duration above 0 gives
    /// exactly the target value, whatever the float rounding of the curve.
    Zov_Value GetValueAt(unsigned int uiElapsedTime, unsigned int uiDuration) const;

    /// Unless the easing is EASE_NONE: applies the value at uiElapsedTime
    /// (GetValueAt) to the object's attribute of this record (ApplyValue).
    void ApplyEasedValue(CGUIObject& rkObject, unsigned int uiElapsedTime, unsigned int uiDuration) const;

    /// Sets the object's attribute to vValue with the object's own setter:
    /// SetRelXPos, SetRelYPos, SetWidth, SetHeight or SetAlpha. A width or
    /// height below 0 (an overshooting curve) is set as 0; the alpha is the
    /// low 8 bits of the value truncated toward zero (256 gives 0, -1 gives
    /// 255). A value that is not finite, ATTR_NONE and any other attribute
    /// change nothing.
    static void ApplyValue(CGUIObject& rkObject, AnimatedAttribute_t eAttribute, Zov_Value vValue);

    /// The object's present value of the attribute (0 for ATTR_NONE and any
    /// other attribute).
    static Zov_Value GetObjectValue(const CGUIObject& rkObject, AnimatedAttribute_t eAttribute);

    /// The alpha for a value: the low 8 bits of the value truncated toward
    /// zero. Not defined for values that are not finite.
    static unsigned char AlphaOf(Zov_Value vValue);

    /// An attribute number read from a stream; numbers that name no
    /// attribute are ATTR_NONE, so they change nothing.
    static AnimatedAttribute_t AttributeFromInt(int iValue);
    /// An easing number read from a stream; numbers that name no curve are
    /// EASE_NONE, so they leave the attribute alone.
    static CGUIEasing::EasingType_t EasingFromInt(int iValue);

    /// The easing as Int under pcEasingTag, the start value as Float under
    /// pcStartTag and the target value as Float under pcTargetTag, through
    /// the active stream writer.
    void WriteValues(const char* pcEasingTag, const char* pcStartTag, const char* pcTargetTag) const;
    /// Reads what WriteValues writes from the active stream reader; nothing
    /// changes when the reader throws.
    void ReadValues(const char* pcEasingTag, const char* pcStartTag, const char* pcTargetTag);
    /// Reads two records whose values are interleaved, as older streams hold
    /// them: both easings (Int), both start values, both target values
    /// (Float), each under its tag in apcTags in this order. Neither record
    /// changes when the reader throws.
    static void ReadInterleaved(CGUIAnimatedAttribute& rkFirst, CGUIAnimatedAttribute& rkSecond,
                                const char* const (&apcTags)[6]);
    /// WriteValues with "EasingType" between the comment tags pcBlockTag and
    /// "/" + pcBlockTag.
    void WriteBlock(const char* pcBlockTag, const char* pcStartTag, const char* pcTargetTag) const;
    /// Reads what WriteBlock writes.
    void ReadBlock(const char* pcBlockTag, const char* pcStartTag, const char* pcTargetTag);

private:
    AnimatedAttribute_t m_eAttributeType;
    CGUIEasing::EasingType_t m_eEasingType;
    Zov_Value m_vStartValue;
    Zov_Value m_vTargetValue;
};

#endif // GUI_ANIMATED_ATTRIBUTE_H
