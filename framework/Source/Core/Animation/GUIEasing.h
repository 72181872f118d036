#ifndef GUI_EASING_H
#define GUI_EASING_H

/// The position of an animated value at a point in time along one of 42
/// named curves (Penner's easing equations, in single precision).
///
/// Every curve takes the time since the start t, the value at the start b,
/// the total change c (the value at t = d is b + c) and the duration d, time
/// and duration in the same unit. The curve number travels through streamed
/// GUI files, so the numbering of EasingType_t must never change.
class CGUIEasing
{
public:
    enum EasingType_t : unsigned char
    {
        EASE_NONE = 0,
        EASE_LINEAR = 1,
        EASE_IN_SINE = 2,
        EASE_OUT_SINE = 3,
        EASE_IN_OUT_SINE = 4,
        EASE_OUT_IN_SINE = 5,
        EASE_IN_QUAD = 6,
        EASE_OUT_QUAD = 7,
        EASE_IN_OUT_QUAD = 8,
        EASE_OUT_IN_QUAD = 9,
        EASE_IN_CUBIC = 10,
        EASE_OUT_CUBIC = 11,
        EASE_IN_OUT_CUBIC = 12,
        EASE_OUT_IN_CUBIC = 13,
        EASE_IN_QUART = 14,
        EASE_OUT_QUART = 15,
        EASE_IN_OUT_QUART = 16,
        EASE_OUT_IN_QUART = 17,
        EASE_IN_EXPO = 18,
        EASE_OUT_EXPO = 19,
        EASE_IN_OUT_EXPO = 20,
        EASE_OUT_IN_EXPO = 21,
        EASE_IN_QUINT = 22,
        EASE_OUT_QUINT = 23,
        EASE_IN_OUT_QUINT = 24,
        EASE_OUT_IN_QUINT = 25,
        EASE_IN_CIRC = 26,
        EASE_OUT_CIRC = 27,
        EASE_IN_OUT_CIRC = 28,
        EASE_OUT_IN_CIRC = 29,
        EASE_IN_ELASTIC = 30,
        EASE_OUT_ELASTIC = 31,
        EASE_IN_OUT_ELASTIC = 32,
        EASE_OUT_IN_ELASTIC = 33,
        EASE_IN_BACK = 34,
        EASE_OUT_BACK = 35,
        EASE_IN_OUT_BACK = 36,
        EASE_OUT_IN_BACK = 37,
        EASE_IN_BOUNCE = 38,
        EASE_OUT_BOUNCE = 39,
        EASE_IN_OUT_BOUNCE = 40,
        EASE_OUT_IN_BOUNCE = 41,
        EASE_NUM_OF = 42 ///< number of curves; not a curve
    };

    CGUIEasing() {}
    virtual ~CGUIEasing() {}

    /// Same as Ease.
    virtual float operator()(EasingType_t eEasingType, float vTime, float vBegin, float vChange, float vDuration);

    /// Clamps the time to 0..duration (a negative duration yields the
    /// duration) and returns the value of the selected curve. EASE_NONE and
    /// types outside the table yield vBegin. A subclass may change or add
    /// curves.
    virtual float Ease(EasingType_t eEasingType, float vTime, float vBegin, float vChange, float vDuration);

private:
    float EasingLinear(float t, float b, float c, float d);
    float EaseInSine(float t, float b, float c, float d);
    float EaseOutSine(float t, float b, float c, float d);
    float EaseInOutSine(float t, float b, float c, float d);
    float EaseOutInSine(float t, float b, float c, float d);
    float EaseInQuad(float t, float b, float c, float d);
    float EaseOutQuad(float t, float b, float c, float d);
    float EaseInOutQuad(float t, float b, float c, float d);
    float EaseOutInQuad(float t, float b, float c, float d);
    float EaseInCubic(float t, float b, float c, float d);
    float EaseOutCubic(float t, float b, float c, float d);
    float EaseInOutCubic(float t, float b, float c, float d);
    float EaseOutInCubic(float t, float b, float c, float d);
    float EaseInQuart(float t, float b, float c, float d);
    float EaseOutQuart(float t, float b, float c, float d);
    float EaseInOutQuart(float t, float b, float c, float d);
    float EaseOutInQuart(float t, float b, float c, float d);
    float EaseInExpo(float t, float b, float c, float d);
    float EaseOutExpo(float t, float b, float c, float d);
    float EaseInOutExpo(float t, float b, float c, float d);
    float EaseOutInExpo(float t, float b, float c, float d);
    float EaseInQuint(float t, float b, float c, float d);
    float EaseOutQuint(float t, float b, float c, float d);
    float EaseInOutQuint(float t, float b, float c, float d);
    float EaseOutInQuint(float t, float b, float c, float d);
    float EaseInCircular(float t, float b, float c, float d);
    float EaseOutCircular(float t, float b, float c, float d);
    float EaseInOutCircular(float t, float b, float c, float d);
    float EaseOutInCircular(float t, float b, float c, float d);
    float EaseInElastic(float t, float b, float c, float d);
    float EaseOutElastic(float t, float b, float c, float d);
    float EaseInOutElastic(float t, float b, float c, float d);
    float EaseOutInElastic(float t, float b, float c, float d);
    float EaseInBack(float t, float b, float c, float d);
    float EaseOutBack(float t, float b, float c, float d);
    float EaseInOutBack(float t, float b, float c, float d);
    float EaseOutInBack(float t, float b, float c, float d);
    float EaseInBounce(float t, float b, float c, float d);
    float EaseOutBounce(float t, float b, float c, float d);
    float EaseInOutBounce(float t, float b, float c, float d);
    float EaseOutInBounce(float t, float b, float c, float d);

    typedef float (CGUIEasing::*Curve_t)(float, float, float, float);
    /// The out-curve O for t < d/2 (O(2t, b, c/2, d)), the in-curve I after
    /// it (I(2t - d, b + c/2, c/2, d)).
    float OutIn(Curve_t pfnOut, Curve_t pfnIn, float t, float b, float c, float d);
};

#endif // GUI_EASING_H
