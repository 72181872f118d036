#ifndef GFX_ENV_WIN_H
#define GFX_ENV_WIN_H

#include <windows.h>

#include <vector>

#include "GfxEnv.h"

/// The desktop program's display environment: owns the application window
/// and, in framebuffer mode, one or more DIB sections with a memory DC each
/// for every display layer. The graphics wrapper renders into the DIB
/// memory; at the end of each refresh the rectangles the frame redrew reach
/// the window from the main layer's buffer, with the other visible layers
/// over them as the board's display controller shows them (the layer's
/// alpha, its key colour see-through). The OpenGL mode only creates a WGL
/// context on the window.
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
    /// Each rectangle as the one-rectangle form does, then the frame that
    /// EndOfRefresh ended reaches the window in these rectangles: a frame
    /// costs what it redrew, not the whole surface.
    virtual bool RefreshScreen(const Zov_TListDoubleLinked<CGUIRect>& rkRects);
    virtual void SetWindowCaption(const Zov_String& kCaption);
    virtual bool SwapBuffers();
    virtual bool UpdateLayerBuffers(const unsigned& uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                                    const unsigned& uiWidth, const unsigned& uiHeight);
    /// Ends the frame: the buffer drawn into is the one the next
    /// RefreshScreen of a rectangle list shows; with two buffers or more the
    /// indices move on.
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

    /// One rectangle of the ended frame, clipped to the window and the main
    /// surface, into the window.
    void ShowRect(const CGUIRect& kRect);
    /// The visible extra layers over [x0, x1) x [y0, y1) of the main buffer,
    /// composed on the merge surface; false (and nothing composed) where no
    /// such layer reaches into the rectangle.
    bool ComposeLayers(HDC hMain, int iX0, int iY0, int iX1, int iY1);
    /// The main surface's width, height and bits per pixel.
    void MainSurfaceSize(unsigned int& ruiWidth, unsigned int& ruiHeight, unsigned int& ruiBits);

    /// The parameter of the previous set-cursor message.
    static LPARAM ms_lLastSetCursor;

    /// Where layers are blended over the main layer before the window gets
    /// the result: one buffer of the main surface's size, made when first
    /// needed.
    SurfaceRecord_t m_kMerge;
    /// The main buffer of the frame EndOfRefresh ended, and whether that
    /// frame still has to reach the window.
    unsigned int m_uiShownIndex;
    bool m_bFrameDue;
};

#endif // GFX_ENV_WIN_H
