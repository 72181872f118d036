// Check boxes, radio buttons and tabs in a running program: the desktop
// program loads a dialog the test wrote with the XML writer (a check box, a
// group of two radio buttons, a tab container of three pages, each page
// showing an image), data-pool entries are bound to the box, the group and
// the tab buttons, and a finger ticks the box, picks the second radio
// button and switches to the third tab. The data pool sees each change; the
// screenshots show the mark, the selected disc, the selected tab and its page.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUI.h"
#include "GUIBaseCheckBox.h"
#include "GUIBaseRadioButton.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUIImage.h"
#include "GUIRadioButtonGroup.h"
#include "GUITabContainer.h"
#include "GUITabItem.h"
#include "GUITestIDs.h"
#include "GUIValue.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using KorvanelTest::Find;
using KorvanelTest::PoolText;

const char* const cpcRunChecksSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiRunChecksScreen = 0xFF202020u;
const uint32_t cuiOtherTab = 0x2040C0;
const uint32_t cuiSelectedTab = 0xC04020;
const uint32_t auiPages[3] = {0x20C040, 0xC0C020, 0x20C0C0};

using TestSupport::Handle;
using TestSupport::Image;

CGUIObject* ChecksDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, Handle(1));
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(pkDialog, 20, 20, 120, 30, false, Handle(2));
    pkBox->SetLabel(Zov_String("Agree"));
    pkBox->GetLabel()->SetFont(static_cast<FontResource_t>(1));
    pkBox->GetLabel()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    CGUIRadioButtonGroup* pkGroup = new CGUIRadioButtonGroup(pkDialog, 160, 20, 140, 30, Handle(3));
    new CGUIBaseRadioButton(pkGroup, CGUIRect(0, 0, 70, 30), true, Handle(4));
    new CGUIBaseRadioButton(pkGroup, CGUIRect(70, 0, 140, 30), false, Handle(5));

    CGUITabContainer* pkTabs = new CGUITabContainer(pkDialog, 20, 80, 280, 140, Handle(6));
    pkTabs->SetButtonImages(Image(1), Image(1), Image(1), Image(1), Image(1), Image(2), Image(2), Image(2), Image(2),
                            Image(2));
    pkTabs->GetNinePatch().Assign(0, 0, 0, 0);
    pkTabs->SetButtonSize(90, 30);
    pkTabs->SetFontID(static_cast<FontResource_t>(1));
    for (int i = 0; i < 3; ++i)
    {
        CGUITabItem* pkPage = new CGUITabItem(0, 0, 10, 10, Zov_String(("Tab " + std::to_string(i + 1)).c_str()),
                                              Handle(10 + i));
        new CGUIImage(pkPage, 10, 10, 100, 60, Image(3 + i), true, Handle(20 + i));
        pkTabs->AddObject(pkPage);
    }
    return pkDialog;
}

} // namespace

TEST(KorvanelChecksRun, ABoxIsTickedARadioPickedATabSwitchedAndTheDataPoolSeesEach)
{
    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiRunChecksScreen;
    ASSERT_TRUE(kRun.WriteDialog(&ChecksDialog));
    const uint32_t auiImages[5] = {cuiOtherTab, cuiSelectedTab, auiPages[0], auiPages[1], auiPages[2]};
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(kRun.WriteSolidBmp("image" + std::to_string(i + 1) + ".bmp", 8, 8, auiImages[i]));
    }
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager& rkResources) {
        for (int i = 1; i <= 5; ++i)
        {
            rkResources.RegisterImageResource(Zov_String(("image" + std::to_string(i) + ".bmp").c_str()), Image(i),
                                              false);
        }
        rkResources.RegisterFontResource(Zov_String(cpcRunChecksSans), static_cast<FontResource_t>(1), 14,
                                         CFntWrap::FNT_NORMAL, false);
    }));
    // The framework's standard properties (the default colours among them),
    // as a designed GUI's properties file brings them.
    ASSERT_TRUE(kRun.WriteStandardProperties());

    DataPoolResource_t aeEntries[3] = {};
    std::string akStart[3], akEnd[3];
    auto fnRead = [&aeEntries](std::string (&akTexts)[3]) {
        for (int i = 0; i < 3; ++i) akTexts[i] = PoolText(aeEntries[i]);
    };
    kRun.Wait(50)
        .Do([&] {
            // One entry each for the box, the group and the tab buttons,
            // starting with what they show.
            CGUIBaseCheckBox* pkBox = Find<CGUIBaseCheckBox>(2);
            CGUIRadioButtonGroup* pkGroup = Find<CGUIRadioButtonGroup>(3);
            CGUITabContainer* pkTabs = Find<CGUITabContainer>(6);
            if (pkBox == nullptr || pkGroup == nullptr || pkTabs == nullptr) return;
            CGUIObject* apkObjects[3] = {pkBox, pkGroup, pkTabs->GetButtonBox()};
            const CGUIValue akInitial[3] = {CGUIValue(false), CGUIValue(0), CGUIValue(0)};
            for (int i = 0; i < 3; ++i)
            {
                aeEntries[i] = CGUIDataPool::RegisterDynamicDataPoolResource();
                CGUIDataPool::Set(aeEntries[i], akInitial[i]);
                CGUIDataPool::Register(aeEntries[i], apkObjects[i]);
            }
        })
        .Wait(50)
        .Do([&] { fnRead(akStart); })
        .Capture("start")
        .Tap(35, 35)
        .Wait(100)
        .Tap(250, 35)
        .Wait(100)
        .Tap(240, 95)
        .Wait(100)
        .Do([&] { fnRead(akEnd); })
        .Capture("end");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    EXPECT_EQ(akStart[0], "false");
    EXPECT_EQ(akStart[1], "0");
    EXPECT_EQ(akStart[2], "0");
    EXPECT_EQ(akEnd[0], "true") << "the ticked box";
    EXPECT_EQ(akEnd[1], "1") << "the second radio button";
    EXPECT_EQ(akEnd[2], "2") << "the third tab";

    const uint32_t uiScreen = KorvanelTest::ShownColor(cuiRunChecksScreen);
    const uint32_t uiMark = KorvanelTest::ShownColor(0xFFDFDFDFu);
    const uint32_t uiField = KorvanelTest::ShownColor(0xFF373737u);
    struct
    {
        const char* pcFrame;
        bool bTicked;
        unsigned int uiRadio;
        unsigned int uiTab;
    } akFrames[] = {{"start", false, 0, 0}, {"end", true, 1, 2}};
    for (const auto& rkFrame : akFrames)
    {
        SCOPED_TRACE(rkFrame.pcFrame);
        const KorvanelTest::CFrame& rkShot = kRun.Frame(rkFrame.pcFrame);
        ASSERT_EQ(320u, rkShot.uiWidth);
        // The box's icon (30 x 30 at 20, 20): the mark only when ticked.
        EXPECT_EQ(KorvanelTest::ShownColor(0xFFADADADu), rkShot.Pixel(20, 20));
        EXPECT_EQ(uiField, rkShot.Pixel(47, 47));
        const unsigned int uiMarkPixels = 26u * 26u - rkShot.CountOtherThan(uiMark, 22, 22, 48, 48);
        EXPECT_EQ(rkFrame.bTicked, uiMarkPixels > 20u) << uiMarkPixels;
        // The radio buttons' centres: the inner disc of the selected one.
        for (unsigned int i = 0; i < 2; ++i)
        {
            const uint32_t uiCentre = rkShot.Pixel(175 + 70 * static_cast<int>(i), 35);
            EXPECT_EQ(i == rkFrame.uiRadio ? uiMark : KorvanelTest::ShownColor(0xFF171717u), uiCentre) << i;
        }
        // The tab buttons (90 x 30 from 20, 80) and the shown page's image.
        for (unsigned int i = 0; i < 3; ++i)
        {
            const uint32_t uiTab = i == rkFrame.uiTab ? cuiSelectedTab : cuiOtherTab;
            EXPECT_EQ(KorvanelTest::ShownColor(0xFF000000u | uiTab), rkShot.Pixel(21 + 90 * static_cast<int>(i), 81))
                << i;
        }
        const uint32_t uiPage = KorvanelTest::ShownColor(0xFF000000u | auiPages[rkFrame.uiTab]);
        EXPECT_EQ(0u, rkShot.CountOtherThan(uiPage, 30, 120, 130, 180));
        EXPECT_EQ(uiScreen, rkShot.Pixel(131, 150));
    }
}
