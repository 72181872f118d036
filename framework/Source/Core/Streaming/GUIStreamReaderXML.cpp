/*
 * Reads the XML tag stream byte by byte into the shared read buffer. ReadNextByte fetches single
 * bytes and counts lines, and StoreByte places them in the growing buffer. DeleteCommentTag
 * consumes and checks one tag, and ParseNode builds on it to leave a value element's text
 * NUL-terminated in the buffer. Each typed reader calls ParseNode first and then converts the
 * buffer text with Zov_sscanf, Base64 or UTF-8 decoding. The current line count travels into every
 * exception, so an error points to a line of the file.
 */
#include "GUIStreamReaderXML.h"

#include <cstring>
#include <limits>
#include <utility>

#include "GUIBase64.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "StringOperations.h"
#include "Zov_File.h"
#include "Zov_Printf.h"

namespace
{
/// Longest tag or value text the reader collects. The buffer only grows with
/// bytes actually read, so this merely keeps its doubling (and the size
/// arithmetic of binary values) inside 32 bits.
const unsigned int MAX_TEXT_SIZE = 0x40000000u;

/// How much of a rejected binary value a trace line shows.
const unsigned int MAX_TRACED_BINARY_TEXT = 64;

const Zov_String& XMLSuffix()
{
    static const Zov_String kSuffix(".xml");
    return kSuffix;
}
} // namespace

// XML has no byte order or alignment, so both start as INVALID.
CGUIStreamReaderXML::CGUIStreamReaderXML()
    : CGUIStreamReader(FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID)
{
}

CGUIStreamReaderXML::~CGUIStreamReaderXML()
{
}

CGUIStreamReader* CGUIStreamReaderXML::Clone() const
{
    return new CGUIStreamReaderXML();
}

const Zov_String& CGUIStreamReaderXML::GetFileSuffix() const
{
    return XMLSuffix();
}

char CGUIStreamReaderXML::ReadNextByte()
{
    // This checks the error left by the previous read, before the next one, so end of file
    // surfaces on the first byte requested after it.
    const Zov_File_Errors eError = m_pkCurrentInputFile->GetError();
    if (eError != ERR_NONE)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), m_uiCurLine, Zov_String(), Zov_String()),
                               Zov_String("Error while reading file. Zov_File error code: ") +
                                   Zov_String(static_cast<unsigned int>(eError)) + "\n");
    }
    // A byte the file fails to deliver counts as 0; the failure itself is
    // reported by the check before the next read.
    unsigned char ubByte = 0;
    m_pkCurrentInputFile->Read8(&ubByte, 1);
    // Only line feeds (byte 10) advance the count, so CR LF files count each line once.
    if (ubByte == 10)
    {
        ++m_uiCurLine;
    }
    return static_cast<char>(ubByte);
}

void CGUIStreamReaderXML::StoreByte(unsigned int uiPos, char cByte)
{
    // Grows step by step until uiPos lies inside the buffer. The limit is checked before each
    // step, so growth stops at MAX_TEXT_SIZE.
    while (uiPos >= m_aReadBuffer.GetQuantity())
    {
        if (m_aReadBuffer.GetQuantity() >= MAX_TEXT_SIZE)
        {
            GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), m_uiCurLine, Zov_String(), Zov_String()),
                                   "CGUIStreamReaderXML: Tag or value too long.\n");
        }
        ResizeReadBuffer(false);
    }
    m_aReadBuffer[uiPos] = cByte;
}

void CGUIStreamReaderXML::DeleteCommentTag(const char* pcTag)
{
    ResizeReadBuffer(true);
    // Checked before any read, since ReadNextByte uses the file without a null check.
    if (m_pkCurrentInputFile == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), m_uiCurLine, Zov_String(), Zov_String()),
                               "CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n");
    }

    // Skips everything before the tag, including whitespace and text between elements.
    while (ReadNextByte() != '<')
    {
    }
    unsigned int uiPos = 0;
    // The tag runs to the next '>', so "<GUIText>" stores "GUIText" and a closing block tag
    // "</GUIText>" stores "/GUIText".
    for (char cByte = ReadNextByte(); cByte != '>'; cByte = ReadNextByte())
    {
        StoreByte(uiPos++, cByte);
    }
    StoreByte(uiPos, '\0');
    const char* pcRead = m_aReadBuffer.GetArray();
    // Kept as the last read tag for the exception and the debug trace below.
    m_kLastReadTag.FromUTF8(reinterpret_cast<const unsigned char*>(pcRead));

    if (pcTag == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIStreamReaderXML::ParseNode: Warning, no compare tag was passed to read "
                                           "function, please add one to your code, found tag: ") +
                                    m_kLastReadTag + "\n");
        return;
    }
    // An empty pcTag skips the comparison. On a mismatch, the exception carries both the expected
    // and the found tag.
    if (pcTag[0] != '\0' && std::strcmp(pcRead, pcTag) != 0)
    {
        // The caller decides whether a wrong tag is worth a trace line.
        throw CGUIStreamingException(Zov_String(), m_uiCurLine, Zov_String(pcTag), m_kLastReadTag);
    }
}

void CGUIStreamReaderXML::DeleteCommentTag(const Zov_String& kTag)
{
    // The allocated copy is released on both the normal and the exception path. A null copy is
    // passed on as the empty tag, which accepts any tag.
    char* pcTag = kTag.ToASCII_Alloc();
    try
    {
        DeleteCommentTag(pcTag != nullptr ? pcTag : "");
    }
    catch (...)
    {
        delete[] pcTag;
        throw;
    }
    delete[] pcTag;
}

bool CGUIStreamReaderXML::ParseNode(const char* pcTag)
{
    DeleteCommentTag(pcTag);
    ResizeReadBuffer(true);
    unsigned int uiPos = 0;
    // The value runs to the next '<': "<Width>12</Width>" leaves "12" in the buffer.
    for (char cByte = ReadNextByte(); cByte != '<'; cByte = ReadNextByte())
    {
        StoreByte(uiPos++, cByte);
    }
    StoreByte(uiPos, '\0');
    // The closing tag; its name is not checked.
    while (ReadNextByte() != '>')
    {
    }
    // Always true, because every failure throws instead.
    return true;
}

void CGUIStreamReaderXML::ThrowConversionError(const char* pcOperation) const
{
    Zov_String kValue;
    // The rejected text goes into the trace line so that the bad value can be found in the file.
    kValue.FromUTF8(reinterpret_cast<const unsigned char*>(m_aReadBuffer.GetArray()));
    GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), m_uiCurLine, Zov_String(), Zov_String()),
                           Zov_String("CGUIStreamReaderXML::") + pcOperation + ": Could not convert input (" + kValue +
                               ").\n");
}

int CGUIStreamReaderXML::ParseInt(const char* pcOperation, const char* pcFormat)
{
    // An empty text is no failure (the input engine reports -1) and reads as 0.
    int iValue = 0;
    // A result of 0 means nothing converted: "abc" throws, while "12abc" reads 12 because trailing
    // text is not checked.
    if (Zov_sscanf(m_aReadBuffer.GetArray(), pcFormat, &iValue) == 0)
    {
        ThrowConversionError(pcOperation);
    }
    return iValue;
}

unsigned int CGUIStreamReaderXML::ParseUInt(const char* pcOperation, const char* pcFormat)
{
    unsigned int uiValue = 0;
    if (Zov_sscanf(m_aReadBuffer.GetArray(), pcFormat, &uiValue) == 0)
    {
        ThrowConversionError(pcOperation);
    }
    return uiValue;
}

unsigned char CGUIStreamReaderXML::ReadUByte(const char* pcTag)
{
    ParseNode(pcTag);
    // Only the low 8 bits are kept: "300" reads as 44.
    return static_cast<unsigned char>(ParseUInt("ReadUByte", "%u") & 0xFFu);
}

signed char CGUIStreamReaderXML::ReadByte(const char* pcTag)
{
    ParseNode(pcTag);
    const unsigned int uiLow = static_cast<unsigned int>(ParseInt("ReadByte", "%d")) & 0xFFu;
    // Maps the low byte into the signed range: "200" gives 0xC8, so 200 - 256 = -56, and "-1"
    // gives 0xFF, then -1.
    return static_cast<signed char>(uiLow >= 0x80u ? static_cast<int>(uiLow) - 0x100 : static_cast<int>(uiLow));
}

unsigned int CGUIStreamReaderXML::ReadUInt(const char* pcTag)
{
    ParseNode(pcTag);
    return ParseUInt("ReadUInt", "%u");
}

int CGUIStreamReaderXML::ReadInt(const char* pcTag)
{
    ParseNode(pcTag);
    return ParseInt("ReadInt", "%d");
}

unsigned int CGUIStreamReaderXML::ReadHex(const char* pcTag)
{
    ParseNode(pcTag);
    // %i accepts "0x1F" as well as decimal text, and octal with a leading 0; the int is then
    // reinterpreted as unsigned.
    return static_cast<unsigned int>(ParseInt("ReadHex", "%i"));
}

ColorValue_t CGUIStreamReaderXML::ReadColor(const char* pcTag)
{
    ParseNode(pcTag);
    const char* pcValue = m_aReadBuffer.GetArray();
    ColorValue_t kColor;
    // The 0x prefix decides: "0xFF00FF00" is a colour and "12" is the property ID 12. Traces name
    // the operation "ReadHex" in both cases.
    if (pcValue[0] == '0' && (pcValue[1] == 'x' || pcValue[1] == 'X'))
    {
        kColor.eType = CT_COLOR;
        kColor.uiColor = static_cast<unsigned int>(ParseInt("ReadHex", "%i"));
    }
    else
    {
        kColor.eType = CT_PROPERTY;
        kColor.iProperty = static_cast<GlobalProperty_t>(ParseInt("ReadHex", "%i"));
    }
    return kColor;
}

float CGUIStreamReaderXML::ReadFloat(const char* pcTag)
{
    ParseNode(pcTag);
    const char* pcValue = m_aReadBuffer.GetArray();
    float vValue = 0.0f;
    // Only when no digits were converted are the special texts compared.
    if (Zov_sscanf(pcValue, "%f", &vValue) == 0)
    {
        // The writer's texts for values that have no digits.
        if (std::strcmp(pcValue, "nan") == 0)
        {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (std::strcmp(pcValue, "inf") == 0 || std::strcmp(pcValue, "+inf") == 0)
        {
            return std::numeric_limits<float>::infinity();
        }
        if (std::strcmp(pcValue, "-inf") == 0)
        {
            return -std::numeric_limits<float>::infinity();
        }
        ThrowConversionError("ReadFloat");
    }
    return vValue;
}

Zov_String CGUIStreamReaderXML::ReadString(const char* pcTag)
{
    ParseNode(pcTag);
    Zov_String kValue;
    kValue.FromUTF8(reinterpret_cast<const unsigned char*>(m_aReadBuffer.GetArray()));
    // The text is decoded from UTF-8 first, and XML escapes are resolved afterwards on the decoded
    // string.
    StringOperations::UnescapeXML(kValue);
    return kValue;
}

unsigned short CGUIStreamReaderXML::ReadUShort(const char* pcTag)
{
    ParseNode(pcTag);
    // Keeps the low 16 bits: "70000" gives 4464.
    return static_cast<unsigned short>(ParseUInt("ReadUShort", "%u") & 0xFFFFu);
}

short CGUIStreamReaderXML::ReadShort(const char* pcTag)
{
    ParseNode(pcTag);
    const unsigned int uiLow = static_cast<unsigned int>(ParseInt("ReadShort", "%d")) & 0xFFFFu;
    // "40000" gives 0x9C40, so 40000 - 65536 = -25536.
    return static_cast<short>(uiLow >= 0x8000u ? static_cast<int>(uiLow) - 0x10000 : static_cast<int>(uiLow));
}

bool CGUIStreamReaderXML::ReadBool(const char* pcTag)
{
    ParseNode(pcTag);
    // Only the exact text "true" is true; "1", "True" and an empty value all read as false.
    return std::strcmp(m_aReadBuffer.GetArray(), "true") == 0;
}

void CGUIStreamReaderXML::ReadBinary(Zov_TArray<unsigned char>& aData, const char* pcTag)
{
    ParseNode(pcTag);
    const char* pcValue = m_aReadBuffer.GetArray();
    const unsigned int uiTextLength = static_cast<unsigned int>(std::strlen(pcValue));

    // Decode into a buffer of our own: the caller's array changes only when
    // the whole value decoded. The text length is bounded by the bytes read,
    // so is the buffer.
    Zov_TArray<unsigned char> aDecoded((3u * uiTextLength) / 4u);
    unsigned char ubNoRoom = 0;
    // Four Base64 characters carry three bytes, so 8 characters reserve 6. An empty text reserves
    // nothing, and ubNoRoom then gives the decoder a valid target of capacity 0.
    unsigned char* pubTarget = aDecoded.GetQuantity() != 0 ? aDecoded.GetArray() : &ubNoRoom;
    const int iDecoded = CGUIBase64::Decode(pubTarget, aDecoded.GetQuantity(), pcValue);
    if (iDecoded < 0)
    {
        // Long values are cut to 64 characters in the trace and marked with "...".
        Zov_String kValue(pcValue, uiTextLength > MAX_TRACED_BINARY_TEXT ? MAX_TRACED_BINARY_TEXT : 0);
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), m_uiCurLine, Zov_String(), Zov_String()),
                               Zov_String("CGUIStreamReaderXML::ReadBinary: Could not convert input (") + kValue +
                                   (uiTextLength > MAX_TRACED_BINARY_TEXT ? "..." : "") + ").\n");
    }
    // Shrinks the array to the bytes actually decoded, which padding characters make fewer: "QQ=="
    // reserves 3 and decodes 1.
    aDecoded.SetQuantity(static_cast<unsigned int>(iDecoded), true);
    aData = std::move(aDecoded);
}

int CGUIStreamReaderXML::ReadStreamingFileHeader()
{
    // The XML form has no byte order or alignment to switch; its header is just the version
    // element.
    return ReadInt("FileVersion");
}
