#ifndef GUI_TEXT_FIELD_H
#define GUI_TEXT_FIELD_H

#include "GUIBaseTextField.h"
#include "GUINinePatch.h"

/// A text field whose background may be an image stretched as a nine-patch
/// (drawn instead of the background colour). The image is requested from
/// the resource manager while the field holds it. List items and the
/// scrolling text field derive from it.
class CGUITextField : public CGUIBaseTextField
{
public:
    static constexpr int GUI_TEXTFIELD_ID = -43;
    static constexpr unsigned int TEXTFIELD_CLASS_VERSION = 2;
    static constexpr const char* XMLTAG_TEXTFIELD = "GUITextField";
    static constexpr const char* XMLTAG_BACKGROUNDIMAGE = "BackgroundImage";

    /// For factories: no text, no image, nine-patch borders 0.
    CGUITextField();
    CGUITextField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                  const float& vHeight, const Zov_String& kText, const bool& bMultiLine,
                  const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                  const bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    CGUITextField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                  const float& vHeight, const TextResource_t& eTextID, const bool& bMultiLine,
                  const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                  const bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    /// Copies the base text field and takes the source's background image;
    /// the nine-patch borders are not copied.
    CGUITextField(const CGUITextField& rkOther);
    CGUITextField& operator=(const CGUITextField& rkOther);

    /// Frees the background image.
    virtual ~CGUITextField();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The image as a nine-patch (alpha 255) and the text; without an image
    /// the base drawing.
    virtual bool DoDraw() override;

    /// Nothing for the image held; otherwise the old one is freed, the new
    /// one requested and the field invalidated.
    void SetBackgroundImage(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImg; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    ImageResource_t m_eBackgroundImg;
    CGUINinePatch m_kNinePatch;

private:
    void InitImage(const ImageResource_t& eImage);
};

#endif // GUI_TEXT_FIELD_H
