// JPEG decoder over libjpeg (the API of release 6b). Grey and colour
// (YCbCr or RGB) images are decoded into opaque ARGB32 pixels; four-component
// (CMYK, YCCK) images are refused by Init, as the library cannot turn them
// into RGB. Every library error comes back through a jump point as a false
// Init or Load. So do the library's warnings about missing or corrupt image
// data (a file or scan that ends early, bad entropy codes, lost restart
// markers), which the library would otherwise fill in with grey: such a file
// fails instead of yielding a padded picture. Harmless warnings (unknown
// JFIF revision, stray bytes between markers) do not.
//
// One decode per decoder object at a time: Init starts it, Load decodes it,
// Release (or the next Init, or the destructor) frees it.
#ifndef PELK_JPEG_H
#define PELK_JPEG_H

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "Pelk_Decoder.h"

class Pelk_Jpeg : public Pelk_Decoder {
 public:
  // The library's error manager followed by the jump point of the running
  // library call and the text of the error that took it there.
  struct my_error_mgr {
    jpeg_error_mgr pub;
    jmp_buf setjmp_buffer;
    char acMessage[JMSG_LENGTH_MAX];
  };
  // The source manager of one decode: the library's fields, the file and
  // the read buffer (both allocated by Init with Zov_Malloc).
  struct Source;

  Pelk_Jpeg();
  ~Pelk_Jpeg() override;

  bool Init(Zov_File* pkFile) override;
  void Release() override;
  Zov_UInt GetWidth() override;
  Zov_UInt GetHeight() override;
  // Components of the image: 1 for grey, 3 for colour.
  Zov_UInt GetColorBits() override;
  bool Load(Zelm_Bitmap* pkBitmap) override;
  Pelk::DecoderType GetDecoderType() override;

  // Most bytes the library may take for whole-image buffers, which
  // progressive and other multi-scan files need (about 2 bytes per pixel and
  // component); a file that needs more fails its Load. 0 (the default) sets
  // no limit.
  static void SetMemoryLimit(size_t tBytes) { s_tMemoryLimit = tBytes; }

 private:
  static size_t s_tMemoryLimit;

  jpeg_decompress_struct cinfo;
  my_error_mgr jerr;
  Source* m_pkSource;  // null when no decode is open
  bool m_bCreated;     // cinfo holds a decompressor to destroy
};

#endif
