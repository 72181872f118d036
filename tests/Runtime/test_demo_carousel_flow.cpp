// The container screen's carousel as a user sees it, on the demo's
// generated dialog, in each of the skins' image sets: in flow mode the
// selected card stands in front and centred with its neighbours beside it
// (not every card on one angle), and the card-count slider at 2 and at 1
// leaves a card selected, in front and centred, in normal and in flow mode.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DemoContainer.h"
#include "DemoDialogTestEnv.h"
#include "GUIBaseSlider.h"
#include "GUICarousel.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIValue.h"
#include "ZovStringText.h"

namespace
{

const char* const s_apcFlowCarouselSkins[] = {"Light", "Dark", "LightSimple", "DarkSimple"};

class DemoCarouselFlow : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const Zov_String kList = TestSupport::FromUTF8(GetParam());
        ASSERT_TRUE(m_kEnv.Resources().WriteImageResourcesToFile(kList));
        ASSERT_TRUE(m_kEnv.Resources().RegisterImageResourcesFromFile(kList));
        m_pkScreen.reset(new DemoContainer());
        m_pkScreen->Init();
        ASSERT_NE(nullptr, Carousel());
        ASSERT_EQ(5u, Carousel()->GetNumberOfChildren());
    }

    CGUICarousel* Carousel() { return m_kEnv.Find<CGUICarousel>(CAROUSEL_TEST); }
    CGUIBaseSlider* Count() { return m_kEnv.Find<CGUIBaseSlider>(NUMBER_OF_ELEMENTS); }

    /// A swipe over the carousel by vDelta pixels, released, and the time
    /// until it rests.
    void Swipe(float vDelta)
    {
        for (int i = 0; i < 4; ++i)
        {
            Carousel()->DoDrag(vDelta / 4.0f, 0.0f, 0.0f, 0.0f);
        }
        Carousel()->DoDragEnd(0.0f, 0.0f);
        Settle();
    }
    void Settle()
    {
        for (int i = 0; i < 500 && Carousel()->IsAnimating(); ++i)
        {
            m_kEnv.Advance(20);
        }
        ASSERT_FALSE(Carousel()->IsAnimating()) << "the carousel does not come to rest";
    }

    /// The visible cards in draw order (the last is drawn over the others).
    std::vector<const CGUIObject*> Visible()
    {
        std::vector<const CGUIObject*> kCards;
        for (ListNode<CGUIObject*>* pkNode = Carousel()->GetDrawOrderList().GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            if (!pkNode->m_tValue->IsInvisible() && pkNode->m_tValue->GetWidth() > 0.0f)
            {
                kCards.push_back(pkNode->m_tValue);
            }
        }
        return kCards;
    }
    static float CentreX(const CGUIObject* pkCard) { return pkCard->GetRelXPos() + pkCard->GetWidth() / 2.0f; }

    /// The selected card is drawn last, centred in the carousel (within
    /// the tenth of a degree an easing ends in), the largest card, and
    /// whole inside the carousel.
    void ExpectSelectedInFront()
    {
        const CGUIObject* pkFront = Carousel()->GetSelectedObject();
        ASSERT_NE(nullptr, pkFront);
        const std::vector<const CGUIObject*> kCards = Visible();
        ASSERT_FALSE(kCards.empty());
        EXPECT_EQ(pkFront, kCards.back()) << "the selected card is not in front";
        EXPECT_NEAR(Carousel()->GetWidth() / 2.0f, CentreX(pkFront), 0.5f) << "the front card is not centred";
        for (const CGUIObject* pkCard : kCards)
        {
            EXPECT_LE(pkCard->GetWidth(), pkFront->GetWidth() + 0.01f) << "a card behind is larger";
        }
        EXPECT_GE(pkFront->GetRelXPos(), 0.0f);
        EXPECT_GE(pkFront->GetRelYPos(), 0.0f);
        EXPECT_LE(pkFront->GetRelXPos() + pkFront->GetWidth(), Carousel()->GetWidth());
        EXPECT_LE(pkFront->GetRelYPos() + pkFront->GetHeight(), Carousel()->GetHeight());
    }

    /// In flow mode: the front card's neighbours in the child list stand
    /// beside it (the one before at the left, the one after at the right),
    /// reach out beyond its edge so that they are seen, and lie under it.
    void ExpectNeighboursBeside()
    {
        const int iFront = Carousel()->GetSelectedIndex();
        const CGUIObject* pkFront = Carousel()->GetSelectedObject();
        ASSERT_NE(nullptr, pkFront);
        const std::vector<const CGUIObject*> kCards = Visible();
        EXPECT_GE(kCards.size(), 2u) << "flow mode shows a single card";
        for (int iSide : {-1, 1})
        {
            const int iNeighbour = iFront + iSide;
            if (iNeighbour < 0 || iNeighbour >= static_cast<int>(Carousel()->GetNumberOfChildren()))
            {
                continue;
            }
            SCOPED_TRACE(iSide < 0 ? "the card before" : "the card after");
            const CGUIObject* pkCard = Carousel()->GetChild(static_cast<unsigned int>(iNeighbour));
            ASSERT_FALSE(pkCard->IsInvisible());
            if (iSide < 0)
            {
                EXPECT_LT(CentreX(pkCard), CentreX(pkFront) - 20.0f);
                EXPECT_LT(pkCard->GetRelXPos(), pkFront->GetRelXPos() - 20.0f) << "hidden behind the front card";
            }
            else
            {
                EXPECT_GT(CentreX(pkCard), CentreX(pkFront) + 20.0f);
                EXPECT_GT(pkCard->GetRelXPos() + pkCard->GetWidth(), pkFront->GetRelXPos() + pkFront->GetWidth() + 20.0f)
                    << "hidden behind the front card";
            }
            EXPECT_LT(pkCard->GetWidth(), pkFront->GetWidth());
        }
    }

    DemoTest::CDemoDialogEnv m_kEnv{DLG_CONTAINER};
    // The image list of the skin is written and read again as a file.
    CGUIStreamReaderXML m_kReader;
    CGUIStreamWriterXML m_kWriter;
    std::unique_ptr<DemoContainer> m_pkScreen;
};

} // namespace

TEST_P(DemoCarouselFlow, FlowModeShowsTheFrontCardInFrontWithItsNeighboursBeside)
{
    EXPECT_GT(Carousel()->GetNumberOfFlowModeEntries(), 0u) << "the dialog gives flow mode no entries";
    // From every card: the first, one in the middle (after a swipe) and the last.
    for (int iCard : {0, 2, 4})
    {
        SCOPED_TRACE(iCard);
        if (m_pkScreen->IsFlowModeActive())
        {
            m_pkScreen->HandleCallAPI("ToggleFlow", "");
        }
        Carousel()->RotateToObject(Carousel()->GetChild(static_cast<unsigned int>(iCard)));
        Settle();
        m_pkScreen->HandleCallAPI("ToggleFlow", "");
        ASSERT_TRUE(Carousel()->IsFlowMode());
        EXPECT_EQ(iCard, Carousel()->GetSelectedIndex()) << "flow mode keeps the selected card";
        ExpectSelectedInFront();
        ExpectNeighboursBeside();
    }
    // A swipe to the left in flow mode brings a later card to the front.
    m_pkScreen->HandleCallAPI("ToggleFlow", "");
    Carousel()->JumpToObject(Carousel()->GetChild(0));
    m_pkScreen->HandleCallAPI("ToggleFlow", "");
    Swipe(-40.0f);
    EXPECT_GT(Carousel()->GetSelectedIndex(), 0);
    ExpectSelectedInFront();
    ExpectNeighboursBeside();
}

TEST_P(DemoCarouselFlow, TheCountAtTwoAndAtOneLeavesACardInFront)
{
    for (bool bFlow : {false, true})
    {
        SCOPED_TRACE(bFlow ? "flow mode" : "normal mode");
        Count()->SetValue(CGUIValue(5));
        ASSERT_EQ(5u, Carousel()->GetNumberOfChildren());
        if (bFlow != m_pkScreen->IsFlowModeActive())
        {
            m_pkScreen->HandleCallAPI("ToggleFlow", "");
        }
        Carousel()->JumpToObject(Carousel()->GetChild(0));
        // Swiped so that the second card (blue in the picture skins) is in front.
        Swipe(-40.0f);
        ASSERT_EQ(1, Carousel()->GetSelectedIndex());
        const CGUIObject* pkSecond = Carousel()->GetSelectedObject();
        const CGUIObject* pkFirst = Carousel()->GetChild(0);

        Count()->SetValue(CGUIValue(2));
        ASSERT_EQ(2u, Carousel()->GetNumberOfChildren());
        EXPECT_EQ(pkSecond, Carousel()->GetSelectedObject()) << "the card in front stays selected";
        ExpectSelectedInFront();
        Settle();
        ExpectSelectedInFront();

        Count()->SetValue(CGUIValue(1));
        ASSERT_EQ(1u, Carousel()->GetNumberOfChildren());
        EXPECT_EQ(pkFirst, Carousel()->GetSelectedObject()) << "the card that stays is selected";
        ExpectSelectedInFront();
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, DemoCarouselFlow, ::testing::ValuesIn(s_apcFlowCarouselSkins),
                         [](const ::testing::TestParamInfo<const char*>& rkInfo) {
                             return std::string(rkInfo.param);
                         });
