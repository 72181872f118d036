#include "GUILayoutHelper.h"

#include "GUICompositeObject.h"
#include "GUITrace.h"
#include "SafeGUIObjectPtr.h"

namespace
{
typedef ListNode<CGUIObject*> ChildNode_t;

ChildNode_t* FirstChild(const CGUICompositeObject& rkParent)
{
    return rkParent.GetChildObjectsList().GetBegin().GetNode();
}

ChildNode_t* LastChild(const CGUICompositeObject& rkParent)
{
    return rkParent.GetChildObjectsList().GetEnd().GetNode();
}

/// The first visible node from pkNode on (pkNode included), or null.
ChildNode_t* VisibleFrom(ChildNode_t* pkNode)
{
    while (pkNode != nullptr && pkNode->m_tValue->IsInvisible())
    {
        pkNode = pkNode->m_pkNext;
    }
    return pkNode;
}

/// One direction of a layout: the position and the size an object has along
/// it, and the setters that change them. Reposition and list arrangement
/// are written once for the vertical direction and run along either.
struct Axis_t
{
    float (CGUIObject::*pfnPos)() const;
    float (CGUIObject::*pfnSize)() const;
    void (CGUIObject::*pfnSetPos)(const float&);
    void (CGUIObject::*pfnSetSize)(const float&);

    float Pos(const CGUIObject& rkObject) const { return (rkObject.*pfnPos)(); }
    float Size(const CGUIObject& rkObject) const { return (rkObject.*pfnSize)(); }
    float End(const CGUIObject& rkObject) const { return Pos(rkObject) + Size(rkObject); }
};

/// One pass over a composite's children. The setters it calls may notify (a
/// calendar publishes its date on a new size), and the party notified may
/// delete the child, another child or the composite itself. Set() is false
/// when the object set or the composite went or a child left: the
/// walk then touches no node any more and returns false; the caller starts
/// the pass again over the children left (Run), or ends when the composite went.
class CLayoutWalk
{
public:
    explicit CLayoutWalk(CGUICompositeObject& rkParent)
        : m_kParent(&rkParent), m_uiChildren(rkParent.GetNumberOfChildren())
    {
    }

    bool Set(CGUIObject& rkObject, void (CGUIObject::*pfnSetter)(const float&), float vValue)
    {
        CSafeGUIObjectPtr kObject(&rkObject);
        (rkObject.*pfnSetter)(vValue);
        if (kObject.get() == nullptr || m_kParent.get() == nullptr ||
            Parent().GetNumberOfChildren() < m_uiChildren ||
            (&rkObject != m_kParent.get() && rkObject.GetParent() != m_kParent.get()))
        {
            return false;
        }
        // New children free no node the walk holds.
        m_uiChildren = Parent().GetNumberOfChildren();
        return true;
    }
    bool SetPos(const Axis_t& rkAxis, CGUIObject& rkObject, float vPos) { return Set(rkObject, rkAxis.pfnSetPos, vPos); }
    bool SetSize(const Axis_t& rkAxis, CGUIObject& rkObject, float vSize)
    {
        return Set(rkObject, rkAxis.pfnSetSize, vSize);
    }
    CGUICompositeObject& Parent() const { return *static_cast<CGUICompositeObject*>(m_kParent.get()); }

    /// Runs fPass (a pass that returns false when it was cut short) until it
    /// completes or the composite went; each new start follows a deletion, so
    /// it ends.
    template <class PassT>
    static void Run(CGUICompositeObject* pkParent, PassT fPass)
    {
        CSafeGUIObjectPtr kParent(pkParent);
        while (kParent.get() != nullptr)
        {
            CLayoutWalk kWalk(*static_cast<CGUICompositeObject*>(kParent.get()));
            if (fPass(kWalk))
            {
                return;
            }
        }
    }

private:
    CSafeGUIObjectPtr m_kParent;
    unsigned int m_uiChildren;
};

const Axis_t ckAxisX = {&CGUIObject::GetRelXPos, &CGUIObject::GetWidth, &CGUIObject::SetRelXPos,
                        &CGUIObject::SetWidth};
const Axis_t ckAxisY = {&CGUIObject::GetRelYPos, &CGUIObject::GetHeight, &CGUIObject::SetRelYPos,
                        &CGUIObject::SetHeight};

/// Sets the stacking position of each visible child, in the given order,
/// from vPos on; adds the children's sizes and the gaps between them to the
/// border-inclusive total rvTotal. False when the walk was cut short.
bool StackChildren(CLayoutWalk& rkWalk, ChildNode_t* pkNode, bool bBackwards, const Axis_t& rkAxis, float vPos,
                   float vGap, float& rvTotal)
{
    bool bFirst = true;
    for (; pkNode != nullptr; pkNode = bBackwards ? pkNode->m_pkPrevious : pkNode->m_pkNext)
    {
        CGUIObject& rkChild = *pkNode->m_tValue;
        if (rkChild.IsInvisible())
        {
            continue;
        }
        if (!rkWalk.SetPos(rkAxis, rkChild, vPos))
        {
            return false;
        }
        const float vSize = rkAxis.Size(rkChild);
        vPos += vGap + vSize;
        rvTotal += bFirst ? vSize : vSize + vGap;
        bFirst = false;
    }
    return true;
}

/// The list arrangement along one direction: rkMain is the direction items
/// flow in before they wrap, rkCross the one in which new lines are added.
/// vMainStart/vMainEnd and vCrossStart bound the area. False when the walk
/// was cut short.
bool FlowList(CLayoutWalk& rkWalk, const CGUICompositeObject& rkParent, const Axis_t& rkMain, const Axis_t& rkCross, float vMainStart,
              float vMainEnd, float vCrossStart, bool bUnify, float vMaxCrossSize)
{
    ChildNode_t* const pkFirstVisible = VisibleFrom(FirstChild(rkParent));
    ChildNode_t* pkNode = FirstChild(rkParent);
    if (!rkWalk.SetPos(rkCross, *pkNode->m_tValue, vCrossStart) || !rkWalk.SetPos(rkMain, *pkNode->m_tValue, vMainStart))
    {
        return false;
    }

    // The item of the previous line beside which the next item goes.
    ChildNode_t* pkNeighbour = pkFirstVisible;
    bool bWrapped = false;
    float vCurCross = vCrossStart;
    float vCurMainEnd = vMainStart;
    for (; pkNode != nullptr && pkNode->m_pkNext != nullptr; pkNode = pkNode->m_pkNext)
    {
        const CGUIObject& rkCur = *pkNode->m_tValue;
        if (!rkCur.IsInvisible())
        {
            vCurCross = rkCross.Pos(rkCur);
            vCurMainEnd = rkMain.End(rkCur);
        }
        CGUIObject& rkNext = *pkNode->m_pkNext->m_tValue;
        if (rkNext.IsInvisible())
        {
            if (!rkWalk.SetPos(rkCross, rkNext, vCrossStart) || !rkWalk.SetPos(rkMain, rkNext, vMainStart))
            {
                return false;
            }
            continue;
        }
        const bool bNewLine = vCurMainEnd + rkMain.Size(rkNext) > vMainEnd;
        if (bNewLine && !bWrapped)
        {
            // The second line lines up with the first from its start.
            pkNeighbour = pkFirstVisible;
            bWrapped = true;
        }
        // A line with more items than the one before it runs out of
        // neighbours: its further items stay in the current item's line,
        // and a new line after it starts beside the current item.
        if (bNewLine)
        {
            if (!rkWalk.SetPos(rkMain, rkNext, vMainStart))
            {
                return false;
            }
            const float vBeside = pkNeighbour != nullptr ? rkCross.End(*pkNeighbour->m_tValue) : rkCross.End(rkCur);
            if (!rkWalk.SetPos(rkCross, rkNext, bUnify ? vCurCross + vMaxCrossSize : vBeside))
            {
                return false;
            }
        }
        else
        {
            if (!rkWalk.SetPos(rkMain, rkNext, vCurMainEnd))
            {
                return false;
            }
            const bool bBesideNeighbour = bWrapped && !bUnify && pkNeighbour != nullptr;
            if (!rkWalk.SetPos(rkCross, rkNext, bBesideNeighbour ? rkCross.End(*pkNeighbour->m_tValue) : vCurCross))
            {
                return false;
            }
        }
        if (pkNeighbour != nullptr)
        {
            pkNeighbour = VisibleFrom(pkNeighbour->m_pkNext);
        }
    }
    return true;
}
} // namespace

float CGUILayoutHelper::GetCurrentAbsXPos(const CGUIObject* pkObject)
{
    float vX = 0.0f;
    for (const CGUIObject* pkCur = pkObject; pkCur != nullptr; pkCur = pkCur->GetParent())
    {
        vX += pkCur->GetRelXPos();
    }
    return vX;
}

float CGUILayoutHelper::GetCurrentAbsYPos(const CGUIObject* pkObject)
{
    float vY = 0.0f;
    for (const CGUIObject* pkCur = pkObject; pkCur != nullptr; pkCur = pkCur->GetParent())
    {
        vY += pkCur->GetRelYPos();
    }
    return vY;
}

CGUIRect CGUILayoutHelper::GetCurrentAbsRect(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const float vX = GetCurrentAbsXPos(pkObject);
    const float vY = GetCurrentAbsYPos(pkObject);
    return CGUIRect(vX, vY, vX + pkObject->GetWidth(), vY + pkObject->GetHeight());
}

void CGUILayoutHelper::UseBoundingRectangleOfChildren(CGUICompositeObject* pkParent)
{
    if (pkParent == nullptr)
    {
        return;
    }
    CGUIRect kBounds;
    for (ChildNode_t* pkNode = FirstChild(*pkParent); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        // Union skips children without area (invalid rectangles).
        kBounds.Union(pkNode->m_tValue->GetRelRect());
    }
    if (!kBounds.IsComprehensive())
    {
        kBounds = CGUIRect();
    }
    const float vDX = kBounds.GetX1();
    const float vDY = kBounds.GetY1();
    const float vWidth = kBounds.GetWidth();
    const float vHeight = kBounds.GetHeight();
    // A setter may notify and the party notified delete the composite or a
    // child: the composite's own move is not repeated, the children left are
    // moved back by the same distance.
    CSafeGUIObjectPtr kParent(pkParent);
    pkParent->SetRelXPos(pkParent->GetRelXPos() + vDX);
    if (kParent.get() != nullptr)
    {
        pkParent->SetRelYPos(pkParent->GetRelYPos() + vDY);
    }
    if (kParent.get() != nullptr)
    {
        pkParent->SetWidth(vWidth);
    }
    if (kParent.get() != nullptr)
    {
        pkParent->SetHeight(vHeight);
    }
    if (kParent.get() == nullptr || (vDX == 0.0f && vDY == 0.0f))
    {
        return;
    }
    WalkSafely(const_cast<ObjectPtrList&>(pkParent->GetChildObjectsList()), [&](CGUIObject* pkChild) {
        CSafeGUIObjectPtr kChild(pkChild);
        pkChild->SetRelXPos(pkChild->GetRelXPos() - vDX);
        if (kChild.get() != nullptr && kParent.get() != nullptr)
        {
            pkChild->SetRelYPos(pkChild->GetRelYPos() - vDY);
        }
        return kParent.get() != nullptr;
    });
}

void CGUILayoutHelper::AlignToGrid(const CGUICompositeObject* pkParentObj, unsigned int uiRow, unsigned int uiColumn,
                                   bool bMakeSameSize)
{
    if (pkParentObj == nullptr || pkParentObj->GetNumberOfChildren() == 0)
    {
        return;
    }
    const unsigned int uiColumns = uiColumn == 0 ? 1u : uiColumn;
    const unsigned int uiRows = uiRow == 0 ? 1u : uiRow;
    // Two 32-bit counts multiply without wrapping in 64 bits.
    const unsigned long long ullCells = static_cast<unsigned long long>(uiRows) * uiColumns;
    const unsigned int uiChildren = pkParentObj->GetNumberOfChildren();
    if (uiChildren > ullCells)
    {
        // Fewer cells than children: the cell count fits the child count's type.
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUILayoutHelper::AlignChildrenToGrid: The number ") +
                                      Zov_String(uiChildren) +
                                      " of child objects in this object is greater than the number " +
                                      Zov_String(static_cast<unsigned int>(ullCells)) + " of the grids.\n");
    }
    const float vCellWidth = pkParentObj->GetWidth() / static_cast<float>(uiColumns);
    const float vCellHeight = pkParentObj->GetHeight() / static_cast<float>(uiRows);
    CLayoutWalk::Run(const_cast<CGUICompositeObject*>(pkParentObj), [&](CLayoutWalk& rkWalk) {
        float vX = 0.0f;
        float vY = 0.0f;
        unsigned int uiCol = 0;
        unsigned long long ullIndex = 0;
        for (ChildNode_t* pkNode = FirstChild(rkWalk.Parent()); pkNode != nullptr;
             pkNode = pkNode->m_pkNext, ++ullIndex)
        {
            CGUIObject& rkChild = *pkNode->m_tValue;
            if (bMakeSameSize && (!rkWalk.Set(rkChild, &CGUIObject::SetWidth, vCellWidth) ||
                                  !rkWalk.Set(rkChild, &CGUIObject::SetHeight, vCellHeight)))
            {
                return false;
            }
            const bool bInCell = ullIndex < ullCells;
            if (!rkWalk.Set(rkChild, &CGUIObject::SetRelXPos,
                            bInCell ? vX + (vCellWidth - rkChild.GetWidth()) * 0.5f : 0.0f) ||
                !rkWalk.Set(rkChild, &CGUIObject::SetRelYPos,
                            bInCell ? vY + (vCellHeight - rkChild.GetHeight()) * 0.5f : 0.0f))
            {
                return false;
            }
            if (++uiCol == uiColumns)
            {
                vX = 0.0f;
                vY += vCellHeight;
                uiCol = 0;
            }
            else
            {
                vX += vCellWidth;
            }
        }
        return true;
    });
}

void CGUILayoutHelper::RepositionChildren(CGUICompositeObject* pkParent, const float& vBorder, const float& vGap,
                                          const RepositionAlignment_t& eBasePoint, const bool& bResizeParent,
                                          const bool& bDoubleBorder)
{
    if (pkParent == nullptr || pkParent->GetNumberOfChildren() == 0)
    {
        return;
    }
    // Copies: the caller's references may name fields that the setters below change.
    const float vBorderSpace = vBorder;
    const float vGapSpace = vGap;
    const bool bResize = bResizeParent;
    const float vStartTotal = bDoubleBorder ? 2.0f * vBorderSpace : vBorderSpace;
    pkParent->InvalidateArea();

    const bool bVertical = eBasePoint == REPOSITION_ALIGN_TOP || eBasePoint == REPOSITION_ALIGN_BOTTOM;
    const Axis_t& rkAxis = bVertical ? ckAxisY : ckAxisX;
    bool bDone = false;
    CLayoutWalk::Run(pkParent, [&](CLayoutWalk& rkWalk) {
        CGUICompositeObject& rkParent = rkWalk.Parent();
        float vTotal = vStartTotal;
        switch (eBasePoint)
        {
            case REPOSITION_ALIGN_TOP:
            case REPOSITION_ALIGN_LEFT:
                if (!StackChildren(rkWalk, FirstChild(rkParent), false, rkAxis, vBorderSpace, vGapSpace, vTotal) ||
                    (bResize && !rkWalk.SetSize(rkAxis, rkParent, vTotal)))
                {
                    return false;
                }
                break;
            case REPOSITION_ALIGN_BOTTOM:
            case REPOSITION_ALIGN_RIGHT:
                if (bResize)
                {
                    // The last child ends up nearest the start; the composite
                    // keeps its far edge.
                    if (!StackChildren(rkWalk, LastChild(rkParent), true, rkAxis, vBorderSpace, vGapSpace, vTotal) ||
                        !rkWalk.SetPos(rkAxis, rkParent, rkAxis.End(rkParent) - vTotal) ||
                        !rkWalk.SetSize(rkAxis, rkParent, vTotal))
                    {
                        return false;
                    }
                }
                else
                {
                    float vPos = rkAxis.Size(rkParent) - vBorderSpace;
                    for (ChildNode_t* pkNode = FirstChild(rkParent); pkNode != nullptr; pkNode = pkNode->m_pkNext)
                    {
                        CGUIObject& rkChild = *pkNode->m_tValue;
                        if (rkChild.IsInvisible())
                        {
                            continue;
                        }
                        vPos -= rkAxis.Size(rkChild);
                        if (!rkWalk.SetPos(rkAxis, rkChild, vPos))
                        {
                            return false;
                        }
                        vPos -= vGapSpace;
                    }
                }
                break;
            default:
                break;
        }
        bDone = true;
        return true;
    });
    if (bResize && bDone)
    {
        pkParent->InvalidateArea();
    }
}

void CGUILayoutHelper::AdjustListArrangement(CGUICompositeObject* pkParent, const CGUIRect& kAvailableArea,
                                             const bool& bUnifyItemSize, const ListAlignment_t& eBasePoint)
{
    if (pkParent == nullptr || VisibleFrom(FirstChild(*pkParent)) == nullptr)
    {
        return;
    }
    const CGUIRect kArea = kAvailableArea;
    const bool bUnify = bUnifyItemSize;
    float vMaxWidth = 0.0f;
    float vMaxHeight = 0.0f;
    for (ChildNode_t* pkNode = VisibleFrom(FirstChild(*pkParent)); pkNode != nullptr;
         pkNode = VisibleFrom(pkNode->m_pkNext))
    {
        const CGUIObject& rkChild = *pkNode->m_tValue;
        vMaxWidth = rkChild.GetWidth() > vMaxWidth ? rkChild.GetWidth() : vMaxWidth;
        vMaxHeight = rkChild.GetHeight() > vMaxHeight ? rkChild.GetHeight() : vMaxHeight;
    }
    CLayoutWalk::Run(pkParent, [&](CLayoutWalk& rkWalk) {
        CGUICompositeObject& rkParent = rkWalk.Parent();
        if (VisibleFrom(FirstChild(rkParent)) == nullptr)
        {
            return true;
        }
        if (bUnify)
        {
            for (ChildNode_t* pkNode = VisibleFrom(FirstChild(rkParent)); pkNode != nullptr;
                 pkNode = VisibleFrom(pkNode->m_pkNext))
            {
                if (!rkWalk.Set(*pkNode->m_tValue, &CGUIObject::SetWidth, vMaxWidth) ||
                    !rkWalk.Set(*pkNode->m_tValue, &CGUIObject::SetHeight, vMaxHeight))
                {
                    return false;
                }
            }
        }
        if (eBasePoint == LIST_ALIGN_VERTICAL)
        {
            return FlowList(rkWalk, rkParent, ckAxisY, ckAxisX, kArea.GetY1(), kArea.GetY2(), kArea.GetX1(), bUnify,
                            vMaxWidth);
        }
        if (eBasePoint == LIST_ALIGN_HORIZONTAL)
        {
            return FlowList(rkWalk, rkParent, ckAxisX, ckAxisY, kArea.GetX1(), kArea.GetX2(), kArea.GetY1(), bUnify,
                            vMaxHeight);
        }
        return true;
    });
}
