// The stretch blit loops of every pixel format, written once over
// pixel-access policies: a rectangle of a source bitmap drawn scaled onto a
// rectangle of a destination, sampled by nearest neighbour or bilinearly,
// converted to the destination format, optionally colour keyed, weighted by
// a coverage or a separate alpha bitmap and blended with a global alpha.
//
// Template parameters: P1, O1, A1 the source's pixel type, pointer type and
// policy; P2, O2, A2 the destination's; P3, O3, A3 the alpha bitmap's. A
// destination format instantiates only the members its dispatch uses.
//
// The geometry comes from Zelm_StretchBlitParam::CalcParams, which keeps
// every sample (and, bilinearly, its right and lower neighbours) inside the
// source rectangle; the loops only add its steps. Per pixel the work is
// integer: an addition of the step, a pointer move by the change of the
// integer part, and the policies' inline mixes.
#ifndef ZELM_STRETCHBLIT_H
#define ZELM_STRETCHBLIT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Zelm_Bitmap.h"
#include "Zelm_LoopSelect.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_RowLoops.h"
#include "Zelm_StretchBlitParam.h"
#include "Zov_Math.h"
#include "Zov_Platform.h"
#include "Zov_Types.h"

// Row and column walk shared by every stretch loop. tPixel is called for
// each visible destination pixel with the source, alpha and destination
// addresses and the 8-bit fractions of the sample position (0 in the
// nearest mode). pkAlpha may be null, and then its address stays null.
template <class A1, class A3, class A2, bool tpl_bBilinear, class tPixel>
inline void ZelmStretch_Walk(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_Fixed src_left,
                             Zov_Fixed src_top, Zov_Fixed dst_left, Zov_Fixed dst_top, Zov_Fixed dx, Zov_Fixed dy,
                             Zov_Int iWidth, Zov_Int iHeight, tPixel kPixel) {
  // The addresses never step past the last visible pixel and row: beyond
  // them the next sample position could lie past the pixels.
  if (iWidth < 1 || iHeight < 1) return;
  typename A1::Offset kSrcLine;
  typename A3::Offset kAlphaLine = nullptr;
  typename A2::Offset kDstLine;
  A1::GetOffset(pkSrc, src_left >> 16, src_top >> 16, kSrcLine);
  if (pkAlpha) A3::GetOffset(pkAlpha, src_left >> 16, src_top >> 16, kAlphaLine);
  A2::GetOffset(pkDest, dst_left >> 16, dst_top >> 16, kDstLine);

  Zov_Fixed sy = src_top;
  Zov_Int oy = sy >> 16;
  for (Zov_Int r = 0;;) {
    const Zov_UByte ubFracY = tpl_bBilinear ? static_cast<Zov_UByte>(sy >> 8) : 0;
    typename A1::Offset kSrc = kSrcLine;
    typename A3::Offset kAlpha = kAlphaLine;
    typename A2::Offset kDst = kDstLine;
    Zov_Fixed sx = src_left;
    Zov_Int ox = sx >> 16;
    for (Zov_Int c = 0;;) {
      kPixel(kSrc, kAlpha, kDst, tpl_bBilinear ? static_cast<Zov_UByte>(sx >> 8) : static_cast<Zov_UByte>(0),
             ubFracY);
      if (++c == iWidth) break;
      sx += dx;
      const Zov_Int iStep = (sx >> 16) - ox;
      if (iStep) {
        A1::AddOffset(pkSrc, kSrc, iStep, 0, kSrc);
        if (pkAlpha) A3::AddOffset(pkAlpha, kAlpha, iStep, 0, kAlpha);
        ox += iStep;
      }
      A2::IncX(pkDest, kDst);
    }
    if (++r == iHeight) break;
    sy += dy;
    const Zov_Int iRows = (sy >> 16) - oy;
    if (iRows) {
      A1::AddOffset(pkSrc, kSrcLine, 0, iRows, kSrcLine);
      if (pkAlpha) A3::AddOffset(pkAlpha, kAlphaLine, 0, iRows, kAlphaLine);
      oy += iRows;
    }
    A2::IncY(pkDest, kDstLine);
  }
}

// What CalcParams gives the loops: the first sample and the first
// destination pixel (16.16), the steps and the visible size.
struct ZelmStretch_Geometry {
  Zov_Fixed src_left, src_top, dst_left, dst_top, dx, dy;
  Zov_Int iWidth, iHeight;
};
inline bool ZelmStretch_Calc(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth,
                             Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth,
                             Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                             ZelmStretch_Geometry& g) {
  Zov_Fixed src_right, src_bottom, dst_right, dst_bottom;
  return Zelm_StretchBlitParam::CalcParams(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                           uiDstHeight, iDstX, iDstY, ulFlags, g.src_left, g.src_top, src_right,
                                           src_bottom, g.dst_left, g.dst_top, dst_right, dst_bottom, g.dx, g.dy,
                                           g.iWidth, g.iHeight);
}

// Whether the pixel memory of the two bitmaps does not overlap.
inline bool ZelmStretch_Apart(const Zelm_Bitmap* pkSrc, const Zelm_Bitmap* pkDest) {
  const uintptr_t uS = reinterpret_cast<uintptr_t>(pkSrc->m_pkData);
  const uintptr_t uD = reinterpret_cast<uintptr_t>(pkDest->m_pkData);
  return uS + static_cast<uintptr_t>(pkSrc->m_uiPitch) * pkSrc->m_uiHeight <= uD ||
         uD + static_cast<uintptr_t>(pkDest->m_uiPitch) * pkDest->m_uiHeight <= uS;
}

// Runs the walk in the mode CalcParams chose; nothing is drawn when it
// refuses the geometry or a bitmap has no pixels.
template <class A1, class A3, class A2, class tNearest, class tBilinear>
inline void ZelmStretch_Run(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth,
                            Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth,
                            Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, tNearest kNearest,
                            tBilinear kBilinear) {
  if (!pkSrc || !pkDest || !pkSrc->m_pkData || !pkDest->m_pkData) return;
  if (pkAlpha && !pkAlpha->m_pkData) return;
  ZelmStretch_Geometry g;
  if (!ZelmStretch_Calc(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                        iDstY, ulFlags, g))
    return;
  const Zov_Fixed src_left = g.src_left, src_top = g.src_top, dst_left = g.dst_left, dst_top = g.dst_top;
  const Zov_Fixed dx = g.dx, dy = g.dy;
  const Zov_Int iWidth = g.iWidth, iHeight = g.iHeight;
  if (Zelm_StretchBlitParam::IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight)) {
    ZelmStretch_Walk<A1, A3, A2, true>(pkSrc, pkAlpha, pkDest, src_left, src_top, dst_left, dst_top, dx, dy, iWidth,
                                       iHeight, kBilinear);
  } else {
    ZelmStretch_Walk<A1, A3, A2, false>(pkSrc, pkAlpha, pkDest, src_left, src_top, dst_left, dst_top, dx, dy, iWidth,
                                        iHeight, kNearest);
  }
}

// The unfiltered, opaque, unkeyed stretch of a source in the destination's
// format, which only copies source pixels: the walk of ZelmStretch_Walk with
// the column step kept as an index into the source row, and a destination
// row whose source row equals the previous one's copied from that row (when
// the two bitmaps' pixels do not overlap, so that the previous row is what
// the walk would draw again). False, having drawn nothing, when CalcParams
// chooses the bilinear mode: the caller runs its own walk then.
template <class A1, class A2>
inline bool ZelmStretch_NearestCopy(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth,
                                    Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth,
                                    Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags) {
  if (Zelm_StretchBlitParam::IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight)) return false;
  if (!pkSrc || !pkDest || !pkSrc->m_pkData || !pkDest->m_pkData) return true;
  ZelmStretch_Geometry g;
  if (!ZelmStretch_Calc(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                        iDstY, ulFlags, g))
    return true;
  const Zov_Fixed src_left = g.src_left, src_top = g.src_top, dst_left = g.dst_left, dst_top = g.dst_top;
  const Zov_Fixed dx = g.dx, dy = g.dy;
  const Zov_Int iWidth = g.iWidth, iHeight = g.iHeight;
  if (iWidth < 1 || iHeight < 1) return true;
  const bool bApart = ZelmStretch_Apart(pkSrc, pkDest);
  typename A1::Offset kSrcLine;
  typename A2::Offset kDstLine, kPrevLine = nullptr;
  A1::GetOffset(pkSrc, src_left >> 16, src_top >> 16, kSrcLine);
  A2::GetOffset(pkDest, dst_left >> 16, dst_top >> 16, kDstLine);
  const Zov_Int ox = src_left >> 16;
  const size_t tRowBytes = static_cast<size_t>(iWidth) * sizeof(*kDstLine);
  Zov_Fixed sy = src_top;
  Zov_Int oy = sy >> 16;
  bool bTwinDrawn = false;
  for (Zov_Int r = 0;;) {
    if (kPrevLine) {
      if (!bTwinDrawn) std::memcpy(kDstLine, kPrevLine, tRowBytes);
      bTwinDrawn = false;
    } else if (dx == 0x8000 && bApart) {
      // Enlarged by exactly two: column c samples source pixel c / 2, or
      // (c + 1) / 2 when the first column lies at an odd half. The row loop
      // stores every source pixel twice, into the next row as well when that
      // row samples the same source row (and would be copied from this one).
      // Onto itself the walk's pixel order decides what is read, so the
      // pixels go one by one there.
      typename A2::Offset kTwin = nullptr;
      if (r + 1 < iHeight && ((sy + dy) >> 16) == oy) {
        kTwin = kDstLine;
        A2::IncY(pkDest, kTwin);
      }
      Zelm_RowLoops<A1, A2>::Doubled(kDstLine, kTwin, kSrcLine, static_cast<size_t>(iWidth),
                                     (src_left & 0x8000) != 0);
      bTwinDrawn = kTwin != nullptr;
    } else {
      Zov_Fixed sx = src_left;
      for (Zov_Int c = 0; c < iWidth; ++c, sx += dx)
        A2::PutPixel(kDstLine + c, A1::GetPixel(kSrcLine + ((sx >> 16) - ox)));
    }
    if (++r == iHeight) break;
    sy += dy;
    const Zov_Int iRows = (sy >> 16) - oy;
    kPrevLine = iRows == 0 && bApart ? kDstLine : nullptr;
    if (iRows) {
      A1::AddOffset(pkSrc, kSrcLine, 0, iRows, kSrcLine);
      oy += iRows;
    }
    A2::IncY(pkDest, kDstLine);
  }
  return true;
}

// What a row path checks before it takes a stretch over from the per-pixel
// walk, and the geometry it then draws: pixels in every bitmap, a geometry
// CalcParams accepts, none of it negative (positions and steps), the last
// sample inside the pixel memory of the source and of the alpha bitmap
// (every other sample lies before it) with rows of whole pixels, and
// bitmaps whose pixels do not overlap the destination's: a row path reads
// a source row once for several destination rows, which onto itself would
// read pixels the walk reads only after drawing over them. False where the
// walk must run.
template <class P1>
inline bool ZelmStretch_RowFrame(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth,
                                 Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth,
                                 Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                 ZelmStretch_Geometry& g) {
  if (!pkSrc || !pkDest || !pkSrc->m_pkData || !pkDest->m_pkData) return false;
  if (pkAlpha && !pkAlpha->m_pkData) return false;
  if (!ZelmStretch_Calc(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                        iDstY, ulFlags, g))
    return false;
  if (g.iWidth < 1 || g.iHeight < 1 || g.src_left < 0 || g.src_top < 0 || g.dst_left < 0 || g.dst_top < 0 ||
      g.dx < 0 || g.dy < 0)
    return false;
  const int64_t lLastX = static_cast<int64_t>(g.src_left) + static_cast<int64_t>(g.iWidth - 1) * g.dx;
  const int64_t lLastY = static_cast<int64_t>(g.src_top) + static_cast<int64_t>(g.iHeight - 1) * g.dy;
  if (lLastX > 0x7FFFFFFF || lLastY > 0x7FFFFFFF) return false;
  auto kInside = [lLastX, lLastY](const Zelm_Bitmap* pkBitmap, uint64_t ulBytes) {
    const uint64_t ulPitch = pkBitmap->m_uiPitch;
    return ulPitch % ulBytes == 0 &&
           static_cast<uint64_t>(lLastY >> 16) * ulPitch + static_cast<uint64_t>(lLastX >> 16) * ulBytes + ulBytes <=
               ulPitch * pkBitmap->m_uiHeight;
  };
  if (!kInside(pkSrc, sizeof(P1)) || (pkAlpha && !kInside(pkAlpha, 1))) return false;
  return ZelmStretch_Apart(pkSrc, pkDest) && (!pkAlpha || ZelmStretch_Apart(pkAlpha, pkDest));
}

// The filtered stretch as rows: each sample is the walk's 2 x 2 mix (the
// upper and the lower pair mixed by the column's fraction, then the two by
// the row's), and since the first step depends only on the source row and
// the column, each source row's mixes are made once, in strips of columns,
// into 32-bit words, and shared by every destination row that samples that
// row. The neighbours are the walk's: the right one the next pixel in
// memory, clamped at the last pixel of the bitmap; the lower one the next
// row, or the row itself in the last row. pkAlpha, when given, is an alpha
// bitmap of one byte a pixel read at the same positions, of the source's
// height (so that both clamp the lower row alike). kColumns(pH, pRow, pARow,
// pOx, pFx, n, pLast, pALast) makes the horizontal mixes of one source row
// (pARow and pALast null without alpha bitmap); kRows(pD, pTop, pBottom, n,
// fy) mixes two of them vertically and writes the destination row. False,
// having drawn nothing, where the walk must run: the unfiltered mode,
// bitmaps that share memory, a geometry outside what this path checks
// (negative positions or steps, a sample behind the pixels). bTopAtZero
// says that kRows gives the upper row's mixes where fy is 0 (no colour key
// looks at the lower pixels): such a destination row mixes no lower row.
// kConst(pD, n, uiTop, uiBottom, fy) writes what kRows writes where every
// word of the upper row is uiTop and every word of the lower uiBottom (one
// pixel, one coverage across the row: a fill or a blend of one colour), or
// returns false to leave that to kRows.
// Destination rows whose source rows (upper and lower) are all one row
// repeated, over the pixels the strip reads, come out of the same words:
// the mix of equal words is that word, whatever fy. kBlock(pD, uiPitch,
// uiRows, pH, n) writes uiRows such rows, uiPitch bytes apart, from their
// one row of words pH (column by column down the rows, or as a rectangle
// where neighbouring words are equal: a nine-patch's side strips and
// centre), or returns false to leave them to kRows row by row; nullptr
// for no kBlock (the rows are not compared then).
template <class P1, class P2, class tColumns, class tRows, class tConst, class tBlock>
inline bool ZelmStretch_MixRows(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth,
                                Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth,
                                Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                bool bTopAtZero, tColumns kColumns, tRows kRows, tConst kConst, tBlock kBlock) {
  if (!Zelm_StretchBlitParam::IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight)) return false;
  if (pkAlpha && pkSrc && pkAlpha->m_uiHeight != pkSrc->m_uiHeight) return false;
  ZelmStretch_Geometry g;
  if (!ZelmStretch_RowFrame<P1>(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                uiDstHeight, iDstX, iDstY, ulFlags, g))
    return false;
  const Zov_Fixed src_left = g.src_left, src_top = g.src_top, dst_left = g.dst_left, dst_top = g.dst_top;
  const Zov_Fixed dx = g.dx, dy = g.dy;
  const Zov_Int iWidth = g.iWidth, iHeight = g.iHeight;

  const size_t tPitch = pkSrc->m_uiPitch / sizeof(P1);
  const P1* pData = static_cast<const P1*>(pkSrc->m_pkData);
  const P1* pLast = pData + (tPitch * pkSrc->m_uiHeight - 1);
  const size_t tAPitch = pkAlpha ? pkAlpha->m_uiPitch : 0;
  const uint8_t* pAData = pkAlpha ? static_cast<const uint8_t*>(pkAlpha->m_pkData) : nullptr;
  const uint8_t* pALast = pkAlpha ? pAData + (tAPitch * pkAlpha->m_uiHeight - 1) : nullptr;
  P2* pDstStart = reinterpret_cast<P2*>(static_cast<uint8_t*>(pkDest->m_pkData) +
                                        static_cast<size_t>(dst_top >> 16) * pkDest->m_uiPitch) +
                  (dst_left >> 16);
  enum { STRIP = 256 };
  int32_t aiOx[STRIP];
  uint8_t aubFx[STRIP];
  uint32_t akH[2][STRIP];
  for (Zov_Int c0 = 0; c0 < iWidth; c0 += STRIP) {
    const Zov_Int n = iWidth - c0 < STRIP ? iWidth - c0 : STRIP;
    for (Zov_Int c = 0; c < n; ++c) {
      const Zov_Fixed sx = src_left + (c0 + c) * dx;
      aiOx[c] = sx >> 16;
      aubFx[c] = static_cast<uint8_t>(sx >> 8);
    }
    // The pixels a source row's mixes read: from the first column's pixel
    // to the last column's right neighbour where that has a weight (with a
    // colour key, which looks at every neighbour, always). Between them lies
    // every other pixel read (the columns advance), and a pixel of weight 0
    // gives nothing. A right neighbour clamped at the last pixel of the
    // bitmap shortens the span; such a row is mixed column by column.
    const size_t tSpan =
        static_cast<size_t>(aiOx[n - 1] - aiOx[0]) + ((!bTopAtZero || aubFx[n - 1] != 0) ? 1u : 0u);
    // The source rows whose horizontal mixes akH[0] and akH[1] hold. Where a
    // row's pixels read are one pixel (and one coverage) over a run, the
    // columns reading only that run have one mix, whatever their weights (a
    // mix of equal values is that value exactly): aiFrom[k] to aiTo[k] (none
    // when equal), holding auiOne[k]; those columns of akH[k] are written
    // only where a destination row mixes them column by column (abFilled).
    int64_t alRow[2] = {-1, -1};
    Zov_Int aiFrom[2] = {0, 0}, aiTo[2] = {0, 0};
    uint32_t auiOne[2] = {0, 0};
    bool abFilled[2] = {false, false};
    auto kSlot = [&](int64_t lRow) -> int {
      for (int k = 0; k < 2; ++k)
        if (alRow[k] == lRow) return k;
      return -1;
    };
    // The columns of the longest run of one pixel in the row, at least a
    // step of the rows long.
    auto kRun = [&](const P1* pRow, const uint8_t* pARow, Zov_Int& riFrom, Zov_Int& riTo) {
      riFrom = riTo = 0;
      const P1* p = pRow + aiOx[0];
      const uint8_t* q = pARow ? pARow + aiOx[0] : nullptr;
      if (static_cast<size_t>(pLast - p) < tSpan || (q && static_cast<size_t>(pALast - q) < tSpan)) return;
      // The whole span first (each pixel equal to the next); a run inside
      // it is looked for where the span is long enough to pay for it and
      // no longer than the columns (a shrink reads more pixels than it
      // writes: looking costs more than a run could save).
      if (std::memcmp(p, p + tSpan, sizeof(P1)) == 0 && Zelm_BytesEqual(p, p + 1, tSpan * sizeof(P1)) &&
          (!q || Zelm_BytesEqual(q, q + 1, tSpan))) {
        riTo = n;
        return;
      }
      if (tSpan < 16 || tSpan >= static_cast<size_t>(n)) return;
      size_t tBest = 0, tBestEnd = 0, tStart = 0;
      for (size_t j = 0; j < tSpan; ++j) {
        if (std::memcmp(p + j, p + j + 1, sizeof(P1)) == 0 && (!q || q[j] == q[j + 1])) {
          if (j + 1 - tStart > tBestEnd - tBest) tBest = tStart, tBestEnd = j + 1;
        } else {
          tStart = j + 1;
        }
      }
      if (tBestEnd - tBest < 2) return;
      auto kInRun = [&](Zov_Int c) {
        const size_t j0 = static_cast<size_t>(aiOx[c] - aiOx[0]);
        const size_t j1 = j0 + ((!bTopAtZero || aubFx[c] != 0) ? 1u : 0u);
        return j0 >= tBest && j1 <= tBestEnd;
      };
      Zov_Int c = 0;
      while (c < n && !kInRun(c)) ++c;
      Zov_Int e = c;
      while (e < n && kInRun(e)) ++e;
      if (e - c >= 8) riFrom = c, riTo = e;
    };
    // Source rows lAlikeFirst to lAlikeLast hold the same pixels (and
    // coverage) over the pixels the strip reads; bAlikeEnds says that the
    // row after them differs. Each pair of neighbouring rows is compared at
    // most once, and a compare stops at the first byte that differs.
    int64_t lAlikeFirst = -1, lAlikeLast = -1;
    bool bAlikeEnds = false;
    // (Row lRow + 1 counts as different where the strip's span passes the
    // last pixel of the bitmap there: its right neighbours are clamped.)
    auto kSameRows = [&](int64_t lRow) {
      const P1* p = pData + static_cast<size_t>(lRow) * tPitch + aiOx[0];
      const P1* q = p + tPitch;
      if (static_cast<size_t>(pLast - q) < tSpan || !Zelm_BytesEqual(p, q, (tSpan + 1) * sizeof(P1))) return false;
      if (!pAData) return true;
      const uint8_t* pa = pAData + static_cast<size_t>(lRow) * tAPitch + aiOx[0];
      const uint8_t* qa = pa + tAPitch;
      return static_cast<size_t>(pALast - qa) >= tSpan && Zelm_BytesEqual(pa, qa, tSpan + 1);
    };
    // The last row up to lNeed that repeats row lFrom.
    auto kAlikeTo = [&](int64_t lFrom, int64_t lNeed) {
      if (lFrom < lAlikeFirst || lFrom > lAlikeLast) {
        lAlikeFirst = lAlikeLast = lFrom;
        bAlikeEnds = false;
      }
      while (lAlikeLast < lNeed && !bAlikeEnds) {
        if (lAlikeLast + 1 >= static_cast<int64_t>(pkSrc->m_uiHeight) || !kSameRows(lAlikeLast)) {
          bAlikeEnds = true;
        } else {
          ++lAlikeLast;
        }
      }
      return lAlikeLast;
    };
    auto kRowsOf = [&](Zov_Int r, int64_t& rlTop, uint8_t& rubFy, int64_t& rlBottom) {
      const Zov_Fixed sy = src_top + r * dy;
      rlTop = sy >> 16;
      rubFy = static_cast<uint8_t>(sy >> 8);
      rlBottom =
          (bTopAtZero && rubFy == 0) || rlTop + 1 >= static_cast<int64_t>(pkSrc->m_uiHeight) ? rlTop : rlTop + 1;
    };
    // The last source row a destination row of the strip reads.
    int64_t lLastRead;
    {
      int64_t lLastTop;
      uint8_t ubLastFy;
      kRowsOf(iHeight - 1, lLastTop, ubLastFy, lLastRead);
    }
    // The destination rows from r whose source rows all repeat row lTop
    // (at least r's own rows, lTop and lBottom, checked by the caller): the
    // rows before the end of the run, lEnd, read no row behind it, and those
    // starting at lEnd do where they read it alone.
    auto kBlockRows = [&](Zov_Int r, int64_t lTop) {
      const int64_t lEnd = kAlikeTo(lTop, lLastRead);
      const int64_t lBefore = lEnd * 65536 - src_top;
      int64_t lRowEnd = dy == 0 ? iHeight : (lBefore <= 0 ? 0 : (lBefore + dy - 1) / dy);
      lRowEnd = std::max<int64_t>(std::min<int64_t>(lRowEnd, iHeight), r + 1);
      while (lRowEnd < iHeight) {
        int64_t lTop2, lBottom2;
        uint8_t ubFy2;
        kRowsOf(static_cast<Zov_Int>(lRowEnd), lTop2, ubFy2, lBottom2);
        if (lBottom2 > lEnd) break;
        ++lRowEnd;
      }
      return static_cast<Zov_Int>(lRowEnd - r);
    };
    // Brings the horizontal mixes of source row lRow into a slot (the one
    // holding neither lKeep nor lRow) unless one holds them; its index.
    auto kLoad = [&](int64_t lRow, int64_t lKeep) {
      const int iHave = kSlot(lRow);
      if (iHave >= 0) return iHave;
      const int k = (alRow[0] == lKeep || alRow[0] == lRow) ? 1 : 0;
      alRow[k] = lRow;
      const P1* pRow = pData + static_cast<size_t>(lRow) * tPitch;
      const uint8_t* pARow = pAData ? pAData + static_cast<size_t>(lRow) * tAPitch : nullptr;
      Zov_Int& a = aiFrom[k];
      Zov_Int& b = aiTo[k];
      kRun(pRow, pARow, a, b);
      if (a > 0) kColumns(akH[k], pRow, pARow, aiOx, aubFx, static_cast<size_t>(a), pLast, pALast);
      if (b > a) kColumns(&auiOne[k], pRow, pARow, aiOx + a, aubFx + a, 1, pLast, pALast);
      abFilled[k] = false;
      if (b < n) kColumns(akH[k] + b, pRow, pARow, aiOx + b, aubFx + b, static_cast<size_t>(n - b), pLast, pALast);
      return k;
    };
    P2* pDst = pDstStart + c0;
    for (Zov_Int r = 0; r < iHeight; ++r) {
      int64_t lTop, lBottom;
      uint8_t ubFy;
      kRowsOf(r, lTop, ubFy, lBottom);
      // The destination rows from here whose source rows all repeat the
      // upper one: one block from the upper row's words.
      if constexpr (!std::is_same<tBlock, std::nullptr_t>::value) {
        if (r + 1 < iHeight && kAlikeTo(lTop, lBottom) >= lBottom) {
          const Zov_Int iBlock = kBlockRows(r, lTop);
          if (iBlock > 1) {
            const int k = kLoad(lTop, lTop);
            if (!abFilled[k] && aiTo[k] > aiFrom[k]) {
              std::fill_n(akH[k] + aiFrom[k], aiTo[k] - aiFrom[k], auiOne[k]);
              abFilled[k] = true;
            }
            if (kBlock(pDst, static_cast<size_t>(pkDest->m_uiPitch), static_cast<size_t>(iBlock), akH[k],
                       static_cast<size_t>(n))) {
              r += iBlock - 1;
              pDst = reinterpret_cast<P2*>(reinterpret_cast<uint8_t*>(pDst) +
                                           static_cast<size_t>(iBlock) * pkDest->m_uiPitch);
              continue;
            }
          }
        }
      }
      const int iTop = kLoad(lTop, lBottom);
      const int iBottom = kLoad(lBottom, lTop);
      // Where both rows have one mix, one pixel across those columns.
      Zov_Int a = aiFrom[iTop] > aiFrom[iBottom] ? aiFrom[iTop] : aiFrom[iBottom];
      Zov_Int b = aiTo[iTop] < aiTo[iBottom] ? aiTo[iTop] : aiTo[iBottom];
      if (!(b - a >= 8 && kConst(pDst + a, static_cast<size_t>(b - a), auiOne[iTop], auiOne[iBottom], ubFy)))
        a = b = 0;
      // The rest column by column, the runs' words written where it reads them.
      for (const int k : {iTop, iBottom}) {
        if (!abFilled[k] && aiTo[k] > aiFrom[k] && (b == 0 || a > aiFrom[k] || b < aiTo[k])) {
          std::fill_n(akH[k] + aiFrom[k], aiTo[k] - aiFrom[k], auiOne[k]);
          abFilled[k] = true;
        }
      }
      if (b == 0) {
        kRows(pDst, akH[iTop], akH[iBottom], static_cast<size_t>(n), ubFy);
      } else {
        if (a > 0) kRows(pDst, akH[iTop], akH[iBottom], static_cast<size_t>(a), ubFy);
        if (b < n) kRows(pDst + b, akH[iTop] + b, akH[iBottom] + b, static_cast<size_t>(n - b), ubFy);
      }
      pDst = reinterpret_cast<P2*>(reinterpret_cast<uint8_t*>(pDst) + pkDest->m_uiPitch);
    }
  }
  return true;
}

// The unfiltered stretch as the rows of Zelm_NearestRowWalk, through the
// format pair's NEAREST_ROWS loops: NearestColumns takes a source row's
// samples (weighted by pkAlpha's A8 coverage, when given, and ubAlpha) and
// NearestBlock draws them into each block of rows. False, having drawn
// nothing, where the walk must run: the filtered mode, and whatever
// ZelmStretch_RowFrame refuses (bitmaps that share memory among them).
template <class A1, class A2>
inline bool ZelmStretch_NearestRows(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest,
                                    Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY,
                                    Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                                    Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  typedef typename A1::Pixel P1;
  typedef typename A2::Pixel P2;
  if (Zelm_StretchBlitParam::IsBilinear(ulFlags, uiSrcWidth, uiSrcHeight)) return false;
  ZelmStretch_Geometry g;
  if (!ZelmStretch_RowFrame<P1>(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                uiDstHeight, iDstX, iDstY, ulFlags, g))
    return false;
  // The frame holds every sample inside the pixels, with positions and
  // steps not negative and the last position below 2^31: nothing to clamp.
  const size_t tDstPitch = pkDest->m_uiPitch;
  const Zelm_NearestRowFrame f = {
      static_cast<const uint8_t*>(pkSrc->m_pkData),
      pkAlpha ? static_cast<const uint8_t*>(pkAlpha->m_pkData) : nullptr,
      static_cast<uint8_t*>(pkDest->m_pkData) + static_cast<size_t>(g.dst_top >> 16) * tDstPitch +
          static_cast<size_t>(g.dst_left >> 16) * sizeof(P2),
      pkSrc->m_uiPitch,
      pkAlpha ? pkAlpha->m_uiPitch : 0,
      tDstPitch,
      static_cast<uint32_t>(g.iWidth),
      static_cast<uint32_t>(g.iHeight),
      static_cast<uint32_t>(g.src_left),
      static_cast<uint32_t>(g.src_top),
      static_cast<uint32_t>(g.dx),
      static_cast<uint32_t>(g.dy),
      0,
      0};
  Zelm_NearestRowWalk<sizeof(P1), sizeof(P2), false>(
      f,
      [ubAlpha](uint32_t* pH, const uint8_t* pubRow, const uint8_t* pubARow, const int32_t* pOx, size_t n) {
        Zelm_RowLoops<A1, A2>::NearestColumns(pH, reinterpret_cast<const P1*>(pubRow), pubARow, pOx, n, ubAlpha);
      },
      [](uint8_t* pubD, size_t tPitch, size_t uiRows, const uint32_t* pH, size_t n) {
        Zelm_RowLoops<A1, A2>::NearestBlock(reinterpret_cast<P2*>(pubD), tPitch, uiRows, pH, n);
      });
  return true;
}

// The filtered stretch at global alpha 255 without colour key of a source
// whose pixels the destination stores as they are (the format pair's row
// trait offers BILINEAR_ROWS), through the shared rows above.
template <class A1, class A2>
inline bool ZelmStretch_BilinearRows(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth,
                                     Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth,
                                     Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags) {
  typedef typename A1::Pixel P1;
  typedef typename A2::Pixel P2;
  static_assert(sizeof(P1) == 4 && sizeof(P2) == 4, "rows of 32-bit words");
  return ZelmStretch_MixRows<P1, P2>(
      pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags,
      true,
      [](uint32_t* pH, const P1* pRow, const uint8_t*, const int32_t* pOx, const uint8_t* pFx, size_t n,
         const P1* pLast, const uint8_t*) {
        Zelm_RowLoops<A1, A2>::BilinearColumns(reinterpret_cast<P1*>(pH), pRow, pOx, pFx, n, pLast);
      },
      [](P2* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy) {
        Zelm_RowLoops<A1, A2>::BilinearRows(pD, reinterpret_cast<const P1*>(pTop), reinterpret_cast<const P1*>(pBottom),
                                            n, fy);
      },
      // A stored pixel depends on its words alone: one made, then copied.
      [](P2* pD, size_t n, uint32_t uiTop, uint32_t uiBottom, uint8_t fy) {
        Zelm_RowLoops<A1, A2>::BilinearRows(pD, reinterpret_cast<const P1*>(&uiTop),
                                            reinterpret_cast<const P1*>(&uiBottom), 1, fy);
        std::fill_n(pD + 1, n - 1, pD[0]);
        return true;
      },
      nullptr);
}

// The pixel type a policy's ColorKeyTest4 hands the four neighbours back in
// (the RGB565 policy widens them to 32 bits).
template <class tFn>
struct ZelmStretch_KeyPixel;
template <class R, class B, class Q, class K, class T>
struct ZelmStretch_KeyPixel<R (*)(B, Q, K, T&, T&, T&, T&)> {
  typedef T type;
};

// Writes c: opaque at global alpha 255, else mixed by it.
template <class A2, class O2>
inline void ZelmStretch_Put(O2 kDst, Zov_UInt c, Zov_UByte ubAlpha) {
  if (ubAlpha == 255)
    A2::PutPixel(kDst, c);
  else
    A2::BlendPixelSrcAlpha(kDst, c, ubAlpha);
}

template <class P1, class O1, class A1, class P2, class O2, class A2>
class Zelm_StretchBlit {
 public:
  // A source pixel as a destination pixel: itself for a source in the
  // destination's format, through red, green and blue otherwise.
  static inline Zov_UInt ConvertInt(P1 px) { return px; }
  static inline Zov_UInt ConvertRGB(P1 px) {
    return A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px));
  }

  // Source in the destination's own format. With BLIT_COLORKEY, a source
  // pixel equal to the key (bilinearly: any of the four neighbours) leaves
  // the destination pixel as it is.
  static void StretchBlit_Int(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                              Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                              Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
    Zelm_LoopSelect((ulFlags & Zelm_Bitmap::BLIT_COLORKEY) != 0, [&](auto kKey) {
      Stretch<decltype(kKey)::value, false>(pkSrc, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                            uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
    });
  }

  // Source in another format, converted through red, green and blue; a
  // source alpha channel takes no part.
  static void StretchBlit_RGB(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                              Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                              Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
    Zelm_LoopSelect((ulFlags & Zelm_Bitmap::BLIT_COLORKEY) != 0, [&](auto kKey) {
      Stretch<decltype(kKey)::value, true>(pkSrc, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                           uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
    });
  }

  // The source gives only a coverage (its alpha); cCol, a destination pixel,
  // is mixed in by it, scaled by the global alpha with rounded division.
  static void StretchBlit_IntCol(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                 Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                 Zov_Int iDstX, Zov_Int iDstY, Zelm_Color cCol, Zov_Flag ulFlags,
                                 Zov_UByte ubAlpha) {
    auto kMix = [cCol, ubAlpha](O2 kDst, Zov_UInt a) {
      if (ubAlpha != 255) a = Zov_QUICKDIV_255(static_cast<Zov_UInt>(ubAlpha) * a) & 0xFFu;
      A2::BlendPixel(kDst, cCol, static_cast<Zov_UByte>(a));
    };
    ZelmStretch_Run<A1, A1, A2>(
        pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
        ulFlags,
        [&kMix](O1 kSrc, O1, O2 kDst, Zov_UByte, Zov_UByte) {
          kMix(kDst, A1::AlphaFromPixel(A1::GetPixel(kSrc)));
        },
        [&kMix, pkSrc](O1 kSrc, O1, O2 kDst, Zov_UByte ubFX, Zov_UByte ubFY) {
          kMix(kDst, A1::AlphaFromPixel(A1::Blend4(pkSrc, kSrc, ubFX, ubFY)));
        });
  }

  // Two-colour coverage from an A8 source: bits 1-2 of a byte choose the
  // meaning, the byte OR its top three bits is the level L.
  //   code 0: nothing; 2: outline mixed toward inside by L, opaque;
  //   4: the outline colour with alpha L; 6: the inside colour, opaque.
  // Bytes 0 and 1 never draw. The global alpha scales by (a * alpha) >> 8.
  static inline void decodePixel(Zov_UInt v, Zelm_Color cCol1, Zelm_Color cCol2, Zov_UInt& rc, Zov_UInt& ra) {
    const Zov_UInt L = (v | (v >> 5)) & 0xFFu;
    switch (v & 6u) {
      case 2:
        rc = A2::MixLinear(cCol1, cCol2, static_cast<Zov_UByte>(L));
        ra = 255;
        break;
      case 4:
        rc = cCol1;
        ra = L;
        break;
      case 6:
        rc = cCol2;
        ra = 255;
        break;
      default:
        rc = 0;
        ra = 0;
        break;
    }
  }
  // Decodes v and mixes it into the destination pixel at once.
  static inline void decodePixelSimple(O2 kDst, Zov_UInt v, Zelm_Color cCol1, Zelm_Color cCol2) {
    Zov_UInt c, a;
    decodePixel(v, cCol1, cCol2, c, a);
    if (a) A2::BlendPixel(kDst, c, static_cast<Zov_UByte>(a));
  }
  static inline void decodePixelSimpleUBAlpha(O2 kDst, Zov_UInt v, Zelm_Color cCol1, Zelm_Color cCol2,
                                              Zov_UByte ubAlpha) {
    Zov_UInt c, a;
    decodePixel(v, cCol1, cCol2, c, a);
    if (a) A2::BlendPixel(kDst, c, static_cast<Zov_UByte>((static_cast<Zov_UInt>(ubAlpha) * a) >> 8));
  }

  static void StretchBlit_Int2Col(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth,
                                  Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth,
                                  Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zelm_Color cCol1,
                                  Zelm_Color cCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
    auto kWrite = [ubAlpha](O2 kDst, Zov_UInt c, Zov_UInt a) {
      if (ubAlpha != 255) a = (static_cast<Zov_UInt>(ubAlpha) * a) >> 8;
      if (a) A2::BlendPixel(kDst, c, static_cast<Zov_UByte>(a));
    };
    ZelmStretch_Run<A1, A1, A2>(
        pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
        ulFlags,
        [=](O1 kSrc, O1, O2 kDst, Zov_UByte, Zov_UByte) {
          const Zov_UInt v = A1::GetPixel(kSrc);
          if (v <= 1) return;
          if (ubAlpha == 255)
            decodePixelSimple(kDst, v, cCol1, cCol2);
          else
            decodePixelSimpleUBAlpha(kDst, v, cCol1, cCol2, ubAlpha);
        },
        [=, &kWrite](O1 kSrc, O1, O2 kDst, Zov_UByte ubFX, Zov_UByte ubFY) {
          const P1 *pR, *pB, *pBR;
          if (!Zelm_SampleNeighbours(pkSrc, kSrc, pR, pB, pBR)) return;
          const Zov_UInt v0 = *kSrc, v1 = *pR, v2 = *pB, v3 = *pBR;
          if (v0 <= 1 && v1 <= 1 && v2 <= 1 && v3 <= 1) return;
          Zov_UInt c0, c1, c2, c3, a0, a1, a2, a3;
          decodePixel(v0, cCol1, cCol2, c0, a0);
          decodePixel(v1, cCol1, cCol2, c1, a1);
          decodePixel(v2, cCol1, cCol2, c2, a2);
          decodePixel(v3, cCol1, cCol2, c3, a3);
          const Zov_UInt c = A2::MixBilinear(c0, c1, c2, c3, ubFX, ubFY);
          const Zov_UInt a = A1::MixBilinear(static_cast<P1>(a0), static_cast<P1>(a1), static_cast<P1>(a2),
                                             static_cast<P1>(a3), ubFX, ubFY);
          kWrite(kDst, c, a);
        });
  }

 private:
  template <bool tpl_bRGB>
  static inline Zov_UInt Convert(P1 px) {
    if constexpr (tpl_bRGB)
      return ConvertRGB(px);
    else
      return ConvertInt(px);
  }

  template <bool tpl_bColorKey, bool tpl_bRGB>
  static void Stretch(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                      Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                      Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
    // A source in the destination's format compares the key as its own pixel
    // value; others compare the colour-key value of the pixel.
    const Zelm_Color cKey = tpl_bRGB ? cColorKey : static_cast<Zelm_Color>(static_cast<P1>(cColorKey));
    if constexpr (!tpl_bColorKey && !tpl_bRGB && Zelm_RowLoops<A1, A2>::NEAREST_COPY) {
      if (ubAlpha == 255 && ZelmStretch_NearestCopy<A1, A2>(pkSrc, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY,
                                                            uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags))
        return;
    }
    if constexpr (!tpl_bColorKey && !tpl_bRGB && Zelm_RowLoops<A1, A2>::NEAREST_ROWS) {
      // Every stretch but the opaque exact enlargement by two, which copies above.
      if (ZelmStretch_NearestRows<A1, A2>(pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY,
                                          uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha))
        return;
    }
    if constexpr (!tpl_bColorKey && !tpl_bRGB && Zelm_RowLoops<A1, A2>::BILINEAR_ROWS) {
      if (ubAlpha == 255 && ZelmStretch_BilinearRows<A1, A2>(pkSrc, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY,
                                                             uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags))
        return;
    }
    if constexpr (Zelm_RowLoops<A1, A2>::BILINEAR_MIX &&
                  (!tpl_bColorKey || (!tpl_bRGB && Zelm_RowLoops<A1, A2>::BILINEAR_MIX_KEY))) {
      constexpr ZelmBilinearMix eMix = tpl_bColorKey ? ZBM_KEY : ZBM_OPAQUE;
      if (ZelmStretch_MixRows<P1, P2>(
              pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
              ulFlags, !tpl_bColorKey,
              [cKey](uint32_t* pH, const P1* pRow, const uint8_t*, const int32_t* pOx, const uint8_t* pFx,
                           size_t n, const P1* pLast, const uint8_t*) {
                Zelm_RowLoops<A1, A2>::MixColumns(pH, pRow, nullptr, pOx, pFx, n, pLast, nullptr, eMix, cKey);
              },
              [ubAlpha](P2* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy) {
                Zelm_RowLoops<A1, A2>::MixRows(pD, pTop, pBottom, n, fy, eMix, ubAlpha);
              },
              [ubAlpha](P2* pD, size_t n, uint32_t uiTop, uint32_t uiBottom, uint8_t fy) {
                Zelm_RowLoops<A1, A2>::MixConst(pD, n, uiTop, uiBottom, fy, eMix, ubAlpha);
                return true;
              },
              [ubAlpha](P2* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n) {
                Zelm_RowLoops<A1, A2>::MixBlock(pD, uiPitch, uiRows, pH, n, eMix, ubAlpha);
                return true;
              }))
        return;
    }
    ZelmStretch_Run<A1, A1, A2>(
        pkSrc, nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
        ulFlags,
        [cKey, ubAlpha](O1 kSrc, O1, O2 kDst, Zov_UByte, Zov_UByte) {
          const P1 px = A1::GetPixel(kSrc);
          if (tpl_bColorKey && static_cast<Zelm_Color>(A1::PixelToColor(px)) == cKey) return;
          const Zov_UInt c = Convert<tpl_bRGB>(px);
          if (ubAlpha == 255)
            A2::PutPixel(kDst, c);
          else
            A2::BlendPixel(kDst, c, ubAlpha);
        },
        [pkSrc, cKey, ubAlpha](O1 kSrc, O1, O2 kDst, Zov_UByte ubFX, Zov_UByte ubFY) {
          P1 px;
          if (tpl_bColorKey) {
            typename ZelmStretch_KeyPixel<decltype(&A1::ColorKeyTest4)>::type p1, p2, p3, p4;
            if (!A1::ColorKeyTest4(pkSrc, kSrc, cKey, p1, p2, p3, p4)) return;
            px = static_cast<P1>(A1::MixBilinear(p1, p2, p3, p4, ubFX, ubFY));
          } else {
            px = static_cast<P1>(A1::Blend4(pkSrc, kSrc, ubFX, ubFY));
          }
          ZelmStretch_Put<A2>(kDst, Convert<tpl_bRGB>(px), ubAlpha);
        });
  }
};

template <class P1, class O1, class A1, class P2, class O2, class A2, class P3, class O3, class A3>
class Zelm_StretchBlitAlpha {
 public:
  // Colour from the source (in the destination's format for IntAlpha,
  // converted through red, green and blue for RGBAlpha), coverage from the
  // alpha bitmap at the same position. The global alpha scales the coverage
  // by rounded division (IntAlpha) or by (a * coverage) >> 8 (RGBAlpha).
  // Nothing is drawn without an alpha bitmap.
  static void StretchBlit_IntAlpha(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest,
                                   Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY,
                                   Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                                   Zov_Flag ulFlags, Zov_UByte ubAlpha) {
    Stretch<false>(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                   iDstY, ulFlags, ubAlpha);
  }
  static void StretchBlit_RGBAlpha(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest,
                                   Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY,
                                   Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                                   Zov_Flag ulFlags, Zov_UByte ubAlpha) {
    Stretch<true>(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX,
                  iDstY, ulFlags, ubAlpha);
  }

 private:
  template <bool tpl_bRGB>
  static inline Zov_UInt Convert(P1 px) {
    if constexpr (tpl_bRGB)
      return A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px));
    else
      return px;
  }
  template <bool tpl_bRGB>
  static inline void Mix(O2 kDst, Zov_UInt c, Zov_UInt a, Zov_UByte ubAlpha) {
    if (ubAlpha != 255) {
      const Zov_UInt t = static_cast<Zov_UInt>(ubAlpha) * a;
      a = tpl_bRGB ? (t >> 8) : (Zov_QUICKDIV_255(t) & 0xFFu);
    }
    A2::BlendPixel(kDst, c, static_cast<Zov_UByte>(a));
  }

  template <bool tpl_bRGB>
  static void Stretch(Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiSrcWidth,
                      Zov_UInt uiSrcHeight, Zov_Int iSrcX, Zov_Int iSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                      Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
    if (!pkAlpha) return;
    if constexpr (!tpl_bRGB && sizeof(P3) == 1 && Zelm_RowLoops<A1, A2>::NEAREST_ROWS) {
      // Coverage from an A8 alpha bitmap beside the source.
      if (ZelmStretch_NearestRows<A1, A2>(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY,
                                          uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha))
        return;
    }
    if constexpr (Zelm_RowLoops<A1, A2>::BILINEAR_MIX) {
      // An A8 alpha bitmap walks beside the source; a source's own alpha
      // comes with its words.
      constexpr bool bA8 = sizeof(P3) == 1 && Zelm_RowLoops<A1, A2>::BILINEAR_MIX_A8;
      constexpr bool bOwn = std::is_same<A3, A1>::value && Zelm_RowLoops<A1, A2>::BILINEAR_MIX_OWN_ALPHA;
      if constexpr (bA8 || bOwn) {
        if ((bA8 || pkAlpha == pkSrc) &&
            ZelmStretch_MixRows<P1, P2>(
                pkSrc, bA8 ? pkAlpha : nullptr, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                uiDstHeight, iDstX, iDstY, ulFlags, true,
                [](uint32_t* pH, const P1* pRow, const uint8_t* pARow, const int32_t* pOx, const uint8_t* pFx,
                   size_t n, const P1* pLast, const uint8_t* pALast) {
                  Zelm_RowLoops<A1, A2>::MixColumns(pH, pRow, pARow, pOx, pFx, n, pLast, pALast, ZBM_ALPHA, 0);
                },
                [ubAlpha](P2* pD, const uint32_t* pTop, const uint32_t* pBottom, size_t n, uint8_t fy) {
                  Zelm_RowLoops<A1, A2>::MixRows(pD, pTop, pBottom, n, fy, ZBM_ALPHA, ubAlpha);
                },
                [ubAlpha](P2* pD, size_t n, uint32_t uiTop, uint32_t uiBottom, uint8_t fy) {
                  Zelm_RowLoops<A1, A2>::MixConst(pD, n, uiTop, uiBottom, fy, ZBM_ALPHA, ubAlpha);
                  return true;
                },
                [ubAlpha](P2* pD, size_t uiPitch, size_t uiRows, const uint32_t* pH, size_t n) {
                  Zelm_RowLoops<A1, A2>::MixBlock(pD, uiPitch, uiRows, pH, n, ZBM_ALPHA, ubAlpha);
                  return true;
                }))
          return;
      }
    }
    ZelmStretch_Run<A1, A3, A2>(
        pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
        ulFlags,
        [ubAlpha](O1 kSrc, O3 kAlpha, O2 kDst, Zov_UByte, Zov_UByte) {
          Mix<tpl_bRGB>(kDst, Convert<tpl_bRGB>(A1::GetPixel(kSrc)), A3::AlphaFromPixel(A3::GetPixel(kAlpha)),
                        ubAlpha);
        },
        [pkSrc, pkAlpha, ubAlpha](O1 kSrc, O3 kAlpha, O2 kDst, Zov_UByte ubFX, Zov_UByte ubFY) {
          const P1 px = static_cast<P1>(A1::Blend4(pkSrc, kSrc, ubFX, ubFY));
          const Zov_UInt a = A3::AlphaFromPixel(static_cast<P3>(A3::Blend4(pkAlpha, kAlpha, ubFX, ubFY)));
          Mix<tpl_bRGB>(kDst, Convert<tpl_bRGB>(px), a, ubAlpha);
        });
  }
};

#endif
