// Streams of the scroll view, the touch scroll view and the page container:
// round trips in every form through the factory, one fixture per older
// class version (assembled from the parts the classes write), refused
// versions, streams cut after every element, missing parts of a scroll
// view, and what reading does to values and image requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIPageContainer.h"
#include "GUIScrollBar.h"
#include "GUIScrollView.h"
#include "GUITouchScrollView.h"
#include "GUIValue.h"

#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_sliders_support.h"

namespace
{

using namespace TestSupport;
typedef CGUICommonEnums CE;
typedef CGUIScrollView SV;

/// The element "<kTag>...</kTag>\n" in the text (the first), with its line end.
std::string FieldOf(const std::string& kText, const std::string& kTag)
{
    // Finds the first opening tag, then searches for the closing tag from there; if the opening
    // tag is absent, tStart is npos, so the closing search also gives npos, the expectation fails
    // and an empty string comes back.
    const size_t tStart = kText.find("<" + kTag + ">");
    const size_t tEnd = kText.find("</" + kTag + ">", tStart);
    EXPECT_NE(tEnd, std::string::npos) << kTag;
    // The length reaches past the closing tag: "</" plus the tag plus ">" is tag size + 3, and one
    // more character takes the line end. For "<A>1</A>\n" with tag "A": tStart 0, tEnd 4, length 4
    // + 1 + 4 - 0 = 9, the whole text.
    return tEnd == std::string::npos ? std::string() : kText.substr(tStart, tEnd + kTag.size() + 4 - tStart);
}

// Holds one scroll view, one touch scroll view and one page container, built with non-default
// settings in SetUp so that every field a stream carries differs from what a fresh object would
// hold.
class ScrollingStreamTest : public CSliderTestBase
{
protected:
    // The three objects are released before the base class tears down.
    void TearDown() override
    {
        m_pkView.reset();
        m_pkTouch.reset();
        m_pkPages.reset();
        CSliderTestBase::TearDown();
    }
    void SetUp() override
    {
        // The base set-up runs first; the objects below are built on top of it.
        CSliderTestBase::SetUp();
        // 200 x 100, a content of 400 x 300 scrolled by 30 down and 10 right.
        m_pkView.reset(new SV(nullptr, 5, 6, 200, 100, Handle(1)));
        // Content of 400 x 300 in a 200 x 100 view, so both bars have a range to scroll.
        m_pkView->AddObject(new CGUIObject(nullptr, 0, 0, 400, 300, Handle(2)));
        m_pkView->SetHorizontalScrollbarPolicy(SV::ALWAYS_VISIBLE);
        m_pkView->SetScrollingInertia(2.5f);
        m_pkView->SetScrollingViewport(3.0f, 4.0f);
        m_pkView->AdjustScrollBars();
        // The bar values are set only after AdjustScrollBars has sized the bars to the content;
        // ExpectViewFields then finds the container at -30, -10.
        m_pkView->GetVerticalScrollbar()->SetValue(CGUIValue(30));
        m_pkView->GetHorizontalScrollbar()->SetValue(CGUIValue(10));

        m_pkTouch.reset(new CGUITouchScrollView(nullptr, 0, 0, 200, 300, Handle(3)));
        // Eight children of 50 stacked from y 0, 400 high in all inside a view 300 high.
        for (int i = 0; i < 8; ++i) m_pkTouch->AddObject(new CGUIObject(nullptr, 0, 50.0f * i, 150, 50, Handle(10 + i)));
        m_pkTouch->SetDestination(CE::AA_VERTICAL, 75.0f);
        m_pkTouch->SetScrollToImmediateChildrenOnly(false);
        m_pkTouch->SetKineticScrolling(true, false);
        m_pkTouch->SetBounceBackFactor(0.25f);
        m_pkTouch->SetEasing(CGUIEasing::EASE_OUT_CUBIC, 750.0f);

        m_pkPages.reset(new CGUIPageContainer(nullptr, 0, 0, 200, 100, Handle(4)));
        // Three pages of 1 x 1; the container lays them out at its own size, so each page is 200
        // wide once the direction is horizontal.
        for (int i = 0; i < 3; ++i) new CGUIObject(m_pkPages.get(), 0, 0, 1, 1, Handle(20 + i));
        m_pkPages->SetDirection(CE::OR_HORIZONTAL);
        m_pkPages->SetDragActive(false);
        m_pkPages->SetDragDistance(7);
        m_pkPages->SetSwipeDistance(33);
        m_pkPages->SetOverShoot(44);
        m_pkPages->SetBGImage(Img(IMG_40x40));
        m_pkPages->GetNinePatch().Assign(1, 2, 3, 4);
        m_pkPages->SetIndicatorAlignment(CE::ALIGN_LEFT);
        m_pkPages->SetIndicatorImages(Img(IMG_8x8), Img(IMG_30x10));
        m_pkPages->SetIndicatorSize(12, 13);
        m_pkPages->SetIndicatorsActive(false);
        m_pkPages->SetNormalEasing(CGUIEasing::EASE_IN_QUAD, 300);
        m_pkPages->SetBounceEasing(CGUIEasing::EASE_OUT_BOUNCE, 900);
        // ScrollTo shows the page only at the next step, so the tick puts the container at -200
        // (page 1 times 200) before anything is written.
        m_pkPages->ScrollTo(1);
        Tick(20);
    }

    static void ExpectViewParts(const SV& rkView)
    {
        // ASSERT in a void helper leaves only this helper, so the field checks that follow in
        // callers still run.
        ASSERT_NE(rkView.GetClipper(), nullptr);
        ASSERT_NE(rkView.GetContainer(), nullptr);
        ASSERT_NE(rkView.GetHorizontalScrollbar(), nullptr);
        ASSERT_NE(rkView.GetVerticalScrollbar(), nullptr);
        // Both bars must scroll the container, and the container must let clicks through, whether
        // the view was built in code or read.
        EXPECT_EQ(rkView.GetVerticalScrollbar()->GetScrolledObject(), rkView.GetContainer());
        EXPECT_EQ(rkView.GetHorizontalScrollbar()->GetScrolledObject(), rkView.GetContainer());
        EXPECT_TRUE(rkView.GetContainer()->IsClickThrough());
        EXPECT_EQ(ToStd(rkView.GetClipper()->GetXMLTag()), "GUIClippingContainer");
        EXPECT_EQ(ToStd(rkView.GetVerticalScrollbar()->GetXMLTag()), "GUIVerticalScrollBar");
    }
    static void ExpectViewFields(const SV& rkView)
    {
        ExpectViewParts(rkView);
        // The vertical policy is never set in SetUp, so AUTOMATIC is the value a view holds
        // without a setting.
        EXPECT_EQ(rkView.GetVerticalScrollbarPolicy(), SV::AUTOMATIC);
        EXPECT_EQ(rkView.GetHorizontalScrollbarPolicy(), SV::ALWAYS_VISIBLE);
        EXPECT_EQ(rkView.GetScrollingInertia(), 2.5f);
        EXPECT_EQ(rkView.GetViewportXBorder(), 3.0f);
        EXPECT_EQ(rkView.GetViewportYBorder(), 4.0f);
        EXPECT_EQ(rkView.GetVerticalScrollbar()->GetRange().GetValue(), 30);
        // The container sits at the negated bar values: vertical 30 gives y -30 and horizontal 10
        // gives x -10.
        EXPECT_EQ(rkView.GetContainer()->GetRelYPos(), -30.0f);
        EXPECT_EQ(rkView.GetContainer()->GetRelXPos(), -10.0f);
        EXPECT_EQ(rkView.GetContainer()->GetNumberOfChildren(), 1u);
        EXPECT_EQ(rkView.GetVerticalScrollbar()->GetRange().GetMaxValue(), 220);
    }
    static void ExpectTouchFields(const CGUITouchScrollView& rkTouch)
    {
        ExpectViewParts(rkTouch);
        EXPECT_EQ(rkTouch.GetDestinationDirection(), CE::AA_VERTICAL);
        EXPECT_EQ(rkTouch.GetDestinationPosition(), 75.0f);
        EXPECT_FALSE(rkTouch.ScrollsToImmediateChildrenOnly());
        EXPECT_TRUE(rkTouch.HasKineticScrollingVertical());
        EXPECT_FALSE(rkTouch.HasKineticScrollingHorizontal());
        EXPECT_EQ(rkTouch.GetBounceBackFactor(), 0.25f);
        EXPECT_EQ(rkTouch.GetEasingType(), CGUIEasing::EASE_OUT_CUBIC);
        EXPECT_EQ(rkTouch.GetEasingDuration(), 750.0f);
        // SetUp never sets the touch view's inertia, so 3 is the value it holds by itself and
        // keeps through a stream.
        EXPECT_EQ(rkTouch.GetScrollingInertia(), 3.0f);
        EXPECT_EQ(rkTouch.GetContainer()->GetNumberOfChildren(), 8u);
    }
    // bNavigation is separate because the written fixture has indicator navigation off, while
    // older versions that lack the field read it as on.
    static void ExpectPageFields(const CGUIPageContainer& rkPages, bool bNavigation)
    {
        EXPECT_EQ(rkPages.GetNumberOfChildren(), 3u);
        EXPECT_EQ(rkPages.GetDirection(), CE::OR_HORIZONTAL);
        EXPECT_FALSE(rkPages.GetDragActive());
        EXPECT_EQ(rkPages.GetDragDistance(), 7.0f);
        EXPECT_EQ(rkPages.GetSwipeDistance(), 33.0f);
        EXPECT_EQ(rkPages.GetOverShoot(), 44.0f);
        EXPECT_EQ(rkPages.GetBGImage(), Img(IMG_40x40));
        ImageResource_t eInactive = DUMMY_IMAGE, eActive = DUMMY_IMAGE;
        rkPages.GetIndicatorImages(eInactive, eActive);
        EXPECT_EQ(eInactive, Img(IMG_8x8));
        EXPECT_EQ(eActive, Img(IMG_30x10));
        EXPECT_EQ(rkPages.GetIndicatorAlignment(), CE::ALIGN_LEFT);
        float vW = 0, vH = 0;
        rkPages.GetIndicatorSize(vW, vH);
        EXPECT_EQ(vW, 12.0f);
        EXPECT_EQ(vH, 13.0f);
        EXPECT_EQ(rkPages.GetIndicatorsActive(), bNavigation);
        CGUIEasing::EasingType_t eType;
        float vDuration = 0;
        rkPages.GetNormalEasing(eType, vDuration);
        EXPECT_EQ(eType, CGUIEasing::EASE_IN_QUAD);
        EXPECT_EQ(vDuration, 300.0f);
        rkPages.GetBounceEasing(eType, vDuration);
        EXPECT_EQ(eType, CGUIEasing::EASE_OUT_BOUNCE);
        EXPECT_EQ(vDuration, 900.0f);
        // Shown at the page read.
        EXPECT_EQ(rkPages.GetCurrentIndex(), 1u);
        // Index 1 times the width of 200, negated.
        EXPECT_EQ(rkPages.GetCurrentPosition(), -200.0f);
        EXPECT_EQ(rkPages.GetChild(1)->GetRelXPos(), 0.0f);
        // Page 2 lies one width after page 1, which is shown at 0.
        EXPECT_EQ(rkPages.GetChild(2)->GetRelRect(), CGUIRect(200.0f, 0.0f, 400.0f, 100.0f));
    }

    std::unique_ptr<SV> m_pkView;
    std::unique_ptr<CGUITouchScrollView> m_pkTouch;
    std::unique_ptr<CGUIPageContainer> m_pkPages;
};

TEST_F(ScrollingStreamTest, EveryClassRoundTripsThroughEveryForm)
{
    // The views go round once before: a bar built in code and then resized
    // by its view keeps the anchor distances of its arrows' free edges from
    // its first size, which a read bar takes from its read size.
    std::unique_ptr<SV> pkView = ReadXML(WriteXML(*m_pkView), &LoadControl<SV>);
    ASSERT_NE(pkView, nullptr);
    RoundTripAllForms(*pkView, [](const SV&, SV& rkLoaded) { ExpectViewFields(rkLoaded); });
    std::unique_ptr<CGUITouchScrollView> pkTouch = ReadXML(WriteXML(*m_pkTouch), &LoadControl<CGUITouchScrollView>);
    ASSERT_NE(pkTouch, nullptr);
    RoundTripAllForms(*pkTouch,
                      [](const CGUITouchScrollView&, CGUITouchScrollView& rkLoaded) { ExpectTouchFields(rkLoaded); });
    // The page container was built in code and has no bars, so it round trips directly; the
    // navigation stays off as written.
    RoundTripAllForms(*m_pkPages, [](const CGUIPageContainer&, CGUIPageContainer& rkLoaded) {
        ExpectPageFields(rkLoaded, false);
    });
}

TEST_F(ScrollingStreamTest, OlderVersionsReadTheirOwnOrder)
{
    // Scroll view 2: its fields before the composite, without comment tags.
    const std::string kViewXML = WriteXML(*m_pkView);
    // The qualified call writes only the composite part, without the scroll view's own fields.
    const std::string kComposite = WrittenXML([&] { m_pkView->CGUICompositeObject::WriteToStream(false); });
    std::string kViewFields;
    // The scroll view's fields are gathered in this order and placed before the composite part,
    // the order version 2 reads.
    for (const char* pcTag : {SV::XMLTAG_VERTICALPOLICY, SV::XMLTAG_HORIZONTALPOLICY, SV::XMLTAG_SCROLLINGINERTIA,
                              SV::XMLTAG_VIEWPORTXBORDER, SV::XMLTAG_VIEWPORTYBORDER})
    {
        kViewFields += FieldOf(kViewXML, pcTag);
    }
    std::unique_ptr<SV> pkView =
        ReadXML(ControlElement("GUIScrollView", -29, 2, kViewFields + kComposite), &LoadControl<SV>);
    ASSERT_NE(pkView, nullptr);
    ExpectViewFields(*pkView);

    // Touch scroll view 3 and 4: its fields, then the scroll view.
    const std::string kTouchXML = WriteXML(*m_pkTouch);
    const std::string kScrollView = WrittenXML([&] { m_pkTouch->CGUIScrollView::WriteToStream(false); });
    std::string kTouchFields;
    for (const char* pcTag :
         {CGUITouchScrollView::XMLTAG_TARGETDIRECTION, CGUITouchScrollView::XMLTAG_TARGETPOSITIONCENTER,
          CGUITouchScrollView::XMLTAG_ONLYDIRECTCHILDREN, CGUITouchScrollView::XMLTAG_KINETICVERTICAL,
          CGUITouchScrollView::XMLTAG_KINETICHORIZONTAL, CGUITouchScrollView::XMLTAG_BOUNCEBACKFACTOR,
          CGUITouchScrollView::XMLTAG_EASINGTYPE, CGUITouchScrollView::XMLTAG_EASINGDURATION})
    {
        // The search starts at the last opening GUITouchScrollView tag, so each field is taken
        // from the part that follows it and not from an earlier element with the same tag.
        kTouchFields += FieldOf(kTouchXML.substr(kTouchXML.rfind("<GUITouchScrollView>")), pcTag);
    }
    // Versions 3 and 4 are both given the same layout: the touch fields, then the whole scroll
    // view part.
    for (unsigned int uiVersion : {3u, 4u})
    {
        SCOPED_TRACE(uiVersion);
        std::unique_ptr<CGUITouchScrollView> pkTouch =
            ReadXML(ControlElement("GUITouchScrollView", -48, uiVersion, kTouchFields + kScrollView),
                    &LoadControl<CGUITouchScrollView>);
        ASSERT_NE(pkTouch, nullptr);
        ExpectTouchFields(*pkTouch);
    }

    // Page container 1 with "AutoResize", 0 without; neither has
    // "IndicatorNavigation", which is then on.
    const std::string kPagesXML = WriteXML(*m_pkPages);
    // substr(12) drops "<DragActive>", which is 12 characters, so kBool starts with the written
    // boolean text.
    const std::string kBool = FieldOf(kPagesXML, "DragActive").substr(12);
    // Removing the element leaves the stream without the field that older versions never wrote.
    const std::string kOld = Replaced(kPagesXML, FieldOf(kPagesXML, "IndicatorNavigation"), "");
    // AutoResize takes the same boolean text as DragActive, cut at the next '<', so it is written
    // in the form the stream uses for booleans.
    const std::string kAutoResize = "<AutoResize>" + kBool.substr(0, kBool.find('<')) + "</AutoResize>\n";
    for (const std::string& kFixture :
         {WithClassVersion(Replaced(kOld, "<CurrentIndex>", kAutoResize + "<CurrentIndex>"), 1),
          WithClassVersion(kOld, 0)})
    {
        // Version 1 has AutoResize placed just before CurrentIndex; version 0 is the same stream
        // without it. Both must give the same container.
        std::unique_ptr<CGUIPageContainer> pkPages = ReadXML(kFixture, &LoadControl<CGUIPageContainer>);
        ASSERT_NE(pkPages, nullptr);
        ExpectPageFields(*pkPages, true);
    }
}

TEST_F(ScrollingStreamTest, VersionsOutsideTheRangeAreRefused)
{
    // The scroll view accepts versions 2 to 3: version 4 is refused above the range and version 1
    // below it.
    const std::string kView = WriteXML(*m_pkView);
    ExpectVersionRefused(WithClassVersion(kView, 4), &LoadControl<SV>, VersionRefusedTrace("GUIScrollView", 3, 4));
    ExpectVersionRefused(WithClassVersion(kView, 1), &LoadControl<SV>, VersionRefusedTrace("GUIScrollView", 3, 1, 2));
    const std::string kTouch = WriteXML(*m_pkTouch);
    // The touch scroll view accepts 3 to 5, so 6 and 2 are refused.
    ExpectVersionRefused(WithClassVersion(kTouch, 6), &LoadControl<CGUITouchScrollView>,
                         VersionRefusedTrace("GUITouchScrollView", 5, 6));
    ExpectVersionRefused(WithClassVersion(kTouch, 2), &LoadControl<CGUITouchScrollView>,
                         VersionRefusedTrace("GUITouchScrollView", 5, 2, 3));
    // The page container is refused at 3; versions 0 and 1 were read in the test before.
    ExpectVersionRefused(WithClassVersion(WriteXML(*m_pkPages), 3), &LoadControl<CGUIPageContainer>,
                         VersionRefusedTrace("GUIPageContainer", 2, 3));
}

TEST_F(ScrollingStreamTest, CutStreamsLeaveNoRequestBehind)
{
    // Each object is written and then read from streams cut after each of its elements in turn.
    CutObjectAfterEveryElement(*m_pkView);
    CutObjectAfterEveryElement(*m_pkTouch);
    CutObjectAfterEveryElement(*m_pkPages);
}

TEST_F(ScrollingStreamTest, AViewWithMissingPartsIsReadWithAnErrorForEach)
{
    // The four errors are matched by their full text, trailing space and line end included.
    const std::string kClipper = "ERROR: CGUIScrollView::ReadFromStream(): Could not find Clipper. \n";
    const std::string kContainer = "ERROR: CGUIScrollView::ReadFromStream(): Could not find Container. \n";
    const std::string kHorizontal = "ERROR: CGUIScrollView::ReadFromStream(): Could not find horizontal ScrollBar. \n";
    const std::string kVertical = "ERROR: CGUIScrollView::ReadFromStream(): Could not find vertical ScrollBar. \n";
    // A version-2 view without children: every part is missing.
    EXPECT_TRUE(ReadXML(ControlElement("GUIScrollView", -29, 2,
                                       "<VerticalScrollbarPolicy>0</VerticalScrollbarPolicy>\n"
                                       "<HorizontalScrollbarPolicy>0</HorizontalScrollbarPolicy>\n"
                                       "<ScrollingInertia>1</ScrollingInertia>\n<ViewportXBorder>0</ViewportXBorder>\n"
                                       "<ViewportYBorder>0</ViewportYBorder>\n" +
                                           WrittenXML([] { CGUICompositeObject().WriteToStream(false); })),
                        [&]() -> bool {
                            // The capture is made before loading so the errors of this read are
                            // recorded; the read must still give a view despite all four.
                            CTraceCapture kTrace;
                            std::unique_ptr<SV> pkEmpty = LoadControl<SV>();
                            return pkEmpty != nullptr && kTrace.Contains(kClipper) && kTrace.Contains(kContainer) &&
                                   kTrace.Contains(kHorizontal) && kTrace.Contains(kVertical);
                        }));
    // Each case removes parts of a view built in code before it is written, then lists the errors
    // the read must give, in trace order.
    struct
    {
        const char* pcName;
        std::function<void(SV&)> fnRemove;
        std::vector<std::string> kErrors;
    } akCases[] = {
        {"no vertical bar", [](SV& rkView) { delete rkView.GetVerticalScrollbar(); }, {kVertical}},
        {"no bars",
         [](SV& rkView) {
             delete rkView.GetVerticalScrollbar();
             delete rkView.GetHorizontalScrollbar();
         },
         {kHorizontal, kVertical}},
        {"no container", [](SV& rkView) { delete rkView.GetContainer(); }, {kContainer}},
        // The horizontal bar, a composite, is taken for the clipper (it holds
        // no container) and the vertical bar for the horizontal one.
        {"no clipper", [](SV& rkView) { delete rkView.GetClipper(); }, {kContainer, kVertical}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // A fresh view for each case, so one case's removal does not carry into the next.
        SV kSource(nullptr, 0, 0, 200, 100, Handle(1));
        kSource.AddObject(new CGUIObject(nullptr, 0, 0, 400, 300, Handle(2)));
        rkCase.fnRemove(kSource);
        const std::string kXML = WriteXML(kSource);
        CTraceCapture kTrace;
        std::unique_ptr<SV> pkLoaded = ReadXML(kXML, &LoadControl<SV>);
        ASSERT_NE(pkLoaded, nullptr);
        std::vector<std::string> kErrors;
        // Only the scroll view's read errors count, each cut to begin at "ERROR: " so the prefix
        // of the trace line is ignored.
        for (const std::string& rkLine : kTrace.m_kLines)
        {
            if (rkLine.find("CGUIScrollView::ReadFromStream") != std::string::npos)
            {
                kErrors.push_back(rkLine.substr(rkLine.find("ERROR: ")));
            }
        }
        EXPECT_EQ(kErrors, rkCase.kErrors);
        // What is left still takes every call.
        pkLoaded->DoScroll(0, 0, 1, false);
        pkLoaded->DoScroll(0, 0, 1, true);
        pkLoaded->ScrollToObject(pkLoaded->GetChild(0));
        pkLoaded->SetWidth(300);
        pkLoaded->SaveScrollPosition();
        pkLoaded->RestoreScrollPosition();
        pkLoaded->AddObject(new CGUIObject(nullptr, 0, 0, 5, 5, Handle(9)));
    }
}

TEST_F(ScrollingStreamTest, ReadValuesAreKeptInRange)
{
    // An inertia below 1 is read as 1, without a warning.
    const std::string kView =
        Replaced(WriteXML(*m_pkView), FieldOf(WriteXML(*m_pkView), "ScrollingInertia"),
                 "<ScrollingInertia>0.5</ScrollingInertia>\n");
    // The capture shows that the clamp to 1 is made without a trace line naming
    // SetScrollingInertia.
    CTraceCapture kTrace;
    std::unique_ptr<SV> pkView = ReadXML(kView, &LoadControl<SV>);
    ASSERT_NE(pkView, nullptr);
    EXPECT_EQ(pkView->GetScrollingInertia(), 1.0f);
    EXPECT_FALSE(kTrace.Contains("SetScrollingInertia"));

    // A current page beyond the pages shows the last one.
    const std::string kPages = WriteXML(*m_pkPages);
    // Index 9 with three pages is read as the last page, 2, shown at -400 (2 times 200, negated).
    std::unique_ptr<CGUIPageContainer> pkPages =
        ReadXML(Replaced(kPages, FieldOf(kPages, "CurrentIndex"), "<CurrentIndex>9</CurrentIndex>\n"),
                &LoadControl<CGUIPageContainer>);
    ASSERT_NE(pkPages, nullptr);
    EXPECT_EQ(pkPages->GetCurrentIndex(), 2u);
    EXPECT_EQ(pkPages->GetCurrentElement(), pkPages->GetChild(2));
    EXPECT_EQ(pkPages->GetCurrentPosition(), -400.0f);

    // A container read again holds the new images once each and frees the old.
    CGUIPageContainer kHolder(nullptr, 0, 0, 10, 10, Handle(8));
    kHolder.SetBGImage(Img(IMG_50x20));
    kHolder.SetIndicatorImages(Img(IMG_200x100), Img(IMG_8x8));
    // The body is written while the source still exists; both page containers are then dropped so
    // that the counts below reflect the holder alone.
    const std::string kBody = WrittenXML([&] { m_pkPages->WriteToStream(false); });
    pkPages.reset();
    m_pkPages.reset();
    ReadStream(XMLForm(), kBody, [&] {
        kHolder.ReadFromStream();
        return true;
    });
    // The holder's former images no longer appear in the counts, and each of the three read images
    // is held once.
    EXPECT_EQ(RequestCounts().find("image 1:"), std::string::npos);
    EXPECT_EQ(RequestCounts().find("image 4:"), std::string::npos);
    EXPECT_NE(RequestCounts().find("image 2:1 image 3:1 image 5:1"), std::string::npos) << RequestCounts();
}

} // namespace
