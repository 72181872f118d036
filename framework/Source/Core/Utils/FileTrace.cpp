/*
 * Writes trace lines to a file. The constructor opens the file for writing, using the UTF-8 form
 * of its name. Each notification converts the message to 8-bit text, writes it and flushes. The
 * destructor closes the file by deleting the file object.
 */
#include "FileTrace.h"

#include "Zov_PlatformFile.h"

CGUITrace::CFileTrace::CFileTrace(const Zov_String& kFileName) : m_pkTraceFile(nullptr)
{
    unsigned char* pubName = kFileName.ToUTF8_Alloc();
    m_pkTraceFile = new Zov_PlatformFile(reinterpret_cast<const char*>(pubName), FS_WRITEACCESS);
    delete[] pubName;
}

CGUITrace::CFileTrace::~CFileTrace()
{
    delete m_pkTraceFile;
    m_pkTraceFile = nullptr;
}

bool CGUITrace::CFileTrace::IsOpen() const
{
    // The file object is allocated even when opening fails, so the object's own open state
    // decides.
    return m_pkTraceFile != nullptr && m_pkTraceFile->IsOpen();
}

void CGUITrace::CFileTrace::OnNotification(const Zov_String& kMessage)
{
    if (!IsOpen())
    {
        return;
    }
    char* pcText = kMessage.ToASCII_Alloc();
    if (pcText != nullptr)
    {
        const Zov_UInt uiSize = kMessage.ToASCII(nullptr);
        m_pkTraceFile->Write8(reinterpret_cast<const unsigned char*>(pcText), uiSize);
        delete[] pcText;
        // Line by line: the log is read most after a crash or an interrupt.
        m_pkTraceFile->Flush();
    }
}
