/*
 * Draws an image button with an extra icon on top, one icon for each visual state, and keeps one
 * resource-manager request for each held icon ID. The constructors other than the copy constructor
 * go through Init, which requests each of the five icons, and the destructor's DeInit frees each
 * of them. Later changes, from SetIconImages, copying or reading a stream, go through ReplaceIcon,
 * which requests the new image before freeing the old one and does nothing when the ID stays the
 * same. DoDraw lets the base draw first and then picks the icon by StateIcon's priority. Streams
 * are written in the version-3 layout, and ReadFromStream also reads the older one.
 */
#include "GUIIconButton.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Shorthand for the component manager's resource manager, looked up anew on each call.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

/// Requests eIcon and frees the held one when they differ.
void ReplaceIcon(ImageResource_t& reHeld, const ImageResource_t& eIcon)
{
    // With the same ID there is no request and no free, so the count stays at one request per held
    // icon.
    if (reHeld == eIcon)
    {
        return;
    }
    // The new image is requested before the held ID changes and the old one is freed, the same
    // order NGUIHeldImages::Replace keeps.
    Resources().RequestImageResource(eIcon);
    const ImageResource_t eOld = reHeld;
    reHeld = eIcon;
    Resources().FreeImageResource(eOld);
}

/// A coordinate read from a file: NaN and infinities become 0.
float FiniteOrZero(float vValue)
{
    // Example: a NaN IconPosX in a file puts the icon at the button's left edge.
    return std::isfinite(vValue) ? vValue : 0.0f;
}

// The tags of the oldest streams.
const char* const cpcIconPressedV2 = "IconPressed";
const char* const cpcIconNormalV2 = "IconNormal";
const char* const cpcIconFocussedV2 = "IconFocussed";
const char* const cpcIconGreyedOutV2 = "IconGreyedOut";
const char* const cpcIconHighlightedV2 = "IconHighlighted";
} // namespace

CGUIIconButton::CGUIIconButton()
    : CGUIButton(), m_eIconNormal(DUMMY_IMAGE), m_eIconHighlighted(DUMMY_IMAGE), m_eIconPressed(DUMMY_IMAGE),
      m_eIconGrayedOut(DUMMY_IMAGE), m_eIconFocussed(DUMMY_IMAGE), m_vIconPosX(0.0f), m_vIconPosY(0.0f),
      m_ubIconAlpha(255)
{
    // Init requests the five DUMMY_IMAGE IDs; DeInit later frees the five held IDs, one each.
    Init(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                               const float& vWidth, const float& vHeight, const float& vIconPosX,
                               const float& vIconPosY, const Zov_String& kText, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, kText, pkCommand, eID), m_eIconNormal(DUMMY_IMAGE),
      m_eIconHighlighted(DUMMY_IMAGE), m_eIconPressed(DUMMY_IMAGE), m_eIconGrayedOut(DUMMY_IMAGE),
      m_eIconFocussed(DUMMY_IMAGE), m_vIconPosX(vIconPosX), m_vIconPosY(vIconPosY), m_ubIconAlpha(255)
{
    Init(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                               const float& vWidth, const float& vHeight, const float& vIconPosX,
                               const float& vIconPosY, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIButton(pkParent, vX, vY, vWidth, vHeight, eTextID, pkCommand, eID), m_eIconNormal(DUMMY_IMAGE),
      m_eIconHighlighted(DUMMY_IMAGE), m_eIconPressed(DUMMY_IMAGE), m_eIconGrayedOut(DUMMY_IMAGE),
      m_eIconFocussed(DUMMY_IMAGE), m_vIconPosX(vIconPosX), m_vIconPosY(vIconPosY), m_ubIconAlpha(255)
{
    Init(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const float& vIconPosX,
                               const float& vIconPosY, const Zov_String& kText, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIIconButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), vIconPosX,
                     vIconPosY, kText, pkCommand, eID)
{
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const float& vIconPosX,
                               const float& vIconPosY, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                               const ObjectHandle_t& eID)
    : CGUIIconButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), vIconPosX,
                     vIconPosY, eTextID, pkCommand, eID)
{
}

CGUIIconButton::CGUIIconButton(const CGUIIconButton& rkOther)
    : CGUIButton(rkOther), m_eIconNormal(DUMMY_IMAGE), m_eIconHighlighted(DUMMY_IMAGE), m_eIconPressed(DUMMY_IMAGE),
      m_eIconGrayedOut(DUMMY_IMAGE), m_eIconFocussed(DUMMY_IMAGE), m_vIconPosX(0.0f), m_vIconPosY(0.0f),
      m_ubIconAlpha(255)
{
    // The copy sets the XML tag directly instead of through Init; the icons, place and alpha come
    // from CopyAttributes.
    SetXMLTag(XMLTAG_ICONBUTTON);
    CopyAttributes(rkOther);
}

CGUIIconButton& CGUIIconButton::operator=(const CGUIIconButton& rkOther)
{
    if (this != &rkOther)
    {
        CGUIButton::operator=(rkOther);
        // After the base assignment, only the icons whose IDs differ change, each with its own
        // request; place and alpha are copied as well.
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIIconButton::~CGUIIconButton()
{
    DeInit();
}

void CGUIIconButton::Init(ImageResource_t eIconNormal, ImageResource_t eIconPressed,
                          ImageResource_t eIconHighlighted, ImageResource_t eIconGrayedOut,
                          ImageResource_t eIconFocussed)
{
    m_eIconNormal = eIconNormal;
    m_eIconPressed = eIconPressed;
    m_eIconHighlighted = eIconHighlighted;
    m_eIconGrayedOut = eIconGrayedOut;
    m_eIconFocussed = eIconFocussed;
    CGUIResourceManager& rkResources = Resources();
    // Each icon is requested once, DUMMY_IMAGE included, matching the one free per icon in DeInit.
    rkResources.RequestImageResource(m_eIconFocussed);
    rkResources.RequestImageResource(m_eIconGrayedOut);
    rkResources.RequestImageResource(m_eIconHighlighted);
    rkResources.RequestImageResource(m_eIconNormal);
    rkResources.RequestImageResource(m_eIconPressed);
    m_ubIconAlpha = 255;
    SetXMLTag(XMLTAG_ICONBUTTON);
}

void CGUIIconButton::DeInit()
{
    // Each ID goes with its request, so that nothing can free it twice.
    ImageResource_t* apeHeld[] = {&m_eIconFocussed, &m_eIconGrayedOut, &m_eIconHighlighted, &m_eIconNormal,
                                  &m_eIconPressed};
    // Checked once before the loop: when the resource manager is already gone at shutdown, the IDs
    // are only reset.
    const bool bResources = CGUIComponentManager::GetInstance().HasResourceManager();
    for (ImageResource_t* peHeld : apeHeld)
    {
        const ImageResource_t eIcon = *peHeld;
        *peHeld = DUMMY_IMAGE;
        if (bResources)
        {
            Resources().FreeImageResource(eIcon);
        }
    }
}

void CGUIIconButton::CopyAttributes(const CGUIIconButton& rkSource)
{
    // SetIconImages takes the icons in the order normal, pressed, highlighted, grayed out,
    // focussed, which differs from the member order.
    SetIconImages(rkSource.m_eIconNormal, rkSource.m_eIconPressed, rkSource.m_eIconHighlighted,
                  rkSource.m_eIconGrayedOut, rkSource.m_eIconFocussed);
    SetIconPos(rkSource.m_vIconPosX, rkSource.m_vIconPosY);
    m_ubIconAlpha = rkSource.m_ubIconAlpha;
}

void CGUIIconButton::SetIconImages(ImageResource_t eIconNormal, ImageResource_t eIconPressed,
                                   ImageResource_t eIconHighlighted, ImageResource_t eIconGrayedOut,
                                   ImageResource_t eIconFocussed)
{
    ReplaceIcon(m_eIconFocussed, eIconFocussed);
    ReplaceIcon(m_eIconHighlighted, eIconHighlighted);
    ReplaceIcon(m_eIconPressed, eIconPressed);
    ReplaceIcon(m_eIconNormal, eIconNormal);
    ReplaceIcon(m_eIconGrayedOut, eIconGrayedOut);
}

void CGUIIconButton::GetIconImages(ImageResource_t& reIconNormal, ImageResource_t& reIconPressed,
                                   ImageResource_t& reIconHighlighted, ImageResource_t& reIconGrayedOut,
                                   ImageResource_t& reIconFocussed) const
{
    reIconNormal = m_eIconNormal;
    reIconPressed = m_eIconPressed;
    reIconHighlighted = m_eIconHighlighted;
    reIconGrayedOut = m_eIconGrayedOut;
    reIconFocussed = m_eIconFocussed;
}

void CGUIIconButton::SetIconPos(const float& vIconPosX, const float& vIconPosY)
{
    m_vIconPosX = vIconPosX;
    m_vIconPosY = vIconPosY;
}

void CGUIIconButton::GetIconPos(float& rvIconPosX, float& rvIconPosY) const
{
    rvIconPosX = m_vIconPosX;
    rvIconPosY = m_vIconPosY;
}

// --- drawing ------------------------------------------------------------------------------------

ImageResource_t CGUIIconButton::StateIcon() const
{
    // The first matching state wins: a button that is both pressed and focussed shows the pressed
    // icon, and a grayed out button that is highlighted shows the highlighted one.
    if (IsPressed())
    {
        return m_eIconPressed;
    }
    if (IsHighlighted())
    {
        return m_eIconHighlighted;
    }
    if (m_bIsGrayedOut)
    {
        return m_eIconGrayedOut;
    }
    if (IsFocussed())
    {
        return m_eIconFocussed;
    }
    return m_eIconNormal;
}

bool CGUIIconButton::DoDraw()
{
    // The base's result is ignored; the icon is drawn over whatever the base drew.
    CGUIButton::DoDraw();
    const ImageResource_t eIcon = StateIcon();
    if (eIcon == DUMMY_IMAGE)
    {
        // A state without an icon draws only the base, even when other states have icons.
        return true;
    }
    // In the icon's own size, above the label; only the drawing pass clips it.
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Width and height are the image's own pixel size, so the icon is not scaled; a button at 100,
    // 40 with icon position 8, 4 puts the icon's corner at 108, 44.
    rkGfx.BlitImgExt(eIcon, GetAbsXPos() + m_vIconPosX, GetAbsYPos() + m_vIconPosY,
                     static_cast<float>(rkGfx.GetImgWidth(eIcon)), static_cast<float>(rkGfx.GetImgHeight(eIcon)),
                     false, m_ubIconAlpha);
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIIconButton::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUIICONBUTTON_CLASS_VERSION, GUIICONBUTTON_CLASS_MIN_VERSION);
    // The icons, place and alpha are taken over only once the whole button
    // was read, so that a stream that fails halfway changes no request count.
    ImageResource_t eNormal, eHighlighted, ePressed, eGrayedOut, eFocussed;
    float vPosX = 0.0f;
    float vPosY = 0.0f;
    int iAlpha = 255;
    // From version 3 on, the base comes first and the icon block is wrapped in its own comment
    // tags.
    if (uiVersion >= 3)
    {
        CGUIButton::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_ICONBUTTON);
        vPosX = rkReader.ReadFloat(XMLTAG_ICONPOSX);
        vPosY = rkReader.ReadFloat(XMLTAG_ICONPOSY);
        eNormal = rkReader.ReadImageID(XMLTAG_ICONIDNORMAL);
        eHighlighted = rkReader.ReadImageID(XMLTAG_ICONIDHIGHLIGHTED);
        ePressed = rkReader.ReadImageID(XMLTAG_ICONIDPRESSED);
        eGrayedOut = rkReader.ReadImageID(XMLTAG_ICONIDGRAYEDOUT);
        eFocussed = rkReader.ReadImageID(XMLTAG_ICONIDFOCUSSED);
        iAlpha = rkReader.ReadInt(XMLTAG_ICONALPHA);
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_ICONBUTTON);
    }
    else
    {
        // Older streams hold the icon fields before the base, without comment tags, under the old
        // tags and in another order.
        vPosX = rkReader.ReadFloat(XMLTAG_ICONPOSX);
        vPosY = rkReader.ReadFloat(XMLTAG_ICONPOSY);
        ePressed = rkReader.ReadImageID(cpcIconPressedV2);
        eNormal = rkReader.ReadImageID(cpcIconNormalV2);
        eFocussed = rkReader.ReadImageID(cpcIconFocussedV2);
        eGrayedOut = rkReader.ReadImageID(cpcIconGreyedOutV2);
        eHighlighted = rkReader.ReadImageID(cpcIconHighlightedV2);
        iAlpha = rkReader.ReadInt(XMLTAG_ICONALPHA);
        // The base is read last here, to match that older layout.
        CGUIButton::ReadFromStream();
    }
    m_vIconPosX = FiniteOrZero(vPosX);
    m_vIconPosY = FiniteOrZero(vPosY);
    // An alpha beyond a byte keeps its low byte, as older designers stored it.
    m_ubIconAlpha = static_cast<unsigned char>(iAlpha);
    // ReplaceIcon skips unchanged IDs, so reading the same icons again keeps the request counts as
    // they are.
    ReplaceIcon(m_eIconFocussed, eFocussed);
    ReplaceIcon(m_eIconGrayedOut, eGrayedOut);
    ReplaceIcon(m_eIconHighlighted, eHighlighted);
    ReplaceIcon(m_eIconNormal, eNormal);
    ReplaceIcon(m_eIconPressed, ePressed);
}

void CGUIIconButton::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always written in the version-3 layout: the base first, then the icon block between its
    // tags.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_ICONBUTTON, GUIICONBUTTON_CLASS_VERSION);
    CGUIButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_ICONBUTTON);
    rkWriter.WriteFloat(m_vIconPosX, XMLTAG_ICONPOSX);
    rkWriter.WriteFloat(m_vIconPosY, XMLTAG_ICONPOSY);
    rkWriter.WriteImageID(m_eIconNormal, XMLTAG_ICONIDNORMAL);
    rkWriter.WriteImageID(m_eIconHighlighted, XMLTAG_ICONIDHIGHLIGHTED);
    rkWriter.WriteImageID(m_eIconPressed, XMLTAG_ICONIDPRESSED);
    rkWriter.WriteImageID(m_eIconGrayedOut, XMLTAG_ICONIDGRAYEDOUT);
    rkWriter.WriteImageID(m_eIconFocussed, XMLTAG_ICONIDFOCUSSED);
    // The alpha is written as an int so that ReadInt reads it back.
    rkWriter.WriteInt(static_cast<int>(m_ubIconAlpha), XMLTAG_ICONALPHA);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_ICONBUTTON);
    WriteStreamingFooter(bWriteClassID);
}
