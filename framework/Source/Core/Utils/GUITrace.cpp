#include "GUITrace.h"

#include "DebuggerTrace.h"
#include "FileTrace.h"
#include "GUIComponentManager.h"
#include "StdOutTrace.h"

CGUITrace* CGUITrace::ms_pkInstance = nullptr;

namespace
{
/// Holds a semaphore that was entered and leaves it on every way out of
/// the scope, exceptions included.
class CSemaphoreGuard
{
public:
    explicit CSemaphoreGuard(Zov_Semaphore& rkSem) : m_rkSem(rkSem) {}
    ~CSemaphoreGuard() { m_rkSem.Leave(); }

private:
    CSemaphoreGuard(const CSemaphoreGuard&);
    CSemaphoreGuard& operator=(const CSemaphoreGuard&);

    Zov_Semaphore& m_rkSem;
};

/// Waits this long for the trace when an output is added or removed: a log
/// line is short, so this only runs out when the caller itself holds the
/// trace (an output that adds outputs), which must not hang the program.
const Zov_UInt cuiOutputChangeTimeout = 1000;
} // namespace

void CGUITrace::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTrace())
    {
        return;
    }
    if (ms_pkInstance != nullptr)
    {
        // The trace exists but was unregistered: register it again rather
        // than making a second one.
        rkManager.SetTrace(ms_pkInstance);
        return;
    }
    ms_pkInstance = new CGUITrace();
}

CGUITrace::CGUITrace()
    : m_pkStdOutTrace(nullptr),
      m_pkFileTrace(nullptr),
      m_pkDebuggerTrace(nullptr),
      m_eTraceActive(GUITRACE_ACTIVE)
{
    m_kSem.Create("GUILOG");
    CGUIComponentManager::GetInstance().SetTrace(this);
}

CGUITrace::~CGUITrace()
{
    const bool bLocked = m_kSem.Enter(cuiOutputChangeTimeout);
    delete m_pkStdOutTrace;
    m_pkStdOutTrace = nullptr;
    delete m_pkFileTrace;
    m_pkFileTrace = nullptr;
    delete m_pkDebuggerTrace;
    m_pkDebuggerTrace = nullptr;
    if (bLocked)
    {
        m_kSem.Leave();
    }

    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A trace that was replaced must not unregister its successor.
    if (rkManager.HasTrace() && &rkManager.GetTrace() == this)
    {
        rkManager.SetTrace(nullptr);
    }
    if (ms_pkInstance == this)
    {
        ms_pkInstance = nullptr;
    }
}

void CGUITrace::CreateStdOutTrace()
{
    const bool bLocked = m_kSem.Enter(cuiOutputChangeTimeout);
    if (m_pkStdOutTrace == nullptr)
    {
        m_pkStdOutTrace = new CStdOutTrace();
        AddObserver(m_pkStdOutTrace);
    }
    if (bLocked)
    {
        m_kSem.Leave();
    }
}

void CGUITrace::CreateFileTrace(const Zov_String& kFileName)
{
    const bool bLocked = m_kSem.Enter(cuiOutputChangeTimeout);
    if (m_pkFileTrace == nullptr)
    {
        m_pkFileTrace = new CFileTrace(kFileName);
        AddObserver(m_pkFileTrace);
    }
    if (bLocked)
    {
        m_kSem.Leave();
    }
}

void CGUITrace::CreateDebuggerTrace()
{
    const bool bLocked = m_kSem.Enter(cuiOutputChangeTimeout);
    if (m_pkDebuggerTrace == nullptr)
    {
        m_pkDebuggerTrace = new CDebuggerTrace();
        AddObserver(m_pkDebuggerTrace);
    }
    if (bLocked)
    {
        m_kSem.Leave();
    }
}

void CGUITrace::Log(const Zov_String& kPrefix, const Zov_String& kText, const Zov_String& kFile,
                    const Zov_String& kLine)
{
    if (!m_kSem.Enter(0))
    {
        // Busy: another task is logging, or an output logs from inside its
        // own notification. The line is dropped, never waited for.
        return;
    }
    CSemaphoreGuard kGuard(m_kSem);

    if (m_eTraceActive != GUITRACE_ACTIVE)
    {
        return;
    }

    Zov_String kLogLine;
    if (!kFile.IsEmpty() && !kLine.IsEmpty())
    {
        kLogLine += kFile;
        kLogLine += "(";
        kLogLine += kLine;
        kLogLine += "): ";
    }
    kLogLine += kPrefix;
    kLogLine += kText;

    NotifyObservers(kLogLine);
}

void CGUITrace::LogAtLevel(int iLevel, const Zov_String& kText, const char* pcFile, int iLine)
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    switch (iLevel)
    {
    case GUI_TRACE_ERROR:
        rkTrace.Log("ERROR: ", kText, Zov_String(pcFile), Zov_String(iLine));
        break;
    case GUI_TRACE_WARNING:
        rkTrace.Log("WARNING: ", kText);
        break;
    default:
        rkTrace.Log("DEBUG: ", kText);
        break;
    }
}

void CGUITrace::LogMessage(const Zov_String& kText)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", kText);
}
