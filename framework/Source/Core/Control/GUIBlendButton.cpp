/*
 * Blends an image button's change of state image instead of switching it at once. DoDraw notices
 * when the state image differs from the one drawn last, remembers the old image and registers a
 * timer callback every BLEND_INTERVAL ms. DoAnimate then raises m_vBlendFactor until it reaches
 * the blend duration and removes the callback. Each drawing lays the new image over the old one
 * with an alpha that grows with the factor. DrawPlaced repeats the base button's four placements
 * with an alpha, and SetBlendDuration, also used by stream reading, keeps the factor and the timer
 * consistent with a changed length.
 */
#include "GUIBlendButton.h"

#include "GUIComponentManager.h"
#include "GUIEasing.h"
#include "GUIFactory.h"
#include "GUIImage.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GfxWrap.h"

namespace
{
// Shortcuts to the component manager's graphics wrapper and timer, looked up on each call.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
} // namespace

// Each constructor starts with no blend and then lets Init switch cross fade on, so new buttons
// cross fade by default.
CGUIBlendButton::CGUIBlendButton()
    : CGUIButton(), m_ePreviousImage(DUMMY_IMAGE), m_eLastFrameImage(DUMMY_IMAGE), m_vBlendFactor(0.0f),
      m_uiBlendDuration(DEFAULT_BLEND_DURATION), m_bCrossFade(false)
{
    Init();
}

CGUIBlendButton::CGUIBlendButton(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                 const float& vWidth, const float& vHeight, const Zov_String& kText,
                                 CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, kText, pkCommand, eID), m_ePreviousImage(DUMMY_IMAGE),
      m_eLastFrameImage(DUMMY_IMAGE), m_vBlendFactor(0.0f), m_uiBlendDuration(DEFAULT_BLEND_DURATION),
      m_bCrossFade(false)
{
    Init();
}

CGUIBlendButton::CGUIBlendButton(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                 const float& vWidth, const float& vHeight, const TextResource_t& eTextID,
                                 CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, eTextID, pkCommand, eID), m_ePreviousImage(DUMMY_IMAGE),
      m_eLastFrameImage(DUMMY_IMAGE), m_vBlendFactor(0.0f), m_uiBlendDuration(DEFAULT_BLEND_DURATION),
      m_bCrossFade(false)
{
    Init();
}

// Init turns cross fade on, so the source's setting is copied only after it; the duration is taken
// over directly while the factor stays 0 and no previous image is set.
CGUIBlendButton::CGUIBlendButton(const CGUIBlendButton& rkOther)
    : CGUIButton(rkOther), m_ePreviousImage(DUMMY_IMAGE), m_eLastFrameImage(DUMMY_IMAGE), m_vBlendFactor(0.0f),
      m_uiBlendDuration(rkOther.m_uiBlendDuration), m_bCrossFade(false)
{
    Init();
    m_bCrossFade = rkOther.m_bCrossFade;
}

// Goes through SetBlendDuration so that a blend running on this button either goes on towards the
// source's length or ends; the previous image and the factor are left as they are.
CGUIBlendButton& CGUIBlendButton::operator=(const CGUIBlendButton& rkOther)
{
    if (this != &rkOther)
    {
        CGUIButton::operator=(rkOther);
        SetBlendDuration(rkOther.m_uiBlendDuration);
        m_bCrossFade = rkOther.m_bCrossFade;
    }
    return *this;
}

CGUIBlendButton::~CGUIBlendButton()
{
}

void CGUIBlendButton::Init()
{
    SetXMLTag(XMLTAG_BLENDBUTTON);
    m_bCrossFade = true;
}

// DoDraw uses this to decide whether the previous image may still be drawn; a DUMMY_IMAGE argument
// matches whenever any state slot is empty, which is why DoDraw checks for it first.
bool CGUIBlendButton::HoldsImage(const ImageResource_t& eImage) const
{
    return eImage == m_eBtnNormal || eImage == m_eBtnHighlighted || eImage == m_eBtnPressed ||
           eImage == m_eBtnGrayedOut || eImage == m_eBtnFocused;
}

// --- blending -----------------------------------------------------------------------------------

void CGUIBlendButton::SetBlendDuration(const unsigned int& uiBlendDuration)
{
    // At rest the factor equals the old length; kept as it is, a longer
    // length would leave both images mixed with no timer to finish the blend.
    const bool bRunning = IsAnimating();
    m_uiBlendDuration = uiBlendDuration;
    const float vDuration = static_cast<float>(uiBlendDuration);
    // Example: a blend at factor 150 shortened to 100 ends here at 100; lengthened to 400 it keeps
    // 150 and the timer goes on; at rest the factor jumps to the new length.
    if (!bRunning || m_vBlendFactor >= vDuration)
    {
        m_vBlendFactor = vDuration;
        if (bRunning)
        {
            Timer().RemoveAnimationCallback(this);
            InvalidateArea();
        }
    }
}

void CGUIBlendButton::DoAnimate(const float& vTimes)
{
    // vTimes counts elapsed intervals, so 2.0 adds 50 ms; the clamp below keeps the factor within
    // 0 to the duration.
    m_vBlendFactor += vTimes * static_cast<float>(BLEND_INTERVAL);
    if (m_vBlendFactor >= static_cast<float>(m_uiBlendDuration))
    {
        m_vBlendFactor = static_cast<float>(m_uiBlendDuration);
        Timer().RemoveAnimationCallback(this);
    }
    InvalidateArea();
}

void CGUIBlendButton::DrawPlaced(const ImageResource_t& eImage, const ImageResource_t& eNew, unsigned char ubAlpha)
{
    CGfxWrap& rkGfx = Gfx();
    const float vL = GetAbsXPos();
    const float vT = GetAbsYPos();
    // Only the centred and tiled placements depend on the image, and there eNew decides the
    // rectangle; the manual and stretched placements use the button's own rectangles, which are
    // the same for both images.
    switch (m_eBlitType)
    {
    case BBT_CENTER:
    {
        // Both images in the new image's rectangle: the previous one is cut
        // to that size.
        const float vWidth = static_cast<float>(rkGfx.GetImgWidth(eNew));
        const float vHeight = static_cast<float>(rkGfx.GetImgHeight(eNew));
        // Example: a 100 wide button with a 60 wide new image places both images at 20 from the
        // left edge.
        const float vX = vL + (m_vWidth - vWidth) * 0.5f;
        const float vY = vT + (m_vHeight - vHeight) * 0.5f;
        rkGfx.BlitImgExt(eImage, CGUIRect(vX, vY, vX + vWidth, vY + vHeight), false, ubAlpha);
        break;
    }
    case BBT_MANUAL_LAYOUT:
    {
        CGUIRect kRect(m_kBlitRect);
        kRect.Move(vL, vT);
        rkGfx.BlitImgNinePatch(eImage, kRect, m_kNinePatch, ubAlpha);
        break;
    }
    case BBT_STRETCH:
        rkGfx.BlitImgNinePatch(eImage, CGUIRect(vL, vT, vL + m_vWidthVisible, vT + m_vHeightVisible), m_kNinePatch,
                               ubAlpha);
        break;
    case BBT_TILED:
        // Nothing without a new image of some size; both images on the new
        // image's grid, the previous one cut to its tiles (as centred).
        if (rkGfx.GetImgWidth(eNew) > 0 && rkGfx.GetImgHeight(eNew) > 0)
        {
            CGUIImage::DrawTiled(eImage, CGUIRect(vL, vT, vL + m_vWidth, vT + m_vHeight), ubAlpha, eNew);
        }
        break;
    default:
        break;
    }
}

bool CGUIBlendButton::DoDraw()
{
    const ImageResource_t eImage = StateImage();
    // A state change since the last drawing restarts the blend from 0, even while a blend is still
    // running; the image drawn last becomes the one that is faded out.
    if (eImage != m_eLastFrameImage)
    {
        m_ePreviousImage = m_eLastFrameImage;
        CGUITimer& rkTimer = Timer();
        rkTimer.RemoveAnimationCallback(this);
        m_vBlendFactor = 0.0f;
        // A blend of no length shows the new image at once (it would
        // otherwise never get past alpha 0) and needs no timer.
        if (m_uiBlendDuration > 0)
        {
            rkTimer.AddAnimationCallback(BLEND_INTERVAL, this);
        }
    }
    m_eLastFrameImage = eImage;

    // The previous image holds no request of its own: once the state images
    // no longer name it, it may be unloaded and is not drawn.
    const bool bPrevious = m_ePreviousImage != DUMMY_IMAGE && HoldsImage(m_ePreviousImage);
    unsigned char ubNewAlpha = 255;
    if (bPrevious && m_uiBlendDuration > 0)
    {
        CGUIEasing kEasing;
        // Example with 250 ms: factor 125 gives 127.5, truncated to 127 for the new image; with
        // cross fade the previous image then gets 128.
        ubNewAlpha = static_cast<unsigned char>(kEasing(CGUIEasing::EASE_LINEAR, m_vBlendFactor, 0.0f, 255.0f,
                                                        static_cast<float>(m_uiBlendDuration)));
    }
    // At full alpha the new image covers the previous one, so the previous one is skipped; this
    // also covers a duration of 0 and a previous image that is no longer held.
    if (ubNewAlpha != 255)
    {
        // Without cross fade the previous image stays opaque beneath the new one as it fades in.
        DrawPlaced(m_ePreviousImage, eImage, m_bCrossFade ? static_cast<unsigned char>(255 - ubNewAlpha) : 255);
    }
    DrawPlaced(eImage, eImage, ubNewAlpha);
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->PrintText();
    }
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIBlendButton::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUIBLENDBUTTON_CLASS_VERSION, 0);
    unsigned int uiDuration = m_uiBlendDuration;
    bool bCrossFade = m_bCrossFade;
    // From version 2 the base button comes first and the blend settings follow inside their own
    // comment tags, the order WriteToStream produces; versions 0 and 1 put the two settings before
    // the base button, without tags.
    if (uiVersion >= 2)
    {
        CGUIButton::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_BLENDBUTTON);
        uiDuration = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_BLENDDURATION));
        bCrossFade = rkReader.ReadBool(XMLTAG_CROSSFADE);
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_BLENDBUTTON);
    }
    else
    {
        uiDuration = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_BLENDDURATION));
        bCrossFade = rkReader.ReadBool(XMLTAG_CROSSFADE);
        CGUIButton::ReadFromStream();
    }
    // SetBlendDuration rather than a plain assignment, so a button at rest moves to the full
    // factor and a running blend is settled against the new length.
    SetBlendDuration(uiDuration);
    m_bCrossFade = bCrossFade;
}

void CGUIBlendButton::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the current version's layout, whatever version was read.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BLENDBUTTON, GUIBLENDBUTTON_CLASS_VERSION);
    CGUIButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_BLENDBUTTON);
    rkWriter.WriteInt(static_cast<int>(m_uiBlendDuration), XMLTAG_BLENDDURATION);
    rkWriter.WriteBool(m_bCrossFade, XMLTAG_CROSSFADE);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_BLENDBUTTON);
    WriteStreamingFooter(bWriteClassID);
}
