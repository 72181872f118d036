#ifndef GFX_WRAP_H
#define GFX_WRAP_H

/// The abstract graphics wrapper: invalidated rectangles, clipping, drawing,
/// images, bitmap planes and the redraw of the main loop.
///
/// Owned by the application, which installs it before the root object is
/// built and deletes it after the root object is gone. The constructor
/// installs the new wrapper in the component manager.
class CGfxWrap
{
public:
    /// Has the component manager delete the graphics wrapper.
    static void DeleteInstance();

    virtual ~CGfxWrap();

    /// The physical screen size in pixels.
    virtual unsigned int GetPhysicalScreenWidth() = 0;
    virtual unsigned int GetPhysicalScreenHeight() = 0;

    /// Alpha applied to everything drawn now, and the global alpha factor
    /// (0 to 1) it is multiplied with.
    unsigned char m_ubAlpha;
    float m_vGlobalAlphaFactor;

protected:
    /// Installs the new wrapper in the component manager.
    CGfxWrap();

private:
    CGfxWrap(const CGfxWrap&);
    CGfxWrap& operator=(const CGfxWrap&);
};

#endif // GFX_WRAP_H
