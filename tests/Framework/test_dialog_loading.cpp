// Loading dialog files: every error path and its trace, the file names
// tried, the root object's LoadDialog in both stream formats, and a dialog
// from a resource archive that writes back byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUIFactoryManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"
#include "GUIStandardFactoryTable.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingControlException.h"
#include "Zov_MemoryFile.h"

#include "GUITestBinaryWriter.h"
#include "ResourceTestWrappers.h"
#include "TestDataDir.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CTraceCapture;

/// Knows 3 (a control that throws a non-streaming exception while reading).
class CDlgFactory : public CGUIFactory
{
public:
    class CThrowing : public CGUIObject
    {
    public:
        void ReadFromStream() override
        {
            CGUIObject::ReadFromStream();
            throw std::runtime_error("broken");
        }
    };
    CGUIObject* CreateControl(const ControlClassID_t& eID) override
    {
        return static_cast<int>(eID) == 3 ? new CThrowing() : nullptr;
    }
};

std::string DlgObjectBody(int iID)
{
    return "<ClassVersion>7</ClassVersion>\n<GUIObject>\n<XPos>0</XPos>\n<YPos>0</YPos>\n<Width>10</Width>\n"
           "<Height>10</Height>\n<ObjectID>" +
           std::to_string(iID) +
           "</ObjectID>\n<Focussable>true</Focussable>\n<Invisible>false</Invisible>\n"
           "<GrayedOut>false</GrayedOut>\n<Disabled>false</Disabled>\n<ClickThrough>false</ClickThrough>\n"
           "<Alpha>255</Alpha>\n<OverriddenNeighbors>false</OverriddenNeighbors>\n"
           "<GUIBehaviour>\n<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n"
           "<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n</GUIObject>\n";
}

std::string DlgLeaf(int iClassID, int iID = 0)
{
    return "<Child>\n<ControlClassID>" + std::to_string(iClassID) + "</ControlClassID>\n" + DlgObjectBody(iID) +
           "</Child>\n";
}

std::string DlgComposite(const std::string& kChildren, unsigned int uiCount)
{
    return "<Top>\n<ControlClassID>-21</ControlClassID>\n<ClassVersion>1</ClassVersion>\n" + DlgObjectBody(1) +
           "<Children>\n<ChildCount>" + std::to_string(uiCount) + "</ChildCount>\n" + kChildren +
           "</Children>\n</Top>\n";
}

std::string DlgFile(const std::string& kBody, int iVersion = 1)
{
    return "<Dialog>\n<FileVersion>" + std::to_string(iVersion) + "</FileVersion>\n" + kBody + "</Dialog>\n";
}

std::vector<unsigned char> DlgBytes(const std::string& kText)
{
    return std::vector<unsigned char>(kText.begin(), kText.end());
}

class DialogLoadingTest : public ::testing::Test
{
protected:
    DialogLoadingTest()
    {
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
        Manager().AddUserFactory(new CDlgFactory(), true);
    }
    ~DialogLoadingTest() override { CGUIComponentManager::GetInstance().DeleteFactoryManager(); }

    static CGUIFactoryManager& Manager() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }
    static CGUIResourceFileHandler& Files()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler();
    }

    TestSupport::CResourceTestScope<> m_kScope;
};

TEST_F(DialogLoadingTest, EveryErrorPathIsTracedAndLeavesNothingOpen)
{
    // Thirty composites are wrapped around one leaf, which nests the elements past the 24-level
    // limit that the "too deep" case expects in the trace.
    std::string kDeep = DlgLeaf(-22);
    for (int i = 0; i < 30; ++i) kDeep = DlgComposite(kDeep, 1);
    // A control class this program lacks (the first such row), for as long
    // as one is missing; otherwise the case loads a plain object.
    std::string kMissingFile = DlgFile(DlgLeaf(-22));
    std::vector<std::string> kMissingLines;
    const NGUIStandardFactoryTable::Table_t<ControlDescriptor> kControls = NGUIStandardFactoryTable::Controls();
    // The first row of the standard table with no create function supplies the "unavailable class"
    // case, and the loop stops there. If every row has one, kMissingLines stays empty, so that
    // case expects a dialog and checks no trace lines.
    for (unsigned int i = 0; i < kControls.uiCount; ++i)
    {
        const ControlDescriptor& rkRow = kControls.pkRows[i];
        if (rkRow.m_pkCreate != nullptr) continue;
        const std::string kID = std::to_string(rkRow.m_iID);
        kMissingFile = DlgFile(DlgLeaf(rkRow.m_iID));
        kMissingLines = {"ERROR: CGUIStandardFactory::CreateControl: Class " + std::string(rkRow.m_kClassName) +
                             " of ID " + kID + " is not available in this program.\n",
                         "ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID " + kID +
                             " on Element 'Child'.\n"};
        break;
    }
    // Only the start of the message is matched, because the line number that follows depends on
    // where each case fails.
    const std::string kCaughtControl =
        "ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\n"
        "Problem encountered while streaming file main.xml (Line ";
    // In each case, bTree says whether a dialog must come back, and kLines holds substrings that
    // must all appear in the captured trace.
    struct
    {
        const char* pcCase;
        std::string kFile;
        bool bTree;
        std::vector<std::string> kLines;
    } akCases[] = {
        {"first tag", "<Dlg>\n<FileVersion>1</FileVersion>\n" + DlgLeaf(-22), false,
         {"ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception. Problem encountered while "
          "streaming file main.xml (Line ",
          "Expected tag: Dialog. Read tag: Dlg. \n"}},
        {"no header", "<Dialog>\n", false, {"ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception. "}},
        {"version", DlgFile(DlgLeaf(-22), 2), false,
         {"ERROR: CGUIFactoryManager::LoadDialogFromFile: Invalid file version 2.\n"}},
        {"control ID 0", DlgFile(DlgLeaf(0)), false,
         {"ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 0 on Element 'Child'.\n",
          kCaughtControl}},
        {"unknown child", DlgFile(DlgComposite(DlgLeaf(-22) + DlgLeaf(99) + DlgLeaf(-22), 3)), true,
         {"ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 99 on Element 'Child'.\n",
          kCaughtControl}},
        {"unavailable class", kMissingFile, kMissingLines.empty(), kMissingLines},
        {"truncated", DlgFile(DlgComposite(DlgLeaf(-22), 2)).substr(0, 900), true, {kCaughtControl}},
        {"too deep", DlgFile(kDeep), true,
         {"ERROR: CGUIFactoryManager: Elements nested more than 24 levels deep at line ", kCaughtControl}},
        {"other exception", DlgFile(DlgComposite(DlgLeaf(3), 1)), false,
         {"ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n",
          "ERROR: CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file.\n",
          "ERROR: CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file "
          "'main.xml'.\n"}},
    };
    // Every case overwrites the same "main.xml" in the in-memory file map, so a case sees only its
    // own text.
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcCase);
        m_kScope.Files().m_kFiles["main.xml"] = DlgBytes(rkCase.kFile);
        CTraceCapture kTrace;
        // The XML reader exists for the duration of the load. After the load it must be left with
        // no streaming file.
        CGUIStreamReaderXML kReader;
        CGUIObject* pkDialog = Manager().LoadDialogFromFile(Zov_String("main"));
        EXPECT_EQ(pkDialog != nullptr, rkCase.bTree) << rkCase.pcCase;
        delete pkDialog;
        EXPECT_TRUE(kTrace.Contains("DEBUG: CGUIFactoryManager::LoadDialogFromFile: Opening file 'main'.\n"));
        for (const std::string& rkLine : rkCase.kLines)
        {
            EXPECT_TRUE(kTrace.Contains(rkLine)) << rkCase.pcCase << ": " << rkLine;
        }
        // After every path, including the failing ones, the load must have closed all files,
        // unbound the reader and cleared the current file name.
        EXPECT_EQ(Files().GetOpenFileCount(), 0u) << rkCase.pcCase;
        EXPECT_EQ(kReader.GetStreamingFile(), nullptr) << rkCase.pcCase;
        EXPECT_TRUE(Manager().GetCurrentFileName().IsEmpty()) << rkCase.pcCase;
    }

    // Without any factory: a plain failure, traced, and no dialog.
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
    m_kScope.Files().m_kFiles["main.xml"] = DlgBytes(DlgFile(DlgLeaf(-22)));
    CTraceCapture kTrace;
    CGUIStreamReaderXML kReader;
    // Once the factory manager is deleted, Manager() yields one with no factories, so the load
    // fails with a traced message instead of building objects.
    EXPECT_EQ(Manager().LoadDialogFromFile(Zov_String("main")), nullptr);
    EXPECT_TRUE(kTrace.Contains("There are no factories in the factory list."));
    EXPECT_TRUE(kTrace.Contains("Failed while processing file 'main.xml'.\n"));
}

TEST_F(DialogLoadingTest, FileNamesTriedAndFilesOfTheCaller)
{
    CGUIStreamReaderXML kReader;
    // The name with the reader's suffix first, then the name itself.
    m_kScope.Files().m_kFiles["main.xml"] = DlgBytes(DlgFile(DlgLeaf(-22, 5)));
    m_kScope.Files().m_kFiles["main"] = DlgBytes(DlgFile(DlgLeaf(-22, 6)));
    // Both files exist, and the one with the reader's suffix wins: "main.xml" gives ID 5. After it
    // is erased, "main" gives ID 6.
    std::unique_ptr<CGUIObject> pkDialog(Manager().LoadDialogFromFile(Zov_String("main")));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_EQ(static_cast<int>(pkDialog->GetID()), 5);
    m_kScope.Files().m_kFiles.erase("main.xml");
    pkDialog.reset(Manager().LoadDialogFromFile(Zov_String("main")));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_EQ(static_cast<int>(pkDialog->GetID()), 6);
    EXPECT_FALSE(Manager().DialogHasSkippedElements());

    {
        CTraceCapture kTrace;
        // A file that cannot be opened raises CGUIException rather than returning null, and it
        // still clears the current file name.
        EXPECT_THROW(Manager().LoadDialogFromFile(Zov_String("nothere")), CGUIException);
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'nothere'.\n"));
        EXPECT_TRUE(Manager().GetCurrentFileName().IsEmpty());
    }
    {
        CTraceCapture kTrace;
        // A null file pointer returns null and is traced rather than thrown.
        EXPECT_EQ(Manager().LoadDialogFromFile(static_cast<Zov_File*>(nullptr)), nullptr);
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIFactoryManager::LoadDialogFromFile: File pointer is NULL.\n"));
    }
    // A file of the caller: rewound first, unbound afterwards, named in reports.
    std::string kText = DlgFile(DlgComposite(DlgLeaf(99), 1));
    Zov_MemoryFile kFile(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
    unsigned char ubSkip[5];
    // Reading 5 bytes moves the file off its start, so the load succeeding shows that it rewinds
    // the caller's file first.
    kFile.Read8(ubSkip, 5);
    CTraceCapture kTrace;
    // Without skipping, the unknown child is reported and the file carries no name, hence
    // "Unknown, user file". The dialog itself still comes back.
    pkDialog.reset(Manager().LoadDialogFromFile(&kFile));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_TRUE(kTrace.Contains("Problem encountered while streaming file Unknown, user file (Line "));
    EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
    // With skipping the element goes and the load reports it.
    Manager().SetSkipCorruptedData(true);
    // The same memory file is loaded again. It is rewound again, and this time the corrupted child
    // is dropped, leaving the top object with no children.
    pkDialog.reset(Manager().LoadDialogFromFile(&kFile));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_EQ(static_cast<CGUICompositeObject*>(pkDialog.get())->GetNumberOfChildren(), 0u);
    EXPECT_TRUE(Manager().DialogHasSkippedElements());
    EXPECT_TRUE(kTrace.Contains("skipped corrupted data beginning at line 30 ID: 99 Tag: Child\n"))
        << kTrace.m_kLines.back();
}

TEST_F(DialogLoadingTest, TheRootLoadsDialogsInTheDefaultStreamingMode)
{
    std::unique_ptr<TestSupport::CTestRoot> pkRoot(new TestSupport::CTestRoot(800, 480));
    TestSupport::CTestRoot& kRoot = *pkRoot;
    CGUIStreamReaderXML kOuterReader;
    // bUseSnapshot goes in as true and must come out false, while uiPlane must keep its value of
    // 7.
    bool bUseSnapshot = true;
    GUIBitmapPlaneID_t uiPlane = 7;

    m_kScope.Files().m_kFiles["main.xml"] = DlgBytes(DlgFile(DlgLeaf(-22, 5)));
    std::unique_ptr<CGUIObject> pkDialog(kRoot.LoadDialog(Zov_String("main"), bUseSnapshot, uiPlane));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_EQ(pkDialog->GetParent(), nullptr);
    EXPECT_FALSE(bUseSnapshot);
    EXPECT_EQ(uiPlane, 7u);
    // LoadDialog must leave the global reader instance as the one this test created, in XML mode,
    // binary mode and on failure alike.
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kOuterReader);

    // Binary: the same tree from "main.bin".
    std::string kBytes;
    {
        // The tree just loaded is written with the binary test writer. Its bytes become
        // "main.bin", so the same name "main" resolves to the binary file once the default mode is
        // binary.
        TestSupport::CTestBinaryStreamWriter kWriter(true, 1);
        pkDialog->WriteToStream(true);
        kBytes = kWriter.Bytes();
    }
    m_kScope.Files().m_kFiles["main.bin"] = std::vector<unsigned char>(kBytes.begin(), kBytes.end());
    Manager().SetDefaultStreamingMode(FILE_TYPE_BINARY);
    EXPECT_EQ(Manager().GetDefaultStreamingMode(), FILE_TYPE_BINARY);
    pkDialog.reset(kRoot.LoadDialog(Zov_String("main"), bUseSnapshot, uiPlane));
    ASSERT_NE(pkDialog, nullptr);
    EXPECT_EQ(static_cast<int>(pkDialog->GetID()), 5);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kOuterReader);

    CTraceCapture kTrace;
    // Through the root, a missing dialog yields null and an error trace; no exception reaches the
    // test.
    EXPECT_EQ(kRoot.LoadDialog(Zov_String("nothere"), bUseSnapshot, uiPlane), nullptr);
    EXPECT_TRUE(kTrace.Contains("ERROR: could not load dialog 'nothere'.\n"));
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kOuterReader);
    pkDialog.reset();
    // The root's end deletes the installed file system; the test's own stays.
    CGUIComponentManager::GetInstance().SetFileSystem(nullptr);
    pkRoot.reset();
}

TEST_F(DialogLoadingTest, ADialogFromAnArchiveWritesBackByteForByte)
{
    // The archive is read whole from the test data directory. The emptiness check makes a missing
    // data file fail here, before any resource call.
    std::ifstream kIn(std::string(OndrivelTestDataDir()) + "/dialog_archive.res", std::ios::binary);
    const std::vector<unsigned char> kArchive((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(kArchive.empty());
    // After this call, names such as "MainDialog" resolve to entries in the archive rather than to
    // the in-memory file map.
    ASSERT_TRUE(Files().SetResourceData(kArchive.data(), static_cast<unsigned int>(kArchive.size())));

    CGUIStreamReaderXML kReader;
    std::unique_ptr<CGUIObject> pkDialog(Manager().LoadDialogFromFile(Zov_String("MainDialog")));
    ASSERT_NE(pkDialog, nullptr);
    ASSERT_TRUE(pkDialog->IsCompositeObject());
    CGUICompositeObject* pkTop = static_cast<CGUICompositeObject*>(pkDialog.get());
    // The archive's dialog has three children: the second is a composite holding one invisible
    // child, and the third has alpha 128 and the top object as its parent.
    ASSERT_EQ(pkTop->GetNumberOfChildren(), 3u);
    EXPECT_EQ(static_cast<int>(pkTop->GetChild(0)->GetNeighborBottomID()), 6);
    ASSERT_TRUE(pkTop->GetChild(1)->IsCompositeObject());
    CGUICompositeObject* pkInner = static_cast<CGUICompositeObject*>(pkTop->GetChild(1));
    // The fractional 170.5 shows that a non-integer rectangle value survives the load.
    EXPECT_EQ(pkInner->GetRelRect(), CGUIRect(100, 50, 300, 170.5f));
    ASSERT_EQ(pkInner->GetNumberOfChildren(), 1u);
    EXPECT_TRUE(pkInner->GetChild(0)->IsInvisible());
    EXPECT_EQ(pkTop->GetChild(2)->GetAlpha(), 128);
    EXPECT_EQ(pkTop->GetChild(2)->GetParent(), pkTop);

    CGUIStreamWriterXML kWriter;
    // The write goes through the scope's manager, so "out.xml" lands in the in-memory file map.
    ASSERT_TRUE(m_kScope.Manager().WriteDialogToFile(Zov_String("out.xml"), pkDialog.get()));
    // The archive entry is read again with its ".xml" name to get the original bytes for
    // comparison.
    Zov_File* pkOriginal = Files().Open(Zov_String("MainDialog.xml"), CGUIResourceFileHandler::BUFFERING_DEFAULT);
    ASSERT_NE(pkOriginal, nullptr);
    std::vector<unsigned char> kOriginal(pkOriginal->GetFilesize());
    pkOriginal->Read8(kOriginal.data(), static_cast<Zov_UInt>(kOriginal.size()));
    Files().Close(pkOriginal);
    // The written text must equal the archived file exactly, so any change in field order,
    // formatting or defaults breaks this check.
    EXPECT_EQ(std::string(m_kScope.Files().m_kFiles["out.xml"].begin(), m_kScope.Files().m_kFiles["out.xml"].end()),
              std::string(kOriginal.begin(), kOriginal.end()));
}

} // namespace
