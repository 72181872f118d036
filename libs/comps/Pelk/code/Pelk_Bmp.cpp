#include "Pelk_Bmp.h"

#include <cstdint>
#include <cstring>

#include "Zelm_Bitmap.h"
#include "Zov_File.h"

namespace {

const Zov_UInt kFileHeaderSize = 14;
const Zov_UInt kMinInfoSize = 40;  // BITMAPINFOHEADER; V4 and V5 headers extend it

Zov_UInt LE32(const Zov_UByte* p) {
  return static_cast<Zov_UInt>(p[0]) | (static_cast<Zov_UInt>(p[1]) << 8) | (static_cast<Zov_UInt>(p[2]) << 16) |
         (static_cast<Zov_UInt>(p[3]) << 24);
}
unsigned short LE16(const Zov_UByte* p) { return static_cast<unsigned short>(p[0] | (p[1] << 8)); }

inline Zov_UInt Opaque(Zov_UInt r, Zov_UInt g, Zov_UInt b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// The bitmap takes the whole image: ARGB32, large enough, with pixels.
bool FitsTarget(Zelm_Bitmap* pkBitmap, Zov_UInt uiWidth, Zov_UInt uiHeight) {
  return pkBitmap && pkBitmap->GetType() == Zelm::BM_ARGB32 && pkBitmap->GetWidth() >= uiWidth &&
         pkBitmap->GetHeight() >= uiHeight && pkBitmap->GetPitch() / 4 >= uiWidth;
}

}  // namespace

Pelk_Bmp::Pelk_Bmp()
    : m_tHeader(), m_tInfo(), m_uiOffBits(0), m_uiRowBytes(0), m_uiPaletteOffset(0), m_uiPaletteEntries(0),
      m_bValid(false) {}

Pelk_Bmp::~Pelk_Bmp() {}

bool Pelk_Bmp::Init(Zov_File* pkFile) {
  m_pkFile = pkFile;
  m_bValid = false;
  if (!pkFile || !pkFile->Seek(0, 0)) return false;
  // Bytes are assembled here rather than with the file's 16/32-bit reads, so
  // an endian mode left on the file by its previous reader cannot matter.
  Zov_UByte aubHead[kFileHeaderSize + kMinInfoSize];
  const Zov_UInt uiRead = pkFile->Read8(aubHead, sizeof(aubHead));
  // Other formats' files are refused without a word.
  if (uiRead < 2 || aubHead[0] != 'B' || aubHead[1] != 'M') return false;
  if (uiRead != sizeof(aubHead)) {
    Pelk::NoteError("BMP: the header is cut short (%u of %u bytes)", uiRead, Zov_UInt(sizeof(aubHead)));
    return false;
  }
  std::memcpy(&m_tHeader, aubHead, kFileHeaderSize);
  const Zov_UByte* p = aubHead + kFileHeaderSize;
  m_tInfo.ulSize = LE32(p);
  m_tInfo.lWidth = static_cast<Zov_Int>(LE32(p + 4));
  m_tInfo.lHeight = static_cast<Zov_Int>(LE32(p + 8));
  m_tInfo.usPlanes = LE16(p + 12);
  m_tInfo.usBitCount = LE16(p + 14);
  m_tInfo.ulCompression = LE32(p + 16);
  m_tInfo.ulSizeImage = LE32(p + 20);
  m_tInfo.lXPPM = static_cast<Zov_Int>(LE32(p + 24));
  m_tInfo.lYPPM = static_cast<Zov_Int>(LE32(p + 28));
  m_tInfo.ulTotalColors = LE32(p + 32);
  m_tInfo.ulImportantColors = LE32(p + 36);

  // Shorter (OS/2) info headers lay their fields out differently.
  if (m_tInfo.ulSize < kMinInfoSize) {
    Pelk::NoteError("BMP: an info header of %u bytes is not supported (%u or more)", m_tInfo.ulSize, kMinInfoSize);
    return false;
  }
  if (m_tInfo.ulCompression != 0) {
    Pelk::NoteError("BMP: compression %u is not supported (only uncompressed images)", m_tInfo.ulCompression);
    return false;
  }
  if (m_tInfo.usPlanes != 1) {
    Pelk::NoteError("BMP: %u planes are not supported (only 1)", Zov_UInt(m_tInfo.usPlanes));
    return false;
  }
  const Zov_UInt uiBits = m_tInfo.usBitCount;
  if (uiBits != 8 && uiBits != 16 && uiBits != 24 && uiBits != 32) {
    Pelk::NoteError("BMP: %u-bit pixels are not supported (8, 16, 24 or 32)", uiBits);
    return false;
  }
  if (m_tInfo.lWidth < 1 || m_tInfo.lHeight == 0 || m_tInfo.lHeight == INT32_MIN) {
    Pelk::NoteError("BMP: a width of %d and a height of %d give no image", int(m_tInfo.lWidth), int(m_tInfo.lHeight));
    return false;
  }

  // Every row, the palette and the header must lie inside the file.
  const uint64_t ulFileSize = pkFile->GetFilesize();
  const uint64_t ulWidth = static_cast<uint64_t>(m_tInfo.lWidth);
  const uint64_t ulHeight = GetHeight();
  const uint64_t ulRowBytes = (ulWidth * uiBits + 31) / 32 * 4;
  const uint64_t ulPixelBytes = ulWidth * uiBits / 8;  // a row without its padding
  const uint64_t ulOffBits = LE32(m_tHeader.acOffBits);
  // The last row may lack its padding. Rows of 4 GiB or more (which could
  // wrap the sum) never fit.
  const uint64_t ulPixelsEnd =
      ulRowBytes > UINT32_MAX ? UINT64_MAX : ulOffBits + ulRowBytes * (ulHeight - 1) + ulPixelBytes;
  if (ulPixelsEnd > ulFileSize) {
    NotePixelsPastTheEnd("BMP", ulPixelsEnd, ulFileSize);
    return false;
  }

  if (uiBits == 8) {
    // The palette follows the info header, whatever that header's length.
    const uint64_t ulEntries = m_tInfo.ulTotalColors ? m_tInfo.ulTotalColors : 256;
    const uint64_t ulPalette = kFileHeaderSize + static_cast<uint64_t>(m_tInfo.ulSize);
    if (ulEntries > 256) {
      Pelk::NoteError("BMP: a palette of %u colours is longer than 256", m_tInfo.ulTotalColors);
      return false;
    }
    if (ulPalette + ulEntries * 4 > ulFileSize) {
      Pelk::NoteError("BMP: the palette ends at byte %llu of a file of %llu bytes",
                      static_cast<unsigned long long>(ulPalette + ulEntries * 4),
                      static_cast<unsigned long long>(ulFileSize));
      return false;
    }
    m_uiPaletteOffset = static_cast<Zov_UInt>(ulPalette);
    m_uiPaletteEntries = static_cast<Zov_UInt>(ulEntries);
  } else {
    m_uiPaletteOffset = 0;
    m_uiPaletteEntries = 0;
  }
  m_uiOffBits = static_cast<Zov_UInt>(ulOffBits);
  m_uiRowBytes = static_cast<Zov_UInt>(ulRowBytes);
  m_bValid = true;
  return true;
}

Zov_UInt Pelk_Bmp::GetWidth() { return static_cast<Zov_UInt>(m_tInfo.lWidth); }

Zov_UInt Pelk_Bmp::GetHeight() {
  const int64_t lHeight = m_tInfo.lHeight;
  return static_cast<Zov_UInt>(lHeight < 0 ? -lHeight : lHeight);
}

Zov_UInt Pelk_Bmp::GetColorBits() { return m_tInfo.usBitCount; }

Pelk::DecoderType Pelk_Bmp::GetDecoderType() { return Pelk::DECODERTYPE_BMP; }

bool Pelk_Bmp::Load(Zelm_Bitmap* pkBitmap) {
  if (!m_bValid || !m_pkFile) return false;
  const Zov_UInt uiWidth = GetWidth();
  const Zov_UInt uiHeight = GetHeight();
  if (!FitsTarget(pkBitmap, uiWidth, uiHeight)) return false;
  Zov_UByte* pubPixels = static_cast<Zov_UByte*>(pkBitmap->Lock());
  if (!pubPixels) return false;

  bool bOk = true;
  Zov_UInt auiPalette[256];
  const Zov_UInt uiBits = m_tInfo.usBitCount;
  if (uiBits == 8) {
    Zov_UByte aubPalette[256 * 4];
    const Zov_UInt uiBytes = m_uiPaletteEntries * 4;
    bOk = m_pkFile->Seek(m_uiPaletteOffset, 0) && m_pkFile->Read8(aubPalette, uiBytes) == uiBytes;
    for (Zov_UInt i = 0; bOk && i < m_uiPaletteEntries; ++i) {
      const Zov_UByte* e = aubPalette + i * 4;  // blue, green, red, unused
      auiPalette[i] = Opaque(e[2], e[1], e[0]);
    }
  }

  // Each file row is read into the tail of its bitmap row and widened in
  // place from the front: a source pixel always lies at or behind the place
  // its 32-bit result goes, so no row buffer is needed.
  const Zov_UInt uiBytesPP = uiBits / 8;
  const Zov_UInt uiPixelBytes = uiWidth * uiBytesPP;
  const Zov_UInt uiPitch = pkBitmap->GetPitch();
  const bool bTopDown = m_tInfo.lHeight < 0;
  for (Zov_UInt y = 0; bOk && y < uiHeight; ++y) {
    const Zov_UInt uiDstRow = bTopDown ? y : uiHeight - 1 - y;
    Zov_UInt* puiDst = reinterpret_cast<Zov_UInt*>(pubPixels + static_cast<size_t>(uiDstRow) * uiPitch);
    Zov_UByte* pubSrc = reinterpret_cast<Zov_UByte*>(puiDst) + (static_cast<size_t>(uiWidth) * 4 - uiPixelBytes);
    const uint64_t ulRowStart = static_cast<uint64_t>(m_uiOffBits) + static_cast<uint64_t>(y) * m_uiRowBytes;
    if (!m_pkFile->Seek(static_cast<Zov_UInt>(ulRowStart), 0) || m_pkFile->Read8(pubSrc, uiPixelBytes) != uiPixelBytes) {
      bOk = false;
      break;
    }
    switch (uiBits) {
      case 8:
        for (Zov_UInt x = 0; x < uiWidth; ++x) {
          const Zov_UInt uiIndex = pubSrc[x];
          if (uiIndex >= m_uiPaletteEntries) {
            bOk = false;  // an index past the palette the file declares
            break;
          }
          puiDst[x] = auiPalette[uiIndex];
        }
        break;
      case 16:
        for (Zov_UInt x = 0; x < uiWidth; ++x) {
          const Zov_UInt w = LE16(pubSrc + 2 * x);  // x1 R5 G5 B5
          const Zov_UInt r = (w >> 10) & 31, g = (w >> 5) & 31, b = w & 31;
          puiDst[x] = Opaque((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
        }
        break;
      case 24:
        for (Zov_UInt x = 0; x < uiWidth; ++x) {
          const Zov_UByte* s = pubSrc + 3 * x;
          puiDst[x] = Opaque(s[2], s[1], s[0]);
        }
        break;
      default:  // 32: blue, green, red and an ignored fourth byte
        for (Zov_UInt x = 0; x < uiWidth; ++x) {
          const Zov_UByte* s = pubSrc + 4 * x;
          puiDst[x] = Opaque(s[2], s[1], s[0]);
        }
        break;
    }
  }
  pkBitmap->Unlock(0, 0, 0, 0);
  return bOk;
}
