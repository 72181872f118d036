// The programs' allocation operators: this test program links them as the
// board program and the desktop program do, so an object made with new takes
// its memory from the core library's heap and moves its statistics; on the
// board that is the kernel's heap region, once the kernel runs.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "Zov_Platform.h"

#if defined(ONDRIVEL_FIRMWARE)
#include "Zov_BoardServices.h"
#include "SimRtos.h"
#endif

namespace
{

/// An object of the size of a small control.
struct Widget_t
{
    unsigned char aubBytes[4000];
};

/// The heap's figures at one moment.
struct Figures_t
{
    size_t tUsed;
    size_t tMax;
    size_t tAllocs;
};

Figures_t Now()
{
    return Figures_t{Zov_GetUsedMemory(), Zov_GetUsedMemoryMax(), Zov_GetNumAllocs()};
}

bool InBoardHeap(const void* pv)
{
#if defined(ONDRIVEL_FIRMWARE)
    const uintptr_t uiAddress = reinterpret_cast<uintptr_t>(pv);
    return uiAddress >= reinterpret_cast<uintptr_t>(GetHeapStart()) &&
           uiAddress < reinterpret_cast<uintptr_t>(GetHeapEnd());
#else
    (void)pv;
    return true;
#endif
}

} // namespace

TEST(ProgramHeap, NewAndDeleteMoveTheHeapStatistics)
{
#if defined(ONDRIVEL_FIRMWARE)
    // The board's heap serves once the kernel runs (the C library's before).
    SimRtos_TestStartScheduler();
#endif
    for (bool bArray : {false, true})
    {
        SCOPED_TRACE(bArray ? "new[]" : "new");
        Zov_ClearUsedMemoryMax();
        const Figures_t kBefore = Now();
        Widget_t* pkOne = bArray ? nullptr : new Widget_t;
        Widget_t* pkMany = bArray ? new Widget_t[3] : nullptr;
        const Figures_t kHeld = Now();
        const size_t tSize = bArray ? 3 * sizeof(Widget_t) : sizeof(Widget_t);
        EXPECT_GE(kHeld.tUsed, kBefore.tUsed + tSize);
        EXPECT_GE(kHeld.tMax, kBefore.tUsed + tSize);
        EXPECT_EQ(kBefore.tAllocs + 1, kHeld.tAllocs);
        EXPECT_TRUE(InBoardHeap(bArray ? static_cast<void*>(pkMany) : pkOne));
        delete pkOne;
        delete[] pkMany;
        const Figures_t kAfter = Now();
        EXPECT_EQ(kBefore.tUsed, kAfter.tUsed);
        EXPECT_EQ(kBefore.tAllocs, kAfter.tAllocs);
        EXPECT_EQ(kHeld.tMax, kAfter.tMax) << "the peak stays";
    }
}

TEST(ProgramHeap, AnExhaustedHeapThrowsOrGivesNull)
{
#if defined(ONDRIVEL_FIRMWARE)
    SimRtos_TestStartScheduler();
    // More than the board's whole heap region.
    const size_t tTooMuch = static_cast<size_t>(GetHeapSize()) + 1;
#else
    // More than any heap can give.
    const size_t tTooMuch = static_cast<size_t>(PTRDIFF_MAX) - 4096;
#endif
    const Figures_t kBefore = Now();
    EXPECT_EQ(nullptr, ::operator new(tTooMuch, std::nothrow));
    EXPECT_THROW(static_cast<void>(::operator new(tTooMuch)), std::bad_alloc);
    EXPECT_EQ(kBefore.tUsed, Now().tUsed);
    // A request for 0 bytes is a block of its own.
    void* pvFirst = ::operator new(0);
    void* pvSecond = ::operator new(0);
    EXPECT_NE(pvFirst, pvSecond);
    ::operator delete(pvFirst);
    ::operator delete(pvSecond);
}
