// Split, group and reposition containers and the message box: pane and bar
// layout, the bar's pointer handling and drawing, the titled frame and its
// auto size, stacking from each edge, and the message box's layout, drags,
// focus claim and closing through the event handler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIBaseButton.h"
#include "GUIBaseMessageBox.h"
#include "GUIBaseTextField.h"
#include "GUICommandHandler.h"
#include "GUIGeometryObject.h"
#include "GUIGroupContainer.h"
#include "GUIRepositionCompositeObject.h"
#include "GUISplitContainer.h"
#include "SafeGUIObjectPtr.h"

#include "GUIInputTestSupport.h"
#include "test_button_support.h"

namespace
{

using namespace TestSupport;

class ShapeContainersTest : public CControlTestBase
{
};

std::string ShapesContainersRectOf(const CGUIObject* pkObject)
{
    if (pkObject == nullptr) return "none";
    return Call("", pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetWidth(), pkObject->GetHeight())
        .substr(1);
}

std::string ShapesContainersRectOf(const CGUIRect& kRect)
{
    return Call("", kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2()).substr(1);
}

// --- split container ----------------------------------------------------------------------------

/// A 200 x 100 container at 0, 0 with bar size 5 at 50 and two panes.
struct SplitFixture_t
{
    SplitFixture_t(CGUICommonEnums::Orientation_t eOrientation = CGUICommonEnums::OR_HORIZONTAL)
        : kSplit(nullptr, 0, 0, 200, 100, Handle(1))
    {
        kSplit.SetHandleOrientation(eOrientation);
        pkPane1 = new CGUIObject(&kSplit, 0, 0, 10, 10, Handle(2));
        pkPane2 = new CGUIObject(&kSplit, 0, 0, 10, 10, Handle(3));
        kSplit.SetHandlePosition(50);
    }
    CGUISplitContainer kSplit;
    CGUIObject* pkPane1;
    CGUIObject* pkPane2;
};

TEST_F(ShapeContainersTest, SplitPanesAndBarFollowThePosition)
{
    {
        SplitFixture_t k;
        EXPECT_EQ(ShapesContainersRectOf(k.pkPane1), "0 0 200 47");
        EXPECT_EQ(ShapesContainersRectOf(k.pkPane2), "0 52 200 48");
        EXPECT_EQ(ShapesContainersRectOf(k.kSplit.GetSplitterRect()), "0 47 200 52");

        // Sizes of 20 and less, or unchanged, are ignored; a change along the
        // split axis scales the position.
        k.kSplit.SetHeight(15);
        EXPECT_EQ(k.kSplit.GetHeight(), 100.0f);
        k.kSplit.SetHeight(200);
        EXPECT_EQ(k.kSplit.GetHandlePosition(), 100.0f);
        EXPECT_EQ(ShapesContainersRectOf(k.pkPane2), "0 102 200 98");
        k.kSplit.SetWidth(300);
        EXPECT_EQ(k.kSplit.GetHandlePosition(), 100.0f);
        EXPECT_EQ(ShapesContainersRectOf(k.pkPane1), "0 0 300 97");

        // Clamps, and the centre that leaves half a bar on the upper side.
        k.kSplit.SetHandlePosition(-30);
        EXPECT_EQ(k.kSplit.GetHandlePosition(), 2.5f);
        k.kSplit.SetHandlePosition(500);
        EXPECT_EQ(k.kSplit.GetHandlePosition(), 197.5f);
        k.kSplit.CenterSplitterHandle();
        EXPECT_EQ(k.kSplit.GetHandlePosition(), 97.5f);
    }
    {
        SplitFixture_t k(CGUICommonEnums::OR_VERTICAL);
        EXPECT_EQ(ShapesContainersRectOf(k.pkPane1), "0 0 47 100");
        EXPECT_EQ(ShapesContainersRectOf(k.pkPane2), "52 0 148 100");
        EXPECT_EQ(ShapesContainersRectOf(k.kSplit.GetSplitterRect()), "47 0 52 100");
    }
}

TEST_F(ShapeContainersTest, SplitTakesTwoPanesAndPromotesTheSecond)
{
    SplitFixture_t k;
    CGUIObject kThird(nullptr, 0, 0, 10, 10, Handle(4));
    EXPECT_FALSE(k.kSplit.AddObject(&kThird));
    EXPECT_EQ(kThird.GetParent(), nullptr);
    EXPECT_EQ(k.kSplit.GetFirstPane(), k.pkPane1);
    EXPECT_EQ(k.kSplit.GetSecondPane(), k.pkPane2);

    // Removing pane 1 moves pane 2 up into the first area.
    std::unique_ptr<CGUIObject> pkRemoved(k.pkPane1);
    k.kSplit.RemoveObject(k.pkPane1);
    EXPECT_EQ(k.kSplit.GetFirstPane(), k.pkPane2);
    EXPECT_EQ(k.kSplit.GetSecondPane(), nullptr);
    EXPECT_EQ(ShapesContainersRectOf(k.pkPane2), "0 0 200 47");

    // Index 0 puts the new object first and the old one second; index 1
    // needs exactly one child; other indexes add nothing.
    EXPECT_TRUE(k.kSplit.AddObject(pkRemoved.get(), 0));
    k.pkPane1 = pkRemoved.release();
    EXPECT_EQ(k.kSplit.GetFirstPane(), k.pkPane1);
    EXPECT_EQ(k.kSplit.GetSecondPane(), k.pkPane2);
    EXPECT_EQ(ShapesContainersRectOf(k.pkPane2), "0 52 200 48");
    EXPECT_FALSE(k.kSplit.AddObject(&kThird, 1));
    EXPECT_FALSE(k.kSplit.AddObject(nullptr, 0));
    CGUISplitContainer kEmpty(nullptr, 0, 0, 100, 100, Handle(5));
    EXPECT_FALSE(kEmpty.AddObject(&kThird, 1));
    EXPECT_FALSE(kEmpty.AddObject(&kThird, 2));
    EXPECT_TRUE(kEmpty.AddObject(&kThird, 0));
    kEmpty.RemoveObject(&kThird);
}

TEST_F(ShapeContainersTest, SplitBarIsGrabbedDraggedHighlightedAndDrawn)
{
    SplitFixture_t k;
    // A press outside the bar and a drag move nothing and are not handled.
    EXPECT_FALSE(k.kSplit.DoButtonDown(100, 20));
    EXPECT_FALSE(k.kSplit.DoDrag(0, 0, 100, 30));
    EXPECT_EQ(k.kSplit.GetHandlePosition(), 50.0f);
    k.kSplit.DoDragEnd(100, 30);

    // On the bar: dragged, clamped to half a bar from both ends.
    EXPECT_TRUE(k.kSplit.DoButtonDown(100, 49));
    EXPECT_TRUE(k.kSplit.DoDrag(0, 0, 100, -30));
    EXPECT_EQ(k.kSplit.GetHandlePosition(), 2.5f);
    // Moves while dragging do not drop the highlight, even off the bar.
    EXPECT_FALSE(k.kSplit.DoMouseMove(100, 90));
    EXPECT_TRUE(k.kSplit.IsHandleHighlighted());
    EXPECT_TRUE(k.kSplit.DoDrag(0, 0, 100, 500));
    EXPECT_EQ(k.kSplit.GetHandlePosition(), 97.5f);
    EXPECT_TRUE(k.kSplit.DoButtonUp(100, 500));
    EXPECT_FALSE(k.kSplit.IsHandleHighlighted());

    // A double click on the bar centres it.
    EXPECT_FALSE(k.kSplit.DoDoubleClick(100, 20));
    EXPECT_TRUE(k.kSplit.DoDoubleClick(100, 96));
    EXPECT_EQ(k.kSplit.GetHandlePosition(), 47.5f);

    // Enlarge 10 grabs a press 8 pixels above the bar (now 45 to 50).
    EXPECT_FALSE(k.kSplit.IsInsideSplitter(100, 37));
    k.kSplit.SetHandleEnlarge(10);
    EXPECT_TRUE(k.kSplit.IsInsideSplitter(100, 37));
    EXPECT_FALSE(k.kSplit.IsInsideSplitter(100, 34));

    // The bar over the children: the colour of its state, or the image.
    k.kSplit.SetHandleColor(0xFF112233u, 0xFF445566u);
    Gfx().ClearRecords();
    k.kSplit.DoPostDraw();
    EXPECT_EQ(Gfx().StyledStartingWith("FilledRect"),
              (std::vector<std::string>{"FilledRect 0 45 200 50 255 clip 0 0 800 480 color=0xFF112233 width=1"}));
    EXPECT_TRUE(k.kSplit.DoMouseEnter(100, 46));
    Gfx().ClearRecords();
    k.kSplit.DoPostDraw();
    EXPECT_EQ(Gfx().StyledStartingWith("FilledRect").at(0).find("color=0xFF445566") != std::string::npos, true);
    k.kSplit.SetHandleImage(Img(IMG_8x8), DUMMY_IMAGE);
    EXPECT_EQ(RequestCounts(), "image 5:1");
    k.kSplit.DoMouseLeave(0, 0);
    Gfx().ClearRecords();
    k.kSplit.DoPostDraw();
    EXPECT_EQ(BlitIDs(), (std::vector<int>{IMG_8x8}));
    EXPECT_TRUE(Gfx().StyledStartingWith("FilledRect").empty());
}

// --- group container ----------------------------------------------------------------------------

TEST_F(ShapeContainersTest, GroupFrameLeavesRoomForTheLabel)
{
    Fnt().m_vCharWidth = 10;
    CGUIGroupContainer kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    kGroup.SetFrameMargin(4, 6);
    kGroup.SetFrameColor(0xFF0000FFu);
    kGroup.SetLabel(Zov_String("Group"));
    kGroup.GetLabel()->SetRelXPos(10);
    Gfx().ClearRecords();
    kGroup.DoDraw();
    const std::string kStyle = " 255 color=0xFF0000FF width=1";
    EXPECT_EQ(Gfx().StyledStartingWith("Line "),
              (std::vector<std::string>{"Line 4 6 4 94" + kStyle, "Line 196 6 196 94" + kStyle,
                                        "Line 4 94 196 94" + kStyle, "Line 4 6 10 6" + kStyle,
                                        "Line 60 6 196 6" + kStyle}));
    EXPECT_EQ(Fnt().m_kCalls.size(), 1u);

    // Without a label the top edge is not drawn.
    kGroup.SetText(nullptr);
    Gfx().ClearRecords();
    kGroup.DoDraw();
    EXPECT_EQ(Gfx().StyledStartingWith("Line ").size(), 3u);
}

TEST_F(ShapeContainersTest, GroupAutoSizeGrowsAndNeverShrinks)
{
    CGUIGroupContainer kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    kGroup.SetAutoSize(true);
    new CGUIObject(&kGroup, 10, 10, 50, 50, Handle(2));
    EXPECT_EQ(ShapesContainersRectOf(&kGroup), "0 0 200 100");
    new CGUIObject(&kGroup, 180, 10, 40, 20, Handle(3));
    EXPECT_EQ(ShapesContainersRectOf(&kGroup), "0 0 225 100");
    EXPECT_EQ(kGroup.GetLabel()->GetTextWidth(), 215.0f);
    new CGUIObject(&kGroup, 0, 90, 10, 30, Handle(4));
    EXPECT_EQ(ShapesContainersRectOf(&kGroup), "0 0 225 125");
    new CGUIObject(&kGroup, 0, 0, 5, 5, Handle(5));
    EXPECT_EQ(ShapesContainersRectOf(&kGroup), "0 0 225 125");
    // A refused object sizes nothing.
    EXPECT_FALSE(kGroup.AddObject(&kGroup));
    EXPECT_EQ(ShapesContainersRectOf(&kGroup), "0 0 225 125");
}

// --- reposition composite object ----------------------------------------------------------------

TEST_F(ShapeContainersTest, RepositionStacksTheVisibleChildrenFromEachEdge)
{
    struct
    {
        CGUILayoutHelper::RepositionAlignment_t eBase;
        bool bMiddleInvisible;
        std::vector<float> kPositions; // of the three children along the axis
        std::string kContainer;
    } akCases[] = {
        {CGUILayoutHelper::REPOSITION_ALIGN_TOP, false, {5, 27, 59}, "0 100 50 104"},
        {CGUILayoutHelper::REPOSITION_ALIGN_BOTTOM, false, {79, 47, 5}, "0 46 50 104"},
        // The invisible child keeps its place and takes no room nor gap.
        {CGUILayoutHelper::REPOSITION_ALIGN_TOP, true, {5, 0, 27}, "0 100 50 72"},
        {CGUILayoutHelper::REPOSITION_ALIGN_LEFT, false, {5, 27, 59}, "0 100 104 50"},
        {CGUILayoutHelper::REPOSITION_ALIGN_RIGHT, false, {79, 47, 5}, "-54 100 104 50"},
        {CGUILayoutHelper::REPOSITION_ALIGN_INVALID, false, {0, 0, 0}, "0 100 50 50"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.eBase) + (rkCase.bMiddleInvisible ? " invisible" : ""));
        CGUIRepositionCompositeObject kStack(nullptr, 0, 100, 50, 50, rkCase.eBase, 2, Handle(1));
        kStack.SetBorder(5);
        const bool bHorizontal = rkCase.eBase == CGUILayoutHelper::REPOSITION_ALIGN_LEFT ||
                                 rkCase.eBase == CGUILayoutHelper::REPOSITION_ALIGN_RIGHT;
        std::vector<CGUIObject*> kChildren;
        for (float vSize : {20.0f, 30.0f, 40.0f})
        {
            kChildren.push_back(new CGUIObject(&kStack, 0, 0, bHorizontal ? vSize : 10, bHorizontal ? 10 : vSize,
                                               Handle(2)));
        }
        kChildren[1]->SetInvisible(rkCase.bMiddleInvisible);
        // Adding children does not stack them.
        EXPECT_EQ(kChildren[2]->GetRelYPos(), 0.0f);
        kStack.RepositionChildren();
        for (unsigned int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(bHorizontal ? kChildren[i]->GetRelXPos() : kChildren[i]->GetRelYPos(), rkCase.kPositions[i])
                << i;
        }
        EXPECT_EQ(ShapesContainersRectOf(&kStack), rkCase.kContainer);
    }

    // Without children nothing is invalidated and the size stays.
    CGUIRepositionCompositeObject kEmpty(nullptr, 0, 0, 50, 50, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 2,
                                         Handle(1));
    kEmpty.RepositionChildren();
    EXPECT_EQ(ShapesContainersRectOf(&kEmpty), "0 0 50 50");
}

// --- message box --------------------------------------------------------------------------------

TEST(MessageBox, ModalLayoutDimsTheParentAndCarriesThePanel)
{
    CInputTestEnv kEnv(480, 272);
    CGUIBaseMessageBox* pkBox =
        new CGUIBaseMessageBox(&kEnv.Root(), 50, 60, 200, 100, Zov_String("Hello"), true, Handle(9));
    EXPECT_TRUE(pkBox->IsModal());
    EXPECT_EQ(ShapesContainersRectOf(pkBox), "0 0 480 272");
    ASSERT_EQ(pkBox->GetNumberOfChildren(), 2u);
    const CGUIGeometryObject* pkDim = dynamic_cast<const CGUIGeometryObject*>(pkBox->GetChild(0));
    ASSERT_NE(pkDim, nullptr);
    EXPECT_EQ(ShapesContainersRectOf(pkDim), "0 0 480 272");
    EXPECT_EQ(pkDim->GetColor(), 0x66222222u);
    EXPECT_EQ(pkDim->GetThickness(), 0.0f);
    EXPECT_TRUE(pkDim->GetFilled());

    CGUICompositeObject* pkContainer = pkBox->GetContainer();
    ASSERT_EQ(pkContainer, pkBox->GetChild(1));
    EXPECT_EQ(ShapesContainersRectOf(pkContainer), "50 60 200 100");
    // Panel, button and text in this order.
    EXPECT_EQ(pkContainer->GetChild(0), pkBox->GetBackground());
    EXPECT_EQ(pkContainer->GetChild(1), pkBox->GetOKButton());
    EXPECT_EQ(pkContainer->GetChild(2), pkBox->GetTextField());
    EXPECT_EQ(ShapesContainersRectOf(pkBox->GetBackground()), "0 0 200 100");
    EXPECT_EQ(pkBox->GetBackground()->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(ShapesContainersRectOf(pkBox->GetOKButton()), "50 60 100 30");
    EXPECT_EQ(ToStd(*pkBox->GetOKButton()->GetLabel()->GetText()), "OK");
    EXPECT_EQ(ShapesContainersRectOf(pkBox->GetTextField()), "0 0 200 60");
    EXPECT_EQ(ToStd(*pkBox->GetTextField()->GetText()->GetText()), "Hello");

    // A box on top of the parent's draw order.
    new CGUIObject(&kEnv.Root(), 0, 0, 10, 10, Handle(3));
    CGUIBaseMessageBox* pkSecond =
        new CGUIBaseMessageBox(&kEnv.Root(), 0, 0, 100, 100, Zov_String(), false, Handle(8));
    EXPECT_EQ(kEnv.Root().GetDrawOrderList().GetEnd().GetNode()->m_tValue, pkSecond);
}

TEST(MessageBox, DragsStayInsideTheParent)
{
    CInputTestEnv kEnv(480, 272);
    CGUIBaseMessageBox* pkBox =
        new CGUIBaseMessageBox(&kEnv.Root(), 50, 60, 200, 100, Zov_String(), false, Handle(9));
    kEnv.Layout();
    EXPECT_TRUE(pkBox->DoButtonDown(60, 70));
    EXPECT_TRUE(pkBox->DoDrag(0, 0, 1000, 80));
    EXPECT_EQ(ShapesContainersRectOf(pkBox), "280 70 200 100");
    EXPECT_TRUE(pkBox->DoDrag(0, 0, -500, -500));
    EXPECT_EQ(ShapesContainersRectOf(pkBox), "0 0 200 100");
    // A drag that ends where the box is invalidates nothing.
    kEnv.m_kScope.Gfx().ResetInvalidation();
    EXPECT_TRUE(pkBox->DoDrag(0, 0, 5, 5));
    EXPECT_TRUE(kEnv.m_kScope.Gfx().InvalidatedRects().empty());

    // The modal form drags its panel over the dimming; without a parent
    // nothing is dragged.
    CGUIBaseMessageBox* pkModal =
        new CGUIBaseMessageBox(&kEnv.Root(), 50, 60, 200, 100, Zov_String(), true, Handle(8));
    kEnv.Layout();
    EXPECT_TRUE(pkModal->DoButtonDown(60, 70));
    EXPECT_TRUE(pkModal->DoDrag(0, 0, 1000, 1000));
    EXPECT_EQ(ShapesContainersRectOf(pkModal), "0 0 480 272");
    EXPECT_EQ(ShapesContainersRectOf(pkModal->GetContainer()), "280 172 200 100");
    CGUIBaseMessageBox kOrphan(nullptr, 0, 0, 100, 100, Zov_String(), true, Handle(7));
    EXPECT_FALSE(kOrphan.IsModal() && kOrphan.GetContainer() != &kOrphan);
    EXPECT_FALSE(kOrphan.DoDrag(0, 0, 10, 10));
}

TEST(MessageBox, OnlyTheOKButtonClosesItAndTheFocusStaysInsideUntilThen)
{
    CInputTestEnv kEnv(480, 272);
    CGUIBaseButton* pkOther =
        new CGUIBaseButton(&kEnv.Root(), 400, 0, 80, 30, Zov_String("X"), CGUICommandPtr(), Handle(2));
    CGUIBaseMessageBox* pkBox =
        new CGUIBaseMessageBox(&kEnv.Root(), 50, 60, 200, 100, Zov_String("Text"), false, Handle(9));
    CSafeGUIObjectPtr kBox(pkBox);
    CSafeGUIObjectPtr kButton(pkBox->GetOKButton());
    kEnv.Layout();

    // Text and panel clicks leave it open; the OK button's click takes the
    // focus inside the box, which keeps it there.
    kEnv.Click(150, 80);
    kEnv.Click(55, 155);
    EXPECT_NE(kBox.get(), nullptr);
    kEnv.Handler().SetFocussedObject(pkBox->GetTextField());
    EXPECT_FALSE(pkOther->RequestFocus());

    // The OK click closes it in the same main-loop pass: the deletion waits
    // for the dispatch to end, then the command phase deletes box and children.
    kEnv.Feed(Mouse(ET_LBUTTONDOWN, 150, 135));
    EXPECT_NE(kBox.get(), nullptr);
    kEnv.Feed(Mouse(ET_LBUTTONUP, 150, 135));
    EXPECT_EQ(kBox.get(), nullptr);
    EXPECT_EQ(kButton.get(), nullptr);
    EXPECT_EQ(kEnv.Root().GetNumberOfChildren(), 1u);
    EXPECT_TRUE(pkOther->RequestFocus());

    // Called directly, the click only queues the deletion, once.
    CGUIBaseMessageBox* pkDirect =
        new CGUIBaseMessageBox(&kEnv.Root(), 0, 0, 200, 100, Zov_String(), false, Handle(8));
    kBox = pkDirect;
    kEnv.Handler().SetPressedObject(pkDirect->GetOKButton(), true);
    EXPECT_TRUE(pkDirect->DoClick(100, 80));
    EXPECT_TRUE(pkDirect->DoClick(100, 80));
    kEnv.Handler().SetPressedObject(nullptr, true);
    EXPECT_TRUE(pkDirect->IsClosing());
    CGUICommandHandler& rkCommands = CGUIComponentManager::GetInstance().GetCommandHandler();
    EXPECT_EQ(rkCommands.GetNumberOfQueuedCommands(), 1u);
    rkCommands.Process();
    EXPECT_EQ(kBox.get(), nullptr);
}

} // namespace
