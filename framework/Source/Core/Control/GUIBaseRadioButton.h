#ifndef GUI_BASE_RADIO_BUTTON_H
#define GUI_BASE_RADIO_BUTTON_H

#include "GUIBaseCheckBox.h"
#include "SafeGUIObjectPtr.h"

class CGUIRadioButtonGroup;

/// A check box whose selected state its radio button group manages: a click
/// queues the command but leaves the state, and goes on to the group, which
/// selects the clicked button and deselects the one selected before. Draws
/// concentric discs in the default colours of the global properties.
///
/// The group pointer is set by the group when the button joins it and kept
/// when the button leaves it; it reads null once the group is destroyed.
/// In a stream the button is a child of its group. GUI thread only.
class CGUIBaseRadioButton : public CGUIBaseCheckBox
{
public:
    static constexpr unsigned int GUIBASERADIOBUTTON_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_BASERADIOBUTTON = "GUIBaseRadioButton";

    /// Not selected, no group.
    CGUIBaseRadioButton();
    /// Joins the group (when given) as its child; a selected newcomer
    /// deselects the group's selected button.
    CGUIBaseRadioButton(CGUIRadioButtonGroup* pkRbGroup, const CGUIRect& kRect, const bool& bSelected,
                        const ObjectHandle_t& eID);
    CGUIBaseRadioButton(CGUIRadioButtonGroup* pkRbGroup, const float& vX, const float& vY, const float& vWidth,
                        const float& vHeight, const bool& bSelected, const ObjectHandle_t& eID);
    /// The base check box's copy; the copy belongs to no group.
    CGUIBaseRadioButton(const CGUIBaseRadioButton& rkOther);
    /// The base check box's assignment; the group stays.
    CGUIBaseRadioButton& operator=(const CGUIBaseRadioButton& rkOther);

    /// The group is not told: the button leaves it as any child leaves its parent.
    virtual ~CGUIBaseRadioButton();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Queues the command and returns false, so that the click goes on to
    /// the group; the state stays.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// The outer disc in the state colour, the field, and the inner disc
    /// when selected; then the label beside the icon.
    virtual bool DoDraw() override;

    /// Nothing of its own beyond the base check box (the group is not copied).
    void CopyAttributes(const CGUIBaseRadioButton&) {}

    /// Selects the button as a click does: through its group when it is a
    /// child of it (the other button is deselected), else by itself.
    void Select();

    /// The group, or null (none, or destroyed).
    CGUIRadioButtonGroup* GetGroup() const;
    /// For the group: the group the button belongs to.
    void SetGroup(CGUIRadioButtonGroup* pkRbGroup);

protected:
    /// Joins the group when one is set.
    void Init();

    CSafeGUIObjectPtr m_pkRbGroup;
};

#endif // GUI_BASE_RADIO_BUTTON_H
