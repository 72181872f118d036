/*
 * Turns the tagged write calls into indented JSON text. Typed writes are converted to value text
 * and passed to WriteNode; block tags reach BeginBlock and EndBlock through WriteCommentTag.
 * m_kTokenStack holds the open objects and arrays, with the outer document braces as its bottom
 * entry. OpenDocument pushes that entry at the first member or block, and EndBlock pops it when
 * the depth returns to zero. Each entry counts its elements, so a comma is written before every
 * element but the first, and keeps its member names so repeats get a suffix. Output is UTF-8
 * through WriteUnterminatedString, which throws for non-empty text when no file is bound.
 */
#include "GUIStreamWriterJSON.h"

#include <cmath>
#include <cstring>

#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_File.h"
#include "Zov_Printf.h"

namespace
{
// A null tag becomes the empty text, which WriteNode skips and WriteCommentTag ignores.
const char* TagText(const char* pcTag)
{
    return pcTag != nullptr ? pcTag : "";
}

bool IsHighSurrogate(unsigned short usUnit)
{
    return usUnit >= 0xD800 && usUnit <= 0xDBFF;
}

bool IsLowSurrogate(unsigned short usUnit)
{
    return usUnit >= 0xDC00 && usUnit <= 0xDFFF;
}
} // namespace

CGUIStreamWriterJSON::CGUIStreamWriterJSON()
    : CGUIStreamWriter(FILE_TYPE_CUSTOM, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_8BIT)
{
}

CGUIStreamWriterJSON::~CGUIStreamWriterJSON()
{
    m_kTokenStack.RemoveAll();
}

Zov_String CGUIStreamWriterJSON::EscapeJSON(const Zov_String& kText)
{
    const unsigned short* pusText = kText.GetInternalUTF16();
    const unsigned int uiLength = kText.GetLength();
    // At most six units ("\u001f") for each unit of the text.
    Zov_TArray<unsigned short> kEscaped(6u * uiLength + 1u);
    // The loop works on UTF-16 code units; uiOut only grows, and each input unit adds at most six.
    unsigned int uiOut = 0;
    static const char acHex[] = "0123456789abcdef";
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short usUnit = pusText[i];
        char cShort = 0;
        switch (usUnit)
        {
            case '"': cShort = '"'; break;
            case '\\': cShort = '\\'; break;
            case '\n': cShort = 'n'; break;
            case '\r': cShort = 'r'; break;
            case '\t': cShort = 't'; break;
            case '\b': cShort = 'b'; break;
            case '\f': cShort = 'f'; break;
            default: break;
        }
        if (cShort != 0)
        {
            kEscaped[uiOut++] = '\\';
            kEscaped[uiOut++] = static_cast<unsigned char>(cShort);
            continue;
        }
        // A valid pair is copied unchanged and i is moved past its low half; the later UTF-8
        // conversion turns the pair into one character.
        if (IsHighSurrogate(usUnit) && i + 1 < uiLength && IsLowSurrogate(pusText[i + 1]))
        {
            kEscaped[uiOut++] = usUnit;
            kEscaped[uiOut++] = pusText[++i];
            continue;
        }
        // A surrogate without its partner has no UTF-8 form, and strict JSON
        // readers refuse it even escaped: it becomes the replacement
        // character. Control characters are written as escapes.
        if (usUnit < 0x20 || IsHighSurrogate(usUnit) || IsLowSurrogate(usUnit))
        {
            const unsigned short usEscaped = usUnit < 0x20 ? usUnit : 0xFFFD;
            kEscaped[uiOut++] = '\\';
            kEscaped[uiOut++] = 'u';
            for (int iShift = 12; iShift >= 0; iShift -= 4)
            {
                kEscaped[uiOut++] = static_cast<unsigned char>(acHex[(usEscaped >> iShift) & 0xF]);
            }
            continue;
        }
        kEscaped[uiOut++] = usUnit;
    }
    kEscaped[uiOut] = 0;
    return Zov_String(kEscaped.GetArray());
}

void CGUIStreamWriterJSON::WriteUnterminatedString(const Zov_String& kText)
{
    // An empty text returns before the file check, so it never throws.
    if (kText.IsEmpty())
    {
        return;
    }
    if (m_pkStreamingFile == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), 0, Zov_String(), Zov_String()),
                               "CGUIStreamWriterJSON: No streaming file.\n");
    }
    unsigned char* pubText = kText.ToUTF8_Alloc();
    if (pubText == nullptr)
    {
        return;
    }
    const unsigned int uiSize = static_cast<unsigned int>(std::strlen(reinterpret_cast<const char*>(pubText)));
    m_pkStreamingFile->Write8(pubText, uiSize);
    delete[] pubText;
}

CGUIStreamWriterJSON::TokenEntry_t* CGUIStreamWriterJSON::Innermost() const
{
    // The last list node is the top of the stack; an empty list gives null.
    ListNode<TokenEntry_t>* pkNode = m_kTokenStack.GetEnd().GetNode();
    return pkNode != nullptr ? &pkNode->m_tValue : nullptr;
}

unsigned int CGUIStreamWriterJSON::Depth() const
{
    const unsigned int uiEntries = m_kTokenStack.GetQuantity();
    // The document entry is not counted. With entries document, "Button" and "Children" the depth
    // is 2, so indentation is 4 spaces.
    return uiEntries != 0 ? uiEntries - 1 : 0;
}

void CGUIStreamWriterJSON::OpenDocument()
{
    // Only an empty stack opens new braces, so after EndBlock has closed a text, the next write
    // starts a new one.
    if (m_kTokenStack.IsEmpty())
    {
        // The outer braces: without them the members would not form a JSON
        // text. They do not count for the indentation.
        WriteUnterminatedString("{\n");
        TokenEntry_t kDocument;
        kDocument.eType = TT_OBJECT;
        kDocument.uiElementCount = 0;
        m_kTokenStack.AddAtEnd(kDocument);
    }
}

void CGUIStreamWriterJSON::CountElement()
{
    TokenEntry_t* pkInnermost = Innermost();
    if (pkInnermost != nullptr)
    {
        ++pkInnermost->uiElementCount;
    }
}

void CGUIStreamWriterJSON::WriteLineEnding()
{
    const TokenEntry_t* pkInnermost = Innermost();
    // The comma ends the previous element and is written only before the next one, so the last
    // element has none.
    if (pkInnermost != nullptr && pkInnermost->uiElementCount > 0)
    {
        WriteUnterminatedString(",\n");
    }
}

void CGUIStreamWriterJSON::WriteIndentation()
{
    const unsigned int uiDepth = Depth();
    if (uiDepth != 0)
    {
        WriteUnterminatedString(Zov_String(' ', static_cast<int>(2 * uiDepth)));
    }
}

void CGUIStreamWriterJSON::WriteNodeName(const Zov_String& kName)
{
    // JSON readers keep only one of several members with the same name.
    Zov_String kUnique = kName;
    TokenEntry_t* pkInnermost = Innermost();
    if (pkInnermost != nullptr)
    {
        Zov_TArray<Zov_String>& rkNames = pkInnermost->kNames;
        // The suffix grows until a free name is found: a third "Width" becomes "Width_3". A
        // suffixed name is recorded too, so a later literal "Width_2" becomes "Width_2_2".
        for (unsigned int uiSuffix = 2;; ++uiSuffix)
        {
            bool bUsed = false;
            for (unsigned int i = 0; i < rkNames.GetQuantity() && !bUsed; ++i)
            {
                bUsed = rkNames[i] == kUnique;
            }
            if (!bUsed)
            {
                break;
            }
            kUnique = kName + "_" + Zov_String(uiSuffix);
        }
        rkNames.AddElement(kUnique, true);
    }
    WriteIndentation();
    WriteUnterminatedString(Zov_String("\"") + EscapeJSON(kUnique) + "\": ");
}

void CGUIStreamWriterJSON::WriteNodeValue(const Zov_String& kValue, const bool& bAddDoubleQuotes)
{
    if (bAddDoubleQuotes)
    {
        WriteUnterminatedString(Zov_String("\"") + kValue + "\"");
    }
    else
    {
        WriteUnterminatedString(kValue);
    }
}

void CGUIStreamWriterJSON::WriteNode(const Zov_String& kName, const Zov_String& kValue, const bool& bAddDoubleQuotes)
{
    // The check comes before OpenDocument, so a skipped member opens no braces and is not counted.
    if (kName.IsEmpty() || kName == "ChildCount")
    {
        return;
    }
    OpenDocument();
    WriteLineEnding();
    // OpenDocument has just ensured the stack is not empty, so Innermost is not null here.
    if (Innermost()->eType == TT_ARRAY)
    {
        // Array elements have no names: the member becomes an object of its own.
        WriteIndentation();
        // The wrapping object holds a single member, so its name is neither made unique nor
        // recorded.
        WriteUnterminatedString(Zov_String("{\"") + EscapeJSON(kName) + "\": ");
        WriteNodeValue(kValue, bAddDoubleQuotes);
        WriteUnterminatedString("}");
    }
    else
    {
        WriteNodeName(kName);
        WriteNodeValue(kValue, bAddDoubleQuotes);
    }
    CountElement();
}

void CGUIStreamWriterJSON::BeginBlock(const Zov_String& kName, TokenType_t eType)
{
    OpenDocument();
    WriteLineEnding();
    const bool bInArray = Innermost()->eType == TT_ARRAY;
    // The count must happen before the push, so that it goes to the parent and not to the new
    // entry.
    CountElement();
    if (bInArray)
    {
        // Array elements have no names.
        WriteIndentation();
    }
    else
    {
        WriteNodeName(kName);
    }
    WriteUnterminatedString(eType == TT_ARRAY ? "[\n" : "{\n");
    TokenEntry_t kEntry;
    kEntry.eType = eType;
    kEntry.uiElementCount = 0;
    m_kTokenStack.AddAtEnd(kEntry);
}

void CGUIStreamWriterJSON::BeginObject(const Zov_String& kName)
{
    BeginBlock(kName, TT_OBJECT);
}

void CGUIStreamWriterJSON::BeginArray(const Zov_String& kName)
{
    BeginBlock(kName, TT_ARRAY);
}

void CGUIStreamWriterJSON::EndBlock()
{
    // A depth of 0 means only the document entry is left, or nothing is open at all.
    if (Depth() == 0)
    {
        // Nothing is open that a closing tag could close.
        return;
    }
    TokenEntry_t kEntry{};
    m_kTokenStack.RemoveEnd(kEntry);
    WriteUnterminatedString("\n");
    WriteIndentation();
    // The bracket of what was open, whichever closing tag came: unbalanced
    // tags cannot produce mismatched brackets.
    WriteUnterminatedString(kEntry.eType == TT_ARRAY ? "]" : "}");
    // Example: "Button" then "/Button" pops the "Button" entry and writes "}". With the depth back
    // to 0, the document entry is popped and the outer "}" is written.
    if (Depth() == 0)
    {
        m_kTokenStack.RemoveEnd(kEntry);
        WriteUnterminatedString("\n}");
    }
}

void CGUIStreamWriterJSON::EndObject()
{
    EndBlock();
}

void CGUIStreamWriterJSON::EndArray()
{
    EndBlock();
}

void CGUIStreamWriterJSON::WriteCommentTag(const Zov_String& kTag)
{
    if (kTag.IsEmpty() || kTag == "ClassVersion")
    {
        return;
    }
    if (kTag == "Children")
    {
        BeginArray(kTag);
    }
    else if (kTag == "/Children")
    {
        EndArray();
    }
    else if (kTag.GetInternalUTF16()[0] == '/')
    {
        EndObject();
    }
    else
    {
        BeginObject(kTag);
    }
}

void CGUIStreamWriterJSON::WriteCommentTag(const char* pcTag)
{
    WriteCommentTag(Zov_String(TagText(pcTag)));
}

void CGUIStreamWriterJSON::WriteUByte(unsigned char ubValue, const char* pcTag)
{
    WriteInt(static_cast<int>(ubValue), pcTag);
}

void CGUIStreamWriterJSON::WriteByte(signed char bValue, const char* pcTag)
{
    WriteInt(static_cast<int>(bValue), pcTag);
}

void CGUIStreamWriterJSON::WriteUShort(unsigned short usValue, const char* pcTag)
{
    WriteInt(static_cast<int>(usValue), pcTag);
}

void CGUIStreamWriterJSON::WriteShort(short sValue, const char* pcTag)
{
    WriteInt(static_cast<int>(sValue), pcTag);
}

void CGUIStreamWriterJSON::WriteInt(int iValue, const char* pcTag)
{
    WriteNode(TagText(pcTag), Zov_String(iValue), false);
}

void CGUIStreamWriterJSON::WriteUInt(unsigned int uiValue, const char* pcTag)
{
    WriteNode(TagText(pcTag), Zov_String(uiValue), false);
}

void CGUIStreamWriterJSON::WriteHex(unsigned int uiValue, const char* pcTag)
{
    // JSON has no hex literals, so the value is written as an unsigned decimal: 0xFF becomes 255.
    WriteUInt(uiValue, pcTag);
}

void CGUIStreamWriterJSON::WriteColor(const ColorValue_t& kValue, const char* pcTag)
{
    WriteHex(kValue.uiColor, pcTag);
}

void CGUIStreamWriterJSON::WriteFloat(float vValue, const char* pcTag)
{
    if (!std::isfinite(vValue))
    {
        // JSON has no infinities or NaN.
        WriteNode(TagText(pcTag), "null", false);
        return;
    }
    // Six decimals, as the string's float form gives them for the values it
    // accepts (it refuses the largest floats).
    char acText[64];
    // "%.6f" writes 0.5f as "0.500000". The largest finite float has 39 integer digits, so with
    // sign, point and six decimals the text fits in 64 chars.
    Zov_snprintf(acText, sizeof(acText), "%.6f", static_cast<double>(vValue));
    WriteNode(TagText(pcTag), acText, false);
}

void CGUIStreamWriterJSON::WriteString(const Zov_String& kValue, const char* pcTag)
{
    // The escaped text is quoted by WriteNodeValue.
    WriteNode(TagText(pcTag), EscapeJSON(kValue), true);
}

void CGUIStreamWriterJSON::WriteBool(bool bValue, const char* pcTag)
{
    WriteNode(TagText(pcTag), bValue ? "true" : "false", false);
}

void CGUIStreamWriterJSON::WriteBinary(const Zov_TArray<unsigned char>&, const char*)
{
}

void CGUIStreamWriterJSON::WriteStreamingFileHeader(int)
{
}

bool CGUIStreamWriterJSON::SetFileEndianess(FileEndianess_t eFileEndianess)
{
    // A text output has no byte order or alignment, so any value is accepted and just stored.
    m_eFileEndianess = eFileEndianess;
    return true;
}

bool CGUIStreamWriterJSON::SetFileAlignment(FileAlignment_t eFileAlignment)
{
    m_eFileAlignment = eFileAlignment;
    return true;
}
