// The 42 easing curves against the classic equations as they were published
// (Robert Penner's easing equations, with the out/in composites of the
// Tweener library), written here in double precision in their original
// form, at many points; and the edge values the curves must keep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GUIEasing.h"

namespace
{

// Signature shared by the reference curves: elapsed time t, start value b, total change c and
// duration d, returning the value at t; c is relative to b, so a curve ends at b + c.
typedef double (*Reference_t)(double t, double b, double c, double d);

const double cdPi = 3.14159265358979323846;

double Linear(double t, double b, double c, double d) { return c * t / d + b; }
// cos runs from 1 down to 0 over the duration, so c - c·cos rises from 0 to c; at t = d/2 it gives
// c(1 - cos(pi/4)), about 0.293c.
double InSine(double t, double b, double c, double d) { return -c * std::cos(t / d * (cdPi / 2)) + c + b; }
double OutSine(double t, double b, double c, double d) { return c * std::sin(t / d * (cdPi / 2)) + b; }
// cos(pi·t/d) runs from 1 to -1, so -(cos - 1)/2 rises from 0 to 1 and passes exactly half the
// change at t = d/2.
double InOutSine(double t, double b, double c, double d) { return -c / 2 * (std::cos(cdPi * t / d) - 1) + b; }
double InQuad(double t, double b, double c, double d)
{
    // Normalises t to 0..1 before squaring; t is a by-value parameter, so the caller's time is
    // unchanged.
    t /= d;
    return c * t * t + b;
}
double OutQuad(double t, double b, double c, double d)
{
    t /= d;
    // -t(t - 2) is 2t - t², the mirrored square: it starts steep and ends flat, and at t = 0.5 it
    // gives 0.75c.
    return -c * t * (t - 2) + b;
}
double InOutQuad(double t, double b, double c, double d)
{
    // Dividing by d/2 maps t onto 0..2; below 1 the first half is the square over half the change,
    // e.g. t = d/4 becomes 0.5 and gives c/8.
    if ((t /= d / 2) < 1) return c / 2 * t * t + b;
    // The second half shifts t to 0..1, where -(t(t - 2) - 1)/2 rises from 1/2 to 1, meeting the
    // first half at c/2.
    --t;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
double InCubic(double t, double b, double c, double d)
{
    t /= d;
    return c * t * t * t + b;
}
double OutCubic(double t, double b, double c, double d)
{
    // t/d - 1 puts t in -1..0, so t³ + 1 runs from 0 to 1 and the curve slows into the target.
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
double InOutCubic(double t, double b, double c, double d)
{
    if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
    // In the second half t - 2 lies in -1..0, so (t³ + 2)/2 rises from 1/2 to 1.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
double InQuart(double t, double b, double c, double d)
{
    t /= d;
    return c * t * t * t * t + b;
}
double OutQuart(double t, double b, double c, double d)
{
    t = t / d - 1;
    // With t in -1..0, t⁴ is non-negative unlike the odd powers, so the sign is flipped: 1 - t⁴
    // runs from 0 to 1.
    return -c * (t * t * t * t - 1) + b;
}
double InOutQuart(double t, double b, double c, double d)
{
    if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    // The same even-power sign flip in the second half: -(t⁴ - 2)/2 rises from 1/2 to 1.
    return -c / 2 * (t * t * t * t - 2) + b;
}
double InQuint(double t, double b, double c, double d)
{
    t /= d;
    return c * t * t * t * t * t + b;
}
double OutQuint(double t, double b, double c, double d)
{
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
double InOutQuint(double t, double b, double c, double d)
{
    if ((t /= d / 2) < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
// The formula alone gives b + c·2^-10 at t = 0, about 0.098 off for c = 100, so t == 0 returns b
// exactly; at t = d the power is 2^0 and the value is b + c.
double InExpo(double t, double b, double c, double d) { return (t == 0) ? b : c * std::pow(2, 10 * (t / d - 1)) + b; }
double OutExpo(double t, double b, double c, double d)
{
    // The mirrored case: at t = d the formula would fall short of the target by c·2^-10, so the
    // end is returned exactly.
    return (t == d) ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
}
double InOutExpo(double t, double b, double c, double d)
{
    // Both ends are special-cased because each halved exponential leaves a gap of c/2048 there.
    if (t == 0) return b;
    if (t == d) return b + c;
    if ((t /= d / 2) < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    // The pre-decrement moves t from 1..2 to 0..1 before the exponent is taken, so at the midpoint
    // both branches give b + c/2.
    return c / 2 * (-std::pow(2, -10 * --t) + 2) + b;
}
double InCirc(double t, double b, double c, double d)
{
    t /= d;
    // With t in 0..1 this is 1 - sqrt(1 - t²), a quarter circle; a t outside 0..1 would put a
    // negative number under the root and give NaN.
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
double OutCirc(double t, double b, double c, double d)
{
    t = t / d - 1;
    // t - 1 lies in -1..0, so sqrt(1 - t²) runs from 0 up to 1.
    return c * std::sqrt(1 - t * t) + b;
}
double InOutCirc(double t, double b, double c, double d)
{
    if ((t /= d / 2) < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
// Elastic with the published defaults: period 0.3 d (0.45 d in and out),
// amplitude |c|, so that s = p / (2 pi) * asin(1) = p / 4.
double InElastic(double t, double b, double c, double d)
{
    // At t = 0 the formula leaves a residue of order c·2^-10, so the start is returned exactly.
    if (t == 0) return b;
    // The assignment inside the test normalises t to 0..1 and catches the end exactly at 1.
    if ((t /= d) == 1) return b + c;
    const double p = d * .3;
    // Worked example: with d = 100, p is 30 and s is 7.5.
    const double s = p / (2 * cdPi) * std::asin(1.0);
    t -= 1;
    // After t -= 1, t runs from -1 to 0 and 2^(10t) grows from 2^-10 to 1; t·d turns t back into
    // time units, and at the end sin(-s·2pi/p) = sin(-pi/2) = -1 makes the value b + c.
    return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * cdPi) / p)) + b;
}
double OutElastic(double t, double b, double c, double d)
{
    if (t == 0) return b;
    if ((t /= d) == 1) return b + c;
    const double p = d * .3;
    const double s = p / (2 * cdPi) * std::asin(1.0);
    // Near t = 0 the envelope is about 1 and the sine is -1, giving about b; the oscillation then
    // decays around b + c.
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * cdPi) / p) + c + b;
}
double InOutElastic(double t, double b, double c, double d)
{
    if (t == 0) return b;
    // t is mapped onto 0..2, so the end of the duration is t == 2.
    if ((t /= d / 2) == 2) return b + c;
    // With d = 400 this gives p = 180 and s = 45.
    const double p = d * (.3 * 1.5);
    const double s = p / (2 * cdPi) * std::asin(1.0);
    if (t < 1)
    {
        t -= 1;
        // First half: the in-elastic shape over half the change, negated and halved.
        return -.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * cdPi) / p)) + b;
    }
    t -= 1;
    // Second half: the decaying out-elastic shape, halved and lifted by c so it settles on b + c.
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * cdPi) / p) * .5 + c + b;
}
double InBack(double t, double b, double c, double d)
{
    // (s + 1)t - s stays negative while t < s/(s + 1), about 0.63, so the value first moves below
    // b before rising to the target.
    const double s = 1.70158;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}
double OutBack(double t, double b, double c, double d)
{
    const double s = 1.70158;
    t = t / d - 1;
    // The mirror of InBack: the value passes beyond b + c and comes back to it at t = d.
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double InOutBack(double t, double b, double c, double d)
{
    double s = 1.70158;
    if ((t /= d / 2) < 1)
    {
        // s is scaled in both branches before use, so both halves share the same overshoot.
        s *= 1.525;
        return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    }
    t -= 2;
    s *= 1.525;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
double OutBounce(double t, double b, double c, double d)
{
    // 7.5625 is 2.75², so this first parabola reaches exactly 1 at t = 1/2.75, the first touch of
    // the target.
    if ((t /= d) < (1 / 2.75)) return c * (7.5625 * t * t) + b;
    if (t < (2 / 2.75))
    {
        // Each later band recentres t on its middle (1.5/2.75, 2.25/2.75, 2.625/2.75), where the
        // parabola bottoms out at .75, .9375 and .984375 and climbs back to 1 at both band edges;
        // e.g. the second band's half-width 0.5/2.75 gives 7.5625·(0.5/2.75)² = 0.25 above .75.
        t -= (1.5 / 2.75);
        return c * (7.5625 * t * t + .75) + b;
    }
    if (t < (2.5 / 2.75))
    {
        t -= (2.25 / 2.75);
        return c * (7.5625 * t * t + .9375) + b;
    }
    t -= (2.625 / 2.75);
    return c * (7.5625 * t * t + .984375) + b;
}
// Plays the out-bounce backwards in time and flips it, c - OutBounce(d - t), so the bounces come
// at the start.
double InBounce(double t, double b, double c, double d) { return c - OutBounce(d - t, 0, c, d) + b; }
double InOutBounce(double t, double b, double c, double d)
{
    // Both halves run at double speed over half the change; the second starts from c/2.
    if (t < d / 2) return InBounce(t * 2, 0, c, d) * .5 + b;
    return OutBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
}

// The out/in composites: the out-curve over the first half of the change,
// the in-curve over the second.
template <Reference_t Out, Reference_t In>
double OutIn(double t, double b, double c, double d)
{
    // First half: the out-curve with time doubled over half the change; e.g. b = 10, c = 100, d =
    // 300, t = 75 calls Out(150, 10, 50, 300), the middle of that out-curve.
    if (t < d / 2) return Out(t * 2, b, c / 2, d);
    // Second half starts the in-curve at b + c/2: at t = 150 of 300 this is In(0, 60, 50, 300),
    // which gives 60.
    return In((t * 2) - d, b + c / 2, c / 2, d);
}

// One table row: the enum value under test, its name for failure messages, and the
// double-precision reference.
struct Curve_t
{
    CGUIEasing::EasingType_t eType;
    const char* pcName;
    Reference_t pfnReference;
};

const std::vector<Curve_t>& Curves()
{
    // Built on first call and kept; rows follow the enum's numbering from 1 upward, with Expo
    // before Quint, which TableNamesEveryCurveOnce checks.
    static const std::vector<Curve_t> s_kCurves = {
        {CGUIEasing::EASE_LINEAR, "Linear", &Linear},
        {CGUIEasing::EASE_IN_SINE, "InSine", &InSine},
        {CGUIEasing::EASE_OUT_SINE, "OutSine", &OutSine},
        {CGUIEasing::EASE_IN_OUT_SINE, "InOutSine", &InOutSine},
        {CGUIEasing::EASE_OUT_IN_SINE, "OutInSine", &OutIn<OutSine, InSine>},
        {CGUIEasing::EASE_IN_QUAD, "InQuad", &InQuad},
        {CGUIEasing::EASE_OUT_QUAD, "OutQuad", &OutQuad},
        {CGUIEasing::EASE_IN_OUT_QUAD, "InOutQuad", &InOutQuad},
        {CGUIEasing::EASE_OUT_IN_QUAD, "OutInQuad", &OutIn<OutQuad, InQuad>},
        {CGUIEasing::EASE_IN_CUBIC, "InCubic", &InCubic},
        {CGUIEasing::EASE_OUT_CUBIC, "OutCubic", &OutCubic},
        {CGUIEasing::EASE_IN_OUT_CUBIC, "InOutCubic", &InOutCubic},
        {CGUIEasing::EASE_OUT_IN_CUBIC, "OutInCubic", &OutIn<OutCubic, InCubic>},
        {CGUIEasing::EASE_IN_QUART, "InQuart", &InQuart},
        {CGUIEasing::EASE_OUT_QUART, "OutQuart", &OutQuart},
        {CGUIEasing::EASE_IN_OUT_QUART, "InOutQuart", &InOutQuart},
        {CGUIEasing::EASE_OUT_IN_QUART, "OutInQuart", &OutIn<OutQuart, InQuart>},
        {CGUIEasing::EASE_IN_EXPO, "InExpo", &InExpo},
        {CGUIEasing::EASE_OUT_EXPO, "OutExpo", &OutExpo},
        {CGUIEasing::EASE_IN_OUT_EXPO, "InOutExpo", &InOutExpo},
        {CGUIEasing::EASE_OUT_IN_EXPO, "OutInExpo", &OutIn<OutExpo, InExpo>},
        {CGUIEasing::EASE_IN_QUINT, "InQuint", &InQuint},
        {CGUIEasing::EASE_OUT_QUINT, "OutQuint", &OutQuint},
        {CGUIEasing::EASE_IN_OUT_QUINT, "InOutQuint", &InOutQuint},
        {CGUIEasing::EASE_OUT_IN_QUINT, "OutInQuint", &OutIn<OutQuint, InQuint>},
        {CGUIEasing::EASE_IN_CIRC, "InCirc", &InCirc},
        {CGUIEasing::EASE_OUT_CIRC, "OutCirc", &OutCirc},
        {CGUIEasing::EASE_IN_OUT_CIRC, "InOutCirc", &InOutCirc},
        {CGUIEasing::EASE_OUT_IN_CIRC, "OutInCirc", &OutIn<OutCirc, InCirc>},
        {CGUIEasing::EASE_IN_ELASTIC, "InElastic", &InElastic},
        {CGUIEasing::EASE_OUT_ELASTIC, "OutElastic", &OutElastic},
        {CGUIEasing::EASE_IN_OUT_ELASTIC, "InOutElastic", &InOutElastic},
        {CGUIEasing::EASE_OUT_IN_ELASTIC, "OutInElastic", &OutIn<OutElastic, InElastic>},
        {CGUIEasing::EASE_IN_BACK, "InBack", &InBack},
        {CGUIEasing::EASE_OUT_BACK, "OutBack", &OutBack},
        {CGUIEasing::EASE_IN_OUT_BACK, "InOutBack", &InOutBack},
        {CGUIEasing::EASE_OUT_IN_BACK, "OutInBack", &OutIn<OutBack, InBack>},
        {CGUIEasing::EASE_IN_BOUNCE, "InBounce", &InBounce},
        {CGUIEasing::EASE_OUT_BOUNCE, "OutBounce", &OutBounce},
        {CGUIEasing::EASE_IN_OUT_BOUNCE, "InOutBounce", &InOutBounce},
        {CGUIEasing::EASE_OUT_IN_BOUNCE, "OutInBounce", &OutIn<OutBounce, InBounce>},
    };
    return s_kCurves;
}

/// Single-precision rounding allowance, relative to the values involved.
double Tolerance(double b, double c)
{
    // 0.02% of |b| + |c| plus an absolute 1e-5: for b = 10, c = 250 that is 0.052 + 0.00001 =
    // 0.05201.
    return 2e-4 * (std::fabs(b) + std::fabs(c)) + 1e-5;
}

} // namespace

TEST(EasingCurves, TableNamesEveryCurveOnce)
{
    ASSERT_EQ(41u, Curves().size());
    for (size_t i = 0; i < Curves().size(); ++i)
    {
        // Row i must carry enum value i + 1, so a reordered table or enum fails here with the
        // row's name.
        EXPECT_EQ(static_cast<int>(i) + 1, static_cast<int>(Curves()[i].eType)) << Curves()[i].pcName;
    }
    EXPECT_EQ(42, static_cast<int>(CGUIEasing::EASE_NUM_OF));
    // The enum type must be stored in a single byte.
    EXPECT_EQ(1u, sizeof(CGUIEasing::EasingType_t));
}

TEST(EasingCurves, MatchThePublishedEquations)
{
    struct Span_t
    {
        float b, c, d;
    };
    // Rising and falling changes, offsets, short and long durations.
    const Span_t akSpans[] = {{0, 100, 100}, {10, 250, 300}, {400, -120, 1000}, {-50, 1, 7}, {0, 480, 20}};
    CGUIEasing kEasing;
    for (const Curve_t& rkCurve : Curves())
    {
        for (const Span_t& rkSpan : akSpans)
        {
            // 200 steps give 201 samples, both ends t = 0 and t = d included.
            const int iSteps = 200;
            for (int i = 0; i <= iSteps; ++i)
            {
                // The time is computed in float, as the class receives it, and the reference gets
                // that same value widened to double, so both sides use the same t.
                const float t = rkSpan.d * static_cast<float>(i) / iSteps;
                const double dExpected = rkCurve.pfnReference(t, rkSpan.b, rkSpan.c, rkSpan.d);
                const float vActual = kEasing.Ease(rkCurve.eType, t, rkSpan.b, rkSpan.c, rkSpan.d);
                // ASSERT stops at the first mismatch rather than reporting up to 41 × 5 × 201
                // failures.
                ASSERT_NEAR(dExpected, vActual, Tolerance(rkSpan.b, rkSpan.c))
                    << rkCurve.pcName << " t=" << t << " b=" << rkSpan.b << " c=" << rkSpan.c << " d=" << rkSpan.d;
            }
        }
    }
}

TEST(EasingCurves, EveryCurveStartsAtBeginAndEndsAtTarget)
{
    CGUIEasing kEasing;
    for (const Curve_t& rkCurve : Curves())
    {
        // Start b = 30, change 200, duration 500: the end is 230.
        EXPECT_NEAR(30.0f, kEasing.Ease(rkCurve.eType, 0, 30, 200, 500), 1e-3) << rkCurve.pcName;
        EXPECT_NEAR(230.0f, kEasing.Ease(rkCurve.eType, 500, 30, 200, 500), 1e-3) << rkCurve.pcName;
        // Time is clamped to 0 .. d.
        EXPECT_EQ(kEasing.Ease(rkCurve.eType, 0, 30, 200, 500), kEasing.Ease(rkCurve.eType, -40, 30, 200, 500))
            << rkCurve.pcName;
        // 9000 lies far beyond d = 500 and must give the same value as t = d.
        EXPECT_EQ(kEasing.Ease(rkCurve.eType, 500, 30, 200, 500), kEasing.Ease(rkCurve.eType, 9000, 30, 200, 500))
            << rkCurve.pcName;
        // No duration, or a negative one: the start value.
        EXPECT_EQ(30.0f, kEasing.Ease(rkCurve.eType, 0, 30, 200, 0)) << rkCurve.pcName;
        // With d = 0 every time gives b, even t = 100.
        EXPECT_EQ(30.0f, kEasing.Ease(rkCurve.eType, 100, 30, 200, 0)) << rkCurve.pcName;
        EXPECT_EQ(30.0f, kEasing.Ease(rkCurve.eType, 100, 30, 200, -10)) << rkCurve.pcName;
    }
}

TEST(EasingCurves, EdgeValues)
{
    CGUIEasing kEasing;
    // Time 150 is past d = 100 and is clamped to 100, giving 10 + 100.
    EXPECT_EQ(110.0f, kEasing.Ease(CGUIEasing::EASE_LINEAR, 150, 10, 100, 100));
    EXPECT_EQ(10.0f, kEasing.Ease(CGUIEasing::EASE_LINEAR, -5, 10, 100, 100));
    for (float t : {-10.0f, 0.0f, 33.0f, 100.0f, 500.0f})
    {
        // EASE_NONE keeps b for every time tried, including times outside 0..d.
        EXPECT_EQ(7.0f, kEasing.Ease(CGUIEasing::EASE_NONE, t, 7, 100, 100));
    }
    // Types outside the table leave the value where it starts.
    EXPECT_EQ(7.0f, kEasing.Ease(CGUIEasing::EASE_NUM_OF, 50, 7, 100, 100));
    // 200 cast to the enum lies beyond EASE_NUM_OF.
    EXPECT_EQ(7.0f, kEasing.Ease(static_cast<CGUIEasing::EasingType_t>(200), 50, 7, 100, 100));

    // The back curve overshoots the target before it settles.
    EXPECT_NEAR(108.77f, kEasing.Ease(CGUIEasing::EASE_OUT_BACK, 50, 0, 100, 100), 0.01);

    // Bounce touches the target, falls back to three quarters, touches again.
    EXPECT_NEAR(100.0f, kEasing.Ease(CGUIEasing::EASE_OUT_BOUNCE, 100.0f / 2.75f, 0, 100, 100), 1e-3);
    // 1.5/2.75 is the second band's middle: the offset is 0, leaving .75·100.
    EXPECT_NEAR(75.0f, kEasing.Ease(CGUIEasing::EASE_OUT_BOUNCE, 150.0f / 2.75f, 0, 100, 100), 1e-3);
    // The third band's left edge: offset -0.25/2.75 gives 0.0625 + 0.9375 = 1.
    EXPECT_NEAR(100.0f, kEasing.Ease(CGUIEasing::EASE_OUT_BOUNCE, 200.0f / 2.75f, 0, 100, 100), 1e-3);

    // In-out elastic lands exactly on the target.
    EXPECT_EQ(130.0f, kEasing.Ease(CGUIEasing::EASE_IN_OUT_ELASTIC, 400, 30, 100, 400));
    // EXPECT_EQ rather than NEAR: the in and out elastic curves must also give exactly b + c at t
    // = d.
    EXPECT_EQ(130.0f, kEasing.Ease(CGUIEasing::EASE_IN_ELASTIC, 400, 30, 100, 400));
    EXPECT_EQ(130.0f, kEasing.Ease(CGUIEasing::EASE_OUT_ELASTIC, 400, 30, 100, 400));

    // The out/in composites pass the middle at the halfway time.
    const CGUIEasing::EasingType_t aeOutIn[] = {
        CGUIEasing::EASE_OUT_IN_SINE,  CGUIEasing::EASE_OUT_IN_QUAD,    CGUIEasing::EASE_OUT_IN_CUBIC,
        CGUIEasing::EASE_OUT_IN_QUART, CGUIEasing::EASE_OUT_IN_EXPO,    CGUIEasing::EASE_OUT_IN_QUINT,
        CGUIEasing::EASE_OUT_IN_CIRC,  CGUIEasing::EASE_OUT_IN_ELASTIC, CGUIEasing::EASE_OUT_IN_BACK,
        CGUIEasing::EASE_OUT_IN_BOUNCE};
    for (CGUIEasing::EasingType_t eType : aeOutIn)
    {
        // At t = 150 of 300 the second half starts with In(0, 10 + 50, ...), so every composite
        // gives 60.
        EXPECT_NEAR(60.0f, kEasing.Ease(eType, 150, 10, 100, 300), 1e-3) << static_cast<int>(eType);
    }
}

TEST(EasingCurves, CallOperatorGoesThroughOverridableEase)
{
    // An application's easing may change a curve; the call operator must
    // reach the override.
    class CStepEasing : public CGUIEasing
    {
    public:
        // Turns LINEAR into a step: b before the duration, b + c from it on; other types go to the
        // base class.
        float Ease(EasingType_t eType, float vTime, float vBegin, float vChange, float vDuration) override
        {
            if (eType == EASE_LINEAR)
            {
                return vTime < vDuration ? vBegin : vBegin + vChange;
            }
            return CGUIEasing::Ease(eType, vTime, vBegin, vChange, vDuration);
        }
    };
    CStepEasing kStep;
    // Called through a base-class reference, so what is tested is the call operator's dispatch.
    CGUIEasing& rkEasing = kStep;
    // The plain linear curve would give 50 here; 0 shows the override ran.
    EXPECT_EQ(0.0f, rkEasing(CGUIEasing::EASE_LINEAR, 50, 0, 100, 100));
    EXPECT_EQ(100.0f, rkEasing(CGUIEasing::EASE_LINEAR, 100, 0, 100, 100));
    // InQuad falls through to the base: at half time 0.25·100.
    EXPECT_EQ(25.0f, rkEasing(CGUIEasing::EASE_IN_QUAD, 50, 0, 100, 100));
    CGUIEasing kPlain;
    // On the plain class the call operator and Ease must agree exactly.
    EXPECT_EQ(kPlain.Ease(CGUIEasing::EASE_IN_OUT_BOUNCE, 37, 3, 90, 120),
              kPlain(CGUIEasing::EASE_IN_OUT_BOUNCE, 37, 3, 90, 120));
}
