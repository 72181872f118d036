/*
 * A list entry built on a text field: it adds a selected flag, a background colour used while
 * selected (colour slot INDEX_COLOR_SELECTED), and one icon per state drawn at an offset from the
 * item's absolute position. Every constructor builds the text field without a parent and then runs
 * Init, which enters the item into the given list box through AddItem and resets the item's own
 * fields. The list box keeps m_pkListBox, which the destructor uses to leave its item list. Icons
 * are taken and given back through NGUIHeldImages in SetIconImages and DeInit. DoDraw lends the
 * selected colour to the background slot only while the text field draws, and the stream methods
 * put the item's fields after the text field's.
 */
#include "GUIListItem.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIListBox.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"

CGUIListItem::CGUIListItem()
    : CGUITextField(), m_bSelected(false), m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE),
      m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f), m_pkListBox(nullptr)
{
    // No list box: the item belongs to no list until SetParent or a list box's AddItem takes it.
    Init(nullptr, 0.0f, 0.0f);
}

// The base gets a null parent on purpose: the item reaches its list box only through Init, so
// AddItem is what places and arranges it.
CGUIListItem::CGUIListItem(CGUIListBox* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, const Zov_String& kText, const bool& bMultiLine,
                           const float& vRelXPosIcon, const float& vRelYPosIcon, const ImageResource_t& eBackgroundImg,
                           const ObjectHandle_t& eID)
    : CGUITextField(nullptr, vX, vY, vWidth, vHeight, kText, bMultiLine, eBackgroundImg, eID), m_bSelected(false),
      m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE), m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f),
      m_pkListBox(nullptr)
{
    Init(pkParent, vRelXPosIcon, vRelYPosIcon);
}

// The rectangle's top-left corner becomes the position, its width and height the size.
CGUIListItem::CGUIListItem(CGUIListBox* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                           const bool& bMultiLine, const float& vRelXPosIcon, const float& vRelYPosIcon,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUIListItem(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText, bMultiLine,
                   vRelXPosIcon, vRelYPosIcon, eBackgroundImg, eID)
{
}

CGUIListItem::CGUIListItem(CGUIListBox* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, const TextResource_t& eTextID, const bool& bMultiLine,
                           const float& vRelXPosIcon, const float& vRelYPosIcon, const ImageResource_t& eBackgroundImg,
                           const ObjectHandle_t& eID)
    : CGUITextField(nullptr, vX, vY, vWidth, vHeight, eTextID, bMultiLine, eBackgroundImg, eID), m_bSelected(false),
      m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE), m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f),
      m_pkListBox(nullptr)
{
    Init(pkParent, vRelXPosIcon, vRelYPosIcon);
}

// Init with a null parent leaves the copy outside any list, and m_pkListBox stays null.
// CopyAttributes then requests the source's icons anew, so each item gives back only its own
// requests.
CGUIListItem::CGUIListItem(const CGUIListItem& rkOther)
    : CGUITextField(rkOther), m_bSelected(false), m_eIconNormal(DUMMY_IMAGE), m_eIconSelected(DUMMY_IMAGE),
      m_vRelXPosIcon(0.0f), m_vRelYPosIcon(0.0f), m_pkListBox(nullptr)
{
    Init(nullptr, 0.0f, 0.0f);
    CopyAttributes(rkOther);
}

// The base assignment runs first; m_pkListBox is not touched, so the target keeps its list
// membership.
CGUIListItem& CGUIListItem::operator=(const CGUIListItem& rkOther)
{
    if (this != &rkOther)
    {
        CGUITextField::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIListItem::~CGUIListItem()
{
    if (m_pkListBox != nullptr)
    {
        // Done before DeInit so that the list box never keeps a pointer to an item being
        // destroyed.
        m_pkListBox->ForgetItem(this);
    }
    DeInit();
}

void CGUIListItem::Init(CGUIListBox* pkParent, const float& vRelXPosIcon, const float& vRelYPosIcon)
{
    if (pkParent != nullptr)
    {
        // AddItem runs before the item's own fields are reset below.
        pkParent->AddItem(this, true);
    }
    m_vRelXPosIcon = vRelXPosIcon;
    m_vRelYPosIcon = vRelYPosIcon;
    // In the constructors the icons are still DUMMY_IMAGE here, so no held request is overwritten
    // without being freed.
    m_eIconNormal = DUMMY_IMAGE;
    m_eIconSelected = DUMMY_IMAGE;
    m_bSelected = false;
    SetFocussable(true);
    // Slot 1 starts bound to the global default colour rather than a fixed value, so until a
    // selected colour is set the item follows that global setting.
    AddColorProperty(INDEX_COLOR_SELECTED, false,
                     CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR),
                     DUMMY_PROPERTY);
    SetXMLTag(XMLTAG_LISTITEM);
}

void CGUIListItem::DeInit()
{
    NGUIHeldImages::Free({&m_eIconNormal, &m_eIconSelected});
}

void CGUIListItem::CopyAttributes(const CGUIListItem& rkOther)
{
    m_bSelected = rkOther.m_bSelected;
    // The whole colour property is copied, so a source bound to a global colour gives a bound
    // copy, not its current value.
    SetColorProperty(INDEX_COLOR_SELECTED, rkOther.GetColorProperty(INDEX_COLOR_SELECTED));
    m_vRelXPosIcon = rkOther.m_vRelXPosIcon;
    m_vRelYPosIcon = rkOther.m_vRelYPosIcon;
    // Goes through SetIconImages so the source's icons are requested for this item and this item's
    // old icons are freed.
    SetIconImages(rkOther.m_eIconNormal, rkOther.m_eIconSelected);
}

// --- settings -----------------------------------------------------------------------------------

void CGUIListItem::SetSelected(const bool& bSelected)
{
    // Setting the same state again costs no redraw.
    if (bSelected != m_bSelected)
    {
        m_bSelected = bSelected;
        InvalidateArea();
    }
}

void CGUIListItem::SetSelectedColor(const unsigned int& uiSelectedColor)
{
    // Stores a fixed colour value in slot 1.
    SetColorProperty(INDEX_COLOR_SELECTED, uiSelectedColor);
}

void CGUIListItem::SetSelectedColor(const GlobalProperty_t& eSelectedColor)
{
    // Binds slot 1 to a global colour property instead of a fixed value.
    SetColorProperty(INDEX_COLOR_SELECTED, eSelectedColor);
}

void CGUIListItem::SetIconPos(const float& vRelXPosIcon, const float& vRelYPosIcon)
{
    // The offsets are added to GetAbsXPos and GetAbsYPos in DoDraw.
    m_vRelXPosIcon = vRelXPosIcon;
    m_vRelYPosIcon = vRelYPosIcon;
}

void CGUIListItem::GetIconPos(float& rvRelXPosIcon, float& rvRelYPosIcon) const
{
    rvRelXPosIcon = m_vRelXPosIcon;
    rvRelYPosIcon = m_vRelYPosIcon;
}

void CGUIListItem::SetIconImages(const ImageResource_t& eIconNormal, const ImageResource_t& eIconSelected)
{
    // Replace requests the new pair and frees the old one; DUMMY_IMAGE stands for no icon.
    NGUIHeldImages::Replace({&m_eIconNormal, &m_eIconSelected}, {eIconNormal, eIconSelected});
}

void CGUIListItem::GetIconImages(ImageResource_t& reIconNormal, ImageResource_t& reIconSelected) const
{
    reIconNormal = m_eIconNormal;
    reIconSelected = m_eIconSelected;
}

void CGUIListItem::SetParent(CGUICompositeObject* pkParent)
{
    // A list box as parent: AddItem does all placing; the base SetParent is never called from
    // here.
    if (CGUIListBox* pkListBox = dynamic_cast<CGUIListBox*>(pkParent))
    {
        pkListBox->AddItem(this, true);
        return;
    }
    // The object two levels above pkParent; for example, with pkParent inside a container that a
    // list box owns, that list box takes the item. A null pkParent also yields null here and so
    // ends with the warning below.
    const CGUICompositeObject* pkGrandParent =
        pkParent != nullptr && pkParent->GetParent() != nullptr ? pkParent->GetParent()->GetParent() : nullptr;
    if (pkGrandParent == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING, "Adding ListItem into container which might not be suitable. Please check.\n");
        return;
    }
    // The cast drops const because AddItem needs a modifiable list box; any other kind of object
    // at that level leaves the item where it was, without a warning.
    if (CGUIListBox* pkListBox = dynamic_cast<CGUIListBox*>(const_cast<CGUICompositeObject*>(pkGrandParent)))
    {
        pkListBox->AddItem(this, true);
    }
}

// --- drawing ------------------------------------------------------------------------------------

bool CGUIListItem::DoDraw()
{
    // The normal icon is drawn unless the item is selected.
    ImageResource_t eIcon = m_eIconNormal;
    if (m_bSelected)
    {
        // Only the drawn colour changes: the slot's binding stays as it is.
        ColorProperty_t& rkBackground = m_kColorProperties[INDEX_BACKGROUNDCOLOR];
        // Saved so that slot 0 shows its own colour again on the next unselected draw.
        const unsigned int uiBackground = rkBackground.uiColorValue;
        rkBackground.uiColorValue = GetSelectedColor();
        CGUITextField::DoDraw();
        // Restored right after the base draw; without this the selected colour would stay as the
        // background after deselection.
        m_kColorProperties[INDEX_BACKGROUNDCOLOR].uiColorValue = uiBackground;
        eIcon = m_eIconSelected;
    }
    else
    {
        CGUITextField::DoDraw();
    }
    // DUMMY_IMAGE means no icon for this state, and nothing is blitted.
    if (eIcon != DUMMY_IMAGE)
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImg(eIcon, GetAbsXPos() + m_vRelXPosIcon,
                                                                GetAbsYPos() + m_vRelYPosIcon);
    }
    // Returns false whatever the base DoDraw returned.
    return false;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIListItem::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The version tells both the field order and how the selected colour is stored.
    const unsigned int uiVersion = ReadStreamingHeader(GUILISTITEM_CLASS_VERSION, GUILISTITEM_CLASS_MIN_VERSION);
    bool bSelected = false;
    ColorValue_t kSelectedColor;
    // The colour starts as a fixed value, so the hex path of old streams, which fills only
    // uiColor, still yields a fixed colour.
    kSelectedColor.eType = CT_COLOR;
    kSelectedColor.uiColor = 0;
    float vRelXPosIcon = 0.0f;
    float vRelYPosIcon = 0.0f;
    ImageResource_t eIconSelected = DUMMY_IMAGE;
    ImageResource_t eIconNormal = DUMMY_IMAGE;
    // Reads the item's own fields into locals; bColorValue chooses a full colour value (fixed or
    // bound) over a plain hex number.
    auto fnReadFields = [&](bool bColorValue) {
        bSelected = rkReader.ReadBool(XMLTAG_SELECTED);
        if (bColorValue)
        {
            kSelectedColor = rkReader.ReadColor(XMLTAG_SELECTEDCOLOR);
        }
        else
        {
            kSelectedColor.uiColor = rkReader.ReadHex(XMLTAG_SELECTEDCOLOR);
        }
        vRelXPosIcon = rkReader.ReadFloat(XMLTAG_RELXPOSICON);
        vRelYPosIcon = rkReader.ReadFloat(XMLTAG_RELYPOSICON);
        eIconSelected = rkReader.ReadImageID(XMLTAG_ICONSELECTED);
        eIconNormal = rkReader.ReadImageID(XMLTAG_ICONNORMAL);
    };
    // Versions 0 and 1 store the item's fields before the text field's and the colour as hex.
    // Version 2 stores them after, between comment tags, still as hex; from version 3 on the
    // colour is a full colour value, as WriteToStream writes it.
    if (uiVersion <= 1)
    {
        fnReadFields(false);
        CGUITextField::ReadFromStream();
    }
    else
    {
        CGUITextField::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_LISTITEM);
        fnReadFields(uiVersion >= 3);
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_LISTITEM);
    }
    // Taken over once the whole item was read: a stream that fails halfway
    // changes no request count, and a second read frees what the first held.
    m_bSelected = bSelected;
    SetColorProperty(INDEX_COLOR_SELECTED, kSelectedColor);
    m_vRelXPosIcon = vRelXPosIcon;
    m_vRelYPosIcon = vRelYPosIcon;
    // Requests the read icons and frees those held before.
    SetIconImages(eIconNormal, eIconSelected);
}

void CGUIListItem::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The class ID is written only when the caller asks for it; the base is then written with
    // false, so the stream holds one class ID.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_LISTITEM, GUILISTITEM_CLASS_VERSION);
    CGUITextField::WriteToStream(false);
    // Same layout as the version 3 branch of ReadFromStream: text field first, then these fields
    // in this order between the opening and closing comment tags.
    rkWriter.WriteCommentTag(XMLTAG_LISTITEM);
    rkWriter.WriteBool(m_bSelected, XMLTAG_SELECTED);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTED), XMLTAG_SELECTEDCOLOR);
    rkWriter.WriteFloat(m_vRelXPosIcon, XMLTAG_RELXPOSICON);
    rkWriter.WriteFloat(m_vRelYPosIcon, XMLTAG_RELYPOSICON);
    rkWriter.WriteImageID(m_eIconSelected, XMLTAG_ICONSELECTED);
    rkWriter.WriteImageID(m_eIconNormal, XMLTAG_ICONNORMAL);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_LISTITEM);
    WriteStreamingFooter(bWriteClassID);
}
