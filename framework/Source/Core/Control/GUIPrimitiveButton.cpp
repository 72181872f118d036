/*
 * Makes a button out of a composite whose descendants show its state: five handles name the
 * objects for the standard, pressed, highlighted, grayed-out and focused looks. Mouse, focus and
 * gray-out events go through ChangeState into SetButtonState, which reruns ShowStateChild until no
 * change arrives during a pass. ShowStateChild shows the object of the current state and hides the
 * others. FindObject turns hits on those objects into hits on the button, so DoClick hands the
 * command to the command handler. The button owns one optional CGUIText label, swapped only
 * through ReplaceLabel, and streams the command, label and handles after the composite's data.
 */
#include "GUIPrimitiveButton.h"

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

CGUIPrimitiveButton::CGUIPrimitiveButton()
    : CGUICompositeObject(), m_eButtonState(BUTTON_STATE_STANDARD), m_eBtnStandard(NO_HANDLE),
      m_eBtnPressed(NO_HANDLE), m_eBtnHighlighted(NO_HANDLE), m_eBtnGrayedOut(NO_HANDLE), m_eBtnFocused(NO_HANDLE),
      m_pkCommandObject(), m_pkLabel(nullptr), m_bSettingState(false), m_bStateChanged(false)
{
    // An empty string makes no label, so this only makes the button focussable and sets its XML
    // tag.
    Init(Zov_String());
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const Zov_String& kText, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eID)
    : CGUIPrimitiveButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText,
                          pkCommand, eID)
{
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                         const float& vWidth, const float& vHeight, const Zov_String& kText,
                                         CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eButtonState(BUTTON_STATE_STANDARD),
      m_eBtnStandard(NO_HANDLE), m_eBtnPressed(NO_HANDLE), m_eBtnHighlighted(NO_HANDLE), m_eBtnGrayedOut(NO_HANDLE),
      m_eBtnFocused(NO_HANDLE), m_pkCommandObject(pkCommand), m_pkLabel(nullptr), m_bSettingState(false), m_bStateChanged(false)
{
    Init(kText);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eID)
    : CGUIPrimitiveButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eTextID,
                          pkCommand, eID)
{
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                         const float& vWidth, const float& vHeight, const TextResource_t& eTextID,
                                         CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eButtonState(BUTTON_STATE_STANDARD),
      m_eBtnStandard(NO_HANDLE), m_eBtnPressed(NO_HANDLE), m_eBtnHighlighted(NO_HANDLE), m_eBtnGrayedOut(NO_HANDLE),
      m_eBtnFocused(NO_HANDLE), m_pkCommandObject(pkCommand), m_pkLabel(nullptr), m_bSettingState(false), m_bStateChanged(false)
{
    Init(eTextID);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                         const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eID, ObjectHandle_t eBtnStandard,
                                         ObjectHandle_t eBtnPressed, ObjectHandle_t eBtnHighlighted,
                                         ObjectHandle_t eBtnGrayedOut, ObjectHandle_t eBtnFocused)
    : CGUIPrimitiveButton(pkParent, vX, vY, 0.0f, 0.0f, eTextID, pkCommand, eID)
{
    // The delegated constructor leaves every handle at NO_HANDLE, and SetHandles does not call
    // SetButtonState: the children keep their visibility until the first ChangeState.
    SetHandles(eBtnStandard, eBtnPressed, eBtnHighlighted, eBtnGrayedOut, eBtnFocused);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(const CGUIPrimitiveButton& rkOther)
    : CGUICompositeObject(rkOther), m_eButtonState(BUTTON_STATE_STANDARD), m_eBtnStandard(NO_HANDLE),
      m_eBtnPressed(NO_HANDLE), m_eBtnHighlighted(NO_HANDLE), m_eBtnGrayedOut(NO_HANDLE), m_eBtnFocused(NO_HANDLE),
      m_pkCommandObject(), m_pkLabel(nullptr), m_bSettingState(false), m_bStateChanged(false)
{
    // The copy constructor does not run Init, so it sets the tag itself; CopyAttributes then takes
    // the state, handles and a clone of the label.
    SetXMLTag(XMLTAG_PRIMITIVEBUTTON);
    CopyAttributes(rkOther);
}

CGUIPrimitiveButton& CGUIPrimitiveButton::operator=(const CGUIPrimitiveButton& rkOther)
{
    // Without this check, assigning a button to itself would lose its command, because
    // CopyAttributes clears it.
    if (this != &rkOther)
    {
        CGUICompositeObject::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIPrimitiveButton::~CGUIPrimitiveButton()
{
    DeInit();
    m_pkCommandObject = CGUICommandPtr();
}

void CGUIPrimitiveButton::CopyAttributes(const CGUIPrimitiveButton& rkSource)
{
    // A command runs once per click of the button that holds it: copies do
    // not share it.
    m_pkCommandObject = CGUICommandPtr();
    // Only the state value is copied: the copy's state children keep the visibility the composite
    // copy gave them until the next ChangeState.
    m_eButtonState = rkSource.m_eButtonState;
    m_eBtnStandard = rkSource.m_eBtnStandard;
    m_eBtnPressed = rkSource.m_eBtnPressed;
    m_eBtnHighlighted = rkSource.m_eBtnHighlighted;
    m_eBtnGrayedOut = rkSource.m_eBtnGrayedOut;
    m_eBtnFocused = rkSource.m_eBtnFocused;
    CGUIText* pkLabel = nullptr;
    if (rkSource.m_pkLabel != nullptr)
    {
        // The clone becomes this button's own label; if cloning fails the exception leaves the
        // current label in place, since ReplaceLabel has not run yet.
        pkLabel = rkSource.m_pkLabel->Clone();
        if (pkLabel == nullptr)
        {
            GUILOG_THROW_EXCEPTION(CGUIException(), "CGUIPrimitiveButton::CopyAttributes: Allocation error.\n");
        }
    }
    // When the source has no label, this deletes the current one, so both buttons end up without a
    // label.
    ReplaceLabel(pkLabel);
}

void CGUIPrimitiveButton::ReplaceLabel(CGUIText* pkLabel)
{
    // Returning on the same pointer keeps the label from being deleted and then stored as a
    // dangling pointer.
    if (pkLabel == m_pkLabel)
    {
        return;
    }
    delete m_pkLabel;
    // The button owns the new label: it is deleted by the next ReplaceLabel, and it is told that
    // this button contains it.
    m_pkLabel = pkLabel;
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetContainingObject(this);
    }
}

void CGUIPrimitiveButton::Init(const Zov_String& kText)
{
    // Drops any earlier label, so Init may run on a button that already has one, as the text-ID
    // variant does.
    ReplaceLabel(nullptr);
    if (!kText.IsEmpty())
    {
        // The label is placed at 0,0 and centred both ways within the button.
        CGUIText* pkLabel = new CGUIText(this, kText, 0.0f, 0.0f, true);
        pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
        ReplaceLabel(pkLabel);
    }
    // A button takes the focus (the composite's default is not to).
    CGUIObject::SetFocussable(true);
    SetXMLTag(XMLTAG_PRIMITIVEBUTTON);
}

void CGUIPrimitiveButton::Init(const TextResource_t& eTextID)
{
    // The shared setup (no label, focussable, tag) runs first; a text ID can only add a label on
    // top of it.
    Init(Zov_String());
    // DUMMY_TEXT means "no label" and is not traced as an error.
    if (eTextID == DUMMY_TEXT)
    {
        return;
    }
    // An unknown ID is traced and the button keeps no label rather than creating a text for it.
    if (!CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIPrimitiveButton::CGUIPrimitiveButton: The given text ID is out of range.\n");
        return;
    }
    CGUIText* pkLabel = new CGUIText(this, eTextID, 0.0f, 0.0f, true);
    pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    ReplaceLabel(pkLabel);
}

void CGUIPrimitiveButton::DeInit()
{
    // ReadFromStream also calls DeInit, so a button read again starts without children or label.
    RemoveAllChildren();
    ReplaceLabel(nullptr);
}

void CGUIPrimitiveButton::SetHandles(ObjectHandle_t eBtnStandard, ObjectHandle_t eBtnPressed,
                                     ObjectHandle_t eBtnHighlighted, ObjectHandle_t eBtnGrayedOut,
                                     ObjectHandle_t eBtnFocused)
{
    m_eBtnStandard = eBtnStandard;
    m_eBtnPressed = eBtnPressed;
    m_eBtnHighlighted = eBtnHighlighted;
    m_eBtnGrayedOut = eBtnGrayedOut;
    m_eBtnFocused = eBtnFocused;
}

void CGUIPrimitiveButton::GetHandles(ObjectHandle_t& reBtnStandard, ObjectHandle_t& reBtnPressed,
                                     ObjectHandle_t& reBtnHighlighted, ObjectHandle_t& reBtnGrayedOut,
                                     ObjectHandle_t& reBtnFocused) const
{
    reBtnStandard = m_eBtnStandard;
    reBtnPressed = m_eBtnPressed;
    reBtnHighlighted = m_eBtnHighlighted;
    reBtnGrayedOut = m_eBtnGrayedOut;
    reBtnFocused = m_eBtnFocused;
}

// --- state --------------------------------------------------------------------------------------

CGUIObject* CGUIPrimitiveButton::FindStateChild(const ObjectHandle_t& eID)
{
    // NO_HANDLE names no child, so an unset state matches nothing.
    if (eID == NO_HANDLE)
    {
        return nullptr;
    }
    // The button itself is no state child, even under the same ID.
    for (unsigned int i = 0; CGUIObject* pkChild = GetChild(i); ++i)
    {
        if (CGUIObject* pkFound = pkChild->GetObjectByID(eID, false))
        {
            return pkFound;
        }
    }
    return nullptr;
}

void CGUIPrimitiveButton::SetButtonState()
{
    // Hiding a child that holds the focus reaches this button's LoseFocus,
    // which changes the state again: the pass then starts over, so that the
    // child shown is always that of the last state.
    if (m_bSettingState)
    {
        // This call came from inside a running pass: the flag makes the outer loop run
        // ShowStateChild once more with the newer state.
        m_bStateChanged = true;
        return;
    }
    m_bSettingState = true;
    // MAX_STATE_PASSES bounds the loop, so focus changes that keep changing the state cannot make
    // it run forever.
    for (unsigned int uiPass = 0; uiPass < MAX_STATE_PASSES; ++uiPass)
    {
        m_bStateChanged = false;
        ShowStateChild();
        if (!m_bStateChanged)
        {
            break;
        }
    }
    m_bSettingState = false;
}

void CGUIPrimitiveButton::ShowStateChild()
{
    ButtonState_t eShown = m_eButtonState;
    // States beyond BUTTON_STATE_FOCUSED use the standard child.
    if (eShown > BUTTON_STATE_FOCUSED)
    {
        eShown = BUTTON_STATE_STANDARD;
    }
    struct
    {
        ButtonState_t eState;
        ObjectHandle_t eID;
    } const akChildren[] = {{BUTTON_STATE_PRESSED, m_eBtnPressed},
                            {BUTTON_STATE_HIGHLIGHTED, m_eBtnHighlighted},
                            {BUTTON_STATE_STANDARD, m_eBtnStandard},
                            {BUTTON_STATE_GRAYEDOUT, m_eBtnGrayedOut},
                            {BUTTON_STATE_FOCUSED, m_eBtnFocused}};
    // In this order, so that of two IDs naming one child the later decides.
    for (const auto& rkChild : akChildren)
    {
        if (CGUIObject* pkChild = FindStateChild(rkChild.eID))
        {
            // A found child is visible only when its state is the one shown. Example: with only
            // the standard and pressed handles set and the state HIGHLIGHTED, both children are
            // hidden and no state child is visible.
            pkChild->SetInvisible(rkChild.eState != eShown);
        }
    }
}

void CGUIPrimitiveButton::ChangeState(ButtonState_t eState)
{
    m_eButtonState = eState;
    SetButtonState();
}

void CGUIPrimitiveButton::SetGrayedOut(const bool& bGrayOut)
{
    // The base call updates m_bIsGrayedOut, which every check below reads, so it must come first.
    CGUIObject::SetGrayedOut(bGrayOut);
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    // Graying out took the highlight away; under a resting pointer the
    // button is highlighted again at once (the pointer need not move first).
    if (!m_bIsGrayedOut && rkHandler.GetObjectUnderMousePointer() == this && !IsHighlighted())
    {
        rkHandler.SetHighlightedObject(this);
    }
    // The order sets the priority: grayed out, highlighted, pressed, focused, then standard.
    if (m_bIsGrayedOut)
    {
        ChangeState(BUTTON_STATE_GRAYEDOUT);
    }
    else if (IsHighlighted())
    {
        ChangeState(BUTTON_STATE_HIGHLIGHTED);
    }
    else if (IsPressed())
    {
        ChangeState(BUTTON_STATE_PRESSED);
    }
    else if (IsFocussed())
    {
        ChangeState(BUTTON_STATE_FOCUSED);
    }
    else
    {
        ChangeState(BUTTON_STATE_STANDARD);
    }
}

// --- events -------------------------------------------------------------------------------------

CGUIObject* CGUIPrimitiveButton::FindObject(const float& vX, const float& vY)
{
    CGUIObject* pkHit = CGUICompositeObject::FindObject(vX, vY);
    // A miss, a click-through button or a hit on the button itself needs no redirection.
    if (pkHit == nullptr || m_bClickThrough || pkHit == this)
    {
        return pkHit;
    }
    // A hit on a state child (or inside one) is the button's: the children
    // only show its state. Other children keep their own events.
    const ObjectHandle_t aeStates[] = {m_eBtnStandard, m_eBtnPressed, m_eBtnHighlighted, m_eBtnGrayedOut,
                                       m_eBtnFocused};
    // Walks from the hit object up through its parents to the button. Example: an image inside the
    // pressed child is hit, its parent is that child, so the button is returned.
    for (CGUIObject* pkObject = pkHit; pkObject != nullptr && pkObject != this; pkObject = pkObject->GetParent())
    {
        for (ObjectHandle_t eState : aeStates)
        {
            if (eState != NO_HANDLE && FindStateChild(eState) == pkObject)
            {
                return this;
            }
        }
    }
    return pkHit;
}

bool CGUIPrimitiveButton::DoClick(const float&, const float&)
{
    // A button without a command does nothing on click.
    if (m_pkCommandObject)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_pkCommandObject);
    }
    return false;
}

bool CGUIPrimitiveButton::DoButtonDown(const float&, const float&)
{
    ChangeState(BUTTON_STATE_PRESSED);
    return false;
}

bool CGUIPrimitiveButton::DoButtonUp(const float&, const float&)
{
    // On release the state depends only on the highlight; focus is not checked here.
    ChangeState(IsHighlighted() ? BUTTON_STATE_HIGHLIGHTED : BUTTON_STATE_STANDARD);
    return false;
}

bool CGUIPrimitiveButton::DoDrag(const float&, const float&, const float&, const float&)
{
    return false;
}

bool CGUIPrimitiveButton::DoDragEnd(const float&, const float&)
{
    return false;
}

bool CGUIPrimitiveButton::DoMouseEnter(const float&, const float&)
{
    // Entering while the button is held keeps the pressed look.
    ChangeState(IsPressed() ? BUTTON_STATE_PRESSED : BUTTON_STATE_HIGHLIGHTED);
    return false;
}

bool CGUIPrimitiveButton::DoMouseLeave(const float&, const float&)
{
    // Leaving shows the focused look if the button still has the focus.
    ChangeState(IsFocussed() ? BUTTON_STATE_FOCUSED : BUTTON_STATE_STANDARD);
    return false;
}

bool CGUIPrimitiveButton::DoMouseMove(const float&, const float&)
{
    return false;
}

void CGUIPrimitiveButton::GetFocus()
{
    // The highlight wins over the focus while the pointer is over the button.
    ChangeState(IsHighlighted() ? BUTTON_STATE_HIGHLIGHTED : BUTTON_STATE_FOCUSED);
}

void CGUIPrimitiveButton::LoseFocus()
{
    // When hiding a focused state child calls this during a pass, SetButtonState's flag makes that
    // pass start over.
    ChangeState(IsHighlighted() ? BUTTON_STATE_HIGHLIGHTED : BUTTON_STATE_STANDARD);
}

// --- drawing ------------------------------------------------------------------------------------

bool CGUIPrimitiveButton::DoDraw()
{
    // The base draws first, so the label is printed on top of it.
    CGUIObject::DoDraw();
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->PrintText();
    }
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIPrimitiveButton::ReadFromStream()
{
    // Children and label are dropped before the composite reads its own data again.
    DeInit();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    ReadStreamingHeader(GUIPRIMITIVE_BUTTON_CLASS_VERSION, GUIPRIMITIVE_BUTTON_CLASS_MIN_VERSION);
    CGUICompositeObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_PRIMITIVEBUTTON);
    // Command and label are taken over once the whole button was read.
    const CGUICommandPtr pkCommand = rkFactories.LoadCommandFromStream();
    CGUIText* pkLabel = rkFactories.LoadTextFromStream<CGUIText>();
    ObjectHandle_t aeIDs[5];
    try
    {
        static const char* const apcTags[5] = {XMLTAG_STANDARD, XMLTAG_PRESSED, XMLTAG_HIGHLIGHTED,
                                               XMLTAG_GRAYEDOUT, XMLTAG_FOCUSED};
        for (unsigned int i = 0; i < 5; ++i)
        {
            aeIDs[i] = rkReader.ReadObjectID(apcTags[i]);
        }
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_PRIMITIVEBUTTON);
    }
    catch (...)
    {
        // The label is not owned by the button yet, so it is deleted here if reading the IDs or
        // the closing tag fails.
        delete pkLabel;
        throw;
    }
    m_pkCommandObject = pkCommand;
    ReplaceLabel(pkLabel);
    SetHandles(aeIDs[0], aeIDs[1], aeIDs[2], aeIDs[3], aeIDs[4]);
    // Handles are set before the state, so this first ChangeState applies visibility to the
    // children just read, using the gray-out flag from the composite's stream data.
    ChangeState(m_bIsGrayedOut ? BUTTON_STATE_GRAYEDOUT : BUTTON_STATE_STANDARD);
}

void CGUIPrimitiveButton::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_PRIMITIVE_BUTTON,
                         GUIPRIMITIVE_BUTTON_CLASS_VERSION);
    // False: the composite's data is written as part of this button, without a class ID of its
    // own.
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_PRIMITIVEBUTTON);
    rkWriter.WriteCommandToFile(m_pkCommandObject);
    rkWriter.WriteTextToFile(m_pkLabel);
    rkWriter.WriteObjectID(m_eBtnStandard, XMLTAG_STANDARD);
    rkWriter.WriteObjectID(m_eBtnPressed, XMLTAG_PRESSED);
    rkWriter.WriteObjectID(m_eBtnHighlighted, XMLTAG_HIGHLIGHTED);
    rkWriter.WriteObjectID(m_eBtnGrayedOut, XMLTAG_GRAYEDOUT);
    rkWriter.WriteObjectID(m_eBtnFocused, XMLTAG_FOCUSED);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_PRIMITIVEBUTTON);
    // The footer gets the same flag as the header, so the two stay paired.
    WriteStreamingFooter(bWriteClassID);
}
