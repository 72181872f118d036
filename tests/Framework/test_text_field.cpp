// Text fields on the recording wrapper: background colour and image, values
// shown as text, size changes that keep the text's margin, labels made on
// demand, and the background image's requests.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUIBaseTextField.h"
#include "GUITestIDs.h"
#include "GUITextField.h"
#include "GUIValue.h"
#include "GUIControlTestHelpers.h"
#include "test_text_support.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CTextTestBase;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

using TestSupport::Handle;
using TestSupport::Image;

// An empty subclass so TEST_F can name this suite; every helper the tests call, such as Gfx() and
// TakeDrawnTexts(), comes from CTextTestBase.
class TextFieldTest : public CTextTestBase
{
};

TEST_F(TextFieldTest, BackgroundIsFilledWhenItsAlphaIsNotZero)
{
    // The field sits at (10, 20) and is 100 x 40, so its rectangle runs to (110, 60); its
    // background colour has a nonzero alpha byte, so it must be filled.
    CGUIBaseTextField kField(nullptr, 10.0f, 20.0f, 100.0f, 40.0f, FromUTF8("hi"), false, 0x80FF0000u, Handle(2));
    kField.GetText()->SetTextColor(0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu);
    // The recorded calls are cleared so that only the calls of the DoDraw below are checked.
    Gfx().m_kCalls.clear();
    kField.DoDraw();
    const std::vector<std::string> kFills = Gfx().CallsStartingWith("FilledRect");
    ASSERT_EQ(kFills.size(), 1u);
    // Only the first 27 characters are compared, which covers the name and the four corners 10 20
    // 110 60 plus the next value; anything recorded after that, such as the clip, is ignored.
    EXPECT_EQ(kFills[0].substr(0, 27), "FilledRect 10 20 110 60 255");
    // The fill went out half transparent and before the text's colour.
    EXPECT_EQ(TakeDrawnTexts(), std::vector<std::string>({"Text 10 20 hi"}));
    // The wrapper ends with the text's colour, so the text set its colour after the fill had used
    // the background colour.
    EXPECT_EQ(Gfx().GetForegroundColor(), 0xFF0000FFu);

    // Alpha 0 fills nothing, whatever the colour channels hold.
    kField.SetBackgroundColor(0x00FFFFFFu);
    Gfx().m_kCalls.clear();
    kField.DoDraw();
    // With alpha 0 there must be no fill at all.
    EXPECT_TRUE(Gfx().CallsStartingWith("FilledRect").empty());
    // The text is still drawn exactly once when the fill is skipped.
    EXPECT_EQ(TakeDrawnTexts().size(), 1u);
}

/// A recording wrapper that also notes every colour it is given.
class CColourGfx : public TestSupport::CRecordingGfxWrap
{
public:
    // The base override runs first so the call is still recorded as usual; m_uiImplColor is then
    // logged in hex into the same call list, which lets a test compare the order of colours and
    // fills.
    void SetForegroundColorImpl(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                                const unsigned char& a) override
    {
        CRecordingGfxWrap::SetForegroundColorImpl(r, g, b, a);
        std::ostringstream kLine;
        kLine << "Colour " << std::hex << m_uiImplColor;
        Log(kLine.str());
    }
};

// A plain TEST with its own scope, because it needs CColourGfx in place of the fixture's wrapper.
TEST(TextFieldOrderTest, TheBackgroundIsFilledBeforeTheTextIsDrawn)
{
    TestSupport::CGUITestScope<CColourGfx> kScope;
    // The invalidated rectangle and the clip cover the whole 800 x 480 area so the draw is not
    // clipped away; that clip then appears at the end of the recorded fill.
    kScope.Gfx().SetInvalidatedRect(0.0f, 0.0f, 800.0f, 480.0f);
    kScope.Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
    CGUIBaseTextField kField(nullptr, 0.0f, 0.0f, 50.0f, 20.0f, FromUTF8("x"), false, 0x80102030u, Handle(2));
    // Only the standard colour is set; it is the colour expected after the fill.
    kField.GetText()->SetTextColor(0xFF445566u, 0u, 0u, 0u);
    kScope.Gfx().m_kCalls.clear();
    kField.DoDraw();
    // The background colour comes first, then the fill from (0, 0) to (50, 20), then the text's
    // colour, so the text is drawn over the filled background.
    EXPECT_EQ(kScope.Gfx().m_kCalls, std::vector<std::string>({"Colour 80102030",
                                                                "FilledRect 0 0 50 20 255 clip 0 0 800 480",
                                                                "Colour ff445566"}));
    // Exactly one font call is expected, the text itself.
    EXPECT_EQ(kScope.Fnt().m_kCalls.size(), 1u);
}

TEST_F(TextFieldTest, SetValueShowsTheValueInvalidatesOnceAndNotifiesOnce)
{
    CGUIBaseTextField kField(nullptr, 10.0f, 20.0f, 100.0f, 40.0f, FromUTF8("old"), false, 0u, Handle(2));
    TestSupport::CNotificationCapture kObserver;
    kField.AddValueObserver(&kObserver);
    // The invalidation is reset so that only what SetValue invalidates is recorded.
    Gfx().ResetInvalidation();
    EXPECT_TRUE(kField.SetValue(CGUIValue(42)));
    // The integer value 42 replaces "old" as the shown string "42".
    EXPECT_EQ(ToStd(*kField.GetText()->GetText()), "42");
    // A single invalidation of the field's whole rectangle, from (10, 20) to (110, 60).
    EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>({"10 20 110 60"}));
    // The observer gets exactly one notification, and its sender is the field itself.
    EXPECT_EQ(kObserver.ValueTexts(), std::vector<std::string>({"42@0,0"}));
    EXPECT_EQ(kObserver.m_kValues[0].pkSender, &kField);
    // The observer is detached here because it was declared after the field and is therefore
    // destroyed before it.
    kField.RemoveValueObserver(&kObserver);

    // Without a text the value is only passed on.
    CGUIBaseTextField kEmpty;
    // A default field has no text, yet SetValue still returns true, and no text is made by it.
    EXPECT_TRUE(kEmpty.SetValue(CGUIValue(7)));
    EXPECT_EQ(kEmpty.GetText(), nullptr);
}

TEST_F(TextFieldTest, ResizingKeepsTheTextsMarginButNeverGoesBelowZero)
{
    // The text starts at the field's size of 100 x 40, so both of its margins are zero.
    CGUIBaseTextField kField(nullptr, 0.0f, 0.0f, 100.0f, 40.0f, FromUTF8("x"), true, 0u, Handle(2));
    kField.SetWidth(150.0f);
    // With a zero margin, the text width follows the field: 150 - 0 = 150.
    EXPECT_EQ(kField.GetText()->GetTextWidth(), 150.0f);
    kField.SetHeight(30.0f);
    EXPECT_EQ(kField.GetText()->GetTextHeight(), 30.0f);

    kField.GetText()->SetTextWidth(30.0f);  // a margin of 120
    kField.GetText()->SetTextHeight(10.0f); // a margin of 20
    kField.SetWidth(20.0f);
    kField.SetHeight(5.0f);
    // The width is 20 - 120 = -100 and the height is 5 - 20 = -15; both are held at 0 rather than
    // going negative.
    EXPECT_EQ(kField.GetText()->GetTextWidth(), 0.0f);
    EXPECT_EQ(kField.GetText()->GetTextHeight(), 0.0f);
}

TEST_F(TextFieldTest, LabelsAreMadeOnDemand)
{
    // The trace is captured so that the message about the new label can be checked.
    TestSupport::CTraceCapture kTrace;
    CGUIBaseTextField kField;
    EXPECT_FALSE(kField.IsFocussable());
    // The field has no text yet, so SetLabel makes a single-line text at (0, 0) whose containing
    // object is the field.
    kField.SetLabel(FromUTF8("made"));
    ASSERT_NE(kField.GetText(), nullptr);
    EXPECT_TRUE(kField.GetText()->IsTextSingleLine());
    EXPECT_EQ(kField.GetText()->GetRelXPos(), 0.0f);
    EXPECT_EQ(kField.GetText()->GetRelYPos(), 0.0f);
    EXPECT_EQ(kField.GetText()->GetContainingObject(), &kField);
    EXPECT_TRUE(kTrace.Contains("CGUIBaseTextField::SetLabel: Created new label with default attributes.\n"));

    kField.SetLabel(FromUTF8("again"));
    // A second SetLabel changes the string of the existing text and does not make another text.
    EXPECT_EQ(ToStd(*kField.GetText()->GetText()), "again");

    // SetText takes over a text made elsewhere; null removes it.
    kField.SetText(new CGUIText(nullptr, FromUTF8("given"), 1.0f, 2.0f, true));
    // The text was made with a null containing object; SetText makes the field its container.
    EXPECT_EQ(kField.GetText()->GetContainingObject(), &kField);
    kField.SetText(nullptr);
    // SetText(nullptr) leaves the field with no text at all.
    EXPECT_EQ(kField.GetText(), nullptr);
}

TEST_F(TextFieldTest, BackgroundImageIsDrawnInsteadOfTheColourAndHeldOnce)
{
    // Image IDs 5 and 6 are registered so that the request counts below can be read.
    Resources().RegisterImageResource(FromUTF8("bg.png"), Image(5), false);
    Resources().RegisterImageResource(FromUTF8("other.png"), Image(6), false);
    {
        // The constructor requests image 5 once.
        CGUITextField kField(nullptr, 10.0f, 20.0f, 100.0f, 40.0f, FromUTF8("on image"), false, Image(5), Handle(3));
        // This colour has a nonzero alpha, so it would be filled if there were no image.
        kField.SetBackgroundColor(0xFF00FF00u);
        kField.SetNinePatch(CGUINinePatch(2, 2, 2, 2));
        EXPECT_EQ(Resources().GetImageRequestCount(Image(5)), 1);
        Gfx().m_kCalls.clear();
        kField.DoDraw();
        EXPECT_TRUE(Gfx().CallsStartingWith("FilledRect").empty());
        // A blit of image 5 appears in place of the fill.
        EXPECT_FALSE(Gfx().CallsStartingWith("Blit 5 ").empty());
        EXPECT_EQ(TakeDrawnTexts().size(), 1u);

        // Without an image the colour is drawn.
        {
            CGUITextField kCopy(kField);
            // The copy requests image 5 again, so the count is 1 + 1 = 2.
            EXPECT_EQ(Resources().GetImageRequestCount(Image(5)), 2);
            // DUMMY_IMAGE stands for no image here, so the copy draws its colour and no blit.
            kCopy.SetBackgroundImage(DUMMY_IMAGE);
            Gfx().m_kCalls.clear();
            kCopy.DoDraw();
            EXPECT_EQ(Gfx().CallsStartingWith("FilledRect").size(), 1u);
            EXPECT_TRUE(Gfx().CallsStartingWith("Blit").empty());
        }
        kField.SetBackgroundImage(Image(6));
        kField.SetBackgroundImage(Image(6));
        // The copy's destruction takes the count from 2 to 1, and switching to image 6 takes it to
        // 0; setting image 6 twice still holds image 6 only once.
        EXPECT_EQ(Resources().GetImageRequestCount(Image(5)), 0);
        EXPECT_EQ(Resources().GetImageRequestCount(Image(6)), 1);
    }
    // Destroying the field releases its request for image 6.
    EXPECT_EQ(Resources().GetImageRequestCount(Image(6)), 0);
}

TEST_F(TextFieldTest, CopiesOwnTheirOwnText)
{
    CGUIBaseTextField kField(nullptr, 0.0f, 0.0f, 100.0f, 40.0f, FromUTF8("mine"), false, 0x11223344u, Handle(2));
    // The copy is created on the heap so that its own address can be compared with its text's
    // containing object.
    std::unique_ptr<CGUIBaseTextField> pkCopy(new CGUIBaseTextField(kField));
    ASSERT_NE(pkCopy->GetText(), nullptr);
    // The copy owns a separate text object whose container is the copy; the colour and the string
    // are carried over.
    EXPECT_NE(pkCopy->GetText(), kField.GetText());
    EXPECT_EQ(pkCopy->GetText()->GetContainingObject(), pkCopy.get());
    EXPECT_EQ(pkCopy->GetBackgroundColor(), 0x11223344u);
    EXPECT_EQ(ToStd(*pkCopy->GetText()->GetText()), "mine");
}

} // namespace
