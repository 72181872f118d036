/*
 * Gives the image radio button its ten state images and its nine-patch, and moves both through the
 * stream. Every constructor path except the copy runs InitImages: XML tag, a 0, 0, 0, 0
 * nine-patch, dummy images, then the standard set if asked for. DoDraw hands the images, the
 * nine-patch and the icon rectangle to the check box's state-image drawing, then prints the label.
 * ReadFromStream reads into locals and commits only at its end. It accepts two layouts: below
 * version 2, the old tags come before the base data; from version 2, the base data comes first.
 * WriteToStream always writes the version 3 layout.
 */
#include "GUIRadioButton.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
/// The field tags by slot (the order of CGUICheckBoxImages::Slot_t).
CGUICheckBoxImages::Tags_t apcImageTags = {
    "SelectedIDFocussed",    "SelectedIDHighlighted",    "SelectedIDPressed",    "SelectedIDNormal",
    "SelectedIDGrayedOut",   "NotSelectedIDFocussed",    "NotSelectedIDHighlighted", "NotSelectedIDPressed",
    "NotSelectedIDNormal",   "NotSelectedIDGrayedOut"};

/// The tags of the first two versions, named after the standard images.
CGUICheckBoxImages::Tags_t apcOldImageTags = {
    "IMG_STDCTRL_RB_SELECTED_FOCUSSED",      "IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED",
    "IMG_STDCTRL_RB_SELECTED_PRESSED",       "IMG_STDCTRL_RB_SELECTED_NORMAL",
    "IMG_STDCTRL_RB_SELECTED_GRAYEDOUT",     "IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED",
    "IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED", "IMG_STDCTRL_RB_NOTSELECTED_PRESSED",
    "IMG_STDCTRL_RB_NOTSELECTED_NORMAL",     "IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT"};
} // namespace

CGUIRadioButton::CGUIRadioButton() : CGUIBaseRadioButton(), m_kImages(), m_kNinePatch()
{
    // False: a default-constructed button stays without images, whatever
    // GUI_PROP_USE_STANDARD_IMAGES says.
    InitImages(false);
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkRbGroup, const float& vX, const float& vY,
                                 const float& vWidth, const float& vHeight, const bool& bSelected,
                                 const ObjectHandle_t& eID)
    : CGUIBaseRadioButton(pkRbGroup, vX, vY, vWidth, vHeight, bSelected, eID), m_kImages(), m_kNinePatch()
{
    // The standard images are taken only when the global property is also true.
    InitImages(true);
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkRbGroup, const CGUIRect& kRect, const bool& bSelected,
                                 const ObjectHandle_t& eID)
    : CGUIRadioButton(pkRbGroup, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), bSelected, eID)
{
}

CGUIRadioButton::CGUIRadioButton(const CGUIRadioButton& rkOther)
    : CGUIBaseRadioButton(rkOther), m_kImages(), m_kNinePatch()
{
    // Only the images are copied; the nine-patch keeps its default-constructed state, and
    // InitImages does not run here.
    CopyAttributes(rkOther);
}

CGUIRadioButton& CGUIRadioButton::operator=(const CGUIRadioButton& rkOther)
{
    // Self-assignment skips both steps, so the image set is never handed to itself.
    if (this != &rkOther)
    {
        CGUIBaseRadioButton::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIRadioButton::~CGUIRadioButton()
{
    // Only the ten images are freed; the nine-patch is not touched.
    DeInit();
}

void CGUIRadioButton::InitImages(bool bStandard)
{
    SetXMLTag(XMLTAG_RADIOBUTTON);
    m_kNinePatch.Assign(0, 0, 0, 0);
    // Dummies come first without freeing, so that SetStandardImages, which frees the held set,
    // finds a set it can release.
    SetDummyImages();
    if (bStandard &&
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
}

void CGUIRadioButton::CopyAttributes(const CGUIRadioButton& rkSource)
{
    // The set is handed over through Set, which requests the source's images for this button and
    // frees the ones held.
    m_kImages.Set(rkSource.m_kImages.GetAll());
}

void CGUIRadioButton::SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                                const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                                const ImageResource_t& eSelectedGrayedOut,
                                const ImageResource_t& eNotSelectedFocussed,
                                const ImageResource_t& eNotSelectedHighlighted,
                                const ImageResource_t& eNotSelectedPressed,
                                const ImageResource_t& eNotSelectedNormal,
                                const ImageResource_t& eNotSelectedGrayedOut)
{
    m_kImages.Set(eSelectedFocussed, eSelectedHighlighted, eSelectedPressed, eSelectedNormal, eSelectedGrayedOut,
                  eNotSelectedFocussed, eNotSelectedHighlighted, eNotSelectedPressed, eNotSelectedNormal,
                  eNotSelectedGrayedOut);
}

void CGUIRadioButton::SetStandardImages()
{
    SetImages(IMG_STDCTRL_RB_SELECTED_FOCUSSED, IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED, IMG_STDCTRL_RB_SELECTED_PRESSED,
              IMG_STDCTRL_RB_SELECTED_NORMAL, IMG_STDCTRL_RB_SELECTED_GRAYEDOUT, IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED,
              IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED, IMG_STDCTRL_RB_NOTSELECTED_PRESSED,
              IMG_STDCTRL_RB_NOTSELECTED_NORMAL, IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT);
}

bool CGUIRadioButton::DoDraw()
{
    // Which of the ten images is drawn follows the button's state; the nine-patch decides how it
    // is stretched into the icon rectangle.
    CGUICheckBox::DrawStateImage(*this, m_kImages, m_kNinePatch, AbsoluteIconRect());
    PrintLabelBesideIcon();
    return true;
}

void CGUIRadioButton::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // A minimum of 0 lets every older stream in; versions 0 and 1 take the old path below.
    const unsigned int uiVersion = ReadStreamingHeader(GUIRADIOBUTTON_CLASS_VERSION, 0);
    // The images and the nine-patch are taken over only once the whole
    // button was read, so that a stream that fails halfway changes no
    // request count.
    CGUICheckBoxImages::Images_t aeImages;
    // Starting from the current nine-patch means a stream below version 3, which has no
    // nine-patch, keeps the one held.
    CGUINinePatch kNinePatch(m_kNinePatch);
    if (uiVersion >= 2)
    {
        CGUIBaseRadioButton::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_RADIOBUTTON);
        CGUICheckBoxImages::Read(aeImages, CGUICheckBoxImages::FIELD_ORDER, apcImageTags);
        if (uiVersion >= 3)
        {
            kNinePatch.ReadFromStream();
        }
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_RADIOBUTTON);
    }
    else
    {
        // The old layout puts the images first, in parameter order under the image names as tags,
        // and the base data after them.
        CGUICheckBoxImages::Read(aeImages, CGUICheckBoxImages::PARAMETER_ORDER, apcOldImageTags);
        CGUIBaseRadioButton::ReadFromStream();
    }
    // Commit: only now are the read images requested and the held ones freed.
    m_kImages.Set(aeImages);
    m_kNinePatch = kNinePatch;
}

void CGUIRadioButton::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The layout is always the version 3 one: base without class ID, then the opening tag, images
    // in field order, nine-patch and closing tag, matching the version 3 read path.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIOBUTTON, GUIRADIOBUTTON_CLASS_VERSION);
    CGUIBaseRadioButton::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_RADIOBUTTON);
    m_kImages.Write(CGUICheckBoxImages::FIELD_ORDER, apcImageTags);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_RADIOBUTTON);
    WriteStreamingFooter(bWriteClassID);
}
