#ifndef GUI_ANIMATION_MOVE_H
#define GUI_ANIMATION_MOVE_H

#include "GUIAnimation.h"

/// Moves one object from a start to a target position (relative to its
/// parent) over the duration, each axis along its own curve. An axis whose
/// easing is EASE_NONE is left alone.
///
/// Records: 0 the x position (ATTR_XPOS), 1 the y position (ATTR_YPOS).
class CGUIAnimationMove : public CGUIAnimation
{
public:
    static constexpr unsigned int MOVE_ANIMATION_CLASS_VERSION = 3;
    static constexpr unsigned int MOVE_ANIMATION_CLASS_MIN_VERSION = 2;

    /// No object, duration 0, step time 0; both axes EASE_NONE from 0 to 0.
    CGUIAnimationMove();
    /// With bUseCurrentPosition the start is the object's present relative
    /// position instead of (vStartX, vStartY) (without an object the given
    /// start stays). Not deleted after it finishes.
    CGUIAnimationMove(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                      CGUIEasing::EasingType_t eEasingY, float vStartX, float vStartY, float vTargetX,
                      float vTargetY, unsigned int uiDuration, bool bUseCurrentPosition, unsigned int uiStepTime);

    void SetStartPos(float vStartX, float vStartY);
    void SetTargetPos(float vTargetX, float vTargetY);

    /// Puts the object on the start of every eased axis.
    virtual void InitAttributes() override;
    virtual void ApplyAnimation(unsigned int uiElapsedTime) override;

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    void SetRecords(const CGUIAnimatedAttribute& rkX, const CGUIAnimatedAttribute& rkY);
    /// Sets the start or the target (pfnSet) of both records.
    void SetPositions(void (CGUIAnimatedAttribute::*pfnSet)(const Zov_Value&), float vX, float vY);
};

#endif // GUI_ANIMATION_MOVE_H
