/*
 * A command with no data beyond the base part; running it calls Quit on the root object.
 */
#include "GUIQuitCmd.h"

#include "GUI.h"
#include "GUIFactory.h"

CGUIQuitCmd::CGUIQuitCmd() : CGUICommand(0, 0, true)
{
    SetXMLTag("GUIQuitCommand");
}

void CGUIQuitCmd::ReadFromStream()
{
    ReadStreamingHeader(QUITCMD_CLASSVERSION, 0);
    CGUICommand::ReadFromStream();
}

void CGUIQuitCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_QUIT, QUITCMD_CLASSVERSION);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIQuitCmd::Do()
{
    CGUI::GetInstance().Quit();
}
