// The one-bit bitmap of the desktop build: its layout, clear, colour
// conversion, fills, blits, dots, lines, polygons and the debug font, and
// its copies against pixman's a1 format (least significant bit first on
// this machine, so its bytes are bit-reversed against ours). The firmware
// build has no one-bit bitmap.
#ifdef ONDRIVEL_DESKTOP

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Zelm.h"
#include "Zelm32TestModel.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_DebugFont.h"
#include "Zelm_PolygonTools.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

#ifdef ONDRIVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

// Short name for the render state keys used with Set.
typedef Zelm_RenderState RS;

// An 8 x 8 RGB32 screen owns the render state and the factory. The one-bit bitmaps under test come
// from MakeBitmap.
class ZelmA1Test : public ZelmTestScreenFixture<Zelm::BM_RGB32, 8, 8> {
 protected:
  // The memset covers pitch * h bytes, padding bits included. For example, ubFill 0xFF sets every
  // pixel and every spare bit of each row.
  ZelmTestBitmapPtr A1(Zov_UInt w, Zov_UInt h, uint8_t ubFill = 0) {
    ZelmTestBitmapPtr p = MakeBitmap(Zelm::BM_ALPHA1, w, h);
    EXPECT_TRUE(p && p->m_pkData);
    if (p) std::memset(p->m_pkData, ubFill, p->m_uiPitch * h);
    return p;
  }
  // The most significant bit comes first. x = 0 is bit 7 of the row's first byte, and x = 9 is bit
  // 6 (0x40) of its second.
  static int Bit(const Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y) {
    const uint8_t* pub = static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + (x >> 3);
    return (*pub >> (7 - (x & 7))) & 1;
  }
  static void SetBit(Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y, int b) {
    uint8_t* pub = static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + (x >> 3);
    const uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
    *pub = static_cast<uint8_t>(b ? (*pub | m) : (*pub & ~m));
  }
  // The whole buffer, padding included: pitch * height bytes.
  static std::vector<uint8_t> Bytes(const Zelm_Bitmap* pk) {
    const uint8_t* p = static_cast<const uint8_t*>(pk->m_pkData);
    return std::vector<uint8_t>(p, p + pk->m_uiPitch * pk->m_uiHeight);
  }
  // The pixels (not the padding) row by row.
  static std::vector<int> Bits(const Zelm_Bitmap* pk) {
    std::vector<int> v;
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) v.push_back(Bit(pk, x, y));
    return v;
  }
  // kPixels repeats by pixel index. With {a, b} on a 4-wide bitmap, every even column holds a and
  // every odd column b.
  ZelmTestBitmapPtr RGB32(Zov_UInt w, Zov_UInt h, const std::vector<uint32_t>& kPixels) {
    ZelmTestBitmapPtr p = MakeBitmap(Zelm::BM_RGB32, w, h);
    for (Zov_UInt i = 0; i < w * h; ++i) Zelm32Model::Put(p.get(), i % w, i / w, kPixels[i % kPixels.size()]);
    return p;
  }
};

TEST_F(ZelmA1Test, PitchBufferAndBitOrder) {
  // The pitch is the width rounded up to whole bytes: widths 1 to 8 take one byte, 9 to 16 take
  // two.
  for (Zov_UInt w = 1; w <= 16; ++w) {
    ZelmTestBitmapPtr p = A1(w, 2);
    EXPECT_EQ(p->m_uiPitch, w <= 8 ? 1u : 2u) << w;
    EXPECT_EQ(p->m_uiType, static_cast<Zov_UInt>(Zelm::BM_ALPHA1));
  }
  // A pitch of 2 bytes times 2 rows gives 4.
  EXPECT_EQ(Zelm::GetBitmapBufferSize(Zelm::BM_ALPHA1, 9, 2), 4u);
  ZelmTestBitmapPtr p = A1(16, 3);
  const uint8_t* pub = static_cast<const uint8_t*>(p->m_pkData);
  // With a pitch of 2, row 1 starts at byte 2. The dot at x = 0 sets that byte's top bit and x = 7
  // its lowest, giving 0x81.
  p->DrawDot(0.0f, 1.0f, 0.5f, 1, 0);
  EXPECT_EQ(pub[2], 0x80);
  p->DrawDot(7.0f, 1.0f, 0.5f, 1, 0);
  EXPECT_EQ(pub[2], 0x81);
  p->DrawDot(8.0f, 1.0f, 0.5f, 0xFF000000u, 0);  // any non-zero word sets
  EXPECT_EQ(pub[3], 0x80);
  p->DrawDot(0.0f, 1.0f, 0.5f, 0, 0);  // zero clears
  EXPECT_EQ(pub[2], 0x01);
  EXPECT_EQ(pub[0] | pub[1] | pub[4] | pub[5], 0);
  // Without memory for an external buffer type the factory refuses it.
  EXPECT_EQ(m_pkScreen->CreateBitmap(Zelm::BM_ALPHA1, 9, 2, Zelm::BBT_RAM, nullptr), nullptr);
}

TEST_F(ZelmA1Test, ClearWritesEveryByteWithPadding) {
  ZelmTestBitmapPtr p = A1(10, 3, 0x5A);
  // The clip rectangle does not limit Clear.
  p->SetCliprect(2, 1, 4, 1);
  // 0x100 has a zero low byte yet still sets every bit, padding included: Clear tests the whole
  // word for non-zero.
  p->Clear(0x100);
  for (uint8_t b : Bytes(p.get())) EXPECT_EQ(b, 0xFF);
  p->Clear(0);
  for (uint8_t b : Bytes(p.get())) EXPECT_EQ(b, 0x00);
}

TEST_F(ZelmA1Test, ColourConversionThresholds) {
  ZelmTestBitmapPtr p = A1(8, 1);
  const struct {
    Zov_UByte r, g, b;
    Zelm_Color c;
  } akCases[] = {{128, 128, 128, 1}, {127, 128, 128, 0}, {255, 0, 255, 0}, {0, 255, 0, 0},
                 {255, 255, 0, 1},   {0, 0, 0, 0},       {255, 255, 255, 1}, {1, 255, 255, 1}};
  for (const auto& c : akCases) EXPECT_EQ(p->ColorFromRGB(c.r, c.g, c.b), c.c) << +c.r << "," << +c.g << "," << +c.b;
  // Alpha is ignored here, so transparent white still maps to 1. Premultiplied, the same colour is
  // black and maps to 0.
  EXPECT_EQ(p->ColorFromARGB(0, 255, 255, 255), 1u);
  EXPECT_EQ(p->PremulColorFromARGB(0, 255, 255, 255), 0u);
  Zov_UByte r = 1, g = 1, b = 1;
  // Any non-zero colour reads back as white, and 0 as black.
  EXPECT_TRUE(p->ColorToRGB(5, r, g, b));
  EXPECT_EQ(r + g + b, 3 * 255);
  EXPECT_TRUE(p->ColorToRGB(0, r, g, b));
  EXPECT_EQ(r + g + b, 0);
}

TEST_F(ZelmA1Test, FillRect) {
  const struct {
    Zelm_ColorARGB32 c;
    Zov_Flag f;
    uint8_t ubFill;
    int iWant;  // -1: unchanged
  } akCases[] = {
      {0xFF000000u, 0, 0x00, 1},
      {0x00000000u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA, 0xFF, 0},
      {0x00000000u, 0, 0xFF, -1},
      {0x80FFFFFFu, 0, 0x00, -1},
      {0x00000001u, 0, 0x00, -1},  // the format's own colour 1 has alpha 0
      {0x00000001u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA, 0x00, 1},
  };
  for (const auto& c : akCases) {
    ZelmTestBitmapPtr p = A1(12, 4, c.ubFill);
    // The arguments run width, height, x, y: seven columns from x = 3 and two rows from y = 1, so
    // x runs 3 to 9 and y runs 1 to 2.
    p->FillRect(7, 2, 3, 1, c.c, c.f);
    for (Zov_UInt y = 0; y < 4; ++y)
      for (Zov_UInt x = 0; x < 12; ++x) {
        const bool bIn = x >= 3 && x < 10 && y >= 1 && y < 3;
        // Pixels outside the rectangle, and the cases that change nothing, keep the fill: 0xFF
        // reads as 1 and 0x00 as 0.
        const int iWant = bIn && c.iWant >= 0 ? c.iWant : (c.ubFill ? 1 : 0);
        EXPECT_EQ(Bit(p.get(), x, y), iWant) << std::hex << c.c << " at " << std::dec << x << "," << y;
      }
    const std::vector<uint8_t> kBefore = Bytes(p.get());
    p->FillRect(0, 4, 0, 0, 0xFFFFFFFFu, 0);  // nothing wide
    // Thirty wide from x = -40 ends at x = -10, left of the bitmap.
    p->FillRect(30, 30, -40, 0, 0xFFFFFFFFu, 0);  // wholly outside
    EXPECT_EQ(Bytes(p.get()), kBefore);
  }
}

TEST_F(ZelmA1Test, BlitFromRGB32Thresholds) {
  const std::vector<uint32_t> kPix = {0x808080u, 0x7F8080u, 0xFF00FFu, 0x00FF00u, 0xFFFF00u, 0xAB000000u, 0xFFFFFFFFu};
  ZelmTestBitmapPtr pkSrc = RGB32(7, 1, kPix);
  ZelmTestBitmapPtr p = A1(9, 1, 0x00);
  // The destination x is 1, so bit 0 and bit 8 keep their 0. Each source pixel is thresholded like
  // the ColorFromRGB table with its top byte ignored: 0xAB000000 reads as black, and 0xFFFFFFFF as
  // white.
  p->Blit(pkSrc.get(), 7, 1, 0, 0, 1, 0, 0, 255, 0);
  const int aiWant[] = {0, 1, 0, 0, 0, 1, 0, 1, 0};
  for (Zov_UInt x = 0; x < 9; ++x) EXPECT_EQ(Bit(p.get(), x, 0), aiWant[x]) << x;
  // Below 255 and from sources it does not read: nothing.
  ZelmTestBitmapPtr q = A1(9, 1, 0xAA);
  const std::vector<uint8_t> kBefore = Bytes(q.get());
  // Alpha 254 draws nothing.
  q->Blit(pkSrc.get(), 7, 1, 0, 0, 0, 0, 0, 254, 0);
  ZelmTestBitmapPtr pkA8 = MakeBitmap(Zelm::BM_ALPHA8, 7, 1);
  std::memset(pkA8->m_pkData, 0xFF, 7);
  // An A8 source is not read, so q keeps its pattern.
  q->Blit(pkA8.get(), 7, 1, 0, 0, 0, 0, 0, 255, 0);
  EXPECT_EQ(Bytes(q.get()), kBefore);
  // A key with bits above 23 matches no pixel; a colour key skips its colour.
  ZelmTestBitmapPtr pkBlack = RGB32(4, 1, {0xFF000000u});
  ZelmTestBitmapPtr r = A1(4, 1, 0xF0);
  // The key never matches, so the four black pixels are written and clear the upper nibble of
  // 0xF0.
  r->Blit(pkBlack.get(), 4, 1, 0, 0, 0, 0, Zelm_Bitmap::BLIT_COLORKEY, 255, 0xFF000000u);
  EXPECT_EQ(Bytes(r.get())[0] & 0xF0, 0x00);
  r->Clear(1);
  // Clear(1) sets every bit. Key 0 then matches every black source pixel, so none is written and
  // the byte stays 0xFF.
  r->Blit(pkBlack.get(), 4, 1, 0, 0, 0, 0, Zelm_Bitmap::BLIT_COLORKEY, 255, 0);
  EXPECT_EQ(Bytes(r.get())[0], 0xFF);
}

TEST_F(ZelmA1Test, BlitFromA1WithColourKey) {
  ZelmTestBitmapPtr pkSrc = A1(8, 1, 0xA5);  // 1010 0101
  for (Zelm_Color cKey : {0u, 1u, 0x100u}) {
    ZelmTestBitmapPtr p = A1(8, 1, 0x3C);  // 0011 1100
    p->Blit(pkSrc.get(), 8, 1, 0, 0, 0, 0, Zelm_Bitmap::BLIT_COLORKEY, 255, cKey);
    // Key 0 copies only the set bits, any other key only the clear ones.
    EXPECT_EQ(Bytes(p.get())[0], cKey == 0 ? (0x3C | 0xA5) : (0x3C & 0xA5)) << cKey;
  }
  // A plain copy across a byte boundary, and onto itself (overlapping bits).
  ZelmTestBitmapPtr p = A1(16, 1, 0x00);
  // The source bits 1010 0101 move to x = 5 to 12. Byte 0 takes the first three (101, giving 0x05)
  // and byte 1 the remaining five at its top (00101 000, giving 0x28).
  p->Blit(pkSrc.get(), 8, 1, 0, 0, 5, 0, 0, 255, 0);
  EXPECT_EQ(Bytes(p.get()), (std::vector<uint8_t>{0x05, 0x28}));
  // Source and destination overlap by nine bits, and the result equals a copy of the source taken
  // before any write. Bit 5 keeps its 1, and bits 6 to 15 take the old bits 5 to 14: 0x06 and then
  // 1001 0100, giving 0x94.
  p->Blit(p.get(), 10, 1, 5, 0, 6, 0, 0, 255, 0);
  EXPECT_EQ(Bytes(p.get()), (std::vector<uint8_t>{0x06, 0x94}));
}

TEST_F(ZelmA1Test, BlitColorAndMaskedBlit) {
  ZelmTestBitmapPtr pkMask = A1(4, 1, 0xA0);  // 1, 0, 1, 0
  ZelmTestBitmapPtr p = A1(4, 1, 0x00);
  // Mask bits 1 and 3 pick the pixels. Any non-zero colour, opaque black included, sets them.
  p->BlitColor(pkMask.get(), 4, 1, 0, 0, 0, 0, 0xFF000000u, 0, 255);
  EXPECT_EQ(Bytes(p.get())[0], 0xA0);
  p->BlitColor(pkMask.get(), 4, 1, 0, 0, 0, 0, 0, 0, 200);  // translucent: nothing
  EXPECT_EQ(Bytes(p.get())[0], 0xA0);
  // Colour 0 at full alpha clears the masked pixels.
  p->BlitColor(pkMask.get(), 4, 1, 0, 0, 0, 0, 0, 0, 255);
  EXPECT_EQ(Bytes(p.get())[0], 0x00);
  // A coverage of bytes is no one-bit mask.
  ZelmTestBitmapPtr pkA8 = MakeBitmap(Zelm::BM_ALPHA8, 4, 1);
  std::memset(pkA8->m_pkData, 0xFF, 4);
  // An A8 coverage is not read as a mask, so nothing changes.
  p->BlitColor(pkA8.get(), 4, 1, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
  EXPECT_EQ(Bytes(p.get())[0], 0x00);
  // The masked blit thresholds the source as the plain blit does: dark
  // pixels under the mask clear, light ones set, unmasked ones stay.
  ZelmTestBitmapPtr pkSrc = RGB32(4, 1, {0x101010u, 0xF0F0F0u, 0xF0F0F0u, 0x101010u});
  ZelmTestBitmapPtr pkMask2 = A1(4, 1, 0xE0);  // 1, 1, 1, 0
  ZelmTestBitmapPtr q = A1(4, 1, 0xF0);
  // Position 0 is masked and dark, so it clears. Positions 1 and 2 are masked and light, so they
  // set. Position 3 is unmasked and keeps its 1.
  q->BlitAlpha(pkSrc.get(), pkMask2.get(), 4, 1, 0, 0, 0, 0, 0, 255);
  EXPECT_EQ(Bytes(q.get())[0], 0x70);  // 0, 1, 1, 1
  // None of these three calls changes the byte: alpha 128, an A8 mask, and Blit2Color.
  q->BlitAlpha(pkSrc.get(), pkMask2.get(), 4, 1, 0, 0, 0, 0, 0, 128);
  q->BlitAlpha(pkSrc.get(), pkA8.get(), 4, 1, 0, 0, 0, 0, 0, 255);
  q->Blit2Color(pkMask2.get(), 4, 1, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 255);
  EXPECT_EQ(Bytes(q.get())[0], 0x70);
}

TEST_F(ZelmA1Test, DotsLinesAndPolygons) {
  ZelmTestBitmapPtr p = A1(8, 6);
  // Antialiased at x = 3.5, the dot sets no pixel; at x = 3.0 it sets (3, 2).
  p->DrawDot(3.5f, 2.0f, 0.5f, 1, Zelm_Bitmap::DOT_ANTIALIAS);
  EXPECT_EQ(Bits(p.get()), std::vector<int>(48, 0));
  p->DrawDot(3.0f, 2.0f, 0.5f, 1, Zelm_Bitmap::DOT_ANTIALIAS);
  EXPECT_EQ(Bit(p.get(), 3, 2), 1);
  // A thin line: one pixel per step of its major axis.
  ZelmTestBitmapPtr q = A1(12, 6);
  // The line crosses nine columns, from 1.5 to 10.5. Colour 7 is non-zero and sets pixels.
  q->DrawLine(Zelm_Vector2(1.5f, 1.5f), Zelm_Vector2(10.5f, 4.5f), 7, 0, 1.0f, 1.0f);
  int iTotal = 0;
  for (Zov_UInt x = 0; x < 12; ++x) {
    int n = 0;
    for (Zov_UInt y = 0; y < 6; ++y) n += Bit(q.get(), x, y);
    EXPECT_LE(n, 1) << x;
    iTotal += n;
  }
  EXPECT_GE(iTotal, 9);
  // The same line in colour 0 clears every pixel the first one set.
  q->DrawLine(Zelm_Vector2(1.5f, 1.5f), Zelm_Vector2(10.5f, 4.5f), 0, 0, 1.0f, 1.0f);
  EXPECT_EQ(Bits(q.get()), std::vector<int>(72, 0));
  // A solid polygon sets its inside; at alpha 128 from the render state it
  // draws nothing.
  const Zelm_Coord2D akRect[] = {{1, 1}, {7, 1}, {7, 5}, {1, 5}};
  ZelmTestBitmapPtr r = A1(8, 6);
  // The alpha is set on the screen's render state. With POLY_USE_RENDERSTATE it makes the polygon
  // draw nothing.
  m_pkScreen->RenderState.Set(RS::ALPHAENABLE, true);
  m_pkScreen->RenderState.Set(RS::ALPHA, 128);
  r->DrawPolygon(akRect, 4, 1, Zelm_Bitmap::POLY_USE_RENDERSTATE);
  EXPECT_EQ(Bits(r.get()), std::vector<int>(48, 0));
  r->DrawPolygon(akRect, 4, 1, 0);
  int n = 0;
  for (int b : Bits(r.get())) n += b;
  EXPECT_EQ(n, 24);
  // The corners (1, 1) and (6, 4) lie inside; x = 7 and y = 5 do not.
  EXPECT_EQ(Bit(r.get(), 1, 1) + Bit(r.get(), 6, 4), 2);
}

TEST_F(ZelmA1Test, DebugFontCharAtTheClipEdge) {
  // Glyph 'A': 3 columns, a diagonal of ink.
  chardef akFont[DEBUGFONT_CHARS] = {};
  akFont[static_cast<unsigned char>('A')].xsize = 3;
  // The glyph's pixels take one byte each: 3 columns by 8 rows make 24.
  Zov_UByte aubGfx[24] = {};
  // Ink falls at column y % 3 of row y: row 0 column 0, row 1 column 1, row 2 column 2, then row 3
  // back at column 0.
  for (int y = 0; y < 8; ++y) aubGfx[y * 3 + y % 3] = 1;
  ASSERT_TRUE(DebugFont_Load(akFont, aubGfx, sizeof(aubGfx)));
  const Zov_UByte* pubGlyph = nullptr;
  Zov_UInt w = 0, h = 0;
  ASSERT_TRUE(DebugFont_GetChar('A', &pubGlyph, w, h));
  ZelmTestBitmapPtr p = A1(32, 16);
  // x + width = clip max x + 1: not drawn, the width returned.
  EXPECT_EQ(p->DebugFontChar('A', 32 - w, 0, 1), static_cast<Zov_Int>(w));
  EXPECT_EQ(Bits(p.get()), std::vector<int>(512, 0));
  // With x = 31 - w, the glyph ends at column 30 and fits, so each of its pixels is compared bit
  // by bit.
  EXPECT_EQ(p->DebugFontChar('A', 31 - w, 2, 1), static_cast<Zov_Int>(w));
  for (Zov_UInt y = 0; y < h; ++y)
    for (Zov_UInt x = 0; x < w; ++x)
      EXPECT_EQ(Bit(p.get(), 31 - w + x, 2 + y), pubGlyph[y * w + x] ? 1 : 0) << x << "," << y;
}

TEST_F(ZelmA1Test, RotBlit) {
  // Even columns are white and odd ones dark grey.
  ZelmTestBitmapPtr pkSrc = RGB32(4, 4, {0xFFFFFFu, 0x101010u});
  ZelmTestBitmapPtr pkA1Src = A1(4, 4, 0xFF);
  ZelmTestBitmapPtr p = A1(8, 8);
  // The keyed call leaves every bit clear.
  p->RotBlit(pkSrc.get(), 4, 4, 0, 0, 2, 2, 0.0f, Zelm_Bitmap::BLIT_COLORKEY, 1, 1, 0, 0, 255, 0);
  EXPECT_EQ(Bits(p.get()), std::vector<int>(64, 0));
  // Neither an A1 source nor alpha 200 draws anything.
  p->RotBlit(pkA1Src.get(), 4, 4, 0, 0, 2, 2, 0.0f, 0, 1, 1, 0, 0, 255, 0);
  p->RotBlit(pkSrc.get(), 4, 4, 0, 0, 2, 2, 0.0f, 0, 1, 1, 0, 0, 200, 0);
  EXPECT_EQ(Bits(p.get()), std::vector<int>(64, 0));
  p->RotBlit(pkSrc.get(), 4, 4, 0, 0, 2, 2, 0.0f, 0, 1, 1, 0, 0, 255, 0);
  int n = 0;
  for (int b : Bits(p.get())) n += b;
  EXPECT_EQ(n, 8);  // the white half of the columns, thresholded
}

#ifdef ONDRIVEL_HAVE_PIXMAN
// Swaps the nibbles, then the bit pairs, then neighbouring bits, for example 0x05 becoming 0xA0.
uint8_t Reverse(uint8_t b) {
  b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// Our rows as pixman a1 rows (32-bit aligned stride, bits reversed).
std::vector<uint32_t> ToPixman(const Zelm_Bitmap* pk, int& riStride) {
  // Pixman rows are whole 32-bit words: a pitch of 5 becomes a stride of 8. The extra bytes stay 0
  // from the vector's initialisation.
  riStride = static_cast<int>((pk->m_uiPitch + 3) / 4 * 4);
  std::vector<uint32_t> v(static_cast<size_t>(riStride / 4) * pk->m_uiHeight, 0);
  uint8_t* pub = reinterpret_cast<uint8_t*>(v.data());
  const uint8_t* pubSrc = static_cast<const uint8_t*>(pk->m_pkData);
  for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
    for (Zov_UInt i = 0; i < pk->m_uiPitch; ++i) pub[y * riStride + i] = Reverse(pubSrc[y * pk->m_uiPitch + i]);
  return v;
}

TEST_F(ZelmA1Test, CopiesMatchPixman) {
  std::mt19937 kRng(21);
  for (int iCase = 0; iCase < 60; ++iCase) {
    // Widths up to 40 span up to five bytes, so copies start and end at every bit offset.
    const Zov_UInt sw = 1 + kRng() % 40, sh = 1 + kRng() % 6, dw = 1 + kRng() % 40, dh = 1 + kRng() % 6;
    ZelmTestBitmapPtr pkSrc = A1(sw, sh), pkDst = A1(dw, dh);
    // Random bytes include the padding bits, so a copy that wrote past the width would show up
    // against pixman.
    for (Zov_UInt i = 0; i < pkSrc->m_uiPitch * sh; ++i) static_cast<uint8_t*>(pkSrc->m_pkData)[i] = kRng() & 0xFF;
    for (Zov_UInt i = 0; i < pkDst->m_uiPitch * dh; ++i) static_cast<uint8_t*>(pkDst->m_pkData)[i] = kRng() & 0xFF;
    const Zov_UInt sx = kRng() % sw, sy = kRng() % sh, w = 1 + kRng() % 40, h = 1 + kRng() % 6;
    // dx runs from -2 to dw + 1 and dy from -1 to dh, so copies cross every edge of the
    // destination.
    const Zov_Int dx = static_cast<Zov_Int>(kRng() % (dw + 4)) - 2, dy = static_cast<Zov_Int>(kRng() % (dh + 2)) - 1;
    int iSrcStride, iDstStride;
    std::vector<uint32_t> kS = ToPixman(pkSrc.get(), iSrcStride), kD = ToPixman(pkDst.get(), iDstStride);
    pixman_image_t* pS = pixman_image_create_bits(PIXMAN_a1, static_cast<int>(sw), static_cast<int>(sh), kS.data(),
                                                  iSrcStride);
    pixman_image_t* pD = pixman_image_create_bits(PIXMAN_a1, static_cast<int>(dw), static_cast<int>(dh), kD.data(),
                                                  iDstStride);
    // The copied rectangle: the request cut to both bitmaps.
    const int64_t iCw = std::min<int64_t>(w, static_cast<int64_t>(sw) - sx),
                  iCh = std::min<int64_t>(h, static_cast<int64_t>(sh) - sy);
    // Without a clip region, pixman still limits the copy to the destination's bounds, so iCw and
    // iCh only cut the request to the source.
    pixman_image_set_clip_region32(pD, nullptr);
    pixman_image_composite32(PIXMAN_OP_SRC, pS, nullptr, pD, static_cast<int>(sx), static_cast<int>(sy), 0, 0, dx, dy,
                             static_cast<int>(iCw), static_cast<int>(iCh));
    // Blit takes the uncut request and must clip it the same way on its own.
    pkDst->Blit(pkSrc.get(), w, h, sx, sy, dx, dy, 0, 255, 0);
    const uint8_t* pubP = reinterpret_cast<const uint8_t*>(kD.data());
    for (Zov_UInt y = 0; y < dh; ++y)
      for (Zov_UInt x = 0; x < dw; ++x) {
        // Pixman keeps pixel x at bit (x & 7), the least significant first. Bit reads the same
        // pixel from the opposite end of our byte.
        const int iPixman = (pubP[y * iDstStride + (x >> 3)] >> (x & 7)) & 1;
        ASSERT_EQ(Bit(pkDst.get(), x, y), iPixman) << "case " << iCase << " at " << x << "," << y;
      }
    // The images wrap the vectors' memory; kS and kD free it at the end of each case.
    pixman_image_unref(pS);
    pixman_image_unref(pD);
  }
}
#endif

}  // namespace

#endif  // ONDRIVEL_DESKTOP
