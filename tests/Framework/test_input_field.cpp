// Input fields: the edit control inside the borders, editing started by a
// tap, the focus and character keys and ended by the focus leaving, the
// field's keys and the clipboard (nothing of a password reaches it), the
// validator, the standard images, the frame colours and state images, and
// values from the data pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIClipboard.h"
#include "GUIDataPool.h"
#include "GUIInputField.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"

#include "GUIControlTestHelpers.h"
#include "GUITestIDs.h"
#include "test_input_support.h"

namespace
{

using TestSupport::CNotificationCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

using TestSupport::Handle;

/// Adds "0" until the text has four characters.
class CPadValidator : public CGUIValidator
{
public:
    // Counting live instances lets the tests see when the field deletes a validator: one it
    // replaces, and its own when the field itself goes away.
    CPadValidator() { ++ms_iAlive; }
    ~CPadValidator() override { --ms_iAlive; }
    // Each text asked about is recorded in m_kSeen, so a test can tell whether the real text or
    // the masked one was checked; a text counts as valid from four characters on.
    bool IsValid(const Zov_String& kText) override
    {
        m_kSeen.push_back(ToStd(kText));
        return kText.GetLength() >= 4;
    }
    // "ab" becomes "ab00"; a text with four or more characters is left as it is.
    void MakeValid(Zov_String& kText) override
    {
        while (kText.GetLength() < 4) kText += Zov_String("0");
    }
    std::vector<std::string> m_kSeen;
    // Shared by all instances, so it must be back at its start value once every validator of a
    // test is gone.
    static inline int ms_iAlive = 0;
};

// NewField, m_kEnv, Rect, Selection, Clipped and the image and drawing records used below all come
// from the shared fixture.
class InputFieldTest : public TestSupport::CInputFieldFixture
{
};

TEST_F(InputFieldTest, TheEditControlKeepsItsBordersAndNeverANegativeSize)
{
    // NewField without geometry makes a 100 x 30 field at (20, 20) on the root, which the taps and
    // frame positions below rely on.
    CGUIBaseInputField* pkField = NewField("abc");
    ASSERT_NE(pkField->GetEdit(), nullptr);
    EXPECT_EQ(pkField->GetChild(0), pkField->GetEdit());
    // With the default border of 2 on every side, the 100 x 30 field gives the edit control 100 -
    // 2 - 2 = 96 by 30 - 2 - 2 = 26, placed at (2, 2).
    EXPECT_EQ(Rect(*pkField->GetEdit()), "2 2 96 26");
    pkField->SetBorderWidths(5, 10, 3, 4);
    // The arguments are left, right, top and bottom, as the getters below confirm: width 100 - 5 -
    // 10 = 85, height 30 - 3 - 4 = 23, origin (5, 3).
    EXPECT_EQ(Rect(*pkField->GetEdit()), "5 3 85 23");
    EXPECT_EQ(TestSupport::Call("", pkField->GetBorderWidthLeft(), pkField->GetBorderWidthRight(),
                                pkField->GetBorderWidthTop(), pkField->GetBorderWidthBottom()),
              " 5 10 3 4");
    pkField->SetWidth(120);
    pkField->SetHeight(40);
    // A new size refits the edit control with the same borders: 120 - 15 = 105 and 40 - 7 = 33.
    EXPECT_EQ(Rect(*pkField->GetEdit()), "5 3 105 33");

    CGUIBaseInputField* pkTiny = NewField("", 0, 0, 3, 3);
    // A 3 x 3 field minus 2 + 2 would give -1; the size is clamped at 0 instead.
    EXPECT_EQ(Rect(*pkTiny->GetEdit()), "2 2 0 0");
    pkTiny->SetBorderWidths(50, 60, 1, 1);
    // The origin follows the left border even outside the field, while 3 - 50 - 60 is clamped to a
    // width of 0; the height is 3 - 1 - 1 = 1.
    EXPECT_EQ(Rect(*pkTiny->GetEdit()), "50 1 0 1");
    pkTiny->SetWidth(1);
    // Shrinking further keeps the width at 0 rather than going negative.
    EXPECT_EQ(pkTiny->GetEdit()->GetWidth(), 0.0f);
}

TEST_F(InputFieldTest, ATapStartsEditingAndTheFocusLeavingEndsIt)
{
    // The other object comes first: the main loop's first step focusses it.
    CGUIObject* pkOther = new CGUIObject(&m_kEnv.Root(), 200, 20, 50, 30, Handle(4));
    pkOther->SetFocussable(true);
    CGUIBaseInputField* pkField = NewField("abc");
    CNotificationCapture kStarted, kFinished;
    pkField->AddInputStartedObserver(&kStarted);
    pkField->AddInputFinishedObserver(&kFinished);
    CGUIEdit* pkEdit = pkField->GetEdit();
    // While idle the edit control lets taps through and cannot take the focus, so a tap reaches
    // the field itself.
    EXPECT_TRUE(pkEdit->IsClickThrough());
    EXPECT_FALSE(pkEdit->IsFocussable());

    // (70, 35) lies inside the field, which spans 20..120 by 20..50.
    m_kEnv.Click(70, 35);
    EXPECT_TRUE(pkEdit->IsFocussed());
    EXPECT_FALSE(pkEdit->IsClickThrough());
    EXPECT_EQ(Selection(*pkField), "0..3") << "the whole text is selected";
    // The started notification carries the text held when editing begins, and the field is the
    // sender.
    EXPECT_EQ(kStarted.ValueTexts(), std::vector<std::string>{"abc@0,0"});
    ASSERT_EQ(kStarted.m_kValues.size(), 1u);
    EXPECT_EQ(kStarted.m_kValues[0].pkSender, pkField);

    // Typed keys reach the edit control: the selection is replaced.
    m_kEnv.Feed(TestSupport::Key(ET_KEYDOWN, GK_X, 'x'));
    // The key-down is followed by its character event; 'x' replaces the selected "abc" and 'y' is
    // appended after it.
    m_kEnv.Feed(TestSupport::Key(ET_CHAR, GK_X, 'x'));
    m_kEnv.Feed(TestSupport::Key(ET_CHAR, GK_Y, 'y'));
    EXPECT_EQ(ToStd(pkField->GetText()), "xy");
    // No finished notification while the edit control keeps the focus, and no second started one.
    EXPECT_TRUE(kFinished.m_kValues.empty());
    EXPECT_EQ(kStarted.m_kValues.size(), 1u);

    // Time passes between the two taps before the tap on the other object.
    m_kEnv.Advance(1000);
    // (220, 35) hits the other object at 200..250, which takes the focus and so ends the editing.
    m_kEnv.Click(220, 35);
    EXPECT_TRUE(pkOther->IsFocussed());
    EXPECT_EQ(kFinished.ValueTexts(), std::vector<std::string>{"xy@0,0"});
    EXPECT_TRUE(pkEdit->IsClickThrough());
    EXPECT_FALSE(pkEdit->IsFocussable());
    // Ending the edit also clears the selection of the label.
    EXPECT_FALSE(pkField->GetLabel()->HasSelection());

    // A character key starts editing again; the key travels on.
    pkField->RemoveInputStartedObserver(&kStarted);
    CNotificationCapture kStartedAgain;
    pkField->AddInputStartedObserver(&kStartedAgain);
    // Returning false leaves the key unconsumed, so it travels on to the edit control that now has
    // the focus, with "xy" wholly selected.
    EXPECT_FALSE(pkField->DoKeyDown(GK_A, 0));
    EXPECT_TRUE(pkEdit->IsFocussed());
    EXPECT_EQ(Selection(*pkField), "0..2");
    EXPECT_EQ(kStartedAgain.ValueTexts(), std::vector<std::string>{"xy@0,0"});
    EXPECT_EQ(kStarted.m_kValues.size(), 1u);
}

TEST_F(InputFieldTest, TheFieldsKeys)
{
    CGUIBaseInputField* pkField = NewField("abc");
    // Without an action command the action key is not consumed.
    EXPECT_FALSE(pkField->DoKeyDown(GK_ACTION, 0)) << "no action command";
    NSmartPtr::SharedPtr<TestSupport::CCountingCommand> pkCommand = TestSupport::CCountingCommand::Make();
    pkField->SetActionCommand(CGUICommandPtr(pkCommand.RawPtr()));
    EXPECT_TRUE(pkField->DoKeyDown(GK_ACTION, 0));
    // The command's count is checked only after an idle pass of the environment.
    m_kEnv.Idle();
    EXPECT_EQ(pkCommand->m_uiDone, 1u);

    // Delete is consumed, yet while not editing the text stays unchanged.
    EXPECT_TRUE(pkField->DoKeyDown(GK_DELETE, 0));
    EXPECT_EQ(ToStd(pkField->GetText()), "abc");
    EXPECT_TRUE(pkField->DoKeyDown(GK_SELECT_ALL, 0));
    EXPECT_EQ(Selection(*pkField), "0..3");
    // F1 is not consumed on key-down but is consumed on key-up.
    EXPECT_FALSE(pkField->DoKeyDown(GK_F1, 0));
    EXPECT_TRUE(pkField->DoKeyUp(GK_F1, 0));

    // Without edit control: an empty text, taps and most keys ignored.
    CGUIEdit* pkEdit = pkField->GetEdit();
    // The field no longer holds the edit control, so the test deletes it itself.
    pkField->RemoveObject(pkEdit);
    delete pkEdit;
    EXPECT_EQ(pkField->GetEdit(), nullptr);
    EXPECT_EQ(ToStd(pkField->GetText()), "");
    EXPECT_FALSE(pkField->DoKeyDown(GK_DELETE, 0));
    EXPECT_FALSE(pkField->DoKeyDown(GK_PASTE, 0));
    EXPECT_FALSE(pkField->DoButtonDown(50, 30));
    // StartEditing and SetText are called without an edit control; the test only needs them to
    // return.
    pkField->StartEditing();
    pkField->SetText(FromUTF8("x"));
}

TEST_F(InputFieldTest, CutCopyAndPasteGoThroughTheClipboard)
{
    CGUIBaseInputField* pkField = NewField("abc");
    // Starting the edit selects the whole text, so the cut takes all of "abc".
    pkField->StartEditing();
    EXPECT_TRUE(pkField->DoKeyDown(GK_CUT, 0));
    EXPECT_EQ(ToStd(pkField->GetText()), "");
    EXPECT_EQ(Clipped(), "abc");

    EXPECT_TRUE(pkField->DoKeyDown(GK_PASTE, 0));
    EXPECT_EQ(ToStd(pkField->GetText()), "abc");

    CGUIEditableText* pkLabel = pkField->GetLabel();
    // Cursor at 1 and the selection extended to 2 select just "b".
    pkLabel->SetCursorPosition(1, 0);
    pkLabel->ExtendSelection(2, 0);
    EXPECT_TRUE(pkField->DoKeyDown(GK_COPY, 0));
    EXPECT_EQ(Clipped(), "b");
    pkLabel->ResetSelection();
    // With an empty selection copy and cut are still consumed but change neither the clipboard nor
    // the text.
    EXPECT_TRUE(pkField->DoKeyDown(GK_COPY, 0));
    EXPECT_TRUE(pkField->DoKeyDown(GK_CUT, 0));
    EXPECT_EQ(Clipped(), "b") << "an empty selection leaves the clipboard";
    EXPECT_EQ(ToStd(pkField->GetText()), "abc");

    // Pasted text obeys the accepted set and holds no control characters.
    CGUIBaseInputField* pkDigits = new CGUIBaseInputField(&m_kEnv.Root(), 20, 60, 100, 30, FromUTF8(""),
                                                          CGUIEdit::AC_DIGITS, Handle(5));
    // Letters and the line break are dropped from "a1b2\n3", leaving "123"; the field pastes
    // without editing having been started.
    Clipboard().PutString(FromUTF8("a1b2\n3"));
    EXPECT_TRUE(pkDigits->DoKeyDown(GK_PASTE, 0));
    EXPECT_EQ(ToStd(pkDigits->GetText()), "123");
}

TEST_F(InputFieldTest, APasswordNeverReachesTheClipboardButPasteWorks)
{
    CGUIBaseInputField* pkField = NewField("");
    pkField->GetLabel()->SetPasswordMode(true);
    pkField->SetText(FromUTF8("secret"));
    // The label shows one star for each of the six characters.
    EXPECT_EQ(ToStd(*pkField->GetLabel()->GetText()), "******");
    EXPECT_EQ(ToStd(pkField->GetText()), "secret") << "the application learns the real text";
    // The clipboard is preset so that any write to it would show.
    Clipboard().PutString(FromUTF8("keep"));
    pkField->StartEditing();
    EXPECT_TRUE(pkField->DoKeyDown(GK_COPY, 0));
    EXPECT_EQ(Clipped(), "keep");
    EXPECT_TRUE(pkField->DoKeyDown(GK_CUT, 0));
    EXPECT_EQ(Clipped(), "keep");
    EXPECT_EQ(ToStd(pkField->GetText()), "secret");
    // Paste still works and replaces the whole selected password with "keep".
    EXPECT_TRUE(pkField->DoKeyDown(GK_PASTE, 0));
    EXPECT_EQ(ToStd(pkField->GetText()), "keep");
}

TEST_F(InputFieldTest, TheValidatorCorrectsBeforeTheFinishedObserversHear)
{
    CGUIBaseInputField* pkField = NewField("ab");
    pkField->GetLabel()->SetPasswordMode(true);
    CPadValidator* pkValidator = new CPadValidator();
    // The first validator is deleted when the second replaces it, so only one stays alive.
    pkField->SetValidator(new CPadValidator());
    pkField->SetValidator(pkValidator);
    EXPECT_EQ(CPadValidator::ms_iAlive, 1) << "the replaced validator is deleted";
    // Setting the same validator again must not delete it.
    pkField->SetValidator(pkValidator);
    EXPECT_EQ(CPadValidator::ms_iAlive, 1);

    CNotificationCapture kFinished, kConnector;
    pkField->AddInputFinishedObserver(&kFinished);
    pkField->AddValueObserver(&kConnector);
    pkField->StartEditing();
    // Taking the focus away ends editing, which runs the validator before the finished observers
    // hear.
    m_kEnv.Handler().SetFocussedObject(nullptr);
    EXPECT_EQ(pkValidator->m_kSeen, std::vector<std::string>{"ab"}) << "the real text is validated";
    // MakeValid turns "ab" into "ab00" before the notification goes out.
    EXPECT_EQ(kFinished.ValueTexts(), std::vector<std::string>{"ab00@0,0"});
    EXPECT_EQ(ToStd(pkField->GetText()), "ab00");
    EXPECT_EQ(kConnector.ValueTexts(), std::vector<std::string>{"ab00@0,0"}) << "the data pool gets the real text";
    // The observer is removed before the field is destroyed along with the root's children.
    pkField->RemoveValueObserver(&kConnector);

    m_kEnv.Root().RemoveAllChildren();
    // Destroying the field deletes the validator it owns.
    EXPECT_EQ(CPadValidator::ms_iAlive, 0);
}

TEST_F(InputFieldTest, ATypedPasswordSurvivesTheDataPoolsRoundTrip)
{
    constexpr DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(1);
    const auto PoolText = [] {
        CGUIValue kValue;
        CGUIDataPool::Get(eEntry, kValue, 0, 0);
        return ToStd(kValue.ToString());
    };
    // The entry starts empty, and an idle pass delivers it before the field is bound.
    CGUIDataPool::Set(eEntry, CGUIValue(FromUTF8(""), CGUIValue::ZOV_STRING));
    m_kEnv.Idle();
    CGUIObject* pkOther = new CGUIObject(&m_kEnv.Root(), 200, 20, 50, 30, Handle(4));
    pkOther->SetFocussable(true);
    CGUIBaseInputField* pkField = NewField("");
    pkField->GetLabel()->SetPasswordMode(true);
    // The field is bound to the pool entry and receives its value when the pool delivers.
    CGUIDataPool::Register(eEntry, pkField);

    m_kEnv.Click(70, 35);
    ASSERT_TRUE(pkField->GetEdit()->IsFocussed());
    // Each character is sent with the same key code; only the character value differs.
    for (char c : std::string("sec")) m_kEnv.Feed(TestSupport::Key(ET_CHAR, GK_A, static_cast<unsigned int>(c)));
    m_kEnv.Click(220, 35);
    ASSERT_TRUE(pkOther->IsFocussed());
    // The pool delivers the entry to every bound object, this field among them.
    m_kEnv.Idle();
    // After two idle passes no notification may still be pending.
    m_kEnv.Idle();
    EXPECT_EQ(0u, CGUIDataPool::GetNumberOfPendingNotifications());
    EXPECT_EQ(ToStd(*pkField->GetLabel()->GetText()), "***");
    EXPECT_EQ(ToStd(*pkField->GetLabel()->GetPassword()), "sec") << "the typed password is kept";
    EXPECT_EQ(ToStd(pkField->GetText()), "sec");
    EXPECT_EQ(PoolText(), "sec");

    // A value the application puts into the pool is the new password.
    CGUIDataPool::Set(eEntry, CGUIValue(FromUTF8("new1"), CGUIValue::ZOV_STRING));
    m_kEnv.Idle();
    EXPECT_EQ(ToStd(*pkField->GetLabel()->GetText()), "****");
    EXPECT_EQ(ToStd(pkField->GetText()), "new1");
    EXPECT_EQ(PoolText(), "new1");
}

TEST_F(InputFieldTest, StandardImagesComeWithBordersOf10)
{
    for (bool bStandard : {true, false})
    {
        SCOPED_TRACE(bStandard ? "standard images" : "none");
        // The global property decides at construction whether the field requests the standard
        // images.
        Properties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, bStandard);
        std::unique_ptr<CGUIInputField> pkField(
            new CGUIInputField(nullptr, 0, 0, 100, 40, FromUTF8("x"), CGUIEdit::AC_ALL, Handle(6)));
        // With standard images each of the four is requested once; without them, none.
        EXPECT_EQ(ImageRequests(),
                  bStandard ? "image -40:1 image -39:1 image -38:1 image -37:1" : "");
        // Standard images bring borders of 10: 100 - 20 = 80 and 40 - 20 = 20; otherwise the
        // default 2 gives 96 x 36.
        EXPECT_EQ(Rect(*pkField->GetEdit()), bStandard ? "10 10 80 20" : "2 2 96 36");
        const CGUINinePatch& rkPatch = pkField->GetNinePatch();
        EXPECT_EQ(TestSupport::Call("", rkPatch.GetTop(), rkPatch.GetBottom(), rkPatch.GetLeft(), rkPatch.GetRight()),
                  " 10 10 10 10");
    }
    // Both fields are destroyed by now, so no resource may remain requested.
    EXPECT_NO_RESOURCE_REQUESTS();

    // A copy holds the images once more and an edit control of its own.
    Properties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    CGUIInputField kField(nullptr, 0, 0, 100, 40, FromUTF8("x"), CGUIEdit::AC_ALL, Handle(6));
    kField.SetBorderWidths(4, 4, 4, 4);
    {
        CGUIInputField kCopy(kField);
        // The copy's requests raise each image's count from 1 to 2.
        EXPECT_EQ(ImageRequests(), "image -40:2 image -39:2 image -38:2 image -37:2");
        ASSERT_NE(kCopy.GetEdit(), kField.GetEdit());
        EXPECT_EQ(ToStd(kCopy.GetText()), "x");
        // The copy keeps the borders of 4: 100 - 8 = 92 and 40 - 8 = 32.
        EXPECT_EQ(Rect(*kCopy.GetEdit()), "4 4 92 32");
    }
    // Destroying the copy drops each count back to 1.
    EXPECT_EQ(ImageRequests(), "image -40:1 image -39:1 image -38:1 image -37:1");
}

TEST_F(InputFieldTest, TheFrameAndTheImagesFollowTheState)
{
    CGUIBaseInputField* pkBase = NewField("");
    // Draws the field and returns only the filled rectangles recorded in that draw.
    auto fnFills = [&]() {
        Gfx().ClearRecords();
        pkBase->DoDraw();
        return Gfx().StyledStartingWith("FilledRect");
    };
    // The outer rectangle covers the field at 20..120 by 20..50, and the inner one lies one pixel
    // inside it.
    const std::string kOuter = "FilledRect 20 20 120 50 255 ";
    const std::string kInner = "FilledRect 21 21 119 49 255 ";
    std::vector<std::string> kFills = fnFills();
    ASSERT_EQ(kFills.size(), 2u);
    // Idle: a grey frame around a white inner area.
    EXPECT_NE(kFills[0].find("color=0xFFADADAD"), std::string::npos) << kFills[0];
    EXPECT_EQ(kFills[0].compare(0, kOuter.size(), kOuter), 0) << kFills[0];
    EXPECT_NE(kFills[1].find("color=0xFFFFFFFF"), std::string::npos) << kFills[1];
    EXPECT_EQ(kFills[1].compare(0, kInner.size(), kInner), 0) << kFills[1];
    m_kEnv.Handler().SetHighlightedObject(pkBase);
    kFills = fnFills();
    // Highlighting changes only the frame colour.
    EXPECT_NE(kFills[0].find("color=0xFFDFDFDF"), std::string::npos) << kFills[0];
    m_kEnv.Handler().SetHighlightedObject(nullptr);
    pkBase->SetGrayedOut(true);
    kFills = fnFills();
    // Greying out changes the inner fill.
    EXPECT_NE(kFills[1].find("color=0xFF999999"), std::string::npos) << kFills[1];

    CGUIInputField* pkField =
        new CGUIInputField(&m_kEnv.Root(), 20, 100, 100, 40, FromUTF8("x"), CGUIEdit::AC_ALL, Handle(7));
    m_kEnv.Layout();
    auto fnImage = [&]() {
        Gfx().ClearRecords();
        pkField->DoDraw();
        const std::vector<std::string> kBlits = Gfx().CallsStartingWith("Blit ");
        // The number after "Blit " is the image that was drawn, or 0 when nothing was blitted.
        return kBlits.empty() ? 0 : std::stoi(kBlits[0].substr(5));
    };
    EXPECT_EQ(fnImage(), -40);
    m_kEnv.Handler().SetHighlightedObject(pkField);
    EXPECT_EQ(fnImage(), -39);
    pkField->StartEditing();
    EXPECT_EQ(fnImage(), -40) << "highlighted while editing shows the normal image";
    m_kEnv.Handler().SetFocussedObject(nullptr);
    m_kEnv.Handler().SetHighlightedObject(nullptr);
    pkField->SetGrayedOut(true);
    // Grayed out, neither highlighted nor focussed, it shows the grayed-out image.
    EXPECT_EQ(fnImage(), -37);
    // A field whose edit control is gone keeps the focus itself.
    pkField->SetGrayedOut(false);
    CGUIEdit* pkEdit = pkField->GetEdit();
    pkField->RemoveObject(pkEdit);
    delete pkEdit;
    // With no edit control the field itself takes the focus and draws the focussed image.
    m_kEnv.Handler().SetFocussedObject(pkField);
    EXPECT_EQ(fnImage(), -38);
    pkField->SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    EXPECT_EQ(fnImage(), 0) << "no image, nothing drawn";
}

TEST_F(InputFieldTest, AValueIsShownAndHandedToTheConnector)
{
    CGUIBaseInputField* pkField = NewField("abc");
    // The maximum length of 4 cuts the shown text, not the value.
    pkField->GetEdit()->SetMaxLength(4);
    CNotificationCapture kConnector;
    pkField->AddValueObserver(&kConnector);
    // The field shows "1234", yet the connector hears the full value "123456" from this field.
    EXPECT_TRUE(pkField->SetValue(CGUIValue(123456)));
    EXPECT_EQ(ToStd(pkField->GetText()), "1234");
    ASSERT_EQ(kConnector.m_kValues.size(), 1u);
    EXPECT_EQ(ToStd(kConnector.m_kValues[0].kValue.ToString()), "123456");
    EXPECT_EQ(kConnector.m_kValues[0].pkSender, pkField);
    pkField->RemoveValueObserver(&kConnector);
}

} // namespace
