#ifndef GUI_BUTTON_H
#define GUI_BUTTON_H

#include "GUIBaseButton.h"
#include "GUINinePatch.h"
#include "GUIStandardIDs.h"

/// A button that shows one image per visual state (normal, highlighted,
/// pressed, grayed out, focussed): centred, stretched as a nine-patch,
/// tiled, or stretched into a rectangle of its own. The first state that
/// holds wins (pressed, highlighted, grayed out, focussed); a state without
/// image draws no image, only the label. Label and click are the base
/// button's.
///
/// Ownership: every image other than DUMMY_IMAGE stands for one request on
/// the resource manager while the button holds it. With the global property
/// GUI_PROP_USE_STANDARD_IMAGES new buttons take the framework's standard
/// images. GUI thread only.
class CGUIButton : public CGUIBaseButton
{
public:
    /// Placement of the state image; streamed as Int, and values outside the
    /// list draw no image.
    enum BlitType_t : int
    {
        BBT_CENTER = 0,
        BBT_MANUAL_LAYOUT = 1,
        BBT_STRETCH = 2,
        BBT_TILED = 3
    };

    static constexpr unsigned int GUIBUTTON_CLASS_VERSION = 4;
    static constexpr unsigned int GUIBUTTON_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_BUTTON = "GUIButton";
    static constexpr const char* XMLTAG_IMAGEID_STANDARD = "ImageIDStandard";
    static constexpr const char* XMLTAG_IMAGEID_NORMAL = "ImageIDNormal";
    static constexpr const char* XMLTAG_IMAGEID_HIGHLIGHTED = "ImageIDHighlighted";
    static constexpr const char* XMLTAG_IMAGEID_PRESSED = "ImageIDPressed";
    static constexpr const char* XMLTAG_IMAGEID_GRAYEDOUT = "ImageIDGrayedOut";
    static constexpr const char* XMLTAG_IMAGEID_FOCUSED = "ImageIDFocused";
    static constexpr const char* XMLTAG_BLITTYPE = "ButtonBlitType";
    static constexpr const char* XMLTAG_MANUALLAYOUT = "ManualLayout";

    /// For factories (the factory switches the standard images off while it
    /// constructs).
    CGUIButton();
    CGUIButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
               const float& vHeight, const Zov_String& kText, CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText, CGUICommandPtr pkCommand,
               const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
               const float& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
               const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
               CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    /// A button of the normal image's size at (vX, vY), without label and
    /// without standard images.
    CGUIButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, CGUICommandPtr pkCommand,
               const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
               const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
               const ImageResource_t& eBtnFocused, const ObjectHandle_t& eID);
    /// The base button's copy with the source's five images; nine-patch,
    /// blit type and blit rectangle are those that construction gives.
    CGUIButton(const CGUIButton& rkOther);
    /// The base button's assignment, the source's images and nine-patch;
    /// blit type and blit rectangle stay.
    CGUIButton& operator=(const CGUIButton& rkOther);

    /// Frees the images.
    virtual ~CGUIButton();

    /// The images read replace the held ones once the whole button was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The state image in its placement, then the label.
    virtual bool DoDraw() override;

    /// Each state whose ID changes requests the new image and frees the old
    /// one; the blit rectangle becomes the normal image's size at 0, 0.
    /// Neither invalidates nor resizes.
    void SetImages(const ImageResource_t& eBtnNormal, const ImageResource_t& eBtnPressed,
                   const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                   const ImageResource_t& eBtnFocused);
    void GetImages(ImageResource_t& reBtnNormal, ImageResource_t& reBtnPressed, ImageResource_t& reBtnHighlighted,
                   ImageResource_t& reBtnGrayedOut, ImageResource_t& reBtnFocused) const;
    /// The five IMG_STDCTRL_IMGBTN_ images and nine-patch borders of 5.
    void SetStandardImages();

    /// The setters store only; they do not invalidate.
    void SetBlitType(const BlitType_t& eBlitType) { m_eBlitType = eBlitType; }
    BlitType_t GetBlitType() const { return m_eBlitType; }
    /// The image rectangle of BBT_MANUAL_LAYOUT, relative to the button.
    void SetBlitRect(const CGUIRect& kBlitRect) { m_kBlitRect = kBlitRect; }
    CGUIRect GetBlitRect() const { return m_kBlitRect; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    /// Standard images when the property asks for them, blit type
    /// BBT_STRETCH, the blit rectangle of the normal image.
    void Init();
    /// Frees the five images.
    void DeInit();
    /// The image of the current visual state.
    ImageResource_t StateImage() const;

    ImageResource_t m_eBtnNormal;
    ImageResource_t m_eBtnHighlighted;
    ImageResource_t m_eBtnPressed;
    ImageResource_t m_eBtnGrayedOut;
    ImageResource_t m_eBtnFocused;
    CGUINinePatch m_kNinePatch;
    BlitType_t m_eBlitType;
    CGUIRect m_kBlitRect;

private:
    /// The normal image's size at 0, 0 (0 by 0 without one).
    void ResetBlitRect();
    /// Requests eImage and frees the held one when they differ.
    static void ReplaceImage(ImageResource_t& reHeld, const ImageResource_t& eImage);
};

#endif // GUI_BUTTON_H
