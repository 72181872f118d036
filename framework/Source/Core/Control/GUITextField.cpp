/*
 * Draws a text field over an optional background image stretched as a nine-patch, and keeps that
 * image requested from the resource manager for as long as the field holds it. The constructors
 * request the image once through InitImage. Copies, assignment and streaming switch it through
 * SetBackgroundImage or NGUIHeldImages::Replace, and the destructor frees it only while a resource
 * manager still exists. DoDraw falls back to the base drawing when the handle is DUMMY_IMAGE.
 * Version 2 streams write the base field first and then the image and borders inside comment tags;
 * versions 1 and below read the image before the base.
 */
#include "GUITextField.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Shortcut to the singleton's resource manager; only the destructor checks that one exists before
// using it.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
} // namespace

// No image is requested here; the handle stays DUMMY_IMAGE, which DoDraw treats as having no
// image.
CGUITextField::CGUITextField() : CGUIBaseTextField(), m_eBackgroundImg(DUMMY_IMAGE)
{
    SetXMLTag(XMLTAG_TEXTFIELD);
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                             const float& vHeight, const Zov_String& kText, const bool& bMultiLine,
                             const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, vX, vY, vWidth, vHeight, kText, bMultiLine, 0u, eID), m_eBackgroundImg(DUMMY_IMAGE)
{
    // The member starts at DUMMY_IMAGE and InitImage takes the given handle directly, requesting
    // it once; nothing is freed because nothing was held yet.
    InitImage(eBackgroundImg);
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                             const bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText, bMultiLine,
                    eBackgroundImg, eID)
{
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                             const float& vHeight, const TextResource_t& eTextID, const bool& bMultiLine,
                             const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, vX, vY, vWidth, vHeight, eTextID, bMultiLine, 0u, eID),
      m_eBackgroundImg(DUMMY_IMAGE)
{
    InitImage(eBackgroundImg);
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                             const bool& bMultiLine, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eTextID, bMultiLine,
                    eBackgroundImg, eID)
{
}

CGUITextField::CGUITextField(const CGUITextField& rkOther) : CGUIBaseTextField(rkOther), m_eBackgroundImg(DUMMY_IMAGE)
{
    // Starting from DUMMY_IMAGE lets SetBackgroundImage give this copy its own request for the
    // source's image, unless the source also holds DUMMY_IMAGE.
    SetBackgroundImage(rkOther.m_eBackgroundImg);
}

CGUITextField& CGUITextField::operator=(const CGUITextField& rkOther)
{
    // On self-assignment neither the base nor the image request changes.
    if (this != &rkOther)
    {
        CGUIBaseTextField::operator=(rkOther);
        SetBackgroundImage(rkOther.m_eBackgroundImg);
    }
    return *this;
}

CGUITextField::~CGUITextField()
{
    // The free is skipped when the component manager has no resource manager any more.
    if (CGUIComponentManager::GetInstance().HasResourceManager())
    {
        Resources().FreeImageResource(m_eBackgroundImg);
    }
    m_eBackgroundImg = DUMMY_IMAGE;
}

void CGUITextField::InitImage(const ImageResource_t& eImage)
{
    m_eBackgroundImg = eImage;
    // The handle is requested even when it is DUMMY_IMAGE, so each constructor request is matched
    // by the destructor's free.
    Resources().RequestImageResource(eImage);
    SetXMLTag(XMLTAG_TEXTFIELD);
}

void CGUITextField::SetBackgroundImage(const ImageResource_t& eImage)
{
    // The same handle again gives no free and request pair and no redraw.
    if (eImage == m_eBackgroundImg)
    {
        return;
    }
    NGUIHeldImages::Replace({&m_eBackgroundImg}, {eImage});
    InvalidateArea();
}

bool CGUITextField::DoDraw()
{
    // DUMMY_IMAGE means no image, so the base draws its own background and text.
    if (m_eBackgroundImg == DUMMY_IMAGE)
    {
        return CGUIBaseTextField::DoDraw();
    }
    // The image is stretched over the visible area in absolute coordinates, split by the
    // nine-patch borders, at full alpha.
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(
        m_eBackgroundImg,
        CGUIRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPos() + GetVisibleWidth(), GetAbsYPos() + GetVisibleHeight()),
        m_kNinePatch, 255);
    // The field may have no text object; then only the image is drawn.
    if (m_pkText != nullptr)
    {
        m_pkText->PrintText();
    }
    return true;
}

void CGUITextField::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(TEXTFIELD_CLASS_VERSION, 0);
    // The image and the borders are taken over only once the whole field
    // was read, so a stream that fails halfway changes no request count.
    ImageResource_t eImage = DUMMY_IMAGE;
    CGUINinePatch kNinePatch;
    // For versions 1 and below the image comes before the base field and no borders are stored, so
    // kNinePatch keeps its default borders.
    if (uiVersion <= 1)
    {
        eImage = rkReader.ReadImageID(XMLTAG_BACKGROUNDIMAGE);
        CGUIBaseTextField::ReadFromStream();
    }
    else
    {
        CGUIBaseTextField::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_TEXTFIELD);
        eImage = rkReader.ReadImageID(XMLTAG_BACKGROUNDIMAGE);
        kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_TEXTFIELD);
    }
    // Only now is the held image switched, after every field has been read.
    NGUIHeldImages::Replace({&m_eBackgroundImg}, {eImage});
    m_kNinePatch = kNinePatch;
}

void CGUITextField::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TEXTFIELD, TEXTFIELD_CLASS_VERSION);
    // false: the base writes no class id of its own, because this header already carries it.
    CGUIBaseTextField::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_TEXTFIELD);
    rkWriter.WriteImageID(m_eBackgroundImg, XMLTAG_BACKGROUNDIMAGE);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_TEXTFIELD);
    WriteStreamingFooter(bWriteClassID);
}
