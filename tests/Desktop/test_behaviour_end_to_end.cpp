// Behaviours in a running program: the desktop program loads a dialog that
// the test wrote with the XML stream writer, whose object carries a
// composite of a single-command and a toggle behaviour; taps through the
// main loop run the commands, and the screenshots show their effect.
#include <gtest/gtest.h>

#include "CustomExtensionFactory.h"
#include "GUI.h"
#include "GUICompositeBehaviour.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUISingleCmdBehaviour.h"
#include "GUIToggleBehaviour.h"
#include "GfxWrap.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

// Class IDs written into the streaming header. The extension factory maps them back to
// NewFillObject and NewPaintCmd when the program reads the dialog.
const int ciFillObjectID = 4711;
const int ciPaintCmdID = 4712;
// Colour counters are taken modulo 3, so the counts 0, 1, 2 and 3 show red, green, yellow and red
// again.
const unsigned int auiPalette[] = {0xFFFF0000u, 0xFF00FF00u, 0xFFFFFF00u};

/// Fills its rectangle with one colour of the palette.
class CFillObject : public CGUIObject
{
public:
    // For the factory: ReadFromStream fills in the position, size, ID and colour afterwards.
    CFillObject() { SetXMLTag("TestFill"); }
    CFillObject(CGUICompositeObject* pkParent, float x, float y, int iID, unsigned int uiColor)
        : CGUIObject(pkParent, x, y, 40, 40, static_cast<ObjectHandle_t>(iID)), m_uiColor(uiColor)
    {
        SetXMLTag("TestFill");
    }
    bool DoDraw() override
    {
        CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
        // The counter only goes up (see CPaintCmd::Do), so the modulo wraps it around the three
        // entries.
        rkWrap.SetForegroundColor(auiPalette[m_uiColor % 3]);
        rkWrap.FilledRect(GetAbsRect());
        return true;
    }
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciFillObjectID, 1);
        // The base fields come before Color, and ReadFromStream reads them in that same order.
        // Changing the order on one side only would misread the file.
        CGUIObject::WriteToStream(false);
        CGUIStreamWriter::GetInstance().WriteUInt(m_uiColor, "Color");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        CGUIObject::ReadFromStream();
        m_uiColor = CGUIStreamReader::GetInstance().ReadUInt("Color");
    }
    unsigned int m_uiColor = 0;
};

/// Hides, shows or recolours (next palette entry) the object of an ID.
class CPaintCmd : public CGUICommand
{
public:
    enum Action_t
    {
        HIDE,
        SHOW,
        NEXT_COLOR
    };
    // The default arguments let NewPaintCmd build an empty command, which ReadFromStream then
    // fills with its target and action.
    CPaintCmd(int iTarget = 0, Action_t eAction = HIDE) : CGUICommand(0, 0, true), m_iTarget(iTarget), m_iAction(eAction)
    {
        SetXMLTag("TestPaint");
    }
    void Do() override
    {
        // Looks the target up by ID when the command runs, so it finds the object the program
        // loaded from the file, not the one BehaviourDialog built. An unknown ID does nothing.
        CGUIObject* pkTarget = CGUI::GetInstance().GetObjectByID(static_cast<ObjectHandle_t>(m_iTarget), false);
        if (pkTarget == nullptr) return;
        if (m_iAction == NEXT_COLOR)
        {
            // Targets 2 and 3 are both CFillObject. InvalidateArea makes the next frame redraw the
            // box in its new colour.
            ++static_cast<CFillObject*>(pkTarget)->m_uiColor;
            pkTarget->InvalidateArea();
            return;
        }
        // HIDE makes the object invisible and SHOW makes it visible again.
        pkTarget->SetInvisible(m_iAction == HIDE);
    }
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, ciPaintCmdID, 1);
        // Target and Action are written before the command's base fields, and ReadFromStream reads
        // them in the same order.
        CGUIStreamWriter::GetInstance().WriteInt(m_iTarget, "Target");
        CGUIStreamWriter::GetInstance().WriteInt(m_iAction, "Action");
        CGUICommand::WriteToStream(false);
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        m_iTarget = CGUIStreamReader::GetInstance().ReadInt("Target");
        m_iAction = CGUIStreamReader::GetInstance().ReadInt("Action");
        CGUICommand::ReadFromStream();
    }
    int m_iTarget;
    int m_iAction;
};

CGUIObject* NewFillObject()
{
    return new CFillObject();
}

CGUICommand* NewPaintCmd()
{
    return new CPaintCmd();
}

/// Object 2 carries the behaviours: a click recolours it (single command)
/// and hides or shows object 3 in turn (toggle).
CGUIObject* BehaviourDialog()
{
    // The dialog has ID 1 and fills the 160 x 120 run. The button, ID 2, is at (10, 10) with
    // colour 0 (red); object 3 is at (80, 10) with colour 2 (yellow). Both are 40 x 40.
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 160, 120, static_cast<ObjectHandle_t>(1));
    CFillObject* pkButton = new CFillObject(pkDialog, 10, 10, 2, 0);
    new CFillObject(pkDialog, 80, 10, 3, 2);
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    pkSingle->SetCmdForBehaviour(CGUICommandPtr(new CPaintCmd(2, CPaintCmd::NEXT_COLOR)), BT_CLICK);
    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    pkToggle->SetTrueCommand(CGUICommandPtr(new CPaintCmd(3, CPaintCmd::HIDE)));
    pkToggle->SetFalseCommand(CGUICommandPtr(new CPaintCmd(3, CPaintCmd::SHOW)));
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    pkComposite->AddBehaviour(pkSingle, false);
    pkComposite->AddBehaviour(pkToggle, false);
    pkButton->SetBehaviour(pkComposite);
    return pkDialog;
}

} // namespace

TEST(BehaviourEndToEnd, TapsRunTheCompositesCommandsInTheRunningProgram)
{
    // The classes are registered before the run, so that reading the dialog can create them by
    // their IDs.
    CustomExtensionFactory& rkExtensions = *CustomExtensionFactory::GetInstance();
    rkExtensions.RegisterControl(ControlDescriptor(ciFillObjectID, "CFillObject", &NewFillObject));
    rkExtensions.RegisterCommand(CommandDescriptor(ciPaintCmdID, "CPaintCmd", &NewPaintCmd));

    const unsigned int uiBackground = 0xFF000000u;
    KorvanelTest::CDialogRun kRun(160, 120);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = uiBackground;
    ASSERT_TRUE(kRun.WriteDialog(&BehaviourDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager&) {}));
    kRun.Wait(20).Capture("0");
    for (const char* pcName : {"1", "2", "3"})
    {
        // (30, 30) is the middle of the button, which spans 10 to 50. The 600 ms wait lets the
        // commands run and the frame redraw before the capture.
        kRun.Tap(30, 30).Wait(600).Capture(pcName);
    }
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    // After each tap: the button's next colour, and object 3 hidden and
    // shown in turn (the toggle starts false, so the first tap hides it).
    const struct
    {
        const char* pcFrame;
        unsigned int uiButton;
        unsigned int uiOther;
    } akFrames[] = {
        {"0", auiPalette[0], auiPalette[2]},
        {"1", auiPalette[1], uiBackground},
        {"2", auiPalette[2], auiPalette[2]},
        {"3", auiPalette[0], uiBackground},
    };
    using KorvanelTest::ShownColor;
    for (const auto& rkFrame : akFrames)
    {
        const KorvanelTest::CFrame& rkShot = kRun.Frame(rkFrame.pcFrame);
        ASSERT_EQ(160u, rkShot.uiWidth) << rkFrame.pcFrame;
        EXPECT_EQ(0u, rkShot.CountOtherThan(ShownColor(rkFrame.uiButton), 10, 10, 50, 50)) << rkFrame.pcFrame;
        EXPECT_EQ(0u, rkShot.CountOtherThan(ShownColor(rkFrame.uiOther), 80, 10, 120, 50)) << rkFrame.pcFrame;
        // The lower band, and the pixels at (9, 9) and (50, 30) just outside the button, must stay
        // background: the box covers x 10 to 49 and nothing more.
        EXPECT_EQ(0u, rkShot.CountOtherThan(ShownColor(uiBackground), 0, 60, 160, 120)) << rkFrame.pcFrame;
        EXPECT_EQ(ShownColor(uiBackground), rkShot.Pixel(9, 9)) << rkFrame.pcFrame;
        EXPECT_EQ(ShownColor(uiBackground), rkShot.Pixel(50, 30)) << rkFrame.pcFrame;
    }
}
