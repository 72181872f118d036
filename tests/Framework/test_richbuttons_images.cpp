// Animated image and image stack on the recording wrapper and the virtual
// clock: the frame orders of repeat, toggle and single runs, indices folded
// into the list, values and their notifications; the stack's paging by
// calls, keys and drags, its transition steps and end, its drawing at rest
// and halfway, and a timer that outside a transition never keeps it from
// paging.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "GUIAnimatedImage.h"
#include "GUIEvent.h"
#include "GUIImageStack.h"
#include "GUIValue.h"

#include "test_richbuttons_support.h"

namespace
{

using namespace TestSupport;

// --- animated image ---------------------------------------------------------------------------

class AnimatedImageTest : public CRichControlTestBase
{
protected:
    /// The image shown now and after each of uiSteps frame delays, e.g. "1 2 3".
    std::string Run(CGUIAnimatedImage& rkImage, unsigned int uiSteps)
    {
        std::string kShown = std::to_string(rkImage.GetImageID());
        for (unsigned int i = 0; i < uiSteps; ++i)
        {
            Tick(rkImage.GetFrameDelay());
            kShown += " " + std::to_string(rkImage.GetImageID());
        }
        return kShown;
    }
};

TEST_F(AnimatedImageTest, RepeatToggleAndSingleRuns)
{
    struct
    {
        bool bRepeat, bToggle;
        const char* pcShown;
        bool bRunning;
    } akCases[] = {
        {true, false, "1 2 3 1 2 3 1", true},
        {true, true, "1 2 3 2 1 2 3", true},
        // A finished run keeps the frame it reached.
        {false, false, "1 2 3 3 3 3 3", false},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcShown);
        CGUIAnimatedImage kImage(nullptr, 0, 0, 100, 40, true, 100, Handle(2));
        Zov_TArray<ImageResource_t> aFrames = Frames({1, 2, 3});
        kImage.SetImages(aFrames);
        kImage.SetRepeat(rkCase.bRepeat);
        kImage.SetToggle(rkCase.bToggle);
        EXPECT_FALSE(kImage.IsAnimating());
        kImage.StartAnimation();
        EXPECT_EQ(Run(kImage, 6), rkCase.pcShown);
        EXPECT_EQ(kImage.IsAnimating(), rkCase.bRunning);
    }

    // Toggling off during a backward run makes the next step go forward.
    CGUIAnimatedImage kImage(nullptr, 0, 0, 100, 40, true, 100, Handle(3));
    Zov_TArray<ImageResource_t> aFrames = Frames({1, 2, 3});
    kImage.SetImages(aFrames);
    kImage.SetToggle(true);
    kImage.StartAnimation();
    EXPECT_EQ(Run(kImage, 3), "1 2 3 2");
    kImage.SetToggle(false);
    EXPECT_EQ(Run(kImage, 2), "2 3 1");

    // A frame delay of 0 never runs; setting a delay starts a stopped image.
    kImage.SetFrameDelay(0);
    EXPECT_FALSE(kImage.IsAnimating());
    kImage.StartAnimation();
    EXPECT_FALSE(kImage.IsAnimating());
    kImage.StopAnimation();
    kImage.SetFrameDelay(50);
    EXPECT_TRUE(kImage.IsAnimating());
}

TEST_F(AnimatedImageTest, IndicesValuesDrawingAndRequests)
{
    CGUIAnimatedImage kImage(nullptr, 0, 0, 100, 40, true, 100, Handle(2));
    // Nothing to show or to index without frames.
    kImage.SetAnimationIndex(5);
    EXPECT_EQ(kImage.GetIndexOfVisibleImage(), 0u);
    Draw(kImage);
    EXPECT_TRUE(Blits().empty());

    Zov_TArray<ImageResource_t> aFrames = Frames({1, 2, 3});
    kImage.SetImages(aFrames);
    EXPECT_EQ(kImage.GetImageID(), Img(1));
    // Each frame is held once, the one shown once more.
    EXPECT_EQ(RequestCounts(), "image 1:2 image 2:1 image 3:1");
    EXPECT_EQ(kImage.GetImage(3), DUMMY_IMAGE);
    kImage.SetAnimationIndex(5);
    EXPECT_EQ(kImage.GetIndexOfVisibleImage(), 2u);
    EXPECT_EQ(kImage.GetImageID(), Img(3));
    // At the control's size, in its placement.
    Draw(kImage);
    EXPECT_EQ(Blits(), std::vector<std::string>{"Blit 3 0 0 30 10 0 0 100 40 255 0 0.5 0.5"});

    // A value of the index shown changes nothing and is still handed on.
    CNotificationCapture kCapture;
    kImage.AddValueObserver(&kCapture);
    Gfx().ResetInvalidation();
    EXPECT_TRUE(kImage.SetValue(CGUIValue(2)));
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    EXPECT_TRUE(kImage.SetValue(CGUIValue(4)));
    EXPECT_EQ(kImage.GetIndexOfVisibleImage(), 1u);
    EXPECT_EQ(kCapture.ValueTexts(), (std::vector<std::string>{"2@0,0", "4@0,0"}));
    kImage.RemoveValueObserver(&kCapture);

    // A shorter list folds the index into it and shows that frame at once.
    Zov_TArray<ImageResource_t> aTwo = Frames({4, 5});
    kImage.SetImages(aTwo);
    EXPECT_EQ(kImage.GetIndexOfVisibleImage(), 1u);
    EXPECT_EQ(kImage.GetImageID(), Img(5));
    EXPECT_EQ(RequestCounts(), "image 4:1 image 5:2");
    Zov_TArray<ImageResource_t> aNone;
    kImage.SetImages(aNone);
    EXPECT_EQ(kImage.GetImageID(), DUMMY_IMAGE);
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST_F(AnimatedImageTest, AssignmentHoldsRequestsOfItsOwn)
{
    // Both classes that keep a frame list: an assigned control requests the
    // frames it takes (before freeing its own), so that neither destructor
    // takes a request another control still uses.
    {
        CGUIAnimatedImage kShown(nullptr, 0, 0, 100, 40, true, 100, Handle(2));
        Zov_TArray<ImageResource_t> aFrames = Frames({1, 2});
        kShown.SetImages(aFrames);
        kShown.StartAnimation();
        {
            CGUIAnimatedImage kAssigned(nullptr, 0, 0, 100, 40, true, 50, Handle(3));
            Zov_TArray<ImageResource_t> aOwn = Frames({2, 3});
            kAssigned.SetImages(aOwn);
            kAssigned.StartAnimation();
            kAssigned = kShown;
            EXPECT_EQ(RequestCounts(), "image 1:4 image 2:2");
            EXPECT_EQ(kAssigned.GetNumberOfImages(), 2u);
            EXPECT_EQ(kAssigned.GetFrameDelay(), 100u);
            EXPECT_FALSE(kAssigned.IsAnimating()) << "as a copy, it is not running";
        }
        EXPECT_EQ(RequestCounts(), "image 1:2 image 2:1");
        EXPECT_TRUE(kShown.IsAnimating());
    }
    {
        CGUIImageStack kShown(nullptr, 0, 0, 100, 80, 400, Handle(2));
        Zov_TArray<ImageResource_t> aImages = Frames({1, 2, 3});
        kShown.SetImages(aImages);
        {
            CGUIImageStack kAssigned(nullptr, 0, 0, 100, 80, 200, Handle(3));
            Zov_TArray<ImageResource_t> aOwn = Frames({3, 4});
            kAssigned.SetImages(aOwn);
            kAssigned.ShowNext();
            kAssigned = kShown;
            EXPECT_EQ(RequestCounts(), "image 1:2 image 2:2 image 3:2");
            EXPECT_EQ(kAssigned.GetFrameDelay(), 400u);
            EXPECT_FALSE(kAssigned.IsAnimating());
            EXPECT_EQ(kAssigned.GetAnimationPercentage(), 0.0f);
        }
        EXPECT_EQ(RequestCounts(), "image 1:1 image 2:1 image 3:1");
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

// --- image stack ------------------------------------------------------------------------------

class ImageStackTest : public CRichControlTestBase
{
protected:
    /// Serves 20 ms steps until the transition ends (at most 100).
    void Settle(CGUIImageStack& rkStack)
    {
        for (int i = 0; i < 100 && rkStack.IsAnimating(); ++i) Tick(20);
    }
};

TEST_F(ImageStackTest, PagingWrapsAndIgnoresWhatComesDuringATransition)
{
    CGUIImageStack kStack(nullptr, 0, 0, 100, 80, 400, Handle(2));
    EXPECT_TRUE(kStack.IsFocussable());
    Zov_TArray<ImageResource_t> aImages = Frames({1, 2, 3, 4});
    kStack.SetImages(aImages);
    CNotificationCapture kCapture;
    kStack.AddValueObserver(&kCapture);

    // Forward: the index moves at once, the percentage runs down from 100
    // by 5 points a step (400 ms in steps of 20).
    kStack.ShowNext();
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 1u);
    EXPECT_EQ(kStack.GetDirection(), CGUIImageStack::AD_IN);
    EXPECT_EQ(kStack.GetAnimationPercentage(), 100.0f);
    Tick(20);
    EXPECT_EQ(kStack.GetAnimationPercentage(), 95.0f);
    kStack.ShowNext();
    kStack.ShowPrevious();
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 1u);
    EXPECT_EQ(kStack.GetAnimationPercentage(), 95.0f);
    // A page key during the transition leaves it running.
    EXPECT_TRUE(kStack.DoKeyDown(GK_PAGEUP, 0));
    EXPECT_TRUE(kStack.IsAnimating());
    Tick(20, 18);
    EXPECT_EQ(kStack.GetAnimationPercentage(), 5.0f);
    EXPECT_TRUE(kCapture.m_kValues.empty());
    Tick(20);
    EXPECT_FALSE(kStack.IsAnimating());
    EXPECT_EQ(kStack.GetAnimationPercentage(), 0.0f);
    EXPECT_EQ(kStack.GetImageID(), Img(2));
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"1@0,0"});

    // Back from 0 of 4 ends at 3, the index changing only at the end;
    // forward from 3 gives 0.
    kStack.SetAnimationIndex(0);
    EXPECT_TRUE(kStack.DoKeyDown(GK_PAGEDOWN, 0));
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 0u);
    Tick(20, 10);
    EXPECT_EQ(kStack.GetAnimationPercentage(), 50.0f);
    Settle(kStack);
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 3u);
    EXPECT_EQ(kStack.GetDirection(), CGUIImageStack::AD_OUT);
    kStack.ShowNext();
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 0u);
    Settle(kStack);
    EXPECT_FALSE(kStack.DoKeyDown(GK_LEFT, 0));

    // A frame delay of 0 ends a transition at its first step.
    kStack.SetFrameDelay(0);
    kStack.ShowNext();
    Tick(20);
    EXPECT_FALSE(kStack.IsAnimating());
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 1u);
    kStack.RemoveValueObserver(&kCapture);

    EXPECT_EQ(kStack.GetImage(4), DUMMY_IMAGE);
    EXPECT_EQ(kStack.GetImage(3), Img(4));
}

TEST_F(ImageStackTest, ValuesDragsAndASingleImage)
{
    CGUIImageStack kStack(nullptr, 0, 0, 100, 80, 400, Handle(2));
    Zov_TArray<ImageResource_t> aImages = Frames({1, 2, 3});
    kStack.SetImages(aImages);
    EXPECT_TRUE(kStack.SetValue(CGUIValue(7)));
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 1u);
    EXPECT_EQ(kStack.GetImageID(), Img(2));

    // Half the height (40) exactly does not page; beyond it pages once, and
    // the drag goes on from there.
    EXPECT_TRUE(kStack.DoButtonDown(50, 100));
    EXPECT_TRUE(kStack.DoDrag(0, 40, 50, 140));
    EXPECT_FALSE(kStack.IsAnimating());
    EXPECT_TRUE(kStack.DoDrag(0, 1, 50, 141));
    EXPECT_EQ(kStack.GetDirection(), CGUIImageStack::AD_OUT);
    Settle(kStack);
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 0u);
    // Upwards pages forward, once per half height travelled.
    EXPECT_TRUE(kStack.DoButtonDown(50, 100));
    EXPECT_TRUE(kStack.DoDrag(0, -40, 50, 60));
    EXPECT_FALSE(kStack.IsAnimating());
    EXPECT_TRUE(kStack.DoDrag(0, -1, 50, 59));
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 1u);
    Settle(kStack);
    EXPECT_TRUE(kStack.DoDrag(0, -41, 50, 18));
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 2u);
    Settle(kStack);

    // One image: page keys are not taken, drags are but do nothing.
    Zov_TArray<ImageResource_t> aOne = Frames({5});
    kStack.SetImages(aOne);
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 0u);
    EXPECT_FALSE(kStack.DoKeyDown(GK_PAGEUP, 0));
    EXPECT_FALSE(kStack.DoKeyDown(GK_PAGEDOWN, 0));
    EXPECT_TRUE(kStack.DoButtonDown(50, 100));
    EXPECT_TRUE(kStack.DoDrag(0, -60, 50, 40));
    EXPECT_FALSE(kStack.IsAnimating());
    EXPECT_EQ(RequestCounts(), "image 5:2");
}

TEST_F(ImageStackTest, DrawingAtRestAndHalfway)
{
    CGUIImageStack kStack(nullptr, 10, 20, 100, 80, 400, Handle(2));
    Draw(kStack);
    EXPECT_FALSE(kStack.DoDraw());
    EXPECT_TRUE(Blits().empty());

    Zov_TArray<ImageResource_t> aImages = Frames({1, 2});
    kStack.SetImages(aImages);
    // At rest the front image alone, at the static scale about the centre.
    Draw(kStack);
    EXPECT_EQ(Blits(), std::vector<std::string>{"Blit 1 0 0 50 20 35 40 50 40 255 0 0.5 0.5"});

    // Halfway forward: the old image shrinks and rises into the back, the
    // new one comes from the front, each at half its alpha.
    kStack.ShowNext();
    Tick(20, 10);
    Draw(kStack);
    EXPECT_EQ(Blits(), (std::vector<std::string>{"Blit 1 0 0 50 20 43.75 37 32.5 26 127 0 0.5 0.5",
                                                 "Blit 2 0 0 40 40 22.5 40 75 60 128 0 0.5 0.5"}));
    // Stopping holds the transition where it is; starting runs it to rest.
    const std::vector<std::string> kHalfway = Blits();
    kStack.StopAnimation();
    Tick(20, 3);
    Draw(kStack);
    EXPECT_EQ(Blits(), kHalfway);
    kStack.StartAnimation();
    Settle(kStack);
    Draw(kStack);
    EXPECT_EQ(Blits(), std::vector<std::string>{"Blit 2 0 0 40 40 35 40 50 40 255 0 0.5 0.5"});
}

TEST_F(ImageStackTest, AFrameDelayChangeLetsARunningPageStepEnd)
{
    // SetFrameDelay stops and starts: a page back under way goes on at the
    // new speed and ends one index lower, with its one notification.
    CGUIImageStack kStack(nullptr, 0, 0, 100, 80, 400, Handle(2));
    Zov_TArray<ImageResource_t> aImages = Frames({1, 2, 3});
    kStack.SetImages(aImages);
    kStack.SetAnimationIndex(2);
    CNotificationCapture kCapture;
    kStack.AddValueObserver(&kCapture);
    kStack.ShowPrevious();
    Tick(20, 2);
    EXPECT_EQ(kStack.GetAnimationPercentage(), 10.0f);
    kStack.SetFrameDelay(200);
    EXPECT_TRUE(kStack.IsAnimating());
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 2u);
    Tick(20);
    EXPECT_EQ(kStack.GetAnimationPercentage(), 20.0f);
    Settle(kStack);
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 1u);
    EXPECT_EQ(kStack.GetImageID(), Img(2));
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"1@0,0"});
    // A stopped transition does not block the next page step.
    kStack.ShowNext();
    kStack.StopAnimation();
    kStack.ShowPrevious();
    EXPECT_TRUE(kStack.IsAnimating());
    EXPECT_EQ(kStack.GetDirection(), CGUIImageStack::AD_OUT);
    Settle(kStack);
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 1u);
    kStack.RemoveValueObserver(&kCapture);
}

TEST_F(ImageStackTest, ATimerOutsideATransitionNeitherMovesNorBlocks)
{
    CGUIImageStack kStack(nullptr, 0, 0, 100, 80, 400, Handle(2));
    Zov_TArray<ImageResource_t> aImages = Frames({1, 2, 3});
    kStack.SetImages(aImages);
    // After a page back, a new delay and a start leave the stack at rest.
    kStack.ShowPrevious();
    Settle(kStack);
    kStack.SetFrameDelay(200);
    kStack.StartAnimation();
    Tick(200, 3);
    EXPECT_EQ(kStack.GetAnimationPercentage(), 0.0f);
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 2u);
    // And paging goes on at the new speed: 10 points a step.
    kStack.ShowNext();
    EXPECT_EQ(kStack.GetIndexOfVisibleImage(), 0u);
    Tick(20);
    EXPECT_EQ(kStack.GetAnimationPercentage(), 90.0f);
    // A copy runs no transition.
    CGUIImageStack kCopy(kStack);
    EXPECT_FALSE(kCopy.IsAnimating());
    EXPECT_EQ(kCopy.GetNumberOfImages(), 3u);
    EXPECT_EQ(kCopy.GetFrameDelay(), 200u);
}

} // namespace
