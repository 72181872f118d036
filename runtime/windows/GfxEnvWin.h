#ifndef GFX_ENV_WIN_H
#define GFX_ENV_WIN_H

#include <windows.h>

#include <vector>

#include "GfxEnv.h"

/// The desktop program's display environment: owns the application window
/// and, in framebuffer mode, one or more DIB sections with a memory DC each
/// for every display layer. The graphics wrapper renders into the DIB
/// memory; at the end of each refresh the main layer's front buffer reaches
/// the window with one block transfer, after the other visible layers were
/// copied onto it. The OpenGL mode only creates a WGL context on the window.
///
/// GUI thread only; the window procedure runs inside the message dispatch
/// of the window input media.
class CGfxEnvWin : public CGfxEnv
{
public:
    /// The surfaces of one layer: per buffer a memory DC, its DIB section,
    /// the object the DC held before and the DIB's pixels. All zero when new.
    struct SurfaceRecord_t
    {
        unsigned int m_uiBufferCount;
        unsigned int m_uiFrontIndex;
        unsigned int m_uiBackIndex;
        HDC* m_phMemoryDC;
        HBITMAP* m_phBitmap;
        HGDIOBJ* m_phOldObject;
        void** m_ppvPixels;
    };

    /// False when the component manager holds a display environment already;
    /// otherwise constructs one and installs it. Construction errors pass on
    /// as exceptions.
    static bool CreateInstance(HINSTANCE* phInstance, const SurfaceMode_t& eSurfaceMode,
                               const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned& uiWidth,
                               const unsigned& uiHeight, const unsigned& uiBufferCount, const bool& bResizable);

    /// Creates and shows the window and the main surface; throws
    /// CGUIException when the window cannot be created.
    CGfxEnvWin(HINSTANCE* phInstance, const SurfaceMode_t& eSurfaceMode,
               const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned& uiWidth, const unsigned& uiHeight,
               const unsigned& uiBufferCount, const bool& bResizable);
    virtual ~CGfxEnvWin();

    virtual int GetXPos() const;
    virtual int GetYPos() const;
    virtual unsigned GetWidth() const;
    virtual unsigned GetHeight() const;
    virtual void** GetFrameBuffers() const;
    virtual bool RefreshScreen(const CGUIRect& kRect);
    using CGfxEnv::RefreshScreen;
    virtual void SetWindowCaption(const Zov_String& kCaption);
    virtual bool SwapBuffers();
    virtual bool UpdateLayerBuffers(const unsigned& uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                                    const unsigned& uiWidth, const unsigned& uiHeight);
    virtual void EndOfRefresh();
    virtual void* GetWindowHandle() const { return m_hWnd; }
    virtual void InitLayer(const LayerConfiguration_t& kLayer);

    /// The surfaces of the layer at that index of the layer table; null
    /// before InitLayers or for an index out of range.
    const SurfaceRecord_t* GetSurfaceRecord(unsigned int uiIndex) const;
    unsigned int GetFrontIndex() const { return m_uiFrontIndex; }
    unsigned int GetBackIndex() const { return m_uiBackIndex; }

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam);

protected:
    void CreateScreen();
    void DestroyScreen();
    /// Fills the record with uiBufferCount DIB sections of that size and
    /// depth, each selected into its own memory DC; throws CGUIException
    /// (after an error line) when the system refuses one.
    void CreateMemoryDC(SurfaceRecord_t& rkRecord, const unsigned int& uiWidth, const unsigned int& uiHeight,
                        const unsigned int& uiBitsPerPixel, const unsigned int& uiBufferCount);
    /// A top-down header with room for 256 colour entries (free with
    /// delete[]); throws CGUIException for a depth or compression it cannot
    /// describe.
    BITMAPINFO* CreateBitmapInfoHeader(const unsigned int& uiBitsPerPixel, const DWORD& dwCompression,
                                       const unsigned int& uiWidth, const unsigned int& uiHeight);

    HINSTANCE m_hInstance;
    HWND m_hWnd;
    HDC m_hDC;
    HGLRC m_hRC;
    unsigned int m_uiFrontIndex;
    unsigned int m_uiBackIndex;
    unsigned int m_uiNumSurfaceRecords;
    std::vector<SurfaceRecord_t*> m_apkSurfaces;

private:
    CGfxEnvWin(const CGfxEnvWin&);
    CGfxEnvWin& operator=(const CGfxEnvWin&);

    /// Selects the old objects back and deletes bitmaps and DCs; the record
    /// is all zero afterwards.
    void DestroySurfaces(SurfaceRecord_t& rkRecord);
    /// DestroySurfaces for the record at that index, after clearing the
    /// layer's pointers into them.
    void ReleaseLayerSurfaces(unsigned int uiIndex);
    /// Copies a w x h block between two surfaces of the given sizes, clipped
    /// to both.
    static void CopyClipped(HDC hTarget, unsigned int uiTargetWidth, unsigned int uiTargetHeight, int iX, int iY,
                            HDC hSource, unsigned int uiSourceWidth, unsigned int uiSourceHeight, int iSourceX,
                            int iSourceY, unsigned int uiWidth, unsigned int uiHeight);

    /// The parameter of the previous set-cursor message.
    static LPARAM ms_lLastSetCursor;
};

#endif // GFX_ENV_WIN_H
