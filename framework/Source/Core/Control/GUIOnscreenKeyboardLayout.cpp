/*
 * Builds, reads, writes and lays out a keyboard layout as a tree in which pages own lines, lines
 * own keys and a key may own a record of sub-keys. ReadFromStream clears the layout and then reads
 * either the version-1 form or the version-2 form. Version 1 has four fixed groups of character
 * rows, which become keys. Version 2 has typed pages, rows, weighted keys and sub-keys. Every
 * count is checked against MAX_COUNT and against the bytes left in the file, and any exception
 * clears the layout again before it is rethrown. WriteToStream writes pages, rows, keys and
 * sub-keys under LAYOUT_VERSION in the form ReadVersion2 reads. CalcKeyRects has to run after a
 * read or a size change, because only it gives each key and line a rectangle relative to the
 * layout's top-left corner.
 */
#include "GUIOnscreenKeyboardLayout.h"

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_File.h"

// Short alias for the layout's nested types in this file.
typedef CGUIOnscreenKeyboardLayout Layout;

namespace
{
// The fewest bytes each item can take in a file (binary, without padding;
// any XML form is longer): a count that the bytes left cannot hold is
// refused before anything is allocated for it.
const unsigned int cuiPageBytes = 8;    // "Type", "Rows"
const unsigned int cuiLineBytes = 4;    // "NumKeys"
const unsigned int cuiKeyBytes = 14;    // "Type", "String" (its 0), "Code", "Weight", "NumSubKeys"
const unsigned int cuiSubKeyBytes = 9;  // "Type", "String" (its 0), "Code"
const unsigned int cuiRowV1Bytes = 8;   // "RowWidth", "CharCount"
const unsigned int cuiCharV1Bytes = 1;  // "Char" (its 0)
// Version-1 files hold exactly this many groups, which map in order to the page types listed in
// ReadVersion1.
const unsigned int cuiGroupsV1 = 4;

const char* const cpcReading = "CGUIOnscreenKeyboardLayout::ReadFromStream: ";

// Keeps only the low 16 bits of the code, so 0x12345 becomes 0x2345.
unsigned short Code16(unsigned int uiCode)
{
    return static_cast<unsigned short>(uiCode & 0xFFFFu);
}

/// The single character of a code unit (empty for 0).
Zov_String CharOfCode(unsigned int uiCode)
{
    // The array holds the code unit followed by a terminating 0; a code of 0 yields an empty
    // string because the terminator comes first.
    const unsigned short aus[2] = {Code16(uiCode), 0};
    return Zov_String(aus);
}

/// An empty label stands for the character of the key's code.
Zov_String LabelOrCode(const Zov_String& kLabel, unsigned int uiCode)
{
    return kLabel.IsEmpty() ? CharOfCode(uiCode) : kLabel;
}

// Throws a streaming exception that carries the reader's current line, with the message prefixed
// by cpcReading; callers need no code after the call.
[[noreturn]] void Refuse(const CGUIStreamReader& rkReader, const Zov_String& kText)
{
    GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                           Zov_String(cpcReading) + kText);
}

/// Reads a count and refuses it above the cap or when the bytes left cannot
/// hold that many items of uiItemBytes each.
unsigned int ReadCount(CGUIStreamReader& rkReader, const char* pcTag, unsigned int uiItemBytes)
{
    // The cap is checked before the size test, so an oversized count is reported as above the
    // limit.
    const unsigned int uiCount = rkReader.ReadUInt(pcTag);
    if (uiCount > Layout::MAX_COUNT)
    {
        Refuse(rkReader, Zov_String("\"") + pcTag + "\" " + Zov_String(uiCount) + " is above the limit of " +
                             Zov_String(Layout::MAX_COUNT) + ".\n");
    }
    Zov_File* pkFile = rkReader.GetStreamingFile();
    // Without a streaming file the bytes left count as 0, so any count above 0 is refused and only
    // 0 passes.
    const unsigned long long ullLeft = pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
    // The product is formed in 64 bits so it cannot wrap. For example, 100 keys at 14 bytes need
    // 1400 bytes, and with 1000 bytes left the count is refused.
    if (static_cast<unsigned long long>(uiCount) * uiItemBytes > ullLeft)
    {
        Refuse(rkReader, Zov_String("\"") + pcTag + "\" " + Zov_String(uiCount) + " needs more than the " +
                             Zov_String(static_cast<unsigned int>(ullLeft)) + " bytes left.\n");
    }
    return uiCount;
}

/// A line whose keys have no width cannot be laid out.
void RequireWidth(const CGUIStreamReader& rkReader, const Layout::KeyboardLine_t& rkLine, unsigned int uiLine,
                  unsigned int uiPage)
{
    // Uses the 32-bit sum rather than uiTotalWidth, so weights 128 and 128 give 256 and pass even
    // though the 8-bit total would be 0.
    if (rkLine.GetWidthSum() == 0)
    {
        Refuse(rkReader, Zov_String("Line ") + Zov_String(uiLine) + " of page " + Zov_String(uiPage) +
                             " has no width: it has no keys or their weights add up to 0.\n");
    }
}

/// Appends to a Zov_TArray of owned pointers; the caller keeps the object
/// when the array cannot grow.
template <class T>
void Append(Zov_TArray<T*>& rkArray, std::unique_ptr<T>& rpkObject)
{
    // The array takes the pointer before the unique_ptr lets go of it; if AddElement throws,
    // rpkObject still owns and deletes the object.
    rkArray.AddElement(rpkObject.get(), true);
    rpkObject.release();
}

template <class T>
void DeleteAll(Zov_TArray<T*>& rkArray)
{
    // Deletes each element, nulls its slot and then empties the array. Every destructor and Clear
    // use this, so a page frees its lines, a line its keys and a key's sub-key record its
    // sub-keys.
    for (unsigned int i = 0; i < rkArray.GetQuantity(); ++i)
    {
        delete rkArray[i];
        rkArray[i] = nullptr;
    }
    rkArray.SetQuantity(0, false);
}

template <class T>
T* At(const Zov_TArray<T*>& rkArray, unsigned int uiIndex)
{
    // Bounds-checked lookup that returns null for an index at or past the quantity; GetPage,
    // GetLine, GetKey and GetSubKey all rely on it.
    return uiIndex < rkArray.GetQuantity() ? rkArray[uiIndex] : nullptr;
}
} // namespace

// Both labels are built by CharOfCode from a single code unit, and the version-1 named keys share
// them.
const Zov_String Layout::ms_kEnterLabel(CharOfCode(0x23CE));
const Zov_String Layout::ms_kBackspaceLabel(CharOfCode(0x232B));

// --- the nested records --------------------------------------------------------

Layout::KeyboardKey_t::KeyboardKey_t(KeyboardKeyType_t eKeyType, const Zov_String& kLabel, unsigned int uiCode,
                                     unsigned char ubKeyWidth, KeyboardSubChars_t* pkSubKeys)
    : eType(eKeyType), kString(kLabel), uiKeyCode(uiCode), ubWidth(ubKeyWidth), kRect(), pkSubChars(pkSubKeys)
{
}

Layout::KeyboardKey_t::~KeyboardKey_t()
{
    // A key owns its sub-key record; the sub-keys inside that record are created without records
    // of their own.
    delete pkSubChars;
}

unsigned int Layout::KeyboardKey_t::GetNumberOfSubKeys() const
{
    return pkSubChars != nullptr ? pkSubChars->pkKeys.GetQuantity() : 0u;
}

Layout::KeyboardKey_t* Layout::KeyboardKey_t::GetSubKey(unsigned int uiIndex) const
{
    return pkSubChars != nullptr ? At(pkSubChars->pkKeys, uiIndex) : nullptr;
}

Layout::KeyboardSubChars_t::~KeyboardSubChars_t()
{
    DeleteAll(pkKeys);
}

void Layout::KeyboardSubChars_t::AddKey(KeyboardKey_t* pkKey)
{
    pkKeys.AddElement(pkKey, true);
    // One row up to MAX_SUBKEYS_IN_ONE_ROW sub-keys and two rows above that, so one key more than
    // the limit switches to 2.
    uiNumRows = pkKeys.GetQuantity() > MAX_SUBKEYS_IN_ONE_ROW ? 2u : 1u;
}

Layout::KeyboardLine_t::~KeyboardLine_t()
{
    DeleteAll(pkKeys);
}

void Layout::KeyboardLine_t::AddKey(KeyboardKey_t* pkKey)
{
    pkKeys.AddElement(pkKey, true);
    // Only the low 8 bits of the sum are kept: weights 200 and 100 sum to 300, which is stored as
    // 44. CalcKeyRects uses the full sum instead.
    uiTotalWidth = GetWidthSum() & 0xFFu;
}

Layout::KeyboardKey_t* Layout::KeyboardLine_t::GetKey(unsigned int uiIndex) const
{
    return At(pkKeys, uiIndex);
}

unsigned int Layout::KeyboardLine_t::GetWidthSum() const
{
    unsigned int uiSum = 0;
    for (unsigned int i = 0; i < pkKeys.GetQuantity(); ++i)
    {
        // The 8-bit weights are summed in an unsigned int, so the sum does not wrap at 255.
        uiSum += pkKeys[i]->ubWidth;
    }
    return uiSum;
}

Layout::KeyboardPage_t::~KeyboardPage_t()
{
    DeleteAll(pkLines);
}

void Layout::KeyboardPage_t::AddLine(KeyboardLine_t* pkLine)
{
    pkLines.AddElement(pkLine, true);
}

Layout::KeyboardLine_t* Layout::KeyboardPage_t::GetLine(unsigned int uiIndex) const
{
    return At(pkLines, uiIndex);
}

// --- the layout ----------------------------------------------------------------

CGUIOnscreenKeyboardLayout::CGUIOnscreenKeyboardLayout() : m_vWidth(0.0f), m_vHeight(0.0f)
{
}

CGUIOnscreenKeyboardLayout::~CGUIOnscreenKeyboardLayout()
{
    Clear();
}

void CGUIOnscreenKeyboardLayout::Clear()
{
    DeleteAll(m_pkPages);
}

Layout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(const unsigned int& uiIndex) const
{
    return At(m_pkPages, uiIndex);
}

// Returns the first page of the type and its position narrowed to 8 bits; ubIndex is left
// untouched when no page matches.
bool CGUIOnscreenKeyboardLayout::FindPage(const KeyboardPageType_t& eType, unsigned char& ubIndex) const
{
    for (unsigned int i = 0; i < m_pkPages.GetQuantity(); ++i)
    {
        if (m_pkPages[i]->eType == eType)
        {
            ubIndex = static_cast<unsigned char>(i);
            return true;
        }
    }
    return false;
}

bool CGUIOnscreenKeyboardLayout::AddPage(KeyboardPage_t* pkPage)
{
    // The page is owned from here on: when it is refused for being null or because MAX_COUNT pages
    // already exist, the unique_ptr deletes it, so the caller must not use the pointer after the
    // call.
    std::unique_ptr<KeyboardPage_t> pkOwned(pkPage);
    if (pkPage == nullptr || m_pkPages.GetQuantity() >= MAX_COUNT)
    {
        return false;
    }
    Append(m_pkPages, pkOwned);
    return true;
}

void CGUIOnscreenKeyboardLayout::CalcKeyRects(const float& vWidth, const float& vHeight)
{
    // A zero width or height keeps the size held before, so CalcKeyRects(0, 0) lays the pages out
    // again at the last size.
    if (vWidth != 0.0f)
    {
        m_vWidth = vWidth;
    }
    if (vHeight != 0.0f)
    {
        m_vHeight = vHeight;
    }
    for (unsigned int i = 0; i < m_pkPages.GetQuantity(); ++i)
    {
        KeyboardPage_t& rkPage = *m_pkPages[i];
        // Page indices are rewritten to the page's position on every call.
        rkPage.ubIndex = static_cast<unsigned char>(i);
        const unsigned int uiLines = rkPage.pkLines.GetQuantity();
        // A page without lines gets no rectangles, which also avoids dividing by zero.
        if (uiLines == 0)
        {
            continue;
        }
        const float vLineHeight = m_vHeight / static_cast<float>(uiLines);
        for (unsigned int j = 0; j < uiLines; ++j)
        {
            KeyboardLine_t& rkLine = *rkPage.pkLines[j];
            const float vY = static_cast<float>(j) * vLineHeight;
            // The sum in 32 bits: weights that wrap 8 bits still share the width.
            const unsigned int uiUnits = rkLine.GetWidthSum();
            // The width is split by weight. A width of 300 with weights 1, 2 and 3 gives a unit of
            // 50, and keys of 50, 100 and 150 at x 0, 50 and 150. A sum of zero gives keys with
            // zero width.
            const float vUnit = uiUnits != 0 ? m_vWidth / static_cast<float>(uiUnits) : 0.0f;
            float vX = 0.0f;
            for (unsigned int k = 0; k < rkLine.pkKeys.GetQuantity(); ++k)
            {
                KeyboardKey_t& rkKey = *rkLine.pkKeys[k];
                const float vKeyWidth = static_cast<float>(rkKey.ubWidth) * vUnit;
                rkKey.kRect.Assign(vX, vY, vX + vKeyWidth, vY + vLineHeight);
                vX += vKeyWidth;
            }
            // A line's rectangle spans the whole width, whatever its keys add up to.
            rkLine.kRect.Assign(0.0f, vY, m_vWidth, vY + vLineHeight);
        }
    }
}

// --- reading -------------------------------------------------------------------

void CGUIOnscreenKeyboardLayout::ReadFromStream()
{
    // Clearing first means the layout ends up holding only what this stream yields.
    Clear();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    try
    {
        rkReader.DeleteCommentTag("KeyboardLayout");
        const int iVersion = rkReader.ReadInt("Version");
        // Version 0 logs an error and returns without throwing, so the layout stays empty and has
        // no pages.
        if (iVersion == 0)
        {
            GUILOG(GUI_TRACE_ERROR,
                   "CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid keyboard-layout.\n");
            return;
        }
        if (iVersion == 1)
        {
            ReadVersion1(rkReader);
        }
        else
        {
            // Every other version, taken as unsigned (2 and above), has the
            // body of version 2; the counts are checked against the bytes left.
            ReadVersion2(rkReader);
        }
        rkReader.DeleteCommentTag("/KeyboardLayout");
    }
    catch (...)
    {
        // No half-read layout stays behind.
        Clear();
        throw;
    }
}

// Named entries become page keys or special keys with fixed codes and labels; any other text
// becomes a printable key. Every key made here has weight 1 and no sub-keys.
Layout::KeyboardKey_t* CGUIOnscreenKeyboardLayout::KeyFromVersion1Char(const Zov_String& kChar)
{
    struct Named_t
    {
        const char* pcChar;
        KeyboardKeyType_t eType;
        unsigned int uiCode;
        const Zov_String* pkLabel; // null: the name itself
    };
    static const Zov_String s_kSpace("Space");
    static const Named_t s_akNamed[] = {
        {"abc", KT_PAGE_LOWERCASE, 0, nullptr},  {"ABC", KT_PAGE_UPPERCASE, 0, nullptr},
        {"123", KT_PAGE_NUMBERS, 0, nullptr},    {"SYM", KT_PAGE_SYMBOLS, 0, nullptr},
        {"SPACE", KT_SPECIAL_KEY, 32, &s_kSpace}, {"ENTER", KT_SPECIAL_KEY, 13, &ms_kEnterLabel},
        {"BACK", KT_SPECIAL_KEY, 8, &ms_kBackspaceLabel},
    };
    for (const Named_t& rkNamed : s_akNamed)
    {
        if (kChar == Zov_String(rkNamed.pcChar))
        {
            // Page-switch names have no label of their own and keep their name as label.
            return new KeyboardKey_t(rkNamed.eType, rkNamed.pkLabel != nullptr ? *rkNamed.pkLabel : kChar,
                                     rkNamed.uiCode, 1, nullptr);
        }
    }
    // The code is the first UTF-16 unit of the text, so a character outside the basic plane keeps
    // only its first surrogate.
    return new KeyboardKey_t(KT_PRINTABLE_KEY, kChar, kChar.GetInternalUTF16()[0], 1, nullptr);
}

void CGUIOnscreenKeyboardLayout::ReadVersion1(CGUIStreamReader& rkReader)
{
    // Groups are read in this fixed order, so the first page of a version-1 layout is the
    // uppercase page.
    static const KeyboardPageType_t s_aeGroups[cuiGroupsV1] = {PT_UPPERCASE, PT_LOWERCASE, PT_NUMBERS, PT_SYMBOLS};
    for (unsigned int g = 0; g < cuiGroupsV1; ++g)
    {
        std::unique_ptr<KeyboardPage_t> pkPage(new KeyboardPage_t(s_aeGroups[g]));
        rkReader.DeleteCommentTag("Group");
        const unsigned int uiRows = ReadCount(rkReader, "RowCount", cuiRowV1Bytes);
        for (unsigned int r = 0; r < uiRows; ++r)
        {
            std::unique_ptr<KeyboardLine_t> pkLine(new KeyboardLine_t());
            rkReader.DeleteCommentTag("Row");
            // The row width is read and discarded; since every key has weight 1, the keys share
            // the line width equally.
            rkReader.ReadFloat("RowWidth");
            const unsigned int uiChars = ReadCount(rkReader, "CharCount", cuiCharV1Bytes);
            for (unsigned int c = 0; c < uiChars; ++c)
            {
                std::unique_ptr<KeyboardKey_t> pkKey(KeyFromVersion1Char(rkReader.ReadString("Char")));
                Append(pkLine->pkKeys, pkKey);
            }
            // The total is set from the character count, truncated to 8 bits like AddKey does.
            pkLine->uiTotalWidth = uiChars & 0xFFu;
            RequireWidth(rkReader, *pkLine, r, g);
            rkReader.DeleteCommentTag("/Row");
            // A line is appended only after it passed RequireWidth; if a throw comes earlier, the
            // unique_ptr deletes the line together with its keys.
            Append(pkPage->pkLines, pkLine);
        }
        rkReader.DeleteCommentTag("/Group");
        Append(m_pkPages, pkPage);
    }
}

Layout::KeyboardKey_t* CGUIOnscreenKeyboardLayout::ReadKey(CGUIStreamReader& rkReader)
{
    rkReader.DeleteCommentTag("Key");
    // Only the low 8 bits of the type are kept, and the value is not checked against the
    // enumeration.
    const KeyboardKeyType_t eType = static_cast<KeyboardKeyType_t>(rkReader.ReadUInt("Type") & 0xFFu);
    const Zov_String kLabel = rkReader.ReadString("String");
    const unsigned int uiCode = rkReader.ReadHex("Code");
    const unsigned char ubWeight = rkReader.ReadUByte("Weight");
    // Sub-keys are counted with their own smaller minimum size, since they carry no weight or
    // sub-key count.
    const unsigned int uiSubKeys = ReadCount(rkReader, "NumSubKeys", cuiSubKeyBytes);
    std::unique_ptr<KeyboardSubChars_t> pkSubKeys;
    if (uiSubKeys > 0)
    {
        pkSubKeys.reset(new KeyboardSubChars_t());
        for (unsigned int s = 0; s < uiSubKeys; ++s)
        {
            rkReader.DeleteCommentTag("SubKey");
            const KeyboardKeyType_t eSubType = static_cast<KeyboardKeyType_t>(rkReader.ReadUInt("Type") & 0xFFu);
            const Zov_String kSubLabel = rkReader.ReadString("String");
            const unsigned int uiSubCode = rkReader.ReadHex("Code");
            rkReader.DeleteCommentTag("/SubKey");
            std::unique_ptr<KeyboardKey_t> pkSubKey(
                new KeyboardKey_t(eSubType, LabelOrCode(kSubLabel, uiSubCode), uiSubCode, 1, nullptr));
            pkSubKeys->AddKey(pkSubKey.get());
            pkSubKey.release();
        }
    }
    rkReader.DeleteCommentTag("/Key");
    // The key takes over the sub-key record only after the closing tag was read, so a throw before
    // that point frees the record through pkSubKeys.
    KeyboardKey_t* pkKey = new KeyboardKey_t(eType, LabelOrCode(kLabel, uiCode), uiCode, ubWeight, pkSubKeys.get());
    pkSubKeys.release();
    return pkKey;
}

void CGUIOnscreenKeyboardLayout::ReadVersion2(CGUIStreamReader& rkReader)
{
    const unsigned int uiPages = ReadCount(rkReader, "Pages", cuiPageBytes);
    for (unsigned int p = 0; p < uiPages; ++p)
    {
        rkReader.DeleteCommentTag("Page");
        std::unique_ptr<KeyboardPage_t> pkPage(
            new KeyboardPage_t(static_cast<KeyboardPageType_t>(rkReader.ReadUInt("Type") & 0xFFu)));
        const unsigned int uiRows = ReadCount(rkReader, "Rows", cuiLineBytes);
        for (unsigned int r = 0; r < uiRows; ++r)
        {
            rkReader.DeleteCommentTag("Row");
            std::unique_ptr<KeyboardLine_t> pkLine(new KeyboardLine_t());
            const unsigned int uiKeys = ReadCount(rkReader, "NumKeys", cuiKeyBytes);
            for (unsigned int k = 0; k < uiKeys; ++k)
            {
                std::unique_ptr<KeyboardKey_t> pkKey(ReadKey(rkReader));
                // AddKey also refreshes the line's 8-bit uiTotalWidth.
                pkLine->AddKey(pkKey.get());
                pkKey.release();
            }
            RequireWidth(rkReader, *pkLine, r, p);
            rkReader.DeleteCommentTag("/Row");
            Append(pkPage->pkLines, pkLine);
        }
        rkReader.DeleteCommentTag("/Page");
        Append(m_pkPages, pkPage);
    }
}

// --- writing -------------------------------------------------------------------

void CGUIOnscreenKeyboardLayout::WriteToStream(bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writes the three fields that keys and sub-keys share, in the same order as ReadKey reads
    // them.
    auto fnKey = [&rkWriter](const KeyboardKey_t& rkKey) {
        rkWriter.WriteUInt(rkKey.eType, "Type");
        rkWriter.WriteString(rkKey.kString, "String");
        rkWriter.WriteHex(rkKey.uiKeyCode, "Code");
    };
    rkWriter.WriteCommentTag("KeyboardLayout");
    // The page count is written without checking it against MAX_COUNT or any other cap.
    rkWriter.WriteUInt(LAYOUT_VERSION, "Version");
    rkWriter.WriteUInt(m_pkPages.GetQuantity(), "Pages");
    for (unsigned int p = 0; p < m_pkPages.GetQuantity(); ++p)
    {
        const KeyboardPage_t& rkPage = *m_pkPages[p];
        rkWriter.WriteCommentTag("Page");
        rkWriter.WriteUInt(rkPage.eType, "Type");
        rkWriter.WriteUInt(rkPage.pkLines.GetQuantity(), "Rows");
        for (unsigned int r = 0; r < rkPage.pkLines.GetQuantity(); ++r)
        {
            const KeyboardLine_t& rkLine = *rkPage.pkLines[r];
            rkWriter.WriteCommentTag("Row");
            rkWriter.WriteUInt(rkLine.pkKeys.GetQuantity(), "NumKeys");
            for (unsigned int k = 0; k < rkLine.pkKeys.GetQuantity(); ++k)
            {
                const KeyboardKey_t& rkKey = *rkLine.pkKeys[k];
                rkWriter.WriteCommentTag("Key");
                fnKey(rkKey);
                // Weight and NumSubKeys are written only for keys, as ReadKey expects; a sub-key's
                // weight is not stored.
                rkWriter.WriteUByte(rkKey.ubWidth, "Weight");
                rkWriter.WriteUInt(rkKey.GetNumberOfSubKeys(), "NumSubKeys");
                for (unsigned int s = 0; s < rkKey.GetNumberOfSubKeys(); ++s)
                {
                    rkWriter.WriteCommentTag("SubKey");
                    fnKey(*rkKey.GetSubKey(s));
                    rkWriter.WriteCommentTag("/SubKey");
                }
                rkWriter.WriteCommentTag("/Key");
            }
            rkWriter.WriteCommentTag("/Row");
        }
        rkWriter.WriteCommentTag("/Page");
    }
    rkWriter.WriteCommentTag("/KeyboardLayout");
}

// --- reading a layout file -----------------------------------------------------

CGUIKeyboardLayoutReading::CGUIKeyboardLayoutReading(Zov_File* pkFile, const Zov_String& kFileExtension)
    : m_pkFile(pkFile)
{
    // The extension "xml" selects the XML reader, and any other extension selects the binary
    // reader.
    if (kFileExtension == Zov_String("xml"))
    {
        m_pkReader.reset(new CGUIStreamReaderXML());
    }
    else
    {
        m_pkReader.reset(new CGUIStreamReaderBinary());
    }
    // A null file leaves the reader without a file, so ReadCount sees 0 bytes left and refuses any
    // count above 0.
    if (m_pkFile != nullptr)
    {
        m_pkReader->SetStreamingFile(m_pkFile);
    }
}

CGUIKeyboardLayoutReading::~CGUIKeyboardLayoutReading()
{
    if (m_pkFile != nullptr)
    {
        // The file is detached from the reader before the resource file handler closes it, because
        // this object owns the file it was given.
        m_pkReader->ResetStreamingFile();
        CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(m_pkFile);
    }
}
