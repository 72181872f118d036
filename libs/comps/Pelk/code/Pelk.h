// Entry point of the image-decoder library: the table of decoders, the
// probing that finds the decoder for a file and the loading of an image into
// bitmaps of the graphics library. Files of the in-house formats (RLE, RAW,
// WYX) are attached in place; every other format is decoded into a temporary
// ARGB32 bitmap and then blitted or stretched into the caller's format.
//
// Failures are reported by results (false or null); a failed load also
// leaves a one-line reason (GetLastError) and hands it to the error output,
// when one is installed. Not reentrant: the table, the decoders' state and
// the settings are shared, so one load runs at a time.
#ifndef PELK_H
#define PELK_H

#include "Zelm.h"
#include "Zov_Types.h"

class Zov_File;
class Zelm_Screen;
class Zelm_Bitmap;
class Pelk_Decoder;
class Pelk_Bitmap;

// Largest image, in pixels (width x height), that a load accepts by default;
// Pelk::SetMaxPixels changes it at run time. A file's header is checked
// against it before anything is allocated for the image, so a few bytes
// that claim a huge image cost nothing. 2048 x 2048 is above the largest
// display either program drives (the board's is 800 x 480) and costs 16 MB
// for the decoded ARGB32 image. Define it (for example
// -DPELK_MAX_PIXELS=786432u) to build another default.
#ifndef PELK_MAX_PIXELS
#define PELK_MAX_PIXELS (2048u * 2048u)
#endif

class Pelk {
 public:
  // Index of a decoder in the table.
  enum DecoderType {
    DECODERTYPE_JPEG = 0,
    DECODERTYPE_PNG = 1,
    DECODERTYPE_BMP = 2,
    DECODERTYPE_TGA = 3,
    DECODERTYPE_RLE = 4,
    DECODERTYPE_RAW = 5,
    DECODERTYPE_WYX = 6,
    DECODERTYPE_QUANTITY = 7,
    DECODERTYPE_UNKNWON = 7
  };

  // Bits 0-15 of the load flags; bits 16-31 go to the stretch blit that fits
  // a decoded image to its target (for example BLIT_BILINEAR).
  enum LoadImage_Flags {
    DITHER_ORDERED15 = 0x1,  // ordered dither to 5 bits a channel after decoding
    LOAD_UNSTRETCHED = 0x2   // decode at the target's size instead of the image's
  };

  // Creates the decoders (once; a second call changes nothing).
  static void Init();
  // Destroys every decoder.
  static void Exit();

  // The first decoder, in table order, whose Init accepts the file; null when
  // none does or pkFile is null.
  static Pelk_Decoder* FindDecoder(Zov_File* pkFile);
  // The decoder eType when its Init accepts the file, else null.
  static Pelk_Decoder* CheckDecoder(Zov_File* pkFile, DecoderType eType);

  // Attach an in-house file in place; size and flags are not used.
  static bool Load_ImgRLE(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zov_UInt uiWidth,
                          Zov_UInt uiHeight, Zov_Flag ulFlags);
  static bool Load_ImgRAW(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zov_UInt uiWidth,
                          Zov_UInt uiHeight, Zov_Flag ulFlags);
  static bool Load_ImgWYX(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zov_UInt uiWidth,
                          Zov_UInt uiHeight, Zov_Flag ulFlags);

  // Loads an image into pkImg: in-house formats attached in place, others
  // decoded into eBitmapFormat (and an alpha bitmap of eAlphaFormat when that
  // is BM_ALPHA8 and the image has alpha). A size of 0 takes the image's.
  static bool Load_Img(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zelm::BitmapType eBitmapFormat,
                       Zelm::BitmapType eAlphaFormat, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Flag ulFlags);
  // A new decoded bitmap of eFormat, or null.
  static Zelm_Bitmap* Load_Img(Zov_File* pkFile, Zelm_Screen* pkScreen, Zelm::BitmapType eFormat, Zov_UInt uiWidth,
                               Zov_UInt uiHeight, Zov_Flag ulFlags);
  // Creates the target bitmaps asked for (either output may be null) and
  // decodes into them; on failure both outputs are null.
  static bool Load_ImgExt(Zov_File* pkFile, Zelm_Screen* pkScreen, Zelm_Bitmap** ppkBitmap, Zelm_Bitmap** ppkAlpha,
                          Zelm::BitmapType eBitmapFormat, Zelm::BitmapType eAlphaFormat, Zov_UInt uiWidth,
                          Zov_UInt uiHeight, Zov_Flag ulFlags);
  // Decodes into existing bitmaps (either may be null, not both). pkDecoder
  // null: the file is probed here.
  static bool Load_ImgExt(Zov_File* pkFile, Zelm_Screen* pkScreen, Zelm_Bitmap* pkBitmap, Zelm_Bitmap* pkAlpha,
                          Zov_Flag ulFlags, Pelk_Decoder* pkDecoder);

  // Size, colour depth and alpha of a file's image; false when no decoder
  // takes the file.
  static bool GetImageInfo(Zov_File* pkFile, Zov_UInt& uiWidth, Zov_UInt& uiHeight, Zov_UInt& uiColorBits,
                           bool& bHasAlpha);
  // Ordered 2 x 2 dither of an ARGB32 bitmap to 5 bits a channel; the alpha
  // becomes 0. Other bitmap types are left alone.
  static void Dither_Img(Zelm_Bitmap* pkBitmap, Zov_Flag ulFlags);

  // Pixel limit of the loads (see PELK_MAX_PIXELS); 0 removes it. Images
  // with a side of 32768 or more are refused whatever the limit, as Zelm's
  // blits cannot address them.
  static void SetMaxPixels(Zov_UInt uiMaxPixels);
  static Zov_UInt GetMaxPixels();
  // Whether a load takes the image whose size the decoder's header gives:
  // no side of 0, none above 32767 and no more pixels than the limit. When
  // not, notes the limit the size breaks. Checked before anything is
  // allocated for the image.
  static bool ImageSizeAccepted(Pelk_Decoder* pkDecoder);

  // Receives the reason of every failed load (one line, no line break), for
  // example to write it to the trace. Null (the default) keeps it silent.
  typedef void (*ErrorOutput)(const char* acMessage);
  static void SetErrorOutput(ErrorOutput pfnOutput);
  // Reason of the last failed load; empty after a load that succeeded.
  // Probing outside a load (FindDecoder, GetImageInfo) leaves the reason a
  // decoder gave for refusing a file of its format here too.
  static const char* GetLastError();
  // A decoder's account of why its Init or Load failed (printf format).
  // Inside a load the first account is kept, as it is the most precise one.
  static void NoteError(const char* acFormat, ...);

  // The decoders, indexed by DecoderType; empty entries are skipped.
  static Pelk_Decoder* apkDecoders[DECODERTYPE_QUANTITY];
};

#endif
