/*
 * Implements the leak detector and the hooks that feed it. Each allocation takes a raw block from
 * Zov_Malloc with a BlockHead_t in front, and a separately malloc'd BlockInfo_t record for it goes
 * into a packed array holding one entry per live block. A release first looks up the caller's
 * address in that array and only then reads the header. It then swap-removes the record, updates
 * the statistics and returns the raw block. MemRealloc secures the new block and its record before
 * releasing the old one. While logging is on and the log file opened, each call writes a block of
 * lines into the allocation log; the results go to the trace or to a file.
 */
#include "GUIMemLeakDetection.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>

#include "GUIComponentManager.h"
#include "GUIFileSysWrap.h"
#include "GUITrace.h"
#include "Zov_File.h"
#include "Zov_Platform.h"
#include "Zov_Printf.h"
#include "Zov_String.h"

// Written only by Ondrivel_info and read only by the two delete hooks, so a release reports
// whatever location was stored last, possibly one from an earlier release.
const char* g_pcFile = nullptr;
int g_iLine = 0;
const char* g_pcFunction = nullptr;

// Written into each live header by CommitBlock and cleared on release; FreeMem checks it, together
// with the stored size, before it trusts the header.
const Zov_UInt CGUIMemLeakDetection::ms_cuiMagicNr = 0x4C45414Bu;

namespace
{
/// Capacity of the record list before its first doubling.
const unsigned int cuiInitialListSize = 400;

/// Every file line is formatted into a buffer of this size (longer lines are cut).
const unsigned int cuiLineBufferSize = 512;

// The caller's address lies sizeof(BlockHead_t) bytes past the raw block, so a header size that is
// a multiple of max_align_t's alignment keeps any alignment the raw block had, up to that of
// max_align_t.
static_assert(sizeof(CGUIMemLeakDetection::BlockHead_t) % alignof(std::max_align_t) == 0,
              "the caller's block behind the header must keep the strictest alignment");

#if defined(__GNUC__)
// The format attribute lets GCC check format strings against their arguments; 0 marks that the
// arguments arrive as a va_list.
__attribute__((format(printf, 2, 0)))
#endif
void WriteFormattedV(Zov_File* pkFile, const char* pcFormat, va_list tArgs)
{
    char acLine[cuiLineBufferSize];
    // Output longer than the buffer is truncated to 511 characters plus the terminator, and only
    // that part is written.
    Zov_vsnprintf(acLine, sizeof(acLine), pcFormat, tArgs);
    pkFile->WriteString(acLine, false);
}

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void WriteFormatted(Zov_File* pkFile, const char* pcFormat, ...)
{
    va_list tArgs;
    va_start(tArgs, pcFormat);
    WriteFormattedV(pkFile, pcFormat, tArgs);
    va_end(tArgs);
}

/// Sizes are printed as 64-bit values, so that no size is cut or turns
/// negative whatever the width of size_t.
unsigned long long Wide(size_t uiValue)
{
    return static_cast<unsigned long long>(uiValue);
}

const char* TrueFalse(bool bValue)
{
    return bValue ? "true" : "false";
}

Zov_String Decimal(unsigned long long ullValue)
{
    // 32 bytes hold any unsigned 64-bit value in decimal, which needs at most 20 digits.
    char acText[32];
    Zov_snprintf(acText, sizeof(acText), "%llu", ullValue);
    return Zov_String(acText);
}

Zov_String Address(const void* pvAddress)
{
    char acText[40];
    Zov_snprintf(acText, sizeof(acText), "0x%p", pvAddress);
    return Zov_String(acText);
}

void Trace(const char* pcPrefix, const Zov_String& kText)
{
    // Every report line goes through the component manager's trace, so ShowResults and the
    // mismatch report depend on that trace being reachable.
    CGUIComponentManager::GetInstance().GetTrace().Log(pcPrefix, kText);
}

char* CallerBlock(CGUIMemLeakDetection::BlockHead_t* pkHead)
{
    // Example: with a 16-byte header, a raw block at 0x1000 gives the caller 0x1010; HeadOf
    // reverses this.
    return reinterpret_cast<char*>(pkHead) + sizeof(CGUIMemLeakDetection::BlockHead_t);
}

/// The line as the caller gave it (a stored 32-bit word).
int LineOf(const CGUIMemLeakDetection::BlockInfo_t* pkInfo)
{
    // The line is stored unsigned; casting it back through Zov_Int returns a negative line as
    // given, so -1 stored as 0xFFFFFFFF prints as -1.
    return static_cast<int>(static_cast<Zov_Int>(pkInfo->m_uiLine));
}

CGUIMemLeakDetection::BlockHead_t* HeadOf(void* pMemory)
{
    // Meaningful only for addresses this detector handed out; FreeMem calls it only after
    // FindRecord has confirmed the address.
    return reinterpret_cast<CGUIMemLeakDetection::BlockHead_t*>(static_cast<char*>(pMemory) -
                                                               sizeof(CGUIMemLeakDetection::BlockHead_t));
}
} // namespace

// ---------------------------------------------------------------------------
// Hooks

void Ondrivel_info(const char* pFile, int iLine, const char* pFunction)
{
    // Each call overwrites the previous location; only the pointers are kept, so the texts must
    // stay valid until the release they describe is reported.
    g_pcFile = pFile;
    g_iLine = iLine;
    g_pcFunction = pFunction;
}

void* Ondrivel_malloc(size_t uiSize, const char* pFile, int iLine, const char* pFunction)
{
    // Recorded as a non-array allocation: Ondrivel_free releases it without complaint, while the
    // array delete hook would report a mismatch.
    return LEAK_DETECTION.MemAlloc(uiSize, pFile, iLine, pFunction, "ONDRIVEL_malloc", false);
}

void Ondrivel_free(void* pMemory, const char* pFile, int iLine, const char* pFunction)
{
    LEAK_DETECTION.FreeMem(pMemory, pFile, iLine, pFunction, "ONDRIVEL_free", false);
}

void* Ondrivel_realloc(void* pMemory, size_t uiSize, const char* pFile, int iLine, const char* pFunction)
{
    return LEAK_DETECTION.MemRealloc(pMemory, uiSize, pFile, iLine, pFunction);
}

void* Ondrivel_new(size_t uiSize, const char* pcFile, int iLine, const char* pcFunction)
{
    return LEAK_DETECTION.MemAlloc(uiSize, pcFile, iLine, pcFunction, "operator new", false);
}

void* Ondrivel_newArray(size_t uiSize, const char* pcFile, int iLine, const char* pcFunction)
{
    // Marked as an array allocation, so only Ondrivel_deleteArray releases it without a mismatch
    // report.
    return LEAK_DETECTION.MemAlloc(uiSize, pcFile, iLine, pcFunction, "operator new[]", true);
}

// The delete operators cannot pass a location of their own; the application
// names it beforehand through Ondrivel_info.
void Ondrivel_delete(void* pMemory, const char*, int, const char*)
{
    LEAK_DETECTION.FreeMem(pMemory, g_pcFile, g_iLine, g_pcFunction, "operator delete", false);
}

void Ondrivel_deleteArray(void* pMemory, const char*, int, const char*)
{
    LEAK_DETECTION.FreeMem(pMemory, g_pcFile, g_iLine, g_pcFunction, "operator delete[]", true);
}

// ---------------------------------------------------------------------------
// Detector

CGUIMemLeakDetection& CGUIMemLeakDetection::GetInstance()
{
    // A function-local static, built on first use (normally the first hook call); the build macro
    // decides once whether it logs.
    static CGUIMemLeakDetection s_kInstance(ONDRIVEL_MEMORY_ALLOCATION_LOGGING != 0);
    return s_kInstance;
}

// m_uiMemoryAllocSteps starts at 1, so the step counters log every allocation and every release.
CGUIMemLeakDetection::CGUIMemLeakDetection(const bool& rbLogging)
    : m_pkOutputFile(nullptr),
      m_bLogState(rbLogging),
      m_uiMemoryAllocSteps(1),
      m_uiMemoryAllocStepsCounterDelete(0),
      m_uiMemoryAllocStepsCounterNew(0),
      m_kList(nullptr),
      m_uiCurrentListSize(0),
      m_uiFirstFreeIndexInList(0),
      m_uiUsedMemory(0),
      m_uiMaxMem(0),
      m_uiCurrentlyLargestObject(0),
      m_uiLargestObject(0),
      m_iAllocatedBlockCount(0)
{
    // OpenPlatformFile may return null; every logging path checks m_pkOutputFile before writing.
    if (m_bLogState)
    {
        m_pkOutputFile =
            CGUIFileSysWrap::GetInstance().OpenPlatformFile(ONDRIVEL_MEMORY_ALLOCATION_LOG_FILENAME, FS_WRITEACCESS);
    }

    // Without a list the first allocation makes one (PrepareRecord).
    m_kList = static_cast<BlockInfo_t**>(std::malloc(cuiInitialListSize * sizeof(BlockInfo_t*)));
    // If this malloc fails, the list size stays 0 and PrepareRecord creates the list on its first
    // growth.
    if (m_kList != nullptr)
    {
        for (unsigned int i = 0; i < cuiInitialListSize; ++i)
        {
            m_kList[i] = nullptr;
        }
        m_uiCurrentListSize = cuiInitialListSize;
    }
}

CGUIMemLeakDetection::~CGUIMemLeakDetection()
{
    if (m_bLogState && m_pkOutputFile != nullptr)
    {
        // The final log line is the sum of requested sizes still live when the detector is
        // destroyed.
        LogLine("%llu\n", Wide(m_uiUsedMemory));
    }
    delete m_pkOutputFile;
    m_pkOutputFile = nullptr;
}

void CGUIMemLeakDetection::LogLine(const char* pcFormat, ...)
{
    // Nothing is written when logging is off or when the log file could not be opened.
    if (!m_bLogState || m_pkOutputFile == nullptr)
    {
        return;
    }
    va_list tArgs;
    va_start(tArgs, pcFormat);
    WriteFormattedV(m_pkOutputFile, pcFormat, tArgs);
    va_end(tArgs);
}

CGUIMemLeakDetection::BlockHead_t* CGUIMemLeakDetection::AllocateBlock(size_t uiSize)
{
    // A size that does not fit with the header would wrap to a tiny block.
    if (uiSize > SIZE_MAX - sizeof(BlockHead_t))
    {
        return nullptr;
    }
    return static_cast<BlockHead_t*>(Zov_Malloc(uiSize + sizeof(BlockHead_t)));
}

CGUIMemLeakDetection::BlockInfo_t* CGUIMemLeakDetection::PrepareRecord()
{
    // The list grows only when it is full. Example: a full list of 400 grows to 800, and an absent
    // list (size 0) gets 400 slots.
    if (m_uiFirstFreeIndexInList >= m_uiCurrentListSize)
    {
        unsigned int uiNewSize = cuiInitialListSize;
        if (m_uiCurrentListSize != 0)
        {
            // Doubling a size above UINT_MAX / 2 would overflow the unsigned count.
            if (m_uiCurrentListSize > UINT_MAX / 2)
            {
                return nullptr;
            }
            uiNewSize = m_uiCurrentListSize * 2;
        }
        // Only where size_t is 32 bits wide can the byte count overflow.
        if (static_cast<size_t>(uiNewSize) > SIZE_MAX / sizeof(BlockInfo_t*))
        {
            return nullptr;
        }
        BlockInfo_t** pkNewList = static_cast<BlockInfo_t**>(std::malloc(uiNewSize * sizeof(BlockInfo_t*)));
        if (pkNewList == nullptr)
        {
            return nullptr;
        }
        for (unsigned int i = 0; i < uiNewSize; ++i)
        {
            // Only the first m_uiFirstFreeIndexInList entries hold records; every slot above them
            // starts as null.
            pkNewList[i] = (i < m_uiFirstFreeIndexInList) ? m_kList[i] : nullptr;
        }
        std::free(m_kList);
        m_kList = pkNewList;
        m_uiCurrentListSize = uiNewSize;
    }
    // If this malloc fails after the list has grown, the larger list stays and the caller still
    // sees null.
    return static_cast<BlockInfo_t*>(std::malloc(sizeof(BlockInfo_t)));
}

void* CGUIMemLeakDetection::CommitBlock(BlockHead_t* pkHead, BlockInfo_t* pkInfo, size_t uiSize, const char* pFile,
                                        int iLine, const char* pFunction, const char* pNewTypeName, bool bIsArray)
{
    void* pvCaller = CallerBlock(pkHead);

    if (m_bLogState && m_pkOutputFile != nullptr)
    {
        // The modulo keeps the counter below the step count; with steps at 1 it is always 0 here,
        // so each allocation is logged.
        m_uiMemoryAllocStepsCounterNew %= m_uiMemoryAllocSteps;
        if (m_uiMemoryAllocStepsCounterNew == 0)
        {
            LogLine("---------- %s called ----------\n", pNewTypeName);
            LogLine("Current memory usage: %llu\n", Wide(m_uiUsedMemory));
            LogLine("File: %s\n", pFile);
            LogLine("Line: %d\n", iLine);
            LogLine("Function: %s\n", pFunction);
            LogLine("Requested memory: %llu\n", Wide(uiSize));
            LogLine("Address: 0x%p\n\n", pvCaller);
            LogLine("Is array: %s\n", TrueFalse(bIsArray));
        }
        ++m_uiMemoryAllocStepsCounterNew;
    }

    pkInfo->m_pcFilename = pFile;
    pkInfo->m_uiLine = static_cast<Zov_UInt>(iLine);
    pkInfo->m_pcFunction = pFunction;
    pkInfo->m_pMemoryAddress = pvCaller;
    pkInfo->m_uiObjectSize = uiSize;
    pkInfo->m_bIsArrayAlloc = bIsArray;

    // PrepareRecord has already made room, so this slot lies inside the list.
    m_kList[m_uiFirstFreeIndexInList] = pkInfo;
    ++m_uiFirstFreeIndexInList;

    pkHead->m_uiMagicNumber = ms_cuiMagicNr;
    pkHead->m_uiObjectSize = uiSize;

    // The all-time largest size never shrinks; the currently largest is recomputed by FreeMem when
    // its block goes.
    if (uiSize > m_uiLargestObject)
    {
        m_uiLargestObject = uiSize;
    }
    if (uiSize > m_uiCurrentlyLargestObject)
    {
        m_uiCurrentlyLargestObject = uiSize;
    }
    // Counts only the requested size, not the header, so the statistics match what callers asked
    // for.
    m_uiUsedMemory += uiSize;
    ++m_iAllocatedBlockCount;
    if (m_uiUsedMemory > m_uiMaxMem)
    {
        m_uiMaxMem = m_uiUsedMemory;
    }
    return pvCaller;
}

void* CGUIMemLeakDetection::MemAlloc(size_t uiSize, const char* pFile, int iLine, const char* pFunction,
                                     const char* pNewTypeName, bool bIsArray)
{
    BlockHead_t* pkHead = AllocateBlock(uiSize);
    // A record is requested only once the block exists, so if either fails nothing has been
    // counted.
    BlockInfo_t* pkInfo = (pkHead != nullptr) ? PrepareRecord() : nullptr;
    if (pkInfo == nullptr)
    {
        // Without its record the block could never be released again.
        if (pkHead != nullptr)
        {
            Zov_Free(pkHead);
        }
        // Failure is only printed on the console; callers receive null and nothing is thrown.
        Zov_PlatformStringOut("Error with memory allocation");
        return nullptr;
    }
    return CommitBlock(pkHead, pkInfo, uiSize, pFile, iLine, pFunction, pNewTypeName, bIsArray);
}

long CGUIMemLeakDetection::FindRecord(const void* pMemory) const
{
    // A linear scan over the live records: each release and each realloc costs time in proportion
    // to the number of live blocks.
    for (unsigned int i = 0; i < m_uiFirstFreeIndexInList; ++i)
    {
        if (m_kList[i]->m_pMemoryAddress == pMemory)
        {
            return static_cast<long>(i);
        }
    }
    return -1;
}

void CGUIMemLeakDetection::FreeMem(void* pMemory, const char* pFile, int iLine, const char* pFunction,
                                   const char* pDeleteTypeName, bool bIsArray)
{
    // Releasing null does nothing, matching free and delete.
    if (pMemory == nullptr)
    {
        return;
    }

    // The list is searched before the header is looked at: a pointer that
    // was never handed out, or was released already, may have no readable
    // memory in front of it.
    const long lIndex = FindRecord(pMemory);
    if (lIndex < 0)
    {
        // An unknown address frees nothing and changes no statistic.
        Zov_PlatformStringOut("block not found\n");
        Zov_PlatformStringOut("invalid memory");
        return;
    }
    const unsigned int uiIndex = static_cast<unsigned int>(lIndex);
    BlockInfo_t* pkInfo = m_kList[uiIndex];

    // A header overwritten by the caller (writing in front of its block)
    // leaves the block alone: its size can no longer be trusted.
    BlockHead_t* pkHead = HeadOf(pMemory);
    if (pkHead->m_uiMagicNumber != ms_cuiMagicNr || pkHead->m_uiObjectSize != pkInfo->m_uiObjectSize)
    {
        Zov_PlatformStringOut("invalid memory");
        return;
    }

    bool bMismatch = false;
    // A mismatch is reported on the trace, and in the log when logging is on, but the block is
    // still released.
    if (pkInfo->m_bIsArrayAlloc != bIsArray)
    {
        Trace("INFO: ", Zov_String("  ### Allocation/Deallocation mismatch:\n"
                                   "      Mixed new/delete[] or new[]/delete statements.\n"
                                   "      Alloc:   ") +
                            Zov_String(pkInfo->m_pcFilename) + ":" + Zov_String(LineOf(pkInfo)) + "\n");
        bMismatch = true;
    }

    // The last record fills the gap, so the records stay packed at the front.
    std::free(pkInfo);
    // Example: records [A, B, C] and A released give [C, B] with slot 2 nulled. The order no
    // longer follows allocation order. When the released record is itself the last, it is copied
    // onto itself and then cleared.
    const unsigned int uiLast = m_uiFirstFreeIndexInList - 1;
    m_kList[uiIndex] = m_kList[uiLast];
    m_kList[uiLast] = nullptr;
    m_uiFirstFreeIndexInList = uiLast;

    // The header's size is used here because the check above proved it equal to the record's.
    const size_t uiSize = pkHead->m_uiObjectSize;
    --m_iAllocatedBlockCount;
    m_uiUsedMemory -= uiSize;

    if (m_bLogState && m_pkOutputFile != nullptr)
    {
        m_uiMemoryAllocStepsCounterDelete %= m_uiMemoryAllocSteps;
        if (m_uiMemoryAllocStepsCounterDelete == 0)
        {
            LogLine("---------- %s called ----------\n", pDeleteTypeName);
            LogLine("File: %s\n", pFile);
            LogLine("Line: %d\n", iLine);
            LogLine("Function: %s\n", pFunction);
            LogLine("Deleted memory: %llu\n", Wide(uiSize));
            LogLine("New memory usage: %llu\n", Wide(m_uiUsedMemory));
            LogLine("Address: 0x%p\n", pMemory);
            LogLine("Is array: %s\n\n", TrueFalse(bIsArray));
            if (bMismatch)
            {
                LogLine("  ALLOC/DEALLOC MISMATCH: Mixed new/delete[] or new[]/delete statements.\n");
            }
        }
        ++m_uiMemoryAllocStepsCounterDelete;
    }

    // The list is rescanned only when the released block was the current maximum. Example: live
    // sizes 10, 50, 50; releasing one 50 finds 50 again, and releasing the last live block gives
    // 0.
    if (uiSize == m_uiCurrentlyLargestObject)
    {
        size_t uiLargest = 0;
        for (unsigned int i = 0; i < m_uiFirstFreeIndexInList; ++i)
        {
            if (m_kList[i]->m_uiObjectSize > uiLargest)
            {
                uiLargest = m_kList[i]->m_uiObjectSize;
            }
        }
        m_uiCurrentlyLargestObject = uiLargest;
    }

    // A released address has no record any more, so a second release stops at FindRecord; the
    // cleared magic number also marks the freed header.
    pkHead->m_uiMagicNumber = 0;
    Zov_Free(pkHead);
}

void* CGUIMemLeakDetection::MemRealloc(void* pMemory, size_t uiSize, const char* pFile, int iLine,
                                       const char* pFunction)
{
    // Written for every realloc whenever logging is active, regardless of the step counters.
    LogLine("---------- ONDRIVEL_realloc called ----------\n");

    const long lIndex = (pMemory != nullptr) ? FindRecord(pMemory) : -1;
    if (lIndex < 0)
    {
        // Nothing to carry over: null only allocates, a pointer that is not
        // ours is reported by FreeMem and gets a fresh block.
        FreeMem(pMemory, pFile, iLine, pFunction, "ONDRIVEL_free", false);
        return MemAlloc(uiSize, pFile, iLine, pFunction, "ONDRIVEL_malloc", false);
    }

    // The new block and its record are secured before the old block goes,
    // so that an exhausted heap leaves the caller's data where it was.
    BlockHead_t* pkHead = AllocateBlock(uiSize);
    BlockInfo_t* pkInfo = (pkHead != nullptr) ? PrepareRecord() : nullptr;
    if (pkInfo == nullptr)
    {
        if (pkHead != nullptr)
        {
            Zov_Free(pkHead);
        }
        Zov_PlatformStringOut("Error with memory allocation");
        return nullptr;
    }
    // lIndex is still valid: PrepareRecord copies existing records in place when it grows the list
    // and never reorders them.
    const size_t uiOldSize = m_kList[lIndex]->m_uiObjectSize;
    // Copies the smaller of the two sizes. Example: shrinking 100 to 40 copies 40 bytes; growing
    // 40 to 100 copies 40 bytes and leaves the remaining 60 uninitialised.
    Zov_Memcpy(CallerBlock(pkHead), pMemory, (uiOldSize < uiSize) ? uiOldSize : uiSize);

    // Releasing the old block removes its record before the new one is committed, so the live
    // count and the used memory change by the new size minus the old.
    FreeMem(pMemory, pFile, iLine, pFunction, "ONDRIVEL_free", false);
    return CommitBlock(pkHead, pkInfo, uiSize, pFile, iLine, pFunction, "ONDRIVEL_malloc", false);
}

void CGUIMemLeakDetection::ShowResults()
{
    Trace("INFO: ", "---------- Ondrivel memoryleak detection information ----------\n");
    // The records are packed at the front, so the first m_uiFirstFreeIndexInList entries are
    // exactly the live blocks.
    if (m_uiFirstFreeIndexInList > 0)
    {
        for (unsigned int i = 0; i < m_uiFirstFreeIndexInList; ++i)
        {
            const BlockInfo_t* pkInfo = m_kList[i];
            Trace("ERROR: ", "---------- Leak detected ----------\n");
            Trace("", Zov_String(pkInfo->m_pcFilename) + " (" + Zov_String(LineOf(pkInfo)) + ")\n");
            Trace("", Zov_String("Function: ") + Zov_String(pkInfo->m_pcFunction) + "\n");
            Trace("", Zov_String("Address: ") + Address(pkInfo->m_pMemoryAddress) + "\n");
            Trace("", Zov_String("Size: ") + Decimal(pkInfo->m_uiObjectSize) + "\n");
            Trace("", Zov_String("Is array: ") + TrueFalse(pkInfo->m_bIsArrayAlloc) + "\n\n");
        }
    }
    else
    {
        Trace("INFO: ", "---------- No leaks detected ----------\n");
    }
    // "Used memory" reports the peak m_uiMaxMem, not the current usage, which is printed last.
    Trace("INFO: ", Zov_String("Used memory: ") + Decimal(m_uiMaxMem) + " Byte.\n");
    Trace("INFO: ", Zov_String("Largest object: ") + Decimal(m_uiLargestObject) + " Byte.\n");
    Trace("INFO: ", Zov_String("Currently largest object: ") + Decimal(m_uiCurrentlyLargestObject) + " Byte.\n");
    Trace("INFO: ", Zov_String("Number of created but not deleted objects: ") + Zov_String(m_iAllocatedBlockCount) +
                        ".\n");
    Trace("INFO: ", Zov_String("Remaining memory usage: ") + Decimal(m_uiUsedMemory) + " Byte.\n");
    Trace("INFO: ", "---------------------------------------------------------------\n");
}

void CGUIMemLeakDetection::WriteResultsToFile(const char* pcFilename, const bool& bAsTable)
{
    if (pcFilename == nullptr)
    {
        return;
    }
    Zov_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(pcFilename, FS_WRITEACCESS);
    if (pkFile == nullptr)
    {
        // If the file cannot be opened, nothing is reported anywhere.
        return;
    }

    if (m_uiFirstFreeIndexInList > 0)
    {
        WriteFormatted(pkFile, "---------- Leaks detected ----------\n");
        if (bAsTable)
        {
            // A header row for the table. Example row: "a.cpp;12;Foo;0x...;64;false".
            WriteFormatted(pkFile, "File;Line;Function;Address;Size;Is Array\n");
        }
        for (unsigned int i = 0; i < m_uiFirstFreeIndexInList; ++i)
        {
            const BlockInfo_t* pkInfo = m_kList[i];
            const char* pcArray = TrueFalse(pkInfo->m_bIsArrayAlloc);
            if (bAsTable)
            {
                WriteFormatted(pkFile, "%s;%d;%s;0x%p;%llu;%s\n", pkInfo->m_pcFilename, LineOf(pkInfo),
                               pkInfo->m_pcFunction, pkInfo->m_pMemoryAddress, Wide(pkInfo->m_uiObjectSize),
                               pcArray);
            }
            else
            {
                WriteFormatted(pkFile, "File: %s\n", pkInfo->m_pcFilename);
                WriteFormatted(pkFile, "Line: %d\n", LineOf(pkInfo));
                WriteFormatted(pkFile, "Function: %s\n", pkInfo->m_pcFunction);
                WriteFormatted(pkFile, "Address: 0x%p\n", pkInfo->m_pMemoryAddress);
                WriteFormatted(pkFile, "Size: %llu\n", Wide(pkInfo->m_uiObjectSize));
                WriteFormatted(pkFile, "Is array: %s\n", pcArray);
            }
        }
    }
    else
    {
        WriteFormatted(pkFile, "---------- No leaks detected ----------\n");
    }
    WriteFormatted(pkFile, "Used memory: %llu Byte.\n", Wide(m_uiMaxMem));
    WriteFormatted(pkFile, "Largest object: %llu Byte.\n", Wide(m_uiLargestObject));
    // Unlike ShowResults, the file leaves out the currently largest object.
    WriteFormatted(pkFile, "Number of created but not deleted objects: %d.\n",
                   static_cast<int>(m_iAllocatedBlockCount));
    WriteFormatted(pkFile, "Remaining memory usage: %llu Byte.\n", Wide(m_uiUsedMemory));
    // Deleting the file object closes the file.
    delete pkFile;
}
