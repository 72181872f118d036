// The RGB565 bitmap's calls into the optimised loop table (firmware build).
#include "neonloops_rgb565.h"

#ifdef ONDRIVEL_FIRMWARE

#include <cstdint>
#include <cstring>

#include "Zelm_Bitmap.h"
#include "Zelm_StretchBlitParam.h"
#include "neonloops.h"

namespace {

// Gives the address of pixel (uiX, uiY) as row uiY times the pitch plus uiX times uiBytes,
// computed in size_t. For example x 3, y 2, pitch 640 and 2 bytes give byte 1286. Coordinates are
// taken as given, so callers pass rectangles already held inside the bitmap.
uint8_t* At(const Zelm_Bitmap* pk, Zov_UInt uiX, Zov_UInt uiY, Zov_UInt uiBytes) {
  return static_cast<uint8_t*>(pk->m_pkData) + static_cast<size_t>(uiY) * pk->m_uiPitch +
         static_cast<size_t>(uiX) * uiBytes;
}

// Rows of whole pixels: a loop reading uiBytes a pixel over the bitmap's
// width stays inside each row.
bool Readable(const Zelm_Bitmap* pk, Zov_UInt uiBytes) {
  // The product is taken in 64 bits so a large width cannot wrap below the pitch. For example
  // width 320 at 2 bytes needs 640, which passes with pitch 640 and is refused with pitch 600.
  return pk && pk->m_pkData && static_cast<uint64_t>(pk->m_uiWidth) * uiBytes <= pk->m_uiPitch;
}

// The clip rectangle held to the bitmap's pixels; false when empty.
bool ClipRect(const Zelm_Bitmap* pk, Zov_UInt& ruiMinX, Zov_UInt& ruiMinY, Zov_UInt& ruiMaxX, Zov_UInt& ruiMaxY) {
  // Must come first: with a zero size, m_uiWidth - 1 below would wrap to the largest unsigned
  // value and clamp nothing.
  if (pk->m_uiWidth == 0 || pk->m_uiHeight == 0) return false;
  ruiMinX = pk->GetClipMinX();
  ruiMinY = pk->GetClipMinY();
  ruiMaxX = pk->GetClipMaxX();
  ruiMaxY = pk->GetClipMaxY();
  // Only the maxima are clamped. A minimum past the clamped maximum (clip min x 120 on a 100-pixel
  // bitmap, max becoming 99) is caught by the comparison below.
  if (ruiMaxX > pk->m_uiWidth - 1) ruiMaxX = pk->m_uiWidth - 1;
  if (ruiMaxY > pk->m_uiHeight - 1) ruiMaxY = pk->m_uiHeight - 1;
  return ruiMinX <= ruiMaxX && ruiMinY <= ruiMaxY;
}

}  // namespace

// Each case checks its table entry and returns false while it is null, so the template loop runs;
// otherwise it calls the entry with the destination address, both pitches and the size, and
// returns true. Source addresses use the source's bytes a pixel: 2 for RGB565, 4 for ARGB32, 1 for
// A8.
bool neonloops_rgb565_blit(Zelm_Bitmap* pkDest, NeonRGB565Loop eLoop, const NeonRGB565Blit& rk) {
  // Computed before the switch for every case. The signed destination coordinates are cast to
  // unsigned, so they must already be non-negative.
  void* d = At(pkDest, static_cast<Zov_UInt>(rk.iDstX), static_cast<Zov_UInt>(rk.iDstY), 2);
  const Zov_UInt uiDP = pkDest->m_uiPitch, w = rk.uiWidth, h = rk.uiHeight;
  // Only the blit cases dereference it; the two fills never read the source.
  const Zelm_Bitmap* pkS = rk.pkSource;
  switch (eLoop) {
    case NEON565_FILL:
      if (!neonloops_fill_rgb565) return false;
      neonloops_fill_rgb565(d, uiDP, rk.uiColor, w, h);
      return true;
    case NEON565_FILL_AG:
      if (!neonloops_fill_rgb565_ag) return false;
      neonloops_fill_rgb565_ag(d, uiDP, rk.uiColor, w, h, rk.ubAlpha);
      return true;
    case NEON565_BLIT_RGB565:
      if (!neonloops_blit_rgb565_rgb565) return false;
      neonloops_blit_rgb565_rgb565(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 2), uiDP, pkS->m_uiPitch, w, h);
      return true;
    case NEON565_BLIT_RGB565_AG:
      if (!neonloops_blit_rgb565_rgb565_ag) return false;
      neonloops_blit_rgb565_rgb565_ag(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 2), uiDP, pkS->m_uiPitch, w, h, rk.ubAlpha);
      return true;
    case NEON565_BLIT_ARGB32:
      if (!neonloops_blit_rgb565_argb32) return false;
      neonloops_blit_rgb565_argb32(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 4), uiDP, pkS->m_uiPitch, w, h);
      return true;
    case NEON565_BLIT_ARGB32_AG:
      if (!neonloops_blit_rgb565_argb32_ag) return false;
      neonloops_blit_rgb565_argb32_ag(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 4), uiDP, pkS->m_uiPitch, w, h, rk.ubAlpha);
      return true;
    case NEON565_BLIT_RGB565_A8:
      if (!neonloops_blit_rgb565_rgb565a8_as) return false;
      // The A8 alpha bitmap is addressed at the same source coordinates as the colour source, one
      // byte a pixel, stepping by its own pitch.
      neonloops_blit_rgb565_rgb565a8_as(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 2), At(rk.pkAlpha, rk.uiSrcX, rk.uiSrcY, 1),
                                        uiDP, pkS->m_uiPitch, rk.pkAlpha->m_uiPitch, w, h);
      return true;
    case NEON565_BLIT_RGB565_A8_AG:
      if (!neonloops_blit_rgb565_rgb565a8_as_ag) return false;
      neonloops_blit_rgb565_rgb565a8_as_ag(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 2), At(rk.pkAlpha, rk.uiSrcX, rk.uiSrcY, 1),
                                           uiDP, pkS->m_uiPitch, rk.pkAlpha->m_uiPitch, w, h, rk.ubAlpha);
      return true;
    case NEON565_BLIT_ARGB32_AS:
      if (!neonloops_blit_rgb565_argb32_as) return false;
      neonloops_blit_rgb565_argb32_as(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 4), uiDP, pkS->m_uiPitch, w, h);
      return true;
    case NEON565_BLIT_ARGB32_AS_AG:
      if (!neonloops_blit_rgb565_argb32_as_ag) return false;
      neonloops_blit_rgb565_argb32_as_ag(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 4), uiDP, pkS->m_uiPitch, w, h, rk.ubAlpha);
      return true;
    case NEON565_BLITCOLOR_A8:
      if (!neonloops_blitcolor_rgb565_a8) return false;
      // Here pkSource is the A8 coverage bitmap, read one byte a pixel, and uiColor is the drawn
      // RGB565 pixel.
      neonloops_blitcolor_rgb565_a8(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 1), uiDP, pkS->m_uiPitch, rk.uiColor, w, h);
      return true;
    case NEON565_BLITCOLOR_A8_AG:
      if (!neonloops_blitcolor_rgb565_a8_ag) return false;
      neonloops_blitcolor_rgb565_a8_ag(d, At(pkS, rk.uiSrcX, rk.uiSrcY, 1), uiDP, pkS->m_uiPitch, rk.uiColor, w, h,
                                       rk.ubAlpha);
      return true;
  }
  // An enum value with no case declines, which leaves the work to the template loop.
  return false;
}

// Runs in two phases. The switch only asks whether the table entry exists, and returns false
// without side effects if not. After that every refusal returns true and draws nothing, so the
// template loop does not run a second time.
bool neonloops_rgb565_stretch(Zelm_Bitmap* pkDest, NeonRGB565StretchLoop eLoop, const NeonRGB565Stretch& rk) {
  const bool bBilinear = (rk.ulFlags & Zelm_Bitmap::BLIT_BILINEAR) != 0;
  // The table entry first: without a filled table the template loop runs.
  bool bHaveLoop = false;
  switch (eLoop) {
    case NEON565S_FILL:
      // Fills need only the fill entries, whatever the bilinear flag.
      bHaveLoop = neonloops_fill_rgb565 != nullptr;
      break;
    case NEON565S_FILL_AG:
      bHaveLoop = neonloops_fill_rgb565_ag != nullptr;
      break;
    case NEON565S_RGB565:
      bHaveLoop = bBilinear ? neonloops_stretchblit_bilinear_rgb565_rgb565 != nullptr
                            : neonloops_stretchblit_nearest_rgb565_rgb565 != nullptr;
      break;
    case NEON565S_RGB565_AG:
      bHaveLoop = bBilinear ? neonloops_stretchblit_bilinear_rgb565_rgb565_ag != nullptr
                            : neonloops_stretchblit_nearest_rgb565_rgb565_ag != nullptr;
      break;
    case NEON565S_ARGB32_AS_AG:
      bHaveLoop = bBilinear ? neonloops_stretchblit_bilinear_rgb565_argb32_as_ag != nullptr
                            : neonloops_stretchblit_nearest_rgb565_argb32_as_ag != nullptr;
      break;
    case NEON565S_RGB565_A8_AS_AG:
      bHaveLoop = bBilinear ? neonloops_stretchblit_bilinear_rgb565_rgb565a8_as_ag != nullptr
                            : neonloops_stretchblit_nearest_rgb565_rgb565a8_as_ag != nullptr;
      break;
    case NEON565S_COLOR_A8_AG:
      bHaveLoop = bBilinear ? neonloops_stretchblitcolor_bilinear_rgb565_a8_ag != nullptr
                            : neonloops_stretchblitcolor_nearest_rgb565_a8_ag != nullptr;
      break;
  }
  if (!bHaveLoop) return false;

  // From here on the call is the table's: whatever is refused draws nothing,
  // as it would on the template path.
  const Zov_UInt uiSrcBytes = eLoop == NEON565S_ARGB32_AS_AG ? 4 : eLoop == NEON565S_COLOR_A8_AG ? 1 : 2;
  // A null destination, or a source whose rows are narrower than its width, is taken and drawn
  // over nowhere.
  if (!pkDest->m_pkData || !Readable(rk.pkSource, uiSrcBytes)) return true;
  // Only the A8 map case hands an alpha bitmap to the geometry check; every other case passes
  // null.
  const Zelm_Bitmap* pkMap = eLoop == NEON565S_RGB565_A8_AS_AG ? rk.pkAlpha : nullptr;
  if (eLoop == NEON565S_RGB565_A8_AS_AG && !Readable(pkMap, 1)) return true;
  // The geometry check of the template loops: no zero size, nothing beyond
  // 16.16, the source rectangle inside the source (and alpha) bitmap, the
  // destination rectangle meeting the clip rectangle.
  Zov_Fixed fxSL, fxST, fxSR, fxSB, fxDL, fxDT, fxDR, fxDB, fxDX, fxDY;
  Zov_Int iW, iH;
  // Only the verdict is used; the fixed-point edges, steps and sizes it returns are not read here,
  // because the clip entries derive their own.
  if (!Zelm_StretchBlitParam::CalcParams(rk.pkSource, pkMap, pkDest, rk.uiSrcWidth, rk.uiSrcHeight,
                                         static_cast<Zov_Int>(rk.uiSrcX), static_cast<Zov_Int>(rk.uiSrcY),
                                         rk.uiDstWidth, rk.uiDstHeight, rk.iDstX, rk.iDstY, rk.ulFlags, fxSL, fxST,
                                         fxSR, fxSB, fxDL, fxDT, fxDR, fxDB, fxDX, fxDY, iW, iH))
    return true;
  Zov_UInt uiMinX, uiMinY, uiMaxX, uiMaxY;
  // The clip rectangle held to the bitmap; an empty one draws nothing.
  if (!ClipRect(pkDest, uiMinX, uiMinY, uiMaxX, uiMaxY)) return true;
  const Zov_UInt uiDP = pkDest->m_uiPitch;

  if (eLoop == NEON565S_FILL || eLoop == NEON565S_FILL_AG) {
    // One source pixel stretched: the visible part of the destination
    // rectangle becomes (or is blended toward) that pixel.
    const int64_t lX0 = rk.iDstX < static_cast<int64_t>(uiMinX) ? uiMinX : rk.iDstX;
    const int64_t lY0 = rk.iDstY < static_cast<int64_t>(uiMinY) ? uiMinY : rk.iDstY;
    int64_t lX1 = static_cast<int64_t>(rk.iDstX) + rk.uiDstWidth - 1,
            lY1 = static_cast<int64_t>(rk.iDstY) + rk.uiDstHeight - 1;
    if (lX1 > uiMaxX) lX1 = uiMaxX;
    if (lY1 > uiMaxY) lY1 = uiMaxY;
    // For example iDstX -5, width 20 and clip x 0..99 give columns 0..14, so w is 15. The 64-bit
    // sums keep iDstX plus the width from overflowing.
    if (lX1 < lX0 || lY1 < lY0) return true;
    uint16_t usPixel;
    // Copied byte-wise because the source pixel need not be 2-byte aligned. The fill colour is
    // this pixel, not rk.uiColor.
    std::memcpy(&usPixel, At(rk.pkSource, rk.uiSrcX, rk.uiSrcY, 2), 2);
    void* d = At(pkDest, static_cast<Zov_UInt>(lX0), static_cast<Zov_UInt>(lY0), 2);
    const Zov_UInt w = static_cast<Zov_UInt>(lX1 - lX0 + 1), h = static_cast<Zov_UInt>(lY1 - lY0 + 1);
    if (eLoop == NEON565S_FILL)
      neonloops_fill_rgb565(d, uiDP, usPixel, w, h);
    else
      neonloops_fill_rgb565_ag(d, uiDP, usPixel, w, h, rk.ubAlpha);
    return true;
  }

  // The frame every stretch clip entry takes: the clip rectangle's top-left
  // pixel, positions relative to it and the clip rectangle's size.
  void* d = At(pkDest, uiMinX, uiMinY, 2);
  // The source buffer start, not the source origin: the clip entries add usSX and usSY into their
  // 16.16 start position.
  const void* s = rk.pkSource->m_pkData;
  const Zov_UInt uiSP = rk.pkSource->m_uiPitch;
  // May be negative. For example iDstX 10 with clip min x 30 gives -20, and the clip entry cuts 20
  // columns and advances the start by 20 times the source/destination ratio.
  const Zov_Int iX = rk.iDstX - static_cast<Zov_Int>(uiMinX), iY = rk.iDstY - static_cast<Zov_Int>(uiMinY);
  // The clip entries take 16-bit origins and refuse a source rectangle whose end passes 0xFFFF.
  const uint16_t usSX = static_cast<uint16_t>(rk.uiSrcX), usSY = static_cast<uint16_t>(rk.uiSrcY);
  // Inclusive bounds: clip x 30..129 gives a width of 100.
  const Zov_UInt uiCW = uiMaxX - uiMinX + 1, uiCH = uiMaxY - uiMinY + 1;
  const Zov_UInt sw = rk.uiSrcWidth, sh = rk.uiSrcHeight, dw = rk.uiDstWidth, dh = rk.uiDstHeight;
  switch (eLoop) {
    case NEON565S_RGB565:
      (bBilinear ? neonloops_stretchblit_bilinear_rgb565_rgb565_clip
                 : neonloops_stretchblit_nearest_rgb565_rgb565_clip)(d, s, uiDP, uiSP, iX, iY, dw, dh, sw, sh, usSX,
                                                                     usSY, uiCW, uiCH);
      break;
    case NEON565S_RGB565_AG:
      (bBilinear ? neonloops_stretchblit_bilinear_rgb565_rgb565_ag_clip
                 : neonloops_stretchblit_nearest_rgb565_rgb565_ag_clip)(d, s, uiDP, uiSP, iX, iY, dw, dh, sw, sh, usSX,
                                                                        usSY, uiCW, uiCH, rk.ubAlpha);
      break;
    case NEON565S_ARGB32_AS_AG:
      (bBilinear ? neonloops_stretchblit_bilinear_rgb565_argb32_as_ag_clip
                 : neonloops_stretchblit_nearest_rgb565_argb32_as_ag_clip)(d, s, uiDP, uiSP, iX, iY, dw, dh, sw, sh,
                                                                           usSX, usSY, uiCW, uiCH, rk.ubAlpha);
      break;
    case NEON565S_RGB565_A8_AS_AG:
      (bBilinear ? neonloops_stretchblit_bilinear_rgb565_rgb565a8_as_ag_clip
                 : neonloops_stretchblit_nearest_rgb565_rgb565a8_as_ag_clip)(d, s, pkMap->m_pkData, uiDP, uiSP,
                                                                             pkMap->m_uiPitch, iX, iY, dw, dh, sw, sh,
                                                                             usSX, usSY, uiCW, uiCH, rk.ubAlpha);
      break;
    case NEON565S_COLOR_A8_AG:
      (bBilinear ? neonloops_stretchblitcolor_bilinear_rgb565_a8_ag_clip
                 : neonloops_stretchblitcolor_nearest_rgb565_a8_ag_clip)(
          d, s, uiDP, uiSP, iX, iY, dw, dh, sw, sh, usSX, usSY, uiCW, uiCH, rk.uiColor & 0xFFFF, rk.ubAlpha);
      break;
    // Reached by no fill case, since both fills returned above.
    default:
      break;
  }
  // True even when a clip entry refused the geometry: the table took the call.
  return true;
}

#endif  // ONDRIVEL_FIRMWARE
