// Streams of the blend, icon and primitive buttons, the animated image and
// the image stack: round trips in every form, one fixture per older class
// version (the stack's version 2 converted from an animated image), refused
// versions, refused frame counts, streams cut after every element, and the
// requests of a stream that fails while an existing control reads it again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIAnimatedImage.h"
#include "GUIBehaviourDecorator.h"
#include "GUIBlendButton.h"
#include "GUIIconButton.h"
#include "GUIImageStack.h"
#include "GUILayouterAnchor.h"
#include "GUIPrimitiveButton.h"
#include "GUISingleCmdBehaviour.h"
#include "GUIStreamWriter.h"

#include "GUITestStreams.h"
#include "test_richbuttons_support.h"

namespace
{

using namespace TestSupport;

// Adds nothing to CRichControlTestBase, whose SetUp puts the shared timer in step mode, so no
// blend or animation moves unless a test ticks the virtual clock itself.
class RichStreamTest : public CRichControlTestBase
{
};

/// The object written without its class ID, as a base part of another (XML).
template <class T>
std::string BasePart(T& rkObject)
{
    // The qualified call T::WriteToStream runs the static type's writer even where the object's
    // class overrides it, and false leaves out the class ID; WrittenXML returns what the writer
    // produced as a string, ready to be pasted into a hand-built stream of a derived or older
    // class.
    return WrittenXML([&rkObject] { rkObject.T::WriteToStream(false); });
}

// Works for both the animated image and the stack, as both are read only through GetNumberOfImages
// and GetImage.
template <class T>
std::vector<int> FramesOf(const T& rkControl)
{
    std::vector<int> kIDs;
    // IDs are collected in index order and stored as int, so a result compares directly with a
    // std::vector<int> literal such as {1, 2, 3}; an empty control gives an empty vector.
    for (unsigned int i = 0; i < rkControl.GetNumberOfImages(); ++i) kIDs.push_back(rkControl.GetImage(i));
    return kIDs;
}

// Gathers the five out-parameters of GetIconImages in the getter's own order, so a single
// EXPECT_EQ checks all five icons at once.
std::vector<int> IconsOf(const CGUIIconButton& rkButton)
{
    ImageResource_t e[5];
    rkButton.GetIconImages(e[0], e[1], e[2], e[3], e[4]);
    return {e[0], e[1], e[2], e[3], e[4]};
}

/// A primitive button with a command, a label and three state children.
std::unique_ptr<CGUIPrimitiveButton> PrimitiveButton()
{
    // The unique_ptr owns only the button; the three children below are created with the button as
    // their container and are not held anywhere else in this helper.
    std::unique_ptr<CGUIPrimitiveButton> pkButton(
        new CGUIPrimitiveButton(nullptr, 1, 2, 100, 40, Zov_String("Go"), CCountingCommand::Make(4), Handle(7)));
    // Handles 11 and 12 are image children showing images 1 and 2, while 14 is a plain object, so
    // the state children are not all of one class.
    new CGUIImage(pkButton.get(), 0, 0, 100, 40, Img(1), true, Handle(11));
    new CGUIImage(pkButton.get(), 0, 0, 100, 40, Img(2), true, Handle(12));
    new CGUIObject(pkButton.get(), 0, 0, 100, 40, Handle(14));
    // The third slot is left as NO_HANDLE and the fifth repeats 11, the first slot's child, which
    // the round trip check depends on when it expects no child to be shown.
    pkButton->SetHandles(Handle(11), Handle(12), NO_HANDLE, Handle(14), Handle(11));
    // Called after SetHandles, so the state it sets up uses the handles just given.
    pkButton->SetButtonState();
    return pkButton;
}

// RoundTripAllForms gets each configured control and a check that receives the original and the
// loaded copy; every check here looks only at the loaded copy.
TEST_F(RichStreamTest, EveryClassRoundTripsThroughEveryForm)
{
    // Kept alive to the end of the test, so it covers each of the five round trips below.
    CNoStandardImages kOff;
    CGUIBlendButton kBlend(nullptr, 1, 2, 100, 40, Zov_String("Go"), CGUICommandPtr(), Handle(7));
    kBlend.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    // 400 and false are read back in the check, so both fields must survive every form.
    kBlend.SetBlendDuration(400);
    kBlend.SetCrossFade(false);
    RoundTripAllForms(kBlend, [](const CGUIBlendButton&, CGUIBlendButton& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetBlendDuration(), 400u);
        EXPECT_FALSE(rkLoaded.GetCrossFade());
        ImageResource_t e[5];
        rkLoaded.GetImages(e[0], e[1], e[2], e[3], e[4]);
        // Only the second image slot is compared; it is the one that was set away from DUMMY_IMAGE
        // besides the first.
        EXPECT_EQ(e[1], Img(2));
        ASSERT_NE(rkLoaded.GetLabel(), nullptr);
    });

    // The fractional x position 5.5 shows the icon position is kept as a float, not rounded, while
    // y 3 comes back as 3.0f.
    CGUIIconButton kIcon(nullptr, 1, 2, 100, 40, 5.5f, 3, Zov_String("Go"), CGUICommandPtr(), Handle(8));
    kIcon.SetIconImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    kIcon.SetIconAlpha(77);
    RoundTripAllForms(kIcon, [](const CGUIIconButton&, CGUIIconButton& rkLoaded) {
        EXPECT_EQ(IconsOf(rkLoaded), (std::vector<int>{1, 2, 3, 4, 5}));
        float vX = 0, vY = 0;
        rkLoaded.GetIconPos(vX, vY);
        EXPECT_EQ(vX, 5.5f);
        EXPECT_EQ(vY, 3.0f);
        EXPECT_EQ(rkLoaded.GetIconAlpha(), 77);
    });

    std::unique_ptr<CGUIPrimitiveButton> pkPrimitive = PrimitiveButton();
    RoundTripAllForms(*pkPrimitive, [](const CGUIPrimitiveButton&, CGUIPrimitiveButton& rkLoaded) {
        ObjectHandle_t e[5];
        rkLoaded.GetHandles(e[0], e[1], e[2], e[3], e[4]);
        EXPECT_EQ(e[0], Handle(11));
        EXPECT_EQ(e[1], Handle(12));
        EXPECT_EQ(e[2], NO_HANDLE);
        EXPECT_EQ(e[3], Handle(14));
        EXPECT_EQ(e[4], Handle(11));
        ASSERT_TRUE(static_cast<bool>(rkLoaded.GetCommand()));
        ASSERT_NE(rkLoaded.GetLabel(), nullptr);
        EXPECT_EQ(rkLoaded.GetLabel()->GetContainingObject(), &rkLoaded);
        // Read back in the standard state (the focused ID, later, names the
        // standard child too and hides it).
        EXPECT_EQ(rkLoaded.GetButtonState(), CGUIPrimitiveButton::BUTTON_STATE_STANDARD);
        EXPECT_EQ(ShownChildren(rkLoaded), "");
    });

    // The 120 passed here is the frame delay the loaded copy must report.
    CGUIAnimatedImage kAnimated(nullptr, 1, 2, 100, 40, false, 120, Handle(9));
    Zov_TArray<ImageResource_t> aFrames = Frames({1, 2, 3});
    kAnimated.SetImages(aFrames);
    // Tiled blit, toggle on and repeat off are each set so the check can tell them apart from the
    // values the loaded copy is later expected to show.
    kAnimated.SetBlitType(CGUIImage::IBT_TILED);
    kAnimated.SetToggle(true);
    kAnimated.SetRepeat(false);
    RoundTripAllForms(kAnimated, [](const CGUIAnimatedImage&, CGUIAnimatedImage& rkLoaded) {
        EXPECT_EQ(FramesOf(rkLoaded), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(rkLoaded.GetBlitType(), CGUIImage::IBT_TILED);
        EXPECT_EQ(rkLoaded.GetFrameDelay(), 120u);
        EXPECT_TRUE(rkLoaded.GetToggle());
        EXPECT_FALSE(rkLoaded.GetRepeat());
        // The first frame shows, and auto start runs it.
        EXPECT_EQ(rkLoaded.GetImageID(), Img(1));
        EXPECT_TRUE(rkLoaded.IsAnimating());
    });

    CGUIImageStack kStack(nullptr, 1, 2, 100, 80, 300, Handle(10));
    Zov_TArray<ImageResource_t> aImages = Frames({3, 4});
    kStack.SetImages(aImages);
    // Three distinct zoom factors (0.9, 0.25, 0.75), so a field read into the wrong member shows
    // up as a mismatch.
    kStack.SetMaximumZoomFactor(0.9f);
    kStack.SetMinimumZoomFactor(0.25f);
    kStack.SetStaticZoomFactor(0.75f);
    RoundTripAllForms(kStack, [](const CGUIImageStack&, CGUIImageStack& rkLoaded) {
        EXPECT_EQ(FramesOf(rkLoaded), (std::vector<int>{3, 4}));
        EXPECT_EQ(rkLoaded.GetFrameDelay(), 300u);
        EXPECT_EQ(rkLoaded.GetMaximumZoomFactor(), 0.9f);
        EXPECT_EQ(rkLoaded.GetMinimumZoomFactor(), 0.25f);
        EXPECT_EQ(rkLoaded.GetStaticZoomFactor(), 0.75f);
        // The loaded stack is focussable and idle, even though its frame delay of 300 came
        // through.
        EXPECT_TRUE(rkLoaded.IsFocussable());
        EXPECT_FALSE(rkLoaded.IsAnimating());
    });
}

TEST_F(RichStreamTest, OlderButtonVersions)
{
    CNoStandardImages kOff;
    // A plain image button with images 1 and 2; its class-less fragment stands for the image
    // button part that older blend and icon streams embed after their own fields.
    CGUIButton kImageButton(nullptr, 1, 2, 100, 40, Zov_String("Go"), CGUICommandPtr(), Handle(7));
    kImageButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    const std::string kButtonPart = BasePart(kImageButton);

    // Blend button 0 and 1: its two fields first, then the image button.
    for (unsigned int uiVersion : {0u, 1u})
    {
        SCOPED_TRACE(uiVersion);
        // Hand-built stream: the header for this version, the two blend fields, the image button
        // fragment, then the closing class tag.
        const std::string kXML = ControlHeader("GUIBlendButton", -27, uiVersion) +
                                 "<BlendDuration>100</BlendDuration>\n<CrossFade>false</CrossFade>\n" + kButtonPart +
                                 "</GUIBlendButton>\n";
        std::unique_ptr<CGUIBlendButton> pkLoaded = ReadXML(kXML, &LoadControl<CGUIBlendButton>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(pkLoaded->GetBlendDuration(), 100u);
        EXPECT_FALSE(pkLoaded->GetCrossFade());
        // A width of 100 proves the embedded image button fragment was read, since the blend
        // fields carry no size.
        EXPECT_EQ(pkLoaded->GetWidth(), 100.0f);
        ImageResource_t e[5];
        pkLoaded->GetImages(e[0], e[1], e[2], e[3], e[4]);
        EXPECT_EQ(e[0], Img(1));
    }

    // Icon button 2: position, the icons under their old tags (grayed out as
    // "IconGreyedOut") in their old order, the alpha, then the image button.
    // An alpha beyond a byte keeps its low byte.
    const std::string kIconV2 = ControlHeader("GUIIconButton", -2, 2) +
                                "<IconPosX>5</IconPosX>\n<IconPosY>3</IconPosY>\n<IconPressed>2</IconPressed>\n"
                                "<IconNormal>1</IconNormal>\n<IconFocussed>5</IconFocussed>\n"
                                "<IconGreyedOut>4</IconGreyedOut>\n<IconHighlighted>3</IconHighlighted>\n"
                                "<IconAlpha>300</IconAlpha>\n" +
                                kButtonPart + "</GUIIconButton>\n";
    std::unique_ptr<CGUIIconButton> pkIcon = ReadXML(kIconV2, &LoadControl<CGUIIconButton>);
    ASSERT_TRUE(pkIcon);
    // The stream lists the icons as Pressed 2, Normal 1, Focussed 5, GreyedOut 4, Highlighted 3,
    // yet the getter returns 1 to 5, so each icon lands by its tag in the current order.
    EXPECT_EQ(IconsOf(*pkIcon), (std::vector<int>{1, 2, 3, 4, 5}));
    // 300 & 0xFF is 44, the low byte that the loaded alpha must equal.
    EXPECT_EQ(pkIcon->GetIconAlpha(), 300 & 0xFF);
    float vX = 0, vY = 0;
    pkIcon->GetIconPos(vX, vY);
    EXPECT_EQ(vX, 5.0f);
    EXPECT_EQ(vY, 3.0f);
    EXPECT_EQ(pkIcon->GetWidth(), 100.0f);
    // Released here so its image requests are gone before the primitive button part begins.
    pkIcon.reset();

    // A grayed-out primitive button shows its grayed-out child after reading.
    std::unique_ptr<CGUIPrimitiveButton> pkPrimitive = PrimitiveButton();
    // Unlike the helper's setup, the fifth slot is NO_HANDLE here, so only the grayed-out state
    // decides which child is shown.
    pkPrimitive->SetHandles(Handle(11), Handle(12), NO_HANDLE, Handle(14), NO_HANDLE);
    pkPrimitive->SetGrayedOut(true);
    std::unique_ptr<CGUIPrimitiveButton> pkLoaded =
        ReadXML(WriteXML(*pkPrimitive), &LoadControl<CGUIPrimitiveButton>);
    ASSERT_TRUE(pkLoaded);
    EXPECT_EQ(pkLoaded->GetButtonState(), CGUIPrimitiveButton::BUTTON_STATE_GRAYEDOUT);
    // "14" is the child named in the fourth slot, the grayed-out one.
    EXPECT_EQ(ShownChildren(*pkLoaded), "14");
    pkPrimitive->SetGrayedOut(false);
    pkLoaded = ReadXML(WriteXML(*pkPrimitive), &LoadControl<CGUIPrimitiveButton>);
    // With grayed-out cleared before writing, the standard child 11 is the only one shown.
    EXPECT_EQ(ShownChildren(*pkLoaded), "11");
}

TEST_F(RichStreamTest, OlderAnimatedImageVersions)
{
    CGUIAnimatedImage kSource(nullptr, 1, 2, 100, 40, false, 120, Handle(9));
    Zov_TArray<ImageResource_t> aFrames = Frames({1, 2, 3});
    kSource.SetImages(aFrames);
    // Takes the Images element exactly as the writer produces it, so each hand-built case below
    // reuses a real frame list of 1, 2, 3.
    const std::string kImages = Part(WriteXML(kSource), "<Images>", "</Images>\n");
    // The image part names image 4 and a tiled blit; the cases check that the blit type is read
    // from it while image 4 is replaced.
    CGUIImage kImage(nullptr, 1, 2, 100, 40, Img(4), false, Handle(9));
    kImage.SetBlitType(CGUIImage::IBT_TILED);
    const std::string kImagePart = BasePart(kImage);
    const std::string kClose = "</GUIAnimatedImage>\n";
    struct
    {
        std::string kXML;
        bool bAutoStart, bRepeat, bToggle;
    } akCases[] = {
        // 4: the image control, then the frames and the settings.
        {ControlHeader("GUIAnimatedImage", -41, 4) + kImagePart + "<GUIAnimatedImage>\n" + kImages +
             "<AutoStart>false</AutoStart>\n<Repeat>false</Repeat>\n<Toggle>true</Toggle>\n"
             "<FrameDelay>50</FrameDelay>\n</GUIAnimatedImage>\n" + kClose,
         false, false, true},
        // 3: no toggle, the delay first.
        {ControlHeader("GUIAnimatedImage", -41, 3) + kImagePart + "<GUIAnimatedImage>\n" + kImages +
             "<FrameDelay>50</FrameDelay>\n<Repeat>false</Repeat>\n<AutoStart>true</AutoStart>\n"
             "</GUIAnimatedImage>\n" + kClose,
         true, false, false},
        // 2: frames, delay and repeat before the image control, no tags of its own.
        {ControlHeader("GUIAnimatedImage", -41, 2) + kImages + "<FrameDelay>50</FrameDelay>\n<Repeat>true</Repeat>\n" +
             kImagePart + kClose,
         true, true, false},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kXML.substr(0, 80));
        std::unique_ptr<CGUIAnimatedImage> pkLoaded = ReadXML(rkCase.kXML, &LoadControl<CGUIAnimatedImage>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(FramesOf(*pkLoaded), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(pkLoaded->GetFrameDelay(), 50u);
        EXPECT_EQ(pkLoaded->GetAutoStart(), rkCase.bAutoStart);
        EXPECT_EQ(pkLoaded->GetRepeat(), rkCase.bRepeat);
        EXPECT_EQ(pkLoaded->GetToggle(), rkCase.bToggle);
        EXPECT_EQ(pkLoaded->IsAnimating(), rkCase.bAutoStart);
        EXPECT_EQ(pkLoaded->GetBlitType(), CGUIImage::IBT_TILED);
        EXPECT_EQ(pkLoaded->GetWidth(), 100.0f);
        // The first frame replaces the image the image control's part named.
        EXPECT_EQ(pkLoaded->GetImageID(), Img(1));
        // Worked count: image 1 is held by kSource as frame and shown image and by the loaded
        // control the same way, 4 in all; images 2 and 3 once each by both, 2; image 4 stays at 1,
        // kImage's own, so the loaded control let go of the image its part named.
        EXPECT_EQ(RequestCounts(), "image 1:4 image 2:2 image 3:2 image 4:1");
    }
}

TEST_F(RichStreamTest, TheStackConvertsAnOldAnimatedImage)
{
    // Version 2: a whole animated image, whose place, size, ID, states,
    // alpha, behaviour, layouter, images and delay the stack takes over.
    CGUICompositeObject kParent(nullptr, 0, 0, 400, 300, Handle(1));
    // Given a parent so that the old image's place, behaviour and layouter are written as they
    // would be inside a dialog.
    CGUIAnimatedImage* pkOld = new CGUIAnimatedImage(&kParent, 5, 6, 120, 90, false, 250, Handle(9));
    Zov_TArray<ImageResource_t> aFrames = Frames({1, 2, 3});
    pkOld->SetImages(aFrames);
    pkOld->SetGrayedOut(true);
    pkOld->SetClickThrough(true);
    pkOld->SetAlpha(200);
    pkOld->SetBehaviour(new CGUISingleCmdBehaviour());
    new CGUILayouterAnchor(pkOld);
    const std::string kScales =
        "<MaxScale>0.9</MaxScale>\n<MinScale>0.2</MinScale>\n<StaticScale>0.6</StaticScale>\n";
    // A version 2 stack stream: the header, the old animated image's fragment, then the stack's
    // own scales in a nested section.
    const std::string kV2 = ControlHeader("GUIImageStack", -46, 2) + BasePart(*pkOld) + "<GUIImageStack>\n" + kScales +
                            "</GUIImageStack>\n</GUIImageStack>\n";
    // Deleted before reading, so the baseline taken next counts no requests of the old image.
    delete pkOld;
    const std::string kBefore = RequestCounts();
    {
        std::unique_ptr<CGUIImageStack> pkStack = ReadXML(kV2, &LoadControl<CGUIImageStack>);
        ASSERT_TRUE(pkStack);
        EXPECT_EQ(pkStack->GetRelXPos(), 5.0f);
        EXPECT_EQ(pkStack->GetRelYPos(), 6.0f);
        EXPECT_EQ(pkStack->GetWidth(), 120.0f);
        EXPECT_EQ(pkStack->GetHeight(), 90.0f);
        EXPECT_EQ(pkStack->GetID(), Handle(9));
        EXPECT_TRUE(pkStack->IsGrayedOut());
        EXPECT_TRUE(pkStack->IsClickThrough());
        EXPECT_EQ(pkStack->GetAlpha(), 200);
        ASSERT_NE(pkStack->GetBehaviour(), nullptr);
        EXPECT_EQ(pkStack->GetBehaviour()->GetObject(), pkStack.get());
        ASSERT_NE(pkStack->GetLayouter(), nullptr);
        EXPECT_EQ(FramesOf(*pkStack), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(pkStack->GetFrameDelay(), 250u);
        EXPECT_EQ(pkStack->GetMaximumZoomFactor(), 0.9f);
        EXPECT_EQ(pkStack->GetMinimumZoomFactor(), 0.2f);
        EXPECT_EQ(pkStack->GetStaticZoomFactor(), 0.6f);
        EXPECT_TRUE(pkStack->GetStretchBlit());
        EXPECT_EQ(pkStack->GetIndexOfVisibleImage(), 0u);
        // The old image's auto start does not run the stack.
        EXPECT_FALSE(pkStack->IsAnimating());
        // The temporary image's requests went with it.
        EXPECT_EQ(RequestCounts(), "image 1:2 image 2:1 image 3:1");
    }
    // Once the stack is destroyed the counts match the baseline, so nothing the read requested is
    // left held.
    EXPECT_EQ(RequestCounts(), kBefore);

    // Versions 0 and 1: the scales, then an animated image that is read and
    // dropped; the stack keeps its images.
    CGUIAnimatedImage kOther(nullptr, 0, 0, 10, 10, false, 100, Handle(3));
    Zov_TArray<ImageResource_t> aOther = Frames({5});
    kOther.SetImages(aOther);
    const std::string kOtherPart = BasePart(kOther);
    for (unsigned int uiVersion : {0u, 1u})
    {
        SCOPED_TRACE(uiVersion);
        CGUIImageStack kStack(nullptr, 1, 2, 100, 80, 300, Handle(10));
        Zov_TArray<ImageResource_t> aImages = Frames({3, 4});
        kStack.SetImages(aImages);
        // Read into an existing stack with no header, only the version field, the scales and a
        // whole animated image fragment; the reader returns true to mark the read as expected to
        // finish.
        ReadXML(Field("ClassVersion", std::to_string(uiVersion)) + kScales + kOtherPart, [&] {
            kStack.ReadFromStream();
            return true;
        });
        EXPECT_EQ(FramesOf(kStack), (std::vector<int>{3, 4}));
        EXPECT_EQ(kStack.GetID(), Handle(10));
        EXPECT_EQ(kStack.GetFrameDelay(), 300u);
        // 0.2 comes from kScales, so the scales are taken while the images, ID and delay stay the
        // stack's own.
        EXPECT_EQ(kStack.GetMinimumZoomFactor(), 0.2f);
        // Image 3 is held twice by kStack (frame and front image) and image 4 once; image 5 at 2
        // is kOther's frame and shown image, so the dropped animated image kept none of its
        // requests.
        EXPECT_EQ(RequestCounts(), "image 3:2 image 4:1 image 5:2");
    }
}

TEST_F(RichStreamTest, VersionsAndFrameCountsOutsideTheRangeAreRefused)
{
    CNoStandardImages kOff;
    CGUIBlendButton kBlend(nullptr, 1, 2, 100, 40, Zov_String("Go"), CGUICommandPtr(), Handle(7));
    kBlend.SetImages(Img(1), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    CGUIIconButton kIcon(nullptr, 1, 2, 100, 40, 0, 0, Zov_String("Go"), CGUICommandPtr(), Handle(8));
    kIcon.SetIconImages(Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    std::unique_ptr<CGUIPrimitiveButton> pkPrimitive = PrimitiveButton();
    CGUIAnimatedImage kAnimated(nullptr, 1, 2, 100, 40, false, 120, Handle(9));
    Zov_TArray<ImageResource_t> aFrames = Frames({1, 2, 3});
    kAnimated.SetImages(aFrames);
    CGUIImageStack kStack(nullptr, 1, 2, 100, 80, 300, Handle(10));
    kStack.SetImages(aFrames);

    // Each refused version lies one above the highest accepted or one below the lowest; the blend
    // button and the stack are only tested above, since their version 0 is accepted in the tests
    // above.
    ExpectVersionRefused(WithClassVersion(WriteXML(kBlend), 3), &LoadControl<CGUIBlendButton>,
                         VersionRefusedTrace("GUIBlendButton", 2, 3));
    ExpectVersionRefused(WithClassVersion(WriteXML(kIcon), 4), &LoadControl<CGUIIconButton>,
                         VersionRefusedTrace("GUIIconButton", 3, 4));
    ExpectVersionRefused(WithClassVersion(WriteXML(kIcon), 1), &LoadControl<CGUIIconButton>,
                         VersionRefusedTrace("GUIIconButton", 3, 1, 2));
    ExpectVersionRefused(WithClassVersion(WriteXML(*pkPrimitive), 2), &LoadControl<CGUIPrimitiveButton>,
                         VersionRefusedTrace("GUIPrimitiveButton", 1, 2));
    ExpectVersionRefused(WithClassVersion(WriteXML(*pkPrimitive), 0), &LoadControl<CGUIPrimitiveButton>,
                         VersionRefusedTrace("GUIPrimitiveButton", 1, 0, 1));
    ExpectVersionRefused(WithClassVersion(WriteXML(kAnimated), 6), &LoadControl<CGUIAnimatedImage>,
                         VersionRefusedTrace("GUIAnimatedImage", 5, 6));
    ExpectVersionRefused(WithClassVersion(WriteXML(kAnimated), 1), &LoadControl<CGUIAnimatedImage>,
                         VersionRefusedTrace("GUIAnimatedImage", 5, 1, 2));
    ExpectVersionRefused(WithClassVersion(WriteXML(kStack), 4), &LoadControl<CGUIImageStack>,
                         VersionRefusedTrace("GUIImageStack", 3, 4));

    // Negative counts and counts that the bytes left cannot hold are
    // refused before anything is allocated or requested.
    struct
    {
        const char* pcCount;
        const char* pcClass;
    } akCounts[] = {{"-1", "CGUIAnimatedImage"}, {"900", "CGUIAnimatedImage"}, {"2147483647", "CGUIAnimatedImage"},
                    {"-1", "CGUIImageStack"},    {"900", "CGUIImageStack"},    {"2147483647", "CGUIImageStack"}};
    for (const auto& rkCase : akCounts)
    {
        SCOPED_TRACE(std::string(rkCase.pcClass) + " " + rkCase.pcCount);
        const bool bStack = std::string(rkCase.pcClass) == "CGUIImageStack";
        // Only the NumberOfImages field changes; the rest of the written stream, three image
        // entries included, is left as it was.
        const std::string kXML = Replaced(bStack ? WriteXML(kStack) : WriteXML(kAnimated),
                                          Field("NumberOfImages", "3"), Field("NumberOfImages", rkCase.pcCount));
        CTraceCapture kTrace;
        const std::string kBefore = RequestCounts();
        if (bStack)
        {
            EXPECT_THROW(ReadXML(kXML, &LoadControl<CGUIImageStack>), CGUIStreamingException);
        }
        else
        {
            EXPECT_THROW(ReadXML(kXML, &LoadControl<CGUIAnimatedImage>), CGUIStreamingException);
        }
        EXPECT_TRUE(kTrace.Contains(std::string("ERROR: ") + rkCase.pcClass +
                                    "::ReadFromStream: Invalid number of images " + rkCase.pcCount));
        // Equal counts before and after show the refused read made no image request that outlived
        // it.
        EXPECT_EQ(RequestCounts(), kBefore);
    }
}

TEST_F(RichStreamTest, LongFrameListsLoad)
{
    // More frames than any fixed cap would let through: the stream holds
    // them, so they load, one request each.
    Zov_TArray<ImageResource_t> aFrames(1500);
    // Even indices get image 1 and odd ones image 2, so each image appears 750 times.
    for (unsigned int i = 0; i < aFrames.GetQuantity(); ++i) aFrames[i] = Img(1 + static_cast<int>(i % 2));
    {
        CGUIAnimatedImage kAnimated(nullptr, 1, 2, 100, 40, false, 120, Handle(9));
        kAnimated.SetImages(aFrames);
        std::unique_ptr<CGUIAnimatedImage> pkLoaded = ReadXML(WriteXML(kAnimated), &LoadControl<CGUIAnimatedImage>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(pkLoaded->GetNumberOfImages(), 1500u);
        // Index 1499 is odd, so it holds image 2.
        EXPECT_EQ(pkLoaded->GetImage(1499), Img(2));
    }
    {
        CGUIImageStack kStack(nullptr, 1, 2, 100, 80, 300, Handle(10));
        kStack.SetImages(aFrames);
        std::unique_ptr<CGUIImageStack> pkLoaded = ReadXML(WriteXML(kStack), &LoadControl<CGUIImageStack>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(pkLoaded->GetNumberOfImages(), 1500u);
        // Both stacks hold 750 frames of each image, 1500 per image, and image 1, the front image,
        // is requested once more, giving 1501.
        EXPECT_EQ(RequestCounts(), "image 1:1501 image 2:1500") << "and the front image once more";
    }
    // Both scopes have closed, so every request of the four controls is released.
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST_F(RichStreamTest, CutStreamsLeaveNoRequestBehind)
{
    CNoStandardImages kOff;
    CGUIBlendButton kBlend(nullptr, 1, 2, 100, 40, Zov_String("Go"), CGUICommandPtr(), Handle(7));
    kBlend.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    // Each control goes through the shared cut-stream check in turn; the icon button carries both
    // its image button images and all five icons, so every image field is part of its stream.
    CutObjectAfterEveryElement(kBlend);
    CGUIIconButton kIcon(nullptr, 1, 2, 100, 40, 0, 0, Zov_String("Go"), CGUICommandPtr(), Handle(8));
    kIcon.SetImages(Img(1), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    kIcon.SetIconImages(Img(2), Img(3), Img(4), Img(5), Img(1));
    CutObjectAfterEveryElement(kIcon);
    std::unique_ptr<CGUIPrimitiveButton> pkPrimitive = PrimitiveButton();
    CutObjectAfterEveryElement(*pkPrimitive);
    CGUIAnimatedImage kAnimated(nullptr, 1, 2, 100, 40, false, 120, Handle(9));
    Zov_TArray<ImageResource_t> aFrames = Frames({1, 2, 3});
    kAnimated.SetImages(aFrames);
    CutObjectAfterEveryElement(kAnimated);
    CGUIImageStack kStack(nullptr, 1, 2, 100, 80, 300, Handle(10));
    kStack.SetImages(aFrames);
    CutObjectAfterEveryElement(kStack);
}

TEST_F(RichStreamTest, ReadingAgainSwapsTheImagesOnlyWhenTheWholeStreamWasRead)
{
    // An animated image that shows frame 1 of 1, 2 reads an old stream whose
    // image control part names image 3 and whose frames are 4, 5.
    std::unique_ptr<CGUIAnimatedImage> pkImage(new CGUIAnimatedImage(nullptr, 0, 0, 10, 10, true, 100, Handle(2)));
    Zov_TArray<ImageResource_t> aHeld = Frames({1, 2});
    pkImage->SetImages(aHeld);
    // Same handle as the animated image; its fragment supplies the image control part that names
    // image 3.
    CGUIImage kPart(nullptr, 0, 0, 10, 10, Img(3), true, Handle(2));
    Zov_TArray<ImageResource_t> aNew = Frames({4, 5});
    // Writes a version 4 stream by hand in the order the version 4 case of the older animated
    // image test uses: the image part, then a tagged section with frames and settings.
    auto fnWriteV4 = [&] {
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.WriteInt(4, "ClassVersion");
        kPart.CGUIImage::WriteToStream(false);
        rkWriter.WriteCommentTag("GUIAnimatedImage");
        CGUIAnimatedImage::WriteImageList(aNew);
        rkWriter.WriteBool(false, "AutoStart");
        rkWriter.WriteBool(true, "Repeat");
        rkWriter.WriteBool(false, "Toggle");
        rkWriter.WriteInt(100, "FrameDelay");
        rkWriter.WriteCommentTag("/GUIAnimatedImage");
    };
    // Before any read: image 1 as frame and shown image, image 2 as frame, image 3 held by kPart.
    EXPECT_EQ(RequestCounts(), "image 1:2 image 2:1 image 3:1");
    // Every cut read is expected to fail (the reader returns false); afterwards the frames and
    // shown image are still the held ones.
    CutAfterEveryElement(fnWriteV4, [&] {
        pkImage->ReadFromStream();
        return false;
    });
    EXPECT_EQ(pkImage->GetImageID(), Img(1));
    EXPECT_EQ(FramesOf(*pkImage), (std::vector<int>{1, 2}));

    // The whole stream swaps both in.
    const std::string kWhole = WrittenXML(fnWriteV4);
    ReadXML(kWhole, [&] {
        pkImage->ReadFromStream();
        return true;
    });
    EXPECT_EQ(FramesOf(*pkImage), (std::vector<int>{4, 5}));
    EXPECT_EQ(pkImage->GetImageID(), Img(4));
    // After the whole read images 1 and 2 are released, image 4 is frame and shown image, image 5
    // a frame, and image 3 stays at kPart's single request, so the image named by the part was not
    // kept.
    EXPECT_EQ(RequestCounts(), "image 3:1 image 4:2 image 5:1");
    pkImage.reset();
    // Destroying the animated image releases images 4 and 5, leaving only kPart's request.
    EXPECT_EQ(RequestCounts(), "image 3:1");
}

} // namespace
