/*
 * Keeps a composite of radio buttons with at most one selected, where the selection lives only in
 * the buttons' selected flags. AddObject admits radio buttons and tells each its group.
 * SetSelectedRadioButton is the single place where a selection changes. It clears the old flag,
 * sets the new one, then tells the selection observers and the data pool. After each step it
 * checks a life watch, because any notification may delete the group. DoClick and SetValue both
 * end in SetSelectedRadioButton, and ReadFromStream trims a streamed set to one selected button.
 */
#include "GUIRadioButtonGroup.h"

#include "GUIBaseRadioButton.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIIllegalChildException.h"
#include "GUITrace.h"
#include "GUIValue.h"

CGUIRadioButtonGroup::CGUIRadioButtonGroup() : CGUICompositeObject(), m_kSelectionSubject()
{
    SetXMLTag(XMLTAG_RADIOBUTTONGROUP);
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                           const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_kSelectionSubject()
{
    SetXMLTag(XMLTAG_RADIOBUTTONGROUP);
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                           const ObjectHandle_t& eID)
    : CGUIRadioButtonGroup(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

CGUIRadioButtonGroup::CGUIRadioButtonGroup(const CGUIRadioButtonGroup& rkOther)
    : CGUICompositeObject(rkOther), m_kSelectionSubject()
{
}

CGUIRadioButtonGroup& CGUIRadioButtonGroup::operator=(const CGUIRadioButtonGroup& rkOther)
{
    if (this != &rkOther)
    {
        CGUICompositeObject::operator=(rkOther);
    }
    return *this;
}

CGUIRadioButtonGroup::~CGUIRadioButtonGroup()
{
}

bool CGUIRadioButtonGroup::AddObject(CGUIObject* pkObject)
{
    // A null pointer casts to null as well, so null is refused with the exception too.
    CGUIBaseRadioButton* pkRadioButton = dynamic_cast<CGUIBaseRadioButton*>(pkObject);
    if (pkRadioButton == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIRadioButtonGroup::AddObject: You may only add CGUIBaseRadioButtons (and derived "
                                "classes) to a CGUIRadioButtonGroup. AddObject was canceled.\n");
        throw CGUIIllegalChildException();
    }
    // The button learns its group before the composite takes it; the composite's result is
    // returned.
    pkRadioButton->SetGroup(this);
    return CGUICompositeObject::AddObject(pkObject);
}

bool CGUIRadioButtonGroup::AddObject(CGUIBaseRadioButton* pkRadioButton)
{
    if (pkRadioButton == nullptr)
    {
        return false;
    }
    pkRadioButton->SetGroup(this);
    // The search runs before the newcomer is in the child list, so it finds the old selection; the
    // identity check covers a button added again.
    if (pkRadioButton->IsSelected())
    {
        CGUIBaseRadioButton* pkSelected = GetSelectedRadioButton();
        if (pkSelected != nullptr && pkSelected != pkRadioButton)
        {
            pkSelected->SetSelected(false);
        }
    }
    return CGUICompositeObject::AddObject(pkRadioButton);
}

CGUIBaseRadioButton* CGUIRadioButtonGroup::GetSelectedRadioButton() const
{
    // The list nodes are walked directly, in child order, so the first selected child wins.
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CGUIBaseRadioButton* pkRadioButton = dynamic_cast<CGUIBaseRadioButton*>(pkNode->m_tValue);
        if (pkRadioButton != nullptr && pkRadioButton->IsSelected())
        {
            return pkRadioButton;
        }
    }
    return nullptr;
}

void CGUIRadioButtonGroup::SetSelectedRadioButton(CGUIBaseRadioButton& rkRadioButton)
{
    // The new selection's index counts the radio buttons before it.
    unsigned int uiIndex = 0;
    // Membership is checked in the same walk, so a button of another group is ignored. Example:
    // for radio children A, B, C, selecting C gives uiIndex 2.
    bool bChild = false;
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue == &rkRadioButton)
        {
            bChild = true;
            break;
        }
        if (dynamic_cast<CGUIBaseRadioButton*>(pkNode->m_tValue) != nullptr)
        {
            ++uiIndex;
        }
    }
    // The previous selection is read before any flag changes.
    CGUIBaseRadioButton* pkPrevious = GetSelectedRadioButton();
    // A non-child, or the button already selected, ends here with no notification at all.
    if (!bChild || pkPrevious == &rkRadioButton)
    {
        return;
    }
    // Every notification below may delete the group (and its buttons) or
    // the button that told its observers.
    CGUILifeWatch kWatch(LifeWatch());
    // Deselecting first means no moment has two flags set, so GetSelectedRadioButton already finds
    // the new button when observers ask.
    if (pkPrevious != nullptr)
    {
        pkPrevious->SetSelected(false);
        if (kWatch.Gone())
        {
            return;
        }
    }
    rkRadioButton.SetSelected(true);
    if (kWatch.Gone())
    {
        return;
    }
    // Selection observers get the group itself, not the button.
    m_kSelectionSubject.NotifyObservers(this);
    // The data pool hears the index only if the group survived the observers and has a connector.
    if (!kWatch.Gone() && DataPoolConnectorExists())
    {
        NotifyValueObservers(CGUIValue(uiIndex), 0, 0);
    }
}

bool CGUIRadioButtonGroup::DoClick(const float&, const float&)
{
    // The event handler's pressed object decides; a press on the group's own area is consumed
    // without changing anything.
    CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    if (pkPressed == this)
    {
        return true;
    }
    CGUIBaseRadioButton* pkRadioButton = dynamic_cast<CGUIBaseRadioButton*>(pkPressed);
    if (pkRadioButton == nullptr)
    {
        // Some other object let the click pass: it is not the group's to end.
        return false;
    }
    SetSelectedRadioButton(*pkRadioButton);
    return true;
}

bool CGUIRadioButtonGroup::SetValue(const CGUIValue& kValue)
{
    // ToInt picks the child, and a negative value selects nothing. GetChild counts all children,
    // while the index SetSelectedRadioButton sends counts radio buttons only; the two agree when
    // every child is a radio button.
    const int iIndex = kValue.ToInt();
    CGUIBaseRadioButton* pkRadioButton =
        iIndex >= 0 ? dynamic_cast<CGUIBaseRadioButton*>(GetChild(static_cast<unsigned int>(iIndex))) : nullptr;
    CGUILifeWatch kWatch(LifeWatch());
    if (pkRadioButton != nullptr)
    {
        SetSelectedRadioButton(*pkRadioButton);
        if (kWatch.Gone())
        {
            // The group is gone, so no member may be touched; true still reports the button that
            // was found.
            return true;
        }
    }
    // The connector hears the value even when no button matched. On a real change it has already
    // heard the index from SetSelectedRadioButton.
    if (DataPoolConnectorExists())
    {
        NotifyValueObservers(kValue, 0, 0);
    }
    return pkRadioButton != nullptr;
}

void CGUIRadioButtonGroup::ReadFromStream()
{
    ReadStreamingHeader(GUIRADIOBUTTONGROUP_CLASS_VERSION, 0);
    CGUICompositeObject::ReadFromStream();
    // A stream may hold several selected buttons: the first one stays.
    CGUIBaseRadioButton* pkFirst = GetSelectedRadioButton();
    // Example: flags false, true, true give pkFirst as the second child, and the third is cleared.
    for (unsigned int i = 0; i < GetNumberOfChildren(); ++i)
    {
        CGUIBaseRadioButton* pkRadioButton = dynamic_cast<CGUIBaseRadioButton*>(GetChild(i));
        if (pkRadioButton != nullptr && pkRadioButton != pkFirst && pkRadioButton->IsSelected())
        {
            pkRadioButton->SetSelected(false);
        }
    }
}

void CGUIRadioButtonGroup::WriteToStream(bool bWriteClassID)
{
    // The group adds nothing of its own to the stream beyond the header and footer; the buttons go
    // out as the composite's children.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIOBUTTONGROUP,
                         GUIRADIOBUTTONGROUP_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
