/*
 * Draws a text input field as one of four images stretched as a nine-patch over its visible area,
 * picked by the field's state, and streams those images with the base field. Each held image ID
 * other than DUMMY_IMAGE stands for a request on the resource manager. SetImages and ReplaceImage
 * move those requests as IDs change, and FreeImages gives them back in Init and the destructor.
 * Copying, assignment and ReadFromStream all go through SetImages, so each field keeps its own
 * count. Init applies the global standard-images property and the nine-patch insets when a field
 * is built with a parent.
 */
#include "GUIInputField.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}

/// The edit control's distance from the edges of a field with standard images.
const float cvStandardBorder = 10.0f;
// Inset of each nine-patch edge that Init gives every field, whether it uses the standard images
// or not.
const unsigned int cuiNinePatchBorder = 10;
} // namespace

// Skips Init: the field holds no images and keeps an unassigned nine-patch until ReadFromStream or
// the caller fills them.
CGUIInputField::CGUIInputField()
    : CGUIBaseInputField(), m_kNinePatch(), m_eNormal(DUMMY_IMAGE), m_eHighlighted(DUMMY_IMAGE),
      m_eGrayedOut(DUMMY_IMAGE), m_eFocussed(DUMMY_IMAGE)
{
    SetXMLTag(XMLTAG_INPUTFIELD);
}

CGUIInputField::CGUIInputField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                               const float& vHeight, const Zov_String& rkText,
                               CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIBaseInputField(pkParent, vX, vY, vWidth, vHeight, rkText, eAcceptedChars, eID), m_kNinePatch(),
      m_eNormal(DUMMY_IMAGE), m_eHighlighted(DUMMY_IMAGE), m_eGrayedOut(DUMMY_IMAGE), m_eFocussed(DUMMY_IMAGE)
{
    // Runs after the base constructor, so the border width that Init sets applies to the edit
    // control the base field already built.
    Init();
}

CGUIInputField::CGUIInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& rkText,
                               CGUIEdit::AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIInputField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), rkText,
                     eAcceptedChars, eID)
{
}

CGUIInputField::CGUIInputField(const CGUIInputField& rkOther)
    : CGUIBaseInputField(rkOther), m_kNinePatch(), m_eNormal(DUMMY_IMAGE), m_eHighlighted(DUMMY_IMAGE),
      m_eGrayedOut(DUMMY_IMAGE), m_eFocussed(DUMMY_IMAGE)
{
    // Init places the edit control as a new field would; the source's
    // borders come with the copied edit control, so they are put back.
    const float vLeft = GetBorderWidthLeft(), vRight = GetBorderWidthRight();
    const float vTop = GetBorderWidthTop(), vBottom = GetBorderWidthBottom();
    Init();
    SetBorderWidths(vLeft, vRight, vTop, vBottom);
    // Goes through SetImages rather than copying the IDs, so this field takes its own request for
    // each image the source holds.
    SetImages(rkOther.m_eNormal, rkOther.m_eHighlighted, rkOther.m_eFocussed, rkOther.m_eGrayedOut);
    m_kNinePatch = rkOther.m_kNinePatch;
}

CGUIInputField& CGUIInputField::operator=(const CGUIInputField& rkOther)
{
    if (this != &rkOther)
    {
        CGUIBaseInputField::operator=(rkOther);
        // Only states whose ID differs are requested and freed, so an image both fields share
        // keeps its request count.
        SetImages(rkOther.m_eNormal, rkOther.m_eHighlighted, rkOther.m_eFocussed, rkOther.m_eGrayedOut);
        m_kNinePatch = rkOther.m_kNinePatch;
    }
    return *this;
}

CGUIInputField::~CGUIInputField()
{
    // Gives back this field's requests; a copy keeps its own, as it requested them separately.
    FreeImages();
}

void CGUIInputField::Init()
{
    // Gives back any held images first, so calling Init on a field that already has images does
    // not leave their requests behind.
    FreeImages();
    // Without the property the images stay DUMMY_IMAGE and the edit control's borders are left as
    // the base field set them.
    if (Manager().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
        SetBorderWidth(cvStandardBorder);
    }
    m_kNinePatch.Assign(cuiNinePatchBorder, cuiNinePatchBorder, cuiNinePatchBorder, cuiNinePatchBorder);
    SetXMLTag(XMLTAG_INPUTFIELD);
}

void CGUIInputField::FreeImages()
{
    // Each ID goes with its request, so that nothing can free it twice.
    ImageResource_t* apeHeld[] = {&m_eNormal, &m_eHighlighted, &m_eGrayedOut, &m_eFocussed};
    const bool bResources = Manager().HasResourceManager();
    for (ImageResource_t* peHeld : apeHeld)
    {
        const ImageResource_t eImage = *peHeld;
        *peHeld = DUMMY_IMAGE;
        // With no resource manager the IDs are only cleared and nothing is freed.
        if (bResources)
        {
            Manager().GetResourceManager().FreeImageResource(eImage);
        }
    }
}

void CGUIInputField::ReplaceImage(ImageResource_t& reHeld, const ImageResource_t& eImage)
{
    // An unchanged ID moves no count, e.g. SetImages with the current four IDs does nothing.
    if (reHeld == eImage)
    {
        return;
    }
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    // The new image is requested before the old one is freed, and the member is updated in
    // between, so a failing free leaves the new ID held.
    rkResources.RequestImageResource(eImage);
    const ImageResource_t eOld = reHeld;
    reHeld = eImage;
    rkResources.FreeImageResource(eOld);
}

void CGUIInputField::SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                               const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut)
{
    ReplaceImage(m_eNormal, eNormal);
    ReplaceImage(m_eHighlighted, eHighlighted);
    ReplaceImage(m_eFocussed, eFocussed);
    ReplaceImage(m_eGrayedOut, eGrayedOut);
}

void CGUIInputField::GetImages(ImageResource_t& reNormal, ImageResource_t& reHighlighted,
                               ImageResource_t& reFocussed, ImageResource_t& reGrayedOut) const
{
    reNormal = m_eNormal;
    reHighlighted = m_eHighlighted;
    reFocussed = m_eFocussed;
    reGrayedOut = m_eGrayedOut;
}

void CGUIInputField::SetStandardImages()
{
    SetImages(IMG_STDCTRL_INPUTFIELD_STANDARD, IMG_STDCTRL_INPUTFIELD_HIGHLIGHTED, IMG_STDCTRL_INPUTFIELD_FOCUSSED,
              IMG_STDCTRL_INPUTFIELD_GRAYEDOUT);
}

ImageResource_t CGUIInputField::StateImage() const
{
    // Highlight wins only while the edit control is not editing: highlighted and focussed with an
    // unfocussed edit draws m_eHighlighted, the same with a focussed edit falls through to
    // m_eFocussed. Grayed out counts only when neither applies.
    if (IsHighlighted() && (m_pkEdit == nullptr || !m_pkEdit->IsFocussed()))
    {
        return m_eHighlighted;
    }
    if (IsFocussed())
    {
        return m_eFocussed;
    }
    if (m_bIsGrayedOut)
    {
        return m_eGrayedOut;
    }
    return m_eNormal;
}

bool CGUIInputField::DoDraw()
{
    const ImageResource_t eImage = StateImage();
    // A state without image draws nothing, yet the method still reports success.
    if (eImage != DUMMY_IMAGE)
    {
        const float vX = GetAbsXPos();
        const float vY = GetAbsYPos();
        // Covers the visible width and height, not the full size, starting at the absolute
        // position.
        Manager().GetGfxWrap().BlitImgNinePatch(
            eImage, CGUIRect(vX, vY, vX + m_vWidthVisible, vY + m_vHeightVisible), m_kNinePatch, 255);
    }
    return true;
}

void CGUIInputField::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int v = ReadStreamingHeader(INPUTFIELD_CLASS_VERSION, INPUTFIELD_CLASS_MINVERSION);
    // The images and the nine-patch are taken over only once the whole
    // field was read, so that a stream that fails halfway changes no
    // request count.
    ImageResource_t eNormal, eHighlighted, eGrayedOut, eFocussed;
    CGUINinePatch kNinePatch;
    // Version 4 mirrors WriteToStream: base field first, then the tagged images and nine-patch.
    // Version 3 has the images first, the normal one under the standard tag, and the base field
    // last.
    if (v >= 4)
    {
        CGUIBaseInputField::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_INPUTFIELD);
        eNormal = rkReader.ReadImageID(XMLTAG_IMAGEID_NORMAL);
        eHighlighted = rkReader.ReadImageID(XMLTAG_IMAGEID_HIGHLIGHTED);
        eGrayedOut = rkReader.ReadImageID(XMLTAG_IMAGEID_GRAYEDOUT);
        eFocussed = rkReader.ReadImageID(XMLTAG_IMAGEID_FOCUSSED);
        kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_INPUTFIELD);
    }
    else
    {
        eNormal = rkReader.ReadImageID(XMLTAG_IMAGEID_STANDARD);
        eFocussed = rkReader.ReadImageID(XMLTAG_IMAGEID_FOCUSSED);
        eGrayedOut = rkReader.ReadImageID(XMLTAG_IMAGEID_GRAYEDOUT);
        eHighlighted = rkReader.ReadImageID(XMLTAG_IMAGEID_HIGHLIGHTED);
        kNinePatch.ReadFromStream();
        CGUIBaseInputField::ReadFromStream();
    }
    SetImages(eNormal, eHighlighted, eFocussed, eGrayedOut);
    m_kNinePatch = kNinePatch;
}

void CGUIInputField::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the current version's order, which the version-4 branch of ReadFromStream
    // reads back.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_INPUTFIELD, INPUTFIELD_CLASS_VERSION);
    CGUIBaseInputField::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_INPUTFIELD);
    rkWriter.WriteImageID(m_eNormal, XMLTAG_IMAGEID_NORMAL);
    rkWriter.WriteImageID(m_eHighlighted, XMLTAG_IMAGEID_HIGHLIGHTED);
    rkWriter.WriteImageID(m_eGrayedOut, XMLTAG_IMAGEID_GRAYEDOUT);
    rkWriter.WriteImageID(m_eFocussed, XMLTAG_IMAGEID_FOCUSSED);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_INPUTFIELD);
    WriteStreamingFooter(bWriteClassID);
}
