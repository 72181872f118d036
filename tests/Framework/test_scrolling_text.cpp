// Scrolling texts in a root object on the timer's step-mode clock, drawn
// through the recording wrapper with a fixed-metric font of 10 x 12 pixels a
// character: when the conditions start and stop scrolling, the window the
// geometry operations report, the steps and restarts, the clip to the
// window, writing while scrolling, and that no callback outlives a text.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUIScrollingTextField.h"
#include "GUIStandardFactory.h"

#include "GUIControlTestHelpers.h"
#include "GUIInputTestSupport.h"
#include "GUITestStreams.h"
#include "test_rich_text_support.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::FromUTF8;
typedef CGUIScrollingText::ScrollingCondition_t Condition_t;

/// 30 characters: 300 pixels wide.
const char* const cpcTicker = "The quick brown fox jumps over";

class ScrollingTextTest : public ::testing::Test
{
protected:
    ScrollingTextTest() : m_kFont(10.0f, 12.0f) {}
    void SetUp() override
    {
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        Draw();
    }
    void TearDown() override { m_kFont.m_kStyled.clear(); }

    /// A field of the width at (0, 20), 20 high, in the root; its text is a
    /// single line in the field's area.
    CGUIScrollingTextField* MakeField(float vWidth, Condition_t eCondition, const char* pcText = cpcTicker)
    {
        CGUIScrollingTextField* pkField = new CGUIScrollingTextField(
            &m_kEnv.Root(), 0, 20, vWidth, 20, FromUTF8(pcText), false, false, false, 30, 1, DUMMY_IMAGE, Handle(5));
        pkField->GetScrollingText()->SetAnimationMode(eCondition);
        return pkField;
    }
    /// The whole screen is drawn, as after an invalidation.
    void Draw()
    {
        m_kEnv.m_kScope.Gfx().InvalidateRect(0.0f, 0.0f, 400.0f, 300.0f);
        m_kEnv.Idle();
    }
    /// One interval passes: the timer steps, the wrapper redraws.
    void Step(unsigned int uiMs = 30)
    {
        m_kEnv.Advance(uiMs);
        m_kEnv.Idle();
    }
    static ObjectHandle_t Handle(int iID) { return static_cast<ObjectHandle_t>(iID); }
    /// The text object's own position and width, not the window's.
    static float OwnX(CGUIScrollingText& rkText) { return rkText.CGUIText::GetRelXPos(); }
    static float OwnWidth(CGUIScrollingText& rkText) { return rkText.CGUIText::GetTextWidth(); }
    /// The x and the clip of the last text drawn, as "x clip x1 x2".
    std::string LastDrawn() const
    {
        if (m_kFont.m_kStyled.empty()) return "nothing";
        std::istringstream kIn(m_kFont.m_kStyled.back());
        std::string kWord, kX, kY;
        kIn >> kWord >> kX >> kY;
        const std::string& rkLine = m_kFont.m_kStyled.back();
        std::istringstream kClip(rkLine.substr(rkLine.find(" clip ") + 6));
        std::string kX1, kY1, kX2;
        kClip >> kX1 >> kY1 >> kX2;
        return kX + " clip " + kX1 + " " + kX2;
    }

    TestSupport::CInputTestEnv m_kEnv;
    TestSupport::CStyledFntWrap m_kFont;
};

TEST_F(ScrollingTextTest, ATextReadFromAStreamScrollsFromItsFirstDrawWhenCut)
{
    struct Case_t
    {
        float vWidth;
        bool bEllipsis;
        bool bScrolls;
    };
    // 300 pixels of text in windows of 100 (with and without the ellipsis)
    // and 400.
    for (const Case_t& rkCase : std::vector<Case_t>{{100, true, true}, {100, false, true}, {400, false, false}})
    {
        SCOPED_TRACE(rkCase.vWidth);
        std::string kXML;
        {
            std::unique_ptr<CGUIScrollingTextField> pkMade(MakeField(rkCase.vWidth, CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS));
            pkMade->GetText()->SetUseEllipsis(rkCase.bEllipsis);
            kXML = TestSupport::WriteXML(*pkMade);
        }
        std::unique_ptr<CGUIScrollingTextField> pkLoaded =
            TestSupport::ReadXML(kXML, &TestSupport::LoadControl<CGUIScrollingTextField>);
        ASSERT_TRUE(pkLoaded != nullptr);
        CGUIScrollingTextField* pkField = pkLoaded.release();
        m_kEnv.Root().AddObject(pkField);
        CGUIScrollingText& rkText = *pkField->GetScrollingText();
        Draw();
        EXPECT_EQ(rkText.IsAnimating(), rkCase.bScrolls);
        if (rkCase.bScrolls)
        {
            EXPECT_EQ(rkText.GetTextWidth(), 100.0f);
            EXPECT_EQ(OwnWidth(rkText), 300.0f);
            for (int i = 1; i <= 3; ++i)
            {
                Step();
                EXPECT_EQ(OwnX(rkText), static_cast<float>(-i));
            }
            EXPECT_EQ(rkText.GetRelXPos(), 0.0f);
            // Drawn at the moving position, clipped to the 100-pixel window.
            EXPECT_EQ(LastDrawn(), "-3 clip 0 100");
            m_kFont.m_kStyled.clear();
            Step(29);
            EXPECT_EQ(OwnX(rkText), -3.0f);
        }
        else
        {
            Step();
            EXPECT_EQ(OwnX(rkText), 0.0f);
            EXPECT_EQ(OwnWidth(rkText), rkCase.vWidth);
        }
        delete pkField;
    }
}

TEST_F(ScrollingTextTest, ATextFirstLaidOutInADrawIsFoundCutAtTheNextDraw)
{
    // The condition is checked before the draw lays the new text out.
    CGUIScrollingTextField* pkField = MakeField(100, CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS, "short");
    CGUIScrollingText& rkText = *pkField->GetScrollingText();
    rkText.SetTextString(FromUTF8(cpcTicker));
    Draw();
    EXPECT_FALSE(rkText.IsAnimating());
    Draw();
    EXPECT_TRUE(rkText.IsAnimating());

    // A window wider than the text: the next draw finds it no longer cut, and
    // it rests in the new window.
    rkText.SetTextWidth(350.0f);
    EXPECT_EQ(rkText.GetTextWidth(), 350.0f);
    Draw();
    EXPECT_FALSE(rkText.IsAnimating());
    EXPECT_EQ(OwnWidth(rkText), 350.0f);
    EXPECT_EQ(OwnX(rkText), 0.0f);
}

TEST_F(ScrollingTextTest, AFocusedTextStopsAtTheFirstStepAfterItLostTheFocus)
{
    CGUIScrollingTextField* pkField = MakeField(100, CGUIScrollingText::SCROLL_FOCUSED);
    pkField->SetFocussable(true);
    CGUIObject* pkOther = new CGUIObject(&m_kEnv.Root(), 200, 200, 10, 10, Handle(9));
    pkOther->SetFocussable(true);
    TestSupport::SetVisualState(pkOther, false, false, true);
    CGUIScrollingText& rkText = *pkField->GetScrollingText();
    Draw();
    EXPECT_FALSE(rkText.IsAnimating());
    TestSupport::SetVisualState(pkField, false, false, true);
    Draw();
    ASSERT_TRUE(rkText.IsAnimating());
    Step();
    Step();
    EXPECT_EQ(OwnX(rkText), -2.0f);
    TestSupport::SetVisualState(pkOther, false, false, true);
    Step();
    EXPECT_FALSE(rkText.IsAnimating());
    EXPECT_EQ(OwnX(rkText), 0.0f);
    EXPECT_EQ(OwnWidth(rkText), 100.0f);
}

TEST_F(ScrollingTextTest, PositionAndWidthSetWhileScrollingActOnTheWindow)
{
    CGUIScrollingTextField* pkField = MakeField(100, CGUIScrollingText::SCROLL_ALWAYS);
    CGUIScrollingText& rkText = *pkField->GetScrollingText();
    Draw();
    Step();
    rkText.SetRelXPos(20.0f);
    rkText.SetTextWidth(60.0f);
    EXPECT_EQ(rkText.GetRelXPos(), 20.0f);
    EXPECT_EQ(rkText.GetTextWidth(), 60.0f);
    EXPECT_EQ(OwnX(rkText), -1.0f);
    EXPECT_EQ(OwnWidth(rkText), 300.0f);
    Step();
    EXPECT_EQ(LastDrawn(), "-2 clip 20 80");

    // Stopped, the text rests in the window it was given.
    rkText.SetAnimationMode(CGUIScrollingText::SCROLL_MANUALLY);
    rkText.SetAnimationActive(false);
    EXPECT_EQ(OwnX(rkText), 20.0f);
    EXPECT_EQ(OwnWidth(rkText), 60.0f);
}

TEST_F(ScrollingTextTest, StepsMoveByTheStepSizeAndRestartWhenTheTextHasPassed)
{
    struct Case_t
    {
        int iStep;
        std::vector<float> kPositions;
    };
    // 30 pixels of text ("abc") in a window of 20 at 0: the text moves on
    // until none of it is left in the window, then comes in again from the
    // side it moves from.
    const std::vector<Case_t> kCases = {
        {10, {-10, -20, -30, -40, 20, 10}},
        {-10, {10, 20, 30, -30, -20}},
        {-1, {1, 2}},
        {0, {0, 0}},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.iStep);
        std::unique_ptr<CGUIScrollingTextField> pkField(MakeField(20, CGUIScrollingText::SCROLL_MANUALLY, "abc"));
        CGUIScrollingText& rkText = *pkField->GetScrollingText();
        rkText.SetAnimationStepSize(rkCase.iStep);
        rkText.SetAnimationActive(true);
        ASSERT_TRUE(rkText.IsAnimating());
        for (float vExpected : rkCase.kPositions)
        {
            rkText.DoAnimate(3.0f); // one step, whatever the intervals say
            EXPECT_EQ(OwnX(rkText), vExpected);
        }
    }
}

TEST_F(ScrollingTextTest, WritingWhileScrollingWritesTheWindowAndTheTextRestsUntilTheNextDraw)
{
    CGUIScrollingTextField* pkField = MakeField(100, CGUIScrollingText::SCROLL_ALWAYS);
    CGUIScrollingText& rkText = *pkField->GetScrollingText();
    Draw();
    Step();
    Step();
    const std::string kXML = TestSupport::WriteXML(*pkField);
    EXPECT_NE(kXML.find("<TextXPos>0.000000</TextXPos>\n<TextYPos>0.000000</TextYPos>\n<TextWidth>100.000000"),
              std::string::npos);
    EXPECT_FALSE(rkText.IsAnimating());
    EXPECT_EQ(OwnWidth(rkText), 100.0f);
    Draw();
    EXPECT_TRUE(rkText.IsAnimating());
}

TEST_F(ScrollingTextTest, VerticalScrollingMovesTheLinesUpThroughTheWindow)
{
    // Two lines of 12 (100 pixels hold "aaaa bbbb ") in a window 20 high.
    CGUIScrollingTextField* pkField = new CGUIScrollingTextField(&m_kEnv.Root(), 0, 20, 100, 20,
                                                                 FromUTF8("aaaa bbbb cccc dddd"), true, false, true, 30,
                                                                 1, DUMMY_IMAGE, Handle(6));
    CGUIScrollingText& rkText = *pkField->GetScrollingText();
    rkText.SetAnimationMode(CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS);
    Draw();
    Draw();
    ASSERT_TRUE(rkText.IsAnimating());
    EXPECT_EQ(rkText.GetTextHeight(), 20.0f);
    EXPECT_EQ(rkText.CGUIText::GetTextHeight(), 24.0f);
    Step();
    EXPECT_EQ(rkText.CGUIText::GetRelYPos(), -1.0f);
    EXPECT_EQ(rkText.GetRelYPos(), 0.0f);
    EXPECT_EQ(OwnX(rkText), 0.0f);
}

TEST_F(ScrollingTextTest, ATextWithoutContainingObjectOrIntervalNeverStarts)
{
    for (Condition_t eCondition : {CGUIScrollingText::SCROLL_ALWAYS, CGUIScrollingText::SCROLL_FOCUSED,
                                   CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS,
                                   CGUIScrollingText::SCROLL_CUT_TEXT_FOCUSED})
    {
        CGUIScrollingText kAlone(nullptr, FromUTF8(cpcTicker), 0, 0, true);
        kAlone.SetTextWidth(10.0f);
        kAlone.SetAnimationMode(eCondition);
        kAlone.CheckScrollingCondition();
        kAlone.PrintText();
        EXPECT_FALSE(kAlone.IsAnimating()) << static_cast<int>(eCondition);
    }

    // An interval of 0 registers nothing: a start changes neither size nor
    // position, and setting it while scrolling stops the text.
    CGUIScrollingTextField* pkField = MakeField(100, CGUIScrollingText::SCROLL_MANUALLY);
    CGUIScrollingText& rkText = *pkField->GetScrollingText();
    rkText.SetAnimationInterval(0);
    rkText.SetAnimationActive(true);
    EXPECT_FALSE(rkText.IsAnimating());
    EXPECT_EQ(OwnWidth(rkText), 100.0f);
    rkText.SetAnimationInterval(30);
    rkText.SetAnimationActive(true);
    Step();
    rkText.SetAnimationInterval(0);
    EXPECT_FALSE(rkText.IsAnimating());
    EXPECT_EQ(OwnWidth(rkText), 100.0f);
    EXPECT_EQ(OwnX(rkText), 0.0f);
}

TEST_F(ScrollingTextTest, AHiddenTextStepsNoCallbackOutlivesATextAndCopiesRest)
{
    CGUIScrollingTextField* pkField = MakeField(100, CGUIScrollingText::SCROLL_ALWAYS);
    CGUIScrollingText& rkText = *pkField->GetScrollingText();
    Draw();
    Step();
    ASSERT_TRUE(rkText.IsAnimating());

    // A copy rests in the source's window.
    std::unique_ptr<CGUIScrollingText> pkClone(rkText.Clone());
    EXPECT_FALSE(pkClone->IsAnimating());
    EXPECT_EQ(OwnWidth(*pkClone), 100.0f);
    EXPECT_EQ(OwnX(*pkClone), 0.0f);
    CGUIScrollingTextField kFieldCopy(*pkField);
    ASSERT_NE(kFieldCopy.GetScrollingText(), nullptr);
    EXPECT_FALSE(kFieldCopy.GetAnimationActive());

    // Through the animatable base, start and stop only log.
    CGUIAnimatable& rkAnimatable = *pkClone;
    TestSupport::CTraceCapture kTrace;
    rkAnimatable.StartAnimation();
    EXPECT_FALSE(pkClone->IsAnimating());
    static_cast<CGUIAnimatable&>(rkText).StopAnimation();
    EXPECT_TRUE(rkText.IsAnimating());
    EXPECT_TRUE(kTrace.Contains("GUIAnimatable's default StopAnimation() method has just been called."));

    // A text that is not drawn keeps stepping.
    pkField->SetInvisible(true);
    Step();
    EXPECT_EQ(OwnX(rkText), -2.0f);

    // Deleting a scrolling field leaves the timer nothing to call.
    delete pkField;
    EXPECT_EQ(m_kEnv.Timer().GetIdleTime(), 1000u);
    Step();
    Step();
}

TEST_F(ScrollingTextTest, TheFieldMakesItsTextAScrollingTextWithItsSettings)
{
    std::unique_ptr<CGUIScrollingTextField> pkField(new CGUIScrollingTextField(
        nullptr, CGUIRect(0, 0, 50, 20), FromUTF8(cpcTicker), false, true, false, 50, 2, DUMMY_IMAGE, Handle(7)));
    CGUIScrollingText* pkText = pkField->GetScrollingText();
    ASSERT_NE(pkText, nullptr);
    EXPECT_EQ(pkText->GetContainingObject(), pkField.get());
    EXPECT_EQ(pkText->GetAnimationInterval(), 50u);
    EXPECT_EQ(pkText->GetAnimationStepSize(), 2);
    EXPECT_TRUE(pkField->GetAnimationActive());
    pkField->SetScrollVertical(true);
    EXPECT_TRUE(pkText->GetScrollVertical());
    EXPECT_TRUE(pkField->GetAnimationActive());
    EXPECT_EQ(pkText->CGUIText::GetTextWidth(), 50.0f);
    pkField->SetAnimationActive(false);
    EXPECT_FALSE(pkField->GetAnimationActive());

    CGUIScrollingTextField kEmpty;
    EXPECT_EQ(kEmpty.GetText(), nullptr);
    kEmpty.SetAnimationActive(true);
    EXPECT_FALSE(kEmpty.GetAnimationActive());
}

} // namespace
