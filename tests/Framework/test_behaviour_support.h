// Shared by the behaviour tests: a fixture with a root object, scripted
// input and the timer's step-mode clock, whose factories load the standard
// classes and the kit's counting command.
#ifndef ONDRIVEL_TEST_BEHAVIOUR_SUPPORT_H
#define ONDRIVEL_TEST_BEHAVIOUR_SUPPORT_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "GUIControlTestHelpers.h"
#include "GUIFactoryManager.h"
#include "GUIInputTestSupport.h"
#include "GUIStandardFactory.h"

namespace BehaviourTest
{

using TestSupport::CCountingCommand;
typedef NSmartPtr::SharedPtr<CCountingCommand> CountingPtr;

/// "#<tag>" of a counting command, "-" for none.
inline std::string NameOf(const CGUICommandPtr& pkCommand)
{
    const CCountingCommand* pkCounting = dynamic_cast<const CCountingCommand*>(pkCommand.RawPtr());
    return pkCounting != nullptr ? "#" + std::to_string(pkCounting->m_iTag) : std::string(pkCommand ? "?" : "-");
}

/// How often each command ran, e.g. "1 0".
inline std::string Runs(std::initializer_list<CountingPtr> kCommands)
{
    std::string kRuns;
    for (const CountingPtr& pkCommand : kCommands)
    {
        kRuns += (kRuns.empty() ? "" : " ") + std::to_string(pkCommand->m_uiDone);
    }
    return kRuns;
}

class BehaviourFixture : public ::testing::Test
{
protected:
    BehaviourFixture()
    {
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        TestSupport::CKitFactory::Install();
    }

    static CountingPtr Cmd(int iTag) { return CCountingCommand::Make(iTag); }
    /// One main-loop pass: the queued commands run.
    void Pass() { m_kEnv.Idle(); }

    TestSupport::CInputTestEnv m_kEnv;
};

} // namespace BehaviourTest

#endif // ONDRIVEL_TEST_BEHAVIOUR_SUPPORT_H
