// Streaming GUI objects and composites: every object class version from 1
// to 7, round trips through the XML and binary streams, and children that
// fail while they are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUINinePatch.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingControlException.h"
#include "Zov_MemoryFile.h"

#include "GUITestStreams.h"
#include "GUITestWrappers.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CTraceCapture;
using TestSupport::LoadControl;
using TestSupport::ReadStream;
using TestSupport::ReadXML;
using TestSupport::StreamForm_t;
using TestSupport::WriteXML;

// Lets the tests write object IDs as plain integers; the rest of the file compares IDs back as
// int.
ObjectHandle_t StreamID(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

/// A behaviour with one field of its own (class ID 3).
class CStreamBehaviour : public CGUIBehaviourDecorator
{
public:
    // The base gets a null decorated behaviour; the tag set here is the element name this
    // behaviour is streamed under.
    CStreamBehaviour() : CGUIBehaviourDecorator(nullptr) { SetXMLTag("StreamBehaviour"); }
    void WriteToStream(bool bWriteClassID) override
    {
        // Writes behaviour class ID 3 with class version 1; CStreamFactory::CreateBehaviour maps 3
        // back to this class, which is what lets a round trip restore it.
        WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, 3, 1);
        CGUIStreamWriter::GetInstance().WriteInt(m_iValue, "Value");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        // Read under the same name "Value" that WriteToStream used; ExpectSampleTree checks that
        // the negative value -42 survives.
        m_iValue = CGUIStreamReader::GetInstance().ReadInt("Value");
    }
    // ExpectSampleTree expects exactly 1 after loading, so loading must call OnCreate once for
    // each behaviour it builds.
    void OnCreate() override { ++m_iCreated; }
    int m_iValue = 0;
    int m_iCreated = 0;
};

/// A control that reads its object part and then fails (class ID 7).
class CStreamFailingObject : public CGUIObject
{
public:
    // Reads the whole object part first, so the failure happens midway through a composite's
    // children. A plain CGUIException is thrown here, not a streaming exception; the failing-child
    // test relies on that difference.
    void ReadFromStream() override
    {
        CGUIObject::ReadFromStream();
        throw CGUIException();
    }
};

/// Counts the objects it made that are still alive.
class CStreamCountingObject : public CGUIObject
{
public:
    // Construction and destruction keep ms_iAlive balanced; a leaked object leaves it above zero,
    // and an object destroyed twice drives it below zero.
    CStreamCountingObject() { ++ms_iAlive; }
    ~CStreamCountingObject() override { --ms_iAlive; }
    static int ms_iAlive;
};
int CStreamCountingObject::ms_iAlive = 0;

// Maps control class IDs to objects: the plain-object ID to the counting class, the composite ID
// to a real composite, and 7 to the failing object. Every other ID gets null, which the loader
// reports as an invalid control ID.
class CStreamFactory : public CGUIFactory
{
public:
    CGUIObject* CreateControl(const ControlClassID_t& eID) override
    {
        switch (static_cast<int>(eID))
        {
            case CGUIObject::GUI_OBJECT: return new CStreamCountingObject();
            case CGUICompositeObject::GUI_COMPOSITEOBJECT: return new CGUICompositeObject();
            case 7: return new CStreamFailingObject();
            default: return nullptr;
        }
    }
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override
    {
        return static_cast<int>(eID) == 3 ? new CStreamBehaviour() : nullptr;
    }
};

class GuiStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered again in every test, so each test reads through this factory.
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CStreamFactory(), true);
    }
    // Every counting object made during a test must be gone by its end, whether it was read,
    // copied or deleted after a failure.
    void TearDown() override { EXPECT_EQ(CStreamCountingObject::ms_iAlive, 0); }

    CGUITestScope<> m_kScope;
};

/// A composite with three children: a plain object with a behaviour and
/// neighbours, a composite with one child, and a hidden plain object.
CGUICompositeObject* StreamSampleTree()
{
    // With no parent this is the root of the sample. ExpectSampleTree reads its rectangle back as
    // (1, 2, 301, 202), because CGUIRect holds edges: 1 + 300 and 2 + 200.
    CGUICompositeObject* pkTop = new CGUICompositeObject(nullptr, 1, 2, 300, 200, StreamID(10));
    CGUIObject* pkFirst = new CStreamCountingObject();
    pkTop->AddObject(pkFirst);
    // Edges (5, 6) to (25.5, 36) give a fractional width of 20.5, which checks that float
    // positions are streamed exactly.
    pkFirst->SetRelRect(CGUIRect(5, 6, 25.5f, 36));
    pkFirst->SetID(StreamID(11));
    // ExpectSampleTree reads the first ID back as the left neighbour and the last as the bottom
    // one.
    pkFirst->SetNeighborIDs(StreamID(1), StreamID(2), StreamID(3), StreamID(4));
    pkFirst->SetAlpha(77);
    CStreamBehaviour* pkBehaviour = new CStreamBehaviour();
    pkBehaviour->m_iValue = -42;
    pkFirst->SetBehaviour(pkBehaviour);
    // The constructor with a parent makes this the second child of pkTop, which is why it is
    // expected at index 1.
    CGUICompositeObject* pkInner = new CGUICompositeObject(pkTop, 50, 50, 100, 100, StreamID(12));
    // ExpectSampleTree also expects this loaded composite to report not focussable.
    pkInner->SetClickThrough(true);
    CGUIObject* pkLeaf = new CStreamCountingObject();
    pkInner->AddObject(pkLeaf);
    pkLeaf->SetID(StreamID(13));
    // This child keeps its default neighbours, so its XML carries OverriddenNeighbors false and no
    // neighbour tags, and it reads back with left neighbour 0.
    CGUIObject* pkHidden = new CStreamCountingObject();
    pkTop->AddObject(pkHidden);
    pkHidden->SetID(StreamID(14));
    pkHidden->SetInvisible(true);
    pkHidden->SetGrayedOut(true);
    // Moving the first child to the front makes the draw order differ from the logical order.
    // Because the draw order is not streamed, the loaded tree must have both orders equal.
    pkTop->BringToFront(pkFirst);  // draw order is not streamed
    return pkTop;
}

void ExpectSampleTree(CGUIObject* pkLoaded)
{
    ASSERT_NE(pkLoaded, nullptr);
    ASSERT_TRUE(pkLoaded->IsCompositeObject());
    CGUICompositeObject* pkTop = static_cast<CGUICompositeObject*>(pkLoaded);
    EXPECT_EQ(pkTop->GetRelRect(), CGUIRect(1, 2, 301, 202));
    EXPECT_EQ(static_cast<int>(pkTop->GetID()), 10);
    ASSERT_EQ(pkTop->GetNumberOfChildren(), 3u);
    int iIndex = 0;
    // Walks the draw-order list node by node and compares each entry with the child at the same
    // logical index.
    for (ListNode<CGUIObject*>* p = pkTop->GetDrawOrderList().GetBegin().GetNode(); p; p = p->m_pkNext)
    {
        EXPECT_EQ(p->m_tValue, pkTop->GetChild(iIndex++)) << "draw order equals the logical order";
    }
    CGUIObject* pkFirst = pkTop->GetChild(0);
    EXPECT_EQ(static_cast<int>(pkFirst->GetID()), 11);
    EXPECT_EQ(pkFirst->GetRelRect(), CGUIRect(5, 6, 25.5f, 36));
    EXPECT_EQ(pkFirst->GetAlpha(), 77);
    EXPECT_EQ(static_cast<int>(pkFirst->GetNeighborLeftID()), 1);
    EXPECT_EQ(static_cast<int>(pkFirst->GetNeighborBottomID()), 4);
    CStreamBehaviour* pkBehaviour = dynamic_cast<CStreamBehaviour*>(pkFirst->GetBehaviour());
    ASSERT_NE(pkBehaviour, nullptr);
    EXPECT_EQ(pkBehaviour->m_iValue, -42);
    EXPECT_EQ(pkBehaviour->m_iCreated, 1);
    CGUIObject* pkInner = pkTop->GetChild(1);
    ASSERT_TRUE(pkInner->IsCompositeObject());
    EXPECT_TRUE(pkInner->IsClickThrough());
    EXPECT_FALSE(pkInner->IsFocussable());
    EXPECT_EQ(static_cast<CGUICompositeObject*>(pkInner)->GetNumberOfChildren(), 1u);
    EXPECT_EQ(static_cast<int>(static_cast<CGUICompositeObject*>(pkInner)->GetChild(0)->GetID()), 13);
    CGUIObject* pkHidden = pkTop->GetChild(2);
    EXPECT_TRUE(pkHidden->IsInvisible());
    EXPECT_TRUE(pkHidden->IsGrayedOut());
    EXPECT_EQ(static_cast<int>(pkHidden->GetNeighborLeftID()), 0);
}

TEST_F(GuiStreamTest, CompositeRoundTripThroughXML)
{
    CGUICompositeObject* pkTree = StreamSampleTree();
    // The original is deleted before loading, so the loaded tree cannot share objects with it, and
    // TearDown's count covers only the loaded copy.
    const std::string kXML = WriteXML(*pkTree);
    delete pkTree;
    // No explicit neighbours: the flag false and no neighbour tags.
    EXPECT_NE(kXML.find("<ObjectID>14</ObjectID>\n<Focussable>true</Focussable>\n<Invisible>true</Invisible>\n"
                        "<GrayedOut>true</GrayedOut>\n<Disabled>false</Disabled>\n<ClickThrough>false</ClickThrough>\n"
                        "<Alpha>255</Alpha>\n<OverriddenNeighbors>false</OverriddenNeighbors>\n"),
              std::string::npos)
        << kXML;
    EXPECT_NE(kXML.find("<ChildCount>3</ChildCount>"), std::string::npos);
    std::unique_ptr<CGUIObject> pkLoaded = ReadXML(kXML, LoadControl<>);
    ExpectSampleTree(pkLoaded.get());
    // Written again, the text is the same.
    EXPECT_EQ(WriteXML(*pkLoaded), kXML);
}

TEST_F(GuiStreamTest, CompositeRoundTripThroughBinary)
{
    // Every binary form, and each written again gives the same bytes.
    std::unique_ptr<CGUICompositeObject> pkTree(StreamSampleTree());
    // The callback is given the original and the loaded tree; only the loaded one is checked
    // against the sample.
    TestSupport::RoundTripAllForms(*pkTree, [](CGUICompositeObject&, CGUICompositeObject& rkLoaded) {
        ExpectSampleTree(&rkLoaded);
    });
}

/// The XML of one object's part (from its class version on) in version v.
std::string StreamObjectVersion(unsigned int v)
{
    // Only the class version and the object's own part are built, starting from the class version.
    // From version 4 on, the part is wrapped in a GUIObject element.
    std::string k = "<ClassVersion>" + std::to_string(v) + "</ClassVersion>\n";
    if (v >= 4) k += "<GUIObject>\n";
    k += "<XPos>3</XPos>\n<YPos>4</YPos>\n<Width>30</Width>\n<Height>40</Height>\n<ObjectID>9</ObjectID>\n"
         "<Focussable>false</Focussable>\n<Invisible>false</Invisible>\n<GrayedOut>true</GrayedOut>\n"
         "<Disabled>true</Disabled>\n";
    // ClickThrough exists from version 3 on; earlier versions are expected to read it as false.
    if (v >= 3) k += "<ClickThrough>true</ClickThrough>\n";
    const std::string kNeighbours = "<OverriddenNeighbors>true</OverriddenNeighbors>\n<NeighborRight>5</NeighborRight>\n"
                                    "<NeighborLeft>6</NeighborLeft>\n<NeighborTop>7</NeighborTop>\n"
                                    "<NeighborBottom>8</NeighborBottom>\n";
    // Up to version 5 the neighbours come before the alpha. Version 1 has no alpha (expected 255),
    // versions 2 to 4 give 300 (expected 255), and version 5 gives 200. From version 6 the alpha
    // moves ahead of the neighbours and is 100.
    if (v <= 5)
    {
        k += kNeighbours;
        if (v >= 2 && v <= 4) k += "<Alpha>300</Alpha>\n";  // an integer; clamped to a byte
        if (v == 5) k += "<Alpha>200</Alpha>\n";
    }
    else
    {
        k += "<Alpha>100</Alpha>\n" + kNeighbours;
    }
    // Empty behaviour and layouter elements with class ID 0; the reader must consume them so
    // nothing is left in the stream.
    k += "<GUIBehaviour>\n<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n"
         "<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n";
    if (v >= 4) k += "</GUIObject>\n";
    return k;
}

TEST_F(GuiStreamTest, ObjectClassVersionsOneToSeven)
{
    struct
    {
        unsigned int v;
        bool bClickThrough;
        unsigned char ubAlpha;
    } akCases[] = {{1, false, 255}, {2, false, 255}, {3, true, 255}, {4, true, 255},
                   {5, true, 200},  {6, true, 100},  {7, true, 100}};
    for (const auto& rkCase : akCases)
    {
        std::string kText = StreamObjectVersion(rkCase.v);
        // The memory file reads straight from the string's buffer, so kText must outlive the read.
        Zov_MemoryFile kFile(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kFile);
        CGUIObject kObject;
        // Kept so the test can check whether reading replaced the UUID: versions below 7 must
        // leave the generated one, and version 7 is expected to produce a value-initialised UUID.
        const UUID_t kGenerated = kObject.GetUUID();
        ASSERT_NO_THROW(kObject.ReadFromStream()) << "version " << rkCase.v;
        // Only newlines may remain after the file position, which shows that every element of this
        // version was consumed.
        EXPECT_EQ(kText.find_first_not_of('\n', kFile.GetPosition()), std::string::npos)
            << "version " << rkCase.v << " read everything";
        // X 3 and width 30 give right edge 33; Y 4 and height 40 give bottom edge 44.
        EXPECT_EQ(kObject.GetRelRect(), CGUIRect(3, 4, 33, 44));
        EXPECT_EQ(kObject.GetVisibleWidth(), 30);
        EXPECT_EQ(static_cast<int>(kObject.GetID()), 9);
        EXPECT_TRUE(kObject.IsGrayedOut());
        EXPECT_TRUE(kObject.IsDisabled());
        EXPECT_EQ(kObject.IsClickThrough(), rkCase.bClickThrough) << "version " << rkCase.v;
        EXPECT_EQ(kObject.GetAlpha(), rkCase.ubAlpha) << "version " << rkCase.v;
        EXPECT_EQ(static_cast<int>(kObject.GetNeighborRightID()), 5);
        EXPECT_EQ(static_cast<int>(kObject.GetNeighborBottomID()), 8);
        const UUID_t kZero = {};
        const UUID_t& rkUUID = kObject.GetUUID();
        const UUID_t& rkExpected = rkCase.v >= 7 ? kZero : kGenerated;
        EXPECT_EQ(std::memcmp(&rkUUID, &rkExpected, sizeof(UUID_t)), 0) << "version " << rkCase.v;
    }
    CGUIObject kObject;
    // Versions 0 and 8 lie just outside the accepted range of 1 to 7, and both must be refused
    // with a trace.
    for (unsigned int v : {0u, 8u})
    {
        TestSupport::ExpectVersionRefused(StreamObjectVersion(v), [&kObject] { kObject.ReadFromStream(); return false; },
                                          TestSupport::VersionRefusedTrace("GUIObject", 7, v, 1));
    }
}

/// A composite element holding the given children (already XML).
std::string StreamCompositeXML(const std::vector<std::string>& kChildren)
{
    // The composite's own class ID -21 and class version 1, then its object part in version 7,
    // then the children block with a count that matches the number of children.
    std::string k = "<GUICompositeObject>\n<ControlClassID>-21</ControlClassID>\n<ClassVersion>1</ClassVersion>\n" +
                    StreamObjectVersion(7) + "<Children>\n<ChildCount>" + std::to_string(kChildren.size()) +
                    "</ChildCount>\n";
    for (const std::string& rkChild : kChildren) k += rkChild;
    return k + "</Children>\n</GUICompositeObject>\n";
}

std::string StreamChildXML(int iClassID)
{
    return "<Child>\n<ControlClassID>" + std::to_string(iClassID) + "</ControlClassID>\n" + StreamObjectVersion(7) +
           "</Child>\n";
}

TEST_F(GuiStreamTest, AFailingChildAbortsTheCompositeAndNothingLeaks)
{
    CTraceCapture kTrace;
    // A child that throws a non-streaming exception: the reading stops (the
    // stream position is lost), everything built is deleted.
    const std::string kFailing = StreamCompositeXML({StreamChildXML(-22), StreamChildXML(7), StreamChildXML(-22)});
    // The second child (class 7) throws; the first child is already built and must be deleted, and
    // the third is never made.
    EXPECT_THROW(ReadXML(kFailing, LoadControl<>), CGUIException);
    EXPECT_EQ(CStreamCountingObject::ms_iAlive, 0);

    // An unknown class ID: a streaming failure that carries the outermost
    // half-built composite with what was read so far.
    const std::string kUnknown = StreamCompositeXML(
        {StreamChildXML(-22), StreamCompositeXML({StreamChildXML(-22), StreamChildXML(99)}), StreamChildXML(-22)});
    try
    {
        // Reads through the factory manager directly, so the unknown ID 99 inside the nested
        // composite is reported by LoadDialogFromStream.
        ReadXML(kUnknown, [] { return TestSupport::Factories().LoadDialogFromStream(); });
        FAIL() << "no exception";
    }
    catch (CGUIStreamingControlException& rkException)
    {
        // The exception carries the outermost composite holding the first child and the nested
        // composite with its one good child; the third child is never read, hence 2 and 1.
        CGUICompositeObject* pkOuter = dynamic_cast<CGUICompositeObject*>(rkException.GetGUIObject());
        ASSERT_NE(pkOuter, nullptr);
        ASSERT_EQ(pkOuter->GetNumberOfChildren(), 2u);
        EXPECT_EQ(static_cast<CGUICompositeObject*>(pkOuter->GetChild(1))->GetNumberOfChildren(), 1u);
        // The caught composite is deleted here, which also deletes the children it holds.
        delete pkOuter;
    }
    EXPECT_TRUE(kTrace.Contains("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 99 on Element 'Child'.\n"));
    EXPECT_EQ(CStreamCountingObject::ms_iAlive, 0);

    // A stream cut after any of its elements fails without reading past its
    // end, and every object built is deleted.
    std::unique_ptr<CGUICompositeObject> pkTree(StreamSampleTree());
    // The sample tree holds three counting objects (first, leaf and hidden); only these may remain
    // after all the cut streams have been read.
    const int iTreeObjects = CStreamCountingObject::ms_iAlive;
    TestSupport::CutAfterEveryElement([&pkTree] { pkTree->WriteToStream(true); }, LoadControl<>,
                                      [] { return std::to_string(CStreamCountingObject::ms_iAlive); });
    EXPECT_EQ(CStreamCountingObject::ms_iAlive, iTreeObjects);
}

TEST_F(GuiStreamTest, NinePatchRoundTrip)
{
    // A 512-byte zeroed buffer for the writer; only the part up to the written position is kept as
    // text.
    std::string kBuffer(512, '\0');
    Zov_MemoryFile kOut(&kBuffer[0], static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kOut);
        CGUINinePatch(1, 2, 3, 4).WriteToStream();
    }
    std::string kText = kBuffer.substr(0, kOut.GetPosition());
    EXPECT_EQ(kText, "<NinePatchBorders>\n<Top>1</Top>\n<Bottom>2</Bottom>\n<Left>3</Left>\n<Right>4</Right>\n"
                     "</NinePatchBorders>\n");
    Zov_MemoryFile kIn(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(&kIn);
    CGUINinePatch kRead;
    // A default nine-patch has all four borders zero, so the values read afterwards cannot come
    // from defaults.
    EXPECT_EQ(kRead.GetTop() + kRead.GetBottom() + kRead.GetLeft() + kRead.GetRight(), 0u);
    kRead.ReadFromStream();
    EXPECT_EQ(kRead.GetTop(), 1u);
    EXPECT_EQ(kRead.GetBottom(), 2u);
    EXPECT_EQ(kRead.GetLeft(), 3u);
    EXPECT_EQ(kRead.GetRight(), 4u);
}

} // namespace
