/*
 * Draws a check box as one of ten state images, picked by selected state and visual state and
 * stretched as a nine-patch into the icon rectangle, and streams those images with the box.
 * CGUICheckBoxImages holds the ten image IDs and keeps one resource-manager request per held ID:
 * Set requests the new IDs before it frees the old ones, Free drops each ID, and Read fills only a
 * caller's array so nothing held changes until Set. CGUICheckBox builds on the base check box,
 * takes the standard images in Init when the global property asks for them, and hands its set to
 * the static DrawStateImage, which the image radio button shares. Streams are written in
 * FIELD_ORDER; streams older than version 2 are read in PARAMETER_ORDER and before the base
 * fields.
 */
#include "GUICheckBox.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
/// The field tags by slot (the order of CGUICheckBoxImages::Slot_t).
CGUICheckBoxImages::Tags_t apcImageTags = {
    "SelectedImageIDFocussed",    "SelectedImageIDHighlighted",    "SelectedImageIDPressed",
    "SelectedImageIDNormal",      "SelectedImageIDGrayedOut",      "NotSelectedImageIDFocussed",
    "NotSelectedImageIDHighlighted", "NotSelectedImageIDPressed", "NotSelectedImageIDNormal",
    "NotSelectedImageIDGrayedOut"};
} // namespace

// --- the ten images -----------------------------------------------------------------------------

CGUICheckBoxImages::CGUICheckBoxImages()
{
    // Only DUMMY_IMAGE, with no requests, so the destructor's Free has nothing to release for a
    // set that was never Set.
    SetDummy();
}

CGUICheckBoxImages::~CGUICheckBoxImages()
{
    Free();
}

void CGUICheckBoxImages::Set(const Images_t& aeImages)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    Images_t aeOld;
    // All new IDs are requested in this loop before any old one is freed in the next: a slot that
    // keeps image A goes from one request to two and back to one, so A is never unloaded between
    // the two loops.
    for (unsigned int i = 0; i < NOF_IMAGES; ++i)
    {
        rkResources.RequestImageResource(aeImages[i]);
        // The old IDs are kept aside so the second loop frees exactly what was held before, slot
        // by slot.
        aeOld[i] = m_aeImages[i];
        m_aeImages[i] = aeImages[i];
    }
    for (unsigned int i = 0; i < NOF_IMAGES; ++i)
    {
        rkResources.FreeImageResource(aeOld[i]);
    }
}

void CGUICheckBoxImages::Set(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                             const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                             const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                             const ImageResource_t& eNotSelectedHighlighted,
                             const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedNormal,
                             const ImageResource_t& eNotSelectedGrayedOut)
{
    // Packed in slot order, so each array index equals the Slot_t value of its parameter.
    const Images_t aeImages = {eSelectedFocussed,    eSelectedHighlighted,    eSelectedPressed,
                               eSelectedNormal,      eSelectedGrayedOut,      eNotSelectedFocussed,
                               eNotSelectedHighlighted, eNotSelectedPressed, eNotSelectedNormal,
                               eNotSelectedGrayedOut};
    Set(aeImages);
}

void CGUICheckBoxImages::Free()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Asked once before the loop: without a resource manager the IDs are only dropped, and every
    // slot still ends at DUMMY_IMAGE.
    const bool bResources = rkManager.HasResourceManager();
    for (ImageResource_t& reHeld : m_aeImages)
    {
        // Each ID goes with its request, so that nothing can free it twice.
        const ImageResource_t eImage = reHeld;
        reHeld = DUMMY_IMAGE;
        if (bResources)
        {
            rkManager.GetResourceManager().FreeImageResource(eImage);
        }
    }
}

void CGUICheckBoxImages::SetDummy()
{
    // Overwrites the slots without freeing, so any requests held before are not released here.
    for (ImageResource_t& reHeld : m_aeImages)
    {
        reHeld = DUMMY_IMAGE;
    }
}

ImageResource_t CGUICheckBoxImages::ForState(bool bSelected, bool bPressed, bool bHighlighted, bool bFocussed,
                                             bool bGrayedOut) const
{
    // The slots are laid out as five selected states, then the same five not selected, so the base
    // is 0 or 5 and the visual state adds the offset of its SELECTED_ slot, 0 to 4.
    const unsigned int uiBase = bSelected ? SELECTED_FOCUSSED : NOTSELECTED_FOCUSSED;
    // Example: not selected and pressed gives 5 + SELECTED_PRESSED (2) = 7, NOTSELECTED_PRESSED;
    // with no flag set the offset stays SELECTED_NORMAL (3), giving slot 3 or 8.
    unsigned int uiState = SELECTED_NORMAL;
    if (bPressed)
    {
        uiState = SELECTED_PRESSED;
    }
    else if (bHighlighted)
    {
        uiState = SELECTED_HIGHLIGHTED;
    }
    else if (bFocussed)
    {
        uiState = SELECTED_FOCUSSED;
    }
    else if (bGrayedOut)
    {
        uiState = SELECTED_GRAYEDOUT;
    }
    return m_aeImages[uiBase + uiState];
}

void CGUICheckBoxImages::Write(const Slot_t (&aeSlots)[NOF_IMAGES], const Tags_t& apcTags) const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Fields go out in the order of aeSlots, but each takes the tag of its own slot, so
    // FIELD_ORDER writes SELECTED_NORMAL first under that slot's tag.
    for (Slot_t eSlot : aeSlots)
    {
        rkWriter.WriteImageID(m_aeImages[eSlot], apcTags[eSlot]);
    }
}

void CGUICheckBoxImages::Read(Images_t& aeImages, const Slot_t (&aeSlots)[NOF_IMAGES], const Tags_t& apcTags)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    for (Slot_t eSlot : aeSlots)
    {
        // Only the caller's array is filled; held images and request counts change later, when the
        // caller hands the array to Set.
        aeImages[eSlot] = rkReader.ReadImageID(apcTags[eSlot]);
    }
}

// --- the image check box ------------------------------------------------------------------------

CGUICheckBox::CGUICheckBox() : CGUIBaseCheckBox(), m_kImages(), m_kNinePatch()
{
    // Runs after the members are built, so the image set already holds DUMMY_IMAGE when Init
    // clears it again.
    Init();
}

CGUICheckBox::CGUICheckBox(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, const bool& bSelected, const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(pkParent, vX, vY, vWidth, vHeight, bSelected, eID), m_kImages(), m_kNinePatch()
{
    Init();
}

CGUICheckBox::CGUICheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                           const ObjectHandle_t& eID)
    : CGUICheckBox(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), bSelected, eID)
{
}

// Images start empty and CopyAttributes then requests the source's images through Set, so source
// and copy each hold their own requests.
CGUICheckBox::CGUICheckBox(const CGUICheckBox& rkOther) : CGUIBaseCheckBox(rkOther), m_kImages(), m_kNinePatch()
{
    CopyAttributes(rkOther);
}

CGUICheckBox& CGUICheckBox::operator=(const CGUICheckBox& rkOther)
{
    if (this != &rkOther)
    {
        CGUIBaseCheckBox::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUICheckBox::~CGUICheckBox()
{
    // Releases this box's requests while the members are still alive.
    DeInit();
}

void CGUICheckBox::Init()
{
    SetXMLTag(XMLTAG_CHECKBOX);
    // Clears the slots without freeing, then requests the standard images when the global property
    // is on; otherwise the box draws only its label until images are set.
    SetDummyImages();
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    // Every new box starts with the nine-patch 0, 0, 0, 0, which streams before version 3 leave in
    // place.
    m_kNinePatch.Assign(0, 0, 0, 0);
}

void CGUICheckBox::CopyAttributes(const CGUICheckBox& rkSource)
{
    // Set requests the source's images before it frees this box's, so copying from a box that
    // shares images never drops a count to zero in between.
    m_kImages.Set(rkSource.m_kImages.GetAll());
    m_kNinePatch = rkSource.m_kNinePatch;
}

void CGUICheckBox::SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                             const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                             const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                             const ImageResource_t& eNotSelectedHighlighted,
                             const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedNormal,
                             const ImageResource_t& eNotSelectedGrayedOut)
{
    m_kImages.Set(eSelectedFocussed, eSelectedHighlighted, eSelectedPressed, eSelectedNormal, eSelectedGrayedOut,
                  eNotSelectedFocussed, eNotSelectedHighlighted, eNotSelectedPressed, eNotSelectedNormal,
                  eNotSelectedGrayedOut);
}

void CGUICheckBox::SetStandardImages()
{
    SetImages(IMG_STDCTRL_CHECKBOX_SELECTED_FOCUSSED, IMG_STDCTRL_CHECKBOX_SELECTED_HIGHLIGHTED,
              IMG_STDCTRL_CHECKBOX_SELECTED_PRESSED, IMG_STDCTRL_CHECKBOX_SELECTED_NORMAL,
              IMG_STDCTRL_CHECKBOX_SELECTED_GRAYEDOUT, IMG_STDCTRL_CHECKBOX_NOTSELECTED_FOCUSSED,
              IMG_STDCTRL_CHECKBOX_NOTSELECTED_HIGHLIGHTED, IMG_STDCTRL_CHECKBOX_NOTSELECTED_PRESSED,
              IMG_STDCTRL_CHECKBOX_NOTSELECTED_NORMAL, IMG_STDCTRL_CHECKBOX_NOTSELECTED_GRAYEDOUT);
}

// --- drawing ------------------------------------------------------------------------------------

void CGUICheckBox::DrawStateImage(const CGUIBaseCheckBox& rkBox, const CGUICheckBoxImages& rkImages,
                                  const CGUINinePatch& rkNinePatch, const CGUIRect& kAbsIconRect)
{
    // Focus goes before grayed out here.
    const ImageResource_t eImage = rkImages.ForState(rkBox.IsSelected(), rkBox.IsPressed(), rkBox.IsHighlighted(),
                                                     rkBox.IsFocussed(), rkBox.IsGrayedOut());
    // A state without image draws nothing here, and DoDraw still prints the label.
    if (eImage != DUMMY_IMAGE)
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(eImage, kAbsIconRect, rkNinePatch, 255);
    }
}

bool CGUICheckBox::DoDraw()
{
    // The image is drawn before the label; DoDraw reports true whether or not a state image
    // existed.
    DrawStateImage(*this, m_kImages, m_kNinePatch, AbsoluteIconRect());
    PrintLabelBesideIcon();
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUICheckBox::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Accepts versions from 0 up to GUICHECKBOX_CLASS_VERSION; the version read picks the field
    // layout below.
    const unsigned int uiVersion = ReadStreamingHeader(GUICHECKBOX_CLASS_VERSION, 0);
    // The images and the nine-patch are taken over only once the whole box
    // was read, so that a stream that fails halfway changes no request count.
    CGUICheckBoxImages::Images_t aeImages;
    // Starts from the current nine-patch, so version 2 streams, which carry none, leave it
    // unchanged.
    CGUINinePatch kNinePatch(m_kNinePatch);
    if (uiVersion >= 2)
    {
        // From version 2 the base fields come first and the images sit between this box's comment
        // tags in FIELD_ORDER; version 3 adds the nine-patch after them.
        CGUIBaseCheckBox::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_CHECKBOX);
        CGUICheckBoxImages::Read(aeImages, CGUICheckBoxImages::FIELD_ORDER, apcImageTags);
        if (uiVersion >= 3)
        {
            kNinePatch.ReadFromStream();
        }
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_CHECKBOX);
    }
    else
    {
        // Before version 2 the images came first, in the order of Set's parameters, and the base
        // fields followed with no comment tags.
        CGUICheckBoxImages::Read(aeImages, CGUICheckBoxImages::PARAMETER_ORDER, apcImageTags);
        CGUIBaseCheckBox::ReadFromStream();
    }
    // Only here does the box change: Set requests the read images and frees the held ones.
    m_kImages.Set(aeImages);
    m_kNinePatch = kNinePatch;
}

void CGUICheckBox::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writes always use the current version 3 layout, which ReadFromStream reads in its first
    // branch.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CHECKBOX, GUICHECKBOX_CLASS_VERSION);
    CGUIBaseCheckBox::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_CHECKBOX);
    // Same order and tags that the version 2 and later branch of ReadFromStream reads back.
    m_kImages.Write(CGUICheckBoxImages::FIELD_ORDER, apcImageTags);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_CHECKBOX);
    WriteStreamingFooter(bWriteClassID);
}
