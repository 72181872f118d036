#ifndef GUI_BLEND_BUTTON_H
#define GUI_BLEND_BUTTON_H

#include "GUIButton.h"

/// An image button that does not switch its state image at once: when the
/// visual state changes, the new image fades in over the blend duration
/// while the image shown before stays beneath it, fading out (cross fade)
/// or opaque. The fade runs on the timer every 25 ms.
///
/// Resources: the previous image and the image of the last drawing hold no
/// request; they are drawn only while one of the button's five state images
/// (which hold the requests) still is that image. GUI thread only.
class CGUIBlendButton : public CGUIButton
{
public:
    static constexpr unsigned int GUIBLENDBUTTON_CLASS_VERSION = 2;
    static constexpr const char* XMLTAG_BLENDBUTTON = "GUIBlendButton";
    static constexpr const char* XMLTAG_BLENDDURATION = "BlendDuration";
    static constexpr const char* XMLTAG_CROSSFADE = "CrossFade";

    /// Interval of the fade's timer callback in milliseconds.
    static constexpr unsigned int BLEND_INTERVAL = 25;
    /// Blend duration of new buttons in milliseconds.
    static constexpr unsigned int DEFAULT_BLEND_DURATION = 250;

    /// For factories.
    CGUIBlendButton();
    CGUIBlendButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                    const float& vHeight, const Zov_String& kText, CGUICommandPtr pkCommand,
                    const ObjectHandle_t& eID);
    CGUIBlendButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                    const float& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                    const ObjectHandle_t& eID);
    /// The image button's copy with the source's duration and cross fade; the
    /// copy starts without a blend.
    CGUIBlendButton(const CGUIBlendButton& rkOther);
    CGUIBlendButton& operator=(const CGUIBlendButton& rkOther);
    virtual ~CGUIBlendButton();

    /// The settings read replace the button's once the whole button was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The state image over the previous one as far as the blend has come,
    /// then the label. A change of the state image since the last drawing
    /// starts a blend.
    virtual bool DoDraw() override;
    /// Advances the blend by vTimes intervals and redraws the button; the
    /// timer callback ends with the blend.
    virtual void DoAnimate(const float& vTimes) override;

    /// Length of a blend in milliseconds; 0 switches the image at once.
    unsigned int GetBlendDuration() const { return m_uiBlendDuration; }
    /// A button at rest stays at rest; a running blend goes on towards the
    /// new length (and ends at once when it has already passed it).
    void SetBlendDuration(const unsigned int& uiBlendDuration);
    /// With cross fade the previous image fades out as the new one fades in.
    bool GetCrossFade() const { return m_bCrossFade; }
    void SetCrossFade(const bool& bCrossFade) { m_bCrossFade = bCrossFade; }

protected:
    /// XML tag, cross fade on.
    void Init();

    ImageResource_t m_ePreviousImage;
    ImageResource_t m_eLastFrameImage;
    /// Milliseconds blended so far, 0 to m_uiBlendDuration.
    float m_vBlendFactor;
    unsigned int m_uiBlendDuration;
    bool m_bCrossFade;

private:
    /// Whether eImage is one of the five state images.
    bool HoldsImage(const ImageResource_t& eImage) const;
    /// Draws eImage with the alpha in the placement of the blit type, as
    /// placed for the image eNew.
    void DrawPlaced(const ImageResource_t& eImage, const ImageResource_t& eNew, unsigned char ubAlpha);
};

#endif // GUI_BLEND_BUTTON_H
