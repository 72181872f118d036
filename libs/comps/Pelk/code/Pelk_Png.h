// PNG decoder over libpng. Every image, whatever its colour type and depth,
// is transformed to 8-bit blue, green, red, alpha bytes, which read as a
// little-endian word are the ARGB32 pixel 0xAARRGGBB; opaque images get alpha
// 255. Library errors (corrupt or truncated data, a failed allocation) come
// back through the library's jump buffer as a false Init or Load; images
// wider or higher than kMaxSide are refused. Palette images are looked up
// here rather than by libpng, so that an index past the palette (which
// libpng would show as opaque black) fails the Load too. A failed Init or
// Load notes libpng's reason (Pelk::NoteError). All of libpng's memory
// comes from Zov_Malloc, within an optional budget (SetMemoryLimit).
//
// Each Init serves one Load: the Load frees the library's structures.
#ifndef PELK_PNG_H
#define PELK_PNG_H

#include <cstddef>

#include "Pelk_Decoder.h"

struct png_struct_def;
struct png_info_def;

class Pelk_Png : public Pelk_Decoder {
 public:
  // Largest width and height accepted.
  static const Zov_UInt kMaxSide = 16384;

  Pelk_Png();
  ~Pelk_Png() override;

  bool Init(Zov_File* pkFile) override;
  void Release() override;
  Zov_UInt GetWidth() override { return m_uiWidth; }
  Zov_UInt GetHeight() override { return m_uiHeight; }
  // Bits per channel after the transforms: 8.
  Zov_UInt GetColorBits() override { return m_uiColorBits; }
  // PNG images always count as having alpha (opaque ones carry 255).
  bool HasAlpha() override { return m_bHasAlpha; }
  bool Load(Zelm_Bitmap* pkBitmap) override;
  Pelk::DecoderType GetDecoderType() override { return Pelk::DECODERTYPE_PNG; }

  // Gamma of the display, applied to files that carry a gamma chunk.
  static void SetGamma(double dScreenGamma) { m_dScreenGamma = dScreenGamma; }
  // Most bytes libpng may hold at once for one decode; 0 (the default) sets
  // no limit. A decode that needs more fails cleanly.
  static void SetMemoryLimit(size_t tBytes) { s_tMemoryLimit = tBytes; }

 private:
  static void* MallocFn(png_struct_def* pkPng, size_t tSize);
  static void FreeFn(png_struct_def* pkPng, void* pvData);
  static void ReadFn(png_struct_def* pkPng, unsigned char* pubData, size_t tLength);
  static void WarningFn(png_struct_def* pkPng, const char* acMessage);
  static void ErrorFn(png_struct_def* pkPng, const char* acMessage);

  bool m_bHasAlpha;
  Zov_UInt m_uiWidth;
  Zov_UInt m_uiHeight;
  Zov_UInt m_uiColorBits;
  png_struct_def* png_ptr;   // null when no decode is open
  png_info_def* info_ptr;
  unsigned char** m_ppubRows;  // row pointers of a running Load
  size_t m_tMemoryInUse;     // bytes libpng holds through this decoder
  bool m_bReady;             // Init succeeded and no Load ran since
  int m_iPaletteSize;        // entries of a palette image's PLTE, else 0
  Zov_UInt m_auiPalette[256];  // its entries as ARGB32 pixels
  char m_acWarning[128];     // libpng's first warning since its last read
  char m_acError[256];       // libpng's text of the error that ended a decode

  static double m_dScreenGamma;
  static size_t s_tMemoryLimit;
};

#endif
