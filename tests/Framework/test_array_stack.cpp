#include <gtest/gtest.h>

#include <vector>

#include "GUIException.h"
#include "GUIStackUnderflowException.h"
#include "Zov_String.h"
#include "Zov_TArrayStack.h"

namespace {

// Exposes the capacity of the storage.
template <class T>
class ProbeStack : public Zov_TArrayStack<T> {
 public:
  explicit ProbeStack(Zov_UInt uiResizeBy) : Zov_TArrayStack<T>(uiResizeBy) {}
  Zov_UInt Capacity() const { return this->m_aElements.GetQuantity(); }
};

template <class T>
void ExpectUnderflow(Zov_TArrayStack<T>& rkStack) {
  EXPECT_THROW(rkStack.Top(), CGUIStackUnderflowException);
  EXPECT_THROW(rkStack.Pop(), CGUIStackUnderflowException);
  // Caught as the family's base, as the main-loop boundaries do.
  try {
    rkStack.Pop();
    ADD_FAILURE() << "no exception";
  } catch (const CGUIException& rkException) {
    EXPECT_TRUE(rkException.Report() == Zov_String("A CGUIException is thrown: "));
  }
}

}  // namespace

TEST(ZovArrayStack, GrowsInStepsAndNeverShrinks) {
  ProbeStack<int> kStack(5);
  EXPECT_EQ(kStack.Capacity(), 0u);
  EXPECT_TRUE(kStack.IsEmpty());
  ExpectUnderflow(kStack);

  const Zov_UInt auiCapacity[] = {5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 15};
  for (int i = 0; i < 11; ++i) {
    kStack.Push(i);
    EXPECT_EQ(kStack.Capacity(), auiCapacity[i]) << "after push " << i + 1;
    EXPECT_EQ(kStack.GetQuantity(), static_cast<Zov_UInt>(i + 1));
    EXPECT_EQ(kStack.Top(), i);
  }
  kStack.Top() = 100;  // the top is the stored element
  EXPECT_EQ(kStack.Pop(), 100);
  for (int i = 9; i >= 0; --i) EXPECT_EQ(kStack.Pop(), i);
  EXPECT_TRUE(kStack.IsEmpty());
  EXPECT_EQ(kStack.Capacity(), 15u);
  ExpectUnderflow(kStack);

  // Refilled without growing again.
  for (int i = 0; i < 15; ++i) kStack.Push(i);
  EXPECT_EQ(kStack.Capacity(), 15u);
}

TEST(ZovArrayStack, GrowthStepZeroStillMakesRoom) {
  ProbeStack<int> kStack(0);
  for (int i = 0; i < 3; ++i) kStack.Push(i);
  EXPECT_EQ(kStack.Capacity(), 3u);
  EXPECT_EQ(kStack.Pop(), 2);
}

// Strings survive the growth of the storage (kept element by element), and
// pushing the current top while the storage moves copies it first.
TEST(ZovArrayStack, StringsSurviveGrowth) {
  auto Text = [](int i) { return Zov_String("a string that owns its storage ") + Zov_String(i); };
  ProbeStack<Zov_String> kStack(2);
  for (int i = 0; i < 7; ++i) {
    if (i == 2 || i == 4) {
      kStack.Push(kStack.Top());  // the storage is full: it grows under the argument
    } else {
      kStack.Push(Text(i));
    }
  }
  EXPECT_EQ(kStack.Capacity(), 8u);
  for (int i : {6, 5, 3, 3, 1, 1, 0}) EXPECT_TRUE(kStack.Pop() == Text(i)) << i;
  EXPECT_TRUE(kStack.IsEmpty());
}

// An element taken out of the middle leaves the others in their order; the
// topmost of equal elements goes first; a missing element changes nothing.
TEST(ZovArrayStack, RemoveFromAnyPlace) {
  Zov_TArrayStack<int> kStack(5);
  for (int i : {1, 2, 3, 2, 4, 5, 6}) kStack.Push(i);
  EXPECT_TRUE(kStack.Remove(2));
  EXPECT_FALSE(kStack.Remove(9));
  EXPECT_TRUE(kStack.Remove(6));
  std::vector<int> kLeft;
  while (!kStack.IsEmpty()) kLeft.push_back(kStack.Pop());
  EXPECT_EQ(kLeft, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_FALSE(kStack.Remove(1));
}
