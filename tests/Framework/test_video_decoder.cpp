// Motion-JPEG decoder: AVI files written by the test's own writer and by
// ffmpeg parse into the frame table their writers report; every structural
// fault is refused with its message; corrupt files (prefixes, huge and zero
// sizes, flipped bytes) end in a refusal or a table inside the file; frames
// decode to exactly what djpeg gives, converted by the formulas of each
// pixel format (greyscale frames too); a damaged chunk keeps the frames
// before it; broken frames are skipped and the next one decodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "GUICommonEnums.h"
#include "GUIVideoData.h"
#include "GUIVideoDecoderMJPEG.h"
#include "MjpegAviWriter.h"
#include "TraceCapture.h"
#include "VideoFileCheck.h"
#include "Zov_MemoryFile.h"
#include "Zov_ROMFile.h"

using namespace TestSupport;
typedef CGUICommonEnums CE;

namespace
{

struct Parsed
{
    bool bOk = false;
    std::vector<AviFrame> kFrames; ///< every entry of the table, {0, 0} included
    unsigned int uiIndexCount = 0;
    unsigned int uiWidth = 0, uiHeight = 0, uiMicroSeconds = 0;
};

/// Parses the bytes in place (as from a resource archive) and copied (as
/// from a disk file); both must agree.
Parsed Parse(const AviBytes& rkBytes)
{
    Parsed akResults[2];
    for (int iCopy = 0; iCopy < 2; ++iCopy)
    {
        AviBytes kData(rkBytes);
        Zov_ROMFile kROM(kData.data(), static_cast<Zov_UInt>(kData.size()));
        Zov_MemoryFile kMemory(kData.data(), static_cast<Zov_UInt>(kData.size()), FS_READACCESS);
        CGUIVideoDecoderMJPEG kDecoder;
        CGUIVideoData kVideo;
        Parsed& r = akResults[iCopy];
        r.bOk = kDecoder.Decode(kVideo, iCopy ? static_cast<Zov_File*>(&kMemory) : &kROM);
        EXPECT_EQ(iCopy == 0 && !kData.empty(), kVideo.GetData() == kData.data()) << "in place only from memory";
        for (unsigned int i = 0; i < kVideo.GetNumberOfFrames(); ++i)
        {
            r.kFrames.push_back({kVideo.GetFrame(i).Offset, kVideo.GetFrame(i).Size});
        }
        r.uiIndexCount = kDecoder.GetIndexCount();
        r.uiWidth = kVideo.GetWidth();
        r.uiHeight = kVideo.GetHeight();
        r.uiMicroSeconds = kVideo.GetMicroSecondsPerFrame();
    }
    EXPECT_EQ(akResults[0].bOk, akResults[1].bOk);
    EXPECT_EQ(akResults[0].kFrames, akResults[1].kFrames);
    return akResults[0];
}

std::vector<AviBytes> VideoDecoderFrames(unsigned int uiCount, unsigned int uiWidth = 16, unsigned int uiHeight = 16)
{
    std::vector<AviBytes> kFrames;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        kFrames.push_back(EncodeJpeg(PatternImage(uiWidth, uiHeight, i)));
    }
    return kFrames;
}

size_t Find(const AviBytes& rkBytes, const char* pcCode)
{
    for (size_t i = 0; i + 4 <= rkBytes.size(); ++i)
    {
        if (std::memcmp(&rkBytes[i], pcCode, 4) == 0) return i;
    }
    ADD_FAILURE() << pcCode << " not in the file";
    return 0;
}

void Put32At(AviBytes& rkBytes, size_t tPos, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i) rkBytes[tPos + i] = static_cast<unsigned char>(uiValue >> (8 * i));
}

// --- outside programs --------------------------------------------------------------

struct TempDir
{
    std::string kPath;
    TempDir()
    {
        char acDir[] = "/tmp/ondrivel_video_XXXXXX";
        if (mkdtemp(acDir) != nullptr) kPath = acDir;
    }
    ~TempDir()
    {
        if (!kPath.empty()) std::system(("rm -rf '" + kPath + "'").c_str());
    }
    std::string Write(const std::string& kName, const AviBytes& rkBytes) const
    {
        const std::string kFile = kPath + "/" + kName;
        std::ofstream(kFile, std::ios::binary)
            .write(reinterpret_cast<const char*>(rkBytes.data()), static_cast<std::streamsize>(rkBytes.size()));
        return kFile;
    }
};

/// Standard output of the command; riStatus its exit status.
std::string RunCommand(const std::string& kCommand, int& riStatus)
{
    std::string kOutput;
    riStatus = -1;
    FILE* pkPipe = popen(kCommand.c_str(), "r");
    if (pkPipe == nullptr) return kOutput;
    char acBuffer[4096];
    size_t tRead;
    while ((tRead = std::fread(acBuffer, 1, sizeof(acBuffer), pkPipe)) > 0) kOutput.append(acBuffer, tRead);
    riStatus = pclose(pkPipe);
    return kOutput;
}

bool HaveProgram(const char* pcName)
{
    return std::system((std::string("command -v ") + pcName + " > /dev/null 2>&1").c_str()) == 0;
}

/// djpeg's decode of the JPEG with the floating-point DCT, as RGB (a
/// greyscale JPEG, which djpeg writes as PGM, with its value in R, G and B).
RgbImage Djpeg(const AviBytes& rkJpeg)
{
    RgbImage kImage;
    TempDir kDir;
    const std::string kFile = kDir.Write("frame.jpg", rkJpeg);
    int iStatus = 0;
    const std::string kPpm = RunCommand("djpeg -dct float -pnm '" + kFile + "'", iStatus);
    EXPECT_EQ(0, iStatus) << "djpeg (libjpeg-turbo-progs, tools/setup.sh installs it)";
    unsigned int uiMagic = 0;
    unsigned int uiMax = 0;
    int iHeaderEnd = 0;
    if (std::sscanf(kPpm.c_str(), "P%u %u %u %u%n", &uiMagic, &kImage.uiWidth, &kImage.uiHeight, &uiMax,
                    &iHeaderEnd) != 4 ||
        (uiMagic != 5 && uiMagic != 6))
    {
        ADD_FAILURE() << "djpeg wrote no PPM or PGM";
        return RgbImage();
    }
    const size_t tStart = static_cast<size_t>(iHeaderEnd) + 1;
    for (size_t i = tStart; i < kPpm.size(); ++i)
    {
        kImage.kPixels.insert(kImage.kPixels.end(), uiMagic == 5 ? 3 : 1, static_cast<unsigned char>(kPpm[i]));
    }
    EXPECT_EQ(3u * kImage.uiWidth * kImage.uiHeight, kImage.kPixels.size());
    return kImage;
}

// --- decoding ----------------------------------------------------------------------

/// A decoder that has parsed a video of the frames (their size), ready to
/// decode into the given output.
struct FrameDecoder
{
    AviBytes kFile;
    CGUIVideoDecoderMJPEG kDecoder;
    CGUIVideoData kVideo;

    FrameDecoder(unsigned int uiWidth, unsigned int uiHeight, const std::vector<AviBytes>& rkFrames)
    {
        AviSpec kSpec;
        kSpec.uiWidth = uiWidth;
        kSpec.uiHeight = uiHeight;
        kSpec.kChunks = FrameChunks(rkFrames);
        kFile = WriteAvi(kSpec).kBytes;
        Zov_ROMFile kROM(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
        EXPECT_TRUE(kDecoder.Decode(kVideo, &kROM));
    }
    /// Decodes frame i into a buffer of width x height x bpp bytes followed
    /// by guard bytes, which must stay untouched.
    std::vector<unsigned char> Frame(unsigned int i, unsigned char ubBPP, CE::ImageType_t eFormat, bool* pbOk = nullptr,
                                     unsigned char ubFill = 0xCD)
    {
        kDecoder.SetBPP(ubBPP);
        kDecoder.SetDestinationFormat(eFormat);
        const size_t tBytes = size_t(kVideo.GetWidth()) * kVideo.GetHeight() * ubBPP;
        std::vector<unsigned char> kBuffer(tBytes + 16, ubFill);
        const CGUIVideoData::Frames_t kFrame = kVideo.GetFrame(i);
        const bool bOk = kDecoder.DecodeFrame(kVideo.GetData() + kFrame.Offset, kFrame.Size, kBuffer.data());
        if (pbOk) *pbOk = bOk;
        for (size_t g = tBytes; g < kBuffer.size(); ++g) EXPECT_EQ(ubFill, kBuffer[g]) << "written past the frame";
        kBuffer.resize(tBytes);
        return kBuffer;
    }
};

/// The bytes a destination format gets for an RGB pixel, by the formulas of
/// each format (16-bit values in native order).
std::vector<unsigned char> Expected(const RgbImage& rkImage, unsigned char ubBPP, CE::ImageType_t eFormat)
{
    std::vector<unsigned char> kOut;
    auto Put16 = [&kOut](unsigned int v) {
        const uint16_t us = static_cast<uint16_t>(v);
        unsigned char aub[2];
        std::memcpy(aub, &us, 2);
        kOut.insert(kOut.end(), aub, aub + 2);
    };
    for (size_t i = 0; i < rkImage.kPixels.size(); i += 3)
    {
        const unsigned int r = rkImage.kPixels[i], g = rkImage.kPixels[i + 1], b = rkImage.kPixels[i + 2];
        if (ubBPP == 2)
        {
            if (eFormat == CE::RGB_565) Put16(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            else if (eFormat == CE::ABGR_4444) Put16((0xFu << 12) | ((b >> 4) << 8) | ((g >> 4) << 4) | (r >> 4));
            else Put16(0);
            continue;
        }
        switch (eFormat)
        {
        case CE::LUM_8:
            // 0.299 R + 0.587 G + 0.114 B, truncated (exact as thousandths).
            kOut.push_back(static_cast<unsigned char>((299 * r + 587 * g + 114 * b) / 1000));
            break;
        case CE::RGB_888: kOut.insert(kOut.end(), {(unsigned char)r, (unsigned char)g, (unsigned char)b}); break;
        case CE::BGR_888: kOut.insert(kOut.end(), {(unsigned char)b, (unsigned char)g, (unsigned char)r}); break;
        case CE::ARGB_8888:
        case CE::RGB_8888:
            kOut.insert(kOut.end(), {255, (unsigned char)r, (unsigned char)g, (unsigned char)b});
            break;
        case CE::ABGR_8888: kOut.insert(kOut.end(), {255, (unsigned char)b, (unsigned char)g, (unsigned char)r}); break;
        case CE::RGBA_8888: kOut.insert(kOut.end(), {(unsigned char)r, (unsigned char)g, (unsigned char)b, 255}); break;
        case CE::BGRA_8888: kOut.insert(kOut.end(), {(unsigned char)b, (unsigned char)g, (unsigned char)r, 255}); break;
        default: kOut.insert(kOut.end(), {255, 255, 255, 255}); break;
        }
    }
    return kOut;
}

} // namespace

// --- the frame table -----------------------------------------------------------------

TEST(VideoDecoder, FrameTableIsWhereTheWriterPutTheFrames)
{
    const std::vector<AviBytes> kFrames = VideoDecoderFrames(3);
    AviBytes kOdd = kFrames[1];
    if (kOdd.size() % 2 == 0) kOdd.push_back(0); // a trailing byte makes the chunk odd
    const AviBytes kAudio(7, 0x11);               // odd chunks of a second stream
    struct Case
    {
        const char* pcName;
        std::function<void(AviSpec&)> kChange;
        unsigned int uiMissing; ///< table entries without a chunk ({0, 0})
    };
    const Case akCases[] = {
        {"plain", [](AviSpec&) {}, 0},
        {"lower-case handler", [](AviSpec& s) { s.kHandler = "mjpg"; }, 0},
        {"frames without Huffman tables",
         [&](AviSpec& s) {
             for (AviChunk& c : s.kChunks) c.kData = StripHuffmanTables(c.kData);
         },
         0},
        {"odd chunk and pad byte", [&](AviSpec& s) { s.kChunks[1].kData = kOdd; }, 0},
        {"second stream between the frames",
         [&](AviSpec& s) {
             s.uiStreams = 2;
             s.kChunks = {{"01wb", kAudio}, {"00dc", kFrames[0]}, {"01wb", kAudio},
                          {"00dc", kOdd},   {"01wb", kAudio},    {"00dc", kFrames[2]}};
         },
         0},
        {"record lists", [](AviSpec& s) { s.bRecordLists = true; }, 0},
        {"no index", [](AviSpec& s) { s.bIndex = false; }, 0},
        {"even chunk between header and movie list", [](AviSpec& s) { s.uiJunkBetween = 300; }, 0},
        {"odd chunk and pad byte between header and movie list", [](AviSpec& s) { s.uiJunkBetween = 301; }, 0},
        {"more frames announced than stored", [](AviSpec& s) { s.llTotalFrames = 5; }, 2},
        {"fewer frames announced than stored", [](AviSpec& s) { s.llTotalFrames = 2; }, 0},
    };
    for (const Case& rkCase : akCases)
    {
        AviSpec kSpec;
        kSpec.kChunks = FrameChunks(kFrames);
        rkCase.kChange(kSpec);
        const AviFile kFile = WriteAvi(kSpec);
        const Parsed kParsed = Parse(kFile.kBytes);
        ASSERT_TRUE(kParsed.bOk) << rkCase.pcName;
        std::vector<AviFrame> kExpected = kFile.kFrames;
        if (kSpec.llTotalFrames >= 0) kExpected.resize(static_cast<size_t>(kSpec.llTotalFrames), AviFrame{0, 0});
        EXPECT_EQ(kExpected, kParsed.kFrames) << rkCase.pcName;
        EXPECT_EQ(kSpec.bIndex ? kSpec.kChunks.size() : 0u, kParsed.uiIndexCount) << rkCase.pcName;
        EXPECT_EQ(16u, kParsed.uiWidth);
        EXPECT_EQ(40000u, kParsed.uiMicroSeconds);
    }
}

TEST(VideoDecoder, LastChunkEndingAtTheEndOfTheFileIsAFrame)
{
    // Without an index the movie list ends the file: its last chunk ends
    // exactly at the end of the data and is still a whole frame.
    std::vector<AviBytes> kFrames = VideoDecoderFrames(2);
    if (kFrames[1].size() % 2) kFrames[1].push_back(0);
    AviSpec kSpec;
    kSpec.bIndex = false;
    kSpec.kChunks = FrameChunks(kFrames);
    const AviFile kFile = WriteAvi(kSpec);
    ASSERT_EQ(kFile.kBytes.size(), size_t(kFile.kFrames[1].uiOffset) + kFile.kFrames[1].uiSize);
    EXPECT_EQ(kFile.kFrames, Parse(kFile.kBytes).kFrames);
}

TEST(VideoDecoder, ADamagedChunkEndsTheTableAndTheFramesBeforeItPlay)
{
    // Without an index the last chunk ends the file; its size is made to
    // point past the end. The frames before it are whole and play.
    const RgbImage kFirst = PatternImage(16, 16, 0);
    const RgbImage kSecond = PatternImage(16, 16, 1);
    const std::vector<AviBytes> kJpegs = {EncodeJpeg(kFirst), EncodeJpeg(kSecond), EncodeJpeg(PatternImage(16, 16, 2))};
    AviSpec kSpec;
    kSpec.bIndex = false;
    kSpec.kChunks = FrameChunks(kJpegs);
    const AviFile kFile = WriteAvi(kSpec);
    struct Case
    {
        const char* pcName;
        size_t tChunk;     ///< the damaged chunk
        uint32_t uiSize;   ///< its size field
        unsigned int uiKept;
    };
    const size_t tThird = kFile.kFrames[2].uiOffset - 8;
    const Case akCases[] = {
        {"third chunk 4 bytes past the end", tThird, uint32_t(kFile.kBytes.size() - kFile.kFrames[2].uiOffset + 4), 2},
        {"third chunk size 0xFFFFFFF8", tThird, 0xFFFFFFF8u, 2},
        {"first chunk past the end", kFile.kFrames[0].uiOffset - 8u, uint32_t(kFile.kBytes.size()), 0},
    };
    for (const Case& rkCase : akCases)
    {
        AviBytes kBytes = kFile.kBytes;
        Put32At(kBytes, rkCase.tChunk + 4, rkCase.uiSize);
        CTraceCapture kTrace;
        const Parsed kParsed = Parse(kBytes);
        ASSERT_TRUE(kParsed.bOk) << rkCase.pcName;
        std::vector<AviFrame> kExpected(kFile.kFrames.begin(), kFile.kFrames.begin() + rkCase.uiKept);
        kExpected.resize(3, AviFrame{0, 0});
        EXPECT_EQ(kExpected, kParsed.kFrames) << rkCase.pcName;
        EXPECT_TRUE(kTrace.Contains("DEBUG: SetData: chunk exceeds the file, the frames before it are kept\n"))
            << rkCase.pcName;
    }

    // The two intact frames of the first case decode to djpeg's pixels.
    AviBytes kDamaged = kFile.kBytes;
    Put32At(kDamaged, tThird + 4, akCases[0].uiSize);
    CGUIVideoDecoderMJPEG kDecoder;
    CGUIVideoData kVideo;
    Zov_ROMFile kROM(kDamaged.data(), static_cast<Zov_UInt>(kDamaged.size()));
    ASSERT_TRUE(kDecoder.Decode(kVideo, &kROM));
    kDecoder.SetBPP(3);
    kDecoder.SetDestinationFormat(CE::RGB_888);
    for (unsigned int i = 0; i < 2; ++i)
    {
        std::vector<unsigned char> kPixels(16 * 16 * 3, 0xCD);
        const CGUIVideoData::Frames_t kFrame = kVideo.GetFrame(i);
        EXPECT_TRUE(kDecoder.DecodeFrame(kVideo.GetData() + kFrame.Offset, kFrame.Size, kPixels.data())) << i;
        EXPECT_EQ(Djpeg(kJpegs[i]).kPixels, kPixels) << "frame " << i;
    }
}

TEST(VideoDecoder, FrameTableEqualsFfprobePackets)
{
    ASSERT_TRUE(HaveProgram("ffmpeg") && HaveProgram("ffprobe")) << "ffmpeg (tools/setup.sh installs it)";
    TempDir kDir;
    int iStatus = 0;
    RunCommand("ffmpeg -v error -y -f lavfi -i testsrc=size=48x32:rate=25 -frames:v 6 -c:v mjpeg -pix_fmt yuvj420p '" +
            kDir.kPath + "/ref.avi' 2>&1",
        iStatus);
    ASSERT_EQ(0, iStatus);
    const std::string kPackets = RunCommand("ffprobe -v error -select_streams v:0 -show_entries packet=pos,size -of "
                                     "default=noprint_wrappers=1 '" + kDir.kPath + "/ref.avi'",
                                     iStatus);
    ASSERT_EQ(0, iStatus);
    // ffprobe gives each packet's position and size in the file.
    std::vector<AviFrame> kExpected;
    std::istringstream kLines(kPackets);
    unsigned int uiPos = 0, uiSize = 0;
    for (std::string kLine; std::getline(kLines, kLine);)
    {
        if (std::sscanf(kLine.c_str(), "size=%u", &uiSize) == 1) continue;
        if (std::sscanf(kLine.c_str(), "pos=%u", &uiPos) == 1) kExpected.push_back({uiPos, uiSize});
    }
    ASSERT_EQ(6u, kExpected.size()) << kPackets;

    std::ifstream kIn(kDir.kPath + "/ref.avi", std::ios::binary);
    const AviBytes kBytes((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    const Parsed kParsed = Parse(kBytes);
    ASSERT_TRUE(kParsed.bOk);
    EXPECT_EQ(kExpected, kParsed.kFrames);
    EXPECT_EQ(48u, kParsed.uiWidth);
    EXPECT_EQ(32u, kParsed.uiHeight);
    EXPECT_EQ(40000u, kParsed.uiMicroSeconds);

    // ffmpeg's frames (with tables of their own) decode like djpeg decodes them.
    FrameDecoder kFrames(48, 32, {});
    Zov_ROMFile kROM(kBytes.data(), static_cast<Zov_UInt>(kBytes.size()));
    ASSERT_TRUE(kFrames.kDecoder.Decode(kFrames.kVideo, &kROM));
    for (unsigned int i : {0u, 5u})
    {
        const AviBytes kJpeg(kBytes.begin() + kExpected[i].uiOffset,
                             kBytes.begin() + kExpected[i].uiOffset + kExpected[i].uiSize);
        EXPECT_EQ(Expected(Djpeg(kJpeg), 3, CE::RGB_888), kFrames.Frame(i, 3, CE::RGB_888)) << "frame " << i;
    }
}

// --- refusals ------------------------------------------------------------------------

TEST(VideoDecoder, EveryStructuralFaultIsRefusedWithItsMessage)
{
    AviSpec kSpec;
    kSpec.kChunks = FrameChunks(VideoDecoderFrames(2));
    kSpec.uiJunkBetween = 20;
    const AviBytes kValid = WriteAvi(kSpec).kBytes;
    ASSERT_TRUE(Parse(kValid).bOk);
    const size_t tJunk = Find(kValid, "JUNK");
    const size_t tMovi = Find(kValid, "movi");
    const size_t tIdx1 = Find(kValid, "idx1");
    auto Code = [](size_t tPos, const char* pcCode) {
        return [=](AviBytes& b) { std::memcpy(&b[tPos], pcCode, 4); };
    };
    auto Value = [](size_t tPos, uint32_t uiValue) { return [=](AviBytes& b) { Put32At(b, tPos, uiValue); }; };
    struct Case
    {
        const char* pcName;
        std::function<void(AviBytes&)> kChange;
        const char* pcLine; ///< level and message
    };
    const Case akCases[] = {
        {"empty file", [](AviBytes& b) { b.clear(); }, "DEBUG: SetData: RIFF header not found\n"},
        {"no RIFF", Code(0, "RIFX"), "DEBUG: SetData: RIFF header not found\n"},
        {"RIFF size one too big", Value(4, uint32_t(kValid.size() - 7)), "ERROR: SetData: Incorrect filesize\n"},
        {"cut after the RIFF size", [](AviBytes& b) { b.resize(6); }, "ERROR: SetData: Incorrect filesize\n"},
        {"file under 160 bytes",
         [](AviBytes& b) {
             b.resize(159);
             Put32At(b, 4, 151);
         },
         "DEBUG: SetData: file too short\n"},
        {"no AVI", Code(8, "AVIX"), "DEBUG: SetData: AVI header not found\n"},
        {"no header LIST", Code(12, "JUNK"), "DEBUG: SetData: AVI LIST not found\n"},
        {"no hdrl", Code(20, "xxxx"), "DEBUG: SetData: hdrl not found\n"},
        {"no avih", Code(24, "xxxx"), "DEBUG: SetData: avih not found\n"},
        {"no stream LIST", Code(88, "xxxx"), "DEBUG: SetData: AVI LIST2 not found\n"},
        {"no strl", Code(96, "xxxx"), "DEBUG: SetData: strl not found\n"},
        {"no strh", Code(100, "xxxx"), "DEBUG: SetData: strh not found\n"},
        {"audio stream first", Code(108, "auds"), "DEBUG: SetData: vids not found\n"},
        {"other codec", Code(112, "H264"), "DEBUG: SetData: no MJPEG-content found\n"},
        {"mixed-case handler", Code(112, "Mjpg"), "DEBUG: SetData: no MJPEG-content found\n"},
        {"stream count 0", Value(56, 0), "DEBUG: SetData: no stream\n"},
        {"more frames than the file holds", Value(48, uint32_t(kValid.size() / 8 + 1)),
         "DEBUG: SetData: frame count exceeds the file\n"},
        {"frame count 0xFFFFFFFF", Value(48, 0xFFFFFFFFu), "DEBUG: SetData: frame count exceeds the file\n"},
        {"width past any JPEG", Value(64, 65536), "DEBUG: SetData: frame size too large\n"},
        {"height past any JPEG", Value(68, 0xFFFFFFFFu), "DEBUG: SetData: frame size too large\n"},
        {"no movie list", Code(tMovi, "mova"), "DEBUG: SetData: movi not found\n"},
        {"chunk size 0xFFFFFFF8 before the movie list", Value(tJunk + 4, 0xFFFFFFF8u),
         "DEBUG: SetData: movi not found\n"},
        {"header list size past the end", Value(16, 0xFFFFFFF0u), "DEBUG: SetData: movi not found\n"},
        {"movie list size past the end", Value(tMovi - 4, uint32_t(kValid.size() - tMovi + 1)),
         "DEBUG: SetData: movi list exceeds the file\n"},
        {"movie list size 0xFFFFFFFF", Value(tMovi - 4, 0xFFFFFFFFu), "DEBUG: SetData: movi list exceeds the file\n"},
        {"index one entry longer than the file", Value(tIdx1 + 4, uint32_t(kValid.size() - tIdx1 - 8 + 16)),
         "DEBUG: SetData: idx1 exceeds the file\n"},
        {"index count 0xFFFFFFF0", Value(tIdx1 + 4, 0xFFFFFFF0u), "DEBUG: SetData: idx1 exceeds the file\n"},
    };
    for (const Case& rkCase : akCases)
    {
        AviBytes kBytes = kValid;
        rkCase.kChange(kBytes);
        CTraceCapture kTrace;
        EXPECT_FALSE(Parse(kBytes).bOk) << rkCase.pcName;
        EXPECT_TRUE(kTrace.Contains(rkCase.pcLine)) << rkCase.pcName << ": " << rkCase.pcLine;
        EXPECT_EQ(std::string(rkCase.pcLine).find("ERROR") == 0, kTrace.Contains("ERROR: ")) << rkCase.pcName;
    }
}

TEST(VideoDecoder, MissingIndexIsNotedAndTheVideoPlays)
{
    AviSpec kSpec;
    kSpec.kChunks = FrameChunks(VideoDecoderFrames(1));
    kSpec.bIndex = false;
    CTraceCapture kTrace;
    EXPECT_TRUE(Parse(WriteAvi(kSpec).kBytes).bOk);
    EXPECT_TRUE(kTrace.Contains("DEBUG: SetData: idx1 not found\n"));
}

TEST(VideoDecoder, CorruptFilesAreRefusedOrStayInsideTheFile)
{
    AviSpec kSpec;
    kSpec.kChunks = FrameChunks(VideoDecoderFrames(2, 16, 8));
    kSpec.kChunks.insert(kSpec.kChunks.begin() + 1, AviChunk{"01wb", AviBytes(3, 1)});
    kSpec.uiStreams = 2;
    kSpec.bRecordLists = true;
    const AviBytes kValid = WriteAvi(kSpec).kBytes;
    bool bParsed = false;
    ASSERT_EQ("", CheckVideoFile(kValid.data(), kValid.size(), bParsed));
    ASSERT_TRUE(bParsed);

    // Every prefix, with the RIFF size made to fit so that parsing goes on
    // into the cut structure.
    unsigned int uiAccepted = 0;
    for (size_t tLength = 0; tLength < kValid.size(); ++tLength)
    {
        AviBytes kCut(kValid.begin(), kValid.begin() + static_cast<long>(tLength));
        if (tLength >= 8) Put32At(kCut, 4, uint32_t(tLength - 8));
        ASSERT_EQ("", CheckVideoFile(kCut.data(), kCut.size(), bParsed)) << "prefix of " << tLength;
        uiAccepted += bParsed;
    }
    EXPECT_GT(uiAccepted, 0u) << "prefixes that keep the movie list parse";

    // Size fields 0 and 0xFFFFFFF8 at every aligned position, and every byte
    // flipped.
    for (size_t tPos = 0; tPos + 4 <= kValid.size(); tPos += 2)
    {
        for (uint32_t uiValue : {0u, 0xFFFFFFF8u})
        {
            AviBytes kBytes = kValid;
            Put32At(kBytes, tPos, uiValue);
            ASSERT_EQ("", CheckVideoFile(kBytes.data(), kBytes.size(), bParsed)) << tPos << " = " << uiValue;
        }
    }
    for (size_t tPos = 0; tPos < kValid.size(); ++tPos)
    {
        AviBytes kBytes = kValid;
        kBytes[tPos] ^= 0xFF;
        ASSERT_EQ("", CheckVideoFile(kBytes.data(), kBytes.size(), bParsed)) << "flip at " << tPos;
    }
}

// --- frames --------------------------------------------------------------------------

TEST(VideoDecoder, BuiltInTablesAreLibjpegsStandardTablesAtQuality94)
{
    // libjpeg writes its standard Huffman tables and the example
    // quantisation tables scaled for the quality: the built-in image must
    // carry exactly those segments, and be a whole 1 x 1 JPEG.
    JpegOptions kOptions;
    kOptions.iQuality = 94;
    const AviBytes kReference = EncodeJpeg(SolidImage(1, 1, 255, 255, 255), kOptions);
    CGUIVideoDecoderMJPEG kDecoder;
    ASSERT_EQ(631u, kDecoder.GetHuffmanTableLength());
    const AviBytes kBuiltIn(kDecoder.GetHuffmanTable(), kDecoder.GetHuffmanTable() + 631);
    auto Segments = [](const AviBytes& rkJpeg, unsigned char ubMarker) {
        std::vector<AviBytes> kFound;
        for (size_t i = 2; i + 4 <= rkJpeg.size() && rkJpeg[i + 1] != 0xDA;)
        {
            const size_t tLength = 2 + ((size_t(rkJpeg[i + 2]) << 8) | rkJpeg[i + 3]);
            if (rkJpeg[i + 1] == ubMarker)
            {
                kFound.emplace_back(rkJpeg.begin() + long(i), rkJpeg.begin() + long(i + tLength));
            }
            i += tLength;
        }
        return kFound;
    };
    EXPECT_EQ(2u, Segments(kBuiltIn, 0xDB).size());
    EXPECT_EQ(Segments(kReference, 0xDB), Segments(kBuiltIn, 0xDB));
    EXPECT_EQ(4u, Segments(kBuiltIn, 0xC4).size());
    EXPECT_EQ(Segments(kReference, 0xC4), Segments(kBuiltIn, 0xC4));
    const RgbImage kPixel = Djpeg(kBuiltIn);
    EXPECT_EQ(1u, kPixel.uiWidth);
    EXPECT_EQ(1u, kPixel.uiHeight);
}

TEST(VideoDecoder, EveryFormatConvertsDjpegsPixelsExactly)
{
    const RgbImage kImage = PatternImage(24, 16, 3);
    const AviBytes kWithTables = EncodeJpeg(kImage);
    ASSERT_TRUE(HasHuffmanTables(kWithTables));
    const RgbImage kReference = Djpeg(kWithTables);
    ASSERT_EQ(24u * 16u * 3u, kReference.kPixels.size());
    const struct
    {
        unsigned char ubBPP;
        CE::ImageType_t eFormat;
    } akOutputs[] = {
        {2, CE::RGB_565},   {2, CE::ABGR_4444}, {2, CE::ARGB_4444}, {2, CE::BGR_565},   {1, CE::LUM_8},
        {3, CE::RGB_888},   {3, CE::BGR_888},   {4, CE::ARGB_8888}, {4, CE::RGB_8888},  {4, CE::ABGR_8888},
        {4, CE::RGBA_8888}, {4, CE::BGRA_8888}, {4, CE::ALPHA_8},   {4, CE::RGB_565_A8},
    };
    for (bool bKeep : {false, true})
    {
        // The same frame with its tables and without: the built-in tables
        // are the ones libjpeg wrote.
        FrameDecoder kFrames(24, 16, {kWithTables, StripHuffmanTables(kWithTables)});
        kFrames.kDecoder.SetKeepDecompressor(bKeep);
        for (const auto& rkOutput : akOutputs)
        {
            for (unsigned int uiFrame : {0u, 1u})
            {
                bool bOk = false;
                EXPECT_EQ(Expected(kReference, rkOutput.ubBPP, rkOutput.eFormat),
                          kFrames.Frame(uiFrame, rkOutput.ubBPP, rkOutput.eFormat, &bOk))
                    << "format " << std::hex << rkOutput.eFormat << std::dec << ", frame " << uiFrame << ", kept "
                    << bKeep;
                EXPECT_TRUE(bOk);
            }
        }
    }
}

TEST(VideoDecoder, PureColoursGiveTheirExactValues)
{
    // Stored as RGB at quality 100: flat blocks come back unchanged.
    JpegOptions kExact;
    kExact.iQuality = 100;
    kExact.bRgb = true;
    const AviBytes kRed = EncodeJpeg(SolidImage(8, 8, 255, 0, 0), kExact);
    const AviBytes kBlue = EncodeJpeg(SolidImage(8, 8, 0, 0, 255), kExact);
    ASSERT_EQ(SolidImage(8, 8, 255, 0, 0).kPixels, Djpeg(kRed).kPixels) << "red survives compression";
    FrameDecoder kFrames(8, 8, {kRed, kBlue});
    auto First16 = [](const std::vector<unsigned char>& b) {
        uint16_t us;
        std::memcpy(&us, b.data(), 2);
        return us;
    };
    EXPECT_EQ(0xF800, First16(kFrames.Frame(0, 2, CE::RGB_565)));
    EXPECT_EQ(0x001F, First16(kFrames.Frame(1, 2, CE::RGB_565)));
    EXPECT_EQ(76, kFrames.Frame(0, 1, CE::LUM_8)[0]);
    EXPECT_EQ(0xF00F, First16(kFrames.Frame(0, 2, CE::ABGR_4444))) << "red in the low nibble, opaque";
    EXPECT_EQ(std::vector<unsigned char>(8 * 8 * 2, 0), kFrames.Frame(0, 2, CE::ARGB_4444));
}

TEST(VideoDecoder, BrokenFramesAreSkippedAndTheNextOneDecodes)
{
    const RgbImage kGood = PatternImage(16, 16, 1);
    const AviBytes kGoodJpeg = StripHuffmanTables(EncodeJpeg(kGood));
    AviBytes kTruncated = kGoodJpeg;
    kTruncated.resize(kTruncated.size() / 2);
    // A segment whose length runs past the frame: the library asks to skip
    // more bytes than are left.
    AviBytes kSkipPastEnd = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0, 'E', 'x', 'i', 'f'};
    const std::vector<AviBytes> kFrames = {
        kGoodJpeg,
        kTruncated,
        EncodeJpeg(PatternImage(32, 16)),         // other size
        kSkipPastEnd,
        AviBytes{0xFF, 0xD8, 0x00, 0x13, 0x37},   // garbage after the start marker
        kGoodJpeg,
    };
    const std::vector<unsigned char> kExpected = Expected(Djpeg(EncodeJpeg(kGood)), 2, CE::RGB_565);
    for (bool bKeep : {false, true})
    {
        FrameDecoder kDecoder(16, 16, kFrames);
        kDecoder.kDecoder.SetKeepDecompressor(bKeep);
        CTraceCapture kTrace;
        for (unsigned int i = 0; i < kFrames.size(); ++i)
        {
            bool bOk = false;
            const std::vector<unsigned char> kPixels = kDecoder.Frame(i, 2, CE::RGB_565, &bOk);
            const bool bGood = (i == 0 || i + 1 == kFrames.size());
            EXPECT_EQ(bGood, bOk) << "frame " << i << ", kept " << bKeep;
            if (bGood)
            {
                EXPECT_EQ(kExpected, kPixels) << "frame " << i;
            }
        }
        EXPECT_TRUE(kTrace.Contains("DEBUG: DecodeFrame: frame skipped, its size or components differ from the "
                                    "video's\n"));
        EXPECT_TRUE(kTrace.Contains("DEBUG: DecodeFrame: frame skipped: "));
    }
}

TEST(VideoDecoder, GreyscaleFramesDecodeToTheirGreyInEveryFormat)
{
    // One component, stored without Huffman tables as motion-JPEG frames
    // are; djpeg's grey value goes into R, G and B before the conversion.
    JpegOptions kGrey;
    kGrey.bGrey = true;
    const AviBytes kJpeg = EncodeJpeg(PatternImage(16, 8, 2), kGrey);
    const RgbImage kReference = Djpeg(kJpeg);
    ASSERT_EQ(16u * 8u * 3u, kReference.kPixels.size());
    const AviBytes kColour = EncodeJpeg(PatternImage(16, 8, 3));
    const RgbImage kColourReference = Djpeg(kColour);
    for (bool bKeep : {false, true})
    {
        FrameDecoder kFrames(16, 8, {StripHuffmanTables(kJpeg), kColour});
        kFrames.kDecoder.SetKeepDecompressor(bKeep);
        for (const auto& rkOutput : {std::make_pair(2, CE::RGB_565), std::make_pair(1, CE::LUM_8),
                                     std::make_pair(3, CE::RGB_888), std::make_pair(4, CE::BGRA_8888)})
        {
            const unsigned char ubBPP = static_cast<unsigned char>(rkOutput.first);
            bool bOk = false;
            EXPECT_EQ(Expected(kReference, ubBPP, rkOutput.second), kFrames.Frame(0, ubBPP, rkOutput.second, &bOk))
                << "format " << std::hex << rkOutput.second << std::dec << ", kept " << bKeep;
            EXPECT_TRUE(bOk);
            // A colour frame after it still decodes in colour.
            EXPECT_EQ(Expected(kColourReference, ubBPP, rkOutput.second),
                      kFrames.Frame(1, ubBPP, rkOutput.second, &bOk));
            EXPECT_TRUE(bOk);
        }
    }
}

TEST(VideoDecoder, KeptDecompressorDoesNotCarryAFramesOwnTablesToTheNext)
{
    // The first frame brings Huffman tables of its own; the second has none
    // and must be decoded with the standard ones again.
    JpegOptions kOwnTables;
    kOwnTables.bOptimize = true;
    const RgbImage kFirst = PatternImage(16, 16, 0);
    const RgbImage kSecond = PatternImage(16, 16, 1);
    const AviBytes kSecondJpeg = EncodeJpeg(kSecond);
    FrameDecoder kFrames(16, 16, {EncodeJpeg(kFirst, kOwnTables), StripHuffmanTables(kSecondJpeg)});
    kFrames.kDecoder.SetKeepDecompressor(true);
    EXPECT_EQ(Expected(Djpeg(EncodeJpeg(kFirst, kOwnTables)), 3, CE::RGB_888), kFrames.Frame(0, 3, CE::RGB_888));
    EXPECT_EQ(Expected(Djpeg(kSecondJpeg), 3, CE::RGB_888), kFrames.Frame(1, 3, CE::RGB_888));
}

TEST(VideoDecoder, NothingIsWrittenForAFormatWiderThanTheBuffer)
{
    // One byte per pixel with a 4-byte format: the frame is refused, not
    // written four times as wide.
    FrameDecoder kFrames(16, 16, {EncodeJpeg(PatternImage(16, 16))});
    bool bOk = true;
    EXPECT_EQ(std::vector<unsigned char>(16 * 16, 0xCD), kFrames.Frame(0, 1, CE::BGRA_8888, &bOk));
    EXPECT_FALSE(bOk);
    EXPECT_EQ(std::vector<unsigned char>(16 * 16 * 3, 0xCD), kFrames.Frame(0, 3, CE::ALPHA_8, &bOk));
    EXPECT_FALSE(bOk);
    // Nothing to decode: no length, no destination, no parsed video.
    CGUIVideoDecoderMJPEG kFresh;
    unsigned char aubOut[4] = {};
    const AviBytes& rkJpeg = kFrames.kFile;
    EXPECT_FALSE(kFresh.DecodeFrame(rkJpeg.data(), static_cast<unsigned int>(rkJpeg.size()), aubOut));
    EXPECT_FALSE(kFrames.kDecoder.DecodeFrame(rkJpeg.data(), 0, aubOut));
    EXPECT_FALSE(kFrames.kDecoder.DecodeFrame(rkJpeg.data(), 4, nullptr));
    // After a file that did not parse, nothing of the earlier video sizes a
    // frame: none decodes.
    AviBytes kBroken = kFrames.kFile;
    kBroken[0] = 'X';
    Zov_ROMFile kBrokenFile(kBroken.data(), static_cast<Zov_UInt>(kBroken.size()));
    CGUIVideoData kOther;
    EXPECT_FALSE(kFrames.kDecoder.Decode(kOther, &kBrokenFile));
    kFrames.Frame(0, 4, CE::BGRA_8888, &bOk);
    EXPECT_FALSE(bOk);
}

TEST(VideoData, TableSettersIgnoreIndicesPastTheEnd)
{
    CGUIVideoData kVideo;
    unsigned int uiOffset = 7, uiSize = 7;
    kVideo.GetFrameData(uiOffset, uiSize);
    EXPECT_EQ(0u, uiOffset + uiSize) << "no table";
    ASSERT_TRUE(kVideo.SetNumberOfFrames(3));
    kVideo.SetFrameOffset(2, 100, 20);
    kVideo.SetFrameOffset(3, 200, 30);
    kVideo.SetCurrentFrame(2);
    kVideo.SetCurrentFrame(3);
    EXPECT_EQ(2u, kVideo.GetCurrentFrame());
    kVideo.GetFrameData(uiOffset, uiSize);
    EXPECT_EQ(100u, uiOffset);
    EXPECT_EQ(20u, uiSize);
    EXPECT_EQ(0u, kVideo.GetFrame(3).Size);
    // Data used in place is never freed, owned data is.
    unsigned char aubInPlace[4] = {1, 2, 3, 4};
    kVideo.SetDeleteDataOnDestruction(false);
    kVideo.SetData(aubInPlace);
    kVideo.DeleteData();
    EXPECT_EQ(nullptr, kVideo.GetData());
    kVideo.SetDeleteDataOnDestruction(true);
    kVideo.SetData(new unsigned char[8]);
}
