#include "StringOperations.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace
{
// The first uiCount code units at pwcText (which holds at least that many).
Zov_String Units(const unsigned short* pwcText, unsigned int uiCount)
{
    // A length of 0 would take the whole text.
    return (uiCount == 0) ? Zov_String("") : Zov_String(pwcText, uiCount);
}

// The framework's escaped line break: a backslash followed by 'n'.
bool IsEscapedLineBreak(const unsigned short* pwcText, unsigned int i, unsigned int uiLength)
{
    return pwcText[i] == '\\' && i + 1 < uiLength && pwcText[i + 1] == 'n';
}

// Code units that XML 1.0 cannot carry, not even as a character reference:
// the C0 controls other than tab, line feed and carriage return, and the
// non-characters U+FFFE and U+FFFF. (The 0 unit cannot occur in a string.)
bool IsForbiddenInXML(unsigned short uwUnit)
{
    return (uwUnit < 0x20 && uwUnit != 0x09 && uwUnit != 0x0A && uwUnit != 0x0D) || uwUnit >= 0xFFFE;
}

// Such a unit is written as a reference to a private-use stand-in,
// "&#xF7HH;" with HH the unit's low byte in upper-case hex: U+0001 becomes
// "&#xF701;", U+FFFF "&#xF7FF;". The file stays well-formed for every XML
// tool, and our reader maps the reference back. The writer emits a real
// U+F7HH as plain UTF-8 and never as a reference, so the two cannot be
// confused in files it wrote.
const unsigned int STAND_IN_UNITS = 8; // "&#xF7HH;"

// Units written for a unit other than the escaped line break: its entity,
// its stand-in or itself.
unsigned int EscapedUnits(unsigned short uwUnit)
{
    switch (uwUnit)
    {
    case '&':
        return 5; // "&amp;"
    case '<':
    case '>':
        return 4; // "&lt;", "&gt;"
    case '\'':
    case '"':
        return 6; // "&apos;", "&quot;"
    default:
        return IsForbiddenInXML(uwUnit) ? STAND_IN_UNITS : 1;
    }
}

unsigned int PutASCII(unsigned short* pwcOut, unsigned int uiOut, const char* pcASCII)
{
    while (*pcASCII != 0)
    {
        pwcOut[uiOut++] = static_cast<unsigned char>(*pcASCII++);
    }
    return uiOut;
}

// Writes the entity or stand-in of a unit for which EscapedUnits is above 1.
unsigned int PutEscaped(unsigned short* pwcOut, unsigned int uiOut, unsigned short uwUnit)
{
    switch (uwUnit)
    {
    case '&':
        return PutASCII(pwcOut, uiOut, "&amp;");
    case '<':
        return PutASCII(pwcOut, uiOut, "&lt;");
    case '>':
        return PutASCII(pwcOut, uiOut, "&gt;");
    case '\'':
        return PutASCII(pwcOut, uiOut, "&apos;");
    case '"':
        return PutASCII(pwcOut, uiOut, "&quot;");
    default:
    {
        static const char acHexDigits[] = "0123456789ABCDEF";
        uiOut = PutASCII(pwcOut, uiOut, "&#xF7");
        pwcOut[uiOut++] = static_cast<unsigned char>(acHexDigits[(uwUnit >> 4) & 0xF]);
        pwcOut[uiOut++] = static_cast<unsigned char>(acHexDigits[uwUnit & 0xF]);
        pwcOut[uiOut++] = ';';
        return uiOut;
    }
    }
}

int HexValue(unsigned short uwUnit)
{
    if (uwUnit >= '0' && uwUnit <= '9')
    {
        return uwUnit - '0';
    }
    if (uwUnit >= 'A' && uwUnit <= 'F')
    {
        return uwUnit - 'A' + 10;
    }
    return -1;
}

// True when the ASCII text pcASCII stands at pwcText (uiAvailable units).
bool StartsWith(const unsigned short* pwcText, unsigned int uiAvailable, const char* pcASCII)
{
    for (unsigned int i = 0; pcASCII[i] != 0; ++i)
    {
        if (i >= uiAvailable || pwcText[i] != static_cast<unsigned char>(pcASCII[i]))
        {
            return false;
        }
    }
    return true;
}

// The entity at pwcText (which starts with '&'): the number of plain units
// (1 or 2) written to awcPlain and the units used in uiUsed, or 0 when none
// of the entities or stand-ins that EscapeXML writes starts here.
unsigned int MatchEntity(const unsigned short* pwcText, unsigned int uiAvailable, unsigned int& uiUsed,
                         unsigned short awcPlain[2])
{
    const unsigned short uwNext = (uiAvailable > 1) ? pwcText[1] : 0;
    const char* pcEntity = nullptr;
    unsigned short uwPlain = 0;
    switch (uwNext)
    {
    case 'q':
        pcEntity = "&quot;";
        uwPlain = '"';
        break;
    case 'a':
        pcEntity = StartsWith(pwcText, uiAvailable, "&amp;") ? "&amp;" : "&apos;";
        uwPlain = (pcEntity[2] == 'm') ? '&' : '\'';
        break;
    case 'g':
        pcEntity = "&gt;";
        uwPlain = '>';
        break;
    case 'l':
        pcEntity = "&lt;";
        uwPlain = '<';
        break;
    case '#':
        if (StartsWith(pwcText, uiAvailable, "&#10;"))
        {
            uiUsed = 5;
            awcPlain[0] = '\\';
            awcPlain[1] = 'n';
            return 2;
        }
        if (StartsWith(pwcText, uiAvailable, "&#xF7") && uiAvailable >= STAND_IN_UNITS && pwcText[7] == ';')
        {
            const int iHigh = HexValue(pwcText[5]);
            const int iLow = HexValue(pwcText[6]);
            if (iHigh < 0 || iLow < 0)
            {
                return 0;
            }
            const unsigned int uiByte = static_cast<unsigned int>(iHigh * 16 + iLow);
            const unsigned short uwUnit = static_cast<unsigned short>(uiByte >= 0xFE ? 0xFF00u | uiByte : uiByte);
            // Only the stand-ins EscapeXML writes; anything else stays text.
            if (uwUnit == 0 || !IsForbiddenInXML(uwUnit))
            {
                return 0;
            }
            uiUsed = STAND_IN_UNITS;
            awcPlain[0] = uwUnit;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
    if (!StartsWith(pwcText, uiAvailable, pcEntity))
    {
        return 0;
    }
    uiUsed = static_cast<unsigned int>(std::strlen(pcEntity));
    awcPlain[0] = uwPlain;
    return 1;
}

// A buffer for uiUnits code units and the terminator, from array-new so that
// the string can take it over.
unsigned short* AllocateUnits(uint64_t ullUnits)
{
    const uint64_t ullBytes = 2 * ullUnits + 2;
    if (ullBytes > 0xFFFFFFFFull)
    {
        throw std::bad_alloc();
    }
    return reinterpret_cast<unsigned short*>(new char[static_cast<size_t>(ullBytes)]);
}

unsigned int PutUnits(unsigned short* pwcOut, unsigned int uiOut, const unsigned short* pwcUnits, unsigned int uiCount)
{
    if (uiCount != 0)
    {
        std::memcpy(pwcOut + uiOut, pwcUnits, sizeof(unsigned short) * uiCount);
    }
    return uiOut + uiCount;
}

// Hands a buffer from AllocateUnits holding uiUnits units and the terminator
// over to rkText.
void AdoptUnits(Zov_String& rkText, unsigned short* pwcUnits, unsigned int uiUnits)
{
    rkText.AssignBuffer(reinterpret_cast<char*>(pwcUnits), 2 * uiUnits + 2, false);
}
} // namespace

namespace StringOperations
{
void ReplaceCharacters(Zov_String& rkText, unsigned int uiPos, unsigned int uiLen, const Zov_String& rkReplacement)
{
    const unsigned int uiTextLen = rkText.GetLength();
    if (uiTextLen == 0 || uiPos >= uiTextLen)
    {
        return;
    }
    // Compared as a difference: uiPos + uiLen could wrap.
    const unsigned int uiTail = (uiLen < uiTextLen - uiPos) ? uiTextLen - uiPos - uiLen : 0;
    const unsigned int uiReplacementLen = rkReplacement.GetLength();
    // Built aside and handed over at the end, so rkReplacement may be rkText.
    const unsigned short* pwcText = rkText.GetInternalUTF16();
    unsigned short* pwcOut = AllocateUnits(static_cast<uint64_t>(uiPos) + uiReplacementLen + uiTail);
    unsigned int uiOut = PutUnits(pwcOut, 0, pwcText, uiPos);
    uiOut = PutUnits(pwcOut, uiOut, rkReplacement.GetInternalUTF16(), uiReplacementLen);
    uiOut = PutUnits(pwcOut, uiOut, pwcText + uiTextLen - uiTail, uiTail);
    pwcOut[uiOut] = 0;
    AdoptUnits(rkText, pwcOut, uiOut);
}

void ReplaceAll(Zov_String& rkText, const Zov_String& rkSearchText, const Zov_String& rkReplacement)
{
    if (rkSearchText.IsEmpty())
    {
        return;
    }
    // Copies, because either may be rkText itself, which changes below.
    const Zov_String kSearch(rkSearchText);
    const Zov_String kReplacement(rkReplacement);
    const unsigned int uiSearchLen = kSearch.GetLength();
    const unsigned int uiReplacementLen = kReplacement.GetLength();
    const unsigned int uiLength = rkText.GetLength();

    // Searching on behind each match in the original text finds what
    // replacing one match at a time and searching on behind the inserted
    // text would: the inserted text is never searched. Two walks, the first
    // to count, so the result is built once at its exact size.
    uint64_t ullMatches = 0;
    for (unsigned int uiFound = rkText.Find(kSearch, 0, false); uiFound != Zov_String::npos;
         uiFound = rkText.Find(kSearch, uiFound + uiSearchLen, false))
    {
        ++ullMatches;
    }
    if (ullMatches == 0)
    {
        return;
    }
    const unsigned short* pwcText = rkText.GetInternalUTF16();
    unsigned short* pwcOut =
        AllocateUnits(uiLength - ullMatches * uiSearchLen + ullMatches * uiReplacementLen);
    unsigned int uiOut = 0;
    unsigned int uiPos = 0;
    for (unsigned int uiFound = rkText.Find(kSearch, 0, false); uiFound != Zov_String::npos;
         uiFound = rkText.Find(kSearch, uiPos, false))
    {
        uiOut = PutUnits(pwcOut, uiOut, pwcText + uiPos, uiFound - uiPos);
        uiOut = PutUnits(pwcOut, uiOut, kReplacement.GetInternalUTF16(), uiReplacementLen);
        uiPos = uiFound + uiSearchLen;
    }
    uiOut = PutUnits(pwcOut, uiOut, pwcText + uiPos, uiLength - uiPos);
    pwcOut[uiOut] = 0;
    AdoptUnits(rkText, pwcOut, uiOut);
}

void EscapeXML(Zov_String& rkText)
{
    // One pass: measure, then write into a buffer of the exact size. The
    // result equals that of replacing "&", "<", ">", "'", '"' and the escaped
    // line break one after the other, because no inserted entity holds a
    // character that a later replacement looks for.
    const unsigned int uiLength = rkText.GetLength();
    const unsigned short* pwcText = rkText.GetInternalUTF16();
    uint64_t ullOut = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (IsEscapedLineBreak(pwcText, i, uiLength))
        {
            ullOut += 5; // "&#10;"
            ++i;
        }
        else
        {
            ullOut += EscapedUnits(pwcText[i]);
        }
    }
    if (ullOut == uiLength)
    {
        return; // nothing to escape
    }
    unsigned short* pwcOut = AllocateUnits(ullOut);
    unsigned int uiOut = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short uwUnit = pwcText[i];
        if (IsEscapedLineBreak(pwcText, i, uiLength))
        {
            uiOut = PutASCII(pwcOut, uiOut, "&#10;");
            ++i;
        }
        else if (EscapedUnits(uwUnit) > 1)
        {
            uiOut = PutEscaped(pwcOut, uiOut, uwUnit);
        }
        else
        {
            pwcOut[uiOut++] = uwUnit;
        }
    }
    pwcOut[uiOut] = 0;
    AdoptUnits(rkText, pwcOut, uiOut);
}

void UnescapeXML(Zov_String& rkText)
{
    // One pass, left to right: each "&" that begins one of the entities the
    // writer produces is replaced, everything else is copied. Replaced text is
    // never looked at again, so "&amp;lt;" gives "&lt;" (one level only), as
    // replacing "&amp;" after all other entities would.
    const unsigned int uiLength = rkText.GetLength();
    const unsigned short* pwcText = rkText.GetInternalUTF16();
    unsigned int uiFirst = 0;
    while (uiFirst < uiLength && pwcText[uiFirst] != '&')
    {
        ++uiFirst;
    }
    if (uiFirst == uiLength)
    {
        return; // no entity
    }
    // Unescaping never lengthens the text.
    unsigned short* pwcOut = AllocateUnits(uiLength);
    std::memcpy(pwcOut, pwcText, sizeof(unsigned short) * uiFirst);
    unsigned int uiOut = uiFirst;
    for (unsigned int i = uiFirst; i < uiLength;)
    {
        if (pwcText[i] != '&')
        {
            pwcOut[uiOut++] = pwcText[i++];
            continue;
        }
        unsigned int uiUsed = 0;
        unsigned short awcPlain[2] = {0, 0};
        const unsigned int uiPlain = MatchEntity(pwcText + i, uiLength - i, uiUsed, awcPlain);
        if (uiPlain == 0)
        {
            pwcOut[uiOut++] = pwcText[i++];
            continue;
        }
        for (unsigned int k = 0; k < uiPlain; ++k)
        {
            pwcOut[uiOut++] = awcPlain[k];
        }
        i += uiUsed;
    }
    pwcOut[uiOut] = 0;
    if (uiOut < uiLength)
    {
        // Stored texts keep exact blocks: copy the shorter result once.
        unsigned short* pwcExact = nullptr;
        try
        {
            pwcExact = AllocateUnits(uiOut);
        }
        catch (...)
        {
            delete[] reinterpret_cast<char*>(pwcOut);
            throw;
        }
        PutUnits(pwcExact, 0, pwcOut, uiOut + 1);
        delete[] reinterpret_cast<char*>(pwcOut);
        pwcOut = pwcExact;
    }
    AdoptUnits(rkText, pwcOut, uiOut);
}

Zov_TListDoubleLinked<Zov_String> TokenizeString(const Zov_String& ckString, char ccSeparator)
{
    Zov_TListDoubleLinked<Zov_String> kParts;
    const unsigned short uwSeparator = static_cast<unsigned char>(ccSeparator);
    const unsigned short* pwcText = ckString.GetInternalUTF16();
    const unsigned int uiLength = ckString.GetLength();

    unsigned int uiPartStart = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (pwcText[i] == uwSeparator)
        {
            kParts.AddAtEnd(Units(pwcText + uiPartStart, i - uiPartStart));
            uiPartStart = i + 1;
        }
    }
    kParts.AddAtEnd(Units(pwcText + uiPartStart, uiLength - uiPartStart));
    return kParts;
}
} // namespace StringOperations
