/*
 * Resolves resource names to readable Zov_File objects from three sources: loose files on disk
 * below a path prefix, members of up to 255 big-endian resource archives (segments), and memory
 * blocks registered by name. Each archive is checked by CheckHeader and SetupSearchTable, and its
 * name-table rows are merged into one search table kept sorted by path, so SearchForFile can
 * binary-search across all segments at once. Open tries disk and archives in the order set by
 * m_eFileOpenOrder, then memory resources, and records every file it hands out in the list of
 * opened files. Close and UnloadResourceFile release those records through ReleaseEntry. Removing
 * an archive is refused while any of its members is open; otherwise the later segments and their
 * search rows are renumbered.
 */
#include "GUIResourceFileHandler.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUITrace.h"
#include "StringOperations.h"
#include "Zov_MemoryFile.h"
#include "Zov_ROMFile.h"

namespace
{

// Offset of the name table in archives of version 0 and 1; TableStart chooses between this and the
// next offset.
const unsigned int cuiTableStartV01 = 16;
// Offset of the name table from version 2 on, whose header also carries an alignment field.
const unsigned int cuiTableStartV2 = 32;
/// Longest name in the table, its terminating 0 included.
const unsigned int cuiMaxNameBytes = 255;
/// Smallest table entry: an empty name's 0, size and offset.
const unsigned int cuiMinEntryBytes = 9;
/// Segment index 255 marks files that do not come from an archive.
const unsigned int cuiMaxSegments = 255;
/// Largest disk file handed out: the farthest position a platform file can
/// seek to. A larger size (0xFFFFFFFF is what a folder opened as a file
/// reports on some hosts) is no file the framework can read.
const unsigned int cuiMaxDiskFileSize = 0x7FFFFFFFu;

// CheckHeader and SetupSearchTable both take the table start from here, so the bounds one checks
// are the bounds the other parses.
unsigned int TableStart(const CGUIResourceFileHandler::ResourceFileHeader_t& rkHeader)
{
    return rkHeader.uiResourceVersion < 2 ? cuiTableStartV01 : cuiTableStartV2;
}

CGUIResourceFileHandler::FileHandleEntry_t FreshEntry()
{
    // An entry that owns nothing: no file, no buffer, index -1 and segment 255, the mark for files
    // not taken from an archive. Open starts from it, and OpenFileFromDisk resets to it on
    // failure.
    CGUIResourceFileHandler::FileHandleEntry_t kEntry = {nullptr, nullptr, -1, 255};
    return kEntry;
}

/// A buffer of uiSize bytes, or null when memory is short. Never throws.
unsigned char* AllocBuffer(unsigned int uiSize)
{
    // A zero-byte request still allocates one byte, so a null result always means failed memory.
    // For example, an empty archive member gets a one-byte buffer but is wrapped as a file of size
    // 0.
    return new (std::nothrow) unsigned char[uiSize == 0 ? 1 : uiSize];
}

/// AllocBuffer for copying an archive member out; when memory is short it
/// logs that the open of kName is aborted.
unsigned char* AllocMemberBuffer(const Zov_String& kName, unsigned int uiSize)
{
    // Same nothrow allocation as AllocBuffer; only the logging is added.
    unsigned char* pubBuffer = AllocBuffer(uiSize);
    if (pubBuffer == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("Could not buffer file ") + kName + " into memory. Memory allocation (" +
                                    Zov_String(uiSize) + " Byte) failed. \n");
        GUILOG(GUI_TRACE_ERROR, "Aborting load operation. \n");
    }
    return pubBuffer;
}

/// Hands the opened archive member (and its buffer, if any) to rkEntry; a
/// file that did not open is deleted with its buffer instead, false.
bool AdoptMemberFile(Zov_File* pkFile, unsigned char* pubBuffer,
                     const CGUIResourceFileHandler::FileSearchResult_t& rkResult,
                     CGUIResourceFileHandler::FileHandleEntry_t& rkEntry)
{
    // On failure this helper takes both the file and the buffer and frees them. Callers must not
    // touch either after a false result.
    if (pkFile->GetError() != ERR_NONE || !pkFile->IsOpen())
    {
        delete pkFile;
        delete[] pubBuffer;
        return false;
    }
    // From here rkEntry owns the file and its buffer. The search row and segment are recorded so
    // RemoveResourceEntry can see which archive the open file came from, and
    // OpenFileFromResourceFile can share it.
    rkEntry.pkFileHandle = pkFile;
    rkEntry.pubFileBuffer = pubBuffer;
    rkEntry.iIndexInAvailableFiles = rkResult.iFileIndex;
    rkEntry.ubSegmentIndex = rkResult.ubSegmentIndex;
    return true;
}

} // namespace

void CGUIResourceFileHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Only the first call installs a handler; later calls keep the existing one.
    if (!rkManager.HasResourceFileHandler())
    {
        rkManager.SetResourceFileHandler(new CGUIResourceFileHandler());
    }
}

void CGUIResourceFileHandler::DeleteInstance()
{
    // The component manager owns the handler and deletes it.
    CGUIComponentManager::GetInstance().DeleteResourceFileHandler();
}

// Defaults: disk is tried before archives, disk files are read whole into memory, and members of
// archives held in memory are read in place unless the caller asks for buffering.
CGUIResourceFileHandler::CGUIResourceFileHandler()
    : m_eFileOpenOrder(RESOURCE_FILE_LAST),
      m_pkFileSearchTable(nullptr),
      m_uiFileSearchEntryCount(0),
      m_ubLoadedSegmentCount(0),
      m_bBufferFileFromDisk(true),
      m_bBufferHeader(false)
{
}

CGUIResourceFileHandler::~CGUIResourceFileHandler()
{
    // Files still handed out and the segments are released; the caller's
    // archive bytes are not.
    UnloadResourceFile();
    // The list owns each memory resource's name string but not the bytes it describes.
    for (Zov_TIterator<MemoryFileInfo_t> it = m_kListMemoryFileInfo.GetBegin(); it.IsInsideList(); ++it)
    {
        delete it->pkMemoryFileName;
    }
    m_kListMemoryFileInfo.RemoveAll();
}

// --- archives ------------------------------------------------------------------

CGUIResourceFileHandler::ResourceFileHeader_t CGUIResourceFileHandler::ReadResourceHeader(Zov_File* pkFile)
{
    // With no file, the all-zero header is returned. CheckHeader refuses it, because its header
    // length lies below either table start.
    ResourceFileHeader_t kHeader = {0, 0, 0, 0, 0, 0, 0, 0};
    if (pkFile == nullptr)
    {
        return kHeader;
    }
    // Every header field is big-endian.
    pkFile->SetEndian(FS_BIGENDIAN);
    kHeader.uiResourceVersion = pkFile->Read32i();
    // A version newer than the handler throws instead of returning. SetResourceFile catches this
    // only to free what it holds, then rethrows.
    if (kHeader.uiResourceVersion > HANDLER_VERSION)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               Zov_String("CGUIResourceFileHandler::ReadResourceHeader: HandlerVersion (2) < "
                                          "ResourceFileVersion (") +
                                   Zov_String(kHeader.uiResourceVersion) + ").\n");
    }
    kHeader.uiHeaderLength = pkFile->Read32i();
    kHeader.uiFileCnt = pkFile->Read32i();
    kHeader.uiFileSize = pkFile->Read32i();
    // Headers before version 2 have no alignment field; their name entries are aligned to 4 bytes.
    kHeader.uiAlignmentBytes = (kHeader.uiResourceVersion >= 2) ? pkFile->Read32i() : 4;
    const Zov_File_Errors eError = pkFile->GetError();
    // End of file is tolerated because a short archive is refused later. An archive too short for
    // its header fields is also shorter than the table start, and CheckHeader rejects that with
    // the real length.
    if (eError != ERR_NONE && eError != ERR_ENDOFFILE)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               "CGUIResourceFileHandler::ReadResourceHeader: Resource file read error.\n");
    }
    pkFile->Reset();
    return kHeader;
}

bool CGUIResourceFileHandler::CheckHeader(const ResourceFileHeader_t& rkHeader, unsigned int uiArchiveLength)
{
    // The checks run in order, so the subtraction in the third test cannot wrap: the header length
    // is at least the table start by then. For example, a version-2 header of length 32 + 90 = 122
    // admits at most 90 / 9 = 10 files.
    const unsigned int uiTableStart = TableStart(rkHeader);
    const char* pcReason = nullptr;
    if (uiArchiveLength < uiTableStart)
    {
        pcReason = "archive shorter than its header";
    }
    else if (rkHeader.uiHeaderLength < uiTableStart || rkHeader.uiHeaderLength > uiArchiveLength)
    {
        pcReason = "header length outside the archive";
    }
    else if (rkHeader.uiFileCnt > (rkHeader.uiHeaderLength - uiTableStart) / cuiMinEntryBytes)
    {
        pcReason = "more files than the name table can hold";
    }
    if (pcReason != nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler: Resource archive refused: ") + pcReason +
                                    " (length " + Zov_String(uiArchiveLength) + ", header length " +
                                    Zov_String(rkHeader.uiHeaderLength) + ", files " +
                                    Zov_String(rkHeader.uiFileCnt) + ").\n");
        return false;
    }
    return true;
}

bool CGUIResourceFileHandler::SetResourceData(const unsigned char* pubData)
{
    if (pubData == nullptr)
    {
        return false;
    }
    // The archive's own size field (bytes 12 to 15, big-endian) is its only
    // bound here; the sized form checks it like any other length.
    const unsigned int uiSize = (static_cast<unsigned int>(pubData[12]) << 24) |
                                (static_cast<unsigned int>(pubData[13]) << 16) |
                                (static_cast<unsigned int>(pubData[14]) << 8) | pubData[15];
    return SetResourceData(pubData, uiSize);
}

bool CGUIResourceFileHandler::SetResourceData(const unsigned char* pubData, unsigned int uiDataSize)
{
    if (pubData == nullptr)
    {
        return false;
    }
    // The header reader sees at most 32 bytes, enough for both header layouts, and never more than
    // the caller declared.
    std::unique_ptr<Zov_File> pkHeaderFile(new Zov_ROMFile(pubData, uiDataSize < 32 ? uiDataSize : 32));
    if (!pkHeaderFile->IsOpen())
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIResourceFileHandler::SetResourceData: Could not open Resource data.\n");
        return false;
    }
    // A newer archive version throws here. Only the header reader exists yet, and the unique_ptr
    // frees it.
    const ResourceFileHeader_t kHeader = ReadResourceHeader(pkHeaderFile.get());
    GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIResourceFileHandler::SetResourceData: Version:") +
                                Zov_String(kHeader.uiResourceVersion) + ".\n");
    GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIResourceFileHandler::SetResourceData: uiHeaderLength:") +
                                Zov_String(kHeader.uiHeaderLength) + ".\n");
    GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIResourceFileHandler::SetResourceData: uiFileCnt:") +
                                Zov_String(kHeader.uiFileCnt) + ".\n");
    GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIResourceFileHandler::SetResourceData: uiFileSize:") +
                                Zov_String(kHeader.uiFileSize) + ".\n");
    // The alignment is stored in bytes and logged in bits; for example, 4 bytes are logged as 32
    // bits.
    GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIResourceFileHandler::SetResourceFile: uiAlignment:") +
                                Zov_String(kHeader.uiAlignmentBytes * 8u) + " bits.\n");
    // Bounds are checked against the caller's size, not against the size field inside the header.
    if (!CheckHeader(kHeader, uiDataSize))
    {
        return false;
    }

    ResourceFileInfo_t kInfo = {};
    kInfo.kResourceFileHeader = kHeader;
    // This handle covers only the header bytes, so SetupSearchTable cannot read past the name
    // table. Member data is taken straight from pubResourceData by OpenFileFromResourceFile.
    kInfo.pkResourceFileHandle = new Zov_ROMFile(pubData, kHeader.uiHeaderLength, FS_BIGENDIAN);
    kInfo.pkResourceFileName = nullptr;
    kInfo.pubResourceData = pubData;
    kInfo.uiArchiveLength = uiDataSize;
    // The caller keeps ownership of the bytes; FreeSegment will not delete them.
    kInfo.bOwnsResourceData = false;
    kInfo.bDisabled = false;
    // AddSegment frees the header handle itself on failure; the caller's bytes are left alone.
    return AddSegment(kInfo);
}

bool CGUIResourceFileHandler::SetResourceFile(const Zov_String& kPath, bool bLoadToMemory)
{
    CGUIFileSysWrap& rkFileSystem = CGUIComponentManager::GetInstance().GetFileSystem();
    // An archive read from disk on demand lies below the resource path
    // prefix, like the loose files; one loaded whole is named as given.
    const Zov_String kOpened = bLoadToMemory ? kPath : m_kResourcePrefix + kPath;
    // The file is tested for null, for being closed and for an error state, since any of the three
    // means no usable archive.
    Zov_File* pkFile = rkFileSystem.OpenPlatformFile(kOpened, FS_READACCESS);
    if (pkFile == nullptr || !pkFile->IsOpen() || pkFile->GetError() != ERR_NONE)
    {
        if (bLoadToMemory)
        {
            GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::SetResourceFile: Could not open resource file '") +
                                        kPath + "'.\n");
        }
        else
        {
            GUILOG(GUI_TRACE_ERROR, "CGUIResourceFileHandler::SetResourceFile: Could not open Resource file.\n");
        }
        delete pkFile;
        return false;
    }
    // The same size bounds the whole read below and the header checks of both paths.
    const unsigned int uiSize = pkFile->GetFilesize();

    if (bLoadToMemory)
    {
        // The whole archive is read into a buffer and handed to SetResourceData, which leaves the
        // bytes to their owner on every failure. So this code frees them on a false result or an
        // exception, and takes ownership only once the segment exists.
        unsigned char* pubBuffer = AllocBuffer(uiSize);
        if (pubBuffer == nullptr || pkFile->Read8(pubBuffer, uiSize) != uiSize)
        {
            GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::SetResourceFile: Could not read resource file '") +
                                        kPath + "'.\n");
            delete[] pubBuffer;
            delete pkFile;
            return false;
        }
        delete pkFile;
        bool bAdded = false;
        try
        {
            bAdded = SetResourceData(pubBuffer, uiSize);
        }
        catch (...)
        {
            delete[] pubBuffer;
            throw;
        }
        if (!bAdded)
        {
            delete[] pubBuffer;
            return false;
        }
        // AddSegment appended the new segment last and incremented the count, so count - 1 indexes
        // it. Marking it as owner makes FreeSegment and member opens treat the bytes as the
        // handler's.
        m_kResourceFileInfo[m_ubLoadedSegmentCount - 1u].bOwnsResourceData = true;
        return true;
    }

    // An on-demand archive keeps its platform file open as the segment handle; members are later
    // read by seeking into it.
    ResourceFileHeader_t kHeader;
    try
    {
        kHeader = ReadResourceHeader(pkFile);
    }
    catch (...)
    {
        delete pkFile;
        throw;
    }
    if (!CheckHeader(kHeader, uiSize))
    {
        delete pkFile;
        return false;
    }
    ResourceFileInfo_t kInfo = {};
    kInfo.kResourceFileHeader = kHeader;
    kInfo.pkResourceFileHandle = pkFile;
    // The stored name includes the prefix, so RemoveResourceFile finds the archive only when given
    // that same prefixed path. Archives loaded whole get no name.
    kInfo.pkResourceFileName = new Zov_String(kOpened);
    kInfo.pubResourceData = nullptr;
    kInfo.uiArchiveLength = uiSize;
    kInfo.bOwnsResourceData = false;
    kInfo.bDisabled = false;
    return AddSegment(kInfo);
}

bool CGUIResourceFileHandler::AddSegment(ResourceFileInfo_t& rkInfo)
{
    // Segment index 255 marks files not taken from an archive, so at most 255 segments, numbered 0
    // to 254, can exist. On any refusal, everything rkInfo holds is freed here, and callers do not
    // clean up after false.
    if (m_ubLoadedSegmentCount >= cuiMaxSegments)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIResourceFileHandler: Too many resource archives.\n");
        FreeSegment(rkInfo);
        return false;
    }
    // The new index equals the segment's position in m_kResourceFileInfo, because the count and
    // the array grow and shrink together.
    rkInfo.ubSegmentIndex = m_ubLoadedSegmentCount;
    if (!SetupSearchTable(rkInfo))
    {
        FreeSegment(rkInfo);
        return false;
    }
    m_kResourceFileInfo.AddElement(rkInfo, true);
    ++m_ubLoadedSegmentCount;
    return true;
}

// A null pointer never matches. Only archives whose bytes the handler knows by this pointer are
// found.
bool CGUIResourceFileHandler::RemoveResourceData(const unsigned char* pubData)
{
    for (unsigned int i = 0; pubData != nullptr && i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        if (m_kResourceFileInfo[i].pubResourceData == pubData)
        {
            return RemoveResourceEntry(i);
        }
    }
    return false;
}

bool CGUIResourceFileHandler::RemoveResourceFile(const Zov_String& kPath)
{
    for (unsigned int i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        // Archives added by SetResourceData have no name and are skipped.
        const Zov_String* pkName = m_kResourceFileInfo[i].pkResourceFileName;
        if (pkName != nullptr && *pkName == kPath)
        {
            return RemoveResourceEntry(i);
        }
    }
    return false;
}

bool CGUIResourceFileHandler::RemoveResourceEntry(const unsigned int& index)
{
    // The index is a position in m_kResourceFileInfo, which is also the segment number kept in
    // search rows and opened-file records.
    if (index >= m_kResourceFileInfo.GetQuantity())
    {
        GUILOG(GUI_TRACE_WARNING,
               Zov_String("CGUIResourceFileHandler::RemoveResourceEntry: No resource archive ") + Zov_String(index) +
                   ".\n");
        return false;
    }
    // Files read in place would point into bytes the caller may free next.
    for (Zov_TIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBegin(); it.IsInsideList(); ++it)
    {
        // Disk and memory files carry segment 255, which no segment index reaches, so only open
        // members of this archive block its removal.
        if (it->iIndexInAvailableFiles != FILE_NOT_FOUND_INDEX && it->ubSegmentIndex == index)
        {
            GUILOG(GUI_TRACE_WARNING,
                   "CGUIResourceFileHandler::RemoveResourceEntry: Files of the resource archive are still open.\n");
            return false;
        }
    }
    // The search table is pruned while the segment still has its old number. FreeSegment then
    // releases the handle, the name and any owned bytes.
    RemoveSegmentFromSearchTable(m_kResourceFileInfo[index]);
    FreeSegment(m_kResourceFileInfo[index]);
    const unsigned int uiCount = m_kResourceFileInfo.GetQuantity();
    for (unsigned int i = index; i + 1 < uiCount; ++i)
    {
        // The shallow copy moves the owned pointers down one slot. The overwritten slot's pointers
        // were already freed, and SetQuantity drops the duplicate last slot. For example, removing
        // segment 1 of 3 makes segment 2 into segment 1, matching the decrement applied to its
        // search rows.
        m_kResourceFileInfo[i] = m_kResourceFileInfo[i + 1];
        m_kResourceFileInfo[i].ubSegmentIndex = static_cast<unsigned char>(i);
    }
    m_kResourceFileInfo.SetQuantity(uiCount - 1, true);
    --m_ubLoadedSegmentCount;
    return true;
}

void CGUIResourceFileHandler::RemoveSegmentFromSearchTable(const ResourceFileInfo_t& rkInfo)
{
    const unsigned char ubSegment = rkInfo.ubSegmentIndex;
    // Maps each old row to its new row; rows of the removed segment map to FILE_NOT_FOUND_INDEX.
    // For example, rows A (segment 0), B (segment 1) and C (segment 0) with segment 1 removed give
    // A to 0, B to none and C to 1.
    std::vector<int> kNewIndex(m_uiFileSearchEntryCount, FILE_NOT_FOUND_INDEX);
    unsigned int uiKept = 0;
    for (unsigned int i = 0; i < m_uiFileSearchEntryCount; ++i)
    {
        if (m_pkFileSearchTable[i].ubSegmentIndex != ubSegment)
        {
            kNewIndex[i] = static_cast<int>(uiKept++);
        }
    }
    // Dropping entries keeps the rest in sorted order.
    FileSearchEntry_t* pkTable = uiKept ? new FileSearchEntry_t[uiKept] : nullptr;
    for (unsigned int i = 0; i < m_uiFileSearchEntryCount; ++i)
    {
        if (kNewIndex[i] != FILE_NOT_FOUND_INDEX)
        {
            FileSearchEntry_t& rkEntry = pkTable[kNewIndex[i]];
            rkEntry = m_pkFileSearchTable[i];
            if (rkEntry.ubSegmentIndex > ubSegment)
            {
                --rkEntry.ubSegmentIndex;
            }
        }
    }
    for (Zov_TIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBegin(); it.IsInsideList(); ++it)
    {
        if (it->iIndexInAvailableFiles != FILE_NOT_FOUND_INDEX)
        {
            // Open archive members are remapped to their rows' new positions. RemoveResourceEntry
            // has already refused if any open file belonged to the removed segment.
            it->iIndexInAvailableFiles = kNewIndex[it->iIndexInAvailableFiles];
            if (it->ubSegmentIndex > ubSegment && it->ubSegmentIndex != 255)
            {
                --it->ubSegmentIndex;
            }
        }
    }
    delete[] m_pkFileSearchTable;
    m_pkFileSearchTable = pkTable;
    m_uiFileSearchEntryCount = uiKept;
}

void CGUIResourceFileHandler::FreeSegment(ResourceFileInfo_t& rkInfo)
{
    // Every pointer is cleared after it is freed, so the info can be copied over or freed again
    // without a double delete.
    delete rkInfo.pkResourceFileHandle;
    rkInfo.pkResourceFileHandle = nullptr;
    delete rkInfo.pkResourceFileName;
    rkInfo.pkResourceFileName = nullptr;
    // Only bytes the handler read itself are freed; an archive handed in by
    // SetResourceData belongs to its caller.
    if (rkInfo.bOwnsResourceData)
    {
        // The flag is set only by SetResourceFile's load-to-memory path.
        delete[] rkInfo.pubResourceData;
    }
    rkInfo.pubResourceData = nullptr;
}

bool CGUIResourceFileHandler::SetupSearchTable(const ResourceFileInfo_t& rkInfo)
{
    Zov_File* pkFile = rkInfo.pkResourceFileHandle;
    // A segment without a handle has nothing to index and is accepted with no rows.
    if (pkFile == nullptr)
    {
        return true;
    }
    const ResourceFileHeader_t& rkHeader = rkInfo.kResourceFileHeader;
    const unsigned int uiTableEnd = rkHeader.uiHeaderLength;
    const unsigned int uiAlignment = rkHeader.uiAlignmentBytes;
    unsigned int uiPosition = TableStart(rkHeader);

    // The new segment's rows are parsed into a local vector first. The shared table changes only
    // after every check passes, so a refused archive leaves the earlier segments untouched.
    std::vector<FileSearchEntry_t> kEntries(rkHeader.uiFileCnt);
    const char* pcReason = nullptr;
    unsigned int uiEntry = 0;
    if (!pkFile->Seek(uiPosition, 0))
    {
        pcReason = "name table outside the archive";
    }
    for (; pcReason == nullptr && uiEntry < rkHeader.uiFileCnt; ++uiEntry)
    {
        FileSearchEntry_t& rkEntry = kEntries[uiEntry];
        char acName[cuiMaxNameBytes];
        unsigned int uiLength = 0;
        bool bTerminated = false;
        // A name ends only at a 0 byte. Reaching 255 characters, the end of the header, a failed
        // read, or a CR or LF stops the loop without the terminator, and the archive is refused. A
        // terminated name therefore has at most 254 characters and fits acName with its 0.
        while (uiLength < cuiMaxNameBytes && uiPosition < uiTableEnd)
        {
            unsigned char ubByte = 0;
            if (pkFile->Read8(&ubByte, 1) != 1)
            {
                break;
            }
            ++uiPosition;
            if (ubByte == 0)
            {
                bTerminated = true;
                break;
            }
            if (ubByte == '\r' || ubByte == '\n')
            {
                break;
            }
            acName[uiLength++] = static_cast<char>(ubByte);
        }
        if (!bTerminated)
        {
            pcReason = "file name without terminator";
            break;
        }
        acName[uiLength] = 0;
        rkEntry.kPath = (uiLength == 0) ? Zov_String() : Zov_String(acName, uiLength, Zov_String::eUTF8);
        // The padding makes the decoded name's length plus its terminator and padding a multiple
        // of the alignment. For example, with alignment 4 the name "ab" takes its 3 bytes plus 4 -
        // 1 - 2 = 1 padding byte, and the 8 bytes of size and offset follow.
        unsigned long long ullNext = uiPosition;
        if (uiAlignment > 1)
        {
            const unsigned int uiNameLength = rkEntry.kPath.GetLength();
            ullNext += uiAlignment - 1u - (uiNameLength % uiAlignment);
        }
        // The size and offset fields must lie inside the header length. The sum is computed in 64
        // bits, so it cannot wrap.
        if (ullNext + 8u > uiTableEnd)
        {
            pcReason = "name table entry beyond the header length";
            break;
        }
        uiPosition = static_cast<unsigned int>(ullNext);
        if (!pkFile->Seek(uiPosition, 0))
        {
            pcReason = "name table outside the archive";
            break;
        }
        rkEntry.uiFileSize = pkFile->Read32i();
        rkEntry.uiArrayOffset = pkFile->Read32i();
        uiPosition += 8;
        rkEntry.ubSegmentIndex = rkInfo.ubSegmentIndex;
        const Zov_File_Errors eError = pkFile->GetError();
        // End of file is tolerated only when the entry ends exactly at the header length. This is
        // where the header-only handle of an archive held in memory runs out.
        if (eError != ERR_NONE && !(eError == ERR_ENDOFFILE && uiPosition == uiTableEnd))
        {
            pcReason = "name table could not be read";
            break;
        }
        // Offset and size are added in 64 bits. For example, offset 0xFFFFFFF0 and size 0x20 give
        // 0x100000010, which is beyond any archive length and refused, instead of wrapping to a
        // small value.
        const unsigned long long ullEnd =
            static_cast<unsigned long long>(rkEntry.uiArrayOffset) + rkEntry.uiFileSize;
        if (ullEnd > rkInfo.uiArchiveLength)
        {
            pcReason = "file data beyond the end of the archive";
            break;
        }
        // Empty members may name any offset within the archive. Members with data must start after
        // the name table.
        if (rkEntry.uiFileSize != 0 && rkEntry.uiArrayOffset < uiTableEnd)
        {
            pcReason = "file data inside the header";
            break;
        }
    }

    if (pcReason == nullptr)
    {
        // No two files may share bytes.
        std::vector<std::pair<unsigned int, unsigned int> > kRanges;
        kRanges.reserve(kEntries.size());
        for (const FileSearchEntry_t& rkEntry : kEntries)
        {
            if (rkEntry.uiFileSize != 0)
            {
                // Empty members take no bytes and are left out of the overlap test.
                kRanges.push_back(std::make_pair(rkEntry.uiArrayOffset, rkEntry.uiFileSize));
            }
        }
        std::sort(kRanges.begin(), kRanges.end());
        for (size_t i = 1; i < kRanges.size(); ++i)
        {
            // After sorting by offset, each range must end at or before the next one starts. For
            // example, (100, 50) and (140, 10) overlap because 150 > 140. Only ranges within this
            // one archive are compared.
            if (static_cast<unsigned long long>(kRanges[i - 1].first) + kRanges[i - 1].second > kRanges[i].first)
            {
                pcReason = "overlapping files";
                break;
            }
        }
    }
    // The handle is reset on the refusal path too, before the result is known.
    pkFile->Reset();

    if (pcReason != nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler: Resource archive refused: ") + pcReason +
                                    " (entry " + Zov_String(uiEntry) + ").\n");
        return false;
    }

    const unsigned int uiNewCount = m_uiFileSearchEntryCount + rkHeader.uiFileCnt;
    // At least one element is allocated so new[] is never asked for zero. The old rows are copied
    // before the new ones, and the whole table is then sorted again.
    FileSearchEntry_t* pkTable = new FileSearchEntry_t[uiNewCount == 0 ? 1 : uiNewCount];
    for (unsigned int i = 0; i < m_uiFileSearchEntryCount; ++i)
    {
        pkTable[i] = m_pkFileSearchTable[i];
    }
    for (unsigned int i = 0; i < rkHeader.uiFileCnt; ++i)
    {
        pkTable[m_uiFileSearchEntryCount + i] = kEntries[i];
    }
    delete[] m_pkFileSearchTable;
    m_pkFileSearchTable = pkTable;
    m_uiFileSearchEntryCount = uiNewCount;
    // Names are not made unique: when two archives hold the same path, both rows stay, and the
    // binary search returns whichever it reaches first.
    std::sort(m_pkFileSearchTable, m_pkFileSearchTable + m_uiFileSearchEntryCount,
              [](const FileSearchEntry_t& rkLeft, const FileSearchEntry_t& rkRight) {
                  return FileSearchEntryComparator(&rkLeft, &rkRight) < 0;
              });
    return true;
}

// This is a qsort-style comparator returning -1, 0 or 1 by Zov_String ordering. The search table
// must be sorted by the same ordering SearchForFile's binary search uses, or lookups miss.
int CGUIResourceFileHandler::FileSearchEntryComparator(const void* pvLeft, const void* pvRight)
{
    const FileSearchEntry_t* pkLeft = static_cast<const FileSearchEntry_t*>(pvLeft);
    const FileSearchEntry_t* pkRight = static_cast<const FileSearchEntry_t*>(pvRight);
    if (pkLeft->kPath < pkRight->kPath)
    {
        return -1;
    }
    if (pkLeft->kPath > pkRight->kPath)
    {
        return 1;
    }
    return 0;
}

const CGUIResourceFileHandler::FileSearchEntry_t* CGUIResourceFileHandler::GetFileSearchEntry(
    unsigned int uiIndex) const
{
    // An index beyond the table yields null instead of a row.
    return uiIndex < m_uiFileSearchEntryCount ? &m_pkFileSearchTable[uiIndex] : nullptr;
}

CGUIResourceFileHandler::FileSearchResult_t CGUIResourceFileHandler::SearchForFile(const Zov_String& kName)
{
    // An empty table returns at once, so iHigh below is never negative when the loop starts.
    FileSearchResult_t kResult = {FILE_NOT_FOUND_INDEX, 0};
    if (m_uiFileSearchEntryCount == 0)
    {
        return kResult;
    }
    Zov_String kPath(kName);
    const Zov_String& rkSeparator = CGUIComponentManager::GetInstance().GetFileSystem().GetDirSeparator();
    // The lookup key uses POSIX separators; a platform separator in kName is replaced before
    // comparing.
    if (!rkSeparator.IsEmpty() && rkSeparator != CGUIFileSysWrap::ms_DirSepPOSIX)
    {
        StringOperations::ReplaceAll(kPath, rkSeparator, CGUIFileSysWrap::ms_DirSepPOSIX);
    }
    int iLow = 0;
    int iHigh = static_cast<int>(m_uiFileSearchEntryCount) - 1;
    while (iLow <= iHigh)
    {
        // Computing the middle as low plus half the span keeps the addition within int range for
        // any table size.
        const int iMiddle = iLow + (iHigh - iLow) / 2;
        const Zov_String& rkEntry = m_pkFileSearchTable[iMiddle].kPath;
        if (rkEntry < kPath)
        {
            iLow = iMiddle + 1;
        }
        else if (rkEntry > kPath)
        {
            iHigh = iMiddle - 1;
        }
        else
        {
            // The result is a row of the merged table together with the segment that row belongs
            // to.
            kResult.iFileIndex = iMiddle;
            kResult.ubSegmentIndex = m_pkFileSearchTable[iMiddle].ubSegmentIndex;
            return kResult;
        }
    }
    return kResult;
}

// --- memory files ----------------------------------------------------------------

bool CGUIResourceFileHandler::AddMemoryResource(const Zov_String& kName, unsigned int uiSize,
                                                const unsigned char* pubData)
{
    // Empty names, null data and zero sizes are refused, and so is a name already registered. The
    // name is copied, but the bytes are not, so the caller keeps them alive until
    // RemoveMemoryResource.
    if (kName.IsEmpty() || pubData == nullptr || uiSize == 0)
    {
        return false;
    }
    for (Zov_TIterator<MemoryFileInfo_t> it = m_kListMemoryFileInfo.GetBegin(); it.IsInsideList(); ++it)
    {
        if (*it->pkMemoryFileName == kName)
        {
            return false;
        }
    }
    MemoryFileInfo_t kInfo = {new Zov_String(kName), uiSize, pubData};
    m_kListMemoryFileInfo.AddAtEnd(kInfo);
    return true;
}

bool CGUIResourceFileHandler::RemoveMemoryResource(const Zov_String& kName)
{
    for (Zov_TIterator<MemoryFileInfo_t> it = m_kListMemoryFileInfo.GetBegin(); it.IsInsideList(); ++it)
    {
        if (*it->pkMemoryFileName == kName)
        {
            // The name pointer is taken before the node is removed, then freed, since the list
            // entry was its only owner.
            Zov_String* pkName = it->pkMemoryFileName;
            m_kListMemoryFileInfo.Remove(it.GetNode());
            delete pkName;
            return true;
        }
    }
    return false;
}

bool CGUIResourceFileHandler::GetFileInformation(const Zov_String& kName, unsigned int& ruiSize,
                                                 const unsigned char** ppubData)
{
    // Archives are searched first, then memory resources. Disk files are not consulted.
    const FileSearchResult_t kResult = SearchForFile(kName);
    if (kResult.iFileIndex != FILE_NOT_FOUND_INDEX)
    {
        const FileSearchEntry_t& rkEntry = m_pkFileSearchTable[kResult.iFileIndex];
        const ResourceFileInfo_t& rkInfo = m_kResourceFileInfo[rkEntry.ubSegmentIndex];
        ruiSize = rkEntry.uiFileSize;
        if (ppubData != nullptr)
        {
            *ppubData = rkInfo.pubResourceData ? rkInfo.pubResourceData + rkEntry.uiArrayOffset : nullptr;
        }
        return true;
    }
    for (Zov_TIterator<MemoryFileInfo_t> it = m_kListMemoryFileInfo.GetBegin(); it.IsInsideList(); ++it)
    {
        if (*it->pkMemoryFileName == kName)
        {
            ruiSize = it->uiMemoryFileSize;
            if (ppubData != nullptr)
            {
                *ppubData = it->pubMemoryFileLocation;
            }
            return true;
        }
    }
    return false;
}

Zov_File* CGUIResourceFileHandler::GetMemoryResource(const Zov_String& kName)
{
    for (Zov_TIterator<MemoryFileInfo_t> it = m_kListMemoryFileInfo.GetBegin(); it.IsInsideList(); ++it)
    {
        if (*it->pkMemoryFileName == kName)
        {
            // Each call wraps the caller's bytes in a new read-only memory file. The bytes are not
            // copied, and the returned object belongs to the caller.
            return new Zov_MemoryFile(const_cast<unsigned char*>(it->pubMemoryFileLocation), it->uiMemoryFileSize,
                                      FS_READACCESS);
        }
    }
    return nullptr;
}

int CGUIResourceFileHandler::OpenFileFromMemory(const Zov_String& kName, FileHandleEntry_t& rkEntry)
{
    Zov_File* pkFile = GetMemoryResource(kName);
    if (pkFile == nullptr)
    {
        return FILE_OPEN_FAILURE;
    }
    // A memory resource's entry has no buffer and no archive row, so ReleaseEntry deletes only the
    // file object.
    rkEntry = FreshEntry();
    rkEntry.pkFileHandle = pkFile;
    return FILE_OPEN_SUCCESS;
}

// --- opening and closing -----------------------------------------------------------

Zov_File* CGUIResourceFileHandler::Open(const Zov_String& kName, BufferingStrategy_t eBuffering)
{
    FileHandleEntry_t kEntry = FreshEntry();
    if (kName.IsEmpty())
    {
        // An empty name is refused before any source is tried.
        GUILOG(GUI_TRACE_ERROR, "CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n");
        return nullptr;
    }
    int iResult = FILE_OPEN_FAILURE;
    switch (m_eFileOpenOrder)
    {
    case RESOURCE_FILE_FIRST:
        iResult = OpenFileFromResourceFile(kName, kEntry, eBuffering);
        if (iResult != FILE_OPEN_SUCCESS)
        {
            iResult = OpenFileFromDisk(kName, kEntry, eBuffering);
        }
        break;
    case RESOURCE_FILE_LAST:
        iResult = OpenFileFromDisk(kName, kEntry, eBuffering);
        if (iResult != FILE_OPEN_SUCCESS)
        {
            iResult = OpenFileFromResourceFile(kName, kEntry, eBuffering);
        }
        break;
    // With an unknown open order, neither disk nor archives are tried; only memory resources
    // remain.
    default:
        GUILOG(GUI_TRACE_WARNING, "CGUIResourceFileHandler::Open: File open order uninitialized.\n");
        break;
    }
    if (iResult != FILE_OPEN_SUCCESS)
    {
        // Memory resources are the last resort under every open order.
        iResult = OpenFileFromMemory(kName, kEntry);
    }
    if (iResult != FILE_OPEN_SUCCESS)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIResourceFileHandler::Open: Could not open file ") + kName + ".\n");
        return nullptr;
    }
    if (kEntry.pkFileHandle != nullptr)
    {
        // An archive member opened twice is recorded once per open with the same file pointer.
        // Close removes one record per call, and the file is deleted with the last one.
        m_kListOfOpenedFiles.Add(kEntry);
    }
    return kEntry.pkFileHandle;
}

bool CGUIResourceFileHandler::IsNameInsideResourceFolder(const Zov_String& kName)
{
    const unsigned short* puiUnits = kName.GetInternalUTF16();
    const unsigned int uiLength = kName.GetLength();
    if (puiUnits == nullptr || uiLength == 0)
    {
        // An empty name is treated as inside the folder.
        return true;
    }
    if (puiUnits[0] == '/' || puiUnits[0] == '\\')
    {
        return false; // absolute path
    }
    // A second character ':' refuses names such as "C:x" as well as "a:b".
    if (uiLength >= 2 && puiUnits[1] == ':')
    {
        return false; // drive letter or stream name
    }
    // No ".." component between separators of either kind.
    unsigned int uiStart = 0;
    for (unsigned int i = 0; i <= uiLength; ++i)
    {
        if (i == uiLength || puiUnits[i] == '/' || puiUnits[i] == '\\')
        {
            // Only a whole component of exactly ".." is refused. For example, "img/../x" is
            // refused but "img/..x" is accepted. uiStart never exceeds i, so the unsigned
            // difference cannot wrap.
            if (i - uiStart == 2 && puiUnits[uiStart] == '.' && puiUnits[uiStart + 1] == '.')
            {
                return false;
            }
            uiStart = i + 1;
        }
    }
    return true;
}

bool CGUIResourceFileHandler::AcceptNameFromGUIFile(const Zov_String& kName, const char* pcCaller)
{
    // Callers pass their own name so the refusal is logged under it.
    if (IsNameInsideResourceFolder(kName))
    {
        return true;
    }
    GUILOG(GUI_TRACE_ERROR, Zov_String(pcCaller) + ": Refused file name '" + kName +
                                "' (only names inside the resource folder are opened).\n");
    return false;
}

bool CGUIResourceFileHandler::IsSafeDiskName(const Zov_String& kName) const
{
    // Without a prefix, any disk name is accepted; with one, only names that stay inside it.
    if (m_kResourcePrefix.IsEmpty() || IsNameInsideResourceFolder(kName))
    {
        return true;
    }
    GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::Open: Refused path leaving the resource folder '") +
                                kName + "'.\n");
    return false;
}

int CGUIResourceFileHandler::OpenFileFromDisk(const Zov_String& kName, FileHandleEntry_t& rkEntry,
                                              BufferingStrategy_t eBuffering)
{
    if (!IsSafeDiskName(kName))
    {
        return FILE_OPEN_FAILURE;
    }
    // The name is checked before the prefix is joined, since the check looks at the leading
    // characters.
    const Zov_String kPath = m_kResourcePrefix + kName;
    const CGUIFileSysWrap& rkFileSys = CGUIComponentManager::GetInstance().GetFileSystem();
    // Only files are read from disk: a name that leads to a folder (such as
    // "." below the prefix) is refused before anything is opened.
    if (rkFileSys.CheckIfDirectoryExists(kPath))
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIResourceFileHandler::Open: '") + kPath + "' is a folder, not a file.\n");
        return FILE_OPEN_FAILURE;
    }
    Zov_File* pkFile = rkFileSys.OpenPlatformFile(kPath, FS_READACCESS);
    if (pkFile == nullptr || pkFile->GetError() != ERR_NONE || !pkFile->IsOpen())
    {
        delete pkFile;
        rkEntry.pkFileHandle = nullptr;
        return FILE_OPEN_FAILURE;
    }
    // The size decides the buffer and every count a reader checks against
    // the bytes left, so it is checked before anything is allocated: it must
    // be one a file can have, and the one the file system lists when it
    // lists one.
    const unsigned int uiSize = pkFile->GetFilesize();
    // A negative listed size means the file system lists none, and only the 0x7FFFFFFF bound
    // applies. For example, a folder opened as a file and reporting 0xFFFFFFFF fails that bound.
    const long long llListedSize = rkFileSys.GetFileSize(kPath);
    if (uiSize > cuiMaxDiskFileSize || (llListedSize >= 0 && static_cast<unsigned long long>(llListedSize) != uiSize))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::Open: '") + kPath + "' is no regular file (size " +
                                    Zov_String(uiSize) + ").\n");
        delete pkFile;
        return FILE_OPEN_FAILURE;
    }
    rkEntry.pkFileHandle = pkFile;
    // BUFFERING_ALWAYS forces buffering, and BUFFERING_DEFAULT follows m_bBufferFileFromDisk; any
    // other strategy reads from the platform file directly.
    const bool bBuffer = eBuffering == BUFFERING_ALWAYS || (eBuffering == BUFFERING_DEFAULT && m_bBufferFileFromDisk);
    if (bBuffer)
    {
        unsigned char* pubBuffer = AllocBuffer(uiSize);
        if (pubBuffer != nullptr)
        {
            // The platform file is closed once its bytes are read. The entry then owns both the
            // memory file and the buffer it wraps.
            const unsigned int uiRead = pkFile->Read8(pubBuffer, uiSize);
            delete pkFile;
            rkEntry.pkFileHandle = nullptr;
            if (uiRead != uiSize)
            {
                GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::Open: Could not create Memoryfile '") +
                                            kPath + "' from disk. Reason: " +
                                            Zov_String(static_cast<unsigned int>(ERR_ENDOFFILE)) + ".\n");
                delete[] pubBuffer;
                return FILE_OPEN_FAILURE;
            }
            rkEntry.pkFileHandle = new Zov_MemoryFile(pubBuffer, uiSize, FS_READACCESS);
            rkEntry.pubFileBuffer = pubBuffer;
        }
        else
        {
            // When the buffer cannot be allocated, the platform file stays in the entry and is
            // read from disk directly.
            GUILOG(GUI_TRACE_DEBUG, Zov_String("Could not buffer file ") + kName + " into memory. Memory allocation (" +
                                        Zov_String(uiSize) + " Byte) failed. \n");
            GUILOG(GUI_TRACE_DEBUG, "Reading bytewise from disk instead. \n");
        }
    }
    // This last check covers both the platform file and the memory file. On failure the entry is
    // reset to own nothing, so the next source Open tries starts clean.
    if (rkEntry.pkFileHandle->GetError() != ERR_NONE)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::Open: Could not create Memoryfile '") + kPath +
                                    "' from disk. Reason: " +
                                    Zov_String(static_cast<unsigned int>(rkEntry.pkFileHandle->GetError())) + ".\n");
        delete rkEntry.pkFileHandle;
        delete[] rkEntry.pubFileBuffer;
        rkEntry = FreshEntry();
        return FILE_OPEN_FAILURE;
    }
    return FILE_OPEN_SUCCESS;
}

int CGUIResourceFileHandler::OpenFileFromResourceFile(const Zov_String& kName, FileHandleEntry_t& rkEntry,
                                                      BufferingStrategy_t eBuffering)
{
    const FileSearchResult_t kResult = SearchForFile(kName);
    if (kResult.iFileIndex == FILE_NOT_FOUND_INDEX)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::Open: Could not find file '") + kName + "'.\n");
        return FILE_OPEN_FAILURE;
    }
    // A member already open shares its existing file object, so both opens share one read
    // position. The new record gets no buffer, which stays with the first record until
    // ReleaseEntry moves it.
    for (Zov_TIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBegin(); it.IsInsideList(); ++it)
    {
        if (it->iIndexInAvailableFiles == kResult.iFileIndex)
        {
            rkEntry.pkFileHandle = it->pkFileHandle;
            rkEntry.pubFileBuffer = nullptr;
            rkEntry.iIndexInAvailableFiles = kResult.iFileIndex;
            rkEntry.ubSegmentIndex = it->ubSegmentIndex;
            return FILE_OPEN_SUCCESS;
        }
    }
    const FileSearchEntry_t& rkFound = m_pkFileSearchTable[kResult.iFileIndex];
    ResourceFileInfo_t& rkInfo = m_kResourceFileInfo[kResult.ubSegmentIndex];
    const unsigned int uiSize = rkFound.uiFileSize;
    const unsigned int uiOffset = rkFound.uiArrayOffset;

    if (rkInfo.pubResourceData != nullptr)
    {
        // Archives the handler reads itself are copied out, so that no file
        // or constant-data user points into memory the unload frees.
        const bool bBuffer = rkInfo.bOwnsResourceData || eBuffering == BUFFERING_ALWAYS ||
                             (eBuffering == BUFFERING_DEFAULT && m_bBufferHeader);
        Zov_File* pkFile = nullptr;
        unsigned char* pubBuffer = nullptr;
        if (!bBuffer)
        {
            pkFile = new Zov_ROMFile(rkInfo.pubResourceData + uiOffset, uiSize);
        }
        else
        {
            pubBuffer = AllocMemberBuffer(kName, uiSize);
            if (pubBuffer == nullptr)
            {
                return FILE_OPEN_FAILURE;
            }
            // A zero-size member is given only its one-byte buffer, with nothing copied into it.
            if (uiSize != 0)
            {
                std::copy(rkInfo.pubResourceData + uiOffset, rkInfo.pubResourceData + uiOffset + uiSize, pubBuffer);
            }
            pkFile = new Zov_MemoryFile(pubBuffer, uiSize, FS_READACCESS);
        }
        return AdoptMemberFile(pkFile, pubBuffer, kResult, rkEntry) ? FILE_OPEN_SUCCESS : FILE_OPEN_FAILURE;
    }

    // An archive on disk: always buffered.
    const Zov_String kArchivePath = rkInfo.pkResourceFileName ? *rkInfo.pkResourceFileName : Zov_String();
    Zov_File* pkArchive = rkInfo.pkResourceFileHandle;
    // A disabled archive, or one whose file is gone or in error, is never read again. The flag is
    // set here too, so the failure sticks.
    if (rkInfo.bDisabled || pkArchive == nullptr || pkArchive->GetError() != ERR_NONE)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::Open: Could not open resource file '") +
                                    kArchivePath + "' from disk. Reason: " +
                                    Zov_String(static_cast<unsigned int>(pkArchive ? pkArchive->GetError()
                                                                                   : ERR_NOTOPEN)) +
                                    ".\n");
        rkInfo.bDisabled = true;
        return FILE_OPEN_FAILURE;
    }
    unsigned char* pubBuffer = AllocMemberBuffer(kName, uiSize);
    if (pubBuffer == nullptr)
    {
        return FILE_OPEN_FAILURE;
    }
    // The member's bytes are copied from the archive file into their own buffer, so the returned
    // file does not depend on the archive's read position.
    if (!pkArchive->Seek(uiOffset, 0) || pkArchive->Read8(pubBuffer, uiSize) != uiSize)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::Open: Could not read from resource file '") +
                                    kArchivePath + ".\n");
        delete[] pubBuffer;
        // The archive changed under us or the disk failed: it is not read again.
        rkInfo.bDisabled = true;
        return FILE_OPEN_FAILURE;
    }
    // The read that reached the end of the archive leaves that mark behind;
    // a successful seek clears it for the next open.
    pkArchive->Seek(0, 0);
    Zov_File* pkFile = new Zov_MemoryFile(pubBuffer, uiSize, FS_READACCESS);
    // The error is captured before AdoptMemberFile, which deletes the file when it refuses it.
    const unsigned int uiError = static_cast<unsigned int>(pkFile->GetError());
    if (!AdoptMemberFile(pkFile, pubBuffer, kResult, rkEntry))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceFileHandler::Open: Could not create memory file '") +
                                    kArchivePath + "'. Reason: " + Zov_String(uiError) + ".\n");
        return FILE_OPEN_FAILURE;
    }
    return FILE_OPEN_SUCCESS;
}

void CGUIResourceFileHandler::ReleaseEntry(const FileHandleEntry_t& rkEntry)
{
    // This runs after the record has left the list, so any match found here is another open of the
    // same file.
    for (Zov_TIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBegin(); it.IsInsideList(); ++it)
    {
        if (it->pkFileHandle == rkEntry.pkFileHandle)
        {
            // Another open shares the file object: it stays alive. A buffer
            // travels with the file, so it moves to the entry that remains.
            if (it->pubFileBuffer == nullptr)
            {
                it->pubFileBuffer = rkEntry.pubFileBuffer;
            }
            return;
        }
    }
    // The last record of a file deletes the file and its buffer, if any. For disk and archive
    // files opened without buffering, the buffer is null.
    delete rkEntry.pkFileHandle;
    delete[] rkEntry.pubFileBuffer;
}

bool CGUIResourceFileHandler::Close(Zov_File* pkFile)
{
    // Only files handed out by Open are known. Null and foreign pointers return false and are left
    // to their owner.
    if (pkFile == nullptr)
    {
        return false;
    }
    for (Zov_TIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBegin(); it.IsInsideList(); ++it)
    {
        if (it->pkFileHandle == pkFile)
        {
            const FileHandleEntry_t kEntry = *it;
            m_kListOfOpenedFiles.Remove(it.GetNode());
            ReleaseEntry(kEntry);
            return true;
        }
    }
    return false;
}

void CGUIResourceFileHandler::UnloadResourceFile()
{
    FileHandleEntry_t kEntry;
    // Every file still handed out is deleted here, so pointers returned by Open must not be used
    // after an unload. Memory resources stay registered.
    while (m_kListOfOpenedFiles.RemoveFront(kEntry))
    {
        ReleaseEntry(kEntry);
    }
    delete[] m_pkFileSearchTable;
    m_pkFileSearchTable = nullptr;
    m_uiFileSearchEntryCount = 0;
    for (unsigned int i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        FreeSegment(m_kResourceFileInfo[i]);
    }
    // All segments are freed before the array is emptied, releasing every handle, name and owned
    // archive buffer.
    m_kResourceFileInfo.SetQuantity(0, false);
    m_ubLoadedSegmentCount = 0;
}

void CGUIResourceFileHandler::DeInit()
{
    // Open files are only reported, not refused; the unload below deletes them anyway.
    if (!m_kListOfOpenedFiles.IsEmpty())
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIResourceFileHandler::DeInit: There were ") +
                                      Zov_String(m_kListOfOpenedFiles.GetQuantity()) +
                                      " file handles not closed! \n");
    }
    UnloadResourceFile();
    // Memory resource names are freed and the list emptied, leaving the destructor nothing to
    // release twice.
    for (Zov_TIterator<MemoryFileInfo_t> it = m_kListMemoryFileInfo.GetBegin(); it.IsInsideList(); ++it)
    {
        delete it->pkMemoryFileName;
    }
    m_kListMemoryFileInfo.RemoveAll();
}

void CGUIResourceFileHandler::SetResourcePathPrefix(const Zov_String& kPrefix)
{
    CGUIFileSysWrap& rkFileSystem = CGUIComponentManager::GetInstance().GetFileSystem();
    // The prefix is converted to platform form and ends with the platform separator. An empty
    // prefix stays empty, so names are used as given, and IsSafeDiskName then accepts any of them.
    // On-demand archives opened by SetResourceFile use the same prefix.
    m_kResourcePrefix = rkFileSystem.MakePlatformPath(kPrefix);
    if (!m_kResourcePrefix.IsEmpty())
    {
        m_kResourcePrefix += rkFileSystem.GetDirSeparator();
    }
    GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIResourceFileHandler: ResourcePathPrefix set to: '") + m_kResourcePrefix +
                                "'.\n");
}
