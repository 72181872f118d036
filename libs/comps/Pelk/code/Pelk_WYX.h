// WYX: RGB565 pixels with an optional A8 plane behind them, drawn without
// decoding. Little-endian 20-byte header, then width x height x 2 colour
// bytes, then width x height alpha bytes when uiHasAlpha is set.
#ifndef PELK_WYX_H
#define PELK_WYX_H

#include "Pelk_Decoder.h"

struct Pelk_WYXImageInfoHeader {
  Zov_UInt uiWYX_;           // bytes 0-2 "WYX", byte 3 free
  Zov_UInt uiWidth;
  Zov_UInt uiHeight;
  Zov_UInt uiNumberOfBytes;  // colour bytes: width x height x 2
  Zov_UInt uiHasAlpha;       // non-zero: an A8 plane follows the colour
};

class Pelk_WYX : public Pelk_Decoder {
 public:
  enum { HEADER_SIZE = 20 };

  Pelk_WYX() {}
  ~Pelk_WYX() override {}

  bool Init(Zov_File* pkFile) override;
  Zov_UInt GetWidth() override;
  Zov_UInt GetHeight() override;
  Zov_UInt GetColorBits() override { return 16; }
  // The format is attached in place, never decoded: false, so that a file
  // whose attach failed is not reported as a decoded image.
  bool Load(Zelm_Bitmap* pkBitmap) override;
  Pelk::DecoderType GetDecoderType() override { return Pelk::DECODERTYPE_WYX; }
  // RGB565 bitmap (and A8 bitmap) over the file's bytes when the file lies
  // in constant memory, over one library copy otherwise. False when the
  // header does not agree with itself or the file is shorter than it says.
  bool AttachColorsAndAlphaMaskToBitmap(Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg) override;
};

#endif
