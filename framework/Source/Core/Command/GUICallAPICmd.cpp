/*
 * A command that passes two stored texts, an API name and its parameter, to the root object's
 * DoCallAPI when it runs. Both stream as ApplicationAPI and Parameter, ahead of the base command's
 * part.
 */
#include "GUICallAPICmd.h"

#include "GUI.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUICallAPICmd::CGUICallAPICmd() : CGUICommand(0, 0, true)
{
    SetXMLTag("GUICallAPICmd");
}

CGUICallAPICmd::CGUICallAPICmd(const Zov_String& kAPI, const Zov_String& kParam)
    : CGUICommand(0, 0, true), m_kAPI(kAPI), m_kParam(kParam)
{
    SetXMLTag("GUICallAPICmd");
}

void CGUICallAPICmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(CALLAPI_COMMAND_CLASSVERSION, 0);
    const Zov_String kAPI = rkReader.ReadString(XMLTAG_APPLICATIONAPI);
    const Zov_String kParam = rkReader.ReadString(XMLTAG_PARAMETER);
    // The base part is read after the two texts, in the order they were written. The members are
    // set only once all of it is read, so a throw keeps the old texts.
    CGUICommand::ReadFromStream();
    m_kAPI = kAPI;
    m_kParam = kParam;
}

void CGUICallAPICmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_CALLAPI, CALLAPI_COMMAND_CLASSVERSION);
    rkWriter.WriteString(m_kAPI, XMLTAG_APPLICATIONAPI);
    rkWriter.WriteString(m_kParam, XMLTAG_PARAMETER);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUICallAPICmd::Do()
{
    CGUI::GetInstance().DoCallAPI(m_kAPI, m_kParam);
}
