// The progress bar on the recording wrapper: the filled rectangle for both
// bases and orientations, the clip to the bar area and back, the
// background's unscaled ends, the foreground image cut, stretched as a
// nine-patch or tiled (with the guard for an image without length and only
// the copies that can show), the activity band, the activity's steps in
// every loop mode on the step-mode clock (a step that does not divide the
// span wraps too), size changes and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GUIProgressBar.h"
#include "GUIProperties.h"
#include "GUIValue.h"

#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;
typedef CGUIProgressBar PB;

const CGUIRange::Base_t cBarsProgressMin = CGUIRange::BASE_AT_MINIMUM;
const CGUIRange::Base_t cBarsProgressMax = CGUIRange::BASE_AT_MAXIMUM;

/// At (50, 60): horizontal 220 x 30 with the bar (10, 5) 200 x 20, or
/// vertical 30 x 220 with the bar (5, 10) 20 x 200; value 30 of 0 ... 100.
std::unique_ptr<PB> Bar(bool bVertical = false, CGUIRange::Base_t eBase = cBarsProgressMin)
{
    std::unique_ptr<PB> pkBar(
        new PB(nullptr, 50, 60, bVertical ? 30.0f : 220.0f, bVertical ? 220.0f : 30.0f, Handle(3)));
    pkBar->SetVertical(bVertical);
    pkBar->SetBarRect(bVertical ? CGUIRect(5, 10, 25, 210) : CGUIRect(10, 5, 210, 25));
    pkBar->SetBase(eBase);
    pkBar->SetValue(CGUIValue(30));
    return pkBar;
}

class ProgressBarTest : public CSliderTestBase
{
protected:
    /// The recorded filled rectangles with their colour.
    std::vector<std::string> Fills()
    {
        std::vector<std::string> kResult;
        for (const std::string& rk : Gfx().StyledStartingWith("FilledRect "))
        {
            kResult.push_back(rk.substr(0, rk.find(" width=")));
        }
        return kResult;
    }
    /// The blit targets of the image, sorted.
    std::vector<std::string> SortedTargets(int iImage)
    {
        std::vector<std::string> kTargets = BlitTargets(iImage);
        std::sort(kTargets.begin(), kTargets.end());
        return kTargets;
    }
    /// The values of an activity bar after each of n timer steps.
    std::vector<int> Steps(PB& rkBar, unsigned int n)
    {
        std::vector<int> kValues;
        for (unsigned int i = 0; i < n; ++i)
        {
            Tick(rkBar.GetAnimationInterval());
            kValues.push_back(rkBar.GetRange().GetValue());
        }
        return kValues;
    }
};

TEST_F(ProgressBarTest, Defaults)
{
    PB kBar(nullptr, 1, 2, 120, 16, Handle(3));
    EXPECT_EQ(kBar.GetRange().GetMinValue(), 0);
    EXPECT_EQ(kBar.GetRange().GetMaxValue(), 100);
    EXPECT_EQ(kBar.GetRange().GetValue(), 0);
    EXPECT_FALSE(kBar.IsVertical());
    EXPECT_EQ(kBar.GetTypeOfProgressBar(), PB::PBT_PROGRESSBAR_TYPE_NORMAL);
    EXPECT_EQ(kBar.GetLoopMode(), PB::LM_FILL_UP);
    EXPECT_TRUE(kBar.GetLoopDirection());
    EXPECT_EQ(kBar.GetForegroundColor(), 0xFF1177FFu);
    EXPECT_EQ(kBar.GetColorProperty(PB::INDEX_FOREGROUNDCOLOR).eType, CT_COLOR);
    EXPECT_EQ(kBar.GetBarXPos(), 0.0f);
    EXPECT_EQ(kBar.GetBarWidth(), 120.0f);
    EXPECT_EQ(kBar.GetBarHeight(), 16.0f);
    EXPECT_EQ(kBar.GetForegroundImage(), DUMMY_IMAGE);
    EXPECT_FALSE(kBar.IsFocussable());
    EXPECT_FALSE(kBar.IsHighlightable());
    EXPECT_FALSE(kBar.IsAnimating());
    EXPECT_EQ(ToStd(kBar.GetXMLTag()), "GUIProgressBar");
    // The handles are taken (foreground, background).
    PB kImages(nullptr, 1, 2, 120, 16, Img(IMG_50x20), Img(IMG_30x10), Handle(3));
    EXPECT_EQ(kImages.GetBackgroundImage(), Img(IMG_50x20));
    EXPECT_EQ(kImages.GetForegroundImage(), Img(IMG_30x10));
}

TEST_F(ProgressBarTest, TheFillFollowsTheLevelFromTheBaseEnd)
{
    const struct
    {
        bool bVertical;
        CGUIRange::Base_t eBase;
        const char* pcFill;
    } akCases[] = {
        {false, cBarsProgressMin, "FilledRect 60 65 120 85 255 clip 60 65 260 85 color=0xFF1177FF"},
        {false, cBarsProgressMax, "FilledRect 200 65 260 85 255 clip 60 65 260 85 color=0xFF1177FF"},
        // Vertical bars fill downwards from the top.
        {true, cBarsProgressMin, "FilledRect 55 70 75 130 255 clip 55 70 75 270 color=0xFF1177FF"},
        {true, cBarsProgressMax, "FilledRect 55 210 75 270 255 clip 55 70 75 270 color=0xFF1177FF"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcFill);
        std::unique_ptr<PB> pkBar = Bar(rkCase.bVertical, rkCase.eBase);
        ASSERT_EQ(pkBar->GetRange().GetValue(), 30);
        Gfx().ClearRecords();
        EXPECT_TRUE(pkBar->DoDraw());
        EXPECT_EQ(Fills(), std::vector<std::string>{rkCase.pcFill});
    }
}

TEST_F(ProgressBarTest, TheBarIsClippedToItsAreaAndTheClipInForceIsRestored)
{
    std::unique_ptr<PB> pkBar = Bar();
    for (float vRight : {800.0f, 100.0f})
    {
        ClipTo(CGUIRect(0, 0, vRight, 480));
        Gfx().ClearRecords();
        pkBar->DoDraw();
        const std::string kRight = vRight == 800.0f ? "260" : "100";
        EXPECT_EQ(Gfx().CallsStartingWith("Clip"),
                  (std::vector<std::string>{"Clip 60 65 " + kRight + " 85", Call("Clip 0 0", vRight, 480)}));
        EXPECT_EQ(Gfx().GetClip().GetX2(), vRight);
    }
}

TEST_F(ProgressBarTest, TheBackgroundKeepsItsEnds)
{
    // Half the image's length minus one stays unscaled at both ends.
    std::unique_ptr<PB> pkBar = Bar();
    pkBar->SetImages(DUMMY_IMAGE, Img(IMG_50x20));
    Gfx().ClearRecords();
    pkBar->DoDraw();
    EXPECT_EQ(SortedTargets(IMG_50x20),
              (std::vector<std::string>{"246 60 24 30", "50 60 24 30", "74 60 172 30"}));
    std::unique_ptr<PB> pkVertical = Bar(true);
    pkVertical->SetImages(DUMMY_IMAGE, Img(IMG_30x10));
    Gfx().ClearRecords();
    pkVertical->DoDraw();
    EXPECT_EQ(SortedTargets(IMG_30x10),
              (std::vector<std::string>{"50 276 30 4", "50 60 30 4", "50 64 30 212"}));
}

TEST_F(ProgressBarTest, AFillImageAtLeastAsLargeAsTheBarIsCutElseStretched)
{
    // 200 x 100 over a bar of 200 x 20: the filled part of the image,
    // from the end the fill grows from.
    for (CGUIRange::Base_t eBase : {cBarsProgressMin, cBarsProgressMax})
    {
        std::unique_ptr<PB> pkBar = Bar(false, eBase);
        pkBar->SetImages(Img(IMG_200x100), DUMMY_IMAGE);
        Gfx().ClearRecords();
        pkBar->DoDraw();
        EXPECT_EQ(Blits(), std::vector<std::string>{eBase == cBarsProgressMin ? "Blit 4 0 0 60 20 60 65 60 20 255 0 0 0"
                                                                  : "Blit 4 140 80 60 20 200 65 60 20 255 0 0 0"});
    }
    // 50 x 20 is shorter than the bar: a nine-patch with the bar's borders
    // (left 3, right 4) over the filled part.
    std::unique_ptr<PB> pkBar = Bar();
    pkBar->SetImages(Img(IMG_50x20), DUMMY_IMAGE);
    pkBar->GetNinePatch().Assign(1, 2, 3, 4);
    Gfx().ClearRecords();
    pkBar->DoDraw();
    EXPECT_EQ(SortedTargets(IMG_50x20), (std::vector<std::string>{"116 65 4 20", "60 65 3 20", "63 65 53 20"}));
    // An empty fill blits nothing.
    pkBar->SetImages(Img(IMG_200x100), DUMMY_IMAGE);
    pkBar->SetValue(CGUIValue(0));
    Gfx().ClearRecords();
    pkBar->DoDraw();
    EXPECT_TRUE(Blits().empty());
}

TEST_F(ProgressBarTest, TilesCoverTheFillAndAnImageWithoutLengthDrawsNothing)
{
    const struct
    {
        bool bVertical;
        int iValue;
        std::vector<std::string> kTiles;
    } akCases[] = {
        {false, 100, {"60 65 30 20", "90 65 30 20", "120 65 30 20", "150 65 30 20", "180 65 30 20", "210 65 30 20",
                      "240 65 30 20"}},
        {false, 50, {"60 65 30 20", "90 65 30 20", "120 65 30 20", "150 65 30 20"}},
        {true, 10, {"55 70 20 10", "55 80 20 10"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kTiles.size());
        std::unique_ptr<PB> pkBar = Bar(rkCase.bVertical);
        pkBar->SetImages(Img(IMG_30x10), DUMMY_IMAGE);
        pkBar->SetLoopMode(PB::LM_FILL_UP_TILE);
        pkBar->SetValue(CGUIValue(rkCase.iValue));
        Gfx().ClearRecords();
        pkBar->DoDraw();
        EXPECT_EQ(BlitTargets(IMG_30x10), rkCase.kTiles);
        // The tiles are clipped to the filled part; both clips are restored.
        const std::vector<std::string> kClips = Gfx().CallsStartingWith("Clip");
        ASSERT_EQ(kClips.size(), 4u);
        EXPECT_EQ(kClips[2], kClips[0]);
        EXPECT_EQ(kClips[3], "Clip 0 0 800 480");
    }

    // A bar far longer than the screen: only the copies that can show.
    std::unique_ptr<PB> pkLong = Bar();
    pkLong->SetImages(Img(IMG_30x10), DUMMY_IMAGE);
    pkLong->SetLoopMode(PB::LM_FILL_UP_TILE);
    pkLong->SetBarWidth(1.0e7f);
    Gfx().ClearRecords();
    pkLong->DoDraw();
    EXPECT_EQ(BlitTargets(IMG_30x10).size(), 25u) << "60, 90, ... 780 within the clip's 800";

    // An image 0 wide (horizontal) or 0 high (vertical): no tile, and the
    // drawing ends.
    for (bool bVertical : {false, true})
    {
        std::unique_ptr<PB> pkBar = Bar(bVertical);
        pkBar->SetImages(Img(IMG_30x10), DUMMY_IMAGE);
        pkBar->SetLoopMode(PB::LM_FILL_UP_TILE);
        Gfx().AddImage(IMG_30x10, bVertical ? 30 : 0, bVertical ? 0 : 10);
        Gfx().ClearRecords();
        EXPECT_TRUE(pkBar->DoDraw());
        EXPECT_TRUE(Blits().empty());
        EXPECT_EQ(Gfx().GetClip().GetX2(), 800.0f);
    }
}

TEST_F(ProgressBarTest, AnActivityBarShowsARunningBandOfTwoCopies)
{
    // Level 0.3 of a bar 200 long at x 10: one copy at 70, one a bar length
    // behind it, both cut to the bar area.
    std::unique_ptr<PB> pkBar = Bar();
    pkBar->SetImages(Img(IMG_50x20), DUMMY_IMAGE);
    pkBar->SetLoopMode(PB::LM_LOOP_MODE);
    pkBar->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    Gfx().ClearRecords();
    pkBar->DoDraw();
    EXPECT_EQ(BlitTargets(IMG_50x20), (std::vector<std::string>{"120 65 200 20", "-80 65 200 20"}));
    EXPECT_EQ(Gfx().CallsStartingWith("Clip").front(), "Clip 60 65 260 85");
    // Vertical, based at the minimum: the band comes down from the top.
    std::unique_ptr<PB> pkVertical = Bar(true);
    pkVertical->SetImages(Img(IMG_30x10), DUMMY_IMAGE);
    pkVertical->SetLoopMode(PB::LM_REVERTLOOP_MODE);
    pkVertical->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    Gfx().ClearRecords();
    pkVertical->DoDraw();
    EXPECT_EQ(BlitTargets(IMG_30x10), (std::vector<std::string>{"55 210 20 200", "55 10 20 200"}));
    // A normal bar in a loop mode with an image shows no fill.
    pkVertical->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_NORMAL);
    Gfx().ClearRecords();
    pkVertical->DoDraw();
    EXPECT_TRUE(Blits().empty());
    EXPECT_TRUE(Fills().empty());
}

TEST_F(ProgressBarTest, ActivityStepsWrapInEveryLoopMode)
{
    const struct
    {
        PB::LoopMode_t eMode;
        unsigned int uiStep;
        int iStart;
        std::vector<int> kValues;
    } akCases[] = {
        {PB::LM_LOOP_MODE, 10, 0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 10}},
        // A step that does not divide the span wraps as well.
        {PB::LM_LOOP_MODE, 30, 0, {30, 60, 90, 0, 30}},
        {PB::LM_REVERTLOOP_MODE, 10, 80, {90, 100, 90, 80}},
        // The turn at the top lands on the grid (100 is off it).
        {PB::LM_REVERTLOOP_MODE, 30, 0, {30, 60, 90, 90, 60, 30, 0, 30, 60}},
        {PB::LM_FILL_UP, 10, 80, {90, 100, 0, 10}},
        {PB::LM_FILL_UP_TILE, 30, 60, {90, 0, 30}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.eMode) + " by " + std::to_string(rkCase.uiStep));
        std::unique_ptr<PB> pkBar = Bar();
        pkBar->SetStepSize(rkCase.uiStep);
        pkBar->SetValue(CGUIValue(rkCase.iStart));
        pkBar->SetLoopMode(rkCase.eMode);
        pkBar->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
        EXPECT_TRUE(pkBar->IsAnimating());
        EXPECT_EQ(Steps(*pkBar, static_cast<unsigned int>(rkCase.kValues.size())), rkCase.kValues);
    }

    // Increase and Decrease step with and against the direction; true.
    std::unique_ptr<PB> pkBar = Bar();
    pkBar->SetStepSize(10);
    EXPECT_TRUE(pkBar->Increase());
    EXPECT_EQ(pkBar->GetRange().GetValue(), 40);
    EXPECT_TRUE(pkBar->Decrease());
    EXPECT_EQ(pkBar->GetRange().GetValue(), 30);
    // No interval, no activity; a normal type stops it.
    pkBar->SetAnimationInterval(0);
    pkBar->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    EXPECT_FALSE(pkBar->IsAnimating());
    pkBar->SetAnimationInterval(30);
    pkBar->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    EXPECT_TRUE(pkBar->IsAnimating());
    pkBar->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_NORMAL);
    EXPECT_FALSE(pkBar->IsAnimating());
    // A normal bar animates to a value as every bar does.
    pkBar->SetAnimationSpeed(20);
    pkBar->AnimateToValue(70);
    EXPECT_EQ(Steps(*pkBar, 3), (std::vector<int>{50, 70, 70}));
    EXPECT_FALSE(pkBar->IsAnimating());
}

TEST_F(ProgressBarTest, SizeChangesMoveTheBarAlongAndCopiesRun)
{
    std::unique_ptr<PB> pkBar = Bar();
    pkBar->SetWidth(250);
    EXPECT_EQ(pkBar->GetBarWidth(), 230.0f);
    pkBar->SetHeight(20);
    EXPECT_EQ(pkBar->GetBarHeight(), 10.0f);
    // The full range is limited to the object's length along the fill.
    pkBar->SetFullRangeSize(400);
    EXPECT_EQ(pkBar->GetFullRangeSize(), 250.0f);
    pkBar->SetFullRangeSize(-5);
    EXPECT_EQ(pkBar->GetBarWidth(), 0.0f);
    std::unique_ptr<PB> pkVertical = Bar(true);
    pkVertical->SetFullRangeSize(150);
    EXPECT_EQ(pkVertical->GetBarHeight(), 150.0f);
    EXPECT_EQ(pkVertical->GetBarWidth(), 20.0f);

    // A copy of an activity bar runs, holds its own image requests and takes
    // a bound colour as it stands.
    pkBar->SetImages(Img(IMG_50x20), Img(IMG_30x10));
    pkBar->SetForegroundColor(GUI_PROP_DEFAULT_COLOR);
    pkBar->SetLoopMode(PB::LM_REVERTLOOP_MODE);
    pkBar->SetTypeOfProgressBar(PB::PBT_PROGRESSBAR_TYPE_ACTIVITY);
    {
        PB kCopy(*pkBar);
        EXPECT_TRUE(kCopy.IsAnimating());
        EXPECT_EQ(kCopy.GetLoopMode(), PB::LM_REVERTLOOP_MODE);
        EXPECT_EQ(kCopy.GetBarWidth(), 0.0f);
        EXPECT_EQ(kCopy.GetRange().GetValue(), 30);
        EXPECT_EQ(kCopy.GetColorProperty(PB::INDEX_FOREGROUNDCOLOR).eType, CT_COLOR);
        EXPECT_EQ(kCopy.GetForegroundColor(), pkBar->GetForegroundColor());
        EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_50x20)), 2);
        PB kAssigned(nullptr, 0, 0, 10, 10, Handle(8));
        kAssigned = kCopy;
        EXPECT_TRUE(kAssigned.IsAnimating());
        EXPECT_EQ(kAssigned.GetBackgroundImage(), Img(IMG_30x10));
    }
    EXPECT_EQ(Resources().GetImageRequestCount(Img(IMG_50x20)), 1);
}

} // namespace
