#ifndef GUI_DATA_POOL_H
#define GUI_DATA_POOL_H

#include <atomic>

#include "GUIObserver.h"
#include "GUIStreamingTypes.h"
#include "GUISubject.h"
#include "GUIValue.h"
#include "Zov_Platform.h"
#include "Zov_TArray.h"
#include "Zov_TListDoubleLinked.h"

class CDataPoolEntry;
class CGUIObject;

/// Called with the entry after its connectors were told of a change.
typedef void (*DataPoolCallback)(CDataPoolEntry&);

/// One value of the data pool: a matrix of cells (x columns, y rows, cell
/// (x, y) at x + y * columns) with the connectors bound to it. A connector
/// and an entry observe each other: the entry tells its connectors of
/// changes, the connector's object publishes values into the entry.
///
/// Entries are made by the pool (or an application subclass handed to
/// CGUIDataPool::SetDataPoolEntry); cells and dimensions are guarded by the
/// pool's "DataPoolSema".
class CDataPoolEntry : public CGUIObserver, public CGUISubject
{
    friend class CGUIDataPool;

public:
    virtual ~CDataPoolEntry();

    using CGUIObserver::OnNotification;
    /// An object publishes a value: stored under the pool lock (Set).
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY);

    /// The cell (x, y); the first cell for one outside the matrix.
    virtual const CGUIValue& Get(unsigned int uiX, unsigned int uiY) const;
    /// Copies the ID, the callback and every connection of the other
    /// entry; cells and dimensions stay.
    virtual CDataPoolEntry& operator=(const CDataPoolEntry& rkOther);

    void GetQuantity(unsigned int& uiX, unsigned int& uiY) const;
    DataPoolResource_t GetID() const { return m_eDataID; }
    void SetID(const DataPoolResource_t& eID) { m_eDataID = eID; }
    void SetCallback(DataPoolCallback pCallback) { m_pDataPoolCallback = pCallback; }

    /// Does nothing: connectors are bound by CGUIDataPool::Register.
    void AddObserver(CGUIObserver*) {}

protected:
    /// One default cell.
    CDataPoolEntry();
    /// One cell holding kValue.
    explicit CDataPoolEntry(const CGUIValue& kValue);

    /// Stores the value and queues the entry for delivery, unless the cell
    /// holds an equal value of the same type or lies outside the matrix.
    /// Called with the pool lock held.
    virtual void Set(const CGUIValue& kValue, unsigned int uiX, unsigned int uiY);
    /// New dimensions (at least 1 x 1); with bPreserve the cells present in
    /// both keep their values. Queues nothing.
    void SetQuantity(unsigned int uiMaxX, unsigned int uiMaxY, const bool& bPreserve);
    /// Tells every bound connector of this entry, then the callback.
    void NotifyDataPoolConnectors();

    unsigned int m_uiMaxX;
    unsigned int m_uiMaxY;
    Zov_TArray<CGUIValue> m_kValue;
    DataPoolResource_t m_eDataID;
    DataPoolCallback m_pDataPoolCallback;

private:
    CDataPoolEntry(const CDataPoolEntry&);
    /// The cells, dimensions, ID and callback of another entry.
    void CopyCells(const CDataPoolEntry& rkOther);
    bool IsInside(unsigned int uiX, unsigned int uiY) const;
};

/// Binds one GUI object to the data-pool entries it shows; owned by the
/// object and created on its first request.
class CDataPoolConnector : public CGUIObserver, public CGUISubject
{
public:
    explicit CDataPoolConnector(CGUIObject* pkParentObject = nullptr);
    virtual ~CDataPoolConnector();

    virtual void OnNotification() {}
    virtual void OnNotification(const Zov_String&) {}
    virtual void OnNotification(const CGUIObject*) {}
    virtual void OnNotification(const CGUIValue&, const CGUIObject*, unsigned int, unsigned int) {}
    /// Hands the entry to the object's SetValue.
    virtual void OnNotification(CDataPoolEntry& rkEntry);

    void SetParentObject(CGUIObject* pkParentObject) { m_pkParentObject = pkParentObject; }
    CGUIObject* GetParentObject() const { return m_pkParentObject; }

private:
    CDataPoolConnector(const CDataPoolConnector&);
    CDataPoolConnector& operator=(const CDataPoolConnector&);

    CGUIObject* m_pkParentObject;
};

/// The store of shared values by ID (static members only).
///
/// Values are written from any thread (Set, Get, SetQuantity, GetQuantity,
/// RegisterDynamicDataPoolResource work under "DataPoolSema"); a changed
/// entry goes onto the pending list ("DataPoolNotificationSema") and the
/// main loop delivers every pending entry once per iteration, with the
/// cells as they were copied under the lock, so objects never read cells
/// that another thread is writing. Everything that calls into objects or
/// changes bindings runs in the GUI thread. Lock order: "DataPoolSema" may
/// be held while "DataPoolNotificationSema" is taken, never the reverse.
/// Objects may be bound by ID before they exist (AutoRegister); the
/// binding is completed when the object is created (NotifyOfCreation).
class CGUIDataPool
{
public:
    struct DataRegistryElement
    {
        typedef Zov_TListDoubleLinked<DataPoolResource_t> DataIDList;
        DataRegistryElement() : m_eObjectHandle() {}
        explicit DataRegistryElement(ObjectHandle_t eObject) : m_eObjectHandle(eObject) {}
        bool operator==(const DataRegistryElement& rkOther) const
        {
            return m_eObjectHandle == rkOther.m_eObjectHandle;
        }

        ObjectHandle_t m_eObjectHandle;
        DataIDList m_DataIDList;
    };
    typedef Zov_TListDoubleLinked<DataRegistryElement> DataRegistryList;
    typedef Zov_TListDoubleLinked<CDataPoolEntry*> DataPoolEntryList;

    /// Creates the locks, then Clear. Called by the root's initialisation.
    static void Init();
    /// Empties the registry and the pending list and sizes the table to the
    /// application's count.
    static void Clear();
    /// Empties everything and deletes every entry; the locks stay.
    static void DeInit();
    /// Optional locking for code that needs several operations at once.
    static bool Lock();
    static bool Unlock();

    /// Deletes the entries at n and above (and their pending
    /// notifications) and creates default entries up to n.
    static bool SetNOFDataPoolResources(unsigned int uiCount);
    static unsigned int GetNOFDataPoolResources();
    /// Adds one entry and returns its ID (any thread); throws CGUIException
    /// when the table cannot grow.
    static DataPoolResource_t RegisterDynamicDataPoolResource();

    static void Set(DataPoolResource_t eDataID, CGUIValue kValue, unsigned int uiX = 0, unsigned int uiY = 0);
    /// The output takes a copy of the cell; unchanged for an unknown ID.
    static void Get(DataPoolResource_t eDataID, CGUIValue& kValue, unsigned int uiX = 0, unsigned int uiY = 0);
    /// The entry itself (owned by the pool); null for an unknown ID. Its
    /// cells may only be read under Lock.
    static void Get(DataPoolResource_t eDataID, CDataPoolEntry** ppEntry);
    static void SetQuantity(DataPoolResource_t eDataID, unsigned int uiX, unsigned int uiY, const bool& bPreserve);
    static void GetQuantity(DataPoolResource_t eDataID, unsigned int& uiX, unsigned int& uiY);
    /// Replaces an entry by an application-made one (which the pool then
    /// owns); it takes over the ID, callback and connections.
    static void SetDataPoolEntry(DataPoolResource_t eDataID, CDataPoolEntry* pEntry);

    /// Binds and at once delivers the entry's current value.
    static void Register(DataPoolResource_t eDataID, CDataPoolConnector* pkConnector);
    static void Register(DataPoolResource_t eDataID, CGUIObject* pkObject);
    static void Register(DataPoolResource_t eDataID, DataPoolCallback pCallback);
    static void UnregisterCallback(DataPoolResource_t eDataID);
    static void Unregister(DataPoolResource_t eDataID, CDataPoolConnector* pkConnector);
    static void Unregister(DataPoolResource_t eDataID, CGUIObject* pkObject);
    /// Unbinds from every entry.
    static void Unregister(CDataPoolConnector* pkConnector);
    static void Unregister(CGUIObject* pkObject);
    /// Delivers the current value of every bound entry at once.
    static void GetUpdate(CDataPoolConnector* pkConnector);

    static void AutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID);
    static void RemoveAutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID);
    static Zov_TListDoubleLinked<ObjectHandle_t> GetAutoRegisteredObservers(DataPoolResource_t eDataID);
    /// Completes the auto-registrations of a new object.
    static void NotifyOfCreation(CGUIObject* pkObject);

    /// Queues the entry (once) and wakes the main loop.
    static void AddToNotificationQueue(CDataPoolEntry& rkEntry);
    /// The length of the pending list (any thread, without lock).
    static unsigned int GetNumberOfPendingNotifications() { return ms_uiPendingNotifications; }
    /// The delivery pass of the main loop (GUI thread).
    static void ProcessNotifications();

    /// A diagnostic listing through the trace.
    static void DumpDataPool();
    /// The data pool file (read once at start-up, written on request): true
    /// when the whole file was read; a failed read leaves the pool as it was.
    static bool ReadDataPoolFromFile(const Zov_String& rkPath);
    /// Throws a CGUIException when the file cannot be written.
    static void WriteDataPoolToFile(const Zov_String& kPath);

private:
    friend class CDataPoolEntry;
    friend class CDataPoolConnector;

    /// Marks, for its scope, the object that a delivery hands an entry's
    /// value to (GUI thread; deliveries may nest).
    class CObjectDelivery
    {
    public:
        CObjectDelivery(const CGUIObject* pkObject, DataPoolResource_t eID);
        ~CObjectDelivery();

    private:
        CObjectDelivery(const CObjectDelivery&);
        CObjectDelivery& operator=(const CObjectDelivery&);
        const CGUIObject* m_pkOuterObject;
        DataPoolResource_t m_eOuterID;
    };

    CGUIDataPool();

    static bool InRange(DataPoolResource_t eDataID);
    static CDataPoolEntry* EntryLocked(DataPoolResource_t eDataID);
    static bool Resize(unsigned int uiCount);
    static void RemovePendingLocked(CDataPoolEntry* pkEntry);
    /// A copy of the entry's cells taken under the lock; false when the
    /// lock could not be taken.
    static bool Snapshot(CDataPoolEntry& rkEntry, CDataPoolEntry& rkCopy);
    /// Hands rkCells to every connector bound to rkEntry; safe against
    /// connectors (and the entry) going away during the calls.
    static void Deliver(CDataPoolEntry& rkEntry, CDataPoolEntry& rkCells);
    static void UnbindAll(CDataPoolConnector* pkConnector);
    /// Whether a value an object publishes is only the echo of what the
    /// running delivery just handed it.
    static bool IsDeliveryEcho(const CDataPoolEntry& rkEntry, const CGUIValue& kValue, unsigned int uiX,
                               unsigned int uiY);
    /// Whether pkObject publishes while it is being handed the value of
    /// another entry than rkEntry: that value belongs to the other entry.
    static bool IsValueOfAnotherEntry(const CDataPoolEntry& rkEntry, const CGUIObject* pkObject);

    static Zov_TArray<CDataPoolEntry*> ms_kDataPool;
    static DataRegistryList ms_kDataRegistry;
    static DataPoolEntryList ms_kPendingNotifications;
    // Guarded by the notification queue's lock, like the pending list: the
    // entries a running pass has taken, and those of them changed again after
    // being taken (the pass's end would otherwise drop their notification).
    static DataPoolEntryList ms_kTakenThisPass;
    static DataPoolEntryList ms_kChangedAfterTaken;
    static Zov_Semaphore ms_kDataPoolSema;
    static Zov_Semaphore ms_kNotificationQueueSema;
    static std::atomic<unsigned int> ms_uiPendingNotifications;

    /// The entry whose delivery runs, its copied cells, and whether the
    /// application changed it after the copy was taken (guarded by
    /// "DataPoolSema"; the copy is read in the GUI thread only).
    static CDataPoolEntry* ms_pkDeliveringEntry;
    static const CDataPoolEntry* ms_pkDeliveredCells;
    static bool ms_bChangedDuringDelivery;
    /// The object a delivery is handing a value to, and the ID of the entry
    /// it comes from (GUI thread only).
    static const CGUIObject* ms_pkDeliveredObject;
    static DataPoolResource_t ms_eDeliveredID;
};

#endif // GUI_DATA_POOL_H
