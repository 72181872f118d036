/*
 * Keeps a list box's item list in step with the list-item children of its scroll-view container,
 * and tracks the selection both on the items and in two parallel lists of indices and texts. Each
 * listed item points back to its list box. Enlist, Unlist and ForgetItem maintain that link, and
 * PruneItems drops items that left the container before most lookups. The selection lists are
 * rebuilt from the items' own flags when m_bIndexStringListDirty is set, and are otherwise edited
 * in place. Each selection change notifies m_kSelectedIndexSubject, whose observers may delete the
 * list box, so event paths check a life watch after every change.
 */
#include "GUIListBox.h"

#include <cmath>

#include "ArabicUTFConverter.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEvent.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUILayoutHelper.h"
#include "GUIListItem.h"
#include "GUIProperties.h"
#include "GUIScrollBar.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

// The global colour a property holds at the moment of the call.
unsigned int PropertyColor(GlobalProperty_t eProperty)
{
    return CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(eProperty);
}

void FillWith(unsigned int uiColor, const CGUIRect& kRect)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetForegroundColor(uiColor);
    rkGfx.FilledRect(kRect);
}

/// A fixed colour value.
ColorValue_t FixedColor(unsigned int uiColor)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = uiColor;
    return kColor;
}

/// Whether the object is the bar or lies in it.
bool IsInBar(const CGUIObject* pkObject, const CGUIObject* pkBar)
{
    return pkObject != nullptr && pkBar != nullptr && (pkObject == pkBar || pkObject->IsDescendantOf(pkBar));
}
} // namespace

CGUIListBox::CGUIListBox()
    : CGUIScrollView(), CGUIColorPropertyObserver(), m_eMode(HOR_EXT), m_bMultipleSelection(false),
      m_bUseKeyboard(false), m_vAbsXPosClickPoint(0.0f), m_vAbsYPosClickPoint(0.0f), m_bIndexStringListDirty(true),
      m_bSelectedByHighlighting(false), m_bUnifyItemSize(true), m_bReadingStream(false)
{
    Init();
}

CGUIListBox::CGUIListBox(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                         const float& vHeight, const Mode_t& eMode, const bool& bMultipleSelection,
                         const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_eMode(eMode),
      m_bMultipleSelection(bMultipleSelection), m_bUseKeyboard(false), m_vAbsXPosClickPoint(0.0f),
      m_vAbsYPosClickPoint(0.0f), m_bIndexStringListDirty(true), m_bSelectedByHighlighting(false),
      m_bUnifyItemSize(true), m_bReadingStream(false)
{
    Init();
}

CGUIListBox::CGUIListBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Mode_t& eMode,
                         const bool& bMultipleSelection, const ObjectHandle_t& eID)
    : CGUIListBox(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eMode,
                  bMultipleSelection, eID)
{
}

CGUIListBox::~CGUIListBox()
{
    // The items go with the container later; from then on they have no
    // list box to report to.
    UnlistAll();
    m_kSelIndexList.RemoveAll();
    m_kSelStringList.RemoveAll();
    m_kSelectedIndexSubject.ClearObservers();
}

void CGUIListBox::Init()
{
    // Both colour slots start from the global properties as they stand at construction.
    AddColorProperty(INDEX_COLOR_BACKGROUND, false, PropertyColor(GUI_PROP_DEFAULT_FOREGROUND_COLOR),
                     DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_DRAGGEDFRAME, false, PropertyColor(GUI_PROP_LISTBOX_DRAGGED_FRAME_COLOR),
                     DUMMY_PROPERTY);
    m_kSelectionFrame = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    // GetNextItem steps before it reads. From this start, or after GetItem(i), it yields the
    // following item.
    m_kCurAccessedItemIter = m_kItemList.GetBeginSafe();
    if (m_pkClipper != nullptr)
    {
        m_pkClipper->SetDisabled(false);
    }
    if (CGUICompositeObject* pkContainer = GetContainer())
    {
        pkContainer->SetDisabled(false);
    }
    SetXMLTag(XMLTAG_LISTBOX);
}

// --- the item list ------------------------------------------------------------------------------

void CGUIListBox::Enlist(CGUIListItem* pkItem)
{
    // An item is listed by one list box at a time: the one it leaves must
    // not keep it, or that list would hold it after it is gone.
    if (pkItem->m_pkListBox != nullptr && pkItem->m_pkListBox != this)
    {
        pkItem->m_pkListBox->ForgetItem(pkItem);
    }
    // AddUniqueAtEnd refuses an item already on the list. That item's back link already names this
    // box.
    if (m_kItemList.AddUniqueAtEnd(pkItem))
    {
        pkItem->m_pkListBox = this;
    }
}

// Const because PruneItems, which const lookups call, needs it. The dirty flag is set because the
// items after the removed one move up an index: removing item 2 of 5 makes the old item 3 into
// item 2.
void CGUIListBox::Unlist(ListNode<CGUIListItem*>* pkNode) const
{
    pkNode->m_tValue->m_pkListBox = nullptr;
    m_kItemList.Remove(pkNode);
    m_bIndexStringListDirty = true;
}

void CGUIListBox::UnlistAll()
{
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Back links are cleared before the nodes go. The dirty flag is left to the callers.
        pkNode->m_tValue->m_pkListBox = nullptr;
    }
    m_kItemList.RemoveAll();
}

void CGUIListBox::ForgetItem(const CGUIListItem* pkItem)
{
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue == pkItem)
        {
            Unlist(pkNode);
            return;
        }
    }
}

void CGUIListBox::PruneItems() const
{
    // Without a container, every item is dropped.
    const CGUICompositeObject* pkContainer = GetContainer();
    ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode();
    while (pkNode != nullptr)
    {
        // The next node is saved before Unlist takes the current one out.
        ListNode<CGUIListItem*>* pkNext = pkNode->m_pkNext;
        if (pkContainer == nullptr || pkNode->m_tValue->GetParent() != pkContainer)
        {
            Unlist(pkNode);
        }
        pkNode = pkNext;
    }
}

void CGUIListBox::ListContainerItems()
{
    // Rebuilt in the container's child order, so list indices match that order. Children that are
    // not list items are skipped.
    UnlistAll();
    if (CGUICompositeObject* pkContainer = GetContainer())
    {
        for (ListNode<CGUIObject*>* pkNode = pkContainer->GetChildObjectsList().GetBegin().GetNode();
             pkNode != nullptr; pkNode = pkNode->m_pkNext)
        {
            if (CGUIListItem* pkItem = dynamic_cast<CGUIListItem*>(pkNode->m_tValue))
            {
                Enlist(pkItem);
            }
        }
    }
    m_bIndexStringListDirty = true;
    m_kCurAccessedItemIter = m_kItemList.GetBeginSafe();
}

// Zero-based, and null past the end. Unlike GetItem it neither prunes nor moves the accessed
// position, so its callers run RegenerateIfDirty first, which prunes.
CGUIListItem* CGUIListBox::ItemAt(unsigned int uiIndex) const
{
    unsigned int i = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++i)
    {
        if (i == uiIndex)
        {
            return pkNode->m_tValue;
        }
    }
    return nullptr;
}

Zov_String CGUIListBox::TextOf(const CGUIListItem* pkItem)
{
    const CGUIText* pkText = pkItem != nullptr ? pkItem->GetText() : nullptr;
    const Zov_String* pkString = pkText != nullptr ? pkText->GetText() : nullptr;
    if (pkString == nullptr)
    {
        return Zov_String();
    }
    // A right-to-left text is held shaped, in display order: the selection's
    // text is the one the item was given (a combo box's header shapes it
    // again when it shows it).
    return pkText->IsBidi() ? ArabicUTFConverter::GetInternTextData(*pkString, true) : *pkString;
}

// While a stream is read, arranging after each child is skipped. ReadFromStream arranges once at
// the end. Only AddItem and ListContainerItems put an item on the list.
bool CGUIListBox::AddObject(CGUIObject* pkObject)
{
    const bool bAdded = CGUIScrollView::AddObject(pkObject);
    if (bAdded && !m_bReadingStream)
    {
        AdjustArrangement();
    }
    return bAdded;
}

bool CGUIListBox::AddObject(CGUIListItem* pkObject, const bool& bAutoArrange)
{
    const bool bAdded = CGUIScrollView::AddObject(pkObject);
    if (bAdded && bAutoArrange)
    {
        AdjustArrangement();
    }
    return bAdded;
}

void CGUIListBox::RemoveObject(CGUIObject* pkObject)
{
    // The item list catches up at the next PruneItems, which drops any item whose parent is no
    // longer the container.
    CGUIScrollView::RemoveObject(pkObject);
}

bool CGUIListBox::AddItem(CGUIListItem* pkItem, bool bIsAutoAdjustArrange)
{
    if (pkItem == nullptr)
    {
        return false;
    }
    // Arranged once below, when the item is listed.
    if (!AddObject(pkItem, false))
    {
        return false;
    }
    // A view without container took the item in as a plain child: it is no
    // item of this list then.
    if (GetContainer() == nullptr || pkItem->GetParent() != GetContainer())
    {
        CGUIScrollView::RemoveObject(pkItem);
        return false;
    }
    // Stale items are dropped first, so the new item's index counts only live items.
    PruneItems();
    Enlist(pkItem);
    CGUIListItem* pkFirst = nullptr;
    // The new item takes the first item's selected colour, keeping one colour across the list. The
    // first item itself keeps its own.
    if (m_kItemList.GetFirst(pkFirst) && pkFirst != pkItem)
    {
        pkItem->SetSelectedColor(pkFirst->GetSelectedColor());
    }
    if (pkItem->IsSelected())
    {
        // A pre-selected item makes the selection lists stale. They are rebuilt from the items'
        // flags on the next read.
        m_bIndexStringListDirty = true;
    }
    if (bIsAutoAdjustArrange)
    {
        AdjustArrangement();
    }
    InvalidateArea();
    return true;
}

// The caller unlists first: deleting an item still on the list would leave the list pointing at
// freed memory.
void CGUIListBox::DeleteItem(CGUIListItem* pkItem)
{
    CGUIScrollView::RemoveObject(pkItem);
    delete pkItem;
}

bool CGUIListBox::RemoveItem(CGUIListItem* pItem, bool bIsAutoAdjustArrange)
{
    PruneItems();
    // Only items this box lists can be removed. An item of another box is refused.
    if (pItem == nullptr || pItem->m_pkListBox != this)
    {
        return false;
    }
    ForgetItem(pItem);
    DeleteItem(pItem);
    InvalidateArea();
    if (bIsAutoAdjustArrange)
    {
        AdjustArrangement();
    }
    return true;
}

bool CGUIListBox::RemoveItems(unsigned int uiStartIndex, unsigned int uiEndIndex, bool bIsAutoAdjustArrange)
{
    PruneItems();
    const unsigned int uiCount = m_kItemList.GetQuantity();
    // Example: with 5 items, RemoveItems(3, 9) clamps the end to 4 and deletes items 3 and 4. A
    // start past the end or past the last index deletes nothing and returns false.
    if (uiStartIndex > uiEndIndex || uiCount == 0 || uiStartIndex >= uiCount)
    {
        return false;
    }
    if (uiEndIndex >= uiCount)
    {
        uiEndIndex = uiCount - 1;
    }
    // A safe iterator: it steps on past the node taken out under it.
    Zov_TSafeIterator<CGUIListItem*> kIter = m_kItemList.GetBeginSafe();
    for (unsigned int i = 0; i < uiStartIndex; ++i)
    {
        ++kIter;
    }
    for (unsigned int i = uiStartIndex; i <= uiEndIndex && kIter.GetNode() != nullptr; ++i)
    {
        CGUIListItem* pkItem = *kIter;
        // After Unlist the safe iterator still stands on the removed node. The ++ below moves it
        // to the node that followed.
        Unlist(kIter.GetNode());
        DeleteItem(pkItem);
        ++kIter;
    }
    InvalidateArea();
    if (bIsAutoAdjustArrange)
    {
        AdjustArrangement();
    }
    return true;
}

void CGUIListBox::DeleteAllItems()
{
    PruneItems();
    if (m_kItemList.IsEmpty())
    {
        return;
    }
    while (!m_kItemList.IsEmpty())
    {
        // The head is taken each round, so no iterator has to survive the removals.
        CGUIListItem* pkItem = m_kItemList.GetBegin().GetNode()->m_tValue;
        Unlist(m_kItemList.GetBegin().GetNode());
        DeleteItem(pkItem);
    }
    m_kSelIndexList.RemoveAll();
    m_kSelStringList.RemoveAll();
    // No items means no selection. The lists are cleared and counted as current.
    m_bIndexStringListDirty = false;
    InvalidateArea();
}

unsigned int CGUIListBox::GetItemCount() const
{
    // The count is taken after pruning, so items that left the container are not counted.
    PruneItems();
    return m_kItemList.GetQuantity();
}

CGUIListItem* CGUIListBox::GetItem(unsigned int uiIndex)
{
    PruneItems();
    unsigned int i = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++i)
    {
        if (i == uiIndex)
        {
            // The position GetNextItem continues from.
            m_kCurAccessedItemIter = Zov_TSafeIterator<CGUIListItem*>(&m_kItemList, pkNode);
            return pkNode->m_tValue;
        }
    }
    return nullptr;
}

CGUIListItem* CGUIListBox::GetNextItem()
{
    // Items that left the container on the way are dropped, not returned.
    // The safe position survives every removal: from a removed item it
    // steps to the one that followed it; past the end, or without a
    // position, it finds nothing.
    PruneItems();
    ++m_kCurAccessedItemIter;
    return m_kCurAccessedItemIter.GetNode() != nullptr ? *m_kCurAccessedItemIter : nullptr;
}

bool CGUIListBox::IsObjectAnItemInList(const CGUIObject* pkObject) const
{
    return GetItemIndexOfObject(pkObject) >= 0;
}

int CGUIListBox::GetItemIndexOfObject(const CGUIObject* pkObject) const
{
    if (pkObject == nullptr)
    {
        return -1;
    }
    PruneItems();
    int i = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++i)
    {
        // The index counts listed items only, not other children of the container.
        if (static_cast<const CGUIObject*>(pkNode->m_tValue) == pkObject)
        {
            return i;
        }
    }
    return -1;
}

int CGUIListBox::FindItem(const Zov_String& kItemStr) const
{
    PruneItems();
    int i = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++i)
    {
        const CGUIText* pkText = pkNode->m_tValue->GetText();
        const Zov_String* pkString = pkText != nullptr ? pkText->GetText() : nullptr;
        // A whole-text match against the held string, without the conversion TextOf applies to
        // right-to-left text.
        if (pkString != nullptr && *pkString == kItemStr)
        {
            return i;
        }
    }
    return -1;
}

int CGUIListBox::FindItemBySubstring(const Zov_String& kSearchString) const
{
    PruneItems();
    int iBest = -1;
    Zov_UInt uiBestPos = Zov_String::npos;
    int i = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++i)
    {
        const CGUIText* pkText = pkNode->m_tValue->GetText();
        const Zov_String* pkString = pkText != nullptr ? pkText->GetText() : nullptr;
        if (pkString == nullptr)
        {
            continue;
        }
        // The item with the earliest match wins, and a match at position 0 returns at once.
        // Example: searching "ab" in "xab" and then "ab" gives position 1 for item 0 and position
        // 0 for item 1, so item 1 is returned. A missing match gives npos, which never beats the
        // start value. Ties keep the earlier item.
        const Zov_UInt uiPos = pkString->Find(kSearchString, 0, false);
        if (uiPos == 0)
        {
            return i;
        }
        if (uiPos < uiBestPos)
        {
            uiBestPos = uiPos;
            iBest = i;
        }
    }
    return iBest;
}

void CGUIListBox::SetItemSelectedColor(unsigned int uiItemSelectedColor)
{
    PruneItems();
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Only listed items change. Items added later copy the first item's colour in AddItem.
        pkNode->m_tValue->SetSelectedColor(uiItemSelectedColor);
    }
}

void CGUIListBox::AdjustArrangement()
{
    CGUICompositeObject* pkContainer = GetContainer();
    // Other modes only fit the scroll bars, without laying out the items.
    if (m_eMode != VER_EXT && m_eMode != HOR_EXT)
    {
        AdjustScrollBars();
        return;
    }
    // VER_EXT lays the items out with LIST_ALIGN_HORIZONTAL and checks the vertical bar. HOR_EXT
    // uses LIST_ALIGN_VERTICAL and checks the horizontal bar.
    const bool bRows = m_eMode == VER_EXT;
    const CGUILayoutHelper::ListAlignment_t eAlignment =
        bRows ? CGUILayoutHelper::LIST_ALIGN_HORIZONTAL : CGUILayoutHelper::LIST_ALIGN_VERTICAL;
    CGUILayoutHelper::AdjustListArrangement(pkContainer, CGUIRect(0.0f, 0.0f, m_vWidth, m_vHeight),
                                            m_bUnifyItemSize, eAlignment);
    AdjustScrollBars();
    // A bar that had to be shown narrows the room: the items flow again.
    const CGUIScrollBar* pkBar = bRows ? m_pkVerScrollBar : m_pkHorScrollBar;
    if (pkBar != nullptr && !pkBar->IsInvisible())
    {
        // Example: a list 200 wide whose vertical bar is 12 wide lays the rows out again in 188.
        const CGUIRect kArea = bRows ? CGUIRect(0.0f, 0.0f, m_vWidth - pkBar->GetWidth(), m_vHeight)
                                     : CGUIRect(0.0f, 0.0f, m_vWidth, m_vHeight - pkBar->GetHeight());
        CGUILayoutHelper::AdjustListArrangement(pkContainer, kArea, m_bUnifyItemSize, eAlignment);
        AdjustScrollBars();
    }
    InvalidateArea();
}

void CGUIListBox::SetWidth(const float& vWidth)
{
    // An unchanged width skips the layout.
    if (vWidth != m_vWidth)
    {
        CGUIScrollView::SetWidth(vWidth);
        AdjustArrangement();
    }
}

void CGUIListBox::SetHeight(const float& vHeight)
{
    if (vHeight != m_vHeight)
    {
        CGUIScrollView::SetHeight(vHeight);
        AdjustArrangement();
    }
}

// --- selection lists ----------------------------------------------------------------------------

void CGUIListBox::RegenerateIndexStringList()
{
    PruneItems();
    m_kSelIndexList.RemoveAll();
    m_kSelStringList.RemoveAll();
    unsigned int i = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++i)
    {
        // An index and its text are added together, so both lists hold the same order of
        // selections: item order after a rebuild.
        if (pkNode->m_tValue->IsSelected() && m_kSelIndexList.AddUniqueAtEnd(i))
        {
            m_kSelStringList.AddAtEnd(TextOf(pkNode->m_tValue));
        }
    }
    m_bIndexStringListDirty = false;
}

void CGUIListBox::RegenerateIfDirty()
{
    PruneItems();
    if (m_bIndexStringListDirty)
    {
        RegenerateIndexStringList();
    }
}

bool CGUIListBox::IsIndexSelected(unsigned int uiIndex) const
{
    return m_kSelIndexList.Contains(uiIndex);
}

// Appends, so between rebuilds the lists hold selection order, not item order. GetSelection then
// returns the earliest one still selected.
void CGUIListBox::ListSelection(unsigned int uiIndex, const CGUIListItem* pkItem)
{
    m_kSelIndexList.AddAtEnd(uiIndex);
    m_kSelStringList.AddAtEnd(TextOf(pkItem));
}

void CGUIListBox::UnlistSelection(unsigned int uiIndex)
{
    // The text at the index's own place goes: with equal texts the first
    // equal one would belong to another selection.
    ListNode<unsigned int>* pkIndex = m_kSelIndexList.GetBegin().GetNode();
    ListNode<Zov_String>* pkText = m_kSelStringList.GetBegin().GetNode();
    // Both lists are walked in step, so the text found is the one paired with the index.
    while (pkIndex != nullptr && pkIndex->m_tValue != uiIndex)
    {
        pkIndex = pkIndex->m_pkNext;
        pkText = pkText != nullptr ? pkText->m_pkNext : nullptr;
    }
    if (pkIndex == nullptr)
    {
        return;
    }
    m_kSelIndexList.Remove(pkIndex);
    if (pkText != nullptr)
    {
        m_kSelStringList.Remove(pkText);
    }
}

bool CGUIListBox::ClearSelection()
{
    // Neither notifies nor rebuilds the lists: the callers regenerate first and decide whether to
    // notify.
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        pkNode->m_tValue->SetSelected(false);
    }
    m_kSelStringList.RemoveAll();
    const bool bHadSelection = !m_kSelIndexList.IsEmpty();
    m_kSelIndexList.RemoveAll();
    return bHadSelection;
}

void CGUIListBox::SetSelection(unsigned int uiIndex)
{
    RegenerateIfDirty();
    CGUIListItem* pkItem = ItemAt(uiIndex);
    if (pkItem == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIListBox::SetSelection: The uiIndex is beyond the list index.\n");
        return;
    }
    // In keyboard mode the item ends up the only selection, even when it already was selected.
    if (m_bUseKeyboard)
    {
        ClearSelection();
        pkItem->SetSelected(true);
    }
    else
    {
        // In touch mode the item's state toggles. With single selection, ClearSelection first
        // unselects every item, so the toggle then always selects: tapping the selected item keeps
        // it selected.
        if (!m_bMultipleSelection)
        {
            ClearSelection();
        }
        pkItem->SetSelected(!pkItem->IsSelected());
    }
    // The lists follow the item's resulting state. IsIndexSelected keeps an index from being
    // listed twice.
    if (pkItem->IsSelected())
    {
        if (!IsIndexSelected(uiIndex))
        {
            ListSelection(uiIndex, pkItem);
        }
    }
    else
    {
        UnlistSelection(uiIndex);
    }
    // Observers hear of every call that reached an item, even when the selection did not change.
    m_kSelectedIndexSubject.NotifyObservers(this);
}

bool CGUIListBox::AddSelection(unsigned int uiIndex)
{
    if (!m_bMultipleSelection)
    {
        // Without multiple selection this replaces the selection, yet the result is false.
        SetSelection(uiIndex);
        return false;
    }
    RegenerateIfDirty();
    CGUIListItem* pkItem = ItemAt(uiIndex);
    // Out of range or already selected: false, with no notification.
    if (pkItem == nullptr || IsIndexSelected(uiIndex))
    {
        return false;
    }
    pkItem->SetSelected(true);
    ListSelection(uiIndex, pkItem);
    m_kSelectedIndexSubject.NotifyObservers(this);
    return true;
}

void CGUIListBox::ReleaseSelection(unsigned int uiIndex)
{
    RegenerateIfDirty();
    CGUIListItem* pkItem = ItemAt(uiIndex);
    if (pkItem == nullptr || !IsIndexSelected(uiIndex))
    {
        return;
    }
    UnlistSelection(uiIndex);
    pkItem->SetSelected(false);
    m_kSelectedIndexSubject.NotifyObservers(this);
}

void CGUIListBox::ReleaseAllSelection()
{
    RegenerateIfDirty();
    // Observers hear only when there was a selection to drop.
    if (ClearSelection())
    {
        m_kSelectedIndexSubject.NotifyObservers(this);
    }
}

bool CGUIListBox::SelectObject(const CGUIObject* pObj)
{
    const int iIndex = GetItemIndexOfObject(pObj);
    if (iIndex < 0)
    {
        return false;
    }
    SetSelection(static_cast<unsigned int>(iIndex));
    return true;
}

int CGUIListBox::GetSelection()
{
    RegenerateIfDirty();
    unsigned int uiFirst = 0;
    // -1 when nothing is selected.
    return m_kSelIndexList.GetFirst(uiFirst) ? static_cast<int>(uiFirst) : -1;
}

CGUIListBox::IndexList_t CGUIListBox::GetSelectionIndexList()
{
    RegenerateIfDirty();
    // Returned by value: the caller's copy does not follow later changes.
    return m_kSelIndexList;
}

Zov_String CGUIListBox::GetSelectedItemStr()
{
    RegenerateIfDirty();
    Zov_String kFirst;
    return m_kSelStringList.GetFirst(kFirst) ? kFirst : Zov_String();
}

CGUIListBox::StringList_t CGUIListBox::GetSelectedItemsStrList()
{
    RegenerateIfDirty();
    return m_kSelStringList;
}

bool CGUIListBox::RequestFocusForSelection()
{
    RegenerateIfDirty();
    unsigned int uiLast = 0;
    if (!m_kSelIndexList.GetQuantity())
    {
        return false;
    }
    // The last entry is the most recently added selection, or the highest index after a rebuild.
    for (ListNode<unsigned int>* pkNode = m_kSelIndexList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        uiLast = pkNode->m_tValue;
    }
    CGUIListItem* pkItem = ItemAt(uiLast);
    return pkItem != nullptr && pkItem->RequestFocus();
}

bool CGUIListBox::FocusAny()
{
    // Without a selection, focus goes as in the scroll view.
    if (GetSelection() < 0)
    {
        return CGUIScrollView::FocusAny();
    }
    return RequestFocusForSelection();
}

// --- events -------------------------------------------------------------------------------------

void CGUIListBox::UpdateSelection(const CGUIObject* pkObject, const CGUIEvent* pkEvent)
{
    // Without an event, no modifier counts as pressed.
    const unsigned int uiModifiers = pkEvent != nullptr ? pkEvent->GetModifiers() : 0u;
    const bool bShift = (uiModifiers & CGUIEvent::GKM_SHIFT) != 0;
    const bool bCtrl = (uiModifiers & CGUIEvent::GKM_CONTROL) != 0;
    // A click or focus outside the list box, or on nothing, drops the whole selection.
    if (pkObject == nullptr || !pkObject->IsDescendantOf(this))
    {
        ReleaseAllSelection();
        return;
    }
    // Each selection change tells the observers, who may delete the list.
    CGUILifeWatch kWatch(LifeWatch());
    // Ctrl in keyboard mode toggles the one item and leaves the others.
    if (m_bUseKeyboard && bCtrl)
    {
        const int iIndex = GetItemIndexOfObject(pkObject);
        if (iIndex >= 0)
        {
            RegenerateIfDirty();
            if (IsIndexSelected(static_cast<unsigned int>(iIndex)))
            {
                ReleaseSelection(static_cast<unsigned int>(iIndex));
            }
            else
            {
                AddSelection(static_cast<unsigned int>(iIndex));
            }
        }
    }
    else if (m_bUseKeyboard && bShift)
    {
        // Shift selects every index from the first selected one to the clicked one, inclusive and
        // in either direction. Example: anchor 5 and target 2 release all, then add 5, 4, 3 and 2.
        // Without an anchor nothing changes.
        const int iAnchor = GetSelection();
        const int iTarget = GetItemIndexOfObject(pkObject);
        if (iAnchor >= 0 && iTarget >= 0)
        {
            ReleaseAllSelection();
            if (kWatch.Gone())
            {
                return;
            }
            const int iStep = iTarget >= iAnchor ? 1 : -1;
            for (int i = iAnchor;; i += iStep)
            {
                AddSelection(static_cast<unsigned int>(i));
                if (kWatch.Gone())
                {
                    return;
                }
                if (i == iTarget)
                {
                    break;
                }
            }
        }
    }
    else
    {
        // Any other case goes through SetSelection's keyboard or touch rules.
        SelectObject(pkObject);
    }
    if (kWatch.Gone())
    {
        return;
    }
    InvalidateArea();
}

bool CGUIListBox::DoClick(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    CGUIEventHandler& rkEvents = Events();
    CGUILifeWatch kWatch(LifeWatch());
    // The item the button went down on, with the modifiers of the current event.
    UpdateSelection(rkEvents.GetPressedObject(), rkEvents.GetCurrentEvent());
    if (kWatch.Gone())
    {
        return false;
    }
    // A click ends any rubber band that a drag left behind.
    m_kSelectionFrame = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    return false;
}

void CGUIListBox::GetFocus()
{
    CGUIEventHandler& rkEvents = Events();
    // Only focus moved by keys changes the selection. A focus that comes with a click leaves it to
    // DoClick.
    if (!rkEvents.MouseWasUsed())
    {
        CGUILifeWatch kWatch(LifeWatch());
        UpdateSelection(rkEvents.GetFocussedObject(), rkEvents.GetCurrentEvent());
        if (kWatch.Gone())
        {
            return;
        }
    }
    CGUIScrollView::GetFocus();
}

bool CGUIListBox::DoMouseEnter(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    // Hover selection only runs when switched on. It leaves a selection of more than one item in
    // place.
    if (!m_bSelectedByHighlighting)
    {
        return false;
    }
    RegenerateIfDirty();
    if (m_kSelIndexList.GetQuantity() > 1)
    {
        return false;
    }
    // Hovering over something that is no item selects nothing, but still puts the focus on the
    // current selection.
    const int iIndex = GetItemIndexOfObject(Events().GetHighlightedObject());
    if (iIndex >= 0)
    {
        CGUILifeWatch kWatch(LifeWatch());
        SetSelection(static_cast<unsigned int>(iIndex));
        if (kWatch.Gone())
        {
            return true;
        }
    }
    RequestFocusForSelection();
    return true;
}

bool CGUIListBox::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& /*uiModifiers*/)
{
    if (!m_bUseKeyboard)
    {
        return false;
    }
    FourWayFocus_t eDirection = FOCUS_DOWN;
    // HOR_EXT answers up and down, VER_EXT answers left and right. Every other key or mode returns
    // false so the key travels on.
    if (m_eMode == HOR_EXT && (eKeyID == GK_DOWN || eKeyID == GK_UP))
    {
        eDirection = eKeyID == GK_DOWN ? FOCUS_DOWN : FOCUS_UP;
    }
    else if (m_eMode == VER_EXT && (eKeyID == GK_LEFT || eKeyID == GK_RIGHT))
    {
        eDirection = eKeyID == GK_LEFT ? FOCUS_LEFT : FOCUS_RIGHT;
    }
    else
    {
        return false;
    }
    CGUIEventHandler& rkEvents = Events();
    CGUIObject* pkBefore = rkEvents.GetFocussedObject();
    if (CGUI::IsCreated())
    {
        // The focussed item's selection goes out: the list may be gone then.
        CGUILifeWatch kWatch(LifeWatch());
        CGUI::GetInstance().FourWayFocusNext(eDirection);
        if (kWatch.Gone())
        {
            return true;
        }
    }
    CGUIObject* pkFocussed = rkEvents.GetFocussedObject();
    // When the four-way move left the focus where it was, the focus steps in object order instead:
    // down and right to the next object, up and left to the previous.
    if (pkFocussed != nullptr && pkFocussed == pkBefore)
    {
        if (eDirection == FOCUS_DOWN || eDirection == FOCUS_RIGHT)
        {
            pkFocussed->FocusNext(nullptr, false);
        }
        else
        {
            pkFocussed->FocusPrevious(nullptr, false);
        }
    }
    return true;
}

// --- rubber band --------------------------------------------------------------------------------

bool CGUIListBox::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // The anchor corner of the rubber band.
    m_vAbsXPosClickPoint = vAbsX;
    m_vAbsYPosClickPoint = vAbsY;
    return true;
}

bool CGUIListBox::DoDrag(const float& /*vDeltaX*/, const float& /*vDeltaY*/, const float& vAbsX, const float& vAbsY)
{
    // Only lists with multiple selection draw a band.
    if (!m_bMultipleSelection)
    {
        return false;
    }
    if (m_pkClipper == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIListBox::DoDrag: The clipper object is NULL.\n");
        return false;
    }
    const CGUIEventHandler& rkEvents = Events();
    const CGUIObject* pkDragged = rkEvents.GetDraggedObject();
    // Dragging a scroll bar or a part of one scrolls and draws no band.
    if (IsInBar(pkDragged, m_pkHorScrollBar) || IsInBar(pkDragged, m_pkVerScrollBar))
    {
        return false;
    }
    // The band spans the anchor and the pointer in any direction. Example: anchor (50,80) and
    // pointer (20,120) give (20,80)-(50,120), cut to the clipper's area.
    CGUIRect kFrame(std::fmin(vAbsX, m_vAbsXPosClickPoint), std::fmin(vAbsY, m_vAbsYPosClickPoint),
                    std::fmax(vAbsX, m_vAbsXPosClickPoint), std::fmax(vAbsY, m_vAbsYPosClickPoint));
    kFrame.InterSect(m_pkClipper->GetAbsRect());
    m_kSelectionFrame = kFrame;
    if (pkDragged != nullptr && FindObject(vAbsX, vAbsY) == pkDragged && pkDragged != GetContainer())
    {
        // A drag that stays on one item selects nothing.
        return false;
    }
    // The rubber band selects only in keyboard mode: in a touch list a drag
    // must not drop a selection made by clicks. The frame is still drawn.
    if (m_bUseKeyboard)
    {
        const unsigned int uiModifiers =
            rkEvents.GetCurrentEvent() != nullptr ? rkEvents.GetCurrentEvent()->GetModifiers() : 0u;
        CGUILifeWatch kWatch(LifeWatch());
        // The band selects with the current modifiers.
        DragAndSelectItems((uiModifiers & CGUIEvent::GKM_SHIFT) != 0, (uiModifiers & CGUIEvent::GKM_CONTROL) != 0);
        if (kWatch.Gone())
        {
            return true;
        }
    }
    // The clipper is redrawn so the band's new extent shows.
    m_pkClipper->InvalidateArea();
    return true;
}

void CGUIListBox::DragAndSelectItems(bool bShiftPressed, bool bCtrlPressed)
{
    RegenerateIfDirty();
    if (m_kItemList.IsEmpty())
    {
        return;
    }
    CGUILifeWatch kWatch(LifeWatch());
    // Without Shift or Ctrl the band replaces the selection; with either it adds to it.
    if (!m_kSelIndexList.IsEmpty() && !bShiftPressed && !bCtrlPressed)
    {
        ReleaseAllSelection();
        if (kWatch.Gone())
        {
            return;
        }
    }
    unsigned int i = 0;
    for (ListNode<CGUIListItem*>* pkNode = m_kItemList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++i)
    {
        const CGUIListItem* pkItem = pkNode->m_tValue;
        if (pkItem->GetAbsRect().Overlaps(m_kSelectionFrame))
        {
            // Items already selected are skipped inside AddSelection.
            AddSelection(i);
            if (kWatch.Gone())
            {
                return;
            }
        }
        else if ((m_eMode == VER_EXT && pkItem->GetAbsYPos() > m_kSelectionFrame.GetY2()) ||
                 (m_eMode == HOR_EXT && pkItem->GetAbsXPos() > m_kSelectionFrame.GetX2()))
        {
            break;
        }
    }
}

bool CGUIListBox::DoDragEnd(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    // The band is dropped and the clipper redrawn to erase it.
    m_kSelectionFrame = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    if (m_pkClipper != nullptr)
    {
        m_pkClipper->InvalidateArea();
    }
    return true;
}

// --- drawing ------------------------------------------------------------------------------------

bool CGUIListBox::DoDraw()
{
    // The background is filled first and the children drawn over it. The result is always true.
    FillWith(GetColorValue(INDEX_COLOR_BACKGROUND), GetAbsRect());
    CGUIObject::DoDraw();
    return true;
}

bool CGUIListBox::DoPostDraw()
{
    // The band is filled in post-drawing, so it lies over the items, and only while it spans an
    // area.
    if (m_bMultipleSelection && m_kSelectionFrame.IsComprehensive())
    {
        FillWith(GetColorValue(INDEX_COLOR_DRAGGEDFRAME), m_kSelectionFrame);
    }
    CGUIScrollView::DoPostDraw();
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIListBox::ReadFromStream()
{
    // A band left from before the read is dropped.
    m_kSelectionFrame = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    const unsigned int uiVersion = ReadStreamingHeader(GUILISTBOX_CLASS_VERSION, GUILISTBOX_CLASS_MIN_VERSION);
    // Fields a version lacks keep their values.
    StreamFields_t kFields = {GetColorProperty(INDEX_COLOR_BACKGROUND),
                              GetColorProperty(INDEX_COLOR_DRAGGEDFRAME),
                              m_bUnifyItemSize,
                              m_bMultipleSelection,
                              m_bUseKeyboard,
                              m_bSelectedByHighlighting,
                              m_eMode};
    // The children read replace the items: the list is made from the
    // container anew, also when the stream fails halfway.
    m_bReadingStream = true;
    try
    {
        ReadFields(uiVersion, kFields);
    }
    catch (...)
    {
        m_bReadingStream = false;
        ListContainerItems();
        throw;
    }
    m_bReadingStream = false;
    // Colours go back through the slots, so the values read decide again whether a slot follows a
    // property.
    SetColorProperty(INDEX_COLOR_BACKGROUND, kFields.kBackground);
    SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, kFields.kDraggedFrame);
    m_bUnifyItemSize = kFields.bUnify;
    m_bMultipleSelection = kFields.bMultiple;
    m_bUseKeyboard = kFields.bKeyboard;
    m_bSelectedByHighlighting = kFields.bHover;
    // Only the low byte of the streamed mode is used.
    m_eMode = static_cast<Mode_t>(kFields.iMode & 0xFF);
    // The list is rebuilt from the children read, then laid out once.
    ListContainerItems();
    AdjustArrangement();
}

void CGUIListBox::ReadFields(unsigned int uiVersion, StreamFields_t& rkFields)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Versions up to 1 store the own fields before the scroll view's, as plain values, with no
    // unify or keyboard field.
    if (uiVersion <= 1)
    {
        // The own fields first, without comment tags, colours as hex.
        rkFields.kBackground = FixedColor(rkReader.ReadHex(XMLTAG_BACKGROUNDCOLOR));
        rkFields.kDraggedFrame = FixedColor(rkReader.ReadHex(XMLTAG_DRAGGEDFRAMECOLOR_OLD));
        rkFields.bMultiple = rkReader.ReadBool(XMLTAG_MULTISELECTION_OLD);
        rkFields.bHover = rkReader.ReadBool(XMLTAG_HOVERSELECTION_OLD);
        rkFields.iMode = rkReader.ReadInt(XMLTAG_MODE);
        CGUIScrollView::ReadFromStream();
        return;
    }
    CGUIScrollView::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_LISTBOX);
    // Version 2 stores the colours as hex numbers. From version 3 on they are colour values.
    if (uiVersion == 2)
    {
        rkFields.kBackground = FixedColor(rkReader.ReadHex(XMLTAG_BACKGROUNDCOLOR));
        rkFields.kDraggedFrame = FixedColor(rkReader.ReadHex(XMLTAG_DRAGGEDFRAMECOLOR_OLD));
    }
    else
    {
        rkFields.kBackground = rkReader.ReadColor(XMLTAG_BACKGROUNDCOLOR);
        // From version 5 the dragged-frame colour and the flags use the newer tag names.
        rkFields.kDraggedFrame =
            rkReader.ReadColor(uiVersion <= 4 ? XMLTAG_DRAGGEDFRAMECOLOR_OLD : XMLTAG_DRAGGEDFRAMECOLOR);
    }
    if (uiVersion <= 4)
    {
        rkFields.bMultiple = rkReader.ReadBool(XMLTAG_MULTISELECTION_OLD);
        // Only version 4 carries the unify flag among the older tags. The keyboard flag exists
        // only from version 5.
        if (uiVersion == 4)
        {
            rkFields.bUnify = rkReader.ReadBool(XMLTAG_UNIFYITEMSIZE);
        }
        rkFields.bHover = rkReader.ReadBool(XMLTAG_HOVERSELECTION_OLD);
    }
    else
    {
        rkFields.bUnify = rkReader.ReadBool(XMLTAG_UNIFYITEMSIZE);
        rkFields.bMultiple = rkReader.ReadBool(XMLTAG_MULTISELECTION);
        rkFields.bKeyboard = rkReader.ReadBool(XMLTAG_USEKEYBOARD);
        rkFields.bHover = rkReader.ReadBool(XMLTAG_HOVERSELECTION);
    }
    rkFields.iMode = rkReader.ReadInt(XMLTAG_MODE);
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_LISTBOX);
}

void CGUIListBox::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the newest layout: newer tags, colour values and every flag.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_LISTBOX, GUILISTBOX_CLASS_VERSION);
    CGUIScrollView::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_LISTBOX);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_BACKGROUND), XMLTAG_BACKGROUNDCOLOR);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_DRAGGEDFRAME), XMLTAG_DRAGGEDFRAMECOLOR);
    rkWriter.WriteBool(m_bUnifyItemSize, XMLTAG_UNIFYITEMSIZE);
    rkWriter.WriteBool(m_bMultipleSelection, XMLTAG_MULTISELECTION);
    rkWriter.WriteBool(m_bUseKeyboard, XMLTAG_USEKEYBOARD);
    rkWriter.WriteBool(m_bSelectedByHighlighting, XMLTAG_HOVERSELECTION);
    rkWriter.WriteInt(m_eMode, XMLTAG_MODE);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_LISTBOX);
    WriteStreamingFooter(bWriteClassID);
}
