#ifndef GUI_ANIMATABLE_H
#define GUI_ANIMATABLE_H

/// Anything that changes over time and is stepped by the timer: animations,
/// scrolling texts, kinetic scrolling and every GUI object.
///
/// The timer keeps at most one periodic callback per animatable and calls
/// DoAnimate when its interval has passed. Destroying an animatable removes
/// its callback, so it is never called afterwards.
class CGUIAnimatable
{
public:
    CGUIAnimatable() {}
    CGUIAnimatable(const CGUIAnimatable&) {}
    CGUIAnimatable& operator=(const CGUIAnimatable&) { return *this; }

    /// Removes the timer callback of this animatable, if any.
    virtual ~CGUIAnimatable();

    /// Called by the timer; vTimes is the number of intervals since the last
    /// call (1.0 on time, more when the main loop was late).
    virtual void DoAnimate(const float& vTimes);
    virtual void StartAnimation();
    virtual void StopAnimation();
    /// Whether the timer holds a callback for this animatable.
    virtual bool IsAnimating() const;
};

#endif // GUI_ANIMATABLE_H
