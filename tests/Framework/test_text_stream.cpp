// Streams of the standard text and the text fields: round trips through the
// XML and binary streams, fixtures of every older class version, refused
// versions, hostile values, and the resource requests of streams that stop
// halfway.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIBaseTextField.h"
#include "GUIFactoryManager.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingControlException.h"
#include "GUIStreamingException.h"
#include "GUITextField.h"
#include "Zov_MemoryFile.h"

#include "GUITestStreams.h"
#include "test_text_support.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CTextTestBase;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::LoadControl;
using TestSupport::LoadText;
using TestSupport::ReadXML;
using TestSupport::RequestCounts;
using TestSupport::TextFont;
using TestSupport::TextRes;
using TestSupport::ToStd;
using TestSupport::WriteXML;
using TestSupport::WrittenXML;

// Image ID 5, which SetUp registers as "bg.png", serves as the background of the text fields.
const ImageResource_t ceBackground = static_cast<ImageResource_t>(5);

class TextStreamTest : public CTextTestBase
{
protected:
    // SetUp adds the standard factory, registers the background image and sets text resource 7 to
    // "seven", so that the streams below can refer to all three.
    void SetUp() override
    {
        CTextTestBase::SetUp();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        Resources().RegisterImageResource(FromUTF8("bg.png"), ceBackground, false);
        Localisation().SetText(TextRes(7), FromUTF8("seven"), false);
    }
};

/// The text read from the XML, checking that every byte was read.
std::unique_ptr<CGUIText> ReadTextXML(const std::string& kXML, bool* pbAllRead = nullptr)
{
    // The memory file takes a non-const pointer to the bytes, so the const input is copied first.
    std::string kCopy(kXML);
    Zov_MemoryFile kFile(&kCopy[0], static_cast<Zov_UInt>(kCopy.size()), FS_READACCESS);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(&kFile);
    std::unique_ptr<CGUIText> pkText = LoadText<CGUIText>();
    if (pbAllRead != nullptr)
    {
        *pbAllRead = kCopy.find_first_not_of('\n', kFile.GetPosition()) == std::string::npos;
    }
    return pkText;
}

/// Compares what a round trip must keep of a text.
void ExpectSameText(const CGUIText& rkA, const CGUIText& rkB)
{
    EXPECT_EQ(ToStd(*rkA.GetText()), ToStd(*rkB.GetText()));
    EXPECT_EQ(rkA.GetTextID(), rkB.GetTextID());
    EXPECT_EQ(rkA.GetFont(), rkB.GetFont());
    EXPECT_EQ(rkA.GetRotation(), rkB.GetRotation());
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(rkA.GetColorProperty(i).eType, rkB.GetColorProperty(i).eType) << "colour " << i;
        EXPECT_EQ(rkA.GetColorValue(i), rkB.GetColorValue(i)) << "colour " << i;
    }
}

TEST_F(TextStreamTest, TextsRoundTripThroughEveryForm)
{
    // A multi-line text that has hyphenation marks and a line feed.
    CGUIText kMarked(&Object(), FromUTF8("auto\\-matic\\-ally\nnext"), 3, 4, false);
    // All four colours are bound to properties, and the grayed-out one is then replaced by a fixed
    // colour, so one text carries both kinds of colour.
    kMarked.SetTextColor(GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, GUI_PROP_DEFAULT_COLOR,
                         GUI_PROP_DEFAULT_PRESSED_COLOR);
    kMarked.SetTextColorGrayedOut(0xFF123456u);
    kMarked.SetFont(TextFont(2));
    kMarked.SetFontSpacing(1.5f);
    kMarked.SetLineSpacing(1.25f);
    kMarked.SetAligned(CGUIText::V_BOTTOM, CGUIText::H_RIGHT);
    kMarked.SetRotation(CGUICommonEnums::RO_270);
    kMarked.SetAutoSize(true);
    // RoundTripAllForms writes the text, reads it back with the given loader, and compares each
    // copy it reads with ExpectSameText.
    TestSupport::RoundTripAllForms(kMarked, &LoadText<CGUIText>, &ExpectSameText);

    // A single line keeps its marks in the hyphen list after a layout; they
    // are written back into the text.
    CGUIText kSingle(&Object(), FromUTF8("auto\\-matic\\-ally"), 0, 0, true);
    // A width of 40 holds 5 characters, so the single line must be shortened.
    kSingle.SetTextWidth(40.0f);
    float w, h;
    // The call only forces the layout; w and h are not used.
    kSingle.GetRequiredTextSpace(w, h);
    // Only the string is compared: it must come back with both marks in place.
    TestSupport::RoundTripAllForms(kSingle, &LoadText<CGUIText>, [](const CGUIText&, const CGUIText& rkLoaded) {
        EXPECT_EQ(ToStd(*rkLoaded.GetText()), "auto\\-matic\\-ally");
    });

    // A text given by resource ID 7, which resolves to "seven".
    CGUIText kByID(&Object(), TextRes(7), 1, 2, true);
    TestSupport::RoundTripAllForms(kByID, &LoadText<CGUIText>, &ExpectSameText);
}

TEST_F(TextStreamTest, ShapedRightToLeftTextsAreWrittenAsGiven)
{
    // With shaping on, a right-to-left text is held shaped, in display
    // order; the stream carries the text as given, so reading shapes it
    // exactly once and writing again gives the same bytes.
    TestSupport::CShapingScope kShaping(true);
    const std::string kArabic = "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9";
    // The right-to-left text alone, with Latin letters and digits after it, and inside a
    // left-to-right text.
    for (const std::string& kGiven : {kArabic, kArabic + " ABC 12", "Menu: " + kArabic + " (x)"})
    {
        SCOPED_TRACE(kGiven);
        // The loaded text must be right-to-left and must hold the same shaped string as the
        // original.
        const auto ExpectSameGlyphs = [](const CGUIText& rkA, const CGUIText& rkB) {
            EXPECT_TRUE(rkB.IsBidi());
            EXPECT_EQ(ToStd(*rkB.GetText()), ToStd(*rkA.GetText()));
        };
        CGUIText kText(&Object(), FromUTF8(kGiven.c_str()), 3, 4, true);
        ASSERT_TRUE(kText.IsBidi());
        // The held string differs from the given one, which shows that it was shaped.
        EXPECT_NE(ToStd(*kText.GetText()), kGiven) << "not shaped";
        // The logical text is still the string as given.
        EXPECT_EQ(ToStd(kText.GetLogicalText()), kGiven);
        EXPECT_NE(WriteXML(kText).find(TestSupport::Field("Text", kGiven)), std::string::npos);
        TestSupport::RoundTripAllForms(kText, &LoadText<CGUIText>, ExpectSameGlyphs);

        // A copy takes the shaped text as it is, not shaped once more.
        std::unique_ptr<CGUIText> pkCopy(kText.Clone());
        ExpectSameGlyphs(kText, *pkCopy);
        // Writing the copy gives the same XML as writing the original, so the copy holds the same
        // shaped string.
        EXPECT_EQ(WriteXML(*pkCopy), WriteXML(kText));

        CGUIBaseTextField kLabel(nullptr, 5, 6, 120, 30, FromUTF8(kGiven.c_str()), true, 0x80112233u,
                                 static_cast<ObjectHandle_t>(8));
        EXPECT_NE(WriteXML(kLabel).find(TestSupport::Field("Text", kGiven)), std::string::npos);
        // The field's text goes through the same round trip and is compared with the same
        // shaped-string check.
        TestSupport::RoundTripAllForms(kLabel, [&](const CGUIBaseTextField& rkA, const CGUIBaseTextField& rkB) {
            ASSERT_NE(rkB.GetText(), nullptr);
            ExpectSameGlyphs(*rkA.GetText(), *rkB.GetText());
        });
    }
}

TEST_F(TextStreamTest, FieldsRoundTripThroughEveryForm)
{
    // The field has a single-line text, a colour with a nonzero alpha and handle 8.
    CGUIBaseTextField kBase(nullptr, 5, 6, 120, 30, FromUTF8("field"), true, 0x80112233u,
                            static_cast<ObjectHandle_t>(8));
    kBase.GetText()->SetFont(TextFont(3));
    TestSupport::RoundTripAllForms(kBase, [](const CGUIBaseTextField& rkA, const CGUIBaseTextField& rkB) {
        EXPECT_EQ(rkA.GetBackgroundColor(), rkB.GetBackgroundColor());
        ASSERT_NE(rkB.GetText(), nullptr);
        // The loaded text's containing object is the loaded field.
        EXPECT_EQ(rkB.GetText()->GetContainingObject(), &rkB);
        ExpectSameText(*rkA.GetText(), *rkB.GetText());
    });

    // A default field without text, whose background colour is bound to a property rather than
    // fixed.
    CGUIBaseTextField kBound;
    kBound.SetBackgroundColor(GUI_PROP_DEFAULT_BG_LIGHT_COLOR);
    TestSupport::RoundTripAllForms(kBound, [](const CGUIBaseTextField&, const CGUIBaseTextField& rkB) {
        // The colour comes back as a property binding, and no text is made during the load.
        EXPECT_EQ(rkB.GetColorProperty(CGUIBaseTextField::INDEX_BACKGROUNDCOLOR).eType, CT_PROPERTY);
        EXPECT_EQ(rkB.GetText(), nullptr);
    });

    // The text is given by resource ID 7, and the field has the registered background image and a
    // nine-patch.
    CGUITextField kField(nullptr, 1, 2, 90, 40, TextRes(7), false, ceBackground, static_cast<ObjectHandle_t>(9));
    kField.SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    TestSupport::RoundTripAllForms(kField, [](const CGUITextField& rkA, const CGUITextField& rkB) {
        EXPECT_EQ(rkB.GetBackgroundImage(), rkA.GetBackgroundImage());
        EXPECT_EQ(rkB.GetNinePatch().GetLeft(), 3u);
        ASSERT_NE(rkB.GetText(), nullptr);
        EXPECT_EQ(rkB.GetText()->GetTextID(), TextRes(7));
    });
}

TEST_F(TextStreamTest, WrittenTextFields)
{
    CGUIText kString(&Object(), FromUTF8("auto\\-matic\\-ally"), 0, 0, false);
    kString.SetTextWidth(80.0f);
    float w, h;
    // A width of 80 holds the 10 characters of "automatic-", so the layout breaks there.
    kString.GetRequiredTextSpace(w, h); // broken after "automatic"
    const std::string kStringXML = WriteXML(kString);
    // Even after that break, the text is written with both marks, preceded by TextID -1.
    EXPECT_NE(kStringXML.find("<TextID>-1</TextID>\n<Text>auto\\-matic\\-ally</Text>\n</StandardText>"),
              std::string::npos)
        << kStringXML;
    // The element starts with the StandardText tag, text type -2 and class version 7.
    EXPECT_EQ(kStringXML.find("<StandardText>\n<TextTypeID>-2</TextTypeID>\n<ClassVersion>7</ClassVersion>\n"), 0u);

    CGUIText kByID(&Object(), TextRes(7), 0, 0, true);
    // Written with false, a text given by ID emits neither the StandardText element nor a Text
    // field, only its TextID of 7.
    const std::string kIDXML = WrittenXML([&]() { kByID.WriteToStream(false); });
    EXPECT_EQ(kIDXML.find("<Text>"), std::string::npos);
    EXPECT_EQ(kIDXML.find("StandardText"), std::string::npos);
    EXPECT_NE(kIDXML.find("<TextID>7</TextID>\n"), std::string::npos);

    // A field without text writes the empty text block.
    CGUIBaseTextField kEmpty;
    // A field without text writes a GUIText block with type 0, then its own colour 0x0.
    const std::string kFieldXML = WriteXML(kEmpty);
    EXPECT_NE(kFieldXML.find("<GUIText>\n<TextTypeID>0</TextTypeID>\n</GUIText>\n<GUIBaseTextField>\n"
                             "<BackgroundColor>0x0</BackgroundColor>\n</GUIBaseTextField>\n"),
              std::string::npos)
        << kFieldXML;
}

/// The text element of class version v in XML (fields from "ClassVersion").
std::string TextVersionXML(unsigned int v, const std::string& kRotation = "2", const std::string& kFont = "2")
{
    // The element always carries type -2 and class version v; the fields that follow depend on v,
    // as the branches below show.
    std::string k = "<StandardText>\n<TextTypeID>-2</TextTypeID>\n<ClassVersion>" + std::to_string(v) +
                    "</ClassVersion>\n";
    if (v > 4)
    {
        // From version 5 on, the standard and grayed-out colours are -13 and -12, which the test
        // reads as the properties whose colours it stores in uiColour13 and uiColour12.
        k += "<TextColorStandard>-13</TextColorStandard>\n<TextColorHighlighted>0xff000002</TextColorHighlighted>\n"
             "<TextColorGrayedOut>-12</TextColorGrayedOut>\n<TextColorPressed>0xff000004</TextColorPressed>\n";
    }
    else if (v == 4)
    {
        // Version 4 writes a ColorPropertyFlags field in front of the same colours.
        k += "<ColorPropertyFlags>5</ColorPropertyFlags>\n<TextColorStandard>-13</TextColorStandard>\n"
             "<TextColorHighlighted>0xFF000002</TextColorHighlighted>\n<TextColorGrayedOut>-12</TextColorGrayedOut>\n"
             "<TextColorPressed>0xFF000004</TextColorPressed>\n";
    }
    else
    {
        // Before version 4, all four colours are fixed values.
        k += "<TextColorStandard>0xFF000001</TextColorStandard>\n<TextColorHighlighted>0xFF000002</TextColorHighlighted>\n"
             "<TextColorGrayedOut>0xFF000003</TextColorGrayedOut>\n<TextColorPressed>0xFF000004</TextColorPressed>\n";
    }
    k += "<TextFontID>" + kFont + "</TextFontID>\n<TextFontSpacing>1.5</TextFontSpacing>\n";
    // LineSpacing exists from version 4 on; older versions expect the default of 1.
    if (v >= 4) k += "<LineSpacing>2</LineSpacing>\n";
    k += "<SingleLine>false</SingleLine>\n<VerticalAlignment>1</VerticalAlignment>\n"
         "<HorizontalAlignment>2</HorizontalAlignment>\n<TextXPos>3</TextXPos>\n<TextYPos>4</TextYPos>\n"
         "<TextWidth>150</TextWidth>\n<TextHeight>60</TextHeight>\n";
    // AutoSize exists from version 6 on, and Rotation from version 7 on; the default rotation "2"
    // is read as RO_180.
    if (v >= 6) k += "<AutoSize>true</AutoSize>\n";
    if (v >= 7) k += "<Rotation>" + kRotation + "</Rotation>\n";
    // Each version ends with TextID -1 and the string "hello".
    k += "<TextID>-1</TextID>\n<Text>hello</Text>\n</StandardText>\n";
    return k;
}

TEST_F(TextStreamTest, TextClassVersionsTwoToSeven)
{
    CGUIProperties& rkProperties = Properties();
    // The expected colours are the current values of the two properties, not fixed numbers.
    const unsigned int uiColour13 = rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR);
    const unsigned int uiColour12 = rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR);
    for (unsigned int v = 2; v <= 7; ++v)
    {
        SCOPED_TRACE(::testing::Message() << "version " << v);
        bool bAllRead = false;
        std::unique_ptr<CGUIText> pkText = ReadTextXML(TextVersionXML(v), &bAllRead);
        ASSERT_NE(pkText, nullptr);
        EXPECT_TRUE(bAllRead);
        EXPECT_EQ(ToStd(*pkText->GetText()), "hello");
        EXPECT_EQ(pkText->GetFont(), TextFont(2));
        // Each loaded text holds exactly one request for font 2.
        EXPECT_EQ(Resources().GetFontRequestCount(TextFont(2)), 1);
        EXPECT_EQ(pkText->GetFontSpacing(), 1.5f);
        EXPECT_FALSE(pkText->IsTextSingleLine());
        EXPECT_EQ(pkText->GetVerAlign(), CGUIText::V_CENTERED);
        EXPECT_EQ(pkText->GetHorAlign(), CGUIText::H_RIGHT);
        EXPECT_EQ(pkText->GetRelXPos(), 3.0f);
        EXPECT_EQ(pkText->GetTextHeight(), 60.0f);
        EXPECT_EQ(pkText->GetLineSpacing(), v >= 4 ? 2.0f : 1.0f);
        EXPECT_EQ(pkText->GetAutoSize(), v >= 6);
        EXPECT_EQ(pkText->GetRotation(), v >= 7 ? CGUICommonEnums::RO_180 : CGUICommonEnums::RO_0);
        // From version 4 on, the standard and grayed-out colours are read as property bindings;
        // the highlighted one stays a fixed colour in every version.
        const bool bProperties = v >= 4;
        EXPECT_EQ(pkText->GetColorProperty(CGUIText::INDEX_COLOR_STANDARD).eType,
                  bProperties ? CT_PROPERTY : CT_COLOR);
        EXPECT_EQ(pkText->GetColorProperty(CGUIText::INDEX_COLOR_HIGHLIGHTED).eType, CT_COLOR);
        EXPECT_EQ(pkText->GetColorProperty(CGUIText::INDEX_COLOR_GRAYEDOUT).eType,
                  bProperties ? CT_PROPERTY : CT_COLOR);
        EXPECT_EQ(pkText->GetTextColorStandard(), bProperties ? uiColour13 : 0xFF000001u);
        EXPECT_EQ(pkText->GetTextColorGrayedOut(), bProperties ? uiColour12 : 0xFF000003u);
        EXPECT_EQ(pkText->GetTextColorPressed(), 0xFF000004u);
        // No containing object yet: the reading control sets it.
        EXPECT_EQ(pkText->GetContainingObject(), nullptr);
    }
}

TEST_F(TextStreamTest, RefusedVersionsAndHostileValues)
{
    // Version 1 and version 8 fall outside the readable range of 2 to 7, so both are refused with
    // the matching trace.
    TestSupport::ExpectVersionRefused(TextVersionXML(1), &LoadText<CGUIText>,
                                      TestSupport::VersionRefusedTrace("StandardText", 7, 1, 2));
    TestSupport::ExpectVersionRefused(TextVersionXML(8), &LoadText<CGUIText>,
                                      TestSupport::VersionRefusedTrace("StandardText", 7, 8, 2));

    // A rotation past RO_270 is read as RO_0 with a warning.
    {
        CTraceCapture kTrace;
        // The rotation field is set to 9.
        std::unique_ptr<CGUIText> pkText = ReadTextXML(TextVersionXML(7, "9"));
        ASSERT_NE(pkText, nullptr);
        EXPECT_EQ(pkText->GetRotation(), CGUICommonEnums::RO_0);
        EXPECT_TRUE(kTrace.Contains("WARNING: CGUIText::ReadFromStream: Invalid rotation 9. Using RO_0 instead.\n"));
    }
    // A font the font wrapper has no slot for would fail every drawing; the
    // top of the int range is just another unknown ID (no overflow).
    for (const std::string kFont : {"4000", "2147483647"})
    {
        SCOPED_TRACE(kFont);
        CTraceCapture kTrace;
        std::unique_ptr<CGUIText> pkText = ReadTextXML(TextVersionXML(7, "0", kFont));
        ASSERT_NE(pkText, nullptr);
        EXPECT_EQ(pkText->GetFont(), TextFont(Properties().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT)));
        EXPECT_TRUE(kTrace.Contains("CGUIText::ReadFromStream: Invalid font ID " + kFont +
                                    ". Using the default font instead.\n"));
    }
    // An unknown text ID becomes DUMMY_TEXT; an unknown colour property
    // refuses the text.
    {
        CTraceCapture kTrace;
        std::string kXML = TextVersionXML(7);
        // The 39 replaced characters are the TextID line (20) and the Text line (19); ID 77 is not
        // registered.
        kXML.replace(kXML.find("<TextID>-1</TextID>\n<Text>hello</Text>\n"), 39, "<TextID>77</TextID>\n");
        std::unique_ptr<CGUIText> pkText = ReadTextXML(kXML);
        ASSERT_NE(pkText, nullptr);
        EXPECT_EQ(pkText->GetTextID(), DUMMY_TEXT);
        EXPECT_TRUE(kTrace.Contains("CGUIText::ReadFromStream: Encountered invalid text ID 77.\n"));

        std::string kBadColour = TextVersionXML(7);
        // The first -13 in the element is the standard colour, which becomes the unknown property
        // -999.
        kBadColour.replace(kBadColour.find("-13"), 3, "-999");
        const std::string kBefore = RequestCounts();
        EXPECT_THROW(ReadTextXML(kBadColour), CGUIException);
        // The refused text leaves every request count as it was before the read.
        EXPECT_EQ(RequestCounts(), kBefore);
    }
}

/// The object part (from its "ClassVersion") as CGUIObject writes it.
std::string ObjectPartXML()
{
    CGUIObject kObject(nullptr, 5.0f, 6.0f, 120.0f, 30.0f, static_cast<ObjectHandle_t>(8));
    return WrittenXML([&]() { kObject.WriteToStream(false); });
}

/// A one-line text element for the field fixtures.
std::string FieldTextXML()
{
    // The text has no containing object, since the loaded field must become its container.
    CGUIText kText(nullptr, FromUTF8("inside"), 0.0f, 0.0f, true);
    return WriteXML(kText);
}

TEST_F(TextStreamTest, BaseTextFieldVersionsTwoToFour)
{
    const std::string kHead = "<GUIBaseTextField>\n<ControlClassID>-13</ControlClassID>\n";
    const std::string kTail = "</GUIBaseTextField>\n";
    const std::string kColour = "<BackgroundColor>0x80FF0000</BackgroundColor>\n";
    // Version 2 writes text, colour, object; version 3 writes object, text, colour; version 4
    // wraps the colour in its own GUIBaseTextField element.
    const std::vector<std::pair<unsigned int, std::string>> kCases = {
        {2, "<ClassVersion>2</ClassVersion>\n" + FieldTextXML() + kColour + ObjectPartXML()},
        {3, "<ClassVersion>3</ClassVersion>\n" + ObjectPartXML() + FieldTextXML() + kColour},
        {4, "<ClassVersion>4</ClassVersion>\n" + ObjectPartXML() + FieldTextXML() + "<GUIBaseTextField>\n" + kColour +
                "</GUIBaseTextField>\n"},
    };
    for (const auto& rkCase : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "version " << rkCase.first);
        std::unique_ptr<CGUIBaseTextField> pkLoaded =
            ReadXML(kHead + rkCase.second + kTail, &LoadControl<CGUIBaseTextField>);
        CGUIBaseTextField* pkField = pkLoaded.get();
        ASSERT_NE(pkField, nullptr);
        EXPECT_EQ(pkField->GetBackgroundColor(), 0x80FF0000u);
        EXPECT_EQ(pkField->GetColorProperty(CGUIBaseTextField::INDEX_BACKGROUNDCOLOR).eType, CT_COLOR);
        EXPECT_EQ(pkField->GetRelRect(), CGUIRect(5, 6, 125, 36));
        ASSERT_NE(pkField->GetText(), nullptr);
        EXPECT_EQ(ToStd(*pkField->GetText()->GetText()), "inside");
        EXPECT_EQ(pkField->GetText()->GetContainingObject(), pkField);
    }
    // Version 6 and version 1 fall outside the readable range of 2 to 5 and are refused.
    TestSupport::ExpectVersionRefused(kHead + "<ClassVersion>6</ClassVersion>\n" + kTail,
                                      &LoadControl<CGUIBaseTextField>,
                                      TestSupport::VersionRefusedTrace("GUIBaseTextField", 5, 6, 2));
    TestSupport::ExpectVersionRefused(kHead + "<ClassVersion>1</ClassVersion>\n" + kTail,
                                      &LoadControl<CGUIBaseTextField>,
                                      TestSupport::VersionRefusedTrace("GUIBaseTextField", 5, 1, 2));
}

TEST_F(TextStreamTest, TextFieldVersionOneReadsTheImageFirst)
{
    CGUIBaseTextField kBase(nullptr, 5.0f, 6.0f, 120.0f, 30.0f, FromUTF8("inside"), false, 0u,
                            static_cast<ObjectHandle_t>(8));
    const std::string kBaseXML = WrittenXML([&]() { kBase.WriteToStream(false); });
    // In version 1, the background image comes before the base field's own element.
    const std::string kXML = "<GUITextField>\n<ControlClassID>-43</ControlClassID>\n<ClassVersion>1</ClassVersion>\n"
                             "<BackgroundImage>5</BackgroundImage>\n" +
                             kBaseXML + "</GUITextField>\n";
    std::unique_ptr<CGUITextField> pkLoaded = ReadXML(kXML, &LoadControl<CGUITextField>);
    CGUITextField* pkField = pkLoaded.get();
    ASSERT_NE(pkField, nullptr);
    EXPECT_EQ(pkField->GetBackgroundImage(), ceBackground);
    // The loaded field holds one request for the image.
    EXPECT_EQ(Resources().GetImageRequestCount(ceBackground), 1);
    // Version 1 has no nine-patch, so its edges stay 0.
    EXPECT_EQ(pkField->GetNinePatch().GetTop(), 0u);
    EXPECT_EQ(pkField->GetNinePatch().GetRight(), 0u);
    ASSERT_NE(pkField->GetText(), nullptr);
    EXPECT_EQ(ToStd(*pkField->GetText()->GetText()), "inside");
}

TEST_F(TextStreamTest, StreamsThatStopHalfwayLeaveNoRequestBehind)
{
    CTraceCapture kTrace;
    CGUITextField kField(nullptr, 1.0f, 2.0f, 90.0f, 40.0f, FromUTF8("cut"), false, ceBackground,
                         static_cast<ObjectHandle_t>(9));
    kField.GetText()->SetFont(TextFont(4));
    // The field's stream is cut after each of its elements in turn; per the test's name, no cut
    // read may leave a request behind.
    TestSupport::CutObjectAfterEveryElement(kField);
    CGUIText kText(&Object(), FromUTF8("cut"), 0.0f, 0.0f, false);
    kText.SetFont(TextFont(4));
    // The same is done for a plain text, which needs its own loader.
    TestSupport::CutObjectAfterEveryElement(kText, &LoadText<CGUIText>);

    // A whole stream holds one more of each until the loaded field dies.
    const std::string kBefore = RequestCounts();
    {
        std::unique_ptr<CGUITextField> pkLoaded = ReadXML(WriteXML(kField), &LoadControl<CGUITextField>);
        // The image is requested by kField and by the loaded field: 2.
        EXPECT_EQ(Resources().GetImageRequestCount(ceBackground), 2);
        // Font 4 is held by kField's text, by kText and by the loaded text: 3.
        EXPECT_EQ(Resources().GetFontRequestCount(TextFont(4)), 3);
    }
    // Once the loaded field is destroyed, every count is back to where it was before the read.
    EXPECT_EQ(RequestCounts(), kBefore);
}

} // namespace
