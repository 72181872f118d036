#ifndef GUI_TRACE_H
#define GUI_TRACE_H

#include "GUISubject.h"
#include "Zov_Platform.h"
#include "Zov_String.h"

/// Build-time trace levels: everything up to GUI_TRACE_LEVEL is compiled in.
#define GUI_TRACE_OFF -1
#define GUI_TRACE_ERROR 0
#define GUI_TRACE_WARNING 1
#define GUI_TRACE_DEBUG 2

#ifndef GUI_TRACE_LEVEL
#define GUI_TRACE_LEVEL GUI_TRACE_DEBUG
#endif

/// The single log of the system.
///
/// Log builds one line - for errors the source position, "(", the line,
/// "): " first - and hands it to the outputs, which are observers of the
/// trace: standard output (UTF-8), a log file (8-bit) and the debugger.
/// The semaphore "GUILOG" is taken without waiting: a line that finds the
/// trace busy (another task logging, or an output logging from inside its
/// own notification) is dropped, so no caller ever blocks on the trace.
class CGUITrace : public CGUISubject
{
public:
    class CStdOutTrace;
    class CFileTrace;
    class CDebuggerTrace;

    enum GUITraceActivation_t
    {
        GUITRACE_NOT_ACTIVE = 0,
        GUITRACE_ACTIVE = 1
    };

    /// Creates the trace unless one exists; the trace registers itself with
    /// the component manager.
    static void CreateInstance();

    /// Registers itself with the component manager as the trace.
    CGUITrace();

    /// Deletes the outputs and unregisters from the component manager.
    virtual ~CGUITrace();

    /// Each of the three outputs is created at most once; a second call does nothing.
    void CreateStdOutTrace();
    /// Opens (and empties) the file for writing. The output is added even
    /// when the file cannot be opened; it then writes nothing.
    void CreateFileTrace(const Zov_String& kFileName);
    void CreateDebuggerTrace();

    GUITraceActivation_t GetTraceActive() const { return m_eTraceActive; }
    void SetTraceActive(GUITraceActivation_t eActive) { m_eTraceActive = eActive; }

    /// Writes prefix + text to every output. Only when both kFile and kLine
    /// are given, the line starts with kFile + "(" + kLine + "): ".
    void Log(const Zov_String& kPrefix, const Zov_String& kText,
             const Zov_String& kFile = Zov_String(), const Zov_String& kLine = Zov_String());

    /// Logs at a build-time level (GUI_TRACE_ERROR, _WARNING, _DEBUG) through
    /// the component manager's trace; errors carry the source position.
    static void LogAtLevel(int iLevel, const Zov_String& kText, const char* pcFile, int iLine);

    /// An "INFO: " line through the component manager's trace.
    static void LogMessage(const Zov_String& kText);

private:
    CGUITrace(const CGUITrace&);
    CGUITrace& operator=(const CGUITrace&);

    static CGUITrace* ms_pkInstance;

    CStdOutTrace* m_pkStdOutTrace;
    CFileTrace* m_pkFileTrace;
    CDebuggerTrace* m_pkDebuggerTrace;
    Zov_Semaphore m_kSem;
    GUITraceActivation_t m_eTraceActive;
};

/// Logs TEXT at LEVEL (GUI_TRACE_ERROR, GUI_TRACE_WARNING or GUI_TRACE_DEBUG);
/// levels above GUI_TRACE_LEVEL compile to nothing. TEXT carries its own "\n".
#define GUILOG(LEVEL, TEXT)                                                  \
    do                                                                       \
    {                                                                        \
        if ((LEVEL) <= GUI_TRACE_LEVEL)                                      \
        {                                                                    \
            CGUITrace::LogAtLevel((LEVEL), (TEXT), __FILE__, __LINE__);      \
        }                                                                    \
    } while (0)

/// An "INFO: " line.
#define GUILOGMESSAGE(TEXT)                                                  \
    do                                                                       \
    {                                                                        \
        if (GUI_TRACE_LEVEL > GUI_TRACE_OFF)                                 \
        {                                                                    \
            CGUITrace::LogMessage(TEXT);                                     \
        }                                                                    \
    } while (0)

/// Logs TEXT as an error line with source position, then throws EXCEPTION.
#define GUILOG_THROW_EXCEPTION(EXCEPTION, TEXT)                              \
    do                                                                       \
    {                                                                        \
        GUILOG(GUI_TRACE_ERROR, TEXT);                                       \
        throw EXCEPTION;                                                     \
    } while (0)

#endif // GUI_TRACE_H
