// The BMP writer: header and pixel layout, row order, free file names, and
// every source format read back pixel for pixel by an independent reader
// (tests/Framework/data/bmp_read.py, Python's standard library only).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GUIBitmapWriter.h"
#include "GUITestWrappers.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "TestDataDir.h"

namespace
{

using CE = CGUICommonEnums;
using TestSupport::CMemoryFileSys;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

typedef std::vector<unsigned char> BmpWrBytes;

// Reads four bytes at tAt as a little-endian value, as BMP header fields are stored. The top byte
// is cast to unsigned before its shift by 24, because a promoted int shifted there could overflow
// for bytes of 128 or more.
unsigned int BmpWrU32(const BmpWrBytes& rk, size_t tAt)
{
    return rk[tAt] | rk[tAt + 1] << 8 | rk[tAt + 2] << 16 | static_cast<unsigned int>(rk[tAt + 3]) << 24;
}

unsigned int BmpWrU16(const BmpWrBytes& rk, size_t tAt)
{
    return rk[tAt] | rk[tAt + 1] << 8;
}

/// One source image and the pixels (r, g, b, a per pixel, rows top first)
/// it must become, worked out here from the format's definition.
struct BmpWrCase
{
    const char* pcName;
    CE::ImageType_t eFormat;
    unsigned int uiBpp;
    unsigned int uiWidth;
    unsigned int uiHeight;
    BmpWrBytes kSource;
    // One string per pixel row, top first, each holding "r,g,b,a" pixels separated by single
    // spaces. This matches the reader's output lines.
    std::vector<std::string> kExpectedRows;
};

std::string BmpWrPixel(int r, int g, int b, int a)
{
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "," + std::to_string(a);
}

/// Expected rows of a source whose pixel i yields rgba(i).
template <class F>
std::vector<std::string> BmpWrRows(unsigned int uiWidth, unsigned int uiHeight, F fnPixel)
{
    std::vector<std::string> kRows;
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        std::string kRow;
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            // Spaces go only between pixels, so a row of 3 pixels reads "a b c" with no trailing
            // space.
            kRow += (x ? " " : "") + fnPixel(y * uiWidth + x);
        }
        kRows.push_back(kRow);
    }
    return kRows;
}

std::vector<BmpWrCase> BmpWrCases()
{
    std::vector<BmpWrCase> kCases;
    // 3 by 2 pixels: small, yet it has more than one row and a width whose 3-byte rows are not
    // multiples of 4.
    const unsigned int w = 3, h = 2, n = w * h;
    BmpWrBytes kFour(4 * n), kTwo(2 * n), kOne(n), kThree(3 * n);
    // The cast wraps i * 37 + 11 modulo 256. Neighbouring bytes differ (11, 48, 85, ...), so a
    // swapped channel shows up in the comparison.
    for (unsigned int i = 0; i < 4 * n; ++i) kFour[i] = static_cast<unsigned char>(i * 37 + 11);
    const unsigned short ausRgb565[n] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8A51};
    for (unsigned int i = 0; i < n; ++i)
    {
        // Low byte first, so each 16-bit value sits in the buffer little-endian.
        kTwo[2 * i] = static_cast<unsigned char>(ausRgb565[i]);
        kTwo[2 * i + 1] = static_cast<unsigned char>(ausRgb565[i] >> 8);
        // Stays within a byte: at most 5 * 50 + 3 = 253.
        kOne[i] = static_cast<unsigned char>(i * 50 + 3);
    }
    // Captures a copy of kFour. c picks the byte within pixel i's four.
    auto Four = [kFour](unsigned int i, int c) { return static_cast<int>(kFour[4 * i + c]); };
    kCases.push_back({"lum8", CE::LUM_8, 1, w, h, kOne, BmpWrRows(w, h, [kOne](unsigned int i) {
                          return BmpWrPixel(kOne[i], kOne[i], kOne[i], 255);
                      })});
    // RGB565 stored little-endian: 5 bits red on top, widened by a shift.
    kCases.push_back({"rgb565", CE::RGB_565, 2, w, h, kTwo, BmpWrRows(w, h, [ausRgb565](unsigned int i) {
                          const unsigned int v = ausRgb565[i];
                          // Worked case: v = 0x001F gives red 0, green 0 and blue 31 << 3 = 248,
                          // the value the row-order test checks.
                          return BmpWrPixel((v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3, 255);
                      })});
    // ARGB has alpha in byte 0, then red, green, blue. The expected pixel reorders them to r, g,
    // b, a.
    kCases.push_back({"argb", CE::ARGB_8888, 4, w, h, kFour, BmpWrRows(w, h, [Four](unsigned int i) {
                          return BmpWrPixel(Four(i, 1), Four(i, 2), Four(i, 3), Four(i, 0));
                      })});
    kCases.push_back({"abgr", CE::ABGR_8888, 4, w, h, kFour, BmpWrRows(w, h, [Four](unsigned int i) {
                          return BmpWrPixel(Four(i, 3), Four(i, 2), Four(i, 1), Four(i, 0));
                      })});
    kCases.push_back({"rgba", CE::RGBA_8888, 4, w, h, kFour, BmpWrRows(w, h, [Four](unsigned int i) {
                          return BmpWrPixel(Four(i, 0), Four(i, 1), Four(i, 2), Four(i, 3));
                      })});
    kCases.push_back({"bgra", CE::BGRA_8888, 4, w, h, kFour, BmpWrRows(w, h, [Four](unsigned int i) {
                          return BmpWrPixel(Four(i, 2), Four(i, 1), Four(i, 0), Four(i, 3));
                      })});
    // kThree stays zero-filled. The expected rows here do not depend on the source bytes.
    kCases.push_back({"rgb888", CE::RGB_888, 3, w, h, kThree,
                      BmpWrRows(w, h, [](unsigned int) { return BmpWrPixel(255, 0, 0, 255); })});
    return kCases;
}

TEST(BmpWriter, HeaderAndPixelBytes)
{
    CMemoryFileSys kFileSys;
    unsigned char aubSource[] = {10, 20, 30, 40, 50, 60, 70, 80};
    const unsigned int w = 2, h = 1, bpp = 4;
    unsigned int uiSize = 0;
    // Returns a new[] buffer (freed with delete[] below) and sets uiSize to the pixel byte count:
    // 2 * 1 * 4 = 8.
    unsigned char* pubBmp = CGUIBitmapWriter::CreateBMPData(aubSource, w, h, bpp, CE::RGBA_8888, false, uiSize);
    ASSERT_NE(nullptr, pubBmp);
    EXPECT_EQ(8u, uiSize);
    // The write lands in kFileSys's map, which is read back by name on the next lines.
    CGUIBitmapWriter::WriteBMP(FromUTF8("shot.bmp"), pubBmp, w, h);
    delete[] pubBmp;
    const BmpWrBytes& rk = kFileSys.m_kFiles["shot.bmp"];
    // 14 bytes of file header plus 40 of info header plus 8 pixel bytes.
    ASSERT_EQ(62u, rk.size());
    EXPECT_EQ('B', rk[0]);
    EXPECT_EQ('M', rk[1]);
    // Fields at offsets 2 to 22: file size, reserved, pixel data offset, info header size, width,
    // height.
    const unsigned int auiFields[] = {62, 0, 54, 40, 2, 1};
    for (unsigned int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(auiFields[i], BmpWrU32(rk, 2 + 4 * i)) << "field " << i;
    }
    // Planes 1 and 32 bits per pixel, then compression 0 and an image size of 8 bytes.
    EXPECT_EQ(1u, BmpWrU16(rk, 26));
    EXPECT_EQ(32u, BmpWrU16(rk, 28));
    EXPECT_EQ(0u, BmpWrU32(rk, 30));
    EXPECT_EQ(8u, BmpWrU32(rk, 34));
    // Offsets 38 to 50 (resolutions and palette counts) must all be zero.
    for (size_t t = 38; t < 54; t += 4)
    {
        EXPECT_EQ(0u, BmpWrU32(rk, t));
    }
    // In each pixel the first and third bytes swap, so RGBA 10,20,30,40 is stored as 30,20,10,40.
    EXPECT_EQ((BmpWrBytes{30, 20, 10, 40, 70, 60, 50, 80}), BmpWrBytes(rk.begin() + 54, rk.end()));
}

TEST(BmpWriter, RowOrderAndSourceFormats)
{
    CMemoryFileSys kFileSys;
    // A top-down buffer: its second row comes first in the file.
    unsigned char aubColumn[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const unsigned int w = 1, h = 2, bpp = 4;
    unsigned int uiSize = 0;
    // false marks the source as top-down, so its two 4-byte rows are swapped into the BMP's
    // bottom-up order. BGRA bytes within a row stay unchanged.
    unsigned char* pubBmp = CGUIBitmapWriter::CreateBMPData(aubColumn, w, h, bpp, CE::BGRA_8888, false, uiSize);
    ASSERT_NE(nullptr, pubBmp);
    EXPECT_EQ((BmpWrBytes{5, 6, 7, 8, 1, 2, 3, 4}), BmpWrBytes(pubBmp, pubBmp + 8));
    delete[] pubBmp;
    // Already bottom-up (a flipped plane): rows stay as they are.
    pubBmp = CGUIBitmapWriter::CreateBMPData(aubColumn, w, h, bpp, CE::BGRA_8888, true, uiSize);
    EXPECT_EQ((BmpWrBytes{1, 2, 3, 4, 5, 6, 7, 8}), BmpWrBytes(pubBmp, pubBmp + 8));
    delete[] pubBmp;
    // RGB565 bytes 0x1F, 0x00: blue 248.
    unsigned char aubBlue[] = {0x1F, 0x00};
    // One 2-byte RGB565 pixel becomes four bytes, 248, 0, 0, 255: blue widened to 248 comes first
    // and alpha is 255.
    pubBmp = CGUIBitmapWriter::CreateBMPData(aubBlue, 1, 1, 2, CE::RGB_565, false, uiSize);
    EXPECT_EQ((BmpWrBytes{248, 0, 0, 255}), BmpWrBytes(pubBmp, pubBmp + 4));
    delete[] pubBmp;

    // Collects trace output, so the DEBUG messages checked below can be found.
    CTraceCapture kTrace;
    // A null source yields no buffer and resets uiSize to 0.
    EXPECT_EQ(nullptr, CGUIBitmapWriter::CreateBMPData(nullptr, 2, 2, 4, CE::ARGB_8888, false, uiSize));
    EXPECT_EQ(0u, uiSize);
    // Pixels narrower than the format reads would be read past the buffer.
    EXPECT_EQ(nullptr, CGUIBitmapWriter::CreateBMPData(aubBlue, 1, 1, 2, CE::ARGB_8888, false, uiSize));
    // Refused: 65536 * 65536 * 4 is 2^34 bytes, beyond a 32-bit unsigned size.
    EXPECT_EQ(nullptr, CGUIBitmapWriter::CreateBMPData(aubBlue, 0x10000, 0x10000, 4, CE::ARGB_8888, false, uiSize));
    // Counting files before proves that the two null-source writes below create nothing.
    const size_t tFilesBefore = kFileSys.m_kFiles.size();
    CGUIBitmapWriter::WriteBufferToBMP(FromUTF8("empty"), nullptr, 4, 4, 4, CE::ARGB_8888);
    EXPECT_TRUE(kTrace.Contains("DEBUG: no filled buffer\n"));
    CGUIBitmapWriter::WriteBitmapPlaneDataToBMP(FromUTF8("plane.bmp"), 4, 4, 4, CE::ARGB_8888, false, nullptr);
    EXPECT_TRUE(kTrace.Contains("DEBUG: no filled bitmapplane\n"));
    EXPECT_EQ(tFilesBefore, kFileSys.m_kFiles.size()) << "nothing written";

    // Plane sizes are truncated to whole pixels.
    CGUIBitmapWriter::WriteBitmapPlaneDataToBMP(FromUTF8("plane.bmp"), 1.9f, 2.5f, 4, CE::RGBA_8888, true, aubColumn);
    const BmpWrBytes& rkPlane = kFileSys.m_kFiles["plane.bmp"];
    ASSERT_EQ(54u + 8, rkPlane.size());
    // Offsets 18 and 22 hold width and height.
    EXPECT_EQ(1u, BmpWrU32(rkPlane, 18));
    EXPECT_EQ(2u, BmpWrU32(rkPlane, 22));
}

TEST(BmpWriter, FreeFileNames)
{
    CMemoryFileSys kFileSys;
    // The name is the base, "_", a number and ".bmp". stoul parses the digits after "cap_" and
    // stops at the dot.
    const std::string kFirst = ToStd(CGUIBitmapWriter::GetFreeFilename(FromUTF8("cap")));
    ASSERT_EQ(0u, kFirst.find("cap_"));
    const unsigned int n = static_cast<unsigned int>(std::stoul(kFirst.substr(4)));
    EXPECT_EQ("cap_" + std::to_string(n) + ".bmp", kFirst);
    // Once a file of that name exists it counts as taken, so the next call yields n + 1.
    kFileSys.m_kFiles[kFirst] = {1};
    const std::string kNext = "cap_" + std::to_string(n + 1) + ".bmp";
    EXPECT_EQ(kNext, ToStd(CGUIBitmapWriter::GetFreeFilename(FromUTF8("cap"))));
    EXPECT_EQ(kNext, ToStd(CGUIBitmapWriter::GetFreeFilename(FromUTF8("cap")))) << "the counter waits for the file";
    unsigned char aub[4] = {0, 0, 0, 255};
    // Given the base name, the writer picks the free name itself, here kNext.
    CGUIBitmapWriter::WriteBufferToBMP(FromUTF8("cap"), aub, 1, 1, 4, CE::RGBA_8888);
    EXPECT_EQ(1u, kFileSys.m_kFiles.count(kNext));
}

/// Runs the independent reader on the files (name, bytes) and returns its
/// output lines; kStatus is its exit status, -1 when python3 is missing.
std::vector<std::string> BmpWrReadBack(const std::vector<std::pair<std::string, BmpWrBytes>>& rkFiles, int& riStatus)
{
    // mkdtemp overwrites the XXXXXX in place, which needs a writable array rather than a string
    // literal.
    char acDir[] = "/tmp/ondrivel_bmp_XXXXXX";
    // Stays at failure if the directory cannot be made and nothing runs.
    riStatus = 1;
    if (mkdtemp(acDir) == nullptr) return {};
    std::string kArgs;
    for (const auto& rkFile : rkFiles)
    {
        const std::string kPath = std::string(acDir) + "/" + rkFile.first;
        // The temporary stream is closed at the end of the statement, so each file is complete
        // before python3 reads it.
        std::ofstream(kPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(rkFile.second.data()), static_cast<std::streamsize>(rkFile.second.size()));
        // Each path is single-quoted for the shell, so it reaches the script as one argument.
        kArgs += " '" + kPath + "'";
    }
    const std::string kCommand = std::string("python3 '") + OndrivelTestDataDir() + "/bmp_read.py'" + kArgs;
    std::string kOutput;
    FILE* pkPipe = popen(kCommand.c_str(), "r");
    if (pkPipe != nullptr)
    {
        char acBuffer[512];
        size_t tRead;
        while ((tRead = std::fread(acBuffer, 1, sizeof(acBuffer), pkPipe)) > 0) kOutput.append(acBuffer, tRead);
        // pclose returns the wait status, which is nonzero when the script failed.
        riStatus = pclose(pkPipe);
    }
    // The directory is removed whatever the outcome.
    std::system((std::string("rm -rf '") + acDir + "'").c_str());
    // The python3 check runs only after a failure. It separates a missing interpreter (-1) from a
    // failing reader.
    if (riStatus != 0 && std::system("command -v python3 > /dev/null 2>&1") != 0)
    {
        riStatus = -1;
    }
    std::vector<std::string> kLines;
    std::istringstream kStream(kOutput);
    for (std::string kLine; std::getline(kStream, kLine);) kLines.push_back(kLine);
    // On failure the whole output is appended as one more line, so the mismatch shows the reader's
    // message.
    if (riStatus > 0) kLines.push_back(kOutput);
    return kLines;
}

TEST(BmpWriter, EveryFormatReadBackByAnIndependentReader)
{
    CMemoryFileSys kFileSys;
    std::vector<BmpWrCase> kCases = BmpWrCases();
    std::vector<std::pair<std::string, BmpWrBytes>> kFiles;
    std::vector<std::string> kExpected;
    for (BmpWrCase& rkCase : kCases)
    {
        // Through the buffer path: a top-down source, the next free name.
        CGUIBitmapWriter::WriteBufferToBMP(FromUTF8(rkCase.pcName), rkCase.kSource.data(), rkCase.uiWidth,
                                           rkCase.uiHeight, rkCase.uiBpp, rkCase.eFormat);
        std::string kWritten;
        for (const auto& rkFile : kFileSys.m_kFiles)
        {
            // With "_" appended, names such as "rgba_" cannot match "rgb565_" or "rgb888_". In map
            // order the last match is kept.
            if (rkFile.first.find(std::string(rkCase.pcName) + "_") == 0) kWritten = rkFile.first;
        }
        ASSERT_FALSE(kWritten.empty()) << rkCase.pcName;
        // Stored under a plain name in the temporary directory.
        kFiles.push_back({std::string(rkCase.pcName) + ".bmp", kFileSys.m_kFiles[kWritten]});
        // Expected output for each file: a "width height" line, then its rows top first.
        kExpected.push_back(std::to_string(rkCase.uiWidth) + " " + std::to_string(rkCase.uiHeight));
        kExpected.insert(kExpected.end(), rkCase.kExpectedRows.begin(), rkCase.kExpectedRows.end());
    }
    int iStatus = 0;
    const std::vector<std::string> kLines = BmpWrReadBack(kFiles, iStatus);
    // Without python3 the read-back is skipped, not failed.
    if (iStatus < 0) GTEST_SKIP() << "python3 is not available";
    ASSERT_EQ(0, iStatus);
    EXPECT_EQ(kExpected, kLines);
}

/// The recording wrapper's planes are RGB565 whose every byte is the plane's ID.
std::string BmpWrRecordedPlanePixel(unsigned int uiID)
{
    // The ID's low byte fills both bytes. ID 3 gives 0x0303 = 771, hence red 0, green (24 & 63) <<
    // 2 = 96 and blue 3 << 3 = 24.
    const unsigned int v = (uiID & 0xFF) * 0x101u;
    return BmpWrPixel((v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3, 255);
}

TEST(BmpWriterGui, PlanesAndScreenshotsAreWrittenFromTheWrapper)
{
    TestSupport::CGUITestScope<> kScope;
    // A 3 by 2 root, which is the size the screenshot file must have.
    TestSupport::CTestRoot kRoot(3, 2);
    // Goes before the root: the root's destruction deletes the file system
    // still installed.
    CMemoryFileSys kFileSys;
    kScope.Gfx().RedrawGUI();

    // 2.7 by 1.2 becomes a 2 by 1 file, the "2 1" expected below.
    const unsigned int uiPlane = kScope.Gfx().CreateBitmapPlane(kRoot, 2.7f, 1.2f);
    CGUIBitmapWriter::WriteBitmapPlaneToBMP(FromUTF8("plane.bmp"), uiPlane);
    ASSERT_EQ(1u, kFileSys.m_kFiles.count("plane.bmp"));

    // Cleared so the PlaneTarget calls found below come from the screenshot alone.
    kScope.Gfx().m_kCalls.clear();
    // Taken before the screenshot. No file is created in between, so CreateScreenshot picks this
    // same name.
    const std::string kShot = ToStd(CGUIBitmapWriter::GetFreeFilename(FromUTF8("shot")));
    CGUIBitmapWriter::CreateScreenshot(FromUTF8("shot"));
    ASSERT_EQ(1u, kFileSys.m_kFiles.count(kShot));
    // The root rendered itself into a plane of its own, which is gone again.
    const std::vector<std::string> kTargets = kScope.Gfx().CallsStartingWith("PlaneTarget");
    ASSERT_FALSE(kTargets.empty());
    // substr(12) skips "PlaneTarget " to reach the plane ID.
    const unsigned int uiShotPlane = static_cast<unsigned int>(std::stoul(kTargets.front().substr(12)));
    EXPECT_NE(uiPlane, uiShotPlane);
    {
        CTraceCapture kTrace;
        // The screenshot's plane is deleted, so a lookup yields ID 0. The trace capture absorbs
        // the message that lookup logs.
        EXPECT_EQ(0u, kScope.Gfx().GetBitmapPlane(uiShotPlane).GetID());
    }
    EXPECT_EQ(uiShotPlane, kScope.Gfx().CreateBitmapPlane(kRoot, 1, 1)) << "the screenshot's plane ID is free";

    int iStatus = 0;
    const std::vector<std::string> kLines =
        BmpWrReadBack({{"plane.bmp", kFileSys.m_kFiles["plane.bmp"]}, {"shot.bmp", kFileSys.m_kFiles[kShot]}}, iStatus);
    if (iStatus < 0) GTEST_SKIP() << "python3 is not available";
    ASSERT_EQ(0, iStatus);
    const std::string p = BmpWrRecordedPlanePixel(uiPlane), q = BmpWrRecordedPlanePixel(uiShotPlane);
    // The plane is 2 by 1 with pixel p. The screenshot is 3 by 2 with pixel q everywhere.
    EXPECT_EQ((std::vector<std::string>{"2 1", p + " " + p, "3 2", q + " " + q + " " + q, q + " " + q + " " + q}),
              kLines);
}

} // namespace
