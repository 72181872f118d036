#include "GUILayoutHelper.h"

#include "GUICompositeObject.h"
#include "GUITrace.h"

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
    void SetPos(CGUIObject& rkObject, float vPos) const { (rkObject.*pfnSetPos)(vPos); }
    void SetSize(CGUIObject& rkObject, float vSize) const { (rkObject.*pfnSetSize)(vSize); }
};

const Axis_t ckAxisX = {&CGUIObject::GetRelXPos, &CGUIObject::GetWidth, &CGUIObject::SetRelXPos,
                        &CGUIObject::SetWidth};
const Axis_t ckAxisY = {&CGUIObject::GetRelYPos, &CGUIObject::GetHeight, &CGUIObject::SetRelYPos,
                        &CGUIObject::SetHeight};

/// Sets the stacking position of each visible child, in the given order,
/// from vPos on; returns the border-inclusive total with the children's
/// sizes and the gaps between them added to vTotal.
float StackChildren(ChildNode_t* pkNode, bool bBackwards, const Axis_t& rkAxis, float vPos, float vGap, float vTotal)
{
    bool bFirst = true;
    for (; pkNode != nullptr; pkNode = bBackwards ? pkNode->m_pkPrevious : pkNode->m_pkNext)
    {
        CGUIObject& rkChild = *pkNode->m_tValue;
        if (rkChild.IsInvisible())
        {
            continue;
        }
        rkAxis.SetPos(rkChild, vPos);
        const float vSize = rkAxis.Size(rkChild);
        vPos += vGap + vSize;
        vTotal += bFirst ? vSize : vSize + vGap;
        bFirst = false;
    }
    return vTotal;
}

/// The list arrangement along one direction: rkMain is the direction items
/// flow in before they wrap, rkCross the one in which new lines are added.
/// vMainStart/vMainEnd and vCrossStart bound the area.
void FlowList(const CGUICompositeObject& rkParent, const Axis_t& rkMain, const Axis_t& rkCross, float vMainStart,
              float vMainEnd, float vCrossStart, bool bUnify, float vMaxCrossSize)
{
    ChildNode_t* const pkFirstVisible = VisibleFrom(FirstChild(rkParent));
    ChildNode_t* pkNode = FirstChild(rkParent);
    rkCross.SetPos(*pkNode->m_tValue, vCrossStart);
    rkMain.SetPos(*pkNode->m_tValue, vMainStart);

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
            rkCross.SetPos(rkNext, vCrossStart);
            rkMain.SetPos(rkNext, vMainStart);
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
            rkMain.SetPos(rkNext, vMainStart);
            const float vBeside = pkNeighbour != nullptr ? rkCross.End(*pkNeighbour->m_tValue) : rkCross.End(rkCur);
            rkCross.SetPos(rkNext, bUnify ? vCurCross + vMaxCrossSize : vBeside);
        }
        else
        {
            rkMain.SetPos(rkNext, vCurMainEnd);
            const bool bBesideNeighbour = bWrapped && !bUnify && pkNeighbour != nullptr;
            rkCross.SetPos(rkNext, bBesideNeighbour ? rkCross.End(*pkNeighbour->m_tValue) : vCurCross);
        }
        if (pkNeighbour != nullptr)
        {
            pkNeighbour = VisibleFrom(pkNeighbour->m_pkNext);
        }
    }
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
    pkParent->SetRelXPos(pkParent->GetRelXPos() + vDX);
    pkParent->SetRelYPos(pkParent->GetRelYPos() + vDY);
    pkParent->SetWidth(vWidth);
    pkParent->SetHeight(vHeight);
    if (vDX == 0.0f && vDY == 0.0f)
    {
        return;
    }
    for (ChildNode_t* pkNode = FirstChild(*pkParent); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        CGUIObject& rkChild = *pkNode->m_tValue;
        rkChild.SetRelXPos(rkChild.GetRelXPos() - vDX);
        rkChild.SetRelYPos(rkChild.GetRelYPos() - vDY);
    }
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
    float vX = 0.0f;
    float vY = 0.0f;
    unsigned int uiCol = 0;
    unsigned long long ullIndex = 0;
    for (ChildNode_t* pkNode = FirstChild(*pkParentObj); pkNode != nullptr; pkNode = pkNode->m_pkNext, ++ullIndex)
    {
        CGUIObject& rkChild = *pkNode->m_tValue;
        if (bMakeSameSize)
        {
            rkChild.SetWidth(vCellWidth);
            rkChild.SetHeight(vCellHeight);
        }
        if (ullIndex < ullCells)
        {
            rkChild.SetRelXPos(vX + (vCellWidth - rkChild.GetWidth()) * 0.5f);
            rkChild.SetRelYPos(vY + (vCellHeight - rkChild.GetHeight()) * 0.5f);
        }
        else
        {
            rkChild.SetRelXPos(0.0f);
            rkChild.SetRelYPos(0.0f);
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
    switch (eBasePoint)
    {
        case REPOSITION_ALIGN_TOP:
        case REPOSITION_ALIGN_LEFT:
        {
            const float vTotal =
                StackChildren(FirstChild(*pkParent), false, rkAxis, vBorderSpace, vGapSpace, vStartTotal);
            if (bResize)
            {
                rkAxis.SetSize(*pkParent, vTotal);
            }
            break;
        }
        case REPOSITION_ALIGN_BOTTOM:
        case REPOSITION_ALIGN_RIGHT:
            if (bResize)
            {
                // The last child ends up nearest the start; the composite
                // keeps its far edge.
                const float vTotal =
                    StackChildren(LastChild(*pkParent), true, rkAxis, vBorderSpace, vGapSpace, vStartTotal);
                rkAxis.SetPos(*pkParent, rkAxis.End(*pkParent) - vTotal);
                rkAxis.SetSize(*pkParent, vTotal);
            }
            else
            {
                float vPos = rkAxis.Size(*pkParent) - vBorderSpace;
                for (ChildNode_t* pkNode = FirstChild(*pkParent); pkNode != nullptr; pkNode = pkNode->m_pkNext)
                {
                    CGUIObject& rkChild = *pkNode->m_tValue;
                    if (rkChild.IsInvisible())
                    {
                        continue;
                    }
                    vPos -= rkAxis.Size(rkChild);
                    rkAxis.SetPos(rkChild, vPos);
                    vPos -= vGapSpace;
                }
            }
            break;
        default:
            break;
    }
    if (bResize)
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
    if (bUnify)
    {
        for (ChildNode_t* pkNode = VisibleFrom(FirstChild(*pkParent)); pkNode != nullptr;
             pkNode = VisibleFrom(pkNode->m_pkNext))
        {
            pkNode->m_tValue->SetWidth(vMaxWidth);
            pkNode->m_tValue->SetHeight(vMaxHeight);
        }
    }
    if (eBasePoint == LIST_ALIGN_VERTICAL)
    {
        FlowList(*pkParent, ckAxisY, ckAxisX, kArea.GetY1(), kArea.GetY2(), kArea.GetX1(), bUnify, vMaxWidth);
    }
    else if (eBasePoint == LIST_ALIGN_HORIZONTAL)
    {
        FlowList(*pkParent, ckAxisX, ckAxisY, kArea.GetX1(), kArea.GetX2(), kArea.GetY1(), bUnify, vMaxHeight);
    }
}
