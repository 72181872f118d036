/*
 * Holds an animation chain ID and streams it. On Do it asks the animation handler to start that
 * chain and then marks itself to be finished. Version 1 streams carry an extra flag that is read
 * and dropped.
 */
#include "GUIStartAnimationChainCmd.h"

#include "GUIAnimationHandler.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUIStartAnimationChainCmd::CGUIStartAnimationChainCmd()
    : CGUICommand(0, 0, true), m_eAnimationChainID(static_cast<AnimationHandle_t>(0))
{
    SetXMLTag("GUIStartAnimationChainCmd");
}

void CGUIStartAnimationChainCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The version returned here decides whether the extra version 1 field follows.
    const unsigned int uiVersion = ReadStreamingHeader(STARTANIMATIONCHAIN_CMD_CLASSVERSION, 0);
    const AnimationHandle_t eID = rkReader.ReadAnimationChainID(XMLTAG_ANIMATIONCHAINID);
    if (uiVersion < 2)
    {
        // The value is read only to move the reader past the field, and is then discarded.
        rkReader.ReadBool(XMLTAG_STARTSINGLEANIMATIONCHAIN);
    }
    CGUICommand::ReadFromStream();
    // The member is set only after the base class part has been read.
    m_eAnimationChainID = eID;
}

void CGUIStartAnimationChainCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_START_ANIMATIONCHAIN,
                         STARTANIMATIONCHAIN_CMD_CLASSVERSION);
    rkWriter.WriteAnimationChainID(m_eAnimationChainID, XMLTAG_ANIMATIONCHAINID);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIStartAnimationChainCmd::Do()
{
    GETANIMATIONHDL.StartAnimationChain(static_cast<unsigned int>(m_eAnimationChainID));
    // This call does not depend on the handler call before it, so the command is marked finished
    // either way.
    SetToBeFinished(true);
}
