// Dialog transitions in the running desktop program: two dialogs written
// with the XML writer, switched by a cross-fade and then back by a push
// through the main loop, drawn by the Zelm wrapper into RGB565. Half-way
// through the cross-fade each pixel is the source and then the destination
// laid over the background at the effect's alpha (computed here); half-way
// through the push the two dialogs sit side by side; a dissolve spreads the
// destination from the top-left corner; at each end only the destination
// shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "CustomExtensionFactory.h"
#include "GUICommandHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITransitionBase.h"
#include "GUITransitionCmd.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

const int ciTransitionRunPanelClassID = 1001;
const unsigned int cuiWidth = 160;
const unsigned int cuiHeight = 120;

// Colours every RGB565 screen shows exactly.
const uint32_t cuiTransitionRunBackground = 0xFF00FF00u;
const uint32_t cuiTransitionRunRed = 0xFFFF0000u;
const uint32_t cuiWhite = 0xFFFFFFFFu;
const uint32_t cuiTransitionRunBlue = 0xFF0000FFu;
const uint32_t cuiYellow = 0xFFFFFF00u;

/// A composite that fills its area with its colour (streamed as "Colour").
class CColourPanel : public CGUICompositeObject
{
public:
    CColourPanel() {}
    CColourPanel(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iID, uint32_t uiColour)
        : CGUICompositeObject(pkParent, x, y, w, h, static_cast<ObjectHandle_t>(iID)), m_uiColour(uiColour)
    {
    }
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciTransitionRunPanelClassID, 1);
        CGUICompositeObject::WriteToStream(false);
        CGUIStreamWriter::GetInstance().WriteHex(m_uiColour, "Colour");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        CGUICompositeObject::ReadFromStream();
        m_uiColour = CGUIStreamReader::GetInstance().ReadHex("Colour");
    }
    bool DoDraw() override
    {
        CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkWrap.SetForegroundColor(m_uiColour);
        rkWrap.FilledRect(GetAbsRect());
        return true;
    }

private:
    uint32_t m_uiColour = 0;
};

CGUIObject* NewPanel()
{
    return new CColourPanel();
}

/// Dialog 1: red with a white box at (20, 20) - (60, 50).
CGUIObject* FirstDialog()
{
    CColourPanel* pkDialog = new CColourPanel(nullptr, 0, 0, cuiWidth, cuiHeight, 1, cuiTransitionRunRed);
    new CColourPanel(pkDialog, 20, 20, 40, 30, 11, cuiWhite);
    return pkDialog;
}

/// Dialog 2: blue with a yellow box at (40, 40) - (100, 90).
CGUIObject* SecondDialog()
{
    CColourPanel* pkDialog = new CColourPanel(nullptr, 0, 0, cuiWidth, cuiHeight, 2, cuiTransitionRunBlue);
    new CColourPanel(pkDialog, 40, 40, 60, 50, 21, cuiYellow);
    return pkDialog;
}

uint32_t FirstAt(int x, int y)
{
    return (x >= 20 && x < 60 && y >= 20 && y < 50) ? cuiWhite : cuiTransitionRunRed;
}

uint32_t SecondAt(int x, int y)
{
    return (x >= 40 && x < 100 && y >= 40 && y < 90) ? cuiYellow : cuiTransitionRunBlue;
}

/// A colour in the units of the RGB565 channels (0 to 31, 63, 31).
struct Channels
{
    int r, g, b;
};

Channels Split565(uint32_t uiColour)
{
    return {static_cast<int>(std::lround(((uiColour >> 16) & 0xFF) * 31 / 255.0)),
            static_cast<int>(std::lround(((uiColour >> 8) & 0xFF) * 63 / 255.0)),
            static_cast<int>(std::lround((uiColour & 0xFF) * 31 / 255.0))};
}

/// uiOver laid on kUnder at the alpha (0 to 255), as the screen stores it:
/// each channel rounded to its 5 or 6 bits.
Channels Over(const Channels& kUnder, uint32_t uiOver, int iAlpha)
{
    const Channels o = Split565(uiOver);
    const double a = iAlpha / 255.0;
    auto kMix = [a](int iOver, int iUnder) { return static_cast<int>(std::lround(iOver * a + iUnder * (1 - a))); };
    return {kMix(o.r, kUnder.r), kMix(o.g, kUnder.g), kMix(o.b, kUnder.b)};
}

/// Whether the shown pixel (8 bits per channel, widened from RGB565) is the
/// expected colour within 1 in each RGB565 channel.
::testing::AssertionResult Near565(uint32_t uiShown, const Channels& kExpected)
{
    const Channels kSeen = {static_cast<int>((uiShown >> 19) & 31), static_cast<int>((uiShown >> 10) & 63),
                            static_cast<int>((uiShown >> 3) & 31)};
    if (std::abs(kSeen.r - kExpected.r) > 1 || std::abs(kSeen.g - kExpected.g) > 1 ||
        std::abs(kSeen.b - kExpected.b) > 1)
    {
        return ::testing::AssertionFailure() << "shown " << kSeen.r << ' ' << kSeen.g << ' ' << kSeen.b
                                             << ", expected " << kExpected.r << ' ' << kExpected.g << ' '
                                             << kExpected.b;
    }
    return ::testing::AssertionSuccess();
}

/// Holds the command's running effect where it is (its timer entry taken
/// away), so that a screenshot shows the step whose progress is returned.
float Freeze(const CGUICommandPtr& pkCommand)
{
    CGUITransitionBase* pkEffect = static_cast<CGUITransitionCmd&>(*pkCommand).GetTransition();
    if (pkEffect == nullptr)
    {
        return -1.0f;
    }
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(pkEffect);
    return pkEffect->GetElapsed() / static_cast<float>(pkEffect->GetTransitionTime());
}

void Resume(const CGUICommandPtr& pkCommand)
{
    CGUITransitionBase* pkEffect = static_cast<CGUITransitionCmd&>(*pkCommand).GetTransition();
    if (pkEffect != nullptr)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(pkEffect->GetStepInterval(), pkEffect);
    }
}

/// Pixels of the frame that differ from what kColourAt gives.
unsigned int Mismatches(const KorvanelTest::CFrame& rkFrame, uint32_t (*pfnColourAt)(int, int))
{
    unsigned int uiCount = 0;
    for (int y = 0; y < static_cast<int>(cuiHeight); ++y)
    {
        for (int x = 0; x < static_cast<int>(cuiWidth); ++x)
        {
            uiCount += rkFrame.Pixel(x, y) != KorvanelTest::ShownColor(pfnColourAt(x, y)) ? 1u : 0u;
        }
    }
    return uiCount;
}

} // namespace

TEST(TransitionRun, CrossFadeAndPushBetweenTwoWrittenDialogs)
{
    CustomExtensionFactory* pkFactory = CustomExtensionFactory::GetInstance();
    pkFactory->RegisterControl(ControlDescriptor(ciTransitionRunPanelClassID, "CColourPanel", &NewPanel));
    KorvanelTest::CDialogRun kRun(cuiWidth, cuiHeight);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiTransitionRunBackground;
    kRun.Configuration().kDialog = "First";
    ASSERT_TRUE(kRun.WriteDialog(&FirstDialog, "First"));
    ASSERT_TRUE(kRun.WriteDialog(&SecondDialog, "Second"));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager&) {}));

    typedef CGUITransitionCmd Cmd;
    CGUICommandPtr pkBlend(new Cmd(Cmd::BLEND_ONLY, static_cast<ObjectHandle_t>(1), Zov_String("Second"), 1024));
    CGUICommandPtr pkPush(new Cmd(Cmd::PUSH_FROM_LEFT, static_cast<ObjectHandle_t>(2), Zov_String("First"), 1024));
    CGUICommandPtr pkDissolve(new Cmd(Cmd::DISSOLVE, static_cast<ObjectHandle_t>(1), Zov_String("Second"), 1000));
    float vBlend = -1.0f;
    float vPush = -1.0f;
    float vPushedX = -1.0f;
    bool bInputBlocked = false;
    bool bInputBack = false;
    float vDissolve = -1.0f;
    kRun.Wait(50)
        .Capture("first")
        .Do([&] { GETCMDHDL.Execute(pkBlend); })
        .Wait(520)
        .Do([&] {
            vBlend = Freeze(pkBlend);
            bInputBlocked = CGUIComponentManager::GetInstance().GetEventHandler().GetDisableEventHandling();
        })
        .Capture("blend")
        .Do([&] { Resume(pkBlend); })
        .Wait(1000)
        .Capture("second")
        .Do([&] { GETCMDHDL.Execute(pkPush); })
        .Wait(520)
        .Do([&] {
            vPush = Freeze(pkPush);
            CGUIObject* pkSecond = CGUI::GetInstance().GetObjectByID(static_cast<ObjectHandle_t>(2), false);
            vPushedX = pkSecond != nullptr ? pkSecond->GetRelXPos() : -1.0f;
        })
        .Capture("push")
        .Do([&] { Resume(pkPush); })
        .Wait(1000)
        .Capture("first again")
        .Do([&] { bInputBack = !CGUIComponentManager::GetInstance().GetEventHandler().GetDisableEventHandling(); })
        .Do([&] { GETCMDHDL.Execute(pkDissolve); })
        .Wait(300)
        .Do([&] { vDissolve = Freeze(pkDissolve); })
        .Capture("dissolve")
        .Do([&] { Resume(pkDissolve); })
        .Wait(1000)
        .Capture("dissolved");
    TestSupport::CTraceCapture kTrace;
    const int iStatus = kRun.Run();
    pkFactory->UnregisterControl(ciTransitionRunPanelClassID);
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, iStatus);
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    EXPECT_EQ(Mismatches(kRun.Frame("first"), &FirstAt), 0u);

    // Half-way through the cross-fade (the step nearest to 0.5 gives the
    // alpha 127 to both): the snapshots over the background, source first.
    EXPECT_NEAR(vBlend, 0.5f, 16.0f / 1024.0f);
    EXPECT_TRUE(bInputBlocked);
    const int iSourceAlpha = static_cast<int>(255.0f - 255.0f * vBlend);
    const int iDestAlpha = static_cast<int>(255.0f * vBlend);
    EXPECT_EQ(iSourceAlpha, 127);
    EXPECT_EQ(iDestAlpha, 127);
    const KorvanelTest::CFrame& rkBlend = kRun.Frame("blend");
    ASSERT_EQ(rkBlend.uiWidth, cuiWidth);
    const int aaiPoints[][2] = {{5, 5}, {25, 25}, {45, 45}, {90, 80}, {150, 110}};
    for (const auto& rkPoint : aaiPoints)
    {
        const int x = rkPoint[0], y = rkPoint[1];
        const Channels kExpected =
            Over(Over(Split565(cuiTransitionRunBackground), FirstAt(x, y), iSourceAlpha), SecondAt(x, y), iDestAlpha);
        EXPECT_TRUE(Near565(rkBlend.Pixel(x, y), kExpected)) << x << ',' << y;
    }
    EXPECT_EQ(Mismatches(kRun.Frame("second"), &SecondAt), 0u) << "only the destination at the end";

    // Half-way through the push the first dialog comes in from the left and
    // pushes the second out to the right.
    EXPECT_NEAR(vPush, 0.5f, 16.0f / 1024.0f);
    EXPECT_NEAR(vPushedX, vPush * cuiWidth, 0.01f);
    const KorvanelTest::CFrame& rkPush = kRun.Frame("push");
    ASSERT_EQ(rkPush.uiWidth, cuiWidth);
    // The dialogs stand at a fraction of a pixel: each edge may fall on
    // either side of it.
    auto kShownAt = [](int x, int y, int iOffset) {
        return KorvanelTest::ShownColor(x < iOffset ? FirstAt(x - iOffset + static_cast<int>(cuiWidth), y)
                                                    : SecondAt(x - iOffset, y));
    };
    const int iLow = static_cast<int>(std::floor(vPushedX));
    const int iHigh = static_cast<int>(std::ceil(vPushedX));
    unsigned int uiWrong = 0;
    for (int y = 0; y < static_cast<int>(cuiHeight); ++y)
    {
        for (int x = 0; x < static_cast<int>(cuiWidth); ++x)
        {
            const uint32_t uiPixel = rkPush.Pixel(x, y);
            uiWrong += (uiPixel != kShownAt(x, y, iLow) && uiPixel != kShownAt(x, y, iHigh)) ? 1u : 0u;
        }
    }
    EXPECT_EQ(uiWrong, 0u);
    EXPECT_EQ(Mismatches(kRun.Frame("first again"), &FirstAt), 0u);
    EXPECT_TRUE(bInputBack);

    // The dissolve, both dialogs parked far off the screen while it runs:
    // the second dialog spreads from the top-left corner over the first in
    // tiles of 16 x 12, the rest of the screen keeps the first one's pixels.
    EXPECT_GT(vDissolve, 0.2f);
    EXPECT_LT(vDissolve, 0.5f);
    const KorvanelTest::CFrame& rkDissolve = kRun.Frame("dissolve");
    ASSERT_EQ(rkDissolve.uiWidth, cuiWidth);
    EXPECT_EQ(rkDissolve.Pixel(8, 6), KorvanelTest::ShownColor(SecondAt(8, 6)));
    EXPECT_EQ(rkDissolve.Pixel(24, 6), KorvanelTest::ShownColor(SecondAt(24, 6)));
    EXPECT_EQ(rkDissolve.Pixel(152, 114), KorvanelTest::ShownColor(FirstAt(152, 114)));
    EXPECT_EQ(rkDissolve.Pixel(110, 80), KorvanelTest::ShownColor(FirstAt(110, 80)));
    EXPECT_EQ(Mismatches(kRun.Frame("dissolved"), &SecondAt), 0u);
}
