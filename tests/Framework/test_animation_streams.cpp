// The seven standard animations in streams: written and read back through
// the factory manager in the XML and the binary forms, older class versions
// read from fixtures, versions out of range and broken fields refused, cut
// streams, and an animations file holding one of each that loads and runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUIAnimationAttribute.h"
#include "GUIAnimationBlinking.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationMoveInOut.h"
#include "GUIAnimationSize.h"
#include "GUIAnimationStdGUIObject.h"
#include "GUIAnimationTrigger.h"
#include "GUICommandHandler.h"
#include "GUIFactoryManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "GUITestBinaryWriter.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "Zov_MemoryFile.h"
#include "test_animation_tree.h"

namespace
{

typedef CGUIAnimatedAttribute Attr;
using TestSupport::Geometry;

/// A command that counts its runs, streamed under class ID ciCommandClass
/// with one field, "Tag".
const int ciCommandClass = 4711;
class CTagCommand : public CGUICommand
{
public:
    explicit CTagCommand(int iTag = 0) : CGUICommand(0, 0, true), m_iTag(iTag) { SetXMLTag("TagCommand"); }
    void Do() override { ++m_uiDone; }
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, ciCommandClass, 1);
        CGUICommand::WriteToStream(false);
        CGUIStreamWriter::GetInstance().WriteInt(m_iTag, "Tag");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        CGUICommand::ReadFromStream();
        m_iTag = CGUIStreamReader::GetInstance().ReadInt("Tag");
    }
    int m_iTag;
    unsigned int m_uiDone = 0;
};

class CCommandFactory : public CGUIFactory
{
public:
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        return static_cast<int>(eID) == ciCommandClass ? new CTagCommand() : nullptr;
    }
};

/// XML, or binary in one byte order and alignment.
struct Form_t
{
    bool bBinary;
    bool bLittle;
    unsigned int uiAlignment;
};

std::vector<Form_t> AllForms()
{
    std::vector<Form_t> kForms = {{false, false, 0}};
    for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
    {
        for (bool bLittle : {false, true}) kForms.push_back({true, bLittle, uiAlignment});
    }
    return kForms;
}

std::string Write(const Form_t& rkForm, const std::function<void()>& fnWrite)
{
    if (rkForm.bBinary)
    {
        TestSupport::CTestBinaryStreamWriter kWriter(rkForm.bLittle, rkForm.uiAlignment);
        fnWrite();
        return kWriter.Bytes();
    }
    std::string kBuffer(1 << 16, '\0');
    Zov_MemoryFile kFile(reinterpret_cast<unsigned char*>(&kBuffer[0]), static_cast<Zov_UInt>(kBuffer.size()),
                         FS_WRITEACCESS);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(&kFile);
    fnWrite();
    kBuffer.resize(kFile.GetPosition());
    kWriter.SetStreamingFile(nullptr);
    return kBuffer;
}

std::string WriteAnimation(const Form_t& rkForm, CGUIAnimation& rkAnimation)
{
    return Write(rkForm, [&rkAnimation] { rkAnimation.WriteToStream(true); });
}

/// One animation element loaded through the factory manager, as the
/// animations file loads it.
std::unique_ptr<CGUIAnimation> Load(const Form_t& rkForm, std::string kBytes)
{
    Zov_MemoryFile kFile(kBytes.empty() ? nullptr : reinterpret_cast<unsigned char*>(&kBytes[0]),
                         static_cast<Zov_UInt>(kBytes.size()), FS_READACCESS);
    std::unique_ptr<CGUIStreamReader> kReader;
    if (rkForm.bBinary)
    {
        kReader.reset(new CGUIStreamReaderBinary());
        kReader->SetStreamingFile(&kFile);
        kReader->ReadStreamingFileHeader();
    }
    else
    {
        kReader.reset(new CGUIStreamReaderXML());
        kReader->SetStreamingFile(&kFile);
    }
    return std::unique_ptr<CGUIAnimation>(
        CGUIComponentManager::GetInstance().GetFactoryManager().LoadAnimationFromStream());
}

std::unique_ptr<CGUIAnimation> LoadXML(const std::string& kText)
{
    return Load({false, false, 0}, kText);
}

/// Everything an animation streams, in one line.
std::string Describe(const CGUIAnimation& rkAnimation)
{
    std::ostringstream kOut;
    kOut << TestSupport::ToStd(rkAnimation.GetXMLTag()) << " id " << rkAnimation.GetID() << " step "
         << rkAnimation.GetStepTime() << " dur " << rkAnimation.GetDuration() << " obj "
         << static_cast<int>(rkAnimation.GetAnimatedObjectID()) << " del " << rkAnimation.IsDeletedAfterFinish();
    if (const CGUIAnimation::AnimatedAttributeList_t* pkList = rkAnimation.GetAnimatedAttributes())
    {
        for (unsigned int i = 0; i < pkList->GetQuantity(); ++i)
        {
            const Attr kRecord = rkAnimation.GetAnimatedAttribute(i);
            kOut << " [" << static_cast<int>(kRecord.GetAttributeType()) << " "
                 << static_cast<int>(kRecord.GetEasingType()) << " " << kRecord.GetStartValue() << ">"
                 << kRecord.GetTargetValue() << "]";
        }
    }
    if (const CGUIAnimationMoveInOut* pk = dynamic_cast<const CGUIAnimationMoveInOut*>(&rkAnimation))
    {
        kOut << " dir " << pk->GetDirection() << " out " << pk->IsMovingOut() << " ease "
             << static_cast<int>(pk->GetEasingX()) << "," << static_cast<int>(pk->GetEasingY());
    }
    if (const CGUIAnimationSize* pk = dynamic_cast<const CGUIAnimationSize*>(&rkAnimation))
    {
        kOut << " centre " << pk->IsKeepingCenterPosition();
    }
    if (const CGUIAnimationStdGUIObject* pk = dynamic_cast<const CGUIAnimationStdGUIObject*>(&rkAnimation))
    {
        kOut << " on ";
        for (unsigned int i = 0; i < 5; ++i) kOut << pk->GetEnabledNthAttribute(i);
    }
    if (const CGUIAnimationBlinking* pk = dynamic_cast<const CGUIAnimationBlinking*>(&rkAnimation))
    {
        kOut << " times " << pk->GetOnTime() << "/" << pk->GetOffTime();
    }
    if (const CGUIAnimationTrigger* pk = dynamic_cast<const CGUIAnimationTrigger*>(&rkAnimation))
    {
        const CTagCommand* pkCommand = dynamic_cast<const CTagCommand*>(pk->GetCommand().RawPtr());
        kOut << " cmd " << (pkCommand != nullptr ? pkCommand->m_iTag : -1);
    }
    return kOut.str();
}

class AnimationStreamTest : public TestSupport::CAnimatedTreeTest
{
protected:
    AnimationStreamTest()
    {
        CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
        rkFactories.AddUserFactory(new CCommandFactory(), true);
    }

    /// One configured animation of each class, each with something other
    /// than its defaults in every field it streams; objects by ID iObject.
    std::vector<CGUIAnimation*> OneOfEach(int iObject, const CGUICommandPtr& pkCommand)
    {
        CGUIAnimationMove* pkMove =
            new CGUIAnimationMove(nullptr, CGUIEasing::EASE_IN_QUAD, CGUIEasing::EASE_NONE, 1.5f, 2, 30, -4, 300,
                                  false, 15);
        CGUIAnimationMoveInOut* pkSlide = new CGUIAnimationMoveInOut();
        pkSlide->SetDirection(CGUIAnimationMoveInOut::MOVE_LEFT);
        pkSlide->SetEasing(CGUIEasing::EASE_OUT_BOUNCE, CGUIEasing::EASE_NONE);
        pkSlide->SetMovingOut(true);
        pkSlide->SetDuration(250);
        CGUIAnimationSize* pkSize = new CGUIAnimationSize(nullptr, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_IN_BACK,
                                                          10, 20, 110, 0.25f, true, 400, 30);
        CGUIAnimationStdGUIObject* pkStd = new CGUIAnimationStdGUIObject(nullptr, CGUIEasing::EASE_IN_CUBIC, 500, 5);
        for (unsigned int n = 0; n < 5; ++n)
        {
            pkStd->SetStartValueForNthAttribute(n, 10.0f * n);
            pkStd->SetTargetValueForNthAttribute(n, 100.0f + n);
        }
        pkStd->SetEasingForNthAttribute(4, CGUIEasing::EASE_LINEAR);
        pkStd->SetEnabledNthAttribute(1, false);
        CGUIAnimationAttribute* pkAttribute =
            new CGUIAnimationAttribute(nullptr, 600, Attr::ATTR_ALPHA, CGUIEasing::EASE_OUT_EXPO, 255, 0);
        pkAttribute->SetDeletedAfterFinish(true);
        CGUIAnimationBlinking* pkBlink = new CGUIAnimationBlinking();
        pkBlink->SetOnTime(300);
        pkBlink->SetOffTime(200);
        pkBlink->SetDuration(2000);
        CGUIAnimationTrigger* pkTrigger = new CGUIAnimationTrigger(pkCommand);
        std::vector<CGUIAnimation*> kAll = {pkMove, pkSlide, pkSize, pkStd, pkAttribute, pkBlink, pkTrigger};
        for (CGUIAnimation* pkAnimation : kAll)
        {
            if (pkAnimation != pkTrigger) pkAnimation->SetAnimatedObjectID(static_cast<ObjectHandle_t>(iObject));
        }
        return kAll;
    }

    TestSupport::CTraceCapture m_kTrace;
};

/// The XML of one element: the opening tag and class ID, the class version,
/// the base block (ID 3, step 10, duration 400, object 0), kOwn, the
/// closing tag. kBeforeBase goes between the version and the base block.
std::string Element(const char* pcTag, int iClass, int iVersion, const std::string& kOwn,
                    const std::string& kBeforeBase = "")
{
    const std::string kTag(pcTag);
    return "<" + kTag + ">\n<AnimationClassID>" + std::to_string(iClass) + "</AnimationClassID>\n<ClassVersion>" +
           std::to_string(iVersion) + "</ClassVersion>\n" + kBeforeBase +
           "<ClassVersion>2</ClassVersion>\n<GUIAnimation>\n<AnimationID>3</AnimationID>\n<StepTime>10</StepTime>\n"
           "<Duration>400</Duration>\n<AnimatedObject>0</AnimatedObject>\n<DeleteAfterFinish>false</"
           "DeleteAfterFinish>\n</GUIAnimation>\n" +
           kOwn + "</" + kTag + ">\n";
}

/// kFields between the comment tags of pcTag.
std::string Block(const char* pcTag, const std::string& kFields)
{
    return std::string("<") + pcTag + ">\n" + kFields + "</" + pcTag + ">\n";
}

std::string Field(const char* pcTag, const std::string& kValue)
{
    return std::string("<") + pcTag + ">" + kValue + "</" + pcTag + ">\n";
}

const std::string ckBase = "id 3 step 10 dur 400 obj 0 del 0";

} // namespace

TEST_F(AnimationStreamTest, EveryClassReadsBackWhatItWroteInEveryForm)
{
    CGUICommandPtr pkCommand(new CTagCommand(42));
    std::vector<CGUIAnimation*> kAll = OneOfEach(9, pkCommand);
    // An empty trigger writes the empty command block.
    kAll.push_back(new CGUIAnimationTrigger());
    for (CGUIAnimation* pkAnimation : kAll)
    {
        const std::string kExpected = Describe(*pkAnimation);
        for (const Form_t& rkForm : AllForms())
        {
            const std::string kCase = kExpected + (rkForm.bBinary ? " binary " : " XML ") +
                                      std::to_string(rkForm.bLittle) + std::to_string(rkForm.uiAlignment);
            const std::string kBytes = WriteAnimation(rkForm, *pkAnimation);
            std::unique_ptr<CGUIAnimation> kLoaded = Load(rkForm, kBytes);
            ASSERT_TRUE(kLoaded) << kCase;
            EXPECT_EQ(kExpected, Describe(*kLoaded)) << kCase;
            EXPECT_EQ(kBytes, WriteAnimation(rkForm, *kLoaded)) << kCase;
        }
    }
    EXPECT_FALSE(m_kTrace.Contains("ERROR: "));
    GETANIMATIONHDL.RemoveAllAnimations();
    EXPECT_EQ(1, pkCommand->RefCount()) << "the triggers read hold their own commands";

    // The frame as the XML writer lays it out: base block first, own block after it.
    CGUIAnimationBlinking kBlink;
    kBlink.SetID(3);
    kBlink.SetDuration(400);
    kBlink.SetOnTime(7);
    std::string kExpected = Element("GUIAnimationBlinking", ANIMATION_BLINKING, 2,
                                    Block("GUIAnimationBlinking", Field("OnTime", "7") + Field("OffTime", "0")));
    kExpected.replace(kExpected.find("<StepTime>10<"), 13, "<StepTime>0<");
    EXPECT_EQ(kExpected, WriteAnimation({false, false, 0}, kBlink));
}

TEST_F(AnimationStreamTest, OlderVersionsReadTheirOwnFieldSets)
{
    struct Case_t
    {
        const char* pcCase;
        std::string kXML;
        std::string kExpected;
    };
    const std::vector<Case_t> kCases = {
        {"move v2",
         Element("GUIAnimationMove", ANIMATION_MOVE, 2,
                 Block("GUIAnimationMove", Field("EasingTypeX", "1") + Field("EasingTypeY", "6") +
                                               Field("StartXPos", "1.5") + Field("StartYPos", "2") +
                                               Field("TargetXPos", "3") + Field("TargetYPos", "4"))),
         "GUIAnimationMove " + ckBase + " [0 1 1.5>3] [1 6 2>4]"},
        {"move-in/out v2",
         Element("GUIAnimationMoveInOut", ANIMATION_MOVE_IN_OUT, 2,
                 Block("GUIAnimationMoveInOut", Field("EasingTypeX", "0") + Field("EasingTypeY", "39") +
                                                    Field("Direction", "0") + Field("MoveOutOfScreen", "true"))),
         "GUIAnimationMoveInOut " + ckBase + " [0 0 0>0] [1 39 0>0] dir 0 out 1 ease 0,39"},
        {"size v3",
         Element("GUIAnimationSize", ANIMATION_SIZE, 3,
                 Block("GUIAnimationSize", Field("EasingTypeWidth", "1") + Field("StartWidth", "10") +
                                               Field("TargetWidth", "20") + Field("EasingTypeHeight", "2") +
                                               Field("StartHeight", "30") + Field("TargetHeight", "40") +
                                               Field("KeepCenterPosition", "true"))),
         "GUIAnimationSize " + ckBase + " [2 1 10>20] [3 2 30>40] centre 1"},
        {"size v2",
         Element("GUIAnimationSize", ANIMATION_SIZE, 2,
                 Block("GUIAnimationSize", Field("EasingTypeWidth", "1") + Field("EasingTypeHeight", "2") +
                                               Field("StartWidth", "10") + Field("StartHeight", "30") +
                                               Field("TargetWidth", "20") + Field("TargetHeight", "40") +
                                               Field("KeepCenterPosition", "false"))),
         "GUIAnimationSize " + ckBase + " [2 1 10>20] [3 2 30>40] centre 0"},
        {"standard object v1",
         Element("GUIAnimationStdGUIObject", ANIMATION_STDGUIOBJECT, 1,
                 Block("GUIAnimationStdGUIObject",
                       Field("NumOfAttr", "2") + Field("EasingType", "3") + Field("StartValue", "1") +
                           Field("TargetValue", "2") + Field("EasingType", "0") + Field("StartValue", "3") +
                           Field("TargetValue", "4"))),
         "GUIAnimationStdGUIObject " + ckBase +
             " [0 3 1>2] [1 0 3>4] [2 1 0>0] [3 1 0>0] [4 1 0>0] on 11111"},
        {"blinking v1",
         Element("GUIAnimationBlinking", ANIMATION_BLINKING, 1, "",
                 Field("OnTime", "300") + Field("OffTime", "200")),
         "GUIAnimationBlinking " + ckBase + " times 300/200"},
        {"easing and attribute numbers out of range",
         Element("GUIAnimationAttribute", ANIMATION_ATTRIBUTE, 1,
                 Block("GUIAnimationAttribute", Field("TargetAttribute", "260") + Field("EasingType", "257") +
                                                    Field("StartValue", "1") + Field("TargetValue", "2"))),
         "GUIAnimationAttribute " + ckBase + " [-1 0 1>2]"},
    };
    for (const Case_t& rkCase : kCases)
    {
        std::unique_ptr<CGUIAnimation> kLoaded = LoadXML(rkCase.kXML);
        ASSERT_TRUE(kLoaded) << rkCase.pcCase;
        EXPECT_EQ(rkCase.kExpected, Describe(*kLoaded)) << rkCase.pcCase;
    }

    // A version-1 standard object keeps the settings of the records it does
    // not name; a trigger takes duration 0 whatever the file says.
    CGUIAnimationStdGUIObject kStd;
    kStd.SetEnabledNthAttribute(3, false);
    kStd.SetEasingForNthAttribute(4, CGUIEasing::EASE_NONE);
    const std::string kOne =
        "<ClassVersion>1</ClassVersion>\n<ClassVersion>2</ClassVersion>\n<GUIAnimation>\n<AnimationID>3</"
        "AnimationID>\n<StepTime>10</StepTime>\n<Duration>400</Duration>\n<AnimatedObject>0</AnimatedObject>\n"
        "<DeleteAfterFinish>false</DeleteAfterFinish>\n</GUIAnimation>\n<GUIAnimationStdGUIObject>\n<NumOfAttr>1</"
        "NumOfAttr>\n<EasingType>2</EasingType>\n<StartValue>5</StartValue>\n<TargetValue>6</TargetValue>\n</"
        "GUIAnimationStdGUIObject>\n";
    std::string kText(kOne);
    Zov_MemoryFile kFile(reinterpret_cast<unsigned char*>(&kText[0]), static_cast<Zov_UInt>(kText.size()),
                         FS_READACCESS);
    {
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kFile);
        kStd.ReadFromStream();
    }
    EXPECT_EQ("GUIAnimationStdGUIObject " + ckBase + " [0 2 5>6] [1 1 0>0] [2 1 0>0] [3 1 0>0] [4 0 0>0] on 11101",
              Describe(kStd));
}

TEST_F(AnimationStreamTest, VersionsOutOfRangeAndBrokenFieldsAreRefused)
{
    CGUICommandPtr pkCommand(new CTagCommand(1));
    std::vector<CGUIAnimation*> kAll = OneOfEach(0, pkCommand);
    struct Case_t
    {
        std::string kXML;
        std::string kTrace;
    };
    std::vector<Case_t> kCases;
    const char* const apcTags[] = {"GUIAnimationMove",     "GUIAnimationMoveInOut", "GUIAnimationSize",
                                   "GUIAnimationStdGUIObject", "GUIAnimationAttribute", "GUIAnimationBlinking",
                                   "GUIAnimationTrigger"};
    const unsigned int auiCurrent[] = {3, 3, 4, 2, 1, 2, 2};
    for (unsigned int i = 0; i < kAll.size(); ++i)
    {
        std::string kXML = WriteAnimation({false, false, 0}, *kAll[i]);
        const std::string kCurrent = "<ClassVersion>" + std::to_string(auiCurrent[i]) + "</ClassVersion>";
        kXML.replace(kXML.find(kCurrent), kCurrent.size(),
                     "<ClassVersion>" + std::to_string(auiCurrent[i] + 1) + "</ClassVersion>");
        kCases.push_back({kXML, std::string(apcTags[i]) +
                                    "::ReadFromStream: Incompatible class version! Current version is " +
                                    std::to_string(auiCurrent[i]) + ", read version is " +
                                    std::to_string(auiCurrent[i] + 1) + ".\n"});
    }
    for (const char* pcTag : {"GUIAnimationMove", "GUIAnimationSize"})
    {
        const std::string kTag(pcTag);
        kCases.push_back({Element(pcTag, kTag == "GUIAnimationMove" ? ANIMATION_MOVE : ANIMATION_SIZE, 1, ""),
                          kTag + "::ReadFromStream: Incompatible class version!\nVersions before 2 are not "
                                 "supported anymore. Current version is " +
                              (kTag == "GUIAnimationMove" ? "3" : "4") + ", read version is 1.\n"});
    }
    for (const char* pcCount : {"6", "-1"})
    {
        kCases.push_back({Element("GUIAnimationStdGUIObject", ANIMATION_STDGUIOBJECT, 1,
                                  Block("GUIAnimationStdGUIObject", Field("NumOfAttr", pcCount))),
                          std::string("CGUIAnimationStdGUIObject::ReadFromStream: Invalid NumOfAttr ") + pcCount +
                              ", at most 5.\n"});
    }
    kCases.push_back({Element("GUIAnimationMoveInOut", ANIMATION_MOVE_IN_OUT, 3,
                              Block("GUIAnimationMoveInOut",
                                    Block("EasingX", Field("EasingType", "1")) +
                                        Block("EasingY", Field("EasingType", "1")) + Field("Direction", "4") +
                                        Field("MoveOutOfScreen", "true"))),
                      "CGUIAnimationMoveInOut::ReadFromStream: Invalid direction 4.\n"});

    const unsigned int uiRegistered = GETANIMATIONHDL.GetAnimations().GetQuantity();
    for (const Case_t& rkCase : kCases)
    {
        m_kTrace.m_kLines.clear();
        EXPECT_THROW(LoadXML(rkCase.kXML), CGUIStreamingException) << rkCase.kTrace;
        EXPECT_TRUE(m_kTrace.Contains("ERROR: ")) << rkCase.kTrace;
        EXPECT_TRUE(m_kTrace.Contains(rkCase.kTrace)) << rkCase.kTrace;
        EXPECT_EQ(uiRegistered, GETANIMATIONHDL.GetAnimations().GetQuantity()) << "the animation read in part is gone";
    }

    // Streams cut anywhere fail with the framework's exceptions and leave
    // nothing behind; a failed read leaves the object as it was.
    for (CGUIAnimation* pkAnimation : kAll)
    {
        const std::string kXML = WriteAnimation({false, false, 0}, *pkAnimation);
        for (size_t tEnd = kXML.find('\n'); tEnd != std::string::npos; tEnd = kXML.find('\n', tEnd + 1))
        {
            if (tEnd + 1 >= kXML.size()) break;
            try
            {
                EXPECT_FALSE(LoadXML(kXML.substr(0, tEnd + 1))) << kXML.substr(0, tEnd + 1);
            }
            catch (CGUIException&)
            {
            }
        }
        EXPECT_EQ(uiRegistered, GETANIMATIONHDL.GetAnimations().GetQuantity());
    }
    EXPECT_EQ(2, pkCommand->RefCount()) << "the test's and the trigger's";
}

TEST_F(AnimationStreamTest, MoveInOutReadWithItsObjectShowsItAndTakesItsPosition)
{
    CGUIObject* pkObject = Object(30, 40, 20, 10, nullptr, 12);
    pkObject->SetInvisible(true);
    CGUIAnimationMoveInOut kSlide;
    kSlide.SetAnimatedObjectID(static_cast<ObjectHandle_t>(12));
    kSlide.SetDirection(CGUIAnimationMoveInOut::MOVE_BOTTOM);
    kSlide.SetEasing(CGUIEasing::EASE_NONE, CGUIEasing::EASE_LINEAR);
    const std::string kXML = WriteAnimation({false, false, 0}, kSlide);
    std::unique_ptr<CGUIAnimation> kLoaded = LoadXML(kXML);
    CGUIAnimationMoveInOut* pkLoaded = dynamic_cast<CGUIAnimationMoveInOut*>(kLoaded.get());
    ASSERT_NE(nullptr, pkLoaded);
    EXPECT_EQ(pkObject, pkLoaded->GetAnimatedObject());
    EXPECT_FALSE(pkObject->IsInvisible());
    EXPECT_EQ(40.0f, pkLoaded->GetOriginalYPos());
    EXPECT_EQ(300.0f, pkLoaded->GetOutOfScreenYPos()) << "the root's height";
}

TEST_F(AnimationStreamTest, AnimationsFileWithOneOfEachLoadsAndRuns)
{
    CGUIObject* pkObject = Object(10, 20, 30, 40, nullptr, 9);
    CTagCommand* pkRaw = new CTagCommand(5);
    std::string kFile;
    {
        CGUICommandPtr pkCommand(pkRaw);
        const std::vector<CGUIAnimation*> kAll = OneOfEach(9, pkCommand);
        kFile = Write({false, false, 0}, [] { GETANIMATIONHDL.WriteToStream(); });
        GETANIMATIONHDL.DeInit();
    }
    TestSupport::CMemoryFileSys kFiles;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    rkManager.DeleteResourceFileHandler();
    rkManager.SetResourceFileHandler(new CGUIResourceFileHandler());
    kFiles.m_kFiles["anims"] = std::vector<unsigned char>(kFile.begin(), kFile.end());
    {
        CGUIStreamReaderXML kReader;
        ASSERT_TRUE(GETANIMATIONHDL.ReadAnimationsFromFile(TestSupport::FromUTF8("anims"))) << kFile;
    }
    const CGUIAnimationHandler::AnimationPtrList& rkList = GETANIMATIONHDL.GetAnimations();
    ASSERT_EQ(7u, rkList.GetQuantity());
    CGUIAnimationTrigger* pkTrigger = nullptr;
    for (ListNode<CGUIAnimation*>* pkNode = rkList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        pkTrigger = pkTrigger != nullptr ? pkTrigger : dynamic_cast<CGUIAnimationTrigger*>(pkNode->m_tValue);
        pkNode->m_tValue->StartAnimation();
    }
    ASSERT_NE(nullptr, pkTrigger);
    EXPECT_EQ(pkObject, rkList.GetBegin().GetNode()->m_tValue->GetAnimatedObject());
    Run(3000);
    m_kEnv.Idle();
    const CTagCommand* pkRead = dynamic_cast<const CTagCommand*>(pkTrigger->GetCommand().RawPtr());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ(5, pkRead->m_iTag);
    EXPECT_EQ(1u, pkRead->m_uiDone);
    // The last step of each: the move's x, the size of the size animation
    // and the standard object's alpha; the attribute deleted itself after its
    // fade to 0.
    EXPECT_EQ(6u, rkList.GetQuantity());
    EXPECT_EQ(0, pkObject->GetAlpha());
    EXPECT_FALSE(pkObject->IsInvisible()) << "the blinking ended visible";
    rkManager.DeleteResourceFileHandler();
}
