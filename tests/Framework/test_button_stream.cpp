// Streams of the base button, the image button and the image control: round
// trips in every form, one fixture per older class version, refused versions,
// streams cut after every element, and the image requests of a stream that
// fails while an existing control reads it again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIBaseButton.h"
#include "GUIButton.h"
#include "GUIImage.h"

#include "GUITestStreams.h"
#include "test_button_support.h"

namespace
{

using namespace TestSupport;

// Fixture with the shared base's setup: the standard and kit factories, the fake image files and a
// clip over the screen; its TearDown fails a test that leaves any image or font requested after
// its objects are gone.
class ButtonStreamTest : public CControlTestBase
{
};

/// The pieces of a written button: the object fields (with their version),
/// the command and the label.
struct ButtonParts_t
{
    std::string kObject, kCommand, kLabel;
};

// Splits a freshly written base button into its three pieces by their opening and closing markers,
// so the version fixtures below can put them back together in each older version's order.
ButtonParts_t PartsOf(const std::string& kXML)
{
    return {Part(kXML, "<ClassVersion>7</ClassVersion>\n<GUIObject>", "</GUIObject>\n"),
            Part(kXML, "<CountingCommand>", "</CountingCommand>\n"), Part(kXML, "<StandardText>", "</StandardText>\n")};
}

// The four images after the normal one, in tag order; with ImageIDStandard 1 a correct read gives
// GetImages the sequence 1, 2, 3, 4, 5.
const char* const cpcImages = "<ImageIDHighlighted>3</ImageIDHighlighted>\n<ImageIDPressed>2</ImageIDPressed>\n"
                              "<ImageIDGrayedOut>4</ImageIDGrayedOut>\n<ImageIDFocused>5</ImageIDFocused>\n";
// Distinct borders on each side; the fixtures check Left, which is 3 when this block is present
// and 0 when it is not.
const char* const cpcNinePatch =
    "<NinePatchBorders>\n<Top>1</Top>\n<Bottom>2</Bottom>\n<Left>3</Left>\n<Right>4</Right>\n</NinePatchBorders>\n";

// The label must also point back to the button as its container, so a loaded label is attached and
// not left loose.
void ExpectLabel(const CGUIBaseButton& rkButton, const std::string& kText)
{
    ASSERT_NE(rkButton.GetLabel(), nullptr);
    EXPECT_EQ(ToStd(*rkButton.GetLabel()->GetText()), kText);
    EXPECT_EQ(rkButton.GetLabel()->GetContainingObject(), &rkButton);
}

// Copies the five image slots into ints in GetImages order (normal, pressed, highlighted, grayed
// out, focused) so a whole set compares in one expectation.
std::vector<int> ButtonStreamImagesOf(const CGUIButton& rkButton)
{
    ImageResource_t e[5];
    rkButton.GetImages(e[0], e[1], e[2], e[3], e[4]);
    return {e[0], e[1], e[2], e[3], e[4]};
}

TEST_F(ButtonStreamTest, EveryClassRoundTripsThroughEveryForm)
{
    // Keeps the standard image-button images out while the controls are built, so only the images
    // set here are requested and the request counts stay exact.
    CNoStandardImages kOff;
    CGUIBaseButton kBase(nullptr, 1, 2, 100, 40, Zov_String("Go"), CCountingCommand::Make(4), Handle(7));
    RoundTripAllForms(kBase, [](const CGUIBaseButton&, CGUIBaseButton& rkLoaded) {
        ExpectLabel(rkLoaded, "Go");
        ASSERT_TRUE(static_cast<bool>(rkLoaded.GetCommand()));
        EXPECT_EQ(static_cast<CCountingCommand*>(rkLoaded.GetCommand().RawPtr())->m_iTag, 4);
        EXPECT_EQ(rkLoaded.GetWidth(), 100.0f);
    });
    // A default button has neither label nor command; the round trip must keep both absent and not
    // create empty ones.
    CGUIBaseButton kBare;
    RoundTripAllForms(kBare, [](const CGUIBaseButton&, CGUIBaseButton& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetLabel(), nullptr);
        EXPECT_FALSE(static_cast<bool>(rkLoaded.GetCommand()));
    });

    CGUIButton kButton(nullptr, 1, 2, 100, 40, Zov_String("Go"), CGUICommandPtr(), Handle(8));
    kButton.SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    kButton.GetNinePatch().Assign(1, 2, 3, 4);
    kButton.SetBlitType(CGUIButton::BBT_MANUAL_LAYOUT);
    kButton.SetBlitRect(CGUIRect(3, 4, 33, 14));
    RoundTripAllForms(kButton, [](const CGUIButton&, CGUIButton& rkLoaded) {
        EXPECT_EQ(ButtonStreamImagesOf(rkLoaded), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(rkLoaded.GetNinePatch().GetBottom(), 2u);
        EXPECT_EQ(rkLoaded.GetNinePatch().GetRight(), 4u);
        EXPECT_EQ(rkLoaded.GetBlitType(), CGUIButton::BBT_MANUAL_LAYOUT);
        EXPECT_EQ(rkLoaded.GetBlitRect().GetX1(), 3.0f);
        EXPECT_EQ(rkLoaded.GetBlitRect().GetY2(), 14.0f);
        ExpectLabel(rkLoaded, "Go");
    });

    // The loaded image is expected to be non-focussable whatever the flag given here.
    CGUIImage kImage(nullptr, 1, 2, 100, 40, Img(IMG_40x40), true, Handle(9));
    kImage.SetBlitType(CGUIImage::IBT_TILED);
    kImage.GetNinePatch().Assign(4, 3, 2, 1);
    RoundTripAllForms(kImage, [](const CGUIImage&, CGUIImage& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetImageID(), Img(IMG_40x40));
        EXPECT_EQ(rkLoaded.GetBlitType(), CGUIImage::IBT_TILED);
        EXPECT_EQ(rkLoaded.GetNinePatch().GetTop(), 4u);
        EXPECT_FALSE(rkLoaded.IsFocussable());
    });
}

TEST_F(ButtonStreamTest, AnArabicLabelIsWrittenAsGivenWithShapingOn)
{
    // The label is held shaped, in display order; written shaped it would
    // be shaped again when read and turn round with every load.
    CNoStandardImages kOff;
    // Shaping stays on for the whole loop, so both the construction and every read shape the text.
    CShapingScope kShaping(true);
    const std::string kArabic = "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9";
    for (const std::string& kGiven : {kArabic, "OK " + kArabic + " 2"})
    {
        SCOPED_TRACE(kGiven);
        CGUIButton kButton(nullptr, 1, 2, 100, 40, FromUTF8(kGiven.c_str()), CGUICommandPtr(), Handle(8));
        ASSERT_NE(kButton.GetLabel(), nullptr);
        // Only a label marked bidi goes through shaping, so without this the check below would not
        // exercise it.
        ASSERT_TRUE(kButton.GetLabel()->IsBidi());
        // The text as held after shaping; every loaded copy must hold exactly this, not a second
        // shaping of it.
        const std::string kShown = ToStd(*kButton.GetLabel()->GetText());
        // The written XML must contain the text as it was given, not the shaped form.
        EXPECT_NE(WriteXML(kButton).find(Field("Text", kGiven)), std::string::npos);
        RoundTripAllForms(kButton,
                          [&kShown](const CGUIButton&, CGUIButton& rkLoaded) { ExpectLabel(rkLoaded, kShown); });
    }
}

TEST_F(ButtonStreamTest, OlderVersionsReadTheirOwnOrder)
{
    CNoStandardImages kOff;
    CGUIBaseButton kBase(nullptr, 1, 2, 100, 40, Zov_String("Go"), CCountingCommand::Make(4), Handle(7));
    const ButtonParts_t kParts = PartsOf(WriteXML(kBase));

    // Base button 1: command, label, then the object fields.
    {
        // Version 1 of the base button, class ID -19: command and label before the object fields.
        const std::string kV1 = ControlHeader("GUIBaseButton", -19, 1) + kParts.kCommand + kParts.kLabel +
                                kParts.kObject + "</GUIBaseButton>\n";
        std::unique_ptr<CGUIBaseButton> pkLoaded = ReadXML(kV1, &LoadControl<CGUIBaseButton>);
        ASSERT_TRUE(pkLoaded);
        ExpectLabel(*pkLoaded, "Go");
        EXPECT_TRUE(static_cast<bool>(pkLoaded->GetCommand()));
        EXPECT_EQ(pkLoaded->GetID(), Handle(7));
    }

    // The base button at version 2, object fields first; all three button fixtures embed it in
    // this form.
    const std::string kBasePart = "<ClassVersion>2</ClassVersion>\n" + kParts.kObject + kParts.kCommand + kParts.kLabel;
    const std::string kClose = "</GUIButton>\n";
    // Button 1 and 2: images first ("ImageIDStandard"), then (2) the
    // nine-patch, then the base button; 3: no blit type, which stays stretched.
    struct
    {
        std::string kXML;
        unsigned int uiNinePatchLeft;
    } akButtons[] = {
        {ControlHeader("GUIButton", -20, 1) + "<ImageIDStandard>1</ImageIDStandard>\n" + cpcImages + kBasePart + kClose,
         0},
        {ControlHeader("GUIButton", -20, 2) + "<ImageIDStandard>1</ImageIDStandard>\n" + cpcImages + cpcNinePatch +
             kBasePart + kClose,
         3},
        {ControlHeader("GUIButton", -20, 3) + kBasePart + "<GUIButton>\n<ImageIDNormal>1</ImageIDNormal>\n" +
             cpcImages + cpcNinePatch + "</GUIButton>\n" + kClose,
         3},
    };
    // Each fixture must give the same images, label and width; only the nine-patch left border
    // differs, by whether the fixture carries cpcNinePatch.
    for (const auto& rkCase : akButtons)
    {
        SCOPED_TRACE(rkCase.kXML.substr(0, 70));
        std::unique_ptr<CGUIButton> pkLoaded = ReadXML(rkCase.kXML, &LoadControl<CGUIButton>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(ButtonStreamImagesOf(*pkLoaded), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(pkLoaded->GetNinePatch().GetLeft(), rkCase.uiNinePatchLeft);
        // None of the fixtures holds a blit type, so each keeps the stretched default.
        EXPECT_EQ(pkLoaded->GetBlitType(), CGUIButton::BBT_STRETCH);
        ExpectLabel(*pkLoaded, "Go");
        EXPECT_EQ(pkLoaded->GetWidth(), 100.0f);
        // Beside the label of the button the fixtures were cut from.
        EXPECT_EQ(RequestCounts(), "image 1:1 image 2:1 image 3:1 image 4:1 image 5:1 font -1:2");
    }

    // Image 1 and 2: image and stretch flag before the object fields, and
    // (1) an alpha that wins over the object's; 3: the stretch flag.
    CGUIImage kImage(nullptr, 1, 2, 100, 40, Img(IMG_40x40), true, Handle(9));
    // Alpha 200 travels in the object fields; only the version 1 fixture carries its own Alpha,
    // 128, which must win.
    kImage.SetAlpha(200);
    const std::string kObject = Part(WriteXML(kImage), "<ClassVersion>7</ClassVersion>\n<GUIObject>", "</GUIObject>\n");
    struct
    {
        std::string kXML;
        CGUIImage::BlitType_t eType;
        unsigned char ubAlpha;
    } akImages[] = {
        {ControlHeader("GUIImage", -18, 1) +
             "<ImageID>2</ImageID>\n<StretchBlit>false</StretchBlit>\n<Alpha>128</Alpha>\n" + kObject + "</GUIImage>\n",
         CGUIImage::IBT_CENTER, 128},
        {ControlHeader("GUIImage", -18, 2) + "<ImageID>2</ImageID>\n<StretchBlit>true</StretchBlit>\n" + kObject +
             "</GUIImage>\n",
         CGUIImage::IBT_STRETCH, 200},
        {ControlHeader("GUIImage", -18, 3) + kObject +
             "<GUIImage>\n<ImageID>2</ImageID>\n<StretchBlit>false</StretchBlit>\n</GUIImage>\n</GUIImage>\n",
         CGUIImage::IBT_CENTER, 200},
    };
    // All three fixtures name image 2, which is IMG_40x40, and keep the width of 100 from the
    // object fields.
    for (const auto& rkCase : akImages)
    {
        SCOPED_TRACE(rkCase.kXML.substr(0, 70));
        std::unique_ptr<CGUIImage> pkLoaded = ReadXML(rkCase.kXML, &LoadControl<CGUIImage>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(pkLoaded->GetImageID(), Img(IMG_40x40));
        EXPECT_EQ(pkLoaded->GetBlitType(), rkCase.eType);
        EXPECT_EQ(pkLoaded->GetAlpha(), rkCase.ubAlpha);
        EXPECT_EQ(pkLoaded->GetWidth(), 100.0f);
    }
}

// Each class version is rewritten to just above the newest (3 for the base button, 5 for the
// others) or to 0, below the oldest; reading must refuse it.
TEST_F(ButtonStreamTest, VersionsOutsideTheRangeAreRefused)
{
    CNoStandardImages kOff;
    CGUIBaseButton kBase(nullptr, 1, 2, 100, 40, Zov_String("Go"), CCountingCommand::Make(4), Handle(7));
    CGUIButton kButton(nullptr, 1, 2, 100, 40, Zov_String("Go"), CGUICommandPtr(), Handle(8));
    kButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    CGUIImage kImage(nullptr, 1, 2, 100, 40, Img(1), true, Handle(9));
    ExpectVersionRefused(WithClassVersion(WriteXML(kBase), 3), &LoadControl<CGUIBaseButton>,
                         VersionRefusedTrace("GUIBaseButton", 2, 3));
    ExpectVersionRefused(WithClassVersion(WriteXML(kButton), 5), &LoadControl<CGUIButton>,
                         VersionRefusedTrace("GUIButton", 4, 5));
    ExpectVersionRefused(WithClassVersion(WriteXML(kButton), 0), &LoadControl<CGUIButton>,
                         VersionRefusedTrace("GUIButton", 4, 0, 1));
    ExpectVersionRefused(WithClassVersion(WriteXML(kImage), 5), &LoadControl<CGUIImage>,
                         VersionRefusedTrace("GUIImage", 4, 5));
    ExpectVersionRefused(WithClassVersion(WriteXML(kImage), 0), &LoadControl<CGUIImage>,
                         VersionRefusedTrace("GUIImage", 4, 0, 1));
}

// Every prefix of each stream must fail to load without leaving an image requested; TearDown's
// request check would catch any left over.
TEST_F(ButtonStreamTest, CutStreamsLeaveNoRequestBehind)
{
    CNoStandardImages kOff;
    CGUIBaseButton kBase(nullptr, 1, 2, 100, 40, Zov_String("Go"), CCountingCommand::Make(4), Handle(7));
    CutObjectAfterEveryElement(kBase);
    CGUIButton kButton(nullptr, 1, 2, 100, 40, Zov_String("Go"), CGUICommandPtr(), Handle(8));
    kButton.SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    CutObjectAfterEveryElement(kButton);
    CGUIImage kImage(nullptr, 1, 2, 100, 40, Img(1), true, Handle(9));
    CutObjectAfterEveryElement(kImage);
}

// Request counts before: image 1 is held by kOther, the button and kImage (3), image 2 by the
// button, images 3 and 4 by kSource.
TEST_F(ButtonStreamTest, ReadingAgainSwapsTheImagesOnlyWhenTheWholeStreamWasRead)
{
    CNoStandardImages kOff;
    // Two buttons share image 1; the other images are the first one's own.
    CGUIButton kOther(nullptr, 0, 0, 10, 10, Zov_String(), CGUICommandPtr(), Handle(2));
    kOther.SetImages(Img(1), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    std::unique_ptr<CGUIButton> pkButton(
        new CGUIButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(3)));
    pkButton->SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    CGUIImage kImage(nullptr, 0, 0, 10, 10, Img(1), true, Handle(4));

    CGUIButton kSource(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(5));
    kSource.SetImages(Img(3), Img(4), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    const std::string kStream = WriteStream(XMLForm(), [&] { kSource.WriteToStream(false); });
    const std::string kImageStream = WriteStream(XMLForm(), [&] { kImage.WriteToStream(false); });
    const std::string kBefore = RequestCounts();
    EXPECT_EQ(kBefore, "image 1:3 image 2:1 image 3:1 image 4:1");

    // Cut before the button's own fields end: nothing changes, and the
    // image the others hold stays requested after the button is gone.
    const std::string kCut = kStream.substr(0, kStream.find("<ImageIDFocused>"));
    EXPECT_THROW(ReadXML(kCut, [&] {
                     pkButton->ReadFromStream();
                     return true;
                 }),
                 CGUIException);
    // The image control's stream cut before its blit type must likewise throw and change nothing.
    EXPECT_THROW(ReadXML(kImageStream.substr(0, kImageStream.find("<BlitType>")), [&] {
                     kImage.ReadFromStream();
                     return true;
                 }),
                 CGUIException);
    EXPECT_EQ(RequestCounts(), kBefore);
    // A failed read also leaves the blit type untouched.
    EXPECT_EQ(pkButton->GetBlitType(), CGUIButton::BBT_STRETCH);

    // A whole stream swaps the images.
    ReadXML(kStream, [&] {
        pkButton->ReadFromStream();
        return true;
    });
    // The three dummy slots come back as 0.
    EXPECT_EQ(ButtonStreamImagesOf(*pkButton), (std::vector<int>{3, 4, 0, 0, 0}));
    // The button dropped images 1 and 2 and took 3 and 4: image 1 goes from 3 to 2, image 2 from 1
    // to none, images 3 and 4 from 1 to 2.
    EXPECT_EQ(RequestCounts(), "image 1:2 image 3:2 image 4:2");
    pkButton.reset();
    // Destroying the button releases its 3 and 4; kSource still holds one each, and image 1 stays
    // with kOther and kImage.
    EXPECT_EQ(RequestCounts(), "image 1:2 image 3:1 image 4:1");
}

TEST_F(ButtonStreamTest, HostileValuesLoadAndDrawNothingHarmful)
{
    // An image ID beyond the table, a blit type outside the list, a blit
    // rectangle that is not a number.
    CNoStandardImages kOff;
    CGUIButton kButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(2));
    std::string kXML = WriteXML(kButton);
    // Each replacement length equals the matched text (15 + 1 here, 16 + 1 and 3 + 8 below), so
    // only the value changes and the tags stay whole.
    kXML.replace(kXML.find("<ImageIDNormal>0"), 16, "<ImageIDNormal>100000");
    kXML.replace(kXML.find("<ButtonBlitType>2"), 17, "<ButtonBlitType>-7");
    kXML.replace(kXML.find("<X>0.000000"), 11, "<X>nan");
    std::unique_ptr<CGUIButton> pkLoaded = ReadXML(kXML, &LoadControl<CGUIButton>);
    ASSERT_TRUE(pkLoaded);
    // A blit rectangle coordinate that does not read as a number comes back as 0.
    EXPECT_EQ(pkLoaded->GetBlitRect().GetX1(), 0.0f);
    Gfx().ClearRecords();
    pkLoaded->DoDraw();
    // The out-of-table normal image must produce no blit at all.
    EXPECT_TRUE(Blits().empty());
    // Switching to tiled afterwards must not draw either.
    pkLoaded->SetBlitType(CGUIButton::BBT_TILED);
    pkLoaded->DoDraw();
    EXPECT_TRUE(Blits().empty());
}

} // namespace
