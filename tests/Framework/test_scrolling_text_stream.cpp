// Streams of the scrolling text and the scrolling text field: round trips
// through the XML and binary forms, the oldest field order, refused
// versions, a standard text read into a scrolling field, and request counts
// after streams that stop halfway.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GUIScrollingTextField.h"
#include "GUIStandardFactory.h"

#include "GUITestStreams.h"
#include "test_text_support.h"

namespace
{

using TestSupport::CTextTestBase;
using TestSupport::FromUTF8;
using TestSupport::LoadControl;
using TestSupport::LoadText;
using TestSupport::ToStd;

// Fixture for the stream tests. The base set-up runs first. The standard factory is then
// registered, so the loaders can build controls from their tags. An image is registered under
// ceBackground, so a field's background image has a resource to write and read.
class ScrollingTextStreamTest : public CTextTestBase
{
protected:
    void SetUp() override
    {
        CTextTestBase::SetUp();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        Resources().RegisterImageResource(FromUTF8("bg.png"), ceBackground, false);
    }
    // Image ID given to the fields below and registered in SetUp.
    const ImageResource_t ceBackground = static_cast<ImageResource_t>(5);
};

// Comparison used after a read, with rkA the written object and rkB the read one. The width
// compared is the one GetTextWidth reports: the window's width, not the laid-out text's.
void ExpectSameSettings(const CGUIScrollingText& rkA, const CGUIScrollingText& rkB)
{
    EXPECT_EQ(ToStd(*rkB.GetText()), ToStd(*rkA.GetText()));
    EXPECT_EQ(rkB.GetAnimationMode(), rkA.GetAnimationMode());
    EXPECT_EQ(rkB.GetScrollVertical(), rkA.GetScrollVertical());
    EXPECT_EQ(rkB.GetAnimationInterval(), rkA.GetAnimationInterval());
    EXPECT_EQ(rkB.GetAnimationStepSize(), rkA.GetAnimationStepSize());
    EXPECT_EQ(rkB.GetTextWidth(), rkA.GetTextWidth());
}

// Each object is written and read back in every stream form, then compared through the given
// callback.
TEST_F(ScrollingTextStreamTest, TextsAndFieldsRoundTripThroughEveryForm)
{
    CGUIScrollingText kText(&Object(), FromUTF8("ticker"), 2, 3, false);
    kText.SetAnimationMode(CGUIScrollingText::SCROLL_CUT_TEXT_FOCUSED);
    kText.SetScrollVertical(true);
    kText.SetAnimationInterval(45);
    // A negative step size checks that the sign survives every form.
    kText.SetAnimationStepSize(-3);
    TestSupport::RoundTripAllForms(kText, &LoadText<CGUIScrollingText>, &ExpectSameSettings);

    CGUIScrollingTextField kField(nullptr, 5, 6, 120, 30, FromUTF8("field"), false, false, false, 60, 2,
                                  ceBackground, static_cast<ObjectHandle_t>(8));
    // The read field's text must name the read field as its containing object, not the field that
    // was written.
    TestSupport::RoundTripAllForms(kField, [](const CGUIScrollingTextField& rkA, CGUIScrollingTextField& rkB) {
        ASSERT_NE(rkB.GetScrollingText(), nullptr);
        EXPECT_EQ(rkB.GetText()->GetContainingObject(), &rkB);
        EXPECT_EQ(rkB.GetBackgroundImage(), rkA.GetBackgroundImage());
        ExpectSameSettings(*rkA.GetScrollingText(), *rkB.GetScrollingText());
    });
    // The field's stream is read again, cut short after each element in turn.
    TestSupport::CutObjectAfterEveryElement(kField);
}

// In class version 1 the scrolling text's own fields come first, ahead of the embedded text block
// with its own ClassVersion. The stored Rotation of 2 must come back as RO_0.
TEST_F(ScrollingTextStreamTest, VersionOneHasTheOwnFieldsFirstAndEveryReadTextIsUpright)
{
    const std::string kVersion1 = "<GUIScrollingText>\n<TextTypeID>-3</TextTypeID>\n<ClassVersion>1</ClassVersion>\n"
                                  "<ScrollingCondition>2</ScrollingCondition>\n<ScrollVertical>false</ScrollVertical>\n"
                                  "<AnimationInterval>40</AnimationInterval>\n<AnimationStepSize>-1</AnimationStepSize>\n"
                                  "<ClassVersion>7</ClassVersion>\n"
                                  "<TextColorStandard>0xFF000000</TextColorStandard>\n"
                                  "<TextColorHighlighted>0xFF000000</TextColorHighlighted>\n"
                                  "<TextColorGrayedOut>0xFF000000</TextColorGrayedOut>\n"
                                  "<TextColorPressed>0xFF000000</TextColorPressed>\n"
                                  "<TextFontID>1</TextFontID>\n<TextFontSpacing>0.000000</TextFontSpacing>\n"
                                  "<LineSpacing>1.000000</LineSpacing>\n<SingleLine>true</SingleLine>\n"
                                  "<VerticalAlignment>0</VerticalAlignment>\n<HorizontalAlignment>0</HorizontalAlignment>\n"
                                  "<TextXPos>0.000000</TextXPos>\n<TextYPos>0.000000</TextYPos>\n"
                                  "<TextWidth>40.000000</TextWidth>\n<TextHeight>20.000000</TextHeight>\n"
                                  "<AutoSize>false</AutoSize>\n<Rotation>2</Rotation>\n<TextID>-1</TextID>\n"
                                  "<Text>a long ticker</Text>\n</GUIScrollingText>\n";
    std::unique_ptr<CGUIScrollingText> pkText = TestSupport::ReadXML(kVersion1, &LoadText<CGUIScrollingText>);
    ASSERT_TRUE(pkText != nullptr);
    // The stored condition of 2 is read as SCROLL_CUT_TEXT_ALWAYS.
    EXPECT_EQ(pkText->GetAnimationMode(), CGUIScrollingText::SCROLL_CUT_TEXT_ALWAYS);
    EXPECT_EQ(pkText->GetAnimationInterval(), 40u);
    EXPECT_EQ(pkText->GetAnimationStepSize(), -1);
    EXPECT_EQ(ToStd(*pkText->GetText()), "a long ticker");
    // The rotation written in the stream is dropped, and the text is read upright.
    EXPECT_EQ(pkText->GetRotation(), CGUICommonEnums::RO_0);
    // 13 characters of 8 pixels in 40: cut, found while reading.
    EXPECT_TRUE(pkText->IsScrollingTextCut());

    // A standard text read into a scrolling field stays a standard text and
    // is made upright too.
    CGUIScrollingTextField kField(nullptr, 0, 0, 100, 20, FromUTF8("x"), false, false, false, 30, 1, DUMMY_IMAGE,
                                  static_cast<ObjectHandle_t>(9));
    CGUIText* pkStandard = new CGUIText(&kField, FromUTF8("plain"), 0, 0, true);
    pkStandard->SetRotation(CGUICommonEnums::RO_90);
    // The field's text is replaced by a plain CGUIText, so the write stores a standard text block
    // inside the scrolling field.
    kField.SetText(pkStandard);
    std::unique_ptr<CGUIScrollingTextField> pkLoaded =
        TestSupport::ReadXML(TestSupport::WriteXML(kField), &LoadControl<CGUIScrollingTextField>);
    ASSERT_TRUE(pkLoaded != nullptr);
    ASSERT_NE(pkLoaded->GetText(), nullptr);
    // The read text is not a scrolling text, so GetScrollingText finds none while GetText still
    // returns it.
    EXPECT_EQ(pkLoaded->GetScrollingText(), nullptr);
    EXPECT_EQ(ToStd(*pkLoaded->GetText()->GetText()), "plain");
    EXPECT_EQ(pkLoaded->GetText()->GetRotation(), CGUICommonEnums::RO_0);
    // Without a scrolling text, starting the animation has no effect.
    pkLoaded->SetAnimationActive(true);
    EXPECT_FALSE(pkLoaded->GetAnimationActive());
}

// A scrolling text stamped with class version 3 is refused, with a trace that names version 2. A
// field stamped with version 3 or 5 is refused on either side of the version 4 it writes.
TEST_F(ScrollingTextStreamTest, NewerTextsAndOtherFieldVersionsAreRefused)
{
    CGUIScrollingText kText(&Object(), FromUTF8("ticker"), 0, 0, true);
    TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(TestSupport::WriteXML(kText), 3),
                                      &LoadText<CGUIScrollingText>,
                                      TestSupport::VersionRefusedTrace("GUIScrollingText", 2, 3));
    CGUIScrollingTextField kField(nullptr, 0, 0, 100, 20, FromUTF8("x"), false, false, false, 30, 1, ceBackground,
                                  static_cast<ObjectHandle_t>(9));
    const std::string kXML = TestSupport::WriteXML(kField);
    // Both a lower and a higher field version are tried, so a refusal is not only for newer
    // streams.
    for (unsigned int uiVersion : {3u, 5u})
    {
        TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kXML, uiVersion),
                                          &LoadControl<CGUIScrollingTextField>,
                                          TestSupport::VersionRefusedTrace("GUIScrollingTextField", 4, uiVersion, 4));
    }
}

} // namespace
