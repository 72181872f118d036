#ifndef GUI_VIDEO_DECODER_H
#define GUI_VIDEO_DECODER_H

#include "GUICommonEnums.h"

class CGUIVideoData;
class Zov_File;

/// Parses a video file into a CGUIVideoData and decodes its frames, one at a
/// time, into a pixel buffer of the screen's format.
class CGUIVideoDecoder
{
public:
    virtual ~CGUIVideoDecoder() {}

    /// Parses the file into rkVideo (data, frame size and rate, frame
    /// table). False, with a trace line, when the file is not such a video.
    virtual bool Decode(CGUIVideoData& rkVideo, Zov_File* pkFile) = 0;
    /// Decodes the uiLength bytes at pubData (one compressed frame) into
    /// pubDestination, which holds width x height x the bytes per pixel set
    /// by SetBPP. True when a whole frame was written.
    virtual bool DecodeFrame(const unsigned char* pubData, const unsigned int& uiLength,
                             unsigned char* pubDestination) = 0;
    /// Bytes per pixel of the destination; 2 selects the 16-bit output.
    virtual void SetBPP(const unsigned char& ubBPP) = 0;
    /// Pixel format that DecodeFrame writes.
    virtual void SetDestinationFormat(const CGUICommonEnums::ImageType_t& eFormat) = 0;
};

#endif // GUI_VIDEO_DECODER_H
