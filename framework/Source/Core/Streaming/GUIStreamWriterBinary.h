#ifndef GUI_STREAM_WRITER_BINARY_H
#define GUI_STREAM_WRITER_BINARY_H

#include "GUIStreamWriter.h"

/// Writer of the plain binary stream: what the binary stream reader reads
/// when it is bound to a file without reading a header, i.e. big-endian
/// values without padding. No names are stored: tags are ignored, block
/// tags and UUIDs take no bytes.
///
/// Int, UInt, Hex, Bool and Float take 4 bytes (a Float its IEEE bits), Short
/// and UShort 2, Byte and UByte 1; a String is its UTF-8 bytes and one 0
/// byte; a Color is an Int holding its type, then the colour (as Hex) or the
/// property ID (as Int); binary data is a UInt count and the bytes.
/// WriteStreamingFileHeader writes the header word the reader's
/// ReadStreamingFileHeader expects for this form (byte order and alignment
/// 0, the version in the low 16 bits); files that have no header simply do
/// not call it.
///
/// Output goes straight to the bound file; a failed write leaves the file's
/// error code set and the writer goes on. Without a bound file every write
/// throws CGUIStreamingException.
class CGUIStreamWriterBinary : public CGUIStreamWriter
{
public:
    CGUIStreamWriterBinary();
    virtual ~CGUIStreamWriterBinary();

    /// ".bin"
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

    /// No tags are stored: nothing is written.
    virtual void WriteCommentTag(const char* pcTag) override;
    virtual void WriteCommentTag(const Zov_String& kTag) override;

    /// The header word: 0, 0 and the low 16 bits of the version.
    virtual void WriteStreamingFileHeader(int iVersion) override;

    /// This form has one byte order and one alignment: true for big-endian
    /// and 8-bit alignment, false (nothing changes) for any other value.
    virtual bool SetFileEndianess(FileEndianess_t eFileEndianess) override;
    virtual bool SetFileAlignment(FileAlignment_t eFileAlignment) override;

private:
    /// The bound file; without one, traces the operation and throws.
    Zov_File& File(const char* pcOperation) const;
    void Write32(unsigned int uiValue, const char* pcOperation);
    void Write16(unsigned short usValue, const char* pcOperation);
    void Write8(unsigned char ubValue, const char* pcOperation);
};

#endif // GUI_STREAM_WRITER_BINARY_H
