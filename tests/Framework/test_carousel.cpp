// Carousel: the arrangement against a table that Python's math module
// computes from the same geometry; the shorter way round; drags, the
// run-out and the front child; flow mode; keys, Increase and Decrease;
// the unscaled sizes of children that leave or are read again; streams of
// every class version, refused versions and cut streams.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUICarousel.h"
#include "GUIEvent.h"
#include "GUIStreamWriter.h"

#include "GUIControlTestHelpers.h"
#include "GUITestStreams.h"
#include "test_wheel_support.h"

namespace
{

using namespace TestSupport;

/// A carousel, its geometry and how it was turned, as the Python table
/// takes it.
struct Setup_t
{
    float vWidth, vHeight, vRadius, vTilt, vPerspective;
    bool bVertical, bFlow;
    unsigned int uiEntries;
    int iJumpTo;
    float vDrag;
    std::vector<std::pair<float, float>> kSizes;

    std::string Arguments() const
    {
        std::ostringstream kOut;
        kOut << vWidth << ' ' << vHeight << ' ' << vRadius << ' ' << vTilt << ' ' << vPerspective << ' '
             << bVertical << ' ' << bFlow << ' ' << uiEntries << ' ' << iJumpTo << ' ' << vDrag;
        for (const auto& rkSize : kSizes) kOut << ' ' << rkSize.first << ',' << rkSize.second;
        return kOut.str();
    }
};

/// One child as arranged: hidden, or size, position and depth key.
struct Placed_t
{
    bool bHidden;
    float w, h, x, y, k;
};

/// The carousel of the setup: children added, turned to iJumpTo, then
/// dragged by vDrag.
std::unique_ptr<CGUICarousel> Build(const Setup_t& rk)
{
    std::unique_ptr<CGUICarousel> pkCarousel(
        new CGUICarousel(nullptr, 0, 0, rk.vWidth, rk.vHeight, static_cast<ObjectHandle_t>(9)));
    pkCarousel->SetRadius(rk.vRadius);
    pkCarousel->SetTiltAngle(rk.vTilt);
    pkCarousel->SetPerspectiveFactor(rk.vPerspective);
    pkCarousel->SetVertical(rk.bVertical);
    pkCarousel->EnableFlowMode(rk.bFlow);
    pkCarousel->SetNumberOfFlowModeEntries(rk.uiEntries);
    for (const auto& rkSize : rk.kSizes) new CGUIObject(pkCarousel.get(), 0, 0, rkSize.first, rkSize.second, NO_HANDLE);
    pkCarousel->JumpToObject(pkCarousel->GetChild(static_cast<unsigned int>(rk.iJumpTo)));
    if (rk.vDrag != 0.0f)
    {
        pkCarousel->DoDrag(rk.bVertical ? 0.0f : rk.vDrag, rk.bVertical ? rk.vDrag : 0.0f, 0, 0);
    }
    return pkCarousel;
}

/// The arrangement of every setup computed by python3 in double precision
/// (one run); empty when python3 cannot run.
std::vector<std::vector<Placed_t>> PythonTable(const std::vector<Setup_t>& kSetups)
{
    static const char* const pcScript = R"PY(
import math, sys
DEG = 0.017453292
for arg in sys.argv[1:]:
    f = arg.split()
    W, H, r, tilt, persp = map(float, f[0:5])
    vertical, flow, entries, jump = int(f[5]), int(f[6]), int(f[7]), int(f[8])
    drag = float(f[9])
    sizes = [tuple(map(float, s.split(','))) for s in f[10:]]
    n = len(sizes)
    steps = entries if flow else n
    D = 360.0 / steps if steps else 0.0
    rot, sel = -(D * jump), jump
    if drag != 0 and r != 0:
        turn = 180.0 / (2 * r / drag)
        if flow and ((sel == 0 and drag > 0) or (sel == n - 1 and drag < 0)):
            rot += turn * 0.2
        else:
            rot += turn
            if rot > 180: rot -= 360
            if rot < -180: rot += 360
    t = min(max(tilt, 0.0), 180.0) * DEG
    sT, cT = math.sin(t), math.cos(t)
    cx, cy = W / 2, H / 2
    for i, (w0, h0) in enumerate(sizes):
        if flow and abs(sel - i) > entries // 4 + 1:
            print('hidden')
            continue
        a = (rot + i * D) * DEG
        k = math.cos(a)
        s = 1 + persp * sT * k
        w, h = s * w0, s * h0
        if vertical:
            x, y = cx + r * k * cT - w / 2, cy - h / 2 + r * math.sin(a)
        else:
            x, y = cx - w / 2 + r * math.sin(a), cy + r * k * cT - h / 2
        print('%.9f %.9f %.9f %.9f %.9f' % (w, h, x, y, k))
    print('|')
)PY";
    const std::string kPath = "/tmp/ondrivel_carousel_" + std::to_string(getpid()) + ".py";
    {
        std::ofstream kOut(kPath);
        kOut << pcScript;
    }
    std::string kCommand = "python3 " + kPath;
    for (const Setup_t& rkSetup : kSetups) kCommand += " '" + rkSetup.Arguments() + "'";
    std::vector<std::vector<Placed_t>> kTable(1);
    FILE* pkPipe = popen(kCommand.c_str(), "r");
    if (pkPipe != nullptr)
    {
        char acLine[256];
        while (std::fgets(acLine, sizeof(acLine), pkPipe) != nullptr)
        {
            const std::string kLine(acLine);
            if (kLine.compare(0, 1, "|") == 0)
            {
                kTable.push_back({});
                continue;
            }
            Placed_t k = {kLine.compare(0, 6, "hidden") == 0, 0, 0, 0, 0, 0};
            if (!k.bHidden) std::istringstream(kLine) >> k.w >> k.h >> k.x >> k.y >> k.k;
            kTable.back().push_back(k);
        }
        pclose(pkPipe);
    }
    std::remove(kPath.c_str());
    kTable.pop_back();
    if (kTable.size() != kSetups.size()) kTable.clear();
    return kTable;
}

/// The indices of the visible children in draw order (last drawn last).
std::vector<int> VisibleDrawOrder(const CGUICarousel& rkCarousel)
{
    std::vector<int> kOrder;
    for (ListNode<CGUIObject*>* pkNode = rkCarousel.GetDrawOrderList().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (!pkNode->m_tValue->IsInvisible()) kOrder.push_back(rkCarousel.GetIndexOfChild(pkNode->m_tValue));
    }
    return kOrder;
}

/// Four children of 100 x 50 in a horizontal 400 x 300 carousel, radius
/// 100, tilted by 90 degrees, perspective 0.5.
Setup_t FourCards(float vTilt = 90.0f)
{
    return {400, 300, 100, vTilt, 0.5f, false, false, 0, 0, 0, {{100, 50}, {100, 50}, {100, 50}, {100, 50}}};
}

class Carousel : public CWheelTestBase
{
protected:
    /// Serves the timer in steps of uiMs until the carousel stops (at most 400).
    void Run(CGUICarousel& rkCarousel, unsigned int uiMs, std::vector<float>* pkRotations = nullptr)
    {
        for (int i = 0; i < 400 && rkCarousel.IsAnimating(); ++i)
        {
            Advance(uiMs);
            if (pkRotations) pkRotations->push_back(rkCarousel.GetRotationAngle());
        }
        EXPECT_FALSE(rkCarousel.IsAnimating());
    }
};

TEST_F(Carousel, ChildrenLieOnTheTiltedCircleAsPythonComputesIt)
{
    // The four cards by hand: the front card grows by half, the back one
    // shrinks by half, the two at the sides keep their size.
    std::unique_ptr<CGUICarousel> pkCarousel = Build(FourCards());
    const float akExpected[4][4] = {{125, 112.5f, 150, 75}, {250, 125, 100, 50}, {175, 137.5f, 50, 25},
                                    {50, 125, 100, 50}};
    for (unsigned int i = 0; i < 4; ++i)
    {
        const CGUIObject* pkChild = pkCarousel->GetChild(i);
        EXPECT_NEAR(pkChild->GetRelXPos(), akExpected[i][0], 1e-3) << "child " << i;
        EXPECT_NEAR(pkChild->GetRelYPos(), akExpected[i][1], 1e-3) << "child " << i;
        EXPECT_NEAR(pkChild->GetWidth(), akExpected[i][2], 1e-3) << "child " << i;
        EXPECT_NEAR(pkChild->GetHeight(), akExpected[i][3], 1e-3) << "child " << i;
    }
    EXPECT_EQ(VisibleDrawOrder(*pkCarousel).back(), 0) << "the front card is drawn last";
    EXPECT_EQ(VisibleDrawOrder(*pkCarousel).front(), 2);

    const std::vector<Setup_t> kSetups = {
        FourCards(),
        // Untilted: unscaled, on a circle seen from above.
        FourCards(0.0f),
        {400, 300, 120, 30, 0.4f, false, false, 0, 2, 17, {{80, 60}, {60, 40}, {100, 70}, {50, 50}, {90, 30}}},
        {300, 400, 90, 150, 0.8f, true, false, 0, 4, -23, {{50, 50}, {60, 30}, {70, 40}, {40, 80}, {90, 20}, {30, 30}}},
        // Flow mode: 8 entries of 45 degrees, selection 5 of 12; indices
        // below 2 and above 8 are hidden.
        {500, 300, 150, 60, 0.5f, false, true, 8, 5, 0,
         std::vector<std::pair<float, float>>(12, std::pair<float, float>(40, 30))},
        // Dragged at the end of a flow: a fifth of the turn.
        {500, 300, 100, 60, 0.5f, false, true, 8, 0, 10, std::vector<std::pair<float, float>>(5, {40, 30})},
    };
    const std::vector<std::vector<Placed_t>> kTable = PythonTable(kSetups);
    if (kTable.empty()) GTEST_SKIP() << "python3 is not available";
    for (size_t s = 0; s < kSetups.size(); ++s)
    {
        SCOPED_TRACE("setup " + std::to_string(s));
        pkCarousel = Build(kSetups[s]);
        ASSERT_EQ(kTable[s].size(), pkCarousel->GetNumberOfChildren());
        for (unsigned int i = 0; i < kTable[s].size(); ++i)
        {
            const Placed_t& rk = kTable[s][i];
            const CGUIObject* pkChild = pkCarousel->GetChild(i);
            ASSERT_EQ(pkChild->IsInvisible(), rk.bHidden) << "child " << i;
            if (rk.bHidden) continue;
            EXPECT_NEAR(pkChild->GetWidth(), rk.w, 1e-3) << "child " << i;
            EXPECT_NEAR(pkChild->GetHeight(), rk.h, 1e-3) << "child " << i;
            EXPECT_NEAR(pkChild->GetRelXPos(), rk.x, 1e-3) << "child " << i;
            EXPECT_NEAR(pkChild->GetRelYPos(), rk.y, 1e-3) << "child " << i;
        }
        // Drawn from the back to the front: ascending depth.
        const std::vector<int> kOrder = VisibleDrawOrder(*pkCarousel);
        for (size_t j = 1; j < kOrder.size(); ++j)
        {
            EXPECT_LE(kTable[s][kOrder[j - 1]].k, kTable[s][kOrder[j]].k + 1e-6) << "draw order " << j;
        }
    }
}

TEST_F(Carousel, TurnsTheShorterWayRound)
{
    // 36 children of 10 degrees; a drag of half a turn brings the
    // rotation from -10 to 170.
    std::unique_ptr<CGUICarousel> pkCarousel =
        Build({400, 300, 100, 0, 0.5f, false, false, 0, 1, -200, std::vector<std::pair<float, float>>(36, {10, 10})});
    ASSERT_EQ(pkCarousel->GetRotationAngle(), 170.0f);
    EXPECT_EQ(pkCarousel->GetSelectedIndex(), 19) << "the front child";
    pkCarousel->RotateToObject(pkCarousel->GetChild(17));
    EXPECT_EQ(pkCarousel->GetTargetAngle(), -170.0f);
    EXPECT_EQ(pkCarousel->GetRotationAngle(), -190.0f) << "a whole turn back first";
    std::vector<float> kRotations;
    Run(*pkCarousel, CGUICarousel::EASING_INTERVAL, &kRotations);
    ASSERT_FALSE(kRotations.empty());
    for (size_t i = 1; i < kRotations.size(); ++i) EXPECT_GT(kRotations[i], kRotations[i - 1]);
    EXPECT_NEAR(kRotations[0], -188.0f, 1e-4) << "a tenth of the way per step";
    EXPECT_NEAR(kRotations.back(), -170.0f, 0.1f);
    EXPECT_EQ(pkCarousel->GetSelectedIndex(), 17);
}

TEST_F(Carousel, DragsTurnByTheirLengthOverTheRadius)
{
    const struct
    {
        bool bVertical, bFlow;
        int iFrom;
        float vDeltaX, vDeltaY, vTurn;
    } akCases[] = {
        {false, false, 0, 10, 5, 9},
        {true, false, 0, 10, 5, 4.5f},
        {false, false, 0, -10, 0, -9},
        // At an end of a flow, outward: a fifth.
        {false, true, 0, 10, 0, 1.8f},
        {false, true, 0, -10, 0, -9},
        {false, true, 3, -10, 0, -1.8f},
    };
    for (const auto& rkCase : akCases)
    {
        Setup_t kSetup = FourCards();
        kSetup.bVertical = rkCase.bVertical;
        kSetup.bFlow = rkCase.bFlow;
        kSetup.uiEntries = 4;
        kSetup.iJumpTo = rkCase.iFrom;
        std::unique_ptr<CGUICarousel> pkCarousel = Build(kSetup);
        const float vBefore = pkCarousel->GetRotationAngle();
        EXPECT_TRUE(pkCarousel->DoDrag(rkCase.vDeltaX, rkCase.vDeltaY, 0, 0));
        EXPECT_NEAR(pkCarousel->GetRotationAngle() - vBefore, rkCase.vTurn, 1e-4)
            << rkCase.bVertical << rkCase.bFlow << rkCase.iFrom << " " << rkCase.vDeltaX;
    }

    // A radius of next to nothing turns far, never to infinity, and the
    // turn to a child afterwards still takes the short way.
    std::unique_ptr<CGUICarousel> pkCarousel = Build(FourCards());
    pkCarousel->SetRadius(1e-30f);
    pkCarousel->DoDrag(10, 0, 0, 0);
    pkCarousel->DoDrag(1e30f, 0, 0, 0);
    EXPECT_TRUE(std::isfinite(pkCarousel->GetRotationAngle()));
    pkCarousel->RotateToObject(pkCarousel->GetChild(1));
    EXPECT_LE(std::fabs(pkCarousel->GetRotationAngle() - pkCarousel->GetTargetAngle()), 180.0f);
}

TEST_F(Carousel, TheRunOutSettlesOnTheFrontChild)
{
    std::unique_ptr<CGUICarousel> pkCarousel = Build(FourCards());
    CNotificationCapture kCapture;
    pkCarousel->AddValueObserver(&kCapture);
    // Three drags of 54 degrees; the run-out goes on twice the averaged
    // speed, past child 3's angle, and then settles on it.
    for (int i = 0; i < 3; ++i) pkCarousel->DoDrag(-60, 0, 0, 0);
    EXPECT_NEAR(pkCarousel->GetRotationAngle(), -162.0f, 1e-4);
    EXPECT_EQ(pkCarousel->GetSelectedIndex(), 2);
    EXPECT_TRUE(pkCarousel->DoDragEnd(0, 0));
    EXPECT_NEAR(pkCarousel->GetTargetAngle(), -267.0f, 1e-4);
    Run(*pkCarousel, CGUICarousel::RUNOUT_INTERVAL);
    EXPECT_EQ(pkCarousel->GetSelectedIndex(), 3);
    EXPECT_NEAR(pkCarousel->GetRotationAngle(), -270.0f, 0.1f);
    EXPECT_EQ(VisibleDrawOrder(*pkCarousel).back(), 3);
    EXPECT_EQ(kCapture.ValueTexts(), (std::vector<std::string>{"1@0,0", "2@0,0", "3@0,0"}));

    // Turned by value: the selection, then the value itself.
    kCapture.Clear();
    EXPECT_TRUE(pkCarousel->SetValue(CGUIValue(1)));
    Run(*pkCarousel, CGUICarousel::EASING_INTERVAL);
    EXPECT_NEAR(pkCarousel->GetRotationAngle(), -90.0f, 0.1f);
    EXPECT_EQ(kCapture.ValueTexts(), (std::vector<std::string>{"1@0,0", "1@0,0"}));
    // No child of that index: only the value is handed on.
    kCapture.Clear();
    pkCarousel->SetValue(CGUIValue(7));
    EXPECT_FALSE(pkCarousel->IsAnimating());
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"7@0,0"});
    pkCarousel->RemoveValueObserver(&kCapture);

    // Without children nothing is dragged, and the run-out finds no front child.
    CGUICarousel kEmpty(nullptr, 0, 0, 100, 100, NO_HANDLE);
    EXPECT_FALSE(kEmpty.DoDrag(10, 0, 0, 0));
    kEmpty.DoDragEnd(0, 0);
    Run(kEmpty, CGUICarousel::RUNOUT_INTERVAL);
    kEmpty.Increase();
    kEmpty.Decrease();
    EXPECT_EQ(kEmpty.GetSelectedObject(), nullptr);
}

TEST_F(Carousel, KeysIncreaseAndDecreaseTheSelection)
{
    const struct
    {
        bool bKeys, bVertical, bInvert, bFlow;
        int iFrom;
        GUIKeyIdentifier_t eKey;
        bool bHandled;
        int iSelected;
    } akCases[] = {
        {true, false, false, false, 1, GK_LEFT, true, 2},
        {true, false, false, false, 3, GK_LEFT, true, 0},
        {true, false, false, false, 0, GK_RIGHT, true, 3},
        {true, false, false, true, 3, GK_LEFT, true, 3},
        {true, false, false, true, 0, GK_RIGHT, true, 0},
        {true, true, false, false, 1, GK_UP, true, 2},
        {true, true, false, false, 1, GK_DOWN, true, 0},
        {true, true, false, false, 1, GK_LEFT, false, 1},
        {true, false, false, false, 1, GK_UP, false, 1},
        {true, false, true, false, 1, GK_LEFT, true, 0},
        {true, true, true, false, 1, GK_DOWN, true, 2},
        {false, false, false, false, 1, GK_LEFT, false, 1},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(&rkCase - akCases));
        Setup_t kSetup = FourCards();
        kSetup.bVertical = rkCase.bVertical;
        kSetup.bFlow = rkCase.bFlow;
        kSetup.uiEntries = 4;
        kSetup.iJumpTo = rkCase.iFrom;
        std::unique_ptr<CGUICarousel> pkCarousel = Build(kSetup);
        pkCarousel->SetRotateByCursorKeys(rkCase.bKeys);
        CGUICarousel::SetInvertInput(rkCase.bInvert);
        EXPECT_EQ(pkCarousel->DoKeyDown(rkCase.eKey, 0), rkCase.bHandled);
        CGUICarousel::SetInvertInput(false);
        EXPECT_EQ(pkCarousel->GetSelectedIndex(), rkCase.iSelected);
        // Only the selected child takes the focus, and the carousel turns to it.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pkCarousel->GetChild(i)->IsFocussable(), i == rkCase.iSelected) << i;
        if (rkCase.bHandled)
        {
            EXPECT_EQ(pkCarousel->GetTargetAngle(), -90.0f * static_cast<float>(rkCase.iSelected));
            EXPECT_TRUE(pkCarousel->IsAnimating());
        }
    }
    std::unique_ptr<CGUICarousel> pkCarousel = Build(FourCards());
    EXPECT_FALSE(pkCarousel->Increase()) << "the key goes on to the parents";
    EXPECT_FALSE(pkCarousel->Decrease());
}

TEST_F(Carousel, ChildrenThatLeaveGetTheirUnscaledSizeBack)
{
    std::unique_ptr<CGUICarousel> pkCarousel = Build(FourCards());
    pkCarousel->JumpToObject(pkCarousel->GetChild(3));
    CGUIObject* pkFront = pkCarousel->GetChild(3);
    ASSERT_NEAR(pkFront->GetWidth(), 150.0f, 1e-3);
    pkCarousel->RemoveObject(pkFront);
    std::unique_ptr<CGUIObject> pkOwned(pkFront);
    EXPECT_EQ(pkFront->GetWidth(), 100.0f);
    EXPECT_EQ(pkFront->GetHeight(), 50.0f);
    EXPECT_EQ(pkCarousel->GetSelectedIndex(), 0) << "the index beyond the children";
    EXPECT_TRUE(pkCarousel->GetChild(0)->IsFocussable());

    // A child destroyed as a child takes its entry along; the entries left
    // are those of the children.
    delete pkCarousel->GetChild(1);
    float vWidth = -1, vHeight = -1;
    EXPECT_TRUE(pkCarousel->GetOriginalSize(1, vWidth, vHeight));
    EXPECT_EQ(vWidth * 1000 + vHeight, 100050.0f);
    vWidth = -1;
    EXPECT_FALSE(pkCarousel->GetOriginalSize(2, vWidth, vHeight)) << "beyond the entries";
    EXPECT_EQ(vWidth, -1.0f);

    // Added again, it is arranged from its own size once more.
    pkCarousel->AddObject(pkOwned.release());
    EXPECT_EQ(pkCarousel->GetNumberOfChildren(), 3u);
    EXPECT_TRUE(pkCarousel->GetOriginalSize(2, vWidth, vHeight));
    EXPECT_EQ(vWidth, 100.0f);
}

class CarouselStream : public Carousel
{
protected:
    /// Every field off its default, resting on child 2.
    std::unique_ptr<CGUICarousel> Configured()
    {
        Setup_t kSetup = {360, 240, 80, 35.5f, 0.3f, true, false, 9, 2, 0, {{60, 40}, {50, 50}, {70, 30}, {40, 40}}};
        std::unique_ptr<CGUICarousel> pkCarousel = Build(kSetup);
        pkCarousel->SetRotateByCursorKeys(false);
        return pkCarousel;
    }
    void ExpectConfigured(const CGUICarousel& rk, bool bVertical = true)
    {
        EXPECT_EQ(rk.GetSelectedIndex(), 2);
        EXPECT_FALSE(rk.GetRotateByCursorKeys());
        EXPECT_EQ(rk.GetRadius(), 80.0f);
        EXPECT_EQ(rk.GetTiltAngle(), 35.5f) << "in degrees, as streamed";
        EXPECT_EQ(rk.GetNumberOfFlowModeEntries(), 9u);
        EXPECT_FALSE(rk.IsFlowMode());
        EXPECT_EQ(rk.GetPerspectiveFactor(), 0.3f);
        EXPECT_EQ(rk.IsVertical(), bVertical);
        EXPECT_EQ(rk.GetRotationAngle(), -180.0f);
        ASSERT_EQ(rk.GetNumberOfChildren(), 4u);
        float vWidth = 0, vHeight = 0;
        EXPECT_TRUE(rk.GetOriginalSize(2, vWidth, vHeight));
        EXPECT_EQ(vWidth * 1000 + vHeight, 70030.0f) << "the stream holds the unscaled sizes";
        EXPECT_TRUE(rk.GetChild(2)->IsFocussable());
        EXPECT_FALSE(rk.GetChild(0)->IsFocussable());
    }
};

TEST_F(CarouselStream, RoundTripsInEveryForm)
{
    std::unique_ptr<CGUICarousel> pkCarousel = Configured();
    const float vScaled = pkCarousel->GetChild(2)->GetWidth();
    RoundTripAllForms(*pkCarousel, [&](const CGUICarousel&, CGUICarousel& b) {
        ExpectConfigured(b);
        EXPECT_EQ(b.GetChild(2)->GetWidth(), vScaled);
    });
    EXPECT_EQ(pkCarousel->GetChild(2)->GetWidth(), vScaled) << "arranged again after writing";
}

TEST_F(CarouselStream, ACarouselWrittenMidTurnReadsBackAsWritten)
{
    // Dragged part of the way: written at rest on its selected child, as
    // reading puts it, and left turned as it was.
    std::unique_ptr<CGUICarousel> pkCarousel = Configured();
    pkCarousel->DoDrag(0, 13, 0, 0);
    const float vTurned = pkCarousel->GetRotationAngle();
    const float vChildY = pkCarousel->GetChild(1)->GetRelYPos();
    RoundTripAllForms(*pkCarousel, [&](const CGUICarousel& a, CGUICarousel& b) {
        EXPECT_EQ(b.GetSelectedIndex(), a.GetSelectedIndex());
    });
    EXPECT_EQ(pkCarousel->GetRotationAngle(), vTurned);
    EXPECT_EQ(pkCarousel->GetChild(1)->GetRelYPos(), vChildY);
}

TEST_F(CarouselStream, OlderVersionsCarryTheFieldsFirst)
{
    std::unique_ptr<CGUICarousel> pkCarousel = Configured();
    // Version 2 and 3 streams: the fields without comment tags before the
    // composite part; "Vertical" only from version 3 on.
    for (unsigned int v = 2; v <= 4; ++v)
    {
        SCOPED_TRACE("version " + std::to_string(v));
        const std::string kXML = WriteStream(XMLForm(), [&] {
            CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
            w.WriteCommentTag("GUICarousel");
            w.WriteInt(-42, "ControlClassID");
            w.WriteInt(static_cast<int>(v), "ClassVersion");
            auto fnFields = [&] {
                w.WriteInt(2, "SelectedItemIndex");
                w.WriteBool(false, "RotateByCursorKeys");
                w.WriteFloat(80, "Radius");
                w.WriteFloat(35.5f, "TiltAngle");
                w.WriteInt(9, "NumberOfEntries");
                w.WriteBool(false, "FlowMode");
                w.WriteFloat(0.3f, "PerspectiveFactor");
                if (v > 2) w.WriteBool(true, "Vertical");
            };
            // Untilted, the children have their unscaled sizes.
            pkCarousel->SetTiltAngle(0);
            if (v < 4)
            {
                fnFields();
                pkCarousel->CGUICompositeObject::WriteToStream(false);
            }
            else
            {
                pkCarousel->CGUICompositeObject::WriteToStream(false);
                w.WriteCommentTag("GUICarousel");
                fnFields();
                w.WriteCommentTag("/GUICarousel");
            }
            pkCarousel->SetTiltAngle(35.5f);
            w.WriteCommentTag("/GUICarousel");
        });
        std::unique_ptr<CGUICarousel> pkRead = ReadXML(kXML, &LoadControl<CGUICarousel>);
        ASSERT_TRUE(pkRead);
        ExpectConfigured(*pkRead, v > 2);
    }
    const std::string kXML = WriteXML(*pkCarousel);
    ExpectVersionRefused(WithClassVersion(kXML, 5), &LoadControl<CGUICarousel>, VersionRefusedTrace("GUICarousel", 4, 5));
    ExpectVersionRefused(WithClassVersion(kXML, 1), &LoadControl<CGUICarousel>,
                         VersionRefusedTrace("GUICarousel", 4, 1, 2));
    CutObjectAfterEveryElement(*pkCarousel);
}

TEST_F(CarouselStream, CopiesTakeTheSettingsButNotTheChildren)
{
    std::unique_ptr<CGUICarousel> pkCarousel = Configured();
    CGUICarousel kCopy(*pkCarousel);
    CGUICarousel kAssigned(nullptr, 0, 0, 10, 10, NO_HANDLE);
    new CGUIObject(&kAssigned, 0, 0, 5, 5, NO_HANDLE);
    kAssigned = *pkCarousel;
    pkCarousel.reset();
    for (CGUICarousel* pk : {&kCopy, &kAssigned})
    {
        EXPECT_EQ(pk->GetNumberOfChildren(), 0u);
        EXPECT_EQ(pk->GetRadius(), 80.0f);
        EXPECT_EQ(pk->GetTiltAngle(), 35.5f);
        EXPECT_TRUE(pk->IsVertical());
        EXPECT_EQ(pk->GetRotationAngle(), -180.0f);
        float vWidth = 0, vHeight = 0;
        EXPECT_FALSE(pk->GetOriginalSize(0, vWidth, vHeight)) << "the original's children are not the copy's";
        WriteXML(*pk);
    }
}

TEST_F(CarouselStream, WritingAfterReadingAgainTouchesOnlyTheNewChildren)
{
    std::unique_ptr<CGUICarousel> pkSmall = Build({300, 200, 60, 90, 0.5f, false, false, 0, 1, 0, {{30, 20}, {40, 20}}});
    const std::string kOwn = WriteStream(XMLForm(), [&] { pkSmall->WriteToStream(false); });
    std::unique_ptr<CGUICarousel> pkCarousel = Configured();
    // The four old children go; the writer must not reach their sizes.
    ReadXML(kOwn, [&] {
        pkCarousel->ReadFromStream();
        return true;
    });
    ASSERT_EQ(pkCarousel->GetNumberOfChildren(), 2u);
    float vWidth = 0, vHeight = 0;
    EXPECT_FALSE(pkCarousel->GetOriginalSize(2, vWidth, vHeight));
    EXPECT_EQ(WriteStream(XMLForm(), [&] { pkCarousel->WriteToStream(false); }), kOwn);
}

} // namespace
