// The binary stream reader: header word, padding, every typed read in both
// byte orders, and strict bounds: a stream cut at any offset throws without
// reading past the end (the input lies in an exactly sized heap buffer).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIObserver.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_MemoryFile.h"

#include "BinaryStreamBuilder.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CBinaryBytes;
using TestSupport::CTraceCapture;
using TestSupport::ToStd;

typedef std::vector<unsigned char> StreamBinaryBytes;

/// A reader bound to an exactly sized heap copy of the bytes: any read past
/// the end touches memory the sanitizer guards.
class CBoundReader
{
public:
    // tLength may be smaller than aubBytes.size() to cut the stream short, but it must not be
    // larger, because exactly tLength bytes are copied. m_pubData is declared before m_kFile, so
    // the buffer is allocated before the memory file is built over it. Swapping the two
    // declarations would give the file a pointer that has not been allocated yet.
    explicit CBoundReader(const StreamBinaryBytes& aubBytes, size_t tLength)
        : m_pubData(new unsigned char[tLength]), m_kFile(m_pubData.get(), static_cast<Zov_UInt>(tLength), FS_READACCESS)
    {
        // A zero-length cut copies nothing, so memcpy is never called with the data() of what may
        // be an empty vector.
        if (tLength > 0)
        {
            std::memcpy(m_pubData.get(), aubBytes.data(), tLength);
        }
        // Binding the file here starts every test at offset 0 with the reader's defaults,
        // big-endian and 8-bit alignment, until a header is read.
        m_kReader.SetStreamingFile(&m_kFile);
    }
    explicit CBoundReader(const StreamBinaryBytes& aubBytes) : CBoundReader(aubBytes, aubBytes.size()) {}
    // The reader is detached first, so it no longer refers to the file or its buffer while the
    // members are destroyed.
    ~CBoundReader() { m_kReader.ResetStreamingFile(); }

    CGUIStreamReaderBinary& Reader() { return m_kReader; }
    // These are the bytes the reader has not consumed yet. Tests expect 0 to show that every item,
    // padding included, was read exactly.
    Zov_UInt Remaining() { return m_kFile.GetRemainingBytes(); }

private:
    std::unique_ptr<unsigned char[]> m_pubData;
    Zov_MemoryFile m_kFile;
    CGUIStreamReaderBinary m_kReader;
};

// Returns the raw bit pattern, so comparisons can tell -0.0 from 0.0 and subnormals apart bit for
// bit, which == on floats cannot do.
uint32_t FloatBits(float vValue)
{
    uint32_t uiBits;
    std::memcpy(&uiBits, &vValue, 4);
    return uiBits;
}

} // namespace

TEST(GUIStreamReaderBinary, HeaderWordSetsByteOrderAlignmentAndVersion)
{
    // Byte 0 picks the byte order (1 is little), byte 1 picks the alignment (2 is 32-bit), and
    // bytes 2 and 3 hold the version. The version is read big-endian in either order: 0x00, 0x05
    // gives 5. Under 32-bit alignment a byte is preceded by three pad bytes (the 0xEE), so the 7
    // is the last of the eight bytes.
    CBoundReader kBound(StreamBinaryBytes{0x01, 0x02, 0x00, 0x05, 0xEE, 0xEE, 0xEE, 0x07});
    CGUIStreamReaderBinary& rkReader = kBound.Reader();
    // Before any header is read, the reader reports binary type, big-endian order and 8-bit
    // alignment.
    EXPECT_EQ(rkReader.GetFileType(), FILE_TYPE_BINARY);
    EXPECT_EQ(rkReader.GetFileEndianess(), FILE_ENDIANESS_BIG);
    EXPECT_EQ(rkReader.GetFileAlignment(), FILE_ALIGNMENT_8BIT);
    EXPECT_EQ(rkReader.ReadStreamingFileHeader(), 5);
    EXPECT_EQ(rkReader.GetFileEndianess(), FILE_ENDIANESS_LITTLE);
    EXPECT_EQ(rkReader.GetFileAlignment(), FILE_ALIGNMENT_32BIT);
    EXPECT_EQ(rkReader.ReadUByte("Anything"), 7);
    EXPECT_EQ(kBound.Remaining(), 0u);

    // 0xFF, 0xFE gives version 0xFFFE, so the two bytes are not sign-extended, and an alignment
    // byte of 3 selects 64-bit alignment.
    CBoundReader kMaxVersion(StreamBinaryBytes{0x00, 0x03, 0xFF, 0xFE});
    EXPECT_EQ(kMaxVersion.Reader().ReadStreamingFileHeader(), 0xFFFE);
    EXPECT_EQ(kMaxVersion.Reader().GetFileAlignment(), FILE_ALIGNMENT_64BIT);
}

TEST(GUIStreamReaderBinary, RefusedHeaderReturnsMinusOneAndStaysBigEndian)
{
    // Each header is refused on one field: an order byte of 2 or 0xFF is not a known order, and an
    // alignment byte of 4 is not a known alignment.
    const struct
    {
        StreamBinaryBytes aubHeader;
        const char* pcLine;
    } akCases[] = {
        {{0x02, 0x00, 0x00, 0x01}, "Streaming header could not be loaded, unknown file endianess\n"},
        {{0xFF, 0x00, 0x00, 0x01}, "Streaming header could not be loaded, unknown file endianess\n"},
        {{0x01, 0x04, 0x00, 0x01}, "Streaming header could not be loaded, unknown file alignment\n"},
    };
    for (const auto& rkCase : akCases)
    {
        CTraceCapture kTrace;
        StreamBinaryBytes aubBytes(rkCase.aubHeader);
        // Four bytes are appended after the header, so a read after the refusal shows how much was
        // consumed.
        aubBytes.insert(aubBytes.end(), {0x00, 0x00, 0x01, 0x02});
        CBoundReader kBound(aubBytes);
        EXPECT_EQ(kBound.Reader().ReadStreamingFileHeader(), -1);
        EXPECT_TRUE(kTrace.Contains(rkCase.pcLine));
        EXPECT_EQ(kBound.Reader().GetFileEndianess(), FILE_ENDIANESS_BIG);
        EXPECT_EQ(kBound.Reader().GetFileAlignment(), FILE_ALIGNMENT_8BIT);
        // The refused header still consumed its four bytes. Since the defaults were kept, the next
        // int is taken big-endian from the appended bytes as 0x00000102. Had the header not been
        // consumed, the int would come from the header bytes instead.
        EXPECT_EQ(kBound.Reader().ReadInt(""), 0x0102);
    }
}

TEST(GUIStreamReaderBinary, PaddingDependsOnTheSizeAlone)
{
    // Each alignment setting from 0 to 3 is handed to CBinaryBytes. The same items must read back
    // under each, and a Remaining() of 0 proves the pads between them were skipped exactly.
    for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
    {
        SCOPED_TRACE(uiAlignment);
        CBinaryBytes kBytes(false, uiAlignment);
        kBytes.U8(0xA1).U16(0xB2C3).U32(0xD4E5F607).U8(0x18).U32(0x292A2B2C).U16(0x3D3E);
        CBoundReader kBound(kBytes.m_aubBytes);
        CGUIStreamReaderBinary& rkReader = kBound.Reader();
        ASSERT_EQ(rkReader.ReadStreamingFileHeader(), 1);
        EXPECT_EQ(rkReader.ReadUByte(""), 0xA1);
        EXPECT_EQ(rkReader.ReadUShort(""), 0xB2C3);
        EXPECT_EQ(rkReader.ReadUInt(""), 0xD4E5F607u);
        EXPECT_EQ(rkReader.ReadUByte(""), 0x18);
        EXPECT_EQ(rkReader.ReadUInt(""), 0x292A2B2Cu);
        EXPECT_EQ(rkReader.ReadUShort(""), 0x3D3E);
        EXPECT_EQ(kBound.Remaining(), 0u);
    }

    // With 64-bit alignment a Short is preceded by six pad bytes and an Int by four.
    CBoundReader kWide(
        StreamBinaryBytes{0x00, 0x03, 0x00, 0x01, 9, 9, 9, 9, 9, 9, 0xFF, 0xFE, 9, 9, 9, 9, 0, 0, 0, 42});
    // The header takes offsets 0 to 3, six 9s take 4 to 9, and the short -2 takes 10 and 11. Four
    // more 9s follow, then the int at 16 to 19. The short ends at offset 12, which is not an
    // 8-byte boundary, yet the int still gets exactly four pads, so the pad count comes from the
    // size and not from the position.
    ASSERT_EQ(kWide.Reader().ReadStreamingFileHeader(), 1);
    EXPECT_EQ(kWide.Reader().ReadShort(""), -2);
    EXPECT_EQ(kWide.Reader().ReadInt(""), 42);

    // An alignment value the header would refuse but the setter takes pads nothing.
    CBoundReader kOdd(StreamBinaryBytes{7, 0, 8});
    // The setter accepts 9 and returns true. With it, the bytes 7, 0, 8 read as a byte and then a
    // big-endian short with no pad between them.
    EXPECT_TRUE(kOdd.Reader().SetFileAlignment(static_cast<FileAlignment_t>(9)));
    EXPECT_EQ(kOdd.Reader().ReadUByte(""), 7);
    EXPECT_EQ(kOdd.Reader().ReadUShort(""), 8);
}

TEST(GUIStreamReaderBinary, StringsAndBinaryDataArePaddedAfterwards)
{
    // 'ab' and its 0 fill three bytes: no padding at 8-bit alignment, one
    // pad byte at 32-bit alignment.
    CBoundReader kPlain(StreamBinaryBytes{0x00, 0x00, 0x00, 0x01, 'a', 'b', 0});
    // An alignment byte of 0 means 8-bit alignment, so the string takes 'a', 'b' and its 0 and
    // nothing after them.
    ASSERT_EQ(kPlain.Reader().ReadStreamingFileHeader(), 1);
    EXPECT_EQ(ToStd(kPlain.Reader().ReadString("")), "ab");
    EXPECT_EQ(kPlain.Remaining(), 0u);

    // 0xEE is the pad byte here. If it were not skipped, the int would read 0xEE, 0, 0, 0
    // big-endian as 0xEE000000 instead of 9.
    CBoundReader kAligned(StreamBinaryBytes{0x00, 0x02, 0x00, 0x01, 'a', 'b', 0, 0xEE, 0x00, 0x00, 0x00, 0x09});
    ASSERT_EQ(kAligned.Reader().ReadStreamingFileHeader(), 1);
    EXPECT_EQ(ToStd(kAligned.Reader().ReadString("")), "ab");
    EXPECT_EQ(kAligned.Reader().ReadInt(""), 9);

    // Five bytes at 32-bit alignment: count 5, five bytes, three pad bytes.
    CBoundReader kBlob(
        StreamBinaryBytes{0x01, 0x02, 0x00, 0x01, 5, 0, 0, 0, 1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE, 9, 9, 9, 7});
    // The order is little-endian here, so the count 5 is stored as 5, 0, 0, 0. After the data's
    // three pads, the final byte 7 has its own three pads (9, 9, 9) in front of it.
    ASSERT_EQ(kBlob.Reader().ReadStreamingFileHeader(), 1);
    // aData starts empty, and ReadBinary sets its quantity to the count it reads.
    Zov_TArray<unsigned char> aData;
    kBlob.Reader().ReadBinary(aData, "");
    ASSERT_EQ(aData.GetQuantity(), 5u);
    EXPECT_EQ(std::memcmp(aData.GetArray(), "\x01\x02\x03\x04\x05", 5), 0);
    EXPECT_EQ(kBlob.Reader().ReadUByte(""), 7);

    // Long texts grow the read buffer; empty ones still take their 0.
    for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
    {
        // An empty text, a 1000-character text, a three-byte UTF-8 sequence and an empty blob are
        // read under every alignment in little-endian order. The last byte shows that all their
        // padding was consumed exactly.
        const std::string kLong(1000, 'x');
        CBinaryBytes kBytes(true, uiAlignment);
        kBytes.Str("").Str(kLong).Str("\xE2\x82\xAC").Blob({}).U8(0x5A);
        CBoundReader kBound(kBytes.m_aubBytes);
        CGUIStreamReaderBinary& rkReader = kBound.Reader();
        ASSERT_EQ(rkReader.ReadStreamingFileHeader(), 1);
        EXPECT_EQ(ToStd(rkReader.ReadString("")), "");
        EXPECT_EQ(ToStd(rkReader.ReadString("")), kLong);
        EXPECT_EQ(ToStd(rkReader.ReadString("")), "\xE2\x82\xAC");
        // aEmpty starts with three elements, so a zero count must shrink it to none rather than
        // leave it as it was.
        Zov_TArray<unsigned char> aEmpty(3);
        rkReader.ReadBinary(aEmpty, "");
        EXPECT_EQ(aEmpty.GetQuantity(), 0u);
        EXPECT_EQ(rkReader.ReadUByte(""), 0x5A);
    }
}

namespace
{
/// One of every typed read, in the order SampleStream writes them.
void ReadSample(CGUIStreamReaderBinary& rkReader, Zov_TArray<unsigned char>& aData)
{
    // An ASSERT in a void helper only returns from ReadSample, so the callers still run their own
    // checks on aData and Remaining.
    ASSERT_EQ(rkReader.ReadStreamingFileHeader(), 1);
    EXPECT_EQ(rkReader.ReadUByte("UByte"), 200);
    EXPECT_EQ(rkReader.ReadByte("Byte"), -100);
    EXPECT_EQ(rkReader.ReadUShort("UShort"), 60000);
    EXPECT_EQ(rkReader.ReadShort("Short"), -30000);
    EXPECT_EQ(rkReader.ReadUInt("UInt"), 4000000000u);
    EXPECT_EQ(rkReader.ReadInt("Int"), -2000000000);
    EXPECT_EQ(rkReader.ReadHex("Hex"), 0xDEADBEEFu);
    // -1.0e-38 lies below the smallest normal float, so this checks bit for bit that a subnormal
    // value is read back unchanged.
    EXPECT_EQ(FloatBits(rkReader.ReadFloat("Float")), FloatBits(-1.0e-38f));
    EXPECT_EQ(FloatBits(rkReader.ReadFloat("Float")), FloatBits(3.4028235e38f));
    EXPECT_EQ(FloatBits(rkReader.ReadFloat("Float")), 0x00000001u);  // smallest subnormal
    EXPECT_EQ(FloatBits(rkReader.ReadFloat("Float")), 0x80000000u);  // negative zero
    // The pattern written is 0x7FC00001, a NaN with a payload; only that the result is a NaN is
    // checked.
    EXPECT_TRUE(std::isnan(rkReader.ReadFloat("Float")));
    EXPECT_FALSE(rkReader.ReadBool("Bool"));  // 2: the lowest bit counts
    EXPECT_TRUE(rkReader.ReadBool("Bool"));   // 3
    // In the stream a color is a 32-bit type word followed by a 32-bit value word. Type 1 gives a
    // property, and here the value 0xFFFFFFF3 reads as -13.
    const ColorValue_t kProperty = rkReader.ReadColor("Color");
    EXPECT_EQ(kProperty.eType, CT_PROPERTY);
    EXPECT_EQ(static_cast<int>(kProperty.iProperty), -13);
    // Type 0 gives a plain color value.
    const ColorValue_t kColor = rkReader.ReadColor("Color");
    EXPECT_EQ(kColor.eType, CT_COLOR);
    EXPECT_EQ(kColor.uiColor, 0xFF00FF00u);
    const ColorValue_t kLowByte = rkReader.ReadColor("Color");  // type 0x100: low byte 0
    // Only the lowest byte of the type word decides, so 0x100 counts as type 0.
    EXPECT_EQ(kLowByte.eType, CT_COLOR);
    EXPECT_EQ(kLowByte.uiColor, 0x12345678u);
    const UUID_t kUUID = rkReader.ReadUUID("UUID");  // consumes nothing
    // The UUID comes back zeroed.
    EXPECT_EQ(kUUID.a, 0u);
    rkReader.DeleteCommentTag("Dialog");  // consumes nothing
    // The Zov_String overload also reads nothing, so the string follows the last color directly.
    rkReader.DeleteCommentTag(Zov_String("/Dialog"));
    EXPECT_EQ(ToStd(rkReader.ReadString("String")), "h\xC3\xA9llo");
    // aData belongs to the caller, so the truncation test can check that a failed read left it
    // untouched.
    rkReader.ReadBinary(aData, "Binary");
    // Image and property identifiers are each stored as one 32-bit word, and -78 was written as
    // its unsigned pattern.
    EXPECT_EQ(static_cast<int>(rkReader.ReadImageID("Image")), -78);
    EXPECT_EQ(static_cast<int>(rkReader.ReadPropertyID("Property")), 12);
    EXPECT_EQ(rkReader.ReadUByte("Last"), 0x42);
}

// Writes the items ReadSample expects, in the same order. Negative values are given as
// two's-complement patterns: 0x9C is -100, 0x8AD0 is -30000 and 0x88CA6C00 is -2000000000.
StreamBinaryBytes SampleStream(bool bLittle, unsigned int uiAlignment)
{
    CBinaryBytes kBytes(bLittle, uiAlignment);
    kBytes.U8(200).U8(0x9C).U16(60000).U16(0x8AD0).U32(4000000000u).U32(0x88CA6C00u).U32(0xDEADBEEFu);
    kBytes.F32(-1.0e-38f).F32(3.4028235e38f).U32(0x00000001u).U32(0x80000000u).U32(0x7FC00001u);
    kBytes.U32(2).U32(3);
    // Each color is written as a type word followed by its value word.
    kBytes.U32(1).U32(0xFFFFFFF3u).U32(0).U32(0xFF00FF00u).U32(0x100).U32(0x12345678u);
    kBytes.Str("h\xC3\xA9llo").Blob({9, 8, 7, 6, 5}).U32(static_cast<uint32_t>(-78)).U32(12).U8(0x42);
    return kBytes.m_aubBytes;
}
} // namespace

TEST(GUIStreamReaderBinary, EveryTypedReadInBothByteOrders)
{
    // Eight combinations are covered: both byte orders with each of the four alignments.
    for (bool bLittle : {false, true})
    {
        for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
        {
            SCOPED_TRACE(std::to_string(bLittle) + " " + std::to_string(uiAlignment));
            CBoundReader kBound(SampleStream(bLittle, uiAlignment));
            Zov_TArray<unsigned char> aData;
            ReadSample(kBound.Reader(), aData);
            ASSERT_EQ(aData.GetQuantity(), 5u);
            EXPECT_EQ(std::memcmp(aData.GetArray(), "\x09\x08\x07\x06\x05", 5), 0);
            EXPECT_EQ(kBound.Remaining(), 0u);
        }
    }
}

TEST(GUIStreamReaderBinary, TruncationAtEveryOffsetThrowsWithoutReadingPastTheEnd)
{
    CTraceCapture kTrace;
    // The loop uses alignments 0, 2 and 3 and chooses little-endian only for 2, so both byte
    // orders get cut. Every length from 0 up to one byte short of the full stream must fail.
    for (unsigned int uiAlignment : {0u, 2u, 3u})
    {
        const StreamBinaryBytes aubFull = SampleStream(uiAlignment == 2, uiAlignment);
        for (size_t tLength = 0; tLength < aubFull.size(); ++tLength)
        {
            SCOPED_TRACE(std::to_string(uiAlignment) + " cut at " + std::to_string(tLength));
            CBoundReader kBound(aubFull, tLength);
            // Two elements and a marker value are set, so a failed ReadBinary that touched the
            // array would show.
            Zov_TArray<unsigned char> aData(2);
            aData[0] = 0x77;
            bool bThrown = false;
            try
            {
                ReadSample(kBound.Reader(), aData);
            }
            catch (const CGUIStreamingException& rkException)
            {
                bThrown = true;
                EXPECT_LE(rkException.GetLineNo(), tLength);  // the offset of the failing item
            }
            EXPECT_TRUE(bThrown);
            // The binary value is either complete or untouched.
            if (aData.GetQuantity() != 5)
            {
                ASSERT_EQ(aData.GetQuantity(), 2u);
                EXPECT_EQ(aData[0], 0x77);
            }
        }
    }
    // Only a cut at length 0 leaves 0 bytes at offset 0, and that read happens inside
    // ReadStreamingFileHeader. So the header read reports its failure under the name ReadInt.
    EXPECT_TRUE(kTrace.Contains("CGUIStreamReaderBinary::ReadInt: Unexpected end of file at offset 0: 4 bytes needed, "
                                "0 left.\n"));
}

TEST(GUIStreamReaderBinary, HostileSizesAreCheckedBeforeAnythingIsAllocated)
{
    CTraceCapture kTrace;
    // A byte count far beyond the file.
    CBoundReader kHuge(StreamBinaryBytes{0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3});
    ASSERT_EQ(kHuge.Reader().ReadStreamingFileHeader(), 1);
    Zov_TArray<unsigned char> aData(1);
    try
    {
        kHuge.Reader().ReadBinary(aData, "");
        ADD_FAILURE() << "no exception";
    }
    catch (const CGUIStreamingException& rkException)
    {
        // The header takes offsets 0 to 3 and the count 4 to 7, so offset 8, where the data would
        // start, is the position reported.
        EXPECT_EQ(rkException.GetLineNo(), 8u);
        EXPECT_TRUE(rkException.GetExpectedTag().IsEmpty());
    }
    // aData keeps its single element, so the size check runs before any resize.
    EXPECT_EQ(aData.GetQuantity(), 1u);
    EXPECT_TRUE(kTrace.Contains("CGUIStreamReaderBinary::ReadBinary: Unexpected end of file at offset 8: 4294967295 "
                                "bytes needed, 3 left.\n"));

    // The count fits but its trailing padding does not.
    CBoundReader kNoPad(StreamBinaryBytes{0x00, 0x02, 0x00, 0x01, 0, 0, 0, 3, 1, 2, 3});
    ASSERT_EQ(kNoPad.Reader().ReadStreamingFileHeader(), 1);
    EXPECT_THROW(kNoPad.Reader().ReadBinary(aData, ""), CGUIStreamingException);
    EXPECT_EQ(aData.GetQuantity(), 1u);

    // A text whose 0 never comes.
    CBoundReader kOpen(StreamBinaryBytes{0x00, 0x00, 0x00, 0x01, 'a', 'b', 'c'});
    ASSERT_EQ(kOpen.Reader().ReadStreamingFileHeader(), 1);
    EXPECT_THROW(kOpen.Reader().ReadString(""), CGUIStreamingException);
    EXPECT_TRUE(kTrace.Contains("CGUIStreamReaderBinary::ReadString: Unexpected end of file: the text at offset 4 has "
                                "no terminating 0.\n"));

    // A text that ends but whose padding is cut off.
    CBoundReader kCutPad(StreamBinaryBytes{0x00, 0x03, 0x00, 0x01, 'a', 0, 0xEE});
    ASSERT_EQ(kCutPad.Reader().ReadStreamingFileHeader(), 1);
    EXPECT_THROW(kCutPad.Reader().ReadString(""), CGUIStreamingException);
}

TEST(GUIStreamReaderBinary, WithoutAFileEveryReadFailsWithThePlainException)
{
    CTraceCapture kTrace;
    // SetStreamingFile is never called, so every read finds no input file.
    CGUIStreamReaderBinary kReader;
    Zov_TArray<unsigned char> aData;
    // The names are the ones the trace line must show: ReadHex reports under ReadUInt and
    // ReadColor under ReadInt.
    const struct
    {
        const char* pcName;
        std::function<void()> fnRead;
    } akCases[] = {
        {"ReadUByte", [&]() { kReader.ReadUByte(""); }},   {"ReadByte", [&]() { kReader.ReadByte(""); }},
        {"ReadUShort", [&]() { kReader.ReadUShort(""); }}, {"ReadShort", [&]() { kReader.ReadShort(""); }},
        {"ReadUInt", [&]() { kReader.ReadUInt(""); }},     {"ReadInt", [&]() { kReader.ReadInt(""); }},
        {"ReadFloat", [&]() { kReader.ReadFloat(""); }},   {"ReadBool", [&]() { kReader.ReadBool(""); }},
        {"ReadString", [&]() { kReader.ReadString(""); }}, {"ReadBinary", [&]() { kReader.ReadBinary(aData, ""); }},
        {"ReadUInt", [&]() { kReader.ReadHex(""); }},      {"ReadInt", [&]() { kReader.ReadColor(""); }},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The lines are cleared for each case, so the single expected line belongs to the read
        // just made.
        kTrace.m_kLines.clear();
        bool bPlain = false;
        // The streaming handler comes first, so a CGUIStreamingException leaves bPlain false, and
        // only another CGUIException sets it.
        try
        {
            rkCase.fnRead();
        }
        catch (const CGUIStreamingException&)
        {
        }
        catch (const CGUIException&)
        {
            bPlain = true;
        }
        EXPECT_TRUE(bPlain);
        ASSERT_EQ(kTrace.m_kLines.size(), 1u);
        const std::string kExpected = std::string("ERROR: CGUIStreamReaderBinary::") + rkCase.pcName +
                                      ": No valid input file.";
        const std::string& rkLine = kTrace.m_kLines[0];
        // Only the end of the line is compared, so whatever prefix the trace adds does not matter.
        EXPECT_EQ(rkLine.substr(rkLine.size() - kExpected.size()), kExpected);
    }
}

TEST(GUIStreamReaderBinary, ModesSuffixAndClone)
{
    CGUIStreamReaderBinary kReader;
    EXPECT_EQ(ToStd(kReader.GetFileSuffix()), ".bin");
    // Any value other than a known order, INVALID included, is refused with false.
    EXPECT_FALSE(kReader.SetFileEndianess(static_cast<FileEndianess_t>(2)));
    EXPECT_FALSE(kReader.SetFileEndianess(FILE_ENDIANESS_INVALID));
    EXPECT_TRUE(kReader.SetFileEndianess(FILE_ENDIANESS_LITTLE));  // no file: only recorded
    EXPECT_EQ(kReader.GetFileEndianess(), FILE_ENDIANESS_LITTLE);
    EXPECT_FALSE(kReader.SetFileAlignment(FILE_ALIGNMENT_INVALID));
    EXPECT_TRUE(kReader.SetFileAlignment(FILE_ALIGNMENT_64BIT));
    EXPECT_EQ(kReader.GetFileAlignment(), FILE_ALIGNMENT_64BIT);
    EXPECT_EQ(kReader.GetCurLine(), 1u);
    EXPECT_TRUE(kReader.GetLastReadTag().IsEmpty());

    // The clone has the class defaults, not the little-endian and 64-bit settings made above, and
    // it is what GetInstance returns afterwards.
    std::unique_ptr<CGUIStreamReader> pkClone(kReader.Clone());
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkClone.get());
    EXPECT_EQ(pkClone->GetFileType(), FILE_TYPE_BINARY);
    EXPECT_EQ(pkClone->GetFileEndianess(), FILE_ENDIANESS_BIG);
    EXPECT_EQ(pkClone->GetFileAlignment(), FILE_ALIGNMENT_8BIT);
    pkClone.reset();

    // Switching the order of a bound file takes effect on the next read.
    CBoundReader kBound(StreamBinaryBytes{0x01, 0x02, 0x01, 0x02});
    ASSERT_TRUE(kBound.Reader().SetFileEndianess(FILE_ENDIANESS_LITTLE));
    EXPECT_EQ(kBound.Reader().ReadUShort(""), 0x0201);
    ASSERT_TRUE(kBound.Reader().SetFileEndianess(FILE_ENDIANESS_BIG));
    EXPECT_EQ(kBound.Reader().ReadUShort(""), 0x0102);
}
