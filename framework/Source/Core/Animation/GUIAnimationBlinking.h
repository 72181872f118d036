#ifndef GUI_ANIMATION_BLINKING_H
#define GUI_ANIMATION_BLINKING_H

#include "GUIAnimation.h"

/// Hides and shows one object in a fixed rhythm: in every period of on time
/// plus off time the object is visible for the first on time (its last
/// instant included) and hidden for the rest. Whenever the animation stops
/// running, its object is made visible. With on and off time both 0 there is
/// no period and the object stays visible.
class CGUIAnimationBlinking : public CGUIAnimation
{
public:
    static constexpr unsigned int BLINKING_ANIMATION_CLASS_VERSION = 2;

    /// On time 0, off time 0.
    CGUIAnimationBlinking();

    unsigned int GetOnTime() const { return m_uiOnTime; }
    void SetOnTime(unsigned int uiOnTime) { m_uiOnTime = uiOnTime; }
    unsigned int GetOffTime() const { return m_uiOffTime; }
    void SetOffTime(unsigned int uiOffTime) { m_uiOffTime = uiOffTime; }

    /// Whether the object shows uiElapsedTime ms after the start.
    bool IsOnAt(unsigned int uiElapsedTime) const;

    virtual void ApplyAnimation(unsigned int uiElapsedTime) override;
    virtual void OnStatusChanged(AnimationStatus_t eStatus) override;

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    unsigned int m_uiOnTime;
    unsigned int m_uiOffTime;
};

#endif // GUI_ANIMATION_BLINKING_H
