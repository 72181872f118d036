// The one-bit bitmap: construction, clear, fill, colour conversion, the debug
// font and the blits. The blits are the shared loop templates with the
// one-bit pixel access as destination (and as source or mask for one-bit
// bitmaps). Partial coverage and translucency leave pixels as they are, so
// a global alpha below 255 (or a translucent fill colour) writes nothing and
// the loops are not run for it.
#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapA1.h"

#include <cstdint>
#include <vector>

#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_BitmapARGB4444_Policies.h"
#include "Zelm_Blit.h"
#include "Zelm_PixelA1_Access.h"
#include "Zelm_PixelRGB32_Access.h"
#include "Zelm_RotBlit.h"
#include "Zov_Platform.h"

namespace {

using ZelmSmallFormat::A_RGB32;
using ZelmSmallFormat::AlphaBlitFrom;
using ZelmSmallFormat::BlitFrom;
using ZelmSmallFormat::RotFrom;
typedef Zelm_PixelA1_Access A1;

// The masked blit's destination: the colour the loop makes of a source pixel
// is thresholded like every other conversion of an RGB32 pixel (as Blit
// and RotBlit do), not tested as a whole word, which its opaque alpha byte
// would always set.
class ThresholdedStore : public A1 {
 public:
  static inline Zelm_PixelA1 PixelFromColorARGB32(Zelm_ColorARGB32 c) {
    return PixelFromRGB(static_cast<Zov_UByte>(c >> 16), static_cast<Zov_UByte>(c >> 8), static_cast<Zov_UByte>(c));
  }
};

// A one-bit bitmap whose rows hold its width in bits.
bool ReadableA1(const Zelm_Bitmap* pk) {
  return pk && pk->m_pkData && pk->m_uiType == Zelm::BM_ALPHA1 &&
         (static_cast<uint64_t>(pk->m_uiWidth) + 7) / 8 <= pk->m_uiPitch;
}

// Whether pk can be read as bitmap of its own type: RGB32 words or bits.
bool ReadableSource(const Zelm_Bitmap* pk) {
  if (!pk) return false;
  if (pk->m_uiType == Zelm::BM_ALPHA1) return ReadableA1(pk);
  return pk->m_uiType == Zelm::BM_RGB32 && ZelmBitmap32_ReadableAs(pk, 4);
}

// Clips an unscaled blit from pkFirst (the source, or the mask of the colour
// blits) into pkDest. BLIT_NOCLIP skips the clip rectangle only when the
// whole area lies inside both bitmaps; the result always does. False when
// nothing is left.
bool Prepare(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkFirst, Zov_Flag ulFlags, Zov_UInt& ruiW, Zov_UInt& ruiH,
             Zov_UInt& ruiSrcX, Zov_UInt& ruiSrcY, Zov_Int& riDstX, Zov_Int& riDstY) {
  if (!ReadableSource(pkFirst) || !ZelmFormat_CanWrite(pkDest)) return false;
  auto Inside = [](const Zelm_Bitmap* pk, int64_t x, int64_t y, uint64_t w, uint64_t h) {
    return x >= 0 && y >= 0 && static_cast<uint64_t>(x) + w <= pk->m_uiWidth &&
           static_cast<uint64_t>(y) + h <= pk->m_uiHeight;
  };
  const bool bNoClip = (ulFlags & Zelm_Bitmap::BLIT_NOCLIP) != 0 && Inside(pkFirst, ruiSrcX, ruiSrcY, ruiW, ruiH) &&
                       Inside(pkDest, riDstX, riDstY, ruiW, ruiH);
  if (!bNoClip && !pkDest->ClipBlitrect(pkFirst, ruiW, ruiH, ruiSrcX, ruiSrcY, riDstX, riDstY)) return false;
  return ZelmBlit_ClipToBounds(pkFirst, pkDest, ruiW, ruiH, ruiSrcX, ruiSrcY, riDstX, riDstY);
}

// Shortens the rectangle at (uiX, uiY) to what the one-bit mask covers.
bool ClipToMask(const Zelm_Bitmap* pkMask, Zov_UInt uiX, Zov_UInt uiY, Zov_UInt& ruiW, Zov_UInt& ruiH) {
  if (!ReadableA1(pkMask) || uiX >= pkMask->m_uiWidth || uiY >= pkMask->m_uiHeight) return false;
  if (ruiW > pkMask->m_uiWidth - uiX) ruiW = pkMask->m_uiWidth - uiX;
  if (ruiH > pkMask->m_uiHeight - uiY) ruiH = pkMask->m_uiHeight - uiY;
  return ruiW != 0 && ruiH != 0;
}

}  // namespace

Zelm_BitmapA1::Zelm_BitmapA1(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                             void* pBitmapBuffer)
    : Zelm_Bitmap(uiWidth, uiHeight, ubBBT) {
  m_uiType = Zelm::BM_ALPHA1;
  m_pkScreen = pkScreen;
  m_pkData = ZelmFormat_AttachPixels(this, pBitmapBuffer);
  m_uiPitch = ((uiWidth + 7u) & ~7u) >> 3;
}

Zelm_BitmapA1::~Zelm_BitmapA1() { ZelmFormat_ReleasePixels(this); }

void* Zelm_BitmapA1::Lock() {
  m_bLocked = true;
  return m_pkData;
}

void Zelm_BitmapA1::Unlock(Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt) { m_bLocked = false; }

void Zelm_BitmapA1::Clear(Zelm_Color clColor) {
  if (!ZelmFormat_CanWrite(this)) return;
  Zov_Memset(m_pkData, clColor ? 0xFF : 0x00, static_cast<size_t>(m_uiPitch) * m_uiHeight);
}

void Zelm_BitmapA1::FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                             Zov_Flag ulFlags) {
  const Zov_UInt a = clColor >> 24;
  if (a != 255 && !(a == 0 && (ulFlags & BLIT_COPY_ONLY_ALPHA))) return;  // a blend: no pixel changes
  if (!ZelmFormat_CanWrite(this)) return;
  const bool bNoClip = (ulFlags & BLIT_NOCLIP) != 0 && iX1 >= 0 && iY1 >= 0 &&
                       static_cast<uint64_t>(iX1) + uiWidth <= m_uiWidth &&
                       static_cast<uint64_t>(iY1) + uiHeight <= m_uiHeight;
  if (!bNoClip) {
    if (!ClipFillrect(uiWidth, uiHeight, iX1, iY1)) return;
    // The clip rectangle may reach past the pixels: the fill stays on them.
    int64_t lX = iX1, lY = iY1, lW = uiWidth, lH = uiHeight;
    if (lX < 0) lW += lX, lX = 0;
    if (lY < 0) lH += lY, lY = 0;
    if (lX + lW > m_uiWidth) lW = static_cast<int64_t>(m_uiWidth) - lX;
    if (lY + lH > m_uiHeight) lH = static_cast<int64_t>(m_uiHeight) - lY;
    if (lW <= 0 || lH <= 0) return;
    iX1 = static_cast<Zov_Int>(lX), iY1 = static_cast<Zov_Int>(lY);
    uiWidth = static_cast<Zov_UInt>(lW), uiHeight = static_cast<Zov_UInt>(lH);
  }
  if (uiWidth == 0 || uiHeight == 0) return;
  BlitFrom<A1, A1>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}

Zelm_Color Zelm_BitmapA1::ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return A1::PixelFromRGB(ubR, ubG, ubB);
}

bool Zelm_BitmapA1::ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  rubR = rubG = rubB = uiColor ? 255 : 0;
  return true;
}

Zov_Int Zelm_BitmapA1::DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) {
  return ZelmFormat_DebugFontChar<A1>(this, ubChar, uiX, uiY, A1::ColorToPixel(kColor));
}

void Zelm_BitmapA1::Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                         Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (!pkSource || ubAlpha != 255) return;
  if (!Prepare(this, pkSource, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) return;
  if (pkSource->m_uiType == Zelm::BM_RGB32) {
    BlitFrom<A_RGB32, A1>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha,
                                    cColorKey);
    return;
  }
  // One bit onto another: the key is the bit of the key word. A copy within
  // one bitmap whose rectangles share bytes goes through a copy of the
  // source rows, since the template orders its walk by bytes, not bits.
  const Zelm_Color cKeyBit = cColorKey != 0 ? 1 : 0;
  if (pkSource->m_pkData == m_pkData) {
    const size_t tBytes = static_cast<size_t>(pkSource->m_uiPitch) * pkSource->m_uiHeight;
    std::vector<Zov_UByte> kCopy(static_cast<const Zov_UByte*>(pkSource->m_pkData),
                                 static_cast<const Zov_UByte*>(pkSource->m_pkData) + tBytes);
    Zelm_BitmapA1 kSource(nullptr, pkSource->m_uiWidth, pkSource->m_uiHeight, Zelm::BBT_RAM, kCopy.data());
    BlitFrom<A1, A1>::Blit_Int(&kSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha,
                               cKeyBit);
    return;
  }
  BlitFrom<A1, A1>::Blit_Int(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha,
                             cKeyBit);
}

void Zelm_BitmapA1::BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                              Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                              Zov_UByte ubAlpha) {
  if (!pkSource || pkSource->m_uiType != Zelm::BM_RGB32 || ubAlpha != 255) return;
  if (!Prepare(this, pkSource, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) return;
  // The mask is read at the source position, as bits, and only from a
  // one-bit bitmap that covers the rectangle (the blit ends with it).
  if (!ClipToMask(pkAlpha, uiSrcX, uiSrcY, uiWidth, uiHeight)) return;
  AlphaBlitFrom<A_RGB32, A1, ThresholdedStore>::Blit_RGB(pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                         iDstX, iDstY, ubAlpha);
}

void Zelm_BitmapA1::BlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                              Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol, Zov_Flag ulFlags,
                              Zov_UByte ubAlpha) {
  if (!ReadableA1(pkAlpha) || ubAlpha != 255) return;
  if (!Prepare(this, pkAlpha, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) return;
  BlitFrom<A1, A1>::Blit_ColorInt(pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol, ubAlpha);
}

void Zelm_BitmapA1::Blit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                               Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32, Zelm_ColorARGB32,
                               Zov_Flag ulFlags, Zov_UByte) {
  if (pkAlpha && !(ulFlags & BLIT_NOCLIP)) ClipBlitrect(pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
}

void Zelm_BitmapA1::RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                            Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                            Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                            Zov_UByte ubAlpha, Zelm_Color) {
  if (!pkSource || pkSource->m_uiType != Zelm::BM_RGB32 || !ZelmBitmap32_ReadableAs(pkSource, 4)) return;
  if ((ulFlags & BLIT_COLORKEY) || ubAlpha != 255 || !ZelmFormat_CanWrite(this)) return;
  RotFrom<A_RGB32, A1>::RotBlit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                                    vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

#endif  // ONDRIVEL_DESKTOP
