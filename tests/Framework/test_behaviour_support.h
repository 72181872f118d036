// Shared by the behaviour tests: a streamable command that journals its
// name when it runs, the factory that loads it, and a fixture with a root
// object, scripted input and the timer's step-mode clock.
#ifndef ONDRIVEL_TEST_BEHAVIOUR_SUPPORT_H
#define ONDRIVEL_TEST_BEHAVIOUR_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUICommandHandler.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIInputTestSupport.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "ZovStringText.h"

namespace BehaviourTest
{

typedef std::vector<std::string> Journal;

/// Class ID of the named command in streams.
const int ciNamedCmdID = 91;

/// Journals its name into the journal that the fixture installs (none
/// outside a fixture) and counts its live instances; streams its name.
class CNamedCmd : public CGUICommand
{
public:
    explicit CNamedCmd(const std::string& kName = std::string()) : CGUICommand(0, 0, true), m_kName(kName)
    {
        SetXMLTag("NamedCmd");
        ++Alive();
    }
    ~CNamedCmd() override { --Alive(); }
    void Do() override
    {
        if (JournalOfRuns() != nullptr) JournalOfRuns()->push_back(m_kName);
    }
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, ciNamedCmdID, 1);
        CGUIStreamWriter::GetInstance().WriteString(Zov_String(m_kName.c_str()), "Name");
        CGUICommand::WriteToStream(false);
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        m_kName = TestSupport::ToStd(CGUIStreamReader::GetInstance().ReadString("Name"));
        CGUICommand::ReadFromStream();
    }
    std::string m_kName;

    static int& Alive()
    {
        static int iAlive = 0;
        return iAlive;
    }
    static Journal*& JournalOfRuns()
    {
        static Journal* pkJournal = nullptr;
        return pkJournal;
    }
};

/// The name of a command held by a behaviour; "-" for none.
inline std::string NameOf(const CGUICommandPtr& pkCommand)
{
    const CNamedCmd* pkNamed = dynamic_cast<const CNamedCmd*>(pkCommand.RawPtr());
    return pkNamed != nullptr ? pkNamed->m_kName : std::string(pkCommand ? "?" : "-");
}

/// Loads the named command.
class CNamedCmdFactory : public CGUIFactory
{
public:
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        return static_cast<int>(eID) == ciNamedCmdID ? new CNamedCmd() : nullptr;
    }
};

/// A root object with scripted input on the step-mode clock, the standard
/// factory and the named command's factory, and the journal of the commands
/// that ran. Every command is gone at the end.
class BehaviourFixture : public ::testing::Test
{
protected:
    BehaviourFixture()
    {
        CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
        rkFactories.AddUserFactory(new CNamedCmdFactory(), true);
        CNamedCmd::JournalOfRuns() = &m_kRan;
    }
    ~BehaviourFixture() override { CNamedCmd::JournalOfRuns() = nullptr; }

    CGUICommandPtr Cmd(const std::string& kName) { return CGUICommandPtr(new CNamedCmd(kName)); }
    /// One main-loop pass: queued commands run.
    void Pass() { m_kEnv.Idle(); }
    /// Runs what is queued and returns the journal, which starts anew.
    Journal Ran()
    {
        Pass();
        Journal kRan;
        kRan.swap(m_kRan);
        return kRan;
    }
    unsigned int Queued() { return GETCMDHDL.GetNumberOfQueuedCommands(); }

    TestSupport::CInputTestEnv m_kEnv;
    Journal m_kRan;
};

} // namespace BehaviourTest

#endif // ONDRIVEL_TEST_BEHAVIOUR_SUPPORT_H
