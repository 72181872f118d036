// Streams of the list box, the list item, the combo box header and the combo
// box: round trips in every form through the factory, a fixture for each
// older class version (assembled from what the classes write), refused
// versions, streams cut after every element, icons read again, headers and
// boxes whose children are missing or misplaced, and a box that is loaded
// with a selection without running its command.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIButton.h"
#include "GUIComboBox.h"
#include "GUIComboBoxHeader.h"
#include "GUICommandHandler.h"
#include "GUIInputField.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIScrollBar.h"
#include "GUIStreamWriter.h"

#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_checks_support.h"

namespace
{

using namespace TestSupport;
typedef CGUIListBox LB;
typedef CGUIComboBox CB;

std::string Text(const CGUIListItem* pkItem)
{
    const Zov_String* pkText = pkItem != nullptr && pkItem->GetText() != nullptr ? pkItem->GetText()->GetText() : nullptr;
    return pkText != nullptr ? ToStd(*pkText) : std::string("(none)");
}

class ListStreamTest : public CChecksTestBase
{
protected:
    void SetUp() override
    {
        CChecksTestBase::SetUp();
        // A list of three items in columns, its colours a property and a
        // fixed value, every switch away from its default.
        m_pkList.reset(new LB(nullptr, 5, 6, 200, 100, LB::HOR_EXT, true, Handle(1)));
        for (int i = 0; i < 3; ++i)
        {
            new CGUIListItem(m_pkList.get(), 0, 0, 60, 20, Zov_String(("i" + std::to_string(i)).c_str()), false, 0,
                             0, DUMMY_IMAGE, Handle(10 + i));
        }
        m_pkList->SetBgColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
        m_pkList->SetDraggedFrameBgColor(0x80112233u);
        m_pkList->SetUnifyItemSize(false);
        m_pkList->SetUseKeyboard(true);
        m_pkList->SetSelectedByHighlighting(true);
        m_pkList->AddSelection(1);

        m_pkItem.reset(new CGUIListItem(nullptr, 1, 2, 80, 20, Zov_String("item"), false, 3, 4, Img(IMG_40x40),
                                        Handle(2)));
        m_pkItem->SetSelected(true);
        m_pkItem->SetSelectedColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
        m_pkItem->SetIconImages(Img(IMG_8x8), Img(IMG_30x10));

        m_pkHeader.reset(new CGUIComboBoxHeader(nullptr, 0, 0, 200, 40, Zov_String("abc"), 30, Handle(3)));

        m_pkCombo.reset(new CB(nullptr, 10, 20, 150, 30, 25, Handle(4)));
        for (const char* pcText : {"red", "green", "blue"}) m_pkCombo->AddItem(Zov_String(pcText), true);
        m_pkCombo->SetInputActionType(CB::INPUT_INSERTED);
        m_pkCombo->SetFrameBorderColor(GUI_PROP_DEFAULT_COLOR);
        m_pkCombo->SetFrameBorderWidth(2);
        m_pkCombo->SetCommand(CCountingCommand::Make(7));
        m_pkCombo->SetSelection(2);
        Commands().Process();
    }
    void TearDown() override
    {
        m_pkList.reset();
        m_pkItem.reset();
        m_pkHeader.reset();
        m_pkCombo.reset();
        CChecksTestBase::TearDown();
    }
    static CGUICommandHandler& Commands() { return CGUIComponentManager::GetInstance().GetCommandHandler(); }

    /// The list's fields as a version that has them all would read them.
    static void ExpectListFields(LB& rkList, bool bUnify, bool bKeyboard, bool bBoundColour)
    {
        EXPECT_EQ(rkList.GetMode(), LB::HOR_EXT);
        EXPECT_TRUE(rkList.GetMultipleSelection());
        EXPECT_EQ(rkList.GetUnifyItemSize(), bUnify);
        EXPECT_EQ(rkList.GetUseKeyboard(), bKeyboard);
        EXPECT_TRUE(rkList.GetSelectedByHighlighting());
        EXPECT_EQ(rkList.GetColorProperty(LB::INDEX_COLOR_BACKGROUND).eType, bBoundColour ? CT_PROPERTY : CT_COLOR);
        EXPECT_EQ(rkList.GetDraggedFrameBgColor(), 0x80112233u);
        // The items come back from the container, the selection from their flags.
        ASSERT_EQ(rkList.GetItemCount(), 3u);
        EXPECT_EQ(Text(rkList.GetItem(2)), "i2");
        EXPECT_EQ(rkList.GetSelection(), 1);
        EXPECT_EQ(ToStd(rkList.GetSelectedItemStr()), "i1");
    }
    static void ExpectItemFields(CGUIListItem& rkItem, bool bBoundColour)
    {
        EXPECT_TRUE(rkItem.IsSelected());
        EXPECT_EQ(rkItem.GetColorProperty(CGUIListItem::INDEX_COLOR_SELECTED).eType,
                  bBoundColour ? CT_PROPERTY : CT_COLOR);
        float vX = 0, vY = 0;
        rkItem.GetIconPos(vX, vY);
        EXPECT_EQ(vX, 3.0f);
        EXPECT_EQ(vY, 4.0f);
        ImageResource_t eNormal = DUMMY_IMAGE, eSelected = DUMMY_IMAGE;
        rkItem.GetIconImages(eNormal, eSelected);
        EXPECT_EQ(eNormal, Img(IMG_8x8));
        EXPECT_EQ(eSelected, Img(IMG_30x10));
        EXPECT_EQ(rkItem.GetBackgroundImage(), Img(IMG_40x40));
        EXPECT_EQ(Text(&rkItem), "item");
    }
    static void ExpectComboFields(CB& rkCombo, int iSelection, bool bBoundColour)
    {
        ASSERT_NE(rkCombo.GetHeader(), nullptr);
        ASSERT_NE(rkCombo.GetListBox(), nullptr);
        EXPECT_FALSE(rkCombo.IsOpen());
        EXPECT_EQ(rkCombo.GetInputActionType(), CB::INPUT_INSERTED);
        EXPECT_EQ(rkCombo.GetColorProperty(CB::INDEX_FRAMECOLOR).eType, bBoundColour ? CT_PROPERTY : CT_COLOR);
        EXPECT_EQ(rkCombo.GetFrameBorderWidth(), 2.0f);
        EXPECT_EQ(rkCombo.GetListBox()->GetRelXPos(), 2.0f);
        ASSERT_EQ(rkCombo.GetItemCount(), 3u);
        EXPECT_EQ(rkCombo.GetSelection(), iSelection);
        EXPECT_EQ(ToStd(rkCombo.GetHeaderText()), iSelection == 2 ? "blue" : "red");
        EXPECT_EQ(ToStd(rkCombo.GetPreviousSelection()), iSelection == 2 ? "blue" : "red");
        const CCountingCommand* pkCommand = dynamic_cast<const CCountingCommand*>(rkCombo.GetCommand().RawPtr());
        ASSERT_NE(pkCommand, nullptr);
        EXPECT_EQ(pkCommand->m_iTag, 7);
        // Loaded with a selection, chosen as by hand: its command is queued
        // once (and runs with the queue).
        EXPECT_EQ(Commands().GetNumberOfQueuedCommands(), 1u);
        Commands().Process();
        EXPECT_EQ(pkCommand->m_uiDone, 1u);
    }

    std::unique_ptr<LB> m_pkList;
    std::unique_ptr<CGUIListItem> m_pkItem;
    std::unique_ptr<CGUIComboBoxHeader> m_pkHeader;
    std::unique_ptr<CB> m_pkCombo;
};

TEST_F(ListStreamTest, EveryClassRoundTripsThroughEveryForm)
{
    // As built in code: what is read back writes the same bytes at once.
    RoundTripAllForms(*m_pkList, [](const LB&, LB& rkLoaded) { ExpectListFields(rkLoaded, false, true, true); });
    RoundTripAllForms(*m_pkItem, [](const CGUIListItem&, CGUIListItem& rkLoaded) { ExpectItemFields(rkLoaded, true); });
    RoundTripAllForms(*m_pkHeader, [](const CGUIComboBoxHeader&, CGUIComboBoxHeader& rkLoaded) {
        ASSERT_NE(rkLoaded.GetInputField(), nullptr);
        ASSERT_NE(rkLoaded.GetButton(), nullptr);
        EXPECT_EQ(ToStd(rkLoaded.GetText()), "abc");
        EXPECT_EQ(RelGeometry(*rkLoaded.GetButton()), "170 0 30 40");
    });
    RoundTripAllForms(*m_pkCombo, [](const CB&, CB& rkLoaded) { ExpectComboFields(rkLoaded, 2, true); });
}

TEST_F(ListStreamTest, OlderListBoxVersionsReadTheirOwnOrder)
{
    const std::string kView = WrittenXML([&] { m_pkList->CGUIScrollView::WriteToStream(false); });
    const std::string kBound = std::to_string(static_cast<int>(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
    // Versions 3 and 4: colour values; 4 has "UnifyItemSize" after
    // "IsMultipleSelection"; neither has the keyboard switch.
    const std::string kFrame = Field("BackgroundColorOfDraggedFrame", "0x80112233");
    const std::string kMultiple = Field("IsMultipleSelection", "true");
    const std::string kRest = Field("SelectedByHighlighting", "true") + Field("DemonstrationMode", "1");
    const std::string kOwn4 =
        Field("BackgroundColor", kBound) + kFrame + kMultiple + Field("UnifyItemSize", "false") + kRest;
    const std::string kOwn3 = Field("BackgroundColor", kBound) + kFrame + kMultiple + kRest;
    // Version 2 and older: hex values, always fixed (the text of a property
    // reference is a number like any other).
    const std::string kOwnHex = Field("BackgroundColor", kBound) + Field("BackgroundColorOfDraggedFrame", "2148606515") +
                                kMultiple + kRest;
    struct
    {
        unsigned int uiVersion;
        std::string kBody;
        bool bUnify, bBound;
    } akCases[] = {
        {4, kView + "<GUIListBox>\n" + kOwn4 + "</GUIListBox>\n", false, true},
        {3, kView + "<GUIListBox>\n" + kOwn3 + "</GUIListBox>\n", true, true},
        {2, kView + "<GUIListBox>\n" + kOwnHex + "</GUIListBox>\n", true, false},
        {1, kOwnHex + kView, true, false},
        {0, kOwnHex + kView, true, false},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.uiVersion);
        std::unique_ptr<LB> pkList =
            ReadXML(ControlElement("GUIListBox", -35, rkCase.uiVersion, rkCase.kBody), &LoadControl<LB>);
        ASSERT_NE(pkList, nullptr);
        ExpectListFields(*pkList, rkCase.bUnify, false, rkCase.bBound);
        if (!rkCase.bBound)
        {
            EXPECT_EQ(pkList->GetBgColor(), static_cast<unsigned int>(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR));
        }
    }
}

TEST_F(ListStreamTest, OlderItemVersionsReadTheirOwnOrder)
{
    const std::string kField = WrittenXML([&] { m_pkItem->CGUITextField::WriteToStream(false); });
    const std::string kIcons = Field("RelXPosIcon", "3") + Field("RelYPosIcon", "4") +
                               Field("IconSelected", std::to_string(IMG_30x10)) +
                               Field("IconNormal", std::to_string(IMG_8x8));
    const std::string kOwnHex = Field("Selected", "true") + Field("SelectedColor", "0xff010203") + kIcons;
    for (unsigned int uiVersion : {2u, 1u, 0u})
    {
        SCOPED_TRACE(uiVersion);
        const std::string kBody =
            uiVersion == 2 ? kField + "<GUIListItem>\n" + kOwnHex + "</GUIListItem>\n" : kOwnHex + kField;
        std::unique_ptr<CGUIListItem> pkItem =
            ReadXML(ControlElement("GUIListItem", -34, uiVersion, kBody), &LoadControl<CGUIListItem>);
        ASSERT_NE(pkItem, nullptr);
        ExpectItemFields(*pkItem, false);
        EXPECT_EQ(pkItem->GetSelectedColor(), 0xFF010203u);
    }
}

TEST_F(ListStreamTest, OlderComboBoxVersionsReadTheirOwnOrder)
{
    const std::string kComposite = WrittenXML([&] { m_pkCombo->CGUICompositeObject::WriteToStream(false); });
    const std::string kCommand =
        WrittenXML([&] { CGUIStreamWriter::GetInstance().WriteCommandToFile(m_pkCombo->GetCommand()); });
    const std::string kBound = std::to_string(static_cast<int>(GUI_PROP_DEFAULT_COLOR));
    const std::string kAction = Field("InputActionType", "0");
    const std::string kWidth = Field("FrameBorderWidth", "2");
    struct
    {
        unsigned int uiVersion;
        std::string kBody;
        bool bBound;
    } akCases[] = {
        // Version 3: the colour as a colour value, no selection (item 0).
        {3, kComposite + "<GUIComboBox>\n" + kAction + Field("FrameBackgroundColor", kBound) + kWidth + kCommand +
                "</GUIComboBox>\n",
         true},
        {2, kComposite + "<GUIComboBox>\n" + kAction + Field("FrameBackgroundColor", "4278190335") + kWidth +
                kCommand + "</GUIComboBox>\n",
         false},
        // Versions 1 and 0: the own fields and the command first, no tags.
        {1, kAction + Field("FrameBackgroundColor", "4278190335") + kWidth + kCommand + kComposite, false},
        {0, kAction + Field("FrameBackgroundColor", "4278190335") + kWidth + kCommand + kComposite, false},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.uiVersion);
        std::unique_ptr<CB> pkCombo =
            ReadXML(ControlElement("GUIComboBox", -32, rkCase.uiVersion, rkCase.kBody), &LoadControl<CB>);
        ASSERT_NE(pkCombo, nullptr);
        ExpectComboFields(*pkCombo, 0, rkCase.bBound);
        if (!rkCase.bBound)
        {
            EXPECT_EQ(pkCombo->GetFrameBorderColor(), 0xFF0000FFu);
        }
    }
}

TEST_F(ListStreamTest, VersionsOutsideTheRangeAreRefused)
{
    ExpectVersionRefused(WithClassVersion(WriteXML(*m_pkList), 6), &LoadControl<LB>,
                         VersionRefusedTrace("GUIListBox", 5, 6));
    ExpectVersionRefused(WithClassVersion(WriteXML(*m_pkItem), 4), &LoadControl<CGUIListItem>,
                         VersionRefusedTrace("GUIListItem", 3, 4));
    const std::string kHeader = WriteXML(*m_pkHeader);
    ExpectVersionRefused(WithClassVersion(kHeader, 3), &LoadControl<CGUIComboBoxHeader>,
                         VersionRefusedTrace("GUIComboBoxHeader", 2, 3));
    ExpectVersionRefused(WithClassVersion(kHeader, 1), &LoadControl<CGUIComboBoxHeader>,
                         VersionRefusedTrace("GUIComboBoxHeader", 2, 1, 2));
    ExpectVersionRefused(WithClassVersion(WriteXML(*m_pkCombo), 5), &LoadControl<CB>,
                         VersionRefusedTrace("GUIComboBox", 4, 5));
}

TEST_F(ListStreamTest, CutStreamsLeaveNoRequestBehind)
{
    // Every cut reads the stream up to it, so the box is cut with one item:
    // its stream passes through a header, a list box and an item, each cut
    // at every element of its own.
    CutObjectAfterEveryElement(*m_pkItem);
    m_pkCombo->RemoveItem(Zov_String("red"), true);
    m_pkCombo->RemoveItem(Zov_String("green"), true);
    CutObjectAfterEveryElement(*m_pkCombo);
    // A box read whole chooses its selection as by hand: its command waits
    // in the queue, holding nothing of the box.
    Commands().Process();
}

TEST_F(ListStreamTest, ReadingAgainReplacesWhatWasHeld)
{
    // An item read again holds the icons read, once each, and frees its own.
    CGUIListItem kHolder(nullptr, 0, 0, 10, 10, Zov_String("x"), false, 0, 0, DUMMY_IMAGE, Handle(8));
    kHolder.SetIconImages(Img(IMG_50x20), Img(IMG_200x100));
    const std::string kBody = WrittenXML([&] { m_pkItem->WriteToStream(false); });
    m_pkItem.reset();
    for (int i = 0; i < 2; ++i)
    {
        ReadStream(XMLForm(), kBody, [&] {
            kHolder.ReadFromStream();
            return true;
        });
    }
    const std::string kCounts = RequestCounts();
    EXPECT_EQ(kCounts.find("image 1:"), std::string::npos) << kCounts;
    EXPECT_EQ(kCounts.find("image 4:"), std::string::npos) << kCounts;
    EXPECT_NE(kCounts.find("image 2:1 image 3:1 image 5:1"), std::string::npos) << kCounts;

    // A list box read again lists the items read, not those it had.
    const std::string kList = WrittenXML([&] { m_pkList->WriteToStream(false); });
    LB kOther(nullptr, 0, 0, 50, 50, LB::VER_EXT, false, Handle(9));
    new CGUIListItem(&kOther, 0, 0, 10, 10, Zov_String("old"), false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
    kOther.GetItem(0);
    ASSERT_EQ(kOther.GetItemCount(), 1u);
    ReadStream(XMLForm(), kList, [&] {
        kOther.ReadFromStream();
        return true;
    });
    EXPECT_EQ(Text(kOther.GetNextItem()), "i1");
    ExpectListFields(kOther, false, true, true);
}

TEST_F(ListStreamTest, MissingOrMisplacedPartsLeaveTheirMembersEmpty)
{
    // A header whose children come in the other order: neither is taken.
    CGUIComboBoxHeader kSwapped(nullptr, 0, 0, 200, 40, Zov_String("abc"), 30, Handle(5));
    CGUIInputField* pkField = kSwapped.GetInputField();
    kSwapped.RemoveObject(pkField);
    kSwapped.AddObject(pkField);
    std::unique_ptr<CGUIComboBoxHeader> pkHeader = ReadXML(WriteXML(kSwapped), &LoadControl<CGUIComboBoxHeader>);
    ASSERT_NE(pkHeader, nullptr);
    EXPECT_EQ(pkHeader->GetNumberOfChildren(), 2u);
    EXPECT_EQ(pkHeader->GetInputField(), nullptr);
    EXPECT_EQ(pkHeader->GetButton(), nullptr);
    EXPECT_EQ(ToStd(pkHeader->GetText()), "");
    pkHeader->SetWidth(500);
    EXPECT_EQ(pkHeader->GetChild(0)->GetWidth(), 30.0f);

    // A combo box without its list: read, with an error for what needs it.
    CB kListless(nullptr, 0, 0, 100, 30, 20, Handle(6));
    CGUIListBox* pkList = kListless.GetListBox();
    kListless.RemoveObject(pkList);
    delete pkList;
    CTraceCapture kTrace;
    std::unique_ptr<CB> pkCombo = ReadXML(WriteXML(kListless), &LoadControl<CB>);
    ASSERT_NE(pkCombo, nullptr);
    EXPECT_NE(pkCombo->GetHeader(), nullptr);
    EXPECT_EQ(pkCombo->GetListBox(), nullptr);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIComboBox::SetSelection: The header or the list is not constructed.\n"));
    pkCombo->Open();
    EXPECT_EQ(pkCombo->GetItemCount(), 0u);
}

} // namespace

TEST_F(ListStreamTest, OpenBoxesAndScrolledListsReadBackToTheBytesTheyWrote)
{
    // A combo box with more items than its list shows, open in a dialog
    // (the list's bars resized since they were made), and a list whose
    // items need both bars.
    CGUICompositeObject kDialog(nullptr, 0, 0, 400, 300, Handle(30));
    CB* pkCombo = new CB(&kDialog, 10, 20, 150, 30, 25, Handle(31));
    for (const char* pcText : {"red", "green", "blue", "cyan", "magenta", "yellow"})
    {
        pkCombo->AddItem(Zov_String(pcText), true);
    }
    pkCombo->SetFrameBorderWidth(2);
    LB* pkList = new LB(&kDialog, 200, 20, 100, 60, LB::VER_EXT, false, Handle(32));
    for (int i = 0; i < 6; ++i)
    {
        new CGUIListItem(pkList, 0, 0, 150, 20, Zov_String("long item"), false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
    }
    pkList->SetHorizontalScrollbarPolicy(LB::ALWAYS_VISIBLE);
    pkList->AdjustArrangement();
    ASSERT_FALSE(pkList->GetVerticalScrollbar()->IsInvisible());
    // Opened once, the list keeps the height and place it had open.
    pkCombo->Open();
    pkCombo->Close();
    Commands().Process();
    const std::string kClosed = WriteXML(kDialog);
    pkCombo->Open();
    ASSERT_TRUE(pkCombo->IsOpen());
    // Open, the box writes what it stores: itself closed.
    EXPECT_EQ(WriteXML(kDialog), kClosed);
    for (const char* pcState : {"open", "closed"})
    {
        SCOPED_TRACE(pcState);
        RoundTripAllForms(kDialog, [](const CGUICompositeObject&, CGUICompositeObject& rkRead) {
            ASSERT_EQ(rkRead.GetNumberOfChildren(), 2u);
            CB* pkRead = dynamic_cast<CB*>(rkRead.GetChild(0));
            ASSERT_NE(pkRead, nullptr);
            EXPECT_FALSE(pkRead->IsOpen());
            EXPECT_EQ(pkRead->GetItemCount(), 6u);
        });
        pkCombo->Close();
        Commands().Process();
    }
}
