#ifndef GFX_WRAP_ZELM_H
#define GFX_WRAP_ZELM_H

#include "GUIBitmapView_Zelm.h"
#include "GUINinePatchCache_Zelm.h"
#include "GfxWrap.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zov_TArray.h"

/// The nine-patch cache's default budget in bytes, a build-time setting of
/// a board (its heap holds it at most once; 0 keeps no piece).
#ifndef ONDRIVEL_NINE_PATCH_CACHE_BYTES
#define ONDRIVEL_NINE_PATCH_CACHE_BYTES (32 * 1024)
#endif

class CGfxEnv;
class Pelk_Bitmap;
class Zelm_Screen;

/// The graphics wrapper of both programs: draws with the software graphics
/// library into one screen per display layer, loads images with the image
/// decoders, hands finished frames to the display environment (composing
/// layers itself when the environment cannot) and creates the library's
/// bitmap planes.
///
/// Ownership: the wrapper owns its screens, its image table entries and the
/// glyph bitmap shell; the display environment is the application's.
class CGfxWrapZelm : public CGfxWrap
{
public:
    /// One screen per display layer.
    struct ScreenConfig_t
    {
        unsigned int uiID;
        unsigned int uiScreenCount;
        Zelm_Screen* pkScreen;
    };

    /// A bitmap shell pointed at foreign pixel memory (glyph coverage) so the
    /// blitters can read it without a copy. It never locks, draws or clears.
    class CModifyableBitmap : public CGUIBitmapView_Zelm
    {
    public:
        CModifyableBitmap(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBufferType)
            : CGUIBitmapView_Zelm(uiWidth, uiHeight, ubBufferType)
        {
        }
        using CGUIBitmapView_Zelm::Show;
        /// Shows uiWidth x uiHeight 8-bit pixels at pubData (pitch = width).
        void Show(Zov_UInt uiWidth, Zov_UInt uiHeight, unsigned char* pubData)
        {
            Show(Zelm::BM_ALPHA8, uiWidth, uiHeight, uiWidth, pubData);
        }
    };

    /// Constructs the wrapper on the environment, creates its screens and
    /// installs it. False for a null environment (traced) or when a graphics
    /// wrapper is installed already.
    static bool CreateInstance(CGfxEnv* pkGfxEnv);

    explicit CGfxWrapZelm(CGfxEnv* pkGfxEnv);
    ~CGfxWrapZelm() override;

    using CGfxWrap::Arc;
    using CGfxWrap::Ellipse;
    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    using CGfxWrap::Polygon;
    using CGfxWrap::Rect;
    using CGfxWrap::Ring;

    unsigned int GetVirtualScreenWidth() override;
    unsigned int GetVirtualScreenHeight() override;
    unsigned int GetPhysicalScreenWidth() override { return m_uiScreenWidth; }
    unsigned int GetPhysicalScreenHeight() override { return m_uiScreenHeight; }
    float SetLineWidth(const float& vWidth) override;
    void SetCliprect(const CGUIRect& kRect) override;
    bool DrawToScreen() override;
    void SetTargetLayer(const unsigned int& uiLayerID) override;
    /// Checked against the table the wrapper really holds.
    bool ImageExists(ImageResource_t eID) const override;
    void SetOptimizedBlit(const bool& bOptimized) override;
    void SetFilteredBlit(const bool& bFiltered) override;
    void Line(const float& vX1, const float& vY1, const float& vX2, const float& vY2) override;
    void Rect(const float& vX1, const float& vY1, const float& vX2, const float& vY2) override;
    void FilledRect(const float& vX1, const float& vY1, const float& vX2, const float& vY2) override;
    void Ellipse(const float& vX1, const float& vY1, const float& vX2, const float& vY2, const bool& bFilled) override;
    void Arc(const float& vX1, const float& vY1, const float& vX2, const float& vY2, const float& vStartAngle,
             const float& vEndAngle, const float& vRotationAngle, const bool& bFilled) override;
    void Ring(const float& vX1, const float& vY1, const float& vX2, const float& vY2, const float& vRingWidth,
              const float& vStartAngle, const float& vEndAngle, const float& vRotationAngle,
              const bool& bFilled) override;
    void Polygon(float* pvPoints, const unsigned int& uiCount, const bool& bFilled) override;
    /// Hands the frame to the display on a single, a last or a forced
    /// refresh; other kinds return false at once.
    bool Refresh(const RefreshCall_t eRefreshCall) override;
    void DestroyScreen() override;
    bool SetNOFImagesImpl(unsigned int uiNOFImages) override;
    void LoadImgImpl(const Zov_String& kPath, const ImageResource_t& eID) override;
    void LoadImgImpl(void* pMemory, const unsigned int& uiWidth, const unsigned int& uiHeight,
                     const unsigned int& uiImageType, const ImageResource_t& eID) override;
    void UnloadImg(const ImageResource_t& eID) override;
    unsigned int GetImageSize(const ImageResource_t& eID) const override;
    unsigned int GetImgWidthImpl(const ImageResource_t& eID) const override;
    unsigned int GetImgHeightImpl(const ImageResource_t& eID) const override;
    void BlitImgExtImpl(const ImageResource_t& eID, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                        const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& vDestX,
                        const float& vDestY, const float& vDestWidth, const float& vDestHeight,
                        const unsigned char& ubAlpha, const float& vAngle, const float& vRotCenterX,
                        const float& vRotCenterY) override;
    void BlitImgExtImpl(const CGUIImageData& kData, const float& vX, const float& vY) override;
    using CGfxWrap::BlitImgNinePatch;
    /// The base's nine-patch, whose stretched pieces come from the wrapper's
    /// nine-patch cache where it keeps them (the same pixels, without
    /// stretching the image again at a size drawn before).
    void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, unsigned int uiTop, unsigned int uiBottom,
                          unsigned int uiLeft, unsigned int uiRight, const unsigned char& ubAlpha) override;
    void SetForegroundColorImpl(const unsigned char& ubRed, const unsigned char& ubGreen, const unsigned char& ubBlue,
                                const unsigned char& ubAlpha) override;
    CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& rkParent, const float& vWidth,
                                              const float& vHeight) override;

    /// Creates one screen per layer of the environment (once).
    virtual void CreateScreen();
    /// The loaded image, or null when it does not exist.
    virtual Pelk_Bitmap* GetImage(const ImageResource_t& eID);
    virtual void InitMainLayer();

    Zelm_Screen* GetScreen() const;
    Zelm_Bitmap* GetRenderBitmap() const { return m_pkRenderBitmap; }
    void SetRenderBitmap(Zelm_Bitmap* pkBitmap);
    void SetBlitFlags(unsigned int uiFlags) { m_uiBlitFlags = uiFlags; }
    unsigned int GetBlitFlags() const { return m_uiBlitFlags; }
    void SetSubpixelEnabled(bool bEnabled) { m_bSubpixelEnabled = bEnabled; }
    void SetDefault2DView();
    void MergeLayer(const unsigned int& uiIndex);
    unsigned int GetBitmapFormat(const CGUICommonEnums::ImageType_t& eFormat) const;
    void CreateScreen(const unsigned int& uiIndex, const unsigned int& uiLayerID, const unsigned int& uiBitmapFormat,
                      const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned int& uiBufferCount,
                      void** ppBuffers);
    unsigned int GetNumberOfScreens() const { return m_uiNumberOfScreens; }
    const ScreenConfig_t* GetScreenConfig(unsigned int uiIndex) const;
    /// The bytes the nine-patch cache may hold (0: none, every piece is
    /// stretched as it is drawn); the default is NINE_PATCH_CACHE_BYTES.
    void SetNinePatchCacheBudget(unsigned int uiBytes) { m_kNinePatchCache.SetBudget(uiBytes); }
    const CGUINinePatchCache_Zelm& GetNinePatchCache() const { return m_kNinePatchCache; }
    enum
    {
        NINE_PATCH_CACHE_BYTES = ONDRIVEL_NINE_PATCH_CACHE_BYTES
    };
    /// True while the clip rectangle covers no pixel: nothing is drawn then.
    bool IsClipEmpty() const { return m_bClipEmpty; }
    bool DeInit();

private:
    CGfxWrapZelm(const CGfxWrapZelm&);
    CGfxWrapZelm& operator=(const CGfxWrapZelm&);

    void Init();
    /// The plane drawn into now, or null while drawing to the screen.
    const CGUIBitmapPlane* TargetPlane() const;
    /// The table slot of the ID, or -1 when the ID has none.
    int ImageSlot(const ImageResource_t& eID) const;
    void ReleaseImageEntry(unsigned int uiSlot);
    /// Draws a nine-patch piece through the cache, in place of the stretch
    /// (bStretch) or the unscaled alpha blit; false where the caller draws
    /// it from the image.
    bool DrawKeptPiece(const ImageResource_t& eID, Zelm_Bitmap* pkImage, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcX,
                       Zov_UInt uiSrcY, Zov_UInt uiSrcW, Zov_UInt uiSrcH, Zov_UInt uiDstW, Zov_UInt uiDstH,
                       bool bStretch, Zov_Int iX, Zov_Int iY, Zov_UByte ubAlpha);
    /// The colour with each channel scaled by the global alpha factor.
    Zelm_Color ScaledColor(Zelm_Bitmap* pkBitmap) const;
    /// The colour's channels times vFactor (truncated), with alpha ubAlpha.
    Zelm_Color FactorColor(Zelm_Bitmap* pkBitmap, float vFactor, unsigned char ubAlpha) const;
    Zelm_Color PlainColor(Zelm_Bitmap* pkBitmap) const;
    /// The render state of the render bitmap's screen, or null.
    Zelm_Screen* RenderScreen() const;
    /// Sets COLOR1 to the scaled colour when the colour is translucent.
    void ApplyScaledColorState();
    bool CanDraw() const;
    void DrawArcPrimitive(Zelm_Primitive* pkPrimitive, bool bFilled, bool bScaledColor);
    /// Fills the primitive (ulFlags) in the opaque form of the colour COLOR1
    /// holds (the scaled or the plain one): the render state's alpha is the
    /// fill's alpha. COLOR1 is put back afterwards.
    void FillPrimitive(Zelm_Primitive* pkPrimitive, Zov_Flag ulFlags, bool bScaledColor);

    Zelm* m_pkZELM;
    Zelm_Bitmap* m_pkRenderBitmap;
    ScreenConfig_t* m_pkScreens;
    unsigned int m_uiNumberOfScreens;
    int m_iMainLayerIndex;
    bool m_bSubpixelEnabled;
    Zov_TArray<Pelk_Bitmap*> m_pImage;
    unsigned int m_uiBlitFlags;
    CModifyableBitmap* m_pkModifyableGlyphBitmap;
    bool m_bClipEmpty;
    CGUINinePatchCache_Zelm m_kNinePatchCache;
    /// True while the base's nine-patch draws its pieces.
    bool m_bNinePatchPieces;
};

#endif // GFX_WRAP_ZELM_H
