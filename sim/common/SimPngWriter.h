// Headless frames of the stand-ins' windows: a picture of 0x00RRGGBB pixels
// written as an 8-bit RGB PNG through the system's libpng. Shared by the board
// simulator and the Windows stand-in's program entry.
#ifndef SIM_PNG_WRITER_H
#define SIM_PNG_WRITER_H

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Writes uiWidth x uiHeight pixels, rows tStride pixels apart; false when the
// file cannot be written (a partly written file may be left).
inline bool SimWritePngXRGB(const char* pcPath, const uint32_t* puiPixels, unsigned uiWidth, unsigned uiHeight,
                            size_t tStride) {
  FILE* pkFile = std::fopen(pcPath, "wb");
  if (pkFile == nullptr) return false;
  png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop pkInfo = pkPng != nullptr ? png_create_info_struct(pkPng) : nullptr;
  bool bOk = false;
  // Host memory, not operator new: the board program's allocation operators
  // serve the simulated board heap, which frames must not use.
  png_bytep pubRow = static_cast<png_bytep>(std::malloc(static_cast<size_t>(uiWidth) * 3 + 1));
  if (pubRow != nullptr && pkInfo != nullptr && setjmp(png_jmpbuf(pkPng)) == 0) {
    png_init_io(pkPng, pkFile);
    png_set_IHDR(pkPng, pkInfo, uiWidth, uiHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pkPng, pkInfo);
    for (unsigned y = 0; y < uiHeight; ++y) {
      const uint32_t* puiRow = puiPixels + y * tStride;
      for (unsigned x = 0; x < uiWidth; ++x) {
        pubRow[x * 3] = static_cast<png_byte>(puiRow[x] >> 16);
        pubRow[x * 3 + 1] = static_cast<png_byte>(puiRow[x] >> 8);
        pubRow[x * 3 + 2] = static_cast<png_byte>(puiRow[x]);
      }
      png_write_row(pkPng, pubRow);
    }
    png_write_end(pkPng, nullptr);
    bOk = true;
  }
  png_destroy_write_struct(&pkPng, pkInfo != nullptr ? &pkInfo : nullptr);
  std::free(pubRow);
  return std::fclose(pkFile) == 0 && bOk;
}

#endif
