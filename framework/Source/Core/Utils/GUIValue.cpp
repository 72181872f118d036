/*
 * Implements a tagged value: a type code, a union of the number kinds and a separate text that
 * string values use. Most readers pass through ToWideInt to a 64-bit integer and then keep the low
 * bits of their target width. Floats, strings and 16.16 fixed values take their own paths.
 * ConvertTo changes the type in place with those same readers. The comparison operators read both
 * operands as the left operand's type. The stream form writes a type code and one "PropertyValue"
 * shaped by the type, and reading fills a scratch value before assigning it.
 */
#include "GUIValue.h"

#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_Printf.h"

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>

const Zov_String CGUIValue::ms_TrueString("true");
const Zov_String CGUIValue::ms_FalseString("false");

namespace
{
// From version 2 the type field is named "PropertyType"; version 1 streams name it "Type".
const unsigned int cuiValueClassVersion = 2;

/// Float to signed 32 bits, truncating towards zero. Values beyond the range
/// saturate (as the firmware's conversion instruction does) and NaN gives 0,
/// where a plain cast would be undefined.
int32_t Trunc(double dValue)
{
    // NaN is the only value that is unequal to itself.
    if (dValue != dValue)
    {
        return 0;
    }
    // 2147483647.9 still truncates to INT32_MAX, while 2147483648.0 would not fit the cast.
    if (dValue >= 2147483648.0)
    {
        return INT32_MAX;
    }
    // -2147483648.9 still truncates to INT32_MIN; from -2147483649 on it would not fit.
    if (dValue <= -2147483649.0)
    {
        return INT32_MIN;
    }
    return static_cast<int32_t>(dValue);
}

/// Float to unsigned 32 bits: negative values and NaN give 0, large ones saturate.
uint32_t UTrunc(double dValue)
{
    // Written as "not greater" so that NaN, which fails every comparison, also gives 0.
    if (!(dValue > 0.0))
    {
        return 0;
    }
    if (dValue >= 4294967296.0)
    {
        return UINT32_MAX;
    }
    return static_cast<uint32_t>(dValue);
}

/// Float to 16.16 fixed point, rounded to the nearest step: the text form
/// of a fixed value carries six decimals, which is finer than half a step,
/// so rounding brings back exactly what was written.
Zov_Fixed RoundToFixed(float vValue)
{
    const double dScaled = static_cast<double>(vValue) * 65536.0;
    // Half a step is added away from zero before truncating: 1.00001f scales to about 65536.66 and
    // gives 65537, and -0.25 gives -16384.5, which truncates to -16384.
    return Trunc(dScaled < 0.0 ? dScaled - 0.5 : dScaled + 0.5);
}

float NarrowToFloat(double dValue)
{
    // Doubles beyond the float range become infinity instead of meeting an undefined conversion,
    // so 1e300 gives HUGE_VALF. In-range values and NaN go to the cast.
    if (dValue > FLT_MAX)
    {
        return HUGE_VALF;
    }
    if (dValue < -FLT_MAX)
    {
        return -HUGE_VALF;
    }
    return static_cast<float>(dValue);
}

/// The low 32 bits of a wide integer, as the two's-complement pattern.
uint32_t Low32(int64_t llValue)
{
    // The step through uint64_t makes the narrowing modulo 2^32, so -1 becomes 4294967295.
    return static_cast<uint32_t>(static_cast<uint64_t>(llValue));
}

int32_t Signed32(uint32_t uiBits)
{
    // Copying the bits turns 4294967295 into -1 without an out-of-range conversion.
    int32_t iValue;
    std::memcpy(&iValue, &uiBits, sizeof(iValue));
    return iValue;
}

/// A character's digit value: a one-character text parsed as a number.
int CharParse(unsigned int uiCode)
{
    // '7' gives 7, and 'A' or '-' gives 0.
    return (uiCode >= '0' && uiCode <= '9') ? static_cast<int>(uiCode - '0') : 0;
}

int ParseInt(const Zov_String& kText)
{
    int iValue = 0;
    // Text that does not parse counts as 0, and so does ParseFloat's.
    return kText.ToInt(iValue) ? iValue : 0;
}

float ParseFloat(const Zov_String& kText)
{
    float vValue = 0.0f;
    return kText.ToFloat(vValue) ? vValue : 0.0f;
}

Zov_String OneUnit(unsigned short usUnit)
{
    // A zero-terminated array, so the text holds exactly one unit.
    const unsigned short awText[2] = {usUnit, 0};
    return Zov_String(awText);
}

Zov_String Format(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));

Zov_String Format(const char* pcFormat, ...)
{
    // Wide enough for the 39 whole digits of the largest float with six
    // decimals, and for a 64-bit address.
    char acBuffer[64];
    // The buffer starts as an empty text in case nothing is formatted. Longer output is cut at 63
    // characters.
    acBuffer[0] = 0;
    va_list args;
    va_start(args, pcFormat);
    Zov_vsnprintf(acBuffer, sizeof(acBuffer), pcFormat, args);
    va_end(args);
    return Zov_String(acBuffer);
}

enum Relation_t
{
    REL_EQUAL,
    REL_GREATER,
    REL_LESS
};

// Any relation other than equal or greater is treated as less.
template <class T>
bool Relate(const T& rtLeft, const T& rtRight, Relation_t eRelation)
{
    switch (eRelation)
    {
    case REL_EQUAL:
        return rtLeft == rtRight;
    case REL_GREATER:
        return rtLeft > rtRight;
    default:
        return rtLeft < rtRight;
    }
}
} // namespace

CGUIValue::CGUIValue() : m_eType(ZOV_INT)
{
    // Names the class in the version check's trace lines; a value writes no block tag.
    m_kXMLTag = "CGUIValue";
    // With the whole union zeroed, a narrow member reads back cleanly through a wider one: a bool
    // true reads as uiValue 1.
    std::memset(&m_BaseTypeValue, 0, sizeof(m_BaseTypeValue));
}

CGUIValue::CGUIValue(bool bValue) : CGUIValue()
{
    m_eType = ZOV_BOOL;
    m_BaseTypeValue.bValue = bValue;
}

CGUIValue::CGUIValue(signed char byValue) : CGUIValue()
{
    m_eType = ZOV_BYTE;
    m_BaseTypeValue.byValue = byValue;
}

CGUIValue::CGUIValue(unsigned char ubValue) : CGUIValue()
{
    m_eType = ZOV_UBYTE;
    m_BaseTypeValue.ubValue = ubValue;
}

CGUIValue::CGUIValue(char cValue) : CGUIValue()
{
    m_eType = ZOV_CHAR;
    m_BaseTypeValue.cValue = cValue;
}

CGUIValue::CGUIValue(unsigned short usValue) : CGUIValue()
{
    m_eType = ZOV_WCHAR;
    m_BaseTypeValue.usValue = usValue;
}

CGUIValue::CGUIValue(short sValue) : CGUIValue()
{
    m_eType = ZOV_SHORT;
    m_BaseTypeValue.sValue = sValue;
}

CGUIValue::CGUIValue(int iValue) : CGUIValue()
{
    // The type stays ZOV_INT from the delegated constructor.
    m_BaseTypeValue.iValue = iValue;
}

CGUIValue::CGUIValue(unsigned int uiValue) : CGUIValue()
{
    m_eType = ZOV_UINT;
    m_BaseTypeValue.uiValue = uiValue;
}

CGUIValue::CGUIValue(double dValue) : CGUIValue()
{
    m_eType = ZOV_FLOAT;
    m_BaseTypeValue.vValue = NarrowToFloat(dValue);
}

CGUIValue::CGUIValue(const char* pcValue) : CGUIValue()
{
    m_eType = ZOV_STRING;
    m_kStringValue = Zov_String(pcValue);
}

CGUIValue::CGUIValue(void* pvValue) : CGUIValue()
{
    m_eType = ZOV_POINTER;
    m_BaseTypeValue.pvValue = pvValue;
}

CGUIValue::CGUIValue(const Zov_String& kText, const GUIValue_t& eType) : CGUIValue()
{
    m_eType = eType;
    m_kStringValue = kText;
    if (eType == ZOV_HEX)
    {
        // The first ToUTF8 call sizes the buffer; the second fills it, with one byte more for the
        // terminator.
        Zov_TArray<char> acText(kText.ToUTF8(nullptr) + 1);
        kText.ToUTF8(reinterpret_cast<unsigned char*>(acText.GetArray()));
        const char* pcText = acText.GetArray();
        // Both formats read hexadecimal digits; "%u" only after the prefix.
        const bool bPrefixed = pcText[0] == '0' && (pcText[1] == 'x' || pcText[1] == 'X');
        unsigned int uiValue = 0;
        Zov_sscanf(pcText, bPrefixed ? "%u" : "%x", &uiValue);
        m_BaseTypeValue.uiValue = uiValue;
    }
}

CGUIValue::CGUIValue(const CGUIValue& rkOther)
    : CGUIStreamableObject(rkOther), m_eType(rkOther.m_eType), m_kStringValue(rkOther.m_kStringValue)
{
    // The copy constructor takes both the text and the whole union, whatever the type.
    std::memcpy(&m_BaseTypeValue, &rkOther.m_BaseTypeValue, sizeof(m_BaseTypeValue));
}

CGUIValue& CGUIValue::operator=(const CGUIValue& rkOther)
{
    if (this == &rkOther)
    {
        return *this;
    }
    m_eType = rkOther.m_eType;
    // For a text only the text is copied; the union keeps this value's former bits.
    if (m_eType == ZOV_STRING)
    {
        m_kStringValue = rkOther.m_kStringValue;
    }
    else
    {
        // Any other type drops the text this value held.
        if (!m_kStringValue.IsEmpty())
        {
            m_kStringValue.Empty();
        }
        // The whole union: every width is copied, and the pointer in full.
        std::memcpy(&m_BaseTypeValue, &rkOther.m_BaseTypeValue, sizeof(m_BaseTypeValue));
    }
    return *this;
}

CGUIValue::~CGUIValue()
{
}

// --- conversions -----------------------------------------------------------

int64_t CGUIValue::ToWideInt(bool bUnsignedFloat) const
{
    // Widening to 64 bits lets every signed and unsigned 32-bit value through unchanged; the
    // callers keep the low bits of their own width.
    switch (m_eType)
    {
    case ZOV_INT:
        return m_BaseTypeValue.iValue;
    case ZOV_HEX:
    case ZOV_UINT:
        return m_BaseTypeValue.uiValue;
    case ZOV_FLOAT:
        // With bUnsignedFloat a float of -5.0 gives 0 instead of -5. Only ToUShort and ToUByte ask
        // for this.
        return bUnsignedFloat ? static_cast<int64_t>(UTrunc(m_BaseTypeValue.vValue)) : Trunc(m_BaseTypeValue.vValue);
    case ZOV_VALUE:
        // ZOV_VALUE always takes the signed truncation.
        return Trunc(m_BaseTypeValue.vValue);
    case ZOV_STRING:
        return ParseInt(m_kStringValue);
    case ZOV_BOOL:
        return m_BaseTypeValue.bValue ? 1 : 0;
    case ZOV_BYTE:
        return m_BaseTypeValue.byValue;
    case ZOV_UBYTE:
        return m_BaseTypeValue.ubValue;
    case ZOV_CHAR:
        // The char is read as unsigned, so codes above 127 do not turn negative before the digit
        // test.
        return CharParse(static_cast<unsigned char>(m_BaseTypeValue.cValue));
    case ZOV_WCHAR:
        return CharParse(m_BaseTypeValue.usValue);
    case ZOV_SHORT:
        return m_BaseTypeValue.sValue;
    case ZOV_USHORT:
        return m_BaseTypeValue.usValue;
    // A 16.16 value of -1.5 is 0xFFFE8000; its upper half 0xFFFE gives -2, so the result rounds
    // down, not towards zero.
    case ZOV_FIXED:
        // The integer part: the upper 16 bits, signed.
        return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(m_BaseTypeValue.fxValue) >> 16));
    default:
        return 0;
    }
}

int CGUIValue::ToInt() const
{
    // A UINT of 4294967295 gives -1.
    return Signed32(Low32(ToWideInt(false)));
}

unsigned int CGUIValue::ToUInt() const
{
    return Low32(ToWideInt(false));
}

short CGUIValue::ToShort() const
{
    // An int of 70000 keeps its low 16 bits, which gives 4464.
    return static_cast<short>(static_cast<uint16_t>(Low32(ToWideInt(false))));
}

unsigned short CGUIValue::ToUShort() const
{
    // A float of -3.0 gives 0, while an int of -3 gives 65533.
    return static_cast<unsigned short>(Low32(ToWideInt(true)));
}

signed char CGUIValue::ToByte() const
{
    // An int of 200 gives -56.
    return static_cast<signed char>(static_cast<uint8_t>(Low32(ToWideInt(false))));
}

unsigned char CGUIValue::ToUByte() const
{
    return static_cast<unsigned char>(Low32(ToWideInt(true)));
}

float CGUIValue::ToFloat() const
{
    switch (m_eType)
    {
    case ZOV_FLOAT:
    case ZOV_VALUE:
        return m_BaseTypeValue.vValue;
    case ZOV_STRING:
        return ParseFloat(m_kStringValue);
    case ZOV_FIXED:
        // The exact 16.16 value: 98304 gives 1.5.
        return static_cast<float>(m_BaseTypeValue.fxValue / 65536.0);
    default:
        // Every other type's number (0 for pointers and unknown types).
        return static_cast<float>(ToWideInt(false));
    }
}

Zov_Value CGUIValue::ToValue() const
{
    return ToFloat();
}

Zov_Fixed CGUIValue::ToFix() const
{
    switch (m_eType)
    {
    case ZOV_FLOAT:
    case ZOV_VALUE:
        // This truncates towards zero, unlike RoundToFixed on the stream path: 0.00001 scales to
        // about 0.66 and gives 0.
        return Trunc(static_cast<double>(m_BaseTypeValue.vValue) * 65536.0);
    case ZOV_STRING:
        return Trunc(static_cast<double>(ParseFloat(m_kStringValue)) * 65536.0);
    case ZOV_FIXED:
        return m_BaseTypeValue.fxValue;
    // An int of 3 gives 196608, while 40000 wraps to -1673527296.
    default:
        // The number shifted left by 16, keeping its low 32 bits.
        return Signed32(Low32(static_cast<int64_t>(static_cast<uint64_t>(ToWideInt(false)) << 16)));
    }
}

bool CGUIValue::ToBool() const
{
    switch (m_eType)
    {
    case ZOV_FLOAT:
    case ZOV_VALUE:
        return m_BaseTypeValue.vValue != 0.0f;
    case ZOV_STRING:
        // Only the exact text "true" is true; "1" is not.
        return m_kStringValue == ms_TrueString;
    case ZOV_BOOL:
        return m_BaseTypeValue.bValue;
    case ZOV_CHAR:
        // A char is true by its code, so '0' (code 48) is true although ToInt gives 0.
        return m_BaseTypeValue.cValue != 0;
    case ZOV_WCHAR:
        return m_BaseTypeValue.usValue != 0;
    case ZOV_FIXED:
        return m_BaseTypeValue.fxValue != 0;
    case ZOV_POINTER:
        // A pointer is false even when it is not null.
        return false;
    default:
        return ToWideInt(false) != 0;
    }
}

Zov_String CGUIValue::ToString() const
{
    switch (m_eType)
    {
    case ZOV_INT:
    case ZOV_BYTE:
    case ZOV_SHORT:
    case ZOV_FIXED:
        // A fixed value prints its integer part as ToWideInt gives it, rounded down.
        return Format("%d", static_cast<int>(ToWideInt(false)));
    case ZOV_UBYTE:
    case ZOV_USHORT:
    case ZOV_UINT:
        return Format("%u", static_cast<unsigned int>(ToWideInt(false)));
    case ZOV_FLOAT:
    case ZOV_VALUE:
        return Format("%.*f", 6, static_cast<double>(m_BaseTypeValue.vValue));
    case ZOV_STRING:
        return m_kStringValue;
    case ZOV_HEX:
        // The "#" flag adds no "0x" to zero, so zero gets its own text; 255 prints as "0xff".
        return (m_BaseTypeValue.uiValue == 0) ? Zov_String("0x00000000") : Format("%#x", m_BaseTypeValue.uiValue);
    case ZOV_POINTER:
    {
        // The whole address, also on a 64-bit host.
        const unsigned long long ullAddress =
            static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(m_BaseTypeValue.pvValue));
        return (ullAddress == 0) ? Zov_String("0x00000000") : Format("%#llx", ullAddress);
    }
    case ZOV_BOOL:
        return m_BaseTypeValue.bValue ? ms_TrueString : ms_FalseString;
    case ZOV_CHAR:
        return OneUnit(static_cast<unsigned char>(m_BaseTypeValue.cValue));
    case ZOV_WCHAR:
        return OneUnit(m_BaseTypeValue.usValue);
    default:
        // Unknown types give an empty text.
        return Zov_String("");
    }
}

char CGUIValue::ToChar() const
{
    if (m_eType == ZOV_CHAR)
    {
        return m_BaseTypeValue.cValue;
    }
    // The first UTF-16 unit of the text, cut to its low 8 bits: an int of 42 becomes "42" and
    // gives '4'.
    const unsigned short usFirst = ToString().GetInternalUTF16()[0];
    return static_cast<char>(static_cast<unsigned char>(usFirst & 0xFFu));
}

unsigned short CGUIValue::ToWChar() const
{
    if (m_eType == ZOV_WCHAR)
    {
        return m_BaseTypeValue.usValue;
    }
    return ToString().GetInternalUTF16()[0];
}

void* CGUIValue::ToPointer() const
{
    // Every other type gives null.
    return (m_eType == ZOV_POINTER) ? m_BaseTypeValue.pvValue : nullptr;
}

bool CGUIValue::ConvertTo(const GUIValue_t& eType)
{
    // kResult starts zeroed, so a narrow result leaves no old bytes in the union. Each reader
    // still sees the current type, because the type changes only at the end.
    CGUIValue kResult;
    switch (eType)
    {
    case ZOV_INT:
        kResult.m_BaseTypeValue.iValue = ToInt();
        break;
    case ZOV_FLOAT:
    case ZOV_VALUE:
        kResult.m_BaseTypeValue.vValue = ToFloat();
        break;
    case ZOV_STRING:
        // The number stays as it was; only the text is set.
        m_kStringValue = ToString();
        m_eType = eType;
        return true;
    case ZOV_HEX:
    case ZOV_UINT:
        kResult.m_BaseTypeValue.uiValue = ToUInt();
        break;
    case ZOV_BOOL:
        kResult.m_BaseTypeValue.bValue = ToBool();
        break;
    case ZOV_BYTE:
        kResult.m_BaseTypeValue.byValue = ToByte();
        break;
    case ZOV_UBYTE:
        kResult.m_BaseTypeValue.ubValue = ToUByte();
        break;
    case ZOV_CHAR:
        kResult.m_BaseTypeValue.cValue = ToChar();
        break;
    case ZOV_WCHAR:
        kResult.m_BaseTypeValue.usValue = ToWChar();
        break;
    case ZOV_SHORT:
        kResult.m_BaseTypeValue.sValue = ToShort();
        break;
    case ZOV_USHORT:
        kResult.m_BaseTypeValue.usValue = ToUShort();
        break;
    case ZOV_FIXED:
        kResult.m_BaseTypeValue.fxValue = ToFix();
        break;
    // ZOV_POINTER and unknown codes return false and leave the value unchanged.
    default:
        return false;
    }
    // Away from a text the text stays; only the number and the type change.
    std::memcpy(&m_BaseTypeValue, &kResult.m_BaseTypeValue, sizeof(m_BaseTypeValue));
    m_eType = eType;
    return true;
}

// --- comparisons -----------------------------------------------------------

namespace
{
bool RelateValues(const CGUIValue& rkLeft, const CGUIValue& rkRight, Relation_t eRelation)
{
    // The left operand's type decides, and the right one is read as that type. A left int 5 equals
    // a right string "5".
    switch (rkLeft.GetType())
    {
    case CGUIValue::ZOV_INT:
        return Relate(rkLeft.ToInt(), rkRight.ToInt(), eRelation);
    case CGUIValue::ZOV_FLOAT:
    case CGUIValue::ZOV_VALUE:
        return Relate(rkLeft.ToFloat(), rkRight.ToFloat(), eRelation);
    case CGUIValue::ZOV_STRING:
        return Relate(rkLeft.ToString(), rkRight.ToString(), eRelation);
    case CGUIValue::ZOV_HEX:
    case CGUIValue::ZOV_UINT:
        return Relate(rkLeft.ToUInt(), rkRight.ToUInt(), eRelation);
    case CGUIValue::ZOV_BOOL:
        // Bools are equal when their truth agrees. Ordering goes by their byte values, so true is
        // greater than false.
        if (eRelation == REL_EQUAL)
        {
            return rkLeft.ToBool() == rkRight.ToBool();
        }
        return Relate(rkLeft.ToByte(), rkRight.ToByte(), eRelation);
    case CGUIValue::ZOV_BYTE:
        return Relate(rkLeft.ToByte(), rkRight.ToByte(), eRelation);
    case CGUIValue::ZOV_UBYTE:
        return Relate(rkLeft.ToUByte(), rkRight.ToUByte(), eRelation);
    case CGUIValue::ZOV_CHAR:
        // Unsigned, so codes above 127 sort after ASCII.
        return Relate(static_cast<unsigned char>(rkLeft.ToChar()), static_cast<unsigned char>(rkRight.ToChar()),
                      eRelation);
    case CGUIValue::ZOV_WCHAR:
        return Relate(rkLeft.ToWChar(), rkRight.ToWChar(), eRelation);
    case CGUIValue::ZOV_SHORT:
        return Relate(rkLeft.ToShort(), rkRight.ToShort(), eRelation);
    case CGUIValue::ZOV_USHORT:
        return Relate(rkLeft.ToUShort(), rkRight.ToUShort(), eRelation);
    case CGUIValue::ZOV_FIXED:
        return Relate(rkLeft.ToFix(), rkRight.ToFix(), eRelation);
    case CGUIValue::ZOV_POINTER:
        return Relate(reinterpret_cast<uintptr_t>(rkLeft.ToPointer()), reinterpret_cast<uintptr_t>(rkRight.ToPointer()),
                      eRelation);
    default:
        // For an unknown type every relation is false, so != gives true.
        return false;
    }
}
} // namespace

bool operator==(const CGUIValue& rkLeft, const CGUIValue& rkRight)
{
    return RelateValues(rkLeft, rkRight, REL_EQUAL);
}

bool operator!=(const CGUIValue& rkLeft, const CGUIValue& rkRight)
{
    return !RelateValues(rkLeft, rkRight, REL_EQUAL);
}

bool operator>(const CGUIValue& rkLeft, const CGUIValue& rkRight)
{
    return RelateValues(rkLeft, rkRight, REL_GREATER);
}

bool operator<(const CGUIValue& rkLeft, const CGUIValue& rkRight)
{
    return RelateValues(rkLeft, rkRight, REL_LESS);
}

// --- stream form -----------------------------------------------------------

Zov_UInt CGUIValue::GetStreamWord() const
{
    // Packs the value into the 32-bit word that the stream's default case writes. Narrow signed
    // types are zero-extended, so a short of -1 becomes 65535.
    switch (m_eType)
    {
    case ZOV_INT:
        return static_cast<Zov_UInt>(m_BaseTypeValue.iValue);
    case ZOV_HEX:
    case ZOV_UINT:
        return m_BaseTypeValue.uiValue;
    case ZOV_FLOAT:
    case ZOV_VALUE:
    {
        Zov_UInt uiBits;
        // The float's bit pattern, not its number.
        std::memcpy(&uiBits, &m_BaseTypeValue.vValue, sizeof(uiBits));
        return uiBits;
    }
    case ZOV_FIXED:
        return static_cast<Zov_UInt>(m_BaseTypeValue.fxValue);
    case ZOV_BOOL:
        return m_BaseTypeValue.bValue ? 1u : 0u;
    case ZOV_BYTE:
        return static_cast<unsigned char>(m_BaseTypeValue.byValue);
    case ZOV_UBYTE:
        return m_BaseTypeValue.ubValue;
    case ZOV_CHAR:
        return static_cast<unsigned char>(m_BaseTypeValue.cValue);
    case ZOV_WCHAR:
    case ZOV_USHORT:
        return m_BaseTypeValue.usValue;
    case ZOV_SHORT:
        return static_cast<unsigned short>(m_BaseTypeValue.sValue);
    case ZOV_POINTER:
        return static_cast<Zov_UInt>(reinterpret_cast<uintptr_t>(m_BaseTypeValue.pvValue));
    default:
        return 0;
    }
}

void CGUIValue::SetFromStreamWord(Zov_UInt uiWord)
{
    // All bytes are cleared first, so a narrow member leaves no leftover bits for wider reads.
    std::memset(&m_BaseTypeValue, 0, sizeof(m_BaseTypeValue));
    switch (m_eType)
    {
    case ZOV_FLOAT:
    case ZOV_VALUE:
        std::memcpy(&m_BaseTypeValue.vValue, &uiWord, sizeof(uiWord));
        break;
    case ZOV_BOOL:
        // Only the low byte decides.
        m_BaseTypeValue.bValue = (uiWord & 0xFFu) != 0;
        break;
    case ZOV_BYTE:
        m_BaseTypeValue.byValue = static_cast<signed char>(static_cast<uint8_t>(uiWord));
        break;
    case ZOV_UBYTE:
        m_BaseTypeValue.ubValue = static_cast<unsigned char>(uiWord);
        break;
    case ZOV_CHAR:
        m_BaseTypeValue.cValue = static_cast<char>(static_cast<uint8_t>(uiWord));
        break;
    case ZOV_WCHAR:
    case ZOV_USHORT:
        m_BaseTypeValue.usValue = static_cast<unsigned short>(uiWord);
        break;
    case ZOV_SHORT:
        // 65535 becomes -1.
        m_BaseTypeValue.sValue = static_cast<short>(static_cast<uint16_t>(uiWord));
        break;
    case ZOV_POINTER:
        // An address from a file can point anywhere: a streamed pointer is null.
        m_BaseTypeValue.pvValue = nullptr;
        break;
    default:
        // ZOV_INT, ZOV_UINT, ZOV_HEX and ZOV_FIXED take the word as it is.
        m_BaseTypeValue.uiValue = uiWord;
        break;
    }
}

void CGUIValue::WriteToStream(bool /*bWriteClassID*/)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // No class ID and no block tag are written.
    WriteStreamingHeader(false, "", 0, cuiValueClassVersion);
    rkWriter.WriteInt(static_cast<int>(m_eType), "PropertyType");
    switch (m_eType)
    {
    case ZOV_FLOAT:
        // Only ZOV_FLOAT is written as a float; ZOV_VALUE falls to the default case and is written
        // as its bit pattern.
        rkWriter.WriteFloat(m_BaseTypeValue.vValue, "PropertyValue");
        break;
    case ZOV_STRING:
        rkWriter.WriteString(m_kStringValue, "PropertyValue");
        break;
    case ZOV_HEX:
        rkWriter.WriteHex(m_BaseTypeValue.uiValue, "PropertyValue");
        break;
    case ZOV_FIXED:
        // A fixed value is written as a float and read back through RoundToFixed.
        rkWriter.WriteFloat(static_cast<float>(m_BaseTypeValue.fxValue / 65536.0), "PropertyValue");
        break;
    default:
        // Signed32 hands the writer the same 32 bits as an int.
        rkWriter.WriteInt(Signed32(GetStreamWord()), "PropertyValue");
        break;
    }
    WriteStreamingFooter(false);
}

void CGUIValue::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiValueClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const int iType = rkReader.ReadInt(uiVersion < 2 ? "Type" : "PropertyType");
    // Type codes outside ZOV_INT ... ZOV_POINTER are rejected before any value is read.
    if (iType < ZOV_INT || iType > ZOV_POINTER)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIValue::ReadFromStream: Unknown value type " + Zov_String(iType) + ".\n");
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }

    // Read into a scratch value first: a stream that fails half-way leaves
    // this value as it was.
    CGUIValue kRead;
    kRead.m_eType = static_cast<GUIValue_t>(iType);
    switch (kRead.m_eType)
    {
    case ZOV_FLOAT:
        kRead.m_BaseTypeValue.vValue = rkReader.ReadFloat("PropertyValue");
        break;
    case ZOV_STRING:
        kRead.m_kStringValue = rkReader.ReadString("PropertyValue");
        break;
    case ZOV_HEX:
        kRead.m_BaseTypeValue.uiValue = rkReader.ReadHex("PropertyValue");
        break;
    case ZOV_FIXED:
        kRead.m_BaseTypeValue.fxValue = RoundToFixed(rkReader.ReadFloat("PropertyValue"));
        break;
    default:
        // The int is taken back as its 32-bit word and spread into the union by type.
        kRead.SetFromStreamWord(static_cast<Zov_UInt>(rkReader.ReadInt("PropertyValue")));
        break;
    }
    *this = kRead;
}
