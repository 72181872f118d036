// The loading and application commands in a running root: loading a dialog
// (parent and delete rules, refused deletions and file names), loading
// animations with and without removal, switching resource sets, calling the
// application, quitting, and the delay command on the step-mode clock.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GUIAnimationAttribute.h"
#include "GUIAnimationChain.h"
#include "GUIAnimationHandler.h"
#include "GUICallAPICmd.h"
#include "GUIDelayCmd.h"
#include "GUILoadAnimationsCmd.h"
#include "GUILoadDialogCmd.h"
#include "GUIQuitCmd.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "GUISwitchResourceSetsCmd.h"
#include "TraceCapture.h"
#include "test_command_support.h"

using CommandTest::CCommandEnv;
using CommandTest::Obj;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

namespace
{

/// The IDs of the composite's subtree: "1[2] 3" for a composite 1 holding
/// 2, beside 3.
std::string Tree(const CGUICompositeObject& rkComposite)
{
    // Tree prints each child's ID in order, separated by spaces, and after a composite child it
    // adds that child's own subtree in brackets by calling itself. The setup tree prints as "1[2]
    // 3". A composite with no children prints as "10[]".
    std::ostringstream kOut;
    for (unsigned int i = 0; i < rkComposite.GetNumberOfChildren(); ++i)
    {
        const CGUIObject* pkChild = rkComposite.GetChild(i);
        kOut << (i > 0 ? " " : "") << static_cast<int>(pkChild->GetID());
        if (pkChild->IsCompositeObject())
        {
            // The static_cast is valid only because IsCompositeObject() was checked just above.
            kOut << '[' << Tree(static_cast<const CGUICompositeObject&>(*pkChild)) << ']';
        }
    }
    return kOut.str();
}

// Every test starts with the root holding composite 1 (with child 2) and plain 3. The file system
// also holds a valid dialog file and a broken one.
class LoadDialogTest : public ::testing::Test
{
protected:
    /// The tree "1[2] 3" under the root and the dialog file "Dlg.xml",
    /// a composite 10 holding 11.
    LoadDialogTest()
    {
        // The tree is built before the dialog is made. The dialog is created with a null parent,
        // so it never joins the root's tree and exists only in "Dlg.xml".
        BuildTree();
        CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 200, 100, Obj(10));
        new CGUIObject(pkDialog, 5, 5, 20, 20, Obj(11));
        m_kEnv.WriteDialog("Dlg.xml", pkDialog);
        // Broken.xml has the opening tag and a version but nothing after them. It is used for the
        // case where a file opens but gives no dialog.
        m_kEnv.WriteFile("Broken.xml", "<Dialog>\n<FileVersion>2</FileVersion>\n");
        // Writing the setup files counts as opening them, so the list is cleared. That way a test
        // sees only the opens made by commands.
        m_kEnv.Files().m_kOpened.clear();
    }
    void BuildTree()
    {
        // Every child is removed first, so each case starts from "1[2] 3" whatever an earlier case
        // loaded or deleted.
        m_kEnv.Root().RemoveAllChildren();
        m_kEnv.Object(2, m_kEnv.Composite(1));
        m_kEnv.Object(3);
    }

    CCommandEnv m_kEnv;
};

// Each case gives a file name (without ".xml"), a parent ID, a deletion ID, the tree expected
// after the run, and the error line expected (null means no ERROR line at all). Parent 0 attaches
// the dialog to the root after the existing children. Deletion 0 deletes nothing. An empty name
// loads nothing but still deletes.
TEST_F(LoadDialogTest, ParentAndDeleteRules)
{
    // Giving the root ID 99 lets cases name the root as the object to delete.
    m_kEnv.Root().SetID(Obj(99));
    struct
    {
        const char* pcFile;
        int iParent;
        int iDelete;
        const char* pcTree;
        const char* pcLine;
    } akCases[] = {
        {"Dlg", 0, 0, "1[2] 3 10[11]", nullptr},
        {"Dlg", 1, 0, "1[2 10[11]] 3", nullptr},
        {"Dlg", 2, 0, "1[2 10[11]] 3",
         "ERROR: CGUILoadDialogCmd::Do: Designated parent object with ID 2 is no composite object. Using its parent "
         "instead.\n"},
        {"Dlg", 77, 0, "1[2] 3 10[11]",
         "ERROR: CGUILoadDialogCmd::Do: Designated parent object with ID 77 not found. Using root object.\n"},
        {"Dlg", 0, 1, "3 10[11]", nullptr},
        {"Dlg", 0, 77, "1[2] 3 10[11]", "ERROR: CGUILoadDialogCmd::Do: Object for deletion not found. ID 77.\n"},
        {"", 0, 3, "1[2]", nullptr},
        {"", 0, 77, "1[2] 3", "ERROR: CGUILoadDialogCmd::Do: Object for deletion not found. ID 77.\n"},
        // Refused deletions: the root, the new dialog, an ancestor of it.
        {"Dlg", 0, 99, "1[2] 3 10[11]",
         "ERROR: CGUILoadDialogCmd::Do: Object for deletion with ID 99 is the root object. Nothing is deleted.\n"},
        {"", 0, 99, "1[2] 3",
         "ERROR: CGUILoadDialogCmd::Do: Object for deletion with ID 99 is the root object. Nothing is deleted.\n"},
        {"Dlg", 0, 10, "1[2] 3 10[11]",
         "ERROR: CGUILoadDialogCmd::Do: Object for deletion with ID 10 is the loaded dialog or holds it. Nothing is "
         "deleted.\n"},
        {"Dlg", 1, 1, "1[2 10[11]] 3",
         "ERROR: CGUILoadDialogCmd::Do: Object for deletion with ID 1 is the loaded dialog or holds it. Nothing is "
         "deleted.\n"},
        // A file that opens nowhere, or yields no dialog, ends the run
        // before the other steps.
        {"Missing", 0, 3, "1[2] 3", "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'Missing'.\n"},
        {"Broken", 0, 3, "1[2] 3", "ERROR: CGUILoadDialogCmd::Do: No dialog loaded from 'Broken'. Nothing is deleted.\n"},
    };
    // The tree and the open list are reset on every pass, so one case's load or deletion never
    // carries into the next.
    for (const auto& rkCase : akCases)
    {
        // The trace labels a failure with its case, e.g. "Dlg 2 0".
        SCOPED_TRACE(std::string(rkCase.pcFile) + " " + std::to_string(rkCase.iParent) + " " +
                     std::to_string(rkCase.iDelete));
        BuildTree();
        m_kEnv.Files().m_kOpened.clear();

        CTraceCapture kTrace;
        // The raw pointer is kept to ask for the loaded dialog after the run. The CGUICommandPtr
        // owns the command.
        CGUILoadDialogCmd* pkCmd = new CGUILoadDialogCmd(FromUTF8(rkCase.pcFile), Obj(rkCase.iParent),
                                                         Obj(rkCase.iDelete));
        CGUICommandPtr pkHold(pkCmd);
        // A failed load, a refused deletion or a bad parent never stops the loop. Run stays true
        // in every case.
        EXPECT_TRUE(m_kEnv.Run(pkHold)) << "the loop goes on";
        EXPECT_EQ(rkCase.pcTree, Tree(m_kEnv.Root()));
        // Only the cases named "Dlg" start with 'D', and only those expect a loaded dialog, which
        // is object 10. "Missing", "Broken" and "" all expect null, even though "Missing" and
        // "Broken" ask to delete 3.
        EXPECT_EQ(*rkCase.pcFile == 'D' ? m_kEnv.Find(10) : nullptr, pkCmd->GetLoadedDialog());
        if (rkCase.pcLine != nullptr)
        {
            EXPECT_TRUE(kTrace.Contains(rkCase.pcLine)) << rkCase.pcLine;
        }
        else
        {
            EXPECT_FALSE(kTrace.Contains("ERROR: ")) << kTrace.m_kLines.front();
        }
        // Checking the first character finds the empty name. That case must not open any file,
        // even a file with no name.
        if (*rkCase.pcFile == 0)
        {
            EXPECT_TRUE(m_kEnv.Files().m_kOpened.empty()) << "an empty name opens nothing";
        }
    }
}

TEST_F(LoadDialogTest, TheLoadedDialogNeverDangles)
{
    // The dialog is loaded into composite 1, so deleting 1 later also takes the dialog with it.
    CGUILoadDialogCmd* pkLoad = new CGUILoadDialogCmd(FromUTF8("Dlg"), Obj(1), Obj(0));
    CGUICommandPtr pkHold(pkLoad);
    m_kEnv.Run(pkHold);
    ASSERT_NE(nullptr, pkLoad->GetLoadedDialog());
    EXPECT_EQ(m_kEnv.Find(10), pkLoad->GetLoadedDialog());
    // Another command deletes the dialog's parent, and the dialog with it.
    m_kEnv.Run(new CGUILoadDialogCmd(Zov_String(), Obj(0), Obj(1)));
    // Object 10 is gone with its parent. The command's loaded-dialog pointer must report null
    // instead of pointing at the freed object.
    EXPECT_EQ(nullptr, m_kEnv.Find(10));
    EXPECT_EQ(nullptr, pkLoad->GetLoadedDialog());
    // The next run holds the new dialog.
    m_kEnv.Run(pkHold);
    // The held command is run again. Parent 1 no longer exists, so by the rule tested above the
    // dialog goes to the root, and the command points at the new object 10.
    EXPECT_EQ(m_kEnv.Find(10), pkLoad->GetLoadedDialog());
}

TEST_F(LoadDialogTest, NamesLeavingTheResourceFolderAreRefusedBeforeAnythingOpens)
{
    // The names cover a parent step with '/' and with '\\', a parent step after a subfolder, a
    // bare "..", absolute paths with either slash, and drive letters with and without a slash.
    const char* apcNames[] = {"../Dlg", "a/../../Dlg", "sub\\..\\..\\Dlg", "..", "/etc/Dlg", "\\Dlg", "C:Dlg",
                              "c:\\Dlg"};
    for (const char* pcName : apcNames)
    {
        SCOPED_TRACE(pcName);
        CTraceCapture kTrace;
        // The command also asks to delete 3. The unchanged tree shows that the refusal happens
        // before the deletion step as well as before any file is opened.
        m_kEnv.Run(new CGUILoadDialogCmd(FromUTF8(pcName), Obj(0), Obj(3)));
        EXPECT_TRUE(kTrace.Contains(std::string("ERROR: CGUILoadDialogCmd::Do: Refused file name '") + pcName +
                                    "' (only names inside the resource folder are opened).\n"));
        EXPECT_TRUE(m_kEnv.Files().m_kOpened.empty());
        EXPECT_EQ("1[2] 3", Tree(m_kEnv.Root())) << "nothing is deleted either";
    }
    // Names that only look alike stay allowed.
    m_kEnv.Files().m_kFiles["sub/..Dlg.xml"] = m_kEnv.Files().m_kFiles["Dlg.xml"];
    // "..Dlg" holds ".." but not as a whole path part, so the name stays inside the folder. The
    // command appends ".xml", which is why the copy is stored as "sub/..Dlg.xml".
    m_kEnv.Run(new CGUILoadDialogCmd(FromUTF8("sub/..Dlg"), Obj(0), Obj(0)));
    EXPECT_NE(nullptr, m_kEnv.Find(10));
}

class LoadAnimationsTest : public ::testing::Test
{
protected:
    /// The file "anims.xml" with an animation and two chains; one chain
    /// registered before.
    LoadAnimationsTest()
    {
        // The handler is a singleton. The new attribute and chains below register with it by being
        // constructed, as the counts in the tests show.
        CGUIAnimationHandler& rkHandler = GETANIMATIONHDL;
        new CGUIAnimationAttribute();
        new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, true);
        new CGUIAnimationChain();
        {
            // Everything the handler holds (one animation and two chains) is written to
            // "anims.xml" through the test file system.
            std::unique_ptr<Zov_File> pkFile(m_kEnv.Files().OpenPlatformFile(FromUTF8("anims.xml"), FS_WRITEACCESS));
            CGUIStreamWriterXML kWriter;
            kWriter.SetStreamingFile(pkFile.get());
            rkHandler.WriteToStream();
            // The writer is detached before pkFile goes out of scope, so the writer never keeps a
            // pointer to a deleted file.
            kWriter.SetStreamingFile(nullptr);
        }
        // After emptying the handler, one new chain is made. Before any load there is then 1 chain
        // and 0 animations, which the file's 2 chains and 1 animation can be told apart from.
        rkHandler.RemoveAllAnimationChains();
        rkHandler.RemoveAllAnimations();
        new CGUIAnimationChain();
    }
    unsigned int Chains() { return GETANIMATIONHDL.GetAnimationChains().GetQuantity(); }
    unsigned int Animations() { return GETANIMATIONHDL.GetAllAnimations().GetQuantity(); }

    CCommandEnv m_kEnv;
};

TEST_F(LoadAnimationsTest, WithoutRemovalTheFileIsAddedToWhatThereIs)
{
    ASSERT_EQ(1u, Chains());
    ASSERT_EQ(0u, Animations());
    m_kEnv.Run(new CGUILoadAnimationsCmd(FromUTF8("anims.xml"), false));
    // Nothing is removed: the 1 existing chain plus the file's 2 make 3 chains, and the file's 1
    // animation makes 1.
    EXPECT_EQ(3u, Chains());
    EXPECT_EQ(1u, Animations());
}

TEST_F(LoadAnimationsTest, TheDefaultFlagRemovesEverythingIncludingWhatItLoaded)
{
    // The command is read from its stream form with DeleteExistingAnimations set to true. This
    // checks the flag as read from a stream, not as set by the constructor.
    CGUICommandPtr pkCmd = CommandTest::ReadXML(
        "<GUILoadAnimationsCommand>\n<CommandClassID>-6</CommandClassID>\n<ClassVersion>1</ClassVersion>\n"
        "<AnimationsFileName>anims.xml</AnimationsFileName>\n<DeleteExistingAnimations>true</DeleteExistingAnimations>\n"
        "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUILoadAnimationsCommand>\n");
    ASSERT_TRUE(static_cast<bool>(pkCmd));
    CTraceCapture kTrace;
    m_kEnv.Run(pkCmd);
    // The trace proves the file was really read. So the zero counts below mean the loaded content
    // was removed too, not that the load never happened.
    EXPECT_TRUE(kTrace.Contains("Opening file 'anims.xml'")) << "the file was read";
    EXPECT_EQ(0u, Chains());
    EXPECT_EQ(0u, Animations());

    // A refused name loads nothing; the removal still happens.
    new CGUIAnimationChain();
    // The list is cleared so that the check below sees only what the refused load opens.
    m_kEnv.Files().m_kOpened.clear();
    m_kEnv.Run(new CGUILoadAnimationsCmd(FromUTF8("../anims"), false));
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUILoadAnimationsCmd::Do: Refused file name '../anims'"));
    EXPECT_TRUE(m_kEnv.Files().m_kOpened.empty());
    // The one chain made just before stays, and nothing is added from the refused name.
    EXPECT_EQ(1u, Chains());
}

class SwitchResourceSetsTest : public ::testing::Test
{
protected:
    CCommandEnv m_kEnv;
};

TEST_F(SwitchResourceSetsTest, EachTypeLoadsItsFileUnderTheRightName)
{
    // With extension prediction off, the command itself must add the suffix. The cases check which
    // file each resource type opens: text opens a ".lng" file and every other loading type opens
    // ".xml". Only image, font, sound and general report a missing list; text and property do not.
    // Dialog and an unknown type open nothing.
    m_kEnv.Resources().SetPredictResourceFileExtension(false);
    struct
    {
        ResourceType_t eType;
        const char* pcOpened; // null: nothing is opened
        bool bErrorLine;      // a missing list is reported
    } akCases[] = {
        {RT_IMAGE, "night.xml", true}, {RT_FONTRES, "night.xml", true}, {RT_SOUND, "night.xml", true},
        {RT_TEXT, "night.lng", false}, {RT_PROPERTY, "night.xml", false}, {RT_GENERAL, "night.xml", true},
        {RT_DIALOG, nullptr, false},   {static_cast<ResourceType_t>(200), nullptr, false},
    };
    for (const auto& rkCase : akCases)
    {
        // The unary plus turns the enum into an integer so the trace prints a number.
        SCOPED_TRACE(+rkCase.eType);
        m_kEnv.Files().m_kOpened.clear();
        CTraceCapture kTrace;
        // Run stays true for every type, including the unknown value 200.
        EXPECT_TRUE(m_kEnv.Run(new CGUISwitchResourceSetsCmd(rkCase.eType, FromUTF8("night"))));
        if (rkCase.pcOpened == nullptr)
        {
            EXPECT_TRUE(m_kEnv.Files().m_kOpened.empty());
        }
        else
        {
            ASSERT_FALSE(m_kEnv.Files().m_kOpened.empty());
            EXPECT_EQ(rkCase.pcOpened, m_kEnv.Files().m_kOpened.front());
        }
        EXPECT_EQ(rkCase.bErrorLine, kTrace.Contains("ERROR: error occured during resource switch.\n"));
        // The debug line about the default extension is expected only when a file is opened for a
        // type other than text.
        EXPECT_EQ(rkCase.eType != RT_TEXT && rkCase.pcOpened != nullptr,
                  kTrace.Contains("DEBUG: Adding default extension of StreamReader to resource-set.\n"));
    }
    // With the prediction on, the resource manager adds the suffix itself.
    m_kEnv.Resources().SetPredictResourceFileExtension(true);
    // With prediction on, the same name "night" still opens "night.xml" and not "night.xml.xml".
    m_kEnv.Files().m_kOpened.clear();
    m_kEnv.Run(new CGUISwitchResourceSetsCmd(RT_IMAGE, FromUTF8("night")));
    ASSERT_FALSE(m_kEnv.Files().m_kOpened.empty());
    EXPECT_EQ("night.xml", m_kEnv.Files().m_kOpened.front());
}

TEST_F(SwitchResourceSetsTest, AnImageSetIsRegisteredAndTheWholeScreenRedrawn)
{
    CGUIResourceManager& rkResources = m_kEnv.Resources();
    rkResources.SetPredictResourceFileExtension(false);
    // Image 1 is first registered as "night/a.png" and saved in "night.xml". It is then registered
    // again as "day/a.png", so only the switch can bring back the night path.
    rkResources.RegisterImageResource(FromUTF8("night/a.png"), static_cast<ImageResource_t>(1), false);
    {
        CGUIStreamWriterXML kWriter;
        ASSERT_TRUE(rkResources.WriteImageResourcesToFile(FromUTF8("night.xml")));
    }
    rkResources.RegisterImageResource(FromUTF8("day/a.png"), static_cast<ImageResource_t>(1), false);
    // Running the loop once clears any pending invalidation, so the only rects checked afterwards
    // come from the switch.
    m_kEnv.Loop();
    ASSERT_TRUE(m_kEnv.Gfx().InvalidatedRects().empty());

    CGUISwitchResourceSetsCmd kSwitch(RT_IMAGE, FromUTF8("night"));
    // Do() is called directly without the loop, so the invalidation it causes is still pending
    // when it is checked.
    kSwitch.Do();
    EXPECT_EQ("night/a.png", ToStd(rkResources.GetImagePath(static_cast<ImageResource_t>(1))));
    // One rect covering the whole 400 by 300 screen, from 0 0, is expected.
    EXPECT_EQ(std::vector<std::string>({"0 0 400 300"}), m_kEnv.Gfx().InvalidatedRects());
}

TEST_F(SwitchResourceSetsTest, ABrokenSetIsReportedAndTheLoopGoesOn)
{
    // The file stops inside an open tag, so reading the image list fails partway.
    m_kEnv.WriteFile("broken.xml", "<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>");
    CGUISwitchResourceSetsCmd* pkSwitch = new CGUISwitchResourceSetsCmd(RT_IMAGE, FromUTF8("broken"));
    // The additional API call shows whether the command finished normally and went on to its
    // follow-up commands.
    pkSwitch->AddAdditionalCmd(new CGUICallAPICmd(FromUTF8("after"), Zov_String()), false);
    CTraceCapture kTrace;
    EXPECT_TRUE(m_kEnv.Run(pkSwitch));
    EXPECT_TRUE(kTrace.Contains("ERROR: error occured during resource switch.\n"));
    EXPECT_FALSE(kTrace.Contains("Caught an exception from command")) << "nothing reaches the command handler";
    EXPECT_EQ(std::vector<std::string>({"after()"}), m_kEnv.Root().m_kCalls) << "the command ends normally";
    EXPECT_TRUE(m_kEnv.Gfx().InvalidatedRects().empty()) << "nothing to redraw";

    // The drive-letter check also applies to the general resource type.
    m_kEnv.Run(new CGUISwitchResourceSetsCmd(RT_GENERAL, FromUTF8("C:\\night")));
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUISwitchResourceSetsCmd::Do: Refused file name 'C:\\night'"));

    // A type that 8 bits cannot hold is refused when read.
    EXPECT_THROW(CommandTest::ReadXML("<GUISwitchResourceSetsCmd>\n<CommandClassID>-8</CommandClassID>\n"
                                      "<ClassVersion>1</ClassVersion>\n<ResourceType>256</ResourceType>\n"),
                 CGUIStreamingException);
}

class ApplicationCommandsTest : public ::testing::Test
{
protected:
    CCommandEnv m_kEnv;
};

TEST_F(ApplicationCommandsTest, CallAPIAndQuitReachTheRoot)
{
    EXPECT_TRUE(m_kEnv.Run(new CGUICallAPICmd(FromUTF8("SetMode"), FromUTF8("night;2"))));
    EXPECT_EQ(std::vector<std::string>({"SetMode(night;2)"}), m_kEnv.Root().m_kCalls);
    // The quit command makes Run return false and clears the running state, which is checked on
    // the next line.
    EXPECT_FALSE(m_kEnv.Run(new CGUIQuitCmd())) << "the loop ends after this iteration";
    EXPECT_FALSE(CGUI::IsRunning());
}

TEST_F(ApplicationCommandsTest, DelayRunsItsAdditionalCommandsOnlyAfterItsDuration)
{
    // The delay waits 500 ms and then runs one API call, "Tick". RemoveAfterExecution is false, so
    // the call stays attached and runs again each time the delay is queued.
    CGUICommandPtr pkDelay = CommandTest::ReadXML(
        "<GUIDelayCmd>\n<CommandClassID>-10</CommandClassID>\n<ClassVersion>1</ClassVersion>\n"
        "<Duration>500</Duration>\n<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>1</AdditionalCmdCount>\n"
        "<RemoveAfterExecution>false</RemoveAfterExecution>\n<GUICallAPICmd>\n<CommandClassID>-11</CommandClassID>\n"
        "<ClassVersion>1</ClassVersion>\n<ApplicationAPI>Tick</ApplicationAPI>\n<Parameter></Parameter>\n"
        "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUICallAPICmd>\n"
        "</GUIDelayCmd>\n");
    ASSERT_TRUE(static_cast<bool>(pkDelay));
    EXPECT_EQ(500u, pkDelay->GetTimeUntilNextExecution()) << "reading sets the wait";

    // The loop as it runs: after a step of the clock, an iteration at once
    // whenever the idle time it computed is 0. The times of the calls, in
    // ms after uiStart.
    const unsigned int uiStart = m_kEnv.Timer().GetTime();
    std::vector<unsigned int> kTimes;
    // Each round steps the clock 50 ms, then runs up to three extra iterations at once while the
    // root's idle time is 0. It then records the current time for each new call. Times therefore
    // land on multiples of 50 ms measured from uiStart.
    auto fnRunUntil = [&](unsigned int uiEnd) {
        while (m_kEnv.Timer().GetTime() - uiStart < uiEnd)
        {
            m_kEnv.Loop(50);
            for (int i = 0; i < 3 && m_kEnv.Root().GetIdleTime() == 0; ++i) m_kEnv.Loop(0);
            while (kTimes.size() < m_kEnv.Root().m_kCalls.size()) kTimes.push_back(m_kEnv.Timer().GetTime() - uiStart);
        }
    };
    m_kEnv.Handler().Execute(pkDelay);
    // The delay is queued at 0 and its call runs at 500. The loop goes on to 1000 to show that no
    // second call comes.
    fnRunUntil(1000);
    EXPECT_EQ(std::vector<unsigned int>({500}), kTimes);

    // Queued again, it waits the whole duration again.
    m_kEnv.Handler().Execute(pkDelay);
    // The loop stopped at 1000, so this queueing happens at 1000 and the call is expected at 1000
    // + 500 = 1500.
    fnRunUntil(2000);
    EXPECT_EQ(std::vector<unsigned int>({500, 1500}), kTimes);

    // Queued twice within its wait: neither run comes before its own
    // queueing plus the duration.
    m_kEnv.Handler().Execute(pkDelay);
    // The first queueing is at 2000 and the second at 2200. The first call must come at 2500, and
    // the second no earlier than 2200 + 500 = 2700.
    fnRunUntil(2200);
    m_kEnv.Handler().Execute(pkDelay);
    fnRunUntil(4000);
    ASSERT_EQ(4u, kTimes.size());
    EXPECT_EQ(2500u, kTimes[2]);
    EXPECT_GE(kTimes[3], 2700u);
    // Both runs have finished, so nothing is left waiting in the queue.
    EXPECT_EQ(0u, m_kEnv.Handler().GetNumberOfQueuedCommands());
}

TEST_F(ApplicationCommandsTest, ADelayMadeInCodeHasNoWait)
{
    // Built with the default constructor, the delay waits for nothing, so its follow-up call runs
    // within the same Run.
    CGUIDelayCmd* pkDelay = new CGUIDelayCmd();
    pkDelay->AddAdditionalCmd(new CGUICallAPICmd(FromUTF8("Now"), Zov_String()), false);
    m_kEnv.Run(pkDelay);
    EXPECT_EQ(std::vector<std::string>({"Now()"}), m_kEnv.Root().m_kCalls);
}

} // namespace
