// The firmware build's table of optimised row loops: every unscaled entry is
// run over small rectangles with odd pitches and checked pixel by pixel
// against its blend arithmetic written out here channel by channel (the
// loops work on packed values), with the memory between rows untouched.
// The desktop build has no table: there the same request runs the template
// loops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "Zelm.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "neonloops.h"

namespace {

// Checks the table of row loops two ways: by calling each entry directly, and through the bitmap
// operations that reach it. TablePathTest builds a small RGB565 screen whose render state requests
// the table, then compares whole destination buffers produced by a bitmap call and by the matching
// entry called on the clipped rectangle. In NeonLoops, neonloops_init must report 1; then RunCase
// drives each entry of UnscaledCases over random 5x3 rectangles and compares every stored pixel
// with a per-channel model built from NeonLoopsFloorDiv, RefE and the RefK blends. Separate tests
// pin hand-worked values, zero sizes, the clip helper and the refilling of the table at library
// start-up.
typedef ZelmTestBitmapPtr BitmapPtr;

// A library with an 8x8 RGB565 screen whose render state asks for the table.
class TablePathTest : public ::testing::Test {
 protected:
  // ASSERT_NE returns from SetUp on failure, so the later steps never touch a null library or
  // screen.
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, 8, 8, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NEON));
  }
  // gtest runs TearDown even after SetUp stopped early, so the screen pointer is tested before
  // Release; Exit pairs with the Init in SetUp.
  void TearDown() override {
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }
  // Creates a w by h bitmap of the given type through the screen and returns it wrapped in
  // BitmapPtr; the result is not checked for null here.
  BitmapPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    return BitmapPtr(m_pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), w, h, Zelm::BBT_ZELM, nullptr));
  }
  // Reads the 16-bit pixel at (x, y): rows are m_uiPitch bytes apart and pixels 2 bytes wide, so
  // (4, 4) starts at byte 4 * pitch + 8; memcpy avoids a misaligned 16-bit load.
  static uint32_t Px(Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y) {
    uint16_t v;
    std::memcpy(&v, static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * 2, 2);
    return v;
  }
  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
};

// The table's arithmetic shows in FillRect and Blit: white at alpha 100 over
// black, and black over white at global alpha 100, give the table's values in
// the firmware build and the template loops' in the desktop build.
TEST_F(TablePathTest, RGB565FillAndBlitTakeTheTableOnlyInTheFirmwareBuild) {
  Zelm_Bitmap* pkDst = m_pkScreen->GetActiveBitmap();
  ASSERT_NE(pkDst, nullptr);
  BitmapPtr pkBlack = Make(Zelm::BM_RGB565, 2, 2);
  pkBlack->Clear(0x0000);
  pkDst->Clear(0x0000);
  // FillRect takes width and height first, then the position: this covers the 2x2 block at (1, 1)
  // with white at alpha 0x64, which is 100.
  pkDst->FillRect(2, 2, 1, 1, 0x64FFFFFFu, 0);
  const uint32_t uiFill = Px(pkDst, 1, 1);
  pkDst->Clear(0xFFFF);
  // Copies the 2x2 black bitmap from (0, 0) to (4, 4) with no flags and global alpha 100.
  pkDst->Blit(pkBlack.get(), 2, 2, 0, 0, 4, 4, 0, 100, 0);
  const uint32_t uiBlit = Px(pkDst, 4, 4);
#ifdef ONDRIVEL_FIRMWARE
  // Traced through RefK6: fill weight (25 + 1) / 2 * 2 = 26 gives red and blue floor(31 * 26 / 64)
  // = 12 and green floor(63 * 26 / 64) = 25, packed 0x632C; blit weight 101 / 4 = 25 takes white
  // to 31 - 13 = 18 and 63 - 25 = 38, packed 0x94D2.
  EXPECT_EQ(uiFill, 0x632Cu);
  EXPECT_EQ(uiBlit, 0x94D2u);
#else
  // These differ from the table's values by one in a channel: green 24 instead of 25 for the fill,
  // red and blue 19 instead of 18 for the blit.
  EXPECT_EQ(uiFill, 0x630Cu);
  EXPECT_EQ(uiBlit, 0x9CD3u);
#endif
  // A colour key keeps every build on the template loops.
  pkDst->Clear(0xFFFF);
  // Key 0x1234 matches none of the black source pixels, so every pixel still blends at alpha 100.
  pkDst->Blit(pkBlack.get(), 2, 2, 0, 0, 4, 4, Zelm_Bitmap::BLIT_COLORKEY, 100, 0x1234);
  EXPECT_EQ(Px(pkDst, 4, 4), 0x9CD3u);
}

}  // namespace

#ifndef ONDRIVEL_FIRMWARE

// Compiled only outside the firmware build, where the X-macro list of entries must not be visible
// through the headers.
TEST(NeonLoopTable, DesktopBuildHasNoTable) {
#ifdef NEONLOOPS_UNSCALED
  FAIL() << "the desktop build declares the loop table";
#endif
  SUCCEED();
}

#else  // ONDRIVEL_FIRMWARE

namespace {

// --- Independent model: one channel at a time ---------------------------------------

int NeonLoopsFloorDiv(int v, int d) { return static_cast<int>(std::floor(static_cast<double>(v) / d)); }
// Rounds odd values up to the next even one and leaves even values alone: 255 becomes 256, a full
// weight out of 256, 1 becomes 2 and 100 stays 100. The models turn every 8-bit alpha or coverage
// into a weight this way.
uint32_t RefE(uint32_t x) { return x + (x & 1); }
// Extracts iBits bits starting at bit iShift; with the RGB565 layout below, Field(0x8410, 11, 5)
// is 16.
int Field(uint32_t v, int iShift, int iBits) { return static_cast<int>((v >> iShift) & ((1u << iBits) - 1)); }
// RGB565 fields: red 11/5, green 5/6, blue 0/5.
const int kShift565[3] = {11, 5, 0}, kBits565[3] = {5, 6, 5};

// Widens RGB565 to opaque ARGB32 by shifting each field up and filling the new low bits from the
// field's own low bits: red 1 becomes 8 + 1 = 9, red 31 becomes 248 + 7 = 255.
uint32_t RefW(uint32_t p) {
  const int r = Field(p, 11, 5), g = Field(p, 5, 6), b = Field(p, 0, 5);
  const int R = r * 8 + r % 8, G = g * 4 + g % 4, B = b * 8 + b % 8;
  return 0xFF000000u | static_cast<uint32_t>(R << 16 | G << 8 | B);
}
// Narrows ARGB32 to RGB565 by dropping each channel's low bits and the alpha byte, with no
// rounding: 0xF0, 0xA0, 0x50 give 30, 40, 10.
uint32_t RefT(uint32_t c) {
  return static_cast<uint32_t>((Field(c, 16, 8) / 8) << 11 | (Field(c, 8, 8) / 4) << 5 | (Field(c, 0, 8) / 8));
}
// Forces the alpha byte to 255, so a blend toward this colour moves the destination alpha toward
// opaque.
uint32_t RefO(uint32_t c) { return 0xFF000000u | (c & 0xFFFFFFu); }
// Blends each RGB565 field toward c by w/64, w from 0 to 64, as xd + floor(w * (xc - xd) / 64): 64
// gives c exactly and 0 leaves d. NeonLoopsFloorDiv rounds toward minus infinity, so darkening 31
// at weight 25 gives 31 + floor(-12.1) = 18, not 19.
uint32_t RefK6(uint32_t d, uint32_t c, int w) {
  uint32_t out = 0;
  for (int k = 0; k < 3; ++k) {
    const int xd = Field(d, kShift565[k], kBits565[k]), xc = Field(c, kShift565[k], kBits565[k]);
    out |= static_cast<uint32_t>(xd + NeonLoopsFloorDiv(w * (xc - xd), 64)) << kShift565[k];
  }
  return out;
}
// The same blend on all four bytes of ARGB32, alpha included, with weights out of 256; weight 256,
// from RefE of 255, reproduces c exactly.
uint32_t RefK8(uint32_t d, uint32_t c, int w) {
  uint32_t out = 0;
  for (int sh = 0; sh < 32; sh += 8) {
    const int xd = Field(d, sh, 8), xc = Field(c, sh, 8);
    out |= static_cast<uint32_t>(xd + NeonLoopsFloorDiv(w * (xc - xd), 256)) << sh;
  }
  return out;
}
// Blends an ARGB32 source into an RGB565 destination: destination fields are widened by shifting
// only, with no low-bit fill, blended with the 8-bit source channels by w/256, then narrowed by
// truncation. The source alpha enters only through w.
uint32_t RefKZ(uint32_t d, uint32_t s, int w) {
  const int xr = Field(d, 11, 5) * 8, xg = Field(d, 5, 6) * 4, xb = Field(d, 0, 5) * 8;
  const int r = xr + NeonLoopsFloorDiv(w * (Field(s, 16, 8) - xr), 256);
  const int g = xg + NeonLoopsFloorDiv(w * (Field(s, 8, 8) - xg), 256);
  const int b = xb + NeonLoopsFloorDiv(w * (Field(s, 0, 8) - xb), 256);
  return static_cast<uint32_t>((r / 8) << 11 | (g / 4) << 5 | (b / 8));
}
int Alpha(uint32_t c) { return static_cast<int>(c >> 24); }

// --- Harness ----------------------------------------------------------------------------

enum Kind { BLIT, BLIT_AG, SRCA, SRCA_AG, COLOR, COLOR_AG, FILL, FILL_AG };
// A function pointer converted to another function-pointer type and back yields the original, so
// one table can hold entries of every signature and RunCase still calls each through its own type.
typedef void (*AnyFn)();
// Expected stored pixel from the pre-call destination d, the source or mask value s, the coverage
// m, the global alpha a and the colour c; each model ignores the arguments it does not use.
typedef std::function<uint32_t(uint32_t d, uint32_t s, int m, int a, uint32_t c)> Ref;

// One entry under test: a name for failure messages, its call shape, destination and source pixel
// widths in bytes, the entry itself and its model.
struct Case {
  const char* pszName;
  Kind eKind;
  int iDstBytes, iSrcBytes;  // source: the mask for colour blits, 0 for fills
  AnyFn pfn;
  Ref kRef;
};

// Takes the entry with its real type, so UnscaledCases can list entries without writing casts.
template <class F>
AnyFn Any(F* pfn) {
  return reinterpret_cast<AnyFn>(pfn);
}

// Reads a 1-, 2- or 4-byte pixel from any address into a zeroed value; memcpy needs no alignment,
// and rows here can start at odd addresses.
uint32_t Load(const uint8_t* p, int iBytes) {
  uint32_t v = 0;
  std::memcpy(&v, p, iBytes);
  return v;
}

// Pixel values that hit the ends: alpha or coverage 0, 255 and small values
// are common.
uint32_t NeonLoopsSample(std::mt19937& rng, int iBytes) {
  // One draw in eight clears the alpha byte, one sets it to 255 and one limits it to 0..15 by
  // taking the top nibble; the rest keep all their random bits.
  uint32_t v = rng();
  switch (v & 7) {
    case 0:
      v &= 0x00FFFFFFu;
      break;
    case 1:
      v |= 0xFF000000u;
      break;
    case 2:
      v = (v & 0x00FFFFFFu) | ((v >> 28) << 24);  // alpha 0..15
      break;
    default:
      break;
  }
  // Mask and A8 values: bits 8..10 pick 0, 255, a small value 0..7, or the top byte as adjusted
  // above, so full, empty and small weights, where rounding shows most, come up often.
  if (iBytes == 1) {
    const uint32_t k = (v >> 8) & 7;
    return k == 0 ? 0 : k == 1 ? 255 : k == 2 ? (v >> 12) & 7 : (v >> 24);
  }
  // RGB565 values take bits 8..23, which the alpha adjustments above never touch.
  if (iBytes == 2) return (v >> 8) & 0xFFFF;
  return v;
}

const Zov_UInt kW = 5, kH = 3;

// Runs one entry once per global alpha on fresh random buffers, then checks every destination
// byte: slack must match the snapshot, and each pixel must equal the model applied to its pre-call
// value.
void RunCase(const Case& k, std::mt19937& rng) {
  const int aAlphas[] = {0, 1, 2, 3, 4, 100, 128, 200, 254, 255};
  const bool bAg = k.eKind == BLIT_AG || k.eKind == SRCA_AG || k.eKind == COLOR_AG || k.eKind == FILL_AG;
  for (int a : aAlphas) {
    // Entries without a global alpha run once, at a = 255, which their models ignore.
    if (!bAg && a != 255) continue;
    // Odd pitches with slack between rows; the slack must stay untouched.
    const Zov_UInt uiDP = kW * k.iDstBytes + 3, uiSP = kW * (k.iSrcBytes ? k.iSrcBytes : 1) + 5, uiMP = kW + 1;
    std::vector<uint8_t> d(uiDP * kH), s(uiSP * kH), m(uiMP * kH);
    // Every byte starts random, slack included, so a stray write into the slack shows up unless it
    // happens to store the same byte.
    for (auto& b : d) b = static_cast<uint8_t>(rng());
    for (auto& b : s) b = static_cast<uint8_t>(rng());
    for (auto& b : m) b = static_cast<uint8_t>(rng());
    // Pixels inside the rectangle are replaced with NeonLoopsSample values; the mask is filled for
    // every kind, though only the SRCA kinds pass it.
    for (Zov_UInt y = 0; y < kH; ++y) {
      for (Zov_UInt x = 0; x < kW; ++x) {
        const uint32_t dv = NeonLoopsSample(rng, k.iDstBytes);
        std::memcpy(&d[y * uiDP + x * k.iDstBytes], &dv, k.iDstBytes);
        if (k.iSrcBytes) {
          const uint32_t sv = NeonLoopsSample(rng, k.iSrcBytes);
          std::memcpy(&s[y * uiSP + x * k.iSrcBytes], &sv, k.iSrcBytes);
        }
        m[y * uiMP + x] = static_cast<uint8_t>(NeonLoopsSample(rng, 1));
      }
    }
    // The colour is drawn at destination width; for ARGB32 it is made opaque half the time, so
    // both opaque and translucent colours get blended.
    uint32_t c = NeonLoopsSample(rng, k.iDstBytes);
    if (k.iDstBytes == 4 && (rng() & 1)) c |= 0xFF000000u;
    // Pre-call copy: models read their destination pixels from it, and slack bytes are compared
    // against it.
    const std::vector<uint8_t> d0 = d;
    const Zov_UByte ub = static_cast<Zov_UByte>(a);
    // eKind must match the entry's declared type, since this cast alone picks the signature and
    // argument order used for the call.
    switch (k.eKind) {
      case BLIT:
        reinterpret_cast<neonloops_blit_t*>(k.pfn)(d.data(), s.data(), uiDP, uiSP, kW, kH);
        break;
      case BLIT_AG:
        reinterpret_cast<neonloops_blit_ag_t*>(k.pfn)(d.data(), s.data(), uiDP, uiSP, kW, kH, ub);
        break;
      case SRCA:
        reinterpret_cast<neonloops_blitsrca_t*>(k.pfn)(d.data(), s.data(), m.data(), uiDP, uiSP, uiMP, kW, kH);
        break;
      case SRCA_AG:
        reinterpret_cast<neonloops_blitsrca_ag_t*>(k.pfn)(d.data(), s.data(), m.data(), uiDP, uiSP, uiMP, kW, kH, ub);
        break;
      case COLOR:
        reinterpret_cast<neonloops_blitcolor_t*>(k.pfn)(d.data(), s.data(), uiDP, uiSP, c, kW, kH);
        break;
      case COLOR_AG:
        reinterpret_cast<neonloops_blitcolor_ag_t*>(k.pfn)(d.data(), s.data(), uiDP, uiSP, c, kW, kH, ub);
        break;
      case FILL:
        reinterpret_cast<neonloops_fill_t*>(k.pfn)(d.data(), uiDP, c, kW, kH);
        break;
      case FILL_AG:
        reinterpret_cast<neonloops_fill_ag_t*>(k.pfn)(d.data(), uiDP, c, kW, kH, ub);
        break;
    }
    for (Zov_UInt y = 0; y < kH; ++y) {
      for (Zov_UInt x = 0; x < uiDP; ++x) {
        // Bytes past the row's pixels are slack; ASSERT_EQ leaves RunCase at the first changed
        // byte.
        if (x >= kW * k.iDstBytes) {
          ASSERT_EQ(d[y * uiDP + x], d0[y * uiDP + x]) << k.pszName << " wrote between rows";
          continue;
        }
        // Only the first byte of each pixel starts a check; the whole pixel is then loaded.
        if (x % k.iDstBytes) continue;
        const uint32_t dv = Load(&d0[y * uiDP + x], k.iDstBytes);
        const Zov_UInt px = x / k.iDstBytes;
        const uint32_t sv = k.iSrcBytes ? Load(&s[y * uiSP + px * k.iSrcBytes], k.iSrcBytes) : 0;
        // For colour blits the A8 source is the coverage, so m comes from s; otherwise m comes
        // from the mask buffer, which only the SRCA models read.
        const int mv = (k.eKind == COLOR || k.eKind == COLOR_AG) ? static_cast<int>(sv) : m[y * uiMP + px];
        // Models compute in 32 bits; the expectation is cut to the bytes one pixel of this width
        // holds: 0xFF for A8 and 0xFFFF for RGB565.
        const uint32_t uiWant =
            k.kRef(dv, sv, mv, a, c) & (k.iDstBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * k.iDstBytes)) - 1);
        ASSERT_EQ(Load(&d[y * uiDP + x], k.iDstBytes), uiWant)
            << k.pszName << " at (" << px << "," << y << ") d=" << std::hex << dv << " s=" << sv << " m=" << mv
            << " c=" << c << std::dec << " a=" << a;
      }
    }
  }
}

// Caps only the top end, since the grey conversions below never go negative; white RGB565 gives 3
// * 63 + 2 * 31 + 15 = 266, stored as 255.
int Clamp255(int v) { return v > 255 ? 255 : v; }

// Lists the unscaled entries with their models. RGB565 blends use weights out of 64, ARGB32 and A8
// blends weights out of 256. A global alpha and a per-pixel alpha combine as e(e(a) * alpha /
// 256), so 255 with 255 gives 256, a plain copy.
std::vector<Case> UnscaledCases() {
  // Weights out of 64 for RGB565: blits, fills and masks round differently.
  auto wBlit = [](int a) { return (a + 1) / 4; };
  // wBlit gives 0 for alphas 0..2, 25 for 100 and 64 for 255; wFill rounds a / 4 up to an even
  // weight: 0 for 3, 2 for 4, 26 for 100, 64 for 255; wMask applies the fill rule to coverage.
  auto wFill = [](int a) { return (a / 4 + 1) / 2 * 2; };
  auto wMask = [](int m) { return (m / 4 + 1) / 2 * 2 & 126; };
  // RefE on ints, turning 0..255 alphas and coverages into weights out of 256.
  auto e = [](int x) { return static_cast<int>(RefE(static_cast<uint32_t>(x))); };
  return {
      {"blit_a8_a8", BLIT, 1, 1, Any(neonloops_blit_a8_a8), [](uint32_t, uint32_t s, int, int, uint32_t) { return s; }},
      {"blit_a8_rgb565", BLIT, 1, 2, Any(neonloops_blit_a8_rgb565),
       [](uint32_t, uint32_t s, int, int, uint32_t) {
         // Grey from RGB565 fields as 3 * green + 2 * red + blue / 2: 0x8410 holds 16, 32, 16 and
         // gives 32 + 96 + 8 = 136.
         return static_cast<uint32_t>(Clamp255(3 * Field(s, 5, 6) + 2 * Field(s, 11, 5) + Field(s, 0, 5) / 2));
       }},
      {"blit_a8_argb32", BLIT, 1, 4, Any(neonloops_blit_a8_argb32),
       [](uint32_t, uint32_t s, int, int, uint32_t) {
         // Grey from 8-bit channels, each term divided on its own: 0x00808080 gives 32 + 96 + 8 =
         // 136.
         return static_cast<uint32_t>(Clamp255(Field(s, 16, 8) / 4 + 3 * Field(s, 8, 8) / 4 + Field(s, 0, 8) / 16));
       }},
      {"blit_rgb565_rgb565", BLIT, 2, 2, Any(neonloops_blit_rgb565_rgb565),
       [](uint32_t, uint32_t s, int, int, uint32_t) { return s; }},
      {"blit_rgb565_rgb565_ag", BLIT_AG, 2, 2, Any(neonloops_blit_rgb565_rgb565_ag),
       [=](uint32_t d, uint32_t s, int, int a, uint32_t) { return RefK6(d, s, wBlit(a)); }},
      {"blit_rgb565_argb32", BLIT, 2, 4, Any(neonloops_blit_rgb565_argb32),
       [](uint32_t, uint32_t s, int, int, uint32_t) { return RefT(s); }},
      {"blit_rgb565_argb32_as", BLIT, 2, 4, Any(neonloops_blit_rgb565_argb32_as),
       [=](uint32_t d, uint32_t s, int, int, uint32_t) { return RefKZ(d, s, e(Alpha(s))); }},
      {"blit_rgb565_argb32_ag", BLIT_AG, 2, 4, Any(neonloops_blit_rgb565_argb32_ag),
       [=](uint32_t d, uint32_t s, int, int a, uint32_t) { return RefKZ(d, s, e(a)); }},
      {"blit_rgb565_argb32_as_ag", BLIT_AG, 2, 4, Any(neonloops_blit_rgb565_argb32_as_ag),
       [=](uint32_t d, uint32_t s, int, int a, uint32_t) { return RefKZ(d, s, e(e(a) * Alpha(s) / 256)); }},
      {"blit_argb32_argb32", BLIT, 4, 4, Any(neonloops_blit_argb32_argb32),
       [](uint32_t, uint32_t s, int, int, uint32_t) { return s; }},
      {"blit_argb32_argb32_as", BLIT, 4, 4, Any(neonloops_blit_argb32_argb32_as),
       [=](uint32_t d, uint32_t s, int, int, uint32_t) { return RefK8(d, RefO(s), e(Alpha(s))); }},
      {"blit_argb32_rgb32_ag", BLIT_AG, 4, 4, Any(neonloops_blit_argb32_rgb32_ag),
       [=](uint32_t d, uint32_t s, int, int a, uint32_t) { return RefK8(d, RefO(s), e(a)); }},
      {"blit_argb32_argb32_as_ag", BLIT_AG, 4, 4, Any(neonloops_blit_argb32_argb32_as_ag),
       [=](uint32_t d, uint32_t s, int, int a, uint32_t) { return RefK8(d, RefO(s), e(e(a) * Alpha(s) / 256)); }},
      {"blit_argb32_rgb565", BLIT, 4, 2, Any(neonloops_blit_argb32_rgb565),
       [](uint32_t, uint32_t s, int, int, uint32_t) { return RefW(s); }},
      {"blit_argb32_rgb565_ag", BLIT_AG, 4, 2, Any(neonloops_blit_argb32_rgb565_ag),
       [=](uint32_t d, uint32_t s, int, int a, uint32_t) { return RefK8(d, RefW(s), e(a)); }},
      {"blit_rgb565_rgb565a8_as", SRCA, 2, 2, Any(neonloops_blit_rgb565_rgb565a8_as),
       [=](uint32_t d, uint32_t s, int m, int, uint32_t) { return RefK6(d, s, wBlit(m)); }},
      {"blit_rgb565_rgb565a8_as_ag", SRCA_AG, 2, 2, Any(neonloops_blit_rgb565_rgb565a8_as_ag),
       [=](uint32_t d, uint32_t s, int m, int a, uint32_t) { return RefK6(d, s, wBlit(e(a) * m / 256)); }},
      {"blit_argb32_rgb565a8", SRCA, 4, 2, Any(neonloops_blit_argb32_rgb565a8),
       [](uint32_t, uint32_t s, int m, int, uint32_t) {
         // No blend: the widened colour takes the mask byte as its alpha, and the old destination
         // value plays no part.
         return (RefW(s) & 0xFFFFFFu) | static_cast<uint32_t>(m) << 24;
       }},
      {"blit_argb32_rgb565a8_as", SRCA, 4, 2, Any(neonloops_blit_argb32_rgb565a8_as),
       [=](uint32_t d, uint32_t s, int m, int, uint32_t) { return RefK8(d, RefW(s), e(m)); }},
      {"blit_argb32_rgb565a8_as_ag", SRCA_AG, 4, 2, Any(neonloops_blit_argb32_rgb565a8_as_ag),
       [=](uint32_t d, uint32_t s, int m, int a, uint32_t) { return RefK8(d, RefW(s), e(e(a) * m / 256)); }},
      {"blitcolor_rgb565_a8", COLOR, 2, 1, Any(neonloops_blitcolor_rgb565_a8),
       [=](uint32_t d, uint32_t, int m, int, uint32_t c) { return RefK6(d, c, wMask(m)); }},
      {"blitcolor_rgb565_a8_ag", COLOR_AG, 2, 1, Any(neonloops_blitcolor_rgb565_a8_ag),
       [=](uint32_t d, uint32_t, int m, int a, uint32_t c) { return RefK6(d, c, e(a) * wMask(m) / 256); }},
      {"blitcolor_argb32_a8", COLOR, 4, 1, Any(neonloops_blitcolor_argb32_a8),
       [=](uint32_t d, uint32_t, int m, int, uint32_t c) { return RefK8(d, c, e(m)); }},
      {"blitcolor_argb32_a8_ag", COLOR_AG, 4, 1, Any(neonloops_blitcolor_argb32_a8_ag),
       [=](uint32_t d, uint32_t, int m, int a, uint32_t c) { return RefK8(d, c, e(e(a) * m / 256)); }},
      {"fill_a8", FILL, 1, 0, Any(neonloops_fill_a8), [](uint32_t, uint32_t, int, int, uint32_t c) { return c; }},
      {"fill_a8_ag", FILL_AG, 1, 0, Any(neonloops_fill_a8_ag),
       [=](uint32_t d, uint32_t, int, int a, uint32_t c) {
         // Blends the low byte of c into the A8 destination with weight e(a) out of 256; a = 255
         // gives 256 and stores c & 255.
         return static_cast<uint32_t>(static_cast<int>(d) +
                                      NeonLoopsFloorDiv(e(a) * (static_cast<int>(c & 255) - static_cast<int>(d)), 256));
       }},
      {"fill_rgb565", FILL, 2, 0, Any(neonloops_fill_rgb565),
       [](uint32_t, uint32_t, int, int, uint32_t c) { return c; }},
      {"fill_rgb565_ag", FILL_AG, 2, 0, Any(neonloops_fill_rgb565_ag),
       [=](uint32_t d, uint32_t, int, int a, uint32_t c) { return RefK6(d, c, wFill(a)); }},
      {"fill_argb32", FILL, 4, 0, Any(neonloops_fill_argb32),
       [](uint32_t, uint32_t, int, int, uint32_t c) { return c; }},
      {"fill_argb32_ag", FILL_AG, 4, 0, Any(neonloops_fill_argb32_ag),
       [=](uint32_t d, uint32_t, int, int a, uint32_t c) { return RefK8(d, RefO(c), e(a)); }},
  };
}

class NeonLoops : public ::testing::Test {
 protected:
  // neonloops_init must return 1 before any entry is called in these tests.
  void SetUp() override { ASSERT_EQ(neonloops_init(), 1); }
};

TEST_F(NeonLoops, EveryUnscaledEntryStoresItsArithmetic) {
  const std::vector<Case> kCases = UnscaledCases();
  ASSERT_EQ(kCases.size(), 30u);
  // A fixed seed draws the same buffers on every run, so the d, s, m, c and a printed on a failure
  // can be replayed.
  std::mt19937 rng(0x4E45);
  for (const Case& k : kCases) {
    ASSERT_NE(k.pfn, nullptr) << k.pszName;
    for (int iRun = 0; iRun < 8; ++iRun) RunCase(k, rng);
    // An ASSERT failure inside RunCase only leaves RunCase, so the loop checks for it and stops at
    // the first broken entry.
    if (HasFatalFailure()) return;
  }
}

// Hand-worked values: the three RGB565 weight rules, widening by low-bit
// replication, and the ARGB32 alpha blend over a transparent destination.
TEST_F(NeonLoops, HandWorkedValues) {
  // White destination; black blits at alphas 0..2 get weight 0 and leave it, 100 gives 0x94D2 and
  // 255 gives black.
  uint16_t p = 0xFFFF;
  // Alphas 1 and 2 give blit weight 0; alpha 3 gives fill weight 0, alpha 4 weight 2.
  const uint16_t usBlack = 0;
  for (Zov_UByte a : {0, 1, 2}) {
    neonloops_blit_rgb565_rgb565_ag(&p, &usBlack, 2, 2, 1, 1, a);
    EXPECT_EQ(p, 0xFFFF) << +a;
  }
  neonloops_blit_rgb565_rgb565_ag(&p, &usBlack, 2, 2, 1, 1, 100);
  EXPECT_EQ(p, 0x94D2);
  p = 0xFFFF;
  neonloops_blit_rgb565_rgb565_ag(&p, &usBlack, 2, 2, 1, 1, 255);
  EXPECT_EQ(p, 0x0000);
  p = 0;
  // Weight 0 at alpha 3: the black destination stays black.
  neonloops_fill_rgb565_ag(&p, 2, 0xFFFF, 1, 1, 3);
  EXPECT_EQ(p, 0);
  neonloops_fill_rgb565_ag(&p, 2, 0xFFFF, 1, 1, 4);  // 2/64 of 31 and 63: 0, 1, 0
  EXPECT_EQ(p, 0x0020);
  p = 0;
  // Weight 26 gives 12, 25, 12, packed 0x632C, the value the FillRect test expects from the table.
  neonloops_fill_rgb565_ag(&p, 2, 0xFFFF, 1, 1, 100);
  EXPECT_EQ(p, 0x632C);
  p = 0x1234;
  // Weight 64 stores the colour whatever the start, here 0x1234.
  neonloops_fill_rgb565_ag(&p, 2, 0xFFFF, 1, 1, 255);
  EXPECT_EQ(p, 0xFFFF);

  uint16_t usPix = 0x0841;
  uint32_t ul = 0;
  // 0x0841 holds red 1, green 2, blue 1; widening gives 9, 10, 9 under alpha 255.
  neonloops_blit_argb32_rgb565(&ul, &usPix, 4, 2, 1, 1);
  EXPECT_EQ(ul, 0xFF090A09u);
  usPix = 0x8410;
  // Red 16 widens to 128 + 0, since the bits filled in come from the field's low bits, all 0 here.
  neonloops_blit_argb32_rgb565(&ul, &usPix, 4, 2, 1, 1);
  EXPECT_EQ((ul >> 16) & 255, 128u);

  uint32_t d = 0x00000000u, s = 0xFF102030u;
  // Source alpha 255 gives weight 256, so every byte, alpha included, becomes the source's.
  neonloops_blit_argb32_argb32_as(&d, &s, 4, 4, 1, 1);
  EXPECT_EQ(d, 0xFF102030u);
  d = 0;
  // Alpha 128 gives weight 128, and the source is made opaque before blending, so the alpha
  // becomes floor(128 * 255 / 256) = 127.
  s = 0x80FFFFFFu;
  neonloops_blit_argb32_argb32_as(&d, &s, 4, 4, 1, 1);
  EXPECT_EQ(d >> 24, 127u);

  // Colour blit: the colour's own alpha is mixed in; coverage 255 stores it.
  d = 0x11223344u;
  const uint8_t ubFull = 255;
  // Coverage 255 gives weight 256 on all four bytes, so nothing of 0x11223344 remains.
  neonloops_blitcolor_argb32_a8(&d, &ubFull, 4, 1, 0x80FF0000u, 1, 1);
  EXPECT_EQ(d, 0x80FF0000u);
}

TEST_F(NeonLoops, ZeroSizesWriteNothing) {
  // Two pixels at pitch 8; every call below has width or height 0 and must leave both words as
  // they were.
  uint32_t d[2] = {0x01020304u, 0x05060708u}, s[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
  neonloops_blit_argb32_argb32(d, s, 8, 8, 0, 1);
  neonloops_blit_argb32_argb32_as(d, s, 8, 8, 2, 0);
  neonloops_fill_argb32(d, 8, 0, 0, 5);
  neonloops_fill_a8(d, 8, 0, 0, 5);
  EXPECT_EQ(d[0], 0x01020304u);
  EXPECT_EQ(d[1], 0x05060708u);
}

// Every fill and blit of the RGB565 bitmap that has a table loop hands its
// clipped rectangle to the right entry: the same call made directly on the
// entry, with the addresses of the clipped rectangle, gives the same pixels.
TEST_F(TablePathTest, RGB565OperationsCallTheirTableEntries) {
  Zelm_Bitmap* pkDst = m_pkScreen->GetActiveBitmap();
  BitmapPtr pk565 = Make(Zelm::BM_RGB565, 6, 5), pk8888 = Make(Zelm::BM_ARGB32, 6, 5);
  BitmapPtr pkRgb32 = Make(Zelm::BM_RGB32, 6, 5), pkA8 = Make(Zelm::BM_ALPHA8, 6, 5);
  std::mt19937 rng(0x5102);
  // Every byte of each source is random, padding included, so reading the wrong row or column
  // gives different pixels.
  for (Zelm_Bitmap* pk : {pk565.get(), pk8888.get(), pkRgb32.get(), pkA8.get()}) {
    uint8_t* p = static_cast<uint8_t*>(pk->m_pkData);
    for (size_t i = 0; i < static_cast<size_t>(pk->m_uiPitch) * pk->m_uiHeight; ++i) p[i] = static_cast<uint8_t>(rng());
  }
  const size_t uiBytes = static_cast<size_t>(pkDst->m_uiPitch) * pkDst->m_uiHeight;
  std::vector<uint8_t> kStart(uiBytes);
  for (auto& b : kStart) b = static_cast<uint8_t>(rng());
  uint8_t* pubDst = static_cast<uint8_t*>(pkDst->m_pkData);
  const Zov_UInt uiDP = pkDst->m_uiPitch;
  // A 5x4 rectangle from (1, 1) drawn at (-2, 3): two columns are cut, so the
  // table sees 3x4 pixels from source column 3 at destination (0, 3).
  uint8_t* d = pubDst + 3 * uiDP;
  // Row 1, column 3 of a source with uiBpp-byte pixels: the first pixel of the clipped rectangle.
  auto src = [](Zelm_Bitmap* pk, Zov_UInt uiBpp) {
    return static_cast<uint8_t*>(pk->m_pkData) + pk->m_uiPitch + 3 * uiBpp;
  };
  // Restores the start, runs the direct entry and requires it to change something so the
  // comparison means something, then restores again and compares the whole destination after the
  // bitmap call, bytes outside the rectangle included.
  auto check = [&](const char* pszWhat, const std::function<void()>& kViaBitmap, const std::function<void()>& kDirect) {
    std::memcpy(pubDst, kStart.data(), uiBytes);
    kDirect();
    const std::vector<uint8_t> kWant(pubDst, pubDst + uiBytes);
    EXPECT_NE(kWant, kStart) << pszWhat;
    std::memcpy(pubDst, kStart.data(), uiBytes);
    kViaBitmap();
    EXPECT_EQ(std::vector<uint8_t>(pubDst, pubDst + uiBytes), kWant) << pszWhat;
  };
  const Zelm_ColorARGB32 clCol = 0x80F0A050u;
  // The colour narrowed by truncation: 30, 40, 10 pack to 0xF50A; its alpha 0x80 is not part of
  // it.
  const uint32_t uiCol565 = (0xF0u >> 3) << 11 | (0xA0u >> 2) << 5 | (0x50u >> 3);
  // 255 selects the entries without a global alpha, 77 the _ag entries.
  for (Zov_UByte a : {255, 77}) {
    SCOPED_TRACE(testing::Message() << "alpha " << +a);
    check(
        "Blit RGB565", [&] { pkDst->Blit(pk565.get(), 5, 4, 1, 1, -2, 3, 0, a, 0); },
        [&] {
          if (a == 255)
            neonloops_blit_rgb565_rgb565(d, src(pk565.get(), 2), uiDP, pk565->m_uiPitch, 3, 4);
          else
            neonloops_blit_rgb565_rgb565_ag(d, src(pk565.get(), 2), uiDP, pk565->m_uiPitch, 3, 4, a);
        });
    // Plain Blit sends ARGB32 and RGB32 sources to the same entry, whose model ignores source
    // alpha.
    for (Zelm_Bitmap* pk : {pk8888.get(), pkRgb32.get()}) {
      check(
          "Blit ARGB32/RGB32", [&] { pkDst->Blit(pk, 5, 4, 1, 1, -2, 3, 0, a, 0); },
          [&] {
            if (a == 255)
              neonloops_blit_rgb565_argb32(d, src(pk, 4), uiDP, pk->m_uiPitch, 3, 4);
            else
              neonloops_blit_rgb565_argb32_ag(d, src(pk, 4), uiDP, pk->m_uiPitch, 3, 4, a);
          });
    }
    check(
        "BlitAlpha RGB565 + A8", [&] { pkDst->BlitAlpha(pk565.get(), pkA8.get(), 5, 4, 1, 1, -2, 3, 0, a); },
        [&] {
          if (a == 255)
            neonloops_blit_rgb565_rgb565a8_as(d, src(pk565.get(), 2), src(pkA8.get(), 1), uiDP, pk565->m_uiPitch,
                                              pkA8->m_uiPitch, 3, 4);
          else
            neonloops_blit_rgb565_rgb565a8_as_ag(d, src(pk565.get(), 2), src(pkA8.get(), 1), uiDP, pk565->m_uiPitch,
                                                 pkA8->m_uiPitch, 3, 4, a);
        });
    // A null mask on an ARGB32 source selects the _as entries, which weight by each pixel's alpha.
    check(
        "BlitAlpha ARGB32", [&] { pkDst->BlitAlpha(pk8888.get(), nullptr, 5, 4, 1, 1, -2, 3, 0, a); },
        [&] {
          if (a == 255)
            neonloops_blit_rgb565_argb32_as(d, src(pk8888.get(), 4), uiDP, pk8888->m_uiPitch, 3, 4);
          else
            neonloops_blit_rgb565_argb32_as_ag(d, src(pk8888.get(), 4), uiDP, pk8888->m_uiPitch, 3, 4, a);
        });
    // At a = 255 the A8 colour blit is given only the 565 colour, so the colour's own alpha 0x80
    // does not appear in the direct call.
    check(
        "BlitColor A8", [&] { pkDst->BlitColor(pkA8.get(), 5, 4, 1, 1, -2, 3, clCol, 0, a); },
        [&] {
          if (a == 255)
            neonloops_blitcolor_rgb565_a8(d, src(pkA8.get(), 1), uiDP, pkA8->m_uiPitch, uiCol565, 3, 4);
          else
            neonloops_blitcolor_rgb565_a8_ag(d, src(pkA8.get(), 1), uiDP, pkA8->m_uiPitch, uiCol565, 3, 4, a);
        });
  }
  // Fills: blended by the colour's alpha, or opaque at alpha 255 and with
  // BLIT_COPY_ONLY_ALPHA whatever the alpha.
  check(
      "FillRect blended", [&] { pkDst->FillRect(5, 4, -2, 3, clCol, 0); },
      [&] { neonloops_fill_rgb565_ag(d, uiDP, uiCol565, 3, 4, 0x80); });
  // An alpha byte of 0xFF selects the plain fill.
  check(
      "FillRect opaque", [&] { pkDst->FillRect(5, 4, -2, 3, clCol | 0xFF000000u, 0); },
      [&] { neonloops_fill_rgb565(d, uiDP, uiCol565, 3, 4); });
  // A colour with alpha 0 and BLIT_COPY_ONLY_ALPHA still stores the colour unblended.
  check(
      "FillRect copy only alpha", [&] { pkDst->FillRect(5, 4, -2, 3, 0x00F0A050u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA); },
      [&] { neonloops_fill_rgb565(d, uiDP, uiCol565, 3, 4); });
}

TEST(NeonLoopClip, ClipsAndReportsCutColumns) {
  // Each row: position, size and clip size, then the result, the cut columns and rows dx, dy, and
  // the clipped size ow, oh. For example x = -5, w = 10 cuts 5 columns and leaves ow = 5; x = -3
  // with width 0xFFFFFFFF keeps ow at the clip width 10.
  struct Row {
    Zov_Int x, y;
    Zov_UInt w, h, cw, ch;
    int iResult;
    Zov_UInt dx, dy, ow, oh;
  } aRows[] = {
      {-5, 0, 10, 4, 100, 100, 1, 5, 0, 5, 4},           // left cut
      {-5, 0, 5, 4, 100, 100, 0, 0, 0, 0, 0},            // cut away entirely
      {0, -2, 3, 5, 100, 100, 1, 0, 2, 3, 3},            // top cut
      {8, 9, 5, 5, 10, 10, 1, 0, 0, 2, 1},               // right and bottom
      {10, 0, 5, 5, 10, 10, 0, 0, 0, 0, 0},              // starts past the right edge
      {0, 0, 0, 5, 10, 10, 0, 0, 0, 0, 0},               // zero width
      {-3, -3, 0xFFFFFFFFu, 4, 10, 10, 1, 3, 3, 10, 1},  // huge width does not wrap
      {5, 0, 0xFFFFFFF0u, 1, 10, 10, 1, 0, 0, 5, 1},
  };
  for (const Row& r : aRows) {
    // Sentinels show writes: dx and dy must be 0 even when the rectangle is rejected, while ow and
    // oh must keep 99.
    Zov_UInt dx = 77, dy = 77, ow = 99, oh = 99;
    EXPECT_EQ(neonloops_blit_clip(r.x, r.y, r.w, r.h, r.cw, r.ch, &dx, &dy, &ow, &oh), r.iResult) << r.x << "," << r.y;
    EXPECT_EQ(dx, r.dx);
    EXPECT_EQ(dy, r.dy);
    if (r.iResult) {
      EXPECT_EQ(ow, r.ow);
      EXPECT_EQ(oh, r.oh);
    } else {
      EXPECT_EQ(ow, 99u);  // sizes untouched on failure
      EXPECT_EQ(oh, 99u);
    }
  }
}

TEST(NeonLoopTable, LibraryStartFillsEveryEntry) {
  // Empty two entries, then let the library's start-up fill the table.
  neonloops_blit_a8_a8 = nullptr;
  neonloops_stretchblitcolor_bilinear_argb32_a8_ag = nullptr;
  Zelm* pkZelm = Zelm::Init();
  ASSERT_NE(pkZelm, nullptr);
  int iEntries = 0;
// Expands once per entry of each X-macro list, checking that the pointer names its _loop function
// and counting entries; the two lists must name 60 together.
#define CHECK_ENTRY(name, kind)                                    \
  EXPECT_EQ(neonloops_##name, &name##_loop) << "neonloops_" #name; \
  ++iEntries;
  NEONLOOPS_UNSCALED(CHECK_ENTRY)
  NEONLOOPS_STRETCH(CHECK_ENTRY)
#undef CHECK_ENTRY
  EXPECT_EQ(iEntries, 60);
  // Pairs with the Init above.
  Zelm::Exit();
}

}  // namespace

#endif  // ONDRIVEL_FIRMWARE
