// Wheel scrolling and snapping: where the entries lie, the pixel model as a
// property over random positions, dragging to the ends, flicks and their
// throw, snapping after a rest, the eased animation against the
// easing-functions package of the npm registry, notifications while the
// wheel turns, SetValue, taps through the event handler, an empty wheel,
// and a vertical wheel loaded from an XML dialog in real pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GUICompositeObject.h"
#include "GUIEventHandler.h"
#include "GUIStandardFactory.h"

#include "GUIControlTestHelpers.h"
#include "GUIInputTestSupport.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_wheel_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;

/// Entries "e0" ... "e<N-1>" in list order, entries 100 x 40, on a wheel
/// 300 x 40 (or 40 x 300 when vertical); the current entry uiCurrent
/// centred.
std::unique_ptr<CGUIWheel> NumberedWheel(unsigned int uiN, bool bCyclic, unsigned int uiCurrent,
                                         CE::Orientation_t eDirection = CE::OR_HORIZONTAL,
                                         CGUICompositeObject* pkParent = nullptr, float vX = 0, float vY = 0)
{
    const bool bHorizontal = eDirection == CE::OR_HORIZONTAL;
    std::unique_ptr<CGUIWheel> pkWheel(new CGUIWheel(pkParent, vX, vY, bHorizontal ? 300.0f : 40.0f,
                                                     bHorizontal ? 40.0f : 300.0f, static_cast<ObjectHandle_t>(3)));
    pkWheel->SetUseRange(false);
    pkWheel->SetCyclic(bCyclic);
    pkWheel->SetDefaultNodeSize(100, bHorizontal ? 40.0f : 100.0f);
    pkWheel->SetDirection(eDirection);
    std::vector<std::string> kTexts;
    for (unsigned int i = 0; i < uiN; ++i) kTexts.push_back("e" + std::to_string(i));
    AddInOrder(*pkWheel, kTexts);
    pkWheel->ScrollTo(Zov_String(("e" + std::to_string(uiCurrent)).c_str()));
    pkWheel->SetCurrentScrollPosForCurrentDirection(50.0f);
    pkWheel->SetWidth(pkWheel->GetWidth());
    return pkWheel;
}

struct Position_t
{
    int iIndex;
    int iCycle;
    float vOffset;
};

Position_t Target(const CGUIWheel& rkWheel)
{
    Position_t k;
    rkWheel.GetAnimationTarget(k.iIndex, k.iCycle, k.vOffset);
    return k;
}

#define EXPECT_POSITION(rkPos, iIndexExp, iCycleExp, vOffsetExp)                                                     \
    do                                                                                                               \
    {                                                                                                                \
        EXPECT_EQ((rkPos).iIndex, iIndexExp);                                                                        \
        EXPECT_EQ((rkPos).iCycle, iCycleExp);                                                                        \
        EXPECT_NEAR((rkPos).vOffset, vOffsetExp, 1e-3);                                                              \
    } while (0)

class WheelScroll : public CWheelTestBase
{
protected:
    /// Serves the timer in 50 ms steps until the wheel stops (at most 100).
    void RunAnimation(CGUIWheel& rkWheel)
    {
        for (int i = 0; i < 100 && rkWheel.IsAnimating(); ++i) Advance(50);
        EXPECT_FALSE(rkWheel.IsAnimating());
    }
};

TEST_F(WheelScroll, EntriesLieInListOrderAroundTheCentre)
{
    const struct
    {
        bool bCyclic;
        unsigned int uiN, uiCurrent;
        CE::Orientation_t eDirection;
        std::vector<float> kPositions;
    } akCases[] = {
        {false, 5, 2, CE::OR_HORIZONTAL, {-100, 0, 100, 200, 300}},
        {true, 5, 2, CE::OR_HORIZONTAL, {-100, 0, 100, 200, 300}},
        {false, 5, 0, CE::OR_HORIZONTAL, {100, 200, 300, 400, 500}},
        // Entries 3, 4, 0, 1, 2 from the left.
        {true, 5, 0, CE::OR_HORIZONTAL, {100, 200, 300, -100, 0}},
        {true, 5, 0, CE::OR_VERTICAL, {100, 200, 300, -100, 0}},
        {false, 5, 4, CE::OR_VERTICAL, {-300, -200, -100, 0, 100}},
        // The single entry of a cyclic wheel stays in the middle.
        {true, 1, 0, CE::OR_HORIZONTAL, {100}},
        {true, 2, 1, CE::OR_HORIZONTAL, {0, 100}},
    };
    for (const auto& rkCase : akCases)
    {
        std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(rkCase.uiN, rkCase.bCyclic, rkCase.uiCurrent,
                                                          rkCase.eDirection);
        EXPECT_EQ(EntryPositions(*pkWheel), rkCase.kPositions)
            << (rkCase.bCyclic ? "cyclic " : "") << rkCase.uiN << " entries, current " << rkCase.uiCurrent;
    }

    // The current entry has its own font and colour; the others follow a
    // bound colour property.
    std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(5, true, 2);
    pkWheel->SetEntriesColor(GUI_PROP_DEFAULT_COLOR);
    pkWheel->SetFocussedEntryColor(0xFFFF0000u);
    pkWheel->SetEntriesFont(FontID(FONT_ENTRIES));
    pkWheel->SetFocussedEntryFont(FontID(FONT_CURRENT));
    for (CGUIWheel::Iterator it = pkWheel->GetNodes().GetBegin(); it.GetNode() != nullptr; ++it)
    {
        const bool bCurrent = it->m_sNodeText == Zov_String("e2");
        EXPECT_EQ(it->m_pkGUIText->GetFont(), FontID(bCurrent ? FONT_CURRENT : FONT_ENTRIES));
        EXPECT_EQ(it->m_pkGUIText->GetTextColorStandard(), bCurrent ? 0xFFFF0000u : 0xFFADADADu);
        EXPECT_EQ(it->m_pkGUIText->GetTextColorPressed(), it->m_pkGUIText->GetTextColorStandard());
        EXPECT_EQ(it->m_pkGUIText->GetColorProperty(CGUIText::INDEX_COLOR_STANDARD).eType,
                  bCurrent ? CT_COLOR : CT_PROPERTY);
    }
}

TEST_F(WheelScroll, PixelsAndPositionsConvertBothWays)
{
    // Random wheels, random pixels (negative ones, whole periods and pixels
    // a hair below them too) and random positions.
    std::mt19937 kRandom(111);
    std::uniform_real_distribution<float> kUnit(0.0f, 1.0f);
    for (int iWheel = 0; iWheel < 40; ++iWheel)
    {
        const unsigned int uiN = 1 + kRandom() % 12;
        const bool bHorizontal = kRandom() % 2 == 0;
        const float vS = 1.0f + std::floor(kUnit(kRandom) * 150.0f) * (kRandom() % 3 == 0 ? 0.37f : 1.0f);
        CGUIWheel kWheel(nullptr, 0, 0, 300, 300, NO_HANDLE);
        kWheel.SetUseRange(false);
        kWheel.SetDirection(bHorizontal ? CE::OR_HORIZONTAL : CE::OR_VERTICAL);
        kWheel.SetDefaultNodeSize(bHorizontal ? vS : 7.0f, bHorizontal ? 7.0f : vS);
        for (unsigned int i = 0; i < uiN; ++i) kWheel.AddEntry(Zov_String(static_cast<int>(i)), false);
        ASSERT_EQ(kWheel.GetDefaultNodeSizeCurrentDirection(), vS);
        const float vP = static_cast<float>(uiN) * vS;
        std::vector<float> kPixels = {0.0f, vP, -vP, 2.0f * vP, -3.0f * vP, std::nextafter(-vP, 0.0f),
                                      std::nextafter(vP, 0.0f), -1e-6f};
        for (int i = 0; i < 30; ++i) kPixels.push_back((kUnit(kRandom) - 0.5f) * 8.0f * vP);
        for (float vPixel : kPixels)
        {
            int iIndex = -1, iCycle = 0;
            float vOffset = -1.0f;
            kWheel.PixelToIndexCycleOffset(vPixel, iIndex, iCycle, vOffset);
            SCOPED_TRACE("N " + std::to_string(uiN) + ", S " + std::to_string(vS) + ", pixel " +
                         std::to_string(vPixel));
            EXPECT_GE(iIndex, 0);
            EXPECT_LT(iIndex, static_cast<int>(uiN));
            EXPECT_GE(vOffset, 0.0f);
            EXPECT_LE(vOffset, vS);
            EXPECT_NEAR(kWheel.IndexCycleOffsetToPixel(iIndex, iCycle, vOffset), vPixel, 1e-3f * (1.0f + vP));
        }
        for (int i = 0; i < 20; ++i)
        {
            const int iIndex = static_cast<int>(kRandom() % uiN);
            const int iCycle = static_cast<int>(kRandom() % 7) - 3;
            const float vOffset = (0.01f + 0.98f * kUnit(kRandom)) * vS;
            int iIndexBack = -1, iCycleBack = 0;
            float vOffsetBack = -1.0f;
            kWheel.PixelToIndexCycleOffset(kWheel.IndexCycleOffsetToPixel(iIndex, iCycle, vOffset), iIndexBack,
                                           iCycleBack, vOffsetBack);
            EXPECT_EQ(iIndexBack, iIndex);
            EXPECT_EQ(iCycleBack, iCycle);
            EXPECT_NEAR(vOffsetBack, vOffset, 1e-3f * (1.0f + vP));
        }
    }
    // The last entry covers pixels 0 to S, the first P - S to P.
    std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(5, true, 0);
    EXPECT_EQ(pkWheel->IndexCycleOffsetToPixel(4, 0, 0), 0.0f);
    EXPECT_EQ(pkWheel->IndexCycleOffsetToPixel(0, 0, 0), 400.0f);
    EXPECT_EQ(pkWheel->IndexCycleOffsetToPixel(0, -1, 30), -70.0f);
}

TEST_F(WheelScroll, DraggingFollowsTheFingerAndANonCyclicWheelStopsAtItsEnds)
{
    const struct
    {
        bool bCyclic;
        unsigned int uiStart;
        std::vector<float> kDrags;
        unsigned int uiIndex;
        float vOffset;
    } akCases[] = {
        {false, 0, {60}, 0, 50},        // beyond the first entry: no move
        {false, 0, {40, 20}, 0, 90},    // up to the end, then no further
        {false, 4, {-60}, 4, 50},       // beyond the last entry
        {false, 2, {-100}, 3, 50},      // one entry on
        {true, 0, {60}, 4, 10},         // round to the last entry
        {true, 4, {-60}, 0, 90},        // and to the first
    };
    for (size_t c = 0; c < sizeof(akCases) / sizeof(akCases[0]); ++c)
    {
        const auto& rkCase = akCases[c];
        std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(5, rkCase.bCyclic, rkCase.uiStart);
        for (float vDrag : rkCase.kDrags) pkWheel->DoDrag(vDrag, 7, 0, 0);
        EXPECT_EQ(pkWheel->GetCurrentIndex(), rkCase.uiIndex) << "case " << c;
        EXPECT_FLOAT_EQ(pkWheel->GetCurrentScrollPosForCurrentDirection(), rkCase.vOffset) << "case " << c;
    }
    // Steps add up: three steps of -30 from entry 0 at 50 end on entry 1 at 60.
    std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(5, true, 0);
    CNotificationCapture kCapture;
    pkWheel->AddValueObserver(&kCapture);
    for (int i = 0; i < 3; ++i) pkWheel->DoDrag(-30, 0, 0, 0);
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 1u);
    EXPECT_FLOAT_EQ(pkWheel->GetCurrentScrollPosForCurrentDirection(), 60.0f);
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"e1@0,0"});
    EXPECT_EQ(EntryPositions(*pkWheel)[1], 110.0f) << "the entries follow the finger";
    pkWheel->RemoveValueObserver(&kCapture);
}

TEST_F(WheelScroll, AFlickThrowsByItsSpeedAndARestSnapsInPlace)
{
    // Cyclic, 10 entries, from entry 0 centred (pixel 950): a drag of 60
    // pixels to the left over 50 ms, released 10 ms after the last step:
    // -1200 pixels a second, thrown 0.28125 x that from pixel 890.
    std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(10, true, 0);
    pkWheel->DoButtonDown(150, 20);
    Advance(20);
    pkWheel->DoDrag(-30, 0, 120, 20);
    Advance(20);
    pkWheel->DoDrag(-30, 0, 90, 20);
    Advance(10);
    pkWheel->DoDragEnd(90, 20);
    EXPECT_EQ(WheelPixel(*pkWheel), 890.0f);
    EXPECT_POSITION(Target(*pkWheel), 4, 0, 50.0f); // 890 - 337.5 = 552.5: entry 4, centred
    EXPECT_TRUE(pkWheel->IsAnimating());
    EXPECT_EQ(pkWheel->GetEasingDurationCurrent(), 1500.0f);
    CNotificationCapture kCapture;
    pkWheel->AddValueObserver(&kCapture);
    RunAnimation(*pkWheel);
    EXPECT_EQ(kCapture.ValueTexts(), (std::vector<std::string>{"e2@0,0", "e3@0,0", "e4@0,0"}))
        << "each entry passed is current for a while";
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 4u);
    EXPECT_NEAR(pkWheel->GetCurrentScrollPosForCurrentDirection(), 50.0f, 1e-3);
    pkWheel->RemoveValueObserver(&kCapture);

    // Released after a rest of 100 ms, or in the millisecond of the press:
    // no throw, the entry under the centre snaps.
    for (unsigned int uiRest : {100u, 0u})
    {
        std::unique_ptr<CGUIWheel> pkRested = NumberedWheel(10, true, 0);
        pkRested->DoButtonDown(150, 20);
        if (uiRest != 0) Advance(10);
        pkRested->DoDrag(-70, 0, 80, 20);
        if (uiRest != 0) Advance(uiRest);
        pkRested->DoDragEnd(80, 20);
        EXPECT_POSITION(Target(*pkRested), 1, 0, 50.0f);
        RunAnimation(*pkRested);
        EXPECT_EQ(pkRested->GetCurrentIndex(), 1u) << "rest " << uiRest;
        EXPECT_NEAR(pkRested->GetCurrentScrollPosForCurrentDirection(), 50.0f, 1e-3);
    }
}

TEST_F(WheelScroll, AFlickBeyondAnEndRunsBackToTheEndEntry)
{
    const struct
    {
        unsigned int uiStart;
        float vDrag, vRelease;
        int iEnd;
    } akCases[] = {{0, 40, 300, 0}, {4, -40, -100, 4}};
    for (const auto& rkCase : akCases)
    {
        std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(5, false, rkCase.uiStart);
        pkWheel->DoButtonDown(100, 20);
        Advance(10);
        pkWheel->DoDrag(rkCase.vDrag, 0, 140, 20);
        Advance(10);
        pkWheel->DoDragEnd(rkCase.vRelease, 20);
        EXPECT_POSITION(Target(*pkWheel), rkCase.iEnd, 0, 50.0f);
        EXPECT_EQ(pkWheel->GetEasingDurationCurrent(), 750.0f) << "the back duration";
        RunAnimation(*pkWheel);
        EXPECT_EQ(static_cast<int>(pkWheel->GetCurrentIndex()), rkCase.iEnd);
        EXPECT_NEAR(pkWheel->GetCurrentScrollPosForCurrentDirection(), 50.0f, 1e-3);
    }

    // An easing that overshoots carries a non-cyclic wheel beyond its first
    // entry: the list is drawn shifted on while the first entry stays current.
    std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(7, false, 6);
    pkWheel->SetEasingNormal(CGUIEasing::EASE_OUT_BACK, 1500);
    pkWheel->ScrollToAnimated(0u);
    bool bBeyond = false;
    while (pkWheel->IsAnimating())
    {
        Advance(50);
        if (pkWheel->GetAdditionalSpace() != 0.0f)
        {
            bBeyond = true;
            EXPECT_EQ(pkWheel->GetAdditionalSpace(), 100.0f);
            EXPECT_EQ(pkWheel->GetCurrentIndex(), 0u);
            // Released out there: back to the first entry with the back easing.
            pkWheel->DoButtonDown(100, 20);
            pkWheel->DoDragEnd(100, 20);
            EXPECT_POSITION(Target(*pkWheel), 0, 0, 50.0f);
            EXPECT_EQ(pkWheel->GetEasingDurationCurrent(), 750.0f);
        }
    }
    EXPECT_TRUE(bBeyond);
    EXPECT_EQ(pkWheel->GetAdditionalSpace(), 0.0f);
    EXPECT_EQ(EntryPositions(*pkWheel)[0], 100.0f);
}

TEST_F(WheelScroll, TheAnimationEasesOutAndTakesTheShortWayRound)
{
    // Entry 0 (pixel 950) to entry 3 (pixel 650) over 1500 ms in 50 ms steps:
    // Exponential.Out of the easing-functions package (npm) at t / 1500.
    const double adExpoOut[30] = {
        0.206299474, 0.370039475, 0.500000000, 0.603149737, 0.685019738, 0.750000000, 0.801574869, 0.842509869,
        0.875000000, 0.900787434, 0.921254934, 0.937500000, 0.950393717, 0.960627467, 0.968750000, 0.975196859,
        0.980313734, 0.984375000, 0.987598429, 0.990156867, 0.992187500, 0.993799215, 0.995078433, 0.996093750,
        0.996899607, 0.997539217, 0.998046875, 0.998449804, 0.998769608, 1.00000000};
    std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(10, true, 0);
    CNotificationCapture kCapture;
    pkWheel->AddValueObserver(&kCapture);
    pkWheel->ScrollToAnimated(3u);
    for (int j = 0; j < 30; ++j)
    {
        Advance(50);
        EXPECT_NEAR(WheelPixel(*pkWheel), 950.0 - 300.0 * adExpoOut[j], 2e-3) << "at " << 50 * (j + 1) << " ms";
    }
    EXPECT_TRUE(pkWheel->IsAnimating()) << "the step past the duration ends it";
    Advance(50);
    EXPECT_FALSE(pkWheel->IsAnimating());
    EXPECT_NEAR(WheelPixel(*pkWheel), 650.0f, 1e-3);
    EXPECT_EQ(kCapture.ValueTexts(), (std::vector<std::string>{"e1@0,0", "e2@0,0", "e3@0,0"}));

    // From entry 0 to entry 9 of ten: one step back over the wrap, not nine on.
    kCapture.Clear();
    pkWheel->ScrollTo(0u);
    pkWheel->ScrollToAnimated(9u);
    EXPECT_POSITION(Target(*pkWheel), 9, 1, 50.0f);
    RunAnimation(*pkWheel);
    EXPECT_EQ(kCapture.ValueTexts(), (std::vector<std::string>{"e0@0,0", "e9@0,0"}));

    // By text: an unknown text scrolls to the first entry; ScrollTo keeps
    // the current one and centres it.
    pkWheel->ScrollToAnimated(Zov_String("none"));
    RunAnimation(*pkWheel);
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 0u);
    pkWheel->DoDrag(-20, 0, 0, 0);
    pkWheel->ScrollTo(Zov_String("none"));
    EXPECT_EQ(pkWheel->GetCurrentIndex(), 0u);
    EXPECT_EQ(pkWheel->GetCurrentScrollPosForCurrentDirection(), 50.0f);
    pkWheel->RemoveValueObserver(&kCapture);
}

TEST_F(WheelScroll, ClicksScrollToTheClickedEntry)
{
    const struct
    {
        bool bCyclic;
        unsigned int uiCurrent;
        float vX;
        int iTarget;
    } akCases[] = {
        {true, 2, 150, 2},  // the centre: the current entry
        {true, 2, 250, 3},  // one entry to the right: the next one
        {true, 2, 60, 1},
        {true, 0, 10, 4},   // left of entry 0 lies entry 4
        {false, 0, 10, 0},  // nothing lies left of the first entry
        {false, 4, 290, 4}, // nor right of the last
    };
    for (const auto& rkCase : akCases)
    {
        std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(5, rkCase.bCyclic, rkCase.uiCurrent);
        pkWheel->DoClick(rkCase.vX, 20);
        const Position_t kTarget = Target(*pkWheel);
        EXPECT_EQ(kTarget.iIndex, rkCase.iTarget) << "click at " << rkCase.vX;
        EXPECT_NEAR(kTarget.vOffset, 50.0f, 1e-3);
        if (!rkCase.bCyclic)
        {
            EXPECT_EQ(kTarget.iCycle, 0);
        }
        EXPECT_TRUE(pkWheel->IsAnimating());
    }
}

TEST_F(WheelScroll, SetValueScrollsUnlessTheUserDrags)
{
    CGUIWheel kWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
    kWheel.AdaptWheel();
    CNotificationCapture kCapture;
    kWheel.AddValueObserver(&kCapture);
    CTestDataPoolEntry kEntry(CGUIValue(4));
    kWheel.SetValue(kEntry);
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "4");
    EXPECT_EQ(kWheel.GetCurrentScrollPosForCurrentDirection(), 50.0f);
    EXPECT_FALSE(kWheel.IsAnimating());
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"4@0,0"});

    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    rkHandler.SetDraggedObject(&kWheel);
    ASSERT_EQ(rkHandler.GetDraggedObject(), &kWheel);
    EXPECT_TRUE(kWheel.SetValue(CGUIValue(-8)));
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "4") << "ignored while dragged";
    rkHandler.SetDraggedObject(nullptr);

    kWheel.SetAnimatedUpdate(true);
    kWheel.SetValue(CGUIValue(-8));
    EXPECT_TRUE(kWheel.IsAnimating());
    RunAnimation(kWheel);
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "-8");
    EXPECT_EQ(kCapture.ValueTexts().back(), "-8@0,0");
    kWheel.RemoveValueObserver(&kCapture);
}

TEST_F(WheelScroll, AnEmptyWheelIgnoresInputAndAnimation)
{
    CTraceCapture kTrace;
    CGUIWheel kWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
    kWheel.SetUseRange(false);
    kWheel.SetWidth(200);
    kWheel.DoButtonDown(10, 10);
    kWheel.DoDrag(50, 0, 60, 10);
    kWheel.DoDragEnd(60, 10);
    kWheel.DoClick(10, 10);
    kWheel.ScrollToAnimated(0u);
    kWheel.ScrollTo(0u);
    kWheel.SetValue(CGUIValue(3));
    EXPECT_FALSE(kWheel.IsAnimating());
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "");

    // Emptied while it turns: the next step ends the animation.
    std::unique_ptr<CGUIWheel> pkWheel = NumberedWheel(5, true, 0);
    pkWheel->ScrollToAnimated(3u);
    pkWheel->DeleteAllEntries();
    Advance(50);
    EXPECT_FALSE(pkWheel->IsAnimating());
    EXPECT_FALSE(kTrace.Contains("ERROR")) << "an empty wheel is no error";
}

// --- through the event handler ----------------------------------------------------------

TEST(WheelEvents, ATapSelectsTheTappedEntryAndAFlickSnaps)
{
    CInputTestEnv kEnv;
    CGUIWheel* pkWheel = NumberedWheel(5, true, 2, CE::OR_HORIZONTAL, &kEnv.Root(), 50, 50).release();
    kEnv.Layout();
    CNotificationCapture kCapture;
    pkWheel->AddValueObserver(&kCapture);
    auto fnSettle = [&] {
        for (int i = 0; i < 100 && pkWheel->IsAnimating(); ++i)
        {
            kEnv.Advance(50);
            kEnv.Idle();
        }
        ASSERT_FALSE(pkWheel->IsAnimating());
    };

    // The tap delivers the click and then the drag end; the click's
    // animation to the tapped entry runs to its end.
    kEnv.Click(300, 70);
    fnSettle();
    EXPECT_EQ(ToStd(pkWheel->GetCurrentValue()), "e3");
    EXPECT_NEAR(pkWheel->GetCurrentScrollPosForCurrentDirection(), 50.0f, 1e-3);

    // A drag to the left and a release while moving: thrown on, snapped.
    kEnv.Feed(Mouse(ET_LBUTTONDOWN, 200, 70));
    kEnv.Advance(10);
    kEnv.Feed(Mouse(ET_MOUSEMOVE, 160, 70));
    kEnv.Advance(10);
    kEnv.Feed(Mouse(ET_MOUSEMOVE, 120, 70));
    kEnv.Advance(10);
    kEnv.Feed(Mouse(ET_LBUTTONUP, 120, 70));
    fnSettle();
    EXPECT_NEAR(pkWheel->GetCurrentScrollPosForCurrentDirection(), 50.0f, 1e-3);
    EXPECT_EQ(ToStd(pkWheel->GetCurrentValue()), "e1") << "80 pixels in 30 ms, thrown 750 more: 8.3 entries on";
    EXPECT_EQ(kCapture.ValueTexts().back(), "e1@0,0");
    pkWheel->RemoveValueObserver(&kCapture);
}

// --- pixels ----------------------------------------------------------------------------

TEST(WheelPixels, AVerticalWheelFromAnXMLDialogShowsTheCentredEntryInItsColour)
{
    CPixelHarness kHarness(120, 100);
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    std::string kXML;
    {
        CGUICompositeObject kDialog(nullptr, 0, 0, 120, 100, static_cast<ObjectHandle_t>(1));
        CGUIWheel* pkWheel = new CGUIWheel(&kDialog, 10, 10, 100, 80, static_cast<ObjectHandle_t>(2));
        pkWheel->SetCyclic(false);
        pkWheel->SetMinValue(1);
        pkWheel->SetMaxValue(9);
        pkWheel->SetStepSize(1);
        pkWheel->SetFocussedValue(Zov_String("5"));
        pkWheel->SetDefaultNodeSize(100, 20);
        pkWheel->SetEntriesColor(0xFFFFFFFFu);
        pkWheel->SetFocussedEntryColor(0xFFFF0000u);
        pkWheel->SetEntriesFont(FontID(CPixelHarness::FONT_SANS));
        pkWheel->SetFocussedEntryFont(FontID(CPixelHarness::FONT_BOLD));
        pkWheel->SetDirection(CE::OR_VERTICAL);
        kXML = WriteXML(kDialog);
    }
    {
        std::unique_ptr<CGUICompositeObject> pkDialog = ReadXML(kXML, &LoadControl<CGUICompositeObject>);
        ASSERT_TRUE(pkDialog);
        CGUIWheel* pkWheel = dynamic_cast<CGUIWheel*>(pkDialog->GetChild(0));
        ASSERT_NE(pkWheel, nullptr);
        EXPECT_EQ(ToStd(pkWheel->GetCurrentValue()), "5");
        kHarness.Clear(0x000000);
        pkDialog->HandleDraw(CGUIRect(0, 0, 120, 100));
        kHarness.DumpIfFailed();

        // Entry "5" lies in rows 40 to 60, in red; "6" above and "4" below
        // in white; nothing outside the wheel.
        unsigned int uiRed = 0, uiWhite = 0, uiOther = 0;
        for (unsigned int y = 0; y < 100; ++y)
        {
            for (unsigned int x = 0; x < 120; ++x)
            {
                const uint32_t uiRGB = kHarness.PixelRGB(x, y);
                if (uiRGB == 0) continue;
                const bool bInside = x >= 10 && x < 110 && y >= 10 && y < 90;
                const bool bRed = (uiRGB & 0x00FFFF) == 0;
                const bool bCentre = y >= 40 && y < 60;
                if (bInside && bCentre && bRed) ++uiRed;
                else if (bInside && !bCentre && !bRed) ++uiWhite;
                else ++uiOther;
            }
        }
        EXPECT_GT(uiRed, 20u);
        EXPECT_GT(uiWhite, 60u);
        EXPECT_EQ(uiOther, 0u) << "ink of the wrong colour or outside the wheel";
        EXPECT_EQ(kHarness.PixelRGB(60, 5), 0u);
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

} // namespace

// The test files of a program are compiled in batches: no macro outlives its file.
#undef EXPECT_POSITION
