#ifndef GUI_COMMAND_HANDLER_H
#define GUI_COMMAND_HANDLER_H

/// Queues commands (from any thread) and runs the due ones in the main loop.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUICommandHandler
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUICommandHandler();
    virtual ~CGUICommandHandler();

    /// The command phase of the main loop; nothing is queued yet.
    void Process();
    /// Milliseconds until the next command is due, at most 1000.
    unsigned int GetIdleTime();
    /// Empties the queues; called when the root object goes.
    void DeInit();

private:
    CGUICommandHandler(const CGUICommandHandler&);
    CGUICommandHandler& operator=(const CGUICommandHandler&);
};

#endif // GUI_COMMAND_HANDLER_H
