#ifndef DEMO_GAUGE_ANIMATION_H
#define DEMO_GAUGE_ANIMATION_H

#include "GUIAnimation.h"
#include "GUIEasing.h"

class CGUIGauge;

/// Moves a gauge from its value at construction to a target value in
/// 2000 ms, in steps of 100 ms. Not deleted after it finishes: the advanced
/// screen keeps the last one it started and deletes it.
///
/// The gauge is reached through the animation's own object pointer, which
/// reads null once the gauge is destroyed, so a step after the dialog has
/// gone touches nothing.
class GaugeAnimation : public CGUIAnimation
{
public:
    static constexpr unsigned int DURATION = 2000;
    static constexpr unsigned int STEP_TIME = 100;

    /// Starts from the gauge's present value (0 without a gauge); eEasing
    /// shapes the move.
    GaugeAnimation(CGUIGauge* pkGauge, int iTargetValue, CGUIEasing::EasingType_t eEasing = CGUIEasing::EASE_LINEAR);

    /// The gauge's value uiElapsedTime ms after the start (the target from
    /// the end of the duration on); nothing without a gauge.
    virtual void ApplyAnimation(unsigned int uiElapsedTime) override;

    int GetStartValue() const { return m_iStartValue; }
    int GetTargetValue() const { return m_iTargetValue; }

private:
    GaugeAnimation(const GaugeAnimation&);
    GaugeAnimation& operator=(const GaugeAnimation&);

    CGUIGauge* Gauge() const;

    int m_iStartValue;
    int m_iTargetValue;
    CGUIEasing::EasingType_t m_eEasing;
};

#endif // DEMO_GAUGE_ANIMATION_H
