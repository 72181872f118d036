#ifndef GUI_TIMER_H
#define GUI_TIMER_H

/// The framework's clock and the timer callbacks of animatables, stepped by
/// the main loop.
///
/// A service of the component manager: created by its first request
/// (CreateInstance), deleted through DeleteInstance. The constructor
/// registers the new timer itself.
class CGUITimer
{
public:
    /// Creates the timer unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the timer.
    static void DeleteInstance();

    /// Registers itself with the component manager.
    CGUITimer();
    /// Unregisters itself when the component manager still holds it.
    virtual ~CGUITimer();

    /// The current time in ms (unsigned 32-bit; wraps after about 49.7 days,
    /// so every span is an unsigned difference of two readings).
    virtual unsigned int GetTime();

private:
    CGUITimer(const CGUITimer&);
    CGUITimer& operator=(const CGUITimer&);
};

#endif // GUI_TIMER_H
