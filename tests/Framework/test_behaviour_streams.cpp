// Stream forms of the command, auto-repeat and composite behaviours: round
// trips through every form, old versions as fixtures, refused versions,
// counts beyond what a behaviour holds or a stream carries, and cut streams.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "GUIAutoRepeatBehaviour.h"
#include "GUICompositeBehaviour.h"
#include "GUIConditionalBehaviour.h"
#include "GUIMultiCmdBehaviour.h"
#include "GUISingleCmdBehaviour.h"
#include "GUIToggleBehaviour.h"

#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_behaviour_support.h"

using BehaviourTest::BehaviourFixture;
using BehaviourTest::CCountingCommand;
using BehaviourTest::NameOf;
using TestSupport::Field;
using TestSupport::LoadBehaviour;

namespace
{

/// Everything a behaviour holds, as text (commands by name).
std::string BehaviourStreamsDescribe(const CGUIBehaviourDecorator& rkBehaviour)
{
    // Each known class is printed with its fields and commands through NameOf, which gives "-" for
    // none and "#" plus the tag; an unknown class falls back to its implementation-defined type
    // name.
    std::ostringstream kOut;
    if (auto* pk = dynamic_cast<const CGUISingleCmdBehaviour*>(&rkBehaviour))
    {
        kOut << "single " << int(pk->GetBehaviourType()) << " " << NameOf(pk->GetCommand());
    }
    else if (auto* pk = dynamic_cast<const CGUIMultiCmdBehaviour*>(&rkBehaviour))
    {
        kOut << "multi";
        for (int i = 0; i < BT_DUMMY; ++i) kOut << " " << NameOf(pk->GetCmdForBehaviour(BehaviourType_t(i)));
    }
    else if (auto* pk = dynamic_cast<const CGUIToggleBehaviour*>(&rkBehaviour))
    {
        // The two states print as 0 or 1 with no separator between them, such as "toggle 10".
        kOut << "toggle " << pk->GetInitialState() << pk->GetCurrentState() << " " << NameOf(pk->GetTrueCommand())
             << " " << NameOf(pk->GetFalseCommand());
    }
    else if (auto* pk = dynamic_cast<const CGUIConditionalBehaviour*>(&rkBehaviour))
    {
        unsigned int x = 0, y = 0;
        pk->GetIndex(x, y);
        kOut << "conditional " << int(pk->GetDataPoolID()) << " " << x << "," << y << " " << int(pk->GetOperation())
             << " " << int(pk->GetValue().GetType()) << ":" << TestSupport::ToStd(pk->GetValue().ToString()) << " "
             << NameOf(pk->GetCommand());
    }
    else if (auto* pk = dynamic_cast<const CGUIAutoRepeatBehaviour*>(&rkBehaviour))
    {
        kOut << "repeat " << pk->GetUseLongClick() << " " << pk->GetInitialDelay() << " " << pk->GetInterval();
        unsigned int uiStart = 0, uiInterval = 0;
        // GetAdditionalPhase answers false past the last phase, which ends the loop.
        for (unsigned int i = 0; pk->GetAdditionalPhase(i, uiStart, uiInterval); ++i)
        {
            kOut << " " << uiStart << "/" << uiInterval;
        }
    }
    else if (auto* pk = dynamic_cast<const CGUICompositeBehaviour*>(&rkBehaviour))
    {
        kOut << "composite{";
        // Walks the composite's node list directly, recursing so that nested composites print
        // nested braces.
        for (auto* pkNode = pk->GetBehaviours().GetBegin().GetNode(); pkNode; pkNode = pkNode->m_pkNext)
        {
            kOut << BehaviourStreamsDescribe(*pkNode->m_tValue) << ";";
        }
        kOut << "}";
    }
    else
    {
        kOut << typeid(rkBehaviour).name();
    }
    return kOut.str();
}

CGUICommandPtr Counting(int iTag)
{
    return CCountingCommand::Make(iTag);
}

CGUIBehaviourDecorator* SampleSingle()
{
    CGUISingleCmdBehaviour* pk = new CGUISingleCmdBehaviour();
    pk->SetCmdForBehaviour(Counting(1), BT_LONG_CLICK);
    return pk;
}

CGUIBehaviourDecorator* SampleMulti()
{
    CGUIMultiCmdBehaviour* pk = new CGUIMultiCmdBehaviour();
    pk->SetCmdForBehaviour(Counting(2), BT_CLICK);
    pk->SetCmdForBehaviour(Counting(3), BT_WHEEL_UP);
    pk->SetCmdForBehaviour(Counting(4), BT_ONDATAPOOL);
    return pk;
}

CGUIBehaviourDecorator* SampleToggle()
{
    CGUIToggleBehaviour* pk = new CGUIToggleBehaviour();
    pk->SetInitialState(true);
    pk->SetTrueCommand(Counting(5));
    return pk;
}

CGUIBehaviourDecorator* SampleConditional()
{
    CGUIConditionalBehaviour* pk = new CGUIConditionalBehaviour();
    pk->SetDataPoolID(static_cast<DataPoolResource_t>(2));
    pk->SetIndex(1, 3);
    pk->SetOperation(CGUIConditionalBehaviour::OP_GREATER_EQUAL);
    pk->SetValue(CGUIValue(2.5));
    pk->SetCommand(Counting(6));
    return pk;
}

CGUIBehaviourDecorator* SampleAutoRepeat()
{
    CGUIAutoRepeatBehaviour* pk = new CGUIAutoRepeatBehaviour(true, 300, 40);
    pk->AddAdditionalPhase(500, 20);
    pk->AddAdditionalPhase(1000, 10);
    return pk;
}

// The resulting order is: the empty composite added at the front, then the single, the
// auto-repeat, and the inner composite holding the toggle.
CGUIBehaviourDecorator* SampleComposite()
{
    CGUICompositeBehaviour* pk = new CGUICompositeBehaviour();
    pk->AddBehaviour(SampleSingle(), false);
    pk->AddBehaviour(SampleAutoRepeat(), false);
    CGUICompositeBehaviour* pkInner = new CGUICompositeBehaviour();
    pkInner->AddBehaviour(SampleToggle(), false);
    pk->AddBehaviour(pkInner, false);
    pk->AddBehaviour(new CGUICompositeBehaviour(), true);
    return pk;
}

// Class tag as used in the version-refusal trace, a factory, the current class version, and the
// lowest version accepted, where 0 means no lower version is tried.
struct Sample_t
{
    const char* pcTag;
    CGUIBehaviourDecorator* (*pfnMake)();
    unsigned int uiVersion;
    unsigned int uiMinVersion;
};

const Sample_t akSamples[] = {
    {"GUISingleCmdBehaviour", &SampleSingle, 1, 0},
    {"GUIMultiCmdBehaviour", &SampleMulti, 3, 2},
    {"GUIToggleBehaviour", &SampleToggle, 1, 0},
    {"GUIConditionalBehaviour", &SampleConditional, 1, 0},
    {"GUIAutoRepeatBehaviour", &SampleAutoRepeat, 2, 0},
    {"GUICompositeBehaviour", &SampleComposite, 2, 0},
};

// A command block with class id 0, which reads back as no command.
std::string NoCommandXML()
{
    return "<GUICommand>\n" + Field("CommandClassID", "0") + "</GUICommand>\n";
}

std::string CountingCommandXML(int iTag)
{
    // A counting-command block in the layout this test support writes for CCountingCommand,
    // carrying iTag.
    return "<CountingCommand>\n" + Field("CommandClassID", std::to_string(CCountingCommand::CLASS_ID)) +
           Field("ClassVersion", "1") + Field("ClassVersion", "1") + Field("AdditionalCmdCount", "0") +
           Field("Tag", std::to_string(iTag)) + "</CountingCommand>\n";
}

/// A multi-command block from "ClassVersion" on: version 3 with the count,
/// version 2 without; pair i holds a command tagged i where fnWithCommand(i).
std::string MultiXML(unsigned int uiVersion, unsigned int uiPairs, const std::function<bool(unsigned int)>& fnWithCommand,
                     unsigned int uiCount)
{
    // Pair i always carries type i; with fnWithCommand false it carries an empty command, which
    // clears that slot.
    std::string kXML = Field("ClassVersion", std::to_string(uiVersion));
    if (uiVersion >= 3) kXML += Field("BehaviourCount", std::to_string(uiCount));
    for (unsigned int i = 0; i < uiPairs; ++i)
    {
        kXML += Field("MultiBehaviourType", std::to_string(i));
        kXML += fnWithCommand(i) ? CountingCommandXML(static_cast<int>(i)) : NoCommandXML();
    }
    return kXML;
}

class BehaviourStreamTest : public BehaviourFixture
{
};

TEST_F(BehaviourStreamTest, EveryClassSurvivesARoundTripThroughEveryForm)
{
    // Each sample is written and read in every form, and the copy must have the same dynamic type
    // and the same description.
    for (const Sample_t& rkSample : akSamples)
    {
        SCOPED_TRACE(rkSample.pcTag);
        std::unique_ptr<CGUIBehaviourDecorator> pkSample(rkSample.pfnMake());
        TestSupport::RoundTripAllForms(*pkSample, &LoadBehaviour<CGUIBehaviourDecorator>,
                                       [](const CGUIBehaviourDecorator& rkA, CGUIBehaviourDecorator& rkB) {
                                           EXPECT_EQ(typeid(rkA), typeid(rkB));
                                           EXPECT_EQ(BehaviourStreamsDescribe(rkA), BehaviourStreamsDescribe(rkB));
                                       });
    }
}

TEST_F(BehaviourStreamTest, CutStreamsAreRefusedWithoutLeaks)
{
    for (const Sample_t& rkSample : akSamples)
    {
        SCOPED_TRACE(rkSample.pcTag);
        std::unique_ptr<CGUIBehaviourDecorator> pkSample(rkSample.pfnMake());
        const int iCommands = CCountingCommand::ms_iAlive;
        // Loads the sample from streams cut after each element; the live count afterwards shows
        // that commands read before the cut were released.
        TestSupport::CutObjectAfterEveryElement(*pkSample, &LoadBehaviour<CGUIBehaviourDecorator>);
        EXPECT_EQ(iCommands, CCountingCommand::ms_iAlive);
    }
}

TEST_F(BehaviourStreamTest, VersionsAboveTheCurrentAndBelowTheMinimumAreRefused)
{
    for (const Sample_t& rkSample : akSamples)
    {
        std::unique_ptr<CGUIBehaviourDecorator> pkSample(rkSample.pfnMake());
        const std::string kXML = TestSupport::WriteXML(*pkSample);
        // For example, the multi sample (version 3, minimum 2) is tried with versions 4, 1000 and
        // 1.
        std::vector<unsigned int> kRefused = {rkSample.uiVersion + 1, 1000};
        if (rkSample.uiMinVersion != 0) kRefused.push_back(rkSample.uiMinVersion - 1);
        for (unsigned int uiVersion : kRefused)
        {
            SCOPED_TRACE(std::string(rkSample.pcTag) + " version " + std::to_string(uiVersion));
            TestSupport::ExpectVersionRefused(
                TestSupport::WithClassVersion(kXML, uiVersion), &LoadBehaviour<CGUIBehaviourDecorator>,
                TestSupport::VersionRefusedTrace(rkSample.pcTag, rkSample.uiVersion, uiVersion,
                                                 rkSample.uiMinVersion));
        }
    }
}

TEST_F(BehaviourStreamTest, MultiVersion2FillsSlots0To25AndKeepsTheLastTwo)
{
    CGUIMultiCmdBehaviour kMulti;
    for (int i = 0; i < BT_DUMMY; ++i) kMulti.SetCmdForBehaviour(Counting(-1), BehaviourType_t(i));
    // Version 2 carries no count, so its 26 pairs fill slots 0 to 25, with commands in pairs 0 and
    // 25 only.
    const std::string kFixture = MultiXML(2, 26, [](unsigned int i) { return i == 0 || i == 25; }, 0);
    TestSupport::ReadXML(kFixture, [&] {
        kMulti.ReadFromStream();
        return true;
    });
    for (int i = 0; i < BT_DUMMY; ++i)
    {
        // Slot 3 reads "-" because its pair cleared it, and slot 26 reads "#-1" because no pair
        // reached it.
        const std::string kExpected = (i == 0 || i == 25) ? "#" + std::to_string(i) : (i < 26 ? "-" : "#-1");
        EXPECT_EQ(kExpected, NameOf(kMulti.GetCmdForBehaviour(BehaviourType_t(i)))) << "slot " << i;
    }
}

TEST_F(BehaviourStreamTest, MultiWritesEverySlotAndDropsPairsBeyondItsSlots)
{
    const int iAlive = CCountingCommand::ms_iAlive;
    CGUIMultiCmdBehaviour kMulti;
    kMulti.SetCmdForBehaviour(Counting(3), BT_BUTTON_DOWN);
    const std::string kXML = TestSupport::WriteXML(kMulti);
    // Every slot is written, 0 to 27 after a count of 28, empty ones as empty command blocks, and
    // no pair 28 follows.
    EXPECT_NE(std::string::npos, kXML.find(Field("BehaviourCount", "28") + Field("MultiBehaviourType", "0") +
                                           NoCommandXML()));
    EXPECT_NE(std::string::npos, kXML.find(Field("MultiBehaviourType", "27") + NoCommandXML()));
    EXPECT_EQ(std::string::npos, kXML.find(Field("MultiBehaviourType", "28")));

    // Pairs are placed by position; 30 pairs: the last two are read and dropped.
    const std::string kThirty = MultiXML(3, 30, [](unsigned int i) { return i % 2 == 1; }, 30);
    TestSupport::CTraceCapture kTrace;
    TestSupport::ReadXML(kThirty, [&] {
        kMulti.ReadFromStream();
        return true;
    });
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUIMultiCmdBehaviour::ReadFromStream: 30 behaviours read, only 28 are "
                                "kept.\n"));
    for (int i = 0; i < BT_DUMMY; ++i)
    {
        EXPECT_EQ(i % 2 == 1 ? "#" + std::to_string(i) : "-", NameOf(kMulti.GetCmdForBehaviour(BehaviourType_t(i))));
    }
    EXPECT_EQ(iAlive + 14, CCountingCommand::ms_iAlive);

    // A count beyond the stream's end: refused, no slot changed, nothing leaked.
    const std::string kShort = MultiXML(3, 2, [](unsigned int) { return true; }, 1000);
    EXPECT_THROW(TestSupport::ReadXML(kShort,
                                      [&] {
                                          kMulti.ReadFromStream();
                                          return true;
                                      }),
                 CGUIException);
    EXPECT_EQ("-", NameOf(kMulti.GetCmdForBehaviour(BT_CLICK)));
    EXPECT_EQ(iAlive + 14, CCountingCommand::ms_iAlive);
}

TEST_F(BehaviourStreamTest, ToggleReadWithInitialStateTrueRunsItsFalseCommandFirst)
{
    const std::string kFixture = Field("ClassVersion", "1") + Field("InitialState", "true") + "<True>\n" +
                                 CountingCommandXML(1) + "</True>\n<False>\n" + CountingCommandXML(0) +
                                 "</False>\n";
    CGUIToggleBehaviour kToggle;
    TestSupport::ReadXML(kFixture, [&] {
        kToggle.ReadFromStream();
        return true;
    });
    // RawPtr is cast to CCountingCommand because every command in this fixture is one.
    auto Done = [](const CGUICommandPtr& pk) { return static_cast<CCountingCommand*>(pk.RawPtr())->m_uiDone; };
    // The current state starts true, so the first click flips it to false and runs the false
    // command.
    kToggle.DoClick(0, 0);
    Pass();
    EXPECT_EQ(0u, Done(kToggle.GetTrueCommand()));
    EXPECT_EQ(1u, Done(kToggle.GetFalseCommand()));
    kToggle.DoClick(0, 0);
    Pass();
    EXPECT_EQ(1u, Done(kToggle.GetTrueCommand()));
}

TEST_F(BehaviourStreamTest, ConditionalKeepsAValueOfAnUnreadableTypeAsText)
{
    for (const char* pcType : {"14", "99", "-1"})
    {
        const std::string kFixture = Field("ClassVersion", "1") + Field("DataPoolID", "1") + Field("X", "0") +
                                     Field("Y", "0") + Field("Operation", "2") + Field("PropertyType", pcType) +
                                     Field("PropertyValue", "abc") + NoCommandXML();
        CGUIConditionalBehaviour kConditional;
        TestSupport::CTraceCapture kTrace;
        TestSupport::ReadXML(kFixture, [&] {
            kConditional.ReadFromStream();
            return true;
        });
        // For each of these type codes the text is kept as a string value and a warning is traced.
        EXPECT_EQ(CGUIValue::ZOV_STRING, kConditional.GetValue().GetType()) << pcType;
        EXPECT_TRUE(kTrace.Contains("WARNING: CGUIConditionalBehaviour::ReadFromStream: Value type")) << pcType;
    }
}

TEST_F(BehaviourStreamTest, AutoRepeatVersion1AndRefusedPhaseCounts)
{
    // The version 1 layout is read into the same fields as version 2, giving one phase of 900/25.
    const std::string kVersion1 = Field("ClassVersion", "1") + Field("UseLongClick", "false") +
                                  Field("InitialDelay", "700") + Field("Interval", "50") +
                                  Field("RepeatPhases", "1") + Field("StartTime", "900") + Field("Interval", "25");
    CGUIAutoRepeatBehaviour kRepeat;
    TestSupport::ReadXML(kVersion1, [&] {
        kRepeat.ReadFromStream();
        return true;
    });
    EXPECT_EQ("repeat 0 700 50 900/25", BehaviourStreamsDescribe(kRepeat));

    for (const char* pcCount : {"-1", "65", "2147483647"})
    {
        const std::string kBad = Field("ClassVersion", "2") + Field("UseLongClick", "true") +
                                 Field("InitialDelay", "1") + Field("Interval", "1") +
                                 Field("RepeatPhases", pcCount);
        TestSupport::CTraceCapture kTrace;
        EXPECT_THROW(TestSupport::ReadXML(kBad,
                                          [&] {
                                              kRepeat.ReadFromStream();
                                              return true;
                                          }),
                     CGUIStreamingException)
            << pcCount;
        EXPECT_TRUE(kTrace.Contains(std::string("CGUIAutoRepeatBehaviour::ReadFromStream: Invalid number of repeat "
                                                "phases ") +
                                    pcCount + ".\n"));
        // A refused read leaves the behaviour as the version 1 read left it.
        EXPECT_EQ("repeat 0 700 50 900/25", BehaviourStreamsDescribe(kRepeat)) << "unchanged";
    }

    // More phases than any fixed cap would let through load when the stream
    // holds them.
    std::string kMany = Field("ClassVersion", "2") + Field("UseLongClick", "false") + Field("InitialDelay", "1") +
                        Field("Interval", "1") + Field("RepeatPhases", "100");
    for (int i = 0; i < 100; ++i) kMany += Field("StartTime", std::to_string(10 + i)) + Field("Interval", "5");
    TestSupport::ReadXML(kMany, [&] {
        kRepeat.ReadFromStream();
        return true;
    });
    EXPECT_EQ(100u, kRepeat.GetNumberOfAdditionalPhases());
}

TEST_F(BehaviourStreamTest, ReadingACompositeReplacesItsChildrenUnlessTheStreamFails)
{
    std::unique_ptr<CGUIBehaviourDecorator> pkSource(SampleComposite());
    const std::string kXML = TestSupport::WriteXML(*pkSource);
    // From "ClassVersion" on, as the composite reads itself.
    const std::string kBody = kXML.substr(kXML.find("<ClassVersion>"));

    CGUICompositeBehaviour kComposite;
    // Holds a multi child beforehand, which a successful read must replace.
    kComposite.AddBehaviour(SampleMulti(), false);
    TestSupport::ReadXML(kBody, [&] {
        kComposite.ReadFromStream();
        return true;
    });
    EXPECT_EQ(BehaviourStreamsDescribe(*pkSource), BehaviourStreamsDescribe(kComposite));

    CGUICompositeBehaviour kKept;
    kKept.AddBehaviour(SampleMulti(), false);
    const std::string kBefore = BehaviourStreamsDescribe(kKept);
    EXPECT_THROW(TestSupport::ReadXML(kBody.substr(0, kBody.size() / 2),
                                      [&] {
                                          kKept.ReadFromStream();
                                          return true;
                                      }),
                 CGUIException);
    // A read that fails halfway keeps the old child unchanged.
    EXPECT_EQ(kBefore, BehaviourStreamsDescribe(kKept));

    // A clone holds plain decorators for classes without a clone of their
    // own; they are written as empty blocks, so the clone loads again.
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkSource->Clone());
    std::unique_ptr<CGUICompositeBehaviour> pkLoaded =
        TestSupport::ReadXML(TestSupport::WriteXML(*pkClone), &LoadBehaviour<CGUICompositeBehaviour>);
    ASSERT_NE(nullptr, pkLoaded);
    // The auto-repeat and toggle clones are plain decorators, so after loading only the empty
    // composite, the single, and the now empty inner composite remain.
    EXPECT_EQ("composite{composite{};single 1 #1;composite{};}", BehaviourStreamsDescribe(*pkLoaded));
}

} // namespace
