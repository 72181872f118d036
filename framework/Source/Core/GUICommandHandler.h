#ifndef GUI_COMMAND_HANDLER_H
#define GUI_COMMAND_HANDLER_H

#include <atomic>

#include "GUICommand.h"
#include "GUIComponentManager.h"
#include "Zov_Platform.h"

/// The command handler of the component manager (created on first use).
#define GETCMDHDL (CGUIComponentManager::GetInstance().GetCommandHandler())

/// Queues commands and runs the due ones in the main loop's command phase,
/// in order of priority (smaller first; equal priorities in the order they
/// were handed over), at most m_uiMaxNoOfWorkingCommands per phase.
///
/// Execute may be called from any thread, also from a running command;
/// everything else runs in the GUI thread. "QueueSemaphore" guards both
/// queues, the dirty flag and command delays changed through the handler;
/// it is released while a command runs, so a command may queue further
/// commands. The lock is not recursive.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUICommandHandler
{
public:
    typedef Zov_TListDoubleLinked<CGUICommandPtr> CommandPtrList;

    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUICommandHandler();
    ~CGUICommandHandler();

    /// Creates the lock and notes the timer's time.
    void Init();
    /// Empties both queues; called when the root object goes.
    void DeInit();

    /// Hands a command over (any thread); true when it was queued. While the
    /// main loop runs, the input media stops idling so the command does not
    /// wait out the idle time.
    bool Execute(CGUICommandPtr pkCommand);
    /// Appends the command to the waiting queue; the caller holds the lock.
    void InsertCommand(CGUICommandPtr pkCommand);
    /// Changes a command's delay under the lock.
    void SetTimeUntilNextExecution(CGUICommand* pkCommand, unsigned int uiTime);
    /// Changes a command's priority under the lock.
    void SetPriority(CGUICommand* pkCommand, unsigned int uiPriority);

    /// The command phase of the main loop.
    void Process();
    /// Milliseconds until the next command is due, at most 1000.
    unsigned int GetIdleTime();

    /// The most commands one phase runs (100 unless changed).
    void SetMaxWorkingCmds(const unsigned int& uiMax);
    /// Takes every queue entry of the command out; true when one was found.
    bool RemoveCommand(CGUICommandPtr pkCommand);
    bool IsCommandInQueue(CGUICommandPtr pkCommand);
    /// Number of queued entries of both queues (any thread, without lock).
    unsigned int GetNumberOfQueuedCommands() const { return m_uiQueuedCommands; }
    /// Diagnostic listings through the trace.
    void DumpQueues();
    void DumpCommands();

private:
    CGUICommandHandler(const CGUICommandHandler&);
    CGUICommandHandler& operator=(const CGUICommandHandler&);

    /// Sorts the waiting queue when it changed and moves the due commands
    /// into the working queue; the caller holds the lock.
    void SortQueuesAndMoveCommands();
    /// Runs one due command and its additional commands without the lock;
    /// false when the lock could not be taken back.
    bool RunCommand(const CGUICommandPtr& pkCommand);
    void UpdateQueuedCount();
    /// Counts the command's delay down by the time passed, once per phase
    /// however many queue entries it has; the caller holds the lock.
    static void CountDown(CGUICommand& rkCommand, unsigned int uiElapsed);
    void DumpQueue(const CommandPtrList& rkQueue);

    unsigned int m_uiMaxNoOfWorkingCommands;
    CommandPtrList m_WaitingQueue;
    CommandPtrList m_WorkingQueue;
    unsigned int m_uiTime;
    Zov_Semaphore m_kQueueSemaphore;
    bool m_bQueueIsDirty;
    std::atomic<unsigned int> m_uiQueuedCommands;
    /// Number of the current command phase (GUI thread; shared by every
    /// handler, so that a command's mark never matches a new handler's phase).
    static unsigned int ms_uiPhase;
};

#endif // GUI_COMMAND_HANDLER_H
