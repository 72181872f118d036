/*
 * Holds the five state images of an image button and draws the one that fits the button's state in
 * one of four placements, with the label on top. Image slots change only through ReplaceImage,
 * which passes each change on to NGUIHeldImages, and DeInit, called by the destructor, frees all
 * five slots. SetImages, used by construction, copying, assignment and the standard images, resets
 * the manual layout rectangle to the normal image's size at 0, 0. Streaming reads older layouts as
 * well as the current one and applies what it read only after the whole button was read.
 */
#include "GUIButton.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIImage.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Shortcut to the component manager's graphics wrapper, looked up on each call.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

/// A coordinate read from a file: NaN and infinities become 0.
float FiniteOrZero(float vValue)
{
    return std::isfinite(vValue) ? vValue : 0.0f;
}

// Tag names of the manual layout rectangle's fields, shared by reading and writing so both use the
// same names.
const char* const cpcX = "X";
const char* const cpcY = "Y";
const char* const cpcWidth = "Width";
const char* const cpcHeight = "Height";
} // namespace

// Every constructor starts all five slots at DUMMY_IMAGE, so the first ReplaceImage from Init or
// SetImages hands over from an empty slot.
CGUIButton::CGUIButton()
    : CGUIBaseButton(), m_eBtnNormal(DUMMY_IMAGE), m_eBtnHighlighted(DUMMY_IMAGE), m_eBtnPressed(DUMMY_IMAGE),
      m_eBtnGrayedOut(DUMMY_IMAGE), m_eBtnFocused(DUMMY_IMAGE), m_kNinePatch(), m_eBlitType(BBT_STRETCH), m_kBlitRect()
{
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const Zov_String& kText, CGUICommandPtr pkCommand,
                       const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, vWidth, vHeight, kText, pkCommand, eID), m_eBtnNormal(DUMMY_IMAGE),
      m_eBtnHighlighted(DUMMY_IMAGE), m_eBtnPressed(DUMMY_IMAGE), m_eBtnGrayedOut(DUMMY_IMAGE),
      m_eBtnFocused(DUMMY_IMAGE), m_kNinePatch(), m_eBlitType(BBT_STRETCH), m_kBlitRect()
{
    Init();
}

// Delegates with the rectangle's top left corner and its size.
CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                       CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText, pkCommand, eID)
{
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                       const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, vWidth, vHeight, eTextID, pkCommand, eID), m_eBtnNormal(DUMMY_IMAGE),
      m_eBtnHighlighted(DUMMY_IMAGE), m_eBtnPressed(DUMMY_IMAGE), m_eBtnGrayedOut(DUMMY_IMAGE),
      m_eBtnFocused(DUMMY_IMAGE), m_kNinePatch(), m_eBlitType(BBT_STRETCH), m_kBlitRect()
{
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                       CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eTextID, pkCommand,
                 eID)
{
}

// Image constructor: no text, and the button takes its size from the normal image once it is set,
// so a 120 by 40 image gives a 120 by 40 button. Init is not called, so the global standard images
// are not applied and the placement stays at stretch.
CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const float& vX, const float& vY, CGUICommandPtr pkCommand,
                       const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                       const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                       const ImageResource_t& eBtnFocused, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, vX, vY, 0.0f, 0.0f, Zov_String(), pkCommand, eID), m_eBtnNormal(DUMMY_IMAGE),
      m_eBtnHighlighted(DUMMY_IMAGE), m_eBtnPressed(DUMMY_IMAGE), m_eBtnGrayedOut(DUMMY_IMAGE),
      m_eBtnFocused(DUMMY_IMAGE), m_kNinePatch(), m_eBlitType(BBT_STRETCH), m_kBlitRect()
{
    SetXMLTag(XMLTAG_BUTTON);
    SetImages(eBtnStandard, eBtnPressed, eBtnHighlighted, eBtnGrayedOut, eBtnFocused);
    SetWidth(static_cast<float>(Gfx().GetImgWidth(m_eBtnNormal)));
    SetHeight(static_cast<float>(Gfx().GetImgHeight(m_eBtnNormal)));
    InvalidateArea();
}

CGUIButton::CGUIButton(const CGUIButton& rkOther)
    : CGUIBaseButton(rkOther), m_eBtnNormal(DUMMY_IMAGE), m_eBtnHighlighted(DUMMY_IMAGE), m_eBtnPressed(DUMMY_IMAGE),
      m_eBtnGrayedOut(DUMMY_IMAGE), m_eBtnFocused(DUMMY_IMAGE), m_kNinePatch(), m_eBlitType(BBT_STRETCH), m_kBlitRect()
{
    Init();
    SetImages(rkOther.m_eBtnNormal, rkOther.m_eBtnPressed, rkOther.m_eBtnHighlighted, rkOther.m_eBtnGrayedOut,
              rkOther.m_eBtnFocused);
}

CGUIButton& CGUIButton::operator=(const CGUIButton& rkOther)
{
    if (this != &rkOther)
    {
        // The base part comes first, then the images through SetImages, which also resets the
        // manual rectangle to the new normal image.
        CGUIBaseButton::operator=(rkOther);
        SetImages(rkOther.m_eBtnNormal, rkOther.m_eBtnPressed, rkOther.m_eBtnHighlighted, rkOther.m_eBtnGrayedOut,
                  rkOther.m_eBtnFocused);
        m_kNinePatch = rkOther.m_kNinePatch;
    }
    return *this;
}

CGUIButton::~CGUIButton()
{
    DeInit();
}

// The global property decides whether new buttons start with the standard images and a nine-patch
// of 5 on each side; ResetBlitRect follows so the rectangle matches whatever normal image is set
// now, also when no standard images were applied.
void CGUIButton::Init()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    SetXMLTag(XMLTAG_BUTTON);
    m_eBlitType = BBT_STRETCH;
    ResetBlitRect();
}

void CGUIButton::DeInit()
{
    // Every slot is passed, including those still at DUMMY_IMAGE.
    NGUIHeldImages::Free({&m_eBtnPressed, &m_eBtnHighlighted, &m_eBtnNormal, &m_eBtnGrayedOut, &m_eBtnFocused});
}

void CGUIButton::ReplaceImage(ImageResource_t& reHeld, const ImageResource_t& eImage)
{
    // Same image: NGUIHeldImages is not called, so the slot's request stays as it is.
    if (reHeld == eImage)
    {
        return;
    }
    NGUIHeldImages::Replace({&reHeld}, {eImage});
}

void CGUIButton::ResetBlitRect()
{
    // Without a normal image the manual rectangle is empty; otherwise it is the normal image's
    // size at the button's origin, for example 0, 0 to 120, 40.
    if (m_eBtnNormal == DUMMY_IMAGE)
    {
        m_kBlitRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    m_kBlitRect.Assign(0.0f, 0.0f, static_cast<float>(Gfx().GetImgWidth(m_eBtnNormal)),
                       static_cast<float>(Gfx().GetImgHeight(m_eBtnNormal)));
}

void CGUIButton::SetImages(const ImageResource_t& eBtnNormal, const ImageResource_t& eBtnPressed,
                           const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                           const ImageResource_t& eBtnFocused)
{
    // Each slot goes through ReplaceImage; the rectangle is reset once after all five, using the
    // new normal image.
    ReplaceImage(m_eBtnNormal, eBtnNormal);
    ReplaceImage(m_eBtnPressed, eBtnPressed);
    ReplaceImage(m_eBtnHighlighted, eBtnHighlighted);
    ReplaceImage(m_eBtnGrayedOut, eBtnGrayedOut);
    ReplaceImage(m_eBtnFocused, eBtnFocused);
    ResetBlitRect();
}

void CGUIButton::GetImages(ImageResource_t& reBtnNormal, ImageResource_t& reBtnPressed,
                           ImageResource_t& reBtnHighlighted, ImageResource_t& reBtnGrayedOut,
                           ImageResource_t& reBtnFocused) const
{
    reBtnNormal = m_eBtnNormal;
    reBtnPressed = m_eBtnPressed;
    reBtnHighlighted = m_eBtnHighlighted;
    reBtnGrayedOut = m_eBtnGrayedOut;
    reBtnFocused = m_eBtnFocused;
}

void CGUIButton::SetStandardImages()
{
    SetImages(IMG_STDCTRL_IMGBTN_STANDARD, IMG_STDCTRL_IMGBTN_PRESSED, IMG_STDCTRL_IMGBTN_HIGHLIGHTED,
              IMG_STDCTRL_IMGBTN_GRAYED_OUT, IMG_STDCTRL_IMGBTN_FOCUSED);
    m_kNinePatch.Assign(5, 5, 5, 5);
}

// --- drawing ------------------------------------------------------------------------------------

ImageResource_t CGUIButton::StateImage() const
{
    // When several states hold, pressed wins, then highlighted, grayed out, focused and normal;
    // the returned slot may be DUMMY_IMAGE.
    if (IsPressed())
    {
        return m_eBtnPressed;
    }
    if (IsHighlighted())
    {
        return m_eBtnHighlighted;
    }
    if (m_bIsGrayedOut)
    {
        return m_eBtnGrayedOut;
    }
    if (IsFocussed())
    {
        return m_eBtnFocused;
    }
    return m_eBtnNormal;
}

bool CGUIButton::DoDraw()
{
    const ImageResource_t eImage = StateImage();
    // With no image for the current state only the label is drawn.
    if (eImage != DUMMY_IMAGE)
    {
        CGfxWrap& rkGfx = Gfx();
        const float vL = GetAbsXPos();
        const float vT = GetAbsYPos();
        switch (m_eBlitType)
        {
        case BBT_CENTER:
            // The image keeps its own size, centred in the button: a 60 wide image in a 100 wide
            // button starts 20 from the left edge, and an image wider than the button starts left
            // of it.
            rkGfx.BlitImg(eImage, vL + (m_vWidth - static_cast<float>(rkGfx.GetImgWidth(eImage))) * 0.5f,
                          vT + (m_vHeight - static_cast<float>(rkGfx.GetImgHeight(eImage))) * 0.5f);
            break;
        case BBT_MANUAL_LAYOUT:
        {
            // The manual rectangle is relative to the button; it is moved by the absolute position
            // and drawn as a nine-patch.
            CGUIRect kRect(m_kBlitRect);
            kRect.Move(vL, vT);
            rkGfx.BlitImgNinePatch(eImage, kRect, m_kNinePatch, 255);
            break;
        }
        case BBT_STRETCH:
            // Stretched as a nine-patch over the visible width and height rather than m_vWidth and
            // m_vHeight.
            rkGfx.BlitImgNinePatch(eImage, CGUIRect(vL, vT, vL + m_vWidthVisible, vT + m_vHeightVisible),
                                   m_kNinePatch, 255);
            break;
        case BBT_TILED:
            // Like the other placements: the object's alpha comes with the
            // global alpha, once.
            CGUIImage::DrawTiled(eImage, CGUIRect(vL, vT, vL + m_vWidth, vT + m_vHeight), 255);
            break;
        // Any other value, such as an unknown number read from a stream, draws no image.
        default:
            break;
        }
    }
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->PrintText();
    }
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIButton::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUIBUTTON_CLASS_VERSION, GUIBUTTON_CLASS_MIN_VERSION);
    // The images, the nine-patch and the placement are taken over only once
    // the whole button was read, so that a stream that fails halfway changes
    // no request count (and the destructor frees each held image once).
    ImageResource_t eNormal, eHighlighted, ePressed, eGrayedOut, eFocused;
    // The locals start from the current values, so parts an older version does not contain keep
    // the button's settings.
    CGUINinePatch kNinePatch(m_kNinePatch);
    BlitType_t eBlitType = m_eBlitType;
    CGUIRect kBlitRect(m_kBlitRect);
    auto fnReadImages = [&](const char* pcNormalTag) {
        eNormal = rkReader.ReadImageID(pcNormalTag);
        eHighlighted = rkReader.ReadImageID(XMLTAG_IMAGEID_HIGHLIGHTED);
        ePressed = rkReader.ReadImageID(XMLTAG_IMAGEID_PRESSED);
        eGrayedOut = rkReader.ReadImageID(XMLTAG_IMAGEID_GRAYEDOUT);
        eFocused = rkReader.ReadImageID(XMLTAG_IMAGEID_FOCUSED);
    };
    // Version 3 and later put the base button first and then the button's own tags, the order
    // WriteToStream produces; version 4 adds the placement and the manual rectangle.
    if (uiVersion >= 3)
    {
        CGUIBaseButton::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_BUTTON);
        fnReadImages(XMLTAG_IMAGEID_NORMAL);
        kNinePatch.ReadFromStream();
        if (uiVersion >= 4)
        {
            eBlitType = static_cast<BlitType_t>(rkReader.ReadInt(XMLTAG_BLITTYPE));
            rkReader.DeleteCommentTag(XMLTAG_MANUALLAYOUT);
            const float vX = FiniteOrZero(rkReader.ReadFloat(cpcX));
            const float vY = FiniteOrZero(rkReader.ReadFloat(cpcY));
            const float vWidth = FiniteOrZero(rkReader.ReadFloat(cpcWidth));
            const float vHeight = FiniteOrZero(rkReader.ReadFloat(cpcHeight));
            // The file stores X, Y, width and height, and the rectangle is built from corners: 10,
            // 5, 30, 20 gives 10, 5 to 40, 25.
            kBlitRect.Assign(vX, vY, vX + vWidth, vY + vHeight);
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_MANUALLAYOUT);
        }
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_BUTTON);
    }
    else
    {
        // Older layouts: the images come first, with the normal image under the standard tag, a
        // nine-patch only in version 2, then the base button; the placement and the rectangle keep
        // their values.
        fnReadImages(XMLTAG_IMAGEID_STANDARD);
        if (uiVersion == 2)
        {
            kNinePatch.ReadFromStream();
        }
        CGUIBaseButton::ReadFromStream();
    }
    // ReplaceImage rather than SetImages, so the manual rectangle read above is not reset to the
    // normal image's size; it is assigned right after.
    ReplaceImage(m_eBtnPressed, ePressed);
    ReplaceImage(m_eBtnHighlighted, eHighlighted);
    ReplaceImage(m_eBtnNormal, eNormal);
    ReplaceImage(m_eBtnGrayedOut, eGrayedOut);
    ReplaceImage(m_eBtnFocused, eFocused);
    m_kNinePatch = kNinePatch;
    m_eBlitType = eBlitType;
    m_kBlitRect = kBlitRect;
}

void CGUIButton::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always the current layout: base part, images under the normal tag, nine-patch, placement and
    // the rectangle as X, Y, width and height, matching what the version 4 read expects.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BUTTON, GUIBUTTON_CLASS_VERSION);
    CGUIBaseButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_BUTTON);
    rkWriter.WriteImageID(m_eBtnNormal, XMLTAG_IMAGEID_NORMAL);
    rkWriter.WriteImageID(m_eBtnHighlighted, XMLTAG_IMAGEID_HIGHLIGHTED);
    rkWriter.WriteImageID(m_eBtnPressed, XMLTAG_IMAGEID_PRESSED);
    rkWriter.WriteImageID(m_eBtnGrayedOut, XMLTAG_IMAGEID_GRAYEDOUT);
    rkWriter.WriteImageID(m_eBtnFocused, XMLTAG_IMAGEID_FOCUSED);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteInt(static_cast<int>(m_eBlitType), XMLTAG_BLITTYPE);
    rkWriter.WriteCommentTag(XMLTAG_MANUALLAYOUT);
    rkWriter.WriteFloat(m_kBlitRect.GetX1(), cpcX);
    rkWriter.WriteFloat(m_kBlitRect.GetY1(), cpcY);
    rkWriter.WriteFloat(m_kBlitRect.GetWidth(), cpcWidth);
    rkWriter.WriteFloat(m_kBlitRect.GetHeight(), cpcHeight);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_MANUALLAYOUT);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_BUTTON);
    WriteStreamingFooter(bWriteClassID);
}
