// The demo's words as a user reads them, in-process on the generated GUI
// over the Zelm wrapper and FreeType with the demo's own fonts: every text
// of every screen fits its control in each of the four languages (measured,
// not listed), the message boxes speak the chosen language, and a check
// box's label stands beside its box, also right to left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DemoControls.h"
#include "DemoGUIWriter.h"
#include "DemoImages.h"
#include "DemoLanguages.h"
#include "DemoScreenEnv.h"
#include "GUIBaseCheckBox.h"
#include "GUIBaseMessageBox.h"
#include "GUIButton.h"
#include "GUIComboBox.h"
#include "GUIEdit.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIProperties.h"
#include "GUIScrollingTextField.h"
#include "GUIText.h"
#include "Menu.h"
#include "ZovStringText.h"

namespace
{

using CLabelDemoEnv = DemoTest::CDemoScreenEnvOn<DemoTest::CZelmScopeOn<>>;

using LabelLanguage_t = DemoTest::DemoLanguage;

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
    DemoTest::ChooseDemoLanguage(rkLanguage);
    RunLabelEnv(rkEnv, 200);
}

/// Runs fnCase on the demo started on the settings screen, once in each
/// language.
template <class Fn>
void InEveryLanguage(Fn fnCase)
{
    for (const LabelLanguage_t& rkLanguage : DemoTest::DEMO_LANGUAGES)
    {
        SCOPED_TRACE(rkLanguage.pcName);
        CLabelDemoEnv kEnv("Settings");
        ASSERT_TRUE(kEnv.Ready());
        ChooseLanguage(kEnv, rkLanguage);
        fnCase(kEnv, rkLanguage);
    }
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
    InEveryLanguage([](CLabelDemoEnv& rkEnv, const LabelLanguage_t&) {
        for (unsigned int i = 0; i < 10; ++i)
        {
            // The settings first, as they are open, then the others.
            const unsigned int uiEntry = (i + 6) % 10;
            if (uiEntry != 6)
            {
                OpenLabelScreen(rkEnv, uiEntry);
            }
            SCOPED_TRACE(TestSupport::ToStd(MenuNames[uiEntry]));
            CGUIObject* pkDialog = ShownLabelDialog(rkEnv);
            ASSERT_NE(nullptr, pkDialog);
            ASSERT_EQ(MenuObjects[uiEntry], pkDialog->GetID());
            ExpectTextsFit(pkDialog);
        }
    });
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

/// The open message box shows the text, whole and clear of the panel's
/// edges and of the button, the button the language's word for OK, and it
/// closes on that button.
void ExpectMessageBox(CLabelDemoEnv& rkEnv, const LabelLanguage_t& rkLanguage, const std::string& kText)
{
    CGUIBaseMessageBox* pkBox = OpenMessageBox(rkEnv);
    ASSERT_NE(nullptr, pkBox) << "no message box";
    ASSERT_NE(nullptr, pkBox->GetTextField());
    ASSERT_NE(nullptr, pkBox->GetTextField()->GetText());
    ASSERT_NE(nullptr, pkBox->GetOKButton());
    ASSERT_NE(nullptr, pkBox->GetOKButton()->GetLabel());
    EXPECT_EQ(kText, TestSupport::ToStd(pkBox->GetTextField()->GetText()->GetLogicalText()));
    EXPECT_EQ(LanguageText(rkLanguage, TXT_OK),
              TestSupport::ToStd(pkBox->GetOKButton()->GetLabel()->GetLogicalText()));
    ExpectTextsFit(pkBox);
    const CGUIRect kPanel = pkBox->GetContainer()->GetAbsRect();
    const CGUIRect kField = pkBox->GetTextField()->GetAbsRect();
    const CGUIRect kOK = pkBox->GetOKButton()->GetAbsRect();
    const float vMargin = CMyGUI::MESSAGE_BOX_MARGIN - 0.5f;
    EXPECT_GE(kField.GetX1() - kPanel.GetX1(), vMargin);
    EXPECT_GE(kPanel.GetX2() - kField.GetX2(), vMargin);
    EXPECT_GE(kField.GetY1() - kPanel.GetY1(), vMargin) << "the text's top";
    EXPECT_GE(kOK.GetY1() - kField.GetY2(), vMargin) << "the text's bottom";
    rkEnv.Tap(static_cast<int>(kOK.GetX1() + kOK.GetWidth() / 2), static_cast<int>(kOK.GetY1() + kOK.GetHeight() / 2));
    RunLabelEnv(rkEnv, 100);
    EXPECT_EQ(nullptr, OpenMessageBox(rkEnv)) << "the OK button does not close the box";
}

} // namespace

TEST(DemoLabels, MessageBoxesSpeakTheLanguageChosen)
{
    InEveryLanguage([](CLabelDemoEnv& rkEnv, const LabelLanguage_t& rkLanguage) {
        // The playground's "Message box" (24, 90, 220 x 50).
        OpenLabelScreen(rkEnv, 7);
        rkEnv.Tap(134, 115);
        RunLabelEnv(rkEnv, 100);
        ExpectMessageBox(rkEnv, rkLanguage, LanguageText(rkLanguage, TXT_MSG_PLAYGROUND));
        // A quarter turn the 800 x 480 display cannot show says why.
        rkEnv.Root().DoCallAPI(Zov_String("Rotate90"), Zov_String());
        RunLabelEnv(rkEnv, 100);
        ExpectMessageBox(rkEnv, rkLanguage,
                         LanguageText(rkLanguage, TXT_MSG_QUARTER_TURN, {"800x480", "480x800", "800x480"}));
        // The extras' "Message box" (24, 160, 260 x 50).
        OpenLabelScreen(rkEnv, 9);
        rkEnv.Tap(154, 185);
        RunLabelEnv(rkEnv, 100);
        ExpectMessageBox(rkEnv, rkLanguage, LanguageText(rkLanguage, TXT_MSG_PLAYBACK));
    });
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
    InEveryLanguage([](CLabelDemoEnv& rkEnv, const LabelLanguage_t& rkLanguage) {
        const bool bRightToLeft = rkLanguage.uiIndex == 3;
        CGUIComboBox* pkBackground = rkEnv.Find<CGUIComboBox>(BG_TYPES);
        ASSERT_NE(nullptr, pkBackground);
        pkBackground->SetSelection(0);
        unsigned int uiBoxes = 0;
        // Settings (open), Keyboard, Controls.
        for (unsigned int uiEntry : {6u, 5u, 1u})
        {
            if (uiEntry != 6)
            {
                OpenLabelScreen(rkEnv, uiEntry);
            }
            SCOPED_TRACE(TestSupport::ToStd(MenuNames[uiEntry]));
            CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(0.0f, 0.0f, 800.0f, 480.0f);
            rkEnv.Step(1);
            std::vector<CGUIBaseCheckBox*> akBoxes;
            CollectCheckBoxes(ShownLabelDialog(rkEnv), akBoxes);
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
                const uint16_t uwBack = rkEnv.Scope().Pixel(static_cast<unsigned int>(kBox.GetX1()) + 1u,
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
                        if (rkEnv.Scope().Pixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)) != uwBack)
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
    });
}

// --- Readability: the ink against what it stands on, measured in the frame ---------------------

namespace
{

/// The colour an RGB565 pixel shows, as 0xRRGGBB.
uint32_t ShownColor(uint16_t uwPixel)
{
    const uint32_t uiR = (uwPixel >> 11) & 0x1Fu, uiG = (uwPixel >> 5) & 0x3Fu, uiB = uwPixel & 0x1Fu;
    return (((uiR << 3) | (uiR >> 2)) << 16) | (((uiG << 2) | (uiG >> 4)) << 8) | ((uiB << 3) | (uiB >> 2));
}

/// The contrast ratio of two sRGB colours by the relative luminance of
/// WCAG 2: from 1 (equal) to 21 (black on white).
double ContrastRatio(uint32_t uiA, uint32_t uiB)
{
    const auto Luminance = [](uint32_t ui) {
        double v = 0.0;
        const double adWeights[3] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i)
        {
            const double c = static_cast<double>((ui >> (16 - 8 * i)) & 0xFFu) / 255.0;
            v += adWeights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return v;
    };
    const double a = Luminance(uiA), b = Luminance(uiB);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

/// In the frame's rectangle: what most pixels show (the ground), and the
/// best contrast any pixel has against it (the ink's).
double InkContrast(CLabelDemoEnv& rkEnv, int iX1, int iY1, int iX2, int iY2, uint32_t* puiGround = nullptr)
{
    std::map<uint16_t, unsigned int> kSeen;
    for (int y = std::max(0, iY1); y < std::min(480, iY2); ++y)
    {
        for (int x = std::max(0, iX1); x < std::min(800, iX2); ++x)
        {
            ++kSeen[rkEnv.Scope().Pixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y))];
        }
    }
    uint16_t uwGround = 0;
    unsigned int uiMost = 0;
    for (const auto& rkSeen : kSeen)
    {
        if (rkSeen.second > uiMost)
        {
            uwGround = rkSeen.first, uiMost = rkSeen.second;
        }
    }
    double vBest = 1.0;
    for (const auto& rkSeen : kSeen)
    {
        vBest = std::max(vBest, ContrastRatio(ShownColor(rkSeen.first), ShownColor(uwGround)));
    }
    if (puiGround != nullptr)
    {
        *puiGround = ShownColor(uwGround);
    }
    return vBest;
}

/// The part of the text's area that shows: inside every ancestor, none of
/// them invisible; false when nothing of it shows.
bool ShownTextRect(const LabelArea_t& rkArea, int& riX1, int& riY1, int& riX2, int& riY2)
{
    const CGUIObject* pkControl = rkArea.pkControl;
    float x1 = pkControl->GetAbsXPos() + rkArea.vLeft, x2 = pkControl->GetAbsXPos() + rkArea.vRight;
    float y1 = pkControl->GetAbsYPos() + rkArea.pkText->GetRelYPos();
    float y2 = y1 + rkArea.pkText->GetTextHeight();
    for (const CGUIObject* pk = pkControl; pk != nullptr; pk = pk->GetParent())
    {
        if (pk->IsInvisible())
        {
            return false;
        }
        const CGUIRect kRect = pk->GetAbsRect();
        x1 = std::max(x1, kRect.GetX1()), y1 = std::max(y1, kRect.GetY1());
        x2 = std::min(x2, kRect.GetX2()), y2 = std::min(y2, kRect.GetY2());
    }
    riX1 = static_cast<int>(x1), riY1 = static_cast<int>(y1), riX2 = static_cast<int>(x2), riY2 = static_cast<int>(y2);
    return riX2 - riX1 > 4 && riY2 - riY1 > 4;
}

/// Every text that shows on the screen reads on what it stands on.
void ExpectTextsRead(CLabelDemoEnv& rkEnv, CGUIObject* pkRoot)
{
    std::vector<LabelArea_t> akAreas;
    std::set<const CGUIText*> kSeen;
    CollectLabelAreas(pkRoot, akAreas, kSeen);
    for (const LabelArea_t& rkArea : akAreas)
    {
        const Zov_String* pkString = rkArea.pkText->GetText();
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (pkString == nullptr || pkString->GetLength() == 0 || !ShownTextRect(rkArea, x1, y1, x2, y2))
        {
            continue;
        }
        uint32_t uiGround = 0;
        EXPECT_GE(InkContrast(rkEnv, x1, y1, x2, y2, &uiGround), 4.5)
            << "\"" << TestSupport::ToStd(rkArea.pkText->GetLogicalText()) << "\" at " << x1 << ", " << y1
            << " on 0x" << std::hex << uiGround;
    }
}

/// The whole display drawn again.
void RedrawAll(CLabelDemoEnv& rkEnv)
{
    CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(0.0f, 0.0f, 800.0f, 480.0f);
    rkEnv.Step(1);
}

struct ReadCase_t
{
    const char* pcName;
    bool bDark;
    /// The background list's entry: 0 the colour, 3 the RAW picture.
    int iBackground;
    /// The colour mixed on the controls screen (for the colour background).
    uint32_t uiColor;
};

const ReadCase_t s_akReadCases[] = {
    {"LightPicture", false, 3, 0},          {"DarkPicture", true, 3, 0},
    {"LightPale", false, 0, 0xFFF5F5F4u},   {"DarkPale", true, 0, 0xFFF5F5F4u},
    {"LightBlue", false, 0, 0xFF0000F4u},   {"DarkBlue", true, 0, 0xFF0000F4u},
    {"LightAccent", false, 0, 0xFF1E88E5u}, {"DarkAccent", true, 0, 0xFF5EA4FFu},
    {"LightGrey", false, 0, 0xFF808080u},   {"DarkBlack", true, 0, 0xFF000000u},
};

} // namespace

// In both skins, on the background pictures and on colours a user may mix
// (the pale default, pure blue, each skin's accent, mid grey, black; the
// colour is mixed first, the skin switched after): every text of the
// settings, advanced, controls and data screens, the calendar's days, the
// wheel's chosen value and the info button stand out from what lies under
// them; a bar picked on the chart shows in the selection colour, not black;
// the message box's OK reads on its button.
TEST(DemoReadability, TextsAndMarksStandOutInBothSkinsOnEveryBackground)
{
    for (const ReadCase_t& rkCase : s_akReadCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CLabelDemoEnv kEnv("Controls");
        ASSERT_TRUE(kEnv.Ready());
        ASSERT_NE(nullptr, kEnv.Root().GetControlsScreen());
        kEnv.Root().GetControlsScreen()->SetColor(rkCase.uiColor);
        OpenLabelScreen(kEnv, 6);
        CGUIComboBox* pkBackground = kEnv.Find<CGUIComboBox>(BG_TYPES);
        ASSERT_NE(nullptr, pkBackground);
        pkBackground->SetSelection(rkCase.iBackground);
        if (rkCase.bDark)
        {
            kEnv.Root().DoCallAPI(Zov_String("ToggleSkin"), Zov_String());
        }
        RunLabelEnv(kEnv, 200);
        RedrawAll(kEnv);
        {
            SCOPED_TRACE("Settings");
            ExpectTextsRead(kEnv, ShownLabelDialog(kEnv));
        }
        for (unsigned int uiEntry : {2u, 1u, 3u})
        {
            OpenLabelScreen(kEnv, uiEntry);
            SCOPED_TRACE(TestSupport::ToStd(MenuNames[uiEntry]));
            RedrawAll(kEnv);
            ExpectTextsRead(kEnv, ShownLabelDialog(kEnv));
            // The info button (at 748, 10) against the background left of it.
            CGUIObject* pkDialog = ShownLabelDialog(kEnv);
            CGUIRect kInfo;
            for (unsigned int i = 0; i < static_cast<CGUICompositeObject*>(pkDialog)->GetNumberOfChildren(); ++i)
            {
                CGUIObject* pkChild = static_cast<CGUICompositeObject*>(pkDialog)->GetChild(i);
                if (dynamic_cast<CGUIButton*>(pkChild) != nullptr && pkChild->GetRelXPos() == 748.0f &&
                    pkChild->GetRelYPos() == 10.0f)
                {
                    kInfo = pkChild->GetAbsRect();
                }
            }
            ASSERT_GT(kInfo.GetWidth(), 8.0f) << "no info button";
            uint32_t uiGround = 0;
            InkContrast(kEnv, 700, 12, 746, 40, &uiGround);
            double vInfo = 1.0;
            for (int y = static_cast<int>(kInfo.GetY1()); y < static_cast<int>(kInfo.GetY2()); ++y)
            {
                for (int x = static_cast<int>(kInfo.GetX1()); x < static_cast<int>(kInfo.GetX2()); ++x)
                {
                    vInfo = std::max(vInfo, ContrastRatio(ShownColor(kEnv.Scope().Pixel(x, y)), uiGround));
                }
            }
            EXPECT_GE(vInfo, 3.0) << "the info button on 0x" << std::hex << uiGround;
            if (uiEntry == 2)
            {
                // The calendar's day rows (24, 140, 260 x 170) and the wheel's
                // chosen value, its middle row (620, 310, 80 x 30).
                EXPECT_GE(InkContrast(kEnv, 24, 140, 284, 310), 4.5) << "the calendar's days";
                EXPECT_GE(InkContrast(kEnv, 622, 310, 698, 340), 3.0) << "the wheel's value";
            }
            // (A background mixed to the bars' own colour hides the bars.)
            if (uiEntry == 3 && uiGround != ShownColor(DemoGUI::To565(CGUIComponentManager::GetInstance()
                                                                          .GetProperties()
                                                                          .GetGlobalColorProperty(PROP_CHART_COLOR_1) &
                                                                      0xFFFFFFu)))
            {
                // Bars, the selection shown, a bar picked: the middle of the
                // first accent column of the chart (24, 70, 370 x 200).
                kEnv.Root().DoCallAPI(Zov_String("ChartType"), Zov_String());
                kEnv.Root().DoCallAPI(Zov_String("SelectData"), Zov_String());
                RunLabelEnv(kEnv, 100);
                RedrawAll(kEnv);
                CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
                const uint16_t uwBar = DemoGUI::To565(rkProperties.GetGlobalColorProperty(PROP_CHART_COLOR_1) & 0xFFFFFFu);
                int iBarX = -1, iBarY = -1;
                for (int x = 60; x < 390 && iBarX < 0; ++x)
                {
                    for (int y = 80; y < 265 && iBarX < 0; ++y)
                    {
                        if (kEnv.Scope().Pixel(x, y) == uwBar && kEnv.Scope().Pixel(x + 3, y) == uwBar &&
                            kEnv.Scope().Pixel(x + 3, y + 6) == uwBar)
                        {
                            iBarX = x + 3, iBarY = y + 6;
                        }
                    }
                }
                ASSERT_GE(iBarX, 0) << "no bar";
                kEnv.Tap(iBarX, iBarY);
                RunLabelEnv(kEnv, 100);
                const uint32_t uiPicked = ShownColor(kEnv.Scope().Pixel(iBarX, iBarY));
                EXPECT_EQ(ShownColor(DemoGUI::To565(rkProperties.GetGlobalColorProperty(PROP_CHART_COLOR_3) & 0xFFFFFFu)),
                          uiPicked)
                    << "the picked bar shows 0x" << std::hex << uiPicked;
            }
        }
        if (&rkCase == &s_akReadCases[0])
        {
            SCOPED_TRACE("message box");
            kEnv.Root().DoCallAPI(Zov_String("ShowMessageBox"), Zov_String("OK?"));
            RunLabelEnv(kEnv, 100);
            RedrawAll(kEnv);
            CGUIBaseMessageBox* pkBox = OpenMessageBox(kEnv);
            ASSERT_NE(nullptr, pkBox);
            ExpectTextsRead(kEnv, pkBox);
        }
    }
}
