#ifndef GUI_ANIMATION_STD_GUI_OBJECT_H
#define GUI_ANIMATION_STD_GUI_OBJECT_H

#include "GUIAnimation.h"

/// Animates the position, size and alpha of one object together, each of
/// the five switched on or off on its own.
///
/// Record i animates attribute i (ATTR_XPOS, ATTR_YPOS, ATTR_WIDTH,
/// ATTR_HEIGHT, ATTR_ALPHA). Every step sets every enabled attribute, also
/// one with EASE_NONE, which is held at its start value. Widths and heights
/// below 0 from overshooting curves are set as 0.
class CGUIAnimationStdGUIObject : public CGUIAnimation
{
public:
    static constexpr unsigned int STDGUIOBJECT_ANIMATION_CLASS_VERSION = 2;
    static constexpr unsigned int NUM_ATTRIBUTES = CGUIAnimatedAttribute::ATTR_COUNT;
    /// The stream tags of the five records, in record order.
    static const char* const XMLTAG_ATTRIBUTES[NUM_ATTRIBUTES];

    /// All five records enabled, EASE_LINEAR from 0 to 0.
    CGUIAnimationStdGUIObject();
    /// All five records enabled with eEasing; start and target both the
    /// object's present values, so nothing changes until targets are set.
    /// Not deleted after it finishes.
    CGUIAnimationStdGUIObject(CGUIObject* pkAnimatedObject, const CGUIEasing::EasingType_t& eEasing,
                              const unsigned int& uiDuration, const unsigned int& uiStepTime);

    /// The start (target) values of all five records become the object's
    /// relative x, relative y, width, height and alpha; null does nothing.
    void SetStartValues(const CGUIObject* pkObject);
    void SetTargetValues(const CGUIObject* pkObject);

    /// Record n; n must be below NUM_ATTRIBUTES, otherwise a CGUIException
    /// is thrown.
    void SetStartValueForNthAttribute(const unsigned int& uiN, const float& vValue);
    float GetStartValueForNthAttribute(const unsigned int& uiN) const;
    void SetTargetValueForNthAttribute(const unsigned int& uiN, const float& vValue);
    float GetTargetValueForNthAttribute(const unsigned int& uiN) const;
    void SetEasingForNthAttribute(const unsigned int& uiN, const CGUIEasing::EasingType_t& eEasing);
    CGUIEasing::EasingType_t GetEasingForNthAttribute(const unsigned int& uiN) const;

    /// Switches record n on or off; a larger n is ignored (and reads off).
    void SetEnabledNthAttribute(const unsigned int& uiN, const bool& bEnabled);
    bool GetEnabledNthAttribute(const unsigned int& uiN) const;

    /// With an object: sets its attribute n to vValue and invalidates it
    /// (a larger n sets nothing).
    void SetAnimatedObjectNthAttribute(const unsigned int& uiN, const float& vValue);
    /// The object's present value of attribute n; 0 without object or for
    /// a larger n.
    float GetAnimatedObjectNthAttribute(const unsigned int& uiN) const;

    virtual void ApplyAnimation(unsigned int uiElapsedTime) override;

    /// Version 1 streams hold a count of records; a count above
    /// NUM_ATTRIBUTES or below 0 is refused with CGUIStreamingException.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    void Init(const CGUIEasing::EasingType_t& eEasing);
    /// The record of attribute uiN; throws for uiN out of range.
    CGUIAnimatedAttribute Record(const unsigned int& uiN) const;
    void SetValues(const CGUIObject* pkObject, bool bStart);

    CGUIAnimatedAttribute::AnimatedAttribute_t m_eType[NUM_ATTRIBUTES];
    bool m_bEnabled[NUM_ATTRIBUTES];
};

#endif // GUI_ANIMATION_STD_GUI_OBJECT_H
