#ifndef GUI_MEM_LEAK_DETECTION_H
#define GUI_MEM_LEAK_DETECTION_H

#include <cstddef>

#include "Zov_Types.h"

class Zov_File;

/// The process-wide leak detector.
#define LEAK_DETECTION CGUIMemLeakDetection::GetInstance()

/// The allocation log written while logging is on.
#define ONDRIVEL_MEMORY_ALLOCATION_LOG_FILENAME "MemoryAllocation.log"

/// Whether the process-wide detector logs every allocation and release into
/// the allocation log; a build-time choice, off unless the build sets it.
#ifndef ONDRIVEL_MEMORY_ALLOCATION_LOGGING
#define ONDRIVEL_MEMORY_ALLOCATION_LOGGING 0
#endif

/// Allocation hooks of an application that looks for leaks. Each forwards
/// to LEAK_DETECTION with the call's source location. The object release
/// hooks (Ondrivel_delete, Ondrivel_deleteArray) ignore their own location
/// arguments and report the one last stored by Ondrivel_info.
void Ondrivel_info(const char* pFile, int iLine, const char* pFunction);
void* Ondrivel_malloc(size_t uiSize, const char* pFile, int iLine, const char* pFunction);
void Ondrivel_free(void* pMemory, const char* pFile, int iLine, const char* pFunction);
void* Ondrivel_realloc(void* pMemory, size_t uiSize, const char* pFile, int iLine, const char* pFunction);
void* Ondrivel_new(size_t uiSize, const char* pcFile, int iLine, const char* pcFunction);
void* Ondrivel_newArray(size_t uiSize, const char* pcFile, int iLine, const char* pcFunction);
void Ondrivel_delete(void* pMemory, const char* pFile, int iLine, const char* pFunction);
void Ondrivel_deleteArray(void* pMemory, const char* pFile, int iLine, const char* pFunction);

/// The release location last given to Ondrivel_info (the texts are not copied).
extern const char* g_pcFile;
extern int g_iLine;
extern const char* g_pcFunction;

/// Leak detector: hands out blocks from the core library's heap with a small
/// header in front, keeps one record per live block with the location of its
/// allocation, keeps usage statistics, reports mixed array and non-array
/// allocation and release, and lists every block never released.
///
/// The records and their list are bookkeeping memory from the C library, so
/// the detector neither records nor counts its own memory. It takes no lock:
/// the application serialises allocations and releases through it.
class CGUIMemLeakDetection
{
    friend void* Ondrivel_malloc(size_t, const char*, int, const char*);
    friend void Ondrivel_free(void*, const char*, int, const char*);
    friend void* Ondrivel_realloc(void*, size_t, const char*, int, const char*);
    friend void* Ondrivel_new(size_t, const char*, int, const char*);
    friend void* Ondrivel_newArray(size_t, const char*, int, const char*);
    friend void Ondrivel_delete(void*, const char*, int, const char*);
    friend void Ondrivel_deleteArray(void*, const char*, int, const char*);
    /// Lets the unit tests make private instances (with logging on, too).
    friend class CGUIMemLeakDetectionTester;

public:
    /// Placed directly in front of every block handed out. Padded to the
    /// strictest fundamental alignment, so that the caller's block behind it
    /// can hold any type (two 32-bit words on the firmware).
    struct alignas(std::max_align_t) BlockHead_t
    {
        Zov_UInt m_uiMagicNumber; ///< ms_cuiMagicNr while live, 0 once released
        size_t m_uiObjectSize;    ///< the size the caller asked for
    };

    /// The record of one live block; file and function are stored, not copied.
    struct BlockInfo_t
    {
        const char* m_pcFilename;
        Zov_UInt m_uiLine;
        const char* m_pcFunction;
        void* m_pMemoryAddress;
        size_t m_uiObjectSize;
        bool m_bIsArrayAlloc;
    };

    /// The only instance, made on first use with logging as the build chose.
    static CGUIMemLeakDetection& GetInstance();

    /// Lists every live block and the statistics on the trace.
    void ShowResults();

    /// Writes the live blocks and the statistics into the file (replacing
    /// it), as a list or as a semicolon-separated table.
    void WriteResultsToFile(const char* pcFilename, const bool& bAsTable);

    /// Sum of the requested sizes of all live blocks.
    size_t GetUsedMemory() const { return m_uiUsedMemory; }
    /// The peak of the used memory (not a block size).
    size_t GetMaxObject() const { return m_uiMaxMem; }
    /// The largest size ever requested.
    size_t GetLargestObject() const { return m_uiLargestObject; }
    /// The largest requested size among the live blocks; 0 when none live.
    size_t GetCurrentlyLargestObject() const { return m_uiCurrentlyLargestObject; }

private:
    explicit CGUIMemLeakDetection(const bool& rbLogging);
    /// Closes the allocation log. The list and the records stay, so that
    /// releases from later exit-time destructors still find their blocks.
    ~CGUIMemLeakDetection();

    CGUIMemLeakDetection(const CGUIMemLeakDetection&);
    CGUIMemLeakDetection& operator=(const CGUIMemLeakDetection&);

    /// A block of uiSize bytes behind a header, recorded with its location;
    /// null (and nothing counted) when the heap or the bookkeeping is exhausted.
    void* MemAlloc(size_t uiSize, const char* pFile, int iLine, const char* pFunction,
                   const char* pNewTypeName, bool bIsArray);
    /// Releases a recorded block; null is ignored, anything not handed out
    /// by this detector is reported on the console and left alone.
    void FreeMem(void* pMemory, const char* pFile, int iLine, const char* pFunction,
                 const char* pDeleteTypeName, bool bIsArray);
    /// A new block of uiSize bytes holding the old block's first bytes (as
    /// many as both have); the old block is released. When no new block can
    /// be had, the result is null and the old block stays.
    void* MemRealloc(void* pMemory, size_t uiSize, const char* pFile, int iLine, const char* pFunction);

    /// The raw block (header included) for uiSize caller bytes; null on
    /// exhaustion or when the size with the header does not fit a size_t.
    static BlockHead_t* AllocateBlock(size_t uiSize);
    /// A fresh record, with room for it in the list; null on exhaustion.
    BlockInfo_t* PrepareRecord();
    /// Fills the header and the record, logs the allocation, stores the
    /// record and counts the block. Returns the caller's address.
    void* CommitBlock(BlockHead_t* pkHead, BlockInfo_t* pkInfo, size_t uiSize, const char* pFile, int iLine,
                      const char* pFunction, const char* pNewTypeName, bool bIsArray);
    /// Index of the record of the caller's address, or -1. Only the list is
    /// read, never the memory around the address.
    long FindRecord(const void* pMemory) const;
    /// Writes one formatted line (at most 511 characters) into the log.
    void LogLine(const char* pcFormat, ...);

    Zov_File* m_pkOutputFile;
    const bool m_bLogState;
    unsigned int m_uiMemoryAllocSteps;
    unsigned int m_uiMemoryAllocStepsCounterDelete;
    unsigned int m_uiMemoryAllocStepsCounterNew;
    BlockInfo_t** m_kList;
    unsigned int m_uiCurrentListSize;
    unsigned int m_uiFirstFreeIndexInList;
    size_t m_uiUsedMemory;
    size_t m_uiMaxMem;
    size_t m_uiCurrentlyLargestObject;
    size_t m_uiLargestObject;
    Zov_Int m_iAllocatedBlockCount;

    static const Zov_UInt ms_cuiMagicNr;
};

#endif // GUI_MEM_LEAK_DETECTION_H
