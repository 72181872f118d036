// Raster loops of wide and patterned lines: they walk the columns of one run
// (Zelm_Line_rasterData) of a line (Zelm_Line_octantData) and let the span
// renderer write each column's span. A pixel's distance d along the line from
// the start point decides the line's ends; it is tracked per column at the
// span's top edge and per pixel by the minor component of the direction.
// Included at the end of Zelm_Linedraw.h.
#ifndef ZELM_RASTERLINE_H
#define ZELM_RASTERLINE_H

namespace Zelm_LineRaster {

// Walks the columns of a run: centre, half span and the distance of the top
// edge, measured from a reference point along a direction.
struct Column {
  Zov_Fixed fxPosMaj, fxPosMin, fxSpan, fxD0;
  Zov_Fixed fxIncMin, fxSpanInc, fxDIncMaj;

  Column(const Zelm_Line_rasterData& kData, const Zelm_Line_octantData& kPos)
      : fxPosMaj(kData.fxPosMaj),
        fxPosMin(kData.fxPosMin),
        fxSpan(kData.fxSpan),
        fxD0(0),
        fxIncMin(kData.fxIncMin),
        fxSpanInc(kData.fxSpanInc),
        fxDIncMaj(0) {
    Measure(kPos.fxStartMaj, kPos.fxStartMin, kPos.fxNormalMaj, kPos.fxNormalMin);
  }
  // d of the top edge from (fxRefMaj, fxRefMin) along (fxNMaj, fxNMin).
  void Measure(Zov_Fixed fxRefMaj, Zov_Fixed fxRefMin, Zov_Fixed fxNMaj, Zov_Fixed fxNMin) {
    const Zov_Fixed fxCol = static_cast<Zov_Fixed>(static_cast<Zov_UInt>(fxPosMaj) & 0xFFFF0000u);
    fxD0 = Zov_FixMul(fxCol - fxRefMaj, fxNMaj) + Zov_FixMul(Top() - fxRefMin, fxNMin);
    fxDIncMaj = fxNMaj + Zov_FixMul(fxIncMin - fxSpanInc, fxNMin);
  }
  Zov_Fixed Top() const { return fxPosMin - fxSpan; }
  Zelm_Line_span Span(Zov_Fixed fxStepD) const {
    return Zelm_Line_span{fxPosMaj >> 16, fxPosMin - fxSpan, fxPosMin + fxSpan, fxD0, fxStepD};
  }
  void Next() {
    fxPosMaj += 0x10000;
    fxPosMin += fxIncMin;
    fxSpan += fxSpanInc;
    fxD0 += fxDIncMaj;
  }
};

}  // namespace Zelm_LineRaster

template <class L1, class S1>
template <bool tpl_bClip>
void Zelm_Linedraw_Octant<L1, S1>::rasterTwoEnds(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                                                 const octantData& kPos) {
  Zelm_LineRaster::Column k(kData, kPos);
  const Zov_Fixed fxL = kPos.fxLen + 0x10000;
  const Zov_Fixed fxStop = tpl_bClip ? Zov_FixMin(kData.fxEndMaj, kPos.kMajClip.fxMax) : kData.fxEndMaj;
  const Zov_Int iFirstCol = tpl_bClip ? kPos.kMajClip.fxMin >> 16 : 0;
  const Zov_Int iLastCol = tpl_bClip ? kPos.kMajClip.fxMax >> 16 : 0;
  // A solid anti-aliased line along an axis has the same span in every
  // column, and every pixel of a column the same distance from the ends:
  // the columns whose coverage by that distance is full go at once.
  bool bRuns = false;
  if constexpr (S1::KIND == 1 && !S1::IS_PATTERN)
    bRuns = k.fxIncMin == 0 && k.fxSpanInc == 0 && kPos.fxNormalMin == 0;
  for (; k.fxPosMaj <= fxStop; k.Next()) {
    const Zov_Int iCol = k.fxPosMaj >> 16;
    if (tpl_bClip && (iCol < iFirstCol || iCol > iLastCol)) continue;
    if constexpr (S1::KIND == 1 && !S1::IS_PATTERN) {
      if (bRuns && Zelm_LineCov(k.fxD0, fxL) == 255) {
        Zov_Int n = 1;
        Zov_Fixed fxPos = k.fxPosMaj, fxD = k.fxD0;
        while (static_cast<int64_t>(fxPos) + 0x10000 <= fxStop && (!tpl_bClip || (fxPos >> 16) + 1 <= iLastCol) &&
               Zelm_LineCov(fxD + k.fxDIncMaj, fxL) == 255) {
          fxPos += 0x10000;
          fxD += k.fxDIncMaj;
          ++n;
        }
        const Zelm_Line_span kSpan = k.Span(kPos.fxNormalMin);
        Zov_Int y0 = kSpan.fxTop >> 16, y1 = kSpan.fxBottom >> 16;
        if (y1 > y0 && (!tpl_bClip || S1::ClipRows(kSpan, kPos.kMinClip, y0, y1)))
          S1::RenderFullRows2Edge(pBitmap, kStyle, kSpan, n, y0, y1);
        for (Zov_Int i = 1; i < n; ++i) k.Next();
        continue;
      }
    }
    if (tpl_bClip)
      S1::RenderSpanPattern2Edge(pBitmap, kStyle, k.Span(kPos.fxNormalMin), fxL, kPos.kMinClip);
    else
      S1::RenderSpanPattern2Edge(pBitmap, kStyle, k.Span(kPos.fxNormalMin), fxL);
  }
}

template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::rasterShort(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                                               const octantData& kPos, const Zov_Flag&) {
  if constexpr (!S1::IS_PATTERN) rasterTwoEnds<false>(pBitmap, kStyle, kData, kPos);
  else (void)pBitmap, (void)kStyle, (void)kData, (void)kPos;
}

template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::rasterShortClip(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                                                   const octantData& kPos, const Zov_Flag&) {
  if constexpr (!S1::IS_PATTERN) rasterTwoEnds<true>(pBitmap, kStyle, kData, kPos);
  else (void)pBitmap, (void)kStyle, (void)kData, (void)kPos;
}

template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::rasterLongV(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                                               const octantData& kPos, const Zov_Flag&) {
  if constexpr (S1::IS_PATTERN) {
    (void)pBitmap, (void)kStyle, (void)kData, (void)kPos;
  } else {
    Zelm_LineRaster::Column k(kData, kPos);
    // Start part: pixels beyond the start edge.
    for (; k.fxPosMaj <= kData.fxMid1Maj; k.Next()) S1::RenderSpanEdge(pBitmap, kStyle, k.Span(kPos.fxNormalMin));
    // Middle: whole spans.
    for (; k.fxPosMaj < kData.fxMid2Maj; k.Next()) S1::RenderSpan(pBitmap, kStyle, k.Span(kPos.fxNormalMin));
    // End part: pixels before the end edge, measured back from the end.
    k.Measure(kPos.fxStartMaj + kPos.fxDeltaMaj, kPos.fxStartMin + kPos.fxDeltaMin, -kPos.fxNormalMaj,
              -kPos.fxNormalMin);
    for (; k.fxPosMaj < kData.fxEndMaj; k.Next()) S1::RenderSpanEdge(pBitmap, kStyle, k.Span(-kPos.fxNormalMin));
  }
}

template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::PatternSetup(Zelm_Line_patternStyle& kStyle, const rasterData& kData,
                                                const octantData& kPos) {
  const Zov_Fixed fxDistIncMaj = kPos.fxNormalMaj + Zov_FixMul(kData.fxIncMin - kData.fxSpanInc, kPos.fxNormalMin);
  kStyle.fxTexInc = Zov_FixMul(kStyle.fxTexMul, kPos.fxNormalMin);
  const Zov_Fixed fxXO = Zov_FixMul(kStyle.fxTexMul, fxDistIncMaj);
  // Whole pixels from the caller's start (which may lie any distance away)
  // to the drawn start, times the texture change per column: only the low
  // 32 bits of the product count, so it is taken modulo 2^32 and never
  // overflows.
  const int64_t iDelta = static_cast<int64_t>(kPos.fxStartMaj) -
                         Zelm_LineSetup::FixFromFloat64(S1::GetMajFromVector(kStyle.kStart));
  const uint64_t uiPhase = static_cast<uint64_t>(Zov_Asr64(iDelta, 16)) *
                           static_cast<uint64_t>(static_cast<int64_t>(fxXO));
  const Zov_UInt uiStart = kStyle.bFlip ? 0x1000000u - static_cast<Zov_UInt>(kStyle.fxTexOffset)
                                        : static_cast<Zov_UInt>(kStyle.fxTexOffset);
  // The second table holds the first in reverse order.
  kStyle.aclColors = kStyle.aclColorBase + (kStyle.bFlip ? Zelm_Pattern::ENTRIES : 0);
  kStyle.fxTex = Zov_LowInt32(static_cast<int64_t>(uiStart + static_cast<Zov_UInt>(uiPhase)));
}

template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::rasterPatternV(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                                                  const octantData& kPos, const Zov_Flag&) {
  if constexpr (S1::IS_PATTERN) {
    if (!kStyle || !kStyle->aclColorBase) return;
    PatternSetup(*kStyle, kData, kPos);
    rasterTwoEnds<false>(pBitmap, kStyle, kData, kPos);
  } else {
    (void)pBitmap, (void)kStyle, (void)kData, (void)kPos;
  }
}

template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::rasterPatternClip(Zelm_Bitmap* pBitmap, const L1& kStyle,
                                                     const rasterData& kData, const octantData& kPos,
                                                     const Zov_Flag&) {
  if constexpr (S1::IS_PATTERN) {
    if (!kStyle || !kStyle->aclColorBase) return;
    PatternSetup(*kStyle, kData, kPos);
    rasterTwoEnds<true>(pBitmap, kStyle, kData, kPos);
  } else {
    (void)pBitmap, (void)kStyle, (void)kData, (void)kPos;
  }
}

#endif
