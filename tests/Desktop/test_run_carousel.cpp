// A wheel container and a carousel in the running desktop program: the
// runtime loads a dialog the test wrote with the XML writer and the cards'
// images from a resource list; data-pool entries are bound to both. A
// scripted swipe lands the row on the next card and the data pool holds its
// index; a short swipe goes back, and the entry follows the row's landing,
// not the card passed during the drag. The carousel turns to the child a
// data-pool value names, then to the next one by the left cursor key; the
// screenshots show each front card.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BmpBytes.h"
#include "GUI.h"
#include "GUICarousel.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUIImage.h"
#include "GUITestIDs.h"
#include "GUIValue.h"
#include "GUIWheelContainer.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

using KorvanelTest::Find;

const unsigned int cuiRunCarouselScreen = 0xFF000000u;
/// Card colours: the row's four, then the carousel's four.
const uint32_t acuiCards[8] = {0xF80000, 0x00FC00, 0x0000F8, 0xF8FC00, 0x00FCF8, 0xF800F8, 0xF8FCF8, 0xF88000};

using TestSupport::Handle;
using TestSupport::Image;

/// A row of 120 x 60 at (10, 10) showing cards of 100 x 50 from snapping
/// position 10, and a carousel of 300 x 140 at (10, 90) with four cards of
/// 60 x 40.
CGUIObject* CardDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIWheelContainer* pkRow = new CGUIWheelContainer(pkDialog, 10, 10, 120, 60, Handle(2));
    pkRow->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    pkRow->SetCyclic(false);
    pkRow->SetTargetSnappingPosition(10);
    for (int i = 0; i < 4; ++i) new CGUIImage(pkRow, 0, 0, 100, 50, Image(1 + i), true, NO_HANDLE);
    CGUICarousel* pkCarousel = new CGUICarousel(pkDialog, 10, 90, 300, 140, Handle(3));
    pkCarousel->SetRadius(80);
    pkCarousel->SetTiltAngle(60);
    for (int i = 0; i < 4; ++i) new CGUIImage(pkCarousel, 0, 0, 60, 40, Image(5 + i), true, NO_HANDLE);
    return pkDialog;
}

int PoolValue(DataPoolResource_t eEntry)
{
    CGUIValue kValue;
    CGUIDataPool::Get(eEntry, kValue);
    return kValue.ToInt();
}

uint32_t Shown(int iCard)
{
    return KorvanelTest::ShownColor(0xFF000000u | acuiCards[iCard]);
}

} // namespace

TEST(KorvanelCarouselRun, SwipesLandOnCardsWhoseIndexTheDataPoolHoldsAndTheCarouselTurns)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunCarouselScreen;
    ASSERT_TRUE(kRun.WriteDialog(&CardDialog));
    for (int i = 0; i < 8; ++i)
    {
        const uint32_t uiRGB = acuiCards[i];
        const std::vector<uint8_t> kBmp = TestSupport::MakeBmp24(8, 8, [uiRGB](unsigned int, unsigned int) { return uiRGB; });
        ASSERT_TRUE(kRun.WriteFile("card" + std::to_string(i) + ".bmp", std::string(kBmp.begin(), kBmp.end())));
    }
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        for (int i = 0; i < 8; ++i)
        {
            rkResources.RegisterImageResource(Zov_String(("card" + std::to_string(i) + ".bmp").c_str()), Image(1 + i),
                                              false);
        }
    }));

    DataPoolResource_t eRow = static_cast<DataPoolResource_t>(0);
    DataPoolResource_t eCarousel = static_cast<DataPoolResource_t>(0);
    int aiRow[4] = {-1, -1, -1, -1};
    int aiRowPool[4] = {-1, -1, -1, -1};
    int aiCarousel[2] = {-1, -1};
    int aiCarouselPool[2] = {-1, -1};
    auto fnRow = [&](int i) {
        return [&, i] {
            if (CGUIWheelContainer* pkRow = Find<CGUIWheelContainer>(2))
            {
                aiRow[i] = pkRow->IsScrolling() ? -2 : static_cast<int>(pkRow->GetCurrentIndex());
            }
            aiRowPool[i] = PoolValue(eRow);
        };
    };
    auto fnCarousel = [&](int i) {
        return [&, i] {
            if (CGUICarousel* pkCarousel = Find<CGUICarousel>(3))
            {
                aiCarousel[i] = pkCarousel->IsAnimating() ? -2 : pkCarousel->GetSelectedIndex();
            }
            aiCarouselPool[i] = PoolValue(eCarousel);
        };
    };
    kRun.Wait(50)
        .Do([&] {
            eRow = CGUIDataPool::RegisterDynamicDataPoolResource();
            eCarousel = CGUIDataPool::RegisterDynamicDataPoolResource();
            CGUIDataPool::Set(eRow, CGUIValue(0));
            CGUIDataPool::Set(eCarousel, CGUIValue(0));
            if (Find<CGUIWheelContainer>(2) != nullptr) CGUIDataPool::Register(eRow, Find<CGUIWheelContainer>(2));
            if (Find<CGUICarousel>(3) != nullptr) CGUIDataPool::Register(eCarousel, Find<CGUICarousel>(3));
        })
        .Wait(100)
        .Capture("start")
        // 45 pixels to the left once past the minimum drag distance.
        .Down(100, 40)
        .Wait(20)
        .Move(95, 40)
        .Wait(20)
        .Move(80, 40)
        .Wait(20)
        .Move(50, 40)
        .Wait(20)
        .Up(50, 40)
        .Wait(1700)
        .Do(fnRow(0))
        .Capture("swiped")
        // 15 pixels: card 2 passes the snapping position, the row goes back.
        .Down(100, 40)
        .Wait(20)
        .Move(95, 40)
        .Wait(20)
        .Move(80, 40)
        .Wait(20)
        .Up(80, 40)
        .Wait(20)
        .Do(fnRow(1))
        .Wait(1700)
        .Do(fnRow(2))
        .Capture("back")
        .Do([&] { CGUIDataPool::Set(eCarousel, CGUIValue(2)); })
        .Wait(3000)
        .Do(fnCarousel(0))
        .Capture("value")
        .Key(VK_LEFT)
        .Wait(3000)
        .Do(fnCarousel(1))
        .Capture("key");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    EXPECT_EQ(aiRow[0], 1) << "the swipe landed on the next card";
    EXPECT_EQ(aiRowPool[0], 1);
    EXPECT_EQ(aiRow[1], -2) << "scrolling back";
    EXPECT_EQ(aiRowPool[1], 2) << "the card the drag passed";
    EXPECT_EQ(aiRow[2], 1);
    EXPECT_EQ(aiRowPool[2], 1) << "the card the row landed on";
    EXPECT_EQ(aiCarousel[0], 2);
    EXPECT_EQ(aiCarouselPool[0], 2);
    EXPECT_EQ(aiCarousel[1], 3);
    EXPECT_EQ(aiCarouselPool[1], 3);

    // The row: the current card from x 20 to 120, slivers of its
    // neighbours on either side, nothing beyond the row.
    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunCarouselScreen);
    const struct
    {
        const char* pcShot;
        int iBefore, iCurrent, iAfter;
    } akRows[] = {{"start", -1, 0, 1}, {"swiped", 0, 1, 2}, {"back", 0, 1, 2}};
    for (const auto& rk : akRows)
    {
        SCOPED_TRACE(rk.pcShot);
        const KorvanelTest::CFrame& rkShot = kRun.Frame(rk.pcShot);
        ASSERT_EQ(320u, rkShot.uiWidth);
        EXPECT_EQ(rkShot.Pixel(70, 40), Shown(rk.iCurrent));
        EXPECT_EQ(0u, rkShot.CountOtherThan(Shown(rk.iCurrent), 21, 16, 119, 64));
        EXPECT_EQ(rkShot.Pixel(15, 40), rk.iBefore < 0 ? uiScreen : Shown(rk.iBefore));
        EXPECT_EQ(rkShot.Pixel(125, 40), Shown(rk.iAfter));
        EXPECT_EQ(rkShot.Pixel(135, 40), uiScreen);
        EXPECT_EQ(rkShot.Pixel(70, 12), uiScreen);
    }
    // The carousel's front card in the middle at the bottom of its circle.
    const struct
    {
        const char* pcShot;
        int iFront;
    } akFronts[] = {{"start", 4}, {"value", 6}, {"key", 7}};
    for (const auto& rk : akFronts)
    {
        SCOPED_TRACE(rk.pcShot);
        const KorvanelTest::CFrame& rkShot = kRun.Frame(rk.pcShot);
        EXPECT_EQ(rkShot.Pixel(160, 200), Shown(rk.iFront));
        EXPECT_EQ(0u, rkShot.CountOtherThan(Shown(rk.iFront), 125, 180, 195, 220));
    }
}
