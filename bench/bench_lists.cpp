// The list box with 1,000 items of 180 x 20 in a list of 200 x 300 (rows,
// one item a row, so the vertical bar shows from the 16th item on), on the
// recording graphics wrapper and the fixed-metric font wrapper of the tests
// (nothing is drawn: the figures are of the list's own work).
//
//   fill_arranging_each  1,000 items added, each with AddItem(item, true):
//                        the items are arranged after every one
//   fill_arranging_once  the same with AddItem(item, false) and one
//                        AdjustArrangement at the end
//   substring_search     one FindItemBySubstring over the 1,000 texts, as the
//                        combo box runs it for every typed character (the
//                        prefixes of ", 81#" in turn: no text starts with
//                        them, so every search looks at every text)
//
// Fill rows: one iteration is one whole fill of a new list (its deletion is
// not timed). Counters per fill: "passes", the arrangement passes (item 0 is
// placed once in each); "placements", the items placed by them. Search row:
// one iteration is one search; "items/s", the texts looked at per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUITestWrappers.h"
#include "ZovStringText.h"

namespace
{

const int ciItems = 1000;

/// An item that counts how often the arrangement places it.
class CCountingItem : public CGUIListItem
{
public:
    CCountingItem(int iIndex, unsigned long long* pullPasses, unsigned long long* pullPlacements)
        : CGUIListItem(nullptr, 0.0f, 0.0f, 180.0f, 20.0f, TestSupport::FromUTF8(Text(iIndex).c_str()), false, 0.0f,
                       0.0f, DUMMY_IMAGE, NO_HANDLE),
          m_bFirst(iIndex == 0), m_pullPasses(pullPasses), m_pullPlacements(pullPlacements)
    {
    }
    void SetRelXPos(const float& vX) override
    {
        ++*m_pullPlacements;
        if (m_bFirst) ++*m_pullPasses;
        CGUIListItem::SetRelXPos(vX);
    }
    /// "Entry <n>, <n * 7919 mod 1000>": the texts share their words and differ in their numbers.
    static std::string Text(int iIndex)
    {
        return "Entry " + std::to_string(iIndex) + ", " + std::to_string(iIndex * 7919 % 1000);
    }

private:
    bool m_bFirst;
    unsigned long long* m_pullPasses;
    unsigned long long* m_pullPlacements;
};

struct CListBench
{
    TestSupport::CGUITestScope<> m_kScope;
    unsigned long long m_ullPasses = 0;
    unsigned long long m_ullPlacements = 0;

    CListBench() { m_kScope.Gfx().m_bRecord = false; }
    std::unique_ptr<CGUIListBox> NewList()
    {
        return std::unique_ptr<CGUIListBox>(
            new CGUIListBox(nullptr, 0, 0, 200, 300, CGUIListBox::VER_EXT, false, static_cast<ObjectHandle_t>(1)));
    }
    std::vector<CCountingItem*> NewItems()
    {
        std::vector<CCountingItem*> kItems;
        for (int i = 0; i < ciItems; ++i) kItems.push_back(new CCountingItem(i, &m_ullPasses, &m_ullPlacements));
        return kItems;
    }
};

void Fill(benchmark::State& rkState, bool bArrangeEach)
{
    CListBench kBench;
    double dFills = 0.0;
    unsigned long long ullPasses = 0, ullPlacements = 0;
    for (auto _ : rkState)
    {
        rkState.PauseTiming();
        std::unique_ptr<CGUIListBox> pkList = kBench.NewList();
        std::vector<CCountingItem*> kItems = kBench.NewItems();
        kBench.m_ullPasses = 0;
        kBench.m_ullPlacements = 0;
        rkState.ResumeTiming();
        for (CCountingItem* pkItem : kItems) pkList->AddItem(pkItem, bArrangeEach);
        if (!bArrangeEach) pkList->AdjustArrangement();
        rkState.PauseTiming();
        ullPasses += kBench.m_ullPasses;
        ullPlacements += kBench.m_ullPlacements;
        dFills += 1.0;
        if (pkList->GetItemCount() != static_cast<unsigned int>(ciItems) || pkList->GetItem(ciItems - 1)->GetRelYPos() !=
                                                                                 20.0f * (ciItems - 1))
        {
            rkState.SkipWithError("the list was not filled in rows");
        }
        pkList.reset();
        rkState.ResumeTiming();
    }
    if (dFills > 0.0)
    {
        rkState.counters["passes"] = static_cast<double>(ullPasses) / dFills;
        rkState.counters["placements"] = static_cast<double>(ullPlacements) / dFills;
    }
}

void BM_FillArrangingEach(benchmark::State& rkState)
{
    Fill(rkState, true);
}

void BM_FillArrangingOnce(benchmark::State& rkState)
{
    Fill(rkState, false);
}

void BM_SubstringSearch(benchmark::State& rkState)
{
    CListBench kBench;
    std::unique_ptr<CGUIListBox> pkList = kBench.NewList();
    for (CCountingItem* pkItem : kBench.NewItems()) pkList->AddItem(pkItem, false);
    pkList->AdjustArrangement();
    // Typed one character after the other: each prefix is one search.
    const std::string kTyped = ", " + std::to_string(999 * 7919 % 1000) + "#";
    std::vector<Zov_String> kPrefixes;
    for (size_t i = 1; i <= kTyped.size(); ++i) kPrefixes.push_back(TestSupport::FromUTF8(kTyped.substr(0, i).c_str()));
    size_t tNext = 0;
    int iFound = 0;
    for (auto _ : rkState)
    {
        iFound += pkList->FindItemBySubstring(kPrefixes[tNext]);
        tNext = (tNext + 1) % kPrefixes.size();
    }
    benchmark::DoNotOptimize(iFound);
    rkState.counters["items/s"] =
        benchmark::Counter(static_cast<double>(ciItems), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_FillArrangingEach)->Name("fill_arranging_each")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillArrangingOnce)->Name("fill_arranging_once")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubstringSearch)->Name("substring_search")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
