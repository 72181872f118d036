/*
 * Reads and writes the data pool as a tagged stream that holds, per entry, the objects
 * auto-registered to it and its cells. Reading has two passes. ReadStaged parses the whole stream
 * into StagedEntry_t records and bounds every count by the bytes still left. Only after that pass
 * succeeds does Apply clear the pool and rebuild it, so a failed read returns false with the pool
 * untouched. Writing walks the pool's current entries and emits version 3 with first ID 0, rows
 * before columns and cells row by row, which is the order the reader expects.
 */
#include "GUIDataPoolFile.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "GUIAutoPtr.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceCounts.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamFileBinding.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "Zov_File.h"
#include "Zov_TListDoubleLinked.h"

namespace
{
/// The fewest bytes each item takes in any stream form: an entry block (its
/// observer count), an object ID, a value record (class version, type and
/// at least a string terminator). Counts promising more than the remaining
/// bytes can hold are refused before anything is allocated.
const unsigned int cuiMinEntryBytes = 4;
const unsigned int cuiMinObserverBytes = 4;
const unsigned int cuiMinValueBytes = 9;

// Prefixes every trace line of the read path with the read function's name.
Zov_String ReadText(const Zov_String& kMessage)
{
    return Zov_String("CGUIDataPool::ReadDataPoolFromFile: ") + kMessage;
}

/// One entry block as read from the file.
struct StagedEntry_t
{
    // Object IDs in file order; Apply auto-registers each one to the entry's ID.
    std::vector<ObjectHandle_t> kObservers;
    bool bMatrix = false;      ///< version 3: the matrix is resized
    unsigned int uiRows = 0;
    unsigned int uiColumns = 0;
    std::vector<CGUIValue> kCells; ///< row after row
};

// Bytes not yet consumed in the file behind the reader. With no file bound it is 0, so any
// non-zero count checked against it is refused.
uint64_t Remaining(CGUIStreamReader& rkReader)
{
    Zov_File* pkFile = rkReader.GetStreamingFile();
    return pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
}

/// Throws the streaming exception of a count that the file cannot hold.
void RefuseCount(CGUIStreamReader& rkReader, const Zov_String& kMessage)
{
    GUILOG(GUI_TRACE_ERROR, ReadText(kMessage));
    // The exception carries only the reader's current line; the catch in ReadDataPoolFromFile adds
    // the path and traces its report.
    throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
}

/// Reads the whole file into staged entries; the pool is not touched.
int ReadStaged(CGUIStreamReader& rkReader, int& riFirst, std::vector<StagedEntry_t>& rkEntries)
{
    rkReader.DeleteCommentTag("DataPool");
    // A header above DATAPOOL_FILE_VERSION is refused. Version 2 reads one cell per entry, version
    // 3 a matrix, and any other accepted version reads observers only.
    const int iVersion = rkReader.ReadStreamingFileHeader();
    if (iVersion > CGUIDataPoolFile::DATAPOOL_FILE_VERSION)
    {
        RefuseCount(rkReader, Zov_String("Invalid file version ") + Zov_String(iVersion) + ".\n");
    }
    riFirst = rkReader.ReadInt("IDofFirstEntry");
    const int iCount = rkReader.ReadInt("NumberOfEntries");
    // The table may grow only by the entries the file fills, and every
    // entry must fit in the bytes that remain.
    const int64_t llEnd = static_cast<int64_t>(riFirst) + iCount;
    // The sum is taken in 64 bits, so a first ID near INT_MAX plus a count cannot overflow.
    // Example: with 100 bytes left at most 25 entries (100 / 4) pass, and a count of 26 is refused
    // before anything is resized.
    if (iCount < 0 || llEnd < 0 || static_cast<uint64_t>(iCount) > Remaining(rkReader) / cuiMinEntryBytes ||
        (riFirst > 0 && static_cast<unsigned int>(riFirst) > cuiNOFDataPoolResources))
    {
        RefuseCount(rkReader, Zov_String("Invalid first ID ") + Zov_String(riFirst) + " or count " +
                                  Zov_String(iCount) + ".\n");
    }
    // All entries are created up front and filled in place; after a throw the vector is simply
    // discarded with them.
    rkEntries.resize(static_cast<size_t>(iCount));
    for (StagedEntry_t& rkEntry : rkEntries)
    {
        rkReader.DeleteCommentTag("DataPoolEntry");
        // A negative count turns into a value of at least 2^31 here, so it is refused unless at
        // least 8 GiB remain.
        const unsigned int uiObservers = static_cast<unsigned int>(rkReader.ReadInt("NumberOfObservers"));
        if (uiObservers > Remaining(rkReader) / cuiMinObserverBytes)
        {
            RefuseCount(rkReader, Zov_String("Invalid number of observers ") + Zov_String(uiObservers) + ".\n");
        }
        rkReader.DeleteCommentTag("Observers");
        // The check above bounds this reservation by the bytes that remain.
        rkEntry.kObservers.reserve(uiObservers);
        for (unsigned int i = 0; i < uiObservers; ++i)
        {
            rkEntry.kObservers.push_back(rkReader.ReadObjectID("ObserverObjectID"));
        }
        rkReader.DeleteCommentTag("/Observers");
        if (iVersion == 2)
        {
            // Version 2 holds a single value and no dimensions; Apply sets it at column 0, row 0.
            rkEntry.kCells.resize(1);
            rkEntry.kCells[0].ReadFromStream();
        }
        else if (iVersion == 3)
        {
            rkEntry.bMatrix = true;
            rkEntry.uiRows = rkReader.ReadUInt("RowCount");
            rkEntry.uiColumns = rkReader.ReadUInt("ColumnCount");
            if (rkEntry.uiRows == 0 || rkEntry.uiColumns == 0)
            {
                // No cells, whatever the other dimension claims: the cell
                // check below cannot bound it, so it is read as 0 x 0.
                rkEntry.uiRows = 0;
                rkEntry.uiColumns = 0;
            }
            // Taken in 64 bits because 65536 x 65536 would wrap to 0 in 32-bit unsigned arithmetic
            // and slip past the check.
            const uint64_t ullCells = static_cast<uint64_t>(rkEntry.uiRows) * rkEntry.uiColumns;
            // Example: with 100 bytes left at most 11 cells (100 / 9, rounded down) pass, so a 3 x
            // 4 matrix of 12 cells is refused.
            if (ullCells > Remaining(rkReader) / cuiMinValueBytes)
            {
                RefuseCount(rkReader, Zov_String("Invalid matrix size ") + Zov_String(rkEntry.uiColumns) + " x " +
                                          Zov_String(rkEntry.uiRows) + ".\n");
            }
            rkEntry.kCells.resize(static_cast<size_t>(ullCells));
            for (CGUIValue& rkCell : rkEntry.kCells)
            {
                rkCell.ReadFromStream();
            }
        }
        rkReader.DeleteCommentTag("/DataPoolEntry");
    }
    rkReader.DeleteCommentTag("/DataPool");
    return iVersion;
}

/// Puts the staged entries into the cleared pool; every value is queued
/// like any other change.
void Apply(int iFirst, const std::vector<StagedEntry_t>& rkEntries)
{
    CGUIDataPool::Clear();
    // The resource count becomes first ID plus entries: first ID 10 with 5 entries gives 15, and
    // the entries fill IDs 10 to 14.
    CGUIDataPool::SetNOFDataPoolResources(static_cast<unsigned int>(iFirst + static_cast<int>(rkEntries.size())));
    for (size_t k = 0; k < rkEntries.size(); ++k)
    {
        const StagedEntry_t& rkEntry = rkEntries[k];
        const DataPoolResource_t eID = static_cast<DataPoolResource_t>(iFirst + static_cast<int>(k));
        for (ObjectHandle_t eObject : rkEntry.kObservers)
        {
            CGUIDataPool::AutoRegister(eID, eObject);
        }
        if (!rkEntry.bMatrix)
        {
            // Entries from versions without cells get no value here, only their observers.
            if (!rkEntry.kCells.empty())
            {
                CGUIDataPool::Set(eID, rkEntry.kCells[0], 0, 0);
            }
            continue;
        }
        // The quantity is set before any cell so each Set lands inside the matrix. This call takes
        // columns before rows, the reverse of the file order.
        CGUIDataPool::SetQuantity(eID, rkEntry.uiColumns, rkEntry.uiRows, false);
        // Row after row, one pass over the cells the file held.
        for (size_t tCell = 0; tCell < rkEntry.kCells.size(); ++tCell)
        {
            // Cells are stored row after row, so cell k lies in column k % columns and row k /
            // columns. With 3 columns, cell 4 goes to column 1, row 1. Cells exist only when both
            // dimensions are non-zero, so the divisor is never 0.
            CGUIDataPool::Set(eID, rkEntry.kCells[tCell], static_cast<unsigned int>(tCell % rkEntry.uiColumns),
                              static_cast<unsigned int>(tCell / rkEntry.uiColumns));
        }
    }
}
} // namespace

bool CGUIDataPoolFile::ReadDataPoolFromFile(const Zov_String& rkPath)
{
    // An empty reader stack reaches the caller.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    Zov_String kName(rkPath);
    // The suffix is appended only when the resource manager predicts extensions; kName is also the
    // path given to the streaming exception.
    if (rkManager.GetResourceManager().GetPredictResourceFileExtension())
    {
        kName += rkReader.GetFileSuffix();
    }
    GUILOG(GUI_TRACE_DEBUG, ReadText("Opening file '") + kName + "'.\n");

    CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
    int iFirst = 0;
    std::vector<StagedEntry_t> kEntries;
    {
        // kReading holds the opened file together with the reader and file handler for this block
        // only, and the block ends before Apply runs.
        CGUIResourceFileReading kReading(rkReader, rkFiles,
                                         rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT));
        // A file that cannot be opened returns false before anything is parsed.
        if (kReading.File() == nullptr)
        {
            GUILOG(GUI_TRACE_ERROR, ReadText("Could not load file '") + kName + "'.\n");
            return false;
        }
        try
        {
            // Fills iFirst and kEntries; the version is not needed here, since the staged entries
            // already carry its shape.
            ReadStaged(rkReader, iFirst, kEntries);
        }
        catch (CGUIStreamingException& rkException)
        {
            rkException.SetStreamingFilePath(kName);
            GUILOG(GUI_TRACE_ERROR, ReadText("Caught a streaming exception.") + rkException.Report());
            return false;
        }
        catch (...)
        {
            // Any other exception, such as one from a value's stream read, is traced without
            // details and also returns false with the pool unchanged.
            GUILOG(GUI_TRACE_ERROR, ReadText("Error while reading DataPool from file.\n"));
            return false;
        }
    }
    // The file is known good and closed: only now does the pool change.
    Apply(iFirst, kEntries);
    return true;
}

void CGUIDataPoolFile::WriteDataPoolToFile(const Zov_String& kPath)
{
    try
    {
        // Opened under the exact path through the platform file system, unlike the read, which
        // goes through the resource file handler and may append a suffix.
        CGUIAutoPtr<Zov_File> kFile(
            CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kPath, FS_WRITEACCESS));
        if (kFile.get() == nullptr || !kFile->IsOpen())
        {
            // Caught by the catch below like every other failure of the write.
            GUILOG_THROW_EXCEPTION(CGUIException(), Zov_String("CGUIDataPool::WriteDataPoolToFile: Could not open "
                                                               "file '") +
                                                        kPath + "'.\n");
        }
        // The writer writes through kChecked, which records whether any write came up short.
        CGUIWriteCheckedFile kChecked(*kFile);
        {
            CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
            // The binding ties the writer to kChecked for the inner block only; the short-write
            // test runs after it has ended.
            CGUIWriterBinding kBinding(rkWriter, &kChecked);
            const unsigned int uiCount = CGUIDataPool::GetNOFDataPoolResources();
            rkWriter.WriteCommentTag("DataPool");
            rkWriter.WriteStreamingFileHeader(DATAPOOL_FILE_VERSION);
            // The first ID is always written as 0, and one entry is written for each ID below the
            // pool's count, so reading back rebuilds IDs 0 to count - 1.
            rkWriter.WriteInt(0, "IDofFirstEntry");
            rkWriter.WriteInt(static_cast<int>(uiCount), "NumberOfEntries");
            for (unsigned int i = 0; i < uiCount; ++i)
            {
                const DataPoolResource_t eID = static_cast<DataPoolResource_t>(i);
                rkWriter.WriteCommentTag("DataPoolEntry");
                // Held in a local list, so the node loop below walks this list and not the pool's
                // state.
                const Zov_TListDoubleLinked<ObjectHandle_t> kObservers = CGUIDataPool::GetAutoRegisteredObservers(eID);
                rkWriter.WriteInt(static_cast<int>(kObservers.GetQuantity()), "NumberOfObservers");
                rkWriter.WriteCommentTag("Observers");
                for (ListNode<ObjectHandle_t>* pkNode = kObservers.GetBegin().GetNode(); pkNode != nullptr;
                     pkNode = pkNode->m_pkNext)
                {
                    rkWriter.WriteObjectID(pkNode->m_tValue, "ObserverObjectID");
                }
                rkWriter.WriteCommentTag("/Observers");
                unsigned int uiColumns = 0;
                unsigned int uiRows = 0;
                // GetQuantity fills columns then rows, while the file holds rows then columns, the
                // order ReadStaged reads them.
                CGUIDataPool::GetQuantity(eID, uiColumns, uiRows);
                rkWriter.WriteUInt(uiRows, "RowCount");
                rkWriter.WriteUInt(uiColumns, "ColumnCount");
                // Row after row, each cell fetched into a fresh value; this matches Apply's
                // placement of cell k at column k % columns, row k / columns.
                for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
                {
                    for (unsigned int uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
                    {
                        CGUIValue kCell;
                        CGUIDataPool::Get(eID, kCell, uiColumn, uiRow);
                        kCell.WriteToStream(false);
                    }
                }
                rkWriter.WriteCommentTag("/DataPoolEntry");
            }
            rkWriter.WriteCommentTag("/DataPool");
        }
        // A short write throws too, so an incomplete file is reported like a failed open.
        if (kChecked.ShortWrite())
        {
            throw CGUIException();
        }
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIDataPool::WriteDataPoolToFile:  Could not write DataPool to file '") + kPath + "'.\n");
        // Every failure leaves as a plain CGUIException after the trace line; the first
        // exception's details do not reach the caller.
        throw CGUIException();
    }
}

// Gives CGUIDataPool its file interface; both calls forward to CGUIDataPoolFile.
bool CGUIDataPool::ReadDataPoolFromFile(const Zov_String& rkPath)
{
    return CGUIDataPoolFile::ReadDataPoolFromFile(rkPath);
}

void CGUIDataPool::WriteDataPoolToFile(const Zov_String& kPath)
{
    CGUIDataPoolFile::WriteDataPoolToFile(kPath);
}
