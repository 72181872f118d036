// GUI objects and composites: ownership, tree cycles, real and visible
// geometry, invalidation, hit tests, alpha, state flags, draw order versus
// logical order, flip and rotate, and rendering into bitmap planes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUIEventHandler.h"
#include "GUIObject.h"

#include "GUITestWrappers.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CRecordingGfxWrap;
using TestSupport::CTestRoot;

ObjectHandle_t ObjectTreeID(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

/// A GUI object or composite that counts its live instances.
template <class TBase>
class CObjectTreeCounted : public TBase
{
public:
    CObjectTreeCounted(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iID = 0)
        : TBase(pkParent, x, y, w, h, ObjectTreeID(iID))
    {
        ++ms_iAlive;
    }
    ~CObjectTreeCounted() override { --ms_iAlive; }
    static int ms_iAlive;
};
template <class TBase>
int CObjectTreeCounted<TBase>::ms_iAlive = 0;

/// An object that fills its area in a colour when drawn and counts the
/// live instances; it can throw while drawing.
class CObjectTreeBox : public CObjectTreeCounted<CGUIObject>
{
public:
    using CObjectTreeCounted<CGUIObject>::CObjectTreeCounted;
    // Throws before touching the wrapper, so the tests can check what a redraw or a bitmap render
    // leaves behind when drawing fails partway. Otherwise it fills GetAbsRect, the visible
    // geometry, which is why the recorded FilledRect shows where the object was drawn rather than
    // where a setter just moved it.
    bool DoDraw() override
    {
        if (m_bThrow) throw std::runtime_error("draw failed");
        CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkWrap.SetForegroundColor(m_uiColor);
        rkWrap.FilledRect(GetAbsRect());
        return true;
    }
    // Opaque red by default, so the alpha field of a recorded FilledRect starts at 255 and any
    // scaling by object alpha shows up directly in that field.
    unsigned int m_uiColor = 0xFFFF0000u;
    bool m_bThrow = false;
};

using CObjectTreeComposite = CObjectTreeCounted<CGUICompositeObject>;

// TearDown checks that every counted box and composite was destroyed. A composite that forgets to
// delete a child, or an object deleted twice, leaves a counter away from zero.
class GuiObjectTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(CObjectTreeBox::ms_iAlive, 0);
        EXPECT_EQ(CObjectTreeComposite::ms_iAlive, 0);
    }
    CRecordingGfxWrap& Gfx() { return m_kScope.Gfx(); }
    CGUITestScope<> m_kScope;
};

// The root owns the inner composite, which owns one box; the loose box is taken out first.
// Deleting the root then takes the count from 2 to 1, and the loose box must be deleted by hand.
TEST_F(GuiObjectTest, CompositeDeletesItsChildrenAndRemoveObjectDoesNot)
{
    CObjectTreeComposite* pkRoot = new CObjectTreeComposite(nullptr, 0, 0, 100, 100);
    CObjectTreeComposite* pkInner = new CObjectTreeComposite(pkRoot, 0, 0, 50, 50);
    new CObjectTreeBox(pkInner, 0, 0, 10, 10);
    CObjectTreeBox* pkLoose = new CObjectTreeBox(pkRoot, 0, 0, 10, 10);
    EXPECT_EQ(CObjectTreeBox::ms_iAlive, 2);
    pkRoot->RemoveObject(pkLoose);
    EXPECT_EQ(pkLoose->GetParent(), nullptr);
    EXPECT_EQ(pkRoot->GetNumberOfChildren(), 1u);
    pkRoot->RemoveObject(pkLoose);  // not a child: nothing
    delete pkRoot;
    EXPECT_EQ(CObjectTreeBox::ms_iAlive, 1);
    delete pkLoose;
}

// Adding a child that is already present returns false and leaves one entry in both the child list
// and the draw-order list. Adding it to another composite moves it out of both of A's lists.
TEST_F(GuiObjectTest, AddingMovesAndAddingTwiceKeepsOne)
{
    CObjectTreeComposite kA(nullptr, 0, 0, 100, 100), kB(nullptr, 0, 0, 100, 100);
    CObjectTreeBox* pkChild = new CObjectTreeBox(&kA, 0, 0, 10, 10);
    EXPECT_FALSE(kA.AddObject(pkChild));
    EXPECT_EQ(kA.GetChildObjectsList().GetQuantity(), 1u);
    EXPECT_EQ(kA.GetDrawOrderList().GetQuantity(), 1u);
    EXPECT_TRUE(kB.AddObject(pkChild));
    EXPECT_EQ(kA.GetNumberOfChildren(), 0u);
    EXPECT_EQ(kA.GetDrawOrderList().GetQuantity(), 0u);
    EXPECT_EQ(pkChild->GetParent(), &kB);
    {
        // Captures the trace so the warning shared by the null and self cases can be checked.
        TestSupport::CTraceCapture kTrace;
        EXPECT_FALSE(kB.AddObject(nullptr));
        EXPECT_FALSE(kB.AddObject(&kB));
        EXPECT_TRUE(kTrace.Contains("WARNING: CGUICompositeObject::AddObject: Trying to add NULL-pointer, or the "
                                    "object into itself. Ignored.\n"));
    }
}

TEST_F(GuiObjectTest, CyclesAreRefusedAtAnyDepth)
{
    CObjectTreeComposite* pkTop = new CObjectTreeComposite(nullptr, 0, 0, 100, 100);
    CObjectTreeComposite* pkMid = new CObjectTreeComposite(pkTop, 0, 0, 50, 50);
    CObjectTreeComposite* pkLow = new CObjectTreeComposite(pkMid, 0, 0, 20, 20);
    // Adding an ancestor as a child, two levels up and one level up.
    EXPECT_FALSE(pkLow->AddObject(pkTop));
    EXPECT_FALSE(pkLow->AddObject(pkMid));
    EXPECT_EQ(pkTop->GetParent(), nullptr);
    // Setting a descendant as the parent.
    pkTop->SetParent(pkLow);
    pkMid->SetParent(pkLow);
    EXPECT_EQ(pkTop->GetParent(), nullptr);
    EXPECT_EQ(pkMid->GetParent(), pkTop);
    EXPECT_TRUE(pkTop->IsAncestorOf(pkLow));
    EXPECT_TRUE(pkLow->IsDescendantOf(pkTop));
    EXPECT_FALSE(pkTop->IsDescendantOf(pkLow));
    // Deleting the top deletes the whole chain, which TearDown's counters confirm.
    delete pkTop;
}

TEST_F(GuiObjectTest, MoveInvalidatesOldAreaAtOnceAndNewAreaAtNextRedraw)
{
    CTestRoot kRoot(200, 200);
    CObjectTreeBox* pkBox = new CObjectTreeBox(&kRoot, 10, 10, 20, 20);
    Gfx().RedrawGUI();
    Gfx().m_kCalls.clear();
    // Changes only the real geometry: the absolute position read back stays at 10 until the next
    // redraw copies it over.
    pkBox->SetRelXPos(100);
    // Setters change only the real geometry; drawing uses the visible one.
    EXPECT_EQ(pkBox->GetRelXPos(), 100);
    EXPECT_EQ(pkBox->GetAbsXPos(), 10);
    EXPECT_EQ(pkBox->GetCurrentAbsXPos(), 100);
    // Invalidates the still-visible old area, 10..30 on both axes.
    pkBox->InvalidateArea();
    EXPECT_EQ(Gfx().InvalidatedRects(), (std::vector<std::string>{"10 10 30 30"}));
    Gfx().RedrawGUI();
    // The old area and the new one were both redrawn (two refreshes).
    EXPECT_EQ(Gfx().CallsStartingWith("FilledRect"),
              (std::vector<std::string>{"FilledRect 100 10 120 30 255 clip 100 10 120 30"}));
    EXPECT_EQ(Gfx().CallsStartingWith("Refresh"), (std::vector<std::string>{"Refresh 1", "Refresh 3"}));
    EXPECT_EQ(pkBox->GetAbsXPos(), 100);
}

TEST_F(GuiObjectTest, InvalidationStopsAtInvisibleAncestorsAndOutsideTheShownTree)
{
    CTestRoot kRoot(200, 200);
    CObjectTreeComposite* pkHidden = new CObjectTreeComposite(&kRoot, 0, 0, 100, 100);
    CObjectTreeBox* pkInHidden = new CObjectTreeBox(pkHidden, 0, 0, 10, 10);
    Gfx().RedrawGUI();
    // Hides the parent after a redraw, then forgets the recorded invalidation, so only the child's
    // own request could add a rect.
    pkHidden->SetInvisible(true);
    Gfx().ResetInvalidation();
    pkInHidden->InvalidateArea();
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    EXPECT_FALSE(pkInHidden->IsClickable());
    // A tree not attached to the root invalidates nothing while a root exists.
    CObjectTreeBox kFree(nullptr, 0, 0, 10, 10);
    kFree.InvalidateArea();
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    // Clipped to the ancestors.
    CObjectTreeBox* pkWide = new CObjectTreeBox(&kRoot, 150, 150, 100, 100);
    Gfx().RedrawGUI();
    pkWide->InvalidateArea();
    EXPECT_EQ(Gfx().InvalidatedRects(), (std::vector<std::string>{"150 150 200 200"}));
}

TEST_F(GuiObjectTest, HitTestsAreHalfOpenAndFollowTheDrawOrder)
{
    CObjectTreeComposite kTop(nullptr, 0, 0, 100, 100);
    CObjectTreeBox* pkA = new CObjectTreeBox(&kTop, 10, 10, 20, 20, 1);
    CObjectTreeBox* pkB = new CObjectTreeBox(&kTop, 20, 20, 20, 20, 2);
    struct
    {
        float x, y;
        CGUIObject* pkExpected;
    } akCases[] = {
        {10, 10, pkA},      // left and top edges are inside
        {29.9f, 15, pkA},   //
        {30, 15, &kTop},    // the right edge is outside
        {15, 30, &kTop},    // so is the bottom edge
        {25, 25, pkB},      // overlap: the later drawn wins
        {100, 50, nullptr}, // outside the composite
        {-1, 50, nullptr},
    };
    // Each failed case prints its coordinates, so a wrong hit can be matched to its row.
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(kTop.FindObject(rkCase.x, rkCase.y), rkCase.pkExpected) << rkCase.x << "," << rkCase.y;
    }
    // Changes only the draw order, so the overlap at (25, 25) now goes to A while GetChild(0)
    // stays A.
    EXPECT_TRUE(kTop.BringToFront(pkA));
    EXPECT_EQ(kTop.FindObject(25, 25), pkA);
    EXPECT_EQ(kTop.GetChild(0), pkA);  // logical order unchanged
    // A click-through object is skipped, and the hit falls to B underneath.
    pkA->SetClickThrough(true);
    EXPECT_EQ(kTop.FindObject(25, 25), pkB);
    // Nothing lies under (50, 50) but the composite itself, which is now click-through, so no
    // object is found.
    kTop.SetClickThrough(true);
    EXPECT_EQ(kTop.FindObject(50, 50), nullptr);
    // A child outside its composite is never found.
    CObjectTreeBox* pkOut = new CObjectTreeBox(&kTop, 90, 90, 50, 50);
    EXPECT_EQ(kTop.FindObject(120, 120), nullptr);
    EXPECT_EQ(kTop.FindObject(95, 95), pkOut);
}

TEST_F(GuiObjectTest, AlphaMultipliesDownTheTreeAndIsRestored)
{
    CTestRoot kRoot(100, 100);
    CObjectTreeComposite* pkParent = new CObjectTreeComposite(&kRoot, 0, 0, 50, 50);
    CObjectTreeBox* pkChild = new CObjectTreeBox(pkParent, 0, 0, 10, 10);
    // Alpha does not leak to siblings: the sibling is still drawn at 255, and the global alpha is
    // back at 255 after the redraw.
    CObjectTreeBox* pkSibling = new CObjectTreeBox(&kRoot, 60, 60, 10, 10);
    pkParent->SetAlpha(128);
    pkChild->SetAlpha(128);
    Gfx().RedrawGUI();
    // 128 * 128/255 = 64.25 -> 64; the child's colour alpha 255 becomes 64.
    EXPECT_EQ(Gfx().CallsStartingWith("FilledRect"),
              (std::vector<std::string>{"FilledRect 0 0 10 10 64 clip 0 0 10 10",
                                        "FilledRect 60 60 70 70 255 clip 60 60 70 70"}));
    EXPECT_EQ(Gfx().GetGlobalAlpha(), 255);
    (void)pkSibling;
}

TEST_F(GuiObjectTest, ExceptionWhileDrawingLeavesTheWrapperUsable)
{
    CTestRoot kRoot(100, 100);
    CObjectTreeBox* pkBox = new CObjectTreeBox(&kRoot, 0, 0, 10, 10);
    // A non-default alpha makes a missed restore of the global alpha visible after the throw.
    pkBox->SetAlpha(100);
    Gfx().RedrawGUI();
    pkBox->m_bThrow = true;
    pkBox->InvalidateArea();
    EXPECT_THROW(Gfx().RedrawGUI(), std::runtime_error);
    // The throw must not leave the wrapper marked as redrawing. The next InvalidateArea proves
    // invalidation still records a rect.
    EXPECT_FALSE(Gfx().IsCurrentlyRedrawing());
    EXPECT_EQ(Gfx().GetGlobalAlpha(), 255);
    pkBox->m_bThrow = false;
    pkBox->InvalidateArea();
    EXPECT_EQ(Gfx().InvalidatedRects().size(), 1u);
}

TEST_F(GuiObjectTest, DisabledDoesNotInvalidateButGrayedOutDoes)
{
    CTestRoot kRoot(100, 100);
    CObjectTreeBox* pkBox = new CObjectTreeBox(&kRoot, 0, 0, 10, 10);
    // After these redraws no rect is pending, so any rect recorded next comes from the state
    // setter.
    Gfx().RedrawGUI();
    Gfx().RedrawGUI();
    pkBox->SetDisabled(true);
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    EXPECT_FALSE(pkBox->IsClickable());
    EXPECT_FALSE(pkBox->IsHighlightable());
    pkBox->SetDisabled(false);
    pkBox->SetGrayedOut(true);
    EXPECT_EQ(Gfx().InvalidatedRects().size(), 1u);
    EXPECT_FALSE(pkBox->IsClickable());
}

TEST_F(GuiObjectTest, StateChangesTakeTheFocusAway)
{
    CTestRoot kRoot(100, 100);
    CObjectTreeComposite* pkGroup = new CObjectTreeComposite(&kRoot, 0, 0, 50, 50);
    CObjectTreeBox* pkBox = new CObjectTreeBox(pkGroup, 0, 0, 10, 10);
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    // Composites refuse focus, so only the box can hold it.
    EXPECT_FALSE(pkGroup->RequestFocus());  // composites are not focussable
    EXPECT_TRUE(pkBox->RequestFocus());
    EXPECT_TRUE(pkBox->IsFocussed());
    pkGroup->SetInvisible(true);  // a descendant had the focus
    EXPECT_EQ(rkHandler.GetFocussedObject(), nullptr);
    pkGroup->SetInvisible(false);
    EXPECT_TRUE(pkBox->RequestFocus());
    pkBox->SetDisabled(true);
    EXPECT_EQ(rkHandler.GetFocussedObject(), nullptr);
    pkBox->SetDisabled(false);
    EXPECT_TRUE(pkGroup->FocusAny());
    EXPECT_EQ(rkHandler.GetFocussedObject(), pkBox);
    // Deleting the focussed object must clear the handler's pointer, or the handler would keep a
    // dangling one.
    delete pkBox;  // the handler forgets it
    EXPECT_EQ(rkHandler.GetFocussedObject(), nullptr);
}

TEST_F(GuiObjectTest, CompositeStateSettersReachTheSubtree)
{
    CObjectTreeComposite kTop(nullptr, 0, 0, 100, 100);
    CObjectTreeComposite* pkMid = new CObjectTreeComposite(&kTop, 0, 0, 50, 50);
    CObjectTreeBox* pkLeaf = new CObjectTreeBox(pkMid, 0, 0, 10, 10);
    // Going by the checks, the first flag sets the composite itself and the second its
    // descendants. Top becomes invisible with (true, false), its child stays visible, and with
    // (false, true) the leaf turns click-through while the top does not.
    kTop.SetInvisible(true, false);
    EXPECT_TRUE(kTop.IsInvisible());
    EXPECT_FALSE(pkMid->IsInvisible());
    EXPECT_EQ(kTop.FindObject(5, 5), nullptr);  // hit tests stop at the invisible composite
    kTop.SetDisabled(false, true);
    EXPECT_TRUE(pkMid->IsDisabled());
    EXPECT_TRUE(pkLeaf->IsDisabled());
    kTop.SetClickThrough(false, true);
    EXPECT_TRUE(pkLeaf->IsClickThrough());
    EXPECT_FALSE(kTop.IsClickThrough());
}

TEST_F(GuiObjectTest, DrawOrderAndLogicalOrderAreSeparate)
{
    CObjectTreeComposite kTop(nullptr, 0, 0, 100, 100);
    CObjectTreeBox* a = new CObjectTreeBox(&kTop, 0, 0, 10, 10, 1);
    CObjectTreeBox* b = new CObjectTreeBox(&kTop, 0, 0, 10, 10, 2);
    CObjectTreeBox* c = new CObjectTreeBox(&kTop, 0, 0, 10, 10, 3);
    // Walks the draw-order linked list from its first node through m_pkNext, bottom to top.
    auto kDrawOrder = [&kTop] {
        std::vector<CGUIObject*> kOrder;
        for (ListNode<CGUIObject*>* p = kTop.GetDrawOrderList().GetBegin().GetNode(); p; p = p->m_pkNext)
            kOrder.push_back(p->m_tValue);
        return kOrder;
    };
    // A second SendToBack on the object already at the bottom returns false. Likewise
    // RaiseOneLevel on the topmost b fails.
    EXPECT_TRUE(kTop.SendToBack(c));
    EXPECT_FALSE(kTop.SendToBack(c));
    EXPECT_EQ(kDrawOrder(), (std::vector<CGUIObject*>{c, a, b}));
    EXPECT_TRUE(kTop.RaiseOneLevel(c));
    EXPECT_EQ(kDrawOrder(), (std::vector<CGUIObject*>{a, c, b}));
    EXPECT_FALSE(kTop.RaiseOneLevel(b));
    EXPECT_TRUE(kTop.LowerOneLevel(b));
    EXPECT_EQ(kDrawOrder(), (std::vector<CGUIObject*>{a, b, c}));
    kTop.DrawOnTopOf(a, &kTop);
    // Places c directly above a, turning a, b, c into a, c, b. The call before it, with the
    // composite as reference, leaves a at the bottom.
    kTop.DrawOnTopOf(c, a);
    EXPECT_EQ(kDrawOrder(), (std::vector<CGUIObject*>{a, c, b}));
    // The logical index is unaffected by the draw-order moves above: c is still the third child.
    EXPECT_EQ(kTop.GetIndexOfChild(c), 2);
    EXPECT_EQ(kTop.GetObjectByID(ObjectTreeID(2), false), b);
    // Hidden, b is not found when the second argument is true, though it was found with false.
    b->SetInvisible(true);
    EXPECT_EQ(kTop.GetObjectByID(ObjectTreeID(2), true), nullptr);
    EXPECT_EQ(kTop.GetObjectByID(ObjectTreeID(0), false), nullptr);
    // An unknown ID throws rather than returning null, unlike GetObjectByID.
    EXPECT_THROW(kTop.GetAndCheckObjectByID(ObjectTreeID(9), "nine"), CGUIException);

    // InsertChildAt: index 0 is the first child and the bottom; an index
    // equal to the count appends; above it is refused.
    CObjectTreeBox* d = new CObjectTreeBox(nullptr, 0, 0, 10, 10);
    EXPECT_TRUE(kTop.InsertChildAt(0, d));
    EXPECT_EQ(kTop.GetChild(0), d);
    EXPECT_EQ(kDrawOrder().front(), d);
    // d is already a child, so this moves it. The count stays at four (a, b, c, d), d lands at
    // index 3, and index 5 is beyond the count and refused.
    EXPECT_TRUE(kTop.InsertChildAt(4, d));
    EXPECT_EQ(kTop.GetChild(3), d);
    EXPECT_FALSE(kTop.InsertChildAt(5, d));
}

TEST_F(GuiObjectTest, FlipAndRotateNumbers)
{
    // A horizontal flip mirrors x: 100 - 10 - 20 = 70. The vertical one mirrors y: 50 - 5 - 10 =
    // 35.
    CObjectTreeComposite kFlip(nullptr, 0, 0, 100, 50);
    CObjectTreeBox* pkChild = new CObjectTreeBox(&kFlip, 10, 5, 20, 10);
    kFlip.Flip(true);
    EXPECT_EQ(pkChild->GetRelXPos(), 70);
    kFlip.Flip(false);
    EXPECT_EQ(pkChild->GetRelYPos(), 35);

    CObjectTreeComposite kRotate(nullptr, 0, 0, 200, 100);
    CObjectTreeBox* pkR = new CObjectTreeBox(&kRotate, 10, 20, 30, 40);
    // A 90 degree turn swaps 200 by 100 into 100 by 200. The child (10,20,40,60) maps to left =
    // 100 - 60 = 40, top = 10, right = 100 - 20 = 80, bottom = 40.
    kRotate.Rotate(90, true);
    EXPECT_EQ(kRotate.GetWidth(), 100);
    EXPECT_EQ(kRotate.GetHeight(), 200);
    EXPECT_EQ(pkR->GetRelRect(), CGUIRect(40, 10, 80, 40));
    kRotate.Rotate(270, true);  // back
    EXPECT_EQ(pkR->GetRelRect(), CGUIRect(10, 20, 40, 60));
    // Angles other than the tested multiples of 90 change nothing: the width stays 200.
    kRotate.Rotate(45, true);   // nothing
    EXPECT_EQ(kRotate.GetWidth(), 200);
    // A 180 degree turn mirrors both axes in 200 by 100: left = 200 - 40 = 160, top = 100 - 60 =
    // 40, right = 190, bottom = 80.
    kRotate.Rotate(180, true);
    EXPECT_EQ(pkR->GetRelRect(), CGUIRect(160, 40, 190, 80));
}

TEST_F(GuiObjectTest, RenderToBitmapRestoresTheObjectAndTheWrapperOnEveryExit)
{
    CTestRoot kRoot(100, 100);
    CObjectTreeComposite* pkParent = new CObjectTreeComposite(&kRoot, 20, 20, 50, 50);
    CObjectTreeBox* pkBox = new CObjectTreeBox(pkParent, 5, 5, 10, 10);
    Gfx().RedrawGUI();
    // A distinctive invalidated rect and clip let kCheckRestored see whether rendering put them
    // back.
    Gfx().SetInvalidatedRect(0, 0, 100, 100);
    Gfx().SetCliprect(CGUIRect(1, 2, 3, 4));
    const unsigned int uiPlane = Gfx().CreateBitmapPlane(*pkBox, 10, 10);
    Gfx().m_kCalls.clear();
    // The box is drawn at the plane's origin (0 0 10 10), not at its absolute 25 25, and
    // afterwards it is back under its parent at its old position.
    pkBox->RenderToBitmap(uiPlane, 0, 0);
    EXPECT_EQ(Gfx().CallsStartingWith("FilledRect"),
              (std::vector<std::string>{"FilledRect 0 0 10 10 255 clip 0 0 10 10"}));
    auto kCheckRestored = [&] {
        EXPECT_EQ(pkBox->GetParent(), pkParent);
        EXPECT_EQ(pkBox->GetRelXPos(), 5);
        EXPECT_EQ(pkBox->GetAbsXPos(), 25);
        EXPECT_EQ(Gfx().GetUsedBitmapPlaneID(), 0u);
        EXPECT_EQ(Gfx().GetInvalidatedRect(), CGUIRect(0, 0, 100, 100));
        EXPECT_EQ(Gfx().GetClip(), CGUIRect(1, 2, 3, 4));
        EXPECT_EQ(Gfx().GetGlobalAlpha(), 255);
    };
    kCheckRestored();
    pkBox->m_bThrow = true;
    pkBox->SetAlpha(10);
    // The throwing exit must restore the same state as the normal one, including the global alpha
    // lowered just before.
    EXPECT_THROW(pkBox->RenderToBitmap(uiPlane, 3, 3), std::runtime_error);
    kCheckRestored();
}

TEST_F(GuiObjectTest, SnapshotsDrawThePlaneInWhite)
{
    CTestRoot kRoot(100, 100);
    CObjectTreeBox* pkBox = new CObjectTreeBox(&kRoot, 0, 0, 10, 10);
    // The recorded clear splits 0x80102030 into red 16, green 32, blue 48 and alpha 128.
    pkBox->CreateSnapshot(0x80102030u);
    EXPECT_NE(pkBox->GetBitmapID(), 0u);
    EXPECT_EQ(Gfx().CallsStartingWith("PlaneClear"),
              (std::vector<std::string>{"PlaneClear " + std::to_string(pkBox->GetBitmapID()) + " 16 32 48 128"}));
    pkBox->EnableSnapshotDrawing();
    Gfx().m_kCalls.clear();
    // With snapshot drawing on, the plane is drawn instead of DoDraw, with the object's alpha 51
    // (0x33) in a white foreground colour, 0x33FFFFFF.
    pkBox->SetAlpha(51);
    Gfx().RedrawGUI();
    EXPECT_EQ(Gfx().CallsStartingWith("PlaneDraw").size(), 1u);
    EXPECT_TRUE(Gfx().CallsStartingWith("FilledRect").empty());
    EXPECT_EQ(Gfx().GetForegroundColor(), 0x33FFFFFFu);
    // Passing true releases the snapshot, so the bitmap ID drops back to 0.
    pkBox->DisableSnapshotDrawing(true);
    EXPECT_EQ(pkBox->GetBitmapID(), 0u);
}

TEST_F(GuiObjectTest, DestroyingAnObjectRemovesItsTimerCallbackAndPlanes)
{
    CObjectTreeBox* pkBox = new CObjectTreeBox(nullptr, 0, 0, 10, 10);
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.AddAnimationCallback(10, pkBox);
    const unsigned int uiPlane = Gfx().CreateBitmapPlane(*pkBox, 4, 4);
    delete pkBox;
    // After the delete the timer reports the idle time expected with no callback pending, and the
    // plane lookup yields ID 0. The trace capture keeps any message from that lookup out of the
    // output.
    EXPECT_EQ(rkTimer.GetIdleTime(), 1000u);
    TestSupport::CTraceCapture kTrace;
    EXPECT_EQ(Gfx().GetBitmapPlane(uiPlane).GetID(), 0u);
}

} // namespace
