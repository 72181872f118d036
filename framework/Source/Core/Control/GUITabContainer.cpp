/*
 * Lays out a tabbed control from two sub-objects: a radio button group holding one button per
 * page, and a CGUITabClientArea holding the pages. Pages added to the container are passed on to
 * the client area, whose Refresh calls RefreshButtons; AdjustTabButtonCount then matches the
 * number of buttons to the pages, and UpdateTabButtons sizes, styles and labels each button and
 * shows only the active page. AdjustContainers splits the container's rectangle between box and
 * area by the button alignment. The flag m_bInCreateSubObjects, set while the sub-objects are made
 * or streamed in, sends children straight to the composite and holds back button rebuilds until
 * the end.
 */
#include "GUITabContainer.h"

#include <cmath>

#include "GUIFactory.h"
#include "GUIRadioButton.h"
#include "GUIRadioButtonGroup.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITabClientArea.h"
#include "GUITabItem.h"
#include "GUITabItemBehaviour.h"

namespace
{
// Tag names of the container's own fields; ReadFromStream and WriteToStream use them in the same
// order.
const char* const cpcAlignment = "Alignment";
const char* const cpcActiveTabIndex = "ActiveTabIndex";
const char* const cpcButtonBox = "ButtonBox";
const char* const cpcButtonWidth = "ButtonWidth";
const char* const cpcButtonHeight = "ButtonHeight";
const char* const cpcMaxButtonWidth = "MaxButtonWidth";
const char* const cpcMaxButtonHeight = "MaxButtonHeight";
const char* const cpcAutoSizeButtons = "AutoSizeButtons";
const char* const cpcCenterButtons = "CenterButtons";
const char* const cpcImages = "Images";
const char* const cpcFontID = "FontID";

/// The ten image fields in the order of the members (not selected, then
/// selected; standard, highlighted, pressed, focussed, grayed out).
const char* const apcImageTags[10] = {
    "NotSelectedStandard", "NotSelectedHighlighted", "NotSelectedPressed", "NotSelectedFocussed",
    "NotSelectedGrayedOut", "SelectedStandard",      "SelectedHighlighted", "SelectedPressed",
    "SelectedFocussed",    "SelectedGrayedOut"};
// Tags of the four text colours, in the order standard, highlighted, pressed, grayed out that both
// streaming methods use for akColors.
const char* const apcColorTags[4] = {"TextColorStandard", "TextColorHighlighted", "TextColorPressed",
                                     "TextColorGrayedOut"};

// Builds a ColorValue_t of type CT_COLOR from a fixed value; used for the default text colours.
ColorValue_t FixedColor(unsigned int uiColor)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = uiColor;
    return kColor;
}

/// A fixed colour or a bound property, set with the matching setter of the text.
void ApplyColor(CGUIText& rkText, void (CGUIText::*pfnFixed)(const unsigned int&),
                void (CGUIText::*pfnProperty)(const GlobalProperty_t&), const ColorValue_t& kColor)
{
    // Callers pass the same overloaded setter name twice; each member pointer picks the overload
    // matching its parameter type, the unsigned int one for a fixed colour and the
    // GlobalProperty_t one for a property. Any type other than CT_PROPERTY counts as fixed.
    if (kColor.eType == CT_PROPERTY)
    {
        (rkText.*pfnProperty)(kColor.iProperty);
    }
    else
    {
        (rkText.*pfnFixed)(kColor.uiColor);
    }
}

/// Sets the flag for its lifetime and puts back the value it had.
class CFlagScope
{
public:
    // The saved value is put back rather than false, so a nested scope leaves an outer scope's
    // setting in place; as a destructor it also runs when an exception leaves the scope.
    explicit CFlagScope(bool& rbFlag) : m_rbFlag(rbFlag), m_bSaved(rbFlag) { m_rbFlag = true; }
    ~CFlagScope() { m_rbFlag = m_bSaved; }

private:
    // Declared and not defined, so a scope cannot be copied.
    CFlagScope(const CFlagScope&);
    CFlagScope& operator=(const CFlagScope&);
    bool& m_rbFlag;
    bool m_bSaved;
};
} // namespace

CGUITabContainer::CGUITabContainer() : CGUICompositeObject()
{
    Init();
}

CGUITabContainer::CGUITabContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                   const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

// Delegates to the coordinate constructor, so Init runs once.
CGUITabContainer::CGUITabContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUITabContainer(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

CGUITabContainer::~CGUITabContainer()
{
    // The children go with the composite; nothing of this class is asked
    // again while they do.
    m_pkButtonBox = nullptr;
    m_pkClientArea = nullptr;
}

void CGUITabContainer::DeInit() {}

void CGUITabContainer::Init()
{
    // Defaults: buttons on top, each 100 by 20, auto-sizing capped at 200 by 50, no centring.
    m_eTabButtonAlignment = CGUICommonEnums::ALIGN_TOP;
    m_uiActiveTabIndex = 0;
    m_vButtonWidth = 100.0f;
    m_vButtonHeight = 20.0f;
    m_vMaxButtonWidth = 200.0f;
    m_vMaxButtonHeight = 50.0f;
    m_bAutoSizeButtons = false;
    m_bCenterButtons = false;
    // Unselected states all show the standard keyboard-button image, selected states the pressed
    // one.
    m_eImageNotSelectedStandard = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageNotSelectedHighlighted = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageNotSelectedPressed = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageNotSelectedFocussed = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageNotSelectedGrayedOut = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageSelectedStandard = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_eImageSelectedHighlighted = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_eImageSelectedPressed = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_eImageSelectedFocussed = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_eImageSelectedGrayedOut = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_kNinePatch.Assign(5, 5, 5, 5);
    m_eFontID = FNT_DEFAULT;
    m_kTextColorStandard = FixedColor(0xFF000000u);
    m_kTextColorHighlighted = FixedColor(0xFF000000u);
    m_kTextColorPressed = FixedColor(0xFF000000u);
    m_kTextColorGrayedOut = FixedColor(0xFF000000u);
    m_pkButtonBox = nullptr;
    m_pkClientArea = nullptr;
    m_uiNumberOfTabs = 0;
    m_bInCreateSubObjects = false;
    SetXMLTag(XMLTAG_TABCONTAINER);
    // Runs after every field is set because new sub-objects take their sizes from m_vWidth,
    // m_vHeight and m_vButtonHeight, and after the flag is cleared so the flag scope starts from
    // false.
    GetOrCreateSubObjects();
    // Places box and area for the default top alignment; with no pages there are no buttons yet.
    AdjustContainers();
}

// --- sub-objects --------------------------------------------------------------------------------

void CGUITabContainer::GetOrCreateSubObjects()
{
    // Once both sub-objects are known nothing is scanned or made, so the many callers can run this
    // freely.
    if (m_pkButtonBox != nullptr && m_pkClientArea != nullptr)
    {
        return;
    }
    // While the flag is set, any AddObject reaching this container goes straight to the composite
    // instead of into the client area.
    CFlagScope kCreating(m_bInCreateSubObjects);
    // Only a container with at least two children is searched, by XML tag; the first child with
    // each tag wins and a later duplicate stays an ordinary child.
    if (GetNumberOfChildren() > 1)
    {
        for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            CGUIObject* pkChild = pkNode->m_tValue;
            if (m_pkClientArea == nullptr && pkChild->GetXMLTag() == CGUITabClientArea::XMLTAG_TABCLIENTAREA)
            {
                m_pkClientArea = dynamic_cast<CGUITabClientArea*>(pkChild);
            }
            else if (m_pkButtonBox == nullptr && pkChild->GetXMLTag() == XMLTAG_TABBUTTONBOX)
            {
                m_pkButtonBox = dynamic_cast<CGUIRadioButtonGroup*>(pkChild);
            }
        }
    }
    if (m_pkButtonBox == nullptr)
    {
        // Made at the full width and the button height; AdjustContainers gives it its final
        // rectangle by the alignment.
        m_pkButtonBox = new CGUIRadioButtonGroup(this, 0.0f, 0.0f, m_vWidth, m_vButtonHeight, NO_HANDLE);
        m_pkButtonBox->SetXMLTag(XMLTAG_TABBUTTONBOX);
    }
    if (m_pkClientArea == nullptr)
    {
        m_pkClientArea = new CGUITabClientArea(this, 0.0f, 0.0f, m_vWidth, m_vHeight, NO_HANDLE);
        m_pkClientArea->SetXMLTag(CGUITabClientArea::XMLTAG_TABCLIENTAREA);
    }
    // Set again for an area found among the children, whose container link may be unset.
    m_pkClientArea->SetContainer(this);
}

void CGUITabContainer::AdoptStreamedSubObjects()
{
    // Streamed children are taken by position, not by tag: child 0 as the box and child 1 as the
    // area, when their classes fit; the tags are then set so a later search by tag finds them.
    if (CGUIRadioButtonGroup* pkBox = dynamic_cast<CGUIRadioButtonGroup*>(GetChild(0)))
    {
        m_pkButtonBox = pkBox;
        m_pkButtonBox->SetXMLTag(XMLTAG_TABBUTTONBOX);
    }
    if (CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(GetChild(1)))
    {
        m_pkClientArea = pkArea;
        m_pkClientArea->SetContainer(this);
        m_pkClientArea->SetXMLTag(CGUITabClientArea::XMLTAG_TABCLIENTAREA);
    }
}

bool CGUITabContainer::ButtonsInColumn() const
{
    // Any other alignment, an unknown value included, lays the buttons out in a row.
    return m_eTabButtonAlignment == CGUICommonEnums::ALIGN_LEFT ||
           m_eTabButtonAlignment == CGUICommonEnums::ALIGN_RIGHT;
}

void CGUITabContainer::AdjustContainers()
{
    // Without both sub-objects nothing is placed; callers may run before they exist or after one
    // was removed.
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
    {
        return;
    }
    const float vW = m_vWidth;
    const float vH = m_vHeight;
    const float vBW = m_vButtonWidth;
    const float vBH = m_vButtonHeight;
    CGUIRect kBox;
    CGUIRect kArea;
    // Rectangles are given as corners x1, y1, x2, y2. For ALIGN_TOP at 300 by 200 with button
    // height 20 the box spans 0,0 to 300,20 and the area 0,20 to 300,200, so the area is 180 high.
    switch (m_eTabButtonAlignment)
    {
    case CGUICommonEnums::ALIGN_TOP:
        kBox.Assign(0.0f, 0.0f, vW, vBH);
        kArea.Assign(0.0f, vBH, vW, vH);
        break;
    case CGUICommonEnums::ALIGN_BOTTOM:
        kBox.Assign(0.0f, vH - vBH, vW, vH);
        kArea.Assign(0.0f, 0.0f, vW, vH - vBH);
        break;
    case CGUICommonEnums::ALIGN_LEFT:
        kBox.Assign(0.0f, 0.0f, vBW, vH);
        kArea.Assign(vBW, 0.0f, vW, vH);
        break;
    case CGUICommonEnums::ALIGN_RIGHT:
        kBox.Assign(vW - vBW, 0.0f, vW, vH);
        kArea.Assign(0.0f, 0.0f, vW - vBW, vH);
        break;
    default:
        // A side unknown to this version places nothing.
        return;
    }
    // The position is relative to the container; width and height come from the corners.
    auto fnPlace = [](CGUIObject& rkObject, const CGUIRect& kRect) {
        rkObject.SetRelXPos(kRect.GetX1());
        rkObject.SetRelYPos(kRect.GetY1());
        rkObject.SetWidth(kRect.GetX2() - kRect.GetX1());
        rkObject.SetHeight(kRect.GetY2() - kRect.GetY1());
    };
    fnPlace(*m_pkButtonBox, kBox);
    fnPlace(*m_pkClientArea, kArea);
}

// --- children -----------------------------------------------------------------------------------

bool CGUITabContainer::AddObject(CGUIObject* pkObject)
{
    // A client area handed in to a container that has none is adopted as it is; any other child
    // first makes the missing sub-objects.
    if (m_pkClientArea == nullptr && !m_bInCreateSubObjects)
    {
        if (CGUITabClientArea* pkArea = dynamic_cast<CGUITabClientArea*>(pkObject))
        {
            m_pkClientArea = pkArea;
            pkArea->SetContainer(this);
            return CGUICompositeObject::AddObject(pkObject);
        }
        GetOrCreateSubObjects();
    }
    // While the sub-objects are made or read, children go straight in.
    if (m_pkClientArea != nullptr && !m_bInCreateSubObjects && GetNumberOfChildren() == 2)
    {
        // The sub-objects themselves are refused so neither becomes a page.
        if (pkObject != nullptr && (pkObject == m_pkClientArea || pkObject == m_pkButtonBox))
        {
            return false;
        }
        // Once box and area are the only two children, new children are pages for the client area,
        // whose AddObject throws CGUIIllegalChildException for anything but a CGUITabItem; the
        // exception passes through here. With any other child count the object joins the composite
        // directly.
        const bool bAdded = m_pkClientArea->AddObject(pkObject);
        // The area's Refresh may already have rebuilt the buttons; this call lays them out again,
        // even when the page was refused.
        UpdateTabButtons();
        return bAdded;
    }
    return CGUICompositeObject::AddObject(pkObject);
}

bool CGUITabContainer::AddObject(CGUITabItem* pkTabItem)
{
    // Null is refused before anything is made.
    if (pkTabItem == nullptr)
    {
        return false;
    }
    // As for any child: a container that lost its client area makes a new one.
    if (!m_bInCreateSubObjects)
    {
        GetOrCreateSubObjects();
    }
    // Covers a container whose flag is set and that has no area yet; the page is then refused.
    if (m_pkClientArea == nullptr)
    {
        return false;
    }
    return m_pkClientArea->AddObject(pkTabItem);
}

void CGUITabContainer::RemoveObject(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    // Removing a sub-object only forgets it; a later AddObject or AdjustTabButtonCount makes a new
    // one through GetOrCreateSubObjects.
    if (pkObject == m_pkButtonBox)
    {
        m_pkButtonBox = nullptr;
    }
    else if (pkObject == m_pkClientArea)
    {
        m_pkClientArea = nullptr;
    }
    else if (m_pkClientArea != nullptr && m_pkButtonBox != nullptr)
    {
        // The page stays in the client area; its button would belong to
        // nobody once out of the box, so it goes.
        const int iPage = m_pkClientArea->GetIndexOfChild(pkObject);
        // An object not in the area gives a negative index and no button; otherwise the button at
        // the page's index is taken as its own, since UpdateTabButtons pairs buttons and pages by
        // index.
        CGUIObject* pkButton = iPage >= 0 ? m_pkButtonBox->GetChild(static_cast<unsigned int>(iPage)) : nullptr;
        if (pkButton != nullptr)
        {
            m_pkButtonBox->RemoveObject(pkButton);
            // Detached from the box first, then deleted here.
            delete pkButton;
        }
    }
    // Every object, sub-object or not, is finally handed to the composite's RemoveObject.
    CGUICompositeObject::RemoveObject(pkObject);
}

// --- size ---------------------------------------------------------------------------------------

void CGUITabContainer::SetWidth(const float& vWidth)
{
    // An unchanged width skips the relayout; any other value resizes, places both sub-objects anew
    // and rebuilds the buttons, whose auto-size and centring depend on it.
    if (vWidth == m_vWidth)
    {
        return;
    }
    CGUICompositeObject::SetWidth(vWidth);
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::SetHeight(const float& vHeight)
{
    // As in SetWidth, for the height.
    if (vHeight == m_vHeight)
    {
        return;
    }
    CGUICompositeObject::SetHeight(vHeight);
    AdjustContainers();
    UpdateTabButtons();
}

// --- pages and buttons --------------------------------------------------------------------------

void CGUITabContainer::SetCurrentTabIndex(const unsigned int& uiIndex)
{
    if (m_pkClientArea == nullptr)
    {
        return;
    }
    const unsigned int uiPages = m_pkClientArea->GetNumberOfChildren();
    // An index past the last page, and any index when there are none, changes nothing, not even
    // m_uiActiveTabIndex.
    if (uiIndex >= uiPages)
    {
        return;
    }
    unsigned int i = 0;
    for (ListNode<CGUIObject*>* pkNode = m_pkClientArea->GetChildObjectsList().GetBegin().GetNode();
         pkNode != nullptr; pkNode = pkNode->m_pkNext, ++i)
    {
        // Only the page at the index stays visible; index 1 of three pages hides pages 0 and 2.
        pkNode->m_tValue->SetInvisible(i != uiIndex);
    }
    m_uiActiveTabIndex = uiIndex;
    m_pkClientArea->InvalidateArea();
}

void CGUITabContainer::RefreshButtons()
{
    // Reading or making the sub-objects rebuilds the buttons at its end.
    if (m_bInCreateSubObjects)
    {
        return;
    }
    // Counting comes first so UpdateTabButtons finds a button for each page.
    AdjustTabButtonCount();
    UpdateTabButtons();
}

void CGUITabContainer::AdjustTabButtonCount()
{
    // May make missing sub-objects; a container that lost its box or area gets a fresh one here.
    GetOrCreateSubObjects();
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
    {
        return;
    }
    // m_uiNumberOfTabs follows the number of the area's children, whether or not each is a
    // CGUITabItem.
    const unsigned int uiPages = m_pkClientArea->GetNumberOfChildren();
    m_uiNumberOfTabs = uiPages;
    while (m_pkButtonBox->GetNumberOfChildren() > uiPages)
    {
        const unsigned int uiButtons = m_pkButtonBox->GetNumberOfChildren();
        // Surplus buttons go from the end. The count check stops the loop when a delete does not
        // shrink the box, which would otherwise repeat forever.
        delete m_pkButtonBox->GetChild(uiButtons - 1);
        if (m_pkButtonBox->GetNumberOfChildren() >= uiButtons)
        {
            break;
        }
    }
    while (m_pkButtonBox->GetNumberOfChildren() < uiPages)
    {
        // Made without standard images: the rebuild gives it the container's.
        CGUIRadioButton* pkButton = new CGUIRadioButton();
        // A button the box refuses is deleted and the loop stops, leaving fewer buttons than
        // pages; UpdateTabButtons then makes new buttons for the remaining pages.
        if (!m_pkButtonBox->AddObject(static_cast<CGUIBaseRadioButton*>(pkButton)))
        {
            delete pkButton;
            break;
        }
    }
}

void CGUITabContainer::UpdateTabButtons()
{
    // Also the early end for a container whose box or area was removed.
    if (m_pkButtonBox == nullptr || m_pkClientArea == nullptr)
    {
        return;
    }
    const unsigned int uiPages = m_pkClientArea->GetNumberOfChildren();
    m_uiNumberOfTabs = uiPages;
    // With no pages the old buttons, page visibility and active index are left as they are.
    if (uiPages == 0)
    {
        return;
    }
    const bool bColumn = ButtonsInColumn();
    const float vPages = static_cast<float>(uiPages);
    float vBW = m_vButtonWidth;
    float vBH = m_vButtonHeight;
    // Auto-sizing changes only the size along the row or column. Width 300 and seven pages give
    // 300 / 7 = 42.86, plus 0.5 is 43.36, truncated to 43, below the cap of 200, so each button is
    // 43 wide.
    if (m_bAutoSizeButtons)
    {
        // Rounded to the nearest whole pixel, at most the maximum.
        if (bColumn)
        {
            vBH = std::fmin(std::trunc(m_vHeight / vPages + 0.5f), m_vMaxButtonHeight);
        }
        else
        {
            vBW = std::fmin(std::trunc(m_vWidth / vPages + 0.5f), m_vMaxButtonWidth);
        }
    }
    float vOffset = 0.0f;
    if (m_bCenterButtons)
    {
        // Centring shifts the first button by half the space left over. At width 300 with two
        // 100-wide buttons the offset is 50, so they span 50 to 150 and 150 to 250; buttons wider
        // in total than the container give a negative offset.
        vOffset = bColumn ? (m_vHeight - vPages * vBH) * 0.5f : (m_vWidth - vPages * vBW) * 0.5f;
    }
    // Buttons at indices below this count are reused; those for later pages are made in the loop.
    const unsigned int uiButtonsBefore = m_pkButtonBox->GetNumberOfChildren();
    const float vAreaWidth = m_pkClientArea->GetWidth();
    const float vAreaHeight = m_pkClientArea->GetHeight();
    for (unsigned int i = 0; i < uiPages; ++i)
    {
        // A child of the area that is not a CGUITabItem is neither resized nor given a button.
        CGUITabItem* pkPage = dynamic_cast<CGUITabItem*>(m_pkClientArea->GetChild(i));
        if (pkPage == nullptr)
        {
            continue;
        }
        const float vStep = static_cast<float>(i);
        // In a column the buttons stack downward from the offset at x 0, in a row they run right
        // from it at y 0; index 2 in a row of 75-wide buttons without offset spans 150 to 225.
        const CGUIRect kButton = bColumn ? CGUIRect(0.0f, vOffset + vStep * vBH, vBW, vOffset + (vStep + 1.0f) * vBH)
                                         : CGUIRect(vOffset + vStep * vBW, 0.0f, vOffset + (vStep + 1.0f) * vBW, vBH);
        // Each page fills the whole client area.
        pkPage->SetRelXPos(0.0f);
        pkPage->SetRelYPos(0.0f);
        pkPage->SetWidth(vAreaWidth);
        pkPage->SetHeight(vAreaHeight);

        CGUIRadioButton* pkButton = nullptr;
        if (i < uiButtonsBefore)
        {
            // Another kind of button there leaves this page's button as it is.
            pkButton = dynamic_cast<CGUIRadioButton*>(m_pkButtonBox->GetChild(i));
            if (pkButton == nullptr)
            {
                continue;
            }
        }
        else
        {
            pkButton = new CGUIRadioButton();
            m_pkButtonBox->AddObject(static_cast<CGUIBaseRadioButton*>(pkButton));
        }
        pkButton->SetRelXPos(kButton.GetX1());
        pkButton->SetRelYPos(kButton.GetY1());
        pkButton->SetWidth(vBW);
        pkButton->SetHeight(vBH);
        pkButton->SetCheckBoxLayout(CGUIBaseCheckBox::ICON_FILL_OBJECT);
        // This call takes the selected set first and, within each set, focussed, highlighted,
        // pressed, standard, grayed out, unlike the member order.
        pkButton->SetImages(m_eImageSelectedFocussed, m_eImageSelectedHighlighted, m_eImageSelectedPressed,
                            m_eImageSelectedStandard, m_eImageSelectedGrayedOut, m_eImageNotSelectedFocussed,
                            m_eImageNotSelectedHighlighted, m_eImageNotSelectedPressed, m_eImageNotSelectedStandard,
                            m_eImageNotSelectedGrayedOut);
        // Copied into the button's own nine-patch.
        pkButton->GetNinePatch() = m_kNinePatch;
        pkButton->SetLabel(pkPage->GetText());
        CGUIText* pkLabel = pkButton->GetLabel();
        pkLabel->SetTextWidth(vBW);
        pkLabel->SetTextHeight(vBH);
        pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
        pkLabel->SetFont(m_eFontID);
        // Each colour goes through ApplyColor, so a property-bound colour stays bound on the
        // label.
        ApplyColor(*pkLabel, &CGUIText::SetTextColorStandard, &CGUIText::SetTextColorStandard, m_kTextColorStandard);
        ApplyColor(*pkLabel, &CGUIText::SetTextColorHighlighted, &CGUIText::SetTextColorHighlighted,
                   m_kTextColorHighlighted);
        ApplyColor(*pkLabel, &CGUIText::SetTextColorPressed, &CGUIText::SetTextColorPressed, m_kTextColorPressed);
        ApplyColor(*pkLabel, &CGUIText::SetTextColorGrayedOut, &CGUIText::SetTextColorGrayedOut,
                   m_kTextColorGrayedOut);
        pkButton->SetIconRect(CGUIRect(0.0f, 0.0f, vBW, vBH));
        pkButton->SetGrayedOut(pkPage->IsGrayedOut());
        // Only the button at the active index is selected; an active index past the pages selects
        // none.
        pkButton->SetSelected(i == m_uiActiveTabIndex);
        // Every rebuild gives each button a new behaviour carrying its page index and the client
        // area.
        CGUITabItemBehaviour* pkBehaviour = new CGUITabItemBehaviour(i);
        pkBehaviour->SetContainer(m_pkClientArea);
        pkButton->SetBehaviour(pkBehaviour);
    }
    // Reapplies page visibility for the active index; an out-of-range index leaves it as it was.
    SetCurrentTabIndex(m_uiActiveTabIndex);
    InvalidateArea();
}

// --- settings -----------------------------------------------------------------------------------

void CGUITabContainer::SetButtonPosition(const CGUICommonEnums::Alignment_t& eTabButtonPosition)
{
    // An unchanged side skips work; a new one moves box and area first, then the buttons.
    if (eTabButtonPosition == m_eTabButtonAlignment)
    {
        return;
    }
    m_eTabButtonAlignment = eTabButtonPosition;
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::SetButtonSize(const float& vWidth, const float& vHeight)
{
    // No equality check, so every call lays out again. The width counts for left and right
    // alignment and for rows without auto-size, the height for top and bottom.
    m_vButtonWidth = vWidth;
    m_vButtonHeight = vHeight;
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonSize(float& rvWidth, float& rvHeight) const
{
    rvWidth = m_vButtonWidth;
    rvHeight = m_vButtonHeight;
}

void CGUITabContainer::SetButtonMaxSize(const float& vWidth, const float& vHeight)
{
    // The maxima only cap auto-sized buttons, so only the buttons are rebuilt.
    m_vMaxButtonWidth = vWidth;
    m_vMaxButtonHeight = vHeight;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonMaxSize(float& rvWidth, float& rvHeight) const
{
    rvWidth = m_vMaxButtonWidth;
    rvHeight = m_vMaxButtonHeight;
}

void CGUITabContainer::SetButtonAutoSize(const bool& bButtonAutoSize)
{
    m_bAutoSizeButtons = bButtonAutoSize;
    UpdateTabButtons();
}

void CGUITabContainer::SetCenterButtons(const bool& bCenterButtons)
{
    m_bCenterButtons = bCenterButtons;
    UpdateTabButtons();
}

void CGUITabContainer::SetButtonImages(
    const ImageResource_t& eImageNotSelectedStandard, const ImageResource_t& eImageNotSelectedHighlighted,
    const ImageResource_t& eImageNotSelectedPressed, const ImageResource_t& eImageNotSelectedFocussed,
    const ImageResource_t& eImageNotSelectedGrayedOut, const ImageResource_t& eImageSelectedStandard,
    const ImageResource_t& eImageSelectedHighlighted, const ImageResource_t& eImageSelectedPressed,
    const ImageResource_t& eImageSelectedFocussed, const ImageResource_t& eImageSelectedGrayedOut)
{
    m_eImageNotSelectedStandard = eImageNotSelectedStandard;
    m_eImageNotSelectedHighlighted = eImageNotSelectedHighlighted;
    m_eImageNotSelectedPressed = eImageNotSelectedPressed;
    m_eImageNotSelectedFocussed = eImageNotSelectedFocussed;
    m_eImageNotSelectedGrayedOut = eImageNotSelectedGrayedOut;
    m_eImageSelectedStandard = eImageSelectedStandard;
    m_eImageSelectedHighlighted = eImageSelectedHighlighted;
    m_eImageSelectedPressed = eImageSelectedPressed;
    m_eImageSelectedFocussed = eImageSelectedFocussed;
    m_eImageSelectedGrayedOut = eImageSelectedGrayedOut;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonImages(
    ImageResource_t& reImageNotSelectedStandard, ImageResource_t& reImageNotSelectedHighlighted,
    ImageResource_t& reImageNotSelectedPressed, ImageResource_t& reImageNotSelectedFocussed,
    ImageResource_t& reImageNotSelectedGrayedOut, ImageResource_t& reImageSelectedStandard,
    ImageResource_t& reImageSelectedHighlighted, ImageResource_t& reImageSelectedPressed,
    ImageResource_t& reImageSelectedFocussed, ImageResource_t& reImageSelectedGrayedOut) const
{
    reImageNotSelectedStandard = m_eImageNotSelectedStandard;
    reImageNotSelectedHighlighted = m_eImageNotSelectedHighlighted;
    reImageNotSelectedPressed = m_eImageNotSelectedPressed;
    reImageNotSelectedFocussed = m_eImageNotSelectedFocussed;
    reImageNotSelectedGrayedOut = m_eImageNotSelectedGrayedOut;
    reImageSelectedStandard = m_eImageSelectedStandard;
    reImageSelectedHighlighted = m_eImageSelectedHighlighted;
    reImageSelectedPressed = m_eImageSelectedPressed;
    reImageSelectedFocussed = m_eImageSelectedFocussed;
    reImageSelectedGrayedOut = m_eImageSelectedGrayedOut;
}

void CGUITabContainer::SetFontID(const FontResource_t& eFontID)
{
    // An unchanged font skips the rebuild.
    if (eFontID == m_eFontID)
    {
        return;
    }
    m_eFontID = eFontID;
    UpdateTabButtons();
}

void CGUITabContainer::SetButtonTextColor(const ColorValue_t& kColorStandard, const ColorValue_t& kColorHighlighted,
                                          const ColorValue_t& kColorPressed, const ColorValue_t& kColorGrayedOut)
{
    // Taken as given, fixed or property; UpdateTabButtons applies them to each label.
    m_kTextColorStandard = kColorStandard;
    m_kTextColorHighlighted = kColorHighlighted;
    m_kTextColorPressed = kColorPressed;
    m_kTextColorGrayedOut = kColorGrayedOut;
    UpdateTabButtons();
}

void CGUITabContainer::GetButtonTextColor(ColorValue_t& rkColorStandard, ColorValue_t& rkColorHighlighted,
                                          ColorValue_t& rkColorPressed, ColorValue_t& rkColorGrayedOut) const
{
    rkColorStandard = m_kTextColorStandard;
    rkColorHighlighted = m_kTextColorHighlighted;
    rkColorPressed = m_kTextColorPressed;
    rkColorGrayedOut = m_kTextColorGrayedOut;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUITabContainer::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The returned version decides below which fields the stream holds.
    const unsigned int uiVersion = ReadStreamingHeader(GUITABCONTAINER_CLASS_VERSION, 0);
    {
        // Set for the whole read, so children streamed in by the composite go straight into the
        // container and RefreshButtons waits for the rebuild at the end.
        CFlagScope kReading(m_bInCreateSubObjects);
        CGUIObject* pkOldBox = m_pkButtonBox;
        CGUIObject* pkOldArea = m_pkClientArea;
        // The pointers are cleared before the deletes, so no code run during them finds the old
        // sub-objects still named by this container.
        m_pkButtonBox = nullptr;
        m_pkClientArea = nullptr;
        delete pkOldBox;
        delete pkOldArea;
        try
        {
            // The composite reads the children first; the streamed box and area are among them.
            CGUICompositeObject::ReadFromStream();
            // A size that is not a finite number keeps the value it replaces.
            auto fnFinite = [&rkReader](const char* pcTag, float vKeep) {
                const float vValue = rkReader.ReadFloat(pcTag);
                return std::isfinite(vValue) ? vValue : vKeep;
            };
            rkReader.DeleteCommentTag(XMLTAG_TABCONTAINER);
            // All fields are read into locals and stored only after every read succeeded, so a
            // read that throws leaves the members unchanged.
            const int iAlignment = rkReader.ReadInt(cpcAlignment);
            const int iActiveTab = rkReader.ReadInt(cpcActiveTabIndex);
            rkReader.DeleteCommentTag(cpcButtonBox);
            const float vButtonWidth = fnFinite(cpcButtonWidth, m_vButtonWidth);
            const float vButtonHeight = fnFinite(cpcButtonHeight, m_vButtonHeight);
            const float vMaxButtonWidth = fnFinite(cpcMaxButtonWidth, m_vMaxButtonWidth);
            const float vMaxButtonHeight = fnFinite(cpcMaxButtonHeight, m_vMaxButtonHeight);
            const bool bAutoSize = rkReader.ReadBool(cpcAutoSizeButtons);
            // Only streams of version 2 or later hold the centring flag and the font; others get
            // false and FNT_DEFAULT.
            const bool bCenter = uiVersion >= 2 ? rkReader.ReadBool(cpcCenterButtons) : false;
            rkReader.DeleteCommentTag(Zov_String("/") + cpcButtonBox);
            rkReader.DeleteCommentTag(cpcImages);
            ImageResource_t aeImages[10];
            for (unsigned int i = 0; i < 10; ++i)
            {
                // Read in the order of apcImageTags, which matches apeImages below.
                aeImages[i] = rkReader.ReadImageID(apcImageTags[i]);
            }
            CGUINinePatch kNinePatch;
            // The nine-patch reads its own fields between the image IDs and the closing images
            // tag.
            kNinePatch.ReadFromStream();
            rkReader.DeleteCommentTag(Zov_String("/") + cpcImages);
            const FontResource_t eFont = uiVersion >= 2 ? rkReader.ReadFontID(cpcFontID) : FNT_DEFAULT;
            ColorValue_t akColors[4];
            for (unsigned int i = 0; i < 4; ++i)
            {
                akColors[i] = rkReader.ReadColor(apcColorTags[i]);
            }
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_TABCONTAINER);

            // Stored unchecked: an alignment unknown here makes AdjustContainers place nothing,
            // and a negative tab index becomes a large unsigned one that SetCurrentTabIndex
            // ignores.
            m_eTabButtonAlignment = static_cast<CGUICommonEnums::Alignment_t>(iAlignment);
            m_uiActiveTabIndex = static_cast<unsigned int>(iActiveTab);
            m_vButtonWidth = vButtonWidth;
            m_vButtonHeight = vButtonHeight;
            m_vMaxButtonWidth = vMaxButtonWidth;
            m_vMaxButtonHeight = vMaxButtonHeight;
            m_bAutoSizeButtons = bAutoSize;
            m_bCenterButtons = bCenter;
            ImageResource_t* apeImages[10] = {
                &m_eImageNotSelectedStandard, &m_eImageNotSelectedHighlighted, &m_eImageNotSelectedPressed,
                &m_eImageNotSelectedFocussed, &m_eImageNotSelectedGrayedOut,   &m_eImageSelectedStandard,
                &m_eImageSelectedHighlighted, &m_eImageSelectedPressed,        &m_eImageSelectedFocussed,
                &m_eImageSelectedGrayedOut};
            for (unsigned int i = 0; i < 10; ++i)
            {
                *apeImages[i] = aeImages[i];
            }
            m_kNinePatch = kNinePatch;
            m_eFontID = eFont;
            m_kTextColorStandard = akColors[0];
            m_kTextColorHighlighted = akColors[1];
            m_kTextColorPressed = akColors[2];
            m_kTextColorGrayedOut = akColors[3];
        }
        catch (...)
        {
            // What was read stays usable: the sub-objects among it are known again.
            AdoptStreamedSubObjects();
            // The flag scope still restores m_bInCreateSubObjects on the way out.
            throw;
        }
        AdoptStreamedSubObjects();
    }
    // After the flag is restored: missing sub-objects are made, buttons counted, box and area
    // placed and buttons rebuilt, in this order since each step needs the one before.
    GetOrCreateSubObjects();
    AdjustTabButtonCount();
    AdjustContainers();
    UpdateTabButtons();
}

void CGUITabContainer::WriteToStream(bool bWriteClassID)
{
    // The buttons' behaviours are the container's own making and write as
    // the empty behaviour block: they stay on the buttons, and the file is
    // the same as without them.
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the current version, with every field ReadFromStream reads for version 2.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TABCONTAINER, GUITABCONTAINER_CLASS_VERSION);
    // Children first, then the container's fields in exactly the order ReadFromStream reads them;
    // a change to one must be made in both.
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_TABCONTAINER);
    rkWriter.WriteInt(static_cast<int>(m_eTabButtonAlignment), cpcAlignment);
    rkWriter.WriteInt(static_cast<int>(m_uiActiveTabIndex), cpcActiveTabIndex);
    rkWriter.WriteCommentTag(cpcButtonBox);
    rkWriter.WriteFloat(m_vButtonWidth, cpcButtonWidth);
    rkWriter.WriteFloat(m_vButtonHeight, cpcButtonHeight);
    rkWriter.WriteFloat(m_vMaxButtonWidth, cpcMaxButtonWidth);
    rkWriter.WriteFloat(m_vMaxButtonHeight, cpcMaxButtonHeight);
    rkWriter.WriteBool(m_bAutoSizeButtons, cpcAutoSizeButtons);
    rkWriter.WriteBool(m_bCenterButtons, cpcCenterButtons);
    rkWriter.WriteCommentTag(Zov_String("/") + cpcButtonBox);
    rkWriter.WriteCommentTag(cpcImages);
    const ImageResource_t aeImages[10] = {
        m_eImageNotSelectedStandard, m_eImageNotSelectedHighlighted, m_eImageNotSelectedPressed,
        m_eImageNotSelectedFocussed, m_eImageNotSelectedGrayedOut,   m_eImageSelectedStandard,
        m_eImageSelectedHighlighted, m_eImageSelectedPressed,        m_eImageSelectedFocussed,
        m_eImageSelectedGrayedOut};
    for (unsigned int i = 0; i < 10; ++i)
    {
        rkWriter.WriteImageID(aeImages[i], apcImageTags[i]);
    }
    // Written between the image IDs and the closing images tag, where ReadFromStream reads it.
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(Zov_String("/") + cpcImages);
    rkWriter.WriteFontID(m_eFontID, cpcFontID);
    const ColorValue_t akColors[4] = {m_kTextColorStandard, m_kTextColorHighlighted, m_kTextColorPressed,
                                      m_kTextColorGrayedOut};
    for (unsigned int i = 0; i < 4; ++i)
    {
        rkWriter.WriteColor(akColors[i], apcColorTags[i]);
    }
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_TABCONTAINER);
    WriteStreamingFooter(bWriteClassID);
}
