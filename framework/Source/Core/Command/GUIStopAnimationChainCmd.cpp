/*
 * Holds a chain ID and a stop-all flag and streams both in a fixed order. Do either stops every
 * chain of the animation handler or only the chain with the stored ID.
 */
#include "GUIStopAnimationChainCmd.h"

#include "GUIAnimationHandler.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUIStopAnimationChainCmd::CGUIStopAnimationChainCmd()
    : CGUICommand(0, 0, true), m_eAnimationChainID(static_cast<AnimationHandle_t>(0)), m_bStopAllChains(false)
{
    SetXMLTag("GUIStopAnimationChainCmd");
}

void CGUIStopAnimationChainCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(STOPANIMATIONCHAIN_CMD_CLASSVERSION, 0);
    const AnimationHandle_t eID = rkReader.ReadAnimationChainID(XMLTAG_ANIMATIONCHAINID);
    // The flag follows the ID, in the same order WriteToStream writes them.
    const bool bStopAll = rkReader.ReadBool(XMLTAG_STOPALLCHAINS);
    // Members are assigned only after the base class part has been read.
    CGUICommand::ReadFromStream();
    m_eAnimationChainID = eID;
    m_bStopAllChains = bStopAll;
}

void CGUIStopAnimationChainCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_STOP_ANIMATIONCHAIN,
                         STOPANIMATIONCHAIN_CMD_CLASSVERSION);
    rkWriter.WriteAnimationChainID(m_eAnimationChainID, XMLTAG_ANIMATIONCHAINID);
    rkWriter.WriteBool(m_bStopAllChains, XMLTAG_STOPALLCHAINS);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIStopAnimationChainCmd::Do()
{
    CGUIAnimationHandler& rkHandler = GETANIMATIONHDL;
    // The flag takes precedence. For example, with the flag set and ID 3, all chains stop and the
    // ID is not used.
    if (m_bStopAllChains)
    {
        rkHandler.StopAllAnimationChains();
    }
    else
    {
        rkHandler.StopAnimationChain(static_cast<unsigned int>(m_eAnimationChainID));
    }
}
