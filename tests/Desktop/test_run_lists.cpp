// A drop-down in a running program: the desktop program loads a dialog the
// test wrote with the XML writer (a combo box of four coloured items with a
// red frame), a data-pool entry is bound to the box, and a finger opens the
// list with the header's button and picks the third item. The data pool
// and the header then hold its text; the screenshots show the closed box,
// the open list in its frame below the header, and the box closed again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GUIComboBox.h"
#include "GUIComboBoxHeader.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUIEditableText.h"
#include "GUIListItem.h"
#include "GUIStandardIDs.h"
#include "GUITestIDs.h"
#include "GUIValue.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

const char* const cpcRunListsSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunListsScreen = 0xFF202020u;
const uint32_t cuiRunListsFrame = 0xE00000;
const uint32_t cauiItems[2] = {0x2040C0, 0x20C040};
const char* const apcItems[4] = {"Alpha", "Beta", "Gamma", "Delta"};

using TestSupport::Handle;

const FontResource_t ceRunListsFont = static_cast<FontResource_t>(1);

/// A combo box (ID 2) at (20, 20), 200 x 30 with a button of 30, a frame
/// of 2, four items of 30 in two colours, texts in white.
CGUIObject* ListsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIComboBox* pkCombo = new CGUIComboBox(pkDialog, 20, 20, 200, 30, 30, Handle(2));
    pkCombo->SetFrameBorderWidth(2);
    pkCombo->SetFrameBorderColor(0xFF000000u | cuiRunListsFrame);
    pkCombo->GetHeaderLabel()->SetFont(ceRunListsFont);
    pkCombo->GetHeaderLabel()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    for (int i = 0; i < 4; ++i)
    {
        CGUIListItem* pkItem =
            new CGUIListItem(nullptr, 0, 0, 10, 30, Zov_String(apcItems[i]), false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
        pkItem->SetBackgroundColor(0xFF000000u | cauiItems[i % 2]);
        pkItem->GetText()->SetFont(ceRunListsFont);
        pkItem->GetText()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        pkCombo->AddItem(pkItem, true);
    }
    return pkDialog;
}

CGUIComboBox* Combo()
{
    return KorvanelTest::Find<CGUIComboBox>(2);
}

uint32_t RunListsShown(uint32_t uiRGB)
{
    return KorvanelTest::ShownColor(0xFF000000u | uiRGB);
}

} // namespace

TEST(KorvanelListsRun, AnEntryPickedFromTheDropDownShowsInTheHeaderAndTheDataPool)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunListsScreen;
    ASSERT_TRUE(kRun.WriteDialog(&ListsDialog));
    // Every standard image (header, button, the list's bar) is one grey square.
    ASSERT_TRUE(kRun.WriteSolidBmp("grey.bmp", 16, 16, 0x808080));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        for (int iID = IMG_START_TAG + 1; iID <= -1; ++iID)
        {
            rkResources.RegisterImageResource(Zov_String("grey.bmp"), static_cast<ImageResource_t>(iID), false);
        }
        // The default font as well, for the texts that name none of their own.
        rkResources.RegisterFontResource(Zov_String(cpcRunListsSans), FNT_DEFAULT, 14, CFntWrap::FNT_NORMAL, false);
        rkResources.RegisterFontResource(Zov_String(cpcRunListsSans), ceRunListsFont, 14, CFntWrap::FNT_NORMAL, false);
    }));
    ASSERT_TRUE(kRun.WriteStandardProperties());

    DataPoolResource_t eEntry = {};
    std::string kPool, kHeader;
    int iSelection = -2;
    bool bOpen = false;
    kRun.Wait(50)
        .Do([&] {
            CGUIComboBox* pkCombo = Combo();
            if (pkCombo == nullptr) return;
            eEntry = CGUIDataPool::RegisterDynamicDataPoolResource();
            CGUIDataPool::Set(eEntry, CGUIValue(Zov_String("none"), CGUIValue::ZOV_STRING));
            CGUIDataPool::Register(eEntry, pkCombo);
        })
        .Wait(50)
        .Capture("start")
        // The header's button (x 190 ... 219): the list opens below.
        .Tap(205, 35)
        .Wait(100)
        .Do([&] { bOpen = Combo() != nullptr && Combo()->IsOpen(); })
        .Capture("open")
        // The third item (list from y 52, items of 30): y 112 ... 141.
        .Tap(120, 126)
        .Wait(100)
        .Do([&] {
            kPool = KorvanelTest::PoolText(eEntry);
            if (CGUIComboBox* pkCombo = Combo())
            {
                kHeader = TestSupport::ToStd(pkCombo->GetHeaderText());
                iSelection = pkCombo->GetSelection();
            }
        })
        .Capture("picked");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    EXPECT_TRUE(bOpen);
    EXPECT_EQ(iSelection, 2);
    EXPECT_EQ(kHeader, "Gamma");
    EXPECT_EQ(kPool, "Gamma");

    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunListsScreen);
    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    const KorvanelTest::CFrame& rkOpen = kRun.Frame("open");
    const KorvanelTest::CFrame& rkPicked = kRun.Frame("picked");
    ASSERT_EQ(320u, rkStart.uiWidth);
    ASSERT_EQ(320u, rkOpen.uiWidth);
    ASSERT_EQ(320u, rkPicked.uiWidth);
    // Closed: nothing below the header.
    EXPECT_EQ(0u, rkStart.CountOtherThan(uiScreen, 0, 50, 320, 240));
    // Open: the list (x 22 ... 217, y 52 ... 141) in a red frame of 2, three
    // items of 30 in their colours at the right of their texts, the bar
    // beside them; the screen below.
    EXPECT_EQ(0u, rkOpen.CountOtherThan(RunListsShown(cuiRunListsFrame), 20, 50, 220, 52));
    EXPECT_EQ(0u, rkOpen.CountOtherThan(RunListsShown(cuiRunListsFrame), 20, 142, 220, 144));
    EXPECT_EQ(0u, rkOpen.CountOtherThan(RunListsShown(cuiRunListsFrame), 20, 50, 22, 144));
    EXPECT_EQ(0u, rkOpen.CountOtherThan(RunListsShown(cuiRunListsFrame), 218, 50, 220, 144));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(0u, rkOpen.CountOtherThan(RunListsShown(cauiItems[i % 2]), 120, 55 + 30 * i, 190, 79 + 30 * i)) << i;
    }
    EXPECT_EQ(0u, rkOpen.CountOtherThan(uiScreen, 0, 144, 320, 240));
    // Picked and closed: the screen below the header again, and the header
    // shows a text it did not show at the start.
    EXPECT_EQ(0u, rkPicked.CountOtherThan(uiScreen, 0, 50, 320, 240));
    EXPECT_GT(rkPicked.CountChanged(rkStart, 20, 20, 190, 50), 20u);
}
