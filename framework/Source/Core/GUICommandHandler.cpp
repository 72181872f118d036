/*
 * The handler keeps two queues under one semaphore. Execute appends to the waiting queue and marks
 * it dirty. Each Process re-sorts when dirty, moves commands whose delay is 0 into the working
 * queue up to a cap, counts delays down by the elapsed timer time, and runs the due working
 * commands with the lock released. Finished commands leave the working queue, while unfinished
 * ones stay and run again once due. GetIdleTime tells the loop how long it may sleep.
 */
#include "GUICommandHandler.h"

#include <cstdio>
#include <typeinfo>
#if defined(__GNUG__)
#include <cstdlib>
#include <cxxabi.h>
#endif

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIInputMedia.h"
#include "GUITimer.h"
#include "GUITrace.h"

namespace
{
// The longest idle time reported, in timer milliseconds; it is also the result when nothing is
// queued or the lock fails.
const unsigned int cuiMaxIdleTime = 1000;

/// Queue order: smaller priorities first; for equal priorities the merge
/// sort keeps the order of handing over.
bool BelongsBefore(CGUICommandPtr pkLeft, CGUICommandPtr pkRight)
{
    // For non-null commands this is a strict less-than: priority 1 belongs before 3, and 2 vs 2
    // gives false, so a stable sort keeps the handing-over order.
    return !(pkLeft > pkRight || SamePriority(pkLeft, pkRight));
}

/// The readable run-time type name of a command.
Zov_String TypeName(const CGUICommand& rkCommand)
{
    const char* pcName = typeid(rkCommand).name();
#if defined(__GNUG__)
    int iStatus = 0;
    // The demangler returns a malloc'd buffer, which is freed below after the name is copied.
    char* pcDemangled = abi::__cxa_demangle(pcName, nullptr, nullptr, &iStatus);
    if (pcDemangled != nullptr)
    {
        const Zov_String kName(iStatus == 0 ? pcDemangled : pcName);
        std::free(pcDemangled);
        return kName;
    }
#endif
    // A leading '*' in the raw name is skipped.
    if (pcName != nullptr && *pcName == '*')
    {
        ++pcName;
    }
    return Zov_String(pcName);
}
} // namespace

void CGUICommandHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasCommandHandler())
    {
        rkManager.SetCommandHandler(new CGUICommandHandler());
    }
}

void CGUICommandHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteCommandHandler();
}

// Phase counter shared by Process and CountDown, so that each command counts its delay down at
// most once per phase.
unsigned int CGUICommandHandler::ms_uiPhase = 0;

CGUICommandHandler::CGUICommandHandler()
    : m_uiMaxNoOfWorkingCommands(100), m_uiTime(0), m_bQueueIsDirty(false), m_uiQueuedCommands(0)
{
    Init();
}

CGUICommandHandler::~CGUICommandHandler()
{
    // The queues go with the handler and drop their references.
}

void CGUICommandHandler::Init()
{
    m_kQueueSemaphore.Create("QueueSemaphore");
    // This sets the time baseline, so the first Process measures elapsed time from construction.
    m_uiTime = CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUICommandHandler::DeInit()
{
    if (!m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        return;
    }
    // The references are dropped under the lock; a command deleted here runs
    // no code of the handler.
    m_WaitingQueue.RemoveAll();
    m_WorkingQueue.RemoveAll();
    UpdateQueuedCount();
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::UpdateQueuedCount()
{
    // This cached total is refreshed after each change to the queues.
    m_uiQueuedCommands = m_WaitingQueue.GetQuantity() + m_WorkingQueue.GetQuantity();
}

bool CGUICommandHandler::Execute(CGUICommandPtr pkCommand)
{
    if (!pkCommand)
    {
        GUILOG(GUI_TRACE_WARNING, "CGUICommandHandler::Execute: Command pointer is NULL.\n");
        return false;
    }
    if (!m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUICommandHandler::Execute: Could not enter QueueSemaphore. Command was NOT added to queue!\n");
        return false;
    }
    InsertCommand(pkCommand);
    m_kQueueSemaphore.Leave();

    // After the lock is free: the woken loop takes it at once.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (CGUI::IsRunning() && rkManager.HasInputMedia())
    {
        rkManager.GetInputMedia().StopIdle();
    }
    return true;
}

void CGUICommandHandler::InsertCommand(CGUICommandPtr pkCommand)
{
    m_WaitingQueue.AddAtEnd(pkCommand);
    // Dirty makes the next Process sort the new entry into priority order.
    m_bQueueIsDirty = true;
    UpdateQueuedCount();
}

void CGUICommandHandler::SetTimeUntilNextExecution(CGUICommand* pkCommand, unsigned int uiTime)
{
    if (pkCommand == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING, "CGUICommandHandler::SetTimeUntilNextExecution: Command pointer is NULL.\n");
        return;
    }
    if (!m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        GUILOG(GUI_TRACE_WARNING,
               "CGUICommandHandler::SetTimeUntilNextExecution: could not enter semaphore, Time unchanged.\n");
        return;
    }
    // The field is written directly under the lock, and the dirty flag re-sorts the command on the
    // next phase.
    pkCommand->m_uiTimeUntilNextExecution = uiTime;
    m_bQueueIsDirty = true;
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::SetPriority(CGUICommand* pkCommand, unsigned int uiPriority)
{
    if (pkCommand == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING, "CGUICommandHandler::SetPriority: Command pointer is NULL.\n");
        return;
    }
    if (!m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        GUILOG(GUI_TRACE_WARNING, "CGUICommandHandler::SetPriority: could not enter semaphore, Priority unchanged.\n");
        return;
    }
    pkCommand->m_uiPriority = uiPriority;
    m_bQueueIsDirty = true;
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::SortQueuesAndMoveCommands()
{
    if (m_bQueueIsDirty)
    {
        // The former working queue goes in front of the waiting queue, in
        // its own order, so that the sort keeps it ahead of later arrivals
        // of equal priority.
        CGUICommandPtr pkCommand;
        while (m_WorkingQueue.RemoveEnd(pkCommand))
        {
            m_WaitingQueue.Add(pkCommand);
        }
        if (!m_WaitingQueue.IsEmpty())
        {
            m_WaitingQueue.Sort(false, &BelongsBefore);
        }
        m_bQueueIsDirty = false;
    }

    Zov_TSafeIterator<CGUICommandPtr> kIter = m_WaitingQueue.GetBeginSafe();
    // Filling stops at the cap; due commands beyond it wait for a later phase.
    for (; kIter.IsInsideList() && m_WorkingQueue.GetQuantity() < m_uiMaxNoOfWorkingCommands; ++kIter)
    {
        if (kIter.GetNode() != nullptr && (*kIter)->m_uiTimeUntilNextExecution == 0)
        {
            m_WorkingQueue.AddAtEnd(*kIter);
            m_WaitingQueue.Remove(kIter);
        }
    }
}

bool CGUICommandHandler::RunCommand(const CGUICommandPtr& pkCommand)
{
    // Precondition: the caller holds the lock. It is released so that a Do that calls back into
    // the handler, such as Execute or RemoveCommand, can take it. On a false result the lock is
    // not held.
    m_kQueueSemaphore.Leave();
    try
    {
        pkCommand->Do();
        if (pkCommand->IsFinished())
        {
            pkCommand->ExecuteAdditionalCmds();
        }
    }
    catch (...)
    {
        // A command that throws is marked finished, so Process drops its entry instead of
        // rerunning it every phase.
        pkCommand->SetToBeFinished(true);
        char acAddress[32];
        std::snprintf(acAddress, sizeof(acAddress), "%p", static_cast<void*>(pkCommand.RawPtr()));
        GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUICommandHandler::Process: Caught an exception from command #") +
                                    acAddress + " (" + TypeName(*pkCommand) + ")\n");
    }
    return m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER);
}

void CGUICommandHandler::Process()
{
    if (!m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        GUILOG(GUI_TRACE_WARNING, "CGUICommandHandler::Process: Could not enter QueueSemaphore. Processing of "
                                  "command queue skipped. \n");
        return;
    }
    const unsigned int uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    // An unsigned difference: a wrap of the millisecond counter does no harm.
    const unsigned int uiElapsed = uiNow - m_uiTime;
    m_uiTime = uiNow;
    // The time is still taken over when the queues are empty, so a later command does not see the
    // idle span as elapsed.
    if (m_WaitingQueue.IsEmpty() && m_WorkingQueue.IsEmpty())
    {
        m_kQueueSemaphore.Leave();
        return;
    }

    // The new phase number lets every command count down again in this pass.
    ++ms_uiPhase;
    SortQueuesAndMoveCommands();

    // Commands still waiting count down; those that reach 0 move to the
    // working queue in the next phase.
    for (ListNode<CGUICommandPtr>* pkNode = m_WaitingQueue.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CountDown(*pkNode->m_tValue, uiElapsed);
    }

    Zov_TSafeIterator<CGUICommandPtr> kIter = m_WorkingQueue.GetBeginSafe();
    for (; kIter.IsInsideList(); ++kIter)
    {
        if (kIter.GetNode() == nullptr)
        {
            continue;
        }
        // A reference of our own: the command stays alive while it runs even
        // when its queue entry goes (DeInit or RemoveCommand from its Do).
        const CGUICommandPtr pkCommand = *kIter;
        CountDown(*pkCommand, uiElapsed);
        // A working command still delayed, for instance one that set a new delay in an earlier
        // phase, is skipped this time.
        if (pkCommand->m_uiTimeUntilNextExecution != 0)
        {
            continue;
        }
        if (!RunCommand(pkCommand))
        {
            GUILOG(GUI_TRACE_WARNING, "CGUICommandHandler::Process: Could not enter QueueSemaphore. Processing of "
                                      "command queue aborted. \n");
            // RunCommand failed to re-enter, so the lock is not held and must not be left.
            return;
        }
        // A delay set in its Do starts counting in the next phase, also for
        // further entries of the same command.
        pkCommand->m_uiCountedInPhase = ms_uiPhase;
        // Only the entry that ran goes: another entry of the same command
        // waits for its own turn.
        if (kIter.GetNode() != nullptr && pkCommand->IsFinished())
        {
            m_WorkingQueue.Remove(kIter);
        }
    }
    UpdateQueuedCount();
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::CountDown(CGUICommand& rkCommand, unsigned int uiElapsed)
{
    // A command met a second time in the same phase, through another queue or another entry, is
    // not counted again.
    if (rkCommand.m_uiCountedInPhase == ms_uiPhase)
    {
        return;
    }
    rkCommand.m_uiCountedInPhase = ms_uiPhase;
    unsigned int& ruiTime = rkCommand.m_uiTimeUntilNextExecution;
    // Saturating subtraction: 50 left with 30 elapsed gives 20; 20 left with 30 elapsed gives 0,
    // never a wrapped value.
    ruiTime = uiElapsed < ruiTime ? ruiTime - uiElapsed : 0;
}

unsigned int CGUICommandHandler::GetIdleTime()
{
    if (!m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        GUILOG(GUI_TRACE_WARNING, "CGUICommandHandler::GetIdleTime: Could not enter QueueSemaphore. Returning "
                                  "default IdleTime of 1000ms. \n");
        return cuiMaxIdleTime;
    }
    unsigned int uiIdle = cuiMaxIdleTime;
    // The smallest delay over both queues wins; delays of 250 and 40 give 40, and a due command
    // gives 0 so the loop does not sleep.
    const CommandPtrList* apkQueues[] = {&m_WorkingQueue, &m_WaitingQueue};
    for (const CommandPtrList* pkQueue : apkQueues)
    {
        for (ListNode<CGUICommandPtr>* pkNode = pkQueue->GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            const unsigned int uiTime = pkNode->m_tValue->m_uiTimeUntilNextExecution;
            uiIdle = uiTime < uiIdle ? uiTime : uiIdle;
        }
    }
    m_kQueueSemaphore.Leave();
    return uiIdle;
}

void CGUICommandHandler::SetMaxWorkingCmds(const unsigned int& uiMax)
{
    if (!m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        return;
    }
    // At least one, or no command could ever run.
    m_uiMaxNoOfWorkingCommands = uiMax > 0 ? uiMax : 1;
    // Dirty makes the next phase merge the working queue back and refill it under the new cap.
    m_bQueueIsDirty = true;
    m_kQueueSemaphore.Leave();
}

bool CGUICommandHandler::RemoveCommand(CGUICommandPtr pkCommand)
{
    if (!pkCommand || !m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        return false;
    }
    bool bFound = false;
    CommandPtrList* apkQueues[] = {&m_WorkingQueue, &m_WaitingQueue};
    for (CommandPtrList* pkQueue : apkQueues)
    {
        // Identity, not priority: the shared pointer's own comparison.
        while (pkQueue->Remove(pkCommand))
        {
            bFound = true;
        }
    }
    UpdateQueuedCount();
    m_kQueueSemaphore.Leave();
    return bFound;
}

bool CGUICommandHandler::IsCommandInQueue(CGUICommandPtr pkCommand)
{
    if (!pkCommand || !m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        return false;
    }
    // Both queues are checked, since a command stays in the waiting queue until its delay is 0.
    const bool bFound = m_WorkingQueue.Contains(pkCommand) || m_WaitingQueue.Contains(pkCommand);
    m_kQueueSemaphore.Leave();
    return bFound;
}

void CGUICommandHandler::DumpQueue(const CommandPtrList& rkQueue)
{
    for (ListNode<CGUICommandPtr>* pkNode = rkQueue.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        const CGUICommand& rkCommand = *pkNode->m_tValue;
        char acLine[64];
        // The fixed buffer holds only the address prefix; the type name is appended as a string.
        std::snprintf(acLine, sizeof(acLine), "  #%p ", static_cast<const void*>(&rkCommand));
        GUILOG(GUI_TRACE_DEBUG, Zov_String(acLine) + TypeName(rkCommand) + " priority " +
                                    Zov_String(rkCommand.m_uiPriority) + " time " +
                                    Zov_String(rkCommand.m_uiTimeUntilNextExecution) +
                                    (rkCommand.m_bIsFinished ? " finished\n" : " unfinished\n"));
    }
}

void CGUICommandHandler::DumpQueues()
{
    if (!m_kQueueSemaphore.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        return;
    }
    GUILOG(GUI_TRACE_DEBUG, "Waiting Queue: \n");
    DumpQueue(m_WaitingQueue);
    GUILOG(GUI_TRACE_DEBUG, "Working Queue: \n");
    DumpQueue(m_WorkingQueue);
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::DumpCommands()
{
    // Same output as DumpQueues, under the same lock.
    DumpQueues();
}
