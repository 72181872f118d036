// The unscaled blits and the rectangle fill of the A8 bitmap: each picks, by
// the source's (and the alpha bitmap's) format, the flags and the global
// alpha, the instance of the shared blit loops (Zelm_Blit.h) that draws it
// into this format's bytes; colours become their grey (r + 2g + b) / 4.
// Every bitmap a loop reads is checked against its memory first and read in
// its own format only: a mask or coverage bitmap of a format the operation
// does not read draws nothing.
//
// The firmware's loop table takes the plain byte copy and the copying fill,
// where it stores exactly what the template loops store; the blends stay on
// the template loops, the reference.
#include "Zelm_BitmapA8.h"
#include "Zelm_BitmapARGB4444_Policies.h"
#include "Zelm_Blit.h"
#ifdef ONDRIVEL_FIRMWARE
#include "neonloops.h"
#endif

namespace {

using namespace ZelmSmallFormat;

// RGB565 read through the 32-bit colour its policy gives (a grey pixel gets
// green's value on all three channels): the opaque alpha blit's conversion.
class A565AsColour : public A565 {
 public:
  static inline Zov_UInt RedFromPixel(Zov_UInt p) { return static_cast<Zov_UByte>(ColorARGB32FromPixel(p) >> 16); }
  static inline Zov_UInt GreenFromPixel(Zov_UInt p) { return static_cast<Zov_UByte>(ColorARGB32FromPixel(p) >> 8); }
  static inline Zov_UInt BlueFromPixel(Zov_UInt p) { return ColorARGB32FromPixel(p) & 0xFFu; }
};

// Whether the loop table may take a call into pkDest (firmware build,
// OPTIMIZED_BLIT selects it, no colour key).
bool TableAllowed(const Zelm_Bitmap* pkDest, Zov_Flag ulFlags) {
#ifdef ONDRIVEL_FIRMWARE
  return ZelmBitmap32_TableAllowed(pkDest, ulFlags);
#else
  (void)pkDest, (void)ulFlags;
  return false;
#endif
}

// Byte rows copied by the loop table; false when it cannot take the call
// (no table, or a bitmap copied onto itself, which only the template copy
// orders safely).
bool TableCopy(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
               Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY) {
#ifdef ONDRIVEL_FIRMWARE
  if (!neonloops_blit_a8_a8 || pkSource->m_pkData == pkDest->m_pkData) return false;
  Zelm_OffsetA8 pS, pD;
  AA8::GetOffset(pkSource, static_cast<Zov_Int>(uiSrcX), static_cast<Zov_Int>(uiSrcY), pS);
  AA8::GetOffset(pkDest, iDstX, iDstY, pD);
  neonloops_blit_a8_a8(pD, pS, pkDest->m_uiPitch, pkSource->m_uiPitch, uiWidth, uiHeight);
  return true;
#else
  (void)pkDest, (void)pkSource, (void)uiWidth, (void)uiHeight, (void)uiSrcX, (void)uiSrcY, (void)iDstX, (void)iDstY;
  return false;
#endif
}

// One byte stored into every pixel of a rectangle by the loop table.
bool TableFill(Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX, Zov_Int iY, Zov_UInt uiValue) {
#ifdef ONDRIVEL_FIRMWARE
  if (!neonloops_fill_a8) return false;
  Zelm_OffsetA8 pD;
  AA8::GetOffset(pkDest, iX, iY, pD);
  neonloops_fill_a8(pD, pkDest->m_uiPitch, uiValue, uiWidth, uiHeight);
  return true;
#else
  (void)pkDest, (void)uiWidth, (void)uiHeight, (void)iX, (void)iY, (void)uiValue;
  return false;
#endif
}

// Prepares a blit from a mask-like source (coverage or glyph bytes), which
// this format reads as A8 only.
bool PrepareMaskBlit(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkAlpha, Zov_Flag ulFlags, Zov_UInt& ruiWidth,
                     Zov_UInt& ruiHeight, Zov_UInt& ruiSrcX, Zov_UInt& ruiSrcY, Zov_Int& riDstX, Zov_Int& riDstY) {
  return pkAlpha && pkAlpha->m_uiType == Zelm::BM_ALPHA8 &&
         ZelmBitmap32_PrepareBlit(pkDest, pkAlpha, 1, ulFlags, ruiWidth, ruiHeight, ruiSrcX, ruiSrcY, riDstX, riDstY,
                                  1);
}

}  // namespace

void Zelm_BitmapA8::Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                         Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  // ARGB4444 and run-length sources have no loop into this format.
  if (uiType != Zelm::BM_RGB32 && uiType != Zelm::BM_ARGB32 && uiType != Zelm::BM_ALPHA8 && uiType != Zelm::BM_RGB565)
    return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, ZelmBitmap32_SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX,
                                uiSrcY, iDstX, iDstY, 1))
    return;
#define ZELM_ARGS pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey
  switch (uiType) {
    case Zelm::BM_ALPHA8:
      if (ubAlpha == 255 && (ulFlags & ~static_cast<Zov_Flag>(BLIT_NOCLIP)) == 0) {
        if (!pkSource->HasAlpha() && TableAllowed(this, ulFlags) &&
            TableCopy(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
          return;
        BlitFrom<AA8, AA8>::Blit_Cpy(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
      } else {
        // A key beyond a byte matches no pixel.
        if (cColorKey > 0xFFu) ulFlags &= ~static_cast<Zov_Flag>(BLIT_COLORKEY);
        BlitFrom<AA8, AA8>::Blit_Int(ZELM_ARGS);
      }
      break;
    case Zelm::BM_RGB32:
      BlitFrom<A_RGB32, AA8>::Blit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      BlitFrom<A32, AA8>::Blit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_RGB565:
      BlitFrom<A565, AA8>::Blit_RGB(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapA8::BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                              Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                              Zov_UByte ubAlpha) {
  if (!pkSource) return;
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiType = pkSource->m_uiType, uiMask = pkAlpha->m_uiType;
  if (uiType != Zelm::BM_RGB32 && uiType != Zelm::BM_ARGB32 && uiType != Zelm::BM_ALPHA8 && uiType != Zelm::BM_RGB565)
    return;
  // RGB565 has no alpha: its weight is 255 and no alpha bitmap is read.
  // The other sources take ARGB32 alpha bytes or A8 bytes, each read in its
  // own format; any other alpha bitmap draws nothing.
  const bool b565 = uiType == Zelm::BM_RGB565;
  const Zov_UInt uiMaskBytes = b565 ? 0 : ZelmBitmap32_SourceBytes(uiMask);
  if (!b565 &&
      ((uiMask != Zelm::BM_ARGB32 && uiMask != Zelm::BM_ALPHA8) || !ZelmBitmap32_ReadableAs(pkAlpha, uiMaskBytes)))
    return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, ZelmBitmap32_SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX,
                                uiSrcY, iDstX, iDstY, 1))
    return;
  // The alpha bitmap is read at the source position: where it is smaller
  // than the source rectangle, the blit ends with it.
  if (!b565 && !ZelmBlit_ClipToReadable(pkAlpha, uiMaskBytes, uiSrcX, uiSrcY, uiWidth, uiHeight)) return;
#define ZELM_ARGS pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha
  switch (uiType) {
    case Zelm::BM_RGB32:
      WithMask(uiMask, [&](auto kMask) { AlphaBlitFrom<A_RGB32, decltype(kMask), AA8>::Blit_RGB(ZELM_ARGS); });
      break;
    case Zelm::BM_ARGB32:
      WithMask(uiMask, [&](auto kMask) { AlphaBlitFrom<A32, decltype(kMask), AA8>::Blit_RGB(ZELM_ARGS); });
      break;
    case Zelm::BM_ALPHA8:
      WithMask(uiMask, [&](auto kMask) { AlphaBlitFrom<AA8, decltype(kMask), AA8>::Blit_Int(ZELM_ARGS); });
      break;
    case Zelm::BM_RGB565:
      // The source walks in place of the alpha bitmap, which is not read.
      pkAlpha = pkSource;
      if (ubAlpha == 255)
        AlphaBlitFrom<A565AsColour, OpaqueMask<A565>, AA8>::Blit_RGB(ZELM_ARGS);
      else
        AlphaBlitFrom<A565, OpaqueMask<A565>, AA8>::Blit_RGB(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapA8::BlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                              Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol, Zov_Flag ulFlags,
                              Zov_UByte ubAlpha) {
  if (!PrepareMaskBlit(this, pkAlpha, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) return;
  BlitFrom<AA8, AA8>::Blit_ColorInt(pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol, ubAlpha);
}

void Zelm_BitmapA8::Blit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                               Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1,
                               Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!PrepareMaskBlit(this, pkAlpha, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) return;
  BlitFrom<AA8, AA8>::Blit_2ColorInt(pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol1, clCol2,
                                     ubAlpha);
}

void Zelm_BitmapA8::FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                             Zov_Flag ulFlags) {
  if (!ZelmBitmap32_PrepareFill(this, ulFlags, uiWidth, uiHeight, iX1, iY1, 1)) return;
  // The table copies (an opaque colour, or a transparent one under
  // BLIT_COPY_ONLY_ALPHA); translucent colours blend on the template loop,
  // also under that flag, where the table would copy them.
  const Zov_UInt a = clColor >> 24;
  if ((a == 255 || (a == 0 && (ulFlags & BLIT_COPY_ONLY_ALPHA))) && TableAllowed(this, ulFlags) &&
      TableFill(this, uiWidth, uiHeight, iX1, iY1, AA8::PixelFromColorARGB32(clColor)))
    return;
  BlitFrom<AA8, AA8>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}
