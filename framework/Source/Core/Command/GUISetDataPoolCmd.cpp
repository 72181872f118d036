/*
 * A command that writes one value into a data pool entry at an X and Y position when it runs. The
 * value streams as a type number plus text. ValueFromText turns that pair back into a value,
 * checking the text with TextConverts and its parsers. Text that does not fit the type is logged
 * but still converted. Version 1 streams, which stored a whole value object before X and Y, can
 * still be read, but writing always produces the type-and-text layout.
 */
#include "GUISetDataPoolCmd.h"

#include "GUIDataPool.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

namespace
{
/// Whether kText has only hexadecimal digits (at most 8), after an
/// optional "0x" or "0X".
bool IsHexText(const Zov_String& kText)
{
    const unsigned short* puiUnits = kText.GetInternalUTF16();
    const unsigned int uiLength = kText.GetLength();
    unsigned int uiStart = 0;
    // For example, "0x1F" skips the prefix and checks two digits. A bare "0x" has nothing left and
    // fails, as does a text of nine digits.
    if (uiLength >= 2 && puiUnits[0] == '0' && (puiUnits[1] == 'x' || puiUnits[1] == 'X'))
    {
        uiStart = 2;
    }
    if (uiLength == uiStart || uiLength - uiStart > 8)
    {
        return false;
    }
    for (unsigned int i = uiStart; i < uiLength; ++i)
    {
        const unsigned short u = puiUnits[i];
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
        {
            return false;
        }
    }
    return true;
}

/// The decimal number of a text of digits only, when it fits 32 bits
/// unsigned.
bool ParseUnsigned(const Zov_String& kText, unsigned int& ruiValue)
{
    const unsigned short* puiUnits = kText.GetInternalUTF16();
    const unsigned int uiLength = kText.GetLength();
    // The sum is kept in 64 bits and checked after every digit, so the bound test cannot itself
    // overflow. For example, "4294967295" passes and "4294967296" fails on its last digit.
    unsigned long long ullValue = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (puiUnits[i] < '0' || puiUnits[i] > '9')
        {
            return false;
        }
        ullValue = ullValue * 10 + (puiUnits[i] - '0');
        if (ullValue > 0xFFFFFFFFull)
        {
            return false;
        }
    }
    ruiValue = static_cast<unsigned int>(ullValue);
    // An empty text leaves the value at 0 but still reports failure.
    return uiLength > 0;
}

/// Whether the text stands for a value of the type, so that the conversion
/// keeps what it says.
bool TextConverts(const Zov_String& kText, CGUIValue::GUIValue_t eType)
{
    int iNumber = 0;
    unsigned int uiNumber = 0;
    float vNumber = 0.0f;
    switch (eType)
    {
    case CGUIValue::ZOV_INT:
    case CGUIValue::ZOV_BYTE:
    case CGUIValue::ZOV_UBYTE:
    case CGUIValue::ZOV_SHORT:
    case CGUIValue::ZOV_USHORT:
        return kText.ToInt(iNumber);
    case CGUIValue::ZOV_UINT:
        // A text that ToInt rejects is tried with the unsigned parse as well.
        return kText.ToInt(iNumber) || ParseUnsigned(kText, uiNumber);
    case CGUIValue::ZOV_FLOAT:
    case CGUIValue::ZOV_VALUE:
    case CGUIValue::ZOV_FIXED:
        return kText.ToFloat(vNumber);
    case CGUIValue::ZOV_HEX:
        return IsHexText(kText);
    case CGUIValue::ZOV_BOOL:
        return kText == CGUIValue::ms_TrueString || kText == CGUIValue::ms_FalseString;
    default:
        // Other types, strings among them, accept any text.
        return true;
    }
}
} // namespace

CGUISetDataPoolCmd::CGUISetDataPoolCmd()
    : CGUICommand(0, 0, true), m_eDataPoolID(static_cast<DataPoolResource_t>(0)), m_uiX(0), m_uiY(0)
{
    SetXMLTag("GUISetDataPoolCmd");
}

CGUISetDataPoolCmd::CGUISetDataPoolCmd(const DataPoolResource_t& eDataPoolID, const CGUIValue& kValue,
                                       const unsigned int& uiX, const unsigned int& uiY)
    : CGUICommand(0, 0, true), m_eDataPoolID(eDataPoolID), m_kValue(kValue), m_uiX(uiX), m_uiY(uiY)
{
    SetXMLTag("GUISetDataPoolCmd");
}

CGUIValue CGUISetDataPoolCmd::ValueFromText(const Zov_String& kText, int iType)
{
    // A type number outside ZOV_INT..ZOV_POINTER throws a streaming exception that carries the
    // reader's current line.
    if (iType < CGUIValue::ZOV_INT || iType > CGUIValue::ZOV_POINTER)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), CGUIStreamReader::GetInstance().GetCurLine(),
                                                      Zov_String(), Zov_String()),
                               Zov_String("CGUISetDataPoolCmd::ReadFromStream: Invalid value type ") +
                                   Zov_String(iType) + ".\n");
    }
    const CGUIValue::GUIValue_t eType = static_cast<CGUIValue::GUIValue_t>(iType);
    if (eType == CGUIValue::ZOV_POINTER)
    {
        // An address from a file could point anywhere.
        return CGUIValue(static_cast<void*>(nullptr));
    }
    // A mismatch is only logged: the value is still built from the text, so a file with a bad
    // value loads instead of failing.
    if (!TextConverts(kText, eType))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUISetDataPoolCmd::ReadFromStream: The value '") + kText +
                                    "' is no value of type " + Zov_String(iType) + "; it is converted as it stands.\n");
    }
    // Hexadecimal text is parsed only by a value of that type; every other
    // type converts from the plain text.
    if (eType == CGUIValue::ZOV_HEX)
    {
        return CGUIValue(kText, CGUIValue::ZOV_HEX);
    }
    // Values above the signed range are written as such; the text
    // conversion, which reads signed numbers, would make them 0.
    unsigned int uiNumber = 0;
    // For example, type ZOV_UINT with "3000000000" yields that unsigned number here. A text with a
    // sign or a point fails ParseUnsigned and goes on to the generic conversion.
    if (eType == CGUIValue::ZOV_UINT && ParseUnsigned(kText, uiNumber))
    {
        return CGUIValue(uiNumber);
    }
    // Every other type is built as a string value, then converted in place to the wanted type.
    CGUIValue kValue(kText, CGUIValue::ZOV_STRING);
    kValue.ConvertTo(eType);
    return kValue;
}

void CGUISetDataPoolCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The header returns the version found in the stream, which selects the layout below.
    const unsigned int uiVersion = ReadStreamingHeader(SETDATAPOOL_COMMAND_CLASSVERSION, 0);
    const DataPoolResource_t eID = rkReader.ReadDataPoolID(XMLTAG_DATAPOOLID);
    CGUIValue kValue;
    unsigned int uiX = 0;
    unsigned int uiY = 0;
    if (uiVersion >= 2)
    {
        uiX = rkReader.ReadUInt(XMLTAG_X);
        uiY = rkReader.ReadUInt(XMLTAG_Y);
        const int iType = rkReader.ReadInt(XMLTAG_PROPERTYTYPE);
        const Zov_String kText = rkReader.ReadString(XMLTAG_PROPERTYVALUE);
        kValue = ValueFromText(kText, iType);
    }
    else
    {
        // Version 1 stored the value as a streamed value object, read before X and Y.
        kValue.ReadFromStream();
        uiX = rkReader.ReadUInt(XMLTAG_X);
        uiY = rkReader.ReadUInt(XMLTAG_Y);
    }
    // The members are set only once the base part is read too, so a throw anywhere leaves the
    // command as it was.
    CGUICommand::ReadFromStream();
    m_eDataPoolID = eID;
    m_kValue = kValue;
    m_uiX = uiX;
    m_uiY = uiY;
}

void CGUISetDataPoolCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SETDATAPOOL, SETDATAPOOL_COMMAND_CLASSVERSION);
    rkWriter.WriteDataPoolID(m_eDataPoolID, XMLTAG_DATAPOOLID);
    rkWriter.WriteUInt(m_uiX, XMLTAG_X);
    rkWriter.WriteUInt(m_uiY, XMLTAG_Y);
    // The type number is written before the text, so that on reading ValueFromText knows the type
    // before it converts the text.
    rkWriter.WriteInt(static_cast<int>(m_kValue.GetType()), XMLTAG_PROPERTYTYPE);
    rkWriter.WriteString(m_kValue.ToString(), XMLTAG_PROPERTYVALUE);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUISetDataPoolCmd::Do()
{
    CGUIDataPool::Set(m_eDataPoolID, m_kValue, m_uiX, m_uiY);
}
