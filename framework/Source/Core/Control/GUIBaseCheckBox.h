#ifndef GUI_BASE_CHECK_BOX_H
#define GUI_BASE_CHECK_BOX_H

#include "GUIBaseButton.h"
#include "GUISubject.h"

/// A button with a selected state. A click toggles the state and then
/// queues the button's command; every change of the state goes to the
/// selection observers and to the data pool. The box lays out a square icon
/// and its label side by side by its layout mode and draws a framed field
/// with a check mark in the default colours of the global properties.
///
/// The state set by the constructors, by copying and by streaming is stored
/// silently; only SetSelected (clicks, SetValue, code, radio groups)
/// notifies. GUI thread only.
class CGUIBaseCheckBox : public CGUIBaseButton
{
public:
    /// Placement of icon and label, streamed as Int.
    enum CheckBoxLayout_t : unsigned char
    {
        MANUAL_LAYOUT = 0,        ///< the stored icon rectangle as it is
        ICON_LEFT_AUTOSCALE = 1,  ///< a square of the smaller side at the left
        ICON_RIGHT_AUTOSCALE = 2, ///< the same square at the right
        ICON_LEFT_CENTERED = 3,   ///< the stored size at the left, centred vertically
        ICON_RIGHT_CENTERED = 4,  ///< the stored size at the right, centred vertically
        ICON_FILL_OBJECT = 5      ///< the whole box
    };

    static constexpr unsigned int GUIBASECHECKBOX_CLASS_VERSION = 4;
    static constexpr unsigned int GUIBASECHECKBOX_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_BASECHECKBOX = "GUIBaseCheckBox";
    /// The gap between the icon and the label of the side-by-side layouts.
    static constexpr float LABEL_GAP = 5.0f;

    CGUIBaseCheckBox();
    /// No label, no command.
    CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                     const ObjectHandle_t& eID);
    CGUIBaseCheckBox(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const bool& bSelected, const ObjectHandle_t& eID);
    /// The base button's copy (no command) with layout, icon rectangle and
    /// state; the selection observers stay with the source.
    CGUIBaseCheckBox(const CGUIBaseCheckBox& rkOther);
    CGUIBaseCheckBox& operator=(const CGUIBaseCheckBox& rkOther);

    virtual ~CGUIBaseCheckBox();

    /// An unchanged state does nothing. Otherwise the state is stored, the
    /// box invalidated, and the new state (bool, cell 0, 0) goes to the
    /// selection observers, then to the data-pool connector.
    virtual void SetSelected(bool bSelect);
    virtual bool IsSelected() const { return m_bIsSelected; }
    /// The icon rectangle of the layout, relative to the box; also stored.
    virtual CGUIRect CalculateIconRect();
    /// The label's rectangle beside the icon (relative; 0, 0, 0, 0 without
    /// a label): horizontally next to the icon for the side-by-side
    /// layouts, vertically the label's own.
    virtual CGUIRect CalculateLabelRect(const CGUIRect& kIconRect);

    /// The read state is stored silently.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Toggles the state, then queues the command; false.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// The framed field, the check mark when selected, the label.
    virtual bool DoDraw() override;
    /// SetSelected with the value as bool, then the value itself to the
    /// data-pool connector (a change reaches it twice); true.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUIBaseButton::SetValue;

    /// Layout, icon rectangle and state of rkSource (the state silently).
    void CopyAttributes(const CGUIBaseCheckBox& rkSource);

    /// A different layout is stored and the box invalidated.
    void SetCheckBoxLayout(CheckBoxLayout_t eLayout);
    CheckBoxLayout_t GetCheckBoxLayout() const { return m_eCheckBoxLayout; }
    /// The icon rectangle of MANUAL_LAYOUT and the icon size of the centred
    /// layouts; no invalidation.
    void SetIconRect(const CGUIRect& kRect) { m_kIconRelRect = kRect; }
    const CGUIRect& GetIconRect() const { return m_kIconRelRect; }

    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.RemoveObserver(pkObserver); }

protected:
    /// Layout ICON_LEFT_AUTOSCALE, no label, the state set silently.
    void Init(const bool& bSelected);
    /// CalculateIconRect moved to the box's absolute position.
    CGUIRect AbsoluteIconRect();
    /// The colour of the visual state from the global properties: pressed,
    /// else highlighted or focussed, else the default colour.
    unsigned int StateColor() const;
    /// Places the label beside the icon (CalculateLabelRect of the stored
    /// icon rectangle) and prints it; nothing without a label.
    void PrintLabelBesideIcon();

    CheckBoxLayout_t m_eCheckBoxLayout;
    CGUIRect m_kIconRelRect;
    bool m_bIsSelected;
    CGUISubject m_kSelectionSubject;
};

#endif // GUI_BASE_CHECK_BOX_H
