/*
 * Tests the library's reference-counted single instance, the per-type bit depth and buffer-size
 * arithmetic, buffer allocation and freeing by ownership kind, the renderer factory registry, the
 * input hooks, and the cases where screen creation is refused. Tests that start the library hold a
 * LibraryGuard, so an early return from a failed assertion still drains the counter. This matters
 * because the first test asserts that no instance exists when it begins. Expected sizes are worked
 * by hand: for example, RGB565 at 10x3 is 2 bytes x 30 pixels = 60.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Zelm.h"
#include "Zelm_Screen.h"

namespace {

// Keeps the process-wide counter balanced even when an expectation fails.
struct LibraryGuard {
  // Calls Exit until GetInstance is null, so a counter left at 2 by an early return still reaches
  // zero.
  ~LibraryGuard() {
    while (Zelm::GetInstance()) Zelm::Exit();
  }
};

TEST(ZelmLibrary, InitIsCountedAndTheLastExitTearsDown) {
  LibraryGuard kGuard;
  ASSERT_EQ(Zelm::GetInstance(), nullptr);
  Zelm* pkFirst = Zelm::Init();
  ASSERT_NE(pkFirst, nullptr);
  EXPECT_EQ(Zelm::Init(), pkFirst);
  // Each Init adds one user and returns the same instance, so two calls give a count of 2.
  EXPECT_EQ(Zelm::GetRefCounter(), 2u);
  // A null factory under key 7 only marks the registry, so the test can later see whether it
  // survived a restart.
  EXPECT_TRUE(pkFirst->RegisterRenderer(7, nullptr));

  Zelm::Exit();
  // The first Exit brings the count from 2 to 1, so the instance and its registry must still
  // exist.
  EXPECT_EQ(Zelm::GetInstance(), pkFirst) << "one user left: still running";
  EXPECT_NE(pkFirst->FindRenderer(7), nullptr);
  Zelm::Exit();
  EXPECT_EQ(Zelm::GetInstance(), nullptr);
  EXPECT_EQ(Zelm::GetRefCounter(), 0u);

  // A new start builds a fresh instance: nothing of the old registry survives.
  Zelm* pkSecond = Zelm::Init();
  ASSERT_NE(pkSecond, nullptr);
  EXPECT_EQ(pkSecond->FindRenderer(7), nullptr);
  EXPECT_FALSE(pkSecond->CheckAbortFlag());
  EXPECT_EQ(pkSecond->GetErrorCode(), 0u);
  Zelm::Exit();
  EXPECT_EQ(Zelm::GetInstance(), nullptr);
}

TEST(ZelmLibrary, UnmatchedExitDoesNotWrapTheCounter) {
  LibraryGuard kGuard;
  // Two Exits with no Init must leave the count at 0. Wrapping it would make the following
  // Init/Exit pair leave the instance running.
  Zelm::Exit();
  Zelm::Exit();
  EXPECT_EQ(Zelm::GetRefCounter(), 0u);
  ASSERT_NE(Zelm::Init(), nullptr);
  Zelm::Exit();
  EXPECT_EQ(Zelm::GetInstance(), nullptr) << "a wrapped counter would keep the library alive";
}

TEST(ZelmLibrary, BitDepthByType) {
  const struct {
    Zov_UInt uiType, uiDepth;
  } akCases[] = {{Zelm::BM_UNKNWON, 0}, {Zelm::BM_RGB32, 32},   {Zelm::BM_RGB32RLE8, 0},  {Zelm::BM_RGB32RLE16, 0},
                 {Zelm::BM_ARGB32, 32}, {Zelm::BM_ALPHA8, 8},   {Zelm::BM_RGB565, 16},    {Zelm::BM_RGB555, 16},
                 {Zelm::BM_ALPHA5_2, 0}, {Zelm::BM_ALPHA1, 0},  {Zelm::BM_ARGB4444, 0},   {Zelm::BM_QUANTITY, 0},
                 {1000, 0}};
  // Only the fixed-size formats report a depth. The RLE, ALPHA5_2, ALPHA1 and ARGB4444 types and
  // out-of-range values give 0.
  for (const auto& c : akCases) EXPECT_EQ(Zelm::GetBitDepth(c.uiType), c.uiDepth) << "type " << c.uiType;
}

TEST(ZelmLibrary, BufferSizeByTypeAndSize) {
  const struct {
    Zov_UInt uiType, uiWidth, uiHeight, uiBytes;
  } akCases[] = {
      {Zelm::BM_RGB32, 10, 3, 120},       {Zelm::BM_ARGB32, 10, 3, 120},     {Zelm::BM_ALPHA8, 10, 3, 30},
      {Zelm::BM_ALPHA5_2, 10, 3, 30},     {Zelm::BM_RGB565, 10, 3, 60},      {Zelm::BM_RGB555, 10, 3, 60},
      {Zelm::BM_ARGB4444, 10, 3, 60},     {Zelm::BM_ALPHA1, 16, 3, 6},       {Zelm::BM_ALPHA1, 9, 3, 6},
      {Zelm::BM_ALPHA1, 1, 1, 1},         {Zelm::BM_RGB32RLE8, 10, 10, 0},   {Zelm::BM_RGB32RLE16, 10, 10, 0},
      {Zelm::BM_UNKNWON, 10, 10, 0},      {Zelm::BM_QUANTITY, 10, 10, 0},    {Zelm::BM_RGB565, 0, 10, 0},
      {Zelm::BM_RGB565, 10, 0, 0},
      // Sizes whose 32-bit product wraps to a small number must be refused,
      // not truncated: 4 x 65536 x 16385 wraps to 262144.
      {Zelm::BM_ARGB32, 65536, 16385, 0}, {Zelm::BM_RGB565, 65536, 65536, 0}, {Zelm::BM_ALPHA8, 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
      {Zelm::BM_ALPHA1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
      // The largest accepted size is 0x7FFFFFFF bytes.
      {Zelm::BM_ALPHA8, 0x7FFFFFFFu, 1, 0x7FFFFFFFu}, {Zelm::BM_ALPHA8, 0x80000000u, 1, 0},
      {Zelm::BM_ARGB32, 0x20000000u, 1, 0}, {Zelm::BM_ARGB32, 0x1FFFFFFFu, 1, 0x7FFFFFFCu}};
  for (const auto& c : akCases) {
    // ALPHA1 rows round up to whole bytes: width 9 needs 2 bytes, times 3 rows = 6. ARGB32 at
    // 0x1FFFFFFF is 0x7FFFFFFC bytes and is accepted, while 0x20000000 x 4 = 0x80000000 is
    // refused.
    EXPECT_EQ(Zelm::GetBitmapBufferSize(c.uiType, c.uiWidth, c.uiHeight), c.uiBytes)
        << "type " << c.uiType << " " << c.uiWidth << "x" << c.uiHeight;
  }
}

TEST(ZelmLibrary, AllocatesOnlyLibraryOwnedMemoryOfKnownTypes) {
  LibraryGuard kGuard;
  Zelm* pkZelm = Zelm::Init();
  ASSERT_NE(pkZelm, nullptr);
  // Only BBT_ZELM allocates. RAM, ROM, an RLE type, an oversized product or a zero width all give
  // null.
  EXPECT_EQ(pkZelm->AllocBitmapBuffer(Zelm::BM_RGB565, Zelm::BBT_RAM, 10, 10), nullptr);
  EXPECT_EQ(pkZelm->AllocBitmapBuffer(Zelm::BM_RGB565, Zelm::BBT_ROM, 10, 10), nullptr);
  EXPECT_EQ(pkZelm->AllocBitmapBuffer(Zelm::BM_RGB32RLE8, Zelm::BBT_ZELM, 10, 10), nullptr);
  EXPECT_EQ(pkZelm->AllocBitmapBuffer(Zelm::BM_ARGB32, Zelm::BBT_ZELM, 65536, 16385), nullptr);
  EXPECT_EQ(pkZelm->AllocBitmapBuffer(Zelm::BM_ARGB32, Zelm::BBT_ZELM, 0, 5), nullptr);

  // The whole block is usable (the sanitizer checks every byte written).
  uint8_t* pubBlock = static_cast<uint8_t*>(pkZelm->AllocBitmapBuffer(Zelm::BM_ALPHA1, Zelm::BBT_ZELM, 9, 3));
  ASSERT_NE(pubBlock, nullptr);
  // Six bytes is exactly the 9x3 ALPHA1 size worked out above.
  for (int i = 0; i < 6; ++i) pubBlock[i] = 0xA5;
  pkZelm->FreeBitmapBuffer(pubBlock, Zelm::BBT_ZELM);

  // Caller memory is never freed (freeing a stack block would be caught).
  uint8_t aubCallerMemory[16] = {};
  // Frees of RAM or ROM kind must leave caller memory alone, and a null ZELM pointer must be
  // accepted.
  pkZelm->FreeBitmapBuffer(aubCallerMemory, Zelm::BBT_ROM);
  pkZelm->FreeBitmapBuffer(aubCallerMemory, Zelm::BBT_RAM);
  pkZelm->FreeBitmapBuffer(nullptr, Zelm::BBT_ZELM);
  Zelm::Exit();
}

// Each factory returns its own marker pointer, which is never dereferenced, so a result shows
// which factory ran.
Zelm_Renderer* FactoryA(Zelm_Bitmap*) { return reinterpret_cast<Zelm_Renderer*>(0xA); }
Zelm_Renderer* FactoryB(Zelm_Bitmap*) { return reinterpret_cast<Zelm_Renderer*>(0xB); }

TEST(ZelmLibrary, RendererRegistryKeepsTheFirstFactoryOfAKey) {
  LibraryGuard kGuard;
  Zelm* pkZelm = Zelm::Init();
  ASSERT_NE(pkZelm, nullptr);
  EXPECT_EQ(pkZelm->CreateRenderer(1, nullptr), nullptr);
  EXPECT_TRUE(pkZelm->RegisterRenderer(1, FactoryA));
  // A second registration under an existing key is refused, and the first factory stays in place.
  EXPECT_FALSE(pkZelm->RegisterRenderer(1, FactoryB));
  EXPECT_TRUE(pkZelm->RegisterRenderer(2, FactoryB));
  EXPECT_EQ(pkZelm->CreateRenderer(1, nullptr), reinterpret_cast<Zelm_Renderer*>(0xA));
  EXPECT_EQ(pkZelm->CreateRenderer(2, nullptr), reinterpret_cast<Zelm_Renderer*>(0xB));
  EXPECT_EQ(pkZelm->CreateRenderer(3, nullptr), nullptr);
  Zelm::Exit();  // frees the registry (the leak check would see a miss)
}

TEST(ZelmLibrary, InputHooksHaveNoInput) {
  LibraryGuard kGuard;
  Zelm* pkZelm = Zelm::Init();
  ASSERT_NE(pkZelm, nullptr);
  Zov_UInt uiX = 11, uiY = 22;
  // With no input source, GetKey gives 0, GetMouse reports false, and GetMousePos leaves the
  // preloaded 11 and 22 unchanged.
  EXPECT_EQ(pkZelm->GetKey(), 0u);
  EXPECT_FALSE(pkZelm->GetMouse(uiX, uiY));
  pkZelm->GetMousePos(uiX, uiY);
  EXPECT_EQ(uiX, 11u);
  EXPECT_EQ(uiY, 22u);
  // A fresh instance starts with the flag clear; the request sets it.
  pkZelm->RequestTermination();
  EXPECT_TRUE(pkZelm->CheckAbortFlag());
  Zelm::Exit();
}

TEST(ZelmLibrary, ScreensWithoutUsableBuffersAreRefused) {
  LibraryGuard kGuard;
  Zelm* pkZelm = Zelm::Init();
  ASSERT_NE(pkZelm, nullptr);
  // Buffer counts of 0, 9, 100 and the largest value are all refused by both CreateScreen
  // overloads.
  const Zov_UInt auiCounts[] = {0, 9, 100, 0xFFFFFFFFu};
  for (Zov_UInt uiCount : auiCounts) {
    EXPECT_EQ(pkZelm->CreateScreen(Zelm::SL_DEFAULT, Zelm::BM_RGB565, 16, 16, uiCount, 0), nullptr) << uiCount;
    EXPECT_EQ(pkZelm->CreateScreen(Zelm::BM_RGB565, 16, 16, uiCount, nullptr, Zelm::BBT_ZELM), nullptr) << uiCount;
  }
  // Formats without a bitmap class, and caller memory that is missing.
  EXPECT_EQ(pkZelm->CreateScreen(Zelm::SL_DEFAULT, Zelm::BM_UNKNWON, 16, 16, 2, 0), nullptr);
  // (15 is the largest value the type holds: one beyond it cannot even be passed.)
  EXPECT_EQ(pkZelm->CreateScreen(static_cast<Zelm::BitmapType>(15), 16, 16, 2, nullptr, Zelm::BBT_ZELM), nullptr);
  // RAM-owned screens need caller memory, so a null pointer is refused.
  EXPECT_EQ(pkZelm->CreateScreen(Zelm::BM_RGB565, 16, 16, 2, nullptr, Zelm::BBT_RAM), nullptr);
  Zelm::Exit();
}

}  // namespace
