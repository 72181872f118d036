/*
 * Gives the desktop program a window and the surfaces the GUI draws into. The constructor
 * registers a window class and creates a window whose client area has the requested size. Through
 * CreateScreen it then makes either a set of GDI DIB sections in memory DCs for the main layer or
 * an OpenGL context. InitLayer makes one surface record per layer, at the same index as the
 * layer's configuration. EndOfRefresh marks a frame drawn and advances the main ring of buffers;
 * RefreshScreen or SwapBuffers bring it to the window through ShowRect, which first blends the
 * visible layers over the main one in a separate merge surface. WndProc keeps the root object's
 * size and invalidation in step with the window.
 */
#include "GfxEnvWin.h"

#include <stdint.h>
#include <string.h>

#include <cmath>
#include <memory>

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIRect.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "resource.h"

// The lParam of the last WM_SETCURSOR; its hit-test code decides whether the next one in the
// client area keeps the cursor.
LPARAM CGfxEnvWin::ms_lLastSetCursor = 0;

namespace
{
// Size in WCHARs of the title and class-name buffers, terminator included.
const int RESOURCE_STRING_LENGTH = 100;

/// A string of the program's string table; empty when it has none of that ID
/// (the window class then cannot be registered, and creating the window fails).
void LoadResourceString(HINSTANCE hInstance, UINT uiID, WCHAR* pcBuffer)
{
    // LoadStringW truncates a longer string to the buffer; zero means there is no such string.
    if (LoadStringW(hInstance, uiID, pcBuffer, RESOURCE_STRING_LENGTH) <= 0)
    {
        pcBuffer[0] = 0;
    }
}

// DIB rows are padded to 4 bytes; a layer's rows must have the same length,
// so its padded width grows to the next width whose rows fill whole 4-byte
// units.
unsigned int StrideAlignedWidth(unsigned int uiWidth, unsigned int uiBytesPerPixel)
{
    // Example: 13 pixels of 2 bytes are 26 bytes, so the width grows to 14 (28 bytes); of 1 byte
    // it grows to 16, and of 3 bytes also to 16 (48 bytes). 4-byte pixels never change it, and the
    // loop ends within three steps.
    if (uiBytesPerPixel == 0)
    {
        return uiWidth;
    }
    while ((uiWidth * uiBytesPerPixel) % 4u != 0)
    {
        ++uiWidth;
    }
    return uiWidth;
}

CGUI* Root()
{
    // Null while no root object exists, so WndProc can run before the first root and between two.
    return CGUI::IsCreated() ? &CGUI::GetInstance() : nullptr;
}

void Error(const char* pcText)
{
    GUILOG(GUI_TRACE_ERROR, pcText);
}

// --- composition of a layer over the main layer, pixel by pixel --------------------------------

/// A channel of uiBits bits widened to 8 by repeating its top bits, and
/// back to uiBits bits rounded, as the window's own conversions between
/// surfaces do.
uint32_t Widen(uint32_t c, unsigned int uiBits)
{
    // Repeating the top bits maps the channel's full range onto 0 to 255: 5-bit 31 gives 248 | 7 =
    // 255, and 5-bit 16 gives 128 | 4 = 132. uiBits is 5 or 6 here, so both shifts are
    // non-negative.
    return (c << (8 - uiBits)) | (c >> (2 * uiBits - 8));
}

uint32_t Narrow(uint32_t c, unsigned int uiBits)
{
    // Rounded division back: 255 in 5 bits is (255 * 31 + 127) / 255 = 31, and 132 is (4092 + 127)
    // / 255 = 16, so Widen and Narrow round-trip.
    return (c * ((1u << uiBits) - 1u) + 127u) / 255u;
}

/// A pixel of a surface as 0x00RRGGBB: 16 bits are 5-6-5, 32 bits
/// 0x00RRGGBB, 8 bits an index into the grey palette. *puiRaw receives the
/// pixel as stored, which a key colour is compared with.
uint32_t ReadPixel(const unsigned char* pubPixel, unsigned int uiBytes, uint32_t* puiRaw)
{
    uint32_t uiRaw = 0;
    uint32_t uiRGB = 0;
    if (uiBytes == 2)
    {
        uint16_t uw;
        memcpy(&uw, pubPixel, 2);
        // The raw value, not the widened colour, is what a key colour is matched against, so a
        // 16-bit key is given in 5-6-5.
        uiRaw = uw;
        uiRGB = (Widen((uw >> 11) & 0x1F, 5) << 16) | (Widen((uw >> 5) & 0x3F, 6) << 8) | Widen(uw & 0x1F, 5);
    }
    else if (uiBytes == 4)
    {
        memcpy(&uiRaw, pubPixel, 4);
        // The top byte is dropped, so neither key matching nor blending sees it.
        uiRaw &= 0xFFFFFFu;
        uiRGB = uiRaw;
    }
    else
    {
        uiRaw = pubPixel[0];
        // An 8-bit pixel is a grey index: 0x80 reads 0x808080, matching the palette that
        // CreateBitmapInfoHeader writes.
        uiRGB = uiRaw * 0x010101u;
    }
    if (puiRaw != nullptr)
    {
        *puiRaw = uiRaw;
    }
    return uiRGB;
}

void WritePixel(unsigned char* pubPixel, unsigned int uiBytes, uint32_t uiRGB)
{
    // Only 2- and 4-byte targets reach here, because ComposeLayers blends only onto those; a
    // 4-byte pixel gets a zero top byte.
    if (uiBytes == 2)
    {
        const uint16_t uw = static_cast<uint16_t>((Narrow((uiRGB >> 16) & 0xFF, 5) << 11) |
                                                  (Narrow((uiRGB >> 8) & 0xFF, 6) << 5) | Narrow(uiRGB & 0xFF, 5));
        memcpy(pubPixel, &uw, 2);
    }
    else
    {
        const uint32_t ui = uiRGB & 0xFFFFFFu;
        memcpy(pubPixel, &ui, 4);
    }
}

/// s over d with the alpha a, per 8-bit channel, rounded.
uint32_t Blend(uint32_t s, uint32_t d, uint32_t a)
{
    uint32_t uiOut = 0;
    for (unsigned int uiShift = 0; uiShift < 24; uiShift += 8)
    {
        const uint32_t cs = (s >> uiShift) & 0xFF;
        const uint32_t cd = (d >> uiShift) & 0xFF;
        // Example: a source channel of 255 over 0 with alpha 128 is (32640 + 127) / 255 = 128.
        // Alpha 0 returns d exactly, and alpha 255 returns s exactly.
        uiOut |= ((cs * a + cd * (255u - a) + 127u) / 255u) << uiShift;
    }
    return uiOut;
}

/// A surface's pixels: the first row, the bytes from row to row and the
/// bytes of a pixel.
struct Pixels_t
{
    // Rows run top-down: pubFirst is the top row, as the negative height in CreateBitmapInfoHeader
    // makes it.
    unsigned char* pubFirst;
    size_t tStride;
    unsigned int uiBytes;
};

/// How a layer's pixels are shown: its alpha, and the alpha of the pixels
/// of its key colour when keyed.
struct LayerLook_t
{
    uint32_t uiAlpha;
    bool bKeyed;
    // uiKey is masked to the layer's pixel size, so it compares with ReadPixel's raw value.
    uint32_t uiKey;
    uint32_t uiKeyAlpha;
};

/// A block of a layer's pixels and where it lands on the main surface.
struct LayerBlock_t
{
    int iX, iY;        // on the main surface
    int iSrcX, iSrcY;  // in the layer's buffer
    int iWidth, iHeight;
};

/// The part of the layer's visible window (placed at the layer's position)
/// that falls into [x0, x1) x [y0, y1), clipped to the layer's buffer; false
/// when nothing is left. In 64 bits, so that no configured value wraps.
bool ClipLayerBlock(const CGfxEnv::LayerConfiguration_t& rkLayer, int iX0, int iY0, int iX1, int iY1,
                    LayerBlock_t& rkBlock)
{
    long long llX = rkLayer.m_iXPos, llY = rkLayer.m_iYPos;
    long long llSX = rkLayer.m_iVisibleXPos, llSY = rkLayer.m_iVisibleYPos;
    long long llW = rkLayer.m_uiVisibleWidth, llH = rkLayer.m_uiVisibleHeight;
    // A negative visible offset starts the block that far inside the buffer and moves its
    // placement right by the same amount, shortening it.
    if (llSX < 0) { llX -= llSX; llW += llSX; llSX = 0; }
    if (llSY < 0) { llY -= llSY; llH += llSY; llSY = 0; }
    const long long llLayerW = rkLayer.m_uiPaddedWidth, llLayerH = rkLayer.m_uiHeight;
    // The block cannot reach past the layer's padded width or its height.
    if (llW > llLayerW - llSX) llW = llLayerW - llSX;
    if (llH > llLayerH - llSY) llH = llLayerH - llSY;
    // Then the block is clipped to the rectangle. Example: a layer at x = -20 with visible width
    // 100 and a 100-pixel buffer, clipped to a rectangle from x = 0 to 50, lands at 0, starts at
    // source column 20 and is 50 wide.
    if (llX < iX0) { llSX += iX0 - llX; llW -= iX0 - llX; llX = iX0; }
    if (llY < iY0) { llSY += iY0 - llY; llH -= iY0 - llY; llY = iY0; }
    if (llW > iX1 - llX) llW = iX1 - llX;
    if (llH > iY1 - llY) llH = iY1 - llY;
    if (llW <= 0 || llH <= 0)
    {
        return false;
    }
    rkBlock = {static_cast<int>(llX), static_cast<int>(llY), static_cast<int>(llSX), static_cast<int>(llSY),
               static_cast<int>(llW), static_cast<int>(llH)};
    return true;
}
/// The layer's pixels of the block over the target's, each blended with
/// its alpha.
void BlendBlock(const Pixels_t& rkLayer, const Pixels_t& rkTarget, const LayerBlock_t& rkBlock,
                const LayerLook_t& rkLook)
{
    for (int y = 0; y < rkBlock.iHeight; ++y)
    {
        // Rows are addressed by stride, so the padding at row ends is never read or written.
        const unsigned char* pubSource = rkLayer.pubFirst + static_cast<size_t>(rkBlock.iSrcY + y) * rkLayer.tStride +
                                         static_cast<size_t>(rkBlock.iSrcX) * rkLayer.uiBytes;
        unsigned char* pubTarget = rkTarget.pubFirst + static_cast<size_t>(rkBlock.iY + y) * rkTarget.tStride +
                                   static_cast<size_t>(rkBlock.iX) * rkTarget.uiBytes;
        for (int x = 0; x < rkBlock.iWidth; ++x, pubSource += rkLayer.uiBytes, pubTarget += rkTarget.uiBytes)
        {
            uint32_t uiRaw = 0;
            const uint32_t uiColour = ReadPixel(pubSource, rkLayer.uiBytes, &uiRaw);
            // The key is matched on the stored bits, before widening; matching pixels take the
            // key's alpha instead of the layer's.
            const uint32_t a = (rkLook.bKeyed && uiRaw == rkLook.uiKey) ? rkLook.uiKeyAlpha : rkLook.uiAlpha;
            // Alpha 0 leaves the target untouched; 255 writes the layer's colour, converted to the
            // target's format, without reading the target.
            if (a != 0)
            {
                WritePixel(pubTarget, rkTarget.uiBytes,
                           a == 255 ? uiColour : Blend(uiColour, ReadPixel(pubTarget, rkTarget.uiBytes, nullptr), a));
            }
        }
    }
}
} // namespace

bool CGfxEnvWin::CreateInstance(HINSTANCE* phInstance, const SurfaceMode_t& eSurfaceMode,
                                const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned& uiWidth,
                                const unsigned& uiHeight, const unsigned& uiBufferCount, const bool& bResizable)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // An existing environment is kept and false is returned. If the constructor throws, nothing is
    // installed and the exception propagates.
    if (rkManager.HasGfxEnv())
    {
        return false;
    }
    rkManager.SetGfxEnv(
        new CGfxEnvWin(phInstance, eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiBufferCount, bResizable));
    return true;
}

// The back index starts at the last buffer (front 0 and back 2 for three buffers), and no frame is
// due until EndOfRefresh.
CGfxEnvWin::CGfxEnvWin(HINSTANCE* phInstance, const SurfaceMode_t& eSurfaceMode,
                       const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned& uiWidth,
                       const unsigned& uiHeight, const unsigned& uiBufferCount, const bool& bResizable)
    : CGfxEnv(eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiBufferCount, nullptr, bResizable),
      m_hInstance(phInstance != nullptr ? *phInstance : nullptr), m_hWnd(nullptr), m_hDC(nullptr), m_hRC(nullptr),
      m_uiFrontIndex(0), m_uiBackIndex(uiBufferCount > 0 ? uiBufferCount - 1 : 0), m_uiNumSurfaceRecords(0),
      m_kMerge(), m_uiShownIndex(0), m_bFrameDue(false)
{
    WCHAR acTitle[RESOURCE_STRING_LENGTH];
    WCHAR acClassName[RESOURCE_STRING_LENGTH];
    LoadResourceString(m_hInstance, IDS_APP_TITLE, acTitle);
    LoadResourceString(m_hInstance, IDC_KORVANEL, acClassName);

    WNDCLASSEXW kClass;
    memset(&kClass, 0, sizeof(kClass));
    kClass.cbSize = sizeof(WNDCLASSEXW);
    kClass.style = 0;
    kClass.lpfnWndProc = &CGfxEnvWin::WndProc;
    kClass.cbClsExtra = 0;
    kClass.cbWndExtra = 0;
    kClass.hInstance = m_hInstance;
    kClass.hIcon = LoadIconW(m_hInstance, MAKEINTRESOURCEW(IDI_KORVANEL));
    // The standard arrow (IDC_ARROW, by number: the wide form whatever the build's character set).
    kClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    kClass.hbrBackground = CreateSolidBrush(RGB(0, 0, 0));
    kClass.lpszMenuName = nullptr;
    kClass.lpszClassName = acClassName;
    kClass.hIconSm = LoadIconW(m_hInstance, MAKEINTRESOURCEW(IDI_SMALL));
    if (RegisterClassExW(&kClass) == 0 && kClass.hbrBackground != nullptr)
    {
        // Registered by an earlier environment of this process: its brush serves.
        DeleteObject(kClass.hbrBackground);
    }

    // A resizable window gets the full frame; otherwise it has a caption and a system menu but no
    // sizing border and no minimise or maximise box.
    const DWORD dwStyle =
        bResizable ? (WS_OVERLAPPEDWINDOW | WS_VISIBLE) : (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    RECT kRect;
    SetRect(&kRect, 0, 0, static_cast<int>(uiWidth), static_cast<int>(uiHeight));
    // The rectangle grows by the frame and the caption, so the client area, not the whole window,
    // is uiWidth x uiHeight.
    AdjustWindowRect(&kRect, dwStyle, FALSE);
    m_hWnd = CreateWindowExW(0, acClassName, acTitle, dwStyle, 0, 0, kRect.right - kRect.left,
                             kRect.bottom - kRect.top, nullptr, nullptr, m_hInstance, nullptr);
    if (m_hWnd == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), "NKorvanel::Init: Could not initialize application.\n");
    }
    // SW_SHOWDEFAULT lets the process's start-up information choose how the window first appears.
    ShowWindow(m_hWnd, SW_SHOWDEFAULT);
    UpdateWindow(m_hWnd);

    m_kName = "GDI";
    m_bNeedsManualMerge = false;
    m_bSupportsCopy = true;
    try
    {
        // CreateScreen logs and returns on most failures but lets CreateMemoryDC's exceptions
        // through. Those are caught here to undo the screen, the records and the window before
        // rethrowing, because the destructor of an object whose constructor throws never runs.
        CreateScreen();
    }
    catch (...)
    {
        DestroyScreen();
        for (SurfaceRecord_t* pkRecord : m_apkSurfaces)
        {
            delete pkRecord;
        }
        m_apkSurfaces.clear();
        DestroyWindow(m_hWnd);
        throw;
    }
}

CGfxEnvWin::~CGfxEnvWin()
{
    // The screen goes before the window: the DC is released against the window handle.
    DestroyScreen();
    if (m_hWnd != nullptr)
    {
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    // The records themselves are owned here; DestroyScreen only empties them.
    for (SurfaceRecord_t* pkRecord : m_apkSurfaces)
    {
        delete pkRecord;
    }
    m_apkSurfaces.clear();
}

int CGfxEnvWin::GetXPos() const
{
    RECT kRect;
    // Window position in screen coordinates, frame included; the size getters below give the
    // client area. All four give 0 without a window or when the query fails.
    return (m_hWnd != nullptr && GetWindowRect(m_hWnd, &kRect)) ? kRect.left : 0;
}

int CGfxEnvWin::GetYPos() const
{
    RECT kRect;
    return (m_hWnd != nullptr && GetWindowRect(m_hWnd, &kRect)) ? kRect.top : 0;
}

unsigned CGfxEnvWin::GetWidth() const
{
    RECT kRect;
    return (m_hWnd != nullptr && GetClientRect(m_hWnd, &kRect)) ? static_cast<unsigned>(kRect.right - kRect.left)
                                                                 : 0;
}

unsigned CGfxEnvWin::GetHeight() const
{
    RECT kRect;
    return (m_hWnd != nullptr && GetClientRect(m_hWnd, &kRect)) ? static_cast<unsigned>(kRect.bottom - kRect.top)
                                                                 : 0;
}

void** CGfxEnvWin::GetFrameBuffers() const
{
    // The first record is the main layer's; its array holds one pixel pointer per buffer.
    return m_apkSurfaces.empty() ? nullptr : m_apkSurfaces[0]->m_ppvPixels;
}

const CGfxEnvWin::SurfaceRecord_t* CGfxEnvWin::GetSurfaceRecord(unsigned int uiIndex) const
{
    return uiIndex < m_apkSurfaces.size() ? m_apkSurfaces[uiIndex] : nullptr;
}

bool CGfxEnvWin::RefreshScreen(const CGUIRect& kRect)
{
    if (!kRect.IsComprehensive())
    {
        return false;
    }
    // With front and back apart, the whole back buffer of the main surface is copied into the
    // front one; the rectangle only decides whether anything happens.
    if (m_uiFrontIndex != m_uiBackIndex && !m_apkSurfaces.empty())
    {
        const SurfaceRecord_t& rkMain = *m_apkSurfaces[0];
        if (rkMain.m_phMemoryDC != nullptr && m_uiFrontIndex < rkMain.m_uiBufferCount &&
            m_uiBackIndex < rkMain.m_uiBufferCount)
        {
            BitBlt(rkMain.m_phMemoryDC[m_uiFrontIndex], 0, 0, static_cast<int>(m_uiWidth),
                   static_cast<int>(m_uiHeight), rkMain.m_phMemoryDC[m_uiBackIndex], 0, 0, SRCCOPY);
        }
    }
    return true;
}

void CGfxEnvWin::SetWindowCaption(const Zov_String& kCaption)
{
    if (m_hWnd != nullptr)
    {
        // The same UTF-16 code units under Windows' own type.
        SetWindowTextW(m_hWnd, reinterpret_cast<LPCWSTR>(kCaption.GetInternalUTF16()));
    }
}

bool CGfxEnvWin::SwapBuffers()
{
    // The window DC's buffers are swapped first, and that result is what the call returns on every
    // path.
    const bool bSwapped = ::SwapBuffers(m_hDC) != FALSE;
    if (m_uiBufferCount <= 1 || m_apkSurfaces.empty())
    {
        return bSwapped;
    }
    const SurfaceRecord_t& rkMain = *m_apkSurfaces[0];
    if (rkMain.m_phMemoryDC == nullptr || m_uiFrontIndex >= rkMain.m_uiBufferCount)
    {
        return bSwapped;
    }
    const int iW = static_cast<int>(m_uiWidth);
    const int iH = static_cast<int>(m_uiHeight);
    // The window's current picture is copied into the main front surface. Then each modified layer
    // other than the main one is handed its front buffer to render into and the buffer after its
    // back one to display; records and layers share indices.
    BitBlt(rkMain.m_phMemoryDC[m_uiFrontIndex], 0, 0, iW, iH, m_hDC, 0, 0, SRCCOPY);
    for (unsigned int i = 0; i < m_akLayers.GetQuantity() && i < m_apkSurfaces.size(); ++i)
    {
        const LayerConfiguration_t kLayer = m_akLayers[i];
        const SurfaceRecord_t& rkRecord = *m_apkSurfaces[i];
        if (IsMainLayer(kLayer.m_uiLayerID) || !kLayer.m_bModified || rkRecord.m_ppvPixels == nullptr)
        {
            continue;
        }
        UpdateLayerBuffers(kLayer.m_uiLayerID, rkRecord.m_ppvPixels[rkRecord.m_uiFrontIndex],
                           rkRecord.m_ppvPixels[(rkRecord.m_uiBackIndex + 1) % rkRecord.m_uiBufferCount],
                           kLayer.m_uiPaddedWidth, kLayer.m_uiHeight);
    }
    // The whole window is then redrawn from the front surface, with the layers composed over it.
    m_uiShownIndex = m_uiFrontIndex;
    ShowRect(CGUIRect(0.0f, 0.0f, static_cast<float>(iW), static_cast<float>(iH)));
    return bSwapped;
}

void CGfxEnvWin::CopyClipped(HDC hTarget, unsigned int uiTargetWidth, unsigned int uiTargetHeight, int iX, int iY,
                             HDC hSource, unsigned int uiSourceWidth, unsigned int uiSourceHeight, int iSourceX,
                             int iSourceY, unsigned int uiWidth, unsigned int uiHeight)
{
    // In 64 bits, so that no configured value can wrap around.
    long long llX = iX, llY = iY, llSX = iSourceX, llSY = iSourceY;
    long long llW = uiWidth, llH = uiHeight;
    // Negative source offsets shift the target right, and negative target offsets shift the source
    // right, each shortening the block. Example: iX = -5, width 20 and a target 10 wide give a
    // copy that starts at source column 5, lands at 0 and is 10 wide.
    if (llSX < 0) { llX -= llSX; llW += llSX; llSX = 0; }
    if (llSY < 0) { llY -= llSY; llH += llSY; llSY = 0; }
    if (llX < 0) { llSX -= llX; llW += llX; llX = 0; }
    if (llY < 0) { llSY -= llY; llH += llY; llY = 0; }
    if (llW > static_cast<long long>(uiTargetWidth) - llX) llW = static_cast<long long>(uiTargetWidth) - llX;
    if (llW > static_cast<long long>(uiSourceWidth) - llSX) llW = static_cast<long long>(uiSourceWidth) - llSX;
    if (llH > static_cast<long long>(uiTargetHeight) - llY) llH = static_cast<long long>(uiTargetHeight) - llY;
    if (llH > static_cast<long long>(uiSourceHeight) - llSY) llH = static_cast<long long>(uiSourceHeight) - llSY;
    // An empty block or a missing DC copies nothing.
    if (llW <= 0 || llH <= 0 || hTarget == nullptr || hSource == nullptr)
    {
        return;
    }
    BitBlt(hTarget, static_cast<int>(llX), static_cast<int>(llY), static_cast<int>(llW), static_cast<int>(llH), hSource,
           static_cast<int>(llSX), static_cast<int>(llSY), SRCCOPY);
}

bool CGfxEnvWin::UpdateLayerBuffers(const unsigned& uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                                    const unsigned& uiWidth, const unsigned& uiHeight)
{
    unsigned int uiIndex = 0;
    if (!GetLayerIndexForID(uiLayerID, uiIndex))
    {
        return false;
    }
    // Read before the base call, which replaces the render buffer: this pointer is the buffer
    // drawn into since the previous hand-over.
    void* const pvDrawn = m_akLayers[uiIndex].m_pkRenderBuffer;
    const bool bResult = CGfxEnv::UpdateLayerBuffers(uiLayerID, pkRenderBuffer, pkDisplayBuffer, uiWidth, uiHeight);
    // The main layer keeps its own ring of indices (EndOfRefresh); only overlay layers get the
    // copy below.
    if (IsMainLayer(uiLayerID) || uiIndex >= m_apkSurfaces.size() || m_apkSurfaces.empty())
    {
        return bResult;
    }
    LayerConfiguration_t& rkLayer = m_akLayers[uiIndex];
    SurfaceRecord_t& rkRecord = *m_apkSurfaces[uiIndex];
    // A layer that brought its own buffers has no surfaces to copy.
    const bool bHasSurfaces = rkRecord.m_phMemoryDC != nullptr && rkRecord.m_uiBufferCount > 0;
    // The visible layers reach the window over the main layer when the frame
    // is shown (RefreshScreen), never into the main layer's own buffer,
    // which keeps only what the GUI drew.
    if (rkLayer.m_bModified)
    {
        // The buffer drawn into since the last hand-over (the render buffer
        // the drawing side was given then) is the one shown, and the other
        // gets its copy: the drawing side flips its buffers on every refresh,
        // drawn or not, and a flip of our own could part ways with it, so
        // that a layer drawn into its other buffer would never be seen, or
        // a change of alpha alone would show an older picture.
        unsigned int uiDrawn = rkRecord.m_uiBufferCount;
        for (unsigned int i = 0; bHasSurfaces && i < rkRecord.m_uiBufferCount; ++i)
        {
            if (pvDrawn != nullptr && rkRecord.m_ppvPixels[i] == pvDrawn)
            {
                uiDrawn = i;
            }
        }
        // When pvDrawn is null or matches none of the surfaces, the indices stay as they were; the
        // modified flag is still cleared.
        if (uiDrawn < rkRecord.m_uiBufferCount)
        {
            for (unsigned int i = 0; i < rkRecord.m_uiBufferCount; ++i)
            {
                if (i != uiDrawn)
                {
                    CopyClipped(rkRecord.m_phMemoryDC[i], rkLayer.m_uiPaddedWidth, rkLayer.m_uiHeight, 0, 0,
                                rkRecord.m_phMemoryDC[uiDrawn], rkLayer.m_uiPaddedWidth, rkLayer.m_uiHeight, 0, 0,
                                rkLayer.m_uiPaddedWidth, rkLayer.m_uiHeight);
                }
            }
            // Example with two buffers and buffer 1 drawn: buffer 0 receives its copy, the front
            // becomes 1 and the back becomes 0.
            rkRecord.m_uiFrontIndex = uiDrawn;
            rkRecord.m_uiBackIndex = (uiDrawn + 1) % rkRecord.m_uiBufferCount;
        }
        rkLayer.m_bModified = false;
    }
    return bResult;
}

void CGfxEnvWin::EndOfRefresh()
{
    // Without a window DC or a main surface, a refresh leaves the indices and the due flag as they
    // were.
    if (m_apkSurfaces.empty() || m_hDC == nullptr)
    {
        return;
    }
    const SurfaceRecord_t& rkMain = *m_apkSurfaces[0];
    if (rkMain.m_phMemoryDC == nullptr || m_uiFrontIndex >= rkMain.m_uiBufferCount)
    {
        return;
    }
    // The window gets the frame's rectangles when the wrapper hands them
    // over (RefreshScreen), from the buffer drawn into.
    m_uiShownIndex = m_uiFrontIndex;
    m_bFrameDue = true;
    if (m_uiBufferCount >= 2)
    {
        // Both indices step once round the ring: with two buffers, front 0 and back 1 become 1 and
        // 0. m_uiShownIndex keeps the finished frame's buffer for the RefreshScreen that follows.
        m_uiFrontIndex = (m_uiFrontIndex + 1) % m_uiBufferCount;
        m_uiBackIndex = (m_uiBackIndex + 1) % m_uiBufferCount;
    }
}

bool CGfxEnvWin::RefreshScreen(const Zov_TListDoubleLinked<CGUIRect>& rkRects)
{
    // The base call runs on every refresh. Only a frame marked by EndOfRefresh reaches the window,
    // each of its rectangles once, and a second call without a new frame shows nothing.
    CGfxEnv::RefreshScreen(rkRects);
    if (m_bFrameDue)
    {
        m_bFrameDue = false;
        for (const ListNode<CGUIRect>* pkNode = rkRects.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            ShowRect(pkNode->m_tValue);
        }
    }
    return true;
}

void CGfxEnvWin::MainSurfaceSize(unsigned int& ruiWidth, unsigned int& ruiHeight, unsigned int& ruiBits)
{
    ruiWidth = m_uiWidth;
    ruiHeight = m_uiHeight;
    ruiBits = m_ubBPP;
    unsigned char ubBytes = 0;
    // The first layer's configured buffer size, when known, replaces the window size and depth,
    // because the surfaces keep the size they were made with.
    if (m_akLayers.GetQuantity() > 0 && GetLayerBufferSize(m_akLayers[0].m_uiLayerID, ruiWidth, ruiHeight, ubBytes) &&
        ubBytes > 0)
    {
        ruiBits = ubBytes * 8u;
    }
}

void CGfxEnvWin::ShowRect(const CGUIRect& kRect)
{
    if (!kRect.IsComprehensive() || m_apkSurfaces.empty() || m_hDC == nullptr)
    {
        return;
    }
    const SurfaceRecord_t& rkMain = *m_apkSurfaces[0];
    if (rkMain.m_phMemoryDC == nullptr || m_uiShownIndex >= rkMain.m_uiBufferCount)
    {
        return;
    }
    unsigned int uiMainWidth = 0, uiMainHeight = 0, uiBits = 0;
    MainSurfaceSize(uiMainWidth, uiMainHeight, uiBits);
    // Whole pixels covering the rectangle, inside the window and the surface.
    const float vRight = static_cast<float>(uiMainWidth < m_uiWidth ? uiMainWidth : m_uiWidth);
    const float vBottom = static_cast<float>(uiMainHeight < m_uiHeight ? uiMainHeight : m_uiHeight);
    const auto Clamp = [](float v, float vMax) { return v < 0.0f ? 0.0f : (v > vMax ? vMax : v); };
    // Floor and ceiling cover partly hit pixels: a rectangle from 10.5 to 20.2 becomes columns 10
    // up to 21, the end excluded.
    const int iX0 = static_cast<int>(std::floor(Clamp(kRect.GetX1(), vRight)));
    const int iY0 = static_cast<int>(std::floor(Clamp(kRect.GetY1(), vBottom)));
    const int iX1 = static_cast<int>(std::ceil(Clamp(kRect.GetX2(), vRight)));
    const int iY1 = static_cast<int>(std::ceil(Clamp(kRect.GetY2(), vBottom)));
    if (iX1 <= iX0 || iY1 <= iY0)
    {
        return;
    }
    HDC hSource = rkMain.m_phMemoryDC[m_uiShownIndex];
    // When a layer was composed, the merge surface holds the main picture with the layers over it
    // in this rectangle and becomes the source; both surfaces share coordinates.
    if (ComposeLayers(hSource, iX0, iY0, iX1, iY1))
    {
        hSource = m_kMerge.m_phMemoryDC[0];
    }
    BitBlt(m_hDC, iX0, iY0, iX1 - iX0, iY1 - iY0, hSource, iX0, iY0, SRCCOPY);
}

bool CGfxEnvWin::ComposeLayers(HDC hMain, int iX0, int iY0, int iX1, int iY1)
{
    bool bComposed = false;
    // bAnyShown tracks whether any overlay layer is visible with surfaces, inside the rectangle or
    // not; bComposed tracks whether the merge surface was filled for this rectangle.
    bool bAnyShown = false;
    unsigned int uiMainWidth = 0, uiMainHeight = 0, uiMainBits = 0;
    MainSurfaceSize(uiMainWidth, uiMainHeight, uiMainBits);
    const unsigned int uiMainBytes = uiMainBits / 8u;
    // Layers are applied in index order, so a later layer lands over an earlier one.
    for (unsigned int i = 0; i < m_akLayers.GetQuantity() && i < m_apkSurfaces.size(); ++i)
    {
        const LayerConfiguration_t& rkLayer = m_akLayers[i];
        const SurfaceRecord_t& rkRecord = *m_apkSurfaces[i];
        LayerBlock_t kBlock;
        // A layer that brought its own buffers has no surfaces to show.
        if (IsMainLayer(rkLayer.m_uiLayerID) || !rkLayer.m_bVisible || rkRecord.m_phMemoryDC == nullptr ||
            rkRecord.m_uiBufferCount == 0 || rkRecord.m_uiFrontIndex >= rkRecord.m_uiBufferCount)
        {
            continue;
        }
        bAnyShown = true;
        if (!ClipLayerBlock(rkLayer, iX0, iY0, iX1, iY1, kBlock))
        {
            continue;
        }
        // The merge surface is made on first need, at the main surface's size with one buffer, and
        // gets only this rectangle of the main picture; outside it, its content is stale but never
        // shown.
        if (!bComposed)
        {
            if (m_kMerge.m_phMemoryDC == nullptr)
            {
                try
                {
                    CreateMemoryDC(m_kMerge, uiMainWidth, uiMainHeight, uiMainBits, 1);
                }
                catch (const CGUIException&)
                {
                    // Logged already: the window shows the main layer alone.
                    DestroySurfaces(m_kMerge);
                    return false;
                }
            }
            BitBlt(m_kMerge.m_phMemoryDC[0], iX0, iY0, iX1 - iX0, iY1 - iY0, hMain, iX0, iY0, SRCCOPY);
            bComposed = true;
        }
        // ApplyGlobalAlpha is applied to both the layer's alpha and the key's alpha before
        // blending.
        const unsigned char ubAlpha = ApplyGlobalAlpha(rkLayer.m_ubAlpha);
        const unsigned int uiBytes = GetBytesPerPixel(rkLayer.m_ePixFormat);
        // Per-pixel blending is used only where it is needed and where ReadPixel and WritePixel
        // know both formats. Every other case falls back to a plain copy, in which GDI converts
        // between the bit depths.
        const bool bBlend = (ubAlpha < 255 || rkLayer.m_bChromaKeyActive) && (uiMainBytes == 2 || uiMainBytes == 4) &&
                            (uiBytes == 1 || uiBytes == 2 || uiBytes == 4);
        if (!bBlend)
        {
            // Opaque and without a key: the block as it is.
            BitBlt(m_kMerge.m_phMemoryDC[0], kBlock.iX, kBlock.iY, kBlock.iWidth, kBlock.iHeight,
                   rkRecord.m_phMemoryDC[rkRecord.m_uiFrontIndex], kBlock.iSrcX, kBlock.iSrcY, SRCCOPY);
            continue;
        }
        // As the board's controller blends: key-coloured pixels take the
        // key's alpha, the others the layer's.
        const uint32_t uiKeyMask = uiBytes == 2 ? 0xFFFFu : (uiBytes == 4 ? 0xFFFFFFu : 0xFFu);
        const LayerLook_t kLook = {ubAlpha, rkLayer.m_bChromaKeyActive, rkLayer.m_uiChromaKey & uiKeyMask,
                                   ApplyGlobalAlpha(rkLayer.m_ubChromaKeyAlpha)};
        // The source stride uses the layer's padded width, and the target stride uses the main
        // surface's width.
        const Pixels_t kSource = {static_cast<unsigned char*>(rkRecord.m_ppvPixels[rkRecord.m_uiFrontIndex]),
                                  static_cast<size_t>(rkLayer.m_uiPaddedWidth) * uiBytes, uiBytes};
        const Pixels_t kTarget = {static_cast<unsigned char*>(m_kMerge.m_ppvPixels[0]),
                                  static_cast<size_t>(uiMainWidth) * uiMainBytes, uiMainBytes};
        BlendBlock(kSource, kTarget, kBlock, kLook);
    }
    if (!bAnyShown)
    {
        // With no layer shown over the main one the merge surface (a whole
        // screen) has nothing to do until one is shown again.
        DestroySurfaces(m_kMerge);
    }
    // True only when at least one block was composed; false also when the merge surface could not
    // be made.
    return bComposed;
}

void CGfxEnvWin::InitLayer(const LayerConfiguration_t& kLayer)
{
    // m_uiNumSurfaceRecords only grows; an equal or smaller layer count keeps the records as they
    // are.
    const unsigned int uiLayers = GetNumberOfLayers();
    if (m_uiNumSurfaceRecords < uiLayers)
    {
        // A new, empty record for every layer; the surfaces of the old ones
        // (the main surface that CreateScreen made) are released first.
        for (unsigned int i = 0; i < m_apkSurfaces.size(); ++i)
        {
            ReleaseLayerSurfaces(i);
            delete m_apkSurfaces[i];
        }
        m_apkSurfaces.assign(uiLayers, nullptr);
        for (unsigned int i = 0; i < uiLayers; ++i)
        {
            m_apkSurfaces[i] = new SurfaceRecord_t();
        }
        m_uiNumSurfaceRecords = uiLayers;
    }
    unsigned int uiIndex = 0;
    // A layer without a configuration index, or with one past the records, is ignored.
    if (!GetLayerIndexForID(kLayer.m_uiLayerID, uiIndex) || uiIndex >= m_apkSurfaces.size())
    {
        return;
    }
    LayerConfiguration_t& rkLayer = m_akLayers[uiIndex];
    SurfaceRecord_t& rkRecord = *m_apkSurfaces[uiIndex];
    const unsigned int uiBytesPerPixel = GetBytesPerPixel(rkLayer.m_ePixFormat);
    // The main surface may change its size: the merge surface is made again
    // when next needed.
    DestroySurfaces(m_kMerge);
    // A layer record holds two buffer pointers at most.
    const unsigned int uiBuffers = rkLayer.m_uiNumBuffers > 2 ? 2 : rkLayer.m_uiNumBuffers;
    // Initialising a layer again replaces the surfaces it got before.
    ReleaseLayerSurfaces(uiIndex);
    if (rkLayer.m_pkBuffers[0] != nullptr)
    {
        // The layer brought its own memory: no surfaces, pointers as configured.
        const unsigned int uiBack = uiBuffers > 0 ? uiBuffers - 1 : 0;
        // The render buffer is the first pointer; the display buffer is the last configured one,
        // or the first when that one is null.
        CGfxEnv::UpdateLayerBuffers(rkLayer.m_uiLayerID, rkLayer.m_pkBuffers[0],
                                    rkLayer.m_pkBuffers[uiBack] != nullptr ? rkLayer.m_pkBuffers[uiBack]
                                                                           : rkLayer.m_pkBuffers[0],
                                    rkLayer.m_uiPaddedWidth, rkLayer.m_uiHeight);
        return;
    }
    // The padded width is widened in the layer's configuration itself, so all later stride
    // arithmetic uses the aligned value.
    rkLayer.m_uiPaddedWidth = StrideAlignedWidth(rkLayer.m_uiPaddedWidth, uiBytesPerPixel);
    CreateMemoryDC(rkRecord, rkLayer.m_uiPaddedWidth, rkLayer.m_uiHeight, uiBytesPerPixel * 8u, uiBuffers);
    for (unsigned int i = 0; i < rkRecord.m_uiBufferCount; ++i)
    {
        if (rkRecord.m_ppvPixels[i] != nullptr)
        {
            // Fresh surfaces are cleared to zero, and the layer's configuration then points at
            // them.
            memset(rkRecord.m_ppvPixels[i], 0,
                   static_cast<size_t>(rkLayer.m_uiPaddedWidth) * uiBytesPerPixel * rkLayer.m_uiHeight);
        }
        rkLayer.m_pkBuffers[i] = rkRecord.m_ppvPixels[i];
    }
    if (rkRecord.m_uiBufferCount > 0)
    {
        // The drawing side gets the record's front buffer to render into and its back buffer to
        // display.
        CGfxEnv::UpdateLayerBuffers(rkLayer.m_uiLayerID, rkRecord.m_ppvPixels[rkRecord.m_uiFrontIndex],
                                    rkRecord.m_ppvPixels[rkRecord.m_uiBackIndex], rkLayer.m_uiPaddedWidth,
                                    rkLayer.m_uiHeight);
    }
    if (IsMainLayer(rkLayer.m_uiLayerID))
    {
        // For the main layer, the environment's own indices follow the new record's: front 0 and
        // back count - 1.
        m_uiFrontIndex = rkRecord.m_uiFrontIndex;
        m_uiBackIndex = rkRecord.m_uiBackIndex;
    }
}

void CGfxEnvWin::CreateScreen()
{
    if (m_hDC == nullptr)
    {
        // The window DC is taken once and kept until DestroyScreen; a failure is logged and leaves
        // the screen without surfaces.
        m_hDC = GetDC(m_hWnd);
        if (m_hDC == nullptr)
        {
            Error("CGfxEnvWin::CreateScreen: GetDC failed.\n");
            return;
        }
    }
    if (m_eSurfaceMode == SM_FRAMEBUFFER)
    {
        if (m_ubBPP == 0)
        {
            // A depth of 0 takes the display's own bits per pixel.
            m_ubBPP = static_cast<unsigned char>(GetDeviceCaps(m_hDC, BITSPIXEL));
        }
        m_uiFrontIndex = 0;
        m_uiBackIndex = m_uiBufferCount > 0 ? m_uiBufferCount - 1 : 0;
        m_apkSurfaces.push_back(new SurfaceRecord_t());
        // The main layer's surfaces, one per buffer, at the window's size; CreateMemoryDC may
        // throw.
        CreateMemoryDC(*m_apkSurfaces.back(), m_uiWidth, m_uiHeight, m_ubBPP, m_uiBufferCount);
    }
    else if (m_eSurfaceMode == SM_OPENGL)
    {
        PIXELFORMATDESCRIPTOR kFormat;
        memset(&kFormat, 0, sizeof(kFormat));
        kFormat.nSize = sizeof(PIXELFORMATDESCRIPTOR);
        kFormat.nVersion = 1;
        // A double-buffered 32-bit RGBA format drawn to the window; ChoosePixelFormat picks the
        // closest one the driver offers.
        kFormat.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        kFormat.iPixelType = PFD_TYPE_RGBA;
        kFormat.cColorBits = 32;
        const int iFormat = ChoosePixelFormat(m_hDC, &kFormat);
        if (iFormat == 0)
        {
            Error("CGfxWrapOGLwin::Init: ChoosePixelFormat failed.\n");
            return;
        }
        if (!SetPixelFormat(m_hDC, iFormat, &kFormat))
        {
            Error("CGfxWrapOGLwin::Init: SetPixelFormat failed.\n");
            return;
        }
        m_hRC = wglCreateContext(m_hDC);
        if (m_hRC == nullptr)
        {
            Error("CGfxWrapOGLwin::Init: wglCreateContext failed.\n");
            return;
        }
        if (!wglMakeCurrent(m_hDC, m_hRC))
        {
            // Only logged: the context stays created and is deleted in DestroyScreen.
            Error("CGfxWrapOGLwin::Init: wglMakeCurrent failed.\n");
        }
    }
}

void CGfxEnvWin::ReleaseLayerSurfaces(unsigned int uiIndex)
{
    if (uiIndex >= m_apkSurfaces.size() || m_apkSurfaces[uiIndex] == nullptr)
    {
        return;
    }
    SurfaceRecord_t& rkRecord = *m_apkSurfaces[uiIndex];
    if (uiIndex < m_akLayers.GetQuantity() && rkRecord.m_ppvPixels != nullptr)
    {
        // The layer's pointers into these surfaces go with them; pointers to
        // memory the layer brought stay.
        LayerConfiguration_t& rkLayer = m_akLayers[uiIndex];
        for (unsigned int i = 0; i < rkRecord.m_uiBufferCount; ++i)
        {
            for (unsigned int j = 0; j < 2; ++j)
            {
                // j covers the two m_pkBuffers entries. The render and display pointers are
                // cleared the same way, so no layer field is left pointing at freed pixels.
                if (rkLayer.m_pkBuffers[j] != nullptr && rkLayer.m_pkBuffers[j] == rkRecord.m_ppvPixels[i])
                {
                    rkLayer.m_pkBuffers[j] = nullptr;
                }
            }
            if (rkLayer.m_pkRenderBuffer == rkRecord.m_ppvPixels[i])
            {
                rkLayer.m_pkRenderBuffer = nullptr;
            }
            if (rkLayer.m_pkDisplayBuffer == rkRecord.m_ppvPixels[i])
            {
                rkLayer.m_pkDisplayBuffer = nullptr;
            }
        }
    }
    DestroySurfaces(rkRecord);
}

void CGfxEnvWin::DestroySurfaces(SurfaceRecord_t& rkRecord)
{
    for (unsigned int i = 0; rkRecord.m_phMemoryDC != nullptr && i < rkRecord.m_uiBufferCount; ++i)
    {
        if (rkRecord.m_phMemoryDC[i] == nullptr)
        {
            continue;
        }
        // The DC's original object goes back in first, because GDI does not delete a bitmap still
        // selected into a DC.
        if (rkRecord.m_phOldObject[i] != nullptr)
        {
            SelectObject(rkRecord.m_phMemoryDC[i], rkRecord.m_phOldObject[i]);
        }
        if (rkRecord.m_phBitmap[i] != nullptr)
        {
            DeleteObject(rkRecord.m_phBitmap[i]);
        }
        // A failing DeleteDC is logged, and the remaining buffers are still released.
        if (!DeleteDC(rkRecord.m_phMemoryDC[i]))
        {
            Error("CGfxWrapZelmwin::~CGfxWrapZelmwin: The DC can not be deleted. There are some resources that may be "
                  "not released.");
        }
    }
    // A DIB section that never reached a DC (its DC could not be made).
    for (unsigned int i = 0; rkRecord.m_phBitmap != nullptr && i < rkRecord.m_uiBufferCount; ++i)
    {
        if (rkRecord.m_phBitmap[i] != nullptr && (rkRecord.m_phMemoryDC == nullptr || rkRecord.m_phMemoryDC[i] == nullptr))
        {
            DeleteObject(rkRecord.m_phBitmap[i]);
        }
    }
    delete[] rkRecord.m_phMemoryDC;
    delete[] rkRecord.m_phBitmap;
    delete[] rkRecord.m_phOldObject;
    delete[] rkRecord.m_ppvPixels;
    // The arrays are gone, and the record is reset to a value-initialised SurfaceRecord_t.
    rkRecord = SurfaceRecord_t();
}

void CGfxEnvWin::DestroyScreen()
{
    if (m_eSurfaceMode == SM_FRAMEBUFFER)
    {
        // The records stay in m_apkSurfaces; only their surfaces go.
        for (SurfaceRecord_t* pkRecord : m_apkSurfaces)
        {
            DestroySurfaces(*pkRecord);
        }
    }
    else if (m_eSurfaceMode == SM_OPENGL && m_hRC != nullptr)
    {
        // The context is unbound before it is deleted.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_hRC);
        m_hRC = nullptr;
    }
    DestroySurfaces(m_kMerge);
    if (m_hDC != nullptr)
    {
        // Released last, against the window handle it was taken from.
        ReleaseDC(m_hWnd, m_hDC);
        m_hDC = nullptr;
    }
}

void CGfxEnvWin::CreateMemoryDC(SurfaceRecord_t& rkRecord, const unsigned int& uiWidth, const unsigned int& uiHeight,
                                const unsigned int& uiBitsPerPixel, const unsigned int& uiBufferCount)
{
    if (uiBufferCount == 0)
    {
        return;
    }
    // The header is allocated as an unsigned char array, so the deleter frees it as one; it is
    // freed on every path, throws included.
    std::unique_ptr<BITMAPINFO, void (*)(BITMAPINFO*)> kHeader(
        CreateBitmapInfoHeader(uiBitsPerPixel, uiBitsPerPixel <= 8 ? BI_RGB : BI_BITFIELDS, uiWidth, uiHeight),
        [](BITMAPINFO* pk) { delete[] reinterpret_cast<unsigned char*>(pk); });
    rkRecord.m_uiBufferCount = uiBufferCount;
    rkRecord.m_uiFrontIndex = 0;
    rkRecord.m_uiBackIndex = uiBufferCount - 1;
    // The arrays are value-initialised to null, so after a throw part-way DestroySurfaces can tell
    // which DCs and bitmaps exist.
    rkRecord.m_phMemoryDC = new HDC[uiBufferCount]();
    rkRecord.m_phBitmap = new HBITMAP[uiBufferCount]();
    rkRecord.m_phOldObject = new HGDIOBJ[uiBufferCount]();
    rkRecord.m_ppvPixels = new void*[uiBufferCount]();
    for (unsigned int i = 0; i < uiBufferCount; ++i)
    {
        rkRecord.m_phBitmap[i] =
            CreateDIBSection(m_hDC, kHeader.get(), DIB_RGB_COLORS, &rkRecord.m_ppvPixels[i], nullptr, 0);
        if (rkRecord.m_phBitmap[i] == nullptr)
        {
            GUILOG_THROW_EXCEPTION(CGUIException(), "CGfxEnvWin::CreateMemoryDC: Could not create DIBSection.\n");
        }
        rkRecord.m_phMemoryDC[i] = CreateCompatibleDC(m_hDC);
        if (rkRecord.m_phMemoryDC[i] == nullptr)
        {
            GUILOG_THROW_EXCEPTION(CGUIException(), "CGfxEnvWin::CreateMemoryDC: Could not create CompatibleDC.\n");
        }
        // The DIB is selected into its DC, and the object it replaces is kept for DestroySurfaces.
        rkRecord.m_phOldObject[i] = SelectObject(rkRecord.m_phMemoryDC[i], rkRecord.m_phBitmap[i]);
        if (rkRecord.m_phOldObject[i] == nullptr)
        {
            GUILOG_THROW_EXCEPTION(CGUIException(), "CGfxEnvWin::CreateMemoryDC: SelectObject returned NULL.\n");
        }
    }
}

BITMAPINFO* CGfxEnvWin::CreateBitmapInfoHeader(const unsigned int& uiBitsPerPixel, const DWORD& dwCompression,
                                               const unsigned int& uiWidth, const unsigned int& uiHeight)
{
    // Room for the header and a full 256-entry colour table, the largest that a depth of 8 needs;
    // the three masks fit in it too.
    const size_t tSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    unsigned char* pubMemory = new unsigned char[tSize]();
    BITMAPINFO* pkInfo = reinterpret_cast<BITMAPINFO*>(pubMemory);
    BITMAPINFOHEADER& rkHeader = pkInfo->bmiHeader;
    rkHeader.biSize = sizeof(BITMAPINFOHEADER);
    rkHeader.biWidth = static_cast<LONG>(uiWidth);
    // A negative height makes the DIB top-down, so its first row in memory is the picture's top
    // row.
    rkHeader.biHeight = -static_cast<LONG>(uiHeight);
    rkHeader.biPlanes = 1;
    rkHeader.biBitCount = static_cast<WORD>(uiBitsPerPixel);
    rkHeader.biCompression = dwCompression;
    // The colour table or the masks follow the header.
    unsigned char* pubAfter = pubMemory + sizeof(BITMAPINFOHEADER);
    const char* pcError = nullptr;
    if (uiBitsPerPixel <= 8)
    {
        if (dwCompression != BI_RGB)
        {
            pcError = "CGfxEnvWin::CreateBitmapInfoHeader: dwCompression != BI_RGB.\n";
        }
        else
        {
            // The palette is grey: entry i is (i, i, i), with 1 << 8 = 256 entries for 8 bits and
            // 16 for 4.
            const unsigned int uiEntries = 1u << uiBitsPerPixel;
            for (unsigned int i = 0; i < uiEntries; ++i)
            {
                const RGBQUAD kGrey = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i),
                                       static_cast<BYTE>(i)};
                memcpy(pubAfter + i * sizeof(RGBQUAD), &kGrey, sizeof(RGBQUAD));
            }
        }
    }
    else if (dwCompression != BI_BITFIELDS)
    {
        pcError = "CGfxEnvWin::CreateBitmapInfoHeader: Unknown compression type.\n";
    }
    else if (uiBitsPerPixel == 16 || uiBitsPerPixel == 32)
    {
        // The masks are 5-6-5 for 16 bits (red 0xF800, green 0x07E0, blue 0x001F) and 8-8-8 for 32
        // bits, matching ReadPixel.
        const DWORD adwMasks[3] = {uiBitsPerPixel == 16 ? 0xF800u : 0xFF0000u, uiBitsPerPixel == 16 ? 0x07E0u : 0x00FF00u,
                                   uiBitsPerPixel == 16 ? 0x001Fu : 0x0000FFu};
        memcpy(pubAfter, adwMasks, sizeof(adwMasks));
    }
    else
    {
        pcError = "CGfxEnvWin::CreateBitmapInfoHeader: Unsupported bitmap depth.\n";
    }
    if (pcError != nullptr)
    {
        // The memory is freed before the throw, because the caller never receives it.
        delete[] pubMemory;
        GUILOG_THROW_EXCEPTION(CGUIException(), pcError);
    }
    return pkInfo;
}

LRESULT CALLBACK CGfxEnvWin::WndProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam)
{
    CGUI* pkRoot = Root();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    switch (uiMessage)
    {
    case WM_SIZE:
    {
        const unsigned int uiWidth = LOWORD(lParam);
        const unsigned int uiHeight = HIWORD(lParam);
        // Minimising reports 0 x 0, which no screen can take.
        if (pkRoot == nullptr || wParam == SIZE_MINIMIZED || uiWidth == 0 || uiHeight == 0)
        {
            return 0;
        }
        // The surfaces keep the size they were made with: a larger window
        // shows them as they are.
        unsigned int uiW = uiWidth;
        unsigned int uiH = uiHeight;
        LayerConfiguration_t kMain;
        if (rkManager.HasGfxEnv() && rkManager.GetGfxEnv().GetLayerConfig(0, kMain))
        {
            // Example: a window stretched to 1024 x 600 over an 800 x 480 main layer leaves the
            // root at 800 x 480.
            uiW = uiW < kMain.m_uiWidth ? uiW : kMain.m_uiWidth;
            uiH = uiH < kMain.m_uiHeight ? uiH : kMain.m_uiHeight;
        }
        pkRoot->SetWidth(static_cast<float>(uiW));
        pkRoot->SetHeight(static_cast<float>(uiH));
        // The root and the wrapper's screen size follow; InvalidateRect without erasing then
        // brings a WM_PAINT for the whole client area.
        pkRoot->InvalidateArea();
        if (rkManager.HasGfxWrap())
        {
            rkManager.GetGfxWrap().SetScreenSize(uiW, uiH);
        }
        InvalidateRect(hWnd, nullptr, FALSE);
        return 0;
    }
    case WM_ACTIVATE:
        // Only an activation, not a deactivation, whose lParam names this window redraws the root.
        if (LOWORD(wParam) != WA_INACTIVE && reinterpret_cast<HWND>(lParam) == hWnd && pkRoot != nullptr)
        {
            pkRoot->InvalidateArea();
        }
        return 0;
    case WM_PAINT:
    {
        // Painting always validates the window: a paint left pending would
        // come back with every poll of the queue.
        PAINTSTRUCT kPaint;
        if (BeginPaint(hWnd, &kPaint) != nullptr)
        {
            if (pkRoot != nullptr && rkManager.HasGfxWrap())
            {
                // The paint rectangle goes to the wrapper as invalid, so the GUI redraws it at its
                // next refresh.
                rkManager.GetGfxWrap().InvalidateRect(
                    static_cast<float>(kPaint.rcPaint.left), static_cast<float>(kPaint.rcPaint.top),
                    static_cast<float>(kPaint.rcPaint.right), static_cast<float>(kPaint.rcPaint.bottom));
            }
            EndPaint(hWnd, &kPaint);
        }
        return 0;
    }
    case WM_CLOSE:
        // The window is not destroyed here: returning without DefWindowProcW keeps it until the
        // root ends the run.
        if (pkRoot != nullptr)
        {
            pkRoot->RequestQuit();
        }
        return 0;
    case WM_SETCURSOR:
    {
        // Returning 0 inside the client area keeps whatever cursor was set last. Only the first
        // WM_SETCURSOR after the pointer comes in from outside goes to DefWindowProcW, which sets
        // the class arrow.
        const bool bKeep = LOWORD(lParam) == HTCLIENT && LOWORD(ms_lLastSetCursor) == HTCLIENT;
        ms_lLastSetCursor = lParam;
        if (bKeep)
        {
            return 0;
        }
        return DefWindowProcW(hWnd, uiMessage, wParam, lParam);
    }
    case WM_WINDOWPOSCHANGED:
    {
        const WINDOWPOS* pkPos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // A shown or hidden window, or a move or resize of a non-empty window, redraws the root;
        // DefWindowProcW then sends WM_SIZE and WM_MOVE as usual.
        if (pkRoot != nullptr && pkPos != nullptr && (pkPos->cx != 0 || pkPos->cy != 0) &&
            ((pkPos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0 || (pkPos->flags & SWP_NOMOVE) == 0 ||
             (pkPos->flags & SWP_NOSIZE) == 0))
        {
            pkRoot->InvalidateArea();
        }
        return DefWindowProcW(hWnd, uiMessage, wParam, lParam);
    }
    default:
        return DefWindowProcW(hWnd, uiMessage, wParam, lParam);
    }
}
