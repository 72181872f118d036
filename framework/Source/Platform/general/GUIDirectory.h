#ifndef GUI_DIRECTORY_H
#define GUI_DIRECTORY_H

#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

/// One entry of a file system: a drive, a directory or a file. The name may be
/// a bare name (relative to the entry's directory) or a full path. The base
/// answers like an entry that does not exist; a platform's entry class
/// answers the attribute questions.
class CGUIDirInfo
{
public:
    typedef Zov_TListDoubleLinked<CGUIDirInfo*> DirInfoPtrList_t;

    /// Date and time of an entry: the platform's file time (high and low
    /// halves) and its UTC parts. Unavailable: the high half 0, all others -1.
    struct DateTime_t
    {
        int iFileTimeHigh;
        int iFileTimeLow;
        int iYear;
        int iMonth;
        int iDay;
        int iHour;
        int iMinute;
        int iSecond;
        int iDayOfWeek;
    };
    /// The kinds of GetDateTime.
    enum DateTimeKind_t
    {
        CREATION_TIME = 0,
        MODIFICATION_TIME = 1,
        ACCESS_TIME = 2
    };

    /// Name and directory are kept in the platform's form; an empty directory
    /// is the file-system wrapper's current path.
    explicit CGUIDirInfo(const Zov_String& kName = Zov_String(), const Zov_String& kDirectory = Zov_String());
    virtual ~CGUIDirInfo();

    virtual bool IsAbsolute() const;
    virtual DateTime_t GetCreationTime() const { return GetDateTime(CREATION_TIME); }
    virtual DateTime_t GetModificationTime() const { return GetDateTime(MODIFICATION_TIME); }
    virtual DateTime_t GetAccessTime() const { return GetDateTime(ACCESS_TIME); }
    virtual bool Exists() const { return false; }
    virtual Zov_String GetOwner() const { return Zov_String(); }
    virtual int GetOwnerID() const { return -1; }
    virtual Zov_String GetGroup() const { return Zov_String(); }
    virtual int GetGroupID() const { return -1; }
    virtual bool IsDir() const { return false; }
    virtual bool IsFile() const { return false; }
    virtual bool IsSymLink() const { return false; }
    virtual bool IsHidden() const { return false; }
    virtual bool IsSystem() const { return false; }
    virtual bool IsExecutable() const { return false; }
    virtual bool IsReadable() const { return Exists(); }
    virtual bool IsWritable() const { return false; }
    virtual Zov_String GetLinkTarget() const { return Zov_String(); }
    /// In bytes, 64 bits.
    virtual unsigned long long GetSize() const { return 0; }
    /// Absolute and exactly two characters long ("C:").
    virtual bool IsDrive() const;
    virtual DateTime_t GetDateTime(int iKind) const;

    /// The directory part: of the name when it is absolute, else directory +
    /// separator + the name's directory part; normalised when possible.
    Zov_String GetDirectory() const;
    /// The name when it is absolute, else directory + separator + name;
    /// normalised when possible.
    Zov_String GetFullPath() const;
    /// The file-name part of the name.
    Zov_String GetName() const;
    /// The text after the last dot of the file name.
    Zov_String GetSuffix() const;
    /// The name as given (in platform form).
    const Zov_String& GetRawName() const { return m_kName; }

    /// The unavailable date-time record.
    static DateTime_t NoDateTime();

protected:
    Zov_String m_kName;
    Zov_String m_kDirectory;

private:
    CGUIDirInfo(const CGUIDirInfo&);
    CGUIDirInfo& operator=(const CGUIDirInfo&);
};

/// A directory listing with its name filters, entry filter flags and sort
/// order. The platform's directory class reads the directory (Update) and
/// creates, removes and renames entries; this base filters and sorts.
///
/// The directory owns every entry of its lists; entries stay valid until the
/// next Update, ClearEntries or the directory's destruction. The listing is
/// stale from construction and after every change made through it.
class CGUIDirectory
{
public:
    typedef Zov_TListDoubleLinked<Zov_String> StringList_t;

    /// Which entries stay after filtering (bits).
    enum Filter_t
    {
        DIRECTORIES = 1,
        FILES = 2,
        NOSYMLINK = 4,
        READABLE = 8,
        WRITABLE = 16,
        EXECUTABLE = 32,
        HIDDEN = 64,
        SYSTEM = 128,
        SYMLINK = 256,
        ALL = 512
    };
    enum SortFlag_t
    {
        NAME = 0,
        TIME = 1,
        SIZE = 2,
        TYPE = 4
    };

    /// kPath empty: the wrapper's current path. An empty filter lists all.
    CGUIDirectory(const Zov_String& kPath, const Zov_String& kNameFilter);
    CGUIDirectory(const Zov_String& kPath, const StringList_t& kNameFilters, unsigned int uiFilterFlags,
                  SortFlag_t eSort, bool bSort);
    virtual ~CGUIDirectory();

    virtual bool Exists() const = 0;
    virtual bool IsAbsolute() const;
    virtual bool IsReadable() const = 0;
    virtual bool IsDrive() const = 0;
    virtual bool CreateSubDir(const Zov_String& kName) = 0;
    virtual bool RemoveFile(const Zov_String& kName) = 0;
    virtual bool Rename(const Zov_String& kOldName, const Zov_String& kNewName) = 0;
    virtual bool RemoveSubDir(const Zov_String& kName, bool bRecursive) = 0;
    /// Reads the directory again when it is stale.
    virtual void Update() = 0;

    /// The path when it is absolute, else creation path + separator + path;
    /// normalised when possible.
    Zov_String GetFullPath() const;
    const Zov_String& GetPath() const { return m_kPath; }

    /// Directories followed by files, sorted.
    const CGUIDirInfo::DirInfoPtrList_t& GetEntries() const { return m_kEntries; }
    const CGUIDirInfo::DirInfoPtrList_t& GetDirectories() const { return m_kDirectories; }
    const CGUIDirInfo::DirInfoPtrList_t& GetFiles() const { return m_kFiles; }

    unsigned int GetFilter() const { return m_uiFilter; }
    SortFlag_t GetSortFlag() const { return m_eSort; }
    bool GetSort() const { return m_bSort; }
    bool IsAscending() const { return m_bAscending; }
    /// false lists the newest, largest or last entries first (after the next
    /// Update).
    void SetAscending(bool bAscending);
    /// Whether "." and ".." are listed (after the next Update).
    void SetIncludeDotEntries(bool bInclude);
    bool IsStale() const { return m_bStale; }

protected:
    /// Deletes the entries of the listing; keeps the filter settings.
    void ClearEntries();
    /// Drops the entries that the filter flags do not keep.
    void ApplyFilter();
    /// Sorts both lists and rebuilds the combined list.
    void Sort();
    /// Sorts one list by the sort flag, ascending.
    void SortList(CGUIDirInfo::DirInfoPtrList_t& rkList);

    Zov_String m_kPath;
    StringList_t m_kNameFilters;
    unsigned int m_uiFilter;
    SortFlag_t m_eSort;
    bool m_bSort;
    bool m_bAscending;
    CGUIDirInfo::DirInfoPtrList_t m_kEntries;
    CGUIDirInfo::DirInfoPtrList_t m_kDirectories;
    CGUIDirInfo::DirInfoPtrList_t m_kFiles;
    bool m_bStale;
    bool m_bIncludeDotEntries;
    Zov_String m_kCreationPath;

private:
    CGUIDirectory(const CGUIDirectory&);
    CGUIDirectory& operator=(const CGUIDirectory&);
};

#endif // GUI_DIRECTORY_H
