// Every letter of each language's alphabet typed on the keyboard screen
// through its on-screen layout, as a user types it: a tap on the letter's
// key (after the shift key where it lies on the other page), or a long
// press on the key that offers it and a slide onto it in the popup. The
// alphabets come from Unicode's code charts, not from the layouts: the
// Latin letters, German's umlauts and sharp s, the Cyrillic block's basic
// letters with ё, and the Arabic letters of the basic block (the 28 and
// the hamza and ta-marbuta forms). The punctuation of a sentence, an
// address or a signed number is typed the same way from the page of signs,
// Arabic's own comma and question mark too. Every label, measured in the
// keyboard's own font (FreeType with DejaVu Sans), fits its key.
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
    /// The language's own punctuation, besides the common one.
    std::vector<unsigned int> kOwnSigns;
};

void PrintTo(const KeyboardAlphabet& rkAlphabet, std::ostream* pkStream)
{
    *pkStream << rkAlphabet.pcName;
}

const KeyboardAlphabet s_akKeyboardAlphabets[] = {
    {"English", "SetEnglish", {{'a', 'z'}, {'A', 'Z'}}, {}},
    {"German", "SetGerman", {{'a', 'z'}, {'A', 'Z'}, {0xE4, 0xE4}, {0xF6, 0xF6}, {0xFC, 0xFC}, {0xDF, 0xDF},
                             {0xC4, 0xC4}, {0xD6, 0xD6}, {0xDC, 0xDC}},
     {}},
    // а to я, А to Я, ё and Ё.
    {"Russian", "SetRussian", {{0x430, 0x44F}, {0x410, 0x42F}, {0x451, 0x451}, {0x401, 0x401}}, {}},
    // ء to غ and ف to ي; the signs ، and ؟.
    {"Arabic", "SetArabic", {{0x621, 0x63A}, {0x641, 0x64A}}, {0x60C, 0x61F}},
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

/// The first place of the code: on any page, or on the page iOnlyPage.
LetterPlace FindLetter(const LetterLayout& rkLayout, unsigned int uiCode, int iOnlyPage = -1)
{
    LetterPlace kPlace;
    for (unsigned int p = 0; p < rkLayout.GetNumberOfPages(); ++p)
    {
        if (iOnlyPage >= 0 && static_cast<int>(p) != iOnlyPage)
        {
            continue;
        }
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
    /// The index of the page a page key turns to; -1 for another key or a
    /// page the layout lacks.
    int PageOfKey(const LetterLayout::KeyboardKey_t& rkKey)
    {
        const LetterLayout::KeyboardPageType_t aeTargets[] = {
            LetterLayout::PT_UPPERCASE, LetterLayout::PT_LOWERCASE, LetterLayout::PT_NUMBERS, LetterLayout::PT_SYMBOLS};
        unsigned char ubPage = 0;
        if (rkKey.eType < LetterLayout::KT_PAGE_UPPERCASE || rkKey.eType > LetterLayout::KT_PAGE_SYMBOLS ||
            !m_pkKeyboard->GetLayout()->FindPage(aeTargets[rkKey.eType - LetterLayout::KT_PAGE_UPPERCASE], ubPage))
        {
            return -1;
        }
        return ubPage;
    }
    /// Taps page keys until the page is shown: the one that leads there
    /// when the page shown has it, else its first.
    void TurnToPage(int iPage)
    {
        for (int iTurns = 0; iTurns < 4 && m_pkKeyboard->GetPageIndex() != iPage; ++iTurns)
        {
            const LetterLayout::KeyboardPage_t* pkPage =
                m_pkKeyboard->GetLayout()->GetPage(m_pkKeyboard->GetPageIndex());
            int iLine = -1, iKey = -1;
            for (unsigned int l = 0; l < pkPage->pkLines.GetQuantity(); ++l)
            {
                for (unsigned int k = 0; k < pkPage->GetLine(l)->pkKeys.GetQuantity(); ++k)
                {
                    const int iTo = PageOfKey(*pkPage->GetLine(l)->GetKey(k));
                    if (iTo >= 0 && (iLine < 0 || iTo == iPage))
                    {
                        iLine = static_cast<int>(l);
                        iKey = static_cast<int>(k);
                    }
                }
            }
            ASSERT_GE(iLine, 0) << "no page key on page " << int(m_pkKeyboard->GetPageIndex());
            int iX = 0, iY = 0;
            KeyMiddle(static_cast<unsigned int>(iLine), static_cast<unsigned int>(iKey), iX, iY);
            m_kEnv.Tap(iX, iY);
        }
        ASSERT_EQ(iPage, m_pkKeyboard->GetPageIndex());
    }
    /// Types the letter at its place as a user does, after the text in the
    /// field; the text of the field afterwards.
    std::string Type(const LetterPlace& rkPlace)
    {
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
                m_pkField->SetTextString(Zov_String());
                EXPECT_EQ(kLetter, Type(kPlace));
                ++uiLetters;
            }
        }
    }
    EXPECT_GT(uiLetters, 25u);
}

TEST_P(DemoKeyboardLetters, PunctuationIsTypedFromThePageOfSigns)
{
    const LetterLayout& rkLayout = *m_pkKeyboard->GetLayout();
    unsigned char ubSigns = 0;
    ASSERT_TRUE(rkLayout.FindPage(LetterLayout::PT_SYMBOLS, ubSigns)) << "the layout has no page of signs";
    std::vector<unsigned int> kSigns = {'.', ',', '!', '?', '-', '@'};
    kSigns.insert(kSigns.end(), GetParam().kOwnSigns.begin(), GetParam().kOwnSigns.end());
    // A letter of the first page after each sign, as in a sentence: the
    // way to the signs and the way back are taken each time.
    const LetterPlace kLetter = FindLetter(rkLayout, rkLayout.GetPage(0)->GetLine(1)->GetKey(0)->uiKeyCode, 0);
    const std::string kLetterText = TestSupport::ToStd(rkLayout.GetPage(0)->GetLine(1)->GetKey(0)->kString);
    m_pkField->SetTextString(Zov_String());
    std::string kExpected;
    for (unsigned int uiSign : kSigns)
    {
        SCOPED_TRACE(LetterUTF8(uiSign));
        const LetterPlace kPlace = FindLetter(rkLayout, uiSign, ubSigns);
        ASSERT_EQ(static_cast<int>(ubSigns), kPlace.iPage) << "not on the page of signs";
        kExpected += LetterUTF8(uiSign);
        EXPECT_EQ(kExpected, Type(kPlace));
        kExpected += kLetterText;
        EXPECT_EQ(kExpected, Type(kLetter));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoKeyboardLetters, ::testing::ValuesIn(s_akKeyboardAlphabets),
                         [](const ::testing::TestParamInfo<KeyboardAlphabet>& rkInfo) {
                             return std::string(rkInfo.param.pcName);
                         });

TEST(DemoKeyboardLabels, EveryLabelFitsInsideItsKeyOnEveryPage)
{
    DemoTest::CDemoScreenEnvOn<DemoTest::CZelmScopeOn<>> kEnv("Keyboard");
    ASSERT_TRUE(kEnv.Ready());
    CGUIOnscreenKeyboard* pkKeyboard = kEnv.Find<CGUIOnscreenKeyboard>(OBJ_KEYBOARD);
    ASSERT_NE(nullptr, pkKeyboard);
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Inside the rim of the key's image.
    const float vRim = static_cast<float>(pkKeyboard->GetNinePatch().GetLeft() + pkKeyboard->GetNinePatch().GetRight());
    const auto Fits = [&rkGfx](const LetterLayout::KeyboardKey_t& rkKey, float vRoom) {
        float vWidth = 0.0f, vHeight = 0.0f;
        rkGfx.RequiredSpace(&rkKey.kString, vWidth, vHeight);
        EXPECT_GT(vWidth, 0.0f) << TestSupport::ToStd(rkKey.kString);
        EXPECT_LE(vWidth, vRoom) << TestSupport::ToStd(rkKey.kString);
    };
    for (GeneralResource_t eLayout : {KBD_LAYOUT_ENGLISH, KBD_LAYOUT_GERMAN, KBD_LAYOUT_RUSSIAN, KBD_LAYOUT_ARABIC})
    {
        SCOPED_TRACE(static_cast<int>(eLayout));
        pkKeyboard->LoadLayout(eLayout);
        const LetterLayout* pkLayout = pkKeyboard->GetLayout();
        ASSERT_NE(nullptr, pkLayout);
        rkGfx.SetFont(pkKeyboard->GetFont());
        for (unsigned int p = 0; p < pkLayout->GetNumberOfPages(); ++p)
        {
            const LetterLayout::KeyboardPage_t* pkPage = pkLayout->GetPage(p);
            for (unsigned int l = 0; l < pkPage->pkLines.GetQuantity(); ++l)
            {
                for (unsigned int k = 0; k < pkPage->GetLine(l)->pkKeys.GetQuantity(); ++k)
                {
                    const LetterLayout::KeyboardKey_t* pkKey = pkPage->GetLine(l)->GetKey(k);
                    Fits(*pkKey, pkKey->kRect.GetWidth() - vRim);
                    // A long press offers the signs in cells as wide as the key.
                    for (unsigned int s = 0; s < pkKey->GetNumberOfSubKeys(); ++s)
                    {
                        Fits(*pkKey->GetSubKey(s), pkKey->kRect.GetWidth() - vRim);
                    }
                }
            }
        }
    }
}
