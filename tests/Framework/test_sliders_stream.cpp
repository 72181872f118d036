// Streams of the base slider (with the abstract bar's block), the image
// slider and the scroll bar: round trips in every form through the factory,
// one fixture per older class version (each assembled from the parts the
// classes write), refused versions, streams cut after every element, and
// what reading does to the observers and image requests of an existing
// control.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIBaseSlider.h"
#include "GUIButton.h"
#include "GUICompositeObject.h"
#include "GUIScrollBar.h"
#include "GUISlider.h"
#include "GUIValue.h"

#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;

// Every slider and bar built in these tests has its range based at the minimum, so each fixture
// and each stream written from them share that setting.
const CGUIRange::Base_t cSlidersStreamMin = CGUIRange::BASE_AT_MINIMUM;

// Holds a vertical base slider and a horizontal image slider, both built in SetUp, plus a scroll
// bar that Bar() builds on demand inside a dialog; each test reads streams written from these or
// assembled from their parts.
class SliderStreamTest : public CSliderTestBase
{
protected:
    void SetUp() override
    {
        // The base setup runs first so that the image sizes it registers are known when the
        // sliders below are built and when knob sizes are taken from images.
        CSliderTestBase::SetUp();
        // Vertical, value 50 in 0 ... 100 on a grid of 5, its own animation,
        // click mode and positions.
        m_pkBase.reset(
            new CGUIBaseSlider(nullptr, 1, 2, 30, 200, 50, 0, 100, 5, cSlidersStreamMin, CE::OR_VERTICAL, Handle(7)));
        m_pkBase->SetAnimationSpeed(7);
        m_pkBase->SetAnimationInterval(45);
        // Scroll-to-click and a distance of 25 differ from the jump-to-click and 40 that streams
        // without these fields give (the v4 to v1 cases below), so a round trip that dropped them
        // would show.
        m_pkBase->SetSliderMode(CGUIBaseSlider::SM_SCROLLTOCLICK);
        m_pkBase->SetScrollDistance(25);
        // The round trip expects this distance of 3 back, together with a minimum position of 3
        // and a maximum of 181 for this 200-high slider.
        m_pkBase->SetSliderTrackDistance(3);
        {
            // The image slider is built while kOff is alive, and all five of its images are then
            // set explicitly.
            CNoStandardImages kOff;
            m_pkImage.reset(
                new CGUISlider(nullptr, 1, 2, 200, 40, 50, 0, 100, 5, cSlidersStreamMin, CE::OR_HORIZONTAL, Handle(8)));
        }
        // The arguments go background, normal, highlighted, pressed and grayed-out knob, the order
        // ImagesOf reports. The normal knob is the 20 x 30 image, so a loaded slider has a
        // vertical knob size of 30.
        m_pkImage->SetImages(Img(1), Img(IMG_20x30), Img(2), Img(3), Img(5));
        m_pkImage->SetBackgroundMargin(4);
        m_pkImage->SetStretchImages(true);
        // Assign takes top, bottom, left, right: the stream fixture below writes Top 1, Bottom 2,
        // Left 3, Right 4, and the round trip expects a left border of 3.
        m_pkImage->GetNinePatch().Assign(1, 2, 3, 4);
    }
    void TearDown() override
    {
        // The controls are released before the base teardown runs, so their image releases have
        // all happened by the time it finishes; the bar and panel go with the dialog that owns
        // them.
        m_pkBase.reset();
        m_pkImage.reset();
        m_pkDialog.reset();
        CSliderTestBase::TearDown();
    }

    /// A bar over a panel (ID 5) in a dialog, range 0 ... 300, value 30,
    /// interval 55.
    CGUIScrollBar* Bar()
    {
        // Resetting the dialog frees any bar and panel built by an earlier call, so a pointer from
        // a previous Bar() is gone after the next call.
        m_pkDialog.reset(new CGUICompositeObject(nullptr, 0, 0, 200, 100, Handle(1)));
        // The panel is 500 wide; with 200 passed to RecalculateScrollingRange below, the range
        // ends at 300 = 500 - 200, as the round trip checks.
        m_pkPanel = new CGUIObject(m_pkDialog.get(), 0, 20, 500, 60, Handle(5));
        CGUIScrollBar* pkBar =
            new CGUIScrollBar(m_pkDialog.get(), m_pkPanel, 1, cSlidersStreamMin, CE::OR_HORIZONTAL, Handle(2));
        pkBar->RecalculateScrollingRange(200);
        pkBar->SetValue(CGUIValue(30));
        pkBar->SetScrollInterval(55);
        return pkBar;
    }

    /// The abstract bar's block of the base slider in its current version.
    std::string BarBlock()
    {
        // Writes only the CGUIAbstractBar level with its version header and without a class ID, so
        // it can be spliced into hand-built base slider bodies.
        return WrittenXML([&] { m_pkBase->CGUIAbstractBar::WriteToStream(false); });
    }

    std::unique_ptr<CGUIBaseSlider> m_pkBase;
    std::unique_ptr<CGUISlider> m_pkImage;
    std::unique_ptr<CGUICompositeObject> m_pkDialog;
    CGUIObject* m_pkPanel = nullptr;
};

void ExpectBaseFields(const CGUIBaseSlider& rkLoaded)
{
    EXPECT_EQ(rkLoaded.GetRange().GetValue(), 50);
    EXPECT_EQ(rkLoaded.GetRange().GetMaxValue(), 100);
    EXPECT_EQ(rkLoaded.GetRange().GetStepSize(), 5u);
    EXPECT_EQ(rkLoaded.GetID(), Handle(7));
    EXPECT_EQ(rkLoaded.GetWidth(), 30.0f);
    EXPECT_EQ(rkLoaded.GetOrientation(), CE::OR_VERTICAL);
}

TEST_F(SliderStreamTest, EveryClassRoundTripsThroughEveryForm)
{
    // Each check gets the original and the loaded control, but inspects only the loaded one
    // against the literal values given in SetUp.
    RoundTripAllForms(*m_pkBase, [](const CGUIBaseSlider&, CGUIBaseSlider& rkLoaded) {
        ExpectBaseFields(rkLoaded);
        EXPECT_EQ(rkLoaded.GetAnimationSpeed(), 7u);
        EXPECT_EQ(rkLoaded.GetAnimationInterval(), 45u);
        EXPECT_EQ(rkLoaded.GetSliderMinPos(), 3.0f);
        // The positions come back as the written slider held them; the older-version cases below
        // show that stored positions are not recomputed from the geometry.
        EXPECT_EQ(rkLoaded.GetSliderMaxPos(), 181.0f);
        EXPECT_EQ(rkLoaded.GetSliderTrackDistance(), 3.0f);
        EXPECT_EQ(rkLoaded.GetSliderMode(), CGUIBaseSlider::SM_SCROLLTOCLICK);
        EXPECT_EQ(rkLoaded.GetScrollDistance(), 25);
    });
    RoundTripAllForms(*m_pkImage, [](const CGUISlider&, CGUISlider& rkLoaded) {
        EXPECT_EQ(ImagesOf(rkLoaded), (std::vector<int>{1, IMG_20x30, 2, 3, 5}));
        EXPECT_EQ(rkLoaded.GetBackgroundMargin(), 4.0f);
        EXPECT_TRUE(rkLoaded.GetStretchImages());
        EXPECT_EQ(rkLoaded.GetNinePatch().GetLeft(), 3u);
        EXPECT_EQ(rkLoaded.GetKnobSizeVertical(), 30.0f);
        EXPECT_EQ(rkLoaded.GetRange().GetValue(), 50);
    });
    CGUIScrollBar* pkBar = Bar();
    RoundTripAllForms(*pkBar, [](const CGUIScrollBar&, CGUIScrollBar& rkLoaded) {
        // An ASSERT inside the lambda only leaves the lambda, so the remaining checks of this form
        // are skipped when a child is missing.
        ASSERT_NE(rkLoaded.GetSlider(), nullptr);
        ASSERT_NE(rkLoaded.GetUpLeftButton(), nullptr);
        ASSERT_NE(rkLoaded.GetDownRightButton(), nullptr);
        EXPECT_EQ(rkLoaded.GetScrollInterval(), 55u);
        // Reading does not restore the pointer to the panel, only the panel's ID.
        EXPECT_EQ(rkLoaded.GetScrolledObject(), nullptr);
        EXPECT_EQ(rkLoaded.GetScrolledObjectID(), Handle(5));
        EXPECT_EQ(rkLoaded.GetRange().GetMaxValue(), 300);
        EXPECT_EQ(rkLoaded.GetRange().GetValue(), 30);
        EXPECT_TRUE(rkLoaded.GetSlider()->GetStretchImages());
    });
}

TEST_F(SliderStreamTest, OlderVersionsOfTheBarBlockAndTheBaseSliderReadTheirOwnOrder)
{
    // Each part is written on its own without a class ID, so the fixtures below can put the parts
    // in the order each older version used.
    const std::string kObject = WrittenXML([&] { m_pkBase->CGUIObject::WriteToStream(false); });
    const std::string kRange = WrittenXML([&] {
        CGUIRange kCopy(m_pkBase->GetRange());
        kCopy.WriteToStream(false);
    });
    // Speed 7 and interval 45 match SetUp, so versions 2 to 4, which carry this part, expect those
    // values back.
    const std::string kAnimation = "<AnimationSpeed>7</AnimationSpeed>\n<AnimationInterval>45</AnimationInterval>\n";
    // Stored positions that differ from what the geometry gives: taken as stored.
    const std::string kPositions =
        "<MinPos>3.000000</MinPos>\n<MaxPos>99.000000</MaxPos>\n<TrackDistance>3.000000</TrackDistance>\n";
    // The current base slider's own block: orientation 1 is the vertical one ExpectBaseFields
    // checks, and scroll mode 2 is the scroll-to-click mode the v5 case expects.
    const std::string kOwn5 = "<GUIBaseSlider>\n<Orientation>1</Orientation>\n" + kPositions +
                              "<ScrollMode>2</ScrollMode>\n<ScrollDistance>25</ScrollDistance>\n</GUIBaseSlider>\n";

    // The bar's block, v1 to v4, in a current base slider.
    struct
    {
        std::string kBlock;
        unsigned int uiSpeed, uiInterval;
    } akBars[] = {
        {"<ClassVersion>4</ClassVersion>\n" + kObject + "<GUIAbstractBar>\n" + kRange + kAnimation +
             "</GUIAbstractBar>\n",
         7, 45},
        {"<ClassVersion>3</ClassVersion>\n" + kObject + kRange + kAnimation, 7, 45},
        {"<ClassVersion>2</ClassVersion>\n" + kRange + kAnimation + kObject, 7, 45},
        {"<ClassVersion>1</ClassVersion>\n" + kRange + kObject, 1, 30},
    };
    // Version 4 wraps range and animation in a GUIAbstractBar element after the object part,
    // version 3 drops that wrapper, version 2 puts the object part last, and version 1 has no
    // animation part at all, so it reads speed 1 and interval 30.
    for (const auto& rkCase : akBars)
    {
        // The first 30 characters are exactly the bar block's version element:
        // <ClassVersion>4</ClassVersion> is 14 + 1 + 15 characters.
        SCOPED_TRACE(rkCase.kBlock.substr(0, 30));
        // Each bar block is wrapped as a version 5 base slider with class ID -17 and followed by
        // kOwn5, so only the bar block's version varies.
        std::unique_ptr<CGUIBaseSlider> pkLoaded =
            ReadXML(ControlElement("GUIBaseSlider", -17, 5, rkCase.kBlock + kOwn5), &LoadControl<CGUIBaseSlider>);
        ASSERT_TRUE(pkLoaded);
        ExpectBaseFields(*pkLoaded);
        EXPECT_EQ(pkLoaded->GetAnimationSpeed(), rkCase.uiSpeed);
        EXPECT_EQ(pkLoaded->GetAnimationInterval(), rkCase.uiInterval);
    }

    // The base slider, v1 to v5.
    const std::string kBar = BarBlock();
    struct
    {
        unsigned int uiVersion;
        std::string kBody;
        CGUIBaseSlider::SliderMode_t eMode;
        int iDistance;
    } akSliders[] = {
        {5, kBar + kOwn5, CGUIBaseSlider::SM_SCROLLTOCLICK, 25},
        {4, kBar + "<GUIBaseSlider>\n<Orientation>1</Orientation>\n" + kPositions + "</GUIBaseSlider>\n",
         CGUIBaseSlider::SM_JUMPTOCLICK, 40},
        {3, kBar + "<GUIBaseSlider>\n<SliderOrientation>1</SliderOrientation>\n" + kPositions + "</GUIBaseSlider>\n",
         CGUIBaseSlider::SM_JUMPTOCLICK, 40},
        {2, kBar + "<SliderOrientation>1</SliderOrientation>\n" + kPositions, CGUIBaseSlider::SM_JUMPTOCLICK, 40},
        {1, "<SliderOrientation>1</SliderOrientation>\n" + kPositions + kBar, CGUIBaseSlider::SM_JUMPTOCLICK, 40},
    };
    // Versions 4 to 1 carry no scroll mode or distance and give jump-to-click with 40. Version 3
    // and older name the orientation SliderOrientation, version 2 drops the GUIBaseSlider wrapper,
    // and version 1 puts its own fields before the bar block.
    for (const auto& rkCase : akSliders)
    {
        SCOPED_TRACE(rkCase.uiVersion);
        std::unique_ptr<CGUIBaseSlider> pkLoaded =
            ReadXML(ControlElement("GUIBaseSlider", -17, rkCase.uiVersion, rkCase.kBody), &LoadControl<CGUIBaseSlider>);
        ASSERT_TRUE(pkLoaded);
        ExpectBaseFields(*pkLoaded);
        // Positions are taken as stored, 99 here, not recomputed from the geometry that gives 181
        // in the round trip.
        EXPECT_EQ(pkLoaded->GetSliderMinPos(), 3.0f);
        EXPECT_EQ(pkLoaded->GetSliderMaxPos(), 99.0f);
        EXPECT_EQ(pkLoaded->GetSliderMode(), rkCase.eMode);
        EXPECT_EQ(pkLoaded->GetScrollDistance(), rkCase.iDistance);
    }
}

TEST_F(SliderStreamTest, OlderVersionsOfTheImageSliderReadTheirOwnOrder)
{
    // The image slider's base slider level, with value 50, goes before or after the image fields
    // depending on the version.
    const std::string kBase = WrittenXML([&] { m_pkImage->CGUIBaseSlider::WriteToStream(false); });
    // The normal knob is 6, which is IMG_20x30, so the knob sizes of 20 and 30 checked below
    // follow from the image named in the stream.
    const std::string kImages = "<ImageIDBackground>1</ImageIDBackground>\n<ImageIDKnobNormal>6</ImageIDKnobNormal>\n"
                                "<ImageIDKnobHighlighted>2</ImageIDKnobHighlighted>\n"
                                "<ImageIDKnobPressed>3</ImageIDKnobPressed>\n";
    // Only version 3 carries the grayed-out knob; older versions read it as 0, as the expected
    // images show.
    const std::string kGrayed = "<ImageIDKnobGrayedOut>5</ImageIDKnobGrayedOut>\n";
    const std::string kMargin = "<BackgroundMargin>4.000000</BackgroundMargin>\n";
    const std::string kNinePatch = "<NinePatchBorders>\n<Top>1</Top>\n<Bottom>2</Bottom>\n<Left>3</Left>\n"
                                   "<Right>4</Right>\n</NinePatchBorders>\n";
    struct
    {
        unsigned int uiVersion;
        std::string kBody;
        int iGrayed;
        unsigned int uiNinePatchLeft;
    } akCases[] = {
        {3, kBase + "<GUISlider>\n" + kImages + kGrayed + kMargin + kNinePatch + "</GUISlider>\n", 5, 3},
        {2, kImages + kMargin + kNinePatch + kBase, 0, 3},
        {1, kImages + kMargin + kBase, 0, 0},
    };
    // Version 3 puts the base level first and wraps its own fields in GUISlider. Version 2 puts
    // its fields before the base level, and version 1 also lacks the nine-patch borders, so its
    // left border reads 0.
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.uiVersion);
        std::unique_ptr<CGUISlider> pkLoaded =
            ReadXML(ControlElement("GUISlider", -16, rkCase.uiVersion, rkCase.kBody), &LoadControl<CGUISlider>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(ImagesOf(*pkLoaded), (std::vector<int>{1, IMG_20x30, 2, 3, rkCase.iGrayed}));
        EXPECT_EQ(pkLoaded->GetNinePatch().GetLeft(), rkCase.uiNinePatchLeft);
        // No fixture carries a stretch element, so the flag stays off even though the written
        // image slider has it on.
        EXPECT_FALSE(pkLoaded->GetStretchImages());
        EXPECT_EQ(pkLoaded->GetBackgroundMargin(), 4.0f);
        // The knob size comes from the normal knob image.
        EXPECT_EQ(pkLoaded->GetKnobSizeHorizontal(), 20.0f);
        EXPECT_EQ(pkLoaded->GetKnobSizeVertical(), 30.0f);
        EXPECT_EQ(pkLoaded->GetRange().GetValue(), 50);
    }
}

TEST_F(SliderStreamTest, OlderVersionsOfTheScrollBarAndMissingChildren)
{
    CGUIScrollBar* pkBar = Bar();
    // The composite level holds the slider and both arrow buttons as children, and every body
    // below reuses it.
    const std::string kComposite = WrittenXML([&] { pkBar->CGUICompositeObject::WriteToStream(false); });
    // Version 1 stores the interval as AnimationScrollSpeed, plus an OldValue of 3 that does not
    // become the value (it stays 30). Version 2 puts the interval before the composite level, and
    // version 3 puts it after, wrapped in GUIScrollBar.
    const std::string akBodies[] = {
        "<AnimationScrollSpeed>55</AnimationScrollSpeed>\n<OldValue>3</OldValue>\n" + kComposite,
        "<ScrollInterval>55</ScrollInterval>\n" + kComposite,
        kComposite + "<GUIScrollBar>\n<ScrollInterval>55</ScrollInterval>\n</GUIScrollBar>\n",
    };
    for (unsigned int uiVersion = 1; uiVersion <= 3; ++uiVersion)
    {
        SCOPED_TRACE(uiVersion);
        std::unique_ptr<CGUIScrollBar> pkLoaded = ReadXML(
            ControlElement("GUIScrollBar", -4, uiVersion, akBodies[uiVersion - 1]), &LoadControl<CGUIScrollBar>);
        ASSERT_TRUE(pkLoaded);
        ASSERT_NE(pkLoaded->GetSlider(), nullptr);
        ASSERT_NE(pkLoaded->GetDownRightButton(), nullptr);
        EXPECT_EQ(pkLoaded->GetScrollInterval(), 55u);
        // None of these bodies has a ScrolledObject element, so no object ID is read.
        EXPECT_EQ(pkLoaded->GetScrolledObjectID(), NO_HANDLE);
        EXPECT_EQ(pkLoaded->GetRange().GetValue(), 30);
        // Its object (placed by the value read) moves only by later changes.
        CGUIObject kPanel(nullptr, -30, 0, 500, 60, Handle(5));
        pkLoaded->SetScrolledObject(&kPanel);
        pkLoaded->SetValue(CGUIValue(35));
        EXPECT_EQ(kPanel.GetRelXPos(), -35.0f);
    }

    // No children: both warnings, and the bar answers without them.
    const std::string kFields = "<GUIScrollBar>\n<ScrollInterval>40</ScrollInterval>\n<ScrolledObject>0</ScrolledObject>\n"
                                "</GUIScrollBar>\n";
    CGUICompositeObject kEmpty(nullptr, 0, 0, 100, 20, Handle(9));
    CGUICompositeObject kOnlySlider(nullptr, 0, 0, 100, 20, Handle(9));
    // kOnlySlider owns this slider through the parent argument, and the slider has no handle.
    new CGUISlider(&kOnlySlider, 0, 0, 100, 20, 0, 0, 10, 1, cSlidersStreamMin, CE::OR_HORIZONTAL, NO_HANDLE);
    struct
    {
        CGUICompositeObject* pkComposite;
        bool bSliderWarning;
    } akMissing[] = {{&kEmpty, true}, {&kOnlySlider, false}};
    for (const auto& rkCase : akMissing)
    {
        CTraceCapture kTrace;
        // The composite's children become the loaded bar's children, so the bar finds no buttons
        // in either case and no slider in the empty one.
        const std::string kParts = WrittenXML([&] { rkCase.pkComposite->CGUICompositeObject::WriteToStream(false); });
        std::unique_ptr<CGUIScrollBar> pkLoaded =
            ReadXML(ControlElement("GUIScrollBar", -4, 4, kParts + kFields), &LoadControl<CGUIScrollBar>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_TRUE(kTrace.Contains("WARNING: CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Buttons. \n"));
        EXPECT_EQ(kTrace.Contains("WARNING: CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Slider. \n"),
                  rkCase.bSliderWarning);
        EXPECT_EQ(pkLoaded->GetSlider() == nullptr, rkCase.bSliderWarning);
        // Without buttons a click is not taken, and resizing the slider returns normally even with
        // no slider at all.
        EXPECT_FALSE(pkLoaded->DoClick(1, 1));
        pkLoaded->AdaptSliderSize();
    }

    // A hidden arrow hides both, and the slider fills the bar.
    pkBar->GetDownRightButton()->SetInvisible(true);
    std::unique_ptr<CGUIScrollBar> pkHidden = ReadXML(WriteXML(*pkBar), &LoadControl<CGUIScrollBar>);
    ASSERT_TRUE(pkHidden);
    EXPECT_TRUE(pkHidden->GetUpLeftButton()->IsInvisible());
    EXPECT_EQ(pkHidden->GetSlider()->GetWidth(), 200.0f);
}

TEST_F(SliderStreamTest, VersionsOutsideTheRangeAreRefused)
{
    // WriteXML writes the base slider's version 5 header directly followed by the bar block's
    // version 4 header. kBarHeader matches that pair, so the replacements below change only the
    // bar block's version.
    const std::string kBase = WriteXML(*m_pkBase);
    const std::string kBarHeader = "<ClassVersion>5</ClassVersion>\n<ClassVersion>4</ClassVersion>\n";
    ExpectVersionRefused(WithClassVersion(kBase, 6), &LoadControl<CGUIBaseSlider>,
                         VersionRefusedTrace("GUIBaseSlider", 5, 6));
    // A bar block of version 5 is above its current 4 and is reported under the GUIBaseSlider tag;
    // a block of version 0 is below its minimum of 1.
    ExpectVersionRefused(Replaced(kBase, kBarHeader, "<ClassVersion>5</ClassVersion>\n<ClassVersion>5</ClassVersion>\n"),
                         &LoadControl<CGUIBaseSlider>, VersionRefusedTrace("GUIBaseSlider", 4, 5));
    ExpectVersionRefused(Replaced(kBase, kBarHeader, "<ClassVersion>5</ClassVersion>\n<ClassVersion>0</ClassVersion>\n"),
                         &LoadControl<CGUIBaseSlider>, VersionRefusedTrace("GUIBaseSlider", 4, 0, 1));
    const std::string kImage = WriteXML(*m_pkImage);
    // The image slider's current version is 4, so 5 is above the range and 0 is below the minimum
    // of 1.
    ExpectVersionRefused(WithClassVersion(kImage, 5), &LoadControl<CGUISlider>, VersionRefusedTrace("GUISlider", 4, 5));
    ExpectVersionRefused(WithClassVersion(kImage, 0), &LoadControl<CGUISlider>,
                         VersionRefusedTrace("GUISlider", 4, 0, 1));
    // The dialog built by Bar() keeps the bar alive while it is written; the scroll bar's versions
    // are likewise limited to 1 to 4.
    const std::string kBar = WriteXML(*Bar());
    ExpectVersionRefused(WithClassVersion(kBar, 5), &LoadControl<CGUIScrollBar>,
                         VersionRefusedTrace("GUIScrollBar", 4, 5));
    ExpectVersionRefused(WithClassVersion(kBar, 0), &LoadControl<CGUIScrollBar>,
                         VersionRefusedTrace("GUIScrollBar", 4, 0, 1));
}

TEST_F(SliderStreamTest, CutStreamsLeaveNoRequestBehind)
{
    // Each control is written and read back from a stream cut after every element; the final check
    // confirms that no image request outlives them.
    CutObjectAfterEveryElement(*m_pkBase);
    CutObjectAfterEveryElement(*m_pkImage);
    CutObjectAfterEveryElement(*Bar());

    // An existing slider that reads a cut stream keeps its images, and frees
    // each of them once when it goes (the fixture checks the counts).
    std::unique_ptr<CGUISlider> pkHolder(
        new CGUISlider(nullptr, 0, 0, 100, 20, 0, 0, 10, 1, cSlidersStreamMin, CE::OR_HORIZONTAL, Handle(3)));
    // The holder's first three images are real ones, and the check after the cut reads shows that
    // they survive every partial read unchanged.
    pkHolder->SetImages(Img(1), Img(IMG_20x30), Img(IMG_40x40), DUMMY_IMAGE, DUMMY_IMAGE);
    CutAfterEveryElement([&] { m_pkImage->WriteToStream(false); },
                         [&] {
                             // The holder reads each cut stream in place instead of being created
                             // by the factory.
                             pkHolder->ReadFromStream();
                             return false;
                         });
    EXPECT_EQ(ImagesOf(*pkHolder), (std::vector<int>{1, IMG_20x30, IMG_40x40, 0, 0}));
    // Every control is released before the check, so any image request still open would be one
    // that a cut read left behind.
    pkHolder.reset();
    m_pkImage.reset();
    m_pkDialog.reset();
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST_F(SliderStreamTest, ReadingNotifiesNobody)
{
    // kCapture records each value notification that kTarget sends once the observer is attached.
    CNotificationCapture kCapture;
    CGUIBaseSlider kTarget(nullptr, 0, 0, 30, 200, 0, 0, 100, 1, cSlidersStreamMin, CE::OR_VERTICAL, Handle(3));
    kTarget.AddValueObserver(&kCapture);
    // Written without a class ID, so the existing kTarget can read it directly with
    // ReadFromStream.
    const std::string kStream = WrittenXML([&] { m_pkBase->WriteToStream(false); });
    EXPECT_TRUE(ReadXML(kStream, [&] {
        kTarget.ReadFromStream();
        return true;
    }));
    EXPECT_EQ(kTarget.GetRange().GetValue(), 50);
    // Reading changed the value from 0 to 50 without telling the observer.
    EXPECT_TRUE(kCapture.m_kValues.empty());
    // The value read counts as heard of; the next change is told.
    kTarget.SetValue(CGUIValue(50));
    EXPECT_TRUE(kCapture.m_kValues.empty());
    kTarget.SetValue(CGUIValue(60));
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"60@0,0"});
    kTarget.RemoveValueObserver(&kCapture);
}

} // namespace
