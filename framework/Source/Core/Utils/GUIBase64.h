#ifndef GUI_BASE64_H
#define GUI_BASE64_H

/// Base64 (RFC 4648, standard alphabet, "=" fill) of the binary values of
/// XML streams.
class CGUIBase64
{
public:
    /// Decodes the NUL-terminated Base64 text pcIn into pubBuf. Decoding stops
    /// at the terminator or at the first "="; a final group of one character
    /// yields no byte. Bytes beyond uiBufLen are dropped silently, so the
    /// result (the number of bytes stored) tells how many fit.
    /// Returns -1 when the text holds a character outside the alphabet
    /// (blanks and line breaks included; bytes stored before it stay in the
    /// buffer) or when pubBuf or pcIn is null.
    static int Decode(unsigned char* pubBuf, unsigned int uiBufLen, const char* pcIn);

    /// Writes the Base64 text of uiSrcLen bytes at pubIn into pcBuf, padded
    /// with "=" to a multiple of 4 characters and terminated by a 0 byte.
    /// Returns pcBuf, or null without writing anything when a pointer is
    /// null, uiSrcLen is 0x3FFFFFFF or more, or uiBufLen has no room for the
    /// 4 x ceil(uiSrcLen / 3) characters plus the terminator.
    static char* Encode(char* pcBuf, unsigned int uiBufLen, const unsigned char* pubIn, unsigned int uiSrcLen);

    /// 6-bit value of each character from "+" (43) to "z" (122), indexed by
    /// the character code minus 43; 255 marks characters outside the alphabet.
    static const unsigned char sc_map[80];
};

#endif // GUI_BASE64_H
