// The harness of whole runs on a GUI the test writes: the program loads the
// written dialog, the script's taps reach it, time passes only as the script
// says, and screenshots come back from their PNG files.
#include <gtest/gtest.h>

#include "GUIEventHandler.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"
#include "Zov_Platform.h"

namespace
{

CGUIObject* PlainDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 160, 120, static_cast<ObjectHandle_t>(1));
    new CGUIObject(pkDialog, 10, 10, 40, 30, static_cast<ObjectHandle_t>(2));
    new CGUIObject(pkDialog, 80, 60, 40, 30, static_cast<ObjectHandle_t>(3));
    return pkDialog;
}

int FocusedID()
{
    CGUIObject* pk = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    return pk != nullptr ? static_cast<int>(pk->GetID()) : 0;
}

} // namespace

TEST(KorvanelDialogRun, RunsTheWrittenDialogOnScriptedInputAndVirtualTime)
{
    KorvanelTest::CDialogRun kRun(160, 120);
    ASSERT_FALSE(kRun.Folder().empty());
    // Channels of fewer than 8 bits are widened by repeating their bits, as the
    // board simulator does: 0x20, 0x30, 0x40 show as 0x21, 0x30, 0x42.
    kRun.Configuration().uiBackgroundColor = 0xFF203040u;
    ASSERT_TRUE(kRun.WriteDialog(&PlainDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager&) {}));

    int iFocusAfterFirst = -1, iFocusAfterSecond = -1;
    unsigned int uiStart = 0, uiEnd = 0;
    kRun.Wait(20)
        .Capture("start")
        .Tap(20, 20)
        .Wait(20)
        .Do([&] { iFocusAfterFirst = FocusedID(); })
        .Tap(90, 70)
        .Wait(20)
        .Do([&] {
            iFocusAfterSecond = FocusedID();
            uiStart = Zov_GetMS(Zov_GetTicks64());
        })
        .Wait(5000)
        .Do([&] { uiEnd = Zov_GetMS(Zov_GetTicks64()); })
        .Capture("end");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));
    EXPECT_EQ(2, iFocusAfterFirst);
    EXPECT_EQ(3, iFocusAfterSecond);
    // Five seconds of the program's time pass at once, not in real time.
    EXPECT_GE(uiEnd - uiStart, 5000u);
    EXPECT_LT(uiEnd - uiStart, 5100u);

    for (const char* pcName : {"start", "end"})
    {
        const KorvanelTest::CFrame& rkFrame = kRun.Frame(pcName);
        ASSERT_EQ(160u, rkFrame.uiWidth) << pcName;
        ASSERT_EQ(120u, rkFrame.uiHeight) << pcName;
        EXPECT_EQ(0u, rkFrame.CountOtherThan(0x213042u, 0, 0, 160, 120)) << pcName;
    }
    EXPECT_TRUE(kRun.Frame("none").auiPixels.empty());
}
