/*
 * Reads the binary stream form value by value. Each typed reader goes through ReadValue, which
 * fetches the bound file, derives the pad bytes for the value's size from the current alignment,
 * checks padding plus value against the remaining bytes, skips the padding and then reads 1, 2 or
 * 4 bytes in the file's byte order. Strings and binary blocks put their padding after the data
 * instead. ReadStreamingFileHeader has to run before the values: it reads the header word
 * big-endian and unpadded, then switches the bound file's byte order and the alignment that every
 * later padding computation depends on. Tag arguments are never consulted.
 */
#include "GUIStreamReaderBinary.h"

#include "GUIException.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_File.h"

#include <cstring>

namespace
{
const Zov_String& BinarySuffix()
{
    static const Zov_String s_kSuffix(".bin");
    return s_kSuffix;
}

Zov_String Operation(const char* pcOperation)
{
    // Prefixes the class name to the operation passed down, so a trace line names the public
    // reader that failed, e.g. "CGUIStreamReaderBinary::ReadString".
    return Zov_String("CGUIStreamReaderBinary::") + pcOperation;
}
} // namespace

CGUIStreamReaderBinary::CGUIStreamReaderBinary()
    : CGUIStreamReader(FILE_TYPE_BINARY, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT)
{
}

CGUIStreamReaderBinary::~CGUIStreamReaderBinary()
{
}

CGUIStreamReader* CGUIStreamReaderBinary::Clone() const
{
    // A fresh reader rather than a copy: it starts big-endian with 8-bit alignment and no file,
    // whatever state this one is in.
    return new CGUIStreamReaderBinary();
}

const Zov_String& CGUIStreamReaderBinary::GetFileSuffix() const
{
    return BinarySuffix();
}

// --- bounds and padding ----------------------------------------------------

unsigned int CGUIStreamReaderBinary::GetPaddingSize(unsigned int uiSize) const
{
    // Every item fills whole alignment units, whatever its position.
    unsigned int uiUnit;
    // 8-bit alignment and every value not listed below fall to the default branch and need no
    // padding.
    switch (m_eFileAlignment)
    {
    case FILE_ALIGNMENT_16BIT:
        uiUnit = 2;
        break;
    case FILE_ALIGNMENT_32BIT:
        uiUnit = 4;
        break;
    case FILE_ALIGNMENT_64BIT:
        uiUnit = 8;
        break;
    default:
        return 0;
    }
    // Bytes needed to round uiSize up to a multiple of the unit; the outer modulo turns a full
    // unit into 0. With 32-bit alignment, size 1 gives (4 - 1) % 4 = 3, size 6 gives 2, and size 4
    // gives (4 - 0) % 4 = 0.
    return (uiUnit - uiSize % uiUnit) % uiUnit;
}

Zov_File& CGUIStreamReaderBinary::GetFile(const char* pcOperation) const
{
    // Every reader gets the file through here, so reading with no file bound throws CGUIException
    // instead of dereferencing null.
    if (m_pkCurrentInputFile == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), Operation(pcOperation) + ": No valid input file.");
    }
    return *m_pkCurrentInputFile;
}

void CGUIStreamReaderBinary::RequireBytes(Zov_File& rkFile, unsigned long long ullBytes,
                                          const char* pcOperation) const
{
    const Zov_UInt uiRemaining = rkFile.GetRemainingBytes();
    if (ullBytes <= uiRemaining)
    {
        return;
    }
    const Zov_UInt uiOffset = rkFile.GetPosition();
    Zov_String kNeeded;
    // Zov_String is built from an unsigned int here, so a count beyond 32 bits is described in
    // words rather than truncated.
    if (ullBytes > 0xFFFFFFFFull)
    {
        kNeeded = "more than 4294967295";
    }
    else
    {
        kNeeded = Zov_String(static_cast<unsigned int>(ullBytes));
    }
    GUILOG(GUI_TRACE_ERROR, Operation(pcOperation) + ": Unexpected end of file at offset " + Zov_String(uiOffset) +
                                ": " + kNeeded + " bytes needed, " + Zov_String(uiRemaining) + " left.\n");
    // The byte offset takes the place of the line number. The check itself consumes no byte.
    throw CGUIStreamingException(Zov_String(), uiOffset, Zov_String(), Zov_String());
}

void CGUIStreamReaderBinary::ThrowReadError(Zov_File& rkFile, Zov_UInt uiOffset, const char* pcOperation) const
{
    // Reached only after RequireBytes has passed, so a short read here is a file error rather than
    // a truncated file; the Zov_File error code goes into the trace.
    GUILOG(GUI_TRACE_ERROR, Operation(pcOperation) + ": Error while reading file at offset " + Zov_String(uiOffset) +
                                ". Zov_File error code: " + Zov_String(static_cast<unsigned int>(rkFile.GetError())) +
                                "\n");
    throw CGUIStreamingException(Zov_String(), uiOffset, Zov_String(), Zov_String());
}

void CGUIStreamReaderBinary::SkipPadding(Zov_File& rkFile, unsigned int uiPadding, const char* pcOperation)
{
    if (uiPadding == 0)
    {
        return;
    }
    // Eight bytes always suffice, because GetPaddingSize returns at most 7 (unit 8, size 1).
    unsigned char aubPad[8];
    const Zov_UInt uiOffset = rkFile.GetPosition();
    // The pad bytes are read and dropped; their content is not checked.
    if (rkFile.Read8(aubPad, uiPadding) != uiPadding)
    {
        ThrowReadError(rkFile, uiOffset, pcOperation);
    }
}

void CGUIStreamReaderBinary::ReadPadding(unsigned int uiAttributeSizeInBytes)
{
    Zov_File& rkFile = GetFile("ReadPadding");
    const unsigned int uiPadding = GetPaddingSize(uiAttributeSizeInBytes);
    // Checked first, so a file that ends inside the padding throws before any byte is consumed.
    RequireBytes(rkFile, uiPadding, "ReadPadding");
    SkipPadding(rkFile, uiPadding, "ReadPadding");
}

unsigned int CGUIStreamReaderBinary::ReadValue(unsigned int uiSize, const char* pcOperation)
{
    Zov_File& rkFile = GetFile(pcOperation);
    const unsigned int uiPadding = GetPaddingSize(uiSize);
    // Padding and value are checked together in 64 bits. A value whose padding fits but whose data
    // does not therefore throws before the padding is skipped. Example: with 32-bit alignment,
    // ReadValue(2) checks 4 bytes, skips 2 pad bytes, then reads one 16-bit value.
    RequireBytes(rkFile, static_cast<unsigned long long>(uiPadding) + uiSize, pcOperation);
    SkipPadding(rkFile, uiPadding, pcOperation);

    const Zov_UInt uiOffset = rkFile.GetPosition();
    Zov_UInt uiRead = 0;
    unsigned int uiValue = 0;
    if (uiSize == 1)
    {
        unsigned char ubValue = 0;
        uiRead = rkFile.Read8(&ubValue, 1);
        uiValue = ubValue;
    }
    else if (uiSize == 2)
    {
        unsigned short usValue = 0;
        uiRead = rkFile.Read16(&usValue, 1);
        uiValue = usValue;
    }
    else
    {
        // Any size other than 1 or 2 reads 32 bits; this file passes only 1, 2 or 4.
        uiRead = rkFile.Read32(&uiValue, 1);
    }
    if (uiRead != uiSize)
    {
        ThrowReadError(rkFile, uiOffset, pcOperation);
    }
    return uiValue;
}

// --- typed readers ---------------------------------------------------------

unsigned char CGUIStreamReaderBinary::ReadUByte(const char* /*pcTag*/)
{
    return static_cast<unsigned char>(ReadValue(1, "ReadUByte"));
}

signed char CGUIStreamReaderBinary::ReadByte(const char* /*pcTag*/)
{
    // The value goes through unsigned char first, so the low 8 bits are taken as they stand: 0xFF
    // becomes -1.
    return static_cast<signed char>(static_cast<unsigned char>(ReadValue(1, "ReadByte")));
}

unsigned short CGUIStreamReaderBinary::ReadUShort(const char* /*pcTag*/)
{
    return static_cast<unsigned short>(ReadValue(2, "ReadUShort"));
}

short CGUIStreamReaderBinary::ReadShort(const char* /*pcTag*/)
{
    // The same for 16 bits: 0x8000 becomes -32768.
    return static_cast<short>(static_cast<unsigned short>(ReadValue(2, "ReadShort")));
}

unsigned int CGUIStreamReaderBinary::ReadUInt(const char* /*pcTag*/)
{
    return ReadValue(4, "ReadUInt");
}

int CGUIStreamReaderBinary::ReadInt(const char* /*pcTag*/)
{
    const unsigned int uiBits = ReadValue(4, "ReadInt");
    int iValue;
    // memcpy moves the bit pattern unchanged, so 0xFFFFFFFF gives -1 without relying on the
    // conversion of an out-of-range unsigned value.
    std::memcpy(&iValue, &uiBits, sizeof(iValue));
    return iValue;
}

unsigned int CGUIStreamReaderBinary::ReadHex(const char* pcTag)
{
    return ReadUInt(pcTag);
}

float CGUIStreamReaderBinary::ReadFloat(const char* /*pcTag*/)
{
    const unsigned int uiBits = ReadValue(4, "ReadFloat");
    float vValue;
    std::memcpy(&vValue, &uiBits, sizeof(vValue));
    return vValue;
}

bool CGUIStreamReaderBinary::ReadBool(const char* /*pcTag*/)
{
    // Only the lowest bit counts: a word of 2 reads as false, 3 as true.
    return (ReadValue(4, "ReadBool") & 1u) != 0;
}

ColorValue_t CGUIStreamReaderBinary::ReadColor(const char* pcTag)
{
    ColorValue_t kColor;
    const int iType = ReadInt(pcTag);
    // Only the low byte of the type word is compared. The following 32-bit word is the colour for
    // CT_COLOR and the property ID otherwise.
    if ((static_cast<unsigned int>(iType) & 0xFFu) == CT_COLOR)
    {
        kColor.eType = CT_COLOR;
        kColor.uiColor = ReadHex(pcTag);
    }
    else
    {
        kColor.eType = CT_PROPERTY;
        kColor.iProperty = static_cast<GlobalProperty_t>(ReadInt(pcTag));
    }
    return kColor;
}

Zov_String CGUIStreamReaderBinary::ReadString(const char* /*pcTag*/)
{
    Zov_File& rkFile = GetFile("ReadString");
    const Zov_UInt uiStart = rkFile.GetPosition();
    const Zov_UInt uiRemaining = rkFile.GetRemainingBytes();
    ResizeReadBuffer(true);

    // The text ends at a 0 byte that must lie within the file; the buffer
    // grows only for bytes that were actually read.
    Zov_UInt uiLength = 0;
    for (;;)
    {
        // Reaching uiRemaining without a 0 means the text has no terminator. Checking before each
        // read keeps the loop from reading past the end.
        if (uiLength == uiRemaining)
        {
            GUILOG(GUI_TRACE_ERROR,
                   Zov_String("CGUIStreamReaderBinary::ReadString: Unexpected end of file: the text at offset ") +
                       Zov_String(uiStart) + " has no terminating 0.\n");
            throw CGUIStreamingException(Zov_String(), uiStart, Zov_String(), Zov_String());
        }
        unsigned char ubByte = 0;
        if (rkFile.Read8(&ubByte, 1) != 1)
        {
            ThrowReadError(rkFile, uiStart + uiLength, "ReadString");
        }
        if (ubByte == 0)
        {
            break;
        }
        // One slot stays free for the terminator.
        while (uiLength + 1 >= m_aReadBuffer.GetQuantity())
        {
            // Grows until index uiLength + 1 exists, so the terminator written after the loop
            // always has a slot.
            ResizeReadBuffer(false);
        }
        m_aReadBuffer[uiLength++] = static_cast<char>(ubByte);
    }
    m_aReadBuffer[uiLength] = 0;

    // Padding follows the text and counts its terminator. "ab" takes 3 bytes, so with 32-bit
    // alignment one pad byte follows; ReadPadding checks the remaining bytes again first.
    ReadPadding(uiLength + 1);

    Zov_String kText;
    // The buffer holds UTF-8 and is decoded only after the text and its padding were read, so a
    // failure above yields no partial string.
    kText.FromUTF8(reinterpret_cast<const unsigned char*>(m_aReadBuffer.GetArray()));
    return kText;
}

void CGUIStreamReaderBinary::ReadBinary(Zov_TArray<unsigned char>& aData, const char* /*pcTag*/)
{
    // The count is read like a UInt, including any padding before it.
    const unsigned int uiCount = ReadValue(4, "ReadBinary");
    Zov_File& rkFile = GetFile("ReadBinary");
    // The count comes from the file: it must fit, with its padding, into
    // what remains before anything is allocated.
    RequireBytes(rkFile, static_cast<unsigned long long>(uiCount) + GetPaddingSize(uiCount), "ReadBinary");

    Zov_TArray<unsigned char> aRead(uiCount);
    // A count of 0 reads nothing and yields an empty array; its padding is 0 bytes.
    if (uiCount > 0)
    {
        const Zov_UInt uiOffset = rkFile.GetPosition();
        if (rkFile.Read8(aRead.GetArray(), uiCount) != uiCount)
        {
            ThrowReadError(rkFile, uiOffset, "ReadBinary");
        }
    }
    // With 32-bit alignment, 5 data bytes are followed by 3 pad bytes; that total was already
    // checked before the data was read.
    SkipPadding(rkFile, GetPaddingSize(uiCount), "ReadBinary");
    aData = std::move(aRead);
}

void CGUIStreamReaderBinary::DeleteCommentTag(const char* /*pcTag*/)
{
}

void CGUIStreamReaderBinary::DeleteCommentTag(const Zov_String& /*kTag*/)
{
}

// --- header and modes ------------------------------------------------------

int CGUIStreamReaderBinary::ReadStreamingFileHeader()
{
    // The header word itself is always read big-endian with no padding, whatever the previous file
    // used.
    SetFileEndianess(FILE_ENDIANESS_BIG);
    SetFileAlignment(FILE_ALIGNMENT_8BIT);
    const unsigned int uiWord = static_cast<unsigned int>(ReadInt("FileVersion"));
    // The top byte is the byte order, and only 0 and 1 are known, so any word from 0x02000000
    // upward is rejected.
    if (uiWord >= 0x02000000u)
    {
        GUILOG(GUI_TRACE_ERROR, "Streaming header could not be loaded, unknown file endianess\n");
        return -1;
    }
    // The second byte is the alignment; values above FILE_ALIGNMENT_64BIT are rejected before
    // anything is switched.
    if (((uiWord >> 16) & 0xFFu) > FILE_ALIGNMENT_64BIT)
    {
        GUILOG(GUI_TRACE_ERROR, "Streaming header could not be loaded, unknown file alignment\n");
        return -1;
    }
    SetFileEndianess(static_cast<FileEndianess_t>(uiWord >> 24));
    SetFileAlignment(static_cast<FileAlignment_t>((uiWord >> 16) & 0xFFu));
    // Example: the word 0x01020005 switches to little-endian, sets alignment byte 2 and returns
    // version 5.
    return static_cast<int>(uiWord & 0xFFFFu);
}

bool CGUIStreamReaderBinary::SetFileEndianess(FileEndianess_t eEndianess)
{
    if (eEndianess != FILE_ENDIANESS_BIG && eEndianess != FILE_ENDIANESS_LITTLE)
    {
        return false;
    }
    if (m_pkCurrentInputFile != nullptr)
    {
        // Switching the bound file here makes all later multi-byte reads use the new order.
        m_pkCurrentInputFile->SetEndian(eEndianess == FILE_ENDIANESS_LITTLE ? FS_LITTLEENDIAN : FS_BIGENDIAN);
    }
    m_eFileEndianess = eEndianess;
    return true;
}

bool CGUIStreamReaderBinary::SetFileAlignment(FileAlignment_t eAlignment)
{
    if (eAlignment == FILE_ALIGNMENT_INVALID)
    {
        return false;
    }
    // Any value other than FILE_ALIGNMENT_INVALID is stored. GetPaddingSize treats the values it
    // does not list as needing no padding.
    m_eFileAlignment = eAlignment;
    return true;
}
