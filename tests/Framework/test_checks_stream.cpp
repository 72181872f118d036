// Streams of check boxes, radio buttons, groups and tabs: round trips in
// every form, one fixture per older class version, refused versions, streams
// cut after every element, and children that a group or a client area
// refuses while a dialog is read (the read fails, nothing is left behind).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GUIBaseCheckBox.h"
#include "GUIBaseRadioButton.h"
#include "GUICheckBox.h"
#include "GUIIllegalChildException.h"
#include "GUIRadioButton.h"
#include "GUIRadioButtonGroup.h"
#include "GUITabClientArea.h"
#include "GUITabContainer.h"
#include "GUITabItem.h"
#include "GUITabItemBehaviour.h"

#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_checks_support.h"

namespace
{

using namespace TestSupport;

// Adds nothing to CChecksTestBase; the tests below use its m_kFiles member when they build text
// tables.
class ChecksStreamTest : public CChecksTestBase
{
};

// Copies the CGUICheckBoxImages::NOF_IMAGES ids that GetAll points at into a vector, so a whole
// image set can be compared with one EXPECT_EQ and a failure prints every slot.
std::vector<int> ChecksStreamImagesOf(const CGUICheckBoxImages& rkImages)
{
    return std::vector<int>(rkImages.GetAll(), rkImages.GetAll() + CGUICheckBoxImages::NOF_IMAGES);
}

// The ids GiveTenImages sets, in the order of SetImages: 1 to 5 in the first five slots, 11 to 15
// in the last five.
const std::vector<int> kTenImages = {1, 2, 3, 4, 5, 11, 12, 13, 14, 15};

// Works for CGUICheckBox and CGUIRadioButton alike, since both take the same ten SetImages
// arguments.
template <class T>
void GiveTenImages(T& rkBox)
{
    rkBox.SetImages(Img(1), Img(2), Img(3), Img(4), Img(5), Img(11), Img(12), Img(13), Img(14), Img(15));
}

// A selected base check box with every streamed field away from its default: label text, a
// counting command tagged 4, the centred layout and an icon rect, so that a field lost in reading
// fails ExpectBaseBox.
std::unique_ptr<CGUIBaseCheckBox> BaseBox()
{
    std::unique_ptr<CGUIBaseCheckBox> pkBox(new CGUIBaseCheckBox(nullptr, 1, 2, 200, 40, true, Handle(7)));
    pkBox->SetLabel(Zov_String("Go"));
    pkBox->SetCommand(CCountingCommand::Make(4));
    pkBox->SetCheckBoxLayout(CGUIBaseCheckBox::ICON_LEFT_CENTERED);
    // Given as corners; the stream holds it as position and size, so 5, 6, 25, 16 becomes X 5, Y
    // 6, Width 20 and Height 10 (see kRect below).
    pkBox->SetIconRect(CGUIRect(5, 6, 25, 16));
    return pkBox;
}

// With bLabelAndCommand false only the state, width, ID and icon rect are checked, for streams
// that carry no label, command or layout.
void ExpectBaseBox(const CGUIBaseCheckBox& rkBox, bool bLabelAndCommand = true)
{
    EXPECT_TRUE(rkBox.IsSelected());
    EXPECT_EQ(rkBox.GetWidth(), 200.0f);
    EXPECT_EQ(rkBox.GetID(), Handle(7));
    EXPECT_EQ(RectCorners(rkBox.GetIconRect()), "5 6 25 16");
    if (bLabelAndCommand)
    {
        EXPECT_EQ(rkBox.GetCheckBoxLayout(), CGUIBaseCheckBox::ICON_LEFT_CENTERED);
        ASSERT_NE(rkBox.GetLabel(), nullptr);
        EXPECT_EQ(ToStd(*rkBox.GetLabel()->GetText()), "Go");
        // The label must come back attached to the box that was read, not left without a
        // container.
        EXPECT_EQ(rkBox.GetLabel()->GetContainingObject(), &rkBox);
        ASSERT_TRUE(static_cast<bool>(rkBox.GetCommand()));
        // The tag 4 shows that the command was read back as a CCountingCommand with its own data,
        // not merely that some command exists.
        EXPECT_EQ(static_cast<CCountingCommand*>(rkBox.GetCommand().RawPtr())->m_iTag, 4);
    }
}

/// A 300 x 200 tab container with three pages, each holding an object, and
/// every setting away from its default.
std::unique_ptr<CGUITabContainer> Tabs()
{
    // The pages are created 10 x 10 and each holds one plain object, so a read that loses page
    // children fails the count at the end of ExpectTabs.
    std::unique_ptr<CGUITabContainer> pkTabs(new CGUITabContainer(nullptr, 0, 0, 300, 200, Handle(1)));
    for (int i = 0; i < 3; ++i)
    {
        CGUITabItem* pkPage = new CGUITabItem(0, 0, 10, 10, Zov_String(("Page " + std::to_string(i)).c_str()),
                                              Handle(10 + i));
        new CGUIObject(pkPage, 5, 5, 20, 20, Handle(20 + i));
        pkTabs->AddObject(pkPage);
    }
    pkTabs->SetButtonPosition(CGUICommonEnums::ALIGN_LEFT);
    pkTabs->SetButtonSize(80, 30);
    // With auto size on, ExpectTabs finds each button 40 high, which is this maximum height; the
    // width stays at the 80 of SetButtonSize.
    pkTabs->SetButtonMaxSize(150, 40);
    pkTabs->SetButtonAutoSize(true);
    // With the buttons on the left and centred, three 40-high buttons in the 200-high side start
    // at (200 - 3 * 40) / 2 = 40, hence the y of 40, 80 and 120 that ExpectTabs expects.
    pkTabs->SetCenterButtons(true);
    // Assign's fourth value is what GetRight returns, so ExpectTabs checks for 4.
    pkTabs->GetNinePatch().Assign(1, 2, 3, 4);
    pkTabs->SetFontID(static_cast<FontResource_t>(-1));
    ColorValue_t kFixed;
    kFixed.eType = CT_COLOR;
    kFixed.uiColor = 0xFF102030u;
    // One colour bound to a property rather than fixed, so that reading must keep the binding
    // (slot 1) instead of resolving it to a colour value.
    ColorValue_t kBound;
    kBound.eType = CT_PROPERTY;
    kBound.iProperty = GUI_PROP_DEFAULT_COLOR;
    pkTabs->SetButtonTextColor(kFixed, kBound, kFixed, kFixed);
    pkTabs->SetButtonImages(Img(1), Img(2), Img(3), Img(4), Img(5), Img(11), Img(12), Img(13), Img(14), Img(15));
    // The second tab clicked: its page shown, its button selected.
    ClickRoad(pkTabs->GetButtonBox()->GetChild(1));
    // Returned with page 1 current, so a read that falls back to the first page is told apart from
    // a correct one.
    return pkTabs;
}

/// The tab container as read: its sub-objects found, its buttons rebuilt
/// with their behaviours, its settings and its current page.
void ExpectTabs(CGUITabContainer& rkTabs)
{
    // Only the button box and the client area are direct children; the pages live inside the
    // client area.
    ASSERT_EQ(rkTabs.GetNumberOfChildren(), 2u);
    ASSERT_NE(rkTabs.GetButtonBox(), nullptr);
    ASSERT_NE(rkTabs.GetClientArea(), nullptr);
    EXPECT_EQ(rkTabs.GetButtonBox(), rkTabs.GetChild(0));
    EXPECT_EQ(rkTabs.GetButtonBox()->GetXMLTag(), Zov_String("GUITabButtonBox"));
    EXPECT_EQ(rkTabs.GetClientArea()->GetContainer(), &rkTabs);
    EXPECT_EQ(rkTabs.GetNumberOfTabs(), 3u);
    EXPECT_EQ(rkTabs.GetButtonBox()->GetNumberOfChildren(), 3u);
    EXPECT_EQ(rkTabs.GetButtonPosition(), CGUICommonEnums::ALIGN_LEFT);
    // Index 1 comes from the click in Tabs, not from the default.
    EXPECT_EQ(rkTabs.GetCurrentTabIndex(), 1u);
    EXPECT_TRUE(rkTabs.GetButtonAutoSize());
    // Only the height is compared; the width of the maximum size is not checked here.
    float vWidth = 0, vHeight = 0;
    rkTabs.GetButtonMaxSize(vWidth, vHeight);
    EXPECT_EQ(vHeight, 40.0f);
    EXPECT_EQ(rkTabs.GetNinePatch().GetRight(), 4u);
    ColorValue_t akColors[4];
    rkTabs.GetButtonTextColor(akColors[0], akColors[1], akColors[2], akColors[3]);
    EXPECT_EQ(akColors[1].eType, CT_PROPERTY);
    EXPECT_EQ(akColors[1].iProperty, GUI_PROP_DEFAULT_COLOR);
    for (unsigned int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // Each tab button is a radio button whose group is the button box itself, so selecting one
        // deselects the others.
        CGUIRadioButton* pkButton = dynamic_cast<CGUIRadioButton*>(rkTabs.GetButtonBox()->GetChild(i));
        ASSERT_NE(pkButton, nullptr);
        EXPECT_EQ(pkButton->GetGroup(), rkTabs.GetButtonBox());
        EXPECT_EQ(pkButton->IsSelected(), i == 1);
        // Relative geometry is x, y, width, height: x 0 on the left side, y 40, 80 and 120 for i =
        // 0, 1 and 2.
        EXPECT_EQ(RelGeometry(*pkButton), "0 " + std::to_string(40 * i + 40) + " 80 40");
        // The behaviour ties each button to its page by index and to the client area, which is
        // what switches pages on a click.
        const CGUITabItemBehaviour* pkBehaviour = dynamic_cast<const CGUITabItemBehaviour*>(pkButton->GetBehaviour());
        ASSERT_NE(pkBehaviour, nullptr);
        EXPECT_EQ(pkBehaviour->GetTabItemIndex(), i);
        EXPECT_EQ(pkBehaviour->GetContainer(), rkTabs.GetClientArea());
        CGUIObject* pkPage = rkTabs.GetClientArea()->GetChild(i);
        // Only the current page is visible; the other two must be invisible after reading as well.
        EXPECT_EQ(pkPage->IsInvisible(), i != 1);
        EXPECT_EQ(dynamic_cast<CGUICompositeObject*>(pkPage)->GetNumberOfChildren(), 1u);
    }
}

TEST_F(ChecksStreamTest, EveryClassRoundTripsThroughEveryForm)
{
    CNoStandardImages kOff;
    std::unique_ptr<CGUIBaseCheckBox> pkBase = BaseBox();
    // The lambda ignores the source and checks the loaded copy against BaseBox's fixed values.
    RoundTripAllForms(*pkBase, [](const CGUIBaseCheckBox&, CGUIBaseCheckBox& rkLoaded) { ExpectBaseBox(rkLoaded); });

    // An image check box whose nine-patch is set with Assign(1, 2, 3, 4); the third value is what
    // GetLeft returns, hence 3 below.
    CGUICheckBox kBox(nullptr, 1, 2, 100, 40, true, Handle(8));
    GiveTenImages(kBox);
    kBox.GetNinePatch().Assign(1, 2, 3, 4);
    kBox.SetLabel(Zov_String("Box"));
    RoundTripAllForms(kBox, [](const CGUICheckBox&, CGUICheckBox& rkLoaded) {
        EXPECT_EQ(ChecksStreamImagesOf(rkLoaded.GetImageSet()), kTenImages);
        EXPECT_EQ(rkLoaded.GetNinePatch().GetLeft(), 3u);
        EXPECT_TRUE(rkLoaded.IsSelected());
        ASSERT_NE(rkLoaded.GetLabel(), nullptr);
    });

    CGUIRadioButton kRadio(nullptr, 1, 2, 100, 40, false, Handle(9));
    GiveTenImages(kRadio);
    // Here the first Assign value, 4, is what GetTop returns.
    kRadio.GetNinePatch().Assign(4, 3, 2, 1);
    RoundTripAllForms(kRadio, [](const CGUIRadioButton&, CGUIRadioButton& rkLoaded) {
        EXPECT_EQ(ChecksStreamImagesOf(rkLoaded.GetImageSet()), kTenImages);
        EXPECT_EQ(rkLoaded.GetNinePatch().GetTop(), 4u);
        // A radio button read on its own has no group to attach to.
        EXPECT_EQ(rkLoaded.GetGroup(), nullptr);
    });

    // A group with a base and two image radio buttons, the second selected.
    CGUIRadioButtonGroup kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    // A base radio button and two image radio buttons in one group, the one at index 1 selected;
    // every loaded child must point back at the loaded group, not at the source.
    new CGUIBaseRadioButton(&kGroup, CGUIRect(0, 0, 100, 20), false, Handle(2));
    new CGUIRadioButton(&kGroup, 0, 20, 100, 20, true, Handle(3));
    new CGUIRadioButton(&kGroup, 0, 40, 100, 20, false, Handle(4));
    RoundTripAllForms(kGroup, [](const CGUIRadioButtonGroup&, CGUIRadioButtonGroup& rkLoaded) {
        ASSERT_EQ(rkLoaded.GetNumberOfChildren(), 3u);
        EXPECT_EQ(rkLoaded.GetSelectedRadioButton(), rkLoaded.GetChild(1));
        for (unsigned int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(dynamic_cast<CGUIBaseRadioButton*>(rkLoaded.GetChild(i))->GetGroup(), &rkLoaded);
        }
    });

    std::unique_ptr<CGUITabContainer> pkTabs = Tabs();
    // Checked on the source first, so the same expectations hold before and after each round trip.
    ExpectTabs(*pkTabs);
    RoundTripAllForms(*pkTabs, [](const CGUITabContainer&, CGUITabContainer& rkLoaded) { ExpectTabs(rkLoaded); });

    // Pages and client areas on their own.
    CGUITabItem kNamed(0, 0, 50, 50, Zov_String("Named"), Handle(5));
    RoundTripAllForms(kNamed, [](const CGUITabItem&, CGUITabItem& rkLoaded) {
        EXPECT_EQ(ToStd(rkLoaded.GetText()), "Named");
        // A page built from a string reports TEXT_START_TAG as its text ID, and that must survive
        // the stream.
        EXPECT_EQ(rkLoaded.GetTextID(), TEXT_START_TAG);
    });
    // A text table in the test's files; GetText yields the entry from the first list, so ID 1
    // reads back as "Eins".
    CTextTable kTexts(m_kFiles, {"Eins"}, {"One"});
    CGUITabItem kByID(0, 0, 50, 50, CTextTable::ID(1), Handle(6));
    RoundTripAllForms(kByID, [](const CGUITabItem&, CGUITabItem& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetTextID(), CTextTable::ID(1));
        EXPECT_EQ(ToStd(rkLoaded.GetText()), "Eins");
    });
    // A client area read on its own has no tab container, so its container is null.
    CGUITabClientArea kArea(nullptr, 0, 0, 50, 50, Handle(7));
    kArea.AddObject(new CGUITabItem(0, 0, 50, 50, Zov_String("A"), Handle(8)));
    RoundTripAllForms(kArea, [](const CGUITabClientArea&, CGUITabClientArea& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetNumberOfChildren(), 1u);
        EXPECT_EQ(rkLoaded.GetContainer(), nullptr);
    });
}

TEST_F(ChecksStreamTest, AContainerReadAgainRebuildsFromTheStream)
{
    std::unique_ptr<CGUITabContainer> pkSource = Tabs();
    // Only the stream text is kept; the source is destroyed before reading, so the read cannot
    // borrow anything from it.
    const std::string kStream = WriteStream(XMLForm(), [&] { pkSource->WriteToStream(false); });
    pkSource.reset();
    // Destroying the source must release every resource it requested.
    EXPECT_NO_RESOURCE_REQUESTS();

    // A container that already holds one page named "Old", so the final read must replace the
    // pages rather than add to them: three tabs afterwards, not four or five.
    std::unique_ptr<CGUITabContainer> pkTabs(new CGUITabContainer(nullptr, 0, 0, 100, 100, Handle(2)));
    pkTabs->AddObject(new CGUITabItem(0, 0, 10, 10, Zov_String("Old"), Handle(30)));
    // A cut stream leaves a container that still takes pages.
    EXPECT_THROW(ReadXML(kStream.substr(0, kStream.find("<Images>")), [&] {
                     pkTabs->ReadFromStream();
                     return true;
                 }),
                 CGUIException);
    // After the failed read the container must still have a client area and accept a page.
    pkTabs->AddObject(new CGUITabItem(0, 0, 10, 10, Zov_String("After"), Handle(31)));
    EXPECT_NE(pkTabs->GetClientArea(), nullptr);

    ReadXML(kStream, [&] {
        pkTabs->ReadFromStream();
        return true;
    });
    // The full read leaves exactly the three pages of the stream, dropping both "Old" and "After".
    ExpectTabs(*pkTabs);
    pkTabs.reset();
    // Deleting the container must release whatever the read requested.
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST_F(ChecksStreamTest, OlderVersionsReadTheirOwnOrder)
{
    CNoStandardImages kOff;
    std::unique_ptr<CGUIBaseCheckBox> pkBase = BaseBox();
    const std::string kXML = WriteXML(*pkBase);
    // The GUIObject block with its own class version 7, taken from the current output for reuse in
    // the hand-built older fixtures.
    const std::string kObject = Part(kXML, "<ClassVersion>7</ClassVersion>\n<GUIObject>", "</GUIObject>\n");
    // The button part as class version 2 of the button writes it: the object, then the command,
    // then the label text.
    const std::string kButton = "<ClassVersion>2</ClassVersion>\n" + kObject +
                                Part(kXML, "<CountingCommand>", "</CountingCommand>\n") +
                                Part(kXML, "<StandardText>", "</StandardText>\n");
    // Layout 3 is how ICON_LEFT_CENTERED is written, which ExpectBaseBox then expects.
    const std::string kState = "<Selected>true</Selected>\n<CheckBoxLayout>3</CheckBoxLayout>\n";
    const std::string kRect = "<ClassVersion>1</ClassVersion>\n<X>5</X>\n<Y>6</Y>\n<Width>20</Width>\n<Height>10</Height>\n";
    const std::string kClose = "</GUIBaseCheckBox>\n";
    // 3: no comment tags; 2: the own fields first, the rectangle in its own block.
    for (const std::string& rkFixture : {ControlHeader("GUIBaseCheckBox", -10, 3) + kButton + kState + kRect + kClose,
                                         ControlHeader("GUIBaseCheckBox", -10, 2) + kState + "<IconRect>\n" + kRect +
                                             "</IconRect>\n" + kButton + kClose})
    {
        // The first 80 characters are enough to tell the two fixtures apart in a failure.
        SCOPED_TRACE(rkFixture.substr(0, 80));
        std::unique_ptr<CGUIBaseCheckBox> pkLoaded = ReadXML(rkFixture, &LoadControl<CGUIBaseCheckBox>);
        ASSERT_TRUE(pkLoaded);
        ExpectBaseBox(*pkLoaded);
    }
    // 1: the state and the object fields only.
    {
        // Version 1 carries no label, command, layout or icon rect, so those stay at construction
        // defaults, for the layout ICON_LEFT_AUTOSCALE.
        std::unique_ptr<CGUIBaseCheckBox> pkLoaded =
            ReadXML(ControlHeader("GUIBaseCheckBox", -10, 1) + "<Selected>true</Selected>\n" + kObject + kClose,
                    &LoadControl<CGUIBaseCheckBox>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_TRUE(pkLoaded->IsSelected());
        EXPECT_EQ(pkLoaded->GetWidth(), 200.0f);
        EXPECT_EQ(pkLoaded->GetLabel(), nullptr);
        EXPECT_FALSE(static_cast<bool>(pkLoaded->GetCommand()));
        EXPECT_EQ(pkLoaded->GetCheckBoxLayout(), CGUIBaseCheckBox::ICON_LEFT_AUTOSCALE);
    }

    // Image check box 2: no nine-patch, which stays as construction gave it;
    // 0 and 1: the ten images first, in the order of SetImages, then the base.
    CGUICheckBox kBox(nullptr, 1, 2, 100, 40, true, Handle(8));
    GiveTenImages(kBox);
    kBox.GetNinePatch().Assign(1, 2, 3, 4);
    const std::string kBoxXML = WriteXML(kBox);
    // The base check box block from its class version 4 up to its end tag, placed after the old
    // image tags in versions 0 and 1.
    const std::string kBoxBase = Part(kBoxXML, "<ClassVersion>4</ClassVersion>", "</GUIBaseCheckBox>\n");
    // Tag names and values do not follow the slot order: the loaded set lists the values in stream
    // order whatever the names say, so Focussed 5, Highlighted 2, Pressed 3, Normal 1, GrayedOut 4
    // reads as 5, 2, 3, 1, 4.
    const std::string kOldIDs =
        "<SelectedImageIDFocussed>5</SelectedImageIDFocussed>\n<SelectedImageIDHighlighted>2</SelectedImageIDHighlighted>\n"
        "<SelectedImageIDPressed>3</SelectedImageIDPressed>\n<SelectedImageIDNormal>1</SelectedImageIDNormal>\n"
        "<SelectedImageIDGrayedOut>4</SelectedImageIDGrayedOut>\n<NotSelectedImageIDFocussed>15</NotSelectedImageIDFocussed>\n"
        "<NotSelectedImageIDHighlighted>12</NotSelectedImageIDHighlighted>\n"
        "<NotSelectedImageIDPressed>13</NotSelectedImageIDPressed>\n<NotSelectedImageIDNormal>11</NotSelectedImageIDNormal>\n"
        "<NotSelectedImageIDGrayedOut>14</NotSelectedImageIDGrayedOut>\n";
    for (unsigned int uiVersion : {0u, 1u, 2u})
    {
        SCOPED_TRACE(uiVersion);
        // Version 2 is the current output with the NinePatchBorders element removed and
        // relabelled, not a hand-built fixture.
        const std::string kFixture =
            uiVersion == 2 ? WithClassVersion(Without(kBoxXML, "NinePatchBorders"), 2)
                           : ControlHeader("GUICheckBox", -25, uiVersion) + kOldIDs + kBoxBase + "</GUICheckBox>\n";
        std::unique_ptr<CGUICheckBox> pkLoaded = ReadXML(kFixture, &LoadControl<CGUICheckBox>);
        ASSERT_TRUE(pkLoaded);
        if (uiVersion == 2)
        {
            EXPECT_EQ(ChecksStreamImagesOf(pkLoaded->GetImageSet()), kTenImages);
        }
        else
        {
            EXPECT_EQ(ChecksStreamImagesOf(pkLoaded->GetImageSet()),
                      (std::vector<int>{5, 2, 3, 1, 4, 15, 12, 13, 11, 14}));
        }
        // None of the fixtures carries a nine-patch, so the top stays at the construction value 0
        // although the source had 1.
        EXPECT_EQ(pkLoaded->GetNinePatch().GetTop(), 0u);
        EXPECT_TRUE(pkLoaded->IsSelected());
        EXPECT_EQ(pkLoaded->GetWidth(), 100.0f);
    }

    // Image radio button 2: no nine-patch; 0 and 1: the ten images under the
    // standard images' names first, then the base radio button.
    CGUIRadioButton kRadio(nullptr, 1, 2, 100, 40, true, Handle(9));
    GiveTenImages(kRadio);
    kRadio.GetNinePatch().Assign(1, 2, 3, 4);
    const std::string kRadioXML = WriteXML(kRadio);
    // The base radio button block (class version 1) that opens with the base check box's version
    // 4.
    const std::string kRadioBase =
        Part(kRadioXML, "<ClassVersion>1</ClassVersion>\n<ClassVersion>4</ClassVersion>", "</GUIBaseCheckBox>\n");
    std::string kOldRadioIDs;
    const char* apcNames[5] = {"FOCUSSED", "HIGHLIGHTED", "PRESSED", "NORMAL", "GRAYEDOUT"};
    // Ten tags in stream order, valued 50 + i: i below 5 gives a SELECTED_ name, the rest
    // NOTSELECTED_, so i = 7 gives IMG_STDCTRL_RB_NOTSELECTED_PRESSED with 57; the loaded set must
    // be 50 to 59 in that order.
    for (int i = 0; i < 10; ++i)
    {
        const std::string kTag =
            std::string("IMG_STDCTRL_RB_") + (i < 5 ? "SELECTED_" : "NOTSELECTED_") + apcNames[i % 5];
        kOldRadioIDs += "<" + kTag + ">" + std::to_string(50 + i) + "</" + kTag + ">\n";
    }
    for (unsigned int uiVersion : {0u, 1u, 2u})
    {
        SCOPED_TRACE(uiVersion);
        const std::string kFixture = uiVersion == 2 ? WithClassVersion(Without(kRadioXML, "NinePatchBorders"), 2)
                                                    : ControlHeader("GUIRadioButton", -14, uiVersion) + kOldRadioIDs +
                                                          kRadioBase + "</GUIRadioButton>\n";
        std::unique_ptr<CGUIRadioButton> pkLoaded = ReadXML(kFixture, &LoadControl<CGUIRadioButton>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(ChecksStreamImagesOf(pkLoaded->GetImageSet()),
                  uiVersion == 2 ? kTenImages : (std::vector<int>{50, 51, 52, 53, 54, 55, 56, 57, 58, 59}));
        EXPECT_EQ(pkLoaded->GetNinePatch().GetTop(), 0u);
        EXPECT_TRUE(pkLoaded->IsSelected());
    }

    // Tab container 1: no "CenterButtons" (false), no "FontID" (the default font).
    std::unique_ptr<CGUITabContainer> pkTabs = Tabs();
    // A font other than FNT_DEFAULT, so that reading FNT_DEFAULT back proves the missing FontID
    // element gave the default rather than the written value.
    pkTabs->SetFontID(static_cast<FontResource_t>(1));
    const std::string kTabsV1 =
        WithClassVersion(Without(Without(WriteXML(*pkTabs), "CenterButtons"), "FontID", true), 1);
    {
        std::unique_ptr<CGUITabContainer> pkLoaded = ReadXML(kTabsV1, &LoadControl<CGUITabContainer>);
        ASSERT_TRUE(pkLoaded);
        // CenterButtons was true in the source, so false shows the version 1 default was used.
        EXPECT_FALSE(pkLoaded->GetCenterButtons());
        EXPECT_EQ(pkLoaded->GetFontID(), FNT_DEFAULT);
        EXPECT_EQ(pkLoaded->GetNumberOfTabs(), 3u);
        EXPECT_EQ(pkLoaded->GetCurrentTabIndex(), 1u);
    }

    // The classes whose first version is their current one read 0 alike.
    CGUIBaseRadioButton kBaseRadio(nullptr, CGUIRect(0, 0, 30, 20), true, Handle(9));
    CGUIRadioButtonGroup kGroup(nullptr, 0, 0, 10, 10, Handle(11));
    CGUITabClientArea kArea(nullptr, 0, 0, 10, 10, Handle(13));
    EXPECT_TRUE(ReadXML(WithClassVersion(WriteXML(kBaseRadio), 0), &LoadControl<CGUIBaseRadioButton>)->IsSelected());
    EXPECT_TRUE(ReadXML(WithClassVersion(WriteXML(kGroup), 0), &LoadControl<CGUIRadioButtonGroup>));
    EXPECT_TRUE(ReadXML(WithClassVersion(WriteXML(kArea), 0), &LoadControl<CGUITabClientArea>));
    EXPECT_EQ(ReadXML(WithClassVersion(kTabsV1, 0), &LoadControl<CGUITabContainer>)->GetNumberOfTabs(), 3u);

    // Page 0 and 1: "Text" before "TextID"; a headline with ID 0 is the string.
    CGUITabItem kPage(0, 0, 50, 50, Zov_String("x"), Handle(5));
    // The page's composite part from its own class version 1 up to the end of its children, reused
    // around each case's headline fields.
    const std::string kComposite =
        Part(WriteXML(kPage), "<ClassVersion>1</ClassVersion>\n<ClassVersion>7</ClassVersion>", "</Children>\n");
    CTextTable kTexts(m_kFiles, {"Eins", "Zwei"}, {"One", "Two"});
    struct
    {
        unsigned int uiVersion;
        std::string kFields;
        TextResource_t eTextID;
        std::string kText;
    } akPages[] = {
        {0, "<Text>Old</Text>\n<TextID>0</TextID>\n", TEXT_START_TAG, "Old"},
        {1, "<Text></Text>\n<TextID>2</TextID>\n", CTextTable::ID(2), "Zwei"},
        {1, "<Text></Text>\n<TextID>0</TextID>\n", DUMMY_TEXT, kTexts.Text(0)},
    };
    for (const auto& rkCase : akPages)
    {
        SCOPED_TRACE(rkCase.kFields);
        // The headline fields sit in an inner GUITabItem element, closed before the outer one.
        std::unique_ptr<CGUITabItem> pkLoaded =
            ReadXML(ControlHeader("GUITabItem", -53, rkCase.uiVersion) + kComposite + "<GUITabItem>\n" +
                        rkCase.kFields + "</GUITabItem>\n</GUITabItem>\n",
                    &LoadControl<CGUITabItem>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(pkLoaded->GetTextID(), rkCase.eTextID);
        EXPECT_EQ(ToStd(pkLoaded->GetText()), rkCase.kText);
        EXPECT_EQ(pkLoaded->GetWidth(), 50.0f);
    }
}

/// An image check box or image radio button that holds 1 to 5 and 11 to 15
/// reads a stream naming image 4 ten times: cut in the images it changes
/// nothing (and its destructor frees each held image once), whole it swaps.
template <class T>
void ReadAgain(T& rkTarget)
{
    // The XML tag names the class in the trace, since the template runs for both controls.
    SCOPED_TRACE(ToStd(rkTarget.GetXMLTag()));
    GiveTenImages(rkTarget);
    std::string kStream;
    {
        // A copy of the target with every image set to 4, written and destroyed inside the block
        // so that only the stream remains.
        T kSource(rkTarget);
        kSource.SetImages(Img(4), Img(4), Img(4), Img(4), Img(4), Img(4), Img(4), Img(4), Img(4), Img(4));
        kStream = WriteStream(XMLForm(), [&] { kSource.WriteToStream(false); });
    }
    // Snapshot of the request counts, compared after the failed read.
    const std::string kBefore = RequestCounts();
    // Cut at the last NinePatchBorders tag, the read throws after the image ids; the counts must
    // not change and the target must still hold 1 to 5 and 11 to 15, so no image read before the
    // cut is kept.
    EXPECT_THROW(ReadXML(kStream.substr(0, kStream.rfind("<NinePatchBorders>")), [&] {
                     rkTarget.ReadFromStream();
                     return true;
                 }),
                 CGUIException);
    EXPECT_EQ(RequestCounts(), kBefore);
    EXPECT_EQ(ChecksStreamImagesOf(rkTarget.GetImageSet()), kTenImages);
    ReadXML(kStream, [&] {
        rkTarget.ReadFromStream();
        return true;
    });
    // Only a complete read replaces all ten images with 4.
    EXPECT_EQ(ChecksStreamImagesOf(rkTarget.GetImageSet()), std::vector<int>(10, 4));
}

TEST_F(ChecksStreamTest, ReadingAgainSwapsTheImagesOnlyWhenTheWholeStreamWasRead)
{
    CNoStandardImages kOff;
    CGUICheckBox kBox(nullptr, 0, 0, 100, 40, false, Handle(2));
    CGUIRadioButton kRadio(nullptr, 0, 0, 100, 40, false, Handle(3));
    ReadAgain(kBox);
    ReadAgain(kRadio);
    // Ten slots of image 4 in each of the two controls give 20 requests of image 4 and nothing
    // else still held.
    EXPECT_EQ(RequestCounts(), "image 4:20");
}

TEST_F(ChecksStreamTest, HostileValuesLoadAndDrawNothingHarmful)
{
    // A layout and a side unknown to this version, a current tab beyond the
    // pages, sizes that are not numbers.
    std::unique_ptr<CGUIBaseCheckBox> pkBase = BaseBox();
    std::string kBoxXML = WriteXML(*pkBase);
    // 17 characters cover "<CheckBoxLayout>" and the digit 3, replaced by a layout value this
    // version does not know.
    kBoxXML.replace(kBoxXML.find("<CheckBoxLayout>3"), 17, "<CheckBoxLayout>99");
    // Floats are written with six decimals; the first X of 5 is the icon rect's, since the
    // object's own X is 1.
    kBoxXML.replace(kBoxXML.find("<X>5.000000"), 11, "<X>nan");
    std::unique_ptr<CGUIBaseCheckBox> pkBox = ReadXML(kBoxXML, &LoadControl<CGUIBaseCheckBox>);
    ASSERT_TRUE(pkBox);
    // An unknown layout with a NaN x yields an empty icon rect, and drawing it must go through.
    EXPECT_EQ(RectCorners(pkBox->CalculateIconRect()), "0 0 0 0");
    pkBox->DoDraw();

    std::unique_ptr<CGUITabContainer> pkSource = Tabs();
    std::string kTabsXML = WriteXML(*pkSource);
    // ALIGN_LEFT is written as 2; 77 is a side this version does not know, -5 a tab index below
    // any page.
    kTabsXML.replace(kTabsXML.find("<Alignment>2"), 12, "<Alignment>77");
    kTabsXML.replace(kTabsXML.find("<ActiveTabIndex>1"), 17, "<ActiveTabIndex>-5");
    // The character counts match each element's name plus the written value, e.g. "<ButtonWidth>"
    // and "80.000000" give 22.
    kTabsXML.replace(kTabsXML.find("<ButtonWidth>80.000000"), 22, "<ButtonWidth>nan");
    kTabsXML.replace(kTabsXML.find("<MaxButtonWidth>150.000000"), 26, "<MaxButtonWidth>inf");
    std::unique_ptr<CGUITabContainer> pkTabs = ReadXML(kTabsXML, &LoadControl<CGUITabContainer>);
    ASSERT_TRUE(pkTabs);
    EXPECT_EQ(pkTabs->GetNumberOfTabs(), 3u);
    float vWidth = 0, vHeight = 0;
    pkTabs->GetButtonSize(vWidth, vHeight);
    // The NaN is not taken: the width stays at 100, the freshly loaded container's default, not
    // the 80 of the source.
    EXPECT_EQ(vWidth, 100.0f) << "the default stays";
    pkTabs->GetButtonMaxSize(vWidth, vHeight);
    // Likewise the infinite maximum width leaves the default of 200.
    EXPECT_EQ(vWidth, 200.0f) << "the default stays";
    // Layout is recomputed before the button geometry is checked, so the check covers the
    // positions the container derives.
    pkTabs->UpdateInvalidation();
    for (unsigned int i = 0; i < 3; ++i)
    {
        CGUIObject* pkButton = pkTabs->GetButtonBox()->GetChild(i);
        EXPECT_TRUE(std::isfinite(pkButton->GetRelXPos()) && std::isfinite(pkButton->GetWidth())) << i;
        pkButton->DoDraw();
    }
}

TEST_F(ChecksStreamTest, AnUnknownHeadlineIDIsLoggedAndBecomesTheDummyText)
{
    CTextTable kTexts(m_kFiles, {"Eins"}, {"One"});
    CGUITabItem kPage(0, 0, 50, 50, CTextTable::ID(1), Handle(5));
    std::string kXML = WriteXML(kPage);
    // The trailing "<" in the 10-character match keeps it to ID 1 alone, replaced by 99, which the
    // table does not hold.
    kXML.replace(kXML.find("<TextID>1<"), 10, "<TextID>99<");
    CTraceCapture kTrace;
    std::unique_ptr<CGUITabItem> pkLoaded = ReadXML(kXML, &LoadControl<CGUITabItem>);
    ASSERT_TRUE(pkLoaded);
    EXPECT_EQ(pkLoaded->GetTextID(), DUMMY_TEXT);
    // The loader logs the bad ID as an error and falls back to DUMMY_TEXT instead of failing the
    // read.
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUITabItem::ReadFromStream: Encountered invalid text ID 99.\n"));
}

TEST_F(ChecksStreamTest, VersionsOutsideTheRangeAreRefused)
{
    CNoStandardImages kOff;
    std::unique_ptr<CGUIBaseCheckBox> pkBase = BaseBox();
    CGUICheckBox kBox(nullptr, 1, 2, 100, 40, true, Handle(8));
    GiveTenImages(kBox);
    CGUIBaseRadioButton kBaseRadio(nullptr, CGUIRect(0, 0, 10, 10), false, Handle(9));
    CGUIRadioButton kRadio(nullptr, 1, 2, 100, 40, false, Handle(10));
    GiveTenImages(kRadio);
    CGUIRadioButtonGroup kGroup(nullptr, 0, 0, 10, 10, Handle(11));
    std::unique_ptr<CGUITabContainer> pkTabs = Tabs();
    CGUITabItem kPage(0, 0, 10, 10, Zov_String("P"), Handle(12));
    CGUITabClientArea kArea(nullptr, 0, 0, 10, 10, Handle(13));

    // Each fixture relabels the current output to a version outside what the class reads; the base
    // check box is also refused at 0, having no version-0 layout among those read in
    // OlderVersionsReadTheirOwnOrder.
    ExpectVersionRefused(WithClassVersion(WriteXML(*pkBase), 5), &LoadControl<CGUIBaseCheckBox>,
                         VersionRefusedTrace("GUIBaseCheckBox", 4, 5));
    ExpectVersionRefused(WithClassVersion(WriteXML(*pkBase), 0), &LoadControl<CGUIBaseCheckBox>,
                         VersionRefusedTrace("GUIBaseCheckBox", 4, 0, 1));
    ExpectVersionRefused(WithClassVersion(WriteXML(kBox), 4), &LoadControl<CGUICheckBox>,
                         VersionRefusedTrace("GUICheckBox", 3, 4));
    ExpectVersionRefused(WithClassVersion(WriteXML(kBaseRadio), 2), &LoadControl<CGUIBaseRadioButton>,
                         VersionRefusedTrace("GUIBaseRadioButton", 1, 2));
    ExpectVersionRefused(WithClassVersion(WriteXML(kRadio), 4), &LoadControl<CGUIRadioButton>,
                         VersionRefusedTrace("GUIRadioButton", 3, 4));
    ExpectVersionRefused(WithClassVersion(WriteXML(kGroup), 2), &LoadControl<CGUIRadioButtonGroup>,
                         VersionRefusedTrace("GUIRadioButtonGroup", 1, 2));
    ExpectVersionRefused(WithClassVersion(WriteXML(*pkTabs), 3), &LoadControl<CGUITabContainer>,
                         VersionRefusedTrace("GUITabContainer", 2, 3));
    ExpectVersionRefused(WithClassVersion(WriteXML(kPage), 3), &LoadControl<CGUITabItem>,
                         VersionRefusedTrace("GUITabItem", 2, 3));
    ExpectVersionRefused(WithClassVersion(WriteXML(kArea), 2), &LoadControl<CGUITabClientArea>,
                         VersionRefusedTrace("GUITabClientArea", 1, 2));
}

TEST_F(ChecksStreamTest, CutStreamsLeaveNoRequestBehind)
{
    std::unique_ptr<CGUIBaseCheckBox> pkBase = BaseBox();
    // Each object is cut after every element in turn; every cut read must fail without leaving a
    // resource request behind.
    CutObjectAfterEveryElement(*pkBase);
    CGUICheckBox kBox(nullptr, 1, 2, 100, 40, true, Handle(8));
    GiveTenImages(kBox);
    kBox.SetLabel(Zov_String("Box"));
    CutObjectAfterEveryElement(kBox);
    CGUIRadioButtonGroup kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    // An image radio button holding ten images next to a base one, so a cut inside the group must
    // release the images read so far.
    CGUIRadioButton* pkRadio = new CGUIRadioButton(&kGroup, 0, 0, 100, 20, true, Handle(2));
    GiveTenImages(*pkRadio);
    new CGUIBaseRadioButton(&kGroup, CGUIRect(0, 20, 100, 40), false, Handle(3));
    CutObjectAfterEveryElement(kGroup);
    std::unique_ptr<CGUITabContainer> pkTabs = Tabs();
    CutObjectAfterEveryElement(*pkTabs);
}

TEST_F(ChecksStreamTest, AStreamWithTwoSelectedButtonsKeepsTheFirst)
{
    CGUIRadioButtonGroup kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    for (int i = 0; i < 3; ++i)
    {
        // Through the object overload, which deselects nothing.
        kGroup.AddObject(static_cast<CGUIObject*>(
            new CGUIBaseRadioButton(nullptr, CGUIRect(0, 20.0f * i, 100, 20.0f * i + 20), i > 0, Handle(2 + i))));
    }
    std::unique_ptr<CGUIRadioButtonGroup> pkLoaded = ReadXML(WriteXML(kGroup), &LoadControl<CGUIRadioButtonGroup>);
    ASSERT_TRUE(pkLoaded);
    // Reading keeps the first selected button, index 1, and deselects the later one at index 2.
    EXPECT_FALSE(dynamic_cast<CGUIBaseRadioButton*>(pkLoaded->GetChild(0))->IsSelected());
    EXPECT_TRUE(dynamic_cast<CGUIBaseRadioButton*>(pkLoaded->GetChild(1))->IsSelected());
    EXPECT_FALSE(dynamic_cast<CGUIBaseRadioButton*>(pkLoaded->GetChild(2))->IsSelected());
}

TEST_F(ChecksStreamTest, ARefusedChildEndsTheReadAndIsNotLeft)
{
    // A dialog whose group holds a plain object where a radio button was,
    // and a tab container whose client area holds one where a page was.
    CGUICompositeObject kDialog(nullptr, 0, 0, 300, 300, Handle(1));
    // The group holds an image radio button with ten images, whose requests must be released when
    // the read fails.
    CGUIRadioButtonGroup* pkGroup = new CGUIRadioButtonGroup(&kDialog, 0, 0, 200, 100, Handle(2));
    CGUIRadioButton* pkRadio = new CGUIRadioButton(pkGroup, 0, 0, 100, 20, true, Handle(3));
    GiveTenImages(*pkRadio);
    new CGUIBaseRadioButton(pkGroup, CGUIRect(0, 20, 100, 40), false, Handle(4));
    CGUIObject kPlain(nullptr, 0, 0, 10, 10, Handle(5));
    const std::string kPlainXML = WriteXML(kPlain);
    const std::string kDialogXML = WriteXML(kDialog);
    // The base radio button's whole block is replaced by a plain object's XML, which the group
    // must refuse as a child.
    const std::string kBaseRadio = Part(kDialogXML, "<GUIBaseRadioButton>", "</GUIBaseRadioButton>\n");
    std::string kForeignGroup = kDialogXML;
    kForeignGroup.replace(kForeignGroup.find(kBaseRadio), kBaseRadio.size(), kPlainXML);

    std::unique_ptr<CGUITabContainer> pkTabs = Tabs();
    const std::string kTabsXML = WriteXML(*pkTabs);
    // The first page's whole block, inner and outer GUITabItem element, is replaced by a plain
    // object inside the client area.
    const std::string kPage = Part(kTabsXML, "<GUITabItem>", "</GUITabItem>\n</GUITabItem>\n");
    std::string kForeignPage = kTabsXML;
    kForeignPage.replace(kForeignPage.find(kPage), kPage.size(), kPlainXML);

    const std::string kBefore = RequestCounts();
    for (const std::string& rkFixture : {kForeignGroup, kForeignPage})
    {
        CTraceCapture kTrace;
        // The refusal throws CGUIIllegalChildException out of the read, and no resource requested
        // so far remains held.
        EXPECT_THROW(ReadXML(rkFixture, &LoadControl<CGUICompositeObject>), CGUIIllegalChildException);
        EXPECT_EQ(RequestCounts(), kBefore);
    }
    // The group's refusal is in the trace; the leak check of the program
    // tells whether the refused objects were deleted.
    CTraceCapture kTrace;
    // Read once more under a fresh trace capture so the group's refusal message can be checked
    // alone.
    EXPECT_THROW(ReadXML(kForeignGroup, &LoadControl<CGUICompositeObject>), CGUIIllegalChildException);
    EXPECT_TRUE(kTrace.Contains("DEBUG: CGUIRadioButtonGroup::AddObject: You may only add CGUIBaseRadioButtons"));
}

} // namespace
