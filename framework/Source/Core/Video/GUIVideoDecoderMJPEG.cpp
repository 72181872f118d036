#include "GUIVideoDecoderMJPEG.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

#include "GUITrace.h"
#include "GUIVideoData.h"
#include "Zov_File.h"

namespace
{
// A complete baseline JPEG image of 1 x 1 pixel whose only purpose is its
// tables: the standard quantisation tables scaled for quality 94 and the
// four standard Huffman tables. Motion-JPEG frames leave the Huffman tables
// out and are decoded with these.
const unsigned char caubHuffmanTable[CGUIVideoDecoderMJPEG::HUFFMAN_TABLE_LENGTH] = {
    // SOI
    0xFF, 0xD8,
    // APP0: "JFIF", version 1.1, 96 x 96 dots per inch, no thumbnail
    0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x01, 0x00, 0x60, 0x00, 0x60,
    0x00, 0x00,
    // DQT table 0: luminance, quality 94
    0xFF, 0xDB, 0x00, 0x43, 0x00, 0x02, 0x01, 0x01, 0x02, 0x01, 0x01, 0x02, 0x02, 0x02, 0x02, 0x02,
    0x02, 0x02, 0x02, 0x03, 0x05, 0x03, 0x03, 0x03, 0x03, 0x03, 0x06, 0x04, 0x04, 0x03, 0x05, 0x07,
    0x06, 0x07, 0x07, 0x07, 0x06, 0x07, 0x07, 0x08, 0x09, 0x0B, 0x09, 0x08, 0x08, 0x0A, 0x08, 0x07,
    0x07, 0x0A, 0x0D, 0x0A, 0x0A, 0x0B, 0x0C, 0x0C, 0x0C, 0x0C, 0x07, 0x09, 0x0E, 0x0F, 0x0D, 0x0C,
    0x0E, 0x0B, 0x0C, 0x0C, 0x0C,
    // DQT table 1: chrominance, quality 94
    0xFF, 0xDB, 0x00, 0x43, 0x01, 0x02, 0x02, 0x02, 0x03, 0x03, 0x03, 0x06, 0x03, 0x03, 0x06, 0x0C,
    0x08, 0x07, 0x08, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
    0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
    0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
    0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
    // SOF0: 8 bits, 1 x 1, components 1 (2 x 2, table 0), 2 and 3 (1 x 1, table 1)
    0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x01, 0x00, 0x01, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01,
    0x03, 0x11, 0x01,
    // DHT DC table 0 (luminance)
    0xFF, 0xC4, 0x00, 0x1F, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
    0x0B,
    // DHT AC table 0 (luminance)
    0xFF, 0xC4, 0x00, 0xB5, 0x10, 0x00, 0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04,
    0x04, 0x00, 0x00, 0x01, 0x7D, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41,
    0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1,
    0xC1, 0x15, 0x52, 0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19,
    0x1A, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44,
    0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83, 0x84,
    0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2,
    0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9,
    0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7,
    0xD8, 0xD9, 0xDA, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3,
    0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA,
    // DHT DC table 1 (chrominance)
    0xFF, 0xC4, 0x00, 0x1F, 0x01, 0x00, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
    0x0B,
    // DHT AC table 1 (chrominance)
    0xFF, 0xC4, 0x00, 0xB5, 0x11, 0x00, 0x02, 0x01, 0x02, 0x04, 0x04, 0x03, 0x04, 0x07, 0x05, 0x04,
    0x04, 0x00, 0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12,
    0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1,
    0x09, 0x23, 0x33, 0x52, 0xF0, 0x15, 0x62, 0x72, 0xD1, 0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1,
    0x17, 0x18, 0x19, 0x1A, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43,
    0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63,
    0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x82,
    0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7,
    0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5,
    0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF2, 0xF3,
    0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA,
    // SOS: components 1 (tables 0/0), 2 and 3 (tables 1/1), spectral range 0 to 63
    0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00,
    // six bytes of scan data
    0xFD, 0xFC, 0xA2, 0x8A, 0x28, 0x03,
    // EOI
    0xFF, 0xD9,
};

/// Bytes of the fixed part of the layout: the RIFF and list headers, the
/// main header and the first stream header end at offset 160.
const unsigned int cuiFixedLayoutEnd = 160;

bool FourCCAt(const unsigned char* pubData, unsigned long long ullSize, unsigned long long ullPos, const char* pcCode)
{
    return ullPos + 4 <= ullSize && std::memcmp(pubData + ullPos, pcCode, 4) == 0;
}

/// The caller has checked that the four bytes lie inside the data.
unsigned int U32At(const unsigned char* pubData, unsigned long long ullPos)
{
    const unsigned char* p = pubData + ullPos;
    return static_cast<unsigned int>(p[0]) | (static_cast<unsigned int>(p[1]) << 8) |
           (static_cast<unsigned int>(p[2]) << 16) | (static_cast<unsigned int>(p[3]) << 24);
}

unsigned short U16At(const unsigned char* pubData, unsigned long long ullPos)
{
    return static_cast<unsigned short>(pubData[ullPos] | (pubData[ullPos + 1] << 8));
}

void ReadMainHeader(const unsigned char* pubData, CGUIVideoDecoderMJPEG::AVIHeader_t& rkHeader)
{
    unsigned int* const apuiFields[] = {
        &rkHeader.MicroSecPerFrame, &rkHeader.MaxBytesPerSec,      &rkHeader.PaddingGranularity,
        &rkHeader.Flags,            &rkHeader.TotalFrames,         &rkHeader.InitialFrames,
        &rkHeader.Streams,          &rkHeader.SuggestedBufferSize, &rkHeader.Width,
        &rkHeader.Height,           &rkHeader.Reserved[0],         &rkHeader.Reserved[1],
        &rkHeader.Reserved[2],      &rkHeader.Reserved[3]};
    for (unsigned int i = 0; i < sizeof(apuiFields) / sizeof(apuiFields[0]); ++i)
    {
        *apuiFields[i] = U32At(pubData, 4ull * i);
    }
}

void ReadStreamHeader(const unsigned char* pubData, CGUIVideoDecoderMJPEG::StreamHeader_t& rkHeader)
{
    std::memcpy(rkHeader.FccType, pubData, 4);
    std::memcpy(rkHeader.FccHandler, pubData + 4, 4);
    rkHeader.Flags = U32At(pubData, 8);
    rkHeader.Priority = U16At(pubData, 12);
    rkHeader.Language = U16At(pubData, 14);
    unsigned int* const apuiFields[] = {
        &rkHeader.InitialFrames, &rkHeader.Scale,   &rkHeader.Rate,    &rkHeader.Start,
        &rkHeader.Length,        &rkHeader.SuggestedBufferSize, &rkHeader.Quality, &rkHeader.SampleRate};
    for (unsigned int i = 0; i < sizeof(apuiFields) / sizeof(apuiFields[0]); ++i)
    {
        *apuiFields[i] = U32At(pubData, 16ull + 4ull * i);
    }
    std::memcpy(rkHeader.Rect, pubData + 48, 4);
}

/// The JPEG library's error manager with the jump point of the running
/// frame and the text of the error that ended it.
struct ErrorManager_t
{
    jpeg_error_mgr pub;
    jmp_buf kJump;
    char acMessage[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr pkInfo)
{
    ErrorManager_t* pkError = reinterpret_cast<ErrorManager_t*>(pkInfo->err);
    (*pkError->pub.format_message)(pkInfo, pkError->acMessage);
    std::longjmp(pkError->kJump, 1);
}

/// Warnings (corrupt entropy data and the like) leave a picture the library
/// filled in as well as it could: shown rather than dropped, and not traced.
void SilentOutput(j_common_ptr) {}

/// The whole frame is handed over at once: a request for more means the
/// frame ended early, and a skip past its end too.
struct MemorySource_t
{
    jpeg_source_mgr pub;
};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr pkInfo)
{
    ERREXIT(pkInfo, JERR_INPUT_EMPTY);
    return FALSE;
}

void SkipInputData(j_decompress_ptr pkInfo, long lCount)
{
    if (lCount < 1)
    {
        return;
    }
    jpeg_source_mgr* pkSource = pkInfo->src;
    if (static_cast<unsigned long>(lCount) > pkSource->bytes_in_buffer)
    {
        ERREXIT(pkInfo, JERR_INPUT_EMPTY);
    }
    pkSource->next_input_byte += lCount;
    pkSource->bytes_in_buffer -= static_cast<size_t>(lCount);
}

void TermSource(j_decompress_ptr) {}

void PointSourceAt(j_decompress_ptr pkInfo, const unsigned char* pubData, unsigned int uiLength)
{
    pkInfo->src->next_input_byte = pubData;
    pkInfo->src->bytes_in_buffer = uiLength;
}

/// A 16-bit pixel in native byte order, at any address.
inline void Store16(unsigned char* pubDest, unsigned int uiValue)
{
    const unsigned short usValue = static_cast<unsigned short>(uiValue);
    std::memcpy(pubDest, &usValue, 2);
}

/// Writes the uiWidth RGB pixels of a decoded line in the destination
/// format.
void ConvertLine(const unsigned char* pubRGB, unsigned char* pubDest, unsigned int uiWidth, bool b16BitColor,
                 CGUICommonEnums::ImageType_t eFormat)
{
    if (b16BitColor)
    {
        switch (eFormat)
        {
        case CGUICommonEnums::RGB_565:
            for (unsigned int x = 0; x < uiWidth; ++x, pubRGB += 3, pubDest += 2)
            {
                Store16(pubDest,
                        ((pubRGB[0] << 8) & 0xF800) | ((pubRGB[1] << 3) & 0x07E0) | ((pubRGB[2] >> 3) & 0x001F));
            }
            break;
        case CGUICommonEnums::ABGR_4444:
            // Alpha in the top nibble, then blue, green and red, as the
            // framework's image loader packs this format.
            for (unsigned int x = 0; x < uiWidth; ++x, pubRGB += 3, pubDest += 2)
            {
                Store16(pubDest, 0xF000 | ((pubRGB[2] & 0xF0) << 4) | (pubRGB[1] & 0xF0) | (pubRGB[0] >> 4));
            }
            break;
        default:
            std::memset(pubDest, 0, 2u * uiWidth);
            break;
        }
        return;
    }
    switch (eFormat)
    {
    case CGUICommonEnums::LUM_8:
        // 0.299 R + 0.587 G + 0.114 B, truncated: exact in integers, where
        // floating point falls just short of some whole values (171 of
        // R, G, B = 3, 249, 210 would become 170).
        for (unsigned int x = 0; x < uiWidth; ++x, pubRGB += 3)
        {
            *pubDest++ = static_cast<unsigned char>((299u * pubRGB[0] + 587u * pubRGB[1] + 114u * pubRGB[2]) / 1000u);
        }
        break;
    case CGUICommonEnums::RGB_888:
        std::memcpy(pubDest, pubRGB, 3u * uiWidth);
        break;
    case CGUICommonEnums::BGR_888:
        for (unsigned int x = 0; x < uiWidth; ++x, pubRGB += 3, pubDest += 3)
        {
            pubDest[0] = pubRGB[2], pubDest[1] = pubRGB[1], pubDest[2] = pubRGB[0];
        }
        break;
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::RGB_8888:
        for (unsigned int x = 0; x < uiWidth; ++x, pubRGB += 3, pubDest += 4)
        {
            pubDest[0] = 255, pubDest[1] = pubRGB[0], pubDest[2] = pubRGB[1], pubDest[3] = pubRGB[2];
        }
        break;
    case CGUICommonEnums::ABGR_8888:
        for (unsigned int x = 0; x < uiWidth; ++x, pubRGB += 3, pubDest += 4)
        {
            pubDest[0] = 255, pubDest[1] = pubRGB[2], pubDest[2] = pubRGB[1], pubDest[3] = pubRGB[0];
        }
        break;
    case CGUICommonEnums::RGBA_8888:
        for (unsigned int x = 0; x < uiWidth; ++x, pubRGB += 3, pubDest += 4)
        {
            pubDest[0] = pubRGB[0], pubDest[1] = pubRGB[1], pubDest[2] = pubRGB[2], pubDest[3] = 255;
        }
        break;
    case CGUICommonEnums::BGRA_8888:
        for (unsigned int x = 0; x < uiWidth; ++x, pubRGB += 3, pubDest += 4)
        {
            pubDest[0] = pubRGB[2], pubDest[1] = pubRGB[1], pubDest[2] = pubRGB[0], pubDest[3] = 255;
        }
        break;
    default:
        std::memset(pubDest, 255, 4u * uiWidth);
        break;
    }
}

/// Why a frame was skipped without an error of the library.
enum FrameRefusal_t
{
    FRAME_DECODED = 0,
    FRAME_LIBRARY_ERROR,
    FRAME_OTHER_SIZE
};
} // namespace

struct CGUIVideoDecoderMJPEG::Decompressor_t
{
    jpeg_decompress_struct kInfo;
    ErrorManager_t kError;
    bool bCreated;
};

namespace
{
/// Ends the frame: a kept decompressor goes back to its start (tables
/// kept, the frame's memory freed), any other is destroyed.
void EndDecompressor(CGUIVideoDecoderMJPEG::Decompressor_t& rkJpeg, bool bKeep)
{
    if (bKeep)
    {
        jpeg_abort_decompress(&rkJpeg.kInfo);
    }
    else
    {
        jpeg_destroy_decompress(&rkJpeg.kInfo);
        rkJpeg.bCreated = false;
    }
}

/// Decodes one frame with rkJpeg. Between the jump point and the library's
/// jump back no object with a destructor may live: everything here is
/// plain data, and the caller traces.
int RunDecompressor(CGUIVideoDecoderMJPEG::Decompressor_t& rkJpeg, const unsigned char* pubTables,
                    unsigned int uiTablesLength, const unsigned char* pubData, unsigned int uiLength,
                    unsigned char* pubDest, unsigned char* pubScanLine, unsigned int uiWidth, unsigned int uiHeight,
                    bool b16BitColor, CGUICommonEnums::ImageType_t eFormat, unsigned int uiLineBytes, bool bKeep)
{
    j_decompress_ptr pkInfo = &rkJpeg.kInfo;
    if (setjmp(rkJpeg.kError.kJump))
    {
        EndDecompressor(rkJpeg, bKeep);
        return FRAME_LIBRARY_ERROR;
    }
    if (!rkJpeg.bCreated)
    {
        pkInfo->err = jpeg_std_error(&rkJpeg.kError.pub);
        rkJpeg.kError.pub.error_exit = ErrorExit;
        rkJpeg.kError.pub.output_message = SilentOutput;
        // Destroying a decompressor whose creation failed half-way is safe.
        rkJpeg.bCreated = true;
        jpeg_create_decompress(pkInfo);
        // Whole-image buffers (progressive frames) beyond a frame's size fail
        // the frame instead of exhausting the heap.
        pkInfo->mem->max_memory_to_use = static_cast<long>(2 * CGUIVideoData::MAX_FRAME_BYTES);
        j_common_ptr pkCommon = reinterpret_cast<j_common_ptr>(pkInfo);
        MemorySource_t* pkSource = static_cast<MemorySource_t*>(
            (*pkInfo->mem->alloc_small)(pkCommon, JPOOL_PERMANENT, sizeof(MemorySource_t)));
        pkSource->pub.init_source = InitSource;
        pkSource->pub.fill_input_buffer = FillInputBuffer;
        pkSource->pub.skip_input_data = SkipInputData;
        pkSource->pub.resync_to_restart = jpeg_resync_to_restart;
        pkSource->pub.term_source = TermSource;
        pkInfo->src = &pkSource->pub;
    }
    else
    {
        // A kept decompressor starts over; its tables stay loaded.
        jpeg_abort_decompress(pkInfo);
    }
    if (uiTablesLength > 0)
    {
        PointSourceAt(pkInfo, pubTables, uiTablesLength);
        jpeg_read_header(pkInfo, FALSE);
        // Back to the start without touching the library's inner state: the
        // tables just read stay for the frame's header.
        jpeg_abort_decompress(pkInfo);
    }
    PointSourceAt(pkInfo, pubData, uiLength);
    jpeg_read_header(pkInfo, TRUE);
    // Colour frames have three components; greyscale frames have one, and
    // the library's RGB output repeats its value in R, G and B.
    if (pkInfo->image_width != uiWidth || pkInfo->image_height != uiHeight ||
        (pkInfo->num_components != 3 && pkInfo->num_components != 1))
    {
        EndDecompressor(rkJpeg, bKeep);
        return FRAME_OTHER_SIZE;
    }
    pkInfo->dct_method = JDCT_FLOAT;
    pkInfo->out_color_space = JCS_RGB;
    pkInfo->scale_num = 1;
    pkInfo->scale_denom = 1;
    jpeg_start_decompress(pkInfo);
    if (pkInfo->output_width != uiWidth || pkInfo->output_height != uiHeight || pkInfo->output_components != 3)
    {
        ERREXIT(pkInfo, JERR_BAD_STATE);
    }
    JSAMPROW pkRow = pubScanLine;
    while (pkInfo->output_scanline < pkInfo->output_height)
    {
        // The destination's lines follow each other without gaps.
        unsigned char* pubLine = pubDest + static_cast<size_t>(pkInfo->output_scanline) * uiLineBytes;
        if (jpeg_read_scanlines(pkInfo, &pkRow, 1) != 1)
        {
            ERREXIT(pkInfo, JERR_INPUT_EMPTY);
        }
        ConvertLine(pubScanLine, pubLine, uiWidth, b16BitColor, eFormat);
    }
    jpeg_finish_decompress(pkInfo);
    EndDecompressor(rkJpeg, bKeep);
    return FRAME_DECODED;
}
} // namespace

CGUIVideoDecoderMJPEG::CGUIVideoDecoderMJPEG()
    : m_pkScanLineBuffer(nullptr), m_uiCurrentFrame(0), m_uiCurrentOffset(0), m_uiOffsetOfFirstFrame(0),
      m_uiOffsetOfLastFrameEnd(0), m_b16BitColor(false), m_eDestinationFormat(CGUICommonEnums::BGRA_8888),
      m_pkHuffmanTable(nullptr), m_uiHuffmanTableLength(0), m_uiIndexCount(0), m_pkIndexEntries(nullptr),
      m_uiWidth(0), m_uiHeight(0), m_ubBPP(4), m_bKeepDecompressor(false), m_pkDecompressor(nullptr)
{
    m_pkHuffmanTable = new (std::nothrow) unsigned char[HUFFMAN_TABLE_LENGTH];
    if (m_pkHuffmanTable == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "Init: no memory left for huffman-tables\n");
        return;
    }
    std::memcpy(m_pkHuffmanTable, caubHuffmanTable, HUFFMAN_TABLE_LENGTH);
    m_uiHuffmanTableLength = HUFFMAN_TABLE_LENGTH;
}

CGUIVideoDecoderMJPEG::~CGUIVideoDecoderMJPEG()
{
    FreeDecompressor();
    delete[] m_pkHuffmanTable;
    delete[] m_pkScanLineBuffer;
    delete[] m_pkIndexEntries;
}

void CGUIVideoDecoderMJPEG::FreeDecompressor()
{
    if (m_pkDecompressor != nullptr)
    {
        if (m_pkDecompressor->bCreated)
        {
            jpeg_destroy_decompress(&m_pkDecompressor->kInfo);
        }
        delete m_pkDecompressor;
        m_pkDecompressor = nullptr;
    }
}

void CGUIVideoDecoderMJPEG::SetBPP(const unsigned char& ubBPP)
{
    m_ubBPP = ubBPP;
    m_b16BitColor = (ubBPP == 2);
}

void CGUIVideoDecoderMJPEG::SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat)
{
    m_eDestinationFormat = eFormat;
}

void CGUIVideoDecoderMJPEG::SetKeepDecompressor(bool bKeep)
{
    if (!bKeep)
    {
        FreeDecompressor();
    }
    m_bKeepDecompressor = bKeep;
}

unsigned int CGUIVideoDecoderMJPEG::GetOutputBytesPerPixel() const
{
    if (m_b16BitColor)
    {
        return 2;
    }
    switch (m_eDestinationFormat)
    {
    case CGUICommonEnums::LUM_8:
        return 1;
    case CGUICommonEnums::RGB_888:
    case CGUICommonEnums::BGR_888:
        return 3;
    default:
        return 4;
    }
}

bool CGUIVideoDecoderMJPEG::Decode(CGUIVideoData& rkVideo, Zov_File* pkFile)
{
    if (pkFile == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: no file\n");
        return false;
    }
    // Nothing of an earlier video may size the next frame: no frame decodes
    // until this file has parsed.
    delete[] m_pkScanLineBuffer;
    m_pkScanLineBuffer = nullptr;
    m_uiWidth = 0;
    m_uiHeight = 0;
    const unsigned int uiSize = pkFile->GetFilesize();
    rkVideo.DeleteData();
    const unsigned char* pubInPlace = pkFile->GetConstantData();
    unsigned char* pubData = nullptr;
    if (pubInPlace != nullptr)
    {
        // A file of a resource archive is used where it lies.
        pubData = const_cast<unsigned char*>(pubInPlace);
        rkVideo.SetDeleteDataOnDestruction(false);
    }
    else
    {
        pubData = new (std::nothrow) unsigned char[uiSize == 0 ? 1 : uiSize];
        if (pubData == nullptr)
        {
            GUILOG(GUI_TRACE_ERROR, "SetData: no memory left for the video data\n");
            return false;
        }
        rkVideo.SetDeleteDataOnDestruction(true);
        rkVideo.SetData(pubData);
        pkFile->Seek(0, 0);
        if (pkFile->Read8(pubData, uiSize) != uiSize)
        {
            GUILOG(GUI_TRACE_DEBUG, "SetData: could not read the file\n");
            rkVideo.DeleteData();
            return false;
        }
    }
    rkVideo.SetData(pubData);
    rkVideo.SetDataLength(uiSize);

    AVIHeader_t kHeader;
    if (!ParseHeaders(pubData, uiSize, kHeader))
    {
        return false;
    }
    m_uiCurrentFrame = 0;
    rkVideo.SetWidth(kHeader.Width);
    rkVideo.SetHeight(kHeader.Height);
    rkVideo.SetBytesPerPixel(4);
    rkVideo.SetMicroSecondsPerFrame(kHeader.MicroSecPerFrame);
    if (!rkVideo.SetNumberOfFrames(kHeader.TotalFrames))
    {
        GUILOG(GUI_TRACE_ERROR, "SetData: no memory left for the frame table\n");
        return false;
    }
    FillFrameOffsets(rkVideo, kHeader.TotalFrames);

    // At most 65535 x 4 bytes: the side was checked with the header.
    const unsigned long long ullLine = 4ull * kHeader.Width;
    if (ullLine > 0)
    {
        m_pkScanLineBuffer = new (std::nothrow) unsigned char[static_cast<size_t>(ullLine)];
        if (m_pkScanLineBuffer == nullptr)
        {
            GUILOG(GUI_TRACE_ERROR, "SetData: no memory left for the scan line\n");
            return false;
        }
    }
    m_uiWidth = kHeader.Width;
    m_uiHeight = kHeader.Height;
    return true;
}

bool CGUIVideoDecoderMJPEG::ParseHeaders(const unsigned char* pubData, unsigned int uiSize, AVIHeader_t& rkHeader)
{
    const unsigned long long ullSize = uiSize;
    if (!FourCCAt(pubData, ullSize, 0, "RIFF"))
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: RIFF header not found\n");
        return false;
    }
    if (ullSize < 8 || static_cast<unsigned long long>(U32At(pubData, 4)) + 8 != ullSize)
    {
        GUILOG(GUI_TRACE_ERROR, "SetData: Incorrect filesize\n");
        return false;
    }
    if (ullSize < cuiFixedLayoutEnd)
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: file too short\n");
        return false;
    }
    struct
    {
        unsigned int uiOffset;
        const char* pcCode;
        const char* pcMessage;
    } const akFixed[] = {
        {8, "AVI ", "SetData: AVI header not found\n"}, {12, "LIST", "SetData: AVI LIST not found\n"},
        {20, "hdrl", "SetData: hdrl not found\n"},      {24, "avih", "SetData: avih not found\n"},
        {88, "LIST", "SetData: AVI LIST2 not found\n"}, {96, "strl", "SetData: strl not found\n"},
        {100, "strh", "SetData: strh not found\n"},
    };
    for (const auto& rkFixed : akFixed)
    {
        if (!FourCCAt(pubData, ullSize, rkFixed.uiOffset, rkFixed.pcCode))
        {
            GUILOG(GUI_TRACE_DEBUG, rkFixed.pcMessage);
            return false;
        }
    }
    ReadMainHeader(pubData + 32, rkHeader);
    StreamHeader_t kStream;
    ReadStreamHeader(pubData + 108, kStream);
    if (std::memcmp(kStream.FccType, "vids", 4) != 0)
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: vids not found\n");
        return false;
    }
    if (std::memcmp(kStream.FccHandler, "MJPG", 4) != 0 && std::memcmp(kStream.FccHandler, "mjpg", 4) != 0)
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: no MJPEG-content found\n");
        return false;
    }
    if (rkHeader.Streams == 0)
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: no stream\n");
        return false;
    }
    // A frame entry takes 8 bytes of the table and at least 8 of the file:
    // a count the file cannot hold would only size a useless table.
    if (rkHeader.TotalFrames > uiSize / 8)
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: frame count exceeds the file\n");
        return false;
    }
    if (rkHeader.Width > MAX_FRAME_SIDE || rkHeader.Height > MAX_FRAME_SIDE)
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: frame size too large\n");
        return false;
    }

    // The movie list: chunk after chunk behind the header list. Behind a
    // chunk of odd size a zero pad byte is stepped over; writers that leave
    // the pad out go on with the next chunk's code, which is never zero.
    unsigned long long ullPos = static_cast<unsigned long long>(U32At(pubData, 16)) + 20;
    while (!FourCCAt(pubData, ullSize, ullPos + 8, "movi"))
    {
        if (ullPos + 8 > ullSize)
        {
            GUILOG(GUI_TRACE_DEBUG, "SetData: movi not found\n");
            return false;
        }
        const unsigned long long ullChunkSize = U32At(pubData, ullPos + 4);
        ullPos += ullChunkSize + 8;
        if ((ullChunkSize & 1) != 0 && ullPos < ullSize && pubData[ullPos] == 0)
        {
            ++ullPos;
        }
    }
    const unsigned long long ullMovieSize = U32At(pubData, ullPos + 4);
    if (ullPos + 8 + ullMovieSize > ullSize)
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: movi list exceeds the file\n");
        return false;
    }
    if (!ReadIndex(pubData, uiSize, ullPos + ullMovieSize + 8))
    {
        return false;
    }
    // Both lie inside the file, so they fit in 32 bits.
    m_uiCurrentOffset = static_cast<unsigned int>(ullPos);
    m_uiOffsetOfFirstFrame = static_cast<unsigned int>(ullPos + 12);
    m_uiOffsetOfLastFrameEnd = static_cast<unsigned int>(ullPos + 8 + ullMovieSize);
    return true;
}

bool CGUIVideoDecoderMJPEG::ReadIndex(const unsigned char* pubData, unsigned int uiSize, unsigned long long ullIndexPos)
{
    delete[] m_pkIndexEntries;
    m_pkIndexEntries = nullptr;
    m_uiIndexCount = 0;
    const unsigned long long ullSize = uiSize;
    if (ullIndexPos + 8 > ullSize || !FourCCAt(pubData, ullSize, ullIndexPos, "idx1"))
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: idx1 not found\n");
        return true;
    }
    const unsigned int uiCount = U32At(pubData, ullIndexPos + 4) / 16;
    const unsigned long long ullFirst = ullIndexPos + 8;
    if (ullFirst + 16ull * uiCount > ullSize)
    {
        GUILOG(GUI_TRACE_DEBUG, "SetData: idx1 exceeds the file\n");
        return false;
    }
    if (uiCount == 0)
    {
        return true;
    }
    m_pkIndexEntries = new (std::nothrow) AVIIndexEntry_t[uiCount];
    if (m_pkIndexEntries == nullptr)
    {
        // The index is not needed to play the video.
        GUILOG(GUI_TRACE_DEBUG, "SetData: no memory left for idx1, going on without\n");
        return true;
    }
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const unsigned long long ullEntry = ullFirst + 16ull * i;
        m_pkIndexEntries[i].ChunkIndex = U16At(pubData, ullEntry);
        m_pkIndexEntries[i].ChunkID = U16At(pubData, ullEntry + 2);
        m_pkIndexEntries[i].Flags = U32At(pubData, ullEntry + 4);
        m_pkIndexEntries[i].ChunkOffset = U32At(pubData, ullEntry + 8);
        m_pkIndexEntries[i].ChunkLength = U32At(pubData, ullEntry + 12);
    }
    m_uiIndexCount = uiCount;
    return true;
}

void CGUIVideoDecoderMJPEG::FillFrameOffsets(CGUIVideoData& rkVideo, const unsigned int& uiCount)
{
    const unsigned char* pubData = rkVideo.GetData();
    if (pubData == nullptr)
    {
        return;
    }
    const unsigned long long ullLength = rkVideo.GetDataLength();
    unsigned long long ullOffset = m_uiOffsetOfFirstFrame;
    unsigned int uiFrame = 0;
    while (uiFrame < uiCount)
    {
        // Record lists ("LIST" "rec ") are entered: their chunks follow.
        while (ullOffset + 12 <= ullLength && U32At(pubData, ullOffset) == LISTck)
        {
            ullOffset += 12;
        }
        if (ullOffset + 8 > ullLength)
        {
            // The chunks ran out before the announced count: the rest of
            // the table stays {0, 0}.
            return;
        }
        const unsigned long long ullChunkSize = U32At(pubData, ullOffset + 4);
        // A chunk that ends exactly at the end of the file is whole. One that
        // runs past it ends the table: the frames found before it play, the
        // rest of the table stays {0, 0}.
        if (ullOffset + 8 + ullChunkSize > ullLength)
        {
            GUILOG(GUI_TRACE_DEBUG, "SetData: chunk exceeds the file, the frames before it are kept\n");
            return;
        }
        if (U16At(pubData, ullOffset) == STREAM0 && U16At(pubData, ullOffset + 2) == TYPEDC)
        {
            rkVideo.SetFrameOffset(uiFrame, static_cast<unsigned int>(ullOffset + 8),
                                   static_cast<unsigned int>(ullChunkSize));
            ++uiFrame;
        }
        // The next chunk starts at an even offset.
        ullOffset = (ullOffset + ullChunkSize + 9) & ~1ull;
    }
}

bool CGUIVideoDecoderMJPEG::DecodeFrame(const unsigned char* pubData, const unsigned int& uiLength,
                                        unsigned char* pubDestination)
{
    if (uiLength == 0 || pubData == nullptr || pubDestination == nullptr || m_pkScanLineBuffer == nullptr)
    {
        return false;
    }
    if (GetOutputBytesPerPixel() > m_ubBPP)
    {
        GUILOG(GUI_TRACE_DEBUG, "DecodeFrame: the destination format needs more bytes per pixel than the buffer has\n");
        return false;
    }
    if (m_pkDecompressor == nullptr)
    {
        m_pkDecompressor = new (std::nothrow) Decompressor_t();
        if (m_pkDecompressor == nullptr)
        {
            GUILOG(GUI_TRACE_ERROR, "DecodeFrame: no memory left for the decompressor\n");
            return false;
        }
    }
    const int iResult = RunDecompressor(*m_pkDecompressor, m_pkHuffmanTable, m_uiHuffmanTableLength, pubData, uiLength,
                                        pubDestination, m_pkScanLineBuffer, m_uiWidth, m_uiHeight, m_b16BitColor,
                                        m_eDestinationFormat, GetOutputBytesPerPixel() * m_uiWidth,
                                        m_bKeepDecompressor);
    if (iResult == FRAME_LIBRARY_ERROR)
    {
        GUILOG(GUI_TRACE_DEBUG,
               Zov_String("DecodeFrame: frame skipped: ") + m_pkDecompressor->kError.acMessage + "\n");
    }
    else if (iResult == FRAME_OTHER_SIZE)
    {
        GUILOG(GUI_TRACE_DEBUG, "DecodeFrame: frame skipped, its size or components differ from the video's\n");
    }
    if (!m_bKeepDecompressor)
    {
        delete m_pkDecompressor;
        m_pkDecompressor = nullptr;
    }
    return iResult == FRAME_DECODED;
}
