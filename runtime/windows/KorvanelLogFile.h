#ifndef KORVANEL_LOG_FILE_H
#define KORVANEL_LOG_FILE_H

#include <cstdio>
#include <string>

#include "GUIObserver.h"
#include "Zov_Platform.h"
#include "Zov_String.h"

/// The desktop program's log file "Korvanel.log", an output of the trace.
///
/// The log is opened only once the command line asks for a run: "--help" or
/// a slip on the command line answers on the console and leaves the folder
/// as it was. The lines logged before are held and written first, so the log
/// holds the whole run. The file is opened denying other writers: a second
/// instance in the same folder cannot empty the first one's log, and learns
/// that the folder is taken.
///
/// While it lives, it is the trace's only output that writes a file: the
/// start-up object, which would open the log as it is built, finds the
/// trace's file output taken by one without a file.
class CKorvanelLogFile : public CGUIObserver
{
public:
    enum OpenResult_t
    {
        /// The log is open; the lines held so far are in it.
        LOG_OPEN,
        /// Another instance writes its log here (the sharing was refused).
        LOG_IN_USE,
        /// The file cannot be written here: the run goes on without a log
        /// file, as a trace whose file did not open.
        LOG_UNAVAILABLE
    };

    /// Subscribes to the component manager's trace and holds its lines.
    CKorvanelLogFile();
    /// Unsubscribes and closes the log; lines still held are dropped.
    virtual ~CKorvanelLogFile();

    /// Opens "Korvanel.log" in the current folder (emptied) and writes the
    /// lines held so far. Once tried, no more lines are held.
    OpenResult_t Open();

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const Zov_String& kLine) override;

private:
    CKorvanelLogFile(const CKorvanelLogFile&);
    CKorvanelLogFile& operator=(const CKorvanelLogFile&);

    /// The line as 8-bit text (characters above 255 left out), as the
    /// trace's file output writes it.
    static std::string EightBit(const Zov_String& kLine);

    /// Guards the file and the held lines: a line may come from another
    /// thread while the log is opened.
    Zov_Semaphore m_kLock;
    std::FILE* m_pkFile;
    bool m_bHolding;
    std::string m_kHeld;
};

#endif // KORVANEL_LOG_FILE_H
