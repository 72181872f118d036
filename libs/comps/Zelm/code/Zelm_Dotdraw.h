// Filled dots of the line family: up to four gamma-corrected pixels for radii
// up to 1, otherwise a disc whose coverage is a quadratic distance function
// stepped by forward differences (two additions a pixel, no division). Also
// the round caps of wide lines. Always clipped to the bitmap's clip rectangle.
//
// Weighted pixels go through the format's source-alpha blend. Fully covered
// pixels of an anti-aliased dot are stored, unless tpl_bMustBlendAA asks for
// the blend at full weight: in formats with alpha that lays a translucent
// colour over the pixel instead of replacing the pixel's alpha.
#ifndef ZELM_DOTDRAW_H
#define ZELM_DOTDRAW_H

#include <cmath>
#include <cstdint>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_PolygonBuffers.h"
#include "Zov_Math.h"
#include "Zov_Types.h"

// Dots beyond these bounds are far outside any bitmap, or too large for the
// 16.16 coverage arithmetic; they draw nothing.
enum { Zelm_DOT_MAX_COORD = 1 << 20, Zelm_DOT_MAX_RADIUS = 4096 };

template <class P1, class P2, class A1, bool tpl_bMustBlendAA>
void Zelm_DrawDot(Zelm_Bitmap* pkDest, Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius,
                  Zelm_Color kColor, Zov_Flag uiFlag) {
  if (!pkDest || !pkDest->m_pkData) return;
  if (!std::isfinite(vCenterX) || !std::isfinite(vCenterY) || !std::isfinite(vRadius) || vRadius < 0.0f) return;
  if (std::fabs(vCenterX) > Zelm_DOT_MAX_COORD || std::fabs(vCenterY) > Zelm_DOT_MAX_COORD) return;
  if (vRadius > Zelm_DOT_MAX_RADIUS) return;

  const Zov_Int iClipMinX = static_cast<Zov_Int>(pkDest->GetClipMinX());
  const Zov_Int iClipMinY = static_cast<Zov_Int>(pkDest->GetClipMinY());
  const Zov_Int iClipMaxX = static_cast<Zov_Int>(pkDest->GetClipMaxX());
  const Zov_Int iClipMaxY = static_cast<Zov_Int>(pkDest->GetClipMaxY());
  const P1 c = static_cast<P1>(kColor);
  const bool bAA = (uiFlag & Zelm_Bitmap::DOT_ANTIALIAS) != 0;

  auto Mix = [&](Zov_Int x, Zov_Int y, Zov_UInt uiAlpha) {
    P2 p;
    A1::GetOffset(pkDest, x, y, p);
    A1::BlendPixelSrcAlpha(p, c, static_cast<Zov_UByte>(uiAlpha));
  };
  // A fully covered pixel of an anti-aliased dot.
  auto Full = [&](P2 p) {
    if (tpl_bMustBlendAA)
      A1::BlendPixelSrcAlpha(p, c, 255);
    else
      A1::PutPixel(p, c);
  };

  if (vRadius <= 1.0f) {
    const Zov_Int iPosX = static_cast<Zov_Int>(vCenterX);
    const Zov_Int iPosY = static_cast<Zov_Int>(vCenterY);
    if (iPosX < iClipMinX || iPosX > iClipMaxX || iPosY < iClipMinY || iPosY > iClipMaxY) return;
    if (!bAA) {
      P2 p;
      A1::GetOffset(pkDest, iPosX, iPosY, p);
      A1::PutPixel(p, c);
      return;
    }
    const Zov_UInt a = (static_cast<Zov_UInt>(Zov_FixFromFloat(vCenterX)) >> 8) & 255u;
    const Zov_UInt b = (static_cast<Zov_UInt>(Zov_FixFromFloat(vCenterY)) >> 8) & 255u;
    const Zov_UByte* g = g_Zelm_ubGammaRamp;
    const bool bRight = iPosX + 1 <= iClipMaxX;
    const bool bBelow = iPosY + 1 <= iClipMaxY;
    if (a == 0 && b == 0) {
      P2 p;
      A1::GetOffset(pkDest, iPosX, iPosY, p);
      Full(p);
    } else if (b == 0) {
      Mix(iPosX, iPosY, g[255 - a]);
      if (bRight) Mix(iPosX + 1, iPosY, g[a]);
    } else if (a == 0) {
      Mix(iPosX, iPosY, g[255 - b]);
      if (bBelow) Mix(iPosX, iPosY + 1, g[b]);
    } else {
      Mix(iPosX, iPosY, g[(((255 - a) * (255 - b)) >> 8) & 255]);
      if (!bRight) return;
      Mix(iPosX + 1, iPosY, g[((a * (255 - b)) >> 8) & 255]);
      if (!bBelow) return;
      Mix(iPosX + 1, iPosY + 1, g[((a * b) >> 8) & 255]);
      Mix(iPosX, iPosY + 1, g[((b * (255 - a)) >> 8) & 255]);
    }
    return;
  }

  // Disc. R is the radius at which the coverage reaches 0 (or one half
  // without anti-aliasing).
  Zov_Flag uiFlags = uiFlag;
  Zov_Value R;
  if (uiFlags & Zelm_Bitmap::DOT_HQAA) {
    if (vRadius < 6.0f) {
      R = vRadius + 0.25f;
      uiFlags &= ~static_cast<Zov_Flag>(Zelm_Bitmap::DOT_HQAA);
    } else {
      R = vRadius + 0.5f;
    }
  } else if (!bAA) {
    R = vRadius + 0.5f;
    if (R < 1.5f) R = 1.5f;
  } else {
    R = vRadius + 0.25f;
  }

  const Zov_Int iRadius = static_cast<Zov_Int>(std::ceil(R));
  Zov_Int iWidth = 2 * iRadius + 1, iHeight = iWidth;
  const Zov_Value vMinX = vCenterX - R, vMinY = vCenterY - R;
  Zov_Int iMinX = static_cast<Zov_Int>(vMinX), iMinY = static_cast<Zov_Int>(vMinY);
  Zov_Int iXOffset = 0, iYOffset = 0;
  if (iMinX < iClipMinX) {
    iXOffset = iClipMinX - iMinX;
    iWidth -= iXOffset;
    iMinX = iClipMinX;
  }
  if (iMinX + iWidth > iClipMaxX) iWidth = iClipMaxX - iMinX + 1;
  if (iMinY < iClipMinY) {
    iYOffset = iClipMinY - iMinY;
    iHeight -= iYOffset;
    iMinY = iClipMinY;
  }
  if (iMinY + iHeight > iClipMaxY) iHeight = iClipMaxY - iMinY + 1;
  if (iWidth <= 0 || iHeight <= 0) return;

  // Start values of value(X, Y) = (R^2 - (X - cx)^2 - (Y - cy)^2) / (2R):
  // first value, first step and second difference along x and y.
  const Zov_Value vXf = (vMinX - static_cast<Zov_Value>(static_cast<Zov_Int>(vMinX))) * 0.5f;
  const Zov_Value vYf = (vMinY - static_cast<Zov_Value>(static_cast<Zov_Int>(vMinY))) * 0.5f;
  const Zov_Value vIR = 1.0f / (2.0f * R);
  int64_t fxLx1 = 2 * static_cast<int64_t>(Zov_FixFromFloat(-2.0f * vIR * vXf * vXf - vXf)) -
                  Zov_FixFromFloat(R) / 2;
  int64_t fxLy1 = 2 * static_cast<int64_t>(Zov_FixFromFloat(-2.0f * vIR * vYf * vYf - vYf));
  int64_t fxLx2 = Zov_FixFromFloat(1.0f - vIR * (1.0f - 4.0f * vXf));
  int64_t fxLy2 = Zov_FixFromFloat(1.0f - vIR * (1.0f - 4.0f * vYf));
  int64_t fxL3 = 2 * static_cast<int64_t>(Zov_FixFromFloat(-vIR));

  // Columns and rows cut away by the clip rectangle.
  fxLx1 += fxL3 * iXOffset * (iXOffset - 1) / 2 + fxLx2 * iXOffset;
  fxLx2 += fxL3 * iXOffset;
  fxLy1 += fxL3 * iYOffset * (iYOffset - 1) / 2 + fxLy2 * iYOffset;
  fxLy2 += fxL3 * iYOffset;

  // Large soft discs: a rim two pixels wide.
  if (bAA && (uiFlags & Zelm_Bitmap::DOT_HQAA)) {
    fxLx1 = Zov_Asr64(fxLx1, 1);
    fxLx2 = Zov_Asr64(fxLx2, 1);
    fxLy1 = Zov_Asr64(fxLy1, 1);
    fxLy2 = Zov_Asr64(fxLy2, 1);
    fxL3 = Zov_Asr64(fxL3, 1);
  }

  const int64_t fxFull = bAA ? 0x10000 : 0x8001;
  for (Zov_Int iRow = 0; iRow < iHeight; ++iRow) {
    P2 pRow;
    A1::GetOffset(pkDest, iMinX, iMinY + iRow, pRow);
    int64_t v = fxLx1 + fxLy1;
    int64_t s = fxLx2;
    bool bRun = false;
    for (Zov_Int i = 0; i < iWidth; ++i) {
      P2 p = pRow + i;
      if (v >= fxFull) {
        const Zov_Int n = iWidth - 2 * i - iXOffset - 3;
        if (!bRun && n > 1) {
          // The inside of the row, written without evaluation.
          if (bAA && tpl_bMustBlendAA) {
            for (Zov_Int k = 0; k < n; ++k, ++p) A1::BlendPixelSrcAlpha(p, c, 255);
          } else {
            A1::PutSpan(p, c, n);
          }
          v += fxL3 * n * (n - 1) / 2 + s * n;
          s += fxL3 * n;
          i += n - 1;
          bRun = true;
          continue;
        }
        if (bAA)
          Full(p);
        else
          A1::PutPixel(p, c);
      } else if (bAA) {
        if (v > 0)
          A1::BlendPixelSrcAlpha(p, c, static_cast<Zov_UByte>((v >> 8) & 255));
        else if (bRun)
          break;
      }
      v += s;
      s += fxL3;
    }
    fxLy1 += fxLy2;
    fxLy2 += fxL3;
  }
}

#endif
