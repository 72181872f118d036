#ifndef GUI_STREAMING_EXCEPTION_H
#define GUI_STREAMING_EXCEPTION_H

#include "GUIException.h"

/// Failure while reading or writing a stream: knows the file, the line and,
/// where the reader was looking for a tag, the expected and the found tag.
class CGUIStreamingException : public CGUIException
{
public:
    CGUIStreamingException(const Zov_String& kStreamingFilePath, unsigned int uiLineNo,
                           const Zov_String& kExpectedTag, const Zov_String& kActualTag);
    CGUIStreamingException(const CGUIStreamingException& rkOther);
    CGUIStreamingException& operator=(const CGUIStreamingException& rkOther) = default;
    virtual ~CGUIStreamingException();

    /// "Problem encountered while streaming file <path> (Line <n>) \n" followed
    /// by the tags that are known.
    Zov_String ReportCommonMessage() const;

    virtual Zov_String Report() const override;

    /// The reader often does not know the file name; the loader that opened
    /// the file fills it in before tracing the report.
    void SetStreamingFilePath(const Zov_String& kStreamingFilePath) { m_kStreamingFilePath = kStreamingFilePath; }
    const Zov_String& GetStreamingFilePath() const { return m_kStreamingFilePath; }
    unsigned int GetLineNo() const { return m_uiLineNo; }
    const Zov_String& GetExpectedTag() const { return m_kExpectedTag; }
    const Zov_String& GetActualTag() const { return m_kActualTag; }

protected:
    Zov_String m_kStreamingFilePath;
    unsigned int m_uiLineNo;
    Zov_String m_kExpectedTag;
    Zov_String m_kActualTag;
};

#endif // GUI_STREAMING_EXCEPTION_H
