/*
 * Supplies the file-system wrapper that the GUI reaches through GetInstance. There is one instance
 * per process: it is created on first use as the desktop or the dummy wrapper, depending on the
 * build, and deleted at exit. The base class answers every platform question negatively or with an
 * empty value and uses the POSIX separator. It also does the path arithmetic that platform
 * wrappers inherit: splitting at separators, removing "." and ".." components, and building
 * relative paths. That arithmetic works on UTF-8 copies and needs the separator to be a single
 * ASCII byte; otherwise normalising and relative paths report failure.
 */
#include "GUIFileSysWrap.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "GUIFileSysWrapDummy.h"
#include "GUIPublishOnce.h"
#ifdef ONDRIVEL_DESKTOP
#include "GUIFileSysWrapWin.h"
#endif
#include "GUITrace.h"
#include "Zov_PlatformFile.h"

const Zov_String CGUIFileSysWrap::ms_DirSepWin("\\");
const Zov_String CGUIFileSysWrap::ms_DirSepPOSIX("/");

namespace
{
/// The process-wide wrapper, set once.
std::atomic<CGUIFileSysWrap*> s_pkFileSysInstance(nullptr);

/// The desktop reads its files from disk; the firmware has no file system.
CGUIFileSysWrap* MakeFileSysInstance()
{
#ifdef ONDRIVEL_DESKTOP
    return new CGUIFileSysWrapWin();
#else
    return new CGUIFileSysWrapDummy();
#endif
}

void DeleteFileSysInstance()
{
    // The pointer is taken out and cleared in one atomic step, so this path deletes a given
    // wrapper at most once.
    delete s_pkFileSysInstance.exchange(nullptr, std::memory_order_acq_rel);
}

void RegisterFileSysInstanceEnd()
{
    // The deletion runs when the program exits normally.
    std::atexit(DeleteFileSysInstance);
}

std::string ToUTF8(const Zov_String& kText)
{
    // The caller owns the returned buffer and frees it below. A null buffer gives an empty string.
    unsigned char* pubText = kText.ToUTF8_Alloc();
    std::string kResult(pubText != nullptr ? reinterpret_cast<const char*>(pubText) : "");
    delete[] pubText;
    return kResult;
}

Zov_String FromUTF8(const std::string& kText)
{
    Zov_String kResult;
    kResult.FromUTF8(reinterpret_cast<const unsigned char*>(kText.c_str()));
    return kResult;
}

/// The separator as one ASCII byte; false when it is not one.
bool SingleSeparator(const Zov_String& kSeparator, char& rcSeparator)
{
    const std::string kBytes = ToUTF8(kSeparator);
    // A separator longer than one byte, or a non-ASCII one, cannot be matched byte by byte in the
    // UTF-8 arithmetic below.
    if (kBytes.size() != 1 || static_cast<unsigned char>(kBytes[0]) >= 128)
    {
        return false;
    }
    rcSeparator = kBytes[0];
    return true;
}
} // namespace

CGUIFileSysWrap& CGUIFileSysWrap::GetInstance()
{
    // Safe from any task without a guarded static (GUIPublishOnce); at
    // program exit it is deleted, as a static wrapper would be.
    return GUIPublishOnce<CGUIFileSysWrap>(s_pkFileSysInstance, MakeFileSysInstance, RegisterFileSysInstanceEnd);
}

CGUIFileSysWrap::CGUIFileSysWrap()
{
}

CGUIFileSysWrap::~CGUIFileSysWrap()
{
    // The drive entries the wrapper owns are deleted with it.
    DeInit();
}

void CGUIFileSysWrap::DeInit()
{
    for (ListNode<CGUIDirInfo*>* pkNode = m_kDrivesList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Each drive entry is owned here and deleted exactly once. The slot is cleared before the
        // list itself is emptied.
        delete pkNode->m_tValue;
        pkNode->m_tValue = nullptr;
    }
    m_kDrivesList.RemoveAll();
}

// --- platform questions: negative answers ------------------------------------------------------------

Zov_String CGUIFileSysWrap::GetExecutablePath()
{
    return Zov_String();
}

Zov_TListDoubleLinked<CGUIDirInfo*>& CGUIFileSysWrap::GetDrives()
{
    return m_kDrivesList;
}

Zov_String CGUIFileSysWrap::GetHomePath() const
{
    return Zov_String();
}

const Zov_String& CGUIFileSysWrap::GetRootPath() const
{
    // A function-local static keeps the returned reference valid for the caller.
    static const Zov_String s_kEmpty;
    return s_kEmpty;
}

const Zov_String& CGUIFileSysWrap::GetDirSeparator() const
{
    return ms_DirSepPOSIX;
}

bool CGUIFileSysWrap::SetCurrentPath(const Zov_String&)
{
    return true;
}

CGUIDirectory* CGUIFileSysWrap::DirAlloc(const Zov_String&, const Zov_String&) const
{
    return nullptr;
}

CGUIDirectory* CGUIFileSysWrap::DirAlloc(const Zov_String&, const Zov_TListDoubleLinked<Zov_String>&, unsigned int,
                                         CGUIDirectory::SortFlag_t, bool) const
{
    return nullptr;
}

Zov_String CGUIFileSysWrap::MakePlatformPath(const Zov_String& kPath) const
{
    return kPath;
}

bool CGUIFileSysWrap::IsStrAbsolute(const Zov_String&) const
{
    return false;
}

bool CGUIFileSysWrap::IsDrive(const Zov_String&) const
{
    return false;
}

bool CGUIFileSysWrap::CpFile(Zov_String, Zov_String, bool, bool)
{
    return false;
}

Zov_File* CGUIFileSysWrap::OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const
{
    unsigned char* pubPath = kPath.ToUTF8_Alloc();
    // The UTF-8 copy of the path is freed once the file object has been built. The new file object
    // goes to the caller, as nothing here keeps it.
    Zov_File* pkFile = new Zov_PlatformFile(reinterpret_cast<const char*>(pubPath), uiFlags);
    delete[] pubPath;
    return pkFile;
}

bool CGUIFileSysWrap::CheckIfFileOrDirectoryExists(const Zov_String&) const
{
    return false;
}

bool CGUIFileSysWrap::CheckIfFileExists(const Zov_String&) const
{
    return false;
}

bool CGUIFileSysWrap::CheckIfDirectoryExists(const Zov_String&) const
{
    return false;
}

long long CGUIFileSysWrap::GetFileDateTime(const Zov_String&) const
{
    return -1;
}

long long CGUIFileSysWrap::GetFileSize(const Zov_String&) const
{
    return -1;
}

bool CGUIFileSysWrap::RemoveFile(const Zov_String&) const
{
    return false;
}

// --- path arithmetic -----------------------------------------------------------------------------------

void CGUIFileSysWrap::SeparateString(const Zov_String& kOrg, Zov_String& rkLeft, Zov_String& rkRight,
                                     const Zov_String& kSeparator, bool bFromLeftMost) const
{
    const Zov_UInt uiNotFound = static_cast<Zov_UInt>(-1);
    Zov_UInt uiPos = uiNotFound;
    if (bFromLeftMost)
    {
        // An empty separator never matches, so the whole string ends up on the left.
        uiPos = kSeparator.GetLength() == 0 ? uiNotFound : kOrg.Find(kSeparator);
    }
    else if (kSeparator.GetLength() == 0)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFileSysWrap::SeparateString: The length of separator is 0.\n");
    }
    else
    {
        // From the right only the separator's first character counts.
        uiPos = kOrg.Find(kSeparator.SubString(0, 1), kOrg.GetLength() > 0 ? kOrg.GetLength() - 1 : 0, true);
    }
    const Zov_String kCopy(kOrg);
    // Without a match, the whole string goes left and the right part is empty.
    if (uiPos == uiNotFound || uiPos >= kCopy.GetLength())
    {
        rkLeft = kCopy;
        rkRight = Zov_String();
        return;
    }
    // The separator's first character is dropped between the two parts.
    rkLeft = kCopy.SubString(0, uiPos);
    // A separator at the last character leaves the right part empty. For example,
    // "dir/sub/file.txt" split from the right gives "dir/sub" and "file.txt".
    rkRight = (uiPos + 1 < kCopy.GetLength()) ? kCopy.SubString(uiPos + 1) : Zov_String();
}

Zov_String CGUIFileSysWrap::GetPath(const Zov_String& kPath) const
{
    // A drive name is its own directory part.
    if (IsDrive(kPath))
    {
        return kPath;
    }
    Zov_String kLeft;
    Zov_String kRight;
    const Zov_String kPlatform = MakePlatformPath(kPath);
    SeparateString(kPlatform, kLeft, kRight, GetDirSeparator(), false);
    // Without a separator the whole path comes back as the left part.
    return kLeft == kPlatform ? Zov_String() : kLeft;
}

bool CGUIFileSysWrap::MakeAbsolutePath(const Zov_String& kPath, Zov_String& rkResult) const
{
    if (IsStrAbsolute(kPath))
    {
        rkResult = kPath;
        return true;
    }
    // The relative path is put under the wrapper's current path and normalised. This fails when
    // the separator is not a single ASCII byte.
    return MakeNormalizedPlatformPath(m_kCurrentPath + GetDirSeparator() + kPath, rkResult);
}

Zov_String CGUIFileSysWrap::MakeDirectoryPath(const Zov_String& kPath) const
{
    Zov_String kResult(kPath);
    const Zov_String& rkSeparator = GetDirSeparator();
    // For example, "a" becomes "a/", while "a/" and "" stay as they are.
    if (kResult.GetLength() != 0 &&
        (rkSeparator.GetLength() == 0 || kResult.SubString(kResult.GetLength() - 1, 1) != rkSeparator))
    {
        kResult += rkSeparator;
    }
    return kResult;
}

Zov_String CGUIFileSysWrap::GetFileName(const Zov_String& kPath) const
{
    Zov_String kLeft;
    Zov_String kRight;
    SeparateString(MakePlatformPath(kPath), kLeft, kRight, GetDirSeparator(), false);
    // When nothing follows the last separator, the whole path is returned. For example, "a/" comes
    // back as "a/".
    return kRight.GetLength() == 0 ? kPath : kRight;
}

Zov_String CGUIFileSysWrap::GetFileSuffix(const Zov_String& kPath) const
{
    Zov_String kLeft;
    Zov_String kRight;
    // For example, "file.tar.gz" gives "gz"; a name without a dot gives an empty suffix.
    SeparateString(GetFileName(kPath), kLeft, kRight, Zov_String("."), false);
    return kRight;
}

int CGUIFileSysWrap::CountNumberOfSeparators(const char* pcUTF8Path) const
{
    // A null path counts zero separators; -1 signals a separator that cannot be counted byte by
    // byte.
    if (pcUTF8Path == nullptr)
    {
        return 0;
    }
    char cSeparator = 0;
    if (!SingleSeparator(GetDirSeparator(), cSeparator))
    {
        return -1;
    }
    int iCount = 0;
    for (const char* pc = pcUTF8Path; *pc != '\0'; ++pc)
    {
        iCount += (*pc == cSeparator) ? 1 : 0;
    }
    return iCount;
}

bool CGUIFileSysWrap::MakeNormalizedPlatformPath(const Zov_String& kPath, Zov_String& rkResult) const
{
    char s = 0;
    if (!SingleSeparator(GetDirSeparator(), s))
    {
        return false;
    }
    std::string p = ToUTF8(MakePlatformPath(kPath));
    const std::string kDotSep = std::string(".") + s;
    const std::string kSepDotSep = std::string(1, s) + "." + s;
    // Single dots are removed first. For example, "./a/./b/." loses its leading "./", then "/./"
    // becomes "/", then the trailing "/." goes, which leaves "a/b".
    if (p.compare(0, 2, kDotSep) == 0)
    {
        p.erase(0, 2);
    }
    for (std::string::size_type uiPos = p.find(kSepDotSep); uiPos != std::string::npos; uiPos = p.find(kSepDotSep, uiPos))
    {
        // The search resumes at the kept separator, so a chain like "/././" collapses fully.
        p.replace(uiPos, 3, 1, s);
    }
    if (p.size() > 1 && p[p.size() - 2] == s && p[p.size() - 1] == '.')
    {
        p.erase(p.size() - 2);
    }
    auto kIsDotDotAt = [&p, s](std::string::size_type uiPos) {
        return p.compare(uiPos, 2, "..") == 0 && (uiPos + 2 == p.size() || p[uiPos + 2] == s);
    };
    // The root of an absolute path is never removed: a ".." can climb to the
    // root but not above it, so "/a/../b" stays absolute as "/b".
    std::string::size_type uiStart = 0;
    while (uiStart < p.size() && p[uiStart] == s)
    {
        ++uiStart;
    }
    const bool bAbsolute = uiStart > 0;
    if (bAbsolute)
    {
        // Every ".." right after the root is dropped together with its separators. For example,
        // "/../a" becomes "/a".
        while (uiStart < p.size() && kIsDotDotAt(uiStart))
        {
            std::string::size_type uiEnd = uiStart + 2;
            while (uiEnd < p.size() && p[uiEnd] == s)
            {
                ++uiEnd;
            }
            p.erase(uiStart, uiEnd - uiStart);
        }
    }
    else
    {
        // Leading ".." of a relative path stay.
        while (uiStart < p.size() && kIsDotDotAt(uiStart))
        {
            // The start is moved past these components so that the loop below never removes them
            // or what lies before them.
            uiStart += 2;
            while (uiStart < p.size() && p[uiStart] == s)
            {
                ++uiStart;
            }
        }
    }
    std::string::size_type uiSearch = uiStart;
    while (uiSearch < p.size())
    {
        const std::string::size_type uiPos = p.find("..", uiSearch);
        if (uiPos == std::string::npos)
        {
            break;
        }
        // The ".." must be a whole component: preceded by a separator, followed by a separator or
        // the end, and after the protected start.
        if (uiPos == 0 || p[uiPos - 1] != s || !kIsDotDotAt(uiPos) || uiPos - 1 < uiStart)
        {
            // Part of a longer name, not a component, or a ".." kept in front.
            if (bAbsolute && uiPos > 0 && uiPos - 1 < uiStart && p[uiPos - 1] == s && kIsDotDotAt(uiPos))
            {
                // Climbed to the root: the root's parent is the root.
                std::string::size_type uiEnd = uiPos + 2;
                while (uiEnd < p.size() && p[uiEnd] == s)
                {
                    ++uiEnd;
                }
                p.erase(uiPos, uiEnd - uiPos);
                uiSearch = uiPos;
                continue;
            }
            uiSearch = uiPos + 1;
            continue;
        }
        const std::string::size_type uiSepBefore = uiPos - 1;
        std::string::size_type uiComponentSep = std::string::npos;
        // The search goes backwards for the separator in front of the parent component, and stops
        // at the protected start.
        for (std::string::size_type i = uiSepBefore; i > uiStart;)
        {
            --i;
            if (p[i] == s)
            {
                uiComponentSep = i;
                break;
            }
        }
        const std::string::size_type uiAfter = uiPos + 2; // the separator after "..", or the end
        if (uiComponentSep != std::string::npos)
        {
            // a/b/../c: from the separator before b up to the one after "..".
            p.erase(uiComponentSep, uiAfter - uiComponentSep);
            uiSearch = uiComponentSep;
        }
        else
        {
            // b/../c: from the start through the separator after "..".
            const std::string::size_type uiEnd = uiAfter < p.size() ? uiAfter + 1 : p.size();
            p.erase(uiStart, uiEnd - uiStart);
            uiSearch = uiStart;
        }
    }
    rkResult = FromUTF8(p);
    return true;
}

bool CGUIFileSysWrap::CreateRelativePath(const Zov_String& kFrom, const Zov_String& kTo, Zov_String& rkResult) const
{
    Zov_String kNormFrom;
    Zov_String kNormTo;
    char s = 0;
    if (!MakeNormalizedPlatformPath(kFrom, kNormFrom) || !MakeNormalizedPlatformPath(kTo, kNormTo) ||
        !SingleSeparator(GetDirSeparator(), s))
    {
        return false;
    }
    const std::string a = ToUTF8(kNormFrom);
    const std::string b = ToUTF8(kNormTo);
    // Two empty paths are the same place, so the result is ".".
    if (a.empty() && b.empty())
    {
        rkResult = Zov_String(".");
        return true;
    }
    std::string::size_type i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
    {
        ++i;
    }
    const bool bFromLonger = a.size() > b.size();
    const std::string& rkLonger = bFromLonger ? a : b;
    // One path is a prefix of the other, ending at a separator or the end.
    if (i == (a.size() < b.size() ? a.size() : b.size()))
    {
        const std::string r = rkLonger.substr(i);
        if (r.empty() || r[0] == s)
        {
            if (bFromLonger)
            {
                // When the source is deeper, there is one ".." per extra separator. For example,
                // from "/a/b/c" to "/a" the remainder "/b/c" gives "../..".
                const int n = CountNumberOfSeparators(r.c_str());
                if (n < 0)
                {
                    return false;
                }
                std::string kUp;
                for (int k = 0; k < n; ++k)
                {
                    kUp += (k == 0) ? ".." : std::string(1, s) + "..";
                }
                rkResult = FromUTF8(kUp);
            }
            else
            {
                // When the target is deeper, the remainder follows "." directly. For example, from
                // "/a" to "/a/b/c" the result is "./b/c".
                rkResult = FromUTF8("." + r);
            }
            return true;
        }
    }
    if (a.empty())
    {
        return false;
    }
    // The search goes backwards from the first difference to the last separator the two paths
    // share.
    std::string::size_type j = (i < a.size()) ? i : a.size() - 1;
    while (j > 0 && a[j] != s)
    {
        --j;
    }
    // It fails when the shared part has no separator after the first character. For example, "/x"
    // and "/y" share only the root, and "x/a" and "y" share nothing.
    if (j < 1 || a[j] != s)
    {
        return false;
    }
    const int n = CountNumberOfSeparators(a.c_str() + j);
    if (n < 0)
    {
        return false;
    }
    std::string kUp;
    for (int k = 0; k < n; ++k)
    {
        kUp += std::string("..") + s;
    }
    // For example, from "/a/b" to "/a/c": the shared separator is at index 2, "/b" holds one
    // separator, and the result is "../c".
    rkResult = FromUTF8(kUp + (j + 1 < b.size() ? b.substr(j + 1) : std::string()));
    return true;
}
