/*
 * Implements the desktop file-system wrapper on the Windows wide-character API. Each path is first
 * put into platform form by MakePlatformPath (backslashes, no trailing separator, upper-case drive
 * letter) and then handed to Windows as UTF-16 through Wide. The existence checks go through
 * GetAttributes, which runs a single-entry directory search and refuses names holding wildcards,
 * and CpFile builds on those checks and on the time and size queries. The current path is read
 * from the process at construction and replaced only by a successful SetCurrentPath. GetDrives
 * refills the inherited drive list with heap-allocated CGUIDirInfoWin entries.
 */
#ifdef ONDRIVEL_DESKTOP

#include "GUIFileSysWrapWin.h"

#include <windows.h>

#include <vector>

#include "GUIDirectoryWin.h"
#include "GUITrace.h"
#include "GUIWinFileHelpers.h"
#include "Zov_Platform.h"
#include "Zov_PlatformFile.h"

namespace
{
using NGUIWinFile::FindEntry;
using NGUIWinFile::FromWide;
using NGUIWinFile::Wide;

// Appended by GetExecutablePath, and used by CpFile to join a folder and a file name.
const Zov_String ckBackslash("\\");
// GetRootPath returns this by reference, so it lives for the whole program.
const Zov_String ckDefaultRootPath("C:");

/// Whether the last part of a platform path holds "*" or "?". No file or
/// folder is named so; a search for such a name would match others by pattern.
bool NameHasWildcard(const Zov_String& kPlatformPath)
{
    const unsigned short* pusText = kPlatformPath.GetInternalUTF16();
    // Walks backwards from the end and stops at the last backslash, so only the final part counts:
    // "C:\a*\b" gives false and "C:\a\b?" gives true. A path without a backslash is checked whole.
    for (Zov_UInt ui = kPlatformPath.GetLength(); ui > 0 && pusText[ui - 1] != '\\'; --ui)
    {
        if (pusText[ui - 1] == '*' || pusText[ui - 1] == '?')
        {
            return true;
        }
    }
    return false;
}

// Gives the code unit at an index, or 0 past the end, so callers can test positions 0 and 1 of
// short or empty strings without a length check.
unsigned short UnitAt(const Zov_String& kText, Zov_UInt uiIndex)
{
    return uiIndex < kText.GetLength() ? kText.GetInternalUTF16()[uiIndex] : 0;
}

/// The file's identity: volume serial number and file index.
bool FileIdentity(const Zov_String& kPath, unsigned long long& rullVolume, unsigned long long& rullIndex)
{
    // Access 0 opens the entry only to query it. The full share mode lets it open while others
    // hold the file, and FILE_FLAG_BACKUP_SEMANTICS lets the same call open directories. A path
    // that cannot be opened gives false, and CpFile then relies on the name comparison alone.
    const HANDLE hFile = CreateFileW(Wide(kPath), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION kInfo;
    const bool bOk = GetFileInformationByHandle(hFile, &kInfo) != 0;
    CloseHandle(hFile);
    rullVolume = kInfo.dwVolumeSerialNumber;
    // The high and low halves form one 64-bit index; together with the volume serial it names one
    // file, whichever path reaches it.
    rullIndex = (static_cast<unsigned long long>(kInfo.nFileIndexHigh) << 32) | kInfo.nFileIndexLow;
    return bOk;
}
} // namespace

CGUIFileSysWrapWin::CGUIFileSysWrapWin()
{
    // Fills m_kCurrentPath from the process, so it is set before any other call.
    GetCurrentWorkingDir();
}

CGUIFileSysWrapWin::~CGUIFileSysWrapWin()
{
}

void CGUIFileSysWrapWin::GetCurrentWorkingDir()
{
    Zov_String kPath;
    WCHAR awcBuffer[MAX_PATH];
    // On success the return is the length without the terminator, so a value below MAX_PATH means
    // the text fit; otherwise it is the size needed.
    const DWORD dwLength = GetCurrentDirectoryW(MAX_PATH, awcBuffer);
    if (dwLength == 0)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::GetCurrentWorkingDir: Could not get the current working directory.\n");
    }
    else if (dwLength < MAX_PATH)
    {
        kPath = FromWide(awcBuffer);
    }
    else
    {
        // dwLength is the size needed, terminator included.
        WCHAR* awcLong = static_cast<WCHAR*>(Zov_Malloc((dwLength + 1) * sizeof(WCHAR)));
        // The buffer is allocated with one unit to spare. A second result above dwLength means the
        // new buffer was still too small, and that counts as a failure.
        const DWORD dwAgain = awcLong != nullptr ? GetCurrentDirectoryW(dwLength + 1, awcLong) : 0;
        if (dwAgain == 0 || dwAgain > dwLength)
        {
            GUILOG(GUI_TRACE_ERROR,
                   "CGUIFileSysWrapWin::GetCurrentWorkingDir: Could not get the current working directory.\n");
        }
        else
        {
            kPath = FromWide(awcLong);
        }
        Zov_Free(awcLong);
    }
    // Stored in platform form, so "c:\work\" is kept as "C:\work"; after a failure the path
    // becomes empty.
    m_kCurrentPath = MakePlatformPath(kPath);
}

Zov_String CGUIFileSysWrapWin::GetExecutablePath()
{
    // The module name is cut to the buffer when it does not fit, so the
    // buffer grows until the whole name fits (the longest Windows path has
    // 32767 characters).
    Zov_String kName;
    DWORD dwSize = MAX_PATH;
    for (;;)
    {
        WCHAR* awcBuffer = static_cast<WCHAR*>(Zov_Malloc(dwSize * sizeof(WCHAR)));
        // GetModuleFileNameW returns the full buffer size when it had to truncate, hence the
        // dwLength < dwSize test below. Sizes go 260, 520 and so on up to 33280 before the loop
        // gives up.
        const DWORD dwLength = awcBuffer != nullptr ? GetModuleFileNameW(nullptr, awcBuffer, dwSize) : 0;
        if (dwLength == 0)
        {
            GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::GetExecutablePath: Could not get the executable directory.\n");
            Zov_Free(awcBuffer);
            break;
        }
        if (dwLength < dwSize)
        {
            kName = FromWide(awcBuffer);
            Zov_Free(awcBuffer);
            break;
        }
        Zov_Free(awcBuffer);
        if (dwSize >= 32768)
        {
            GUILOG(GUI_TRACE_ERROR,
                   "CGUIFileSysWrapWin::GetCurrentWorkingDir: Could not get the executable directory.\n");
            break;
        }
        dwSize *= 2;
    }
    // GetPath drops the file name and leaves the folder, to which one backslash is added.
    return GetPath(MakePlatformPath(kName)) + ckBackslash;
}

Zov_String CGUIFileSysWrapWin::GetEnvStr(const Zov_String& kName) const
{
    DWORD dwSize = 256;
    WCHAR* awcBuffer = static_cast<WCHAR*>(Zov_Malloc(dwSize * sizeof(WCHAR)));
    if (awcBuffer == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::GetEnvStr: Malloc error, out of memory.\n");
        return Zov_String();
    }
    // If the value fits, the call returns its length without the terminator; otherwise it returns
    // the needed size with the terminator, which is larger than dwSize.
    DWORD dwLength = GetEnvironmentVariableW(Wide(kName), awcBuffer, dwSize);
    if (dwLength > dwSize)
    {
        // dwLength is the size needed, terminator included.
        Zov_Free(awcBuffer);
        dwSize = dwLength;
        awcBuffer = static_cast<WCHAR*>(Zov_Malloc(dwSize * sizeof(WCHAR)));
        if (awcBuffer == nullptr)
        {
            GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::GetEnvStr: Realloc error, out of memory.\n");
            return Zov_String();
        }
        dwLength = GetEnvironmentVariableW(Wide(kName), awcBuffer, dwSize);
        // A second result of 0, or of at least dwSize, means the value no longer fit or was not
        // found.
        if (dwLength == 0 || dwLength >= dwSize)
        {
            GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::GetEnvStr: Error while finding the environment variable " +
                                        kName + ".\n");
            Zov_Free(awcBuffer);
            return Zov_String();
        }
    }
    // 0: the variable does not exist (or is empty).
    const Zov_String kValue = dwLength == 0 ? Zov_String() : FromWide(awcBuffer);
    Zov_Free(awcBuffer);
    return kValue;
}

Zov_TListDoubleLinked<CGUIDirInfo*>& CGUIFileSysWrapWin::GetDrives()
{
    // DeInit runs before the list is filled again with the current drives.
    DeInit();
    const DWORD dwDrives = GetLogicalDrives();
    if (dwDrives == 0)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::GetDrives: Failed to get drives with failure code: " +
                                    Zov_String(static_cast<unsigned int>(GetLastError())) + ".\n");
        return m_kDrivesList;
    }
    // Bit i of the mask is drive 'A' + i, so a mask of 0x0C gives "C:" and "D:". Each entry is
    // created with new and kept in m_kDrivesList.
    for (unsigned int i = 0; i < 26; ++i)
    {
        if ((dwDrives & (1u << i)) != 0)
        {
            const char acName[3] = {static_cast<char>('A' + i), ':', '\0'};
            m_kDrivesList.AddAtEnd(new CGUIDirInfoWin(Zov_String(acName), m_kCurrentPath));
        }
    }
    return m_kDrivesList;
}

Zov_String CGUIFileSysWrapWin::GetHomePath() const
{
    // USERPROFILE wins. HOMEDRIVE and HOMEPATH are joined only when it is empty, and "C:" is the
    // last resort.
    Zov_String kHome = GetEnvStr("USERPROFILE");
    if (kHome.IsEmpty())
    {
        kHome = GetEnvStr("HOMEDRIVE") + GetEnvStr("HOMEPATH");
    }
    return kHome.IsEmpty() ? GetRootPath() : kHome;
}

const Zov_String& CGUIFileSysWrapWin::GetRootPath() const
{
    return ckDefaultRootPath;
}

const Zov_String& CGUIFileSysWrapWin::GetDirSeparator() const
{
    return ms_DirSepWin;
}

bool CGUIFileSysWrapWin::SetCurrentPath(const Zov_String& kPath)
{
    const Zov_String kPlatform = MakePlatformPath(kPath);
    // Index 1 must be the colon of a drive letter. Relative paths and network paths that start
    // with two backslashes are both refused here, although IsStrAbsolute accepts network paths.
    if (UnitAt(kPlatform, 1) != ':')
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::SetCurrentPath: Unexpected non-absolute path '" + kPath + "'.\n");
        return false;
    }
    if (!SetCurrentDirectoryW(Wide(kPlatform)))
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIFileSysWrapWin::SetCurrentPath: Could not set the current working directory to the path '" +
                   kPath + "'.\n");
        return false;
    }
    // The cached path changes only after Windows has accepted the change, so on failure both keep
    // their old value.
    m_kCurrentPath = kPlatform;
    return true;
}

CGUIDirectory* CGUIFileSysWrapWin::DirAlloc(const Zov_String& kPath, const Zov_String& kNameFilter) const
{
    return new CGUIDirectoryWin(kPath, kNameFilter);
}

CGUIDirectory* CGUIFileSysWrapWin::DirAlloc(const Zov_String& kPath, const Zov_TListDoubleLinked<Zov_String>& kFilters,
                                            unsigned int uiFlags, CGUIDirectory::SortFlag_t eSort, bool bSort) const
{
    return new CGUIDirectoryWin(kPath, kFilters, uiFlags, eSort, bSort);
}

Zov_String CGUIFileSysWrapWin::MakePlatformPath(const Zov_String& kPath) const
{
    const Zov_UInt uiLength = kPath.GetLength();
    if (uiLength == 0)
    {
        return Zov_String();
    }
    // "/" or "\" alone is kept as one backslash instead of being emptied by the trailing-separator
    // rule below.
    if (uiLength == 1 && (UnitAt(kPath, 0) == '/' || UnitAt(kPath, 0) == '\\'))
    {
        return GetDirSeparator();
    }
    const unsigned short* puiUnits = kPath.GetInternalUTF16();
    std::vector<unsigned short> kUnits(puiUnits, puiUnits + uiLength);
    // One trailing separator goes: a backslash as it is, a slash instead of
    // becoming a backslash.
    if (kUnits.back() == '\\' || kUnits.back() == '/')
    {
        // Only one separator is removed: "C:\a\\" becomes "C:\a\", and "d:/" becomes "D:".
        kUnits.pop_back();
    }
    for (unsigned short& ruiUnit : kUnits)
    {
        if (ruiUnit == '/')
        {
            ruiUnit = '\\';
        }
    }
    // Zov_String is built from a terminated UTF-16 array, so the terminator is added after the
    // edits.
    kUnits.push_back(0);
    Zov_String kResult(kUnits.data());
    // Only a lower-case drive letter is raised; network paths and upper-case letters pass
    // unchanged.
    if (IsStrAbsolute(kResult) && UnitAt(kResult, 1) == ':' && UnitAt(kResult, 0) >= 'a' && UnitAt(kResult, 0) <= 'z')
    {
        kUnits[0] = static_cast<unsigned short>(kUnits[0] - 'a' + 'A');
        kResult = Zov_String(kUnits.data());
    }
    return kResult;
}

bool CGUIFileSysWrapWin::IsStrAbsolute(const Zov_String& kPath) const
{
    return UnitAt(kPath, 1) == ':' || (UnitAt(kPath, 0) == '\\' && UnitAt(kPath, 1) == '\\');
}

bool CGUIFileSysWrapWin::IsDrive(const Zov_String& kPath) const
{
    const Zov_String kPlatform = MakePlatformPath(kPath);
    // The logical-drive mask is read again on each call, so a drive that has gone away is no
    // longer reported.
    const DWORD dwDrives = GetLogicalDrives();
    if (dwDrives == 0)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::IsDrive: Failed to get drives with failure code: " +
                                    Zov_String(static_cast<unsigned int>(GetLastError())) + ".\n");
        return false;
    }
    const unsigned short uiLetter = UnitAt(kPlatform, 0);
    // The platform form must be exactly a letter and a colon: "c:/" becomes "C:" and counts, while
    // "C:\x" does not.
    return kPlatform.GetLength() == 2 && UnitAt(kPlatform, 1) == ':' && uiLetter >= 'A' && uiLetter <= 'Z' &&
           (dwDrives & (1u << (uiLetter - 'A'))) != 0;
}

bool CGUIFileSysWrapWin::CpFile(Zov_String kFrom, Zov_String kTo, bool bOverwrite, bool bForce)
{
    if (kFrom.IsEmpty())
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::CpFile: The source file must not be empty.\n");
        return false;
    }
    if (kTo.IsEmpty())
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::CpFile: The destination must not be empty.\n");
        return false;
    }
    Zov_String kAbsolute;
    // Each path is made absolute when MakeAbsolutePath succeeds and is then put into platform
    // form, so the comparisons below see a single spelling.
    kFrom = MakePlatformPath(MakeAbsolutePath(kFrom, kAbsolute) ? kAbsolute : kFrom);
    kTo = MakePlatformPath(MakeAbsolutePath(kTo, kAbsolute) ? kAbsolute : kTo);

    Zov_String kTarget = kTo;
    // When the destination names an existing folder, the file is copied into it under the source's
    // file name.
    if (CheckIfDirectoryExists(kTo))
    {
        kTarget = kTo + ckBackslash + GetFileName(kFrom);
    }
    // The same file may be reached by two names (case, links, "." and ".."),
    // and copying it onto itself would empty it: compare identities.
    unsigned long long ullFromVolume = 0, ullFromIndex = 0, ullToVolume = 0, ullToIndex = 0;
    if (kFrom == kTarget || (FileIdentity(kFrom, ullFromVolume, ullFromIndex) &&
                             FileIdentity(kTarget, ullToVolume, ullToIndex) && ullFromVolume == ullToVolume &&
                             ullFromIndex == ullToIndex))
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIFileSysWrapWin::CpFile: The source file and the destination file must not be the same");
        return false;
    }
    // Without bForce, a target whose write time and size equal the source's is left alone and
    // reported as copied. A -1 from either query never counts as equal.
    if (!bForce)
    {
        const long long llFromTime = GetFileDateTime(kFrom);
        const long long llToTime = GetFileDateTime(kTarget);
        const long long llFromSize = GetFileSize(kFrom);
        const long long llToSize = GetFileSize(kTarget);
        if (llFromTime != -1 && llFromTime == llToTime && llFromSize != -1 && llFromSize == llToSize)
        {
            return true;
        }
    }
    // CopyFileW's third argument means fail-if-exists, so it is TRUE exactly when overwriting is
    // not allowed.
    if (!CopyFileW(Wide(kFrom), Wide(kTarget), bOverwrite ? FALSE : TRUE))
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrapWin::CpFile: Error while copying file from \"" + kFrom + "\" to \"" +
                                    kTarget + "\".\n");
        return false;
    }
    return true;
}

Zov_File* CGUIFileSysWrapWin::OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const
{
    // The path is passed to the platform file as given, without MakePlatformPath.
    return new Zov_PlatformFile(reinterpret_cast<const Zov_WChar*>(kPath.GetInternalUTF16()), uiFlags);
}

bool CGUIFileSysWrapWin::GetAttributes(const Zov_String& kPath, unsigned long& rulAttributes) const
{
    WIN32_FIND_DATAW kData;
    rulAttributes = 0;
    const Zov_String kPlatformPath = MakePlatformPath(kPath);
    // A name with a wildcard is refused before the search, because FindFirstFileW would otherwise
    // report the first entry the pattern matches.
    if (NameHasWildcard(kPlatformPath) || !FindEntry(kPlatformPath, kData))
    {
        return false;
    }
    rulAttributes = kData.dwFileAttributes;
    return true;
}

bool CGUIFileSysWrapWin::CheckIfFileOrDirectoryExists(const Zov_String& kPath) const
{
    unsigned long ulAttributes = 0;
    return GetAttributes(kPath, ulAttributes);
}

bool CGUIFileSysWrapWin::CheckIfFileExists(const Zov_String& kPath) const
{
    unsigned long ulAttributes = 0;
    return GetAttributes(kPath, ulAttributes) && (ulAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool CGUIFileSysWrapWin::CheckIfDirectoryExists(const Zov_String& kPath) const
{
    unsigned long ulAttributes = 0;
    return GetAttributes(kPath, ulAttributes) && (ulAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

long long CGUIFileSysWrapWin::GetFileDateTime(const Zov_String& kPath) const
{
    WIN32_FILE_ATTRIBUTE_DATA kData;
    // An empty path or a failed query gives -1, which CpFile treats as unknown.
    if (kPath.IsEmpty() || !GetFileAttributesExW(Wide(kPath), GetFileExInfoStandard, &kData))
    {
        return -1;
    }
    // The two 32-bit halves of the last write time form one tick count. 10,000,000 ticks make one
    // second.
    const unsigned long long ullTicks =
        (static_cast<unsigned long long>(kData.ftLastWriteTime.dwHighDateTime) << 32) | kData.ftLastWriteTime.dwLowDateTime;
    // 100-ns ticks since 1601 to seconds since 1970.
    return static_cast<long long>(ullTicks / 10000000ull) - 11644473600LL;
}

long long CGUIFileSysWrapWin::GetFileSize(const Zov_String& kPath) const
{
    WIN32_FILE_ATTRIBUTE_DATA kData;
    if (kPath.IsEmpty() || !GetFileAttributesExW(Wide(kPath), GetFileExInfoStandard, &kData))
    {
        return -1;
    }
    // The size halves are joined into 64 bits, so files larger than 4 GiB are reported in full.
    return static_cast<long long>((static_cast<unsigned long long>(kData.nFileSizeHigh) << 32) | kData.nFileSizeLow);
}

bool CGUIFileSysWrapWin::RemoveFile(const Zov_String& kPath) const
{
    // Only a file is deleted. A directory, a missing entry or a wildcard name gives false without
    // DeleteFileW being called.
    return CheckIfFileExists(kPath) && DeleteFileW(Wide(kPath)) != 0;
}

#endif // ONDRIVEL_DESKTOP
