#ifndef GUI_ANIMATION_SIZE_H
#define GUI_ANIMATION_SIZE_H

#include "GUIAnimation.h"

/// Resizes one object from a start to a target size over the duration,
/// width and height each along its own curve (EASE_NONE leaves that side
/// alone), optionally about the object's centre. No size is set before the
/// first step: the start size shows from the first step on. Overshooting
/// curves never make a side smaller than 0.
///
/// Records: 0 the width (ATTR_WIDTH), 1 the height (ATTR_HEIGHT).
class CGUIAnimationSize : public CGUIAnimation
{
public:
    static constexpr unsigned int SIZE_ANIMATION_CLASS_VERSION = 4;
    static constexpr unsigned int SIZE_ANIMATION_CLASS_MIN_VERSION = 2;

    /// No object, duration 0, step time 0; both sides EASE_NONE from 0 to
    /// 0; the centre not kept.
    CGUIAnimationSize();
    /// Not deleted after it finishes.
    CGUIAnimationSize(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingWidth,
                      CGUIEasing::EasingType_t eEasingHeight, float vStartWidth, float vStartHeight,
                      float vTargetWidth, float vTargetHeight, bool bKeepCenterPosition, unsigned int uiDuration,
                      unsigned int uiStepTime);

    bool IsKeepingCenterPosition() const { return m_bKeepCenterPosition; }
    void SetKeepCenterPosition(bool bKeepCenterPosition) { m_bKeepCenterPosition = bKeepCenterPosition; }

    virtual void ApplyAnimation(unsigned int uiElapsedTime) override;

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    void SetRecords(const CGUIAnimatedAttribute& rkWidth, const CGUIAnimatedAttribute& rkHeight);

    bool m_bKeepCenterPosition;
};

#endif // GUI_ANIMATION_SIZE_H
