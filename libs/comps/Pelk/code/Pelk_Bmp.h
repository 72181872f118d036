// Decoder of uncompressed Windows bitmaps (BI_RGB) of 8 (palette), 16
// (x1 R5 G5 B5), 24 and 32 bits per pixel, stored bottom-up (positive
// height) or top-down (negative height). Any alpha the file may hold is
// ignored: every decoded pixel is opaque.
//
// Init checks the whole layout against the file's real size (header, palette
// and every pixel row), so Load never reads past the data it was promised.
#ifndef PELK_BMP_H
#define PELK_BMP_H

#include "Pelk_Decoder.h"

class Pelk_Bmp : public Pelk_Decoder {
 public:
  // File header: the first 14 bytes of the file.
  struct bm_header {
    char acType[2];       // "BM"
    Zov_UByte acSize[4];  // file size (not used)
    Zov_UByte acR1[4];    // reserved
    Zov_UByte acOffBits[4];  // little-endian file offset of the pixels
  };
  // Info header (BITMAPINFOHEADER and its later, longer forms), from byte 14.
  struct bm_info {
    Zov_UInt ulSize;  // size of the info header; the palette follows it
    Zov_Int lWidth;
    Zov_Int lHeight;  // negative: rows stored top-down
    unsigned short usPlanes;
    unsigned short usBitCount;
    Zov_UInt ulCompression;
    Zov_UInt ulSizeImage;
    Zov_Int lXPPM;
    Zov_Int lYPPM;
    Zov_UInt ulTotalColors;  // palette entries; 0: the full 2^bits
    Zov_UInt ulImportantColors;
  };

  Pelk_Bmp();
  ~Pelk_Bmp() override;

  bool Init(Zov_File* pkFile) override;
  Zov_UInt GetWidth() override;
  Zov_UInt GetHeight() override;
  Zov_UInt GetColorBits() override;
  bool Load(Zelm_Bitmap* pkBitmap) override;
  Pelk::DecoderType GetDecoderType() override;

 private:
  // Filled by Init; each decoder keeps its own so that two decoders of the
  // format never read each other's geometry.
  bm_header m_tHeader;
  bm_info m_tInfo;
  // Derived by Init from the headers above.
  Zov_UInt m_uiOffBits;         // file offset of the first pixel row
  Zov_UInt m_uiRowBytes;        // bytes of one file row, padding included
  Zov_UInt m_uiPaletteOffset;   // 8-bit images: file offset of the palette
  Zov_UInt m_uiPaletteEntries;  // 8-bit images: colours in the palette
  bool m_bValid;                // the last Init accepted its file
};

#endif
