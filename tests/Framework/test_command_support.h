// What the command tests share: a root object that records the API calls it
// receives, with the standard factory, dialog and resource files in memory,
// the resource wrappers, a scripted input media that never waits and the
// timer on the step-mode clock.
#ifndef ONDRIVEL_TEST_COMMAND_SUPPORT_H
#define ONDRIVEL_TEST_COMMAND_SUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "GUICommandHandler.h"
#include "GUIFactoryManager.h"
#include "GUIInputTestSupport.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUITestStreams.h"
#include "ResourceTestWrappers.h"

namespace CommandTest
{

/// An object ID from a plain number.
inline ObjectHandle_t Obj(int i)
{
    return static_cast<ObjectHandle_t>(i);
}

/// A root that records every DoCallAPI as "api(param)".
class CApiRoot : public TestSupport::CTestRoot
{
public:
    CApiRoot(float vWidth, float vHeight) : TestSupport::CTestRoot(vWidth, vHeight) {}
    void DoCallAPI(const Zov_String& kAPI, const Zov_String& kParam) override
    {
        m_kCalls.push_back(TestSupport::ToStd(kAPI) + "(" + TestSupport::ToStd(kParam) + ")");
    }
    std::vector<std::string> m_kCalls;
};

/// A 400 x 300 root (ID 0) with the standard factory, an XML reader, files
/// in memory (Files()), the resource wrappers of the resource tests (with
/// room for sounds), a scripted input media that never waits, and the timer
/// in step mode at 1000 ms.
class CCommandEnv
{
public:
    CCommandEnv()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        m_kScope.Snd().SetNOFSounds(4);
        m_pkMedia = new TestSupport::CScriptedInputMedia(true, CGUIInputMedia::Polling);
        m_pkMedia->m_bNeverWait = true;
        rkManager.SetInputMedia(m_pkMedia);
        m_pkRoot.reset(new CApiRoot(400, 300));
        Advance(1000);
    }
    ~CCommandEnv()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        // The root's end deletes the installed file system; the scope owns it.
        rkManager.SetFileSystem(nullptr);
        m_pkRoot.reset();
        rkManager.DeleteInputMedia();
        rkManager.DeleteAnimationHandler();
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteLocalisationHandler();
        rkManager.DeleteProperties();
        rkManager.DeleteTimer();
    }

    CApiRoot& Root() { return *m_pkRoot; }
    TestSupport::CResourceGfxWrap& Gfx() { return m_kScope.Gfx(); }
    TestSupport::CResourceSndWrap& Snd() { return m_kScope.Snd(); }
    TestSupport::CMemoryFileSys& Files() { return m_kScope.Files(); }
    CGUIResourceManager& Resources() { return m_kScope.Manager(); }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    CGUICommandHandler& Handler() { return GETCMDHDL; }

    /// Moves the clock on by uiMs.
    void Advance(unsigned int uiMs)
    {
        Timer().SetStepMode(true);
        if (uiMs != 0)
        {
            Timer().SetStepDuration(uiMs);
            Timer().NextTick();
        }
    }
    /// Moves the clock on by uiMs and runs one main-loop iteration.
    bool Loop(unsigned int uiMs = 0)
    {
        Advance(uiMs);
        return m_pkRoot->RunOnce();
    }
    /// Queues the command and runs one main-loop iteration.
    bool Run(const CGUICommandPtr& pkCommand)
    {
        Handler().Execute(pkCommand);
        return Loop();
    }
    /// A composite child of pkParent (the root for null).
    CGUICompositeObject* Composite(int iID, CGUICompositeObject* pkParent = nullptr, float x = 0, float y = 0,
                                   float w = 100, float h = 100)
    {
        return new CGUICompositeObject(pkParent != nullptr ? pkParent : m_pkRoot.get(), x, y, w, h,
                                       static_cast<ObjectHandle_t>(iID));
    }
    /// A plain child of pkParent (the root for null).
    CGUIObject* Object(int iID, CGUICompositeObject* pkParent = nullptr, float x = 0, float y = 0, float w = 50,
                       float h = 50)
    {
        return new CGUIObject(pkParent != nullptr ? pkParent : m_pkRoot.get(), x, y, w, h,
                              static_cast<ObjectHandle_t>(iID));
    }
    /// The object of the ID under the root, invisible ones included.
    CGUIObject* Find(int iID) { return m_pkRoot->GetObjectByID(static_cast<ObjectHandle_t>(iID), false); }

    /// Writes the dialog (then deleted) as the dialog file kName in memory.
    void WriteDialog(const std::string& kName, CGUIObject* pkDialog)
    {
        std::unique_ptr<CGUIObject> kDialog(pkDialog);
        std::unique_ptr<Zov_File> pkFile(
            Files().OpenPlatformFile(TestSupport::FromUTF8(kName.c_str()), FS_WRITEACCESS));
        CGUIStreamWriterXML kWriter;
        Resources().WriteDialogToFile(pkFile.get(), kDialog.get());
    }
    /// A file in memory with the given text.
    void WriteFile(const std::string& kName, const std::string& kText)
    {
        Files().m_kFiles[kName] = TestSupport::CMemoryFileSys::Bytes(kText.begin(), kText.end());
    }

private:
    TestSupport::CResourceTestScope<> m_kScope;
    CGUIStreamReaderXML m_kReader;
    TestSupport::CScriptedInputMedia* m_pkMedia;
    std::unique_ptr<CApiRoot> m_pkRoot;
};

/// A command loaded through the factory manager from XML text.
inline CGUICommandPtr ReadXML(const std::string& kText)
{
    return TestSupport::ReadXML(kText, [] { return TestSupport::Factories().LoadCommandFromStream(); });
}

/// The typed command behind the pointer (null for another class).
template <class T>
T* As(const CGUICommandPtr& pkCommand)
{
    return dynamic_cast<T*>(pkCommand.RawPtr());
}

} // namespace CommandTest

#endif // ONDRIVEL_TEST_COMMAND_SUPPORT_H
