// The layout helper: absolute positions, the bounding rectangle of the
// children, the grid, stacking from an edge and the list that wraps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUILayoutHelper.h"

#include "GUITestWrappers.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CTraceCapture;

// Handle 0 is given to every object built in these tests; none of them looks an object up by its
// handle.
const ObjectHandle_t ceNoID = static_cast<ObjectHandle_t>(0);

// Fixture shared by the layout helper tests; m_kScope lives as long as each test.
class LayoutHelperTest : public ::testing::Test
{
protected:
    /// A child of the composite with the given rectangle.
    CGUIObject* Child(CGUICompositeObject& rkParent, float x, float y, float w, float h, bool bInvisible = false)
    {
        // The child is handed its parent at construction and the tests never delete it. Here x, y,
        // w and h are position and size, while CGUIRect takes left, top, right and bottom.
        CGUIObject* pkChild = new CGUIObject(&rkParent, x, y, w, h, ceNoID);
        // Children are visible unless bInvisible is set; the flag checks which helpers skip
        // invisible children and which still place them.
        pkChild->SetInvisible(bInvisible);
        return pkChild;
    }

    CGUITestScope<> m_kScope;
};

TEST_F(LayoutHelperTest, AbsolutePositionsAddUpTheAncestors)
{
    // With no object the absolute position is 0, 0.
    EXPECT_EQ(CGUILayoutHelper::GetCurrentAbsXPos(nullptr), 0.0f);
    EXPECT_EQ(CGUILayoutHelper::GetCurrentAbsYPos(nullptr), 0.0f);
    CGUICompositeObject kTop(nullptr, 10, 20, 300, 300, ceNoID);
    CGUICompositeObject* pkInner = new CGUICompositeObject(&kTop, 5, 6, 100, 100, ceNoID);
    CGUIObject* pkLeaf = Child(*pkInner, 1, 2, 30, 40);
    // Worked: kTop at (10, 20) plus pkInner at (5, 6) gives (15, 26), plus the leaf's (1, 2) gives
    // (16, 28); with 30 x 40 the right and bottom are 46 and 68.
    EXPECT_EQ(CGUILayoutHelper::GetCurrentAbsRect(pkLeaf), CGUIRect(16, 28, 46, 68));
}

TEST_F(LayoutHelperTest, BoundingRectangleKeepsEveryChildInPlaceOnScreen)
{
    CGUICompositeObject kTop(nullptr, 0, 0, 800, 480, ceNoID);
    CGUICompositeObject* pkBox = new CGUICompositeObject(&kTop, 100, 100, 200, 200, ceNoID);
    CGUIObject* pkOnly = Child(*pkBox, 10, 20, 30, 40);
    // The box at (100, 100) shrinks to its one child at (10, 20). It moves to (110, 120) with size
    // 30 x 40, and the child moves to (0, 0), so its screen position stays.
    CGUILayoutHelper::UseBoundingRectangleOfChildren(pkBox);
    EXPECT_EQ(pkBox->GetRelRect(), CGUIRect(110, 120, 140, 160));
    EXPECT_EQ(pkOnly->GetRelRect(), CGUIRect(0, 0, 30, 40));

    // Several children, one invisible (it counts) and one without area (it
    // does not count, but moves with the others).
    CGUICompositeObject* pkMany = new CGUICompositeObject(&kTop, 50, 60, 300, 300, ceNoID);
    CGUIObject* pkA = Child(*pkMany, 20, 30, 10, 10);
    CGUIObject* pkB = Child(*pkMany, 5, 40, 10, 50, true);
    CGUIObject* pkEmpty = Child(*pkMany, 0, 0, 0, 20);
    std::vector<CGUIRect> kAbsBefore;
    // Absolute rectangles are recorded before the call and compared after it, so each child must
    // be shifted back by exactly the amount the composite moved.
    for (CGUIObject* pk : {pkA, pkB, pkEmpty}) kAbsBefore.push_back(CGUILayoutHelper::GetCurrentAbsRect(pk));
    CGUILayoutHelper::UseBoundingRectangleOfChildren(pkMany);
    // Worked: pkA spans x 20..30, y 30..40 and pkB x 5..15, y 40..90; pkEmpty has width 0 and is
    // left out. The union is (5, 30)..(30, 90). Added to the composite's (50, 60), that gives (55,
    // 90, 80, 150).
    EXPECT_EQ(pkMany->GetRelRect(), CGUIRect(55, 90, 80, 150));
    // pkB is shifted by the union's corner (5, 30), so (5, 40) becomes (0, 10).
    EXPECT_EQ(pkB->GetRelRect(), CGUIRect(0, 10, 10, 60));
    int i = 0;
    for (CGUIObject* pk : {pkA, pkB, pkEmpty}) EXPECT_EQ(CGUILayoutHelper::GetCurrentAbsRect(pk), kAbsBefore[i++]);

    // Only children of size 0 (or none): position kept, size 0 x 0.
    CGUICompositeObject* pkFlat = new CGUICompositeObject(&kTop, 7, 8, 50, 50, ceNoID);
    CGUIObject* pkFlatChild = Child(*pkFlat, 3, 4, 0, 0);
    // pkFlat has only a child without area. The composite keeps its position and gets size 0 x 0,
    // and the child is not shifted.
    CGUILayoutHelper::UseBoundingRectangleOfChildren(pkFlat);
    EXPECT_EQ(pkFlat->GetRelXPos(), 7.0f);
    EXPECT_EQ(pkFlat->GetRelYPos(), 8.0f);
    EXPECT_EQ(pkFlat->GetWidth(), 0.0f);
    EXPECT_EQ(pkFlat->GetHeight(), 0.0f);
    EXPECT_EQ(pkFlatChild->GetRelXPos(), 3.0f);
    CGUICompositeObject* pkEmptyBox = new CGUICompositeObject(&kTop, 7, 8, 50, 50, ceNoID);
    CGUILayoutHelper::UseBoundingRectangleOfChildren(pkEmptyBox);
    // With no children at all the result is the same: the rectangle collapses to the corner (7,
    // 8).
    EXPECT_EQ(pkEmptyBox->GetRelRect(), CGUIRect(7, 8, 7, 8));
    // A null composite must be accepted without effect.
    CGUILayoutHelper::UseBoundingRectangleOfChildren(nullptr);
}

// One grid case: the composite's size, the grid passed to AlignToGrid, how many children there are
// and which child's rectangle is checked.
struct GridCase_t
{
    const char* pcName;
    float vWidth, vHeight;
    unsigned int uiRows, uiColumns;
    bool bSameSize;
    unsigned int uiChildren;
    // Expected rectangle of child uiProbe.
    unsigned int uiProbe;
    CGUIRect kExpected;
    // Empty when no warning is expected.
    std::string kWarning;
};

TEST_F(LayoutHelperTest, GridCentresEachChildInItsCell)
{
    // Every child is 20 x 10 and the grid composite sits at the origin. Worked for 2 x 3: cells
    // are 300 / 3 = 100 wide and 100 / 2 = 50 high. Child 4 is row 1, column 1, counted row by
    // row, so its cell starts at (100, 50), and centring gives 100 + (100 - 20) / 2 = 140 and 50 +
    // (50 - 10) / 2 = 70. In the huge case cells are 1 x 1 and child 1 is in cell (1, 0): 1 + (1 -
    // 20) / 2 = -8.5 and (1 - 10) / 2 = -4.5.
    const GridCase_t akCases[] = {
        {"0 x 0 is one cell: the first child is centred", 300, 100, 0, 0, false, 3, 0, CGUIRect(140, 45, 160, 55),
         "WARNING: CGUILayoutHelper::AlignChildrenToGrid: The number 3 of child objects in this object is greater "
         "than the number 1 of the grids.\n"},
        {"0 x 0: the others go to the origin", 300, 100, 0, 0, false, 3, 2, CGUIRect(0, 0, 20, 10), "x"},
        {"2 x 3: the fifth child in the cell at (100, 50)", 300, 100, 2, 3, false, 5, 4, CGUIRect(140, 70, 160, 80),
         ""},
        {"same size: the child fills its cell", 300, 100, 2, 3, true, 6, 5, CGUIRect(200, 50, 300, 100), ""},
        // 65536 x 65536 wraps to 0 cells in 32 bits.
        {"a huge grid has cells enough", 65536, 65536, 65536, 65536, false, 2, 1, CGUIRect(-8.5f, -4.5f, 11.5f, 5.5f), ""},
    };
    // Each case builds a fresh composite, so children from one case never reach another.
    for (const GridCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CGUICompositeObject kGrid(nullptr, 0, 0, rkCase.vWidth, rkCase.vHeight, ceNoID);
        std::vector<CGUIObject*> kChildren;
        // All children start at (33, 44), so a child the helper left alone would keep that corner.
        // Because the invisible child 1 still fills a cell, child 4 lands in the fifth cell.
        for (unsigned int i = 0; i < rkCase.uiChildren; ++i)
        {
            // The second child is invisible: it takes its cell all the same.
            kChildren.push_back(Child(kGrid, 33, 44, 20, 10, i == 1));
        }
        // The capture is created just before AlignToGrid, so only that call's trace lines are
        // collected.
        CTraceCapture kTrace;
        CGUILayoutHelper::AlignToGrid(&kGrid, rkCase.uiRows, rkCase.uiColumns, rkCase.bSameSize);
        EXPECT_EQ(kChildren[rkCase.uiProbe]->GetRelRect(), rkCase.kExpected);
        // An empty kWarning means no trace line at all; "x" expects a warning but leaves its text
        // unchecked; any other text must be the only line. In the 0 x 0 cases the grid counts as
        // one 300 x 100 cell. Child 0 is centred at ((300 - 20) / 2, (100 - 10) / 2) = (140, 45),
        // and children beyond the number of cells go to the origin.
        if (rkCase.kWarning.empty())
        {
            EXPECT_TRUE(kTrace.m_kLines.empty());
        }
        else if (rkCase.kWarning != "x")
        {
            ASSERT_EQ(kTrace.m_kLines.size(), 1u);
            EXPECT_EQ(kTrace.m_kLines[0], rkCase.kWarning);
        }
    }
    // A composite without children and a null composite must both pass without effect.
    CGUICompositeObject kEmpty(nullptr, 0, 0, 10, 10, ceNoID);
    CGUILayoutHelper::AlignToGrid(&kEmpty, 2, 2, true);
    CGUILayoutHelper::AlignToGrid(nullptr, 2, 2, true);
}

// One reposition case: the edge to stack from, the two flags, the expected corners of the visible
// children and the composite's rectangle.
struct RepositionCase_t
{
    const char* pcName;
    CGUILayoutHelper::RepositionAlignment_t eBase;
    bool bResize, bDoubleBorder;
    CGUIPoint kFirst, kSecond; // top-left corners of the two visible children
    CGUIRect kParent;
};

TEST_F(LayoutHelperTest, RepositionStacksTheVisibleChildrenFromAnEdge)
{
    // Worked for top with resize and double border: the first child goes to y = 5 (the border),
    // the second to 5 + 10 + 2 = 17, and the composite becomes 5 + 10 + 2 + 20 + 5 = 42 high. The
    // invisible child takes no room. From the bottom without resize the first child ends at the
    // border, 100 - 5 - 10 = 85, then 85 - 2 - 20 = 63. With resize from the bottom or right the
    // far edge stays at 200, so the near edge moves to 200 - 42 = 158. With a single border the
    // height is 37 and the edge is 163, while the children keep the offsets 27 and 5.
    typedef CGUILayoutHelper H;
    // Composite (100, 100) 100 x 100; children 10 x 10 and 20 x 20 at (1, 1),
    // and between them an invisible 50 x 50 at (3, 3); border 5, gap 2.
    const RepositionCase_t akCases[] = {
        {"top, resize, double border", H::REPOSITION_ALIGN_TOP, true, true, {1, 5}, {1, 17}, {100, 100, 200, 142}},
        {"top", H::REPOSITION_ALIGN_TOP, false, false, {1, 5}, {1, 17}, {100, 100, 200, 200}},
        {"bottom: the first child lowest", H::REPOSITION_ALIGN_BOTTOM, false, false, {1, 85}, {1, 63},
         {100, 100, 200, 200}},
        {"bottom, resize, double: bottom edge kept", H::REPOSITION_ALIGN_BOTTOM, true, true, {1, 27}, {1, 5},
         {100, 158, 200, 200}},
        {"bottom, resize", H::REPOSITION_ALIGN_BOTTOM, true, false, {1, 27}, {1, 5}, {100, 163, 200, 200}},
        {"left, resize, double", H::REPOSITION_ALIGN_LEFT, true, true, {5, 1}, {17, 1}, {100, 100, 142, 200}},
        {"right: the first child rightmost", H::REPOSITION_ALIGN_RIGHT, false, true, {85, 1}, {63, 1},
         {100, 100, 200, 200}},
        {"right, resize, double: right edge kept", H::REPOSITION_ALIGN_RIGHT, true, true, {27, 1}, {5, 1},
         {158, 100, 200, 200}},
        {"invalid: nothing moves", H::REPOSITION_ALIGN_INVALID, true, true, {1, 1}, {1, 1}, {100, 100, 200, 200}},
        {"out of range: nothing moves", static_cast<H::RepositionAlignment_t>(77), true, true, {1, 1}, {1, 1},
         {100, 100, 200, 200}},
    };
    for (const RepositionCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CGUICompositeObject kTop(nullptr, 0, 0, 800, 480, ceNoID);
        CGUICompositeObject* pkBox = new CGUICompositeObject(&kTop, 100, 100, 100, 100, ceNoID);
        CGUIObject* pkFirst = Child(*pkBox, 1, 1, 10, 10);
        CGUIObject* pkHidden = Child(*pkBox, 3, 3, 50, 50, true);
        CGUIObject* pkSecond = Child(*pkBox, 1, 1, 20, 20);
        CGUILayoutHelper::RepositionChildren(pkBox, 5.0f, 2.0f, rkCase.eBase, rkCase.bResize, rkCase.bDoubleBorder);
        // Only the coordinate along the stacking direction changes; the other one keeps the
        // child's 1.
        EXPECT_EQ(pkFirst->GetRelRect(), CGUIRect(rkCase.kFirst, 10, 10));
        EXPECT_EQ(pkSecond->GetRelRect(), CGUIRect(rkCase.kSecond, 20, 20));
        // The invisible child is neither moved nor counted.
        EXPECT_EQ(pkHidden->GetRelRect(), CGUIRect(3, 3, 53, 53));
        EXPECT_EQ(pkBox->GetRelRect(), rkCase.kParent);
    }
    // Without children the composite keeps its height of 10 even with resize and double border on.
    CGUICompositeObject kEmpty(nullptr, 0, 0, 10, 10, ceNoID);
    CGUILayoutHelper::RepositionChildren(&kEmpty, 5.0f, 2.0f, H::REPOSITION_ALIGN_TOP, true, true);
    EXPECT_EQ(kEmpty.GetHeight(), 10.0f);
}

// One list case: the area the items are laid into, whether their sizes are unified, the item sizes
// and the expected top-left corners in order.
struct ListCase_t
{
    const char* pcName;
    CGUILayoutHelper::ListAlignment_t eBase;
    bool bUnify;
    CGUIRect kArea;
    std::vector<CGUIRect> kItems; // x and y of the input do not matter; width 0 = invisible
    std::vector<CGUIPoint> kExpected;
};

TEST_F(LayoutHelperTest, ListFillsALineAndWrapsBesideThePreviousOne)
{
    typedef CGUILayoutHelper H;
    // CGUIRect here is left, top, right, bottom, so k30x40 is 30 wide and 40 high; only the widths
    // and heights are used when the items are built.
    const CGUIRect k30x40(9, 9, 39, 49);
    const CGUIRect k40x30(9, 9, 49, 39);
    // Width 0 marks an item to be built invisible.
    const CGUIRect kHidden(9, 9, 9, 9);
    // Worked for vertical, unequal widths in a 200 x 100 area: items 0 and 1 fill y 0 and 40, and
    // item 2 at y 80 would end at 120 > 100, so a new column starts. Each item of the new column
    // sits to the right of the item in the same row of the previous column. Item 2 goes at x = 30
    // (item 0's right edge) and item 3 at 0 + 50 = 50. Item 4 wraps again and sits right of item 2
    // at 30 + 20 = 50. Unified, every item becomes 50 x 40, the widest and tallest, so columns are
    // 50 apart.
    const ListCase_t akCases[] = {
        {"vertical", H::LIST_ALIGN_VERTICAL, false, {0, 0, 100, 100}, {k30x40, k30x40, k30x40},
         {{0, 0}, {0, 40}, {30, 0}}},
        {"horizontal", H::LIST_ALIGN_HORIZONTAL, false, {0, 0, 100, 100}, {k40x30, k40x30, k40x30},
         {{0, 0}, {40, 0}, {0, 30}}},
        // The second column lines up with the first row by row.
        {"vertical, unequal widths", H::LIST_ALIGN_VERTICAL, false, {0, 0, 200, 100},
         {{0, 0, 30, 40}, {0, 0, 50, 40}, {0, 0, 20, 40}, {0, 0, 20, 40}, {0, 0, 10, 40}},
         {{0, 0}, {0, 40}, {30, 0}, {50, 40}, {50, 0}}},
        {"horizontal, unequal heights, area offset", H::LIST_ALIGN_HORIZONTAL, false, {10, 20, 110, 200},
         {{0, 0, 40, 30}, {0, 0, 40, 50}, {0, 0, 40, 10}, {0, 0, 40, 10}},
         {{10, 20}, {50, 20}, {10, 50}, {50, 70}}},
        // Unified, every item is 50 x 40 and columns are 50 apart.
        {"vertical, unified", H::LIST_ALIGN_VERTICAL, true, {0, 0, 200, 100},
         {{0, 0, 30, 40}, {0, 0, 50, 40}, {0, 0, 20, 40}, {0, 0, 20, 40}},
         {{0, 0}, {0, 40}, {50, 0}, {50, 40}}},
        // Invisible items go to the corner and take no room.
        {"invisible items", H::LIST_ALIGN_VERTICAL, false, {5, 5, 100, 100}, {kHidden, k30x40, kHidden, k30x40, k30x40},
         {{5, 5}, {5, 5}, {5, 5}, {5, 45}, {35, 5}}},
        {"invalid: only sizes", H::LIST_ALIGN_INVALID, true, {0, 0, 100, 100}, {k30x40, k40x30},
         {{9, 9}, {9, 9}}},
    };
    for (const ListCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The composite is 300 x 300 at the origin. The wrapping is set by kArea, which fits
        // inside it in every case.
        CGUICompositeObject kList(nullptr, 0, 0, 300, 300, ceNoID);
        std::vector<CGUIObject*> kItems;
        for (const CGUIRect& rkItem : rkCase.kItems)
        {
            const bool bHidden = rkItem.GetWidth() == 0.0f;
            // Invisible items are built 70 x 70, so any room they took would push the later items
            // away from the expected corners.
            kItems.push_back(Child(kList, 9, 9, bHidden ? 70 : rkItem.GetWidth(), bHidden ? 70 : rkItem.GetHeight(),
                                   bHidden));
        }
        CGUILayoutHelper::AdjustListArrangement(&kList, rkCase.kArea, rkCase.bUnify, rkCase.eBase);
        for (size_t i = 0; i < kItems.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(kItems[i]->GetRelXPos(), rkCase.kExpected[i].m_vX);
            EXPECT_EQ(kItems[i]->GetRelYPos(), rkCase.kExpected[i].m_vY);
            // Sizes are checked only on the visible items of unified cases.
            if (rkCase.bUnify && !kItems[i]->IsInvisible())
            {
                // The list cases unify to 50 x 40. The invalid case has only 30 x 40 and 40 x 30,
                // so it unifies to 40 x 40 while its corners stay at (9, 9).
                EXPECT_EQ(kItems[i]->GetWidth(), 50.0f - 10.0f * (rkCase.eBase == H::LIST_ALIGN_INVALID));
                EXPECT_EQ(kItems[i]->GetHeight(), 40.0f);
            }
        }
    }
    // Without a visible child nothing moves.
    CGUICompositeObject kHiddenOnly(nullptr, 0, 0, 300, 300, ceNoID);
    CGUIObject* pkHidden = Child(kHiddenOnly, 9, 9, 10, 10, true);
    // With only an invisible child, even unification leaves its 10 x 10 at (9, 9).
    CGUILayoutHelper::AdjustListArrangement(&kHiddenOnly, CGUIRect(0, 0, 100, 100), true, H::LIST_ALIGN_VERTICAL);
    EXPECT_EQ(pkHidden->GetRelRect(), CGUIRect(9, 9, 19, 19));
    // A null composite must be accepted without effect.
    CGUILayoutHelper::AdjustListArrangement(nullptr, CGUIRect(0, 0, 100, 100), true, H::LIST_ALIGN_VERTICAL);
}

} // namespace
