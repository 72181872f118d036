#ifndef GUI_DATA_POOL_H
#define GUI_DATA_POOL_H

/// The store of shared values by ID, delivered to bound objects once per
/// main-loop iteration (static members only).
///
/// What the root object and the main loop rely on: set-up and tear-down
/// with the root, the delivery pass, and the number of pending
/// notifications that keeps the loop from idling. The pool holds no entries
/// yet, so nothing is ever pending.
class CGUIDataPool
{
public:
    /// Called by the root object's initialisation.
    static void Init();
    /// Called by the root object's destructor.
    static void DeInit();
    /// The delivery pass of the main loop (GUI thread).
    static void ProcessNotifications();
    /// The length of the pending list (read without lock, for the idle time).
    static unsigned int GetNumberOfPendingNotifications();

private:
    CGUIDataPool();
};

#endif // GUI_DATA_POOL_H
