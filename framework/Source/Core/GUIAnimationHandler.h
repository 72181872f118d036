#ifndef GUI_ANIMATION_HANDLER_H
#define GUI_ANIMATION_HANDLER_H

/// Keeps the running animations and animation chains and steps them through the timer.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIAnimationHandler
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIAnimationHandler();
    virtual ~CGUIAnimationHandler();

private:
    CGUIAnimationHandler(const CGUIAnimationHandler&);
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&);
};

#endif // GUI_ANIMATION_HANDLER_H
