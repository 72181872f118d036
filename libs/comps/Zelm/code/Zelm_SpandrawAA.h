// Anti-aliased span renderers: the first and last row of a span are mixed by
// the fractions of the span's edges, the pixels near the line's ends by their
// distance from the end. A span that starts and ends in one row draws
// nothing. Thin lines blend two pixels a step. Included by Zelm_Spandraw.h.
#ifndef ZELM_SPANDRAWAA_H
#define ZELM_SPANDRAWAA_H

template <class P1, class P2, class P3, class A1, bool tpl_bH>
class Zelm_SpanRenderAA : public Zelm_SpanRenderBase<P1, P2, P3, A1, tpl_bH> {
  typedef Zelm_SpanRenderBase<P1, P2, P3, A1, tpl_bH> Base;

 public:
  enum { KIND = 1 };

  // Middle of a long run: soft edges, full rows between.
  static void RenderSpan(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s) {
    const Zov_Int yt = s.fxTop >> 16, yb = s.fxBottom >> 16;
    if (yb <= yt) return;
    Zov_Int y0 = yt, y1 = yb;
    if (!Base::Cut(pk, s.iMaj, y0, y1)) return;
    P2 p = Base::Address(pk, s.iMaj, y0);
    Zov_Fixed d = Base::RowDistance(s, y0);
    for (Zov_Int y = y0; y <= y1; ++y, d += s.fxStepD) {
      if (y == yt || y == yb)
        Base::Mix(p, Base::Color(kStyle, d), EdgeAlpha(s, y, yt, yb));
      else
        Base::Put(p, Base::Color(kStyle, d));
      if (y < y1) Base::NextMin(pk, p);
    }
  }
  // Start or end part: each pixel limited by its distance from the end.
  static void RenderSpanEdge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s) {
    const Zov_Int yt = s.fxTop >> 16, yb = s.fxBottom >> 16;
    if (yb <= yt) return;
    Zov_Int y0 = yt, y1 = yb;
    if (!Base::Cut(pk, s.iMaj, y0, y1)) return;
    P2 p = Base::Address(pk, s.iMaj, y0);
    Zov_Fixed d = Base::RowDistance(s, y0);
    for (Zov_Int y = y0; y <= y1; ++y, d += s.fxStepD) {
      const Zov_Int iCap = Zelm_LineCap(d);
      if (iCap >= 0) Base::Mix(p, Base::Color(kStyle, d), Zelm_LineMinAlpha(EdgeAlpha(s, y, yt, yb), iCap));
      if (y < y1) Base::NextMin(pk, p);
    }
  }
  // Short run: each pixel limited by its distances from both ends.
  static void RenderSpan2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Fixed fxL) {
    const Zov_Int yt = s.fxTop >> 16, yb = s.fxBottom >> 16;
    if (yb <= yt) return;
    RenderRows2Edge(pk, kStyle, s, fxL, yt, yb);
  }
  // As above, keeping only the rows whose position (top plus whole pixels)
  // lies in [min, max).
  static void RenderSpan2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Fixed fxL,
                              const Zelm_Line_clipRange& kMinClip) {
    Zov_Int y0, y1;
    if (ClipRows(s, kMinClip, y0, y1)) RenderRows2Edge(pk, kStyle, s, fxL, y0, y1);
  }
  // The rows a clip range leaves of a span: those whose position (top plus
  // whole pixels) lies in [min, max); false when none.
  static bool ClipRows(const Zelm_Line_span& s, const Zelm_Line_clipRange& kMinClip, Zov_Int& y0, Zov_Int& y1) {
    const Zov_Int yt = s.fxTop >> 16, yb = s.fxBottom >> 16;
    if (yb <= yt) return false;
    // Rows k = y - yt with min <= top + k < max, in 64 bits: top may lie far
    // outside the range.
    const int64_t iTop = s.fxTop;
    y0 = yt;
    y1 = yb;
    if (iTop < kMinClip.fxMin) {
      const int64_t k = (static_cast<int64_t>(kMinClip.fxMin) - iTop + 0xFFFF) >> 16;
      if (k > static_cast<int64_t>(yb) - yt) return false;
      y0 = yt + static_cast<Zov_Int>(k);
    }
    if (iTop + (static_cast<int64_t>(y1 - yt) << 16) >= kMinClip.fxMax) {
      const int64_t kMax = static_cast<int64_t>(kMinClip.fxMax) - iTop;  // top + k < max
      if (kMax <= 0) return false;
      const int64_t k = (kMax - 1) >> 16;
      y1 = yt + static_cast<Zov_Int>(k);
    }
    return true;
  }
  // n columns from s.iMaj that share s's edges, each drawn as RenderRows2Edge
  // draws it (rows y0 .. y1) where every pixel's coverage by the distance
  // from the ends is full (a solid line along an axis, away from its ends):
  // the same pixels, each once, but a line's width at a time, so that whole
  // runs go to the format's row stores and blends.
  static void RenderFullRows2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Int n, Zov_Int y0,
                                  Zov_Int y1) {
    static_assert(!Base::IS_PATTERN, "solid lines only");
    const Zov_Int yt = s.fxTop >> 16, yb = s.fxBottom >> 16;
    const int64_t lMajN = tpl_bH ? pk->m_uiHeight : pk->m_uiWidth;
    int64_t lFirst = s.iMaj, lLast = static_cast<int64_t>(s.iMaj) + n - 1;
    if (lFirst < 0) lFirst = 0;
    if (lLast >= lMajN) lLast = lMajN - 1;
    if (lFirst > lLast || n <= 0) return;
    // The rows every column keeps (the same for all of them).
    if (!Base::Cut(pk, static_cast<Zov_Int>(lFirst), y0, y1)) return;
    const bool bLastEmpty = Zelm_LineF8(s.fxBottom) == 0;
    const Zov_UInt c = Base::Color(kStyle, 0);
    if constexpr (!tpl_bH) {
      // Columns are x: each row is one run of the same weight.
      const size_t m = static_cast<size_t>(lLast - lFirst + 1);
      for (Zov_Int y = y0; y <= y1; ++y) {
        if (y == yb && bLastEmpty) continue;
        MixRun(pk, Base::Address(pk, static_cast<Zov_Int>(lFirst), y), m, c, EdgeAlpha(s, y, yt, yb));
      }
    } else {
      // Columns are rows of the bitmap: a span is an edge pixel, a run of
      // full weight and an edge pixel.
      const Zov_Int yMid0 = y0 > yt ? y0 : yt + 1;
      const Zov_Int yMid1 = y1 < yb ? y1 : yb - 1;
      // Taken column by column: the two edge columns at their weights and
      // the block between, each pixel once as the row walk writes it.
      const Zov_Int iRow = static_cast<Zov_Int>(lFirst);
      const size_t m = static_cast<size_t>(lLast - lFirst + 1);
      if (y0 == yt) MixColumn(pk, Base::Address(pk, iRow, yt), m, c, EdgeAlpha(s, yt, yt, yb));
      if (yMid1 >= yMid0) {
        const size_t w = static_cast<size_t>(yMid1 - yMid0 + 1);
        P2 p = Base::Address(pk, iRow, yMid0);
        if constexpr (Zelm_BlendEndsExact<A1>::value && Zelm_RowLoops<A1, A1>::FILL_ROWS) {
          Zelm_RowLoops<A1, A1>::FillRows(p, pk->m_uiPitch, w, m, static_cast<P1>(c));
        } else {
          for (size_t i = 0; i < m; ++i) {
            MixRun(pk, p, w, c, 255);
            if (i + 1 < m) A1::IncY(pk, p);
          }
        }
      }
      if (y1 == yb && !bLastEmpty) MixColumn(pk, Base::Address(pk, iRow, yb), m, c, EdgeAlpha(s, yb, yt, yb));
    }
  }
  static void RenderSpanPattern2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Fixed fxL) {
    RenderSpan2Edge(pk, kStyle, s, fxL);
  }
  static void RenderSpanPattern2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Fixed fxL,
                                     const Zelm_Line_clipRange& kMinClip) {
    RenderSpan2Edge(pk, kStyle, s, fxL, kMinClip);
  }

  // One thin-line step: rows r and r + 1 by the fraction of fxPosMin.
  static void RenderPixel(Zelm_Bitmap* pk, Zov_UInt c, Zov_Int iMaj, Zov_Fixed fxPosMin) {
    const Zov_Int f = static_cast<Zov_Int>(Zelm_LineF8(fxPosMin));
    P2 p = Base::Address(pk, iMaj, fxPosMin >> 16);
    Base::Mix(p, c, 255 - f);
    Base::NextMin(pk, p);
    Base::Mix(p, c, f);
  }
  static void RenderPixel(Zelm_Bitmap* pk, Zov_UInt c, Zov_Int iMaj, Zov_Fixed fxPosMin, Zov_Int iMinRow,
                          Zov_Int iMaxRow) {
    const Zov_Int f = static_cast<Zov_Int>(Zelm_LineF8(fxPosMin));
    const Zov_Int r = fxPosMin >> 16;
    if (r >= iMinRow && r <= iMaxRow) Base::Mix(Base::Address(pk, iMaj, r), c, 255 - f);
    if (r < iMaxRow && r + 1 >= iMinRow) Base::Mix(Base::Address(pk, iMaj, r + 1), c, f);
  }
  // n steps of RenderPixel from column iMaj at one minor position (a line
  // along an axis): the same pixels, a run of each of the two rows at once.
  // Column and row are not negative here.
  static void RenderPixels(Zelm_Bitmap* pk, Zov_UInt c, Zov_Int iMaj, size_t n, Zov_Fixed fxPosMin) {
    const Zov_Int f = static_cast<Zov_Int>(Zelm_LineF8(fxPosMin));
    P2 p = Base::Address(pk, iMaj, fxPosMin >> 16);
    MixAlong(pk, p, n, c, 255 - f);
    Base::NextMin(pk, p);
    MixAlong(pk, p, n, c, f);
  }
  static void RenderPixels(Zelm_Bitmap* pk, Zov_UInt c, Zov_Int iMaj, size_t n, Zov_Fixed fxPosMin,
                           Zov_Int iMinRow, Zov_Int iMaxRow) {
    const Zov_Int f = static_cast<Zov_Int>(Zelm_LineF8(fxPosMin));
    const Zov_Int r = fxPosMin >> 16;
    if (r >= iMinRow && r <= iMaxRow) MixAlong(pk, Base::Address(pk, iMaj, r), n, c, 255 - f);
    if (r < iMaxRow && r + 1 >= iMinRow) MixAlong(pk, Base::Address(pk, iMaj, r + 1), n, c, f);
  }

 protected:
  // Rows y0 .. y1 of a short run (the rows a clip range leaves), each limited
  // by its distances from both ends. The span's last row is not touched when
  // the span ends on its upper boundary (no coverage there), and nothing of a
  // row that lies outside the bitmap is addressed: the first row written is
  // addressed by its own number.
  static void RenderRows2Edge(Zelm_Bitmap* pk, const P3& kStyle, const Zelm_Line_span& s, Zov_Fixed fxL, Zov_Int y0,
                              Zov_Int y1) {
    const Zov_Int yt = s.fxTop >> 16, yb = s.fxBottom >> 16;
    if (!Base::Cut(pk, s.iMaj, y0, y1)) return;
    const bool bLastEmpty = Zelm_LineF8(s.fxBottom) == 0;
    P2 p = Base::Address(pk, s.iMaj, y0);
    Zov_Fixed d = Base::RowDistance(s, y0);
    if constexpr (!Base::IS_PATTERN) {
      // d changes linearly over the rows: where the first and the last row
      // lie a pixel or more inside both ends, every row does, its coverage
      // by the ends is full and only the span's own edges weigh.
      const int64_t lLast = static_cast<int64_t>(d) + static_cast<int64_t>(y1 - y0) * s.fxStepD;
      const int64_t lMax = static_cast<int64_t>(fxL) - 0x10000;
      if (d >= 0x10000 && d <= lMax && lLast >= 0x10000 && lLast <= lMax) {
        const Zov_UInt c = Base::Color(kStyle, d);
        for (Zov_Int y = y0; y <= y1; ++y) {
          if (!(y == yb && bLastEmpty)) Base::Mix(p, c, EdgeAlpha(s, y, yt, yb));
          if (y < y1) Base::NextMin(pk, p);
        }
        return;
      }
    }
    for (Zov_Int y = y0; y <= y1; ++y, d += s.fxStepD) {
      const Zov_Int iCov = Zelm_LineCov(d, fxL);
      if (iCov >= 0 && !(y == yb && bLastEmpty))
        Base::Mix(p, Base::Color(kStyle, d), Zelm_LineMinAlpha(EdgeAlpha(s, y, yt, yb), iCov));
      if (y < y1) Base::NextMin(pk, p);
    }
  }
  // m pixels from p along the major run, each mixed by iAlpha as Mix mixes it.
  static void MixRun(Zelm_Bitmap* pk, P2 p, size_t m, Zov_UInt c, Zov_Int iAlpha) {
    if constexpr (Zelm_BlendEndsExact<A1>::value) {
      if (iAlpha <= 0) return;
      if (iAlpha >= 255) {
        A1::PutSpan(p, static_cast<P1>(c), static_cast<Zov_Int>(m));
        return;
      }
    }
    const Zov_UByte ubAlpha = static_cast<Zov_UByte>(iAlpha < 0 ? 0 : (iAlpha > 255 ? 255 : iAlpha));
    if constexpr (Zelm_RowLoops<A1, A1>::BLEND_COLOUR) {
      Zelm_RowLoops<A1, A1>::BlendColour(p, m, static_cast<P1>(c), ubAlpha);
    } else {
      for (size_t i = 0; i < m; ++i, A1::IncX(pk, p)) A1::BlendPixelSrcAlpha(p, static_cast<P1>(c), ubAlpha);
    }
  }
  // m pixels from p down the column (one a row), each mixed by iAlpha as Mix
  // mixes it.
  static void MixColumn(Zelm_Bitmap* pk, P2 p, size_t m, Zov_UInt c, Zov_Int iAlpha) {
    if constexpr (Zelm_BlendEndsExact<A1>::value) {
      if (iAlpha <= 0) return;
      if constexpr (Zelm_RowLoops<A1, A1>::BLEND_COLUMN) {
        Zelm_RowLoops<A1, A1>::BlendColumn(p, pk->m_uiPitch, m, static_cast<P1>(c),
                                           static_cast<Zov_UByte>(iAlpha > 255 ? 255 : iAlpha));
        return;
      }
    }
    for (size_t i = 0; i < m; ++i) {
      Base::Mix(p, c, iAlpha);
      if (i + 1 < m) A1::IncY(pk, p);
    }
  }
  // m pixels from p along the major axis (a row for V, a column for H).
  static void MixAlong(Zelm_Bitmap* pk, P2 p, size_t m, Zov_UInt c, Zov_Int iAlpha) {
    if constexpr (tpl_bH)
      MixColumn(pk, p, m, c, iAlpha);
    else
      MixRun(pk, p, m, c, iAlpha);
  }
  // Coverage of row y by the span's own edges.
  static Zov_Int EdgeAlpha(const Zelm_Line_span& s, Zov_Int y, Zov_Int yt, Zov_Int yb) {
    if (y == yt) return 255 - static_cast<Zov_Int>(Zelm_LineF8(s.fxTop));
    if (y == yb) return static_cast<Zov_Int>(Zelm_LineF8(s.fxBottom));
    return 255;
  }
};

template <class P1, class P2, class P3, class A1>
class Zelm_VSpanRender_AA : public Zelm_SpanRenderAA<P1, P2, P3, A1, false> {};
template <class P1, class P2, class P3, class A1>
class Zelm_HSpanRender_AA : public Zelm_SpanRenderAA<P1, P2, P3, A1, true> {};

#endif
