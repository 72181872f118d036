#ifndef GUI_STREAM_READER_BINARY_H
#define GUI_STREAM_READER_BINARY_H

#include "GUIStreamReader.h"

class Zov_File;

/// Reader of the binary stream: the compact form of the same streamed files
/// as the XML stream, produced outside the system.
///
/// The file starts with a 4-byte big-endian header word: byte order of the
/// rest (first byte), alignment (second byte) and file version (low 16
/// bits). Values follow in the order in which the streamed classes read
/// them, each in the file's byte order and preceded by pad bytes whose count
/// depends only on the value's size and the alignment. No names are stored:
/// every tag argument is ignored, and block tags and UUIDs take no bytes.
///
/// Every size is checked against the bytes that remain before anything is
/// read or allocated: a truncated or hostile file throws
/// CGUIStreamingException, and the value being read is not delivered. A
/// binary stream has no lines, so these exceptions carry the byte offset of
/// the failing item as their line number (the trace line names it as well).
class CGUIStreamReaderBinary : public CGUIStreamReader
{
public:
    /// Big-endian, 8-bit alignment until a header is read.
    CGUIStreamReaderBinary();
    virtual ~CGUIStreamReaderBinary();

    virtual CGUIStreamReader* Clone() const override;
    /// ".bin"
    virtual const Zov_String& GetFileSuffix() const override;

    virtual unsigned char ReadUByte(const char* pcTag) override;
    virtual signed char ReadByte(const char* pcTag) override;
    virtual unsigned int ReadUInt(const char* pcTag) override;
    virtual int ReadInt(const char* pcTag) override;
    /// The same as ReadUInt.
    virtual unsigned int ReadHex(const char* pcTag) override;
    /// An Int whose low byte is the colour type, then the colour (as Hex) for
    /// CT_COLOR, or the property ID (as Int) for any other type.
    virtual ColorValue_t ReadColor(const char* pcTag) override;
    /// The 32 bits of an IEEE single, so every value comes back exactly.
    virtual float ReadFloat(const char* pcTag) override;
    /// UTF-8 bytes up to a terminating 0, then padding for length + 1.
    virtual Zov_String ReadString(const char* pcTag) override;
    virtual unsigned short ReadUShort(const char* pcTag) override;
    virtual short ReadShort(const char* pcTag) override;
    /// A 32-bit word whose lowest bit is the value.
    virtual bool ReadBool(const char* pcTag) override;
    /// A 32-bit byte count n, n bytes, padding for n. aData changes only when
    /// all of it was read.
    virtual void ReadBinary(Zov_TArray<unsigned char>& aData, const char* pcTag) override;

    /// No tags are stored: nothing is read.
    virtual void DeleteCommentTag(const char* pcTag) override;
    virtual void DeleteCommentTag(const Zov_String& kTag) override;

    /// Reads the header word and switches to the file's byte order and
    /// alignment. Returns the file version, or -1 for an unknown byte order
    /// or alignment (traced; the reader stays big-endian, 8-bit aligned).
    virtual int ReadStreamingFileHeader() override;

    /// 0 (big) or 1 (little): switches the bound file and returns true;
    /// anything else returns false and changes nothing.
    bool SetFileEndianess(FileEndianess_t eEndianess);

    /// False for FILE_ALIGNMENT_INVALID, otherwise stores the alignment.
    bool SetFileAlignment(FileAlignment_t eAlignment);

protected:
    /// Reads and drops the pad bytes that precede (or, for strings and
    /// binary data, follow) an item of the given size.
    void ReadPadding(unsigned int uiAttributeSizeInBytes);

private:
    /// Pad bytes for an item of uiSize bytes at the current alignment.
    unsigned int GetPaddingSize(unsigned int uiSize) const;

    /// The bound file; without one, traces "No valid input file." for the
    /// operation and throws CGUIException.
    Zov_File& GetFile(const char* pcOperation) const;

    /// Throws unless uiBytes (counted in 64 bits, so no sum can wrap) remain.
    void RequireBytes(Zov_File& rkFile, unsigned long long ullBytes, const char* pcOperation) const;

    /// Traces a read that failed with enough bytes left and throws.
    void ThrowReadError(Zov_File& rkFile, Zov_UInt uiOffset, const char* pcOperation) const;

    /// Padding for uiSize, then one value of that size (1, 2 or 4 bytes) in
    /// the file's byte order. Everything is checked before the first byte is
    /// consumed.
    unsigned int ReadValue(unsigned int uiSize, const char* pcOperation);

    /// Reads the pad bytes after the bounds have been checked.
    void SkipPadding(Zov_File& rkFile, unsigned int uiPadding, const char* pcOperation);
};

#endif // GUI_STREAM_READER_BINARY_H
