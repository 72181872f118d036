#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <random>
#include <vector>

#include "Zov_TList.h"
#include "Zov_TListDoubleLinked.h"

namespace {

// Exposes the register of safe iterators.
template <class T>
class ProbeList : public Zov_TListDoubleLinked<T> {
 public:
  Zov_UInt RegisterSize() const { return this->m_uiIterRegisterSize; }
  Zov_UInt RegisterCount() const { return this->m_uiIterRegisterCnt; }
};

// Walks the list both ways and checks that the links agree with each other
// and with the quantity.
template <class T>
std::vector<T> Contents(const Zov_TListDoubleLinked<T>& rkList) {
  std::vector<T> kForward;
  for (Zov_TIterator<T> it = rkList.GetBegin(); it.IsInsideList(); ++it) kForward.push_back(*it);
  std::vector<T> kBackward;
  for (Zov_TIterator<T> it = rkList.GetEnd(); it.IsInsideList(); --it) kBackward.push_back(*it);
  std::reverse(kBackward.begin(), kBackward.end());
  EXPECT_EQ(kForward, kBackward) << "forward and backward links disagree";
  EXPECT_EQ(rkList.GetQuantity(), kForward.size());
  EXPECT_EQ(rkList.IsEmpty(), kForward.empty());
  EXPECT_EQ(rkList.Empty(), kForward.empty());
  return kForward;
}

template <class T>
void ListFill(Zov_TListDoubleLinked<T>& rkList, std::initializer_list<T> kValues) {
  for (const T& v : kValues) rkList.AddAtEnd(v);
}

// Value of dereferencing, or -1 when the dereference throws the integer 0.
int Deref(const Zov_TIterator<int>& rkIter) {
  try {
    return *rkIter;
  } catch (int iThrown) {
    EXPECT_EQ(iThrown, 0);
    return -1;
  }
}

}  // namespace

TEST(ZovListDoubleLinked, AddingRemovingAndQueries) {
  Zov_TListDoubleLinked<int> kFront;
  kFront.Add(1);
  kFront.Add(2);
  kFront.Add(3);
  EXPECT_EQ(Contents(kFront), (std::vector<int>{3, 2, 1}));

  Zov_TListDoubleLinked<int> kList;
  ListFill(kList, {1, 2, 3});
  EXPECT_EQ(Contents(kList), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(kList.AddUniqueAtEnd(2));
  EXPECT_FALSE(kList.AddUnique(3));
  EXPECT_TRUE(kList.AddUniqueAtEnd(4));
  EXPECT_TRUE(kList.AddUnique(0));
  EXPECT_EQ(Contents(kList), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(kList.Contains(4));
  EXPECT_FALSE(kList.Contains(9));

  // Insertion beside an iterator; without node it goes to the front / end.
  Zov_TIterator<int> kAt = kList.GetBegin();
  ++kAt;  // on 1
  kList.AddBefore(10, kAt);
  kList.AddAfter(11, kAt);
  Zov_TIterator<int> kNone;
  kList.AddBefore(12, kNone);
  kList.AddAfter(13, kNone);
  EXPECT_EQ(Contents(kList), (std::vector<int>{12, 0, 10, 1, 11, 2, 3, 4, 13}));

  // Remove by value takes the first equal element from the front.
  kList.AddAtEnd(1);
  EXPECT_TRUE(kList.Remove(1));
  EXPECT_FALSE(kList.Remove(99));
  EXPECT_EQ(Contents(kList), (std::vector<int>{12, 0, 10, 11, 2, 3, 4, 13, 1}));

  int iValue = -1;
  EXPECT_TRUE(kList.RemoveFront(iValue));
  EXPECT_EQ(iValue, 12);
  EXPECT_TRUE(kList.RemoveEnd(iValue));
  EXPECT_EQ(iValue, 1);
  EXPECT_FALSE(kList.Remove(static_cast<ListNode<int>*>(nullptr)));
  EXPECT_TRUE(kList.Remove(kList.GetEnd().GetNode()));
  EXPECT_EQ(Contents(kList), (std::vector<int>{0, 10, 11, 2, 3, 4}));

  // The last element out leaves front and last null.
  Zov_TListDoubleLinked<int> kOne;
  kOne.AddAtEnd(5);
  EXPECT_TRUE(kOne.RemoveEnd(iValue));
  EXPECT_EQ(iValue, 5);
  EXPECT_EQ(kOne.GetBegin().GetNode(), nullptr);
  EXPECT_EQ(kOne.GetEnd().GetNode(), nullptr);
  EXPECT_TRUE(Contents(kOne).empty());
  EXPECT_FALSE(kOne.RemoveFront(iValue));
  EXPECT_FALSE(kOne.RemoveEnd(iValue));
  kOne.Add(6);  // a list emptied from the end is usable again
  EXPECT_EQ(Contents(kOne), (std::vector<int>{6}));
}

TEST(ZovListDoubleLinked, CopiesTheElementsButNotTheIterators) {
  ProbeList<int> kSource;
  ListFill<int>(kSource, {1, 2, 3});
  Zov_TSafeIterator<int> kIter = kSource.GetBeginSafe();

  Zov_TListDoubleLinked<int> kCopy(kSource);
  EXPECT_EQ(Contents(kCopy), (std::vector<int>{1, 2, 3}));
  ProbeList<int> kAssigned;
  ListFill<int>(kAssigned, {9});
  Zov_TSafeIterator<int> kOnAssigned = kAssigned.GetBeginSafe();
  static_cast<Zov_TListDoubleLinked<int>&>(kAssigned) = kSource;
  ProbeList<int>& rkSelf = kAssigned;
  kAssigned = rkSelf;  // self-assignment keeps the content
  EXPECT_EQ(Contents(kAssigned), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(kSource.RegisterCount(), 1u);
  EXPECT_EQ(kAssigned.RegisterCount(), 1u);
  // The target's own iterator was reset by the assignment.
  EXPECT_FALSE(kOnAssigned.IsInsideList());

  // The copies are independent.
  kCopy.RemoveAll();
  EXPECT_EQ(*kIter, 1);
  EXPECT_EQ(Contents(kSource), (std::vector<int>{1, 2, 3}));
}

TEST(ZovListDoubleLinked, PlainIteratorWithoutNodeThrowsZero) {
  Zov_TListDoubleLinked<int> kList;
  Zov_TIterator<int> kIter = kList.GetBegin();
  EXPECT_FALSE(kIter.IsInsideList());
  try {
    (void)*kIter;
    ADD_FAILURE() << "no exception";
  } catch (int iThrown) {
    EXPECT_EQ(iThrown, 0);
  }
  ++kIter;  // nothing happens without node
  --kIter;
  EXPECT_EQ(kIter.GetNode(), nullptr);
}

// The pattern of a notification pass: every entry's handler may remove
// itself or others and add entries, and the walk goes on correctly.
TEST(ZovListDoubleLinked, SafeWalkToleratesChangesFromInsideTheWalk) {
  ProbeList<int> kList;
  ListFill<int>(kList, {1, 2, 3, 4, 5});
  std::vector<int> kVisited;
  {
    Zov_TSafeIterator<int> it = kList.GetBeginSafe();
    EXPECT_EQ(kList.RegisterCount(), 1u);
    while (it.IsInsideList()) {
      const int v = *it;
      kVisited.push_back(v);
      if (v == 2) {
        EXPECT_TRUE(kList.Remove(it));  // the current entry
      }
      if (v == 3) {
        kList.Remove(4);     // the saved next entry, from elsewhere
        kList.AddAtEnd(6);   // notified in the same pass
        kList.Remove(1);     // already visited
      }
      if (v == 5) kList.Add(0);  // behind the walk: not visited
      ++it;
    }
  }
  EXPECT_EQ(kList.RegisterCount(), 0u);
  EXPECT_EQ(kVisited, (std::vector<int>{1, 2, 3, 5, 6}));
  EXPECT_EQ(Contents(kList), (std::vector<int>{0, 3, 5, 6}));
}

TEST(ZovListDoubleLinked, SafeIteratorStandsInTheGapOfItsRemovedNode) {
  Zov_TListDoubleLinked<int> kList;
  ListFill(kList, {1, 2, 3});
  Zov_TSafeIterator<int> it = kList.GetBeginSafe();
  ++it;  // on 2
  ASSERT_EQ(*it, 2);
  EXPECT_TRUE(kList.Remove(2));
  EXPECT_EQ(it.GetNode(), nullptr);
  EXPECT_FALSE(it.IsInsideList());  // in a gap with a predecessor
  EXPECT_EQ(Deref(it), -1);
  EXPECT_FALSE(kList.Remove(it));   // stands on no node

  // A node inserted into the gap becomes the current node.
  Zov_TIterator<int> kOnOne = kList.GetBegin();
  kList.AddAfter(7, kOnOne);
  ASSERT_TRUE(it.IsInsideList());
  EXPECT_EQ(*it, 7);
  ++it;
  EXPECT_EQ(*it, 3);

  // Backward from a gap reaches the removed node's predecessor.
  EXPECT_TRUE(kList.Remove(it));
  --it;
  EXPECT_EQ(*it, 7);

  // Removing the front node under the iterator leaves it before the new
  // front: still "inside", and the next step reaches the new front.
  Zov_TSafeIterator<int> kFront = kList.GetBeginSafe();
  EXPECT_TRUE(kList.Remove(kFront));
  EXPECT_EQ(kFront.GetNode(), nullptr);
  EXPECT_TRUE(kFront.IsInsideList());
  ++kFront;
  EXPECT_EQ(*kFront, 7);
  EXPECT_EQ(Contents(kList), (std::vector<int>{7}));
}

TEST(ZovListDoubleLinked, BackwardSafeWalkEndsAtTheFront) {
  Zov_TListDoubleLinked<int> kList;
  ListFill(kList, {1, 2, 3, 4, 5, 6});
  std::vector<int> kVisited;
  int iSteps = 0;
  for (Zov_TSafeIterator<int> it = kList.GetEndSafe(); it.IsInsideList() && iSteps < 100; --it, ++iSteps) {
    kVisited.push_back(*it);
    if (*it % 2 == 1) kList.Remove(it);  // 1 is the front: removed under the iterator
  }
  EXPECT_EQ(kVisited, (std::vector<int>{6, 5, 4, 3, 2, 1}));
  EXPECT_LT(iSteps, 100) << "the backward walk did not end";
  EXPECT_EQ(Contents(kList), (std::vector<int>{2, 4, 6}));

  // Stepping back off the front leaves the iterator outside for good.
  Zov_TSafeIterator<int> it = kList.GetBeginSafe();
  --it;
  EXPECT_FALSE(it.IsInsideList());
  --it;
  ++it;
  EXPECT_FALSE(it.IsInsideList());
  kList.Add(1);
  EXPECT_FALSE(it.IsInsideList());
}

TEST(ZovListDoubleLinked, RemoveAllAndSortResetEverySafeIterator) {
  for (int iCase = 0; iCase < 2; ++iCase) {
    SCOPED_TRACE(iCase == 0 ? "RemoveAll" : "Sort");
    Zov_TListDoubleLinked<int> kList;
    ListFill(kList, {3, 1, 2});
    Zov_TSafeIterator<int> kBegin = kList.GetBeginSafe();
    Zov_TSafeIterator<int> kEnd = kList.GetEndSafe();
    Zov_TSafeIterator<int> kGap = kList.GetBeginSafe();
    ++kGap;
    kList.Remove(kGap);
    if (iCase == 0) {
      kList.RemoveAll();
      EXPECT_TRUE(Contents(kList).empty());
    } else {
      kList.Sort(false);
      EXPECT_EQ(Contents(kList), (std::vector<int>{2, 3}));
    }
    for (Zov_TSafeIterator<int>* pIt : {&kBegin, &kEnd, &kGap}) {
      EXPECT_FALSE(pIt->IsInsideList());
      EXPECT_EQ(Deref(*pIt), -1);
      ++*pIt;
      EXPECT_EQ(pIt->GetNode(), nullptr);
      --*pIt;
      EXPECT_EQ(pIt->GetNode(), nullptr);
      EXPECT_EQ(pIt->GetList(), &kList);
    }
    // A reset iterator stands in no gap: a new node does not capture it.
    kList.Add(8);
    EXPECT_FALSE(kBegin.IsInsideList());
  }
}

TEST(ZovListDoubleLinked, ListDestroyedBeforeItsIterators) {
  auto pList = std::make_unique<Zov_TListDoubleLinked<int>>();
  ListFill(*pList, {1, 2, 3});
  Zov_TSafeIterator<int> kA = pList->GetBeginSafe();
  Zov_TSafeIterator<int> kB = pList->GetEndSafe();
  Zov_TSafeIterator<int> kC(kA);
  ++kC;
  EXPECT_EQ(*kC, 2);
  pList.reset();
  for (Zov_TSafeIterator<int>* pIt : {&kA, &kB, &kC}) {
    EXPECT_EQ(pIt->GetList(), nullptr);
    EXPECT_EQ(pIt->GetNode(), nullptr);
    EXPECT_FALSE(pIt->IsInsideList());
    ++*pIt;  // touches no freed node
  }
  // The iterators' destructors run afterwards and touch no list.
}

TEST(ZovListDoubleLinked, RegisterGrowsByFiveAndKeepsEveryEntry) {
  ProbeList<int> kList;
  ListFill<int>(kList, {0, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(kList.RegisterSize(), 0u);
  std::vector<std::unique_ptr<Zov_TSafeIterator<int>>> kIters;
  for (int i = 0; i < 6; ++i) {
    Zov_TIterator<int> kAt = kList.GetBegin();
    for (int s = 0; s < i; ++s) ++kAt;
    kIters.push_back(std::make_unique<Zov_TSafeIterator<int>>(&kList, kAt.GetNode()));
    EXPECT_EQ(kList.RegisterSize(), i < 5 ? 5u : 10u);
    EXPECT_EQ(kList.RegisterCount(), static_cast<Zov_UInt>(i + 1));
  }
  // Every iterator is still repaired after the register moved.
  for (int i = 0; i < 6; ++i) kList.Remove(i);
  for (auto& pIt : kIters) {
    EXPECT_EQ(pIt->GetNode(), nullptr);
    ++*pIt;
    EXPECT_EQ(**pIt, 6);
  }
  // Unregistering compacts the register in order; it never shrinks.
  kIters.erase(kIters.begin() + 2);
  kIters.erase(kIters.begin());
  EXPECT_EQ(kList.RegisterCount(), 4u);
  EXPECT_EQ(kList.RegisterSize(), 10u);
  kList.Remove(6);
  for (auto& pIt : kIters) EXPECT_EQ(pIt->GetNode(), nullptr);
}

TEST(ZovListDoubleLinked, SafeIteratorChangesListsSafely) {
  ProbeList<int> kA;
  ProbeList<int> kB;
  ListFill<int>(kA, {1, 2});
  ListFill<int>(kB, {3});
  Zov_TSafeIterator<int> it = kA.GetBeginSafe();
  it.SetList(&kA);  // the same list: nothing changes
  EXPECT_EQ(*it, 1);
  EXPECT_EQ(kA.RegisterCount(), 1u);

  it.SetList(&kB);
  EXPECT_EQ(kA.RegisterCount(), 0u);
  EXPECT_EQ(kB.RegisterCount(), 1u);
  EXPECT_EQ(it.GetList(), &kB);
  EXPECT_EQ(it.GetNode(), nullptr);  // nodes of A mean nothing in B
  EXPECT_FALSE(kB.Remove(it));
  kA.RemoveAll();  // no repair reaches the iterator any more

  // An iterator of one list removes nothing from another.
  ListFill<int>(kA, {1});
  Zov_TSafeIterator<int> kOnA = kA.GetBeginSafe();
  EXPECT_FALSE(kB.Remove(kOnA));
  EXPECT_EQ(Contents(kB), (std::vector<int>{3}));
  EXPECT_EQ(*kOnA, 1);

  // Registering directly moves it out of its old register.
  kB.RegisterIterator(&kOnA);
  kB.RegisterIterator(&kOnA);  // twice: still one entry
  EXPECT_EQ(kA.RegisterCount(), 0u);
  EXPECT_EQ(kB.RegisterCount(), 2u);
  kB.UnregisterIterator(&kOnA);
  kB.UnregisterIterator(&kOnA);  // not registered: ignored
  EXPECT_EQ(kOnA.GetList(), nullptr);
  EXPECT_EQ(kB.RegisterCount(), 1u);

  // Assignment binds to the source's list and position.
  Zov_TSafeIterator<int> kCopy;
  kCopy = kA.GetBeginSafe();
  EXPECT_EQ(kCopy.GetList(), &kA);
  EXPECT_EQ(*kCopy, 1);
  it.SetList(nullptr);
  EXPECT_EQ(kB.RegisterCount(), 0u);
}

TEST(ZovListDoubleLinked, BuiltInCursorWalksAndSurvivesRemoval) {
  Zov_TListDoubleLinked<int> kList;
  int iValue = 0;
  EXPECT_FALSE(kList.GetFirst(iValue));
  EXPECT_FALSE(kList.GetNext(iValue));
  ListFill(kList, {1, 2, 3, 4});
  std::vector<int> kSeen;
  for (bool b = kList.GetFirst(iValue); b; b = kList.GetNext(iValue)) {
    kSeen.push_back(iValue);
    if (iValue == 1) kList.Remove(2);  // the node under the cursor
    if (iValue == 3) kList.Remove(3);  // the element just read
  }
  EXPECT_EQ(kSeen, (std::vector<int>{1, 3, 4}));
  EXPECT_FALSE(kList.GetNext(iValue));
}

// Random operations against std::list as the model. Each safe iterator's
// expected state is "on element v" or "in the gap between p and n" (-1: no
// neighbour); a gap without either neighbour is outside the list.
namespace {

struct ModelIter {
  bool bOn;
  int iNode;
  int iPrev;
  int iNext;
};

class SafeIteratorModelTest {
 public:
  explicit SafeIteratorModelTest(uint32_t uiSeed) : m_kRng(uiSeed), m_pList(new Zov_TListDoubleLinked<int>()) {}

  void Run(int iOps) {
    for (int i = 0; i < iOps && !::testing::Test::HasFailure(); ++i) {
      Step();
      Check();
    }
    // Leave the iterators behind their list.
    m_pList.reset();
    for (auto& pIt : m_kIters) {
      EXPECT_EQ(pIt->GetList(), nullptr);
      EXPECT_FALSE(pIt->IsInsideList());
    }
  }

 private:
  int Rand(int n) { return static_cast<int>(m_kRng() % static_cast<uint32_t>(n)); }

  int PrevOf(int v) const {
    auto it = std::find(m_kModel.begin(), m_kModel.end(), v);
    return it == m_kModel.begin() ? -1 : *std::prev(it);
  }
  int NextOf(int v) const {
    auto it = std::next(std::find(m_kModel.begin(), m_kModel.end(), v));
    return it == m_kModel.end() ? -1 : *it;
  }

  static ModelIter On(int v) { return ModelIter{true, v, 0, 0}; }
  static ModelIter Gap(int p, int n) { return ModelIter{false, -1, p, n}; }
  ModelIter OnOrOutside(bool bFront) const {
    if (m_kModel.empty()) return Gap(-1, -1);
    return On(bFront ? m_kModel.front() : m_kModel.back());
  }

  // Inserts v before position kPos in the model and repairs the iterators.
  void ModelInsert(std::list<int>::iterator kPos, int v) {
    auto kNew = m_kModel.insert(kPos, v);
    const int p = kNew == m_kModel.begin() ? -1 : *std::prev(kNew);
    const int n = std::next(kNew) == m_kModel.end() ? -1 : *std::next(kNew);
    for (ModelIter& m : m_kState) {
      if (!m.bOn && (m.iPrev != -1 || m.iNext != -1) && m.iPrev == p && m.iNext == n) m = On(v);
    }
  }

  void ModelRemove(int v) {
    const int p = PrevOf(v);
    const int n = NextOf(v);
    for (ModelIter& m : m_kState) {
      if (m.bOn && m.iNode == v) {
        m = Gap(p, n);
      } else if (!m.bOn && m.iNext == v) {
        m.iNext = n;
      } else if (!m.bOn && m.iPrev == v) {
        m.iPrev = p;
      }
    }
    m_kModel.erase(std::find(m_kModel.begin(), m_kModel.end(), v));
  }

  std::list<int>::iterator PosOf(int v) { return std::find(m_kModel.begin(), m_kModel.end(), v); }

  void Step() {
    Zov_TListDoubleLinked<int>& kList = *m_pList;
    const bool bHasIter = !m_kIters.empty();
    const int k = bHasIter ? Rand(static_cast<int>(m_kIters.size())) : 0;
    const int iOp = Rand(100);
    if (iOp < 12) {
      kList.Add(m_iNextId);
      ModelInsert(m_kModel.begin(), m_iNextId++);
    } else if (iOp < 24) {
      kList.AddAtEnd(m_iNextId);
      ModelInsert(m_kModel.end(), m_iNextId++);
    } else if (iOp < 32 && bHasIter) {
      const ModelIter m = m_kState[k];
      kList.AddBefore(m_iNextId, *m_kIters[k]);
      ModelInsert(m.bOn ? PosOf(m.iNode) : m_kModel.begin(), m_iNextId++);
    } else if (iOp < 40 && bHasIter) {
      const ModelIter m = m_kState[k];
      kList.AddAfter(m_iNextId, *m_kIters[k]);
      ModelInsert(m.bOn ? std::next(PosOf(m.iNode)) : m_kModel.end(), m_iNextId++);
    } else if (iOp < 50) {
      // An element in the list, or now and then one that is not.
      const int v = (m_kModel.empty() || Rand(8) == 0) ? m_iNextId + 5 : *std::next(m_kModel.begin(), Rand(static_cast<int>(m_kModel.size())));
      const bool bIn = std::find(m_kModel.begin(), m_kModel.end(), v) != m_kModel.end();
      EXPECT_EQ(kList.Remove(v), bIn);
      if (bIn) ModelRemove(v);
    } else if (iOp < 58 && bHasIter) {
      const ModelIter m = m_kState[k];
      EXPECT_EQ(kList.Remove(*m_kIters[k]), m.bOn);
      if (m.bOn) ModelRemove(m.iNode);
    } else if (iOp < 62) {
      int v = -1;
      EXPECT_EQ(kList.RemoveFront(v), !m_kModel.empty());
      if (!m_kModel.empty()) {
        EXPECT_EQ(v, m_kModel.front());
        ModelRemove(m_kModel.front());
      }
    } else if (iOp < 66) {
      int v = -1;
      EXPECT_EQ(kList.RemoveEnd(v), !m_kModel.empty());
      if (!m_kModel.empty()) {
        EXPECT_EQ(v, m_kModel.back());
        ModelRemove(m_kModel.back());
      }
    } else if (iOp < 78 && bHasIter) {
      ++*m_kIters[k];
      ModelIter& m = m_kState[k];
      if (m.bOn) {
        const int n = NextOf(m.iNode);
        m = n != -1 ? On(n) : Gap(m.iNode, -1);
      } else if (m.iNext != -1) {
        m = On(m.iNext);
      }
    } else if (iOp < 86 && bHasIter) {
      --*m_kIters[k];
      ModelIter& m = m_kState[k];
      if (m.bOn) {
        const int p = PrevOf(m.iNode);
        m = p != -1 ? On(p) : Gap(-1, -1);
      } else {
        m = m.iPrev != -1 ? On(m.iPrev) : Gap(-1, -1);
      }
    } else if (iOp < 93 && m_kIters.size() < 12) {
      const int iKind = Rand(3);
      if (iKind == 2 && bHasIter) {
        m_kIters.push_back(std::make_unique<Zov_TSafeIterator<int>>(*m_kIters[k]));
        m_kState.push_back(m_kState[k]);
      } else {
        m_kIters.push_back(std::make_unique<Zov_TSafeIterator<int>>(iKind == 0 ? kList.GetBeginSafe() : kList.GetEndSafe()));
        m_kState.push_back(OnOrOutside(iKind == 0));
      }
    } else if (iOp < 98 && bHasIter) {
      m_kIters.erase(m_kIters.begin() + k);
      m_kState.erase(m_kState.begin() + k);
    } else if (iOp == 98) {
      kList.Sort(Rand(2) == 0);
      m_kModel.sort();
      for (ModelIter& m : m_kState) m = Gap(-1, -1);
    } else if (iOp == 99 && Rand(3) == 0) {
      kList.RemoveAll();
      m_kModel.clear();
      for (ModelIter& m : m_kState) m = Gap(-1, -1);
    }
  }

  void Check() {
    ASSERT_EQ(Contents(*m_pList), std::vector<int>(m_kModel.begin(), m_kModel.end()));
    for (size_t i = 0; i < m_kIters.size(); ++i) {
      const ModelIter& m = m_kState[i];
      const Zov_TSafeIterator<int>& it = *m_kIters[i];
      ASSERT_EQ(it.GetList(), m_pList.get());
      ASSERT_EQ(it.IsInsideList(), m.bOn || (m.iPrev == -1 && m.iNext != -1)) << "iterator " << i;
      ASSERT_EQ(Deref(it), m.bOn ? m.iNode : -1) << "iterator " << i;
    }
  }

  std::mt19937 m_kRng;
  std::unique_ptr<Zov_TListDoubleLinked<int>> m_pList;
  std::list<int> m_kModel;
  std::vector<std::unique_ptr<Zov_TSafeIterator<int>>> m_kIters;
  std::vector<ModelIter> m_kState;
  int m_iNextId = 1;
};

}  // namespace

TEST(ZovListDoubleLinked, SafeIteratorsFollowAModelOverRandomOperations) {
  for (uint32_t uiSeed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(uiSeed);
    SafeIteratorModelTest(uiSeed).Run(3000);
  }
}

// --- sorting -------------------------------------------------------------

namespace {

// Ordered by key only, so that equal keys show whether their order is kept.
struct Record {
  int iKey;
  int iSeq;
  bool operator>(const Record& o) const { return iKey > o.iKey; }
  bool operator==(const Record& o) const { return iKey == o.iKey; }
};
bool KeyLess(Record a, Record b) { return a.iKey < b.iKey; }
bool IntLess(int a, int b) { return a < b; }
bool IntGreater(int a, int b) { return a > b; }
bool IntLessOrEqual(int a, int b) { return a <= b; }

struct SortCase {
  bool bQuick;
  bool bComparator;
};

class ZovListSort : public ::testing::TestWithParam<SortCase> {};

}  // namespace

TEST_P(ZovListSort, SortsAscendingAndRelinks) {
  const SortCase c = GetParam();
  {
    Zov_TListDoubleLinked<float> kFloats;
    ListFill(kFloats, {3.0f, 1.0f, 2.0f});
    kFloats.Sort(c.bQuick, c.bComparator ? +[](float a, float b) { return a < b; } : nullptr);
    EXPECT_EQ(Contents(kFloats), (std::vector<float>{1.0f, 2.0f, 3.0f}));
  }
  std::mt19937 kRng(7);
  for (int iSize : {0, 1, 2, 3, 17, 300}) {
    for (int iRange : {3, 1000}) {  // many equal keys, and few
      Zov_TListDoubleLinked<int> kList;
      std::vector<int> kExpected;
      for (int i = 0; i < iSize; ++i) {
        const int v = static_cast<int>(kRng() % iRange);
        kList.AddAtEnd(v);
        kExpected.push_back(v);
      }
      Zov_TSafeIterator<int> it = kList.GetBeginSafe();
      kList.Sort(c.bQuick, c.bComparator ? IntLess : nullptr);
      std::sort(kExpected.begin(), kExpected.end());
      EXPECT_EQ(Contents(kList), kExpected) << "size " << iSize;
      if (iSize >= 2) {
        EXPECT_FALSE(it.IsInsideList());
      }
    }
  }
  // A comparator decides the direction.
  if (c.bComparator) {
    Zov_TListDoubleLinked<int> kList;
    ListFill(kList, {2, 5, 1, 4});
    kList.Sort(c.bQuick, IntGreater);
    EXPECT_EQ(Contents(kList), (std::vector<int>{5, 4, 2, 1}));
  }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ZovListSort,
                         ::testing::Values(SortCase{false, false}, SortCase{false, true}, SortCase{true, false},
                                           SortCase{true, true}),
                         [](const ::testing::TestParamInfo<SortCase>& i) {
                           return std::string(i.param.bQuick ? "Quick" : "Merge") +
                                  (i.param.bComparator ? "WithComparator" : "ByOperators");
                         });

TEST(ZovListDoubleLinked, MergeSortKeepsTheOrderOfEqualElements) {
  std::mt19937 kRng(11);
  for (bool bComparator : {false, true}) {
    Zov_TListDoubleLinked<Record> kList;
    std::vector<Record> kExpected;
    for (int i = 0; i < 257; ++i) {
      const Record r{static_cast<int>(kRng() % 5), i};
      kList.AddAtEnd(r);
      kExpected.push_back(r);
    }
    kList.Sort(false, bComparator ? KeyLess : nullptr);
    std::stable_sort(kExpected.begin(), kExpected.end(), KeyLess);
    std::vector<Record> kGot = Contents(kList);
    ASSERT_EQ(kGot.size(), kExpected.size());
    for (size_t i = 0; i < kGot.size(); ++i) {
      EXPECT_EQ(kGot[i].iKey, kExpected[i].iKey) << i;
      EXPECT_EQ(kGot[i].iSeq, kExpected[i].iSeq) << i;
    }
  }
}

// A comparison that is no strict order (<=, or NaN compared by operators)
// yields some order but never runs off the node array or loops for ever.
TEST(ZovListDoubleLinked, SortSurvivesComparisonsThatAreNoStrictOrder) {
  for (bool bQuick : {true, false}) {
    Zov_TListDoubleLinked<int> kList;
    std::vector<int> kValues;
    for (int i = 0; i < 200; ++i) kValues.push_back((i * 7) % 4);
    for (int v : kValues) kList.AddAtEnd(v);
    kList.Sort(bQuick, IntLessOrEqual);
    std::vector<int> kGot = Contents(kList);
    std::sort(kGot.begin(), kGot.end());
    std::sort(kValues.begin(), kValues.end());
    EXPECT_EQ(kGot, kValues);

    Zov_TListDoubleLinked<float> kFloats;
    std::vector<float> kNaNs;
    for (int i = 0; i < 50; ++i) kNaNs.push_back(i % 3 ? std::nanf("") : static_cast<float>(i));
    for (float v : kNaNs) kFloats.AddAtEnd(v);
    kFloats.Sort(bQuick);
    std::vector<float> kSorted;  // NaN != NaN: compared by count only
    for (Zov_TIterator<float> it = kFloats.GetBegin(); it.IsInsideList(); ++it) kSorted.push_back(*it);
    EXPECT_EQ(kSorted.size(), kNaNs.size());
    EXPECT_EQ(std::count_if(kSorted.begin(), kSorted.end(), [](float v) { return std::isnan(v); }),
              std::count_if(kNaNs.begin(), kNaNs.end(), [](float v) { return std::isnan(v); }));
  }
}

// --- singly linked list ----------------------------------------------------

namespace {
std::vector<int> Walk(Zov_TList<int>& rkList) {
  std::vector<int> kValues;
  int v = 0;
  for (bool b = rkList.GetFirst(v); b; b = rkList.GetNext(v)) kValues.push_back(v);
  EXPECT_EQ(rkList.GetQuantity(), kValues.size());
  return kValues;
}
}  // namespace

TEST(ZovList, AddsAtTheFrontRemovesAndCopies) {
  Zov_TList<int> kList;
  int v = 0;
  EXPECT_FALSE(kList.GetFirst(v));
  EXPECT_FALSE(kList.GetNext(v));
  kList.Add(1);
  kList.Add(2);
  kList.Add(3);
  EXPECT_FALSE(kList.AddUnique(2));
  EXPECT_TRUE(kList.AddUnique(4));
  kList.Add(2);
  EXPECT_EQ(Walk(kList), (std::vector<int>{2, 4, 3, 2, 1}));

  EXPECT_TRUE(kList.Remove(2));  // the first equal one
  EXPECT_TRUE(kList.Remove(1));  // the last node
  EXPECT_FALSE(kList.Remove(9));
  EXPECT_EQ(Walk(kList), (std::vector<int>{4, 3, 2}));

  Zov_TList<int> kCopy(kList);
  kList.RemoveAll();
  EXPECT_TRUE(Walk(kList).empty());
  EXPECT_EQ(Walk(kCopy), (std::vector<int>{4, 3, 2}));
  kList = kCopy;
  EXPECT_EQ(Walk(kList), (std::vector<int>{4, 3, 2}));

  // Removing the node under the cursor: the walk goes on after it.
  std::vector<int> kSeen;
  for (bool b = kList.GetFirst(v); b; b = kList.GetNext(v)) {
    kSeen.push_back(v);
    if (v == 4) kList.Remove(3);
  }
  EXPECT_EQ(kSeen, (std::vector<int>{4, 2}));
}
