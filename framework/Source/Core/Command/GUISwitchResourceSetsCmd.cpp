/*
 * Holds a resource type and a resource set name and streams both. Do runs Switch inside a
 * catch-all and logs an error when Switch returns false or throws. Switch checks the name, may
 * append the stream reader's file suffix, and then sends the request by type to the resource
 * manager, the localisation handler or the properties.
 */
#include "GUISwitchResourceSetsCmd.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

// The default is RT_IMAGE with an empty set name.
CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd() : CGUICommand(0, 0, true), m_eResourceType(RT_IMAGE)
{
    SetXMLTag("GUISwitchResourceSetsCmd");
}

CGUISwitchResourceSetsCmd::CGUISwitchResourceSetsCmd(const ResourceType_t eResourceType,
                                                     const Zov_String kResourceSetName)
    : CGUICommand(0, 0, true), m_eResourceType(eResourceType), m_kResourceSetName(kResourceSetName)
{
    SetXMLTag("GUISwitchResourceSetsCmd");
}

void CGUISwitchResourceSetsCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(SWITCH_RESOURCESETS_CMD_CLASSVERSION, 0);
    const int iType = rkReader.ReadInt(XMLTAG_RESOURCETYPE);
    // The range check runs before the cast. For example, 256 throws rather than being stored.
    if (iType < 0 || iType > 255)
    {
        // Cut to 8 bits it would name another family.
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                               Zov_String("CGUISwitchResourceSetsCmd::ReadFromStream: Invalid resource type ") +
                                   Zov_String(iType) + ".\n");
    }
    const Zov_String kName = rkReader.ReadString(XMLTAG_RESOURCESETNAME);
    // Members change only after the base class part has been read.
    CGUICommand::ReadFromStream();
    m_eResourceType = static_cast<ResourceType_t>(iType);
    m_kResourceSetName = kName;
}

void CGUISwitchResourceSetsCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SWITCH_RESOURCESETS,
                         SWITCH_RESOURCESETS_CMD_CLASSVERSION);
    rkWriter.WriteInt(static_cast<int>(m_eResourceType), XMLTAG_RESOURCETYPE);
    rkWriter.WriteString(m_kResourceSetName, XMLTAG_RESOURCESETNAME);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUISwitchResourceSetsCmd::Do()
{
    bool bSwitched = false;
    // Any exception from Switch is caught and treated as a failed switch, so Do does not let it
    // propagate.
    try
    {
        bSwitched = Switch();
    }
    catch (...)
    {
        bSwitched = false;
    }
    if (!bSwitched)
    {
        GUILOG(GUI_TRACE_ERROR, "error occured during resource switch.\n");
    }
}

bool CGUISwitchResourceSetsCmd::Switch()
{
    // Every type not above RT_GENERAL reaches the switch below, where any type without its own
    // case is loaded as general resources.
    if (m_eResourceType > RT_GENERAL)
    {
        return true; // dialogs and unknown types: nothing to switch
    }
    // A name that AcceptNameFromGUIFile refuses counts as a failed switch.
    if (!CGUIResourceFileHandler::AcceptNameFromGUIFile(m_kResourceSetName, "CGUISwitchResourceSetsCmd::Do"))
    {
        return false;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    Zov_String kName(m_kResourceSetName);
    // The suffix is added only when the manager does not predict file extensions, and never for
    // text. Text always uses the name exactly as stored.
    if (!rkResources.GetPredictResourceFileExtension() && m_eResourceType != RT_TEXT)
    {
        GUILOG(GUI_TRACE_DEBUG, "Adding default extension of StreamReader to resource-set.\n");
        kName += CGUIStreamReader::GetInstance().GetFileSuffix();
    }
    switch (m_eResourceType)
    {
    case RT_IMAGE:
    case RT_FONTRES:
    {
        // Images and fonts share one path; only the register call differs.
        const bool bRead = m_eResourceType == RT_IMAGE ? rkResources.RegisterImageResourcesFromFile(kName)
                                                       : rkResources.RegisterFontResourcesFromFile(kName);
        if (bRead)
        {
            // Everything on screen may show one of the new images or fonts.
            CGUI::GetInstance().InvalidateArea();
        }
        return bRead;
    }
    case RT_SOUND:
        return rkResources.RegisterSoundResourcesFromFile(kName);
    case RT_TEXT:
        // The set name is passed without any added suffix, and the result is reported as success
        // without a check.
        rkManager.GetLocalisationHandler().LoadLocalisationFile(m_kResourceSetName);
        return true;
    case RT_PROPERTY:
        // Reported as success without a check on the read.
        rkManager.GetProperties().ReadGlobalPropertiesFromFile(kName);
        return true;
    default: // RT_GENERAL
        return rkResources.RegisterGeneralResourcesFromFile(kName);
    }
}
