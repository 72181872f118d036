// The desktop file-system wrapper over the Windows stand-in: path tables,
// home, executable and current paths, file queries and copies on scratch
// folders of the host, and folders that are never opened as files.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <share.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <windows.h>

#include "GUIFileSysWrapWin.h"
#include "GUIResourceFileHandler.h"
#include "SimWin32.h"
#include "TraceCapture.h"
#include "Zov_File.h"
#include "test_filesys_support.h"

namespace
{
using FileSysTest::CScratch;
using TestSupport::ToStd;

/// Sets or clears an environment variable for the test's lifetime.
class CEnv
{
public:
    // Saves the variable's current value, or that it was unset, then sets pcValue, or unsets the
    // variable when pcValue is nullptr; the destructor puts back exactly the saved state, so an
    // empty value is restored as empty rather than removed.
    CEnv(const char* pcName, const char* pcValue) : m_kName(pcName)
    {
        const char* pcOld = getenv(pcName);
        m_bHad = pcOld != nullptr;
        if (m_bHad) m_kOld = pcOld;
        if (pcValue != nullptr)
            setenv(pcName, pcValue, 1);
        else
            unsetenv(pcName);
    }
    ~CEnv()
    {
        if (m_bHad)
            setenv(m_kName.c_str(), m_kOld.c_str(), 1);
        else
            unsetenv(m_kName.c_str());
    }

private:
    std::string m_kName;
    std::string m_kOld;
    bool m_bHad;
};

// Empty when getcwd fails, as it does when the path does not fit PATH_MAX.
std::string HostCwd()
{
    char acPath[PATH_MAX];
    return getcwd(acPath, sizeof(acPath)) != nullptr ? acPath : "";
}

// Members are built in order, so the wrapper exists before the scratch folder, and at teardown the
// folder with everything in it is removed first.
class FileSysWrapWinTest : public ::testing::Test
{
protected:
    CGUIFileSysWrapWin m_kFs;
    CScratch m_kScratch;
};
} // namespace

// The process-wide instance is the Windows wrapper, so code reaching it through GetInstance
// follows the same path rules as m_kFs.
TEST_F(FileSysWrapWinTest, IsTheProcessWideWrapper)
{
    EXPECT_NE(dynamic_cast<CGUIFileSysWrapWin*>(&CGUIFileSysWrap::GetInstance()), nullptr);
    EXPECT_EQ(ToStd(m_kFs.GetDirSeparator()), "\\");
    EXPECT_EQ(ToStd(m_kFs.GetRootPath()), "C:");
}

// Slashes become backslashes, a drive letter is upper-cased and a trailing separator dropped,
// except where the path is only a separator; doubled separators stay doubled, so a//b becomes a,
// two backslashes, b, and a UNC prefix keeps its two backslashes.
TEST_F(FileSysWrapWinTest, PlatformPathTable)
{
    const struct
    {
        const char* pcIn;
        const char* pcOut;
    } akCases[] = {
        {"", ""},
        {"/", "\\"},
        {"\\", "\\"},
        {"c:/data/img/", "C:\\data\\img"},
        {"c:\\data\\img\\", "C:\\data\\img"},
        {"C:\\", "C:"},
        {"d:", "D:"},
        {"a//b", "a\\\\b"},
        {"rel/dir/file.txt", "rel\\dir\\file.txt"},
        {"\\\\server/share/", "\\\\server\\share"},
        {"/abs/x", "\\abs\\x"},
        {"x:/", "X:"},
    };
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(ToStd(m_kFs.MakePlatformPath(rkCase.pcIn)), rkCase.pcOut) << rkCase.pcIn;
    }
}

// Absolute means a drive prefix or a UNC prefix; a leading backslash alone is not. IsDrive holds
// only for C:, the one drive listed, in either case, so D: is absolute but no drive. GetPath
// returns the folder part, normalised when it has separators (c:/x/y.txt gives C:\x), and empty
// when there is none.
TEST_F(FileSysWrapWinTest, AbsoluteDrivesAndDirectoryParts)
{
    const struct
    {
        const char* pcPath;
        bool bAbsolute;
        bool bDrive;
        const char* pcDirectory;
    } akCases[] = {
        {"C:", true, true, "C:"},
        {"c:", true, true, "c:"},
        {"D:", true, false, ""},
        {"C:\\x\\y.txt", true, false, "C:\\x"},
        {"c:/x/y.txt", true, false, "C:\\x"},
        {"\\\\server\\share", true, false, "\\\\server"},
        {"\\x", false, false, ""},
        {"/x", false, false, ""},
        {"file.txt", false, false, ""},
        {"a/b/c", false, false, "a\\b"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcPath);
        EXPECT_EQ(m_kFs.IsStrAbsolute(rkCase.pcPath), rkCase.bAbsolute);
        EXPECT_EQ(m_kFs.IsDrive(rkCase.pcPath), rkCase.bDrive);
        EXPECT_EQ(ToStd(m_kFs.GetPath(rkCase.pcPath)), rkCase.pcDirectory);
    }
    Zov_String kAbsolute;
    EXPECT_TRUE(m_kFs.MakeAbsolutePath("C:\\a\\..\\b", kAbsolute));
    EXPECT_EQ(ToStd(kAbsolute), "C:\\a\\..\\b"); // absolute paths are kept as they are
    // A relative path is resolved against the current path with .. applied: sub\..\f.txt ends as
    // the current path plus \f.txt.
    EXPECT_TRUE(m_kFs.MakeAbsolutePath("sub\\..\\f.txt", kAbsolute));
    EXPECT_EQ(ToStd(kAbsolute), ToStd(m_kFs.GetCurrentPath()) + "\\f.txt");

    Zov_TListDoubleLinked<CGUIDirInfo*>& rkDrives = m_kFs.GetDrives();
    ASSERT_EQ(rkDrives.GetQuantity(), 1u);
    EXPECT_EQ(ToStd((*rkDrives.GetBegin())->GetRawName()), "C:");
    EXPECT_TRUE((*rkDrives.GetBegin())->IsDrive());
    EXPECT_TRUE((*rkDrives.GetBegin())->IsDir());
}

// USERPROFILE wins when set and non-empty; otherwise HOMEDRIVE followed by HOMEPATH; with neither,
// the root C:. The 303-character profile comes back whole.
TEST_F(FileSysWrapWinTest, HomePathTable)
{
    std::string kLong(300, 'h');
    kLong = "C:\\" + kLong;
    const struct
    {
        const char* pcProfile;
        const char* pcDrive;
        const char* pcPath;
        std::string kHome;
    } akCases[] = {
        {"C:\\Users\\me", "D:", "\\users\\x", "C:\\Users\\me"},
        {nullptr, "D:", "\\users\\x", "D:\\users\\x"},
        {"", "D:", "\\users\\x", "D:\\users\\x"},
        {nullptr, nullptr, nullptr, "C:"},
        {kLong.c_str(), nullptr, nullptr, kLong},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kHome);
        // The three guards end with each iteration, so every case starts from the environment the
        // test found.
        CEnv kProfile("USERPROFILE", rkCase.pcProfile);
        CEnv kDrive("HOMEDRIVE", rkCase.pcDrive);
        CEnv kPath("HOMEPATH", rkCase.pcPath);
        EXPECT_EQ(ToStd(m_kFs.GetHomePath()), rkCase.kHome);
    }
}

TEST_F(FileSysWrapWinTest, ExecutableAndCurrentPaths)
{
    // The expected executable path is the folder of /proc/self/exe with its trailing slash, so
    // GetExecutablePath ends in a backslash while GetCurrentPath does not.
    char acExe[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", acExe, sizeof(acExe) - 1), 0);
    std::string kFolder(acExe);
    kFolder.erase(kFolder.find_last_of('/') + 1);
    EXPECT_EQ(ToStd(m_kFs.GetExecutablePath()), ToStd(CScratch::ToWin(kFolder)));

    const std::string kStart = HostCwd();
    EXPECT_EQ(ToStd(m_kFs.GetCurrentPath()), ToStd(CScratch::ToWin(kStart)));

    TestSupport::CTraceCapture kTrace;
    // SetCurrentPath refuses a relative path and a missing folder, each with a trace, and accepts
    // an absolute one with a trailing slash, which it strips; the host's working directory moves
    // with it, so a bare name then resolves inside the scratch folder.
    EXPECT_FALSE(m_kFs.SetCurrentPath("relative\\dir"));
    EXPECT_TRUE(kTrace.Contains("CGUIFileSysWrapWin::SetCurrentPath: Unexpected non-absolute path 'relative\\dir'.\n"));
    EXPECT_FALSE(m_kFs.SetCurrentPath(m_kScratch.Win("missing")));
    EXPECT_TRUE(kTrace.Contains("CGUIFileSysWrapWin::SetCurrentPath: Could not set the current working directory"));

    ASSERT_TRUE(m_kFs.SetCurrentPath(m_kScratch.Win() + "/"));
    EXPECT_EQ(ToStd(m_kFs.GetCurrentPath()), ToStd(m_kScratch.Win()));
    EXPECT_EQ(HostCwd(), m_kScratch.Host());
    m_kScratch.Write("here.txt", "x");
    EXPECT_TRUE(m_kFs.CheckIfFileExists("here.txt"));
    // Restores the starting directory so later tests find the working directory they began with.
    ASSERT_EQ(chdir(kStart.c_str()), 0);
}

TEST_F(FileSysWrapWinTest, FileQueriesAndRemoval)
{
    m_kScratch.Write("data.bin", "0123456789");
    m_kScratch.MakeDir("dir");
    m_kScratch.SetTime("data.bin", 1700000000);
    const Zov_String kFile = m_kScratch.Win("data.bin");
    const Zov_String kDir = m_kScratch.Win("dir");

    EXPECT_TRUE(m_kFs.CheckIfFileOrDirectoryExists(kFile));
    EXPECT_TRUE(m_kFs.CheckIfFileExists(kFile));
    EXPECT_FALSE(m_kFs.CheckIfDirectoryExists(kFile));
    EXPECT_TRUE(m_kFs.CheckIfDirectoryExists(kDir));
    EXPECT_FALSE(m_kFs.CheckIfFileExists(kDir));
    EXPECT_FALSE(m_kFs.CheckIfFileOrDirectoryExists(m_kScratch.Win("none")));
    // Size in bytes and modification time in Unix seconds, matching what SetTime wrote; both are
    // -1 for a missing path.
    EXPECT_EQ(m_kFs.GetFileSize(kFile), 10);
    EXPECT_EQ(m_kFs.GetFileDateTime(kFile), 1700000000);
    EXPECT_EQ(m_kFs.GetFileSize(m_kScratch.Win("none")), -1);
    EXPECT_EQ(m_kFs.GetFileDateTime(m_kScratch.Win("none")), -1);

    // Opened from its Windows path (backslashes, drive) through the wide open.
    Zov_File* pkFile = m_kFs.OpenPlatformFile(kFile, FS_READACCESS);
    ASSERT_NE(pkFile, nullptr);
    ASSERT_TRUE(pkFile->IsOpen());
    unsigned char aubBytes[4] = {};
    EXPECT_EQ(pkFile->Read8(aubBytes, 4), 4u);
    EXPECT_EQ(std::string(aubBytes, aubBytes + 4), "0123");
    delete pkFile;

    // RemoveFile fails on a folder and on a missing path, leaving the folder in place; only a real
    // file is removed.
    EXPECT_FALSE(m_kFs.RemoveFile(kDir));
    EXPECT_TRUE(m_kScratch.Exists("dir"));
    EXPECT_FALSE(m_kFs.RemoveFile(m_kScratch.Win("none")));
    EXPECT_TRUE(m_kFs.RemoveFile(kFile));
    EXPECT_FALSE(m_kScratch.Exists("data.bin"));
}

TEST_F(FileSysWrapWinTest, SizesAreSixtyFourBits)
{
    const int iFile = open(m_kScratch.Host("big.bin").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(iFile, 0);
    const long long llSize = 5LL << 30;
    // 5 << 30 is 5368709120, beyond 32 bits; GetFileSize returns it whole as a 64-bit value.
    ASSERT_EQ(ftruncate(iFile, llSize), 0); // sparse: no blocks written
    close(iFile);
    EXPECT_EQ(m_kFs.GetFileSize(m_kScratch.Win("big.bin")), llSize);
}

// CpFile takes source, destination, then a flag that allows overwriting an existing target and one
// that forces the copy, as the cases below show.
TEST_F(FileSysWrapWinTest, CopyCases)
{
    m_kScratch.Write("a.txt", "alpha");
    m_kScratch.MakeDir("into");
    m_kScratch.MakeDir("sub");
    TestSupport::CTraceCapture kTrace;

    // To a new name, and into a folder under the source's name.
    EXPECT_TRUE(m_kFs.CpFile(m_kScratch.Win("a.txt"), m_kScratch.Win("b.txt"), false, true));
    EXPECT_EQ(m_kScratch.Read("b.txt"), "alpha");
    // A folder as destination receives the file under the source's name, into/a.txt.
    EXPECT_TRUE(m_kFs.CpFile(m_kScratch.Win("a.txt"), m_kScratch.Win("into"), false, true));
    EXPECT_EQ(m_kScratch.Read("into/a.txt"), "alpha");

    // Onto itself: by its own name, through "..", through a hard link and a
    // symbolic link. The file keeps its content.
    ASSERT_EQ(link(m_kScratch.Host("a.txt").c_str(), m_kScratch.Host("hard.txt").c_str()), 0);
    ASSERT_EQ(symlink(m_kScratch.Host("a.txt").c_str(), m_kScratch.Host("soft.txt").c_str()), 0);
    // The same-file check sees through .., a hard link and a symbolic link, so each of the four
    // names fails with the trace and a.txt keeps its five bytes each time.
    for (const char* pcSame : {"a.txt", "sub/../a.txt", "hard.txt", "soft.txt"})
    {
        SCOPED_TRACE(pcSame);
        kTrace.m_kLines.clear();
        EXPECT_FALSE(m_kFs.CpFile(m_kScratch.Win("a.txt"), m_kScratch.Win(pcSame), true, true));
        EXPECT_TRUE(kTrace.Contains(
            "CGUIFileSysWrapWin::CpFile: The source file and the destination file must not be the same"));
        EXPECT_EQ(m_kScratch.Read("a.txt"), "alpha");
    }

    // Without force, a target of the same time and size counts as copied.
    m_kScratch.Write("c.txt", "gamma");
    m_kScratch.SetTime("a.txt", 1600000000);
    m_kScratch.SetTime("c.txt", 1600000000);
    // a.txt and c.txt are both 5 bytes with time 1600000000, so without force the copy is skipped
    // yet reported as done; with force, c.txt gets alpha.
    EXPECT_TRUE(m_kFs.CpFile(m_kScratch.Win("a.txt"), m_kScratch.Win("c.txt"), true, false));
    EXPECT_EQ(m_kScratch.Read("c.txt"), "gamma");
    EXPECT_TRUE(m_kFs.CpFile(m_kScratch.Win("a.txt"), m_kScratch.Win("c.txt"), true, true));
    EXPECT_EQ(m_kScratch.Read("c.txt"), "alpha");

    // An existing target without overwrite.
    m_kScratch.Write("d.txt", "delta");
    kTrace.m_kLines.clear();
    // Overwrite false with an existing d.txt fails with a trace naming both Windows paths, and
    // d.txt keeps delta.
    EXPECT_FALSE(m_kFs.CpFile(m_kScratch.Win("a.txt"), m_kScratch.Win("d.txt"), false, true));
    EXPECT_TRUE(kTrace.Contains("CGUIFileSysWrapWin::CpFile: Error while copying file from \"" +
                                ToStd(m_kScratch.Win("a.txt")) + "\" to \"" + ToStd(m_kScratch.Win("d.txt")) +
                                "\".\n"));
    EXPECT_EQ(m_kScratch.Read("d.txt"), "delta");

    // An empty source or destination is refused, each with its own trace line.
    EXPECT_FALSE(m_kFs.CpFile("", m_kScratch.Win("x"), true, true));
    EXPECT_TRUE(kTrace.Contains("CGUIFileSysWrapWin::CpFile: The source file must not be empty.\n"));
    EXPECT_FALSE(m_kFs.CpFile(m_kScratch.Win("a.txt"), "", true, true));
    EXPECT_TRUE(kTrace.Contains("CGUIFileSysWrapWin::CpFile: The destination must not be empty.\n"));
}

TEST_F(FileSysWrapWinTest, StandInPathRules)
{
    m_kScratch.Write("x.txt", "x");
    // Maps C: to the scratch folder; all six results are taken first so the mapping is reset
    // before any check, and the last one runs with C: as the host's / again.
    SimWin32_TestSetDriveRoot(m_kScratch.Host().c_str());
    // A rooted path without a drive resolves on C: and forward slashes are accepted, while another
    // letter case, another drive or a UNC server name find nothing.
    const bool abSeen[] = {
        m_kFs.CheckIfFileExists("C:\\x.txt"), m_kFs.CheckIfFileExists("c:/x.txt"),
        m_kFs.CheckIfFileExists("\\x.txt"),   m_kFs.CheckIfFileExists("C:\\X.TXT"),
        m_kFs.CheckIfFileExists("D:\\x.txt"), m_kFs.CheckIfFileExists("\\\\server\\x.txt"),
    };
    SimWin32_TestSetDriveRoot(nullptr);
    EXPECT_TRUE(abSeen[0]);
    EXPECT_TRUE(abSeen[1]);
    EXPECT_TRUE(abSeen[2]);
    EXPECT_FALSE(abSeen[3]); // names are case-sensitive here
    EXPECT_FALSE(abSeen[4]);
    EXPECT_FALSE(abSeen[5]);
    EXPECT_TRUE(m_kFs.CheckIfFileExists(m_kScratch.Win("x.txt")));
}

TEST_F(FileSysWrapWinTest, FoldersAreNeverOpenedAsFiles)
{
    // As on Windows, the C runtime's open refuses a folder with EACCES, for
    // reading and for writing.
    m_kScratch.MakeDir("dir");
    const Zov_String kDir = m_kScratch.Win("dir");
    // _wfsopen takes the path as UTF-16, so the string's internal UTF-16 buffer is passed as
    // char16_t.
    const char16_t* pcDir = reinterpret_cast<const char16_t*>(kDir.GetInternalUTF16());
    for (const char16_t* pcMode : {u"rb", u"wb", u"r+b"})
    {
        errno = 0;
        EXPECT_EQ(nullptr, _wfsopen(pcDir, pcMode, _SH_DENYNO));
        EXPECT_EQ(EACCES, errno);
    }
    // A FIFO would block the open until a writer comes: refused the same way.
    ASSERT_EQ(0, mkfifo(m_kScratch.Host("pipe").c_str(), 0600));
    const Zov_String kPipe = m_kScratch.Win("pipe");
    for (const char16_t* pcMode : {u"rb", u"wb"})
    {
        errno = 0;
        EXPECT_EQ(nullptr, _wfsopen(reinterpret_cast<const char16_t*>(kPipe.GetInternalUTF16()), pcMode, _SH_DENYNO));
        EXPECT_EQ(EACCES, errno);
    }
    // OpenPlatformFile still returns an object for a folder, only not open, so callers check
    // IsOpen as well as nullptr.
    Zov_File* pkFolder = m_kFs.OpenPlatformFile(kDir, FS_READACCESS);
    ASSERT_NE(nullptr, pkFolder);
    EXPECT_FALSE(pkFolder->IsOpen());
    delete pkFolder;

    // The resource file handler names what it refuses: folders (also "."
    // below its prefix) and a file whose size does not fit 32 bits.
    m_kScratch.Write("data.bin", "0123456789");
    const int iBig = open(m_kScratch.Host("big.bin").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(iBig, 0);
    ASSERT_EQ(ftruncate(iBig, 5LL << 30), 0); // sparse: no blocks written
    close(iBig);
    TestSupport::CTraceCapture kTrace;
    CGUIResourceFileHandler kHandler;
    kHandler.SetResourcePathPrefix(m_kScratch.Win());
    // The expected messages use the prefix as the handler reports it, not as it was set.
    const std::string kPrefix = ToStd(kHandler.GetResourcePathPrefix());
    for (const char* pcName : {".", "dir"})
    {
        SCOPED_TRACE(pcName);
        EXPECT_EQ(nullptr, kHandler.Open(Zov_String(pcName), CGUIResourceFileHandler::BUFFERING_ALWAYS));
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIResourceFileHandler::Open: '" + kPrefix + pcName +
                                    "' is a folder, not a file.\n"));
    }
    EXPECT_EQ(nullptr, kHandler.Open(Zov_String("big.bin"), CGUIResourceFileHandler::BUFFERING_ALWAYS));
    // The logged size is the low 32 bits of 5 << 30: 5 x 2^30 mod 2^32 = 2^30 = 1073741824.
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIResourceFileHandler::Open: '" + kPrefix +
                                "big.bin' is no regular file (size 1073741824).\n"));
    Zov_File* pkFile = kHandler.Open(Zov_String("data.bin"), CGUIResourceFileHandler::BUFFERING_ALWAYS);
    ASSERT_NE(nullptr, pkFile);
    EXPECT_EQ(10u, pkFile->GetFilesize());
    // Close returns true for a file the handler opened, and the open count is back to 0.
    EXPECT_TRUE(kHandler.Close(pkFile));
    EXPECT_EQ(0u, kHandler.GetOpenFileCount());
}

TEST_F(FileSysWrapWinTest, StandInShareModesGuardWriters)
{
    // A writer that denies others writing holds the file while it is open:
    // another writer is refused as on Windows (EACCES, a sharing violation)
    // before anything is truncated; readers are not refused.
    m_kScratch.Write("log.txt", "kept");
    const Zov_String kName = m_kScratch.Win("log.txt");
    const char16_t* pcName = reinterpret_cast<const char16_t*>(kName.GetInternalUTF16());
    // The holder opens for append and denies others writing; it stays open through all the refused
    // attempts below.
    FILE* pkHolder = _wfsopen(pcName, u"ab", _SH_DENYWR);
    ASSERT_NE(nullptr, pkHolder);
    // Every write mode is refused under either share mode, with errno EACCES and last error
    // ERROR_SHARING_VIOLATION; SetLastError and errno are reset first so a stale value cannot
    // pass.
    for (const char16_t* pcMode : {u"wb", u"ab", u"r+b"})
    {
        for (int iShare : {_SH_DENYNO, _SH_DENYWR})
        {
            SetLastError(ERROR_SUCCESS);
            errno = 0;
            EXPECT_EQ(nullptr, _wfsopen(pcName, pcMode, iShare));
            EXPECT_EQ(EACCES, errno);
            EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
        }
    }
    FILE* pkReader = _wfsopen(pcName, u"rb", _SH_DENYNO);
    ASSERT_NE(nullptr, pkReader);
    char acText[8] = {};
    // Reading back kept shows that none of the refused wb opens truncated the file; the zeroed
    // buffer keeps the four bytes terminated for EXPECT_STREQ.
    EXPECT_EQ(4u, fread(acText, 1, sizeof acText, pkReader));
    EXPECT_STREQ("kept", acText);
    fclose(pkReader);
    fclose(pkHolder);
    // Released with the close. Writers that share can write together, and
    // one that would deny them writing is refused while they do.
    FILE* pkFirst = _wfsopen(pcName, u"wb", _SH_DENYNO);
    ASSERT_NE(nullptr, pkFirst);
    FILE* pkSecond = _wfsopen(pcName, u"ab", _SH_DENYNO);
    EXPECT_NE(nullptr, pkSecond);
    SetLastError(ERROR_SUCCESS);
    // While two sharing writers hold the file, a writer asking to deny writes is refused; once
    // both close, the same request succeeds.
    EXPECT_EQ(nullptr, _wfsopen(pcName, u"wb", _SH_DENYWR));
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
    if (pkSecond != nullptr) fclose(pkSecond);
    fclose(pkFirst);
    FILE* pkAlone = _wfsopen(pcName, u"wb", _SH_DENYWR);
    EXPECT_NE(nullptr, pkAlone);
    if (pkAlone != nullptr) fclose(pkAlone);
}

namespace
{
/// The names a directory search of the stand-in finds for a pattern in the
/// folder, in the order it reports them.
std::vector<std::string> StandInSearch(const CScratch& rkScratch, const std::string& kPattern)
{
    // The pattern becomes a Windows path inside the scratch folder and is searched with the wide
    // find calls.
    const Zov_String kPath = rkScratch.Win(kPattern);
    std::vector<std::string> kNames;
    WIN32_FIND_DATAW kData;
    const HANDLE hFind = FindFirstFileW(reinterpret_cast<LPCWSTR>(kPath.GetInternalUTF16()), &kData);
    // No match gives INVALID_HANDLE_VALUE and an empty list, with nothing to close.
    if (hFind == INVALID_HANDLE_VALUE)
    {
        return kNames;
    }
    // A do-while loop, because FindFirstFileW already filled kData with the first name;
    // FindNextFileW returns false after the last one.
    do
    {
        Zov_String kName;
        kName.FromUTF16(reinterpret_cast<const unsigned short*>(kData.cFileName));
        kNames.push_back(ToStd(kName));
    } while (FindNextFileW(hFind, &kData));
    FindClose(hFind);
    return kNames;
}
} // namespace

TEST_F(FileSysWrapWinTest, StandInWildcardsMatchInStepsOfNameTimesPattern)
{
    const std::string kLong(60, 'a');
    const std::vector<std::string> kFiles = {"a", "ab", "abc", "ba", "a.b.c", "aXbYbZc", kLong};
    for (const std::string& rkName : kFiles) m_kScratch.Write(rkName, "");
    const std::string kStars(40, '*');
    const struct
    {
        std::string kPattern;
        std::vector<std::string> kFound; // in byte order, "." and ".." included
    } akCases[] = {
        {"a*", {"a", "a.b.c", "aXbYbZc", kLong, "ab", "abc"}},
        {"a*b*c", {"a.b.c", "aXbYbZc", "abc"}},
        {"*b*b*", {"aXbYbZc"}},
        {"?b*", {"ab", "abc"}},
        {"*a", {"a", kLong, "ba"}},
        {"??", {"..", "ab", "ba"}},
        {"a**?", {"a.b.c", "aXbYbZc", kLong, "ab", "abc"}},
        {kStars, {".", "..", "a", "a.b.c", "aXbYbZc", kLong, "ab", "abc", "ba"}},
        {kStars + "b", {"ab"}},
        {kStars + "c" + kStars + "x", {}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kPattern);
        // The first call empties the step counter so the second returns only this search's steps.
        SimWin32_TestTakeMatchSteps();
        EXPECT_EQ(StandInSearch(m_kScratch, rkCase.kPattern), rkCase.kFound);
        // Every name of the folder is tried once: the work stays within
        // name x pattern, however the stars lie.
        unsigned long long ullBound = 0;
        // Each name costs at most (length + 1) x (pattern length + 1) steps, with . and .. adding
        // 2 and 3; for a* the bound is (87 + 5) x 3 = 276, and forty stars must stay within the
        // same product.
        for (const std::string& rkName : kFiles) ullBound += (rkName.size() + 1) * (rkCase.kPattern.size() + 1);
        ullBound += (1 + 1 + 2 + 1) * (rkCase.kPattern.size() + 1); // "." and ".."
        EXPECT_LE(SimWin32_TestTakeMatchSteps(), ullBound);
    }
}

TEST_F(FileSysWrapWinTest, NamesWithWildcardsAreNeverFound)
{
    m_kScratch.Write("ab", "x");
    m_kScratch.MakeDir("b");
    SimWin32_TestTakeMatchSteps();
    // Read as patterns, some of these names would match existing entries (a* matches ab, ? matches
    // the folder b), yet all three checks say no.
    for (const std::string& rkName : {std::string("a*"), std::string("?"), std::string("*"), std::string("?b"),
                                      std::string("*.*"), std::string(40, '*')})
    {
        SCOPED_TRACE(rkName);
        const Zov_String kPath = m_kScratch.Win(rkName);
        EXPECT_FALSE(m_kFs.CheckIfFileOrDirectoryExists(kPath));
        EXPECT_FALSE(m_kFs.CheckIfFileExists(kPath));
        EXPECT_FALSE(m_kFs.CheckIfDirectoryExists(kPath));
    }
    // Answered without a search.
    EXPECT_EQ(0u, SimWin32_TestTakeMatchSteps());
    EXPECT_TRUE(m_kFs.CheckIfFileExists(m_kScratch.Win("ab")));
    EXPECT_TRUE(m_kFs.CheckIfDirectoryExists(m_kScratch.Win("b")));

    // A resource name reaches the same check: "?" is no folder, "a*" opens
    // no other file.
    TestSupport::CTraceCapture kTrace;
    CGUIResourceFileHandler kHandler;
    kHandler.SetResourcePathPrefix(m_kScratch.Win());
    // Through the resource handler, ? is not reported as a folder and a* does not open ab; both
    // give nullptr.
    EXPECT_EQ(nullptr, kHandler.Open(Zov_String("?"), CGUIResourceFileHandler::BUFFERING_ALWAYS));
    EXPECT_EQ(nullptr, kHandler.Open(Zov_String("a*"), CGUIResourceFileHandler::BUFFERING_ALWAYS));
    EXPECT_FALSE(kTrace.Contains("is a folder, not a file"));
}
