/*
 * Decodes an uncompressed TGA file into an ARGB32 bitmap whose pixels are all opaque. Init reads
 * and checks the 18-byte header, keeps it in m_tgaHead with the colour-map size, checks that the
 * pixels lie inside the file, and sets m_bValid only when all of this passes. Load works only
 * after a successful Init: it seeks to absolute offsets, so it does not rely on the file position
 * Init left behind. It reads each file row into the bitmap row, widens it to 32-bit words in
 * place, and flips rows or columns as the descriptor asks.
 */
#include "Pelk_Tga.h"

#include <cstdint>

#include "Zelm_Bitmap.h"
#include "Zov_File.h"

namespace {

const Zov_UInt kHeaderSize = 18;
const Zov_UByte kDescTopDown = 0x20;
const Zov_UByte kDescRightToLeft = 0x10;

unsigned short LE16(const Zov_UByte* p) { return static_cast<unsigned short>(p[0] | (p[1] << 8)); }

inline Zov_UInt Opaque(Zov_UInt r, Zov_UInt g, Zov_UInt b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// Widens a 5-bit channel to 8 bits by repeating its top bits: 31 gives 248 | 7 = 255, 16 gives 128
// | 4 = 132, and 0 stays 0.
inline Zov_UInt Expand5(Zov_UInt c) { return (c << 3) | (c >> 2); }

// Load writes uiWidth 32-bit words per row at a stride of the pitch, so the pitch must hold at
// least that many words as well as the size being large enough.
bool FitsTarget(Zelm_Bitmap* pkBitmap, Zov_UInt uiWidth, Zov_UInt uiHeight) {
  return pkBitmap && pkBitmap->GetType() == Zelm::BM_ARGB32 && pkBitmap->GetWidth() >= uiWidth &&
         pkBitmap->GetHeight() >= uiHeight && pkBitmap->GetPitch() / 4 >= uiWidth;
}

}  // namespace

Pelk_Tga::Pelk_Tga() : m_bCompressed(false), m_tgaHead(), m_uiCmapBytes(0), m_bValid(false) {}

Pelk_Tga::~Pelk_Tga() {}

bool Pelk_Tga::Init(Zov_File* pkFile) {
  m_pkFile = pkFile;
  m_bValid = false;
  if (!pkFile || !pkFile->Seek(0, 0)) return false;
  Zov_UByte h[kHeaderSize];
  const Zov_UInt uiRead = pkFile->Read8(h, kHeaderSize);
  // TGA has no magic number: the image type and the colour-map type (0 or 1
  // in every TGA file) tell a TGA file from other formats' files, which are
  // refused without a word.
  if (uiRead < 3 || h[1] > 1 || !((h[2] >= 1 && h[2] <= 3) || (h[2] >= 9 && h[2] <= 11))) return false;
  // A header that passed the type test but is shorter than 18 bytes is reported, not quietly
  // refused.
  if (uiRead != kHeaderSize) {
    Pelk::NoteError("TGA: the header is cut short (%u of %u bytes)", uiRead, kHeaderSize);
    return false;
  }
  TGAHEADER& t = m_tgaHead;
  t.IdLength = h[0];
  t.CmapType = h[1];
  t.ImageType = h[2];
  t.CmapIndex = LE16(h + 3);
  t.CmapLength = LE16(h + 5);
  t.CmapEntrySize = h[7];
  t.X_Origin = LE16(h + 8);
  t.Y_Origin = LE16(h + 10);
  t.ImageWidth = LE16(h + 12);
  t.ImageHeight = LE16(h + 14);
  t.PixelDepth = h[16];
  t.ImagDesc = h[17];

  m_bCompressed = t.ImageType >= 9;
  if (t.ImageWidth == 0 || t.ImageHeight == 0) {
    Pelk::NoteError("TGA: an image of %u x %u pixels has no pixels", Zov_UInt(t.ImageWidth), Zov_UInt(t.ImageHeight));
    return false;
  }
  if (t.PixelDepth != 8 && t.PixelDepth != 24 && t.PixelDepth != 32) {
    Pelk::NoteError("TGA: %u-bit pixels are not supported (8, 24 or 32)", Zov_UInt(t.PixelDepth));
    return false;
  }
  if (t.CmapLength > 256) {
    Pelk::NoteError("TGA: a colour map of %u entries is longer than 256", Zov_UInt(t.CmapLength));
    return false;
  }
  if (m_bCompressed) {
    Pelk::NoteError("TGA: run-length compressed images (type %u) are not supported", Zov_UInt(t.ImageType));
    return false;
  }

  // Entry bytes are rounded up, so 15 bits takes 2 bytes. For a mapped 8-bit image the checks
  // below limit this to 256 x 4 = 1024 bytes, which is the size of Load's map buffer.
  m_uiCmapBytes = t.CmapType ? t.CmapLength * ((t.CmapEntrySize + 7u) / 8u) : 0;
  if (t.PixelDepth == 8) {
    if (t.ImageType == 1) {
      // Indices are looked up in the file's own colour map.
      if (!t.CmapType || t.CmapLength == 0) {
        Pelk::NoteError("TGA: a colour-mapped image without a colour map");
        return false;
      }
      if (t.CmapEntrySize != 15 && t.CmapEntrySize != 16 && t.CmapEntrySize != 24 && t.CmapEntrySize != 32) {
        Pelk::NoteError("TGA: colour-map entries of %u bits are not supported (15, 16, 24 or 32)",
                        Zov_UInt(t.CmapEntrySize));
        return false;
      }
    } else if (t.ImageType != 3) {
      Pelk::NoteError("TGA: true-colour images of 8 bits per pixel do not exist");
      return false;
    }
  }

  // The pixels must lie wholly inside the file.
  const uint64_t ulOffset = static_cast<uint64_t>(kHeaderSize) + t.IdLength + m_uiCmapBytes;
  // 64-bit: even 65535 x 65535 x 4 bytes cannot wrap around.
  const uint64_t ulData = static_cast<uint64_t>(t.ImageWidth) * t.ImageHeight * (t.PixelDepth / 8u);
  const uint64_t ulEnd = ulOffset + ulData, ulFileSize = pkFile->GetFilesize();
  if (ulEnd > ulFileSize) {
    NotePixelsPastTheEnd("TGA", ulEnd, ulFileSize);
    return false;
  }

  // Skips the image ID relative to the header just read; Load seeks past it again on its own.
  if (t.IdLength != 0) pkFile->Seek(t.IdLength, 1);
  m_bValid = true;
  return true;
}

Zov_UInt Pelk_Tga::GetWidth() { return m_tgaHead.ImageWidth; }
Zov_UInt Pelk_Tga::GetHeight() { return m_tgaHead.ImageHeight; }
Zov_UInt Pelk_Tga::GetColorBits() { return m_tgaHead.PixelDepth; }
Pelk::DecoderType Pelk_Tga::GetDecoderType() { return Pelk::DECODERTYPE_TGA; }

bool Pelk_Tga::Load(Zelm_Bitmap* pkBitmap) {
  if (!m_bValid || m_bCompressed || !m_pkFile) return false;
  const TGAHEADER& t = m_tgaHead;
  const Zov_UInt uiWidth = t.ImageWidth;
  const Zov_UInt uiHeight = t.ImageHeight;
  if (!FitsTarget(pkBitmap, uiWidth, uiHeight)) return false;
  Zov_UByte* pubPixels = static_cast<Zov_UByte*>(pkBitmap->Lock());
  if (!pubPixels) return false;

  bool bOk = true;
  const bool bMapped = t.PixelDepth == 8 && t.ImageType == 1;
  Zov_UInt auiMap[256];
  if (bMapped) {
    Zov_UByte aubMap[256 * 4];
    // The colour map starts right after the header and the image ID.
    bOk = m_pkFile->Seek(kHeaderSize + t.IdLength, 0) && m_pkFile->Read8(aubMap, m_uiCmapBytes) == m_uiCmapBytes;
    const Zov_UInt uiEntryBytes = (t.CmapEntrySize + 7u) / 8u;
    for (Zov_UInt i = 0; bOk && i < t.CmapLength; ++i) {
      const Zov_UByte* e = aubMap + i * uiEntryBytes;
      if (uiEntryBytes == 2) {
        const Zov_UInt w = LE16(e);  // attribute bit, R5, G5, B5
        auiMap[i] = Opaque(Expand5((w >> 10) & 31), Expand5((w >> 5) & 31), Expand5(w & 31));
      } else {
        auiMap[i] = Opaque(e[2], e[1], e[0]);
      }
    }
  }

  const Zov_UInt uiBytesPP = t.PixelDepth / 8u;
  const Zov_UInt uiRowBytes = uiWidth * uiBytesPP;
  const Zov_UInt uiPitch = pkBitmap->GetPitch();
  const bool bTopDown = (t.ImagDesc & kDescTopDown) != 0;
  if (bOk) bOk = m_pkFile->Seek(kHeaderSize + t.IdLength + m_uiCmapBytes, 0);
  for (Zov_UInt y = 0; bOk && y < uiHeight; ++y) {
    // Rows are bottom-up unless the descriptor bit is set: with height 4, file row 0 goes to
    // bitmap row 3.
    const Zov_UInt uiDstRow = bTopDown ? y : uiHeight - 1 - y;
    Zov_UInt* puiDst = reinterpret_cast<Zov_UInt*>(pubPixels + static_cast<size_t>(uiDstRow) * uiPitch);
    // The file row goes to the tail of the bitmap row and is widened in
    // place from the front (a source pixel never lies before its result).
    Zov_UByte* pubSrc = reinterpret_cast<Zov_UByte*>(puiDst) + (static_cast<size_t>(uiWidth) * 4 - uiRowBytes);
    // With width 10 and 24-bit pixels, the row's 30 bytes land at offset 10 of the 40-byte bitmap
    // row.
    if (m_pkFile->Read8(pubSrc, uiRowBytes) != uiRowBytes) {
      bOk = false;
      break;
    }
    if (bMapped) {
      for (Zov_UInt x = 0; x < uiWidth; ++x) {
        // Index relative to the first entry; one outside the map is an error.
        const Zov_UInt uiEntry = static_cast<Zov_UInt>(pubSrc[x]) - t.CmapIndex;
        if (uiEntry >= t.CmapLength) {
          // The break leaves only the x loop; bOk false then ends the y loop.
          bOk = false;
          break;
        }
        puiDst[x] = auiMap[uiEntry];
      }
    } else if (uiBytesPP == 1) {
      for (Zov_UInt x = 0; x < uiWidth; ++x) {
        const Zov_UInt g = pubSrc[x];
        puiDst[x] = Opaque(g, g, g);
      }
    } else {
      for (Zov_UInt x = 0; x < uiWidth; ++x) {
        const Zov_UByte* s = pubSrc + uiBytesPP * x;  // blue, green, red (, alpha: ignored)
        puiDst[x] = Opaque(s[2], s[1], s[0]);
      }
    }
    // Mirroring runs after widening, so it swaps whole 32-bit pixels.
    if (t.ImagDesc & kDescRightToLeft) {
      for (Zov_UInt a = 0, b = uiWidth - 1; a < b; ++a, --b) {
        const Zov_UInt uiSwap = puiDst[a];
        puiDst[a] = puiDst[b];
        puiDst[b] = uiSwap;
      }
    }
  }
  // Unlocked on failure too; rows already written stay in the bitmap.
  pkBitmap->Unlock(0, 0, 0, 0);
  return bOk;
}
