// A number wheel in the running desktop program: the runtime loads a dialog
// the test wrote with the XML writer, a data-pool entry is bound to the
// wheel, a scripted drag flicks it on, and after the animation the wheel
// rests on another entry, centred and drawn in its own colour, and the
// data pool holds that entry's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GUI.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUITestIDs.h"
#include "GUIValue.h"
#include "GUIWheel.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

const char* const cpcRunWheelSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunWheelScreen = 0xFF202020u;
const unsigned int cuiEntry = 0xFFFFFFFFu;
const unsigned int cuiCurrent = 0xFFFF0000u;

using TestSupport::Handle;

CGUIObject* WheelDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 120, Handle(1));
    CGUIWheel* pkWheel = new CGUIWheel(pkDialog, 10, 40, 300, 40, Handle(2));
    pkWheel->SetMinValue(0);
    pkWheel->SetMaxValue(9);
    pkWheel->SetStepSize(1);
    pkWheel->SetFocussedValue(Zov_String("5"));
    pkWheel->SetDefaultNodeSize(60, 40);
    pkWheel->SetEntriesColor(cuiEntry);
    pkWheel->SetFocussedEntryColor(cuiCurrent);
    pkWheel->SetEntriesFont(static_cast<FontResource_t>(1));
    pkWheel->SetFocussedEntryFont(static_cast<FontResource_t>(1));
    return pkDialog;
}

CGUIWheel* Wheel()
{
    return dynamic_cast<CGUIWheel*>(CGUI::GetInstance().GetObjectByID(Handle(2), false));
}

/// The horizontal extent [x0, x1) of the pixels of the colour in the rows
/// [y0, y1); x0 = x1 = 0 when there are none.
std::pair<int, int> ColourSpan(const KorvanelTest::CFrame& rkFrame, uint32_t uiColor, int iY0, int iY1)
{
    int iX0 = 0, iX1 = 0;
    bool bAny = false;
    for (int y = iY0; y < iY1; ++y)
    {
        for (int x = 0; x < static_cast<int>(rkFrame.uiWidth); ++x)
        {
            if (rkFrame.Pixel(x, y) != uiColor) continue;
            iX0 = bAny ? std::min(iX0, x) : x;
            iX1 = bAny ? std::max(iX1, x + 1) : x + 1;
            bAny = true;
        }
    }
    return {iX0, iX1};
}

} // namespace

TEST(KorvanelWheelRun, ADragAndFlickSnapsToAnEntryWhoseTextTheDataPoolHolds)
{
    KorvanelTest::CDialogRun kRun(320, 120);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunWheelScreen;
    ASSERT_TRUE(kRun.WriteDialog(&WheelDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        rkResources.RegisterFontResource(Zov_String(cpcRunWheelSans), static_cast<FontResource_t>(1), 16,
                                         CFntWrap::FNT_NORMAL, false);
    }));

    DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(0);
    std::string kStart, kEnd, kPool, kStartPool;
    float vEndOffset = -1.0f;
    bool bAnimating = true;
    kRun.Wait(50)
        .Do([&] {
            // The entry starts with the wheel's text, so binding moves nothing.
            eEntry = CGUIDataPool::RegisterDynamicDataPoolResource();
            CGUIDataPool::Set(eEntry, CGUIValue(Zov_String("5"), CGUIValue::ZOV_STRING));
            if (Wheel() != nullptr)
            {
                CGUIDataPool::Register(eEntry, Wheel());
                kStart = TestSupport::ToStd(Wheel()->GetCurrentValue());
            }
        })
        .Wait(50)
        .Capture("start")
        .Do([&] {
            CGUIValue kValue;
            CGUIDataPool::Get(eEntry, kValue);
            kStartPool = TestSupport::ToStd(kValue.ToString());
        })
        // 40 pixels to the left in 40 ms, let go while moving.
        .Down(160, 60)
        .Wait(20)
        .Move(140, 60)
        .Wait(20)
        .Move(120, 60)
        .Up(120, 60)
        .Wait(1800)
        .Do([&] {
            CGUIWheel* pkWheel = Wheel();
            if (pkWheel == nullptr) return;
            kEnd = TestSupport::ToStd(pkWheel->GetCurrentValue());
            vEndOffset = pkWheel->GetCurrentScrollPosForCurrentDirection();
            bAnimating = pkWheel->IsAnimating();
            CGUIValue kValue;
            CGUIDataPool::Get(eEntry, kValue);
            kPool = TestSupport::ToStd(kValue.ToString());
        })
        .Wait(50)
        .Capture("end");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    EXPECT_EQ(kStart, "5");
    EXPECT_EQ(kStartPool, "5");
    EXPECT_FALSE(bAnimating) << "the animation has ended";
    EXPECT_NEAR(vEndOffset, 30.0f, 1e-3) << "the entry rests centred";
    EXPECT_NE(kEnd, "5") << "the flick carried the wheel on";
    EXPECT_EQ(kPool, kEnd) << "the data pool holds the current entry's text";

    // In both screenshots the current entry's text is the only red ink, in
    // the middle of the wheel; the other entries are white.
    const uint32_t uiRed = KorvanelTest::ShownColor(cuiCurrent);
    const uint32_t uiWhite = KorvanelTest::ShownColor(cuiEntry);
    for (const char* pcShot : {"start", "end"})
    {
        const KorvanelTest::CFrame& rkFrame = kRun.Frame(pcShot);
        ASSERT_EQ(320u, rkFrame.uiWidth) << pcShot;
        const std::pair<int, int> kRed = ColourSpan(rkFrame, uiRed, 0, 120);
        EXPECT_GT(kRed.second - kRed.first, 4) << pcShot;
        EXPECT_NEAR((kRed.first + kRed.second) / 2.0, 160.0, 3.0) << pcShot;
        EXPECT_GE(kRed.first, 130) << pcShot;
        EXPECT_LE(kRed.second, 190) << pcShot;
        const std::pair<int, int> kWhite = ColourSpan(rkFrame, uiWhite, 40, 80);
        EXPECT_LT(kWhite.first, 100) << pcShot;
        EXPECT_GT(kWhite.second, 220) << pcShot;
        // Nothing above or below the wheel, nor beside it.
        const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunWheelScreen);
        EXPECT_EQ(0u, rkFrame.CountOtherThan(uiScreen, 0, 0, 320, 40)) << pcShot;
        EXPECT_EQ(0u, rkFrame.CountOtherThan(uiScreen, 0, 80, 320, 120)) << pcShot;
        EXPECT_EQ(0u, rkFrame.CountOtherThan(uiScreen, 0, 40, 10, 80)) << pcShot;
        EXPECT_EQ(0u, rkFrame.CountOtherThan(uiScreen, 310, 40, 320, 80)) << pcShot;
    }
}
