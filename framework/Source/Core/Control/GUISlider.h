#ifndef GUI_SLIDER_H
#define GUI_SLIDER_H

#include "GUIBaseSlider.h"
#include "GUINinePatch.h"
#include "GUIStandardIDs.h"

/// The base slider drawn with images: a background image for the track and
/// one knob image per visual state (pressed, highlighted or focussed, grayed
/// out, normal; the first that holds wins). The normal knob image's size is
/// the knob size. Value mapping, click modes and dragging are the base
/// slider's.
///
/// Ownership: every image other than DUMMY_IMAGE stands for one request on
/// the resource manager while the slider holds it. With the global property
/// GUI_PROP_USE_STANDARD_IMAGES new sliders take the framework's standard
/// images. GUI thread only.
class CGUISlider : public CGUIBaseSlider
{
public:
    static constexpr unsigned int GUISLIDER_CLASS_VERSION = 4;
    static constexpr unsigned int GUISLIDER_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_SLIDER = "GUISlider";
    static constexpr const char* XMLTAG_IMAGEID_BACKGROUND = "ImageIDBackground";
    static constexpr const char* XMLTAG_IMAGEID_KNOBNORMAL = "ImageIDKnobNormal";
    static constexpr const char* XMLTAG_IMAGEID_KNOBHIGHLIGHTED = "ImageIDKnobHighlighted";
    static constexpr const char* XMLTAG_IMAGEID_KNOBPRESSED = "ImageIDKnobPressed";
    static constexpr const char* XMLTAG_IMAGEID_KNOBGRAYEDOUT = "ImageIDKnobGrayedOut";
    static constexpr const char* XMLTAG_BACKGROUNDMARGIN = "BackgroundMargin";
    static constexpr const char* XMLTAG_STRETCH = "Stretch";

    /// For factories (the factory switches the standard images off while it
    /// constructs).
    CGUISlider();
    CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue, const int& iMin,
               const int& iMax, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID);
    CGUISlider(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
               const float& vHeight, const int& iValue, const int& iMin, const int& iMax,
               const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID);
    /// The base slider's copy, the source's background and knob images
    /// without the grayed-out knob, margin, stretching and nine-patch.
    CGUISlider(const CGUISlider& rkOther);
    CGUISlider& operator=(const CGUISlider& rkOther);

    /// Frees the images.
    virtual ~CGUISlider();

    /// The images read replace the held ones once the whole slider was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The background, then the knob image of the state as a nine-patch.
    virtual bool DoDraw() override;

    /// Requests the new images, takes the knob sizes from the normal knob
    /// image, then frees the old ones: an image in both sets stays loaded.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                   const ImageResource_t& eKnobGrayedOut);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reKnobNormal, ImageResource_t& reKnobHighlighted,
                   ImageResource_t& reKnobPressed, ImageResource_t& reKnobGrayedOut) const;
    /// The four IMG_STDCTRL_SLD_ images, no grayed-out knob.
    void SetStandardImages();
    /// Invalidates when the flag changes.
    void SetStretchImages(const bool& bStretch);
    bool GetStretchImages() const { return m_bStretchImages; }
    void SetBackgroundMargin(const Zov_Value& vMargin) { m_vBkgndMargin = vMargin; }
    Zov_Value GetBackgroundMargin() const { return m_vBkgndMargin; }
    /// The margin becomes the distance from the object's edge to the middle
    /// of the knob at the minimum position, so that the background ends
    /// under the knob's centre at both ends of the track.
    void AdjustBackgroundMarginToMiddleOfKnob();
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    /// XML tag, margin 0, no stretching, nine-patch 0, the standard images
    /// when the property asks for them.
    void Init();
    /// Frees the five images (each ID goes with its request).
    void DeInit();
    /// The knob image of the current visual state.
    ImageResource_t KnobImage() const;

    ImageResource_t m_eSldBG;
    ImageResource_t m_eSldKnobNormal;
    ImageResource_t m_eSldKnobHighlighted;
    ImageResource_t m_eSldKnobPressed;
    ImageResource_t m_eSldKnobGrayedOut;
    CGUINinePatch m_kNinePatch;
    Zov_Value m_vBkgndMargin;
    bool m_bStretchImages;
};

#endif // GUI_SLIDER_H
