// The drawing stack of the programs, in memory, for tests that check real
// pixels: a display environment with one RGB565 layer, the Zelm graphics
// wrapper on it and the FreeType font wrapper with DejaVu Sans and DejaVu
// Sans Bold (package fonts-dejavu-core), served from a memory file system so
// that both builds read them alike. Dialogs written with the XML writer and
// loaded back through the standard factory, pixel access, the bounding box of
// what was drawn, and a PNG of the layer for a person to look at.
#ifndef ONDRIVEL_TEST_GUI_TEST_PIXEL_HARNESS_H
#define ONDRIVEL_TEST_GUI_TEST_PIXEL_HARNESS_H

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FntWrapFreeType.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIFactoryManager.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"
#include "GUIStandardIDs.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "Zelm_Bitmap.h"

#include "GUITestResources.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"
#include "MemoryFileSys.h"
#include "RGB565Mix.h"
#include "ZovStringText.h"

namespace TestSupport
{

/// The 0xRRGGBB that an RGB565 layer shows for a colour 0xRRGGBB.
inline uint32_t Shown(uint32_t uiRGB)
{
    return From565(To565(uiRGB));
}

/// Installs the display environment (one w x h RGB565 layer), the Zelm
/// wrapper and the FreeType wrapper in the component manager, with a memory
/// file system holding the DejaVu fonts; removes them, the resource manager
/// and the handlers the tree brought to life at its end. With bRegisterFonts
/// the resource manager knows FNT_DEFAULT (-1) and FONT_SANS as DejaVu Sans
/// and FONT_BOLD as DejaVu Sans Bold, all at uiFontSize pixels.
/// Serves in place of CGUITestScope and CResourceTestScope (one at a time).
class CPixelHarness
{
public:
    static constexpr const char* SANS_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int FONT_DEFAULT = FNT_DEFAULT;
    static constexpr int FONT_SANS = 1;
    static constexpr int FONT_BOLD = 2;

    CPixelHarness(unsigned int uiWidth, unsigned int uiHeight, bool bRegisterFonts = true,
                  unsigned int uiFontSize = 16, unsigned int uiFontCache = 16384, unsigned int uiFaces = 10,
                  unsigned int uiSizes = 10)
        : m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_kImages(m_kFiles)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        AddFontFile(SANS_PATH);
        AddFontFile(BOLD_PATH);
        m_pkEnv.reset(new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, uiWidth, uiHeight, 1,
                                  m_apvNoBuffers, false));
        rkManager.SetGfxEnv(m_pkEnv.get());
        m_pkGfx.reset(new CGfxWrapZelm(m_pkEnv.get()));
        m_pkGfx->CreateScreen();
        m_pkFnt.reset(new CFntWrapFreeType(uiFontCache, uiFaces, uiSizes));
        rkManager.SetFntWrap(m_pkFnt.get());
        if (bRegisterFonts)
        {
            RegisterFont(FONT_DEFAULT, SANS_PATH, uiFontSize);
            RegisterFont(FONT_SANS, SANS_PATH, uiFontSize);
            RegisterFont(FONT_BOLD, BOLD_PATH, uiFontSize);
        }
        m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(uiWidth), static_cast<float>(uiHeight));
        m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<float>(uiWidth), static_cast<float>(uiHeight)));
    }
    ~CPixelHarness()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (m_bStandardControls) rkManager.DeleteProperties();
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteTimer();
        if (rkManager.HasFntWrap() && &rkManager.GetFntWrap() == m_pkFnt.get()) rkManager.SetFntWrap(nullptr);
        m_pkFnt.reset();
        rkManager.DeleteResourceManager();
        m_pkGfx->DeInit();
        m_pkGfx.reset();
        rkManager.SetGfxEnv(nullptr);
        m_pkEnv.reset();
    }

    CGfxWrapZelm& Gfx() { return *m_pkGfx; }
    CFntWrapFreeType& Fnt() { return *m_pkFnt; }
    CGfxEnv& Env() { return *m_pkEnv; }
    CMemoryFileSys& Files() { return m_kFiles; }
    /// Image files of known size for the IDs a test names (decoded by the wrapper).
    CFakeImages& Images() { return m_kImages; }
    unsigned int Width() const { return m_uiWidth; }
    unsigned int Height() const { return m_uiHeight; }

    /// Reads a font file from the disk into the memory file system, under its path.
    void AddFontFile(const char* pcPath)
    {
        std::ifstream kIn(pcPath, std::ios::binary);
        m_kFiles.m_kFiles[pcPath] =
            CMemoryFileSys::Bytes(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
        EXPECT_FALSE(m_kFiles.m_kFiles[pcPath].empty()) << pcPath << " missing (fonts-dejavu-core)";
    }
    /// Registers the font file under the ID with the resource manager.
    void RegisterFont(int iID, const char* pcPath, unsigned int uiSize,
                      CFntWrap::GUIFont_t eStyle = CFntWrap::FNT_NORMAL)
    {
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            FromUTF8(pcPath), static_cast<FontResource_t>(iID), uiSize, eStyle, false);
    }

    /// Fills the whole layer with the colour (0xRRGGBB) and leaves the
    /// foreground colour opaque white.
    void Clear(uint32_t uiRGB)
    {
        m_pkGfx->SetForegroundColor(0xFF000000u | uiRGB);
        m_pkGfx->FilledRect(0.0f, 0.0f, static_cast<float>(m_uiWidth), static_cast<float>(m_uiHeight));
        m_pkGfx->SetForegroundColor(0xFFFFFFFFu);
    }
    /// Invalidates the whole screen and lets the wrapper redraw the root
    /// object's tree, as the main loop's redraw phase does.
    void Redraw()
    {
        m_pkGfx->InvalidateRect(0.0f, 0.0f, static_cast<float>(m_uiWidth), static_cast<float>(m_uiHeight));
        m_pkGfx->RedrawGUI();
    }

    /// The pixel as its 5-6-5 value.
    uint16_t Pixel(unsigned int x, unsigned int y) const { return Pixel565(*m_pkGfx->GetRenderBitmap(), x, y); }
    /// The pixel widened to 0xRRGGBB.
    uint32_t PixelRGB(unsigned int x, unsigned int y) const { return From565(Pixel(x, y)); }
    /// The 0xRRGGBB that the layer shows for a colour 0xRRGGBB.
    static uint32_t Shown(uint32_t uiRGB) { return TestSupport::Shown(uiRGB); }
    /// The number of pixels of the row y in [x0, x1) that do not show the colour.
    unsigned int OffRow(unsigned int y, unsigned int x0, unsigned int x1, uint32_t uiRGB) const
    {
        unsigned int uiOff = 0;
        for (unsigned int x = x0; x < x1; ++x) uiOff += PixelRGB(x, y) != Shown(uiRGB) ? 1u : 0u;
        return uiOff;
    }
    /// The number of pixels of the column x in [y0, y1) that do not show the colour.
    unsigned int OffColumn(unsigned int x, unsigned int y0, unsigned int y1, uint32_t uiRGB) const
    {
        unsigned int uiOff = 0;
        for (unsigned int y = y0; y < y1; ++y) uiOff += PixelRGB(x, y) != Shown(uiRGB) ? 1u : 0u;
        return uiOff;
    }
    /// The number of pixels of the region (clipped to the layer) that differ
    /// from the background colour (0xRRGGBB).
    unsigned int InkCount(uint32_t uiBackground, const CGUIRect& kRegion) const
    {
        unsigned int uiCount = 0;
        ForInk(uiBackground, kRegion, [&uiCount](unsigned int, unsigned int) { ++uiCount; });
        return uiCount;
    }
    /// The smallest rectangle (x2, y2 exclusive) that holds every pixel of the
    /// region differing from the background colour; invalid when there is none.
    CGUIRect InkBox(uint32_t uiBackground, const CGUIRect& kRegion) const
    {
        int x1 = INT32_MAX, y1 = INT32_MAX, x2 = -1, y2 = -1;
        ForInk(uiBackground, kRegion, [&](unsigned int x, unsigned int y) {
            x1 = std::min(x1, static_cast<int>(x));
            y1 = std::min(y1, static_cast<int>(y));
            x2 = std::max(x2, static_cast<int>(x) + 1);
            y2 = std::max(y2, static_cast<int>(y) + 1);
        });
        if (x2 < 0) return CGUIRect();
        return CGUIRect(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                        static_cast<float>(y2));
    }
    /// The same over the whole layer.
    CGUIRect InkBox(uint32_t uiBackground) const
    {
        return InkBox(uiBackground, CGUIRect(0.0f, 0.0f, static_cast<float>(m_uiWidth), static_cast<float>(m_uiHeight)));
    }

    /// Applies the standard properties and adds the standard factory, so that
    /// written dialogs load as the runtime loads them; with bStandardImages
    /// false the controls draw the images the test gives them in place of the
    /// standard ones. The properties go at the harness's end.
    void UseStandardControls(bool bStandardImages = true)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.GetProperties().ApplyStandardProperties();
        if (!bStandardImages) rkManager.GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
        rkManager.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        m_bStandardControls = true;
    }
    /// Writes the dialog with the XML writer, deletes it, loads it back
    /// through the factory manager and returns a root of the layer's size
    /// that holds what was loaded (delete it with DeleteRoot).
    std::unique_ptr<CTestRoot> LoadWritten(CGUIObject* pkDialog)
    {
        std::string kXML;
        {
            std::unique_ptr<CGUIObject> pkWritten(pkDialog);
            kXML = WriteXML(*pkWritten);
        }
        std::unique_ptr<CTestRoot> pkRoot(new CTestRoot(static_cast<float>(m_uiWidth), static_cast<float>(m_uiHeight)));
        pkRoot->AddObject(ReadXML(kXML, &LoadControl<CGUICompositeObject>).release());
        return pkRoot;
    }

    /// Deletes a root object built over the harness (its children first, so
    /// that a test can check the resource requests in between, by
    /// fnBetween); the root's shutdown leaves the harness's file system.
    template <class RootT, class BetweenFn>
    void DeleteRoot(std::unique_ptr<RootT>& rpkRoot, BetweenFn fnBetween)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rpkRoot->RemoveAllChildren();
        fnBetween();
        rkManager.SetFileSystem(nullptr);
        rpkRoot.reset();
        rkManager.SetFileSystem(&m_kFiles);
    }

    /// Writes the layer as "<name>.png" beside the test program and returns
    /// the path ("" when it could not be written).
    std::string DumpPNG(const std::string& kName) const
    {
        std::vector<uint8_t> kRGB(static_cast<size_t>(m_uiWidth) * m_uiHeight * 3);
        for (unsigned int y = 0; y < m_uiHeight; ++y)
        {
            for (unsigned int x = 0; x < m_uiWidth; ++x)
            {
                const uint32_t uiRGB = PixelRGB(x, y);
                uint8_t* pubOut = &kRGB[(static_cast<size_t>(y) * m_uiWidth + x) * 3];
                pubOut[0] = static_cast<uint8_t>(uiRGB >> 16);
                pubOut[1] = static_cast<uint8_t>(uiRGB >> 8);
                pubOut[2] = static_cast<uint8_t>(uiRGB);
            }
        }
        const std::string kPath = ProgramDir() + "/" + kName + ".png";
        png_image kImage;
        std::memset(&kImage, 0, sizeof(kImage));
        kImage.version = PNG_IMAGE_VERSION;
        kImage.width = m_uiWidth;
        kImage.height = m_uiHeight;
        kImage.format = PNG_FORMAT_RGB;
        const bool bWritten = png_image_write_to_file(&kImage, kPath.c_str(), 0, kRGB.data(), 0, nullptr) != 0;
        png_image_free(&kImage);
        return bWritten ? kPath : std::string();
    }
    /// Writes the layer as "<suite>.<test>_<name>.png" when the running test
    /// has failed, for a person to see what was drawn.
    void DumpIfFailed(const std::string& kName = "layer") const
    {
        const ::testing::TestInfo* pkInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        if (pkInfo == nullptr || !::testing::Test::HasFailure()) return;
        const std::string kPath =
            DumpPNG(std::string(pkInfo->test_suite_name()) + "." + pkInfo->name() + "_" + kName);
        std::printf("Layer written to %s\n", kPath.c_str());
    }

private:
    CPixelHarness(const CPixelHarness&) = delete;
    CPixelHarness& operator=(const CPixelHarness&) = delete;

    template <class Fn>
    void ForInk(uint32_t uiBackground, const CGUIRect& kRegion, Fn fnInk) const
    {
        const uint16_t usBackground = To565(uiBackground);
        const unsigned int x1 = static_cast<unsigned int>(std::max(0.0f, kRegion.GetX1()));
        const unsigned int y1 = static_cast<unsigned int>(std::max(0.0f, kRegion.GetY1()));
        const unsigned int x2 = static_cast<unsigned int>(std::max(0.0f, std::min<float>(kRegion.GetX2(), m_uiWidth)));
        const unsigned int y2 = static_cast<unsigned int>(std::max(0.0f, std::min<float>(kRegion.GetY2(), m_uiHeight)));
        for (unsigned int y = y1; y < y2; ++y)
        {
            for (unsigned int x = x1; x < x2; ++x)
            {
                if (Pixel(x, y) != usBackground) fnInk(x, y);
            }
        }
    }
    /// The folder of the running test program (the build folder).
    static std::string ProgramDir()
    {
        char acExe[4096] = {0};
        const ssize_t iLength = readlink("/proc/self/exe", acExe, sizeof(acExe) - 1);
        if (iLength <= 0) return ".";
        const std::string kExe(acExe, static_cast<size_t>(iLength));
        return kExe.substr(0, kExe.find_last_of('/'));
    }

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    CMemoryFileSys m_kFiles;
    CFakeImages m_kImages;
    void* m_apvNoBuffers[2] = {nullptr, nullptr};
    std::unique_ptr<CGfxEnv> m_pkEnv;
    std::unique_ptr<CGfxWrapZelm> m_pkGfx;
    std::unique_ptr<CFntWrapFreeType> m_pkFnt;
    bool m_bStandardControls = false;
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_TEST_PIXEL_HARNESS_H
