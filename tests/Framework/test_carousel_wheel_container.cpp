// Wheel container: the position line and its inverse as a property over
// random rows; swipes past and short of the swipe distance, down a
// non-cyclic and a cyclic row; drags under the minimum distance and taps;
// children of different sizes, centred; the index reported once when the
// scrolling stops; SetValue while dragged; streams of every class version,
// round trips in every form, cut streams and the request counts they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GUIEventHandler.h"
#include "GUIWheelContainer.h"

#include "GUIControlTestHelpers.h"
#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_wheel_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;

/// A container of 100 x 150 (150 x 100 when horizontal) with one child per
/// size (width, height), the first one current at snapping position 0.
std::unique_ptr<CGUIWheelContainer> Row(bool bCyclic, const std::vector<std::pair<float, float>>& kSizes,
                                        CE::Orientation_t eDirection = CE::OR_VERTICAL)
{
    const bool bVertical = eDirection == CE::OR_VERTICAL;
    std::unique_ptr<CGUIWheelContainer> pkRow(new CGUIWheelContainer(
        nullptr, 0, 0, bVertical ? 100.0f : 150.0f, bVertical ? 150.0f : 100.0f, static_cast<ObjectHandle_t>(7)));
    pkRow->SetCyclic(bCyclic);
    pkRow->SetDirection(eDirection);
    for (const auto& rkSize : kSizes)
    {
        new CGUIObject(pkRow.get(), 0, 0, rkSize.first, rkSize.second, NO_HANDLE);
    }
    return pkRow;
}

/// Three children 40 x 50 in a vertical row.
std::unique_ptr<CGUIWheelContainer> ThreeOf50(bool bCyclic)
{
    return Row(bCyclic, {{40, 50}, {40, 50}, {40, 50}});
}

/// Where the children lie along the row's axis, in child order.
std::vector<float> Edges(const CGUIWheelContainer& rkRow)
{
    std::vector<float> kEdges;
    for (unsigned int i = 0; i < rkRow.GetNumberOfChildren(); ++i)
    {
        const CGUIObject* pkChild = rkRow.GetChild(i);
        kEdges.push_back(rkRow.GetDirection() == CE::OR_VERTICAL ? pkChild->GetRelYPos() : pkChild->GetRelXPos());
    }
    return kEdges;
}

struct Triple_t
{
    int iIndex;
    int iCycle;
    float vOffset;
};

Triple_t At(const CGUIWheelContainer& rkRow, float vPosition)
{
    Triple_t k;
    rkRow.GetNodeIndexForPosition(vPosition, k.iIndex, k.iCycle, k.vOffset);
    return k;
}

#define EXPECT_TRIPLE(rk, iIndexExp, iCycleExp, vOffsetExp)                                                          \
    do                                                                                                               \
    {                                                                                                                \
        EXPECT_EQ((rk).iIndex, iIndexExp);                                                                           \
        EXPECT_EQ((rk).iCycle, iCycleExp);                                                                           \
        EXPECT_NEAR((rk).vOffset, vOffsetExp, 1e-4);                                                                 \
    } while (0)

class WheelContainer : public CWheelTestBase
{
protected:
    /// Presses at (50, 100) and drags by the steps along y (x when
    /// horizontal); the results of the drag steps.
    std::vector<bool> Drag(CGUIWheelContainer& rkRow, const std::vector<float>& kSteps)
    {
        const bool bVertical = rkRow.GetDirection() == CE::OR_VERTICAL;
        float vX = 50, vY = 100;
        EXPECT_TRUE(rkRow.DoButtonDown(vX, vY));
        std::vector<bool> kHandled;
        for (float vStep : kSteps)
        {
            (bVertical ? vY : vX) += vStep;
            kHandled.push_back(rkRow.DoDrag(bVertical ? 0.0f : vStep, bVertical ? vStep : 0.0f, vX, vY));
        }
        return kHandled;
    }
    /// Serves the timer in 10 ms steps until the row stops (at most 300).
    void RunScrolling(CGUIWheelContainer& rkRow)
    {
        for (int i = 0; i < 300 && rkRow.IsScrolling(); ++i) Advance(10);
        EXPECT_FALSE(rkRow.IsScrolling());
    }
};

TEST_F(WheelContainer, ThePositionLineAndItsInverse)
{
    std::unique_ptr<CGUIWheelContainer> pkRow = ThreeOf50(true);
    EXPECT_TRIPLE(At(*pkRow, 0), 0, 0, 0);
    EXPECT_TRIPLE(At(*pkRow, 30), 0, 0, 30);
    EXPECT_TRIPLE(At(*pkRow, 60), 2, -1, 10);
    EXPECT_TRIPLE(At(*pkRow, -20), 1, 0, 30);
    // Beyond the last child the first one of the next turn.
    EXPECT_TRIPLE(At(*pkRow, -120), 0, 1, 30);
    EXPECT_EQ(pkRow->GetPositionForNodeIndex(2, -1, 10), 60.0f);
    EXPECT_EQ(pkRow->GetPositionForNodeIndex(0, 1, 30), -120.0f);

    // Random rows and positions within a turn either way: the triple names
    // the child whose leading edge lies in the gap after the child before
    // it, and converts back to the position.
    std::mt19937 kRandom(62);
    std::uniform_real_distribution<float> kUnit(0.0f, 1.0f);
    for (int iRow = 0; iRow < 40; ++iRow)
    {
        std::vector<std::pair<float, float>> kSizes;
        const int iCount = 1 + iRow % 6;
        for (int i = 0; i < iCount; ++i) kSizes.push_back({30.0f, 1.0f + std::floor(kUnit(kRandom) * 99.0f)});
        pkRow = Row(true, kSizes);
        const float vTotal = pkRow->GetTotalSize();
        std::vector<float> kPositions = {-vTotal, 0.0f, vTotal};
        for (int i = 0; i < 25; ++i) kPositions.push_back((kUnit(kRandom) * 2.0f - 1.0f) * vTotal);
        for (float vPosition : kPositions)
        {
            const Triple_t k = At(*pkRow, vPosition);
            SCOPED_TRACE("row " + std::to_string(iRow) + ", position " + std::to_string(vPosition));
            ASSERT_GE(k.iIndex, 0);
            ASSERT_LT(k.iIndex, iCount);
            EXPECT_GE(k.iCycle, -1);
            EXPECT_LE(k.iCycle, 1);
            const float vBefore = kSizes[static_cast<size_t>((k.iIndex + iCount - 1) % iCount)].second;
            EXPECT_GE(k.vOffset, 0.0f);
            EXPECT_LE(k.vOffset, vBefore + 1e-3f);
            EXPECT_NEAR(pkRow->GetPositionForNodeIndex(k.iIndex, k.iCycle, k.vOffset), vPosition, 1e-3f * vTotal);
        }
    }

    // Without children a position is its own offset.
    CGUIWheelContainer kEmpty(nullptr, 0, 0, 100, 100, NO_HANDLE);
    EXPECT_TRIPLE(At(kEmpty, 17), 0, 0, 17);
    EXPECT_EQ(kEmpty.GetPositionForNodeIndex(3, 1, 17), 17.0f);
}

TEST_F(WheelContainer, ASwipeSnapsToTheNextChildOnlyPastTheSwipeDistance)
{
    const struct
    {
        const char* pcName;
        bool bCyclic;
        std::vector<float> kSteps;
        float vScrollPos;
        unsigned int uiCurrentDuringDrag;
        std::vector<float> kEdgesDuringDrag;
        Triple_t kTarget;
        std::vector<std::string> kReports;
    } akCases[] = {
        // The first step lies within the minimum drag distance and does not count.
        {"30 up", false, {-5, -10, -20}, -30, 1, {-30, 20, 70}, {1, 0, 0}, {"1@0,0", "1@0,0"}},
        {"15 up", false, {-5, -10, -5}, -15, 1, {-15, 35, 85}, {0, 0, 0}, {"1@0,0", "0@0,0"}},
        {"200 up, non-cyclic", false, {-5, -10, -190}, -100, 2, {-100, -50, 0}, {2, 0, 0},
         {"1@0,0", "2@0,0", "2@0,0"}},
        {"30 down, non-cyclic", false, {5, 10, 20}, 0, 0, {0, 50, 100}, {0, 0, 0}, {"0@0,0"}},
        {"30 down, cyclic", true, {5, 10, 20}, 30, 0, {30, 80, -20}, {2, -1, 0}, {"2@0,0"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        std::unique_ptr<CGUIWheelContainer> pkRow = ThreeOf50(rkCase.bCyclic);
        CNotificationCapture kCapture;
        pkRow->AddValueObserver(&kCapture);
        const std::vector<bool> kHandled = Drag(*pkRow, rkCase.kSteps);
        EXPECT_EQ(kHandled, (std::vector<bool>{false, true, true}));
        EXPECT_EQ(pkRow->GetScrollPosition(), rkCase.vScrollPos);
        EXPECT_EQ(pkRow->GetCurrentIndex(), rkCase.uiCurrentDuringDrag);
        EXPECT_EQ(Edges(*pkRow), rkCase.kEdgesDuringDrag);
        const size_t tDuringDrag = kCapture.m_kValues.size();

        EXPECT_TRUE(pkRow->DoDragEnd(50, 0));
        int iIndex = 0, iCycle = 0;
        float vOffset = 0;
        pkRow->GetAnimationTarget(iIndex, iCycle, vOffset);
        EXPECT_TRIPLE((Triple_t{iIndex, iCycle, vOffset}), rkCase.kTarget.iIndex, rkCase.kTarget.iCycle, 0);
        // Nothing is reported while the row scrolls, the child it lands on
        // once at the end.
        for (int i = 0; i < 20; ++i) Advance(10);
        EXPECT_TRUE(pkRow->IsScrolling());
        EXPECT_EQ(kCapture.m_kValues.size(), tDuringDrag);
        RunScrolling(*pkRow);
        EXPECT_EQ(kCapture.ValueTexts(), rkCase.kReports);
        EXPECT_EQ(static_cast<int>(pkRow->GetCurrentIndex()), rkCase.kTarget.iIndex);
        EXPECT_EQ(Edges(*pkRow)[pkRow->GetCurrentIndex()], 0.0f) << "resting at the snapping position";
        pkRow->RemoveValueObserver(&kCapture);
    }
}

TEST_F(WheelContainer, APressDuringTheScrollingEndsItAtItsTarget)
{
    std::unique_ptr<CGUIWheelContainer> pkRow = ThreeOf50(true);
    CNotificationCapture kCapture;
    pkRow->AddValueObserver(&kCapture);
    pkRow->ScrollToAnimated(2);
    Advance(10);
    ASSERT_TRUE(pkRow->IsScrolling());
    EXPECT_TRUE(pkRow->DoButtonDown(50, 100));
    EXPECT_FALSE(pkRow->IsScrolling());
    EXPECT_EQ(pkRow->GetCurrentIndex(), 2u);
    EXPECT_EQ(Edges(*pkRow), (std::vector<float>{50, 100, 0}));
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"2@0,0"});
    // The release of a press without drag steps leaves the row where it is.
    EXPECT_TRUE(pkRow->DoDragEnd(50, 100));
    EXPECT_FALSE(pkRow->IsScrolling());

    // Asked for the child it is passing, a moving row goes on to rest on it.
    pkRow->ScrollToAnimated(0);
    for (int i = 0; i < 10; ++i) Advance(10);
    const unsigned int uiPassing = pkRow->GetCurrentIndex();
    pkRow->ScrollToAnimated(uiPassing);
    EXPECT_TRUE(pkRow->IsScrolling());
    RunScrolling(*pkRow);
    EXPECT_EQ(pkRow->GetCurrentIndex(), uiPassing);
    EXPECT_EQ(Edges(*pkRow)[uiPassing], 0.0f);
    pkRow->RemoveValueObserver(&kCapture);
}

TEST_F(WheelContainer, AnEasingThatOvershootsMovesANonCyclicRowOnAsAWhole)
{
    std::unique_ptr<CGUIWheelContainer> pkRow = ThreeOf50(false);
    pkRow->SetEasing(CGUIEasing::EASE_OUT_BACK, 500);
    pkRow->ScrollToAnimated(2);
    float vFarthest = 0;
    while (pkRow->IsScrolling())
    {
        Advance(10);
        // Past the last child the row goes on beyond it, in one piece.
        const std::vector<float> kEdges = Edges(*pkRow);
        EXPECT_EQ(kEdges[1] - kEdges[0], 50.0f);
        EXPECT_EQ(kEdges[2] - kEdges[1], 50.0f);
        vFarthest = std::min(vFarthest, kEdges[2]);
    }
    EXPECT_LT(vFarthest, -1.0f) << "the curve overshoots";
    EXPECT_EQ(Edges(*pkRow), (std::vector<float>{-100, -50, 0}));
}

TEST_F(WheelContainer, ShortDragsAndTapsKeepTheCurrentChild)
{
    // Children no larger than the swipe distance: a release after a tap or
    // after steps within the minimum drag distance stays where it is.
    for (bool bSmallSteps : {false, true})
    {
        std::unique_ptr<CGUIWheelContainer> pkRow = Row(true, {{40, 15}, {40, 15}, {40, 15}});
        pkRow->ScrollTo(1);
        const std::vector<bool> kHandled = Drag(*pkRow, bSmallSteps ? std::vector<float>{-4, 8} : std::vector<float>{});
        EXPECT_EQ(kHandled, std::vector<bool>(bSmallSteps ? 2 : 0, false));
        EXPECT_EQ(Edges(*pkRow), (std::vector<float>{30, 0, 15}));
        EXPECT_TRUE(pkRow->DoDragEnd(50, 100));
        EXPECT_FALSE(pkRow->IsScrolling());
        EXPECT_EQ(pkRow->GetCurrentIndex(), 1u);
    }

    // Such a child dragged back to where it was steps back to the one before
    // it; a non-cyclic row has none before its first child.
    for (bool bCyclic : {true, false})
    {
        std::unique_ptr<CGUIWheelContainer> pkRow = Row(bCyclic, {{40, 15}, {40, 15}, {40, 15}});
        pkRow->SetMinimumDragDistance(0);
        Drag(*pkRow, {-5, 5});
        EXPECT_TRUE(pkRow->DoDragEnd(50, 100));
        int iIndex = 0, iCycle = 0;
        float vOffset = 0;
        pkRow->GetAnimationTarget(iIndex, iCycle, vOffset);
        EXPECT_EQ(iIndex, bCyclic ? 2 : 0);
        EXPECT_EQ(iCycle, bCyclic ? -1 : 0);
        RunScrolling(*pkRow);
        EXPECT_EQ(pkRow->GetCurrentIndex(), bCyclic ? 2u : 0u);
    }
}

TEST_F(WheelContainer, ChildrenOfDifferentSizesLieInOrderAndCentred)
{
    const std::vector<std::pair<float, float>> kSizes = {{60, 20}, {100, 80}, {40, 50}};
    for (bool bCentred : {true, false})
    {
        std::unique_ptr<CGUIWheelContainer> pkRow = Row(false, kSizes, CE::OR_HORIZONTAL);
        pkRow->SetCenterChildren(bCentred);
        EXPECT_EQ(Edges(*pkRow), (std::vector<float>{0, 60, 160}));
        for (unsigned int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(pkRow->GetChild(i)->GetRelYPos(), bCentred ? (100.0f - kSizes[i].second) * 0.5f : 0.0f);
            EXPECT_EQ(pkRow->GetChild(i)->GetHeight(), kSizes[i].second) << "sizes stay";
        }
        // 40 to the left make child 2 current at 60, past its own width of
        // 40: the release steps back to child 1.
        pkRow->ScrollTo(1);
        Drag(*pkRow, {-5, -40});
        EXPECT_EQ(pkRow->GetCurrentIndex(), 2u);
        pkRow->DoDragEnd(0, 0);
        RunScrolling(*pkRow);
        EXPECT_EQ(pkRow->GetCurrentIndex(), 1u);
        EXPECT_EQ(Edges(*pkRow), (std::vector<float>{-60, 0, 100}));
    }
    // Vertical rows centre across: along x.
    std::unique_ptr<CGUIWheelContainer> pkRow = Row(true, kSizes);
    EXPECT_EQ(pkRow->GetChild(1)->GetRelXPos(), 0.0f);
    EXPECT_EQ(pkRow->GetChild(2)->GetRelXPos(), 30.0f);
}

TEST_F(WheelContainer, SetValueScrollsUnlessTheRowIsDragged)
{
    std::unique_ptr<CGUIWheelContainer> pkRow = ThreeOf50(true);
    CNotificationCapture kCapture;
    pkRow->AddValueObserver(&kCapture);
    CTestDataPoolEntry kEntry(CGUIValue(2));
    pkRow->SetValue(kEntry);
    EXPECT_TRUE(pkRow->IsScrolling());
    int iIndex = 0, iCycle = 0;
    float vOffset = 0;
    pkRow->GetAnimationTarget(iIndex, iCycle, vOffset);
    EXPECT_EQ(iCycle, -1) << "the short way round, backwards";
    RunScrolling(*pkRow);
    EXPECT_EQ(pkRow->GetCurrentIndex(), 2u);
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"2@0,0"});

    // Dragged by a child or by the row itself: ignored.
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    for (CGUIObject* pkDragged : {pkRow->GetChild(0), static_cast<CGUIObject*>(pkRow.get())})
    {
        rkHandler.SetDraggedObject(pkDragged);
        ASSERT_EQ(rkHandler.GetDraggedObject(), pkDragged);
        EXPECT_TRUE(pkRow->SetValue(CGUIValue(0)));
        EXPECT_FALSE(pkRow->IsScrolling());
    }
    rkHandler.SetDraggedObject(nullptr);
    // Indices of no child.
    for (int iValue : {-1, 3}) pkRow->SetValue(CGUIValue(iValue));
    EXPECT_FALSE(pkRow->IsScrolling());
    pkRow->SetValue(CGUIValue(1));
    RunScrolling(*pkRow);
    EXPECT_EQ(kCapture.ValueTexts(), (std::vector<std::string>{"2@0,0", "1@0,0"}));
    pkRow->RemoveValueObserver(&kCapture);
}

TEST_F(WheelContainer, RemovingChildrenKeepsTheCurrentOne)
{
    std::unique_ptr<CGUIWheelContainer> pkRow = ThreeOf50(false);
    pkRow->ScrollTo(2);
    delete pkRow->GetChild(0);
    EXPECT_EQ(pkRow->GetCurrentIndex(), 1u);
    EXPECT_EQ(Edges(*pkRow), (std::vector<float>{-50, 0}));
    delete pkRow->GetChild(1);
    EXPECT_EQ(pkRow->GetCurrentIndex(), 0u) << "the current child went: the first one";
    EXPECT_EQ(Edges(*pkRow), std::vector<float>{0});
    delete pkRow->GetChild(0);
    EXPECT_FALSE(pkRow->DoButtonDown(0, 0)) << "nothing to press without children";
    pkRow->ScrollToAnimated(0);
    EXPECT_FALSE(pkRow->IsScrolling());
}

class WheelContainerStream : public WheelContainer
{
protected:
    /// A row with every field off its default, written as XML.
    std::unique_ptr<CGUIWheelContainer> Configured()
    {
        std::unique_ptr<CGUIWheelContainer> pkRow = Row(false, {{40, 30}, {60, 20}, {50, 50}}, CE::OR_HORIZONTAL);
        pkRow->SetTargetSnappingPosition(5);
        pkRow->SetMinimumDragDistance(12);
        pkRow->SetSwipeDistance(25);
        pkRow->SetCenterChildren(false);
        pkRow->SetBGImage(ImageID(IMAGE_BACKGROUND));
        pkRow->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
        pkRow->SetEasing(CGUIEasing::EASE_OUT_BACK, 640.9f);
        pkRow->ScrollTo(2);
        return pkRow;
    }
};

TEST_F(WheelContainerStream, RoundTripsInEveryForm)
{
    std::unique_ptr<CGUIWheelContainer> pkRow = Configured();
    RoundTripAllForms(*pkRow, [](const CGUIWheelContainer& a, CGUIWheelContainer& b) {
        EXPECT_EQ(b.GetDirection(), CE::OR_HORIZONTAL);
        EXPECT_FALSE(b.IsCyclic());
        EXPECT_EQ(b.GetTargetSnappingPosition(), 5.0f);
        EXPECT_EQ(b.GetMinimumDragDistance(), 12.0f);
        EXPECT_EQ(b.GetSwipeDistance(), 25.0f);
        EXPECT_FALSE(b.GetCenterChildren());
        EXPECT_EQ(b.GetBGImage(), ImageID(IMAGE_BACKGROUND));
        EXPECT_EQ(b.GetNinePatch().GetRight(), 4u);
        CGUIEasing::EasingType_t eType;
        float vDuration = 0;
        b.GetEasing(eType, vDuration);
        EXPECT_EQ(eType, CGUIEasing::EASE_OUT_BACK);
        EXPECT_EQ(vDuration, 640.0f) << "whole milliseconds";
        EXPECT_EQ(b.GetNumberOfChildren(), 3u);
        EXPECT_EQ(b.GetCurrentIndex(), 2u);
        EXPECT_EQ(Edges(b), Edges(a));
        EXPECT_EQ(Edges(b), (std::vector<float>{-95, -55, 5}));
    });
    EXPECT_EQ(Resources().GetImageRequestCount(ImageID(IMAGE_BACKGROUND)), 1);
}

TEST_F(WheelContainerStream, OlderVersionsLackTheDistancesAndAnyIndexLandsOnAChild)
{
    std::unique_ptr<CGUIWheelContainer> pkRow = Configured();
    const std::string kXML = WriteXML(*pkRow);
    for (const char* pcTag : {"<MinimumDragDistance>", "<SwipeDistance>", "<CurrentIndex>2"})
    {
        ASSERT_NE(kXML.find(pcTag), std::string::npos) << pcTag;
    }
    for (unsigned int v = 0; v <= 2; ++v)
    {
        SCOPED_TRACE("version " + std::to_string(v));
        std::string kFixture = WithClassVersion(kXML, v);
        if (v < 2)
        {
            for (const char* pcTag : {"MinimumDragDistance", "SwipeDistance"})
            {
                const size_t tStart = kFixture.find(std::string("<") + pcTag + ">");
                kFixture.erase(tStart, kFixture.find('\n', tStart) + 1 - tStart);
            }
        }
        // Twice the child count and more: taken modulo the count.
        kFixture.replace(kFixture.find("<CurrentIndex>2"), 15, "<CurrentIndex>7");
        std::unique_ptr<CGUIWheelContainer> pkRead = ReadXML(kFixture, &LoadControl<CGUIWheelContainer>);
        ASSERT_TRUE(pkRead);
        EXPECT_EQ(pkRead->GetMinimumDragDistance(), v < 2 ? 10.0f : 12.0f);
        EXPECT_EQ(pkRead->GetSwipeDistance(), v < 2 ? 20.0f : 25.0f);
        EXPECT_EQ(pkRead->GetTargetSnappingPosition(), 5.0f);
        EXPECT_EQ(pkRead->GetCurrentIndex(), 1u);
        EXPECT_EQ(Edges(*pkRead), (std::vector<float>{-35, 5, 65}));
        EXPECT_EQ(Resources().GetImageRequestCount(ImageID(IMAGE_BACKGROUND)), 2);
    }
    ExpectVersionRefused(WithClassVersion(kXML, 3), &LoadControl<CGUIWheelContainer>,
                         VersionRefusedTrace("GUIWheelContainer", 2, 3));

    // A duration beyond any the int can hold again is kept within a billion ms.
    std::string kLong = kXML;
    const std::string kDuration = "<EasingDuration>640";
    kLong.replace(kLong.find(kDuration), kDuration.size(), "<EasingDuration>2147483647");
    std::unique_ptr<CGUIWheelContainer> pkLong = ReadXML(kLong, &LoadControl<CGUIWheelContainer>);
    ASSERT_TRUE(pkLong);
    EXPECT_NE(WriteXML(*pkLong).find("<EasingDuration>1000000000</EasingDuration>"), std::string::npos);
}

TEST_F(WheelContainerStream, CopiesTakeTheSettingsAndRequestTheImageAgain)
{
    std::unique_ptr<CGUIWheelContainer> pkRow = Configured();
    CGUIWheelContainer kCopy(*pkRow);
    std::unique_ptr<CGUIWheelContainer> pkAssigned = ThreeOf50(true);
    *pkAssigned = *pkRow;
    EXPECT_EQ(Resources().GetImageRequestCount(ImageID(IMAGE_BACKGROUND)), 3);
    pkRow.reset();
    EXPECT_EQ(kCopy.GetNumberOfChildren(), 0u);
    EXPECT_EQ(kCopy.GetSwipeDistance(), 25.0f);
    EXPECT_EQ(kCopy.GetDirection(), CE::OR_HORIZONTAL);
    // The assigned row keeps its children, now placed by the copied settings
    // from the child of the copied index.
    EXPECT_EQ(pkAssigned->GetCurrentIndex(), 2u);
    EXPECT_EQ(Edges(*pkAssigned), (std::vector<float>{-75, -35, 5})) << "children 40 wide";
}

TEST_F(WheelContainerStream, CutStreamsAndRereadingChangeNoCount)
{
    std::unique_ptr<CGUIWheelContainer> pkRow = Configured();
    CutObjectAfterEveryElement(*pkRow);

    // Read into the same container again, and with another image: one
    // request on the image it holds, none left on the old one.
    const std::string kOwn = WriteStream(XMLForm(), [&] { pkRow->WriteToStream(false); });
    Resources().RegisterImageResource(Zov_String("other.bmp"), ImageID(6), false);
    for (int iImage : {IMAGE_BACKGROUND, 6})
    {
        std::string kFixture = kOwn;
        const std::string kTag = "<BackgroundImageID>5";
        kFixture.replace(kFixture.find(kTag), kTag.size(), "<BackgroundImageID>" + std::to_string(iImage));
        ReadXML(kFixture, [&] {
            pkRow->ReadFromStream();
            return true;
        });
        EXPECT_EQ(RequestCounts(), "image " + std::to_string(iImage) + ":1");
        EXPECT_EQ(pkRow->GetNumberOfChildren(), 3u);
    }
    // A stream cut in the own fields leaves the held image alone.
    const std::string kCut = kOwn.substr(0, kOwn.find("<BackgroundImageID>"));
    EXPECT_THROW(ReadXML(kCut,
                         [&] {
                             pkRow->ReadFromStream();
                             return true;
                         }),
                 CGUIException);
    EXPECT_EQ(RequestCounts(), "image 6:1");
    pkRow.reset();
    EXPECT_NO_RESOURCE_REQUESTS();
}

} // namespace

// The test files of a program are compiled in batches: no macro outlives its file.
#undef EXPECT_TRIPLE
