#ifndef STD_OUT_TRACE_H
#define STD_OUT_TRACE_H

#include "GUIObserver.h"
#include "GUITrace.h"

/// Trace output to the platform's console, as UTF-8.
class CGUITrace::CStdOutTrace : public CGUIObserver
{
public:
    CStdOutTrace() {}
    virtual ~CStdOutTrace() {}

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const Zov_String& kMessage);
};

#endif // STD_OUT_TRACE_H
