// Rotated and scaled blits into RGB565: the choice of the loop instance by
// the source (and alpha) format. The loops are the shared templates of
// Zelm_RotBlit.h with the RGB565 pixel access as destination.
#include <cstdint>

#include "Zelm.h"
#include "Zelm_BitmapRGB565.h"
#include "Zelm_PixelA5_2_Access.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_RGB565Loops.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_PixelARGB4444_Access.h"
#include "Zelm_PixelRGB32_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_RotBlit.h"

namespace {

// The RGB565 access with its bilinear sample and its blend inline: the
// rotation's rules take both per pixel in their row loop, where a call
// each cost more than the mixes themselves.
class RotA565 : public Zelm_PixelRGB565_Access {
 public:
  // Forwards unchanged to Blend4Inline, so the bilinear sample of four neighbouring pixels,
  // weighted by ubWX and ubWY, is compiled into the rotation's row loop.
  __attribute__((always_inline)) static inline Zov_UInt Blend4(const Zelm_Bitmap* pkBitmap, const Pixel* p,
                                                               Zov_UByte ubWX, Zov_UByte ubWY) {
    return Blend4Inline(pkBitmap, p, ubWX, ubWY);
  }
  // Mixes the stored pixel with c by ubAlpha through MixLinear and writes the result back in
  // place. c is mixed with the stored value as it is, so it must already be in the 565 layout.
  __attribute__((always_inline)) static inline void BlendPixel(Offset p, Zov_UInt c, Zov_UByte ubAlpha) {
    *p = static_cast<Pixel>(MixLinear(*p, c, ubAlpha));
  }
  // The same mix as BlendPixel. The destination keeps no alpha of its own, so blending by the
  // source's alpha needs nothing beyond the plain linear mix.
  static inline void BlendPixelSrcAlpha(Offset p, Zov_UInt c, Zov_UByte ubAlpha) { BlendPixel(p, c, ubAlpha); }
};

// Short names for the template arguments. A565 is the destination policy of every instance below,
// and also the source policy when the source is RGB565 too.
typedef RotA565 A565;
typedef A565::Pixel P565;
typedef A565::Offset O565;

// Two-colour coverage bytes read as a grey image: a sample is the decoded
// level (mode 2 its level, mode 6 full, modes 0 and 4 nothing), and its
// three channels are that grey. The bilinear mix decodes before mixing.
class RotA5_2Grey {
 public:
  // One byte a pixel, the layout of an A5_2 bitmap.
  typedef uint8_t Pixel;
  typedef uint8_t* Offset;
  // Addressing is delegated, so positions are computed exactly as the A5_2 access computes them.
  static inline void GetOffset(const Zelm_Bitmap* pkBitmap, Zov_Int iX, Zov_Int iY, Offset& rp) {
    Zelm_PixelA5_2_Access::GetOffset(pkBitmap, iX, iY, rp);
  }
  // Returns the decoded level from AlphaFromPixel rather than the raw stored byte.
  static inline Pixel GetPixel(const Pixel* p) {
    return static_cast<Pixel>(Zelm_PixelA5_2_Access::AlphaFromPixel(*p));
  }
  // Uses the A5_2 access's own four-pixel mix; its result is truncated to a byte.
  static inline Pixel Blend4(const Zelm_Bitmap* pkBitmap, const Pixel* p, Zov_UByte ubWX, Zov_UByte ubWY) {
    return static_cast<Pixel>(Zelm_PixelA5_2_Access::Blend4(pkBitmap, p, ubWX, ubWY));
  }
  // All three channels return the same level, so an RGB loop that reads this policy writes a grey
  // pixel.
  static inline Zov_UInt RedFromPixel(Pixel g) { return g; }
  static inline Zov_UInt GreenFromPixel(Pixel g) { return g; }
  static inline Zov_UInt BlueFromPixel(Pixel g) { return g; }
};

// The source's Pixel and Offset types are taken from the policy itself, so any policy used here
// must declare both, as RotA5_2Grey does.
template <class tSrc>
using RotFrom = Zelm_RotBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, P565, O565, A565>;
// The alpha policy brings its own Pixel and Offset types, so the mask may be read in a different
// format from the source.
template <class tSrc, class tAlpha>
using RotAlphaFrom = Zelm_RotBlitAlpha<typename tSrc::Pixel, typename tSrc::Offset, tSrc, P565, O565, A565,
                                       typename tAlpha::Pixel, typename tAlpha::Offset, tAlpha>;

// Run-length images hold far fewer bytes than their rows suggest: they are
// never read as alpha or coverage bytes.
bool IsRunLength(const Zelm_Bitmap* pkBitmap) {
  // True for the two run-length types only; every other type, unknown ones included, counts as not
  // run-length.
  return pkBitmap->m_uiType == Zelm::BM_RGB32RLE8 || pkBitmap->m_uiType == Zelm::BM_RGB32RLE16;
}

}  // namespace

// Picks the loop instance by the source's format. A null source, or a format with no case, draws
// nothing. A colour key is honoured only when the source is RGB565.
void Zelm_BitmapRGB565::RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                                Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                                Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!pkSource) return;
  const bool bKey = (ulFlags & BLIT_COLORKEY) != 0;
  switch (pkSource->m_uiType) {
    // Source and destination share the format, so the Int loops run, with A565 on both sides. The
    // CK variant compares source pixels against cColorKey.
    case Zelm::BM_RGB565:
      if (bKey)
        RotFrom<A565>::RotBlit_Int_CK(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle,
                                      ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha, cColorKey);
      else
        RotFrom<A565>::RotBlit_Int(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                   vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
      break;
    // A colour key has no loop for these sources: nothing is drawn.
    case Zelm::BM_RGB32:
      // With BLIT_COLORKEY set, nothing is drawn for an RGB32 source.
      if (!bKey)
        RotFrom<Zelm_PixelRGB32_Access>::RotBlit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                                     vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY,
                                                     ubAlpha);
      break;
    // Same rule as RGB32. RotBlit_RGB is the only loop used for ARGB32 here.
    case Zelm::BM_ARGB32:
      if (!bKey)
        RotFrom<Zelm_PixelARGB32_Access>::RotBlit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX,
                                                      vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX,
                                                      vRotPosY, ubAlpha);
      break;
    // Same rule again: ARGB4444 has no colour-keyed loop.
    case Zelm::BM_ARGB4444:
      if (!bKey)
        RotFrom<Zelm_PixelARGB4444_Access>::RotBlit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX,
                                                        vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX,
                                                        vRotPosY, ubAlpha);
      break;
    // Grey sources ignore the colour key.
    case Zelm::BM_ALPHA8:
      // A8 bytes are read through the A8 access by the RGB loop, and bKey is not consulted.
      RotFrom<Zelm_PixelA8_Access>::RotBlit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                                vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
      break;
    // Goes through RotA5_2Grey, so each decoded level is drawn as grey.
    case Zelm::BM_ALPHA5_2:
      RotFrom<RotA5_2Grey>::RotBlit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle,
                                        ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
      break;
    default:
      break;
  }
}

void Zelm_BitmapRGB565::RotBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth,
                                     Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX,
                                     Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                                     Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                                     Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  // Formats with their own alpha channel stand in for a missing alpha
  // bitmap; the others draw nothing without one.
  if (!pkAlpha) {
    // With no mask, an ARGB32 or ARGB4444 source becomes its own mask, and the cases below then
    // read its alpha channel.
    if (uiType != Zelm::BM_ARGB32 && uiType != Zelm::BM_ARGB4444) return;
    pkAlpha = pkSource;
  }
  // A run-length source needs no check here: its type matches no case below, so the switch draws
  // nothing.
  if (IsRunLength(pkAlpha)) return;
  switch (uiType) {
    case Zelm::BM_RGB565:
      // An RGB565 source has its mask read through the A8 access, one byte a pixel.
      RotAlphaFrom<A565, Zelm_PixelA8_Access>::RotBlit_IntAlpha(pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX,
                                                                uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
                                                                vStretchY, vRotPosX, vRotPosY, ubAlpha);
      break;
    case Zelm::BM_RGB32:
      RotAlphaFrom<Zelm_PixelRGB32_Access, Zelm_PixelA8_Access>::RotBlit_RGBAlpha(
          pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
          vStretchY, vRotPosX, vRotPosY, ubAlpha);
      break;
    case Zelm::BM_ALPHA8:
      RotAlphaFrom<Zelm_PixelA8_Access, Zelm_PixelA8_Access>::RotBlit_RGBAlpha(
          pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
          vStretchY, vRotPosX, vRotPosY, ubAlpha);
      break;
#ifdef ONDRIVEL_DESKTOP
    // This case exists only in the desktop build. In other builds an A5_2 source falls to the
    // default case and draws nothing.
    case Zelm::BM_ALPHA5_2:
      // The mask's raw bytes (an A5_2 mask is not decoded), from bitmaps of
      // one byte a pixel only.
      if (pkAlpha->m_uiType == Zelm::BM_ALPHA8 || pkAlpha->m_uiType == Zelm::BM_ALPHA5_2)
        RotAlphaFrom<Zelm_PixelA5_2_Decoded, Zelm_PixelA8_Access>::RotBlit_RGBAlpha(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
      break;
#endif
    // The mask's type chooses the instance. An ARGB32 mask, including the source standing in for a
    // missing one, is read through the ARGB32 access; any other mask is read as A8 bytes.
    case Zelm::BM_ARGB32:
      if (pkAlpha->m_uiType == Zelm::BM_ARGB32)
        RotAlphaFrom<Zelm_PixelARGB32_Access, Zelm_PixelARGB32_Access>::RotBlit_RGBAlpha(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
      else
        RotAlphaFrom<Zelm_PixelARGB32_Access, Zelm_PixelA8_Access>::RotBlit_RGBAlpha(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
      break;
    // Same choice as ARGB32: an ARGB4444 mask, or the source itself, is read through the ARGB4444
    // access, and anything else is read as A8 bytes.
    case Zelm::BM_ARGB4444:
      if (pkAlpha->m_uiType == Zelm::BM_ARGB4444)
        RotAlphaFrom<Zelm_PixelARGB4444_Access, Zelm_PixelARGB4444_Access>::RotBlit_RGBAlpha(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
      else
        RotAlphaFrom<Zelm_PixelARGB4444_Access, Zelm_PixelA8_Access>::RotBlit_RGBAlpha(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
            vStretchY, vRotPosX, vRotPosY, ubAlpha);
      break;
    default:
      break;
  }
}

// Draws a single colour through a coverage source, modulated by ubAlpha. A null source draws
// nothing.
void Zelm_BitmapRGB565::RotBlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                     Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol,
                                     Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                                     Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (!pkSource) return;
  // The colour is converted to a 565 pixel once, before the loop, rather than once per pixel.
  const Zelm_Color cPixel = A565::PixelFromColorARGB32(cCol);
#ifdef ONDRIVEL_DESKTOP
  // Desktop build only: A5_2 coverage is decoded through Zelm_PixelA5_2_Decoded, and the function
  // returns without reaching the A8 path.
  if (pkSource->m_uiType == Zelm::BM_ALPHA5_2) {
    RotFrom<Zelm_PixelA5_2_Decoded>::RotBlit_IntCol(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                                    cPixel, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY,
                                                    ubAlpha);
    return;
  }
#endif
  // Every other format except A8 draws nothing.
  if (pkSource->m_uiType != Zelm::BM_ALPHA8) return;
  RotFrom<Zelm_PixelA8_Access>::RotBlit_IntCol(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                               cPixel, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY,
                                               ubAlpha);
}

// Blends between two colours by a coverage byte per pixel; the sources accepted are those the
// check below lets through.
void Zelm_BitmapRGB565::RotBlit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                      Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1,
                                      Zelm_ColorARGB32 cCol2, Zov_Value vAngle, Zov_Flag ulFlags,
                                      Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                                      Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  // A8 and (desktop build) A5_2 bytes, read alike as two-colour bytes.
  if (!pkSource || (pkSource->m_uiType != Zelm::BM_ALPHA8 && ZelmRGB565_SourceBytes(pkSource->m_uiType) != 1))
    return;
  // Both colours are converted to 565 once, before the loop.
  const Zelm_Color cPixel1 = A565::PixelFromColorARGB32(cCol1);
  const Zelm_Color cPixel2 = A565::PixelFromColorARGB32(cCol2);
  // Every accepted source is read through the A8 access. For an A5_2 source this means raw bytes,
  // not decoded levels.
  RotFrom<Zelm_PixelA8_Access>::RotBlit_Int2Col(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                                cPixel1, cPixel2, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX,
                                                vRotPosY, ubAlpha);
}
