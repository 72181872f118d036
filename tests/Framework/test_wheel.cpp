// Wheel entries and stream: ranges with fill-up, prefix and postfix; the
// order of sorted entries against an outside model (Python's sorted over the
// same rule); adding and deleting entries; copies; rebuilding; streams of
// every class version, round trips in every form, cut streams, refused
// versions and ranges, and the request counts they leave.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"

#include "GUIControlTestHelpers.h"
#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_wheel_support.h"

namespace
{

using namespace TestSupport;
// CE shortens the enum class name for the orientation values used below.
typedef CGUICommonEnums CE;

// Adds nothing to CWheelTestBase; the tests on entries are grouped under this name.
class WheelEntries : public CWheelTestBase
{
};

// Turns a UTF-8 std::string into the Zov_String the wheel's setters take, so the case tables can
// hold plain literals.
Zov_String WheelZ(const std::string& kText)
{
    return FromUTF8(kText.c_str());
}

TEST_F(WheelEntries, RangesFillUpAndSort)
{
    // One case per row. kEntries is the expected order of entry texts after AdaptWheel. iMinAfter
    // is the minimum read back afterwards: in {10, 5} it comes back as 5, and with a step of 0 it
    // stays 3.
    const struct
    {
        int iMin, iMax, iStep, iDigits;
        const char *pcFill, *pcPrefix, *pcPostfix;
        std::vector<std::string> kEntries;
        int iMinAfter;
    } akCases[] = {
        {-10, 10, 2, 0, "", "", "", {"10", "8", "6", "4", "2", "0", "-2", "-4", "-6", "-8", "-10"}, -10},
        {0, 9, 2, 0, "", "", "", {"8", "6", "4", "2", "0"}, 0},
        {0, 9, -2, 0, "", "", "", {"9", "7", "5", "3", "1"}, 0},
        {10, 5, 1, 0, "", "", "", {"5"}, 5},
        // Filled-up texts are framed; "05" is still shorter than 3 and stays whole.
        {5, 5, 1, 3, "0", "<", "h", {"<05h"}, 5},
        {5, 5, 1, 3, "000", "", "", {"005"}, 5},
        {5, 10, 5, 2, "0", "", "h", {"05h", "10"}, 5},
        {1, 3, 1, 0, "", "#", "h", {"3", "2", "1"}, 1},
        // A negative value is filled up like any text and then sorts as one.
        {-5, 5, 5, 3, "000", "", "", {"0-5", "005", "000"}, -5},
        // Values at the ends of the int range and a step past them.
        {INT_MIN, INT_MAX, INT_MAX, 0, "", "", "", {"2147483646", "-1", "-2147483648"}, INT_MIN},
        {3, 4, 0, 0, "", "", "", {"Empty Range"}, 3},
    };
    // Each case builds a fresh wheel, so no setting carries over from the case before.
    for (const auto& rkCase : akCases)
    {
        // The expected texts imply that the fill string goes once before the number and the result
        // is cut to its last iDigits characters when longer. Prefix and postfix frame only texts
        // that were filled up. For example, 5 with "000" and 3 digits gives "0005", kept as "005".
        // -5 gives "000-5", kept as "0-5". 10 with 2 digits needs no fill and stays a bare "10".
        CGUIWheel kWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
        kWheel.SetMinValue(rkCase.iMin);
        kWheel.SetMaxValue(rkCase.iMax);
        kWheel.SetStepSize(rkCase.iStep);
        kWheel.SetMinDigitNumber(rkCase.iDigits);
        kWheel.SetFillupString(WheelZ(rkCase.pcFill));
        kWheel.SetPrefixString(WheelZ(rkCase.pcPrefix));
        kWheel.SetPostfixString(WheelZ(rkCase.pcPostfix));
        // AdaptWheel builds the entries from the range settings made just above; the settings
        // alone leave the old entries.
        kWheel.AdaptWheel();
        // Worked case: INT_MIN to INT_MAX in steps of INT_MAX gives INT_MIN, then -1, then
        // 2147483646; one more step would pass INT_MAX, so there are three. They sort descending
        // as numbers.
        EXPECT_EQ(EntryTexts(kWheel), rkCase.kEntries) << rkCase.iMin << ".." << rkCase.iMax << " step " << rkCase.iStep;
        EXPECT_EQ(kWheel.GetMinValue(), rkCase.iMinAfter);
        // Even the "Empty Range" placeholder counts as a current entry, so the current text is
        // never empty here.
        EXPECT_NE(ToStd(kWheel.GetCurrentValue()), "") << "an entry is current";
    }
}

TEST_F(WheelEntries, RangesThatTheHeapCannotHoldAreRefusedAndLargeOnesAreMade)
{
    // The limit follows the free heap, which the wheel and the trace take
    // from themselves on the board: the line names a limit close to the one
    // read here, not always the same number.
    const long long llMost = CGUIWheel::MaxRangeEntries(false);
    const struct
    {
        int iMin, iMax, iStep;
    } akCases[] = {{INT_MIN, INT_MAX, 1}, {INT_MIN, INT_MAX, -1}, {-2000000000, 2000000000, 20}};
    for (const auto& rkCase : akCases)
    {
        // A capture per case, so LineWith finds this case's line and not an earlier one.
        CTraceCapture kTrace;
        CGUIWheel kWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
        kWheel.SetMinValue(rkCase.iMin);
        kWheel.SetMaxValue(rkCase.iMax);
        kWheel.SetStepSize(rkCase.iStep);
        kWheel.AdaptWheel();
        EXPECT_EQ(EntryTexts(kWheel), std::vector<std::string>{"Empty Range"});
        // Only the text up to "has more than " is fixed; the limit that follows depends on the
        // heap at that moment.
        const std::string kHead = "CGUIWheel::CreateNodesFromRange: the range from " + std::to_string(rkCase.iMin) +
                                  " to " + std::to_string(rkCase.iMax) + " in steps of " +
                                  std::to_string(rkCase.iStep) + " has more than ";
        const std::string kLine = kTrace.LineWith(kHead);
        ASSERT_FALSE(kLine.empty());
        // kRest begins with the named limit, so atoll below stops at the space before " entries.".
        const std::string kRest = kLine.substr(kLine.find(kHead) + kHead.size());
        EXPECT_NE(kRest.find(" entries."), std::string::npos) << kLine;
        const long long llNamed = std::atoll(kRest.c_str());
        // Tolerance of 1% of the limit plus one. For a limit of 1,000,000 the named value may lie
        // between 989,999 and 1,010,001.
        EXPECT_NEAR(static_cast<double>(llNamed), static_cast<double>(llMost), static_cast<double>(llMost) / 100.0 + 1.0)
            << kLine;
    }
    // An application's range that fits is made whole, however long: 20000
    // entries where the heap holds them (the board simulator's kernel heap,
    // once its scheduler runs, holds fewer).
    const long long llFits = std::min(20000LL, CGUIWheel::MaxRangeEntries(false) * 9 / 10);
    // Below 100 entries the test would say little about large ranges, so it stops there.
    ASSERT_GT(llFits, 100);
    CGUIWheel kWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
    kWheel.SetMinValue(1);
    kWheel.SetMaxValue(static_cast<int>(llFits));
    kWheel.SetStepSize(1);
    kWheel.AdaptWheel();
    // With step 1 from 1 to llFits there is one entry per value, and none is dropped.
    EXPECT_EQ(kWheel.GetNumberOfEntries(), static_cast<unsigned int>(llFits));
    // Numbers sort descending, so the first node holds the maximum and the last holds "1".
    EXPECT_EQ(ToStd(kWheel.GetNodes().GetBegin()->m_sNodeText), std::to_string(llFits));
    EXPECT_EQ(ToStd(kWheel.GetNodes().GetEnd()->m_sNodeText), "1");
    // Both forms of the limit are checked against each other: the form with false is never the
    // smaller one.
    EXPECT_GE(CGUIWheel::MaxRangeEntries(false), CGUIWheel::MaxRangeEntries(true));
}

/// Each list sorted by Python's sorted with functools.cmp_to_key over the
/// wheel's rule (one run for all lists), or nothing when python3 cannot run.
std::vector<std::vector<std::string>> PythonSorted(const std::vector<std::vector<std::string>>& kLists)
{
    // to_int accepts leading blanks or tabs, one optional sign and digits only, within 32 bits. A
    // sign alone or an empty text reads as 0. Anything else is a text. greater compares numbers as
    // numbers and texts as strings, and puts a text before any number. Both orders end up
    // descending. "12" against "3": greater("3", "12") is true, so "3" follows "12". Arguments
    // form lists split by "|", and each sorted list is printed and closed by "|".
    static const char* const pcScript = R"PY(
import functools, sys
def to_int(s):
    i = 0
    while i < len(s) and s[i] in ' \t':
        i += 1
    negative = i < len(s) and s[i] == '-'
    if i < len(s) and s[i] in '+-':
        i += 1
    j = i
    while j < len(s) and s[j] in '0123456789':
        j += 1
    if j != len(s):
        return None
    v = int(s[i:j]) if j > i else 0
    v = -v if negative else v
    return v if -2**31 <= v <= 2**31 - 1 else None
def greater(a, b):  # a > b: b belongs before a
    ia, ib = to_int(a), to_int(b)
    if ia is not None and ib is not None:
        return ib > ia
    if ia is None and ib is None:
        return b > a
    return ia is not None
def compare(a, b):
    return 1 if greater(a, b) else -1 if greater(b, a) else 0
lists = [[]]
for arg in sys.argv[1:]:
    if arg == '|':
        lists.append([])
    else:
        lists[-1].append(arg)
for texts in lists:
    for text in sorted(texts, key=functools.cmp_to_key(compare)):
        print(text)
    print('|')
)PY";
    // The process id keeps scripts of test runs running side by side from overwriting each other.
    const std::string kPath = "/tmp/ondrivel_wheel_sort_" + std::to_string(getpid()) + ".py";
    {
        // The inner scope closes the stream, so the whole script is on disk before python3 reads
        // it.
        std::ofstream kOut(kPath);
        kOut << pcScript;
    }
    // Every text is put in single quotes and the separator is quoted too, so the shell passes "|"
    // as an argument and not as a pipe. The texts built in the test hold only letters, digits, "+"
    // and "-".
    std::string kCommand = "python3 " + kPath;
    for (size_t i = 0; i < kLists.size(); ++i)
    {
        if (i > 0) kCommand += " '|'";
        for (const std::string& rkText : kLists[i]) kCommand += " '" + rkText + "'";
    }
    std::vector<std::vector<std::string>> kSorted;
    // If python3 is missing, popen may still return a pipe that reads nothing; the size check
    // below handles that case as well.
    FILE* pkPipe = popen(kCommand.c_str(), "r");
    if (pkPipe != nullptr)
    {
        std::vector<std::string> kList;
        // The generated texts are a few characters long, so each printed line fits in one fgets
        // call.
        char acLine[256];
        while (std::fgets(acLine, sizeof(acLine), pkPipe) != nullptr)
        {
            std::string kLine(acLine);
            // print ends every line with a newline, which is removed before the text is compared.
            if (!kLine.empty() && kLine.back() == '\n') kLine.pop_back();
            // Each "|" closes one list, so kSorted gets one list for each list passed in.
            if (kLine == "|")
            {
                kSorted.push_back(kList);
                kList.clear();
            }
            else
            {
                kList.push_back(kLine);
            }
        }
        pclose(pkPipe);
    }
    // The script is removed whether or not python3 ran.
    std::remove(kPath.c_str());
    // A count that differs from the input means the run failed or stopped part way; the empty
    // result tells the caller to skip.
    if (kSorted.size() != kLists.size()) kSorted.clear();
    return kSorted;
}

TEST_F(WheelEntries, SortedEntriesFollowTheOutsideModel)
{
    CGUIWheel kWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
    // Texts come first, descending ("b" before "a"), then numbers, descending (12 before 3).
    for (const char* pcText : {"b", "12", "a", "3"}) kWheel.AddEntry(WheelZ(pcText), true);
    EXPECT_EQ(EntryTexts(kWheel), (std::vector<std::string>{"b", "a", "12", "3"}));

    // Random lists of words, words with digits and integers (no two equal in
    // the order, which a quick sort may swap): the same order as the model.
    std::mt19937 kRandom(73);
    std::vector<std::vector<std::string>> kLists;
    for (int iRound = 0; iRound < 8; ++iRound)
    {
        std::vector<std::string> kTexts;
        std::vector<int> kNumbers;
        // Between 2 and 31 texts per list.
        const int iCount = 2 + static_cast<int>(kRandom() % 30);
        while (static_cast<int>(kTexts.size()) < iCount)
        {
            std::string kText;
            // Cases 0 and 1 make integers half the time. Case 2 makes lowercase words of one to
            // four letters. The default makes texts like "42q", which to_int refuses, so they sort
            // as texts.
            switch (kRandom() % 4)
            {
                case 0:
                case 1:
                {
                    // Values from -1000 to 1000. A value already drawn is skipped, so "+7" and "7"
                    // never meet as equal keys.
                    const int iValue = static_cast<int>(kRandom() % 2001) - 1000;
                    if (std::find(kNumbers.begin(), kNumbers.end(), iValue) != kNumbers.end()) continue;
                    kNumbers.push_back(iValue);
                    // One positive value in three gets a "+", which both the model and the wheel
                    // read as a number.
                    kText = (iValue > 0 && kRandom() % 3 == 0 ? "+" : "") + std::to_string(iValue);
                    break;
                }
                case 2:
                    for (unsigned int n = 1 + kRandom() % 4; n > 0; --n) kText += static_cast<char>('a' + kRandom() % 26);
                    break;
                default:
                    kText = std::to_string(kRandom() % 100) + static_cast<char>('a' + kRandom() % 26);
                    break;
            }
            // A text already in the list is dropped; the loop goes on until iCount distinct texts
            // are collected.
            if (std::find(kTexts.begin(), kTexts.end(), kText) == kTexts.end()) kTexts.push_back(kText);
        }
        kLists.push_back(kTexts);
    }
    // All eight lists go to one python3 run.
    const std::vector<std::vector<std::string>> kExpected = PythonSorted(kLists);
    if (kExpected.empty()) GTEST_SKIP() << "python3 is not available";
    for (size_t i = 0; i < kLists.size(); ++i)
    {
        CGUIWheel kRandomWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
        // Only the last entry of each list is added with true, and the order is read after that
        // call.
        for (size_t j = 0; j + 1 < kLists[i].size(); ++j) kRandomWheel.AddEntry(WheelZ(kLists[i][j]), false);
        kRandomWheel.AddEntry(WheelZ(kLists[i].back()), true);
        EXPECT_EQ(EntryTexts(kRandomWheel), kExpected[i]) << "list " << i;
    }
}

TEST_F(WheelEntries, TheCurrentEntryKeepsItsTextWhenEntriesComeAndGo)
{
    CGUIWheel kWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
    // Without the range, the wheel's entries come only from AddEntry and DeleteEntry.
    kWheel.SetUseRange(false);
    CNotificationCapture kCapture;
    kWheel.AddValueObserver(&kCapture);
    kWheel.AddEntry(WheelZ("20"), true);
    // Only one value notification is captured, in the form the capture writes it.
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"20@0,0"}) << "the first entry becomes current";
    for (const char* pcText : {"5", "30", "x", "10"}) kWheel.AddEntry(WheelZ(pcText), true);
    // "x" is a text and goes first; the numbers follow from 30 down to 5.
    EXPECT_EQ(EntryTexts(kWheel), (std::vector<std::string>{"x", "30", "20", "10", "5"}));
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "20");
    // The current entry keeps its text "20" while its index moves to 2 as entries are sorted in
    // around it.
    EXPECT_EQ(kWheel.GetCurrentIndex(), 2u);

    // SearchEntry gives the index of a matching text, or -1 when there is none.
    EXPECT_EQ(kWheel.SearchEntry(WheelZ("30")), 1);
    EXPECT_EQ(kWheel.SearchEntry(WheelZ("31")), -1);
    kWheel.SetMinDigitNumber(3);
    kWheel.SetFillupString(WheelZ("0"));
    EXPECT_EQ(kWheel.SearchEntry(WheelZ("x")), -1) << "searched as the normalised \"0x\"";
    // Reset so the deletes below match the texts as they are stored.
    kWheel.SetMinDigitNumber(0);

    // Deleting: an unknown text changes nothing; another entry keeps the
    // current one; the current entry hands over to the first.
    kWheel.DeleteEntry(WheelZ("nothing"));
    EXPECT_EQ(kWheel.GetNumberOfEntries(), 5u);
    // Deleting "x", which stood before "20", moves the current index from 2 to 1 while the text
    // stays the same.
    kWheel.DeleteEntry(WheelZ("x"));
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "20");
    EXPECT_EQ(kWheel.GetCurrentIndex(), 1u);
    // Deleting the current entry makes the first remaining entry, "30", current.
    kWheel.DeleteEntry(WheelZ("20"));
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "30");
    for (const char* pcText : {"30", "10", "5"}) kWheel.DeleteEntry(WheelZ(pcText));
    // Deleting the last entry leaves the "Empty Range" placeholder, which also becomes the current
    // value.
    EXPECT_EQ(EntryTexts(kWheel), std::vector<std::string>{"Empty Range"});
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "Empty Range");
    // kCapture is destroyed before kWheel, so it is taken off the wheel first.
    kWheel.RemoveValueObserver(&kCapture);
}

TEST_F(WheelEntries, ACopyHasTheSettingsButNoEntriesAndPlainColours)
{
    CGUIWheel kSource(nullptr, 0, 0, 300, 40, NO_HANDLE);
    kSource.SetEntriesColor(GUI_PROP_DEFAULT_COLOR);
    kSource.SetFocussedEntryColor(0xFF00FF00u);
    kSource.SetEntriesFont(FontID(FONT_ENTRIES));
    kSource.SetFocussedEntryFont(FontID(FONT_CURRENT));
    kSource.SetBackgroundImage(ImageID(IMAGE_BACKGROUND));
    kSource.SetCyclic(false);
    kSource.SetDefaultNodeSize(60, 0);
    // A new wheel starts with 11 entries from its default range.
    ASSERT_EQ(kSource.GetNumberOfEntries(), 11u);
    // Baseline count, so the test checks only what the copy adds and gives back.
    const int iFontRequests = Resources().GetFontRequestCount(FontID(FONT_ENTRIES));
    {
        // The copy constructor takes the settings but no entries. It turns the colour property
        // into the fixed colour the property holds.
        CGUIWheel kCopy(kSource);
        EXPECT_EQ(kCopy.GetNumberOfEntries(), 0u);
        EXPECT_EQ(kCopy.GetColorProperty(CGUIWheel::INDEX_COLOR_ENTRY).eType, CT_COLOR);
        EXPECT_EQ(kCopy.GetEntriesColor(), 0xFFADADADu) << "the property's colour, fixed";
        EXPECT_EQ(kCopy.GetFocussedEntryColor(), 0xFF00FF00u);
        EXPECT_FALSE(kCopy.IsCyclic());
        EXPECT_EQ(kCopy.GetDefaultNodeWidth(), 60.0f);
        EXPECT_EQ(kCopy.GetDefaultNodeHeight(), 1.0f) << "a size of 0 becomes 1";
        // The copy adds exactly one request for the entries' font and none for entries, since it
        // has none.
        EXPECT_EQ(Resources().GetFontRequestCount(FontID(FONT_ENTRIES)), iFontRequests + 1);
        // One request from the source and one from the copy.
        EXPECT_EQ(Resources().GetImageRequestCount(ImageID(IMAGE_BACKGROUND)), 2);

        // Assigned to a wheel with entries: the entries stay, the index
        // finds its entry in the own list.
        CGUIWheel kTarget(nullptr, 0, 0, 300, 40, NO_HANDLE);
        kTarget.SetUseRange(false);
        AddInOrder(kTarget, {"a", "b", "c"});
        // The source's current index becomes 2. Assignment keeps the target's own entries and
        // applies that index to them, so "c" becomes current.
        kSource.ScrollTo(2u);
        kTarget = kSource;
        EXPECT_EQ(EntryTexts(kTarget), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(ToStd(kTarget.GetCurrentValue()), "c");
    }
    // When the copy and the target leave scope, their font requests are given back; the count
    // returns to the baseline.
    EXPECT_EQ(Resources().GetFontRequestCount(FontID(FONT_ENTRIES)), iFontRequests);
}

TEST_F(WheelEntries, AFontOrDirectionChangeRebuildsAndReturnsToTheFocussedValue)
{
    CGUIWheel kWheel(nullptr, 0, 0, 300, 300, NO_HANDLE);
    // Builds the default range of 11 entries before scrolling.
    kWheel.AdaptWheel();
    kWheel.ScrollTo(WheelZ("4"));
    kWheel.AddEntry(WheelZ("extra"), true);
    ASSERT_EQ(ToStd(kWheel.GetCurrentValue()), "4");
    // A font change rebuilds the entries from the range. The added entry is lost, and the focussed
    // value becomes current again.
    kWheel.SetEntriesFont(FontID(FONT_ENTRIES));
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "0");
    EXPECT_EQ(kWheel.GetNumberOfEntries(), 11u) << "the added entry is gone";
    EXPECT_EQ(kWheel.GetCurrentScrollPosForCurrentDirection(), 50.0f);

    kWheel.ScrollTo(WheelZ("8"));
    // A change of direction rebuilds the same way: the current value goes back to "0", centred
    // along the new axis.
    kWheel.SetDirection(CE::OR_VERTICAL);
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "0");
    EXPECT_EQ(kWheel.GetCurrentScrollPosForCurrentDirection(), 10.0f) << "centred along y (entries 20 high)";
    // Entry "0" (index 5) centred at y 150; nothing is left shifted along x.
    for (CGUIWheel::Iterator it = kWheel.GetNodes().GetBegin(); it.GetNode() != nullptr; ++it)
    {
        EXPECT_EQ(it->m_pkGUIText->GetRelXPos(), 0.0f);
    }
    // Centre 300 / 2 = 150, minus half of the 20-pixel entry height, gives a top of 140.
    EXPECT_EQ(EntryPositions(kWheel)[5], 140.0f);

    // The focussed value being current already still leaves the wheel centred.
    kWheel.SetFocussedValue(WheelZ("10"));
    kWheel.ScrollTo(WheelZ("10"));
    // A drag of 7 along y moves the scroll position from 10 to 17, off centre.
    kWheel.DoDrag(0, 7, 0, 0);
    ASSERT_EQ(kWheel.GetCurrentScrollPosForCurrentDirection(), 17.0f);
    // The rebuild centres again even though "10" was already current: back to 10, with entry "10"
    // (index 0) at 140.
    kWheel.SetEntriesFont(FontID(FONT_CURRENT));
    EXPECT_EQ(ToStd(kWheel.GetCurrentValue()), "10");
    EXPECT_EQ(kWheel.GetCurrentScrollPosForCurrentDirection(), 10.0f);
    EXPECT_EQ(EntryPositions(kWheel)[0], 140.0f);
}

// --- streams ---------------------------------------------------------------------------------

class WheelStream : public CWheelTestBase
{
};

/// The fields of a wheel stream, written as a class version writes them.
struct WheelFixture_t
{
    // No default, so every fixture names its version, as in WheelFixture_t{v}.
    unsigned int uiVersion;
    // The default range gives 2, 4 and 6; the focussed "4" is among them only while no fill-up
    // applies.
    int iMin = 2, iMax = 6, iStep = 2;
    std::string kFocussed = "4";
};

// Writes the stream through the same writer the wheel uses, so each branch on v matches what that
// class version holds.
std::string WheelXML(const WheelFixture_t& rk)
{
    const unsigned int v = rk.uiVersion;
    return WriteStream(XMLForm(), [&] {
        CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
        w.WriteCommentTag("GUIWheel");
        w.WriteInt(-49, "ControlClassID");
        w.WriteInt(static_cast<int>(v), "ClassVersion");
        // The base fields come from a real CGUIObject: width 300 and handle 12, which the tests
        // read back.
        CGUIObject kBase(nullptr, 4, 5, 300, 40, static_cast<ObjectHandle_t>(12));
        kBase.WriteToStream(false);
        // From version 3 on, the wheel's own fields sit in an inner GUIWheel tag.
        if (v > 2) w.WriteCommentTag("GUIWheel");
        // Version 0 has no fields of its own, only the base object.
        if (v != 0)
        {
            w.WriteInt(5, "BackgroundImageID");
            if (v > 4) CGUINinePatch(1, 2, 3, 4).WriteToStream();
            // Versions before 4 name the field "WheelDirection"; later ones name it "Orientation".
            w.WriteUInt(1, v < 4 ? "WheelDirection" : "Orientation");
            w.WriteInt(CGUIEasing::EASE_OUT_QUAD, "EasingType");
            w.WriteInt(900, "EasingDuration");
            if (v > 6) w.WriteBool(true, "AnimatedUpdate");
            w.WriteInt(1, "EntriesFontID");
            ColorValue_t kProperty;
            kProperty.eType = CT_PROPERTY;
            kProperty.iProperty = GUI_PROP_DEFAULT_COLOR;
            // Before version 6 the colour is a fixed hex value. From 6 it is a colour value, here
            // a property.
            if (v < 6) w.WriteHex(0xFF112233u, "EntriesFontColor");
            else w.WriteColor(kProperty, "EntriesFontColor");
            w.WriteInt(2, "FocussedEntryFontID");
            w.WriteHex(0xFF445566u, "FocussedEntryFontColor");
            w.WriteFloat(80, "EntryWidth");
            w.WriteFloat(30, "EntryHeight");
            w.WriteString(FromUTF8(rk.kFocussed.c_str()), "FocussedValue");
            w.WriteBool(false, "Cyclic");
            w.WriteBool(true, "UseRange");
            w.WriteInt(rk.iMin, "MinValue");
            w.WriteInt(rk.iMax, "MaxValue");
            w.WriteInt(rk.iStep, "StepSize");
            // Fill-up, prefix and postfix fields exist only from version 2.
            if (v > 1)
            {
                w.WriteInt(3, "MinimalNumberOfDigits");
                w.WriteString(FromUTF8("0"), "FillUpString");
                w.WriteString(FromUTF8(""), "PrefixString");
                w.WriteString(FromUTF8("h"), "PostfixString");
                w.WriteBool(false, "FillUpFromBeginOfText");
            }
        }
        if (v > 2) w.WriteCommentTag("/GUIWheel");
        w.WriteCommentTag("/GUIWheel");
    });
}

TEST_F(WheelStream, EveryClassVersionReadsItsFields)
{
    for (unsigned int v = 0; v <= 7; ++v)
    {
        SCOPED_TRACE("version " + std::to_string(v));
        // {v} leaves the range, step and focussed value at the fixture defaults.
        std::unique_ptr<CGUIWheel> pkWheel = ReadXML(WheelXML({v}), &LoadControl<CGUIWheel>);
        ASSERT_TRUE(pkWheel);
        EXPECT_EQ(pkWheel->GetWidth(), 300.0f);
        EXPECT_EQ(static_cast<int>(pkWheel->GetID()), 12);
        if (v == 0)
        {
            EXPECT_EQ(pkWheel->GetNumberOfEntries(), 11u) << "the default range";
            EXPECT_EQ(ToStd(pkWheel->GetCurrentValue()), "0");
            EXPECT_EQ(pkWheel->GetDirection(), CE::OR_HORIZONTAL);
            // Version 0 never reads a font ID, so font 1 is never requested.
            EXPECT_EQ(RequestCounts().find("font 1"), std::string::npos);
            continue;
        }
        EXPECT_EQ(pkWheel->GetBackgroundImage(), ImageID(5));
        // The nine-patch is read only from version 5; older versions leave all sides at 0.
        EXPECT_EQ(pkWheel->GetNinePatch().GetTop(), v > 4 ? 1u : 0u);
        EXPECT_EQ(pkWheel->GetNinePatch().GetRight(), v > 4 ? 4u : 0u);
        EXPECT_EQ(pkWheel->GetDirection(), CE::OR_VERTICAL);
        EXPECT_EQ(pkWheel->GetEasingTypeNormal(), CGUIEasing::EASE_OUT_QUAD);
        EXPECT_EQ(pkWheel->GetEasingDurationNormal(), 900.0f);
        EXPECT_EQ(pkWheel->GetAnimatedUpdate(), v > 6);
        EXPECT_EQ(pkWheel->GetEntriesFont(), FontID(1));
        EXPECT_EQ(pkWheel->GetFocussedEntryFont(), FontID(2));
        EXPECT_EQ(pkWheel->GetColorProperty(CGUIWheel::INDEX_COLOR_ENTRY).eType, v < 6 ? CT_COLOR : CT_PROPERTY);
        EXPECT_EQ(pkWheel->GetEntriesColor(), v < 6 ? 0xFF112233u : 0xFFADADADu);
        EXPECT_EQ(pkWheel->GetFocussedEntryColor(), 0xFF445566u);
        EXPECT_EQ(pkWheel->GetDefaultNodeHeight(), 30.0f);
        EXPECT_FALSE(pkWheel->IsCyclic());
        EXPECT_EQ(ToStd(pkWheel->GetFocussedValue()), "4");
        // Versions 0 and 1 carry no FillUpFromBeginOfText field and read back true. Later versions
        // read the written false.
        EXPECT_EQ(pkWheel->GetFillFromBegin(), v < 2);
        if (v < 2)
        {
            EXPECT_EQ(EntryTexts(*pkWheel), (std::vector<std::string>{"6", "4", "2"}));
            EXPECT_EQ(ToStd(pkWheel->GetCurrentValue()), "4");
        }
        else
        {
            // With 3 digits and fill "0", 6 becomes "06", still shorter than 3 so kept whole, then
            // framed as "06h".
            EXPECT_EQ(EntryTexts(*pkWheel), (std::vector<std::string>{"06h", "04h", "02h"}));
            EXPECT_EQ(ToStd(pkWheel->GetCurrentValue()), "06h") << "no entry \"4\": the first stays";
        }
        // Requests are counted, not just whether a request was made: each entry that uses a font
        // holds one.
        EXPECT_EQ(Resources().GetFontRequestCount(FontID(1)), 3) << "the wheel and the two other entries";
        EXPECT_EQ(Resources().GetFontRequestCount(FontID(2)), 2) << "the wheel and the current entry";
        if (v == 5)
        {
            // Written again: version 7 with "Orientation" and colour values.
            const std::string kWritten = WriteXML(*pkWheel);
            EXPECT_NE(kWritten.find("<ClassVersion>7</ClassVersion>"), std::string::npos);
            EXPECT_NE(kWritten.find("<Orientation>1</Orientation>"), std::string::npos);
            EXPECT_EQ(kWritten.find("WheelDirection"), std::string::npos);
            // The fixed colour read from version 5 is written back as a colour value in hex.
            EXPECT_NE(kWritten.find("<EntriesFontColor>0xff112233</EntriesFontColor>"), std::string::npos)
                << kWritten;
            EXPECT_NE(kWritten.find("<AnimatedUpdate>false</AnimatedUpdate>"), std::string::npos);
        }
    }
}

TEST_F(WheelStream, RoundTripsInEveryForm)
{
    CGUIWheel kWheel(nullptr, 3, 4, 200, 120, static_cast<ObjectHandle_t>(9));
    kWheel.SetBackgroundImage(ImageID(IMAGE_BACKGROUND));
    kWheel.SetNinePatch(CGUINinePatch(4, 3, 2, 1));
    // 640.9 is stored as whole milliseconds, so 640 comes back after the round trip.
    kWheel.SetEasingNormal(CGUIEasing::EASE_OUT_BACK, 640.9f);
    kWheel.SetAnimatedUpdate(true);
    kWheel.SetEntriesFont(FontID(FONT_ENTRIES));
    kWheel.SetFocussedEntryFont(FontID(FONT_CURRENT));
    kWheel.SetEntriesColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
    kWheel.SetFocussedEntryColor(0u);
    kWheel.SetDefaultNodeSize(90, 24);
    kWheel.SetFocussedValue(FromUTF8("-6"));
    kWheel.SetCyclic(false);
    kWheel.SetMinValue(-9);
    kWheel.SetMaxValue(9);
    // A step of -3 from 9 gives 9, 6, 3, 0, -3, -6, -9.
    kWheel.SetStepSize(-3);
    // With 2 digits, 9 becomes "09", which is framed with "m" and the two-byte UTF-8 postfix. "-3"
    // already has 2 characters and stays bare.
    kWheel.SetMinDigitNumber(2);
    kWheel.SetFillupString(FromUTF8("0"));
    kWheel.SetPrefixString(FromUTF8("m"));
    kWheel.SetPostfixString(FromUTF8("\xC2\xB0"));
    kWheel.SetFillFromBegin(false);
    kWheel.SetDirection(CE::OR_VERTICAL);
    // a is the source wheel; b is the wheel read back in each stream form.
    RoundTripAllForms(kWheel, [](const CGUIWheel& a, CGUIWheel& b) {
        EXPECT_EQ(b.GetBackgroundImage(), a.GetBackgroundImage());
        EXPECT_EQ(b.GetNinePatch().GetBottom(), 3u);
        EXPECT_EQ(b.GetDirection(), CE::OR_VERTICAL);
        EXPECT_EQ(b.GetEasingTypeNormal(), CGUIEasing::EASE_OUT_BACK);
        EXPECT_EQ(b.GetEasingDurationNormal(), 640.0f) << "whole milliseconds";
        EXPECT_TRUE(b.GetAnimatedUpdate());
        EXPECT_EQ(b.GetEntriesFont(), a.GetEntriesFont());
        EXPECT_EQ(b.GetFocussedEntryFont(), a.GetFocussedEntryFont());
        EXPECT_EQ(b.GetColorProperty(CGUIWheel::INDEX_COLOR_ENTRY).eType, CT_PROPERTY);
        EXPECT_EQ(b.GetColorProperty(CGUIWheel::INDEX_COLOR_ENTRY).iProperty, GUI_PROP_DEFAULT_PRESSED_COLOR);
        // The focussed colour, set as a plain 0, stays a fixed colour.
        EXPECT_EQ(b.GetColorProperty(CGUIWheel::INDEX_COLOR_FOCUSSEDENTRY).eType, CT_COLOR);
        EXPECT_EQ(b.GetFocussedEntryColor(), 0u);
        EXPECT_EQ(b.GetDefaultNodeWidth(), 90.0f);
        EXPECT_FALSE(b.GetFillFromBegin());
        EXPECT_EQ(EntryTexts(b), EntryTexts(a));
        // The focussed "-6" is an entry, so it becomes current after reading.
        EXPECT_EQ(ToStd(b.GetCurrentValue()), "-6");
    });
    // Framed texts are not numbers and sort first, descending; the bare numbers follow,
    // descending.
    EXPECT_EQ(EntryTexts(kWheel), (std::vector<std::string>{"m09\xC2\xB0", "m06\xC2\xB0", "m03\xC2\xB0",
                                                            "m00\xC2\xB0", "-3", "-6", "-9"}))
        << "filled-up texts first (descending), then the numbers long enough to stay bare";
}

TEST_F(WheelStream, RefusedVersionsAndRangesChangeNoCount)
{
    CGUIWheel kWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
    kWheel.SetEntriesFont(FontID(FONT_ENTRIES));
    kWheel.SetBackgroundImage(ImageID(IMAGE_BACKGROUND));
    // Version 8 is one above the newest version the class reads, 7.
    ExpectVersionRefused(WithClassVersion(WriteXML(kWheel), 8), &LoadControl<CGUIWheel>,
                         VersionRefusedTrace("GUIWheel", 7, 8));

    // A range of billions of entries from a few bytes of a file.
    WheelFixture_t kHuge{7};
    kHuge.iMin = INT_MIN;
    kHuge.iMax = INT_MAX;
    kHuge.iStep = 1;
    CTraceCapture kTrace;
    const std::string kBefore = RequestCounts();
    // On reading, the trace names MaxRangeEntries(true) as the limit.
    EXPECT_THROW(ReadXML(WheelXML(kHuge), &LoadControl<CGUIWheel>), CGUIStreamingException);
    EXPECT_TRUE(kTrace.Contains("CGUIWheel::ReadFromStream: the range from -2147483648 to 2147483647 in steps of 1 "
                                "has more than " +
                                std::to_string(CGUIWheel::MaxRangeEntries(true)) + " entries."));
    // The refusal comes before any font or image is requested.
    EXPECT_EQ(RequestCounts(), kBefore);

    // An unknown colour property is refused before anything changes.
    std::string kXML = WheelXML({7});
    // In a version 7 stream, this is the tag written for the entries' colour property; the ASSERT
    // makes sure it is there before it is replaced.
    const std::string kTag = "<EntriesFontColor>-13</EntriesFontColor>";
    ASSERT_NE(kXML.find(kTag), std::string::npos);
    kXML.replace(kXML.find(kTag), kTag.size(), "<EntriesFontColor>-500</EntriesFontColor>");
    EXPECT_THROW(ReadXML(kXML, &LoadControl<CGUIWheel>), CGUIException);
    EXPECT_EQ(RequestCounts(), kBefore);

    // Cuts the written stream after each element and reads every cut stream.
    CutObjectAfterEveryElement(kWheel);
}

TEST_F(WheelStream, ReadingAgainGivesBackWhatWasHeld)
{
    CGUIWheel kWheel(nullptr, 0, 0, 300, 40, NO_HANDLE);
    kWheel.SetEntriesFont(FontID(FONT_ENTRIES));
    kWheel.SetFocussedEntryFont(FontID(FONT_CURRENT));
    kWheel.SetBackgroundImage(ImageID(IMAGE_BACKGROUND));
    // WriteToStream(false) writes the wheel's own fields only, which ReadFromStream reads into the
    // same wheel.
    const std::string kOwnFields = WriteStream(XMLForm(), [&] { kWheel.WriteToStream(false); });

    // Version 7 again: the same requests, once each (plus the entries' texts).
    ReadXML(kOwnFields, [&] {
        // Reading into a wheel that already holds the font and image gives back the old requests,
        // so the counts below stay at one per holder.
        kWheel.ReadFromStream();
        return true;
    });
    EXPECT_EQ(Resources().GetImageRequestCount(ImageID(IMAGE_BACKGROUND)), 1);
    EXPECT_EQ(Resources().GetFontRequestCount(FontID(FONT_CURRENT)), 2) << "the wheel and the current entry";

    // Version 0 carries no fields: nothing stays held, and nothing is given
    // back twice when the wheel goes.
    ReadXML(WithClassVersion(kOwnFields, 0), [&] {
        // Version 0 resets the fonts and the image to the dummy IDs and gives back what was held,
        // so the wheel's destruction has nothing left to give back.
        kWheel.ReadFromStream();
        return true;
    });
    EXPECT_EQ(kWheel.GetEntriesFont(), DUMMY_FONT);
    EXPECT_EQ(kWheel.GetFocussedEntryFont(), DUMMY_FONT);
    EXPECT_EQ(kWheel.GetBackgroundImage(), DUMMY_IMAGE);
    EXPECT_NO_RESOURCE_REQUESTS();
}

} // namespace
