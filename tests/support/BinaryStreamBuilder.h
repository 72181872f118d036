// Bytes of a binary stream, laid out as the binary reader expects them: a
// big-endian header word (byte order, alignment, version), then values in the
// file's byte order, each preceded by the pad bytes for its size (0xEE, which
// the reader must ignore); strings and binary data are padded afterwards up
// to the next whole alignment unit.
#ifndef ONDRIVEL_TEST_BINARY_STREAM_BUILDER_H
#define ONDRIVEL_TEST_BINARY_STREAM_BUILDER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace TestSupport
{

class CBinaryBytes
{
public:
    typedef std::vector<unsigned char> Bytes;

    /// uiAlignment: 0 to 3 for 8, 16, 32 and 64 bits.
    CBinaryBytes(bool bLittle, unsigned int uiAlignment, unsigned short usVersion = 1)
        : m_bLittle(bLittle), m_uiAlignment(uiAlignment)
    {
        m_aubBytes = {static_cast<unsigned char>(bLittle ? 1 : 0), static_cast<unsigned char>(uiAlignment),
                      static_cast<unsigned char>(usVersion >> 8), static_cast<unsigned char>(usVersion & 0xFF)};
    }
    /// Pad bytes before a value of 1, 2 or 4 bytes, as the format lists them.
    CBinaryBytes& PadFor(unsigned int uiSize)
    {
        static const unsigned int s_aauiPad[4][3] = {{0, 0, 0}, {1, 0, 0}, {3, 2, 0}, {7, 6, 4}};
        const unsigned int uiColumn = (uiSize == 1) ? 0 : (uiSize == 2) ? 1 : 2;
        return Fill(s_aauiPad[m_uiAlignment][uiColumn]);
    }
    /// Pad bytes after a variable item: up to the next whole alignment unit.
    CBinaryBytes& PadAfter(size_t tLength)
    {
        const unsigned int uiUnit = 1u << m_uiAlignment;
        return Fill(static_cast<unsigned int>((uiUnit - tLength % uiUnit) % uiUnit));
    }
    CBinaryBytes& Fill(unsigned int uiCount)
    {
        m_aubBytes.insert(m_aubBytes.end(), uiCount, 0xEE);
        return *this;
    }
    CBinaryBytes& Value(uint32_t uiValue, unsigned int uiSize)
    {
        PadFor(uiSize);
        for (unsigned int i = 0; i < uiSize; ++i)
        {
            const unsigned int uiShift = m_bLittle ? 8 * i : 8 * (uiSize - 1 - i);
            m_aubBytes.push_back(static_cast<unsigned char>(uiValue >> uiShift));
        }
        return *this;
    }
    CBinaryBytes& U8(uint32_t uiValue) { return Value(uiValue, 1); }
    CBinaryBytes& U16(uint32_t uiValue) { return Value(uiValue, 2); }
    CBinaryBytes& U32(uint32_t uiValue) { return Value(uiValue, 4); }
    CBinaryBytes& F32(float vValue)
    {
        uint32_t uiBits;
        std::memcpy(&uiBits, &vValue, 4);
        return U32(uiBits);
    }
    /// The text, its terminating 0 and the padding after it.
    CBinaryBytes& Str(const std::string& kUTF8)
    {
        m_aubBytes.insert(m_aubBytes.end(), kUTF8.begin(), kUTF8.end());
        m_aubBytes.push_back(0);
        return PadAfter(kUTF8.size() + 1);
    }
    /// A 32-bit count, the bytes and the padding after them.
    CBinaryBytes& Blob(const Bytes& aubData)
    {
        U32(static_cast<uint32_t>(aubData.size()));
        m_aubBytes.insert(m_aubBytes.end(), aubData.begin(), aubData.end());
        return PadAfter(aubData.size());
    }
    Bytes m_aubBytes;

private:
    bool m_bLittle;
    unsigned int m_uiAlignment;
};

} // namespace TestSupport

#endif
