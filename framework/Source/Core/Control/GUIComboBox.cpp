/*
 * Implements a combo box as a composite with two children: a header (a text field and a button) at
 * child index 0 and a list box at index 1. The list shows only while the box is open, inside a
 * frame drawn around it. Every change of the selection goes through SetSelection, which selects in
 * the list and tells the index observers; when the text changes it also runs the command, sets the
 * header and tells the value observers. A force-visible box that lacks room to open is moved to
 * the modal dialog, the GUI root or an ancestor, leaving a place holder in its first parent; Close
 * brings it back. Because the member pointers to the two children are dropped in RemoveObject when
 * either child goes away, most methods check them first.
 */
#include "GUIComboBox.h"

#include <algorithm>
#include <utility>

#include "GUI.h"
#include "GUIButton.h"
#include "GUIComboBoxHeader.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIEvent.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIInputField.h"
#include "GUILayoutHelper.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIProperties.h"
#include "GUIScrollBar.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
// A shortcut to the event handler, which gives the pressed object, the focused object and the
// current modal dialog.
CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

/// Whether the object is the composite or lies inside it.
bool IsInside(const CGUIObject* pkObject, const CGUIObject* pkComposite)
{
    // A null object counts as outside.
    return pkObject != nullptr && (pkObject == pkComposite || pkObject->IsDescendantOf(pkComposite));
}

// Called only where a missing part is an error worth reporting; the message names the operation.
void LogMissingParts(const char* pcOperation)
{
    GUILOG(GUI_TRACE_ERROR,
           Zov_String("CGUIComboBox::") + pcOperation + ": The header or the list is not constructed.\n");
}
} // namespace

/// Left in the first parent while a force-visible combo box is away from
/// it: an empty, invisible object that nothing finds. When that parent is
/// deleted, the place holder goes with it and takes the combo box along,
/// which would otherwise stay on screen without the dialog it belongs to.
class CGUIComboBoxPlaceHolder : public CGUIObject
{
public:
    // Placed at the box's relative position with zero size and no handle. The box is held through
    // a safe pointer, which reads null once the box is gone.
    CGUIComboBoxPlaceHolder(CGUICompositeObject* pkParent, CGUIComboBox* pkComboBox)
        : CGUIObject(pkParent, pkComboBox->GetRelXPos(), pkComboBox->GetRelYPos(), 0.0f, 0.0f, NO_HANDLE),
          m_kComboBox(pkComboBox)
    {
        SetInvisible(true);
        SetClickThrough(true);
        CGUIObject::SetFocussable(false);
    }
    virtual ~CGUIComboBoxPlaceHolder()
    {
        // The box is deleted only while it still names this object as its place holder. Clearing
        // that pointer first means the box's destructor, through DeletePlaceHolder, finds nothing
        // to delete and does not delete this object a second time.
        if (CGUIComboBox* pkComboBox = static_cast<CGUIComboBox*>(m_kComboBox.get()))
        {
            if (pkComboBox->m_pkPlaceHolder == this)
            {
                pkComboBox->m_pkPlaceHolder = nullptr;
                delete pkComboBox;
            }
        }
    }

    /// Written in the box's stead: exports and child counts of the first
    /// parent see the combo box at its place, as if it had not moved.
    virtual void WriteToStream(bool bWriteClassID)
    {
        // Once the box is gone, the place holder writes itself as a plain object.
        if (CGUIObject* pkComboBox = m_kComboBox.get())
        {
            pkComboBox->WriteToStream(bWriteClassID);
        }
        else
        {
            CGUIObject::WriteToStream(bWriteClassID);
        }
    }

private:
    CSafeGUIObjectPtr m_kComboBox;
};

// A box with no parent and a header button of width 0.
CGUIComboBox::CGUIComboBox()
    : CGUICompositeObject(), CGUIColorPropertyObserver(), m_pkHeader(nullptr), m_pkListBox(nullptr),
      m_eInputActionType(INPUT_SEARCHED), m_bEditing(false), m_vFrameBorderWidth(1.0f), m_vOriginalRelXPos(0.0f),
      m_vOriginalRelYPos(0.0f), m_bForceVisible(false), m_iSelectionIndex(-1), m_pkPlaceHolder(nullptr)
{
    Init(0.0f);
}

CGUIComboBox::CGUIComboBox(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, const float& vHeaderButtonWidth, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(),
      m_pkHeader(nullptr), m_pkListBox(nullptr), m_eInputActionType(INPUT_SEARCHED), m_bEditing(false),
      m_vFrameBorderWidth(1.0f), m_vOriginalRelXPos(0.0f), m_vOriginalRelYPos(0.0f), m_bForceVisible(false),
      m_iSelectionIndex(-1), m_pkPlaceHolder(nullptr)
{
    Init(vHeaderButtonWidth);
}

CGUIComboBox::~CGUIComboBox()
{
    // Stops the input-started and input-finished notifications that OnNotification counts; a
    // header that outlives the box would otherwise keep calling it.
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->RemoveInputStartedObserver(this);
        m_pkHeader->RemoveInputFinishedObserver(this);
    }
    // Deletes a place holder still standing in the first parent. It is unlinked before deletion,
    // so its destructor leaves this box alone.
    DeletePlaceHolder();
    m_pkCommand = CGUICommandPtr();
    m_kSelectedIndexSubject.ClearObservers();
    // The children go with the composite; from here on their removal does
    // not reach this class.
    m_pkHeader = nullptr;
    m_pkListBox = nullptr;
}

// The header fills the box's width and height. The list sits one border below it, inset by the
// border on each side, with height 0 and hidden. Example: width 120, height 20, border 1 gives a
// list at (1, 21) that is 118 wide.
void CGUIComboBox::Init(const float& vHeaderButtonWidth)
{
    // The frame colour slot starts from the global default background colour.
    AddColorProperty(INDEX_FRAMECOLOR, false,
                     CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(
                         GUI_PROP_DEFAULT_BACKGROUND_COLOR),
                     DUMMY_PROPERTY);
    m_pkHeader = new CGUIComboBoxHeader(this, 0.0f, 0.0f, m_vWidth, m_vHeight, Zov_String(), vHeaderButtonWidth,
                                        NO_HANDLE);
    m_pkHeader->AddInputStartedObserver(this);
    m_pkHeader->AddInputFinishedObserver(this);
    // std::max keeps the list width from going negative when the box is narrower than two borders.
    m_pkListBox = new CGUIListBox(this, m_vFrameBorderWidth, m_vHeight + m_vFrameBorderWidth,
                                  std::max(0.0f, m_vWidth - 2.0f * m_vFrameBorderWidth), 0.0f, CGUIListBox::VER_EXT,
                                  false, NO_HANDLE);
    // The vertical bar has no buttons; its slider is resized to fit.
    if (CGUIScrollBar* pkBar = m_pkListBox->GetVerticalScrollbar())
    {
        pkBar->HideButtons(true);
        pkBar->AdaptSliderSize();
    }
    m_pkListBox->SetSelectedByHighlighting(true);
    m_pkListBox->SetStopFocus(true);
    m_pkListBox->SetUseKeyboard(true);
    m_pkListBox->SetInvisible(true);
    m_pkListBox->SetHorizontalScrollbarPolicy(CGUIScrollView::NEVER_VISIBLE);
    SetXMLTag(XMLTAG_COMBOBOX);
}

// True when both parts are known. With a null operation name a failure is silent; that is used
// where a missing part is a normal state.
bool CGUIComboBox::HasParts(const char* pcOperation) const
{
    if (m_pkHeader != nullptr && m_pkListBox != nullptr)
    {
        return true;
    }
    if (pcOperation != nullptr)
    {
        LogMissingParts(pcOperation);
    }
    return false;
}

// --- items --------------------------------------------------------------------------------------

bool CGUIComboBox::AddItem(CGUIListItem* pItem, bool bIsAutoAdjustArrange)
{
    // A null item is refused before anything is touched.
    if (pItem == nullptr)
    {
        return false;
    }
    if (!HasParts("AddItem"))
    {
        return false;
    }
    // The item is set to the list's left edge and full width, so that it spans the list.
    pItem->SetRelXPos(0.0f);
    pItem->SetWidth(m_pkListBox->GetWidth());
    const bool bAdded = m_pkListBox->AddItem(pItem, bIsAutoAdjustArrange);
    // The box height is recomputed only after an arranged add, because an open box's height
    // includes the list.
    if (bAdded && bIsAutoAdjustArrange)
    {
        AdjustComboBox();
    }
    return bAdded;
}

bool CGUIComboBox::AddItem(const Zov_String& kText, bool bIsAutoAdjustArrange)
{
    // The header's input field is needed: the new item takes its height and a copy of its text
    // style.
    const CGUIInputField* pkField = m_pkHeader != nullptr ? m_pkHeader->GetInputField() : nullptr;
    if (pkField == nullptr || m_pkListBox == nullptr)
    {
        LogMissingParts("AddItem");
        return false;
    }
    CGUIListItem* pkItem = new CGUIListItem();
    pkItem->SetHeight(pkField->GetHeight());
    // A copy of the header's text object: the item takes its font and colours.
    if (const CGUIEditableText* pkLabel = pkField->GetLabel())
    {
        CGUIText* pkText = new CGUIText(*pkLabel);
        // A plain text now, streamed as one.
        pkText->SetXMLTag(CGUIText::XMLTAG_STANDARDTEXT);
        pkText->SetTextWidth(pkItem->GetWidth());
        pkText->SetRelXPos(0.0f);
        pkItem->SetText(pkText);
    }
    pkItem->SetLabel(kText);
    if (!AddItem(pkItem, bIsAutoAdjustArrange))
    {
        // On failure the item is deleted only when no parent adopted it; an item that some parent
        // took in is owned there.
        if (pkItem->GetParent() == nullptr)
        {
            delete pkItem;
        }
        return false;
    }
    return true;
}

bool CGUIComboBox::RemoveItem(CGUIListItem* pItem, bool bIsAutoAdjustArrange)
{
    // The header is checked as well, because removing the selected item clears its text.
    if (m_pkHeader == nullptr || pItem == nullptr || m_pkListBox == nullptr)
    {
        return false;
    }
    const int iIndex = m_pkListBox->GetItemIndexOfObject(pItem);
    if (iIndex < 0)
    {
        return false;
    }
    // The remembered text is cleared with the header, so a later selection of an item with the
    // same text still runs the command and notifies.
    if (iIndex == m_iSelectionIndex)
    {
        m_pkHeader->SetText(Zov_String());
        m_kPrevSelectedStr = Zov_String();
        m_iSelectionIndex = -1;
    }
    if (!m_pkListBox->RemoveItem(pItem, true))
    {
        return false;
    }
    // The selected item moved up by one: the index keeps naming it.
    if (m_iSelectionIndex > iIndex)
    {
        --m_iSelectionIndex;
    }
    if (bIsAutoAdjustArrange)
    {
        AdjustComboBox();
    }
    return true;
}

bool CGUIComboBox::RemoveItem(const Zov_String& kItemStr, bool bIsAutoAdjustArrange)
{
    if (!HasParts("RemoveItem"))
    {
        return false;
    }
    const int iIndex = m_pkListBox->FindItem(kItemStr);
    if (iIndex < 0)
    {
        return false;
    }
    return RemoveItem(m_pkListBox->GetItem(static_cast<unsigned int>(iIndex)), bIsAutoAdjustArrange);
}

void CGUIComboBox::Reset()
{
    // The selection is cleared before the items go, so no index is left naming a deleted item.
    // AdjustComboBox then fits the box to the header, or to the header and list when open.
    m_iSelectionIndex = -1;
    if (m_pkListBox != nullptr)
    {
        m_pkListBox->DeleteAllItems();
    }
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetText(Zov_String());
    }
    m_kPrevSelectedStr = Zov_String();
    AdjustComboBox();
}

unsigned int CGUIComboBox::GetItemCount() const
{
    // Each of these accessors forwards to the list and falls back to 0, null, -1 or an empty
    // string when the list is gone.
    return m_pkListBox != nullptr ? m_pkListBox->GetItemCount() : 0u;
}

CGUIListItem* CGUIComboBox::GetItem(unsigned int uiIndex) const
{
    return m_pkListBox != nullptr ? m_pkListBox->GetItem(uiIndex) : nullptr;
}

int CGUIComboBox::FindItem(const Zov_String& kItemStr) const
{
    return m_pkListBox != nullptr ? m_pkListBox->FindItem(kItemStr) : -1;
}

Zov_String CGUIComboBox::GetSelectedItemStr() const
{
    return m_pkListBox != nullptr ? m_pkListBox->GetSelectedItemStr() : Zov_String();
}

void CGUIComboBox::SetItemSelectedColor(unsigned int uiItemSelectedColor) const
{
    if (m_pkListBox != nullptr)
    {
        m_pkListBox->SetItemSelectedColor(uiItemSelectedColor);
    }
}

// --- selection ----------------------------------------------------------------------------------

void CGUIComboBox::SetSelection(int iIndex)
{
    // Re-selecting the current index returns at once, with no notifications at all. Example: with
    // 5 items, indices 0 to 4 are accepted and 5 is ignored.
    if (!HasParts("SetSelection"))
    {
        return;
    }
    // An index that names no item would leave the selection naming nothing.
    if (iIndex < 0 || iIndex == m_iSelectionIndex || static_cast<unsigned int>(iIndex) >= GetItemCount())
    {
        return;
    }
    // Stored before anyone is told, so that an observer calling back with the same index returns
    // early instead of recursing.
    m_iSelectionIndex = iIndex;
    // The list's and the box's observers may delete the box (and the list).
    CGUILifeWatch kWatch(LifeWatch());
    m_pkListBox->SetSelection(static_cast<unsigned int>(iIndex));
    if (kWatch.Gone())
    {
        return;
    }
    const Zov_String kText = m_pkListBox->GetSelectedItemStr();
    // Index observers are told on every index change. The command, the header and the value
    // observers respond only when the text differs from the last one. Example: with two items both
    // reading "A", moving from 0 to 1 notifies index observers only.
    m_kSelectedIndexSubject.NotifyObservers(CGUIValue(iIndex), this, 0, 0);
    if (kWatch.Gone())
    {
        return;
    }
    if (kText == m_kPrevSelectedStr)
    {
        return;
    }
    if (m_pkCommand)
    {
        // The command runs before the header and the remembered text are updated.
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommand);
    }
    m_kPrevSelectedStr = kText;
    m_pkHeader->SetText(kText);
    NotifyValueObservers(CGUIValue(kText, CGUIValue::ZOV_STRING), 0, 0);
}

void CGUIComboBox::UpdateHeaderString()
{
    if (!HasParts("UpdateHeaderString"))
    {
        return;
    }
    // An exact match is looked for first.
    const Zov_String kText = m_pkHeader->GetText();
    int iIndex = m_pkListBox->FindItem(kText);
    // Else the first item in list order whose text contains the typed one
    // anywhere (not the list's search, which prefers an item starting with it).
    const unsigned int uiCount = m_pkListBox->GetItemCount();
    // The loop stops at the first hit, because the condition checks iIndex. Example: header "ber"
    // with items "Oslo" and "Alberta" picks index 1.
    for (unsigned int i = 0; iIndex < 0 && i < uiCount; ++i)
    {
        const CGUIListItem* pkItem = m_pkListBox->GetItem(i);
        const CGUIText* pkText = pkItem != nullptr ? pkItem->GetText() : nullptr;
        const Zov_String* pkString = pkText != nullptr ? pkText->GetText() : nullptr;
        if (pkString != nullptr && pkString->Find(kText) != Zov_String::npos)
        {
            iIndex = static_cast<int>(i);
        }
    }
    // With no match at all, the first item is chosen. SetSelection ignores that index on an empty
    // list.
    SetSelection(iIndex < 0 ? 0 : iIndex);
}

// --- header -------------------------------------------------------------------------------------

void CGUIComboBox::SetHeaderEditable(const bool& bEditable) const
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetEditable(bEditable);
    }
}

void CGUIComboBox::SetHeaderText(const Zov_String& kStr) const
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetText(kStr);
    }
}

Zov_String CGUIComboBox::GetHeaderText() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetText() : Zov_String();
}

void CGUIComboBox::SetHeaderButtonWidth(const float& vHeaderButtonWidth) const
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetButtonWidth(vHeaderButtonWidth);
    }
}

void CGUIComboBox::SetHeaderButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                                         const ImageResource_t& eBtnHighlighted,
                                         const ImageResource_t& eBtnGrayedOut,
                                         const ImageResource_t& eBtnFocused) const
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetButtonImages(eBtnStandard, eBtnPressed, eBtnHighlighted, eBtnGrayedOut, eBtnFocused);
    }
}

void CGUIComboBox::SetHeaderSelectedTextColor(unsigned int uiCol) const
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetSelectedTextColor(uiCol);
    }
}

unsigned int CGUIComboBox::GetSelectedTextColor() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetSelectedTextColor() : 0u;
}

CGUIEditableText* CGUIComboBox::GetHeaderLabel() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetLabel() : nullptr;
}

void CGUIComboBox::SetLabel(CGUIEditableText* pkText) const
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetLabel(pkText);
    }
    else
    {
        // Taken over in any case: the caller handed the text on.
        delete pkText;
    }
}

// --- opening and closing ------------------------------------------------------------------------

bool CGUIComboBox::IsOpen() const
{
    if (m_pkListBox == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIComboBox::IsOpen: The list is not constructed.\n");
        return false;
    }
    // Open means the list is visible.
    return !m_pkListBox->IsInvisible();
}

float CGUIComboBox::NeededHeight() const
{
    // Expects the list to exist; every caller checks the parts first. All items are measured by
    // the first one's height. Example: 3 items of 20 pixels, border 1, VISIBLE_ITEMS at least 3,
    // gives 2 + 60 = 62.
    const unsigned int uiCount = m_pkListBox->GetItemCount();
    const CGUIListItem* pkFirst = uiCount > 0 ? m_pkListBox->GetItem(0) : nullptr;
    const float vItemHeight = pkFirst != nullptr ? pkFirst->GetHeight() : 0.0f;
    return 2.0f * m_vFrameBorderWidth + vItemHeight * static_cast<float>(std::min(uiCount, VISIBLE_ITEMS));
}

CGUICompositeObject* CGUIComboBox::GetOriginalParent() const
{
    // Null while the box is at home, or once the first parent has gone.
    return static_cast<CGUICompositeObject*>(m_kOriginalParent.get());
}

void CGUIComboBox::MoveTo(CGUICompositeObject* pkNewParent)
{
    // A null target, or the current parent, is a no-op.
    CGUICompositeObject* pkOld = GetParent();
    if (pkNewParent == nullptr || pkNewParent == pkOld)
    {
        return;
    }
    // The absolute position is taken before reparenting so that the box keeps its place on screen.
    // Example: a box at (300, 200) moved into a parent at (100, 50) gets the relative position
    // (200, 150).
    const float vAbsX = GetCurrentAbsXPos();
    const float vAbsY = GetCurrentAbsYPos();
    int iHomeIndex = -1;
    // Only the first move records the home, the relative position and the child index, and only
    // that move creates the place holder. Further moves, such as climbing in
    // DetermineListDirection, keep the first home.
    if (GetOriginalParent() == nullptr && pkOld != nullptr)
    {
        m_kOriginalParent = pkOld;
        m_vOriginalRelXPos = m_vXPosRel;
        m_vOriginalRelYPos = m_vYPosRel;
        iHomeIndex = pkOld->GetIndexOfChild(this);
        // The place holder is created without a parent and inserted after the box has left, so
        // that the box's index is free.
        m_pkPlaceHolder = new CGUIComboBoxPlaceHolder(nullptr, this);
    }
    InvalidateArea();
    SetParent(pkNewParent);
    if (iHomeIndex >= 0)
    {
        // The place holder takes the box's index, so that the first
        // parent's children keep their order (and their stream).
        pkOld->InsertChildAt(static_cast<unsigned int>(iHomeIndex), m_pkPlaceHolder);
        // If the home did not adopt it, the place holder is deleted rather than left loose.
        // ReturnHome then appends the box instead of restoring its index.
        if (m_pkPlaceHolder != nullptr && m_pkPlaceHolder->GetParent() != pkOld)
        {
            DeletePlaceHolder();
        }
    }
    SetRelXPos(vAbsX - pkNewParent->GetCurrentAbsXPos());
    SetRelYPos(vAbsY - pkNewParent->GetCurrentAbsYPos());
    InvalidateArea();
}

void CGUIComboBox::DeletePlaceHolder()
{
    // The member is cleared before the delete so that the place holder's destructor no longer sees
    // itself as this box's holder and spares the box.
    CGUIObject* pkPlaceHolder = m_pkPlaceHolder;
    m_pkPlaceHolder = nullptr;
    delete pkPlaceHolder;
}

void CGUIComboBox::ReturnHome()
{
    // Only a box that was moved does anything here.
    CGUICompositeObject* pkHome = GetOriginalParent();
    if (pkHome == nullptr)
    {
        return;
    }
    InvalidateArea();
    // The index is read before the place holder goes, since deleting it removes it from the home's
    // children.
    const int iHomeIndex = m_pkPlaceHolder != nullptr ? pkHome->GetIndexOfChild(m_pkPlaceHolder) : -1;
    DeletePlaceHolder();
    m_kOriginalParent = nullptr;
    // The stored position is restored before reparenting, so the box never lies in its home at the
    // borrowed coordinates.
    SetRelXPos(m_vOriginalRelXPos);
    SetRelYPos(m_vOriginalRelYPos);
    SetParent(pkHome);
    // The box is reinserted only when SetParent put it in the home.
    if (iHomeIndex >= 0 && GetParent() == pkHome)
    {
        // Back at the index it left, not after its former younger siblings.
        pkHome->InsertChildAt(static_cast<unsigned int>(iHomeIndex), this);
    }
    InvalidateArea();
}

void CGUIComboBox::SwapStoredForm(StoredForm_t& rkForm)
{
    // Exchanges position, height, header offset and list visibility with the stored form. Calling
    // it twice restores the box. Both parts must exist.
    std::swap(m_vXPosRel, rkForm.vXPos);
    std::swap(m_vYPosRel, rkForm.vYPos);
    std::swap(m_vHeight, rkForm.vHeight);
    std::swap(m_pkHeader->m_vYPosRel, rkForm.vHeaderYPos);
    std::swap(m_pkListBox->m_bIsInvisible, rkForm.bListInvisible);
}

void CGUIComboBox::Open()
{
    if (!HasParts("Open"))
    {
        return;
    }
    // An empty list or an open box: nothing happens.
    if (m_pkListBox->GetItemCount() == 0 || IsOpen())
    {
        return;
    }
    // This stays 0 unless a force-visible box is at home. A box that is not force-visible gets its
    // real list height from DetermineListDirection.
    float vMaxHeight = 0.0f;
    CGUICompositeObject* pkParent = GetParent();
    if (m_bForceVisible && GetOriginalParent() == nullptr && pkParent != nullptr)
    {
        // Example: parent 400 high, box at y 300 and 20 high: 80 below, 300 above, maximum 300.
        const float vBelow = pkParent->GetHeight() - (m_vYPosRel + m_vHeight);
        vMaxHeight = std::max(vBelow, m_vYPosRel);
        // The box moves when the list and header do not fit below it.
        if (NeededHeight() + m_pkHeader->GetHeight() > vBelow)
        {
            CGUICompositeObject* pkDialog = Events().GetCurrentModalDialog();
            if (pkDialog == nullptr && CGUI::IsCreated())
            {
                pkDialog = &CGUI::GetInstance();
            }
            if (pkDialog == nullptr)
            {
                GUILOG(GUI_TRACE_ERROR, "CGUIComboBox::Open: Opening dialog is NULL.\n");
                return;
            }
            MoveTo(pkDialog);
            // Measured again inside the dialog, from the box's new relative position there.
            vMaxHeight = std::max(pkDialog->GetHeight() - (m_vYPosRel + m_vHeight), m_vYPosRel + m_vHeight);
        }
    }
    CGUICompositeObject* pkContainer = m_pkListBox->GetContainer();
    // The list's container is fitted to its items; its height is the full content height. The list
    // then gets that height, capped by the room. DetermineListDirection uses the result as the cap
    // for a force-visible box.
    CGUILayoutHelper::UseBoundingRectangleOfChildren(pkContainer);
    const float vContent = pkContainer != nullptr ? pkContainer->GetHeight() : 0.0f;
    m_pkListBox->SetHeight(std::max(0.0f, std::min(vMaxHeight, vContent)));
    DetermineListDirection();
    m_pkListBox->SetInvisible(false);
    AdjustComboBox();
    if (CGUICompositeObject* pkNow = GetParent())
    {
        // Raised above the siblings of the parent it now has, which may be the dialog.
        pkNow->DrawOnTop(this);
    }
    // While the header is being edited it keeps the focus.
    if (!m_bEditing)
    {
        FocusAny();
    }
    InvalidateArea();
}

void CGUIComboBox::DetermineListDirection()
{
    // Nothing is measured without both parts and a parent.
    if (!HasParts(nullptr) || GetParent() == nullptr)
    {
        return;
    }
    const float vBorder = m_vFrameBorderWidth;
    const float vNeeded = NeededHeight();
    const float vHeaderHeight = m_pkHeader->GetHeight();
    float vRoom = 0.0f;   // T: list and frame
    bool bDown = true;
    float vListHeight = 0.0f;
    for (;;)
    {
        const CGUICompositeObject* pkParent = GetParent();
        // Both measures count from the box's top. "Above" includes the header height, because
        // opening upwards moves the whole box up.
        const float vBelow = pkParent->GetHeight() - (m_vYPosRel + m_vHeight);
        const float vAbove = m_vYPosRel + m_vHeight;
        if (!m_bForceVisible)
        {
            // Example: parent 400, box at y 300 with height 20, border 1, needed 102: below 80,
            // above 320, so room 102, opening up, list 100.
            vRoom = std::min(std::max(vBelow, vAbove), vNeeded);
            bDown = vBelow > vAbove;
            vListHeight = vRoom - 2.0f * vBorder;
            break;
        }
        // A force-visible list is never made taller than the height Open gave it, plus the frame.
        const float vCurrent = 2.0f * vBorder + m_pkListBox->GetHeight();
        CGUICompositeObject* pkGrandParent = pkParent->GetParent();
        if (vNeeded < vBelow || vNeeded < vAbove || pkGrandParent == nullptr)
        {
            // At the topmost ancestor the list takes the larger side, as
            // far as it reaches.
            const bool bFits = vNeeded < vBelow || vNeeded < vAbove;
            vRoom = std::min(vCurrent, bFits ? std::max({vBelow, vAbove, vNeeded}) : std::max(vBelow, vAbove));
            bDown = bFits ? vNeeded < vBelow : vBelow >= vAbove;
            vListHeight = std::min(vRoom, bDown ? vBelow : vAbove) - 2.0f * vBorder;
            break;
        }
        // Fits on neither side: one level up, in the same place on the screen.
        MoveTo(pkGrandParent);
    }
    // Negative room, from a box lying outside its parent, is treated as 0.
    vRoom = std::max(0.0f, vRoom);
    if (bDown)
    {
        m_pkHeader->SetRelYPos(0.0f);
        m_pkListBox->SetRelYPos(vBorder + vHeaderHeight);
    }
    else
    {
        // Opening upwards moves the box up by the room, with the header placed below the list, so
        // the header stays where it was on screen. In the example above, y goes from 300 to 198
        // and the header sits at 102.
        SetRelYPos(m_vYPosRel - vRoom);
        m_pkHeader->SetRelYPos(vRoom);
        m_pkListBox->SetRelYPos(vBorder);
    }
    m_pkListBox->SetHeight(std::max(0.0f, vListHeight));
    // The box height is the list, its frame and the header; 122 in the example.
    CGUICompositeObject::SetHeight(vRoom + vHeaderHeight);
}

void CGUIComboBox::Close()
{
    if (!HasParts(nullptr) || !IsOpen())
    {
        return;
    }
    InvalidateArea();
    // A list above the header means the box opened upwards. The header goes back to the top and
    // the box moves down by the list and its frame. Example: list 100, border 1, y 198 becomes
    // 300.
    if (m_pkListBox->GetRelYPos() < m_pkHeader->GetRelYPos())
    {
        m_pkHeader->SetRelYPos(0.0f);
        if (m_pkListBox->GetHeight() > 0.0f)
        {
            SetRelYPos(m_vYPosRel + m_pkListBox->GetHeight() + 2.0f * m_vFrameBorderWidth);
        }
    }
    // The box shrinks to the header and the list is hidden before the header text is matched,
    // because the matching can notify observers.
    CGUICompositeObject::SetHeight(m_pkHeader->GetHeight());
    m_pkListBox->SetInvisible(true);
    CGUILifeWatch kWatch(LifeWatch());
    UpdateHeaderString();
    if (kWatch.Gone())
    {
        return;
    }
    // The focus comes back to the button from inside the box only: closed
    // because the focus went elsewhere, the box must not take it back.
    const CGUIObject* pkFocussed = Events().GetFocussedObject();
    CGUIButton* pkButton = m_pkHeader->GetButton();
    if (pkButton != nullptr && (pkFocussed == nullptr || IsInside(pkFocussed, this)))
    {
        pkButton->RequestFocus();
    }
    // Returning home comes last, after the focus is settled.
    ReturnHome();
}

void CGUIComboBox::AdjustComboBox()
{
    if (!HasParts(nullptr))
    {
        return;
    }
    const float vHeaderHeight = m_pkHeader->GetHeight();
    // Example: header 20, list 100, border 1 gives 122 when open and 20 when closed.
    CGUICompositeObject::SetHeight(m_pkListBox->IsInvisible() ? vHeaderHeight
                                                              : vHeaderHeight + m_pkListBox->GetHeight() +
                                                                    2.0f * m_vFrameBorderWidth);
    InvalidateArea();
}

// --- appearance ---------------------------------------------------------------------------------

void CGUIComboBox::FitListWidth()
{
    if (m_pkListBox == nullptr)
    {
        return;
    }
    // Example: width 120 with border 1 gives items and a list 118 wide.
    const float vWidth = std::max(0.0f, m_vWidth - 2.0f * m_vFrameBorderWidth);
    // The items first: the list's new width arranges them and fits its
    // scrolled container to them, which items still of the old width would
    // leave wider than any of them (and the bar a few pixels to scroll into
    // nothing, until a reading fits it).
    for (unsigned int i = 0; i < m_pkListBox->GetItemCount(); ++i)
    {
        m_pkListBox->GetItem(i)->SetWidth(vWidth);
    }
    m_pkListBox->SetWidth(vWidth);
}

void CGUIComboBox::SetFrameBorderWidth(const float& vFrameBorderWidth)
{
    // Written "not below": a NaN from a file counts as 0 too.
    m_vFrameBorderWidth = vFrameBorderWidth >= 0.0f ? vFrameBorderWidth : 0.0f;
    if (m_pkListBox != nullptr)
    {
        FitListWidth();
        m_pkListBox->SetRelXPos(m_vFrameBorderWidth);
    }
    AdjustComboBox();
}

void CGUIComboBox::SetFrameBorderColor(const unsigned int& uiFrameBorderColor)
{
    SetColorProperty(INDEX_FRAMECOLOR, uiFrameBorderColor);
}

void CGUIComboBox::SetFrameBorderColor(const GlobalProperty_t& eFrameBorderColor)
{
    SetColorProperty(INDEX_FRAMECOLOR, eFrameBorderColor);
}

void CGUIComboBox::SetWidth(const float& vWidth)
{
    // The same width returns early, without invalidating.
    if (vWidth == m_vWidth)
    {
        return;
    }
    InvalidateArea();
    // The header takes the full width, and the list and its items the inner width.
    CGUICompositeObject::SetWidth(vWidth);
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetWidth(vWidth);
    }
    FitListWidth();
    InvalidateArea();
}

void CGUIComboBox::SetHeight(const float& vHeight)
{
    // Sets the header's height, not the box's; the box height follows from it. Example: 30,
    // closed, gives a box 30 high.
    if (!HasParts(nullptr))
    {
        return;
    }
    m_pkHeader->SetHeight(vHeight);
    AdjustComboBox();
}

// Each direct child gets the value: a composite through its tree form with both flags set to the
// value, any other child through the single setter. The box's own state is left to the caller.
void CGUIComboBox::SetStateOfChildren(void (CGUIObject::*pfnSet)(const bool&),
                                      void (CGUICompositeObject::*pfnSetTree)(const bool&, const bool&), bool bValue)
{
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CGUIObject* pkChild = pkNode->m_tValue;
        if (pkChild->IsCompositeObject())
        {
            (static_cast<CGUICompositeObject*>(pkChild)->*pfnSetTree)(bValue, bValue);
        }
        else
        {
            (pkChild->*pfnSet)(bValue);
        }
    }
}

void CGUIComboBox::SetGrayedOut(const bool& bGrayedOut)
{
    // The composite's two-value form would call this setter again: the
    // children are handed the state here, then the object part is set.
    SetStateOfChildren(&CGUIObject::SetGrayedOut, &CGUICompositeObject::SetGrayedOut, bGrayedOut);
    CGUIObject::SetGrayedOut(bGrayedOut);
}

void CGUIComboBox::SetDisabled(const bool& bDisabled)
{
    SetStateOfChildren(&CGUIObject::SetDisabled, &CGUICompositeObject::SetDisabled, bDisabled);
    CGUIObject::SetDisabled(bDisabled);
}

void CGUIComboBox::RemoveObject(CGUIObject* pkObject)
{
    // The object may be half destroyed (its destructor takes it out): only
    // the pointer is dropped. Notifications of a header that stays alive
    // elsewhere no longer match a header of this box.
    if (pkObject != nullptr && pkObject == m_pkHeader)
    {
        m_pkHeader = nullptr;
    }
    if (pkObject != nullptr && pkObject == m_pkListBox)
    {
        m_pkListBox = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

bool CGUIComboBox::DoDraw()
{
    // A closed box draws no frame.
    if (m_pkListBox == nullptr || m_pkListBox->IsInvisible())
    {
        return true;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetForegroundColor(GetColorValue(INDEX_FRAMECOLOR));
    CGUIRect kFrame = m_pkListBox->GetAbsRect();
    // The list's absolute rectangle grown by the border on every side, filled in the frame colour.
    kFrame.Assign(kFrame.GetX1() - m_vFrameBorderWidth, kFrame.GetY1() - m_vFrameBorderWidth,
                  kFrame.GetX2() + m_vFrameBorderWidth, kFrame.GetY2() + m_vFrameBorderWidth);
    rkGfx.FilledRect(kFrame);
    return true;
}

// --- values -------------------------------------------------------------------------------------

bool CGUIComboBox::SetValue(const CGUIValue& rkValue)
{
    // Only the header text changes. The list selection, the stored index and the remembered text
    // stay as they were.
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetText(rkValue.ToString());
    }
    InvalidateArea();
    NotifyValueObservers(rkValue, 0, 0);
    return true;
}

bool CGUIComboBox::SetValue(CDataPoolEntry& rkValue)
{
    if (!HasParts(nullptr))
    {
        return false;
    }
    unsigned int uiColumns = 0;
    unsigned int uiRows = 0;
    rkValue.GetQuantity(uiColumns, uiRows);
    CGUILifeWatch kWatch(LifeWatch());
    // The product is widened to 64 bits, so large column and row counts cannot wrap into a small
    // one. Fewer than two cells are taken as one value for the header.
    if (static_cast<unsigned long long>(uiColumns) * uiRows < 2u)
    {
        SetValue(rkValue.Get(0, 0));
    }
    else
    {
        // Otherwise the items are replaced by the first row's cells. Example: a 3-by-2 entry gives
        // three items from row 0.
        Reset();
        for (unsigned int x = 0; x < uiColumns && !kWatch.Gone(); ++x)
        {
            AddItem(rkValue.Get(x, 0).ToString(), true);
        }
    }
    if (kWatch.Gone())
    {
        return true;
    }
    // Handed on last, unless an observer has deleted the box.
    CGUIObject::SetValue(rkValue);
    return true;
}

// --- events -------------------------------------------------------------------------------------

bool CGUIComboBox::DoClick(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    if (!HasParts(nullptr))
    {
        return false;
    }
    const CGUIObject* pkPressed = Events().GetPressedObject();
    if (pkPressed == nullptr)
    {
        return false;
    }
    // The button toggles the list. In search mode, a click inside a header that cannot take the
    // focus toggles it as well.
    if (pkPressed == m_pkHeader->GetButton() ||
        (m_eInputActionType == INPUT_SEARCHED && IsInside(pkPressed, m_pkHeader) && !m_pkHeader->IsFocussable()))
    {
        if (IsOpen())
        {
            Close();
        }
        else
        {
            Open();
        }
        return true;
    }
    // A click on an item selects it and closes the box. The result stays false.
    if (m_pkListBox->IsObjectAnItemInList(pkPressed))
    {
        CGUILifeWatch kWatch(LifeWatch());
        SetSelection(m_pkListBox->GetSelection());
        if (kWatch.Gone())
        {
            return false;
        }
        Close();
    }
    return false;
}

void CGUIComboBox::LoseFocus()
{
    const CGUIObject* pkFocussed = Events().GetFocussedObject();
    // Only a focus that moved outside the box closes it; a null focus leaves it open.
    if (pkFocussed != nullptr && !IsInside(pkFocussed, this) && m_pkListBox != nullptr)
    {
        Close();
    }
}

bool CGUIComboBox::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& /*uiModifiers*/)
{
    if (!HasParts(nullptr))
    {
        return false;
    }
    // Escape closes an open box and consumes the key.
    if (eKeyID == GK_ESCAPE && IsOpen())
    {
        Close();
        return true;
    }
    // Up and down move the focus to the selected item, and the key is not consumed.
    if ((eKeyID == GK_DOWN || eKeyID == GK_UP) && IsOpen())
    {
        FocusSelectedItem();
    }
    return false;
}

bool CGUIComboBox::DoChar(const unsigned int& /*uiKey*/, const GUIKeyIdentifier_t& /*eKeyIdentifier*/,
                          const unsigned int& /*uiModifiers*/)
{
    // Works only in search mode, where typing looks up the header text.
    if (!HasParts(nullptr) || m_eInputActionType != INPUT_SEARCHED)
    {
        return false;
    }
    const Zov_String kText = m_pkHeader->GetText();
    // The list's own substring search selects and scrolls to its hit. The box's stored index does
    // not change here; Close updates it through UpdateHeaderString.
    const int iFound = m_pkListBox->FindItemBySubstring(kText);
    if (iFound >= 0)
    {
        CGUILifeWatch kWatch(LifeWatch());
        m_pkListBox->SetSelection(static_cast<unsigned int>(iFound));
        if (kWatch.Gone())
        {
            return false;
        }
        m_pkListBox->ScrollToObject(m_pkListBox->GetItem(static_cast<unsigned int>(iFound)));
    }
    // The box opens when the text names no item exactly.
    if (m_pkListBox->FindItem(kText) < 0)
    {
        Open();
    }
    return false;
}

bool CGUIComboBox::DoUserEvent(CGUIEvent* pkEvent)
{
    const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    // A left-button press that hits nothing in the box closes it; the event is never consumed.
    if (pkMouse != nullptr && pkMouse->GetType() == ET_LBUTTONDOWN &&
        FindObject(static_cast<float>(pkMouse->GetX()), static_cast<float>(pkMouse->GetY())) == nullptr)
    {
        Close();
    }
    return false;
}

bool CGUIComboBox::FocusSelectedItem()
{
    if (!HasParts("FocusSelectedItem"))
    {
        return false;
    }
    // Scrolls to the focused object even when the item refused the focus.
    const int iSelected = m_pkListBox->GetSelection();
    CGUIListItem* pkItem = iSelected >= 0 ? m_pkListBox->GetItem(static_cast<unsigned int>(iSelected)) : nullptr;
    const bool bTaken = pkItem != nullptr && pkItem->RequestFocus();
    m_pkListBox->ScrollToFocussedObject();
    return bTaken;
}

bool CGUIComboBox::FocusAny()
{
    if (FocusSelectedItem())
    {
        return true;
    }
    // Falls back to the header button when no item took the focus.
    CGUIButton* pkButton = m_pkHeader != nullptr ? m_pkHeader->GetButton() : nullptr;
    return pkButton != nullptr && pkButton->RequestFocus();
}

void CGUIComboBox::OnNotification(const CGUIValue& /*kObservedValue*/, const CGUIObject* pkUpdatedObject,
                                  unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    // Only notifications from the header's first child count. Started and finished alternate, so
    // each one flips m_bEditing.
    if (m_pkHeader == nullptr || pkUpdatedObject == nullptr || pkUpdatedObject != m_pkHeader->GetChild(0))
    {
        return;
    }
    m_bEditing = !m_bEditing;
    // Only the end of an edit in insert mode adds an item.
    if (m_bEditing || m_eInputActionType != INPUT_INSERTED || m_pkListBox == nullptr)
    {
        return;
    }
    const Zov_String kText = m_pkHeader->GetText();
    // An empty text, or one already listed, adds nothing.
    if (kText.IsEmpty() || m_pkListBox->FindItem(kText) >= 0)
    {
        return;
    }
    CGUIListItem* pkItem = new CGUIListItem(nullptr, 0.0f, 0.0f, m_pkListBox->GetWidth(), m_pkHeader->GetHeight(),
                                            kText, false, 0.0f, 0.0f, DUMMY_IMAGE, NO_HANDLE);
    const unsigned int uiCount = m_pkListBox->GetItemCount();
    // The new item is given the last item's height and placed directly below it.
    if (uiCount > 0)
    {
        const CGUIListItem* pkLast = m_pkListBox->GetItem(uiCount - 1);
        pkItem->SetHeight(pkLast->GetHeight());
        pkItem->SetRelYPos(pkLast->GetRelYPos() + pkLast->GetHeight());
    }
    if (!m_pkListBox->AddItem(pkItem, true))
    {
        delete pkItem;
        return;
    }
    CGUILifeWatch kWatch(LifeWatch());
    // The new item is selected, which sets the header and notifies.
    SetSelection(m_pkListBox->FindItem(kText));
    if (!kWatch.Gone() && IsOpen())
    {
        AdjustComboBox();
    }
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIComboBox::FindParts()
{
    // The old header is unhooked first, so a header found again is never observed twice.
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->RemoveInputStartedObserver(this);
        m_pkHeader->RemoveInputFinishedObserver(this);
    }
    // A child of another type leaves the pointer null, and later calls report missing parts.
    m_pkHeader = dynamic_cast<CGUIComboBoxHeader*>(GetChild(0));
    m_pkListBox = dynamic_cast<CGUIListBox*>(GetChild(1));
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->AddInputStartedObserver(this);
        m_pkHeader->AddInputFinishedObserver(this);
    }
}

void CGUIComboBox::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    const unsigned int uiVersion = ReadStreamingHeader(GUICOMBOBOX_CLASS_VERSION, GUICOMBOBOX_CLASS_MIN_VERSION);
    // A box read again while moved for opening goes home first: the children
    // it is given next are those of a closed box.
    ReturnHome();
    // The current values are defaults for fields the stream version lacks. Older streams have no
    // selection, which means the first item.
    int iActionType = m_eInputActionType;
    ColorValue_t kFrameColor = GetColorProperty(INDEX_FRAMECOLOR);
    float vFrameWidth = m_vFrameBorderWidth;
    int iSelection = 0;
    CGUICommandPtr pkCommand;
    // Whatever the stream does to the children, the members follow them.
    try
    {
        // Version 1 streams the box's own fields before the composite; later versions put them
        // after it, between comment tags.
        if (uiVersion <= 1)
        {
            iActionType = rkReader.ReadInt(XMLTAG_INPUTACTIONTYPE);
            kFrameColor.eType = CT_COLOR;
            kFrameColor.uiColor = rkReader.ReadHex(XMLTAG_FRAMECOLOR);
            vFrameWidth = rkReader.ReadFloat(XMLTAG_FRAMEWIDTH);
            pkCommand = rkFactories.LoadCommandFromStream();
            CGUICompositeObject::ReadFromStream();
        }
        else
        {
            CGUICompositeObject::ReadFromStream();
            rkReader.DeleteCommentTag(XMLTAG_COMBOBOX);
            iActionType = rkReader.ReadInt(XMLTAG_INPUTACTIONTYPE);
            if (uiVersion == 2)
            {
                // Version 2 stores the frame colour as a plain hex value; later versions store a
                // full colour property.
                kFrameColor.eType = CT_COLOR;
                kFrameColor.uiColor = rkReader.ReadHex(XMLTAG_FRAMECOLOR);
            }
            else
            {
                kFrameColor = rkReader.ReadColor(XMLTAG_FRAMECOLOR);
            }
            vFrameWidth = rkReader.ReadFloat(XMLTAG_FRAMEWIDTH);
            if (uiVersion >= 4)
            {
                iSelection = rkReader.ReadInt(XMLTAG_SELECTION);
            }
            pkCommand = rkFactories.LoadCommandFromStream();
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_COMBOBOX);
        }
    }
    catch (...)
    {
        // After a failure the pointers are matched to whatever children were read, then the
        // exception goes on.
        FindParts();
        throw;
    }
    // Only the low byte of the action type is kept.
    m_eInputActionType = static_cast<InputActionType_t>(iActionType & 0xFF);
    SetColorProperty(INDEX_FRAMECOLOR, kFrameColor);
    m_pkCommand = pkCommand;
    // The index and the remembered text are cleared, so that the final SetSelection is not
    // skipped, even for index 0 or an unchanged text.
    m_iSelectionIndex = -1;
    m_kPrevSelectedStr = Zov_String();
    m_bEditing = false;
    FindParts();
    // Applied after the parts are found, so that the new list gets the inner width and offset.
    SetFrameBorderWidth(vFrameWidth);
    if (DataPoolConnectorExists())
    {
        CGUIDataPool::GetUpdate(GetDataPoolConnector());
    }
    if (m_pkListBox != nullptr)
    {
        m_pkListBox->AdjustArrangement();
    }
    Close();
    // The selection it was saved with is chosen as if by hand, so that the
    // data pool, the observers and the command agree with what the box shows
    // (a pool entry that held another text takes the box's). The last step:
    // whoever is told may delete the box.
    SetSelection(iSelection);
}

void CGUIComboBox::WriteToStream(bool bWriteClassID)
{
    // An open box is written as it is stored, closed: reading closes it
    // anyway, and a dialog's export must not depend on whether a list was
    // showing. Moved for opening, it is written at its place in the first
    // parent (where its place holder writes it).
    const bool bAway = GetOriginalParent() != nullptr;
    // Kept in this form only while the box is away or open; a box that is closed at home is
    // written as it is.
    const bool bStoredForm = HasParts(nullptr) && (bAway || IsOpen());
    // Starts from the current position, with a hidden list.
    StoredForm_t kForm = {m_vXPosRel, m_vYPosRel, 0.0f, 0.0f, true};
    if (bStoredForm)
    {
        // An upward-opened box is written at its header's closed position, as Close would put it.
        const bool bOpenedUpwards = m_pkListBox->GetRelYPos() < m_pkHeader->GetRelYPos();
        if (bAway)
        {
            kForm.vXPos = m_vOriginalRelXPos;
            kForm.vYPos = m_vOriginalRelYPos;
        }
        else if (bOpenedUpwards && m_pkListBox->GetHeight() > 0.0f)
        {
            kForm.vYPos = m_vYPosRel + m_pkListBox->GetHeight() + 2.0f * m_vFrameBorderWidth;
        }
        kForm.vHeight = m_pkHeader->GetHeight();
        SwapStoredForm(kForm);
    }
    // The live form is swapped back even when writing throws, so the box on screen is not left in
    // its stored form.
    try
    {
        WriteOwnStream(bWriteClassID);
    }
    catch (...)
    {
        if (bStoredForm)
        {
            SwapStoredForm(kForm);
        }
        throw;
    }
    if (bStoredForm)
    {
        SwapStoredForm(kForm);
    }
}

void CGUIComboBox::WriteOwnStream(bool bWriteClassID)
{
    // The order matches what ReadFromStream expects after version 1: the composite, the opening
    // tag, the action type, the colour, the width, the selection, the command and the closing tag.
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_COMBOBOX, GUICOMBOBOX_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_COMBOBOX);
    rkWriter.WriteInt(m_eInputActionType, XMLTAG_INPUTACTIONTYPE);
    rkWriter.WriteColor(GetColorProperty(INDEX_FRAMECOLOR), XMLTAG_FRAMECOLOR);
    rkWriter.WriteFloat(m_vFrameBorderWidth, XMLTAG_FRAMEWIDTH);
    rkWriter.WriteInt(GetSelection(), XMLTAG_SELECTION);
    rkWriter.WriteCommandToFile(m_pkCommand);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_COMBOBOX);
    WriteStreamingFooter(bWriteClassID);
}
