// Stream forms of the hotkeys, keyboard, multitouch, object-state,
// object-visuals and tab-switch behaviours: round trips through every form
// and the factory, cut streams, refused versions, old versions as fixtures,
// and counts of key mappings that a stream cannot hold.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "GUIHotkeysBehaviour.h"
#include "GUIKeyboardBehaviour.h"
#include "GUIMultiTouchBehaviour.h"
#include "GUIObjectStateBehaviour.h"
#include "GUIObjectVisualsBehaviour.h"
#include "GUIStandardIDs.h"
#include "GUITabSwitchBehaviour.h"

#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_behaviour_support.h"

using BehaviourTest::BehaviourFixture;
using TestSupport::Field;
using TestSupport::LoadBehaviour;

namespace
{

// Casts a plain int to a handle, so the samples can use negative and extreme handles such as -7
// and 2147483647 to catch a lost sign or a narrowed width.
ObjectHandle_t HotkeysStreamsID(int i)
{
    return static_cast<ObjectHandle_t>(i);
}

/// Everything a behaviour streams, as text.
std::string HotkeysStreamsDescribe(const CGUIBehaviourDecorator& rkBehaviour)
{
    // Picks the class with dynamic_cast and prints each value that its getters expose, so two
    // behaviours describe alike only when those values match. Bools print as 0 or 1, so the three
    // flags of a hotkey entry run together, e.g. "010". A command prints only as " cmd", and only
    // when one is set. Any other class falls back to its typeid name.
    std::ostringstream kOut;
    if (auto* pk = dynamic_cast<const CGUIHotkeysBehaviour*>(&rkBehaviour))
    {
        kOut << "hotkeys " << pk->GetMarkAlwaysAsHandled();
        // Entries print in list order, which lets the mapping test check that entries read from a
        // stream follow the ones already held.
        for (auto kIt = pk->GetHotKeyMaps().GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            kOut << " [" << int(kIt->m_eKeyID) << " " << kIt->m_uiModifiers << " " << kIt->m_bCheckForModifiers
                 << kIt->m_bActivated << kIt->m_bAbstractObj << " " << int(kIt->m_eMappedObjID)
                 << (kIt->m_pkCommand ? " cmd" : "") << "]";
        }
    }
    else if (auto* pk = dynamic_cast<const CGUIKeyboardBehaviour*>(&rkBehaviour))
    {
        kOut << "key " << pk->GetKeyCode() << " -> " << int(pk->GetTargetObject());
    }
    else if (auto* pk = dynamic_cast<const CGUIMultitouchBehaviour*>(&rkBehaviour))
    {
        kOut << "touch " << int(pk->GetType()) << " " << pk->GetKeepCenter() << " " << pk->GetFactor();
    }
    else if (auto* pk = dynamic_cast<const CGUIObjectStateBehaviour*>(&rkBehaviour))
    {
        kOut << "state " << int(pk->GetObjectID()) << " " << pk->GetToggle() << pk->GetFocusable()
             << pk->GetInvisible() << pk->GetGrayedOut() << pk->GetDisabled();
    }
    else if (auto* pk = dynamic_cast<const CGUIObjectVisualsBehaviour*>(&rkBehaviour))
    {
        kOut << "visuals " << int(pk->GetTargetObject()) << " " << pk->GetChangePosition() << " "
             << pk->GetTargetX() << "," << pk->GetTargetY() << " " << pk->GetChangeSize() << " "
             << pk->GetTargetWidth() << "x" << pk->GetTargetHeight() << " " << pk->GetChangeAlpha() << " "
             << int(pk->GetTargetAlpha());
    }
    else if (auto* pk = dynamic_cast<const CGUITabSwitchBehaviour*>(&rkBehaviour))
    {
        kOut << "tab " << int(pk->GetContainer()) << " " << int(pk->GetTargetObject());
    }
    else
    {
        kOut << typeid(rkBehaviour).name();
    }
    return kOut.str();
}

CGUIBehaviourDecorator* SampleHotkeys()
{
    // Three entries, two of them on GK_ACTION with different modifiers. Their handles (3, -7 and
    // the largest int) and their mixed flags make a dropped entry, a swapped field or a narrowed
    // handle change the description.
    CGUIHotkeysBehaviour* pk = new CGUIHotkeysBehaviour(true);
    pk->AddHotKeyMap(GK_ACTION, 0, false, HotkeysStreamsID(3), false, CGUICommandPtr(), true);
    pk->AddHotKeyMap(GK_F2, CGUIEvent::GKM_SHIFT | CGUIEvent::GKM_ALT, true, HotkeysStreamsID(-7), true,
                     CGUICommandPtr(), false);
    pk->AddHotKeyMap(GK_ACTION, 2, false, HotkeysStreamsID(2147483647), false, CGUICommandPtr(), true);
    return pk;
}

CGUIBehaviourDecorator* SampleKeyboard()
{
    // The key target is not streamed. The round trip therefore matches only if a loaded
    // behaviour's target describes the same as NO_HANDLE.
    return new CGUIKeyboardBehaviour(0x2423, NO_HANDLE);
}

CGUIBehaviourDecorator* SampleMultitouch()
{
    // -2.25 is exact in binary, so a text form can give back the same float and the description
    // can compare it exactly.
    return new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MT_SCROLL, true, -2.25f);
}

CGUIBehaviourDecorator* SampleState()
{
    // The flags alternate, so swapping any two neighbouring flags in the stream changes the
    // description.
    return new CGUIObjectStateBehaviour(HotkeysStreamsID(12), true, false, true, false, true);
}

CGUIBehaviourDecorator* SampleVisuals()
{
    // Size and position are set even where their change flag is false. The round trip then shows
    // that these values stream whatever their flag is.
    return new CGUIObjectVisualsBehaviour(HotkeysStreamsID(4), true, -1.5f, 2.0f, false, 30.0f, 40.25f, true, 128);
}

CGUIBehaviourDecorator* SampleTabSwitch()
{
    return new CGUITabSwitchBehaviour(HotkeysStreamsID(10), HotkeysStreamsID(-3));
}

// pcTag is the element name written for the class and the class name in its trace. uiVersion is
// the version it writes. uiMinVersion is the lowest version it reads, where 0 means the test
// checks no lower bound.
struct HotkeysStreamsSample_t
{
    const char* pcTag;
    CGUIBehaviourDecorator* (*pfnMake)();
    unsigned int uiVersion;
    unsigned int uiMinVersion;
};

const HotkeysStreamsSample_t akHotkeysStreamsSamples[] = {
    {"GUIHotkeysBehaviour", &SampleHotkeys, 3, 3},
    {"GUIKeyboardBehaviour", &SampleKeyboard, 1, 0},
    {"GUIMultitouchBehaviour", &SampleMultitouch, 1, 0},
    {"GUIObjectStateBehaviour", &SampleState, 2, 0},
    {"GUIObjectVisualsBehaviour", &SampleVisuals, 1, 0},
    {"GUITabSwitchBehaviour", &SampleTabSwitch, 2, 0},
};

/// Reads the XML fixture (from "ClassVersion" on) into the behaviour.
void Read(CGUIBehaviourDecorator& rkBehaviour, const std::string& kXML)
{
    // Reads into an existing object in place, unlike LoadBehaviour, which builds a new one through
    // the factory.
    TestSupport::ReadXML(kXML, [&] {
        rkBehaviour.ReadFromStream();
        return true;
    });
}

class HotkeysStreamTest : public BehaviourFixture
{
};

TEST_F(HotkeysStreamTest, EveryClassSurvivesARoundTripThroughEveryForm)
{
    for (const HotkeysStreamsSample_t& rkSample : akHotkeysStreamsSamples)
    {
        SCOPED_TRACE(rkSample.pcTag);
        std::unique_ptr<CGUIBehaviourDecorator> pkSample(rkSample.pfnMake());
        // The written XML must name its element after the class tag.
        EXPECT_NE(std::string::npos, TestSupport::WriteXML(*pkSample).find(std::string("<") + rkSample.pcTag + ">"));
        // For each stream form, the sample is reloaded through the factory and compared by exact
        // type and by description.
        TestSupport::RoundTripAllForms(*pkSample, &LoadBehaviour<CGUIBehaviourDecorator>,
                                       [](const CGUIBehaviourDecorator& rkA, CGUIBehaviourDecorator& rkB) {
                                           EXPECT_EQ(typeid(rkA), typeid(rkB));
                                           EXPECT_EQ(HotkeysStreamsDescribe(rkA), HotkeysStreamsDescribe(rkB));
                                       });
    }
}

TEST_F(HotkeysStreamTest, CutStreamsAreRefusedAndChangeNothing)
{
    for (const HotkeysStreamsSample_t& rkSample : akHotkeysStreamsSamples)
    {
        SCOPED_TRACE(rkSample.pcTag);
        std::unique_ptr<CGUIBehaviourDecorator> pkSample(rkSample.pfnMake());
        // Covers the factory path. The loop below covers a read into an object that already holds
        // values.
        TestSupport::CutObjectAfterEveryElement(*pkSample, &LoadBehaviour<CGUIBehaviourDecorator>);

        // Read in place, a cut stream leaves the behaviour as it was.
        const std::string kXML = TestSupport::WriteXML(*pkSample);
        // Keeps the body from the ClassVersion line on, which is the input Read expects.
        const std::string kBody = kXML.substr(kXML.find("<ClassVersion>"));
        // Without the closing tag, which the behaviour does not read itself.
        const std::string kFields = kBody.substr(0, kBody.rfind('\n', kBody.size() - 2) + 1);
        // A filled sample, not a default object, so a partial read would show up as a changed
        // description.
        std::unique_ptr<CGUIBehaviourDecorator> pkKept(rkSample.pfnMake());
        const std::string kBefore = HotkeysStreamsDescribe(*pkKept);
        unsigned int uiCuts = 0;
        // Each cut ends at a newline, starting after the ClassVersion line. kFields ends with a
        // newline, so the loop stops at that last one and never feeds in the complete body.
        for (size_t tCut = kFields.find('\n'); tCut + 1 < kFields.size(); tCut = kFields.find('\n', tCut + 1))
        {
            EXPECT_THROW(Read(*pkKept, kFields.substr(0, tCut + 1)), CGUIException) << tCut;
            EXPECT_EQ(kBefore, HotkeysStreamsDescribe(*pkKept)) << tCut;
            ++uiCuts;
        }
        // There is at least one cut, so every class streams at least one field after ClassVersion.
        EXPECT_GE(uiCuts, 1u);
    }
}

TEST_F(HotkeysStreamTest, VersionsOutsideTheClassRangeAreRefused)
{
    for (const HotkeysStreamsSample_t& rkSample : akHotkeysStreamsSamples)
    {
        std::unique_ptr<CGUIBehaviourDecorator> pkSample(rkSample.pfnMake());
        const std::string kXML = TestSupport::WriteXML(*pkSample);
        // Refuses one above the current version, and 1000. When a class has a minimum, it also
        // refuses one below it, and 1. For hotkeys (3, min 3) that gives 4, 1000, 2 and 1. With a
        // minimum of 0, no lower value exists to refuse.
        std::vector<unsigned int> kRefused = {rkSample.uiVersion + 1, 1000};
        if (rkSample.uiMinVersion != 0)
        {
            kRefused.push_back(rkSample.uiMinVersion - 1);
            kRefused.push_back(1);
        }
        for (unsigned int uiVersion : kRefused)
        {
            SCOPED_TRACE(std::string(rkSample.pcTag) + " version " + std::to_string(uiVersion));
            // Also checks the trace line built from the class, its version, the version read and
            // the minimum.
            TestSupport::ExpectVersionRefused(
                TestSupport::WithClassVersion(kXML, uiVersion), &LoadBehaviour<CGUIBehaviourDecorator>,
                TestSupport::VersionRefusedTrace(rkSample.pcTag, rkSample.uiVersion, uiVersion,
                                                 rkSample.uiMinVersion));
        }
    }
}

TEST_F(HotkeysStreamTest, OlderObjectStateAndTabSwitchVersionsRead)
{
    // Version 1 of the object state: "Foccusable", no toggle field.
    const std::string kStateV1 = Field("ClassVersion", "1") + Field("ObjectID", "12") + Field("Foccusable", "true") +
                                 Field("Invisible", "false") + Field("GrayedOut", "true") + Field("Disabled", "false");
    CGUIObjectStateBehaviour kFresh;
    Read(kFresh, kStateV1);
    // "01010" gives toggle 0 (the default of a fresh object), then focusable 1, invisible 0,
    // grayed out 1 and disabled 0 from the stream.
    EXPECT_EQ("state 12 01010", HotkeysStreamsDescribe(kFresh));
    // The toggle flag keeps the value it had.
    CGUIObjectStateBehaviour kToggling(HotkeysStreamsID(1), true, false, false, false, false);
    Read(kToggling, kStateV1);
    // Same fields, but the toggle is 1, set by the constructor and left untouched by a version 1
    // read.
    EXPECT_EQ("state 12 11010", HotkeysStreamsDescribe(kToggling));

    CGUITabSwitchBehaviour kTab;
    Read(kTab, Field("ClassVersion", "1") + Field("Container", "5") + Field("TargetObject", "-4"));
    // The negative target reads back as the same handle.
    EXPECT_EQ("tab 5 -4", HotkeysStreamsDescribe(kTab));
}

TEST_F(HotkeysStreamTest, KeyMappingsReadComeAfterThoseHeldAndImpossibleCountsAreRefused)
{
    // Builds a version 3 body whose count text and number of entries are set apart, so the two can
    // disagree. Entry i has key 20+i and target i+1.
    auto Mappings = [](const std::string& kCount, int iEntries) {
        std::string kXML = Field("ClassVersion", "3") + Field("MarkEventAlwaysHandled", "true") +
                           Field("NumberOfKeyMappings", kCount);
        for (int i = 0; i < iEntries; ++i)
        {
            kXML += Field("KeyID", std::to_string(20 + i)) + Field("KeyModifiers", "0") +
                    Field("CheckForModifiers", "false") + Field("IsActivated", "true") +
                    Field("MappedObjectID", std::to_string(i + 1)) + Field("ObjectIsAbstract", "false");
        }
        return kXML;
    };
    CGUIHotkeysBehaviour kHotkeys(false);
    kHotkeys.AddHotKeyMap(GK_ACTION, 0, false, HotkeysStreamsID(9), false, CGUICommandPtr(), true);
    Read(kHotkeys, Mappings("2", 2));
    // The held GK_ACTION entry (1) with target 9 comes first, then keys 20 and 21 read from the
    // stream. Each read entry prints "010": no modifier check, activated, not abstract. The
    // handled flag has changed from false to 1.
    const std::string kRead = "hotkeys 1 [1 0 010 9] [20 0 010 1] [21 0 010 2]";
    EXPECT_EQ(kRead, HotkeysStreamsDescribe(kHotkeys));

    // A count of 0 or below reads no entry.
    Read(kHotkeys, Mappings("-5", 0));
    // The string is still kRead, and the flag read here is true again, as before.
    EXPECT_EQ(kRead, HotkeysStreamsDescribe(kHotkeys));

    // Above the cap, or more than the bytes left can hold: refused before
    // any entry is read, with an error line; nothing changes.
    for (const std::string& kCount : {std::string("4097"), std::string("2147483647"), std::string("100")})
    {
        // Collects the trace output written while it is in scope.
        TestSupport::CTraceCapture kTrace;
        EXPECT_THROW(Read(kHotkeys, Mappings(kCount, 2)), CGUIStreamingException) << kCount;
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIHotkeysBehaviour::ReadFromStream: Invalid number of key mappings " +
                                    kCount + ".\n"))
            << kCount;
        // Neither the entries nor the handled flag change.
        EXPECT_EQ(kRead, HotkeysStreamsDescribe(kHotkeys));
    }
}

TEST_F(HotkeysStreamTest, TheCommandsOfTheEntriesAndTheKeyTargetAreNotStreamed)
{
    CGUIHotkeysBehaviour kHotkeys(false);
    // Cmd(1) gives the entry a command. The reloaded entry prints no " cmd", because commands are
    // not streamed.
    kHotkeys.AddHotKeyMap(GK_ACTION, 0, false, HotkeysStreamsID(3), false, Cmd(1), true);
    std::unique_ptr<CGUIHotkeysBehaviour> pkHotkeys =
        TestSupport::ReadXML(TestSupport::WriteXML(kHotkeys), &LoadBehaviour<CGUIHotkeysBehaviour>);
    ASSERT_NE(nullptr, pkHotkeys);
    EXPECT_EQ("hotkeys 0 [1 0 010 3]", HotkeysStreamsDescribe(*pkHotkeys));

    // The target 50 is not streamed and reads back as 0.
    CGUIKeyboardBehaviour kKey(65, HotkeysStreamsID(50));
    std::unique_ptr<CGUIKeyboardBehaviour> pkKey =
        TestSupport::ReadXML(TestSupport::WriteXML(kKey), &LoadBehaviour<CGUIKeyboardBehaviour>);
    ASSERT_NE(nullptr, pkKey);
    EXPECT_EQ("key 65 -> 0", HotkeysStreamsDescribe(*pkKey));
}

} // namespace
