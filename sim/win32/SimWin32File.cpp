// Windows stand-in, file part: files, directories, the environment and the
// module path over POSIX, with the path rules described in fileapi.h and the
// errors Windows gives. The shell's executable-type query (shellapi.h) lives
// here too, since it is a question about a file.
#include "SimWin32File.h"
#include "SimWin32Text.h"

#include "SimWin32.h"

// The declarations stood in for (this folder's headers).
#include <shellapi.h>
#include <windows.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "SimHostMemory.h"

namespace
{
// Handles of this part start with their kind, as the other handles of the
// stand-in do, so that a handle of another kind is refused.
enum FileHandleKind : uint32_t
{
    // The kind is the record's first data field, and CloseHandle and FindClose read it through the
    // handle as a bare 32-bit value before they know the type. KIND_CLOSED is written just before
    // delete, so the record no longer carries a live kind once it is freed.
    KIND_FIND = 0x46494E44u, // 'FIND'
    KIND_FILE = 0x46494C45u, // 'FILE'
    KIND_CLOSED = 0
};

// The handles' records are the system's memory, not the program's
// (SimHostMemory.h).
struct FindSearch : SimHostObject
{
    uint32_t uiKind;
    // FindFirstFileW fills this list in one pass and sorts it by name. tNext is the index of the
    // entry FindNextFileW hands out next, so the folder is never read again during the search.
    SimHostVector<WIN32_FIND_DATAW> kEntries;
    size_t tNext;
};

// CreateFileW's handle holds no open descriptor, only the status taken when it was opened.
// GetFileInformationByHandle reports that snapshot, so later changes to the file do not show
// through an open handle.
struct FileIdentity : SimHostObject
{
    uint32_t uiKind;
    struct stat kStat;
    DWORD dwAttributes;
};

// The error is kept per thread, as on Windows. Fail and the mapping helpers write it; most
// successful calls leave it as it was. FindFirstFileW, CreateFileW and a fitting CopyOut reset it
// to ERROR_SUCCESS.
thread_local DWORD t_dwLastError = ERROR_SUCCESS;

// Tests may move the drive root while other threads map paths. DriveRoot therefore copies the
// string under the lock, so a caller never holds the lock or a reference that could change.
pthread_mutex_t g_kRootLock = PTHREAD_MUTEX_INITIALIZER;
std::string g_kDriveRoot = "/";

std::string DriveRoot()
{
    pthread_mutex_lock(&g_kRootLock);
    const std::string kRoot = g_kDriveRoot;
    pthread_mutex_unlock(&g_kRootLock);
    return kRoot;
}

// Any errno not listed becomes ERROR_ACCESS_DENIED. Callers that need ENOENT to mean a missing
// folder rather than a missing file (FindFirstFileW, CreateDirectoryW) check for it before calling
// this.
DWORD ErrnoToError(int iErrno)
{
    switch (iErrno)
    {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: return ERROR_ACCESS_DENIED;
    }
}

// Fail returns FALSE so that BOOL functions can end with `return Fail(...)`. Functions returning a
// handle or a count call it and then return their own failure value.
BOOL Fail(DWORD dwError)
{
    t_dwLastError = dwError;
    return FALSE;
}

// This must run straight after the failing system call, before anything else can overwrite errno.
BOOL FailErrno()
{
    return Fail(ErrnoToError(errno));
}

// The root prefix of the drive joined with a path from the drive's root.
std::string JoinRoot(const std::string& kRoot, const std::string& kRest)
{
    // Trailing slashes of the root are dropped, except for a lone "/". Example: root "/sim/c/" and
    // rest "/dir/a" give "/sim/c/dir/a"; root "/" and rest "/dir" give "/dir", not "//dir"; rest
    // "dir" (from "C:dir") gives "/sim/c/dir".
    std::string kOut = kRoot;
    while (kOut.size() > 1 && kOut.back() == '/')
    {
        kOut.pop_back();
    }
    if (kRest.empty())
    {
        return kOut;
    }
    if (kOut == "/")
    {
        kOut.clear();
    }
    if (kRest[0] != '/')
    {
        kOut += '/';
    }
    return kOut + kRest;
}

// A host path in the drive form, "C:\..."; false when it lies outside the
// drive's folder.
bool ToDrivePath(const std::string& kHostPath, std::string& rkOut)
{
    std::string kRoot = DriveRoot();
    while (kRoot.size() > 1 && kRoot.back() == '/')
    {
        kRoot.pop_back();
    }
    std::string kRest;
    // With root "/", every host path lies on the drive. Otherwise the prefix must end at a slash
    // or at the end, so root "/sim/c" claims "/sim/c/x" but not "/sim/cd/x".
    if (kRoot == "/")
    {
        kRest = kHostPath;
    }
    else if (kHostPath.compare(0, kRoot.size(), kRoot) == 0 &&
             (kHostPath.size() == kRoot.size() || kHostPath[kRoot.size()] == '/'))
    {
        kRest = kHostPath.substr(kRoot.size());
    }
    else
    {
        return false;
    }
    // The root folder itself leaves an empty rest, which must read "C:\". Example: "/sim/c/work/a"
    // gives "C:\work\a".
    if (kRest.empty())
    {
        kRest = "/";
    }
    std::replace(kRest.begin(), kRest.end(), '/', '\\');
    rkOut = "C:" + kRest;
    return true;
}

// Copies UTF-8 text as UTF-16 into a caller's buffer with Windows' length
// rules: the length without the terminator when it fits, else the size
// needed including the terminator.
DWORD CopyOut(const std::string& kText, LPWSTR awcBuffer, DWORD dwSize)
{
    // Lengths are counted in UTF-16 units, so a character outside the basic plane counts as two.
    // Example: for "C:\a" (4 units), dwSize 5 copies it and returns 4, while dwSize 4 returns 5
    // and leaves the buffer and the last error untouched.
    const std::u16string kWide = SimWin32File::FromUTF8(kText);
    if (awcBuffer != nullptr && dwSize > kWide.size())
    {
        std::copy(kWide.begin(), kWide.end(), awcBuffer);
        awcBuffer[kWide.size()] = 0;
        t_dwLastError = ERROR_SUCCESS;
        return static_cast<DWORD>(kWide.size());
    }
    return static_cast<DWORD>(kWide.size() + 1);
}

FILETIME ToFileTime(const struct timespec& kTime)
{
    // 100-ns intervals since 1601-01-01; times before it are clamped.
    const int64_t llSeconds = static_cast<int64_t>(kTime.tv_sec) + 11644473600LL;
    // Nanoseconds are truncated to whole 100-ns ticks. Example: Unix time 0 gives
    // 116444736000000000 ticks.
    const uint64_t ulTicks =
        llSeconds < 0 ? 0 : static_cast<uint64_t>(llSeconds) * 10000000ull + static_cast<uint64_t>(kTime.tv_nsec) / 100u;
    FILETIME kOut;
    kOut.dwLowDateTime = static_cast<DWORD>(ulTicks);
    kOut.dwHighDateTime = static_cast<DWORD>(ulTicks >> 32);
    return kOut;
}

std::string BaseName(const std::string& kPath)
{
    // A path without a slash is its own name, and a path ending in a slash gives an empty name.
    const size_t tSlash = kPath.find_last_of('/');
    return tSlash == std::string::npos ? kPath : kPath.substr(tSlash + 1);
}

// The attributes of an entry from its own status (a link is not followed,
// except to tell whether it leads to a directory).
DWORD AttributesOf(const std::string& kHostPath, const struct stat& kOwn)
{
    DWORD dwAttributes = 0;
    // A link gets FILE_ATTRIBUTE_REPARSE_POINT, plus DIRECTORY when its target is a folder. A link
    // to a file, or a link whose target is missing, carries neither DIRECTORY nor ARCHIVE.
    if (S_ISLNK(kOwn.st_mode))
    {
        dwAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        struct stat kTarget;
        if (stat(kHostPath.c_str(), &kTarget) == 0 && S_ISDIR(kTarget.st_mode))
        {
            dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
        }
    }
    else if (S_ISDIR(kOwn.st_mode))
    {
        dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    else
    {
        dwAttributes |= FILE_ATTRIBUTE_ARCHIVE;
    }
    // Read-only follows the owner's write bit only; group and other bits are not consulted.
    if ((kOwn.st_mode & S_IWUSR) == 0)
    {
        dwAttributes |= FILE_ATTRIBUTE_READONLY;
    }
    const std::string kName = BaseName(kHostPath);
    // Dot names are hidden, as the host shell treats them. "." (size 1) and ".." are never marked,
    // so ".profile" is hidden but the folder entries are not.
    if (kName.size() > 1 && kName[0] == '.' && kName != "..")
    {
        dwAttributes |= FILE_ATTRIBUTE_HIDDEN;
    }
    return dwAttributes;
}

void FillAttributeData(const std::string& kHostPath, const struct stat& kOwn, WIN32_FILE_ATTRIBUTE_DATA& rkData)
{
    rkData.dwFileAttributes = AttributesOf(kHostPath, kOwn);
    // The host keeps no creation time: the status-change time stands in.
    rkData.ftCreationTime = ToFileTime(kOwn.st_ctim);
    rkData.ftLastAccessTime = ToFileTime(kOwn.st_atim);
    rkData.ftLastWriteTime = ToFileTime(kOwn.st_mtim);
    // Folders report size 0, as on Windows. The 64-bit size is split into the two DWORD halves.
    const uint64_t ulSize = S_ISDIR(kOwn.st_mode) ? 0 : static_cast<uint64_t>(kOwn.st_size);
    rkData.nFileSizeHigh = static_cast<DWORD>(ulSize >> 32);
    rkData.nFileSizeLow = static_cast<DWORD>(ulSize);
}

// Steps the wildcard matcher took, for the tests' bound on its work.
std::atomic<unsigned long long> g_ullMatchSteps(0);

// Windows' wildcards: "*" any run, "?" one character; "*.*" matches all.
// Greedy, with one back-track point: a mismatch after a "*" lets that star
// take one more character and tries again from there; an earlier star never
// needs another try, since the later one can take whatever it would have.
// So the work is at most name x pattern, however many stars there are (a
// run of stars counts as one).
bool Matches(const char* pcPattern, const char* pcName)
{
    // Example with pattern "a*c" and name "abcbc": after "a" the star is recorded. "b" then fails
    // against "c", so the star takes "b". "c" matches, but "b" then meets the pattern's end, so
    // the star retries from "bc", then from "c". That final "c" matches and the name ends, giving
    // true.
    const char* pcStar = nullptr;    // the pattern after the last star passed
    const char* pcStarName = nullptr; // where that star's run in the name ends
    unsigned long long ullSteps = 0;
    bool bMatch = true;
    while (*pcName != '\0')
    {
        ++ullSteps;
        // Passing a star counts a step but consumes no character of the name, so the star may also
        // match nothing.
        if (*pcPattern == '*')
        {
            while (*pcPattern == '*')
            {
                ++pcPattern;
            }
            pcStar = pcPattern;
            pcStarName = pcName;
        }
        else if (*pcPattern != '\0' && (*pcPattern == '?' || *pcPattern == *pcName))
        {
            ++pcPattern;
            ++pcName;
        }
        else if (pcStar != nullptr)
        {
            // Each backtrack moves the star's end forward one character, so every retry starts
            // further into the name and the loop must end.
            pcPattern = pcStar;
            pcName = ++pcStarName;
        }
        else
        {
            bMatch = false;
            break;
        }
    }
    // Trailing stars match the empty rest, so "abc*" matches "abc". An empty name matches only an
    // empty or all-star pattern.
    while (bMatch && *pcPattern == '*')
    {
        ++pcPattern;
    }
    g_ullMatchSteps.fetch_add(ullSteps, std::memory_order_relaxed);
    return bMatch && *pcPattern == '\0';
}

bool MakeFindData(const std::string& kHostPath, const std::string& kName, WIN32_FIND_DATAW& rkData)
{
    struct stat kOwn;
    // lstat makes a link describe itself, as the search lists it.
    if (lstat(kHostPath.c_str(), &kOwn) != 0)
    {
        return false;
    }
    const std::u16string kWide = SimWin32File::FromUTF8(kName);
    // cFileName holds MAX_PATH units including the terminator, so a longer name cannot be stored
    // and its entry is skipped.
    if (kWide.size() >= MAX_PATH)
    {
        return false;
    }
    // Value-initialising clears every field first, so the copied name is terminated and the unused
    // fields read as zero.
    rkData = WIN32_FIND_DATAW();
    WIN32_FILE_ATTRIBUTE_DATA kAttributes;
    FillAttributeData(kHostPath, kOwn, kAttributes);
    rkData.dwFileAttributes = kAttributes.dwFileAttributes;
    rkData.ftCreationTime = kAttributes.ftCreationTime;
    rkData.ftLastAccessTime = kAttributes.ftLastAccessTime;
    rkData.ftLastWriteTime = kAttributes.ftLastWriteTime;
    rkData.nFileSizeHigh = kAttributes.nFileSizeHigh;
    rkData.nFileSizeLow = kAttributes.nFileSizeLow;
    std::copy(kWide.begin(), kWide.end(), rkData.cFileName);
    return true;
}

bool MapArgument(LPCWSTR awcPath, std::string& rkHostPath)
{
    if (awcPath == nullptr)
    {
        t_dwLastError = ERROR_INVALID_PARAMETER;
        return false;
    }
    return SimWin32File::MapPath(awcPath, rkHostPath);
}

bool WriteAll(int iFile, const char* pcData, size_t tCount)
{
    // A short write continues from where it stopped, and an interrupted one is retried. On any
    // other failure errno is left for the caller.
    while (tCount > 0)
    {
        const ssize_t tWritten = write(iFile, pcData, tCount);
        if (tWritten < 0)
        {
            if (errno == EINTR) continue;
            return false;
        }
        pcData += tWritten;
        tCount -= static_cast<size_t>(tWritten);
    }
    return true;
}

} // namespace

namespace SimWin32File
{
bool ToUTF8(const WCHAR* awc, std::string& kOut)
{
    return SimWin32Text::ToUtf8(reinterpret_cast<const char16_t*>(awc), static_cast<size_t>(-1), kOut);
}

std::u16string FromUTF8(const std::string& kText)
{
    return SimWin32Text::FromUtf8(kText);
}

bool MapPath(const WCHAR* awcPath, std::string& rkHostPath)
{
    std::string kPath;
    if (!ToUTF8(awcPath, kPath))
    {
        t_dwLastError = ERROR_INVALID_NAME;
        return false;
    }
    if (kPath.empty())
    {
        t_dwLastError = ERROR_PATH_NOT_FOUND;
        return false;
    }
    // Backslashes become slashes first, so "\\server" and "//server" are both caught as network
    // paths below.
    std::replace(kPath.begin(), kPath.end(), '\\', '/');
    if (kPath.size() >= 2 && kPath[0] == '/' && kPath[1] == '/')
    {
        t_dwLastError = ERROR_BAD_NETPATH;
        return false;
    }
    // Only drive C exists; any other letter fails as Windows does for a missing drive. "C:x"
    // without a slash is joined at the drive's root, not at a current folder.
    if (kPath.size() >= 2 && kPath[1] == ':')
    {
        if (kPath[0] != 'C' && kPath[0] != 'c')
        {
            t_dwLastError = ERROR_PATH_NOT_FOUND;
            return false;
        }
        rkHostPath = JoinRoot(DriveRoot(), kPath.substr(2));
        return true;
    }
    // A rooted path such as "\Games\x.ini" lies on drive C. A relative one such as "data\x" stays
    // "data/x" and is resolved against the host process's current folder.
    rkHostPath = kPath[0] == '/' ? JoinRoot(DriveRoot(), kPath) : kPath;
    return true;
}

bool CloseHandle(HANDLE h)
{
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
    {
        return false;
    }
    // A handle of neither kind returns false without setting the error; the caller sets
    // ERROR_INVALID_HANDLE.
    const uint32_t uiKind = *static_cast<const uint32_t*>(h);
    if (uiKind == KIND_FIND)
    {
        FindSearch* p = static_cast<FindSearch*>(h);
        p->uiKind = KIND_CLOSED;
        delete p;
        return true;
    }
    if (uiKind == KIND_FILE)
    {
        FileIdentity* p = static_cast<FileIdentity*>(h);
        p->uiKind = KIND_CLOSED;
        delete p;
        return true;
    }
    return false;
}
} // namespace SimWin32File

extern "C" {

// The value belongs to the calling thread only; another thread's failures never show here.
DWORD WINAPI GetLastError(void)
{
    return t_dwLastError;
}

void WINAPI SetLastError(DWORD dwErrCode)
{
    t_dwLastError = dwErrCode;
}

HANDLE WINAPI FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData)
{
    std::string kPath;
    if (lpFindFileData == nullptr)
    {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (!MapArgument(lpFileName, kPath))
    {
        return INVALID_HANDLE_VALUE;
    }
    // The path is split at its last slash into folder and pattern. "x.txt" searches ".", and "/x"
    // searches "/" once the empty folder part is replaced.
    const size_t tSlash = kPath.find_last_of('/');
    std::string kFolder = tSlash == std::string::npos ? "." : kPath.substr(0, tSlash);
    if (kFolder.empty())
    {
        kFolder = "/";
    }
    const std::string kPattern = tSlash == std::string::npos ? kPath : kPath.substr(tSlash + 1);
    FindSearch* pkSearch = new (std::nothrow) FindSearch();
    if (pkSearch == nullptr)
    {
        Fail(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    pkSearch->uiKind = KIND_FIND;
    pkSearch->tNext = 0;
    // The prefix avoids a doubled slash when the folder is the root.
    const std::string kPrefix = kFolder == "/" ? "/" : kFolder + "/";
    // Without wildcards the full path is looked up directly, giving at most one entry. A path
    // ending in a slash leaves an empty pattern and finds nothing.
    if (kPattern.find_first_of("*?") == std::string::npos)
    {
        WIN32_FIND_DATAW kData;
        if (!kPattern.empty() && MakeFindData(kPath, kPattern, kData))
        {
            pkSearch->kEntries.push_back(kData);
        }
    }
    else
    {
        // A missing folder is reported as ERROR_PATH_NOT_FOUND, not as a missing file.
        DIR* pkFolder = opendir(kFolder.c_str());
        if (pkFolder == nullptr)
        {
            const DWORD dwError = errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrnoToError(errno);
            delete pkSearch;
            Fail(dwError);
            return INVALID_HANDLE_VALUE;
        }
        std::vector<std::string> kNames;
        // The listing includes "." and "..", and "*.*" takes every name without running the
        // matcher.
        while (const dirent* pkEntry = readdir(pkFolder))
        {
            if (kPattern == "*.*" || Matches(kPattern.c_str(), pkEntry->d_name))
            {
                kNames.push_back(pkEntry->d_name);
            }
        }
        closedir(pkFolder);
        // Names are sorted by bytes, so results come out in the same order on every run whatever
        // order readdir gives.
        std::sort(kNames.begin(), kNames.end());
        for (const std::string& rkName : kNames)
        {
            WIN32_FIND_DATAW kData;
            // An entry removed between readdir and this lstat, or one with a name too long to
            // store, is left out silently.
            if (MakeFindData(kPrefix + rkName, rkName, kData))
            {
                pkSearch->kEntries.push_back(kData);
            }
        }
    }
    // With no entries, the error tells a missing folder (PATH_NOT_FOUND) from a folder with no
    // matches (FILE_NOT_FOUND).
    if (pkSearch->kEntries.empty())
    {
        struct stat kFolderStatus;
        const DWORD dwError = stat(kFolder.c_str(), &kFolderStatus) == 0 ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        delete pkSearch;
        Fail(dwError);
        return INVALID_HANDLE_VALUE;
    }
    *lpFindFileData = pkSearch->kEntries[pkSearch->tNext++];
    // The first entry has already been handed out, so tNext is now 1 and FindNextFileW continues
    // from the second.
    t_dwLastError = ERROR_SUCCESS;
    return pkSearch;
}

BOOL WINAPI FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData)
{
    FindSearch* p = static_cast<FindSearch*>(hFindFile);
    if (p == nullptr || hFindFile == INVALID_HANDLE_VALUE || p->uiKind != KIND_FIND || lpFindFileData == nullptr)
    {
        return Fail(ERROR_INVALID_HANDLE);
    }
    // After the last entry every call fails with ERROR_NO_MORE_FILES; the handle stays open until
    // FindClose.
    if (p->tNext >= p->kEntries.size())
    {
        return Fail(ERROR_NO_MORE_FILES);
    }
    *lpFindFileData = p->kEntries[p->tNext++];
    return TRUE;
}

// Only a directory-search handle; FALSE for anything else.
BOOL WINAPI FindClose(HANDLE hFindFile)
{
    // The kind is checked here so that a CreateFileW handle is refused, although
    // SimWin32File::CloseHandle would free one.
    if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE ||
        *static_cast<const uint32_t*>(hFindFile) != KIND_FIND)
    {
        return Fail(ERROR_INVALID_HANDLE);
    }
    return SimWin32File::CloseHandle(hFindFile) ? TRUE : FALSE;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR lpFileName)
{
    WIN32_FILE_ATTRIBUTE_DATA kData;
    // On failure the error left by GetFileAttributesExW stands.
    if (!GetFileAttributesExW(lpFileName, GetFileExInfoStandard, &kData))
    {
        return INVALID_FILE_ATTRIBUTES;
    }
    return kData.dwFileAttributes;
}

BOOL WINAPI GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation)
{
    std::string kPath;
    if (fInfoLevelId != GetFileExInfoStandard || lpFileInformation == nullptr)
    {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!MapArgument(lpFileName, kPath))
    {
        return FALSE;
    }
    struct stat kOwn;
    // The entry itself is described; a link reports its own times and size, with the attributes
    // from AttributesOf.
    if (lstat(kPath.c_str(), &kOwn) != 0)
    {
        return FailErrno();
    }
    FillAttributeData(kPath, kOwn, *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation));
    return TRUE;
}

BOOL WINAPI CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/)
{
    std::string kPath;
    if (!MapArgument(lpPathName, kPath))
    {
        return FALSE;
    }
    // The mode is further limited by the host's umask. ENOENT here means a missing parent folder,
    // and an existing name maps to ERROR_ALREADY_EXISTS.
    if (mkdir(kPath.c_str(), 0777) != 0)
    {
        return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrnoToError(errno));
    }
    return TRUE;
}

BOOL WINAPI RemoveDirectoryW(LPCWSTR lpPathName)
{
    std::string kPath;
    if (!MapArgument(lpPathName, kPath))
    {
        return FALSE;
    }
    struct stat kOwn;
    if (lstat(kPath.c_str(), &kOwn) != 0)
    {
        return FailErrno();
    }
    // A link to a file, or a link whose target is missing, fails with ERROR_DIRECTORY like any
    // other non-folder.
    if (S_ISLNK(kOwn.st_mode))
    {
        // A link to a directory goes itself; its target stays untouched.
        struct stat kTarget;
        if (stat(kPath.c_str(), &kTarget) != 0 || !S_ISDIR(kTarget.st_mode))
        {
            return Fail(ERROR_DIRECTORY);
        }
        return unlink(kPath.c_str()) == 0 ? TRUE : FailErrno();
    }
    if (!S_ISDIR(kOwn.st_mode))
    {
        return Fail(ERROR_DIRECTORY);
    }
    // A non-empty folder gives ENOTEMPTY, which maps to ERROR_DIR_NOT_EMPTY.
    return rmdir(kPath.c_str()) == 0 ? TRUE : FailErrno();
}

BOOL WINAPI DeleteFileW(LPCWSTR lpFileName)
{
    std::string kPath;
    if (!MapArgument(lpFileName, kPath))
    {
        return FALSE;
    }
    struct stat kOwn;
    if (lstat(kPath.c_str(), &kOwn) != 0)
    {
        return FailErrno();
    }
    // Folders, and links leading to folders, are refused. A link to a file is removed itself,
    // since unlink never follows links.
    if (S_ISDIR(kOwn.st_mode) || (AttributesOf(kPath, kOwn) & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        return Fail(ERROR_ACCESS_DENIED);
    }
    return unlink(kPath.c_str()) == 0 ? TRUE : FailErrno();
}

BOOL WINAPI MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName)
{
    std::string kFrom, kTo;
    if (!MapArgument(lpExistingFileName, kFrom) || !MapArgument(lpNewFileName, kTo))
    {
        return FALSE;
    }
    struct stat kStatus;
    if (lstat(kFrom.c_str(), &kStatus) != 0)
    {
        return FailErrno();
    }
    // rename would silently replace an existing target, so its presence is checked first to fail
    // as Windows does. Moving across host file systems fails with ERROR_NOT_SAME_DEVICE.
    if (lstat(kTo.c_str(), &kStatus) == 0)
    {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    return rename(kFrom.c_str(), kTo.c_str()) == 0 ? TRUE : FailErrno();
}

BOOL WINAPI MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags)
{
    // REPLACE_EXISTING is the only accepted flag; any other bit fails the call before the paths
    // are looked at.
    if ((dwFlags & ~static_cast<DWORD>(MOVEFILE_REPLACE_EXISTING)) != 0)
    {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if ((dwFlags & MOVEFILE_REPLACE_EXISTING) == 0)
    {
        return MoveFileW(lpExistingFileName, lpNewFileName);
    }
    std::string kFrom, kTo;
    if (!MapArgument(lpExistingFileName, kFrom) || !MapArgument(lpNewFileName, kTo))
    {
        return FALSE;
    }
    struct stat kStatus;
    // Windows refuses to replace a folder this way; rename(2) would replace
    // an empty one.
    if (lstat(kTo.c_str(), &kStatus) == 0 && S_ISDIR(kStatus.st_mode))
    {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // A missing source is reported from rename's own errno here, not from a separate check.
    return rename(kFrom.c_str(), kTo.c_str()) == 0 ? TRUE : FailErrno();
}

BOOL WINAPI CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists)
{
    std::string kFrom, kTo;
    if (!MapArgument(lpExistingFileName, kFrom) || !MapArgument(lpNewFileName, kTo))
    {
        return FALSE;
    }
    // Only a regular file can be a source; a folder or device fails with ERROR_ACCESS_DENIED.
    const int iSource = open(kFrom.c_str(), O_RDONLY | O_CLOEXEC);
    if (iSource < 0)
    {
        return FailErrno();
    }
    struct stat kSource;
    if (fstat(iSource, &kSource) != 0 || !S_ISREG(kSource.st_mode))
    {
        close(iSource);
        return Fail(ERROR_ACCESS_DENIED);
    }
    struct stat kTarget;
    if (stat(kTo.c_str(), &kTarget) == 0)
    {
        DWORD dwError = ERROR_SUCCESS;
        // Copying a file onto itself is caught before bFailIfExists, so it reports a sharing
        // violation even when bFailIfExists is set.
        if (kTarget.st_dev == kSource.st_dev && kTarget.st_ino == kSource.st_ino)
        {
            dwError = ERROR_SHARING_VIOLATION; // the target is open as the source
        }
        else if (bFailIfExists)
        {
            dwError = ERROR_FILE_EXISTS;
        }
        else if (!S_ISREG(kTarget.st_mode))
        {
            dwError = ERROR_ACCESS_DENIED;
        }
        if (dwError != ERROR_SUCCESS)
        {
            close(iSource);
            return Fail(dwError);
        }
    }
    // O_EXCL makes the open fail with EEXIST if the target appears after the check above.
    // Otherwise an existing target is truncated. Only the source's permission bits are passed, and
    // the umask still applies.
    const int iTarget = open(kTo.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (bFailIfExists ? O_EXCL : O_TRUNC),
                             kSource.st_mode & 0777);
    if (iTarget < 0)
    {
        const DWORD dwError = errno == EEXIST ? ERROR_FILE_EXISTS : ErrnoToError(errno);
        close(iSource);
        return Fail(dwError);
    }
    // The copy runs in 64 KiB chunks and retries reads that were interrupted.
    std::vector<char> kBuffer(1u << 16);
    bool bOk = true;
    for (;;)
    {
        const ssize_t tRead = read(iSource, kBuffer.data(), kBuffer.size());
        if (tRead < 0 && errno == EINTR) continue;
        if (tRead <= 0)
        {
            bOk = tRead == 0;
            break;
        }
        if (!WriteAll(iTarget, kBuffer.data(), static_cast<size_t>(tRead)))
        {
            bOk = false;
            break;
        }
    }
    // errno is saved before futimens and close can overwrite it, so the reported error is the
    // read's or the write's.
    const int iErrno = errno;
    if (bOk)
    {
        // Windows keeps the last-write time of the source.
        const struct timespec akTimes[2] = {kSource.st_atim, kSource.st_mtim};
        futimens(iTarget, akTimes);
    }
    close(iSource);
    if (close(iTarget) != 0)
    {
        bOk = false;
    }
    return bOk ? TRUE : Fail(ErrnoToError(iErrno));
}

HANDLE WINAPI CreateFileW(LPCWSTR lpFileName, DWORD /*dwDesiredAccess*/, DWORD /*dwShareMode*/,
                          LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE /*hTemplateFile*/)
{
    std::string kPath;
    if (dwCreationDisposition != OPEN_EXISTING)
    {
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (!MapArgument(lpFileName, kPath))
    {
        return INVALID_HANDLE_VALUE;
    }
    FileIdentity* p = new (std::nothrow) FileIdentity();
    if (p == nullptr)
    {
        Fail(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    // With FILE_FLAG_OPEN_REPARSE_POINT a link describes itself; without it, the link is followed
    // to its target. Access and share modes are not used, since no descriptor is opened.
    const bool bOwn = (dwFlagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT) != 0;
    if ((bOwn ? lstat(kPath.c_str(), &p->kStat) : stat(kPath.c_str(), &p->kStat)) != 0)
    {
        const int iErrno = errno;
        delete p;
        Fail(ErrnoToError(iErrno));
        return INVALID_HANDLE_VALUE;
    }
    // A folder can be opened only with FILE_FLAG_BACKUP_SEMANTICS, as on Windows.
    if (S_ISDIR(p->kStat.st_mode) && (dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) == 0)
    {
        delete p;
        Fail(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    p->uiKind = KIND_FILE;
    p->dwAttributes = AttributesOf(kPath, p->kStat);
    t_dwLastError = ERROR_SUCCESS;
    return p;
}

BOOL WINAPI GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation)
{
    FileIdentity* p = static_cast<FileIdentity*>(hFile);
    if (p == nullptr || hFile == INVALID_HANDLE_VALUE || p->uiKind != KIND_FILE || lpFileInformation == nullptr)
    {
        return Fail(ERROR_INVALID_HANDLE);
    }
    BY_HANDLE_FILE_INFORMATION& rkInfo = *lpFileInformation;
    rkInfo.dwFileAttributes = p->dwAttributes;
    rkInfo.ftCreationTime = ToFileTime(p->kStat.st_ctim);
    rkInfo.ftLastAccessTime = ToFileTime(p->kStat.st_atim);
    rkInfo.ftLastWriteTime = ToFileTime(p->kStat.st_mtim);
    // The device and inode become the volume serial and file index, so two handles to the same
    // file compare equal as on Windows. The device number is cut to 32 bits.
    rkInfo.dwVolumeSerialNumber = static_cast<DWORD>(p->kStat.st_dev);
    const uint64_t ulSize = static_cast<uint64_t>(p->kStat.st_size);
    rkInfo.nFileSizeHigh = static_cast<DWORD>(ulSize >> 32);
    rkInfo.nFileSizeLow = static_cast<DWORD>(ulSize);
    rkInfo.nNumberOfLinks = static_cast<DWORD>(p->kStat.st_nlink);
    const uint64_t ulIndex = static_cast<uint64_t>(p->kStat.st_ino);
    rkInfo.nFileIndexHigh = static_cast<DWORD>(ulIndex >> 32);
    rkInfo.nFileIndexLow = static_cast<DWORD>(ulIndex);
    return TRUE;
}

BOOL WINAPI FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime)
{
    // A set top bit is refused, as Windows refuses times beyond the signed 64-bit range.
    if (lpFileTime == nullptr || lpSystemTime == nullptr || (lpFileTime->dwHighDateTime & 0x80000000u) != 0)
    {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const uint64_t ulTicks = (static_cast<uint64_t>(lpFileTime->dwHighDateTime) << 32) | lpFileTime->dwLowDateTime;
    // The ticks become Unix seconds. Example: 116444736000000000 ticks give 0, which is
    // 1970-01-01, a Thursday (wDayOfWeek 4), with 0 ms.
    const time_t tSeconds = static_cast<time_t>(static_cast<int64_t>(ulTicks / 10000000u) - 11644473600LL);
    struct tm kParts;
    if (gmtime_r(&tSeconds, &kParts) == nullptr)
    {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    lpSystemTime->wYear = static_cast<WORD>(kParts.tm_year + 1900);
    lpSystemTime->wMonth = static_cast<WORD>(kParts.tm_mon + 1);
    lpSystemTime->wDayOfWeek = static_cast<WORD>(kParts.tm_wday);
    lpSystemTime->wDay = static_cast<WORD>(kParts.tm_mday);
    lpSystemTime->wHour = static_cast<WORD>(kParts.tm_hour);
    lpSystemTime->wMinute = static_cast<WORD>(kParts.tm_min);
    lpSystemTime->wSecond = static_cast<WORD>(kParts.tm_sec);
    // Milliseconds come from the ticks left over within the second; anything finer than 1 ms is
    // dropped.
    lpSystemTime->wMilliseconds = static_cast<WORD>((ulTicks / 10000u) % 1000u);
    return TRUE;
}

DWORD WINAPI GetLogicalDrives(void)
{
    // Only drive C exists, so only bit 2 is set and the value is 4.
    return 1u << ('C' - 'A');
}

DWORD WINAPI GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer)
{
    std::vector<char> kBuffer(4096);
    // The buffer doubles on ERANGE until it passes 1 MiB; any other failure ends the call.
    while (getcwd(kBuffer.data(), kBuffer.size()) == nullptr)
    {
        if (errno != ERANGE || kBuffer.size() > (1u << 20))
        {
            Fail(ErrnoToError(errno));
            return 0;
        }
        kBuffer.resize(kBuffer.size() * 2);
    }
    std::string kPath;
    // A current folder outside the drive's host folder has no "C:" name and fails with
    // PATH_NOT_FOUND.
    if (!ToDrivePath(kBuffer.data(), kPath))
    {
        Fail(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    return CopyOut(kPath, lpBuffer, nBufferLength);
}

BOOL WINAPI SetCurrentDirectoryW(LPCWSTR lpPathName)
{
    std::string kPath;
    if (!MapArgument(lpPathName, kPath))
    {
        return FALSE;
    }
    // This changes the host process's current folder, so relative paths in every thread follow it.
    return chdir(kPath.c_str()) == 0 ? TRUE : Fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrnoToError(errno));
}

DWORD WINAPI GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize)
{
    std::string kName;
    if (lpName == nullptr || !SimWin32File::ToUTF8(lpName, kName) || kName.empty())
    {
        Fail(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The host's environment is read directly, so names are case-sensitive.
    const char* pcValue = getenv(kName.c_str());
    if (pcValue == nullptr)
    {
        Fail(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    // A set but empty variable also returns 0. CopyOut then sets ERROR_SUCCESS, which lets the
    // caller tell it from ERROR_ENVVAR_NOT_FOUND.
    return CopyOut(pcValue, lpBuffer, nSize);
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName)
{
    // Any object of the program serves as its module's address.
    static const int s_iProgramModule = 0;
    // Only the program itself (a null name) is known; any named module fails. The static's address
    // never changes, so GetModuleFileNameW can compare a handle with it.
    if (lpModuleName != nullptr)
    {
        Fail(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(const_cast<int*>(&s_iProgramModule));
}

DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize)
{
    if ((hModule != nullptr && hModule != GetModuleHandleW(nullptr)) || lpFilename == nullptr)
    {
        Fail(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<char> kBuffer(4096);
    ssize_t tLength;
    // readlink fills the whole buffer when the name may have been cut, so the buffer grows until
    // the result is shorter. A failed readlink gives -1 and ends in PATH_NOT_FOUND.
    while ((tLength = readlink("/proc/self/exe", kBuffer.data(), kBuffer.size())) == static_cast<ssize_t>(kBuffer.size()))
    {
        kBuffer.resize(kBuffer.size() * 2);
    }
    std::string kPath;
    if (tLength <= 0 || !ToDrivePath(std::string(kBuffer.data(), static_cast<size_t>(tLength)), kPath))
    {
        Fail(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    const std::u16string kWide = SimWin32File::FromUTF8(kPath);
    // Example: path "C:\bin\app" (10 units) with nSize 5 copies "C:\b" and a terminator, returns 5
    // and sets ERROR_INSUFFICIENT_BUFFER.
    if (nSize > kWide.size())
    {
        return CopyOut(kPath, lpFilename, nSize);
    }
    // Too small: truncated and terminated, the buffer size returned.
    if (nSize > 0)
    {
        std::copy(kWide.begin(), kWide.begin() + (nSize - 1), lpFilename);
        lpFilename[nSize - 1] = 0;
    }
    Fail(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
}

DWORD_PTR WINAPI SHGetFileInfoW(LPCWSTR pszPath, DWORD /*dwFileAttributes*/, SHFILEINFOW* /*psfi*/,
                                UINT /*cbFileInfo*/, UINT uFlags)
{
    std::string kPath;
    // Only SHGFI_EXETYPE is answered; psfi is never written, and any other flag returns 0.
    if (uFlags != SHGFI_EXETYPE || !MapArgument(pszPath, kPath))
    {
        return 0;
    }
    struct stat kStatus;
    // A file counts as a program when stat, following links, finds a regular file with the owner's
    // execute bit.
    if (stat(kPath.c_str(), &kStatus) != 0 || !S_ISREG(kStatus.st_mode) || (kStatus.st_mode & S_IXUSR) == 0)
    {
        return 0;
    }
    return 0x4550; // "PE": a console program's answer
}

unsigned long long SimWin32_TestTakeMatchSteps(void)
{
    // Reading and resetting in one exchange keeps steps that other threads add at the same moment
    // from being lost.
    return g_ullMatchSteps.exchange(0);
}

void SimWin32_TestSetDriveRoot(const char* pcHostFolder)
{
    pthread_mutex_lock(&g_kRootLock);
    // The text is copied, so the caller's string need not outlive the call. Paths mapped from now
    // on use the new root; handles and searches already made are not affected.
    g_kDriveRoot = (pcHostFolder == nullptr || *pcHostFolder == '\0') ? "/" : pcHostFolder;
    pthread_mutex_unlock(&g_kRootLock);
}

} // extern "C"
