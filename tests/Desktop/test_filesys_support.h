// Scratch folders on the host for the file-system and directory tests, and
// the Windows form of their paths under the stand-in's drive mapping ("C:"
// is the host's "/").
#ifndef TEST_FILESYS_SUPPORT_H
#define TEST_FILESYS_SUPPORT_H

#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "Zov_String.h"
#include "ZovStringText.h"

namespace FileSysTest
{
/// A folder under /tmp, removed with everything in it (links are removed,
/// never followed) when the object goes.
class CScratch
{
public:
    CScratch()
    {
        char acTemplate[] = "/tmp/ondrivel_fs_XXXXXX";
        const char* pcRoot = mkdtemp(acTemplate);
        m_kRoot = pcRoot != nullptr ? pcRoot : "";
    }
    ~CScratch()
    {
        if (!m_kRoot.empty())
        {
            nftw(m_kRoot.c_str(), &RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
        }
    }
    CScratch(const CScratch&) = delete;
    CScratch& operator=(const CScratch&) = delete;

    /// The host path of a name inside the folder ("" for the folder).
    std::string Host(const std::string& kName = "") const { return kName.empty() ? m_kRoot : m_kRoot + "/" + kName; }
    /// The same path in Windows form.
    Zov_String Win(const std::string& kName = "") const { return ToWin(Host(kName)); }

    static Zov_String ToWin(std::string kHost)
    {
        std::replace(kHost.begin(), kHost.end(), '/', '\\');
        return Zov_String(("C:" + kHost).c_str());
    }

    void Write(const std::string& kName, const std::string& kContent) const
    {
        std::ofstream kOut(Host(kName), std::ios::binary);
        kOut << kContent;
    }
    std::string Read(const std::string& kName) const
    {
        std::ifstream kIn(Host(kName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
    }
    void MakeDir(const std::string& kName) const { mkdir(Host(kName).c_str(), 0755); }
    /// Sets the last-write (and access) time to a whole second.
    void SetTime(const std::string& kName, time_t tSeconds) const
    {
        const struct timespec akTimes[2] = {{tSeconds, 0}, {tSeconds, 0}};
        utimensat(AT_FDCWD, Host(kName).c_str(), akTimes, AT_SYMLINK_NOFOLLOW);
    }
    bool Exists(const std::string& kName) const
    {
        struct stat kStatus;
        return lstat(Host(kName).c_str(), &kStatus) == 0;
    }

private:
    static int RemoveOne(const char* pcPath, const struct stat*, int, struct FTW*)
    {
        remove(pcPath);
        return 0;
    }

    std::string m_kRoot;
};
} // namespace FileSysTest

#endif
