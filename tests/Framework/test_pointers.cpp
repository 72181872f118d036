// Shared, auto and safe object pointers and the working memory.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "GUIAutoPtr.h"
#include "GUIComponentManager.h"
#include "GUIObserver.h"
#include "GUITrace.h"
#include "SafeGUIObjectPtr.h"
#include "SmartPtr.h"
#include "WorkingMemory.h"

#include "TraceCapture.h"

namespace
{

using TestSupport::CLineCapture;

// Counts its own destructions in a shared atomic counter, so each test can see exactly when the
// reference count reached zero and the object was deleted.
class CCommand : public NSmartPtr::RefCounted
{
public:
    // The counter must outlive the object, because the destructor increments it.
    explicit CCommand(std::atomic<int>* piDeleted) : m_piDeleted(piDeleted) {}
    ~CCommand() override { ++*m_piDeleted; }

private:
    std::atomic<int>* m_piDeleted;
};

class CDerivedCommand : public CCommand
{
public:
    using CCommand::CCommand;
};

typedef NSmartPtr::SharedPtr<CCommand> CCommandPtr;

// Follows one object through copy construction, default construction, assignment and
// self-assignment, checking the count after each step and that the object is deleted exactly once.
TEST(SharedPtr, CountsFollowCopiesAndTheLastReleaseDeletesOnce)
{
    std::atomic<int> iDeleted(0);
    {
        CCommandPtr kFirst(new CCommand(&iDeleted));
        EXPECT_EQ(kFirst->RefCount(), 1);
        {
            CCommandPtr kCopy(kFirst);
            EXPECT_EQ(kFirst->RefCount(), 2);
            CCommandPtr kAssigned;
            EXPECT_FALSE(kAssigned);
            EXPECT_TRUE(!kAssigned);
            kAssigned = kCopy;
            EXPECT_EQ(kFirst->RefCount(), 3);
            // Self-assignment goes through a const reference to the same SharedPtr; the count must
            // stay at 3, and the object must not be deleted during the assignment.
            const CCommandPtr& rkSelf = kAssigned;
            kAssigned = rkSelf;  // self-assignment keeps the object
            EXPECT_EQ(kFirst->RefCount(), 3);
            EXPECT_EQ(kAssigned.RawPtr(), kFirst.RawPtr());
        }
        // Leaving the inner scope destroys kCopy and kAssigned, so the count drops from 3 to 1
        // without deleting anything.
        EXPECT_EQ(kFirst->RefCount(), 1);
        EXPECT_EQ(iDeleted, 0);
    }
    EXPECT_EQ(iDeleted, 1);
}

// Assigning a new raw pointer, or Assign(nullptr), releases the previously held object; iDeleted
// counts 1 and then 2.
TEST(SharedPtr, ReassigningReleasesThePreviousObject)
{
    std::atomic<int> iDeleted(0);
    CCommandPtr kPtr(new CCommand(&iDeleted));
    kPtr = new CCommand(&iDeleted);
    EXPECT_EQ(iDeleted, 1);
    EXPECT_EQ(kPtr->RefCount(), 1);
    // The base pointer built from kDerived shares the derived object's count, so the count reads
    // 2. This object is deleted only when the test ends.
    NSmartPtr::SharedPtr<CDerivedCommand> kDerived(new CDerivedCommand(&iDeleted));
    CCommandPtr kBase(kDerived);
    EXPECT_EQ(kDerived->RefCount(), 2);
    kPtr.Assign(nullptr);
    EXPECT_EQ(iDeleted, 2);
}

// Four threads each take and drop two references 5000 times. Unless every increment is matched by
// a decrement under contention, the count ends above or below 1, or the object is deleted early.
TEST(SharedPtr, CountsStayExactAcrossThreads)
{
    std::atomic<int> iDeleted(0);
    CCommandPtr kShared(new CCommand(&iDeleted));
    const int ciThreads = 4;
    const int ciRounds = 5000;
    std::vector<std::thread> kThreads;
    for (int t = 0; t < ciThreads; ++t)
    {
        // Each thread only copies from kShared; kShared is not changed until every thread has been
        // joined.
        kThreads.emplace_back([&kShared] {
            for (int i = 0; i < ciRounds; ++i)
            {
                CCommandPtr kCopy(kShared);
                CCommandPtr kSecond;
                kSecond = kCopy;
            }
        });
    }
    for (std::thread& rkThread : kThreads)
    {
        rkThread.join();
    }
    EXPECT_EQ(kShared->RefCount(), 1);
    EXPECT_EQ(iDeleted, 0);
    // Assigning nullptr drops the last reference, which deletes the object.
    kShared = nullptr;
    EXPECT_EQ(iDeleted, 1);
}

// A RefCounted object destroyed while its count is above zero still runs its destructor. It
// reports exactly one warning through the manager's trace, which kCapture observes.
TEST(SharedPtr, DestroyingAReferencedObjectWarnsAndGoesOn)
{
    CLineCapture kCapture;
    CGUIComponentManager::GetInstance().GetTrace().AddObserver(&kCapture);
    std::atomic<int> iDeleted(0);
    {
        // A stack object with two manual AddRef calls; leaving the scope destroys it while its
        // count is 2.
        CCommand kCommand(&iDeleted);
        kCommand.AddRef();
        kCommand.AddRef();
        EXPECT_EQ(kCommand.RefCount(), 2);
    }
    EXPECT_EQ(iDeleted, 1);
    EXPECT_EQ(kCapture.m_kLines, (std::vector<std::string>{"WARNING: RefCounted::~RefCounted: reference count not 0."}));

    // A copy is a new object without references.
    CCommand* pkOriginal = new CCommand(&iDeleted);
    pkOriginal->AddRef();
    {
        // The copy starts with count 0, and destroying it raises iDeleted to 2 without a second
        // warning; the original's count stays at 1.
        CCommand kCopy(*pkOriginal);
        EXPECT_EQ(kCopy.RefCount(), 0);
    }
    EXPECT_EQ(pkOriginal->RefCount(), 1);
    // The release takes the count from 1 to 0, which deletes the heap object and raises iDeleted
    // to 3.
    pkOriginal->Release();
    EXPECT_EQ(iDeleted, 3);
    EXPECT_EQ(kCapture.m_kLines.size(), 1u);
}

/// Records its index when destroyed.
struct CElement
{
    // Null means destructions are not recorded. The array test points it at a local vector and
    // resets it to null before that vector goes away.
    static std::vector<int>* ms_pkOrder;
    int m_iIndex = 0;
    ~CElement()
    {
        if (ms_pkOrder) ms_pkOrder->push_back(m_iIndex);
    }
};
std::vector<int>* CElement::ms_pkOrder = nullptr;

// The destructor is virtual, so deleting through a CBase pointer reaches ~CDerived and sets the
// flag.
struct CBase
{
    virtual ~CBase() {}
};
struct CDerived : public CBase
{
    explicit CDerived(bool* pbDone) : m_pbDone(pbDone) {}
    ~CDerived() override { *m_pbDone = true; }
    bool* m_pbDone;
};

// The second constructor argument marks the pointer as owning an array. The recorded order 2, 1, 0
// shows the whole array was destroyed, last element first.
TEST(AutoPtr, ArrayIsDestroyedWholeFromTheLastElementToTheFirst)
{
    std::vector<int> kOrder;
    CElement::ms_pkOrder = &kOrder;
    {
        CElement* pkArray = new CElement[3];
        for (int i = 0; i < 3; ++i) pkArray[i].m_iIndex = i;
        CGUIAutoPtr<CElement> kPtr(pkArray, true);
        EXPECT_EQ(&kPtr[2], pkArray + 2);
    }
    EXPECT_EQ(kOrder, (std::vector<int>{2, 1, 0}));

    kOrder.clear();
    CGUIAutoPtr<CElement> kReset(new CElement[2], true);
    // reset destroys the old two-element array (2 entries recorded) and takes the new one as an
    // array as well. DestroyPointer then destroys the one remaining element (3 entries) and leaves
    // the pointer null.
    kReset.reset(new CElement[1]);  // keeps the array kind
    EXPECT_EQ(kOrder.size(), 2u);
    kReset.DestroyPointer();
    EXPECT_EQ(kOrder.size(), 3u);
    EXPECT_EQ(kReset.get(), nullptr);
    CElement::ms_pkOrder = nullptr;
}

// release hands back the raw pointer and drops ownership, so leaving the scope does not delete it;
// the test deletes it itself.
TEST(AutoPtr, SingleObjectGoesThroughItsVirtualDestructorAndReleaseGivesItUp)
{
    bool bDone = false;
    {
        CGUIAutoPtr<CBase> kPtr(new CDerived(&bDone));
    }
    EXPECT_TRUE(bDone);

    bDone = false;
    CDerived* pkRaw = new CDerived(&bDone);
    {
        CGUIAutoPtr<CBase> kPtr(pkRaw);
        EXPECT_EQ(kPtr.release(), pkRaw);
        EXPECT_EQ(kPtr.get(), nullptr);
    }
    EXPECT_FALSE(bDone);
    delete pkRaw;

    CGUIAutoPtr<unsigned char> kBytes(new unsigned char[16], true);
    // The move leaves the source null and keeps the array flag on the target.
    CGUIAutoPtr<unsigned char> kMoved(std::move(kBytes));
    EXPECT_EQ(kBytes.get(), nullptr);
    EXPECT_NE(kMoved.get(), nullptr);
    EXPECT_TRUE(kMoved.IsArray());
}

/// Stands in for a GUI object: its destructor notifies the safe pointers,
/// as every object does when it is destroyed.
struct CStandInObject
{
    // The tests only store and compare this address as a CGUIObject pointer.
    CGUIObject* AsObject() { return reinterpret_cast<CGUIObject*>(this); }
    ~CStandInObject() { CSafeGUIObjectPtr::NotifyOfDestruction(reinterpret_cast<const CGUIObject*>(this)); }
    int m_iPayload = 0;
};

// Shows that the destruction notice also reaches a safe pointer with static storage, not only
// those on the stack.
CSafeGUIObjectPtr g_kStaticSafePtr;  // a safe pointer with static storage

// Four safe pointers to one object, set by constructor, assignment, copy and a global, all read
// null after the object's destructor notifies. A pointer to a second object keeps its value.
TEST(SafeGUIObjectPtr, EveryPointerToADestroyedObjectReadsNull)
{
    CStandInObject* pkObject = new CStandInObject();
    CStandInObject kOther;
    CSafeGUIObjectPtr kFirst(pkObject->AsObject());
    CSafeGUIObjectPtr kSecond;
    kSecond = pkObject->AsObject();
    CSafeGUIObjectPtr kCopy(kFirst);
    CSafeGUIObjectPtr kToOther(kOther.AsObject());
    g_kStaticSafePtr = pkObject->AsObject();
    EXPECT_EQ(kFirst.get(), pkObject->AsObject());
    EXPECT_EQ(static_cast<CGUIObject*>(kCopy), pkObject->AsObject());

    delete pkObject;
    EXPECT_EQ(kFirst.get(), nullptr);
    EXPECT_EQ(kSecond.get(), nullptr);
    EXPECT_EQ(kCopy.get(), nullptr);
    EXPECT_EQ(g_kStaticSafePtr.get(), nullptr);
    EXPECT_EQ(kToOther.get(), kOther.AsObject()) << "pointers to other objects stay";

    // Reset clears the pointer directly. kOther's destructor at the end of the test then notifies
    // with its own address.
    kToOther.Reset();
    EXPECT_EQ(kToOther.get(), nullptr);
}

TEST(SafeGUIObjectPtr, DestroyedPointersLeaveTheRegistry)
{
    CStandInObject kObject;
    {
        // This pointer registers itself and leaves the scope before kObject is destroyed.
        CSafeGUIObjectPtr kShortLived(kObject.AsObject());
    }
    // The object's destruction at the end walks the registry: ASan reports
    // any entry left by the pointer above.
    CSafeGUIObjectPtr::NotifyOfDestruction(nullptr);
}

// The first buffer holds 2000 bytes. A (1000) and B (999) fill it up to 1999, so C starts a second
// buffer. D (5000) is larger than the first buffer and starts a third.
TEST(WorkingMemory, PiecesFillBuffersAndOverflowIntoNewOnes)
{
    WorkingMemory kMemory(2000);
    EXPECT_EQ(kMemory.GetBufferCount(), 1u);
    unsigned char* pubA = static_cast<unsigned char*>(kMemory.Acquire(1000));
    unsigned char* pubB = static_cast<unsigned char*>(kMemory.Acquire(999));
    EXPECT_EQ(pubB, pubA + 1000) << "both from the first buffer";
    EXPECT_EQ(kMemory.GetBufferCount(), 1u);

    // 1999 + 1 is not below 2000: a piece never ends exactly at the end.
    unsigned char* pubC = static_cast<unsigned char*>(kMemory.Acquire(1));
    EXPECT_EQ(kMemory.GetBufferCount(), 2u);
    unsigned char* pubD = static_cast<unsigned char*>(kMemory.Acquire(5000));
    EXPECT_EQ(kMemory.GetBufferCount(), 3u);
    // Every piece is usable over its whole length (ASan checks the bounds).
    std::memset(pubA, 1, 1000);
    std::memset(pubB, 2, 999);
    std::memset(pubC, 3, 1);
    std::memset(pubD, 4, 5000);
    EXPECT_EQ(pubA[999], 1);
    EXPECT_EQ(pubB[0], 2);

    // Release keeps only the first buffer. GetMaxBufferCount still reports the peak of 3, and the
    // next piece starts again at the first buffer's beginning.
    kMemory.Release();
    EXPECT_EQ(kMemory.GetBufferCount(), 1u);
    EXPECT_EQ(kMemory.GetMaxBufferCount(), 3u);
    EXPECT_EQ(kMemory.Acquire(10), pubA) << "after Release the first buffer starts over";
}

// Each piece's start must be a multiple of ALIGNMENT. Filling each piece with its size and then
// checking its first and last bytes shows whether a later piece overwrote an earlier one.
TEST(WorkingMemory, PiecesAreAlignedForAnyScalar)
{
    WorkingMemory kMemory(256);
    const unsigned int auiSizes[] = {1, 3, 7, 8, 13, 2, 40, 5};
    std::vector<unsigned char*> kPieces;
    for (unsigned int uiSize : auiSizes)
    {
        unsigned char* pubPiece = static_cast<unsigned char*>(kMemory.Acquire(uiSize));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pubPiece) % WorkingMemory::ALIGNMENT, 0u) << uiSize;
        kPieces.push_back(pubPiece);
        std::memset(pubPiece, static_cast<int>(uiSize), uiSize);
    }
    // No piece overlaps another.
    for (size_t i = 0; i < kPieces.size(); ++i)
    {
        EXPECT_EQ(kPieces[i][0], static_cast<unsigned char>(auiSizes[i]));
        EXPECT_EQ(kPieces[i][auiSizes[i] - 1], static_cast<unsigned char>(auiSizes[i]));
    }
    // Three doubles requested after pieces of odd sizes; the test expects them, like all the
    // pieces before them, to come from the first 256-byte buffer.
    double* pvDoubles = static_cast<double*>(kMemory.Acquire(3 * sizeof(double)));
    pvDoubles[2] = 1.5;  // UBSan reports a misaligned store
    EXPECT_EQ(pvDoubles[2], 1.5);
    EXPECT_EQ(kMemory.GetBufferCount(), 1u);
}

// With a first buffer of 0 bytes, the 16-byte request is served from a new second buffer.
TEST(WorkingMemory, ZeroSizedFirstBufferStillServesRequests)
{
    WorkingMemory kMemory(0);
    void* pvPiece = kMemory.Acquire(16);
    ASSERT_NE(pvPiece, nullptr);
    std::memset(pvPiece, 0, 16);
    EXPECT_EQ(kMemory.GetBufferCount(), 2u);
}

} // namespace
