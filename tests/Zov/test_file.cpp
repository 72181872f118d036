// Memory and ROM files, and what Zov_File builds on them (single-value
// helpers, ReadString, WriteString, endian switching).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Zov_MemoryFile.h"
#include "Zov_ROMFile.h"

namespace {

// A memory file over its own bytes.
struct MemFile {
  std::vector<unsigned char> data;
  Zov_MemoryFile file;
  MemFile(std::vector<unsigned char> bytes, Zov_UInt flags)
      : data(std::move(bytes)), file(data.data(), static_cast<Zov_UInt>(data.size()), flags) {}
  explicit MemFile(const std::string& text, Zov_UInt flags = FS_READACCESS)
      : MemFile(std::vector<unsigned char>(text.begin(), text.end()), flags) {}
};

std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
  return std::vector<unsigned char>(values.begin(), values.end());
}

std::vector<unsigned char> Iota(size_t n) {
  std::vector<unsigned char> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>(i + 1);
  return v;
}

}  // namespace

TEST(ZovMemoryFile, OpensOnlyOverMemoryWithAnAccessBit) {
  unsigned char buffer[4] = {};
  struct Case {
    void* base;
    Zov_UInt size;
    Zov_UInt flags;
    Zov_UInt status;  // 0: stays closed
    bool swap;
  } cases[] = {
      {nullptr, 4, FS_READACCESS, 0, false},
      {buffer, 0, FS_READACCESS, 0, false},
      {buffer, 4, 0, 0, false},
      {buffer, 4, FS_BIGENDIAN, 0, false},
      {buffer, 4, FS_READACCESS, FS_READACCESS | FS_LITTLEENDIAN, false},
      {buffer, 4, FS_WRITEACCESS | FS_LITTLEENDIAN, FS_WRITEACCESS | FS_LITTLEENDIAN, false},
      {buffer, 4, FS_READACCESS | FS_BIGENDIAN, 5, true},
      // Stray bits never reach the status: it is access bits plus one endian bit.
      {buffer, 4, FS_READACCESS | FS_ENUMFILES | 0x100, FS_READACCESS | FS_LITTLEENDIAN, false},
      {buffer, 4, FS_READACCESS | FS_BIGENDIAN | FS_LITTLEENDIAN, FS_READACCESS | FS_BIGENDIAN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " size " << c.size);
    Zov_MemoryFile file(c.base, c.size, c.flags);
    EXPECT_EQ(file.GetStatus(), c.status);
    EXPECT_EQ(file.IsOpen(), c.status != 0);
    if (c.status == 0) {
      EXPECT_EQ(file.GetError(), ERR_NOTOPEN);
    } else {
      EXPECT_EQ(file.GetError(), ERR_NONE);
    }
    file.Seek(0, 0);
    unsigned short value = 0x1234;
    buffer[0] = 0xAB;
    buffer[1] = 0xCD;
    if (c.status & FS_READACCESS) {
      EXPECT_EQ(file.Read16(&value, 1), 2u);
      EXPECT_EQ(value, c.swap ? 0xABCD : 0xCDAB);
    }
  }
}

TEST(ZovMemoryFile, ClosedFileFailsEveryOperationWithNotOpen) {
  Zov_MemoryFile file(nullptr, 10, FS_READACCESS | FS_WRITEACCESS);
  unsigned char b[4] = {};
  unsigned short s[2] = {};
  unsigned int i[1] = {};
  EXPECT_EQ(file.Read8(b, 4), 0u);
  EXPECT_EQ(file.Read16(s, 2), 0u);
  EXPECT_EQ(file.Read32(i, 1), 0u);
  EXPECT_EQ(file.Write8(b, 4), 0u);
  EXPECT_EQ(file.Write16(s, 2), 0u);
  EXPECT_EQ(file.Write32(i, 1), 0u);
  EXPECT_FALSE(file.Seek(0, 0));
  EXPECT_FALSE(file.Reset());
  EXPECT_EQ(file.GetFilesize(), 0u);
  EXPECT_EQ(file.GetPosition(), 0u);
  EXPECT_EQ(file.GetRemainingBytes(), 0u);
  EXPECT_EQ(file.GetConstantData(), nullptr);
  EXPECT_EQ(file.GetError(), ERR_NOTOPEN);
  // Choosing a byte order does not open a closed file.
  file.SetEndian(FS_BIGENDIAN);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetStatus(), 0u);
}

TEST(ZovMemoryFile, ShortReadDeliversTheRestAndReportsTheEnd) {
  MemFile m(Iota(10), FS_READACCESS);
  ASSERT_TRUE(m.file.Seek(8, 0));
  unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(m.file.Read8(out, 4), 2u);
  EXPECT_EQ(out[0], 9);
  EXPECT_EQ(out[1], 10);
  EXPECT_EQ(out[2], 0xEE);  // nothing written beyond what was read
  EXPECT_EQ(m.file.GetError(), ERR_ENDOFFILE);
  EXPECT_EQ(m.file.Read8(out, 1), 0u);
  EXPECT_EQ(m.file.GetError(), ERR_ENDOFFILE);

  // The read that delivers the last byte already reports the end.
  ASSERT_TRUE(m.file.Seek(7, 0));
  EXPECT_EQ(m.file.GetError(), ERR_NONE);
  EXPECT_EQ(m.file.Read8(out, 2), 2u);
  EXPECT_EQ(m.file.GetError(), ERR_NONE);
  EXPECT_EQ(m.file.Read8(out, 1), 1u);
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(m.file.GetError(), ERR_ENDOFFILE);
  EXPECT_EQ(m.file.GetRemainingBytes(), 0u);
}

TEST(ZovMemoryFile, ErrorsAreStickyUntilASuccessfulSeek) {
  MemFile m(Iota(10), FS_READACCESS | FS_WRITEACCESS);
  const unsigned char three[3] = {0, 0, 0};
  ASSERT_TRUE(m.file.Seek(8, 0));
  EXPECT_EQ(m.file.Write8(three, 3), 0u);
  EXPECT_EQ(m.file.GetError(), ERR_NOSPACE);
  ASSERT_TRUE(m.file.Seek(0, 0));
  EXPECT_EQ(m.file.Write8(three, 3), 3u);
  EXPECT_EQ(m.file.Read8i(), 4);  // successful operations leave the error alone...
  EXPECT_FALSE(m.file.Seek(0, 7));
  EXPECT_EQ(m.file.Read8i(), 5);
  EXPECT_EQ(m.file.GetError(), ERR_UNKNOWNPARAM);  // ...so the failed seek shows
  EXPECT_TRUE(m.file.Reset());
  EXPECT_EQ(m.file.GetError(), ERR_NONE);
  EXPECT_EQ(m.file.GetPosition(), 0u);
}

TEST(ZovMemoryFile, WritesAreAllOrNothing) {
  MemFile m(Iota(10), FS_READACCESS | FS_WRITEACCESS);
  const std::vector<unsigned char> before = m.data;
  const unsigned char src[4] = {0xA1, 0xA2, 0xA3, 0xA4};
  const unsigned short s2[2] = {0xB1B2, 0xB3B4};
  const unsigned int i1 = 0xC1C2C3C4;

  struct Case {
    const char* name;
    Zov_UInt start;
    std::function<Zov_UInt()> write;
    Zov_UInt result;
    Zov_File_Errors error;
  } cases[] = {
      {"3 bytes at 8", 8, [&] { return m.file.Write8(src, 3); }, 0, ERR_NOSPACE},
      {"2 words at 7", 7, [&] { return m.file.Write16(s2, 2); }, 0, ERR_NOSPACE},
      {"dword at 7", 7, [&] { return m.file.Write32(&i1, 1); }, 0, ERR_NOSPACE},
      {"at the end", 10, [&] { return m.file.Write8(src, 1); }, 0, ERR_ENDOFFILE},
      // 4 x 0x40000001 wraps to 4 in 32 bits: it must not pass as a 4-byte write.
      {"wrapping count", 0, [&] { return m.file.Write32(&i1, 0x40000001u); }, 0, ERR_NOSPACE},
      {"wrapping count 16", 0, [&] { return m.file.Write16(s2, 0x80000002u); }, 0, ERR_NOSPACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(m.file.Seek(c.start, 0));
    EXPECT_EQ(c.write(), c.result);
    EXPECT_EQ(m.file.GetError(), c.error);
    EXPECT_EQ(m.file.GetPosition(), c.start);
    EXPECT_EQ(m.data, before);
  }

  // A write that fits exactly lands and reports the end it reached.
  ASSERT_TRUE(m.file.Seek(8, 0));
  EXPECT_EQ(m.file.Write8(src, 2), 2u);
  EXPECT_EQ(m.file.GetError(), ERR_ENDOFFILE);
  EXPECT_EQ(m.data[8], 0xA1);
  EXPECT_EQ(m.data[9], 0xA2);
}

TEST(ZovMemoryFile, AccessBitsAreEnforced) {
  MemFile readOnly(Iota(4), FS_READACCESS);
  EXPECT_EQ(readOnly.file.Write8i(1), 0u);
  EXPECT_EQ(readOnly.file.GetError(), ERR_NOWRITEACCESS);
  EXPECT_EQ(readOnly.data, Iota(4));

  MemFile writeOnly(Iota(4), FS_WRITEACCESS);
  EXPECT_EQ(writeOnly.file.Read8i(), 0);
  EXPECT_EQ(writeOnly.file.GetError(), ERR_NOREADACCESS);
  EXPECT_EQ(writeOnly.file.Read32i(), 0u);
  EXPECT_EQ(writeOnly.file.GetPosition(), 0u);
}

// Both byte orders through the single-value and the counted forms. Expected
// values are composed from the bytes here, not taken from the file.
TEST(ZovMemoryFile, MultiByteValuesFollowTheFileByteOrder) {
  for (const bool big : {true, false}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    const Zov_UInt order = big ? FS_BIGENDIAN : FS_LITTLEENDIAN;
    MemFile m(Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}), FS_READACCESS | FS_WRITEACCESS | order);
    const unsigned char* b = m.data.data();
    auto u16 = [&](int k) { return big ? (b[k] << 8) | b[k + 1] : b[k] | (b[k + 1] << 8); };
    auto u32 = [&](int k) {
      return big ? (unsigned(b[k]) << 24) | (b[k + 1] << 16) | (b[k + 2] << 8) | b[k + 3]
                 : b[k] | (b[k + 1] << 8) | (b[k + 2] << 16) | (unsigned(b[k + 3]) << 24);
    };
    EXPECT_EQ(m.file.Read32i(), u32(0));
    EXPECT_TRUE(m.file.Reset());
    EXPECT_EQ(m.file.Read16i(), u16(0));
    EXPECT_EQ(m.file.Read16i(), u16(2));

    unsigned short words[3] = {0, 0, 0xEEEE};
    EXPECT_TRUE(m.file.Reset());
    EXPECT_EQ(m.file.Read16(words, 2), 4u);  // bytes, not values
    EXPECT_EQ(words[0], u16(0));
    EXPECT_EQ(words[1], u16(2));
    EXPECT_EQ(words[2], 0xEEEE);
    unsigned int dwords[2] = {};
    EXPECT_TRUE(m.file.Reset());
    EXPECT_EQ(m.file.Read32(dwords, 2), 8u);
    EXPECT_EQ(dwords[1], u32(4));

    // Writing puts the bytes in the file's order and leaves the caller's data alone.
    const unsigned short w[2] = {0x0102, 0x0304};
    const unsigned int d = 0x05060708;
    EXPECT_TRUE(m.file.Reset());
    EXPECT_EQ(m.file.Write16(w, 2), 4u);
    EXPECT_EQ(m.file.Write32(&d, 1), 4u);
    EXPECT_EQ(w[0], 0x0102);
    EXPECT_EQ(m.data, big ? Bytes({1, 2, 3, 4, 5, 6, 7, 8}) : Bytes({2, 1, 4, 3, 8, 7, 6, 5}));
    // Unaligned positions work the same way.
    EXPECT_TRUE(m.file.Seek(1, 0));
    EXPECT_EQ(m.file.Write16i(0xA1A2), 2u);
    EXPECT_EQ(m.data[1], big ? 0xA1 : 0xA2);
    EXPECT_EQ(m.data[2], big ? 0xA2 : 0xA1);
    EXPECT_TRUE(m.file.Seek(3, 0));
    EXPECT_EQ(m.file.Read32i(), u32(3));
  }
}

TEST(ZovMemoryFile, SetEndianSwitchesAnOpenFile) {
  MemFile m(Bytes({0x12, 0x34}), FS_READACCESS);
  m.file.SetEndian(FS_BIGENDIAN);
  EXPECT_EQ(m.file.GetStatus(), Zov_UInt(FS_READACCESS | FS_BIGENDIAN));
  EXPECT_EQ(m.file.Read16i(), 0x1234);
  m.file.SetEndian(0);  // neither bit: the order stays, the status names little-endian
  EXPECT_TRUE(m.file.Reset());
  EXPECT_EQ(m.file.Read16i(), 0x1234);
  EXPECT_EQ(m.file.GetStatus(), Zov_UInt(FS_READACCESS | FS_LITTLEENDIAN));
  m.file.SetEndian(FS_LITTLEENDIAN);
  EXPECT_TRUE(m.file.Reset());
  EXPECT_EQ(m.file.Read16i(), 0x3412);
}

// A value of which only a part remains is never delivered: its slot reads as
// 0, the bytes stay for a byte read, and nothing beyond the file is touched.
TEST(ZovMemoryFile, PartialValuesAreNotDelivered) {
  for (const Zov_UInt order : {Zov_UInt(FS_LITTLEENDIAN), Zov_UInt(FS_BIGENDIAN)}) {
    SCOPED_TRACE(order);
    MemFile m(Bytes({0x11, 0x22, 0x33}), FS_READACCESS | order);
    EXPECT_EQ(m.file.Read32i(), 0u);
    EXPECT_EQ(m.file.GetError(), ERR_ENDOFFILE);
    EXPECT_EQ(m.file.GetPosition(), 0u);

    unsigned short words[3] = {0xEEEE, 0xEEEE, 0xEEEE};
    EXPECT_EQ(m.file.Read16(words, 3), 2u);
    EXPECT_EQ(words[0], order == FS_BIGENDIAN ? 0x1122 : 0x2211);
    EXPECT_EQ(words[1], 0);       // the half value
    EXPECT_EQ(words[2], 0xEEEE);  // beyond the file: untouched
    EXPECT_EQ(m.file.GetError(), ERR_ENDOFFILE);
    EXPECT_EQ(m.file.GetPosition(), 2u);
    EXPECT_EQ(m.file.Read16i(), 0);
    EXPECT_EQ(m.file.Read8i(), 0x33);
  }
  // A count whose byte size wraps in 32 bits is still bounded by the file.
  MemFile m(Iota(8), FS_READACCESS);
  unsigned int dwords[3] = {0, 0, 0xEEEEEEEE};
  EXPECT_EQ(m.file.Read32(dwords, 0x40000001u), 8u);
  EXPECT_EQ(dwords[2], 0xEEEEEEEEu);
  EXPECT_EQ(m.file.GetError(), ERR_ENDOFFILE);
}

TEST(ZovMemoryFile, SeekTargetsAreCheckedAgainstTheSize) {
  struct Case {
    Zov_UInt from, position, origin;
    bool ok;
    Zov_UInt to;  // position afterwards
    Zov_File_Errors error;
  } cases[] = {
      {5, 0xFFFFFFFFu, 1, true, 4, ERR_NONE},  // wraps backwards
      {5, 5, 1, true, 10, ERR_NONE},
      {5, 6, 1, false, 5, ERR_NOSPACE},
      {0, 0xFFFFFFFFu, 1, false, 0, ERR_NOSPACE},  // before the start
      {5, 0xFFFFFFFBu, 1, true, 0, ERR_NONE},
      {5, 10, 0, true, 10, ERR_NONE},
      {5, 11, 0, false, 5, ERR_NOSPACE},
      {5, 0x80000000u, 0, false, 5, ERR_NOSPACE},
      {5, 0xFFFFFFFFu, 0, false, 5, ERR_NOSPACE},
      {5, 0, 2, true, 10, ERR_NONE},
      {5, 1, 2, false, 5, ERR_NOSPACE},
      {5, 0xFFFFFFFFu, 2, false, 5, ERR_NOSPACE},
      {5, 0, 3, false, 5, ERR_UNKNOWNPARAM},
      {5, 0, 0xFFFFFFFFu, false, 5, ERR_UNKNOWNPARAM},
  };
  MemFile m(Iota(10), FS_READACCESS);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " from " << c.from << " origin " << c.origin);
    ASSERT_TRUE(m.file.Seek(c.from, 0));
    EXPECT_EQ(m.file.Seek(c.position, c.origin), c.ok);
    EXPECT_EQ(m.file.GetPosition(), c.to);
    EXPECT_EQ(m.file.GetError(), c.error);
    EXPECT_EQ(m.file.GetRemainingBytes(), 10 - c.to);
  }
}

TEST(ZovROMFile, IsReadOnlyAndOffersItsDataInPlace) {
  static const unsigned char rom[6] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
  Zov_ROMFile file(rom, sizeof(rom));
  EXPECT_EQ(file.GetStatus(), Zov_UInt(FS_READACCESS | FS_LITTLEENDIAN));
  EXPECT_EQ(file.GetConstantData(), rom);
  EXPECT_EQ(file.Read16i(), 0x3412);
  EXPECT_EQ(file.Read8i(), 0x56);
  EXPECT_EQ(file.GetConstantData(), rom);  // the start, not the position
  EXPECT_EQ(file.GetFilesize(), 6u);

  const unsigned short w = 0xFFFF;
  const unsigned int d = 0xFFFFFFFF;
  EXPECT_TRUE(file.Reset());
  EXPECT_EQ(file.Write8i(0), 0u);
  EXPECT_EQ(file.GetError(), ERR_NOWRITEACCESS);
  EXPECT_EQ(file.Write16(&w, 1), 0u);
  EXPECT_EQ(file.Write32(&d, 1), 0u);
  EXPECT_EQ(file.WriteString("x", true), 0u);
  EXPECT_EQ(file.GetPosition(), 0u);

  // Access bits among the flags never make it writable; an endian bit is kept.
  Zov_ROMFile big(rom, sizeof(rom), FS_WRITEACCESS | FS_BIGENDIAN);
  EXPECT_EQ(big.GetStatus(), Zov_UInt(FS_READACCESS | FS_BIGENDIAN));
  EXPECT_EQ(big.Write32(&d, 1), 0u);
  EXPECT_EQ(big.Read32i(), 0x12345678u);
  big.SetEndian(FS_LITTLEENDIAN);
  EXPECT_EQ(big.GetStatus(), Zov_UInt(FS_READACCESS | FS_LITTLEENDIAN));
  EXPECT_EQ(big.Write8i(0), 0u);
  EXPECT_EQ(rom[0], 0x12);

  Zov_ROMFile none(nullptr, 4);
  EXPECT_FALSE(none.IsOpen());
  EXPECT_EQ(none.GetError(), ERR_NOTOPEN);
  EXPECT_EQ(none.GetConstantData(), nullptr);

  // A plain memory file has no constant data to offer.
  unsigned char ram[2] = {};
  Zov_MemoryFile mem(ram, 2, FS_READACCESS);
  EXPECT_EQ(mem.GetConstantData(), nullptr);
}

TEST(ZovFileReadString, ReadsLinesAsTheLineEndsSay) {
  struct Case {
    std::string input;
    Zov_UInt size;
    Zov_UInt result;
    std::string stored;
    Zov_UInt positionAfter;
  } cases[] = {
      {"ab\r\ncd", 16, 3, "ab", 4},
      {"ab\r\ncd", 2, 2, "a", 2},   // 'b' consumed, not stored
      {"ab\r\ncd", 1, 1, "", 1},    // 'a' consumed
      {"ab\n\rcd", 16, 3, "ab", 4},
      {"ab\r\rcd", 16, 3, "ab", 4},
      {"ab\n\ncd", 16, 3, "ab", 4},
      {"ab\ncd", 16, 3, "ab", 3},   // single line end: the next byte is put back
      {"ab\rcd", 16, 3, "ab", 3},
      {"\ncd", 16, 1, "", 1},
      {std::string("ab\0cd", 5), 16, 3, "ab", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.input << "\" size " << c.size);
    MemFile m(c.input);
    char buffer[16];
    std::memset(buffer, 'X', sizeof(buffer));
    EXPECT_EQ(m.file.ReadString(buffer, c.size), c.result);
    EXPECT_EQ(std::string(buffer), c.stored);
    EXPECT_EQ(m.file.GetPosition(), c.positionAfter);
  }

  MemFile m(std::string("ab"));
  char buffer[4] = {'X', 'X', 'X', 'X'};
  EXPECT_EQ(m.file.ReadString(buffer, 0), 0u);
  EXPECT_EQ(buffer[0], 'X');
  EXPECT_EQ(m.file.GetPosition(), 0u);
}

// A text file read line by line until the file reports an error: every line
// arrives whole, the last one also without a line end, and the loop ends.
TEST(ZovFileReadString, LoopUntilErrorSeesEveryLineAndEnds) {
  const std::string inputs[] = {"one\ntwo", "one\ntwo\n", "one\r\ntwo\r\n", "one\r\ntwo\r", "one\n\ntwo",
                                "one\n\n\ntwo"};
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    MemFile m(input);
    std::vector<std::string> lines;
    char buffer[32];
    while (m.file.GetError() == ERR_NONE && lines.size() < 10) {
      m.file.ReadString(buffer, sizeof(buffer));
      lines.push_back(buffer);
    }
    // A pair of line ends is one line end; a third starts an empty line.
    const std::vector<std::string> expected =
        input == "one\n\n\ntwo" ? std::vector<std::string>{"one", "", "two"}
                                 : std::vector<std::string>{"one", "two"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(m.file.GetError(), ERR_ENDOFFILE);
  }
}

TEST(ZovFileReadString, StaysWithinTheFileAndTheBuffer) {
  // A huge size claim with a buffer just big enough for the file's bytes: the
  // file, not the claim, bounds what is stored (ASan guards the buffer).
  const std::string text(100, 'z');
  MemFile m(text);
  std::vector<char> buffer(text.size() + 1);
  EXPECT_EQ(m.file.ReadString(buffer.data(), 0xFFFFFFFFu), text.size() + 1);
  EXPECT_EQ(std::string(buffer.data()), text);
  EXPECT_EQ(m.file.GetError(), ERR_ENDOFFILE);
  // At the end, nothing more arrives.
  EXPECT_EQ(m.file.ReadString(buffer.data(), 0xFFFFFFFFu), 1u);
  EXPECT_EQ(buffer[0], 0);

  // An error left over from before ends the line at once.
  MemFile n(std::string("abc\n"));
  EXPECT_FALSE(n.file.Seek(9, 0));
  char small[8];
  EXPECT_EQ(n.file.ReadString(small, sizeof(small)), 1u);
  EXPECT_STREQ(small, "");
  EXPECT_EQ(n.file.GetError(), ERR_NOSPACE);
  EXPECT_EQ(n.file.ReadString(nullptr, 8), 0u);
}

TEST(ZovFileWriteString, WritesTheTextWithOrWithoutItsTerminator) {
  MemFile m(std::vector<unsigned char>(8, 0xEE), FS_WRITEACCESS | FS_READACCESS);
  EXPECT_EQ(m.file.WriteString("abc", false), 3u);
  EXPECT_EQ(m.file.WriteString("de", true), 3u);
  EXPECT_EQ(m.data, Bytes({'a', 'b', 'c', 'd', 'e', 0, 0xEE, 0xEE}));
  // Does not fit: nothing of it is written.
  EXPECT_EQ(m.file.WriteString("xyz", false), 0u);
  EXPECT_EQ(m.file.GetError(), ERR_NOSPACE);
  EXPECT_EQ(m.data[6], 0xEE);
  EXPECT_EQ(m.file.WriteString("xy", true), 0u);
  EXPECT_EQ(m.file.WriteString("xy", false), 2u);
  EXPECT_EQ(m.file.WriteString(nullptr, true), 0u);
}
