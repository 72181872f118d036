/*
 * Draws the image-based slider, keeps its five image IDs and streams it. All image changes go
 * through SetImages, which requests the new images before freeing the old ones and takes the knob
 * size from the normal knob image. The constructors, assignment, Init, SetStandardImages and
 * ReadFromStream all use it, and DeInit frees what is held when the slider is destroyed. DoDraw
 * places the track image by orientation, margin and stretch flag, then moves the base slider's
 * knob rectangle to absolute coordinates and blits the knob image for the current state.
 * ReadFromStream reads into locals and commits them at the end, while WriteToStream always writes
 * the newest layout.
 */
#include "GUISlider.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Both helpers fetch the component manager's services on every call; nothing is cached here.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
} // namespace

// Every image member starts at DUMMY_IMAGE, so the first SetImages (through Init and the standard
// images) has only DUMMY_IMAGE as old values to hand back.
CGUISlider::CGUISlider()
    : CGUIBaseSlider(), m_eSldBG(DUMMY_IMAGE), m_eSldKnobNormal(DUMMY_IMAGE), m_eSldKnobHighlighted(DUMMY_IMAGE),
      m_eSldKnobPressed(DUMMY_IMAGE), m_eSldKnobGrayedOut(DUMMY_IMAGE), m_kNinePatch(), m_vBkgndMargin(0.0f),
      m_bStretchImages(false)
{
    Init();
}

// Splits the rectangle into its top-left corner, width and height and delegates.
CGUISlider::CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue, const int& iMin,
                       const int& iMax, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                       const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID)
    : CGUISlider(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), iValue, iMin, iMax,
                 uiStepSize, eBase, eOrientation, eID)
{
}

CGUISlider::CGUISlider(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const int& iValue, const int& iMin, const int& iMax,
                       const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                       const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID)
    : CGUIBaseSlider(pkParent, vX, vY, vWidth, vHeight, iValue, iMin, iMax, uiStepSize, eBase, eOrientation, eID),
      m_eSldBG(DUMMY_IMAGE), m_eSldKnobNormal(DUMMY_IMAGE), m_eSldKnobHighlighted(DUMMY_IMAGE),
      m_eSldKnobPressed(DUMMY_IMAGE), m_eSldKnobGrayedOut(DUMMY_IMAGE), m_kNinePatch(), m_vBkgndMargin(0.0f),
      m_bStretchImages(false)
{
    Init();
}

// The image members start at DUMMY_IMAGE rather than the source's IDs, so that SetImages below
// makes this slider's own request for each image it keeps; each slider then frees only what it
// requested itself.
CGUISlider::CGUISlider(const CGUISlider& rkOther)
    : CGUIBaseSlider(rkOther), m_eSldBG(DUMMY_IMAGE), m_eSldKnobNormal(DUMMY_IMAGE),
      m_eSldKnobHighlighted(DUMMY_IMAGE), m_eSldKnobPressed(DUMMY_IMAGE), m_eSldKnobGrayedOut(DUMMY_IMAGE),
      m_kNinePatch(rkOther.m_kNinePatch), m_vBkgndMargin(rkOther.m_vBkgndMargin),
      m_bStretchImages(rkOther.m_bStretchImages)
{
    // Init is not run for a copy, so the tag is set here and the standard-images property is not
    // consulted.
    SetXMLTag(XMLTAG_SLIDER);
    SetImages(rkOther.m_eSldBG, rkOther.m_eSldKnobNormal, rkOther.m_eSldKnobHighlighted, rkOther.m_eSldKnobPressed,
              DUMMY_IMAGE);
}

CGUISlider& CGUISlider::operator=(const CGUISlider& rkOther)
{
    if (this != &rkOther)
    {
        CGUIBaseSlider::operator=(rkOther);
        // Requests the source's images before freeing this slider's own, so an image shared by
        // both stays loaded; this slider's grayed-out knob is released and becomes DUMMY_IMAGE.
        SetImages(rkOther.m_eSldBG, rkOther.m_eSldKnobNormal, rkOther.m_eSldKnobHighlighted,
                  rkOther.m_eSldKnobPressed, DUMMY_IMAGE);
        m_vBkgndMargin = rkOther.m_vBkgndMargin;
        m_bStretchImages = rkOther.m_bStretchImages;
        m_kNinePatch = rkOther.m_kNinePatch;
    }
    return *this;
}

CGUISlider::~CGUISlider()
{
    DeInit();
}

void CGUISlider::Init()
{
    SetXMLTag(XMLTAG_SLIDER);
    m_vBkgndMargin = 0.0f;
    m_bStretchImages = false;
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        // Runs SetImages, so the knob sizes follow the standard normal knob image.
        SetStandardImages();
    }
    // Starts the nine-patch with all four values at zero.
    m_kNinePatch.Assign(0, 0, 0, 0);
}

void CGUISlider::DeInit()
{
    NGUIHeldImages::Free(
        {&m_eSldBG, &m_eSldKnobNormal, &m_eSldKnobHighlighted, &m_eSldKnobPressed, &m_eSldKnobGrayedOut});
}

void CGUISlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                           const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                           const ImageResource_t& eKnobGrayedOut)
{
    // Copies: the arguments may be this slider's own members.
    const ImageResource_t aeNew[] = {eBackground, eKnobNormal, eKnobHighlighted, eKnobPressed, eKnobGrayedOut};
    // Pointers to the members in the same order as aeNew, so the second loop pairs each slot with
    // its new value by index.
    ImageResource_t* apeHeld[] = {&m_eSldBG, &m_eSldKnobNormal, &m_eSldKnobHighlighted, &m_eSldKnobPressed,
                                  &m_eSldKnobGrayedOut};
    CGUIResourceManager& rkResources = Resources();
    // New before old: an image that stays in use is never unloaded between.
    for (ImageResource_t eImage : aeNew)
    {
        rkResources.RequestImageResource(eImage);
    }
    // Index 1 is the normal knob: its height becomes the vertical knob size and its width the
    // horizontal one, read from the new ID before the members change.
    SetKnobSizeVertical(static_cast<Zov_Value>(Gfx().GetImgHeight(aeNew[1])));
    SetKnobSizeHorizontal(static_cast<Zov_Value>(Gfx().GetImgWidth(aeNew[1])));
    // Five matches the length of both arrays.
    for (unsigned int i = 0; i < 5; ++i)
    {
        // The old ID is saved before the slot is overwritten, so the slot already holds the new ID
        // when the old request is freed.
        const ImageResource_t eOld = *apeHeld[i];
        *apeHeld[i] = aeNew[i];
        rkResources.FreeImageResource(eOld);
    }
}

void CGUISlider::GetImages(ImageResource_t& reBackground, ImageResource_t& reKnobNormal,
                           ImageResource_t& reKnobHighlighted, ImageResource_t& reKnobPressed,
                           ImageResource_t& reKnobGrayedOut) const
{
    reBackground = m_eSldBG;
    reKnobNormal = m_eSldKnobNormal;
    reKnobHighlighted = m_eSldKnobHighlighted;
    reKnobPressed = m_eSldKnobPressed;
    reKnobGrayedOut = m_eSldKnobGrayedOut;
}

void CGUISlider::SetStandardImages()
{
    SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED,
              IMG_STDCTRL_SLD_KNOB_PRESSED, DUMMY_IMAGE);
}

void CGUISlider::SetStretchImages(const bool& bStretch)
{
    // Only a real change invalidates the area.
    if (bStretch != m_bStretchImages)
    {
        m_bStretchImages = bStretch;
        InvalidateArea();
    }
}

void CGUISlider::AdjustBackgroundMarginToMiddleOfKnob()
{
    // Example: horizontal, minimum knob position 4, knob width 20 gives a margin of 4 + 10 = 14,
    // so DoDraw insets the track by 14 at each end.
    const Zov_Value vKnob = IsHorizontal() ? m_vKnobSizeHorizontal : m_vKnobSizeVertical;
    m_vBkgndMargin = m_vSliderMinPos + vKnob * 0.5f;
    InvalidateArea();
}

// --- drawing ----------------------------------------------------------------------------------

ImageResource_t CGUISlider::KnobImage() const
{
    // Pressed wins over highlighted or focussed, and both win over grayed out; a slot holding
    // DUMMY_IMAGE is returned as is, with no fallback to the normal knob.
    if (IsPressed())
    {
        return m_eSldKnobPressed;
    }
    if (IsHighlighted() || IsFocussed())
    {
        return m_eSldKnobHighlighted;
    }
    if (m_bIsGrayedOut)
    {
        return m_eSldKnobGrayedOut;
    }
    return m_eSldKnobNormal;
}

bool CGUISlider::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    const float vMargin = m_vBkgndMargin;
    if (IsHorizontal())
    {
        if (m_bStretchImages)
        {
            // Stretched horizontal track: the nine-patch fills the full object height and is inset
            // by the margin at the left and right.
            rkGfx.BlitImgNinePatch(m_eSldBG, CGUIRect(vAX + vMargin, vAY, vAX + m_vWidth - vMargin, vAY + m_vHeight),
                                   m_kNinePatch, 255);
        }
        else
        {
            // Unstretched: the image keeps its natural height and is centred across. Example:
            // height 30, image height 8 and margin 10 give y = top + 15 - 4 = top + 11 and a width
            // of m_vWidth - 20.
            const float vImageHeight = static_cast<float>(rkGfx.GetImgHeight(m_eSldBG));
            rkGfx.BlitImgExt(m_eSldBG, vAX + vMargin, vAY + m_vHeight * 0.5f - vImageHeight * 0.5f,
                             m_vWidth - 2.0f * vMargin, vImageHeight, true, 255);
        }
    }
    else if (IsVertical())
    {
        if (m_bStretchImages)
        {
            // The stretched vertical track fills the visible width and height and does not use the
            // margin.
            rkGfx.BlitImgNinePatch(m_eSldBG, CGUIRect(vAX, vAY, vAX + m_vWidthVisible, vAY + m_vHeightVisible),
                                   m_kNinePatch, 255);
        }
        else
        {
            const float vImageWidth = static_cast<float>(rkGfx.GetImgWidth(m_eSldBG));
            rkGfx.BlitImgExt(m_eSldBG, vAX + m_vWidth * 0.5f - vImageWidth * 0.5f, vAY + vMargin, vImageWidth,
                             m_vHeight - 2.0f * vMargin, true, 255);
        }
    }
    else
    {
        // With neither orientation, nothing is drawn and the knob rectangle is not updated.
        return false;
    }
    // The base slider's knob rectangle is relative to the object; it is moved to screen
    // coordinates and kept in the member after the draw.
    m_kKnobAbsRect = CalculateKnobRect();
    m_kKnobAbsRect.Move(vAX, vAY);
    if (m_bStretchImages)
    {
        // Across the track the knob spans the object.
        if (IsHorizontal())
        {
            m_kKnobAbsRect.Assign(m_kKnobAbsRect.GetX1(), vAY, m_kKnobAbsRect.GetX2(), vAY + m_vHeight);
        }
        else
        {
            m_kKnobAbsRect.Assign(vAX, m_kKnobAbsRect.GetY1(), vAX + m_vWidth, m_kKnobAbsRect.GetY2());
        }
    }
    // The knob uses the same nine-patch values as the track.
    rkGfx.BlitImgNinePatch(KnobImage(), m_kKnobAbsRect, m_kNinePatch, 255);
    return true;
}

// --- streaming --------------------------------------------------------------------------------

void CGUISlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Layouts read: from version 3 the base slider comes first, then the images, margin, stretch
    // flag (version 4 only) and nine-patch inside the comment tags. Below version 3 the four
    // images and the margin come first, the nine-patch (version 2 only) follows, and the base
    // slider comes last.
    const unsigned int uiVersion = ReadStreamingHeader(GUISLIDER_CLASS_VERSION, GUISLIDER_CLASS_MIN_VERSION);
    // The images and the look are taken over only once the whole slider was
    // read, so that a stream that fails halfway changes no request count
    // (and the destructor frees each held image once).
    ImageResource_t eBackground = DUMMY_IMAGE, eNormal = DUMMY_IMAGE, eHighlighted = DUMMY_IMAGE,
                    ePressed = DUMMY_IMAGE, eGrayedOut = DUMMY_IMAGE;
    float vMargin = 0.0f;
    // Streams without a stretch entry keep the current flag, and those without a nine-patch keep
    // the current nine-patch.
    bool bStretch = m_bStretchImages;
    CGUINinePatch kNinePatch(m_kNinePatch);
    auto fnReadFirstImages = [&]() {
        eBackground = rkReader.ReadImageID(XMLTAG_IMAGEID_BACKGROUND);
        eNormal = rkReader.ReadImageID(XMLTAG_IMAGEID_KNOBNORMAL);
        eHighlighted = rkReader.ReadImageID(XMLTAG_IMAGEID_KNOBHIGHLIGHTED);
        ePressed = rkReader.ReadImageID(XMLTAG_IMAGEID_KNOBPRESSED);
    };
    if (uiVersion >= 3)
    {
        CGUIBaseSlider::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_SLIDER);
        fnReadFirstImages();
        eGrayedOut = rkReader.ReadImageID(XMLTAG_IMAGEID_KNOBGRAYEDOUT);
        vMargin = rkReader.ReadFloat(XMLTAG_BACKGROUNDMARGIN);
        if (uiVersion >= 4)
        {
            bStretch = rkReader.ReadBool(XMLTAG_STRETCH);
        }
        kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_SLIDER);
    }
    else
    {
        // Older streams carry no grayed-out knob, so it stays DUMMY_IMAGE and the held one is
        // freed by SetImages.
        fnReadFirstImages();
        vMargin = rkReader.ReadFloat(XMLTAG_BACKGROUNDMARGIN);
        if (uiVersion == 2)
        {
            kNinePatch.ReadFromStream();
        }
        CGUIBaseSlider::ReadFromStream();
    }
    // A NaN or infinite margin is stored as 0.
    m_vBkgndMargin = std::isfinite(vMargin) ? vMargin : 0.0f;
    m_bStretchImages = bStretch;
    m_kNinePatch = kNinePatch;
    // Runs last so the requests are made only once every value has been read.
    SetImages(eBackground, eNormal, eHighlighted, ePressed, eGrayedOut);
}

void CGUISlider::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the newest class version, and the layout below matches the version 3 and later
    // branch of ReadFromStream, including the stretch flag.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SLIDER, GUISLIDER_CLASS_VERSION);
    CGUIBaseSlider::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_SLIDER);
    rkWriter.WriteImageID(m_eSldBG, XMLTAG_IMAGEID_BACKGROUND);
    rkWriter.WriteImageID(m_eSldKnobNormal, XMLTAG_IMAGEID_KNOBNORMAL);
    rkWriter.WriteImageID(m_eSldKnobHighlighted, XMLTAG_IMAGEID_KNOBHIGHLIGHTED);
    rkWriter.WriteImageID(m_eSldKnobPressed, XMLTAG_IMAGEID_KNOBPRESSED);
    rkWriter.WriteImageID(m_eSldKnobGrayedOut, XMLTAG_IMAGEID_KNOBGRAYEDOUT);
    rkWriter.WriteFloat(m_vBkgndMargin, XMLTAG_BACKGROUNDMARGIN);
    rkWriter.WriteBool(m_bStretchImages, XMLTAG_STRETCH);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_SLIDER);
    WriteStreamingFooter(bWriteClassID);
}
