// Runs a video file's bytes through the motion-JPEG decoder as the video
// control would, in place (as from a resource archive) and copied (as from
// a disk file), and checks what must hold for any input: either a refusal,
// or a frame table whose every entry lies inside the file, and frames that
// decode into a buffer of exactly the frame's size without touching the
// guard bytes behind it. Shared by the corruption tests and the fuzz target.
#ifndef ONDRIVEL_TEST_VIDEO_FILE_CHECK_H
#define ONDRIVEL_TEST_VIDEO_FILE_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GUICommonEnums.h"
#include "GUIVideoData.h"
#include "GUIVideoDecoderMJPEG.h"
#include "Zov_MemoryFile.h"
#include "Zov_ROMFile.h"

namespace TestSupport
{

/// Frames decoded per file at most, and the largest frame buffer the check
/// allocates (larger videos are parsed only).
constexpr unsigned int cuiVideoCheckFrames = 4;
constexpr unsigned long long cullVideoCheckBufferLimit = 256ull * 1024ull;

/// Empty when every rule held; otherwise what went wrong. rbParsed tells
/// whether Decode accepted the file (in place; the copy must agree).
inline std::string CheckVideoFile(const uint8_t* pubBytes, size_t tSize, bool& rbParsed)
{
    rbParsed = false;
    if (tSize > 0xFFFFFFFFu)
    {
        return std::string();
    }
    // Exact-size copies, so that the sanitizer sees a read past the end.
    std::vector<unsigned char> kInPlace(pubBytes, pubBytes + tSize);
    std::vector<unsigned char> kCopied(pubBytes, pubBytes + tSize);
    Zov_ROMFile kROM(kInPlace.empty() ? nullptr : kInPlace.data(), static_cast<Zov_UInt>(tSize));
    Zov_MemoryFile kMemory(kCopied.empty() ? nullptr : kCopied.data(), static_cast<Zov_UInt>(tSize), FS_READACCESS);

    CGUIVideoDecoderMJPEG kDecoder;
    CGUIVideoData kVideo;
    const bool bInPlace = kDecoder.Decode(kVideo, &kROM);
    CGUIVideoDecoderMJPEG kCopyDecoder;
    CGUIVideoData kCopyVideo;
    const bool bCopy = kCopyDecoder.Decode(kCopyVideo, &kMemory);
    if (bInPlace != bCopy)
    {
        return "in place and copied disagree";
    }
    rbParsed = bInPlace;
    if (!bInPlace)
    {
        return std::string();
    }
    if (tSize > 0 && kVideo.GetData() != kInPlace.data())
    {
        return "a file in memory is not used in place";
    }
    if (kVideo.GetDataLength() != tSize)
    {
        return "data length differs from the file";
    }
    if (kVideo.GetNumberOfFrames() > tSize / 8)
    {
        return "more frames than the file can hold";
    }
    for (unsigned int i = 0; i < kVideo.GetNumberOfFrames(); ++i)
    {
        const CGUIVideoData::Frames_t kFrame = kVideo.GetFrame(i);
        const CGUIVideoData::Frames_t kCopyFrame = kCopyVideo.GetFrame(i);
        if (kFrame.Offset != kCopyFrame.Offset || kFrame.Size != kCopyFrame.Size)
        {
            return "frame tables differ";
        }
        if (static_cast<unsigned long long>(kFrame.Offset) + kFrame.Size > tSize)
        {
            return "frame " + std::to_string(i) + " lies outside the file";
        }
    }
    // Decode the first frames into exactly sized buffers, 16-bit and 32-bit.
    const unsigned long long ullPixels = static_cast<unsigned long long>(kVideo.GetWidth()) * kVideo.GetHeight();
    if (ullPixels == 0 || 4 * ullPixels > cullVideoCheckBufferLimit)
    {
        return std::string();
    }
    const unsigned char aubGuard[8] = {0xA5, 0x5A, 0xA5, 0x5A, 0xA5, 0x5A, 0xA5, 0x5A};
    const struct
    {
        unsigned char ubBPP;
        CGUICommonEnums::ImageType_t eFormat;
    } akOutputs[] = {{2, CGUICommonEnums::RGB_565}, {4, CGUICommonEnums::BGRA_8888}};
    for (const auto& rkOutput : akOutputs)
    {
        kDecoder.SetBPP(rkOutput.ubBPP);
        kDecoder.SetDestinationFormat(rkOutput.eFormat);
        const size_t tBytes = static_cast<size_t>(ullPixels * rkOutput.ubBPP);
        std::vector<unsigned char> kBuffer(tBytes + sizeof(aubGuard));
        for (unsigned int i = 0; i < kVideo.GetNumberOfFrames() && i < cuiVideoCheckFrames; ++i)
        {
            for (size_t g = 0; g < sizeof(aubGuard); ++g) kBuffer[tBytes + g] = aubGuard[g];
            const CGUIVideoData::Frames_t kFrame = kVideo.GetFrame(i);
            kDecoder.DecodeFrame(kVideo.GetData() + kFrame.Offset, kFrame.Size, kBuffer.data());
            for (size_t g = 0; g < sizeof(aubGuard); ++g)
            {
                if (kBuffer[tBytes + g] != aubGuard[g])
                {
                    return "frame " + std::to_string(i) + " written past its buffer";
                }
            }
        }
    }
    return std::string();
}

} // namespace TestSupport

#endif // ONDRIVEL_TEST_VIDEO_FILE_CHECK_H
