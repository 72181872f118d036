#ifndef GUI_IMAGE_H
#define GUI_IMAGE_H

#include "GUINinePatch.h"
#include "GUIObject.h"
#include "GUIStandardIDs.h"

/// Shows one image resource in its rectangle: centred, stretched as a
/// nine-patch or tiled, with the object's alpha. Never focussed or
/// highlighted. The animated image and the image stack derive from it.
///
/// Ownership: an image other than DUMMY_IMAGE stands for one request on the
/// resource manager while the control holds it. GUI thread only.
class CGUIImage : public CGUIObject
{
public:
    /// Placement of the image; streamed as Int, and values outside the list
    /// draw nothing.
    enum BlitType_t : int
    {
        IBT_CENTER = 0,
        IBT_STRETCH = 1,
        IBT_TILED = 2
    };

    static constexpr unsigned int GUIIMAGE_CLASS_VERSION = 4;
    static constexpr unsigned int GUIIMAGE_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_IMAGE = "GUIImage";
    static constexpr const char* XMLTAG_IMAGEID = "ImageID";
    static constexpr const char* XMLTAG_BLITTYPE = "BlitType";
    static constexpr const char* XMLTAG_STRETCHBLIT = "StretchBlit";

    /// For factories: no image, stretched.
    CGUIImage();
    /// The image stretched (or centred) into the rectangle.
    CGUIImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eImage,
              const bool& bStretchBlit, const ObjectHandle_t& eID);
    CGUIImage(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, const ImageResource_t& eImage, const bool& bStretchBlit, const ObjectHandle_t& eID);
    /// A control of the image's size at (vX, vY), the image centred.
    CGUIImage(CGUICompositeObject* pkParent, const float& vX, const float& vY, const ImageResource_t& eImage,
              const ObjectHandle_t& eID);
    /// Copies the object part, the image (one request more), the blit type
    /// and the nine-patch.
    CGUIImage(const CGUIImage& rkOther);
    CGUIImage& operator=(const CGUIImage& rkOther);

    /// Frees the image.
    virtual ~CGUIImage();

    /// The image read replaces the held one once the whole control was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    virtual bool DoDraw() override;
    /// Never highlighted.
    virtual bool IsHighlightable() const override { return false; }

    /// The image, blit type and nine-patch of rkSource.
    void CopyAttributes(const CGUIImage& rkSource);

    /// Nothing for the held image; otherwise the old one is freed and the new
    /// one requested, and with bFitToImage the control takes the image's
    /// size. Does not invalidate.
    void SetImage(const ImageResource_t& eImage, const bool& bFitToImage);
    ImageResource_t GetImageID() const { return m_eImage; }
    void SetBlitType(const BlitType_t& eBlitType) { m_eBlitType = eBlitType; }
    BlitType_t GetBlitType() const { return m_eBlitType; }
    /// IBT_STRETCH for true, IBT_CENTER for false.
    void SetStretchBlit(bool bStretchBlit) { m_eBlitType = bStretchBlit ? IBT_STRETCH : IBT_CENTER; }
    bool GetStretchBlit() const { return m_eBlitType == IBT_STRETCH; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

    /// Tiles the image over kArea from its top-left corner, whole tiles that
    /// may reach past the area's right and bottom edges; only the tiles that
    /// meet the wrapper's clip rectangle are drawn (each with BlitImg at alpha
    /// 255, else unstretched with the alpha). The number of tiles drawn;
    /// nothing for an image without pixels.
    ///
    /// With a grid image other than DUMMY_IMAGE the tiles take its size
    /// instead, and each is eImage cut to that size (unstretched, also at
    /// alpha 255): a blend draws the previous image on the new one's grid.
    static unsigned int DrawTiled(const ImageResource_t& eImage, const CGUIRect& kArea, unsigned char ubAlpha,
                                  const ImageResource_t& eGrid = DUMMY_IMAGE);

protected:
    /// Stores the ID without a request, the blit type, nine-patch 0, not
    /// focussable.
    void Init(const ImageResource_t& eImage, const bool& bStretchBlit);
    /// Frees the image.
    void DeInit();

    ImageResource_t m_eImage;
    CGUINinePatch m_kNinePatch;
    BlitType_t m_eBlitType;
};

#endif // GUI_IMAGE_H
