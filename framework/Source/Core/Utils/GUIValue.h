#ifndef GUI_VALUE_H
#define GUI_VALUE_H

#include "GUIStreamableObject.h"
#include "Zov_String.h"
#include "Zov_Types.h"

/// The framework's typed variant: global properties, data-pool entries,
/// observer notifications and control values all pass through it.
///
/// A value has a type and converts to every other type on request;
/// conversions never fail (what cannot be parsed becomes 0) and never leave
/// the defined range of C++: floats beyond the integer range saturate and
/// NaN becomes 0. Comparisons convert the right operand to the left
/// operand's type.
class CGUIValue : public CGUIStreamableObject
{
public:
    enum GUIValue_t : unsigned char
    {
        ZOV_INT = 0,
        ZOV_FLOAT = 1,
        ZOV_STRING = 2,
        ZOV_HEX = 3,
        ZOV_BOOL = 4,
        ZOV_BYTE = 5,
        ZOV_UBYTE = 6,
        ZOV_CHAR = 7,
        ZOV_WCHAR = 8,
        ZOV_SHORT = 9,
        ZOV_USHORT = 10,
        ZOV_UINT = 11,
        ZOV_VALUE = 12,
        ZOV_FIXED = 13,
        ZOV_POINTER = 14
    };

    static const Zov_String ms_TrueString;  ///< "true"
    static const Zov_String ms_FalseString; ///< "false"

    CGUIValue();                      ///< ZOV_INT 0
    CGUIValue(bool bValue);           ///< ZOV_BOOL
    CGUIValue(signed char byValue);   ///< ZOV_BYTE
    CGUIValue(unsigned char ubValue); ///< ZOV_UBYTE
    CGUIValue(char cValue);           ///< ZOV_CHAR
    CGUIValue(unsigned short usValue); ///< ZOV_WCHAR: a UTF-16 code unit
    CGUIValue(short sValue);          ///< ZOV_SHORT
    CGUIValue(int iValue);            ///< ZOV_INT
    CGUIValue(unsigned int uiValue);  ///< ZOV_UINT
    CGUIValue(double dValue);         ///< ZOV_FLOAT, stored as float
    CGUIValue(const char* pcValue);   ///< ZOV_STRING, 8-bit text
    CGUIValue(void* pvValue);         ///< ZOV_POINTER, the full pointer

    /// The text with the given type. A ZOV_HEX text is also parsed into the
    /// number ("0x"/"0X" prefix optional); for other types the number stays
    /// 0 until ConvertTo is called.
    CGUIValue(const Zov_String& kText, const GUIValue_t& eType);

    CGUIValue(const CGUIValue& rkOther);
    CGUIValue& operator=(const CGUIValue& rkOther);
    virtual ~CGUIValue();

    /// Stream form: "ClassVersion" 2, "PropertyType", "PropertyValue".
    /// A value carries no class ID and no block tags, whatever
    /// bWriteClassID says.
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Reads the stream form (versions 0 to 2; before version 2 the type is
    /// named "Type"). Everything is read before the value changes. A type
    /// outside the enumeration is refused with CGUIStreamingException; a
    /// pointer read from a stream is null, since an address from a file can
    /// point anywhere.
    virtual void ReadFromStream() override;

    GUIValue_t GetType() const { return m_eType; }

    bool ToBool() const;
    signed char ToByte() const;
    unsigned char ToUByte() const;
    short ToShort() const;
    unsigned short ToUShort() const;
    int ToInt() const;
    unsigned int ToUInt() const;
    float ToFloat() const;
    Zov_Value ToValue() const;
    Zov_Fixed ToFix() const;
    Zov_String ToString() const;
    char ToChar() const;
    unsigned short ToWChar() const;
    void* ToPointer() const;

    /// Converts in place; false (and no change) for ZOV_POINTER and values
    /// outside the enumeration.
    bool ConvertTo(const GUIValue_t& eType);
    bool IsConvertibleTo(const GUIValue_t& /*eType*/) const { return true; }

    friend bool operator==(const CGUIValue& rkLeft, const CGUIValue& rkRight);
    friend bool operator!=(const CGUIValue& rkLeft, const CGUIValue& rkRight);
    friend bool operator>(const CGUIValue& rkLeft, const CGUIValue& rkRight);
    friend bool operator<(const CGUIValue& rkLeft, const CGUIValue& rkRight);

private:
    /// -1, 0 or 1 for left against right in the left operand's type; 2 when
    /// the left type is outside the enumeration (every comparison is false).
    static int Compare(const CGUIValue& rkLeft, const CGUIValue& rkRight, bool bForEquality);

    /// The integer that every integer target is cut from (see the table in
    /// the source), wide enough for any stored number.
    int64_t ToWideInt(bool bUnsignedFloat) const;

    /// The 32 bits written for types without their own stream form.
    Zov_UInt GetStreamWord() const;
    void SetFromStreamWord(Zov_UInt uiWord);

    GUIValue_t m_eType;
    Zov_String m_kStringValue;

    /// The number of every type but ZOV_STRING. Each type is stored in and
    /// read from its own member; the pointer member makes the union pointer
    /// sized on a 64-bit host.
    union
    {
        Zov_Int iValue;
        Zov_UInt uiValue;
        float vValue;
        Zov_Fixed fxValue;
        bool bValue;
        signed char byValue;
        unsigned char ubValue;
        char cValue;
        unsigned short usValue; // ZOV_WCHAR and ZOV_USHORT
        short sValue;
        void* pvValue;
    } m_BaseTypeValue;
};

bool operator==(const CGUIValue& rkLeft, const CGUIValue& rkRight);
bool operator!=(const CGUIValue& rkLeft, const CGUIValue& rkRight);
bool operator>(const CGUIValue& rkLeft, const CGUIValue& rkRight);
bool operator<(const CGUIValue& rkLeft, const CGUIValue& rkRight);

#endif // GUI_VALUE_H
