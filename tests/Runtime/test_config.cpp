// The runtime configuration file: the element sets of versions 1 to 6, the
// refused versions, and broken files (missing elements, bad numbers, values
// beyond the limits, every truncation), each refused with the element and
// the line, the file given back and the reader stack as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>
#include <vector>

#include "Configurator.h"
#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamingException.h"
#include "GUITestWrappers.h"
#include "KorvanelFixtures.h"
#include "RuntimeTestFiles.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

/// One line of a configuration file: a value element, or a tag when bTag.
struct CfgLine
{
    std::string kName;
    std::string kValue;
    // When true the line is written as "<Name>" alone, with no value and no closing element. This
    // is how group openings such as "Display" and closings such as "/Display" are written.
    bool bTag;
};

/// The elements of a file of uiVersion, in reading order, with values that
/// differ from the defaults. Layers (version 5 on) come from kLayers.
std::vector<CfgLine> CfgElements(unsigned int uiVersion, bool bProfiling = true,
                                 const std::vector<std::vector<std::string> >& kLayers = {{"7", "320", "336", "240",
                                                                                             "33554432", "2"}})
{
    // Both lambdas append to k, so the order of the calls below is the file's line order, which
    // CfgLineOf and the expected failure lines depend on.
    std::vector<CfgLine> k;
    auto tag = [&](const char* pc) { k.push_back({pc, "", true}); };
    auto val = [&](const char* pc, const std::string& kV) { k.push_back({pc, kV, false}); };
    // Each version adds elements. 2 adds Resizable, 3 adds Animations, 5 adds the Display, Layers
    // and Resources groups and the profiling and wrap values, and 6 adds Font. For example,
    // version 1 gives 17 lines: Configuration, FileVersion, ScreenWidth, ScreenHeight,
    // ResourcePathPrefix, the seven resource names, BackgroundEnabled, BackgroundColor, Dialog,
    // StreamingMode and /Configuration.
    tag("Configuration");
    val("FileVersion", std::to_string(uiVersion));
    if (uiVersion >= 5) tag("Display");
    val("ScreenWidth", "800");
    val("ScreenHeight", "480");
    if (uiVersion >= 2) val("Resizable", "true");
    if (uiVersion >= 5)
    {
        tag("/Display");
        tag("Layers");
        // LayerCount is written from kLayers.size(), so it always matches the Layer groups that
        // follow unless a test edits it afterwards.
        val("LayerCount", std::to_string(kLayers.size()));
        // Each inner vector needs six strings, in the order ID, Width, PaddedWidth, Height,
        // ColorFormat, BufferCount.
        for (const std::vector<std::string>& rkLayer : kLayers)
        {
            tag("Layer");
            val("ID", rkLayer[0]);
            val("Width", rkLayer[1]);
            val("PaddedWidth", rkLayer[2]);
            val("Height", rkLayer[3]);
            val("ColorFormat", rkLayer[4]);
            val("BufferCount", rkLayer[5]);
            tag("/Layer");
        }
        tag("/Layers");
    }
    val("ResourcePathPrefix", "res/");
    if (uiVersion >= 5) tag("Resources");
    if (uiVersion >= 3) val("Animations", "anim");
    val("Images", "img");
    val("Fonts", "fnt");
    val("Sounds", "snd");
    val("GeneralResources", "gen");
    val("DataPool", "dp");
    val("Properties", "prop");
    val("Language", "lang");
    if (uiVersion >= 5) tag("/Resources");
    val("BackgroundEnabled", "true");
    val("BackgroundColor", "0x80FF0000");
    val("Dialog", "Main");
    val("StreamingMode", "257"); // one byte: 1
    if (uiVersion >= 5)
    {
        val("ProfilingActive", bProfiling ? "true" : "false");
        // With profiling off, ProfilingActive is still written as "false", but the whole Profiling
        // group is left out.
        if (bProfiling)
        {
            tag("Profiling");
            val("MemoryAvailable", "1000");
            val("MemoryUsageWarning", "700");
            val("MemoryUsageAlert", "900");
            if (uiVersion >= 6) val("Font", "-3");
            tag("/Profiling");
        }
        val("GfxWrap", "3");
        val("FntWrap", "1");
        val("FTCacheSize", "16384");
        val("FTMaxFaces", "9");
    }
    tag("/Configuration");
    return k;
}

// Every CfgLine becomes exactly one text line, so entry i of the vector is line i+1 of the file.
// For example, {"ScreenWidth", "800", false} becomes "<ScreenWidth>800</ScreenWidth>\n" and
// {"/Display", "", true} becomes "</Display>\n".
std::string CfgText(const std::vector<CfgLine>& kLines)
{
    std::string kText;
    for (const CfgLine& rkLine : kLines)
    {
        kText += "<" + rkLine.kName + ">";
        if (!rkLine.bTag)
        {
            kText += rkLine.kValue + "</" + rkLine.kName + ">";
        }
        kText += "\n";
    }
    return kText;
}

/// Line (from 1) of the first element called kName.
unsigned int CfgLineOf(const std::vector<CfgLine>& kLines, const std::string& kName)
{
    // Only exact names match. "Width" therefore finds the layer's Width, not ScreenWidth, and
    // "Layer" finds the first layer's opening tag, not "Layers". A return of 0 means not found,
    // which callers assert against.
    for (size_t i = 0; i < kLines.size(); ++i)
    {
        if (kLines[i].kName == kName) return static_cast<unsigned int>(i + 1);
    }
    return 0;
}

typedef RuntimeTest::CMemoryFile CfgFile;

// The defaults describe a load that threw nothing, so a file that loads without error comes back
// with bThrown false.
struct CfgFailure
{
    bool bThrown = false;
    std::string kElement;
    unsigned int uiLine = 0;
    std::string kFile;
};

/// Loads a broken file and returns what the exception says; also checks that
/// the file went back to the handler.
CfgFailure CfgLoadBroken(const std::string& kText, NKorvanel::Configurator& rkConfig)
{
    CfgFile kFile("broken.xml", kText);
    // The open-file count is taken before loading and compared after it, so a refused file that
    // stays open fails the test.
    const unsigned int uiOpen = CfgFile::Files().GetOpenFileCount();
    CfgFailure kFailure;
    try
    {
        // The return value is ignored. Only the exception is recorded, and the open-file check
        // below runs whether or not one was thrown.
        rkConfig.LoadConfiguration(kFile.Name());
    }
    catch (const CGUIStreamingException& rkException)
    {
        kFailure.bThrown = true;
        kFailure.kElement = ToStd(rkException.GetExpectedTag());
        kFailure.uiLine = rkException.GetLineNo();
        kFailure.kFile = ToStd(rkException.GetStreamingFilePath());
    }
    EXPECT_EQ(uiOpen, CfgFile::Files().GetOpenFileCount());
    return kFailure;
}

} // namespace

// Every version gets a fresh file and Configurator. Elements a version lacks read back as
// defaults: 0, an empty name, ZELM and FREETYPE.
TEST(RuntimeConfig, EveryVersionFromOneToSixReadsItsOwnElements)
{
    for (unsigned int uiVersion = 1; uiVersion <= 6; ++uiVersion)
    {
        SCOPED_TRACE(uiVersion);
        CfgFile kFile("KorvanelConfig.xml", CfgText(CfgElements(uiVersion)));
        NKorvanel::Configurator kConfig;
        ASSERT_TRUE(kConfig.LoadConfiguration(kFile.Name()));
        EXPECT_EQ(uiVersion, kConfig.GetVersion());
        EXPECT_EQ(800, kConfig.GetScreenWidth());
        EXPECT_EQ(480, kConfig.GetScreenHeight());
        EXPECT_EQ(uiVersion >= 2, kConfig.IsResizable());
        EXPECT_EQ("res/", ToStd(kConfig.GetResourcePathPrefix()));
        EXPECT_EQ(uiVersion >= 3 ? "anim" : "", ToStd(kConfig.GetAnimationsFileName()));
        EXPECT_EQ("img", ToStd(kConfig.GetImageFileName()));
        EXPECT_EQ("fnt", ToStd(kConfig.GetFontFileName()));
        EXPECT_EQ("snd", ToStd(kConfig.GetSoundFileName()));
        EXPECT_EQ("gen", ToStd(kConfig.GetGenResFileName()));
        EXPECT_EQ("dp", ToStd(kConfig.GetDataPoolFileName()));
        EXPECT_EQ("prop", ToStd(kConfig.GetPropertyFileName()));
        EXPECT_EQ("lang", ToStd(kConfig.GetLanguageFileName()));
        EXPECT_TRUE(kConfig.IsBackgroundEnabled());
        EXPECT_EQ(0x80FF0000u, kConfig.GetBackgroundColor());
        EXPECT_EQ("Main", ToStd(kConfig.GetDialogFileName()));
        EXPECT_EQ(FILE_TYPE_BINARY, kConfig.GetStreamingMode());
        EXPECT_EQ(uiVersion >= 5, kConfig.IsProfilingActive());
        EXPECT_EQ(uiVersion >= 5 ? 1000u : 0u, kConfig.GetMemoryAvailable());
        EXPECT_EQ(uiVersion >= 5 ? 700u : 0u, kConfig.GetMemoryUsageWarning());
        EXPECT_EQ(uiVersion >= 5 ? 900u : 0u, kConfig.GetMemoryUsageAlert());
        EXPECT_EQ(uiVersion >= 6 ? -3 : 0, static_cast<int>(kConfig.GetProfilingFont()));
        // The test expects GfxWrap 3 to read as OGL and FntWrap 1 as GLYPHLIB. Versions below 5
        // keep the defaults.
        EXPECT_EQ(uiVersion >= 5 ? CGUICommonEnums::OGL : CGUICommonEnums::ZELM, kConfig.GetGfxWrap());
        EXPECT_EQ(uiVersion >= 5 ? CGUICommonEnums::GLYPHLIB : CGUICommonEnums::FREETYPE, kConfig.GetFntWrap());
        EXPECT_EQ(uiVersion >= 5 ? 16384u : 0u, kConfig.GetFTCacheSize());
        EXPECT_EQ(uiVersion >= 5 ? 9u : 0u, kConfig.GetFTMaxFaces());
        ASSERT_EQ(uiVersion >= 5 ? 1u : 0u, kConfig.GetLayerCount());
        if (uiVersion >= 5)
        {
            CGfxEnv::LayerConfiguration_t kLayer;
            ASSERT_TRUE(kConfig.GetLayerConfig(0, kLayer));
            EXPECT_EQ(7u, kLayer.m_uiLayerID);
            EXPECT_EQ(320u, kLayer.m_uiWidth);
            EXPECT_EQ(336u, kLayer.m_uiPaddedWidth);
            EXPECT_EQ(240u, kLayer.m_uiHeight);
            // The test expects ColorFormat 33554432 to be read as RGB_565; the next test expects
            // 67108864 as ARGB_8888.
            EXPECT_EQ(CGUICommonEnums::RGB_565, kLayer.m_ePixFormat);
            EXPECT_EQ(2u, kLayer.m_uiNumBuffers);
            // Everything else is the default record.
            EXPECT_EQ(255, kLayer.m_ubAlpha);
            EXPECT_FALSE(kLayer.m_bMainLayer);
            EXPECT_FALSE(kLayer.m_bVisible);
            EXPECT_EQ(nullptr, kLayer.m_pkBuffers[0]);
            // Only index 0 exists, so index 1 is past the count and is refused.
            EXPECT_FALSE(kConfig.GetLayerConfig(1, kLayer));
        }
        // Each successful load also hands its file back.
        EXPECT_EQ(0u, CfgFile::Files().GetOpenFileCount());
    }
}

// Two layers come back in file order, so index 1 holds the second layer's ID 2. With profiling
// off, the memory values keep their default 0 while the elements after the skipped group, such as
// GfxWrap, are still read.
TEST(RuntimeConfig, LayersKeepFileOrderAndProfilingOffSkipsItsGroup)
{
    for (unsigned int uiVersion : {5u, 6u})
    {
        SCOPED_TRACE(uiVersion);
        CfgFile kFile("KorvanelConfig.xml",
                      CfgText(CfgElements(uiVersion, false,
                                          {{"1", "800", "800", "480", "33554432", "1"},
                                           {"2", "160", "160", "120", "67108864", "2"}})));
        NKorvanel::Configurator kConfig;
        ASSERT_TRUE(kConfig.LoadConfiguration(kFile.Name()));
        EXPECT_FALSE(kConfig.IsProfilingActive());
        EXPECT_EQ(0u, kConfig.GetMemoryAvailable());
        EXPECT_EQ(CGUICommonEnums::OGL, kConfig.GetGfxWrap());
        ASSERT_EQ(2u, kConfig.GetLayerCount());
        CGfxEnv::LayerConfiguration_t kLayer;
        ASSERT_TRUE(kConfig.GetLayerConfig(1, kLayer));
        EXPECT_EQ(2u, kLayer.m_uiLayerID);
        EXPECT_EQ(CGUICommonEnums::ARGB_8888, kLayer.m_ePixFormat);
    }
    // An empty layer list writes LayerCount 0 and no Layer groups, which loads with zero layers.
    CfgFile kNoLayers("nolayers.xml", CfgText(CfgElements(6, true, {})));
    NKorvanel::Configurator kConfig;
    ASSERT_TRUE(kConfig.LoadConfiguration(kNoLayers.Name()));
    EXPECT_EQ(0u, kConfig.GetLayerCount());
}

// An empty name returns true without reading anything, so every value stays at its default. A name
// with no file behind it returns false and traces an error, and no exception is thrown or caught.
TEST(RuntimeConfig, EmptyNameKeepsDefaultsAndMissingFileIsNotAnException)
{
    NKorvanel::Configurator kConfig;
    EXPECT_TRUE(kConfig.LoadConfiguration(Zov_String()));
    EXPECT_EQ(0, kConfig.GetScreenWidth());
    EXPECT_EQ(0, kConfig.GetScreenHeight());
    EXPECT_EQ(FILE_TYPE_XML, kConfig.GetStreamingMode());
    EXPECT_FALSE(kConfig.IsBackgroundEnabled());
    EXPECT_EQ(0xFF000000u, kConfig.GetBackgroundColor());
    EXPECT_EQ(CGUICommonEnums::ZELM, kConfig.GetGfxWrap());
    EXPECT_EQ(CGUICommonEnums::FREETYPE, kConfig.GetFntWrap());
    EXPECT_EQ(0u, kConfig.GetVersion());

    CTraceCapture kTrace;
    EXPECT_FALSE(kConfig.LoadConfiguration(FromUTF8("no_such_config.xml")));
    EXPECT_TRUE(kTrace.Contains("ERROR: Configurator::LoadConfiguration: Could not open file \"no_such_config.xml\".\n"));
    EXPECT_FALSE(kTrace.Contains("Caught an exception"));
}

// Each case edits one element of a full version-6 file. The failure is expected at that element's
// line plus iLineShift.
TEST(RuntimeConfig, BrokenFilesNameTheElementAndTheLine)
{
    struct Case
    {
        const char* pcWhat;
        std::string kElement;   ///< element whose value is replaced (or removed when kValue is null)
        const char* pcValue;
        std::string kExpected;  ///< element named by the failure
        int iLineShift;         ///< failure line relative to the element's line
    };
    const Case akCases[] = {
        {"version 0", "FileVersion", "0", "FileVersion", 0},
        {"version 7", "FileVersion", "7", "FileVersion", 0},
        {"negative version", "FileVersion", "-1", "FileVersion", 0},
        {"missing element", "ScreenHeight", nullptr, "ScreenHeight", 0},
        {"missing tag", "/Display", nullptr, "/Display", 0},
        {"bad number", "ScreenWidth", "wide", "ScreenWidth", 0},
        {"negative size", "ScreenWidth", "-800", "ScreenWidth", 0},
        {"screen too large", "ScreenHeight", "16385", "ScreenHeight", 0},
        {"too many layers", "LayerCount", "17", "LayerCount", 0},
        {"more layers promised than given", "LayerCount", "2", "Layer", 9},
        {"zero width", "Width", "0", "Width", 0},
        {"padding below width", "PaddedWidth", "319", "PaddedWidth", 0},
        {"unknown colour format", "ColorFormat", "305419896", "ColorFormat", 0},
        {"keep-own-format is no layer format", "ColorFormat", "0", "ColorFormat", 0},
        {"no buffers", "BufferCount", "0", "BufferCount", 0},
        {"three buffers", "BufferCount", "3", "BufferCount", 0},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        std::vector<CfgLine> kLines = CfgElements(6);
        const unsigned int uiLine = CfgLineOf(kLines, rkCase.kElement);
        ASSERT_NE(0u, uiLine);
        if (rkCase.pcValue == nullptr)
        {
            kLines.erase(kLines.begin() + (uiLine - 1));
        }
        else
        {
            kLines[uiLine - 1].kValue = rkCase.pcValue;
        }
        CTraceCapture kTrace;
        NKorvanel::Configurator kConfig;
        const CfgFailure kFailure = CfgLoadBroken(CfgText(kLines), kConfig);
        ASSERT_TRUE(kFailure.bThrown);
        EXPECT_EQ(rkCase.kExpected, kFailure.kElement);
        EXPECT_EQ(uiLine + rkCase.iLineShift, kFailure.uiLine);
        EXPECT_EQ("broken.xml", kFailure.kFile);
        EXPECT_TRUE(kTrace.Contains("Problem encountered while streaming file broken.xml"));
        EXPECT_TRUE(kTrace.Contains(
            "ERROR: Configurator::LoadConfiguration: Caught an exception while reading the configuration file.\n"));
        // Refused versions must also quote the bad value in the trace and leave GetVersion at 0.
        if (rkCase.kElement == "FileVersion")
        {
            EXPECT_TRUE(kTrace.Contains(std::string("Configurator::LoadConfiguration: Invalid file version ") +
                                        rkCase.pcValue + ".\n"));
            EXPECT_EQ(0u, kConfig.GetVersion());
        }
    }
}

TEST(RuntimeConfig, LayerBuffersBeyondTheMemoryLimitAreRefused)
{
    // 16384 x 16384 pixels of four bytes in one buffer: 1 GiB.
    NKorvanel::Configurator kConfig;
    // The refusal is named at BufferCount, the layer's last value. Afterwards the layer count is
    // 0, so no part of the refused layer is kept.
    const CfgFailure kFailure =
        CfgLoadBroken(CfgText(CfgElements(6, true, {{"1", "16384", "16384", "16384", "67108864", "1"}})), kConfig);
    ASSERT_TRUE(kFailure.bThrown);
    EXPECT_EQ("BufferCount", kFailure.kElement);
    EXPECT_EQ(0u, kConfig.GetLayerCount());
}

TEST(RuntimeConfig, EveryTruncationIsRefusedWithTheFileGivenBack)
{
    // For a text of N bytes, cuts keeping 1 to N-2 bytes are tried. Every prefix that ends inside
    // a tag, a value or between lines must throw, and CfgLoadBroken checks each time that the file
    // was handed back.
    const std::string kWhole = CfgText(CfgElements(6));
    // Only the last byte, the line feed after the closing tag, may go. (An
    // empty file cannot be registered: it is a missing one.)
    for (size_t tCut = 1; tCut + 1 < kWhole.size(); ++tCut)
    {
        SCOPED_TRACE(tCut);
        NKorvanel::Configurator kConfig;
        const CfgFailure kFailure = CfgLoadBroken(kWhole.substr(0, tCut), kConfig);
        EXPECT_TRUE(kFailure.bThrown);
    }
}

TEST(RuntimeConfigFixture, TheFixtureGUIsConfigurationReadsBackAndNamesItsDialog)
{
    TestSupport::CGUITestScope<> kScope;
    char acFolder[] = "/tmp/kv_fixture_XXXXXX";
    // mkdtemp replaces the six X characters in place, so acFolder then holds the created folder's
    // name.
    ASSERT_NE(nullptr, mkdtemp(acFolder));
    const std::string kFolder = acFolder;
    ASSERT_TRUE(NKorvanel::WriteFixtureGUI(FromUTF8(kFolder.c_str()), 320, 240));

    // Read back from memory: the firmware opens no disk files.
    std::ifstream kConfigFile(kFolder + "/KorvanelConfig.xml");
    std::stringstream kConfigText;
    kConfigText << kConfigFile.rdbuf();
    CfgFile kFile("fixture_config.xml", kConfigText.str());
    NKorvanel::Configurator kConfig;
    ASSERT_TRUE(kConfig.LoadConfiguration(kFile.Name()));
    EXPECT_EQ(6u, kConfig.GetVersion());
    EXPECT_EQ(320, kConfig.GetScreenWidth());
    EXPECT_EQ(240, kConfig.GetScreenHeight());
    EXPECT_TRUE(kConfig.IsBackgroundEnabled());
    EXPECT_EQ(NKorvanel::FIXTURE_BACKGROUND_COLOR, kConfig.GetBackgroundColor());
    EXPECT_EQ(NKorvanel::FIXTURE_DIALOG_NAME, ToStd(kConfig.GetDialogFileName()));
    // The fixture's configuration uses the XML streaming mode, unlike the generated files above,
    // which set binary.
    EXPECT_EQ(FILE_TYPE_XML, kConfig.GetStreamingMode());

    std::ifstream kDialog(kFolder + "/Main.xml");
    std::stringstream kText;
    kText << kDialog.rdbuf();
    // The dialog file must begin with "<Dialog>" at offset 0, not merely contain it.
    EXPECT_EQ(0u, kText.str().find("<Dialog>"));
    EXPECT_NE(std::string::npos, kText.str().find("<ChildCount>3</ChildCount>"));
    // The temporary folder is removed with the shell, the quotes keeping its name one argument.
    std::system(("rm -rf '" + kFolder + "'").c_str());
}
