// Centre-focus container: the damped approach step by step, late steps,
// an axis without inertia, the jump; drags turned into four-way focus
// moves; focus changes that choose the centre object, with and without the
// immediate-children switch; a centre object that is destroyed; streams of
// both class versions, refused versions and cut streams.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GUICenterFocusContainer.h"
#include "GUIStandardFactory.h"
#include "GUIStreamWriter.h"

#include "GUIInputTestSupport.h"
#include "GUITestStreams.h"

namespace
{

using namespace TestSupport;

/// A root of 400 x 300 holding a strip (800 x 100 at 0, 0) of eight
/// focussable items 60 x 50, 80 apart from x 0 on, at y 25; the focus
/// point at (200, 50) of the root.
class CenterFocus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkStrip = new CGUICenterFocusContainer(&m_kEnv.Root(), 0, 0, 800, 100, 200, 50,
                                                 static_cast<ObjectHandle_t>(5));
        for (int i = 0; i < 8; ++i)
        {
            m_apkItems.push_back(
                new CGUIObject(m_pkStrip, 80.0f * i, 25, 60, 50, static_cast<ObjectHandle_t>(10 + i)));
        }
        m_kEnv.Layout();
    }
    CGUIEventHandler& Handler() { return m_kEnv.Handler(); }
    /// How far the centre of the item lies from the focus point.
    float RestX(int i) const
    {
        return m_pkStrip->GetFocusCenterCurrentAbsX() - (m_apkItems[i]->GetCurrentAbsXPos() + 30.0f);
    }
    float RestY(int i) const
    {
        return m_pkStrip->GetFocusCenterCurrentAbsY() - (m_apkItems[i]->GetCurrentAbsYPos() + 25.0f);
    }

    CInputTestEnv m_kEnv;
    CGUICenterFocusContainer* m_pkStrip = nullptr;
    std::vector<CGUIObject*> m_apkItems;
};

TEST_F(CenterFocus, TheStripApproachesTheFocusPointByTheInertia)
{
    // Item 4's centre lies 150 right of the focus point: a fifteenth of the
    // way per period.
    m_pkStrip->SetCenterObject(m_apkItems[4]);
    ASSERT_EQ(RestX(4), -150.0f);
    ASSERT_TRUE(m_pkStrip->IsAnimating());
    m_pkStrip->DoAnimate(1);
    EXPECT_FLOAT_EQ(m_pkStrip->GetRelXPos(), -10.0f);
    m_pkStrip->DoAnimate(1);
    EXPECT_NEAR(m_pkStrip->GetRelXPos(), -19.3333f, 1e-3);
    float vLastRest = 0;
    int iSteps = 2;
    while (m_pkStrip->IsAnimating() && iSteps < 1000)
    {
        vLastRest = RestX(4);
        m_pkStrip->DoAnimate(1);
        ++iSteps;
    }
    EXPECT_LE(std::fabs(vLastRest), 0.375f) << "the approach ends at a remainder of 0.375 at most";
    EXPECT_GT(std::fabs(vLastRest) * 15.0f / 14.0f, 0.375f) << "and not a step later";
    EXPECT_EQ(RestX(4), 0.0f) << "with a snap onto the exact position";
    EXPECT_EQ(m_pkStrip->GetRelYPos(), 0.0f);

    // Steps that come late by the inertia or more cover the whole way.
    for (float vTimes : {15.0f, 40.0f})
    {
        m_pkStrip->SetCenterObject(m_apkItems[vTimes < 20 ? 1 : 6]);
        m_pkStrip->DoAnimate(vTimes);
        EXPECT_EQ(RestX(vTimes < 20 ? 1 : 6), 0.0f) << vTimes;
        EXPECT_TRUE(m_pkStrip->IsAnimating()) << "ended by the next step";
        m_pkStrip->DoAnimate(1);
        EXPECT_FALSE(m_pkStrip->IsAnimating());
    }
}

TEST_F(CenterFocus, AnAxisWithoutInertiaStaysAndLeavesTheEndToTheOther)
{
    m_pkStrip->SetInertia(0, 15);
    m_pkStrip->SetFocusCenter(200, 80);
    m_pkStrip->SetCenterObject(m_apkItems[4]);
    ASSERT_EQ(RestY(4), 30.0f);
    int iSteps = 0;
    while (m_pkStrip->IsAnimating() && iSteps < 1000)
    {
        m_pkStrip->DoAnimate(1);
        ++iSteps;
        EXPECT_EQ(m_pkStrip->GetRelXPos(), 0.0f);
    }
    // 30 x (14 / 15)^n <= 0.375 first for n = 64; one more step snaps.
    EXPECT_EQ(iSteps, 65);
    EXPECT_EQ(RestY(4), 0.0f);
    EXPECT_EQ(RestX(4), -150.0f);

    // The jump puts the centre on the point on both axes, whatever the inertia.
    m_pkStrip->SetCenterObject(m_apkItems[6]);
    m_pkStrip->JumpToCenterObject();
    EXPECT_EQ(RestX(6), 0.0f);
    EXPECT_EQ(RestY(6), 0.0f);
    EXPECT_FALSE(m_pkStrip->IsAnimating());
}

TEST_F(CenterFocus, DragsMoveTheFocusAndTheFocusMovesTheStrip)
{
    EXPECT_EQ(m_pkStrip->GetHorizontalDragSensitivity(), 30u);
    ASSERT_TRUE(m_apkItems[1]->RequestFocus());
    EXPECT_EQ(m_pkStrip->GetCenterObject(), m_apkItems[1]) << "the focused child is centred";
    EXPECT_FALSE(m_pkStrip->IsStopFocus());

    // 75 to the left: two moves to the right, 15 left over.
    EXPECT_TRUE(m_pkStrip->DoDrag(-40, 0, 160, 50));
    EXPECT_TRUE(m_pkStrip->IsStopFocus()) << "during the drag";
    EXPECT_TRUE(m_pkStrip->DoDrag(-35, 0, 125, 50));
    EXPECT_EQ(m_pkStrip->GetTotalDragX(), -15.0f);
    EXPECT_EQ(Handler().GetFocussedObject(), m_apkItems[3]);
    EXPECT_EQ(m_pkStrip->GetCenterObject(), m_apkItems[3]);
    EXPECT_TRUE(m_pkStrip->DoDragEnd(125, 50));
    EXPECT_FALSE(m_pkStrip->IsStopFocus()) << "restored";
    EXPECT_FALSE(m_pkStrip->DoDragEnd(125, 50)) << "no drag in progress";

    // Back to the right: a move to the left per 30.
    m_pkStrip->DoDrag(31, 0, 0, 0);
    EXPECT_EQ(Handler().GetFocussedObject(), m_apkItems[2]);
    m_pkStrip->DoDragEnd(0, 0);

    // Horizontal first, then vertical: a strip without horizontal moves
    // keeps the drag; without any it does not take the drag.
    m_pkStrip->SetDragSensitivity(0, 30);
    EXPECT_EQ(m_pkStrip->GetVerticalDragSensitivity(), 30u);
    EXPECT_TRUE(m_pkStrip->DoDrag(-75, 0, 0, 0));
    EXPECT_EQ(m_pkStrip->GetTotalDragX(), -75.0f);
    EXPECT_EQ(Handler().GetFocussedObject(), m_apkItems[2]);
    m_pkStrip->DoDragEnd(0, 0);
    m_pkStrip->SetDragSensitivity(0, 0);
    EXPECT_FALSE(m_pkStrip->DoDrag(-75, 0, 0, 0));
    m_pkStrip->DoDragEnd(0, 0);
}

/// A child that counts the four-way searches reaching it: each focus move
/// of a drag visits every child of the strip once.
class CVisitCounter : public CGUIObject
{
public:
    using CGUIObject::CGUIObject;
    bool FourWayNext(FourWayFocus_t eDirection) override
    {
        ++m_uiVisits;
        return CGUIObject::FourWayNext(eDirection);
    }
    unsigned int m_uiVisits = 0;
};

TEST_F(CenterFocus, DragsFarOutMoveTheFocusAFewTimesAndEnd)
{
    // Not focussable itself, so the strip keeps its eight objects to focus.
    CVisitCounter* pkCounter = new CVisitCounter(m_pkStrip, 0, 80, 10, 10, NO_HANDLE);
    pkCounter->SetFocussable(false);
    m_kEnv.Layout();
    ASSERT_TRUE(m_apkItems[1]->RequestFocus());

    // A press and one move to x 2,000,000,000 through the event handler:
    // far beyond the distance where adding 30 changes a float any more.
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 100, 50));
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 2000000000, 50));
    EXPECT_EQ(pkCounter->m_uiVisits, 8u) << "a move per object to focus, no more";
    EXPECT_EQ(Handler().GetFocussedObject(), m_apkItems[0]);
    // The delta 1,999,999,900 as a float is 1,999,999,872 = 66,666,662 x 30
    // + 12: the moves use up all but the rest.
    EXPECT_EQ(m_pkStrip->GetTotalDragX(), 12.0f);
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 2000000000, 50));

    // Infinite deltas, and a sensitivity of 1 where 3.4e7 is already too far.
    m_pkStrip->SetDragSensitivity(1, 1);
    pkCounter->m_uiVisits = 0;
    EXPECT_TRUE(m_pkStrip->DoDrag(-INFINITY, 0, 0, 0));
    EXPECT_EQ(pkCounter->m_uiVisits, 8u);
    EXPECT_EQ(Handler().GetFocussedObject(), m_apkItems[7]);
    EXPECT_EQ(m_pkStrip->GetTotalDragX(), 0.0f) << "used up";
    EXPECT_TRUE(m_pkStrip->DoDrag(0, 4e7f, 0, 0));
    EXPECT_EQ(pkCounter->m_uiVisits, 16u);
    EXPECT_EQ(m_pkStrip->GetTotalDragY(), 1.0f);
    EXPECT_TRUE(m_pkStrip->DoDrag(NAN, 0, 0, 0));
    EXPECT_EQ(pkCounter->m_uiVisits, 16u);
    EXPECT_EQ(m_pkStrip->GetTotalDragX(), 0.0f);
    m_pkStrip->DoDragEnd(0, 0);
}

TEST_F(CenterFocus, OnlyChildrenCountWithTheImmediateChildrenSwitch)
{
    CGUICompositeObject* pkGroup = new CGUICompositeObject(m_pkStrip, 10, 80, 60, 20, NO_HANDLE);
    CGUIObject* pkGrandchild = new CGUIObject(pkGroup, 0, 0, 60, 20, NO_HANDLE);
    m_pkStrip->SetCenterOnImmediateChildrenOnly(true);
    ASSERT_TRUE(pkGrandchild->RequestFocus());
    EXPECT_EQ(m_pkStrip->GetCenterObject(), nullptr);
    ASSERT_TRUE(m_apkItems[2]->RequestFocus());
    EXPECT_EQ(m_pkStrip->GetCenterObject(), m_apkItems[2]);
    m_pkStrip->SetCenterOnImmediateChildrenOnly(false);
    ASSERT_TRUE(pkGrandchild->RequestFocus());
    EXPECT_EQ(m_pkStrip->GetCenterObject(), pkGrandchild);
    // Objects outside the strip are no centre objects.
    m_pkStrip->SetCenterObject(&m_kEnv.Root());
    EXPECT_EQ(m_pkStrip->GetCenterObject(), pkGrandchild);
}

TEST_F(CenterFocus, ADestroyedCentreObjectStopsTheApproach)
{
    m_pkStrip->SetCenterObject(m_apkItems[6]);
    m_pkStrip->DoAnimate(1);
    const float vX = m_pkStrip->GetRelXPos();
    delete m_apkItems[6];
    EXPECT_EQ(m_pkStrip->GetCenterObject(), nullptr);
    EXPECT_TRUE(m_pkStrip->IsAnimating());
    m_pkStrip->DoAnimate(1);
    EXPECT_FALSE(m_pkStrip->IsAnimating());
    EXPECT_EQ(m_pkStrip->GetRelXPos(), vX);
}

TEST_F(CenterFocus, CopiesTakeTheSettingsButNoCentreObject)
{
    m_pkStrip->SetInertia(4, 5);
    m_pkStrip->SetDragSensitivity(7, 8);
    m_pkStrip->SetCenterObject(m_apkItems[2]);
    CGUICenterFocusContainer kCopy(*m_pkStrip);
    CGUICenterFocusContainer kAssigned;
    kAssigned = *m_pkStrip;
    for (CGUICenterFocusContainer* pk : {&kCopy, &kAssigned})
    {
        EXPECT_EQ(pk->GetInertiaY(), 5.0f);
        EXPECT_EQ(pk->GetHorizontalDragSensitivity(), 7u);
        EXPECT_EQ(pk->GetFocusCenterRelX(), 200.0f);
        EXPECT_EQ(pk->GetCenterObject(), nullptr);
        EXPECT_EQ(pk->GetNumberOfChildren(), 0u);
        pk->DoAnimate(1);
        EXPECT_FALSE(pk->IsAnimating());
    }
}

class CenterFocusStream : public CenterFocus
{
protected:
    void SetUp() override
    {
        CenterFocus::SetUp();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        m_pkStrip->SetCenterOnImmediateChildrenOnly(true);
        m_pkStrip->SetInertia(7.5f, 0);
        m_pkStrip->SetFocusCenter(123.5f, -4);
        m_pkStrip->SetDragSensitivity(25, 40);
    }
    static void ExpectConfigured(const CGUICenterFocusContainer& rk)
    {
        EXPECT_TRUE(rk.GetCenterOnImmediateChildrenOnly());
        EXPECT_EQ(rk.GetInertiaX(), 7.5f);
        EXPECT_EQ(rk.GetInertiaY(), 0.0f);
        EXPECT_EQ(rk.GetFocusCenterRelX(), 123.5f);
        EXPECT_EQ(rk.GetFocusCenterRelY(), -4.0f);
        EXPECT_EQ(rk.GetHorizontalDragSensitivity(), 25u);
        EXPECT_EQ(rk.GetVerticalDragSensitivity(), 40u);
        EXPECT_EQ(rk.GetNumberOfChildren(), 8u);
        EXPECT_EQ(rk.GetCenterObject(), nullptr) << "not streamed";
    }
};

TEST_F(CenterFocusStream, RoundTripsAndReadsVersionTwo)
{
    RoundTripAllForms(*m_pkStrip, [](const CGUICenterFocusContainer&, CGUICenterFocusContainer& b) {
        ExpectConfigured(b);
    });
    // Version 2: the fields first, without comment tags.
    const std::string kXML = WriteStream(XMLForm(), [&] {
        CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
        w.WriteCommentTag("GUICenterFocusContainer");
        w.WriteInt(-30, "ControlClassID");
        w.WriteInt(2, "ClassVersion");
        w.WriteBool(true, "CenterOnChildrenOnly");
        w.WriteFloat(7.5f, "InertiaX");
        w.WriteFloat(0, "InertiaY");
        w.WriteFloat(123.5f, "CenterX");
        w.WriteFloat(-4, "CenterY");
        w.WriteInt(40, "VerticalDragSensitivity");
        w.WriteInt(25, "HorizontalDragSensitivity");
        m_pkStrip->CGUICompositeObject::WriteToStream(false);
        w.WriteCommentTag("/GUICenterFocusContainer");
    });
    std::unique_ptr<CGUICenterFocusContainer> pkRead = ReadXML(kXML, &LoadControl<CGUICenterFocusContainer>);
    ASSERT_TRUE(pkRead);
    ExpectConfigured(*pkRead);

    const std::string kCurrent = WriteXML(*m_pkStrip);
    ExpectVersionRefused(WithClassVersion(kCurrent, 4), &LoadControl<CGUICenterFocusContainer>,
                         VersionRefusedTrace("GUICenterFocusContainer", 3, 4));
    ExpectVersionRefused(WithClassVersion(kCurrent, 1), &LoadControl<CGUICenterFocusContainer>,
                         VersionRefusedTrace("GUICenterFocusContainer", 3, 1, 2));
    CutObjectAfterEveryElement(*m_pkStrip);
}

} // namespace
