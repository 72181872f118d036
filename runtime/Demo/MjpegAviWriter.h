// Writes small motion-JPEG AVI files for tests: JPEG frames compressed by
// libjpeg (with or without their Huffman tables), and the RIFF layout around
// them with the options real files show (record lists, odd chunks with pad
// bytes, chunks of a second stream, a chunk between the header and the
// movie list, an index or none, a frame count of one's own). The writer
// records where it put each "00dc" chunk, independently of any parser.
#ifndef ONDRIVEL_TEST_MJPEG_AVI_WRITER_H
#define ONDRIVEL_TEST_MJPEG_AVI_WRITER_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace TestSupport
{

typedef std::vector<unsigned char> AviBytes;

/// Pixels as R, G, B bytes, line after line.
struct RgbImage
{
    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    AviBytes kPixels;

    RgbImage() = default;
    RgbImage(unsigned int uiW, unsigned int uiH) : uiWidth(uiW), uiHeight(uiH), kPixels(3u * uiW * uiH) {}
    unsigned char* At(unsigned int x, unsigned int y) { return &kPixels[3u * (y * uiWidth + x)]; }
    const unsigned char* At(unsigned int x, unsigned int y) const { return &kPixels[3u * (y * uiWidth + x)]; }
};

inline RgbImage SolidImage(unsigned int uiWidth, unsigned int uiHeight, unsigned char r, unsigned char g,
                           unsigned char b)
{
    RgbImage kImage(uiWidth, uiHeight);
    for (unsigned int i = 0; i < uiWidth * uiHeight; ++i)
    {
        kImage.kPixels[3 * i] = r, kImage.kPixels[3 * i + 1] = g, kImage.kPixels[3 * i + 2] = b;
    }
    return kImage;
}

/// A picture with detail in every channel: gradients and a checker pattern,
/// shifted by uiSeed.
inline RgbImage PatternImage(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSeed = 0)
{
    RgbImage kImage(uiWidth, uiHeight);
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            unsigned char* p = kImage.At(x, y);
            p[0] = static_cast<unsigned char>((x * 255) / (uiWidth > 1 ? uiWidth - 1 : 1) + uiSeed * 40);
            p[1] = static_cast<unsigned char>((y * 255) / (uiHeight > 1 ? uiHeight - 1 : 1));
            p[2] = static_cast<unsigned char>((((x / 4) + (y / 4) + uiSeed) & 1) ? 220 : 30);
        }
    }
    return kImage;
}

/// How EncodeJpeg compresses.
struct JpegOptions
{
    int iQuality = 90;
    bool bGrey = false;       ///< one component
    bool bFullChroma = false; ///< no subsampling (else 2 x 2 for the luminance)
    bool bOptimize = false;   ///< Huffman tables of its own instead of the standard ones
    bool bRgb = false;        ///< stored as R, G, B (no colour transform, no subsampling)
};

/// A baseline JPEG of the image from libjpeg.
inline AviBytes EncodeJpeg(const RgbImage& rkImage, const JpegOptions& rkOptions = JpegOptions())
{
    jpeg_compress_struct kInfo;
    jpeg_error_mgr kError;
    kInfo.err = jpeg_std_error(&kError);
    jpeg_create_compress(&kInfo);
    unsigned char* pubOut = nullptr;
    unsigned long ulSize = 0;
    jpeg_mem_dest(&kInfo, &pubOut, &ulSize);
    kInfo.image_width = rkImage.uiWidth;
    kInfo.image_height = rkImage.uiHeight;
    kInfo.input_components = 3;
    kInfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&kInfo);
    if (rkOptions.bGrey)
    {
        jpeg_set_colorspace(&kInfo, JCS_GRAYSCALE);
    }
    else if (rkOptions.bRgb)
    {
        jpeg_set_colorspace(&kInfo, JCS_RGB);
    }
    else if (rkOptions.bFullChroma)
    {
        kInfo.comp_info[0].h_samp_factor = 1;
        kInfo.comp_info[0].v_samp_factor = 1;
    }
    kInfo.optimize_coding = rkOptions.bOptimize ? TRUE : FALSE;
    jpeg_set_quality(&kInfo, rkOptions.iQuality, TRUE);
    jpeg_start_compress(&kInfo, TRUE);
    while (kInfo.next_scanline < kInfo.image_height)
    {
        JSAMPROW pkRow = const_cast<unsigned char*>(rkImage.At(0, kInfo.next_scanline));
        jpeg_write_scanlines(&kInfo, &pkRow, 1);
    }
    jpeg_finish_compress(&kInfo);
    AviBytes kResult(pubOut, pubOut + ulSize);
    jpeg_destroy_compress(&kInfo);
    std::free(pubOut);
    return kResult;
}

/// The JPEG without its DHT segments, as motion-JPEG frames are stored.
inline AviBytes StripHuffmanTables(const AviBytes& rkJpeg)
{
    AviBytes kOut(rkJpeg.begin(), rkJpeg.begin() + 2);
    size_t i = 2;
    while (i + 4 <= rkJpeg.size() && rkJpeg[i] == 0xFF)
    {
        const unsigned char ubMarker = rkJpeg[i + 1];
        const size_t tLength = (static_cast<size_t>(rkJpeg[i + 2]) << 8) | rkJpeg[i + 3];
        if (ubMarker == 0xDA)
        {
            kOut.insert(kOut.end(), rkJpeg.begin() + static_cast<long>(i), rkJpeg.end());
            return kOut;
        }
        if (ubMarker != 0xC4)
        {
            kOut.insert(kOut.end(), rkJpeg.begin() + static_cast<long>(i),
                        rkJpeg.begin() + static_cast<long>(i + 2 + tLength));
        }
        i += 2 + tLength;
    }
    throw std::runtime_error("StripHuffmanTables: no scan found");
}

/// Whether the JPEG holds a DHT segment before its scan.
inline bool HasHuffmanTables(const AviBytes& rkJpeg)
{
    for (size_t i = 2; i + 4 <= rkJpeg.size() && rkJpeg[i] == 0xFF;)
    {
        if (rkJpeg[i + 1] == 0xC4) return true;
        if (rkJpeg[i + 1] == 0xDA) return false;
        i += 2 + ((static_cast<size_t>(rkJpeg[i + 2]) << 8) | rkJpeg[i + 3]);
    }
    return false;
}

/// One chunk of the movie list.
struct AviChunk
{
    std::string kID; ///< four characters: "00dc" frames, "01wb" another stream, "JUNK", ...
    AviBytes kData;
};

/// Where the writer put a "00dc" chunk's data.
struct AviFrame
{
    unsigned int uiOffset;
    unsigned int uiSize;
    bool operator==(const AviFrame& rkOther) const
    {
        return uiOffset == rkOther.uiOffset && uiSize == rkOther.uiSize;
    }
};

struct AviSpec
{
    unsigned int uiWidth = 16;
    unsigned int uiHeight = 16;
    unsigned int uiMicroSecPerFrame = 40000;
    /// Written as the main header's frame count; -1 counts the "00dc" chunks.
    long long llTotalFrames = -1;
    unsigned int uiStreams = 1;
    std::string kType = "vids";
    std::string kHandler = "MJPG";
    std::vector<AviChunk> kChunks;
    /// Each chunk wrapped in a record list ("LIST" size "rec ").
    bool bRecordLists = false;
    bool bIndex = true;
    /// A "JUNK" chunk of this many bytes between the header list and the movie list.
    unsigned int uiJunkBetween = 0;
};

struct AviFile
{
    AviBytes kBytes;
    std::vector<AviFrame> kFrames;
};

namespace AviDetail
{
inline void Put32(AviBytes& rkOut, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i) rkOut.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
}
inline void Put16(AviBytes& rkOut, uint16_t usValue)
{
    rkOut.push_back(static_cast<unsigned char>(usValue));
    rkOut.push_back(static_cast<unsigned char>(usValue >> 8));
}
inline void PutCode(AviBytes& rkOut, const std::string& kCode)
{
    for (int i = 0; i < 4; ++i) rkOut.push_back(static_cast<unsigned char>(i < int(kCode.size()) ? kCode[i] : ' '));
}
inline void Set32(AviBytes& rkOut, size_t tPos, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i) rkOut[tPos + i] = static_cast<unsigned char>(uiValue >> (8 * i));
}
/// Opens a list or chunk: code, size placeholder; returns where the size goes.
inline size_t Open(AviBytes& rkOut, const std::string& kCode)
{
    PutCode(rkOut, kCode);
    const size_t tSizePos = rkOut.size();
    Put32(rkOut, 0);
    return tSizePos;
}
inline void Close(AviBytes& rkOut, size_t tSizePos)
{
    Set32(rkOut, tSizePos, static_cast<uint32_t>(rkOut.size() - tSizePos - 4));
}
} // namespace AviDetail

inline AviFile WriteAvi(const AviSpec& rkSpec)
{
    using namespace AviDetail;
    AviFile kFile;
    AviBytes& o = kFile.kBytes;
    unsigned int uiFrames = 0;
    for (const AviChunk& rkChunk : rkSpec.kChunks) uiFrames += rkChunk.kID == "00dc" ? 1u : 0u;
    const uint32_t uiTotal = rkSpec.llTotalFrames < 0 ? uiFrames : static_cast<uint32_t>(rkSpec.llTotalFrames);

    const size_t tRiff = Open(o, "RIFF");
    PutCode(o, "AVI ");
    const size_t tHdrl = Open(o, "LIST");
    PutCode(o, "hdrl");
    const size_t tAvih = Open(o, "avih");
    Put32(o, rkSpec.uiMicroSecPerFrame);
    Put32(o, 0);          // max bytes per second
    Put32(o, 0);          // padding granularity
    Put32(o, rkSpec.bIndex ? 0x10 : 0); // has index
    Put32(o, uiTotal);
    Put32(o, 0);          // initial frames
    Put32(o, rkSpec.uiStreams);
    Put32(o, 0);          // suggested buffer size
    Put32(o, rkSpec.uiWidth);
    Put32(o, rkSpec.uiHeight);
    for (int i = 0; i < 4; ++i) Put32(o, 0);
    Close(o, tAvih);
    for (unsigned int s = 0; s < (rkSpec.uiStreams == 0 ? 1u : rkSpec.uiStreams); ++s)
    {
        const size_t tStrl = Open(o, "LIST");
        PutCode(o, "strl");
        const size_t tStrh = Open(o, "strh");
        PutCode(o, s == 0 ? rkSpec.kType : "auds");
        PutCode(o, s == 0 ? rkSpec.kHandler : std::string(4, '\0'));
        Put32(o, 0);        // flags
        Put16(o, 0);        // priority
        Put16(o, 0);        // language
        Put32(o, 0);        // initial frames
        Put32(o, 1);        // scale
        Put32(o, 1000000u / (rkSpec.uiMicroSecPerFrame ? rkSpec.uiMicroSecPerFrame : 1)); // rate
        Put32(o, 0);        // start
        Put32(o, uiTotal);  // length
        Put32(o, 0);        // suggested buffer size
        Put32(o, 0xFFFFFFFFu); // quality
        Put32(o, 0);        // sample size
        Put16(o, 0), Put16(o, 0), Put16(o, static_cast<uint16_t>(rkSpec.uiWidth)),
            Put16(o, static_cast<uint16_t>(rkSpec.uiHeight));
        Close(o, tStrh);
        const size_t tStrf = Open(o, "strf");
        Put32(o, 40), Put32(o, rkSpec.uiWidth), Put32(o, rkSpec.uiHeight), Put16(o, 1), Put16(o, 24);
        PutCode(o, rkSpec.kHandler);
        for (int i = 0; i < 5; ++i) Put32(o, 0);
        Close(o, tStrf);
        Close(o, tStrl);
    }
    Close(o, tHdrl);
    if (rkSpec.uiJunkBetween > 0)
    {
        const size_t tJunk = Open(o, "JUNK");
        o.insert(o.end(), rkSpec.uiJunkBetween, 0);
        Close(o, tJunk);
        if (o.size() & 1) o.push_back(0);
    }
    const size_t tMovi = Open(o, "LIST");
    const size_t tMoviCode = o.size();
    PutCode(o, "movi");
    struct IndexEntry
    {
        std::string kID;
        uint32_t uiOffset;
        uint32_t uiSize;
    };
    std::vector<IndexEntry> kIndex;
    for (const AviChunk& rkChunk : rkSpec.kChunks)
    {
        size_t tRec = 0;
        if (rkSpec.bRecordLists)
        {
            tRec = Open(o, "LIST");
            PutCode(o, "rec ");
        }
        kIndex.push_back({rkChunk.kID, static_cast<uint32_t>(o.size() - tMoviCode),
                          static_cast<uint32_t>(rkChunk.kData.size())});
        const size_t tChunk = Open(o, rkChunk.kID);
        if (rkChunk.kID == "00dc")
        {
            kFile.kFrames.push_back(
                {static_cast<unsigned int>(o.size()), static_cast<unsigned int>(rkChunk.kData.size())});
        }
        o.insert(o.end(), rkChunk.kData.begin(), rkChunk.kData.end());
        Close(o, tChunk);
        if (o.size() & 1) o.push_back(0); // pad byte after an odd chunk
        if (rkSpec.bRecordLists) Close(o, tRec);
    }
    Close(o, tMovi);
    if (rkSpec.bIndex)
    {
        const size_t tIdx = Open(o, "idx1");
        for (const IndexEntry& rkEntry : kIndex)
        {
            PutCode(o, rkEntry.kID);
            Put32(o, 0x10);
            Put32(o, rkEntry.uiOffset);
            Put32(o, rkEntry.uiSize);
        }
        Close(o, tIdx);
    }
    Close(o, tRiff);
    return kFile;
}

/// Frames in "00dc" chunks, in order.
inline std::vector<AviChunk> FrameChunks(const std::vector<AviBytes>& rkFrames)
{
    std::vector<AviChunk> kChunks;
    for (const AviBytes& rkFrame : rkFrames) kChunks.push_back({"00dc", rkFrame});
    return kChunks;
}

} // namespace TestSupport

#endif // ONDRIVEL_TEST_MJPEG_AVI_WRITER_H
