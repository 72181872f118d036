#ifndef GFX_ENV_RVAPI_H
#define GFX_ENV_RVAPI_H

#include "GfxEnv.h"
#include "r_rvapi_vdc.h"

/// The firmware's display environment on the RZ/A2M video display
/// controller: one hardware surface per layer, alpha blending and chroma key
/// of the layers above the main one, buffer flips on the vertical blank, and
/// the two buffers of a layer kept equal by copying the picture just shown
/// into the buffer drawn next. Layer IDs are the controller's layer numbers;
/// ID 1 is the main layer (opaque, never blended or keyed).
class CGfxEnvRVAPI : public CGfxEnv
{
public:
    /// False when a display environment is installed already; otherwise
    /// constructs one and installs it in the component manager.
    static bool CreateInstance(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                               const unsigned& uiWidth, const unsigned& uiHeight, const unsigned& uiBufferCount,
                               void** ppkBuffers, const bool& bResizable);

    CGfxEnvRVAPI(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                 const unsigned& uiWidth, const unsigned& uiHeight, const unsigned& uiBufferCount, void** ppkBuffers,
                 const bool& bResizable);

    bool RefreshScreen(const CGUIRect& kRect) override;
    using CGfxEnv::RefreshScreen;
    bool UpdateLayerBuffers(const unsigned& uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                            const unsigned& uiWidth, const unsigned& uiHeight) override;
    void UpdateLayer(const LayerConfiguration_t& kLayer, const LayerUpdate_t& eUpdate) override;
    void EndOfRefresh() override;
    ~CGfxEnvRVAPI() override;
    void InitLayer(const LayerConfiguration_t& kLayer) override;

    /// Shows the layer's display buffer with its visible window placed on
    /// the screen and clipped to it.
    void RefreshLayer(const LayerConfiguration_t& kLayer);
    void ShowLayer(const LayerConfiguration_t& kLayer);
    void HideLayer(const LayerConfiguration_t& kLayer);
    /// Copies a rectangle of the layer's display buffer into its render
    /// buffer; the rectangle is clipped to the layer's buffers.
    void CopyBuffer(const unsigned& uiLayerIndex, const int& iX, const int& iY, const int& iWidth,
                    const int& iHeight);

    /// Waits for iCount vertical blanks, at most cuiVSyncTimeoutMs ms (then a
    /// warning); false on time-out.
    static bool WaitVSync(const int& iCount);
    static const unsigned int cuiVSyncTimeoutMs = 100;

    /// The largest layer the controller takes, per axis.
    static const unsigned int cuiMaxLayerSize = 2048;

private:
    CGfxEnvRVAPI(const CGfxEnvRVAPI&);
    CGfxEnvRVAPI& operator=(const CGfxEnvRVAPI&);

    /// Whether the layer's record describes buffers this class may touch:
    /// one or two buffers present, 2 or 4 bytes per pixel, sizes in range.
    bool IsUsable(const LayerConfiguration_t& kLayer) const;
    /// The layer's visible window placed on the screen and clipped to it and
    /// to the layer's buffer: the shown rectangle and the address of its
    /// first pixel in pubBuffer; false when nothing of it is on the screen.
    bool ClipWindow(const LayerConfiguration_t& kLayer, unsigned char* pubBuffer, vdc_period_rect_t& rkShown,
                    unsigned char*& rpubAddress) const;
};

#endif // GFX_ENV_RVAPI_H
