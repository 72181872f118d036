// Shared pieces of the tests of the blend, icon and primitive buttons, the
// animated image and the image stack: the button tests' fixture with the
// timer on its step-mode clock, the recorded image blits in short form, an
// image list from IDs and the visible state children of a primitive button.
#ifndef ONDRIVEL_TEST_RICHBUTTONS_SUPPORT_H
#define ONDRIVEL_TEST_RICHBUTTONS_SUPPORT_H

#include <initializer_list>
#include <string>
#include <vector>

#include "GUIPrimitiveButton.h"
#include "GUITimer.h"

#include "test_button_support.h"

namespace TestSupport
{

/// An image list of the IDs, as an animated image or a stack takes it.
inline Zov_TArray<ImageResource_t> Frames(std::initializer_list<int> kIDs)
{
    Zov_TArray<ImageResource_t> aFrames(static_cast<unsigned int>(kIDs.size()));
    unsigned int i = 0;
    for (int iID : kIDs) aFrames[i++] = Img(iID);
    return aFrames;
}

/// The IDs of the button's visible children, e.g. "13".
inline std::string ShownChildren(const CGUIPrimitiveButton& rkButton)
{
    std::string kShown;
    for (unsigned int i = 0; const CGUIObject* pkChild = rkButton.GetChild(i); ++i)
    {
        if (!pkChild->IsInvisible()) kShown += (kShown.empty() ? "" : " ") + std::to_string(pkChild->GetID());
    }
    return kShown;
}

class CRichControlTestBase : public CControlTestBase
{
protected:
    void SetUp() override
    {
        CControlTestBase::SetUp();
        Timer().SetStepMode(true);
    }

    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    /// Lets uiSteps steps of uiMs pass on the virtual clock, serving the
    /// timer after each.
    void Tick(unsigned int uiMs, unsigned int uiSteps = 1)
    {
        for (unsigned int i = 0; i < uiSteps; ++i)
        {
            Timer().SetStepDuration(uiMs);
            Timer().NextTick();
            Timer().Process();
        }
    }
    /// The recorded image blits as "<id>@<alpha>", in order.
    std::vector<std::string> BlitAlphas()
    {
        std::vector<std::string> kResult;
        for (const std::string& rkBlit : Blits())
        {
            // "Blit id sx sy sw sh dx dy dw dh alpha angle cx cy"
            const std::vector<std::string> kFields = CallFields(rkBlit);
            kResult.push_back(kFields.size() > 10 ? kFields[1] + "@" + kFields[10] : rkBlit);
        }
        return kResult;
    }
    /// Draws the object with the records cleared first.
    template <class T>
    void Draw(T& rkObject)
    {
        Gfx().ClearRecords();
        rkObject.DoDraw();
    }
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_RICHBUTTONS_SUPPORT_H
