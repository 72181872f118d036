// The demo's words as a user reads them, in-process on the generated GUI
// over the Zelm wrapper and FreeType with the demo's own fonts: every text
// of every screen fits its control in each of the four languages (measured,
// not listed), the message boxes speak the chosen language, and a check
// box's label stands beside its box, also right to left.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DemoGUIWriter.h"
#include "DemoScreenEnv.h"
#include "GUIBaseCheckBox.h"
#include "GUIBaseMessageBox.h"
#include "GUIButton.h"
#include "GUICallAPICmd.h"
#include "GUIComboBox.h"
#include "GUIEdit.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIScrollingTextField.h"
#include "GUISwitchResourceSetsCmd.h"
#include "GUIText.h"
#include "Menu.h"
#include "ZovStringText.h"

namespace
{

using CLabelDemoEnv = DemoTest::CDemoScreenEnvOn<DemoTest::CZelmScopeOn<>>;

struct LabelLanguage_t
{
    const char* pcName;
    unsigned int uiIndex; ///< in DemoGUI::LANGUAGE_FILES
    const char* pcAPI;
};

const LabelLanguage_t s_akLabelLanguages[] = {
    {"English", 0, "SetEnglish"}, {"German", 1, "SetGerman"}, {"Russian", 2, "SetRussian"}, {"Arabic", 3, "SetArabic"}};

void RunLabelEnv(CLabelDemoEnv& rkEnv, unsigned int uiMs)
{
    for (unsigned int t = 0; t < uiMs; t += 50)
    {
        rkEnv.Step(50);
    }
}

/// What a language button of the settings screen does: the language file,
/// then the root learns the language.
void ChooseLanguage(CLabelDemoEnv& rkEnv, const LabelLanguage_t& rkLanguage)
{
    CGUICommandPtr pkSwitch(
        new CGUISwitchResourceSetsCmd(RT_TEXT, Zov_String(DemoGUI::LANGUAGE_FILES[rkLanguage.uiIndex])));
    pkSwitch->AddAdditionalCmd(CGUICommandPtr(new CGUICallAPICmd(Zov_String(rkLanguage.pcAPI), Zov_String())),
                               false);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkSwitch);
    RunLabelEnv(rkEnv, 200);
}

/// Opens the screen of menu entry uiEntry as its icon does.
void OpenLabelScreen(CLabelDemoEnv& rkEnv, unsigned int uiEntry)
{
    DialogSwitch kSwitch(nullptr, MenuObjects[uiEntry], MenuNames[uiEntry]);
    kSwitch.DoClick(0.0f, 0.0f);
    RunLabelEnv(rkEnv, DialogSwitch::TRANSITION_TIME + 400);
}

/// A text and the stretch of its control (relative x, left to right) in
/// which it must stand whole.
struct LabelArea_t
{
    const CGUIObject* pkControl;
    CGUIText* pkText;
    float vLeft;
    float vRight;
};

void CollectLabelAreas(CGUIObject* pkObject, std::vector<LabelArea_t>& rkAreas, std::set<const CGUIText*>& rkSeen)
{
    if (pkObject == nullptr)
    {
        return;
    }
    const auto Add = [&](CGUIText* pkText, float vLeft, float vRight) {
        if (pkText != nullptr && rkSeen.insert(pkText).second)
        {
            rkAreas.push_back({pkObject, pkText, vLeft, vRight});
        }
    };
    const auto Whole = [](CGUIText* pkText) {
        return std::make_pair(pkText->GetRelXPos(), pkText->GetRelXPos() + pkText->GetTextWidth());
    };
    if (CGUIBaseCheckBox* pkBox = dynamic_cast<CGUIBaseCheckBox*>(pkObject))
    {
        // Beside the icon, where the box prints it.
        const CGUIRect kLabel = pkBox->CalculateLabelRect(pkBox->CalculateIconRect());
        Add(pkBox->GetLabel(), kLabel.GetX1(), kLabel.GetX2());
    }
    else if (CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkObject))
    {
        // Inside the face's rim.
        if (CGUIText* pkLabel = pkButton->GetLabel())
        {
            const auto kArea = Whole(pkLabel);
            Add(pkLabel, kArea.first + static_cast<float>(pkButton->GetNinePatch().GetLeft()),
                kArea.second - static_cast<float>(pkButton->GetNinePatch().GetRight()));
        }
    }
    else if (CGUIBaseButton* pkBase = dynamic_cast<CGUIBaseButton*>(pkObject))
    {
        // Between the capsule's round ends.
        if (CGUIText* pkLabel = pkBase->GetLabel())
        {
            const auto kArea = Whole(pkLabel);
            Add(pkLabel, kArea.first + pkBase->GetHeight() / 2.0f, kArea.second - pkBase->GetHeight() / 2.0f);
        }
    }
    else if (dynamic_cast<CGUIScrollingTextField*>(pkObject) != nullptr)
    {
        // A ticker scrolls what it cannot show at once.
    }
    else if (CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(pkObject))
    {
        if (CGUIText* pkText = pkField->GetText())
        {
            const auto kArea = Whole(pkText);
            Add(pkText, kArea.first, kArea.second);
        }
    }
    else if (CGUIEdit* pkEdit = dynamic_cast<CGUIEdit*>(pkObject))
    {
        if (CGUIText* pkText = pkEdit->GetLabel())
        {
            const auto kArea = Whole(pkText);
            Add(pkText, kArea.first, kArea.second);
        }
    }
    if (CGUIComboBox* pkCombo = dynamic_cast<CGUIComboBox*>(pkObject))
    {
        // The list, closed, is no child of the box.
        if (CGUIListBox* pkList = pkCombo->GetListBox())
        {
            for (unsigned int i = 0; i < pkList->GetItemCount(); ++i)
            {
                CollectLabelAreas(pkList->GetItem(i), rkAreas, rkSeen);
            }
        }
    }
    if (CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkObject))
    {
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
        {
            CollectLabelAreas(pkComposite->GetChild(i), rkAreas, rkSeen);
        }
    }
}

/// Every text below pkRoot stands whole in its area, measured in its font:
/// one line no wider than the area, several lines within the text's height,
/// the area inside the control.
void ExpectTextsFit(CGUIObject* pkRoot)
{
    std::vector<LabelArea_t> akAreas;
    std::set<const CGUIText*> kSeen;
    CollectLabelAreas(pkRoot, akAreas, kSeen);
    ASSERT_FALSE(akAreas.empty());
    for (const LabelArea_t& rkArea : akAreas)
    {
        CGUIText& rkText = *rkArea.pkText;
        const Zov_String* pkString = rkText.GetText();
        if (pkString == nullptr || pkString->GetLength() == 0)
        {
            continue;
        }
        const std::string kWhat = "\"" + TestSupport::ToStd(rkText.GetLogicalText()) + "\" in the control " +
                                  std::to_string(static_cast<int>(rkArea.pkControl->GetID())) + " at " +
                                  std::to_string(static_cast<int>(rkArea.pkControl->GetAbsXPos())) + ", " +
                                  std::to_string(static_cast<int>(rkArea.pkControl->GetAbsYPos()));
        EXPECT_GE(rkArea.vLeft, -0.5f) << kWhat << " starts left of its control";
        EXPECT_LE(rkArea.vRight, rkArea.pkControl->GetWidth() + 0.5f) << kWhat << " ends right of its control";
        float vWidth = 0.0f;
        float vHeight = 0.0f;
        if (rkText.IsTextSingleLine())
        {
            rkText.GetRequiredOrgTextSpace(vWidth, vHeight);
            EXPECT_LE(vWidth, rkArea.vRight - rkArea.vLeft + 0.5f)
                << kWhat << " is cut: " << vWidth << " pixels wide in " << rkArea.vRight - rkArea.vLeft;
            EXPECT_LE(vHeight, rkText.GetTextHeight() + 0.5f) << kWhat << " is too high";
        }
        else
        {
            EXPECT_LE(rkText.GetRequiredTextHeightForWidth(0.0f), rkText.GetTextHeight() + 0.5f)
                << kWhat << " has more lines than its field shows";
            rkText.GetRequiredTextSpace(vWidth, vHeight);
            EXPECT_FALSE(rkText.IsTextCut()) << kWhat << " is cut";
            EXPECT_LE(vWidth, rkArea.vRight - rkArea.vLeft + 0.5f) << kWhat << " has a line wider than its field";
        }
    }
}

/// The shown dialog: the root's first child with an ID.
CGUIObject* ShownLabelDialog(CLabelDemoEnv& rkEnv)
{
    for (unsigned int i = 0; i < rkEnv.Root().GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = rkEnv.Root().GetChild(i);
        if (pkChild != nullptr && pkChild->GetID() != NO_HANDLE)
        {
            return pkChild;
        }
    }
    return nullptr;
}

} // namespace

// Fonts and sizes are the same in both skins (a skin changes images and
// colours only), so the languages are the cases.
TEST(DemoLabels, EveryTextOfEveryScreenFitsItsControlInEveryLanguage)
{
    for (const LabelLanguage_t& rkLanguage : s_akLabelLanguages)
    {
        SCOPED_TRACE(rkLanguage.pcName);
        CLabelDemoEnv kEnv("Settings");
        ASSERT_TRUE(kEnv.Ready());
        ChooseLanguage(kEnv, rkLanguage);
        for (unsigned int i = 0; i < 10; ++i)
        {
            // The settings first, as they are open, then the others.
            const unsigned int uiEntry = (i + 6) % 10;
            if (uiEntry != 6)
            {
                OpenLabelScreen(kEnv, uiEntry);
            }
            SCOPED_TRACE(TestSupport::ToStd(MenuNames[uiEntry]));
            CGUIObject* pkDialog = ShownLabelDialog(kEnv);
            ASSERT_NE(nullptr, pkDialog);
            ASSERT_EQ(MenuObjects[uiEntry], pkDialog->GetID());
            ExpectTextsFit(pkDialog);
        }
    }
}

namespace
{

/// The message box the root shows (null when none is open).
CGUIBaseMessageBox* OpenMessageBox(CLabelDemoEnv& rkEnv)
{
    for (unsigned int i = 0; i < rkEnv.Root().GetNumberOfChildren(); ++i)
    {
        if (CGUIBaseMessageBox* pkBox = dynamic_cast<CGUIBaseMessageBox*>(rkEnv.Root().GetChild(i)))
        {
            return pkBox;
        }
    }
    return nullptr;
}

/// The language's text of the ID, with "{n}" replaced by akFragments[n - 1].
std::string LanguageText(const LabelLanguage_t& rkLanguage, TextResource_t eText,
                         const std::vector<std::string>& akFragments = {})
{
    std::string kText = DemoGUI::LanguageTexts(rkLanguage.uiIndex)[static_cast<size_t>(eText) - 1];
    for (size_t i = 0; i < akFragments.size(); ++i)
    {
        const std::string kPlace = "{" + std::to_string(i + 1) + "}";
        const size_t uiAt = kText.find(kPlace);
        if (uiAt != std::string::npos)
        {
            kText.replace(uiAt, kPlace.size(), akFragments[i]);
        }
    }
    return kText;
}

/// The open message box shows the text, whole, and closes on its OK.
void ExpectMessageBox(CLabelDemoEnv& rkEnv, const std::string& kText)
{
    CGUIBaseMessageBox* pkBox = OpenMessageBox(rkEnv);
    ASSERT_NE(nullptr, pkBox) << "no message box";
    ASSERT_NE(nullptr, pkBox->GetTextField());
    ASSERT_NE(nullptr, pkBox->GetTextField()->GetText());
    EXPECT_EQ(kText, TestSupport::ToStd(pkBox->GetTextField()->GetText()->GetLogicalText()));
    ExpectTextsFit(pkBox);
    const CGUIRect kOK = pkBox->GetOKButton()->GetAbsRect();
    rkEnv.Tap(static_cast<int>(kOK.GetX1() + kOK.GetWidth() / 2), static_cast<int>(kOK.GetY1() + kOK.GetHeight() / 2));
    RunLabelEnv(rkEnv, 100);
    EXPECT_EQ(nullptr, OpenMessageBox(rkEnv)) << "the OK button does not close the box";
}

} // namespace

TEST(DemoLabels, MessageBoxesSpeakTheLanguageChosen)
{
    for (const LabelLanguage_t& rkLanguage : s_akLabelLanguages)
    {
        SCOPED_TRACE(rkLanguage.pcName);
        CLabelDemoEnv kEnv("Settings");
        ASSERT_TRUE(kEnv.Ready());
        ChooseLanguage(kEnv, rkLanguage);
        // The playground's "Message box" (24, 90, 220 x 50).
        OpenLabelScreen(kEnv, 7);
        kEnv.Tap(134, 115);
        RunLabelEnv(kEnv, 100);
        ExpectMessageBox(kEnv, LanguageText(rkLanguage, TXT_MSG_PLAYGROUND));
        // A quarter turn the 800 x 480 display cannot show says why.
        kEnv.Root().DoCallAPI(Zov_String("Rotate90"), Zov_String());
        RunLabelEnv(kEnv, 100);
        ExpectMessageBox(kEnv, LanguageText(rkLanguage, TXT_MSG_QUARTER_TURN, {"800x480", "480x800", "800x480"}));
        // The extras' "Message box" (24, 160, 260 x 50).
        OpenLabelScreen(kEnv, 9);
        kEnv.Tap(154, 185);
        RunLabelEnv(kEnv, 100);
        ExpectMessageBox(kEnv, LanguageText(rkLanguage, TXT_MSG_PLAYBACK));
    }
}

namespace
{

void CollectCheckBoxes(CGUIObject* pkObject, std::vector<CGUIBaseCheckBox*>& rkBoxes)
{
    if (CGUIBaseCheckBox* pkBox = dynamic_cast<CGUIBaseCheckBox*>(pkObject))
    {
        if (!pkBox->IsInvisible() && pkBox->GetLabel() != nullptr)
        {
            rkBoxes.push_back(pkBox);
        }
    }
    if (CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkObject))
    {
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
        {
            CollectCheckBoxes(pkComposite->GetChild(i), rkBoxes);
        }
    }
}

} // namespace

// On the plain colour background: beside each check box's or radio
// button's icon, on the side the language reads towards, the label's ink
// begins within a few pixels of the icon, and no ink of it lies on the icon's
// other side.
TEST(DemoLabels, CheckBoxLabelsStandBesideTheirBoxesInEveryLanguage)
{
    for (const LabelLanguage_t& rkLanguage : s_akLabelLanguages)
    {
        SCOPED_TRACE(rkLanguage.pcName);
        const bool bRightToLeft = rkLanguage.uiIndex == 3;
        CLabelDemoEnv kEnv("Settings");
        ASSERT_TRUE(kEnv.Ready());
        ChooseLanguage(kEnv, rkLanguage);
        CGUIComboBox* pkBackground = kEnv.Find<CGUIComboBox>(BG_TYPES);
        ASSERT_NE(nullptr, pkBackground);
        pkBackground->SetSelection(0);
        unsigned int uiBoxes = 0;
        // Settings (open), Keyboard, Controls.
        for (unsigned int uiEntry : {6u, 5u, 1u})
        {
            if (uiEntry != 6)
            {
                OpenLabelScreen(kEnv, uiEntry);
            }
            SCOPED_TRACE(TestSupport::ToStd(MenuNames[uiEntry]));
            CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(0.0f, 0.0f, 800.0f, 480.0f);
            kEnv.Step(1);
            std::vector<CGUIBaseCheckBox*> akBoxes;
            CollectCheckBoxes(ShownLabelDialog(kEnv), akBoxes);
            for (CGUIBaseCheckBox* pkBox : akBoxes)
            {
                const CGUIRect kBox = pkBox->GetAbsRect();
                CGUIRect kIcon = pkBox->CalculateIconRect();
                kIcon.Move(kBox.GetX1(), kBox.GetY1());
                SCOPED_TRACE("\"" + TestSupport::ToStd(pkBox->GetLabel()->GetLogicalText()) + "\" at " +
                             std::to_string(static_cast<int>(kBox.GetX1())));
                ++uiBoxes;
                EXPECT_FLOAT_EQ(bRightToLeft ? kBox.GetX2() : kBox.GetX1(), bRightToLeft ? kIcon.GetX2() : kIcon.GetX1())
                    << "the icon is not at the side the language reads from";
                const uint16_t uwBack = kEnv.Scope().Pixel(static_cast<unsigned int>(kBox.GetX1()) + 1u,
                                                           static_cast<unsigned int>(kBox.GetY1()));
                int iFirst = -1, iLast = -1;
                for (int x = static_cast<int>(kBox.GetX1()); x < static_cast<int>(kBox.GetX2()); ++x)
                {
                    if (x >= static_cast<int>(kIcon.GetX1()) - 1 && x <= static_cast<int>(kIcon.GetX2()))
                    {
                        continue;
                    }
                    for (int y = static_cast<int>(kBox.GetY1()); y < static_cast<int>(kBox.GetY2()); ++y)
                    {
                        if (kEnv.Scope().Pixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)) != uwBack)
                        {
                            iFirst = iFirst < 0 ? x : iFirst;
                            iLast = x;
                            break;
                        }
                    }
                }
                ASSERT_GE(iFirst, 0) << "no label";
                const float vGap = bRightToLeft ? kIcon.GetX1() - static_cast<float>(iLast + 1)
                                                : static_cast<float>(iFirst) - kIcon.GetX2();
                EXPECT_GE(vGap, 0.0f) << "ink on the icon's far side";
                EXPECT_LE(vGap, CGUIBaseCheckBox::LABEL_GAP + 4.0f) << "the label stands away from its box";
            }
        }
        // Three on the settings, one on the keyboard, one and three radio
        // buttons on the controls.
        EXPECT_EQ(8u, uiBoxes);
    }
}
