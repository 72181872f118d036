// Tab containers on the recording wrapper: the places of button box, client
// area, buttons and pages for each side and sizing, the buttons dressed from
// the container's settings and the pages' headlines, clicks that switch
// pages and are kept by later rebuilds, and what may be added and removed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIBaseRadioButton.h"
#include "GUIIllegalChildException.h"
#include "GUIProperties.h"
#include "GUIRadioButton.h"
#include "GUIRadioButtonGroup.h"
#include "GUITabClientArea.h"
#include "GUITabContainer.h"
#include "GUITabItem.h"
#include "GUITabItemBehaviour.h"

#include "GUIBaseCheckBox.h"
#include "GUIInputTestSupport.h"
#include "GUITestStreams.h"
#include "test_checks_support.h"

namespace
{

using namespace TestSupport;

// Gives the tests of this file a factory only; each test owns its container through a unique_ptr
// declared in the test body, so the container is destroyed when the test body ends, before
// TearDown clears the visual state.
class TabContainerTest : public CChecksTestBase
{
protected:
    /// A container of w x h with n pages "Page 0" ... at the top.
    std::unique_ptr<CGUITabContainer> Container(float vWidth, float vHeight, unsigned int uiPages)
    {
        // The container has no parent and carries handle 1. The tests read the geometry of its
        // parts from 0,0 relative to the container, and the width and height passed here size
        // those parts.
        std::unique_ptr<CGUITabContainer> pkContainer(
            new CGUITabContainer(nullptr, 0, 0, vWidth, vHeight, Handle(1)));
        for (unsigned int i = 0; i < uiPages; ++i)
        {
            // Pages go in through the container, not through its client area; each one then
            // appears as a child of the client area and gets a button in the button box, whose
            // label the tests expect to read "Page 0", "Page 1" and so on. Handles 10, 11, ...
            // keep the pages apart.
            pkContainer->AddObject(new CGUITabItem(0, 0, 10, 10, Zov_String(("Page " + std::to_string(i)).c_str()),
                                                   Handle(10 + static_cast<int>(i))));
        }
        return pkContainer;
    }
};

// dynamic_cast yields nullptr when the child is not a CGUIRadioButton, so tests that go on to
// dereference the result assert it first.
CGUIRadioButton* Button(const CGUITabContainer& rkContainer, unsigned int uiIndex)
{
    return dynamic_cast<CGUIRadioButton*>(rkContainer.GetButtonBox()->GetChild(uiIndex));
}

// Pages are indexed in the order they were added, the same order as the buttons, which is what
// lets one index stand for both.
CGUIObject* Page(const CGUITabContainer& rkContainer, unsigned int uiIndex)
{
    return rkContainer.GetClientArea()->GetChild(uiIndex);
}

// Each entry is "x y w h" relative to the button box, e.g. "100 0 100 20" for the second of three
// buttons across 300.
std::vector<std::string> ButtonPlaces(const CGUITabContainer& rkContainer)
{
    std::vector<std::string> kPlaces;
    for (unsigned int i = 0; i < rkContainer.GetButtonBox()->GetNumberOfChildren(); ++i)
    {
        kPlaces.push_back(RelGeometry(*rkContainer.GetButtonBox()->GetChild(i)));
    }
    return kPlaces;
}

/// The index of the only visible page ("none", "several").
std::string ShownPage(const CGUITabContainer& rkContainer)
{
    // Starts at "none"; the first visible page replaces it with its index and any further one
    // turns it into "several", which then sticks. Pages 0 and 2 visible: "none" becomes "0", then
    // "several".
    std::string kShown = "none";
    for (unsigned int i = 0; i < rkContainer.GetClientArea()->GetNumberOfChildren(); ++i)
    {
        if (Page(rkContainer, i)->IsInvisible()) continue;
        kShown = kShown == "none" ? std::to_string(i) : "several";
    }
    return kShown;
}

/// The index of the only selected button ("none", "several").
std::string SelectedButton(const CGUITabContainer& rkContainer)
{
    // Same scan as ShownPage but over the buttons' selection, so a mismatch between buttons and
    // pages shows up as two different answers.
    std::string kSelected = "none";
    for (unsigned int i = 0; i < rkContainer.GetButtonBox()->GetNumberOfChildren(); ++i)
    {
        if (!Button(rkContainer, i)->IsSelected()) continue;
        kSelected = kSelected == "none" ? std::to_string(i) : "several";
    }
    return kSelected;
}

// Each case lists the expected button box, client area and button geometry as "x y w h". Worked
// numbers: on top with three pages, 300 / 3 gives 100-wide buttons. Auto-sized with at most 80
// gives three 80-wide buttons, 240 in all; centred, they start at (300 - 240) / 2 = 30. 250 / 4 =
// 62.5 becomes 63, so the four end at 252. On the left, auto-sized, 200 / 3 ≈ 66.7 becomes 67 at
// 0, 67 and 134. On the right and centred, two 20-high buttons start at (200 - 40) / 2 = 80.
TEST_F(TabContainerTest, ButtonsAndPagesTakeTheirPlacesOnEachSide)
{
    struct
    {
        const char* pcCase;
        float vWidth, vHeight;
        unsigned int uiPages;
        CGUICommonEnums::Alignment_t eSide;
        bool bAuto, bCentre;
        float vMaxWidth, vMaxHeight;
        std::string kBox, kArea;
        std::vector<std::string> kButtons;
    } akCases[] = {
        {"top", 300, 200, 3, CGUICommonEnums::ALIGN_TOP, false, false, 200, 50, "0 0 300 20", "0 20 300 180",
         {"0 0 100 20", "100 0 100 20", "200 0 100 20"}},
        {"auto, at most 80", 300, 200, 3, CGUICommonEnums::ALIGN_TOP, true, false, 80, 50, "0 0 300 20",
         "0 20 300 180", {"0 0 80 20", "80 0 80 20", "160 0 80 20"}},
        {"auto, at most 80, centred", 300, 200, 3, CGUICommonEnums::ALIGN_TOP, true, true, 80, 50, "0 0 300 20",
         "0 20 300 180", {"30 0 80 20", "110 0 80 20", "190 0 80 20"}},
        {"62.5 rounds to 63", 250, 200, 4, CGUICommonEnums::ALIGN_TOP, true, false, 200, 50, "0 0 250 20",
         "0 20 250 180", {"0 0 63 20", "63 0 63 20", "126 0 63 20", "189 0 63 20"}},
        {"bottom", 300, 200, 2, CGUICommonEnums::ALIGN_BOTTOM, false, false, 200, 50, "0 180 300 20",
         "0 0 300 180", {"0 0 100 20", "100 0 100 20"}},
        {"left, auto: heights", 300, 200, 3, CGUICommonEnums::ALIGN_LEFT, true, false, 200, 100, "0 0 100 200",
         "100 0 200 200", {"0 0 100 67", "0 67 100 67", "0 134 100 67"}},
        {"left, auto, at most 50", 300, 200, 3, CGUICommonEnums::ALIGN_LEFT, true, false, 200, 50, "0 0 100 200",
         "100 0 200 200", {"0 0 100 50", "0 50 100 50", "0 100 100 50"}},
        {"right, centred", 300, 200, 2, CGUICommonEnums::ALIGN_RIGHT, false, true, 200, 50, "200 0 100 200",
         "0 0 200 200", {"0 80 100 20", "0 100 100 20"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcCase);
        std::unique_ptr<CGUITabContainer> pkTabs = Container(rkCase.vWidth, rkCase.vHeight, rkCase.uiPages);
        // The four settings are applied in the same order for every case, and the geometry is read
        // only after the last one.
        pkTabs->SetButtonPosition(rkCase.eSide);
        pkTabs->SetButtonMaxSize(rkCase.vMaxWidth, rkCase.vMaxHeight);
        pkTabs->SetButtonAutoSize(rkCase.bAuto);
        pkTabs->SetCenterButtons(rkCase.bCentre);
        EXPECT_EQ(pkTabs->GetNumberOfTabs(), rkCase.uiPages);
        EXPECT_EQ(RelGeometry(*pkTabs->GetButtonBox()), rkCase.kBox);
        EXPECT_EQ(RelGeometry(*pkTabs->GetClientArea()), rkCase.kArea);
        EXPECT_EQ(ButtonPlaces(*pkTabs), rkCase.kButtons);
        // Cuts "w h" out of the expected area "x y w h" by skipping two spaces: "0 20 300 180" has
        // spaces at 1 and 4, leaving "300 180". Every page must fill the client area from its own
        // 0,0.
        const std::string kAreaSize = rkCase.kArea.substr(rkCase.kArea.find(' ', rkCase.kArea.find(' ') + 1) + 1);
        for (unsigned int i = 0; i < rkCase.uiPages; ++i)
        {
            EXPECT_EQ(RelGeometry(*Page(*pkTabs, i)), "0 0 " + kAreaSize) << "page " << i;
        }
    }
}

// Checks how the container dresses its buttons: first the defaults, then settings changed on the
// container and the pages, which must reach every existing button.
TEST_F(TabContainerTest, TheButtonsAreDressedFromTheSettingsAndThePages)
{
    std::unique_ptr<CGUITabContainer> pkTabs = Container(300, 200, 3);
    EXPECT_EQ(pkTabs->GetButtonBox()->GetXMLTag(), Zov_String("GUITabButtonBox"));
    EXPECT_EQ(pkTabs->GetClientArea()->GetXMLTag(), Zov_String("GUITabClientArea"));
    // The container has exactly two children, the button box and the client area; the pages sit
    // one level down inside the client area.
    EXPECT_EQ(pkTabs->GetNumberOfChildren(), 2u);
    // The defaults: keyboard-button images, borders of 5, black labels.
    CGUIRadioButton* pkFirst = Button(*pkTabs, 0);
    ASSERT_NE(pkFirst, nullptr);
    // Copies the first ten entries of the image set, which assumes GetAll points at no fewer than
    // ten IDs.
    const std::vector<int> kDefaultImages(pkFirst->GetImageSet().GetAll(), pkFirst->GetImageSet().GetAll() + 10);
    EXPECT_EQ(kDefaultImages, (std::vector<int>{-44, -44, -44, -44, -44, -41, -41, -41, -41, -41}));
    EXPECT_EQ(pkFirst->GetNinePatch().GetLeft(), 5u);
    EXPECT_EQ(pkFirst->GetCheckBoxLayout(), CGUIBaseCheckBox::ICON_FILL_OBJECT);
    // The icon covers the whole 100 x 20 button, as ICON_FILL_OBJECT says.
    EXPECT_EQ(RectCorners(pkFirst->GetIconRect()), "0 0 100 20");
    ASSERT_NE(pkFirst->GetLabel(), nullptr);
    EXPECT_EQ(ToStd(*pkFirst->GetLabel()->GetText()), "Page 0");
    EXPECT_EQ(pkFirst->GetLabel()->GetHorAlign(), CGUIText::H_CENTERED);
    EXPECT_EQ(pkFirst->GetLabel()->GetVerAlign(), CGUIText::V_CENTERED);
    EXPECT_EQ(pkFirst->GetLabel()->GetTextWidth(), 100.0f);
    EXPECT_EQ(pkFirst->GetLabel()->GetTextHeight(), 20.0f);
    EXPECT_EQ(pkFirst->GetLabel()->GetTextColorStandard(), 0xFF000000u);
    // A fresh container starts with button 0 selected and page 0 shown; the other pages are
    // invisible.
    EXPECT_EQ(SelectedButton(*pkTabs), "0");
    EXPECT_EQ(ShownPage(*pkTabs), "0");
    // Asserted first because the next line dereferences the cast. Each button's behaviour carries
    // the index of its page, here 2 for the third button.
    ASSERT_NE(dynamic_cast<CGUITabItemBehaviour*>(Button(*pkTabs, 2)->GetBehaviour()), nullptr);
    EXPECT_EQ(dynamic_cast<CGUITabItemBehaviour*>(Button(*pkTabs, 2)->GetBehaviour())->GetTabItemIndex(), 2u);

    // Each setting reaches every button: images by meaning, borders, font,
    // colours (fixed or following a property), grayed-out pages.
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF123456u);
    // kFixed is a plain green. kBound follows GUI_PROP_DEFAULT_COLOR, which has just been set to
    // 0xFF123456, so a button shows that value until the property changes.
    ColorValue_t kFixed;
    kFixed.eType = CT_COLOR;
    kFixed.uiColor = 0xFF00FF00u;
    ColorValue_t kBound;
    kBound.eType = CT_PROPERTY;
    kBound.iProperty = GUI_PROP_DEFAULT_COLOR;
    // Set on the container, the nine-patch borders reach the buttons; the fourth value, 4, is what
    // GetRight reports on each button.
    pkTabs->GetNinePatch().Assign(1, 2, 3, 4);
    // Renaming page 1 has to relabel button 1, and graying out page 2 has to gray out only button
    // 2.
    dynamic_cast<CGUITabItem*>(Page(*pkTabs, 1))->SetText(Zov_String("Renamed"));
    Page(*pkTabs, 2)->SetGrayedOut(true);
    // From the expectations below, the first colour becomes the labels' standard colour and the
    // second their highlighted colour.
    pkTabs->SetButtonTextColor(kFixed, kBound, kFixed, kBound);
    pkTabs->SetFontID(static_cast<FontResource_t>(1));
    // The arguments come as the not-selected group (1 to 5) then the selected group (11 to 15),
    // but the set stores them in a different order. Img(n) shows up as n, so the expectation below
    // reveals the stored order.
    pkTabs->SetButtonImages(Img(1), Img(2), Img(3), Img(4), Img(5), Img(11), Img(12), Img(13), Img(14), Img(15));
    for (unsigned int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        CGUIRadioButton* pkButton = Button(*pkTabs, i);
        const std::vector<int> kImages(pkButton->GetImageSet().GetAll(), pkButton->GetImageSet().GetAll() + 10);
        // Selected focussed, highlighted, pressed, standard, grayed out, then not selected.
        EXPECT_EQ(kImages, (std::vector<int>{14, 12, 13, 11, 15, 4, 2, 3, 1, 5}));
        EXPECT_EQ(pkButton->GetNinePatch().GetRight(), 4u);
        EXPECT_EQ(pkButton->GetLabel()->GetFont(), static_cast<FontResource_t>(1));
        EXPECT_EQ(pkButton->GetLabel()->GetTextColorStandard(), 0xFF00FF00u);
        EXPECT_EQ(pkButton->GetLabel()->GetTextColorHighlighted(), 0xFF123456u);
        EXPECT_EQ(pkButton->IsGrayedOut(), i == 2);
    }
    EXPECT_EQ(ToStd(*Button(*pkTabs, 1)->GetLabel()->GetText()), "Renamed");
    // A bound colour follows its property.
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF654321u);
    EXPECT_EQ(Button(*pkTabs, 0)->GetLabel()->GetTextColorHighlighted(), 0xFF654321u);
    // The substring "image -4" matches both default IDs, -44 and -41, so one search confirms that
    // neither is still requested after the new images replaced them.
    EXPECT_EQ(RequestCounts().find("image -4"), std::string::npos) << "the old images are freed: " << RequestCounts();
}

// Clicks go through ClickRoad, which offers the button's behaviour the click first. The test also
// checks that rebuilding the buttons by resizing or adding a page does not lose the selection.
TEST_F(TabContainerTest, AClickShowsItsPageAndLaterRebuildsKeepIt)
{
    std::unique_ptr<CGUITabContainer> pkTabs = Container(300, 200, 3);
    CNotificationCapture kPool;
    // kPool records value notifications from the button box, so the test can check that a click
    // reports exactly one change.
    pkTabs->GetButtonBox()->AddValueObserver(&kPool);

    EXPECT_TRUE(ClickRoad(Button(*pkTabs, 2)));
    EXPECT_EQ(ShownPage(*pkTabs), "2");
    EXPECT_EQ(SelectedButton(*pkTabs), "2");
    EXPECT_EQ(pkTabs->GetCurrentTabIndex(), 2u);
    EXPECT_EQ(kPool.ValueTexts(), std::vector<std::string>{"2@0,0"});

    // A resize and a new page rebuild the buttons: page 2 stays.
    pkTabs->SetWidth(400);
    EXPECT_EQ(ShownPage(*pkTabs), "2");
    EXPECT_EQ(SelectedButton(*pkTabs), "2");
    // The new page is appended at index 3 and does not take the selection.
    pkTabs->AddObject(new CGUITabItem(0, 0, 10, 10, Zov_String("New"), Handle(20)));
    EXPECT_EQ(pkTabs->GetNumberOfTabs(), 4u);
    EXPECT_EQ(ShownPage(*pkTabs), "2");
    EXPECT_EQ(SelectedButton(*pkTabs), "2");

    // Exporting the dialog leaves the tabs working, and the file is the one
    // the buttons write without their behaviours.
    const std::string kExported = WriteXML(*pkTabs);
    EXPECT_NE(Button(*pkTabs, 0)->GetBehaviour(), nullptr);
    {
        // Builds the same state in a second container with matching handles and the same click,
        // then strips its behaviours. Equal XML means the export writes buttons as if they had
        // none.
        std::unique_ptr<CGUITabContainer> pkBare = Container(300, 200, 3);
        pkBare->SetWidth(400);
        pkBare->AddObject(new CGUITabItem(0, 0, 10, 10, Zov_String("New"), Handle(20)));
        ClickRoad(Button(*pkBare, 2));
        for (unsigned int i = 0; i < 4; ++i) Button(*pkBare, i)->SetBehaviour(nullptr);
        EXPECT_EQ(WriteXML(*pkBare), kExported);
    }
    EXPECT_TRUE(ClickRoad(Button(*pkTabs, 0)));
    EXPECT_EQ(ShownPage(*pkTabs), "0");
    EXPECT_EQ(SelectedButton(*pkTabs), "0");

    // Set by code: the page, not the buttons; an index beyond the pages does nothing.
    pkTabs->SetCurrentTabIndex(1);
    EXPECT_EQ(ShownPage(*pkTabs), "1");
    EXPECT_EQ(SelectedButton(*pkTabs), "0");
    // With four pages the valid indices are 0 to 3, so 4 is ignored and index 1 stays current.
    pkTabs->SetCurrentTabIndex(4);
    EXPECT_EQ(pkTabs->GetCurrentTabIndex(), 1u);
    EXPECT_EQ(ShownPage(*pkTabs), "1");
    // kPool is declared after pkTabs and is therefore destroyed first; removing it here means the
    // box holds no pointer to it by then.
    pkTabs->GetButtonBox()->RemoveValueObserver(&kPool);
}

TEST_F(TabContainerTest, OnlyPagesJoinAndARemovedPageTakesItsButtonAlong)
{
    std::unique_ptr<CGUITabContainer> pkTabs = Container(300, 200, 3);
    // A plain object with no parent, owned by the unique_ptr, so a refused add leaves it in the
    // test's hands.
    std::unique_ptr<CGUIObject> pkPlain(new CGUIObject(nullptr, 0, 0, 10, 10, Handle(30)));
    // The container and its client area both refuse anything that is not a page. They throw, and
    // they leave the object's parent unset.
    EXPECT_THROW(pkTabs->AddObject(pkPlain.get()), CGUIIllegalChildException);
    EXPECT_THROW(pkTabs->GetClientArea()->AddObject(pkPlain.get()), CGUIIllegalChildException);
    EXPECT_EQ(pkPlain->GetParent(), nullptr);
    // A null page and the container's own client area are refused with false; neither changes the
    // child or tab counts.
    EXPECT_FALSE(pkTabs->AddObject(static_cast<CGUITabItem*>(nullptr)));
    EXPECT_FALSE(pkTabs->AddObject(pkTabs->GetClientArea()));
    EXPECT_EQ(pkTabs->GetNumberOfChildren(), 2u);
    EXPECT_EQ(pkTabs->GetNumberOfTabs(), 3u);

    // Out of the container: the page stays, its button goes (and is gone,
    // not left to nobody).
    CGUIObject* pkSecond = Page(*pkTabs, 1);
    pkTabs->RemoveObject(pkSecond);
    EXPECT_EQ(pkTabs->GetClientArea()->GetNumberOfChildren(), 3u);
    EXPECT_EQ(pkTabs->GetButtonBox()->GetNumberOfChildren(), 2u);

    // Out of the client area, or deleted: the buttons follow the pages.
    pkTabs->GetClientArea()->RemoveObject(pkSecond);
    std::unique_ptr<CGUIObject> pkRemoved(pkSecond);
    EXPECT_EQ(pkTabs->GetButtonBox()->GetNumberOfChildren(), 2u);
    // The buttons renumber after a removal: the former third page, "Page 2", is now button 1.
    EXPECT_EQ(ToStd(*Button(*pkTabs, 1)->GetLabel()->GetText()), "Page 2");
    // Deleting a page outright removes its tab and button as well, leaving "Page 2" alone.
    delete Page(*pkTabs, 0);
    EXPECT_EQ(pkTabs->GetNumberOfTabs(), 1u);
    EXPECT_EQ(pkTabs->GetButtonBox()->GetNumberOfChildren(), 1u);
    EXPECT_EQ(ToStd(*Button(*pkTabs, 0)->GetLabel()->GetText()), "Page 2");

    // A client area taken out of the container no longer rebuilds its buttons.
    std::unique_ptr<CGUITabClientArea> pkArea(pkTabs->GetClientArea());
    pkTabs->RemoveObject(pkArea.get());
    EXPECT_EQ(pkTabs->GetClientArea(), nullptr);
    // The detached area no longer rebuilds the container's buttons, so the count stays at 1.
    pkArea->AddObject(new CGUITabItem(0, 0, 10, 10, Zov_String("Elsewhere"), Handle(31)));
    EXPECT_EQ(pkTabs->GetButtonBox()->GetNumberOfChildren(), 1u);
    // A page for the container makes it a new client area.
    pkTabs->AddObject(new CGUITabItem(0, 0, 10, 10, Zov_String("Again"), Handle(32)));
    ASSERT_NE(pkTabs->GetClientArea(), nullptr);
    EXPECT_NE(pkTabs->GetClientArea(), pkArea.get());
    EXPECT_EQ(pkTabs->GetNumberOfTabs(), 1u);
    EXPECT_EQ(ToStd(*Button(*pkTabs, 0)->GetLabel()->GetText()), "Again");
    // DeInit releases nothing: the container still has all it had.
    pkTabs->DeInit();
    EXPECT_EQ(pkTabs->GetNumberOfChildren(), 2u);
    EXPECT_EQ(pkTabs->GetNumberOfTabs(), 1u);
    // The old area outlives the container without touching it.
    pkTabs.reset();
    pkArea->AddObject(new CGUITabItem(0, 0, 10, 10, Zov_String("Later"), Handle(33)));
}

TEST_F(TabContainerTest, ALocalisedHeadlineShowsItsText)
{
    // Two text lists keyed by the same IDs; from the expectations below, the texts shown come from
    // the first list.
    CTextTable kTexts(m_kFiles, {"Eins", "Zwei"}, {"One", "Two"});
    std::unique_ptr<CGUITabContainer> pkTabs = Container(300, 200, 0);
    pkTabs->AddObject(new CGUITabItem(0, 0, 10, 10, CTextTable::ID(2), Handle(10)));
    EXPECT_EQ(ToStd(*Button(*pkTabs, 0)->GetLabel()->GetText()), "Zwei");
    // A page built with no arguments has the headline "Headline". A text ID set later resolves to
    // its text, and GetTextID returns the ID.
    CGUITabItem kPage;
    EXPECT_EQ(ToStd(kPage.GetText()), "Headline");
    kPage.SetText(CTextTable::ID(1));
    EXPECT_EQ(ToStd(kPage.GetText()), "Eins");
    EXPECT_EQ(kPage.GetTextID(), CTextTable::ID(1));
}

// Drives real clicks through the event handler instead of ClickRoad, with the container, a check
// box and a radio group side by side under one root.
TEST(ChecksThroughTheEventHandler, ClicksTickABoxPickARadioAndSwitchATab)
{
    CInputTestEnv kEnv(400, 300);
    CGUITabContainer* pkTabs = new CGUITabContainer(&kEnv.Root(), 0, 0, 300, 200, Handle(1));
    // Every button image is DUMMY_IMAGE, so the clicks do not depend on registered images.
    pkTabs->SetButtonImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE,
                            DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    for (int i = 0; i < 3; ++i)
    {
        pkTabs->AddObject(new CGUITabItem(0, 0, 10, 10, Zov_String("Tab"), Handle(10 + i)));
    }
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(&kEnv.Root(), 10, 220, 100, 20, false, Handle(2));
    CGUIRadioButtonGroup* pkGroup = new CGUIRadioButtonGroup(&kEnv.Root(), 150, 220, 200, 20, Handle(3));
    // The first radio button starts selected; the second covers x 100 to 200 inside the group.
    new CGUIBaseRadioButton(pkGroup, CGUIRect(0, 0, 100, 20), true, Handle(4));
    CGUIBaseRadioButton* pkSecond = new CGUIBaseRadioButton(pkGroup, CGUIRect(100, 0, 200, 20), false, Handle(5));
    // Layout runs before the clicks so the hit tests see final positions.
    kEnv.Layout();

    // 20,230 falls in the check box's 10..110 by 220..240.
    kEnv.Click(20, 230);
    EXPECT_TRUE(pkBox->IsSelected());
    // The group starts at x 150, so the second radio spans 250..350 on screen and 260 lands on it.
    kEnv.Click(260, 230);
    EXPECT_EQ(pkGroup->GetSelectedRadioButton(), pkSecond);
    // As in the "top" case, three buttons across 300 are 100 wide and 20 high, so 250,10 hits the
    // third button.
    kEnv.Click(250, 10);
    EXPECT_EQ(pkTabs->GetCurrentTabIndex(), 2u);
    EXPECT_FALSE(pkTabs->GetClientArea()->GetChild(2)->IsInvisible());
    EXPECT_TRUE(pkTabs->GetClientArea()->GetChild(0)->IsInvisible());
    EXPECT_TRUE(dynamic_cast<CGUIBaseRadioButton*>(pkTabs->GetButtonBox()->GetChild(2))->IsSelected());
    // A click on the page below the buttons changes nothing.
    kEnv.Layout();
    // 150,100 lies in the client area on page 2, below the 20-high button box, so the current
    // index stays 2.
    kEnv.Click(150, 100);
    EXPECT_EQ(pkTabs->GetCurrentTabIndex(), 2u);
}

} // namespace
