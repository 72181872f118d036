// For tests of the standard animation classes: a root object of 400 x 300,
// the timer on its step-mode clock at 1000 ms and a fresh animation handler,
// with helpers that add plain objects, run the timer and describe an
// object's geometry.
#ifndef ONDRIVEL_TEST_ANIMATION_TREE_H
#define ONDRIVEL_TEST_ANIMATION_TREE_H

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUIInputTestSupport.h"

namespace TestSupport
{

/// "x,y wxh" of an object, and " hidden" when it is.
inline std::string Geometry(const CGUIObject& rkObject)
{
    char acText[96];
    std::snprintf(acText, sizeof(acText), "%g,%g %gx%g%s", rkObject.GetRelXPos(), rkObject.GetRelYPos(),
                  rkObject.GetWidth(), rkObject.GetHeight(), rkObject.IsInvisible() ? " hidden" : "");
    return acText;
}

class CAnimatedTreeTest : public ::testing::Test
{
protected:
    CAnimatedTreeTest() { CGUIComponentManager::GetInstance().DeleteAnimationHandler(); }
    ~CAnimatedTreeTest() override { CGUIComponentManager::GetInstance().DeleteAnimationHandler(); }

    /// A plain object without ID, a child of the root unless a parent is given.
    CGUIObject* Object(float x, float y, float w, float h, CGUICompositeObject* pkParent = nullptr, int iID = 0)
    {
        return new CGUIObject(pkParent != nullptr ? pkParent : &m_kEnv.Root(), x, y, w, h,
                              static_cast<ObjectHandle_t>(iID));
    }
    /// uiTotal ms in steps of uiStep ms, serving the timer after each.
    void Run(unsigned int uiTotal, unsigned int uiStep = 10)
    {
        for (unsigned int uiDone = 0; uiDone < uiTotal; uiDone += uiStep)
        {
            m_kEnv.Advance(uiStep);
            m_kEnv.Timer().Process();
        }
    }

    CInputTestEnv m_kEnv;
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_ANIMATION_TREE_H
