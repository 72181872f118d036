// Streaming the layouters: round trips through the XML and binary streams,
// records of older class versions, and records that are refused (newer
// versions, negative grid counts, values that are not finite numbers).
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUIFactoryManager.h"
#include "GUILayouterAlignToParent.h"
#include "GUILayouterAnchor.h"
#include "GUILayouterGrid.h"
#include "GUILayouterList.h"
#include "GUILayouterPercentage.h"
#include "GUILayouterReposition.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "Zov_MemoryFile.h"

#include "GUITestBinaryWriter.h"
#include "GUITestWrappers.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CTraceCapture;

// Handle 0 is given to every object built here.
const ObjectHandle_t ceLayoutStreamsNoID = static_cast<ObjectHandle_t>(0);

// Factory manager of the CGUIComponentManager instance; the loads below ask it to turn a stream
// record into a layouter or a dialog.
CGUIFactoryManager& LayoutStreamsManager()
{
    return CGUIComponentManager::GetInstance().GetFactoryManager();
}

/// Every streamed field of a layouter, as text.
std::string LayoutStreamsFields(const CGUILayouter* pk)
{
    std::ostringstream k;
    if (auto p = dynamic_cast<const CGUIGroupLayouter*>(pk)) k << "takeover " << p->GetTakeOverParentLayout() << ' ';
    if (auto p = dynamic_cast<const CGUILayouterAlignToParent*>(pk))
        k << "align " << p->GetHorizontalAlignment() << ' ' << p->GetVerticalAlignment();
    if (auto p = dynamic_cast<const CGUILayouterAnchor*>(pk))
        k << "anchor " << int(p->GetAnchors()) << ' ' << p->GetDistanceBottom() << ' ' << p->GetDistanceRight();
    if (auto p = dynamic_cast<const CGUILayouterPercentage*>(pk))
        k << "percentage " << p->GetXPosPercentage() << ' ' << p->GetYPosPercentage() << ' '
          << p->GetWidthPercentage() << ' ' << p->GetHeightPercentage();
    if (auto p = dynamic_cast<const CGUILayouterGrid*>(pk))
        k << "grid " << p->GetRow() << ' ' << p->GetColumn() << ' ' << p->GetMakeSameSize();
    if (auto p = dynamic_cast<const CGUILayouterList*>(pk)) k << "list " << p->GetBasePoint();
    if (auto p = dynamic_cast<const CGUILayouterReposition*>(pk))
        k << "reposition " << p->GetBasePoint() << ' ' << p->GetGap() << ' ' << p->GetBorder() << ' '
          << p->GetResizeObject();
    return k.str();
}

class LayoutStreamTest : public ::testing::Test
{
protected:
    // A CGUIStandardFactory is registered with the manager before each test, ahead of any load.
    void SetUp() override { LayoutStreamsManager().AddUserFactory(new CGUIStandardFactory(), true); }

    static std::string ToXML(CGUILayouter& rkLayouter)
    {
        // The 16 KiB zero-filled buffer backs the memory file; only the part up to the file's
        // final position is returned.
        std::string kBuffer(1 << 14, '\0');
        Zov_MemoryFile kFile(&kBuffer[0], static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kFile);
        // WriteToStream takes no writer. The record reaches kFile through kWriter, which must
        // still exist at this call.
        rkLayouter.WriteToStream(true);
        return kBuffer.substr(0, kFile.GetPosition());
    }
    template <class Reader>
    static std::unique_ptr<CGUILayouter> Load(std::string kText)
    {
        Zov_MemoryFile kFile(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
        Reader kReader;
        kReader.SetStreamingFile(&kFile);
        // A binary stream begins with a file header, which is read before the record; the XML path
        // skips this step.
        if (std::is_same<Reader, CGUIStreamReaderBinary>::value) kReader.ReadStreamingFileHeader();
        // The returned pointer owns the loaded layouter; a refused record throws out of this call.
        return std::unique_ptr<CGUILayouter>(LayoutStreamsManager().LoadLayouterFromStream());
    }
    static std::unique_ptr<CGUILayouter> FromXML(const std::string& kText)
    {
        return Load<CGUIStreamReaderXML>(kText);
    }

    CGUITestScope<> m_kScope;
};

/// One layouter of each class with values other than the defaults; the
/// anchor is bound, so its distances are captured ones.
std::vector<CGUILayouter*> Samples(CGUICompositeObject& rkParent)
{
    CGUIObject* pkAnchored = new CGUIObject(&rkParent, 300, 100, 50, 30, ceLayoutStreamsNoID);
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkAnchored);
    pkAnchor->SetAnchors(false, true, true, true);
    CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(nullptr);
    pkAlign->SetAlignment(CGUILayouterAlignToParent::ALIGN_H_RIGHT, CGUILayouterAlignToParent::ALIGN_V_CENTER);
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid();
    pkGrid->SetRow(2);
    pkGrid->SetColumn(3);
    pkGrid->SetMakeSameSize(true);
    pkGrid->SetTakeOverParentLayout(true);
    CGUILayouterList* pkList = new CGUILayouterList();
    pkList->SetBasePoint(CGUILayoutHelper::LIST_ALIGN_VERTICAL);
    pkList->SetTakeOverParentLayout(true);
    CGUILayouterReposition* pkReposition =
        new CGUILayouterReposition(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_BOTTOM, 2.5f, true);
    pkReposition->SetBorder(4.0f);
    pkReposition->SetResizeObject(false);
    return {pkAnchor,
            pkAlign,
            new CGUILayouterPercentage(nullptr, 0.25f, -1.0f, 0.5f, 0.125f),
            pkGrid,
            pkList,
            pkReposition};
}

TEST_F(LayoutStreamTest, EveryLayouterSurvivesTheXMLAndBinaryStreams)
{
    CGUICompositeObject kParent(nullptr, 0, 0, 400, 200, ceLayoutStreamsNoID);
    std::vector<CGUILayouter*> kSamples = Samples(kParent);
    for (CGUILayouter* pkSample : kSamples)
    {
        // The text of the fields before streaming is the reference for both the XML load and the
        // binary loads.
        const std::string kFields = LayoutStreamsFields(pkSample);
        SCOPED_TRACE(kFields);
        const std::string kXML = ToXML(*pkSample);
        std::unique_ptr<CGUILayouter> pkLoaded = FromXML(kXML);
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_EQ(LayoutStreamsFields(pkLoaded.get()), kFields);
        // A loaded layouter is not bound to any object, even when the sample was.
        EXPECT_EQ(pkLoaded->GetAssociatedObject(), nullptr);
        // Writing the loaded copy again must give the same XML byte for byte.
        EXPECT_EQ(ToXML(*pkLoaded), kXML);
        // The binary record is checked for each of 4 alignment settings and both byte orders, 8
        // loads per sample.
        for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
        {
            for (bool bLittle : {false, true})
            {
                std::string kBytes;
                {
                    // The writer exists only within this block. WriteToStream writes into it, and
                    // its bytes are taken before the block ends.
                    TestSupport::CTestBinaryStreamWriter kWriter(bLittle, uiAlignment);
                    pkSample->WriteToStream(true);
                    kBytes = kWriter.Bytes();
                }
                std::unique_ptr<CGUILayouter> pkBinary = Load<CGUIStreamReaderBinary>(kBytes);
                ASSERT_NE(pkBinary, nullptr);
                EXPECT_EQ(LayoutStreamsFields(pkBinary.get()), kFields);
            }
        }
        // Only samples without an associated object are deleted here; the bound anchor is not.
        if (pkSample->GetAssociatedObject() == nullptr) delete pkSample;
    }
    // The record's layout: tag, class ID, own version, the group block, fields.
    CGUILayouterReposition kReposition(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_LEFT, 1.5f, true);
    // Worked: class ID -2, then the reposition layouter's own version 3, then the group block
    // (version 1 and takeover). After that come REPOSITION_ALIGN_LEFT as 2, the gap 1.5 with six
    // decimals, the border at 0 since none was set, and resize.
    EXPECT_EQ(ToXML(kReposition),
              "<GUILayouterReposition>\n<LayouterClassID>-2</LayouterClassID>\n<ClassVersion>3</ClassVersion>\n"
              "<ClassVersion>1</ClassVersion>\n<TakeOverParentLayout>true</TakeOverParentLayout>\n"
              "<BasePoint>2</BasePoint>\n<GapBetweenChildren>1.500000</GapBetweenChildren>\n"
              "<BorderSpace>0.000000</BorderSpace>\n<ResizeObject>true</ResizeObject>\n</GUILayouterReposition>\n");
}

// Wraps a record body in the class tag and its LayouterClassID line, the frame that FromXML hands
// to the factory manager.
std::string LayoutStreamsRecord(const std::string& kTag, int iID, const std::string& kBody)
{
    return "<" + kTag + ">\n<LayouterClassID>" + std::to_string(iID) + "</LayouterClassID>\n" + kBody + "</" + kTag +
           ">\n";
}

// The group block as the group layouters write it: version 1 with takeover on. It comes before the
// own fields in current versions and after them in older ones.
const std::string kGroupBlock = "<ClassVersion>1</ClassVersion>\n<TakeOverParentLayout>true</TakeOverParentLayout>\n";

// In each older version the group block follows the fields. Values written without decimals, such
// as 2 and 6, are read as well.
TEST_F(LayoutStreamTest, OlderClassVersionsAreRead)
{
    struct
    {
        const char* pcName;
        std::string kText;
        std::string kFields;
    } akCases[] = {
        {"grid 1: counts first, then the group block",
         LayoutStreamsRecord(
             "GUILayouterGrid", -3,
             "<ClassVersion>1</ClassVersion>\n<Row>4</Row>\n<Column>5</Column>\n<MakeSameSize>true</MakeSameSize>\n" +
                 kGroupBlock),
         "takeover 1 grid 4 5 1"},
        {"list 1",
         LayoutStreamsRecord("GUILayouterList", -4,
                             "<ClassVersion>1</ClassVersion>\n<ListBasePoint>1</ListBasePoint>\n" + kGroupBlock),
         "takeover 1 list 1"},
        {"reposition 2",
         LayoutStreamsRecord("GUILayouterReposition", -2,
                             "<ClassVersion>2</ClassVersion>\n<BasePoint>3</BasePoint>\n<GapBetweenChildren>2"
                             "</GapBetweenChildren>\n<BorderSpace>6</BorderSpace>\n<ResizeObject>false"
                             "</ResizeObject>\n" +
                                 kGroupBlock),
         "takeover 1 reposition 3 2 6 0"},
        {"reposition 1: resize stays on",
         LayoutStreamsRecord("GUILayouterReposition", -2,
                             "<ClassVersion>1</ClassVersion>\n<BasePoint>0</BasePoint>\n<GapBetweenChildren>2"
                             "</GapBetweenChildren>\n<BorderSpace>6</BorderSpace>\n" +
                                 kGroupBlock),
         "takeover 1 reposition 0 2 6 1"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        std::unique_ptr<CGUILayouter> pkLoaded = FromXML(rkCase.kText);
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_EQ(LayoutStreamsFields(pkLoaded.get()), rkCase.kFields);
    }

    // The version-1 reposition layouter resizes its composite.
    std::unique_ptr<CGUILayouter> pkOld = FromXML(akCases[3].kText);
    // The cast holds because the reposition layouter prints a takeover flag, which makes it a
    // group layouter.
    static_cast<CGUIGroupLayouter*>(pkOld.get())->SetTakeOverParentLayout(false);
    CGUICompositeObject kBox(nullptr, 0, 0, 100, 100, ceLayoutStreamsNoID);
    new CGUIObject(&kBox, 0, 0, 10, 10, ceLayoutStreamsNoID);
    kBox.SetLayouter(pkOld.release());
    // Worked: the one 10-high child with a border of 6 on each side gives 6 + 10 + 6 = 22. The
    // composite was resized from 100, which shows that resize defaults to on for version 1.
    kBox.GetLayouter()->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    EXPECT_EQ(kBox.GetHeight(), 22.0f);
}

TEST_F(LayoutStreamTest, TheAnchorAppliesItsFlagsBeforeTheStreamedDistances)
{
    // Bound, the anchor has captured a right distance of 250; setting the
    // right flag would capture again, and the streamed 50 must win.
    CGUICompositeObject kParent(nullptr, 0, 0, 400, 200, ceLayoutStreamsNoID);
    // Worked: the child ends at 100 + 50 = 150 in a 400-wide parent, so the captured right
    // distance is 400 - 150 = 250.
    CGUIObject* pkChild = new CGUIObject(&kParent, 100, 20, 50, 50, ceLayoutStreamsNoID);
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkChild);
    // The record has no tag or class ID because ReadFromStream is called on the existing anchor
    // rather than through the factory manager.
    std::string kText = "<ClassVersion>1</ClassVersion>\n<AnchorTop>true</AnchorTop>\n<AnchorBottom>false</AnchorBottom>"
                        "\n<AnchorLeft>false</AnchorLeft>\n<AnchorRight>true</AnchorRight>\n<DistanceBottom>7"
                        "</DistanceBottom>\n<DistanceRight>50</DistanceRight>\n";
    Zov_MemoryFile kFile(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
    {
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kFile);
        // The reader lives only for this call.
        pkAnchor->ReadFromStream();
    }
    EXPECT_EQ(pkAnchor->GetDistanceRight(), 50.0f);
    EXPECT_EQ(pkAnchor->GetDistanceBottom(), 7.0f);
    // Worked: with the right flag and distance 50, widening the parent to 600 puts the child at
    // 600 - 50 - 50 = 500; a distance of 250 would give 300.
    kParent.SetWidth(600);
    EXPECT_EQ(pkChild->GetRelXPos(), 500.0f);
}

TEST_F(LayoutStreamTest, StreamedObjectsKeepTheirPlaceUntilTheParentIsResized)
{
    // A composite with an anchored child (centre fraction and right edge)
    // and a percentage child, written and read back as a dialog.
    CGUICompositeObject kTop(nullptr, 0, 0, 400, 200, ceLayoutStreamsNoID);
    CGUIObject* pkCentred = new CGUIObject(&kTop, 100, 20, 50, 50, ceLayoutStreamsNoID);
    (new CGUILayouterAnchor(pkCentred))->SetAnchors(true, false, false, false);
    CGUIObject* pkRight = new CGUIObject(&kTop, 300, 20, 50, 50, ceLayoutStreamsNoID);
    (new CGUILayouterAnchor(pkRight))->SetAnchors(true, false, false, true);
    CGUIObject* pkHalf = new CGUIObject(&kTop, 0, 100, 200, 50, ceLayoutStreamsNoID);
    new CGUILayouterPercentage(pkHalf, -1.0f, -1.0f, 0.5f, -1.0f);

    // 32 KiB holds the whole composite with its three children and their layouters.
    std::string kBuffer(1 << 15, '\0');
    Zov_MemoryFile kOut(&kBuffer[0], static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kOut);
        kTop.WriteToStream(true);
    }
    std::string kText = kBuffer.substr(0, kOut.GetPosition());
    Zov_MemoryFile kIn(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
    std::unique_ptr<CGUIObject> pkLoaded;
    {
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kIn);
        // The whole composite is read back as a dialog; the reader must stay alive for the load.
        pkLoaded.reset(LayoutStreamsManager().LoadDialogFromStream());
    }
    ASSERT_NE(pkLoaded, nullptr);
    // The top object was written as a composite, so it is read back as one.
    CGUICompositeObject* pkTop = static_cast<CGUICompositeObject*>(pkLoaded.get());
    ASSERT_EQ(pkTop->GetNumberOfChildren(), 3u);
    // Right after loading, each child has the rectangle it was written with.
    EXPECT_EQ(pkTop->GetChild(0)->GetRelRect(), CGUIRect(100, 20, 150, 70));
    EXPECT_EQ(pkTop->GetChild(1)->GetRelRect(), CGUIRect(300, 20, 350, 70));
    EXPECT_EQ(pkTop->GetChild(2)->GetRelRect(), CGUIRect(0, 100, 200, 150));
    pkTop->SetWidth(800);
    // Worked: pkCentred's centre at 125 is 0.3125 of 400, and 0.3125 of 800 is 250, so x = 250 -
    // 25 = 225. pkRight keeps its right distance of 400 - 350 = 50, so 800 - 50 - 50 = 700. The
    // width fraction 0.5 of 800 is 400.
    EXPECT_EQ(pkTop->GetChild(0)->GetRelXPos(), 225.0f);
    EXPECT_EQ(pkTop->GetChild(1)->GetRelXPos(), 700.0f);
    EXPECT_EQ(pkTop->GetChild(2)->GetWidth(), 400.0f);
}

// Each record has either a class version above the current one or a negative grid count.
TEST_F(LayoutStreamTest, RefusedRecordsThrowAndLeaveNothingBehind)
{
    struct
    {
        const char* pcName;
        std::string kText;
        std::string kError;
    } akCases[] = {
        {"anchor 2", LayoutStreamsRecord("GUILayouterAnchor", -1, "<ClassVersion>2</ClassVersion>\n"),
         "GUILayouterAnchor::ReadFromStream: Incompatible class version! Current version is 1, read version is 2.\n"},
        {"align 2", LayoutStreamsRecord("GUILayouterAlignToParent", -5, "<ClassVersion>2</ClassVersion>\n"),
         "GUILayouterAlignToParent::ReadFromStream: Incompatible class version! Current version is 1, read version is "
         "2.\n"},
        {"percentage 2", LayoutStreamsRecord("GUILayouterPercentage", -6, "<ClassVersion>2</ClassVersion>\n"),
         "GUILayouterPercentage::ReadFromStream: Incompatible class version! Current version is 1, read version is "
         "2.\n"},
        {"grid 3", LayoutStreamsRecord("GUILayouterGrid", -3, "<ClassVersion>3</ClassVersion>\n"),
         "GUILayouterGrid::ReadFromStream: Incompatible class version! Current version is 2, read version is 3.\n"},
        {"list 3", LayoutStreamsRecord("GUILayouterList", -4, "<ClassVersion>3</ClassVersion>\n"),
         "GUILayouterList::ReadFromStream: Incompatible class version! Current version is 2, read version is 3.\n"},
        {"reposition 4", LayoutStreamsRecord("GUILayouterReposition", -2, "<ClassVersion>4</ClassVersion>\n"),
         "GUILayouterReposition::ReadFromStream: Incompatible class version! Current version is 3, read version is "
         "4.\n"},
        {"group block 2",
         LayoutStreamsRecord("GUILayouterList", -4, "<ClassVersion>2</ClassVersion>\n<ClassVersion>2</ClassVersion>\n"),
         "GUILayouterList::ReadFromStream: Incompatible class version! Current version is 1, read version is 2.\n"},
        {"negative rows", LayoutStreamsRecord("GUILayouterGrid", -3, "<ClassVersion>2</ClassVersion>\n" + kGroupBlock +
                                                             "<Row>-1</Row>\n<Column>3</Column>\n"),
         "GUILayouterGrid::ReadFromStream: Row must not be negative, read -1.\n"},
        {"negative columns", LayoutStreamsRecord("GUILayouterGrid", -3, "<ClassVersion>1</ClassVersion>\n<Row>1</Row>\n"
                                                           "<Column>-2147483648</Column>\n"),
         "GUILayouterGrid::ReadFromStream: Column must not be negative, read -2147483648.\n"},
    };
    // In the group block case the list's own version 2 passes, and the group block's version 2 is
    // refused under the list's name with current version 1. Version 1 grids read the counts before
    // the group block, so the lowest 32-bit int in Column is refused without one.
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CTraceCapture kTrace;
        // The loaded pointer is never used; the test expects the exception from the load itself.
        EXPECT_THROW(FromXML(rkCase.kText), CGUIStreamingException);
        // The refusal is also traced, with an "ERROR: " prefix.
        EXPECT_TRUE(kTrace.Contains("ERROR: " + rkCase.kError));
    }
}

TEST_F(LayoutStreamTest, ValuesThatAreNoFiniteNumbersAreRefused)
{
    const float vNaN = std::numeric_limits<float>::quiet_NaN();
    const float vInf = std::numeric_limits<float>::infinity();
    // Binary records with one non-finite float at the given place.
    struct
    {
        const char* pcName;
        int iID;
        const char* pcTag;
    } akCases[] = {
        {"anchor distance bottom", -1, "DistanceBottom"}, {"anchor distance right", -1, "DistanceRight"},
        {"percentage x", -6, "XPercentage"},              {"percentage height", -6, "HeightPercentage"},
        {"reposition gap", -2, "GapBetweenChildren"},     {"reposition border", -2, "BorderSpace"},
    };
    // Each of the six places gets NaN, +infinity and -infinity, 18 records in all.
    for (const auto& rkCase : akCases)
    {
        for (float vBad : {vNaN, vInf, -vInf})
        {
            SCOPED_TRACE(std::string(rkCase.pcName) + " " + std::to_string(vBad));
            std::string kBytes;
            {
                // Little-endian with alignment 0; the record is written field by field so that one
                // chosen float can be made non-finite.
                TestSupport::CTestBinaryStreamWriter kWriter(true, 0);
                // Each record starts with the class ID that selects the layouter.
                kWriter.WriteInt(rkCase.iID, "LayouterClassID");
                switch (rkCase.iID)
                {
                    // Anchor version 1: four flags, then the bottom and right distances.
                    case -1:
                        kWriter.WriteInt(1, "ClassVersion");
                        for (int i = 0; i < 4; ++i) kWriter.WriteBool(true, "Anchor");
                        // Only the float named by the case's tag gets vBad; the other one gets a
                        // finite value.
                        kWriter.WriteFloat(std::string(rkCase.pcTag) == "DistanceBottom" ? vBad : 1.0f, "");
                        kWriter.WriteFloat(std::string(rkCase.pcTag) == "DistanceRight" ? vBad : 1.0f, "");
                        break;
                    // Percentage version 1: the x, y, width and height fractions in that order;
                    // only x and height are made non-finite.
                    case -6:
                        kWriter.WriteInt(1, "ClassVersion");
                        kWriter.WriteFloat(std::string(rkCase.pcTag) == "XPercentage" ? vBad : 0.5f, "");
                        kWriter.WriteFloat(0.5f, "");
                        kWriter.WriteFloat(0.5f, "");
                        kWriter.WriteFloat(std::string(rkCase.pcTag) == "HeightPercentage" ? vBad : 0.5f, "");
                        break;
                    // Reposition (ID -2) version 3: its own version, then the group block (version
                    // 1 and takeover), then base point, gap, border and resize.
                    default:
                        kWriter.WriteInt(3, "ClassVersion");
                        kWriter.WriteInt(1, "ClassVersion");
                        kWriter.WriteBool(false, "TakeOverParentLayout");
                        kWriter.WriteInt(0, "BasePoint");
                        kWriter.WriteFloat(std::string(rkCase.pcTag) == "GapBetweenChildren" ? vBad : 1.0f, "");
                        kWriter.WriteFloat(std::string(rkCase.pcTag) == "BorderSpace" ? vBad : 1.0f, "");
                        kWriter.WriteBool(true, "ResizeObject");
                        break;
                }
                kBytes = kWriter.Bytes();
            }
            CTraceCapture kTrace;
            EXPECT_THROW(Load<CGUIStreamReaderBinary>(kBytes), CGUIStreamingException);
            // The tag in the message comes from the reader. Here pcTag only picks which float is
            // bad and is matched in the trace.
            EXPECT_TRUE(kTrace.Contains(std::string("::ReadFromStream: ") + rkCase.pcTag +
                                        " is not a finite number.\n"));
        }
    }
}

} // namespace
