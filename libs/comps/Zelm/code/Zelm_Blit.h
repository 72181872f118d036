// The unscaled blit loops of every pixel format, written once over
// pixel-access policies: P1, O1, A1 are the source's pixel type, pointer type
// and policy, P2, O2, A2 the destination's, and P3, O3, A3 the alpha
// bitmap's. A destination format instantiates the members its dispatch uses
// (only those: a member that does not fit an instance is never called).
//
// Every loop walks h rows of w pixels from the source position and the
// destination position, which the caller has clipped so that both
// rectangles (and the alpha bitmap's) lie inside their pixel memory. The
// walk goes from the top row down and left to right, with one exception:
// the opaque copies (Blit_Cpy, and Blit_Int at global alpha 255) of a
// bitmap onto itself go in whichever order reads every pixel before
// overwriting it, so that they give the result of a copy from an unchanged
// source. Blends onto themselves keep the walk's order.
#ifndef ZELM_BLIT_H
#define ZELM_BLIT_H

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Zelm_Bitmap.h"
#include "Zelm_LoopSelect.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_RowLoops.h"
#include "Zov_Math.h"
#include "Zov_Platform.h"
#include "Zov_Types.h"

// m x a / 255, rounded: two 8-bit weights combined.
inline Zov_UByte ZelmBlit_Mul255(Zov_UInt m, Zov_UInt a) { return static_cast<Zov_UByte>(Zov_QUICKDIV_255(m * a)); }

// The opaque 0xFFRRGGBB colour of a source pixel px with channels r, g, b:
// the channels packed, unless the source policy names its own colour
// (OpaqueColour), as a view that keeps greys grey does.
template <class A1, class = void>
struct ZelmBlit_HasOpaqueColour : std::false_type {};
template <class A1>
struct ZelmBlit_HasOpaqueColour<A1, std::void_t<decltype(A1::OpaqueColour(typename A1::Pixel()))>>
    : std::true_type {};
template <class A1, class P1>
inline Zelm_ColorARGB32 ZelmBlit_OpaqueColour(P1 px, Zov_UInt r, Zov_UInt g, Zov_UInt b) {
  if constexpr (ZelmBlit_HasOpaqueColour<A1>::value)
    return A1::OpaqueColour(px);
  else
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Shrinks w and h so that the rectangle at (uiX, uiY) can be read through a
// policy of uiBytesPerPixel bytes a pixel: inside the bitmap's rows and
// inside its pitch (which matters for a bitmap read as a wider format than
// its own, such as an A8 alpha bitmap read as ARGB32). False when nothing is
// left or the bitmap has no pixels.
inline bool ZelmBlit_ClipToReadable(const Zelm_Bitmap* pkBitmap, Zov_UInt uiBytesPerPixel, Zov_UInt uiX,
                                    Zov_UInt uiY, Zov_UInt& ruiWidth, Zov_UInt& ruiHeight) {
  if (!pkBitmap || !pkBitmap->m_pkData || uiBytesPerPixel == 0) return false;
  Zov_UInt uiCols = pkBitmap->m_uiPitch / uiBytesPerPixel;
  if (uiCols > pkBitmap->m_uiWidth) uiCols = pkBitmap->m_uiWidth;
  if (uiX >= uiCols || uiY >= pkBitmap->m_uiHeight) return false;
  if (ruiWidth > uiCols - uiX) ruiWidth = uiCols - uiX;
  if (ruiHeight > pkBitmap->m_uiHeight - uiY) ruiHeight = pkBitmap->m_uiHeight - uiY;
  return ruiWidth != 0 && ruiHeight != 0;
}

// Clips a blit to the full extent of both bitmaps (not the clip rectangle):
// what an unclipped blit must still respect so that no pixel outside the
// memory is read or written. A blit inside both bitmaps is left unchanged.
inline bool ZelmBlit_ClipToBounds(const Zelm_Bitmap* pkSource, const Zelm_Bitmap* pkDest, Zov_UInt& ruiWidth,
                                  Zov_UInt& ruiHeight, Zov_UInt& ruiSrcX, Zov_UInt& ruiSrcY, Zov_Int& riDstX,
                                  Zov_Int& riDstY) {
  int64_t lW = ruiWidth, lH = ruiHeight, lSX = ruiSrcX, lSY = ruiSrcY, lDX = riDstX, lDY = riDstY;
  if (lDX < 0) {
    lW += lDX;
    lSX -= lDX;
    lDX = 0;
  }
  if (lDY < 0) {
    lH += lDY;
    lSY -= lDY;
    lDY = 0;
  }
  if (lSX + lW > pkSource->m_uiWidth) lW = static_cast<int64_t>(pkSource->m_uiWidth) - lSX;
  if (lSY + lH > pkSource->m_uiHeight) lH = static_cast<int64_t>(pkSource->m_uiHeight) - lSY;
  if (lDX + lW > pkDest->m_uiWidth) lW = static_cast<int64_t>(pkDest->m_uiWidth) - lDX;
  if (lDY + lH > pkDest->m_uiHeight) lH = static_cast<int64_t>(pkDest->m_uiHeight) - lDY;
  if (lW <= 0 || lH <= 0) return false;
  ruiWidth = static_cast<Zov_UInt>(lW);
  ruiHeight = static_cast<Zov_UInt>(lH);
  ruiSrcX = static_cast<Zov_UInt>(lSX);
  ruiSrcY = static_cast<Zov_UInt>(lSY);
  riDstX = static_cast<Zov_Int>(lDX);
  riDstY = static_cast<Zov_Int>(lDY);
  return true;
}

// Whether two rectangles of uiHeight rows share memory: rows of tBytesA
// bytes uiPitchA apart from pvA, and of tBytesB bytes uiPitchB apart from
// pvB. That is the case of a bitmap blitted onto itself.
inline bool ZelmBlit_SharesMemory(const void* pvA, Zov_UInt uiPitchA, size_t tBytesA, const void* pvB,
                                  Zov_UInt uiPitchB, size_t tBytesB, Zov_UInt uiHeight) {
  if (uiHeight == 0 || tBytesA == 0 || tBytesB == 0) return false;
  const uintptr_t uA = reinterpret_cast<uintptr_t>(pvA), uB = reinterpret_cast<uintptr_t>(pvB);
  const uintptr_t uEndA = uA + static_cast<uintptr_t>(uiHeight - 1) * uiPitchA + tBytesA;
  const uintptr_t uEndB = uB + static_cast<uintptr_t>(uiHeight - 1) * uiPitchB + tBytesB;
  return uA < uEndB && uB < uEndA;
}

// Whether the destination starts behind the source in memory. A copy
// between rectangles of one pitch that share memory reads every source pixel
// before overwriting it when it walks from the last pixel to the first in
// that case, and from the first to the last otherwise.
inline bool ZelmBlit_Behind(const void* pvDest, const void* pvSource) {
  return reinterpret_cast<uintptr_t>(pvDest) > reinterpret_cast<uintptr_t>(pvSource);
}

// Whether h rows of w pixels of type P at this pitch lie end to end, so
// that a fill or a copy of them is one span (a whole-width rectangle of a
// bitmap without row padding: clearing a bitmap, drawing a full background).
// Only formats whose offset is a plain pointer to whole pixels qualify.
template <class O, class P>
inline bool ZelmBlit_Contiguous(Zov_UInt uiPitch, Zov_UInt uiWidth, Zov_UInt uiHeight) {
  if constexpr (std::is_pointer<O>::value && sizeof(typename std::remove_pointer<O>::type) == sizeof(P)) {
    return uiHeight > 1 && uiPitch == static_cast<size_t>(uiWidth) * sizeof(P) &&
           static_cast<uint64_t>(uiWidth) * uiHeight <= 0x7FFFFFFFu;
  } else {
    return false;
  }
}

// Whether a policy reads and stores its pixels as the bytes they are, so
// that a pixel read through it and stored through another such policy of
// the same size is a copy of its bytes (policies that decode, widen or
// normalise a pixel on the way are not among them).
class Zelm_PixelRGB565_Access;
class Zelm_PixelRGB555_Access;
class Zelm_PixelRGB32_Access;
class Zelm_PixelARGB4444_Access;
template <class A>
struct ZelmBlit_RawPixels
    : std::integral_constant<bool, std::is_same<A, Zelm_PixelRGB565_Access>::value ||
                                       std::is_same<A, Zelm_PixelRGB555_Access>::value ||
                                       std::is_same<A, Zelm_PixelARGB32_Access>::value ||
                                       std::is_same<A, Zelm_PixelRGB32_Access>::value ||
                                       std::is_same<A, Zelm_PixelARGB4444_Access>::value ||
                                       std::is_same<A, Zelm_PixelA8_Access>::value> {};

// Whether a source pixel is the colour key, compared through the source
// policy's colour-key value so that a 32-bit source is keyed by its colour
// whatever its top byte holds.
template <class A, class P>
inline bool ZelmBlit_IsKey(P px, P pxKey) {
  return static_cast<Zelm_Color>(A::PixelToColor(px)) == static_cast<Zelm_Color>(pxKey);
}

// n bytes from pS to pD, which do not overlap. Rows of a widget's size go in
// 16-byte moves written out here (the C library's call and its choice of
// method cost short rows as much as the move itself); longer ones through
// memcpy, which has the widest moves of the processor.
inline void ZelmBlit_CopyRow(void* pD, const void* pS, size_t n) {
  typedef uint8_t VB __attribute__((vector_size(16), aligned(1), may_alias));
  if (n < 16 || n > 1024) {
    std::memcpy(pD, pS, n);
    return;
  }
  uint8_t* pubD = static_cast<uint8_t*>(pD);
  const uint8_t* pubS = static_cast<const uint8_t*>(pS);
  // The last 16 bytes are read before anything is stored: they may overlap
  // the moves before them.
  const VB vLast = *reinterpret_cast<const VB*>(pubS + n - 16);
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const VB v0 = *reinterpret_cast<const VB*>(pubS + i), v1 = *reinterpret_cast<const VB*>(pubS + i + 16);
    const VB v2 = *reinterpret_cast<const VB*>(pubS + i + 32), v3 = *reinterpret_cast<const VB*>(pubS + i + 48);
    *reinterpret_cast<VB*>(pubD + i) = v0;
    *reinterpret_cast<VB*>(pubD + i + 16) = v1;
    *reinterpret_cast<VB*>(pubD + i + 32) = v2;
    *reinterpret_cast<VB*>(pubD + i + 48) = v3;
  }
  for (; i + 16 <= n; i += 16) *reinterpret_cast<VB*>(pubD + i) = *reinterpret_cast<const VB*>(pubS + i);
  *reinterpret_cast<VB*>(pubD + n - 16) = vLast;
}

template <class P1, class O1, class A1, class P2, class O2, class A2>
class Zelm_Blit {
 public:
  // Same pixel format, opaque: whole rows copied. Where the two rectangles
  // share memory (a bitmap blitted onto itself to scroll), every row is moved
  // and the rows go in the order that reads each one before it is
  // overwritten: the result is that of a copy from an unchanged source.
  // Rows go straight to the C library's memcpy and memmove, which the
  // compiler may inline: a call through the platform layer every row cost
  // small rectangles a tenth of their speed.
  static void Blit_Cpy(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                       Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY) {
    O1 pS;
    O2 pD;
    A1::GetOffset(pkSource, static_cast<Zov_Int>(uiSrcX), static_cast<Zov_Int>(uiSrcY), pS);
    A2::GetOffset(pkDest, iDstX, iDstY, pD);
    const size_t tBytes = static_cast<size_t>(uiWidth) * sizeof(P2);
    if (sizeof(P1) == sizeof(P2) && ZelmBlit_Contiguous<O1, P1>(pkSource->m_uiPitch, uiWidth, uiHeight) &&
        ZelmBlit_Contiguous<O2, P2>(pkDest->m_uiPitch, uiWidth, uiHeight)) {
      // Both rectangles are one block each: one move, which also reads an
      // unchanged source where the two overlap.
      std::memmove(pD, pS, tBytes * uiHeight);
      return;
    }
    if (!ZelmBlit_SharesMemory(pS, pkSource->m_uiPitch, static_cast<size_t>(uiWidth) * sizeof(P1), pD,
                               pkDest->m_uiPitch, tBytes, uiHeight)) {
      for (Zov_UInt y = 0; y < uiHeight; ++y) {
        ZelmBlit_CopyRow(pD, pS, tBytes);
        A1::IncY(pkSource, pS);
        A2::IncY(pkDest, pD);
      }
      return;
    }
    const bool bLastRowFirst = ZelmBlit_Behind(pD, pS);
    for (Zov_UInt y = 0; y < uiHeight; ++y) {
      const Zov_UInt uiRow = bLastRowFirst ? uiHeight - 1 - y : y;
      O1 pRowS;
      O2 pRowD;
      A1::AddOffset(pkSource, pS, 0, static_cast<Zov_Int>(uiRow), pRowS);
      A2::AddOffset(pkDest, pD, 0, static_cast<Zov_Int>(uiRow), pRowD);
      std::memmove(pRowD, pRowS, tBytes);
    }
  }

  // Same pixel format: a copy at global alpha 255, else the destination
  // mixed toward the source by the global alpha. With bColorKey, source
  // pixels equal to the key (cut to the pixel's width) keep the destination.
  template <bool bColorKey>
  static void Blit_Int(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                       Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_UByte ubAlpha,
                       Zelm_Color cColorKey) {
    const P1 pxKey = static_cast<P1>(cColorKey);
    if constexpr (!bColorKey && sizeof(P1) == sizeof(P2) && ZelmBlit_RawPixels<A1>::value &&
                  ZelmBlit_RawPixels<A2>::value) {
      // Without a key a copy is the bytes of the rows, moved whole (what
      // the per-pixel walk below gives, but not at the speed of a move
      // unless the compiler turns the walk into one).
      if (ubAlpha == 255) {
        Blit_Cpy(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
        return;
      }
    }
    if (ubAlpha == 255) {
      // A copy: onto itself it must read every pixel before overwriting it,
      // as the whole-row copy does.
      WalkCopy(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [pxKey](O1 pS, O2 pD) {
        const P1 px = A1::GetPixel(pS);
        if (!bColorKey || !ZelmBlit_IsKey<A1>(px, pxKey)) A2::PutPixel(pD, px);
      });
      return;
    }
    // A blend keeps the walk's pixel order even onto itself: a pixel already
    // blended may be read again as a source further on. Apart from that
    // case the format's row loop may take whole rows.
    if constexpr (!bColorKey && std::is_same<A1, A2>::value && Zelm_RowLoops<A1, A2>::BLEND_GLOBAL) {
      if (!SharesMemory(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) {
        WalkRows(pkSource, pkDest, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [uiWidth, ubAlpha](O1 pS, O2 pD) {
          Zelm_RowLoops<A1, A2>::BlendGlobal(pD, pS, uiWidth, ubAlpha);
        });
        return;
      }
    }
    Walk(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [pxKey, ubAlpha](O1 pS, O2 pD) {
      const P1 px = A1::GetPixel(pS);
      if (!bColorKey || !ZelmBlit_IsKey<A1>(px, pxKey)) A2::BlendPixelSrcAlpha(pD, px, ubAlpha);
    });
  }
  static void Blit_Int(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                       Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                       Zov_UByte ubAlpha, Zelm_Color cColorKey) {
    Zelm_LoopSelect((ulFlags & Zelm_Bitmap::BLIT_COLORKEY) != 0, [&](auto kKey) {
      Blit_Int<decltype(kKey)::value>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha,
                                      cColorKey);
    });
  }

  // Source converted through its 8-bit colour channels (its alpha is not
  // used). With bColorKey, a source pixel whose colour-key value equals the
  // key (all 32 bits compared) keeps the destination.
  template <bool bColorKey>
  static void Blit_RGB(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                       Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_UByte ubAlpha,
                       Zelm_Color cColorKey) {
    Walk(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [cColorKey, ubAlpha](O1 pS, O2 pD) {
      const P1 px = A1::GetPixel(pS);
      if (!bColorKey || static_cast<Zelm_Color>(A1::PixelToColor(px)) != cColorKey) {
        const P2 c = static_cast<P2>(A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px),
                                                       A1::BlueFromPixel(px)));
        if (ubAlpha == 255) {
          A2::PutPixel(pD, c);
        } else {
          A2::BlendPixel(pD, c, ubAlpha);
        }
      }
    });
  }
  static void Blit_RGB(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                       Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                       Zov_UByte ubAlpha, Zelm_Color cColorKey) {
    Zelm_LoopSelect((ulFlags & Zelm_Bitmap::BLIT_COLORKEY) != 0, [&](auto kKey) {
      Blit_RGB<decltype(kKey)::value>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha,
                                      cColorKey);
    });
  }

  // A colour painted through the source's coverage (its alpha): weight m at
  // global alpha 255, else m x alpha / 255 rounded. The colour's own alpha
  // byte has no effect.
  static void Blit_ColorInt(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                            Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol,
                            Zov_UByte ubAlpha) {
    if constexpr (Zelm_RowLoops<A1, A2>::COLOR_INT) {
      Zelm_LoopSelect(ubAlpha == 255, [&](auto kOpaque) {
        WalkRows(pkSource, pkDest, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [&](O1 pS, O2 pD) {
          Zelm_RowLoops<A1, A2>::template ColorInt<decltype(kOpaque)::value>(pD, pS, uiWidth, clCol, ubAlpha);
        });
      });
      return;
    }
    Walk(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [clCol, ubAlpha](O1 pS, O2 pD) {
      const Zov_UInt m = A1::AlphaFromPixel(A1::GetPixel(pS));
      const Zov_UByte w = ubAlpha == 255 ? static_cast<Zov_UByte>(m) : ZelmBlit_Mul255(m, ubAlpha);
      // Weight 0 would give the destination back unchanged.
      if (w != 0) {
        A2::PutPixel(pD, static_cast<P2>(A2::PixelFromColorARGB32(
                             ZelmBlit_MixLinear(A2::ColorARGB32FromPixel(A2::GetPixel(pD)), clCol, w))));
      }
    });
  }

  // Two colours through two-colour coverage bytes b (mode b AND 6, weight
  // a = b OR b >> 5): mode 0 leaves the pixel, mode 2 covers it with a mix
  // of the two colours, mode 4 lays the first colour over it by a, mode 6 is
  // the solid second colour. The global alpha weakens modes 4 and 6, and
  // mode 2 only with bFadeMixedEdge (without it a translucent glyph keeps
  // its mixed edge band at full strength).
  static void Blit_2ColorInt(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                             Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                             Zelm_ColorARGB32 clCol1, Zelm_ColorARGB32 clCol2, Zov_UByte ubAlpha,
                             bool bFadeMixedEdge = false) {
    const bool bOpaque = ubAlpha == 255;
    const bool bFade = bFadeMixedEdge && !bOpaque;
    const P2 pxSecond = static_cast<P2>(A2::PixelFromColorARGB32(clCol2));
    const Zov_UByte ubSecondWeight = static_cast<Zov_UByte>((static_cast<Zov_UInt>(ubAlpha) * 255u) >> 8);
    auto kPixel = [clCol1, clCol2, ubAlpha, bOpaque, bFade, pxSecond, ubSecondWeight](O1 pS, O2 pD) {
      const Zov_UInt b = A1::GetRawPixel(pS);
      const Zov_UByte a = static_cast<Zov_UByte>(b | (b >> 5));
      switch (b & 6u) {
        case 2:
          if (bFade) {
            A2::PutPixel(pD, static_cast<P2>(A2::PixelFromColorARGB32(
                                 ZelmBlit_MixLinear(A2::ColorARGB32FromPixel(A2::GetPixel(pD)),
                                                    ZelmBlit_MixLinear(clCol1, clCol2, a), ubSecondWeight))));
          } else {
            A2::PutPixel(pD, static_cast<P2>(A2::PixelFromColorARGB32(ZelmBlit_MixLinear(clCol1, clCol2, a))));
          }
          break;
        case 4: {
          const Zov_UByte w = bOpaque ? a : static_cast<Zov_UByte>((static_cast<Zov_UInt>(ubAlpha) * a) >> 8);
          A2::PutPixel(pD, static_cast<P2>(A2::PixelFromColorARGB32(
                               ZelmBlit_MixLinear(A2::ColorARGB32FromPixel(A2::GetPixel(pD)), clCol1, w))));
          break;
        }
        case 6:
          if (bOpaque) {
            A2::PutPixel(pD, pxSecond);
          } else {
            A2::PutPixel(pD, static_cast<P2>(A2::PixelFromColorARGB32(ZelmBlit_MixLinear(
                                 A2::ColorARGB32FromPixel(A2::GetPixel(pD)), clCol2, ubSecondWeight))));
          }
          break;
        default:
          break;
      }
    };
    Walk(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, kPixel);
  }

  // w x h destination pixels with the colour's alpha a: an opaque store when
  // a = 255 or (a = 0 with BLIT_COPY_ONLY_ALPHA), else the destination mixed
  // toward the colour by a.
  static void Fill_Color(Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX, Zov_Int iY,
                         Zelm_ColorARGB32 clCol, Zov_Flag ulFlags) {
    const Zov_UByte a = static_cast<Zov_UByte>(clCol >> 24);
    O2 pRowD;
    A2::GetOffset(pkDest, iX, iY, pRowD);
    if (a == 255 || (a == 0 && (ulFlags & Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA))) {
      const P2 px = static_cast<P2>(A2::PixelFromColorARGB32(clCol));
      if constexpr (Zelm_RowLoops<A2, A2>::FILL_ROWS) {
        Zelm_RowLoops<A2, A2>::FillRows(pRowD, pkDest->m_uiPitch, uiWidth, uiHeight, px);
        return;
      }
      if (ZelmBlit_Contiguous<O2, P2>(pkDest->m_uiPitch, uiWidth, uiHeight)) {
        A2::PutSpan(pRowD, px, static_cast<Zov_Int>(uiWidth * uiHeight));
        return;
      }
      for (Zov_UInt y = 0; y < uiHeight; ++y) {
        O2 pD = pRowD;
        A2::PutSpan(pD, px, static_cast<Zov_Int>(uiWidth));
        A2::IncY(pkDest, pRowD);
      }
      return;
    }
    if (a == 0) return;  // weight 0 leaves every pixel as it was
    if constexpr (Zelm_RowLoops<A2, A2>::FILL_BLEND) {
      for (Zov_UInt y = 0; y < uiHeight; ++y) {
        Zelm_RowLoops<A2, A2>::FillBlend(pRowD, uiWidth, clCol, a);
        A2::IncY(pkDest, pRowD);
      }
      return;
    }
    for (Zov_UInt y = 0; y < uiHeight; ++y) {
      O2 pD = pRowD;
      for (Zov_UInt x = 0; x < uiWidth; ++x) {
        A2::PutPixel(pD, static_cast<P2>(A2::PixelFromColorARGB32(
                             ZelmBlit_MixLinear(A2::ColorARGB32FromPixel(A2::GetPixel(pD)), clCol, a))));
        A2::IncX(pkDest, pD);
      }
      A2::IncY(pkDest, pRowD);
    }
  }

 private:
  // Whether the source and destination rectangles share memory.
  static inline bool SharesMemory(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                  Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY) {
    O1 pS;
    O2 pD;
    A1::GetOffset(pkSource, static_cast<Zov_Int>(uiSrcX), static_cast<Zov_Int>(uiSrcY), pS);
    A2::GetOffset(pkDest, iDstX, iDstY, pD);
    return ZelmBlit_SharesMemory(pS, pkSource->m_uiPitch, static_cast<size_t>(uiWidth) * sizeof(P1), pD,
                                 pkDest->m_uiPitch, static_cast<size_t>(uiWidth) * sizeof(P2), uiHeight);
  }

  // The walk of the row loops: kRow(pS, pD) at the start of each of h rows.
  template <class tRow>
  static inline void WalkRows(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                              Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, tRow kRow) {
    O1 pRowS;
    O2 pRowD;
    A1::GetOffset(pkSource, static_cast<Zov_Int>(uiSrcX), static_cast<Zov_Int>(uiSrcY), pRowS);
    A2::GetOffset(pkDest, iDstX, iDstY, pRowD);
    for (Zov_UInt y = 0; y < uiHeight; ++y) {
      kRow(pRowS, pRowD);
      A1::IncY(pkSource, pRowS);
      A2::IncY(pkDest, pRowD);
    }
  }

  // The walk of every blit above: h rows of w pixels from the source and the
  // destination position, kPixel(pS, pD) called at each pixel (a lambda, so
  // that it is inlined into the loop).
  template <class tPixel>
  static inline void Walk(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                          Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, tPixel kPixel) {
    WalkRows(pkSource, pkDest, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
             [pkSource, pkDest, uiWidth, &kPixel](O1 pS, O2 pD) {
               for (Zov_UInt x = 0; x < uiWidth; ++x) {
                 kPixel(pS, pD);
                 A1::IncX(pkSource, pS);
                 A2::IncX(pkDest, pD);
               }
             });
  }

  // The walk of the opaque per-pixel copies, where kPixel stores what it
  // read from the source or leaves the destination pixel alone. When the
  // rectangles share memory and the destination lies behind the source
  // (a bitmap copied onto itself downwards or to the right), it runs from
  // the last pixel back to the first, so that every source pixel is read
  // before it is overwritten; otherwise it is Walk.
  template <class tPixel>
  static inline void WalkCopy(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight,
                              Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, tPixel kPixel) {
    O1 pFirstS;
    O2 pFirstD;
    A1::GetOffset(pkSource, static_cast<Zov_Int>(uiSrcX), static_cast<Zov_Int>(uiSrcY), pFirstS);
    A2::GetOffset(pkDest, iDstX, iDstY, pFirstD);
    if (!ZelmBlit_Behind(pFirstD, pFirstS) ||
        !ZelmBlit_SharesMemory(pFirstS, pkSource->m_uiPitch, static_cast<size_t>(uiWidth) * sizeof(P1), pFirstD,
                               pkDest->m_uiPitch, static_cast<size_t>(uiWidth) * sizeof(P2), uiHeight)) {
      Walk(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, kPixel);
      return;
    }
    for (Zov_UInt y = uiHeight; y-- > 0;) {
      for (Zov_UInt x = uiWidth; x-- > 0;) {
        O1 pS;
        O2 pD;
        A1::AddOffset(pkSource, pFirstS, static_cast<Zov_Int>(x), static_cast<Zov_Int>(y), pS);
        A2::AddOffset(pkDest, pFirstD, static_cast<Zov_Int>(x), static_cast<Zov_Int>(y), pD);
        kPixel(pS, pD);
      }
    }
  }
};

template <class P1, class O1, class A1, class P3, class O3, class A3, class P2, class O2, class A2>
class Zelm_AlphaBlit {
 public:
  // Source and destination of the same format; m is the alpha bitmap's value
  // at the source position. d moves toward s by m at global alpha 255, else
  // by m x alpha / 255 rounded.
  static void Blit_Int(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiWidth,
                       Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                       Zov_UByte ubAlpha) {
    // The format's row loop takes whole rows where the alpha bitmap holds
    // plain alpha (32-bit words' top byte or A8 bytes) and the destination
    // shares no memory with what is read: each pixel depends on its own
    // three values only, so the rows give the walk's pixels.
    if constexpr (Zelm_RowLoops<A1, A2>::ALPHA_INT && (std::is_same<A3, Zelm_PixelARGB32_Access>::value ||
                                                       std::is_same<A3, Zelm_PixelA8_Access>::value)) {
      if (!ReadsWhatItWrites(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) {
        Zelm_LoopSelect(ubAlpha == 255, [&](auto kOpaque) {
          WalkRows(pkSource, pkAlpha, pkDest, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [&](O1 pS, O3 pA, O2 pD) {
            Zelm_RowLoops<A1, A2>::template AlphaInt<decltype(kOpaque)::value>(pD, pS, pA, uiWidth, ubAlpha);
          });
        });
        return;
      }
    }
    Walk(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [ubAlpha](O1 pS, O3 pA, O2 pD) {
      const Zov_UInt m = A3::AlphaFromPixel(A3::GetPixel(pA));
      const Zov_UByte w = ubAlpha == 255 ? static_cast<Zov_UByte>(m) : ZelmBlit_Mul255(m, ubAlpha);
      if (w != 0) A2::BlendPixel(pD, A1::GetPixel(pS), w);
    });
  }

  // Source converted through its colour channels C (an opaque 0xFFRRGGBB).
  // At global alpha 255 the destination's 8-bit channels move toward C (or
  // the source policy's own opaque colour, ZelmBlit_OpaqueColour) by m;
  // below it d is mixed with C in the destination format by (m x alpha) >> 8.
  // A weight of 0 leaves the pixel.
  static void Blit_RGB(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiWidth,
                       Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                       Zov_UByte ubAlpha) {
    if constexpr (std::is_same<A1, A3>::value && Zelm_RowLoops<A1, A2>::ALPHA_RGB) {
      if (ubAlpha == 255) {
        WalkRows(pkSource, pkAlpha, pkDest, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                 [uiWidth](O1 pS, O3 pA, O2 pD) { Zelm_RowLoops<A1, A2>::AlphaRGB(pD, pS, pA, uiWidth); });
        return;
      }
    }
    Walk(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [ubAlpha](O1 pS, O3 pA, O2 pD) {
      const Zov_UInt m = A3::AlphaFromPixel(A3::GetPixel(pA));
      const P1 px = A1::GetPixel(pS);
      const Zov_UInt r = A1::RedFromPixel(px), g = A1::GreenFromPixel(px), b = A1::BlueFromPixel(px);
      if (ubAlpha == 255) {
        if (m != 0) {
          const Zelm_ColorARGB32 c = ZelmBlit_OpaqueColour<A1>(px, r, g, b);
          A2::PutPixel(pD, static_cast<P2>(A2::PixelFromColorARGB32(ZelmBlit_MixLinear(
                               A2::ColorARGB32FromPixel(A2::GetPixel(pD)), c, static_cast<Zov_UByte>(m)))));
        }
      } else {
        const Zov_UByte w = static_cast<Zov_UByte>((m * ubAlpha) >> 8);
        if (w != 0) A2::BlendPixel(pD, static_cast<P2>(A2::PixelFromRGB(r, g, b)), w);
      }
    });
  }

  // The source colour C copied with the alpha bitmap's value as its alpha
  // (the destination's colour and alpha are replaced, nothing is blended):
  // m at global alpha 255, else (m x alpha) >> 8. A value of 0 leaves the
  // pixel.
  static void Blit_RGBCopyAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiWidth,
                                Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                                Zov_UByte ubAlpha) {
    Walk(pkSource, pkAlpha, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, [ubAlpha](O1 pS, O3 pA, O2 pD) {
      const Zov_UInt m = A3::AlphaFromPixel(A3::GetPixel(pA));
      const Zov_UInt w = ubAlpha == 255 ? m : ((m * ubAlpha) >> 8);
      if (w == 0) return;
      const P1 px = A1::GetPixel(pS);
      const Zov_UInt c = (static_cast<Zov_UInt>(A1::RedFromPixel(px)) << 16) |
                         (static_cast<Zov_UInt>(A1::GreenFromPixel(px)) << 8) | A1::BlueFromPixel(px);
      A2::PutPixel(pD, static_cast<P2>(A2::PixelFromColorARGB32((w << 24) | c)));
    });
  }

 private:
  // The first pixels of the source, alpha bitmap and destination rectangles.
  static inline void Starts(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiSrcX,
                            Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, O1& rpS, O3& rpA, O2& rpD) {
    A1::GetOffset(pkSource, static_cast<Zov_Int>(uiSrcX), static_cast<Zov_Int>(uiSrcY), rpS);
    A3::GetOffset(pkAlpha, static_cast<Zov_Int>(uiSrcX), static_cast<Zov_Int>(uiSrcY), rpA);
    A2::GetOffset(pkDest, iDstX, iDstY, rpD);
  }
  // Whether the destination rectangle shares memory with the source's or
  // the alpha bitmap's.
  static inline bool ReadsWhatItWrites(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest,
                                       Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                                       Zov_Int iDstX, Zov_Int iDstY) {
    O1 pS;
    O3 pA;
    O2 pD;
    Starts(pkSource, pkAlpha, pkDest, uiSrcX, uiSrcY, iDstX, iDstY, pS, pA, pD);
    const size_t tDest = static_cast<size_t>(uiWidth) * sizeof(P2);
    return ZelmBlit_SharesMemory(pS, pkSource->m_uiPitch, static_cast<size_t>(uiWidth) * sizeof(P1), pD,
                                 pkDest->m_uiPitch, tDest, uiHeight) ||
           ZelmBlit_SharesMemory(pA, pkAlpha->m_uiPitch, static_cast<size_t>(uiWidth) * sizeof(P3), pD,
                                 pkDest->m_uiPitch, tDest, uiHeight);
  }

  // The rows of Zelm_Blit's walk with the alpha bitmap read at the source
  // position: kRow(pS, pA, pD) at the start of each row.
  template <class tRow>
  static inline void WalkRows(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiHeight,
                              Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, tRow kRow) {
    O1 pRowS;
    O3 pRowA;
    O2 pRowD;
    Starts(pkSource, pkAlpha, pkDest, uiSrcX, uiSrcY, iDstX, iDstY, pRowS, pRowA, pRowD);
    for (Zov_UInt y = 0; y < uiHeight; ++y) {
      kRow(pRowS, pRowA, pRowD);
      A1::IncY(pkSource, pRowS);
      A3::IncY(pkAlpha, pRowA);
      A2::IncY(pkDest, pRowD);
    }
  }
  // Zelm_Blit's walk with the alpha bitmap: kPixel(pS, pA, pD) at each pixel.
  template <class tPixel>
  static inline void Walk(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zelm_Bitmap* pkDest, Zov_UInt uiWidth,
                          Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                          tPixel kPixel) {
    WalkRows(pkSource, pkAlpha, pkDest, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
             [pkSource, pkAlpha, pkDest, uiWidth, &kPixel](O1 pS, O3 pA, O2 pD) {
               for (Zov_UInt x = 0; x < uiWidth; ++x) {
                 kPixel(pS, pA, pD);
                 A1::IncX(pkSource, pS);
                 A3::IncX(pkAlpha, pA);
                 A2::IncX(pkDest, pD);
               }
             });
  }
};

#endif
