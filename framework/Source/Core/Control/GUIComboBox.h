#ifndef GUI_COMBO_BOX_H
#define GUI_COMBO_BOX_H

#include "GUIColorPropertyObserver.h"
#include "GUICommand.h"
#include "GUICompositeObject.h"
#include "GUISubject.h"
#include "SafeGUIObjectPtr.h"
#include "Zov_String.h"

class CGUIComboBoxHeader;
class CGUIEditableText;
class CGUIListBox;
class CGUIListItem;

/// A drop-down selector: a header (child 0: an input field with a button
/// beside it) above a list box (child 1) that is shown only while the combo
/// box is open.
///
/// Opening sizes the list to at most three item heights (in force-visible
/// mode to what the content and the room allow) and places it below or
/// above the header, whichever side has more room; choosing an item, Escape,
/// the focus leaving the combo box or a press outside it closes it again.
/// Choosing an item writes its text into the header, tells the selection
/// observers the new index and, when the text changed, runs the command and
/// reports the text to the data pool. Typing in the header searches the
/// list (INPUT_SEARCHED) or adds the finished text as a new item
/// (INPUT_INSERTED). While open, the combo box is drawn on top of its
/// siblings with a frame (colour slot 0) around the list.
///
/// Force-visible mode: a list that does not fit into the parent moves the
/// combo box, while open, to the innermost modal dialog or the root (and
/// on to ancestors when it still does not fit), keeping its place on the
/// screen; Close returns it to its first parent. Should that parent be
/// deleted meanwhile, the combo box goes with it.
///
/// Ownership: header and list are children (owned as children); the
/// command is shared. GUI thread only.
class CGUIComboBox : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUICOMBOBOX_CLASS_VERSION = 4;
    static constexpr unsigned int GUICOMBOBOX_CLASS_MIN_VERSION = 0;
    static constexpr unsigned int INDEX_FRAMECOLOR = 0;
    /// At most this many items are shown at once outside force-visible mode.
    static constexpr unsigned int VISIBLE_ITEMS = 3;
    static constexpr const char* XMLTAG_COMBOBOX = "GUIComboBox";
    static constexpr const char* XMLTAG_INPUTACTIONTYPE = "InputActionType";
    static constexpr const char* XMLTAG_FRAMECOLOR = "FrameBackgroundColor";
    static constexpr const char* XMLTAG_FRAMEWIDTH = "FrameBorderWidth";
    static constexpr const char* XMLTAG_SELECTION = "Selection";

    /// What typing in the header does; one byte.
    enum InputActionType_t : unsigned char
    {
        INPUT_INSERTED = 0, ///< a finished new text becomes an item
        INPUT_SEARCHED = 1  ///< every character selects the first item containing the text
    };

    /// For factories: header and list of a 0 x 0 box, INPUT_SEARCHED, frame 1.
    CGUIComboBox();
    CGUIComboBox(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                 const float& vHeight, const float& vHeaderButtonWidth, const ObjectHandle_t& eID);
    /// Leaves the header's subjects and drops the command (header and list
    /// go with the children).
    virtual ~CGUIComboBox();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The button (in search mode also the header when it cannot take the
    /// focus) opens and closes the list; an item of the list is chosen.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// Closes when the focus went outside the combo box.
    virtual void LoseFocus() override;
    /// Escape closes; the arrows focus the selected item (false).
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers) override;
    /// Search mode: selects and reveals the first item containing the
    /// header's text; a text that is no item opens the list. False.
    virtual bool DoChar(const unsigned int& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier,
                        const unsigned int& uiModifiers) override;
    /// A press outside the combo box closes it; false, so that the press
    /// goes on to the object under it.
    virtual bool DoUserEvent(CGUIEvent* pkEvent) override;
    /// The header takes the width, the list and the items the width less
    /// the frame.
    virtual void SetWidth(const float& vWidth) override;
    /// The header's height; the combo box's follows.
    virtual void SetHeight(const float& vHeight) override;
    /// The selected item, else the header's button.
    virtual bool FocusAny() override;
    /// While open, the frame around the list.
    virtual bool DoDraw() override;
    virtual void SetGrayedOut(const bool& bGrayedOut) override;
    virtual void SetDisabled(const bool& bDisabled) override;
    using CGUICompositeObject::SetDisabled;
    using CGUICompositeObject::SetGrayedOut;
    /// The value's text into the header, and on to the data pool; true.
    virtual bool SetValue(const CGUIValue& rkValue) override;
    /// One cell: shown as text; more: the first row becomes the items.
    virtual bool SetValue(CDataPoolEntry& rkValue) override;
    virtual void RemoveObject(CGUIObject* pkObject) override;
    virtual void Open();
    virtual void Close();
    /// The header's input field started or finished editing.
    using CGUIColorPropertyObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject,
                                unsigned int uiX, unsigned int uiY) override;

    void Init(const float& vHeaderButtonWidth);

    // --- items (forwarded to the list) ------------------------------------------
    /// At x 0 with the list's width; false without header or list.
    bool AddItem(CGUIListItem* pItem, bool bIsAutoAdjustArrange);
    /// A new item in the header's font and colours, as high as the input
    /// field; false without header, input field or list.
    bool AddItem(const Zov_String& kText, bool bIsAutoAdjustArrange);
    /// Removes and deletes the item; the header is emptied when it was the
    /// selected one.
    bool RemoveItem(CGUIListItem* pItem, bool bIsAutoAdjustArrange);
    bool RemoveItem(const Zov_String& kItemStr, bool bIsAutoAdjustArrange);
    /// No items, no selection, empty header.
    void Reset();
    unsigned int GetItemCount() const;
    CGUIListItem* GetItem(unsigned int uiIndex) const;
    /// The first item of exactly that text; -1 when none.
    int FindItem(const Zov_String& kItemStr) const;
    Zov_String GetSelectedItemStr() const;
    void SetItemSelectedColor(unsigned int uiItemSelectedColor) const;
    CGUIListBox* GetListBox() const { return m_pkListBox; }

    // --- selection ---------------------------------------------------------------
    int GetSelection() const { return m_iSelectionIndex; }
    /// Selects the item of the index; -1, the current index and indices
    /// beyond the items change nothing.
    void SetSelection(int iIndex);
    Zov_String GetPreviousSelection() const { return m_kPrevSelectedStr; }
    /// They hear OnNotification(new index, this combo box, 0, 0).
    void AddSelectionObserver(CGUIObserver* pObserver) { m_kSelectedIndexSubject.AddObserver(pObserver); }
    void RemoveSelectionObserver(CGUIObserver* pObserver) { m_kSelectedIndexSubject.RemoveObserver(pObserver); }
    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommand = pkCommand; }
    CGUICommandPtr GetCommand() const { return m_pkCommand; }

    // --- header ------------------------------------------------------------------
    CGUIComboBoxHeader* GetHeader() const { return m_pkHeader; }
    void SetHeaderEditable(const bool& bEditable) const;
    void SetHeaderText(const Zov_String& kStr) const;
    Zov_String GetHeaderText() const;
    void SetHeaderButtonWidth(const float& vHeaderButtonWidth) const;
    void SetHeaderButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                               const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                               const ImageResource_t& eBtnFocused) const;
    void SetHeaderSelectedTextColor(unsigned int uiCol) const;
    unsigned int GetSelectedTextColor() const;
    CGUIEditableText* GetHeaderLabel() const;
    void SetLabel(CGUIEditableText* pkText) const;

    // --- opening and appearance ------------------------------------------------------
    /// The list exists and is visible.
    bool IsOpen() const;
    void SetInputActionType(const InputActionType_t& eInputActionType) { m_eInputActionType = eInputActionType; }
    InputActionType_t GetInputActionType() const { return m_eInputActionType; }
    void SetForceVisible(const bool& bForceVisible) { m_bForceVisible = bForceVisible; }
    bool GetForceVisible() const { return m_bForceVisible; }
    /// The list moves inside the frame (a width below 0 counts as 0).
    void SetFrameBorderWidth(const float& vFrameBorderWidth);
    float GetFrameBorderWidth() const { return m_vFrameBorderWidth; }
    void SetFrameBorderColor(const unsigned int& uiFrameBorderColor);
    void SetFrameBorderColor(const GlobalProperty_t& eFrameBorderColor);
    unsigned int GetFrameBorderColor() const { return GetColorValue(INDEX_FRAMECOLOR); }
    /// As high as the header while closed, as header, list and frame while open.
    void AdjustComboBox();
    /// The parent it returns to on closing while moved for opening; null when not moved.
    CGUICompositeObject* GetOriginalParent() const;
    bool IsEditing() const { return m_bEditing; }

protected:
    /// Selects the item of the header's text (exactly, else containing it,
    /// else item 0).
    void UpdateHeaderString();
    /// Places header and list for the room below and above.
    void DetermineListDirection();
    /// The list's selected item takes the focus and is scrolled into view.
    bool FocusSelectedItem();

private:
    friend class CGUIComboBoxPlaceHolder;

    CGUIComboBox(const CGUIComboBox&);
    CGUIComboBox& operator=(const CGUIComboBox&);

    /// Whether header and list exist; else logs the operation's error.
    bool HasParts(const char* pcOperation) const;
    /// The list height of VISIBLE_ITEMS items (of item 0's height) within the frame.
    float NeededHeight() const;
    /// Becomes a child of the composite keeping its place on the screen;
    /// the first move notes where it came from and leaves a place holder there.
    void MoveTo(CGUICompositeObject* pkNewParent);
    /// Back to the first parent, when it was moved for opening.
    void ReturnHome();
    void DeletePlaceHolder();
    /// What an open box is written with: its closed geometry in its first
    /// parent (the box's place and height, the header's place, the list hidden).
    struct StoredForm_t
    {
        float vXPos;
        float vYPos;
        float vHeight;
        float vHeaderYPos;
        bool bListInvisible;
    };
    /// Exchanges the live geometry with rkForm; twice restores it.
    void SwapStoredForm(StoredForm_t& rkForm);
    /// The stream of WriteToStream, of the geometry as it is at the moment.
    void WriteOwnStream(bool bWriteClassID);
    /// The header and the list from children 0 and 1; the combo box
    /// observes the header's input field.
    void FindParts();
    /// The list and its items the combo box's width less the frame.
    void FitListWidth();
    /// Every child (composites with their subtrees) gets the state.
    void SetStateOfChildren(void (CGUIObject::*pfnSet)(const bool&),
                            void (CGUICompositeObject::*pfnSetTree)(const bool&, const bool&), bool bValue);

    CGUIComboBoxHeader* m_pkHeader;
    CGUIListBox* m_pkListBox;
    CGUICommandPtr m_pkCommand;
    Zov_String m_kPrevSelectedStr;
    InputActionType_t m_eInputActionType;
    bool m_bEditing;
    CGUISubject m_kSelectedIndexSubject;
    float m_vFrameBorderWidth;
    /// Safe: the first parent may be deleted while the combo box is away.
    CSafeGUIObjectPtr m_kOriginalParent;
    float m_vOriginalRelXPos;
    float m_vOriginalRelYPos;
    bool m_bForceVisible;
    int m_iSelectionIndex;
    /// While moved: the object left in the first parent, whose deletion
    /// (with that parent) deletes the combo box.
    CGUIObject* m_pkPlaceHolder;
};

#endif // GUI_COMBO_BOX_H
