/*
 * Pairs one behaviour type with one shared command pointer; ExecuteCommand queues the command only
 * when the incoming event type equals the stored type. Clone copies both fields, so the original
 * and the clone refer to the same command. The stream holds the type as an int followed by the
 * command. Reading routes through SetCmdForBehaviour, so loading and setting up in code leave the
 * same state.
 */
#include "GUISingleCmdBehaviour.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUISingleCmdBehaviour::CGUISingleCmdBehaviour() : m_eBehaviourType(BT_DUMMY), m_pkCommand()
{
    SetXMLTag("GUISingleCmdBehaviour");
}

CGUISingleCmdBehaviour::CGUISingleCmdBehaviour(const CGUISingleCmdBehaviour& rkOther)
    : CGUICmdBehaviour(rkOther), m_eBehaviourType(rkOther.m_eBehaviourType), m_pkCommand(rkOther.m_pkCommand)
{
    SetXMLTag("GUISingleCmdBehaviour");
}

CGUISingleCmdBehaviour::~CGUISingleCmdBehaviour()
{
}

void CGUISingleCmdBehaviour::SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType)
{
    m_pkCommand = pkCommand;
    m_eBehaviourType = eBehaviourType;
}

void CGUISingleCmdBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    // Exact equality: an instance reacts to a single type, and any other type is ignored.
    if (eFromBehaviour == m_eBehaviourType)
    {
        Queue(m_pkCommand);
    }
}

CGUIBehaviourDecorator* CGUISingleCmdBehaviour::Clone() const
{
    return new CGUISingleCmdBehaviour(*this);
}

void CGUISingleCmdBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUI_SINGLE_CMD_BEHAVIOUR_CLASS_VERSION, 0);
    // The raw int goes through BehaviourTypeFromStream before use. The command follows it in the
    // stream, in the order WriteToStream writes them.
    const BehaviourType_t eType = BehaviourTypeFromStream(rkReader.ReadInt("BehaviourType"));
    CGUICommandPtr pkCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    // Nothing changes until both the type and the command have been read.
    SetCmdForBehaviour(pkCommand, eType);
}

void CGUISingleCmdBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_SINGLE_CMD,
                         GUI_SINGLE_CMD_BEHAVIOUR_CLASS_VERSION);
    // Written as a plain int under the literal tag that the reader uses.
    rkWriter.WriteInt(static_cast<int>(m_eBehaviourType), "BehaviourType");
    rkWriter.WriteCommandToFile(m_pkCommand);
    WriteStreamingFooter(bWriteClassID);
}
