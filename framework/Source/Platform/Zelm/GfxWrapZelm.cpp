/*
 * Adapts the framework's generic graphics wrapper to the Zelm library. It builds one Zelm screen
 * per display layer that CGfxEnv reports, treats layer 0 as the main layer and draws onto
 * whichever bitmap m_pkRenderBitmap points at: a screen, or a plane's bitmap while drawing is
 * redirected. Drawing methods share the packed colour in m_uiColor, the screens' render state and
 * the m_bClipEmpty flag set by SetCliprect. Nine-patch pieces are kept in m_kNinePatchCache, keyed
 * by image slot and blit flags. The expected order is construction (library start), CreateScreen
 * (screens, main screen locked), drawing, then Refresh, which merges layers, unlocks, flips, hands
 * buffers to the environment and locks again. DeInit tears down in reverse: cache, images, planes,
 * screens, library.
 */
#include "GfxWrapZelm.h"

#include <cmath>
#include <cstdint>

#include "GUIBitmapPlane.h"
#include "GUIBitmapPlane_Zelm.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIImageData.h"
#include "GUIResourceCounts.h"
#include "GUIResourceFileHandler.h"
#include "GUIStandardIDs.h"
#include "GUITrace.h"
#include "GfxEnv.h"
#include "Pelk.h"
#include "Pelk_Bitmap.h"
#include "Zelm_Primitive.h"
#include "Zelm_Screen.h"
#include "Zelm_Zoror.h"
#include "Zov_File.h"

namespace
{
const float cvDegToRad = 0.017453292f;
/// FillRect writes the colour without blending.
const unsigned int cuiFillNoBlend = 0x200000;

// Every screen gets the same view values apart from the aspect ratio, so CreateScreen and
// SetDefault2DView differ only in the aspect they pass.
void SetScreenView(Zelm_Bitmap* pkBitmap, float vAspect)
{
    pkBitmap->SetView(vAspect, Zelm_Vector2(1.0f, 1.0f), Zelm_Vector2(0.0f, 0.0f), 1.0f, 1000.0f, 75.0f);
}

// FilledRect uses this to decide whether a colour of all zeroes is written as a clear to zero or
// draws nothing.
bool IsAlphaRenderType(unsigned int uiType)
{
    return uiType == Zelm::BM_ARGB32 || uiType == Zelm::BM_ARGB4444 || uiType == Zelm::BM_ALPHA8;
}

/// Coordinates handed to the library as integers are cut to a range far
/// beyond any bitmap: the conversion of a value the integer cannot hold (an
/// infinite size, a negative one as unsigned) is undefined, and the library
/// adds positions and sizes in 32 bits. Not a number counts as 0.
const float cvCoordLimit = 16777216.0f;

float LimitCoord(float vValue)
{
    // NaN is the only value unequal to itself. Without this test it would fail both comparisons
    // below and come back unchanged.
    if (!(vValue == vValue))
    {
        return 0.0f;
    }
    // For example, 3e7 becomes 16777216, minus infinity becomes -16777216, and 12.5 is returned as
    // it is.
    return vValue < -cvCoordLimit ? -cvCoordLimit : (vValue > cvCoordLimit ? cvCoordLimit : vValue);
}

/// A position, truncated toward zero.
Zov_Int ToCoord(float vValue)
{
    // For example, -3.7 gives -3 and 1e30 gives 16777216.
    return static_cast<Zov_Int>(LimitCoord(vValue));
}

/// A size, truncated toward zero; negative sizes are empty.
Zov_UInt ToSize(float vValue)
{
    // For example, 10.9 gives 10, while -5 and NaN give 0 because the comparison with 0 is false
    // for both.
    return vValue > 0.0f ? static_cast<Zov_UInt>(LimitCoord(vValue)) : 0u;
}
} // namespace

// --- construction -----------------------------------------------------------------------------

bool CGfxWrapZelm::CreateInstance(CGfxEnv* pkGfxEnv)
{
    // Without an environment there is nothing to size screens from, so nothing is created or
    // registered.
    if (pkGfxEnv == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "no valid GfxEnv.\n");
        return false;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Only one wrapper is registered; a later call leaves the existing one in place and returns
    // false.
    if (rkManager.HasGfxWrap())
    {
        return false;
    }
    // The constructor may throw when the library cannot start, and CreateScreen throws when there
    // are no layers or no main screen. In either case nothing is registered.
    CGfxWrapZelm* pkWrap = new CGfxWrapZelm(pkGfxEnv);
    try
    {
        pkWrap->CreateScreen();
    }
    catch (...)
    {
        // A wrapper whose screens failed is deleted before the exception goes on, so the manager
        // never holds a half-built one.
        delete pkWrap;
        throw;
    }
    rkManager.SetGfxWrap(pkWrap);
    return true;
}

// m_iMainLayerIndex stays -1 until CreateScreen runs, and methods that test it for a negative
// value do nothing until then. Blits start bilinear, matching SetFilteredBlit(true).
CGfxWrapZelm::CGfxWrapZelm(CGfxEnv* pkGfxEnv)
    : m_pkZELM(nullptr), m_pkRenderBitmap(nullptr), m_pkScreens(nullptr), m_uiNumberOfScreens(0),
      m_iMainLayerIndex(-1), m_bSubpixelEnabled(false), m_uiBlitFlags(Zelm_Bitmap::BLIT_BILINEAR),
      m_pkModifyableGlyphBitmap(nullptr), m_bClipEmpty(false), m_kNinePatchCache(NINE_PATCH_CACHE_BYTES),
      m_bNinePatchPieces(false)
{
    m_pkGfxEnv = pkGfxEnv;
    // Without an environment 16 bits per pixel is assumed. 8 gives LUM_8, 16 gives RGB_565, and
    // any other depth, such as 24 or 32, gives BGRA_8888.
    const unsigned char ubBPP = pkGfxEnv != nullptr ? pkGfxEnv->GetBPP() : 16;
    m_eScreenFormat = (ubBPP == 8) ? CGUICommonEnums::LUM_8
                                   : ((ubBPP == 16) ? CGUICommonEnums::RGB_565 : CGUICommonEnums::BGRA_8888);
    m_kWrapperName = "Zelm";
    // The glyph bitmap starts with no size; BlitImgExtImpl shows each glyph's data in it just
    // before blitting it.
    m_pkModifyableGlyphBitmap = new CModifyableBitmap(0, 0, Zelm::BBT_ROM);
    try
    {
        // A destructor does not run when a constructor throws, so the glyph bitmap must be freed
        // here if Init fails.
        Init();
    }
    catch (...)
    {
        delete m_pkModifyableGlyphBitmap;
        m_pkModifyableGlyphBitmap = nullptr;
        throw;
    }
}

void CGfxWrapZelm::Init()
{
    // A null entry means the slot holds no image, which is what ImageExists tests for.
    m_pImage.SetQuantity(m_uiNOFImages, false);
    for (unsigned int i = 0; i < m_pImage.GetQuantity(); ++i)
    {
        m_pImage[i] = nullptr;
    }
    // If the library cannot start, an exception is thrown before Pelk is started, so Pelk only
    // ever runs on top of a started Zelm.
    m_pkZELM = Zelm::Init();
    if (m_pkZELM == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), "CGfxWrapZelm::Init: Could not initialize Zelm library.\n");
    }
    GUILOG(GUI_TRACE_DEBUG, "CGfxWrapZelm::Init OK!\n");
    m_bSubpixelEnabled = false;
    Pelk::Init();
}

CGfxWrapZelm::~CGfxWrapZelm()
{
    DeInit();
    GUILOG(GUI_TRACE_DEBUG, "~CGfxWrapZelm called.\n");
}

// This runs from the destructor, and a second call finds every pointer already cleared. The cache
// is emptied first because its pieces are drawn from image bitmaps that are released next.
bool CGfxWrapZelm::DeInit()
{
    m_kNinePatchCache.Clear();
    for (unsigned int i = 0; i < m_pImage.GetQuantity(); ++i)
    {
        ReleaseImageEntry(i);
    }
    delete m_pkModifyableGlyphBitmap;
    m_pkModifyableGlyphBitmap = nullptr;
    // Planes hold textures of the screens: they go before the screens do.
    CGfxWrap::DeInit();
    DestroyScreen();
    // m_pkZELM is only set once Init succeeded. Pelk stops before Zelm, the reverse of their start
    // order, and the pointer is cleared so the libraries are not stopped twice.
    if (m_pkZELM != nullptr)
    {
        Pelk::Exit();
        Zelm::Exit();
        m_pkZELM = nullptr;
    }
    return true;
}

// --- screens ----------------------------------------------------------------------------------

unsigned int CGfxWrapZelm::GetBitmapFormat(const CGUICommonEnums::ImageType_t& eFormat) const
{
    // 0 stands for a format with no Zelm type. The memory loader treats it as a failure, and
    // 24-bit RGB is widened to the 32-bit type.
    switch (eFormat)
    {
    case CGUICommonEnums::RGB_888:
    case CGUICommonEnums::RGB_8888:
        return Zelm::BM_RGB32;
    case CGUICommonEnums::LUM_8:
        return Zelm::BM_ALPHA8;
    case CGUICommonEnums::RGB_565:
        return Zelm::BM_RGB565;
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::ABGR_8888:
    case CGUICommonEnums::RGBA_8888:
    case CGUICommonEnums::BGRA_8888:
        return Zelm::BM_ARGB32;
    default:
        return 0;
    }
}

void CGfxWrapZelm::CreateScreen()
{
    // A second call, or a call without an environment, leaves any existing screens untouched.
    if (m_pkScreens != nullptr || m_pkGfxEnv == nullptr)
    {
        return;
    }
    m_uiScreenWidth = m_pkGfxEnv->GetWidth();
    m_uiScreenHeight = m_pkGfxEnv->GetHeight();
    m_pkGfxEnv->SetGfxWrap(this);
    const unsigned int uiLayers = m_pkGfxEnv->GetNumberOfLayers();
    // Without layers there is no main screen to draw on, so construction fails here.
    if (uiLayers == 0)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), "CGfxWrapZelm::CreateScreen: Could not create screen.\n");
    }
    // Entries are value-initialised, so a layer whose configuration cannot be read keeps a null
    // screen. Every loop over the screens skips such entries.
    m_pkScreens = new ScreenConfig_t[uiLayers]();
    m_uiNumberOfScreens = uiLayers;
    m_iMainLayerIndex = 0;
    for (unsigned int i = 0; i < uiLayers; ++i)
    {
        CGfxEnv::LayerConfiguration_t kLayer;
        if (!m_pkGfxEnv->GetLayerConfig(i, kLayer))
        {
            continue;
        }
        // The main layer takes the environment's colour format and frame buffers, while every
        // other layer takes its own pixel format and buffers.
        if (static_cast<int>(i) == m_iMainLayerIndex)
        {
            CreateScreen(i, kLayer.m_uiLayerID, GetBitmapFormat(m_pkGfxEnv->GetColorFormat()), kLayer.m_uiPaddedWidth,
                         kLayer.m_uiHeight, kLayer.m_uiNumBuffers, m_pkGfxEnv->GetFrameBuffers());
        }
        else
        {
            CreateScreen(i, kLayer.m_uiLayerID, GetBitmapFormat(kLayer.m_ePixFormat), kLayer.m_uiPaddedWidth,
                         kLayer.m_uiHeight, kLayer.m_uiNumBuffers, kLayer.m_pkBuffers);
        }
    }
    // Views are set before the environment activates the main layer and before InitMainLayer locks
    // it, so the locked screen already has the final aspect.
    SetDefault2DView();
    m_pkGfxEnv->SetActiveLayerID(m_pkScreens[m_iMainLayerIndex].uiID, false);
    InitMainLayer();
}

void CGfxWrapZelm::CreateScreen(const unsigned int& uiIndex, const unsigned int& uiLayerID,
                                const unsigned int& uiBitmapFormat, const unsigned int& uiWidth,
                                const unsigned int& uiHeight, const unsigned int& uiBufferCount, void** ppBuffers)
{
    // Screens are only built on buffers the caller provides, so a null array stops screen creation
    // with an exception.
    if (ppBuffers == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               "CGfxWrapZelm::CreateScreen: Neither Zelm_DEFAULT_BITMAP_TYPE is defined nor "
                               "CreateScreen() is implemented. Screen cannot be created.\n");
    }
    // An index past the array, or a library that never started, leaves the entry empty.
    if (uiIndex >= m_uiNumberOfScreens || m_pkZELM == nullptr)
    {
        return;
    }
    // A non-null first buffer means the environment supplies memory, so RAM is chosen; a null one
    // selects BBT_ZELM instead.
    const unsigned char ubBufferType = (ppBuffers[0] != nullptr) ? Zelm::BBT_RAM : Zelm::BBT_ZELM;
    Zelm_Screen* pkScreen =
        m_pkZELM->CreateScreen(static_cast<Zelm::BitmapType>(uiBitmapFormat), uiWidth, uiHeight, uiBufferCount,
                               ppBuffers, ubBufferType);
    if (pkScreen != nullptr)
    {
        // This first view uses the display's pixel ratio, for example 96/96 = 1.0.
        // SetDefault2DView later replaces it with the virtual screen's ratio.
        SetScreenView(pkScreen, static_cast<float>(GetScreenHorizontalPPI()) /
                                    static_cast<float>(GetScreenVerticalPPI()));
        // New screens start white and with optimised blits on. They also take the current
        // m_vLineWidth, so a width set earlier still applies.
        pkScreen->RenderState.Set(Zelm_RenderState::COLOR1, static_cast<Zov_UInt>(pkScreen->ColorFromRGB(255, 255, 255)));
        pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(1));
        pkScreen->RenderState.Set(Zelm_RenderState::LINEWIDTH, m_vLineWidth);
    }
    // The ID and buffer count are stored even when the screen could not be made. SetTargetLayer
    // then finds the ID but keeps the current render bitmap.
    m_pkScreens[uiIndex].uiID = uiLayerID;
    m_pkScreens[uiIndex].uiScreenCount = uiBufferCount;
    m_pkScreens[uiIndex].pkScreen = pkScreen;
}

// The main screen stays locked between refreshes, and every draw goes through it or through a
// plane. Refresh unlocks it for the flip and locks it again.
void CGfxWrapZelm::InitMainLayer()
{
    if (m_iMainLayerIndex < 0 || m_pkScreens == nullptr || m_pkScreens[m_iMainLayerIndex].pkScreen == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), "CGfxWrapZelmwin::CreateScreen: Could not create Zelm screen.\n");
    }
    SetDefault2DView();
    Zelm_Screen* pkScreen = m_pkScreens[m_iMainLayerIndex].pkScreen;
    // Locked here and not in CreateScreen, because drawing only begins once m_pkRenderBitmap
    // points at it.
    pkScreen->Lock();
    m_pkRenderBitmap = pkScreen;
}

// The render bitmap pointer is cleared as well because it may point into a released screen;
// CanDraw is then false and drawing stops.
void CGfxWrapZelm::DestroyScreen()
{
    if (m_pkScreens == nullptr)
    {
        return;
    }
    GUILOG(GUI_TRACE_DEBUG, "CGfxWrapZelm::DestroyScreen: Release screen.\n");
    for (unsigned int i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
        {
            m_pkScreens[i].pkScreen->Release();
        }
    }
    delete[] m_pkScreens;
    m_pkScreens = nullptr;
    m_uiNumberOfScreens = 0;
    m_pkRenderBitmap = nullptr;
    GUILOG(GUI_TRACE_DEBUG, "CGfxWrapZelm::DestroyScreen: Screen released.\n");
}

Zelm_Screen* CGfxWrapZelm::GetScreen() const
{
    // Entry 0 is the one CreateScreen makes the main layer.
    return (m_pkScreens != nullptr && m_uiNumberOfScreens > 0) ? m_pkScreens[0].pkScreen : nullptr;
}

const CGfxWrapZelm::ScreenConfig_t* CGfxWrapZelm::GetScreenConfig(unsigned int uiIndex) const
{
    return (m_pkScreens != nullptr && uiIndex < m_uiNumberOfScreens) ? &m_pkScreens[uiIndex] : nullptr;
}

void CGfxWrapZelm::SetRenderBitmap(Zelm_Bitmap* pkBitmap)
{
    // A null bitmap is ignored, so this can never turn drawing off.
    if (pkBitmap != nullptr)
    {
        m_pkRenderBitmap = pkBitmap;
    }
}

// The aspect follows the virtual screen, so it is the plane's aspect while drawing is redirected.
// For example, 800x480 gives 1.667. A height of 0 is skipped to avoid dividing by it.
void CGfxWrapZelm::SetDefault2DView()
{
    const unsigned int uiHeight = GetVirtualScreenHeight();
    if (uiHeight == 0 || m_pkScreens == nullptr)
    {
        return;
    }
    const float vAspect = static_cast<float>(GetVirtualScreenWidth()) / static_cast<float>(uiHeight);
    for (unsigned int i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
        {
            SetScreenView(m_pkScreens[i].pkScreen, vAspect);
        }
    }
}

// The first entry with a matching ID wins. An unknown ID, or a known ID without a screen, leaves
// the render bitmap as it was.
void CGfxWrapZelm::SetTargetLayer(const unsigned int& uiLayerID)
{
    for (unsigned int i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].uiID == uiLayerID)
        {
            if (m_pkScreens[i].pkScreen != nullptr)
            {
                m_pkRenderBitmap = m_pkScreens[i].pkScreen;
            }
            return;
        }
    }
}

const CGUIBitmapPlane* CGfxWrapZelm::TargetPlane() const
{
    // m_uiUsedRenderBitmapID counts from 1 and 0 means the screen. ID 3 reads m_apBitmaps[2], and
    // an ID past the array falls back to the screen size.
    if (m_uiUsedRenderBitmapID != 0 && m_uiUsedRenderBitmapID <= m_apBitmaps.GetQuantity())
    {
        return m_apBitmaps[m_uiUsedRenderBitmapID - 1];
    }
    return nullptr;
}

unsigned int CGfxWrapZelm::GetVirtualScreenWidth()
{
    const CGUIBitmapPlane* pkPlane = TargetPlane();
    if (pkPlane == nullptr)
    {
        return m_uiScreenWidth;
    }
    // The plane's float width goes through ToSize, so a negative or NaN width reads as 0.
    return ToSize(pkPlane->GetWidth());
}

unsigned int CGfxWrapZelm::GetVirtualScreenHeight()
{
    const CGUIBitmapPlane* pkPlane = TargetPlane();
    if (pkPlane == nullptr)
    {
        return m_uiScreenHeight;
    }
    // A height of 0 from here makes SetDefault2DView keep the current views.
    return ToSize(pkPlane->GetHeight());
}

bool CGfxWrapZelm::DrawToScreen()
{
    // The state is read before the base call because that call is what switches the target back to
    // the screen.
    const bool bWasOnPlane = (m_uiUsedRenderBitmapID != 0);
    const bool bResult = CGfxWrap::DrawToScreen();
    // The screen's render bitmap, view and clip are restored only when this call actually left a
    // plane.
    if (bWasOnPlane && m_uiUsedRenderBitmapID == 0 && GetScreen() != nullptr)
    {
        // The base restored the screen's clip rectangle while the plane was
        // still the render bitmap: it is applied again to the screen.
        m_pkRenderBitmap = GetScreen();
        SetDefault2DView();
        SetCliprect(m_kClippingRect);
    }
    return bResult;
}

// --- clipping and state -----------------------------------------------------------------------

void CGfxWrapZelm::SetCliprect(const CGUIRect& kRect)
{
    // The base stores the rectangle in m_kClippingRect, and that stored value is what gets
    // converted below, not kRect.
    CGfxWrap::SetCliprect(kRect);
    if (m_pkRenderBitmap != nullptr)
    {
        // The library's clip rectangle always holds at least one pixel, so an
        // empty clip cannot be expressed there: the wrapper remembers it and
        // draws nothing at all while it lasts.
        m_bClipEmpty = true;
        // Rendering offsets move the clip into bitmap pixels. For example, clip (10,20,110,70)
        // with offset (5,0) on an 800x480 bitmap becomes 15,20 to 114,69. A clip starting at x 900
        // cuts to zero width and counts as empty.
        if (m_kClippingRect.IsComprehensive())
        {
            float x1 = m_kClippingRect.GetX1() + m_vRenderingOffsetX;
            float y1 = m_kClippingRect.GetY1() + m_vRenderingOffsetY;
            float x2 = m_kClippingRect.GetX2() + m_vRenderingOffsetX;
            float y2 = m_kClippingRect.GetY2() + m_vRenderingOffsetY;
            const float vW = static_cast<float>(m_pkRenderBitmap->GetWidth());
            const float vH = static_cast<float>(m_pkRenderBitmap->GetHeight());
            // Cut to the bitmap before converting (an offset may take a
            // corner far out, not a number to nothing at all).
            const int iX1 = ToCoord(std::fmin(std::fmax(x1, 0.0f), vW));
            const int iY1 = ToCoord(std::fmin(std::fmax(y1, 0.0f), vH));
            const int iX2 = ToCoord(std::fmin(std::fmax(x2, 0.0f), vW));
            const int iY2 = ToCoord(std::fmin(std::fmax(y2, 0.0f), vH));
            if (iX2 - iX1 > 0 && iY2 - iY1 > 0)
            {
                // The library's maximum corner is inclusive, so one is taken from the exclusive
                // right and bottom edges.
                m_pkRenderBitmap->SetCliprect(static_cast<Zov_UInt>(iX1), static_cast<Zov_UInt>(iY1),
                                              static_cast<Zov_UInt>(iX2 - 1), static_cast<Zov_UInt>(iY2 - 1));
                m_bClipEmpty = false;
            }
        }
        if (m_bClipEmpty)
        {
            // The single pixel at the origin still counts as a clip, but CanDraw keeps every
            // drawing method from reaching it.
            m_pkRenderBitmap->SetCliprect(0, 0, 0, 0);
        }
    }
    if (m_pkGfxEnv != nullptr)
    {
        // The environment gets the rectangle as given, without rendering offsets.
        m_pkGfxEnv->SetCliprect(kRect);
    }
}

bool CGfxWrapZelm::CanDraw() const
{
    // Every drawing method checks this first, so no draw happens without a render bitmap or inside
    // an empty clip.
    return m_pkRenderBitmap != nullptr && !m_bClipEmpty;
}

Zelm_Screen* CGfxWrapZelm::RenderScreen() const
{
    // Render state lives on screens, so colour and width changes go to the screen that owns the
    // current bitmap.
    return m_pkRenderBitmap != nullptr ? m_pkRenderBitmap->GetScreen() : nullptr;
}

void CGfxWrapZelm::SetForegroundColorImpl(const unsigned char& ubRed, const unsigned char& ubGreen,
                                          const unsigned char& ubBlue, const unsigned char& ubAlpha)
{
    // The colour is packed as ARGB, for example alpha 64 with 255,128,0 giving 0x40FF8000. The
    // drawing methods read its alpha as m_uiColor >> 24.
    m_uiColor = (static_cast<unsigned int>(ubAlpha) << 24) | (static_cast<unsigned int>(ubRed) << 16) |
                (static_cast<unsigned int>(ubGreen) << 8) | ubBlue;
    // Every screen gets the colour, so switching the target layer keeps it. Blending is enabled
    // only for alpha below 255.
    for (unsigned int i = 0; i < m_uiNumberOfScreens; ++i)
    {
        Zelm_Screen* pkScreen = m_pkScreens[i].pkScreen;
        if (pkScreen != nullptr)
        {
            pkScreen->RenderState.Set(Zelm_RenderState::COLOR1,
                                      static_cast<Zov_UInt>(pkScreen->ColorFromARGB(ubAlpha, ubRed, ubGreen, ubBlue)));
            pkScreen->RenderState.Set(Zelm_RenderState::ALPHA, static_cast<Zov_UInt>(ubAlpha));
            pkScreen->RenderState.Set(Zelm_RenderState::ALPHAENABLE, ubAlpha < 255);
        }
    }
}

float CGfxWrapZelm::SetLineWidth(const float& vWidth)
{
    // The width is set on every screen and again on the render bitmap's screen. The base call then
    // returns the value that is reported.
    for (unsigned int i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
        {
            m_pkScreens[i].pkScreen->RenderState.Set(Zelm_RenderState::LINEWIDTH, vWidth);
        }
    }
    if (RenderScreen() != nullptr)
    {
        RenderScreen()->RenderState.Set(Zelm_RenderState::LINEWIDTH, vWidth);
    }
    return CGfxWrap::SetLineWidth(vWidth);
}

void CGfxWrapZelm::SetOptimizedBlit(const bool& bOptimized)
{
    // The comparison must come before the base call, since GetOptimizedBlit returns the new value
    // afterwards.
    if (bOptimized != GetOptimizedBlit())
    {
        // The pieces stretched by the other loops are not found while this
        // setting holds (their key holds the loops): they go at once.
        m_kNinePatchCache.Clear();
    }
    CGfxWrap::SetOptimizedBlit(bOptimized);
    for (unsigned int i = 0; i < m_uiNumberOfScreens; ++i)
    {
        if (m_pkScreens[i].pkScreen != nullptr)
        {
            m_pkScreens[i].pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT,
                                                     static_cast<Zov_UInt>(bOptimized ? 1 : 0));
        }
    }
}

void CGfxWrapZelm::SetFilteredBlit(const bool& bFiltered)
{
    // Unlike SetOptimizedBlit, the base is updated first, because the comparison below uses
    // m_uiBlitFlags and not a base getter.
    CGfxWrap::SetFilteredBlit(bFiltered);
    const unsigned int uiFlags = bFiltered ? Zelm_Bitmap::BLIT_BILINEAR : 0;
    if (uiFlags != m_uiBlitFlags)
    {
        // Pieces stretched the other way are not drawn again until it changes back.
        m_kNinePatchCache.Clear();
    }
    m_uiBlitFlags = uiFlags;
}

Zelm_Color CGfxWrapZelm::ScaledColor(Zelm_Bitmap* pkBitmap) const
{
    // Only the colour channels are scaled by the global alpha factor. For example, 0x80FF8000 with
    // factor 0.5 gives red 127, green 64, blue 0 and keeps alpha 128.
    return FactorColor(pkBitmap, m_vGlobalAlphaFactor, static_cast<unsigned char>(m_uiColor >> 24));
}

Zelm_Color CGfxWrapZelm::FactorColor(Zelm_Bitmap* pkBitmap, float vFactor, unsigned char ubAlpha) const
{
    // The product is truncated: 255 * 0.5 = 127.5 becomes 127.
    const unsigned char r = static_cast<unsigned char>(static_cast<float>((m_uiColor >> 16) & 0xFF) * vFactor);
    const unsigned char g = static_cast<unsigned char>(static_cast<float>((m_uiColor >> 8) & 0xFF) * vFactor);
    const unsigned char b = static_cast<unsigned char>(static_cast<float>(m_uiColor & 0xFF) * vFactor);
    return pkBitmap->ColorFromARGB(ubAlpha, r, g, b);
}

Zelm_Color CGfxWrapZelm::PlainColor(Zelm_Bitmap* pkBitmap) const
{
    // This is the colour exactly as set, without the global alpha factor.
    return pkBitmap->ColorFromARGB(static_cast<unsigned char>(m_uiColor >> 24),
                                   static_cast<unsigned char>(m_uiColor >> 16),
                                   static_cast<unsigned char>(m_uiColor >> 8), static_cast<unsigned char>(m_uiColor));
}

void CGfxWrapZelm::ApplyScaledColorState()
{
    Zelm_Screen* pkScreen = RenderScreen();
    // Only translucent colours get the scaled COLOR1. It stays in the render state until
    // SetForegroundColorImpl sets COLOR1 again, and opaque colours keep the unscaled COLOR1.
    if (pkScreen != nullptr && (m_uiColor >> 24) < 255)
    {
        pkScreen->RenderState.Set(Zelm_RenderState::COLOR1, static_cast<Zov_UInt>(ScaledColor(m_pkRenderBitmap)));
    }
}

// --- primitives ---------------------------------------------------------------------------------

void CGfxWrapZelm::Line(const float& vX1, const float& vY1, const float& vX2, const float& vY2)
{
    // A fully transparent colour would change nothing, so no line is drawn at all.
    if (!CanDraw() || (m_uiColor >> 24) == 0)
    {
        return;
    }
    m_pkRenderBitmap->DrawLine(Zelm_Vector2(vX1, vY1), Zelm_Vector2(vX2, vY2), ScaledColor(m_pkRenderBitmap),
                               Zelm_Bitmap::LINE_ANTIALIAS, m_vLineWidth, 0.0f);
}

void CGfxWrapZelm::Rect(const float& vX1, const float& vY1, const float& vX2, const float& vY2)
{
    if (!CanDraw() || (m_uiColor >> 24) == 0)
    {
        return;
    }
    // The right and bottom edges are exclusive. Rect(0,0,10,5) outlines columns 0 to 9 and rows 0
    // to 4.
    Line(vX1, vY1, vX2 - 1.0f, vY1);
    Line(vX2 - 1.0f, vY1, vX2 - 1.0f, vY2 - 1.0f);
    Line(vX2 - 1.0f, vY2 - 1.0f, vX1, vY2 - 1.0f);
    Line(vX1, vY2 - 1.0f, vX1, vY1);
}

void CGfxWrapZelm::FilledRect(const float& vX1, const float& vY1, const float& vX2, const float& vY2)
{
    // One NaN corner leaves the size undefined, so nothing is filled.
    if (!CanDraw() || std::isnan(vX1) || std::isnan(vY1) || std::isnan(vX2) || std::isnan(vY2))
    {
        return;
    }
    // An infinite or far-out corner is cut to the library's range; the
    // rectangle keeps everything of it that any bitmap can show.
    const float vLeft = LimitCoord(vX1);
    const float vTop = LimitCoord(vY1);
    const float vRight = LimitCoord(vX2);
    const float vBottom = LimitCoord(vY2);
    // Swapped corners give a negative size and therefore nothing: (10,10,5,20) has width 0.
    const Zov_UInt uiW = ToSize(vRight - vLeft);
    const Zov_UInt uiH = ToSize(vBottom - vTop);
    const unsigned int uiAlpha = m_uiColor >> 24;
    // A colour of all zeroes writes zero without blending on formats with alpha, which clears
    // those pixels. On other formats it draws nothing.
    if (m_uiColor == 0)
    {
        if (IsAlphaRenderType(m_pkRenderBitmap->GetType()))
        {
            m_pkRenderBitmap->FillRect(uiW, uiH, ToCoord(vLeft), ToCoord(vTop), 0, cuiFillNoBlend);
        }
        return;
    }
    if (uiAlpha == 255)
    {
        // An opaque colour is written directly as the packed ARGB value, with no blending.
        m_pkRenderBitmap->FillRect(uiW, uiH, ToCoord(vLeft), ToCoord(vTop), m_uiColor, 0);
        return;
    }
    // The render state carries the alpha; a colour with alpha of its own
    // would blend it in a second time where the format keeps alpha.
    const Zelm_Coord2D akCorners[4] = {{vLeft, vTop}, {vRight, vTop}, {vRight, vBottom}, {vLeft, vBottom}};
    const Zelm_Color kOpaque = m_pkRenderBitmap->ColorFromARGB(255, static_cast<unsigned char>(m_uiColor >> 16),
                                                               static_cast<unsigned char>(m_uiColor >> 8),
                                                               static_cast<unsigned char>(m_uiColor));
    m_pkRenderBitmap->DrawPolygon(akCorners, 4, kOpaque, Zelm_Bitmap::POLY_USE_RENDERSTATE);
}

void CGfxWrapZelm::Ellipse(const float& vX1, const float& vY1, const float& vX2, const float& vY2, const bool& bFilled)
{
    if (!CanDraw() || (m_uiColor >> 24) == 0)
    {
        return;
    }
    // A filled ellipse whose box is square to within one pixel is drawn as a dot. For example,
    // (0,0,20,20.5) gives a dot at (10,10.25) with radius 10.
    if (bFilled && std::fabs((vY2 - vY1) - (vX2 - vX1)) < 1.0f)
    {
        m_pkRenderBitmap->DrawDot((vX1 + vX2) / 2.0f, (vY1 + vY2) / 2.0f, (vX2 - vX1) / 2.0f,
                                  PlainColor(m_pkRenderBitmap), 0x10001);
        return;
    }
    // The library box is inclusive, so one is taken from the exclusive right and bottom edges.
    const Zelm_ZOROR_RECT kRect = {vX1, vY1, vX2 - 1.0f, vY2 - 1.0f};
    Zelm_Primitive* pkPrimitive =
        Zelm_Zoror::CreateEllipse(RenderScreen(), kRect, Zelm_Zoror::ARC_ENDPOINT_CLOSED, 64, 0.0f, 360.0f, 0.0f,
                                  nullptr);
    // If the primitive cannot be created, nothing is drawn.
    if (pkPrimitive == nullptr)
    {
        return;
    }
    // The fill gets the unscaled colour from FillPrimitive, while the outline first puts the
    // scaled colour into the render state.
    if (bFilled)
    {
        FillPrimitive(pkPrimitive, 0x10005, false);
    }
    else
    {
        ApplyScaledColorState();
        m_pkRenderBitmap->DrawPrimitive(pkPrimitive, 0x10003);
    }
    // The primitive is released here whichever way it was drawn.
    pkPrimitive->Release();
}

void CGfxWrapZelm::DrawArcPrimitive(Zelm_Primitive* pkPrimitive, bool bFilled, bool bScaledColor)
{
    // A primitive that could not be created is passed on as null and draws nothing. This method
    // releases every primitive it receives.
    if (pkPrimitive == nullptr)
    {
        return;
    }
    if (bFilled)
    {
        FillPrimitive(pkPrimitive, 0x10004, bScaledColor);
    }
    else
    {
        // The outline uses whatever COLOR1 the caller left in the render state.
        m_pkRenderBitmap->DrawPrimitive(pkPrimitive, 0x10002);
    }
    pkPrimitive->Release();
}

void CGfxWrapZelm::FillPrimitive(Zelm_Primitive* pkPrimitive, Zov_Flag ulFlags, bool bScaledColor)
{
    Zelm_Screen* pkScreen = RenderScreen();
    // With an opaque colour, or no render screen, the fill uses COLOR1 exactly as it is.
    if (pkScreen == nullptr || (m_uiColor >> 24) == 255)
    {
        m_pkRenderBitmap->DrawPrimitive(pkPrimitive, ulFlags);
        return;
    }
    // A filled primitive blends with the render state's alpha (set with the
    // colour); a COLOR1 with alpha of its own would blend it in a second time
    // where the format keeps alpha, so the fill gets the colour's opaque form.
    const Zov_UInt uiOld = pkScreen->RenderState.GetUInt(Zelm_RenderState::COLOR1);
    pkScreen->RenderState.Set(Zelm_RenderState::COLOR1,
                              static_cast<Zov_UInt>(FactorColor(m_pkRenderBitmap,
                                                                bScaledColor ? m_vGlobalAlphaFactor : 1.0f, 255)));
    m_pkRenderBitmap->DrawPrimitive(pkPrimitive, ulFlags);
    pkScreen->RenderState.Set(Zelm_RenderState::COLOR1, uiOld);
}

void CGfxWrapZelm::Arc(const float& vX1, const float& vY1, const float& vX2, const float& vY2, const float& vStartAngle,
                       const float& vEndAngle, const float& vRotationAngle, const bool& bFilled)
{
    if (!CanDraw() || (m_uiColor >> 24) == 0)
    {
        return;
    }
    // The scaled colour is applied before both the outline and the fill, and the fill also gets
    // the global factor because true is passed as the last argument.
    ApplyScaledColorState();
    const Zelm_ZOROR_RECT kRect = {vX1, vY1, vX2 - 1.0f, vY2 - 1.0f};
    DrawArcPrimitive(Zelm_Zoror::CreateEllipse(RenderScreen(), kRect, Zelm_Zoror::ARC_MIDPOINT_CLOSED, 32,
                                               vStartAngle, vEndAngle, vRotationAngle, nullptr),
                     bFilled, true);
}

void CGfxWrapZelm::Ring(const float& vX1, const float& vY1, const float& vX2, const float& vY2,
                        const float& vRingWidth, const float& vStartAngle, const float& vEndAngle,
                        const float& vRotationAngle, const bool& bFilled)
{
    if (!CanDraw() || (m_uiColor >> 24) == 0)
    {
        return;
    }
    const Zelm_ZOROR_RECT kRect = {vX1, vY1, vX2 - 1.0f, vY2 - 1.0f};
    Zelm_Primitive* pkPrimitive = Zelm_Zoror::CreateRing(RenderScreen(), kRect, Zelm_Zoror::ARC_MIDPOINT_CLOSED, 32,
                                                         vRingWidth, vStartAngle, vEndAngle, vRotationAngle, nullptr);
    // Only the outline takes the scaled COLOR1. The fill passes false, so FillPrimitive uses the
    // colour without the global factor.
    if (!bFilled)
    {
        ApplyScaledColorState();
    }
    DrawArcPrimitive(pkPrimitive, bFilled, false);
}

void CGfxWrapZelm::Polygon(float* pvPoints, const unsigned int& uiCount, const bool& bFilled)
{
    if (!CanDraw() || (m_uiColor >> 24) == 0 || pvPoints == nullptr)
    {
        return;
    }
    // uiCount counts floats, two per vertex, and an odd last value is ignored. For example, 7
    // gives 3 vertices.
    const unsigned int uiVertices = uiCount / 2;
    if (uiVertices == 0)
    {
        return;
    }
    ApplyScaledColorState();
    // Outline and fill both pass the unscaled colour, even though ApplyScaledColorState has
    // already changed COLOR1.
    const Zelm_Color kColor = PlainColor(m_pkRenderBitmap);
    if (!bFilled)
    {
        for (unsigned int i = 0; i < uiVertices; ++i)
        {
            // The index wraps from the last vertex back to the first, which closes the outline.
            const unsigned int j = (i + 1) % uiVertices;
            m_pkRenderBitmap->DrawLine(Zelm_Vector2(pvPoints[2 * i], pvPoints[2 * i + 1]),
                                       Zelm_Vector2(pvPoints[2 * j], pvPoints[2 * j + 1]), kColor, 0x10001,
                                       m_vLineWidth, 0.0f);
        }
        return;
    }
    // The vertex array comes from the base's working memory and is handed back after the draw. If
    // none is available, nothing is filled.
    Zelm_Coord2D* pkVertices = static_cast<Zelm_Coord2D*>(GetWorkingMemory(uiVertices * sizeof(Zelm_Coord2D)));
    if (pkVertices == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < uiVertices; ++i)
    {
        pkVertices[i].x = pvPoints[2 * i];
        pkVertices[i].y = pvPoints[2 * i + 1];
    }
    m_pkRenderBitmap->DrawPolygon(pkVertices, uiVertices, kColor, Zelm_Bitmap::POLY_ANTIALIAS);
    ReleaseWorkingMemory();
}

// --- images -----------------------------------------------------------------------------------

int CGfxWrapZelm::ImageSlot(const ImageResource_t& eID) const
{
    // The ID is turned into a table index relative to IMG_START_TAG, and -1 marks an ID outside
    // the table.
    const unsigned int uiSlot = IDTableIndex(static_cast<int>(eID), IMG_START_TAG);
    // The table itself is the bound: a count that ran ahead of the table
    // must not let a lookup read past it.
    if (uiSlot >= m_uiNOFImages || uiSlot >= m_pImage.GetQuantity())
    {
        return -1;
    }
    return static_cast<int>(uiSlot);
}

bool CGfxWrapZelm::ImageExists(ImageResource_t eID) const
{
    const int iSlot = ImageSlot(eID);
    // An entry counts as present only with a bitmap, since a failed load may leave an entry
    // without one.
    return iSlot >= 0 && m_pImage[iSlot] != nullptr && m_pImage[iSlot]->m_pkBitmap != nullptr;
}

Pelk_Bitmap* CGfxWrapZelm::GetImage(const ImageResource_t& eID)
{
    // The entry stays in the table, and the caller gets it without taking ownership.
    return ImageExists(eID) ? m_pImage[ImageSlot(eID)] : nullptr;
}

void CGfxWrapZelm::ReleaseImageEntry(unsigned int uiSlot)
{
    // The slot is cleared before the delete, so the table never points at a freed entry.
    Pelk_Bitmap* pkEntry = m_pImage[uiSlot];
    m_pImage[uiSlot] = nullptr;
    if (pkEntry == nullptr)
    {
        return;
    }
    // Without the flag, the bitmap pointers are cleared first, so the delete sees them only for
    // entries that carry it.
    if (!pkEntry->m_bReleaseByClass)
    {
        pkEntry->m_pkBitmap = nullptr;
        pkEntry->m_pkAlpha = nullptr;
    }
    // With the release flag set the entry releases both bitmaps.
    delete pkEntry;
}

unsigned int CGfxWrapZelm::GetImgWidthImpl(const ImageResource_t& eID) const
{
    return ImageExists(eID) ? m_pImage[ImageSlot(eID)]->m_pkBitmap->GetWidth() : 0;
}

unsigned int CGfxWrapZelm::GetImgHeightImpl(const ImageResource_t& eID) const
{
    return ImageExists(eID) ? m_pImage[ImageSlot(eID)]->m_pkBitmap->GetHeight() : 0;
}

unsigned int CGfxWrapZelm::GetImageSize(const ImageResource_t& eID) const
{
    if (!ImageExists(eID))
    {
        return 0;
    }
    const Pelk_Bitmap* pkEntry = m_pImage[ImageSlot(eID)];
    // The size is estimated in bytes at 4 per pixel, or 5 with alpha. For example, 100x50 with
    // alpha gives 25000.
    const bool bAlpha = pkEntry->m_pkAlpha != nullptr || pkEntry->m_pkBitmap->HasAlpha();
    return pkEntry->m_pkBitmap->GetWidth() * pkEntry->m_pkBitmap->GetHeight() * (bAlpha ? 5 : 4);
}

bool CGfxWrapZelm::SetNOFImagesImpl(unsigned int uiNOFImages)
{
    // The table only grows. An equal or smaller count returns false and leaves it as it is.
    if (uiNOFImages <= m_uiNOFImages)
    {
        return false;
    }
    m_pImage.SetQuantity(uiNOFImages, true);
    m_uiNOFImages = uiNOFImages;
    return true;
}

void CGfxWrapZelm::LoadImgImpl(const Zov_String& kPath, const ImageResource_t& eID)
{
    GUILOG(GUI_TRACE_DEBUG, Zov_String("CGfxWrapZelm::LoadImg: Opening file '") + kPath + "'...\n");
    const int iSlot = ImageSlot(eID);
    // An ID outside the table stops the load before any file is opened.
    if (iSlot < 0)
    {
        return;
    }
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zov_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile != nullptr)
    {
        Pelk_Bitmap* pkEntry = new Pelk_Bitmap(true);
        // The entry is put in the slot before loading, so the check below finds a failed load and
        // releases it.
        m_pImage[iSlot] = pkEntry;
        Zelm_Screen* pkScreen = GetScreen();
        if (pkScreen != nullptr)
        {
            // The image takes the screen's pixel type and gets an 8-bit alpha bitmap for its
            // transparency. Without a screen nothing is loaded, and the entry is removed below.
            Pelk::Load_Img(pkFile, pkScreen, pkEntry, static_cast<Zelm::BitmapType>(pkScreen->GetType()),
                           Zelm::BM_ALPHA8, 0, 0, 0);
        }
        // The file is reset before it is handed back to the resource handler to be closed.
        pkFile->Reset();
        rkFiles.Close(pkFile);
    }
    if (m_pImage[iSlot] == nullptr || m_pImage[iSlot]->m_pkBitmap == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGfxWrapZelm::LoadImg: Zelm could not load image '") + kPath + "'.\n");
        ReleaseImageEntry(static_cast<unsigned int>(iSlot));
    }
}

void CGfxWrapZelm::LoadImgImpl(void* pMemory, const unsigned int& uiWidth, const unsigned int& uiHeight,
                               const unsigned int& uiImageType, const ImageResource_t& eID)
{
    GUILOG(GUI_TRACE_DEBUG, "CGfxWrapZelm::LoadImg: Loading memory...\n");
    const int iSlot = ImageSlot(eID);
    if (iSlot < 0)
    {
        return;
    }
    Pelk_Bitmap* pkEntry = new Pelk_Bitmap(true);
    m_pImage[iSlot] = pkEntry;
    // The bitmap is made on the main layer's screen, the same one CreateScreen locks.
    Zelm_Screen* pkScreen = (m_iMainLayerIndex >= 0 && m_pkScreens != nullptr)
                                ? m_pkScreens[m_iMainLayerIndex].pkScreen
                                : nullptr;
    const unsigned int uiFormat = GetBitmapFormat(static_cast<CGUICommonEnums::ImageType_t>(uiImageType));
    if (pkScreen != nullptr && pMemory != nullptr && uiFormat != 0)
    {
        // The RAM bitmap is built over the caller's pixel memory.
        pkEntry->m_pkBitmap = pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiFormat), uiWidth, uiHeight,
                                                     Zelm::BBT_RAM, pMemory);
    }
    // A missing screen, null memory or a format with no Zelm type all end here, and the slot is
    // emptied.
    if (pkEntry->m_pkBitmap == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGfxWrapZelm::LoadImg: Zelm could not load memory.\n");
        ReleaseImageEntry(static_cast<unsigned int>(iSlot));
    }
}

void CGfxWrapZelm::UnloadImg(const ImageResource_t& eID)
{
    if (ImageExists(eID))
    {
        // Cached pieces are found by slot, so they are dropped before the slot can take another
        // image.
        m_kNinePatchCache.Forget(static_cast<unsigned int>(ImageSlot(eID)));
        ReleaseImageEntry(static_cast<unsigned int>(ImageSlot(eID)));
    }
}

void CGfxWrapZelm::BlitImgExtImpl(const ImageResource_t& eID, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                                  const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight,
                                  const float& vDestX, const float& vDestY, const float& vDestWidth,
                                  const float& vDestHeight, const unsigned char& ubAlpha, const float& vAngle,
                                  const float& vRotCenterX, const float& vRotCenterY)
{
    if (!ImageExists(eID) || !CanDraw())
    {
        return;
    }
    const Pelk_Bitmap* pkEntry = m_pImage[ImageSlot(eID)];
    Zelm_Bitmap* pkImage = pkEntry->m_pkBitmap;
    Zelm_Bitmap* pkAlpha = pkEntry->m_pkAlpha;
    // Subpixel placement is only used when it is enabled and a destination coordinate is not a
    // whole number.
    const bool bSubpixel = m_bSubpixelEnabled && (vDestX != std::floor(vDestX) || vDestY != std::floor(vDestY));
    const float vSrcW = static_cast<float>(uiSrcWidth);
    const float vSrcH = static_cast<float>(uiSrcHeight);
    bool bStretch;
    // With subpixel enabled the exact float sizes decide whether to stretch. Otherwise the
    // truncated sizes decide, so a destination width of 100.7 for a 100-pixel source is not a
    // stretch.
    if (m_bSubpixelEnabled)
    {
        bStretch = !(vDestWidth == vSrcW && vDestHeight == vSrcH);
    }
    else
    {
        bStretch = !(ToSize(vDestWidth) == uiSrcWidth && ToSize(vDestHeight) == uiSrcHeight);
    }
    const bool bAlpha = pkAlpha != nullptr || pkImage->HasAlpha();
    const Zov_Int iX = ToCoord(vDestX);
    const Zov_Int iY = ToCoord(vDestY);
    // Any rotation, and any subpixel position, goes through the rotating blit, which takes float
    // positions.
    if (vAngle == 0.0f && !bSubpixel)
    {
        if (!bStretch)
        {
            // Only alpha images are looked up in the nine-patch cache; when the cache draws
            // nothing, the normal blit follows.
            if (bAlpha)
            {
                if (m_bNinePatchPieces && DrawKeptPiece(eID, pkImage, pkAlpha, uiSrcX, uiSrcY, uiSrcWidth,
                                                        uiSrcHeight, uiSrcWidth, uiSrcHeight, false, iX, iY, ubAlpha))
                {
                    return;
                }
                m_pkRenderBitmap->BlitAlpha(pkImage, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iX, iY,
                                            m_uiBlitFlags, ubAlpha);
            }
            else
            {
                m_pkRenderBitmap->Blit(pkImage, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iX, iY, m_uiBlitFlags,
                                       ubAlpha, 0);
            }
            return;
        }
        // Stretched sizes are rounded up, so a destination width of 100.2 draws 101 pixels.
        const Zov_UInt uiDstW = ToSize(std::ceil(vDestWidth));
        const Zov_UInt uiDstH = ToSize(std::ceil(vDestHeight));
        if (bAlpha)
        {
            // Rounded up, the size can be the source's: a stretch still.
            if (m_bNinePatchPieces && DrawKeptPiece(eID, pkImage, pkAlpha, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight,
                                                    uiDstW, uiDstH, true, iX, iY, ubAlpha))
            {
                return;
            }
            m_pkRenderBitmap->StretchBlitAlpha(pkImage, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstW,
                                               uiDstH, iX, iY, m_uiBlitFlags, ubAlpha);
        }
        else
        {
            m_pkRenderBitmap->StretchBlit(pkImage, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstW, uiDstH, iX, iY,
                                          m_uiBlitFlags, ubAlpha, 0);
        }
        return;
    }
    // A zero source size would divide by zero in the scale factors below.
    if (uiSrcWidth == 0 || uiSrcHeight == 0)
    {
        return;
    }
    // The rotation centre is a fraction of the destination. Destination x 10, width 100 and centre
    // 0.5 put it at x 60.
    const float vDstX = vDestX + vDestWidth * vRotCenterX;
    const float vDstY = vDestY + vDestHeight * vRotCenterY;
    // Degrees become radians: 90 gives about 1.5708. The scale is destination size over source
    // size.
    const float vRad = vAngle * cvDegToRad;
    if (bAlpha)
    {
        m_pkRenderBitmap->RotBlitAlpha(pkImage, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, vDstX, vDstY, vRad,
                                       m_uiBlitFlags, vDestWidth / vSrcW, vDestHeight / vSrcH, vRotCenterX,
                                       vRotCenterY, ubAlpha);
    }
    else
    {
        m_pkRenderBitmap->RotBlit(pkImage, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, vDstX, vDstY, vRad, m_uiBlitFlags,
                                  vDestWidth / vSrcW, vDestHeight / vSrcH, vRotCenterX, vRotCenterY, ubAlpha, 0);
    }
}

void CGfxWrapZelm::BlitImgExtImpl(const CGUIImageData& kData, const float& vX, const float& vY)
{
    // A glyph without data or with no size draws nothing.
    if (!CanDraw() || m_pkModifyableGlyphBitmap == nullptr || kData.GetData() == nullptr || kData.GetWidth() == 0 ||
        kData.GetHeight() == 0)
    {
        return;
    }
    const Zov_Int iX = ToCoord(vX);
    const Zov_Int iY = ToCoord(vY);
    // A glyph wholly outside the render bitmap draws nothing (the blit keeps
    // to the bitmap whatever its clip): a long text's glyphs beyond the edge
    // cost no blit.
    if (static_cast<int64_t>(iX) >= static_cast<int64_t>(m_pkRenderBitmap->GetWidth()) ||
        static_cast<int64_t>(iY) >= static_cast<int64_t>(m_pkRenderBitmap->GetHeight()) ||
        static_cast<int64_t>(iX) + kData.GetWidth() <= 0 || static_cast<int64_t>(iY) + kData.GetHeight() <= 0)
    {
        return;
    }
    // The one glyph bitmap is reused for every glyph. The blit tints it with m_uiColor and blends
    // with the colour's alpha.
    m_pkModifyableGlyphBitmap->Show(kData.GetWidth(), kData.GetHeight(), kData.GetData());
    m_pkRenderBitmap->BlitColor(m_pkModifyableGlyphBitmap, kData.GetWidth(), kData.GetHeight(), 0, 0, iX, iY,
                                m_uiColor, m_uiBlitFlags, static_cast<Zov_UByte>(m_uiColor >> 24));
}

bool CGfxWrapZelm::DrawKeptPiece(const ImageResource_t& eID, Zelm_Bitmap* pkImage, Zelm_Bitmap* pkAlpha,
                                 Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiSrcW, Zov_UInt uiSrcH, Zov_UInt uiDstW,
                                 Zov_UInt uiDstH, bool bStretch, Zov_Int iX, Zov_Int iY, Zov_UByte ubAlpha)
{
    // The key holds the slot, the source rectangle, the destination size, the blit flags and
    // whether the piece is stretched. A change in any of them looks up a different piece.
    const CGUINinePatchCache_Zelm::Piece_t kPiece = {static_cast<unsigned int>(ImageSlot(eID)), uiSrcX, uiSrcY, uiSrcW,
                                                     uiSrcH, uiDstW, uiDstH, m_uiBlitFlags, bStretch};
    // False means the cache did not draw, and the caller falls back to a normal blit.
    return m_kNinePatchCache.Draw(GetScreen(), m_pkRenderBitmap, pkImage, pkAlpha, kPiece, iX, iY, ubAlpha);
}

void CGfxWrapZelm::BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, unsigned int uiTop,
                                    unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight,
                                    const unsigned char& ubAlpha)
{
    // The pieces go through BlitImgExtImpl, which takes the stretched ones
    // from the cache while this flag is set.
    struct CPieces
    {
        // The flag is set for the base's nine-patch drawing and its previous value is restored,
        // even when the base throws. A nested call leaves the outer value in place.
        explicit CPieces(bool& rbFlag) : m_rbFlag(rbFlag), m_bWas(rbFlag) { m_rbFlag = true; }
        ~CPieces() { m_rbFlag = m_bWas; }
        bool& m_rbFlag;
        bool m_bWas;
    } kPieces(m_bNinePatchPieces);
    CGfxWrap::BlitImgNinePatch(eID, kRect, uiTop, uiBottom, uiLeft, uiRight, ubAlpha);
}

// --- refresh ------------------------------------------------------------------------------------

bool CGfxWrapZelm::Refresh(const RefreshCall_t eRefreshCall)
{
    const bool bForced = (eRefreshCall == FORCED_REFRESH);
    // Only single, last-of-frame and forced refreshes do any work; any other call returns false
    // with nothing changed.
    if (eRefreshCall != SINGLE_REFRESH && eRefreshCall != LAST_REFRESH_OF_FRAME && !bForced)
    {
        return false;
    }
    if (!bForced)
    {
        // Only non-forced refreshes mark the end of a frame for the nine-patch cache.
        m_kNinePatchCache.EndFrame();
    }
    if (m_iMainLayerIndex < 0 || m_pkScreens == nullptr)
    {
        return false;
    }
    // A forced refresh comes before anything is invalidated: it shows the
    // whole screen as it is, without an invalidated rectangle.
    if (!bForced)
    {
        // A non-forced refresh with nothing invalidated returns before the screens are unlocked or
        // flipped.
        if (!m_kInvalidatedRect.IsComprehensive())
        {
            return false;
        }
        // The clip is reset to the whole virtual screen, and it stays that way after the refresh.
        SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<float>(GetVirtualScreenWidth()),
                             static_cast<float>(GetVirtualScreenHeight())));
    }
    // Non-main layers are blended into the main screen before the flip, but only when the
    // environment asks for it.
    if (m_pkGfxEnv != nullptr && m_pkGfxEnv->NeedsManualMerge())
    {
        for (unsigned int i = 0; i < m_uiNumberOfScreens; ++i)
        {
            MergeLayer(i);
        }
    }
    for (unsigned int i = 0; i < m_uiNumberOfScreens; ++i)
    {
        Zelm_Screen* pkScreen = m_pkScreens[i].pkScreen;
        if (pkScreen == nullptr)
        {
            continue;
        }
        // Each screen is unlocked before its flip and locked again at the end of its loop pass.
        // This keeps the locked state that InitMainLayer set up between refreshes.
        pkScreen->Unlock(0, 0, 0, 0);
        pkScreen->Flip(0);
        Zelm_Bitmap* pkActive = pkScreen->GetActiveBitmap();
        Zelm_Bitmap* pkDisplay = pkScreen->GetDisplayBitmap();
        if (m_pkGfxEnv != nullptr && pkActive != nullptr && pkDisplay != nullptr)
        {
            void* pvActive = pkActive->Lock();
            // With a single buffer, the active bitmap is also the one displayed, so the same
            // pointer is passed twice.
            void* pvDisplay = (m_pkScreens[i].uiScreenCount > 1) ? pkDisplay->Lock() : pvActive;
            m_pkGfxEnv->UpdateLayerBuffers(m_pkScreens[i].uiID, pvActive, pvDisplay, pkDisplay->GetWidth(),
                                           pkDisplay->GetHeight());
            if (m_pkScreens[i].uiScreenCount > 1)
            {
                pkDisplay->Unlock(0, 0, 0, 0);
            }
            pkActive->Unlock(0, 0, 0, 0);
        }
        // When the environment cannot copy and there is more than one buffer, the displayed
        // picture is copied into the active bitmap. The next frame's drawing then starts from what
        // is on screen.
        if ((m_pkGfxEnv == nullptr || !m_pkGfxEnv->SupportsCopy()) && m_pkScreens[i].uiScreenCount > 1 &&
            pkActive != nullptr && pkDisplay != nullptr)
        {
            // The whole picture is copied, whatever the drawing clip is.
            const Zov_UInt auiClip[4] = {pkActive->GetClipMinX(), pkActive->GetClipMinY(), pkActive->GetClipMaxX(),
                                         pkActive->GetClipMaxY()};
            pkActive->Lock();
            pkActive->SetCliprect(0, 0, pkActive->GetWidth(), pkActive->GetHeight());
            pkActive->Blit(pkDisplay, pkDisplay->GetWidth(), pkDisplay->GetHeight(), 0, 0, 0, 0, m_uiBlitFlags, 255, 0);
            // The saved clip is put back, so the drawing clip is the same before and after the
            // copy.
            pkActive->SetCliprect(auiClip[0], auiClip[1], auiClip[2], auiClip[3]);
            pkActive->Unlock(0, 0, 0, 0);
        }
        pkScreen->Lock();
    }
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->EndOfRefresh();
        // A forced refresh sends the whole physical screen, while the other kinds send the list of
        // invalidated rectangles.
        if (bForced)
        {
            Zov_TListDoubleLinked<CGUIRect> kWhole;
            kWhole.AddAtEnd(CGUIRect(0.0f, 0.0f, static_cast<float>(m_uiScreenWidth),
                                     static_cast<float>(m_uiScreenHeight)));
            m_pkGfxEnv->RefreshScreen(kWhole);
        }
        else
        {
            m_pkGfxEnv->RefreshScreen(m_kInvalidatedRectList);
        }
    }
    return true;
}

void CGfxWrapZelm::MergeLayer(const unsigned int& uiIndex)
{
    // Before CreateScreen, or for an index outside the array, nothing is merged.
    if (m_iMainLayerIndex < 0 || m_pkScreens == nullptr || uiIndex >= m_uiNumberOfScreens || m_pkGfxEnv == nullptr)
    {
        return;
    }
    const ScreenConfig_t& rkEntry = m_pkScreens[uiIndex];
    // The main layer is the target itself. Layers that are not visible, are unchanged or have no
    // visible area are skipped below.
    if (m_pkGfxEnv->IsMainLayer(rkEntry.uiID) || rkEntry.pkScreen == nullptr)
    {
        return;
    }
    CGfxEnv::LayerConfiguration_t kLayer;
    if (!m_pkGfxEnv->GetLayerConfigForID(rkEntry.uiID, kLayer) || !kLayer.m_bVisible || !kLayer.m_bModified ||
        kLayer.m_uiVisibleWidth == 0 || kLayer.m_uiVisibleHeight == 0)
    {
        return;
    }
    Zelm_Screen* pkMain = m_pkScreens[m_iMainLayerIndex].pkScreen;
    if (pkMain == nullptr)
    {
        return;
    }
    // The target position is the layer position plus the visible offset. A layer at (100,50) with
    // offset (10,0) lands at (110,50).
    const int iX = kLayer.m_iXPos + kLayer.m_iVisibleXPos;
    const int iY = kLayer.m_iYPos + kLayer.m_iVisibleYPos;
    // Negative clip corners are cut to 0; an x of -30 becomes 0.
    auto kNonNeg = [](long long v) { return static_cast<Zov_UInt>(v < 0 ? 0 : v); };
    Zelm_Bitmap* pkTarget = pkMain->GetActiveBitmap();
    Zelm_Bitmap* pkLayer = rkEntry.pkScreen->GetActiveBitmap();
    if (pkTarget == nullptr || pkLayer == nullptr)
    {
        return;
    }
    pkTarget->SetCliprect(kNonNeg(iX), kNonNeg(iY), kNonNeg(static_cast<long long>(iX) + kLayer.m_uiVisibleWidth),
                          kNonNeg(static_cast<long long>(iY) + kLayer.m_uiVisibleHeight));
    pkTarget->Lock();
    pkTarget->Blit(pkLayer, kLayer.m_uiVisibleWidth, kLayer.m_uiVisibleHeight,
                   static_cast<Zov_UInt>(kLayer.m_iVisibleXPos), static_cast<Zov_UInt>(kLayer.m_iVisibleYPos), iX, iY,
                   m_uiBlitFlags, m_pkGfxEnv->ApplyGlobalAlpha(kLayer.m_ubAlpha), 0);
    pkTarget->Unlock(0, 0, 0, 0);
}

// --- planes -----------------------------------------------------------------------------------

CGUIBitmapPlane* CGfxWrapZelm::CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& rkParent,
                                                        const float& vWidth, const float& vHeight)
{
    // Planes handed out by this wrapper are the Zelm kind, built with the given ID, parent and
    // float size.
    return new CGUIBitmapPlane_Zelm(uiID, rkParent, vWidth, vHeight);
}
