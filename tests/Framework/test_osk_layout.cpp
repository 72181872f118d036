// Keyboard layout files: the version-1 names, version-2 keys and sub-keys,
// key rectangles, page lookup, the version-2 writer in XML and in the plain
// binary form (checked byte by byte), round trips, and hostile files:
// refused versions, cut files, lines without width and counts over their
// caps, each leaving an empty layout and no leak.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUIException.h"
#include "GUIOnscreenKeyboardLayout.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamWriterBinary.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "Zov_MemoryFile.h"

#include "GUITestStreams.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "test_osk_support.h"

namespace
{

using TestSupport::CGrowingMemoryFile;
using TestSupport::CTraceCapture;
using TestSupport::Field;
using TestSupport::FromUTF8;
using TestSupport::RectText;
using TestSupport::ToStd;

typedef CGUIOnscreenKeyboardLayout Layout;

// --- XML fixtures, written by hand in the file format -------------------------

std::string OskLayoutBlock(const std::string& kTag)
{
    // Each tag of a fixture file gets a line of its own; a closing tag comes from passing the name
    // with its slash, as in "/Key", so every block is built from two calls around its fields.
    return "<" + kTag + ">\n";
}

std::string OskLayoutField(const std::string& kTag, long long llValue)
{
    // Counts go through long long so that a test can write values beyond a signed 32-bit int, such
    // as the NumKeys count of 4000000000 in the cap test.
    return Field(kTag, std::to_string(llValue));
}

std::string SubKey(unsigned int uiType, const std::string& kLabel, unsigned int uiCode)
{
    // The fields follow the order the reader takes them in: Type, String, Code, the same order the
    // binary form lays out a sub-key byte by byte.
    return OskLayoutBlock("SubKey") + OskLayoutField("Type", uiType) + Field("String", kLabel) +
           OskLayoutField("Code", uiCode) + OskLayoutBlock("/SubKey");
}

std::string OskLayoutKey(unsigned int uiType, const std::string& kLabel, unsigned int uiCode, unsigned int uiWeight,
                const std::vector<std::string>& kSubKeys = {})
{
    // NumSubKeys is taken from the vector, so the count agrees with the sub-key blocks that follow
    // unless a test later rewrites it in the text.
    std::string kText = OskLayoutBlock("Key") + OskLayoutField("Type", uiType) + Field("String", kLabel) +
                        OskLayoutField("Code", uiCode) + OskLayoutField("Weight", uiWeight) +
                        OskLayoutField("NumSubKeys", static_cast<long long>(kSubKeys.size()));
    for (const std::string& rkSubKey : kSubKeys) kText += rkSubKey;
    return kText + OskLayoutBlock("/Key");
}

std::string OskLayoutRow(const std::vector<std::string>& kKeys)
{
    // A row gives its key count before its keys; a count that disagrees with the keys only arises
    // when a test edits the finished text.
    std::string kText = OskLayoutBlock("Row") + OskLayoutField("NumKeys", static_cast<long long>(kKeys.size()));
    for (const std::string& rkKey : kKeys) kText += rkKey;
    return kText + OskLayoutBlock("/Row");
}

std::string OskLayoutPage(unsigned int uiType, const std::vector<std::string>& kRows)
{
    // A page is its type, then its row count under the tag "Rows", then the rows themselves.
    std::string kText = OskLayoutBlock("Page") + OskLayoutField("Type", uiType) +
                        OskLayoutField("Rows", static_cast<long long>(kRows.size()));
    for (const std::string& rkRow : kRows) kText += rkRow;
    return kText + OskLayoutBlock("/Page");
}

std::string Version2(const std::vector<std::string>& kPages)
{
    // Only the version-2 file has a page count; the version-1 form below has no such field and
    // lists its groups instead.
    std::string kText = OskLayoutBlock("KeyboardLayout") + OskLayoutField("Version", 2) +
                        OskLayoutField("Pages", static_cast<long long>(kPages.size()));
    for (const std::string& rkPage : kPages) kText += rkPage;
    return kText + OskLayoutBlock("/KeyboardLayout");
}

/// A version-1 row of characters ("RowWidth" is read and ignored).
std::string OskLayoutRow1(const std::vector<std::string>& kChars)
{
    std::string kText = OskLayoutBlock("Row") + Field("RowWidth", "0.8") +
                        OskLayoutField("CharCount", static_cast<long long>(kChars.size()));
    for (const std::string& rkChar : kChars) kText += Field("Char", rkChar);
    return kText + OskLayoutBlock("/Row");
}

/// A version-1 file: four groups (upper case, lower case, numbers, symbols).
std::string Version1(const std::vector<std::vector<std::string>>& kGroups)
{
    // Groups carry only a row count, and an empty group still writes RowCount 0; in the named-keys
    // test the four groups come back as pages of types 2, 1, 3 and 4 in that order.
    std::string kText = OskLayoutBlock("KeyboardLayout") + OskLayoutField("Version", 1);
    for (const std::vector<std::string>& rkRows : kGroups)
    {
        kText += OskLayoutBlock("Group") + OskLayoutField("RowCount", static_cast<long long>(rkRows.size()));
        for (const std::string& rkRow : rkRows) kText += rkRow;
        kText += OskLayoutBlock("/Group");
    }
    return kText + OskLayoutBlock("/KeyboardLayout");
}

// --- reading and writing ---------------------------------------------------------

/// Reads the bytes (an exactly sized heap copy, so that any read past the
/// end is caught) as a keyboard reads a layout file; false when it threw.
bool OskLayoutRead(Layout& rkLayout, const std::string& kBytes, const char* pcExtension = "xml")
{
    // The memory file is told only kBytes.size() bytes, so the spare byte is never part of the
    // file; it also keeps the allocation non-empty when a test cuts a file to zero bytes.
    std::unique_ptr<unsigned char[]> pubData(new unsigned char[kBytes.size() + 1]);
    std::memcpy(pubData.get(), kBytes.data(), kBytes.size());
    // pubData is declared first so that it is destroyed last, after the reading object and the
    // file that point into it.
    Zov_MemoryFile kFile(pubData.get(), static_cast<Zov_UInt>(kBytes.size()), FS_READACCESS);
    // ReadFromStream is called without a file, so it depends on this object staying alive for the
    // read; tests pass "bin" for bytes from the binary writer and the default "xml" for everything
    // else.
    CGUIKeyboardLayoutReading kReading(&kFile, FromUTF8(pcExtension));
    try
    {
        // A refusal that only traces, as for version 0, still returns true here; only a thrown
        // CGUIException gives false, and any other exception escapes and fails the test.
        rkLayout.ReadFromStream();
        return true;
    }
    catch (CGUIException&)
    {
        return false;
    }
}

/// The layout written with a writer of the class.
template <class Writer>
std::string Write(Layout& rkLayout)
{
    // The writer is declared after the file, so it is destroyed first, and it is unbound before
    // the text is taken; WriteToStream gets no stream and writes through whichever writer is bound
    // at that moment.
    CGrowingMemoryFile kFile;
    Writer kWriter;
    kWriter.SetStreamingFile(&kFile);
    rkLayout.WriteToStream(false);
    kWriter.SetStreamingFile(nullptr);
    return kFile.Text();
}

std::string OskLayoutWriteXML(Layout& rkLayout)
{
    return Write<CGUIStreamWriterXML>(rkLayout);
}

std::string WriteBinary(Layout& rkLayout)
{
    return Write<CGUIStreamWriterBinary>(rkLayout);
}

/// Every page, line and key: "page <type>: <key type>:<label>:<code>:<width>
/// [sub-keys] ... | ...", lines separated by "|".
std::string OskLayoutDescribe(const Layout& rkLayout)
{
    std::ostringstream kOut;
    for (unsigned int p = 0; p < rkLayout.GetNumberOfPages(); ++p)
    {
        const Layout::KeyboardPage_t& rkPage = *rkLayout.GetPage(p);
        // The unary plus turns the one-byte fields into ints, so types and widths print as numbers
        // rather than as characters; pages are separated by a newline and lines by " |".
        kOut << (p ? "\n" : "") << "page " << +rkPage.eType << ":";
        for (unsigned int l = 0; l < rkPage.pkLines.GetQuantity(); ++l)
        {
            const Layout::KeyboardLine_t& rkLine = *rkPage.GetLine(l);
            kOut << (l ? " |" : "");
            for (unsigned int k = 0; k < rkLine.pkKeys.GetQuantity(); ++k)
            {
                const Layout::KeyboardKey_t& rkKey = *rkLine.GetKey(k);
                // Each key prints as type:label:code:width, with the label as UTF-8 so that it
                // compares against the byte strings of the expectations.
                kOut << ' ' << +rkKey.eType << ':' << ToStd(rkKey.kString) << ':' << rkKey.uiKeyCode << ':'
                     << +rkKey.ubWidth;
                if (rkKey.GetNumberOfSubKeys() > 0)
                {
                    // Sub-keys print as "[rows " and then type, label and code run together with a
                    // comma after each, so "[2 1a97," means two rows and a printable sub-key "a"
                    // with code 97.
                    kOut << '[' << rkKey.pkSubChars->uiNumRows << ' ';
                    for (unsigned int s = 0; s < rkKey.GetNumberOfSubKeys(); ++s)
                    {
                        const Layout::KeyboardKey_t& rkSub = *rkKey.GetSubKey(s);
                        kOut << +rkSub.eType << ToStd(rkSub.kString) << rkSub.uiKeyCode << ',';
                    }
                    kOut << ']';
                }
            }
        }
    }
    return kOut.str();
}

// The labels the version-1 reader gives the names ENTER and BACK, in the UTF-8 used by the
// expectations.
const char* const cpcReturn = "\xE2\x8F\x8E"; // U+23CE
const char* const cpcErase = "\xE2\x8C\xAB";  // U+232B

/// A version-1 layout with one row per group and the named keys in it.
std::string NamedKeysVersion1()
{
    // "sym" and "Enter" are wrong-case spellings of names and come back as printable keys; the
    // empty entry becomes a printable key with no label and code 0.
    return Version1({{OskLayoutRow1({"a", "BACK", "SPACE", "ENTER", "SYM"})},
                     {OskLayoutRow1({"abc", "ABC", "123", "q"})},
                     {OskLayoutRow1({"1", "2"})},
                     {OskLayoutRow1({"!", ""}), OskLayoutRow1({"sym", "Enter"})}});
}

// --- version 1 -------------------------------------------------------------------

TEST(OskLayoutTest, Version1NamesBecomeTypedKeysOfWidthOne)
{
    Layout kLayout;
    ASSERT_TRUE(OskLayoutRead(kLayout, NamedKeysVersion1()));
    // Names compare case-sensitively; anything else types its first code unit.
    EXPECT_EQ(OskLayoutDescribe(kLayout), std::string("page 2: 1:a:97:1 2:") + cpcErase +
                                              ":8:1 2:Space:32:1 2:" + cpcReturn +
                                              ":13:1 7:SYM:0:1\n"
                                              "page 1: 5:abc:0:1 4:ABC:0:1 6:123:0:1 1:q:113:1\n"
                                              "page 3: 1:1:49:1 1:2:50:1\n"
                                              "page 4: 1:!:33:1 1::0:1 | 1:sym:115:1 1:Enter:69:1");
    // Every version-1 key has width 1, so the first line of five keys has a total width of 5.
    EXPECT_EQ(kLayout.GetPage(0)->GetLine(0)->uiTotalWidth, 5u);
}

// --- version 2 -------------------------------------------------------------------

TEST(OskLayoutTest, Version2KeysWithLabelsCodesAndSubKeys)
{
    std::vector<std::string> kSix, kFive;
    // The first sub-key has an empty label, so the reader fills it from its code 0x61 and it reads
    // back as "a".
    for (int i = 0; i < 6; ++i) kSix.push_back(SubKey(1, i == 0 ? "" : std::string(1, 'a' + i), 0x61 + i));
    for (int i = 0; i < 5; ++i) kFive.push_back(SubKey(1, std::string(1, 'A' + i), 0x41 + i));
    // The first key's empty label becomes "A" from code 0x41; the last key's code is 0x10000 +
    // 0x2190 = 74128, whose low 16 bits 0x2190 give the label E2 86 90 in UTF-8, while the code
    // keeps its full value.
    const std::string kXML =
        Version2({OskLayoutPage(2, {OskLayoutRow({OskLayoutKey(1, "", 0x41, 1), OskLayoutKey(1, "e", 0x65, 2, kSix),
                                                  OskLayoutKey(1, "E", 0x45, 1, kFive)})}),
                  OskLayoutPage(3, {OskLayoutRow({OskLayoutKey(2, "", 0x10000 + 0x2190, 3)})})});
    Layout kLayout;
    ASSERT_TRUE(OskLayoutRead(kLayout, kXML));
    // An empty label is the character of the code's low 16 bits; six sub-keys
    // take two rows, five one.
    EXPECT_EQ(OskLayoutDescribe(kLayout),
              "page 2: 1:A:65:1 1:e:101:2[2 1a97,1b98,1c99,1d100,1e101,1f102,] 1:E:69:1[1 1A65,1B66,1C67,1D68,1E69,]\n"
              "page 3: 2:\xE2\x86\x90:74128:3");
}

TEST(OskLayoutTest, APrintableKeyKeepsItsTypeWhateverItsSubKeys)
{
    Layout kLayout;
    ASSERT_TRUE(OskLayoutRead(
        kLayout, Version2({OskLayoutPage(
                     1, {OskLayoutRow({OskLayoutKey(1, "a", 0x61, 1, {SubKey(5, "abc", 0), SubKey(2, "x", 8)})})})})));
    // Sub-keys of type 5 and type 2 leave the key's own type 1 unchanged, and each sub-key keeps
    // the type given in the file.
    const Layout::KeyboardKey_t& rkKey = *kLayout.GetPage(0)->GetLine(0)->GetKey(0);
    EXPECT_EQ(rkKey.eType, Layout::KT_PRINTABLE_KEY);
    EXPECT_EQ(rkKey.GetSubKey(0)->eType, Layout::KT_PAGE_LOWERCASE);
    EXPECT_EQ(rkKey.GetSubKey(1)->eType, Layout::KT_SPECIAL_KEY);
}

// --- rectangles and pages ----------------------------------------------------------

TEST(OskLayoutTest, KeyRectanglesShareTheLineByWeight)
{
    Layout kLayout;
    ASSERT_TRUE(OskLayoutRead(
        kLayout,
        Version2({OskLayoutPage(1, {OskLayoutRow({OskLayoutKey(1, "a", 97, 1), OskLayoutKey(2, " ", 32, 2),
                                                  OskLayoutKey(1, "b", 98, 1)}),
                                    OskLayoutRow({OskLayoutKey(1, "c", 99, 1)}),
                                    OskLayoutRow({OskLayoutKey(1, "d", 100, 1)}),
                                    // 200 + 100 wraps 8 bits; the line still splits 2 : 1.
                                    OskLayoutRow({OskLayoutKey(1, "e", 101, 200), OskLayoutKey(1, "f", 102, 100)})}),
                  OskLayoutPage(2, {})})));
    kLayout.CalcKeyRects(400, 200);
    const Layout::KeyboardPage_t& rkPage = *kLayout.GetPage(0);
    const Layout::KeyboardLine_t& rkLine = *rkPage.GetLine(0);
    EXPECT_EQ(RectText(rkLine.GetKey(0)->kRect), "0 0 100 50");
    EXPECT_EQ(RectText(rkLine.GetKey(1)->kRect), "100 0 300 50");
    EXPECT_EQ(RectText(rkLine.GetKey(2)->kRect), "300 0 400 50");
    EXPECT_EQ(RectText(rkLine.kRect), "0 0 400 50");
    const Layout::KeyboardLine_t& rkWrapped = *rkPage.GetLine(3);
    // The 8-bit total is 300 mod 256 = 44, yet the keys get 400 * 200 / 300 = 266.667 pixels and
    // the rest of the 400, so the split does not come from that stored total.
    EXPECT_EQ(rkWrapped.uiTotalWidth, 44u);
    EXPECT_EQ(RectText(rkWrapped.GetKey(0)->kRect), "0 150 266.667 200");
    EXPECT_EQ(RectText(rkWrapped.GetKey(1)->kRect), "266.667 150 400 200");
    // The empty second page still gets index 1, its position in the layout.
    EXPECT_EQ(kLayout.GetPage(1)->ubIndex, 1);

    // Zero keeps the size of the last computation.
    kLayout.GetPage(0)->GetLine(0)->GetKey(0)->kRect = CGUIRect();
    kLayout.CalcKeyRects(0, 0);
    EXPECT_EQ(RectText(rkLine.GetKey(0)->kRect), "0 0 100 50");
    kLayout.CalcKeyRects(0, 400);
    EXPECT_EQ(RectText(rkLine.GetKey(1)->kRect), "100 0 300 100");
}

TEST(OskLayoutTest, FindPageGivesTheFirstOfItsType)
{
    Layout kLayout;
    ASSERT_TRUE(OskLayoutRead(kLayout, Version2({OskLayoutPage(2, {}), OskLayoutPage(3, {}), OskLayoutPage(3, {})})));
    // The pages are of types 2, 3 and 3; the lookup that fails leaves the 9 untouched, the numbers
    // lookup gives 1, the first of the two type-3 pages, and index 3 is past the three pages, so
    // GetPage gives null.
    unsigned char ubIndex = 9;
    EXPECT_FALSE(kLayout.FindPage(Layout::PT_SYMBOLS, ubIndex));
    EXPECT_EQ(ubIndex, 9);
    EXPECT_TRUE(kLayout.FindPage(Layout::PT_NUMBERS, ubIndex));
    EXPECT_EQ(ubIndex, 1);
    EXPECT_EQ(kLayout.GetPage(3), nullptr);
}

// --- writing ---------------------------------------------------------------------

TEST(OskLayoutTest, Version1WrittenAsVersion2ReadsBackEqual)
{
    Layout kOriginal;
    ASSERT_TRUE(OskLayoutRead(kOriginal, NamedKeysVersion1()));
    Layout kWithSubKeys;
    // The second layout adds a two-byte UTF-8 label, weight 3, two sub-keys (one with an empty
    // label filled from its code) and a type-3 key with an empty label and code 0.
    ASSERT_TRUE(OskLayoutRead(
        kWithSubKeys, Version2({OskLayoutPage(1, {OskLayoutRow({OskLayoutKey(1, "\xC3\xA4", 0xE4, 3,
                                                                             {SubKey(1, "", 0x61), SubKey(2, "x", 8)}),
                                                                OskLayoutKey(3, "", 0, 1)})})})));
    // For both layouts the XML must say version 2, both forms must read back to the same
    // description, and writing the layout read from binary must give the XML byte for byte.
    for (Layout* pkLayout : {&kOriginal, &kWithSubKeys})
    {
        const std::string kXML = OskLayoutWriteXML(*pkLayout);
        EXPECT_NE(kXML.find("<Version>2</Version>"), std::string::npos);
        Layout kFromXML;
        ASSERT_TRUE(OskLayoutRead(kFromXML, kXML));
        EXPECT_EQ(OskLayoutDescribe(kFromXML), OskLayoutDescribe(*pkLayout));
        Layout kFromBinary;
        ASSERT_TRUE(OskLayoutRead(kFromBinary, WriteBinary(*pkLayout), "bin"));
        EXPECT_EQ(OskLayoutDescribe(kFromBinary), OskLayoutDescribe(*pkLayout));
        EXPECT_EQ(OskLayoutWriteXML(kFromBinary), kXML);
    }
}

TEST(OskLayoutTest, TheBinaryFormHasNoHeaderNoPaddingAndBigEndianNumbers)
{
    Layout kLayout;
    ASSERT_TRUE(OskLayoutRead(
        kLayout,
        Version2({OskLayoutPage(2, {OskLayoutRow({OskLayoutKey(1, "\xC3\xA4", 0xE4, 7, {SubKey(1, "b", 0x62)})})})})));
    // The layout writes no file header, so Version is the first four bytes; numbers are 32-bit
    // big-endian, strings UTF-8 ending in a zero byte, and the weight one byte: 6 x 4 + 3 + 4 + 1
    // + 4 + 4 + 2 + 4 = 46 bytes, given as the length because the text holds zero bytes.
    const std::string kExpected("\0\0\0\x02"      // Version
                                "\0\0\0\x01"      // Pages
                                "\0\0\0\x02"      // Type
                                "\0\0\0\x01"      // Rows
                                "\0\0\0\x01"      // NumKeys
                                "\0\0\0\x01"      // Type
                                "\xC3\xA4\0"      // String
                                "\0\0\0\xE4"      // Code
                                "\x07"            // Weight
                                "\0\0\0\x01"      // NumSubKeys
                                "\0\0\0\x01"      // Type
                                "b\0"             // String
                                "\0\0\0\x62",     // Code
                                46);
    EXPECT_EQ(WriteBinary(kLayout), kExpected);
}

TEST(OskLayoutTest, TheBinaryWriterWritesWhatTheBinaryReaderReads)
{
    CGrowingMemoryFile kFile;
    {
        // The writer lives in its own block, so it is unbound and destroyed before the bytes are
        // read back.
        CGUIStreamWriterBinary kWriter;
        EXPECT_EQ(ToStd(kWriter.GetFileSuffix()), ".bin");
        // Only big-endian output without 32-bit alignment is accepted; a setter reports a refused
        // setting by returning false.
        EXPECT_TRUE(kWriter.SetFileEndianess(FILE_ENDIANESS_BIG));
        EXPECT_FALSE(kWriter.SetFileEndianess(FILE_ENDIANESS_LITTLE));
        EXPECT_FALSE(kWriter.SetFileAlignment(FILE_ALIGNMENT_32BIT));
        kWriter.SetStreamingFile(&kFile);
        // The header is 7 as four big-endian bytes, and the comment tag adds no bytes: the first
        // eight bytes are that header followed at once by -2 as FF FF FF FE.
        kWriter.WriteStreamingFileHeader(7);
        kWriter.WriteCommentTag("Block");
        kWriter.WriteInt(-2, "");
        kWriter.WriteUInt(0xDEADBEEFu, "");
        kWriter.WriteHex(0x12345678u, "");
        kWriter.WriteFloat(-1.5f, "");
        kWriter.WriteUByte(0xAB, "");
        kWriter.WriteByte(-3, "");
        kWriter.WriteShort(-4, "");
        kWriter.WriteUShort(0xBEEF, "");
        kWriter.WriteBool(true, "");
        kWriter.WriteString(FromUTF8("\xE2\x82\xAC x"), "");
        ColorValue_t kColor;
        // Both kinds of colour must come back with their type, so the reader can tell whether a
        // colour value or a property index was stored.
        kColor.eType = CT_COLOR;
        kColor.uiColor = 0x80FF0000u;
        kWriter.WriteColor(kColor, "");
        kColor.eType = CT_PROPERTY;
        kColor.iProperty = static_cast<GlobalProperty_t>(-5);
        kWriter.WriteColor(kColor, "");
        Zov_TArray<unsigned char> aBlob(3);
        aBlob[0] = 1;
        aBlob[1] = 0;
        aBlob[2] = 255;
        kWriter.WriteBinary(aBlob, "");
        kWriter.WriteCommentTag("/Block");
        kWriter.SetStreamingFile(nullptr);
    }
    EXPECT_EQ(kFile.Text().substr(0, 8), std::string("\0\0\0\x07\xFF\xFF\xFF\xFE", 8));
    std::string kBytes = kFile.Text();
    Zov_MemoryFile kIn(reinterpret_cast<unsigned char*>(&kBytes[0]), static_cast<Zov_UInt>(kBytes.size()),
                       FS_READACCESS);
    CGUIStreamReaderBinary kReader;
    // The reader takes the values in the order written and reads no comment tags, since those left
    // nothing in the file.
    kReader.SetStreamingFile(&kIn);
    EXPECT_EQ(kReader.ReadStreamingFileHeader(), 7);
    EXPECT_EQ(kReader.ReadInt(""), -2);
    EXPECT_EQ(kReader.ReadUInt(""), 0xDEADBEEFu);
    EXPECT_EQ(kReader.ReadHex(""), 0x12345678u);
    EXPECT_EQ(kReader.ReadFloat(""), -1.5f);
    EXPECT_EQ(kReader.ReadUByte(""), 0xAB);
    EXPECT_EQ(kReader.ReadByte(""), -3);
    EXPECT_EQ(kReader.ReadShort(""), -4);
    EXPECT_EQ(kReader.ReadUShort(""), 0xBEEF);
    EXPECT_TRUE(kReader.ReadBool(""));
    EXPECT_EQ(ToStd(kReader.ReadString("")), "\xE2\x82\xAC x");
    const ColorValue_t kColor = kReader.ReadColor("");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 0x80FF0000u);
    const ColorValue_t kProperty = kReader.ReadColor("");
    EXPECT_EQ(kProperty.eType, CT_PROPERTY);
    EXPECT_EQ(kProperty.iProperty, -5);
    Zov_TArray<unsigned char> aRead;
    kReader.ReadBinary(aRead, "");
    ASSERT_EQ(aRead.GetQuantity(), 3u);
    EXPECT_EQ(aRead[2], 255);
    // No bytes are left over, so every value was read with as many bytes as it was written with.
    EXPECT_EQ(kIn.GetRemainingBytes(), 0u);
    kReader.ResetStreamingFile();

    // Without a file nothing is written anywhere.
    CGUIStreamWriterBinary kUnbound;
    EXPECT_THROW(kUnbound.WriteInt(1, "Value"), CGUIStreamingException);
}

// --- files that are refused ------------------------------------------------------

TEST(OskLayoutTest, Version0LeavesAnEmptyLayoutAndVersionsAbove2ReadAsVersion2)
{
    Layout kLayout;
    // A layout is loaded first so that the version-0 read can be seen to empty it.
    ASSERT_TRUE(OskLayoutRead(kLayout, NamedKeysVersion1()));
    {
        CTraceCapture kTrace;
        // Nothing after the version is read, not even the closing tag.
        EXPECT_TRUE(OskLayoutRead(kLayout, OskLayoutBlock("KeyboardLayout") + OskLayoutField("Version", 0)));
        EXPECT_TRUE(kTrace.Contains(
            "CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid keyboard-layout.\n"));
        EXPECT_EQ(kLayout.GetNumberOfPages(), 0u);
    }
    // Compared as unsigned, -1 is above 2 too.
    for (int iVersion : {3, 4, -1})
    {
        SCOPED_TRACE(iVersion);
        ASSERT_TRUE(OskLayoutRead(kLayout, NamedKeysVersion1()));
        std::string kXML = Version2({OskLayoutPage(1, {OskLayoutRow({OskLayoutKey(1, "a", 97, 1)})})});
        // "<Version>2" is ten characters, so the replacement swaps exactly the tag and its digit
        // and keeps the closing tag.
        kXML.replace(kXML.find("<Version>2"), 10, "<Version>" + std::to_string(iVersion));
        CTraceCapture kTrace;
        EXPECT_TRUE(OskLayoutRead(kLayout, kXML));
        // Higher versions are taken as version 2 without any error trace.
        EXPECT_FALSE(kTrace.Contains("ERROR: "));
        EXPECT_EQ(OskLayoutDescribe(kLayout), "page 1: 1:a:97:1");
    }
}

TEST(OskLayoutTest, LinesWithoutWidthAreRefused)
{
    struct Case_t
    {
        const char* pcName;
        std::string kXML;
    } akCases[] = {
        {"weights 0",
         Version2({OskLayoutPage(1, {OskLayoutRow({OskLayoutKey(1, "a", 97, 1)}),
                                     OskLayoutRow({OskLayoutKey(1, "b", 98, 0), OskLayoutKey(1, "c", 99, 0)})})})},
        {"no keys", Version2({OskLayoutPage(1, {OskLayoutRow({})})})},
        {"version-1 row without characters", Version1({{OskLayoutRow1({"a"})}, {OskLayoutRow1({})}, {}, {}})},
    };
    // In each case the read throws, traces "has no width" and leaves no pages, even when an
    // earlier line was valid, as the first line of the weights case is.
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        Layout kLayout;
        CTraceCapture kTrace;
        EXPECT_FALSE(OskLayoutRead(kLayout, rkCase.kXML));
        EXPECT_TRUE(kTrace.Contains("has no width"));
        EXPECT_EQ(kLayout.GetNumberOfPages(), 0u);
    }
}

TEST(OskLayoutTest, CountsOverTheCapOrTheBytesLeftAreRefused)
{
    const std::string kKey = OskLayoutKey(1, "a", 97, 1);
    // The lambda takes the XML by value and replaces everything between the first "<tag>" and the
    // next "</tag>" with the new number, so only the first occurrence changes; in the version-1
    // file that is the first group's RowCount.
    auto fnWithCount = [](std::string kXML, const std::string& kTag, long long llCount) {
        const size_t tStart = kXML.find("<" + kTag + ">");
        const size_t tEnd = kXML.find("</" + kTag + ">", tStart);
        return kXML.replace(tStart, tEnd - tStart, "<" + kTag + ">" + std::to_string(llCount));
    };
    const std::string kSmall =
        Version2({OskLayoutPage(1, {OskLayoutRow({OskLayoutKey(1, "a", 97, 1, {SubKey(1, "b", 98)})})})});
    const std::string kVersion1 = Version1({{OskLayoutRow1({"a"})}, {}, {}, {}});
    struct Case_t
    {
        std::string kXML;
        const char* pcTrace;
    } akCases[] = {
        {fnWithCount(kSmall, "Pages", 256), "\"Pages\" 256 is above the limit of 255"},
        {fnWithCount(kSmall, "Rows", 256), "\"Rows\" 256 is above the limit of 255"},
        {fnWithCount(kSmall, "NumKeys", 4000000000LL), "\"NumKeys\" 4000000000 is above the limit"},
        {fnWithCount(kSmall, "NumSubKeys", 300), "\"NumSubKeys\" 300 is above the limit"},
        {fnWithCount(kVersion1, "RowCount", 1000), "\"RowCount\" 1000 is above the limit"},
        {fnWithCount(kVersion1, "CharCount", 256), "\"CharCount\" 256 is above the limit"},
        // Within the caps, but more than the rest of the file can hold.
        {fnWithCount(kSmall, "Pages", 200), "\"Pages\" 200 needs more than the"},
        {fnWithCount(kSmall, "NumKeys", 60), "\"NumKeys\" 60 needs more than the"},
    };
    // The first six counts are over their caps (255 for pages and rows); the last two are within
    // the caps but claim more items than the remaining bytes can hold, and each refusal traces its
    // own message and leaves no pages.
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcTrace);
        Layout kLayout;
        CTraceCapture kTrace;
        EXPECT_FALSE(OskLayoutRead(kLayout, rkCase.kXML));
        EXPECT_TRUE(kTrace.Contains(rkCase.pcTrace));
        EXPECT_EQ(kLayout.GetNumberOfPages(), 0u);
    }
    // A file of 255 pages is no problem.
    std::vector<std::string> kPages(255, OskLayoutPage(3, {}));
    // 255 pages is exactly the cap, and 255 empty pages fit in the file, so this one reads.
    Layout kLayout;
    ASSERT_TRUE(OskLayoutRead(kLayout, Version2(kPages)));
    EXPECT_EQ(kLayout.GetNumberOfPages(), 255u);
}

TEST(OskLayoutTest, CutFilesThrowAndLeaveTheLayoutEmpty)
{
    Layout kSource;
    // The source has two pages, sub-keys and a key with an empty label, so the cuts fall inside
    // each kind of field.
    ASSERT_TRUE(OskLayoutRead(
        kSource,
        Version2({OskLayoutPage(2, {OskLayoutRow({OskLayoutKey(1, "a", 97, 1, {SubKey(1, "b", 98), SubKey(1, "c", 99)}),
                                                  OskLayoutKey(2, "", 8, 2)})}),
                  OskLayoutPage(3, {OskLayoutRow({OskLayoutKey(1, "1", 49, 1)})})})));
    struct Form_t
    {
        std::string kBytes;
        const char* pcExtension;
    } akForms[] = {{OskLayoutWriteXML(kSource), "xml"}, {WriteBinary(kSource), "bin"}, {NamedKeysVersion1(), "xml"}};
    // Three forms are cut: the source as XML, the source as binary, and the version-1 file.
    for (const Form_t& rkForm : akForms)
    {
        // Every length from 0 up to one byte short of the whole file is tried, so no shorter
        // prefix of any form may read as a layout.
        for (size_t tLength = 0; tLength < rkForm.kBytes.size(); ++tLength)
        {
            // XML is cut after whole lines (a cut inside the closing tag of
            // the last element is nothing the reader can tell).
            if (rkForm.pcExtension[0] == 'x' && tLength > 0 && rkForm.kBytes[tLength - 1] != '\n') continue;
            SCOPED_TRACE(std::string(rkForm.pcExtension) + " cut at " + std::to_string(tLength));
            Layout kLayout;
            // Loading the named keys first makes it visible that the failed read empties the
            // layout.
            ASSERT_TRUE(OskLayoutRead(kLayout, NamedKeysVersion1()));
            EXPECT_FALSE(OskLayoutRead(kLayout, rkForm.kBytes.substr(0, tLength), rkForm.pcExtension));
            EXPECT_EQ(kLayout.GetNumberOfPages(), 0u);
        }
    }
}

} // namespace
