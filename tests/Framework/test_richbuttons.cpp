// Blend, icon and primitive buttons on the recording wrapper: the blend's
// alphas on the virtual clock with and without cross fade, restarted blends,
// placements and a state image replaced during a blend; the icon of each
// state in its own size over an unchanged image button; the primitive
// button's state children through real pointer events, graying, missing and
// shared IDs, and its click.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GUIBlendButton.h"
#include "GUIButton.h"
#include "GUICommandHandler.h"
#include "GUIIconButton.h"
#include "GUIPrimitiveButton.h"

#include "GUIInputTestSupport.h"
#include "GUITestStreams.h"
#include "test_richbuttons_support.h"

namespace
{

using namespace TestSupport;

// --- blend button -----------------------------------------------------------------------------

class BlendButtonTest : public CRichControlTestBase
{
protected:
    /// Drawn at rest, pressed, and drawn again halfway through the fade
    /// (125 of 250 ms).
    void PressHalfway(CGUIBlendButton& rkButton)
    {
        Draw(rkButton);
        Tick(25, 10);
        SetVisualState(&rkButton, true, false, false);
        Draw(rkButton);
        Tick(25, 5);
        Draw(rkButton);
    }
};

TEST_F(BlendButtonTest, APressFadesThePressedImageInOverTheNormalOne)
{
    CNoStandardImages kOff;
    struct
    {
        bool bCrossFade;
        std::vector<std::string> kAtPress, kHalfWay, kDone;
    } akCases[] = {
        {true, {"1@255", "2@0"}, {"1@128", "2@127"}, {"2@255"}},
        {false, {"1@255", "2@0"}, {"1@255", "2@127"}, {"2@255"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.bCrossFade ? "cross fade" : "opaque beneath");
        CGUIBlendButton kButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(2));
        kButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        kButton.SetCrossFade(rkCase.bCrossFade);
        EXPECT_EQ(kButton.GetBlendDuration(), 250u);

        // The first drawing blends in from nothing: the image shows at once
        // while the timer runs through the duration.
        Draw(kButton);
        EXPECT_EQ(BlitAlphas(), std::vector<std::string>{"1@255"});
        EXPECT_TRUE(kButton.IsAnimating());
        Tick(25, 10);
        EXPECT_FALSE(kButton.IsAnimating());

        SetVisualState(&kButton, true, false, false);
        Draw(kButton);
        EXPECT_EQ(BlitAlphas(), rkCase.kAtPress);
        // Every tick redraws the button.
        Gfx().ResetInvalidation();
        Tick(25, 5);
        EXPECT_FALSE(Gfx().InvalidatedRects().empty());
        Draw(kButton);
        EXPECT_EQ(BlitAlphas(), rkCase.kHalfWay);
        Tick(25, 5);
        EXPECT_FALSE(kButton.IsAnimating());
        Draw(kButton);
        EXPECT_EQ(BlitAlphas(), rkCase.kDone);
        SetVisualState(nullptr, false, false, false);
    }
}

TEST_F(BlendButtonTest, AReleaseDuringTheFadeStartsAgainFromThePressedImage)
{
    CNoStandardImages kOff;
    CGUIBlendButton kButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(2));
    kButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    PressHalfway(kButton);
    EXPECT_EQ(BlitAlphas(), (std::vector<std::string>{"1@128", "2@127"}));

    // The half-faded pressed image is the previous one now; the normal one
    // fades in from 0 over a whole duration.
    SetVisualState(nullptr, false, false, false);
    Draw(kButton);
    EXPECT_EQ(BlitAlphas(), (std::vector<std::string>{"2@255", "1@0"}));
    Tick(25, 9);
    Draw(kButton);
    EXPECT_EQ(BlitAlphas(), (std::vector<std::string>{"2@26", "1@229"}));
    Tick(25, 1);
    Draw(kButton);
    EXPECT_EQ(BlitAlphas(), std::vector<std::string>{"1@255"});
}

/// The blits of each tile pattern ("<blit> %X %Y ...") at the 3 x 2 tiles of
/// 50 x 20 from (10, 20), one pattern after the other.
std::vector<std::string> TiledBlits(std::initializer_list<const char*> kPatterns)
{
    std::vector<std::string> kBlits;
    for (const char* pcTile : kPatterns)
    {
        for (int y : {20, 40})
        {
            for (int x : {10, 60, 110})
            {
                std::string kBlit = std::string("Blit ") + pcTile + " 0 0.5 0.5";
                kBlit.replace(kBlit.find("%X"), 2, std::to_string(x));
                kBlit.replace(kBlit.find("%Y"), 2, std::to_string(y));
                kBlits.push_back(kBlit);
            }
        }
    }
    return kBlits;
}

TEST_F(BlendButtonTest, PlacementsOfBothImages)
{
    CNoStandardImages kOff;
    m_kImages.Add(6, 50, 20);
    // Tiles run from the absolute position over width and height (3 x 2 of
    // 50 x 20 in 120 x 30), the previous image's first.
    {
        CGUIBlendButton kButton(nullptr, 10, 20, 120, 30, Zov_String(), CGUICommandPtr(), Handle(2));
        kButton.SetImages(Img(1), Img(6), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        kButton.SetBlitType(CGUIButton::BBT_TILED);
        PressHalfway(kButton);
        EXPECT_EQ(Blits(), TiledBlits({"1 0 0 50 20 %X %Y 50 20 128", "6 0 0 50 20 %X %Y 50 20 127"}));
        SetVisualState(nullptr, false, false, false);
    }
    // Tiled over images of other sizes: the previous image (40 x 40) lies on
    // the new image's grid (50 x 20), cut to its tiles.
    {
        CGUIBlendButton kButton(nullptr, 10, 20, 120, 30, Zov_String(), CGUICommandPtr(), Handle(2));
        kButton.SetImages(Img(2), Img(6), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        kButton.SetBlitType(CGUIButton::BBT_TILED);
        PressHalfway(kButton);
        EXPECT_EQ(Blits(), TiledBlits({"2 0 0 40 20 %X %Y 40 20 128", "6 0 0 50 20 %X %Y 50 20 127"}));
        SetVisualState(nullptr, false, false, false);
    }
    // Centred: the previous image sits in the new image's rectangle, cut to
    // its size; stretched: both into the button.
    struct
    {
        CGUIButton::BlitType_t eType;
        std::vector<std::string> kBlits;
    } akCases[] = {
        {CGUIButton::BBT_CENTER,
         {"Blit 1 0 0 40 20 30 0 40 20 128 0 0.5 0.5", "Blit 2 0 0 40 40 30 0 40 40 127 0 0.5 0.5"}},
        {CGUIButton::BBT_STRETCH,
         {"Blit 1 0 0 50 20 0 0 100 40 128 0 0.5 0.5", "Blit 2 0 0 40 40 0 0 100 40 127 0 0.5 0.5"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.eType);
        CGUIBlendButton kButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(3));
        kButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        kButton.SetBlitType(rkCase.eType);
        PressHalfway(kButton);
        EXPECT_EQ(Blits(), rkCase.kBlits);
        SetVisualState(nullptr, false, false, false);
    }
}

TEST_F(BlendButtonTest, NoDurationSwitchesAtOnceAndAReplacedImageIsNotDrawn)
{
    CNoStandardImages kOff;
    CGUIBlendButton kButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(2));
    kButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    kButton.SetBlendDuration(0);
    Draw(kButton);
    SetVisualState(&kButton, true, false, false);
    Draw(kButton);
    EXPECT_EQ(BlitAlphas(), std::vector<std::string>{"2@255"});
    EXPECT_FALSE(kButton.IsAnimating());
    SetVisualState(nullptr, false, false, false);

    // The previous image holds no request: once the state images no longer
    // name it (it may be unloaded), the new image shows alone.
    kButton.SetBlendDuration(250);
    Draw(kButton);
    SetVisualState(&kButton, true, false, false);
    Draw(kButton);
    Tick(25, 4);
    kButton.SetImages(Img(3), Img(4), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    EXPECT_EQ(RequestCounts(), "image 3:1 image 4:1");
    Draw(kButton);
    EXPECT_EQ(BlitAlphas(), std::vector<std::string>{"4@255"});
    SetVisualState(nullptr, false, false, false);

    // A copy takes the settings, not the blend.
    kButton.SetCrossFade(false);
    CGUIBlendButton kCopy(kButton);
    EXPECT_EQ(kCopy.GetBlendDuration(), 250u);
    EXPECT_FALSE(kCopy.GetCrossFade());
    EXPECT_FALSE(kCopy.IsAnimating());
}

TEST_F(BlendButtonTest, AButtonAtRestStaysAtRestWhenTheDurationChanges)
{
    CNoStandardImages kOff;
    CGUIBlendButton kLonger(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(3));
    kLonger.SetBlendDuration(1000);
    // As the factory hands it over: from the class version on.
    std::string kLongerXML = WriteXML(kLonger);
    kLongerXML = kLongerXML.substr(kLongerXML.find("<ClassVersion>"));
    const struct
    {
        const char* pcName;
        std::function<void(CGUIBlendButton&)> fnChange;
    } akCases[] = {
        {"SetBlendDuration", [](CGUIBlendButton& rkButton) { rkButton.SetBlendDuration(1000); }},
        {"assigned", [&kLonger](CGUIBlendButton& rkButton) {
             rkButton = kLonger;
             rkButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
         }},
        {"stream read", [&kLongerXML](CGUIBlendButton& rkButton) {
             ReadXML(kLongerXML, [&rkButton] {
                 rkButton.ReadFromStream();
                 return true;
             });
             rkButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
         }},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CGUIBlendButton kButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(2));
        kButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
        PressHalfway(kButton);
        Tick(25, 5);
        Draw(kButton);
        EXPECT_EQ(BlitAlphas(), std::vector<std::string>{"2@255"});
        rkCase.fnChange(kButton);
        EXPECT_EQ(kButton.GetBlendDuration(), 1000u);
        Draw(kButton);
        EXPECT_EQ(BlitAlphas(), std::vector<std::string>{"2@255"});
        EXPECT_FALSE(kButton.IsAnimating());
        // The next change blends over the new length.
        SetVisualState(nullptr, false, false, false);
        Draw(kButton);
        Tick(25, 20);
        Draw(kButton);
        EXPECT_EQ(BlitAlphas(), (std::vector<std::string>{"2@128", "1@127"}));
    }

    // A running blend goes on towards a longer length, and one already past
    // a shorter length ends.
    CGUIBlendButton kButton(nullptr, 0, 0, 100, 40, Zov_String(), CGUICommandPtr(), Handle(2));
    kButton.SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    PressHalfway(kButton);
    kButton.SetBlendDuration(500);
    EXPECT_TRUE(kButton.IsAnimating());
    Draw(kButton);
    EXPECT_EQ(BlitAlphas(), (std::vector<std::string>{"1@192", "2@63"}));
    kButton.SetBlendDuration(100);
    EXPECT_FALSE(kButton.IsAnimating());
    Draw(kButton);
    EXPECT_EQ(BlitAlphas(), std::vector<std::string>{"2@255"});
    SetVisualState(nullptr, false, false, false);
}

// --- icon button ------------------------------------------------------------------------------

class IconButtonTest : public CRichControlTestBase
{
};

TEST_F(IconButtonTest, WithoutIconsItDrawsAsTheImageButton)
{
    CGUIButton kPlain(nullptr, 10, 20, 100, 40, Zov_String("Go"), CGUICommandPtr(), Handle(2));
    CGUIIconButton kIcon(nullptr, 10, 20, 100, 40, 5, 3, Zov_String("Go"), CGUICommandPtr(), Handle(3));
    for (bool bPressed : {false, true})
    {
        SetVisualState(&kPlain, bPressed, false, false);
        Fnt().m_kCalls.clear();
        Draw(kPlain);
        const std::vector<std::string> kCalls = Gfx().m_kCalls;
        const std::vector<std::string> kTexts = Fnt().m_kCalls;
        SetVisualState(&kIcon, bPressed, false, false);
        Fnt().m_kCalls.clear();
        Draw(kIcon);
        EXPECT_FALSE(kCalls.empty());
        EXPECT_EQ(Gfx().m_kCalls, kCalls);
        EXPECT_EQ(Fnt().m_kCalls, kTexts);
    }
    SetVisualState(nullptr, false, false, false);
}

TEST_F(IconButtonTest, TheIconOfTheStateInItsOwnSizeAtItsPlace)
{
    CNoStandardImages kOff;
    CGUIIconButton kButton(nullptr, 10, 20, 30, 10, 5, 3, Zov_String(), CGUICommandPtr(), Handle(2));
    kButton.SetIconImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    EXPECT_EQ(RequestCounts(), "image 1:1 image 2:1 image 3:1 image 4:1 image 5:1");
    struct
    {
        bool bPressed, bHighlighted, bGrayed, bFocussed;
        int iIcon;
    } akCases[] = {
        {false, false, false, false, 1}, {true, true, false, true, 2}, {false, true, false, true, 3},
        {false, false, true, true, 4},   {false, false, false, true, 5},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.iIcon);
        kButton.SetGrayedOut(rkCase.bGrayed);
        SetVisualState(&kButton, rkCase.bPressed, rkCase.bHighlighted, false);
        if (rkCase.bFocussed)
        {
            CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(&kButton);
        }
        Draw(kButton);
        EXPECT_EQ(BlitIDs(), std::vector<int>{rkCase.iIcon});
    }
    SetVisualState(nullptr, false, false, false);
    kButton.SetGrayedOut(false);

    // Larger than the button and with an alpha of its own: drawn whole.
    kButton.SetIconImages(Img(IMG_200x100), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    kButton.SetIconAlpha(200);
    Draw(kButton);
    EXPECT_EQ(Blits(), std::vector<std::string>{"Blit 4 0 0 200 100 15 23 200 100 200 0 0.5 0.5"});
    // A state without icon draws none.
    SetVisualState(&kButton, true, false, false);
    Draw(kButton);
    EXPECT_TRUE(Blits().empty());
    SetVisualState(nullptr, false, false, false);

    // Copies hold requests of their own.
    {
        CGUIIconButton kCopy(kButton);
        float vX = 0, vY = 0;
        kCopy.GetIconPos(vX, vY);
        EXPECT_EQ(vX, 5.0f);
        EXPECT_EQ(vY, 3.0f);
        EXPECT_EQ(kCopy.GetIconAlpha(), 200);
        EXPECT_EQ(RequestCounts(), "image 4:2");
    }
    EXPECT_EQ(RequestCounts(), "image 4:1");
}

// --- primitive button -------------------------------------------------------------------------

/// A primitive button with one plain child per state (IDs 11 standard, 12
/// pressed, 13 highlighted, 14 grayed out, 15 focused), all covering it and
/// none focussable, as a designer makes them.
CGUIPrimitiveButton* StateButton(CGUICompositeObject* pkParent, CGUICommandPtr pkCommand = CGUICommandPtr())
{
    CGUIPrimitiveButton* pkButton =
        new CGUIPrimitiveButton(pkParent, 10, 10, 100, 40, Zov_String("Label"), pkCommand, Handle(1));
    for (int iID = 11; iID <= 15; ++iID)
    {
        (new CGUIObject(pkButton, 0, 0, 100, 40, Handle(iID)))->SetFocussable(false);
    }
    pkButton->SetHandles(Handle(11), Handle(12), Handle(13), Handle(14), Handle(15));
    pkButton->SetButtonState();
    return pkButton;
}

TEST(PrimitiveButton, PointerEventsChooseTheStateChild)
{
    CInputTestEnv kEnv;
    NSmartPtr::SharedPtr<CCountingCommand> pkCommand = CCountingCommand::Make();
    CGUIPrimitiveButton* pkButton = StateButton(&kEnv.Root(), pkCommand);
    EXPECT_EQ(ShownChildren(*pkButton), "11");
    kEnv.Layout();

    struct
    {
        EventType_t eType;
        int x, y;
        const char* pcShown;
    } akSteps[] = {
        {ET_MOUSEMOVE, 30, 30, "13"},   // over it: highlighted
        {ET_LBUTTONDOWN, 30, 30, "12"}, // pressed (the press also focussed it)
        {ET_MOUSEMOVE, 300, 200, "15"}, // out while pressed: focused
        {ET_MOUSEMOVE, 30, 30, "12"},   // back in: pressed again
        {ET_LBUTTONUP, 30, 30, "13"},   // released over it: highlighted
    };
    for (const auto& rkStep : akSteps)
    {
        SCOPED_TRACE(rkStep.pcShown);
        kEnv.Feed(Mouse(rkStep.eType, rkStep.x, rkStep.y));
        EXPECT_EQ(ShownChildren(*pkButton), rkStep.pcShown);
    }
    // That press became a drag, which is no click; a plain click queues the
    // command, which runs once in the command phase.
    kEnv.Idle();
    EXPECT_EQ(pkCommand->m_uiDone, 0u);
    kEnv.Click(30, 30);
    EXPECT_EQ(ShownChildren(*pkButton), "13");
    kEnv.Idle();
    EXPECT_EQ(pkCommand->m_uiDone, 1u);

    // Grayed out while highlighted, and back under the resting pointer.
    pkButton->SetGrayedOut(true);
    EXPECT_EQ(ShownChildren(*pkButton), "14");
    EXPECT_EQ(pkButton->GetButtonState(), CGUIPrimitiveButton::BUTTON_STATE_GRAYEDOUT);
    pkButton->SetGrayedOut(false);
    EXPECT_EQ(ShownChildren(*pkButton), "13");

    // Without the focus, moving out while pressed shows the standard child.
    pkButton->SetFocussable(false);
    EXPECT_FALSE(pkButton->IsFocussed());
    kEnv.Feed(Mouse(ET_LBUTTONDOWN, 30, 30));
    EXPECT_EQ(ShownChildren(*pkButton), "12");
    kEnv.Feed(Mouse(ET_MOUSEMOVE, 300, 200));
    EXPECT_EQ(ShownChildren(*pkButton), "11");
    kEnv.Feed(Mouse(ET_LBUTTONUP, 300, 200));
    kEnv.Idle();
    EXPECT_EQ(pkCommand->m_uiDone, 1u);
}

TEST(PrimitiveButton, MissingAndSharedIDsClickAndLabel)
{
    CInputTestEnv kEnv;
    NSmartPtr::SharedPtr<CCountingCommand> pkCommand = CCountingCommand::Make();
    CGUIPrimitiveButton* pkButton = StateButton(&kEnv.Root(), pkCommand);
    kEnv.Layout();

    // An ID that names no child: every found child hides.
    pkButton->SetHandles(Handle(11), Handle(12), Handle(99), Handle(14), Handle(15));
    pkButton->DoMouseEnter(30, 30);
    EXPECT_EQ(ShownChildren(*pkButton), "");
    // Two IDs naming one child: the later of pressed, highlighted, standard,
    // grayed out, focused decides.
    pkButton->SetHandles(Handle(11), Handle(12), Handle(13), Handle(14), Handle(11));
    pkButton->DoMouseLeave(300, 200);
    EXPECT_EQ(pkButton->GetButtonState(), CGUIPrimitiveButton::BUTTON_STATE_STANDARD);
    EXPECT_EQ(ShownChildren(*pkButton), "");
    pkButton->GetFocus();
    EXPECT_EQ(ShownChildren(*pkButton), "11");

    // Hiding a child that holds the focus changes the state once more (the
    // button loses the focus): the child shown is that of the last state.
    CGUIObject* pkHighlightedChild = pkButton->GetChild(2);
    pkHighlightedChild->SetFocussable(true);
    pkButton->SetHandles(Handle(11), Handle(12), Handle(13), Handle(14), Handle(15));
    SetVisualState(pkButton, false, true, false);
    pkButton->DoMouseEnter(30, 30);
    kEnv.Handler().SetFocussedObject(pkHighlightedChild);
    EXPECT_EQ(ShownChildren(*pkButton), "13");
    pkButton->DoButtonDown(30, 30);
    EXPECT_EQ(pkButton->GetButtonState(), CGUIPrimitiveButton::BUTTON_STATE_HIGHLIGHTED);
    EXPECT_EQ(ShownChildren(*pkButton), "13");
    SetVisualState(nullptr, false, false, false);

    // A click only queues the command and goes on to the parent.
    CGUICommandHandler& rkCommands = CGUIComponentManager::GetInstance().GetCommandHandler();
    EXPECT_FALSE(pkButton->DoClick(30, 30));
    EXPECT_EQ(rkCommands.GetNumberOfQueuedCommands(), 1u);
    EXPECT_EQ(pkCommand->m_uiDone, 0u);
    rkCommands.Process();
    EXPECT_EQ(pkCommand->m_uiDone, 1u);

    // The label prints in the button's own drawing, beneath the children.
    ASSERT_NE(pkButton->GetLabel(), nullptr);
    EXPECT_EQ(pkButton->GetLabel()->GetContainingObject(), pkButton);
    EXPECT_EQ(pkButton->GetLabel()->GetHorAlign(), CGUIText::H_CENTERED);
    kEnv.m_kScope.Fnt().m_kCalls.clear();
    EXPECT_TRUE(pkButton->DoDraw());
    EXPECT_EQ(kEnv.m_kScope.Fnt().m_kCalls.size(), 1u);

    // A copy has the IDs and the label, no children and no command.
    std::unique_ptr<CGUIPrimitiveButton> pkCopy(new CGUIPrimitiveButton(*pkButton));
    EXPECT_EQ(pkCopy->GetChild(0), nullptr);
    EXPECT_FALSE(static_cast<bool>(pkCopy->GetCommand()));
    ASSERT_NE(pkCopy->GetLabel(), nullptr);
    EXPECT_EQ(pkCopy->GetLabel()->GetContainingObject(), pkCopy.get());
    ObjectHandle_t ae[5];
    pkCopy->GetHandles(ae[0], ae[1], ae[2], ae[3], ae[4]);
    EXPECT_EQ(ae[2], Handle(13));
}

TEST(PrimitiveButton, OnlyStateChildrenPassTheirHitsToTheButton)
{
    CInputTestEnv kEnv;
    CGUIPrimitiveButton* pkButton = StateButton(&kEnv.Root());
    // A child without a state ID over the right half, holding a child of
    // its own, and a state child that is a composite with a child inside.
    CGUICompositeObject* pkOwn = new CGUICompositeObject(pkButton, 50, 0, 50, 40, Handle(20));
    CGUIObject* pkInner = new CGUIObject(pkOwn, 0, 0, 20, 20, Handle(21));
    CGUICompositeObject* pkStateBox = new CGUICompositeObject(pkButton, 0, 30, 20, 10, Handle(16));
    new CGUIObject(pkStateBox, 0, 0, 10, 10, Handle(17));
    pkButton->SetHandles(Handle(11), Handle(12), Handle(13), Handle(14), Handle(16));
    kEnv.Layout();
    EXPECT_EQ(pkButton->FindObject(30, 20), pkButton) << "on the standard child";
    EXPECT_EQ(pkButton->FindObject(15, 45), pkButton) << "inside a state child";
    EXPECT_EQ(pkButton->FindObject(65, 15), pkInner) << "inside the other child";
    EXPECT_EQ(pkButton->FindObject(90, 40), pkOwn);
    EXPECT_EQ(pkButton->FindObject(300, 200), nullptr);

    // Pressed through real events: the other child is the pressed object,
    // and the button's state is not the pressed one's.
    kEnv.Feed(Mouse(ET_LBUTTONDOWN, 90, 40));
    EXPECT_TRUE(pkOwn->IsPressed());
    kEnv.Feed(Mouse(ET_LBUTTONUP, 90, 40));
    kEnv.Feed(Mouse(ET_LBUTTONDOWN, 30, 20));
    EXPECT_TRUE(pkButton->IsPressed());
    EXPECT_EQ(pkButton->GetButtonState(), CGUIPrimitiveButton::BUTTON_STATE_PRESSED);
    kEnv.Feed(Mouse(ET_LBUTTONUP, 30, 20));
}

} // namespace
