#ifndef GUI_RADIO_BUTTON_H
#define GUI_RADIO_BUTTON_H

#include "GUIBaseRadioButton.h"
#include "GUICheckBox.h"

/// The radio button of streamed dialogs: the base radio button with ten
/// state images, drawn as the image check box draws them (stretched as a
/// nine-patch into the icon rectangle; pressed, highlighted, focussed,
/// grayed out, first match). A state without image draws only the label.
///
/// A default-constructed button has no images; the constructors with a
/// group take the framework's standard radio-button images when the global
/// property GUI_PROP_USE_STANDARD_IMAGES is true. GUI thread only.
class CGUIRadioButton : public CGUIBaseRadioButton
{
public:
    static constexpr unsigned int GUIRADIOBUTTON_CLASS_VERSION = 3;
    static constexpr const char* XMLTAG_RADIOBUTTON = "GUIRadioButton";

    /// No images, whatever the property says.
    CGUIRadioButton();
    CGUIRadioButton(CGUIRadioButtonGroup* pkRbGroup, const float& vX, const float& vY, const float& vWidth,
                    const float& vHeight, const bool& bSelected, const ObjectHandle_t& eID);
    CGUIRadioButton(CGUIRadioButtonGroup* pkRbGroup, const CGUIRect& kRect, const bool& bSelected,
                    const ObjectHandle_t& eID);
    /// The base radio button's copy with the source's images (requested
    /// for the copy); the nine-patch stays 0, 0, 0, 0.
    CGUIRadioButton(const CGUIRadioButton& rkOther);
    /// The base radio button's assignment and the source's images; the
    /// nine-patch stays.
    CGUIRadioButton& operator=(const CGUIRadioButton& rkOther);

    /// Frees the images.
    virtual ~CGUIRadioButton();

    /// The images read replace the held ones once the whole button was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The state image in the icon rectangle, then the label beside it.
    virtual bool DoDraw() override;

    /// The images of rkSource.
    void CopyAttributes(const CGUIRadioButton& rkSource);

    /// Requests the ten images and frees the held ones (an image held before
    /// and after keeps its count); no invalidation.
    void SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    /// The ten images as one set (in the slot order of CGUICheckBoxImages).
    void SetImages(const CGUICheckBoxImages::Images_t& aeImages) { m_kImages.Set(aeImages); }
    const CGUICheckBoxImages& GetImageSet() const { return m_kImages; }
    /// The framework's ten standard radio-button images.
    void SetStandardImages();
    /// No images, without freeing anything (for fresh objects).
    void SetDummyImages() { m_kImages.SetDummy(); }
    /// Frees the ten images.
    void DeInit() { m_kImages.Free(); }

    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    CGUICheckBoxImages m_kImages;
    CGUINinePatch m_kNinePatch;

private:
    /// XML tag and no images; the standard ones when bStandard and the
    /// property ask for them.
    void InitImages(bool bStandard);
};

#endif // GUI_RADIO_BUTTON_H
