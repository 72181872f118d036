// Precompiled run-length images: a palette and a token stream that the
// run-length blits draw straight from the file's bytes.
#ifndef PELK_RLE_H
#define PELK_RLE_H

#include "Pelk_Decoder.h"
#include "Zelm_BitmapRGB32RLE.h"

class Pelk_RLE : public Pelk_Decoder {
 public:
  enum { HEADER_SIZE = 44 };

  Pelk_RLE() {}
  ~Pelk_RLE() override {}

  // Takes any header with both magics; the unit width is checked by the
  // attach.
  bool Init(Zov_File* pkFile) override;
  Zov_UInt GetWidth() override;
  Zov_UInt GetHeight() override;
  // Sum of the header's four channel widths.
  Zov_UInt GetColorBits() override;
  // Attached in place, never decoded: false (see Pelk_WYX).
  bool Load(Zelm_Bitmap* pkBitmap) override;
  Pelk::DecoderType GetDecoderType() override { return Pelk::DECODERTYPE_RLE; }
  // A run-length bitmap (BM_RGB32RLE8 or BM_RGB32RLE16) over the whole file:
  // in place when the file lies in constant memory on a 4-byte boundary,
  // over a library copy otherwise. The image is checked whole first (see
  // Zelm_BitmapRGB32RLE::CheckImage), so the blits never leave the data.
  // No alpha bitmap: alpha lives in the palette.
  bool AttachColorsAndAlphaMaskToBitmap(Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg) override;
};

#endif
