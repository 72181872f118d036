// A stream writer that writes what the binary stream reader reads (value
// sizes, byte order, alignment padding; no tags), into a byte vector, so
// that tests can round-trip objects through the binary form.
#ifndef ONDRIVEL_TEST_GUI_TEST_BINARY_WRITER_H
#define ONDRIVEL_TEST_GUI_TEST_BINARY_WRITER_H

#include <string>
#include <vector>

#include "BinaryStreamBuilder.h"
#include "GUIStreamWriter.h"
#include "ZovStringText.h"

namespace TestSupport
{

class CTestBinaryStreamWriter : public CGUIStreamWriter
{
public:
    /// Starts with the header word (byte order, alignment, version 1).
    CTestBinaryStreamWriter(bool bLittle, unsigned int uiAlignment)
        : CGUIStreamWriter(FILE_TYPE_BINARY, bLittle ? FILE_ENDIANESS_LITTLE : FILE_ENDIANESS_BIG,
                           static_cast<FileAlignment_t>(uiAlignment)),
          m_kBytes(bLittle, uiAlignment)
    {
    }
    void WriteUByte(unsigned char v, const char*) override { End(m_kBytes.U8(v)); }
    void WriteByte(signed char v, const char*) override { End(m_kBytes.U8(static_cast<unsigned char>(v))); }
    void WriteUInt(unsigned int v, const char*) override { End(m_kBytes.U32(v)); }
    void WriteUShort(unsigned short v, const char*) override { End(m_kBytes.U16(v)); }
    void WriteInt(int v, const char*) override { End(m_kBytes.U32(static_cast<uint32_t>(v))); }
    void WriteHex(unsigned int v, const char*) override { End(m_kBytes.U32(v)); }
    void WriteColor(const ColorValue_t& v, const char*) override
    {
        m_kBytes.U32(v.eType);
        End(m_kBytes.U32(v.eType == CT_COLOR ? v.uiColor : static_cast<uint32_t>(v.iProperty)));
    }
    void WriteFloat(float v, const char*) override { End(m_kBytes.F32(v)); }
    void WriteString(const Zov_String& v, const char*) override { End(m_kBytes.Str(ToStd(v))); }
    void WriteShort(short v, const char*) override { End(m_kBytes.U16(static_cast<unsigned short>(v))); }
    void WriteBool(bool v, const char*) override { End(m_kBytes.U32(v ? 1 : 0)); }
    void WriteBinary(const Zov_TArray<unsigned char>& a, const char*) override
    {
        End(m_kBytes.Blob(CBinaryBytes::Bytes(a.GetArray(), a.GetArray() + a.GetQuantity())));
    }
    void WriteCommentTag(const char*) override {}
    void WriteCommentTag(const Zov_String&) override {}
    void WriteStreamingFileHeader(int) override {}
    bool SetFileEndianess(FileEndianess_t) override { return false; }
    bool SetFileAlignment(FileAlignment_t) override { return false; }

    /// The header word and every value written so far.
    std::string Bytes() const
    {
        return std::string(m_kBytes.m_aubBytes.begin(), m_kBytes.m_aubBytes.end());
    }
    /// The byte offset after each value written, in order.
    const std::vector<size_t>& ElementEnds() const { return m_kEnds; }

private:
    void End(const CBinaryBytes& rkBytes) { m_kEnds.push_back(rkBytes.m_aubBytes.size()); }

    CBinaryBytes m_kBytes;
    std::vector<size_t> m_kEnds;
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_TEST_BINARY_WRITER_H
