#ifndef GUI_ANIMATION_ATTRIBUTE_H
#define GUI_ANIMATION_ATTRIBUTE_H

#include "GUIAnimation.h"

/// Drives one chosen attribute of one object (position, size or alpha)
/// along one curve. A record with EASE_NONE only invalidates the object.
/// Whenever the animation stops running, its object is made visible.
///
/// Records: exactly one, index 0.
class CGUIAnimationAttribute : public CGUIAnimation
{
public:
    static constexpr unsigned int ANIMATION_ATTRIBUTE_CLASS_VERSION = 1;

    /// One record (ATTR_NONE, EASE_NONE, 0, 0).
    CGUIAnimationAttribute();
    /// Step time 10 ms, not deleted after it finishes.
    CGUIAnimationAttribute(CGUIObject* pkAnimatedObject, const unsigned int& uiDuration,
                           const CGUIAnimatedAttribute::AnimatedAttribute_t& eTargetAttribute,
                           const CGUIEasing::EasingType_t& eEasingType, const float& vStartValue,
                           const float& vTargetValue);

    virtual void ApplyAnimation(unsigned int uiElapsedTime) override;
    virtual void OnStatusChanged(AnimationStatus_t eStatus) override;

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    void SetRecord(const CGUIAnimatedAttribute& rkRecord);
};

#endif // GUI_ANIMATION_ATTRIBUTE_H
