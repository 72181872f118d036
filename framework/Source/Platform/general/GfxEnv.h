#ifndef GFX_ENV_H
#define GFX_ENV_H

#include "GUICommonEnums.h"
#include "Zov_String.h"
#include "Zov_TArray.h"
#include "Zov_TListDoubleLinked.h"

class CGfxWrap;
class CGUIObject;
class CGUIRect;

/// The display environment: surface kind, pixel format, size and frame
/// buffers of the display the GUI is shown on, and its table of display
/// layers. Base of every platform's environment; the component manager holds
/// one and falls back to CGfxEnvNull when none is installed. Every
/// environment starts with main layer 0 covering the whole screen.
class CGfxEnv
{
public:
    enum SurfaceMode_t
    {
        SM_OPENGL = 0,
        SM_FRAMEBUFFER = 1,
        SM_VULKAN = 2
    };

    /// What changed in a layer handed to UpdateLayer.
    enum LayerUpdate_t
    {
        LU_UNUSED = 0,
        LU_VISIBILITY = 1,
        LU_POSITION = 2,
        LU_SIZE = 3,
        LU_ALPHA = 4,
        LU_CHROMAKEY = 5,
        LU_CLIPRECT = 6,
        LU_NUM = 7
    };

    /// One display layer. A default record is all zero with alpha 255.
    struct LayerConfiguration_t
    {
        LayerConfiguration_t();

        unsigned int m_uiLayerID;
        bool m_bMainLayer;
        CGUICommonEnums::ImageType_t m_ePixFormat;
        unsigned int m_uiNumBuffers;
        void* m_pkBuffers[2];
        void* m_pkRenderBuffer;
        void* m_pkDisplayBuffer;
        bool m_bCached;
        int m_iXPos;
        int m_iYPos;
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
        unsigned int m_uiPaddedWidth;
        unsigned char m_ubAlpha;
        bool m_bVisible;
        int m_iVisibleXPos;
        int m_iVisibleYPos;
        unsigned int m_uiVisibleWidth;
        unsigned int m_uiVisibleHeight;
        bool m_bChromaKeyActive;
        unsigned int m_uiChromaKey;
        unsigned char m_ubChromaKeyAlpha;
        CGUIObject* m_pkConnectedObject;
        bool m_bModified;
    };

    /// ppkBuffers: frame-buffer addresses (not owned) or null; at most two
    /// buffers (a layer record has room for two).
    CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
            const unsigned& uiWidth, const unsigned& uiHeight, const unsigned& uiBufferCount, void** ppkBuffers,
            const bool& bResizable);

    /// Has the component manager delete the display environment.
    static void DeleteInstance();

    // --- virtual operations --------------------------------------------------------------
    virtual void SetScreenPosition(const unsigned&, const unsigned&) {}
    virtual void SetScreenSize(const unsigned&, const unsigned&) {}
    virtual void SetVSyncEnabled(const bool& bEnabled) { m_bVSyncEnabled = bEnabled; }
    virtual bool IsCreated() const { return true; }
    virtual SurfaceMode_t GetSurfaceMode() const { return m_eSurfaceMode; }
    virtual CGUICommonEnums::ImageType_t GetColorFormat() const { return m_eColorFormat; }
    virtual int GetXPos() const { return 0; }
    virtual int GetYPos() const { return 0; }
    virtual unsigned GetWidth() const { return m_uiWidth; }
    virtual unsigned GetHeight() const { return m_uiHeight; }
    virtual unsigned char GetBPP() const { return m_ubBPP; }
    virtual bool IsResizable() const { return m_bResizable; }
    virtual bool NeedsManualMerge() const { return m_bNeedsManualMerge; }
    virtual bool SupportsCopy() const { return m_bSupportsCopy; }
    virtual unsigned GetBufferCount() const { return m_uiBufferCount; }
    virtual Zov_String GetName() const { return m_kName; }
    virtual void** GetFrameBuffers() const { return m_ppkBuffers; }
    virtual bool IsVSyncEnabled() const { return m_bVSyncEnabled; }
    virtual bool RefreshScreen(const CGUIRect&) { return false; }
    /// The one-rectangle form for every rectangle, front to back.
    virtual bool RefreshScreen(const Zov_TListDoubleLinked<CGUIRect>& rkRects);
    virtual void SetCliprect(const CGUIRect&) {}
    virtual void SetWindowCaption(const Zov_String&) {}
    virtual bool SwapBuffers() { return false; }
    virtual bool InitDisplay() { return true; }
    virtual void DeInitDisplay() {}
    /// Stores both buffers in the layer's record; false for an unknown ID.
    virtual bool UpdateLayerBuffers(const unsigned& uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                                    const unsigned& uiWidth, const unsigned& uiHeight);
    virtual void UpdateLayer(const LayerConfiguration_t&, const LayerUpdate_t&) {}
    virtual void StartOfRefresh() {}
    virtual void EndOfRefresh() {}
    virtual bool IsNull() const { return false; }
    virtual void SetDevice(void*) {}
    virtual void* GetMergeBuffer() const { return nullptr; }
    virtual void* GetDisplayHandle() const { return nullptr; }
    virtual void* GetWindowHandle() const { return nullptr; }
    virtual ~CGfxEnv();
    virtual void InitLayer(const LayerConfiguration_t&) {}

    // --- layers -----------------------------------------------------------------------------
    /// Refuses a duplicate ID (warning, false).
    bool AddLayer(const LayerConfiguration_t& kLayer);
    /// A main-layer record of the whole screen.
    void AddMainLayer(const unsigned& uiLayerID, const bool& bCached);
    /// Renumbers the main layer.
    void SetMainLayerProperties(const unsigned& uiLayerID, const bool& bCached);
    /// Calls InitLayer for every record in table order.
    void InitLayers();

    unsigned int GetNumberOfLayers() const { return m_akLayers.GetQuantity(); }
    bool GetLayerIndexForID(const unsigned& uiID, unsigned& uiIndex) const;
    bool GetLayerConfig(const unsigned& uiIndex, LayerConfiguration_t& rkLayer) const;
    bool GetLayerConfigForID(const unsigned& uiID, LayerConfiguration_t& rkLayer) const;
    void* GetRenderBuffer(const unsigned& uiID) const;
    /// Padded width, height and bytes per pixel of the layer's buffers.
    bool GetLayerBufferSize(const unsigned& uiID, unsigned& uiWidth, unsigned& uiHeight,
                            unsigned char& ubBytesPerPixel);

    bool SetActiveLayerID(const unsigned& uiID, const bool& bInvalidate);
    unsigned int GetActiveLayerID() const { return m_uiActiveLayerID; }
    /// Only the first main layer is accepted (warning otherwise).
    void SetMainLayerID(const unsigned& uiID);
    int GetMainLayerID() const { return m_iMainLayerID; }
    bool IsMainLayer(const unsigned& uiID) const;

    bool SetLayerVisible(const unsigned& uiID, const bool& bVisible);
    bool SetLayerAlpha(const unsigned& uiID, const unsigned char& ubAlpha);
    /// The layer's key colour (in the layer's pixel format) and the alpha
    /// its pixels of that colour are shown with, or no keying. False for the
    /// main layer, an unknown ID and unchanged values; otherwise stored and
    /// handed to UpdateLayer as LU_CHROMAKEY.
    bool SetLayerChromaKey(const unsigned& uiID, const bool& bActive, const unsigned& uiKey,
                           const unsigned char& ubKeyAlpha);
    bool SetLayerVisibleSize(const unsigned& uiID, const unsigned& uiWidth, const unsigned& uiHeight);
    bool SetLayerVisiblePos(const unsigned& uiID, const int& iX, const int& iY);

    /// Invalidates the layer's screen rectangle through the bound wrapper.
    void InvalidateLayer(const unsigned& uiID);
    /// Layers connected to objects take the objects' absolute positions.
    void UpdateLayerPositions();
    void SetObjectForLayerID(const unsigned& uiID, CGUIObject* pkObject);

    void SetGlobalAlpha(const unsigned char& ubAlpha) { m_ubGlobalAlpha = ubAlpha; }
    unsigned char ApplyGlobalAlpha(const unsigned char& ubAlpha) const;

    /// Bytes per pixel of a format (RGB_565_A8: 3; unknown formats: 0).
    unsigned char GetBytesPerPixel(const CGUICommonEnums::ImageType_t& eFormat) const;
    unsigned char GetBPPFromScreenFormat() const;

    /// Binds the graphics wrapper (not owned).
    void SetGfxWrap(CGfxWrap* pkGfxWrap) { m_pkGfxWrap = pkGfxWrap; }
    CGfxWrap* GetGfxWrap() const { return m_pkGfxWrap; }

protected:
    LayerConfiguration_t* FindLayer(const unsigned& uiID);

    SurfaceMode_t m_eSurfaceMode;
    CGUICommonEnums::ImageType_t m_eColorFormat;
    unsigned m_uiWidth;
    unsigned m_uiHeight;
    unsigned char m_ubBPP;
    unsigned m_uiBufferCount;
    void** m_ppkBuffers;
    bool m_bResizable;
    bool m_bNeedsManualMerge;
    bool m_bSupportsCopy;
    Zov_String m_kName;
    Zov_TArray<LayerConfiguration_t> m_akLayers;
    unsigned int m_uiActiveLayerID;
    unsigned int m_uiActiveLayerIndex;
    CGfxWrap* m_pkGfxWrap;
    int m_iMainLayerID;
    unsigned char m_ubGlobalAlpha;
    bool m_bVSyncEnabled;

private:
    CGfxEnv(const CGfxEnv&);
    CGfxEnv& operator=(const CGfxEnv&);
};

#endif // GFX_ENV_H
