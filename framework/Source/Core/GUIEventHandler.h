#ifndef GUI_EVENT_HANDLER_H
#define GUI_EVENT_HANDLER_H

/// Dispatches input events through the object tree; keeps focus, pressed,
/// dragged and highlighted objects and the modal dialogs.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIEventHandler
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIEventHandler();
    ~CGUIEventHandler();

private:
    CGUIEventHandler(const CGUIEventHandler&);
    CGUIEventHandler& operator=(const CGUIEventHandler&);
};

#endif // GUI_EVENT_HANDLER_H
