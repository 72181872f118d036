#ifndef GFX_WRAP_H
#define GFX_WRAP_H

#include <vector>

#include "GUICommonEnums.h"
#include "GUIRect.h"
#include "GUIText.h"
#include "GUIStreamingTypes.h"
#include "Zov_Platform.h"
#include "Zov_String.h"
#include "Zov_TArray.h"
#include "Zov_TListDoubleLinked.h"

class CGfxEnv;
class CGUIObject;
class CGUIBitmapPlane;
class CGUIImageData;
class CGUINinePatch;
class CGUIPoint;
class WorkingMemory;

/// The abstract graphics wrapper through which the whole framework draws:
/// invalidated rectangles, clipping, global alpha, the redraw cycle, the
/// drawing front ends, the image table and the bitmap planes.
///
/// Exactly one instance exists; its constructor installs it in the component
/// manager. The application owns it: it installs it before the root object
/// is built and deletes it after the root object is gone. The concrete
/// wrapper supplies the primitives, the image storage, the blits and Refresh.
///
/// Ownership: the wrapper owns its bitmap planes (deleted by DeInit, by
/// DeleteBitmapPlane(s), and at the latest by its destructor) and its
/// working memory; images are the concrete wrapper's.
class CGfxWrap
{
public:
    /// The kind of a Refresh call.
    enum RefreshCall_t
    {
        SINGLE_REFRESH = 0,
        FIRST_REFRESH_OF_FRAME = 1,
        INTERMEDIATE_REFRESH = 2,
        LAST_REFRESH_OF_FRAME = 3,
        FORCED_REFRESH = 4
    };

    /// Multiplies an alpha into the wrapper's global alpha for the scope's
    /// lifetime and restores the previous value on every exit.
    class CGlobalAlphaScope
    {
    public:
        CGlobalAlphaScope(CGfxWrap& rkWrap, unsigned char ubAlpha);
        ~CGlobalAlphaScope();

    private:
        CGlobalAlphaScope(const CGlobalAlphaScope&);
        CGlobalAlphaScope& operator=(const CGlobalAlphaScope&);
        CGfxWrap& m_rkWrap;
        unsigned char m_ubSaved;
    };

    /// Remembers the render target, the invalidated and the clip rectangle
    /// and restores them on every exit.
    class CRenderTargetScope
    {
    public:
        explicit CRenderTargetScope(CGfxWrap& rkWrap);
        ~CRenderTargetScope();

    private:
        CRenderTargetScope(const CRenderTargetScope&);
        CRenderTargetScope& operator=(const CRenderTargetScope&);
        CGfxWrap& m_rkWrap;
        unsigned int m_uiTarget;
        CGUIRect m_kInvalidatedRect;
        CGUIRect m_kClippingRect;
    };

    /// Has the component manager delete the graphics wrapper.
    static void DeleteInstance();

    // --- virtual operations --------------------------------------------------------
    virtual unsigned int GetVirtualScreenWidth() = 0;
    virtual unsigned int GetVirtualScreenHeight() = 0;
    /// Forwards to the display environment when one is set.
    virtual void SetScreenSize(const unsigned& uiWidth, const unsigned& uiHeight);
    virtual unsigned int GetPhysicalScreenWidth() = 0;
    virtual unsigned int GetPhysicalScreenHeight() = 0;
    virtual unsigned int GetScreenVerticalPPI() { return 72; }
    virtual unsigned int GetScreenHorizontalPPI() { return 72; }
    virtual void StoreWrapperState() {}
    virtual void RestoreWrapperState() {}
    /// Stores the width of later lines and outlines; returns the previous one.
    virtual float SetLineWidth(const float& vWidth);
    /// The redraw phase of the main loop (see the class comment of the
    /// implementation for the steps).
    virtual void RedrawGUI();
    /// Base part: the clip rectangle becomes the given one intersected with
    /// the rectangle being redrawn. Concrete wrappers call it first.
    virtual void SetCliprect(const CGUIRect& kRect) = 0;
    virtual void ResetCliprect();
    virtual void GetCliprect(CGUIRect& rkRect) const;
    virtual void ClearInvalidRect() {}
    virtual void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, unsigned int uiTop,
                                  unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight,
                                  const unsigned char& ubAlpha);
    virtual bool DrawToBitmap(unsigned int uiID);
    virtual bool DrawToScreen();
    /// A new copy of the plane's pixels, owned by the caller.
    virtual Zov_TArray<unsigned char>* GetBitmapPlaneData(const unsigned int& uiID);
    virtual void SetTargetLayer(const unsigned int& /*uiLayerID*/) {}
    virtual void SetRenderingOffset(const float& vX, const float& vY);
    virtual unsigned int CreateBitmapPlane(const CGUIObject& rkParent, const float& vWidth, const float& vHeight);
    virtual bool SupportCompressedFonts() const { return false; }
    /// Makes a new copy of the width x height bytes (8-bit alpha) the image
    /// data's pixels. The copy belongs to the wrapper, not to the image data:
    /// it is freed when the same image data is loaded again, by
    /// UnloadGlyphData, or at the latest by the wrapper's destructor, once.
    /// A null bitmap or an empty size leaves the image data without pixels.
    virtual void LoadGlyphData(CGUIImageData* pkData, const unsigned int& uiWidth, const unsigned int& uiHeight,
                               unsigned char* pubBitmap);
    /// Frees the image data's pixels when they are a copy this wrapper made.
    virtual void UnloadGlyphData(CGUIImageData* pkData);
    virtual unsigned int GetNOFImages() { return m_uiNOFImages; }
    virtual bool ImageExists(ImageResource_t eID) const = 0;
    virtual void SetOptimizedBlit(const bool& bOptimized) { m_bOptimizedBlit = bOptimized; }
    virtual void SetFilteredBlit(const bool& bFiltered) { m_bFilteredBlit = bFiltered; }
    virtual void SetWindowCaption(const Zov_String& kCaption);
    virtual ~CGfxWrap();
    virtual void Line(const float& vX1, const float& vY1, const float& vX2, const float& vY2) = 0;
    virtual void Rect(const float& vX1, const float& vY1, const float& vX2, const float& vY2) = 0;
    virtual void FilledRect(const float& vX1, const float& vY1, const float& vX2, const float& vY2) = 0;
    virtual void Ellipse(const float& vX1, const float& vY1, const float& vX2, const float& vY2,
                         const bool& bFilled) = 0;
    virtual void Arc(const float& vX1, const float& vY1, const float& vX2, const float& vY2,
                     const float& vStartAngle, const float& vEndAngle, const float& vRotationAngle,
                     const bool& bFilled) = 0;
    virtual void Ring(const float& vX1, const float& vY1, const float& vX2, const float& vY2,
                      const float& vRingWidth, const float& vStartAngle, const float& vEndAngle,
                      const float& vRotationAngle, const bool& bFilled) = 0;
    /// pvPoints: x, y pairs; uiCount: the number of floats.
    virtual void Polygon(float* pvPoints, const unsigned int& uiCount, const bool& bFilled) = 0;
    /// Hands a finished rectangle of the frame to the display.
    virtual bool Refresh(const RefreshCall_t eRefreshCall) = 0;
    /// Has the root object draw the rectangle.
    virtual void StartHandleDraw(const CGUIRect& kRect);
    virtual void StartRedrawGUI() {}
    virtual void EndRedrawGUI() {}
    virtual void DestroyScreen() {}
    /// The base refuses to change the image count (two warnings, false).
    virtual bool SetNOFImagesImpl(unsigned int uiNOFImages);
    virtual void LoadImgImpl(const Zov_String& kPath, const ImageResource_t& eID) = 0;
    virtual void LoadImgImpl(void* pMemory, const unsigned int& uiWidth, const unsigned int& uiHeight,
                             const unsigned int& uiImageType, const ImageResource_t& eID) = 0;
    virtual void RefreshImage(const ImageResource_t&, void*) {}
    virtual void UnloadImg(const ImageResource_t&) {}
    virtual unsigned int GetImageSize(const ImageResource_t& eID) const = 0;
    virtual unsigned int GetImgWidthImpl(const ImageResource_t& eID) const = 0;
    virtual unsigned int GetImgHeightImpl(const ImageResource_t& eID) const = 0;
    virtual void BlitImgExtImpl(const ImageResource_t& eID, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                                const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight,
                                const float& vDestX, const float& vDestY, const float& vDestWidth,
                                const float& vDestHeight, const unsigned char& ubAlpha, const float& vAngle,
                                const float& vRotCenterX, const float& vRotCenterY) = 0;
    /// Draws a glyph (8-bit alpha pixels of the image data) in the current
    /// colour with its top left corner at (vX, vY).
    virtual void BlitImgExtImpl(const CGUIImageData& kData, const float& vX, const float& vY) = 0;
    virtual void SetForegroundColorImpl(const unsigned char& ubRed, const unsigned char& ubGreen,
                                        const unsigned char& ubBlue, const unsigned char& ubAlpha) = 0;
    /// The base creates a plain plane, which cannot be drawn.
    virtual CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& rkParent,
                                                      const float& vWidth, const float& vHeight);
    virtual bool FinishDrawToBitmap();

    // --- invalidation ----------------------------------------------------------------
    /// Merges the rectangle into the invalidated list (uniting overlapping
    /// entries); ignored when invalid or while a redraw is in progress.
    void InvalidateRect(const CGUIRect& kRect);
    void InvalidateRect(const float& vX1, const float& vY1, const float& vX2, const float& vY2)
    {
        InvalidateRect(CGUIRect(vX1, vY1, vX2, vY2));
    }
    const CGUIRect& GetInvalidatedRect() const { return m_kInvalidatedRect; }
    void SetInvalidatedRect(const float& vX1, const float& vY1, const float& vX2, const float& vY2);
    void SetInvalidatedRect(const CGUIRect& kRect);
    void ResetInvalidatedRect();
    void ResetInvalidation();
    const Zov_TListDoubleLinked<CGUIRect>& GetInvalidatedRectList() const { return m_kInvalidatedRectList; }
    void ForceRefresh() { m_bForceRefresh = true; }
    void SetDoubleBufferingEnforcesFlipping(bool bEnforce) { m_bDoubleBufferingEnforcesFlipping = bEnforce; }
    bool GetDoubleBufferingEnforcesFlipping() const { return m_bDoubleBufferingEnforcesFlipping; }
    bool IsCurrentlyRedrawing() const { return m_bCurrentlyRedrawing; }
    void GetRenderingOffset(float& vX, float& vY) const;

    // --- alpha and colour ------------------------------------------------------------
    void SetGlobalAlpha(const unsigned char& ubAlpha);
    /// Multiplies the alpha into the current global alpha.
    void UpdateGlobalAlpha(const unsigned char& ubAlpha);
    unsigned char GetGlobalAlpha() const { return m_ubAlpha; }
    float GetGlobalAlphaFactor() const { return m_vGlobalAlphaFactor; }
    unsigned char ApplyGlobalAlpha(unsigned char ubAlpha) const;
    void SetForegroundColor(const unsigned int& uiARGB);
    void SetForegroundColor(const unsigned char& ubRed, const unsigned char& ubGreen, const unsigned char& ubBlue,
                            const unsigned char& ubAlpha);
    unsigned int GetForegroundColor() const { return m_uiColor; }

    // --- drawing front ends (add the rendering offset) ------------------------------------
    void Line(const CGUIRect& kRect);
    void Rect(const CGUIRect& kRect);
    void FilledRect(const CGUIRect& kRect);
    void Ellipse(const CGUIRect& kRect, const bool& bFilled);
    void Arc(const CGUIRect& kRect, const float& vStartAngle, const float& vEndAngle, const float& vRotationAngle,
             const bool& bFilled);
    void Ring(const CGUIRect& kRect, const float& vRingWidth, const float& vStartAngle, const float& vEndAngle,
              const float& vRotationAngle, const bool& bFilled);
    void Polygon(CGUIPoint* pkPoints, const unsigned int& uiCount, const bool& bFilled);

    // --- texts and fonts (forwarded to the font wrapper) -------------------------------------
    void Text(const float& vX, const float& vY, const Zov_String* pkText);
    void SetFont(const FontResource_t& eFont);
    void SetFontSpacing(const float& vSpacing);
    void RequiredSpace(const Zov_String* pkText, float& vWidth, float& vHeight);
    void FittingNumChars(const Zov_String* pkText, float vMaxWidth, unsigned int& uiNumChars,
                         const bool& bStartAtEnd);
    float GetAscender() const;
    float GetDescender() const;
    float GetInternalLeading() const;
    float GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment);
    float GetTextYPosAdjustment(CGUIText::VerAligned_t eAlignment);
    bool SetNOFFonts(unsigned int uiNOFFonts);
    unsigned int GetNOFFonts();
    void LoadFont(const FontResource_t& eFont);
    void UnloadFont(const FontResource_t& eFont);

    // --- images ---------------------------------------------------------------------------
    bool SetNOFImages(unsigned int uiNOFImages);
    void LoadImg(const Zov_String& kPath, const ImageResource_t& eID);
    void LoadImg(void* pMemory, const unsigned int& uiWidth, const unsigned int& uiHeight,
                 const unsigned int& uiImageType, const ImageResource_t& eID);
    /// 0 for an illegal ID (traced), the dummy image and missing images.
    unsigned int GetImgWidth(const ImageResource_t& eID) const;
    unsigned int GetImgHeight(const ImageResource_t& eID) const;
    /// Whether the ID has a slot in the image table.
    bool IsLegalImageID(const ImageResource_t& eID) const;
    /// The blit that tests the ID; every other image blit goes through it.
    void BlitImgExt(const ImageResource_t& eID, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                    const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& vDestX,
                    const float& vDestY, const float& vDestWidth, const float& vDestHeight,
                    const unsigned char& ubAlpha, const float& vAngle, const float& vRotCenterX,
                    const float& vRotCenterY);
    void BlitImg(const ImageResource_t& eID, const float& vX, const float& vY);
    void BlitImgExt(const ImageResource_t& eID, const float& vX, const float& vY, const float& vWidth,
                    const float& vHeight, const bool& bStretch, const unsigned char& ubAlpha);
    void BlitImgExt(const ImageResource_t& eID, const CGUIRect& kRect, const bool& bStretch,
                    const unsigned char& ubAlpha);
    void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, const CGUINinePatch& kBorders,
                          const unsigned char& ubAlpha);

    // --- bitmap planes ------------------------------------------------------------------
    /// ID 0 and IDs without plane give the dummy plane (with a trace line).
    CGUIBitmapPlane& GetBitmapPlane(unsigned int uiID);
    /// Deletes the plane and frees its ID; unknown IDs are ignored.
    void DeleteBitmapPlane(unsigned int uiID);
    /// Deletes every plane created for the object.
    void DeleteBitmapPlanes(const CGUIObject* pkObject);
    unsigned int GetUsedBitmapPlaneID() const { return m_uiUsedRenderBitmapID; }

    // --- working memory -------------------------------------------------------------------
    void* GetWorkingMemory(const unsigned int& uiSize);
    void ReleaseWorkingMemory();

    // --- accessors ------------------------------------------------------------------------
    CGUICommonEnums::ImageType_t GetScreenFormat() const { return m_eScreenFormat; }
    void SetScreenFormat(const CGUICommonEnums::ImageType_t& eFormat) { m_eScreenFormat = eFormat; }
    void SetGfxEnv(CGfxEnv* pkGfxEnv) { m_pkGfxEnv = pkGfxEnv; }
    CGfxEnv* GetGfxEnv() const { return m_pkGfxEnv; }
    const Zov_String& GetWrapperName() const { return m_kWrapperName; }
    bool GetOptimizedBlit() const { return m_bOptimizedBlit; }
    bool GetFilteredBlit() const { return m_bFilteredBlit; }
    float GetLineWidth() const { return m_vLineWidth; }
    void EnableDebugOutput() { m_bDebugOutput = true; }
    void DisableDebugOutput() { m_bDebugOutput = false; }

    /// Deletes every bitmap plane (the table keeps its size), then the dummy
    /// plane and its object. The root object calls it when it is destroyed.
    void DeInit();

protected:
    /// Installs the new wrapper in the component manager.
    CGfxWrap();

    unsigned int GetFreeBitmapID();

    unsigned int m_uiScreenWidth;
    unsigned int m_uiScreenHeight;
    Zov_TListDoubleLinked<CGUIRect> m_kInvalidatedRectList;
    Zov_TListDoubleLinked<CGUIRect> m_kLastFrameInvalidatedRectList;
    bool m_bDoubleBufferingEnforcesFlipping;
    CGUIRect m_kInvalidatedRect;
    CGUIRect m_kClippingRect;
    float m_vLineWidth;
    CGfxEnv* m_pkGfxEnv;
    unsigned int m_uiNOFImages;
    unsigned int m_uiColor;
    unsigned char m_ubAlpha;
    float m_vGlobalAlphaFactor;
    bool m_bInvalidationInLastFrame;
    Zov_Semaphore m_kGfxWrapSemaphore;
    float m_vRenderingOffsetX;
    float m_vRenderingOffsetY;
    Zov_String m_kWrapperName;
    bool m_bOptimizedBlit;
    bool m_bFilteredBlit;
    WorkingMemory* m_pkWorkingMemory;
    bool m_bForceRefresh;
    CGUICommonEnums::ImageType_t m_eScreenFormat;
    CGUIBitmapPlane* m_pkDummyBitmap;
    CGUIObject* m_pkDummyGUIObject;
    Zov_TArray<CGUIBitmapPlane*> m_apBitmaps;
    CGUIRect m_kRealInvalidatedRect;
    CGUIRect m_kRealClipRect;
    unsigned int m_uiUsedRenderBitmapID;
    bool m_bCurrentlyRedrawing;
    bool m_bDebugOutput;

private:
    CGfxWrap(const CGfxWrap&);
    CGfxWrap& operator=(const CGfxWrap&);

    void DeleteAllBitmapPlanes();
    /// Frees the image data's pixels when they are one of m_apubGlyphBuffers.
    void ReleaseGlyphBuffer(CGUIImageData* pkData);

    std::vector<unsigned char*> m_apubGlyphBuffers;
    /// The image's width or height through pfImpl; 0 for the dummy image, an
    /// image not loaded and an illegal ID (logged as an error of pcCaller).
    unsigned int ImgDimension(const ImageResource_t& eID, const char* pcCaller,
                              unsigned int (CGfxWrap::*pfImpl)(const ImageResource_t&) const) const;
};

#endif // GFX_WRAP_H
