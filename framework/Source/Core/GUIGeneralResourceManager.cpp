/*
 * Keeps raw file contents in a table with one entry per resource ID at index ID + 4; each entry
 * holds the contents under a reference-counted holder and a list of observers. LoadResource builds
 * a CGUIGeneralResourceData, which points at bytes the file already keeps in memory or copies them
 * into its own buffer. It then replaces the entry's holder and tells the observers.
 * ApplyInterpreter wraps the contents in a fresh memory file for an interpreter, and
 * UnloadResource drops the holder. Calls on an ID throw through EntryInRange when it is out of
 * range, except GetResourceData, which returns a null holder.
 */
#include "GUIGeneralResourceManager.h"

#include <new>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"
#include "Zov_MemoryFile.h"

// The count of general resources (cuiNOFGeneralResources) has its default
// in GUIDefaultCounts.cpp: defined here, the compiler would fold the default
// into its users and an application's own count would be ignored.

typedef CGUIGeneralResourceManager::CGUIGeneralResourceData GeneralResourceData;

// --- contents -------------------------------------------------------------------

GeneralResourceData::CGUIGeneralResourceData(const Zov_String& kPath)
    : m_pkData(nullptr), m_uiDataSize(0), m_bAllocatedMemory(false)
{
    GUILOG(GUI_TRACE_DEBUG,
           Zov_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Opening file '") + kPath + "'\n");
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zov_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    // A file that cannot be opened leaves no data, size 0 and no buffer; GetFile then returns a
    // null holder and ApplyInterpreter throws.
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file '") + kPath + "'\n");
        if (pkFile != nullptr)
        {
            rkFiles.Close(pkFile);
        }
        return;
    }
    const unsigned int uiSize = pkFile->GetFilesize();
    const unsigned char* pubInPlace = pkFile->GetConstantData();
    if (pubInPlace != nullptr)
    {
        // The bytes stay where they lie (an archive in memory); not ours to free.
        m_pkData = const_cast<unsigned char*>(pubInPlace);
    }
    else
    {
        // At least one byte is allocated, so a zero-length file still gets a non-null buffer. With
        // nothrow, a failed allocation takes the same path as a short read.
        unsigned char* pubBuffer = new (std::nothrow) unsigned char[uiSize == 0 ? 1 : uiSize];
        // The buffer is freed and the file closed before the throw, so neither is left behind, and
        // m_pkData stays null.
        if (pubBuffer == nullptr || pkFile->Read8(pubBuffer, uiSize) < uiSize)
        {
            delete[] pubBuffer;
            rkFiles.Close(pkFile);
            GUILOG_THROW_EXCEPTION(CGUIException(),
                                   Zov_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Error reading file '") +
                                       kPath + "'\n");
        }
        m_pkData = pubBuffer;
        // Tells the destructor that this buffer is ours to delete[].
        m_bAllocatedMemory = true;
    }
    m_uiDataSize = uiSize;
    rkFiles.Close(pkFile);
}

GeneralResourceData::~CGUIGeneralResourceData()
{
    // Bytes used in place are never deleted here.
    if (m_bAllocatedMemory)
    {
        delete[] m_pkData;
    }
    m_pkData = nullptr;
}

PZov_File GeneralResourceData::GetFile() const
{
    if (m_pkData == nullptr)
    {
        return PZov_File();
    }
    // Each call makes a new read-only file with its own position over the same bytes.
    // ApplyInterpreter calls this once to test and once for the file it hands on.
    return PZov_File(new Zov_MemoryFile(m_pkData, m_uiDataSize, FS_READACCESS));
}

// --- manager --------------------------------------------------------------------

void CGUIGeneralResourceManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasGeneralResourceManager())
    {
        // A second CreateInstance finds the installed service and does nothing.
        rkManager.SetGeneralResourceManager(new CGUIGeneralResourceManager());
    }
}

void CGUIGeneralResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGeneralResourceManager();
}

CGUIGeneralResourceManager::CGUIGeneralResourceManager()
{
    // The count is the framework's default or the application's own.
    SetNOFResources(cuiNOFGeneralResources);
}

CGUIGeneralResourceManager::~CGUIGeneralResourceManager()
{
    // The array destroys its entries from the last to the first; each drops
    // its observers unannounced and releases its contents.
}

// For example, KBD_LAYOUT_GERMAN (-4) maps to 0, DUMMY_RESOURCE (0) to 4 and the first application
// ID (1) to 5. RES_START_TAG (-5) becomes 0xFFFFFFFF.
unsigned int CGUIGeneralResourceManager::IndexOf(GeneralResource_t eID)
{
    // In unsigned arithmetic, so that IDs below -4 fall far out of range.
    return static_cast<unsigned int>(eID) + 4u;
}

bool CGUIGeneralResourceManager::IsInRange(GeneralResource_t eID) const
{
    return IndexOf(eID) < m_apResources.GetQuantity();
}

CGUIGeneralResourceManager::LoadedResources& CGUIGeneralResourceManager::EntryInRange(GeneralResource_t eID,
                                                                                    const char* pcCaller)
{
    if (!IsInRange(eID))
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), Zov_String("CGUIGeneralResourceManager::") + pcCaller +
                                                    ": Given resource ID is out of range: " +
                                                    Zov_String(static_cast<int>(eID)) + "\n");
    }
    // The reference stays valid until SetNOFResources replaces the array.
    return m_apResources[IndexOf(eID)];
}

bool CGUIGeneralResourceManager::SetNOFResources(unsigned int uiNOFResources)
{
    if (uiNOFResources == 0)
    {
        return true;
    }
    const unsigned int uiOld = m_apResources.GetQuantity();
    const unsigned int uiKeep = uiNOFResources < uiOld ? uiNOFResources : uiOld;
    // The old entries go through a temporary because the member array is replaced by a fresh one
    // of the new size. Growing from 5 to 8 keeps entries 0 to 4 and adds empty ones. Shrinking
    // from 8 to 5 drops entries 5 to 7 together with their contents and observers.
    Zov_TArray<LoadedResources> kTemp(uiNOFResources);
    for (unsigned int i = 0; i < uiKeep; ++i)
    {
        kTemp[i] = m_apResources[i];
    }
    m_apResources = Zov_TArray<LoadedResources>(uiNOFResources);
    for (unsigned int i = 0; i < uiKeep; ++i)
    {
        m_apResources[i] = kTemp[i];
    }
    return true;
}

void CGUIGeneralResourceManager::LoadResource(const Zov_String& kPath, GeneralResource_t eID)
{
    LoadedResources& rkEntry = EntryInRange(eID, "LoadResource");
    try
    {
        // The holder is replaced only after the new contents are built; if the constructor throws,
        // the entry keeps its old contents. An unopenable file does not throw and leaves the entry
        // holding empty contents.
        rkEntry.pkData = PGUIGeneralResourceData(new GeneralResourceData(kPath));
        // A copy, so that an observer may remove itself while it is told.
        Zov_TListDoubleLinked<CGUIGeneralResourceObserver*> kObservers(rkEntry.pkObserver);
        for (Zov_TIterator<CGUIGeneralResourceObserver*> it = kObservers.GetBegin(); it.IsInsideList(); ++it)
        {
            (*it)->OnResourceChange();
        }
    }
    catch (...)
    {
        // Any exception, from reading or from an observer, is rethrown as CGUIException naming the
        // path. When an observer throws, the new contents stay in the entry.
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               Zov_String("CGUIGeneralResourceManager::LoadResource: Error loading or interpreting "
                                          "resource content from path '") +
                                   kPath + "\n");
    }
}

void CGUIGeneralResourceManager::UnloadResource(GeneralResource_t eID)
{
    LoadedResources& rkEntry = EntryInRange(eID, "UnloadResource");
    if (!rkEntry.pkData.IsNull())
    {
        rkEntry.pkData = PGUIGeneralResourceData();
    }
}

void CGUIGeneralResourceManager::ApplyInterpreter(GeneralResource_t eID, CGUIGeneralResourceInterpreter& rkInterpreter)
{
    // Held here, so the contents outlive a reload from inside Interpret.
    const PGUIGeneralResourceData kData = EntryInRange(eID, "ApplyInterpreter").pkData;
    // A null holder and contents whose file failed to open both end here.
    if (kData.IsNull() || kData->GetFile().IsNull())
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               Zov_String("CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found: ") +
                                   Zov_String(static_cast<int>(eID)) +
                                   ". Failed to apply CGUIGeneralResourceInterpreter.\n");
    }
    const PZov_File kFile = kData->GetFile();
    // The interpreter gets a raw pointer that stays valid while kFile is held in this frame.
    rkInterpreter.Interpret(kFile.Get());
}

void CGUIGeneralResourceManager::AddObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver)
{
    // Adding the same observer twice keeps one entry.
    EntryInRange(eID, "AddObserver").pkObserver.AddUniqueAtEnd(pkObserver);
}

void CGUIGeneralResourceManager::RemoveObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver)
{
    EntryInRange(eID, "RemoveObserver").pkObserver.Remove(pkObserver);
}

PGUIGeneralResourceData CGUIGeneralResourceManager::GetResourceData(GeneralResource_t eID) const
{
    // Unlike the other calls on an ID, this one reports out of range with a null holder rather
    // than a throw.
    if (!IsInRange(eID))
    {
        return PGUIGeneralResourceData();
    }
    return m_apResources[IndexOf(eID)].pkData;
}
