/*
 * A command whose duration is also its base time until next execution. Setting the duration,
 * reading it and each run all put that wait back to the full duration.
 */
#include "GUIDelayCmd.h"

#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUIDelayCmd::CGUIDelayCmd() : CGUICommand(0, 0, true), m_uiDuration(0)
{
    SetXMLTag("GUIDelayCmd");
}

void CGUIDelayCmd::SetDuration(unsigned int uiDuration)
{
    m_uiDuration = uiDuration;
    SetTimeUntilNextExecution(m_uiDuration);
}

void CGUIDelayCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(DELAY_COMMAND_CLASSVERSION, 0);
    const unsigned int uiDuration = rkReader.ReadUInt(XMLTAG_DURATION);
    CGUICommand::ReadFromStream();
    // This comes after the base part, so Duration is the last value given to the wait.
    SetDuration(uiDuration);
}

void CGUIDelayCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_DELAY, DELAY_COMMAND_CLASSVERSION);
    rkWriter.WriteUInt(m_uiDuration, XMLTAG_DURATION);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIDelayCmd::Do()
{
    SetToBeFinished(true);
    // The handler has counted the wait down to 0.
    SetTimeUntilNextExecution(m_uiDuration);
}
