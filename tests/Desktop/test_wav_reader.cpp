// The WAV reader on hand-built files: chunk layout, sizes against the bytes
// that remain, the data cap, pad bytes, and the PCM field checks. Each file is
// read once in place (a ROM file) and once copied (a memory file).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "SndWaveReader.h"
#include "Zov_MemoryFile.h"
#include "Zov_ROMFile.h"
#include "ZovStringText.h"

namespace
{
// Bytes are built and compared as plain vectors so that a file, a chunk body and the data the
// reader returns can all be checked with one equality.
typedef std::vector<unsigned char> Bytes;

// Writes little-endian, low byte first: 32000 (0x7D00) becomes 00 7D 00 00.
void Put32(Bytes& rkOut, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i) rkOut.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
}

void Put16(Bytes& rkOut, uint16_t usValue)
{
    rkOut.push_back(static_cast<unsigned char>(usValue));
    rkOut.push_back(static_cast<unsigned char>(usValue >> 8));
}

// The declared size is written apart from the body so that sizes which disagree with the bytes can
// be built. The pad byte after an odd body is not counted in the size: a 3-byte "junk" body
// declares 3 but takes 4 bytes. bPad set to false leaves an odd last chunk without its pad.
void Chunk(Bytes& rkOut, const char* pcID, const Bytes& kBody, uint32_t uiDeclared, bool bPad = true)
{
    rkOut.insert(rkOut.end(), pcID, pcID + 4);
    Put32(rkOut, uiDeclared);
    rkOut.insert(rkOut.end(), kBody.begin(), kBody.end());
    if (bPad && (kBody.size() & 1u) != 0) rkOut.push_back(0);
}

// The usual case: the declared size matches the body.
void Chunk(Bytes& rkOut, const char* pcID, const Bytes& kBody)
{
    Chunk(rkOut, pcID, kBody, static_cast<uint32_t>(kBody.size()));
}

// The defaults are consistent 16-bit stereo PCM at 8000 Hz: block align 2 channels * 2 bytes = 4,
// byte rate 8000 * 4 = 32000. Each test case changes only the fields it needs.
struct Fmt
{
    uint16_t usTag = 1;
    uint16_t usChannels = 2;
    uint32_t uiRate = 8000;
    uint32_t uiByteRate = 32000;
    uint16_t usBlockAlign = 4;
    uint16_t usBits = 16;
    // Number of filler bytes after the 16 standard fields.
    unsigned int uiExtra = 0;
};

// The 16 standard bytes, then uiExtra bytes of 0xEE. uiExtra = 2 gives the 18-byte form, and 24
// gives 40 bytes.
Bytes FmtBody(const Fmt& rkFmt)
{
    Bytes kBody;
    Put16(kBody, rkFmt.usTag);
    Put16(kBody, rkFmt.usChannels);
    Put32(kBody, rkFmt.uiRate);
    Put32(kBody, rkFmt.uiByteRate);
    Put16(kBody, rkFmt.usBlockAlign);
    Put16(kBody, rkFmt.usBits);
    kBody.resize(kBody.size() + rkFmt.uiExtra, 0xEE);
    return kBody;
}

Bytes Riff(const Bytes& kChunks)
{
    Bytes kOut = {'R', 'I', 'F', 'F'};
    // The RIFF size counts "WAVE" as well as the chunks, hence the + 4.
    Put32(kOut, static_cast<uint32_t>(kChunks.size() + 4));
    kOut.insert(kOut.end(), {'W', 'A', 'V', 'E'});
    kOut.insert(kOut.end(), kChunks.begin(), kChunks.end());
    return kOut;
}

// Eight bytes, which is two whole 4-byte blocks under the default Fmt.
const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8};

Bytes Plain(const Fmt& rkFmt, const Bytes& kData = kSamples)
{
    Bytes kChunks;
    Chunk(kChunks, "fmt ", FmtBody(rkFmt));
    Chunk(kChunks, "data", kData);
    return Riff(kChunks);
}

struct ReadResult
{
    bool bRead;
    bool bPCM;
    std::string kError;
    Bytes kData;
    CSndWaveReader::Format_t kFormat;
};

// CheckPCM runs only when Read succeeded, so kError holds whichever message came last. The data is
// copied out and freed only when the reader says it owns it. On a failed read no buffer may be
// handed back.
ReadResult ReadFrom(Zov_File& rkFile)
{
    ReadResult kResult;
    CSndWaveReader::Data_t kData;
    Zov_String kError;
    kResult.bRead = CSndWaveReader::Read(rkFile, kResult.kFormat, kData, kError);
    kResult.bPCM = kResult.bRead && CSndWaveReader::CheckPCM(kResult.kFormat, kData.uiLength, kError);
    kResult.kError = TestSupport::ToStd(kError);
    if (kResult.bRead)
    {
        kResult.kData.assign(kData.pubData, kData.pubData + kData.uiLength);
        if (kData.bOwnsData) delete[] kData.pubData;
    }
    else
    {
        EXPECT_EQ(kData.pubData, nullptr);
    }
    return kResult;
}

// Reads in place and as a copy; both must agree.
ReadResult ReadBoth(const Bytes& kFile, bool& rbOwnedCopy)
{
    // The ROM file reads the caller's bytes where they lie.
    Zov_ROMFile kROM(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
    ReadResult kInPlace = ReadFrom(kROM);
    // The memory file gets a buffer of its own, so its read cannot point into kFile. rbOwnedCopy
    // tells the caller whether this copied read owns its data.
    Bytes kCopy(kFile);
    Zov_MemoryFile kMemory(kCopy.data(), static_cast<Zov_UInt>(kCopy.size()), FS_READACCESS);
    CSndWaveReader::Format_t kFormat;
    CSndWaveReader::Data_t kData;
    Zov_String kError;
    const bool bCopied = CSndWaveReader::Read(kMemory, kFormat, kData, kError);
    // Both reads must succeed or fail together and yield the same bytes. Only the in-place result,
    // with its error text, is returned.
    EXPECT_EQ(bCopied, kInPlace.bRead);
    rbOwnedCopy = bCopied && kData.bOwnsData;
    if (bCopied)
    {
        EXPECT_EQ(Bytes(kData.pubData, kData.pubData + kData.uiLength), kInPlace.kData);
        if (kData.bOwnsData) delete[] kData.pubData;
    }
    return kInPlace;
}

// Takes a plain function pointer: the captureless lambdas in the tables convert to it.
Fmt WithFmt(void (*pfChange)(Fmt&))
{
    Fmt kFmt;
    pfChange(kFmt);
    return kFmt;
}
} // namespace

TEST(WavReader, WellFormedLayoutsAreRead)
{
    Bytes kOdd;
    // 8-bit mono: block align 1 * 1 = 1 and byte rate 8000 * 1 = 8000, so a 3-byte body is three
    // whole blocks.
    Chunk(kOdd, "fmt ", FmtBody(WithFmt([](Fmt& f) { f.usChannels = 1; f.uiByteRate = 8000; f.usBlockAlign = 1; f.usBits = 8; })));
    Chunk(kOdd, "junk", {9, 9, 9}); // odd: a pad byte follows
    Chunk(kOdd, "data", {1, 2, 3});
    Bytes kDataFirst;
    Chunk(kDataFirst, "data", kSamples);
    Chunk(kDataFirst, "fmt ", FmtBody(Fmt()));
    Bytes kTrailing = Plain(Fmt());
    kTrailing.insert(kTrailing.end(), {'L', 'I', 'S', 'T', 0xFF, 0xFF, 0xFF, 0x7F}); // after both: ignored
    Bytes kNoPadAtEnd;
    Chunk(kNoPadAtEnd, "fmt ", FmtBody(WithFmt([](Fmt& f) { f.usChannels = 1; f.uiByteRate = 8000; f.usBlockAlign = 1; f.usBits = 8; })));
    // The file ends right after the odd byte, with no pad.
    Chunk(kNoPadAtEnd, "data", {7}, 1, false);

    const struct
    {
        const char* pcName;
        Bytes kFile;
        Bytes kData;
    } akCases[] = {
        {"plain", Plain(Fmt()), kSamples},
        {"fmt of 18 bytes", Plain(WithFmt([](Fmt& f) { f.uiExtra = 2; })), kSamples},
        {"fmt of 40 bytes", Plain(WithFmt([](Fmt& f) { f.uiExtra = 24; })), kSamples},
        {"odd chunk padded", Riff(kOdd), {1, 2, 3}},
        {"data before fmt", Riff(kDataFirst), kSamples},
        {"trailing chunk", kTrailing, kSamples},
        {"last pad byte missing", Riff(kNoPadAtEnd), {7}},
        {"empty data", Plain(Fmt(), {}), {}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        bool bOwned = false;
        const ReadResult kResult = ReadBoth(rkCase.kFile, bOwned);
        EXPECT_TRUE(kResult.bRead) << kResult.kError;
        EXPECT_TRUE(kResult.bPCM) << kResult.kError;
        // Every well-formed file read from the memory copy is expected to come back as owned data.
        EXPECT_TRUE(bOwned);
        EXPECT_EQ(kResult.kData, rkCase.kData);
    }
}

TEST(WavReader, MalformedFilesAreRefusedWithAMessage)
{
    Bytes kShortFmt;
    Chunk(kShortFmt, "fmt ", Bytes(14, 0));
    Chunk(kShortFmt, "data", kSamples);
    Bytes kNoFmt;
    Chunk(kNoFmt, "data", kSamples);
    Bytes kNoData;
    Chunk(kNoData, "fmt ", FmtBody(Fmt()));
    Bytes kLongData;
    Chunk(kLongData, "fmt ", FmtBody(Fmt()));
    // Declares 9 bytes where only 8 remain.
    Chunk(kLongData, "data", kSamples, 9);
    Bytes kHugeData;
    Chunk(kHugeData, "fmt ", FmtBody(Fmt()));
    // The size is checked against the bytes that remain, so this gives the "longer" message rather
    // than the cap's.
    Chunk(kHugeData, "data", kSamples, 0xFFFFFFF0u);
    Bytes kLongOther;
    Chunk(kLongOther, "fmt ", FmtBody(Fmt()));
    // Unlike the trailing LIST of the first test, this one comes before data, so its size is
    // checked.
    Chunk(kLongOther, "LIST", {1, 2}, 0x7FFFFFFF);
    Chunk(kLongOther, "data", kSamples);
    Bytes kHalfHeader = Riff(kNoData);
    // A chunk ID with no size field after it is not taken as a chunk.
    kHalfHeader.insert(kHalfHeader.end(), {'d', 'a', 't', 'a'});
    const Bytes kPlain = Plain(Fmt());
    Bytes kRiffOnly = kPlain;
    // Bytes 0 to 3 are "RIFF" and 4 to 7 the size, so index 8 is the first letter of "WAVE".
    kRiffOnly[8] = 'A';

    const struct
    {
        const char* pcName;
        Bytes kFile;
        const char* pcError;
    } akCases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"eleven bytes", Bytes(kPlain.begin(), kPlain.begin() + 11), "not a RIFF/WAVE file"},
        {"not RIFF", Bytes(64, 'x'), "not a RIFF/WAVE file"},
        {"RIFF but not WAVE", kRiffOnly, "not a RIFF/WAVE file"},
        {"fmt of 14 bytes", Riff(kShortFmt), "the fmt chunk is shorter than 16 bytes"},
        {"no fmt", Riff(kNoFmt), "the file has no fmt chunk"},
        {"no data", Riff(kNoData), "the file has no data chunk"},
        {"half a chunk header", kHalfHeader, "the file has no data chunk"},
        {"data one byte too long", Riff(kLongData), "a chunk is longer than the rest of the file"},
        {"data of 4 GiB", Riff(kHugeData), "a chunk is longer than the rest of the file"},
        {"other chunk too long", Riff(kLongOther), "a chunk is longer than the rest of the file"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        bool bOwned = false;
        const ReadResult kResult = ReadBoth(rkCase.kFile, bOwned);
        EXPECT_FALSE(kResult.bRead);
        EXPECT_EQ(kResult.kError, rkCase.pcError);
    }
}

TEST(WavReader, DataAboveTheCapIsRefused)
{
    // The whole file is there, so only the cap refuses it.
    Bytes kChunks;
    Chunk(kChunks, "fmt ", FmtBody(Fmt()));
    // The empty body declares 4 bytes above the cap.
    Chunk(kChunks, "data", {}, CSndWaveReader::MAX_DATA_LENGTH + 4);
    Bytes kFile = Riff(kChunks);
    // Zero bytes fill out the declared length, so the size check against the rest of the file
    // passes.
    kFile.resize(kFile.size() + CSndWaveReader::MAX_DATA_LENGTH + 4);
    Zov_ROMFile kROM(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
    const ReadResult kResult = ReadFrom(kROM);
    EXPECT_FALSE(kResult.bRead);
    EXPECT_EQ(kResult.kError, "the data chunk is larger than the limit of 64 MiB");
}

TEST(WavReader, FieldsOtherThanPlayablePCMAreRefused)
{
    const struct
    {
        const char* pcName;
        Fmt kFmt;
        Bytes kData;
        const char* pcError;
    } akCases[] = {
        {"float", WithFmt([](Fmt& f) { f.usTag = 3; }), kSamples, "the format is not PCM"},
        {"extensible", WithFmt([](Fmt& f) { f.usTag = 0xFFFE; }), kSamples, "the format is not PCM"},
        {"no channel", WithFmt([](Fmt& f) { f.usChannels = 0; f.usBlockAlign = 0; f.uiByteRate = 0; }), kSamples,
         "the channel count is not between 1 and 8"},
        {"nine channels", WithFmt([](Fmt& f) { f.usChannels = 9; f.usBlockAlign = 18; f.uiByteRate = 144000; }),
         Bytes(18, 0), "the channel count is not between 1 and 8"},
        {"24 bits", WithFmt([](Fmt& f) { f.usBits = 24; f.usBlockAlign = 6; f.uiByteRate = 48000; }), Bytes(6, 0),
         "the sample size is neither 8 nor 16 bits"},
        {"block align", WithFmt([](Fmt& f) { f.usBlockAlign = 3; }), kSamples,
         "the block alignment does not match channels and sample size"},
        {"rate 0", WithFmt([](Fmt& f) { f.uiRate = 0; f.uiByteRate = 0; }), kSamples,
         "the sample rate is not between 1 and 384000"},
        {"byte rate", WithFmt([](Fmt& f) { f.uiByteRate = 32001; }), kSamples,
         "the byte rate does not match sample rate and block alignment"},
        {"half a block", Fmt(), {1, 2, 3, 4, 5, 6}, "the data is not made of whole sample blocks"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        bool bOwned = false;
        const ReadResult kResult = ReadBoth(Plain(rkCase.kFmt, rkCase.kData), bOwned);
        // These files parse; only CheckPCM refuses them.
        EXPECT_TRUE(kResult.bRead);
        EXPECT_FALSE(kResult.bPCM);
        EXPECT_EQ(kResult.kError, rkCase.pcError);
    }
}

TEST(WavReader, ConstantFilesAreReadInPlace)
{
    const Bytes kFile = Plain(Fmt());
    Zov_ROMFile kROM(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
    CSndWaveReader::Format_t kFormat;
    CSndWaveReader::Data_t kData;
    Zov_String kError;
    ASSERT_TRUE(CSndWaveReader::Read(kROM, kFormat, kData, kError));
    EXPECT_FALSE(kData.bOwnsData);
    // Plain puts data last with an even size and no pad, so the in-place data is the file's last 8
    // bytes.
    EXPECT_EQ(kData.pubData, kFile.data() + kFile.size() - kSamples.size());
    EXPECT_EQ(kFormat.usChannels, 2);
    EXPECT_EQ(kFormat.uiSamplesPerSec, 8000u);
}
