#ifndef GUI_INPUT_FIELD_H
#define GUI_INPUT_FIELD_H

#include "GUIBaseInputField.h"
#include "GUINinePatch.h"
#include "GUIStandardIDs.h"

/// An input field that draws one image per state as a nine-patch over its
/// area in place of the plain frame: the highlighted image while the field
/// is highlighted and not editing, else the focussed one while the field is
/// focussed, else the grayed-out one while it is grayed out, else the
/// normal one. A state without image (DUMMY_IMAGE) draws nothing.
///
/// Every image other than DUMMY_IMAGE stands for one request on the
/// resource manager while the field holds it. With the global property
/// GUI_PROP_USE_STANDARD_IMAGES new fields take the framework's standard
/// input-field images and keep their edit control 10 pixels inside.
class CGUIInputField : public CGUIBaseInputField
{
public:
    static constexpr unsigned int INPUTFIELD_CLASS_VERSION = 4;
    static constexpr unsigned int INPUTFIELD_CLASS_MINVERSION = 3;
    static constexpr const char* XMLTAG_INPUTFIELD = "GUIInputField";
    static constexpr const char* XMLTAG_IMAGEID_STANDARD = "ImageIDStandard";
    static constexpr const char* XMLTAG_IMAGEID_NORMAL = "ImageIDNormal";
    static constexpr const char* XMLTAG_IMAGEID_HIGHLIGHTED = "ImageIDHighlighted";
    static constexpr const char* XMLTAG_IMAGEID_GRAYEDOUT = "ImageIDGrayedOut";
    static constexpr const char* XMLTAG_IMAGEID_FOCUSSED = "ImageIDFocussed";

    /// For factories: no images, nine-patch borders 0.
    CGUIInputField();
    CGUIInputField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const Zov_String& rkText, CGUIEdit::AcceptedChars_t eAcceptedChars,
                   const ObjectHandle_t& eID);
    CGUIInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& rkText,
                   CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID);
    /// The base field's copy with the source's images and nine-patch.
    CGUIInputField(const CGUIInputField& rkOther);
    CGUIInputField& operator=(const CGUIInputField& rkOther);

    /// Frees the images.
    virtual ~CGUIInputField();

    /// The images read replace the held ones once the whole field was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    virtual bool DoDraw() override;

    /// Requests the new images and frees the old ones (each state whose ID
    /// changes).
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                   const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut);
    void GetImages(ImageResource_t& reNormal, ImageResource_t& reHighlighted, ImageResource_t& reFocussed,
                   ImageResource_t& reGrayedOut) const;
    /// The four IMG_STDCTRL_INPUTFIELD_ images.
    void SetStandardImages();
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    /// No images, or the standard ones with edit borders of 10 when the
    /// property asks for them; nine-patch borders 10.
    void Init();

private:
    /// The image of the current state.
    ImageResource_t StateImage() const;
    /// Requests eImage and frees the held one when they differ.
    static void ReplaceImage(ImageResource_t& reHeld, const ImageResource_t& eImage);
    /// Frees the four images.
    void FreeImages();

    CGUINinePatch m_kNinePatch;
    ImageResource_t m_eNormal;
    ImageResource_t m_eHighlighted;
    ImageResource_t m_eGrayedOut;
    ImageResource_t m_eFocussed;
};

#endif // GUI_INPUT_FIELD_H
