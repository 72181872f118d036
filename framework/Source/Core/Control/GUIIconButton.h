#ifndef GUI_ICON_BUTTON_H
#define GUI_ICON_BUTTON_H

#include "GUIButton.h"

/// An image button that draws, over its state image and label, an icon
/// chosen by the same visual state (pressed, highlighted, grayed out,
/// focussed, normal), at a fixed place inside the button, in its own size
/// and with an alpha of its own. A state without icon draws none.
///
/// Ownership: every icon other than DUMMY_IMAGE stands for one request on
/// the resource manager while the button holds it. GUI thread only.
class CGUIIconButton : public CGUIButton
{
public:
    static constexpr unsigned int GUIICONBUTTON_CLASS_VERSION = 3;
    static constexpr unsigned int GUIICONBUTTON_CLASS_MIN_VERSION = 2;
    static constexpr const char* XMLTAG_ICONBUTTON = "GUIIconButton";
    static constexpr const char* XMLTAG_ICONPOSX = "IconPosX";
    static constexpr const char* XMLTAG_ICONPOSY = "IconPosY";
    static constexpr const char* XMLTAG_ICONIDNORMAL = "IconIDNormal";
    static constexpr const char* XMLTAG_ICONIDHIGHLIGHTED = "IconIDHighlighted";
    static constexpr const char* XMLTAG_ICONIDPRESSED = "IconIDPressed";
    static constexpr const char* XMLTAG_ICONIDGRAYEDOUT = "IconIDGrayedOut";
    static constexpr const char* XMLTAG_ICONIDFOCUSSED = "IconIDFocussed";
    static constexpr const char* XMLTAG_ICONALPHA = "IconAlpha";

    /// For factories: no icons, at 0, 0.
    CGUIIconButton();
    /// The image button's constructor, the icon's place relative to the
    /// button, no icons.
    CGUIIconButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const float& vIconPosX, const float& vIconPosY, const Zov_String& kText,
                   CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIIconButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const float& vIconPosX, const float& vIconPosY,
                   const TextResource_t& eTextID, CGUICommandPtr pkCommand, const ObjectHandle_t& eID);
    CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const float& vIconPosX,
                   const float& vIconPosY, const Zov_String& kText, CGUICommandPtr pkCommand,
                   const ObjectHandle_t& eID);
    CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const float& vIconPosX,
                   const float& vIconPosY, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                   const ObjectHandle_t& eID);
    /// The image button's copy, then the source's icons (requests of its
    /// own), place and alpha.
    CGUIIconButton(const CGUIIconButton& rkOther);
    CGUIIconButton& operator=(const CGUIIconButton& rkOther);

    /// Frees the icons.
    virtual ~CGUIIconButton();

    /// The icons read replace the held ones once the whole button was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The image button, then the icon of the state.
    virtual bool DoDraw() override;

    /// The icons, place and alpha of rkSource.
    void CopyAttributes(const CGUIIconButton& rkSource);

    /// Each icon whose ID changes requests the new image and frees the old
    /// one. Does not invalidate.
    void SetIconImages(ImageResource_t eIconNormal, ImageResource_t eIconPressed, ImageResource_t eIconHighlighted,
                       ImageResource_t eIconGrayedOut, ImageResource_t eIconFocussed);
    void GetIconImages(ImageResource_t& reIconNormal, ImageResource_t& reIconPressed,
                       ImageResource_t& reIconHighlighted, ImageResource_t& reIconGrayedOut,
                       ImageResource_t& reIconFocussed) const;
    /// The icon's top-left corner relative to the button. Does not invalidate.
    void SetIconPos(const float& vIconPosX, const float& vIconPosY);
    void GetIconPos(float& rvIconPosX, float& rvIconPosY) const;
    /// Does not invalidate.
    void SetIconAlpha(unsigned char ubIconAlpha) { m_ubIconAlpha = ubIconAlpha; }
    unsigned char GetIconAlpha() const { return m_ubIconAlpha; }

protected:
    /// Stores and requests the five icons (without freeing held ones),
    /// alpha 255, XML tag.
    void Init(ImageResource_t eIconNormal, ImageResource_t eIconPressed, ImageResource_t eIconHighlighted,
              ImageResource_t eIconGrayedOut, ImageResource_t eIconFocussed);
    /// Frees the five icons; each ID becomes DUMMY_IMAGE with its request.
    void DeInit();

    ImageResource_t m_eIconNormal;
    ImageResource_t m_eIconHighlighted;
    ImageResource_t m_eIconPressed;
    ImageResource_t m_eIconGrayedOut;
    ImageResource_t m_eIconFocussed;
    float m_vIconPosX;
    float m_vIconPosY;
    unsigned char m_ubIconAlpha;

private:
    /// The icon of the current visual state.
    ImageResource_t StateIcon() const;
};

#endif // GUI_ICON_BUTTON_H
