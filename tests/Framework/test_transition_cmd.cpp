// The transition command: a dialog file loaded with the reader's suffix
// and placed above the source, a hidden destination by ID, the failures
// (no destination, no source, the root, a name outside the resource folder,
// a busy object, an unknown type, an effect that throws), the 23 types, a given effect, and the stream form
// (round trips, the version-1 fixture, refused versions and values, cut
// streams).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUICommandHandler.h"
#include "GUIException.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITestStreams.h"
#include "GUITransitionBlend.h"
#include "GUITransitionCmd.h"
#include "GUITransitionDissolve.h"
#include "GUITransitionEnterLeave.h"
#include "GUITransitionPush.h"
#include "GUITransitionRotation.h"
#include "TraceCapture.h"
#include "test_transition_support.h"

using TestSupport::CTraceCapture;
using TransitionTest::CTransitionEnv;

namespace
{

// Turns a plain int into an object handle for the IDs used in these tests.
ObjectHandle_t TransitionCmdID(int i)
{
    return static_cast<ObjectHandle_t>(i);
}

typedef CGUITransitionCmd Cmd;

/// The object written as a dialog file in XML.
std::vector<unsigned char> TransitionCmdDialogFile(CGUIObject& rkDialog)
{
    // Writes the object in XML between "Dialog" comment tags after a version-1 header. The
    // resulting text becomes the bytes of a fake file.
    const std::string kText = TestSupport::WriteStream(TestSupport::XMLForm(), [&rkDialog] {
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.WriteCommentTag("Dialog");
        rkWriter.WriteStreamingFileHeader(1);
        rkDialog.WriteToStream(true);
        rkWriter.WriteCommentTag("/Dialog");
    });
    return std::vector<unsigned char>(kText.begin(), kText.end());
}

/// A transition command read at the active reader through the factory manager.
NSmartPtr::SharedPtr<CGUITransitionCmd> LoadTransitionCmd()
{
    return TestSupport::LoadCommand<CGUITransitionCmd>();
}

std::string TransitionCmdFields(const CGUITransitionCmd& rkCmd)
{
    // Joins file name, source ID, type, easing, time and number of additional commands into one
    // string. substr(1) drops the first character, and the unary + prints the easing as a number.
    // For example: "next <dialog> 3 22 39 1234 2".
    return TestSupport::Call("", TestSupport::ToStd(rkCmd.GetDestinationFileName()), static_cast<int>(rkCmd.GetSourceObjectID()),
                             static_cast<int>(rkCmd.GetTransitionType()), +rkCmd.GetEasing(),
                             rkCmd.GetTransitionTime(), rkCmd.GetNumberOfAdditionalCmds())
        .substr(1);
}

class TransitionCmdTest : public ::testing::Test
{
protected:
    TransitionCmdTest()
    {
        // The screen: a frame (2) holding A (4), the source S (3) and B (5).
        m_pkFrame = m_kEnv.Add(0, 0, 400, 300, 2);
        // Draw order of the frame's children is 4, 3, 5, which DrawOrder reports as "435".
        m_kEnv.Add(0, 0, 50, 50, 4, m_pkFrame);
        m_pkSource = m_kEnv.Add(10, 10, 300, 200, 3, m_pkFrame);
        m_kEnv.Add(0, 0, 50, 50, 5, m_pkFrame);
        // The next dialog, a file "next.xml": a composite 7 with a child 8.
        CGUICompositeObject kNext(nullptr, 20, 30, 200, 100, TransitionCmdID(7));
        new CGUICompositeObject(&kNext, 1, 2, 3, 4, TransitionCmdID(8));
        // Stored as "next.xml", while the commands name "next"; the reader's suffix is appended
        // when the file is opened.
        m_kEnv.Files().m_kFiles["next.xml"] = TransitionCmdDialogFile(kNext);
    }
    void TearDown() override
    {
        EXPECT_EQ(CGUITransitionBase::GetNumberOfRunningTransitions(), 0u);
        // Every test must end with no run left and input unblocked.
        EXPECT_FALSE(m_kEnv.InputBlocked());
    }
    /// The IDs of the frame's children in draw order.
    std::string DrawOrder() const
    {
        std::string kOrder;
        // Walks the draw-order list node by node through m_pkNext until the null end.
        for (ListNode<CGUIObject*>* pkNode = m_pkFrame->GetDrawOrderList().GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            // All IDs are single digits, so the concatenated string reads unambiguously, e.g.
            // "4375".
            kOrder += std::to_string(static_cast<int>(pkNode->m_tValue->GetID()));
        }
        return kOrder;
    }
    CGUIObject* Find(int iID) { return m_kEnv.Root().GetObjectByID(TransitionCmdID(iID), false); }
    /// Runs the main loop in steps of 16 ms while a transition runs.
    void RunToTheEnd()
    {
        // At most 300 loops of 16 ms, which is 4800 ms. The loop stops as soon as no transition
        // runs.
        for (int i = 0; i < 300 && CGUITransitionBase::GetNumberOfRunningTransitions() != 0; ++i) m_kEnv.Loop(16);
    }

    CTransitionEnv m_kEnv;
    CGUICompositeObject* m_pkFrame;
    // A safe pointer: it reads null once the source is deleted, which is how the tests see the
    // source removed at the end.
    CSafeGUIObjectPtr m_pkSource;
};

TEST_F(TransitionCmdTest, ADialogFileIsLoadedAboveTheSourceAndReplacesItIn1000ms)
{
    CGUICommandPtr pkCmd(new Cmd(Cmd::BLEND_ONLY, TransitionCmdID(3), Zov_String("next")));
    // Priority 0, no delay and finished at once: the command only starts the effect, and the run
    // then goes on without it.
    EXPECT_EQ(pkCmd->GetPriority(), 0u);
    EXPECT_EQ(pkCmd->GetTimeUntilNextExecution(), 0u);
    EXPECT_TRUE(pkCmd->IsFinished());
    GETCMDHDL.Execute(pkCmd);
    // Execute only hands the command to the handler; this loop pass runs it.
    m_kEnv.Loop(0);

    ASSERT_FALSE(m_kEnv.Files().m_kOpened.empty());
    EXPECT_EQ(m_kEnv.Files().m_kOpened.front(), "next.xml") << "the reader's suffix first";
    CGUIObject* pkDest = Find(7);
    ASSERT_NE(pkDest, nullptr);
    EXPECT_EQ(pkDest->GetParent(), m_pkFrame);
    // The new dialog 7 is inserted directly after the source 3, ahead of 5.
    EXPECT_EQ(DrawOrder(), "4375") << "directly above the source";
    CGUITransitionCmd& rkCmd = static_cast<CGUITransitionCmd&>(*pkCmd);
    ASSERT_NE(rkCmd.GetTransition(), nullptr);
    // With no time given, the effect runs for 1000 ms.
    EXPECT_EQ(rkCmd.GetTransition()->GetTransitionTime(), 1000u);
    EXPECT_TRUE(m_kEnv.InputBlocked());

    // 62 loops of 16 ms make 992 ms, still below 1000, so the source survives. The 63rd loop
    // reaches 1008 ms and ends the run.
    for (int i = 0; i < 62; ++i) m_kEnv.Loop(16); // 992 ms
    EXPECT_NE(m_pkSource.get(), nullptr);
    m_kEnv.Loop(16);
    EXPECT_EQ(m_pkSource.get(), nullptr) << "deleted at the end";
    // The command drops its pointer once the auto-deleting effect is gone.
    EXPECT_EQ(rkCmd.GetTransition(), nullptr) << "not held past the effect's life";
    EXPECT_EQ(DrawOrder(), "475");
    EXPECT_FALSE(m_kEnv.InputBlocked());
}

TEST_F(TransitionCmdTest, AHiddenDestinationByIDIsShown)
{
    CGUIObject* pkDest = m_kEnv.Add(0, 0, 100, 100, 9);
    pkDest->SetInvisible(true);
    Cmd kCmd(Cmd::PUSH_FROM_RIGHT, TransitionCmdID(3), TransitionCmdID(9), 100);
    EXPECT_EQ(kCmd.GetDestinationObjectID(), TransitionCmdID(9));
    kCmd.Do();
    // Destination 9 started as a child of the root and is moved into the frame, next to the
    // source.
    EXPECT_EQ(pkDest->GetParent(), m_pkFrame) << "moved next to the source";
    RunToTheEnd();
    EXPECT_FALSE(pkDest->IsInvisible());
    EXPECT_EQ(m_pkSource.get(), nullptr);
}

TEST_F(TransitionCmdTest, FailuresBeforeTheStartChangeNothing)
{
    struct
    {
        const char* pcName;
        CGUITransitionCmd* pkCmd;
        std::string kLine;
    } akCases[] = {
        {"no destination", new Cmd(Cmd::BLEND_ONLY, TransitionCmdID(3), TransitionCmdID(99)),
         "ERROR: CGUITransitionCmd::Do: Destination object not found. Aborting\n"},
        {"no destination given", new Cmd(), "ERROR: CGUITransitionCmd::Do: Destination object not found. Aborting\n"},
        {"missing file", new Cmd(Cmd::BLEND_ONLY, TransitionCmdID(3), Zov_String("gone")),
         "DEBUG: CGUITransitionCmd::Do: Destination-dialog not found. Aborting\n"},
        {"root as source", new Cmd(Cmd::BLEND_ONLY, TransitionCmdID(1), TransitionCmdID(4)),
         "ERROR: CGUITransitionCmd::Do: Source 1 and destination cannot be switched (the root object, the same "
         "object, or the source inside the destination). Aborting\n"},
        {"root as destination", new Cmd(Cmd::BLEND_ONLY, TransitionCmdID(3), TransitionCmdID(1)), "cannot be switched"},
        {"same object", new Cmd(Cmd::BLEND_ONLY, TransitionCmdID(3), TransitionCmdID(3)), "cannot be switched"},
        {"source inside the destination", new Cmd(Cmd::BLEND_ONLY, TransitionCmdID(3), TransitionCmdID(2)),
         "cannot be switched"},
        {"name leaving the resource folder", new Cmd(Cmd::BLEND_ONLY, TransitionCmdID(3), Zov_String("../next")),
         "ERROR: CGUITransitionCmd::Do: Refused file name '../next' (only names inside the resource folder are "
         "opened).\n"},
        {"absolute name", new Cmd(Cmd::BLEND_ONLY, TransitionCmdID(3), Zov_String("/etc/next")),
         "ERROR: CGUITransitionCmd::Do: Refused file name '/etc/next'"},
    };
    // Root gets ID 1 so the cases can name it as source or destination.
    m_kEnv.Root().SetID(TransitionCmdID(1));
    // Files that would load under those names: only the check keeps them out.
    m_kEnv.Files().m_kFiles["../next.xml"] = m_kEnv.Files().m_kFiles["next.xml"];
    m_kEnv.Files().m_kFiles["/etc/next.xml"] = m_kEnv.Files().m_kFiles["next.xml"];
    for (const auto& rkCase : akCases)
    {
        // The command pointer takes ownership, so each case's command is freed after the case.
        CGUICommandPtr pkCmd(rkCase.pkCmd);
        CTraceCapture kTrace;
        rkCase.pkCmd->Do();
        EXPECT_TRUE(kTrace.Contains(rkCase.kLine)) << rkCase.pcName;
        // Nothing may change: same draw order, one root child, no run and input still on.
        EXPECT_EQ(DrawOrder(), "435") << rkCase.pcName;
        EXPECT_EQ(m_kEnv.Root().GetNumberOfChildren(), 1u) << rkCase.pcName;
        EXPECT_EQ(CGUITransitionBase::GetNumberOfRunningTransitions(), 0u) << rkCase.pcName;
        EXPECT_FALSE(m_kEnv.InputBlocked()) << rkCase.pcName;
    }
}

TEST_F(TransitionCmdTest, WithoutSourceTheDestinationGoesOnTopOfTheRoot)
{
    CTraceCapture kTrace;
    Cmd kCmd(Cmd::ENTER_FROM_LEFT, TransitionCmdID(42), Zov_String("next"), 50);
    kCmd.Do();
    // With an unknown source ID, the dialog still loads and runs, but nothing is deleted at the
    // end.
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUITransitionCmd::Do: Source object not found. ID 42. Dialog will not be "
                                "deleted at the end of the transition.\n"));
    CGUIObject* pkDest = Find(7);
    ASSERT_NE(pkDest, nullptr);
    EXPECT_EQ(pkDest->GetParent(), &m_kEnv.Root());
    // The last node of the root's draw-order list is the destination, so it is drawn on top.
    EXPECT_EQ(m_kEnv.Root().GetDrawOrderList().GetEnd().GetNode()->m_tValue, pkDest);
    RunToTheEnd();
    EXPECT_NE(m_pkSource.get(), nullptr) << "nothing is deleted";
    // The enter effect ends with the dialog at x = 20, its written position.
    EXPECT_EQ(pkDest->GetRelXPos(), 20.0f) << "entered to where it was designed";
}

TEST_F(TransitionCmdTest, ASecondRunOnBusyObjectsIsRefusedAndItsDialogRemoved)
{
    Cmd kCmd(Cmd::BLEND_FADE, TransitionCmdID(3), Zov_String("next"));
    kCmd.Do();
    CGUITransitionBase* pkFirst = kCmd.GetTransition();
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_EQ(DrawOrder(), "4375");

    CTraceCapture kTrace;
    // The same command run again loads a second copy of the dialog. The start is refused because
    // source 3 is busy, and that copy is deleted again.
    kCmd.Do();
    EXPECT_TRUE(kTrace.Contains("ERROR:  Transition source is already part of a transition. Transition is aborted \n"));
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUITransitionCmd::Do: The transition did not start. The destination dialog "
                                "loaded for it is deleted again.\n"));
    EXPECT_EQ(DrawOrder(), "4375") << "one new dialog only";
    // The command no longer points to any effect, yet the first run goes on and the count stays 1.
    EXPECT_EQ(kCmd.GetTransition(), nullptr) << "the refused effect is gone";
    EXPECT_EQ(CGUITransitionBase::GetNumberOfRunningTransitions(), 1u);
    RunToTheEnd();
    EXPECT_EQ(DrawOrder(), "475");
}

TEST_F(TransitionCmdTest, AnUnknownTypeStartsNothingAndRemovesTheDialog)
{
    // Valid types are 0 to 22, so 23 is one past the end and -1 is below the start.
    for (int iType : {23, -1})
    {
        Cmd kCmd(static_cast<Cmd::TransitionType_t>(iType), TransitionCmdID(3), Zov_String("next"));
        CTraceCapture kTrace;
        kCmd.Do();
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUITransitionCmd::Do: Unknown transition type " + std::to_string(iType) +
                                    ". Aborting\n"));
        EXPECT_TRUE(kTrace.Contains("The destination dialog loaded for it is deleted again.\n"));
        EXPECT_EQ(DrawOrder(), "435");
        EXPECT_EQ(kCmd.GetTransition(), nullptr);
    }
}

TEST_F(TransitionCmdTest, AnEffectThatThrowsIsLoggedAndUndone)
{
    // The graphics layer throws when a plane is requested, which the rotation effect hits during
    // Do.
    m_kEnv.Gfx().m_bThrowOnPlane = true;
    Cmd kCmd(Cmd::ROTATE_X_AXIS_CW, TransitionCmdID(3), Zov_String("next"));
    CTraceCapture kTrace;
    kCmd.Do();
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUITransitionCmd::Do: Caught an exception. The transition is aborted.\n"));
    EXPECT_TRUE(kTrace.Contains("The destination dialog loaded for it is deleted again.\n"));
    EXPECT_EQ(DrawOrder(), "435");
    EXPECT_EQ(kCmd.GetTransition(), nullptr);
}

TEST_F(TransitionCmdTest, EachTypeCreatesItsEffectAndMode)
{
    typedef CGUITransitionBlend B;
    typedef CGUITransitionPush P;
    typedef CGUITransitionRotation R;
    typedef CGUITransitionEnterLeave E;
    // "Blend 1" is the blend effect in mode 1; "Dissolve" takes no mode.
    const std::string akExpected[] = {
        "Blend 0",      "Blend 1",      "Blend 2",      "Blend 3",      "Push 0",       "Push 1",
        "Push 2",       "Push 3",       "Rotation 0",   "Rotation 1",   "Rotation 2",   "Rotation 3",
        "Dissolve",     "Blend 4",      "Blend 5",      "EnterLeave 0", "EnterLeave 1", "EnterLeave 2",
        "EnterLeave 3", "EnterLeave 4", "EnterLeave 5", "EnterLeave 6", "EnterLeave 7"};
    for (int iType = 0; iType < 23; ++iType)
    {
        // CreateTransition hands over a new effect, and the unique_ptr deletes it at the end of
        // each iteration.
        std::unique_ptr<CGUITransitionBase> pkEffect(
            Cmd::CreateTransition(static_cast<Cmd::TransitionType_t>(iType), 700, CGUIEasing::EASE_IN_QUAD));
        ASSERT_NE(pkEffect, nullptr) << iType;
        std::string kSeen;
        // Starts at the expected value, so dissolve, which has no easing getter checked here,
        // passes the easing check.
        int iEasing = CGUIEasing::EASE_IN_QUAD;
        if (B* pkBlend = dynamic_cast<B*>(pkEffect.get()))
        {
            kSeen = "Blend " + std::to_string(pkBlend->GetMode());
            iEasing = pkBlend->GetEasing();
        }
        else if (P* pkPush = dynamic_cast<P*>(pkEffect.get()))
        {
            kSeen = "Push " + std::to_string(pkPush->GetMode());
            iEasing = pkPush->GetEasing();
        }
        else if (R* pkRotation = dynamic_cast<R*>(pkEffect.get()))
        {
            kSeen = "Rotation " + std::to_string(pkRotation->GetMode());
            iEasing = pkRotation->GetEasing();
        }
        else if (E* pkEnter = dynamic_cast<E*>(pkEffect.get()))
        {
            kSeen = "EnterLeave " + std::to_string(pkEnter->GetMode());
            iEasing = pkEnter->GetEasing();
        }
        else if (dynamic_cast<CGUITransitionDissolve*>(pkEffect.get()) != nullptr)
        {
            kSeen = "Dissolve";
        }
        EXPECT_EQ(kSeen, akExpected[iType]) << iType;
        EXPECT_EQ(iEasing, CGUIEasing::EASE_IN_QUAD) << iType;
        EXPECT_EQ(pkEffect->GetTransitionTime(), 700u) << iType;
        EXPECT_TRUE(pkEffect->IsAutoDelete()) << iType;
    }
    // Type 23 gives no effect at all.
    EXPECT_EQ(Cmd::CreateTransition(static_cast<Cmd::TransitionType_t>(23), 700, CGUIEasing::EASE_LINEAR), nullptr);
}

TEST_F(TransitionCmdTest, AGivenEffectRunsFirstAndIsNeverLost)
{
    CGUITransitionPush* pkGiven = new CGUITransitionPush(64, CGUITransitionPush::FROM_TOP, CGUIEasing::EASE_LINEAR,
                                                         true);
    Cmd kCmd(pkGiven, TransitionCmdID(3), Zov_String("next"));
    // With a given effect, the command reports BLEND_ONLY as its type.
    EXPECT_EQ(kCmd.GetTransitionType(), Cmd::BLEND_ONLY);
    EXPECT_EQ(kCmd.GetTransition(), pkGiven);
    kCmd.Do();
    // Do starts the given effect itself rather than creating a new one.
    EXPECT_EQ(kCmd.GetTransition(), pkGiven);
    EXPECT_TRUE(pkGiven->IsActive());
    RunToTheEnd();
    EXPECT_EQ(kCmd.GetTransition(), nullptr);

    // A given effect that never runs goes with the command.
    CGUICommandPtr pkUnused(new Cmd(new CGUITransitionDissolve(100, true), TransitionCmdID(3), Zov_String("next")));
}

TEST_F(TransitionCmdTest, StreamRoundTripsKeepEveryField)
{
    // The angle brackets in the file name must survive every stream form, XML included.
    CGUITransitionCmd* pkCmd = new Cmd(Cmd::LEAVE_TO_BOTTOM, TransitionCmdID(3), Zov_String("next <dialog>"), 1234);
    CGUICommandPtr pkOwner(pkCmd);
    pkCmd->SetEasing(CGUIEasing::EASE_OUT_BOUNCE);
    pkCmd->AddAdditionalCmd(new Cmd(Cmd::DISSOLVE, TransitionCmdID(5), Zov_String("a")), true);
    pkCmd->AddAdditionalCmd(new Cmd(), false);
    // 22 is LEAVE_TO_BOTTOM, the last entry of the type table above; the 2 counts both additional
    // commands.
    ASSERT_EQ(TransitionCmdFields(*pkCmd), "next <dialog> 3 22 39 1234 2");
    // The XML begins with the class ID, class version 2 and then the file name, in that order.
    EXPECT_EQ(TestSupport::WriteXML(*pkCmd).find("<GUITransitionCmd>\n<CommandClassID>-4</CommandClassID>\n"
                                                 "<ClassVersion>2</ClassVersion>\n<DestDialogFileName>"),
              0u);

    TestSupport::RoundTripAllForms(*pkCmd, &LoadTransitionCmd, [](const Cmd& rkWritten, Cmd& rkRead) {
        EXPECT_EQ(TransitionCmdFields(rkRead), TransitionCmdFields(rkWritten));
        // A command built from only type, ID and name reads back with easing 1 and the default
        // time of 1000 ms.
        EXPECT_EQ(TransitionCmdFields(static_cast<const Cmd&>(*rkRead.GetAdditionalCmd(0))), "a 5 12 1 1000 0");
        // The destination object ID is not written, so it reads back as 0.
        EXPECT_EQ(rkRead.GetDestinationObjectID(), TransitionCmdID(0)) << "not streamed";
    });
}

TEST_F(TransitionCmdTest, VersionOneRunsLinearly)
{
    // Version-1 text has no EasingType element; reading it gives easing 1, the same value asserted
    // for the default command above.
    const std::string kVersion1 = "<GUITransitionCmd>\n<CommandClassID>-4</CommandClassID>\n"
                                  "<ClassVersion>1</ClassVersion>\n<DestDialogFileName>next</DestDialogFileName>\n"
                                  "<SourceObjectID>3</SourceObjectID>\n<TransitionType>4</TransitionType>\n"
                                  "<TransitionTime>500</TransitionTime>\n<ClassVersion>1</ClassVersion>\n"
                                  "<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUITransitionCmd>\n";
    NSmartPtr::SharedPtr<Cmd> pkRead = TestSupport::ReadXML(kVersion1, &LoadTransitionCmd);
    ASSERT_TRUE(static_cast<bool>(pkRead));
    EXPECT_EQ(TransitionCmdFields(*pkRead), "next 3 4 1 500 0");
}

TEST_F(TransitionCmdTest, RefusedVersionsAndValuesThrowAndLeakNothing)
{
    CGUICommandPtr pkCmd(new Cmd(Cmd::BLEND_FADE, TransitionCmdID(3), Zov_String("next"), 300));
    const std::string kXML = TestSupport::WriteXML(*pkCmd);
    using TestSupport::VersionRefusedTrace;
    using TestSupport::WithClassVersion;
    // Class versions 3 and 0 both lie outside what the reader accepts. Each must throw and write
    // the refusal trace.
    TestSupport::ExpectVersionRefused(WithClassVersion(kXML, 3), &LoadTransitionCmd,
                                      VersionRefusedTrace("GUITransitionCmd", 2, 3, 1));
    TestSupport::ExpectVersionRefused(WithClassVersion(kXML, 0), &LoadTransitionCmd,
                                      VersionRefusedTrace("GUITransitionCmd", 2, 0, 1));

    // Replaces the first match in the written XML. The searched text must be present there, or
    // std::string::replace throws std::out_of_range on the npos position.
    auto kReplace = [&kXML](const std::string& kFrom, const std::string& kTo) {
        std::string kText = kXML;
        kText.replace(kText.find(kFrom), kFrom.size(), kTo);
        return kText;
    };
    struct
    {
        std::string kText;
        std::string kLine;
    } akValues[] = {
        {kReplace("<EasingType>1<", "<EasingType>42<"),
         "ERROR: GUITransitionCmd::ReadFromStream: Invalid value 42 of EasingType.\n"},
        {kReplace("<TransitionTime>300<", "<TransitionTime>-5<"),
         "ERROR: GUITransitionCmd::ReadFromStream: Invalid value -5 of TransitionTime.\n"},
    };
    for (const auto& rkCase : akValues)
    {
        CTraceCapture kTrace;
        // Out-of-range field values make reading throw a CGUIStreamingException and log which
        // field failed.
        EXPECT_THROW(TestSupport::ReadXML(rkCase.kText, &LoadTransitionCmd), CGUIStreamingException) << rkCase.kLine;
        EXPECT_TRUE(kTrace.Contains(rkCase.kLine)) << rkCase.kLine;
    }
}

TEST_F(TransitionCmdTest, CutStreamsFailCleanly)
{
    CGUITransitionCmd* pkCmd = new Cmd(Cmd::ROTATE_Y_AXIS_CCW, TransitionCmdID(3), Zov_String("next"), 250);
    CGUICommandPtr pkOwner(pkCmd);
    // An additional command is added so the cut points also fall inside a nested command.
    pkCmd->AddAdditionalCmd(new Cmd(), true);
    CTraceCapture kTrace; // keeps the expected error lines off the output
    TestSupport::CutObjectAfterEveryElement(*pkCmd, &LoadTransitionCmd);
}

} // namespace
