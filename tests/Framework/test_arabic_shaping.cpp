#include "ArabicUTFConverter.h"
#include "GUIBiDiHelper.h"

#include "UnicodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Units, U, Z, Hex and the data file readers.
using namespace TestSupport;

const unsigned short cusTatweel = 0x0640;

Units UnitsOf(const Zov_String& kText)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    return Units(pusUnits, pusUnits + kText.GetLength());
}

class ArabicShapingTest : public ::testing::Test
{
protected:
    void SetUp() override { CGUIBiDiHelper::SetActive(false); }
    void TearDown() override { CGUIBiDiHelper::SetActive(false); }

    // Shaped text in logical order. Only for texts that are wholly
    // right-to-left (Arabic letters and marks), whose display order is the
    // exact reverse.
    static Units Shape(const Units& kLogical, bool* pbConverted = nullptr)
    {
        bool bConverted = false;
        Units kDisplay = UnitsOf(ArabicUTFConverter::ConvertArabic(Z(kLogical), bConverted));
        if (pbConverted)
        {
            *pbConverted = bConverted;
        }
        std::reverse(kDisplay.begin(), kDisplay.end());
        return kDisplay;
    }
    static Units Shape(const std::u16string& kLogical) { return Shape(U(kLogical)); }
};

// Presentation forms as Unicode's data files give them.
struct UnicodeForms
{
    // letter -> form tag ("isolated", "initial", "medial", "final") -> form,
    // from single-letter compatibility mappings of U+FE80 to U+FEFC.
    std::map<unsigned short, std::map<std::string, unsigned short>> kForms;
    // (first, second letter) -> tag -> ligature form.
    std::map<std::pair<unsigned short, unsigned short>, std::map<std::string, unsigned short>> kLigatures;
    // letter -> joining type (U, R, D, C, T, ...).
    std::map<unsigned short, char> kJoining;

    bool Load()
    {
        std::ifstream kData(UnicodeDataFile("UnicodeData.txt"));
        std::ifstream kShaping(UnicodeDataFile("ArabicShaping.txt"));
        if (!kData || !kShaping)
        {
            return false;
        }
        std::string kLine;
        while (std::getline(kData, kLine))
        {
            const std::vector<std::string> kFields = SplitFields(kLine);
            if (kFields.size() < 6)
            {
                continue;
            }
            const unsigned long ulCp = std::stoul(kFields[0], nullptr, 16);
            if (ulCp < 0xFE80 || ulCp > 0xFEFC || kFields[5].empty() || kFields[5][0] != '<')
            {
                continue;
            }
            std::istringstream kDecomposition(kFields[5]);
            std::string kTag;
            kDecomposition >> kTag;
            kTag = kTag.substr(1, kTag.size() - 2);
            std::vector<unsigned short> kParts;
            std::string kPart;
            while (kDecomposition >> kPart)
            {
                kParts.push_back(static_cast<unsigned short>(std::stoul(kPart, nullptr, 16)));
            }
            if (kParts.size() == 1)
            {
                kForms[kParts[0]][kTag] = static_cast<unsigned short>(ulCp);
            }
            else if (kParts.size() == 2)
            {
                kLigatures[std::make_pair(kParts[0], kParts[1])][kTag] = static_cast<unsigned short>(ulCp);
            }
        }
        while (std::getline(kShaping, kLine))
        {
            if (kLine.empty() || kLine[0] == '#')
            {
                continue;
            }
            unsigned long ulCp = 0;
            char acName[128] = {0};
            char cType = 0;
            if (std::sscanf(kLine.c_str(), "%lx; %127[^;]; %c", &ulCp, acName, &cType) == 3 && ulCp <= 0xFFFF)
            {
                kJoining[static_cast<unsigned short>(ulCp)] = cType;
            }
        }
        return !kForms.empty() && !kLigatures.empty() && !kJoining.empty();
    }

    unsigned short Form(unsigned short usLetter, const char* pcTag) const
    {
        const auto kLetter = kForms.find(usLetter);
        if (kLetter == kForms.end())
        {
            return 0;
        }
        const auto kForm = kLetter->second.find(pcTag);
        return (kForm == kLetter->second.end()) ? 0 : kForm->second;
    }
};

const UnicodeForms* Forms()
{
    static UnicodeForms s_kForms;
    static const bool s_bLoaded = s_kForms.Load();
    return s_bLoaded ? &s_kForms : nullptr;
}

// The letters the converter shapes.
std::vector<unsigned short> Letters()
{
    std::vector<unsigned short> kLetters;
    for (unsigned short us = 0x0621; us <= 0x063A; ++us)
    {
        kLetters.push_back(us);
    }
    for (unsigned short us = 0x0640; us <= 0x064A; ++us)
    {
        kLetters.push_back(us);
    }
    return kLetters;
}
} // namespace

TEST_F(ArabicShapingTest, FormsTableMatchesUnicode)
{
    const UnicodeForms* pkUnicode = Forms();
    if (pkUnicode == nullptr)
    {
        GTEST_SKIP() << "UnicodeData.txt or ArabicShaping.txt of the unicode-data package is not installed";
    }
    for (unsigned short usLetter : Letters())
    {
        SCOPED_TRACE(Hex(Units(1, usLetter)));
        const ArabicUTFConverter::CharRep_t kRep = ArabicUTFConverter::GetCharRep(usLetter);
        // Tatweel has no presentation form and stands for itself.
        const unsigned short usIsolated =
            (usLetter == cusTatweel) ? cusTatweel : pkUnicode->Form(usLetter, "isolated");
        const unsigned short usInitial = pkUnicode->Form(usLetter, "initial");
        const unsigned short usMedial = pkUnicode->Form(usLetter, "medial");
        const unsigned short usFinal = pkUnicode->Form(usLetter, "final");
        EXPECT_EQ(usLetter, kRep.code);
        EXPECT_EQ(usIsolated, kRep.mIsolated);
        EXPECT_EQ(usInitial, kRep.mInitial);
        EXPECT_EQ(usMedial, kRep.mMedial);
        EXPECT_EQ(usFinal, kRep.mFinal);

        // The forms present agree with how the letter joins. (Alef maksura
        // joins on both sides, but its initial and medial forms lie outside
        // the block the table is drawn from.)
        const auto kJoining = pkUnicode->kJoining.find(usLetter);
        ASSERT_NE(pkUnicode->kJoining.end(), kJoining);
        const char cJoining = kJoining->second;
        EXPECT_EQ(usInitial != 0, usMedial != 0);
        if (usInitial != 0)
        {
            EXPECT_EQ('D', cJoining);
        }
        EXPECT_EQ(cJoining == 'D' || cJoining == 'R', usFinal != 0);

        for (unsigned short usForm : {usIsolated, usInitial, usMedial, usFinal})
        {
            if (usForm != 0)
            {
                EXPECT_EQ(usLetter, ArabicUTFConverter::GetCode(usForm));
                EXPECT_TRUE(ArabicUTFConverter::IsArabicChar(usForm));
            }
        }

        // Contexts made with tatweel, which joins on both sides: the first
        // form that exists of the one the context asks for, then final (for
        // the medial place), then isolated.
        const unsigned short usWantFinal = usFinal ? usFinal : usIsolated;
        const unsigned short usWantInitial = usInitial ? usInitial : usIsolated;
        const unsigned short usWantMedial = usMedial ? usMedial : usWantFinal;
        EXPECT_EQ(Units({usIsolated}), Shape(Units({usLetter})));
        EXPECT_EQ(Units({cusTatweel, usWantFinal}), Shape(Units({cusTatweel, usLetter})));
        EXPECT_EQ(Units({usWantInitial, cusTatweel}), Shape(Units({usLetter, cusTatweel})));
        EXPECT_EQ(Units({cusTatweel, usWantMedial, cusTatweel}), Shape(Units({cusTatweel, usLetter, cusTatweel})));
    }
    EXPECT_FALSE(ArabicUTFConverter::IsArabicChar(0x063B));
    EXPECT_FALSE(ArabicUTFConverter::IsArabicChar(0xFEF5));  // a ligature, not a letter
}

TEST_F(ArabicShapingTest, LamAlefLigaturesMatchUnicode)
{
    const UnicodeForms* pkUnicode = Forms();
    if (pkUnicode == nullptr)
    {
        GTEST_SKIP() << "UnicodeData.txt or ArabicShaping.txt of the unicode-data package is not installed";
    }
    const unsigned short usBeh = 0x0628;
    unsigned int uiRows = 0;
    for (const auto& rkLigature : pkUnicode->kLigatures)
    {
        const unsigned short usFirst = rkLigature.first.first;
        const unsigned short usSecond = rkLigature.first.second;
        const auto kIsolated = rkLigature.second.find("isolated");
        const auto kFinal = rkLigature.second.find("final");
        ASSERT_NE(rkLigature.second.end(), kIsolated);
        ASSERT_NE(rkLigature.second.end(), kFinal);
        ++uiRows;
        SCOPED_TRACE(Hex(Units({usFirst, usSecond})));

        for (unsigned short usForm : {kIsolated->second, kFinal->second})
        {
            const ArabicUTFConverter::CombCharRep_t kRep = ArabicUTFConverter::GetcombCharRep(usForm);
            EXPECT_EQ(usFirst, kRep.code[0]);
            EXPECT_EQ(usSecond, kRep.code[1]);
            EXPECT_EQ(kIsolated->second, kRep.mIsolated);
            EXPECT_EQ(0, kRep.mInitial);
            EXPECT_EQ(0, kRep.mMedial);
            EXPECT_EQ(kFinal->second, kRep.mFinal);
        }

        // The two letters become one unit: isolated on its own, final after
        // a letter that joins forwards.
        EXPECT_EQ(Units({kIsolated->second}), Shape(Units({usFirst, usSecond})));
        EXPECT_EQ(Units({pkUnicode->Form(usBeh, "initial"), kFinal->second}),
                  Shape(Units({usBeh, usFirst, usSecond})));
        // A ligature form in the input is written again for its context.
        EXPECT_EQ(Units({pkUnicode->Form(usBeh, "initial"), kFinal->second}),
                  Shape(Units({usBeh, kIsolated->second})));
        EXPECT_EQ(Units({kIsolated->second}), Shape(Units({kFinal->second})));
    }
    EXPECT_EQ(4u, uiRows);
}

TEST_F(ArabicShapingTest, ContextualForms)
{
    const struct
    {
        const char* pcName;
        std::u16string kLogical;
        std::u16string kShaped;
    } akCases[] = {
        {"beh beh beh", u"\u0628\u0628\u0628", u"\uFE91\uFE92\uFE90"},
        {"single beh", u"\u0628", u"\uFE8F"},
        {"alef after a joining letter", u"\u0628\u0627", u"\uFE91\uFE8E"},
        {"alef does not join forwards", u"\u0627\u0628\u0628", u"\uFE8D\uFE91\uFE90"},
        {"letter after alef alone", u"\u0627\u0628", u"\uFE8D\uFE8F"},
        {"hamza joins nowhere", u"\u0628\u0621\u0628", u"\uFE8F\uFE80\uFE8F"},
        {"words split at the blank", u"\u0628\u0628 \u0628\u0628", u"\uFE91\uFE90 \uFE91\uFE90"},
        {"marks between letters keep the joining", u"\u0628\u064E\u0651\u0628", u"\uFE91\u064E\u0651\uFE90"},
        {"mark before the first letter", u"\u064E\u0628\u0628", u"\u064E\uFE91\uFE90"},
        {"lam alef", u"\u0644\u0627", u"\uFEFB"},
        {"lam alef after a joining letter", u"\u0628\u0644\u0627", u"\uFE91\uFEFC"},
        {"lam alef after a non-joining letter", u"\u0627\u0644\u0627", u"\uFE8D\uFEFB"},
        {"letter after lam alef starts anew", u"\u0644\u0627\u0628", u"\uFEFB\uFE8F"},
        {"lam before another letter", u"\u0644\u0628", u"\uFEDF\uFE90"},
        {"lam at the end", u"\u0628\u0644", u"\uFE91\uFEDE"},
        // The ligature takes the alef behind the marks; the marks follow it.
        {"marks between lam and alef", u"\u0644\u0651\u064E\u0627", u"\uFEFB\u0651\u064E"},
        {"marks between lam and alef, joined", u"\u0628\u0644\u0651\u0627\u0628",
         u"\uFE91\uFEFC\u0651\uFE8F"},
        {"presentation forms are shaped anew", u"\uFE8F\uFE8F", u"\uFE91\uFE90"},
    };
    for (const auto& rkCase : akCases)
    {
        bool bConverted = false;
        EXPECT_EQ(Hex(U(rkCase.kShaped)), Hex(Shape(U(rkCase.kLogical), &bConverted))) << rkCase.pcName;
        EXPECT_TRUE(bConverted) << rkCase.pcName;
    }
}

TEST_F(ArabicShapingTest, ConvertArabicReordersOnlyShapedText)
{
    bool bConverted = true;
    // Latin and Hebrew are not shaped: returned as they are, not reordered.
    const std::u16string kPlain = u"abc \u05D0\u05D1";
    EXPECT_EQ(U(kPlain), UnitsOf(ArabicUTFConverter::ConvertArabic(Z(kPlain), bConverted)));
    EXPECT_FALSE(bConverted);

    bConverted = true;
    EXPECT_TRUE(ArabicUTFConverter::ConvertArabic(Zov_String(), bConverted).IsEmpty());
    EXPECT_FALSE(bConverted);

    // Mixed text: left-to-right paragraph, the Arabic word reversed; digits
    // after Arabic letters are Arabic numbers and stay with the word.
    EXPECT_EQ(Hex(U(u"ab 12 \uFE90\uFE91")),
              Hex(UnitsOf(ArabicUTFConverter::ConvertArabic(Z(u"ab \u0628\u0628 12"), bConverted))));
    EXPECT_TRUE(bConverted);
    // Right-to-left paragraph with digits: the number keeps its order.
    EXPECT_EQ(Hex(U(u"12 \uFE90\uFE91")),
              Hex(UnitsOf(ArabicUTFConverter::ConvertArabic(Z(u"\u0628\u0628 12"), bConverted))));
}

TEST_F(ArabicShapingTest, LongTextIsShapedWhole)
{
    // Only the first 1024 units are reordered; the rest stays in logical
    // order and nothing of it is lost.
    const Units kLogical(1500, 0x0628);
    bool bConverted = false;
    const Units kDisplay = UnitsOf(ArabicUTFConverter::ConvertArabic(Z(kLogical), bConverted));
    ASSERT_EQ(1500u, kDisplay.size());
    EXPECT_EQ(0xFE91, kDisplay[1023]);  // the first letter, moved to the cut
    EXPECT_EQ(0xFE92, kDisplay[0]);
    EXPECT_EQ(0xFE92, kDisplay[1024]);
    EXPECT_EQ(0xFE90, kDisplay[1499]);
}

TEST_F(ArabicShapingTest, ReverseMappingForEditableText)
{
    // Ligatures split into two units; with nominal letters, every form maps
    // back and reordering restores logical order.
    const struct
    {
        const char* pcName;
        std::u16string kDisplay;
        bool bNominal;
        std::u16string kIntern;
    } akCases[] = {
        {"isolated lam alef, nominal", u"\uFEFB", true, u"\u0644\u0627"},
        {"medial beh, nominal", u"\uFE92", true, u"\u0628"},
        {"isolated lam alef, forms", u"\uFEFB", false, u"\uFEDF\uFE8E"},
        {"final lam alef, forms", u"\uFEFC\uFE91", false, u"\uFE91\uFEE0\uFE8E"},
        {"Latin stays", u"abc", true, u"abc"},
    };
    for (const auto& rkCase : akCases)
    {
        const Zov_String kIntern = ArabicUTFConverter::GetInternTextData(Z(rkCase.kDisplay), rkCase.bNominal);
        EXPECT_EQ(Hex(U(rkCase.kIntern)), Hex(UnitsOf(kIntern))) << rkCase.pcName;
        unsigned int uiLength = 0;
        ArabicUTFConverter::GetTextInUTF16(Z(rkCase.kDisplay), uiLength);
        EXPECT_EQ(kIntern.GetLength(), uiLength) << rkCase.pcName;
    }

    // Shaping and back gives the logical text again.
    const std::u16string kLogical = u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645";
    bool bConverted = false;
    const Zov_String kShaped = ArabicUTFConverter::ConvertArabic(Z(kLogical), bConverted);
    EXPECT_EQ(kLogical.size() - 1, kShaped.GetLength());  // one lam alef
    EXPECT_EQ(Hex(U(kLogical)), Hex(UnitsOf(ArabicUTFConverter::GetInternTextData(kShaped, true))));

    EXPECT_TRUE(ArabicUTFConverter::GetInternTextData(Zov_String(), true).IsEmpty());
}

TEST_F(ArabicShapingTest, LengthAfterLigatureExpansion)
{
    unsigned int uiLength = 99;
    ArabicUTFConverter::GetTextInUTF16(Z(u"a\uFEFB\uFEFCb\uFEF5\uFEF8"), uiLength);
    EXPECT_EQ(10u, uiLength);
    ArabicUTFConverter::GetTextInUTF16(Zov_String(), uiLength);
    EXPECT_EQ(0u, uiLength);
}

TEST_F(ArabicShapingTest, LookupsOfUnknownUnits)
{
    for (unsigned short us : {0x0000, 0x0061, 0x063B, 0xFEFD, 0xFFFF})
    {
        EXPECT_EQ(0, ArabicUTFConverter::GetCode(us)) << us;
        EXPECT_FALSE(ArabicUTFConverter::IsArabicChar(us)) << us;
        const ArabicUTFConverter::CharRep_t kRep = ArabicUTFConverter::GetCharRep(us);
        EXPECT_EQ(0, kRep.code | kRep.mIsolated | kRep.mInitial | kRep.mMedial | kRep.mFinal) << us;
        const ArabicUTFConverter::CombCharRep_t kComb = ArabicUTFConverter::GetcombCharRep(us);
        EXPECT_EQ(0, kComb.code[0] | kComb.code[1] | kComb.mIsolated | kComb.mFinal) << us;
    }
}
