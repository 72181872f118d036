// The layouters bound to objects: align to parent, anchor, percentage and
// the group layouters; layout passes that end, and a layouter replaced
// from inside its own pass.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUILayouterAlignToParent.h"
#include "GUILayouterAnchor.h"
#include "GUILayouterGrid.h"
#include "GUILayouterList.h"
#include "GUILayouterPercentage.h"
#include "GUILayouterReposition.h"

#include "GUITestWrappers.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CTraceCapture;

const ObjectHandle_t ceLayoutersNoID = static_cast<ObjectHandle_t>(0);

class LayouterTest : public ::testing::Test
{
protected:
    CGUITestScope<> m_kScope;
};

TEST_F(LayouterTest, AlignToParentPlacesAndSnapsBack)
{
    typedef CGUILayouterAlignToParent A;
    struct
    {
        A::HorizontalAlignment_t eH;
        A::VerticalAlignment_t eV;
        CGUIPoint kAt;
    } akCases[] = {
        {A::ALIGN_H_LEFT, A::ALIGN_V_TOP, {0, 0}},
        {A::ALIGN_H_CENTER, A::ALIGN_V_CENTER, {150, 75}},
        {A::ALIGN_H_RIGHT, A::ALIGN_V_BOTTOM, {300, 150}},
        {A::ALIGN_H_NONE, A::ALIGN_V_NONE, {7, 9}},
    };
    for (const auto& rkCase : akCases)
    {
        CGUICompositeObject kParent(nullptr, 0, 0, 400, 200, ceLayoutersNoID);
        CGUIObject* pkChild = new CGUIObject(&kParent, 7, 9, 100, 50, ceLayoutersNoID);
        A* pkLayouter = new A(pkChild);
        EXPECT_EQ(pkChild->GetLayouter(), pkLayouter);
        pkLayouter->SetAlignment(rkCase.eH, rkCase.eV);
        EXPECT_EQ(pkChild->GetRelXPos(), 7.0f) << "setting the alignment only stores it";
        pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
        EXPECT_EQ(pkChild->GetRelXPos(), rkCase.kAt.m_vX);
        EXPECT_EQ(pkChild->GetRelYPos(), rkCase.kAt.m_vY);
    }

    // Centred: 150 in 400, 250 in 600, and straight back after a move.
    CGUICompositeObject kParent(nullptr, 0, 0, 400, 200, ceLayoutersNoID);
    CGUIObject* pkChild = new CGUIObject(&kParent, 0, 0, 100, 50, ceLayoutersNoID);
    A* pkLayouter = new A(pkChild);
    pkLayouter->SetAlignment(A::ALIGN_H_CENTER, A::ALIGN_V_NONE);
    pkChild->SetRelXPos(3);
    EXPECT_EQ(pkChild->GetRelXPos(), 150.0f);
    kParent.SetWidth(600);
    EXPECT_EQ(pkChild->GetRelXPos(), 250.0f);
    pkChild->SetRelXPos(0);
    EXPECT_EQ(pkChild->GetRelXPos(), 250.0f);
    pkChild->SetRelYPos(33);
    EXPECT_EQ(pkChild->GetRelYPos(), 33.0f) << "the free axis moves";
    // Its own width change re-centres it.
    pkChild->SetWidth(200);
    EXPECT_EQ(pkChild->GetRelXPos(), 200.0f);
}

TEST_F(LayouterTest, AnchorKeepsTheAnchoredEdgesWhenTheParentGrows)
{
    // An object at x 300, width 50 (y 100, height 50) in a 400 x 200 parent
    // that grows to 600 x 400.
    struct
    {
        const char* pcName;
        bool bTop, bBottom, bLeft, bRight;
        CGUIRect kAfter;
    } akCases[] = {
        {"right and bottom keep their distances", false, true, false, true, {500, 300, 550, 350}},
        {"left and right stretch", true, false, true, true, {300, 100, 550, 150}},
        {"top and bottom stretch", true, true, true, false, {300, 100, 350, 350}},
        {"left and top stay", true, false, true, false, {300, 100, 350, 150}},
        // Centre at 325 / 400 and 125 / 200 of the parent.
        {"no anchor keeps the centre's fraction", false, false, false, false, {462.5f, 225, 512.5f, 275}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CGUICompositeObject kParent(nullptr, 0, 0, 400, 200, ceLayoutersNoID);
        CGUIObject* pkChild = new CGUIObject(&kParent, 300, 100, 50, 50, ceLayoutersNoID);
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
        pkAnchor->SetAnchors(rkCase.bTop, rkCase.bBottom, rkCase.bLeft, rkCase.bRight);
        kParent.SetWidth(600);
        kParent.SetHeight(400);
        EXPECT_EQ(pkChild->GetRelRect(), rkCase.kAfter);
    }
}

TEST_F(LayouterTest, AnchorReactsOnlyToSizeChangesAndRecapturesAfterMoves)
{
    CGUICompositeObject kParent(nullptr, 0, 0, 400, 200, ceLayoutersNoID);
    CGUIObject* pkChild = new CGUIObject(&kParent, 300, 100, 50, 50, ceLayoutersNoID);
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
    pkAnchor->SetAnchors(false, false, false, true);
    EXPECT_EQ(pkAnchor->GetDistanceRight(), 50.0f);
    // The parent's width changes without telling its children.
    kParent.CGUIObject::SetWidth(600);
    pkAnchor->DoLayout(CGUILayouter::CHANGED_RELXPOS);
    pkAnchor->DoLayout(CGUILayouter::CHANGED_HEIGHT);
    EXPECT_EQ(pkChild->GetRelXPos(), 300.0f);
    pkAnchor->DoLayout(CGUILayouter::CHANGED_WIDTH);
    EXPECT_EQ(pkChild->GetRelXPos(), 500.0f);
    // Moved by someone else, the object keeps its new distance.
    pkChild->SetRelXPos(450);
    EXPECT_EQ(pkAnchor->GetDistanceRight(), 100.0f);
    kParent.SetWidth(700);
    EXPECT_EQ(pkChild->GetRelXPos(), 550.0f);
}

TEST_F(LayouterTest, AnchorBoundBeforeItsObjectHasAParentCapturesAtItsFirstLayout)
{
    // Before the fix the first layout used the uncaptured zeros: a centred
    // object jumped to -width / 2, a right-anchored one to the right edge.
    for (bool bRight : {false, true})
    {
        SCOPED_TRACE(bRight);
        CGUICompositeObject kParent(nullptr, 0, 0, 400, 200, ceLayoutersNoID);
        CGUIObject* pkChild = new CGUIObject(nullptr, 100, 20, 50, 50, ceLayoutersNoID);
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
        pkAnchor->SetAnchors(true, false, false, bRight);
        kParent.AddObject(pkChild);
        EXPECT_EQ(pkChild->GetRelRect(), CGUIRect(100, 20, 150, 70));
        kParent.SetWidth(800);
        EXPECT_EQ(pkChild->GetRelXPos(), bRight ? 500.0f : 225.0f);
    }
}

TEST_F(LayouterTest, PercentageSetsTheFractionsThatAreNotNegative)
{
    CGUICompositeObject kParent(nullptr, 0, 0, 200, 100, ceLayoutersNoID);
    CGUIObject* pkChild = new CGUIObject(&kParent, 7, 9, 20, 30, ceLayoutersNoID);
    CGUILayouterPercentage* pkLayouter = new CGUILayouterPercentage(pkChild, -1.0f, 0.5f, 1.0f, -1.0f);
    EXPECT_EQ(pkChild->GetRelRect(), CGUIRect(7, 9, 27, 39)) << "binding does not apply it";
    pkLayouter->DoLayout(CGUILayouter::CHANGED_RELXPOS);
    EXPECT_EQ(pkChild->GetRelRect(), CGUIRect(7, 50, 207, 80));
    kParent.SetHeight(300);
    EXPECT_EQ(pkChild->GetRelYPos(), 150.0f);

    // A fraction of an infinite size reaches no setter.
    pkLayouter->SetLayoutParameters(std::numeric_limits<float>::infinity(), 0.25f, -1.0f, -1.0f);
    pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_EQ(pkChild->GetRelXPos(), 7.0f);
    EXPECT_EQ(pkChild->GetRelYPos(), 75.0f);
    kParent.CGUIObject::SetWidth(std::numeric_limits<float>::infinity());
    pkLayouter->SetLayoutParameters(0.0f, -1.0f, -1.0f, -1.0f);
    pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_EQ(pkChild->GetRelXPos(), 7.0f) << "0 x infinity is NaN";
}

/// A composite with a 300 x 100 parent, at (5, 5) 30 x 30, with three 10 x 10 children.
struct GroupFixture_t
{
    CGUICompositeObject kParent{nullptr, 0, 0, 300, 100, ceLayoutersNoID};
    CGUICompositeObject* pkBox = new CGUICompositeObject(&kParent, 5, 5, 30, 30, ceLayoutersNoID);
    std::vector<CGUIObject*> kChildren = {new CGUIObject(pkBox, 1, 1, 10, 10, ceLayoutersNoID),
                                          new CGUIObject(pkBox, 1, 1, 10, 10, ceLayoutersNoID),
                                          new CGUIObject(pkBox, 1, 1, 10, 10, ceLayoutersNoID)};
    std::vector<CGUIRect> Rects() const
    {
        std::vector<CGUIRect> k;
        for (CGUIObject* p : kChildren) k.push_back(p->GetRelRect());
        return k;
    }
};

/// A grid of one row, a list and a reposition layouter, each unbound.
std::vector<CGUIGroupLayouter*> NewGroupLayouters(bool bTakeOver)
{
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid();
    pkGrid->SetColumn(3);
    pkGrid->SetTakeOverParentLayout(bTakeOver);
    CGUILayouterList* pkList = new CGUILayouterList();
    pkList->SetTakeOverParentLayout(bTakeOver);
    CGUILayouterReposition* pkReposition =
        new CGUILayouterReposition(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_LEFT, 1.0f, bTakeOver);
    return {pkGrid, pkList, pkReposition};
}

TEST_F(LayouterTest, GroupLayoutersArrangeTheChildrenAndTakeOverTheParentsSize)
{
    const std::vector<CGUIRect> kBefore = GroupFixture_t().Rects();
    // Without take-over each arranges the children inside the composite.
    const std::vector<std::vector<CGUIRect>> kExpected = {
        {{0, 10, 10, 20}, {10, 10, 20, 20}, {20, 10, 30, 20}},   // grid 1 x 3 on 30 x 30
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {20, 0, 30, 10}},      // list
        {{0, 1, 10, 11}, {11, 1, 21, 11}, {22, 1, 32, 11}},      // reposition left, gap 1
    };
    std::vector<CGUIGroupLayouter*> kLayouters = NewGroupLayouters(false);
    for (size_t i = 0; i < kLayouters.size(); ++i)
    {
        SCOPED_TRACE(i);
        GroupFixture_t kFix;
        EXPECT_TRUE(kLayouters[i]->IsGroupLayouter());
        kFix.pkBox->SetLayouter(kLayouters[i]);
        EXPECT_EQ(kFix.Rects(), kBefore) << "binding lays out nothing";
        kLayouters[i]->DoLayout(CGUILayouter::CHANGED_WIDTH);
        EXPECT_EQ(kFix.Rects(), kExpected[i]);
    }

    // With take-over the composite first fills its parent (300 x 100)...
    kLayouters = NewGroupLayouters(true);
    for (size_t i = 0; i < kLayouters.size(); ++i)
    {
        SCOPED_TRACE(i);
        GroupFixture_t kFix;
        kFix.pkBox->SetLayouter(kLayouters[i]);
        EXPECT_TRUE(kLayouters[i]->IsDependentOnParentSize());
        kFix.kParent.SetWidth(300.5f);
        const float vWidth = i == 2 ? 32.0f : 300.5f; // reposition resizes to its stack
        EXPECT_EQ(kFix.pkBox->GetRelRect(), CGUIRect(0, 0, vWidth, 100));
        EXPECT_NE(kFix.Rects(), kBefore);
    }
    // ...and without a parent lays out nothing.
    kLayouters = NewGroupLayouters(true);
    for (CGUIGroupLayouter* pkLayouter : kLayouters)
    {
        GroupFixture_t kFix;
        kFix.kParent.RemoveObject(kFix.pkBox);
        std::unique_ptr<CGUICompositeObject> pkOwned(kFix.pkBox);
        kFix.pkBox->SetLayouter(pkLayouter);
        pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
        EXPECT_EQ(kFix.pkBox->GetRelRect(), CGUIRect(5, 5, 35, 35));
        EXPECT_EQ(kFix.Rects(), kBefore);
    }
}

TEST_F(LayouterTest, GroupLayouterOnAPlainObjectLogsOnceAndArrangesNothing)
{
    const std::string kError = "A GUIGroupLayouter may only be associated to a composite object. \n";
    for (int iWay = 0; iWay < 2; ++iWay)
    {
        for (CGUIGroupLayouter* pkLayouter : NewGroupLayouters(false))
        {
            CGUICompositeObject kParent(nullptr, 0, 0, 300, 100, ceLayoutersNoID);
            CGUIObject* pkPlain = new CGUIObject(&kParent, 5, 5, 30, 30, ceLayoutersNoID);
            CTraceCapture kTrace;
            if (iWay == 0)
            {
                pkPlain->SetLayouter(pkLayouter);
            }
            else
            {
                pkLayouter->SetAssociatedObject(pkPlain);
            }
            EXPECT_EQ(pkPlain->GetLayouter(), pkLayouter) << "bound all the same";
            ASSERT_EQ(kTrace.m_kLines.size(), 1u);
            EXPECT_NE(kTrace.m_kLines[0].find("ERROR: " + kError), std::string::npos);
            pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
            kParent.SetWidth(500);
            EXPECT_EQ(pkPlain->GetRelRect(), CGUIRect(5, 5, 35, 35));
        }
    }
}

/// A reposition layouter that records how deeply its layout nests.
class CNestingReposition : public CGUILayouterReposition
{
public:
    explicit CNestingReposition(CGUICompositeObject* pkObject)
        : CGUILayouterReposition(pkObject, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 2.0f, false)
    {
    }
    bool LayoutAction() override
    {
        ++m_iRuns;
        ++m_iDepth;
        m_iMaxDepth = m_iDepth > m_iMaxDepth ? m_iDepth : m_iMaxDepth;
        const bool bResult = CGUILayouterReposition::LayoutAction();
        --m_iDepth;
        return bResult;
    }
    int m_iRuns = 0;
    int m_iDepth = 0;
    int m_iMaxDepth = 0;
};

TEST_F(LayouterTest, ALayouterDoesNotReenterItsOwnPass)
{
    // A stack that resizes its composite (which lays the composite out
    // again), nested in a second one, with a child aligned to the bottom
    // (which snaps back whenever the stack moves it).
    CGUICompositeObject kRoot(nullptr, 0, 0, 400, 400, ceLayoutersNoID);
    CGUICompositeObject* pkOuter = new CGUICompositeObject(&kRoot, 0, 0, 200, 300, ceLayoutersNoID);
    CGUICompositeObject* pkInner = new CGUICompositeObject(pkOuter, 0, 0, 100, 100, ceLayoutersNoID);
    new CGUIObject(pkInner, 0, 0, 10, 30, ceLayoutersNoID);
    CGUIObject* pkAligned = new CGUIObject(pkInner, 0, 0, 10, 20, ceLayoutersNoID);
    CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(pkAligned);
    pkAlign->SetAlignment(CGUILayouterAlignToParent::ALIGN_H_NONE, CGUILayouterAlignToParent::ALIGN_V_BOTTOM);
    CNestingReposition* pkInnerStack = new CNestingReposition(pkInner);
    CNestingReposition* pkOuterStack = new CNestingReposition(pkOuter);
    pkInnerStack->m_iRuns = pkOuterStack->m_iRuns = 0;

    kRoot.SetHeight(500);
    pkOuter->SetHeight(250);
    EXPECT_EQ(pkInnerStack->m_iMaxDepth, 1);
    EXPECT_EQ(pkOuterStack->m_iMaxDepth, 1);
    EXPECT_GT(pkOuterStack->m_iRuns, 0);
    // The inner stack fits its two children, the aligned one at its bottom.
    EXPECT_EQ(pkInner->GetHeight(), 0.0f + 30 + 2 + 20);
    EXPECT_EQ(pkAligned->GetRelYPos(), 32.0f);
    EXPECT_EQ(pkOuter->GetHeight(), 52.0f);
}

/// An object that takes a new layouter when its width is set once.
template <class Base>
class CRebinding : public Base
{
public:
    explicit CRebinding(CGUICompositeObject* pkParent) : Base(pkParent, 0, 0, 10, 10, ceLayoutersNoID) {}
    void SetWidth(const float& vWidth) override
    {
        Base::SetWidth(vWidth);
        if (m_pkNext != nullptr)
        {
            CGUILayouter* pkNext = m_pkNext;
            CGUILayouter* pkOld = this->GetLayouter();
            m_pkNext = nullptr;
            this->SetLayouter(pkNext);
            if (m_pkAdopter != nullptr)
            {
                m_pkAdopter->SetLayouter(pkOld);
            }
        }
    }
    CGUILayouter* m_pkNext = nullptr;
    // Takes the replaced layouter while its pass still runs.
    CGUIObject* m_pkAdopter = nullptr;
};

TEST_F(LayouterTest, ALayouterReplacedInsideItsOwnPassIsDeletedWhenThePassEnds)
{
    // Each layouter goes on reading its fields after the width setter
    // replaced it (ASan reports a use after free without the fix).
    CGUICompositeObject kParent(nullptr, 0, 0, 200, 100, ceLayoutersNoID);
    CRebinding<CGUIObject>* pkObject = new CRebinding<CGUIObject>(&kParent);
    CGUILayouterPercentage* pkPercentage = new CGUILayouterPercentage(pkObject, 0.1f, 0.2f, 0.5f, 0.5f);
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(nullptr);
    pkObject->m_pkNext = pkAnchor;
    pkPercentage->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_EQ(pkObject->GetLayouter(), pkAnchor);
    EXPECT_EQ(pkObject->GetRelRect(), CGUIRect(20, 20, 120, 70));

    // Bound to another object before its pass ends, it is not deleted.
    CGUIObject* pkAdopter = new CGUIObject(&kParent, 0, 0, 10, 10, ceLayoutersNoID);
    pkObject->m_pkNext = new CGUILayouterAnchor(nullptr);
    pkObject->m_pkAdopter = pkAdopter;
    pkAnchor->SetAnchors(false, false, true, true);
    pkAnchor->DoLayout(CGUILayouter::CHANGED_WIDTH); // sets the width
    pkObject->m_pkAdopter = nullptr;
    CGUILayouterAnchor* pkAdopted = dynamic_cast<CGUILayouterAnchor*>(pkAdopter->GetLayouter());
    ASSERT_NE(pkAdopted, nullptr);
    EXPECT_EQ(pkAdopted, pkAnchor);
    EXPECT_EQ(pkAdopted->GetAssociatedObject(), pkAdopter);

    // A grid whose take-over resizes its composite: the rest of the pass
    // finds no object and arranges nothing.
    CRebinding<CGUICompositeObject>* pkBox = new CRebinding<CGUICompositeObject>(&kParent);
    CGUIObject* pkCell = new CGUIObject(pkBox, 3, 3, 10, 10, ceLayoutersNoID);
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid();
    pkGrid->SetTakeOverParentLayout(true);
    pkBox->SetLayouter(pkGrid);
    CGUILayouterList* pkList = new CGUILayouterList();
    pkBox->m_pkNext = pkList;
    kParent.SetWidth(300);
    EXPECT_EQ(pkBox->GetLayouter(), pkList);
    EXPECT_EQ(pkBox->GetRelRect(), CGUIRect(0, 0, 300, 100));
    // The list laid the cell out when the box's height changed.
    EXPECT_EQ(pkCell->GetRelRect(), CGUIRect(0, 0, 10, 10));
}

} // namespace
