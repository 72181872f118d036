// Shared pieces of the check box, radio button and tab tests: the control
// fixture of the button tests with every standard image registered (16 x 16,
// each of its own colour), and the click road of the event handler in short
// (the pressed object's behaviour, the object, then up the parents while
// nobody handles the click).
#ifndef ONDRIVEL_TEST_CHECKS_SUPPORT_H
#define ONDRIVEL_TEST_CHECKS_SUPPORT_H

#include <string>
#include <vector>

#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIEventHandler.h"
#include "GUIRect.h"

#include "test_button_support.h"

namespace TestSupport
{

class CChecksTestBase : public CControlTestBase
{
protected:
    void SetUp() override
    {
        CControlTestBase::SetUp();
        m_kImages.AddAllStandard(16, 16);
        Gfx().ClearRecords();
    }
    void TearDown() override
    {
        SetVisualState(nullptr, false, false, false);
        CControlTestBase::TearDown();
    }
};

/// A click on pkPressed as the event handler delivers it: the pressed
/// object is set, then each object from it upwards (its behaviour first)
/// is offered DoClick until one returns true. True when one did.
inline bool ClickRoad(CGUIObject* pkPressed)
{
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    rkHandler.SetPressedObject(pkPressed, true);
    bool bHandled = false;
    for (CGUIObject* pkObject = pkPressed; pkObject != nullptr && !bHandled; pkObject = pkObject->GetParent())
    {
        if (pkObject->GetBehaviour() != nullptr)
        {
            bHandled = pkObject->GetBehaviour()->DoClick(-1.0f, -1.0f);
        }
        if (!bHandled)
        {
            bHandled = pkObject->DoClick(-1.0f, -1.0f);
        }
    }
    rkHandler.SetPressedObject(nullptr, true);
    return bHandled;
}

/// "x1 y1 x2 y2" of a rectangle.
inline std::string RectCorners(const CGUIRect& kRect)
{
    return Call("", kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2()).substr(1);
}

/// "x y w h" of an object's relative geometry.
inline std::string RelGeometry(const CGUIObject& rkObject)
{
    return Call("", rkObject.GetRelXPos(), rkObject.GetRelYPos(), rkObject.GetWidth(), rkObject.GetHeight()).substr(1);
}

} // namespace TestSupport

#endif // ONDRIVEL_TEST_CHECKS_SUPPORT_H
