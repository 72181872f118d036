// The read-only run-length image bitmaps: size from the image header, the
// image handed out by Lock, no drawing, ownership of the image data, and the
// check that keeps malformed token streams away from the blits.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "../Pelk/PelkFixtures.h"
#include "Zelm.h"
#include "Zelm_BitmapRGB32RLE16.h"
#include "Zelm_BitmapRGB32RLE8.h"
#include "Zelm_Screen.h"
#include "Zov_Platform.h"

using namespace PelkFixture;

namespace {

// The constructors are meant for the screen's factory only; the tests build
// bitmaps directly as well, for the cases the factory refuses.
struct TestRLE8 : Zelm_BitmapRGB32RLE8 {
  // Forwards the arguments unchanged, so a test can pass any width, height, ownership and data, a
  // null pointer included, without going through CreateBitmap.
  TestRLE8(Zelm_Screen* s, Zov_UInt w, Zov_UInt h, Zov_UByte bbt, void* p) : Zelm_BitmapRGB32RLE8(s, w, h, bbt, p) {}
};
struct TestRLE16 : Zelm_BitmapRGB32RLE16 {
  TestRLE16(Zelm_Screen* s, Zov_UInt w, Zov_UInt h, Zov_UByte bbt, void* p) : Zelm_BitmapRGB32RLE16(s, w, h, bbt, p) {}
};

// Ten entries, so the indices 0 to 9 are valid and 10 is the first index outside the palette.
const std::vector<uint32_t> kaPalette = {0xFF000000, 0x80FF0000, 0xFF00FF00, 0x00FFFFFF, 0xFF0000FF,
                                         0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC, 0xFFDDEEFF};

class RleBitmapTest : public ::testing::Test {
 protected:
  // Each test gets a fresh library and an 8 x 8 RGB565 screen, which every bitmap here is built
  // on.
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, 8, 8, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
  }
  // The screen is released before the library exits.
  void TearDown() override {
    m_pkScreen->Release();
    Zelm::Exit();
  }
  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
};

TEST_F(RleBitmapTest, ScreenFactoryMakesBothUnitWidths) {
  // The 8-bit stream is a run of 3 of index 5, a literal of 2 (7, 9) and the end, so 5 pixels. The
  // 16-bit stream is one run of 300, which is 20 x 15, and that count does not fit an 8-bit unit.
  Bytes k8 = Rle(8, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0});
  Bytes k16 = Rle(16, 20, 15, kaPalette, {300, 6, 0, 0});
  // The 1 x 1 size arguments are not used for the size: the header's 20 x 15 stands, as the checks
  // below show.
  Zelm_Bitmap* pk8 = m_pkScreen->CreateBitmap(Zelm::BM_RGB32RLE8, 1, 1, Zelm::BBT_ROM, k8.data());
  Zelm_Bitmap* pk16 = m_pkScreen->CreateBitmap(Zelm::BM_RGB32RLE16, 1, 1, Zelm::BBT_ROM, k16.data());
  ASSERT_NE(pk8, nullptr);
  ASSERT_NE(pk16, nullptr);
  EXPECT_EQ(pk8->GetType(), Zelm::BM_RGB32RLE8);
  EXPECT_EQ(pk16->GetType(), Zelm::BM_RGB32RLE16);
  EXPECT_EQ(pk16->GetWidth(), 20u);
  EXPECT_EQ(pk16->GetHeight(), 15u);
  // 20 pixels of 4 bytes each.
  EXPECT_EQ(pk16->GetPitch(), 80u);
  EXPECT_EQ(pk8->GetScreen(), m_pkScreen);
  pk8->Release();
  pk16->Release();
}

TEST_F(RleBitmapTest, SizeComesFromTheHeaderAndClipFromTheArguments) {
  // A 5 x 3 image, all 15 pixels covered by one run.
  Bytes kImage = Rle(8, 5, 3, kaPalette, {15, 1, 0, 0});
  // The arguments 2 x 7 differ from the header on purpose: size and pitch (5 x 4 = 20) follow the
  // header, while the clip maxima are 2 - 1 = 1 and 7 - 1 = 6.
  TestRLE8 kBitmap(m_pkScreen, 2, 7, Zelm::BBT_ROM, kImage.data());
  EXPECT_EQ(kBitmap.GetWidth(), 5u);
  EXPECT_EQ(kBitmap.GetHeight(), 3u);
  EXPECT_EQ(kBitmap.GetPitch(), 20u);
  EXPECT_EQ(kBitmap.GetClipMaxX(), 1u);
  EXPECT_EQ(kBitmap.GetClipMaxY(), 6u);
  // Without data the arguments stand, and there is nothing to lock.
  TestRLE16 kEmpty(m_pkScreen, 6, 4, Zelm::BBT_ZELM, nullptr);
  EXPECT_EQ(kEmpty.GetWidth(), 6u);
  EXPECT_EQ(kEmpty.GetHeight(), 4u);
  // 6 x 4 bytes, from the arguments.
  EXPECT_EQ(kEmpty.GetPitch(), 24u);
  EXPECT_EQ(kEmpty.Lock(), nullptr);
  EXPECT_FALSE(kEmpty.HasAlpha());
}

TEST_F(RleBitmapTest, LockHandsOutTheImageAndUnlockOnlyClearsTheFlag) {
  Bytes kImage = Rle(8, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0});
  TestRLE8 kBitmap(m_pkScreen, 5, 1, Zelm::BBT_ROM, kImage.data());
  EXPECT_FALSE(kBitmap.IsLocked());
  // Lock returns the caller's image pointer itself, not a copy.
  EXPECT_EQ(kBitmap.Lock(), kImage.data());
  EXPECT_TRUE(kBitmap.IsLocked());
  // The palette count of the image info matches the ten colours passed to Rle.
  EXPECT_EQ(kBitmap.GetImageInfo()->uiPaletteColorCount, 10u);
  // The rectangle passed to Unlock has no effect beyond clearing the lock flag.
  kBitmap.Unlock(1, 2, 3, 4);
  EXPECT_FALSE(kBitmap.IsLocked());
  EXPECT_EQ(kBitmap.GetData(), kImage.data());
}

TEST_F(RleBitmapTest, AlphaFollowsTheOpaqueFlag) {
  // Rle's last argument is the opaque flag; 0 gives an image with alpha, 1 one without.
  Bytes kAlpha = Rle(8, 1, 1, kaPalette, {1, 1, 0, 0}, 0);
  Bytes kOpaque = Rle(8, 1, 1, kaPalette, {1, 0, 0, 0}, 1);
  TestRLE8 kA(m_pkScreen, 1, 1, Zelm::BBT_ROM, kAlpha.data());
  TestRLE8 kO(m_pkScreen, 1, 1, Zelm::BBT_ROM, kOpaque.data());
  EXPECT_TRUE(kA.HasAlpha());
  EXPECT_FALSE(kO.HasAlpha());
}

TEST_F(RleBitmapTest, ColoursArePackedRgb) {
  TestRLE16 kBitmap(m_pkScreen, 1, 1, Zelm::BBT_ROM, nullptr);
  EXPECT_EQ(kBitmap.ColorFromRGB(0x12, 0x34, 0x56), 0x123456u);
  // The alpha argument 0x99 is dropped, leaving the same packed colour as ColorFromRGB.
  EXPECT_EQ(kBitmap.ColorFromARGB(0x99, 0x12, 0x34, 0x56), 0x123456u);
  // ColorToRGB must ignore the top byte, whether it is 0x00, 0x7F or 0xFF.
  for (Zov_UInt uiTop : {0x00u, 0x7Fu, 0xFFu}) {
    Zov_UByte r = 0, g = 0, b = 0;
    EXPECT_TRUE(kBitmap.ColorToRGB((uiTop << 24) | 0x123456u, r, g, b));
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);
  }
}

TEST_F(RleBitmapTest, DrawingIntoTheImageChangesNothing) {
  Bytes kImage = Rle(8, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0});
  const Bytes kBefore = kImage;
  TestRLE8 kBitmap(m_pkScreen, 5, 1, Zelm::BBT_ROM, kImage.data());
  Zelm_Bitmap* pkSource = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 4, 4, Zelm::BBT_ZELM, nullptr);
  ASSERT_NE(pkSource, nullptr);
  // Every drawing call runs once with each flag value.
  for (Zov_Flag ulFlags : {0u, 0x100000u}) {
    kBitmap.Blit(pkSource, 4, 4, 0, 0, 0, 0, ulFlags, 255, 0);
    kBitmap.BlitColor(pkSource, 4, 4, 0, 0, 0, 0, 0xFFFFFFFF, ulFlags, 255);
    kBitmap.Blit2Color(pkSource, 4, 4, 0, 0, 0, 0, 0xFFFFFFFF, 0xFF000000, ulFlags, 255);
    kBitmap.StretchBlit(pkSource, 4, 4, 0, 0, 8, 8, 0, 0, ulFlags, 255, 0);
    kBitmap.Clear(0xFFFFFF);
    kBitmap.FillRect(5, 1, 0, 0, 0xFFFFFFFF, ulFlags);
    kBitmap.DrawLine(Zelm_Vector2(0, 0), Zelm_Vector2(4, 0), 0xFFFFFF, ulFlags, 1, 1);
    kBitmap.DrawDot(1, 0, 1, 0xFFFFFF, ulFlags);
    EXPECT_EQ(kBitmap.DebugFontChar('A', 0, 0, 0xFFFFFF), 0);
  }
  // Byte for byte the same image, the same data pointer, the same width and no lock left behind.
  EXPECT_EQ(kImage, kBefore);
  EXPECT_EQ(kBitmap.GetData(), kImage.data());
  EXPECT_EQ(kBitmap.GetWidth(), 5u);
  EXPECT_FALSE(kBitmap.IsLocked());
  pkSource->Release();
}

TEST_F(RleBitmapTest, HeapCopyIsFreedOnceAndConstantDataNever) {
  const Bytes kImage = Rle(16, 20, 15, kaPalette, {300, 6, 0, 0});
  const size_t tUsed = Zov_GetUsedMemory();
  void* pCopy = Zov_Malloc(kImage.size());
  ASSERT_NE(pCopy, nullptr);
  std::memcpy(pCopy, kImage.data(), kImage.size());
  // BBT_ZELM hands the heap copy to the bitmap, so Release must free it, and the used memory
  // returns to its earlier value.
  Zelm_Bitmap* pkOwned = m_pkScreen->CreateBitmap(Zelm::BM_RGB32RLE16, 0, 0, Zelm::BBT_ZELM, pCopy);
  ASSERT_NE(pkOwned, nullptr);
  pkOwned->Release();  // a second free would stop the test under the sanitizers
  EXPECT_EQ(Zov_GetUsedMemory(), tUsed);
  // Constant data stays untouched and allocated by its owner.
  Bytes kRom = kImage;
  // With BBT_ROM the bitmap neither frees nor writes the vector's bytes, and kRom still equals the
  // image after delete.
  delete new TestRLE16(m_pkScreen, 0, 0, Zelm::BBT_ROM, kRom.data());
  EXPECT_EQ(kRom, kImage);
}

// --- The image check --------------------------------------------------------

TEST(RleImageCheck, AcceptsWellFormedStreams) {
  const struct {
    const char* acName;
    Bytes kImage;
  } akCases[] = {
      {"run, literal, end", Rle(8, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0})},
      {"tokens across rows", Rle(8, 3, 2, kaPalette, {4, 1, 0, 2, 2, 3})},
      {"end before the last pixel", Rle(8, 4, 4, kaPalette, {2, 1, 0, 0})},
      {"16-bit long run", Rle(16, 20, 15, kaPalette, {300, 6, 0, 0})},
      {"16-bit literal", Rle(16, 3, 1, kaPalette, {0, 3, 9, 8, 7})},
      {"empty palette, only the end", Rle(8, 2, 2, {}, {0, 0})},
      {"more pixels in the last token", Rle(8, 2, 1, kaPalette, {255, 4})},
  };
  // CheckImage takes the image pointer and its size in bytes.
  for (const auto& k : akCases) {
    EXPECT_TRUE(Zelm_BitmapRGB32RLE::CheckImage(k.kImage.data(), static_cast<Zov_UInt>(k.kImage.size())))
        << k.acName;
  }
}

TEST(RleImageCheck, RefusesStreamsThatWouldLeaveTheData) {
  // The offsets of the cases below follow from their sizes: 80 bytes come before the tokens and 88
  // is the full image. So byte 81 is the run's index, 83 the literal's count and 85 its second
  // index. Byte 8 holds the unit width.
  const Bytes kGood = Rle(8, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0});
  // Returns a copy of kGood with one byte changed.
  auto Patched = [&](size_t at, uint8_t v) {
    Bytes b = kGood;
    b[at] = v;
    return b;
  };
  const struct {
    const char* acName;
    Bytes kImage;
    // The number of bytes passed to CheckImage, which may cut the image short.
    Zov_UInt uiSize;
  } akCases[] = {
      {"null size", kGood, 0},
      {"header only", kGood, 40},
      {"no tokens", kGood, 80},
      {"cut in the literal", kGood, 85},
      {"run index outside palette", Patched(81, 10), 88},
      {"literal index outside palette", Patched(85, 10), 88},
      {"literal longer than the data", Patched(83, 9), 88},
      {"unit width 12", Patched(8, 12), 88},
      {"bad magic", Patched(0, 'z'), 88},
      {"end missing, pixels left", Rle(8, 6, 1, kaPalette, {3, 5, 0, 2, 7, 9}), 86},
      {"only zeros", Rle(8, 2, 2, kaPalette, {0}), 81},
      {"16-bit cut in a unit", Rle(16, 3, 1, kaPalette, {0, 3, 9, 8, 7}), 89},
      {"zero width", Rle(8, 0, 1, kaPalette, {0, 0}), 82},
      {"rows beyond 32-bit offsets", Rle(8, 0x8000, 0x8000, kaPalette, {0, 0}), 82},
  };
  // For "end missing" 86 = 80 + 6 units covers 5 pixels of a 6-pixel row. For "16-bit cut" 89 is
  // one byte short of five 2-byte units. For "rows beyond", 0x8000 x 0x8000 pixels of 4 bytes is
  // 2^32, which a 32-bit offset cannot hold.
  for (const auto& k : akCases) {
    // The data is copied to exactly the given size, so a read past it shows.
    std::vector<uint8_t> kExact(k.kImage.begin(), k.kImage.begin() + std::min<size_t>(k.uiSize, k.kImage.size()));
    // An empty copy is passed as a null pointer with size 0.
    EXPECT_FALSE(Zelm_BitmapRGB32RLE::CheckImage(kExact.empty() ? nullptr : kExact.data(),
                                                 static_cast<Zov_UInt>(kExact.size())))
        << k.acName;
  }
  // The header is used in place: one off its 32-bit boundary is refused
  // before a field of it is read.
  std::vector<uint8_t> kShifted(kGood.size() + 1);
  // The image starts one byte into the vector, so the pointer passed on is off its boundary while
  // the bytes are the same as kGood.
  std::copy(kGood.begin(), kGood.end(), kShifted.begin() + 1);
  EXPECT_FALSE(Zelm_BitmapRGB32RLE::CheckImage(kShifted.data() + 1, static_cast<Zov_UInt>(kGood.size())));
}

}  // namespace
