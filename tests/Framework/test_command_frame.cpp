// The frame every standard command shares, once for all of them: the values
// the factory creates them with, a write-read-write round trip through the
// XML and the binary forms that keeps the own fields and two additional
// commands, class versions above the current one (or below a minimum)
// refused with the header's error, and streams cut after every element
// refused, with no sound request left behind.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "GUICallAPICmd.h"
#include "GUIDelayCmd.h"
#include "GUILoadAnimationsCmd.h"
#include "GUILoadDialogCmd.h"
#include "GUIPlaybackSoundCmd.h"
#include "GUIQuitCmd.h"
#include "GUISetDataPoolCmd.h"
#include "GUISetObjectStateCmd.h"
#include "GUISetObjectVisualsCmd.h"
#include "GUIStartAnimationChainCmd.h"
#include "GUIStopAnimationChainCmd.h"
#include "GUISwitchResourceSetsCmd.h"
#include "GUITransitionCmd.h"
#include "test_command_support.h"

using CommandTest::As;
using CommandTest::CCommandEnv;
using CommandTest::Obj;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

namespace
{

/// One standard command: its ID, tag and version, a command of the class
/// with every own field away from its default, and its own fields as text.
struct CommandRow_t
{
    // Class ID that the factory test passes to CreateCommand and that the XML header must show
    // inside CommandClassID.
    int iClassID;
    // Expected XML tag of the class; the tests also use it as the SCOPED_TRACE label, so a failure
    // names the class.
    const char* pcTag;
    // Class version the writer puts into the header; the version test reads the text back with
    // this value plus one and expects a refusal.
    unsigned int uiVersion;
    // Zero means the row has no lower bound to test; otherwise the value one below it must also be
    // refused when read.
    unsigned int uiMinVersion;
    // Builds a command whose own fields all differ from the defaults, so a field the round trip
    // drops shows up as a text difference; the environment is needed by rows that register
    // resources.
    std::function<CGUICommandPtr(CCommandEnv&)> fnConfigured;
    // Prints the own fields as text, so the written and the read command can be compared with one
    // string equality.
    std::function<std::string(CGUICommand&)> fnFields;
};

// Casts the command to the row's class and prints it; a command of another class gives the fixed
// text "another class" instead of failing.
template <class T>
std::string Fields(CGUICommand& rkCommand, const std::function<void(std::ostream&, T&)>& fnPrint)
{
    // Returns null when the command is not a T, which is how the factory test finds out that the
    // factory built the wrong class.
    T* pkTyped = dynamic_cast<T*>(&rkCommand);
    if (pkTyped == nullptr) return "another class";
    std::ostringstream kOut;
    fnPrint(kOut, *pkTyped);
    return kOut.str();
}

// Returns a fresh table on each call, so every test builds its own commands and no state passes
// between tests or loop passes.
std::vector<CommandRow_t> Rows()
{
    return {
        {CMD_QUIT, "GUIQuitCommand", 1, 0, [](CCommandEnv&) { return CGUICommandPtr(new CGUIQuitCmd()); },
         [](CGUICommand& rk) { return Fields<CGUIQuitCmd>(rk, [](std::ostream&, CGUIQuitCmd&) {}); }},
        {CMD_LOAD_DIALOG, "GUILoadDialogCommand", 1, 0,
         [](CCommandEnv&) { return CGUICommandPtr(new CGUILoadDialogCmd(FromUTF8("Dlg/Ä"), Obj(7), Obj(-3))); },
         [](CGUICommand& rk) {
             // The file name holds a non-ASCII letter, so the check shows it survives the UTF-8
             // conversion in both forms; the IDs 7 and -3 also test a negative value.
             return Fields<CGUILoadDialogCmd>(rk, [](std::ostream& o, CGUILoadDialogCmd& c) {
                 o << ToStd(c.GetFileName()) << ' ' << c.GetParentID() << ' ' << c.GetDeleteID();
             });
         }},
        {CMD_PLAYBACK_SOUND, "GUIPlaybackSoundCommand", 1, 0,
         [](CCommandEnv& rkEnv) {
             CGUIPlaybackSoundCmd* pk = new CGUIPlaybackSoundCmd();
             // The sound ID comes from a sound registered in this test's environment, so the value
             // read back refers to a real entry.
             pk->SetSoundID(rkEnv.Resources().RegisterDynamicSound(FromUTF8("a.wav"), false));
             return CGUICommandPtr(pk);
         },
         [](CGUICommand& rk) {
             return Fields<CGUIPlaybackSoundCmd>(rk,
                                                 [](std::ostream& o, CGUIPlaybackSoundCmd& c) { o << c.GetSoundID(); });
         }},
        {CMD_DIALOG_TRANSITION, "GUITransitionCmd", 2, 1,
         [](CCommandEnv&) {
             // Version 2 with minimum 1, so the version test refuses both 3 and 0 for this class.
             return CGUICommandPtr(
                 new CGUITransitionCmd(CGUITransitionCmd::PUSH_FROM_TOP, Obj(4), FromUTF8("Next"), 750));
         },
         [](CGUICommand& rk) {
             return Fields<CGUITransitionCmd>(rk, [](std::ostream& o, CGUITransitionCmd& c) {
                 // Unary plus promotes the enum values to an integer, so they print as numbers and
                 // not as characters.
                 o << +c.GetTransitionType() << ' ' << c.GetSourceObjectID() << ' '
                   << ToStd(c.GetDestinationFileName()) << ' ' << c.GetTransitionTime() << ' ' << +c.GetEasing();
             });
         }},
        {CMD_SETOBJECTSTATE, "GUISetObjectStateCmd", 2, 2,
         [](CCommandEnv&) { return CGUICommandPtr(new CGUISetObjectStateCmd(Obj(9), true, true, false, true, false)); },
         [](CGUICommand& rk) {
             // No separators are written between the values; the booleans print as 0 or 1 each, so
             // the order of the flags still decides the text.
             return Fields<CGUISetObjectStateCmd>(rk, [](std::ostream& o, CGUISetObjectStateCmd& c) {
                 o << c.GetTargetObject() << c.IsToggle() << c.GetFocussable() << c.GetInvisible() << c.GetGrayedOut()
                   << c.GetDisabled();
             });
         }},
        {CMD_LOAD_ANIMATIONS, "GUILoadAnimationsCommand", 1, 0,
         [](CCommandEnv&) { return CGUICommandPtr(new CGUILoadAnimationsCmd(FromUTF8("anims"), false)); },
         [](CGUICommand& rk) {
             return Fields<CGUILoadAnimationsCmd>(rk, [](std::ostream& o, CGUILoadAnimationsCmd& c) {
                 o << ToStd(c.GetFileName()) << ' ' << c.GetDeleteExistingAnimations();
             });
         }},
        {CMD_START_ANIMATIONCHAIN, "GUIStartAnimationChainCmd", 2, 0,
         [](CCommandEnv&) {
             CGUIStartAnimationChainCmd* pk = new CGUIStartAnimationChainCmd();
             // Chain ID 12 is cast into the handle type; it is only compared as printed text.
             pk->SetAnimationChainID(static_cast<AnimationHandle_t>(12));
             return CGUICommandPtr(pk);
         },
         [](CGUICommand& rk) {
             return Fields<CGUIStartAnimationChainCmd>(
                 rk, [](std::ostream& o, CGUIStartAnimationChainCmd& c) { o << c.GetAnimationChainID(); });
         }},
        {CMD_SWITCH_RESOURCESETS, "GUISwitchResourceSetsCmd", 1, 0,
         [](CCommandEnv&) { return CGUICommandPtr(new CGUISwitchResourceSetsCmd(RT_GENERAL, FromUTF8("night"))); },
         [](CGUICommand& rk) {
             return Fields<CGUISwitchResourceSetsCmd>(rk, [](std::ostream& o, CGUISwitchResourceSetsCmd& c) {
                 // The resource type is printed with unary plus, so it shows as a number.
                 o << +c.GetResourceType() << ' ' << ToStd(c.GetResourceSetName());
             });
         }},
        {CMD_SETOBJECTVISUALS, "GUISetObjectVisualsCmd", 1, 0,
         [](CCommandEnv&) {
             // Three groups of settings, each with its own flags, values, duration and easing, so
             // a value that moves into the wrong group changes the printed text.
             return CGUICommandPtr(new CGUISetObjectVisualsCmd(Obj(8), true, -1.5f, 2.25f, true, 300,
                                                               CGUIEasing::EASE_IN_QUAD, true, 30.5f, 40, false, 600,
                                                               CGUIEasing::EASE_OUT_BOUNCE, true, 128, true, 900,
                                                               CGUIEasing::EASE_IN_OUT_ELASTIC));
         },
         [](CGUICommand& rk) {
             return Fields<CGUISetObjectVisualsCmd>(rk, [](std::ostream& o, CGUISetObjectVisualsCmd& c) {
                 o << c.GetTargetObject();
                 // Walks copies of the three groups in a fixed order; each group prints six values
                 // after a " | " separator.
                 for (const CGUISetObjectVisualsCmd::Change_t& k : {c.GetPosition(), c.GetSize(), c.GetAlpha()})
                 {
                     o << " | " << k.bActive << ' ' << k.vFirst << ' ' << k.vSecond << ' ' << k.bAnimate << ' '
                       << k.uiDuration << ' ' << +k.eEasing;
                 }
             });
         }},
        {CMD_DELAY, "GUIDelayCmd", 1, 0,
         [](CCommandEnv&) {
             CGUIDelayCmd* pk = new CGUIDelayCmd();
             // 4000000000 is above the largest 32-bit signed value (2147483647) but below 2^32, so
             // a round trip through a signed type would change it.
             pk->SetDuration(4000000000u);
             return CGUICommandPtr(pk);
         },
         [](CGUICommand& rk) {
             return Fields<CGUIDelayCmd>(rk, [](std::ostream& o, CGUIDelayCmd& c) {
                 // The delay is printed as well, so a round trip that changes it also fails the
                 // comparison.
                 o << c.GetDuration() << ' ' << c.GetTimeUntilNextExecution();
             });
         }},
        {CMD_CALLAPI, "GUICallAPICmd", 1, 0,
         [](CCommandEnv&) { return CGUICommandPtr(new CGUICallAPICmd(FromUTF8("Open <x>"), FromUTF8("a&b"))); },
         [](CGUICommand& rk) {
             return Fields<CGUICallAPICmd>(rk, [](std::ostream& o, CGUICallAPICmd& c) {
                 o << ToStd(c.GetAPI()) << '|' << ToStd(c.GetParam());
             });
         }},
        {CMD_STOP_ANIMATIONCHAIN, "GUIStopAnimationChainCmd", 1, 0,
         [](CCommandEnv&) {
             CGUIStopAnimationChainCmd* pk = new CGUIStopAnimationChainCmd();
             // The handle is set to -4 cast into the handle type, so the printed value shows
             // whether the sign survives.
             pk->SetAnimationChainID(static_cast<AnimationHandle_t>(-4));
             pk->SetStopAllChains(true);
             return CGUICommandPtr(pk);
         },
         [](CGUICommand& rk) {
             return Fields<CGUIStopAnimationChainCmd>(rk, [](std::ostream& o, CGUIStopAnimationChainCmd& c) {
                 o << c.GetAnimationChainID() << ' ' << c.GetStopAllChains();
             });
         }},
        {CMD_SETDATAPOOL, "GUISetDataPoolCmd", 2, 0,
         [](CCommandEnv&) {
             return CGUICommandPtr(
                 new CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(3), CGUIValue(-17), 2u, 5u));
         },
         [](CGUICommand& rk) {
             return Fields<CGUISetDataPoolCmd>(rk, [](std::ostream& o, CGUISetDataPoolCmd& c) {
                 // Both the type of the value and its text are printed, so a value read back with
                 // another type fails even when its text matches.
                 o << c.GetDataPoolID() << ' ' << +c.GetValue().GetType() << ' ' << ToStd(c.GetValue().ToString())
                   << ' ' << c.GetX() << ' ' << c.GetY();
             });
         }},
    };
}

class CommandFrameTest : public ::testing::Test
{
protected:
    // A new environment is made for each test and supplies the resources that the sound row
    // registers into.
    CCommandEnv m_kEnv;
};

// Checks the state a default-created command starts in: no priority, no delay, finished, the right
// tag and no additional commands.
TEST_F(CommandFrameTest, TheFactoryCreatesEveryClassReadyToRunOnceAtTheNextPhase)
{
    CGUIStandardFactory kFactory;
    for (const CommandRow_t& rkRow : Rows())
    {
        SCOPED_TRACE(rkRow.pcTag);
        // The row holds a plain int, so it is cast to the factory's ID type.
        CGUICommandPtr pkCommand(kFactory.CreateCommand(static_cast<CommandClassID_t>(rkRow.iClassID)));
        ASSERT_TRUE(static_cast<bool>(pkCommand));
        // Printing gives "another class" when the factory built an object of the wrong class.
        EXPECT_NE(rkRow.fnFields(*pkCommand), "another class");
        EXPECT_EQ(0u, pkCommand->GetPriority());
        EXPECT_EQ(0u, pkCommand->GetTimeUntilNextExecution());
        EXPECT_TRUE(pkCommand->IsFinished());
        EXPECT_EQ(rkRow.pcTag, ToStd(pkCommand->GetXMLTag()));
        EXPECT_EQ(0u, pkCommand->GetNumberOfAdditionalCmds());
    }
}

TEST_F(CommandFrameTest, WriteReadWriteKeepsOwnFieldsAndTwoAdditionalCommands)
{
    for (const CommandRow_t& rkRow : Rows())
    {
        SCOPED_TRACE(rkRow.pcTag);
        CGUICommandPtr pkCommand = rkRow.fnConfigured(m_kEnv);
        // Marked true, and the expected text shows this flag as RemoveAfterExecution true right
        // before the CallAPI block.
        pkCommand->AddAdditionalCmd(new CGUICallAPICmd(FromUTF8("after"), FromUTF8("1")), true);
        // The second entry is kept, so the two entries carry different flags.
        pkCommand->AddAdditionalCmd(new CGUIQuitCmd(), false);

        // The frame: the class's block and ID, its version, its own fields,
        // then the base's version and the additional commands.
        const std::string kText = TestSupport::WriteXML(*pkCommand);
        // The header must start the text at offset 0: the opening tag, the class ID and the class
        // version, each on its own line.
        EXPECT_EQ(0u, kText.find(std::string("<") + rkRow.pcTag + ">\n<CommandClassID>" +
                                 std::to_string(rkRow.iClassID) + "</CommandClassID>\n<ClassVersion>" +
                                 std::to_string(rkRow.uiVersion) + "</ClassVersion>\n"))
            << kText;
        // After the own fields, the base part writes its own version 1, the count 2 and the first
        // entry's flag, and only then the nested command.
        EXPECT_NE(std::string::npos,
                  kText.find("<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>2</AdditionalCmdCount>\n"
                             "<RemoveAfterExecution>true</RemoveAfterExecution>\n<GUICallAPICmd>"));
        const std::string kClose = std::string("</") + rkRow.pcTag + ">\n";
        // rfind returning size minus the length of the closing tag proves the closing tag is the
        // last thing in the text, with nothing written after it.
        EXPECT_EQ(kText.size() - kClose.size(), kText.rfind(kClose));

        TestSupport::RoundTripAllForms(*pkCommand, &TestSupport::LoadCommand<CGUICommand>,
                                       [&rkRow](CGUICommand& rkWritten, CGUICommand& rkRead) {
                                           // The helper calls this check with the command that was
                                           // written and the one read back; equal field text means
                                           // the own fields survived.
                                           EXPECT_EQ(rkRow.fnFields(rkWritten), rkRow.fnFields(rkRead));
                                           // ASSERT inside the lambda leaves only the lambda, so
                                           // the next row still runs.
                                           ASSERT_EQ(2u, rkRead.GetNumberOfAdditionalCmds());
                                           CGUICallAPICmd* pkFirst = As<CGUICallAPICmd>(rkRead.GetAdditionalCmd(0));
                                           ASSERT_NE(nullptr, pkFirst);
                                           EXPECT_EQ("after", ToStd(pkFirst->GetAPI()));
                                           // The second entry must come back as a quit command,
                                           // which shows the order of the entries is kept.
                                           EXPECT_NE(nullptr, As<CGUIQuitCmd>(rkRead.GetAdditionalCmd(1)));
                                       });
    }
}

TEST_F(CommandFrameTest, VersionsOutsideTheClassRangeAreRefusedAndCutStreamsFail)
{
    for (const CommandRow_t& rkRow : Rows())
    {
        SCOPED_TRACE(rkRow.pcTag);
        CGUICommandPtr pkCommand = rkRow.fnConfigured(m_kEnv);
        // One additional command, so the stream also has an additional block that the cut test can
        // cut into.
        pkCommand->AddAdditionalCmd(new CGUIQuitCmd(), false);
        const std::string kText = TestSupport::WriteXML(*pkCommand);
        // Worked example: the transition row (version 2, minimum 1) gives {3, 0}, the object-state
        // row (2, 2) gives {3, 1}, and rows with minimum 0 give only current plus one, so 0 - 1
        // never wraps around to the largest unsigned value.
        std::vector<unsigned int> kRefused = {rkRow.uiVersion + 1};
        if (rkRow.uiMinVersion != 0) kRefused.push_back(rkRow.uiMinVersion - 1);
        for (unsigned int uiRead : kRefused)
        {
            // The expected trace names the tag, the written version, the version read and the
            // minimum, so the message must match for each refused version.
            TestSupport::ExpectVersionRefused(
                TestSupport::WithClassVersion(kText, uiRead), &TestSupport::LoadCommand<CGUICommand>,
                TestSupport::VersionRefusedTrace(rkRow.pcTag, rkRow.uiVersion, uiRead, rkRow.uiMinVersion));
        }
        // Cuts the stream after each element and expects every load to fail.
        TestSupport::CutObjectAfterEveryElement(*pkCommand, &TestSupport::LoadCommand<CGUICommand>);
    }
}

} // namespace
