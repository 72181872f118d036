/*
 * Keeps the global property table: a fixed block of cuiNOFGlobalProperties slots, each with a
 * value and a subject, followed by dynamic slots added ten at a time, where a dynamic slot is in
 * use exactly when it has a subject. Setters store the value and then notify that subject's
 * observers, and getters return the slot's value; an invalid ID throws only in the getters.
 * Defaults come from the PROPERTY_TABLE rows, and a properties stream file can overwrite values in
 * place or append dynamic properties, while writing saves the fixed block only.
 */
#include "GUIProperties.h"

#include <cstdint>

#include "GUIAutoPtr.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamFileBinding.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUISubject.h"
#include "GUITrace.h"
#include "Zov_File.h"

namespace
{
/// Dynamic slots are added this many at a time.
const unsigned int cuiDynamicGrowth = 10;

/// The fewest bytes a property block takes in any stream form (a binary
/// value record alone has a 4-byte class version); a count promising more
/// blocks than the remaining bytes can hold is refused before reading.
const unsigned int cuiMinBlockBytes = 5;

// Each PROPERTY_TABLE row becomes one entry from its NAME, DEFAULT and TYPE; the ID column is
// dropped.
#define GUI_PROPERTY_ROW(NAME, ID, DEFAULT, TYPE) {NAME, DEFAULT, CGUIValue::TYPE},
const CGUIProperties::PropertyTableEntry_t ckStandardProperties[] = {PROPERTY_TABLE(GUI_PROPERTY_ROW)};
#undef GUI_PROPERTY_ROW

Zov_String Text(const char* pcOperation, const Zov_String& kMessage)
{
    return Zov_String("CGUIProperties::") + pcOperation + ": " + kMessage;
}

// Fresh slots with a subject count as in use; without one they are free dynamic slots.
GUI_GlobalProperties_t* NewSlot(const CGUIValue& kValue, bool bWithSubject)
{
    GUI_GlobalProperties_t* pkSlot = new GUI_GlobalProperties_t();
    pkSlot->kPropertyValue = kValue;
    pkSlot->pkPropertySubject = bWithSubject ? new CGUISubject() : nullptr;
    return pkSlot;
}
} // namespace

void CGUIProperties::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A second call keeps the existing properties object.
    if (!rkManager.HasProperties())
    {
        rkManager.SetProperties(new CGUIProperties());
    }
}

void CGUIProperties::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProperties();
}

CGUIProperties::CGUIProperties() : m_uiGUIPropertyTableSize(0)
{
    Init();
}

CGUIProperties::~CGUIProperties()
{
    DeInit();
}

void CGUIProperties::Init()
{
    // A non-zero size means the table is already built, and Init then leaves it as it is.
    if (m_uiGUIPropertyTableSize != 0)
    {
        return;
    }
    m_pkGUIPropertyTable.SetQuantity(cuiNOFGlobalProperties, false);
    for (unsigned int i = 0; i < cuiNOFGlobalProperties; ++i)
    {
        // Every fixed slot gets a subject, so the fixed slots always count as in use.
        m_pkGUIPropertyTable[i] = NewSlot(CGUIValue(), true);
    }
    m_uiGUIPropertyTableSize = cuiNOFGlobalProperties;
}

void CGUIProperties::DeInit()
{
    for (unsigned int i = 0; i < m_uiGUIPropertyTableSize; ++i)
    {
        GUI_GlobalProperties_t* pkSlot = m_pkGUIPropertyTable[i];
        // Each entry is nulled before its slot is deleted, and the subject goes with the slot.
        m_pkGUIPropertyTable[i] = nullptr;
        if (pkSlot != nullptr)
        {
            delete pkSlot->pkPropertySubject;
            delete pkSlot;
        }
    }
    m_pkGUIPropertyTable.SetQuantity(0, false);
    m_uiGUIPropertyTableSize = 0;
}

bool CGUIProperties::IsValidID(GlobalProperty_t eID) const
{
    // A freed dynamic slot still passes this check: setting it stores the value without notifying
    // anyone, and reading it returns the value.
    return MAP_PROPID_TO_ARRAY(eID) < m_uiGUIPropertyTableSize;
}

void CGUIProperties::LogInvalidID(const char* pcOperation, GlobalProperty_t eID) const
{
    GUILOG(GUI_TRACE_ERROR, Text(pcOperation, "Invalid property ID ") + Zov_String(static_cast<int>(eID)) + ".\n");
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue)
{
    if (!IsValidID(eID))
    {
        LogInvalidID("SetGlobalProperty", eID);
        return;
    }
    GUI_GlobalProperties_t& rkSlot = *m_pkGUIPropertyTable[MAP_PROPID_TO_ARRAY(eID)];
    // The value is stored before the notification so observers read the new one.
    rkSlot.kPropertyValue = kValue;
    if (rkSlot.pkPropertySubject != nullptr)
    {
        rkSlot.pkPropertySubject->NotifyObservers();
    }
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue,
                                       const CGUIValue::GUIValue_t& eType)
{
    // The conversion works on a copy; the caller's value keeps its type.
    CGUIValue kConverted(kValue);
    kConverted.ConvertTo(eType);
    SetGlobalProperty(eID, kConverted);
}

void CGUIProperties::SetGlobalIntegerProperty(GlobalProperty_t eID, int iValue)
{
    SetGlobalProperty(eID, CGUIValue(iValue));
}

void CGUIProperties::SetGlobalFloatProperty(GlobalProperty_t eID, float vValue)
{
    // Floats are stored widened to double.
    SetGlobalProperty(eID, CGUIValue(static_cast<double>(vValue)));
}

void CGUIProperties::SetGlobalTextProperty(GlobalProperty_t eID, const Zov_String& kValue)
{
    SetGlobalProperty(eID, CGUIValue(kValue, CGUIValue::ZOV_STRING));
}

void CGUIProperties::SetGlobalBoolProperty(GlobalProperty_t eID, bool bValue)
{
    SetGlobalProperty(eID, CGUIValue(bValue));
}

void CGUIProperties::SetGlobalColorProperty(GlobalProperty_t eID, unsigned int uiColor)
{
    CGUIValue kValue(uiColor);
    // Colours are kept as ZOV_HEX values.
    kValue.ConvertTo(CGUIValue::ZOV_HEX);
    SetGlobalProperty(eID, kValue);
}

CGUIValue& CGUIProperties::GetGlobalProperty(GlobalProperty_t eID)
{
    if (!IsValidID(eID))
    {
        // A getter throws where setters log, as it has no value to return for an invalid ID.
        GUILOG_THROW_EXCEPTION(CGUIException(), Text("GetGlobalProperty", "Invalid property ID ") +
                                                    Zov_String(static_cast<int>(eID)) + ".\n");
    }
    // The reference stays valid when dynamic slots are added, as slots never move, but writes
    // through it notify no observers.
    return m_pkGUIPropertyTable[MAP_PROPID_TO_ARRAY(eID)]->kPropertyValue;
}

int CGUIProperties::GetGlobalIntegerProperty(GlobalProperty_t eID)
{
    return GetGlobalProperty(eID).ToInt();
}

unsigned int CGUIProperties::GetGlobalColorProperty(GlobalProperty_t eID)
{
    return static_cast<unsigned int>(GetGlobalProperty(eID).ToInt());
}

float CGUIProperties::GetGlobalFloatProperty(GlobalProperty_t eID)
{
    return GetGlobalProperty(eID).ToFloat();
}

bool CGUIProperties::GetGlobalBoolProperty(GlobalProperty_t eID)
{
    return GetGlobalProperty(eID).ToBool();
}

Zov_String CGUIProperties::GetGlobalTextProperty(GlobalProperty_t eID)
{
    return GetGlobalProperty(eID).ToString();
}

CGUISubject* CGUIProperties::SubjectOf(const char* pcOperation, GlobalProperty_t eID) const
{
    // Null for an invalid ID, which is logged, and for a free dynamic slot, which is not; the
    // callers then do nothing.
    if (!IsValidID(eID))
    {
        LogInvalidID(pcOperation, eID);
        return nullptr;
    }
    return m_pkGUIPropertyTable[MAP_PROPID_TO_ARRAY(eID)]->pkPropertySubject;
}

void CGUIProperties::AddObserver(GlobalProperty_t eID, CGUIObserver* pkObserver)
{
    CGUISubject* pkSubject = SubjectOf("AddObserver", eID);
    if (pkSubject != nullptr)
    {
        pkSubject->AddObserver(pkObserver);
    }
}

void CGUIProperties::RemoveObserver(GlobalProperty_t eID, CGUIObserver* pkObserver)
{
    CGUISubject* pkSubject = SubjectOf("RemoveObserver", eID);
    if (pkSubject != nullptr)
    {
        pkSubject->RemoveObserver(pkObserver);
    }
}

GlobalProperty_t CGUIProperties::AddDynamicProperty(const CGUIValue& kValue)
{
    // Free slots are reused lowest index first: with the slot at cuiNOFGlobalProperties + 3 freed,
    // the next call returns its ID with a new subject, so observers of the removed property are
    // not carried over.
    for (unsigned int i = cuiNOFGlobalProperties; i < m_uiGUIPropertyTableSize; ++i)
    {
        GUI_GlobalProperties_t& rkSlot = *m_pkGUIPropertyTable[i];
        if (rkSlot.pkPropertySubject == nullptr)
        {
            rkSlot.pkPropertySubject = new CGUISubject();
            rkSlot.kPropertyValue = kValue;
            return UNMAP_PROPENTRY_TO_ARRAY(i);
        }
    }

    // Grow by whole slots: the new ones are allocated before the table
    // takes them, so a failed allocation leaves the table as it was, and the
    // existing slots do not move.
    const unsigned int uiOldSize = m_uiGUIPropertyTableSize;
    Zov_TArray<GUI_GlobalProperties_t*> kNewSlots(cuiDynamicGrowth);
    try
    {
        for (unsigned int i = 0; i < cuiDynamicGrowth; ++i)
        {
            // Only the first new slot is taken: it gets the value and a subject, and the other
            // nine stay free with value 0.
            kNewSlots[i] = NewSlot(i == 0 ? kValue : CGUIValue(0u), i == 0);
        }
    }
    catch (...)
    {
        for (unsigned int i = 0; i < cuiDynamicGrowth; ++i)
        {
            if (kNewSlots[i] != nullptr)
            {
                delete kNewSlots[i]->pkPropertySubject;
                delete kNewSlots[i];
            }
        }
        throw;
    }
    m_pkGUIPropertyTable.SetQuantity(uiOldSize + cuiDynamicGrowth, true);
    for (unsigned int i = 0; i < cuiDynamicGrowth; ++i)
    {
        m_pkGUIPropertyTable[uiOldSize + i] = kNewSlots[i];
    }
    m_uiGUIPropertyTableSize = uiOldSize + cuiDynamicGrowth;
    // Example: a full table of N + 10 slots grows to N + 20 and returns the ID of index N + 10.
    return UNMAP_PROPENTRY_TO_ARRAY(uiOldSize);
}

void CGUIProperties::RemoveDynamicProperty(GlobalProperty_t eID)
{
    // A static slot freed here would turn an application ID into a free
    // dynamic slot that the next AddDynamicProperty hands out again.
    if (!IsValidID(eID) || MAP_PROPID_TO_ARRAY(eID) < cuiNOFGlobalProperties)
    {
        LogInvalidID("RemoveDynamicProperty", eID);
        return;
    }
    GUI_GlobalProperties_t& rkSlot = *m_pkGUIPropertyTable[MAP_PROPID_TO_ARRAY(eID)];
    // The slot is reset and its subject unlinked before deletion, leaving it free for the next
    // AddDynamicProperty; removing a free slot again only resets its value.
    rkSlot.kPropertyValue = CGUIValue(0u);
    CGUISubject* pkSubject = rkSlot.pkPropertySubject;
    rkSlot.pkPropertySubject = nullptr;
    delete pkSubject;
}

void CGUIProperties::ApplyPropertyTable(const PropertyTableEntry_t* pkTable, unsigned int uiCount)
{
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // Colours are written in hexadecimal, which only a text of type
        // ZOV_HEX parses; every other type converts from the plain text.
        const CGUIValue::GUIValue_t eTextType =
            pkTable[i].eType == CGUIValue::ZOV_HEX ? CGUIValue::ZOV_HEX : CGUIValue::ZOV_STRING;
        // Each default goes through the converting setter, so observers are notified once per
        // entry. Example: a colour default is parsed as ZOV_HEX text and kept as ZOV_HEX; an
        // integer default such as 12 starts as ZOV_STRING text and converts to its type.
        SetGlobalProperty(pkTable[i].eID, CGUIValue(Zov_String(pkTable[i].pcDefault), eTextType), pkTable[i].eType);
    }
}

void CGUIProperties::ApplyStandardProperties()
{
    unsigned int uiCount = 0;
    const PropertyTableEntry_t* pkTable = GetStandardPropertyTable(uiCount);
    ApplyPropertyTable(pkTable, uiCount);
}

const CGUIProperties::PropertyTableEntry_t* CGUIProperties::GetStandardPropertyTable(unsigned int& ruiCount)
{
    // The count comes from the array's size, so it follows the PROPERTY_TABLE rows.
    ruiCount = sizeof(ckStandardProperties) / sizeof(ckStandardProperties[0]);
    return ckStandardProperties;
}

// --- the properties file -------------------------------------------------------------

void CGUIProperties::ReadGlobalPropertiesFromFile(const Zov_String& rkPath)
{
    static const char* const pcOperation = "ReadGlobalPropertiesFromFile";
    // An empty reader stack reaches the caller.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();

    // The suffix is added before the prefix: with both on, a path p becomes "properties_" + p +
    // the reader's suffix.
    Zov_String kName(rkPath);
    if (rkResources.GetPredictResourceFileExtension())
    {
        kName += rkReader.GetFileSuffix();
    }
    if (rkResources.GetAddResourceFilePrefix())
    {
        kName = Zov_String("properties_") + kName;
    }
    GUILOG(GUI_TRACE_DEBUG, Text(pcOperation, "Opening file '") + kName + "'.\n");

    CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
    CGUIResourceFileReading kReading(rkReader, rkFiles,
                                     rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT));
    // A missing file is logged and leaves every property unchanged.
    if (kReading.File() == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Text(pcOperation, "Could not open file ") + kName + ".\n");
        return;
    }
    try
    {
        ReadPropertiesBody();
        // The path as given, without prefix or suffix, is remembered, but only when the body
        // returns without throwing, which includes the early return on a bad count.
        m_kPropertyFilename = rkPath;
    }
    catch (CGUIStreamingException& rkException)
    {
        // Properties set before a failure keep their new values; only the log records the failure.
        rkException.SetStreamingFilePath(kName);
        GUILOG(GUI_TRACE_ERROR, Text(pcOperation, "Caught a streaming exception.") + rkException.Report());
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, Text(pcOperation, "Could not read properties.\n"));
    }
}

void CGUIProperties::ReadPropertiesBody()
{
    static const char* const pcOperation = "ReadGlobalPropertiesFromFile";
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("Properties");
    const int iVersion = rkReader.ReadStreamingFileHeader();
    // A wrong version throws; ReadGlobalPropertiesFromFile catches and logs it.
    if (iVersion != PROPERTIES_FILE_VERSION)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), Text(pcOperation, "Invalid file version, got version ") +
                                                    Zov_String(iVersion) + ", expected version " +
                                                    Zov_String(PROPERTIES_FILE_VERSION) + ".\n");
    }
    const int iFirst = rkReader.ReadInt("IDofFirstProp");
    const int iCount = rkReader.ReadInt("PropertyCount");
    // The count comes from outside: every block it promises must fit in the
    // bytes that remain.
    Zov_File* pkFile = rkReader.GetStreamingFile();
    const uint64_t ullRemaining = pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
    // Example: with 100 bytes left at most 20 blocks can fit, so a count of 21, or any negative
    // count, is refused and nothing is read.
    if (iCount < 0 || static_cast<uint64_t>(iCount) > ullRemaining / cuiMinBlockBytes)
    {
        GUILOG(GUI_TRACE_WARNING, Text(pcOperation, "Invalid property count ") + Zov_String(iCount) +
                                      ". No properties are read.\n");
        return;
    }
    // 64-bit arithmetic keeps iFirst + iCount from overflowing int when iFirst is near INT_MAX.
    for (int64_t llID = iFirst; llID < static_cast<int64_t>(iFirst) + iCount; ++llID)
    {
        rkReader.DeleteCommentTag("GlobalProp");
        CGUIValue kValue;
        kValue.ReadFromStream();
        // The file's ID becomes a table index as llID - GUI_PROP_START_TAG - 1, and a value lands
        // in place only if that index holds a slot in use. Any other ID, including one of a freed
        // dynamic slot, is appended as a new dynamic property whose ID need not match the file's.
        const int64_t llIndex = llID - GUI_PROP_START_TAG - 1;
        const bool bStatic = llIndex >= 0 && llIndex < m_uiGUIPropertyTableSize &&
                             m_pkGUIPropertyTable[static_cast<unsigned int>(llIndex)]->pkPropertySubject != nullptr;
        if (bStatic)
        {
            SetGlobalProperty(static_cast<GlobalProperty_t>(llID), kValue);
        }
        else
        {
            AddDynamicProperty(kValue);
        }
        // The comment written with each block is read and thrown away.
        rkReader.ReadString("Comment");
        rkReader.DeleteCommentTag("/GlobalProp");
    }
}

void CGUIProperties::WriteGlobalPropertiesToFile(const Zov_String& kPath) const
{
    CGUIAutoPtr<Zov_File> kFile(
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kPath, FS_WRITEACCESS));
    if (kFile.get() == nullptr || !kFile->IsOpen())
    {
        GUILOG(GUI_TRACE_ERROR, Text("WriteGlobalPropertiesToFile", "Could not open file '") + kPath + "'.\n");
        return;
    }
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    CGUIWriterBinding kBinding(rkWriter, kFile.get());
    rkWriter.WriteCommentTag("Properties");
    rkWriter.WriteStreamingFileHeader(PROPERTIES_FILE_VERSION);
    // The header always announces the whole fixed block, starting at the ID of index 0; dynamic
    // properties are never written.
    rkWriter.WriteInt(static_cast<int>(UNMAP_PROPENTRY_TO_ARRAY(0)), "IDofFirstProp");
    rkWriter.WriteInt(static_cast<int>(cuiNOFGlobalProperties), "PropertyCount");
    for (unsigned int i = 0; i < cuiNOFGlobalProperties && i < m_uiGUIPropertyTableSize; ++i)
    {
        rkWriter.WriteCommentTag("GlobalProp");
        m_pkGUIPropertyTable[i]->kPropertyValue.WriteToStream(false);
        rkWriter.WriteString(Zov_String("PropID ") + Zov_String(static_cast<int>(UNMAP_PROPENTRY_TO_ARRAY(i))),
                             "Comment");
        rkWriter.WriteCommentTag("/GlobalProp");
    }
    rkWriter.WriteCommentTag("/Properties");
}
