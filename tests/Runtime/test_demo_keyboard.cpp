// The demo's keyboard screen on its generated dialog, opened by the demo's
// root: the keyboard layout of the language, the check box that reveals the
// password, the slider that sets the text fields' width, swapping the plain
// and the rich text field and rotating their texts.
#include <gtest/gtest.h>

#include "DemoKeyboard.h"
#include "DemoScreenEnv.h"
#include "GUIBaseCheckBox.h"
#include "GUIEdit.h"
#include "GUIOnscreenKeyboard.h"
#include "GUISlider.h"
#include "GUIText.h"
#include "GUITextField.h"
#include "GUIValue.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using DemoTest::CDemoScreenEnv;

// Fixture that opens the "Keyboard" screen for each test and keeps the four controls every test
// touches; a failed ASSERT in SetUp stops that test before its body runs.
class DemoKeyboardScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_kEnv.Ready());
        ASSERT_NE(nullptr, Screen());
        m_pkText = m_kEnv.Find<CGUITextField>(NORMAL_TEXT_FIELD);
        m_pkRich = m_kEnv.Find<CGUITextField>(RICH_TEXT_FIELD);
        m_pkPassword = m_kEnv.Find<CGUIEdit>(EDIT_PASSWORD);
        m_pkCheck = m_kEnv.Find<CGUIBaseCheckBox>(CHK_SHOWPASS);
        ASSERT_TRUE(m_pkText && m_pkRich && m_pkPassword && m_pkCheck);
    }
    // Null after "Clean" until "Keyboard" opens the screen again, as the opening test checks.
    DemoKeyboard* Screen() { return m_kEnv.Root().GetKeyboardScreen(); }
    void Call(const char* pcAPI) { m_kEnv.Root().DoCallAPI(pcAPI, ""); }

    // Built with the fixture, before SetUp, so SetUp only has to check that it is ready.
    CDemoScreenEnv m_kEnv{"Keyboard"};
    CGUITextField* m_pkText = nullptr;
    CGUITextField* m_pkRich = nullptr;
    CGUIEdit* m_pkPassword = nullptr;
    CGUIBaseCheckBox* m_pkCheck = nullptr;
};

} // namespace

TEST(DemoKeyboardLayout, EachLanguageHasItsLayoutAndEveryOtherValueIsEnglish)
{
    struct Case
    {
        int iLanguage;
        GeneralResource_t eLayout;
    };
    // The four known languages 0 to 3, then 4, -1 and 1000, values past both ends, which must all
    // fall back to English.
    for (const Case& rkCase : {Case{0, KBD_LAYOUT_ENGLISH}, Case{1, KBD_LAYOUT_GERMAN}, Case{2, KBD_LAYOUT_RUSSIAN},
                               Case{3, KBD_LAYOUT_ARABIC}, Case{4, KBD_LAYOUT_ENGLISH}, Case{-1, KBD_LAYOUT_ENGLISH},
                               Case{1000, KBD_LAYOUT_ENGLISH}})
    {
        SCOPED_TRACE(rkCase.iLanguage);
        EXPECT_EQ(rkCase.eLayout, DemoKeyboard::LayoutOfLanguage(rkCase.iLanguage));
    }
}

TEST_F(DemoKeyboardScreen, OpeningLoadsTheLayoutOfTheRootsLanguage)
{
    CGUIOnscreenKeyboard* pkKeyboard = m_kEnv.Find<CGUIOnscreenKeyboard>(OBJ_KEYBOARD);
    ASSERT_NE(nullptr, pkKeyboard);
    // Before any language call the keyboard holds the English layout.
    EXPECT_EQ(KBD_LAYOUT_ENGLISH, pkKeyboard->GetLayoutResource());
    EXPECT_NE(nullptr, pkKeyboard->GetLayout());
    // Each case differs from the one before it, so a layout left over from the previous opening
    // fails the check; English last leaves the root as it started.
    for (const auto& rkCase : {std::make_pair("SetArabic", KBD_LAYOUT_ARABIC),
                               std::make_pair("SetRussian", KBD_LAYOUT_RUSSIAN),
                               std::make_pair("SetGerman", KBD_LAYOUT_GERMAN),
                               std::make_pair("SetEnglish", KBD_LAYOUT_ENGLISH)})
    {
        SCOPED_TRACE(rkCase.first);
        // Only the language is set here; the layout is checked after Clean and Keyboard, because
        // the screen loads it when it is opened.
        Call(rkCase.first);
        Call("Clean");
        EXPECT_EQ(nullptr, Screen());
        // Created just before the opening, so it holds only the trace lines of this opening.
        TestSupport::CTraceCapture kTrace;
        Call("Keyboard");
        ASSERT_NE(nullptr, Screen());
        EXPECT_EQ(rkCase.second, pkKeyboard->GetLayoutResource());
        EXPECT_NE(nullptr, pkKeyboard->GetLayout());
        EXPECT_TRUE(kTrace.Contains("DEBUG: DEMO_KEYBOARD: get Password-field\n"));
        EXPECT_TRUE(kTrace.Contains("DEBUG: DEMO_TEXT:Fetching the width slider Object\n"));
        EXPECT_FALSE(kTrace.Contains("is missing"));
        EXPECT_FALSE(kTrace.Contains("ERROR:")) << ::testing::PrintToString(kTrace.m_kLines);
    }
}

TEST_F(DemoKeyboardScreen, TheCheckBoxRevealsThePasswordByItsOwnState)
{
    CGUIEditableText* pkLabel = m_pkPassword->GetLabel();
    ASSERT_NE(nullptr, pkLabel);
    EXPECT_FALSE(m_pkCheck->IsSelected());
    EXPECT_TRUE(pkLabel->IsPasswordMode()) << "the field opens masked";
    // Eight asterisks, one for each of the eight letters of the preset text checked below.
    EXPECT_EQ("********", TestSupport::ToStd(*pkLabel->GetText()));
    m_pkCheck->SetSelected(true);
    EXPECT_FALSE(pkLabel->IsPasswordMode());
    EXPECT_EQ("Ondrivel", TestSupport::ToStd(*pkLabel->GetText())) << "the preset of the dialog's file";
    m_pkCheck->SetSelected(false);
    EXPECT_TRUE(pkLabel->IsPasswordMode());
    // A tap on the box toggles it like the user does.
    const CGUIRect kBox = m_pkCheck->GetAbsRect();
    // Ten pixels in from the box's left edge, at half its height.
    m_kEnv.Tap(static_cast<int>(kBox.GetX1()) + 10, static_cast<int>(kBox.GetY1() + kBox.GetHeight() / 2));
    EXPECT_TRUE(m_pkCheck->IsSelected());
    EXPECT_FALSE(pkLabel->IsPasswordMode());
    // Leaving the screen lets the box go: it masks nothing any more.
    Call("Clean");
    // After Clean, clearing the box leaves password mode off.
    m_pkCheck->SetSelected(false);
    EXPECT_FALSE(pkLabel->IsPasswordMode());
}

TEST_F(DemoKeyboardScreen, AMissingObjectIsNamedInTheTrace)
{
    TestSupport::CTraceCapture kTrace;
    {
        // A null check box; each observer lives only inside its braces, and the trace is read
        // after the closing brace.
        ObsvShowPassword kNoBox(m_pkPassword, nullptr);
    }
    EXPECT_TRUE(kTrace.Contains("): ERROR: CHK_SHOWPASS: CheckBox is missing\n"));
    // The error names only the missing object, never the one that was given.
    EXPECT_FALSE(kTrace.Contains("EDIT_PASSWORD"));
    {
        ObsvShowPassword kNoField(nullptr, m_pkCheck);
        // Without the field a state change does nothing.
        m_pkCheck->SetSelected(!m_pkCheck->IsSelected());
    }
    EXPECT_TRUE(kTrace.Contains("): ERROR: EDIT_PASSWORD: InputField is missing\n"));
}

TEST_F(DemoKeyboardScreen, TheSliderSetsTheWidthOfBothFields)
{
    CGUIBaseSlider* pkSlider = m_kEnv.Find<CGUIBaseSlider>(TEXT_WIDTH);
    ASSERT_NE(nullptr, pkSlider);
    // The value 200 is expected to become a width of 200.0 on each field.
    pkSlider->SetValue(CGUIValue(200));
    EXPECT_FLOAT_EQ(200.0f, m_pkText->GetWidth());
    EXPECT_FLOAT_EQ(200.0f, m_pkRich->GetWidth());
}

TEST_F(DemoKeyboardScreen, EnableRichTextTogglesEachFieldsVisibility)
{
    // The dialog opens with the plain field shown and the rich one hidden.
    ASSERT_FALSE(m_pkText->IsInvisible());
    ASSERT_TRUE(m_pkRich->IsInvisible());
    Call("EnableRichText");
    EXPECT_TRUE(m_pkText->IsInvisible());
    EXPECT_FALSE(m_pkRich->IsInvisible());
    Call("EnableRichText");
    EXPECT_FALSE(m_pkText->IsInvisible());
    EXPECT_TRUE(m_pkRich->IsInvisible());
    // Both shown: both hidden, no swap.
    m_pkRich->SetInvisible(false);
    // With both fields shown, each one is toggled on its own, so both end hidden.
    Call("EnableRichText");
    EXPECT_TRUE(m_pkText->IsInvisible());
    EXPECT_TRUE(m_pkRich->IsInvisible());
}

TEST_F(DemoKeyboardScreen, RotateTextTurnsBothTextsAQuarterAndFourTimesBack)
{
    // The rich text starts at 180 and the plain one at 0, so the first call shows that the rich
    // text takes the plain text's next quarter and not its own; four calls bring the plain text
    // from 0 back to 0.
    m_pkRich->GetText()->SetRotation(CGUICommonEnums::RO_180);
    for (CGUICommonEnums::Rotation_t eExpected : {CGUICommonEnums::RO_90, CGUICommonEnums::RO_180,
                                                  CGUICommonEnums::RO_270, CGUICommonEnums::RO_0})
    {
        Call("RotateText");
        EXPECT_EQ(eExpected, m_pkText->GetText()->GetRotation());
        // The rich text follows the plain one, whatever it had.
        EXPECT_EQ(eExpected, m_pkRich->GetText()->GetRotation());
    }
}
