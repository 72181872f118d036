/*
 * Presents a set of one or more buffer bitmaps as a single drawable bitmap. The buffers come from
 * a format factory, either allocated or placed over caller memory. CopyBitmapProperties copies the
 * active buffer's data pointer, pitch and lock flag into the screen's own fields, so the screen
 * itself reads like the buffer being drawn. Drawing calls go to the active buffer, while clip,
 * palette writes, view and prescale settings go to every buffer. Flip moves the active and display
 * indices round the buffers in step. ARGB32 screens also hold a division table that
 * PostDivideARGB32 uses to turn premultiplied pixels back into straight colour.
 */
#include "Zelm_Screen.h"

#include <cstdint>

#include "Zelm_Pattern.h"
#include "Zelm_Primitive.h"
#include "Zelm_Texture.h"
#include "Zelm_TextureFrame.h"
#include "Zov_Platform.h"

// Pixel formats join the bitmap factory by providing a class named after the
// format, constructed as (screen, width, height, buffer type, buffer), listed
// here with its ZELM_HAS_ switch. A format that is not part of the build
// creates nothing. (Formats are listed explicitly rather than detected, so
// that an incremental or cached build can never silently lose one.)
#include "Zelm_BitmapA8.h"
#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapARGB4444.h"
#include "Zelm_BitmapRGB32.h"
#include "Zelm_BitmapRGB32RLE16.h"
#include "Zelm_BitmapRGB32RLE8.h"
#include "Zelm_BitmapRGB565.h"
// Each switch enables the matching case in CreateBitmap; without its define the factory reaches
// the default case and returns null for that format.
#define ZELM_HAS_RGB32 1
#define ZELM_HAS_RGB32RLE8 1
#define ZELM_HAS_RGB32RLE16 1
#define ZELM_HAS_ARGB32 1
#define ZELM_HAS_A8 1
#define ZELM_HAS_RGB565 1
#define ZELM_HAS_ARGB4444 1
#ifdef ONDRIVEL_DESKTOP
#include "Zelm_BitmapA1.h"
#include "Zelm_BitmapA5_2.h"
#include "Zelm_BitmapRGB555.h"
// Desktop builds add three more formats on top of those every build has.
#define ZELM_HAS_A5_2 1
#define ZELM_HAS_A1 1
#define ZELM_HAS_RGB555 1
#endif

// Shared start of both constructors. It resets every buffer slot, index and pointer, so the
// destructor and ReleaseBuffers only ever see null or owned pointers.
void Zelm_Screen::Construct(Zelm* pkInstance, Zelm::ScreenLayer eType, Zelm::BitmapType eFormat) {
  // Nulled before the format test, so the destructor's free sees null on screens that are not
  // ARGB32.
  m_ubaaDiv64kTable = nullptr;
  m_eScreenType = eType;
  for (Zov_UInt i = 0; i < MAX_BUFFERS; ++i) m_apBuffer[i] = nullptr;
  m_uiBufferCount = 0;
  m_uiDisplayBuffer = 0;
  m_uiActiveBuffer = 0;
  m_bIsValid = true;
  m_pkInstance = pkInstance;
  m_pkTextureFrame = nullptr;
  m_uiType = eFormat;
  // The division table is built only for ARGB32 screens; other formats keep it null and
  // PostDivideARGB32 returns early.
  if (eFormat == Zelm::BM_ARGB32) InitPostDivide64kTable();
  RenderState.SetParent(this);
  m_pkScreen = this;
}

// The unnamed fourth argument is not used.
Zelm_Screen::Zelm_Screen(Zelm* pkInstance, Zelm::ScreenLayer eType, Zelm::BitmapType eFormat, Zov_UInt,
                         Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiBuffers)
    : Zelm_Bitmap(uiWidth, uiHeight, Zelm::BBT_ZELM) {
  Construct(pkInstance, eType, eFormat);
  // A count of zero or above MAX_BUFFERS leaves the screen invalid, with no buffers and no texture
  // frame.
  if (uiBuffers == 0 || uiBuffers > MAX_BUFFERS) {
    m_bIsValid = false;
    return;
  }
  m_uiBufferCount = uiBuffers;
  for (Zov_UInt i = 0; i < uiBuffers; ++i) {
    // Buffers are created in the screen's own format and size; a failure marks the screen invalid
    // but the loop still tries the rest.
    m_apBuffer[i] = Zelm_Screen::CreateBitmap(eFormat, uiWidth, uiHeight, Zelm::BBT_ZELM, nullptr);
    if (!m_apBuffer[i]) m_bIsValid = false;
  }
  if (m_apBuffer[0]) m_uiPitch = m_apBuffer[0]->m_uiPitch;
  m_uiActiveBuffer = 0;
  // Drawing starts in buffer 0 while the last buffer is shown. With two buffers that means drawing
  // into 0 while 1 is displayed.
  m_uiDisplayBuffer = uiBuffers - 1;
  // Mirrors buffer 0 into the screen's fields; if buffer 0 could not be created the call returns
  // at once.
  CopyBitmapProperties(m_apBuffer[0]);
  CreateTextureFrame();
}

// Creates no buffers: the count stays 0, so every forwarded drawing call does nothing until Init
// creates buffers.
Zelm_Screen::Zelm_Screen(Zelm* pkInstance, Zelm::ScreenLayer eType, Zelm::BitmapType eFormat, Zov_UInt uiWidth,
                         Zov_UInt uiHeight)
    : Zelm_Bitmap(uiWidth, uiHeight, Zelm::BBT_ZELM) {
  Construct(pkInstance, eType, eFormat);
}

// Releases the buffers, then frees the division table and the texture frame, which were obtained
// with Zov_Malloc.
Zelm_Screen::~Zelm_Screen() {
  ReleaseBuffers();
  Zov_Free(m_ubaaDiv64kTable);
  Zov_Free(m_pkTextureFrame);
}

// Walks all MAX_BUFFERS slots rather than just m_uiBufferCount, so every slot ends null. With the
// indices back at 0, GetActiveBitmap then returns null.
void Zelm_Screen::ReleaseBuffers() {
  for (Zov_UInt i = 0; i < MAX_BUFFERS; ++i) {
    if (m_apBuffer[i]) m_apBuffer[i]->Release();
    m_apBuffer[i] = nullptr;
  }
  m_uiBufferCount = 0;
  m_uiActiveBuffer = 0;
  m_uiDisplayBuffer = 0;
}

// Rebuilds the buffers in the format stored at construction (m_uiType) and the screen's current
// width and height. Always returns 0; failure shows only through m_bIsValid.
Zov_UInt Zelm_Screen::Init(Zov_UInt uiBuffers, void** ppBitmapBuffer, Zov_UByte ubBitmapBufferType) {
  // Sets the screen layer to value 1 whatever type the constructor was given.
  m_eScreenType = static_cast<Zelm::ScreenLayer>(1);
  RenderState.SetParent(this);
  m_pkScreen = this;
  // Existing buffers are released before the new count is checked, so a rejected count still
  // leaves the screen with no buffers.
  ReleaseBuffers();
  if (uiBuffers == 0 || uiBuffers > MAX_BUFFERS) {
    m_bIsValid = false;
  } else {
    m_uiBufferCount = uiBuffers;
    for (Zov_UInt i = 0; i < uiBuffers; ++i) {
      // ppBitmapBuffer is optional; when given, it must hold one entry per buffer, and entry i is
      // passed to the factory for buffer i.
      void* pBuffer = ppBitmapBuffer ? ppBitmapBuffer[i] : nullptr;
      m_apBuffer[i] =
          CreateBitmap(static_cast<Zelm::BitmapType>(m_uiType), m_uiWidth, m_uiHeight, ubBitmapBufferType, pBuffer);
      if (!m_apBuffer[i]) m_bIsValid = false;
    }
    if (m_apBuffer[0]) m_uiPitch = m_apBuffer[0]->m_uiPitch;
    m_uiActiveBuffer = 0;
    m_uiDisplayBuffer = uiBuffers - 1;
    CopyBitmapProperties(m_apBuffer[0]);
  }
  // The new buffers invalidate any cached texture matrix state.
  RenderState.Set(Zelm_RenderState::I_TEXMATVALID, false);
  // The frame is made only once; later Init calls keep the existing one.
  if (!m_pkTextureFrame) CreateTextureFrame();
  return 0;
}

void Zelm_Screen::CreateTextureFrame() {
  // The frame is raw zeroed memory, not a constructed object, and it is released with Zov_Free in
  // the destructor.
  m_pkTextureFrame = Zov_Malloc(sizeof(Zelm_Polygon_TextureFrame));
  if (!m_pkTextureFrame) {
    // Textured polygon filling would write through a null frame.
    m_bIsValid = false;
    return;
  }
  Zov_Memset(m_pkTextureFrame, 0, sizeof(Zelm_Polygon_TextureFrame));
  // Registers the frame in the render state as the texture-matrix cache that textured polygon
  // filling uses.
  RenderState.Set(Zelm_RenderState::I_TEXMATCACHE, m_pkTextureFrame);
}

// Builds a 256 by 256 byte table: row a, column c holds c * 255 / a, truncated and capped at 255.
// For example, row 128, column 64 gives 64 * 1.9921875 = 127.5, stored as 127. Row 128, column 200
// gives 398, capped to 255.
void Zelm_Screen::InitPostDivide64kTable() {
  m_ubaaDiv64kTable = static_cast<Zov_UByte*>(Zov_Malloc(65536));
  // On allocation failure the table stays null and PostDivideARGB32 does nothing.
  if (!m_ubaaDiv64kTable) return;
  // Row 0 (alpha zero) is all zeros, so fully transparent pixels get black colour channels.
  Zov_Memset(m_ubaaDiv64kTable, 0, 256);
  for (Zov_UInt a = 1; a < 256; ++a) {
    Zov_UByte* pubRow = m_ubaaDiv64kTable + a * 256;
    const float f = 255.0f / static_cast<float>(a);
    pubRow[0] = 0;
    for (Zov_UInt c = 1; c < 256; ++c) {
      const Zov_UInt v = static_cast<Zov_UInt>(static_cast<float>(c) * f);
      pubRow[c] = static_cast<Zov_UByte>(v > 255 ? 255 : v);
    }
  }
}

// ---------------------------------------------------------------------------
// Bitmap factory.

Zelm_Bitmap* Zelm_Screen::CreateBitmap(Zelm::BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                       Zov_UByte ubBitmapBufferType, void* pBitmapBuffer) {
  // Unused while no pixel format is part of the build.
  (void)uiWidth;
  (void)uiHeight;
  (void)ubBitmapBufferType;
  (void)pBitmapBuffer;
  // Any format not compiled in, or not listed here, falls to the default case and yields null.
  Zelm_Bitmap* pkBitmap = nullptr;
  switch (eFormat) {
#ifdef ZELM_HAS_RGB32
    case Zelm::BM_RGB32:
      pkBitmap = new Zelm_BitmapRGB32(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
#ifdef ZELM_HAS_RGB32RLE8
    case Zelm::BM_RGB32RLE8:
      pkBitmap = new Zelm_BitmapRGB32RLE8(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
#ifdef ZELM_HAS_RGB32RLE16
    case Zelm::BM_RGB32RLE16:
      pkBitmap = new Zelm_BitmapRGB32RLE16(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
#ifdef ZELM_HAS_ARGB32
    case Zelm::BM_ARGB32:
      pkBitmap = new Zelm_BitmapARGB32(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
#ifdef ZELM_HAS_A8
    case Zelm::BM_ALPHA8:
      pkBitmap = new Zelm_BitmapA8(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
#ifdef ZELM_HAS_RGB565
    case Zelm::BM_RGB565:
      pkBitmap = new Zelm_BitmapRGB565(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
#ifdef ZELM_HAS_ARGB4444
    case Zelm::BM_ARGB4444:
      pkBitmap = new Zelm_BitmapARGB4444(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
#ifdef ZELM_HAS_RGB555
    case Zelm::BM_RGB555:
      pkBitmap = new Zelm_BitmapRGB555(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
#ifdef ZELM_HAS_A5_2
    case Zelm::BM_ALPHA5_2:
      pkBitmap = new Zelm_BitmapA5_2(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
#ifdef ZELM_HAS_A1
    case Zelm::BM_ALPHA1:
      pkBitmap = new Zelm_BitmapA1(this, uiWidth, uiHeight, ubBitmapBufferType, pBitmapBuffer);
      break;
#endif
    default:
      break;
  }
  // A bitmap whose pixel memory could not be had (refused size, exhausted
  // heap, caller memory missing) would crash the first drawing call: the
  // factory refuses it instead.
  if (pkBitmap && !pkBitmap->m_pkData) {
    // Release rather than delete, matching how buffers are freed elsewhere.
    pkBitmap->Release();
    return nullptr;
  }
  return pkBitmap;
}

Zelm_Texture* Zelm_Screen::CreateTexture(Zelm::BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                         Zov_UInt uiMipMaps) {
  // An object that reports itself invalid is deleted here, so callers get either a usable texture
  // or null.
  Zelm_Texture* pkTexture = new Zelm_Texture(this, eFormat, uiWidth, uiHeight, uiMipMaps);
  if (!pkTexture->IsValid()) {
    delete pkTexture;
    return nullptr;
  }
  return pkTexture;
}

Zelm_Pattern* Zelm_Screen::CreatePattern(const Zelm_ColorARGB32* pColors, Zov_UInt uiNbOfColors,
                                         Zelm_Bitmap* pkBitmap) {
  // With no bitmap given, the pattern is tied to the screen itself.
  Zelm_Pattern* pkPattern = new Zelm_Pattern(pColors, uiNbOfColors, pkBitmap ? pkBitmap : this);
  if (!pkPattern->IsValid()) {
    delete pkPattern;
    return nullptr;
  }
  return pkPattern;
}

// The third argument is ignored, and the result is returned without a validity check.
Zelm_Primitive* Zelm_Screen::CreatePrimitive(Zov_UInt uiLayout, unsigned short usSize, Zov_UInt) {
  return new Zelm_Primitive(this, uiLayout, usSize);
}

// ---------------------------------------------------------------------------
// Buffers.

Zelm_Bitmap* Zelm_Screen::GetActiveBitmap() { return m_apBuffer[m_uiActiveBuffer]; }

// Not bounds-checked against the count. Every path that sets the display index keeps it below
// m_uiBufferCount, or at 0 when there are no buffers.
Zelm_Bitmap* Zelm_Screen::GetDisplayBitmap() { return m_apBuffer[m_uiDisplayBuffer]; }

// The only bounds-checked accessor: it returns null for any index at or beyond the current count.
Zelm_Bitmap* Zelm_Screen::GetBuffer(Zov_UInt uiBuffer) {
  return uiBuffer < m_uiBufferCount ? m_apBuffer[uiBuffer] : nullptr;
}

// Out-of-range indices are ignored silently, leaving the shown buffer unchanged.
void Zelm_Screen::ShowBuffer(Zov_UInt uiBuffer) {
  if (uiBuffer < m_uiBufferCount) m_uiDisplayBuffer = uiBuffer;
}

// Also mirrors the new buffer's data, pitch and lock flag, so later direct accesses to the
// screen's fields use that buffer.
void Zelm_Screen::SetActiveBuffer(Zov_UInt uiBuffer) {
  if (uiBuffer >= m_uiBufferCount) return;
  m_uiActiveBuffer = uiBuffer;
  CopyBitmapProperties(m_apBuffer[uiBuffer]);
}

// The flag is ignored. Both indices advance by one and wrap at the count: with three buffers,
// active 0 and display 2 become active 1 and display 0.
void Zelm_Screen::Flip(Zov_Flag) {
  if (m_uiBufferCount == 0) return;
  if (++m_uiActiveBuffer >= m_uiBufferCount) m_uiActiveBuffer = 0;
  Zov_UInt uiDisplay = m_uiDisplayBuffer + 1;
  if (uiDisplay >= m_uiBufferCount) uiDisplay = 0;
  // ShowBuffer always accepts this index, since the wrap above keeps it below the count.
  ShowBuffer(uiDisplay);
  CopyBitmapProperties(m_apBuffer[m_uiActiveBuffer]);
}

// Copies the same rectangle from the displayed buffer into the active buffer, at the same
// position. This brings a flipped-in buffer up to date with what was last shown.
void Zelm_Screen::CopyBuffer(Zov_Int iX, Zov_Int iY, Zov_UInt uiWidth, Zov_UInt uiHeight) {
  Zelm_Bitmap* pkActive = Active();
  Zelm_Bitmap* pkDisplay = m_apBuffer[m_uiDisplayBuffer];
  // Does nothing when either buffer is missing, including the screen with no buffers.
  if (!pkActive || !pkDisplay) return;
  pkActive->Lock();
  // Negative iX or iY are cast to unsigned for the source position. The call uses flags 0, alpha
  // 255 and key 0.
  pkActive->Blit(pkDisplay, uiWidth, uiHeight, static_cast<Zov_UInt>(iX), static_cast<Zov_UInt>(iY), iX, iY, 0, 255,
                 0);
  pkActive->Unlock(0, 0, 0, 0);
}

// A null source leaves the screen's fields as they were.
void Zelm_Screen::CopyBitmapProperties(Zelm_Bitmap* pkSource) {
  if (!pkSource) return;
  m_pkData = pkSource->m_pkData;
  m_uiPitch = pkSource->m_uiPitch;
  m_bLocked = pkSource->m_bLocked;
}

// Writes straight colour into the active buffer from a premultiplied ARGB32 bitmap: alpha is kept
// and each colour channel goes through the division table row for that alpha. Both bitmaps must
// already be locked and in ARGB32.
void Zelm_Screen::PostDivideARGB32(Zelm_Bitmap* pkBitmapPremul, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX,
                                   Zov_Int iDstY, Zov_UInt uiW, Zov_UInt uiH) {
  if (!pkBitmapPremul) return;
  if (!pkBitmapPremul->m_bLocked) {
    Zov_PlatformStringOut("[---] Zelm_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n");
    return;
  }
  if (pkBitmapPremul->m_uiType != Zelm::BM_ARGB32) return;
  // Always targets the active buffer, not the displayed one.
  Zelm_Bitmap* pkTarget = GetBuffer(m_uiActiveBuffer);
  if (!pkTarget) return;
  if (!pkTarget->m_bLocked) {
    Zov_PlatformStringOut("[---] Zelm_Screen::PostDivideARGB32: active screen buffer is not locked !\n");
    return;
  }
  if (pkTarget->m_uiType != Zelm::BM_ARGB32) return;
  if (!m_ubaaDiv64kTable || !pkBitmapPremul->m_pkData || !pkTarget->m_pkData) return;
  // Nothing is written when ClipBlitrect returns false; the loops below use the size and positions
  // as they stand after that call.
  if (!pkTarget->ClipBlitrect(pkBitmapPremul, uiW, uiH, uiSrcX, uiSrcY, iDstX, iDstY)) return;

  const Zov_UByte* pubTable = m_ubaaDiv64kTable;
  const Zov_UByte* pubSrcRow = static_cast<const Zov_UByte*>(pkBitmapPremul->m_pkData) +
                               static_cast<size_t>(uiSrcY) * pkBitmapPremul->m_uiPitch + static_cast<size_t>(uiSrcX) * 4;
  Zov_UByte* pubDstRow = static_cast<Zov_UByte*>(pkTarget->m_pkData) +
                         static_cast<size_t>(iDstY) * pkTarget->m_uiPitch + static_cast<size_t>(iDstX) * 4;
  for (Zov_UInt y = 0; y < uiH; ++y) {
    const Zov_UInt* puiSrc = reinterpret_cast<const Zov_UInt*>(pubSrcRow);
    Zov_UInt* puiDst = reinterpret_cast<Zov_UInt*>(pubDstRow);
    for (Zov_UInt x = 0; x < uiW; ++x) {
      const Zov_UInt p = puiSrc[x];
      // For example, 0x80402010 has alpha 128, so red 64 becomes 127, green 32 becomes 63 and blue
      // 16 becomes 31, giving 0x807F3F1F.
      const Zov_UInt a = p >> 24;
      const Zov_UByte* pubRow = pubTable + a * 256;
      puiDst[x] = (a << 24) | (static_cast<Zov_UInt>(pubRow[(p >> 16) & 0xFF]) << 16) |
                  (static_cast<Zov_UInt>(pubRow[(p >> 8) & 0xFF]) << 8) | pubRow[p & 0xFF];
    }
    // Rows advance by each bitmap's own pitch, so source and target may have different row
    // lengths.
    pubSrcRow += pkBitmapPremul->m_uiPitch;
    pubDstRow += pkTarget->m_uiPitch;
  }
}

// ---------------------------------------------------------------------------
// Forwarding to the active buffer. A screen without buffers draws nothing.

void* Zelm_Screen::Lock() {
  // Each forwarding method works on the bitmap Active() returns and does nothing when that is
  // null.
  Zelm_Bitmap* pkActive = Active();
  if (!pkActive) return nullptr;
  void* pResult = pkActive->Lock();
  // Copied after locking, so the screen's data pointer and lock flag reflect the locked buffer.
  CopyBitmapProperties(pkActive);
  return pResult;
}

void Zelm_Screen::Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->Unlock(uiX1, uiY1, uiX2, uiY2);
}

void Zelm_Screen::Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                       Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->Blit(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
}

void Zelm_Screen::BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                            Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                            Zov_UByte ubAlpha) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->BlitAlpha(pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
}

void Zelm_Screen::BlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                            Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol, Zov_Flag ulFlags,
                            Zov_UByte ubAlpha) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->BlitColor(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol, ulFlags, ubAlpha);
}

void Zelm_Screen::Blit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                             Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1,
                             Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->Blit2Color(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol1, clCol2, ulFlags,
                         ubAlpha);
}

void Zelm_Screen::StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                              Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                              Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->StretchBlit(pkSource, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
                          ulFlags, ubAlpha, cColorKey);
}

void Zelm_Screen::StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth,
                                   Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                   Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                   Zov_UByte ubAlpha) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->StretchBlitAlpha(pkSource, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight,
                               iDstX, iDstY, ulFlags, ubAlpha);
}

void Zelm_Screen::StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                                   Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                                   Zov_Int iDstY, Zelm_ColorARGB32 cCol, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->StretchBlitColor(pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                               iDstY, cCol, ulFlags, ubAlpha);
}

void Zelm_Screen::StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                    Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                    Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2,
                                    Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->StretchBlit2Color(pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
                                iDstY, cCol1, cCol2, ulFlags, ubAlpha);
}

void Zelm_Screen::RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                          Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,
                          Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,
                          Zov_UByte ubAlpha, Zelm_Color cColorKey) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->RotBlit(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX,
                      vStretchY, vRotPosX, vRotPosY, ubAlpha, cColorKey);
}

void Zelm_Screen::RotBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                               Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle,
                               Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                               Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->RotBlitAlpha(pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, vAngle, ulFlags,
                           vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

void Zelm_Screen::RotBlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                               Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol,
                               Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                               Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->RotBlitColor(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol, vAngle, ulFlags,
                           vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

void Zelm_Screen::RotBlit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1,
                                Zelm_ColorARGB32 cCol2, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                                Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha) {
  if (Zelm_Bitmap* pkActive = Active())
    pkActive->RotBlit2Color(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY, cCol1, cCol2, vAngle,
                            ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY, ubAlpha);
}

void Zelm_Screen::DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                           Zov_Value vStartWidth, Zov_Value vEndWidth) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->DrawLine(kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth);
}

void Zelm_Screen::DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor,
                              Zov_Flag ulFlags) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->DrawPolygon(pkVertices, uiCount, kColor, ulFlags);
}

void Zelm_Screen::DrawPrimitive(Zelm_Primitive* pkPrimitive, Zov_Flag ulFlags) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->DrawPrimitive(pkPrimitive, ulFlags);
}

void Zelm_Screen::DrawPrimitive(Zelm_Primitive* pkPrimitive, const Zelm_Matrix2& kRotation,
                                const Zelm_Vector2& kTranslation, Zov_Flag ulFlags) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->DrawPrimitive(pkPrimitive, kRotation, kTranslation, ulFlags);
}

void Zelm_Screen::DrawPrimitive(Zelm_Primitive* pkPrimitive, const Zelm_Matrix3& kRotation,
                                const Zelm_Vector3& kTranslation, Zov_Flag ulFlags) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->DrawPrimitive(pkPrimitive, kRotation, kTranslation, ulFlags);
}

void Zelm_Screen::DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
                          Zov_Flag uiFlags) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->DrawDot(vCenterX, vCenterY, vRadius, kColor, uiFlags);
}

void Zelm_Screen::Clear(Zelm_Color clColor) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->Clear(clColor);
}

void Zelm_Screen::FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                           Zov_Flag ulFlags) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->FillRect(uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}

void Zelm_Screen::SetCliprect(Zov_UInt ulMinX, Zov_UInt ulMinY, Zov_UInt ulMaxX, Zov_UInt ulMaxY) {
  // The screen's own clip is set together with that of every current buffer, so drawing into any
  // of them is clipped alike.
  Zelm_Bitmap::SetCliprect(ulMinX, ulMinY, ulMaxX, ulMaxY);
  for (Zov_UInt i = 0; i < m_uiBufferCount; ++i)
    if (m_apBuffer[i]) m_apBuffer[i]->SetCliprect(ulMinX, ulMinY, ulMaxX, ulMaxY);
}

// Palette writes go to every buffer, while GetPalette reads only the active one.
void Zelm_Screen::SetPalette(Zov_UInt uiIndex, Zov_UInt uiColor) {
  for (Zov_UInt i = 0; i < m_uiBufferCount; ++i)
    if (m_apBuffer[i]) m_apBuffer[i]->SetPalette(uiIndex, uiColor);
}

Zov_UInt Zelm_Screen::GetPalette(Zov_UInt uiIndex) {
  Zelm_Bitmap* pkActive = Active();
  // Returns 0 when there is no active buffer, as do the colour conversions below; ColorToRGB
  // returns false in that case.
  return pkActive ? pkActive->GetPalette(uiIndex) : 0;
}

Zelm_Color Zelm_Screen::ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  Zelm_Bitmap* pkActive = Active();
  return pkActive ? pkActive->ColorFromRGB(ubR, ubG, ubB) : 0;
}

Zelm_Color Zelm_Screen::ColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  Zelm_Bitmap* pkActive = Active();
  return pkActive ? pkActive->ColorFromARGB(ubA, ubR, ubG, ubB) : 0;
}

bool Zelm_Screen::ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  Zelm_Bitmap* pkActive = Active();
  return pkActive ? pkActive->ColorToRGB(uiColor, rubR, rubG, rubB) : false;
}

void Zelm_Screen::SetView(Zov_Value vAspect, const Zelm_Vector2& kScale, const Zelm_Vector2& kOffset, Zov_Value vNear,
                          Zov_Value vFar, Zov_Value vFOV) {
  // View settings are applied to the screen and to every current buffer.
  Zelm_Bitmap::SetView(vAspect, kScale, kOffset, vNear, vFar, vFOV);
  for (Zov_UInt i = 0; i < m_uiBufferCount; ++i)
    if (m_apBuffer[i]) m_apBuffer[i]->SetView(vAspect, kScale, kOffset, vNear, vFar, vFOV);
}

void Zelm_Screen::DebugText(const char* acText, Zov_UInt uiX, Zov_UInt uiY, Zov_UInt uiColor) {
  if (Zelm_Bitmap* pkActive = Active()) pkActive->DebugText(acText, uiX, uiY, uiColor);
}

// A screen is its own screen.
Zelm_Screen* Zelm_Screen::GetScreen() { return this; }

void Zelm_Screen::RecalculatePrescaleMatrix(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Value vNear, Zov_Value vFar,
                                            Zov_Value vFOVx, Zov_Value vFOVy) {
  // Like SetView, applies to the screen and to each current buffer.
  Zelm_Bitmap::RecalculatePrescaleMatrix(uiWidth, uiHeight, vNear, vFar, vFOVx, vFOVy);
  for (Zov_UInt i = 0; i < m_uiBufferCount; ++i)
    if (m_apBuffer[i]) m_apBuffer[i]->RecalculatePrescaleMatrix(uiWidth, uiHeight, vNear, vFar, vFOVx, vFOVy);
}
