// Base button and image button on the recording wrapper: commands queued by
// clicks, the capsule of the default look in its states, labels, sizes and
// copies; the image button's state images, placements and image requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIBaseButton.h"
#include "GUIButton.h"
#include "GUICommandHandler.h"
#include "GUIValue.h"

#include "GUIInputTestSupport.h"
#include "TraceCapture.h"
#include "test_button_support.h"

namespace
{

using namespace TestSupport;

class BaseButtonTest : public CControlTestBase
{
};

TEST(BaseButtonClick, QueuesTheCommandOnceRunsItLaterAndPassesTheClickOn)
{
    CInputTestEnv kEnv;
    NSmartPtr::SharedPtr<CCountingCommand> pkCommand = CCountingCommand::Make();
    CGUIBaseButton* pkButton =
        new CGUIBaseButton(&kEnv.Root(), 10, 10, 100, 40, Zov_String("Go"), pkCommand, Handle(3));
    CGUICommandHandler& rkCommands = CGUIComponentManager::GetInstance().GetCommandHandler();

    // The click only queues: the command runs in the command phase.
    EXPECT_FALSE(pkButton->DoClick(20, 20));
    EXPECT_EQ(pkCommand->m_uiDone, 0u);
    EXPECT_EQ(rkCommands.GetNumberOfQueuedCommands(), 1u);
    rkCommands.Process();
    EXPECT_EQ(pkCommand->m_uiDone, 1u);

    // Through the event handler: one click, one run.
    kEnv.Layout();
    kEnv.Click(30, 30);
    kEnv.Idle();
    EXPECT_EQ(pkCommand->m_uiDone, 2u);

    // Without a command nothing is queued, and the click goes on all the same.
    pkButton->SetCommand(CGUICommandPtr());
    EXPECT_FALSE(pkButton->DoClick(20, 20));
    EXPECT_EQ(rkCommands.GetNumberOfQueuedCommands(), 0u);
}

TEST_F(BaseButtonTest, CapsuleOfEachStateIsClippedToItsHalvesAndTheClipComesBack)
{
    CGUIBaseButton kButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(2));
    const std::vector<std::string> kOuter = {
        "FilledRect 20 0 80 40 255 clip 0 0 800 480", "Clip 0 0 20 40",  "Ellipse 0 0 40 40 1",
        "Clip 80 0 100 40",                            "Ellipse 60 0 100 40 1", "Clip 0 0 800 480"};
    std::vector<std::string> kPressed = kOuter;
    for (const char* pcCall : {"FilledRect 20 2 80 38 255 clip 0 0 800 480", "Clip 2 2 20 38", "Ellipse 2 2 38 38 1",
                               "Clip 80 2 98 38", "Ellipse 62 2 98 38 1", "Clip 0 0 800 480"})
    {
        kPressed.push_back(pcCall);
    }
    struct
    {
        bool bPressed, bHighlighted, bFocussed;
        std::vector<std::string> kCalls;
        std::vector<std::string> kColours;
    } akCases[] = {
        {false, false, false, kOuter, {"0xFFADADAD"}},
        {false, true, false, kOuter, {"0xFFDFDFDF"}},
        {false, false, true, kOuter, {"0xFFDFDFDF"}},
        {true, true, true, kPressed, {"0xFF3D3D3D", "0xFFDFDFDF"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.bPressed) + std::to_string(rkCase.bHighlighted) +
                     std::to_string(rkCase.bFocussed));
        SetVisualState(&kButton, rkCase.bPressed, rkCase.bHighlighted, rkCase.bFocussed);
        Gfx().ClearRecords();
        EXPECT_TRUE(kButton.DoDraw());
        EXPECT_EQ(Gfx().m_kCalls, rkCase.kCalls);
        const std::vector<std::string> kFills = Gfx().StyledStartingWith("FilledRect");
        ASSERT_EQ(kFills.size(), rkCase.kColours.size());
        for (size_t i = 0; i < kFills.size(); ++i)
        {
            EXPECT_NE(kFills[i].find("color=" + rkCase.kColours[i]), std::string::npos) << kFills[i];
        }
    }
    SetVisualState(nullptr, false, false, false);

    // A smaller clip cuts the half-discs' clips too and is restored.
    ClipTo(CGUIRect(0, 0, 50, 480));
    Gfx().ClearRecords();
    kButton.DoDraw();
    EXPECT_EQ(Gfx().CallsStartingWith("Clip"),
              (std::vector<std::string>{"Clip 0 0 20 40", "Clip none", "Clip 0 0 50 480"}));
}

TEST_F(BaseButtonTest, LabelsTextsAndSizes)
{
    CGUIBaseButton kCentred(nullptr, 0, 0, 100, 40, Zov_String("OK"), CGUICommandPtr(), Handle(2));
    ASSERT_NE(kCentred.GetLabel(), nullptr);
    EXPECT_EQ(kCentred.GetLabel()->GetHorAlign(), CGUIText::H_CENTERED);
    EXPECT_EQ(kCentred.GetLabel()->GetVerAlign(), CGUIText::V_CENTERED);
    EXPECT_EQ(kCentred.GetLabel()->GetContainingObject(), &kCentred);
    EXPECT_EQ(kCentred.GetLabel()->GetTextWidth(), 100.0f);

    // The same text again invalidates nothing; a new one invalidates the button.
    Gfx().ResetInvalidation();
    kCentred.SetLabel(Zov_String("OK"));
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    kCentred.SetLabel(Zov_String("Cancel"));
    EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>{"0 0 100 40"});

    // A label made by SetLabel keeps the text object's default alignment.
    CGUIBaseButton kPlain(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(3));
    EXPECT_EQ(kPlain.GetLabel(), nullptr);
    kPlain.SetLabel(Zov_String("OK"));
    ASSERT_NE(kPlain.GetLabel(), nullptr);
    EXPECT_EQ(kPlain.GetLabel()->GetHorAlign(), CGUIText::H_LEFT);
    EXPECT_EQ(kPlain.GetLabel()->GetVerAlign(), CGUIText::V_TOP);

    // Size changes move the label's area by the same amount, both ways.
    kCentred.GetLabel()->SetTextWidth(80.0f);
    kCentred.SetWidth(130.0f);
    EXPECT_EQ(kCentred.GetLabel()->GetTextWidth(), 110.0f);
    kCentred.SetHeight(10.0f);
    EXPECT_EQ(kCentred.GetLabel()->GetTextHeight(), 10.0f);
    kCentred.SetWidth(100.0f);
    EXPECT_EQ(kCentred.GetLabel()->GetTextWidth(), 80.0f);

    // Values show as text and go to the connector's observers.
    CNotificationCapture kCapture;
    kCentred.AddValueObserver(&kCapture);
    EXPECT_TRUE(kCentred.SetValue(CGUIValue(42)));
    EXPECT_EQ(ToStd(*kCentred.GetLabel()->GetText()), "42");
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"42@0,0"});
    kCentred.RemoveValueObserver(&kCapture);

    // SetText takes over a text made elsewhere; null removes the label.
    kPlain.SetText(new CGUIText(nullptr, Zov_String("given"), 0, 0, true));
    EXPECT_EQ(kPlain.GetLabel()->GetContainingObject(), &kPlain);
    kPlain.SetText(nullptr);
    EXPECT_EQ(kPlain.GetLabel(), nullptr);
}

TEST_F(BaseButtonTest, TextIDsOutOfRangeAreLogged)
{
    CTraceCapture kTrace;
    CGUIBaseButton kRefused(nullptr, 0, 0, 100, 40, static_cast<TextResource_t>(999), CGUICommandPtr(), Handle(2));
    EXPECT_EQ(kRefused.GetLabel(), nullptr);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n"));

    CGUIBaseButton kDummy(nullptr, 0, 0, 100, 40, DUMMY_TEXT, CGUICommandPtr(), Handle(3));
    EXPECT_EQ(kDummy.GetLabel(), nullptr);

    CGUIBaseButton kByID(nullptr, 0, 0, 100, 40, static_cast<TextResource_t>(5), CGUICommandPtr(), Handle(4));
    ASSERT_NE(kByID.GetLabel(), nullptr);
    EXPECT_EQ(kByID.GetLabel()->GetTextID(), static_cast<TextResource_t>(5));
    EXPECT_EQ(kByID.GetLabel()->GetHorAlign(), CGUIText::H_CENTERED);

    // SetLabel logs a refused ID and applies it all the same.
    kByID.SetLabel(static_cast<TextResource_t>(6));
    EXPECT_EQ(kByID.GetLabel()->GetTextID(), static_cast<TextResource_t>(6));
    kByID.SetLabel(static_cast<TextResource_t>(999));
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIBaseButton::SetLabel: The given text-ID is out of range.\n"));
}

TEST_F(BaseButtonTest, ACopyHasTheLabelButNoCommand)
{
    CGUIBaseButton kSource(nullptr, 5, 6, 100, 40, Zov_String("Copy me"), CCountingCommand::Make(),
                           Handle(2));
    std::unique_ptr<CGUIBaseButton> pkCopy(new CGUIBaseButton(kSource));
    EXPECT_FALSE(static_cast<bool>(pkCopy->GetCommand()));
    ASSERT_NE(pkCopy->GetLabel(), nullptr);
    EXPECT_NE(pkCopy->GetLabel(), kSource.GetLabel());
    EXPECT_EQ(pkCopy->GetLabel()->GetContainingObject(), pkCopy.get());
    EXPECT_EQ(ToStd(*pkCopy->GetLabel()->GetText()), "Copy me");
    EXPECT_EQ(pkCopy->GetRelXPos(), 5.0f);

    // Assignment keeps the own label object; a source without label removes it.
    CGUIBaseButton kOther(nullptr, 0, 0, 10, 10, Zov_String("x"), CCountingCommand::Make(), Handle(3));
    CGUIText* pkOwn = kOther.GetLabel();
    kOther = kSource;
    EXPECT_EQ(kOther.GetLabel(), pkOwn);
    EXPECT_EQ(ToStd(*kOther.GetLabel()->GetText()), "Copy me");
    EXPECT_EQ(kOther.GetLabel()->GetContainingObject(), &kOther);
    EXPECT_FALSE(static_cast<bool>(kOther.GetCommand()));
    kOther = CGUIBaseButton();
    EXPECT_EQ(kOther.GetLabel(), nullptr);
}

// --- image button -----------------------------------------------------------------------------

class ImageButtonTest : public CControlTestBase
{
};

TEST_F(ImageButtonTest, TheFirstStateThatHoldsChoosesTheImageWithoutFallback)
{
    CNoStandardImages kOff;
    CGUIButton kButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(2));
    kButton.SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    struct
    {
        bool bPressed, bHighlighted, bGrayed, bFocussed;
        int iImage;
    } akCases[] = {
        {false, false, false, false, 1}, {true, true, false, true, 2}, {false, true, false, true, 3},
        {false, false, true, true, 4},   {false, false, false, true, 5},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.iImage);
        // Grayed out first: a grayed-out object cannot take the states.
        kButton.SetGrayedOut(rkCase.bGrayed);
        SetVisualState(&kButton, rkCase.bPressed, rkCase.bHighlighted, false);
        if (rkCase.bFocussed)
        {
            CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(&kButton);
        }
        Gfx().ClearRecords();
        kButton.DoDraw();
        ASSERT_FALSE(BlitIDs().empty());
        for (int iID : BlitIDs()) EXPECT_EQ(iID, rkCase.iImage);
    }
    SetVisualState(nullptr, false, false, false);
    kButton.SetGrayedOut(false);

    // A focussed button without a focus image draws the label only.
    kButton.SetImages(Img(1), Img(2), Img(3), Img(4), DUMMY_IMAGE);
    kButton.SetLabel(Zov_String("only text"));
    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(&kButton);
    Gfx().ClearRecords();
    Fnt().m_kCalls.clear();
    kButton.DoDraw();
    EXPECT_TRUE(Blits().empty());
    EXPECT_EQ(Fnt().m_kCalls.size(), 1u);
    SetVisualState(nullptr, false, false, false);
}

TEST_F(ImageButtonTest, Placements)
{
    CNoStandardImages kOff;
    CGUIButton kButton(nullptr, 10, 20, 120, 30, Zov_String(), CGUICommandPtr(), Handle(2));
    kButton.SetImages(Img(IMG_50x20), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    struct
    {
        CGUIButton::BlitType_t eType;
        std::vector<std::string> kBlits;
    } akCases[] = {
        {CGUIButton::BBT_CENTER, {"Blit 1 0 0 50 20 45 25 50 20 255 0 0.5 0.5"}},
        // The image is smaller than the button: stretched as a nine-patch of
        // borders 0, the centre piece alone.
        {CGUIButton::BBT_STRETCH, {"Blit 1 0 0 50 20 10 20 120 30 255 0 0.5 0.5"}},
        // 3 columns of 50 in 120, 2 rows of 20 in 30: whole tiles.
        {CGUIButton::BBT_TILED,
         {"Blit 1 0 0 50 20 10 20 50 20 255 0 0.5 0.5", "Blit 1 0 0 50 20 60 20 50 20 255 0 0.5 0.5",
          "Blit 1 0 0 50 20 110 20 50 20 255 0 0.5 0.5", "Blit 1 0 0 50 20 10 40 50 20 255 0 0.5 0.5",
          "Blit 1 0 0 50 20 60 40 50 20 255 0 0.5 0.5", "Blit 1 0 0 50 20 110 40 50 20 255 0 0.5 0.5"}},
        {static_cast<CGUIButton::BlitType_t>(7), {}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.eType);
        kButton.SetBlitType(rkCase.eType);
        Gfx().ClearRecords();
        kButton.DoDraw();
        EXPECT_EQ(Blits(), rkCase.kBlits);
    }

    // A manual blit rectangle lies relative to the button; SetImages puts it
    // back to the normal image's size at 0, 0.
    kButton.SetBlitType(CGUIButton::BBT_MANUAL_LAYOUT);
    kButton.SetBlitRect(CGUIRect(5, 2, 55, 22));
    Gfx().ClearRecords();
    kButton.DoDraw();
    EXPECT_EQ(Blits(), std::vector<std::string>{"Blit 1 0 0 50 20 15 22 50 20 255 0 0.5 0.5"});
    kButton.SetImages(Img(IMG_30x10), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    EXPECT_EQ(kButton.GetBlitRect().GetX1(), 0.0f);
    EXPECT_EQ(kButton.GetBlitRect().GetWidth(), 30.0f);
    EXPECT_EQ(kButton.GetBlitRect().GetHeight(), 10.0f);

    // Tiles outside the clip are not drawn at all; an alpha below 255 reaches
    // each tile once, through the global alpha the tree sets around the
    // object (as for the stretched placement), never squared.
    kButton.SetImages(Img(IMG_50x20), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    kButton.SetBlitType(CGUIButton::BBT_TILED);
    kButton.SetAlpha(128);
    ClipTo(CGUIRect(70, 45, 100, 48));
    Gfx().ClearRecords();
    {
        CGfxWrap::CGlobalAlphaScope kAlpha(Gfx(), kButton.GetAlpha());
        kButton.DoDraw();
    }
    EXPECT_EQ(Blits(), std::vector<std::string>{"Blit 1 0 0 50 20 60 40 50 20 128 0 0.5 0.5"});
}

TEST_F(ImageButtonTest, ImagesAreRequestedOncePerStateAndFreedWithTheButton)
{
    {
        // New buttons take the standard images when the property says so.
        CGUIButton kStandard(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(2));
        ImageResource_t e[5];
        kStandard.GetImages(e[0], e[1], e[2], e[3], e[4]);
        EXPECT_EQ(e[0], IMG_STDCTRL_IMGBTN_STANDARD);
        EXPECT_EQ(e[1], IMG_STDCTRL_IMGBTN_PRESSED);
        EXPECT_EQ(e[2], IMG_STDCTRL_IMGBTN_HIGHLIGHTED);
        EXPECT_EQ(e[3], IMG_STDCTRL_IMGBTN_GRAYED_OUT);
        EXPECT_EQ(e[4], IMG_STDCTRL_IMGBTN_FOCUSED);
        EXPECT_EQ(kStandard.GetNinePatch().GetLeft(), 5u);
        EXPECT_EQ(kStandard.GetBlitRect().GetWidth(), 21.0f);
        EXPECT_EQ(kStandard.GetBlitType(), CGUIButton::BBT_STRETCH);
        EXPECT_EQ(RequestCounts(), "image -29:1 image -28:1 image -27:1 image -26:1 image -25:1");

        // One image in two states counts twice; the copy holds its own.
        kStandard.SetImages(Img(1), Img(1), DUMMY_IMAGE, DUMMY_IMAGE, Img(2));
        std::unique_ptr<CGUIButton> pkCopy(new CGUIButton(kStandard));
        EXPECT_EQ(RequestCounts(), "image 1:4 image 2:2");
        pkCopy.reset();
        EXPECT_EQ(RequestCounts(), "image 1:2 image 2:1");
    }
    EXPECT_NO_RESOURCE_REQUESTS();

    // The image-sized button: the normal image's size, no label.
    CGUIButton kSized(nullptr, 3, 4, CGUICommandPtr(), Img(IMG_50x20), Img(IMG_40x40), DUMMY_IMAGE, DUMMY_IMAGE,
                      DUMMY_IMAGE, Handle(3));
    EXPECT_EQ(kSized.GetWidth(), 50.0f);
    EXPECT_EQ(kSized.GetHeight(), 20.0f);
    EXPECT_EQ(kSized.GetLabel(), nullptr);
    EXPECT_EQ(RequestCounts(), "image 1:1 image 2:1");
}

} // namespace
