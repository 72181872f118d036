/*
 * Implements the layout step shared by all group layouters and their streamed block. RunLayoutPass
 * runs LayoutAction inside a layout pass. With take-over, LayoutAction moves the bound object to
 * its parent's origin and gives it the parent's size. Because a setter may notify a party that
 * deletes the object, each setter after the first runs only if the object still exists. The
 * take-over flag is the only state this file streams.
 */
#include "GUIGroupLayouter.h"

#include "GUICompositeObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "SafeGUIObjectPtr.h"

CGUIGroupLayouter::CGUIGroupLayouter() : CGUILayouter(nullptr), m_bTakeOverParentLayout(false)
{
}

CGUIGroupLayouter::CGUIGroupLayouter(CGUICompositeObject* pkObject, bool bTakeOverParentLayout)
    : CGUILayouter(nullptr), m_bTakeOverParentLayout(bTakeOverParentLayout)
{
    SetAssociatedObject(pkObject);
}

void CGUIGroupLayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    // Reported once, at the step that binds (the object's side calls back
    // here with this layouter already installed).
    if (pkObject != nullptr && pkObject != m_pkObject && pkObject->GetLayouter() == this &&
        !pkObject->IsCompositeObject())
    {
        GUILOG(GUI_TRACE_ERROR, "A GUIGroupLayouter may only be associated to a composite object. \n");
    }
    CGUILayouter::SetAssociatedObject(pkObject);
}

CGUICompositeObject* CGUIGroupLayouter::GetComposite() const
{
    // IsCompositeObject is checked before the cast, so an object that is not a composite gives
    // null.
    return m_pkObject != nullptr && m_pkObject->IsCompositeObject() ? dynamic_cast<CGUICompositeObject*>(m_pkObject)
                                                                    : nullptr;
}

bool CGUIGroupLayouter::LayoutAction()
{
    CGUIObject* pkObject = m_pkObject;
    if (pkObject == nullptr)
    {
        return false;
    }
    // Without take-over there is nothing to fit, and the subclass may arrange the children at
    // once.
    if (!m_bTakeOverParentLayout)
    {
        return true;
    }
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    if (pkParent == nullptr)
    {
        // Take-over with no parent fails, so the subclass arranges nothing.
        return false;
    }
    // A setter may notify, and the party notified may delete the object:
    // the pass ends there (this layouter's deletion waits for the pass).
    const CSafeGUIObjectPtr kObject(pkObject);
    // The parent's size is read once, before any setter runs, so all four setters use the same
    // width and height even if the parent changes in response.
    const float vWidth = pkParent->GetWidth();
    const float vHeight = pkParent->GetHeight();
    // The object goes to the parent's origin and takes its full size: a parent of 300 x 200 gives
    // x 0, y 0, width 300, height 200.
    ApplyFinite(*pkObject, &CGUIObject::SetRelXPos, 0.0f);
    if (kObject.get() != nullptr)
    {
        ApplyFinite(*pkObject, &CGUIObject::SetRelYPos, 0.0f);
    }
    if (kObject.get() != nullptr)
    {
        ApplyFinite(*pkObject, &CGUIObject::SetWidth, vWidth);
    }
    if (kObject.get() != nullptr)
    {
        ApplyFinite(*pkObject, &CGUIObject::SetHeight, vHeight);
    }
    // True only if the object survived all four setters.
    return kObject.get() != nullptr;
}

void CGUIGroupLayouter::RunLayoutPass()
{
    // kPass stays in scope through LayoutAction, so the subclass's arranging of the children
    // belongs to the same pass.
    CLayoutPass kPass(*this);
    if (kPass.IsActive())
    {
        LayoutAction();
    }
}

void CGUIGroupLayouter::ReadFromStream()
{
    ReadStreamingHeader(GROUP_LAYOUTER_CLASS_VERSION, 0);
    // Reading only replaces the flag; no layout runs here.
    m_bTakeOverParentLayout = CGUIStreamReader::GetInstance().ReadBool(XMLTAG_TAKEOVERPARENTLAYOUT);
}

void CGUIGroupLayouter::WriteToStream(bool /*bWriteClassID*/)
{
    // The block has no class ID of its own.
    WriteStreamingHeader(false, XMLTAG_LAYOUTERCLASSID, 0, GROUP_LAYOUTER_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteBool(m_bTakeOverParentLayout, XMLTAG_TAKEOVERPARENTLAYOUT);
}
