// The combo box in real pixels: a dialog written with the XML writer,
// loaded through the factory and drawn by the Zelm wrapper into an RGB565
// layer, closed, open (the frame around the list, the items in their
// colours, the list's bar beside them, nothing below the frame) and with an
// item selected.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "GUIComboBox.h"
#include "GUICompositeObject.h"
#include "GUIListBox.h"
#include "GUIListItem.h"

#include "GUITestIDs.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"

namespace
{

using namespace TestSupport;

const uint32_t cuiListsPixelsScreen = 0x102030;
const uint32_t cuiFrame = 0xF80000;
const uint32_t cauiItems[2] = {0x0000F8, 0xF8FC00};
const uint32_t cuiSelected = 0x00FC00;

using TestSupport::Handle;

/// A dialog of 240 x 160 with a combo box (ID 2) at (20, 10), 150 wide, its
/// header 30 high, a frame of 2, five items of 20 in two colours.
CGUIObject* ListsPixelsDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 240, 160, Handle(1));
    CGUIComboBox* pkCombo = new CGUIComboBox(pkDialog, 20, 10, 150, 30, 20, Handle(2));
    pkCombo->SetFrameBorderWidth(2);
    pkCombo->SetFrameBorderColor(0xFF000000u | cuiFrame);
    for (int i = 0; i < 5; ++i)
    {
        CGUIListItem* pkItem =
            new CGUIListItem(nullptr, 0, 0, 10, 20, Zov_String(), false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
        pkItem->SetBackgroundColor(0xFF000000u | cauiItems[i % 2]);
        pkItem->SetSelectedColor(0xFF000000u | cuiSelected);
        pkCombo->AddItem(pkItem, true);
    }
    return pkDialog;
}

TEST(ListPixels, AnOpenComboBoxShowsItsFrameAndItemsBelowTheHeader)
{
    CPixelHarness kHarness(240, 160);
    kHarness.UseStandardControls();
    kHarness.Images().AddAllStandard(16, 16);
    std::unique_ptr<CTestRoot> pkRoot = kHarness.LoadWritten(ListsPixelsDialog());
    CGUIComboBox* pkCombo = dynamic_cast<CGUIComboBox*>(pkRoot->GetObjectByID(Handle(2), false));
    ASSERT_NE(pkCombo, nullptr);
    ASSERT_EQ(pkCombo->GetItemCount(), 5u);

    // Closed: nothing below the header.
    kHarness.Clear(cuiListsPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("closed");
    EXPECT_EQ(kHarness.InkCount(cuiListsPixelsScreen, CGUIRect(0, 40, 240, 160)), 0u);
    EXPECT_GT(kHarness.InkCount(cuiListsPixelsScreen, CGUIRect(20, 10, 170, 40)), 0u);

    // Open: the list (x 22 ... 167, y 42 ... 101) in a frame of 2 from
    // (20, 40) to (170, 104); three items of the list's 60 pixels, the
    // bar at x 148 ... 167; the screen below and beside.
    pkCombo->Open();
    kHarness.Clear(cuiListsPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("open");
    for (unsigned int y : {40u, 41u, 102u, 103u}) EXPECT_EQ(kHarness.OffRow(y, 20, 170, cuiFrame), 0u) << y;
    for (unsigned int x : {20u, 21u, 168u, 169u}) EXPECT_EQ(kHarness.OffColumn(x, 40, 104, cuiFrame), 0u) << x;
    for (unsigned int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(kHarness.OffRow(42 + 20 * i + 10, 22, 148, cauiItems[i % 2]), 0u) << "item " << i;
    }
    EXPECT_NE(kHarness.PixelRGB(158, 60), CPixelHarness::Shown(cauiItems[1]));
    EXPECT_EQ(kHarness.InkCount(cuiListsPixelsScreen, CGUIRect(0, 104, 240, 160)), 0u);
    EXPECT_EQ(kHarness.InkCount(cuiListsPixelsScreen, CGUIRect(170, 0, 240, 160)), 0u);
    EXPECT_EQ(kHarness.InkCount(cuiListsPixelsScreen, CGUIRect(0, 0, 20, 160)), 0u);

    // Item 1 selected: its rows in the selected colour, the others as before.
    pkCombo->SetSelection(1);
    kHarness.Clear(cuiListsPixelsScreen);
    kHarness.Redraw();
    kHarness.DumpIfFailed("selected");
    EXPECT_EQ(kHarness.OffRow(72, 22, 148, cuiSelected), 0u);
    EXPECT_EQ(kHarness.OffRow(52, 22, 148, cauiItems[0]), 0u);
    EXPECT_EQ(kHarness.OffRow(92, 22, 148, cauiItems[0]), 0u);

    // Closed again: the screen below the header once more.
    pkCombo->Close();
    kHarness.Clear(cuiListsPixelsScreen);
    kHarness.Redraw();
    EXPECT_EQ(kHarness.InkCount(cuiListsPixelsScreen, CGUIRect(0, 40, 240, 160)), 0u);

    kHarness.DeleteRoot(pkRoot, [] { EXPECT_NO_RESOURCE_REQUESTS(); });
}

} // namespace
