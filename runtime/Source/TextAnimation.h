#ifndef DEMO_TEXT_ANIMATION_H
#define DEMO_TEXT_ANIMATION_H

#include "GUIAnimatable.h"
#include "SafeGUIObjectPtr.h"

/// Fades the info text's alpha from one value to another: every 40 ms tick
/// adds 16 (a fade from 0 to 255 takes 16 ticks) until the end value is
/// reached.
class TextAnimation : public CGUIAnimatable
{
public:
    /// Timer interval of the fade in milliseconds, and the alpha a tick adds.
    static constexpr unsigned int TICK_TIME = 40;
    static constexpr unsigned int ALPHA_PER_TICK = 16;

    /// Finds the info text and starts at once.
    TextAnimation(unsigned char ubStartVal, unsigned char ubEndVal);
    // The animatable's destructor removes the timer callback.

    virtual void DoAnimate(const float& vTimes) override;

    unsigned int GetValue() const { return m_uiCalc; }
    unsigned char GetStartValue() const { return m_ubStartVal; }
    unsigned char GetEndValue() const { return m_ubEndVal; }

private:
    TextAnimation(const TextAnimation&);
    TextAnimation& operator=(const TextAnimation&);

    /// The info text; reads null once the dialog holding it is gone.
    CSafeGUIObjectPtr m_pkTextField;
    unsigned char m_ubStartVal;
    unsigned char m_ubEndVal;
    unsigned int m_uiCalc;
};

#endif // DEMO_TEXT_ANIMATION_H
