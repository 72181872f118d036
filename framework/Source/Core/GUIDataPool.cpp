/*
 * Keeps a global table of value matrices, one per resource ID, that any thread may write and that
 * the GUI thread delivers to bound objects. A write stores the cell under ms_kDataPoolSema and
 * queues the entry under ms_kNotificationQueueSema. ProcessNotifications then copies each queued
 * entry's cells under the pool lock and hands the copy to Deliver outside both locks, which calls
 * each connector and then the entry's callback. Objects write values back through their connector
 * into the entry's OnNotification, where echo and cross-entry checks drop stale or foreign values.
 * Where both semaphores are held, the pool semaphore is taken first. A registry links object
 * handles to IDs, so objects are bound when they are created.
 */
#include "GUIDataPool.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIInputMedia.h"
#include "GUIObject.h"
#include "GUIResourceCounts.h"
#include "GUISemaphoreLock.h"
#include "GUITrace.h"

// Owned entries, indexed by resource ID; Resize gives each new entry its index as its ID.
Zov_TArray<CDataPoolEntry*> CGUIDataPool::ms_kDataPool;
// Object handles, each with the list of IDs it is to be bound to.
CGUIDataPool::DataRegistryList CGUIDataPool::ms_kDataRegistry;
// Entries waiting for delivery, each at most once.
CGUIDataPool::DataPoolEntryList CGUIDataPool::ms_kPendingNotifications;
// Entries the running ProcessNotifications pass has already handed out.
CGUIDataPool::DataPoolEntryList CGUIDataPool::ms_kTakenThisPass;
// Entries changed after the running pass took them; they become pending again when the pass ends.
CGUIDataPool::DataPoolEntryList CGUIDataPool::ms_kChangedAfterTaken;
Zov_Semaphore CGUIDataPool::ms_kDataPoolSema;
Zov_Semaphore CGUIDataPool::ms_kNotificationQueueSema;
// Copy of the pending list's size, updated under the queue lock after each change to the list.
std::atomic<unsigned int> CGUIDataPool::ms_uiPendingNotifications(0);
// Delivery state, read and written under the pool lock: the entry being delivered, its copied
// cells (a local in ProcessNotifications) and whether the entry was written meanwhile.
CDataPoolEntry* CGUIDataPool::ms_pkDeliveringEntry = nullptr;
const CDataPoolEntry* CGUIDataPool::ms_pkDeliveredCells = nullptr;
bool CGUIDataPool::ms_bChangedDuringDelivery = false;
// The object currently being handed a value, and that value's entry ID, as set by CObjectDelivery.
const CGUIObject* CGUIDataPool::ms_pkDeliveredObject = nullptr;
DataPoolResource_t CGUIDataPool::ms_eDeliveredID = static_cast<DataPoolResource_t>(0);

namespace
{
// The types are compared first, so a value whose type changes counts as a change even when
// operator== would find the two values equal.
bool SameValue(const CGUIValue& rkLeft, const CGUIValue& rkRight)
{
    return rkLeft.GetType() == rkRight.GetType() && rkLeft == rkRight;
}
} // namespace

// --- entry ------------------------------------------------------------------------------------

CDataPoolEntry::CDataPoolEntry()
    : m_uiMaxX(1), m_uiMaxY(1), m_kValue(1), m_eDataID(static_cast<DataPoolResource_t>(0)), m_pDataPoolCallback(nullptr)
{
}

// The 1 x 1 matrix holds kValue at (0, 0). The ID 0 is what SetDataPoolEntry accepts as an entry
// not yet owned by the pool.
CDataPoolEntry::CDataPoolEntry(const CGUIValue& kValue)
    : m_uiMaxX(1), m_uiMaxY(1), m_kValue(1), m_eDataID(static_cast<DataPoolResource_t>(0)), m_pDataPoolCallback(nullptr)
{
    m_kValue[0] = kValue;
}

CDataPoolEntry::~CDataPoolEntry()
{
    // Both bases detach the entry from its connectors.
    if (CGUIDataPool::ms_pkDeliveringEntry == this)
    {
        // CEndDelivery reads the delivering entry's ID, so an entry deleted mid-delivery must not
        // be left in ms_pkDeliveringEntry.
        CGUIDataPool::ms_pkDeliveringEntry = nullptr;
    }
}

bool CDataPoolEntry::IsInside(unsigned int uiX, unsigned int uiY) const
{
    // In 64 bits: a huge row must not wrap back into the matrix.
    const unsigned long long ullIndex =
        static_cast<unsigned long long>(uiX) + static_cast<unsigned long long>(uiY) * m_uiMaxX;
    // Example: in a 3 x 2 matrix (six cells), (2, 1) maps to index 5 and is inside. (3, 0) maps to
    // index 3 but is rejected by the column test.
    return uiX < m_uiMaxX && ullIndex < m_kValue.GetQuantity();
}

const CGUIValue& CDataPoolEntry::Get(unsigned int uiX, unsigned int uiY) const
{
    // Reading outside the matrix gives cell (0, 0); SetQuantity never allows fewer than one cell.
    return IsInside(uiX, uiY) ? m_kValue[uiX + uiY * m_uiMaxX] : m_kValue[0];
}

void CDataPoolEntry::GetQuantity(unsigned int& uiX, unsigned int& uiY) const
{
    uiX = m_uiMaxX;
    uiY = m_uiMaxY;
}

void CDataPoolEntry::Set(const CGUIValue& kValue, unsigned int uiX, unsigned int uiY)
{
    // Writing an equal value, or writing outside the matrix, changes nothing and queues nothing.
    if (SameValue(kValue, Get(uiX, uiY)) || !IsInside(uiX, uiY))
    {
        return;
    }
    m_kValue[uiX + uiY * m_uiMaxX] = kValue;
    // Only queued here; connectors hear of the change when ProcessNotifications or
    // NotifyDataPoolConnectors runs.
    CGUIDataPool::AddToNotificationQueue(*this);
}

void CDataPoolEntry::SetQuantity(unsigned int uiMaxX, unsigned int uiMaxY, const bool& bPreserve)
{
    if (uiMaxX == 0 || uiMaxY == 0)
    {
        GUILOG(GUI_TRACE_ERROR, "DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n");
        return;
    }
    // Because the shape is unchanged, the cells are kept even when bPreserve is false.
    if (uiMaxX == m_uiMaxX && uiMaxY == m_uiMaxY)
    {
        return;
    }
    const unsigned long long ullCells = static_cast<unsigned long long>(uiMaxX) * uiMaxY;
    // The matrix's size in bytes must fit in 32 bits; for example, 65536 x 65536 cells is refused
    // whatever the value size.
    if (ullCells > 0xFFFFFFFFull / sizeof(CGUIValue))
    {
        GUILOG(GUI_TRACE_ERROR, "DataPoolEntry::SetMaxSize: Dimensions too large. Ignored. \n");
        return;
    }
    // The new cells start default-constructed.
    Zov_TArray<CGUIValue> kNew(static_cast<unsigned int>(ullCells));
    if (bPreserve)
    {
        for (unsigned int y = 0; y < uiMaxY && y < m_uiMaxY; ++y)
        {
            for (unsigned int x = 0; x < uiMaxX && x < m_uiMaxX; ++x)
            {
                // Only the overlap is kept. Example: from 3 x 2 to 2 x 3, the cells (0,0), (1,0),
                // (0,1) and (1,1) are copied, each new index using the new width.
                kNew[x + y * uiMaxX] = m_kValue[x + y * m_uiMaxX];
            }
        }
    }
    // Resizing itself queues no notification.
    m_kValue = kNew;
    m_uiMaxX = uiMaxX;
    m_uiMaxY = uiMaxY;
}

void CDataPoolEntry::NotifyDataPoolConnectors()
{
    // The entry's own cells are delivered, not a copy taken under the lock.
    CGUIDataPool::Deliver(*this, *this);
}

void CDataPoolEntry::OnNotification(const CGUIValue& kValue, const CGUIObject* pkObject, unsigned int uiX,
                                    unsigned int uiY)
{
    // Reached through the connector that the entry observes, when a bound object writes a value
    // back.
    if (CGUIDataPool::IsDeliveryEcho(*this, kValue, uiX, uiY) ||
        CGUIDataPool::IsValueOfAnotherEntry(*this, pkObject))
    {
        return;
    }
    // If the lock cannot be had, the written value is dropped.
    CGUISemaphoreLock kLock(CGUIDataPool::ms_kDataPoolSema);
    if (kLock.Held())
    {
        Set(kValue, uiX, uiY);
    }
}

// Copies the ID, the callback and both directions of binding, but not the cells. SetDataPoolEntry
// uses this so that a replacement entry takes over the old one's place.
CDataPoolEntry& CDataPoolEntry::operator=(const CDataPoolEntry& rkOther)
{
    if (this == &rkOther)
    {
        return *this;
    }
    m_eDataID = rkOther.m_eDataID;
    m_pDataPoolCallback = rkOther.m_pDataPoolCallback;
    for (ListNode<CGUIObserver*>* pkNode = rkOther.GetObserverList().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Qualified because the entry is also an observer; this adds each of rkOther's connectors
        // as an observer of this entry.
        CGUISubject::AddObserver(pkNode->m_tValue);
    }
    for (ListNode<CGUISubject*>* pkNode = rkOther.GetSubjectList().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Each connector that rkOther observes now reports its write-backs to this entry as well.
        pkNode->m_tValue->AddObserver(this);
    }
    return *this;
}

// A detached copy of the shape, values, ID and callback, without any bindings; deliveries work on
// such copies.
void CDataPoolEntry::CopyCells(const CDataPoolEntry& rkOther)
{
    m_uiMaxX = rkOther.m_uiMaxX;
    m_uiMaxY = rkOther.m_uiMaxY;
    m_kValue = rkOther.m_kValue;
    m_eDataID = rkOther.m_eDataID;
    m_pDataPoolCallback = rkOther.m_pDataPoolCallback;
}

// --- connector --------------------------------------------------------------------------------

CDataPoolConnector::CDataPoolConnector(CGUIObject* pkParentObject) : m_pkParentObject(pkParentObject)
{
}

CDataPoolConnector::~CDataPoolConnector()
{
}

void CDataPoolConnector::OnNotification(CDataPoolEntry& rkEntry)
{
    if (m_pkParentObject != nullptr)
    {
        // An object bound to several entries writes what it shows into all
        // of them; what it was just handed belongs to this entry alone.
        const CGUIDataPool::CObjectDelivery kDelivery(m_pkParentObject, rkEntry.GetID());
        // The object takes its value from the whole entry passed in, which is usually a copy of
        // the cells.
        m_pkParentObject->SetValue(rkEntry);
    }
}

// --- pool: set-up -----------------------------------------------------------------------------

void CGUIDataPool::Init()
{
    // The semaphores must exist before Clear locks them.
    ms_kDataPoolSema.Create("DataPoolSema");
    ms_kNotificationQueueSema.Create("DataPoolNotificationSema");
    Clear();
}

// Existing entries and their values stay; only the registry and the queues are emptied.
void CGUIDataPool::Clear()
{
    {
        CGUISemaphoreLock kLock(ms_kDataPoolSema);
        if (kLock.Held())
        {
            ms_kDataRegistry.RemoveAll();
            // Taken while the pool lock is held, following the pool-then-queue order.
            CGUISemaphoreLock kQueue(ms_kNotificationQueueSema);
            ms_kPendingNotifications.RemoveAll();
            ms_kTakenThisPass.RemoveAll();
            ms_kChangedAfterTaken.RemoveAll();
            ms_uiPendingNotifications = 0;
        }
    }
    // Called after the first lock is released, since it takes the pool lock itself. It deletes
    // entries beyond the built-in count and creates any that are missing.
    SetNOFDataPoolResources(cuiNOFDataPoolResources);
}

void CGUIDataPool::DeInit()
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    if (!kLock.Held())
    {
        return;
    }
    ms_kDataRegistry.RemoveAll();
    // Deletes every entry, and takes each one off the queues first.
    Resize(0);
    CGUISemaphoreLock kQueue(ms_kNotificationQueueSema);
    ms_kPendingNotifications.RemoveAll();
    ms_kTakenThisPass.RemoveAll();
    ms_kChangedAfterTaken.RemoveAll();
    ms_uiPendingNotifications = 0;
}

bool CGUIDataPool::Lock()
{
    // Other threads' Set, Get and the rest wait for as long as the caller holds this semaphore.
    return ms_kDataPoolSema.Enter(Zov_Semaphore::WAIT_FOREVER);
}

bool CGUIDataPool::Unlock()
{
    return ms_kDataPoolSema.Leave();
}

// Callers hold the pool lock. The entry leaves all three lists so that no pass reaches it after it
// is deleted.
void CGUIDataPool::RemovePendingLocked(CDataPoolEntry* pkEntry)
{
    CGUISemaphoreLock kQueue(ms_kNotificationQueueSema);
    ms_kPendingNotifications.Remove(pkEntry);
    ms_kTakenThisPass.Remove(pkEntry);
    ms_kChangedAfterTaken.Remove(pkEntry);
    ms_uiPendingNotifications = ms_kPendingNotifications.GetQuantity();
}

bool CGUIDataPool::Resize(unsigned int uiCount)
{
    // Callers hold the pool lock. Example: shrinking from 5 to 3 deletes entries 3 and 4, and
    // growing from 3 to 5 creates entries with IDs 3 and 4.
    const unsigned int uiOld = ms_kDataPool.GetQuantity();
    // Entries that go must not stay on the pending list to be delivered.
    for (unsigned int i = uiCount; i < uiOld; ++i)
    {
        if (ms_kDataPool[i] != nullptr)
        {
            RemovePendingLocked(ms_kDataPool[i]);
            delete ms_kDataPool[i];
            ms_kDataPool[i] = nullptr;
        }
    }
    // With preserve set, the surviving entry pointers stay in place.
    ms_kDataPool.SetQuantity(uiCount, true);
    for (unsigned int i = uiOld; i < uiCount; ++i)
    {
        ms_kDataPool[i] = new CDataPoolEntry();
        ms_kDataPool[i]->m_eDataID = static_cast<DataPoolResource_t>(i);
    }
    return true;
}

bool CGUIDataPool::SetNOFDataPoolResources(unsigned int uiCount)
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    // No resize happens without the lock.
    return kLock.Held() && Resize(uiCount);
}

unsigned int CGUIDataPool::GetNOFDataPoolResources()
{
    // Read without the lock.
    return ms_kDataPool.GetQuantity();
}

DataPoolResource_t CGUIDataPool::RegisterDynamicDataPoolResource()
{
    // Reading the size and growing happen under one lock, so two threads
    // adding at once get two different entries.
    unsigned int uiNew = 0;
    bool bAdded = false;
    {
        CGUISemaphoreLock kLock(ms_kDataPoolSema);
        if (kLock.Held())
        {
            uiNew = ms_kDataPool.GetQuantity();
            // The size is kept below 0x7FFFFFFF, so uiNew + 1 cannot wrap. Example: with 10
            // entries the new ID is 10 and the pool then holds 11.
            bAdded = uiNew < 0x7FFFFFFFu && Resize(uiNew + 1);
        }
    }
    if (!bAdded)
    {
        // Thrown only after the lock's scope has ended.
        GUILOG_THROW_EXCEPTION(CGUIException(), "Error occured during adding of DataPool-entry.\n");
    }
    return static_cast<DataPoolResource_t>(uiNew);
}

// --- pool: values -----------------------------------------------------------------------------

bool CGUIDataPool::InRange(DataPoolResource_t eDataID)
{
    // Unsigned: a negative ID is always out of range.
    return static_cast<unsigned int>(eDataID) < ms_kDataPool.GetQuantity();
}

CDataPoolEntry* CGUIDataPool::EntryLocked(DataPoolResource_t eDataID)
{
    // Callers hold the pool lock; an out-of-range ID gives null.
    return InRange(eDataID) ? ms_kDataPool[static_cast<unsigned int>(eDataID)] : nullptr;
}

void CGUIDataPool::Set(DataPoolResource_t eDataID, CGUIValue kValue, unsigned int uiX, unsigned int uiY)
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kLock.Held() ? EntryLocked(eDataID) : nullptr;
    if (pkEntry == nullptr)
    {
        return;
    }
    pkEntry->Set(kValue, uiX, uiY);
    // The pending slot that the Set above queued is emptied when the running pass ends, so this
    // flag is what gets the entry queued again afterwards.
    if (pkEntry == ms_pkDeliveringEntry)
    {
        // Its cells were already copied for the running delivery, which
        // must not be the last word.
        ms_bChangedDuringDelivery = true;
    }
}

void CGUIDataPool::Get(DataPoolResource_t eDataID, CGUIValue& kValue, unsigned int uiX, unsigned int uiY)
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kLock.Held() ? EntryLocked(eDataID) : nullptr;
    if (pkEntry != nullptr)
    {
        // kValue is left unchanged when the ID is out of range or the lock fails.
        kValue = pkEntry->Get(uiX, uiY);
    }
}

void CGUIDataPool::Get(DataPoolResource_t eDataID, CDataPoolEntry** ppEntry)
{
    if (ppEntry == nullptr)
    {
        return;
    }
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    if (kLock.Held())
    {
        *ppEntry = EntryLocked(eDataID);
    }
}

void CGUIDataPool::SetQuantity(DataPoolResource_t eDataID, unsigned int uiX, unsigned int uiY, const bool& bPreserve)
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kLock.Held() ? EntryLocked(eDataID) : nullptr;
    if (pkEntry != nullptr)
    {
        // An entry's shape changes only under the pool lock.
        pkEntry->SetQuantity(uiX, uiY, bPreserve);
    }
}

void CGUIDataPool::GetQuantity(DataPoolResource_t eDataID, unsigned int& uiX, unsigned int& uiY)
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kLock.Held() ? EntryLocked(eDataID) : nullptr;
    if (pkEntry != nullptr)
    {
        pkEntry->GetQuantity(uiX, uiY);
    }
}

void CGUIDataPool::SetDataPoolEntry(DataPoolResource_t eDataID, CDataPoolEntry* pEntry)
{
    if (pEntry == nullptr)
    {
        return;
    }
    // Entries in the pool carry their index as their ID, so any nonzero ID is refused here.
    if (static_cast<int>(pEntry->GetID()) != 0)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIDataPool::SetDataPoolEntry: The supplied DataPoolEntry is already owned by the "
                                "DataPool. Ignored, \n");
        return;
    }
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    CDataPoolEntry* pkOld = kLock.Held() ? EntryLocked(eDataID) : nullptr;
    // A missing slot, or the entry already in place, leaves nothing to do.
    if (pkOld == nullptr || pkOld == pEntry)
    {
        return;
    }
    *pEntry = *pkOld;
    // The old entry leaves the queues before it is deleted, and the new one is queued so that
    // connectors receive its cells.
    RemovePendingLocked(pkOld);
    AddToNotificationQueue(*pEntry);
    ms_kDataPool[static_cast<unsigned int>(eDataID)] = pEntry;
    // The pool now owns pEntry, and its own cells are kept. The old entry's destructor undoes its
    // own bindings.
    delete pkOld;
}

// --- pool: bindings (GUI thread) --------------------------------------------------------------

bool CGUIDataPool::Snapshot(CDataPoolEntry& rkEntry, CDataPoolEntry& rkCopy)
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    if (kLock.Held())
    {
        rkCopy.CopyCells(rkEntry);
    }
    // Returns whether the copy was made.
    return kLock.Held();
}

void CGUIDataPool::Deliver(CDataPoolEntry& rkEntry, CDataPoolEntry& rkCells)
{
    // The observer list changes only in the GUI thread, which runs this;
    // the safe iterator survives connectors leaving (or the entry going)
    // during the calls. The entry itself is not touched after the walk.
    const DataPoolCallback pCallback = rkCells.m_pDataPoolCallback;
    // The callback is read from the cells passed in, before any connector runs.
    Zov_TListDoubleLinked<CGUIObserver*>& rkObservers =
        const_cast<Zov_TListDoubleLinked<CGUIObserver*>&>(rkEntry.GetObserverList());
    // Starts at the front of the list; connectors added during the walk are reached if they are
    // appended behind the iterator.
    Zov_TSafeIterator<CGUIObserver*> kIter(&rkObservers, rkObservers.GetBegin().GetNode());
    for (; kIter.IsInsideList(); ++kIter)
    {
        // A null node is one that was removed during an earlier call.
        if (kIter.GetNode() == nullptr)
        {
            continue;
        }
        // Observers other than connectors get nothing from here.
        CDataPoolConnector* pkConnector = dynamic_cast<CDataPoolConnector*>(*kIter);
        if (pkConnector != nullptr)
        {
            pkConnector->OnNotification(rkCells);
        }
    }
    // A destroyed entry's list has let go of the iterator.
    const bool bEntryGone = kIter.GetList() == nullptr;
    // Detached so that the list no longer tracks this stack iterator.
    kIter.SetList(nullptr);
    if (!bEntryGone && pCallback != nullptr)
    {
        // Called after every connector, with the same cells.
        pCallback(rkCells);
    }
}

void CGUIDataPool::Register(DataPoolResource_t eDataID, CDataPoolConnector* pkConnector)
{
    if (pkConnector == nullptr)
    {
        return;
    }
    CDataPoolEntry* pkEntry = nullptr;
    {
        CGUISemaphoreLock kLock(ms_kDataPoolSema);
        // Only the lookup needs the lock; the binding itself happens on the GUI thread.
        pkEntry = kLock.Held() ? EntryLocked(eDataID) : nullptr;
    }
    if (pkEntry == nullptr)
    {
        return;
    }
    // Deliveries reach the connector through the first link, and write-backs reach the entry
    // through the second.
    pkEntry->CGUISubject::AddObserver(pkConnector);
    pkConnector->AddObserver(pkEntry);
    CDataPoolEntry kCells;
    // The object receives the current cells at once rather than waiting for the next change.
    if (Snapshot(*pkEntry, kCells))
    {
        pkConnector->OnNotification(kCells);
    }
}

void CGUIDataPool::Register(DataPoolResource_t eDataID, CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        Register(eDataID, pkObject->GetDataPoolConnector());
    }
}

void CGUIDataPool::Register(DataPoolResource_t eDataID, DataPoolCallback pCallback)
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kLock.Held() ? EntryLocked(eDataID) : nullptr;
    if (pkEntry != nullptr)
    {
        // An entry keeps a single callback, and a new one replaces the old.
        pkEntry->SetCallback(pCallback);
    }
}

void CGUIDataPool::UnregisterCallback(DataPoolResource_t eDataID)
{
    Register(eDataID, static_cast<DataPoolCallback>(nullptr));
}

void CGUIDataPool::Unregister(DataPoolResource_t eDataID, CDataPoolConnector* pkConnector)
{
    if (pkConnector == nullptr)
    {
        return;
    }
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kLock.Held() ? EntryLocked(eDataID) : nullptr;
    if (pkEntry != nullptr)
    {
        // Undoes both links that Register made.
        pkEntry->RemoveObserver(pkConnector);
        pkConnector->RemoveObserver(pkEntry);
    }
}

void CGUIDataPool::Unregister(DataPoolResource_t eDataID, CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        Unregister(eDataID, pkObject->GetDataPoolConnector());
    }
}

void CGUIDataPool::UnbindAll(CDataPoolConnector* pkConnector)
{
    // Callers hold the pool lock. A connector bound to nothing is left alone without scanning the
    // pool.
    if (pkConnector == nullptr || pkConnector->GetSubjectList().IsEmpty())
    {
        return;
    }
    // Every entry is checked, because the connector's subjects are not matched to IDs here.
    for (unsigned int i = 0; i < ms_kDataPool.GetQuantity(); ++i)
    {
        CDataPoolEntry* pkEntry = ms_kDataPool[i];
        if (pkEntry != nullptr && pkEntry->GetObserverList().Contains(pkConnector))
        {
            pkEntry->RemoveObserver(pkConnector);
            pkConnector->RemoveObserver(pkEntry);
        }
    }
}

void CGUIDataPool::Unregister(CDataPoolConnector* pkConnector)
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    if (kLock.Held())
    {
        UnbindAll(pkConnector);
    }
}

void CGUIDataPool::Unregister(CGUIObject* pkObject)
{
    // An object without a connector has nothing to unbind.
    if (pkObject != nullptr && pkObject->DataPoolConnectorExists())
    {
        Unregister(pkObject->GetDataPoolConnector());
    }
}

void CGUIDataPool::GetUpdate(CDataPoolConnector* pkConnector)
{
    if (pkConnector == nullptr)
    {
        return;
    }
    const unsigned int uiBound = pkConnector->GetSubjectList().GetQuantity();
    unsigned int uiDelivered = 0;
    // Example: for a connector bound to entries 2 and 7, entry 2 and then entry 7 are delivered,
    // after which the count of 2 is reached and the scan stops without reaching the entries after
    // 7.
    for (unsigned int i = 0; uiDelivered < uiBound; ++i)
    {
        CDataPoolEntry kCells;
        {
            // The lock is taken again for each index, so writers can get in between deliveries. A
            // pool that shrinks below i ends the loop.
            CGUISemaphoreLock kLock(ms_kDataPoolSema);
            if (!kLock.Held() || i >= ms_kDataPool.GetQuantity())
            {
                return;
            }
            CDataPoolEntry* pkEntry = ms_kDataPool[i];
            if (pkEntry == nullptr || !pkEntry->GetObserverList().Contains(pkConnector))
            {
                // The continue leaves the braces, which releases the lock.
                continue;
            }
            kCells.CopyCells(*pkEntry);
        }
        ++uiDelivered;
        // Delivered outside the lock, from a copy taken under it.
        pkConnector->OnNotification(kCells);
    }
}

// --- auto-registration (GUI thread) -----------------------------------------------------------

void CGUIDataPool::AutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID)
{
    {
        CGUISemaphoreLock kLock(ms_kDataPoolSema);
        if (!kLock.Held())
        {
            return;
        }
        // The registry holds one element per handle, and each element's ID list has no duplicates,
        // so adding the same pair twice changes nothing.
        const DataRegistryElement kKey(eObjectID);
        if (!ms_kDataRegistry.Contains(kKey))
        {
            ms_kDataRegistry.AddAtEnd(kKey);
        }
        for (ListNode<DataRegistryElement>* pkNode = ms_kDataRegistry.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            if (pkNode->m_tValue == kKey)
            {
                pkNode->m_tValue.m_DataIDList.AddUniqueAtEnd(eDataID);
                break;
            }
        }
    }
    // Before the root exists only the registry part is kept; the object is
    // bound when it is created.
    if (CGUI::IsCreated())
    {
        CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(eObjectID, false);
        if (pkObject != nullptr)
        {
            Register(eDataID, pkObject);
        }
    }
}

void CGUIDataPool::RemoveAutoRegister(DataPoolResource_t eDataID, ObjectHandle_t eObjectID)
{
    ListNode<DataRegistryElement>* pkElement = ms_kDataRegistry.GetBegin().GetNode();
    // Finds the handle's element; a handle that was never registered ends the call here.
    while (pkElement != nullptr && !(pkElement->m_tValue == DataRegistryElement(eObjectID)))
    {
        pkElement = pkElement->m_pkNext;
    }
    if (pkElement == nullptr)
    {
        return;
    }
    pkElement->m_tValue.m_DataIDList.Remove(eDataID);
    if (CGUI::IsCreated())
    {
        CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(eObjectID, false);
        if (pkObject != nullptr && pkObject->DataPoolConnectorExists())
        {
            Unregister(eDataID, pkObject->GetDataPoolConnector());
        }
    }
    // Example: an element with IDs 3 and 4 loses 3 and stays; losing 4 afterwards removes the
    // element.
    if (pkElement->m_tValue.m_DataIDList.IsEmpty())
    {
        ms_kDataRegistry.Remove(pkElement);
    }
}

Zov_TListDoubleLinked<ObjectHandle_t> CGUIDataPool::GetAutoRegisteredObservers(DataPoolResource_t eDataID)
{
    Zov_TListDoubleLinked<ObjectHandle_t> kResult;
    for (ListNode<DataRegistryElement>* pkNode = ms_kDataRegistry.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_DataIDList.Contains(eDataID))
        {
            // Each handle appears at most once in the result.
            kResult.AddUniqueAtEnd(pkNode->m_tValue.m_eObjectHandle);
        }
    }
    return kResult;
}

void CGUIDataPool::NotifyOfCreation(CGUIObject* pkObject)
{
    // An object whose ID is 0 is not looked up.
    if (pkObject == nullptr || static_cast<int>(pkObject->GetID()) == 0)
    {
        return;
    }
    for (ListNode<DataRegistryElement>* pkNode = ms_kDataRegistry.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_eObjectHandle == pkObject->GetID())
        {
            // A copy: registering calls into the object, which may change
            // the registry.
            const DataRegistryElement::DataIDList kIDs = pkNode->m_tValue.m_DataIDList;
            for (ListNode<DataPoolResource_t>* pkID = kIDs.GetBegin().GetNode(); pkID != nullptr;
                 pkID = pkID->m_pkNext)
            {
                Register(pkID->m_tValue, pkObject);
            }
            // AutoRegister keeps one element per handle, so the first match is the only one.
            return;
        }
    }
}

// --- delivery ---------------------------------------------------------------------------------

void CGUIDataPool::AddToNotificationQueue(CDataPoolEntry& rkEntry)
{
    {
        CGUISemaphoreLock kQueue(ms_kNotificationQueueSema);
        if (!kQueue.Held())
        {
            return;
        }
        // Example: a pass has handed out entry A when another thread changes it. A is then also
        // put on ms_kChangedAfterTaken, so it is pending again when the pass clears the list.
        ms_kPendingNotifications.AddUniqueAtEnd(&rkEntry);
        if (&rkEntry != ms_pkDeliveringEntry && ms_kTakenThisPass.Contains(&rkEntry))
        {
            // Already handed out by the running pass, which empties the
            // pending list when it ends: keep it for the next pass. (A change
            // while it is being delivered is the delivery's own business.)
            ms_kChangedAfterTaken.AddUniqueAtEnd(&rkEntry);
        }
        ms_uiPendingNotifications = ms_kPendingNotifications.GetQuantity();
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Done outside the queue lock, and only while the GUI runs and has input media.
    if (CGUI::IsRunning() && rkManager.HasInputMedia())
    {
        rkManager.GetInputMedia().StopIdle();
    }
}

bool CGUIDataPool::IsDeliveryEcho(const CDataPoolEntry& rkEntry, const CGUIValue& kValue, unsigned int uiX,
                                  unsigned int uiY)
{
    // Objects write a delivered value back through their connector. When
    // another thread changed the cell in between, storing that echo would
    // undo the newer value.
    return &rkEntry == ms_pkDeliveringEntry && ms_pkDeliveredCells != nullptr &&
           SameValue(kValue, ms_pkDeliveredCells->Get(uiX, uiY));
}

// The object and ID that were set before are saved and restored by the destructor, so nested
// deliveries unwind correctly.
CGUIDataPool::CObjectDelivery::CObjectDelivery(const CGUIObject* pkObject, DataPoolResource_t eID)
    : m_pkOuterObject(ms_pkDeliveredObject), m_eOuterID(ms_eDeliveredID)
{
    ms_pkDeliveredObject = pkObject;
    ms_eDeliveredID = eID;
}

CGUIDataPool::CObjectDelivery::~CObjectDelivery()
{
    ms_pkDeliveredObject = m_pkOuterObject;
    ms_eDeliveredID = m_eOuterID;
}

bool CGUIDataPool::IsValueOfAnotherEntry(const CDataPoolEntry& rkEntry, const CGUIObject* pkObject)
{
    // Example: an object bound to entries 3 and 4 is being handed entry 3's value. Its write-back
    // reaching entry 4 has ID 4, which is not 3, so it is dropped.
    return pkObject != nullptr && pkObject == ms_pkDeliveredObject && rkEntry.GetID() != ms_eDeliveredID;
}

void CGUIDataPool::ProcessNotifications()
{
    // Runs on the GUI thread. The queue lock is held while the list is walked and dropped around
    // each delivery, so writers can queue meanwhile.
    if (!ms_kNotificationQueueSema.Enter(Zov_Semaphore::WAIT_FOREVER))
    {
        GUILOG(GUI_TRACE_WARNING, "CGUIDataPool::ProcessNotifications: Could not enter QueueSemaphore. Processing of "
                                  "DataPool notifications skipped. \n");
        return;
    }
    // Entries appended while the lock is dropped are reached later in this same pass.
    Zov_TSafeIterator<CDataPoolEntry*> kIter = ms_kPendingNotifications.GetBeginSafe();
    Zov_TListDoubleLinked<DataPoolResource_t> kChangedMeanwhile;
    try
    {
        for (; kIter.IsInsideList(); ++kIter)
        {
            if (kIter.GetNode() == nullptr)
            {
                continue;
            }
            CDataPoolEntry* pkEntry = *kIter;
            // Marked before the lock is dropped, so that AddToNotificationQueue can tell a later
            // change apart.
            ms_kTakenThisPass.AddUniqueAtEnd(pkEntry);
            ms_kNotificationQueueSema.Leave();

            CDataPoolEntry kCells;
            bool bCopied = false;
            {
                CGUISemaphoreLock kLock(ms_kDataPoolSema);
                if (kLock.Held())
                {
                    kCells.CopyCells(*pkEntry);
                    // Set under the same lock that CGUIDataPool::Set uses to test
                    // ms_pkDeliveringEntry.
                    ms_pkDeliveringEntry = pkEntry;
                    ms_pkDeliveredCells = &kCells;
                    ms_bChangedDuringDelivery = false;
                    bCopied = true;
                }
            }
            if (bCopied)
            {
                // Runs on normal exit and on an exception alike. It records the ID rather than the
                // pointer, because the entry is looked up again later and may have been deleted by
                // then.
                struct CEndDelivery
                {
                    Zov_TListDoubleLinked<DataPoolResource_t>& m_rkChanged;
                    ~CEndDelivery()
                    {
                        CGUISemaphoreLock kLock(CGUIDataPool::ms_kDataPoolSema);
                        if (CGUIDataPool::ms_bChangedDuringDelivery && CGUIDataPool::ms_pkDeliveringEntry != nullptr)
                        {
                            m_rkChanged.AddUniqueAtEnd(CGUIDataPool::ms_pkDeliveringEntry->GetID());
                        }
                        CGUIDataPool::ms_pkDeliveringEntry = nullptr;
                        CGUIDataPool::ms_pkDeliveredCells = nullptr;
                        CGUIDataPool::ms_bChangedDuringDelivery = false;
                    }
                } kEnd{kChangedMeanwhile};
                // Runs outside both locks, so connectors and callbacks may write to the pool.
                Deliver(*pkEntry, kCells);
            }

            // The lock is taken again before the iterator moves on.
            ms_kNotificationQueueSema.Enter(Zov_Semaphore::WAIT_FOREVER);
        }
    }
    catch (...)
    {
        // The lock is free here; the iterator must leave the list under it.
        // The pending entries stay for the next pass.
        CGUISemaphoreLock kQueue(ms_kNotificationQueueSema);
        kIter.SetList(nullptr);
        // The pending list is kept whole, so entries already delivered in this pass go out again
        // next time.
        ms_kTakenThisPass.RemoveAll();
        ms_kChangedAfterTaken.RemoveAll();
        throw;
    }
    kIter.SetList(nullptr);
    // Every pending entry was walked in this pass.
    ms_kPendingNotifications.RemoveAll();
    for (ListNode<CDataPoolEntry*>* pkNode = ms_kChangedAfterTaken.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // These were changed after being handed out, so they head the next pass.
        ms_kPendingNotifications.AddAtEnd(pkNode->m_tValue);
    }
    ms_kTakenThisPass.RemoveAll();
    ms_kChangedAfterTaken.RemoveAll();
    ms_uiPendingNotifications = ms_kPendingNotifications.GetQuantity();
    ms_kNotificationQueueSema.Leave();

    // Entries that another writer changed after their cells were copied go
    // out again in the next pass, so the newest value is shown.
    for (ListNode<DataPoolResource_t>* pkNode = kChangedMeanwhile.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // The pool lock is taken first, and AddToNotificationQueue then takes the queue lock
        // inside it.
        CGUISemaphoreLock kLock(ms_kDataPoolSema);
        CDataPoolEntry* pkEntry = kLock.Held() ? EntryLocked(pkNode->m_tValue) : nullptr;
        if (pkEntry != nullptr)
        {
            // Queuing the entry also ends the input media's idle state, as for any other change.
            AddToNotificationQueue(*pkEntry);
        }
    }
}

void CGUIDataPool::DumpDataPool()
{
    CGUISemaphoreLock kLock(ms_kDataPoolSema);
    if (!kLock.Held())
    {
        return;
    }
    // Debug output: the entry count, then for each existing entry its size, number of connectors
    // and cell (0, 0).
    GUILOG(GUI_TRACE_DEBUG, Zov_String("DataPool: ") + Zov_String(ms_kDataPool.GetQuantity()) + " entries\n");
    for (unsigned int i = 0; i < ms_kDataPool.GetQuantity(); ++i)
    {
        const CDataPoolEntry* pkEntry = ms_kDataPool[i];
        if (pkEntry == nullptr)
        {
            continue;
        }
        GUILOG(GUI_TRACE_DEBUG, Zov_String("  ") + Zov_String(i) + ": " + Zov_String(pkEntry->m_uiMaxX) + " x " +
                                    Zov_String(pkEntry->m_uiMaxY) + ", " +
                                    Zov_String(pkEntry->GetObserverList().GetQuantity()) + " connectors, (0, 0) = " +
                                    pkEntry->Get(0, 0).ToString() + "\n");
    }
}
