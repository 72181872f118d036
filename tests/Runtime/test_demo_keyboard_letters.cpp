// Every letter of each language's alphabet typed on the keyboard screen
// through its on-screen layout, as a user types it: a tap on the letter's
// key (after the shift key where it lies on the other page), or a long
// press on the key that offers it and a slide onto it in the popup. The
// alphabets come from Unicode's code charts, not from the layouts: the
// Latin letters, German's umlauts and sharp s, the Cyrillic block's basic
// letters with ё, and the Arabic letters of the basic block (the 28 and
// the hamza and ta-marbuta forms).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DemoKeyboard.h"
#include "DemoScreenEnv.h"
#include "GUIBaseCheckBox.h"
#include "GUIEdit.h"
#include "GUIEditableText.h"
#include "GUIOnscreenKeyboard.h"
#include "GUIOnscreenKeyboardLayout.h"
#include "GUIInputTestSupport.h"
#include "ZovStringText.h"

namespace
{

typedef CGUIOnscreenKeyboardLayout LetterLayout;

struct KeyboardAlphabet
{
    const char* pcName;
    const char* pcAPI;
    /// Inclusive ranges of code points.
    std::vector<std::pair<unsigned int, unsigned int>> kRanges;
};

void PrintTo(const KeyboardAlphabet& rkAlphabet, std::ostream* pkStream)
{
    *pkStream << rkAlphabet.pcName;
}

const KeyboardAlphabet s_akKeyboardAlphabets[] = {
    {"English", "SetEnglish", {{'a', 'z'}, {'A', 'Z'}}},
    {"German", "SetGerman", {{'a', 'z'}, {'A', 'Z'}, {0xE4, 0xE4}, {0xF6, 0xF6}, {0xFC, 0xFC}, {0xDF, 0xDF},
                             {0xC4, 0xC4}, {0xD6, 0xD6}, {0xDC, 0xDC}}},
    // а to я, А to Я, ё and Ё.
    {"Russian", "SetRussian", {{0x430, 0x44F}, {0x410, 0x42F}, {0x451, 0x451}, {0x401, 0x401}}},
    // ء to غ and ف to ي.
    {"Arabic", "SetArabic", {{0x621, 0x63A}, {0x641, 0x64A}}},
};

/// The UTF-8 form of a code point of the basic plane.
std::string LetterUTF8(unsigned int uiCode)
{
    std::string k;
    if (uiCode < 0x80)
    {
        k += static_cast<char>(uiCode);
    }
    else if (uiCode < 0x800)
    {
        k += static_cast<char>(0xC0 | (uiCode >> 6));
        k += static_cast<char>(0x80 | (uiCode & 0x3F));
    }
    else
    {
        k += static_cast<char>(0xE0 | (uiCode >> 12));
        k += static_cast<char>(0x80 | ((uiCode >> 6) & 0x3F));
        k += static_cast<char>(0x80 | (uiCode & 0x3F));
    }
    return k;
}

/// Where a letter is: its page, line and key, and the sub-key of that key
/// when a long press offers it (-1 for the key itself).
struct LetterPlace
{
    int iPage = -1;
    unsigned int uiLine = 0;
    unsigned int uiKey = 0;
    int iSubKey = -1;
};

LetterPlace FindLetter(const LetterLayout& rkLayout, unsigned int uiCode)
{
    LetterPlace kPlace;
    for (unsigned int p = 0; p < rkLayout.GetNumberOfPages(); ++p)
    {
        const LetterLayout::KeyboardPage_t* pkPage = rkLayout.GetPage(p);
        for (unsigned int l = 0; l < pkPage->pkLines.GetQuantity(); ++l)
        {
            const LetterLayout::KeyboardLine_t* pkLine = pkPage->GetLine(l);
            for (unsigned int k = 0; k < pkLine->pkKeys.GetQuantity(); ++k)
            {
                const LetterLayout::KeyboardKey_t* pkKey = pkLine->GetKey(k);
                if (pkKey->eType == LetterLayout::KT_PRINTABLE_KEY && pkKey->uiKeyCode == uiCode)
                {
                    kPlace.iPage = static_cast<int>(p);
                    kPlace.uiLine = l;
                    kPlace.uiKey = k;
                    kPlace.iSubKey = -1;
                    return kPlace;
                }
                for (unsigned int s = 0; s < pkKey->GetNumberOfSubKeys() && kPlace.iPage < 0; ++s)
                {
                    if (pkKey->GetSubKey(s)->uiKeyCode == uiCode)
                    {
                        kPlace.iPage = static_cast<int>(p);
                        kPlace.uiLine = l;
                        kPlace.uiKey = k;
                        kPlace.iSubKey = static_cast<int>(s);
                    }
                }
            }
        }
    }
    return kPlace;
}

class DemoKeyboardLetters : public ::testing::TestWithParam<KeyboardAlphabet>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_kEnv.Ready());
        // The screen opened again in the language loads its layout.
        Call(GetParam().pcAPI);
        Call("Clean");
        Call("Keyboard");
        ASSERT_NE(nullptr, m_kEnv.Root().GetKeyboardScreen());
        m_pkKeyboard = m_kEnv.Find<CGUIOnscreenKeyboard>(OBJ_KEYBOARD);
        m_pkField = m_kEnv.Find<CGUIEdit>(EDIT_PASSWORD);
        CGUIBaseCheckBox* pkShow = m_kEnv.Find<CGUIBaseCheckBox>(CHK_SHOWPASS);
        ASSERT_TRUE(m_pkKeyboard && m_pkField && pkShow);
        ASSERT_NE(nullptr, m_pkKeyboard->GetLayout());
        // The typed text shown, not masked.
        pkShow->SetSelected(true);
    }
    void Call(const char* pcAPI) { m_kEnv.Root().DoCallAPI(pcAPI, ""); }

    /// The middle of a key of the page shown, on the screen.
    void KeyMiddle(unsigned int uiLine, unsigned int uiKey, int& riX, int& riY)
    {
        const LetterLayout::KeyboardPage_t* pkPage = m_pkKeyboard->GetLayout()->GetPage(m_pkKeyboard->GetPageIndex());
        ASSERT_NE(nullptr, pkPage);
        const CGUIRect& rkKey = pkPage->GetLine(uiLine)->GetKey(uiKey)->kRect;
        const CGUIRect kBox = m_pkKeyboard->GetAbsRect();
        const float vAreaY = kBox.GetY2() - m_pkKeyboard->GetKeyAreaHeight();
        riX = static_cast<int>(kBox.GetX1() + (rkKey.GetX1() + rkKey.GetX2()) / 2.0f);
        riY = static_cast<int>(vAreaY + (rkKey.GetY1() + rkKey.GetY2()) / 2.0f);
    }
    /// Taps the page key of the page shown that leads to the page.
    void TurnToPage(int iPage)
    {
        for (int iTurns = 0; iTurns < 4 && m_pkKeyboard->GetPageIndex() != iPage; ++iTurns)
        {
            const LetterLayout::KeyboardPage_t* pkPage =
                m_pkKeyboard->GetLayout()->GetPage(m_pkKeyboard->GetPageIndex());
            bool bTapped = false;
            for (unsigned int l = 0; l < pkPage->pkLines.GetQuantity() && !bTapped; ++l)
            {
                for (unsigned int k = 0; k < pkPage->GetLine(l)->pkKeys.GetQuantity() && !bTapped; ++k)
                {
                    const LetterLayout::KeyboardKey_t* pkKey = pkPage->GetLine(l)->GetKey(k);
                    if (pkKey->eType >= LetterLayout::KT_PAGE_UPPERCASE)
                    {
                        int iX = 0, iY = 0;
                        KeyMiddle(l, k, iX, iY);
                        m_kEnv.Tap(iX, iY);
                        bTapped = true;
                    }
                }
            }
            ASSERT_TRUE(bTapped) << "no page key on page " << int(m_pkKeyboard->GetPageIndex());
        }
        ASSERT_EQ(iPage, m_pkKeyboard->GetPageIndex());
    }
    /// Types the letter at its place as a user does; the text of the field
    /// afterwards.
    std::string Type(const LetterPlace& rkPlace)
    {
        m_pkField->SetTextString(Zov_String());
        TurnToPage(rkPlace.iPage);
        int iX = 0, iY = 0;
        KeyMiddle(rkPlace.uiLine, rkPlace.uiKey, iX, iY);
        if (rkPlace.iSubKey < 0)
        {
            m_kEnv.Tap(iX, iY);
        }
        else
        {
            // Held until the popup shows (drawn with the next frame), then
            // slid onto the offered letter and let go there.
            m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONDOWN, iX, iY));
            for (int i = 0; i < 6; ++i)
            {
                m_kEnv.Step(100);
            }
            const LetterLayout::KeyboardKey_t* pkSub = m_pkKeyboard->GetLayout()
                                                           ->GetPage(m_pkKeyboard->GetPageIndex())
                                                           ->GetLine(rkPlace.uiLine)
                                                           ->GetKey(rkPlace.uiKey)
                                                           ->GetSubKey(static_cast<unsigned int>(rkPlace.iSubKey));
            EXPECT_TRUE(pkSub->kRect.IsComprehensive()) << "the popup was not drawn";
            const int iSubX = static_cast<int>((pkSub->kRect.GetX1() + pkSub->kRect.GetX2()) / 2.0f);
            const int iSubY = static_cast<int>((pkSub->kRect.GetY1() + pkSub->kRect.GetY2()) / 2.0f);
            m_kEnv.Feed(TestSupport::Mouse(ET_MOUSEMOVE, (iX + iSubX) / 2, (iY + iSubY) / 2));
            m_kEnv.Feed(TestSupport::Mouse(ET_MOUSEMOVE, iSubX, iSubY));
            m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONUP, iSubX, iSubY));
        }
        // The letter goes to the field as the key is let go.
        return TestSupport::ToStd(m_pkField->GetLabel()->GetLogicalText());
    }

    DemoTest::CDemoScreenEnv m_kEnv{"Keyboard"};
    CGUIOnscreenKeyboard* m_pkKeyboard = nullptr;
    CGUIEdit* m_pkField = nullptr;
};

} // namespace

TEST_P(DemoKeyboardLetters, EveryLetterOfTheAlphabetIsTypedThroughTheLayout)
{
    unsigned int uiLetters = 0;
    for (const auto& rkRange : GetParam().kRanges)
    {
        for (unsigned int uiCode = rkRange.first; uiCode <= rkRange.second; ++uiCode)
        {
            const std::string kLetter = LetterUTF8(uiCode);
            SCOPED_TRACE(kLetter);
            const LetterPlace kPlace = FindLetter(*m_pkKeyboard->GetLayout(), uiCode);
            EXPECT_GE(kPlace.iPage, 0) << "the layout has no key for U+" << std::hex << uiCode;
            if (kPlace.iPage >= 0)
            {
                EXPECT_EQ(kLetter, Type(kPlace));
                ++uiLetters;
            }
        }
    }
    EXPECT_GT(uiLetters, 25u);
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoKeyboardLetters, ::testing::ValuesIn(s_akKeyboardAlphabets),
                         [](const ::testing::TestParamInfo<KeyboardAlphabet>& rkInfo) {
                             return std::string(rkInfo.param.pcName);
                         });
