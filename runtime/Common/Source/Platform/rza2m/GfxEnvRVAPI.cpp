/*
 * Drives the board's video display controller on channel 0 as the GUI's display environment with
 * double-buffered layers. The constructor sets up the display and hooks the vertical-sync
 * interrupt to VSyncCallback, which counts down the vsync_count that WaitVSync stores and polls.
 * InitLayer clears a layer's buffers, creates its controller surface at the clipped window and
 * applies its visibility. After drawing, UpdateLayerBuffers cleans the data cache and passes the
 * buffers to the base class. It then points the controller at the display buffer through
 * RefreshLayer and, for layers other than the main one, copies the shown picture into the render
 * buffer, while RefreshScreen does that copy for a dirty rectangle.
 */
#include "GfxEnvRVAPI.h"

#include <atomic>
#include <cmath>

#include "BoardPort.h"
#include "GUIComponentManager.h"
#include "GUIRect.h"
#include "GUITrace.h"
#include "Zov_Platform.h"
#include "r_display_init.h"
#include "r_rvapi_vdc.h"

namespace
{

/// Vertical blanks still to wait for: set by the GUI task, counted down by
/// the vertical-blank interrupt.
std::atomic<int32_t> vsync_count(0);

// Decrements the shared count by one per vertical blank without letting it go below zero.
// compare_exchange_weak reloads iCount when the GUI task stored a new value in the meantime, so
// the loop retries on the fresh count; with a count of 0 it does nothing.
void VSyncCallback(vdc_int_type_t)
{
    int32_t iCount = vsync_count.load();
    while (iCount >= 1 && !vsync_count.compare_exchange_weak(iCount, iCount - 1))
    {
    }
}

/// The colour table of the surfaces (unused by the RGB formats).
const uint32_t cauiClutTable[4] = {0x00000000u, 0xFF000000u, 0xFF00FF00u, 0xFFFF0000u};

const unsigned int cuiMainLayerID = 1;

// Returns buffer 1 for two or more buffers and buffer 0 for one, so counts above 2 act as 2;
// callers check IsUsable first, so the count is at least 1.
unsigned char* LastBuffer(const CGfxEnv::LayerConfiguration_t& kLayer)
{
    const unsigned int uiBuffers = kLayer.m_uiNumBuffers > 2 ? 2 : kLayer.m_uiNumBuffers;
    return static_cast<unsigned char*>(kLayer.m_pkBuffers[uiBuffers - 1]);
}

/// The whole screen as a controller rectangle.
vdc_period_rect_t ScreenRect(unsigned int uiWidth, unsigned int uiHeight)
{
    // vs and vw are the vertical start and extent, hs and hw the horizontal ones, here spanning
    // the whole screen from the top-left corner.
    vdc_period_rect_t kRect;
    kRect.vs = 0;
    kRect.vw = static_cast<uint16_t>(uiHeight);
    kRect.hs = 0;
    kRect.hw = static_cast<uint16_t>(uiWidth);
    return kRect;
}

} // namespace

const unsigned int CGfxEnvRVAPI::cuiVSyncTimeoutMs;
const unsigned int CGfxEnvRVAPI::cuiMaxLayerSize;

// Stores the count, then polls it once per Zov_Wait(1) until the interrupt has counted it down.
// uiWaited counts those polls, so after cuiVSyncTimeoutMs polls the count is cleared and false is
// returned; a count of 0 or less returns true at once.
bool CGfxEnvRVAPI::WaitVSync(const int& iCount)
{
    vsync_count.store(iCount);
    for (unsigned int uiWaited = 0; vsync_count.load() >= 1; ++uiWaited)
    {
        if (uiWaited >= cuiVSyncTimeoutMs)
        {
            // The interrupt does not come (display stopped or not set up):
            // go on rather than hang the GUI task.
            vsync_count.store(0);
            GUILOG(GUI_TRACE_WARNING,
                   Zov_String("CGfxEnvRVAPI::Wait_Vsync: no vertical sync within ") + Zov_String(cuiVSyncTimeoutMs) +
                       " ms.\n");
            return false;
        }
        Zov_Wait(1);
    }
    return true;
}

// Returns false and creates nothing when the component manager already has an environment;
// otherwise the new environment is handed to the manager.
bool CGfxEnvRVAPI::CreateInstance(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                                  const unsigned& uiWidth, const unsigned& uiHeight, const unsigned& uiBufferCount,
                                  void** ppkBuffers, const bool& bResizable)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasGfxEnv())
    {
        return false;
    }
    rkManager.SetGfxEnv(
        new CGfxEnvRVAPI(eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiBufferCount, ppkBuffers, bResizable));
    return true;
}

// The three setup steps are chained with &&, so a failure skips the later ones and the port
// setting.
CGfxEnvRVAPI::CGfxEnvRVAPI(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                           const unsigned& uiWidth, const unsigned& uiHeight, const unsigned& uiBufferCount,
                           void** ppkBuffers, const bool& bResizable)
    : CGfxEnv(eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiBufferCount, ppkBuffers, bResizable)
{
    // Failures are silent: the environment is used anyway.
    if (r_display_init(VDC_CHANNEL_0) == VDC_OK &&
        R_RVAPI_InterruptEnableVDC(VDC_CHANNEL_0, VDC_INT_TYPE_S0_LO_VSYNC, 0, VSyncCallback) == VDC_OK &&
        r_image_quality_adjustment(VDC_CHANNEL_0) == VDC_OK)
    {
        Zov_Wait(16);
        R_RVAPI_DispPortSettingVDC(VDC_CHANNEL_0, VDC_LcdPortSetting);
    }
    // The controller composes the layers; this class keeps the buffers equal.
    m_bNeedsManualMerge = false;
    m_bSupportsCopy = true;
}

CGfxEnvRVAPI::~CGfxEnvRVAPI()
{
}

// A layer passes only when all of these hold: at least one buffer, a non-null first buffer and,
// for two or more, a non-null second one; 2 or 4 bytes per pixel; width and height of at least 1;
// and a padded width not below the width, with padded width and height within cuiMaxLayerSize.
bool CGfxEnvRVAPI::IsUsable(const LayerConfiguration_t& kLayer) const
{
    const unsigned char ubBytes = GetBytesPerPixel(kLayer.m_ePixFormat);
    if (kLayer.m_uiNumBuffers < 1 || kLayer.m_pkBuffers[0] == nullptr ||
        (kLayer.m_uiNumBuffers >= 2 && kLayer.m_pkBuffers[1] == nullptr))
    {
        return false;
    }
    return (ubBytes == 2 || ubBytes == 4) && kLayer.m_uiWidth >= 1 && kLayer.m_uiHeight >= 1 &&
           kLayer.m_uiPaddedWidth >= kLayer.m_uiWidth && kLayer.m_uiPaddedWidth <= cuiMaxLayerSize &&
           kLayer.m_uiHeight <= cuiMaxLayerSize;
}

// An unusable layer is only logged; otherwise its buffers are zeroed, registered with the base
// class, given a controller surface at the clipped window and shown or hidden.
void CGfxEnvRVAPI::InitLayer(const LayerConfiguration_t& kLayer)
{
    if (!IsUsable(kLayer))
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGfxEnvRVAPI::InitLayer: layer ") + Zov_String(kLayer.m_uiLayerID) +
                                      " has no usable buffers, format or size; it is not shown.\n");
        return;
    }
    const unsigned char ubBytes = GetBytesPerPixel(kLayer.m_ePixFormat);
    const size_t tBufferSize = static_cast<size_t>(ubBytes) * kLayer.m_uiHeight * kLayer.m_uiPaddedWidth;
    const unsigned int uiBuffers = kLayer.m_uiNumBuffers > 2 ? 2 : kLayer.m_uiNumBuffers;
    for (unsigned int i = 0; i < uiBuffers; ++i)
    {
        Zov_Memset(kLayer.m_pkBuffers[i], 0, tBufferSize);
    }
    CGfxEnv::UpdateLayerBuffers(kLayer.m_uiLayerID, kLayer.m_pkBuffers[0], LastBuffer(kLayer),
                                kLayer.m_uiPaddedWidth, kLayer.m_uiHeight);

    gr_surface_disp_config_t kConfig;
    kConfig.layer_id = static_cast<vdc_layer_id_t>(kLayer.m_uiLayerID);
    // The whole layer at its position, clipped to the screen; a layer wholly
    // off the screen gets the screen's corner (it is hidden until a refresh
    // places it).
    LayerConfiguration_t kWhole = kLayer;
    kWhole.m_iVisibleXPos = 0;
    kWhole.m_iVisibleYPos = 0;
    kWhole.m_uiVisibleWidth = kLayer.m_uiWidth;
    kWhole.m_uiVisibleHeight = kLayer.m_uiHeight;
    unsigned char* pubFirst = nullptr;
    // ClipWindow fails when nothing of the layer lies on the screen; the retry at position 0,0
    // gives the surface a rectangle and an address at the corner.
    if (!ClipWindow(kWhole, static_cast<unsigned char*>(kLayer.m_pkBuffers[0]), kConfig.disp_area, pubFirst))
    {
        kWhole.m_iXPos = 0;
        kWhole.m_iYPos = 0;
        ClipWindow(kWhole, static_cast<unsigned char*>(kLayer.m_pkBuffers[0]), kConfig.disp_area, pubFirst);
    }
    kConfig.fb_buff = pubFirst;
    // Rows are a padded width apart, e.g. 2 × 160 = 320 bytes for a 160-pixel RGB565 layer.
    kConfig.fb_stride = static_cast<uint32_t>(ubBytes) * kLayer.m_uiPaddedWidth;
    if (ubBytes == 2)
    {
        kConfig.read_format = VDC_GR_FORMAT_RGB565;
        kConfig.read_swap = VDC_WR_RD_WRSWA_32_16BIT;
    }
    else
    {
        kConfig.read_format = VDC_GR_FORMAT_RGB888;
        kConfig.read_swap = VDC_WR_RD_WRSWA_32BIT;
    }
    kConfig.clut_table = cauiClutTable;
    kConfig.read_ycc_swap = VDC_GR_YCCSWAP_Y0CBY1CR;
    // The main layer is shown as it is, and every other layer is blended over it.
    kConfig.disp_mode = kLayer.m_uiLayerID == cuiMainLayerID ? VDC_DISPSEL_CURRENT : VDC_DISPSEL_BLEND;

    if (R_RVAPI_GraphCreateSurfaceVDC(VDC_CHANNEL_0, &kConfig) == VDC_OK)
    {
        if (kLayer.m_bVisible)
        {
            ShowLayer(kLayer);
        }
        else
        {
            HideLayer(kLayer);
        }
    }
}

// The main layer is left alone. Blending over the whole screen is switched on only for an alpha
// below 255, and the chroma key follows the layer's settings.
void CGfxEnvRVAPI::ShowLayer(const LayerConfiguration_t& kLayer)
{
    if (kLayer.m_uiLayerID == cuiMainLayerID)
    {
        return;
    }
    const vdc_layer_id_t eLayer = static_cast<vdc_layer_id_t>(kLayer.m_uiLayerID);
    const vdc_period_rect_t kScreen = ScreenRect(m_uiWidth, m_uiHeight);
    R_RVAPI_AlphablendingRectVDC(VDC_CHANNEL_0, eLayer, kLayer.m_ubAlpha < 255 ? VDC_ON : VDC_OFF, &kScreen,
                                 kLayer.m_ubAlpha);
    R_RVAPI_ChromakeyVDC(VDC_CHANNEL_0, eLayer, kLayer.m_bChromaKeyActive ? VDC_ON : VDC_OFF, kLayer.m_uiChromaKey,
                         kLayer.m_ubChromaKeyAlpha);
}

// Hides a layer by blending it with alpha 0 over the whole screen while its surface stays; the
// main layer cannot be hidden.
void CGfxEnvRVAPI::HideLayer(const LayerConfiguration_t& kLayer)
{
    if (kLayer.m_uiLayerID == cuiMainLayerID)
    {
        return;
    }
    const vdc_period_rect_t kScreen = ScreenRect(m_uiWidth, m_uiHeight);
    R_RVAPI_AlphablendingRectVDC(VDC_CHANNEL_0, static_cast<vdc_layer_id_t>(kLayer.m_uiLayerID), VDC_ON, &kScreen, 0);
}

// Only visibility acts at once; position, window and other changes wait for RefreshLayer.
void CGfxEnvRVAPI::UpdateLayer(const LayerConfiguration_t& kLayer, const LayerUpdate_t& eUpdate)
{
    if (eUpdate != LU_VISIBILITY)
    {
        return; // takes effect at the layer's next refresh
    }
    if (kLayer.m_bVisible)
    {
        ShowLayer(kLayer);
    }
    else
    {
        HideLayer(kLayer);
    }
}

// Clips the layer's visible window to its buffer and then to the screen, and returns the shown
// rectangle with the buffer address of its first pixel; when nothing is left it returns false and
// leaves the outputs untouched. Example on an 800 × 480 screen: a 160 × 120 RGB565 layer at (-50,
// 400) gives iX -50 and iY 400. The height is cut to 80, and the left cut skips 50 × 2 = 100
// bytes, so the result is hs 0, hw 110, vs 400, vw 80.
bool CGfxEnvRVAPI::ClipWindow(const LayerConfiguration_t& kLayer, unsigned char* pubBuffer,
                              vdc_period_rect_t& rkShown, unsigned char*& rpubAddress) const
{
    const int iBytes = GetBytesPerPixel(kLayer.m_ePixFormat);
    const int iPadded = static_cast<int>(kLayer.m_uiPaddedWidth);
    const int iLayerW = static_cast<int>(kLayer.m_uiWidth);
    const int iLayerH = static_cast<int>(kLayer.m_uiHeight);

    // The visible window, kept inside the layer's buffer so that the
    // controller never reads outside it.
    int iVisX = kLayer.m_iVisibleXPos < 0 ? 0 : (kLayer.m_iVisibleXPos > iLayerW ? iLayerW : kLayer.m_iVisibleXPos);
    int iVisY = kLayer.m_iVisibleYPos < 0 ? 0 : (kLayer.m_iVisibleYPos > iLayerH ? iLayerH : kLayer.m_iVisibleYPos);
    int iW = kLayer.m_uiVisibleWidth > static_cast<unsigned int>(iLayerW - iVisX) ? iLayerW - iVisX
                                                                                    : static_cast<int>(kLayer.m_uiVisibleWidth);
    int iH = kLayer.m_uiVisibleHeight > static_cast<unsigned int>(iLayerH - iVisY)
                 ? iLayerH - iVisY
                 : static_cast<int>(kLayer.m_uiVisibleHeight);

    // Positions far off the screen are kept in a range where the sums below
    // cannot overflow.
    const int iScreenW = static_cast<int>(m_uiWidth);
    const int iScreenH = static_cast<int>(m_uiHeight);
    const int iLimit = 1 << 20;
    const int iPosX = kLayer.m_iXPos < -iLimit ? -iLimit : (kLayer.m_iXPos > iLimit ? iLimit : kLayer.m_iXPos);
    const int iPosY = kLayer.m_iYPos < -iLimit ? -iLimit : (kLayer.m_iYPos > iLimit ? iLimit : kLayer.m_iYPos);
    int iX = iPosX + iVisX;
    int iY = iPosY + iVisY;
    // The window's first pixel lies iVisY rows of padded width plus iVisX pixels into the buffer,
    // times the bytes per pixel.
    unsigned char* pubAddress = pubBuffer + static_cast<ptrdiff_t>(iBytes) * (iVisX + static_cast<ptrdiff_t>(iVisY) * iPadded);
    if (iW < 1 || iH < 1 || iX + iW <= 0 || iY + iH <= 0 || iX >= iScreenW || iY >= iScreenH)
    {
        return false;
    }
    if (iY < 0)
    {
        // The top cut skips whole rows at the padded stride, while the left cut below skips only
        // pixels within the row.
        pubAddress += static_cast<ptrdiff_t>(-iY) * iPadded * iBytes;
        iH += iY;
        iY = 0;
    }
    if (iY + iH > iScreenH)
    {
        iH = iScreenH - iY;
    }
    if (iX < 0)
    {
        pubAddress += static_cast<ptrdiff_t>(-iX) * iBytes;
        iW += iX;
        iX = 0;
    }
    if (iX + iW > iScreenW)
    {
        iW = iScreenW - iX;
    }
    rkShown.vs = static_cast<uint16_t>(iY);
    rkShown.vw = static_cast<uint16_t>(iH);
    rkShown.hs = static_cast<uint16_t>(iX);
    rkShown.hw = static_cast<uint16_t>(iW);
    rpubAddress = pubAddress;
    return true;
}

// A layer that is unusable or has no display buffer is left as it is, and an invisible or fully
// off-screen one is hidden. Otherwise the controller gets the new address and window first; with
// vertical sync on, the next blank is awaited, and the switch still happens after a WaitVSync
// timeout.
void CGfxEnvRVAPI::RefreshLayer(const LayerConfiguration_t& kLayer)
{
    if (!IsUsable(kLayer) || kLayer.m_pkDisplayBuffer == nullptr)
    {
        return;
    }
    vdc_period_rect_t kShown;
    unsigned char* pubAddress = nullptr;
    // Nothing of the window on the screen: hidden.
    if (!kLayer.m_bVisible || !ClipWindow(kLayer, static_cast<unsigned char*>(kLayer.m_pkDisplayBuffer), kShown,
                                          pubAddress))
    {
        HideLayer(kLayer);
        return;
    }
    const vdc_layer_id_t eLayer = static_cast<vdc_layer_id_t>(kLayer.m_uiLayerID);
    bool bOk = R_RVAPI_GraphChangeSurfaceConfigVDC(VDC_CHANNEL_0, eLayer, pubAddress, &kShown, nullptr, nullptr) ==
               VDC_OK;
    if (bOk && kLayer.m_uiLayerID != cuiMainLayerID)
    {
        const vdc_period_rect_t kScreen = ScreenRect(m_uiWidth, m_uiHeight);
        bOk = R_RVAPI_AlphablendingRectVDC(VDC_CHANNEL_0, eLayer, kLayer.m_ubAlpha < 255 ? VDC_ON : VDC_OFF, &kScreen,
                                           kLayer.m_ubAlpha) == VDC_OK;
        bOk = bOk && R_RVAPI_ChromakeyVDC(VDC_CHANNEL_0, eLayer, kLayer.m_bChromaKeyActive ? VDC_ON : VDC_OFF,
                                          kLayer.m_uiChromaKey, kLayer.m_ubChromaKeyAlpha) == VDC_OK;
    }
    if (!bOk)
    {
        return; // the controller keeps showing the previous buffer
    }
    if (m_bVSyncEnabled)
    {
        WaitVSync(1);
    }
    R_RVAPI_GraphChangeSurfaceVDC(VDC_CHANNEL_0, eLayer, pubAddress);
}

// Returns false and changes nothing for an unknown layer ID. For a visible, cached layer the
// render buffer just drawn is cleaned over min(uiHeight, layer height) rows of padded width, e.g.
// 2 × 160 × 120 = 38400 bytes. The main layer is refreshed on every call, and other layers only
// when modified; those then copy their visible window back into the render buffer.
bool CGfxEnvRVAPI::UpdateLayerBuffers(const unsigned& uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                                      const unsigned& uiWidth, const unsigned& uiHeight)
{
    unsigned int uiIndex = 0;
    if (!GetLayerIndexForID(uiLayerID, uiIndex))
    {
        return false;
    }
    LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer->m_bVisible && pkLayer->m_bCached && pkLayer->m_pkRenderBuffer != nullptr)
    {
        // The picture just drawn must reach memory before the controller
        // reads it.
        const uint32_t uiHeightUsed = uiHeight > pkLayer->m_uiHeight ? pkLayer->m_uiHeight : uiHeight;
        const uint32_t uiBytes = static_cast<uint32_t>(GetBytesPerPixel(pkLayer->m_ePixFormat)) *
                                 pkLayer->m_uiPaddedWidth * uiHeightUsed;
        if (ClearDataCache(pkLayer->m_pkRenderBuffer, uiBytes) != 0)
        {
            GUILOG(GUI_TRACE_ERROR, "CGfxEnvRVAPI::UpdateLayerBuffers: error ClearDataCache.\n");
        }
    }
    const bool bResult = CGfxEnv::UpdateLayerBuffers(uiLayerID, pkRenderBuffer, pkDisplayBuffer, uiWidth, uiHeight);
    const bool bMain = m_iMainLayerID >= 0 && static_cast<unsigned int>(m_iMainLayerID) == uiLayerID;
    if (pkLayer->m_bModified || bMain)
    {
        const LayerConfiguration_t kLayer = *pkLayer;
        RefreshLayer(kLayer);
        if (!bMain)
        {
            CopyBuffer(uiIndex, kLayer.m_iVisibleXPos, kLayer.m_iVisibleYPos,
                       static_cast<int>(kLayer.m_uiVisibleWidth), static_cast<int>(kLayer.m_uiVisibleHeight));
        }
    }
    // RefreshLayer does not change the table, so the record is still valid.
    pkLayer->m_bModified = false;
    return bResult;
}

// Copies a rectangle from the display buffer into the render buffer of the layer at position
// uiLayerIndex (an index, not an ID), one row at a time at the padded stride. Nothing happens for
// an unusable layer, for missing or identical buffers, or for a rectangle that is empty after
// clipping.
void CGfxEnvRVAPI::CopyBuffer(const unsigned& uiLayerIndex, const int& iX, const int& iY, const int& iWidth,
                              const int& iHeight)
{
    LayerConfiguration_t kLayer;
    if (!GetLayerConfig(uiLayerIndex, kLayer) || !IsUsable(kLayer) || kLayer.m_pkDisplayBuffer == nullptr ||
        kLayer.m_pkRenderBuffer == nullptr || kLayer.m_pkDisplayBuffer == kLayer.m_pkRenderBuffer)
    {
        return;
    }
    // Clipped to the layer's buffers.
    int iLeft = iX < 0 ? 0 : iX;
    int iTop = iY < 0 ? 0 : iY;
    int iRight = iX + iWidth;
    int iBottom = iY + iHeight;
    const int iPadded = static_cast<int>(kLayer.m_uiPaddedWidth);
    iRight = iRight > iPadded ? iPadded : iRight;
    iBottom = iBottom > static_cast<int>(kLayer.m_uiHeight) ? static_cast<int>(kLayer.m_uiHeight) : iBottom;
    if (iRight <= iLeft || iBottom <= iTop)
    {
        return;
    }
    const size_t tBytes = GetBytesPerPixel(kLayer.m_ePixFormat);
    const size_t tLine = tBytes * kLayer.m_uiPaddedWidth;
    const size_t tRow = tBytes * static_cast<size_t>(iRight - iLeft);
    const size_t tOffset = tBytes * static_cast<size_t>(iLeft) + tLine * static_cast<size_t>(iTop);
    const unsigned char* pubFrom = static_cast<const unsigned char*>(kLayer.m_pkDisplayBuffer) + tOffset;
    unsigned char* pubTo = static_cast<unsigned char*>(kLayer.m_pkRenderBuffer) + tOffset;
    for (int iRow = iTop; iRow < iBottom; ++iRow, pubFrom += tLine, pubTo += tLine)
    {
        Zov_Memcpy(pubTo, pubFrom, tRow);
    }
}

// Rounds the dirty rectangle outward, treats X2 and Y2 as inclusive, clips the rectangle to the
// screen and copies it in layer index 0. Example: X1 10.4 and X2 20.6 become 10 and 21, so iW is
// 21 − 10 + 1 = 12. The method returns true in every case.
bool CGfxEnvRVAPI::RefreshScreen(const CGUIRect& kRect)
{
    if (!m_bSupportsCopy)
    {
        return true;
    }
    const float vX1 = std::floor(kRect.GetX1());
    const float vY1 = std::floor(kRect.GetY1());
    const float vX2 = std::ceil(kRect.GetX2());
    const float vY2 = std::ceil(kRect.GetY2());
    const float vScreenW = static_cast<float>(m_uiWidth);
    const float vScreenH = static_cast<float>(m_uiHeight);
    // Far outside the screen (or not a number): nothing to copy; this also
    // keeps the float-to-int conversions below in range.
    if (!(vX2 >= 0.0f && vY2 >= 0.0f && vX1 < vScreenW && vY1 < vScreenH))
    {
        return true;
    }
    // The lower clamp to -1 keeps the conversion in range. A negative start then sets the width to
    // X2 + 1 from column 0: X1 -3.2 and X2 5 give iX 0 and iW 6.
    int iX = static_cast<int>(vX1 < -1.0f ? -1.0f : vX1);
    int iY = static_cast<int>(vY1 < -1.0f ? -1.0f : vY1);
    const int iX2 = static_cast<int>(vX2 > vScreenW ? vScreenW : vX2);
    const int iY2 = static_cast<int>(vY2 > vScreenH ? vScreenH : vY2);
    int iW = iX2 - iX + 1;
    int iH = iY2 - iY + 1;
    if (iX < 0)
    {
        iW = iX2 + 1;
        iX = 0;
    }
    if (iY < 0)
    {
        iH = iY2 + 1;
        iY = 0;
    }
    if (iX + iW > static_cast<int>(m_uiWidth))
    {
        iW = static_cast<int>(m_uiWidth) - iX;
    }
    if (iY + iH > static_cast<int>(m_uiHeight))
    {
        iH = static_cast<int>(m_uiHeight) - iY;
    }
    if (iW < 1 || iH < 1)
    {
        return true;
    }
    CopyBuffer(0, iX, iY, iW, iH);
    return true;
}

// With vertical sync on, each refresh ends by waiting for one vertical blank, and a timeout is
// ignored.
void CGfxEnvRVAPI::EndOfRefresh()
{
    if (m_bVSyncEnabled)
    {
        WaitVSync(1);
    }
}
