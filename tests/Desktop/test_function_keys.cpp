// The desktop program's function keys on the runtime's root object, with the
// fixture GUI on a headless window: F1's screenshot read back by netpbm's
// bmptopnm, F5's export checked by xmllint, both written under a temporary
// name so that a symbolic link at the target is replaced, not written
// through; the profiler and filtered-blit switches.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesktopRunSupport.h"
#include "GUIComponentManager.h"
#include "GUIEvent.h"
#include "GUIProfiler.h"
#include "GfxWrap.h"
#include "KorvanelGUI.h"
#include "KorvanelStartupWin.h"
#include "TraceCapture.h"

namespace
{

const int ciKeyWidth = 320;
const int ciKeyHeight = 240;

/// The program's wrappers and the fixture GUI's root object in a work folder.
class FunctionKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_kFolder.Path().empty());
        ASSERT_TRUE(DesktopTest::WriteFixtures(m_kFolder.Path()));
        ASSERT_TRUE(m_kStartup.LoadConfiguration());
        m_kStartup.ConstructWrapperClasses();
        NKorvanel::CKorvanelGUI::SetConfigurator(&m_kStartup.GetRuntimeConfig());
        m_pkRoot.reset(new NKorvanel::CKorvanelGUI(0.0f, 0.0f, static_cast<float>(ciKeyWidth),
                                                   static_cast<float>(ciKeyHeight), static_cast<ObjectHandle_t>(0)));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        m_kStartup.DestructWrapperClasses();
    }

    bool Press(GUIKeyIdentifier_t eKey, unsigned int uiModifiers = 0)
    {
        return m_pkRoot->DoKeyDown(eKey, uiModifiers);
    }

    DesktopTest::CRunScope m_kScope;
    DesktopTest::CWorkFolder m_kFolder;
    NKorvanel::CKorvanelStartup m_kStartup;
    std::unique_ptr<NKorvanel::CKorvanelGUI> m_pkRoot;
};

std::string ReadFile(const std::string& kName)
{
    std::ifstream kIn(kName, std::ios::binary);
    std::stringstream k;
    k << kIn.rdbuf();
    return k.str();
}

bool IsRegularFile(const std::string& kName)
{
    struct stat k;
    return lstat(kName.c_str(), &k) == 0 && S_ISREG(k.st_mode);
}

/// Names in the current folder that start with the text.
std::vector<std::string> Leftovers(const std::string& kStart)
{
    std::vector<std::string> k;
    FILE* pk = popen("ls -A", "r");
    char ac[512];
    while (pk != nullptr && std::fgets(ac, sizeof ac, pk) != nullptr)
    {
        std::string kName(ac);
        kName.erase(kName.find_last_not_of('\n') + 1);
        if (kName.compare(0, kStart.size(), kStart) == 0)
        {
            k.push_back(kName);
        }
    }
    if (pk != nullptr)
    {
        pclose(pk);
    }
    return k;
}

/// A binary PPM (P6, maxval 255) as width, height and RGB bytes.
bool ParsePPM(const std::string& kData, int& riWidth, int& riHeight, std::string& rkPixels)
{
    std::istringstream kIn(kData);
    std::string kMagic;
    int iMax = 0;
    kIn >> kMagic >> riWidth >> riHeight >> iMax;
    kIn.get();
    if (kMagic != "P6" || iMax != 255 || riWidth <= 0 || riHeight <= 0)
    {
        return false;
    }
    rkPixels = kData.substr(static_cast<size_t>(kIn.tellg()));
    return rkPixels.size() == static_cast<size_t>(riWidth) * riHeight * 3;
}

} // namespace

TEST_F(FunctionKeys, F1WritesAScreenshotThatNetpbmReads)
{
    EXPECT_FALSE(Press(GK_F1));
    EXPECT_FALSE(Press(GK_F1, CGUIEvent::GKM_SHIFT));
    ASSERT_TRUE(IsRegularFile("screenshot_0.bmp"));
    ASSERT_TRUE(IsRegularFile("screenshot_1.bmp"));
    EXPECT_TRUE(Leftovers("~").empty());
    ASSERT_EQ(0, std::system("bmptopnm screenshot_0.bmp > screenshot_0.ppm 2>/dev/null"));
    int iWidth = 0, iHeight = 0;
    std::string kPixels;
    ASSERT_TRUE(ParsePPM(ReadFile("screenshot_0.ppm"), iWidth, iHeight, kPixels));
    EXPECT_EQ(ciKeyWidth, iWidth);
    EXPECT_EQ(ciKeyHeight, iHeight);
    // The fixture's background 0xFF203040 fills the screen around the
    // dialog's plain areas; an RGB565 path may round each channel.
    for (const std::pair<int, int>& rkPoint : {std::make_pair(0, 0), std::make_pair(ciKeyWidth - 1, ciKeyHeight - 1),
                                               std::make_pair(5, ciKeyHeight / 2)})
    {
        const size_t t = (static_cast<size_t>(rkPoint.second) * iWidth + rkPoint.first) * 3;
        EXPECT_NEAR(0x20, static_cast<unsigned char>(kPixels[t]), 8) << rkPoint.first << "," << rkPoint.second;
        EXPECT_NEAR(0x30, static_cast<unsigned char>(kPixels[t + 1]), 4);
        EXPECT_NEAR(0x40, static_cast<unsigned char>(kPixels[t + 2]), 8);
    }
}

TEST_F(FunctionKeys, F5ExportsTheTreeAsXmlThatXmllintAccepts)
{
    EXPECT_FALSE(Press(GK_F5, CGUIEvent::GKM_CONTROL));
    ASSERT_TRUE(IsRegularFile("export.xml"));
    EXPECT_EQ(0, std::system("xmllint --noout export.xml"));
    const std::string kExport = ReadFile("export.xml");
    EXPECT_FALSE(kExport.empty());
    // A second export replaces the first.
    EXPECT_FALSE(Press(GK_F5));
    EXPECT_EQ(kExport, ReadFile("export.xml"));
    EXPECT_TRUE(Leftovers("~").empty());
}

TEST_F(FunctionKeys, ExportReplacesASymbolicLinkInsteadOfWritingThroughIt)
{
    {
        std::ofstream kOut("victim.txt");
        kOut << "keep me";
    }
    ASSERT_EQ(0, symlink((m_kFolder.Path() + "/victim.txt").c_str(), "export.xml"));
    // A dangling link at a screenshot name is replaced the same way.
    ASSERT_EQ(0, symlink((m_kFolder.Path() + "/nowhere/file").c_str(), "screenshot_0.bmp"));
    EXPECT_FALSE(Press(GK_F5));
    EXPECT_FALSE(Press(GK_F1));
    EXPECT_EQ("keep me", ReadFile("victim.txt"));
    EXPECT_TRUE(IsRegularFile("export.xml"));
    EXPECT_NE(std::string::npos, ReadFile("export.xml").find('<'));
    EXPECT_TRUE(IsRegularFile("screenshot_0.bmp") || IsRegularFile("screenshot_1.bmp"));
    struct stat k;
    EXPECT_NE(0, stat((m_kFolder.Path() + "/nowhere/file").c_str(), &k));
}

TEST_F(FunctionKeys, AFailedExportIsLoggedAndLeavesNoTemporaryFile)
{
    // A folder of that name cannot be replaced by a file.
    ASSERT_EQ(0, mkdir("export.xml", 0700));
    TestSupport::CTraceCapture kTrace;
    EXPECT_FALSE(Press(GK_F5));
    EXPECT_TRUE(kTrace.Contains("ERROR: CKorvanelGUI::DoKeyDown: Could not write export.xml.\n"));
    EXPECT_TRUE(Leftovers("~").empty());
    struct stat kStatus;
    ASSERT_EQ(0, stat("export.xml", &kStatus));
    EXPECT_TRUE(S_ISDIR(kStatus.st_mode));
}

TEST_F(FunctionKeys, SwitchesOfTheProfilerAndFilteredBlit)
{
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const bool bCPU = rkProfiler.IsCPUProfilingActive();
    // Both follow the negation of the CPU switch, also when they differed.
    rkProfiler.SetGraphicsProfilingActive(!bCPU);
    EXPECT_FALSE(Press(GK_F2));
    EXPECT_EQ(!bCPU, rkProfiler.IsCPUProfilingActive());
    EXPECT_EQ(!bCPU, rkProfiler.IsGraphicsProfilingActive());
    EXPECT_FALSE(Press(GK_F2, CGUIEvent::GKM_ALT));
    EXPECT_EQ(bCPU, rkProfiler.IsCPUProfilingActive());
    EXPECT_EQ(bCPU, rkProfiler.IsGraphicsProfilingActive());

    const bool bMemory = rkProfiler.IsMemoryProfilingActive();
    EXPECT_FALSE(Press(GK_F3));
    EXPECT_EQ(!bMemory, rkProfiler.IsMemoryProfilingActive());
    EXPECT_EQ(!bMemory, rkProfiler.IsMemoryUsageBarActive());
    EXPECT_FALSE(Press(GK_F3));
    EXPECT_EQ(bMemory, rkProfiler.IsMemoryProfilingActive());

    const bool bInvalidation = rkProfiler.IsInvalidationActive();
    EXPECT_FALSE(Press(GK_F4));
    EXPECT_EQ(!bInvalidation, rkProfiler.IsInvalidationActive());
    EXPECT_FALSE(Press(GK_F4));

    const bool bFiltered = rkGfxWrap.GetFilteredBlit();
    EXPECT_FALSE(Press(GK_F6));
    EXPECT_EQ(!bFiltered, rkGfxWrap.GetFilteredBlit());
    EXPECT_FALSE(Press(GK_F6));
    EXPECT_EQ(bFiltered, rkGfxWrap.GetFilteredBlit());

    // From a profiler that is off (no configured profiling, no frame-rate
    // switch): a key that switches an overlay on switches the profiler and,
    // for the box of F2 and F3, its display on, so the overlay shows.
    for (GUIKeyIdentifier_t eKey : {GK_F2, GK_F3, GK_F4})
    {
        SCOPED_TRACE(static_cast<int>(eKey));
        rkProfiler.SetActive(false);
        rkProfiler.SetDisplayActive(false);
        rkProfiler.SetCPUProfilingActive(false);
        rkProfiler.SetMemoryProfilingActive(false);
        rkProfiler.SetInvalidationActive(false);
        EXPECT_FALSE(Press(eKey));
        EXPECT_TRUE(rkProfiler.IsActive());
        EXPECT_EQ(eKey != GK_F4, rkProfiler.IsDisplayActive());
        EXPECT_FALSE(Press(eKey)) << "switched off again";
        EXPECT_TRUE(rkProfiler.IsActive()) << "what else the profiler shows stays";
    }
    rkProfiler.SetActive(false);
    rkProfiler.SetDisplayActive(false);

    // Other keys do nothing and are not handled either.
    EXPECT_FALSE(Press(GK_F7));
    EXPECT_TRUE(Leftovers("export").empty());
    EXPECT_TRUE(Leftovers("screenshot").empty());
}
