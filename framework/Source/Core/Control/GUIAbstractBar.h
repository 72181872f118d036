#ifndef GUI_ABSTRACT_BAR_H
#define GUI_ABSTRACT_BAR_H

#include <cstdint>

#include "GUIObject.h"
#include "GUIRange.h"
#include "Zov_Types.h"

/// The common base of every control that shows or edits one integer value
/// inside limits (sliders, bars, knob, gauge). It owns the value as a range,
/// turns every change of the value into one notification of the data-pool
/// connector and one redraw (a subclass may take the redraw over through
/// OnValueChange), and can move the value towards a target in timed steps.
///
/// Never created on its own: no class ID, no factory entry; its stream
/// fields are the first part of a subclass's stream. GUI thread only.
class CGUIAbstractBar : public CGUIObject
{
public:
    static constexpr unsigned int GUIABSTRACTBAR_CLASS_VERSION = 4;
    static constexpr unsigned int GUIABSTRACTBAR_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_ABSTRACTBAR = "GUIAbstractBar";
    static constexpr const char* XMLTAG_ANIMATIONSPEED = "AnimationSpeed";
    static constexpr const char* XMLTAG_ANIMATIONINTERVAL = "AnimationInterval";

    /// Value 0 in 0 ... 1, step 1, base at the minimum; animation speed 1
    /// every 30 ms.
    CGUIAbstractBar();
    CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIAbstractBar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                    const float& vHeight, const ObjectHandle_t& eID);
    /// Copies the object part, the range, the animation speed and interval.
    /// The copy starts at rest: it has heard of its own value and animates
    /// nothing.
    CGUIAbstractBar(const CGUIAbstractBar& rkOther);
    /// The same on an existing bar: a running animation of the target ends,
    /// and a changed value is notified and redrawn as any other change.
    CGUIAbstractBar& operator=(const CGUIAbstractBar& rkOther);

    virtual ~CGUIAbstractBar();

    /// Reading notifies nobody: the value read counts as heard of.
    virtual void ReadFromStream() override;
    /// "ClassVersion" (never a class ID), the object fields and the block
    /// "GUIAbstractBar"; subclasses call it right after their own header.
    virtual void WriteToStream(bool bWriteClassID) override;

    /// The value as an integer, clamped and rounded by the range, then the
    /// change check; true.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    /// One step up (down) when that stays within the limits, with the change
    /// check. False in every case, so that the event travels on.
    virtual bool Increase() override;
    virtual bool Decrease() override;

    /// Called when the value has changed; true when the subclass did its own
    /// invalidation (the bar then does not invalidate the whole object).
    virtual bool OnValueChange() { return false; }
    /// One step of the value animation (the argument is not used).
    virtual void DoAnimate(const float& vTimes) override;

    /// When the value differs from the one observers last heard of:
    /// OnValueChange, one notification (value, this, 0, 0) of the data-pool
    /// connector when there is one, a redraw unless OnValueChange did its
    /// own. Subclasses call it after changing the range directly.
    void CheckForValueChange();

    const CGUIRange& GetRange() const { return m_kRange; }
    /// Each applies the change to the range and runs the change check.
    void SetLevel(Zov_Value vLevel);
    void SetLevelPercentage(unsigned int uiPercentage);
    void SetMinValue(int iMinValue);
    void SetMaxValue(int iMaxValue);
    void SetRange(int iMinValue, int iMaxValue);
    void SetStepSize(unsigned int uiStepSize);
    void SetStepSizeLevel(Zov_Value vLevel);
    void SetStepSizeLevelPercentage(unsigned int uiPercentage);
    /// The value is mirrored inside the limits and the level follows it.
    void SetBase(CGUIRange::Base_t eBase);
    void SetMaximumLevelIsAlwaysValid(bool bValid);

    /// Moves the value towards the target (clipped into the limits and onto
    /// the step grid) in steps of the larger of speed and step size, one per
    /// interval; a call while it runs only changes the target. With an
    /// interval of 0 the timer cannot step it: the value is set at once.
    void AnimateToValue(int iTargetValue);
    /// Both only store; a running animation uses them from its next step.
    void SetAnimationSpeed(const unsigned int& uiSpeed) { m_uiAnimationSpeed = uiSpeed; }
    unsigned int GetAnimationSpeed() const { return m_uiAnimationSpeed; }
    void SetAnimationInterval(const unsigned int& uiInterval) { m_uiAnimationInterval = uiInterval; }
    unsigned int GetAnimationInterval() const { return m_uiAnimationInterval; }
    int GetTargetValue() const { return m_iTargetValue; }

    /// A value computed in 64 bits (a value plus a step or a distance),
    /// clamped into the range of int.
    static int ClampToInt(int64_t llValue);

protected:
    /// The defaults of the members and the XML tag "GUIAbstractBar".
    void Init();

    CGUIRange m_kRange;
    /// The value observers last heard of.
    int m_iOldValue;
    unsigned int m_uiAnimationSpeed;
    unsigned int m_uiAnimationInterval;
    int m_iTargetValue;

private:
    /// The value clipped into the limits and rounded onto the step grid.
    int ReachableValue(int iValue) const;
    /// A target the limits no longer hold is clipped again.
    void AfterRangeChange();
    bool IsValueAnimating() const;
    void StopValueAnimation();
};

#endif // GUI_ABSTRACT_BAR_H
