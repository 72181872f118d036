#ifndef DEBUGGER_TRACE_H
#define DEBUGGER_TRACE_H

#include "GUIObserver.h"
#include "GUITrace.h"

/// Trace output to the debugger. The desktop build hands the line to the
/// system's debugger output; the firmware has none and does nothing.
class CGUITrace::CDebuggerTrace : public CGUIObserver
{
public:
    CDebuggerTrace() {}
    virtual ~CDebuggerTrace() {}

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const Zov_String& kMessage);
};

#endif // DEBUGGER_TRACE_H
