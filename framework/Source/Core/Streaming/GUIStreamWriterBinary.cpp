/*
 * Writes the plain binary stream. Each typed write becomes a fixed-width big-endian run of 4, 2 or
 * 1 bytes, or, for strings and binary data, a zero-terminated or counted run of bytes. All bytes
 * go straight to the bound file through File, which throws when none is bound. Tags are ignored
 * and block tags write nothing. Byte order and alignment are fixed by the constructor; the two
 * setters only report whether a requested value matches them.
 */
#include "GUIStreamWriterBinary.h"

#include <cstring>

#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_File.h"

namespace
{
// A function-local static, so the suffix is built once on first use and the returned reference
// stays valid for every caller.
const Zov_String& BinarySuffix()
{
    static const Zov_String s_kSuffix(".bin");
    return s_kSuffix;
}
} // namespace

CGUIStreamWriterBinary::CGUIStreamWriterBinary()
    : CGUIStreamWriter(FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT)
{
}

CGUIStreamWriterBinary::~CGUIStreamWriterBinary()
{
}

const Zov_String& CGUIStreamWriterBinary::GetFileSuffix() const
{
    return BinarySuffix();
}

Zov_File& CGUIStreamWriterBinary::File(const char* pcOperation) const
{
    // Every byte written by this class passes through here, so a missing file throws before any
    // part of a value is written.
    if (m_pkStreamingFile == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), 0, Zov_String(), Zov_String()),
                               Zov_String("CGUIStreamWriterBinary::") + pcOperation + ": No streaming file.\n");
    }
    return *m_pkStreamingFile;
}

// Multi-byte values are laid out here, most significant byte first, so the
// form does not depend on the byte order a file was given.
void CGUIStreamWriterBinary::Write32(unsigned int uiValue, const char* pcOperation)
{
    // Each shift brings the next byte down and the cast keeps its low 8 bits: 0x12345678 becomes
    // 12 34 56 78 in the file.
    const unsigned char aub[4] = {static_cast<unsigned char>(uiValue >> 24), static_cast<unsigned char>(uiValue >> 16),
                                  static_cast<unsigned char>(uiValue >> 8), static_cast<unsigned char>(uiValue)};
    File(pcOperation).Write8(aub, 4);
}

void CGUIStreamWriterBinary::Write16(unsigned short usValue, const char* pcOperation)
{
    const unsigned char aub[2] = {static_cast<unsigned char>(usValue >> 8), static_cast<unsigned char>(usValue)};
    File(pcOperation).Write8(aub, 2);
}

void CGUIStreamWriterBinary::Write8(unsigned char ubValue, const char* pcOperation)
{
    File(pcOperation).Write8(&ubValue, 1);
}

void CGUIStreamWriterBinary::WriteUByte(unsigned char ubValue, const char*)
{
    Write8(ubValue, "WriteUByte");
}

void CGUIStreamWriterBinary::WriteByte(signed char bValue, const char*)
{
    Write8(static_cast<unsigned char>(bValue), "WriteByte");
}

void CGUIStreamWriterBinary::WriteUInt(unsigned int uiValue, const char*)
{
    Write32(uiValue, "WriteUInt");
}

void CGUIStreamWriterBinary::WriteUShort(unsigned short usValue, const char*)
{
    Write16(usValue, "WriteUShort");
}

void CGUIStreamWriterBinary::WriteInt(int iValue, const char*)
{
    // The conversion to unsigned keeps the two's complement bit pattern, so -1 is written as FF FF
    // FF FF.
    Write32(static_cast<unsigned int>(iValue), "WriteInt");
}

void CGUIStreamWriterBinary::WriteHex(unsigned int uiValue, const char*)
{
    Write32(uiValue, "WriteHex");
}

void CGUIStreamWriterBinary::WriteColor(const ColorValue_t& kValue, const char*)
{
    // The type word comes first, so the second word can be read as either a colour or a property
    // ID.
    Write32(kValue.eType, "WriteColor");
    Write32(kValue.eType == CT_COLOR ? kValue.uiColor : static_cast<unsigned int>(kValue.iProperty), "WriteColor");
}

void CGUIStreamWriterBinary::WriteFloat(float vValue, const char*)
{
    unsigned int uiBits;
    // memcpy copies the IEEE bits without reinterpreting the float through a pointer: 1.0f gives
    // 0x3F800000, written as 3F 80 00 00.
    std::memcpy(&uiBits, &vValue, sizeof(uiBits));
    Write32(uiBits, "WriteFloat");
}

void CGUIStreamWriterBinary::WriteString(const Zov_String& kValue, const char*)
{
    Zov_File& rkFile = File("WriteString");
    // The buffer from ToUTF8_Alloc is freed here with delete[]. strlen stops at the first zero
    // byte. A null buffer or an empty string still writes the single 0 terminator.
    unsigned char* pubText = kValue.ToUTF8_Alloc();
    if (pubText != nullptr)
    {
        rkFile.Write8(pubText, static_cast<Zov_UInt>(std::strlen(reinterpret_cast<const char*>(pubText))));
        delete[] pubText;
    }
    Write8(0, "WriteString");
}

void CGUIStreamWriterBinary::WriteShort(short sValue, const char*)
{
    Write16(static_cast<unsigned short>(sValue), "WriteShort");
}

void CGUIStreamWriterBinary::WriteBool(bool bValue, const char*)
{
    // A bool takes a full 4-byte word: true is 00 00 00 01.
    Write32(bValue ? 1u : 0u, "WriteBool");
}

void CGUIStreamWriterBinary::WriteBinary(const Zov_TArray<unsigned char>& aData, const char*)
{
    // The count comes before the bytes; an empty array writes only four zero bytes and skips the
    // file call.
    Write32(aData.GetQuantity(), "WriteBinary");
    if (aData.GetQuantity() != 0)
    {
        File("WriteBinary").Write8(aData.GetArray(), aData.GetQuantity());
    }
}

void CGUIStreamWriterBinary::WriteCommentTag(const char*)
{
}

void CGUIStreamWriterBinary::WriteCommentTag(const Zov_String&)
{
}

void CGUIStreamWriterBinary::WriteStreamingFileHeader(int iVersion)
{
    // The mask leaves the upper two bytes 0: 70000 (0x11170) becomes 0x1170, written as 00 00 11
    // 70, and -1 becomes 00 00 FF FF.
    Write32(static_cast<unsigned int>(iVersion) & 0xFFFFu, "WriteStreamingFileHeader");
}

bool CGUIStreamWriterBinary::SetFileEndianess(FileEndianess_t eFileEndianess)
{
    // Nothing is stored: m_eFileEndianess keeps the value set by the constructor, and only that
    // value returns true.
    return eFileEndianess == FILE_ENDIANESS_BIG;
}

bool CGUIStreamWriterBinary::SetFileAlignment(FileAlignment_t eFileAlignment)
{
    return eFileAlignment == FILE_ALIGNMENT_8BIT;
}
