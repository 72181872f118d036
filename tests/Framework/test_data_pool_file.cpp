// The data pool file: the pool written and read back, files of versions 0
// to 3 in both stream forms, broken or hostile files refused with the pool
// left exactly as it was, and matrices with one dimension 0 read as empty.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BinaryStreamBuilder.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIDataPoolFile.h"
#include "GUIException.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "ResourceTestWrappers.h"
#include "TestDataDir.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::CBinaryBytes;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

// Every helper and test turns plain ints into pool entry IDs through this cast, so an ID such as 1
// names the same entry whether it is set, read or registered.
DataPoolResource_t DataPoolFileDP(int i)
{
    return static_cast<DataPoolResource_t>(i);
}

// Walks the auto-registered observer list from its first node along m_pkNext until null, so the
// vector keeps list order: registering 9 then 7 gives {9, 7}, and an entry without observers gives
// an empty vector.
std::vector<int> Observers(int iID)
{
    std::vector<int> kResult;
    const Zov_TListDoubleLinked<ObjectHandle_t> kList = CGUIDataPool::GetAutoRegisteredObservers(DataPoolFileDP(iID));
    for (ListNode<ObjectHandle_t>* pkNode = kList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        kResult.push_back(static_cast<int>(pkNode->m_tValue));
    }
    return kResult;
}

// The value starts as the string "unset", so if Get writes nothing into it, the test sees that
// string rather than a number or another cell's value; x is the column and y the row.
CGUIValue Cell(int iID, unsigned int x = 0, unsigned int y = 0)
{
    CGUIValue kValue(FromUTF8("unset"), CGUIValue::ZOV_STRING);
    CGUIDataPool::Get(DataPoolFileDP(iID), kValue, x, y);
    return kValue;
}

// Returns the pair as GetQuantity fills it, columns first: SetQuantity(id, 3, 2) later reads back
// as (3, 2), which the XML writes as ColumnCount 3 and RowCount 2.
std::pair<unsigned int, unsigned int> Size(int iID)
{
    unsigned int x = 0;
    unsigned int y = 0;
    CGUIDataPool::GetQuantity(DataPoolFileDP(iID), x, y);
    return {x, y};
}

/// A binary data pool file of the given version.
class CPoolBytes
{
public:
    // Writes the first entry ID and the entry count as unsigned words; a negative int wraps, so -1
    // goes out as 0xFFFFFFFF, and the reader's trace shows it again as count -1.
    CPoolBytes(unsigned short usVersion, int iFirst, int iCount) : m_kBytes(false, 2, usVersion)
    {
        m_kBytes.U32(static_cast<uint32_t>(iFirst)).U32(static_cast<uint32_t>(iCount));
    }
    // Each entry begins with its observer count followed by one word per observer handle; versions
    // 0 and 1 hold nothing else, version 2 adds one value and version 3 adds a matrix.
    CPoolBytes& Entry(const std::vector<int>& kObservers)
    {
        m_kBytes.U32(static_cast<uint32_t>(kObservers.size()));
        for (int iObject : kObservers)
        {
            m_kBytes.U32(static_cast<uint32_t>(iObject));
        }
        return *this;
    }
    // Rows come before columns, so Matrix(2, 3) reads back as Size (3, 2); the values that follow
    // must number rows times columns and are taken row by row.
    CPoolBytes& Matrix(unsigned int uiRows, unsigned int uiColumns)
    {
        m_kBytes.U32(uiRows).U32(uiColumns);
        return *this;
    }
    // A value record is three words: a leading 2, the type tag, then the int itself.
    CPoolBytes& Int(int iValue)
    {
        m_kBytes.U32(2).U32(CGUIValue::ZOV_INT).U32(static_cast<uint32_t>(iValue));
        return *this;
    }
    // Same record layout as Int, with the string tag and the text written by Str.
    CPoolBytes& Text(const std::string& kText)
    {
        m_kBytes.U32(2).U32(CGUIValue::ZOV_STRING).Str(kText);
        return *this;
    }
    // Returns a copy, so the builder may keep growing after one file has been taken from it.
    std::vector<unsigned char> Bytes() const { return m_kBytes.m_aubBytes; }

private:
    CBinaryBytes m_kBytes;
};

class DataPoolFileTest : public ::testing::Test
{
protected:
    // Every test starts from a freshly initialised pool, and tests that need a clean slate mid-way
    // call DeInit and Init themselves.
    DataPoolFileTest() { CGUIDataPool::Init(); }
    ~DataPoolFileTest() override { CGUIDataPool::DeInit(); }

    // The in-memory file system of the resource scope: assigning bytes under a name creates the
    // file that the pool then reads.
    std::map<std::string, std::vector<unsigned char>>& Files() { return m_kScope.Files().m_kFiles; }
    // Every read, successful or refused, is expected to leave this at 0, so a path that forgets to
    // close its file shows here.
    unsigned int OpenFiles() { return CGUIComponentManager::GetInstance().GetResourceFileHandler().GetOpenFileCount(); }

    /// A pool state that a refused file must leave alone.
    void Sentinel()
    {
        // Entry 1 becomes 2 x 2 with 42 in cell (1, 1), and entry 2 gets observer 77; a refused
        // read must leave all three marks alone.
        CGUIDataPool::SetQuantity(DataPoolFileDP(1), 2, 2, false);
        CGUIDataPool::Set(DataPoolFileDP(1), CGUIValue(42), 1, 1);
        CGUIDataPool::AutoRegister(DataPoolFileDP(2), static_cast<ObjectHandle_t>(77));
    }
    void ExpectSentinel()
    {
        // Checks the entry count, entry 1's size and cell, entry 2's observer, and that no file
        // stays open.
        EXPECT_EQ(3u, CGUIDataPool::GetNOFDataPoolResources());
        EXPECT_EQ((std::pair<unsigned int, unsigned int>(2, 2)), Size(1));
        EXPECT_EQ(42, Cell(1, 1, 1).ToInt());
        EXPECT_EQ(std::vector<int>{77}, Observers(2));
        EXPECT_EQ(0u, OpenFiles());
    }

    // Collects trace output so tests can look for the exact error and debug lines the reader
    // prints.
    CTraceCapture m_kTrace;
    TestSupport::CResourceTestScope<> m_kScope;
    // An XML reader and writer live for the whole test; the checks that GetStreamingFile is null
    // show that no file stayed attached after a write.
    CGUIStreamReaderXML m_kReader;
    CGUIStreamWriterXML m_kWriter;
};

TEST_F(DataPoolFileTest, PoolIsWrittenAndReadBack)
{
    // Four entries are needed so that entries 0 and 2 can show what untouched entries read back
    // as.
    CGUIDataPool::SetNOFDataPoolResources(4);
    CGUIDataPool::SetQuantity(DataPoolFileDP(1), 3, 2, false);
    const std::vector<CGUIValue> kCells = {CGUIValue(1),
                                           CGUIValue(FromUTF8("Grüße <&>"), CGUIValue::ZOV_STRING),
                                           CGUIValue(2.5),
                                           CGUIValue(FromUTF8("0xFF00FF00"), CGUIValue::ZOV_HEX),
                                           CGUIValue(FromUTF8("Привет مرحبا"), CGUIValue::ZOV_STRING),
                                           CGUIValue(true)};
    for (unsigned int i = 0; i < kCells.size(); ++i)
    {
        // Cell i goes to column i % 3, row i / 3: for example, i = 4 lands at (1, 1).
        CGUIDataPool::Set(DataPoolFileDP(1), kCells[i], i % 3, i / 3);
    }
    CGUIDataPool::Set(DataPoolFileDP(3), CGUIValue(-7));
    CGUIDataPool::AutoRegister(DataPoolFileDP(1), static_cast<ObjectHandle_t>(9));
    CGUIDataPool::AutoRegister(DataPoolFileDP(1), static_cast<ObjectHandle_t>(7));
    CGUIDataPool::AutoRegister(DataPoolFileDP(3), static_cast<ObjectHandle_t>(9));
    // Written in the XML form, which is why the text checks below can search for tags.
    CGUIDataPool::WriteDataPoolToFile(FromUTF8("dp.xml"));
    EXPECT_EQ(nullptr, m_kWriter.GetStreamingFile());

    const std::string kText(Files()["dp.xml"].begin(), Files()["dp.xml"].end());
    EXPECT_NE(std::string::npos, kText.find("<FileVersion>3</FileVersion>"));
    EXPECT_NE(std::string::npos, kText.find("<IDofFirstEntry>0</IDofFirstEntry>"));
    EXPECT_NE(std::string::npos, kText.find("<NumberOfEntries>4</NumberOfEntries>"));
    EXPECT_NE(std::string::npos, kText.find("<RowCount>2</RowCount>"));
    EXPECT_NE(std::string::npos, kText.find("<ColumnCount>3</ColumnCount>"));
    EXPECT_NE(std::string::npos, kText.find("<ObserverObjectID>9</ObserverObjectID>"));

    // Resetting the pool makes sure the read, not leftover state, provides every value checked
    // after it.
    CGUIDataPool::DeInit();
    CGUIDataPool::Init();
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("dp.xml")));
    EXPECT_EQ(4u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ((std::pair<unsigned int, unsigned int>(3, 2)), Size(1));
    for (unsigned int i = 0; i < kCells.size(); ++i)
    {
        const CGUIValue kRead = Cell(1, i % 3, i / 3);
        EXPECT_EQ(kCells[i].GetType(), kRead.GetType()) << i;
        EXPECT_EQ(ToStd(kCells[i].ToString()), ToStd(kRead.ToString())) << i;
    }
    EXPECT_EQ(-7, Cell(3).ToInt());
    EXPECT_EQ((std::pair<unsigned int, unsigned int>(1, 1)), Size(0));
    // Observers come back in registration order, and entry 2, which had none, stays empty.
    EXPECT_EQ((std::vector<int>{9, 7}), Observers(1));
    EXPECT_EQ((std::vector<int>{9}), Observers(3));
    EXPECT_TRUE(Observers(2).empty());
    // Read values go through the same notification queue as any other change.
    EXPECT_GT(CGUIDataPool::GetNumberOfPendingNotifications(), 0u) << "values are queued like any change";
    EXPECT_TRUE(m_kTrace.Contains("DEBUG: CGUIDataPool::ReadDataPoolFromFile: Opening file 'dp.xml'.\n"));
    EXPECT_EQ(0u, OpenFiles());
}

TEST_F(DataPoolFileTest, EveryVersionIsRead)
{
    CGUIStreamReaderBinary kBinary;
    // With a binary reader alive and extension prediction on, the name "v" finds the file stored
    // as "v.bin".
    m_kScope.Manager().SetPredictResourceFileExtension(true);

    // Versions 0 and 1: observers only.
    for (unsigned short usVersion : {0, 1})
    {
        SCOPED_TRACE(usVersion);
        Files()["v.bin"] = CPoolBytes(usVersion, 0, 3).Entry({}).Entry({5, 6}).Entry({5}).Bytes();
        // Set before each read; because versions 0 and 1 carry no values, 99 must survive the
        // read.
        CGUIDataPool::Set(DataPoolFileDP(1), CGUIValue(99));
        ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("v")));
        EXPECT_EQ((std::vector<int>{5, 6}), Observers(1));
        EXPECT_EQ((std::vector<int>{5}), Observers(2));
        EXPECT_EQ(99, Cell(1).ToInt()) << "no values in the file";
    }

    // Version 2: one value per entry into cell (0, 0); the matrix stays.
    CGUIDataPool::SetQuantity(DataPoolFileDP(1), 2, 2, false);
    // A version 2 file writes only cell (0, 0) of each entry, so entry 1 keeps the 2 x 2 size set
    // just above.
    Files()["v.bin"] = CPoolBytes(2, 0, 3).Entry({}).Int(10).Entry({8}).Text("Ελλάδα").Entry({}).Int(30).Bytes();
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("v")));
    EXPECT_EQ(10, Cell(0).ToInt());
    EXPECT_EQ("Ελλάδα", ToStd(Cell(1).ToString()));
    EXPECT_EQ(30, Cell(2).ToInt());
    EXPECT_EQ((std::pair<unsigned int, unsigned int>(2, 2)), Size(1));
    EXPECT_EQ((std::vector<int>{8}), Observers(1));

    // Version 3: a 3-column, 2-row matrix row by row; first ID 2, count 3.
    Files()["v.bin"] = CPoolBytes(3, 2, 3)
                           .Entry({4})
                           .Matrix(2, 3)
                           .Int(1)
                           .Int(2)
                           .Int(3)
                           .Int(4)
                           .Int(5)
                           .Int(6)
                           .Entry({})
                           .Matrix(1, 1)
                           .Text("x")
                           .Entry({})
                           .Matrix(0, 0)
                           .Bytes();
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("v")));
    // First ID 2 plus count 3 makes the pool five entries long.
    EXPECT_EQ(5u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ((std::pair<unsigned int, unsigned int>(3, 2)), Size(2));
    // Row 0, column 2 is the third value written, 3; (0, 1) is the fourth, 4; (2, 1) is the last,
    // 6.
    EXPECT_EQ(3, Cell(2, 2, 0).ToInt());
    EXPECT_EQ(4, Cell(2, 0, 1).ToInt());
    EXPECT_EQ(6, Cell(2, 2, 1).ToInt());
    EXPECT_EQ("x", ToStd(Cell(3).ToString()));
    EXPECT_EQ((std::pair<unsigned int, unsigned int>(1, 1)), Size(4)) << "a 0 x 0 matrix leaves the entry as made";
    EXPECT_EQ((std::vector<int>{4}), Observers(2));
    // Observer 8 from the version 2 file is gone, so the registry is emptied before any entry is
    // read.
    EXPECT_TRUE(Observers(1).empty()) << "the registry was cleared first";
}

TEST_F(DataPoolFileTest, RefusedFilesLeaveThePoolAsItWas)
{
    const std::string kRead = "CGUIDataPool::ReadDataPoolFromFile: ";
    // Most refusals also log this streaming line after their own message, which is why several
    // cases list two lines.
    const std::string kStreaming = "ERROR: " + kRead + "Caught a streaming exception.";
    struct Case_t
    {
        const char* pcName;
        std::vector<unsigned char> kFile;
        std::vector<std::string> kLines;
    };
    // Each case gives its file and the trace lines it must produce; the cases are kept in this
    // order because entries 5 and 8 are patched by index below.
    const std::vector<Case_t> akCases = {
        {"version 4", CPoolBytes(4, 0, 1).Entry({}).Matrix(1, 1).Int(1).Bytes(),
         {"ERROR: " + kRead + "Invalid file version 4.\n", kStreaming}},
        {"count beyond the bytes", CPoolBytes(3, 0, 0x7FFFFFFF).Bytes(), {"Invalid first ID 0 or count 2147483647.\n"}},
        {"negative count", CPoolBytes(3, 0, -1).Bytes(), {"Invalid first ID 0 or count -1.\n", kStreaming}},
        {"negative end", CPoolBytes(3, -5, 2).Entry({}).Entry({}).Bytes(), {"Invalid first ID -5 or count 2.\n"}},
        {"first ID far away", CPoolBytes(3, 1000000000, 1).Entry({}).Matrix(0, 0).Bytes(),
         {"Invalid first ID 1000000000 or count 1.\n"}},
        {"observers beyond the bytes", CPoolBytes(3, 0, 1).Entry({}).Bytes(), {kStreaming}},
        {"matrix beyond the bytes", CPoolBytes(3, 0, 1).Entry({}).Matrix(0x10000, 0x10000).Int(1).Bytes(),
         {"Invalid matrix size 65536 x 65536.\n", kStreaming}},
        {"truncated in the last entry", CPoolBytes(3, 0, 2).Entry({1}).Matrix(1, 1).Int(5).Entry({2}).Matrix(1, 2).Int(6).Bytes(),
         {kStreaming}},
        {"unknown value type", CPoolBytes(2, 0, 1).Entry({}).Bytes(), {kStreaming}},
    };
    // Observer count 0xFFFFFFFF for the case that claims them.
    std::vector<Case_t> akAll = akCases;
    // Drops the last word of that file, the observer count 0 written by Entry({}), and puts four
    // 0xFF bytes in its place.
    std::vector<unsigned char>& rkObservers = akAll[5].kFile;
    rkObservers.resize(rkObservers.size() - 4);
    rkObservers.insert(rkObservers.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    std::vector<unsigned char>& rkType = akAll[8].kFile;
    // Appended as a value record whose type word names no known type, so the version 2 entry
    // cannot be read.
    const std::vector<unsigned char> kBadValue = {0, 0, 0, 2, 0, 0, 0, 99, 0, 0, 0, 0};
    rkType.insert(rkType.end(), kBadValue.begin(), kBadValue.end());

    CGUIStreamReaderBinary kBinary;
    for (const Case_t& rkCase : akAll)
    {
        SCOPED_TRACE(rkCase.pcName);
        // Each case starts from a fresh pool with the sentinel set and an empty trace, so one
        // case's messages and state cannot satisfy the next.
        CGUIDataPool::DeInit();
        CGUIDataPool::Init();
        Sentinel();
        m_kTrace.m_kLines.clear();
        Files()["bad.bin"] = rkCase.kFile;
        EXPECT_FALSE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("bad.bin")));
        for (const std::string& rkLine : rkCase.kLines)
        {
            EXPECT_TRUE(m_kTrace.Contains(rkLine)) << rkLine;
        }
        ExpectSentinel();
        // The binary reader must hold no file after a refusal.
        EXPECT_EQ(nullptr, kBinary.GetStreamingFile());
    }

    // A missing file; the XML reader with extension prediction appends its
    // suffix even to a name that has one.
    m_kTrace.m_kLines.clear();
    // The XML reader constructed after this point appends its own suffix, so "dp.xml" is looked up
    // as "dp.xml.xml" and is not found.
    m_kScope.Manager().SetPredictResourceFileExtension(true);
    CGUIStreamReaderXML kXml;
    EXPECT_FALSE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("dp.xml")));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: " + kRead + "Could not load file 'dp.xml.xml'.\n"));
    ExpectSentinel();

    // A tag mismatch in the XML form.
    const std::string kWrong = "<DataPool>\n<FileVersion>3</FileVersion>\n<IDofFirst>0</IDofFirst>\n";
    // A valid start followed by a wrong tag name makes the XML stream fail partway, and the pool
    // must still be untouched.
    Files()["w.xml"] = std::vector<unsigned char>(kWrong.begin(), kWrong.end());
    EXPECT_FALSE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("w")));
    EXPECT_TRUE(m_kTrace.Contains(kStreaming + "Problem encountered while streaming file w.xml"));
    ExpectSentinel();
}

TEST_F(DataPoolFileTest, WritingFailuresAreThrown)
{
    class CNoFile : public TestSupport::CMemoryFileSys
    {
    public:
        // Every open returns null, so the write fails while kNoFile lives; the block scope limits
        // it to this one call.
        Zov_File* OpenPlatformFile(const Zov_String&, unsigned int) const override { return nullptr; }
    };
    {
        CNoFile kNoFile;
        EXPECT_THROW(CGUIDataPool::WriteDataPoolToFile(FromUTF8("x.xml")), CGUIException);
    }
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIDataPool::WriteDataPoolToFile: Could not open file 'x.xml'.\n"));
    EXPECT_TRUE(
        m_kTrace.Contains("ERROR: CGUIDataPool::WriteDataPoolToFile:  Could not write DataPool to file 'x.xml'.\n"));

    // A file that takes only part of what is written.
    class CFullFile : public Zov_MemoryFile
    {
    public:
        // A write-access memory file over a 40-byte buffer; the XML text does not fit, so the
        // write stops partway and must throw.
        CFullFile() : Zov_MemoryFile(m_aubSpace, sizeof(m_aubSpace), FS_WRITEACCESS) {}
        unsigned char m_aubSpace[40] = {};
    };
    class CFullFileSys : public TestSupport::CMemoryFileSys
    {
    public:
        Zov_File* OpenPlatformFile(const Zov_String&, unsigned int) const override { return new CFullFile(); }
    };
    {
        CFullFileSys kFull;
        m_kTrace.m_kLines.clear();
        EXPECT_THROW(CGUIDataPool::WriteDataPoolToFile(FromUTF8("y.xml")), CGUIException);
    }
    EXPECT_TRUE(m_kTrace.Contains("Could not write DataPool to file 'y.xml'.\n"));
    // Even after a failed write, the writer releases the file it was streaming into.
    EXPECT_EQ(nullptr, m_kWriter.GetStreamingFile());
}

} // namespace

namespace
{

TEST_F(DataPoolFileTest, EveryTruncationIsRefusedAndChangesNothing)
{
    // Entry 2 gets a non-ASCII string in its second cell and entry 1 gets an observer, so the XML
    // file has content at many levels to cut through.
    CGUIDataPool::SetQuantity(DataPoolFileDP(2), 2, 1, false);
    CGUIDataPool::Set(DataPoolFileDP(2), CGUIValue(FromUTF8("ünïcode"), CGUIValue::ZOV_STRING), 1, 0);
    CGUIDataPool::AutoRegister(DataPoolFileDP(1), static_cast<ObjectHandle_t>(3));
    CGUIDataPool::WriteDataPoolToFile(FromUTF8("full.xml"));
    const std::vector<unsigned char> kXml = Files()["full.xml"];
    const std::vector<unsigned char> kBinary = CPoolBytes(3, 0, 2).Entry({1, 2}).Matrix(1, 2).Int(1).Text("ab").Entry({}).Matrix(1, 1).Int(3).Bytes();

    for (int iForm = 0; iForm < 2; ++iForm)
    {
        const std::vector<unsigned char>& rkFull = iForm == 0 ? kXml : kBinary;
        // A binary reader exists only for the binary pass; in the XML pass the pointer stays null.
        std::unique_ptr<CGUIStreamReaderBinary> pkBinary(iForm == 1 ? new CGUIStreamReaderBinary() : nullptr);
        // The closing tag of the XML form may lose its line end and still be whole.
        const size_t tWhole = iForm == 0 ? rkFull.size() - 1 : rkFull.size();
        // Every prefix from 1 byte up to one short of whole must be refused and leave the sentinel
        // unchanged.
        for (size_t tLength = 1; tLength < tWhole; ++tLength)
        {
            CGUIDataPool::DeInit();
            CGUIDataPool::Init();
            Sentinel();
            Files()["cut"] = std::vector<unsigned char>(rkFull.begin(), rkFull.begin() + tLength);
            EXPECT_FALSE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("cut"))) << iForm << " " << tLength;
            ExpectSentinel();
        }
        // The uncut file must still read, which shows the failures above came from the cuts and
        // not from the content.
        Files()["cut"] = rkFull;
        EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("cut"))) << iForm;
    }
}

} // namespace

namespace
{

TEST_F(DataPoolFileTest, AMatrixWithOneDimensionZeroHoldsNoCellsWhateverTheOther)
{
    // The fixture: one entry of RowCount 4294967295 and ColumnCount 0. Its
    // cell count 0 fits any file, but its rows were walked one by one; such
    // a matrix reads as 0 x 0 and leaves the entry as made, in both forms.
    // (The binary file repeats it 256 times: walking the rows again would
    // not finish within the test's time-out.)
    std::ifstream kIn(std::string(OndrivelTestDataDir()) + "/hostile/datapool_rows_without_columns.xml",
                      std::ios::binary);
    // Loads the fixture through the stream so that its bytes go into the in-memory files
    // unchanged.
    Files()["rows.xml"] = std::vector<unsigned char>((std::istreambuf_iterator<char>(kIn)),
                                                     std::istreambuf_iterator<char>());
    // An empty map entry would mean the fixture was not found, which would make the checks below
    // meaningless.
    ASSERT_FALSE(Files()["rows.xml"].empty());
    const int iEmpty = 256;
    // 256 empty matrices between a first and a last entry: 258 entries in all.
    CPoolBytes kBinaryFile(3, 0, iEmpty + 2);
    // Zero rows and an all-ones column count: a cell count of 0 with the large dimension in the
    // other place.
    kBinaryFile.Entry({4}).Matrix(0, 0xFFFFFFFFu);
    for (int i = 0; i < iEmpty; ++i)
    {
        kBinaryFile.Entry({}).Matrix(0xFFFFFFFFu, 0);
    }
    // The final 1 x 1 entry holds 9, which can only be read correctly if none of the empty
    // matrices consumed any bytes.
    Files()["both.bin"] = kBinaryFile.Entry({}).Matrix(1, 1).Int(9).Bytes();

    EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("rows.xml")));
    // The XML fixture has one entry, and its 0 x 0 reading leaves it at the default 1 x 1.
    EXPECT_EQ(1u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ((std::pair<unsigned int, unsigned int>(1, 1)), Size(0));

    CGUIStreamReaderBinary kBinary;
    EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(FromUTF8("both.bin")));
    EXPECT_EQ(static_cast<unsigned int>(iEmpty + 2), CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ((std::pair<unsigned int, unsigned int>(1, 1)), Size(0));
    EXPECT_EQ((std::pair<unsigned int, unsigned int>(1, 1)), Size(iEmpty));
    EXPECT_EQ(std::vector<int>{4}, Observers(0));
    // Entry 257 is the last one; reading 9 there shows that the reader stayed aligned through all
    // 256 empty matrices.
    EXPECT_EQ(9, Cell(iEmpty + 1).ToInt()) << "the entry after them is read in step";
    EXPECT_EQ(0u, OpenFiles());
}

} // namespace
