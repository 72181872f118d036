// The resource file handler: archives of every version written by the packer
// in tools/, name padding, the merged search table, the open order of
// archives, disk and memory files, shared opens, in-place and buffered data,
// hostile archives, names that would leave the resource folder, and disk
// names that lead to folders or to files of sizes no file can have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "Zov_File.h"
#include "TestDataDir.h"

namespace
{

using TestSupport::CMemoryFileSys;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

typedef std::vector<unsigned char> ResFhBytes;
typedef CGUIResourceFileHandler ResFh;

/// Whole contents of a file handed out by the handler, from its current position.
std::string ResFhReadAll(Zov_File* pkFile)
{
    // Starts at the file's current position, so an earlier partial read shortens the result.
    std::string kOut;
    unsigned char aub[64];
    Zov_UInt n;
    // Reads up to 64 bytes at a time and stops at the first call that returns 0, so a file at its
    // end gives an empty string.
    while ((n = pkFile->Read8(aub, sizeof(aub))) > 0)
    {
        kOut.append(reinterpret_cast<const char*>(aub), n);
    }
    return kOut;
}

// Appends the value big-endian, most significant byte first: 0x01020304 gives the bytes 01 02 03
// 04.
void ResFhPut32(ResFhBytes& rkOut, unsigned int uiValue)
{
    for (int i = 3; i >= 0; --i)
    {
        rkOut.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
    }
}

// Overwrites four bytes at tAt in the same big-endian order; tAt + 3 must lie inside the buffer,
// as operator[] does no check.
void ResFhSet32(ResFhBytes& rkOut, size_t tAt, unsigned int uiValue)
{
    for (int i = 0; i < 4; ++i)
    {
        rkOut[tAt + i] = static_cast<unsigned char>(uiValue >> (8 * (3 - i)));
    }
}

/// An archive built here from the layout, independent of the packer; the
/// padding bytes are 0xEE so that reading them as data would show.
struct ResFhArchive
{
    ResFhBytes kBytes;
    std::vector<size_t> kEntryAt; ///< offset of each entry's size field

    // Layout: a 16-byte header of version, end of the name table, file count and total size,
    // widened to 32 bytes in version 2 by the alignment and three zero words; then per file its
    // name, a zero, padding and two words for size and data offset; then all data back to back in
    // the order given, without padding.
    static ResFhArchive Build(unsigned int uiVersion, unsigned int uiAlignment,
                              const std::vector<std::pair<std::string, std::string> >& kFiles)
    {
        ResFhArchive kArchive;
        ResFhBytes& rk = kArchive.kBytes;
        // Before version 2 the header has no alignment word and names are padded to 4 bytes
        // whatever uiAlignment says.
        const unsigned int uiA = uiVersion < 2 ? 4 : uiAlignment;
        ResFhPut32(rk, uiVersion);
        ResFhPut32(rk, 0);
        ResFhPut32(rk, static_cast<unsigned int>(kFiles.size()));
        ResFhPut32(rk, 0);
        if (uiVersion >= 2)
        {
            ResFhPut32(rk, uiAlignment);
            ResFhPut32(rk, 0);
            ResFhPut32(rk, 0);
            ResFhPut32(rk, 0);
        }
        for (const auto& rkFile : kFiles)
        {
            rk.insert(rk.end(), rkFile.first.begin(), rkFile.first.end());
            rk.push_back(0);
            // Padding makes name, terminator and pad a multiple of uiA: "abc" with 4 takes 4 - 1 -
            // 3 = 0 pad bytes, "abcd" takes 4 - 1 - 0 = 3; alignment 0 or 1 pads nothing. Bytes
            // are counted here while the packer check below counts UTF-16 code units, so the two
            // agree only for ASCII names.
            if (uiA > 1)
            {
                rk.insert(rk.end(), uiA - 1 - (rkFile.first.size() % uiA), 0xEE);
            }
            // Size and offset are written as zeros first and filled in once the table's end is
            // known.
            kArchive.kEntryAt.push_back(rk.size());
            ResFhPut32(rk, 0);
            ResFhPut32(rk, 0);
        }
        // Word 4 gets the table's end, which is also where the first file's data starts.
        ResFhSet32(rk, 4, static_cast<unsigned int>(rk.size()));
        for (size_t i = 0; i < kFiles.size(); ++i)
        {
            ResFhSet32(rk, kArchive.kEntryAt[i], static_cast<unsigned int>(kFiles[i].second.size()));
            // Each file's data offset is the buffer size before its data is appended, so offsets
            // rise in table order.
            ResFhSet32(rk, kArchive.kEntryAt[i] + 4, static_cast<unsigned int>(rk.size()));
            rk.insert(rk.end(), kFiles[i].second.begin(), kFiles[i].second.end());
        }
        // Word 12 is the total size, written last once all data is in.
        ResFhSet32(rk, 12, static_cast<unsigned int>(rk.size()));
        return kArchive;
    }
};

/// The source tree's root, taken from the test data folder's path.
std::string ResFhSourceRoot()
{
    // Cuts at the last "/tests/"; if the path had none, rfind returns npos and the whole path is
    // returned.
    const std::string kData = OndrivelTestDataDir();
    return kData.substr(0, kData.rfind("/tests/"));
}

/// Runs the archive packer of tools/ once per option set over the files, all
/// in one Python process (starting Python is the slow part); empty when
/// Python is missing.
std::vector<ResFhBytes> ResFhPack(const std::vector<std::pair<std::string, std::string> >& kFiles,
                                  const std::vector<std::string>& kOptionSets)
{
    // mkdtemp replaces the X characters in place with a unique name and creates that folder.
    char acDir[] = "/tmp/ondrivel_pack_XXXXXX";
    if (mkdtemp(acDir) == nullptr)
    {
        // Without a temporary folder the packer cannot run, and the caller sees the same empty
        // result as without Python.
        return std::vector<ResFhBytes>();
    }
    const std::string kDir = acDir;
    const std::string kRoot = kDir + "/in";
    for (const auto& rkFile : kFiles)
    {
        // Every folder on the way, then the file.
        std::string kPath = kRoot;
        // Creating the root again for each file does no harm: mkdir on an existing folder fails
        // and the result is ignored.
        mkdir(kPath.c_str(), 0700);
        size_t tFrom = 0, tSlash;
        // Creates each parent folder in turn: "dir/sub/data.bin" makes in/dir and then in/dir/sub
        // before the file is written.
        while ((tSlash = rkFile.first.find('/', tFrom)) != std::string::npos)
        {
            mkdir((kRoot + "/" + rkFile.first.substr(0, tSlash)).c_str(), 0700);
            tFrom = tSlash + 1;
        }
        std::ofstream kOut(kRoot + "/" + rkFile.first, std::ios::binary);
        kOut << rkFile.second;
    }
    {
        // The driver puts tools/ on the module path and calls pack_resources.main once per option
        // set, with the option words followed by the input folder and the output archive i.res; an
        // option set must not contain a single quote, as it is pasted into a Python string
        // literal.
        std::ofstream kDriver(kDir + "/driver.py");
        kDriver << "import sys\nsys.path.insert(0, sys.argv[1])\nimport pack_resources\n";
        for (size_t i = 0; i < kOptionSets.size(); ++i)
        {
            kDriver << "pack_resources.main('" << kOptionSets[i] << "'.split() + [sys.argv[2] + '/in', sys.argv[2] + '/"
                    << i << ".res'])\n";
        }
    }
    // The tools path and the temporary folder become sys.argv[1] and sys.argv[2] of the driver.
    const std::string kCommand =
        "python3 '" + kDir + "/driver.py' '" + ResFhSourceRoot() + "/tools' '" + kDir + "'";
    // A nonzero result makes the loop below read nothing, so a failure of any option set leaves
    // the vector empty.
    const int iResult = std::system(kCommand.c_str());
    std::vector<ResFhBytes> kArchives;
    for (size_t i = 0; iResult == 0 && i < kOptionSets.size(); ++i)
    {
        std::ifstream kIn(kDir + "/" + std::to_string(i) + ".res", std::ios::binary);
        kArchives.emplace_back((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    }
    // The temporary folder is removed on success and failure alike.
    std::system(("rm -rf '" + kDir + "'").c_str());
    return kArchives;
}

/// A handler of its own, a file system in memory and the trace captured.
class ResourceFileHandlerTest : public ::testing::Test
{
protected:
    // Hands the fixture's handler the buffer with its explicit length; the handler keeps pointers
    // into it, so the buffer must outlive the archive's use.
    bool Add(const ResFhBytes& rkBytes)
    {
        return m_kHandler.SetResourceData(rkBytes.data(), static_cast<unsigned int>(rkBytes.size()));
    }
    // Returns "<null>" when the open fails, which no file in these tests contains; on success it
    // reads everything and expects Close to succeed.
    std::string OpenRead(const char* pcName, ResFh::BufferingStrategy_t eBuffering = ResFh::BUFFERING_DEFAULT)
    {
        Zov_File* pkFile = m_kHandler.Open(FromUTF8(pcName), eBuffering);
        if (pkFile == nullptr)
        {
            return "<null>";
        }
        const std::string kText = ResFhReadAll(pkFile);
        EXPECT_TRUE(m_kHandler.Close(pkFile));
        return kText;
    }

    // In this declaration order the file system and trace capture are constructed before the
    // handler and destroyed after it.
    CMemoryFileSys m_kFileSys;
    CTraceCapture m_kTrace;
    ResFh m_kHandler;
};

// Names for the packer test: 3 and 4 bytes long for the two padding cases, a nested path, a single
// letter, a 254-byte name and a name with two-byte UTF-8 letters.
const std::vector<std::pair<std::string, std::string> > cResFhFiles = {
    {"abc", "three"},
    {"abcd", "four padded"},
    {"dir/sub/data.bin", std::string("\0\1\2\3", 4)},
    {"z", "last"},
    {std::string(254, 'n'), "long name"},
    // Two-byte UTF-8 characters: padded by UTF-16 code units, as the reader counts.
    {"Bilder/gr\xc3\xb6\xc3\x9f" "e.raw", "umlaut"},
};

TEST_F(ResourceFileHandlerTest, PackerArchivesOfEveryVersionOpen)
{
    struct Case
    {
        const char* pcOptions;
        unsigned int uiTableStart;
        unsigned int uiAlignment;
    };
    // Versions 0 and 1 have the 16-byte header and always pad to 4; version 2 has the 32-byte
    // header and the alignment given, where 0 and 1 mean no padding; the data alignment option
    // leaves the name table as checked here.
    const Case akCases[] = {
        {"--version 0", 16, 4}, {"--version 1", 16, 4}, {"--version 2", 32, 4},
        {"--version 2 --alignment 1", 32, 1}, {"--version 2 --alignment 0", 32, 0},
        {"--version 2 --alignment 8 --data-alignment 1", 32, 8},
    };
    std::vector<std::string> kOptionSets;
    for (const Case& rkCase : akCases)
    {
        kOptionSets.push_back(rkCase.pcOptions);
    }
    const std::vector<ResFhBytes> kArchives = ResFhPack(cResFhFiles, kOptionSets);
    // The test is skipped only when there are no archives and python3 cannot be found; a packer
    // that runs but fails reaches the assertion below.
    if (kArchives.empty() && std::system("command -v python3 > /dev/null 2>&1") != 0)
    {
        GTEST_SKIP() << "python3 is not available";
    }
    ASSERT_EQ(kOptionSets.size(), kArchives.size()) << "the packer failed";
    for (size_t uiCase = 0; uiCase < kOptionSets.size(); ++uiCase)
    {
        const Case& rkCase = akCases[uiCase];
        const ResFhBytes& kArchive = kArchives[uiCase];
        SCOPED_TRACE(rkCase.pcOptions);
        // The packer's table matches the layout built here byte for byte
        // (apart from the pad values), so the handler reads what it writes.
        unsigned int uiPos = rkCase.uiTableStart;
        std::vector<std::pair<std::string, std::string> > kSorted(cResFhFiles);
        std::sort(kSorted.begin(), kSorted.end());
        for (const auto& rkFile : kSorted)
        {
            ASSERT_EQ(0, std::memcmp(&kArchive[uiPos], rkFile.first.data(), rkFile.first.size()));
            uiPos += static_cast<unsigned int>(rkFile.first.size()) + 1;
            // Counts UTF-16 code units by counting the bytes that do not continue a UTF-8
            // sequence: "Bilder/größe.raw" has 18 bytes but 16 units, so with alignment 4 it is
            // padded by 4 - 1 - 0 = 3, while the terminator step above still moves by bytes.
            unsigned int uiUnits = 0;
            for (unsigned char ub : rkFile.first)
            {
                uiUnits += (ub & 0xC0) != 0x80;
            }
            if (rkCase.uiAlignment > 1)
            {
                uiPos += rkCase.uiAlignment - 1 - uiUnits % rkCase.uiAlignment;
            }
            // Skips the entry's size and offset words.
            uiPos += 8;
        }
        ResFh kHandler;
        ASSERT_TRUE(kHandler.SetResourceData(kArchive.data(), static_cast<unsigned int>(kArchive.size())));
        ASSERT_EQ(cResFhFiles.size(), kHandler.GetFileSearchEntryCount());
        // Archive first, so each name is looked up in the archive before the disk.
        kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
        for (const auto& rkFile : cResFhFiles)
        {
            Zov_File* pkFile = kHandler.Open(FromUTF8(rkFile.first.c_str()), ResFh::BUFFERING_DEFAULT);
            ASSERT_NE(nullptr, pkFile) << rkFile.first;
            EXPECT_EQ(rkFile.second, ResFhReadAll(pkFile));
            EXPECT_TRUE(kHandler.Close(pkFile));
        }
    }
}

TEST_F(ResourceFileHandlerTest, PaddingFollowsTheNameLength)
{
    // Alignment 4: "abc" fills 4 bytes with its 0 (no padding), "abcd" takes
    // 3 pad bytes; 0xEE pad bytes would corrupt size and offset if read.
    for (unsigned int uiAlignment : {0u, 1u, 2u, 4u, 16u})
    {
        SCOPED_TRACE(uiAlignment);
        // Names of lengths 3, 4 and 2 give no, three and one pad bytes at alignment 4; alignments
        // 0 and 1 pad nothing, and 2 and 16 give other pad lengths.
        const ResFhArchive kArchive = ResFhArchive::Build(2, uiAlignment, {{"abc", "A"}, {"abcd", "BB"}, {"ab", "C"}});
        ResFh kHandler;
        ASSERT_TRUE(kHandler.SetResourceData(kArchive.kBytes.data(), static_cast<unsigned int>(kArchive.kBytes.size())));
        kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
        for (auto kPair : {std::make_pair("abc", "A"), std::make_pair("abcd", "BB"), std::make_pair("ab", "C")})
        {
            Zov_File* pkFile = kHandler.Open(FromUTF8(kPair.first), ResFh::BUFFERING_OFF);
            ASSERT_NE(nullptr, pkFile);
            EXPECT_EQ(kPair.second, ResFhReadAll(pkFile));
        }
    }
    // The table starts at 32; "abc" and its zero end at 36, its two words at 44, and "abcd" with
    // its zero and 3 pad bytes takes 8 more, putting the second entry's words at 52.
    const ResFhArchive kV4 = ResFhArchive::Build(2, 4, {{"abc", "x"}, {"abcd", "y"}});
    EXPECT_EQ(32u + 4, kV4.kEntryAt[0]) << "3-byte name: no padding";
    EXPECT_EQ(32u + 4 + 8 + 8, kV4.kEntryAt[1]) << "4-byte name: 3 pad bytes";
}

TEST_F(ResourceFileHandlerTest, VersionAboveTwoIsRefusedWithAnException)
{
    ResFhArchive kArchive = ResFhArchive::Build(2, 4, {{"a", "b"}});
    // Only the version word changes, so everything else about the archive is valid.
    ResFhSet32(kArchive.kBytes, 0, 3);
    // A version above the handler's throws instead of returning false, and the trace names both
    // versions.
    EXPECT_THROW(Add(kArchive.kBytes), CGUIException);
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceFileHandler::ReadResourceHeader: HandlerVersion (2) < "
                                  "ResourceFileVersion (3).\n"));
    EXPECT_EQ(0u, m_kHandler.GetSegmentCount());
    EXPECT_EQ(0u, m_kHandler.GetFileSearchEntryCount());
}

TEST_F(ResourceFileHandlerTest, SegmentsMergeIntoOneSortedTable)
{
    const ResFhArchive kFirst = ResFhArchive::Build(2, 4, {{"m", "1m"}, {"b", "1b"}, {"x/y", "1xy"}});
    // A version-0 archive ignores the alignment argument and pads to 4; added beside a version-2
    // archive it shows that both layouts merge.
    const ResFhArchive kSecond = ResFhArchive::Build(0, 0, {{"c", "2c"}, {"a", "2a"}, {"n", "2n"}});
    ASSERT_TRUE(Add(kFirst.kBytes));
    ASSERT_TRUE(Add(kSecond.kBytes));
    EXPECT_EQ(2u, m_kHandler.GetSegmentCount());
    // The merged table is sorted by name across both archives, and each entry's segment index is
    // its archive's position in adding order: 0 for the first, 1 for the second.
    const char* apcSorted[] = {"a", "b", "c", "m", "n", "x/y"};
    const unsigned char aubSegment[] = {1, 0, 1, 0, 1, 0};
    ASSERT_EQ(6u, m_kHandler.GetFileSearchEntryCount());
    for (unsigned int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(apcSorted[i], ToStd(m_kHandler.GetFileSearchEntry(i)->kPath));
        EXPECT_EQ(aubSegment[i], m_kHandler.GetFileSearchEntry(i)->ubSegmentIndex);
    }
    // An index one past the last entry gives null.
    EXPECT_EQ(nullptr, m_kHandler.GetFileSearchEntry(6));
    m_kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
    EXPECT_EQ("1m", OpenRead("m"));
    EXPECT_EQ("2a", OpenRead("a"));
    EXPECT_EQ("1xy", OpenRead("x/y"));

    // UnloadResourceFile drops every archive and the whole table at once.
    m_kHandler.UnloadResourceFile();
    EXPECT_EQ(0u, m_kHandler.GetSegmentCount());
    EXPECT_EQ(0u, m_kHandler.GetFileSearchEntryCount());
    ASSERT_TRUE(Add(kSecond.kBytes));
    EXPECT_EQ(0, m_kHandler.GetFileSearchEntry(0)->ubSegmentIndex) << "indices restart after unloading";
}

TEST_F(ResourceFileHandlerTest, OpenOrderOfArchiveDiskAndMemory)
{
    // "both" exists in the archive, on disk and in memory; each "only" name exists in just one
    // source, which shows which sources each order searches.
    const ResFhArchive kArchive = ResFhArchive::Build(2, 4, {{"both", "archive"}, {"archonly", "archive only"}});
    ASSERT_TRUE(Add(kArchive.kBytes));
    m_kFileSys.m_kFiles["both"] = {'d', 'i', 's', 'k'};
    m_kFileSys.m_kFiles["diskonly"] = {'D'};
    const unsigned char aubMem[] = {'m', 'e', 'm'};
    ASSERT_TRUE(m_kHandler.AddMemoryResource(FromUTF8("both"), 3, aubMem));
    ASSERT_TRUE(m_kHandler.AddMemoryResource(FromUTF8("memonly"), 3, aubMem));
    EXPECT_FALSE(m_kHandler.AddMemoryResource(FromUTF8("memonly"), 3, aubMem)) << "name taken";

    // The default order is RESOURCE_FILE_LAST: the disk copy of "both" wins, and archive and
    // memory files are still found when the disk has none.
    EXPECT_EQ(ResFh::RESOURCE_FILE_LAST, m_kHandler.GetFileOpenOrder());
    EXPECT_EQ("disk", OpenRead("both"));
    EXPECT_EQ("archive only", OpenRead("archonly"));
    EXPECT_EQ("mem", OpenRead("memonly"));

    m_kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
    // With RESOURCE_FILE_FIRST the archive copy wins; a name the archive lacks still opens from
    // disk, but the failed archive lookup leaves an error line.
    EXPECT_EQ("archive", OpenRead("both"));
    m_kTrace.m_kLines.clear();
    EXPECT_EQ("D", OpenRead("diskonly"));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceFileHandler::Open: Could not find file 'diskonly'.\n"));

    // 7 is no value of the enum; the handler then warns and searches memory files only, so the
    // archive-only name fails with a second warning.
    m_kHandler.SetFileOpenOrder(static_cast<ResFh::FileOpenOrder_t>(7));
    EXPECT_EQ("mem", OpenRead("both")) << "an unknown order tries memory files only";
    EXPECT_TRUE(m_kTrace.Contains("WARNING: CGUIResourceFileHandler::Open: File open order uninitialized.\n"));
    EXPECT_EQ("<null>", OpenRead("archonly"));
    EXPECT_TRUE(m_kTrace.Contains("WARNING: CGUIResourceFileHandler::Open: Could not open file archonly.\n"));

    m_kTrace.m_kLines.clear();
    // An empty path is refused before any search.
    EXPECT_EQ(nullptr, m_kHandler.Open(Zov_String(), ResFh::BUFFERING_DEFAULT));
    EXPECT_TRUE(m_kTrace.Contains("Could not open file. Uninitialized path.\n"));

    // Removing a memory resource succeeds once; afterwards the name is found in no source.
    EXPECT_TRUE(m_kHandler.RemoveMemoryResource(FromUTF8("memonly")));
    EXPECT_FALSE(m_kHandler.RemoveMemoryResource(FromUTF8("memonly")));
    m_kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
    EXPECT_EQ("<null>", OpenRead("memonly"));
    // Every file opened in this test was closed again by OpenRead.
    EXPECT_EQ(0u, m_kHandler.GetOpenFileCount());
}

TEST_F(ResourceFileHandlerTest, SharedOpensAndCloseCounts)
{
    // A version-1 archive: the 16-byte header and 4-byte name padding.
    const ResFhArchive kArchive = ResFhArchive::Build(1, 4, {{"f", "0123456789"}});
    ASSERT_TRUE(Add(kArchive.kBytes));
    m_kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
    for (ResFh::BufferingStrategy_t eBuffering : {ResFh::BUFFERING_OFF, ResFh::BUFFERING_ALWAYS})
    {
        // For both strategies, a second open of an open name gives the same object, so both opens
        // share one read position and the open count counts opens, not objects.
        Zov_File* pkFirst = m_kHandler.Open(FromUTF8("f"), eBuffering);
        ASSERT_NE(nullptr, pkFirst);
        unsigned char aub[3];
        pkFirst->Read8(aub, 3);
        Zov_File* pkSecond = m_kHandler.Open(FromUTF8("f"), eBuffering);
        EXPECT_EQ(pkFirst, pkSecond) << "one file object, one read position";
        EXPECT_EQ(3u, pkSecond->GetPosition());
        EXPECT_EQ(2u, m_kHandler.GetOpenFileCount());
        // Closing the open that owns a buffer first keeps the data alive
        // for the one that remains (ASan watches the read).
        EXPECT_TRUE(m_kHandler.Close(pkSecond));
        EXPECT_EQ("3456789", ResFhReadAll(pkFirst));
        EXPECT_TRUE(m_kHandler.Close(pkFirst));
        // A third Close of an object opened twice fails.
        EXPECT_FALSE(m_kHandler.Close(pkFirst));
        EXPECT_EQ(0u, m_kHandler.GetOpenFileCount());
    }
    // Both opens use BUFFERING_ALWAYS; closing one still leaves the buffered data readable from
    // the beginning through the other.
    Zov_File* pkA = m_kHandler.Open(FromUTF8("f"), ResFh::BUFFERING_ALWAYS);
    Zov_File* pkB = m_kHandler.Open(FromUTF8("f"), ResFh::BUFFERING_ALWAYS);
    ASSERT_EQ(pkA, pkB);
    EXPECT_TRUE(m_kHandler.Close(pkA)) << "the newest open goes first";
    EXPECT_EQ("0123456789", ResFhReadAll(pkB));
    // Opened and never closed, so together with pkB two opens remain when DeInit runs;
    // Close(nullptr) is refused and changes no count.
    m_kHandler.Open(FromUTF8("f"), ResFh::BUFFERING_OFF);
    EXPECT_FALSE(m_kHandler.Close(nullptr));
    m_kTrace.m_kLines.clear();
    m_kHandler.DeInit();
    // DeInit warns with the number of opens still held and then drops the opens and all archives.
    EXPECT_TRUE(m_kTrace.Contains("WARNING: CGUIResourceFileHandler::DeInit: There were 2 file handles not closed! \n"));
    EXPECT_EQ(0u, m_kHandler.GetOpenFileCount());
    EXPECT_EQ(0u, m_kHandler.GetSegmentCount());
}

TEST_F(ResourceFileHandlerTest, InPlaceOrBufferedData)
{
    const ResFhArchive kArchive = ResFhArchive::Build(2, 4, {{"img", "pixels"}});
    ASSERT_TRUE(Add(kArchive.kBytes));
    m_kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
    // The archive's only data are its last 6 bytes, so an in-place file's constant data points
    // here.
    const unsigned char* pubInPlace = kArchive.kBytes.data() + kArchive.kBytes.size() - 6;
    struct Case
    {
        ResFh::BufferingStrategy_t eBuffering;
        bool bHeaderBuffering;
        bool bInPlace;
    };
    // BUFFERING_OFF reads in place and BUFFERING_ALWAYS copies whatever the header buffering;
    // BUFFERING_DEFAULT reads in place only while header buffering is off.
    const Case akCases[] = {
        {ResFh::BUFFERING_OFF, true, true},      {ResFh::BUFFERING_DEFAULT, false, true},
        {ResFh::BUFFERING_DEFAULT, true, false}, {ResFh::BUFFERING_ALWAYS, false, false},
    };
    for (const Case& rkCase : akCases)
    {
        m_kHandler.SetHeaderBuffering(rkCase.bHeaderBuffering);
        Zov_File* pkFile = m_kHandler.Open(FromUTF8("img"), rkCase.eBuffering);
        ASSERT_NE(nullptr, pkFile);
        // A file holding a copy reports null constant data; the content is the same either way.
        EXPECT_EQ(rkCase.bInPlace ? pubInPlace : nullptr, pkFile->GetConstantData());
        EXPECT_EQ("pixels", ResFhReadAll(pkFile));
        m_kHandler.Close(pkFile);
    }
    // GetFileInformation reports an archive file's size and a pointer into the archive without
    // opening the file, and false for an unknown name.
    unsigned int uiSize = 0;
    const unsigned char* pubData = nullptr;
    ASSERT_TRUE(m_kHandler.GetFileInformation(FromUTF8("img"), uiSize, &pubData));
    EXPECT_EQ(6u, uiSize);
    EXPECT_EQ(pubInPlace, pubData);
    EXPECT_FALSE(m_kHandler.GetFileInformation(FromUTF8("none"), uiSize, &pubData));

    // Disk files: buffered by default into a memory file, else the platform file.
    m_kFileSys.m_kFiles["d.txt"] = {'x', 'y'};
    // A disk file opens with either strategy, by default buffered into a memory file and otherwise
    // as the platform file, with the same content.
    for (ResFh::BufferingStrategy_t eBuffering : {ResFh::BUFFERING_DEFAULT, ResFh::BUFFERING_OFF})
    {
        Zov_File* pkFile = m_kHandler.Open(FromUTF8("d.txt"), eBuffering);
        ASSERT_NE(nullptr, pkFile);
        EXPECT_EQ("xy", ResFhReadAll(pkFile));
        m_kHandler.Close(pkFile);
    }
}

TEST_F(ResourceFileHandlerTest, HostileArchivesAreRefusedCleanly)
{
    // Offsets of the good archive: 32-byte header; "first" takes 8 bytes and its words sit at 40;
    // "second" takes 8 and its words at 56; "x" takes 4 and its words at 68; the table ends at 76,
    // so the data are 11111 at 76, 2222222 at 81 and 3 at 88, 89 bytes in all.
    const ResFhArchive kGood = ResFhArchive::Build(2, 4, {{"first", "11111"}, {"second", "2222222"}, {"x", "3"}});
    const size_t tEntry0 = kGood.kEntryAt[0];
    const size_t tEntry1 = kGood.kEntryAt[1];
    ResFhBytes kBytes;
    // Each case is a copy of the good archive with one change, so only that change can cause the
    // refusal.
    auto Mutate = [&](std::function<void(ResFhBytes&)> fnChange) {
        ResFhBytes kOut = kGood.kBytes;
        fnChange(kOut);
        return kOut;
    };
    // 20 lies inside the 32-byte header; a count of 4 asks for one entry more than the table
    // holds; 0x80000000 plus 0x80000000 wraps to 0 in 32 bits; size - 9 = 80 starts the second
    // file's data on the last byte of the first file's data at 76 to 80; offset 36 points into the
    // name table; the line-break case replaces the second letter of "first"; the alignment word
    // sits at 16.
    const std::vector<std::pair<const char*, ResFhBytes> > kCases = {
        {"header length past the end", Mutate([](ResFhBytes& r) { ResFhSet32(r, 4, 0x7FFFFFF0u); })},
        {"header length inside the header", Mutate([](ResFhBytes& r) { ResFhSet32(r, 4, 20); })},
        {"huge count", Mutate([](ResFhBytes& r) { ResFhSet32(r, 8, 0xFFFFFFFFu); })},
        {"count beyond the table", Mutate([](ResFhBytes& r) { ResFhSet32(r, 8, 4); })},
        {"offset past the end", Mutate([&](ResFhBytes& r) { ResFhSet32(r, tEntry0 + 4, 0xFFFFFFF0u); })},
        {"size past the end", Mutate([&](ResFhBytes& r) { ResFhSet32(r, tEntry1, 0xFFFFFFFFu); })},
        {"offset plus size wraps",
         Mutate([&](ResFhBytes& r) {
             ResFhSet32(r, tEntry1, 0x80000000u);
             ResFhSet32(r, tEntry1 + 4, 0x80000000u);
         })},
        {"overlapping entries",
         Mutate([&](ResFhBytes& r) { ResFhSet32(r, tEntry1 + 4, static_cast<unsigned int>(r.size()) - 9); })},
        {"data inside the name table", Mutate([&](ResFhBytes& r) { ResFhSet32(r, tEntry1 + 4, 36); })},
        {"name without terminator",
         Mutate([](ResFhBytes& r) {
             r.resize(32 + 200);
             for (size_t i = 32; i < r.size(); ++i) r[i] = 'a';
             ResFhSet32(r, 8, 1);
             ResFhSet32(r, 4, 32 + 200);
         })},
        {"name longer than 254 bytes",
         Mutate([](ResFhBytes& r) {
             ResFhSet32(r, 8, 1);
             r.resize(32 + 300 + 8, 'q');
             r[32 + 255] = 0;
             ResFhSet32(r, 4, static_cast<unsigned int>(r.size()));
         })},
        {"line break in a name", Mutate([](ResFhBytes& r) { r[33] = '\n'; })},
        {"alignment beyond the table", Mutate([](ResFhBytes& r) { ResFhSet32(r, 16, 0xFFFFFFF0u); })},
    };
    // Each refusal must return false, write an ERROR line and leave no archive or table entry
    // behind.
    for (const auto& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.first);
        m_kTrace.m_kLines.clear();
        EXPECT_FALSE(Add(rkCase.second));
        EXPECT_TRUE(m_kTrace.Contains("ERROR: ")) << "a clear error";
        EXPECT_EQ(0u, m_kHandler.GetSegmentCount());
        EXPECT_EQ(0u, m_kHandler.GetFileSearchEntryCount());
    }
    // Cut at every length: refused (false or an exception), never read past the cut.
    for (size_t tCut = 0; tCut < kGood.kBytes.size(); ++tCut)
    {
        SCOPED_TRACE(tCut);
        const ResFhBytes kCut(kGood.kBytes.begin(), kGood.kBytes.begin() + tCut);
        // A buffer of exactly the cut length, so that ASan sees any read beyond it.
        std::unique_ptr<unsigned char[]> pubExact(new unsigned char[tCut + 1]);
        std::copy(kCut.begin(), kCut.end(), pubExact.get());
        bool bAdded = true;
        try
        {
            bAdded = m_kHandler.SetResourceData(tCut ? pubExact.get() : nullptr, static_cast<unsigned int>(tCut));
        }
        catch (const CGUIException&)
        {
            bAdded = false;
        }
        EXPECT_FALSE(bAdded);
    }
    // No prefix was kept, and the uncut archive is still accepted afterwards.
    EXPECT_EQ(0u, m_kHandler.GetSegmentCount());
    EXPECT_TRUE(Add(kGood.kBytes)) << "the untouched archive is fine";
}

TEST_F(ResourceFileHandlerTest, NamesCannotLeaveTheResourceFolder)
{
    // The disk files sit at the paths a plain join of "res/" with each refused name would give, so
    // a name let through would open one of them.
    m_kFileSys.m_kFiles["res/ok.txt"] = {'o', 'k'};
    m_kFileSys.m_kFiles["res/sub/ok.txt"] = {'s'};
    m_kFileSys.m_kFiles["res/../secret"] = {'!'};
    m_kFileSys.m_kFiles["res//etc/passwd"] = {'!'};
    m_kFileSys.m_kFiles["res/C:secret"] = {'!'};
    m_kFileSys.m_kFiles["res/a/../../secret"] = {'!'};
    m_kFileSys.m_kFiles["res/a\\..\\..\\secret"] = {'!'};
    m_kFileSys.m_kFiles["../secret"] = {'?'};
    // The prefix gets a trailing separator added, and the change is logged.
    m_kHandler.SetResourcePathPrefix(FromUTF8("res"));
    EXPECT_EQ("res/", ToStd(m_kHandler.GetResourcePathPrefix()));
    EXPECT_TRUE(m_kTrace.Contains("DEBUG: CGUIResourceFileHandler: ResourcePathPrefix set to: 'res/'.\n"));
    EXPECT_EQ("ok", OpenRead("ok.txt"));
    EXPECT_EQ("s", OpenRead("sub/ok.txt"));
    // Parent steps with either slash, an absolute path and a drive-letter name are all refused,
    // each with a trace line.
    for (const char* pcName : {"../secret", "/etc/passwd", "C:secret", "a/../../secret", "a\\..\\..\\secret"})
    {
        SCOPED_TRACE(pcName);
        m_kTrace.m_kLines.clear();
        EXPECT_EQ("<null>", OpenRead(pcName));
        EXPECT_TRUE(m_kTrace.Contains("Refused path leaving the resource folder"));
    }
    // Names with dots that are not a parent step are fine.
    m_kFileSys.m_kFiles["res/a..b/..c"] = {'d'};
    EXPECT_EQ("d", OpenRead("a..b/..c"));
    // Without a prefix the application's own paths are taken as they are.
    m_kHandler.SetResourcePathPrefix(Zov_String());
    EXPECT_EQ("", ToStd(m_kHandler.GetResourcePathPrefix()));
    EXPECT_EQ("?", OpenRead("../secret"));
}

TEST(ResourceFileHandlerSeparator, PlatformSeparatorFindsArchiveNames)
{
    // The memory file system uses a backslash as platform separator; the archive name stored with
    // '/' is still found when opened as "dir\\file".
    CMemoryFileSys kFileSys("\\");
    ResFh kHandler;
    const ResFhArchive kArchive = ResFhArchive::Build(2, 4, {{"dir/file", "found"}});
    ASSERT_TRUE(kHandler.SetResourceData(kArchive.kBytes.data(), static_cast<unsigned int>(kArchive.kBytes.size())));
    // No open order is set, so the default order looks on the disk first, which holds no such
    // file, before the archive serves it.
    Zov_File* pkFile = kHandler.Open(FromUTF8("dir\\file"), ResFh::BUFFERING_OFF);
    ASSERT_NE(nullptr, pkFile);
    EXPECT_EQ("found", ResFhReadAll(pkFile));
}

TEST_F(ResourceFileHandlerTest, ArchiveOnDiskOrReadIntoMemory)
{
    const ResFhArchive kArchive = ResFhArchive::Build(2, 4, {{"a", "alpha"}, {"b", "beta"}});
    // The archive is placed on the in-memory disk and loaded twice, once with each flag value,
    // giving two segments with the same two names and so four table entries.
    m_kFileSys.m_kFiles["pack.res"] = kArchive.kBytes;
    m_kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
    ASSERT_TRUE(m_kHandler.SetResourceFile(FromUTF8("pack.res"), false));
    ASSERT_TRUE(m_kHandler.SetResourceFile(FromUTF8("pack.res"), true));
    EXPECT_EQ(2u, m_kHandler.GetSegmentCount());
    EXPECT_EQ(4u, m_kHandler.GetFileSearchEntryCount());
    for (int i = 0; i < 3; ++i)
    {
        // Opening "a", "b", "a" shows that files of both loaded archives come out as copies, not
        // as pointers into archive bytes.
        Zov_File* pkFile = m_kHandler.Open(FromUTF8(i == 1 ? "b" : "a"), ResFh::BUFFERING_OFF);
        ASSERT_NE(nullptr, pkFile);
        EXPECT_EQ(nullptr, pkFile->GetConstantData()) << "files of handler-read archives are copies";
        EXPECT_EQ(i == 1 ? "beta" : "alpha", ResFhReadAll(pkFile));
        m_kHandler.Close(pkFile);
    }
    // A missing file and a 40-byte prefix of the archive are refused with either flag, and the two
    // loaded segments stay.
    EXPECT_FALSE(m_kHandler.SetResourceFile(FromUTF8("missing.res"), false));
    m_kFileSys.m_kFiles["bad.res"] = ResFhBytes(kArchive.kBytes.begin(), kArchive.kBytes.begin() + 40);
    EXPECT_FALSE(m_kHandler.SetResourceFile(FromUTF8("bad.res"), true));
    EXPECT_FALSE(m_kHandler.SetResourceFile(FromUTF8("bad.res"), false));
    EXPECT_EQ(2u, m_kHandler.GetSegmentCount());
    // DeInit drops both archives before the test ends.
    m_kHandler.DeInit();
}

TEST_F(ResourceFileHandlerTest, RemovingAnArchiveRenumbersTheRest)
{
    const ResFhArchive kFirst = ResFhArchive::Build(2, 4, {{"a", "1a"}, {"c", "1c"}});
    const ResFhArchive kSecond = ResFhArchive::Build(2, 4, {{"b", "2b"}, {"d", "2d"}});
    const ResFhArchive kThird = ResFhArchive::Build(2, 4, {{"e", "3e"}});
    ASSERT_TRUE(Add(kFirst.kBytes));
    ASSERT_TRUE(Add(kSecond.kBytes));
    ASSERT_TRUE(Add(kThird.kBytes));
    m_kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
    // "d" belongs to the second archive and "e" to the third; both stay open over the removals
    // below.
    Zov_File* pkD = m_kHandler.Open(FromUTF8("d"), ResFh::BUFFERING_OFF);
    Zov_File* pkE = m_kHandler.Open(FromUTF8("e"), ResFh::BUFFERING_OFF);
    ASSERT_NE(nullptr, pkD);

    // An archive with a file still open is not removed; the call returns false with a warning.
    EXPECT_FALSE(m_kHandler.RemoveResourceData(kSecond.kBytes.data())) << "a file of it is open";
    EXPECT_TRUE(m_kTrace.Contains("WARNING: CGUIResourceFileHandler::RemoveResourceEntry: Files of the resource "
                                  "archive are still open.\n"));
    // The first archive has no open file and goes; removing it again or a file name never loaded
    // fails.
    EXPECT_TRUE(m_kHandler.RemoveResourceData(kFirst.kBytes.data()));
    EXPECT_FALSE(m_kHandler.RemoveResourceData(kFirst.kBytes.data()));
    EXPECT_FALSE(m_kHandler.RemoveResourceFile(FromUTF8("none.res")));
    EXPECT_EQ(2u, m_kHandler.GetSegmentCount());
    ASSERT_EQ(3u, m_kHandler.GetFileSearchEntryCount());
    const char* apcNames[] = {"b", "d", "e"};
    // After the first archive left, the second moved to index 0 and the third to 1.
    const unsigned char aubSegments[] = {0, 0, 1};
    for (unsigned int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(apcNames[i], ToStd(m_kHandler.GetFileSearchEntry(i)->kPath));
        EXPECT_EQ(aubSegments[i], m_kHandler.GetFileSearchEntry(i)->ubSegmentIndex);
    }
    EXPECT_EQ("<null>", OpenRead("a"));
    // Open files followed the renumbering: a second open shares them.
    EXPECT_EQ(pkD, m_kHandler.Open(FromUTF8("d"), ResFh::BUFFERING_OFF));
    EXPECT_EQ(pkE, m_kHandler.Open(FromUTF8("e"), ResFh::BUFFERING_OFF));
    EXPECT_EQ("2b", OpenRead("b"));
    // The third archive is still in use through "e" and stays.
    EXPECT_FALSE(m_kHandler.RemoveResourceData(kThird.kBytes.data()));
    for (Zov_File* pkFile : {pkD, pkD, pkE, pkE})
    {
        EXPECT_TRUE(m_kHandler.Close(pkFile));
    }
    // With all files closed the second archive goes; "e" is then found in the third, now the only
    // archive, and after its removal nothing is left.
    EXPECT_TRUE(m_kHandler.RemoveResourceData(kSecond.kBytes.data()));
    EXPECT_EQ("3e", OpenRead("e"));
    EXPECT_TRUE(m_kHandler.RemoveResourceData(kThird.kBytes.data()));
    EXPECT_EQ(0u, m_kHandler.GetSegmentCount());
    EXPECT_EQ(0u, m_kHandler.GetFileSearchEntryCount());
    EXPECT_EQ("<null>", OpenRead("e"));

    // RemoveResourceFile finds an archive by the file name it was loaded from.
    m_kFileSys.m_kFiles["pack.res"] = kThird.kBytes;
    ASSERT_TRUE(m_kHandler.SetResourceFile(FromUTF8("pack.res"), false));
    EXPECT_TRUE(m_kHandler.RemoveResourceFile(FromUTF8("pack.res")));
    EXPECT_EQ(0u, m_kHandler.GetSegmentCount());
}

TEST_F(ResourceFileHandlerTest, RemovingAnArchiveByPositionLeavesTheOthersFound)
{
    // Four archives whose files interleave in the sorted table: archive k
    // holds "k<letter>" names, so each file tells where it came from.
    std::vector<ResFhArchive> kArchives;
    // Archive k holds "abcd"[k] and "efgh"[k] with contents tag k followed by the letter, e.g.
    // archive 2 holds "c" with "2c" and "g" with "2g".
    for (const char* pcNames : {"ae", "bf", "cg", "dh"})
    {
        const std::string kTag(1, static_cast<char>('0' + kArchives.size()));
        kArchives.push_back(ResFhArchive::Build(2, 4, {{std::string(1, pcNames[0]), kTag + pcNames[0]},
                                                       {std::string(1, pcNames[1]), kTag + pcNames[1]}}));
    }
    // Removes the first, a middle and the last archive in turn, each from a fresh handler with all
    // four loaded.
    for (unsigned int uiRemoved : {0u, 2u, 3u})
    {
        SCOPED_TRACE("archive " + std::to_string(uiRemoved));
        ResFh kHandler;
        for (const ResFhArchive& rkArchive : kArchives)
        {
            ASSERT_TRUE(kHandler.SetResourceData(rkArchive.kBytes.data(),
                                                 static_cast<unsigned int>(rkArchive.kBytes.size())));
        }
        kHandler.SetFileOpenOrder(ResFh::RESOURCE_FILE_FIRST);
        ASSERT_TRUE(kHandler.RemoveResourceEntry(uiRemoved));
        EXPECT_EQ(3u, kHandler.GetSegmentCount());
        ASSERT_EQ(6u, kHandler.GetFileSearchEntryCount());
        for (unsigned int i = 0; i < 6; ++i)
        {
            // The table stays sorted, and each entry's archive index is the
            // archive's new position: the archives behind the removed one moved up.
            const ResFh::FileSearchEntry_t* pkEntry = kHandler.GetFileSearchEntry(i);
            const std::string kName = ToStd(pkEntry->kPath);
            // A name's archive is its position in "abcdefgh" modulo 4: 'g' is at 6, so archive 2;
            // with archive 0 removed it must carry index 1.
            const unsigned int uiArchive = static_cast<unsigned int>(std::string("abcdefgh").find(kName[0]) % 4);
            EXPECT_NE(uiRemoved, uiArchive) << kName;
            EXPECT_EQ(uiArchive < uiRemoved ? uiArchive : uiArchive - 1, pkEntry->ubSegmentIndex) << kName;
            if (i > 0)
            {
                EXPECT_LT(ToStd(kHandler.GetFileSearchEntry(i - 1)->kPath), kName);
            }
        }
        for (unsigned int uiArchive = 0; uiArchive < 4; ++uiArchive)
        {
            for (const char cName : {"abcd"[uiArchive], "efgh"[uiArchive]})
            {
                Zov_File* pkFile = kHandler.Open(FromUTF8(std::string(1, cName).c_str()), ResFh::BUFFERING_OFF);
                // The removed archive's names are found nowhere; all others still open with their
                // own contents.
                if (uiArchive == uiRemoved)
                {
                    EXPECT_EQ(nullptr, pkFile) << cName;
                    continue;
                }
                ASSERT_NE(nullptr, pkFile) << cName;
                EXPECT_EQ(std::to_string(uiArchive) + cName, ResFhReadAll(pkFile));
                EXPECT_TRUE(kHandler.Close(pkFile));
            }
        }
        // Positions past the last archive are refused and change nothing.
        for (unsigned int uiPast : {3u, 255u, 0xFFFFFFFFu})
        {
            EXPECT_FALSE(kHandler.RemoveResourceEntry(uiPast)) << uiPast;
            EXPECT_TRUE(m_kTrace.Contains(
                "WARNING: CGUIResourceFileHandler::RemoveResourceEntry: No resource archive " +
                std::to_string(uiPast) + ".\n"));
        }
        EXPECT_EQ(3u, kHandler.GetSegmentCount());
        EXPECT_EQ(6u, kHandler.GetFileSearchEntryCount());
        // Removing by position and by data agree on the renumbered archives.
        EXPECT_TRUE(kHandler.RemoveResourceData(kArchives[uiRemoved == 3 ? 2 : 3].kBytes.data()));
        EXPECT_TRUE(kHandler.RemoveResourceEntry(0));
        EXPECT_TRUE(kHandler.RemoveResourceEntry(0));
        EXPECT_FALSE(kHandler.RemoveResourceEntry(0));
        EXPECT_EQ(0u, kHandler.GetFileSearchEntryCount());
    }
}

TEST_F(ResourceFileHandlerTest, UnsizedArchiveIsBoundedByItsOwnSizeField)
{
    const ResFhArchive kArchive = ResFhArchive::Build(2, 4, {{"a", "alpha"}});
    // Without a length the handler takes the archive's size from its own total-size word at 12 and
    // logs the file count and the alignment in bits, 4 bytes giving 32.
    ASSERT_TRUE(m_kHandler.SetResourceData(kArchive.kBytes.data()));
    EXPECT_TRUE(m_kTrace.Contains("DEBUG: CGUIResourceFileHandler::SetResourceData: uiFileCnt:1.\n"));
    EXPECT_TRUE(m_kTrace.Contains("DEBUG: CGUIResourceFileHandler::SetResourceFile: uiAlignment:32 bits.\n"));
    ResFhBytes kLying = kArchive.kBytes;
    // Word 12 now says 40, less than the 44 bytes the header and name table take, so the archive
    // is refused; a null pointer is refused too, and only the first archive stays.
    ResFhSet32(kLying, 12, 40);
    EXPECT_FALSE(m_kHandler.SetResourceData(kLying.data()));
    EXPECT_FALSE(m_kHandler.SetResourceData(nullptr));
    EXPECT_EQ(1u, m_kHandler.GetSegmentCount());
}

/// A file of 16 bytes that claims another size and counts what is read from it.
class CClaimedSizeFile : public Zov_MemoryFile
{
public:
    // The base file reads the object's own 16-byte array; only the reported size is the one
    // chosen.
    CClaimedSizeFile(Zov_UInt uiClaimed, unsigned int* puiReads)
        : Zov_MemoryFile(m_aubBytes, sizeof(m_aubBytes), FS_READACCESS), m_uiClaimed(uiClaimed), m_puiReads(puiReads)
    {
    }
    // Returns the claimed size, not the 16 bytes that can actually be read.
    Zov_UInt GetFilesize() override { return m_uiClaimed; }
    // Counts each read call in the shared counter, so a test can tell whether the handler read
    // anything before refusing.
    Zov_UInt Read8(unsigned char* pubBuffer, Zov_UInt uiCount) override
    {
        ++*m_puiReads;
        return Zov_MemoryFile::Read8(pubBuffer, uiCount);
    }

private:
    unsigned char m_aubBytes[16] = {'s', 'i', 'x', 't', 'e', 'e', 'n', ' ', 'b', 'y', 't', 'e', 's', '.', '.', '.'};
    Zov_UInt m_uiClaimed;
    unsigned int* m_puiReads;
};

/// A disk with folders and with files whose size as opened and as listed
/// (-1: not listed) the test chooses.
class CSizedDisk : public CMemoryFileSys
{
public:
    // bFolder marks a folder; uiOpenedSize is the size the opened file reports; llListedSize is
    // the size the listing reports, -1 for none.
    struct Entry_t
    {
        bool bFolder;
        Zov_UInt uiOpenedSize;
        long long llListedSize;
    };
    // Only paths entered as folders count as folders; unknown paths are none.
    bool CheckIfDirectoryExists(const Zov_String& kPath) const override
    {
        const auto it = m_kEntries.find(ToStd(kPath));
        return it != m_kEntries.end() && it->second.bFolder;
    }
    // Unknown paths report -1, like an unlisted file.
    long long GetFileSize(const Zov_String& kPath) const override
    {
        const auto it = m_kEntries.find(ToStd(kPath));
        return it != m_kEntries.end() ? it->second.llListedSize : -1;
    }
    // Paths without an entry fall back to the plain memory file system; entered paths are recorded
    // as opened and get a claimed-size file sharing the read counter.
    Zov_File* OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const override
    {
        const auto it = m_kEntries.find(ToStd(kPath));
        if (it == m_kEntries.end())
        {
            return CMemoryFileSys::OpenPlatformFile(kPath, uiFlags);
        }
        m_kOpened.push_back(ToStd(kPath));
        return new CClaimedSizeFile(it->second.uiOpenedSize, &m_uiReads);
    }

    std::map<std::string, Entry_t> m_kEntries;
    // Mutable so that the const OpenPlatformFile can hand out a writable pointer to it.
    mutable unsigned int m_uiReads = 0;
};

TEST(ResourceFileHandlerDisk, OnlyFilesOfAPossibleSizeAreOpenedAndNothingIsReadBeforeTheCheck)
{
    CSizedDisk kDisk;
    CTraceCapture kTrace;
    ResFh kHandler;
    kHandler.SetResourcePathPrefix(FromUTF8("res"));
    // Two folders, two files whose reported sizes no 32-bit file can have, and two 16-byte files,
    // one listed and one not.
    kDisk.m_kEntries = {
        {"res/.", {true, 0xFFFFFFFFu, 0}},                // a folder, as the desktop's open reported one
        {"res/sub", {true, 0, 0}},
        {"res/unsized", {false, 0xFFFFFFFFu, -1}},       // a folder opened where folders are not listed
        {"res/wrapped", {false, 1u << 30, 5LL << 30}},   // 5 GiB, whose size wraps in 32 bits
        {"res/listed", {false, 16, 16}},
        {"res/unlisted", {false, 16, -1}},
    };
    // The error texts give the size the opened file reported: 4294967295 for 0xFFFFFFFF, and
    // 1073741824, which is 1 << 30, beside a listed 5 GiB.
    const struct
    {
        const char* pcName;
        const char* pcError;  // null: opens
    } akCases[] = {
        {".", "ERROR: CGUIResourceFileHandler::Open: 'res/.' is a folder, not a file.\n"},
        {"sub", "ERROR: CGUIResourceFileHandler::Open: 'res/sub' is a folder, not a file.\n"},
        {"unsized", "ERROR: CGUIResourceFileHandler::Open: 'res/unsized' is no regular file (size 4294967295).\n"},
        {"wrapped", "ERROR: CGUIResourceFileHandler::Open: 'res/wrapped' is no regular file (size 1073741824).\n"},
        {"listed", nullptr},
        {"unlisted", nullptr},
    };
    for (const auto& rkCase : akCases)
    {
        // Each name is tried unbuffered and buffered, so neither path reads before the check.
        for (ResFh::BufferingStrategy_t eBuffering : {ResFh::BUFFERING_OFF, ResFh::BUFFERING_ALWAYS})
        {
            SCOPED_TRACE(std::string(rkCase.pcName) + (eBuffering == ResFh::BUFFERING_OFF ? " unbuffered" : " buffered"));
            kTrace.m_kLines.clear();
            kDisk.m_kOpened.clear();
            kDisk.m_uiReads = 0;
            Zov_File* pkFile = kHandler.Open(FromUTF8(rkCase.pcName), eBuffering);
            // The listed and the unlisted 16-byte files both open and read completely.
            if (rkCase.pcError == nullptr)
            {
                ASSERT_NE(nullptr, pkFile);
                EXPECT_EQ("sixteen bytes...", ResFhReadAll(pkFile));
                EXPECT_TRUE(kHandler.Close(pkFile));
                continue;
            }
            EXPECT_EQ(nullptr, pkFile);
            EXPECT_TRUE(kTrace.Contains(rkCase.pcError));
            // Each refusal also gives the general open warning with the name as given.
            EXPECT_TRUE(kTrace.Contains(std::string("WARNING: CGUIResourceFileHandler::Open: Could not open file ") +
                                        rkCase.pcName + ".\n"));
            EXPECT_EQ(0u, kDisk.m_uiReads) << "refused before a buffer is made or a byte read";
            EXPECT_EQ(0u, kHandler.GetOpenFileCount());
            // Folders are refused before OpenPlatformFile is called, while the two odd-sized files
            // are opened, checked and then refused.
            EXPECT_EQ(kDisk.m_kEntries.at(std::string("res/") + rkCase.pcName).bFolder, kDisk.m_kOpened.empty())
                << "a folder is never opened";
        }
    }
}

} // namespace
