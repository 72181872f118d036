// What an overlay of the demo (the menu's arrow, the profiler's box or its
// memory bar) would cover on a shown screen: the objects of the tree whose
// visible part meets the overlay's rectangle.
#ifndef ONDRIVEL_TEST_DEMO_COVERAGE_H
#define ONDRIVEL_TEST_DEMO_COVERAGE_H

#include <algorithm>
#include <string>

#include "DemoIDs.h"
#include "GUICompositeObject.h"
#include "Menu.h"

namespace TestSupport
{

/// Names (ID@x,y) the shown objects below pkObject, itself included, whose
/// part inside kClip and their parents' rectangles meets kArea; the menu is
/// passed over, and so are the objects that fill the whole 800 x 480 screen
/// (a dialog and its background) and the animation screen's picture strip
/// along the bottom edge, a decoration the memory bar lies on.
inline void CollectDemoCovered(const CGUIObject* pkObject, const CGUIRect& kClip, const CGUIRect& kArea,
                               std::string& rkHits)
{
    if (pkObject == nullptr || pkObject->IsInvisible() || dynamic_cast<const Menu*>(pkObject) != nullptr)
    {
        return;
    }
    const CGUIRect kRect = pkObject->GetAbsRect();
    const float vX1 = std::max(kRect.GetX1(), kClip.GetX1()), vY1 = std::max(kRect.GetY1(), kClip.GetY1());
    const float vX2 = std::max(vX1, std::min(kRect.GetX2(), kClip.GetX2()));
    const float vY2 = std::max(vY1, std::min(kRect.GetY2(), kClip.GetY2()));
    const bool bScreen = kRect.GetX1() <= 0.0f && kRect.GetY1() <= 0.0f && kRect.GetX2() >= 800.0f &&
                         kRect.GetY2() >= 480.0f;
    if (!bScreen && pkObject->GetID() != IMG_BOTTOMBAR && vX1 < kArea.GetX2() && kArea.GetX1() < vX2 &&
        vY1 < kArea.GetY2() && kArea.GetY1() < vY2)
    {
        rkHits += " " + std::to_string(pkObject->GetID()) + "@" + std::to_string(static_cast<int>(kRect.GetX1())) +
                  "," + std::to_string(static_cast<int>(kRect.GetY1()));
    }
    if (const CGUICompositeObject* pkComposite = dynamic_cast<const CGUICompositeObject*>(pkObject))
    {
        const CGUIRect kInner(vX1, vY1, vX2, vY2);
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
        {
            CollectDemoCovered(pkComposite->GetChild(i), kInner, kArea, rkHits);
        }
    }
}

/// The same for the whole screen: "" when nothing is covered.
inline std::string DemoCovered(const CGUIObject* pkObject, const CGUIRect& kArea)
{
    std::string kHits;
    CollectDemoCovered(pkObject, CGUIRect(0.0f, 0.0f, 800.0f, 480.0f), kArea, kHits);
    return kHits;
}

} // namespace TestSupport

#endif
