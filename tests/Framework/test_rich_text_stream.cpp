// Streams of the rich text: round trips through the XML and binary forms,
// fixtures of the two older field orders, a refused version, and the style
// fonts' request counts after streams that stop halfway.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIRichText.h"
#include "GUIStandardFactory.h"

#include "GUITestStreams.h"
#include "test_text_support.h"

namespace
{

using TestSupport::CTextTestBase;
using TestSupport::FromUTF8;
using TestSupport::LoadText;
using TestSupport::TextFont;
using TestSupport::ToStd;

class RichTextStreamTest : public CTextTestBase
{
protected:
    void SetUp() override
    {
        // Adds the standard factory to the component manager's factories after the base setup, for
        // every test of this fixture.
        CTextTestBase::SetUp();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
};

/// The runs as parsed, as "text/font/style".
std::vector<std::string> RichTextStreamRuns(const CGUIRichText& rkText)
{
    // Each parsed run as text, font ID and style bits, without colours.
    std::vector<std::string> kRuns;
    for (Zov_TIterator<CGUIRichText::CRichTextFragment> it = rkText.GetParsedFragments().GetBegin();
         it.GetNode() != nullptr; ++it)
    {
        kRuns.push_back(ToStd(it->m_kText) + "/" + std::to_string(static_cast<int>(it->m_eFontID)) + "/" +
                        std::to_string(it->m_eFontStyle));
    }
    return kRuns;
}

/// The text fields of class version 7 that follow a "ClassVersion" of 7.
std::string TextFields(const std::string& kText)
{
    // The base text fields of class version 7, with the given markup as the Text element. In the
    // fixtures they follow the rich text's own ClassVersion.
    return "<ClassVersion>7</ClassVersion>\n"
           "<TextColorStandard>0xFF101010</TextColorStandard>\n"
           "<TextColorHighlighted>0xFF101010</TextColorHighlighted>\n"
           "<TextColorGrayedOut>0xFF101010</TextColorGrayedOut>\n"
           "<TextColorPressed>0xFF101010</TextColorPressed>\n"
           "<TextFontID>1</TextFontID>\n"
           "<TextFontSpacing>0.000000</TextFontSpacing>\n"
           "<LineSpacing>1.000000</LineSpacing>\n"
           "<SingleLine>false</SingleLine>\n"
           "<VerticalAlignment>0</VerticalAlignment>\n"
           "<HorizontalAlignment>0</HorizontalAlignment>\n"
           "<TextXPos>0.000000</TextXPos>\n"
           "<TextYPos>0.000000</TextYPos>\n"
           "<TextWidth>200.000000</TextWidth>\n"
           "<TextHeight>100.000000</TextHeight>\n"
           "<AutoSize>false</AutoSize>\n"
           "<Rotation>0</Rotation>\n"
           "<TextID>-1</TextID>\n"
           "<Text>" +
           kText + "</Text>\n";
}

/// Fonts 2, 3, 4 and the tags with "fett" for bold and square brackets.
const char* const cpcOwnFields = "<BoldFontID>2</BoldFontID>\n"
                                 "<ItalicFontID>3</ItalicFontID>\n"
                                 "<Bold-ItalicFontID>4</Bold-ItalicFontID>\n"
                                 "<TagBold>fett</TagBold>\n"
                                 "<TagItalic>i</TagItalic>\n"
                                 "<TagUnderlined>u</TagUnderlined>\n"
                                 "<TagColor>color</TagColor>\n"
                                 "<TagNoBreak>nobr</TagNoBreak>\n"
                                 "<TagLineBreak>br</TagLineBreak>\n"
                                 "<TagOrderedList>ol</TagOrderedList>\n"
                                 "<TagUnorderedList>ul</TagUnorderedList>\n"
                                 "<TagListItem>li</TagListItem>\n"
                                 "<TagOpening>[</TagOpening>\n"
                                 "<TagClosing>]</TagClosing>\n"
                                 "<TagFinished>/</TagFinished>\n";

TEST_F(RichTextStreamTest, RichTextsRoundTripThroughEveryForm)
{
    // Made at (3, 4), multi-line, with square-bracket delimiters and "fett" for bold. The
    // finishing mark is left as it is, and "[/fett]" closes the bold with it.
    CGUIRichText kText(&Object(), FromUTF8("a [fett]bold[/fett] and [i]italic[/i]"), 3, 4, false);
    kText.SetRichFonts(TextFont(1), TextFont(2), TextFont(3), TextFont(4));
    kText.SetFormatTagOpening(FromUTF8("["));
    kText.SetFormatTagClosing(FromUTF8("]"));
    kText.SetFormatTagBold(FromUTF8("fett"));
    // Writes the text and loads it back in each form. The lambda compares the loaded text, rkB,
    // with the source, rkA, including the runs parsed after the load.
    TestSupport::RoundTripAllForms(kText, &LoadText<CGUIRichText>, [](const CGUIRichText& rkA, CGUIRichText& rkB) {
        EXPECT_EQ(ToStd(*rkB.GetText()), ToStd(*rkA.GetText()));
        EXPECT_EQ(rkB.GetFontBold(), TextFont(2));
        EXPECT_EQ(rkB.GetFontItalic(), TextFont(3));
        EXPECT_EQ(rkB.GetFontBoldItalic(), TextFont(4));
        EXPECT_EQ(ToStd(rkB.GetFormatTagBold()), "fett");
        EXPECT_EQ(RichTextStreamRuns(rkB), RichTextStreamRuns(rkA));
        // "bold" in font 2 with style 4 and "italic" in font 3 with style 1 show that the fonts
        // and tags came through.
        EXPECT_EQ(RichTextStreamRuns(rkB), std::vector<std::string>({"a /1/0", "bold/2/4", " and /1/0", "italic/3/1"}));
    });
}

TEST_F(RichTextStreamTest, OlderVersionsReadTheirFieldOrders)
{
    const std::string kText = "a[fett]b[/fett]";
    // Version 1 puts the rich text's own fields before the base text fields, and version 2 puts
    // them after. Both must give the same fonts, delimiters and runs.
    const std::string kVersion1 = "<GUIRichText>\n<TextTypeID>-4</TextTypeID>\n<ClassVersion>1</ClassVersion>\n" +
                                  std::string(cpcOwnFields) + TextFields(kText) + "</GUIRichText>\n";
    const std::string kVersion2 = "<GUIRichText>\n<TextTypeID>-4</TextTypeID>\n<ClassVersion>2</ClassVersion>\n" +
                                  TextFields(kText) + cpcOwnFields + "</GUIRichText>\n";
    for (const std::string& rkFixture : {kVersion1, kVersion2})
    {
        std::unique_ptr<CGUIRichText> pkText = TestSupport::ReadXML(rkFixture, &LoadText<CGUIRichText>);
        ASSERT_TRUE(pkText != nullptr);
        // The normal font comes from the base fields' TextFontID and bold-italic from the own
        // fields, so both blocks were read.
        EXPECT_EQ(pkText->GetFont(), TextFont(1));
        EXPECT_EQ(pkText->GetFontBoldItalic(), TextFont(4));
        EXPECT_EQ(ToStd(pkText->GetFormatTagOpening()), "[");
        EXPECT_EQ(RichTextStreamRuns(*pkText), std::vector<std::string>({"a/1/0", "b/2/4"}));
    }
}

TEST_F(RichTextStreamTest, ANewerVersionAndCutStreamsAreRefusedWithoutHoldingAFont)
{
    CGUIRichText kText(&Object(), FromUTF8("a<b>b</b>"), 0, 0, true);
    kText.SetRichFonts(TextFont(1), TextFont(2), TextFont(3), TextFont(4));
    // A stream claiming class version 4 is refused by a reader that knows versions up to 3, and
    // the trace names both numbers.
    TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(TestSupport::WriteXML(kText), 4),
                                      &LoadText<CGUIRichText>,
                                      TestSupport::VersionRefusedTrace("GUIRichText", 3, 4));
    // Loads the stream cut after each element in turn; each load must be refused.
    TestSupport::CutObjectAfterEveryElement(kText, &LoadText<CGUIRichText>);
    // The bold font is held once, by kText, so no refused load kept a request.
    EXPECT_EQ(Resources().GetFontRequestCount(TextFont(2)), 1);
}

} // namespace
