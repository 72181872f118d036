/*
 * Parses a RIFF/WAVE stream from the file's current position. It checks the 12-byte header, then
 * walks the chunks by their little-endian sizes, taking the fields of the first "fmt " chunk and
 * the offset and length of the first "data" chunk. The samples are then either pointed to in the
 * file's constant memory or copied into a new block. Every refusal goes through Fail, and rkData
 * is cleared first, so a failed Read leaves it empty. CheckPCM is separate: it only validates a
 * Format_t and a length the caller passes, such as rkData.uiLength.
 */
#include "SndWaveReader.h"

#include <cstring>
#include <new>

#include "Zov_File.h"

namespace
{
// Assembles four bytes, lowest first; for example the bytes 0x10 0x00 0x00 0x00 give 16.
unsigned int Little32(const unsigned char* pub)
{
    return static_cast<unsigned int>(pub[0]) | (static_cast<unsigned int>(pub[1]) << 8) |
           (static_cast<unsigned int>(pub[2]) << 16) | (static_cast<unsigned int>(pub[3]) << 24);
}

unsigned short Little16(const unsigned char* pub)
{
    return static_cast<unsigned short>(pub[0] | (pub[1] << 8));
}

// Stores the message and returns false, so each refusal is a single return statement.
bool Fail(Zov_String& rkError, const char* pcMessage)
{
    rkError = pcMessage;
    return false;
}
} // namespace

bool CSndWaveReader::Read(Zov_File& rkFile, Format_t& rkFormat, Data_t& rkData, Zov_String& rkError)
{
    rkData.pubData = nullptr;
    rkData.uiLength = 0;
    rkData.bOwnsData = false;
    std::memset(&rkFormat, 0, sizeof(rkFormat));

    const unsigned int uiFileSize = rkFile.GetFilesize();
    unsigned int uiPosition = rkFile.GetPosition();
    unsigned char aubHeader[12];
    // The first test keeps the unsigned subtraction from wrapping when the position is already
    // past the end.
    if (uiPosition > uiFileSize || uiFileSize - uiPosition < 12 || rkFile.Read8(aubHeader, 12) != 12 ||
        std::memcmp(aubHeader, "RIFF", 4) != 0 || std::memcmp(aubHeader + 8, "WAVE", 4) != 0)
    {
        return Fail(rkError, "not a RIFF/WAVE file");
    }
    uiPosition += 12;

    bool bHaveFormat = false;
    bool bHaveData = false;
    unsigned int uiDataStart = 0;
    unsigned int uiDataLength = 0;
    // uiPosition never exceeds uiFileSize here, because a chunk's size is checked against the
    // remaining bytes and the pad byte is only added before the end, so this subtraction cannot
    // wrap.
    while (!(bHaveFormat && bHaveData) && uiFileSize - uiPosition >= 8)
    {
        unsigned char aubChunk[8];
        // Each chunk is reached by an absolute seek, so bytes of a fmt chunk beyond its first 16
        // and bytes of skipped chunks are never read.
        if (!rkFile.Seek(uiPosition, 0) || rkFile.Read8(aubChunk, 8) != 8)
        {
            return Fail(rkError, "the chunk header cannot be read");
        }
        uiPosition += 8;
        const unsigned int uiSize = Little32(aubChunk + 4);
        const unsigned int uiRemaining = uiFileSize - uiPosition;
        // uiRemaining counts only the bytes after the 8-byte chunk header.
        if (uiSize > uiRemaining)
        {
            return Fail(rkError, "a chunk is longer than the rest of the file");
        }
        // A later duplicate "fmt " or "data" chunk fails these tests and is skipped like any
        // unknown chunk.
        if (std::memcmp(aubChunk, "fmt ", 4) == 0 && !bHaveFormat)
        {
            unsigned char aubFormat[16];
            if (uiSize < 16)
            {
                return Fail(rkError, "the fmt chunk is shorter than 16 bytes");
            }
            // The file is positioned right after the chunk header, so these are the chunk's first
            // 16 bytes.
            if (rkFile.Read8(aubFormat, 16) != 16)
            {
                return Fail(rkError, "the fmt chunk cannot be read");
            }
            rkFormat.usFormatTag = Little16(aubFormat);
            rkFormat.usChannels = Little16(aubFormat + 2);
            rkFormat.uiSamplesPerSec = Little32(aubFormat + 4);
            rkFormat.uiAvgBytesPerSec = Little32(aubFormat + 8);
            rkFormat.usBlockAlign = Little16(aubFormat + 12);
            rkFormat.usBitsPerSample = Little16(aubFormat + 14);
            bHaveFormat = true;
        }
        else if (std::memcmp(aubChunk, "data", 4) == 0 && !bHaveData)
        {
            if (uiSize > MAX_DATA_LENGTH)
            {
                return Fail(rkError, "the data chunk is larger than the limit of 64 MiB");
            }
            // Only the place of the samples is noted here; they are read once both chunks are
            // found.
            uiDataStart = uiPosition;
            uiDataLength = uiSize;
            bHaveData = true;
        }
        // Chunks are padded to an even size; the pad byte may be missing at
        // the very end of a file.
        uiPosition += uiSize;
        // For example, a 5-byte chunk whose body starts at 20 ends at 25 and the next header is
        // read from 26.
        if ((uiSize & 1u) != 0 && uiPosition < uiFileSize)
        {
            ++uiPosition;
        }
    }
    if (!bHaveFormat)
    {
        return Fail(rkError, "the file has no fmt chunk");
    }
    if (!bHaveData)
    {
        return Fail(rkError, "the file has no data chunk");
    }

    const unsigned char* pubConstant = rkFile.GetConstantData();
    if (pubConstant != nullptr)
    {
        // Leaves the file positioned after the samples, as the copying path does.
        if (!rkFile.Seek(uiDataStart + uiDataLength, 0))
        {
            return Fail(rkError, "the data chunk cannot be read");
        }
        rkData.pubData = pubConstant + uiDataStart;
        rkData.uiLength = uiDataLength;
        return true;
    }
    // A data chunk of size 0 still gets a one-byte block, so the result is a non-null owned
    // pointer with uiLength 0.
    unsigned char* pubCopy = new (std::nothrow) unsigned char[uiDataLength == 0 ? 1 : uiDataLength];
    if (pubCopy == nullptr)
    {
        return Fail(rkError, "no memory for the samples");
    }
    if (!rkFile.Seek(uiDataStart, 0) || rkFile.Read8(pubCopy, uiDataLength) != uiDataLength)
    {
        delete[] pubCopy;
        return Fail(rkError, "the data chunk cannot be read");
    }
    rkData.pubData = pubCopy;
    rkData.uiLength = uiDataLength;
    rkData.bOwnsData = true;
    return true;
}

bool CSndWaveReader::CheckPCM(const Format_t& rkFormat, unsigned int uiDataLength, Zov_String& rkError)
{
    if (rkFormat.usFormatTag != 1)
    {
        return Fail(rkError, "the format is not PCM");
    }
    if (rkFormat.usChannels < 1 || rkFormat.usChannels > 8)
    {
        return Fail(rkError, "the channel count is not between 1 and 8");
    }
    if (rkFormat.usBitsPerSample != 8 && rkFormat.usBitsPerSample != 16)
    {
        return Fail(rkError, "the sample size is neither 8 nor 16 bits");
    }
    // For example, 2 channels of 16 bits need a block alignment of 4; this is never 0, so the
    // modulo below cannot divide by zero.
    if (rkFormat.usBlockAlign != rkFormat.usChannels * (rkFormat.usBitsPerSample / 8))
    {
        return Fail(rkError, "the block alignment does not match channels and sample size");
    }
    if (rkFormat.uiSamplesPerSec < 1 || rkFormat.uiSamplesPerSec > 384000)
    {
        return Fail(rkError, "the sample rate is not between 1 and 384000");
    }
    // For example, 44100 samples per second with 4-byte blocks need 176400; at most 384000 × 16,
    // so the product cannot overflow.
    if (rkFormat.uiAvgBytesPerSec != rkFormat.uiSamplesPerSec * rkFormat.usBlockAlign)
    {
        return Fail(rkError, "the byte rate does not match sample rate and block alignment");
    }
    if (uiDataLength % rkFormat.usBlockAlign != 0)
    {
        return Fail(rkError, "the data is not made of whole sample blocks");
    }
    return true;
}
