/*
 * Implements alignment of one object inside its parent, on each axis separately. DoLayout runs
 * inside a layout pass. For each axis it checks from the changed edge whether that axis applies,
 * computes the start position with AlignedPosition and moves the object. The vertical step first
 * checks that the horizontal move did not delete the object. The two alignments are plain enums,
 * streamed as Ints.
 */
#include "GUILayouterAlignToParent.h"

#include "GUICompositeObject.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "SafeGUIObjectPtr.h"

CGUILayouterAlignToParent::CGUILayouterAlignToParent(CGUIObject* pkObject)
    : CGUILayouter(nullptr), m_eHorizontalAlignment(ALIGN_H_NONE), m_eVerticalAlignment(ALIGN_V_NONE)
{
    SetXMLTag("GUILayouterAlignToParent");
    SetAssociatedObject(pkObject);
    SetAlignment(ALIGN_H_NONE, ALIGN_V_NONE);
}

void CGUILayouterAlignToParent::SetAlignment(const HorizontalAlignment_t& eHorizontal,
                                             const VerticalAlignment_t& eVertical)
{
    m_eHorizontalAlignment = eHorizontal;
    m_eVerticalAlignment = eVertical;
}

namespace
{
// AlignedPosition takes a plain int for either axis. That works only because both enums number
// near, centre and far the same way, and the assert stops the build if they diverge.
static_assert(CGUILayouterAlignToParent::ALIGN_H_LEFT == 1 && CGUILayouterAlignToParent::ALIGN_V_TOP == 1 &&
                  CGUILayouterAlignToParent::ALIGN_H_CENTER == 2 && CGUILayouterAlignToParent::ALIGN_V_CENTER == 2 &&
                  CGUILayouterAlignToParent::ALIGN_H_RIGHT == 3 && CGUILayouterAlignToParent::ALIGN_V_BOTTOM == 3,
              "both axes share one numbering");

/// Where an object of size vSize starts when aligned by iAlignment (1 near
/// edge, 2 centre, 3 far edge) in a parent of size vParentSize; false for
/// no alignment.
bool AlignedPosition(int iAlignment, float vParentSize, float vSize, float& rvPos)
{
    switch (iAlignment)
    {
        case 1: rvPos = 0.0f; return true;
        // Centre: a parent of 200 and an object of 50 give 100 - 25 = 75, so the object spans 75
        // to 125.
        case 2: rvPos = vParentSize * 0.5f - vSize * 0.5f; return true;
        // Far edge: a parent of 200 and an object of 50 give 150.
        case 3: rvPos = vParentSize - vSize; return true;
        // ALIGN_*_NONE (4) lands here, and so does any streamed value outside 1 to 3; the axis is
        // then left untouched.
        default: return false;
    }
}
} // namespace

void CGUILayouterAlignToParent::DoLayout(const eMovedEdges_t eMovedEdges)
{
    CLayoutPass kPass(*this);
    CGUIObject* pkObject = m_pkObject;
    if (!kPass.IsActive() || pkObject == nullptr || pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject& rkParent = *pkObject->GetParent();
    // The parent's height is read before the horizontal move, which may delete the parent. The
    // width is read in the first condition, before anything moves.
    const float vParentHeight = rkParent.GetHeight();
    const CSafeGUIObjectPtr kObject(pkObject);
    float vPos = 0.0f;
    // A change of width or x aligns x: with left alignment, an object dragged to x 40 is set back
    // to 0.
    if ((eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_RELXPOS || eMovedEdges == CHANGED_EDGE_ALL) &&
        AlignedPosition(m_eHorizontalAlignment, rkParent.GetWidth(), pkObject->GetWidth(), vPos))
    {
        ApplyFinite(*pkObject, &CGUIObject::SetRelXPos, vPos);
    }
    // The move may notify, and the party notified may delete the object or
    // its parent: the pass ends there.
    if (kObject.get() != nullptr &&
        (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_RELYPOS || eMovedEdges == CHANGED_EDGE_ALL) &&
        AlignedPosition(m_eVerticalAlignment, vParentHeight, pkObject->GetHeight(), vPos))
    {
        ApplyFinite(*pkObject, &CGUIObject::SetRelYPos, vPos);
    }
}

void CGUILayouterAlignToParent::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(ALIGNTOPARENT_CLASS_VERSION, 0);
    // The two tags are read in the same order WriteToStream writes them.
    const int iHorizontal = rkReader.ReadInt(XMLTAG_HORIZONTALALIGNMENT);
    const int iVertical = rkReader.ReadInt(XMLTAG_VERTICALALIGNMENT);
    // Values outside the lists align nothing and are written back unchanged.
    SetAlignment(static_cast<HorizontalAlignment_t>(iHorizontal), static_cast<VerticalAlignment_t>(iVertical));
}

void CGUILayouterAlignToParent::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_ALIGN_TO_PARENT, ALIGNTOPARENT_CLASS_VERSION);
    rkWriter.WriteInt(m_eHorizontalAlignment, XMLTAG_HORIZONTALALIGNMENT);
    rkWriter.WriteInt(m_eVerticalAlignment, XMLTAG_VERTICALALIGNMENT);
    // The footer depends on bWriteClassID in the same way as the header.
    WriteStreamingFooter(bWriteClassID);
}
