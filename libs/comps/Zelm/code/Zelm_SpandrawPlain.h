// Plain span renderers: every pixel of a span gets the colour; a span covers
// the rows (top >> 16) to (bottom >> 16), both included. Thin lines set one
// pixel a step. Included by Zelm_Spandraw.h.
#ifndef ZELM_SPANDRAWPLAIN_H
#define ZELM_SPANDRAWPLAIN_H

template <class P1, class P2, class P3, class A1, bool tpl_bH>
class Zelm_SpanRenderPlain : public Zelm_SpanRenderBase<P1, P2, P3, A1, tpl_bH> {
  typedef Zelm_SpanRenderBase<P1, P2, P3, A1, tpl_bH> Base;

 public:
  enum { KIND = 0 };

  // The whole span.
  static void RenderSpan(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s) {
    Zov_Int y0 = s.fxTop >> 16, y1 = s.fxBottom >> 16;
    if (!Base::Cut(pk, s.iMaj, y0, y1)) return;
    P2 p = Base::Address(pk, s.iMaj, y0);
    Zov_Fixed d = Base::RowDistance(s, y0);
    for (Zov_Int y = y0; y <= y1; ++y, d += s.fxStepD) {
      Base::Put(p, Base::Color(kStyle, d));
      if (y < y1) Base::NextMin(pk, p);
    }
  }
  // The pixels beyond one end (distance above 0).
  static void RenderSpanEdge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s) {
    RenderRows(pk, kStyle, s, s.fxTop >> 16, s.fxBottom >> 16, 0x7FFFFFFF);
  }
  // The pixels between both ends (distance in (0, fxL]).
  static void RenderSpan2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Fixed fxL) {
    RenderRows(pk, kStyle, s, s.fxTop >> 16, s.fxBottom >> 16, fxL);
  }
  // As above, cut to the minor range: the rows from max(top, min) to the row
  // holding min(bottom, max).
  static void RenderSpan2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Fixed fxL,
                              const Zelm_Line_clipRange& kMinClip) {
    if (kMinClip.fxMin > s.fxBottom) return;
    if (static_cast<int64_t>(s.fxTop) > static_cast<int64_t>(kMinClip.fxMax) + 0x10000) return;
    Zov_Fixed fxBottom = s.fxBottom < kMinClip.fxMax ? s.fxBottom : kMinClip.fxMax;
    Zov_Fixed fxFirst = s.fxTop > kMinClip.fxMin ? s.fxTop : kMinClip.fxMin;
    if (fxFirst > fxBottom) {
      fxFirst = fxBottom;
      if (kMinClip.fxMin > fxBottom) fxFirst = fxBottom = kMinClip.fxMin;
    }
    RenderRows(pk, kStyle, s, fxFirst >> 16, fxBottom >> 16, fxL);
  }
  static void RenderSpanPattern2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Fixed fxL) {
    RenderSpan2Edge(pk, kStyle, s, fxL);
  }
  static void RenderSpanPattern2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Fixed fxL,
                                     const Zelm_Line_clipRange& kMinClip) {
    RenderSpan2Edge(pk, kStyle, s, fxL, kMinClip);
  }

  // One thin-line step: row fxPosMin >> 16 of column iMaj.
  static void RenderPixel(Zelm_Bitmap* pk, Zov_UInt c, Zov_Int iMaj, Zov_Fixed fxPosMin) {
    Base::Put(Base::Address(pk, iMaj, fxPosMin >> 16), c);
  }
  static void RenderPixel(Zelm_Bitmap* pk, Zov_UInt c, Zov_Int iMaj, Zov_Fixed fxPosMin, Zov_Int iMinRow,
                          Zov_Int iMaxRow) {
    const Zov_Int r = fxPosMin >> 16;
    if (r >= iMinRow && r <= iMaxRow) Base::Put(Base::Address(pk, iMaj, r), c);
  }

 private:
  static void RenderRows(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Int y0, Zov_Int y1,
                         Zov_Fixed fxL) {
    if (!Base::Cut(pk, s.iMaj, y0, y1)) return;
    P2 p = Base::Address(pk, s.iMaj, y0);
    Zov_Fixed d = Base::RowDistance(s, y0);
    for (Zov_Int y = y0; y <= y1; ++y, d += s.fxStepD) {
      if (d > 0 && d <= fxL) Base::Put(p, Base::Color(kStyle, d));
      if (y < y1) Base::NextMin(pk, p);
    }
  }
};

template <class P1, class P2, class P3, class A1>
class Zelm_VSpanRender : public Zelm_SpanRenderPlain<P1, P2, P3, A1, false> {};
template <class P1, class P2, class P3, class A1>
class Zelm_HSpanRender : public Zelm_SpanRenderPlain<P1, P2, P3, A1, true> {};

#endif
