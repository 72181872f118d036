// The playground's flips turn the whole picture, in-process on the generated
// GUI: the menu with the dialog, and every screen opened afterwards through
// the menu (tapped where it now stands, upside down too) shows flipped the
// same way. The menu's arrow, the profiler's box and its memory bar then
// cover no control on any screen; the same flip again sets the picture
// upright.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoCoverage.h"
#include "DemoScreenEnv.h"
#include "GUIButton.h"
#include "GUIProfiler.h"
#include "GUITextField.h"
#include "Menu.h"
#include "ZovStringText.h"

namespace
{

using DemoTest::CDemoScreenEnv;

void FlipRunFor(CDemoScreenEnv& rkEnv, unsigned int uiMs)
{
    for (unsigned int t = 0; t < uiMs; t += 50)
    {
        rkEnv.Step(50);
    }
}

void FlipTapMiddle(CDemoScreenEnv& rkEnv, const CGUIRect& kRect)
{
    rkEnv.Tap(static_cast<int>(kRect.GetX1() + kRect.GetWidth() / 2.0f),
              static_cast<int>(kRect.GetY1() + kRect.GetHeight() / 2.0f));
}

/// The shown dialog: the root's first child with an ID.
CGUICompositeObject* FlipShownDialog(CDemoScreenEnv& rkEnv)
{
    for (unsigned int i = 0; i < rkEnv.Root().GetNumberOfChildren(); ++i)
    {
        if (rkEnv.Root().GetChild(i)->GetID() != NO_HANDLE)
        {
            return dynamic_cast<CGUICompositeObject*>(rkEnv.Root().GetChild(i));
        }
    }
    return nullptr;
}

/// The rectangle as a flip of the 800 x 480 picture puts it.
CGUIRect FlipMirrored(const CGUIRect& kRect, bool bLeftRight, bool bTopBottom)
{
    const float vX1 = bLeftRight ? 800.0f - kRect.GetX2() : kRect.GetX1();
    const float vY1 = bTopBottom ? 480.0f - kRect.GetY2() : kRect.GetY1();
    return CGUIRect(vX1, vY1, vX1 + kRect.GetWidth(), vY1 + kRect.GetHeight());
}

bool FlipMeet(const CGUIRect& kA, const CGUIRect& kB)
{
    return kA.GetX1() < kB.GetX2() && kB.GetX1() < kA.GetX2() && kA.GetY1() < kB.GetY2() && kB.GetY1() < kA.GetY2();
}

/// The dialog's title: the text field in the title font.
const CGUIObject* FlipTitle(const CGUICompositeObject* pkDialog)
{
    for (unsigned int i = 0; pkDialog != nullptr && i < pkDialog->GetNumberOfChildren(); ++i)
    {
        const CGUITextField* pkField = dynamic_cast<const CGUITextField*>(pkDialog->GetChild(i));
        if (pkField != nullptr && pkField->GetText() != nullptr && pkField->GetText()->GetFont() == HEADER_FNT)
        {
            return pkField;
        }
    }
    return nullptr;
}

std::string FlipRect(const CGUIRect& kRect)
{
    return std::to_string(static_cast<int>(kRect.GetX1())) + "," + std::to_string(static_cast<int>(kRect.GetY1())) +
           " " + std::to_string(static_cast<int>(kRect.GetWidth())) + "x" +
           std::to_string(static_cast<int>(kRect.GetHeight()));
}

} // namespace

TEST(DemoFlip, AFlipTurnsTheWholePictureAndEveryScreenOpenedAfterwardsAndCoversNoControl)
{
    struct Case
    {
        const char* pcName;
        std::vector<const char*> kCalls;
        bool bLeftRight;
        bool bTopBottom;
        /// The menu entries opened in turn, the playground last.
        std::vector<unsigned int> kEntries;
    };
    // The playground's arrows: left-right "FlipV", up-down "FlipH". After
    // the left-right one every entry of the menu (one display layer, one
    // touch: eight); after the others the fullest screens.
    const Case akCases[] = {{"left and right", {"FlipV"}, true, false, {1, 2, 3, 4, 5, 6, 0, 7}},
                            {"top and bottom", {"FlipH"}, false, true, {3, 6, 7}},
                            {"both", {"FlipV", "FlipH"}, true, true, {5, 1, 7}}};
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CDemoScreenEnv kEnv("Playground");
        ASSERT_TRUE(kEnv.Ready());
        Menu* pkMenu = kEnv.Root().GetMenu();
        ASSERT_NE(nullptr, pkMenu);
        // The profiler's box shows a line, so that it is placed.
        CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
        rkProfiler.SetActive(true);
        rkProfiler.SetDisplayActive(true);
        rkProfiler.SetCPUProfilingActive(true);
        for (const char* pcCall : rkCase.kCalls)
        {
            kEnv.Root().DoCallAPI(pcCall, "");
        }
        kEnv.Step(50);
        const auto Mirrored = [&rkCase](const CGUIRect& kRect) {
            return FlipMirrored(kRect, rkCase.bLeftRight, rkCase.bTopBottom);
        };
        const CGUIRect kToggle = Mirrored(CGUIRect(0.0f, 0.0f, 66.0f, 64.0f));
        const CGUIRect kBoxSpace =
            Mirrored(CGUIRect(CMyGUI::PROFILER_BOX_LEFT, 0.0f, CMyGUI::PROFILER_BOX_RIGHT, CMyGUI::PROFILER_BOX_MAX_HEIGHT));
        const CGUIRect kBar = Mirrored(CGUIRect(0.0f, 480.0f - CMyGUI::MEMORY_BAR_HEIGHT, 800.0f, 480.0f));

        for (unsigned int uiEntry : rkCase.kEntries)
        {
            const std::string kName = TestSupport::ToStd(MenuNames[uiEntry]);
            SCOPED_TRACE(kName);
            // The arrow where the flip put it opens the menu, whole on the
            // screen; the entry's icon where it now stands opens the screen.
            EXPECT_EQ(FlipRect(kToggle), FlipRect(pkMenu->GetToggleButton()->GetAbsRect()));
            FlipTapMiddle(kEnv, pkMenu->GetToggleButton()->GetAbsRect());
            FlipRunFor(kEnv, Menu::SLIDE_TIME + 100);
            ASSERT_TRUE(pkMenu->IsExpanded());
            const CGUIRect kOpenBox = pkMenu->GetButtonBox()->GetAbsRect();
            EXPECT_TRUE(kOpenBox.GetY1() >= 0.0f && kOpenBox.GetY2() <= 480.0f) << FlipRect(kOpenBox);
            EXPECT_EQ(FlipRect(kToggle), FlipRect(pkMenu->GetToggleButton()->GetAbsRect()))
                << "the arrow stays where it was";
            ASSERT_GT(pkMenu->GetButtonBox()->GetNumberOfChildren(), uiEntry + 1);
            const CGUIRect kIcon = pkMenu->GetButtonBox()->GetChild(uiEntry + 1)->GetAbsRect();
            EXPECT_TRUE(kIcon.GetY1() >= 0.0f && kIcon.GetY2() <= 480.0f) << FlipRect(kIcon);
            FlipTapMiddle(kEnv, kIcon);
            FlipRunFor(kEnv, DialogSwitch::TRANSITION_TIME + 200);
            const CGUICompositeObject* pkDialog = FlipShownDialog(kEnv);
            ASSERT_NE(nullptr, pkDialog);
            ASSERT_EQ(MenuObjects[uiEntry], pkDialog->GetID());
            EXPECT_FALSE(pkMenu->IsExpanded());
            FlipRunFor(kEnv, Menu::SLIDE_TIME + 100);
            EXPECT_FALSE(FlipMeet(pkMenu->GetButtonBox()->GetAbsRect(), CGUIRect(0.0f, 0.0f, 800.0f, 480.0f)))
                << "the closed menu's icons show";

            // The new screen is flipped as the picture: its title (80, 12,
            // 400 x 40 upright) at the mirrored place.
            const CGUIObject* pkTitle = FlipTitle(pkDialog);
            ASSERT_NE(nullptr, pkTitle);
            EXPECT_EQ(FlipRect(Mirrored(CGUIRect(80.0f, 12.0f, 480.0f, 52.0f))), FlipRect(pkTitle->GetAbsRect()));
            // Neither the arrow nor the profiler's box or bar covers anything.
            for (const CGUIRect& rkArea : {kToggle, kBoxSpace, kBar})
            {
                EXPECT_EQ("", TestSupport::DemoCovered(pkDialog, rkArea)) << "covered by " << FlipRect(rkArea);
            }
        }
        // The profiler stands in its flipped space.
        rkProfiler.DoAnimate(1.0f);
        EXPECT_EQ(kBoxSpace.GetX1(), rkProfiler.GetBackRect().GetX1());
        EXPECT_EQ(kBoxSpace.GetY1(), rkProfiler.GetBackRect().GetY1());
        EXPECT_EQ(FlipRect(kBar), FlipRect(rkProfiler.GetMemoryUsageBarRect()));

        // Back on the playground the same arrows set the whole picture
        // upright again.
        for (const char* pcCall : rkCase.kCalls)
        {
            kEnv.Root().DoCallAPI(pcCall, "");
        }
        kEnv.Step(50);
        EXPECT_EQ(0u, kEnv.Root().GetPictureTurns());
        EXPECT_FALSE(kEnv.Root().IsPictureMirrored());
        EXPECT_EQ("0,0 66x64", FlipRect(pkMenu->GetToggleButton()->GetAbsRect()));
        EXPECT_EQ("80,12 400x40", FlipRect(FlipTitle(FlipShownDialog(kEnv))->GetAbsRect()));
        rkProfiler.SetActive(false);
        rkProfiler.SetDisplayActive(false);
        rkProfiler.SetCPUProfilingActive(false);
    }
}

TEST(DemoFlip, TheOrientationAddsUpOverFlipsAndTurns)
{
    // Flips and quarter turns in any order: a new dialog is turned by the
    // sum, shown as the dialog turned with the root (a 60 x 60 root fits any
    // turn on the 800 x 480 display).
    CDemoScreenEnv kEnv("Playground");
    ASSERT_TRUE(kEnv.Ready());
    CMyGUI& rkRoot = kEnv.Root();
    const std::vector<std::vector<const char*>> akSequences = {
        {"FlipV", "Rotate90"}, {"Rotate90", "FlipV"}, {"FlipH", "Rotate270", "FlipV"}, {"Rotate90", "Rotate90", "FlipH"},
        {"Rotate270", "FlipH", "Rotate270", "FlipV"}};
    for (const auto& rkSequence : akSequences)
    {
        std::string kName;
        for (const char* pc : rkSequence)
        {
            kName += std::string(pc) + " ";
        }
        SCOPED_TRACE(kName);
        // Upright again, with a small square root, a dialog as its shown one.
        rkRoot.SetWidth(60.0f);
        rkRoot.SetHeight(60.0f);
        ASSERT_EQ(0u, rkRoot.GetPictureTurns()) << "the previous sequence was undone";
        CGUICompositeObject* pkTurned = new CGUICompositeObject(&rkRoot, 0, 0, 60, 60, DLG_EXTRAS);
        CGUIObject* pkMark = new CGUIObject(pkTurned, 5, 10, 20, 8, NO_HANDLE);
        for (const char* pcCall : rkSequence)
        {
            rkRoot.DoCallAPI(pcCall, "");
        }
        // A new dialog of another ID, shown after the turns.
        CGUICompositeObject* pkNew = new CGUICompositeObject(&rkRoot, 0, 0, 60, 60, DLG_DATA);
        CGUIObject* pkNewMark = new CGUIObject(pkNew, 5, 10, 20, 8, NO_HANDLE);
        rkRoot.ShowDialog(DLG_DATA);
        EXPECT_EQ(FlipRect(pkMark->GetAbsRect()), FlipRect(pkNewMark->GetAbsRect()));
        // Undone in reverse order, upright.
        for (auto it = rkSequence.rbegin(); it != rkSequence.rend(); ++it)
        {
            const std::string kCall = *it;
            rkRoot.DoCallAPI(kCall == "Rotate90" ? "Rotate270" : kCall == "Rotate270" ? "Rotate90" : kCall.c_str(), "");
        }
        EXPECT_EQ(0u, rkRoot.GetPictureTurns());
        EXPECT_FALSE(rkRoot.IsPictureMirrored());
        EXPECT_EQ("5,10 20x8", FlipRect(pkNewMark->GetAbsRect()));
        delete pkTurned;
        delete pkNew;
    }
}
