// RAW: pixels stored in one of the library's bitmap formats, with an
// optional separate alpha plane, drawn without decoding. Little-endian
// 20-byte header, the colour plane, then the alpha plane.
#ifndef PELK_RAW_H
#define PELK_RAW_H

#include "Pelk_Decoder.h"

// Plane types of a RAW file. The top byte of each value is the plane's bytes
// per pixel.
enum ImageType_t {
  IMAGE_FORMAT = 0,          // no plane
  ALPHA_8 = 0x1000000,
  LUM_8 = 0x1000002,         // grey, shown as RGB565
  RGB_565 = 0x2000000,
  BGRA_4444 = 0x2000003,
  RGB_888 = 0x3000000,       // no bitmap type: refused
  BGRA_8888 = 0x4000003,
  RGB_8888 = 0x4000004
};

struct Pelk_RAWImageInfoHeader {
  Zov_UInt uiRAW_;       // "RAW "
  Zov_UInt uiWidth;
  Zov_UInt uiHeight;
  Zov_UInt eColorType;   // ImageType_t of the colour plane
  Zov_UInt eAlphaType;   // ImageType_t of the alpha plane, IMAGE_FORMAT for none
};

class Pelk_RAW : public Pelk_Decoder {
 public:
  enum { HEADER_SIZE = 20 };

  Pelk_RAW() {}
  ~Pelk_RAW() override {}

  // The bitmap type that shows a plane of eType; BM_UNKNWON for none.
  static Zelm::BitmapType GetRecommendedBitmapType(Zov_UInt eType);

  bool Init(Zov_File* pkFile) override;
  Zov_UInt GetWidth() override;
  Zov_UInt GetHeight() override;
  // Bytes per pixel of the colour plane x 8.
  Zov_UInt GetColorBits() override;
  // Attached in place, never decoded: false (see Pelk_WYX).
  bool Load(Zelm_Bitmap* pkBitmap) override;
  Pelk::DecoderType GetDecoderType() override { return Pelk::DECODERTYPE_RAW; }
  // A bitmap of the colour plane's type (and one of the alpha plane's) over
  // the file's bytes when the file lies in constant memory, over library
  // memory otherwise. LUM_8 planes are converted to RGB565.
  bool AttachColorsAndAlphaMaskToBitmap(Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg) override;
};

#endif
