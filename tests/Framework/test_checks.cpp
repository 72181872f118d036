// Check boxes and radio buttons on the recording wrapper: toggling, the
// notifications and the command of a click, the layouts of icon and label,
// the default looks, the state images and their requests; radio button
// groups: clicks, values, newcomers, refused children.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIBaseCheckBox.h"
#include "GUIBaseRadioButton.h"
#include "GUICheckBox.h"
#include "GUICommandHandler.h"
#include "GUIIllegalChildException.h"
#include "GUIRadioButton.h"
#include "GUIRadioButtonGroup.h"
#include "GUIValue.h"

#include "TraceCapture.h"
#include "test_checks_support.h"

namespace
{

using namespace TestSupport;

// Empty fixture over CChecksTestBase, so the plain check box tests report under their own suite
// name.
class CheckBoxTest : public CChecksTestBase
{
};

/// A command that notes whether the box was selected when it ran.
class CStateProbeCommand : public CGUICommand
{
public:
    // Keeps a reference to the caller's pointer variable, not a copy of the pointer, so that
    // variable must outlive every run of Do.
    explicit CStateProbeCommand(const CGUIBaseCheckBox*& rpkBox) : CGUICommand(0, 0, true), m_rpkBox(rpkBox) {}
    // Runs only when the command handler processes its queue, so each entry shows the state the
    // box had at that moment, not at the click.
    void Do() override { m_kSeen.push_back(m_rpkBox->IsSelected()); }
    const CGUIBaseCheckBox*& m_rpkBox;
    // One entry per run, in the order the runs happened.
    std::vector<bool> m_kSeen;
};

// Shortcut to the singleton's command handler; its Process runs the commands that clicks have
// queued.
CGUICommandHandler& Commands()
{
    return CGUIComponentManager::GetInstance().GetCommandHandler();
}

TEST_F(CheckBoxTest, AClickTogglesNotifiesOnceAndQueuesTheCommandThatSeesTheNewState)
{
    // The false argument makes the box start unselected; the 100 by 20 size puts the click at 5,5
    // inside it.
    CGUIBaseCheckBox kBox(nullptr, 0, 0, 100, 20, false, Handle(2));
    const CGUIBaseCheckBox* pkBox = &kBox;
    // The box takes the probe through SetCommand below; the raw pointer is kept only to read what
    // the probe saw.
    CStateProbeCommand* pkProbe = new CStateProbeCommand(pkBox);
    kBox.SetCommand(CGUICommandPtr(pkProbe));
    CNotificationCapture kSelection;
    CNotificationCapture kPool;
    kBox.AddSelectionObserver(&kSelection);
    kBox.AddValueObserver(&kPool);

    // The click is expected to return false while still flipping the state to selected.
    EXPECT_FALSE(kBox.DoClick(5, 5));
    EXPECT_TRUE(kBox.IsSelected());
    // Exactly one selection notification, carrying true; the next check pins its sender to the box
    // itself.
    EXPECT_EQ(kSelection.ValueTexts(), std::vector<std::string>{"true@0,0"});
    ASSERT_EQ(kSelection.m_kValues.size(), 1u);
    EXPECT_EQ(kSelection.m_kValues[0].pkSender, &kBox);
    EXPECT_EQ(kPool.ValueTexts(), std::vector<std::string>{"true@0,0"});
    // DoClick only queues the command, so the probe has seen nothing yet.
    EXPECT_TRUE(pkProbe->m_kSeen.empty()) << "queued, not run";
    // Processing the queue runs the probe once, after the toggle, so it records true.
    Commands().Process();
    EXPECT_EQ(pkProbe->m_kSeen, std::vector<bool>{true});

    // A second click takes the state back.
    kBox.DoClick(5, 5);
    Commands().Process();
    // The second run records false, the state after the second toggle.
    EXPECT_EQ(pkProbe->m_kSeen, (std::vector<bool>{true, false}));
    EXPECT_EQ(kSelection.ValueTexts(), (std::vector<std::string>{"true@0,0", "false@0,0"}));

    // The same state again: nobody is told, nothing is invalidated.
    kSelection.Clear();
    kPool.Clear();
    Gfx().ResetInvalidation();
    // After two clicks the box is already unselected, so this call must change nothing.
    kBox.SetSelected(false);
    EXPECT_TRUE(kSelection.m_kValues.empty());
    EXPECT_TRUE(kPool.m_kValues.empty());
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());

    // A value reaches the connector twice: the state, then the value itself.
    EXPECT_TRUE(kBox.SetValue(CGUIValue(7)));
    EXPECT_TRUE(kBox.IsSelected());
    EXPECT_EQ(kPool.ValueTexts(), (std::vector<std::string>{"true@0,0", "7@0,0"}));
    EXPECT_EQ(kSelection.ValueTexts(), std::vector<std::string>{"true@0,0"});
    // The captures were declared after the box and are destroyed before it, so they are
    // unregistered while both still exist.
    kBox.RemoveSelectionObserver(&kSelection);
    kBox.RemoveValueObserver(&kPool);
}

TEST_F(CheckBoxTest, IconAndLabelFollowTheLayout)
{
    // Each case gives the box size, a layout, the expected icon corners and the expected label x
    // span. For 200 by 40 with ICON_LEFT_AUTOSCALE the icon is the 40 by 40 square at the left and
    // the label runs from 45 to 200; with ICON_RIGHT_AUTOSCALE the square sits at 160 to 200 and
    // the label runs from 0 to 155. At 30 by 80 the square shrinks to 30, and the right label span
    // becomes 0 to -5.
    struct
    {
        float vWidth, vHeight;
        CGUIBaseCheckBox::CheckBoxLayout_t eLayout;
        std::string kIcon;
        std::string kLabelSpan;
    } akCases[] = {
        {200, 40, CGUIBaseCheckBox::ICON_LEFT_AUTOSCALE, "0 0 40 40", "45 200"},
        {200, 40, CGUIBaseCheckBox::ICON_RIGHT_AUTOSCALE, "160 0 200 40", "0 155"},
        {30, 80, CGUIBaseCheckBox::ICON_LEFT_AUTOSCALE, "0 0 30 30", "35 30"},
        {30, 80, CGUIBaseCheckBox::ICON_RIGHT_AUTOSCALE, "0 0 30 30", "0 -5"},
        // The centred layouts keep the stored icon size (20 x 10).
        {200, 40, CGUIBaseCheckBox::ICON_LEFT_CENTERED, "0 15 20 25", "25 200"},
        {200, 40, CGUIBaseCheckBox::ICON_RIGHT_CENTERED, "180 15 200 25", "0 175"},
        {200, 40, CGUIBaseCheckBox::ICON_FILL_OBJECT, "0 0 200 40", "3 53"},
        {200, 40, CGUIBaseCheckBox::MANUAL_LAYOUT, "5 5 25 15", "3 53"},
    };
    for (const auto& rkCase : akCases)
    {
        // Labels any failure with the layout's enum value and the box width, since the loop
        // repeats the same checks.
        SCOPED_TRACE(std::to_string(static_cast<int>(rkCase.eLayout)) + " " + std::to_string(rkCase.vWidth));
        CGUIBaseCheckBox kBox(nullptr, 0, 0, rkCase.vWidth, rkCase.vHeight, false, Handle(2));
        // This 20 by 10 rectangle is the stored size the centred layouts keep and the exact
        // rectangle MANUAL_LAYOUT leaves in place.
        kBox.SetIconRect(CGUIRect(5, 5, 25, 15));
        kBox.SetCheckBoxLayout(rkCase.eLayout);
        EXPECT_EQ(RectCorners(kBox.CalculateIconRect()), rkCase.kIcon);
        // CalculateIconRect also stores its result, so the getter returns the same corners.
        EXPECT_EQ(RectCorners(kBox.GetIconRect()), rkCase.kIcon) << "the result is stored";
        // Before a label exists the label rectangle is all zeros in every layout.
        EXPECT_EQ(RectCorners(kBox.CalculateLabelRect(kBox.GetIconRect())), "0 0 0 0") << "no label";
        kBox.SetLabel(Zov_String("Label"));
        // The label is placed at 3,4 and sized 50 by 12. Layouts that do not move it keep the span
        // 3 to 53, and every layout keeps the y span 4 to 16.
        kBox.GetLabel()->SetRelXPos(3);
        kBox.GetLabel()->SetRelYPos(4);
        kBox.GetLabel()->SetTextWidth(50);
        kBox.GetLabel()->SetTextHeight(12);
        const CGUIRect kLabel = kBox.CalculateLabelRect(kBox.CalculateIconRect());
        EXPECT_EQ(Call("", kLabel.GetX1(), kLabel.GetX2()).substr(1), rkCase.kLabelSpan);
        EXPECT_EQ(Call("", kLabel.GetY1(), kLabel.GetY2()).substr(1), "4 16") << "vertically the label's own";

        // Drawing places the label there.
        kBox.DoDraw();
        EXPECT_EQ(kBox.GetLabel()->GetRelXPos(), kLabel.GetX1());
        EXPECT_EQ(kBox.GetLabel()->GetTextWidth(), kLabel.GetWidth());
    }
}

TEST_F(CheckBoxTest, TheDefaultLookInItsStatesPutsTheLineWidthBack)
{
    // The box sits at 10,20, so its 40 by 40 icon square is drawn at 10 20 50 60, and the field
    // inside it is inset by 2.
    CGUIBaseCheckBox kBox(nullptr, 10, 20, 100, 40, false, Handle(2));
    kBox.UpdateInvalidation();
    const std::vector<std::string> kField = {"FilledRect 10 20 50 60 255 clip 0 0 800 480",
                                             "FilledRect 12 22 48 58 255 clip 0 0 800 480"};
    // Each case sets the four state flags and gives the colour expected for the first filled
    // rectangle. Highlight alone or focus alone share one colour; all flags together give a darker
    // one.
    struct
    {
        bool bSelected, bPressed, bHighlighted, bFocussed;
        std::string kFrameColour;
    } akCases[] = {
        {false, false, false, false, "0xFFADADAD"}, {false, false, true, false, "0xFFDFDFDF"},
        {false, false, false, true, "0xFFDFDFDF"},  {true, true, true, true, "0xFF3D3D3D"},
        {true, false, false, false, "0xFFADADAD"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kFrameColour + (rkCase.bSelected ? " selected" : ""));
        kBox.SetSelected(rkCase.bSelected);
        SetVisualState(&kBox, rkCase.bPressed, rkCase.bHighlighted, rkCase.bFocussed);
        // The line width is set before each draw so the last check can tell whether the draw put
        // it back.
        Gfx().SetLineWidth(1.5f);
        Gfx().ClearRecords();
        EXPECT_TRUE(kBox.DoDraw());
        std::vector<std::string> kExpected = kField;
        if (rkCase.bSelected)
        {
            // The icon inset by 4 is 14 24 - 46 56: P1 14 40, P2 22 56, P3 46 24;
            // first the shadow 2 lower, then the mark.
            for (const char* pcLine : {"Line 14 42 22 58 255", "Line 22 58 46 26 255", "Line 14 40 22 56 255",
                                       "Line 22 56 46 24 255"})
            {
                kExpected.push_back(pcLine);
            }
        }
        EXPECT_EQ(Gfx().m_kCalls, kExpected);
        // The first fill takes the case's frame colour; the inner field keeps one colour in every
        // state.
        const std::vector<std::string> kFills = Gfx().StyledStartingWith("FilledRect");
        ASSERT_EQ(kFills.size(), 2u);
        EXPECT_NE(kFills[0].find("color=" + rkCase.kFrameColour), std::string::npos) << kFills[0];
        EXPECT_NE(kFills[1].find("color=0xFF373737"), std::string::npos) << kFills[1];
        if (rkCase.bSelected)
        {
            // The four lines start with the two shadow lines, drawn 3 wide in the frame's normal
            // colour; the mark lines are drawn in the lighter colour, also 3 wide.
            const std::vector<std::string> kLines = Gfx().StyledStartingWith("Line ");
            ASSERT_EQ(kLines.size(), 4u);
            EXPECT_NE(kLines[0].find("color=0xFFADADAD width=3"), std::string::npos) << kLines[0];
            EXPECT_NE(kLines[3].find("color=0xFFDFDFDF width=3"), std::string::npos) << kLines[3];
        }
        EXPECT_EQ(Gfx().GetLineWidth(), 1.5f) << "the wrapper's line width is restored";
    }
}

TEST_F(CheckBoxTest, ACopyHasStateLayoutAndLabelButNeitherCommandNorObservers)
{
    // The true argument creates the source already selected.
    CGUIBaseCheckBox kSource(nullptr, 0, 0, 200, 40, true, Handle(2));
    kSource.SetCheckBoxLayout(CGUIBaseCheckBox::ICON_RIGHT_CENTERED);
    kSource.SetIconRect(CGUIRect(0, 0, 12, 12));
    kSource.SetLabel(Zov_String("Copy"));
    kSource.SetCommand(CCountingCommand::Make());
    CNotificationCapture kCapture;
    kSource.AddSelectionObserver(&kCapture);

    CGUIBaseCheckBox kCopy(kSource);
    EXPECT_TRUE(kCopy.IsSelected());
    EXPECT_EQ(kCopy.GetCheckBoxLayout(), CGUIBaseCheckBox::ICON_RIGHT_CENTERED);
    EXPECT_EQ(RectCorners(kCopy.GetIconRect()), "0 0 12 12");
    ASSERT_NE(kCopy.GetLabel(), nullptr);
    // The command is not copied; the copy's command pointer is empty.
    EXPECT_FALSE(static_cast<bool>(kCopy.GetCommand()));
    kCopy.SetSelected(false);
    // The source's observer hears nothing when the copy changes, so the copy did not take over the
    // observers.
    EXPECT_TRUE(kCapture.m_kValues.empty());
    kSource.RemoveSelectionObserver(&kCapture);
}

// --- image check box ------------------------------------------------------------------------------

class ImageCheckBoxTest : public CChecksTestBase
{
};

// Copies NOF_IMAGES ids from the array GetAll points at, so the ten slots can be compared as a
// vector.
std::vector<int> ChecksImagesOf(const CGUICheckBoxImages& rkImages)
{
    return std::vector<int>(rkImages.GetAll(), rkImages.GetAll() + CGUICheckBoxImages::NOF_IMAGES);
}

TEST_F(ImageCheckBoxTest, TheStateChoosesOneOfTenImagesFocusBeforeGrayedOut)
{
    // While kOff lives, newly made check boxes get no standard images, as the all-zero image set
    // of the plain box in the next test shows.
    CNoStandardImages kOff;
    CGUICheckBox kBox(nullptr, 0, 0, 100, 20, false, Handle(2));
    CGUIRadioButton kRadio(nullptr, 0, 0, 100, 20, false, Handle(3));
    // Selected: focussed 11, highlighted 12, pressed 13, normal 14, grayed out
    // 15; not selected 21 to 25 in the same order.
    for (int iID : {11, 12, 13, 14, 15, 21, 22, 23, 24, 25}) m_kImages.Add(iID, 8, 8);
    kBox.SetImages(Img(11), Img(12), Img(13), Img(14), Img(15), Img(21), Img(22), Img(23), Img(24), Img(25));
    kRadio.SetImages(Img(11), Img(12), Img(13), Img(14), Img(15), Img(21), Img(22), Img(23), Img(24), Img(25));
    struct
    {
        bool bSelected, bPressed, bHighlighted, bFocussed, bGrayed;
        int iImage;
    } akCases[] = {
        {true, false, false, false, false, 14}, {true, true, true, true, false, 13},
        {true, false, true, true, false, 12},   {true, false, false, true, true, 11},
        {true, false, false, false, true, 15},  {false, false, false, false, false, 24},
        {false, true, false, false, false, 23}, {false, false, true, false, false, 22},
        {false, false, false, true, true, 21},  {false, false, false, false, true, 25},
    };
    // One table serves both controls through the base class pointer. Pressed beats highlighted,
    // highlighted beats focus, and focus beats grayed out: selected, focussed and grayed gives 11,
    // not 15.
    for (CGUIBaseCheckBox* pkBox : {static_cast<CGUIBaseCheckBox*>(&kBox), static_cast<CGUIBaseCheckBox*>(&kRadio)})
    {
        for (const auto& rkCase : akCases)
        {
            SCOPED_TRACE(rkCase.iImage);
            pkBox->SetSelected(rkCase.bSelected);
            // Grayed out first: a grayed-out object cannot take the states.
            pkBox->SetGrayedOut(rkCase.bGrayed);
            // Focus is passed as false here; the focussed object is set through the event handler
            // instead.
            SetVisualState(pkBox, rkCase.bPressed, rkCase.bHighlighted, false);
            if (rkCase.bFocussed)
            {
                CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(pkBox);
            }
            Gfx().ClearRecords();
            EXPECT_TRUE(pkBox->DoDraw());
            EXPECT_EQ(BlitIDs(), std::vector<int>{rkCase.iImage});
        }
        // Visual state and graying are reset so that the second control starts from a neutral
        // state.
        SetVisualState(nullptr, false, false, false);
        pkBox->SetGrayedOut(false);
    }
    // The image fills the icon rectangle of the layout as a nine-patch.
    kBox.SetSelected(true);
    // With borders of 2 on every side, the selected normal image 14 is drawn as nine blits filling
    // the icon rectangle of the layout.
    kBox.GetNinePatch().Assign(2, 2, 2, 2);
    kBox.SetCheckBoxLayout(CGUIBaseCheckBox::ICON_RIGHT_AUTOSCALE);
    Gfx().ClearRecords();
    kBox.DoDraw();
    ASSERT_FALSE(Blits().empty());
    for (int iID : BlitIDs()) EXPECT_EQ(iID, 14);
    EXPECT_EQ(Blits().size(), 9u) << "a nine-patch of borders 2";
}

TEST_F(ImageCheckBoxTest, StandardImagesOnlyWhenThePropertyAsksAndNoneDrawsTheLabelAlone)
{
    {
        // Without kOff, a box built with these arguments requests a fixed set of negative standard
        // ids, in the selected-then-unselected slot order.
        CGUICheckBox kStandard(nullptr, 0, 0, 100, 20, false, Handle(2));
        EXPECT_EQ(ChecksImagesOf(kStandard.GetImageSet()), (std::vector<int>{-5, -4, -3, -2, -1, -10, -9, -8, -7, -6}));
        CGUIRadioButton kStandardRadio(nullptr, 0, 0, 100, 20, false, Handle(3));
        EXPECT_EQ(ChecksImagesOf(kStandardRadio.GetImageSet()),
                  (std::vector<int>{-20, -19, -18, -17, -16, -15, -14, -13, -12, -11}));
        // Made by default (as the factory makes them): no images at all.
        CGUIRadioButton kDefault;
        EXPECT_EQ(ChecksImagesOf(kDefault.GetImageSet()), std::vector<int>(10, 0));
        // Each standard id is requested once, by the one control that holds it.
        EXPECT_EQ(RequestCounts(), "image -20:1 image -19:1 image -18:1 image -17:1 image -16:1 image -15:1 "
                                   "image -14:1 image -13:1 image -12:1 image -11:1 image -10:1 image -9:1 "
                                   "image -8:1 image -7:1 image -6:1 image -5:1 image -4:1 image -3:1 image -2:1 "
                                   "image -1:1");
    }
    // After the scope ends, the destroyed controls have released every request.
    EXPECT_NO_RESOURCE_REQUESTS();

    CNoStandardImages kOff;
    // With kOff the box has no images, so drawing makes no blit and one font call for the label.
    CGUICheckBox kPlain(nullptr, 0, 0, 100, 20, true, Handle(4));
    kPlain.SetLabel(Zov_String("only text"));
    EXPECT_EQ(ChecksImagesOf(kPlain.GetImageSet()), std::vector<int>(10, 0));
    Gfx().ClearRecords();
    Fnt().m_kCalls.clear();
    kPlain.DoDraw();
    EXPECT_TRUE(Blits().empty());
    EXPECT_EQ(Fnt().m_kCalls.size(), 1u);
}

TEST_F(ImageCheckBoxTest, SettingTheHeldImagesAgainKeepsThemLoaded)
{
    CNoStandardImages kOff;
    // Counts the image loads recorded since the last ClearRecords.
    auto fnLoads = [this] { return Gfx().CallsStartingWith("LoadImg"); };
    CGUICheckBox kBox(nullptr, 0, 0, 100, 20, false, Handle(2));
    // Each slot holds one request: image 1 is in two slots, 2 in two, 3 in five; DUMMY_IMAGE is
    // not counted. There are three loads, one per distinct image.
    kBox.SetImages(Img(1), Img(1), Img(2), Img(2), DUMMY_IMAGE, Img(3), Img(3), Img(3), Img(3), Img(3));
    EXPECT_EQ(RequestCounts(), "image 1:2 image 2:2 image 3:5");
    EXPECT_EQ(fnLoads().size(), 3u);

    // The only holder sets the same images again: counts and loads stay.
    Gfx().ClearRecords();
    // Loads stay empty and the counts stay the same: a held image's count never reached zero
    // during the swap.
    kBox.SetImages(Img(1), Img(1), Img(2), Img(2), DUMMY_IMAGE, Img(3), Img(3), Img(3), Img(3), Img(3));
    EXPECT_EQ(RequestCounts(), "image 1:2 image 2:2 image 3:5");
    EXPECT_TRUE(fnLoads().empty()) << "an image held before and after was unloaded in between";

    // Copies hold their own requests; the same for radio buttons.
    {
        // A copy makes its own requests, doubling every count.
        CGUICheckBox kCopy(kBox);
        EXPECT_EQ(RequestCounts(), "image 1:4 image 2:4 image 3:10");
        CGUIRadioButton kRadio(nullptr, 0, 0, 10, 10, false, Handle(3));
        // Ten slots of image 4 make ten requests; its copy adds ten more, for 20.
        kRadio.SetImages(Img(4), Img(4), Img(4), Img(4), Img(4), Img(4), Img(4), Img(4), Img(4), Img(4));
        kRadio.GetNinePatch().Assign(1, 2, 3, 4);
        CGUIRadioButton kRadioCopy(kRadio);
        EXPECT_EQ(ChecksImagesOf(kRadioCopy.GetImageSet()), std::vector<int>(10, 4));
        EXPECT_EQ(kRadioCopy.GetNinePatch().GetRight(), 0u) << "the nine-patch is not copied";
        EXPECT_EQ(RequestCounts(), "image 1:4 image 2:4 image 3:10 image 4:20");
        // Assigning replaces the copy's requests with the same ones, so the totals do not change.
        kRadioCopy = kRadio;
        EXPECT_EQ(RequestCounts(), "image 1:4 image 2:4 image 3:10 image 4:20");
    }
    // Leaving the scope destroys the copies and the radio buttons, bringing the counts back to the
    // first box's own.
    EXPECT_EQ(RequestCounts(), "image 1:2 image 2:2 image 3:5");
}

// --- radio buttons and groups -------------------------------------------------------------------

class RadioButtonTest : public CChecksTestBase
{
};

TEST_F(RadioButtonTest, TheDefaultLookIsThreeDiscs)
{
    CGUIRadioButtonGroup kGroup(nullptr, 10, 20, 200, 100, Handle(1));
    // The button is left to its group and not deleted here. Only buttons removed from a group are
    // deleted by the tests themselves.
    CGUIBaseRadioButton* pkButton = new CGUIBaseRadioButton(&kGroup, CGUIRect(0, 0, 100, 20), false, Handle(2));
    kGroup.UpdateInvalidation();
    Gfx().ClearRecords();
    pkButton->DoDraw();
    // Unselected, the button draws an outer disc at its absolute position in the group, 10 20 30
    // 40, and a disc inset by 2.
    EXPECT_EQ(Gfx().m_kCalls, (std::vector<std::string>{"Ellipse 10 20 30 40 1", "Ellipse 12 22 28 38 1"}));
    pkButton->SetSelected(true);
    SetVisualState(pkButton, true, false, false);
    Gfx().ClearRecords();
    pkButton->DoDraw();
    // Selected, a third disc inset by 5, at 15 25 25 35, marks the choice.
    EXPECT_EQ(Gfx().m_kCalls,
              (std::vector<std::string>{"Ellipse 10 20 30 40 1", "Ellipse 12 22 28 38 1", "Ellipse 15 25 25 35 1"}));
    const std::vector<std::string> kDiscs = Gfx().StyledStartingWith("Ellipse");
    ASSERT_EQ(kDiscs.size(), 3u);
    EXPECT_NE(kDiscs[0].find("color=0xFF3D3D3D"), std::string::npos) << kDiscs[0];
    EXPECT_NE(kDiscs[1].find("color=0xFF171717"), std::string::npos) << kDiscs[1];
    EXPECT_NE(kDiscs[2].find("color=0xFFDFDFDF"), std::string::npos) << kDiscs[2];
}

TEST_F(RadioButtonTest, AClickQueuesTheCommandAndOnlyTheGroupSelects)
{
    // Outside a group a click changes nothing, in either state.
    NSmartPtr::SharedPtr<CCountingCommand> pkCommand = CCountingCommand::Make();
    CGUIBaseRadioButton kAlone(nullptr, CGUIRect(0, 0, 100, 20), false, Handle(2));
    kAlone.SetCommand(pkCommand);
    // Outside a group no handler ends the click, and the click changes neither state.
    // SetValue(true) is what selects the lone button.
    EXPECT_FALSE(ClickRoad(&kAlone));
    EXPECT_FALSE(kAlone.IsSelected());
    kAlone.SetValue(CGUIValue(true));
    EXPECT_TRUE(kAlone.IsSelected());
    EXPECT_FALSE(ClickRoad(&kAlone));
    EXPECT_TRUE(kAlone.IsSelected());
    Commands().Process();
    // The click's command is queued whether or not the state changes, so two clicks run it twice.
    EXPECT_EQ(pkCommand->m_uiDone, 2u);

    // In a group: clicking the selected button keeps it selected, tells
    // nobody, and still runs its command.
    CGUIRadioButtonGroup kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    CGUIBaseRadioButton* pkFirst = new CGUIBaseRadioButton(&kGroup, CGUIRect(0, 0, 100, 20), true, Handle(3));
    new CGUIBaseRadioButton(&kGroup, CGUIRect(0, 20, 100, 40), false, Handle(4));
    // The same command is shared, so its count goes on from 2.
    pkFirst->SetCommand(pkCommand);
    CNotificationCapture kCapture;
    kGroup.AddSelectionObserver(&kCapture);
    EXPECT_TRUE(ClickRoad(pkFirst)) << "the group ends the click";
    EXPECT_TRUE(pkFirst->IsSelected());
    EXPECT_TRUE(kCapture.m_kObjects.empty());
    Commands().Process();
    EXPECT_EQ(pkCommand->m_uiDone, 3u);
    kGroup.RemoveSelectionObserver(&kCapture);
}

TEST_F(RadioButtonTest, TheGroupSelectsTheClickedButtonAndTellsTheIndex)
{
    CGUIRadioButtonGroup kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    CGUIBaseRadioButton* apkButtons[3];
    for (int i = 0; i < 3; ++i)
    {
        // Three buttons are stacked 20 apart; only the middle one, index 1, starts selected.
        apkButtons[i] = new CGUIRadioButton(&kGroup, 0, 20.0f * i, 100, 20, i == 1, Handle(10 + i));
    }
    CNotificationCapture kGroupObservers;
    CNotificationCapture kPool;
    CNotificationCapture kSecond;
    kGroup.AddSelectionObserver(&kGroupObservers);
    kGroup.AddValueObserver(&kPool);
    apkButtons[1]->AddSelectionObserver(&kSecond);
    EXPECT_EQ(kGroup.GetSelectedRadioButton(), apkButtons[1]);

    // Group selection observers receive the group itself, group value observers receive the new
    // index 2, and the old button's own observer receives false.
    EXPECT_TRUE(ClickRoad(apkButtons[2]));
    EXPECT_FALSE(apkButtons[1]->IsSelected());
    EXPECT_TRUE(apkButtons[2]->IsSelected());
    EXPECT_EQ(kGroupObservers.m_kObjects, std::vector<const CGUIObject*>{&kGroup});
    EXPECT_EQ(kPool.ValueTexts(), std::vector<std::string>{"2@0,0"});
    EXPECT_EQ(kSecond.ValueTexts(), std::vector<std::string>{"false@0,0"});
    // A click on the group itself selects nothing and ends there.
    EXPECT_TRUE(ClickRoad(&kGroup));
    EXPECT_EQ(kGroup.GetSelectedRadioButton(), apkButtons[2]);

    // Values select by index; one out of range selects nothing but is passed on.
    kPool.Clear();
    kGroupObservers.Clear();
    // A valid index selects that button and returns true; value observers receive the index 1
    // twice.
    EXPECT_TRUE(kGroup.SetValue(CGUIValue(1)));
    EXPECT_EQ(kGroup.GetSelectedRadioButton(), apkButtons[1]);
    EXPECT_EQ(kPool.ValueTexts(), (std::vector<std::string>{"1@0,0", "1@0,0"}));
    kPool.Clear();
    // With three buttons, indices 7 and -1 are out of range. SetValue returns false and leaves the
    // selection, but each value still reaches the value observers, and group selection observers
    // hear nothing more.
    EXPECT_FALSE(kGroup.SetValue(CGUIValue(7)));
    EXPECT_FALSE(kGroup.SetValue(CGUIValue(-1)));
    EXPECT_EQ(kGroup.GetSelectedRadioButton(), apkButtons[1]);
    EXPECT_EQ(kPool.ValueTexts(), (std::vector<std::string>{"7@0,0", "-1@0,0"}));
    EXPECT_EQ(kGroupObservers.m_kObjects.size(), 1u);

    // Removing the selected button leaves the group without selection; the
    // button keeps its group, and selects itself once the group is gone.
    std::unique_ptr<CGUIBaseRadioButton> pkRemoved(apkButtons[1]);
    kGroup.RemoveObject(pkRemoved.get());
    EXPECT_EQ(kGroup.GetSelectedRadioButton(), nullptr);
    EXPECT_EQ(pkRemoved->GetGroup(), &kGroup);
    pkRemoved->SetSelected(false);
    // Select sets the button's own state, but the group no longer counts it as its selection.
    pkRemoved->Select();
    EXPECT_TRUE(pkRemoved->IsSelected());
    EXPECT_EQ(kGroup.GetSelectedRadioButton(), nullptr);
    kGroup.RemoveSelectionObserver(&kGroupObservers);
    kGroup.RemoveValueObserver(&kPool);
    // apkButtons[1] is the same button pkRemoved owns, still alive here.
    apkButtons[1]->RemoveSelectionObserver(&kSecond);
}

TEST_F(RadioButtonTest, NewcomersAndTheGroupsEnd)
{
    // The group is held in a unique_ptr so it can be destroyed before the button removed from it.
    std::unique_ptr<CGUIRadioButtonGroup> pkGroup(new CGUIRadioButtonGroup(nullptr, 0, 0, 200, 100, Handle(1)));
    CGUIBaseRadioButton* pkOld = new CGUIBaseRadioButton(pkGroup.get(), CGUIRect(0, 0, 100, 20), true, Handle(2));
    // A selected newcomer through the radio overload deselects the old one.
    CGUIBaseRadioButton* pkNew = new CGUIBaseRadioButton(pkGroup.get(), CGUIRect(0, 20, 100, 40), true, Handle(3));
    EXPECT_FALSE(pkOld->IsSelected());
    EXPECT_TRUE(pkNew->IsSelected());
    EXPECT_EQ(pkNew->GetGroup(), pkGroup.get());
    // Through the object overload nothing is deselected: the first selected counts.
    CGUIBaseRadioButton* pkThird = new CGUIBaseRadioButton(nullptr, CGUIRect(0, 40, 100, 60), true, Handle(4));
    // The CGUIObject* cast picks the object overload, which adopts the button without changing the
    // group's selection.
    EXPECT_TRUE(pkGroup->AddObject(static_cast<CGUIObject*>(pkThird)));
    EXPECT_EQ(pkThird->GetGroup(), pkGroup.get());
    EXPECT_TRUE(pkNew->IsSelected());
    EXPECT_EQ(pkGroup->GetSelectedRadioButton(), pkNew);
    // Select goes through the group.
    pkOld->Select();
    EXPECT_EQ(pkGroup->GetSelectedRadioButton(), pkOld);
    EXPECT_FALSE(pkNew->IsSelected());
    // Null through the radio button overload is refused with false; through the object overload it
    // throws, as the last test shows.
    EXPECT_FALSE(pkGroup->AddObject(static_cast<CGUIBaseRadioButton*>(nullptr)));

    // A removed button outlives its group: its group reads null, and
    // selecting it touches nothing that is gone.
    std::unique_ptr<CGUIBaseRadioButton> pkRemoved(pkNew);
    pkGroup->RemoveObject(pkRemoved.get());
    pkGroup.reset();
    // Destroying the group clears the group pointer of a button it no longer held, so Select
    // afterwards only sets the button's own state.
    EXPECT_EQ(pkRemoved->GetGroup(), nullptr);
    pkRemoved->Select();
    EXPECT_TRUE(pkRemoved->IsSelected());
}

TEST_F(RadioButtonTest, AGroupRefusesEverythingButRadioButtons)
{
    CGUIRadioButtonGroup kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    // The one radio button is the only child the group should keep.
    new CGUIBaseRadioButton(&kGroup, CGUIRect(0, 0, 100, 20), true, Handle(2));
    CTraceCapture kTrace;
    std::unique_ptr<CGUIObject> pkPlain(new CGUIObject(nullptr, 0, 0, 10, 10, Handle(3)));
    std::unique_ptr<CGUICheckBox> pkBox(new CGUICheckBox(nullptr, 0, 0, 10, 10, false, Handle(4)));
    // A plain object, a check box that is no radio button, and null all go through the object
    // overload, and each throws.
    for (CGUIObject* pkForeign : {pkPlain.get(), static_cast<CGUIObject*>(pkBox.get()),
                                  static_cast<CGUIObject*>(nullptr)})
    {
        EXPECT_THROW(kGroup.AddObject(pkForeign), CGUIIllegalChildException);
    }
    EXPECT_EQ(kGroup.GetNumberOfChildren(), 1u);
    // A refused object is not given the group as its parent.
    EXPECT_EQ(pkPlain->GetParent(), nullptr);
    // Each refusal also writes this debug trace line.
    EXPECT_TRUE(kTrace.Contains("DEBUG: CGUIRadioButtonGroup::AddObject: You may only add CGUIBaseRadioButtons (and "
                                "derived classes) to a CGUIRadioButtonGroup. AddObject was canceled.\n"));
}

} // namespace
