#ifndef GUI_GENERAL_RESOURCE_MANAGER_H
#define GUI_GENERAL_RESOURCE_MANAGER_H

#include "GUIRefCntPtr.h"
#include "Zov_String.h"
#include "Zov_TArray.h"
#include "Zov_TListDoubleLinked.h"

class Zov_File;

/// IDs of general resources: the framework's standard entries are negative,
/// the application's generated IDs run from 1. The entry of an ID is at
/// index ID + 4.
enum GeneralResource_t : int
{
    RES_START_TAG = -5,
    KBD_LAYOUT_GERMAN = -4,
    KBD_LAYOUT_ENGLISH = -3,
    KBD_LAYOUT_RUSSIAN = -2,
    KBD_LAYOUT_ARABIC = -1,
    DUMMY_RESOURCE = 0
};

/// Number of general-resource slots (standard entries, the dummy and the
/// application's). The application supplies it with its generated IDs; the
/// framework's default covers the standard entries and the dummy.
extern const unsigned int cuiNOFGeneralResources;

/// Told after the contents of an observed ID were loaded anew.
class CGUIGeneralResourceObserver
{
public:
    virtual void OnResourceChange() = 0;

protected:
    /// Observers are not deleted through this interface.
    ~CGUIGeneralResourceObserver() {}
};

/// Parses the contents of a general resource from the file handed in.
class CGUIGeneralResourceInterpreter
{
public:
    virtual ~CGUIGeneralResourceInterpreter() {}
    virtual void Interpret(Zov_File* pkFile) = 0;
};

/// Keeps the contents of general resources (files the framework does not
/// interpret itself) while they are loaded, tells observers when an ID is
/// reloaded, and hands the contents to interpreters.
///
/// Contents that lie in memory (a file of a resource archive read in place)
/// are used where they lie and stay valid only while that archive does;
/// contents read from anywhere else are copied into a buffer that the
/// contents own.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIGeneralResourceManager
{
    friend class CGUIComponentManager;

public:
    /// The contents of one loaded file.
    class CGUIGeneralResourceData
    {
    public:
        /// Loads the file at kPath through the resource file handler. A file
        /// that cannot be opened leaves the object without contents; a short
        /// read throws CGUIException.
        explicit CGUIGeneralResourceData(const Zov_String& kPath);
        ~CGUIGeneralResourceData();

        /// A new memory file over the contents (null object without them).
        /// It does not own the bytes: it is valid while this object lives.
        NSmartPtr::CGUIRefCntPtr<Zov_File> GetFile() const;

        const unsigned char* GetData() const { return m_pkData; }
        unsigned int GetDataSize() const { return m_uiDataSize; }
        /// Whether the contents are an own buffer (not used in place).
        bool HasAllocatedMemory() const { return m_bAllocatedMemory; }

    private:
        CGUIGeneralResourceData(const CGUIGeneralResourceData&);
        CGUIGeneralResourceData& operator=(const CGUIGeneralResourceData&);

        unsigned char* m_pkData;
        unsigned int m_uiDataSize;
        bool m_bAllocatedMemory;
    };

    typedef NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> PGUIGeneralResourceData;
    typedef NSmartPtr::CGUIRefCntPtr<Zov_File> PZov_File;

    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    unsigned int GetNOFResources() const { return m_apResources.GetQuantity(); }

    /// Hands the loaded contents of eID to the interpreter in a new file
    /// positioned at 0. Throws CGUIException when eID is out of range or
    /// holds no contents.
    void ApplyInterpreter(GeneralResource_t eID, CGUIGeneralResourceInterpreter& rkInterpreter);
    /// Adds an observer of eID (once); throws when eID is out of range.
    void AddObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver);
    /// Removes an observer of eID; throws when eID is out of range.
    void RemoveObserver(const GeneralResource_t& eID, CGUIGeneralResourceObserver* pkObserver);

    /// The loaded contents of eID (a null object when nothing is loaded or
    /// eID is out of range).
    PGUIGeneralResourceData GetResourceData(GeneralResource_t eID) const;

    // Reserved to the resource manager and the resource list reader.

    /// Resizes the table, keeping the entries below the new count; 0 leaves
    /// it unchanged. Always true.
    bool SetNOFResources(unsigned int uiNOFResources);
    /// Loads the file at kPath as the contents of eID and tells its observers.
    void LoadResource(const Zov_String& kPath, GeneralResource_t eID);
    /// Drops the contents of eID; observers are not told.
    void UnloadResource(GeneralResource_t eID);

private:
    /// One table entry: the contents (always a holder, null object while
    /// nothing is loaded) and the observers of the ID.
    struct LoadedResources
    {
        PGUIGeneralResourceData pkData;
        Zov_TListDoubleLinked<CGUIGeneralResourceObserver*> pkObserver;
    };

    CGUIGeneralResourceManager();
    virtual ~CGUIGeneralResourceManager();
    CGUIGeneralResourceManager(const CGUIGeneralResourceManager&);
    CGUIGeneralResourceManager& operator=(const CGUIGeneralResourceManager&);

    bool IsInRange(GeneralResource_t eID) const;
    /// The entry of the ID; an ID out of range is logged as an error of
    /// pcCaller and throws CGUIException.
    LoadedResources& EntryInRange(GeneralResource_t eID, const char* pcCaller);
    static unsigned int IndexOf(GeneralResource_t eID);

    Zov_TArray<LoadedResources> m_apResources;
};

typedef CGUIGeneralResourceManager::PGUIGeneralResourceData PGUIGeneralResourceData;
typedef CGUIGeneralResourceManager::PZov_File PZov_File;

#endif // GUI_GENERAL_RESOURCE_MANAGER_H
