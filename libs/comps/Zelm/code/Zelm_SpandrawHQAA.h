// High-quality anti-aliased span renderers: each edge of a span is spread
// over two rows with the weights of the line filter g_Zelm_ubFilter, and a
// thin line blends four pixels a step. Short and clipped runs are drawn as by
// the anti-aliased renderers. Included by Zelm_Spandraw.h.
#ifndef ZELM_SPANDRAWHQAA_H
#define ZELM_SPANDRAWHQAA_H

template <class P1, class P2, class P3, class A1, bool tpl_bH>
class Zelm_SpanRenderHQAA : public Zelm_SpanRenderAA<P1, P2, P3, A1, tpl_bH> {
  typedef Zelm_SpanRenderBase<P1, P2, P3, A1, tpl_bH> Base;

 public:
  enum { KIND = 2 };

  // Middle of a long run. The top edge weighs rows yt and yt + 1, the bottom
  // edge rows yb and yb + 1 (the latter only for spans of three rows and
  // more).
  static void RenderSpan(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s) {
    const Zov_Int yt = s.fxTop >> 16, yb = s.fxBottom >> 16;
    if (yb < yt) return;
    RenderWeighted(pk, kStyle, s, yt, yb, yb >= yt + 2 ? yb + 1 : yb, false);
  }
  // Start or end part: the weights above, each limited by the pixel's
  // distance from the end. Row yt + 1 is drawn also for a span in one row.
  static void RenderSpanEdge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s) {
    const Zov_Int yt = s.fxTop >> 16, yb = s.fxBottom >> 16;
    if (yb < yt) return;
    RenderWeighted(pk, kStyle, s, yt, yb, yb >= yt + 2 ? yb + 1 : yt + 1, true);
  }

  // One thin-line step: rows r to r + 3 weighted by the filter at the
  // 5-bit fraction of fxPosMin.
  static void RenderPixel(Zelm_Bitmap* pk, Zov_UInt c, Zov_Int iMaj, Zov_Fixed fxPosMin) {
    const Zov_UInt g = (static_cast<Zov_UInt>(fxPosMin) >> 11) & 31u;
    P2 p = Base::Address(pk, iMaj, fxPosMin >> 16);
    Base::Mix(p, c, g_Zelm_ubFilter[g + 32]);
    Base::NextMin(pk, p);
    Base::Mix(p, c, g_Zelm_ubFilter[g]);
    Base::NextMin(pk, p);
    Base::Mix(p, c, g_Zelm_ubFilter[32 - g]);
    Base::NextMin(pk, p);
    Base::Mix(p, c, g_Zelm_ubFilter[64 - g]);
  }
  static void RenderPixel(Zelm_Bitmap* pk, Zov_UInt c, Zov_Int iMaj, Zov_Fixed fxPosMin, Zov_Int iMinRow,
                          Zov_Int iMaxRow) {
    const Zov_UInt g = (static_cast<Zov_UInt>(fxPosMin) >> 11) & 31u;
    const Zov_Int r = fxPosMin >> 16;
    const Zov_UByte aubW[4] = {g_Zelm_ubFilter[g + 32], g_Zelm_ubFilter[g], g_Zelm_ubFilter[32 - g],
                               g_Zelm_ubFilter[64 - g]};
    for (Zov_Int i = 0; i < 4; ++i) {
      if (r + i >= iMinRow && r + i <= iMaxRow) Base::Mix(Base::Address(pk, iMaj, r + i), c, aubW[i]);
    }
  }

 private:
  // Rows yt .. yLast: the top edge weighs rows yt and yt + 1, the bottom edge
  // rows yb and yb + 1, the rows between are whole; with bCap every pixel is
  // also limited by its distance from the end and skipped at or before it.
  static void RenderWeighted(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Int yt, Zov_Int yb,
                             Zov_Int yLast, bool bCap) {
    const Zov_UInt f = (static_cast<Zov_UInt>(s.fxTop) >> 11) & 31u;
    const Zov_UInt g = (255u - Zelm_LineF8(s.fxBottom)) >> 3;
    Zov_Int y0 = yt, y1 = yLast;
    if (!Base::Cut(pk, s.iMaj, y0, y1)) return;
    P2 p = Base::Address(pk, s.iMaj, y0);
    Zov_Fixed d = Base::RowDistance(s, y0);
    for (Zov_Int y = y0; y <= y1; ++y, d += s.fxStepD) {
      Zov_Int a = 255;
      bool bEdge = true;
      if (y == yt)
        a = g_Zelm_ubFilter[f + 32];
      else if (y == yt + 1)
        a = g_Zelm_ubFilter[f];
      else if (y == yb)
        a = g_Zelm_ubFilter[g];
      else if (y == yb + 1)
        a = g_Zelm_ubFilter[g + 32];
      else
        bEdge = false;
      // Edge rows are blended whatever their weight (a filter weight of 255
      // is still a blend), the rows between them are stored.
      if (bCap) {
        const Zov_Int iCap = Zelm_LineCap(d);
        if (iCap >= 0) Base::Mix(p, Base::Color(kStyle, d), Zelm_LineMinAlpha(a, iCap));
      } else if (bEdge) {
        Base::Mix(p, Base::Color(kStyle, d), a);
      } else {
        Base::Put(p, Base::Color(kStyle, d));
      }
      if (y < y1) Base::NextMin(pk, p);
    }
  }
};

template <class P1, class P2, class P3, class A1>
class Zelm_VSpanRender_HQAA : public Zelm_SpanRenderHQAA<P1, P2, P3, A1, false> {};
template <class P1, class P2, class P3, class A1>
class Zelm_HSpanRender_HQAA : public Zelm_SpanRenderHQAA<P1, P2, P3, A1, true> {};

#endif
