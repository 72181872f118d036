#include "GUIBiDiHelper.h"
#include "GUIBidi.h"

#include "UnicodeData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Units, U, Z, Hex and the data file readers.
using namespace TestSupport;

// Runs BidiResolve on a copy that has exactly the one extra unit the
// function documents, so any write further out is caught by the sanitizer.
Units Resolve(const Units& kText, int* piReturned = nullptr)
{
    Units kBuffer(kText);
    kBuffer.push_back(0xFFFF);
    const int iReturned = BidiResolve(kBuffer.data(), static_cast<int>(kText.size()));
    if (piReturned)
    {
        *piReturned = iReturned;
    }
    EXPECT_EQ(0, kBuffer.back()) << "terminator behind the text";
    kBuffer.pop_back();
    return kBuffer;
}

std::vector<int> Levels(const Units& kText)
{
    std::vector<int> kLevels(GUIBidi::BIDI_MAX_UNITS, -1);
    Units kTerminated(kText);
    kTerminated.push_back(0);
    GetEmbeddingLevels(Zov_String(kTerminated.data()), kLevels.data());
    kLevels.resize(kText.size());
    return kLevels;
}

// The characters that are mirrored at odd levels.
unsigned short Mirrored(unsigned short us)
{
    switch (us)
    {
    case '(':
        return ')';
    case ')':
        return '(';
    case '<':
        return '>';
    case '>':
        return '<';
    default:
        return us;
    }
}

// The paragraph level rules P2 and P3 give for a sequence of classes.
int AutoLevel(const std::vector<int>& kClasses)
{
    for (int iClass : kClasses)
    {
        if (iClass == GUIBidi::L)
        {
            return 0;
        }
        if (iClass == GUIBidi::R || iClass == GUIBidi::AL)
        {
            return 1;
        }
    }
    return 0;
}

class BidiTest : public ::testing::Test
{
protected:
    void SetUp() override { CGUIBiDiHelper::SetActive(false); }
    void TearDown() override { CGUIBiDiHelper::SetActive(false); }
};

// One conformance case: the text, the levels after rule L1 and the visual
// order, both as the published data gives them.
struct ConformanceCase
{
    Units kText;
    std::vector<int> kClasses;
    std::vector<int> kLevels;
    std::vector<int> kOrder;
    bool bAuto;
    bool bLtR;
    bool bRtL;
    std::string kSource;
};

// Checks one case in every paragraph direction this algorithm can produce:
// its own paragraph level with the switch off, and level 1 with it on.
// Returns false with a description in rkFailure when a result differs.
bool CheckCase(const ConformanceCase& rkCase, std::string& rkFailure, unsigned int& ruiRuns)
{
    const int iAuto = AutoLevel(rkCase.kClasses);
    const bool bSwitchOff = rkCase.bAuto || (rkCase.bLtR && iAuto == 0) || (rkCase.bRtL && iAuto == 1);
    const bool bSwitchOn = rkCase.bRtL && iAuto == 0;

    Units kExpected;
    for (int iIndex : rkCase.kOrder)
    {
        const unsigned short us = rkCase.kText[iIndex];
        kExpected.push_back((rkCase.kLevels[iIndex] & 1) ? Mirrored(us) : us);
    }

    for (int iPass = 0; iPass < 2; ++iPass)
    {
        const bool bActive = (iPass == 1);
        if ((bActive && !bSwitchOn) || (!bActive && !bSwitchOff))
        {
            continue;
        }
        ++ruiRuns;
        CGUIBiDiHelper::SetActive(bActive);
        int iReturned = 0;
        const Units kDisplay = Resolve(rkCase.kText, &iReturned);
        CGUIBiDiHelper::SetActive(false);
        if (iReturned != static_cast<int>(rkCase.kText.size()) || kDisplay != kExpected)
        {
            rkFailure = rkCase.kSource + (bActive ? " [switch on]" : "") + ": got " + Hex(kDisplay) +
                        " expected " + Hex(kExpected);
            return false;
        }
        if (bActive)
        {
            continue;
        }
        // Levels before L1: only units that L1 never resets can be compared.
        const std::vector<int> kLevels = Levels(rkCase.kText);
        for (size_t i = 0; i < kLevels.size(); ++i)
        {
            const int iClass = rkCase.kClasses[i];
            if (iClass != GUIBidi::WS && iClass != GUIBidi::S && iClass != GUIBidi::B &&
                kLevels[i] != rkCase.kLevels[i])
            {
                rkFailure = rkCase.kSource + ": level of unit " + std::to_string(i) + " is " +
                            std::to_string(kLevels[i]) + ", expected " + std::to_string(rkCase.kLevels[i]);
                return false;
            }
        }
    }
    return true;
}

std::vector<int> ParseInts(const std::string& kField, bool& rbHasRemoved)
{
    std::vector<int> kValues;
    std::istringstream kIn(kField);
    std::string kToken;
    rbHasRemoved = false;
    while (kIn >> kToken)
    {
        if (kToken == "x")
        {
            rbHasRemoved = true;
            kValues.push_back(-1);
        }
        else
        {
            kValues.push_back(std::stoi(kToken));
        }
    }
    return kValues;
}

const std::map<std::string, int>& ClassNames()
{
    static const std::map<std::string, int> s_kNames = {
        {"ON", GUIBidi::ON}, {"L", GUIBidi::L},   {"R", GUIBidi::R},   {"AN", GUIBidi::AN}, {"EN", GUIBidi::EN},
        {"AL", GUIBidi::AL}, {"NSM", GUIBidi::NSM}, {"CS", GUIBidi::CS}, {"ES", GUIBidi::ES}, {"ET", GUIBidi::ET},
        {"S", GUIBidi::S},   {"WS", GUIBidi::WS}, {"B", GUIBidi::B},
    };
    return s_kNames;
}

struct Summary
{
    unsigned int uiChecked = 0;
    unsigned int uiRuns = 0;
    unsigned int uiFailed = 0;
    std::vector<std::string> kFirstFailures;

    void Add(const ConformanceCase& rkCase)
    {
        ++uiChecked;
        std::string kFailure;
        if (!CheckCase(rkCase, kFailure, uiRuns))
        {
            ++uiFailed;
            if (kFirstFailures.size() < 10)
            {
                kFirstFailures.push_back(kFailure);
            }
        }
    }
};
} // namespace

TEST_F(BidiTest, ClassificationOfTheSupportedScripts)
{
    const struct
    {
        unsigned short usCh;
        int iWS;
        int iN;
    } akCases[] = {
        {'a', GUIBidi::L, GUIBidi::L},       {'|', GUIBidi::L, GUIBidi::L},
        {'5', GUIBidi::EN, GUIBidi::EN},     {'+', GUIBidi::ET, GUIBidi::ET},
        {'/', GUIBidi::ES, GUIBidi::ES},     {':', GUIBidi::CS, GUIBidi::CS},
        {' ', GUIBidi::WS, GUIBidi::ON},     {'\t', GUIBidi::S, GUIBidi::ON},
        {'_', GUIBidi::S, GUIBidi::ON},      {'\n', GUIBidi::B, GUIBidi::B},
        {0x000C, GUIBidi::B, GUIBidi::B},    {'(', GUIBidi::ON, GUIBidi::ON},
        {0x0080, GUIBidi::ET, GUIBidi::ET},  {0x05B0, GUIBidi::NSM, GUIBidi::NSM},
        {0x05C7, GUIBidi::NSM, GUIBidi::NSM}, {0x05C6, GUIBidi::R, GUIBidi::R},
        {0x05D0, GUIBidi::R, GUIBidi::R},    {0xFB1D, GUIBidi::R, GUIBidi::R},
        {0x0627, GUIBidi::AL, GUIBidi::AL},  {0x064B, GUIBidi::AL, GUIBidi::AL},
        {0x0660, GUIBidi::AN, GUIBidi::AN},  {0x066A, GUIBidi::AN, GUIBidi::AN},
        {0x066B, GUIBidi::AL, GUIBidi::AL},  {0xFEFC, GUIBidi::AL, GUIBidi::AL},
        {0xFF00, GUIBidi::L, GUIBidi::L},    {0xD800, GUIBidi::L, GUIBidi::L},
        {0x202B, GUIBidi::L, GUIBidi::L},  // embedding codes are not recognised
    };
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.iWS, GUIBidi::ClassFromChWS(rkCase.usCh)) << std::hex << rkCase.usCh;
        EXPECT_EQ(rkCase.iN, GUIBidi::ClassFromChN(rkCase.usCh)) << std::hex << rkCase.usCh;
    }
}

TEST_F(BidiTest, ReordersIntoDisplayOrder)
{
    const struct
    {
        const char* pcName;
        std::u16string kLogical;
        bool bActive;
        std::u16string kDisplay;
    } akCases[] = {
        {"Latin then Hebrew", u"abc\u05D0\u05D1\u05D2", false, u"abc\u05D2\u05D1\u05D0"},
        {"Hebrew then Latin", u"\u05D0\u05D1\u05D2 abc", false, u"abc \u05D2\u05D1\u05D0"},
        {"neutral at the end, level 0", u"ab!", false, u"ab!"},
        {"switch on forces level 1", u"ab!", true, u"!ab"},
        {"European digits keep their order", u"\u05D0123\u05D1", false, u"\u05D1123\u05D0"},
        {"Arabic digits keep their order", u"\u0627\u0661\u0662\u0628", false, u"\u0628\u0661\u0662\u0627"},
        {"Latin only, switch on", u"abc def", true, u"abc def"},
        {"segment separator and the blank before it at paragraph level", u"a\u05D0 \t\u05D1", false,
         u"a\u05D0 \t\u05D1"},
        {"blanks between right-to-left letters stay in the run", u"a\u05D0 \u05D1", false, u"a\u05D1 \u05D0"},
    };
    for (const auto& rkCase : akCases)
    {
        CGUIBiDiHelper::SetActive(rkCase.bActive);
        int iReturned = 0;
        EXPECT_EQ(U(rkCase.kDisplay), Resolve(U(rkCase.kLogical), &iReturned)) << rkCase.pcName;
        EXPECT_EQ(static_cast<int>(rkCase.kLogical.size()), iReturned) << rkCase.pcName;
    }
}

TEST_F(BidiTest, EmbeddingLevels)
{
    // Paragraph level from the first strong letter; the switch is ignored.
    CGUIBiDiHelper::SetActive(true);
    EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), Levels(U(u"ab\u05D0\u05D1")));
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2}), Levels(U(u"\u05D0\u05D1ab")));
    // European digits are L at level 0, Arabic digits are numbers.
    EXPECT_EQ((std::vector<int>{0, 0, 2}), Levels(U(u"a1\u0661")));
    // After an Arabic letter, European digits count as Arabic ones.
    EXPECT_EQ((std::vector<int>{1, 2, 2}), Levels(U(u"\u06271\u0661")));

    // Every entry is cleared, the text's units are not.
    std::vector<int> kLevels(GUIBidi::BIDI_MAX_UNITS, 7);
    const Zov_String kText = Z(u"\u05D0");
    GetEmbeddingLevels(kText, kLevels.data());
    EXPECT_EQ(1, kLevels[0]);
    for (int i = 1; i < GUIBidi::BIDI_MAX_UNITS; ++i)
    {
        ASSERT_EQ(0, kLevels[i]) << i;
    }
    GetEmbeddingLevels(Zov_String(""), kLevels.data());
    EXPECT_EQ(0, kLevels[0]);
    GetEmbeddingLevels(kText, nullptr);
}

TEST(BidiEmbeddingDirection, EvenLevelsRunLeftToRightAndOddOnesRightToLeft)
{
    const struct
    {
        int iLevel;
        int iDirection;
    } akCases[] = {{0, 1}, {1, 2}, {2, 1}, {3, 2}, {60, 1}, {GUIBidi::MAX_LEVEL, 2}};
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.iDirection, EmbeddingDirection(rkCase.iLevel)) << rkCase.iLevel;
    }
    // The directions are the strong classes of the same name.
    EXPECT_EQ(GUIBidi::L, EmbeddingDirection(0));
    EXPECT_EQ(GUIBidi::R, EmbeddingDirection(1));
}

TEST_F(BidiTest, MirrorsOnlyItsPairsAtOddLevels)
{
    // Right-to-left: round and angle brackets swap, square ones do not.
    EXPECT_EQ(U(u"]\u05D3[<\u05D2>(\u05D1)\u05D0"), Resolve(U(u"\u05D0(\u05D1)<\u05D2>[\u05D3]")));
    // Left-to-right text is not mirrored.
    EXPECT_EQ(U(u"a(b)<c>[d]"), Resolve(U(u"a(b)<c>[d]")));
    // Latin inside right-to-left text sits at level 2 and is not mirrored.
    CGUIBiDiHelper::SetActive(true);
    EXPECT_EQ(U(u"a(b)c"), Resolve(U(u"a(b)c")));
}

TEST_F(BidiTest, LinesEndBehindTheLineSeparatorUnit)
{
    // Each line is reordered on its own: the separator stays in the first.
    EXPECT_EQ(U(u"\u0015\u05D1\u05D0\u05D3\u05D2"), Resolve(U(u"\u05D0\u05D1\u0015\u05D2\u05D3")));
    // The separator unit is an ordinary neutral inside its line: a blank
    // before it is not at the line's end and stays in the right-to-left run.
    EXPECT_EQ(U(u"a \u0015 \u05D2\u05D1\u05D3 "), Resolve(U(u"a \u05D1\u05D2 \u0015\u05D3 ")));
}

TEST_F(BidiTest, OnlyTheFirstParagraphIsReordered)
{
    int iReturned = 0;
    EXPECT_EQ(U(u"\n\u05D1\u05D0\u05D2\u05D3"), Resolve(U(u"\u05D0\u05D1\n\u05D2\u05D3"), &iReturned));
    EXPECT_EQ(3, iReturned);
    // The separator takes the paragraph level and moves with it.
    CGUIBiDiHelper::SetActive(true);
    EXPECT_EQ(U(u"\nab"), Resolve(U(u"ab\n"), &iReturned));
    EXPECT_EQ(3, iReturned);
}

TEST_F(BidiTest, ParagraphLimitOf1024Units)
{
    // 1030 units in a buffer of exactly 1030: the first 1024 are resolved,
    // nothing is written at or behind unit 1024.
    Units kText(1022, 'a');
    const std::u16string kTail = u"\u05D0\u05D1\u05D2\u05D3xyzw";
    kText.insert(kText.end(), kTail.begin(), kTail.end());
    ASSERT_EQ(1030u, kText.size());
    Units kBuffer(kText);
    EXPECT_EQ(GUIBidi::BIDI_MAX_UNITS, BidiResolve(kBuffer.data(), static_cast<int>(kBuffer.size())));
    Units kExpected(kText);
    kExpected[1022] = 0x05D1;
    kExpected[1023] = 0x05D0;
    EXPECT_EQ(Hex(kExpected), Hex(kBuffer));

    // Exactly 1024 units: all resolved, the terminator goes behind them.
    Units kFull(1023, 'a');
    kFull.push_back('b');
    int iReturned = 0;
    EXPECT_EQ(kFull, Resolve(kFull, &iReturned));
    EXPECT_EQ(1024, iReturned);

    // Refused: no text, negative count. An empty count only terminates.
    unsigned short ausBuffer[2] = {'a', 'b'};
    EXPECT_EQ(0, BidiResolve(nullptr, 5));
    EXPECT_EQ(0, BidiResolve(ausBuffer, -1));
    EXPECT_EQ('a', ausBuffer[0]);
    EXPECT_EQ(0, BidiResolve(ausBuffer, 0));
    EXPECT_EQ(0, ausBuffer[0]);
    EXPECT_EQ('b', ausBuffer[1]);

    // Levels: a text longer than 1024 fills exactly the 1024 entries.
    std::vector<int> kLevels(GUIBidi::BIDI_MAX_UNITS, -1);
    Units kLong(2000, 0x05D0);
    kLong.push_back(0);
    GetEmbeddingLevels(Zov_String(kLong.data()), kLevels.data());
    EXPECT_EQ(1, kLevels[0]);
    EXPECT_EQ(1, kLevels[GUIBidi::BIDI_MAX_UNITS - 1]);
}

TEST_F(BidiTest, IsBiDi)
{
    EXPECT_FALSE(CGUIBiDiHelper::IsBiDi(Zov_String("abc 123")));
    EXPECT_FALSE(CGUIBiDiHelper::IsBiDi(Zov_String()));
    EXPECT_TRUE(CGUIBiDiHelper::IsBiDi(Z(u"a\u05D0")));
    EXPECT_TRUE(CGUIBiDiHelper::IsBiDi(Z(u"\u0627")));
    EXPECT_TRUE(CGUIBiDiHelper::IsBiDi(Z(u"1\u0661")));
    EXPECT_FALSE(CGUIBiDiHelper::IsBiDi(Z(u"\u05B0")));
}

// Unicode's class-sequence conformance data. Each line lists bidirectional
// classes; a text is built from code units that this classification puts in
// those classes. Lines holding classes this classification never produces
// (BN, the explicit embedding, override and isolate codes) are skipped: this
// algorithm recognises no explicit codes. The file has no paired brackets.
TEST_F(BidiTest, UnicodeClassSequenceConformance)
{
    std::ifstream kFile(UnicodeDataFile("BidiTest.txt"));
    if (!kFile)
    {
        GTEST_SKIP() << "BidiTest.txt of the unicode-data package is not installed";
    }

    // Several code units per class, so that a wrong order rarely hides
    // behind equal units; the brackets in ON also exercise mirroring.
    std::map<int, Units> kPools = {
        {GUIBidi::L, U(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")},
        {GUIBidi::R, U(u"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6\u05D7\u05D8\u05D9\u05DA\u05DB")},
        {GUIBidi::AL, U(u"\u0627\u0628\u0629\u062A\u062B\u062C\u062D\u062E\u062F\u0630\u0631\u0632")},
        {GUIBidi::AN, U(u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669")},
        {GUIBidi::EN, U(u"0123456789")},
        {GUIBidi::NSM, U(u"\u05B0\u05B1\u05B2\u05B3\u05B4\u05B5\u05B6\u05B7")},
        {GUIBidi::CS, U(u",.:")},
        {GUIBidi::ES, U(u"/")},
        {GUIBidi::ET, U(u"#$%+-")},
        {GUIBidi::ON, U(u"(<!)>\"&'*;=?@[\\]^`{}~")},
        {GUIBidi::S, U(u"\t\u000B\u001F_")},
        {GUIBidi::WS, U(u" ")},
        {GUIBidi::B, U(u"\n")},
    };
    for (const auto& rkPool : kPools)
    {
        for (unsigned short us : rkPool.second)
        {
            ASSERT_EQ(rkPool.first, GUIBidi::ClassFromChWS(us)) << std::hex << us;
        }
    }

    Summary kSummary;
    unsigned int uiSkipped = 0;
    std::vector<int> kLevels;
    std::vector<int> kOrder;
    bool bLevelsUsable = true;
    std::string kLine;
    while (std::getline(kFile, kLine))
    {
        if (kLine.empty() || kLine[0] == '#')
        {
            continue;
        }
        if (kLine.compare(0, 8, "@Levels:") == 0)
        {
            bool bRemoved = false;
            kLevels = ParseInts(kLine.substr(8), bRemoved);
            bLevelsUsable = !bRemoved;
            continue;
        }
        if (kLine.compare(0, 9, "@Reorder:") == 0)
        {
            bool bRemoved = false;
            kOrder = ParseInts(kLine.substr(9), bRemoved);
            continue;
        }
        const size_t uiSemicolon = kLine.find(';');
        if (uiSemicolon == std::string::npos)
        {
            continue;
        }
        ConformanceCase kCase;
        std::istringstream kClasses(kLine.substr(0, uiSemicolon));
        std::string kName;
        bool bSupported = bLevelsUsable;
        while (bSupported && kClasses >> kName)
        {
            const auto kFound = ClassNames().find(kName);
            if (kFound == ClassNames().end())
            {
                bSupported = false;
                break;
            }
            const Units& rkPool = kPools[kFound->second];
            kCase.kText.push_back(rkPool[kCase.kText.size() % rkPool.size()]);
            kCase.kClasses.push_back(kFound->second);
        }
        if (!bSupported || kCase.kText.size() != kLevels.size())
        {
            ++uiSkipped;
            continue;
        }
        const int iBits = std::stoi(kLine.substr(uiSemicolon + 1));
        kCase.bAuto = (iBits & 1) != 0;
        kCase.bLtR = (iBits & 2) != 0;
        kCase.bRtL = (iBits & 4) != 0;
        kCase.kLevels = kLevels;
        kCase.kOrder = kOrder;
        kCase.kSource = kLine;
        kSummary.Add(kCase);
    }

    std::printf("class sequences: %u checked in %u runs, %u skipped (explicit codes or BN)\n", kSummary.uiChecked,
                kSummary.uiRuns, uiSkipped);
    EXPECT_GT(kSummary.uiChecked, 10000u);
    EXPECT_EQ(0u, kSummary.uiFailed);
    for (const std::string& rkFailure : kSummary.kFirstFailures)
    {
        ADD_FAILURE() << rkFailure;
    }
}

// Unicode's character conformance data, limited to what this algorithm is
// meant to reproduce. A case is skipped when
// - a code point lies beyond U+FFFF or is not listed on its own in
//   UnicodeData.txt,
// - this classification puts a code point in another class than Unicode
//   does (this covers every explicit embedding, override and isolate code,
//   BN units and all scripts other than Latin, Hebrew and Arabic), or
// - it holds an opening bracket followed by its closing bracket: such pairs
//   are resolved by rule N0, which this algorithm does not have (it treats
//   brackets as plain neutrals).
// Almost all cases of the file test N0 or explicit codes, so few remain; the
// class-sequence data above carries most of the conformance checking.
TEST_F(BidiTest, UnicodeCharacterConformance)
{
    std::ifstream kFile(UnicodeDataFile("BidiCharacterTest.txt"));
    std::ifstream kData(UnicodeDataFile("UnicodeData.txt"));
    std::ifstream kBrackets(UnicodeDataFile("BidiBrackets.txt"));
    if (!kFile || !kData || !kBrackets)
    {
        GTEST_SKIP() << "BidiCharacterTest.txt, UnicodeData.txt or BidiBrackets.txt is not installed";
    }

    std::map<unsigned long, std::string> kUnicodeClass;
    std::string kLine;
    while (std::getline(kData, kLine))
    {
        const std::vector<std::string> kFields = SplitFields(kLine);
        if (kFields.size() > 4 && kFields[1].find(", First>") == std::string::npos &&
            kFields[1].find(", Last>") == std::string::npos)
        {
            kUnicodeClass[std::stoul(kFields[0], nullptr, 16)] = kFields[4];
        }
    }
    std::map<unsigned long, unsigned long> kClosingOf;
    while (std::getline(kBrackets, kLine))
    {
        kLine = kLine.substr(0, kLine.find('#'));
        unsigned long ulBracket = 0;
        unsigned long ulPair = 0;
        char cType = 0;
        if (std::sscanf(kLine.c_str(), "%lx ; %lx ; %c", &ulBracket, &ulPair, &cType) == 3 && cType == 'o')
        {
            kClosingOf[ulBracket] = ulPair;
        }
    }
    ASSERT_FALSE(kUnicodeClass.empty());
    ASSERT_FALSE(kClosingOf.empty());

    Summary kSummary;
    unsigned int uiSkipped = 0;
    while (std::getline(kFile, kLine))
    {
        if (kLine.empty() || kLine[0] == '#')
        {
            continue;
        }
        const std::vector<std::string> kFields = SplitFields(kLine);
        if (kFields.size() != 5)
        {
            continue;
        }
        std::vector<unsigned long> kCodePoints;
        std::istringstream kPoints(kFields[0]);
        std::string kPoint;
        while (kPoints >> kPoint)
        {
            kCodePoints.push_back(std::stoul(kPoint, nullptr, 16));
        }

        ConformanceCase kCase;
        bool bUsable = true;
        for (size_t i = 0; bUsable && i < kCodePoints.size(); ++i)
        {
            const unsigned long ulCp = kCodePoints[i];
            const auto kClass = kUnicodeClass.find(ulCp);
            if (ulCp > 0xFFFF || kClass == kUnicodeClass.end())
            {
                bUsable = false;
                break;
            }
            const int iOurs = GUIBidi::ClassFromChWS(static_cast<unsigned short>(ulCp));
            const auto kName = ClassNames().find(kClass->second);
            if (kName == ClassNames().end() || kName->second != iOurs)
            {
                bUsable = false;
                break;
            }
            const auto kClosing = kClosingOf.find(ulCp);
            if (kClosing != kClosingOf.end())
            {
                for (size_t j = i + 1; j < kCodePoints.size(); ++j)
                {
                    bUsable = bUsable && kCodePoints[j] != kClosing->second;
                }
            }
            kCase.kText.push_back(static_cast<unsigned short>(ulCp));
            kCase.kClasses.push_back(iOurs);
        }
        bool bRemoved = false;
        if (bUsable)
        {
            kCase.kLevels = ParseInts(kFields[3], bRemoved);
            kCase.kOrder = ParseInts(kFields[4], bRemoved);
        }
        if (!bUsable || kCase.kLevels.size() != kCase.kText.size())
        {
            ++uiSkipped;
            continue;
        }
        const int iDirection = std::stoi(kFields[1]);
        kCase.bLtR = (iDirection == 0);
        kCase.bRtL = (iDirection == 1);
        kCase.bAuto = (iDirection == 2);
        kCase.kSource = kFields[0] + ";" + kFields[1];
        kSummary.Add(kCase);
    }

    std::printf("character cases: %u checked in %u runs, %u skipped\n", kSummary.uiChecked, kSummary.uiRuns,
                uiSkipped);
    EXPECT_GT(kSummary.uiChecked, 0u);
    EXPECT_EQ(0u, kSummary.uiFailed);
    for (const std::string& rkFailure : kSummary.kFirstFailures)
    {
        ADD_FAILURE() << rkFailure;
    }
}
