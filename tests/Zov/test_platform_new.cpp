// The programs' global allocation operators over the core library's heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>

// ThreadSanitizer's runtime brings allocation operators that a program
// cannot replace (tools/tsan.sh builds this program too): there these tests
// are left out.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZOV_NEW_TEST_UNDER_TSAN 1
#endif
#endif
#if !defined(ZOV_NEW_TEST_UNDER_TSAN)

// The operators replace the C++ runtime's for this whole test program, as
// they do in the firmware and desktop programs.
#include "../../libs/comps/Zov/code/Platform/Zov_AllocOperators.cpp"

#if ONDRIVEL_FIRMWARE
#include "SimRtos.h"
#endif

// A refused request must come back as null here, not end the test.
// (allocator_may_return_null is set for every test program, in
// tests/support/SanitizerDefaults.cpp.)

namespace {

// More than the heap can give: the firmware's kernel heap is 1 MiB.
size_t TooMuch() {
#if ONDRIVEL_FIRMWARE
  return 2u * SIMRTOS_HEAP_SIZE;
#else
  return static_cast<size_t>(1) << 62;
#endif
}

class ZovAllocOperators : public testing::Test {
 protected:
  void SetUp() override {
#if ONDRIVEL_FIRMWARE
    SimRtos_TestStartScheduler();
#endif
  }
  void TearDown() override { std::set_new_handler(nullptr); }
};

TEST_F(ZovAllocOperators, ObjectsComeFromTheCountedHeap) {
  const size_t tAllocs = Zov_GetNumAllocs();
  int* piValue = new int(7);
  EXPECT_EQ(Zov_GetNumAllocs(), tAllocs + 1);
  delete piValue;
  EXPECT_EQ(Zov_GetNumAllocs(), tAllocs);
}

TEST_F(ZovAllocOperators, ZeroBytesStillGiveDistinctBlocks) {
  char* pcA = new char[0];
  char* pcB = new char[0];
  ASSERT_NE(pcA, nullptr);
  ASSERT_NE(pcB, nullptr);
  EXPECT_NE(pcA, pcB);
  delete[] pcA;
  delete[] pcB;
  void* pv = ::operator new(0);
  EXPECT_NE(pv, nullptr);
  ::operator delete(pv);
}

TEST_F(ZovAllocOperators, ExhaustionThrowsOrGivesNullInTheNothrowForms) {
  volatile size_t tSize = TooMuch();
  EXPECT_THROW(static_cast<void>(::operator new(tSize)), std::bad_alloc);
  EXPECT_THROW(static_cast<void>(::operator new[](tSize)), std::bad_alloc);
  EXPECT_EQ(::operator new(tSize, std::nothrow), nullptr);
  EXPECT_EQ(::operator new[](tSize, std::nothrow), nullptr);
  EXPECT_EQ(new (std::nothrow) char[tSize], nullptr);
}

int g_iHandlerCalls = 0;

TEST_F(ZovAllocOperators, TheNewHandlerIsAskedBeforeGivingUp) {
  g_iHandlerCalls = 0;
  std::set_new_handler([] {
    if (++g_iHandlerCalls == 2) std::set_new_handler(nullptr);
  });
  volatile size_t tSize = TooMuch();
  EXPECT_THROW(static_cast<void>(::operator new(tSize)), std::bad_alloc);
  EXPECT_EQ(g_iHandlerCalls, 2);

  // A handler that throws ends the nothrow form with null.
  std::set_new_handler([] { throw std::bad_alloc(); });
  EXPECT_EQ(::operator new(tSize, std::nothrow), nullptr);
}

#if ONDRIVEL_FIRMWARE
TEST_F(ZovAllocOperators, AHandlerThatFreesMemoryLetsTheRequestSucceed) {
  static void* s_pvReserve = nullptr;
  // Keep 200 KiB for the test framework, take the rest.
  s_pvReserve = Zov_Malloc(Zov_GetFreeMemory() - 200u * 1024u);
  ASSERT_NE(s_pvReserve, nullptr);
  std::set_new_handler([] {
    Zov_Free(s_pvReserve);
    s_pvReserve = nullptr;
    std::set_new_handler(nullptr);
  });
  char* pcBig = new char[300u * 1024u];
  EXPECT_EQ(s_pvReserve, nullptr);
  delete[] pcBig;
}
#endif

}  // namespace

#endif  // !ZOV_NEW_TEST_UNDER_TSAN
#undef ZOV_NEW_TEST_UNDER_TSAN
