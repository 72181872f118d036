/*
 * A command holding an animations file name and a removal flag. When run, it has the animation
 * handler read the file and, with the flag set, then removes all chains and animations. Both
 * values stream as AnimationsFileName and DeleteExistingAnimations, ahead of the base command's
 * part.
 */
#include "GUILoadAnimationsCmd.h"

#include "GUIAnimationHandler.h"
#include "GUIFactory.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUILoadAnimationsCmd::CGUILoadAnimationsCmd() : CGUICommand(0, 0, true), m_bDeleteExistingAnimations(true)
{
    SetXMLTag("GUILoadAnimationsCommand");
}

CGUILoadAnimationsCmd::CGUILoadAnimationsCmd(const Zov_String& rkFileName, bool bDeleteExistingAnimations)
    : CGUICommand(0, 0, true), m_kFileName(rkFileName), m_bDeleteExistingAnimations(bDeleteExistingAnimations)
{
    SetXMLTag("GUILoadAnimationsCommand");
}

void CGUILoadAnimationsCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(LOADANIMATIONSCMD_CLASSVERSION, 0);
    const Zov_String kFileName = rkReader.ReadString(XMLTAG_ANIMATIONSFILENAME);
    const bool bDelete = rkReader.ReadBool(XMLTAG_DELETEEXISTINGANIMATIONS);
    CGUICommand::ReadFromStream();
    // The members change only after the base part has been read as well, so a failing read keeps
    // the previous file name and flag.
    m_kFileName = kFileName;
    m_bDeleteExistingAnimations = bDelete;
}

void CGUILoadAnimationsCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_LOAD_ANIMATIONS, LOADANIMATIONSCMD_CLASSVERSION);
    rkWriter.WriteString(m_kFileName, XMLTAG_ANIMATIONSFILENAME);
    rkWriter.WriteBool(m_bDeleteExistingAnimations, XMLTAG_DELETEEXISTINGANIMATIONS);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUILoadAnimationsCmd::Do()
{
    CGUIAnimationHandler& rkHandler = GETANIMATIONHDL;
    // An empty name skips the load without the name check. A refused name skips only the load: the
    // removal step below still runs.
    if (!m_kFileName.IsEmpty() &&
        CGUIResourceFileHandler::AcceptNameFromGUIFile(m_kFileName, "CGUILoadAnimationsCmd::Do"))
    {
        // The handler reports the file's errors itself.
        rkHandler.ReadAnimationsFromFile(m_kFileName);
    }
    if (m_bDeleteExistingAnimations)
    {
        rkHandler.RemoveAllAnimationChains();
        rkHandler.RemoveAllAnimations();
    }
}
