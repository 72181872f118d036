#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Zov_String.h"
#include "Zov_TArray.h"

// Arrays of elements that own memory are copied, grown and shrunk element by
// element; the sanitizers report any double free or leak.
namespace {

template <class S>
S Text(int i) {
  // Long enough to live on the heap in every string type.
  const std::string k = "element number " + std::to_string(i) + " with storage of its own";
  return S(k.c_str());
}

template <class S>
void Fill(Zov_TArray<S>& rkArray, int iCount, int iBase = 0) {
  rkArray.SetQuantity(iCount, false);
  for (int i = 0; i < iCount; ++i) rkArray[i] = Text<S>(iBase + i);
}

template <class S>
void ExpectTexts(const Zov_TArray<S>& rkArray, int iCount, int iBase = 0) {
  ASSERT_GE(rkArray.GetQuantity(), static_cast<Zov_UInt>(iCount));
  for (int i = 0; i < iCount; ++i) EXPECT_TRUE(rkArray[i] == Text<S>(iBase + i)) << "index " << i;
}

template <class S>
class ZovArrayOfStrings : public ::testing::Test {};

typedef ::testing::Types<std::string, Zov_String> StringTypes;
TYPED_TEST_SUITE(ZovArrayOfStrings, StringTypes);

}  // namespace

TYPED_TEST(ZovArrayOfStrings, ResizesKeepingOrDroppingElements) {
  typedef TypeParam S;
  Zov_TArray<S> kArray;
  Fill(kArray, 5);

  kArray.SetQuantity(8, true);  // grow: the first five stay, the rest are empty
  ExpectTexts(kArray, 5);
  EXPECT_EQ(kArray.GetQuantity(), 8u);
  for (Zov_UInt i = 5; i < 8; ++i) EXPECT_TRUE(kArray[i] == S());

  kArray.SetQuantity(3, true);  // shrink: the first three stay
  EXPECT_EQ(kArray.GetQuantity(), 3u);
  ExpectTexts(kArray, 3);
  kArray.SetQuantity(3, true);  // the same quantity: nothing changes
  ExpectTexts(kArray, 3);

  kArray.SetQuantity(4, false);  // without copy every element is new
  for (Zov_UInt i = 0; i < 4; ++i) EXPECT_TRUE(kArray[i] == S());

  Fill(kArray, 2);
  kArray.SetQuantity(0, true);
  EXPECT_EQ(kArray.GetQuantity(), 0u);
  EXPECT_EQ(kArray.GetArray(), nullptr);

  // Appending, also an element of the array itself (which moves meanwhile).
  kArray.AddElement(Text<S>(0), true);
  ExpectTexts(kArray, 1);
  kArray.AddElement(Text<S>(1), true);
  kArray.AddElement(kArray[0], true);
  ASSERT_EQ(kArray.GetQuantity(), 3u);
  EXPECT_TRUE(kArray[2] == Text<S>(0));
  kArray.AddElement(kArray[1], false);  // without copy only the new one is left
  ASSERT_EQ(kArray.GetQuantity(), 4u);
  EXPECT_TRUE(kArray[0] == S());
  EXPECT_TRUE(kArray[3] == Text<S>(1));
}

TYPED_TEST(ZovArrayOfStrings, CopiesAreDeepAndMovesHandOver) {
  typedef TypeParam S;
  Zov_TArray<S> kArray;
  Fill(kArray, 4);

  Zov_TArray<S> kCopy(kArray);
  kCopy[0] = Text<S>(40);
  ExpectTexts(kArray, 4);
  EXPECT_TRUE(kCopy[0] == Text<S>(40));

  Zov_TArray<S> kAssigned;
  Fill(kAssigned, 2, 20);
  kAssigned = kArray;
  const Zov_TArray<S>& rkSelf = kAssigned;
  kAssigned = rkSelf;
  EXPECT_EQ(kAssigned.GetQuantity(), 4u);
  ExpectTexts(kAssigned, 4);
  kAssigned = Zov_TArray<S>();
  EXPECT_EQ(kAssigned.GetQuantity(), 0u);

  Zov_TArray<S> kMoved(std::move(kCopy));
  EXPECT_EQ(kCopy.GetQuantity(), 0u);
  EXPECT_EQ(kCopy.GetArray(), nullptr);
  EXPECT_TRUE(kMoved[0] == Text<S>(40));
  kAssigned = std::move(kMoved);
  EXPECT_EQ(kMoved.GetQuantity(), 0u);
  EXPECT_TRUE(kAssigned[3] == Text<S>(3));
}

// An array of arrays: growing and shrinking the outer array with copy keeps
// the inner arrays intact, and destruction frees every inner array once.
TYPED_TEST(ZovArrayOfStrings, ArraysOfArrays) {
  typedef TypeParam S;
  Zov_TArray<Zov_TArray<S>> kOuter;
  kOuter.SetQuantity(3, false);
  for (int i = 0; i < 3; ++i) Fill(kOuter[i], i + 1, 10 * i);

  kOuter.SetQuantity(5, true);
  for (int i = 0; i < 3; ++i) ExpectTexts(kOuter[i], i + 1, 10 * i);
  EXPECT_EQ(kOuter[4].GetQuantity(), 0u);

  Zov_TArray<Zov_TArray<S>> kCopy(kOuter);
  kOuter.SetQuantity(2, true);
  EXPECT_EQ(kOuter.GetQuantity(), 2u);
  ExpectTexts(kOuter[1], 2, 10);
  ExpectTexts(kCopy[2], 3, 20);

  kCopy.AddElement(kCopy[2], true);
  ExpectTexts(kCopy[5], 3, 20);
  kOuter.SetQuantity(4, false);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kOuter[i].GetQuantity(), 0u);
}

struct PlainResize {
  Zov_UInt uiTo;
  bool bCopy;
  int aiExpected[7];  // -1 ends the list
};

TEST(ZovArray, PlainValuesResizeExactlyAndNewSlotsAreZero) {
  const PlainResize akCases[] = {
      {3, true, {1, 2, 3, -1}},
      {5, true, {1, 2, 3, 4, 5, -1}},
      {7, true, {1, 2, 3, 4, 5, 0, 0}},
      {2, false, {0, 0, -1}},
      {0, true, {-1}},
  };
  for (const PlainResize& c : akCases) {
    SCOPED_TRACE(testing::Message() << "to " << c.uiTo << (c.bCopy ? " with copy" : " without copy"));
    Zov_TArray<int> kArray;
    for (int v = 1; v <= 5; ++v) kArray.AddElement(v, true);
    kArray.SetQuantity(c.uiTo, c.bCopy);
    ASSERT_EQ(kArray.GetQuantity(), c.uiTo);
    EXPECT_EQ(kArray.GetArray() == nullptr, c.uiTo == 0);
    for (Zov_UInt i = 0; i < c.uiTo; ++i) EXPECT_EQ(kArray[i], c.aiExpected[i]) << i;
  }

  // Pointer tables grow with null entries.
  Zov_TArray<int*> kPointers;
  int iValue = 0;
  kPointers.AddElement(&iValue, true);
  kPointers.SetQuantity(4, true);
  EXPECT_EQ(kPointers[0], &iValue);
  for (Zov_UInt i = 1; i < 4; ++i) EXPECT_EQ(kPointers[i], nullptr);
}

TEST(ZovArray, ConstructionFromSizeAndBuffer) {
  Zov_TArray<float> kZeroed(4, nullptr);
  ASSERT_EQ(kZeroed.GetQuantity(), 4u);
  for (Zov_UInt i = 0; i < 4; ++i) EXPECT_EQ(kZeroed[i], 0.0f);

  Zov_TArray<float> kNone(0, nullptr);
  EXPECT_EQ(kNone.GetQuantity(), 0u);
  EXPECT_EQ(kNone.GetArray(), nullptr);

  float* afBuffer = new float[3]{1.0f, 2.0f, 3.0f};
  Zov_TArray<float> kAdopted(3, afBuffer);  // freed by the array
  EXPECT_EQ(kAdopted.GetArray(), afBuffer);
  EXPECT_EQ(kAdopted[2], 3.0f);

  Zov_TArray<Zov_String> kStrings(2);
  EXPECT_TRUE(kStrings[1] == Zov_String());
  kStrings.Adopt(new Zov_String[1]{Zov_String("adopted")}, 1);
  ASSERT_EQ(kStrings.GetQuantity(), 1u);
  EXPECT_TRUE(kStrings[0] == Zov_String("adopted"));
}
