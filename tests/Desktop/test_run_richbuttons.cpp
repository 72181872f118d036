// Animated images and richer buttons in a running program: the desktop
// program loads a dialog the test wrote with the XML writer (an animated
// image of three frames, an image stack of two images, a blend button) and
// its images from a resource list. On the virtual clock the screenshots show
// the animation's frames one frame delay apart, the stack's second image in
// front after a finger dragged up over it by more than half its height, and
// the blend button between its normal and pressed faces while the press
// fades in, then wholly pressed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUIComponentManager.h"
#include "GUIAnimatedImage.h"
#include "GUIBlendButton.h"
#include "GUICompositeObject.h"
#include "GUIImageStack.h"
#include "GUITestIDs.h"
#include "GUITimer.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

using KorvanelTest::Find;

const unsigned int cuiRunRichbuttonsScreen = 0xFF000000u;
/// Frames A, B, C; the stack's two images; the button's normal and pressed faces.
const uint32_t acuiColors[7] = {0xF80000, 0x00FC00, 0x0000F8, 0xF8FC00, 0x00FCF8, 0xF80000, 0x0000F8};

using TestSupport::Handle;
using TestSupport::Image;

uint32_t RunRichbuttonsShown(int iColor)
{
    return KorvanelTest::ShownColor(0xFF000000u | acuiColors[iColor]);
}

/// An animated image of 40 x 40 at (20, 20), a stack of 80 x 80 at (100, 20)
/// and a blend button of 80 x 30 at (20, 120).
CGUIObject* RunRichbuttonsRichDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIAnimatedImage* pkAnimated = new CGUIAnimatedImage(pkDialog, 20, 20, 40, 40, true, 100, Handle(2));
    Zov_TArray<ImageResource_t> aFrames(3);
    for (unsigned int i = 0; i < 3; ++i) aFrames[i] = Image(1 + static_cast<int>(i));
    pkAnimated->SetImages(aFrames);
    CGUIImageStack* pkStack = new CGUIImageStack(pkDialog, 100, 20, 80, 80, 200, Handle(3));
    Zov_TArray<ImageResource_t> aImages(2);
    aImages[0] = Image(4);
    aImages[1] = Image(5);
    pkStack->SetImages(aImages);
    CGUIBlendButton* pkButton =
        new CGUIBlendButton(pkDialog, 20, 120, 80, 30, Zov_String(), CGUICommandPtr(), Handle(4));
    // Under the finger before the press it is highlighted: the normal face.
    pkButton->SetImages(Image(6), Image(7), Image(6), DUMMY_IMAGE, Image(6));
    return pkDialog;
}

} // namespace

TEST(KorvanelRichButtonRun, AnAnimationPlaysAStackPagesByDragAndABlendButtonFades)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunRichbuttonsScreen;
    ASSERT_TRUE(kRun.WriteDialog(&RunRichbuttonsRichDialog));
    for (int i = 0; i < 7; ++i)
    {
        const uint32_t uiRGB = acuiColors[i];
        // The button's faces have its size; the others are stretched.
        const unsigned int uiWidth = i >= 5 ? 80 : 8;
        const unsigned int uiHeight = i >= 5 ? 30 : 8;
        ASSERT_TRUE(kRun.WriteSolidBmp("image" + std::to_string(i) + ".bmp", uiWidth, uiHeight, uiRGB));
    }
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        for (int i = 0; i < 7; ++i)
        {
            rkResources.RegisterImageResource(Zov_String(("image" + std::to_string(i) + ".bmp").c_str()),
                                              Image(1 + i), false);
        }
    }));

    unsigned int auiFrames[4] = {9, 9, 9, 9};
    // Virtual milliseconds since the animation started; the waits end when
    // the program next wakes, so they are read, not assumed.
    unsigned int auiTimes[4] = {0, 0, 0, 0};
    unsigned int uiStart = 0;
    auto fnFrame = [&](int i) {
        return [&, i] {
            if (CGUIAnimatedImage* pkAnimated = Find<CGUIAnimatedImage>(2))
            {
                auiFrames[i] = pkAnimated->GetIndexOfVisibleImage();
                auiTimes[i] = CGUIComponentManager::GetInstance().GetTimer().GetTime() - uiStart;
            }
        };
    };
    unsigned int uiStackIndex = 9;
    kRun.Wait(50)
        // The animation runs from its loading; from here on its frames are
        // counted from the first.
        .Do([&] {
            if (CGUIAnimatedImage* pkAnimated = Find<CGUIAnimatedImage>(2))
            {
                pkAnimated->SetAnimationIndex(0);
                pkAnimated->StartAnimation();
                uiStart = CGUIComponentManager::GetInstance().GetTimer().GetTime();
            }
        })
        .Wait(50)
        .Do(fnFrame(0))
        .Capture("frame0")
        .Wait(100)
        .Do(fnFrame(1))
        .Capture("frame1")
        .Wait(100)
        .Do(fnFrame(2))
        .Capture("frame2")
        .Wait(100)
        .Do(fnFrame(3))
        .Capture("frame3")
        // Up over the stack by 45 pixels: more than half its height.
        .Drag({{140, 90}, {140, 80}, {140, 60}, {140, 45}}, 20)
        .Wait(400)
        .Do([&] {
            if (CGUIImageStack* pkStack = Find<CGUIImageStack>(3))
            {
                uiStackIndex = pkStack->IsAnimating() ? 8 : pkStack->GetIndexOfVisibleImage();
            }
        })
        .Capture("paged")
        // The blend button pressed and held.
        .Down(60, 135)
        .Wait(100)
        .Capture("fading")
        .Wait(400)
        .Capture("pressed")
        .Up(60, 135)
        .Wait(50);
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    // One frame per 100 ms of virtual time, round again after the third; the
    // frame fills the control.
    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunRichbuttonsScreen);
    const char* const apcFrames[4] = {"frame0", "frame1", "frame2", "frame3"};
    bool abSeen[3] = {false, false, false};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(std::string(apcFrames[i]) + " at " + std::to_string(auiTimes[i]) + " ms");
        EXPECT_EQ(auiFrames[i], auiTimes[i] / 100 % 3);
        ASSERT_LT(auiFrames[i], 3u);
        abSeen[auiFrames[i]] = true;
        const KorvanelTest::CFrame& rkShot = kRun.Frame(apcFrames[i]);
        ASSERT_EQ(320u, rkShot.uiWidth);
        EXPECT_EQ(0u, rkShot.CountOtherThan(RunRichbuttonsShown(static_cast<int>(auiFrames[i])), 20, 20, 60, 60));
        EXPECT_EQ(rkShot.Pixel(19, 40), uiScreen);
        EXPECT_EQ(rkShot.Pixel(60, 40), uiScreen);
    }
    EXPECT_TRUE(abSeen[0] && abSeen[1] && abSeen[2]) << "the animation played every frame";

    // The stack: the first image in front, at half the stack's size about
    // its centre; after the drag the second.
    EXPECT_EQ(uiStackIndex, 1u);
    const struct
    {
        const char* pcShot;
        int iFront;
    } akStacks[] = {{"frame0", 3}, {"paged", 4}};
    for (const auto& rk : akStacks)
    {
        SCOPED_TRACE(rk.pcShot);
        const KorvanelTest::CFrame& rkShot = kRun.Frame(rk.pcShot);
        EXPECT_EQ(0u, rkShot.CountOtherThan(RunRichbuttonsShown(rk.iFront), 120, 40, 160, 80));
        EXPECT_EQ(rkShot.Pixel(119, 60), uiScreen);
        EXPECT_EQ(rkShot.Pixel(160, 60), uiScreen);
    }

    // The button: normal before the press; partly faded to the pressed face
    // (some of each colour, neither wholly); then wholly pressed.
    EXPECT_EQ(kRun.Frame("paged").Pixel(60, 135), RunRichbuttonsShown(5));
    const uint32_t uiFading = kRun.Frame("fading").Pixel(60, 135);
    EXPECT_NE(uiFading, RunRichbuttonsShown(5));
    EXPECT_NE(uiFading, RunRichbuttonsShown(6));
    EXPECT_GT(uiFading >> 16 & 0xFF, 0u) << std::hex << uiFading;
    EXPECT_GT(uiFading & 0xFF, 0u) << std::hex << uiFading;
    EXPECT_EQ(0u, kRun.Frame("pressed").CountOtherThan(RunRichbuttonsShown(6), 20, 120, 100, 150));
}
