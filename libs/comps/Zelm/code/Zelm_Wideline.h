// The line entry point and the wide lines: DrawLine chooses between thin and
// wide lines, builds the pattern record, clips and draws the caps; the wide
// lines reduce to one octant family, move the ends and hand one run of spans
// to a raster loop. Included at the end of Zelm_Linedraw.h.
#ifndef ZELM_WIDELINE_H
#define ZELM_WIDELINE_H

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

// Line coordinates and widths are kept well inside the 16.16 range: clip
// bounds beyond Zelm_LINE_MAX_COORD are cut to it and widths beyond
// Zelm_LINE_MAX_WIDTH are drawn at that width (wider than any display).
enum { Zelm_LINE_MAX_COORD = 8191, Zelm_LINE_MAX_WIDTH = 4096 };

namespace Zelm_LineSetup {

// End points further out than this from the origin are first brought onto
// the square of this half size (beyond the widened clip region of any
// bitmap): the float clipper loses the line's position for far end points,
// and the 16.16 set-up needs every coordinate and difference well inside
// +-32767 pixels.
const double kFarBox = 12288.0;

// A float as 16.16 in 64 bits, truncated toward zero like Zov_FixFromFloat,
// exact up to 2^32 pixels and reduced modulo 2^32 pixels beyond (where only
// the low bits matter, as for a pattern's phase).
inline int64_t FixFromFloat64(Zov_Value v) {
  double d = static_cast<double>(v);
  if (!(std::fabs(d) < 4294967296.0)) d = std::isfinite(d) ? std::fmod(d, 4294967296.0) : 0.0;
  return static_cast<int64_t>(d * 65536.0);
}

// Cuts the segment a-b (widths wa, wb along it) to the far box, in double.
// The line is followed along its major axis from the end nearer to the box,
// so that the far end's magnitude does not swamp the position (an end far
// out along a shallow line keeps the line where it crosses the bitmap).
// False when no part of it lies in the box.
inline bool PullIn(Zelm_Vector2& rkA, Zelm_Vector2& rkB, Zov_Value& rvWA, Zov_Value& rvWB) {
  const auto Far = [](const Zelm_Vector2& v) {
    return std::fmax(std::fabs(static_cast<double>(v.x)), std::fabs(static_cast<double>(v.y)));
  };
  const double dFarA = Far(rkA), dFarB = Far(rkB);
  if (dFarA <= kFarBox && dFarB <= kFarBox) return true;
  const double ax = rkA.x, ay = rkA.y, bx = rkB.x, by = rkB.y;
  const bool bXMajor = std::fabs(bx - ax) >= std::fabs(by - ay);
  // Major coordinate u, minor v.
  const double u0 = bXMajor ? ax : ay, v0 = bXMajor ? ay : ax;
  const double u1 = bXMajor ? bx : by, v1 = bXMajor ? by : bx;
  if (u0 == u1) return false;  // a point, and it lies outside
  const bool bFromA = dFarA <= dFarB;
  const double un = bFromA ? u0 : u1, vn = bFromA ? v0 : v1;
  const double vSlope = (v1 - v0) / (u1 - u0);
  double lo = std::fmax(std::fmin(u0, u1), -kFarBox), hi = std::fmin(std::fmax(u0, u1), kFarBox);
  if (vSlope == 0.0) {
    if (std::fabs(vn) > kFarBox) return false;
  } else {
    const double uA = un + (-kFarBox - vn) / vSlope, uB = un + (kFarBox - vn) / vSlope;
    lo = std::fmax(lo, std::fmin(uA, uB));
    hi = std::fmin(hi, std::fmax(uA, uB));
  }
  if (!(lo <= hi)) return false;
  const auto Clamp = [](double v) {
    return static_cast<Zov_Value>(v < -kFarBox ? -kFarBox : (v > kFarBox ? kFarBox : v));
  };
  const double dWA = rvWA, dWB = rvWB;
  const auto Cut = [&](double u, Zelm_Vector2& rkP, Zov_Value& rvW) {
    const double v = vn + (u - un) * vSlope;
    rkP = bXMajor ? Zelm_Vector2(Clamp(u), Clamp(v)) : Zelm_Vector2(Clamp(v), Clamp(u));
    rvW = static_cast<Zov_Value>(dWA + (u - u0) / (u1 - u0) * (dWB - dWA));
  };
  const bool bRising = u0 < u1;
  Cut(bRising ? lo : hi, rkA, rvWA);
  Cut(bRising ? hi : lo, rkB, rvWB);
  return true;
}

}  // namespace Zelm_LineSetup

template <class P1, class P2, class A1, bool bMustBlendAA>
void Zelm_Linedraw<P1, P2, A1, bMustBlendAA>::DrawLine(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart,
                                                       const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                                       Zov_Flag ulFlags, Zov_Value vStartWidth,
                                                       Zov_Value vEndWidth) {
  if (!pBitmap || !pBitmap->m_pkData) return;
  if (!std::isfinite(kStart.x) || !std::isfinite(kStart.y) || !std::isfinite(kEnd.x) || !std::isfinite(kEnd.y) ||
      !std::isfinite(vStartWidth) || !std::isfinite(vEndWidth))
    return;
  // A negative width counts as none; the thinnest line is one pixel.
  if (vStartWidth < 0.0f) vStartWidth = 0.0f;
  if (vEndWidth < 0.0f) vEndWidth = 0.0f;
  if (vStartWidth > Zelm_LINE_MAX_WIDTH) vStartWidth = Zelm_LINE_MAX_WIDTH;
  if (vEndWidth > Zelm_LINE_MAX_WIDTH) vEndWidth = Zelm_LINE_MAX_WIDTH;

  // 1-2. Without anti-aliasing widths snap to n + 0.5.
  if (!(ulFlags & Zelm_LF_ANTIALIAS)) {
    vStartWidth = std::ceil(vStartWidth - 0.5f) - 0.5f;
    vEndWidth = std::ceil(vEndWidth - 0.5f) - 0.5f;
  }
  Zov_Value vLineWidth = vStartWidth > vEndWidth ? vStartWidth : vEndWidth;
  if (vLineWidth < 1.0f) vStartWidth = vEndWidth = vLineWidth = 1.0f;
  if (vStartWidth < 0.0f) vStartWidth = 0.0f;
  if (vEndWidth < 0.0f) vEndWidth = 0.0f;
  // 3. Caps only from width 3 on; narrower lines get the short end style.
  if (vLineWidth < 3.0f) {
    ulFlags &= ~static_cast<Zov_Flag>(Zelm_LF_ROUND_START | Zelm_LF_ROUND_END);
    ulFlags |= Zelm_LF_WIDE_S;
  }
  const bool bPattern = (ulFlags & Zelm_LF_PATTERN) != 0;
  const bool bThin = vLineWidth <= 1.0f && !bPattern;

  // 5. Pattern record.
  Zelm_Pattern* pkPattern = nullptr;
  Zov_Value vScale = 0.0f, vOffset = 0.0f;
  if (bPattern) {
    Zelm_Screen* pkScreen = pBitmap->GetScreen();
    if (!pkScreen) return;
    Zelm_RenderState& rkState = pkScreen->RenderState;
    pkPattern = static_cast<Zelm_Pattern*>(rkState.GetPtr(Zelm_RenderState::LINEPATTERN));
    if (!pkPattern) return;
    vScale = rkState.GetValue(Zelm_RenderState::I_LINPATFACTOR);
    vOffset = rkState.GetValue(Zelm_RenderState::LINEPATTERNOFFSET);
    if (ulFlags & (Zelm_LF_ADVANCEPATTERN | Zelm_LF_RESCALEPATTERN)) {
      const Zov_Value vLen = Zov_FltLen2(kEnd.x - kStart.x, kEnd.y - kStart.y);
      if (vLen > 0.0f) {
        if (ulFlags & Zelm_LF_RESCALEPATTERN) {
          const Zov_Value vRefLen = rkState.GetValue(Zelm_RenderState::I_LINPATREFLEN);
          if (ulFlags & Zelm_LF_ADVANCEPATTERN) {
            const Zov_Value vNew = vOffset + vScale * vRefLen;
            rkState.Set(Zelm_RenderState::LINEPATTERNOFFSET, vNew);
          }
          if (vLen != vRefLen) vScale = vScale * vRefLen / vLen;
        } else {
          const Zov_Value vNew = vOffset + vLen * vScale;
          rkState.Set(Zelm_RenderState::LINEPATTERNOFFSET, vNew);
        }
      }
    }
  }
  Zelm_Line_patternStyle kPattern{pkPattern,
                                  pkPattern ? pkPattern->GetColors() : nullptr,
                                  nullptr,
                                  0,
                                  0,
                                  Zov_FixFromFloat(vScale),
                                  static_cast<Zov_Fixed>(Zelm_LineSetup::FixFromFloat64(vOffset) & 0xFFFF),
                                  false,
                                  kStart};
  void* pvStyle = bPattern ? &kPattern : nullptr;

  // 6. Unclipped: only when the whole line lies inside the bitmap with room
  // for its corners (at most sqrt((w/2)^2 + (w/4)^2) or sqrt((w/2)^2 + 1)
  // from an end point), the outer filter rows and rounding; anything else is
  // clipped.
  if (ulFlags & Zelm_LF_DO_NOT_CLIP) {
    const Zov_Value vReach = vLineWidth * 0.75f + 4.0f;
    const Zov_Value vW = static_cast<Zov_Value>(pBitmap->GetWidth());
    const Zov_Value vH = static_cast<Zov_Value>(pBitmap->GetHeight());
    const bool bInside = vW <= Zelm_LINE_MAX_COORD && vH <= Zelm_LINE_MAX_COORD &&
                         std::fmin(kStart.x, kEnd.x) - vReach >= 0.0f &&
                         std::fmin(kStart.y, kEnd.y) - vReach >= 0.0f && std::fmax(kStart.x, kEnd.x) + vReach < vW &&
                         std::fmax(kStart.y, kEnd.y) + vReach < vH;
    if (bInside) {
      if (bThin) {
        ThinLineClipped(pBitmap, kStart, kEnd, kColor, ulFlags, pvStyle, 2048.0f, 2048.0f, 0.0f, 0.0f, 0);
      } else {
        WideLineClipped(pBitmap, kStart, kEnd, kColor, vStartWidth, vEndWidth, ulFlags, pvStyle);
        if (ulFlags & Zelm_LF_ROUND_START)
          DrawDot(pBitmap, kStart.x, kStart.y, vStartWidth * 0.5f, kColor, ulFlags & 0xF0000u);
        if (ulFlags & Zelm_LF_ROUND_END)
          DrawDot(pBitmap, kEnd.x, kEnd.y, vEndWidth * 0.5f, kColor, ulFlags & 0xF0000u);
      }
      return;
    }
    ulFlags &= ~static_cast<Zov_Flag>(Zelm_LF_DO_NOT_CLIP);
  }

  // 7. Clip region, widened for wide lines by about 0.7 widths.
  const Zov_UInt uiMaxC = Zelm_LINE_MAX_COORD;
  const Zov_UInt uiClipMinX = pBitmap->GetClipMinX() < uiMaxC ? pBitmap->GetClipMinX() : uiMaxC;
  const Zov_UInt uiClipMinY = pBitmap->GetClipMinY() < uiMaxC ? pBitmap->GetClipMinY() : uiMaxC;
  const Zov_UInt uiClipMaxX = pBitmap->GetClipMaxX() < uiMaxC ? pBitmap->GetClipMaxX() : uiMaxC;
  const Zov_UInt uiClipMaxY = pBitmap->GetClipMaxY() < uiMaxC ? pBitmap->GetClipMaxY() : uiMaxC;
  Zov_Value vXmin = static_cast<Zov_Value>(uiClipMinX), vYmin = static_cast<Zov_Value>(uiClipMinY);
  Zov_Value vXmax = static_cast<Zov_Value>(uiClipMaxX), vYmax = static_cast<Zov_Value>(uiClipMaxY);
  if (!bThin) {
    const Zov_Value vBorder = std::ceil(vLineWidth * 0.708f);
    vXmin -= vBorder;
    vYmin -= vBorder;
    vXmax += vBorder - 1.0f;
    vYmax += vBorder - 1.0f;
  }
  Zelm_Clipper::InitRegionV(vXmin, vYmin, vXmax, vYmax, 0.0001f);

  // 8. Clip; the widths follow the cut where they differ. Thin lines do not
  // depend on their widths and always take the overflow test, which keeps
  // their unguarded loop inside the bitmap.
  Zelm_Vector2 kA = kStart, kB = kEnd;
  Zov_Value vW0 = vStartWidth, vW1 = vEndWidth;
  if (!Zelm_LineSetup::PullIn(kA, kB, vW0, vW1)) return;
  Zov_UInt uiCode;
  if (vStartWidth != vEndWidth && !bThin) {
    Zov_Value vTa = 0.0f, vTb = 1.0f;
    uiCode = Zelm_Clipper::ClipLinePara(kA, kB, vTa, vTb);
    if (uiCode & Zelm_Clipper::CF_CLIPPED) {
      const Zov_Value vBase = vW0, vDeltaWidth = vW1 - vW0;
      if (vTb < 1.0f) vW1 = vBase + vTb * vDeltaWidth;
      if (vTa > 0.0f) vW0 = vBase + vTa * vDeltaWidth;
    }
  } else {
    Zov_Value vMargin = 1.0f, m = 1.0f;
    if (ulFlags & Zelm_LF_HQ_AA) {
      vMargin = 5.0f;
      m = 4.0f;
    } else if (ulFlags & Zelm_LF_ANTIALIAS) {
      vMargin = 3.0f;
      m = 2.0f;
    }
    Zelm_Clipper::SetOverFlowMargin(vMargin);
    uiCode = Zelm_Clipper::ClipLine(kA, kB, true, -m, -m, m, m);
  }
  if (!(uiCode & Zelm_Clipper::CF_VIS)) return;
  if (!std::isfinite(kA.x) || !std::isfinite(kA.y) || !std::isfinite(kB.x) || !std::isfinite(kB.y)) return;

  if (bThin) {
    ThinLineClipped(pBitmap, kA, kB, kColor, ulFlags, pvStyle, static_cast<Zov_Value>(uiClipMaxX),
                    static_cast<Zov_Value>(uiClipMaxY), static_cast<Zov_Value>(uiClipMinX),
                    static_cast<Zov_Value>(uiClipMinY), uiCode);
    return;
  }
  WideLineOnEdge(pBitmap, kA, kB, kColor, vW0, vW1,
                 ulFlags | Zelm_LF_AA_CLIP_END_PART_CORRECTION | Zelm_LF_WIDE_2 | Zelm_LF_WIDE_S, pvStyle);
  // 9. Caps at the unclipped ends; the dots clip themselves.
  if (ulFlags & Zelm_LF_ROUND_START)
    DrawDot(pBitmap, kStart.x, kStart.y, vStartWidth * 0.5f, kColor, ulFlags & 0xF0000u);
  if (ulFlags & Zelm_LF_ROUND_END) DrawDot(pBitmap, kEnd.x, kEnd.y, vEndWidth * 0.5f, kColor, ulFlags & 0xF0000u);
}

template <class P1, class P2, class A1, bool bMustBlendAA>
void Zelm_Linedraw<P1, P2, A1, bMustBlendAA>::WideLineClipped(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart,
                                                              const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                                              Zov_Value vStartWidth, Zov_Value vEndWidth,
                                                              Zov_Flag ulFlags, void* pvStyle) {
  WideLine<false>(pBitmap, kStart, kEnd, kColor, vStartWidth, vEndWidth, ulFlags, pvStyle);
}

template <class P1, class P2, class A1, bool bMustBlendAA>
void Zelm_Linedraw<P1, P2, A1, bMustBlendAA>::WideLineOnEdge(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart,
                                                             const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                                             Zov_Value vStartWidth, Zov_Value vEndWidth,
                                                             Zov_Flag ulFlags, void* pvStyle) {
  WideLine<true>(pBitmap, kStart, kEnd, kColor, vStartWidth, vEndWidth, ulFlags, pvStyle);
}

template <class P1, class P2, class A1, bool bMustBlendAA>
template <bool tpl_bClip>
void Zelm_Linedraw<P1, P2, A1, bMustBlendAA>::WideLine(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart,
                                                       const Zelm_Vector2& kEnd, Zelm_Color kColor,
                                                       Zov_Value vStartWidth, Zov_Value vEndWidth, Zov_Flag ulFlags,
                                                       void* pvStyle) {
  if (!pBitmap || !pBitmap->m_pkData) return;
  // DrawLine hands over end points near the bitmap; farther ones would not
  // fit the 16.16 set-up.
  for (const Zelm_Vector2* pk : {&kStart, &kEnd})
    if (!(std::fabs(pk->x) <= Zelm_LineSetup::kFarBox && std::fabs(pk->y) <= Zelm_LineSetup::kFarBox)) return;
  Zov_Value dx = kEnd.x - kStart.x;
  Zov_Value dy = kEnd.y - kStart.y;
  Zov_Value dw = vEndWidth - vStartWidth;
  if (tpl_bClip) {
    vStartWidth -= 0.5f;
    vEndWidth -= 0.5f;
  }
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dw)) return;
  Zelm_Line_clipRange kXclip = {0, 0}, kYclip = {0, 0};
  if (tpl_bClip) {
    const auto Bound = [](Zov_UInt v) {
      const Zov_UInt uiMax = Zelm_LINE_MAX_COORD;
      return static_cast<Zov_Fixed>((v < uiMax ? v : uiMax) << 16);
    };
    kXclip = {Bound(pBitmap->GetClipMinX()), Bound(pBitmap->GetClipMaxX())};
    kYclip = {Bound(pBitmap->GetClipMinY()), Bound(pBitmap->GetClipMaxY())};
  }
  const bool bXMajor = std::fabs(dy) < std::fabs(dx);
  const Zelm_Vector2* pkS = &kStart;
  Zov_Value vWidth = vStartWidth;
  if ((bXMajor ? dx : dy) < 0.0f) {
    pkS = &kEnd;
    dx = -dx;
    dy = -dy;
    dw = -dw;
    vWidth = vEndWidth;
    if ((ulFlags & Zelm_LF_PATTERN) && pvStyle) static_cast<Zelm_Line_patternStyle*>(pvStyle)->bFlip = true;
  }
  const Zov_Value vStartMaj = bXMajor ? pkS->x : pkS->y, vStartMin = bXMajor ? pkS->y : pkS->x;
  const Zov_Value vDeltaMaj = bXMajor ? dx : dy, vDeltaMin = bXMajor ? dy : dx;
  const bool bAnyAA = (ulFlags & (Zelm_LF_ANTIALIAS | Zelm_LF_HQ_AA)) != 0;
  // The anti-aliased clip loops end the minor range exclusively.
  if (tpl_bClip && bAnyAA) (bXMajor ? kYclip : kXclip).fxMax += 0x10000;

  if ((ulFlags & Zelm_LF_PATTERN) && pvStyle) {
    Zelm_Line_patternStyle* const pkStyle = static_cast<Zelm_Line_patternStyle*>(pvStyle);
    if (ulFlags & Zelm_LF_HQ_AA)
      WideLineDispatch<tpl_bClip, Zelm_Line_patternStyle*, Zelm_VSpanRender_HQAA, Zelm_HSpanRender_HQAA>(
          pBitmap, bXMajor, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, pkStyle, vWidth, dw, ulFlags, kXclip,
          kYclip);
    else if (ulFlags & Zelm_LF_ANTIALIAS)
      WideLineDispatch<tpl_bClip, Zelm_Line_patternStyle*, Zelm_VSpanRender_AA, Zelm_HSpanRender_AA>(
          pBitmap, bXMajor, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, pkStyle, vWidth, dw, ulFlags, kXclip,
          kYclip);
    else
      WideLineDispatch<tpl_bClip, Zelm_Line_patternStyle*, Zelm_VSpanRender, Zelm_HSpanRender>(
          pBitmap, bXMajor, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, pkStyle, vWidth, dw, ulFlags, kXclip,
          kYclip);
    return;
  }
  if (ulFlags & Zelm_LF_PATTERN) return;  // no pattern record: nothing to draw with
  const P1 pxColor = static_cast<P1>(kColor);
  if (ulFlags & Zelm_LF_HQ_AA)
    WideLineDispatch<tpl_bClip, P1, Zelm_VSpanRender_HQAA, Zelm_HSpanRender_HQAA>(
        pBitmap, bXMajor, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, pxColor, vWidth, dw, ulFlags, kXclip, kYclip);
  else if (ulFlags & Zelm_LF_ANTIALIAS)
    WideLineDispatch<tpl_bClip, P1, Zelm_VSpanRender_AA, Zelm_HSpanRender_AA>(
        pBitmap, bXMajor, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, pxColor, vWidth, dw, ulFlags, kXclip, kYclip);
  else
    WideLineDispatch<tpl_bClip, P1, Zelm_VSpanRender, Zelm_HSpanRender>(
        pBitmap, bXMajor, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, pxColor, vWidth, dw, ulFlags, kXclip, kYclip);
}

template <class P1, class P2, class A1, bool bMustBlendAA>
template <bool tpl_bClip, class L1, template <class, class, class, class> class SV,
          template <class, class, class, class> class SH>
void Zelm_Linedraw<P1, P2, A1, bMustBlendAA>::WideLineDispatch(
    Zelm_Bitmap* pBitmap, bool bXMajor, Zov_Value vStartMaj, Zov_Value vStartMin, Zov_Value vDeltaMaj,
    Zov_Value vDeltaMin, const L1& kStyle, Zov_Value vStartWidth, Zov_Value vDeltaWidth, Zov_Flag ulFlags,
    const Zelm_Line_clipRange& kXclip, const Zelm_Line_clipRange& kYclip) {
  typedef Zelm_Linedraw_Octant<L1, SV<P1, P2, L1, A1>> OctV;
  typedef Zelm_Linedraw_Octant<L1, SH<P1, P2, L1, A1>> OctH;
  if (tpl_bClip) {
    if (bXMajor)
      OctV::WideLineOctantClip(pBitmap, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, kStyle, vStartWidth,
                               vDeltaWidth, ulFlags, kXclip, kYclip);
    else
      OctH::WideLineOctantClip(pBitmap, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, kStyle, vStartWidth,
                               vDeltaWidth, ulFlags, kYclip, kXclip);
  } else {
    if (bXMajor)
      OctV::WideLineOctant(pBitmap, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, kStyle, vStartWidth, vDeltaWidth,
                           ulFlags);
    else
      OctH::WideLineOctant(pBitmap, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, kStyle, vStartWidth, vDeltaWidth,
                           ulFlags);
  }
}

// Float set-up of one octant line; false when the line is too short to draw.
template <class L1, class S1>
bool Zelm_Linedraw_Octant<L1, S1>::WideLineSetup(Zov_Value vStartMaj, Zov_Value vStartMin, Zov_Value vDeltaMaj,
                                                 Zov_Value vDeltaMin, Zov_Value vStartWidth, Zov_Value vDeltaWidth,
                                                 octantData& kPos, Zov_Fixed& fxIncMin, Zov_Fixed& fxWidth,
                                                 Zov_Fixed& fxFactor, bool& bShort) {
  Zov_Value w = vStartWidth;
  if (!(w >= 1.0f)) w = 1.0f;
  const Zov_Value vWidthFactor = vDeltaWidth == 0.0f ? 0.0f : vDeltaWidth / w;
  const Zov_Value vLen = Zov_FltLen2(vDeltaMin, vDeltaMaj);
  if (!(vLen > 0.0001f)) return false;
  bShort = w > vLen;
  const Zov_Value vNr = 1.0f / vLen;
  const Zov_Value vIncMin = vDeltaMaj > 0.1f ? vDeltaMin / vDeltaMaj : 0.0f;
  kPos.fxStartMaj = Zov_FixFromFloat(vStartMaj);
  kPos.fxStartMin = Zov_FixFromFloat(vStartMin);
  kPos.fxDeltaMaj = Zov_FixFromFloat(vDeltaMaj);
  kPos.fxDeltaMin = Zov_FixFromFloat(vDeltaMin);
  kPos.fxNormalMaj = Zov_FixFromFloat(vDeltaMaj * vNr);
  kPos.fxNormalMin = Zov_FixFromFloat(vDeltaMin * vNr);
  kPos.fxLen = Zov_FixFromFloat(vLen);
  fxIncMin = Zov_FixFromFloat(vIncMin);
  fxWidth = Zov_FixFromFloat(w);
  fxFactor = Zov_FixFromFloat(vWidthFactor);
  // An end narrower than nothing would fold the line over.
  if (fxFactor < -0x10000) fxFactor = -0x10000;
  return true;
}

template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::WideLineOctant(Zelm_Bitmap* pBitmap, Zov_Value vStartMaj, Zov_Value vStartMin,
                                                  Zov_Value vDeltaMaj, Zov_Value vDeltaMin, const L1& kStyle,
                                                  Zov_Value vStartWidth, Zov_Value vDeltaWidth, Zov_Flag ulFlags) {
  octantData kPos = {};
  Zov_Fixed fxIncMin, fxWidth, fxFactor;
  bool bShort;
  if (!WideLineSetup(vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, vStartWidth, vDeltaWidth, kPos, fxIncMin, fxWidth,
                     fxFactor, bShort))
    return;
  rasterLoop pRaster;
  if constexpr (S1::IS_PATTERN)
    pRaster = &rasterPatternV;
  else
    pRaster = bShort ? &rasterShort : &rasterLongV;
  WideLineInner(pBitmap, kPos, fxIncMin, kStyle, fxWidth, fxFactor, ulFlags, pRaster);
}

template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::WideLineOctantClip(Zelm_Bitmap* pBitmap, Zov_Value vStartMaj,
                                                      Zov_Value vStartMin, Zov_Value vDeltaMaj, Zov_Value vDeltaMin,
                                                      const L1& kStyle, Zov_Value vStartWidth,
                                                      Zov_Value vDeltaWidth, Zov_Flag ulFlags,
                                                      const clipRange& kMajClip, const clipRange& kMinClip) {
  octantData kPos = {};
  Zov_Fixed fxIncMin, fxWidth, fxFactor;
  bool bShort;
  if (!WideLineSetup(vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, vStartWidth, vDeltaWidth, kPos, fxIncMin, fxWidth,
                     fxFactor, bShort))
    return;
  kPos.kMajClip = kMajClip;
  kPos.kMinClip = kMinClip;
  rasterLoop pRaster;
  if constexpr (S1::IS_PATTERN)
    pRaster = &rasterPatternClip;
  else
    pRaster = &rasterShortClip;
  WideLineInner(pBitmap, kPos, fxIncMin, kStyle, fxWidth, fxFactor, ulFlags, pRaster);
}

template <class L1, class S1>
void Zelm_Linedraw_Octant<L1, S1>::WideLineInner(Zelm_Bitmap* pBitmap, octantData& kPos, Zov_Fixed fxIncMin,
                                                 const L1& kStyle, Zov_Fixed fxLineWidth, Zov_Fixed fxWidthFactor,
                                                 Zov_Flag ulFlags, rasterLoop pRaster) {
  const Zov_Fixed f = fxWidthFactor;
  // Half the width laid along the line; its minor part is half the major
  // extent of an end edge (the ends are perpendicular to the line).
  const Zov_Fixed hw = fxLineWidth / 2;
  const Zov_Fixed fxEdgeMaj = Zov_FixMul(hw, kPos.fxNormalMaj);
  const Zov_Fixed fxEdgeMin = Zov_FixMul(hw, kPos.fxNormalMin);
  const Zov_Fixed fxAbsMin = Zov_FixAbs(fxEdgeMin);
  const auto Shift = [](Zov_Fixed v, unsigned n) { return static_cast<int64_t>(Zov_Asr64(v, n)); };

  // Move the ends outward: an eighth or a quarter of the local width, or the
  // end by one pixel.
  if ((ulFlags & Zelm_LF_WIDE_S) && (ulFlags & Zelm_LF_WIDE_2)) {
    kPos.fxStartMaj -= fxEdgeMaj >> 2;
    kPos.fxStartMin -= fxEdgeMin >> 2;
    kPos.fxDeltaMaj += fxEdgeMaj >> 1;
    kPos.fxDeltaMin += fxEdgeMin >> 1;
    kPos.fxLen += fxLineWidth >> 2;
    if (f != 0) {
      kPos.fxDeltaMaj += Zov_LowInt32(Shift(f, 8) * Shift(fxEdgeMaj, 10));
      kPos.fxLen += Zov_LowInt32(Shift(fxLineWidth, 11) * Shift(f, 8));
    }
  } else if (ulFlags & Zelm_LF_WIDE_S) {
    kPos.fxStartMaj -= fxEdgeMaj >> 1;
    kPos.fxStartMin -= fxEdgeMin >> 1;
    kPos.fxDeltaMaj += fxEdgeMaj;
    kPos.fxDeltaMin += fxEdgeMin;
    kPos.fxLen += fxLineWidth >> 1;
    if (f != 0) {
      kPos.fxDeltaMaj += Zov_LowInt32(Shift(f, 8) * Shift(fxEdgeMaj, 9));
      kPos.fxLen += Zov_LowInt32(Shift(fxLineWidth, 10) * Shift(f, 8));
    }
  } else {
    kPos.fxDeltaMaj += kPos.fxNormalMaj;
    kPos.fxDeltaMin += kPos.fxNormalMin;
  }
  const Zov_Fixed fxEndMajPoint = kPos.fxStartMaj + kPos.fxDeltaMaj;

  rasterData kData;
  kData.fxSpan = Zov_FixMulQ(fxEdgeMin, fxIncMin) + fxEdgeMaj;
  // The half span grows linearly over the major length (never divided by a
  // length that the moved ends brought to nothing).
  kData.fxSpanInc = (f == 0 || kPos.fxDeltaMaj <= 0) ? 0 : Zov_FixDiv(Zov_FixMul(f, kData.fxSpan), kPos.fxDeltaMaj);
  const Zov_Fixed fxOutMaj = kPos.fxStartMaj - fxAbsMin;
  const Zov_Fixed fxOutMin = kPos.fxStartMin - Zov_FixMulQ(fxAbsMin, fxIncMin);
  kData.fxPosMaj = static_cast<Zov_Fixed>(static_cast<Zov_UInt>(fxOutMaj + 0x7FFF) & 0xFFFF0000u);
  const Zov_Fixed fxOffsetMaj = kData.fxPosMaj - fxOutMaj;
  const Zov_Fixed fxEndHalf = fxAbsMin + (f != 0 ? Zov_FixMul(f, fxAbsMin) : 0);
  kData.fxIncMin = fxIncMin;
  kData.fxMid1Maj =
      static_cast<Zov_Fixed>(static_cast<Zov_UInt>(kPos.fxStartMaj + fxAbsMin) & 0xFFFF0000u) + 0x10000;
  kData.fxMid2Maj = static_cast<Zov_Fixed>(static_cast<Zov_UInt>(fxEndMajPoint - fxEndHalf) & 0xFFFF0000u);
  kData.fxEndMaj = fxEndMajPoint + fxEndHalf;
  kData.fxPosMin = fxOutMin + Zov_FixMul(fxIncMin, fxOffsetMaj);
  if (!(ulFlags & Zelm_LF_HQ_AA)) kData.fxPosMin += 0x8000;
  if ((ulFlags & Zelm_LF_HQ_AA) && (ulFlags & Zelm_LF_AA_CLIP_END_PART_CORRECTION)) kData.fxPosMin += 0x8000;
  pRaster(pBitmap, kStyle, kData, kPos, ulFlags);
}

#endif
