// Directory listings of the desktop file system on a scratch tree: name
// filters, filter flags, sort orders, entry attributes, and removals that
// never reach through a symbolic link.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIDirectoryWin.h"
#include "GUIFileSysWrap.h"
#include "TraceCapture.h"
#include "test_filesys_support.h"

namespace
{
using FileSysTest::CScratch;
using TestSupport::ToStd;

// Walks the nodes from GetBegin in list order, so the tests compare the listing's own order, not a
// sorted copy.
std::vector<std::string> Names(const CGUIDirInfo::DirInfoPtrList_t& rkList)
{
    std::vector<std::string> kNames;
    for (ListNode<CGUIDirInfo*>* pkNode = rkList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        kNames.push_back(ToStd(pkNode->m_tValue->GetName()));
    }
    return kNames;
}

// Linear search for the first entry whose name equals kName exactly; nullptr when none matches.
const CGUIDirInfo* DirectoryListingFind(const CGUIDirectory& rkDir, const std::string& kName)
{
    for (ListNode<CGUIDirInfo*>* pkNode = rkDir.GetEntries().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (ToStd(pkNode->m_tValue->GetName()) == kName) return pkNode->m_tValue;
    }
    return nullptr;
}

typedef std::vector<std::string> Names_t;

/// d/ with: a.dat (10 bytes), b.txt (3), c (1, no dot), .hidden (2),
/// short.lnk (4), flink -> a.dat, sub1/, sub2/ (with one file), dirlink ->
/// the folder "outside" next to d, which holds keep.txt.
class DirectoryListingTest : public ::testing::Test
{
protected:
    // outside is a sibling of d, so a listing of d reaches keep.txt only through dirlink, which
    // the removal test relies on to show that links are not followed.
    void SetUp() override
    {
        m_kScratch.MakeDir("d");
        m_kScratch.MakeDir("outside");
        m_kScratch.Write("outside/keep.txt", "keep");
        m_kScratch.Write("d/a.dat", "0123456789");
        m_kScratch.Write("d/b.txt", "bbb");
        m_kScratch.Write("d/c", "c");
        m_kScratch.Write("d/.hidden", "hh");
        m_kScratch.Write("d/short.lnk", "link");
        m_kScratch.MakeDir("d/sub1");
        m_kScratch.MakeDir("d/sub2");
        m_kScratch.Write("d/sub2/in.txt", "in");
        // Both links point at absolute host paths; a failed ASSERT here ends SetUp, and gtest then
        // skips the test body.
        ASSERT_EQ(symlink(m_kScratch.Host("d/a.dat").c_str(), m_kScratch.Host("d/flink").c_str()), 0);
        ASSERT_EQ(symlink(m_kScratch.Host("outside").c_str(), m_kScratch.Host("d/dirlink").c_str()), 0);
    }

    // Filters are added in the given order; SetAscending comes before Update because Update is
    // what fills the entries, and a fresh listing is stale until then, as the first test checks.
    std::unique_ptr<CGUIDirectory> List(const std::vector<std::string>& kFilters, unsigned int uiFlags,
                                        CGUIDirectory::SortFlag_t eSort = CGUIDirectory::NAME, bool bAscending = true)
    {
        CGUIDirectory::StringList_t kList;
        for (const std::string& rkFilter : kFilters) kList.AddAtEnd(Zov_String(rkFilter.c_str()));
        std::unique_ptr<CGUIDirectory> pkDir(
            CGUIFileSysWrap::GetInstance().DirAlloc(m_kScratch.Win("d"), kList, uiFlags, eSort, true));
        pkDir->SetAscending(bAscending);
        pkDir->Update();
        return pkDir;
    }

    CScratch m_kScratch;
};
} // namespace

// A single empty filter string matches every name except . and .., with directories listed apart
// from files: dirlink counts as a directory and flink as a file, 3 + 6 = 9 entries.
TEST_F(DirectoryListingTest, EmptyFilterListsEverythingButTheDotEntries)
{
    std::unique_ptr<CGUIDirectory> pkDir(CGUIFileSysWrap::GetInstance().DirAlloc(m_kScratch.Win("d"), ""));
    EXPECT_TRUE(pkDir->IsStale());
    pkDir->Update();
    EXPECT_FALSE(pkDir->IsStale());
    EXPECT_EQ(Names(pkDir->GetDirectories()), (Names_t{"dirlink", "sub1", "sub2"}));
    EXPECT_EQ(Names(pkDir->GetFiles()), (Names_t{".hidden", "a.dat", "b.txt", "c", "flink", "short.lnk"}));
    EXPECT_EQ(pkDir->GetEntries().GetQuantity(), 9u);

    pkDir->SetIncludeDotEntries(true);
    pkDir->Update();
    EXPECT_EQ(Names(pkDir->GetDirectories()), (Names_t{".", "..", "dirlink", "sub1", "sub2"}));

    // Not there: empty lists, and it stays stale.
    std::unique_ptr<CGUIDirectory> pkMissing(CGUIFileSysWrap::GetInstance().DirAlloc(m_kScratch.Win("none"), ""));
    // Update on a missing folder leaves the lists empty and does not clear the stale mark.
    pkMissing->Update();
    EXPECT_FALSE(pkMissing->Exists());
    EXPECT_TRUE(pkMissing->GetEntries().IsEmpty());
    EXPECT_TRUE(pkMissing->IsStale());
}

// b.txt matches all three filters yet appears once. The result keeps directories before files
// whatever the filter order, and an empty string inside a list adds nothing, unlike the lone empty
// filter above.
TEST_F(DirectoryListingTest, NameFiltersListAnEntryOnce)
{
    EXPECT_EQ(Names(List({"*.txt", "b*", "?.txt"}, CGUIDirectory::ALL)->GetEntries()), (Names_t{"b.txt"}));
    EXPECT_EQ(Names(List({"*.dat", "", "sub*"}, CGUIDirectory::ALL)->GetEntries()),
              (Names_t{"sub1", "sub2", "a.dat"}));
    EXPECT_TRUE(List({"*.none"}, CGUIDirectory::ALL)->GetEntries().IsEmpty());
}

// Without SYMLINK, the link to a file and short.lnk, a plain file whose suffix is .lnk, are left
// out while dirlink still counts as a directory; NOSYMLINK drops dirlink too. HIDDEN gives only
// .hidden, and no entry here is a system one.
TEST_F(DirectoryListingTest, FilterFlagTable)
{
    const struct
    {
        const char* pcName;
        unsigned int uiFlags;
        Names_t kDirectories;
        Names_t kFiles;
    } akCases[] = {
        {"directories and files", CGUIDirectory::DIRECTORIES | CGUIDirectory::FILES,
         {"dirlink", "sub1", "sub2"}, {".hidden", "a.dat", "b.txt", "c"}},
        {"everything", CGUIDirectory::DIRECTORIES | CGUIDirectory::FILES | CGUIDirectory::SYMLINK,
         {"dirlink", "sub1", "sub2"}, {".hidden", "a.dat", "b.txt", "c", "flink", "short.lnk"}},
        {"files only", CGUIDirectory::FILES, {}, {".hidden", "a.dat", "b.txt", "c"}},
        {"links only", CGUIDirectory::SYMLINK, {"dirlink"}, {"flink", "short.lnk"}},
        {"no links", CGUIDirectory::NOSYMLINK, {"sub1", "sub2"}, {".hidden", "a.dat", "b.txt", "c"}},
        {"hidden", CGUIDirectory::HIDDEN, {}, {".hidden"}},
        {"system", CGUIDirectory::SYSTEM, {}, {}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        std::unique_ptr<CGUIDirectory> pkDir = List({}, rkCase.uiFlags);
        EXPECT_EQ(Names(pkDir->GetDirectories()), rkCase.kDirectories);
        EXPECT_EQ(Names(pkDir->GetFiles()), rkCase.kFiles);
    }

    // Writable and executable come from the owner's permissions.
    chmod(m_kScratch.Host("d/b.txt").c_str(), 0444);
    chmod(m_kScratch.Host("d/c").c_str(), 0755);
    EXPECT_EQ(Names(List({}, CGUIDirectory::EXECUTABLE)->GetFiles()), (Names_t{"c"}));
    EXPECT_EQ(Names(List({"*.*"}, CGUIDirectory::FILES | CGUIDirectory::WRITABLE)->GetFiles()),
              (Names_t{".hidden", "a.dat", "b.txt", "c", "flink", "short.lnk"}));
    EXPECT_EQ(Names(List({"*.txt", "*.dat"}, CGUIDirectory::WRITABLE)->GetFiles()), (Names_t{"a.dat"}));
}

TEST_F(DirectoryListingTest, SortOrders)
{
    // Seconds past the same base: b.txt 100, c 200, a.dat 300, sub2 400, sub1 500, so time order
    // differs from name order.
    m_kScratch.SetTime("d/a.dat", 1500000300);
    m_kScratch.SetTime("d/b.txt", 1500000100);
    m_kScratch.SetTime("d/c", 1500000200);
    m_kScratch.SetTime("d/sub1", 1500000500);
    m_kScratch.SetTime("d/sub2", 1500000400);
    const std::vector<std::string> kPlain = {"a.dat", "b.txt", "c"};
    const struct
    {
        const char* pcName;
        CGUIDirectory::SortFlag_t eSort;
        bool bAscending;
        Names_t kEntries;
    } akCases[] = {
        {"name", CGUIDirectory::NAME, true, {"sub1", "sub2", "a.dat", "b.txt", "c"}},
        {"name descending", CGUIDirectory::NAME, false, {"c", "b.txt", "a.dat", "sub2", "sub1"}},
        {"time: oldest first", CGUIDirectory::TIME, true, {"sub2", "sub1", "b.txt", "c", "a.dat"}},
        {"time: newest first, files first", CGUIDirectory::TIME, false, {"a.dat", "c", "b.txt", "sub1", "sub2"}},
        {"size", CGUIDirectory::SIZE, true, {"sub1", "sub2", "c", "b.txt", "a.dat"}},
        {"type", CGUIDirectory::TYPE, true, {"sub1", "sub2", "c", "a.dat", "b.txt"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // Ascending orders keep directories first and sort each group: by time sub2, sub1, then
        // b.txt, c, a.dat; by size c (1), b.txt (3), a.dat (10); by type the suffix decides, empty
        // for c before dat before txt. Descending reverses the whole list, files first.
        std::unique_ptr<CGUIDirectory> pkDir =
            List({"sub*", "a.dat", "b.txt", "c"}, CGUIDirectory::ALL, rkCase.eSort, rkCase.bAscending);
        EXPECT_EQ(Names(pkDir->GetEntries()), rkCase.kEntries);
    }
}

TEST_F(DirectoryListingTest, EntryAttributes)
{
    // 5 << 30 bytes made by ftruncate, so no data is written; the size needs more than 32 bits.
    const int iFile = open(m_kScratch.Host("d/big.bin").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(iFile, 0);
    ASSERT_EQ(ftruncate(iFile, 5LL << 30), 0);
    close(iFile);
    m_kScratch.SetTime("d/b.txt", 1700000000); // 2023-11-14 22:13:20 UTC, a Tuesday
    std::unique_ptr<CGUIDirectory> pkDir = List({}, CGUIDirectory::ALL);

    const CGUIDirInfo* pkBig = DirectoryListingFind(*pkDir, "big.bin");
    ASSERT_NE(pkBig, nullptr);
    EXPECT_EQ(pkBig->GetSize(), 5ull << 30);
    EXPECT_TRUE(pkBig->IsFile());

    const CGUIDirInfo* pkText = DirectoryListingFind(*pkDir, "b.txt");
    ASSERT_NE(pkText, nullptr);
    EXPECT_EQ(ToStd(pkText->GetSuffix()), "txt");
    // The full path joins the directory and the name with a backslash; GetDirectory ends without a
    // separator.
    EXPECT_EQ(ToStd(pkText->GetFullPath()), ToStd(m_kScratch.Win("d\\b.txt")));
    EXPECT_EQ(ToStd(pkText->GetDirectory()), ToStd(m_kScratch.Win("d")));
    const CGUIDirInfo::DateTime_t kTime = pkText->GetModificationTime();
    EXPECT_EQ(kTime.iYear, 2023);
    EXPECT_EQ(kTime.iMonth, 11);
    EXPECT_EQ(kTime.iDay, 14);
    EXPECT_EQ(kTime.iHour, 22);
    EXPECT_EQ(kTime.iMinute, 13);
    EXPECT_EQ(kTime.iSecond, 20);
    EXPECT_EQ(kTime.iDayOfWeek, 2);
    // A FILETIME counts 100-ns ticks since 1601; 11644473600 is the seconds from 1601 to 1970, and
    // the 64-bit count is split into its high and low 32-bit words. iDayOfWeek counts from Sunday
    // as 0, so Tuesday is 2.
    const unsigned long long ullTicks = (1700000000ull + 11644473600ull) * 10000000ull;
    EXPECT_EQ(static_cast<unsigned int>(kTime.iFileTimeHigh), static_cast<unsigned int>(ullTicks >> 32));
    EXPECT_EQ(static_cast<unsigned int>(kTime.iFileTimeLow), static_cast<unsigned int>(ullTicks));

    const CGUIDirInfo* pkLink = DirectoryListingFind(*pkDir, "dirlink");
    ASSERT_NE(pkLink, nullptr);
    EXPECT_TRUE(pkLink->IsSymLink());
    EXPECT_TRUE(pkLink->IsDir());
    EXPECT_FALSE(pkLink->IsFile());
    EXPECT_TRUE(DirectoryListingFind(*pkDir, ".hidden")->IsHidden());
    EXPECT_TRUE(DirectoryListingFind(*pkDir, "sub1")->IsDir());

    // An entry that has gone.
    CGUIDirInfoWin kGone(m_kScratch.Win("d\\gone.txt"));
    // The capture exists before IsDir runs so it catches the message, which names the full Windows
    // path of the missing entry.
    TestSupport::CTraceCapture kTrace;
    EXPECT_FALSE(kGone.Exists());
    EXPECT_FALSE(kGone.IsDir());
    EXPECT_TRUE(kTrace.Contains("CGUIDirInfoWin::IsDir: The given file " + ToStd(m_kScratch.Win("d\\gone.txt")) +
                                " may not exist.\n"));
    EXPECT_EQ(kGone.GetSize(), 0u);
    // An entry without a time gives iYear and iDayOfWeek -1, and a file time whose high word is 0
    // while the low word is -1; the check on .. below compares iYear with -1.
    const CGUIDirInfo::DateTime_t kNone = kGone.GetCreationTime();
    EXPECT_EQ(kNone.iFileTimeHigh, 0);
    EXPECT_EQ(kNone.iFileTimeLow, -1);
    EXPECT_EQ(kNone.iYear, -1);
    EXPECT_EQ(kNone.iDayOfWeek, -1);

    // ".." of a subdirectory: the parent's times.
    CGUIDirInfoWin kUp(m_kScratch.Win("d\\sub1\\.."));
    EXPECT_TRUE(kUp.Exists());
    EXPECT_TRUE(kUp.IsDir());
    EXPECT_TRUE(kUp.IsHidden());
    EXPECT_EQ(kUp.GetSize(), 0u);
    EXPECT_NE(kUp.GetModificationTime().iYear, -1);
}

TEST_F(DirectoryListingTest, ChangesMarkTheListingStale)
{
    std::unique_ptr<CGUIDirectory> pkDir = List({}, CGUIDirectory::ALL);
    TestSupport::CTraceCapture kTrace;
    // Each successful change marks the listing stale; the entries themselves change only at the
    // Update further down.
    EXPECT_TRUE(pkDir->CreateSubDir("made"));
    EXPECT_TRUE(pkDir->IsStale());
    EXPECT_FALSE(pkDir->CreateSubDir("made"));
    EXPECT_TRUE(kTrace.Contains(
        "CGUIDirectoryWin::CreateSubDir: Could not create the directory made. The directory already exists.\n"));
    // CreateSubDir makes one level only: a path whose parents are missing fails with a trace.
    EXPECT_FALSE(pkDir->CreateSubDir("no\\such\\made"));
    EXPECT_TRUE(kTrace.Contains(
        "CGUIDirectoryWin::CreateSubDir: Could not create the directory no\\such\\made. The path can not be found.\n"));

    // Rename refuses an existing target and RemoveFile refuses a folder; after Update, renamed.txt
    // and made appear, b.txt and c are gone, and directories still precede files.
    EXPECT_TRUE(pkDir->Rename("b.txt", "renamed.txt"));
    EXPECT_FALSE(pkDir->Rename("c", "renamed.txt")); // the target exists
    EXPECT_TRUE(pkDir->RemoveFile("c"));
    EXPECT_FALSE(pkDir->RemoveFile("sub1"));
    pkDir->Update();
    EXPECT_EQ(Names(pkDir->GetEntries()),
              (Names_t{"dirlink", "made", "sub1", "sub2", ".hidden", "a.dat", "flink", "renamed.txt", "short.lnk"}));
}

// sub2 now holds a nested folder, a link to outside inside it and a link to outside/keep.txt, so a
// recursive removal that followed links would reach outside.
TEST_F(DirectoryListingTest, RecursiveRemovalLeavesLinkedFoldersIntact)
{
    m_kScratch.MakeDir("d/sub2/deeper");
    m_kScratch.Write("d/sub2/deeper/x.txt", "x");
    ASSERT_EQ(symlink(m_kScratch.Host("outside").c_str(), m_kScratch.Host("d/sub2/deeper/away").c_str()), 0);
    ASSERT_EQ(symlink(m_kScratch.Host("outside/keep.txt").c_str(), m_kScratch.Host("d/sub2/keeplink").c_str()), 0);
    std::unique_ptr<CGUIDirectory> pkDir = List({}, CGUIDirectory::ALL);

    // A non-recursive removal of a non-empty folder fails and leaves its content; the recursive
    // one deletes the links themselves, and keep.txt still reads keep below.
    EXPECT_FALSE(pkDir->RemoveSubDir("sub2", false));
    EXPECT_TRUE(m_kScratch.Exists("d/sub2/in.txt"));
    EXPECT_TRUE(pkDir->RemoveSubDir("sub2", true));
    EXPECT_FALSE(m_kScratch.Exists("d/sub2"));
    EXPECT_TRUE(pkDir->RemoveSubDir("sub1", false));

    // A link to a folder goes by itself, whether asked for recursively or not.
    EXPECT_TRUE(pkDir->RemoveSubDir("dirlink", true));
    EXPECT_FALSE(m_kScratch.Exists("d/dirlink"));
    EXPECT_EQ(m_kScratch.Read("outside/keep.txt"), "keep");
    EXPECT_FALSE(pkDir->RemoveSubDir("flink", true)); // a link to a file is no folder
    EXPECT_TRUE(m_kScratch.Exists("d/a.dat"));
}
