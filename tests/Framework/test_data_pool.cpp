// The data pool: values by ID and cell, deferred and merged delivery to the
// bound objects, auto-registration before an object exists, an object bound
// to two entries (through the data pool file), bindings that change during a
// delivery, replaced and dynamic entries, and writers on
// other threads while the main loop delivers.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GUIDataPool.h"
#include "GUIInputTestSupport.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"

using TestSupport::CInputTestEnv;
using TestSupport::CTraceCapture;
using TestSupport::ToStd;

namespace
{

typedef std::vector<std::string> Journal;

DataPoolResource_t DataPoolDP(int iID)
{
    return static_cast<DataPoolResource_t>(iID);
}

/// Journals "<name>:<cell 0,0>" for every delivered entry and may act then.
class CValueProbe : public CGUIObject
{
public:
    CValueProbe(CGUICompositeObject* pkParent, const std::string& kName, Journal* pkJournal, int iID = 0)
        : CGUIObject(pkParent, 0, 0, 10, 10, static_cast<ObjectHandle_t>(iID)), m_kName(kName),
          m_pkJournal(pkJournal)
    {
    }
    using CGUIObject::SetValue;
    bool SetValue(CDataPoolEntry& rkEntry) override
    {
        // Only cell (0, 0) is journaled, and it is journaled before the action runs.
        if (m_pkJournal) m_pkJournal->push_back(m_kName + ":" + ToStd(rkEntry.Get(0, 0).ToString()));
        if (m_kAction)
        {
            // The action is run from a copy, so the callable stays alive while it runs even if it
            // reassigns m_kAction or destroys this probe.
            std::function<void(CDataPoolEntry&)> kAction = m_kAction;
            kAction(rkEntry);
        }
        return true;
    }
    std::string m_kName;
    Journal* m_pkJournal;
    std::function<void(CDataPoolEntry&)> m_kAction;
};

/// An application's own entry class.
class CAppEntry : public CDataPoolEntry
{
public:
    // The entry starts at -1, so its delivery shows up in the journal as "p:-1".
    CAppEntry() : CDataPoolEntry(CGUIValue(-1)) {}
};

// The callback is a plain function pointer, so its journal is reached through this global. The
// fixture's destructor resets it.
Journal* g_pkCallbackJournal = nullptr;
void JournalCallback(CDataPoolEntry& rkEntry)
{
    if (g_pkCallbackJournal) g_pkCallbackJournal->push_back("callback:" + ToStd(rkEntry.Get(0, 0).ToString()));
}

class DataPoolTest : public ::testing::Test
{
protected:
    ~DataPoolTest() override { g_pkCallbackJournal = nullptr; }
    CValueProbe* Probe(const std::string& kName, int iID = 0)
    {
        return new CValueProbe(&m_kEnv.Root(), kName, &m_kJournal, iID);
    }
    static int Cell(int iID, unsigned int x = 0, unsigned int y = 0)
    {
        // -999 is left in place when Get does not write the value, which is how out-of-range IDs
        // show below.
        CGUIValue kValue(-999);
        CGUIDataPool::Get(DataPoolDP(iID), kValue, x, y);
        return kValue.ToInt();
    }
    void Pass() { m_kEnv.Idle(); }

    CInputTestEnv m_kEnv;
    Journal m_kJournal;
};

TEST_F(DataPoolTest, EqualValuesAreNotQueuedAgainButAnotherTypeIs)
{
    // The table starts with three entries, IDs 0 to 2; the tests below stay within them.
    ASSERT_EQ(3u, CGUIDataPool::GetNOFDataPoolResources());
    CGUIDataPool::Register(DataPoolDP(1), Probe("p"));
    // Register delivers the entry's current value at once, outside the main loop's pass.
    EXPECT_EQ(Journal({"p:0"}), m_kJournal) << "registering delivers the current value at once";
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(5));
    EXPECT_EQ(1u, CGUIDataPool::GetNumberOfPendingNotifications());
    EXPECT_EQ(0u, m_kEnv.Media().LastIdleTime());
    Pass();
    EXPECT_EQ(0u, CGUIDataPool::GetNumberOfPendingNotifications());
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(5));
    EXPECT_EQ(0u, CGUIDataPool::GetNumberOfPendingNotifications());
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(5u));
    // 5 and 5u compare as different values because their types differ, so the second Set is queued
    // and delivered again.
    EXPECT_EQ(1u, CGUIDataPool::GetNumberOfPendingNotifications()) << "same number, other type";
    Pass();
    EXPECT_EQ(Journal({"p:0", "p:5", "p:5"}), m_kJournal);
}

TEST_F(DataPoolTest, CellsOutsideTheMatrixAreNeitherStoredNorDelivered)
{
    // The entry becomes 3 x 2; false means the old cells are not kept.
    CGUIDataPool::SetQuantity(DataPoolDP(1), 3, 2, false);
    unsigned int x = 0, y = 0;
    CGUIDataPool::GetQuantity(DataPoolDP(1), x, y);
    EXPECT_EQ(3u, x);
    EXPECT_EQ(2u, y);
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(4), 0, 0);
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(7), 2, 1);
    EXPECT_EQ(7, Cell(1, 2, 1));
    Pass();
    const struct
    {
        unsigned int x, y;
    } akOutside[] = {{3, 0}, {0, 2}, {5, 5}, {0xFFFFFFFFu, 0}, {0, 0x80000000u}};
    for (const auto& rkCell : akOutside)
    {
        CGUIDataPool::Set(DataPoolDP(1), CGUIValue(9), rkCell.x, rkCell.y);
        EXPECT_EQ(0u, CGUIDataPool::GetNumberOfPendingNotifications()) << rkCell.x << "," << rkCell.y;
        // Reading an outside cell returns cell (0, 0), which is 4 here.
        EXPECT_EQ(4, Cell(1, rkCell.x, rkCell.y)) << "reads the first cell";
    }
    EXPECT_EQ(-999, Cell(3)) << "beyond the table";
    EXPECT_EQ(-999, Cell(-1)) << "negative IDs are out of range";

    CTraceCapture kTrace;
    CGUIDataPool::SetQuantity(DataPoolDP(1), 0, 4, true);
    // A width of 0 is refused with this trace, and the 3 x 2 size stays.
    EXPECT_TRUE(kTrace.Contains("ERROR: DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n"));
    // Preserving keeps cells inside both matrices. The 7 at (2, 1) falls outside 2 x 2, and (1, 1)
    // was never set, so it reads 0.
    CGUIDataPool::SetQuantity(DataPoolDP(1), 2, 2, true);
    EXPECT_EQ(4, Cell(1, 0, 0)) << "kept where both matrices have the cell";
    EXPECT_EQ(0, Cell(1, 1, 1));
    CGUIDataPool::SetQuantity(DataPoolDP(1), 1, 1, false);
    EXPECT_EQ(0, Cell(1)) << "without preserving every cell is a default";
    EXPECT_EQ(0u, CGUIDataPool::GetNumberOfPendingNotifications()) << "resizing queues nothing";
}

TEST_F(DataPoolTest, ChangesBetweenPassesAreDeliveredOnceWithTheLatestCells)
{
    CGUIDataPool::Register(DataPoolDP(1), Probe("a"));
    CGUIDataPool::Register(DataPoolDP(1), Probe("b"));
    CGUIDataPool::Register(DataPoolDP(2), Probe("c"));
    g_pkCallbackJournal = &m_kJournal;
    CGUIDataPool::Register(DataPoolDP(1), &JournalCallback);
    m_kJournal.clear();
    CGUIDataPool::Set(DataPoolDP(2), CGUIValue(20));
    for (int i = 1; i <= 3; ++i)
    {
        CGUIDataPool::Set(DataPoolDP(1), CGUIValue(i));
    }
    // Four Sets touched two entries, so two notifications are pending, one per entry.
    EXPECT_EQ(2u, CGUIDataPool::GetNumberOfPendingNotifications());
    EXPECT_TRUE(m_kJournal.empty()) << "nothing before the main loop's pass";
    Pass();
    // Entry 2 changed first, so it is delivered first. Entry 1's observers follow in registration
    // order with only the latest value 3, and the callback comes after the objects.
    EXPECT_EQ(Journal({"c:20", "a:3", "b:3", "callback:3"}), m_kJournal) << "order of first change";
    CGUIDataPool::UnregisterCallback(DataPoolDP(1));
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(4));
    Pass();
    EXPECT_EQ("b:4", m_kJournal.back());
}

TEST_F(DataPoolTest, AutoRegistrationBindsAnObjectCreatedLater)
{
    CGUIDataPool::Set(DataPoolDP(2), CGUIValue(11));
    CGUIDataPool::AutoRegister(DataPoolDP(2), static_cast<ObjectHandle_t>(42));
    CGUIDataPool::AutoRegister(DataPoolDP(2), static_cast<ObjectHandle_t>(42));
    // The repeated handle 42 is not added twice, so two handles are listed, with 42 first.
    CGUIDataPool::AutoRegister(DataPoolDP(2), static_cast<ObjectHandle_t>(43));
    Zov_TListDoubleLinked<ObjectHandle_t> kObservers = CGUIDataPool::GetAutoRegisteredObservers(DataPoolDP(2));
    ASSERT_EQ(2u, kObservers.GetQuantity());
    EXPECT_EQ(42, static_cast<int>(*kObservers.GetBegin()));
    // No object with handle 42 exists yet, so this pass delivers nothing.
    Pass();

    // Handle 42 matches the auto-registration, so the constructor attaches a connector with one
    // subject.
    CValueProbe* pkProbe = Probe("p", 42);
    ASSERT_TRUE(pkProbe->DataPoolConnectorExists()) << "bound while it was built";
    EXPECT_EQ(1u, pkProbe->GetDataPoolConnector()->GetSubjectList().GetQuantity());
    // Derived objects (and the composites that stream them) complete the
    // binding once they are whole; the current value is delivered at once.
    pkProbe->NotifyOfCreation();
    EXPECT_EQ(Journal({"p:11"}), m_kJournal);
    CGUIDataPool::Set(DataPoolDP(2), CGUIValue(12));
    Pass();
    EXPECT_EQ("p:12", m_kJournal.back());

    // Removing the auto-registration also unbinds the existing object, and handle 43 stays listed.
    CGUIDataPool::RemoveAutoRegister(DataPoolDP(2), static_cast<ObjectHandle_t>(42));
    CGUIDataPool::Set(DataPoolDP(2), CGUIValue(13));
    Pass();
    EXPECT_EQ("p:12", m_kJournal.back()) << "unbound";
    EXPECT_EQ(1u, CGUIDataPool::GetAutoRegisteredObservers(DataPoolDP(2)).GetQuantity());
}

TEST_F(DataPoolTest, ObserversRemovedDuringADeliveryAreSkipped)
{
    CValueProbe* pkA = Probe("a");
    CValueProbe* pkB = Probe("b");
    CValueProbe* pkC = Probe("c");
    CValueProbe* pkD = Probe("d");
    for (CValueProbe* pkProbe : {pkA, pkB, pkC, pkD}) CGUIDataPool::Register(DataPoolDP(1), pkProbe);
    m_kJournal.clear();
    pkA->m_kAction = [&](CDataPoolEntry&) {
        // a deletes b before b's turn comes, so b is never delivered.
        delete pkB;
        pkB = nullptr;
    };
    pkC->m_kAction = [&](CDataPoolEntry&) {
        CGUIDataPool::Unregister(DataPoolDP(1), pkC);
        delete pkD;
        pkD = nullptr;
        // The object being delivered goes as well.
        delete pkA;
        pkA = nullptr;
    };
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(1));
    Pass();
    // Only a and c are journaled: b and d are deleted before their turn, and a goes during c's
    // action.
    EXPECT_EQ(Journal({"a:1", "c:1"}), m_kJournal);
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(2));
    Pass();
    // a, b and d are deleted and c unregistered itself, so nobody is bound when the value 2
    // arrives.
    EXPECT_EQ(Journal({"a:1", "c:1"}), m_kJournal) << "nobody is bound any more";
}

TEST_F(DataPoolTest, AnObjectChangingItsEntryDuringItsDeliveryIsNotDeliveredAgain)
{
    CValueProbe* pkClamp = Probe("clamp");
    pkClamp->m_kAction = [pkClamp](CDataPoolEntry& rkEntry) {
        // The base SetValue writes 10 back into the probe's entry during its own delivery.
        if (rkEntry.Get(0, 0).ToInt() > 10) pkClamp->CGUIObject::SetValue(CGUIValue(10));
    };
    CGUIDataPool::Register(DataPoolDP(1), pkClamp);
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(50));
    Pass();
    EXPECT_EQ(10, Cell(1)) << "the object's own change is stored";
    EXPECT_EQ(0u, CGUIDataPool::GetNumberOfPendingNotifications());
    Pass();
    // The clamp's own write is stored but not queued, so the clamp is delivered 0 and 50 only.
    EXPECT_EQ(Journal({"clamp:0", "clamp:50"}), m_kJournal);
}

TEST_F(DataPoolTest, TheEchoOfADeliveredValueDoesNotUndoANewerWrite)
{
    // A plain object writes every delivered value back into its entry. A
    // writer that changed the cell in between must keep its value.
    CValueProbe* pkEcho = Probe("echo");
    pkEcho->m_kAction = [pkEcho](CDataPoolEntry& rkEntry) {
        // While 5 is being delivered, another write stores 99. The echo that follows carries the
        // older 5 and must not overwrite 99.
        if (rkEntry.Get(0, 0).ToInt() == 5) CGUIDataPool::Set(DataPoolDP(1), CGUIValue(99));
        pkEcho->CGUIObject::SetValue(rkEntry);
    };
    CGUIDataPool::Register(DataPoolDP(1), pkEcho);
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(5));
    Pass();
    EXPECT_EQ(99, Cell(1));
    EXPECT_EQ(1u, CGUIDataPool::GetNumberOfPendingNotifications()) << "the newer value goes out too";
    Pass();
    // The 99 is delivered in the second pass; the echo of 5 produced no delivery.
    EXPECT_EQ(Journal({"echo:0", "echo:5", "echo:99"}), m_kJournal);
    EXPECT_EQ(0u, CGUIDataPool::GetNumberOfPendingNotifications());
}

TEST_F(DataPoolTest, AnObjectBoundToTwoEntriesLeavesEachItsOwnValueThroughTheFile)
{
    // A plain object writes every value it is handed back to all its
    // entries; the value of one entry must not overwrite the other.
    TestSupport::CMemoryFileSys kFiles;
    CGUIStreamReaderXML kReader;
    CGUIStreamWriterXML kWriter;
    CGUIObject* pkBoth = new CGUIObject(&m_kEnv.Root(), 0, 0, 10, 10, static_cast<ObjectHandle_t>(9));
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(5));
    CGUIDataPool::Set(DataPoolDP(2), CGUIValue(7));
    CGUIDataPool::AutoRegister(DataPoolDP(1), static_cast<ObjectHandle_t>(9));
    // Object 9 already exists when it is bound to entries 1 and 2. The checks after the pass show
    // that neither entry takes the other's value.
    CGUIDataPool::AutoRegister(DataPoolDP(2), static_cast<ObjectHandle_t>(9));
    Pass();
    EXPECT_EQ(5, Cell(1));
    EXPECT_EQ(7, Cell(2));

    CGUIDataPool::WriteDataPoolToFile(TestSupport::FromUTF8("dp.xml"));
    // The first file's bytes are kept so they can be compared with a second write after reading
    // the file back.
    const TestSupport::CMemoryFileSys::Bytes kWritten = kFiles.m_kFiles["dp.xml"];
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(0));
    CGUIDataPool::Set(DataPoolDP(2), CGUIValue(0));
    Pass();
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(TestSupport::FromUTF8("dp.xml")));
    Pass();
    EXPECT_EQ(5, Cell(1));
    EXPECT_EQ(7, Cell(2));
    CGUIDataPool::WriteDataPoolToFile(TestSupport::FromUTF8("dp.xml"));
    EXPECT_EQ(kWritten, kFiles.m_kFiles["dp.xml"]) << "write, read, write: equal bytes";

    // A change of the object's own is published to both.
    pkBoth->SetValue(CGUIValue(3));
    EXPECT_EQ(3, Cell(1));
    EXPECT_EQ(3, Cell(2));
}

TEST_F(DataPoolTest, ReplacedShrunkAndDynamicEntries)
{
    CGUIDataPool::Register(DataPoolDP(1), Probe("p"));
    CAppEntry* pkOwn = new CAppEntry();
    // While the entry carries a non-zero ID it is refused, and the trace below is written. With ID
    // 0 it is accepted.
    pkOwn->SetID(DataPoolDP(2));
    CTraceCapture kTrace;
    CGUIDataPool::SetDataPoolEntry(DataPoolDP(1), pkOwn);
    EXPECT_TRUE(kTrace.Contains("CGUIDataPool::SetDataPoolEntry: The supplied DataPoolEntry is already owned by the "
                                "DataPool. Ignored, \n"));
    pkOwn->SetID(DataPoolDP(0));
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(3));
    // The replacement takes ID 1, keeps its own cell -1 rather than the 3 just set, and stays
    // connected to p. One delivery is pending.
    CGUIDataPool::SetDataPoolEntry(DataPoolDP(1), pkOwn);
    CDataPoolEntry* pkEntry = nullptr;
    CGUIDataPool::Get(DataPoolDP(1), &pkEntry);
    EXPECT_EQ(pkOwn, pkEntry);
    EXPECT_EQ(1, static_cast<int>(pkOwn->GetID()));
    EXPECT_EQ(1u, CGUIDataPool::GetNumberOfPendingNotifications());
    Pass();
    EXPECT_EQ(Journal({"p:0", "p:-1"}), m_kJournal) << "the new entry keeps its cells and the connections";

    // A dynamic entry takes the next free ID, 3, and grows the table to 4.
    EXPECT_EQ(DataPoolDP(3), CGUIDataPool::RegisterDynamicDataPoolResource());
    EXPECT_EQ(4u, CGUIDataPool::GetNOFDataPoolResources());
    CGUIDataPool::Register(DataPoolDP(3), Probe("q"));
    CGUIDataPool::Set(DataPoolDP(3), CGUIValue(8));
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(8));
    // Shrinking to 2 entries deletes entries 2 and 3, together with the pending notification of 3.
    // Only entry 1's notification remains.
    CGUIDataPool::SetNOFDataPoolResources(2);
    EXPECT_EQ(1u, CGUIDataPool::GetNumberOfPendingNotifications()) << "deleted entries are not delivered";
    Pass();
    // q:0 comes from q's registration; after the shrink only p receives 8.
    EXPECT_EQ(Journal({"p:0", "p:-1", "q:0", "p:8"}), m_kJournal);
}

TEST_F(DataPoolTest, AFailedDeliveryIsTracedAndRepeatedInTheNextPass)
{
    CValueProbe* pkProbe = Probe("p");
    CGUIDataPool::Register(DataPoolDP(1), pkProbe);
    m_kJournal.clear();
    int iThrows = 1;
    pkProbe->m_kAction = [&](CDataPoolEntry&) {
        // The first delivery throws, and later ones go through.
        if (iThrows-- > 0) throw 7;
    };
    CGUIDataPool::Set(DataPoolDP(1), CGUIValue(1));
    CTraceCapture kTrace;
    Pass();
    EXPECT_TRUE(kTrace.Contains("CGUI::RunOnce: Caught an exception during DataPool processing.\n"));
    // After the throw, the notification stays pending for the next pass.
    EXPECT_EQ(1u, CGUIDataPool::GetNumberOfPendingNotifications());
    Pass();
    // The failed delivery was journaled before the throw, and the second pass delivers 1 again.
    EXPECT_EQ(Journal({"p:1", "p:1"}), m_kJournal);
    EXPECT_EQ(0u, CGUIDataPool::GetNumberOfPendingNotifications());
}

TEST(DataPoolThreads, WritersOnOtherThreadsWhileTheLoopDelivers)
{
    CInputTestEnv kEnv;
    const unsigned int cuiWriters = 4;
    const int ciValues = 400;
    // Each writer owns one column of a single-row entry.
    CGUIDataPool::SetQuantity(DataPoolDP(1), cuiWriters, 1, false);
    // One object reads every column, another writes each delivered value
    // back (the plain object's echo).
    Journal kNothing;
    CValueProbe* pkReader = new CValueProbe(&kEnv.Root(), "r", nullptr);
    std::vector<int> kLast(cuiWriters, 0);
    bool bOrdered = true;
    pkReader->m_kAction = [&](CDataPoolEntry& rkEntry) {
        for (unsigned int c = 0; c < cuiWriters; ++c)
        {
            const int iValue = rkEntry.Get(c, 0).ToInt();
            // Each writer writes 1 to 400 into its own column, so a delivered value below the one
            // before means an older value was delivered after a newer one.
            bOrdered = bOrdered && iValue >= kLast[c];
            kLast[c] = iValue;
        }
    };
    CValueProbe* pkEcho = new CValueProbe(&kEnv.Root(), "e", nullptr);
    // The echo writes each delivered entry back, which would undo a writer's newer value if stale
    // cells were taken.
    pkEcho->m_kAction = [pkEcho](CDataPoolEntry& rkEntry) { pkEcho->CGUIObject::SetValue(rkEntry); };
    CGUIDataPool::Register(DataPoolDP(1), pkReader);
    CGUIDataPool::Register(DataPoolDP(1), pkEcho);

    std::atomic<unsigned int> uiDone{0};
    std::vector<std::thread> kThreads;
    std::vector<DataPoolResource_t> kDynamic(cuiWriters);
    for (unsigned int t = 0; t < cuiWriters; ++t)
    {
        kThreads.emplace_back([&, t]() {
            // The threads register dynamic entries at the same time; each must receive a distinct
            // ID.
            kDynamic[t] = CGUIDataPool::RegisterDynamicDataPoolResource();
            for (int i = 1; i <= ciValues; ++i)
            {
                CGUIDataPool::Set(DataPoolDP(1), CGUIValue(i), t, 0);
                CGUIValue kRead;
                // The value read is not checked; the read only adds concurrent Gets to the Sets.
                CGUIDataPool::Get(DataPoolDP(1), kRead, t, 0);
                CGUIDataPool::Set(kDynamic[t], CGUIValue(i));
            }
            ++uiDone;
        });
    }
    // The loop delivers while the writers run. The pass limit ends the loop if the writers never
    // finish.
    for (int iPass = 0; iPass < 1000000 && uiDone < cuiWriters; ++iPass)
    {
        kEnv.Idle();
    }
    for (std::thread& rkThread : kThreads) rkThread.join();
    // Up to ten more passes drain what the last writes left pending.
    for (int iPass = 0; iPass < 10 && CGUIDataPool::GetNumberOfPendingNotifications() > 0; ++iPass)
    {
        kEnv.Idle();
    }
    EXPECT_TRUE(bOrdered) << "a column went backwards";
    // The final delivery shows every column at 400, the last value written.
    EXPECT_EQ(std::vector<int>(cuiWriters, ciValues), kLast) << "the last values were delivered";
    for (unsigned int t = 0; t < cuiWriters; ++t)
    {
        CGUIValue kValue;
        CGUIDataPool::Get(DataPoolDP(1), kValue, t, 0);
        EXPECT_EQ(ciValues, kValue.ToInt()) << "column " << t;
    }
    std::set<int> kIDs;
    for (DataPoolResource_t eID : kDynamic) kIDs.insert(static_cast<int>(eID));
    EXPECT_EQ(cuiWriters, kIDs.size()) << "every thread got its own dynamic entry";
    // Three static entries plus one dynamic entry per writer gives 7.
    EXPECT_EQ(3u + cuiWriters, CGUIDataPool::GetNOFDataPoolResources());
}

} // namespace
