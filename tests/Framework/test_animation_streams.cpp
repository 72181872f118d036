// The seven standard animations in streams: written and read back through
// the factory manager in the XML and the binary forms, older class versions
// read from fixtures, versions out of range and broken fields refused, cut
// streams, an animations file holding one of each that loads and runs, and
// animations files written by the handler that read back to the same bytes.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUIAnimationAttribute.h"
#include "GUIAnimationBlinking.h"
#include "GUIAnimationChain.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationMoveInOut.h"
#include "GUIAnimationSize.h"
#include "GUIAnimationStdGUIObject.h"
#include "GUIAnimationTrigger.h"
#include "GUICommandHandler.h"
#include "GUIFactoryManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStandardFactory.h"
#include "GUIControlTestHelpers.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterBinary.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "GUITestStreams.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "test_animation_tree.h"

namespace
{

typedef CGUIAnimatedAttribute Attr;
using TestSupport::CCountingCommand;
using TestSupport::Field;

// The loader handed to the streaming helpers; it asks for the base class, so the object read may
// be of any animation class that the stream names.
std::unique_ptr<CGUIAnimation> LoadAny()
{
    return TestSupport::LoadAnimation<CGUIAnimation>();
}

// Reads kText as XML with LoadAny; the tests treat an empty result as a failed load and own any
// object returned.
std::unique_ptr<CGUIAnimation> LoadXML(const std::string& kText)
{
    return TestSupport::ReadXML(kText, &LoadAny);
}

/// Everything an animation streams, in one line.
std::string AnimationStreamsDescribe(const CGUIAnimation& rkAnimation)
{
    std::ostringstream kOut;
    // The base fields come first; the bool prints as 0 or 1 and the object handle is cast to int,
    // so an animation read from Element's base block prints as ckBase, "id 3 step 10 dur 400 obj 0
    // del 0".
    kOut << TestSupport::ToStd(rkAnimation.GetXMLTag()) << " id " << rkAnimation.GetID() << " step "
         << rkAnimation.GetStepTime() << " dur " << rkAnimation.GetDuration() << " obj "
         << static_cast<int>(rkAnimation.GetAnimatedObjectID()) << " del " << rkAnimation.IsDeletedAfterFinish();
    // A null list adds nothing. Otherwise each record prints as "[type easing start>target]" with
    // the enums as numbers, e.g. "[0 1 1.5>3]" for a move's x record with easing 1 going from 1.5
    // to 3.
    if (const CGUIAnimation::AnimatedAttributeList_t* pkList = rkAnimation.GetAnimatedAttributes())
    {
        for (unsigned int i = 0; i < pkList->GetQuantity(); ++i)
        {
            // Records are fetched by index, so the text follows the stored order of the list.
            const Attr kRecord = rkAnimation.GetAnimatedAttribute(i);
            kOut << " [" << static_cast<int>(kRecord.GetAttributeType()) << " "
                 << static_cast<int>(kRecord.GetEasingType()) << " " << kRecord.GetStartValue() << ">"
                 << kRecord.GetTargetValue() << "]";
        }
    }
    // Each class-specific block is added only when the dynamic_cast succeeds, so the text of one
    // class never holds another class's fields.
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
        // Five enabled flags as digits, matching the five records OneOfEach sets; "11101" means
        // only record 3 is switched off.
        for (unsigned int i = 0; i < 5; ++i) kOut << pk->GetEnabledNthAttribute(i);
    }
    if (const CGUIAnimationBlinking* pk = dynamic_cast<const CGUIAnimationBlinking*>(&rkAnimation))
    {
        kOut << " times " << pk->GetOnTime() << "/" << pk->GetOffTime();
    }
    if (const CGUIAnimationTrigger* pk = dynamic_cast<const CGUIAnimationTrigger*>(&rkAnimation))
    {
        // The command prints by its tag. Any trigger whose command is not a CCountingCommand
        // prints -1, so a trigger read with the wrong command shows up as a mismatch.
        const CCountingCommand* pkCommand = dynamic_cast<const CCountingCommand*>(pk->GetCommand().RawPtr());
        kOut << " cmd " << (pkCommand != nullptr ? pkCommand->m_iTag : -1);
    }
    return kOut.str();
}

/// Every registered animation, then every chain with its entries, one line each.
std::string AnimationStreamsDescribeHandler()
{
    std::string kOut;
    const CGUIAnimationHandler& rkHandler = GETANIMATIONHDL;
    // The list nodes are walked in stored order, so comparing two results also checks that the
    // handler keeps the animations in the same order.
    for (ListNode<CGUIAnimation*>* pkNode = rkHandler.GetAllAnimations().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        kOut += AnimationStreamsDescribe(*pkNode->m_tValue) + "\n";
    }
    for (ListNode<CGUIAnimationChain*>* pkNode = rkHandler.GetAnimationChains().GetBegin().GetNode();
         pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        const CGUIAnimationChain& rkChain = *pkNode->m_tValue;
        // Each chain prints as "chain <id> type <t> cyclic <c>:" followed by its entries as
        // "animationID@offset" in stored order, e.g. " 5@100 3@0".
        kOut += "chain " + std::to_string(rkChain.GetID()) + " type " + std::to_string(rkChain.GetChainType()) +
                " cyclic " + std::to_string(rkChain.GetCyclicAnimation()) + ":";
        const CGUIAnimationChain::AnimationList_t* pkEntries = rkChain.GetAnimations();
        for (ListNode<CGUIAnimationChain::AnimationInfo_t>* pkEntry = pkEntries->GetBegin().GetNode();
             pkEntry != nullptr; pkEntry = pkEntry->m_pkNext)
        {
            kOut += " " + std::to_string(pkEntry->m_tValue.m_pkAnimation->GetID()) + "@" +
                    std::to_string(pkEntry->m_tValue.m_uiOffset);
        }
        kOut += "\n";
    }
    return kOut;
}

class AnimationStreamTest : public TestSupport::CAnimatedTreeTest
{
protected:
    AnimationStreamTest()
    {
        // Registers the standard factory with the factory manager, so an animation can be created
        // from the class ID it names in a stream.
        TestSupport::Factories().AddUserFactory(new CGUIStandardFactory(), true);
        TestSupport::CKitFactory::Install();
    }

    /// One configured animation of each class, each with something other
    /// than its defaults in every field it streams; objects by ID iObject.
    std::vector<CGUIAnimation*> OneOfEach(int iObject, const CGUICommandPtr& pkCommand)
    {
        // The order of this list is relied on elsewhere: auiCurrent indexes it, the chains pick
        // members by index, and the first animation the handler holds is expected to be this move.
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
            // Starts 0, 10, 20, 30, 40 and targets 100 to 104, so every record differs from its
            // defaults and from the others.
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
        // The trigger gets the caller's command; each trigger read back must hold a command of its
        // own, which the reference counts check.
        CGUIAnimationTrigger* pkTrigger = new CGUIAnimationTrigger(pkCommand);
        std::vector<CGUIAnimation*> kAll = {pkMove, pkSlide, pkSize, pkStd, pkAttribute, pkBlink, pkTrigger};
        for (CGUIAnimation* pkAnimation : kAll)
        {
            // The trigger is given no object ID, so its "obj" keeps its default in every form.
            if (pkAnimation != pkTrigger) pkAnimation->SetAnimatedObjectID(static_cast<ObjectHandle_t>(iObject));
        }
        // The caller never deletes these; they are cleared through the handler with
        // RemoveAllAnimations or DeInit.
        return kAll;
    }

    // Collects the trace output; the tests check it for "ERROR: " lines and for the exact refusal
    // messages.
    TestSupport::CTraceCapture m_kTrace;
};

/// The XML of one element: the opening tag and class ID, the class version,
/// the base block (ID 3, step 10, duration 400, object 0), kOwn, the
/// closing tag. kBeforeBase goes between the version and the base block.
std::string Element(const char* pcTag, int iClass, int iVersion, const std::string& kOwn,
                    const std::string& kBeforeBase = "")
{
    const std::string kTag(pcTag);
    // The first ClassVersion is the class's own; the second, always 2, belongs to the base block.
    // Blinking version 1 uses kBeforeBase because its fields come before the base block.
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

// Matches the base block Element writes, as AnimationStreamsDescribe prints it.
const std::string ckBase = "id 3 step 10 dur 400 obj 0 del 0";

} // namespace

TEST_F(AnimationStreamTest, EveryClassReadsBackWhatItWroteInEveryForm)
{
    // Tag 42 lets the description show whether a read trigger got a command with the same tag.
    CGUICommandPtr pkCommand(CCountingCommand::Make(42));
    std::vector<CGUIAnimation*> kAll = OneOfEach(9, pkCommand);
    // An empty trigger writes the empty command block.
    kAll.push_back(new CGUIAnimationTrigger());
    for (CGUIAnimation* pkAnimation : kAll)
    {
        SCOPED_TRACE(AnimationStreamsDescribe(*pkAnimation));
        // For each form, the helper writes the animation, reads it back with LoadAny and hands
        // both to the lambda, which compares their full descriptions.
        TestSupport::RoundTripAllForms(*pkAnimation, &LoadAny, [](const CGUIAnimation& rkWritten, CGUIAnimation& rkRead) {
            EXPECT_EQ(AnimationStreamsDescribe(rkWritten), AnimationStreamsDescribe(rkRead));
        });
    }
    EXPECT_FALSE(m_kTrace.Contains("ERROR: "));
    // Deletes the originals and every copy that was read, so only the test's own reference to the
    // command should remain.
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
    EXPECT_EQ(kExpected, TestSupport::WriteXML(kBlink));
}

TEST_F(AnimationStreamTest, OlderVersionsReadTheirOwnFieldSets)
{
    struct Case_t
    {
        const char* pcCase;
        std::string kXML;
        std::string kExpected;
    };
    // Each case pairs a fixture of an older class version with the description it must load to, so
    // every older field set is checked field by field.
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
        EXPECT_EQ(rkCase.kExpected, AnimationStreamsDescribe(*kLoaded)) << rkCase.pcCase;
    }

    // A version-1 standard object keeps the settings of the records it does
    // not name; a trigger takes duration 0 whatever the file says.
    CGUIAnimationStdGUIObject kStd;
    // Record 3 is disabled and record 4's easing is changed before reading, so the result shows
    // that a one-record version-1 stream leaves them as they were ("on 11101", "[4 0 0>0]").
    kStd.SetEnabledNthAttribute(3, false);
    kStd.SetEasingForNthAttribute(4, CGUIEasing::EASE_NONE);
    const std::string kOne =
        "<ClassVersion>1</ClassVersion>\n<ClassVersion>2</ClassVersion>\n<GUIAnimation>\n<AnimationID>3</"
        "AnimationID>\n<StepTime>10</StepTime>\n<Duration>400</Duration>\n<AnimatedObject>0</AnimatedObject>\n"
        "<DeleteAfterFinish>false</DeleteAfterFinish>\n</GUIAnimation>\n<GUIAnimationStdGUIObject>\n<NumOfAttr>1</"
        "NumOfAttr>\n<EasingType>2</EasingType>\n<StartValue>5</StartValue>\n<TargetValue>6</TargetValue>\n</"
        "GUIAnimationStdGUIObject>\n";
    // The text has no outer tag, so the object's own ReadFromStream is called directly inside the
    // reader rather than through the factory.
    TestSupport::ReadXML(kOne, [&kStd] {
        kStd.ReadFromStream();
        return true;
    });
    EXPECT_EQ("GUIAnimationStdGUIObject " + ckBase + " [0 2 5>6] [1 1 0>0] [2 1 0>0] [3 1 0>0] [4 0 0>0] on 11101",
              AnimationStreamsDescribe(kStd));
}

TEST_F(AnimationStreamTest, VersionsOutOfRangeAndBrokenFieldsAreRefused)
{
    CGUICommandPtr pkCommand(CCountingCommand::Make(1));
    const std::vector<CGUIAnimation*> kAll = OneOfEach(0, pkCommand);
    // The current class versions, in OneOfEach's order: move, slide, size, standard object,
    // attribute, blinking, trigger.
    const unsigned int auiCurrent[] = {3, 3, 4, 2, 1, 2, 2};
    // The baseline includes the seven originals; a failed read must leave this count unchanged.
    const unsigned int uiRegistered = GETANIMATIONHDL.GetAllAnimations().GetQuantity();
    for (unsigned int i = 0; i < kAll.size(); ++i)
    {
        const std::string kTag = TestSupport::ToStd(kAll[i]->GetXMLTag());
        const std::string kXML = TestSupport::WriteXML(*kAll[i]);
        // One above the current version must be refused, with a trace naming both the version
        // found and the current one.
        TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kXML, auiCurrent[i] + 1), &LoadAny,
                                          TestSupport::VersionRefusedTrace(kTag, auiCurrent[i], auiCurrent[i] + 1));
        if (kTag == "GUIAnimationMove" || kTag == "GUIAnimationSize")
        {
            // Move and size must also refuse version 1, so the trace names 2 as the lowest version
            // they read.
            TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kXML, 1), &LoadAny,
                                              TestSupport::VersionRefusedTrace(kTag, auiCurrent[i], 1, 2));
        }
        // Streams cut anywhere fail with the framework's exceptions and leave nothing behind.
        TestSupport::CutObjectAfterEveryElement(*kAll[i], &LoadAny);
        EXPECT_EQ(uiRegistered, GETANIMATIONHDL.GetAllAnimations().GetQuantity()) << "the animations read in part are gone";
    }
    // Neither the refused reads nor the cut ones may keep a reference to the command.
    EXPECT_EQ(2, pkCommand->RefCount()) << "the test's and the trigger's";

    struct Case_t
    {
        std::string kXML;
        std::string kTrace;
    };
    std::vector<Case_t> kCases;
    // Six records and a negative count are both refused with the same limit of five.
    for (const char* pcCount : {"6", "-1"})
    {
        kCases.push_back({Element("GUIAnimationStdGUIObject", ANIMATION_STDGUIOBJECT, 1,
                                  Block("GUIAnimationStdGUIObject", Field("NumOfAttr", pcCount))),
                          std::string("CGUIAnimationStdGUIObject::ReadFromStream: Invalid NumOfAttr ") + pcCount +
                              ", at most 5.\n"});
    }
    // A version-3 slide with nested easing blocks, valid apart from direction 4.
    kCases.push_back({Element("GUIAnimationMoveInOut", ANIMATION_MOVE_IN_OUT, 3,
                              Block("GUIAnimationMoveInOut",
                                    Block("EasingX", Field("EasingType", "1")) +
                                        Block("EasingY", Field("EasingType", "1")) + Field("Direction", "4") +
                                        Field("MoveOutOfScreen", "true"))),
                      "CGUIAnimationMoveInOut::ReadFromStream: Invalid direction 4.\n"});
    for (const Case_t& rkCase : kCases)
    {
        // Clearing the trace makes the checks below see only the lines from this case.
        m_kTrace.m_kLines.clear();
        EXPECT_THROW(LoadXML(rkCase.kXML), CGUIStreamingException) << rkCase.kTrace;
        EXPECT_TRUE(m_kTrace.Contains("ERROR: ")) << rkCase.kTrace;
        EXPECT_TRUE(m_kTrace.Contains(rkCase.kTrace)) << rkCase.kTrace;
        EXPECT_EQ(uiRegistered, GETANIMATIONHDL.GetAllAnimations().GetQuantity());
    }
}

TEST_F(AnimationStreamTest, MoveInOutReadWithItsObjectShowsItAndTakesItsPosition)
{
    // Object 12 sits at y 40. It is made invisible to show that reading the slide makes it visible
    // again.
    CGUIObject* pkObject = Object(30, 40, 20, 10, nullptr, 12);
    pkObject->SetInvisible(true);
    CGUIAnimationMoveInOut kSlide;
    kSlide.SetAnimatedObjectID(static_cast<ObjectHandle_t>(12));
    kSlide.SetDirection(CGUIAnimationMoveInOut::MOVE_BOTTOM);
    kSlide.SetEasing(CGUIEasing::EASE_NONE, CGUIEasing::EASE_LINEAR);
    // The written slide holds only the object ID, so the read copy must find object 12 in the
    // tree.
    std::unique_ptr<CGUIAnimation> kLoaded = LoadXML(TestSupport::WriteXML(kSlide));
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
    std::string kFile;
    {
        // The command lives only through the trigger once this scope ends; DeInit empties the
        // handler before reading.
        const std::vector<CGUIAnimation*> kAll = OneOfEach(9, CGUICommandPtr(CCountingCommand::Make(5)));
        kFile = TestSupport::WriteStream(TestSupport::XMLForm(), [] { GETANIMATIONHDL.WriteToStream(); });
        GETANIMATIONHDL.DeInit();
    }
    TestSupport::CMemoryFileSys kFiles;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    rkManager.DeleteResourceFileHandler();
    // A fresh resource file handler is installed, so the read below goes through kFiles under the
    // name "anims".
    rkManager.SetResourceFileHandler(new CGUIResourceFileHandler());
    kFiles.m_kFiles["anims"] = std::vector<unsigned char>(kFile.begin(), kFile.end());
    {
        // The reader exists only during the file read, which goes through it.
        CGUIStreamReaderXML kReader;
        ASSERT_TRUE(GETANIMATIONHDL.ReadAnimationsFromFile(TestSupport::FromUTF8("anims"))) << kFile;
    }
    const CGUIAnimationHandler::AnimationPtrList& rkList = GETANIMATIONHDL.GetAllAnimations();
    ASSERT_EQ(7u, rkList.GetQuantity());
    CGUIAnimationTrigger* pkTrigger = nullptr;
    for (ListNode<CGUIAnimation*>* pkNode = rkList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        // Remembers the first trigger found while starting all seven animations.
        pkTrigger = pkTrigger != nullptr ? pkTrigger : dynamic_cast<CGUIAnimationTrigger*>(pkNode->m_tValue);
        pkNode->m_tValue->StartAnimation();
    }
    ASSERT_NE(nullptr, pkTrigger);
    // The move is first in OneOfEach and must stay first after the file is read.
    EXPECT_EQ(pkObject, rkList.GetBegin().GetNode()->m_tValue->GetAnimatedObject());
    // 3000 ms in 10 ms steps covers the longest duration, the blinking's 2000 ms.
    Run(3000);
    m_kEnv.Idle();
    const CCountingCommand* pkRead = dynamic_cast<const CCountingCommand*>(pkTrigger->GetCommand().RawPtr());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ(5, pkRead->m_iTag);
    // The command read with the trigger ran exactly once.
    EXPECT_EQ(1u, pkRead->m_uiDone);
    // The last step of each: the move's x, the size of the size animation
    // and the standard object's alpha; the attribute deleted itself after its
    // fade to 0.
    EXPECT_EQ(6u, rkList.GetQuantity());
    EXPECT_EQ(0, pkObject->GetAlpha());
    EXPECT_FALSE(pkObject->IsInvisible()) << "the blinking ended visible";
    rkManager.DeleteResourceFileHandler();
}

TEST_F(AnimationStreamTest, AnimationsFileWrittenReadAndWrittenAgainKeepsItsBytes)
{
    // No object 9 in the tree: a slide read with its object would take its
    // positions from it, which the file does not hold.
    TestSupport::CMemoryFileSys kFiles;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    rkManager.DeleteResourceFileHandler();
    rkManager.SetResourceFileHandler(new CGUIResourceFileHandler());
    const CGUICommandPtr pkCommand(CCountingCommand::Make(5));
    for (const bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        // Every class, and a chain of each type over some of them (the
        // parallel one given its entries out of offset order).
        const std::vector<CGUIAnimation*> kAll = OneOfEach(9, pkCommand);
        // The parallel chain is cyclic and gets offsets 100, 0, 100, so its entries are not in
        // offset order.
        CGUIAnimationChain* pkParallel = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
        pkParallel->AddAnimation(kAll[2], 100);
        pkParallel->AddAnimation(kAll[0], 0);
        pkParallel->AddAnimation(kAll[3], 100);
        // The default chain holds the slide at 40, the blinking at 0 and the trigger at 250.
        CGUIAnimationChain* pkChained = new CGUIAnimationChain();
        pkChained->AddAnimation(kAll[1], 40);
        pkChained->AddAnimation(kAll[5], 0);
        pkChained->AddAnimation(kAll[6], 250);

        auto Write = [bBinary](const char* pcName) {
            std::unique_ptr<CGUIStreamWriter> pkWriter;
            if (bBinary)
                pkWriter.reset(new CGUIStreamWriterBinary());
            else
                pkWriter.reset(new CGUIStreamWriterXML());
            return GETANIMATIONHDL.WriteAnimationsToFile(TestSupport::FromUTF8(pcName));
        };
        ASSERT_TRUE(Write("first"));
        // Taken before DeInit, so it can be compared with what the handler holds after reading the
        // file.
        const std::string kWritten = AnimationStreamsDescribeHandler();
        GETANIMATIONHDL.DeInit();
        {
            std::unique_ptr<CGUIStreamReader> pkReader;
            if (bBinary)
                pkReader.reset(new CGUIStreamReaderBinary());
            else
                pkReader.reset(new CGUIStreamReaderXML());
            ASSERT_TRUE(GETANIMATIONHDL.ReadAnimationsFromFile(TestSupport::FromUTF8("first")));
        }
        EXPECT_EQ(kWritten, AnimationStreamsDescribeHandler());
        // The file written from the read animations must match the first file byte for byte.
        ASSERT_TRUE(Write("second"));
        // Guards against two empty files comparing equal.
        ASSERT_FALSE(kFiles.m_kFiles["first"].empty());
        EXPECT_EQ(kFiles.m_kFiles["first"], kFiles.m_kFiles["second"]);
        // The handler is emptied so the binary pass starts clean. The same command is shared by
        // both passes.
        GETANIMATIONHDL.DeInit();
    }
    EXPECT_FALSE(m_kTrace.Contains("ERROR: "));

    // Without a writer nothing can be written: refused, not thrown.
    EXPECT_FALSE(GETANIMATIONHDL.WriteAnimationsToFile(TestSupport::FromUTF8("none")));
    EXPECT_TRUE(
        m_kTrace.Contains("ERROR: CGUIAnimationHandler::WriteAnimationsToFile: Could not write file 'none'.\n"));
    // Removes the resource file handler installed for this test.
    rkManager.DeleteResourceFileHandler();
}
