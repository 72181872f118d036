/*
 * Base64 decoding and encoding in buffers the caller supplies; neither function allocates. Decode
 * maps each character through sc_map, shifts its 6 bits into an accumulator and stores a byte at
 * the second, third and fourth character of every group of four. Encode packs three input bytes
 * into 24 bits and writes four alphabet characters for them. A final rest of one or two bytes is
 * padded with '='. Both functions check pointers and buffer size before writing anything.
 */
#include "GUIBase64.h"

#include <climits>

namespace
{
const char cacAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const unsigned char cubFirstMapped = '+';
const unsigned char cubLastMapped = 'z';
const unsigned char cubInvalid = 255;
// Keeps (uiSrcLen + 2) / 3 * 4 within 32 bits: below 0x3FFFFFFF source bytes the text length stays
// well under 2^32.
const unsigned int cuiMaxSrcLen = 0x3FFFFFFF;
}

const unsigned char CGUIBase64::sc_map[80] = {
    62,  255, 255, 255, 63,                                  // + , - . /
    52,  53,  54,  55,  56,  57,  58,  59,  60,  61,         // 0 - 9
    255, 255, 255, 255, 255, 255, 255,                       // : ; < = > ? @
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,
    13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  // A - Z
    255, 255, 255, 255, 255, 255,                            // [ \ ] ^ _ `
    26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,
    39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  // a - z
};

int CGUIBase64::Decode(unsigned char* pubBuf, unsigned int uiBufLen, const char* pcIn)
{
    if (pubBuf == nullptr || pcIn == nullptr)
    {
        return -1;
    }
    // The count of stored bytes is returned as int.
    if (uiBufLen > static_cast<unsigned int>(INT_MAX))
    {
        uiBufLen = static_cast<unsigned int>(INT_MAX);
    }

    unsigned int uiAccumulator = 0;
    unsigned int uiStored = 0;
    for (unsigned int i = 0;; ++i)
    {
        const unsigned char ubChar = static_cast<unsigned char>(pcIn[i]);
        if (ubChar == 0 || ubChar == '=')
        {
            break;
        }
        if (ubChar < cubFirstMapped || ubChar > cubLastMapped)
        {
            return -1;
        }
        const unsigned char ubValue = sc_map[ubChar - cubFirstMapped];
        if (ubValue == cubInvalid)
        {
            return -1;
        }
        // Only the low bits matter. Older bits shift out of the 32-bit word, and the cast at the
        // store keeps 8 bits.
        uiAccumulator = (uiAccumulator << 6) + ubValue;

        // The first character of a group completes no byte; the second, third
        // and fourth each complete one, 4, 2 and 0 bits above the bottom.
        const unsigned int uiInGroup = i % 4;
        if (uiInGroup != 0 && uiStored < uiBufLen)
        {
            // Example "TWE=": T is 19 and W is 22, so at i = 1 acc = 19 * 64 + 22 = 1238 and 1238
            // >> 4 = 77 ('M'). E is 4, so at i = 2 acc = 79236 and 79236 >> 2 = 19809, whose low
            // byte is 97 ('a'). The '=' then ends the loop.
            pubBuf[uiStored++] = static_cast<unsigned char>(uiAccumulator >> (2 * (3 - uiInGroup)));
        }
    }
    return static_cast<int>(uiStored);
}

char* CGUIBase64::Encode(char* pcBuf, unsigned int uiBufLen, const unsigned char* pubIn, unsigned int uiSrcLen)
{
    if (pcBuf == nullptr || pubIn == nullptr || uiSrcLen >= cuiMaxSrcLen)
    {
        return nullptr;
    }
    // The text characters plus the terminating 0 byte must fit.
    const unsigned int uiTextLen = (uiSrcLen + 2) / 3 * 4;
    // Using <= leaves room for the terminator. For example, 5 source bytes give 8 characters, so
    // uiBufLen must be at least 9.
    if (uiBufLen <= uiTextLen)
    {
        return nullptr;
    }

    char* pcOut = pcBuf;
    unsigned int uiIn = 0;
    for (; uiIn + 3 <= uiSrcLen; uiIn += 3)
    {
        const unsigned int uiTriple = (static_cast<unsigned int>(pubIn[uiIn]) << 16) |
                                      (static_cast<unsigned int>(pubIn[uiIn + 1]) << 8) | pubIn[uiIn + 2];
        *pcOut++ = cacAlphabet[(uiTriple >> 18) & 0x3F];
        *pcOut++ = cacAlphabet[(uiTriple >> 12) & 0x3F];
        *pcOut++ = cacAlphabet[(uiTriple >> 6) & 0x3F];
        *pcOut++ = cacAlphabet[uiTriple & 0x3F];
    }

    const unsigned int uiRest = uiSrcLen - uiIn;
    if (uiRest != 0)
    {
        // Missing bytes count as zero, so the last written character carries only real bits. The
        // single byte 77 ('M') gives "TQ==".
        unsigned int uiTriple = static_cast<unsigned int>(pubIn[uiIn]) << 16;
        if (uiRest == 2)
        {
            uiTriple |= static_cast<unsigned int>(pubIn[uiIn + 1]) << 8;
        }
        *pcOut++ = cacAlphabet[(uiTriple >> 18) & 0x3F];
        *pcOut++ = cacAlphabet[(uiTriple >> 12) & 0x3F];
        *pcOut++ = (uiRest == 2) ? cacAlphabet[(uiTriple >> 6) & 0x3F] : '=';
        *pcOut++ = '=';
    }
    *pcOut = '\0';
    return pcBuf;
}
