// The container screen on the demo's generated dialog: three sliders drive
// the carousel (tilt, radius, number of entries, numbered on with the card
// images in turn), flow mode, dragging of the page container and the wheel
// container's cycling; a missing slider is logged, and the carousel keeps
// at least one entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DemoContainer.h"
#include "DemoDialogTestEnv.h"
#include "GUIBaseSlider.h"
#include "GUIButton.h"
#include "GUICarousel.h"
#include "GUIPageContainer.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIText.h"
#include "GUIValue.h"
#include "GUIWheelContainer.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

using TestSupport::FromUTF8;
using TestSupport::ToStd;

namespace
{

class DemoContainerTest : public ::testing::Test
{
protected:
    DemoContainer& Open()
    {
        m_pkScreen.reset(new DemoContainer());
        m_pkScreen->Init();
        return *m_pkScreen;
    }
    /// The image list in use is named kName (a skin's list).
    void UseImageList(const char* pcName)
    {
        // The list is written under the name first and then registered from that name, so
        // registering finds what was just written. An ASSERT inside this void helper only leaves
        // the helper, and the calling test goes on.
        ASSERT_TRUE(m_kEnv.Resources().WriteImageResourcesToFile(FromUTF8(pcName)));
        ASSERT_TRUE(m_kEnv.Resources().RegisterImageResourcesFromFile(FromUTF8(pcName)));
    }
    // Find may return null. Carousel, Count and Entry are dereferenced by the helpers and tests
    // without a check.
    CGUICarousel* Carousel() { return m_kEnv.Find<CGUICarousel>(CAROUSEL_TEST); }
    CGUIBaseSlider* Count() { return m_kEnv.Find<CGUIBaseSlider>(NUMBER_OF_ELEMENTS); }
    unsigned int Entries() { return Carousel()->GetNumberOfChildren(); }
    // dynamic_cast yields null for a child that is not a CGUIButton, and ImageOf and LabelOf would
    // then dereference null.
    CGUIButton* Entry(unsigned int i) { return dynamic_cast<CGUIButton*>(Carousel()->GetChild(i)); }
    ImageResource_t ImageOf(unsigned int i)
    {
        ImageResource_t e[5] = {};
        // GetImages fills one image for each of the five states into the array.
        Entry(i)->GetImages(e[0], e[1], e[2], e[3], e[4]);
        for (ImageResource_t eState : e)
        {
            // Every state must match the first one, so the single value returned stands for the
            // whole entry.
            EXPECT_EQ(e[0], eState) << "all five state images alike";
        }
        return e[0];
    }
    std::string LabelOf(unsigned int i)
    {
        const CGUIText* pkLabel = Entry(i)->GetLabel();
        // "(none)" marks an entry without a label object, so it differs from a label whose text is
        // empty.
        return pkLabel != nullptr ? ToStd(*pkLabel->GetText()) : "(none)";
    }

    // Members are destroyed in reverse order, so m_pkScreen goes before the dialog environment it
    // works on.
    DemoTest::CDemoDialogEnv m_kEnv{DLG_CONTAINER};
    CGUIStreamReaderXML m_kReader;
    CGUIStreamWriterXML m_kWriter;
    std::unique_ptr<DemoContainer> m_pkScreen;
};

} // namespace

TEST_F(DemoContainerTest, TheNumberSliderAppendsAndRemovesEntriesNumberedOn)
{
    UseImageList("LightSimple");
    Open();
    // The generated dialog opens with five entries labelled "1" to "5".
    ASSERT_EQ(5u, Entries());
    for (unsigned int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(std::to_string(i + 1), LabelOf(i));
    }
    Entry(0)->SetAlpha(200);

    // Going from 5 to 7 appends two entries at indices 5 and 6, labelled "6" and "7", with the
    // second and third card images.
    Count()->SetValue(CGUIValue(7));
    ASSERT_EQ(7u, Entries());
    EXPECT_EQ(IMG_CAROUSELIMG2, ImageOf(5));
    EXPECT_EQ(IMG_CAROUSELIMG3, ImageOf(6));
    EXPECT_EQ("6", LabelOf(5));
    EXPECT_EQ("7", LabelOf(6));
    EXPECT_EQ(200, Entry(6)->GetAlpha()) << "the first entry's alpha";
    float vWidth = 0, vHeight = 0;
    // Index 0 and index 6 report the same original size, so an appended entry takes the first
    // entry's size.
    ASSERT_TRUE(Carousel()->GetOriginalSize(0, vWidth, vHeight));
    EXPECT_GT(vWidth * vHeight, 0.0f) << "the dialog's cards have a size";
    float vNewWidth = 0, vNewHeight = 0;
    ASSERT_TRUE(Carousel()->GetOriginalSize(6, vNewWidth, vNewHeight));
    EXPECT_EQ(vWidth, vNewWidth);
    EXPECT_EQ(vHeight, vNewHeight);

    CGUIObject* pkSixth = Entry(5);
    Count()->SetValue(CGUIValue(6));
    ASSERT_EQ(6u, Entries());
    EXPECT_EQ(pkSixth, Entry(5)) << "the last entry goes";

    // Re-growing to 7 gives index 6 the same label and image as before, so both follow the
    // position and not how many entries were ever appended.
    Count()->SetValue(CGUIValue(7));
    ASSERT_EQ(7u, Entries());
    EXPECT_EQ("7", LabelOf(6));
    EXPECT_EQ(IMG_CAROUSELIMG3, ImageOf(6));
    EXPECT_EQ(7u, m_pkScreen->GetCountObserver()->GetCount());

    // The card images go round: entry 10 has the first card again.
    Count()->SetValue(CGUIValue(10));
    // Indices 5 to 9 get IMG2, IMG3, IMG4, IMG5 and then IMG, a run of five images.
    EXPECT_EQ(IMG_CAROUSELIMG4, ImageOf(7));
    EXPECT_EQ(IMG_CAROUSELIMG5, ImageOf(8));
    EXPECT_EQ(IMG_CAROUSELIMG, ImageOf(9));
}

TEST_F(DemoContainerTest, OutsideTheSimpleSkinsNewEntriesHaveNoLabel)
{
    Open();
    // Without the registered image list neither the entries loaded with the dialog nor appended
    // ones get a label, yet appended entries still get their card image.
    EXPECT_EQ(nullptr, Entry(0)->GetLabel());
    Count()->SetValue(CGUIValue(6));
    ASSERT_EQ(6u, Entries());
    EXPECT_EQ(nullptr, Entry(5)->GetLabel());
    EXPECT_EQ(IMG_CAROUSELIMG2, ImageOf(5));
}

TEST_F(DemoContainerTest, AFractionalCountIsRoundedUpWhenAppending)
{
    Open();
    // Notifying the observer directly passes 6.5, which the slider itself might never send. Seven
    // entries show that a fractional count is rounded up.
    m_pkScreen->GetCountObserver()->OnNotification(CGUIValue(6.5), Count(), 0, 0);
    EXPECT_EQ(7u, Entries());
    EXPECT_EQ(7u, m_pkScreen->GetCountObserver()->GetCount());
}

TEST_F(DemoContainerTest, AtLeastOneEntryStays)
{
    Open();
    Entry(0)->SetAlpha(120);
    // The values 0 and -3 ask for fewer than one entry and 0.5 rounds up to 1, so each of them
    // leaves exactly one entry.
    for (double dValue : {0.0, -3.0, 0.5})
    {
        m_pkScreen->GetCountObserver()->OnNotification(CGUIValue(dValue), Count(), 0, 0);
        EXPECT_EQ(1u, Entries()) << dValue;
    }
    // And new entries still find the first one's alpha and size.
    m_pkScreen->GetCountObserver()->OnNotification(CGUIValue(3), Count(), 0, 0);
    ASSERT_EQ(3u, Entries());
    EXPECT_EQ(120, Entry(2)->GetAlpha());
    // Only the signs of the widths are compared, so a zero-size first entry would pass as long as
    // the new one is zero too.
    EXPECT_EQ(Entry(0)->GetWidth() > 0.0f, Entry(2)->GetWidth() > 0.0f);
}

TEST_F(DemoContainerTest, TiltAndRadiusSlidersSetTheCarousel)
{
    Open();
    m_kEnv.Find<CGUIBaseSlider>(SLIDER_TILT)->SetValue(CGUIValue(35));
    EXPECT_FLOAT_EQ(35.0f, Carousel()->GetTiltAngle());
    m_kEnv.Find<CGUIBaseSlider>(SLIDER_RADIUS)->SetValue(CGUIValue(50));
    EXPECT_FLOAT_EQ(50.0f, Carousel()->GetRadius());
}

TEST_F(DemoContainerTest, TheFrontCardStaysWholeInsideTheCarouselOverBothSlidersWholeRanges)
{
    Open();
    CGUIBaseSlider* pkTilt = m_kEnv.Find<CGUIBaseSlider>(SLIDER_TILT);
    CGUIBaseSlider* pkRadius = m_kEnv.Find<CGUIBaseSlider>(SLIDER_RADIUS);
    const CGUIRange& rkTilt = pkTilt->GetRange();
    const CGUIRange& rkRadius = pkRadius->GetRange();
    EXPECT_EQ(0, rkTilt.GetMinValue());
    EXPECT_EQ(90, rkTilt.GetMaxValue());
    for (bool bFlow : {false, true})
    {
        if (bFlow)
        {
            // Flow is toggled only at the start of the second pass and never back, so that whole
            // pass runs with flow mode on.
            m_pkScreen->HandleCallAPI("ToggleFlow", "");
        }
        // Every tilt in steps of 5 degrees (the worst one lies between the
        // ends) at both ends of the radius.
        for (int iTilt = rkTilt.GetMinValue(); iTilt <= rkTilt.GetMaxValue(); iTilt += 5)
        {
            // The loop covers 19 tilts (0 to 90) times 2 radii times 2 modes, which makes 76
            // positions.
            for (int iRadius : {rkRadius.GetMinValue(), rkRadius.GetMaxValue()})
            {
                pkTilt->SetValue(CGUIValue(iTilt));
                pkRadius->SetValue(CGUIValue(iRadius));
                // The selected card stands in front (the carousel turned to it).
                const CGUIObject* pkFront = Carousel()->GetSelectedObject();
                // An ASSERT here ends the whole test, including the remaining positions.
                ASSERT_NE(nullptr, pkFront);
                SCOPED_TRACE(::testing::Message() << (bFlow ? "flow, " : "") << "tilt " << iTilt << ", radius "
                                                  << iRadius);
                // The front card's rectangle, relative to the carousel, must lie within 0 to the
                // carousel's width and 0 to its height.
                EXPECT_GE(pkFront->GetRelXPos(), 0.0f);
                EXPECT_GE(pkFront->GetRelYPos(), 0.0f);
                EXPECT_LE(pkFront->GetRelXPos() + pkFront->GetWidth(), Carousel()->GetWidth());
                EXPECT_LE(pkFront->GetRelYPos() + pkFront->GetHeight(), Carousel()->GetHeight());
            }
        }
    }
}

TEST_F(DemoContainerTest, ToggleFlowSwitchesModeAndPerspectiveAndKeepsTheSelectedEntry)
{
    Open();
    CGUIObject* pkSelected = Carousel()->GetSelectedObject();
    m_pkScreen->HandleCallAPI("ToggleFlow", "");
    EXPECT_TRUE(Carousel()->IsFlowMode());
    // Flow mode sets a perspective factor of 1.2, and switching back gives 0.5.
    EXPECT_FLOAT_EQ(1.2f, Carousel()->GetPerspectiveFactor());
    EXPECT_EQ(pkSelected, Carousel()->GetSelectedObject());
    m_pkScreen->HandleCallAPI("ToggleFlow", "");
    EXPECT_FALSE(Carousel()->IsFlowMode());
    EXPECT_FLOAT_EQ(0.5f, Carousel()->GetPerspectiveFactor());
    // Flow mode starts off on every opening.
    m_pkScreen->HandleCallAPI("ToggleFlow", "");
    // Flow is switched on just before Open, so the false result shows that the new screen starts
    // with flow mode off.
    Open();
    EXPECT_FALSE(m_pkScreen->IsFlowModeActive());
}

TEST_F(DemoContainerTest, ToggleDragAndToggleCyclic)
{
    Open();
    CGUIPageContainer* pkPages = m_kEnv.Find<CGUIPageContainer>(OBJ_PAGECONTAINER);
    CGUIWheelContainer* pkWheel = m_kEnv.Find<CGUIWheelContainer>(OBJ_WHEELCONTAINER);
    // The initial states are read rather than assumed, so the test holds whatever defaults the
    // dialog has.
    const bool bDrag = pkPages->GetDragActive();
    const bool bCyclic = pkWheel->IsCyclic();
    m_pkScreen->HandleCallAPI("ToggleDrag", "");
    m_pkScreen->HandleCallAPI("ToggleCyclic", "");
    EXPECT_NE(bDrag, pkPages->GetDragActive());
    EXPECT_NE(bCyclic, pkWheel->IsCyclic());
    m_pkScreen->HandleCallAPI("ToggleDrag", "");
    m_pkScreen->HandleCallAPI("ToggleCyclic", "");
    EXPECT_EQ(bDrag, pkPages->GetDragActive());
    EXPECT_EQ(bCyclic, pkWheel->IsCyclic());
    // Other names change nothing.
    m_pkScreen->HandleCallAPI("ToggleSomething", "");
    EXPECT_EQ(bDrag, pkPages->GetDragActive());
    EXPECT_EQ(5u, Entries());
}

TEST(DemoContainerScreen, AMissingSliderIsLoggedAndTheOthersWork)
{
    const struct
    {
        ObjectHandle_t eSlider;
        const char* pcMessage;
    } akCases[] = {{SLIDER_TILT, "ERROR: TILT_OBSERVER: Slider is missing\n"},
                   {SLIDER_RADIUS, "ERROR: RADIUS_OBSERVER: Slider is missing\n"},
                   {NUMBER_OF_ELEMENTS, "ERROR: COUNT_OBSERVER: Slider is missing\n"}};
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcMessage);
        // Each case builds its own environment, so a slider removed in one case is present again
        // in the next.
        DemoTest::CDemoDialogEnv kEnv(DLG_CONTAINER);
        kEnv.Remove(rkCase.eSlider);
        // The capture starts after the dialog is set up and before Init, so the one line it
        // expects comes from Init.
        TestSupport::CTraceCapture kTrace;
        DemoContainer kScreen;
        kScreen.Init();
        ASSERT_EQ(1u, kTrace.m_kLines.size());
        const std::string& rkLine = kTrace.m_kLines[0];
        EXPECT_NE(std::string::npos, rkLine.find("DemoContainer.cpp(")) << "with its source position";
        EXPECT_EQ(rkCase.pcMessage, rkLine.substr(rkLine.find("ERROR: ")));
        // The others still drive the carousel.
        if (CGUIBaseSlider* pkCount = kEnv.Find<CGUIBaseSlider>(NUMBER_OF_ELEMENTS))
        {
            pkCount->SetValue(CGUIValue(6));
            EXPECT_EQ(6u, kEnv.Find<CGUICarousel>(CAROUSEL_TEST)->GetNumberOfChildren());
        }
        if (CGUIBaseSlider* pkTilt = kEnv.Find<CGUIBaseSlider>(SLIDER_TILT))
        {
            pkTilt->SetValue(CGUIValue(10));
            EXPECT_FLOAT_EQ(10.0f, kEnv.Find<CGUICarousel>(CAROUSEL_TEST)->GetTiltAngle());
        }
    }
}

TEST(DemoContainerScreen, WithoutCarouselOrContainersNothingHappensAndNothingIsLogged)
{
    DemoTest::CDemoDialogEnv kEnv(DLG_CONTAINER);
    kEnv.Remove(CAROUSEL_TEST);
    kEnv.Remove(OBJ_PAGECONTAINER);
    kEnv.Remove(OBJ_WHEELCONTAINER);
    TestSupport::CTraceCapture kTrace;
    DemoContainer kScreen;
    kScreen.Init();
    // Without the carousel no count observer is created.
    EXPECT_EQ(nullptr, kScreen.GetCountObserver());
    for (const char* pcAPI : {"ToggleFlow", "ToggleDrag", "ToggleCyclic"})
    {
        kScreen.HandleCallAPI(pcAPI, "");
    }
    EXPECT_FALSE(kScreen.IsFlowModeActive());
    kEnv.Find<CGUIBaseSlider>(NUMBER_OF_ELEMENTS)->SetValue(CGUIValue(8));
    // Neither Init, the three API calls nor the count slider's move wrote any trace line.
    EXPECT_TRUE(kTrace.m_kLines.empty());
}
