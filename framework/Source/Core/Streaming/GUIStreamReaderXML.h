#ifndef GUI_STREAM_READER_XML_H
#define GUI_STREAM_READER_XML_H

#include "GUIStreamReader.h"

/// Reader of the XML tag stream: a flat sequence of block tags ("<name>")
/// and value elements ("<name>text</name>"), UTF-8 throughout.
///
/// It is not a general XML parser: bytes before a '<' are skipped, a tag is
/// everything up to the next '>', a value everything up to the next '<',
/// taken literally; the closing tag's name is not checked. The meaning of the
/// sequence lies in the order in which the streamed classes read it.
///
/// Every failure - no file, end of file or read error, wrong tag, a value
/// that does not convert - throws CGUIStreamingException with the current
/// line and leaves the caller's value untouched.
class CGUIStreamReaderXML : public CGUIStreamReader
{
public:
    CGUIStreamReaderXML();
    virtual ~CGUIStreamReaderXML();

    virtual CGUIStreamReader* Clone() const override;
    /// ".xml"
    virtual const Zov_String& GetFileSuffix() const override;

    virtual unsigned char ReadUByte(const char* pcTag) override;
    virtual signed char ReadByte(const char* pcTag) override;
    virtual unsigned int ReadUInt(const char* pcTag) override;
    virtual int ReadInt(const char* pcTag) override;
    virtual unsigned int ReadHex(const char* pcTag) override;
    virtual ColorValue_t ReadColor(const char* pcTag) override;
    virtual float ReadFloat(const char* pcTag) override;
    virtual Zov_String ReadString(const char* pcTag) override;
    virtual unsigned short ReadUShort(const char* pcTag) override;
    virtual short ReadShort(const char* pcTag) override;
    virtual bool ReadBool(const char* pcTag) override;
    virtual void ReadBinary(Zov_TArray<unsigned char>& aData, const char* pcTag) override;

    /// Reads one tag and checks it against pcTag: null accepts any tag with a
    /// debug line, the empty text accepts any tag silently, any other text
    /// must match exactly.
    virtual void DeleteCommentTag(const char* pcTag) override;
    virtual void DeleteCommentTag(const Zov_String& kTag) override;

    /// The Int "FileVersion".
    virtual int ReadStreamingFileHeader() override;

    /// Reads one value element whose opening tag must be pcTag; afterwards the
    /// value text lies NUL-terminated in the read buffer. Returns true.
    bool ParseNode(const char* pcTag);

private:
    /// The next byte of the input; throws when the file reports an error
    /// (end of file included). Counts line feeds.
    char ReadNextByte();
    /// Appends a byte to the read buffer at uiPos, growing it as needed.
    void StoreByte(unsigned int uiPos, char cByte);
    /// Traces the conversion failure of pcOperation and throws.
    void ThrowConversionError(const char* pcOperation) const;
    /// Parses the value text with an integer or float format.
    int ParseInt(const char* pcOperation, const char* pcFormat);
    unsigned int ParseUInt(const char* pcOperation, const char* pcFormat);
};

#endif // GUI_STREAM_READER_XML_H
