// The expanding section: headline button and body laid out from the
// headline's measured height, objects added landing in the body, folding by
// a click through the event handler with the neighbours moving, the height
// animation step by step, and the stream in every form and older version,
// after which the section still folds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GUICheckBox.h"
#include "GUIExpandingComposite.h"
#include "GUILayouterReposition.h"
#include "GUIRepositionCompositeObject.h"
#include "GUITimer.h"

#include "GUIInputTestSupport.h"
#include "GUITestStreams.h"
#include "test_button_support.h"

namespace
{

using namespace TestSupport;

class ExpandingSectionTest : public CControlTestBase
{
protected:
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
};

std::string SectionRect(const CGUIObject* pkObject)
{
    if (pkObject == nullptr) return "none";
    return Call("", pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetWidth(), pkObject->GetHeight())
        .substr(1);
}

/// Counts the layout passes its composite asks for after a change of height.
class CHeightLayouter : public CGUILayouter
{
public:
    explicit CHeightLayouter(CGUIObject* pkObject) : CGUILayouter(pkObject) {}
    bool IsDependentOnParentSize() const override { return false; }
    void DoLayout(const eMovedEdges_t eMovedEdges) override { m_uiHeightPasses += eMovedEdges == CHANGED_HEIGHT; }
    unsigned int m_uiHeightPasses = 0;
};

TEST_F(ExpandingSectionTest, HeadlineAndBodyFollowTheMeasuredHeadlineAndAddedObjectsLandInTheBody)
{
    // The fixed-metric font measures 12: the button keeps its least 16.
    CGUIExpandingComposite kSection(nullptr, 5, 6, 150, 200, Zov_String("Tools"), Handle(1));
    CGUICheckBox* pkButton = kSection.GetExpandButton();
    CGUIRepositionCompositeObject* pkBody = kSection.GetContainer();
    ASSERT_NE(pkButton, nullptr);
    ASSERT_NE(pkBody, nullptr);
    EXPECT_EQ(kSection.GetChild(0), pkButton);
    EXPECT_EQ(kSection.GetChild(1), pkBody);
    EXPECT_EQ(SectionRect(pkButton), "0 0 150 16");
    EXPECT_EQ(SectionRect(pkBody), "0 16 150 184");
    EXPECT_TRUE(kSection.IsExpanded());
    EXPECT_TRUE(pkButton->IsSelected());
    EXPECT_EQ(ToStd(*pkButton->GetLabel()->GetText()), "Tools");
    EXPECT_NE(dynamic_cast<CGUIExpandingCompositeBehaviour*>(pkButton->GetBehaviour()), nullptr);

    // A font measuring higher than 16 makes the button as high as the text.
    Fnt().m_vHeight = 20;
    kSection.SetFontID(FNT_DEFAULT);
    EXPECT_EQ(SectionRect(pkButton), "0 0 150 20");
    EXPECT_EQ(pkBody->GetRelYPos(), 20);
    Fnt().m_vHeight = 12;
    kSection.SetFontID(DUMMY_FONT);
    EXPECT_EQ(SectionRect(pkButton), "0 0 150 16");

    // Objects added in code go to the body; the height changes only when
    // the body is restacked.
    kSection.AddObject(new CGUIObject(nullptr, 0, 0, 150, 30, Handle(2)));
    new CGUIObject(&kSection, 0, 0, 150, 40, Handle(3));
    EXPECT_EQ(kSection.GetNumberOfChildren(), 2u);
    EXPECT_EQ(pkBody->GetNumberOfChildren(), 2u);
    EXPECT_EQ(kSection.GetHeight(), 200);
    kSection.AdjustContainer();
    EXPECT_EQ(SectionRect(pkBody->GetChild(1)), "0 30 150 40");
    EXPECT_EQ(kSection.GetHeight(), 86);
    kSection.SetWidth(120);
    EXPECT_EQ(pkButton->GetWidth(), 120);

    // Images: the expanded one for every selected state, the folded one for
    // every other; held once per state by the button, freed with it.
    kSection.SetImages(Img(IMG_8x8), Img(IMG_30x10));
    EXPECT_EQ(pkButton->GetImageSet().Get(CGUICheckBoxImages::SELECTED_PRESSED), Img(IMG_30x10));
    EXPECT_EQ(pkButton->GetImageSet().Get(CGUICheckBoxImages::NOTSELECTED_GRAYEDOUT), Img(IMG_8x8));

    // The application may delete the button: the section then neither
    // folds its height nor touches the button.
    delete pkButton;
    EXPECT_EQ(kSection.GetExpandButton(), nullptr);
    kSection.Expand();
    kSection.AdjustContainer();
    kSection.SetWidth(100);
}

TEST(ExpandingSectionClick, FoldsUnselectsAndMovesTheNeighboursThenUnfolds)
{
    CInputTestEnv kEnv(400, 600);
    CGUICompositeObject* pkList = new CGUICompositeObject(&kEnv.Root(), 0, 0, 400, 600, Handle(1));
    CGUIExpandingComposite* pkFirst =
        new CGUIExpandingComposite(pkList, 0, 0, 300, 200, Zov_String("First"), Handle(2));
    CGUIExpandingComposite* pkSecond =
        new CGUIExpandingComposite(pkList, 0, 0, 300, 100, Zov_String("Second"), Handle(3));
    new CGUILayouterReposition(pkList, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 4, false);
    ASSERT_EQ(pkSecond->GetRelYPos(), 204);
    kEnv.Layout();

    kEnv.Click(20, 8);
    EXPECT_FALSE(pkFirst->IsExpanded());
    EXPECT_FALSE(pkFirst->GetExpandButton()->IsSelected());
    EXPECT_EQ(pkFirst->GetHeight(), 16);
    EXPECT_EQ(pkSecond->GetRelYPos(), 20);

    kEnv.Layout();
    kEnv.Click(20, 8);
    EXPECT_TRUE(pkFirst->IsExpanded());
    EXPECT_TRUE(pkFirst->GetExpandButton()->IsSelected());
    EXPECT_EQ(pkFirst->GetHeight(), 200);
    EXPECT_EQ(pkSecond->GetRelYPos(), 204);

    // A click on a button outside any section does nothing and ends there.
    CGUIExpandingCompositeBehaviour kLoose;
    EXPECT_TRUE(kLoose.DoClick(0, 0));
}

TEST_F(ExpandingSectionTest, AnimatedFoldStepsLinearlyAndEndsOnlyAtTheLastStep)
{
    CGUICompositeObject kParent(nullptr, 0, 0, 400, 400, Handle(1));
    CHeightLayouter* pkLayouter = new CHeightLayouter(&kParent);
    CGUIExpandingComposite* pkSection =
        new CGUIExpandingComposite(&kParent, 0, 0, 300, 200, Zov_String("Anim"), Handle(2));
    pkSection->SetAnimated(true);
    pkSection->SetAnimationDuration(500, 250);

    pkSection->Expand();
    EXPECT_TRUE(Timer().IsAnimating(pkSection));
    for (int i = 0; i < 10; ++i) pkSection->DoAnimate(1.0f);
    EXPECT_EQ(pkSection->GetHeight(), 16 + 92);  // half the body after 250 of 500 ms
    EXPECT_TRUE(pkSection->IsExpanded());
    EXPECT_EQ(pkLayouter->m_uiHeightPasses, 10u);

    // A second click 100 ms into the fold starts it again from the top.
    pkSection->Expand();
    pkSection->DoAnimate(4.0f);
    pkSection->Expand();
    pkSection->DoAnimate(1.0f);
    EXPECT_FLOAT_EQ(pkSection->GetHeight(), 16 + 184 * (1 - 25.0f / 500));
    for (int i = 1; i < 19; ++i) pkSection->DoAnimate(1.0f);
    EXPECT_TRUE(pkSection->IsExpanded()) << "one step short of the end";
    pkSection->DoAnimate(1.0f);
    EXPECT_EQ(pkSection->GetHeight(), 16);
    EXPECT_FALSE(pkSection->IsExpanded());
    EXPECT_FALSE(pkSection->GetExpandButton()->IsSelected());
    EXPECT_FALSE(Timer().IsAnimating(pkSection));

    // Unfolding takes its own duration, late steps counting several periods.
    pkSection->Expand();
    pkSection->DoAnimate(5.0f);
    EXPECT_EQ(pkSection->GetHeight(), 16 + 92);
    pkSection->DoAnimate(7.0f);
    EXPECT_EQ(pkSection->GetHeight(), 200);
    EXPECT_TRUE(pkSection->IsExpanded());

    // A duration of 0 ends at the first step.
    pkSection->SetAnimationDuration(0, 0);
    pkSection->Expand();
    pkSection->DoAnimate(1.0f);
    EXPECT_EQ(pkSection->GetHeight(), 16);
    EXPECT_FALSE(pkSection->IsExpanded());
    EXPECT_FALSE(Timer().IsAnimating(pkSection));
}

TEST_F(ExpandingSectionTest, StreamRoundTripsReadsVersionOneAndStillFoldsAfterWriting)
{
    CGUIExpandingComposite kSection(nullptr, 5, 6, 150, 200, Zov_String("Tools"), Handle(1));
    kSection.SetFontID(FNT_DEFAULT);
    kSection.SetImages(Img(IMG_8x8), Img(IMG_30x10));
    kSection.SetAnimated(true);
    kSection.SetAnimationDuration(300, 700);
    kSection.AddObject(new CGUIObject(nullptr, 0, 0, 150, 30, Handle(2)));
    kSection.AdjustContainer();
    RoundTripAllForms(kSection, [](const CGUIExpandingComposite&, CGUIExpandingComposite& rkLoaded) {
        EXPECT_EQ(ToStd(rkLoaded.GetHeadline()), "Tools");
        EXPECT_EQ(rkLoaded.GetFontID(), FNT_DEFAULT);
        ImageResource_t eCollapsed = DUMMY_IMAGE, eExpanded = DUMMY_IMAGE;
        rkLoaded.GetImages(eCollapsed, eExpanded);
        EXPECT_EQ(eCollapsed, Img(IMG_8x8));
        EXPECT_EQ(eExpanded, Img(IMG_30x10));
        EXPECT_TRUE(rkLoaded.GetAnimated());
        unsigned int uiCollapse = 0, uiExpand = 0;
        rkLoaded.GetAnimationDuration(uiCollapse, uiExpand);
        EXPECT_EQ(uiCollapse, 300u);
        EXPECT_EQ(uiExpand, 700u);
        ASSERT_NE(rkLoaded.GetContainer(), nullptr);
        EXPECT_EQ(rkLoaded.GetContainer()->GetNumberOfChildren(), 1u);
        EXPECT_EQ(rkLoaded.GetNumberOfChildren(), 2u);
        EXPECT_NE(dynamic_cast<CGUIExpandingCompositeBehaviour*>(rkLoaded.GetExpandButton()->GetBehaviour()),
                  nullptr);
        EXPECT_EQ(SectionRect(&rkLoaded), "5 6 150 46");
    });

    // Written, the section still folds by its headline.
    kSection.SetAnimated(false);
    ASSERT_NE(kSection.GetExpandButton()->GetBehaviour(), nullptr);
    EXPECT_TRUE(kSection.GetExpandButton()->GetBehaviour()->DoClick(10, 10));
    EXPECT_EQ(kSection.GetHeight(), 16);

    // Version 1: the headline only; the rest keeps the defaults.
    std::string kV1 = WithClassVersion(WriteXML(kSection), 1);
    const size_t tFrom = kV1.find("<FontID>");
    const size_t tTo = kV1.find("</Animation>\n") + std::string("</Animation>\n").size();
    ASSERT_LT(tFrom, tTo);
    kV1.erase(tFrom, tTo - tFrom);
    {
        std::unique_ptr<CGUIExpandingComposite> pkRead = ReadXML(kV1, &LoadControl<CGUIExpandingComposite>);
        ASSERT_TRUE(pkRead);
        EXPECT_EQ(ToStd(pkRead->GetHeadline()), "Tools");
        EXPECT_EQ(pkRead->GetFontID(), DUMMY_FONT);
        EXPECT_FALSE(pkRead->GetAnimated());
        ImageResource_t eCollapsed = Img(9), eExpanded = Img(9);
        pkRead->GetImages(eCollapsed, eExpanded);
        EXPECT_EQ(eCollapsed, DUMMY_IMAGE);
    }

    // Children read that are not a button and a body are not bound as such.
    {
        CGUIExpandingComposite kOdd(nullptr, 0, 0, 100, 100, Zov_String("Odd"), Handle(5));
        delete kOdd.GetContainer();
        kOdd.AddObject(new CGUIObject(nullptr, 0, 0, 10, 10, Handle(6)));
        ASSERT_EQ(kOdd.GetNumberOfChildren(), 2u);
        std::unique_ptr<CGUIExpandingComposite> pkRead = ReadXML(WriteXML(kOdd), &LoadControl<CGUIExpandingComposite>);
        ASSERT_TRUE(pkRead);
        EXPECT_NE(pkRead->GetExpandButton(), nullptr);
        EXPECT_EQ(pkRead->GetContainer(), nullptr);
        pkRead->AdjustContainer();
        pkRead->Expand();
        EXPECT_EQ(pkRead->GetHeight(), 100);
    }

    // Read with three children, the section adds a button and a body once;
    // what it then writes reads back as it was written.
    {
        CGUIExpandingComposite kThree(nullptr, 0, 0, 100, 100, Zov_String("Three"), Handle(7));
        kThree.CGUICompositeObject::AddObject(new CGUIObject(nullptr, 0, 0, 10, 10, Handle(8)));
        ASSERT_EQ(kThree.GetNumberOfChildren(), 3u);
        std::unique_ptr<CGUIExpandingComposite> pkFirst = ReadXML(WriteXML(kThree), &LoadControl<CGUIExpandingComposite>);
        ASSERT_TRUE(pkFirst);
        EXPECT_EQ(pkFirst->GetNumberOfChildren(), 5u);
        const std::string kWritten = WriteXML(*pkFirst);
        std::unique_ptr<CGUIExpandingComposite> pkAgain = ReadXML(kWritten, &LoadControl<CGUIExpandingComposite>);
        ASSERT_TRUE(pkAgain);
        EXPECT_EQ(pkAgain->GetNumberOfChildren(), 5u);
        EXPECT_EQ(pkAgain->GetExpandButton(), pkAgain->GetChild(3));
        EXPECT_EQ(pkAgain->GetContainer(), pkAgain->GetChild(4));
        EXPECT_EQ(WriteXML(*pkAgain), kWritten);
    }

    const std::string kV2 = WriteXML(kSection);
    ExpectVersionRefused(WithClassVersion(kV2, 3), &LoadControl<CGUIExpandingComposite>,
                         VersionRefusedTrace("GUIExpandingComposite", 2, 3));
    ExpectVersionRefused(WithClassVersion(kV2, 0), &LoadControl<CGUIExpandingComposite>,
                         VersionRefusedTrace("GUIExpandingComposite", 2, 0, 1));
    CutObjectAfterEveryElement(kSection);
}

} // namespace
