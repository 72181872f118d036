// Thin lines (one pixel wide): the octant choice and the stepping loop.
// Included at the end of Zelm_Linedraw.h.
#ifndef ZELM_THINLINE_H
#define ZELM_THINLINE_H

// Picks the major axis from the larger delta and orders the ends so the major delta is not
// negative. Converts positions, slope, deltas and clip bounds to 16.16 in major/minor order and
// passes them to the octant stepping loop. x-major lines use a vertical-span renderer and the
// others a horizontal one, each in HQ-AA, AA or plain form.
template <class P1, class P2, class A1, bool bMustBlendAA>
void Zelm_Linedraw<P1, P2, A1, bMustBlendAA>::ThinLineClipped(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart,
                                                              const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                                              Zov_Flag ulFlags, void*, Zov_Value vXmax,
                                                              Zov_Value vYmax, Zov_Value vXmin, Zov_Value vYmin,
                                                              Zov_UInt uiCode) {
  Zov_Value dx = kEnd.x - kStart.x;
  Zov_Value dy = kEnd.y - kStart.y;
  // Lines close to an axis may reach half a pixel further along it.
  const auto Trunc = [](Zov_Value v) -> Zov_UInt {
    // Non-positive and NaN values give 0, and values at or above 4294967040 give 0xFFFFFF00; for
    // example 2.7 gives 2.
    return v > 0.0f ? (v < 4294967040.0f ? static_cast<Zov_UInt>(v) : 0xFFFFFF00u) : 0u;
  };
  // Zero whenever either delta is below one pixel or negative; for example dx 5.3 and dy 0.4 give
  // 5 & 0 = 0, so vYmax grows.
  if ((Trunc(dx) & Trunc(dy)) == 0) {
    // Only an exactly vertical line widens the x bound; every other case here widens the y bound.
    if (dx == 0.0f)
      vXmax += 0.5f;
    else
      vYmax += 0.5f;
  }
  // The deltas are taken between the converted end points, so that start
  // plus delta lands exactly on the converted end (an end on a pixel is
  // drawn whatever the truncation of the two conversions).
  const auto Delta = [](Zov_Value vFrom, Zov_Value vTo) {
    // The subtraction runs in 64 bits, so two 16.16 values cannot overflow before Zov_LowInt32
    // narrows the result.
    return Zov_LowInt32(static_cast<int64_t>(Zov_FixFromFloat(vTo)) - Zov_FixFromFloat(vFrom));
  };
  const P1 kStyle = static_cast<P1>(kColor);
  const bool bHQ = (ulFlags & Zelm_LF_HQ_AA) != 0;
  const bool bAA = (ulFlags & Zelm_LF_ANTIALIAS) != 0;
  // Strictly shallower lines step along x; lines at 45 degrees and steeper step along y.
  if (std::fabs(dy) < std::fabs(dx)) {
    const Zelm_Vector2* pkS = &kStart;
    // Starting from the other end makes stepping run toward increasing x, and negating both deltas
    // keeps the slope's sign.
    if (dx < 0.0f) {
      pkS = &kEnd;
      dx = -dx;
      dy = -dy;
    }
    // A major length near zero gives slope 0 instead of dividing by almost nothing; for example dx
    // 10 and dy -3 give -0.3.
    const Zov_Value vSlope = dx > 0.001f ? dy / dx : 0.0f;
    const Zelm_Vector2* pkE = pkS == &kStart ? &kEnd : &kStart;
    // The order ThinLineInner expects: major start, minor start, minor step per major pixel, major
    // delta, minor delta, then max major, max minor, min major and min minor.
    const Zov_Fixed a[] = {Zov_FixFromFloat(pkS->x),  Zov_FixFromFloat(pkS->y),  Zov_FixFromFloat(vSlope),
                           Delta(pkS->x, pkE->x),     Delta(pkS->y, pkE->y),     Zov_FixFromFloat(vXmax),
                           Zov_FixFromFloat(vYmax),  Zov_FixFromFloat(vXmin),  Zov_FixFromFloat(vYmin)};
    // HQ anti-aliasing takes precedence when both AA flags are set.
    if (bHQ)
      Zelm_Linedraw_Octant<P1, Zelm_VSpanRender_HQAA<P1, P2, P1, A1>>::ThinLineInner(
          pBitmap, a[0], a[1], a[2], a[3], a[4], kStyle, ulFlags, a[5], a[6], a[7], a[8], uiCode);
    else if (bAA)
      Zelm_Linedraw_Octant<P1, Zelm_VSpanRender_AA<P1, P2, P1, A1>>::ThinLineInner(
          pBitmap, a[0], a[1], a[2], a[3], a[4], kStyle, ulFlags, a[5], a[6], a[7], a[8], uiCode);
    else
      Zelm_Linedraw_Octant<P1, Zelm_VSpanRender<P1, P2, P1, A1>>::ThinLineInner(
          pBitmap, a[0], a[1], a[2], a[3], a[4], kStyle, ulFlags, a[5], a[6], a[7], a[8], uiCode);
  } else {
    const Zelm_Vector2* pkS = &kStart;
    if (dy < 0.0f) {
      pkS = &kEnd;
      dx = -dx;
      dy = -dy;
    }
    const Zov_Value vSlope = dy > 0.001f ? dx / dy : 0.0f;
    const Zelm_Vector2* pkE = pkS == &kStart ? &kEnd : &kStart;
    // Same layout with y as the major axis, so the x and y bounds trade places as well.
    const Zov_Fixed a[] = {Zov_FixFromFloat(pkS->y),  Zov_FixFromFloat(pkS->x),  Zov_FixFromFloat(vSlope),
                           Delta(pkS->y, pkE->y),     Delta(pkS->x, pkE->x),     Zov_FixFromFloat(vYmax),
                           Zov_FixFromFloat(vXmax),  Zov_FixFromFloat(vYmin),  Zov_FixFromFloat(vXmin)};
    if (bHQ)
      Zelm_Linedraw_Octant<P1, Zelm_HSpanRender_HQAA<P1, P2, P1, A1>>::ThinLineInner(
          pBitmap, a[0], a[1], a[2], a[3], a[4], kStyle, ulFlags, a[5], a[6], a[7], a[8], uiCode);
    else if (bAA)
      Zelm_Linedraw_Octant<P1, Zelm_HSpanRender_AA<P1, P2, P1, A1>>::ThinLineInner(
          pBitmap, a[0], a[1], a[2], a[3], a[4], kStyle, ulFlags, a[5], a[6], a[7], a[8], uiCode);
    else
      Zelm_Linedraw_Octant<P1, Zelm_HSpanRender<P1, P2, P1, A1>>::ThinLineInner(
          pBitmap, a[0], a[1], a[2], a[3], a[4], kStyle, ulFlags, a[5], a[6], a[7], a[8], uiCode);
  }
}

// Steps one whole major pixel at a time and moves the minor position by fxIncMin per step, handing
// each column to the span renderer. When clip bits are set, each column is checked against the
// bounds. Axis-aligned lines on the run kind of renderer are drawn with a single RenderPixels
// call.
template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::ThinLineInner(Zelm_Bitmap* pBitmap, Zov_Fixed fxStartMaj, Zov_Fixed fxStartMin,
                                                 Zov_Fixed fxIncMin, Zov_Fixed fxDeltaMaj, Zov_Fixed,
                                                 const L1& kStyle, Zov_Flag ulFlags, Zov_Fixed fxMaxMaj,
                                                 Zov_Fixed fxMaxMin, Zov_Fixed fxMinMaj, Zov_Fixed fxMinMin,
                                                 Zov_UInt uiCode) {
  // Patterned styles draw nothing here.
  if constexpr (S1::IS_PATTERN) {
    // Patterned lines always take the wide-line code.
    (void)pBitmap, (void)fxStartMaj, (void)fxStartMin, (void)fxIncMin, (void)fxDeltaMaj, (void)kStyle;
    (void)ulFlags, (void)fxMaxMaj, (void)fxMaxMin, (void)fxMinMaj, (void)fxMinMin, (void)uiCode;
  } else {
    const Zov_UInt c = static_cast<Zov_UInt>(kStyle);
    // Rounds the major start to the nearest whole pixel, with halves rounding down. For example
    // 1.5 (0x18000) + 0x7FFF gives 0x1FFFF, which masks to 1.0, while 0x18001 gives 2.0.
    Zov_Fixed fxPosMaj = static_cast<Zov_Fixed>(static_cast<Zov_UInt>(fxStartMaj + 0x7FFF) & 0xFFFF0000u);
    // Moves the minor start by the slope times the major distance the rounding shifted, so it
    // stays on the line.
    Zov_Fixed fxPosMin = fxStartMin + Zov_FixMulQ(fxPosMaj - fxStartMaj, fxIncMin);
    if (!(ulFlags & Zelm_LF_ANTIALIAS)) fxPosMin += 0x8000;
    if (ulFlags & Zelm_LF_HQ_AA) {
      // The filter's four rows start 1.45 pixels before the centre.
      fxPosMin -= 95027;
      // A filter start below the minimum minor bound sets bit value 4, which sends the line into
      // the bounded branch below.
      if (fxPosMin < fxMinMin) uiCode |= 4;
    }
    const Zov_Fixed fxEndMaj = fxStartMaj + fxDeltaMaj;
    // Columns fxPosMaj to fxStop (both whole or fxStop beyond), as the loops
    // below step them: [first, last], empty when last < first.
    const auto Columns = [&fxPosMaj](Zov_Fixed fxStop, int64_t& lFirst, int64_t& lLast) {
      lFirst = fxPosMaj >> 16;
      // For example fxPosMaj 3.0 and fxStop 7.5 give first 3 and last 3 + 4 = 7; a stop before the
      // start gives last = first - 1.
      lLast = fxStop >= fxPosMaj ? lFirst + ((static_cast<int64_t>(fxStop) - fxPosMaj) >> 16) : lFirst - 1;
    };
    // A line along an axis keeps its minor position: the anti-aliased
    // renderer takes its steps as one run of each row (or column) it mixes.
    constexpr bool bRuns = S1::KIND == 1;
    // Clip-code bits 0xE select the bounded loop; code 0 takes the unbounded loop.
    if (uiCode & 0xE) {
      // The half pixel makes the last column the end rounded to nearest: an end of 7.6 gives stop
      // 8.1 and draws column 8, while 7.4 stops at 7.
      const Zov_Fixed fxStop = Zov_FixMin(fxMaxMaj, fxEndMaj + 0x8000);
      const Zov_Int iMinCol = fxMinMaj >> 16, iMaxCol = fxMaxMaj >> 16;
      const Zov_Int iMinRow = fxMinMin >> 16, iMaxRow = fxMaxMin >> 16;
      if constexpr (bRuns) {
        if (fxIncMin == 0 && iMinCol >= 0 && iMinRow >= 0) {
          int64_t lFirst, lLast;
          Columns(fxStop, lFirst, lLast);
          // Clamps the run to the bounded columns; an empty result draws nothing but still
          // returns.
          if (lFirst < iMinCol) lFirst = iMinCol;
          if (lLast > iMaxCol) lLast = iMaxCol;
          if (lLast >= lFirst)
            S1::RenderPixels(pBitmap, c, static_cast<Zov_Int>(lFirst), static_cast<size_t>(lLast - lFirst + 1),
                             fxPosMin, iMinRow, iMaxRow);
          return;
        }
      }
      for (; fxPosMaj <= fxStop; fxPosMaj += 0x10000, fxPosMin += fxIncMin) {
        const Zov_Int iCol = fxPosMaj >> 16;
        // Columns outside the bounds are skipped but still advance the minor position, so later
        // columns stay on the line.
        if (iCol >= iMinCol && iCol <= iMaxCol) S1::RenderPixel(pBitmap, c, iCol, fxPosMin, iMinRow, iMaxRow);
      }
    } else {
      // Here the loop stops at the end or the max bound and checks no column against the bounds.
      const Zov_Fixed fxStop = Zov_FixMin(fxEndMaj, fxMaxMaj);
      if constexpr (bRuns) {
        if (fxIncMin == 0 && fxPosMaj >= 0 && fxPosMin >= 0) {
          int64_t lFirst, lLast;
          Columns(fxStop, lFirst, lLast);
          if (lLast >= lFirst)
            S1::RenderPixels(pBitmap, c, static_cast<Zov_Int>(lFirst), static_cast<size_t>(lLast - lFirst + 1),
                             fxPosMin);
          return;
        }
      }
      for (; fxPosMaj <= fxStop; fxPosMaj += 0x10000, fxPosMin += fxIncMin)
        S1::RenderPixel(pBitmap, c, fxPosMaj >> 16, fxPosMin);
    }
  }
}

#endif
