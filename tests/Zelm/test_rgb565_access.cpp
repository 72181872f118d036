// RGB565 pixel access and the RGB565 bitmap's own operations (construction,
// colours, Clear, FillRect, debug glyphs), checked against the format's
// arithmetic written out independently here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Zelm.h"
#include "ZelmTestBitmap.h"
#include "Zelm_BitmapRGB565.h"
#include "Zelm_DebugFont.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_Screen.h"
#include "Zov_Platform.h"

namespace {

// Short alias for the RGB565 accessor under test. Every check below compares it against the model
// functions that follow, which use plain integer arithmetic.
typedef Zelm_PixelRGB565_Access RGB565_ACCESS_A;

// --- Independent model ------------------------------------------------------

struct RGB565_ACCESS_RGB {
  // Channels widened to the 0..255 range, as the accessor reports them.
  int r, g, b;
};

// Widens each field by copying its top bits into the freed low bits. For example, red 31 gives 248
// + 7 = 255, red 16 gives 128 + 4 = 0x84, and green 32 gives 128 + 2 = 0x82.
RGB565_ACCESS_RGB Rgb565AccessWiden(uint32_t c) {
  const int r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
  return {r5 * 8 + r5 / 4, g6 * 4 + g6 / 16, b5 * 8 + b5 / 4};
}
// Narrows by truncation, assuming channels in 0..255. Nothing is masked, so a larger value would
// spill into the next field. Truncation drops exactly the bits that widening copied, so widen then
// narrow returns the original pixel.
uint32_t Rgb565AccessNarrow(int r, int g, int b) {
  return static_cast<uint32_t>((r / 8) << 11 | (g / 4) << 5 | (b / 8));
}
// Rounds toward minus infinity, unlike integer division. For example, 128 * -255 = -32640 gives
// -127.5, which becomes -128 and not -127.
int Rgb565AccessFloorDiv256(int v) { return static_cast<int>(std::floor(v / 256.0)); }
// Weight 255 becomes 256 so that full weight reaches the second colour exactly. Odd weights move
// up to the next even one, so 1 becomes 2 and 127 becomes 128.
int EvenWeight(int w) { return w == 255 ? 256 : (w % 2 ? w + 1 : w); }

// Each widened channel becomes a + floor(k * (b - a) / 256) and is then narrowed. For white to
// black at 128, 255 - 128 = 127 per channel, which narrows to red 15, green 31 and blue 15, giving
// 0x7BEF.
uint32_t ModelMixLinear(uint32_t c1, uint32_t c2, int w) {
  const RGB565_ACCESS_RGB a = Rgb565AccessWiden(c1), b = Rgb565AccessWiden(c2);
  const int k = EvenWeight(w);
  return Rgb565AccessNarrow(a.r + Rgb565AccessFloorDiv256(k * (b.r - a.r)),
                            a.g + Rgb565AccessFloorDiv256(k * (b.g - a.g)),
                            a.b + Rgb565AccessFloorDiv256(k * (b.b - a.b)));
}

// The top pair (c00, c01) and the bottom pair (c10, c11) are each mixed by the evened horizontal
// weight, then the two results are mixed by the evened vertical weight. Each step floors.
uint32_t ModelMixBilinear(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int wx, int wy) {
  const RGB565_ACCESS_RGB p[4] = {Rgb565AccessWiden(c00), Rgb565AccessWiden(c01), Rgb565AccessWiden(c10),
                                  Rgb565AccessWiden(c11)};
  const int kx = EvenWeight(wx), ky = EvenWeight(wy);
  // Takes a pointer to a member so that one formula serves all three channels.
  auto Ch = [&](int RGB565_ACCESS_RGB::*m) {
    const int top = p[0].*m + Rgb565AccessFloorDiv256(kx * (p[1].*m - p[0].*m));
    const int bottom = p[2].*m + Rgb565AccessFloorDiv256(kx * (p[3].*m - p[2].*m));
    return top + Rgb565AccessFloorDiv256(ky * (bottom - top));
  };
  return Rgb565AccessNarrow(Ch(&RGB565_ACCESS_RGB::r), Ch(&RGB565_ACCESS_RGB::g), Ch(&RGB565_ACCESS_RGB::b));
}

// The 32-bit blend of fills and colour blits, channel by channel.
uint32_t ModelMix32(uint32_t c1, uint32_t c2, int w) {
  // At full weight the second colour is returned whole, alpha byte included.
  if (w == 255) return c2;
  uint32_t out = 0;
  // Shifts 0, 8 and 16 cover blue, green and red. The weight is used as given, without evening.
  for (int sh = 0; sh < 24; sh += 8) {
    const int x1 = (c1 >> sh) & 255, x2 = (c2 >> sh) & 255;
    out |= static_cast<uint32_t>(x1 + Rgb565AccessFloorDiv256(w * (x2 - x1))) << sh;
  }
  // The alpha becomes w + (255 - w) * a1 / 255, with the division by 255 approximated by adding t
  // >> 8 and 1 before shifting. For w 100 over alpha 255: t = 39525, and (39525 + 154 + 1) >> 8 =
  // 155, giving alpha 255. The second colour's own alpha is not read.
  const uint32_t t = (255u - w) * (c1 >> 24);
  const uint32_t a = w + (((t + (t >> 8) + 1) >> 8) & 0xFF);
  return out | (a << 24);
}

// --- Conversions --------------------------------------------------------------

TEST(RGB565Access, EveryPixelWidensByReplicationAndNarrowsBack) {
  // No screen and no pixel memory are needed, because this bitmap is used only for its colour
  // conversions.
  Zelm_BitmapRGB565 kBitmap(nullptr, 1, 1, Zelm::BBT_RAM, nullptr);
  // Walks all 65536 pixel values.
  for (uint32_t c = 0; c < 65536; ++c) {
    const RGB565_ACCESS_RGB w = Rgb565AccessWiden(c);
    ASSERT_EQ(RGB565_ACCESS_A::RedFromPixel(c), static_cast<Zov_UInt>(w.r)) << c;
    ASSERT_EQ(RGB565_ACCESS_A::GreenFromPixel(c), static_cast<Zov_UInt>(w.g)) << c;
    ASSERT_EQ(RGB565_ACCESS_A::BlueFromPixel(c), static_cast<Zov_UInt>(w.b)) << c;
    ASSERT_EQ(RGB565_ACCESS_A::PixelFromRGB(w.r, w.g, w.b), c);
    Zov_UByte r = 0, g = 0, b = 0;
    ASSERT_TRUE(kBitmap.ColorToRGB(c, r, g, b));
    ASSERT_EQ(r, w.r);
    ASSERT_EQ(g, w.g);
    ASSERT_EQ(b, w.b);
    ASSERT_EQ(kBitmap.ColorFromRGB(r, g, b), c);
    // The alpha argument has no effect on an RGB565 colour.
    ASSERT_EQ(kBitmap.ColorFromARGB(0x12, r, g, b), c);

    // The grey rule: red and blue replaced by green exactly for greys.
    const int r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
    // A pixel counts as grey when red, blue and half of green agree as fields. For 0x8410 the
    // fields are 16, 32 and 16, so it is grey.
    const bool bGrey = r5 == b5 && r5 == (g6 >> 1);
    const uint32_t uiExpected = 0xFF000000u | static_cast<uint32_t>((bGrey ? w.g : w.r) << 16) |
                                static_cast<uint32_t>(w.g << 8) | static_cast<uint32_t>(bGrey ? w.g : w.b);
    ASSERT_EQ(RGB565_ACCESS_A::ColorARGB32FromPixel(c), uiExpected) << c;
    ASSERT_EQ(RGB565_ACCESS_A::PixelFromColorARGB32(RGB565_ACCESS_A::ColorARGB32FromPixel(c)), c) << c;
    // The top byte of an ARGB32 colour is ignored when narrowing.
    ASSERT_EQ(RGB565_ACCESS_A::PixelFromColorARGB32(0xAB000000u | (w.r << 16) | (w.g << 8) | w.b), c);
    // Only the low 16 bits of a colour are kept.
    ASSERT_EQ(RGB565_ACCESS_A::PixelToColor(c | 0xABCD0000u), c);
  }
  // Narrowing truncates each channel.
  for (int v = 0; v < 256; ++v) {
    // The top of the range shows the truncation: 255 narrows to red 31, green 63 and blue 31.
    EXPECT_EQ(RGB565_ACCESS_A::PixelFromRGB(v, 0, 0), static_cast<Zov_UInt>((v >> 3) << 11));
    EXPECT_EQ(RGB565_ACCESS_A::PixelFromRGB(0, v, 0), static_cast<Zov_UInt>((v >> 2) << 5));
    EXPECT_EQ(RGB565_ACCESS_A::PixelFromRGB(0, 0, v), static_cast<Zov_UInt>(v >> 3));
  }
}

// The fixed numbers here let a failing formula be read off directly.
TEST(RGB565Access, WorkedExamples) {
  Zelm_BitmapRGB565 kBitmap(nullptr, 1, 1, Zelm::BBT_RAM, nullptr);
  EXPECT_EQ(kBitmap.ColorFromRGB(255, 255, 255), 0xFFFFu);
  Zov_UByte r, g, b;
  // Fields 1, 2 and 1 widen to 8 + 0, 8 + 0 and 8 + 0.
  kBitmap.ColorToRGB(0x0841, r, g, b);
  EXPECT_EQ(r, 8);
  EXPECT_EQ(g, 8);
  EXPECT_EQ(b, 8);
  // Plain widening gives red and blue 0x84, green 0x82: a grey, so all 0x82.
  EXPECT_EQ(RGB565_ACCESS_A::ColorARGB32FromPixel(0x8410), 0xFF828282u);
  EXPECT_EQ(RGB565_ACCESS_A::MixLinear(0x0000, 0xFFFF, 1), 0x0000u);  // weight 2: each channel 1
  EXPECT_EQ(RGB565_ACCESS_A::MixLinear(0xFFFF, 0x0000, 128), 0x7BEFu);
  EXPECT_EQ(RGB565_ACCESS_A::MixLinear(0xFFFF, 0x0000, 100), 0x9CD3u);
  // Each worked example also follows the written formula.
  EXPECT_EQ(ModelMixLinear(0xFFFF, 0x0000, 128), 0x7BEFu);
  EXPECT_EQ(ModelMixLinear(0xFFFF, 0x0000, 100), 0x9CD3u);
}

// The fixed seed makes any failure reproducible.
TEST(RGB565Access, MixesFollowTheirFormulas) {
  std::mt19937 kRng(565);
  for (uint32_t c = 0; c < 65536; ++c) {
    // Multiplying by an odd number permutes the 16-bit values, so each pixel is paired with a
    // different partner.
    const uint32_t c2 = (c * 40503u) & 0xFFFF;
    // The endpoint weights must return the first and second colours exactly.
    ASSERT_EQ(RGB565_ACCESS_A::MixLinear(c, c2, 0), c);
    ASSERT_EQ(RGB565_ACCESS_A::MixLinear(c, c2, 255), c2);
    ASSERT_EQ(Zelm_RGB565_MixLinear(c, c2, 255), c2);
  }
  for (int i = 0; i < 200000; ++i) {
    const uint32_t c1 = kRng() & 0xFFFF, c2 = kRng() & 0xFFFF, c3 = kRng() & 0xFFFF, c4 = kRng() & 0xFFFF;
    // Both weights cover 0..255, including the odd values that the model evens.
    const int w = kRng() & 255, wy = kRng() & 255;
    ASSERT_EQ(RGB565_ACCESS_A::MixLinear(c1, c2, w), ModelMixLinear(c1, c2, w)) << c1 << " " << c2 << " " << w;
    ASSERT_EQ(Zelm_RGB565_MixLinear(c1, c2, w), ModelMixLinear(c1, c2, w));
    ASSERT_EQ(RGB565_ACCESS_A::MixBilinear(c1, c2, c3, c4, w, wy), ModelMixBilinear(c1, c2, c3, c4, w, wy));
    ASSERT_EQ(Zelm_RGB565_MixBilinear(c1, c2, c3, c4, w, wy), ModelMixBilinear(c1, c2, c3, c4, w, wy));
    // Full 32-bit values, so the alpha byte is tested as well.
    const uint32_t a1 = kRng(), a2 = kRng();
    ASSERT_EQ(ZelmBlit_MixLinear(a1, a2, w), ModelMix32(a1, a2, w)) << a1 << " " << a2 << " " << w;
    // Additive: widened channels summed and saturated.
    const RGB565_ACCESS_RGB p = Rgb565AccessWiden(c1), q = Rgb565AccessWiden(c2);
    ASSERT_EQ(RGB565_ACCESS_A::MixAdditive(c1, c2),
              Rgb565AccessNarrow(std::min(255, p.r + q.r), std::min(255, p.g + q.g), std::min(255, p.b + q.b)));
  }
  EXPECT_EQ(ZelmBlit_MixLinear(0x12345678u, 0x9ABCDEF0u, 255), 0x9ABCDEF0u);
}

TEST(RGB565Access, AddressingAndPixelWrites) {
  uint16_t ausPixels[4 * 3] = {};
  Zelm_BitmapRGB565 kBitmap(nullptr, 4, 3, Zelm::BBT_RAM, ausPixels);
  // The pitch is in bytes: 4 pixels of 2 bytes each.
  ASSERT_EQ(kBitmap.m_uiPitch, 8u);
  uint16_t* p = nullptr;
  // Row 1, column 2 gives 1 * 4 + 2 = pixel 6.
  RGB565_ACCESS_A::GetOffset(&kBitmap, 2, 1, p);
  EXPECT_EQ(p, ausPixels + 6);
  // A negative column or row yields the first pixel of the buffer.
  RGB565_ACCESS_A::GetOffset(&kBitmap, -1, 2, p);
  EXPECT_EQ(p, ausPixels);
  RGB565_ACCESS_A::GetOffset(&kBitmap, 2, -5, p);
  EXPECT_EQ(p, ausPixels);
  uint16_t* q = nullptr;
  // Starting from pixel 1 and moving two rows and two columns gives 1 + 2 * 4 + 2 = 11.
  RGB565_ACCESS_A::AddOffset(&kBitmap, ausPixels + 1, 2, 2, q);
  EXPECT_EQ(q, ausPixels + 11);
  RGB565_ACCESS_A::TextureOffset(ausPixels, 0x00018000, 1, 2, q);  // row 1 of 4-pixel rows, column 1.5
  EXPECT_EQ(q, ausPixels + 5);
  // The pointer is still at the first pixel from the last GetOffset call, so one row on is pixel
  // 4.
  RGB565_ACCESS_A::IncY(&kBitmap, p);
  EXPECT_EQ(p, ausPixels + 4);

  uint16_t* pSpan = ausPixels + 4;
  // A count of zero or below writes nothing and leaves the pointer in place.
  RGB565_ACCESS_A::PutSpan(pSpan, 0x1234, 0);
  RGB565_ACCESS_A::PutSpan(pSpan, 0x1234, -3);
  EXPECT_EQ(pSpan, ausPixels + 4);
  EXPECT_EQ(ausPixels[4], 0);
  // Three pixels (4, 5 and 6) take the low 16 bits of the colour, and the pointer ends just past
  // them.
  RGB565_ACCESS_A::PutSpan(pSpan, 0xABCD1234u, 3);
  EXPECT_EQ(pSpan, ausPixels + 7);
  EXPECT_EQ(ausPixels[6], 0x1234);
  EXPECT_EQ(ausPixels[7], 0);

  ausPixels[0] = 0xFFFF;
  // Weight 128 gives the same 0x7BEF as the MixLinear example.
  RGB565_ACCESS_A::BlendPixel(ausPixels, 0x0000, 128);
  EXPECT_EQ(ausPixels[0], 0x7BEF);
  RGB565_ACCESS_A::BlendPixelSrcAlpha(ausPixels, 0x0000, 255);
  EXPECT_EQ(ausPixels[0], 0x0000);
  ausPixels[0] = 0x8410;
  // The widened 0x84 and 0x82 channels double past 255 and saturate to white.
  RGB565_ACCESS_A::AddPixel(ausPixels, 0x8410);
  EXPECT_EQ(ausPixels[0], 0xFFFF);  // 0x84 + 0x84 and 0x82 + 0x82 saturate
}

// The buffer is exactly 3 x 2 pixels, so the neighbour of an edge pixel would lie past the
// allocation.
TEST(RGB565Access, NeighbourhoodReadsStayInsideThePixels) {
  // The bitmap is the whole allocation, so ASan sees any read past it.
  std::unique_ptr<uint16_t[]> pPixels(new uint16_t[3 * 2]);
  const uint16_t aus[6] = {0x0000, 0xFFFF, 0x1234, 0xF800, 0x07E0, 0x001F};
  std::memcpy(pPixels.get(), aus, sizeof(aus));
  Zelm_BitmapRGB565 kBitmap(nullptr, 3, 2, Zelm::BBT_RAM, pPixels.get());
  uint16_t* p = pPixels.get();
  // At the first pixel, the block is pixels 0 and 1 with the row below, 3 and 4, one pitch of 3
  // pixels on.
  EXPECT_EQ(RGB565_ACCESS_A::Blend4(&kBitmap, p, 100, 200), ModelMixBilinear(aus[0], aus[1], aus[3], aus[4], 100, 200));
  // Last pixel: neighbours clamp to it.
  EXPECT_EQ(RGB565_ACCESS_A::Blend4(&kBitmap, p + 5, 77, 99), aus[5]);
  // Last row: the row below is the row itself.
  EXPECT_EQ(RGB565_ACCESS_A::Blend4(&kBitmap, p + 3, 128, 255),
            ModelMixBilinear(aus[3], aus[4], aus[3], aus[4], 128, 255));

  // Succeeds when no pixel of the block equals the key, and hands back all four values.
  Zov_UInt c00 = 0, c01 = 0, c10 = 0, c11 = 0;
  EXPECT_TRUE(RGB565_ACCESS_A::ColorKeyTest4(&kBitmap, p, 0x5555, c00, c01, c10, c11));
  EXPECT_EQ(c00, aus[0]);
  EXPECT_EQ(c01, aus[1]);
  EXPECT_EQ(c10, aus[3]);
  EXPECT_EQ(c11, aus[4]);
  // The key is cut to 16 bits; any pixel of the block holding it fails.
  EXPECT_FALSE(RGB565_ACCESS_A::ColorKeyTest4(&kBitmap, p, 0xABCD07E0u, c00, c01, c10, c11));
  EXPECT_FALSE(RGB565_ACCESS_A::ColorKeyTest4(&kBitmap, p, 0xFFFF, c00, c01, c10, c11));
  // At the last pixel all four values are that pixel, 0x001F, which differs from key 0.
  EXPECT_TRUE(RGB565_ACCESS_A::ColorKeyTest4(&kBitmap, p + 5, 0x0000, c00, c01, c10, c11));
  EXPECT_EQ(c11, aus[5]);
}

// Bits 1 and 2 select the decoding. Mode 2 ORs in the top three bits as low bits, mode 6 gives
// full coverage, and the rest give none. For example, 0xFA gives 0xFA | 7 = 0xFF.
TEST(RGB565Access, TwoColourCoverageDecodesAndBlends) {
  for (int b = 0; b < 256; ++b) {
    const int mode = b & 6;
    const Zov_UInt expected = mode == 2 ? static_cast<Zov_UInt>((b | (b >> 5)) & 255) : (mode == 6 ? 255u : 0u);
    ASSERT_EQ(Zelm_PixelA5_2_Access::AlphaFromPixel(b), expected) << b;
  }
  std::unique_ptr<uint8_t[]> pBytes(new uint8_t[2 * 2]);
  const uint8_t aub[4] = {0x06, 0x00, 0x42, 0xFA};  // 255, 0, 0x42, 0xFF
  std::memcpy(pBytes.get(), aub, 4);
  // A bitmap of one byte a pixel over exactly these four bytes.
  ZelmTestBitmap kA52(nullptr, Zelm::BM_ALPHA5_2, 2, 2, Zelm::BBT_RAM, pBytes.get(), nullptr, 0);
  ASSERT_EQ(kA52.m_uiPitch, 2u);
  Zelm_Bitmap* pkA52 = &kA52;
  // The last byte's neighbours clamp to itself.
  EXPECT_EQ(Zelm_PixelA5_2_Access::Blend4(pkA52, pBytes.get() + 3, 200, 200), 0xFFu);
  // The model below uses the weights as given, without evening.
  for (int wx : {0, 1, 100, 255}) {
    for (int wy : {0, 77, 255}) {
      // The top row is 255 then 0, the bottom row is 0x42 then 0xFF. At weight 255, the top row
      // gives 255 + floor(-254.004) = 0.
      const int top = 255 + Rgb565AccessFloorDiv256(wx * (0 - 255));
      const int bottom = 0x42 + Rgb565AccessFloorDiv256(wx * (0xFF - 0x42));
      const int expected = (top + Rgb565AccessFloorDiv256(wy * (bottom - top))) & 255;
      EXPECT_EQ(Zelm_PixelA5_2_Access::Blend4(pkA52, pBytes.get(), wx, wy), static_cast<Zov_UInt>(expected));
    }
  }
}

// --- The bitmap ---------------------------------------------------------------

class RGB565BitmapTest : public ::testing::Test {
 protected:
  // The screen is 16 x 8 RGB565 with one buffer. Each test draws on bitmaps made from it.
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, 16, 8, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
  }
  // The screen is released before Exit. The debug font is shut down because the glyph test loads
  // one.
  void TearDown() override {
    if (m_pkScreen) m_pkScreen->Release();
    DebugFont_Shutdown();
    Zelm::Exit();
  }
  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
};

TEST_F(RGB565BitmapTest, BuffersFollowTheirOwnership) {
  // The screen's buffers and its factory make RGB565 bitmaps.
  Zelm_Bitmap* pkBuffer = m_pkScreen->GetBuffer(0);
  ASSERT_NE(dynamic_cast<Zelm_BitmapRGB565*>(pkBuffer), nullptr);
  EXPECT_EQ(pkBuffer->m_uiType, static_cast<Zov_UInt>(Zelm::BM_RGB565));
  // 16 pixels of 2 bytes each.
  EXPECT_EQ(pkBuffer->m_uiPitch, 32u);
  EXPECT_FALSE(pkBuffer->HasAlpha());

  Zelm_Bitmap* pkOwn = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 5, 3, Zelm::BBT_ZELM, nullptr);
  ASSERT_NE(pkOwn, nullptr);
  EXPECT_NE(pkOwn->m_pkData, nullptr);
  EXPECT_EQ(pkOwn->m_pkScreen, m_pkScreen);
  // Lock returns the pixel memory and marks the bitmap locked until Unlock.
  EXPECT_EQ(pkOwn->Lock(), pkOwn->m_pkData);
  EXPECT_TRUE(pkOwn->m_bLocked);
  pkOwn->Unlock(0, 0, 0, 0);
  EXPECT_FALSE(pkOwn->m_bLocked);
  pkOwn->Release();

  // A library buffer handed over is freed with the bitmap (ASan reports a
  // leak otherwise); a caller's RAM buffer stays the caller's.
  void* pTaken = Zov_Malloc(5 * 3 * 2);
  m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 5, 3, Zelm::BBT_ZELM, pTaken)->Release();
  uint16_t ausMine[15] = {};
  Zelm_Bitmap* pkRam = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 5, 3, Zelm::BBT_RAM, ausMine);
  ASSERT_NE(pkRam, nullptr);
  EXPECT_EQ(pkRam->m_pkData, ausMine);
  pkRam->Release();
  // No buffer with caller memory: no pixels, and the factory refuses it.
  EXPECT_EQ(m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 5, 3, Zelm::BBT_RAM, nullptr), nullptr);
  // Built directly with no pixel memory, bypassing the factory, which refuses that.
  Zelm_BitmapRGB565 kEmpty(m_pkScreen, 5, 3, Zelm::BBT_ROM, nullptr);
  EXPECT_EQ(kEmpty.m_pkData, nullptr);
  // Drawing on it does nothing, and nothing crashes.
  kEmpty.Clear(0x1234);
  kEmpty.FillRect(5, 3, 0, 0, 0xFFFFFFFFu, 0);
  EXPECT_EQ(kEmpty.DebugFontChar('A', 0, 0, 0xFFFF), 0);
}

TEST_F(RGB565BitmapTest, ClearWritesEveryPixelAndNothingElse) {
  // Odd pixel count: the last pixel is a 16-bit store. A guard pixel behind
  // the buffer and an odd start address (2-byte aligned only) are kept.
  std::vector<uint16_t> kMem(1 + 3 * 3 + 1, 0xAAAA);
  // The bitmap starts one pixel into the vector, leaving a guard pixel on each side.
  Zelm_BitmapRGB565 kBitmap(m_pkScreen, 3, 3, Zelm::BBT_RAM, kMem.data() + 1);
  kBitmap.SetCliprect(1, 1, 1, 1);  // Clear ignores the clip rectangle
  // Only the low 16 bits, 0x1234, are stored.
  kBitmap.Clear(0xABCD1234u);
  EXPECT_EQ(kMem.front(), 0xAAAA);
  EXPECT_EQ(kMem.back(), 0xAAAA);
  for (size_t i = 1; i + 1 < kMem.size(); ++i) EXPECT_EQ(kMem[i], 0x1234) << i;

  // Constant memory is never written.
  const std::vector<uint16_t> kRom(4 * 2, 0x5A5A);
  // The const_cast gives the bitmap read-only data. Clear and both the opaque and blended fills
  // must leave it unchanged.
  Zelm_BitmapRGB565 kRomBitmap(m_pkScreen, 4, 2, Zelm::BBT_ROM, const_cast<uint16_t*>(kRom.data()));
  kRomBitmap.Clear(0);
  kRomBitmap.FillRect(4, 2, 0, 0, 0xFF000000u, 0);
  kRomBitmap.FillRect(4, 2, 0, 0, 0x80FFFFFFu, 0);
  for (uint16_t us : kRom) EXPECT_EQ(us, 0x5A5A);
}

TEST_F(RGB565BitmapTest, FillRectOpaqueBlendedAndClipped) {
  struct Case {
    uint32_t uiColour;
    Zov_Flag ulFlags;
    uint16_t usBackground;
  };
  // For white at 100 over black, each channel is floor(100 * 255 / 256) = 99, which narrows to 12,
  // 24 and 12, giving 0x630C.
  const Case akCases[] = {
      {0xFFFF8040u, 0, 0x1234},                                 // opaque
      {0x64FFFFFFu, 0, 0x0000},                                 // white at 100 over black: 0x630C
      {0x00FF0000u, 0, 0x4321},                                 // alpha 0: nothing changes
      {0x00FF0000u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA, 0x4321}, // alpha 0, copy: opaque red
      {0x80123456u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA, 0xFFFF}, // blended despite the flag
      {0x01FFFFFFu, 0, 0x0000},
      {0xFE00FF00u, 0, 0xFFFF},
  };
  for (const Case& c : akCases) {
    Zelm_Bitmap* pkB = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 12, 9, Zelm::BBT_ZELM, nullptr);
    ASSERT_NE(pkB, nullptr);
    pkB->Clear(c.usBackground);
    pkB->SetCliprect(2, 1, 9, 6);
    pkB->FillRect(20, 4, -3, 4, c.uiColour, c.ulFlags);  // clipped to x 2..9, y 4..6
    const uint16_t* pus = static_cast<const uint16_t*>(pkB->m_pkData);
    const uint32_t a = c.uiColour >> 24;
    uint32_t uiInside;
    // Opaque colours, and alpha 0 with BLIT_COPY_ONLY_ALPHA, store the narrowed colour. Every
    // other case blends the widened background toward the colour at its alpha. At alpha 0 that
    // leaves the background as it was.
    if (a == 255 || (a == 0 && (c.ulFlags & Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA))) {
      uiInside = RGB565_ACCESS_A::PixelFromColorARGB32(c.uiColour);
    } else {
      uiInside = RGB565_ACCESS_A::PixelFromColorARGB32(
          ModelMix32(RGB565_ACCESS_A::ColorARGB32FromPixel(c.usBackground), c.uiColour, a));
    }
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 12; ++x) {
        const bool bIn = x >= 2 && x <= 9 && y >= 4 && y <= 6;
        ASSERT_EQ(pus[y * 12 + x], bIn ? uiInside : c.usBackground) << std::hex << c.uiColour << " " << x << "," << y;
      }
    }
    if (c.uiColour == 0x64FFFFFFu) {
      EXPECT_EQ(pus[4 * 12 + 2], 0x630C);
    }
    // Wholly outside: nothing.
    pkB->FillRect(3, 3, 10, 0, 0xFF000000u, 0);
    pkB->FillRect(3, 3, -3, 7, 0xFF000000u, 0);
    EXPECT_EQ(pus[0], c.usBackground);
    pkB->Release();
  }
}

// BLIT_NOCLIP skips the clip rectangle (2..3), but writes still stop at the buffer. The first fill
// keeps only columns 4..5 of rows 2..3, and the second keeps only pixel (0, 0).
TEST_F(RGB565BitmapTest, UnclippedFillStaysOnThePixels) {
  std::unique_ptr<uint16_t[]> pPixels(new uint16_t[6 * 4]());
  Zelm_BitmapRGB565 kBitmap(m_pkScreen, 6, 4, Zelm::BBT_RAM, pPixels.get());
  kBitmap.SetCliprect(2, 2, 3, 3);
  // The caller's promise is broken: the fill must still not leave the buffer.
  kBitmap.FillRect(100, 100, 4, 2, 0xFFFFFFFFu, Zelm_Bitmap::BLIT_NOCLIP);
  kBitmap.FillRect(3, 3, -2, -2, 0xFF0000FFu, Zelm_Bitmap::BLIT_NOCLIP);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      // 0xFF0000FF narrows to pure blue, 0x001F, and white narrows to 0xFFFF.
      const uint16_t expected = (x < 1 && y < 1) ? 0x001F : ((x >= 4 && y >= 2) ? 0xFFFF : 0);
      EXPECT_EQ(pPixels[y * 6 + x], expected) << x << "," << y;
    }
  }
}

TEST_F(RGB565BitmapTest, DebugGlyphsAreDrawnWholeOrNotAtAll) {
  // Glyph 'A': 2 columns; ink in the first column of every row.
  chardef akFont[DEBUGFONT_CHARS] = {};
  akFont[static_cast<unsigned char>('A')].xsize = 2;
  akFont[static_cast<unsigned char>('A')].xoffset = 0;
  Zov_UByte aubGfx[16] = {};
  // Each row of the glyph's two bytes has ink in its first byte only.
  for (int y = 0; y < 8; ++y) aubGfx[y * 2] = 1;
  ASSERT_TRUE(DebugFont_Load(akFont, aubGfx, sizeof(aubGfx)));

  Zelm_Bitmap* pkB = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 10, 10, Zelm::BBT_ZELM, nullptr);
  ASSERT_NE(pkB, nullptr);
  pkB->Clear(0);
  const uint16_t* pus = static_cast<const uint16_t*>(pkB->m_pkData);
  // Only the low 16 bits of the colour, 0xF800, are drawn, over rows 1..8 of column 3.
  EXPECT_EQ(pkB->DebugFontChar('A', 3, 1, 0xABCDF800u), 2);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      ASSERT_EQ(pus[y * 10 + x], (x == 3 && y >= 1 && y <= 8) ? 0xF800 : 0) << x << "," << y;
    }
  }
  pkB->Clear(0);
  // The test is x + width > clip maximum: a glyph ending on the last clip
  // column (8 + 2 - 1 = 9) or row is not drawn, and its width still returned.
  EXPECT_EQ(pkB->DebugFontChar('A', 8, 0, 0xFFFF), 2);
  EXPECT_EQ(pkB->DebugFontChar('A', 0, 2, 0xFFFF), 2);
  // An x near the top of the unsigned range must not wrap into the buffer.
  EXPECT_EQ(pkB->DebugFontChar('A', 0xFFFFFFFEu, 0, 0xFFFF), 2);  // no wrap into the buffer
  // 'B' has width 0, so nothing is drawn and 0 is returned.
  EXPECT_EQ(pkB->DebugFontChar('B', 0, 0, 0xFFFF), 0);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(pus[i], 0) << i;
  pkB->Release();
}

}  // namespace
