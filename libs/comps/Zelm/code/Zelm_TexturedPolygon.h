// Textured polygon filling: the path the polygon entry (Zelm_PolygonFill.h)
// takes when the TEXTUREENABLE render state is on. The outline is walked
// exactly as by the solid fill; every pixel of a span takes the nearest texel
// of the texture's level 0, which repeats in both directions (its sizes are
// powers of two, so wrapping is a mask), and a write-back policy decides what
// the texel does to the pixel.
//
// The mapping comes from the render states and is cached in the screen's
// texture frame (I_TEXMATCACHE) until a texture state or the view changes
// (I_TEXMATVALID): a plane in 2D (affine, 16.16), a plane in 3D seen through
// the bitmap's perspective (exact every 8 pixels, linear in between), or the
// coefficients given directly. Textured polygons are never anti-aliased.
#ifndef ZELM_TEXTUREDPOLYGON_H
#define ZELM_TEXTUREDPOLYGON_H

#include <cstdint>
#include <type_traits>

#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_PolygonFill.h"
#include "Zelm_Screen.h"
#include "Zelm_Texture.h"
#include "Zelm_TextureFrame.h"

// What renderTextured hands to the write-back: the blend alpha, the colour,
// or the colour with the alpha in bits 24-31.
typedef uintptr_t Zelm_Polydraw_data;

// Address of texel (column, row) of a texture whose rows are 2^uiShift texels
// long. The templates work in whole texels; the RGB565 policy takes its
// column as 16.16, so it gets the column shifted up.
template <class A2>
struct Zelm_TexelFetch {
  template <class O2>
  static inline void Offset(O2 pBase, Zov_UInt uiCol, Zov_UInt uiRow, Zov_UInt uiShift, O2& rq) {
    A2::TextureOffset(pBase, uiCol, uiRow, uiShift, rq);
  }
};
template <>
struct Zelm_TexelFetch<Zelm_PixelRGB565_Access> {
  template <class O2>
  static inline void Offset(O2 pBase, Zov_UInt uiCol, Zov_UInt uiRow, Zov_UInt uiShift, O2& rq) {
    Zelm_PixelRGB565_Access::TextureOffset(pBase, static_cast<Zov_Fixed>(uiCol << 16), static_cast<Zov_Int>(uiRow),
                                           uiShift, rq);
  }
};

// The alpha a colour argument of the destination format carries: its alpha
// channel where the format has one, opaque where it has none. An A8 value is
// a level, not an alpha.
template <class A1>
struct Zelm_ColorArgAlpha {
  static inline Zov_UInt Of(Zelm_Color kColor) { return A1::AlphaFromPixel(A1::ColorToPixel(kColor)); }
};
template <>
struct Zelm_ColorArgAlpha<Zelm_PixelA8_Access> {
  static inline Zov_UInt Of(Zelm_Color) { return 255; }
};

// --- Write-backs: what one texel does to one destination pixel ------------
// Each names the texel pointer and policy it reads the texture through.

// d = t.
template <class P1, class P2, class A1>
class Zelm_WritebackTex_Default {
 public:
  typedef P2 TexelOffset;
  typedef A1 TexelAccess;
  static inline void BlendTexel(P2 p, TexelOffset t, const Zelm_Polydraw_data&) { A1::PutPixel(p, A1::GetPixel(t)); }
};

// d = MixLinear(d, t, a), a the low byte of the data.
template <class P1, class P2, class A1>
class Zelm_WritebackTex_Alpha {
 public:
  typedef P2 TexelOffset;
  typedef A1 TexelAccess;
  static inline void BlendTexel(P2 p, TexelOffset t, const Zelm_Polydraw_data& rData) {
    A1::PutPixel(p, A1::MixLinear(A1::GetPixel(p), A1::GetPixel(t), static_cast<Zov_UByte>(rData & 0xFF)));
  }
};

// d = d + t per channel, saturated.
template <class P1, class P2, class A1>
class Zelm_WritebackTex_Additive {
 public:
  typedef P2 TexelOffset;
  typedef A1 TexelAccess;
  static inline void BlendTexel(P2 p, TexelOffset t, const Zelm_Polydraw_data&) {
    A1::PutPixel(p, A1::MixAdditive(A1::GetPixel(p), A1::GetPixel(t)));
  }
};

// A8 texels weight the colour of the data: d = MixLinear(d, c, t) where t is
// not 0.
template <class P1, class P2, class A1>
class Zelm_WritebackTex_Color {
 public:
  typedef Zelm_PixelA8_Access::Offset TexelOffset;
  typedef Zelm_PixelA8_Access TexelAccess;
  static inline void BlendTexel(P2 p, TexelOffset t, const Zelm_Polydraw_data& rData) {
    const Zov_UByte ubT = Zelm_PixelA8_Access::GetPixel(t);
    if (ubT != 0)
      A1::PutPixel(p, A1::MixLinear(A1::GetPixel(p), A1::ColorToPixel(static_cast<Zov_UInt>(rData)), ubT));
  }
};

// As Color with the texel scaled by the alpha in bits 24-31 of the data:
// w = alpha x t, blended by w >> 8 when w >= 256.
template <class P1, class P2, class A1>
class Zelm_WritebackTex_ColorAlpha {
 public:
  typedef Zelm_PixelA8_Access::Offset TexelOffset;
  typedef Zelm_PixelA8_Access TexelAccess;
  static inline void BlendTexel(P2 p, TexelOffset t, const Zelm_Polydraw_data& rData) {
    const Zov_UInt w = static_cast<Zov_UInt>((rData >> 24) & 0xFF) * Zelm_PixelA8_Access::GetPixel(t);
    if (w >= 256)
      A1::PutPixel(p, A1::MixLinear(A1::GetPixel(p), A1::ColorToPixel(static_cast<Zov_UInt>(rData)),
                                    static_cast<Zov_UByte>(w >> 8)));
  }
};

// --- Span renderer ---------------------------------------------------------

// Where the texture lies and how the mapping stands at the current row.
template <class O2>
struct Zelm_TexSpanState {
  O2 pBase;            // level-0 texels
  Zov_UInt uiMaskX;    // (x mask << 16) | 0xFFFF
  Zov_UInt uiMaskY;
  Zov_UInt uiShift;    // texels per texture row: 2^uiShift
  const Zelm_Polygon_TextureFrame* pkFrame;
  const Zelm_Polydraw_data* pData;
  Zov_Fixed fxU, fxV;  // affine: u and v at column 0 of the current row
  Zov_Float fU, fV, fZ;  // perspective: numerators and divisor at column 0
};

template <class P1, class P2, class A1, class W1>
class Zelm_HSpanRenderTex {
 public:
  typedef typename W1::TexelOffset O2;
  typedef Zelm_TexSpanState<O2> State;

  // Affine: u and v step by a constant per pixel.
  static void RenderSpan(Zelm_Bitmap* pBitmap, Zov_Int iY, Zov_Int x1, Zov_Int x2, const State& rkState) {
    if (!Cut(pBitmap, iY, x1, x2)) return;
    using Zelm_PolyFillDetail::WrapAdd;
    using Zelm_PolyFillDetail::WrapMul;
    const Zelm_Polygon_TextureFrame& kF = *rkState.pkFrame;
    P2 p;
    A1::GetOffset(pBitmap, x1, iY, p);
    const Zov_UInt uiUX = static_cast<Zov_UInt>(kF.fixed.m_fxUX), uiVX = static_cast<Zov_UInt>(kF.fixed.m_fxVX);
    Zov_UInt u = static_cast<Zov_UInt>(WrapAdd(rkState.fxU, WrapMul(x1, kF.fixed.m_fxUX)));
    Zov_UInt v = static_cast<Zov_UInt>(WrapAdd(rkState.fxV, WrapMul(x1, kF.fixed.m_fxVX)));
    const O2 pBase = rkState.pBase;
    const Zov_UInt uiMaskX = rkState.uiMaskX, uiMaskY = rkState.uiMaskY, uiShift = rkState.uiShift;
    const Zelm_Polydraw_data data = *rkState.pData;
    for (Zov_Int x = x1; x <= x2; ++x) {
      O2 t;
      Zelm_TexelFetch<typename W1::TexelAccess>::Offset(pBase, (u & uiMaskX) >> 16, (v & uiMaskY) >> 16, uiShift, t);
      W1::BlendTexel(p, t, data);
      A1::IncX(pBitmap, p);
      u += uiUX;
      v += uiVX;
    }
  }

  // Perspective: exact u and v every 8 pixels, linear in between.
  static void RenderSpanSubdivision(Zelm_Bitmap* pBitmap, Zov_Int iY, Zov_Int x1, Zov_Int x2,
                                    const State& rkState) {
    if (!Cut(pBitmap, iY, x1, x2)) return;
    const Zov_Int iWidth = x2 - x1 + 1;
    if (iWidth <= 0) return;
    const Zelm_Polygon_TextureFrame& kF = *rkState.pkFrame;
    P2 p;
    A1::GetOffset(pBitmap, x1, iY, p);
    const Zov_Float vX1 = static_cast<Zov_Float>(x1);
    Zov_Float uz = rkState.fU + kF.floating.m_fUX * vX1;
    Zov_Float vz = rkState.fV + kF.floating.m_fVX * vX1;
    Zov_Float zl = rkState.fZ + kF.floating.m_fZX * vX1;
    Zov_Float vInv = 1.0f / zl;
    Zov_Fixed ul = Zov_FixFromFloat(uz * vInv), vl = Zov_FixFromFloat(vz * vInv);

    const Zov_Int iSubdivisions = iWidth / 8, iModLength = iWidth % 8;
    if (iWidth > 7) {
      for (Zov_Int s = 0; s < iSubdivisions; ++s) {
        uz += 8.0f * kF.floating.m_fUX;
        vz += 8.0f * kF.floating.m_fVX;
        zl += 8.0f * kF.floating.m_fZX;
        Block(pBitmap, p, rkState, uz, vz, zl, 8, ul, vl);
      }
    }
    if (iModLength > 0) {
      const Zov_Float vN = static_cast<Zov_Float>(iModLength);
      uz += vN * kF.floating.m_fUX;
      vz += vN * kF.floating.m_fVX;
      zl += vN * kF.floating.m_fZX;
      Block(pBitmap, p, rkState, uz, vz, zl, iModLength, ul, vl);
    }
  }

 private:
  // The span cut to the drawable rectangle (the walk's spans may reach a
  // column beyond it by rounding).
  static inline bool Cut(const Zelm_Bitmap* pBitmap, Zov_Int iY, Zov_Int& rx1, Zov_Int& rx2) {
    Zelm_PolyFillDetail::Area kArea;
    if (!Zelm_PolyFillDetail::GetArea(pBitmap, kArea)) return false;
    if (iY < kArea.iMinY || iY > kArea.iMaxY) return false;
    if (rx1 < kArea.iMinX) rx1 = kArea.iMinX;
    if (rx2 > kArea.iMaxX) rx2 = kArea.iMaxX;
    return rx1 <= rx2;
  }

  static inline void Put(P2 p, const State& rkState, Zov_Int u, Zov_Int v) {
    const Zov_UInt uiCol = (static_cast<Zov_UInt>(u) & rkState.uiMaskX) >> 16;
    const Zov_UInt uiRow = (static_cast<Zov_UInt>(v) & rkState.uiMaskY) >> 16;
    O2 t;
    Zelm_TexelFetch<typename W1::TexelAccess>::Offset(rkState.pBase, uiCol, uiRow, rkState.uiShift, t);
    W1::BlendTexel(p, t, *rkState.pData);
  }

  // iCount pixels from (ul, vl) toward the exact values at uz / zl, vz / zl,
  // which become the next block's start.
  static inline void Block(Zelm_Bitmap* pBitmap, P2& p, const State& rkState, Zov_Float uz, Zov_Float vz,
                           Zov_Float zl, Zov_Int iCount, Zov_Fixed& rul, Zov_Fixed& rvl) {
    using Zelm_PolyFillDetail::WrapAdd;
    const Zov_Float vInv = 1.0f / zl;
    const Zov_Fixed ur = Zov_FixFromFloat(uz * vInv), vr = Zov_FixFromFloat(vz * vInv);
    const Zov_Int du = static_cast<Zov_Int>((static_cast<int64_t>(ur) - rul) / iCount);
    const Zov_Int dv = static_cast<Zov_Int>((static_cast<int64_t>(vr) - rvl) / iCount);
    Zov_Int u = rul, v = rvl;
    for (Zov_Int i = 0; i < iCount; ++i) {
      Put(p, rkState, u, v);
      A1::IncX(pBitmap, p);
      u = WrapAdd(u, du);
      v = WrapAdd(v, dv);
    }
    rul = ur;
    rvl = vr;
  }
};

// --- The textured fill ------------------------------------------------------

template <class P1, class P2, class P3, class A1, class A2, class S1>
class Zelm_Polydraw_Tex_NoAA {
 public:
  static void Polygon(Zelm_Bitmap* pBitmap, const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch,
                      Zelm_Texture* pkTexture, const Zelm_Polygon_TextureFrame& kFrame, bool bPerspective,
                      const Zelm_Polydraw_data& rData) {
    Zelm_PolyFillDetail::Area kArea;
    if (!pBitmap || !pkTexture || !Zelm_PolyFillDetail::GetArea(pBitmap, kArea)) return;
    Zelm_Bitmap* pkLevel0 = pkTexture->GetBitmap(0);
    if (!pkLevel0 || !pkLevel0->m_pkData) return;
    // Every masked texel address must lie in the level's pixels: rows of
    // 2^shift texels that fit the level's row length, and no more rows than
    // it has.
    const Zov_UInt uiShift = pkTexture->m_uiPitchShift;
    if (uiShift > 15 || pkTexture->m_uiXMask > 0x7FFF || pkTexture->m_uiYMask > 0x7FFF) return;
    if (pkTexture->m_uiXMask >= (1u << uiShift) || pkTexture->m_uiYMask >= pkLevel0->m_uiHeight) return;
    if ((static_cast<size_t>(1) << uiShift) * sizeof(typename std::remove_pointer<P3>::type) > pkLevel0->m_uiPitch)
      return;

    Sink kSink;
    kSink.pBitmap = pBitmap;
    kSink.bPerspective = bPerspective;
    kSink.kState.pBase = static_cast<P3>(pkLevel0->m_pkData);
    kSink.kState.uiMaskX = (pkTexture->m_uiXMask << 16) | 0xFFFFu;
    kSink.kState.uiMaskY = (pkTexture->m_uiYMask << 16) | 0xFFFFu;
    kSink.kState.uiShift = uiShift;
    kSink.kState.pkFrame = &kFrame;
    kSink.kState.pData = &rData;
    Zelm_PolyFillDetail::ScanPolygon(pvValues, uiCount, uiPitch, kArea, kSink);
  }

 private:
  struct Sink {
    Zelm_Bitmap* pBitmap;
    bool bPerspective;
    typename S1::State kState;

    void Start(Zov_Int iY) {
      const Zelm_Polygon_TextureFrame& kF = *kState.pkFrame;
      if (bPerspective) {
        const Zov_Float vY = static_cast<Zov_Float>(iY);
        kState.fU = kF.floating.m_fU0 + kF.floating.m_fUY * vY;
        kState.fV = kF.floating.m_fV0 + kF.floating.m_fVY * vY;
        kState.fZ = kF.floating.m_fZ0 + kF.floating.m_fZY * vY;
      } else {
        const Zov_Fixed fxY = Zov_LowInt32(static_cast<int64_t>(iY) * 65536);
        kState.fxU = Zelm_PolyFillDetail::WrapAdd(kF.fixed.m_fxU0, Zov_FixMul(kF.fixed.m_fxUY, fxY));
        kState.fxV = Zelm_PolyFillDetail::WrapAdd(kF.fixed.m_fxV0, Zov_FixMul(kF.fixed.m_fxVY, fxY));
      }
    }
    void Span(Zov_Int iY, Zov_Fixed fxX1, Zov_Fixed fxX2) {
      if (bPerspective)
        S1::RenderSpanSubdivision(pBitmap, iY, fxX1 >> 16, fxX2 >> 16, kState);
      else
        S1::RenderSpan(pBitmap, iY, fxX1 >> 16, fxX2 >> 16, kState);
    }
    void EndRow() {
      const Zelm_Polygon_TextureFrame& kF = *kState.pkFrame;
      if (bPerspective) {
        kState.fU += kF.floating.m_fUY;
        kState.fV += kF.floating.m_fVY;
        kState.fZ += kF.floating.m_fZY;
      } else {
        kState.fxU = Zelm_PolyFillDetail::WrapAdd(kState.fxU, kF.fixed.m_fxUY);
        kState.fxV = Zelm_PolyFillDetail::WrapAdd(kState.fxV, kF.fixed.m_fxVY);
      }
    }
  };
};

// --- Frame computation and dispatch ---------------------------------------

namespace Zelm_PolyFillDetail {

inline Zov_Value StateValue(const Zelm_Bitmap* pkBitmap, Zelm_RenderState::RenderStates eState) {
  return pkBitmap->GetState(eState).vValue;
}

// TM_PLANE2D: the level-0 texture (w x h) spread over the parallelogram O, U,
// V, sampled at pixel centres.
inline void ComputePlane2DFrame(const Zelm_Bitmap* pkBitmap, Zov_Value w, Zov_Value h,
                                Zelm_Polygon_TextureFrame& rkFrame) {
  typedef Zelm_RenderState RS;
  const Zov_Value Ox = StateValue(pkBitmap, RS::TEXORIGINX), Oy = StateValue(pkBitmap, RS::TEXORIGINY);
  const Zov_Value Ux = StateValue(pkBitmap, RS::TEXUAXISX), Uy = StateValue(pkBitmap, RS::TEXUAXISY);
  const Zov_Value Vx = StateValue(pkBitmap, RS::TEXVAXISX), Vy = StateValue(pkBitmap, RS::TEXVAXISY);
  const Zov_Value n = Ux * Vy - Uy * Vx;
  Zov_Value nu = 1.0f, nv = 1.0f;
  if (n != 0.0f) {
    nu = w / n;
    nv = h / n;
  }
  rkFrame.fixed.m_fxUX = Zov_FixFromFloat(nu * Vy);
  rkFrame.fixed.m_fxUY = Zov_FixFromFloat(-(nu * Vx));
  rkFrame.fixed.m_fxVX = Zov_FixFromFloat(-(nv * Uy));
  rkFrame.fixed.m_fxVY = Zov_FixFromFloat(nv * Ux);
  const Zov_Fixed ox = Zov_FixFromFloat(0.5f - Ox), oy = Zov_FixFromFloat(0.5f - Oy);
  rkFrame.fixed.m_fxU0 = WrapAdd(Zov_FixMul(ox, rkFrame.fixed.m_fxUX), Zov_FixMul(oy, rkFrame.fixed.m_fxUY));
  rkFrame.fixed.m_fxV0 = WrapAdd(Zov_FixMul(ox, rkFrame.fixed.m_fxVX), Zov_FixMul(oy, rkFrame.fixed.m_fxVY));
}

// TM_DIRECT: the coefficients are the states themselves.
inline void ComputeDirectFrame(const Zelm_Bitmap* pkBitmap, Zelm_Polygon_TextureFrame& rkFrame) {
  typedef Zelm_RenderState RS;
  rkFrame.fixed.m_fxU0 = Zov_FixFromFloat(StateValue(pkBitmap, RS::TEXORIGINX));
  rkFrame.fixed.m_fxV0 = Zov_FixFromFloat(StateValue(pkBitmap, RS::TEXORIGINY));
  rkFrame.fixed.m_fxUX = Zov_FixFromFloat(StateValue(pkBitmap, RS::TEXUAXISX));
  rkFrame.fixed.m_fxUY = Zov_FixFromFloat(StateValue(pkBitmap, RS::TEXUAXISY));
  rkFrame.fixed.m_fxVX = Zov_FixFromFloat(StateValue(pkBitmap, RS::TEXVAXISX));
  rkFrame.fixed.m_fxVY = Zov_FixFromFloat(StateValue(pkBitmap, RS::TEXVAXISY));
}

// TM_PLANE3D: a textured plane in view space seen through the bitmap's
// projection. For r = (x - cx, y - cy, 1): u = w (A . r) / (C . r), v = h (B .
// r) / (C . r) with A = v x b, B = b x u, C = u x v of the scaled states.
inline void ComputePlane3DFrame(const Zelm_Bitmap* pkBitmap, Zov_Value w, Zov_Value h,
                                Zelm_Polygon_TextureFrame& rkFrame) {
  typedef Zelm_RenderState RS;
  const Zov_Value p0 = pkBitmap->m_kPerspective.m_aafEntry[0][0];
  const Zov_Value p1 = pkBitmap->m_kPerspective.m_aafEntry[1][1];
  const Zov_Value p2 = pkBitmap->m_kPerspective.m_aafEntry[2][2];
  const Zov_Value cx = pkBitmap->m_vCenterX, cy = pkBitmap->m_vCenterY;
  const Zov_Value b[3] = {p0 * StateValue(pkBitmap, RS::TEXORIGINX), p1 * StateValue(pkBitmap, RS::TEXORIGINY),
                          p2 * StateValue(pkBitmap, RS::TEXORIGINZ)};
  const Zov_Value u[3] = {p0 * StateValue(pkBitmap, RS::TEXUAXISX), p1 * StateValue(pkBitmap, RS::TEXUAXISY),
                          p2 * StateValue(pkBitmap, RS::TEXUAXISZ)};
  const Zov_Value v[3] = {p0 * StateValue(pkBitmap, RS::TEXVAXISX), p1 * StateValue(pkBitmap, RS::TEXVAXISY),
                          p2 * StateValue(pkBitmap, RS::TEXVAXISZ)};
  auto cross = [](const Zov_Value* a, const Zov_Value* c, Zov_Value* r) {
    r[0] = a[1] * c[2] - a[2] * c[1];
    r[1] = a[2] * c[0] - a[0] * c[2];
    r[2] = a[0] * c[1] - a[1] * c[0];
  };
  Zov_Value A[3], B[3], C[3];
  cross(v, b, A);
  cross(b, u, B);
  cross(u, v, C);
  rkFrame.floating.m_fUX = w * A[0];
  rkFrame.floating.m_fUY = w * A[1];
  rkFrame.floating.m_fU0 = w * (A[2] - A[0] * cx - A[1] * cy);
  rkFrame.floating.m_fVX = h * B[0];
  rkFrame.floating.m_fVY = h * B[1];
  rkFrame.floating.m_fV0 = h * (B[2] - B[0] * cx - B[1] * cy);
  rkFrame.floating.m_fZX = C[0];
  rkFrame.floating.m_fZY = C[1];
  rkFrame.floating.m_fZ0 = C[2] - C[0] * cx - C[1] * cy;
}

}  // namespace Zelm_PolyFillDetail

template <class P1, class P2, class A1, bool bMustBlendAA>
void Zelm_Polydraw<P1, P2, A1, bMustBlendAA>::renderTextured(Zelm_Bitmap* pBitmap, const void* pvValues,
                                                             Zov_UInt uiCount, Zov_UInt uiPitch, P1) {
  typedef Zelm_RenderState RS;
  Zelm_Screen* pkScreen = pBitmap->GetScreen();
  if (!pkScreen) return;
  Zelm_Texture* pkTexture = static_cast<Zelm_Texture*>(pBitmap->GetState(RS::TEXTURE).pvValue);
  if (!pkTexture) return;
  Zelm_Bitmap* pkLevel0 = pkTexture->GetBitmap(0);
  if (!pkLevel0) return;

  // The colour blendings read the texture as coverage bytes: only an A8
  // texture has them. Every other blending reads texels of the bitmap's own
  // format.
  Zelm_Polydraw_data data = 0;
  const Zov_UInt uiBlending = pBitmap->GetState(RS::TEXTUREBLENDING).uiValue;
  if (uiBlending == RS::TB_COLOR) {
    if (pkLevel0->GetType() != static_cast<Zov_UInt>(Zelm::BM_ALPHA8)) return;
    data = pBitmap->GetState(RS::COLOR1).kValue;
  } else if (pkLevel0->GetType() != pBitmap->GetType()) {
    return;
  }

  Zelm_Polygon_TextureFrame* pkFrame =
      static_cast<Zelm_Polygon_TextureFrame*>(pBitmap->GetState(RS::I_TEXMATCACHE).pvValue);
  if (!pkFrame) return;
  const bool bValid = Zelm_PolyFillDetail::StateBool(pBitmap, RS::I_TEXMATVALID);
  const Zov_Value w = static_cast<Zov_Value>(pkLevel0->m_uiWidth);
  const Zov_Value h = static_cast<Zov_Value>(pkLevel0->m_uiHeight);
  bool bPerspective = false;
  switch (pBitmap->GetState(RS::TEXTUREMODE).uiValue) {
    case RS::TM_PLANE3D:
      if (!bValid) Zelm_PolyFillDetail::ComputePlane3DFrame(pBitmap, w, h, *pkFrame);
      bPerspective = true;
      break;
    case RS::TM_DIRECT:
      if (!bValid) Zelm_PolyFillDetail::ComputeDirectFrame(pBitmap, *pkFrame);
      break;
    case RS::TM_PLANE2D:
      if (!bValid) Zelm_PolyFillDetail::ComputePlane2DFrame(pBitmap, w, h, *pkFrame);
      break;
    default:
      return;
  }
  if (!bValid) pkScreen->RenderState.Set(RS::I_TEXMATVALID, true);

  typedef typename Zelm_PixelA8_Access::Offset OA8;
  const bool bAlpha = Zelm_PolyFillDetail::StateBool(pBitmap, RS::ALPHAENABLE);
  switch (uiBlending) {
    case RS::TB_ADD:
      Zelm_Polydraw_Tex_NoAA<P1, P2, P2, A1, A1,
                             Zelm_HSpanRenderTex<P1, P2, A1, Zelm_WritebackTex_Additive<P1, P2, A1> > >::
          Polygon(pBitmap, pvValues, uiCount, uiPitch, pkTexture, *pkFrame, bPerspective, data);
      break;
    case RS::TB_COLOR:
      if (bAlpha) {
        // The colour's own alpha and the global alpha multiply (an OR of the
        // two would let either one switch the other off or on). The product
        // replaces bits 24-31; the colour keeps the rest.
        const Zov_UInt uiProduct = Zelm_ColorArgAlpha<A1>::Of(static_cast<Zelm_Color>(data)) *
                                   (pBitmap->GetState(RS::ALPHA).uiValue & 0xFF);
        const Zov_UInt uiFactor = (uiProduct + (uiProduct >> 8) + 1) >> 8;
        data = (data & 0x00FFFFFFu) | (static_cast<Zelm_Polydraw_data>(uiFactor) << 24);
        Zelm_Polydraw_Tex_NoAA<P1, P2, OA8, A1, Zelm_PixelA8_Access,
                               Zelm_HSpanRenderTex<P1, P2, A1, Zelm_WritebackTex_ColorAlpha<P1, P2, A1> > >::
            Polygon(pBitmap, pvValues, uiCount, uiPitch, pkTexture, *pkFrame, bPerspective, data);
      } else {
        Zelm_Polydraw_Tex_NoAA<P1, P2, OA8, A1, Zelm_PixelA8_Access,
                               Zelm_HSpanRenderTex<P1, P2, A1, Zelm_WritebackTex_Color<P1, P2, A1> > >::
            Polygon(pBitmap, pvValues, uiCount, uiPitch, pkTexture, *pkFrame, bPerspective, data);
      }
      break;
    case RS::TB_NORMAL:
      if (bAlpha) {
        data = pBitmap->GetState(RS::ALPHA).uiValue;
        Zelm_Polydraw_Tex_NoAA<P1, P2, P2, A1, A1,
                               Zelm_HSpanRenderTex<P1, P2, A1, Zelm_WritebackTex_Alpha<P1, P2, A1> > >::
            Polygon(pBitmap, pvValues, uiCount, uiPitch, pkTexture, *pkFrame, bPerspective, data);
      } else {
        Zelm_Polydraw_Tex_NoAA<P1, P2, P2, A1, A1,
                               Zelm_HSpanRenderTex<P1, P2, A1, Zelm_WritebackTex_Default<P1, P2, A1> > >::
            Polygon(pBitmap, pvValues, uiCount, uiPitch, pkTexture, *pkFrame, bPerspective, data);
      }
      break;
    default:
      break;  // TB_MULTIPLY and unknown blendings draw nothing
  }
}

#endif
