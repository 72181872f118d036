#ifndef GFX_ENV_H
#define GFX_ENV_H

#include "GUICommonEnums.h"

/// The display environment: surface kind, pixel format, size and frame
/// buffers of the display the GUI is shown on. Base of every platform's
/// environment; the component manager holds one and falls back to
/// CGfxEnvNull when none is installed.
class CGfxEnv
{
public:
    enum SurfaceMode_t
    {
        SM_OPENGL = 0,
        SM_FRAMEBUFFER = 1,
        SM_VULKAN = 2
    };

    /// ppkBuffers: frame-buffer addresses (not owned) or null.
    CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
            const unsigned& uiWidth, const unsigned& uiHeight, const unsigned& uiBufferCount,
            void** ppkBuffers, const bool& bResizable);
    virtual ~CGfxEnv();

    /// Has the component manager delete the display environment.
    static void DeleteInstance();

    /// True only for the null environment.
    virtual bool IsNull() const { return false; }

    virtual SurfaceMode_t GetSurfaceMode() const { return m_eSurfaceMode; }
    virtual CGUICommonEnums::ImageType_t GetColorFormat() const { return m_eColorFormat; }
    virtual unsigned GetWidth() const { return m_uiWidth; }
    virtual unsigned GetHeight() const { return m_uiHeight; }
    virtual unsigned GetBufferCount() const { return m_uiBufferCount; }
    virtual void** GetFrameBuffers() const { return m_ppkBuffers; }
    virtual bool IsResizable() const { return m_bResizable; }

protected:
    SurfaceMode_t m_eSurfaceMode;
    CGUICommonEnums::ImageType_t m_eColorFormat;
    unsigned m_uiWidth;
    unsigned m_uiHeight;
    unsigned m_uiBufferCount;
    void** m_ppkBuffers;
    bool m_bResizable;

private:
    CGfxEnv(const CGfxEnv&);
    CGfxEnv& operator=(const CGfxEnv&);
};

#endif // GFX_ENV_H
