/*
 * Commands are reference-counted objects that also carry an ordered list of follow-up commands.
 * The delay and priority setters route through the command handler, so its lock and dirty flag
 * cover the change and its queues get re-sorted. ExecuteAdditionalCmds walks the follow-up list
 * recursively, with a static depth counter bounding the nesting. Streaming writes the entry count
 * and then one flag and one command per entry; reading takes them back in the same order.
 */
#include "GUICommand.h"

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

// One counter is shared by all commands, because nesting spans different command objects.
unsigned int CGUICommand::ms_uiAdditionalCmdDepth = 0;

bool operator>(const CGUICommandPtr& rkLeft, const CGUICommandPtr& rkRight)
{
    // A null left side is never greater, so null vs set gives false and set vs null gives true.
    if (!rkLeft)
    {
        return false;
    }
    if (!rkRight)
    {
        return true;
    }
    return rkLeft->GetPriority() > rkRight->GetPriority();
}

bool SamePriority(const CGUICommandPtr& rkLeft, const CGUICommandPtr& rkRight)
{
    if (!rkLeft || !rkRight)
    {
        // One null and one set pointer never share a priority.
        return !rkLeft && !rkRight;
    }
    return rkLeft->GetPriority() == rkRight->GetPriority();
}

CGUICommand::CGUICommand(unsigned int uiPriority, unsigned int uiTimeUntilFirstExecution, bool bFinished)
    : m_bIsFinished(bFinished), m_uiTimeUntilNextExecution(uiTimeUntilFirstExecution), m_uiPriority(uiPriority),
      m_uiCountedInPhase(0)
{
}

CGUICommand::~CGUICommand()
{
    m_kAdditionalCmds.RemoveAll();
}

void CGUICommand::SetTimeUntilNextExecution(unsigned int uiTime)
{
    // An unchanged value skips the handler and its lock.
    if (uiTime != m_uiTimeUntilNextExecution)
    {
        GETCMDHDL.SetTimeUntilNextExecution(this, uiTime);
    }
}

void CGUICommand::SetPriority(unsigned int uiPriority)
{
    if (uiPriority != m_uiPriority)
    {
        GETCMDHDL.SetPriority(this, uiPriority);
    }
}

void CGUICommand::AddAdditionalCmd(CGUICommandPtr pkCmd, bool bOneTime)
{
    m_kAdditionalCmds.AddAtEnd(AdditionalCmd_t(pkCmd, bOneTime));
}

void CGUICommand::RemoveAdditionalCmd(CGUICommandPtr pkCmd)
{
    // The safe iterator allows removal during the walk, so every matching entry goes in one pass.
    Zov_TSafeIterator<AdditionalCmd_t> kIter = m_kAdditionalCmds.GetBeginSafe();
    for (; kIter.IsInsideList(); ++kIter)
    {
        if (kIter.GetNode() != nullptr && kIter->m_pkCmd == pkCmd)
        {
            m_kAdditionalCmds.Remove(kIter);
        }
    }
}

void CGUICommand::RemoveAllAdditionalCmds()
{
    m_kAdditionalCmds.RemoveAll();
}

unsigned int CGUICommand::GetNumberOfAdditionalCmds() const
{
    return m_kAdditionalCmds.GetQuantity();
}

CGUICommandPtr CGUICommand::GetAdditionalCmd(const unsigned int& uiIndex) const
{
    unsigned int uiPos = 0;
    // A linear walk; index 2 in a five-entry list yields the third entry's command.
    for (ListNode<AdditionalCmd_t>* pkNode = m_kAdditionalCmds.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++uiPos)
    {
        if (uiPos == uiIndex)
        {
            return pkNode->m_tValue.m_pkCmd;
        }
    }
    return CGUICommandPtr();
}

namespace
{
/// Counts one nesting level for as long as it lives, also when an
/// exception leaves the level.
class CDepthScope
{
public:
    // The destructor undoes the increment on every exit path, normal return and thrown exception
    // alike.
    explicit CDepthScope(unsigned int& ruiDepth) : m_ruiDepth(ruiDepth) { ++m_ruiDepth; }
    ~CDepthScope() { --m_ruiDepth; }

private:
    unsigned int& m_ruiDepth;
};
} // namespace

void CGUICommand::ExecuteAdditionalCmds()
{
    if (m_kAdditionalCmds.IsEmpty())
    {
        return;
    }
    // With the limit 32, the 33rd nested level logs once and returns without running its entries.
    if (ms_uiAdditionalCmdDepth >= MAX_ADDITIONAL_CMD_DEPTH)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUICommand::ExecuteAdditionalCmds: Additional commands nested deeper "
                                           "than ") +
                                    Zov_String(MAX_ADDITIONAL_CMD_DEPTH) +
                                    " levels (a command chain that contains itself?). The rest of the chain "
                                    "is skipped.\n");
        return;
    }
    CDepthScope kDepth(ms_uiAdditionalCmdDepth);

    Zov_TSafeIterator<AdditionalCmd_t> kIter = m_kAdditionalCmds.GetBeginSafe();
    for (; kIter.IsInsideList(); ++kIter)
    {
        if (kIter.GetNode() == nullptr)
        {
            continue;
        }
        // A copy: its reference keeps the command alive even when its own
        // Do removes the entry from this list.
        const AdditionalCmd_t kEntry = *kIter;
        if (kEntry.m_pkCmd)
        {
            kEntry.m_pkCmd->Do();
            // A finished command recurses here, which is where the depth grows. An unfinished one
            // is queued through Execute and runs in later phases instead.
            if (kEntry.m_pkCmd->IsFinished())
            {
                kEntry.m_pkCmd->ExecuteAdditionalCmds();
            }
            else
            {
                GETCMDHDL.Execute(kEntry.m_pkCmd);
            }
        }
        // The node check matters because the entry may already have been removed by the command's
        // own Do.
        if (kEntry.m_bExecOneTime && kIter.GetNode() != nullptr)
        {
            m_kAdditionalCmds.Remove(kIter);
        }
    }
}

void CGUICommand::WriteToStream(bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Layout: header, entry count, then each entry's one-time flag followed by its command, and
    // finally the footer.
    WriteStreamingHeader(false, XMLTAG_COMMANDCLASSID, 0, GUICOMMAND_CLASS_VERSION);
    rkWriter.WriteInt(static_cast<int>(m_kAdditionalCmds.GetQuantity()), XMLTAG_ADDITIONALCMDCOUNT);
    for (ListNode<AdditionalCmd_t>* pkNode = m_kAdditionalCmds.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        rkWriter.WriteBool(pkNode->m_tValue.m_bExecOneTime, XMLTAG_REMOVE_AFTER_EXECUTION);
        rkWriter.WriteCommandToFile(pkNode->m_tValue.m_pkCmd);
    }
    WriteStreamingFooter(false);
}

void CGUICommand::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUICOMMAND_CLASS_VERSION, GUICOMMAND_CLASS_MINVERSION);
    // The count read here drives a loop that mirrors the write order exactly.
    const int iCount = rkReader.ReadInt(XMLTAG_ADDITIONALCMDCOUNT);
    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (int i = 0; i < iCount; ++i)
    {
        const bool bOneTime = rkReader.ReadBool(XMLTAG_REMOVE_AFTER_EXECUTION);
        CGUICommandPtr pkCmd = rkFactoryManager.LoadCommandFromStream();
        // A command the factory returns as none is dropped; its flag was already read, so the
        // stream stays aligned for the next entry.
        if (pkCmd)
        {
            AddAdditionalCmd(pkCmd, bOneTime);
        }
    }
}
