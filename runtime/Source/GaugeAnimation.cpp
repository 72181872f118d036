/*
 * Moves a gauge along an easing curve: the constructor fixes the start value, and each step clamps
 * the elapsed time to the duration and sets the gauge to the eased value between start and target.
 */
#include "GaugeAnimation.h"

#include "GUIGauge.h"
#include "GUIValue.h"

GaugeAnimation::GaugeAnimation(CGUIGauge* pkGauge, int iTargetValue, CGUIEasing::EasingType_t eEasing)
    : CGUIAnimation(pkGauge, DURATION, STEP_TIME, false),
      m_iStartValue(pkGauge != nullptr ? pkGauge->GetRange().GetValue() : 0), m_iTargetValue(iTargetValue),
      m_eEasing(eEasing)
{
}

CGUIGauge* GaugeAnimation::Gauge() const
{
    return dynamic_cast<CGUIGauge*>(GetAnimatedObject());
}

void GaugeAnimation::ApplyAnimation(unsigned int uiElapsedTime)
{
    CGUIGauge* pkGauge = Gauge();
    if (pkGauge == nullptr)
    {
        return;
    }
    // A late last step must not run past the target.
    const unsigned int uiTime = uiElapsedTime < DURATION ? uiElapsedTime : DURATION;
    // The functor takes time, start, change (target minus start) and duration; linear, start 20,
    // target 80, 1000 ms gives 50.
    const float vValue = CGUIEasing()(m_eEasing, static_cast<float>(uiTime), static_cast<float>(m_iStartValue),
                                      static_cast<float>(m_iTargetValue) - static_cast<float>(m_iStartValue),
                                      static_cast<float>(DURATION));
    // The cast truncates toward zero, so 49.9 becomes 49.
    pkGauge->SetValue(CGUIValue(static_cast<int>(vValue)));
}
