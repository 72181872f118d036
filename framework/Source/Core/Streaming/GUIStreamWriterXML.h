#ifndef GUI_STREAM_WRITER_XML_H
#define GUI_STREAM_WRITER_XML_H

#include "GUIStreamWriter.h"

/// Writer of the XML tag stream: block tags "<name>" and value elements
/// "<name>text</name>", each on a line of its own, without indentation or
/// prolog, UTF-8 throughout. Strings are escaped, so what it writes is
/// well-formed XML whenever the caller opens and closes its blocks in order;
/// the XML reader reads every value back unchanged.
///
/// Output goes straight to the bound file; a failed write leaves the file's
/// error code set and the writer goes on.
class CGUIStreamWriterXML : public CGUIStreamWriter
{
public:
    /// Size of the buffer in which values are formatted.
    static const unsigned int WRITE_BUFFER_SIZE = 1024;

    CGUIStreamWriterXML();
    virtual ~CGUIStreamWriterXML();

    /// ".xml"
    virtual const Zov_String& GetFileSuffix() const override;

    virtual void WriteUByte(unsigned char ubValue, const char* pcTag) override;
    virtual void WriteByte(signed char bValue, const char* pcTag) override;
    virtual void WriteUInt(unsigned int uiValue, const char* pcTag) override;
    virtual void WriteUShort(unsigned short usValue, const char* pcTag) override;
    virtual void WriteInt(int iValue, const char* pcTag) override;
    virtual void WriteHex(unsigned int uiValue, const char* pcTag) override;
    virtual void WriteColor(const ColorValue_t& kValue, const char* pcTag) override;
    virtual void WriteFloat(float vValue, const char* pcTag) override;
    virtual void WriteString(const Zov_String& kValue, const char* pcTag) override;
    virtual void WriteShort(short sValue, const char* pcTag) override;
    virtual void WriteBool(bool bValue, const char* pcTag) override;
    virtual void WriteBinary(const Zov_TArray<unsigned char>& aData, const char* pcTag) override;

    virtual void WriteCommentTag(const char* pcTag) override;
    virtual void WriteCommentTag(const Zov_String& kTag) override;

    /// The Int "FileVersion".
    virtual void WriteStreamingFileHeader(int iVersion) override;

    /// The XML stream has no byte order or alignment: true only for the
    /// invalid value, false for every real one; nothing is stored.
    virtual bool SetFileEndianess(FileEndianess_t eFileEndianess) override;
    virtual bool SetFileAlignment(FileAlignment_t eFileAlignment) override;

    /// "<" + tag + ">"
    void WriteStartTag(const char* pcTag);
    /// "</" + tag + ">" and a line feed.
    void WriteEndTag(const char* pcTag);
    /// The UTF-8 bytes of the text, without terminator.
    void WriteStringWithoutTermination(const Zov_String& kText);

private:
    /// Writes uiLength bytes; needs a bound file.
    void WriteBytes(const char* pcBytes, unsigned int uiLength);
    /// A value element whose text was formatted into m_acWriteBuffer.
    void WriteFormattedValue(const char* pcTag);
    /// Formats vValue into m_acWriteBuffer so that reading it back gives the
    /// same float.
    void FormatFloat(float vValue);

    char m_acWriteBuffer[WRITE_BUFFER_SIZE];
};

#endif // GUI_STREAM_WRITER_XML_H
