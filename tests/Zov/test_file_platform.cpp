// Platform files: a round trip through the desktop's file I/O (checked with the
// C library's own stream functions), and the firmware, whose file I/O has no
// file system, failing softly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Zov_PlatformFile.h"

namespace {

const Zov_UInt RW = FS_READACCESS | FS_WRITEACCESS;

// A fresh, empty file name in the temporary directory, removed afterwards.
class TempPath {
 public:
  // mkstemp needs a writable, NUL-terminated buffer whose last six characters are XXXXXX, so the
  // pattern is copied into a vector and a 0 is pushed. It replaces them with a unique name and
  // creates the file empty; TMPDIR is used only when set and non-empty.
  TempPath() {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/zov_file_XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    const int fd = mkstemp(name.data());
    // The descriptor is not needed: the tests reopen the file by its name.
    if (fd >= 0) close(fd);
    m_path = name.data();
  }
  // Runs when each test's TempPath goes out of scope; the result of std::remove is ignored.
  ~TempPath() { std::remove(m_path.c_str()); }
  const char* c_str() const { return m_path.c_str(); }

 private:
  std::string m_path;
};

// Reads through the C library, not Zov_PlatformFile, so the bytes on disk are checked
// independently; a file that cannot be opened yields an empty vector.
std::vector<unsigned char> ReadAll(const char* path) {
  std::vector<unsigned char> bytes;
  if (FILE* f = std::fopen(path, "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
  }
  return bytes;
}

// "wb" truncates the file before writing. A failing ASSERT here returns only from this helper, not
// from the calling test.
void WriteAll(const char* path, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path, "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
}

// Each int becomes one byte, so the values should stay within 0..255.
std::vector<unsigned char> FilePlatformBytes(std::initializer_list<int> values) {
  return std::vector<unsigned char>(values.begin(), values.end());
}

// A closed file answers every call with zero, false or null, and the error stays ERR_NOTOPEN even
// after the failed reads, writes and seeks; SetEndian does not open it.
void ExpectClosed(Zov_PlatformFile& file) {
  unsigned char b[4] = {};
  unsigned short s = 0;
  unsigned int i = 0;
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetStatus(), 0u);
  EXPECT_EQ(file.GetError(), ERR_NOTOPEN);
  EXPECT_EQ(file.Read8(b, 4), 0u);
  EXPECT_EQ(file.Read16(&s, 1), 0u);
  EXPECT_EQ(file.Read32(&i, 1), 0u);
  EXPECT_EQ(file.Write8(b, 4), 0u);
  EXPECT_EQ(file.Write16(&s, 1), 0u);
  EXPECT_EQ(file.Write32(&i, 1), 0u);
  EXPECT_EQ(file.WriteString("abc", true), 0u);
  EXPECT_FALSE(file.Seek(0, 0));
  EXPECT_FALSE(file.Reset());
  EXPECT_EQ(file.GetFilesize(), 0u);
  EXPECT_EQ(file.GetPosition(), 0u);
  EXPECT_EQ(file.GetRemainingBytes(), 0u);
  EXPECT_EQ(file.GetConstantData(), nullptr);
  EXPECT_EQ(file.GetError(), ERR_NOTOPEN);
  file.SetEndian(FS_BIGENDIAN);
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace

// Three ways to stay closed: endian flags without any access bit, a null name, and a path that
// treats the existing temporary file as a directory. The final check shows none of them changed
// the file.
TEST(ZovPlatformFile, WithoutAccessBitsOrUnopenableStaysClosed) {
  TempPath path;
  WriteAll(path.c_str(), FilePlatformBytes({1, 2, 3}));
  Zov_PlatformFile noAccess(path.c_str(), FS_BIGENDIAN);
  ExpectClosed(noAccess);
  Zov_PlatformFile noName(static_cast<const char*>(nullptr), FS_READACCESS);
  ExpectClosed(noName);
  const std::string missing = std::string(path.c_str()) + ".missing/none";
  Zov_PlatformFile absent(missing.c_str(), FS_READACCESS);
  ExpectClosed(absent);
  EXPECT_EQ(ReadAll(path.c_str()), FilePlatformBytes({1, 2, 3}));
}

#if defined(ONDRIVEL_FIRMWARE)

// The firmware reads its files from the resource archive; a platform file
// never opens there, whatever the flags and whether the file exists.
TEST(ZovPlatformFile, FirmwareNeverOpensAPlatformFile) {
  TempPath path;
  WriteAll(path.c_str(), FilePlatformBytes({1, 2, 3}));
  // Write-only access is included because on the desktop it empties the file (see the round trip
  // below).
  for (const Zov_UInt flags : {Zov_UInt(FS_READACCESS), Zov_UInt(FS_WRITEACCESS), RW,
                               Zov_UInt(FS_READACCESS | FS_BIGENDIAN)}) {
    SCOPED_TRACE(flags);
    Zov_PlatformFile file(path.c_str(), flags);
    ExpectClosed(file);
    // A UTF-16 name takes the firmware's other constructor, which must fail the same way.
    const Zov_WChar wide[] = {'/', 't', 'm', 'p', 0};
    Zov_PlatformFile wideFile(wide, flags);
    ExpectClosed(wideFile);
  }
  EXPECT_EQ(ReadAll(path.c_str()), FilePlatformBytes({1, 2, 3}));  // write access did not empty it
}

#else

TEST(ZovPlatformFile, RoundTripInBothByteOrders) {
  for (const bool big : {true, false}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    const Zov_UInt order = big ? FS_BIGENDIAN : FS_LITTLEENDIAN;
    TempPath path;
    // Twenty filler bytes show that write-only access truncates: the later contents are exactly 14
    // bytes.
    WriteAll(path.c_str(), FilePlatformBytes({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    {
      Zov_PlatformFile out(path.c_str(), FS_WRITEACCESS | order);
      ASSERT_TRUE(out.IsOpen());
      // The status reports the flags exactly as given at opening.
      EXPECT_EQ(out.GetStatus(), FS_WRITEACCESS | order);
      EXPECT_EQ(out.GetFilesize(), 0u);  // write access alone empties the file
      const unsigned short words[2] = {0x0102, 0x0304};
      const unsigned int dword = 0x05060708;
      // 1 + 4 + 4 + 2 + 3 bytes give position 14. The string count includes its terminating 0.
      EXPECT_EQ(out.Write8i(0xAA), 1u);
      EXPECT_EQ(out.Write16(words, 2), 4u);
      EXPECT_EQ(out.Write32(&dword, 1), 4u);
      EXPECT_EQ(out.Write16i(0x0A0B), 2u);
      EXPECT_EQ(out.WriteString("hi", true), 3u);
      EXPECT_EQ(words[0], 0x0102);  // the caller's data stay as they were
      EXPECT_EQ(out.GetPosition(), 14u);
      EXPECT_EQ(out.GetError(), ERR_NONE);
      // Reading a write-only file returns 0 and sets ERR_NOREADACCESS.
      EXPECT_EQ(out.Read8i(), 0);
      EXPECT_EQ(out.GetError(), ERR_NOREADACCESS);
    }
    // Little-endian reverses each value's bytes: 0x0102 becomes 02 01, and 0x05060708 becomes 08
    // 07 06 05.
    const std::vector<unsigned char> expected =
        big ? FilePlatformBytes({0xAA, 1, 2, 3, 4, 5, 6, 7, 8, 0x0A, 0x0B, 'h', 'i', 0})
            : FilePlatformBytes({0xAA, 2, 1, 4, 3, 8, 7, 6, 5, 0x0B, 0x0A, 'h', 'i', 0});
    EXPECT_EQ(ReadAll(path.c_str()), expected);

    // Reopened with the same byte order, so every value must come back as written.
    Zov_PlatformFile in(path.c_str(), FS_READACCESS | order);
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(in.GetStatus(), FS_READACCESS | order);
    EXPECT_EQ(in.GetFilesize(), 14u);
    EXPECT_EQ(in.GetPosition(), 0u);  // measuring the size does not move
    EXPECT_EQ(in.Read8i(), 0xAA);
    unsigned short words[2] = {};
    EXPECT_EQ(in.Read16(words, 2), 4u);
    EXPECT_EQ(words[0], 0x0102);
    EXPECT_EQ(words[1], 0x0304);
    EXPECT_EQ(in.Read32i(), 0x05060708u);
    EXPECT_EQ(in.Read16i(), 0x0A0B);
    char text[8];
    // The count includes the terminator: 'h', 'i', 0 gives 3.
    EXPECT_EQ(in.ReadString(text, sizeof(text)), 3u);
    EXPECT_STREQ(text, "hi");
    // All 14 bytes have been consumed.
    EXPECT_EQ(in.GetRemainingBytes(), 0u);
    EXPECT_EQ(in.Write8i(1), 0u);
    EXPECT_EQ(in.GetError(), ERR_NOWRITEACCESS);
  }
}

// Status 5 is read access plus big-endian; the bytes are swapped on reading.
TEST(ZovPlatformFile, OpensAnExistingFileByItsUTF16Name) {
  TempPath path;
  WriteAll(path.c_str(), FilePlatformBytes({0x12, 0x34}));
  // Each byte of the path becomes one code unit, which matches an ASCII path.
  std::vector<Zov_WChar> wide(path.c_str(), path.c_str() + std::string(path.c_str()).size());
  wide.push_back(0);
  Zov_PlatformFile file(wide.data(), FS_READACCESS | FS_BIGENDIAN);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.GetStatus(), 5u);
  EXPECT_EQ(file.Read16i(), 0x1234);
  // Flags 0 carry no access bit, so even an existing file stays closed.
  Zov_PlatformFile none(wide.data(), 0);
  EXPECT_FALSE(none.IsOpen());
  EXPECT_EQ(none.GetError(), ERR_NOTOPEN);
}

TEST(ZovPlatformFile, ShortReadsAndPartialValues) {
  TempPath path;
  // No byte-order flag is given; 05 06 read as 0x0605 below.
  WriteAll(path.c_str(), FilePlatformBytes({1, 2, 3, 4, 5, 6, 7}));
  Zov_PlatformFile file(path.c_str(), FS_READACCESS);
  ASSERT_TRUE(file.IsOpen());
  unsigned char bytes[8] = {};
  EXPECT_EQ(file.Read8(bytes, 4), 4u);
  EXPECT_EQ(file.GetError(), ERR_NONE);  // the platform cannot tell the end early

  // Three bytes left: a 32-bit read delivers nothing, the bytes stay.
  EXPECT_EQ(file.Read32i(), 0u);
  EXPECT_EQ(file.GetError(), ERR_ENDOFFILE);
  EXPECT_EQ(file.GetPosition(), 4u);
  // 0xEEEE marks the words that the read must not touch.
  unsigned short words[3] = {0xEEEE, 0xEEEE, 0xEEEE};
  // Only two of the six requested bytes are counted; the seventh byte is not consumed, because
  // position 6 follows.
  EXPECT_EQ(file.Read16(words, 3), 2u);
  EXPECT_EQ(words[0], 0x0605);
  EXPECT_EQ(words[1], 0);       // the half value
  EXPECT_EQ(words[2], 0xEEEE);  // beyond the file: untouched
  EXPECT_EQ(file.GetPosition(), 6u);
  EXPECT_EQ(file.Read8(bytes, 4), 1u);
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(file.GetError(), ERR_ENDOFFILE);
  EXPECT_EQ(file.Read8(bytes, 1), 0u);
}

// Bytes equal their offsets, so reading one byte after a seek confirms the position. Origin 0
// counts from the start, 1 from the current position with the unsigned offset wrapping (0xFFFFFFFF
// is one back), 2 from the end, and 3 is unknown. A read-only file allows seeks up to its end (10)
// but not beyond, and a failed seek leaves the position where it was.
TEST(ZovPlatformFile, SeeksOfAReadOnlyFileStayInsideIt) {
  TempPath path;
  WriteAll(path.c_str(), FilePlatformBytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  Zov_PlatformFile file(path.c_str(), FS_READACCESS);
  ASSERT_TRUE(file.IsOpen());
  struct Case {
    Zov_UInt from, position, origin;
    bool ok;
    Zov_UInt to;
    Zov_File_Errors error;
  } cases[] = {
      {5, 0xFFFFFFFFu, 1, true, 4, ERR_NONE},
      {5, 5, 1, true, 10, ERR_NONE},
      {5, 6, 1, false, 5, ERR_NOSPACE},
      {0, 0xFFFFFFFFu, 1, false, 0, ERR_NOSPACE},
      {5, 11, 0, false, 5, ERR_NOSPACE},
      {5, 0x80000000u, 0, false, 5, ERR_NOSPACE},
      {5, 0, 2, true, 10, ERR_NONE},
      {5, 1, 2, false, 5, ERR_NOSPACE},
      {5, 0, 3, false, 5, ERR_UNKNOWNPARAM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " from " << c.from << " origin " << c.origin);
    // Every case starts from an absolute seek to c.from.
    ASSERT_TRUE(file.Seek(c.from, 0));
    EXPECT_EQ(file.Seek(c.position, c.origin), c.ok);
    EXPECT_EQ(file.GetPosition(), c.to);
    EXPECT_EQ(file.GetError(), c.error);
    // Position 10 is the end, where there is no byte to read.
    if (c.to < 10) {
      EXPECT_EQ(file.Read8i(), c.to);
    }
  }
}

// A file with write access may be placed beyond its end, where a write
// extends it; unknown origins and unreachable targets still fail.
TEST(ZovPlatformFile, WritableFileGrowsBeyondItsEnd) {
  TempPath path;
  {
    // Write-only access starts from an empty file, so the seek to 4 goes past its end.
    Zov_PlatformFile file(path.c_str(), FS_WRITEACCESS);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Seek(4, 0));
    EXPECT_EQ(file.Write8i(0x55), 1u);
    // 4 + 1 = 5 after the write; wrapping 0xFFFFFFFE moves two back, to 3.
    EXPECT_TRUE(file.Seek(0xFFFFFFFEu, 1));  // two back
    EXPECT_EQ(file.Write8i(0x44), 1u);
    EXPECT_FALSE(file.Seek(0, 5));
    EXPECT_EQ(file.GetError(), ERR_UNKNOWNPARAM);
    // Even a writable file refuses this absolute target.
    EXPECT_FALSE(file.Seek(0x80000000u, 0));
    EXPECT_EQ(file.GetError(), ERR_NOSPACE);
    // 0xFFFFFFF0 wraps to 16 back from 4. The failed seeks leave the position at 4, after the
    // write of 0x44.
    EXPECT_FALSE(file.Seek(0xFFFFFFF0u, 1));  // before the start
    EXPECT_EQ(file.GetError(), ERR_NOSPACE);
    EXPECT_EQ(file.GetFilesize(), 5u);
    EXPECT_EQ(file.GetPosition(), 4u);
  }
  // The gap before offset 3 reads back as zero bytes.
  EXPECT_EQ(ReadAll(path.c_str()), FilePlatformBytes({0, 0, 0, 0x44, 0x55}));
}

// Reading and writing one file in turn: each direction sees the other's bytes.
TEST(ZovPlatformFile, ReadWriteFileSwitchesBetweenReadingAndWriting) {
  TempPath path;
  WriteAll(path.c_str(), FilePlatformBytes({1, 2, 3, 4, 5, 6}));
  {
    // Big-endian, so bytes 01 02 read as 0x0102.
    Zov_PlatformFile file(path.c_str(), RW | FS_BIGENDIAN);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetStatus(), RW | FS_BIGENDIAN);
    EXPECT_EQ(file.GetFilesize(), 6u);  // read and write access keep the content
    EXPECT_EQ(file.Read16i(), 0x0102);
    // Written at offsets 2 and 3. The read then takes offset 4, the first write after it
    // overwrites 6 at offset 5, and the second appends a seventh byte.
    EXPECT_EQ(file.Write16i(0xA3A4), 2u);
    EXPECT_EQ(file.Read8i(), 5);
    EXPECT_EQ(file.Write8i(0xA6), 1u);
    EXPECT_EQ(file.Write8i(0xA7), 1u);
    // Reset goes back to offset 0, so the 32-bit read sees the original 01 02 followed by the
    // written A3 A4.
    EXPECT_TRUE(file.Reset());
    EXPECT_EQ(file.Read32i(), 0x0102A3A4u);
    EXPECT_EQ(file.GetError(), ERR_NONE);
  }
  EXPECT_EQ(ReadAll(path.c_str()), FilePlatformBytes({1, 2, 0xA3, 0xA4, 5, 0xA6, 0xA7}));
}

// Many swapped values in one call (more than one internal chunk).
TEST(ZovPlatformFile, LongSwappedWritesAndReads) {
  TempPath path;
  std::vector<unsigned int> values(1000);
  // Unsigned multiplication wraps modulo 2^32. For i = 0 the value is 0x01020304, which big-endian
  // stores as 01 02 03 04.
  for (size_t i = 0; i < values.size(); ++i) values[i] = 0x01020304u * static_cast<unsigned>(i + 1);
  {
    Zov_PlatformFile out(path.c_str(), FS_WRITEACCESS | FS_BIGENDIAN);
    EXPECT_EQ(out.Write32(values.data(), 1000), 4000u);
  }
  const std::vector<unsigned char> raw = ReadAll(path.c_str());
  ASSERT_EQ(raw.size(), 4000u);
  for (size_t i = 0; i < values.size(); ++i) {
    // The bytes are reassembled by hand in big-endian order to check the file without the class.
    const unsigned int v = (unsigned(raw[4 * i]) << 24) | (raw[4 * i + 1] << 16) |
                           (raw[4 * i + 2] << 8) | raw[4 * i + 3];
    ASSERT_EQ(v, values[i]) << i;
  }
  Zov_PlatformFile in(path.c_str(), FS_READACCESS | FS_BIGENDIAN);
  // One slot more than the file holds, filled with a marker. The read delivers 4000 bytes, reports
  // the end of file, and leaves the last slot unchanged.
  std::vector<unsigned int> back(1001, 0xEEEEEEEE);
  EXPECT_EQ(in.Read32(back.data(), 1001), 4000u);
  EXPECT_EQ(in.GetError(), ERR_ENDOFFILE);
  EXPECT_TRUE(std::equal(values.begin(), values.end(), back.begin()));
  EXPECT_EQ(back[1000], 0xEEEEEEEEu);
  // A byte size beyond 32 bits is refused before anything is written.
  Zov_PlatformFile out(path.c_str(), RW);
  // 0x40000001 values of 4 bytes make 0x100000004 bytes, which does not fit in 32 bits.
  EXPECT_EQ(out.Write32(values.data(), 0x40000001u), 0u);
  EXPECT_EQ(out.GetError(), ERR_NOSPACE);
  EXPECT_EQ(out.GetFilesize(), 4000u);
}

#endif
