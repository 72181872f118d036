#include "Pelk_Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "Zelm_Bitmap.h"
#include "Zov_File.h"
#include "Zov_Platform.h"

// Functions that set a jump point here hold no object with a destructor
// across it; what the error paths free is reached through members.

double Pelk_Png::m_dScreenGamma = 2.2;
size_t Pelk_Png::s_tMemoryLimit = 0;

namespace {

// Each block carries its size in front, for the budget; the header keeps the
// block's alignment.
const size_t kBlockHeader = 16;

bool FitsTarget(Zelm_Bitmap* pkBitmap, Zov_UInt uiWidth, Zov_UInt uiHeight) {
  return pkBitmap && pkBitmap->GetType() == Zelm::BM_ARGB32 && pkBitmap->GetWidth() >= uiWidth &&
         pkBitmap->GetHeight() >= uiHeight && pkBitmap->GetPitch() / 4 >= uiWidth;
}

}  // namespace

void* Pelk_Png::MallocFn(png_struct_def* pkPng, size_t tSize) {
  Pelk_Png* pkSelf = static_cast<Pelk_Png*>(png_get_mem_ptr(pkPng));
  if (tSize > static_cast<size_t>(-1) - kBlockHeader) return nullptr;
  if (s_tMemoryLimit && (tSize > s_tMemoryLimit || pkSelf->m_tMemoryInUse > s_tMemoryLimit - tSize)) return nullptr;
  unsigned char* pubBlock = static_cast<unsigned char*>(Zov_Malloc(tSize + kBlockHeader));
  if (!pubBlock) return nullptr;
  std::memcpy(pubBlock, &tSize, sizeof(tSize));
  pkSelf->m_tMemoryInUse += tSize;
  return pubBlock + kBlockHeader;
}

void Pelk_Png::FreeFn(png_struct_def* pkPng, void* pvData) {
  if (!pvData) return;
  Pelk_Png* pkSelf = static_cast<Pelk_Png*>(png_get_mem_ptr(pkPng));
  unsigned char* pubBlock = static_cast<unsigned char*>(pvData) - kBlockHeader;
  size_t tSize;
  std::memcpy(&tSize, pubBlock, sizeof(tSize));
  pkSelf->m_tMemoryInUse -= tSize;
  Zov_Free(pubBlock);
}

// The library's read callback. Each read starts a new step of the decode,
// after which a warning no longer explains an error.
void Pelk_Png::ReadFn(png_struct_def* pkPng, unsigned char* pubData, size_t tLength) {
  Pelk_Png* pkSelf = static_cast<Pelk_Png*>(png_get_error_ptr(pkPng));
  pkSelf->m_acWarning[0] = '\0';
  Zov_File* pkFile = static_cast<Zov_File*>(png_get_io_ptr(pkPng));
  if (tLength > 0xFFFFFFFFu || pkFile->Read8(pubData, static_cast<Zov_UInt>(tLength)) != tLength) {
    png_error(pkPng, "the file is cut short");
  }
}

// The library's warning callback: nothing is logged, but the first warning
// since the last read is kept, as the library warns of the actual fault
// right before some errors (a side beyond the limit, then "Invalid IHDR
// data").
void Pelk_Png::WarningFn(png_struct_def* pkPng, const char* acMessage) {
  Pelk_Png* pkSelf = static_cast<Pelk_Png*>(png_get_error_ptr(pkPng));
  if (pkSelf->m_acWarning[0] == '\0') {
    std::snprintf(pkSelf->m_acWarning, sizeof(pkSelf->m_acWarning), "%s", acMessage ? acMessage : "");
  }
}

// The library's error callback. Keeps the text (after the warning that
// explains it, if any) and does not return: the library's jump takes the
// decode back to its jump point, so an error can never be mistaken for
// success.
void Pelk_Png::ErrorFn(png_struct_def* pkPng, const char* acMessage) {
  Pelk_Png* pkSelf = static_cast<Pelk_Png*>(png_get_error_ptr(pkPng));
  const char* acError = acMessage ? acMessage : "";
  if (pkSelf->m_acWarning[0] != '\0') {
    std::snprintf(pkSelf->m_acError, sizeof(pkSelf->m_acError), "%s (%s)", pkSelf->m_acWarning, acError);
  } else {
    std::snprintf(pkSelf->m_acError, sizeof(pkSelf->m_acError), "%s", acError);
  }
#if PNG_LIBPNG_VER >= 10500
  png_longjmp(pkPng, 1);
#else
  longjmp(pkPng->jmpbuf, 1);  // older releases have no png_longjmp
#endif
}

Pelk_Png::Pelk_Png()
    : m_bHasAlpha(false),
      m_uiWidth(0),
      m_uiHeight(0),
      m_uiColorBits(0),
      png_ptr(nullptr),
      info_ptr(nullptr),
      m_ppubRows(nullptr),
      m_tMemoryInUse(0),
      m_bReady(false),
      m_iPaletteSize(0) {
  m_acError[0] = '\0';
  m_acWarning[0] = '\0';
}

Pelk_Png::~Pelk_Png() { Release(); }

void Pelk_Png::Release() {
  if (m_ppubRows) {
    Zov_Free(m_ppubRows);
    m_ppubRows = nullptr;
  }
  if (png_ptr) png_destroy_read_struct(&png_ptr, info_ptr ? &info_ptr : nullptr, nullptr);
  png_ptr = nullptr;
  info_ptr = nullptr;
  m_bReady = false;
}

bool Pelk_Png::Init(Zov_File* pkFile) {
  Release();
  m_bHasAlpha = true;
  m_uiWidth = m_uiHeight = m_uiColorBits = 0;
  m_pkFile = pkFile;
  if (!pkFile || !pkFile->Seek(0, 0)) return false;
  png_byte aubSignature[8];
  // Other formats' files are refused without a word.
  if (pkFile->Read8(aubSignature, 8) != 8 || png_sig_cmp(aubSignature, 0, 8) != 0) return false;

  m_acError[0] = m_acWarning[0] = '\0';
  png_ptr = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, this, ErrorFn, WarningFn, this, MallocFn, FreeFn);
  if (png_ptr) info_ptr = png_create_info_struct(png_ptr);
  if (!info_ptr) {
    Pelk::NoteError("PNG: the library's read structures could not be created");
    Release();
    return false;
  }
  if (setjmp(png_jmpbuf(png_ptr))) {
    // The library's own account, e.g. a side beyond the limit set below.
    Pelk::NoteError("PNG: %s", m_acError);
    Release();
    return false;
  }
  png_set_user_limits(png_ptr, kMaxSide, kMaxSide);
  png_set_read_fn(png_ptr, pkFile, ReadFn);
  png_set_sig_bytes(png_ptr, 8);
  png_read_info(png_ptr, info_ptr);

  png_uint_32 uiWidth = 0, uiHeight = 0;
  int iBitDepth = 0, iColorType = 0;
  png_get_IHDR(png_ptr, info_ptr, &uiWidth, &uiHeight, &iBitDepth, &iColorType, nullptr, nullptr, nullptr);
  // Every image ends as 8-bit blue, green, red, alpha. Palette images are
  // read as one index a byte and looked up by Load, which sees indices past
  // the palette (libpng would show them as opaque black).
  const bool bPalette = iColorType == PNG_COLOR_TYPE_PALETTE;
  if (bPalette) {
    if (iBitDepth < 8) png_set_packing(png_ptr);
  } else {
    if (iBitDepth == 16) png_set_strip_16(png_ptr);
    if (iBitDepth < 8) png_set_expand(png_ptr);
    if (png_get_valid(png_ptr, info_ptr, PNG_INFO_tRNS)) png_set_expand(png_ptr);
    if (iColorType == PNG_COLOR_TYPE_GRAY || iColorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
      png_set_gray_to_rgb(png_ptr);
      png_set_filler(png_ptr, 0xFF, PNG_FILLER_AFTER);
      png_set_bgr(png_ptr);
    }
    if (iColorType == PNG_COLOR_TYPE_RGB_ALPHA) png_set_bgr(png_ptr);
    if (iColorType == PNG_COLOR_TYPE_RGB) {
      png_set_filler(png_ptr, 0xFF, PNG_FILLER_AFTER);
      png_set_bgr(png_ptr);
    }
  }
  double dFileGamma = 0.0;
  if (png_get_gAMA(png_ptr, info_ptr, &dFileGamma)) png_set_gamma(png_ptr, m_dScreenGamma, dFileGamma);
  png_set_interlace_handling(png_ptr);
  png_read_update_info(png_ptr, info_ptr);
  png_get_IHDR(png_ptr, info_ptr, &uiWidth, &uiHeight, &iBitDepth, &iColorType, nullptr, nullptr, nullptr);
  // Load writes rows of exactly four bytes a pixel, or reads one index byte
  // a pixel of a palette image.
  const png_byte ubChannels = bPalette ? 1 : 4;
  if (iBitDepth != 8 || png_get_channels(png_ptr, info_ptr) != ubChannels ||
      png_get_rowbytes(png_ptr, info_ptr) != static_cast<size_t>(uiWidth) * ubChannels) {
    Pelk::NoteError("PNG: the transforms give %d-bit rows of %u channels, not 8-bit rows of %u",
                    iBitDepth, Zov_UInt(png_get_channels(png_ptr, info_ptr)), Zov_UInt(ubChannels));
    Release();
    return false;
  }
  m_iPaletteSize = 0;
  if (bPalette) {
    // The palette as it stands after the transforms (gamma corrected), each
    // entry with its alpha from the transparency chunk (255 without one).
    png_colorp pkPalette = nullptr;
    int iEntries = 0;
    png_bytep pubTrans = nullptr;
    int iTrans = 0;
    if (!png_get_PLTE(png_ptr, info_ptr, &pkPalette, &iEntries) || !pkPalette || iEntries <= 0) {
      Pelk::NoteError("PNG: a palette image without a palette");
      Release();
      return false;
    }
    if (!png_get_tRNS(png_ptr, info_ptr, &pubTrans, &iTrans, nullptr)) pubTrans = nullptr;
    m_iPaletteSize = iEntries > 256 ? 256 : iEntries;
    for (int i = 0; i < m_iPaletteSize; ++i) {
      const Zov_UInt uiAlpha = pubTrans && i < iTrans ? pubTrans[i] : 255;
      m_auiPalette[i] = (uiAlpha << 24) | (static_cast<Zov_UInt>(pkPalette[i].red) << 16) |
                        (static_cast<Zov_UInt>(pkPalette[i].green) << 8) | pkPalette[i].blue;
    }
  }
  m_uiWidth = uiWidth;
  m_uiHeight = uiHeight;
  m_uiColorBits = static_cast<Zov_UInt>(iBitDepth);
  m_bReady = true;
  return true;
}

bool Pelk_Png::Load(Zelm_Bitmap* pkBitmap) {
  if (!m_bReady || !png_ptr) return false;
  if (!FitsTarget(pkBitmap, m_uiWidth, m_uiHeight)) {
    Release();
    return false;
  }
  unsigned char* pubPixels = static_cast<unsigned char*>(pkBitmap->Lock());
  m_ppubRows = pubPixels ? static_cast<unsigned char**>(Zov_Malloc(sizeof(unsigned char*) * m_uiHeight)) : nullptr;
  if (!m_ppubRows) {
    if (pubPixels) pkBitmap->Unlock(0, 0, 0, 0);
    Release();
    return false;
  }
  // Rows follow the bitmap's pitch, so a bitmap larger than the image gets
  // the image at its top-left.
  const size_t tPitch = pkBitmap->GetPitch();
  // The index bytes of a palette row lie in the tail of its bitmap row and
  // are widened from the front, which never overtakes them.
  const size_t tIndexOffset = m_iPaletteSize > 0 ? static_cast<size_t>(m_uiWidth) * 3 : 0;
  for (Zov_UInt y = 0; y < m_uiHeight; ++y) m_ppubRows[y] = pubPixels + y * tPitch + tIndexOffset;
  m_acError[0] = m_acWarning[0] = '\0';
  if (setjmp(png_jmpbuf(png_ptr))) {
    Pelk::NoteError("PNG: %s", m_acError);
    pkBitmap->Unlock(0, 0, 0, 0);
    Release();
    return false;
  }
  png_read_image(png_ptr, m_ppubRows);
  for (Zov_UInt y = 0; y < m_uiHeight && m_iPaletteSize > 0; ++y) {
    const unsigned char* pubIndex = m_ppubRows[y];
    Zov_UInt* puiPixel = reinterpret_cast<Zov_UInt*>(pubPixels + y * tPitch);
    for (Zov_UInt x = 0; x < m_uiWidth; ++x) {
      const int iIndex = pubIndex[x];
      if (iIndex >= m_iPaletteSize) {
        Pelk::NoteError("PNG: palette index %d past the %d palette entries at %u, %u", iIndex, m_iPaletteSize, x, y);
        pkBitmap->Unlock(0, 0, 0, 0);
        Release();
        return false;
      }
      puiPixel[x] = m_auiPalette[iIndex];
    }
  }
  png_read_end(png_ptr, nullptr);
  Release();
  pkBitmap->Unlock(0, 0, 0, 0);
  return true;
}
