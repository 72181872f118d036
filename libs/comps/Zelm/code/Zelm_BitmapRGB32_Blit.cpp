// The unscaled blits and the rectangle fill of the RGB32 bitmap. RGB32
// shares the ARGB32 memory layout; its pixels count as opaque (their top
// byte is never read as alpha). The loops are the shared blit templates
// (Zelm_Blit.h); RGB565 and ARGB4444 sources, fills and colour blits run
// with ARGB32 arithmetic on the RGB32 buffer, reading the destination as
// opaque, so what they leave in the top byte is stated per case below.
//
// Top byte written: copies of 32-bit sources keep the source's top byte;
// A8 grey and the RGB32 mixes write 0; RGB565 and ARGB4444 sources write
// 255; fills write the colour's top byte when they copy and 255 when they
// blend; colour blits write 255 below full coverage and the colour's top
// byte at full coverage.
#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_RLECompressedBlits.h"
#include "Zelm_BitmapRGB32.h"
#include "Zelm_Blit.h"

namespace {

using namespace ZelmBitmap32;

typedef ZelmBitmap32_RGB32ColourWords AWords;
typedef ZelmBitmap32_OpaqueStore<true> AOpaque;

}  // namespace

void Zelm_BitmapRGB32::Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                            Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                            Zelm_Color cColorKey) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::BlitFromRunLength<A_RGB32>(this, pkSource, false, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
    return;
  }
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, ZelmBitmap32_SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX,
                                uiSrcY, iDstX, iDstY))
    return;
  const bool bPlainCopy = ubAlpha == 255 && (ulFlags & ~static_cast<Zov_Flag>(BLIT_NOCLIP)) == 0;
  switch (uiType) {
    case Zelm::BM_RGB32:
      if (bPlainCopy)
        BlitFrom<A_RGB32, A_RGB32>::Blit_Cpy(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
      else
        BlitFrom<A_RGB32, A_RGB32>::Blit_Int(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                             ubAlpha, cColorKey);
      break;
    case Zelm::BM_ARGB32:
      // The source's alpha is not applied: its words are copied, or mixed
      // by the global alpha alone.
      if (bPlainCopy)
        BlitFrom<A32, A_RGB32>::Blit_Cpy(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
      else
        BlitFrom<A32, A_RGB32>::Blit_Int(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                         ubAlpha, cColorKey);
      break;
    case Zelm::BM_ALPHA8:
      // The grey image; the optimised loops would paint the colour key's
      // colour through the bytes instead, so the template loop always runs.
      BlitFrom<AA8, A_RGB32>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                       ubAlpha, cColorKey);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The grey of the decoded value, keyed by that value.
      BlitFrom<A52, A_RGB32>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                       ubAlpha, cColorKey);
      break;
#endif
    case Zelm::BM_RGB565:
      BlitFrom<A565, AOpaque>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                        ubAlpha, cColorKey);
      break;
    case Zelm::BM_ARGB4444:
      // Opaque colour at 255; below it the source's alpha weights the blend.
      WideBlitFrom<ZelmBitmap32_WideSource<A4444, false>, AOpaque>::Blit_Int(
          pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
    default:
      break;
  }
}

void Zelm_BitmapRGB32::BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                 Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                 Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  // Run-length sources blend by their palette alpha; an alpha bitmap plays
  // no part.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::BlitFromRunLength<A_RGB32>(this, pkSource, true, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
    return;
  }
  // An A5_2 source reads its mask as bytes and is no mask of its own: it
  // draws nothing without one.
  if (!pkAlpha && ZelmBitmap32_IsA5_2(pkSource->m_uiType)) return;
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiMaskType = pkAlpha->m_uiType;
  // The alpha bitmap each source accepts; any other draws nothing.
  bool bServed = false;
  switch (uiType) {
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
      bServed = uiMaskType == Zelm::BM_ARGB32 || uiMaskType == Zelm::BM_ALPHA8 || ZelmBitmap32_IsA5_2(uiMaskType);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The mask is read as raw bytes (an A5_2 mask is not decoded); only
      // bitmaps of one byte a pixel are read so.
      bServed = uiMaskType == Zelm::BM_ALPHA8 || uiMaskType == Zelm::BM_ALPHA5_2;
      break;
#endif
    case Zelm::BM_ALPHA8:
    case Zelm::BM_RGB565:
      bServed = uiMaskType == Zelm::BM_ALPHA8;
      break;
    case Zelm::BM_ARGB4444:
      bServed = uiMaskType == Zelm::BM_ARGB4444;
      break;
    default:
      break;
  }
  if (!bServed) return;
  const Zov_UInt uiMaskBytes = ZelmBitmap32_SourceBytes(uiMaskType);
  if (!ZelmBitmap32_ReadableAs(pkAlpha, uiMaskBytes)) return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, ZelmBitmap32_SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX,
                                uiSrcY, iDstX, iDstY))
    return;
  if (!ZelmBlit_ClipToReadable(pkAlpha, uiMaskBytes, uiSrcX, uiSrcY, uiWidth, uiHeight)) return;
#define ZELM_ARGS pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha
  switch (uiType) {
    case Zelm::BM_RGB32:
      WithMaskOrA5_2(uiMaskType,
                     [&](auto kMask) { AlphaBlitFrom<A_RGB32, decltype(kMask), A_RGB32>::Blit_Int(ZELM_ARGS); });
      break;
    case Zelm::BM_ARGB32:
      WithMaskOrA5_2(uiMaskType,
                     [&](auto kMask) { AlphaBlitFrom<A32, decltype(kMask), A_RGB32>::Blit_Int(ZELM_ARGS); });
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      AlphaBlitFrom<A52, AA8, AWords>::Blit_RGB(ZELM_ARGS);
      break;
#endif
    case Zelm::BM_ALPHA8:
      AlphaBlitFrom<AA8, AA8, AWords>::Blit_RGB(ZELM_ARGS);
      break;
    case Zelm::BM_RGB565:
      // At global alpha 255 the source's opaque colour keeps greys grey.
      AlphaBlitFrom<ZelmBitmap32_RGB565GreyKept, AA8, AWords>::Blit_RGB(ZELM_ARGS);
      break;
    default:
      AlphaBlitFrom<A4444, A4444, AWords>::Blit_RGB(ZELM_ARGS);
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapRGB32::BlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                 Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol,
                                 Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  if (uiType != Zelm::BM_ARGB32 && uiType != Zelm::BM_ALPHA8 && uiType != Zelm::BM_ARGB4444 &&
      !ZelmBitmap32_IsA5_2(uiType))
    return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, ZelmBitmap32_SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX,
                                uiSrcY, iDstX, iDstY))
    return;
  switch (uiType) {
    case Zelm::BM_ARGB32:
      BlitFrom<A32, AWords>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol,
                                           ubAlpha);
      break;
    case Zelm::BM_ALPHA8:
      BlitFrom<AA8, AWords>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol,
                                           ubAlpha);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      BlitFrom<A52, AWords>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol,
                                           ubAlpha);
      break;
#endif
    default:
      BlitFrom<A4444, AWords>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol,
                                             ubAlpha);
      break;
  }
}

void Zelm_BitmapRGB32::FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1,
                                Zelm_ColorARGB32 clColor, Zov_Flag ulFlags) {
  if (!ZelmBitmap32_PrepareFill(this, ulFlags, uiWidth, uiHeight, iX1, iY1)) return;
  if (ZelmBitmap32_TableFillCopy(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags)) return;
  BlitFrom<AWords, AWords>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}
