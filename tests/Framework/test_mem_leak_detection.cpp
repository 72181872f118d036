// The leak detector: statistics, the leak report on the trace and in files,
// the allocation log, growth of the record list, mixed array/non-array
// releases, realloc, pointers it never handed out, and block alignment.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cinttypes>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIMemLeakDetection.h"
#include "GUIObserver.h"
#include "GUITrace.h"

#include "TraceCapture.h"

/// Reaches the detector's private side: private instances (the process-wide
/// one never resets its statistics) and a look at the record list.
class CGUIMemLeakDetectionTester
{
public:
    // These aliases name the detector's private record and block-header types. With them the tests
    // can read records and reach the header that sits directly in front of each block handed out.
    typedef CGUIMemLeakDetection::BlockInfo_t BlockInfo_t;
    typedef CGUIMemLeakDetection::BlockHead_t BlockHead_t;

    // Each test gets a private instance, so it starts from its own statistics. bLogging turns on
    // the allocation log that LeakAllocationLogTest reads back.
    static CGUIMemLeakDetection* Create(bool bLogging) { return new CGUIMemLeakDetection(bLogging); }

    /// Deletes the detector, then returns what its destructor deliberately
    /// keeps: the blocks still live, their records and the list.
    static void Destroy(CGUIMemLeakDetection* pkDetector)
    {
        // The list pointer and the live count are read before the delete, because the detector
        // object is gone afterwards.
        BlockInfo_t** pkList = pkDetector->m_kList;
        const unsigned int uiCount = pkDetector->m_uiFirstFreeIndexInList;
        delete pkDetector;
        // Only the first uiCount slots hold records. Every slot from there up to the capacity is
        // null, as TailIsNull checks.
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            // m_pMemoryAddress is the pointer the caller received. The block itself starts
            // sizeof(BlockHead_t) bytes earlier, and that start is what Zov_Free receives.
            Zov_Free(static_cast<char*>(pkList[i]->m_pMemoryAddress) - sizeof(BlockHead_t));
            // The records, and then the list array, are released with std::free.
            std::free(pkList[i]);
        }
        std::free(pkList);
    }

    static void* Alloc(CGUIMemLeakDetection& rkDetector, size_t uiSize, const char* pcFile, int iLine,
                       const char* pcFunction, bool bArray)
    {
        // The operation name chosen here becomes the heading of the allocation log entry, for
        // example "operator new[] called".
        return rkDetector.MemAlloc(uiSize, pcFile, iLine, pcFunction, bArray ? "operator new[]" : "operator new",
                                   bArray);
    }
    static void Free(CGUIMemLeakDetection& rkDetector, void* pMemory, const char* pcFile, int iLine,
                     const char* pcFunction, bool bArray)
    {
        // bArray tells the detector which form the caller used. It compares this with the form of
        // the allocation to detect a mismatch.
        rkDetector.FreeMem(pMemory, pcFile, iLine, pcFunction, bArray ? "operator delete[]" : "operator delete",
                           bArray);
    }
    static void* Realloc(CGUIMemLeakDetection& rkDetector, void* pMemory, size_t uiSize, const char* pcFile,
                         int iLine, const char* pcFunction)
    {
        return rkDetector.MemRealloc(pMemory, uiSize, pcFile, iLine, pcFunction);
    }

    // Capacity is the size of the record array. Count is the number of occupied slots, which stay
    // packed at the front of the array.
    static unsigned int Capacity(const CGUIMemLeakDetection& rkDetector) { return rkDetector.m_uiCurrentListSize; }
    static unsigned int Count(const CGUIMemLeakDetection& rkDetector) { return rkDetector.m_uiFirstFreeIndexInList; }
    // Blocks is the detector's live-block counter, kept apart from the record list.
    static int Blocks(const CGUIMemLeakDetection& rkDetector) { return rkDetector.m_iAllocatedBlockCount; }
    static const BlockInfo_t* Record(const CGUIMemLeakDetection& rkDetector, unsigned int uiIndex)
    {
        // uiIndex must be below Capacity. Slots at or past Count hold null.
        return rkDetector.m_kList[uiIndex];
    }
    static bool TailIsNull(const CGUIMemLeakDetection& rkDetector)
    {
        // This checks that removals clear the slot they vacate and that growing the list leaves
        // the new slots empty.
        for (unsigned int i = rkDetector.m_uiFirstFreeIndexInList; i < rkDetector.m_uiCurrentListSize; ++i)
        {
            if (rkDetector.m_kList[i] != nullptr) return false;
        }
        return true;
    }
};

namespace
{

using TestSupport::CLineCapture;

typedef CGUIMemLeakDetectionTester Tester;

/// "0x" and the address in upper-case hex digits over the full pointer width.
std::string MemLeakDetectionHex(const void* pvAddress)
{
    char acText[40];
    // The field is two hex digits per pointer byte, zero-padded, so a 64-bit target prints 16
    // digits. The 40-byte buffer holds "0x", those digits and the terminator.
    std::snprintf(acText, sizeof(acText), "0x%0*" PRIXPTR, static_cast<int>(sizeof(void*) * 2),
                  reinterpret_cast<uintptr_t>(pvAddress));
    return acText;
}

std::string ReadFile(const std::string& kPath)
{
    // Binary mode means no newline translation. A file that does not exist reads as an empty
    // string.
    std::ifstream kStream(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kStream), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& kPath)
{
    // good() is true only when the file could be opened for reading.
    return std::ifstream(kPath).good();
}

std::string TempPath(const char* pcName)
{
    // The process id keeps concurrent test processes that share a temp directory apart.
    return testing::TempDir() + "leaks_" + std::to_string(getpid()) + "_" + pcName;
}

const std::string kHeaderLine = "INFO: ---------- Ondrivel memoryleak detection information ----------\n";
const std::string kNoLeaksLine = "INFO: ---------- No leaks detected ----------\n";
// The closing line is "INFO: " followed by 63 dashes. It ends every ShowResults report.
const std::string kClosingLine = "INFO: " + std::string(63, '-') + "\n";

// This builds the statistics block that ShowResults emits after the leak list, in its fixed order.
// The "Used memory" line carries the peak (the tests pass GetMaxObject or its known value), while
// "Remaining" is the current usage.
std::vector<std::string> Statistics(size_t uiPeak, size_t uiLargest, size_t uiCurrentlyLargest, int iBlocks,
                                    size_t uiRemaining)
{
    return {
        "INFO: Used memory: " + std::to_string(uiPeak) + " Byte.\n",
        "INFO: Largest object: " + std::to_string(uiLargest) + " Byte.\n",
        "INFO: Currently largest object: " + std::to_string(uiCurrentlyLargest) + " Byte.\n",
        "INFO: Number of created but not deleted objects: " + std::to_string(iBlocks) + ".\n",
        "INFO: Remaining memory usage: " + std::to_string(uiRemaining) + " Byte.\n",
        kClosingLine,
    };
}

// Each leaked block gives six lines. The last one ends with an extra newline, which leaves a blank
// line between leaks.
std::vector<std::string> LeakLines(const char* pcFile, int iLine, const char* pcFunction, const void* pvAddress,
                                   size_t uiSize, bool bArray)
{
    return {
        "ERROR: ---------- Leak detected ----------\n",
        std::string(pcFile) + " (" + std::to_string(iLine) + ")\n",
        std::string("Function: ") + pcFunction + "\n",
        "Address: " + MemLeakDetectionHex(pvAddress) + "\n",
        "Size: " + std::to_string(uiSize) + "\n",
        std::string("Is array: ") + (bArray ? "true" : "false") + "\n\n",
    };
}

void Append(std::vector<std::string>& rkTo, const std::vector<std::string>& rkFrom)
{
    rkTo.insert(rkTo.end(), rkFrom.begin(), rkFrom.end());
}

// The mismatch line names the allocation's file and line, not the release's. The tests release
// from d.cpp:2, and that position never appears in it.
std::string MismatchLine(const char* pcFile, int iLine)
{
    return std::string("INFO:   ### Allocation/Deallocation mismatch:\n"
                       "      Mixed new/delete[] or new[]/delete statements.\n"
                       "      Alloc:   ") +
           pcFile + ":" + std::to_string(iLine) + "\n";
}

bool IsAligned(const void* pvBlock)
{
    // A block fits any fundamental type when its address is a multiple of
    // alignof(std::max_align_t).
    return reinterpret_cast<uintptr_t>(pvBlock) % alignof(std::max_align_t) == 0;
}

/// A private detector (logging off) and a fresh trace whose lines are captured.
class LeakDetectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Deleting the trace first makes GetTrace hand out a fresh trace, so only this test's
        // capture observes it.
        CGUIComponentManager::GetInstance().DeleteTrace();
        CGUIComponentManager::GetInstance().GetTrace().AddObserver(&m_kCapture);
        // Logging is off here, so these tests write no allocation log file.
        m_pkDetector = Tester::Create(false);
    }
    void TearDown() override
    {
        // Destroy also releases the blocks a test leaves live on purpose, for example those
        // reported in ReportListsLiveBlocksWithTheLastMovedIntoAGap.
        Tester::Destroy(m_pkDetector);
        CGUIComponentManager::GetInstance().DeleteTrace();
    }

    CGUIMemLeakDetection& Detector() { return *m_pkDetector; }
    void* Alloc(size_t uiSize, const char* pcFile = "t.cpp", int iLine = 1, const char* pcFunction = "f",
                bool bArray = false)
    {
        return Tester::Alloc(Detector(), uiSize, pcFile, iLine, pcFunction, bArray);
    }
    // Every release goes through the site d.cpp:2 in g, whichever block it frees.
    void Free(void* pMemory, bool bArray = false) { Tester::Free(Detector(), pMemory, "d.cpp", 2, "g", bArray); }

    CLineCapture m_kCapture;
    CGUIMemLeakDetection* m_pkDetector = nullptr;
};

TEST_F(LeakDetectionTest, StatisticsFollowOneBlockAndReportNoLeaks)
{
    void* p = Alloc(100);
    ASSERT_NE(p, nullptr);
    // Usage counts only the requested 100 bytes; the header in front of the block is not included.
    EXPECT_EQ(Detector().GetUsedMemory(), 100u);
    EXPECT_EQ(Tester::Blocks(Detector()), 1);
    EXPECT_EQ(Detector().GetCurrentlyLargestObject(), 100u);

    Free(p);
    EXPECT_EQ(Detector().GetUsedMemory(), 0u);
    EXPECT_EQ(Detector().GetMaxObject(), 100u);
    EXPECT_EQ(Detector().GetLargestObject(), 100u);
    EXPECT_EQ(Detector().GetCurrentlyLargestObject(), 0u);
    EXPECT_EQ(Tester::Blocks(Detector()), 0);
    // A matched release writes nothing to the trace.
    EXPECT_TRUE(m_kCapture.m_kLines.empty());

    Detector().ShowResults();
    std::vector<std::string> kExpected = {kHeaderLine, kNoLeaksLine};
    // The used-memory line shows the peak of 100 even though the remaining usage is 0.
    Append(kExpected, Statistics(100, 100, 0, 0, 0));
    EXPECT_EQ(m_kCapture.m_kLines, kExpected);
}

TEST_F(LeakDetectionTest, CurrentlyLargestObjectFallsOnlyWhenTheLargestGoes)
{
    void* p50 = Alloc(50);
    void* p80 = Alloc(80);
    void* p30 = Alloc(30);
    // GetMaxObject is the peak of total usage: 50 + 80 + 30 = 160.
    EXPECT_EQ(Detector().GetMaxObject(), 160u);

    Free(p50);
    // Freeing 50 leaves 80 as the largest live block.
    EXPECT_EQ(Detector().GetCurrentlyLargestObject(), 80u);
    Free(p80);
    // Only when the 80-byte block goes does the largest live block fall, here to 30.
    // GetLargestObject keeps the all-time 80.
    EXPECT_EQ(Detector().GetCurrentlyLargestObject(), 30u);
    EXPECT_EQ(Detector().GetLargestObject(), 80u);
    EXPECT_EQ(Detector().GetUsedMemory(), 30u);
    Free(p30);
    EXPECT_EQ(Detector().GetCurrentlyLargestObject(), 0u);
}

TEST_F(LeakDetectionTest, ReportListsLiveBlocksWithTheLastMovedIntoAGap)
{
    void* pA = Alloc(10, "a.cpp", 11, "fa", false);
    void* pB = Alloc(20, "b.cpp", 22, "fb", true);
    void* pC = Alloc(30, "c.cpp", 33, "fc", false);
    Free(pA);
    // Removing record 0 moves the last record (C) into the gap instead of shifting the rest down.
    // That is why the report lists C before B.
    EXPECT_EQ(Tester::Record(Detector(), 0)->m_pMemoryAddress, pC);

    Detector().ShowResults();
    std::vector<std::string> kExpected = {kHeaderLine};
    Append(kExpected, LeakLines("c.cpp", 33, "fc", pC, 30, false));
    Append(kExpected, LeakLines("b.cpp", 22, "fb", pB, 20, true));
    // Peak 60 = 10 + 20 + 30, largest ever is 30, and B and C are still live: two blocks totalling
    // 20 + 30 = 50.
    Append(kExpected, Statistics(60, 30, 30, 2, 50));
    EXPECT_EQ(m_kCapture.m_kLines, kExpected);

    // Reporting changes nothing and may be repeated.
    m_kCapture.m_kLines.clear();
    Detector().ShowResults();
    EXPECT_EQ(m_kCapture.m_kLines, kExpected);
}

TEST_F(LeakDetectionTest, ListDoublesWhenFullAndKeepsEveryRecordInPlace)
{
    std::vector<void*> kBlocks;
    for (int i = 0; i < 400; ++i)
    {
        kBlocks.push_back(Alloc(8, "g.cpp", i));
    }
    // After exactly 400 allocations the capacity is 400, so the 401st allocation finds the list
    // full.
    EXPECT_EQ(Tester::Capacity(Detector()), 400u);
    std::vector<const void*> kRecords;
    for (unsigned int i = 0; i < 400; ++i)
    {
        kRecords.push_back(Tester::Record(Detector(), i));
    }

    kBlocks.push_back(Alloc(8, "g.cpp", 400));
    // The 401st record doubles the capacity to 800. Each record is a separate allocation, so the
    // record addresses compared below stay the same even if the array moves.
    EXPECT_EQ(Tester::Capacity(Detector()), 800u);
    EXPECT_EQ(Tester::Count(Detector()), 401u);
    for (unsigned int i = 0; i < 400; ++i)
    {
        ASSERT_EQ(Tester::Record(Detector(), i), kRecords[i]) << i;
    }
    EXPECT_EQ(Tester::Record(Detector(), 400)->m_uiLine, 400u);
    EXPECT_TRUE(Tester::TailIsNull(Detector()));

    // Freeing in reverse always removes the last record, so no record has to be moved into a gap.
    for (auto it = kBlocks.rbegin(); it != kBlocks.rend(); ++it)
    {
        Free(*it);
    }
    EXPECT_EQ(Tester::Count(Detector()), 0u);
    EXPECT_EQ(Detector().GetUsedMemory(), 0u);
    EXPECT_TRUE(Tester::TailIsNull(Detector()));
}

TEST_F(LeakDetectionTest, MixedArrayAndPlainReleasesAreReportedAndStillRelease)
{
    struct Case
    {
        bool m_bAllocArray;
        bool m_bFreeArray;
    };
    // Two cases cross the forms, and two match as the control.
    const Case kCases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    int iLine = 40;
    for (const Case& rkCase : kCases)
    {
        m_kCapture.m_kLines.clear();
        // Each case gets its own line number, so a stray mismatch line shows which case produced
        // it.
        ++iLine;
        void* p = Alloc(12, "m.cpp", iLine, "fm", rkCase.m_bAllocArray);
        Free(p, rkCase.m_bFreeArray);

        std::vector<std::string> kExpected;
        // Only the crossed cases produce the mismatch line. In every case the block is still
        // released and its record removed.
        if (rkCase.m_bAllocArray != rkCase.m_bFreeArray)
        {
            kExpected.push_back(MismatchLine("m.cpp", iLine));
        }
        EXPECT_EQ(m_kCapture.m_kLines, kExpected) << iLine;
        EXPECT_EQ(Tester::Count(Detector()), 0u);
        EXPECT_EQ(Detector().GetUsedMemory(), 0u);
    }
}

TEST_F(LeakDetectionTest, ReallocKeepsTheContentUpToTheSmallerSize)
{
    unsigned char* p = static_cast<unsigned char*>(Alloc(8));
    // The distinct pattern 0xA0..0xA7 shows which bytes survive each resize.
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(0xA0 + i);

    unsigned char* pGrown = static_cast<unsigned char*>(Tester::Realloc(Detector(), p, 64, "r.cpp", 5, "fr"));
    ASSERT_NE(pGrown, nullptr);
    // All 8 original bytes survive the growth to 64.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pGrown[i], 0xA0 + i);
    for (int i = 8; i < 64; ++i) pGrown[i] = static_cast<unsigned char>(i);
    // The old block goes before the new one is counted.
    EXPECT_EQ(Detector().GetMaxObject(), 64u);
    // Current usage counts only the new 64 bytes.
    EXPECT_EQ(Detector().GetUsedMemory(), 64u);

    unsigned char* pShrunk = static_cast<unsigned char*>(Tester::Realloc(Detector(), pGrown, 4, "r.cpp", 6, "fr"));
    ASSERT_NE(pShrunk, nullptr);
    // Shrinking to 4 keeps the first 4 bytes of the pattern.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pShrunk[i], 0xA0 + i);
    EXPECT_EQ(Detector().GetUsedMemory(), 4u);
    EXPECT_EQ(Tester::Count(Detector()), 1u);
    EXPECT_EQ(Tester::Record(Detector(), 0)->m_uiLine, 6u);
    EXPECT_FALSE(Tester::Record(Detector(), 0)->m_bIsArrayAlloc);

    // Realloc of null only allocates.
    testing::internal::CaptureStdout();
    void* pFresh = Tester::Realloc(Detector(), nullptr, 12, "r.cpp", 7, "fr");
    // Unlike realloc of an unknown pointer, realloc of null prints nothing to the console.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(pFresh, nullptr);
    // 4 bytes (pShrunk) + 12 bytes (pFresh) = 16.
    EXPECT_EQ(Detector().GetUsedMemory(), 16u);

    Free(pShrunk);
    Free(pFresh);
}

TEST_F(LeakDetectionTest, PointersNotHandedOutAreReportedAndLeftAlone)
{
    void* pLive = Alloc(32);
    void* pGone = Alloc(16);
    Free(pGone);
    // pForeign comes from std::malloc, so the detector never recorded it.
    void* pForeign = std::malloc(4);

    struct Case
    {
        const char* m_pcName;
        void* m_pMemory;
        const char* m_pcConsole;
    };
    // A null pointer is ignored silently. Every other unknown pointer prints both console
    // messages. An address 16 bytes into a live block counts as unknown, because only exact block
    // addresses match.
    const Case kCases[] = {
        {"null", nullptr, ""},
        {"released already", pGone, "block not found\ninvalid memory"},
        {"foreign block", pForeign, "block not found\ninvalid memory"},
        {"inside a live block", static_cast<char*>(pLive) + 16, "block not found\ninvalid memory"},
    };
    for (const Case& rkCase : kCases)
    {
        // The array and plain release forms give the same result for each case.
        for (bool bArray : {false, true})
        {
            testing::internal::CaptureStdout();
            Free(rkCase.m_pMemory, bArray);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), rkCase.m_pcConsole) << rkCase.m_pcName;
            // After every attempt the one live block and its 32 bytes are untouched.
            EXPECT_EQ(Tester::Count(Detector()), 1u) << rkCase.m_pcName;
            EXPECT_EQ(Detector().GetUsedMemory(), 32u) << rkCase.m_pcName;
        }
    }
    // None of these attempts writes to the trace; the complaints go to standard output only.
    EXPECT_TRUE(m_kCapture.m_kLines.empty());

    // Realloc of a foreign pointer reports it and hands out a fresh block.
    testing::internal::CaptureStdout();
    void* pFresh = Tester::Realloc(Detector(), pForeign, 8, "r.cpp", 1, "fr");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "block not found\ninvalid memory");
    EXPECT_NE(pFresh, nullptr);
    // Two records remain: pLive and the fresh block from the realloc.
    EXPECT_EQ(Tester::Count(Detector()), 2u);
    Free(pFresh);
    // The foreign block still belongs to the test, which releases it itself.
    std::free(pForeign);

    // A header overwritten in front of the block keeps the block from being
    // released with a size that can no longer be trusted.
    Tester::BlockHead_t* pkHead =
        reinterpret_cast<Tester::BlockHead_t*>(static_cast<char*>(pLive) - sizeof(Tester::BlockHead_t));
    // Field 0 clears the magic number and field 1 changes the stored size. Either way, only
    // "invalid memory" is printed, without "block not found", and the record stays.
    for (int iField = 0; iField < 2; ++iField)
    {
        const Tester::BlockHead_t kSaved = *pkHead;
        if (iField == 0) pkHead->m_uiMagicNumber = 0;
        else pkHead->m_uiObjectSize = 1000;
        testing::internal::CaptureStdout();
        Free(pLive);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "invalid memory") << iField;
        EXPECT_EQ(Tester::Count(Detector()), 1u) << iField;
        *pkHead = kSaved;
    }
    // Once the saved header is written back, the release succeeds.
    Free(pLive);
    EXPECT_EQ(Tester::Count(Detector()), 0u);
}

TEST_F(LeakDetectionTest, SizeThatCannotCarryTheHeaderIsRefused)
{
    // Both sizes wrap to a small value when the header size is added. With a 16-byte header, for
    // example, SIZE_MAX - 15 + 16 wraps to 0. Both must be refused rather than allocated too
    // small.
    for (size_t uiSize : {SIZE_MAX, SIZE_MAX - sizeof(Tester::BlockHead_t) + 1})
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(Alloc(uiSize), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error with memory allocation");
    }
    EXPECT_EQ(Tester::Count(Detector()), 0u);
    // Refused requests create no record and leave the largest-object statistic at 0.
    EXPECT_EQ(Detector().GetLargestObject(), 0u);

    // A failed realloc leaves the old block and its content.
    char* p = static_cast<char*>(Alloc(3));
    std::memcpy(p, "ab", 3);
    testing::internal::CaptureStdout();
    // A realloc to SIZE_MAX fails the same way, returns null and keeps the old record.
    EXPECT_EQ(Tester::Realloc(Detector(), p, SIZE_MAX, "r.cpp", 1, "fr"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error with memory allocation");
    EXPECT_EQ(Tester::Count(Detector()), 1u);
    // The old block still holds its content after the failed realloc.
    EXPECT_STREQ(p, "ab");
    Free(p);
}

TEST_F(LeakDetectionTest, EveryBlockIsAlignedForAnyType)
{
    std::vector<void*> kBlocks;
    // The sizes include 0. Odd sizes are allocated in array form, so both forms are checked for
    // alignment.
    for (size_t uiSize = 0; uiSize <= 70; ++uiSize)
    {
        void* p = Alloc(uiSize, "al.cpp", 1, "fa", (uiSize % 2) != 0);
        ASSERT_TRUE(IsAligned(p)) << uiSize;
        // Every requested byte is written, so a block shorter than asked for would be overrun
        // here.
        std::memset(p, 0x5A, uiSize);
        kBlocks.push_back(p);
    }
    // The last block (size 70, plain form) grows to 4099 bytes, which must also come back aligned.
    void* pGrown = Tester::Realloc(Detector(), kBlocks.back(), 4099, "al.cpp", 2, "fa");
    EXPECT_TRUE(IsAligned(pGrown));
    std::memset(pGrown, 0, 4099);
    kBlocks.back() = pGrown;
    for (size_t i = 0; i < kBlocks.size(); ++i)
    {
        // Each block is freed in the form it was allocated with. Odd indices were arrays, and the
        // reallocated last block is freed in plain form.
        Free(kBlocks[i], i != kBlocks.size() - 1 && (i % 2) != 0);
    }
    EXPECT_EQ(Tester::Count(Detector()), 0u);
    // No line on the trace means no release was counted as a mismatch.
    EXPECT_TRUE(m_kCapture.m_kLines.empty());
}

// The firmware has no file I/O: the report and the log are then not written.
#ifdef ONDRIVEL_FIRMWARE
const bool cbFilesOpen = false;
#else
// The tests below check file contents only when cbFilesOpen is true. Otherwise they check that no
// file appeared.
const bool cbFilesOpen = true;
#endif

TEST_F(LeakDetectionTest, ResultsFileAsTableListOrNoLeaks)
{
    const std::string kPath = TempPath("results.txt");
    {
        // A longer existing file shows that writing the results replaces its content rather than
        // appending.
        std::ofstream kOld(kPath);
        kOld << std::string(1000, 'x');
    }
    // Without file output the old file is removed, so FileExists can show that nothing was
    // created.
    if (!cbFilesOpen) std::remove(kPath.c_str());

    void* p = Alloc(16, "a", 12, "f", false);
    // Table form gives a heading, a column line, and one ';'-separated row per live block.
    Detector().WriteResultsToFile(kPath.c_str(), true);
    // Unlike the trace report, the file statistics have no "INFO:" prefix and no "Currently
    // largest object" line.
    const std::string kStatistics = "Used memory: 16 Byte.\n"
                                    "Largest object: 16 Byte.\n"
                                    "Number of created but not deleted objects: 1.\n"
                                    "Remaining memory usage: 16 Byte.\n";
    if (cbFilesOpen)
    {
        EXPECT_EQ(ReadFile(kPath), "---------- Leaks detected ----------\n"
                                   "File;Line;Function;Address;Size;Is Array\n"
                                   "a;12;f;" + MemLeakDetectionHex(p) + ";16;false\n" + kStatistics);
    }
    else
    {
        EXPECT_FALSE(FileExists(kPath));
    }

    void* q = Alloc(5, "b", 7, "g", true);
    // List form gives six "Name: value" lines per live block, in record order.
    Detector().WriteResultsToFile(kPath.c_str(), false);
    if (cbFilesOpen)
    {
        EXPECT_EQ(ReadFile(kPath), "---------- Leaks detected ----------\n"
                                   "File: a\nLine: 12\nFunction: f\nAddress: " +
                                       MemLeakDetectionHex(p) +
                                       "\nSize: 16\nIs array: false\n"
                                       "File: b\nLine: 7\nFunction: g\nAddress: " +
                                       MemLeakDetectionHex(q) +
                                       "\nSize: 5\nIs array: true\n"
                                       "Used memory: 21 Byte.\n"
                                       "Largest object: 16 Byte.\n"
                                       "Number of created but not deleted objects: 2.\n"
                                       "Remaining memory usage: 21 Byte.\n");
    }

    Free(p);
    Free(q, true);
    // Without leaks both forms write the same text. Used memory keeps the peak 16 + 5 = 21.
    for (bool bAsTable : {false, true})
    {
        Detector().WriteResultsToFile(kPath.c_str(), bAsTable);
        if (cbFilesOpen)
        {
            EXPECT_EQ(ReadFile(kPath), "---------- No leaks detected ----------\n"
                                       "Used memory: 21 Byte.\n"
                                       "Largest object: 16 Byte.\n"
                                       "Number of created but not deleted objects: 0.\n"
                                       "Remaining memory usage: 0 Byte.\n")
                << bAsTable;
        }
    }
    // A file that cannot be opened is skipped quietly.
    Detector().WriteResultsToFile((TempPath("no_such_dir") + "/r.txt").c_str(), true);
    // A null path is skipped quietly as well.
    Detector().WriteResultsToFile(nullptr, true);
    std::remove(kPath.c_str());
}

/// Runs the test inside a directory of its own, where the log is written.
class LeakAllocationLogTest : public LeakDetectionTest
{
protected:
    void SetUp() override
    {
        LeakDetectionTest::SetUp();
        // The current directory is saved so TearDown can return to it before removing the
        // temporary one.
        char acOld[4096];
        ASSERT_NE(getcwd(acOld, sizeof(acOld)), nullptr);
        m_kOldDir = acOld;
        std::string kTemplate = TempPath("logXXXXXX");
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer;
        // &kTemplate[0] provides one.
        ASSERT_NE(mkdtemp(&kTemplate[0]), nullptr);
        m_kDir = kTemplate;
        // The log uses a relative file name, so after chdir it lands in this private directory.
        ASSERT_EQ(chdir(m_kDir.c_str()), 0);
    }
    void TearDown() override
    {
        // The log file is removed first, because rmdir only removes an empty directory.
        std::remove((m_kDir + "/" + ONDRIVEL_MEMORY_ALLOCATION_LOG_FILENAME).c_str());
        EXPECT_EQ(chdir(m_kOldDir.c_str()), 0);
        rmdir(m_kDir.c_str());
        LeakDetectionTest::TearDown();
    }

    std::string m_kOldDir;
    std::string m_kDir;
};

TEST_F(LeakAllocationLogTest, EveryAllocationAndReleaseIsLogged)
{
    // This separate detector has logging on. The fixture's own detector stays silent.
    CGUIMemLeakDetection* pkLogging = Tester::Create(true);
    void* p = Tester::Alloc(*pkLogging, 24, "l.cpp", 7, "fl", true);
    Tester::Free(*pkLogging, p, "d.cpp", 9, "fd", false);
    void* q = Tester::Realloc(*pkLogging, nullptr, 5, "r.cpp", 11, "fr");
    void* r = Tester::Realloc(*pkLogging, q, 9, "r.cpp", 12, "fr");
    // The null release leaves no entry in the expected log below.
    Tester::Free(*pkLogging, nullptr, "n.cpp", 1, "fn", false);
    Tester::Destroy(pkLogging);

    // The log is read only after the logging detector has been destroyed.
    const std::string kLog = ReadFile(ONDRIVEL_MEMORY_ALLOCATION_LOG_FILENAME);
    if (!cbFilesOpen)
    {
        EXPECT_FALSE(FileExists(ONDRIVEL_MEMORY_ALLOCATION_LOG_FILENAME));
        return;
    }
    // "Current memory usage" is the usage before the allocation, and "New memory usage" the usage
    // after the release. The realloc of q logs the release of q before the allocation of r, which
    // is why both show 0.
    const std::string kExpected =
        "---------- operator new[] called ----------\n"
        "Current memory usage: 0\n"
        "File: l.cpp\nLine: 7\nFunction: fl\nRequested memory: 24\n"
        "Address: " + MemLeakDetectionHex(p) + "\n\n"
        "Is array: true\n"
        "---------- operator delete called ----------\n"
        "File: d.cpp\nLine: 9\nFunction: fd\nDeleted memory: 24\nNew memory usage: 0\n"
        "Address: " + MemLeakDetectionHex(p) + "\n"
        "Is array: false\n\n"
        "  ALLOC/DEALLOC MISMATCH: Mixed new/delete[] or new[]/delete statements.\n"
        "---------- ONDRIVEL_realloc called ----------\n"
        "---------- ONDRIVEL_malloc called ----------\n"
        "Current memory usage: 0\n"
        "File: r.cpp\nLine: 11\nFunction: fr\nRequested memory: 5\n"
        "Address: " + MemLeakDetectionHex(q) + "\n\n"
        "Is array: false\n"
        "---------- ONDRIVEL_realloc called ----------\n"
        "---------- ONDRIVEL_free called ----------\n"
        "File: r.cpp\nLine: 12\nFunction: fr\nDeleted memory: 5\nNew memory usage: 0\n"
        "Address: " + MemLeakDetectionHex(q) + "\n"
        "Is array: false\n\n"
        "---------- ONDRIVEL_malloc called ----------\n"
        "Current memory usage: 0\n"
        "File: r.cpp\nLine: 12\nFunction: fr\nRequested memory: 9\n"
        "Address: " + MemLeakDetectionHex(r) + "\n\n"
        "Is array: false\n"
        "9\n";
    EXPECT_EQ(kLog, kExpected);
    // The crossed release puts one mismatch line on the trace, naming the allocation site l.cpp:7.
    EXPECT_EQ(m_kCapture.m_kLines, std::vector<std::string>{MismatchLine("l.cpp", 7)});
}

// The hooks reach the process-wide detector; this is its only user here, and
// every block is given back, so the run is clean.
TEST_F(LeakDetectionTest, HooksForwardToTheProcessWideDetector)
{
    // LEAK_DETECTION must refer to the same object that GetInstance returns.
    CGUIMemLeakDetection& rkShared = LEAK_DETECTION;
    EXPECT_EQ(&rkShared, &CGUIMemLeakDetection::GetInstance());
    // This baseline lets the usage checks hold even if the shared detector already holds blocks.
    const size_t uiUsedBefore = rkShared.GetUsedMemory();

    // Standard output is captured to show that none of the hooks prints anything.
    testing::internal::CaptureStdout();
    char* pcText = static_cast<char*>(Ondrivel_malloc(6, "h.cpp", 1, "fh"));
    std::memcpy(pcText, "hello", 6);
    pcText = static_cast<char*>(Ondrivel_realloc(pcText, 40, "h.cpp", 2, "fh"));
    EXPECT_STREQ(pcText, "hello");
    void* pObject = Ondrivel_new(24, "h.cpp", 3, "fh");
    void* pArray = Ondrivel_newArray(48, "h.cpp", 4, "fh");
    for (void* pv : {static_cast<void*>(pcText), pObject, pArray}) EXPECT_TRUE(IsAligned(pv));
    // The realloc'd block counts with its new 40 bytes, not the original 6.
    EXPECT_EQ(rkShared.GetUsedMemory(), uiUsedBefore + 40 + 24 + 48);
    // 48, the array block, is the largest live block.
    EXPECT_EQ(rkShared.GetCurrentlyLargestObject(), 48u);

    Ondrivel_info("i.cpp", 77, "fi");
    // Ondrivel_info stores its site in the globals g_pcFile, g_iLine and g_pcFunction.
    EXPECT_STREQ(g_pcFile, "i.cpp");
    EXPECT_EQ(g_iLine, 77);
    EXPECT_STREQ(g_pcFunction, "fi");
    Ondrivel_delete(pObject, "ignored.cpp", 1, "ignored");
    Ondrivel_deleteArray(pArray, "ignored.cpp", 1, "ignored");
    Ondrivel_free(pcText, "h.cpp", 5, "fh");
    EXPECT_TRUE(m_kCapture.m_kLines.empty());

    // Array and plain forms crossed.
    void* pCrossedA = Ondrivel_newArray(8, "x.cpp", 10, "fx");
    void* pCrossedB = Ondrivel_new(8, "x.cpp", 11, "fx");
    Ondrivel_delete(pCrossedA, "x.cpp", 12, "fx");
    Ondrivel_deleteArray(pCrossedB, "x.cpp", 13, "fx");
    // The mismatch lines carry the allocation positions 10 and 11, not the positions of the
    // releases.
    EXPECT_EQ(m_kCapture.m_kLines,
              (std::vector<std::string>{MismatchLine("x.cpp", 10), MismatchLine("x.cpp", 11)}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(rkShared.GetUsedMemory(), uiUsedBefore);

    m_kCapture.m_kLines.clear();
    rkShared.ShowResults();
    // The no-leaks report below holds only if the shared detector had nothing live before this
    // test.
    ASSERT_EQ(uiUsedBefore, 0u);
    std::vector<std::string> kExpected = {kHeaderLine, kNoLeaksLine};
    // Peak and largest are read from the detector, because other allocations in the process may
    // have raised them.
    Append(kExpected, Statistics(rkShared.GetMaxObject(), rkShared.GetLargestObject(), 0, 0, 0));
    EXPECT_EQ(m_kCapture.m_kLines, kExpected);
}

} // namespace
