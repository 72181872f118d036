/*
 * Sends the trace's lines to Korvanel.log. The constructor subscribes to the trace, and lines that
 * arrive before Open are held in memory. Open creates the file, denying other writers, writes the
 * held lines and stops holding whether or not the file opened. After that, each line is written
 * and flushed at once. The semaphore guards the file pointer and the held text.
 */
#include "KorvanelLogFile.h"

// The C runtime's open with a share mode (stdio.h, share.h); the last error
// that tells a refused sharing from other failures (windows.h).
#include <share.h>
#include <stdio.h>
#include <windows.h>

#include <memory>

#include "GUIComponentManager.h"
#include "GUISemaphoreLock.h"
#include "GUITrace.h"

CKorvanelLogFile::CKorvanelLogFile() : m_pkFile(nullptr), m_bHolding(true)
{
    m_kLock.Create("KORVANELLOG");
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    rkTrace.CreateFileTrace(Zov_String());
    rkTrace.AddObserver(this);
}

CKorvanelLogFile::~CKorvanelLogFile()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTrace())
    {
        rkManager.GetTrace().RemoveObserver(this);
    }
    // Locked so that a line from another thread cannot be written to a file that is being closed.
    CGUISemaphoreLock kGuard(m_kLock);
    if (m_pkFile != nullptr)
    {
        std::fclose(m_pkFile);
        m_pkFile = nullptr;
    }
}

CKorvanelLogFile::OpenResult_t CKorvanelLogFile::Open()
{
    CGUISemaphoreLock kGuard(m_kLock);
    if (m_pkFile != nullptr)
    {
        return LOG_OPEN;
    }
    // Holding stops even when the open fails, so that a run without a log file does not collect
    // lines in memory.
    m_bHolding = false;
    std::string kHeld;
    kHeld.swap(m_kHeld);
    // Cleared first so that a stale error code cannot be taken for a sharing violation.
    SetLastError(ERROR_SUCCESS);
    m_pkFile = _wfsopen(reinterpret_cast<LPCWSTR>(u"Korvanel.log"), reinterpret_cast<LPCWSTR>(u"wb"), _SH_DENYWR);
    if (m_pkFile == nullptr)
    {
        return GetLastError() == ERROR_SHARING_VIOLATION ? LOG_IN_USE : LOG_UNAVAILABLE;
    }
    std::fwrite(kHeld.data(), 1, kHeld.size(), m_pkFile);
    std::fflush(m_pkFile);
    return LOG_OPEN;
}

void CKorvanelLogFile::OnNotification(const Zov_String& kLine)
{
    const std::string kText = EightBit(kLine);
    CGUISemaphoreLock kGuard(m_kLock);
    if (m_pkFile != nullptr)
    {
        // Line by line: the log is read most after a crash or an interrupt.
        std::fwrite(kText.data(), 1, kText.size(), m_pkFile);
        std::fflush(m_pkFile);
    }
    else if (m_bHolding)
    {
        m_kHeld += kText;
    }
}

std::string CKorvanelLogFile::EightBit(const Zov_String& kLine)
{
    std::unique_ptr<char[]> pcText(kLine.ToASCII_Alloc());
    return pcText ? std::string(pcText.get(), kLine.ToASCII(nullptr)) : std::string();
}
