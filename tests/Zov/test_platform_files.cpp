// The platform file functions under Zov_PlatformFile: C runtime streams on the
// desktop (by 8-bit or UTF-16 path), nothing on the firmware.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Zov_Platform.h"

using namespace Zov_PlatformFileIO;

namespace {

// Wide "rb" mode, written as code units with a terminating zero, shared by the firmware and
// desktop open tests.
const Zov_WChar cawcReadBinary[] = {'r', 'b', 0};

#if ONDRIVEL_FIRMWARE

// The firmware build has no files: opens return null, seek and find-close return false, tell, read
// and write return 0, even when handed a non-null pointer that is no stream.
TEST(ZovPlatformFileIOFirmware, EveryOperationFailsSoftly) {
  const char acPath[] = "KorvanelConfig.xml";
  const Zov_WChar awcPath[] = {'a', 0};
  EXPECT_EQ(Zov_PlatformFOpen(acPath, "rb"), nullptr);
  EXPECT_EQ(Zov_PlatformFOpen(awcPath, cawcReadBinary), nullptr);
  int iDummy = 0;
  unsigned char aubBuffer[4] = {};
  Zov_PlatformFClose(&iDummy);
  EXPECT_FALSE(Zov_PlatformFSeek(&iDummy, 0, 0));
  EXPECT_EQ(Zov_PlatformFTell(&iDummy), 0u);
  EXPECT_EQ(Zov_PlatformFRead(&iDummy, aubBuffer, 4), 0u);
  EXPECT_EQ(Zov_PlatformFWrite(&iDummy, aubBuffer, 4), 0u);
  EXPECT_FALSE(Zov_PlatformFindClose(&iDummy));
}

#else  // desktop

// The fixture gives each test its own name prefix in the temporary directory, built from the
// process id and the test name, so concurrent runs and different tests never share a file.
class ZovPlatformFileIODesktop : public testing::Test {
 protected:
  void SetUp() override {
    m_kDir = testing::TempDir() + "zov_platform_files_" + std::to_string(getpid()) + "_" +
             testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
  }
  void TearDown() override {
    for (const std::string& k : m_akCreated) std::remove(k.c_str());
  }
  // Every name handed out is recorded for TearDown, including names never created; removing those
  // fails and the result is ignored.
  std::string Path(const std::string& kName) {
    m_akCreated.push_back(m_kDir + kName);
    return m_kDir + kName;
  }
  // Widens byte by byte, so it is only correct for ASCII input, such as the temporary directory
  // and the plain names used here.
  static std::u16string Wide(const std::string& kAscii) { return std::u16string(kAscii.begin(), kAscii.end()); }
  static const Zov_WChar* W(const std::u16string& k) { return reinterpret_cast<const Zov_WChar*>(k.c_str()); }

  std::string m_kDir;
  std::vector<std::string> m_akCreated;
};

TEST_F(ZovPlatformFileIODesktop, WriteSeekTellAndReadBack) {
  const std::string kPath = Path("data.bin");
  void* pvFile = Zov_PlatformFOpen(kPath.c_str(), "wb");
  ASSERT_NE(pvFile, nullptr);
  const unsigned char aubData[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(Zov_PlatformFWrite(pvFile, aubData, 8), 8u);
  EXPECT_EQ(Zov_PlatformFTell(pvFile), 8u);
  Zov_PlatformFClose(pvFile);

  pvFile = Zov_PlatformFOpen(kPath.c_str(), "rb");
  ASSERT_NE(pvFile, nullptr);
  unsigned char aubRead[16] = {};
  // Origin 2 counts from the end: 8 - 3 gives position 5, so the read finds bytes 6, 7 and 8.
  EXPECT_TRUE(Zov_PlatformFSeek(pvFile, -3, 2));
  EXPECT_EQ(Zov_PlatformFTell(pvFile), 5u);
  EXPECT_EQ(Zov_PlatformFRead(pvFile, aubRead, 16), 3u);  // only what is left
  EXPECT_EQ(aubRead[0], 6);
  EXPECT_EQ(Zov_PlatformFRead(pvFile, aubRead, 16), 0u);
  // Origin 0 then origin 1 add up: 2 + 1 is offset 3, which holds the value 4.
  EXPECT_TRUE(Zov_PlatformFSeek(pvFile, 2, 0));
  EXPECT_TRUE(Zov_PlatformFSeek(pvFile, 1, 1));
  EXPECT_EQ(Zov_PlatformFRead(pvFile, aubRead, 1), 1u);
  EXPECT_EQ(aubRead[0], 4);
  EXPECT_FALSE(Zov_PlatformFSeek(pvFile, -100, 0));  // before the start
  EXPECT_FALSE(Zov_PlatformFSeek(pvFile, 0, 3));     // no such origin
  EXPECT_EQ(Zov_PlatformFWrite(pvFile, aubData, 1), 0u);  // opened for reading
  Zov_PlatformFClose(pvFile);
}

// The file is written through its UTF-16 name and read back through the UTF-8 name, so the wide
// open must convert to UTF-8, surrogate pair included.
TEST_F(ZovPlatformFileIODesktop, WidePathsReachTheSameFileAsTheirUTF8Form) {
  // "ä€" and a character outside the basic plane (a surrogate pair).
  const std::string kUtf8Name = "wide_\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80.bin";
  const std::string kPath = Path(kUtf8Name);
  std::u16string kWide = Wide(m_kDir) + u"wide_\u00E4\u20AC\U0001F600.bin";
  const std::u16string kWriteMode = u"wb";
  void* pvFile = Zov_PlatformFOpen(W(kWide), W(kWriteMode));
  ASSERT_NE(pvFile, nullptr);
  EXPECT_EQ(Zov_PlatformFWrite(pvFile, "xyz", 3), 3u);
  Zov_PlatformFClose(pvFile);

  pvFile = Zov_PlatformFOpen(kPath.c_str(), "rb");
  ASSERT_NE(pvFile, nullptr);
  char acRead[4] = {};
  EXPECT_EQ(Zov_PlatformFRead(pvFile, acRead, 3), 3u);
  EXPECT_STREQ(acRead, "xyz");
  Zov_PlatformFClose(pvFile);
}

TEST_F(ZovPlatformFileIODesktop, BadNamesAndNullHandlesFailSoftly) {
  EXPECT_EQ(Zov_PlatformFOpen((m_kDir + "missing.bin").c_str(), "rb"), nullptr);
  EXPECT_EQ(Zov_PlatformFOpen(static_cast<const char*>(nullptr), "rb"), nullptr);
  EXPECT_EQ(Zov_PlatformFOpen(static_cast<const Zov_WChar*>(nullptr), cawcReadBinary), nullptr);
  const Zov_WChar awcEmpty[] = {0};
  EXPECT_EQ(Zov_PlatformFOpen(awcEmpty, cawcReadBinary), nullptr);
  // Unpaired surrogates are not names the host can open.
  std::u16string kLone = Wide(Path("lone_")) + u"x";
  // A high surrogate with no low one after it.
  kLone.back() = static_cast<char16_t>(0xD800);
  const std::u16string kWriteMode = u"wb";
  EXPECT_EQ(Zov_PlatformFOpen(W(kLone), W(kWriteMode)), nullptr);
  // A low surrogate with no high one before it; it fails just as the lone high one does.
  kLone.back() = static_cast<char16_t>(0xDC00);
  EXPECT_EQ(Zov_PlatformFOpen(W(kLone), W(kWriteMode)), nullptr);

  unsigned char aub[4] = {};
  // Each call accepts a null handle and reports failure or zero instead of touching a stream.
  Zov_PlatformFClose(nullptr);
  EXPECT_FALSE(Zov_PlatformFSeek(nullptr, 0, 0));
  EXPECT_EQ(Zov_PlatformFTell(nullptr), 0u);
  EXPECT_EQ(Zov_PlatformFRead(nullptr, aub, 4), 0u);
  EXPECT_EQ(Zov_PlatformFWrite(nullptr, aub, 4), 0u);
  EXPECT_FALSE(Zov_PlatformFindClose(nullptr));
}

#endif

}  // namespace
