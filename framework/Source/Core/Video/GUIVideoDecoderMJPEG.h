#ifndef GUI_VIDEO_DECODER_MJPEG_H
#define GUI_VIDEO_DECODER_MJPEG_H

#include "GUIVideoDecoder.h"

/// Motion-JPEG video in AVI files.
///
/// Decode checks the RIFF structure and fills the video data with the frame
/// size, the frame rate and a table of the "00dc" chunks of the movie list.
/// Every byte of the file is outside input: each read at a fixed or
/// computed offset is checked against the file's length first, in 64-bit
/// arithmetic, and a file that does not fit is refused with a trace line.
///
/// DecodeFrame decodes one JPEG frame with libjpeg into the destination
/// format. Frames carry no Huffman tables of their own as a rule: the
/// decompressor first reads the standard tables from a built-in 1 x 1
/// image and keeps them for the frame. A frame that is broken (truncated,
/// corrupt), or whose size or component count differs from the file's
/// header, is skipped with a trace line; the destination is never written
/// outside width x height x bytes per pixel.
class CGUIVideoDecoderMJPEG : public CGUIVideoDecoder
{
public:
    /// "00" and "dc" read as little-endian 16-bit values, and "LIST" as a
    /// 32-bit one.
    static constexpr unsigned short STREAM0 = 0x3030;
    static constexpr unsigned short TYPEDC = 0x6364;
    static constexpr unsigned int LISTck = 0x5453494C;
    /// Length of the built-in JPEG image that holds the standard tables.
    static constexpr unsigned int HUFFMAN_TABLE_LENGTH = 631;
    /// Largest frame side a JPEG file can describe.
    static constexpr unsigned int MAX_FRAME_SIDE = 65535;

    /// Main header "avih" (56 bytes in the file).
    struct AVIHeader_t
    {
        unsigned int MicroSecPerFrame;
        unsigned int MaxBytesPerSec;
        unsigned int PaddingGranularity;
        unsigned int Flags;
        unsigned int TotalFrames;
        unsigned int InitialFrames;
        unsigned int Streams;
        unsigned int SuggestedBufferSize;
        unsigned int Width;
        unsigned int Height;
        unsigned int Reserved[4];
    };

    /// Stream header "strh" (52 bytes in the file).
    struct StreamHeader_t
    {
        char FccType[4];
        char FccHandler[4];
        unsigned int Flags;
        unsigned short Priority;
        unsigned short Language;
        unsigned int InitialFrames;
        unsigned int Scale;
        unsigned int Rate;
        unsigned int Start;
        unsigned int Length;
        unsigned int SuggestedBufferSize;
        unsigned int Quality;
        unsigned int SampleRate;
        unsigned char Rect[4];
    };

    /// One entry of the "idx1" chunk (16 bytes in the file).
    struct AVIIndexEntry_t
    {
        unsigned short ChunkIndex;
        unsigned short ChunkID;
        unsigned int Flags;
        unsigned int ChunkOffset;
        unsigned int ChunkLength;
    };

    CGUIVideoDecoderMJPEG();
    ~CGUIVideoDecoderMJPEG() override;

    bool Decode(CGUIVideoData& rkVideo, Zov_File* pkFile) override;
    bool DecodeFrame(const unsigned char* pubData, const unsigned int& uiLength,
                     unsigned char* pubDestination) override;
    void SetBPP(const unsigned char& ubBPP) override;
    void SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat) override;

    /// Bytes per pixel that DecodeFrame writes for the current settings:
    /// 2 for the 16-bit output, else 1 (LUM_8), 3 (RGB_888, BGR_888) or 4.
    unsigned int GetOutputBytesPerPixel() const;

    /// By default every frame gets a decompressor of its own, created and
    /// destroyed around it. Kept, one decompressor serves every frame (the
    /// standard tables are read into it again for each frame, so that a
    /// frame with tables of its own does not change the next one).
    void SetKeepDecompressor(bool bKeep);

    /// The "idx1" entries read by the last Decode (kept, not used).
    unsigned int GetIndexCount() const { return m_uiIndexCount; }
    const AVIIndexEntry_t* GetIndexEntries() const { return m_pkIndexEntries; }
    /// The built-in JPEG image with the standard tables (null when it could
    /// not be allocated).
    const unsigned char* GetHuffmanTable() const { return m_pkHuffmanTable; }
    unsigned int GetHuffmanTableLength() const { return m_uiHuffmanTableLength; }

    /// libjpeg's state of one decompressor (defined with the decoder).
    struct Decompressor_t;

private:
    CGUIVideoDecoderMJPEG(const CGUIVideoDecoderMJPEG&);
    CGUIVideoDecoderMJPEG& operator=(const CGUIVideoDecoderMJPEG&);

    /// Enters the "00dc" chunks of the movie list into the frame table, at
    /// most uiCount of them; every entry lies inside the data. A chunk whose
    /// size runs past the end of the data ends the table (with a trace line)
    /// and the frames before it stay.
    void FillFrameOffsets(CGUIVideoData& rkVideo, const unsigned int& uiCount);
    /// Checks the fixed part of the layout and finds the movie list; false
    /// with a trace line when the file does not fit.
    bool ParseHeaders(const unsigned char* pubData, unsigned int uiSize, AVIHeader_t& rkHeader);
    bool ReadIndex(const unsigned char* pubData, unsigned int uiSize, unsigned long long ullIndexPos);
    void FreeDecompressor();

    unsigned char* m_pkScanLineBuffer;
    unsigned int m_uiCurrentFrame;
    unsigned int m_uiCurrentOffset;
    unsigned int m_uiOffsetOfFirstFrame;
    unsigned int m_uiOffsetOfLastFrameEnd;
    bool m_b16BitColor;
    CGUICommonEnums::ImageType_t m_eDestinationFormat;
    unsigned char* m_pkHuffmanTable;
    unsigned int m_uiHuffmanTableLength;
    unsigned int m_uiIndexCount;
    AVIIndexEntry_t* m_pkIndexEntries;

    /// Frame size of the file's header: frames of another size are skipped.
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    /// Bytes per pixel of the destination (SetBPP).
    unsigned char m_ubBPP;
    bool m_bKeepDecompressor;
    Decompressor_t* m_pkDecompressor;
};

#endif // GUI_VIDEO_DECODER_MJPEG_H
