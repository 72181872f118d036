#ifndef GUI_LIST_BOX_H
#define GUI_LIST_BOX_H

#include "GUIColorPropertyObserver.h"
#include "GUIScrollView.h"
#include "GUISubject.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGUIListItem;
class CGUIEvent;

/// A scroll view whose container holds list items laid out in rows
/// (VER_EXT, scrolling vertically) or columns (HOR_EXT, scrolling
/// horizontally). The user selects items by clicking (with Ctrl and Shift
/// in keyboard mode), by dragging a rubber-band frame over them (multiple
/// selection), by hovering or with the arrow keys; the selection subject is
/// notified (object form, with the list box) whenever the selection changes.
///
/// The selected flag lives in each item; the lists of selected indices and
/// texts (in the order of selection, paired by position) are rebuilt from
/// the flags after items were removed.
///
/// Ownership: the items are children of the container and are deleted with
/// it; the item list only refers to them. An item that is destroyed or
/// leaves the container drops out of the item list. GUI thread only.
class CGUIListBox : public CGUIScrollView, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUILISTBOX_CLASS_VERSION = 5;
    static constexpr unsigned int GUILISTBOX_CLASS_MIN_VERSION = 0;
    static constexpr unsigned int INDEX_COLOR_BACKGROUND = 0;
    static constexpr unsigned int INDEX_COLOR_DRAGGEDFRAME = 1;
    static constexpr const char* XMLTAG_LISTBOX = "GUIListBox";
    static constexpr const char* XMLTAG_BACKGROUNDCOLOR = "BackgroundColor";
    static constexpr const char* XMLTAG_DRAGGEDFRAMECOLOR = "DraggedFrameColor";
    static constexpr const char* XMLTAG_DRAGGEDFRAMECOLOR_OLD = "BackgroundColorOfDraggedFrame";
    static constexpr const char* XMLTAG_UNIFYITEMSIZE = "UnifyItemSize";
    static constexpr const char* XMLTAG_MULTISELECTION = "MultiSelection";
    static constexpr const char* XMLTAG_MULTISELECTION_OLD = "IsMultipleSelection";
    static constexpr const char* XMLTAG_USEKEYBOARD = "UseKeyboard";
    static constexpr const char* XMLTAG_HOVERSELECTION = "HoverSelection";
    static constexpr const char* XMLTAG_HOVERSELECTION_OLD = "SelectedByHighlighting";
    static constexpr const char* XMLTAG_MODE = "DemonstrationMode";

    /// How the items flow; one byte.
    enum Mode_t : unsigned char
    {
        VER_EXT = 0, ///< rows from left to right, the list grows downwards
        HOR_EXT = 1  ///< columns from top to bottom, the list grows to the right
    };

    typedef Zov_TListDoubleLinked<CGUIListItem*> ItemPtrList_t;
    typedef Zov_TListDoubleLinked<unsigned int> IndexList_t;
    typedef Zov_TListDoubleLinked<Zov_String> StringList_t;

    /// For factories: no children (they come with the stream), HOR_EXT,
    /// single selection.
    CGUIListBox();
    CGUIListBox(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                const float& vHeight, const Mode_t& eMode, const bool& bMultipleSelection, const ObjectHandle_t& eID);
    CGUIListBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Mode_t& eMode,
                const bool& bMultipleSelection, const ObjectHandle_t& eID);
    virtual ~CGUIListBox();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Selects by the pressed object and the event's modifiers; ends the
    /// rubber band. False, so that the click travels on.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// Notes where the rubber band starts; true.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    /// Multiple selection: the rubber band from the pressed point to the
    /// pointer selects the items it overlaps.
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// Hover selection: the item under the pointer is selected and focussed.
    virtual bool DoMouseEnter(const float& vAbsX, const float& vAbsY) override;
    /// A focus that came from keys selects the focussed item.
    virtual void GetFocus() override;
    /// Keyboard mode: the arrow keys of the list's direction move the focus.
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers) override;
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// The last selected item takes the focus, or without selection the
    /// first focussable descendant.
    virtual bool FocusAny() override;
    /// Fills the visible area with the background colour.
    virtual bool DoDraw() override;
    /// The rubber band over the items.
    virtual bool DoPostDraw() override;
    /// The scroll view's, then the items are arranged.
    virtual bool AddObject(CGUIObject* pkObject) override;
    virtual void RemoveObject(CGUIObject* pkObject) override;
    /// The item of the last listed selection requests the focus.
    virtual bool RequestFocusForSelection();

    /// The scroll view's AddObject; arranged when asked. The item list is
    /// not touched.
    bool AddObject(CGUIListItem* pkObject, const bool& bAutoArrange);

    // --- items ---------------------------------------------------------------
    /// Into the container and at the end of the item list, with the first
    /// item's selected colour. False for null and for an item the container
    /// refuses.
    bool AddItem(CGUIListItem* pkItem, bool bIsAutoAdjustArrange);
    /// Takes the item out and deletes it. False when it is not listed.
    bool RemoveItem(CGUIListItem* pItem, bool bIsAutoAdjustArrange);
    /// Removes and deletes the items from start to end (clamped to the last).
    bool RemoveItems(unsigned int uiStartIndex, unsigned int uiEndIndex, bool bIsAutoAdjustArrange);
    /// Deletes every item; the selection is gone without a notification.
    void DeleteAllItems();
    unsigned int GetItemCount() const;
    /// The item at the index (null beyond the end); it becomes the position
    /// of GetNextItem.
    CGUIListItem* GetItem(unsigned int uiIndex);
    /// The item after the position (which moves there); null at the end or
    /// without a position. Removing items on the way is safe.
    CGUIListItem* GetNextItem();
    bool IsObjectAnItemInList(const CGUIObject* pkObject) const;
    /// -1 when the object is no listed item.
    int GetItemIndexOfObject(const CGUIObject* pkObject) const;
    /// The first item whose text equals the string; -1 when none.
    int FindItem(const Zov_String& kItemStr) const;
    /// The first item whose text starts with the string, else the one where
    /// it occurs earliest (the first on a tie); -1 when none (and for an
    /// empty string).
    int FindItemBySubstring(const Zov_String& kSearchString) const;
    /// Places the visible items and fits the bars.
    void AdjustArrangement();

    // --- selection -----------------------------------------------------------
    /// Keyboard mode: only this item. Otherwise a single-selection list
    /// releases the others first, and the item's flag toggles.
    void SetSelection(unsigned int uiIndex);
    /// Single selection: SetSelection, and false. Otherwise selects an item
    /// not selected yet and returns true.
    bool AddSelection(unsigned int uiIndex);
    void ReleaseSelection(unsigned int uiIndex);
    void ReleaseAllSelection();
    /// SetSelection of the object's index; false when it is no item.
    bool SelectObject(const CGUIObject* pObj);
    /// The earliest still listed selection; -1 when none.
    int GetSelection();
    IndexList_t GetSelectionIndexList();
    /// The text of the earliest still listed selection; empty when none.
    Zov_String GetSelectedItemStr();
    StringList_t GetSelectedItemsStrList();
    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectedIndexSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectedIndexSubject.RemoveObserver(pkObserver); }

    // --- settings ------------------------------------------------------------
    void SetMultipleSelection(const bool& bMultipleSelection) { m_bMultipleSelection = bMultipleSelection; }
    bool GetMultipleSelection() const { return m_bMultipleSelection; }
    void SetUseKeyboard(const bool& bUseKeyboard) { m_bUseKeyboard = bUseKeyboard; }
    bool GetUseKeyboard() const { return m_bUseKeyboard; }
    void SetSelectedByHighlighting(const bool& bSelected) { m_bSelectedByHighlighting = bSelected; }
    bool GetSelectedByHighlighting() const { return m_bSelectedByHighlighting; }
    void SetUnifyItemSize(const bool& bUnifyItemSize) { m_bUnifyItemSize = bUnifyItemSize; }
    bool GetUnifyItemSize() const { return m_bUnifyItemSize; }
    Mode_t GetMode() const { return m_eMode; }
    void SetBgColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_BACKGROUND, uiColor); }
    void SetBgColor(const GlobalProperty_t& eColor) { SetColorProperty(INDEX_COLOR_BACKGROUND, eColor); }
    unsigned int GetBgColor() const { return GetColorValue(INDEX_COLOR_BACKGROUND); }
    void SetDraggedFrameBgColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, uiColor); }
    void SetDraggedFrameBgColor(const GlobalProperty_t& eColor)
    {
        SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, eColor);
    }
    unsigned int GetDraggedFrameBgColor() const { return GetColorValue(INDEX_COLOR_DRAGGEDFRAME); }
    /// Every item gets the selected colour.
    void SetItemSelectedColor(unsigned int uiItemSelectedColor);
    /// The rubber band in absolute coordinates (invalid while none is dragged).
    const CGUIRect& GetSelectionFrame() const { return m_kSelectionFrame; }

protected:
    /// Selects by the object (an item, or anything else in or outside the
    /// list) and the event's Shift and Ctrl.
    void UpdateSelection(const CGUIObject* pkObject, const CGUIEvent* pkEvent);
    /// Adds the items the rubber band overlaps, after releasing the
    /// selection unless Shift or Ctrl is held.
    void DragAndSelectItems(bool bShiftPressed, bool bCtrlPressed);
    /// The index and text lists anew from the items' flags.
    void RegenerateIndexStringList();

private:
    friend class CGUIListItem;
    /// Writes an open box as it is stored (closed) by hiding the list for the moment of writing.
    friend class CGUIComboBox;

    CGUIListBox(const CGUIListBox&);
    CGUIListBox& operator=(const CGUIListBox&);

    /// The own fields of a stream, read before they are taken over.
    struct StreamFields_t
    {
        ColorValue_t kBackground;
        ColorValue_t kDraggedFrame;
        bool bUnify;
        bool bMultiple;
        bool bKeyboard;
        bool bHover;
        int iMode;
    };

    void Init();
    /// The scroll view's part and the own fields of the version, in its order.
    void ReadFields(unsigned int uiVersion, StreamFields_t& rkFields);
    /// Appends the item to the item list and ties it to this list box (an
    /// item listed by another list box leaves that list first).
    void Enlist(CGUIListItem* pkItem);
    /// Takes the node's item out of the item list and unties it.
    void Unlist(ListNode<CGUIListItem*>* pkNode) const;
    void UnlistAll();
    /// Drops the item from the item list (an item being destroyed calls it).
    void ForgetItem(const CGUIListItem* pkItem);
    /// Drops the listed items that no longer lie in the container.
    void PruneItems() const;
    /// The item list anew from the container's children, in child order.
    void ListContainerItems();
    /// Out of the view, and deleted.
    void DeleteItem(CGUIListItem* pkItem);
    void RegenerateIfDirty();
    /// The item at the index without moving the GetNextItem position.
    CGUIListItem* ItemAt(unsigned int uiIndex) const;
    bool IsIndexSelected(unsigned int uiIndex) const;
    /// Appends the index and the item's text.
    void ListSelection(unsigned int uiIndex, const CGUIListItem* pkItem);
    /// Takes the index and the text at the same place out of the lists.
    void UnlistSelection(unsigned int uiIndex);
    /// Every flag cleared and both lists emptied; true when any index was listed.
    bool ClearSelection();
    /// The item's text, empty without text.
    static Zov_String TextOf(const CGUIListItem* pkItem);

    mutable ItemPtrList_t m_kItemList;
    IndexList_t m_kSelIndexList;
    StringList_t m_kSelStringList;
    Mode_t m_eMode;
    bool m_bMultipleSelection;
    bool m_bUseKeyboard;
    CGUIRect m_kSelectionFrame;
    float m_vAbsXPosClickPoint;
    float m_vAbsYPosClickPoint;
    mutable bool m_bIndexStringListDirty;
    Zov_TSafeIterator<CGUIListItem*> m_kCurAccessedItemIter;
    bool m_bSelectedByHighlighting;
    bool m_bUnifyItemSize;
    CGUISubject m_kSelectedIndexSubject;
    /// True while the stream's children are added: arranged once at the end.
    bool m_bReadingStream;
};

#endif // GUI_LIST_BOX_H
