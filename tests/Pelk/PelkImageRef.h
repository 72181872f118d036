// Helpers of the decoder tests: fixture files, reference images decoded by
// independent tools (netpbm's P5/P6/P7 formats), ARGB32 targets with guard
// pixels, a decode of a whole file through one decoder, files made at test
// time (JPEG by libjpeg's compressor, PNG chunk by chunk over zlib) and a
// heap balance check.
#ifndef PELK_IMAGE_REF_H
#define PELK_IMAGE_REF_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

#include "Pelk_Decoder.h"
#include "Zelm.h"
#include "Zelm_BitmapARGB32.h"
#include "Zov_Platform.h"
#include "Zov_ROMFile.h"
#include "PelkFixtures.h"
#include "TestDataDir.h"

namespace PelkImageRef {

typedef std::vector<uint8_t> Bytes;

constexpr uint32_t kSentinel = 0x5A5A5A5Au;

inline Bytes ReadData(const std::string& kName) {
  Bytes v;
  FILE* f = std::fopen((std::string(OndrivelTestDataDir()) + "/" + kName).c_str(), "rb");
  if (!f) return v;
  int c;
  while ((c = std::fgetc(f)) != EOF) v.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return v;
}

// A netpbm reference image (P5, P6 or P7 with 8-bit samples) as 0xAARRGGBB
// pixels; grey becomes R = G = B, a missing alpha 255.
struct RefImage {
  uint32_t w = 0, h = 0;
  std::vector<uint32_t> px;
};

inline bool ParsePnm(const Bytes& v, RefImage& img) {
  std::string head(v.begin(), v.begin() + std::min<size_t>(v.size(), 200));
  unsigned w = 0, h = 0, maxval = 0, depth = 0;
  size_t pos = 0;
  if (head.compare(0, 2, "P7") == 0) {
    char tuple[32] = {0};
    if (std::sscanf(head.c_str(), "P7\nWIDTH %u\nHEIGHT %u\nDEPTH %u\nMAXVAL %u\nTUPLTYPE %31s", &w, &h, &depth,
                    &maxval, tuple) != 5) {
      return false;
    }
    pos = head.find("ENDHDR\n");
    if (pos == std::string::npos) return false;
    pos += 7;
  } else if (head.compare(0, 2, "P5") == 0 || head.compare(0, 2, "P6") == 0) {
    int n = 0;
    if (std::sscanf(head.c_str() + 2, "%u %u %u%n", &w, &h, &maxval, &n) != 3) return false;
    pos = 2 + n + 1;
    depth = head[1] == '5' ? 1 : 3;
  } else {
    return false;
  }
  if (maxval == 0 || maxval > 65535) return false;
  const unsigned bps = maxval > 255 ? 2 : 1;
  if (v.size() < pos + size_t(w) * h * depth * bps) return false;
  img.w = w;
  img.h = h;
  img.px.clear();
  for (size_t i = 0; i < size_t(w) * h; ++i) {
    uint32_t s[4] = {0, 0, 0, 255};
    for (unsigned c = 0; c < depth; ++c) {
      const size_t at = pos + (i * depth + c) * bps;
      // 16-bit samples: their high byte; smaller ranges (a bitmap's 1) scaled.
      s[c] = bps == 2 ? v[at] : (maxval == 255 ? v[at] : v[at] * 255u / maxval);
    }
    if (depth <= 2) {
      s[3] = depth == 2 ? s[1] : 255;
      s[1] = s[2] = s[0];
    }
    img.px.push_back((s[3] << 24) | (s[0] << 16) | (s[1] << 8) | s[2]);
  }
  return true;
}

// An ARGB32 target of w x h over memory the test owns, with sentinel pixels
// after its end to catch writes past it.
struct Target {
  Target(uint32_t w, uint32_t h) : mem(size_t(w) * h + 64, kSentinel), bmp(nullptr, w, h, Zelm::BBT_RAM, mem.data()) {}
  uint32_t At(uint32_t x, uint32_t y) const { return mem[size_t(y) * bmp.GetWidth() + x]; }
  bool TailIntact() const {
    for (size_t i = size_t(bmp.GetWidth()) * bmp.GetHeight(); i < mem.size(); ++i) {
      if (mem[i] != kSentinel) return false;
    }
    return true;
  }
  std::vector<uint32_t> mem;
  Zelm_BitmapARGB32 bmp;
};

// Runs Init and, when it accepts, Load into a target of the image's size
// (capped, as a hostile header may claim anything).
inline bool Decode(Pelk_Decoder& dec, const Bytes& file, RefImage* pOut = nullptr) {
  Zov_ROMFile f(file.data(), static_cast<Zov_UInt>(file.size()));
  if (!dec.Init(&f)) return false;
  const uint32_t w = dec.GetWidth(), h = dec.GetHeight();
  if (w == 0 || h == 0 || uint64_t(w) * h > 2048 * 2048) return false;
  Target t(w, h);
  const bool ok = dec.Load(&t.bmp);
  EXPECT_TRUE(t.TailIntact());
  if (ok && pOut) {
    pOut->w = w;
    pOut->h = h;
    pOut->px.assign(t.mem.begin(), t.mem.begin() + size_t(w) * h);
  }
  return ok;
}

inline void ExpectMatchesReference(Pelk_Decoder& dec, const std::string& kFile, const std::string& kRef) {
  SCOPED_TRACE(kFile);
  const Bytes file = ReadData(kFile);
  RefImage ref, got;
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(ParsePnm(ReadData(kRef), ref));
  ASSERT_TRUE(Decode(dec, file, &got));
  ASSERT_EQ(got.w, ref.w);
  ASSERT_EQ(got.h, ref.h);
  for (size_t i = 0; i < ref.px.size(); ++i) {
    ASSERT_EQ(got.px[i], ref.px[i]) << "pixel " << i % ref.w << "," << i / ref.w;
  }
}

// The little-endian writers of the fixtures: the same functions, so that a
// file that uses both sets sees one of each.
using PelkFixture::Put16;
using PelkFixture::Put32;
using PelkFixture::Set32;
inline void Set16(Bytes& v, size_t at, uint32_t x) {
  v[at] = uint8_t(x);
  v[at + 1] = uint8_t(x >> 8);
}

// A JPEG written with the library's own compressor: flat grey-ish samples,
// CMYK when four components are asked for, optionally progressive.
inline Bytes MakeJpeg(uint32_t w, uint32_t h, int iComponents, bool bProgressive) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* pubOut = nullptr;
  unsigned long ulSize = 0;
  jpeg_mem_dest(&c, &pubOut, &ulSize);
  c.image_width = w;
  c.image_height = h;
  c.input_components = iComponents;
  c.in_color_space = iComponents == 4 ? JCS_CMYK : iComponents == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  if (bProgressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(size_t(w) * iComponents);
  while (c.next_scanline < h) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = JSAMPLE((i + c.next_scanline) * 5);
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&c, &p, 1);
  }
  jpeg_finish_compress(&c);
  Bytes v(pubOut, pubOut + ulSize);
  jpeg_destroy_compress(&c);
  std::free(pubOut);
  return v;
}

inline void SetBE32(Bytes& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (24 - 8 * i));
}

// Rewrites the CRC of the PNG chunk whose length field is at uiAt.
inline void FixCrc(Bytes& v, size_t uiAt) {
  const uint32_t len = (uint32_t(v[uiAt]) << 24) | (v[uiAt + 1] << 16) | (v[uiAt + 2] << 8) | v[uiAt + 3];
  const uint32_t crc = uint32_t(crc32(0, v.data() + uiAt + 4, len + 4));
  for (int i = 0; i < 4; ++i) v[uiAt + 8 + len + i] = uint8_t(crc >> (24 - 8 * i));
}

// Appends a PNG chunk with its length and CRC.
inline void PutPngChunk(Bytes& v, const char* acType, const Bytes& kData) {
  const size_t at = v.size();
  v.resize(at + 12 + kData.size());
  SetBE32(v, at, uint32_t(kData.size()));
  std::copy(acType, acType + 4, v.begin() + at + 4);
  std::copy(kData.begin(), kData.end(), v.begin() + at + 8);
  FixCrc(v, at);
}

// A PNG made chunk by chunk: IHDR (no interlace), PLTE and tRNS when given,
// one IDAT with the rows (each given without its filter byte, filter 0
// added) compressed by zlib, IEND. IHDR starts at byte 8, its width at 16.
inline Bytes MakePng(uint32_t w, uint32_t h, uint8_t ubDepth, uint8_t ubColorType, const Bytes& kRows,
                     const Bytes& kPalette = Bytes(), const Bytes& kTrns = Bytes()) {
  Bytes v = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr(13, 0);
  SetBE32(ihdr, 0, w);
  SetBE32(ihdr, 4, h);
  ihdr[8] = ubDepth;
  ihdr[9] = ubColorType;
  PutPngChunk(v, "IHDR", ihdr);
  if (!kPalette.empty()) PutPngChunk(v, "PLTE", kPalette);
  if (!kTrns.empty()) PutPngChunk(v, "tRNS", kTrns);
  const size_t tRowBytes = h ? kRows.size() / h : 0;
  Bytes raw;
  for (uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), kRows.begin() + y * tRowBytes, kRows.begin() + (y + 1) * tRowBytes);
  }
  uLongf ulSize = compressBound(uLong(raw.size()));
  Bytes idat(ulSize);
  compress(idat.data(), &ulSize, raw.data(), uLong(raw.size()));
  idat.resize(ulSize);
  PutPngChunk(v, "IDAT", idat);
  PutPngChunk(v, "IEND", Bytes());
  return v;
}

// Heap use through the core allocator must return to where it started.
class HeapCheck {
 public:
  HeapCheck() : m_tStart(Zov_GetUsedMemory()) {}
  bool Balanced() const { return Zov_GetUsedMemory() == m_tStart; }

 private:
  size_t m_tStart;
};

}  // namespace PelkImageRef

#endif
