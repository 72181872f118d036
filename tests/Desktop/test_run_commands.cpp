// Commands in a running program: the desktop program loads a dialog that
// the test wrote with the XML stream writer, in which a tap on one field
// runs a state command and, after it, a visuals command on another field;
// the screenshots show that field hidden, then shown again where the move
// took it.
#include <gtest/gtest.h>

#include "GUIBaseTextField.h"
#include "GUISetObjectStateCmd.h"
#include "GUISetObjectVisualsCmd.h"
#include "GUISingleCmdBehaviour.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

const unsigned int cuiRunCommandsBackground = 0xFF000000u;
const unsigned int cuiButton = 0xFFFF0000u;
const unsigned int cuiBox = 0xFF00FF00u;

ObjectHandle_t Obj(int i)
{
    return static_cast<ObjectHandle_t>(i);
}

/// A field without text over a plain background colour.
CGUIBaseTextField* Box(CGUICompositeObject* pkParent, float x, float y, unsigned int uiColor, int iID)
{
    CGUIBaseTextField* pkBox = new CGUIBaseTextField(pkParent, x, y, 40, 40, Zov_String(), false, uiColor, Obj(iID));
    pkBox->SetText(nullptr);
    return pkBox;
}

/// The field 2 carries a single-command behaviour: a click toggles the
/// visibility of field 3, then moves field 3 to (100, 70) in 200 ms.
CGUIObject* CommandDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 160, 120, Obj(1));
    CGUIBaseTextField* pkButton = Box(pkDialog, 10, 10, cuiButton, 2);
    Box(pkDialog, 80, 10, cuiBox, 3);
    CGUICommandPtr pkState(new CGUISetObjectStateCmd(Obj(3), true, false, true, false, false));
    pkState->AddAdditionalCmd(new CGUISetObjectVisualsCmd(Obj(3), true, 100, 70, true, 200, CGUIEasing::EASE_LINEAR,
                                                          false, 0, 0, false, 0, CGUIEasing::EASE_NONE, false, 0,
                                                          false, 0, CGUIEasing::EASE_NONE),
                              false);
    CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
    pkBehaviour->SetCmdForBehaviour(pkState, BT_CLICK);
    pkButton->SetBehaviour(pkBehaviour);
    return pkDialog;
}

} // namespace

TEST(CommandsEndToEnd, ATapHidesAFieldAndTheNextShowsItWhereItMoved)
{
    KorvanelTest::CDialogRun kRun(160, 120);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunCommandsBackground;
    ASSERT_TRUE(kRun.WriteDialog(&CommandDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager&) {}));
    kRun.Wait(20).Capture("start").Tap(30, 30).Wait(100).Capture("hidden").Wait(300).Tap(30, 30).Wait(100).Capture(
        "moved");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    using KorvanelTest::ShownColor;
    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    const KorvanelTest::CFrame& rkHidden = kRun.Frame("hidden");
    const KorvanelTest::CFrame& rkMoved = kRun.Frame("moved");
    ASSERT_EQ(160u, rkStart.uiWidth);
    ASSERT_EQ(160u, rkHidden.uiWidth);
    ASSERT_EQ(160u, rkMoved.uiWidth);
    for (const KorvanelTest::CFrame* pkFrame : {&rkStart, &rkHidden, &rkMoved})
    {
        EXPECT_EQ(0u, pkFrame->CountOtherThan(ShownColor(cuiButton), 10, 10, 50, 50));
    }
    // At the start the box stands at (80, 10).
    EXPECT_EQ(0u, rkStart.CountOtherThan(ShownColor(cuiBox), 80, 10, 120, 50));
    EXPECT_EQ(0u, rkStart.CountOtherThan(ShownColor(cuiRunCommandsBackground), 100, 70, 140, 110));
    // After the first tap it is gone, from its place and from where it moves.
    EXPECT_EQ(0u, rkHidden.CountOtherThan(ShownColor(cuiRunCommandsBackground), 60, 0, 160, 120));
    // After the second it shows again, at (100, 70).
    EXPECT_EQ(0u, rkMoved.CountOtherThan(ShownColor(cuiBox), 100, 70, 140, 110));
    EXPECT_EQ(0u, rkMoved.CountOtherThan(ShownColor(cuiRunCommandsBackground), 80, 10, 120, 50));
    EXPECT_EQ(ShownColor(cuiRunCommandsBackground), rkMoved.Pixel(99, 69));
    EXPECT_EQ(ShownColor(cuiRunCommandsBackground), rkMoved.Pixel(140, 110));
}
