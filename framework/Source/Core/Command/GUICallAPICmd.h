#ifndef GUI_CALL_API_CMD_H
#define GUI_CALL_API_CMD_H

#include "GUICommand.h"
#include "Zov_String.h"

/// Hands an API name and a parameter text to the application's root object
/// (CGUI::DoCallAPI); what they mean is the application's business.
class CGUICallAPICmd : public CGUICommand
{
public:
    static constexpr unsigned int CALLAPI_COMMAND_CLASSVERSION = 1;
    static constexpr const char* XMLTAG_APPLICATIONAPI = "ApplicationAPI";
    static constexpr const char* XMLTAG_PARAMETER = "Parameter";

    CGUICallAPICmd();
    CGUICallAPICmd(const Zov_String& kAPI, const Zov_String& kParam);

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// DoCallAPI(API, parameter) of the root object, both unchanged.
    virtual void Do();

    const Zov_String& GetAPI() const { return m_kAPI; }
    const Zov_String& GetParam() const { return m_kParam; }

private:
    Zov_String m_kAPI;
    Zov_String m_kParam;
};

#endif // GUI_CALL_API_CMD_H
