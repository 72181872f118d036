// Streams of the editable text: round trips through the XML and binary
// streams, the fields written, fixtures of class versions 2 to 4, refused
// versions, streams cut after every element, and a password-mode text that
// writes its real text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GUIEditableText.h"
#include "GUIStandardFactory.h"

#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_editable_text_support.h"

namespace
{

using TestSupport::CEditProbe;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::LoadText;
using TestSupport::ReadXML;
using TestSupport::ToStd;
using TestSupport::WriteXML;
using TestSupport::WrittenXML;

class EditableTextStreamTest : public TestSupport::CTextTestBase
{
protected:
    void SetUp() override
    {
        CTextTestBase::SetUp();
        // The base set-up runs first, then a standard factory is registered with the component
        // manager's factory manager; this happens before every test, so each test's loaders can
        // use it.
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }

    /// The text object's part (from its "ClassVersion") of a text "hello",
    /// turned by 180 degrees, wrapping or not.
    static std::string TextPartXML(bool bSingleLine)
    {
        // A bare text with no containing object at (3, 4). Only its fields are written below, so
        // it never needs a parent.
        CGUIText kText(nullptr, FromUTF8("hello"), 3.0f, 4.0f, bSingleLine);
        kText.SetRotation(CGUICommonEnums::RO_180);
        kText.SetTextWidth(30.0f);
        kText.SetFont(TestSupport::TextFont(2));
        // Writing with false leaves out the class ID and outer tags, so the result begins at the
        // text's own ClassVersion and can be spliced into a hand-built element.
        return WrittenXML([&]() { kText.WriteToStream(false); });
    }
    /// An editable text element of an older class version.
    static std::string VersionXML(unsigned int v, bool bSingleLine = true, const char* pcMode = "true",
                                  const char* pcMask = "#")
    {
        // The editable text's own four fields. The mode and the mask come from the arguments, so
        // callers can give an unknown mode or a mask of several characters.
        const std::string kOwn = std::string("<CursorWidth>2</CursorWidth>\n<SelectionColor>0xFF0000AA</SelectionColor>\n"
                                             "<PasswordMode>") +
                                 pcMode + "</PasswordMode>\n<PasswordCharacter>" + pcMask + "</PasswordCharacter>\n";
        std::string k = "<GUIEditableText>\n<TextTypeID>-1</TextTypeID>\n<ClassVersion>" + std::to_string(v) +
                        "</ClassVersion>\n";
        // Version 2 puts its own fields before the text part, with no inner element. Versions 3
        // and later put the text part first and wrap their own fields in a nested GUIEditableText
        // element. For example, v = 3 gives the header, the text part, then
        // "<GUIEditableText>\n<CursorWidth>2…</GUIEditableText>\n", then the closing tag.
        if (v == 2)
        {
            k += kOwn + TextPartXML(bSingleLine);
        }
        else
        {
            k += TextPartXML(bSingleLine) + "<GUIEditableText>\n" + kOwn + "</GUIEditableText>\n";
        }
        return k + "</GUIEditableText>\n";
    }
};

// rkA is the original and rkB the loaded copy. The loaded rotation is checked against RO_0 rather
// than against rkA, so an original turned in any way still passes.
void ExpectSameEditable(const CGUIEditableText& rkA, const CGUIEditableText& rkB)
{
    EXPECT_EQ(ToStd(*rkA.GetText()), ToStd(*rkB.GetText()));
    EXPECT_EQ(rkA.IsTextSingleLine(), rkB.IsTextSingleLine());
    EXPECT_EQ(rkA.GetFont(), rkB.GetFont());
    EXPECT_EQ(rkA.GetCursorWidth(), rkB.GetCursorWidth());
    EXPECT_EQ(rkA.GetColorProperty(CGUIEditableText::INDEX_COLOR_SELECTION).eType,
              rkB.GetColorProperty(CGUIEditableText::INDEX_COLOR_SELECTION).eType);
    EXPECT_EQ(rkA.GetSelectionColor(), rkB.GetSelectionColor());
    EXPECT_EQ(rkA.IsPasswordMode(), rkB.IsPasswordMode());
    EXPECT_EQ(ToStd(rkA.GetPasswordCharacter()), ToStd(rkB.GetPasswordCharacter()));
    EXPECT_EQ(rkB.GetRotation(), CGUICommonEnums::RO_0);
    EXPECT_EQ(rkB.GetLastCursorPos(), rkA.GetLastCursorPos());
}

TEST_F(EditableTextStreamTest, RoundTripsThroughEveryForm)
{
    // Single lines without containing object: their area is their text's,
    // as that of the texts loaded.
    CGUIEditableText kSingle(nullptr, FromUTF8("single line"), 2, 3, 0, false);
    // The cursor width is set before the font so that the new measurement, taken when the font is
    // set, includes it.
    kSingle.SetCursorWidth(2.5f);
    kSingle.SetFont(TestSupport::TextFont(2)); // measures again, with the new cursor
    kSingle.SetSelectionColor(0x80FF0011u);
    // Each form (XML and binary) writes kSingle, loads a new object through LoadText, and compares
    // the two with ExpectSameEditable.
    TestSupport::RoundTripAllForms(kSingle, &LoadText<CGUIEditableText>, &ExpectSameEditable);

    // A wrapping text inside the fixture's object, at width 64, with the default highlight colour
    // as its selection colour and "+" as its mask.
    CGUIEditableText kWrapped(&Object(), FromUTF8("a text on three lines"), 0, 0, 64.0f, true);
    kWrapped.SetSelectionColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    Zov_String kMask = FromUTF8("+");
    kWrapped.SetPasswordCharacter(kMask);
    TestSupport::RoundTripAllForms(kWrapped, &LoadText<CGUIEditableText>,
                                   [](const CGUIEditableText& rkA, const CGUIEditableText& rkB) {
                                       ExpectSameEditable(rkA, rkB);
                                       EXPECT_EQ(rkB.GetTextWidth(), 64.0f);
                                       // The loaded text keeps its width of 64 and wraps into the
                                       // same four lines. GetNumberOfLines is not const, which is
                                       // why the const_cast is needed.
                                       EXPECT_EQ(const_cast<CGUIEditableText&>(rkB).GetNumberOfLines(), 4u);
                                   });

    // A password-mode text writes its real text: text, mode and mask survive.
    CGUIEditableText kSecret(nullptr, FromUTF8(""), 0, 0, 0, false);
    // Password mode is switched on before the insert, so the seven inserted characters are stored
    // as the password and shown as seven mask characters.
    kSecret.SetPasswordMode(true);
    kSecret.Insert(FromUTF8("hunter2"));
    TestSupport::RoundTripAllForms(kSecret, &LoadText<CGUIEditableText>,
                                   [](const CGUIEditableText&, const CGUIEditableText& rkB) {
                                       EXPECT_TRUE(rkB.IsPasswordMode());
                                       EXPECT_EQ(ToStd(*rkB.GetText()), "*******");
                                       EXPECT_EQ(ToStd(*rkB.GetPassword()), "hunter2");
                                   });
    // The source object is still masked after being written: writing the real text does not leave
    // it showing the password.
    EXPECT_EQ(ToStd(*kSecret.GetPassword()), "hunter2");
    EXPECT_EQ(ToStd(*kSecret.GetText()), "*******");
}

TEST_F(EditableTextStreamTest, WrittenFields)
{
    CGUIEditableText kText(&Object(), FromUTF8("abc"), 0, 0, 0, false);
    kText.SetSelectionColor(0xFF0000AAu);
    const std::string kXML = WriteXML(kText);
    // The header must stand at position 0. The editable text's version 5 comes first, then the
    // text part's version 7.
    EXPECT_EQ(kXML.find("<GUIEditableText>\n<TextTypeID>-1</TextTypeID>\n<ClassVersion>5</ClassVersion>\n"
                        "<ClassVersion>7</ClassVersion>\n"),
              0u)
        << kXML;
    // The text part ends with TextID and Text, and the editable text's own nested element follows
    // it. Defaults are cursor width 1.000000, mode false and mask "*". The colour is written as
    // lower-case hex.
    EXPECT_NE(kXML.find("<TextID>-1</TextID>\n<Text>abc</Text>\n<GUIEditableText>\n<CursorWidth>1.000000</CursorWidth>\n"
                        "<SelectionColor>0xff0000aa</SelectionColor>\n<PasswordMode>false</PasswordMode>\n"
                        "<PasswordCharacter>*</PasswordCharacter>\n</GUIEditableText>\n</GUIEditableText>\n"),
              std::string::npos)
        << kXML;

    // Written inside a control's fields: no class ID, no outer tags.
    const std::string kInner = WrittenXML([&]() { kText.WriteToStream(false); });
    // The inner form starts directly with both ClassVersions, with no TextTypeID.
    EXPECT_EQ(kInner.find("<ClassVersion>5</ClassVersion>\n<ClassVersion>7</ClassVersion>\n"), 0u) << kInner;

    // In password mode the real text is written, never the mask; the text
    // shown, the cursor and the selection are back after the writing.
    kText.SetPasswordMode(true);
    kText.SetCursorPosition(1, 0);
    kText.ExtendSelection(3, 0);
    const std::string kSecret = WriteXML(kText);
    EXPECT_NE(kSecret.find("<Text>abc</Text>"), std::string::npos) << kSecret;
    // No run of three mask characters may appear anywhere in the output.
    EXPECT_EQ(kSecret.find("***"), std::string::npos) << kSecret;
    EXPECT_NE(kSecret.find("<PasswordMode>true</PasswordMode>"), std::string::npos) << kSecret;
    EXPECT_EQ(ToStd(*kText.GetText()), "***");
    EXPECT_EQ(ToStd(*kText.GetPassword()), "abc");
    EXPECT_EQ(kText.GetCursorPosition().m_uiCharIndex, 3u);
    EXPECT_EQ(kText.GetSelectionStart().m_uiCharIndex, 1u);
    EXPECT_EQ(kText.GetSelectionEnd().m_uiCharIndex, 3u);
}

TEST_F(EditableTextStreamTest, ClassVersionsTwoToFour)
{
    // Every old version accepted by the reader loads to the same state. Version 5 is the one
    // written, as WrittenFields shows.
    for (unsigned int v = 2; v <= 4; ++v)
    {
        SCOPED_TRACE(::testing::Message() << "version " << v);
        CTraceCapture kTrace;
        std::unique_ptr<CGUIEditableText> pkText =
            ReadXML(VersionXML(v, true, "true", "#+"), &LoadText<CGUIEditableText>);
        ASSERT_NE(pkText, nullptr);
        EXPECT_EQ(pkText->GetCursorWidth(), 2.0f);
        EXPECT_EQ(pkText->GetSelectionColor(), 0xFF0000AAu);
        EXPECT_EQ(pkText->GetColorProperty(CGUIEditableText::INDEX_COLOR_SELECTION).eType, CT_COLOR);
        EXPECT_TRUE(pkText->IsPasswordMode());
        // The mask is cut to one character; the text read is shown masked.
        EXPECT_EQ(ToStd(pkText->GetPasswordCharacter()), "#");
        EXPECT_TRUE(kTrace.Contains("password obfuscation string is truncated to one character"));
        // "hello" has five characters, so it is shown as five copies of the one-character mask.
        EXPECT_EQ(ToStd(*pkText->GetText()), "#####");
        EXPECT_EQ(ToStd(*pkText->GetPassword()), "hello");
        // The text part was written with a rotation of 180 degrees, yet the loaded editable text
        // has RO_0.
        EXPECT_EQ(pkText->GetRotation(), CGUICommonEnums::RO_0);
        EXPECT_EQ(pkText->GetFont(), TestSupport::TextFont(2));
        EXPECT_EQ(pkText->GetLastCursorPos(), CGUIEditableText::CursorPos_t(5, 0));
    }
    // A wrapping text of an old version wraps at the width it had.
    std::unique_ptr<CGUIEditableText> pkWrapped =
        ReadXML(VersionXML(3, false, "false"), &LoadText<CGUIEditableText>);
    ASSERT_NE(pkWrapped, nullptr);
    EXPECT_FALSE(pkWrapped->IsTextSingleLine());
    // At the width of 30 from TextPartXML, the line breaks after three characters: "hel" and "lo".
    EXPECT_EQ(ToStd(pkWrapped->GetStrOfLine(0)), "hel");
    EXPECT_EQ(ToStd(pkWrapped->GetStrOfLine(1)), "lo");
    // The font named in the stream is requested exactly once while loading.
    EXPECT_EQ(Resources().GetFontRequestCount(TestSupport::TextFont(2)), 1);
}

TEST_F(EditableTextStreamTest, RefusedVersionsAndCutStreams)
{
    // Version 1 lies below and version 6 above the accepted range of 2 to 5. Each must be refused
    // with the matching trace.
    TestSupport::ExpectVersionRefused(VersionXML(1), &LoadText<CGUIEditableText>,
                                      TestSupport::VersionRefusedTrace("GUIEditableText", 5, 1, 2));
    TestSupport::ExpectVersionRefused(VersionXML(6), &LoadText<CGUIEditableText>,
                                      TestSupport::VersionRefusedTrace("GUIEditableText", 5, 6, 2));

    CGUIEditableText kText(&Object(), FromUTF8("cut me"), 0, 0, 50.0f, true);
    kText.SetSelectionColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
    kText.SetFont(TestSupport::TextFont(2));
    // A wrapping text with a font and a property colour, so that every cut point falls inside a
    // non-trivial field.
    TestSupport::CutObjectAfterEveryElement(kText, &LoadText<CGUIEditableText>);

    // An unknown selection colour property refuses the text, nothing held.
    std::string kBad = WriteXML(kText);
    const std::string kProperty = "<SelectionColor>";
    const size_t tAt = kBad.find(kProperty);
    ASSERT_NE(tAt, std::string::npos);
    // Only the value between the tags is replaced. The start is tAt plus the 16 characters of
    // "<SelectionColor>", and the length runs up to "</SelectionColor>".
    kBad.replace(tAt + kProperty.size(), kBad.find("</SelectionColor>") - tAt - kProperty.size(), "-999");
    const std::string kBefore = TestSupport::RequestCounts();
    EXPECT_THROW(ReadXML(kBad, &LoadText<CGUIEditableText>), CGUIException);
    // The request counts are unchanged after the exception, so the failed load keeps no resource
    // request.
    EXPECT_EQ(TestSupport::RequestCounts(), kBefore);
}

TEST_F(EditableTextStreamTest, ReadingIntoAnExistingTextReplacesItsPassword)
{
    CEditProbe kText(&Object(), FromUTF8(""), 0, 0, 0, false);
    kText.SetPasswordMode(true);
    kText.Insert(FromUTF8("secret"));
    // The lambda mimics a loader by hand: it drops the element tag, reads the type ID, then reads
    // into the existing object instead of creating a new one.
    ReadXML(VersionXML(4, true, "false"), [&kText]() {
        CGUIStreamReader::GetInstance().DeleteCommentTag(CGUIEditableText::XMLTAG_EDITABLETEXT);
        (void)CGUIStreamReader::GetInstance().ReadInt(CGUIText::XMLTAG_TEXTTYPEID);
        kText.ReadFromStream();
        return true;
    });
    EXPECT_FALSE(kText.IsPasswordMode());
    EXPECT_EQ(kText.Text(), "hello");
    EXPECT_EQ(kText.Password(), "hello");
    // The width list is rebuilt for "hello": six entries for five characters. The old
    // six-character password leaves nothing behind.
    EXPECT_EQ(kText.Widths().size(), 6u);
    // Every cursor iterator must point into the new width list at its own index.
    EXPECT_TRUE(kText.CursorsSeated());
}

} // namespace
