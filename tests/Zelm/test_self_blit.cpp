// Blitting a bitmap onto itself, as lists and tickers do to scroll. Every
// opaque copy gives the result of copying from an unchanged source, whatever
// the direction and the overlap, on every path that can take it: the
// whole-row copy (at alpha 255 under any flag but the colour key, whichever
// member of the blit takes it), the per-pixel loop (the colour key), and
// the firmware's loop table. The expected pixels come from
// a copy of the bitmap taken before the blit. Blends keep their pixel order,
// top row first and left to right, even onto themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RGB565Mix.h"
#include "Zelm.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Blit.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "neonloops.h"

namespace {

typedef ZelmTestBitmapPtr SelfBlitPtr;

// Every bitmap of these tests is 9 x 7 pixels.
const Zov_UInt kSelfBlitW = 9, kSelfBlitH = 7;

struct SelfBlitMove {
  const char* pcName;
  Zov_UInt w, h, sx, sy;
  Zov_Int dx, dy;
};

// Directions, and overlaps of one row or column and of all but one.
const SelfBlitMove kSelfBlitMoves[] = {
    {"up", 9, 6, 0, 1, 0, 0},
    {"down", 9, 6, 0, 0, 0, 1},
    {"left", 8, 7, 1, 0, 0, 0},
    {"right", 8, 7, 0, 0, 1, 0},
    {"down-right", 6, 5, 1, 0, 3, 2},
    {"up-left", 6, 5, 3, 2, 1, 0},
    {"down-left", 6, 5, 3, 1, 0, 2},
    {"up-right", 6, 5, 0, 2, 3, 1},
    {"down, one row shared", 5, 4, 2, 0, 2, 3},
    {"up, one row shared", 5, 4, 2, 3, 2, 0},
    {"down, all rows but one shared", 5, 6, 2, 0, 2, 1},
    {"up, all rows but one shared", 5, 6, 2, 1, 2, 0},
    {"right, one column shared", 5, 3, 0, 2, 4, 2},
    {"left, one column shared", 5, 3, 4, 2, 0, 2},
    {"right, all columns but one shared", 8, 3, 0, 2, 1, 2},
    {"left, all columns but one shared", 8, 3, 1, 2, 0, 2},
    {"in place", 9, 7, 0, 0, 0, 0},
};

// Flags of the RGB565 blit: none and BLIT_NOCLIP take the row copy of the
// plain copy, the other bits that of the blit by global alpha, the colour
// key the per-pixel loop (and it keeps the table away too).
const Zov_Flag kSelfBlitFlags[] = {0,
                                   Zelm_Bitmap::BLIT_NOCLIP,
                                   Zelm_Bitmap::BLIT_BILINEAR,
                                   Zelm_Bitmap::BLIT_BILINEAR | Zelm_Bitmap::BLIT_NOCLIP,
                                   Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA,
                                   Zelm_Bitmap::BLIT_COLORKEY,
                                   Zelm_Bitmap::BLIT_COLORKEY | Zelm_Bitmap::BLIT_NOCLIP};

uint32_t SelfBlitMask(Zov_UInt uiBytes) { return uiBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * uiBytes)) - 1; }

uint32_t SelfBlitGet(const std::vector<uint8_t>& k, Zov_UInt uiPitch, Zov_UInt uiBytes, Zov_UInt x, Zov_UInt y) {
  uint32_t v = 0;
  std::memcpy(&v, k.data() + y * uiPitch + x * uiBytes, uiBytes);
  return v;
}
void SelfBlitPut(std::vector<uint8_t>& k, Zov_UInt uiPitch, Zov_UInt uiBytes, Zov_UInt x, Zov_UInt y, uint32_t v) {
  std::memcpy(k.data() + y * uiPitch + x * uiBytes, &v, uiBytes);
}

// Distinct pixel values (an odd multiplier is a bijection on every width),
// so that a pixel copied from the wrong place shows; with bKeyed every
// fourth pixel holds uiKey instead.
void SelfBlitFill(uint8_t* pub, Zov_UInt uiPitch, Zov_UInt uiBytes, bool bKeyed, uint32_t uiKey) {
  for (Zov_UInt y = 0; y < kSelfBlitH; ++y) {
    for (Zov_UInt x = 0; x < kSelfBlitW; ++x) {
      const uint32_t i = y * kSelfBlitW + x;
      uint32_t v = (i * 0x9E3779B1u + 0x01234567u) & SelfBlitMask(uiBytes);
      if (bKeyed && i % 4 == 1) v = uiKey;
      std::memcpy(pub + y * uiPitch + x * uiBytes, &v, uiBytes);
    }
  }
}

// The bitmap after the move's rectangle was copied from kBefore, an
// unchanged copy; with bKeyed, source pixels equal to uiKey keep the
// destination. Bytes between the rows stay as they were.
std::vector<uint8_t> SelfBlitExpected(const std::vector<uint8_t>& kBefore, Zov_UInt uiPitch, Zov_UInt uiBytes,
                                      const SelfBlitMove& m, bool bKeyed, uint32_t uiKey) {
  std::vector<uint8_t> k = kBefore;
  for (Zov_UInt v = 0; v < m.h; ++v) {
    for (Zov_UInt u = 0; u < m.w; ++u) {
      const uint32_t s = SelfBlitGet(kBefore, uiPitch, uiBytes, m.sx + u, m.sy + v);
      if (bKeyed && s == uiKey) continue;
      SelfBlitPut(k, uiPitch, uiBytes, m.dx + u, m.dy + v, s);
    }
  }
  return k;
}

// The first pixel that differs, for the failure message.
std::string SelfBlitDiff(const std::vector<uint8_t>& kGot, const std::vector<uint8_t>& kWant, Zov_UInt uiPitch,
                         Zov_UInt uiBytes) {
  for (Zov_UInt y = 0; y < kSelfBlitH; ++y) {
    for (Zov_UInt x = 0; x < kSelfBlitW; ++x) {
      const uint32_t g = SelfBlitGet(kGot, uiPitch, uiBytes, x, y), w = SelfBlitGet(kWant, uiPitch, uiBytes, x, y);
      if (g != w) {
        std::ostringstream k;
        k << "pixel " << x << "," << y << std::hex << " is 0x" << g << ", expected 0x" << w;
        return k.str();
      }
    }
  }
  return kGot == kWant ? "" : "bytes between the rows changed";
}

std::vector<uint8_t> SelfBlitBytes(const Zelm_Bitmap* pk) {
  const uint8_t* p = static_cast<const uint8_t*>(pk->m_pkData);
  return std::vector<uint8_t>(p, p + static_cast<size_t>(pk->m_uiPitch) * pk->m_uiHeight);
}

#ifdef ONDRIVEL_FIRMWARE
const char* const kSelfBlitBuild = "firmware";
#else
const char* const kSelfBlitBuild = "desktop";
#endif

// The table's RGB565 blend: every raw channel moves by floor(w x diff / 64).
uint16_t SelfBlitK6(uint32_t d, uint32_t c, int w) {
  uint32_t out = 0;
  const uint32_t aMasks[] = {0xF800u, 0x07E0u, 0x001Fu};
  for (uint32_t uiMask : aMasks) {
    const int xd = static_cast<int>(d & uiMask), xc = static_cast<int>(c & uiMask);
    // Whole multiples of the channel's lowest bit keep the floor per channel.
    const int iUnit = static_cast<int>(uiMask & (~uiMask + 1));
    const int iStep = w * ((xc - xd) / iUnit);
    const int iFloor = iStep >= 0 ? iStep / 64 : -((-iStep + 63) / 64);
    out |= static_cast<uint32_t>(xd + iFloor * iUnit) & uiMask;
  }
  return static_cast<uint16_t>(out);
}

class SelfBlitTest : public ZelmTestScreenFixture<Zelm::BM_RGB565> {
 protected:
  SelfBlitPtr Make(Zov_UInt uiType) { return MakeBitmap(uiType, kSelfBlitW, kSelfBlitH); }
  // The loop table asked for or not; the desktop build has none and runs
  // the template loops either way.
  void Table(bool bOn) {
    m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT,
                                static_cast<Zov_UInt>(bOn ? Zelm_RenderState::OB_NEON : Zelm_RenderState::OB_NONE));
  }
  static std::string Path(bool bTable) { return std::string(kSelfBlitBuild) + (bTable ? ", table on" : ", table off"); }
};

}  // namespace

// The case that smeared: a column holding 1, 2, 3, 4 moved down one row.
TEST_F(SelfBlitTest, ColumnScrolledDownOneRow) {
  for (bool bTable : {false, true}) {
    for (Zov_Flag ulFlags : kSelfBlitFlags) {
      Table(bTable);
      SelfBlitPtr pk = MakeBitmap(Zelm::BM_RGB565, 1, 4);
      ASSERT_NE(pk, nullptr);
      uint16_t* pus = static_cast<uint16_t*>(pk->m_pkData);
      for (uint16_t i = 0; i < 4; ++i) pus[i] = static_cast<uint16_t>(i + 1);
      pk->Blit(pk.get(), 1, 3, 0, 0, 0, 1, ulFlags, 255, 0xFFFF);
      EXPECT_EQ(std::vector<uint16_t>(pus, pus + 4), (std::vector<uint16_t>{1, 1, 2, 3}))
          << Path(bTable) << ", flags 0x" << std::hex << ulFlags;
    }
  }
}

// Every move under every flag, with and without the table asked for: the
// RGB565 Blit of a bitmap onto itself at alpha 255.
TEST_F(SelfBlitTest, RGB565CopiesReadAnUnchangedSource) {
  const uint32_t uiKey = 0x1234;
  for (bool bTable : {false, true}) {
    Table(bTable);
    for (const SelfBlitMove& m : kSelfBlitMoves) {
      for (Zov_Flag ulFlags : kSelfBlitFlags) {
        const bool bKeyed = (ulFlags & Zelm_Bitmap::BLIT_COLORKEY) != 0;
        SelfBlitPtr pk = Make(Zelm::BM_RGB565);
        ASSERT_NE(pk, nullptr);
        SelfBlitFill(static_cast<uint8_t*>(pk->m_pkData), pk->m_uiPitch, 2, bKeyed, uiKey);
        const std::vector<uint8_t> kBefore = SelfBlitBytes(pk.get());
        // The key's high bits are cut to the pixel's 16.
        pk->Blit(pk.get(), m.w, m.h, m.sx, m.sy, m.dx, m.dy, ulFlags, 255, 0xABCD0000u | uiKey);
        const std::vector<uint8_t> kWant = SelfBlitExpected(kBefore, pk->m_uiPitch, 2, m, bKeyed, uiKey);
        EXPECT_EQ(SelfBlitDiff(SelfBlitBytes(pk.get()), kWant, pk->m_uiPitch, 2), "")
            << m.pcName << ", " << Path(bTable) << ", flags 0x" << std::hex << ulFlags;
      }
    }
  }
}

// A blend reads what it has already written: moved down by one row at
// alpha 128, each row mixes toward the row above as that row is after its
// own blend (and moved right, each pixel toward its left neighbour after
// that one's blend). The template loops and the table's blend loop (with
// their own arithmetic) both walk the top row first, left to right.
TEST_F(SelfBlitTest, BlendsOntoThemselvesKeepTheirPixelOrder) {
  const SelfBlitMove aMoves[] = {{"down", 9, 6, 0, 0, 0, 1}, {"right", 8, 7, 0, 0, 1, 0}, {"down-left", 6, 5, 3, 1, 0, 2}};
  for (bool bTable : {false, true}) {
    Table(bTable);
#ifdef ONDRIVEL_FIRMWARE
    const bool bTableArithmetic = bTable;
#else
    const bool bTableArithmetic = false;
#endif
    for (const SelfBlitMove& m : aMoves) {
      SelfBlitPtr pk = Make(Zelm::BM_RGB565);
      ASSERT_NE(pk, nullptr);
      SelfBlitFill(static_cast<uint8_t*>(pk->m_pkData), pk->m_uiPitch, 2, false, 0);
      const std::vector<uint8_t> kBefore = SelfBlitBytes(pk.get());
      pk->Blit(pk.get(), m.w, m.h, m.sx, m.sy, m.dx, m.dy, 0, 128, 0);
      // Walked in order over one buffer, and from an unchanged copy.
      std::vector<uint8_t> kWalked = kBefore, kFromCopy = kBefore;
      for (Zov_UInt v = 0; v < m.h; ++v) {
        for (Zov_UInt u = 0; u < m.w; ++u) {
          const Zov_UInt x = m.dx + u, y = m.dy + v;
          for (std::vector<uint8_t>* pk8 : {&kWalked, &kFromCopy}) {
            const std::vector<uint8_t>& kRead = pk8 == &kWalked ? kWalked : kBefore;
            const uint32_t d = SelfBlitGet(*pk8, pk->m_uiPitch, 2, x, y);
            const uint32_t s = SelfBlitGet(kRead, pk->m_uiPitch, 2, m.sx + u, m.sy + v);
            SelfBlitPut(*pk8, pk->m_uiPitch, 2, x, y,
                        bTableArithmetic ? SelfBlitK6(d, s, (128 + 1) >> 2) : TestSupport::Mix565(d, s, 128));
          }
        }
      }
      ASSERT_TRUE(kWalked != kFromCopy) << m.pcName << ": the order must matter for this case to show anything";
      EXPECT_EQ(SelfBlitDiff(SelfBlitBytes(pk.get()), kWalked, pk->m_uiPitch, 2), "") << m.pcName << ", "
                                                                                       << Path(bTable);
    }
  }
}

namespace {

// The blit template is every format's: its row copy and its per-pixel copy
// (with and without a colour key) read an unchanged source for 8- and 32-bit
// pixels as well.
template <class tAccess>
void SelfBlitThroughTemplate(Zelm_Bitmap* pk, Zov_UInt uiBytes) {
  typedef Zelm_Blit<typename tAccess::Pixel, typename tAccess::Offset, tAccess, typename tAccess::Pixel,
                    typename tAccess::Offset, tAccess>
      Blit;
  // A colour key is a colour: a 32-bit pixel matches it by its colour bits,
  // whatever its top byte holds, so the key has none.
  const uint32_t uiKey = 0x005A5A5Au & SelfBlitMask(uiBytes);
  for (const SelfBlitMove& m : kSelfBlitMoves) {
    for (int iLoop = 0; iLoop < 3; ++iLoop) {
      const bool bKeyed = iLoop == 2;
      SelfBlitFill(static_cast<uint8_t*>(pk->m_pkData), pk->m_uiPitch, uiBytes, bKeyed, uiKey);
      const std::vector<uint8_t> kBefore = SelfBlitBytes(pk);
      if (iLoop == 0) {
        Blit::Blit_Cpy(pk, pk, m.w, m.h, m.sx, m.sy, m.dx, m.dy);
      } else {
        Blit::Blit_Int(pk, pk, m.w, m.h, m.sx, m.sy, m.dx, m.dy, bKeyed ? Zelm_Bitmap::BLIT_COLORKEY : 0, 255,
                       uiKey);
      }
      const std::vector<uint8_t> kWant = SelfBlitExpected(kBefore, pk->m_uiPitch, uiBytes, m, bKeyed, uiKey);
      EXPECT_EQ(SelfBlitDiff(SelfBlitBytes(pk), kWant, pk->m_uiPitch, uiBytes), "")
          << m.pcName << ", " << uiBytes << " bytes a pixel, " << (iLoop == 0 ? "row copy" : "per-pixel copy")
          << (bKeyed ? " with key" : "");
    }
  }
}

}  // namespace

TEST_F(SelfBlitTest, TemplateCopiesOfOtherFormatsReadAnUnchangedSource) {
  SelfBlitPtr pkA8 = Make(Zelm::BM_ALPHA8), pkArgb = Make(Zelm::BM_ARGB32);
  ASSERT_NE(pkA8, nullptr);
  ASSERT_NE(pkArgb, nullptr);
  SelfBlitThroughTemplate<Zelm_PixelA8_Access>(pkA8.get(), 1);
  SelfBlitThroughTemplate<Zelm_PixelARGB32_Access>(pkArgb.get(), 4);
}

#ifdef ONDRIVEL_FIRMWARE
// The table's three copy loops, which the A8, RGB565 and ARGB32 bitmaps call
// for their copies, over one buffer whose rows have a gap behind them.
TEST_F(SelfBlitTest, TableCopyLoopsReadAnUnchangedSource) {
  struct Loop {
    neonloops_blit_t* pfn;
    Zov_UInt uiBytes;
  };
  const Loop aLoops[] = {{neonloops_blit_a8_a8, 1}, {neonloops_blit_rgb565_rgb565, 2}, {neonloops_blit_argb32_argb32, 4}};
  for (const Loop& l : aLoops) {
    ASSERT_NE(l.pfn, nullptr);
    const Zov_UInt uiPitch = kSelfBlitW * l.uiBytes + 3;
    for (const SelfBlitMove& m : kSelfBlitMoves) {
      std::vector<uint8_t> k(static_cast<size_t>(uiPitch) * kSelfBlitH, 0xEE);
      SelfBlitFill(k.data(), uiPitch, l.uiBytes, false, 0);
      const std::vector<uint8_t> kBefore = k;
      l.pfn(k.data() + m.dy * uiPitch + m.dx * l.uiBytes, k.data() + m.sy * uiPitch + m.sx * l.uiBytes, uiPitch,
            uiPitch, m.w, m.h);
      EXPECT_EQ(SelfBlitDiff(k, SelfBlitExpected(kBefore, uiPitch, l.uiBytes, m, false, 0), uiPitch, l.uiBytes), "")
          << m.pcName << ", " << l.uiBytes << " bytes a pixel";
    }
  }
}
#endif
