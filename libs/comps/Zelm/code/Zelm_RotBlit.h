// The rotated and scaled blit loops of every pixel format, written once over
// pixel-access policies: P1, O1, A1 are the source's pixel type, pointer type
// and policy, P2, O2, A2 the destination's, and P3, O3, A3 the alpha
// bitmap's. A destination format instantiates only the members its dispatch
// uses.
//
// Every member starts with Zelm_RotBlitParam::RotBlitCalc and then walks the
// covered rows top to bottom and, on each row, the columns between the left
// and the right edge, carrying the source position (v column, u row, 16.16)
// along by additions. Only the per-pixel rule differs between the members.
//
// The loops never read outside the source rectangle they were given: the
// members refuse a rectangle that does not lie inside the source (and alpha)
// bitmap, and every sample position is held inside the rectangle, so the
// rounding at its borders (which can step a coordinate to -1 or one past the
// far side) repeats the border pixel instead of reading a neighbour row or
// memory behind the bitmap.
#ifndef ZELM_ROTBLIT_H
#define ZELM_ROTBLIT_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_LoopSelect.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_RotBlitParam.h"
#include "Zelm_RowLoops.h"
#include "Zov_Math.h"
#include "Zov_Types.h"

// --- Helpers shared by the members ----------------------------------------

// 32-bit wrapping sum and product, as the loops' adders give them.
inline Zov_Fixed ZelmRot_Add(Zov_Fixed a, Zov_Fixed b) { return Zov_LowInt32(static_cast<int64_t>(a) + b); }
inline Zov_Fixed ZelmRot_Times(Zov_Int k, Zov_Fixed f) { return Zov_LowInt32(static_cast<int64_t>(k) * f); }
// Integer part of a 16.16 value (arithmetic shift).
inline Zov_Int ZelmRot_IntPart(Zov_Fixed f) { return f >= 0 ? (f >> 16) : ~((~f) >> 16); }
// Arithmetic shift right by 8 of a small signed product.
inline Zov_Int ZelmRot_Asr8(Zov_Int i) { return i >= 0 ? (i >> 8) : ~((~i) >> 8); }
// Two 8-bit weights combined, rounded.
inline Zov_UByte ZelmRot_Mul255(Zov_UInt a, Zov_UInt b) {
  return static_cast<Zov_UByte>(Zov_QUICKDIV_255(a * b) & 0xFFu);
}

// True when the uiWidth x uiHeight rectangle at (uiX, uiY) can be read from
// pkBitmap through a policy of uiBytes bytes a pixel: the bitmap has pixels
// and the rectangle lies inside its rows and inside its pitch.
inline bool ZelmRot_Covers(const Zelm_Bitmap* pkBitmap, Zov_UInt uiBytes, Zov_UInt uiX, Zov_UInt uiY,
                           Zov_UInt uiWidth, Zov_UInt uiHeight) {
  if (!pkBitmap || !pkBitmap->m_pkData || uiBytes == 0 || uiWidth == 0 || uiHeight == 0) return false;
  uint64_t ulCols = pkBitmap->m_uiPitch / uiBytes;
  if (ulCols > pkBitmap->m_uiWidth) ulCols = pkBitmap->m_uiWidth;
  return static_cast<uint64_t>(uiX) + uiWidth <= ulCols &&
         static_cast<uint64_t>(uiY) + uiHeight <= pkBitmap->m_uiHeight;
}

// True when the loops may write into pkDst within its clip rectangle.
inline bool ZelmRot_CanDraw(const Zelm_Bitmap* pkDst) {
  return pkDst && pkDst->m_pkData && pkDst->m_ubBBT != Zelm::BBT_ROM && pkDst->m_uiClipMinX <= pkDst->m_uiClipMaxX &&
         pkDst->m_uiClipMaxX < pkDst->m_uiWidth && pkDst->m_uiClipMinY <= pkDst->m_uiClipMaxY &&
         pkDst->m_uiClipMaxY < pkDst->m_uiHeight;
}

// The geometric parameters of one rotated blit, as the operations receive them.
struct Zelm_RotBlitGeometry {
  Zov_UInt uiWidth, uiHeight, uiSrcX, uiSrcY;
  Zov_Value vDstX, vDstY, vAngle;
  Zov_Flag ulFlags;
  Zov_Value vStretchX, vStretchY, vRotPosX, vRotPosY;
};

// A sample of the policy A at source position (v, u), nearest or bilinear
// (weights: bits 8-15 of the column and of the row). v and u are inside the
// source rectangle, hence not negative.
template <class A, bool tpl_bBilinear>
__attribute__((always_inline)) inline auto ZelmRot_Sample(const Zelm_Bitmap* pkSrc, Zov_Fixed v, Zov_Fixed u) {
  typename A::Offset p;
  A::GetOffset(pkSrc, v >> 16, u >> 16, p);
  if constexpr (tpl_bBilinear)
    return static_cast<Zov_UInt>(
        A::Blend4(pkSrc, p, static_cast<Zov_UByte>((v >> 8) & 0xFF), static_cast<Zov_UByte>((u >> 8) & 0xFF)));
  else
    return static_cast<Zov_UInt>(A::GetPixel(p));
}

// The step from the first pixel of a span to the second: step x t / 65536,
// t the part of the first pixel right of the left edge (16.16). A
// destination policy may compute it its own way (RotSpanStart); otherwise it
// is the 64-bit product shifted right by 16.
template <class A2, class = void>
struct ZelmRot_HasSpanStart : std::false_type {};
template <class A2>
struct ZelmRot_HasSpanStart<A2, std::void_t<decltype(A2::RotSpanStart(Zov_Fixed(0), Zov_Fixed(0)))>>
    : std::true_type {};
template <class A2>
inline Zov_Fixed ZelmRot_SpanStart(Zov_Fixed fixStep, Zov_Fixed t) {
  if constexpr (ZelmRot_HasSpanStart<A2>::value)
    return A2::RotSpanStart(fixStep, t);
  else
    return Zov_FixMul(fixStep, t);
}

// The sample positions (16.16, as held inside the source rectangle) whose
// sample can change a destination pixel: columns vLo to vHi and rows uLo to
// uHi. A rule whose pixels stay as they are where its sample's weight is 0
// gives the walk the box of the source's visible pixels (and, bilinearly,
// the positions one pixel before them, which mix them in), so that a
// transparent border costs nothing: the pixels it would reach are not
// visited.
struct ZelmRot_Visible {
  Zov_Fixed vLo, vHi, uLo, uHi;
};

// The box of the pixels of the uiWidth x uiHeight rectangle at (uiX, uiY)
// whose weight (kWeight of the pixel read through A; a byte of 0 weighs 0)
// is not 0, as the positions of a sampling that reads a pixel's right and
// lower neighbours too (bBilinear) or the pixel alone. False when every
// pixel weighs 0.
template <class A, class tWeight>
bool ZelmRot_VisibleBox(const Zelm_Bitmap* pkAlpha, Zov_UInt uiX, Zov_UInt uiY, Zov_UInt uiWidth, Zov_UInt uiHeight,
                        bool bBilinear, tWeight kWeight, ZelmRot_Visible& rkBox) {
  auto kRow = [&](Zov_UInt y) {
    typename A::Offset p;
    A::GetOffset(pkAlpha, static_cast<Zov_Int>(uiX), static_cast<Zov_Int>(uiY + y), p);
    return p;
  };
  auto kSeen = [&kWeight](typename A::Offset p, Zov_UInt x) { return kWeight(A::GetPixel(p + x)) != 0; };
  // Whether any of columns x0 to x1 of the row is seen; the first such
  // column from the left (or, bFromRight, from the right) in rx.
  auto kScan = [&](typename A::Offset p, Zov_UInt x0, Zov_UInt x1, bool bFromRight, Zov_UInt& rx) {
    if (x0 >= x1) return false;
    if constexpr (sizeof(*p) == 1) {
      // Bytes of plain alpha: eight at a time where all are 0.
      const uint8_t* pub = reinterpret_cast<const uint8_t*>(p);
      if (!bFromRight) {
        for (Zov_UInt x = x0; x < x1;) {
          uint64_t ul = 0;
          if (x + 8 <= x1 && (std::memcpy(&ul, pub + x, 8), ul == 0)) {
            x += 8;
            continue;
          }
          if (kSeen(p, x)) return rx = x, true;
          ++x;
        }
        return false;
      }
      for (Zov_UInt x = x1; x > x0;) {
        uint64_t ul = 0;
        if (x >= x0 + 8 && (std::memcpy(&ul, pub + x - 8, 8), ul == 0)) {
          x -= 8;
          continue;
        }
        if (kSeen(p, x - 1)) return rx = x - 1, true;
        --x;
      }
      return false;
    } else {
      if (!bFromRight) {
        for (Zov_UInt x = x0; x < x1; ++x)
          if (kSeen(p, x)) return rx = x, true;
        return false;
      }
      for (Zov_UInt x = x1; x > x0; --x)
        if (kSeen(p, x - 1)) return rx = x - 1, true;
      return false;
    }
  };
  // The first and the last row with a visible pixel, each with its extent;
  // the rows between only widen the columns.
  Zov_UInt y0 = 0, x0 = 0, x1 = 0;
  while (y0 < uiHeight && !kScan(kRow(y0), 0, uiWidth, false, x0)) ++y0;
  if (y0 == uiHeight) return false;
  kScan(kRow(y0), x0, uiWidth, true, x1);
  Zov_UInt y1 = uiHeight - 1;
  Zov_UInt x = 0;  // set by every scan that finds a pixel
  while (y1 > y0 && !kScan(kRow(y1), 0, uiWidth, false, x)) --y1;
  if (y1 > y0) {
    if (x < x0) x0 = x;
    if (kScan(kRow(y1), x1 + 1, uiWidth, true, x)) x1 = x;
  }
  for (Zov_UInt y = y0 + 1; y < y1; ++y) {
    const typename A::Offset p = kRow(y);
    if (kScan(p, 0, x0, false, x)) x0 = x;
    if (kScan(p, x1 + 1, uiWidth, true, x)) x1 = x;
  }
  const int64_t lBefore = bBilinear ? 1 : 0;
  rkBox.vLo = static_cast<Zov_Fixed>((static_cast<int64_t>(uiX) + x0 - lBefore) * 65536);
  rkBox.vHi = static_cast<Zov_Fixed>((static_cast<int64_t>(uiX) + x1 + 1) * 65536 - 1);
  rkBox.uLo = static_cast<Zov_Fixed>((static_cast<int64_t>(uiY) + y0 - lBefore) * 65536);
  rkBox.uHi = static_cast<Zov_Fixed>((static_cast<int64_t>(uiY) + y1 + 1) * 65536 - 1);
  return true;
}

// Narrows [rlFirst, rlEnd) to the steps k for which x0 + k x step, clamped
// to [lMin, lMax], lies in [lLo, lHi].
inline void ZelmRot_Narrow(int64_t x0, int64_t step, int64_t lMin, int64_t lMax, int64_t lLo, int64_t lHi,
                           int64_t& rlFirst, int64_t& rlEnd) {
  if (lLo > lMax || lHi < lMin) {
    rlEnd = rlFirst;
    return;
  }
  // The clamped value lies in [lLo, lHi] exactly where the value itself
  // does, bounds that the clamping meets (or passes) dropping out.
  const bool bLo = lLo > lMin, bHi = lHi < lMax;
  auto kFloorDiv = [](int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
  };
  auto kCeilDiv = [&kFloorDiv](int64_t a, int64_t b) { return -kFloorDiv(-a, b); };
  int64_t lFirst = rlFirst, lEnd = rlEnd;
  if (step == 0) {
    if ((bLo && x0 < lLo) || (bHi && x0 > lHi)) lEnd = lFirst;
  } else if (step > 0) {
    if (bLo) lFirst = std::max(lFirst, kCeilDiv(lLo - x0, step));
    if (bHi) lEnd = std::min(lEnd, kFloorDiv(lHi - x0, step) + 1);
  } else {
    if (bHi) lFirst = std::max(lFirst, kCeilDiv(lHi - x0, step));
    if (bLo) lEnd = std::min(lEnd, kFloorDiv(lLo - x0, step) + 1);
  }
  rlFirst = lFirst;
  rlEnd = std::max(lFirst, lEnd);
}

// The row and span walk. kRule(kOffset, v, u) draws one destination pixel
// from the source position (v, u), already held inside the source rectangle.
// With pkVisible, only the pixels whose sample position lies in its box are
// drawn (the others would stay as they are).
template <class O2, class A2, class tRule>
void ZelmRot_Walk(Zelm_Bitmap* pkDst, const Zelm_RotBlitGeometry& g, tRule& kRule,
                  const ZelmRot_Visible* pkVisible = nullptr) {
  if (!ZelmRot_CanDraw(pkDst)) return;
  Zelm_RotBlitEdgeLeft aEdgesLeft[3];
  Zelm_RotBlitEdgeRight aEdgesRight[3];
  int iEdgeCntLeft = 0, iEdgeCntRight = 0, iEy = 0;
  Zov_Fixed au = 0, av = 0;
  if (!Zelm_RotBlitParam::RotBlitCalc(pkDst, g.uiWidth, g.uiHeight, g.uiSrcX, g.uiSrcY, g.vDstX, g.vDstY, g.vAngle,
                                      g.ulFlags, g.vStretchX, g.vStretchY, g.vRotPosX, g.vRotPosY, aEdgesLeft,
                                      aEdgesRight, iEdgeCntLeft, iEdgeCntRight, iEy, au, av))
    return;

  // Range of the sample positions: the rectangle, or in bilinear mode the
  // positions whose right and lower neighbours are still inside it (a
  // rectangle one pixel wide or high keeps its one column or row, read with
  // weight 0 towards the neighbour).
  const bool bBilinear = (g.ulFlags & Zelm_Bitmap::BLIT_BILINEAR) != 0;
  const Zov_Fixed vMin = static_cast<Zov_Fixed>(g.uiSrcX << 16);
  const Zov_Fixed uMin = static_cast<Zov_Fixed>(g.uiSrcY << 16);
  const Zov_UInt uiFarW = bBilinear ? g.uiWidth - 1 : g.uiWidth;
  const Zov_UInt uiFarH = bBilinear ? g.uiHeight - 1 : g.uiHeight;
  Zov_Fixed vMax = static_cast<Zov_Fixed>((g.uiSrcX + uiFarW) << 16) - 1;
  Zov_Fixed uMax = static_cast<Zov_Fixed>((g.uiSrcY + uiFarH) << 16) - 1;
  if (vMax < vMin) vMax = vMin;
  if (uMax < uMin) uMax = uMin;

  const Zov_Int iClipLeft = static_cast<Zov_Int>(pkDst->m_uiClipMinX);
  const Zov_Int iClipRight = static_cast<Zov_Int>(pkDst->m_uiClipMaxX) + 1;

  Zov_Int iY = aEdgesRight[0].y1;
  Zov_Fixed lx = 0, dlx = 0, lv = 0, dlv = 0, lu = 0, dlu = 0, rx = 0, drx = 0;
  int iNextLeft = 0, iNextRight = 0;
  while (iY < iEy) {
    if (iNextRight < iEdgeCntRight && aEdgesRight[iNextRight].y1 == iY) {
      rx = aEdgesRight[iNextRight].sx;
      drx = aEdgesRight[iNextRight].dx;
      ++iNextRight;
    }
    if (iNextLeft < iEdgeCntLeft && aEdgesLeft[iNextLeft].y1 == iY) {
      const Zelm_RotBlitEdgeLeft& e = aEdgesLeft[iNextLeft];
      lx = e.sx;
      dlx = e.dx;
      lv = e.v;
      dlv = e.dv;
      lu = e.u;
      dlu = e.du;
      ++iNextLeft;
    }
    const Zov_Int iRight = ZelmRot_IntPart(rx);
    const Zov_Int iLeft = ZelmRot_IntPart(lx);
    if (iClipLeft < iRight && iClipRight > iLeft) {
      Zov_Int sx;
      Zov_Fixed v, u;
      if (iClipLeft <= iLeft) {
        sx = iLeft;
        u = lu;
        v = lv;
      } else {
        const Zov_Int k = iClipLeft - iLeft;
        sx = iClipLeft;
        u = ZelmRot_Add(lu, ZelmRot_Times(k, au));
        v = ZelmRot_Add(lv, ZelmRot_Times(k, av));
      }
      const Zov_Int ex = iRight < iClipRight ? iRight : iClipRight;
      O2 kOffset;
      A2::GetOffset(pkDst, sx, iY, kOffset);
      // The first pixel takes the sample at the edge itself, whatever ex is
      // (edges meeting in one column still give that row one pixel).
      const Zov_Fixed v0 = v < vMin ? vMin : (v > vMax ? vMax : v), u0 = u < uMin ? uMin : (u > uMax ? uMax : u);
      if (!pkVisible || (v0 >= pkVisible->vLo && v0 <= pkVisible->vHi && u0 >= pkVisible->uLo &&
                         u0 <= pkVisible->uHi))
        kRule(kOffset, v0, u0);
      // Later pixels take the sample where the row's evaluation line crosses
      // their left boundary.
      const Zov_Fixed t = 0x10000 - (lx & 0xFFFF);
      v = ZelmRot_Add(v, ZelmRot_SpanStart<A2>(av, t));
      u = ZelmRot_Add(u, ZelmRot_SpanStart<A2>(au, t));
      // Pixel sx + 1 + k samples v + k x av, u + k x au (wrapping adds);
      // where neither wraps over the span, the visible box narrows k.
      int64_t lFirst = 0, lEnd = ex > sx + 1 ? ex - sx - 1 : 0;
      if (pkVisible && lEnd > 0) {
        const int64_t lLastV = static_cast<int64_t>(v) + (lEnd - 1) * av;
        const int64_t lLastU = static_cast<int64_t>(u) + (lEnd - 1) * au;
        if (lLastV == static_cast<int32_t>(lLastV) && lLastU == static_cast<int32_t>(lLastU)) {
          ZelmRot_Narrow(v, av, vMin, vMax, pkVisible->vLo, pkVisible->vHi, lFirst, lEnd);
          ZelmRot_Narrow(u, au, uMin, uMax, pkVisible->uLo, pkVisible->uHi, lFirst, lEnd);
          if (lFirst < lEnd) {
            A2::GetOffset(pkDst, sx + 1 + static_cast<Zov_Int>(lFirst), iY, kOffset);
            v = static_cast<Zov_Fixed>(v + lFirst * av);
            u = static_cast<Zov_Fixed>(u + lFirst * au);
          }
        } else {
          A2::IncX(pkDst, kOffset);
        }
      } else {
        A2::IncX(pkDst, kOffset);
      }
      for (int64_t k = lFirst; k < lEnd; ++k) {
        kRule(kOffset, v < vMin ? vMin : (v > vMax ? vMax : v), u < uMin ? uMin : (u > uMax ? uMax : u));
        A2::IncX(pkDst, kOffset);
        v = ZelmRot_Add(v, av);
        u = ZelmRot_Add(u, au);
      }
    }
    rx = ZelmRot_Add(rx, drx);
    lu = ZelmRot_Add(lu, dlu);
    lv = ZelmRot_Add(lv, dlv);
    lx = ZelmRot_Add(lx, dlx);
    ++iY;
  }
}

// The walk with the rule of the mode the flags ask for: kMakeRule(mode),
// mode std::true_type for bilinear sampling and std::false_type for
// nearest, gives the rule, so that each mode walks with its own instance.
template <class O2, class A2, class tMakeRule>
void ZelmRot_WalkInMode(Zelm_Bitmap* pkDst, const Zelm_RotBlitGeometry& g, tMakeRule kMakeRule,
                        const ZelmRot_Visible* pkVisible = nullptr) {
  Zelm_LoopSelect((g.ulFlags & Zelm_Bitmap::BLIT_BILINEAR) != 0, [&](auto kBilinear) {
    auto kRule = kMakeRule(kBilinear);
    ZelmRot_Walk<O2, A2>(pkDst, g, kRule, pkVisible);
  });
}

// The visible box of a rule weighted by kWeight of the pixels of pkAlpha
// read through A over the geometry's source rectangle (a rule that changes
// no pixel at weight 0); false when every pixel weighs 0, so nothing is
// drawn.
template <class A, class tWeight>
bool ZelmRot_VisibleOf(const Zelm_Bitmap* pkAlpha, const Zelm_RotBlitGeometry& g, tWeight kWeight,
                       ZelmRot_Visible& rkBox) {
  return ZelmRot_VisibleBox<A>(pkAlpha, g.uiSrcX, g.uiSrcY, g.uiWidth, g.uiHeight,
                               (g.ulFlags & Zelm_Bitmap::BLIT_BILINEAR) != 0, kWeight, rkBox);
}

// --- Loops without a separate alpha bitmap ---------------------------------

template <class P1, class O1, class A1, class P2, class O2, class A2>
class Zelm_RotBlit {
 public:
  // Same pixel format: the sample is written as it is; below ubAlpha 255
  // blended with that weight.
  static void RotBlit_Int(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDst, Zov_UInt uiWidth, Zov_UInt uiHeight,
                          Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle,
                          Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                          Zov_Value vRotPosY, Zov_UByte ubAlpha) {
    const Zelm_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                    vStretchX, vStretchY, vRotPosX, vRotPosY};
    Run<RuleInt>(pkSrc, pkDst, g, ubAlpha, 0, false);
  }
  // As RotBlit_Int, but a sample whose colour-key value (the source policy's
  // PixelToColor, compared with all 32 bits of cColorKey; in bilinear mode
  // of the blended sample) equals cColorKey leaves its pixel unchanged.
  static void RotBlit_Int_CK(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDst, Zov_UInt uiWidth, Zov_UInt uiHeight,
                             Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle,
                             Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                             Zov_Value vRotPosY, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
    const Zelm_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                    vStretchX, vStretchY, vRotPosX, vRotPosY};
    Run<RuleInt>(pkSrc, pkDst, g, ubAlpha, cColorKey, true);
  }
  // Another pixel format: channels read with the source policy and packed
  // with the destination's; a source alpha channel is not used.
  static void RotBlit_RGB(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDst, Zov_UInt uiWidth, Zov_UInt uiHeight,
                          Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle,
                          Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                          Zov_Value vRotPosY, Zov_UByte ubAlpha) {
    const Zelm_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                    vStretchX, vStretchY, vRotPosX, vRotPosY};
    Run<RuleRGB>(pkSrc, pkDst, g, ubAlpha, 0, false);
  }

  // One colour through a coverage bitmap (the source, read through A1): the
  // coverage, combined with ubAlpha, is the opacity of cCol.
  static void RotBlit_IntCol(Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDst, Zov_UInt uiWidth, Zov_UInt uiHeight,
                             Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_Color cCol,
                             Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                             Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
    if (!ZelmRot_Covers(pkAlpha, sizeof(P1), uiSrcX, uiSrcY, uiWidth, uiHeight)) return;
    const Zelm_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                    vStretchX, vStretchY, vRotPosX, vRotPosY};
    const Zov_UInt pCol = A2::ColorToPixel(cCol);
    // A coverage of 0 draws nothing.
    ZelmRot_Visible kVisible;
    if (!ZelmRot_VisibleOf<A1>(pkAlpha, g, [](Zov_UInt m) { return m & 0xFFu; }, kVisible)) return;
    ZelmRot_WalkInMode<O2, A2>(
        pkDst, g, [&](auto kBilinear) { return RuleCol<decltype(kBilinear)::value>{pkAlpha, pCol, ubAlpha}; },
        &kVisible);
  }

  // A two-colour image coded in the coverage bytes: bits 1-2 the mode (0
  // transparent, 2 between outline and inside, 4 outline covering by its
  // level, 6 inside), bits 3-7 the level (b OR (b >> 5)).
  static void RotBlit_Int2Col(Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDst, Zov_UInt uiWidth, Zov_UInt uiHeight,
                              Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_Color cCol1,
                              Zelm_Color cCol2, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                              Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
    if (!ZelmRot_Covers(pkAlpha, sizeof(P1), uiSrcX, uiSrcY, uiWidth, uiHeight)) return;
    const Zelm_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                    vStretchX, vStretchY, vRotPosX, vRotPosY};
    const P2 pPixelOutline = static_cast<P2>(A2::ColorToPixel(cCol1));
    const P2 pPixelInside = static_cast<P2>(A2::ColorToPixel(cCol2));
    ZelmRot_WalkInMode<O2, A2>(pkDst, g, [&](auto kBilinear) {
      return std::conditional_t<decltype(kBilinear)::value, Rule2ColBilinear, Rule2Col>{pkAlpha, pPixelOutline,
                                                                                         pPixelInside, ubAlpha};
    });
  }

  // Decodes the 2 x 2 two-colour codes at kOffset (the byte, its right
  // neighbour, the byte one row below and its right neighbour) into four
  // alphas and four destination colours; flag 0 when none of them draws
  // (all bytes 0 or 1), else 2. Neighbours behind the coverage bitmap's
  // memory repeat the nearest byte inside it.
  static inline void decodePixel(Zov_UByte* ubAlphas, P2* mixedColors, Zov_UByte* c, const P1* kOffset,
                                 const Zelm_Bitmap* pkAlpha, P2 pPixelOutline, P2 pPixelInside, Zov_UByte& flag) {
    const P1 *pRight, *pBelow, *pBelowRight;
    if (!Zelm_SampleNeighbours(pkAlpha, kOffset, pRight, pBelow, pBelowRight)) {
      flag = 0;
      return;
    }
    c[0] = static_cast<Zov_UByte>(*kOffset);
    c[1] = static_cast<Zov_UByte>(*pRight);
    c[2] = static_cast<Zov_UByte>(*pBelow);
    c[3] = static_cast<Zov_UByte>(*pBelowRight);
    if ((c[0] | c[1] | c[2] | c[3]) < 2) {
      flag = 0;
      return;
    }
    for (int i = 0; i < 4; ++i) {
      const Zov_UByte ubLevel = static_cast<Zov_UByte>(c[i] | (c[i] >> 5));
      switch (c[i] & 6) {
        case 4:
          ubAlphas[i] = ubLevel;
          mixedColors[i] = pPixelOutline;
          break;
        case 6:
          ubAlphas[i] = 255;
          mixedColors[i] = pPixelInside;
          break;
        case 2:
          ubAlphas[i] = 255;
          mixedColors[i] = static_cast<P2>(A2::MixLinear(pPixelOutline, pPixelInside, ubLevel));
          break;
        default:
          ubAlphas[i] = 0;
          mixedColors[i] = 0;
          break;
      }
    }
    flag = 2;
  }

 private:
  // Opaque or blended write of a destination pixel.
  static inline void Write(O2 kOffset, Zov_UInt c, Zov_UByte ubAlpha) {
    if (ubAlpha == 255)
      A2::PutPixel(kOffset, static_cast<P2>(c));
    else
      A2::BlendPixelSrcAlpha(kOffset, static_cast<P2>(c), ubAlpha);
  }

  template <bool tpl_bBilinear>
  struct RuleInt {
    const Zelm_Bitmap* pkSrc;
    Zov_UByte ubAlpha;
    Zelm_Color cKey;
    bool bKey;
    __attribute__((always_inline)) inline void operator()(O2 kOffset, Zov_Fixed v, Zov_Fixed u) const {
      const Zov_UInt s = ZelmRot_Sample<A1, tpl_bBilinear>(pkSrc, v, u);
      if (bKey && static_cast<Zelm_Color>(A1::PixelToColor(s)) == cKey) return;
      Write(kOffset, s, ubAlpha);
    }
  };
  template <bool tpl_bBilinear>
  struct RuleRGB {
    const Zelm_Bitmap* pkSrc;
    Zov_UByte ubAlpha;
    Zelm_Color cKey;
    bool bKey;
    __attribute__((always_inline)) inline void operator()(O2 kOffset, Zov_Fixed v, Zov_Fixed u) const {
      const P1 s = static_cast<P1>(ZelmRot_Sample<A1, tpl_bBilinear>(pkSrc, v, u));
      Write(kOffset, A2::PixelFromRGB(A1::RedFromPixel(s), A1::GreenFromPixel(s), A1::BlueFromPixel(s)), ubAlpha);
    }
  };
  template <template <bool> class tRule>
  static void Run(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDst, const Zelm_RotBlitGeometry& g, Zov_UByte ubAlpha,
                  Zelm_Color cKey, bool bKey) {
    if (!ZelmRot_Covers(pkSrc, sizeof(P1), g.uiSrcX, g.uiSrcY, g.uiWidth, g.uiHeight)) return;
    ZelmRot_WalkInMode<O2, A2>(pkDst, g, [&](auto kBilinear) {
      return tRule<decltype(kBilinear)::value>{pkSrc, ubAlpha, cKey, bKey};
    });
  }

  template <bool tpl_bBilinear>
  struct RuleCol {
    const Zelm_Bitmap* pkAlpha;
    Zov_UInt pCol;
    Zov_UByte ubAlpha;
    __attribute__((always_inline)) inline void operator()(O2 kOffset, Zov_Fixed v, Zov_Fixed u) const {
      const Zov_UInt m = ZelmRot_Sample<A1, tpl_bBilinear>(pkAlpha, v, u) & 0xFFu;
      const Zov_UByte w = ubAlpha == 255 ? static_cast<Zov_UByte>(m) : ZelmRot_Mul255(ubAlpha, m);
      if (w != 0) A2::BlendPixel(kOffset, static_cast<P2>(pCol), w);
    }
  };

  // Weight of a two-colour pixel under the global alpha (truncating).
  static inline Zov_UByte Global(Zov_UByte ubAlpha, Zov_UInt x) {
    return ubAlpha == 255 ? static_cast<Zov_UByte>(x) : static_cast<Zov_UByte>((ubAlpha * x) >> 8);
  }

  struct Rule2Col {
    const Zelm_Bitmap* pkAlpha;
    P2 pPixelOutline, pPixelInside;
    Zov_UByte ubAlpha;
    __attribute__((always_inline)) inline void operator()(O2 kOffset, Zov_Fixed v, Zov_Fixed u) const {
      const Zov_UInt b = ZelmRot_Sample<A1, false>(pkAlpha, v, u) & 0xFFu;
      if (b <= 1) return;
      const Zov_UByte ubLevel = static_cast<Zov_UByte>(b | (b >> 5));
      switch (b & 6) {
        case 4:
          A2::BlendPixel(kOffset, pPixelOutline, Global(ubAlpha, ubLevel));
          break;
        case 6:
          A2::BlendPixel(kOffset, pPixelInside, Global(ubAlpha, 255));
          break;
        case 2:
          A2::BlendPixel(kOffset, static_cast<P2>(A2::MixLinear(pPixelOutline, pPixelInside, ubLevel)),
                         Global(ubAlpha, 255));
          break;
        default:
          break;
      }
    }
  };

  struct Rule2ColBilinear {
    const Zelm_Bitmap* pkAlpha;
    P2 pPixelOutline, pPixelInside;
    Zov_UByte ubAlpha;
    __attribute__((always_inline)) inline void operator()(O2 kOffset, Zov_Fixed v, Zov_Fixed u) const {
      O1 kTexOffset;
      A1::GetOffset(pkAlpha, v >> 16, u >> 16, kTexOffset);
      Zov_UByte ubAlphas[4], c[4], flag;
      P2 mixedColors[4];
      decodePixel(ubAlphas, mixedColors, c, kTexOffset, pkAlpha, pPixelOutline, pPixelInside, flag);
      if (flag == 0) return;
      const Zov_UByte wx = static_cast<Zov_UByte>((v >> 8) & 0xFF);
      const Zov_UByte wy = static_cast<Zov_UByte>((u >> 8) & 0xFF);
      const Zov_UInt uiColour =
          A2::MixBilinear(mixedColors[0], mixedColors[1], mixedColors[2], mixedColors[3], wx, wy);
      // Alphas mixed with the raw weights; transparent neighbours lower the
      // alpha and (colour 0) darken the mix where the image fades out.
      const Zov_Int iTop = ubAlphas[0] + ZelmRot_Asr8((ubAlphas[1] - ubAlphas[0]) * wx);
      const Zov_Int iBottom = ubAlphas[2] + ZelmRot_Asr8((ubAlphas[3] - ubAlphas[2]) * wx);
      const Zov_UInt a = static_cast<Zov_UInt>(iTop + ZelmRot_Asr8((iBottom - iTop) * wy)) & 0xFFu;
      A2::BlendPixel(kOffset, static_cast<P2>(uiColour), Global(ubAlpha, a));
    }
  };
};

// --- Loops with a separate alpha bitmap --------------------------------------

template <class P1, class O1, class A1, class P2, class O2, class A2, class P3, class O3, class A3>
class Zelm_RotBlitAlpha {
 public:
  // Same pixel format; the alpha bitmap, sampled at the same source position,
  // gives the opacity (combined with ubAlpha below 255).
  static void RotBlit_IntAlpha(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDst, Zov_UInt uiWidth,
                               Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY,
                               Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                               Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
    const Zelm_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                    vStretchX, vStretchY, vRotPosX, vRotPosY};
    Run<false>(pkSrc, pkAlpha, pkDst, g, ubAlpha);
  }
  // As RotBlit_IntAlpha from another pixel format (channels converted).
  static void RotBlit_RGBAlpha(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDst, Zov_UInt uiWidth,
                               Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY,
                               Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                               Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
    const Zelm_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                    vStretchX, vStretchY, vRotPosX, vRotPosY};
    Run<true>(pkSrc, pkAlpha, pkDst, g, ubAlpha);
  }

 private:
  template <bool tpl_bConvert, bool tpl_bBilinear>
  struct Rule {
    const Zelm_Bitmap* pkSrc;
    const Zelm_Bitmap* pkAlpha;
    Zov_UByte ubAlpha;
    __attribute__((always_inline)) inline void operator()(O2 kOffset, Zov_Fixed v, Zov_Fixed u) const {
      const P1 s = static_cast<P1>(ZelmRot_Sample<A1, tpl_bBilinear>(pkSrc, v, u));
      const Zov_UInt a = A3::AlphaFromPixel(static_cast<P3>(ZelmRot_Sample<A3, tpl_bBilinear>(pkAlpha, v, u)));
      const Zov_UByte ubBlend = ubAlpha == 255 ? static_cast<Zov_UByte>(a) : ZelmRot_Mul255(ubAlpha, a);
      Zov_UInt c;
      if constexpr (tpl_bConvert)
        c = A2::PixelFromRGB(A1::RedFromPixel(s), A1::GreenFromPixel(s), A1::BlueFromPixel(s));
      else
        c = s;
      A2::BlendPixel(kOffset, static_cast<P2>(c), ubBlend);
    }
  };
  template <bool tpl_bConvert>
  static void Run(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDst, const Zelm_RotBlitGeometry& g,
                  Zov_UByte ubAlpha) {
    if (!ZelmRot_Covers(pkSrc, sizeof(P1), g.uiSrcX, g.uiSrcY, g.uiWidth, g.uiHeight) ||
        !ZelmRot_Covers(pkAlpha, sizeof(P3), g.uiSrcX, g.uiSrcY, g.uiWidth, g.uiHeight))
      return;
    auto kMakeRule = [&](auto kBilinear) {
      return Rule<tpl_bConvert, decltype(kBilinear)::value>{pkSrc, pkAlpha, ubAlpha};
    };
    // Where the destination's blend at weight 0 keeps the pixel, an alpha of
    // 0 draws nothing.
    if constexpr (Zelm_BlendEndsExact<A2>::value) {
      ZelmRot_Visible kVisible;
      if (!ZelmRot_VisibleOf<A3>(pkAlpha, g, [](Zov_UInt a) { return A3::AlphaFromPixel(static_cast<P3>(a)); },
                                 kVisible))
        return;
      ZelmRot_WalkInMode<O2, A2>(pkDst, g, kMakeRule, &kVisible);
    } else {
      ZelmRot_WalkInMode<O2, A2>(pkDst, g, kMakeRule);
    }
  }
};

#endif
