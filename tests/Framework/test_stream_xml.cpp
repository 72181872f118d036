// XML stream: exact bytes written, well-formedness (xmllint), every value
// type read back, the reader's tolerance, and every failure with its text
// and line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIObserver.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_MemoryFile.h"
#include "Zov_Printf.h"

#include "TraceCapture.h"

namespace
{

using TestSupport::CTraceCapture;
using TestSupport::ToStd;

// Converts UTF-8 test text into a Zov_String; comparisons convert back with ToStd.
Zov_String FromStd(const std::string& kText)
{
    Zov_String kResult;
    kResult.FromUTF8(reinterpret_cast<const unsigned char*>(kText.c_str()));
    return kResult;
}

/// An XML writer bound to a memory file.
class CWriteFixture
{
public:
    // 64 KiB of zeros back the memory file. m_kBuffer is declared before m_kFile, so it is already
    // sized when the file takes its address.
    CWriteFixture()
        : m_kBuffer(1 << 16, '\0'),
          m_kFile(&m_kBuffer[0], static_cast<Zov_UInt>(m_kBuffer.size()), FS_WRITEACCESS)
    {
        m_kWriter.SetStreamingFile(&m_kFile);
    }
    CGUIStreamWriterXML& Writer() { return m_kWriter; }
    // Only the bytes written so far, up to the file's position, count as output; the zeros after
    // them are left out.
    std::string Text() { return m_kBuffer.substr(0, m_kFile.GetPosition()); }

private:
    std::string m_kBuffer;
    Zov_MemoryFile m_kFile;
    CGUIStreamWriterXML m_kWriter;
};

/// An XML reader bound to a memory file holding kText.
class CReadFixture
{
public:
    // The text is copied into m_kText first, because of the declaration order, and the file reads
    // from that copy. An empty text gets a null pointer, and such a file never opens, which gives
    // the error code 1 the end-of-file test expects.
    explicit CReadFixture(const std::string& kText)
        : m_kText(kText),
          m_kFile(m_kText.empty() ? nullptr : &m_kText[0], static_cast<Zov_UInt>(m_kText.size()), FS_READACCESS)
    {
        m_kReader.SetStreamingFile(&m_kFile);
    }
    CGUIStreamReaderXML& Reader() { return m_kReader; }

private:
    std::string m_kText;
    Zov_MemoryFile m_kFile;
    CGUIStreamReaderXML m_kReader;
};

ColorValue_t Color(unsigned int uiColor)
{
    ColorValue_t kValue;
    kValue.eType = CT_COLOR;
    kValue.uiColor = uiColor;
    return kValue;
}

ColorValue_t Property(int iProperty)
{
    ColorValue_t kValue;
    kValue.eType = CT_PROPERTY;
    kValue.iProperty = static_cast<GlobalProperty_t>(iProperty);
    return kValue;
}

// Strips the three characters of "<F>" in front and the five of "</F>\n" behind, leaving only the
// number.
std::string StreamXmlWritten(float vValue)
{
    CWriteFixture kOut;
    kOut.Writer().WriteFloat(vValue, "F");
    const std::string kText = kOut.Text();
    return kText.substr(3, kText.size() - 3 - 5);
}

// Writes one value and reads it back through a fresh reader over that output.
float ReadBack(float vValue)
{
    CWriteFixture kOut;
    kOut.Writer().WriteFloat(vValue, "F");
    CReadFixture kIn(kOut.Text());
    return kIn.Reader().ReadFloat("F");
}

// Any two NaNs count as equal. All other values must be bit-identical, so 0.0 and -0.0 differ.
bool SameFloat(float vA, float vB)
{
    if (std::isnan(vA) || std::isnan(vB))
    {
        return std::isnan(vA) && std::isnan(vB);
    }
    return std::memcmp(&vA, &vB, sizeof(float)) == 0;
}

/// Runs xmllint on the text; -1 when the tool is missing.
int XmlLint(const std::string& kText)
{
    // Returns the status from system: 0 when xmllint accepts the file. It returns -1 when the tool
    // or a temporary file is unavailable, so callers can skip the check instead of failing.
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
    {
        return -1;
    }
    // mkstemp replaces the trailing X's with a unique name and opens the file.
    char acName[] = "/tmp/ondrivel_xml_XXXXXX";
    const int iFd = mkstemp(acName);
    if (iFd < 0)
    {
        return -1;
    }
    FILE* pkFile = fdopen(iFd, "wb");
    std::fwrite(kText.data(), 1, kText.size(), pkFile);
    std::fclose(pkFile);
    // --noout only checks the file and prints nothing for a well-formed one.
    const int iResult = std::system((std::string("xmllint --noout ") + acName + " 2>&1").c_str());
    // The temporary file is removed whatever the result.
    std::remove(acName);
    return iResult;
}

/// Writes one sample of every value type.
void WriteEveryType(CGUIStreamWriterXML& rkWriter, const Zov_TArray<unsigned char>& aData)
{
    // The calls here must match acEveryType line for line.
    rkWriter.WriteCommentTag("Dialog");
    rkWriter.WriteStreamingFileHeader(1);
    rkWriter.WriteUByte(255, "UByte");
    rkWriter.WriteByte(-128, "Byte");
    rkWriter.WriteUInt(4294967295u, "UInt");
    rkWriter.WriteUShort(65535, "UShort");
    rkWriter.WriteInt(-2147483647 - 1, "Int");
    rkWriter.WriteHex(0xAB, "Hex");
    rkWriter.WriteColor(Color(0), "Color0");
    rkWriter.WriteColor(Color(255), "Color1");
    rkWriter.WriteColor(Property(-13), "Color2");
    rkWriter.WriteFloat(1.5f, "Float");
    // \\n is a backslash followed by an n, not a line feed.
    rkWriter.WriteString(FromStd("a<b>&\"c'\\n d\xC3\xA4"), "String");
    rkWriter.WriteShort(-32768, "Short");
    rkWriter.WriteBool(true, "Bool1");
    rkWriter.WriteBool(false, "Bool0");
    rkWriter.WriteBinary(aData, "Binary");
    rkWriter.WriteCommentTag(Zov_String("/Dialog"));
}

// This is the exact text WriteEveryType must produce. Hex values get 0x and eight uppercase
// digits, colors get 0x with lowercase digits and no leading zeros, properties are plain decimal
// and floats have six decimals. Markup characters in the string become entities, the backslash-n
// pair becomes &#10;, and the five bytes of FiveBytes appear in base64.
const char acEveryType[] =
    "<Dialog>\n"
    "<FileVersion>1</FileVersion>\n"
    "<UByte>255</UByte>\n"
    "<Byte>-128</Byte>\n"
    "<UInt>4294967295</UInt>\n"
    "<UShort>65535</UShort>\n"
    "<Int>-2147483648</Int>\n"
    "<Hex>0x000000AB</Hex>\n"
    "<Color0>0x0</Color0>\n"
    "<Color1>0xff</Color1>\n"
    "<Color2>-13</Color2>\n"
    "<Float>1.500000</Float>\n"
    "<String>a&lt;b&gt;&amp;&quot;c&apos;&#10; d\xC3\xA4</String>\n"
    "<Short>-32768</Short>\n"
    "<Bool1>true</Bool1>\n"
    "<Bool0>false</Bool0>\n"
    "<Binary>AQIDBAU=</Binary>\n"
    "</Dialog>\n";

// An array holding the bytes 1 to 5.
Zov_TArray<unsigned char> FiveBytes()
{
    Zov_TArray<unsigned char> aData(5);
    for (unsigned int i = 0; i < 5; ++i)
    {
        aData[i] = static_cast<unsigned char>(i + 1);
    }
    return aData;
}

} // namespace

TEST(StreamXML, DialogSampleIsWrittenExactlyAndReadBack)
{
    CWriteFixture kOut;
    kOut.Writer().WriteCommentTag("Dialog");
    kOut.Writer().WriteStreamingFileHeader(1);
    kOut.Writer().WriteInt(5, "X");
    kOut.Writer().WriteBool(false, "B");
    kOut.Writer().WriteCommentTag("/Dialog");
    // Every element ends with a line feed, and comment tags are written as bare opening and
    // closing tags.
    EXPECT_EQ(kOut.Text(), "<Dialog>\n<FileVersion>1</FileVersion>\n<X>5</X>\n<B>false</B>\n</Dialog>\n");

    CReadFixture kIn(kOut.Text());
    CGUIStreamReaderXML& rkReader = kIn.Reader();
    rkReader.DeleteCommentTag("Dialog");
    // ReadStreamingFileHeader reads the FileVersion element.
    EXPECT_EQ(rkReader.ReadStreamingFileHeader(), 1);
    EXPECT_EQ(rkReader.ReadInt("X"), 5);
    EXPECT_FALSE(rkReader.ReadBool("B"));
    rkReader.DeleteCommentTag(Zov_String("/Dialog"));
    EXPECT_EQ(ToStd(rkReader.GetLastReadTag()), "/Dialog");
    EXPECT_EQ(rkReader.GetCurLine(), 5u) << "the line feed after the last tag is not read yet";
}

TEST(StreamXML, EveryValueTypeIsWrittenInItsFormatWellFormedAndReadBack)
{
    const Zov_TArray<unsigned char> aData = FiveBytes();
    CWriteFixture kOut;
    WriteEveryType(kOut.Writer(), aData);
    const std::string kText = kOut.Text();
    // This is a byte-exact comparison, so any change to the output format fails here first.
    EXPECT_EQ(kText, acEveryType);

    CReadFixture kIn(kText);
    CGUIStreamReaderXML& rkReader = kIn.Reader();
    rkReader.DeleteCommentTag("Dialog");
    EXPECT_EQ(rkReader.ReadStreamingFileHeader(), 1);
    EXPECT_EQ(rkReader.ReadUByte("UByte"), 255);
    EXPECT_EQ(rkReader.ReadByte("Byte"), -128);
    EXPECT_EQ(rkReader.ReadUInt("UInt"), 4294967295u);
    EXPECT_EQ(rkReader.ReadUShort("UShort"), 65535);
    EXPECT_EQ(rkReader.ReadInt("Int"), -2147483647 - 1);
    EXPECT_EQ(rkReader.ReadHex("Hex"), 0xABu);
    ColorValue_t kColor = rkReader.ReadColor("Color0");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 0u);
    kColor = rkReader.ReadColor("Color1");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 255u);
    kColor = rkReader.ReadColor("Color2");
    EXPECT_EQ(kColor.eType, CT_PROPERTY);
    EXPECT_EQ(kColor.iProperty, static_cast<GlobalProperty_t>(-13));
    EXPECT_EQ(rkReader.ReadFloat("Float"), 1.5f);
    // Reading turns &#10; back into a backslash and an n, so the two-character pair survives the
    // round trip.
    EXPECT_EQ(ToStd(rkReader.ReadString("String")), "a<b>&\"c'\\n d\xC3\xA4");
    EXPECT_EQ(rkReader.ReadShort("Short"), -32768);
    EXPECT_TRUE(rkReader.ReadBool("Bool1"));
    EXPECT_FALSE(rkReader.ReadBool("Bool0"));
    Zov_TArray<unsigned char> aRead;
    rkReader.ReadBinary(aRead, "Binary");
    ASSERT_EQ(aRead.GetQuantity(), 5u);
    EXPECT_EQ(std::memcmp(aRead.GetArray(), aData.GetArray(), 5), 0);
    rkReader.DeleteCommentTag("/Dialog");

    // Well-formedness is checked last. Without xmllint only this part is skipped, and the checks
    // above still count.
    const int iLint = XmlLint(kText);
    if (iLint < 0)
    {
        GTEST_SKIP() << "xmllint is not installed";
    }
    EXPECT_EQ(iLint, 0) << kText;
}

TEST(StreamXML, StringsWithMarkupLineBreaksAndEmptyValuesRoundTrip)
{
    // The texts cover an empty text, markup characters, a backslash-n pair, a real line feed, text
    // that already looks like entities, and characters outside the basic plane.
    const char* apcTexts[] = {"", "plain", "<&>\"'", "a\\nb", "line\nfeed", "&lt; stays &amp;lt;", "\xE2\x82\xAC\xF0\x9F\x98\x80"};
    CWriteFixture kOut;
    kOut.Writer().WriteCommentTag("Texts");
    for (const char* pcText : apcTexts)
    {
        kOut.Writer().WriteString(FromStd(pcText), "T");
    }
    Zov_TArray<unsigned char> aEmpty;
    kOut.Writer().WriteBinary(aEmpty, "Empty");
    kOut.Writer().WriteCommentTag("/Texts");
    const std::string kText = kOut.Text();
    // The backslash-n pair becomes &#10; while the real line feed is written raw, so the reader
    // can tell the two apart.
    EXPECT_NE(kText.find("<T>a&#10;b</T>\n<T>line\nfeed</T>"), std::string::npos) << kText;
    EXPECT_NE(kText.find("<Empty></Empty>"), std::string::npos);

    CReadFixture kIn(kText);
    kIn.Reader().DeleteCommentTag("Texts");
    for (const char* pcText : apcTexts)
    {
        EXPECT_EQ(ToStd(kIn.Reader().ReadString("T")), pcText);
    }
    // aRead starts with five bytes, so the empty element must shrink it to zero.
    Zov_TArray<unsigned char> aRead = FiveBytes();
    kIn.Reader().ReadBinary(aRead, "Empty");
    EXPECT_EQ(aRead.GetQuantity(), 0u);

    const int iLint = XmlLint(kText);
    if (iLint < 0)
    {
        GTEST_SKIP() << "xmllint is not installed";
    }
    EXPECT_EQ(iLint, 0) << kText;
}

TEST(StreamXML, BinaryValuesOfEveryLengthRoundTrip)
{
    CWriteFixture kOut;
    std::vector<Zov_TArray<unsigned char>> kBlocks;
    // Lengths 0 to 39 cover every remainder of the encoding's three-byte groups many times, and i
    // * 37 + uiLength varies the bytes from block to block.
    for (unsigned int uiLength = 0; uiLength < 40; ++uiLength)
    {
        Zov_TArray<unsigned char> aData(uiLength);
        for (unsigned int i = 0; i < uiLength; ++i)
        {
            aData[i] = static_cast<unsigned char>(i * 37 + uiLength);
        }
        kOut.Writer().WriteBinary(aData, "Data");
        kBlocks.push_back(aData);
    }
    CReadFixture kIn(kOut.Text());
    for (const Zov_TArray<unsigned char>& rkBlock : kBlocks)
    {
        Zov_TArray<unsigned char> aRead;
        kIn.Reader().ReadBinary(aRead, "Data");
        ASSERT_EQ(aRead.GetQuantity(), rkBlock.GetQuantity());
        // An empty block has nothing to compare.
        if (rkBlock.GetQuantity() != 0)
        {
            EXPECT_EQ(std::memcmp(aRead.GetArray(), rkBlock.GetArray(), rkBlock.GetQuantity()), 0);
        }
    }
}

TEST(StreamXML, FloatsOfAnyMagnitudeReadBackUnchanged)
{
    // The usual values keep six decimals; others take a form that reads back.
    EXPECT_EQ(StreamXmlWritten(1.5f), "1.500000");
    EXPECT_EQ(StreamXmlWritten(-7.25f), "-7.250000");
    EXPECT_EQ(StreamXmlWritten(0.0f), "0.000000");
    EXPECT_EQ(StreamXmlWritten(1e10f), "10000000000.000000");
    // With six decimals 1e-7 would print as 0.000000 and read back as 0, so it is written in
    // exponent form.
    EXPECT_EQ(StreamXmlWritten(1e-7f), "1e-7");
    // The sign of negative zero is kept in the text.
    EXPECT_EQ(StreamXmlWritten(-0.0f), "-0.000000");

    // The list includes the smallest normal float, the smallest subnormal and the largest finite
    // value in both signs. It also has 16777217, which rounds to 16777216 as a float, plus both
    // infinities and a NaN.
    const float avValues[] = {0.0f,        -0.0f,           1.5f,           0.1f,
                              1e-10f,      123456.789f,     1.17549435e-38f, 1.4e-45f,
                              3.40282347e38f, -3.40282347e38f, 999999999.0f,   1e9f,
                              1.5e9f,      16777217.0f,     0.333333343f,   -2.71828183f,
                              std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    for (float vValue : avValues)
    {
        EXPECT_TRUE(SameFloat(ReadBack(vValue), vValue)) << vValue << " written as " << StreamXmlWritten(vValue);
    }

    // Random bit patterns over the whole range of finite floats.
    std::mt19937 kRandom(20261213);
    for (int i = 0; i < 3000; ++i)
    {
        const unsigned int uiBits = static_cast<unsigned int>(kRandom());
        float vValue;
        std::memcpy(&vValue, &uiBits, sizeof(float));
        if (std::isnan(vValue))
        {
            continue;
        }
        // ASSERT stops at the first failing pattern instead of reporting thousands.
        ASSERT_TRUE(SameFloat(ReadBack(vValue), vValue))
            << std::hex << uiBits << " written as " << StreamXmlWritten(vValue);
    }
}

TEST(StreamXML, ReaderSkipsLayoutAndTakesValuesLiterally)
{
    // The input mixes \r\n with \n, leading blanks, a mismatched closing tag, and elements that
    // share a line with no line feeds between them.
    CReadFixture kIn("  \r\n\t<Block>\r\n\n    <X>7</Y>\n\t<S>a\r</S><E></E><N>-1</N><U>300</U><B>True</B><B>true</B>"
                     "<C>0X1F</C><C>7</C><H>0xFFFFFFFF</H><H>0x10</H><F>2.5e3</F><F></F><Str></Str><T>12abc</T>");
    CGUIStreamReaderXML& rkReader = kIn.Reader();
    rkReader.DeleteCommentTag("Block");
    EXPECT_EQ(rkReader.GetCurLine(), 2u);
    EXPECT_EQ(rkReader.ReadInt("X"), 7) << "the closing tag's name is not checked";
    EXPECT_EQ(ToStd(rkReader.ReadString("S")), "a\r");
    EXPECT_EQ(rkReader.ReadInt("E"), 0);
    EXPECT_EQ(rkReader.ReadByte("N"), -1);
    // 300 keeps its low eight bits: 300 - 256 = 44.
    EXPECT_EQ(rkReader.ReadUByte("U"), 44);
    // Only the lowercase word true reads as true, so True gives false.
    EXPECT_FALSE(rkReader.ReadBool("B"));
    EXPECT_TRUE(rkReader.ReadBool("B"));
    ColorValue_t kColor = rkReader.ReadColor("C");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    // An uppercase 0X also marks a color value, and 0X1F gives 31. A value without the prefix is
    // read as a property.
    EXPECT_EQ(kColor.uiColor, 31u);
    kColor = rkReader.ReadColor("C");
    EXPECT_EQ(kColor.eType, CT_PROPERTY);
    EXPECT_EQ(kColor.iProperty, static_cast<GlobalProperty_t>(7));
    EXPECT_EQ(rkReader.ReadHex("H"), 0xFFFFFFFFu);
    EXPECT_EQ(rkReader.ReadHex("H"), 16u);
    EXPECT_EQ(rkReader.ReadFloat("F"), 2500.0f);
    // An empty float element reads as 0, like the empty int above.
    EXPECT_EQ(rkReader.ReadFloat("F"), 0.0f);
    EXPECT_EQ(ToStd(rkReader.ReadString("Str")), "");
    // Conversion stops at the first character that is not a digit, so 12abc gives 12 and raises no
    // error.
    EXPECT_EQ(rkReader.ReadInt("T"), 12);
    EXPECT_EQ(rkReader.GetCurLine(), 5u);
}

TEST(StreamXML, ShortAndSignedValuesKeepTheirLowBits)
{
    CReadFixture kIn("<A>70000</A><B>40000</B><C>-40000</C><D>-1</D><E>255</E>");
    // 70000 keeps its low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(kIn.Reader().ReadUShort("A"), 70000 & 0xFFFF);
    // 40000 wraps to -25536, and -40000 wraps to 25536.
    EXPECT_EQ(kIn.Reader().ReadShort("B"), static_cast<short>(40000 - 65536));
    EXPECT_EQ(kIn.Reader().ReadShort("C"), static_cast<short>(-40000 + 65536));
    // -1 read as unsigned is 0xFFFFFFFF, and 255 read as a signed byte is -1.
    EXPECT_EQ(kIn.Reader().ReadUInt("D"), 0xFFFFFFFFu);
    EXPECT_EQ(kIn.Reader().ReadByte("E"), -1);
}

TEST(StreamXML, TagArgumentsNullAndEmptyAcceptAnyTag)
{
    CTraceCapture kCapture;
    CReadFixture kIn("<Any>1</Any><Other>2</Other>");
    // nullptr accepts any tag but logs the debug warning, while "" accepts any tag silently, so
    // only one trace line appears.
    EXPECT_EQ(kIn.Reader().ReadInt(nullptr), 1);
    EXPECT_EQ(kIn.Reader().ReadInt(""), 2);
    ASSERT_EQ(kCapture.m_kLines.size(), 1u);
    EXPECT_EQ(kCapture.m_kLines[0], "DEBUG: CGUIStreamReaderXML::ParseNode: Warning, no compare tag was passed to read "
                                    "function, please add one to your code, found tag: Any\n");
}

TEST(StreamXML, WrongTagThrowsWithBothTagsAndTheLineWithoutATraceLine)
{
    CTraceCapture kCapture;
    CReadFixture kIn("<Dialog>\n<Wid\nth>5</Width>\n");
    kIn.Reader().DeleteCommentTag("Dialog");
    try
    {
        kIn.Reader().ReadInt("Height");
        FAIL() << "no exception";
    }
    catch (const CGUIStreamingException& rkException)
    {
        EXPECT_EQ(ToStd(rkException.GetExpectedTag()), "Height");
        EXPECT_EQ(ToStd(rkException.GetActualTag()), "Wid\nth");
        EXPECT_EQ(rkException.GetLineNo(), 3u);
        // A memory file has no path.
        EXPECT_TRUE(rkException.GetStreamingFilePath().IsEmpty());
    }
    // A tag mismatch throws but writes no trace line, unlike conversion and file errors.
    EXPECT_TRUE(kCapture.m_kLines.empty());

    CReadFixture kBlock("<Dialog>\n");
    // A prefix of the tag is not enough: Dialo against Dialog throws.
    EXPECT_THROW(kBlock.Reader().DeleteCommentTag(Zov_String("Dialo")), CGUIStreamingException);
}

TEST(StreamXML, EndOfFileAnywhereThrowsWithTheFileErrorAndLine)
{
    // Cut inside the skip, the tag, the value and the closing tag.
    const char* apcTexts[] = {"", "\n\n", "\n<X", "<X>\n12", "<X>12</X"};
    // Each expected line is the number of line breaks passed before the cut, plus one: "\n\n"
    // gives 3 and "<X>\n12" gives 2.
    const unsigned int auiLines[] = {1, 3, 2, 2, 1};
    for (unsigned int i = 0; i < sizeof(apcTexts) / sizeof(apcTexts[0]); ++i)
    {
        SCOPED_TRACE(apcTexts[i]);
        CTraceCapture kCapture;
        CReadFixture kIn(apcTexts[i]);
        try
        {
            kIn.Reader().ReadInt("X");
            ADD_FAILURE() << "no exception";
        }
        catch (const CGUIStreamingException& rkException)
        {
            EXPECT_EQ(rkException.GetLineNo(), auiLines[i]);
            EXPECT_TRUE(rkException.GetExpectedTag().IsEmpty());
        }
        ASSERT_EQ(kCapture.m_kLines.size(), 1u);
        // An empty memory file never opens.
        const char* pcCode = i == 0 ? "1" : "4";
        // The code is 1 for the empty file, which never opened, and 4 for every cut in a non-empty
        // file. Only the text after the trace prefix is matched.
        EXPECT_NE(kCapture.m_kLines[0].find(std::string("): ERROR: Error while reading file. Zov_File error code: ") +
                                            pcCode + "\n"),
                  std::string::npos)
            << kCapture.m_kLines[0];
    }

    // The last element of a file is still read completely.
    CReadFixture kIn("<X>12</X>");
    // No line feed after the closing tag is needed. The second read then finds only the end of the
    // file.
    EXPECT_EQ(kIn.Reader().ReadInt("X"), 12);
    EXPECT_THROW(kIn.Reader().ReadInt("X"), CGUIStreamingException);
}

TEST(StreamXML, NoFileIsLoggedAndThrown)
{
    CTraceCapture kCapture;
    CGUIStreamReaderXML kReader;
    EXPECT_THROW(kReader.ReadInt("X"), CGUIStreamingException);
    ASSERT_EQ(kCapture.m_kLines.size(), 1u);
    // The failure is logged under DeleteCommentTag's name even though ReadInt was called.
    EXPECT_NE(kCapture.m_kLines[0].find("): ERROR: CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n"),
              std::string::npos);

    CGUIStreamWriterXML kWriter;
    // The writer without a file throws as well.
    EXPECT_THROW(kWriter.WriteInt(1, "X"), CGUIStreamingException);
}

TEST(StreamXML, ValuesThatDoNotConvertAreLoggedWithTheOperationAndLine)
{
    struct Case
    {
        const char* m_pcOperation;
        const char* m_pcValue;
    };
    // The switch below picks the call by index, so the cases must keep this order. The ninth case
    // goes through ReadColor, which logs under ReadHex.
    const Case akCases[] = {{"ReadUByte", "abc"}, {"ReadByte", "x1"},  {"ReadUInt", "-"},    {"ReadInt", "abc"},
                            {"ReadHex", "zz"},     {"ReadFloat", "."}, {"ReadUShort", "u"},  {"ReadShort", "#"},
                            {"ReadHex", "abc"}};
    for (unsigned int i = 0; i < sizeof(akCases) / sizeof(akCases[0]); ++i)
    {
        const Case& rkCase = akCases[i];
        SCOPED_TRACE(rkCase.m_pcOperation);
        CTraceCapture kCapture;
        CReadFixture kIn(std::string("\n<V>") + rkCase.m_pcValue + "</V>\n");
        CGUIStreamReaderXML& rkReader = kIn.Reader();
        try
        {
            switch (i)
            {
            case 0: rkReader.ReadUByte("V"); break;
            case 1: rkReader.ReadByte("V"); break;
            case 2: rkReader.ReadUInt("V"); break;
            case 3: rkReader.ReadInt("V"); break;
            case 4: rkReader.ReadHex("V"); break;
            case 5: rkReader.ReadFloat("V"); break;
            case 6: rkReader.ReadUShort("V"); break;
            case 7: rkReader.ReadShort("V"); break;
            default: rkReader.ReadColor("V"); break;
            }
            ADD_FAILURE() << "no exception";
        }
        catch (const CGUIStreamingException& rkException)
        {
            EXPECT_EQ(rkException.GetLineNo(), 2u);
        }
        ASSERT_EQ(kCapture.m_kLines.size(), 1u);
        EXPECT_NE(kCapture.m_kLines[0].find(std::string("): ERROR: CGUIStreamReaderXML::") + rkCase.m_pcOperation +
                                            ": Could not convert input (" + rkCase.m_pcValue + ").\n"),
                  std::string::npos)
            << kCapture.m_kLines[0];
    }
}

TEST(StreamXML, BrokenBinaryLeavesTheCallersDataUntouched)
{
    // The broken values are an inner space, an inner line feed, a character outside the encoding,
    // a missing closing tag and a cut closing tag.
    const char* apcTexts[] = {"<B>AQ ID</B>", "<B>AQ\nID</B>", "<B>!</B>", "<B>AQIDBAU", "<B>AQIDBAU=</"};
    for (const char* pcText : apcTexts)
    {
        SCOPED_TRACE(pcText);
        CTraceCapture kCapture;
        CReadFixture kIn(pcText);
        // Three elements and a marker show that the caller's array is neither resized nor
        // overwritten.
        Zov_TArray<unsigned char> aData(3);
        aData[0] = 9;
        EXPECT_THROW(kIn.Reader().ReadBinary(aData, "B"), CGUIStreamingException);
        ASSERT_EQ(aData.GetQuantity(), 3u);
        EXPECT_EQ(aData[0], 9);
        // Each failure writes exactly one trace line.
        EXPECT_EQ(kCapture.m_kLines.size(), 1u);
    }

    // A long broken value shows only its beginning.
    CTraceCapture kCapture;
    CReadFixture kIn("<B>" + std::string(1000, 'A') + "*</B>");
    Zov_TArray<unsigned char> aData;
    EXPECT_THROW(kIn.Reader().ReadBinary(aData, "B"), CGUIStreamingException);
    ASSERT_EQ(kCapture.m_kLines.size(), 1u);
    // Only the first 64 characters of the 1001-character value appear, followed by "...".
    EXPECT_NE(kCapture.m_kLines[0].find("CGUIStreamReaderXML::ReadBinary: Could not convert input (" +
                                        std::string(64, 'A') + "...).\n"),
              std::string::npos);
}

TEST(StreamXML, LongTagsAndValuesGrowTheBufferAsTheyArrive)
{
    // GetLastReadTag must return the tag whole, so a cut at any buffer size would show.
    const std::string kTag(1000, 't');
    const std::string kValue(5000, 'v');
    CWriteFixture kOut;
    kOut.Writer().WriteString(FromStd(kValue), kTag.c_str());
    CReadFixture kIn(kOut.Text());
    EXPECT_EQ(ToStd(kIn.Reader().ReadString(kTag.c_str())), kValue);
    EXPECT_EQ(ToStd(kIn.Reader().GetLastReadTag()), kTag);
}

// Characters XML 1.0 cannot carry (the C0 controls other than tab, line feed
// and carriage return, U+FFFE and U+FFFF) are written as stand-in references:
// xmllint accepts the file and our reader gives every one of them back.
TEST(StreamXML, CharactersXMLCannotCarryAreWrittenWellFormedAndReadBack)
{
    // Unit 0 is left out because it would end awcText early.
    std::vector<unsigned short> kUnits;
    for (unsigned short uw = 1; uw < 0x20; ++uw)
    {
        kUnits.push_back(uw);
    }
    kUnits.push_back(0xFFFE);
    kUnits.push_back(0xFFFF);
    kUnits.push_back(0xF701); // a real stand-in character stays itself
    CWriteFixture kOut;
    kOut.Writer().WriteCommentTag("Controls");
    for (const unsigned short uw : kUnits)
    {
        // Each unit appears twice, between the escaped '<' and 'x' and again at the end, so its
        // handling is checked next to another escape and just before the closing tag.
        const unsigned short awcText[] = {'<', uw, 'x', uw, 0};
        kOut.Writer().WriteString(Zov_String(awcText), "C");
    }
    kOut.Writer().WriteCommentTag("/Controls");
    const std::string kText = kOut.Text();
    EXPECT_NE(kText.find("<C>&lt;&#xF701;x&#xF701;</C>"), std::string::npos) << kText;
    EXPECT_NE(kText.find("<C>&lt;&#xF7FF;x&#xF7FF;</C>"), std::string::npos) << kText;
    // A tab is written as a raw byte.
    EXPECT_NE(kText.find("<C>&lt;\tx\t</C>"), std::string::npos) << kText;

    CReadFixture kIn(kText);
    kIn.Reader().DeleteCommentTag("Controls");
    for (const unsigned short uw : kUnits)
    {
        const unsigned short awcText[] = {'<', uw, 'x', uw, 0};
        // The comparison is done on Zov_String, so every 16-bit unit must match exactly.
        EXPECT_TRUE(kIn.Reader().ReadString("C") == Zov_String(awcText)) << "unit " << uw;
    }
    kIn.Reader().DeleteCommentTag("/Controls");

    const int iLint = XmlLint(kText);
    if (iLint < 0)
    {
        GTEST_SKIP() << "xmllint is not installed";
    }
    EXPECT_EQ(iLint, 0) << kText;
}

// Files written before the stand-ins, with such characters as raw bytes,
// still read back.
TEST(StreamXML, RawControlCharactersOfOlderFilesStillReadBack)
{
    // The literal is split after \xBF so the b is not taken as another hex digit. The bytes EF BF
    // BF read as the unit 0xFFFF, as the expected array shows.
    CReadFixture kIn("<C>a\x01\x1F\xEF\xBF\xBF" "b</C>\n<D>&#xF701;</D>\n");
    const unsigned short awcExpected[] = {'a', 1, 0x1F, 0xFFFF, 'b', 0};
    EXPECT_TRUE(kIn.Reader().ReadString("C") == Zov_String(awcExpected));
    const unsigned short awcStandIn[] = {1, 0};
    // The reference &#xF701; in an older file reads back as unit 1.
    EXPECT_TRUE(kIn.Reader().ReadString("D") == Zov_String(awcStandIn));
}
