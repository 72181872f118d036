// List items and combo box headers on the recording wrapper: the selected
// colour and the icons as drawn, the icon at the visible part of a scrolled
// item, the parents an item accepts, icon requests and copies; the header's
// two children, their geometry, editing switched off and on, observers,
// copies and a header without children.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIButton.h"
#include "GUIComboBoxHeader.h"
#include "GUIEdit.h"
#include "GUIInputField.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIScrollBar.h"
#include "GUIValue.h"

#include "GUIInputTestSupport.h"
#include "TraceCapture.h"
#include "test_checks_support.h"

namespace
{

using namespace TestSupport;

/// The image requests of RequestCounts (the texts hold fonts besides).
std::string ImageRequests()
{
    // RequestCounts lists image requests first and font requests after them. Cutting at the first
    // " font" keeps only the image part. If no font request is listed, find gives npos and substr
    // keeps the whole text.
    const std::string kAll = RequestCounts();
    return kAll.substr(0, kAll.find(" font"));
}

// The helpers read the graphics recorder, so every expectation sees only the records of the last
// Draw call. ClearRecords drops the earlier records.
class ListItemTest : public CChecksTestBase
{
protected:
    /// The styled records of the filled rectangles, without the clip.
    std::vector<std::string> Fills()
    {
        std::vector<std::string> kFills;
        for (const std::string& rkFill : Gfx().StyledStartingWith("FilledRect "))
        {
            // Keeps the text before " clip" and the text from " color" on, dropping the clip part
            // between them. Each fill record must hold both markers, " clip" first. Example: a
            // record becomes "FilledRect 10 20 110 50 255 color=0xFF112233 width=1".
            kFills.push_back(rkFill.substr(0, rkFill.find(" clip")) + rkFill.substr(rkFill.find(" color")));
        }
        return kFills;
    }
    /// "id x y" of every image blit.
    std::vector<std::string> BlitPlaces()
    {
        std::vector<std::string> kPlaces;
        for (const std::string& rkBlit : Blits())
        {
            const std::vector<std::string> kFields = CallFields(rkBlit);
            // Fields 1, 6 and 7 of a blit call give the id and the x and y of the target. For an
            // item at (10, 20) with icon offset (4, 6), the place is "… 14 26".
            kPlaces.push_back(kFields[1] + " " + kFields[6] + " " + kFields[7]);
        }
        return kPlaces;
    }
    /// Draws the object at its current place.
    void Draw(CGUIObject& rkObject)
    {
        // The item is drawn at the position fixed by the last UpdateInvalidation, as the scroll
        // test below shows, so that call must come first. Clearing afterwards keeps its records
        // out of the checks.
        rkObject.UpdateInvalidation();
        Gfx().ClearRecords();
        rkObject.DoDraw();
    }
};

TEST_F(ListItemTest, TheSelectedColourAndIconShowOnlyWhileDrawingASelectedItem)
{
    // The item covers x 10 … 109 and y 20 … 49 and has no background image. Its icon offset is (4,
    // 6).
    CGUIListItem kItem(nullptr, 10, 20, 100, 30, Zov_String("Text"), false, 4, 6, DUMMY_IMAGE, Handle(1));
    kItem.SetBackgroundColor(0xFF112233u);
    kItem.SetSelectedColor(0xFF445566u);
    kItem.SetIconImages(Img(IMG_8x8), Img(IMG_30x10));
    Draw(kItem);
    // The fill runs from (10, 20) to (10 + 100, 20 + 30). Unselected, it takes the background
    // colour.
    EXPECT_EQ(Fills(), (std::vector<std::string>{"FilledRect 10 20 110 50 255 color=0xFF112233 width=1"}));
    EXPECT_EQ(BlitPlaces(), (std::vector<std::string>{"5 14 26"}));
    kItem.SetSelected(true);
    Draw(kItem);
    EXPECT_EQ(Fills(), (std::vector<std::string>{"FilledRect 10 20 110 50 255 color=0xFF445566 width=1"}));
    // Selected, the other icon is blitted at the same place, and the fill takes the selected
    // colour.
    EXPECT_EQ(BlitPlaces(), (std::vector<std::string>{"3 14 26"}));
    // Drawing in the selected colour leaves the stored background value untouched.
    EXPECT_EQ(kItem.GetBackgroundColor(), 0xFF112233u);
    // Selecting it again does not invalidate it again.
    Gfx().ResetInvalidation();
    // The state is unchanged here, so nothing is invalidated. Only a real change, as in the next
    // call, adds an invalidated rectangle.
    kItem.SetSelected(true);
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    kItem.SetSelected(false);
    EXPECT_FALSE(Gfx().InvalidatedRects().empty());
    // A bound background comes back bound.
    kItem.SetBackgroundColor(GUI_PROP_DEFAULT_COLOR);
    kItem.SetSelected(true);
    Draw(kItem);
    // After a selected draw, the background slot is still of type CT_PROPERTY. It still resolves
    // to the global colour.
    EXPECT_EQ(kItem.GetColorProperty(CGUIListItem::INDEX_BACKGROUNDCOLOR).eType, CT_PROPERTY);
    EXPECT_EQ(kItem.GetBackgroundColor(), Properties().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR));

    // With a background image no colour shows, but the selected icon does.
    CGUIListItem kImaged(nullptr, 0, 0, 100, 30, Zov_String("Text"), false, 2, 3, Img(IMG_40x40), Handle(2));
    kImaged.SetSelectedColor(0xFF445566u);
    kImaged.SetIconImages(DUMMY_IMAGE, Img(IMG_8x8));
    kImaged.SetSelected(true);
    Draw(kImaged);
    // With a background image, neither the background colour nor the selected colour is filled.
    EXPECT_TRUE(Fills().empty());
    const std::vector<int> kBlits = BlitIDs();
    ASSERT_FALSE(kBlits.empty());
    // The icon is blitted after the background image, so it is the last blit.
    EXPECT_EQ(kBlits.back(), IMG_8x8);
    EXPECT_EQ(BlitPlaces().back(), "5 2 3");
    // Not selected, without a normal icon: only the background.
    kImaged.SetSelected(false);
    Draw(kImaged);
    // The normal icon is DUMMY_IMAGE, so no icon blit is expected. If nothing were blitted at all,
    // this loop would pass with no checks.
    for (int iID : BlitIDs()) EXPECT_EQ(iID, IMG_40x40);
}

TEST_F(ListItemTest, TheIconSitsAtTheVisiblePartOfAScrolledItem)
{
    // The list is 50 high and holds six items of 20, so it can scroll vertically by up to 70.
    CGUIListBox kList(nullptr, 0, 0, 200, 50, CGUIListBox::VER_EXT, false, Handle(1));
    for (int i = 0; i < 6; ++i)
    {
        // Passing the list as parent adds the item to it. GetItem(1) below finds the second item
        // created.
        CGUIListItem* pkItem =
            new CGUIListItem(&kList, 0, 0, 150, 20, Zov_String("x"), false, 5, 3, DUMMY_IMAGE, Handle(10 + i));
        pkItem->SetIconImages(Img(IMG_8x8), DUMMY_IMAGE);
    }
    // Scrolled by 30: item 1 (y 20 ... 39) shows its lower 10 pixels at the top.
    kList.GetVerticalScrollbar()->SetValue(CGUIValue(30));
    CGUIListItem* pkItem = kList.GetItem(1);
    EXPECT_EQ(pkItem->GetCurrentAbsYPos(), -10.0f);
    kList.UpdateInvalidation();
    Gfx().ClearRecords();
    pkItem->DoDraw();
    // The icon place is the item's absolute position plus its offset: (0 + 5, -10 + 3) = (5, -7).
    EXPECT_EQ(BlitPlaces(), (std::vector<std::string>{"5 5 -7"}));
    // Drawn as the redraw phase sees it: a move since then shows at the next redraw.
    kList.GetVerticalScrollbar()->SetValue(CGUIValue(0));
    Gfx().ClearRecords();
    // The scroll is already back at 0, but without UpdateInvalidation the draw still uses y -10.
    pkItem->DoDraw();
    EXPECT_EQ(BlitPlaces(), (std::vector<std::string>{"5 5 -7"}));
    kList.UpdateInvalidation();
    Gfx().ClearRecords();
    pkItem->DoDraw();
    // After UpdateInvalidation the item is at y 20 again, so the icon is at 20 + 3 = 23.
    EXPECT_EQ(BlitPlaces(), (std::vector<std::string>{"5 5 23"}));
}

TEST_F(ListItemTest, AnItemJoinsOnlyAListBox)
{
    CGUIListBox kList(nullptr, 0, 0, 200, 100, CGUIListBox::VER_EXT, false, Handle(1));
    CTraceCapture kTrace;
    // The trace must contain this exact line, including the newline.
    const std::string kWarning = "WARNING: Adding ListItem into container which might not be suitable. Please check.\n";
    // A plain composite without grandparent: a warning, no parent.
    CGUICompositeObject kPlain(nullptr, 0, 0, 50, 50, Handle(2));
    std::unique_ptr<CGUIListItem> pkItem(new CGUIListItem());
    // The composite has no parent of its own. The item gives the warning and stays unparented, and
    // the composite gains no child.
    pkItem->SetParent(&kPlain);
    EXPECT_TRUE(kTrace.Contains(kWarning));
    EXPECT_EQ(pkItem->GetParent(), nullptr);
    EXPECT_EQ(kPlain.GetNumberOfChildren(), 0u);
    kTrace.m_kLines.clear();
    // A null parent takes the same path and warns again.
    pkItem->SetParent(nullptr);
    EXPECT_TRUE(kTrace.Contains(kWarning));
    // A composite with a grandparent that is no list box: silently nothing.
    kTrace.m_kLines.clear();
    CGUICompositeObject kTop(nullptr, 0, 0, 50, 50, Handle(3));
    CGUICompositeObject* pkMiddle = new CGUICompositeObject(&kTop, 0, 0, 50, 50, Handle(4));
    CGUICompositeObject* pkInner = new CGUICompositeObject(pkMiddle, 0, 0, 50, 50, Handle(5));
    // Two levels of composites whose top is no list box: the item is refused without any warning.
    pkItem->SetParent(pkInner);
    EXPECT_EQ(pkItem->GetParent(), nullptr);
    EXPECT_FALSE(kTrace.Contains("WARNING"));
    // The list box, or its container: the item is listed.
    CGUIListItem* pkFirst = pkItem.release();
    pkFirst->SetParent(&kList);
    // Joining the list box itself makes the list's container the item's parent.
    EXPECT_EQ(pkFirst->GetParent(), kList.GetContainer());
    CGUIListItem* pkSecond = new CGUIListItem(nullptr, 0, 0, 50, 20, Zov_String("b"), false, 0, 0, DUMMY_IMAGE,
                                              NO_HANDLE);
    // Joining the container directly also lists the item. It is appended after the first, at index
    // 1.
    pkSecond->SetParent(kList.GetContainer());
    EXPECT_EQ(kList.GetItemCount(), 2u);
    EXPECT_EQ(kList.GetItem(1), pkSecond);
    // Built with a list box, an item keeps the default selected colour.
    kList.GetItem(0)->SetSelectedColor(0xFF010203u);
    CGUIListItem* pkThird =
        new CGUIListItem(&kList, 0, 0, 50, 20, Zov_String("c"), false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
    EXPECT_EQ(pkThird->GetSelectedColor(), Properties().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR));
    EXPECT_TRUE(pkThird->IsFocussable());
}

TEST_F(ListItemTest, IconsAreRequestedWhileHeldAndCopiesHaveTheirOwn)
{
    {
        CGUIListItem kItem(nullptr, 0, 0, 100, 20, Zov_String("x"), false, 1, 2, DUMMY_IMAGE, Handle(1));
        kItem.SetIconImages(Img(IMG_8x8), Img(IMG_30x10));
        // Only the selected icon changes. The old one is released and the new one requested, so
        // each held image shows one request.
        kItem.SetIconImages(Img(IMG_8x8), Img(IMG_50x20));
        EXPECT_EQ(ImageRequests(), "image 1:1 image 5:1");
        kItem.SetSelected(true);
        kItem.SetSelectedColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
        // The copy requests both icons again, raising each count to 2. The copy also takes the
        // selection, the bound colour, the icon offset and the text.
        CGUIListItem kCopy(kItem);
        EXPECT_EQ(ImageRequests(), "image 1:2 image 5:2");
        EXPECT_TRUE(kCopy.IsSelected());
        EXPECT_EQ(kCopy.GetColorProperty(CGUIListItem::INDEX_COLOR_SELECTED).eType, CT_PROPERTY);
        float vX = 0, vY = 0;
        kCopy.GetIconPos(vX, vY);
        EXPECT_EQ(vX, 1.0f);
        EXPECT_EQ(vY, 2.0f);
        EXPECT_EQ(ToStd(*kCopy.GetText()->GetText()), "x");
        CGUIListItem kAssigned;
        kAssigned.SetIconImages(Img(IMG_40x40), DUMMY_IMAGE);
        // Assignment releases the target's own icon and requests the source's, so each count
        // reaches 3.
        kAssigned = kCopy;
        EXPECT_EQ(ImageRequests(), "image 1:3 image 5:3");
        ImageResource_t eNormal = DUMMY_IMAGE, eSelected = DUMMY_IMAGE;
        kAssigned.GetIconImages(eNormal, eSelected);
        EXPECT_EQ(eNormal, Img(IMG_8x8));
        EXPECT_EQ(eSelected, Img(IMG_50x20));
        // A copy of a listed item belongs to no list.
        CGUIListBox kList(nullptr, 0, 0, 100, 100, CGUIListBox::VER_EXT, false, Handle(2));
        CGUIListItem* pkListed = new CGUIListItem(kItem);
        kList.AddItem(pkListed, true);
        // Copying an item that belongs to a list gives an unparented copy, and the list still
        // holds one item.
        CGUIListItem kOfListed(*pkListed);
        EXPECT_EQ(kOfListed.GetParent(), nullptr);
        EXPECT_EQ(kList.GetItemCount(), 1u);
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

class ComboBoxHeaderTest : public CChecksTestBase
{
};

TEST_F(ComboBoxHeaderTest, TheInputFieldSpansToTheButtonAtTheRightEdge)
{
    // A header 200 wide with a button 30 wide: the input field gets 200 - 30 = 170, and the button
    // starts at x 170.
    CGUIComboBoxHeader kHeader(nullptr, 5, 6, 200, 40, Zov_String("abc"), 30, Handle(1));
    ASSERT_NE(kHeader.GetInputField(), nullptr);
    ASSERT_NE(kHeader.GetButton(), nullptr);
    EXPECT_EQ(kHeader.GetChild(0), kHeader.GetInputField());
    EXPECT_EQ(kHeader.GetChild(1), kHeader.GetButton());
    EXPECT_EQ(RelGeometry(*kHeader.GetInputField()), "0 0 170 40");
    EXPECT_EQ(RelGeometry(*kHeader.GetButton()), "170 0 30 40");
    EXPECT_EQ(ToStd(kHeader.GetText()), "abc");
    EXPECT_EQ(kHeader.GetButton()->GetLabel(), nullptr);
    EXPECT_EQ(ToStd(kHeader.GetXMLTag()), "GUIComboBoxHeader");
    // The steps run in order on the same header, so each expected layout builds on the step
    // before. Width 300 gives 270 + 30, a 50 button then gives 250 + 50, and height 25 applies to
    // both children.
    struct
    {
        const char* pcStep;
        std::function<void(CGUIComboBoxHeader&)> fnStep;
        std::string kField, kButton;
    } akSteps[] = {
        {"wider: the button keeps its width", [](CGUIComboBoxHeader& rk) { rk.SetWidth(300); }, "0 0 270 40",
         "270 0 30 40"},
        {"a wider button", [](CGUIComboBoxHeader& rk) { rk.SetButtonWidth(50); }, "0 0 250 40", "250 0 50 40"},
        {"lower", [](CGUIComboBoxHeader& rk) { rk.SetHeight(25); }, "0 0 250 25", "250 0 50 25"},
    };
    for (const auto& rkStep : akSteps)
    {
        SCOPED_TRACE(rkStep.pcStep);
        rkStep.fnStep(kHeader);
        EXPECT_EQ(RelGeometry(*kHeader.GetInputField()), rkStep.kField);
        EXPECT_EQ(RelGeometry(*kHeader.GetButton()), rkStep.kButton);
    }
    // Text, colours and the label go to the input field.
    kHeader.SetText(Zov_String("new"));
    EXPECT_EQ(ToStd(kHeader.GetText()), "new");
    // The header returns the input field's own label pointer rather than a label of its own.
    EXPECT_EQ(kHeader.GetLabel(), kHeader.GetInputField()->GetLabel());
    kHeader.SetSelectedTextColor(0xFF0000FFu);
    EXPECT_EQ(kHeader.GetSelectedTextColor(), 0xFF0000FFu);
    kHeader.SetInputFieldImages(Img(IMG_40x40), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    ImageResource_t ae[4];
    kHeader.GetInputField()->GetImages(ae[0], ae[1], ae[2], ae[3]);
    EXPECT_EQ(ae[0], Img(IMG_40x40));
    kHeader.SetInputFieldBorderWidths(3, 4, 5, 6);
    EXPECT_EQ(kHeader.GetInputField()->GetBorderWidthRight(), 4.0f);
    kHeader.SetButtonImages(Img(IMG_8x8), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

TEST_F(ComboBoxHeaderTest, EditingOffAlsoLocksTheEditAndOnDoesNotUnlockIt)
{
    CGUIComboBoxHeader kHeader(nullptr, 0, 0, 200, 40, Zov_String("abc"), 30, Handle(1));
    CGUIEdit* pkEdit = kHeader.GetInputField()->GetEdit();
    ASSERT_NE(pkEdit, nullptr);
    pkEdit->SetFocussable(true);
    ASSERT_TRUE(pkEdit->IsFocussable());
    // Turning editing off clears focusability on the input field and on its edit.
    kHeader.SetEditable(false);
    EXPECT_FALSE(kHeader.GetInputField()->IsFocussable());
    EXPECT_FALSE(pkEdit->IsFocussable());
    // Turning editing on again restores only the input field. The edit stays unfocusable.
    kHeader.SetEditable(true);
    EXPECT_TRUE(kHeader.GetInputField()->IsFocussable());
    EXPECT_FALSE(pkEdit->IsFocussable());
}

TEST(ComboBoxHeaderInput, ObserversHearEditingStartAndEnd)
{
    CInputTestEnv kEnv(400, 300);
    CGUIComboBoxHeader* pkHeader =
        new CGUIComboBoxHeader(&kEnv.Root(), 0, 0, 200, 40, Zov_String("abc"), 30, Handle(1));
    CGUIButton* pkOther = new CGUIButton(&kEnv.Root(), 0, 100, 50, 20, Zov_String(), CGUICommandPtr(), Handle(2));
    CNotificationCapture kStarted, kFinished;
    pkHeader->AddInputStartedObserver(&kStarted);
    pkHeader->AddInputFinishedObserver(&kFinished);
    kEnv.Layout();
    kEnv.Click(50, 20);
    ASSERT_EQ(kStarted.m_kValues.size(), 1u);
    // The notification's sender is the input field, not the header.
    EXPECT_EQ(kStarted.m_kValues[0].pkSender, pkHeader->GetInputField());
    EXPECT_TRUE(kFinished.m_kValues.empty());
    kEnv.Feed(Key(ET_CHAR, GK_X, 'x'));
    // Moving focus to the other button ends the input. Idle then lets the finished notification
    // arrive before the check.
    pkOther->RequestFocus();
    kEnv.Idle();
    ASSERT_EQ(kFinished.m_kValues.size(), 1u);
    // The finished value carries the header's new text, which is changed by the typed character.
    EXPECT_EQ(kFinished.m_kValues[0].kValue.ToString(), pkHeader->GetText());
    EXPECT_NE(ToStd(pkHeader->GetText()), "abc");
    pkHeader->RemoveInputStartedObserver(&kStarted);
    pkHeader->RemoveInputFinishedObserver(&kFinished);
    // After the observers are removed, a new click adds no start notification.
    kEnv.Click(50, 20);
    EXPECT_EQ(kStarted.m_kValues.size(), 1u);
}

TEST_F(ComboBoxHeaderTest, CopiesHaveChildrenOfTheirOwnAndAHeaderWithoutChildrenTakesEveryCall)
{
    CGUIComboBoxHeader kSource(nullptr, 0, 0, 200, 40, Zov_String("abc"), 30, Handle(1));
    kSource.SetButtonWidth(40);
    CGUIComboBoxHeader kCopy(kSource);
    ASSERT_NE(kCopy.GetInputField(), nullptr);
    EXPECT_NE(kCopy.GetInputField(), kSource.GetInputField());
    EXPECT_EQ(kCopy.GetChild(0), kCopy.GetInputField());
    EXPECT_EQ(kCopy.GetChild(1), kCopy.GetButton());
    EXPECT_EQ(ToStd(kCopy.GetText()), "abc");
    // The copy keeps the 40-wide button: 200 - 40 = 160.
    EXPECT_EQ(RelGeometry(*kCopy.GetButton()), "160 0 40 40");

    // A default header has no children. Every setter below must be accepted without a child to
    // forward to.
    CGUIComboBoxHeader kEmpty;
    EXPECT_EQ(kEmpty.GetNumberOfChildren(), 0u);
    EXPECT_EQ(ToStd(kEmpty.GetText()), "");
    kEmpty.SetText(Zov_String("x"));
    kEmpty.SetEditable(false);
    kEmpty.SetInputFieldImages(Img(IMG_8x8), Img(IMG_8x8), Img(IMG_8x8), Img(IMG_8x8));
    kEmpty.SetInputFieldBorderWidths(1, 1, 1, 1);
    kEmpty.SetButtonImages(Img(IMG_8x8), Img(IMG_8x8), Img(IMG_8x8), Img(IMG_8x8), Img(IMG_8x8));
    kEmpty.SetButtonWidth(10);
    kEmpty.SetWidth(100);
    kEmpty.SetHeight(10);
    kEmpty.SetLabel(new CGUIEditableText(nullptr, Zov_String("owned"), 0, 0, 50, false));
    kEmpty.SetValidator(nullptr);
    CNotificationCapture kObserver;
    kEmpty.AddInputStartedObserver(&kObserver);
    kEmpty.RemoveInputFinishedObserver(&kObserver);
    EXPECT_EQ(kEmpty.GetSelectedTextColor(), 0u);
    // Without an input field there is no label to read, so the label given above is not returned.
    EXPECT_EQ(kEmpty.GetLabel(), nullptr);
    EXPECT_EQ(kEmpty.GetNumberOfChildren(), 0u);

    // Assigned: the children take the source's settings; to an empty header
    // copies are made, from an empty one the own children go.
    kEmpty = kSource;
    ASSERT_NE(kEmpty.GetInputField(), nullptr);
    EXPECT_EQ(kEmpty.GetChild(0), kEmpty.GetInputField());
    EXPECT_EQ(ToStd(kEmpty.GetText()), "abc");
    CGUIComboBoxHeader kCleared(nullptr, 0, 0, 100, 20, Zov_String("y"), 10, Handle(2));
    // Assigning from a childless header removes the target's own input field and button.
    kCleared = CGUIComboBoxHeader();
    EXPECT_EQ(kCleared.GetInputField(), nullptr);
    EXPECT_EQ(kCleared.GetButton(), nullptr);
    EXPECT_EQ(kCleared.GetNumberOfChildren(), 0u);
}

} // namespace
