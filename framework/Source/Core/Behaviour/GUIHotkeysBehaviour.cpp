/*
 * Keeps an ordered list of key mappings and, on a key-down or key-up of its composite object,
 * walks the entries that match. Each matching entry clicks the object it names by ID inside the
 * composite, or forwards the key-up to it, and may queue a command. DoKeyDown and DoKeyUp both go
 * through HandleHotKeyContent. That method walks the list through WalkSafely, with a CGUILifeWatch
 * tied to m_pkWalks, because an object's reaction can change the list or destroy this behaviour.
 * The other methods edit, copy and stream the list; commands live only in memory and are neither
 * written nor read.
 */
#include "GUIHotkeysBehaviour.h"

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIFactory.h"
#include "GUILifeWatch.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_File.h"

namespace
{
const char* const XMLTAG_MARKALWAYSHANDLED = "MarkEventAlwaysHandled";
const char* const XMLTAG_NUMBEROFKEYMAPPINGS = "NumberOfKeyMappings";
const char* const XMLTAG_KEYID = "KeyID";
const char* const XMLTAG_KEYMODIFIERS = "KeyModifiers";
const char* const XMLTAG_CHECKFORMODIFIERS = "CheckForModifiers";
const char* const XMLTAG_ISACTIVATED = "IsActivated";
const char* const XMLTAG_MAPPEDOBJECTID = "MappedObjectID";
const char* const XMLTAG_OBJECTISABSTRACT = "ObjectIsAbstract";

/// The fewest bytes one entry takes in any stream form (three Ints and
/// three Bools of 4 bytes in the binary form).
const unsigned int cuiMinEntryBytes = 24;
} // namespace

CGUIHotkeysBehaviour::HotKeyMap_t::HotKeyMap_t()
    : m_eKeyID(GK_NONE), m_uiModifiers(0), m_bCheckForModifiers(false), m_eMappedObjID(NO_HANDLE),
      m_bAbstractObj(false), m_pkCommand(), m_bActivated(true)
{
}

CGUIHotkeysBehaviour::HotKeyMap_t::HotKeyMap_t(GUIKeyIdentifier_t eKeyContent, unsigned int uiModifiers,
                                               bool bCheckForModifiers, ObjectHandle_t eMappedObjID,
                                               bool bAbstractObj, CGUICommandPtr pkCommand, bool bActivated)
    : m_eKeyID(eKeyContent), m_uiModifiers(uiModifiers), m_bCheckForModifiers(bCheckForModifiers),
      m_eMappedObjID(eMappedObjID), m_bAbstractObj(bAbstractObj), m_pkCommand(pkCommand), m_bActivated(bActivated)
{
}

// Example: an entry with modifiers 1 and the check on does not match the same key with modifiers
// 3. With the check off, it matches any modifiers, 0 included.
bool CGUIHotkeysBehaviour::HotKeyMap_t::Matches(GUIKeyIdentifier_t eKey, unsigned int uiModifiers) const
{
    return m_eKeyID == eKey && (!m_bCheckForModifiers || m_uiModifiers == uiModifiers);
}

CGUIHotkeysBehaviour::CGUIHotkeysBehaviour(bool bMarkAlwaysAsHandled)
    : CGUIBehaviourDecorator(nullptr), m_kHotKeyMapList(), m_bMarkAlwaysAsHandled(bMarkAlwaysAsHandled),
      m_pkWalks(nullptr)
{
    SetXMLTag(HOTKEY_BHVR_XMLTAG);
}

CGUIHotkeysBehaviour::~CGUIHotkeysBehaviour()
{
    // Walks in progress learn through m_pkWalks that this behaviour is gone; RemoveAll then
    // releases the entries and their command pointers.
    CGUILifeWatch::Destroyed(m_pkWalks);
    m_kHotKeyMapList.RemoveAll();
}

void CGUIHotkeysBehaviour::AddHotKeyMap(GUIKeyIdentifier_t eKeyIdentifier, unsigned int uiModifiers,
                                        bool bCheckForModifiers, ObjectHandle_t eMappedObjID, bool bAbstractObj,
                                        CGUICommandPtr pkCommand, bool bActivated)
{
    // There is no duplicate check, so a second entry for the same key acts after the first.
    m_kHotKeyMapList.AddAtEnd(
        HotKeyMap_t(eKeyIdentifier, uiModifiers, bCheckForModifiers, eMappedObjID, bAbstractObj, pkCommand, bActivated));
}

bool CGUIHotkeysBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int& uiModifiers)
{
    return HandleHotKeyContent(eKeyIdentifier, uiModifiers, CS_KEYDOWN);
}

bool CGUIHotkeysBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int& uiModifiers)
{
    return HandleHotKeyContent(eKeyIdentifier, uiModifiers, CS_KEYUP);
}

bool CGUIHotkeysBehaviour::HandleHotKeyContent(GUIKeyIdentifier_t eKeyContent, unsigned int uiModifiers,
                                               CallSlot eSlot)
{
    // Both checks log and return false, so the key passes on unhandled when there is no composite
    // to look objects up in.
    CGUIObject* pkAssociated = GetAssociatedObject();
    if (pkAssociated == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object does not exist.\n");
        return false;
    }
    if (!pkAssociated->IsCompositeObject())
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object is not a composite object.\n");
        return false;
    }

    // kWatch ties this walk to m_pkWalks. The destructor reports through CGUILifeWatch::Destroyed,
    // and kWatch.Gone() then says this behaviour, and with it the list, no longer exists.
    CGUILifeWatch kWatch(m_pkWalks);
    bool bResult = false;
    // The lambda returns true to go on to the next entry and false to end the walk. Each matching
    // entry overwrites bResult, so the result is the one set by the last matching entry that sets
    // it.
    WalkSafely(m_kHotKeyMapList, [&](const HotKeyMap_t& rkEntry) {
        if (!rkEntry.Matches(eKeyContent, uiModifiers))
        {
            return true;
        }
        // A deactivated match ends the walk with false, even when an earlier entry already handled
        // the key. Later entries for the key do not act.
        if (!rkEntry.m_bActivated)
        {
            bResult = false;
            return false;
        }
        // A copy: the call below may change the list or destroy this
        // behaviour (a click that closes the dialog), and with it the entry.
        const HotKeyMap_t kEntry = rkEntry;
        // The flag is read before the calls below for the same reason the entry is copied: this
        // member may be gone afterwards.
        const bool bMarkAlwaysAsHandled = m_bMarkAlwaysAsHandled;
        CGUIObject* pkTarget = pkAssociated->GetObjectByID(kEntry.m_eMappedObjID, false);
        if (pkTarget != nullptr)
        {
            bool bHandled = false;
            CGUIBehaviour* pkReceiver = pkTarget;
            // A non-abstract target receives the event only when it is clickable, through its
            // behaviour if one is set, or else directly. An abstract target always receives it on
            // the object itself.
            if (!kEntry.m_bAbstractObj)
            {
                pkReceiver = nullptr;
                if (pkTarget->IsClickable())
                {
                    pkReceiver = pkTarget->GetBehaviour() != nullptr
                                     ? static_cast<CGUIBehaviour*>(pkTarget->GetBehaviour())
                                     : static_cast<CGUIBehaviour*>(pkTarget);
                }
            }
            if (pkReceiver != nullptr)
            {
                // A key press becomes a click at coordinates -1, -1; a key release is forwarded as
                // the same key-up with its modifiers.
                bHandled = (eSlot == CS_KEYDOWN) ? pkReceiver->DoClick(-1.0f, -1.0f)
                                                 : pkReceiver->DoKeyUp(eKeyContent, uiModifiers);
            }
            // With the flag set, the key counts as handled even when the receiver declined or
            // there was no receiver at all.
            bResult = bMarkAlwaysAsHandled || bHandled;
        }
        // The command is queued whether or not the target was found, and a queued command always
        // marks the key as handled.
        if (kEntry.m_pkCommand)
        {
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(kEntry.m_pkCommand);
            bResult = true;
        }
        else if (pkTarget == nullptr)
        {
            GUILOG(GUI_TRACE_ERROR,
                   Zov_String("CGUIHotkeysBehaviour::HandleHotKeyContent: The mapped object with ID ") +
                       Zov_String(static_cast<int>(kEntry.m_eMappedObjID)) + " for the key content " +
                       Zov_String(static_cast<int>(eKeyContent)) + " does not exist in the associated object.\n");
        }
        // Gone with the call: the list is no more and must not be touched.
        return !kWatch.Gone();
    });
    return bResult;
}

void CGUIHotkeysBehaviour::CopyAttributes(const CGUIHotkeysBehaviour& rkSource)
{
    // Copying from itself returns at once, leaving the entries untouched.
    if (&rkSource == this)
    {
        return;
    }
    m_bMarkAlwaysAsHandled = rkSource.m_bMarkAlwaysAsHandled;
    m_kHotKeyMapList = rkSource.m_kHotKeyMapList;
}

CGUIBehaviourDecorator* CGUIHotkeysBehaviour::Clone() const
{
    // CopyAttributes sets the flag again, together with the entries.
    CGUIHotkeysBehaviour* pkClone = new CGUIHotkeysBehaviour(m_bMarkAlwaysAsHandled);
    pkClone->CopyAttributes(*this);
    return pkClone;
}

bool CGUIHotkeysBehaviour::GetHotKey(GUIKeyIdentifier_t& reKeyIdentifier, unsigned int& ruiModifiers,
                                     ObjectHandle_t eMappedObjID) const
{
    // Entries are searched in the order they were added, so when two entries map one object the
    // earlier one wins. The modifiers are returned even when that entry does not check them.
    for (Zov_TIterator<HotKeyMap_t> kIt = m_kHotKeyMapList.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_eMappedObjID == eMappedObjID)
        {
            reKeyIdentifier = kIt->m_eKeyID;
            ruiModifiers = kIt->m_uiModifiers;
            return true;
        }
    }
    return false;
}

unsigned int CGUIHotkeysBehaviour::SetActivated(GUIKeyIdentifier_t eKeyContent, unsigned int uiModifiers,
                                                bool bActivated)
{
    unsigned int uiChanged = 0;
    for (Zov_TIterator<HotKeyMap_t> kIt = m_kHotKeyMapList.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        // Matching uses each entry's own check flag. An entry that ignores modifiers is changed by
        // any uiModifiers; one that checks them is changed only by equal ones.
        if (kIt->Matches(eKeyContent, uiModifiers))
        {
            kIt->m_bActivated = bActivated;
            ++uiChanged;
        }
    }
    return uiChanged;
}

unsigned int CGUIHotkeysBehaviour::SetModifiers(GUIKeyIdentifier_t eKeyContent, unsigned int uiModifiers,
                                                bool bCheckForModifiers)
{
    unsigned int uiChanged = 0;
    for (Zov_TIterator<HotKeyMap_t> kIt = m_kHotKeyMapList.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        // Here the key alone selects the entries, whatever modifiers they held before.
        if (kIt->m_eKeyID == eKeyContent)
        {
            kIt->m_uiModifiers = uiModifiers;
            kIt->m_bCheckForModifiers = bCheckForModifiers;
            ++uiChanged;
        }
    }
    return uiChanged;
}

void CGUIHotkeysBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUI_HOTKEY_BEHAVIOUR_CLASS_VERSION, GUI_HOTKEY_BEHAVIOUR_CLASS_MIN_VERSION);
    const bool bMarkAlwaysAsHandled = rkReader.ReadBool(XMLTAG_MARKALWAYSHANDLED);
    const int iCount = rkReader.ReadInt(XMLTAG_NUMBEROFKEYMAPPINGS);
    Zov_File* pkFile = rkReader.GetStreamingFile();
    // Without a file the remaining size counts as zero, so any positive count is refused.
    const unsigned long long ullRemaining = pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
    // The byte bound stops a large count before any entry is read. With 100 bytes left, 100 / 24 =
    // 4 entries fit, so a count of 5 is refused. A negative count passes and reads no entry.
    if (iCount > MAX_KEY_MAPPINGS || (iCount > 0 && static_cast<unsigned long long>(iCount) > ullRemaining / cuiMinEntryBytes))
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                               Zov_String("CGUIHotkeysBehaviour::ReadFromStream: Invalid number of key mappings ") +
                                   Zov_String(iCount) + ".\n");
    }
    // Read aside first: a stream that fails halfway adds nothing.
    HotKeyMapList kRead;
    for (int i = 0; i < iCount; ++i)
    {
        HotKeyMap_t kEntry;
        // The fields come in the order WriteToStream writes them; commands are not part of the
        // stream, so every entry read has none.
        kEntry.m_eKeyID = static_cast<GUIKeyIdentifier_t>(rkReader.ReadInt(XMLTAG_KEYID));
        // The modifiers travel as a signed int and are cast back, matching the cast in
        // WriteToStream.
        kEntry.m_uiModifiers = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_KEYMODIFIERS));
        kEntry.m_bCheckForModifiers = rkReader.ReadBool(XMLTAG_CHECKFORMODIFIERS);
        kEntry.m_bActivated = rkReader.ReadBool(XMLTAG_ISACTIVATED);
        kEntry.m_eMappedObjID = rkReader.ReadObjectID(XMLTAG_MAPPEDOBJECTID);
        kEntry.m_bAbstractObj = rkReader.ReadBool(XMLTAG_OBJECTISABSTRACT);
        kRead.AddAtEnd(kEntry);
    }
    // The flag is set only once every entry has been read.
    m_bMarkAlwaysAsHandled = bMarkAlwaysAsHandled;
    // Entries read come after those already held.
    HotKeyMap_t kEntry;
    // RemoveFront drains kRead front to back, so the read order is kept behind the existing
    // entries.
    while (kRead.RemoveFront(kEntry))
    {
        m_kHotKeyMapList.AddAtEnd(kEntry);
    }
}

void CGUIHotkeysBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_HOTKEY, GUI_HOTKEY_BEHAVIOUR_CLASS_VERSION);
    rkWriter.WriteBool(m_bMarkAlwaysAsHandled, XMLTAG_MARKALWAYSHANDLED);
    // The count is written first because ReadFromStream needs it before the entries; each entry's
    // command is left out.
    rkWriter.WriteInt(static_cast<int>(m_kHotKeyMapList.GetQuantity()), XMLTAG_NUMBEROFKEYMAPPINGS);
    for (Zov_TIterator<HotKeyMap_t> kIt = m_kHotKeyMapList.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        rkWriter.WriteInt(static_cast<int>(kIt->m_eKeyID), XMLTAG_KEYID);
        rkWriter.WriteInt(static_cast<int>(kIt->m_uiModifiers), XMLTAG_KEYMODIFIERS);
        rkWriter.WriteBool(kIt->m_bCheckForModifiers, XMLTAG_CHECKFORMODIFIERS);
        rkWriter.WriteBool(kIt->m_bActivated, XMLTAG_ISACTIVATED);
        rkWriter.WriteObjectID(kIt->m_eMappedObjID, XMLTAG_MAPPEDOBJECTID);
        rkWriter.WriteBool(kIt->m_bAbstractObj, XMLTAG_OBJECTISABSTRACT);
    }
    WriteStreamingFooter(bWriteClassID);
}
