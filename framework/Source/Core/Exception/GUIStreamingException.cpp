/*
 * Builds streaming exceptions from the file path, line and tags, and turns them into the text that
 * catchers trace; Report gives only the common message, without the base class's prefix.
 */
#include "GUIStreamingException.h"

CGUIStreamingException::CGUIStreamingException(const Zov_String& kStreamingFilePath, unsigned int uiLineNo,
                                               const Zov_String& kExpectedTag, const Zov_String& kActualTag)
    : m_kStreamingFilePath(kStreamingFilePath),
      m_uiLineNo(uiLineNo),
      m_kExpectedTag(kExpectedTag),
      m_kActualTag(kActualTag)
{
}

CGUIStreamingException::CGUIStreamingException(const CGUIStreamingException& rkOther)
    : CGUIException(rkOther),
      m_kStreamingFilePath(rkOther.m_kStreamingFilePath),
      m_uiLineNo(rkOther.m_uiLineNo),
      m_kExpectedTag(rkOther.m_kExpectedTag),
      m_kActualTag(rkOther.m_kActualTag)
{
}

CGUIStreamingException::~CGUIStreamingException()
{
}

Zov_String CGUIStreamingException::ReportCommonMessage() const
{
    Zov_String kMessage("Problem encountered while streaming file ");
    kMessage += m_kStreamingFilePath;
    kMessage += " (Line ";
    kMessage += Zov_String(m_uiLineNo);
    kMessage += ") \n";

    // Tracks whether either tag was written, so that one closing line break follows them; with
    // both tags empty the message ends after the line number. Example: expected "Width" and read
    // "Height" give "Expected tag: Width. Read tag: Height. " and then a newline.
    bool bTagAdded = false;
    if (!m_kExpectedTag.IsEmpty())
    {
        kMessage += "Expected tag: ";
        kMessage += m_kExpectedTag;
        kMessage += ". ";
        bTagAdded = true;
    }
    if (!m_kActualTag.IsEmpty())
    {
        kMessage += "Read tag: ";
        kMessage += m_kActualTag;
        kMessage += ". ";
        bTagAdded = true;
    }
    if (bTagAdded)
    {
        kMessage += "\n";
    }
    return kMessage;
}

// The base prefix "A CGUIException is thrown: " is not part of this report.
Zov_String CGUIStreamingException::Report() const
{
    return ReportCommonMessage();
}
