// The keyboard screen's width slider, in-process on the generated GUI over
// the Zelm wrapper and FreeType with the demo's own fonts, in each of the
// four languages, upright and turned by a quarter either way: at every width
// the slider sets, from its minimum up, the plain and the rich text keep
// every line (nothing is cut off at the bottom, or, turned, at the side)
// and no word is split across two lines (every word of the demo's texts
// fits a line alone: upright a line of the narrowest width, turned one of
// the fields' height).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoGUIWriter.h"
#include "DemoLanguages.h"
#include "DemoScreenEnv.h"
#include "GUIBaseSlider.h"
#include "GUIRichText.h"
#include "GUIText.h"
#include "GUITextField.h"
#include "GUIValue.h"
#include "ZovStringText.h"

namespace
{

using CWidthDemoEnv = DemoTest::CDemoScreenEnvOn<DemoTest::CZelmScopeOn<>>;

void RunWidthEnv(CWidthDemoEnv& rkEnv, unsigned int uiMs)
{
    for (unsigned int t = 0; t < uiMs; t += 50)
    {
        rkEnv.Step(50);
    }
}

/// The words of a text (the runs between spaces), in order.
std::vector<std::string> WidthWords(const std::string& kText)
{
    std::vector<std::string> kWords;
    std::string kWord;
    for (char c : kText + " ")
    {
        if (c == ' ')
        {
            if (!kWord.empty())
            {
                kWords.push_back(kWord);
            }
            kWord.clear();
        }
        else
        {
            kWord += c;
        }
    }
    return kWords;
}

std::vector<std::string> SortedWords(std::vector<std::string> kWords)
{
    std::sort(kWords.begin(), kWords.end());
    return kWords;
}

class DemoTextWidth : public ::testing::TestWithParam<DemoTest::DemoLanguage>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_kEnv.Ready());
        DemoTest::ChooseDemoLanguage(GetParam());
        RunWidthEnv(m_kEnv, 200);
        m_pkSlider = m_kEnv.Find<CGUIBaseSlider>(TEXT_WIDTH);
        m_pkPlain = m_kEnv.Find<CGUITextField>(NORMAL_TEXT_FIELD);
        m_pkRich = m_kEnv.Find<CGUITextField>(RICH_TEXT_FIELD);
        ASSERT_TRUE(m_pkSlider && m_pkPlain && m_pkRich);
        ASSERT_NE(nullptr, m_pkPlain->GetText());
        ASSERT_NE(nullptr, dynamic_cast<CGUIRichText*>(m_pkRich->GetText()));
    }

    /// The room the lines stack in: the text's height, or its width when the
    /// text is turned by a quarter (its lines run along the height).
    static float StackRoom(CGUIText& rkText)
    {
        const CGUICommonEnums::Rotation_t eRotation = rkText.GetRotation();
        const bool bTurned = eRotation == CGUICommonEnums::RO_90 || eRotation == CGUICommonEnums::RO_270;
        return bTurned ? rkText.GetTextWidth() : rkText.GetTextHeight();
    }

    /// The plain text: not cut, its lines within the room, and its lines'
    /// words those of the text.
    static void ExpectPlainWhole(CGUIText& rkText)
    {
        const unsigned int uiLines = rkText.GetNumberOfLines();
        float vWidth = 0.0f, vHeight = 0.0f;
        rkText.GetRequiredTextSpace(vWidth, vHeight);
        EXPECT_FALSE(rkText.IsTextCut()) << uiLines << " lines";
        EXPECT_LE(vHeight, StackRoom(rkText)) << uiLines << " lines";
        std::vector<std::string> kLineWords;
        std::string kShown;
        for (const ListNode<CGUIText::ExtendedString_t>* pkNode = rkText.GetLines().GetBegin().GetNode();
             pkNode != nullptr; pkNode = pkNode->m_pkNext)
        {
            const std::string kLine = TestSupport::ToStd(pkNode->m_tValue.GetText());
            kShown += "[" + kLine + "]";
            for (const std::string& rkWord : WidthWords(kLine))
            {
                kLineWords.push_back(rkWord);
            }
        }
        EXPECT_EQ(SortedWords(WidthWords(TestSupport::ToStd(*rkText.GetText()))), SortedWords(kLineWords))
            << "a word split or a line lost: " << kShown;
    }

    /// The rich text: its lines within the room, and the words of its
    /// laid-out runs those of its parsed runs.
    static void ExpectRichWhole(CGUIRichText& rkText)
    {
        std::vector<std::string> kParsed, kLaidOut;
        std::string kShown;
        for (const ListNode<CGUIRichText::CRichTextFragment>* pkNode = rkText.GetFragments().GetBegin().GetNode();
             pkNode != nullptr; pkNode = pkNode->m_pkNext)
        {
            const std::string kRun = TestSupport::ToStd(pkNode->m_tValue.m_kText);
            kShown += std::to_string(pkNode->m_tValue.m_uiLine) + "[" + kRun + "]";
            for (const std::string& rkWord : WidthWords(kRun))
            {
                kLaidOut.push_back(rkWord);
            }
        }
        for (const ListNode<CGUIRichText::CRichTextFragment>* pkNode = rkText.GetParsedFragments().GetBegin().GetNode();
             pkNode != nullptr; pkNode = pkNode->m_pkNext)
        {
            for (const std::string& rkWord : WidthWords(TestSupport::ToStd(pkNode->m_tValue.m_kText)))
            {
                kParsed.push_back(rkWord);
            }
        }
        // (Its cut flag is no measure here: a list's end forces a break, and
        // the empty line after the last item may not fit when nothing else
        // is lost.)
        const unsigned int uiLines = rkText.GetLineWidths().GetQuantity();
        EXPECT_LE(static_cast<float>(uiLines) * rkText.GetLineHeight(), StackRoom(rkText)) << kShown;
        EXPECT_EQ(SortedWords(kParsed), SortedWords(kLaidOut)) << "a word split or a line lost: " << kShown;
    }

    CWidthDemoEnv m_kEnv{"Keyboard"};
    CGUIBaseSlider* m_pkSlider = nullptr;
    CGUITextField* m_pkPlain = nullptr;
    CGUITextField* m_pkRich = nullptr;
};

} // namespace

TEST_P(DemoTextWidth, EveryWidthOfTheSliderKeepsEveryLineAndWord)
{
    const int iMin = m_pkSlider->GetRange().GetMinValue();
    const int iMax = m_pkSlider->GetRange().GetMaxValue();
    ASSERT_LT(iMin, iMax);
    // Upright, then turned as the rotate button turns both texts: once (90
    // degrees) and three times (270).
    struct Turn_t
    {
        CGUICommonEnums::Rotation_t eRotation;
        int iDegrees;
    };
    for (const Turn_t& rkTurn :
         {Turn_t{CGUICommonEnums::RO_0, 0}, Turn_t{CGUICommonEnums::RO_90, 90}, Turn_t{CGUICommonEnums::RO_270, 270}})
    {
        const CGUICommonEnums::Rotation_t eRotation = rkTurn.eRotation;
        SCOPED_TRACE(::testing::Message() << "turned by " << rkTurn.iDegrees << " degrees");
        for (int i = 0; i < 4 && m_pkPlain->GetText()->GetRotation() != eRotation; ++i)
        {
            m_kEnv.Root().DoCallAPI("RotateText", Zov_String());
        }
        ASSERT_EQ(eRotation, m_pkPlain->GetText()->GetRotation());
        ASSERT_EQ(eRotation, m_pkRich->GetText()->GetRotation());
        // The minimum as a user drags the slider there and sees it drawn,
        // then every width above it (laid out, not drawn: only the layout
        // matters).
        m_pkSlider->SetValue(CGUIValue(iMax));
        RunWidthEnv(m_kEnv, 100);
        m_pkSlider->SetValue(CGUIValue(iMin));
        RunWidthEnv(m_kEnv, 100);
        for (int iWidth = iMin; iWidth <= iMax; ++iWidth)
        {
            SCOPED_TRACE(::testing::Message() << "width " << iWidth);
            m_pkSlider->SetValue(CGUIValue(iWidth));
            ASSERT_FLOAT_EQ(static_cast<float>(iWidth), m_pkPlain->GetWidth());
            ExpectPlainWhole(*m_pkPlain->GetText());
            ExpectRichWhole(*static_cast<CGUIRichText*>(m_pkRich->GetText()));
            if (HasFailure())
            {
                return;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoTextWidth, ::testing::ValuesIn(DemoTest::DEMO_LANGUAGES),
                         [](const ::testing::TestParamInfo<DemoTest::DemoLanguage>& rkInfo) {
                             return std::string(rkInfo.param.pcName);
                         });
