#ifndef SND_WAVE_READER_H
#define SND_WAVE_READER_H

#include "Zov_String.h"

class Zov_File;

/// Reads the format and the samples of a RIFF/WAVE file. Every size in the
/// file is checked against the bytes that remain before it is used, so a
/// truncated, oversized or malicious file is refused with a message instead of
/// being read beyond its end.
class CSndWaveReader
{
public:
    /// The samples block of a file may not be larger than this.
    static const unsigned int MAX_DATA_LENGTH = 64u * 1024u * 1024u;

    /// The first 16 bytes of the "fmt " chunk.
    struct Format_t
    {
        unsigned short usFormatTag;
        unsigned short usChannels;
        unsigned int uiSamplesPerSec;
        unsigned int uiAvgBytesPerSec;
        unsigned short usBlockAlign;
        unsigned short usBitsPerSample;
    };

    /// The samples: in place in the file's constant memory (bOwnsData false),
    /// or a block of their own that the receiver frees with delete[].
    struct Data_t
    {
        const unsigned char* pubData;
        unsigned int uiLength;
        bool bOwnsData;
    };

    /// Reads the chunks from the file's current position: "RIFF", "WAVE", then
    /// the first "fmt " (at least 16 bytes) and the first "data" chunk, skipping
    /// other chunks and the pad byte behind a chunk of odd size; stops once
    /// both are read. False with a message in rkError for anything else; then
    /// nothing is allocated and rkData is empty.
    static bool Read(Zov_File& rkFile, Format_t& rkFormat, Data_t& rkData, Zov_String& rkError);

    /// Whether the format is PCM the output can play: tag 1, 1 to 8 channels,
    /// 8 or 16 bits, block alignment channels x bytes per sample, average
    /// bytes per second rate x block alignment, a rate of 1 to 384000, and a
    /// data length of whole blocks. False with a message otherwise.
    static bool CheckPCM(const Format_t& rkFormat, unsigned int uiDataLength, Zov_String& rkError);
};

#endif // SND_WAVE_READER_H
