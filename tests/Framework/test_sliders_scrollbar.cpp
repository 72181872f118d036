// The scroll bar: its default look along both orientations, the scrolled
// object following every change of the slider, the range from the object's
// extent and the knob length, hidden arrows, a bar without children, a
// deleted scrolled object, copies; and in a running root: the arrow repeat
// driven by real presses on the step-mode clock, and a streamed bar finding
// its object by ID in its own dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIButton.h"
#include "GUICompositeObject.h"
#include "GUIException.h"
#include "GUIScrollBar.h"
#include "GUISlider.h"
#include "GUIStandardFactory.h"
#include "GUIValue.h"

#include "GUIInputTestSupport.h"
#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;

const CGUIRange::Base_t cSlidersScrollbarMin = CGUIRange::BASE_AT_MINIMUM;

std::string SlidersScrollbarRectOf(const CGUIObject* pkObject)
{
    return Call("", pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetWidth(), pkObject->GetHeight())
        .substr(1);
}

std::vector<int> ButtonImages(const CGUIButton* pkButton)
{
    ImageResource_t e[5];
    pkButton->GetImages(e[0], e[1], e[2], e[3], e[4]);
    return {e[0], e[1], e[2], e[3], e[4]};
}

class ScrollBarTest : public CSliderTestBase
{
protected:
    /// A dialog of 200 x 100 with a panel (ID 5) of 500 x 60 and a bar over
    /// it; the dialog owns both.
    CGUIScrollBar* Build(CE::Orientation_t eOrientation = CE::OR_HORIZONTAL)
    {
        m_pkDialog.reset(new CGUICompositeObject(nullptr, 0, 0, 200, 100, Handle(1)));
        m_pkPanel = new CGUIObject(m_pkDialog.get(), 0, 20, 500, 60, Handle(5));
        return new CGUIScrollBar(m_pkDialog.get(), m_pkPanel, 1, cSlidersScrollbarMin, eOrientation, Handle(2));
    }
    void TearDown() override
    {
        m_pkDialog.reset();
        CSliderTestBase::TearDown();
    }

    std::unique_ptr<CGUICompositeObject> m_pkDialog;
    CGUIObject* m_pkPanel = nullptr;
};

TEST_F(ScrollBarTest, TheDefaultLookLaysOutSliderAndArrowsAlongTheOrientation)
{
    struct
    {
        CE::Orientation_t eOrientation;
        std::string kBar, kSlider, kUpLeft, kDownRight;
        int iBackground, iKnob, iUpLeft, iDownRight;
        unsigned int uiAcross;
    } akCases[] = {
        {CE::OR_HORIZONTAL, "0 0 200 20", "20 0 160 20", "0 0 20 20", "180 0 20 20", IMG_STDCTRL_SCROLLBAR_BACK_H,
         IMG_STDCTRL_SCROLLBAR_SLD_H, IMG_STDCTRL_BUTTON_LEFT, IMG_STDCTRL_BUTTON_RIGHT, 2},
        {CE::OR_VERTICAL, "0 0 20 100", "0 20 20 60", "0 0 20 20", "0 80 20 20", IMG_STDCTRL_SCROLLBAR_BACK_V,
         IMG_STDCTRL_SCROLLBAR_SLD_V, IMG_STDCTRL_BUTTON_UP, IMG_STDCTRL_BUTTON_DOWN, 0},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kBar);
        CGUIScrollBar* pkBar = Build(rkCase.eOrientation);
        CGUISlider* pkSlider = pkBar->GetSlider();
        ASSERT_NE(pkSlider, nullptr);
        ASSERT_NE(pkBar->GetUpLeftButton(), nullptr);
        ASSERT_NE(pkBar->GetDownRightButton(), nullptr);
        EXPECT_EQ(pkBar->GetChild(0), pkSlider);
        EXPECT_EQ(pkBar->GetChild(1), pkBar->GetUpLeftButton());
        EXPECT_EQ(pkBar->GetChild(2), pkBar->GetDownRightButton());
        EXPECT_EQ(SlidersScrollbarRectOf(pkBar), rkCase.kBar);
        EXPECT_EQ(SlidersScrollbarRectOf(pkSlider), rkCase.kSlider);
        EXPECT_EQ(SlidersScrollbarRectOf(pkBar->GetUpLeftButton()), rkCase.kUpLeft);
        EXPECT_EQ(SlidersScrollbarRectOf(pkBar->GetDownRightButton()), rkCase.kDownRight);

        // Range 0 ... step size, the maximum always valid, stretched images,
        // no grayed-out knob; arrows with one image for every state.
        EXPECT_EQ(pkSlider->GetOrientation(), rkCase.eOrientation);
        EXPECT_EQ(pkSlider->GetRange().GetMaxValue(), 1);
        EXPECT_TRUE(pkSlider->GetRange().GetMaximumLevelIsAlwaysValid());
        EXPECT_TRUE(pkSlider->GetStretchImages());
        ImageResource_t e[5];
        pkSlider->GetImages(e[0], e[1], e[2], e[3], e[4]);
        EXPECT_EQ((std::vector<int>{e[0], e[1], e[2], e[3], e[4]}),
                  (std::vector<int>{rkCase.iBackground, rkCase.iKnob, rkCase.iKnob, rkCase.iKnob, 0}));
        EXPECT_EQ(pkSlider->GetNinePatch().GetTop(), rkCase.uiAcross);
        EXPECT_EQ(pkSlider->GetNinePatch().GetLeft(), 2u - rkCase.uiAcross);
        EXPECT_EQ(ButtonImages(pkBar->GetUpLeftButton()), std::vector<int>(5, rkCase.iUpLeft));
        EXPECT_EQ(ButtonImages(pkBar->GetDownRightButton()), std::vector<int>(5, rkCase.iDownRight));
        EXPECT_EQ(pkBar->GetUpLeftButton()->GetNinePatch().GetRight(), 5u);
        EXPECT_FALSE(pkBar->IsFocussable());
        EXPECT_FALSE(pkSlider->IsFocussable());
        EXPECT_FALSE(pkBar->GetDownRightButton()->IsFocussable());
        EXPECT_EQ(pkBar->GetScrollInterval(), 40u);

        // The anchors keep the arrows at the ends when the bar grows.
        if (rkCase.eOrientation == CE::OR_HORIZONTAL)
        {
            pkBar->SetWidth(300);
            EXPECT_EQ(SlidersScrollbarRectOf(pkBar->GetDownRightButton()), "280 0 20 20");
            EXPECT_EQ(SlidersScrollbarRectOf(pkSlider), "20 0 260 20");
        }
        else
        {
            pkBar->SetHeight(150);
            EXPECT_EQ(SlidersScrollbarRectOf(pkBar->GetDownRightButton()), "0 130 20 20");
            EXPECT_EQ(SlidersScrollbarRectOf(pkSlider), "0 20 20 110");
        }
    }
}

TEST_F(ScrollBarTest, TheScrolledObjectMovesByTheOppositeOfEachChange)
{
    for (CE::Orientation_t eOrientation : {CE::OR_HORIZONTAL, CE::OR_VERTICAL})
    {
        SCOPED_TRACE(eOrientation);
        CGUIScrollBar* pkBar = Build(eOrientation);
        m_pkPanel->SetHeight(400);
        pkBar->RecalculateScrollingRange(eOrientation == CE::OR_HORIZONTAL ? 200.0f : 100.0f);
        const float vX = m_pkPanel->GetRelXPos();
        const float vY = m_pkPanel->GetRelYPos();
        const bool bHorizontal = eOrientation == CE::OR_HORIZONTAL;
        EXPECT_TRUE(pkBar->SetValue(CGUIValue(30)));
        EXPECT_EQ(m_pkPanel->GetRelXPos(), bHorizontal ? vX - 30 : vX);
        EXPECT_EQ(m_pkPanel->GetRelYPos(), bHorizontal ? vY : vY - 30);
        pkBar->SetValue(CGUIValue(10));
        EXPECT_EQ(m_pkPanel->GetRelXPos(), bHorizontal ? vX - 10 : vX);
        EXPECT_EQ(m_pkPanel->GetRelYPos(), bHorizontal ? vY : vY - 10);
        // The slider itself (a drag, a data-pool value) moves it the same way.
        pkBar->GetSlider()->SetValue(CGUIValue(0));
        EXPECT_EQ(m_pkPanel->GetRelXPos(), vX);
        EXPECT_EQ(m_pkPanel->GetRelYPos(), vY);
    }
}

TEST_F(ScrollBarTest, TheRangeFollowsTheExtentBeyondTheClipperAndSizesTheKnob)
{
    CGUIScrollBar* pkBar = Build();
    pkBar->RecalculateScrollingRange(200);
    EXPECT_EQ(pkBar->GetRange().GetMinValue(), 0);
    EXPECT_EQ(pkBar->GetRange().GetMaxValue(), 300);
    // Knob: L x L / (span + L) with the slider's length L = 160.
    EXPECT_FLOAT_EQ(pkBar->GetSlider()->GetKnobSizeHorizontal(), 160.0f * 160.0f / 460.0f);

    // The value is kept where the new range allows, and measured from the
    // object's unscrolled place.
    pkBar->SetValue(CGUIValue(30));
    m_pkPanel->SetWidth(260);
    pkBar->RecalculateScrollingRange(200);
    EXPECT_EQ(pkBar->GetRange().GetMaxValue(), 60);
    EXPECT_EQ(pkBar->GetRange().GetValue(), 30);
    EXPECT_EQ(m_pkPanel->GetRelXPos(), -30.0f);

    // An object 5 pixels smaller than the clipper: 0 ... 0, the value 0 and
    // the object back in its place.
    m_pkPanel->SetWidth(195);
    pkBar->RecalculateScrollingRange(200);
    EXPECT_EQ(pkBar->GetRange().GetMaxValue(), 0);
    EXPECT_EQ(pkBar->GetRange().GetValue(), 0);
    EXPECT_EQ(m_pkPanel->GetRelXPos(), 0.0f);
    // A range of nothing gives the knob the whole slider.
    EXPECT_EQ(pkBar->GetSlider()->GetKnobSizeHorizontal(), 160.0f);
}

TEST_F(ScrollBarTest, HiddenArrowsLetTheSliderFillTheBar)
{
    CGUIScrollBar* pkBar = Build();
    pkBar->HideButtons(true);
    EXPECT_TRUE(pkBar->GetUpLeftButton()->IsInvisible());
    pkBar->AdaptSliderSize();
    EXPECT_EQ(SlidersScrollbarRectOf(pkBar->GetSlider()), "0 0 200 20");
    pkBar->HideButtons(false);
    pkBar->AdaptSliderSize();
    EXPECT_EQ(SlidersScrollbarRectOf(pkBar->GetSlider()), "20 0 160 20");
    // A bar narrower than both arrows leaves the slider no length.
    pkBar->SetWidth(30);
    pkBar->AdaptSliderSize();
    EXPECT_EQ(SlidersScrollbarRectOf(pkBar->GetSlider()), "20 0 0 20");
}

TEST_F(ScrollBarTest, ABarWithoutChildrenStillAnswers)
{
    CTraceCapture kTrace;
    CGUIScrollBar kBare;
    EXPECT_THROW(kBare.GetRange(), CGUIException);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIScrollBar::GetRange: Slider pointer is null!\n"));
    EXPECT_EQ(kBare.GetScrollSpeed(), 0u);
    kBare.SetScrollSpeed(5);
    EXPECT_FALSE(kBare.DoClick(1, 1));
    kBare.AdaptSliderSize();
    kBare.AdaptKnobSize();
    kBare.RecalculateScrollingRange(100);
    // Its value goes to its own observers.
    CNotificationCapture kCapture;
    kBare.AddValueObserver(&kCapture);
    EXPECT_TRUE(kBare.SetValue(CGUIValue(7)));
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"7@0,0"});
    kBare.RemoveValueObserver(&kCapture);

    // An orientation that is neither: the error, and the children unsized.
    CGUICompositeObject kParent(nullptr, 0, 0, 300, 300, Handle(1));
    CGUIScrollBar* pkOdd =
        new CGUIScrollBar(&kParent, nullptr, 1, cSlidersScrollbarMin, static_cast<CE::Orientation_t>(7), Handle(2));
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIScrollBar:  Illegal orientation value supplied. Ignored. \n"));
    EXPECT_EQ(SlidersScrollbarRectOf(pkOdd), "0 0 20 20");
    EXPECT_NE(ButtonImages(pkOdd->GetUpLeftButton())[0], IMG_STDCTRL_BUTTON_LEFT);
    EXPECT_NE(ButtonImages(pkOdd->GetUpLeftButton())[0], IMG_STDCTRL_BUTTON_UP);
}

TEST_F(ScrollBarTest, ADeletedScrolledObjectIsForgotten)
{
    CGUIScrollBar* pkBar = Build();
    pkBar->RecalculateScrollingRange(200);
    pkBar->SetValue(CGUIValue(20));
    delete m_pkPanel;
    EXPECT_EQ(pkBar->GetScrolledObject(), nullptr);
    // Nothing of that ID is left to move; nothing is touched.
    pkBar->SetValue(CGUIValue(40));
    EXPECT_EQ(pkBar->GetRange().GetValue(), 40);
    EXPECT_EQ(pkBar->GetScrolledObject(), nullptr);
    EXPECT_EQ(pkBar->GetScrolledObjectID(), Handle(5));

    // A new object of that ID in the bar's dialog is found at the next change.
    CGUIObject* pkNew = new CGUIObject(m_pkDialog.get(), 0, 0, 500, 60, Handle(5));
    pkBar->SetValue(CGUIValue(50));
    EXPECT_EQ(pkBar->GetScrolledObject(), pkNew);
    EXPECT_EQ(pkNew->GetRelXPos(), -10.0f);
}

TEST_F(ScrollBarTest, ACopyHasChildrenOfItsOwnAndScrollsTheSameObject)
{
    CGUIScrollBar* pkBar = Build();
    pkBar->RecalculateScrollingRange(200);
    pkBar->SetScrollInterval(25);
    pkBar->SetScrollSpeed(7);
    std::unique_ptr<CGUIScrollBar> pkCopy(new CGUIScrollBar(*pkBar));
    ASSERT_NE(pkCopy->GetSlider(), nullptr);
    EXPECT_NE(pkCopy->GetSlider(), pkBar->GetSlider());
    EXPECT_EQ(pkCopy->GetChild(2), pkCopy->GetDownRightButton());
    EXPECT_EQ(pkCopy->GetScrollInterval(), 25u);
    EXPECT_EQ(pkCopy->GetScrollSpeed(), 7u);
    EXPECT_EQ(pkCopy->GetScrolledObject(), m_pkPanel);
    EXPECT_EQ(SlidersScrollbarRectOf(pkCopy->GetSlider()), "20 0 160 20");
    pkCopy->SetValue(CGUIValue(12));
    EXPECT_EQ(m_pkPanel->GetRelXPos(), -12.0f);
    // The copy's slider anchors are its own.
    pkCopy->SetWidth(300);
    EXPECT_EQ(SlidersScrollbarRectOf(pkCopy->GetDownRightButton()), "280 0 20 20");
}

// --- in a running root --------------------------------------------------------------------------

/// A root on the step-mode clock with scripted input, the standard images
/// (20 x 20) and the standard factory.
struct CRunningRoot
{
    CRunningRoot()
    {
        m_kImages.AddAllStandard(20, 20);
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    ~CRunningRoot()
    {
        m_kEnv.Root().RemoveAllChildren();
        EXPECT_NO_RESOURCE_REQUESTS();
    }
    CInputTestEnv m_kEnv{400, 300};
    CMemoryFileSys m_kFiles;
    CFakeImages m_kImages{m_kFiles};
};

TEST(ScrollBarRun, ALongPressStepsEveryIntervalAndOnceMoreOnReleaseAndEndsWithThePress)
{
    CRunningRoot kRun;
    CInputTestEnv& rkEnv = kRun.m_kEnv;
    CGUICompositeObject* pkDialog = new CGUICompositeObject(&rkEnv.Root(), 0, 0, 400, 300, Handle(1));
    CGUIObject* pkPanel = new CGUIObject(pkDialog, 0, 40, 1000, 50, Handle(5));
    CGUIScrollBar* pkBar = new CGUIScrollBar(pkDialog, pkPanel, 1, cSlidersScrollbarMin, CE::OR_HORIZONTAL, Handle(2));
    pkBar->RecalculateScrollingRange(400);
    pkBar->SetScrollSpeed(10);
    rkEnv.Layout();

    // Held on the right arrow: a step every 40 ms, one more on release.
    rkEnv.Feed(Mouse(ET_LBUTTONDOWN, 390, 10));
    EXPECT_EQ(pkBar->GetRange().GetValue(), 0);
    for (int iStep = 1; iStep <= 2; ++iStep)
    {
        rkEnv.Advance(40);
        rkEnv.Idle();
        EXPECT_EQ(pkBar->GetRange().GetValue(), 10 * iStep);
    }
    rkEnv.Feed(Mouse(ET_LBUTTONUP, 390, 10));
    EXPECT_EQ(pkBar->GetRange().GetValue(), 30);
    EXPECT_FALSE(pkBar->IsAnimating());
    rkEnv.Advance(40);
    rkEnv.Idle();
    EXPECT_EQ(pkBar->GetRange().GetValue(), 30);
    EXPECT_EQ(pkPanel->GetRelXPos(), -30.0f);

    // A short click on the left arrow: one step back.
    rkEnv.Click(10, 10);
    EXPECT_EQ(pkBar->GetRange().GetValue(), 20);

    // Pressed, then slid off the arrow and released elsewhere: the repeat
    // ends as soon as the arrow is no longer pressed.
    rkEnv.Feed(Mouse(ET_LBUTTONDOWN, 390, 10));
    rkEnv.Advance(40);
    rkEnv.Idle();
    EXPECT_EQ(pkBar->GetRange().GetValue(), 30);
    rkEnv.Feed(Mouse(ET_MOUSEMOVE, 200, 200));
    rkEnv.Advance(40);
    rkEnv.Idle();
    EXPECT_FALSE(pkBar->IsAnimating());
    rkEnv.Feed(Mouse(ET_LBUTTONUP, 200, 200));
    for (int i = 0; i < 5; ++i)
    {
        rkEnv.Advance(40);
        rkEnv.Idle();
    }
    EXPECT_EQ(pkBar->GetRange().GetValue(), 30);
}

TEST(ScrollBarRun, AStreamedBarFindsItsObjectInItsOwnDialogFirst)
{
    CRunningRoot kRun;
    CInputTestEnv& rkEnv = kRun.m_kEnv;
    // Another dialog with an object of the same ID, found first in the tree.
    CGUICompositeObject* pkOther = new CGUICompositeObject(&rkEnv.Root(), 0, 0, 400, 100, Handle(1));
    CGUIObject* pkOtherPanel = new CGUIObject(pkOther, 0, 0, 1000, 50, Handle(5));

    std::string kXML;
    {
        CGUICompositeObject kDialog(nullptr, 0, 100, 400, 100, Handle(2));
        CGUIObject* pkPanel = new CGUIObject(&kDialog, 0, 40, 1000, 50, Handle(5));
        CGUIScrollBar* pkBar =
            new CGUIScrollBar(&kDialog, pkPanel, 1, cSlidersScrollbarMin, CE::OR_HORIZONTAL, Handle(3));
        pkBar->RecalculateScrollingRange(400);
        kXML = WriteXML(kDialog);
    }
    CGUICompositeObject* pkDialog = ReadXML(kXML, &LoadControl<CGUICompositeObject>).release();
    ASSERT_NE(pkDialog, nullptr);
    rkEnv.Root().AddObject(pkDialog);
    CGUIScrollBar* pkBar = dynamic_cast<CGUIScrollBar*>(pkDialog->GetObjectByID(Handle(3), false));
    CGUIObject* pkPanel = pkDialog->GetObjectByID(Handle(5), false);
    ASSERT_NE(pkBar, nullptr);
    EXPECT_EQ(pkBar->GetScrolledObject(), nullptr);
    EXPECT_EQ(pkBar->GetScrolledObjectID(), Handle(5));
    EXPECT_EQ(pkBar->GetRange().GetMaxValue(), 600);

    pkBar->SetValue(CGUIValue(30));
    EXPECT_EQ(pkBar->GetScrolledObject(), pkPanel);
    EXPECT_EQ(pkPanel->GetRelXPos(), -30.0f);
    EXPECT_EQ(pkOtherPanel->GetRelXPos(), 0.0f);
}

} // namespace
