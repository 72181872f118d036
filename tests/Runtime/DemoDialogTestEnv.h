// One of the demo's dialogs, built by the demo's GUI generator, under a test
// root, with resource files served from memory and the timer on its
// step-mode clock: the screen classes are tested on the dialog the demo
// ships, not on a copy of its objects.
#ifndef ONDRIVEL_TEST_DEMO_DIALOG_TEST_ENV_H
#define ONDRIVEL_TEST_DEMO_DIALOG_TEST_ENV_H

#include <memory>

#include "DemoDialogs.h"
#include "DemoIDs.h"
#include "GUIAnimationHandler.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUITestWrappers.h"
#include "GUITimer.h"
#include "ResourceTestWrappers.h"

namespace DemoTest
{

/// Images recorded as the resource tests do, on the demo's RGB565 screen
/// (a video needs the screen's pixel size for its frames).
class CDemoGfxWrap : public TestSupport::CResourceGfxWrap
{
public:
    CDemoGfxWrap() { m_eScreenFormat = CGUICommonEnums::RGB_565; }
};

class CDemoDialogEnv
{
public:
    /// The root with the dialog eDialog as its only child (none for an ID
    /// that is no dialog of the demo), the timer at 1000 ms.
    explicit CDemoDialogEnv(ObjectHandle_t eDialog = NO_HANDLE)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.GetResourceManager().KeepDynamicGeneralResources(true);
        m_pkRoot.reset(new TestSupport::CTestRoot(DemoGUI::DIALOG_WIDTH, DemoGUI::DIALOG_HEIGHT));
        Timer().SetStepMode(true);
        Advance(1000);
        if (CGUICompositeObject* pkDialog = DemoGUI::BuildDialog(eDialog))
        {
            m_pkRoot->AddObject(pkDialog);
        }
    }
    ~CDemoDialogEnv()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        // The root's end deletes the installed services; the memory file
        // system belongs to the scope.
        rkManager.SetFileSystem(nullptr);
        m_pkRoot.reset();
        rkManager.DeleteAnimationHandler();
        rkManager.DeleteCommandHandler();
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteTimer();
    }

    TestSupport::CTestRoot& Root() { return *m_pkRoot; }
    /// The object with this ID in the tree (invisible ones too) if it is a T.
    template <class T = CGUIObject>
    T* Find(ObjectHandle_t eID)
    {
        return dynamic_cast<T*>(m_pkRoot->GetObjectByID(eID, false));
    }
    /// Deletes the object with this ID (a test of a dialog without it).
    void Remove(ObjectHandle_t eID) { delete Find(eID); }

    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    CGUIAnimationHandler& Animations() { return CGUIComponentManager::GetInstance().GetAnimationHandler(); }
    CGUIResourceManager& Resources() { return m_kScope.Manager(); }
    TestSupport::CMemoryFileSys& Files() { return m_kScope.Files(); }

    /// Lets uiMs pass in one step and serves the timer's callbacks.
    void Advance(unsigned int uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
        Timer().Process();
    }
    /// Lets uiMs pass in steps of uiStep ms.
    void Run(unsigned int uiMs, unsigned int uiStep = 10)
    {
        for (unsigned int t = 0; t < uiMs; t += uiStep)
        {
            Advance(uiStep);
        }
    }

private:
    TestSupport::CResourceTestScope<CDemoGfxWrap> m_kScope;
    std::unique_ptr<TestSupport::CTestRoot> m_pkRoot;
};

} // namespace DemoTest

#endif // ONDRIVEL_TEST_DEMO_DIALOG_TEST_ENV_H
