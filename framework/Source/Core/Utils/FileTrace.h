#ifndef FILE_TRACE_H
#define FILE_TRACE_H

#include "GUIObserver.h"
#include "GUITrace.h"

class Zov_PlatformFile;

/// Trace output to a log file as 8-bit text (characters above 255 are left
/// out). The file is opened for writing only, which empties an existing
/// file; a file that did not open makes the output write nothing.
class CGUITrace::CFileTrace : public CGUIObserver
{
public:
    explicit CFileTrace(const Zov_String& kFileName);
    virtual ~CFileTrace();

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const Zov_String& kMessage);

    /// Whether the log file is open.
    bool IsOpen() const;

private:
    CFileTrace(const CFileTrace&);
    CFileTrace& operator=(const CFileTrace&);

    Zov_PlatformFile* m_pkTraceFile;
};

#endif // FILE_TRACE_H
