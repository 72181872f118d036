/*
 * Gives animatables their timer clean-up and their fallback bodies. The destructor and IsAnimating
 * reach the timer only through the component manager, and only when a timer already exists. The
 * default DoAnimate, StartAnimation and StopAnimation only write a debug trace that points at an
 * override whose name or parameters do not match.
 */
#include "GUIAnimatable.h"

#include "GUIComponentManager.h"
#include "GUITimer.h"
#include "GUITrace.h"

CGUIAnimatable::~CGUIAnimatable()
{
    // Without a timer there is no callback to remove; creating one here would
    // bring a service to life during shutdown.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

// Reached when a subclass's method does not override this exact signature; while a callback is
// registered, the trace can repeat every interval.
void CGUIAnimatable::DoAnimate(const float&)
{
    GUILOG(GUI_TRACE_DEBUG, " GUIAnimatable's default DoAnimate() method has just been called. \nCould it be that you "
                            "planned to call an overridden DoAnimate()-method, but the overridden method's name or "
                            "parameter list does not match? \n");
}

void CGUIAnimatable::StartAnimation()
{
    GUILOG(GUI_TRACE_DEBUG, " GUIAnimatable's default StartAnimation() method has just been called. \nCould it be "
                            "that you planned to call an overridden StartAnimation()-method, but the overridden "
                            "method's name or parameter list does not match? \n");
}

void CGUIAnimatable::StopAnimation()
{
    GUILOG(GUI_TRACE_DEBUG, " GUIAnimatable's default StopAnimation() method has just been called. \nCould it be "
                            "that you planned to call an overridden StopAnimation()-method, but the overridden "
                            "method's name or parameter list does not match? \n");
}

// Without a timer nothing can be animating, so false is returned without creating one; the
// short-circuit keeps GetTimer from being reached.
bool CGUIAnimatable::IsAnimating() const
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasTimer() && rkManager.GetTimer().IsAnimating(this);
}
