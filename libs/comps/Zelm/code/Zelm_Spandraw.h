// Span renderers of the line family: stateless policies that write the pixels
// of one column of a line (a span along the minor axis) or one step of a thin
// line, through a destination format's pixel access. A V renderer writes
// vertical spans and serves lines whose major axis is x; an H renderer writes
// horizontal spans and serves lines whose major axis is y. Pixel (major,
// minor) is (x, y) for V and (y, x) for H.
//
// Template arguments: P1 pixel type, P2 pixel pointer type, P3 style (the
// solid colour as a pixel, or Zelm_Line_patternStyle* for patterned lines),
// A1 pixel access.
#ifndef ZELM_SPANDRAW_H
#define ZELM_SPANDRAW_H

#include <type_traits>

#include "Zelm_Bitmap.h"
#include "Zelm_PolygonBuffers.h"
#include "Zelm_RowLoops.h"
#include "Zelm_Vector2.h"
#include "Zov_Math.h"
#include "Zov_Types.h"

struct Zelm_Line_patternStyle;
struct Zelm_Line_clipRange;

// One column of a wide line as the raster loops hand it to a renderer.
// fxD0 is the distance along the line of the span's top edge (fxTop), fxStepD
// its change per minor pixel; the distance of the pixel in row r is
// fxD0 - (fxTop - r) * fxStepD.
struct Zelm_Line_span {
  Zov_Int iMaj;
  Zov_Fixed fxTop;
  Zov_Fixed fxBottom;
  Zov_Fixed fxD0;
  Zov_Fixed fxStepD;
};

// 8-bit fraction of a 16.16 value.
inline Zov_UInt Zelm_LineF8(Zov_Fixed v) { return static_cast<Zov_UInt>(v >> 8) & 255u; }

// Coverage by the distance from one end (start or end part of a long run):
// -1 where the pixel lies at or before the end.
inline Zov_Int Zelm_LineCap(Zov_Fixed d) {
  if (d <= 0) return -1;
  return d >= 0x10000 ? 255 : static_cast<Zov_Int>(Zelm_LineF8(d));
}
// Coverage by the distance from both ends of a run of length fxL (the line's
// length plus one pixel): -1 outside (0, fxL].
inline Zov_Int Zelm_LineCov(Zov_Fixed d, Zov_Fixed fxL) {
  if (d <= 0 || d > fxL) return -1;
  if (d < 0x10000) return static_cast<Zov_Int>(Zelm_LineF8(d));
  const Zov_Fixed fxRest = fxL - d;
  return fxRest >= 0x10000 ? 255 : static_cast<Zov_Int>(Zelm_LineF8(fxRest));
}
inline Zov_Int Zelm_LineMinAlpha(Zov_Int a, Zov_Int b) { return a < b ? a : b; }

template <class P1, class P2, class P3, class A1, bool tpl_bH>
class Zelm_SpanRenderBase {
 public:
  enum { IS_PATTERN = std::is_pointer<P3>::value ? 1 : 0 };

  static Zov_Value GetMajFromVector(const Zelm_Vector2& v) { return tpl_bH ? v.y : v.x; }
  static Zov_Value GetMinFromVector(const Zelm_Vector2& v) { return tpl_bH ? v.x : v.y; }

  // Cuts the rows y0 .. y1 of column iMaj to the bitmap; false when nothing
  // of it is left. Every span is cut before it is addressed, clipped or not:
  // a span may reach past the bitmap where the line's end test leaves none
  // of those pixels, and the address of a negative row or column would fall
  // back to the first pixel.
  static bool Cut(const Zelm_Bitmap* pk, Zov_Int iMaj, Zov_Int& y0, Zov_Int& y1) {
    const Zov_UInt uiMajN = tpl_bH ? pk->m_uiHeight : pk->m_uiWidth;
    const Zov_UInt uiMinN = tpl_bH ? pk->m_uiWidth : pk->m_uiHeight;
    if (iMaj < 0 || static_cast<Zov_UInt>(iMaj) >= uiMajN || uiMinN == 0) return false;
    if (y0 < 0) y0 = 0;
    if (y1 >= 0 && static_cast<Zov_UInt>(y1) >= uiMinN) y1 = static_cast<Zov_Int>(uiMinN - 1);
    return y0 <= y1;
  }
  // Address of pixel (major, minor); both are inside the bitmap here.
  static P2 Address(Zelm_Bitmap* pk, Zov_Int iMaj, Zov_Int iMin) {
    P2 p;
    if (tpl_bH)
      A1::GetOffset(pk, iMin, iMaj, p);
    else
      A1::GetOffset(pk, iMaj, iMin, p);
    return p;
  }
  // One pixel along the minor axis.
  static void NextMin(Zelm_Bitmap* pk, P2& p) {
    if (tpl_bH)
      A1::IncX(pk, p);
    else
      A1::IncY(pk, p);
  }

  // Colour of the pixel at distance d from the start along the line.
  static Zov_UInt Color(const P3& kStyle, Zov_Fixed d) {
    if constexpr (IS_PATTERN) {
      // Only bits 8 to 15 of the texture coordinate count: the sum wraps.
      const Zov_UInt t = static_cast<Zov_UInt>(kStyle->fxTex) + static_cast<Zov_UInt>(Zov_FixMul(kStyle->fxTexMul, d));
      return static_cast<P1>(kStyle->aclColors[(t >> 8) & 255u]);
    } else {
      (void)d;
      return static_cast<Zov_UInt>(kStyle);
    }
  }
  static void Put(P2 p, Zov_UInt c) { A1::PutPixel(p, static_cast<P1>(c)); }
  // Blends by the coverage through the format's own source-alpha blend,
  // also at 0 and 255: a format with alpha composes the colour's alpha over
  // the pixel's even where the coverage is full, and RGB32 clears its top
  // byte on every blend. Only the interior of a span is stored with Put.
  static void Mix(P2 p, Zov_UInt c, Zov_Int iAlpha) {
    if constexpr (Zelm_BlendEndsExact<A1>::value) {
      // The same pixels, without the mix.
      if (iAlpha <= 0) return;
      if (iAlpha >= 255) {
        Put(p, c);
        return;
      }
      // A format with a column loop mixes one pixel through it inline, with
      // no call per pixel.
      if constexpr (Zelm_RowLoops<A1, A1>::BLEND_COLUMN) {
        Zelm_RowLoops<A1, A1>::BlendColumn(p, 0, 1, static_cast<P1>(c), static_cast<Zov_UByte>(iAlpha));
        return;
      }
    }
    A1::BlendPixelSrcAlpha(p, static_cast<P1>(c),
                           static_cast<Zov_UByte>(iAlpha < 0 ? 0 : (iAlpha > 255 ? 255 : iAlpha)));
  }

  // Distance of row r's pixel in a span.
  static Zov_Fixed RowDistance(const Zelm_Line_span& s, Zov_Int iRow) {
    const int64_t iOff = static_cast<int64_t>(s.fxTop) - static_cast<int64_t>(iRow) * 0x10000;
    return Zov_LowInt32(static_cast<int64_t>(s.fxD0) - Zov_Asr64(iOff * s.fxStepD, 16));
  }
};

#include "Zelm_SpandrawPlain.h"
#include "Zelm_SpandrawAA.h"
#include "Zelm_SpandrawHQAA.h"

#endif
