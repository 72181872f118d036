#ifndef GUI_RADIO_BUTTON_GROUP_H
#define GUI_RADIO_BUTTON_GROUP_H

#include "GUICompositeObject.h"
#include "GUISubject.h"

class CGUIBaseRadioButton;

/// A composite that holds only radio buttons and keeps at most one of them
/// selected: a click on a button selects it and deselects the one selected
/// before; each change goes to the group's selection observers (the object
/// form, with the group) and to the data pool (the index of the new
/// selection among the group's radio buttons).
///
/// The selection lives in the buttons' selected flags: the selected button
/// is the first selected child in child order. GUI thread only.
class CGUIRadioButtonGroup : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUIRADIOBUTTONGROUP_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_RADIOBUTTONGROUP = "GUIRadioButtonGroup";

    CGUIRadioButtonGroup();
    CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                         const float& vHeight, const ObjectHandle_t& eID);
    CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// The composite's copy: no buttons, no observers.
    CGUIRadioButtonGroup(const CGUIRadioButtonGroup& rkOther);
    /// The composite's assignment (the own buttons are deleted).
    CGUIRadioButtonGroup& operator=(const CGUIRadioButtonGroup& rkOther);

    virtual ~CGUIRadioButtonGroup();

    /// The composite's stream, then only the first selected button stays selected.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Selects the pressed radio button; true when the pressed object is a
    /// radio button or the group itself, false for any other.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// Selects the radio button at the value's index (child order); true
    /// when there was one. The connector is told the value in either case.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUICompositeObject::SetValue;
    /// Radio buttons only: they join the group (nothing is deselected).
    /// Anything else, and null, is refused with a DEBUG line and
    /// CGUIIllegalChildException.
    virtual bool AddObject(CGUIObject* pkObject) override;
    /// The button joins the group; a selected newcomer deselects the
    /// group's selected button first. False for null.
    virtual bool AddObject(CGUIBaseRadioButton* pkRadioButton);

    /// The first selected child, or null.
    CGUIBaseRadioButton* GetSelectedRadioButton() const;
    /// Selects a child radio button and deselects the one selected before;
    /// nothing for a button that is no child or is the selected one.
    void SetSelectedRadioButton(CGUIBaseRadioButton& rkRadioButton);

    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.RemoveObserver(pkObserver); }

protected:
    CGUISubject m_kSelectionSubject;
};

#endif // GUI_RADIO_BUTTON_GROUP_H
