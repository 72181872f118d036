// Streams of the edit control and the input fields: round trips through
// the XML and binary forms, fixtures of the older class versions, refused
// versions, labels that cannot be loaded or lie on several lines, a field
// streamed without edit control, and streams cut after every element with
// the image requests unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GUIEdit.h"
#include "GUIInputField.h"
#include "GUIStreamWriter.h"

#include "GUITestIDs.h"
#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_input_support.h"

namespace
{

using TestSupport::CCountingCommand;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::LoadControl;
using TestSupport::ReadXML;
using TestSupport::ToStd;
using TestSupport::WriteXML;
using TestSupport::WrittenXML;

using TestSupport::Handle;

// The warning expected when the label element holds no editable text.
const char* const cpcLabelWarning = "CGUIEdit: Failed to load CGUIEditableText from Stream. Creating a default one. \n";

class InputStreamTest : public TestSupport::CInputFieldFixture
{
protected:
    /// The object part of a control at (3, 4), 120 x 24, ID 7.
    static std::string ObjectPart()
    {
        // A bare object carrying the geometry and ID that ExpectEdit checks.
        CGUIObject kObject(nullptr, 3, 4, 120, 24, Handle(7));
        return WrittenXML([&] { kObject.WriteToStream(false); });
    }
    /// A label element: an editable text, a standard text or none.
    static std::string LabelPart(CGUIText* pkText)
    {
        // pkText may be null, as in the test of labels that cannot be loaded.
        return WrittenXML([&] { CGUIStreamWriter::GetInstance().WriteTextToFile(pkText); });
    }
    static std::string EditableLabel(const char* pcText, bool bWrap = false)
    {
        // The label is 60 wide, narrower than the control; bWrap makes it a multi-line text.
        CGUIEditableText kText(nullptr, FromUTF8(pcText), 0, 0, 60, bWrap);
        return LabelPart(&kText);
    }
    /// An edit control element of the version from its parts.
    static std::string EditXML(unsigned int v, const std::string& kLabel, const std::string& kOwn)
    {
        const std::string kHead =
            "<GUIEdit>\n<ControlClassID>-28</ControlClassID>\n<ClassVersion>" + std::to_string(v) + "</ClassVersion>\n";
        // From version 4 on the object part leads; older versions put the label and the own fields
        // first and the object part last.
        const std::string kBody = v >= 4 ? ObjectPart() + kLabel + kOwn : kLabel + kOwn + ObjectPart();
        return kHead + kBody + "</GUIEdit>\n";
    }
    static std::string OwnFields(const char* pcReset = "false", int iMaxLength = 6)
    {
        // The stream value 2 must read back as AC_DIGITS, which ExpectEdit checks; a null pcReset
        // leaves out the reset flag as version 2 does.
        std::string k = "<AcceptedCharSet>2</AcceptedCharSet>\n<MaxLength>" + std::to_string(iMaxLength) + "</MaxLength>\n";
        if (pcReset != nullptr) k += std::string("<ResetCursorWhenFocusLost>") + pcReset + "</ResetCursorWhenFocusLost>\n";
        return k;
    }
    static void ExpectEdit(const CGUIEdit& rkEdit, const char* pcText, int iMaxLength, bool bReset)
    {
        EXPECT_EQ(ToStd(*rkEdit.GetLabel()->GetText()), pcText);
        // The label read from the stream must belong to the edit control that read it.
        EXPECT_EQ(rkEdit.GetLabel()->GetContainingObject(), &rkEdit);
        EXPECT_EQ(rkEdit.GetAcceptedChars(), CGUIEdit::AC_DIGITS);
        EXPECT_EQ(rkEdit.GetMaxLength(), iMaxLength);
        EXPECT_EQ(rkEdit.GetResetCursorWhenFocusLost(), bReset);
        // Geometry and ID come from ObjectPart, whatever position the object part has in the
        // stream.
        EXPECT_EQ(Rect(rkEdit), "3 4 120 24");
        EXPECT_EQ(rkEdit.GetID(), Handle(7));
    }
};

TEST_F(InputStreamTest, EveryClassRoundTripsThroughEveryForm)
{
    CGUIEdit kEdit(nullptr, 3, 4, 120, 24, FromUTF8("12345"), CGUIEdit::AC_DIGITS, Handle(7));
    kEdit.SetMaxLength(6);
    kEdit.SetResetCursorWhenFocusLost(false);
    TestSupport::RoundTripAllForms(kEdit, [](const CGUIEdit&, CGUIEdit& rkB) { ExpectEdit(rkB, "12345", 6, false); });

    CGUIBaseInputField kBase(nullptr, 0, 0, 100, 30, FromUTF8("base"), CGUIEdit::AC_LETTERS, Handle(8));
    // The tag of 4 shows that the command read back is a copy of this one.
    kBase.SetActionCommand(CGUICommandPtr(new CCountingCommand(4)));
    kBase.SetBorderWidths(3, 4, 5, 6);
    TestSupport::RoundTripAllForms(kBase, [](const CGUIBaseInputField&, CGUIBaseInputField& rkB) {
        ASSERT_NE(rkB.GetEdit(), nullptr);
        EXPECT_EQ(rkB.GetNumberOfChildren(), 1u);
        EXPECT_EQ(ToStd(rkB.GetText()), "base");
        EXPECT_EQ(rkB.GetEdit()->GetAcceptedChars(), CGUIEdit::AC_LETTERS);
        // Borders left 3, right 4, top 5, bottom 6: origin (3, 5), width 100 - 7 = 93, height 30 -
        // 11 = 19.
        EXPECT_EQ(Rect(*rkB.GetEdit()), "3 5 93 19");
        EXPECT_TRUE(rkB.GetEdit()->IsClickThrough()) << "idle after reading";
        EXPECT_TRUE(rkB.IsFocussable());
        const CCountingCommand* pkCommand = dynamic_cast<CCountingCommand*>(rkB.GetActionCommand().RawPtr());
        ASSERT_NE(pkCommand, nullptr);
        EXPECT_EQ(pkCommand->m_iTag, 4);
    });

    CGUIInputField kField(nullptr, 0, 0, 100, 40, FromUTF8("field"), CGUIEdit::AC_ALL, Handle(9));
    // The order is normal, highlighted, focussed, grayed out, as GetImages returns it.
    kField.SetImages(static_cast<ImageResource_t>(-37), static_cast<ImageResource_t>(-38),
                     static_cast<ImageResource_t>(-39), static_cast<ImageResource_t>(-40));
    // Right is the last argument, which GetRight checks after the round trip.
    kField.GetNinePatch().Assign(1, 2, 3, 4);
    TestSupport::RoundTripAllForms(kField, [](const CGUIInputField& rkA, CGUIInputField& rkB) {
        ImageResource_t aeA[4], aeB[4];
        rkA.GetImages(aeA[0], aeA[1], aeA[2], aeA[3]);
        rkB.GetImages(aeB[0], aeB[1], aeB[2], aeB[3]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(aeA[i], aeB[i]);
        EXPECT_EQ(rkB.GetNinePatch().GetRight(), 4u);
        EXPECT_EQ(ToStd(rkB.GetText()), "field");
        // Original and copy both hold the images, so each count is 2.
        EXPECT_EQ(ImageRequests(), "image -40:2 image -39:2 image -38:2 image -37:2");
    });
}

TEST_F(InputStreamTest, EditingIsNeverWritten)
{
    CGUIBaseInputField* pkField = NewField("abc");
    CGUIEdit* pkEdit = pkField->GetEdit();
    // The idle form of the stream, taken before editing starts.
    const std::string kIdle = WriteXML(*pkField);
    pkField->StartEditing();
    ASSERT_TRUE(pkEdit->IsFocussed());
    EXPECT_EQ(WriteXML(*pkField), kIdle) << "written while editing";
    EXPECT_TRUE(pkEdit->IsFocussed()) << "still editing after the writing";
    EXPECT_FALSE(pkEdit->IsClickThrough());
    // Writing must not reset the editing state of the edit control.
    EXPECT_TRUE(pkEdit->IsFocussable());

    // The focus moved to nothing ends the editing.
    m_kEnv.Handler().SetFocussedObject(nullptr);
    EXPECT_TRUE(pkEdit->IsClickThrough());
    EXPECT_FALSE(pkEdit->IsFocussable());
    EXPECT_EQ(WriteXML(*pkField), kIdle);
}

TEST_F(InputStreamTest, OlderEditVersionsAreRead)
{
    // Version 2: no reset flag (it stays true), the object's fields last.
    std::unique_ptr<CGUIEdit> pkEdit = ReadXML(EditXML(2, EditableLabel("v2"), OwnFields(nullptr)), &LoadControl<CGUIEdit>);
    ASSERT_TRUE(pkEdit);
    ExpectEdit(*pkEdit, "v2", 6, true);

    // Version 3 adds the reset flag, read here as false.
    pkEdit = ReadXML(EditXML(3, EditableLabel("v3"), OwnFields("false")), &LoadControl<CGUIEdit>);
    ASSERT_TRUE(pkEdit);
    ExpectEdit(*pkEdit, "v3", 6, false);

    // Version 4 moves the object part to the front.
    pkEdit = ReadXML(EditXML(4, EditableLabel("v4"), OwnFields("false")), &LoadControl<CGUIEdit>);
    ASSERT_TRUE(pkEdit);
    ExpectEdit(*pkEdit, "v4", 6, false);
    // The narrow label (60 wide) fills the control.
    EXPECT_EQ(pkEdit->GetLabel()->GetTextWidth(), 120.0f);
    EXPECT_EQ(pkEdit->GetLabel()->GetTextHeight(), 24.0f);

    CTraceCapture kTrace;
    // A negative maximum length is read as it stands and reported.
    pkEdit = ReadXML(EditXML(4, EditableLabel("v4"), OwnFields("true", -3)), &LoadControl<CGUIEdit>);
    ASSERT_TRUE(pkEdit);
    EXPECT_EQ(pkEdit->GetMaxLength(), -3);
    EXPECT_TRUE(kTrace.Contains("WARNING: ")) << "a negative length is reported";
    // A digit is still refused, so the text stays "v4".
    pkEdit->DoChar('1', GK_1, 0);
    EXPECT_EQ(ToStd(*pkEdit->GetLabel()->GetText()), "v4") << "and accepts nothing";
}

TEST_F(InputStreamTest, VersionsOutsideTheRangeAreRefused)
{
    CGUIEdit kEdit(nullptr, 0, 0, 50, 20, FromUTF8("x"), CGUIEdit::AC_ALL, Handle(7));
    const std::string kEditXML = WriteXML(kEdit);
    // The edit reads versions 2 to 5, so 6 and 1 are refused with the bounds named in the trace.
    TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kEditXML, 6), &LoadControl<CGUIEdit>,
                                      TestSupport::VersionRefusedTrace("GUIEdit", 5, 6));
    TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kEditXML, 1), &LoadControl<CGUIEdit>,
                                      TestSupport::VersionRefusedTrace("GUIEdit", 5, 1, 2));

    CGUIInputField kField(nullptr, 0, 0, 100, 40, FromUTF8("x"), CGUIEdit::AC_ALL, Handle(9));
    const std::string kFieldXML = WriteXML(kField);
    // The image field reads versions 3 and 4, so 2 and 5 are refused.
    TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kFieldXML, 2), &LoadControl<CGUIInputField>,
                                      TestSupport::VersionRefusedTrace("GUIInputField", 4, 2, 3));
    TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kFieldXML, 5), &LoadControl<CGUIInputField>,
                                      TestSupport::VersionRefusedTrace("GUIInputField", 4, 5));
}

TEST_F(InputStreamTest, ALabelThatCannotBeLoadedBecomesAnEmptyOne)
{
    CGUIText kStandard(nullptr, FromUTF8("plain"), 0, 0, true);
    // A missing label and a plain text label are both refused as editable texts.
    for (const std::string& kLabel : {LabelPart(nullptr), LabelPart(&kStandard)})
    {
        CTraceCapture kTrace;
        // In version 5 the own fields sit inside their own GUIEdit element.
        std::unique_ptr<CGUIEdit> pkEdit = ReadXML(EditXML(5, kLabel, "<GUIEdit>\n" + OwnFields() + "</GUIEdit>\n"),
                                                   &LoadControl<CGUIEdit>);
        ASSERT_TRUE(pkEdit);
        EXPECT_TRUE(kTrace.Contains(std::string("WARNING: ") + cpcLabelWarning));
        ASSERT_NE(pkEdit->GetLabel(), nullptr);
        EXPECT_EQ(ToStd(*pkEdit->GetLabel()->GetText()), "");
        EXPECT_EQ(pkEdit->GetMaxLength(), 6) << "reading goes on";
        // The default label is editable and takes a digit.
        pkEdit->DoChar('5', GK_5, 0);
        EXPECT_EQ(ToStd(*pkEdit->GetLabel()->GetText()), "5");
    }

    CTraceCapture kTrace;
    // A wrapping label is read in its single-line form with its text kept, and a warning is
    // logged.
    std::unique_ptr<CGUIEdit> pkEdit =
        ReadXML(EditXML(4, EditableLabel("on several lines", true), OwnFields()), &LoadControl<CGUIEdit>);
    ASSERT_TRUE(pkEdit);
    EXPECT_TRUE(pkEdit->GetLabel()->IsTextSingleLine());
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUIEdit: a multi-line label is edited as a single line.\n"));
    EXPECT_EQ(ToStd(*pkEdit->GetLabel()->GetText()), "on several lines");
}

TEST_F(InputStreamTest, OlderFieldVersionsAndAFieldWithoutEditControl)
{
    CGUIBaseInputField kSource(nullptr, 0, 0, 100, 30, FromUTF8("one"), CGUIEdit::AC_DIGITS, Handle(8));
    CGUICommandPtr pkCommand(new CCountingCommand(5));
    const std::string kCommandPart = WrittenXML([&] { CGUIStreamWriter::GetInstance().WriteCommandToFile(pkCommand); });
    // Version 1 of the base field holds the command followed by the composite part.
    const std::string kComposite = WrittenXML([&] { kSource.CGUICompositeObject::WriteToStream(false); });
    std::unique_ptr<CGUIBaseInputField> pkBase = ReadXML(
        "<GUIBaseInputField>\n<ControlClassID>-8</ControlClassID>\n<ClassVersion>1</ClassVersion>\n" + kCommandPart +
            kComposite + "</GUIBaseInputField>\n",
        &LoadControl<CGUIBaseInputField>);
    ASSERT_TRUE(pkBase);
    ASSERT_NE(pkBase->GetEdit(), nullptr);
    EXPECT_EQ(ToStd(pkBase->GetText()), "one");
    EXPECT_EQ(pkBase->GetEdit()->GetAcceptedChars(), CGUIEdit::AC_DIGITS);
    ASSERT_TRUE(static_cast<bool>(pkBase->GetActionCommand()));
    EXPECT_EQ(dynamic_cast<CCountingCommand*>(pkBase->GetActionCommand().RawPtr())->m_iTag, 5);

    // Without edit child: an empty one accepting everything; the command stays.
    CGUIEdit* pkEdit = kSource.GetEdit();
    kSource.RemoveObject(pkEdit);
    delete pkEdit;
    kSource.SetActionCommand(CGUICommandPtr(new CCountingCommand(6)));
    // A field written without an edit control reads back with a new empty edit control accepting
    // everything at the default border of 2: 100 x 30 gives 96 x 26.
    pkBase = ReadXML(WriteXML(kSource), &LoadControl<CGUIBaseInputField>);
    ASSERT_TRUE(pkBase);
    ASSERT_NE(pkBase->GetEdit(), nullptr);
    EXPECT_EQ(pkBase->GetChild(0), pkBase->GetEdit());
    EXPECT_EQ(ToStd(pkBase->GetText()), "");
    EXPECT_EQ(pkBase->GetEdit()->GetAcceptedChars(), CGUIEdit::AC_ALL);
    EXPECT_EQ(Rect(*pkBase->GetEdit()), "2 2 96 26");
    EXPECT_TRUE(static_cast<bool>(pkBase->GetActionCommand()));

    // Version 3 of the image field: the images and nine-patch first, the
    // normal image as "ImageIDStandard".
    CGUINinePatch kPatch(7, 8, 9, 10);
    const std::string kPatchPart = WrittenXML([&] { kPatch.WriteToStream(); });
    CGUIBaseInputField kInner(nullptr, 0, 0, 100, 40, FromUTF8("three"), CGUIEdit::AC_ALL, Handle(9));
    const std::string kBasePart = WrittenXML([&] { kInner.WriteToStream(false); });
    // Version 3 puts the images and nine-patch ahead of the base field part.
    std::unique_ptr<CGUIInputField> pkField = ReadXML(
        "<GUIInputField>\n<ControlClassID>-40</ControlClassID>\n<ClassVersion>3</ClassVersion>\n"
        "<ImageIDStandard>-40</ImageIDStandard>\n<ImageIDFocussed>-38</ImageIDFocussed>\n"
        "<ImageIDGrayedOut>-37</ImageIDGrayedOut>\n<ImageIDHighlighted>-39</ImageIDHighlighted>\n" +
            kPatchPart + kBasePart + "</GUIInputField>\n",
        &LoadControl<CGUIInputField>);
    ASSERT_TRUE(pkField);
    ImageResource_t eNormal, eHighlighted, eFocussed, eGrayedOut;
    pkField->GetImages(eNormal, eHighlighted, eFocussed, eGrayedOut);
    EXPECT_EQ(static_cast<int>(eNormal), -40);
    EXPECT_EQ(static_cast<int>(eHighlighted), -39);
    EXPECT_EQ(static_cast<int>(eFocussed), -38);
    EXPECT_EQ(static_cast<int>(eGrayedOut), -37);
    EXPECT_EQ(pkField->GetNinePatch().GetTop(), 7u);
    EXPECT_EQ(pkField->GetNinePatch().GetRight(), 10u);
    EXPECT_EQ(ToStd(pkField->GetText()), "three");
    // Reading requests each image once, and dropping the field releases them all.
    EXPECT_EQ(ImageRequests(), "image -40:1 image -39:1 image -38:1 image -37:1");
    pkField.reset();
    EXPECT_EQ(ImageRequests(), "");
}

TEST_F(InputStreamTest, CutStreamsChangeNoRequestCount)
{
    CGUIEdit kEdit(nullptr, 3, 4, 120, 24, FromUTF8("cut"), CGUIEdit::AC_DIGITS, Handle(7));
    // The stream is cut after each element in turn; no image request count may change.
    TestSupport::CutObjectAfterEveryElement(kEdit);
    CGUIInputField kField(nullptr, 0, 0, 100, 40, FromUTF8("cut"), CGUIEdit::AC_ALL, Handle(9));
    // The command adds elements of its own, so the cut also falls inside it.
    kField.SetActionCommand(CGUICommandPtr(new CCountingCommand(1)));
    TestSupport::CutObjectAfterEveryElement(kField);
}

} // namespace
