/*
 * Maps an easing type to a curve through a table of member function pointers, after clamping the
 * time into [0, d]. Each curve takes time t, begin b, change c and duration d, and returns b for a
 * duration of 0 or less. The curves run from b at t = 0 to b + c at t = d. OutIn builds each
 * Out-In curve from two halves of other curves, and the in-out and bounce variants combine their
 * halves inline.
 */
#include "GUIEasing.h"

#include <math.h>

namespace
{
// Single-precision angles and constants, so that every target computes the
// same values.
const float cvHalfPi = 1.5707964f;
const float cvPi = 3.1415927f;
const float cvTwoPi = 6.2831855f;
const float cvBackOvershoot = 1.70158f;
const float cvBackOvershootInOut = 1.70158f * 1.525f; // 2.5949094
const float cvBounceFactor = 7.5625f;
const float cvElasticPeriod = 0.3f;
} // namespace

float CGUIEasing::operator()(EasingType_t eEasingType, float vTime, float vBegin, float vChange, float vDuration)
{
    return Ease(eEasingType, vTime, vBegin, vChange, vDuration);
}

float CGUIEasing::Ease(EasingType_t eEasingType, float vTime, float vBegin, float vChange, float vDuration)
{
    // Clamping bounds the time. Example with d = 100: t = -5 becomes 0 and t = 150 becomes 100.
    // For d of 0 or less, t ends as d and every curve returns b.
    float t = vTime;
    if (t <= 0.0f)
    {
        t = 0.0f;
    }
    if (vDuration <= t)
    {
        t = vDuration;
    }
    // Entries must stay in the order of EasingType_t, since the type indexes the table. The first
    // entry is null, so that type yields vBegin.
    static const Curve_t capfnCurves[EASE_NUM_OF] = {
        nullptr,
        &CGUIEasing::EasingLinear,
        &CGUIEasing::EaseInSine,
        &CGUIEasing::EaseOutSine,
        &CGUIEasing::EaseInOutSine,
        &CGUIEasing::EaseOutInSine,
        &CGUIEasing::EaseInQuad,
        &CGUIEasing::EaseOutQuad,
        &CGUIEasing::EaseInOutQuad,
        &CGUIEasing::EaseOutInQuad,
        &CGUIEasing::EaseInCubic,
        &CGUIEasing::EaseOutCubic,
        &CGUIEasing::EaseInOutCubic,
        &CGUIEasing::EaseOutInCubic,
        &CGUIEasing::EaseInQuart,
        &CGUIEasing::EaseOutQuart,
        &CGUIEasing::EaseInOutQuart,
        &CGUIEasing::EaseOutInQuart,
        &CGUIEasing::EaseInExpo,
        &CGUIEasing::EaseOutExpo,
        &CGUIEasing::EaseInOutExpo,
        &CGUIEasing::EaseOutInExpo,
        &CGUIEasing::EaseInQuint,
        &CGUIEasing::EaseOutQuint,
        &CGUIEasing::EaseInOutQuint,
        &CGUIEasing::EaseOutInQuint,
        &CGUIEasing::EaseInCircular,
        &CGUIEasing::EaseOutCircular,
        &CGUIEasing::EaseInOutCircular,
        &CGUIEasing::EaseOutInCircular,
        &CGUIEasing::EaseInElastic,
        &CGUIEasing::EaseOutElastic,
        &CGUIEasing::EaseInOutElastic,
        &CGUIEasing::EaseOutInElastic,
        &CGUIEasing::EaseInBack,
        &CGUIEasing::EaseOutBack,
        &CGUIEasing::EaseInOutBack,
        &CGUIEasing::EaseOutInBack,
        &CGUIEasing::EaseInBounce,
        &CGUIEasing::EaseOutBounce,
        &CGUIEasing::EaseInOutBounce,
        &CGUIEasing::EaseOutInBounce,
    };
    // Types at or past EASE_NUM_OF, and the null entry, return vBegin unchanged rather than
    // calling through the table.
    if (eEasingType >= EASE_NUM_OF || capfnCurves[eEasingType] == nullptr)
    {
        return vBegin;
    }
    return (this->*capfnCurves[eEasingType])(t, vBegin, vChange, vDuration);
}

float CGUIEasing::OutIn(Curve_t pfnOut, Curve_t pfnIn, float t, float b, float c, float d)
{
    // The first half runs the out-curve at double speed over half the change. The second half runs
    // the in-curve from the midpoint. Example: b = 0, c = 100, d = 1000 and t = 750 calls the
    // in-curve with t = 500, b = 50 and c = 50. At exactly d/2 the in-half starts at b + c/2.
    if (t < d / 2.0f)
    {
        return (this->*pfnOut)(t * 2.0f, b, c / 2.0f, d);
    }
    return (this->*pfnIn)(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

// --- linear and sine -----------------------------------------------------------

float CGUIEasing::EasingLinear(float t, float b, float c, float d)
{
    // Each curve guards d of 0 or less itself, so a direct call never divides by zero.
    if (d <= 0.0f) return b;
    return b + c * (t / d);
}

float CGUIEasing::EaseInSine(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    // cos falls from 1 to 0 over the duration. At t = d/2 the value is about b + 0.293 c.
    return -c * cosf(t / d * cvHalfPi) + c + b;
}

float CGUIEasing::EaseOutSine(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return c * sinf(t / d * cvHalfPi) + b;
}

float CGUIEasing::EaseInOutSine(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return -c / 2.0f * (cosf(cvPi * t / d) - 1.0f) + b;
}

float CGUIEasing::EaseOutInSine(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutSine, &CGUIEasing::EaseInSine, t, b, c, d);
}

// --- polynomials -----------------------------------------------------------------

float CGUIEasing::EaseInQuad(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float u = t / d;
    return c * u * u + b;
}

float CGUIEasing::EaseOutQuad(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float u = t / d;
    return -c * u * (u - 2.0f) + b;
}

float CGUIEasing::EaseInOutQuad(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    // v runs from 0 to 2. Below 1 the first half rises as c/2 v², and the second half mirrors it.
    // At t = d/2, v = 1 and w = 0, which gives b + c/2 from both halves.
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
    {
        return c / 2.0f * v * v + b;
    }
    const float w = v - 1.0f;
    return -c / 2.0f * (w * (w - 2.0f) - 1.0f) + b;
}

float CGUIEasing::EaseOutInQuad(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutQuad, &CGUIEasing::EaseInQuad, t, b, c, d);
}

float CGUIEasing::EaseInCubic(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float u = t / d;
    return c * u * u * u + b;
}

float CGUIEasing::EaseOutCubic(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float w = t / d - 1.0f;
    return c * (w * w * w + 1.0f) + b;
}

float CGUIEasing::EaseInOutCubic(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
    {
        return c / 2.0f * v * v * v + b;
    }
    // Here w runs from -1 to 0, so w³ + 2 climbs from 1 to 2, that is from b + c/2 to b + c.
    const float w = v - 2.0f;
    return c / 2.0f * (w * w * w + 2.0f) + b;
}

float CGUIEasing::EaseOutInCubic(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutCubic, &CGUIEasing::EaseInCubic, t, b, c, d);
}

float CGUIEasing::EaseInQuart(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float u = t / d;
    return c * u * u * u * u + b;
}

float CGUIEasing::EaseOutQuart(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float w = t / d - 1.0f;
    return -c * (w * w * w * w - 1.0f) + b;
}

float CGUIEasing::EaseInOutQuart(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
    {
        return c / 2.0f * v * v * v * v + b;
    }
    const float w = v - 2.0f;
    return -c / 2.0f * (w * w * w * w - 2.0f) + b;
}

float CGUIEasing::EaseOutInQuart(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutQuart, &CGUIEasing::EaseInQuart, t, b, c, d);
}

float CGUIEasing::EaseInQuint(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float u = t / d;
    return c * u * u * u * u * u + b;
}

float CGUIEasing::EaseOutQuint(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float w = t / d - 1.0f;
    return c * (w * w * w * w * w + 1.0f) + b;
}

float CGUIEasing::EaseInOutQuint(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
    {
        return c / 2.0f * v * v * v * v * v + b;
    }
    const float w = v - 2.0f;
    return c / 2.0f * (w * w * w * w * w + 2.0f) + b;
}

float CGUIEasing::EaseOutInQuint(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutQuint, &CGUIEasing::EaseInQuint, t, b, c, d);
}

// --- exponential -------------------------------------------------------------------

float CGUIEasing::EaseInExpo(float t, float b, float c, float d)
{
    // t = 0 is handled explicitly, because 2^-10 is not 0 and would start at b + c/1024 instead of
    // b.
    if (d <= 0.0f || t == 0.0f) return b;
    return c * powf(2.0f, 10.0f * (t / d - 1.0f)) + b;
}

float CGUIEasing::EaseOutExpo(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    // t = d is handled explicitly, because 1 - 2^-10 would end c/1024 short of b + c.
    if (t == d) return b + c;
    return c * (1.0f - powf(2.0f, -10.0f * t / d)) + b;
}

float CGUIEasing::EaseInOutExpo(float t, float b, float c, float d)
{
    if (d <= 0.0f || t == 0.0f) return b;
    if (t == d) return b + c;
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
    {
        return c / 2.0f * powf(2.0f, 10.0f * (v - 1.0f)) + b;
    }
    return c / 2.0f * (2.0f - powf(2.0f, -10.0f * (v - 1.0f))) + b;
}

float CGUIEasing::EaseOutInExpo(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutExpo, &CGUIEasing::EaseInExpo, t, b, c, d);
}

// --- circular ----------------------------------------------------------------------

float CGUIEasing::EaseInCircular(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float u = t / d;
    return -c * (sqrtf(1.0f - u * u) - 1.0f) + b;
}

float CGUIEasing::EaseOutCircular(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float w = t / d - 1.0f;
    return c * sqrtf(1.0f - w * w) + b;
}

float CGUIEasing::EaseInOutCircular(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
    {
        return -c / 2.0f * (sqrtf(1.0f - v * v) - 1.0f) + b;
    }
    const float w = v - 2.0f;
    return c / 2.0f * (sqrtf(1.0f - w * w) + 1.0f) + b;
}

float CGUIEasing::EaseOutInCircular(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutCircular, &CGUIEasing::EaseInCircular, t, b, c, d);
}

// --- elastic (amplitude c, period 0.3 d) --------------------------------------------

float CGUIEasing::EaseInElastic(float t, float b, float c, float d)
{
    if (t <= 0.0f || d <= 0.0f) return b;
    const float u = t / d;
    if (u >= 1.0f) return b + c;
    // The period is 0.3 d, and the phase s = p/4 makes the sine -1 at u = 1. That gives b - c · 1
    // · (-1) = b + c, so the curve meets the explicit end value.
    const float p = cvElasticPeriod * d;
    const float s = p * 0.25f;
    const float w = u - 1.0f;
    return b - c * powf(2.0f, 10.0f * w) * sinf((w * d - s) * cvTwoPi / p);
}

float CGUIEasing::EaseOutElastic(float t, float b, float c, float d)
{
    if (t <= 0.0f || d <= 0.0f) return b;
    const float u = t / d;
    if (u >= 1.0f) return b + c;
    const float p = cvElasticPeriod * d;
    const float s = p * 0.25f;
    // At u = 0 the sine is again -1, so the value is -c + c + b = b, continuous with the early
    // return.
    return c * powf(2.0f, -10.0f * u) * sinf((u * d - s) * cvTwoPi / p) + c + b;
}

float CGUIEasing::EaseInOutElastic(float t, float b, float c, float d)
{
    if (t <= 0.0f || d <= 0.0f) return b;
    const float v = t / (d / 2.0f);
    if (v >= 2.0f) return b + c;
    // The in-out variant stretches the period to 0.45 d and splits at w = 0, the half-way time.
    const float p = d * (cvElasticPeriod * 1.5f);
    const float s = p * 0.25f;
    const float w = v - 1.0f;
    if (w < 0.0f)
    {
        return b - 0.5f * c * powf(2.0f, 10.0f * w) * sinf((w * d - s) * cvTwoPi / p);
    }
    return c * powf(2.0f, -10.0f * w) * sinf((w * d - s) * cvTwoPi / p) * 0.5f + c + b;
}

float CGUIEasing::EaseOutInElastic(float t, float b, float c, float d)
{
    // Left to its two halves, a duration of 0 would yield b + c/2 here
    // (the in-half's start); every other curve yields b.
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutElastic, &CGUIEasing::EaseInElastic, t, b, c, d);
}

// --- back (overshoot) ----------------------------------------------------------------

float CGUIEasing::EaseInBack(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float u = t / d;
    // The factor (s + 1) u - s is negative for u below s/(s + 1), so the value first dips past b
    // before rising. At u = 1 it gives exactly c.
    return c * u * u * ((cvBackOvershoot + 1.0f) * u - cvBackOvershoot) + b;
}

float CGUIEasing::EaseOutBack(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float w = t / d - 1.0f;
    return c * (w * w * ((cvBackOvershoot + 1.0f) * w + cvBackOvershoot) + 1.0f) + b;
}

float CGUIEasing::EaseInOutBack(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float v = t / (d / 2.0f);
    if (v < 1.0f)
    {
        // The in-out variant uses the larger overshoot, 1.70158 × 1.525, over each half.
        return c / 2.0f * (v * v * ((cvBackOvershootInOut + 1.0f) * v - cvBackOvershootInOut)) + b;
    }
    const float w = v - 2.0f;
    return c / 2.0f * (w * w * ((cvBackOvershootInOut + 1.0f) * w + cvBackOvershootInOut) + 2.0f) + b;
}

float CGUIEasing::EaseOutInBack(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutBack, &CGUIEasing::EaseInBack, t, b, c, d);
}

// --- bounce ------------------------------------------------------------------------

float CGUIEasing::EaseInBounce(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    // The in-bounce is the out-bounce run backwards in time and flipped. At t = 0 it gives c - c +
    // b = b.
    return c - EaseOutBounce(d - t, 0.0f, c, d) + b;
}

float CGUIEasing::EaseOutBounce(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    const float u = t / d;
    // Four parabolic arcs break at 1/2.75, 2/2.75 and 2.5/2.75. The first reaches exactly c at its
    // end, since 2.75² = 7.5625. The later arcs bottom out at 0.75, 0.9375 and 0.984375 of c.
    if (u < 1.0f / 2.75f)
    {
        return c * cvBounceFactor * u * u + b;
    }
    if (u < 2.0f / 2.75f)
    {
        const float w = u - 1.5f / 2.75f;
        return c * (cvBounceFactor * w * w + 0.75f) + b;
    }
    if (u < 2.5f / 2.75f)
    {
        const float w = u - 2.25f / 2.75f;
        return c * (cvBounceFactor * w * w + 0.9375f) + b;
    }
    const float w = u - 2.625f / 2.75f;
    return c * (cvBounceFactor * w * w + 0.984375f) + b;
}

float CGUIEasing::EaseInOutBounce(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    if (t < d / 2.0f)
    {
        // Each half covers half the change: the in-bounce at double speed up to b + c/2, then the
        // out-bounce from there.
        return EaseInBounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    }
    return EaseOutBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

float CGUIEasing::EaseOutInBounce(float t, float b, float c, float d)
{
    if (d <= 0.0f) return b;
    return OutIn(&CGUIEasing::EaseOutBounce, &CGUIEasing::EaseInBounce, t, b, c, d);
}
