/*
 * Windows back end of the GUI's directory listing. CGUIDirInfoWin answers each question about one
 * entry with a fresh FindEntry on its full path, and nothing is cached between calls.
 * CGUIDirectoryWin lists, creates, renames and removes entries under its path. Each change that
 * succeeds sets m_bStale, and Update re-reads the directory only while that flag is set, then
 * applies the base class's filter and sort. Drive roots and the ".." entry are answered without
 * any lookup.
 */
#ifdef ONDRIVEL_DESKTOP

#include "GUIDirectoryWin.h"

#include <windows.h>
#include <shellapi.h>

#include <set>
#include <vector>

#include "GUIFileSysWrap.h"
#include "GUITrace.h"
#include "GUIWinFileHelpers.h"

namespace
{
using NGUIWinFile::FindEntry;
using NGUIWinFile::FromWide;
using NGUIWinFile::Wide;

CGUIFileSysWrap& FileSystem()
{
    return CGUIFileSysWrap::GetInstance();
}

// True only for "." and ".."; names such as ".hidden" or "..x" are not dot names.
bool IsDotName(const WCHAR* awcName)
{
    return awcName[0] == '.' && (awcName[1] == 0 || (awcName[1] == '.' && awcName[2] == 0));
}
} // namespace

// --- CGUIDirInfoWin ------------------------------------------------------------------------------------

CGUIDirInfoWin::CGUIDirInfoWin(const Zov_String& kName, const Zov_String& kDirectory) : CGUIDirInfo(kName, kDirectory)
{
}

CGUIDirInfoWin::~CGUIDirInfoWin()
{
}

bool CGUIDirInfoWin::IsDotDot() const
{
    return GetName() == Zov_String("..");
}

bool CGUIDirInfoWin::Exists() const
{
    WIN32_FIND_DATAW kData;
    // A drive and ".." are taken to exist without asking the file system; anything else exists
    // when a find on its full path succeeds.
    return IsDrive() || IsDotDot() || FindEntry(GetFullPath(), kData);
}

bool CGUIDirInfoWin::IsDir() const
{
    if (IsDrive() || IsDotDot())
    {
        return true;
    }
    WIN32_FIND_DATAW kData;
    if (!FindEntry(GetFullPath(), kData))
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIDirInfoWin::IsDir: The given file " + m_kName + " may not exist.\n");
        return false;
    }
    return (kData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CGUIDirInfoWin::IsFile() const
{
    // Anything that is neither a link nor a directory counts as a file, including an entry that no
    // longer exists, because IsDir then returns false.
    return !IsSymLink() && !IsDir();
}

bool CGUIDirInfoWin::IsSymLink() const
{
    // A shell shortcut is recognised by its suffix alone, without looking at the file itself.
    if (GetSuffix() == Zov_String("lnk"))
    {
        return true;
    }
    // A symbolic link or junction: never to be taken for what it points to.
    WIN32_FIND_DATAW kData;
    return !IsDrive() && !IsDotDot() && FindEntry(GetFullPath(), kData) &&
           (kData.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool CGUIDirInfoWin::IsHidden() const
{
    if (IsDrive())
    {
        return false;
    }
    if (IsDotDot())
    {
        // ".." always counts as hidden, while a drive never does.
        return true;
    }
    WIN32_FIND_DATAW kData;
    return FindEntry(GetFullPath(), kData) && (kData.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool CGUIDirInfoWin::IsSystem() const
{
    if (IsDrive() || IsDotDot())
    {
        return false;
    }
    WIN32_FIND_DATAW kData;
    return FindEntry(GetFullPath(), kData) && (kData.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0;
}

bool CGUIDirInfoWin::IsExecutable() const
{
    SHFILEINFOW kInfo;
    // With SHGFI_EXETYPE the call returns non-zero only for an executable file, so a missing file
    // gives false.
    return SHGetFileInfoW(Wide(GetFullPath()), 0, &kInfo, sizeof(kInfo), SHGFI_EXETYPE) != 0;
}

bool CGUIDirInfoWin::IsWritable() const
{
    const DWORD dwAttributes = GetFileAttributesW(Wide(GetFullPath()));
    // A path whose attributes cannot be read is not writable; only the read-only attribute is
    // checked, not access rights.
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_READONLY) == 0;
}

unsigned long long CGUIDirInfoWin::GetSize() const
{
    WIN32_FIND_DATAW kData;
    if (IsDrive() || IsDotDot() || !FindEntry(GetFullPath(), kData))
    {
        return 0;
    }
    // The two 32-bit halves join into the size: high 1 and low 5 give 4294967301 bytes.
    return (static_cast<unsigned long long>(kData.nFileSizeHigh) << 32) | kData.nFileSizeLow;
}

CGUIDirInfo::DateTime_t CGUIDirInfoWin::GetDateTime(int iKind) const
{
    // The full path of ".." is normalised to the parent directory.
    WIN32_FIND_DATAW kData;
    if (IsDrive() || !FindEntry(GetFullPath(), kData))
    {
        return NoDateTime();
    }
    // Any kind other than creation or access time selects the last write time.
    const FILETIME& rkTime =
        iKind == CREATION_TIME ? kData.ftCreationTime : (iKind == ACCESS_TIME ? kData.ftLastAccessTime : kData.ftLastWriteTime);
    SYSTEMTIME kParts;
    if (!FileTimeToSystemTime(&rkTime, &kParts))
    {
        return NoDateTime();
    }
    DateTime_t kResult;
    // The raw FILETIME is kept alongside the split fields, which come out in UTC.
    kResult.iFileTimeHigh = static_cast<int>(rkTime.dwHighDateTime);
    kResult.iFileTimeLow = static_cast<int>(rkTime.dwLowDateTime);
    kResult.iYear = kParts.wYear;
    kResult.iMonth = kParts.wMonth;
    kResult.iDay = kParts.wDay;
    kResult.iHour = kParts.wHour;
    kResult.iMinute = kParts.wMinute;
    kResult.iSecond = kParts.wSecond;
    kResult.iDayOfWeek = kParts.wDayOfWeek;
    return kResult;
}

// --- CGUIDirectoryWin ----------------------------------------------------------------------------------

CGUIDirectoryWin::CGUIDirectoryWin(const Zov_String& kPath, const Zov_String& kNameFilter)
    : CGUIDirectory(kPath, kNameFilter)
{
}

CGUIDirectoryWin::CGUIDirectoryWin(const Zov_String& kPath, const StringList_t& kNameFilters,
                                   unsigned int uiFilterFlags, SortFlag_t eSort, bool bSort)
    : CGUIDirectory(kPath, kNameFilters, uiFilterFlags, eSort, bSort)
{
}

CGUIDirectoryWin::~CGUIDirectoryWin()
{
}

Zov_String CGUIDirectoryWin::EntryPath(const Zov_String& kName) const
{
    return GetFullPath() + FileSystem().GetDirSeparator() + kName;
}

bool CGUIDirectoryWin::Exists() const
{
    const Zov_String kFullPath = GetFullPath();
    WIN32_FIND_DATAW kData;
    return FileSystem().IsDrive(kFullPath) || FindEntry(kFullPath, kData);
}

bool CGUIDirectoryWin::IsReadable() const
{
    return Exists();
}

bool CGUIDirectoryWin::IsDrive() const
{
    // A drive is an absolute path of exactly two characters, such as "C:".
    return IsAbsolute() && m_kPath.GetLength() == 2;
}

bool CGUIDirectoryWin::CreateSubDir(const Zov_String& kName)
{
    if (CreateDirectoryW(Wide(EntryPath(kName)), nullptr))
    {
        // Marks the listing so that the next Update reads the directory again.
        m_bStale = true;
        return true;
    }
    const DWORD dwError = GetLastError();
    const Zov_String kStart = "CGUIDirectoryWin::CreateSubDir: Could not create the directory " + kName;
    // Only these three errors are described in the log; any other failure returns false with no
    // log.
    if (dwError == ERROR_ALREADY_EXISTS)
    {
        GUILOG(GUI_TRACE_ERROR, kStart + ". The directory already exists.\n");
    }
    else if (dwError == ERROR_PATH_NOT_FOUND)
    {
        GUILOG(GUI_TRACE_ERROR, kStart + ". The path can not be found.\n");
    }
    else if (dwError == ERROR_ACCESS_DENIED)
    {
        GUILOG(GUI_TRACE_ERROR, kStart + ". Access denied. Please try again.\n");
    }
    return false;
}

bool CGUIDirectoryWin::RemoveFile(const Zov_String& kName)
{
    if (!DeleteFileW(Wide(EntryPath(kName))))
    {
        return false;
    }
    m_bStale = true;
    return true;
}

bool CGUIDirectoryWin::Rename(const Zov_String& kOldName, const Zov_String& kNewName)
{
    // MoveFileW fails when the new name already exists, so an existing entry is never replaced.
    if (!MoveFileW(Wide(EntryPath(kOldName)), Wide(EntryPath(kNewName))))
    {
        return false;
    }
    m_bStale = true;
    return true;
}

bool CGUIDirectoryWin::RemoveSubDir(const Zov_String& kName, bool bRecursive)
{
    const Zov_String kPath = EntryPath(kName);
    // A plain removal succeeds for an empty directory, so only a non-empty one goes on to the
    // recursive path.
    if (RemoveDirectoryW(Wide(kPath)))
    {
        m_bStale = true;
        return true;
    }
    if (!bRecursive)
    {
        return false;
    }
    // A link is only ever removed itself: descending through it would delete
    // what it points to, outside this directory.
    const DWORD dwAttributes = GetFileAttributesW(Wide(kPath));
    // Also refuses a path that is missing or that is a file.
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    {
        return false;
    }
    CGUIDirectoryWin kContent(kPath, Zov_String());
    // The contents are listed through an empty filter, which Update widens to *.*. Subdirectories
    // are removed first, then files, then the directory itself.
    kContent.Update();
    for (ListNode<CGUIDirInfo*>* pkNode = kContent.GetDirectories().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Any failure stops the walk and returns false, and whatever was already removed stays
        // removed.
        if (pkNode->m_tValue->Exists() && !kContent.RemoveSubDir(pkNode->m_tValue->GetName(), true))
        {
            return false;
        }
    }
    for (ListNode<CGUIDirInfo*>* pkNode = kContent.GetFiles().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue->Exists() && !kContent.RemoveFile(pkNode->m_tValue->GetName()))
        {
            return false;
        }
    }
    // This can still fail if an entry remains, for example one that the listing did not return.
    if (!RemoveDirectoryW(Wide(kPath)))
    {
        return false;
    }
    m_bStale = true;
    return true;
}

void CGUIDirectoryWin::Update()
{
    if (!m_bStale)
    {
        return;
    }
    // Old entries are cleared first, so a missing or unreadable directory lists as empty. m_bStale
    // then stays set, and the next Update tries again.
    ClearEntries();
    if (!Exists() || !IsReadable())
    {
        return;
    }
    // Works on a copy, so the default pattern for an empty filter list is never stored in the
    // directory.
    StringList_t kFilters(m_kNameFilters);
    if (kFilters.IsEmpty())
    {
        kFilters.AddAtEnd(Zov_String("*.*"));
    }
    const Zov_String kFullPath = GetFullPath();
    const Zov_String& rkSeparator = FileSystem().GetDirSeparator();
    // An entry that two filters match is listed once.
    std::set<std::vector<unsigned short>> kSeen;
    for (ListNode<Zov_String>* pkFilter = kFilters.GetBegin().GetNode(); pkFilter != nullptr;
         pkFilter = pkFilter->m_pkNext)
    {
        if (pkFilter->m_tValue.IsEmpty())
        {
            continue;
        }
        WIN32_FIND_DATAW kData;
        // Each filter runs its own find; a pattern with no match gives INVALID_HANDLE_VALUE and is
        // skipped.
        const HANDLE hFind = FindFirstFileW(Wide(kFullPath + rkSeparator + pkFilter->m_tValue), &kData);
        if (hFind == INVALID_HANDLE_VALUE)
        {
            continue;
        }
        do
        {
            // A continue inside a do-while goes on to FindNextFileW, so skipping a dot entry does
            // not end the listing.
            if (!m_bIncludeDotEntries && IsDotName(kData.cFileName))
            {
                continue;
            }
            const Zov_String kName = kFullPath + rkSeparator + FromWide(kData.cFileName);
            const unsigned short* puiUnits = kName.GetInternalUTF16();
            // Full paths are compared as UTF-16 units, so an entry matched by both *.txt and a*.*
            // is added only once.
            if (!kSeen.insert(std::vector<unsigned short>(puiUnits, puiUnits + kName.GetLength())).second)
            {
                continue;
            }
            CGUIDirInfo* pkEntry = new CGUIDirInfoWin(kName, m_kCreationPath);
            // Directories, including links to directories, go to the directory list; everything
            // else goes to the file list.
            if ((kData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            {
                m_kDirectories.AddAtEnd(pkEntry);
            }
            else
            {
                m_kFiles.AddAtEnd(pkEntry);
            }
        } while (FindNextFileW(hFind, &kData));
        FindClose(hFind);
    }
    // Filtering and sorting run on the merged results of all patterns, after every find is done.
    ApplyFilter();
    Sort();
    m_bStale = false;
}

#endif // ONDRIVEL_DESKTOP
