// Carousel whose children change: outside flow mode the degrees per child
// follow the number of children, so after an entry is added or removed the
// carousel must turn to where its selected child now stands. The selected
// child stays selected and in front (centred, largest, drawn last), at
// rest at once, during an easing at its end; a drag keeps the pointer's
// rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GUICarousel.h"

#include "test_wheel_support.h"

namespace
{

using TestSupport::CWheelTestBase;

/// How the children change.
enum CarouselChange_t
{
    CAROUSEL_REMOVE_FROM_END, ///< removed from the end down to uiTo children
    CAROUSEL_REMOVE_FIRST,    ///< the first child removed
    CAROUSEL_ADD_ONE          ///< one child appended
};

struct CarouselChangeCase
{
    const char* pcName;
    bool bFlow;
    unsigned int uiChildren;
    int iSelected;
    CarouselChange_t eChange;
    unsigned int uiTo;
    /// The index of the child in front afterwards, and whether it is the
    /// child selected before.
    int iFrontAfter;
    bool bSameChild;
};

class CarouselChildrenChange : public CWheelTestBase
{
protected:
    /// A horizontal 400 x 300 carousel, radius 100, seen from the side
    /// (tilt 90), perspective 0.5, of children 100 x 50; in flow mode 8
    /// entries to the circle.
    std::unique_ptr<CGUICarousel> Build(unsigned int uiChildren, bool bFlow)
    {
        std::unique_ptr<CGUICarousel> pkCarousel(new CGUICarousel(nullptr, 0, 0, 400, 300, NO_HANDLE));
        pkCarousel->SetRadius(100);
        pkCarousel->SetTiltAngle(90);
        pkCarousel->SetPerspectiveFactor(0.5f);
        pkCarousel->EnableFlowMode(bFlow);
        pkCarousel->SetNumberOfFlowModeEntries(8);
        for (unsigned int i = 0; i < uiChildren; ++i)
        {
            new CGUIObject(pkCarousel.get(), 0, 0, 100, 50, NO_HANDLE);
        }
        return pkCarousel;
    }
    /// The child drawn last among the visible ones.
    static const CGUIObject* DrawnLast(const CGUICarousel& rkCarousel)
    {
        const CGUIObject* pkLast = nullptr;
        for (ListNode<CGUIObject*>* pkNode = rkCarousel.GetDrawOrderList().GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            pkLast = pkNode->m_tValue->IsInvisible() ? pkLast : pkNode->m_tValue;
        }
        return pkLast;
    }
    /// The selected child stands in front: drawn last, centred, at the
    /// front scale 1.5, and the only focussable child (an easing ends
    /// within a tenth of a degree: 0.2 pixels at this radius).
    static void ExpectSelectedInFront(const CGUICarousel& rkCarousel)
    {
        const CGUIObject* pkSelected = rkCarousel.GetSelectedObject();
        ASSERT_NE(pkSelected, nullptr);
        EXPECT_EQ(DrawnLast(rkCarousel), pkSelected) << "the selected child is not drawn last";
        EXPECT_NEAR(pkSelected->GetRelXPos() + pkSelected->GetWidth() / 2.0f, 200.0f, 0.2f) << "not centred";
        EXPECT_NEAR(pkSelected->GetWidth(), 150.0f, 0.05f) << "not at the front's scale";
        for (unsigned int i = 0; i < rkCarousel.GetNumberOfChildren(); ++i)
        {
            EXPECT_EQ(rkCarousel.GetChild(i)->IsFocussable(), rkCarousel.GetChild(i) == pkSelected) << i;
        }
    }
    void Settle(CGUICarousel& rkCarousel)
    {
        for (int i = 0; i < 400 && rkCarousel.IsAnimating(); ++i)
        {
            Advance(CGUICarousel::EASING_INTERVAL);
        }
        EXPECT_FALSE(rkCarousel.IsAnimating());
    }
    static void Change(CGUICarousel& rkCarousel, CarouselChange_t eChange, unsigned int uiTo)
    {
        switch (eChange)
        {
        case CAROUSEL_REMOVE_FROM_END:
            while (rkCarousel.GetNumberOfChildren() > uiTo)
            {
                CGUIObject* pkLast = rkCarousel.GetChild(rkCarousel.GetNumberOfChildren() - 1);
                rkCarousel.RemoveObject(pkLast);
                delete pkLast;
            }
            break;
        case CAROUSEL_REMOVE_FIRST:
        {
            CGUIObject* pkFirst = rkCarousel.GetChild(0);
            rkCarousel.RemoveObject(pkFirst);
            delete pkFirst;
            break;
        }
        case CAROUSEL_ADD_ONE:
            new CGUIObject(&rkCarousel, 0, 0, 100, 50, NO_HANDLE);
            break;
        }
    }
};

const CarouselChangeCase s_akCarouselChanges[] = {
    {"FiveToTwoOnTheSecond", false, 5, 1, CAROUSEL_REMOVE_FROM_END, 2, 1, true},
    {"FiveToThreeOnTheThird", false, 5, 2, CAROUSEL_REMOVE_FROM_END, 3, 2, true},
    // The selected child leaves: the first one takes its place in front.
    {"TwoToOneOnTheSecond", false, 2, 1, CAROUSEL_REMOVE_FROM_END, 1, 0, false},
    {"FiveToFourOnTheLast", false, 5, 4, CAROUSEL_REMOVE_FROM_END, 4, 0, false},
    // A child before the selected one leaves: the selection moves with its child.
    {"FirstOfFiveLeavesOnTheFourth", false, 5, 3, CAROUSEL_REMOVE_FIRST, 0, 2, true},
    {"SixthAddedOnTheFourth", false, 5, 3, CAROUSEL_ADD_ONE, 0, 3, true},
    {"FlowFirstOfFiveLeavesOnTheFourth", true, 5, 3, CAROUSEL_REMOVE_FIRST, 0, 2, true},
    {"FlowFiveToOneOnTheThird", true, 5, 2, CAROUSEL_REMOVE_FROM_END, 1, 0, false},
};

} // namespace

TEST_F(CarouselChildrenChange, TheSelectedChildStaysInFrontAtRest)
{
    for (const CarouselChangeCase& rkCase : s_akCarouselChanges)
    {
        SCOPED_TRACE(rkCase.pcName);
        std::unique_ptr<CGUICarousel> pkCarousel = Build(rkCase.uiChildren, rkCase.bFlow);
        pkCarousel->JumpToObject(pkCarousel->GetChild(static_cast<unsigned int>(rkCase.iSelected)));
        const CGUIObject* pkBefore = pkCarousel->GetSelectedObject();
        ExpectSelectedInFront(*pkCarousel);
        Change(*pkCarousel, rkCase.eChange, rkCase.uiTo);
        EXPECT_FALSE(pkCarousel->IsAnimating()) << "at rest it stands on the child at once";
        EXPECT_EQ(pkCarousel->GetSelectedIndex(), rkCase.iFrontAfter);
        EXPECT_EQ(pkCarousel->GetSelectedObject() == pkBefore, rkCase.bSameChild);
        ExpectSelectedInFront(*pkCarousel);
    }
}

TEST_F(CarouselChildrenChange, AnEasingGoesOnToTheSelectedChildsNewAngle)
{
    // Easing from child 0 to child 3 of 5 (-216 degrees); one step on,
    // child 4 leaves: 4 children of 90 degrees, so the easing ends at -270.
    std::unique_ptr<CGUICarousel> pkCarousel = Build(5, false);
    pkCarousel->RotateToObject(pkCarousel->GetChild(3));
    Advance(CGUICarousel::EASING_INTERVAL);
    ASSERT_TRUE(pkCarousel->IsAnimating());
    Change(*pkCarousel, CAROUSEL_REMOVE_FROM_END, 4);
    EXPECT_EQ(pkCarousel->GetTargetAngle(), -270.0f);
    EXPECT_LE(std::fabs(pkCarousel->GetRotationAngle() - pkCarousel->GetTargetAngle()), 180.0f)
        << "the shorter way round";
    Settle(*pkCarousel);
    EXPECT_EQ(pkCarousel->GetSelectedIndex(), 3);
    ExpectSelectedInFront(*pkCarousel);
}

TEST_F(CarouselChildrenChange, ADragKeepsThePointersRotation)
{
    std::unique_ptr<CGUICarousel> pkCarousel = Build(5, false);
    pkCarousel->DoDrag(-20, 0, 0, 0);
    const float vDragged = pkCarousel->GetRotationAngle();
    ASSERT_NEAR(vDragged, -18.0f, 1e-4);
    Change(*pkCarousel, CAROUSEL_ADD_ONE, 0);
    EXPECT_EQ(pkCarousel->GetRotationAngle(), vDragged);
    // The run-out after the release settles on a child, in front.
    pkCarousel->DoDragEnd(0, 0);
    for (int i = 0; i < 400 && pkCarousel->IsAnimating(); ++i)
    {
        Advance(CGUICarousel::RUNOUT_INTERVAL);
    }
    ExpectSelectedInFront(*pkCarousel);
}
