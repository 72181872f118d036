/*
 * Keeps one shared command pointer per behaviour type in an array indexed by type, and queues the
 * command of the matching slot when an event arrives. The setter, the getter and ExecuteCommand
 * all check the type against NUMBER_OF_SLOTS first, so an out-of-range type is dropped or yields
 * an empty pointer. Writing always produces the version 3 layout with an explicit count. Reading
 * accepts version 2 or 3, fills a copy of the array and assigns it only after the loop. The copy
 * constructor, used by Clone, shares each command with the original.
 */
#include "GUIMultiCmdBehaviour.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

namespace
{
const char* const XMLTAG_MULTIBEHAVIOURTYPE = "MultiBehaviourType";
}

// The array gets its length here once; every index check below relies on it, and ReadFromStream
// keeps it because it assigns a copy of this same array.
CGUIMultiCmdBehaviour::CGUIMultiCmdBehaviour() : m_apkCommands(NUMBER_OF_SLOTS)
{
    SetXMLTag("GUIMultiCmdBehaviour");
}

CGUIMultiCmdBehaviour::CGUIMultiCmdBehaviour(const CGUIMultiCmdBehaviour& rkOther)
    : CGUICmdBehaviour(rkOther), m_apkCommands(rkOther.m_apkCommands)
{
    SetXMLTag("GUIMultiCmdBehaviour");
}

CGUIMultiCmdBehaviour::~CGUIMultiCmdBehaviour()
{
}

void CGUIMultiCmdBehaviour::SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType)
{
    // With 28 slots, type 27 fills the last slot, while BT_DUMMY (equal to NUMBER_OF_SLOTS) and
    // anything after it fall through without a warning.
    if (eBehaviourType < NUMBER_OF_SLOTS)
    {
        m_apkCommands[eBehaviourType] = pkCommand;
    }
}

CGUICommandPtr CGUIMultiCmdBehaviour::GetCmdForBehaviour(const BehaviourType_t& eBehaviourType) const
{
    return eBehaviourType < NUMBER_OF_SLOTS ? m_apkCommands[eBehaviourType] : CGUICommandPtr();
}

void CGUIMultiCmdBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    if (eFromBehaviour < NUMBER_OF_SLOTS)
    {
        Queue(m_apkCommands[eFromBehaviour]);
    }
}

CGUIBehaviourDecorator* CGUIMultiCmdBehaviour::Clone() const
{
    return new CGUIMultiCmdBehaviour(*this);
}

void CGUIMultiCmdBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUI_MULTI_CMD_BEHAVIOUR_CLASS_VERSION, GUI_MULTI_CMD_BEHAVIOUR_CLASS_MIN_VERSION);
    // Version 2 carries no count tag, so the count is fixed at 26 and slots 26 and 27 keep
    // whatever they held.
    unsigned int uiCount = VERSION2_SLOTS;
    if (uiVersion >= 3)
    {
        uiCount = rkReader.ReadUInt(XMLTAG_BEHAVIOURCOUNT);
    }
    if (uiCount > NUMBER_OF_SLOTS)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIMultiCmdBehaviour::ReadFromStream: ") + Zov_String(uiCount) +
                                      " behaviours read, only " + Zov_String(NUMBER_OF_SLOTS) +
                                      " are kept.\n");
    }
    // The slots change only once every pair was read. A count beyond the
    // stream's end ends in the reader's exception; each pair consumes input,
    // so the loop is bounded by the stream's size.
    Zov_TArray<CGUICommandPtr> apkCommands(m_apkCommands);
    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // The stored type is read only to consume it; the slot comes from the loop position.
        // Example: a version 3 stream with count 30 fills slots 0 to 27 and loads, then discards,
        // pairs 28 and 29.
        rkReader.ReadInt(XMLTAG_MULTIBEHAVIOURTYPE);
        CGUICommandPtr pkCommand = rkFactoryManager.LoadCommandFromStream();
        if (i < NUMBER_OF_SLOTS)
        {
            apkCommands[i] = pkCommand;
        }
    }
    m_apkCommands = apkCommands;
}

void CGUIMultiCmdBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_MULTI_CMD,
                         GUI_MULTI_CMD_BEHAVIOUR_CLASS_VERSION);
    // The count always equals the slot count, and the index written next always equals the
    // position, which is exactly how the reader places pairs.
    rkWriter.WriteUInt(NUMBER_OF_SLOTS, XMLTAG_BEHAVIOURCOUNT);
    for (unsigned int i = 0; i < NUMBER_OF_SLOTS; ++i)
    {
        rkWriter.WriteInt(static_cast<int>(i), XMLTAG_MULTIBEHAVIOURTYPE);
        rkWriter.WriteCommandToFile(m_apkCommands[i]);
    }
    WriteStreamingFooter(bWriteClassID);
}
