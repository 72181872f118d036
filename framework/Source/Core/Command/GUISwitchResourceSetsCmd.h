#ifndef GUI_SWITCH_RESOURCE_SETS_CMD_H
#define GUI_SWITCH_RESOURCE_SETS_CMD_H

#include "GUICommand.h"
#include "Zov_String.h"

// The Windows headers name a resource kind of their own RT_DIALOG; the
// family below keeps its name wherever both are seen.
#ifdef RT_DIALOG
#undef RT_DIALOG
#endif

/// The resource families a resource set can belong to; 8 bits.
enum ResourceType_t : unsigned char
{
    RT_IMAGE = 0,
    RT_FONTRES = 1,
    RT_SOUND = 2,
    RT_TEXT = 3,
    RT_PROPERTY = 4,
    RT_GENERAL = 5,
    RT_DIALOG = 6
};

/// Loads another resource set for one resource family: an image, font,
/// sound or general-resource list, a language file or a properties file
/// (a skin or language switch at run time).
///
/// Every failure while loading (an exception, or a list file that cannot
/// be read) is logged as "error occured during resource switch.\n" and the
/// command ends normally, its additional commands included.
class CGUISwitchResourceSetsCmd : public CGUICommand
{
public:
    static constexpr unsigned int SWITCH_RESOURCESETS_CMD_CLASSVERSION = 1;
    static constexpr const char* XMLTAG_RESOURCETYPE = "ResourceType";
    static constexpr const char* XMLTAG_RESOURCESETNAME = "ResourceSetName";

    /// RT_IMAGE, no name.
    CGUISwitchResourceSetsCmd();
    CGUISwitchResourceSetsCmd(const ResourceType_t eResourceType, const Zov_String kResourceSetName);

    /// A "ResourceType" outside 0 to 255 is refused (CGUIStreamingException);
    /// other values outside the enumeration are kept and do nothing.
    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// Without extension prediction the active reader's suffix is appended
    /// (not for texts); images and fonts redraw the whole screen once their
    /// list is read. Dialogs and unknown types do nothing.
    virtual void Do();

    ResourceType_t GetResourceType() const { return m_eResourceType; }
    const Zov_String& GetResourceSetName() const { return m_kResourceSetName; }

private:
    /// The switch itself; false when a list could not be read.
    bool Switch();

    ResourceType_t m_eResourceType;
    Zov_String m_kResourceSetName;
};

#endif // GUI_SWITCH_RESOURCE_SETS_CMD_H
