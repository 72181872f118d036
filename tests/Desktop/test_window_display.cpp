// The window display environment over the headless window: the window's
// geometry, the pixels that reach it from the surfaces, layer composition
// with alpha and key colour, frames shown in their rectangles, and the
// window procedure.
#include <algorithm>
#include <cstring>

#include "DesktopTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIRect.h"
#include "GUITestWrappers.h"
#include "TraceCapture.h"

using namespace DesktopTest;
using TestSupport::CGUITestScope;
using TestSupport::CTestRoot;

namespace
{

// An RGB565 value as the window shows it: each channel scaled to 8 bits,
// rounded (v * 255 + max / 2) / max.
DWORD Expected565(unsigned int uiPixel)
{
    const unsigned int r = (uiPixel >> 11) & 31u, g = (uiPixel >> 5) & 63u, b = uiPixel & 31u;
    return ((r * 255u + 15u) / 31u) << 16 | ((g * 255u + 31u) / 63u) << 8 | ((b * 255u + 15u) / 31u);
}

// The window shows dwColor on the block [x1, x2) x [y1, y2), judged at its
// corners, and black just outside them (where the window extends).
void ExpectBlock(HWND hWnd, int x1, int y1, int x2, int y2, DWORD dwColor)
{
    EXPECT_EQ(dwColor, Pixel(hWnd, x1, y1)) << x1 << "," << y1;
    EXPECT_EQ(dwColor, Pixel(hWnd, x2 - 1, y2 - 1)) << x2 - 1 << "," << y2 - 1;
    const int aiOutside[4][2] = {{x1 - 1, y1}, {x1, y1 - 1}, {x2, y2 - 1}, {x2 - 1, y2}};
    for (const auto& p : aiOutside)
    {
        const DWORD dw = Pixel(hWnd, p[0], p[1]);
        EXPECT_TRUE(dw == 0u || dw == 0xFFFFFFFFu) << p[0] << "," << p[1];
    }
}

uint16_t* MainPixels(CGfxEnvWin& rkEnv, unsigned int uiBuffer = 0)
{
    return static_cast<uint16_t*>(rkEnv.GetFrameBuffers()[uiBuffer]);
}

CGfxEnv::LayerConfiguration_t Layer(unsigned int uiID, int iX, int iY, unsigned int uiWidth, unsigned int uiHeight)
{
    CGfxEnv::LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = uiID;
    kLayer.m_ePixFormat = CGUICommonEnums::RGB_565;
    kLayer.m_uiNumBuffers = 1;
    kLayer.m_iXPos = iX;
    kLayer.m_iYPos = iY;
    kLayer.m_uiWidth = uiWidth;
    kLayer.m_uiPaddedWidth = uiWidth;
    kLayer.m_uiHeight = uiHeight;
    kLayer.m_bVisible = true;
    kLayer.m_uiVisibleWidth = uiWidth;
    kLayer.m_uiVisibleHeight = uiHeight;
    return kLayer;
}

void FillLayer(CGfxEnvWin& rkEnv, unsigned int uiID, uint16_t uwColor)
{
    CGfxEnv::LayerConfiguration_t kLayer;
    ASSERT_TRUE(rkEnv.GetLayerConfigForID(uiID, kLayer));
    uint16_t* puwPixels = static_cast<uint16_t*>(kLayer.m_pkBuffers[0]);
    ASSERT_NE(nullptr, puwPixels);
    for (unsigned int i = 0; i < kLayer.m_uiPaddedWidth * kLayer.m_uiHeight; ++i)
    {
        puwPixels[i] = uwColor;
    }
}

// Hands layer uiID its buffers as a refresh does, then shows the frame: the
// window gets the main surface with the visible layers over it.
void ComposeAndShow(CGfxEnvWin& rkEnv, unsigned int uiID)
{
    CGfxEnv::LayerConfiguration_t kLayer;
    ASSERT_TRUE(rkEnv.GetLayerConfigForID(uiID, kLayer));
    EXPECT_TRUE(rkEnv.UpdateLayerBuffers(uiID, kLayer.m_pkRenderBuffer, kLayer.m_pkDisplayBuffer,
                                         kLayer.m_uiPaddedWidth, kLayer.m_uiHeight));
    ShowFrame(rkEnv);
}

class WindowDisplayEnv : public ::testing::Test
{
protected:
    CHeadlessScope m_kHeadless;
};

TEST_F(WindowDisplayEnv, ClientAreaIs800x480WithoutSizingFrameAndShowsRGB565Masks)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(800, 480);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    ASSERT_NE(nullptr, hWnd);
    EXPECT_EQ(800u, pkEnv->GetWidth());
    EXPECT_EQ(480u, pkEnv->GetHeight());
    EXPECT_EQ(Zov_String("GDI"), pkEnv->GetName());
    EXPECT_FALSE(pkEnv->NeedsManualMerge());
    EXPECT_TRUE(pkEnv->SupportsCopy());
    EXPECT_EQ(16u, pkEnv->GetBPP());

    // The outer rectangle is the client area grown by the frame of a
    // caption-and-system-menu window, which has no sizing frame.
    RECT kExpected = {0, 0, 800, 480};
    AdjustWindowRect(&kExpected, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE);
    RECT kWindow;
    ASSERT_TRUE(GetWindowRect(hWnd, &kWindow));
    EXPECT_EQ(kExpected.right - kExpected.left, kWindow.right - kWindow.left);
    EXPECT_EQ(kExpected.bottom - kExpected.top, kWindow.bottom - kWindow.top);
    EXPECT_EQ(0, pkEnv->GetXPos());
    EXPECT_EQ(0, pkEnv->GetYPos());

    const uint16_t auwPixels[] = {0xF800, 0x07E0, 0x001F, 0x8410, 0xFFFF, 0x0821};
    uint16_t* puwMain = MainPixels(*pkEnv);
    for (unsigned int i = 0; i < sizeof(auwPixels) / sizeof(auwPixels[0]); ++i)
    {
        puwMain[800 * 7 + i] = auwPixels[i];
    }
    ShowFrame(*pkEnv);
    for (unsigned int i = 0; i < sizeof(auwPixels) / sizeof(auwPixels[0]); ++i)
    {
        EXPECT_EQ(Expected565(auwPixels[i]), Pixel(hWnd, static_cast<int>(i), 7)) << "pixel " << i;
    }
    EXPECT_EQ(0x00FF0000u, Pixel(hWnd, 0, 7));
    EXPECT_EQ(0u, Pixel(hWnd, 0, 6));
}

TEST_F(WindowDisplayEnv, OneBufferKeepsTheIndicesAndRefreshOfAnInvalidRectangleIsRefused)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(64, 32);
    EXPECT_EQ(0u, pkEnv->GetFrontIndex());
    EXPECT_EQ(0u, pkEnv->GetBackIndex());
    EXPECT_FALSE(pkEnv->RefreshScreen(CGUIRect()));
    EXPECT_TRUE(pkEnv->RefreshScreen(CGUIRect(0, 0, 10, 10)));
    pkEnv->EndOfRefresh();
    EXPECT_EQ(0u, pkEnv->GetFrontIndex());
    EXPECT_EQ(0u, pkEnv->GetBackIndex());
}

TEST_F(WindowDisplayEnv, TwoBuffersAlternateAndRefreshCopiesTheBackBufferOverTheFront)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(64, 32, 2);
    pkEnv->InitLayers();
    EXPECT_EQ(0u, pkEnv->GetFrontIndex());
    EXPECT_EQ(1u, pkEnv->GetBackIndex());
    MainPixels(*pkEnv, 1)[64 * 3 + 5] = 0x07E0;
    EXPECT_TRUE(pkEnv->RefreshScreen(CGUIRect(0, 0, 64, 32)));
    EXPECT_EQ(0x07E0, MainPixels(*pkEnv, 0)[64 * 3 + 5]);
    ShowFrame(*pkEnv);
    EXPECT_EQ(Expected565(0x07E0), Pixel(static_cast<HWND>(pkEnv->GetWindowHandle()), 5, 3));
    EXPECT_EQ(1u, pkEnv->GetFrontIndex());
    EXPECT_EQ(0u, pkEnv->GetBackIndex());
}

TEST_F(WindowDisplayEnv, OddWidthRowsFollowTheSurfaceStride)
{
    // 801 pixels of 2 bytes do not fill whole 4-byte units: the layer's
    // padded width grows to 802, the stride the surface really has.
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(801, 5);
    pkEnv->InitLayers();
    unsigned int uiWidth = 0, uiHeight = 0;
    unsigned char ubBytes = 0;
    ASSERT_TRUE(pkEnv->GetLayerBufferSize(0, uiWidth, uiHeight, ubBytes));
    EXPECT_EQ(802u, uiWidth);
    uint16_t* puwMain = MainPixels(*pkEnv);
    for (unsigned int y = 0; y < 5; ++y)
    {
        puwMain[uiWidth * y] = 0xF800;       // left column red
        puwMain[uiWidth * y + 800] = 0x001F; // right column blue
    }
    ShowFrame(*pkEnv);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    for (int y = 0; y < 5; ++y)
    {
        EXPECT_EQ(0xFF0000u, Pixel(hWnd, 0, y)) << "row " << y;
        EXPECT_EQ(0x0000FFu, Pixel(hWnd, 800, y)) << "row " << y;
        EXPECT_EQ(0u, Pixel(hWnd, 1, y)) << "row " << y;
    }
}

TEST_F(WindowDisplayEnv, ALayerAt10_20CoversTheMainLayerThere)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(800, 480);
    ASSERT_TRUE(pkEnv->AddLayer(Layer(1, 10, 20, 160, 120)));
    pkEnv->InitLayers();
    FillLayer(*pkEnv, 1, 0x07E0);
    ComposeAndShow(*pkEnv, 1);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    ExpectBlock(hWnd, 10, 20, 170, 140, Expected565(0x07E0));
}

// A layer pixel over a main pixel and what the window shows there, worked
// out by hand from the blend's definition, not with the environment's code:
// the layer pixel as 8-bit channels (a 16-bit pixel is 5-6-5,
// each channel widened by repeating its top bits; a 32-bit one is
// 0x00RRGGBB; an 8-bit one is a grey level), over the main pixel's channels
// with the layer's alpha a, or the key's alpha for a pixel of the key colour
// (compared as stored: for 32 bits the colour without its top byte), each
// channel (s * a + d * (255 - a)) / 255 rounded; stored in the main layer's
// format (16 bits: each channel c becomes c * max / 255 rounded) and shown
// widened again. One in full: 0xF800 at alpha 128 over 0x041F, whose
// channels are (0, 130, 255), mixes to (128, 64.7, 127) = (128, 65, 127),
// stored as 5-6-5 (15.6, 16.1, 15.4) = (16, 16, 15) and shown as
// (132, 65, 123).
struct LayerBlendCase_t
{
    const char* pcWhat;
    CGUICommonEnums::ImageType_t eMain;
    uint32_t uiMain;
    CGUICommonEnums::ImageType_t eLayer;
    uint32_t uiLayer;
    unsigned char ubAlpha;
    bool bKeyed;
    uint32_t uiKey;
    unsigned char ubKeyAlpha;
    DWORD dwShown;
};

void FillLayerPixels(CGfxEnvWin& rkEnv, unsigned int uiID, uint32_t uiPixel)
{
    CGfxEnv::LayerConfiguration_t kLayer;
    ASSERT_TRUE(rkEnv.GetLayerConfigForID(uiID, kLayer));
    unsigned char* pubPixels = static_cast<unsigned char*>(kLayer.m_pkBuffers[0]);
    ASSERT_NE(nullptr, pubPixels);
    const unsigned int uiBytes = rkEnv.GetBytesPerPixel(kLayer.m_ePixFormat);
    for (unsigned int i = 0; i < kLayer.m_uiPaddedWidth * kLayer.m_uiHeight; ++i)
    {
        std::memcpy(pubPixels + i * uiBytes, &uiPixel, uiBytes); // little-endian, as the surfaces
    }
}

TEST_F(WindowDisplayEnv, LayersOfEachDepthShowWithTheirAlphaAndKeyOverTheMainLayerWhichKeepsItsPixels)
{
    using E = CGUICommonEnums;
    const E::ImageType_t M16 = E::RGB_565, M32 = E::RGB_8888;
    // The main pixels 0x041F (shown 0x0082FF) and 0x204080.
    const LayerBlendCase_t akCases[] = {
        {"16 opaque", M16, 0x041F, E::RGB_565, 0xF800, 255, false, 0, 0, 0xFF0000},
        {"16 half", M16, 0x041F, E::RGB_565, 0xF800, 128, false, 0, 0, 0x84417B},
        {"16 clear", M16, 0x041F, E::RGB_565, 0xF800, 0, false, 0, 0, 0x0082FF},
        {"16 key at its alpha", M16, 0x041F, E::RGB_565, 0xFFFF, 255, true, 0xFFFF, 100, 0x63B2FF},
        {"16 keyed, other pixel", M16, 0x041F, E::RGB_565, 0xF800, 200, true, 0xFFFF, 100, 0xC61C39},
        {"16 key hidden", M16, 0x041F, E::RGB_565, 0xFFFF, 200, true, 0xFFFF, 0, 0x0082FF},
        {"32 opaque", M16, 0x041F, E::RGB_8888, 0xFF336699, 255, false, 0, 0, 0x31659C},
        {"32 half", M16, 0x041F, E::RGB_8888, 0xFF336699, 128, false, 0, 0, 0x1875CE},
        {"32 key, colour alone", M16, 0x041F, E::RGB_8888, 0xFFFF00FF, 255, true, 0x00FF00FF, 0, 0x0082FF},
        {"32 keyed, other pixel", M16, 0x041F, E::RGB_8888, 0xFF336699, 255, true, 0x00FF00FF, 0, 0x31659C},
        {"8 opaque", M16, 0x041F, E::LUM_8, 0x80, 255, false, 0, 0, 0x848284},
        {"8 quarter", M16, 0x041F, E::LUM_8, 0x80, 64, false, 0, 0, 0x2182DE},
        {"8 key hidden", M16, 0x041F, E::LUM_8, 0x00, 255, true, 0x00, 0, 0x0082FF},
        {"8 keyed, other pixel", M16, 0x041F, E::LUM_8, 0x80, 255, true, 0x00, 0, 0x848284},
        {"16 over 32", M32, 0x204080, E::RGB_565, 0xF800, 128, false, 0, 0, 0x902040},
        {"8 over 32", M32, 0x204080, E::LUM_8, 0x80, 64, false, 0, 0, 0x385080},
        {"32 key over 32", M32, 0x204080, E::RGB_8888, 0x00FF00FF, 255, true, 0x00FF00FF, 128, 0x9020C0},
        {"32 opaque over 32", M32, 0x204080, E::RGB_8888, 0x336699, 255, false, 0, 0, 0x336699},
    };
    for (const LayerBlendCase_t& c : akCases)
    {
        SCOPED_TRACE(c.pcWhat);
        HINSTANCE hInstance = GetModuleHandleW(nullptr);
        CGfxEnvWin kEnv(&hInstance, CGfxEnv::SM_FRAMEBUFFER, c.eMain, 16, 8, 1, false);
        CGfxEnv::LayerConfiguration_t kLayer = Layer(1, 4, 2, 8, 4);
        kLayer.m_ePixFormat = c.eLayer;
        ASSERT_TRUE(kEnv.AddLayer(kLayer));
        kEnv.InitLayers();
        const unsigned int uiMainBytes = c.eMain == M16 ? 2u : 4u;
        unsigned char* pubMain = static_cast<unsigned char*>(kEnv.GetFrameBuffers()[0]);
        for (unsigned int i = 0; i < 16u * 8u; ++i)
        {
            std::memcpy(pubMain + i * uiMainBytes, &c.uiMain, uiMainBytes);
        }
        FillLayerPixels(kEnv, 1, c.uiLayer);
        kEnv.SetLayerAlpha(1, c.ubAlpha);
        kEnv.SetLayerChromaKey(1, c.bKeyed, c.uiKey, c.ubKeyAlpha);
        HWND hWnd = static_cast<HWND>(kEnv.GetWindowHandle());
        const DWORD dwMainShown = c.eMain == M16 ? 0x0082FFu : 0x204080u;
        // Shown twice: a blend is made once per frame, not over the last one.
        for (int iFrame = 0; iFrame < 2; ++iFrame)
        {
            ComposeAndShow(kEnv, 1);
            EXPECT_EQ(c.dwShown, Pixel(hWnd, 4, 2)) << "frame " << iFrame;
            EXPECT_EQ(c.dwShown, Pixel(hWnd, 11, 5)) << "frame " << iFrame;
            EXPECT_EQ(dwMainShown, Pixel(hWnd, 3, 2)) << "beside the layer";
            EXPECT_EQ(dwMainShown, Pixel(hWnd, 12, 5)) << "beside the layer";
        }
        uint32_t uiKept = 0;
        std::memcpy(&uiKept, pubMain + (2u * 16u + 4u) * uiMainBytes, uiMainBytes);
        EXPECT_EQ(c.uiMain, uiKept) << "the main layer's buffer keeps what was drawn into it";
        // Hidden, the layer shows nothing.
        kEnv.SetLayerVisible(1, false);
        ComposeAndShow(kEnv, 1);
        EXPECT_EQ(dwMainShown, Pixel(hWnd, 4, 2));
    }
}

TEST_F(WindowDisplayEnv, AFrameReachesTheWindowOnlyInTheRectanglesItRedrew)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(64, 32);
    pkEnv->InitLayers();
    uint16_t* puwMain = MainPixels(*pkEnv);
    std::fill(puwMain, puwMain + 64 * 32, static_cast<uint16_t>(0xF800));
    ShowFrame(*pkEnv);
    std::fill(puwMain, puwMain + 64 * 32, static_cast<uint16_t>(0x07E0));
    // A rectangle with fractional edges takes every pixel it touches.
    ShowFrame(*pkEnv, CGUIRect(8.5f, 4.0f, 15.5f, 12.0f));
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            const bool bInside = x >= 8 && x < 16 && y >= 4 && y < 12;
            ASSERT_EQ(bInside ? 0x00FF00u : 0xFF0000u, Pixel(hWnd, x, y)) << x << "," << y;
        }
    }
    // Without an ended frame, rectangles refresh nothing.
    std::fill(puwMain, puwMain + 64 * 32, static_cast<uint16_t>(0x001F));
    Zov_TListDoubleLinked<CGUIRect> kRects;
    kRects.AddAtEnd(CGUIRect(0.0f, 0.0f, 64.0f, 32.0f));
    EXPECT_TRUE(pkEnv->RefreshScreen(kRects));
    EXPECT_EQ(0xFF0000u, Pixel(hWnd, 0, 0));
}

TEST_F(WindowDisplayEnv, LayerRectanglesFromTheConfigurationAreClippedToBothSurfaces)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(200, 100);
    // Visible part larger than the layer and starting inside it, placed
    // over the bottom-right corner of the main surface.
    CGfxEnv::LayerConfiguration_t kCorner = Layer(1, 170, 90, 40, 30);
    kCorner.m_iVisibleXPos = 10;
    kCorner.m_iVisibleYPos = 20;
    kCorner.m_uiVisibleWidth = 5000;
    kCorner.m_uiVisibleHeight = 0xFFFFFFFFu;
    // Above and left of the main surface.
    CGfxEnv::LayerConfiguration_t kNegative = Layer(2, -30, -25, 40, 30);
    ASSERT_TRUE(pkEnv->AddLayer(kCorner));
    ASSERT_TRUE(pkEnv->AddLayer(kNegative));
    pkEnv->InitLayers();
    FillLayer(*pkEnv, 1, 0x001F);
    FillLayer(*pkEnv, 2, 0xF800);
    ComposeAndShow(*pkEnv, 1);
    ComposeAndShow(*pkEnv, 2);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    // Layer 1: its pixels (10..39, 20..29) land at (170..199, 90..99).
    ExpectBlock(hWnd, 170, 90, 200, 100, 0x0000FFu);
    // Layer 2: only (0..9, 0..4) of the main surface is covered.
    ExpectBlock(hWnd, 0, 0, 10, 5, 0xFF0000u);
}

TEST_F(WindowDisplayEnv, AnEightBitLayerShowsThroughTheGreyPalette)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(40, 30);
    CGfxEnv::LayerConfiguration_t kLayer = Layer(1, 5, 5, 10, 10);
    kLayer.m_ePixFormat = CGUICommonEnums::ALPHA_8;
    ASSERT_TRUE(pkEnv->AddLayer(kLayer));
    pkEnv->InitLayers();
    CGfxEnv::LayerConfiguration_t kRead;
    ASSERT_TRUE(pkEnv->GetLayerConfigForID(1, kRead));
    unsigned char* pubPixels = static_cast<unsigned char*>(kRead.m_pkBuffers[0]);
    pubPixels[0] = 128;
    EXPECT_EQ(12u, kRead.m_uiPaddedWidth) << "rows of whole 4-byte units";
    pubPixels[kRead.m_uiPaddedWidth * 9 + 9] = 255;
    ComposeAndShow(*pkEnv, 1);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    // Grey 128 stored into the 565 main surface ((c * max + 127) / 255 per
    // channel) is 0x8410.
    EXPECT_EQ(Expected565(0x8410), Pixel(hWnd, 5, 5));
    EXPECT_EQ(0xFFFFFFu, Pixel(hWnd, 14, 14));
}

struct SurfaceFailure
{
    CGUICommonEnums::ImageType_t eFormat;
    unsigned int uiWidth;
    const char* pcLine;
};

TEST_F(WindowDisplayEnv, SurfacesTheSystemCannotMakeThrowAfterAnErrorLine)
{
    const SurfaceFailure akCases[] = {
        {CGUICommonEnums::RGB_888, 16, "ERROR: CGfxEnvWin::CreateBitmapInfoHeader: Unsupported bitmap depth.\n"},
        {CGUICommonEnums::RGB_565, 100000, "ERROR: CGfxEnvWin::CreateMemoryDC: Could not create DIBSection.\n"},
    };
    for (const SurfaceFailure& k : akCases)
    {
        std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(40, 30);
        CGfxEnv::LayerConfiguration_t kLayer = Layer(1, 0, 0, k.uiWidth, k.uiWidth);
        kLayer.m_ePixFormat = k.eFormat;
        kLayer.m_uiNumBuffers = 2;
        ASSERT_TRUE(pkEnv->AddLayer(kLayer));
        TestSupport::CTraceCapture kTrace;
        EXPECT_THROW(pkEnv->InitLayers(), CGUIException) << k.pcLine;
        EXPECT_TRUE(kTrace.Contains(k.pcLine)) << k.pcLine;
    }
}

TEST_F(WindowDisplayEnv, LayersWithOwnBuffersGetNoSurfacesAndReinitialisingReplacesSurfaces)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(100, 60);
    std::vector<uint16_t> kOwn(50 * 40, 0x001F);
    CGfxEnv::LayerConfiguration_t kLayer = Layer(3, 0, 0, 50, 40);
    kLayer.m_pkBuffers[0] = kOwn.data();
    ASSERT_TRUE(pkEnv->AddLayer(kLayer));
    ASSERT_TRUE(pkEnv->AddLayer(Layer(4, 60, 0, 30, 30)));
    pkEnv->InitLayers();
    // Done twice: the second pass releases the surfaces of the first (the
    // leak check of the sanitizer sees any that stay).
    pkEnv->InitLayers();

    CGfxEnv::LayerConfiguration_t kRead;
    ASSERT_TRUE(pkEnv->GetLayerConfigForID(3, kRead));
    EXPECT_EQ(kOwn.data(), kRead.m_pkBuffers[0]);
    EXPECT_EQ(kOwn.data(), kRead.m_pkRenderBuffer);
    const CGfxEnvWin::SurfaceRecord_t* pkOwn = pkEnv->GetSurfaceRecord(1);
    ASSERT_NE(nullptr, pkOwn);
    EXPECT_EQ(nullptr, pkOwn->m_phMemoryDC);
    EXPECT_EQ(0u, pkOwn->m_uiBufferCount);
    const CGfxEnvWin::SurfaceRecord_t* pkMade = pkEnv->GetSurfaceRecord(2);
    ASSERT_NE(nullptr, pkMade);
    EXPECT_EQ(1u, pkMade->m_uiBufferCount);
    ASSERT_TRUE(pkEnv->GetLayerConfigForID(4, kRead));
    EXPECT_EQ(pkMade->m_ppvPixels[0], kRead.m_pkBuffers[0]);

    // A layer added later makes every record new: the surfaces made before
    // are released and made again, the memory a layer brought stays.
    ASSERT_TRUE(pkEnv->AddLayer(Layer(5, 0, 40, 20, 10)));
    pkEnv->InitLayers();
    pkMade = pkEnv->GetSurfaceRecord(2);
    ASSERT_NE(nullptr, pkMade);
    EXPECT_EQ(1u, pkMade->m_uiBufferCount);
    ASSERT_TRUE(pkEnv->GetLayerConfigForID(4, kRead));
    EXPECT_EQ(pkMade->m_ppvPixels[0], kRead.m_pkBuffers[0]);
    ASSERT_TRUE(pkEnv->GetLayerConfigForID(3, kRead));
    EXPECT_EQ(kOwn.data(), kRead.m_pkBuffers[0]);
    EXPECT_EQ(0u, pkEnv->GetSurfaceRecord(1)->m_uiBufferCount);

    // Composing the layer with its own memory copies nothing and reads no
    // surface arrays.
    kRead.m_bModified = true;
    ComposeAndShow(*pkEnv, 3);
    EXPECT_EQ(0u, Pixel(static_cast<HWND>(pkEnv->GetWindowHandle()), 0, 0));
}

TEST_F(WindowDisplayEnv, ADuplicateLayerIdIsRefusedWithAWarning)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(100, 60);
    TestSupport::CTraceCapture kTrace;
    EXPECT_FALSE(pkEnv->AddLayer(Layer(0, 0, 0, 10, 10)));
    EXPECT_TRUE(kTrace.Contains("Another Layer with ID (0)"));
    EXPECT_EQ(1u, pkEnv->GetNumberOfLayers());
}

TEST_F(WindowDisplayEnv, PaintBeforeARootValidatesTheWindowAndInvalidatesNothing)
{
    CGUITestScope<> kScope;
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(100, 60);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    ASSERT_FALSE(CGUI::IsCreated());
    kScope.Gfx().ResetInvalidation();
    InvalidateRect(hWnd, nullptr, FALSE);
    // The paint is answered once; a pending paint would come back forever.
    EXPECT_LT(DrainMessages(hWnd), 100u);
    MSG kMessage;
    EXPECT_FALSE(PeekMessageW(&kMessage, hWnd, 0, 0, PM_REMOVE));
    EXPECT_TRUE(kScope.Gfx().InvalidatedRects().empty());
}

TEST_F(WindowDisplayEnv, WithARootPaintInvalidatesThePaintRectangle)
{
    CGUITestScope<> kScope;
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(100, 60);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    CTestRoot kRoot(100, 60);
    DrainMessages(hWnd);
    kScope.Gfx().ResetInvalidation();
    RECT kRect = {5, 6, 25, 16};
    InvalidateRect(hWnd, &kRect, FALSE);
    DrainMessages(hWnd);
    EXPECT_EQ(std::vector<std::string>{"5 6 25 16"}, kScope.Gfx().InvalidatedRects());
}

TEST_F(WindowDisplayEnv, ResizingIsClampedToTheSurfacesAndMinimisingIsIgnored)
{
    CGUITestScope<> kScope;
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(200, 100);
    CGUIComponentManager::GetInstance().SetGfxEnv(pkEnv.get());
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    {
        CTestRoot kRoot(200, 100);
        SimWin32_TestResize(hWnd, 120, 80);
        EXPECT_EQ(120.0f, kRoot.GetWidth());
        EXPECT_EQ(80.0f, kRoot.GetHeight());
        SimWin32_TestResize(hWnd, 0, 0);
        EXPECT_EQ(120.0f, kRoot.GetWidth()) << "a minimised window keeps its screen";
        EXPECT_EQ(80.0f, kRoot.GetHeight());
        SimWin32_TestResize(hWnd, 1000, 50);
        EXPECT_EQ(200.0f, kRoot.GetWidth()) << "no wider than the surfaces";
        EXPECT_EQ(50.0f, kRoot.GetHeight());
        DrainMessages(hWnd);
    }
    CGUIComponentManager::GetInstance().SetGfxEnv(nullptr);
}

TEST_F(WindowDisplayEnv, ClosingAsksTheRootToQuitAndKeepsTheWindow)
{
    CGUITestScope<> kScope;
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(100, 60);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    SimWin32_TestClose(hWnd); // no root yet: nothing to ask
    EXPECT_TRUE(IsWindow(hWnd));
    CTestRoot kRoot(100, 60);
    kRoot.RunOnce();
    ASSERT_TRUE(CGUI::IsRunning());
    SimWin32_TestClose(hWnd);
    EXPECT_FALSE(CGUI::IsRunning());
    EXPECT_TRUE(IsWindow(hWnd));
}

TEST_F(WindowDisplayEnv, CaptionAndOpenGlContext)
{
    HINSTANCE hInstance = nullptr;
    CGfxEnvWin kEnv(&hInstance, CGfxEnv::SM_OPENGL, CGUICommonEnums::RGB_565, 64, 48, 1, true);
    HWND hWnd = static_cast<HWND>(kEnv.GetWindowHandle());
    kEnv.SetWindowCaption(Zov_String("Caption \xC3\xA4", 0, Zov_String::eUTF8));
    WCHAR acTitle[32];
    ASSERT_EQ(9, GetWindowTextW(hWnd, acTitle, 32));
    EXPECT_EQ(0xE4, static_cast<int>(acTitle[8]));
    EXPECT_EQ(nullptr, kEnv.GetFrameBuffers());
    EXPECT_TRUE(kEnv.SwapBuffers()) << "the context's pixel format is set";
}

} // namespace
