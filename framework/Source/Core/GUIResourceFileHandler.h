#ifndef GUI_RESOURCE_FILE_HANDLER_H
#define GUI_RESOURCE_FILE_HANDLER_H

#include "Zov_String.h"
#include "Zov_TArray.h"
#include "Zov_TListDoubleLinked.h"

class Zov_File;

/// Opens files from resource archives, from disk and from registered memory
/// files. Every file handed out by Open belongs to the handler; the caller
/// gives it back with Close and never deletes it.
///
/// Resource archive layout (32-bit unsigned numbers, big-endian): version,
/// header length, file count, archive size, then for version 2 the name
/// alignment and three reserved words. The name table follows (offset 16 for
/// versions 0 and 1, 32 for version 2): per file its name in UTF-8 with a
/// terminating 0, padding up to a multiple of the alignment, its size and its
/// offset from the start of the archive.
///
/// Every offset, size, name and count of an archive is checked against the
/// archive's length before it is used; an archive that does not fit is
/// refused as a whole.
///
/// Ownership of archive bytes: the bytes given to SetResourceData belong to
/// the caller, who keeps them valid and unchanged until the handler is
/// unloaded; the handler never frees them. Files of such an archive read the
/// bytes in place (Zov_ROMFile), and whoever takes their constant data (a
/// decoder, a general resource) uses them only while the archive lives.
/// An archive that SetResourceFile reads into memory belongs to the handler
/// and is freed when it is unloaded; its files are therefore always copies,
/// so that nothing keeps pointing into it afterwards.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIResourceFileHandler
{
public:
    /// Any other value opens only registered memory files (a fixed
    /// underlying type, so such a value is well defined).
    enum FileOpenOrder_t : int
    {
        RESOURCE_FILE_FIRST = 0, ///< archives, then disk
        RESOURCE_FILE_LAST = 1   ///< disk, then archives
    };

    enum BufferingStrategy_t : int
    {
        BUFFERING_OFF = 0,
        BUFFERING_ALWAYS = 1,
        BUFFERING_DEFAULT = 2 ///< the handler's disk or header buffering setting decides
    };

    static constexpr int FILE_OPEN_SUCCESS = 0;
    static constexpr int FILE_OPEN_FAILURE = -1;
    static constexpr int FILE_NOT_FOUND_INDEX = -1;
    static constexpr unsigned int RESOURCE_READ_BUFFER_SIZE = 256;
    /// The newest archive version this handler reads.
    static constexpr unsigned int HANDLER_VERSION = 2;

    struct ResourceFileHeader_t
    {
        unsigned int uiResourceVersion;
        unsigned int uiHeaderLength;
        unsigned int uiFileCnt;
        unsigned int uiFileSize;
        unsigned int uiAlignmentBytes;
        unsigned int uiReserved1;
        unsigned int uiReserved2;
        unsigned int uiReserved3;
    };

    struct ResourceFileInfo_t
    {
        ResourceFileHeader_t kResourceFileHeader;
        Zov_File* pkResourceFileHandle;       ///< owned; header and name table (on disk: the whole archive)
        Zov_String* pkResourceFileName;       ///< owned; the archive's path, null in memory
        const unsigned char* pubResourceData; ///< the archive's bytes in memory, null on disk
        unsigned char ubSegmentIndex;
        /// Number of bytes of the archive: every entry lies within it.
        unsigned int uiArchiveLength;
        /// pubResourceData belongs to the handler (read by SetResourceFile).
        bool bOwnsResourceData;
        /// An on-disk archive that failed once is not read again.
        bool bDisabled;
    };

    struct FileSearchEntry_t
    {
        Zov_String kPath;
        unsigned int uiFileSize;
        unsigned int uiArrayOffset;
        unsigned char ubSegmentIndex;
    };

    struct FileHandleEntry_t
    {
        Zov_File* pkFileHandle;
        unsigned char* pubFileBuffer;
        int iIndexInAvailableFiles;
        unsigned char ubSegmentIndex;

        bool operator==(const FileHandleEntry_t& rkOther) const
        {
            return pkFileHandle == rkOther.pkFileHandle && pubFileBuffer == rkOther.pubFileBuffer &&
                   iIndexInAvailableFiles == rkOther.iIndexInAvailableFiles &&
                   ubSegmentIndex == rkOther.ubSegmentIndex;
        }
    };

    struct FileSearchResult_t
    {
        int iFileIndex;
        unsigned char ubSegmentIndex;
    };

    struct MemoryFileInfo_t
    {
        Zov_String* pkMemoryFileName; ///< owned
        unsigned int uiMemoryFileSize;
        const unsigned char* pubMemoryFileLocation; ///< not owned

        bool operator==(const MemoryFileInfo_t& rkOther) const
        {
            return pkMemoryFileName == rkOther.pkMemoryFileName &&
                   uiMemoryFileSize == rkOther.uiMemoryFileSize &&
                   pubMemoryFileLocation == rkOther.pubMemoryFileLocation;
        }
    };

    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIResourceFileHandler();
    ~CGUIResourceFileHandler();

    /// Adds the archive of uiDataSize bytes at pubData as a segment read in
    /// place. False (with an error line) when the archive does not fit in its
    /// length; a version above 2 or an unreadable header throws CGUIException.
    bool SetResourceData(const unsigned char* pubData, unsigned int uiDataSize);
    /// As above for an archive whose length is known only to itself (the
    /// image in flash): its own size field bounds it. Use the sized form for
    /// any archive that does not come from a trusted image.
    bool SetResourceData(const unsigned char* pubData);
    /// Adds an archive on disk. With bLoadToMemory the whole archive is read
    /// into a buffer of the handler; otherwise its files are read from disk
    /// when they are opened.
    bool SetResourceFile(const Zov_String& kPath, bool bLoadToMemory);
    /// Removes the archive added with these bytes, or from that path. The
    /// remaining archives keep their files and are renumbered in order.
    /// False when no archive matches or files of it are still open.
    bool RemoveResourceData(const unsigned char* pubData);
    bool RemoveResourceFile(const Zov_String& kPath);
    /// Removes the archive at that position (0 for the first one added).
    /// The later archives move up by one, so that each archive's index stays
    /// its position among the archives, in the search table as well. False
    /// for a position past the last archive or while files of it are open.
    bool RemoveResourceEntry(const unsigned int& index);

    /// Registers uiSize bytes at pubData (kept valid by the caller) as the
    /// file kName. False for an empty name, no data, or a name already taken.
    bool AddMemoryResource(const Zov_String& kName, unsigned int uiSize, const unsigned char* pubData);
    bool RemoveMemoryResource(const Zov_String& kName);
    /// Size and bytes in memory of an archive or memory file (null bytes
    /// for a file in an on-disk archive).
    bool GetFileInformation(const Zov_String& kName, unsigned int& ruiSize, const unsigned char** ppubData);

    void SetResourcePathPrefix(const Zov_String& kPrefix);
    const Zov_String& GetResourcePathPrefix() const { return m_kResourcePrefix; }
    void SetFileOpenOrder(FileOpenOrder_t eOrder) { m_eFileOpenOrder = eOrder; }
    FileOpenOrder_t GetFileOpenOrder() const { return m_eFileOpenOrder; }
    void SetDiskBuffering(bool bBuffer) { m_bBufferFileFromDisk = bBuffer; }
    void SetHeaderBuffering(bool bBuffer) { m_bBufferHeader = bBuffer; }

    /// Opens a file; null when it cannot be opened.
    Zov_File* Open(const Zov_String& kName, BufferingStrategy_t eBuffering);
    /// Gives back a file handed out by Open; false when it was not.
    bool Close(Zov_File* pkFile);

    /// Closes every open file and drops every archive.
    void UnloadResourceFile();
    /// Reports open files, unloads and forgets the memory files.
    void DeInit();

    /// Number of files handed out and not yet closed.
    unsigned int GetOpenFileCount() const { return m_kListOfOpenedFiles.GetQuantity(); }
    /// Number of archive segments and of entries in the search table.
    unsigned int GetSegmentCount() const { return m_ubLoadedSegmentCount; }
    unsigned int GetFileSearchEntryCount() const { return m_uiFileSearchEntryCount; }
    /// Entry of the merged, sorted search table; null past the end.
    const FileSearchEntry_t* GetFileSearchEntry(unsigned int uiIndex) const;

    static int FileSearchEntryComparator(const void* pvLeft, const void* pvRight);

    /// Whether kName stays inside the folder it is looked up in: no ".."
    /// component, no leading separator, no drive letter or stream name. An
    /// empty name counts as inside. Names that come from GUI files are
    /// checked with it before they reach the disk.
    static bool IsNameInsideResourceFolder(const Zov_String& kName);
    /// The same for a name a GUI file gave to kCaller; a name outside is
    /// logged as an error of kCaller.
    static bool AcceptNameFromGUIFile(const Zov_String& kName, const char* pcCaller);

private:
    CGUIResourceFileHandler(const CGUIResourceFileHandler&);
    CGUIResourceFileHandler& operator=(const CGUIResourceFileHandler&);

    ResourceFileHeader_t ReadResourceHeader(Zov_File* pkFile);
    /// Reads and checks the name table of the segment and adds its entries;
    /// false (the table unchanged) when the table does not fit the archive.
    bool SetupSearchTable(const ResourceFileInfo_t& rkInfo);
    /// Checks the header against the archive's length.
    bool CheckHeader(const ResourceFileHeader_t& rkHeader, unsigned int uiArchiveLength);
    bool AddSegment(ResourceFileInfo_t& rkInfo);
    /// Drops the segment's entries from the search table and renumbers the
    /// table indices and later segment indices of the rest.
    void RemoveSegmentFromSearchTable(const ResourceFileInfo_t& rkInfo);
    void FreeSegment(ResourceFileInfo_t& rkInfo);
    /// False with an error line when kName may leave the resource folder.
    bool IsSafeDiskName(const Zov_String& kName) const;

    FileSearchResult_t SearchForFile(const Zov_String& kName);
    int OpenFileFromDisk(const Zov_String& kName, FileHandleEntry_t& rkEntry, BufferingStrategy_t eBuffering);
    int OpenFileFromResourceFile(const Zov_String& kName, FileHandleEntry_t& rkEntry,
                                 BufferingStrategy_t eBuffering);
    Zov_File* GetMemoryResource(const Zov_String& kName);
    int OpenFileFromMemory(const Zov_String& kName, FileHandleEntry_t& rkEntry);
    void ReleaseEntry(const FileHandleEntry_t& rkEntry);

    FileOpenOrder_t m_eFileOpenOrder;
    Zov_TArray<ResourceFileInfo_t> m_kResourceFileInfo;
    Zov_TListDoubleLinked<MemoryFileInfo_t> m_kListMemoryFileInfo;
    FileSearchEntry_t* m_pkFileSearchTable;
    unsigned int m_uiFileSearchEntryCount;
    Zov_String m_kResourcePrefix;
    Zov_TListDoubleLinked<FileHandleEntry_t> m_kListOfOpenedFiles;
    unsigned char m_ubLoadedSegmentCount;
    bool m_bBufferFileFromDisk;
    bool m_bBufferHeader;
};

#endif // GUI_RESOURCE_FILE_HANDLER_H
