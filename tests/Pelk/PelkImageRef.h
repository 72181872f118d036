// Helpers of the decoder tests: fixture files, reference images decoded by
// independent tools (netpbm's P5/P6/P7 formats), ARGB32 targets with guard
// pixels, and a decode of a whole file through one decoder.
#ifndef PELK_IMAGE_REF_H
#define PELK_IMAGE_REF_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Pelk_Decoder.h"
#include "Zelm.h"
#include "Zelm_BitmapARGB32.h"
#include "Zov_ROMFile.h"

namespace PelkImageRef {

typedef std::vector<uint8_t> Bytes;

constexpr uint32_t kSentinel = 0x5A5A5A5Au;

inline Bytes ReadData(const std::string& kName) {
  Bytes v;
  FILE* f = std::fopen((std::string(ONDRIVEL_TEST_DATA_DIR) + "/" + kName).c_str(), "rb");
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

inline void Put16(Bytes& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void Put32(Bytes& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
inline void Set16(Bytes& v, size_t at, uint32_t x) {
  v[at] = uint8_t(x);
  v[at + 1] = uint8_t(x >> 8);
}
inline void Set32(Bytes& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

}  // namespace PelkImageRef

#endif
