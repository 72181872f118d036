// Decoder of uncompressed Truevision TGA files: true colour of 24 and 32
// bits (blue, green, red, and an alpha byte that is ignored), 8-bit images
// through their own colour map (entries of 15/16, 24 or 32 bits), and 8-bit
// grey images. Rows are stored bottom-up unless the descriptor's top-left
// origin bit is set; the right-to-left bit mirrors the rows. Every decoded
// pixel is opaque. Run-length compressed files are refused by Init.
#ifndef PELK_TGA_H
#define PELK_TGA_H

#include "Pelk_Decoder.h"

class Pelk_Tga : public Pelk_Decoder {
 public:
  // The 18-byte file header, field by field (stored without gaps, little
  // endian).
  struct TGAHEADER {
    Zov_UByte IdLength;       // bytes of the image ID that follows the header
    Zov_UByte CmapType;       // 1: a colour map follows the image ID
    Zov_UByte ImageType;      // 1 mapped, 2 true colour, 3 grey; +8 run-length
    unsigned short CmapIndex;   // index of the first colour-map entry
    unsigned short CmapLength;  // number of colour-map entries
    Zov_UByte CmapEntrySize;  // bits per colour-map entry
    unsigned short X_Origin;
    unsigned short Y_Origin;
    unsigned short ImageWidth;
    unsigned short ImageHeight;
    Zov_UByte PixelDepth;  // bits per pixel
    Zov_UByte ImagDesc;    // bit 5: rows top-down; bit 4: right to left
  };

  Pelk_Tga();
  ~Pelk_Tga() override;

  bool Init(Zov_File* pkFile) override;
  Zov_UInt GetWidth() override;
  Zov_UInt GetHeight() override;
  Zov_UInt GetColorBits() override;
  bool Load(Zelm_Bitmap* pkBitmap) override;
  Pelk::DecoderType GetDecoderType() override;

 private:
  bool m_bCompressed;
  // The header of the last Init; each decoder keeps its own.
  TGAHEADER m_tgaHead;
  Zov_UInt m_uiCmapBytes;  // bytes of the colour map in the file (0 without one)
  bool m_bValid;           // the last Init accepted its file
};

#endif
