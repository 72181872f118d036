// Scrolling and paging in a running program: the desktop program loads a
// dialog the test wrote with the XML writer (a touch scroll view holding a
// list of 1,000 striped items, and a page container of three coloured pages
// with indicators), its images from resource lists, and a finger that flings
// the list up, flings it back down against its start, and swipes the pages;
// the screenshots show the list before and after (an item's centre at the
// destination line), the run-out bouncing off the start, and the page and
// indicator after the swipe and after a click on an indicator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GUI.h"
#include "GUICompositeObject.h"
#include "GUIImage.h"
#include "GUIPageContainer.h"
#include "GUIScrollBar.h"
#include "GUITestIDs.h"
#include "GUITouchScrollView.h"
#include "GUITestStreams.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

using KorvanelTest::ShownColor;

typedef CGUICommonEnums CE;

const unsigned int cuiRunScrollingScreen = 0xFF202020u;
const uint32_t cuiEven = 0x3060C0;
const uint32_t cuiOdd = 0xC06030;
const uint32_t cauiPages[3] = {0xC00000, 0x00C000, 0x0000C0};
const uint32_t cuiRunScrollingActive = 0xF8FCF8;
const uint32_t cuiRunScrollingInactive = 0x808080;
const int ciItems = 1000;
const int ciItemHeight = 20;
const float cvDestination = 110.0f;

using TestSupport::Handle;
using TestSupport::Image;

/// A touch scroll view (ID 2) at (0, 0), 160 x 240, with 1,000 items of
/// 140 x 20 in two colours (even, odd), focussable, snapping an item's centre to y 110,
/// coasting vertically and bouncing at 0.3; a page container (ID 3) at
/// (170, 20), 140 x 100, horizontal, of three pages with indicators of
/// 10 x 10 at the bottom.
CGUIObject* ScrollingDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUITouchScrollView* pkList = new CGUITouchScrollView(pkDialog, 0, 0, 160, 240, Handle(2));
    pkList->SetDestination(CE::AA_VERTICAL, cvDestination);
    pkList->SetKineticScrolling(true, false);
    pkList->SetBounceBackFactor(0.3f);
    pkList->SetEasing(CGUIEasing::EASE_OUT_QUAD, 600.0f);
    for (int i = 0; i < ciItems; ++i)
    {
        CGUIImage* pkItem = new CGUIImage(nullptr, 0, static_cast<float>(i * ciItemHeight), 140,
                                          static_cast<float>(ciItemHeight), Image(1 + i % 2), false, NO_HANDLE);
        // Snap targets are the focussable items.
        pkItem->SetFocussable(true);
        pkList->AddObject(pkItem);
    }
    CGUIPageContainer* pkPages = new CGUIPageContainer(pkDialog, 170, 20, 140, 100, Handle(3));
    pkPages->SetDirection(CE::OR_HORIZONTAL);
    for (int i = 0; i < 3; ++i) new CGUIImage(pkPages, 0, 0, 140, 100, Image(3 + i), false, NO_HANDLE);
    pkPages->SetIndicatorImages(Image(7), Image(6));
    pkPages->SetIndicatorSize(10, 10);
    return pkDialog;
}

CGUITouchScrollView* List()
{
    return dynamic_cast<CGUITouchScrollView*>(CGUI::GetInstance().GetObjectByID(Handle(2), false));
}

int ListValue()
{
    CGUITouchScrollView* pkList = List();
    return pkList != nullptr ? pkList->GetVerticalScrollbar()->GetRange().GetValue() : -1;
}

/// The colour the list shows at screen row y when scrolled by iValue.
uint32_t ItemColour(int iY, int iValue)
{
    return ShownColor(((iY + iValue) / ciItemHeight) % 2 == 0 ? cuiEven : cuiOdd);
}

/// Rows 0 ... 239 of column x 70 that do not show the list scrolled by iValue.
unsigned int OffList(const KorvanelTest::CFrame& rkShot, int iValue)
{
    unsigned int uiOff = 0;
    for (int y = 0; y < 240; ++y) uiOff += rkShot.Pixel(70, y) != ItemColour(y, iValue) ? 1u : 0u;
    return uiOff;
}

} // namespace

TEST(KorvanelScrollingRun, AFlungListCoastsBouncesAndSnapsAndASwipeChangesThePage)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunScrollingScreen;
    // A dialog of 1,000 items outgrows the fixture writer's buffer: written
    // here as the resource manager writes dialogs, into a growing file.
    std::string kDialog;
    {
        TestSupport::CGUITestScope<> kScope;
        std::unique_ptr<CGUIObject> pkDialog(ScrollingDialog());
        kDialog = TestSupport::WriteStream(TestSupport::XMLForm(), [&] {
            CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
            rkWriter.WriteCommentTag("Dialog");
            rkWriter.WriteStreamingFileHeader(1);
            pkDialog->WriteToStream(true);
            rkWriter.WriteCommentTag("/Dialog");
        });
    }
    ASSERT_TRUE(kRun.WriteFile("Main.xml", kDialog));
    const std::vector<std::pair<std::string, uint32_t>> kFiles = {
        {"even.bmp", cuiEven}, {"odd.bmp", cuiOdd},       {"page0.bmp", cauiPages[0]},
        {"page1.bmp", cauiPages[1]}, {"page2.bmp", cauiPages[2]}, {"active.bmp", cuiRunScrollingActive},
        {"inactive.bmp", cuiRunScrollingInactive}, {"bar.bmp", 0x909090}};
    for (const auto& rkFile : kFiles)
    {
        const unsigned int uiHeight = rkFile.first.compare(0, 4, "page") == 0 ? 100 : 20;
        ASSERT_TRUE(kRun.WriteSolidBmp(rkFile.first, 140, uiHeight, rkFile.second));
    }
    ASSERT_TRUE(kRun.WriteResourceLists([&kFiles](CGUIResourceManager& rkResources) {
        for (size_t i = 0; i + 1 < kFiles.size(); ++i)
        {
            rkResources.RegisterImageResource(Zov_String(kFiles[i].first.c_str()), Image(static_cast<int>(i + 1)),
                                              false);
        }
        for (int iID : {IMG_STDCTRL_SCROLLBAR_BACK_V, IMG_STDCTRL_SCROLLBAR_SLD_V, IMG_STDCTRL_BUTTON_UP,
                        IMG_STDCTRL_BUTTON_DOWN, IMG_STDCTRL_SCROLLBAR_BACK_H, IMG_STDCTRL_SCROLLBAR_SLD_H,
                        IMG_STDCTRL_BUTTON_LEFT, IMG_STDCTRL_BUTTON_RIGHT})
        {
            rkResources.RegisterImageResource(Zov_String("bar.bmp"), Image(iID), false);
        }
    }));

    int iFlung = -1, iActiveCentre = -1;
    std::vector<int> kBack;
    kRun.Wait(100).Capture("start");
    // Up by 30 pixels every 10 ms, released at once: the list coasts on.
    kRun.Down(70, 200);
    for (int y = 170; y >= 80; y -= 30) kRun.Wait(10).Move(70, y);
    kRun.Up(70, 80).Wait(2000).Do([&] {
        iFlung = ListValue();
        CGUIObject* pkActive = List() != nullptr ? List()->GetActiveObject() : nullptr;
        iActiveCentre = pkActive != nullptr ? static_cast<int>(pkActive->GetCurrentAbsYPosCenter()) : -1;
    });
    kRun.Capture("flung");
    // Down fast, far more than the way back to the start: the run-out turns
    // at the start and comes back at 0.3 of its speed, then snaps.
    kRun.Down(70, 20);
    for (int y = 80; y <= 200; y += 60) kRun.Wait(10).Move(70, y);
    kRun.Up(70, 200);
    for (int i = 0; i < 80; ++i) kRun.Wait(25).Do([&] { kBack.push_back(ListValue()); });
    kRun.Capture("back");
    // A swipe of 60 pixels to the left on the pages: the next page.
    kRun.Down(290, 60).Wait(10).Move(270, 60).Wait(10).Move(250, 60).Wait(10).Move(230, 60).Up(230, 60);
    kRun.Wait(1700).Capture("swiped");
    // The third indicator (x 245 ... 254, y 110 ... 119): the third page.
    kRun.Down(249, 114).Wait(20).Up(249, 114).Wait(1700).Capture("indicated");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    // Before: item 0 at the top, the first page and its indicator.
    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    ASSERT_EQ(320u, rkStart.uiWidth);
    EXPECT_EQ(0u, OffList(rkStart, 0));
    EXPECT_EQ(ShownColor(cauiPages[0]), rkStart.Pixel(240, 60));
    EXPECT_EQ(0u, rkStart.CountOtherThan(ShownColor(cuiRunScrollingActive), 225, 110, 235, 120));
    EXPECT_EQ(0u, rkStart.CountOtherThan(ShownColor(cuiRunScrollingInactive), 235, 110, 255, 120));

    // Flung: beyond twice the 120 pixels of the drag, at rest with an item's
    // centre on the destination line; the screen shows the list there.
    EXPECT_GT(iFlung, 240);
    EXPECT_EQ(iActiveCentre, static_cast<int>(cvDestination));
    EXPECT_EQ((iFlung + static_cast<int>(cvDestination)) % ciItemHeight, ciItemHeight / 2);
    const KorvanelTest::CFrame& rkFlung = kRun.Frame("flung");
    EXPECT_EQ(0u, OffList(rkFlung, iFlung));
    EXPECT_EQ(rkFlung.Pixel(70, 101), rkFlung.Pixel(70, 119));
    EXPECT_NE(rkFlung.Pixel(70, 99), rkFlung.Pixel(70, 101));
    EXPECT_NE(rkFlung.Pixel(70, 120), rkFlung.Pixel(70, 119));

    // Back: the values fell to near the start, turned, rose again and
    // ended snapped.
    ASSERT_FALSE(kBack.empty());
    const auto itLowest = std::min_element(kBack.begin(), kBack.end());
    // The step that would pass the start turns the run-out round: the
    // lowest value lies within one step (at most 105 pixels) of it.
    EXPECT_LT(*itLowest, 105);
    EXPECT_LT(*itLowest, kBack.front());
    EXPECT_GT(kBack.back(), *itLowest + 20) << "no bounce off the start";
    EXPECT_EQ(kBack.back(), kBack[kBack.size() - 2]) << "still moving";
    EXPECT_EQ((kBack.back() + static_cast<int>(cvDestination)) % ciItemHeight, ciItemHeight / 2);
    EXPECT_EQ(0u, OffList(kRun.Frame("back"), kBack.back()));

    // Swiped: the second page and the second indicator, the list unchanged.
    const KorvanelTest::CFrame& rkSwiped = kRun.Frame("swiped");
    EXPECT_EQ(0u, rkSwiped.CountOtherThan(ShownColor(cauiPages[1]), 170, 20, 310, 110));
    EXPECT_EQ(0u, rkSwiped.CountOtherThan(ShownColor(cuiRunScrollingActive), 235, 110, 245, 120));
    EXPECT_EQ(0u, rkSwiped.CountOtherThan(ShownColor(cuiRunScrollingInactive), 225, 110, 235, 120));
    EXPECT_EQ(0u, rkSwiped.CountOtherThan(ShownColor(cuiRunScrollingInactive), 245, 110, 255, 120));
    EXPECT_EQ(0u, OffList(rkSwiped, kBack.back()));
    const KorvanelTest::CFrame& rkIndicated = kRun.Frame("indicated");
    EXPECT_EQ(0u, rkIndicated.CountOtherThan(ShownColor(cauiPages[2]), 170, 20, 310, 110));
    EXPECT_EQ(0u, rkIndicated.CountOtherThan(ShownColor(cuiRunScrollingActive), 245, 110, 255, 120));
}
