// Behaviour decorators, composite behaviours and layouters: who owns whom,
// the handshakes with the object, and decorators that delete themselves.
#include <gtest/gtest.h>

#include <functional>

#include "GUICompositeBehaviour.h"
#include "GUICompositeObject.h"
#include "GUILayouter.h"
#include "GUIObject.h"

#include "GUITestWrappers.h"

namespace
{

using TestSupport::CGUITestScope;

/// A decorator that counts the live instances and may act in OnHide.
class CBehaviourProbe : public CGUIBehaviourDecorator
{
public:
    explicit CBehaviourProbe(CGUIObject* pkObject = nullptr) : CGUIBehaviourDecorator(pkObject) { ++ms_iAlive; }
    ~CBehaviourProbe() override { --ms_iAlive; }
    void OnHide() override
    {
        if (m_kOnHide) m_kOnHide(this);
    }
    std::function<void(CBehaviourProbe*)> m_kOnHide;
    static int ms_iAlive;
};
int CBehaviourProbe::ms_iAlive = 0;

/// A layouter that counts its calls and the live instances.
class CLayouterProbe : public CGUILayouter
{
public:
    explicit CLayouterProbe(CGUIObject* pkObject = nullptr) : CGUILayouter(pkObject) { ++ms_iAlive; }
    ~CLayouterProbe() override { --ms_iAlive; }
    bool IsDependentOnParentSize() const override { return false; }
    void DoLayout(const eMovedEdges_t) override { ++m_iLayouts; }
    void InitLayouter(const eMovedEdges_t eEdges) override
    {
        ++m_iInits;
        m_eLastInit = eEdges;
    }
    int m_iLayouts = 0;
    int m_iInits = 0;
    eMovedEdges_t m_eLastInit = CHANGED_WIDTH;
    static int ms_iAlive;
};
int CLayouterProbe::ms_iAlive = 0;

const ObjectHandle_t ceBehaviourNoID = static_cast<ObjectHandle_t>(0);

class GuiBehaviourTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(CBehaviourProbe::ms_iAlive, 0);
        EXPECT_EQ(CLayouterProbe::ms_iAlive, 0);
    }
    CGUITestScope<> m_kScope;
};

TEST_F(GuiBehaviourTest, ObjectOwnsItsDecoratorAndReplacingDeletesTheOld)
{
    CGUIObject kObject(nullptr, 0, 0, 10, 10, ceBehaviourNoID);
    CBehaviourProbe* pkFirst = new CBehaviourProbe(&kObject);
    EXPECT_EQ(kObject.GetBehaviour(), pkFirst);
    EXPECT_EQ(pkFirst->GetAssociatedObject(), &kObject);
    CBehaviourProbe* pkSecond = new CBehaviourProbe();
    kObject.SetBehaviour(pkSecond);
    EXPECT_EQ(CBehaviourProbe::ms_iAlive, 1);
    EXPECT_EQ(kObject.GetBehaviour(), pkSecond);
    kObject.SetBehaviour(nullptr);
    EXPECT_EQ(CBehaviourProbe::ms_iAlive, 0);
    // Destroying the object deletes its decorator (checked by TearDown).
    kObject.SetBehaviour(new CBehaviourProbe());
}

TEST_F(GuiBehaviourTest, CompositeBehaviourTakesDecoratorsAndKeepsThemAlive)
{
    CGUIObject kObject(nullptr, 0, 0, 10, 10, ceBehaviourNoID);
    CGUICompositeBehaviour* pkOuter = new CGUICompositeBehaviour();
    kObject.SetBehaviour(pkOuter);
    CGUICompositeBehaviour* pkInner = new CGUICompositeBehaviour();
    pkOuter->AddBehaviour(pkInner, false);

    // A decorator attached to an object moves into the composite behaviour:
    // the object loses it, the decorator survives.
    CGUIObject kOther(nullptr, 0, 0, 10, 10, ceBehaviourNoID);
    CBehaviourProbe* pkProbe = new CBehaviourProbe(&kOther);
    pkInner->AddBehaviour(pkProbe, true);
    EXPECT_EQ(kOther.GetBehaviour(), nullptr);
    EXPECT_EQ(CBehaviourProbe::ms_iAlive, 1);
    EXPECT_TRUE(pkInner->HoldsBehaviour(pkProbe));
    // Two composite behaviours deep, the associated object is the outermost's.
    EXPECT_EQ(pkProbe->GetAssociatedObject(), &kObject);

    // Moving to another composite behaviour keeps it alive, only there.
    pkProbe->SetParentBehaviour(pkOuter);
    EXPECT_FALSE(pkInner->HoldsBehaviour(pkProbe));
    EXPECT_TRUE(pkOuter->HoldsBehaviour(pkProbe));
    EXPECT_EQ(CBehaviourProbe::ms_iAlive, 1);

    // Removing it while it has no object deletes it.
    pkOuter->RemoveBehaviour(pkProbe);
    EXPECT_EQ(CBehaviourProbe::ms_iAlive, 0);

    // The rest goes with the object: outer deletes inner and what inner holds.
    pkInner->AddBehaviour(new CBehaviourProbe(), false);
    pkInner->AddBehaviour(nullptr, false);
    EXPECT_EQ(pkInner->GetNumberOfBehaviours(), 1u);
}

TEST_F(GuiBehaviourTest, DecoratorDeletingItselfOrItsObjectInsideAHandler)
{
    CGUIObject kObject(nullptr, 0, 0, 10, 10, ceBehaviourNoID);
    CBehaviourProbe* pkSelfDeleting = new CBehaviourProbe(&kObject);
    pkSelfDeleting->m_kOnHide = [](CBehaviourProbe* pkThis) { delete pkThis; };
    kObject.SetInvisible(true);
    EXPECT_EQ(kObject.GetBehaviour(), nullptr);
    EXPECT_EQ(CBehaviourProbe::ms_iAlive, 0);

    CGUIObject* pkDoomed = new CGUIObject(nullptr, 0, 0, 10, 10, ceBehaviourNoID);
    CBehaviourProbe* pkKiller = new CBehaviourProbe(pkDoomed);
    pkKiller->m_kOnHide = [pkDoomed](CBehaviourProbe*) { delete pkDoomed; };
    pkDoomed->SetInvisible(true);  // deletes the object and so the decorator
    EXPECT_EQ(CBehaviourProbe::ms_iAlive, 0);
}

TEST_F(GuiBehaviourTest, LayouterBindsToOneObjectAndIsOwnedByIt)
{
    CGUIObject kFirst(nullptr, 0, 0, 10, 10, ceBehaviourNoID);
    CGUIObject kSecond(nullptr, 0, 0, 10, 10, ceBehaviourNoID);
    CLayouterProbe* pkLayouter = new CLayouterProbe(&kFirst);
    EXPECT_EQ(kFirst.GetLayouter(), pkLayouter);
    EXPECT_EQ(pkLayouter->GetAssociatedObject(), &kFirst);

    kSecond.SetLayouter(pkLayouter);
    EXPECT_EQ(pkLayouter->m_iInits, 1);
    EXPECT_EQ(pkLayouter->m_eLastInit, CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_EQ(kFirst.GetLayouter(), nullptr);
    EXPECT_EQ(kSecond.GetLayouter(), pkLayouter);
    EXPECT_EQ(CLayouterProbe::ms_iAlive, 1);

    // Geometry setters tell the layouter what changed; equal values do not.
    kSecond.SetWidth(20);
    EXPECT_EQ(pkLayouter->m_eLastInit, CGUILayouter::CHANGED_WIDTH);
    const int iInits = pkLayouter->m_iInits;
    kSecond.SetWidth(20);
    EXPECT_EQ(pkLayouter->m_iInits, iInits);

    // A new layouter replaces and deletes the old one; releasing deletes.
    kSecond.SetLayouter(new CLayouterProbe());
    EXPECT_EQ(CLayouterProbe::ms_iAlive, 1);
    kSecond.GetLayouter()->SetAssociatedObject(nullptr);
    EXPECT_EQ(CLayouterProbe::ms_iAlive, 0);
    EXPECT_EQ(kSecond.GetLayouter(), nullptr);

    // A layouter deleted directly leaves its object without one.
    delete new CLayouterProbe(&kFirst);
    EXPECT_EQ(kFirst.GetLayouter(), nullptr);
}

TEST_F(GuiBehaviourTest, CompositeRelaysItsChildrenOnResize)
{
    CGUICompositeObject kParent(nullptr, 0, 0, 100, 100, ceBehaviourNoID);
    CGUIObject* pkChild = new CGUIObject(&kParent, 0, 0, 10, 10, ceBehaviourNoID);
    CLayouterProbe* pkChildLayouter = new CLayouterProbe(pkChild);
    CLayouterProbe* pkOwnLayouter = new CLayouterProbe(&kParent);
    pkChildLayouter->m_iLayouts = pkOwnLayouter->m_iLayouts = 0;
    kParent.SetWidth(120);
    EXPECT_EQ(pkOwnLayouter->m_iLayouts, 1);
    EXPECT_EQ(pkChildLayouter->m_iLayouts, 1);
    kParent.SetWidth(120);
    EXPECT_EQ(pkChildLayouter->m_iLayouts, 1);
}

TEST(GuiBehaviourDefaults, EveryDefaultHandlerDeclines)
{
    CGUIBehaviour kPlain;
    const float v = 1.0f;
    const bool b = false;
    const unsigned int u = 0;
    const GUIKeyIdentifier_t k = static_cast<GUIKeyIdentifier_t>(0);
    EXPECT_FALSE(kPlain.DoClick(v, v) || kPlain.DoLongClick(v, v) || kPlain.DoDoubleClick(v, v) ||
                 kPlain.DoButtonDown(v, v) || kPlain.DoButtonUp(v, v) || kPlain.DoDrag(v, v, v, v) ||
                 kPlain.DoDragEnd(v, v) || kPlain.DoMouseEnter(v, v) || kPlain.DoMouseLeave(v, v) ||
                 kPlain.DoMouseMove(v, v) || kPlain.FocusPrevious(nullptr, b) || kPlain.FocusNext(nullptr, b) ||
                 kPlain.Decrease() || kPlain.Increase() || kPlain.DoKeyDown(k, u) || kPlain.DoKeyUp(k, u) ||
                 kPlain.DoChar(u, k, u) || kPlain.DoScroll(v, v, v, b) || kPlain.DoUserEvent(nullptr) ||
                 kPlain.DoScale(v));
}

} // namespace
