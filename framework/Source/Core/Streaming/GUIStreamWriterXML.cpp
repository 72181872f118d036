/*
 * Formats each value as text and writes it as an XML element "<tag>text</tag>" followed by a line
 * feed, through the bound streaming file. Scalars are printed into the member buffer
 * m_acWriteBuffer. WriteFormattedValue then wraps that buffer in start and end tags, and all
 * output goes through WriteBytes to the file's Write8. A value must therefore be written before
 * the next one is formatted. Floats get the six-decimal form when it reads back bitwise equal,
 * otherwise the shortest scientific form that does. Strings are XML-escaped and written as UTF-8,
 * and binary data as Base64.
 */
#include "GUIStreamWriterXML.h"

#include <cmath>
#include <cstring>

#include "GUIBase64.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "StringOperations.h"
#include "Zov_File.h"
#include "Zov_Printf.h"

namespace
{
// A function-local static, so the returned reference stays valid for every caller.
const Zov_String& XMLSuffix()
{
    static const Zov_String kSuffix(".xml");
    return kSuffix;
}

/// The float the XML reader makes of pcText.
bool ReadsBackAs(const char* pcText, float vValue)
{
    float vRead = 0.0f;
    // If no float can be parsed, the text does not count as a match.
    if (Zov_sscanf(pcText, "%f", &vRead) != 1)
    {
        return false;
    }
    // Bitwise: -0 must not come back as +0.
    return std::memcmp(&vRead, &vValue, sizeof(float)) == 0;
}

/// Writes sign, ulMantissa (nine digits) and the decimal exponent of its
/// first digit as "d.dddddddde<exp>", trailing zeros of the fraction dropped.
void FormatScientific(char* pcBuffer, unsigned int uiSize, bool bNegative, unsigned long ulMantissa,
                      int iExponent)
{
    // The caller passes at most nine digits, so these and a terminator fit.
    char acDigits[16];
    Zov_snprintf(acDigits, sizeof(acDigits), "%lu", ulMantissa);
    unsigned int uiLast = static_cast<unsigned int>(std::strlen(acDigits));
    // Strips trailing zeros but keeps the first digit. For example, 125000000 with exponent 2
    // becomes "125" and is written as "1.25e2".
    while (uiLast > 1 && acDigits[uiLast - 1] == '0')
    {
        --uiLast;
    }
    acDigits[uiLast] = '\0';
    if (uiLast > 1)
    {
        Zov_snprintf(pcBuffer, uiSize, "%s%c.%se%d", bNegative ? "-" : "", acDigits[0], &acDigits[1], iExponent);
    }
    else
    {
        // A single digit has no fraction, so 100000000 with exponent 1 becomes "1e1" without a
        // point.
        Zov_snprintf(pcBuffer, uiSize, "%s%ce%d", bNegative ? "-" : "", acDigits[0], iExponent);
    }
}
} // namespace

// Text has no byte order or alignment, so both are passed as invalid.
CGUIStreamWriterXML::CGUIStreamWriterXML()
    : CGUIStreamWriter(FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID)
{
    std::memset(m_acWriteBuffer, 0, sizeof(m_acWriteBuffer));
}

CGUIStreamWriterXML::~CGUIStreamWriterXML()
{
}

const Zov_String& CGUIStreamWriterXML::GetFileSuffix() const
{
    return XMLSuffix();
}

// Throws when no file is bound. A zero length writes nothing.
void CGUIStreamWriterXML::WriteBytes(const char* pcBytes, unsigned int uiLength)
{
    if (m_pkStreamingFile == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), 0, Zov_String(), Zov_String()),
                               "CGUIStreamWriterXML: No streaming file.\n");
    }
    if (uiLength != 0)
    {
        m_pkStreamingFile->Write8(reinterpret_cast<const unsigned char*>(pcBytes), uiLength);
    }
}

// A null tag is written as an empty name, "<>".
void CGUIStreamWriterXML::WriteStartTag(const char* pcTag)
{
    const char* pcName = pcTag != nullptr ? pcTag : "";
    WriteBytes("<", 1);
    WriteBytes(pcName, static_cast<unsigned int>(std::strlen(pcName)));
    WriteBytes(">", 1);
}

// The line feed after each end tag puts every value element on its own line.
void CGUIStreamWriterXML::WriteEndTag(const char* pcTag)
{
    const char* pcName = pcTag != nullptr ? pcTag : "";
    WriteBytes("</", 2);
    WriteBytes(pcName, static_cast<unsigned int>(std::strlen(pcName)));
    WriteBytes(">\n", 2);
}

// A block tag is a start tag on its own line with no closing tag. A closing block is written
// through this same method with a name that begins with "/", which gives "</name>".
void CGUIStreamWriterXML::WriteCommentTag(const char* pcTag)
{
    WriteStartTag(pcTag);
    WriteBytes("\n", 1);
}

void CGUIStreamWriterXML::WriteCommentTag(const Zov_String& kTag)
{
    // The ASCII copy is allocated here, and the try/catch frees it even when the write throws.
    char* pcTag = kTag.ToASCII_Alloc();
    try
    {
        WriteCommentTag(pcTag != nullptr ? pcTag : "");
    }
    catch (...)
    {
        delete[] pcTag;
        throw;
    }
    delete[] pcTag;
}

void CGUIStreamWriterXML::WriteStringWithoutTermination(const Zov_String& kText)
{
    // A null conversion writes nothing and throws nothing.
    unsigned char* pubText = kText.ToUTF8_Alloc();
    if (pubText == nullptr)
    {
        return;
    }
    try
    {
        WriteBytes(reinterpret_cast<const char*>(pubText),
                   static_cast<unsigned int>(std::strlen(reinterpret_cast<const char*>(pubText))));
    }
    catch (...)
    {
        delete[] pubText;
        throw;
    }
    delete[] pubText;
}

void CGUIStreamWriterXML::WriteFormattedValue(const char* pcTag)
{
    WriteStartTag(pcTag);
    // Writes whatever was last formatted into the buffer, up to the terminator that snprintf set.
    WriteBytes(m_acWriteBuffer, static_cast<unsigned int>(std::strlen(m_acWriteBuffer)));
    WriteEndTag(pcTag);
}

void CGUIStreamWriterXML::WriteUByte(unsigned char ubValue, const char* pcTag)
{
    // Promoted to int so that %d prints 0 to 255.
    Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%d", static_cast<int>(ubValue));
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::WriteByte(signed char bValue, const char* pcTag)
{
    Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%d", static_cast<int>(bValue));
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::WriteUInt(unsigned int uiValue, const char* pcTag)
{
    Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%u", uiValue);
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::WriteUShort(unsigned short usValue, const char* pcTag)
{
    Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%d", static_cast<int>(usValue));
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::WriteInt(int iValue, const char* pcTag)
{
    Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%i", iValue);
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::WriteHex(unsigned int uiValue, const char* pcTag)
{
    // Always at least eight upper-case hex digits; for example, 255 becomes "0x000000FF".
    Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "0x%08X", uiValue);
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::WriteColor(const ColorValue_t& kValue, const char* pcTag)
{
    // A property reference is written as a plain decimal int, while a fixed colour always carries
    // "0x", which tells the two apart.
    if (kValue.eType == CT_PROPERTY)
    {
        WriteInt(static_cast<int>(kValue.iProperty), pcTag);
        return;
    }
    // The alternate form of 0 has no "0x" and would read back as a property.
    if (kValue.uiColor == 0)
    {
        Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "0x0");
    }
    else
    {
        // Lower case and unpadded; for example, 0xFF0000FF becomes "0xff0000ff".
        Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%#x", kValue.uiColor);
    }
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::FormatFloat(float vValue)
{
    // Six decimals, as ever, whenever they read back as the same float; that
    // keeps the usual values of a GUI (12.500000) readable and unchanged.
    Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%f", static_cast<double>(vValue));
    // NaN and infinity keep the fixed text that snprintf printed.
    if (std::isnan(vValue) || std::isinf(vValue) || ReadsBackAs(m_acWriteBuffer, vValue))
    {
        return;
    }
    // A zero can only get here as negative zero, because "0.000000" reads back as positive zero.
    if (vValue == 0.0f)
    {
        // Negative zero: the fixed form drops its sign.
        Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "-0.000000");
        return;
    }

    // Too small for six decimals, or more digits than six decimals hold: the
    // shortest mantissa of at most nine significant digits (nine always
    // identify a float) with a decimal exponent. The scaling is approximate,
    // so at nine digits the neighbouring mantissas are tried as well.
    const bool bNegative = vValue < 0.0f;
    const double dMagnitude = std::fabs(static_cast<double>(vValue));
    // log10 can land one off near a power of ten, which the two comparisons below correct. For
    // example, 0.001234 gives log10 of about -2.909, so the lead exponent is -3.
    int iLeadExponent = static_cast<int>(std::floor(std::log10(dMagnitude)));
    if (dMagnitude < std::pow(10.0, iLeadExponent))
    {
        --iLeadExponent;
    }
    else if (dMagnitude >= std::pow(10.0, iLeadExponent + 1))
    {
        ++iLeadExponent;
    }
    // Digit counts are tried from one upward and the first that reads back wins, which yields the
    // shortest mantissa.
    for (int iDigits = 1; iDigits <= 9; ++iDigits)
    {
        int iExponent = iLeadExponent;
        // Scales so the mantissa has iDigits digits. For example, 0.001234 with four digits is
        // divided by 10^-6, giving 1234, which is written as "1.234e-3".
        double dMantissa = std::round(dMagnitude / std::pow(10.0, iExponent - iDigits + 1));
        const double dLimit = std::pow(10.0, iDigits);
        // Rounding can carry into an extra digit. For example, 9.96 at two digits gives 99.6,
        // which rounds to 100; that becomes 10 with exponent 1, "1e1" does not read back, and the
        // next digit count is tried.
        if (dMantissa >= dLimit)
        {
            dMantissa = std::round(dMantissa / 10.0);
            ++iExponent;
        }
        static const int aiSteps[] = {0, 1, -1, 2, -2, 3, -3};
        // Only at nine digits are the neighbours up to ±3 tried.
        const unsigned int uiSteps = iDigits < 9 ? 1u : sizeof(aiSteps) / sizeof(aiSteps[0]);
        for (unsigned int i = 0; i < uiSteps; ++i)
        {
            const double dCandidate = dMantissa + aiSteps[i];
            // Candidates with fewer or more than iDigits digits are skipped.
            if (dCandidate < dLimit / 10.0 || dCandidate >= dLimit)
            {
                continue;
            }
            char acCandidate[48];
            FormatScientific(acCandidate, sizeof(acCandidate), bNegative, static_cast<unsigned long>(dCandidate),
                             iExponent);
            if (ReadsBackAs(acCandidate, vValue))
            {
                // The accepted text replaces the fixed form for WriteFormattedValue.
                Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%s", acCandidate);
                return;
            }
        }
    }
    // Not reached for finite floats; the fixed form stays in the buffer.
}

void CGUIStreamWriterXML::WriteFloat(float vValue, const char* pcTag)
{
    FormatFloat(vValue);
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::WriteString(const Zov_String& kValue, const char* pcTag)
{
    // A copy is escaped, so the caller's string stays unchanged.
    Zov_String kEscaped(kValue);
    StringOperations::EscapeXML(kEscaped);
    WriteStartTag(pcTag);
    WriteStringWithoutTermination(kEscaped);
    WriteEndTag(pcTag);
}

void CGUIStreamWriterXML::WriteShort(short sValue, const char* pcTag)
{
    Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%d", static_cast<int>(sValue));
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::WriteBool(bool bValue, const char* pcTag)
{
    Zov_snprintf(m_acWriteBuffer, WRITE_BUFFER_SIZE, "%s", bValue ? "true" : "false");
    WriteFormattedValue(pcTag);
}

void CGUIStreamWriterXML::WriteBinary(const Zov_TArray<unsigned char>& aData, const char* pcTag)
{
    const unsigned int uiCount = aData.GetQuantity();
    // The text needs 4 * ceil(n / 3) characters and a terminator.
    const unsigned long long ullBufferSize = (4ull * uiCount) / 3ull + 12ull;
    // The size is computed in 64 bits so that 4 * n cannot wrap. For example, n = 10 gives 40 / 3
    // + 12 = 25, above the 17 that four groups and a terminator need. Anything beyond an unsigned
    // int throws before a tag is written.
    if (ullBufferSize > 0xFFFFFFFFull)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), 0, Zov_String(), Zov_String()),
                               "CGUIStreamWriterXML::WriteBinary: Data too large.\n");
    }
    WriteStartTag(pcTag);
    // Empty data writes an empty element, "<tag></tag>".
    if (uiCount != 0)
    {
        const unsigned int uiBufferSize = static_cast<unsigned int>(ullBufferSize);
        char* pcText = new char[uiBufferSize];
        // A null result frees the text and throws.
        if (CGUIBase64::Encode(pcText, uiBufferSize, aData.GetArray(), uiCount) == nullptr)
        {
            delete[] pcText;
            GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), 0, Zov_String(), Zov_String()),
                                   "CGUIStreamWriterXML::WriteBinary: Data too large.\n");
        }
        // The try/catch frees the text even when the write throws.
        try
        {
            WriteBytes(pcText, static_cast<unsigned int>(std::strlen(pcText)));
        }
        catch (...)
        {
            delete[] pcText;
            throw;
        }
        delete[] pcText;
    }
    WriteEndTag(pcTag);
}

void CGUIStreamWriterXML::WriteStreamingFileHeader(int iVersion)
{
    // The header is a single Int element named "FileVersion".
    WriteInt(iVersion, "FileVersion");
}

bool CGUIStreamWriterXML::SetFileEndianess(FileEndianess_t eFileEndianess)
{
    // Nothing is stored; the call only reports whether the value fits a text stream.
    return eFileEndianess == FILE_ENDIANESS_INVALID;
}

bool CGUIStreamWriterXML::SetFileAlignment(FileAlignment_t eFileAlignment)
{
    return eFileAlignment == FILE_ALIGNMENT_INVALID;
}
