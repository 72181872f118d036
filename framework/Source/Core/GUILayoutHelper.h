#ifndef GUI_LAYOUT_HELPER_H
#define GUI_LAYOUT_HELPER_H

#include "GUIRect.h"

class CGUIObject;
class CGUICompositeObject;

/// Layout operations on objects and on the children of composites, shared
/// by the layouters and by the controls that arrange their own children.
/// No state; objects are changed only through their virtual geometry
/// setters, so composites and layouters react as to any other change.
/// "Visible" means an object whose invisible flag is not set; children are
/// visited in logical (child-list) order.
class CGUILayoutHelper
{
public:
    /// The edge from which RepositionChildren stacks the children.
    enum RepositionAlignment_t : int
    {
        REPOSITION_ALIGN_TOP = 0,
        REPOSITION_ALIGN_BOTTOM = 1,
        REPOSITION_ALIGN_LEFT = 2,
        REPOSITION_ALIGN_RIGHT = 3,
        REPOSITION_ALIGN_INVALID = 4
    };

    /// The direction in which AdjustListArrangement places items before it
    /// wraps: HORIZONTAL fills rows, VERTICAL fills columns.
    enum ListAlignment_t : int
    {
        LIST_ALIGN_HORIZONTAL = 0,
        LIST_ALIGN_VERTICAL = 1,
        LIST_ALIGN_INVALID = 2
    };

    /// 0 for null; otherwise the sum of the real relative x positions of the
    /// object and all its ancestors.
    static float GetCurrentAbsXPos(const CGUIObject* pkObject);
    static float GetCurrentAbsYPos(const CGUIObject* pkObject);
    /// The rectangle at that absolute position with the real size.
    static CGUIRect GetCurrentAbsRect(const CGUIObject* pkObject);

    /// Fits the composite to the bounding rectangle of its children (visible
    /// or not; children of width or height 0 or less do not count) and moves
    /// the children so that each keeps its place on screen. Without such a
    /// child the composite keeps its position and gets the size 0 x 0.
    static void UseBoundingRectangleOfChildren(CGUICompositeObject* pkParent);

    /// Centres the children in a grid of uiRow x uiColumn cells (0 counts as
    /// 1) over the composite, one child per cell in child-list order, with
    /// bMakeSameSize each sized to its cell first. Children beyond the last
    /// cell go to (0, 0) after a warning.
    static void AlignToGrid(const CGUICompositeObject* pkParentObj, unsigned int uiRow, unsigned int uiColumn,
                            bool bMakeSameSize);

    /// Stacks the visible children from the given edge, vBorder from it and
    /// vGap apart; only the stacking coordinate changes. bResizeParent fits
    /// the composite to the stack (the border on one side, or on both with
    /// bDoubleBorder) and keeps its bottom or right edge when stacking from
    /// there.
    static void RepositionChildren(CGUICompositeObject* pkParent, const float& vBorder, const float& vGap,
                                   const RepositionAlignment_t& eBasePoint, const bool& bResizeParent,
                                   const bool& bDoubleBorder);

    /// Flows the visible children as a list from the area's top-left corner:
    /// VERTICAL fills a column until the next item would pass the area's
    /// bottom and continues in a new column to the right, HORIZONTAL the
    /// same with rows. Items of later columns (rows) line up with the items
    /// of the previous one. bUnifyItemSize first gives every visible child
    /// the largest width and height among them. Invisible children go to
    /// the top-left corner and take no room.
    static void AdjustListArrangement(CGUICompositeObject* pkParent, const CGUIRect& kAvailableArea,
                                      const bool& bUnifyItemSize, const ListAlignment_t& eBasePoint);
};

#endif // GUI_LAYOUT_HELPER_H
