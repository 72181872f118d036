/*
 * Gives directory entries their path arithmetic, and gives directory listings the filtering and
 * sorting shared by every platform, all through the process-wide file-system wrapper. A listing
 * owns the entries of its directory list and its file list. ApplyFilter deletes the entries the
 * filter flags reject, and Sort orders each list and rebuilds the combined list, which only
 * borrows the same pointers. The helpers copy a linked list into a vector and back, so standard
 * algorithms can work on it while the order is preserved.
 */
#include "GUIDirectory.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "GUIFileSysWrap.h"

namespace
{
CGUIFileSysWrap& FileSystem()
{
    return CGUIFileSysWrap::GetInstance();
}

Zov_String Normalised(const Zov_String& kPath)
{
    Zov_String kResult;
    // When normalising fails, for example because the separator is not a single ASCII byte, the
    // path is returned unchanged.
    return FileSystem().MakeNormalizedPlatformPath(kPath, kResult) ? kResult : kPath;
}

Zov_String Joined(const Zov_String& kFolder, const Zov_String& kName)
{
    return kFolder + FileSystem().GetDirSeparator() + kName;
}

std::vector<CGUIDirInfo*> ToVector(const CGUIDirInfo::DirInfoPtrList_t& rkList)
{
    std::vector<CGUIDirInfo*> kOut;
    // The vector keeps the list's order from its first node to its last.
    for (ListNode<CGUIDirInfo*>* pkNode = rkList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        kOut.push_back(pkNode->m_tValue);
    }
    return kOut;
}

void FromVector(const std::vector<CGUIDirInfo*>& rkEntries, CGUIDirInfo::DirInfoPtrList_t& rkList)
{
    // Any previous content of the list is replaced, not appended to.
    rkList.RemoveAll();
    for (CGUIDirInfo* pkEntry : rkEntries)
    {
        rkList.AddAtEnd(pkEntry);
    }
}

void DeleteAll(CGUIDirInfo::DirInfoPtrList_t& rkList)
{
    // Every entry pointed to is deleted before the list is emptied, so the list must own its
    // entries and no other list may keep pointers to them.
    for (CGUIDirInfo* pkEntry : ToVector(rkList))
    {
        delete pkEntry;
    }
    rkList.RemoveAll();
}

double TimeKey(const CGUIDirInfo& rkEntry)
{
    const CGUIDirInfo::DateTime_t kTime = rkEntry.GetModificationTime();
    // The halves are read as unsigned and combined so that a later file time gives a larger key.
    // An entry without a time (high 0, low -1) gets the key 4294967295 and sorts among the oldest.
    return static_cast<double>(static_cast<unsigned int>(kTime.iFileTimeHigh)) * 4294967296.0 +
           static_cast<double>(static_cast<unsigned int>(kTime.iFileTimeLow));
}
} // namespace

// --- CGUIDirInfo ---------------------------------------------------------------------------------------

CGUIDirInfo::CGUIDirInfo(const Zov_String& kName, const Zov_String& kDirectory)
    : m_kName(FileSystem().MakePlatformPath(kName)),
      m_kDirectory(kDirectory.IsEmpty() ? FileSystem().GetCurrentPath() : FileSystem().MakePlatformPath(kDirectory))
{
}

CGUIDirInfo::~CGUIDirInfo()
{
}

bool CGUIDirInfo::IsAbsolute() const
{
    return FileSystem().IsStrAbsolute(m_kName);
}

bool CGUIDirInfo::IsDrive() const
{
    // The wrapper decides what counts as absolute; the length test then accepts names like "C:".
    return IsAbsolute() && m_kName.GetLength() == 2;
}

CGUIDirInfo::DateTime_t CGUIDirInfo::NoDateTime()
{
    DateTime_t kTime = {0, -1, -1, -1, -1, -1, -1, -1, -1};
    return kTime;
}

CGUIDirInfo::DateTime_t CGUIDirInfo::GetDateTime(int /*iKind*/) const
{
    // The base has no time data, so every kind gets the unavailable record.
    return NoDateTime();
}

Zov_String CGUIDirInfo::GetDirectory() const
{
    const Zov_String kPart = FileSystem().GetPath(m_kName);
    // For example, the name "sub/file.txt" in the directory "/home" gives "/home/sub". The name
    // "file.txt" has no directory part and gives "/home".
    return Normalised(IsAbsolute() ? kPart : (kPart.IsEmpty() ? m_kDirectory : Joined(m_kDirectory, kPart)));
}

Zov_String CGUIDirInfo::GetFullPath() const
{
    // For example, the name "file.txt" in the directory "/d" gives "/d/file.txt".
    return Normalised(IsAbsolute() ? m_kName : Joined(m_kDirectory, m_kName));
}

Zov_String CGUIDirInfo::GetName() const
{
    return FileSystem().GetFileName(m_kName);
}

Zov_String CGUIDirInfo::GetSuffix() const
{
    return FileSystem().GetFileSuffix(m_kName);
}

// --- CGUIDirectory -------------------------------------------------------------------------------------

CGUIDirectory::CGUIDirectory(const Zov_String& kPath, const Zov_String& kNameFilter)
    : m_kPath(kPath.IsEmpty() ? FileSystem().GetCurrentPath() : FileSystem().MakePlatformPath(kPath)),
      m_uiFilter(ALL),
      m_eSort(NAME),
      m_bSort(true),
      m_bAscending(true),
      m_bStale(true),
      m_bIncludeDotEntries(false),
      m_kCreationPath(FileSystem().GetCurrentPath())
{
    // An empty filter adds nothing, so the filter list stays empty.
    if (!kNameFilter.IsEmpty())
    {
        m_kNameFilters.AddAtEnd(kNameFilter);
    }
}

CGUIDirectory::CGUIDirectory(const Zov_String& kPath, const StringList_t& kNameFilters, unsigned int uiFilterFlags,
                             SortFlag_t eSort, bool bSort)
    : m_kPath(kPath.IsEmpty() ? FileSystem().GetCurrentPath() : FileSystem().MakePlatformPath(kPath)),
      m_kNameFilters(kNameFilters),
      m_uiFilter(uiFilterFlags),
      m_eSort(eSort),
      m_bSort(bSort),
      m_bAscending(true),
      m_bStale(true),
      m_bIncludeDotEntries(false),
      m_kCreationPath(FileSystem().GetCurrentPath())
{
}

CGUIDirectory::~CGUIDirectory()
{
    // This deletes every entry still owned by the listing.
    ClearEntries();
}

bool CGUIDirectory::IsAbsolute() const
{
    return FileSystem().IsStrAbsolute(m_kPath);
}

Zov_String CGUIDirectory::GetFullPath() const
{
    return Normalised(IsAbsolute() ? m_kPath : Joined(m_kCreationPath, m_kPath));
}

void CGUIDirectory::SetAscending(bool bAscending)
{
    m_bAscending = bAscending;
    // The listing is marked stale so that the next Update builds it again in the new order.
    m_bStale = true;
}

void CGUIDirectory::SetIncludeDotEntries(bool bInclude)
{
    m_bIncludeDotEntries = bInclude;
    m_bStale = true;
}

void CGUIDirectory::ClearEntries()
{
    // The combined list shares the entries of the other two.
    m_kEntries.RemoveAll();
    // The combined list is emptied first so that it never holds pointers to deleted entries.
    DeleteAll(m_kDirectories);
    DeleteAll(m_kFiles);
}

void CGUIDirectory::ApplyFilter()
{
    // With the ALL bit set, every entry is kept and the other bits are ignored.
    if ((m_uiFilter & ALL) != 0)
    {
        return;
    }
    const unsigned int f = m_uiFilter;
    auto kAttributeKeeps = [f](const CGUIDirInfo& rkEntry) {
        // An entry passes if any set attribute bit matches it. With no attribute bits set, nothing
        // passes.
        return ((f & NOSYMLINK) != 0 && !rkEntry.IsSymLink()) || ((f & READABLE) != 0 && rkEntry.IsReadable()) ||
               ((f & WRITABLE) != 0 && rkEntry.IsWritable()) || ((f & EXECUTABLE) != 0 && rkEntry.IsExecutable()) ||
               ((f & HIDDEN) != 0 && rkEntry.IsHidden()) || ((f & SYSTEM) != 0 && rkEntry.IsSystem()) ||
               ((f & SYMLINK) != 0 && rkEntry.IsSymLink());
    };
    // Rejected entries are deleted; kept ones return to the list in their previous order.
    auto kFilterList = [](CGUIDirInfo::DirInfoPtrList_t& rkList, const std::function<bool(const CGUIDirInfo&)>& kKeep) {
        std::vector<CGUIDirInfo*> kKept;
        for (CGUIDirInfo* pkEntry : ToVector(rkList))
        {
            if (kKeep(*pkEntry))
            {
                kKept.push_back(pkEntry);
            }
            else
            {
                delete pkEntry;
            }
        }
        FromVector(kKept, rkList);
    };
    // Without the DIRECTORIES bit, only directories that pass the attribute test remain. For
    // example, with FILES alone every directory is deleted.
    if ((f & DIRECTORIES) == 0)
    {
        kFilterList(m_kDirectories, kAttributeKeeps);
    }
    // With both FILES and SYMLINK set, all files stay. Otherwise a file stays if it is a file
    // while FILES is set, or if it passes the attribute test.
    if (!((f & FILES) != 0 && (f & SYMLINK) != 0))
    {
        kFilterList(m_kFiles, [f, &kAttributeKeeps](const CGUIDirInfo& rkEntry) {
            return ((f & FILES) != 0 && rkEntry.IsFile()) || kAttributeKeeps(rkEntry);
        });
    }
}

void CGUIDirectory::SortList(CGUIDirInfo::DirInfoPtrList_t& rkList)
{
    std::vector<CGUIDirInfo*> kEntries = ToVector(rkList);
    switch (m_eSort)
    {
    case TIME:
    {
        std::vector<std::pair<double, CGUIDirInfo*>> kKeys;
        for (CGUIDirInfo* pkEntry : kEntries) kKeys.emplace_back(TimeKey(*pkEntry), pkEntry);
        // A stable sort keeps entries with equal keys in the order they were read. Ascending order
        // puts the oldest first.
        std::stable_sort(kKeys.begin(), kKeys.end(),
                         [](const std::pair<double, CGUIDirInfo*>& a, const std::pair<double, CGUIDirInfo*>& b) {
                             return a.first < b.first;
                         });
        for (size_t i = 0; i < kKeys.size(); ++i) kEntries[i] = kKeys[i].second;
        break;
    }
    case SIZE:
    {
        std::vector<std::pair<unsigned long long, CGUIDirInfo*>> kKeys;
        // Entries are sorted ascending by size, so the smallest come first.
        for (CGUIDirInfo* pkEntry : kEntries) kKeys.emplace_back(pkEntry->GetSize(), pkEntry);
        std::stable_sort(kKeys.begin(), kKeys.end(),
                         [](const std::pair<unsigned long long, CGUIDirInfo*>& a,
                            const std::pair<unsigned long long, CGUIDirInfo*>& b) { return a.first < b.first; });
        for (size_t i = 0; i < kKeys.size(); ++i) kEntries[i] = kKeys[i].second;
        break;
    }
    default:
    {
        // Names and suffixes compare code unit by code unit, case-sensitive.
        const bool bSuffix = m_eSort == TYPE;
        std::vector<std::pair<std::vector<unsigned short>, CGUIDirInfo*>> kKeys;
        for (CGUIDirInfo* pkEntry : kEntries)
        {
            const Zov_String kKey = bSuffix ? pkEntry->GetSuffix() : pkEntry->GetName();
            const unsigned short* puiUnits = kKey.GetInternalUTF16();
            std::vector<unsigned short> kUnits;
            // A missing buffer gives an empty key, which sorts before all others; under TYPE,
            // entries without a suffix also come first.
            for (Zov_UInt i = 0; puiUnits != nullptr && i < kKey.GetLength(); ++i) kUnits.push_back(puiUnits[i]);
            kKeys.emplace_back(kUnits, pkEntry);
        }
        // Keys compare as sequences of code units, so "B" sorts before "a", and "ab" sorts before
        // "abc".
        std::stable_sort(kKeys.begin(), kKeys.end(),
                         [](const std::pair<std::vector<unsigned short>, CGUIDirInfo*>& a,
                            const std::pair<std::vector<unsigned short>, CGUIDirInfo*>& b) { return a.first < b.first; });
        for (size_t i = 0; i < kKeys.size(); ++i) kEntries[i] = kKeys[i].second;
        break;
    }
    }
    FromVector(kEntries, rkList);
}

void CGUIDirectory::Sort()
{
    // The combined list is rebuilt below from the sorted lists.
    m_kEntries.RemoveAll();
    SortList(m_kDirectories);
    SortList(m_kFiles);
    std::vector<CGUIDirInfo*> kDirectories = ToVector(m_kDirectories);
    std::vector<CGUIDirInfo*> kFiles = ToVector(m_kFiles);
    // Descending order reverses each sorted list and writes it back, so the separate lists match
    // the combined order.
    if (!m_bAscending)
    {
        std::reverse(kDirectories.begin(), kDirectories.end());
        std::reverse(kFiles.begin(), kFiles.end());
        FromVector(kDirectories, m_kDirectories);
        FromVector(kFiles, m_kFiles);
    }
    // In ascending order the combined list is the directories followed by the files.
    std::vector<CGUIDirInfo*> kAll = kDirectories;
    kAll.insert(kAll.end(), kFiles.begin(), kFiles.end());
    if (!m_bAscending)
    {
        // Reversing the combined list puts the files first.
        kAll = ToVector(m_kFiles);
        kAll.insert(kAll.end(), kDirectories.begin(), kDirectories.end());
    }
    FromVector(kAll, m_kEntries);
}
