/*
 * Builds the message box's children in code, closes the box through a queued command, drags its
 * panel inside the parent and streams where its OK button sits. Init makes the optional dimming
 * layer and container first, then the background, button and text field on the container; the
 * setters reach those children through the stored pointers and do nothing once a pointer is null.
 * DoButtonDown records the grab offset that DoDrag subtracts, so each drag relies on a button-down
 * before it. WriteToStream takes the button's place from OKButtonPlace, and ReadFromStream turns
 * that place back into the button and container pointers through ButtonAt.
 */
#include "GUIBaseMessageBox.h"

#include "GUIBaseButton.h"
#include "GUIBaseTextField.h"
#include "GUICommand.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIGeometryObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIText.h"
#include "GUITrace.h"
#include "SafeGUIObjectPtr.h"

namespace
{
/// Deletes a message box in the command phase, after the click that closed
/// it has been dispatched to the end: the event handler's walk and the
/// handlers still on the stack never see a deleted box. A box that is gone
/// by then (its parent deleted it) is left alone.
class CCloseMessageBoxCmd : public CGUICommand
{
public:
    // The box is held through a safe pointer, so a box its parent deleted before the command phase
    // reads as null here.
    explicit CCloseMessageBoxCmd(CGUIObject* pkBox) : CGUICommand(0, 0, true), m_kBox(pkBox) {}
    void Do() override
    {
        // The pointer is cleared before the delete, so it never refers to a box under destruction;
        // when the box is already gone pkBox is null and deleting null does nothing.
        CGUIObject* pkBox = m_kBox;
        m_kBox = nullptr;
        delete pkBox;
    }

private:
    CSafeGUIObjectPtr m_kBox;
};

// The OK button is 100 x 30, centred horizontally on the panel.
const float cvButtonWidth = 100.0f;
const float cvButtonHeight = 30.0f;
/// The button's top lies this far above the panel's bottom.
const float cvButtonBottomSpace = 40.0f;
} // namespace

// Without a parent, Init builds the plain form and neither resizes to a parent nor calls
// DrawOnTop.
CGUIBaseMessageBox::CGUIBaseMessageBox()
    : CGUICompositeObject(), m_pkBackground(nullptr), m_pkContainer(nullptr), m_pkMessageBoxText(nullptr),
      m_pkOKButton(nullptr), m_bModal(false), m_vDragPosX(0.0f), m_vDragPosY(0.0f), m_bClosing(false)
{
    Init(0.0f, 0.0f, 100.0f, 100.0f, false);
}

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const Zov_String& kText,
                                       const bool& bModal, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkBackground(nullptr), m_pkContainer(nullptr),
      m_pkMessageBoxText(nullptr), m_pkOKButton(nullptr), m_bModal(false), m_vDragPosX(0.0f), m_vDragPosY(0.0f),
      m_bClosing(false)
{
    // m_bModal starts false and Init sets it. SetText must follow Init, because the text field
    // exists only after it.
    Init(vX, vY, vWidth, vHeight, bModal);
    SetText(kText);
}

CGUIBaseMessageBox::~CGUIBaseMessageBox() {}

void CGUIBaseMessageBox::Init(const float& vX, const float& vY, const float& vWidth, const float& vHeight,
                              const bool& bModal)
{
    SetXMLTag(XMLTAG_BASEMESSAGEBOX);
    m_bModal = bModal;
    // In the plain form the box itself carries the panel, so drags and children use the box.
    m_pkContainer = this;
    CGUICompositeObject* pkParent = GetParent();
    // The modal form needs a parent: a modal box without one is laid out like a plain one.
    // Example: parent 800 x 480 gives a box of 800 x 480 at 0, 0, a dimming layer as large, and a
    // container at vX, vY of vWidth x vHeight.
    if (bModal && pkParent != nullptr)
    {
        SetRelXPos(0.0f);
        SetRelYPos(0.0f);
        SetWidth(pkParent->GetWidth());
        SetHeight(pkParent->GetHeight());
        new CGUIGeometryObject(this, 0.0f, 0.0f, pkParent->GetWidth(), pkParent->GetHeight(), DIMMING_COLOR,
                               CGUIGeometryObject::PS_RECTANGLE, 0.0f, true, NO_HANDLE);
        m_pkContainer = new CGUICompositeObject(this, vX, vY, vWidth, vHeight, NO_HANDLE);
    }
    m_pkBackground =
        new CGUIGeometryObject(m_pkContainer, 0.0f, 0.0f, m_pkContainer->GetWidth(), m_pkContainer->GetHeight(),
                               0xFFFFFFFFu, CGUIGeometryObject::PS_RECTANGLE, 1.0f, true, NO_HANDLE);
    // Example: a 300 x 200 panel puts the button at x = (300 - 100) / 2 = 100 and y = 200 - 40 =
    // 160, ending 10 above the bottom. The text field gets the 160 above the button's top.
    m_pkOKButton = new CGUIBaseButton(m_pkContainer, (vWidth - cvButtonWidth) / 2.0f, vHeight - cvButtonBottomSpace,
                                      cvButtonWidth, cvButtonHeight, Zov_String("OK"), CGUICommandPtr(), NO_HANDLE);
    m_pkMessageBoxText = new CGUIBaseTextField(m_pkContainer, 0.0f, 0.0f, vWidth, vHeight - cvButtonBottomSpace,
                                               Zov_String(), true, 0u, NO_HANDLE);
    // The text field may have no text object; then colour and alignment stay as they are.
    if (CGUIText* pkText = m_pkMessageBoxText->GetText())
    {
        pkText->SetTextColor(0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u);
        pkText->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    }
    if (pkParent != nullptr)
    {
        pkParent->DrawOnTop(this);
    }
    // Together with ClaimFocus, this keeps the keys and focus with the new box.
    RequestFocus();
}

// --- setters ------------------------------------------------------------------------------------

void CGUIBaseMessageBox::SetBackgroundColor(unsigned int uiColor)
{
    if (m_pkBackground != nullptr)
    {
        m_pkBackground->SetColor(uiColor);
        // Each setter invalidates the changed child so that the change is redrawn.
        m_pkBackground->InvalidateArea();
    }
}

void CGUIBaseMessageBox::SetTextFont(const FontResource_t& eFontID)
{
    if (m_pkMessageBoxText != nullptr && m_pkMessageBoxText->GetText() != nullptr)
    {
        m_pkMessageBoxText->GetText()->SetFont(eFontID);
        m_pkMessageBoxText->InvalidateArea();
    }
}

void CGUIBaseMessageBox::SetText(const Zov_String& kText)
{
    if (m_pkMessageBoxText != nullptr && m_pkMessageBoxText->GetText() != nullptr)
    {
        m_pkMessageBoxText->GetText()->SetTextString(kText);
        m_pkMessageBoxText->InvalidateArea();
    }
}

void CGUIBaseMessageBox::SetButtonFont(const FontResource_t& eFontID)
{
    if (m_pkOKButton != nullptr && m_pkOKButton->GetLabel() != nullptr)
    {
        m_pkOKButton->GetLabel()->SetFont(eFontID);
        m_pkOKButton->InvalidateArea();
    }
}

// --- events -------------------------------------------------------------------------------------

bool CGUIBaseMessageBox::DoClick(const float&, const float&)
{
    // Only a click whose pressed object is the OK button closes the box. m_bClosing stops a second
    // click before the command phase from queueing a second delete. Every path returns true.
    if (m_bClosing || m_pkOKButton == nullptr ||
        CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject() != m_pkOKButton)
    {
        return true;
    }
    // Deleting the box here would pull it from under the dispatch that
    // called this handler; the command phase of the same pass deletes it.
    if (CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
            CGUICommandPtr(new CCloseMessageBoxCmd(this))))
    {
        // The flag is set only when the command was queued; on failure the box stays open and a
        // later click tries again.
        m_bClosing = true;
    }
    else
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIBaseMessageBox::DoClick: Could not queue the closing of the message box.\n");
    }
    return true;
}

bool CGUIBaseMessageBox::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    if (m_pkContainer != nullptr)
    {
        // The grab offset inside the moved part. Example: a container at absolute 100, 50 grabbed
        // at 130, 60 stores 30, 10.
        m_vDragPosX = vAbsX - m_pkContainer->GetAbsXPos();
        m_vDragPosY = vAbsY - m_pkContainer->GetAbsYPos();
    }
    return true;
}

bool CGUIBaseMessageBox::DoDrag(const float&, const float&, const float& vAbsX, const float& vAbsY)
{
    CGUICompositeObject* pkParent = GetParent();
    CGUIObject* pkTarget = m_pkContainer;
    if (pkParent == nullptr || pkTarget == nullptr)
    {
        return false;
    }
    // The pointer less the parent's position and the grab offset gives the position relative to
    // the parent. In the modal form Init places the box at 0, 0 with the parent's size, so this is
    // also the position inside the box.
    float vNewX = vAbsX - pkParent->GetAbsXPos() - m_vDragPosX;
    float vNewY = vAbsY - pkParent->GetAbsYPos() - m_vDragPosY;
    if (vNewX < 0.0f)
    {
        vNewX = 0.0f;
    }
    if (vNewY < 0.0f)
    {
        vNewY = 0.0f;
    }
    // Example: parent width 800, panel width 300, pointer at 750 with offset 20: 300 + 730 >= 800,
    // so x becomes 500.
    if (pkTarget->GetWidth() + vNewX >= pkParent->GetWidth())
    {
        vNewX = pkParent->GetWidth() - pkTarget->GetWidth();
    }
    if (pkTarget->GetHeight() + vNewY >= pkParent->GetHeight())
    {
        vNewY = pkParent->GetHeight() - pkTarget->GetHeight();
    }
    // An unchanged position skips both invalidations.
    if (vNewX == pkTarget->GetRelXPos() && vNewY == pkTarget->GetRelYPos())
    {
        return true;
    }
    // The old area is invalidated before the move and the new one after it, so that both the
    // uncovered and the covered area are redrawn.
    pkTarget->InvalidateArea();
    pkTarget->SetRelXPos(vNewX);
    pkTarget->SetRelYPos(vNewY);
    pkTarget->InvalidateArea();
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

CGUIBaseButton* CGUIBaseMessageBox::ButtonAt(int iHolder, int iIndex, CGUICompositeObject*& rpkHolder)
{
    // rpkHolder stays null unless a button is found. A holder index out of range, or a child that
    // is not a composite, gives null.
    rpkHolder = nullptr;
    CGUICompositeObject* pkHolder = this;
    if (iHolder >= 0)
    {
        pkHolder = static_cast<unsigned int>(iHolder) < GetNumberOfChildren()
                       ? dynamic_cast<CGUICompositeObject*>(GetChild(static_cast<unsigned int>(iHolder)))
                       : nullptr;
    }
    if (pkHolder == nullptr || iIndex < 0 || static_cast<unsigned int>(iIndex) >= pkHolder->GetNumberOfChildren())
    {
        return nullptr;
    }
    CGUIBaseButton* pkButton = dynamic_cast<CGUIBaseButton*>(pkHolder->GetChild(static_cast<unsigned int>(iIndex)));
    if (pkButton != nullptr)
    {
        rpkHolder = pkHolder;
    }
    return pkButton;
}

void CGUIBaseMessageBox::OKButtonPlace(int& riHolder, int& riIndex) const
{
    riHolder = -1;
    riIndex = -1;
    // A box as Init builds it gives -1 and the button's index in the plain form, and the
    // container's index and the button's index inside it in the modal form. A button nested
    // deeper, or none, stays -1, -1.
    const CGUICompositeObject* pkHolder = m_pkOKButton != nullptr ? m_pkOKButton->GetParent() : nullptr;
    if (pkHolder == this)
    {
        riIndex = GetIndexOfChild(m_pkOKButton);
    }
    else if (pkHolder != nullptr && pkHolder->GetParent() == this)
    {
        riHolder = GetIndexOfChild(pkHolder);
        riIndex = pkHolder->GetIndexOfChild(m_pkOKButton);
    }
}

void CGUIBaseMessageBox::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIBASEMESSAGEBOX_CLASS_VERSION, GUIBASEMESSAGEBOX_CLASS_MIN_VERSION);
    // The children Init made go with the composite's reading; nothing may
    // point at them any more, even when the stream fails halfway.
    m_pkBackground = nullptr;
    // After reading, the background and text field stay null, so the setters that need them do
    // nothing on a box read from a stream.
    m_pkMessageBoxText = nullptr;
    m_pkOKButton = nullptr;
    m_pkContainer = this;
    CGUICompositeObject::ReadFromStream();
    CGUICompositeObject* pkHolder = nullptr;
    // The header accepts versions 2 and 3; only version 3 carries the button's place.
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag(XMLTAG_BASEMESSAGEBOX);
        // The tags are read in the order WriteToStream writes them: opening comment tag, holder,
        // index, closing tag.
        const int iHolder = rkReader.ReadInt(XMLTAG_OKBUTTONHOLDER);
        const int iIndex = rkReader.ReadInt(XMLTAG_OKBUTTON);
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_BASEMESSAGEBOX);
        m_pkOKButton = ButtonAt(iHolder, iIndex, pkHolder);
    }
    else
    {
        // Streams that do not say: the first child when it is a button, else
        // none (not the first button anywhere, which may well be another).
        m_pkOKButton = ButtonAt(-1, 0, pkHolder);
    }
    // The composite holding the button is what a drag moves.
    if (pkHolder != nullptr)
    {
        // Without a found button, the container stays the box itself, so a drag moves the whole
        // box.
        m_pkContainer = pkHolder;
    }
}

void CGUIBaseMessageBox::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The order is header, the composite's data without a second class ID, the button's place,
    // then footer; ReadFromStream expects the same order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASEMESSAGEBOX, GUIBASEMESSAGEBOX_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    int iHolder = -1;
    int iIndex = -1;
    OKButtonPlace(iHolder, iIndex);
    rkWriter.WriteCommentTag(XMLTAG_BASEMESSAGEBOX);
    rkWriter.WriteInt(iHolder, XMLTAG_OKBUTTONHOLDER);
    rkWriter.WriteInt(iIndex, XMLTAG_OKBUTTON);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_BASEMESSAGEBOX);
    WriteStreamingFooter(bWriteClassID);
}
