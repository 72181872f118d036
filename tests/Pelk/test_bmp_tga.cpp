// BMP and TGA decoders: files written by netpbm (and byte-level variants of
// them) decode to exactly the pixels netpbm's own readers give; hand-made
// files pin down the bit layouts; truncated, inconsistent and hostile files
// fail cleanly, with a reason that names the fault, and never write outside
// the target bitmap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BmpBytes.h"
#include "PelkImageRef.h"
#include "Pelk_Bmp.h"
#include "Pelk_Tga.h"
#include "Zelm.h"
#include "Zelm_BitmapARGB32.h"
#include "Zov_MemoryFile.h"
#include "Zov_ROMFile.h"

using namespace PelkImageRef;

namespace {

using TestSupport::MakeBmp;

// Init of the file v refused, with the reason it noted: one that contains
// acReason, or none (acReason null) for a file not of the decoder's format,
// which the decoders probed before its own must pass over without a word.
void ExpectInitRefused(Pelk_Decoder& kDecoder, const Bytes& v, const char* acReason, const char* acWhat) {
  Pelk::NoteError("no reason");
  Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
  EXPECT_FALSE(kDecoder.Init(&f)) << acWhat;
  const std::string kNoted = Pelk::GetLastError();
  if (acReason) {
    EXPECT_NE(kNoted.find(acReason), std::string::npos) << acWhat << ": " << kNoted;
  } else {
    EXPECT_EQ(kNoted, "no reason") << acWhat;
  }
}

Bytes MakeTga(uint8_t type, uint16_t w, uint16_t h, uint8_t depth, uint8_t desc, const Bytes& kId,
              uint8_t cmapType, uint16_t cmapIndex, uint16_t cmapLen, uint8_t cmapBits, const Bytes& kMap,
              const Bytes& kPixels) {
  Bytes v = {uint8_t(kId.size()), cmapType, type};
  Put16(v, cmapIndex);
  Put16(v, cmapLen);
  v.push_back(cmapBits);
  Put32(v, 0);  // origin
  Put16(v, w);
  Put16(v, h);
  v.push_back(depth);
  v.push_back(desc);
  v.insert(v.end(), kId.begin(), kId.end());
  v.insert(v.end(), kMap.begin(), kMap.end());
  v.insert(v.end(), kPixels.begin(), kPixels.end());
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// BMP

TEST(PelkBmp, DecodesLikeNetpbm) {
  // 24 bits bottom-up and top-down, 32 bits with a noisy fourth byte,
  // 8-bit palettes behind a 40- and a 124-byte info header.
  Pelk_Bmp dec;
  for (const char* name : {"bmp24", "bmp24td", "bmp32", "bmp8", "bmp8v5"}) {
    ExpectMatchesReference(dec, std::string(name) + ".bmp", std::string(name) + ".ref.pnm");
  }
  EXPECT_EQ(dec.GetDecoderType(), Pelk::DECODERTYPE_BMP);
  EXPECT_FALSE(dec.HasAlpha());
}

TEST(PelkBmp, HeaderQueriesAndRowOrder) {
  // 3 x 2, 24 bits, rows of 9 bytes padded to 12; the first file row is the
  // bottom row of the image.
  const Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0xEE, 0xEE, 0xEE};
  Pelk_Bmp dec;
  RefImage got;
  ASSERT_TRUE(Decode(dec, MakeBmp(3, 2, 24, {}, rows), &got));
  EXPECT_EQ(dec.GetWidth(), 3u);
  EXPECT_EQ(dec.GetHeight(), 2u);
  EXPECT_EQ(dec.GetColorBits(), 24u);
  EXPECT_EQ(got.px[3], 0xFF030201u);  // bitmap row 1 <- file row 0
  EXPECT_EQ(got.px[5], 0xFF090807u);
  EXPECT_EQ(got.px[0], 0xFF0C0B0Au);
  // Height -2: the first file row is bitmap row 0.
  ASSERT_TRUE(Decode(dec, MakeBmp(3, -2, 24, {}, rows), &got));
  EXPECT_EQ(dec.GetHeight(), 2u);
  EXPECT_EQ(got.px[0], 0xFF030201u);
  EXPECT_EQ(got.px[3], 0xFF0C0B0Au);
}

TEST(PelkBmp, SixteenBitChannelsReplicateTheirTopBits) {
  // x1 R5 G5 B5; each 5-bit channel c becomes (c << 3) | (c >> 2).
  const struct {
    uint16_t w;
    uint32_t argb;
  } cases[] = {{0x7FFF, 0xFFFFFFFFu}, {0x0421, 0xFF080808u}, {0x7C00, 0xFFFF0000u}, {0x03E0, 0xFF00FF00u},
               {0x801F, 0xFF0000FFu}, {0x0000, 0xFF000000u}, {0x4210, 0xFF848484u}, {0x2D6B, 0xFF5A5A5Au}};
  Bytes rows;
  for (const auto& c : cases) Put16(rows, c.w);  // 8 pixels = 16 bytes, no padding
  Pelk_Bmp dec;
  RefImage got;
  ASSERT_TRUE(Decode(dec, MakeBmp(8, 1, 16, {}, rows), &got));
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(got.px[i], cases[i].argb) << std::hex << cases[i].w;
}

TEST(PelkBmp, ShortPaletteAndLargerTarget) {
  // Two palette entries; the image lands at the top-left of a larger bitmap
  // and the rest stays untouched.
  const Bytes pal = {0x30, 0x20, 0x10, 0, 0xC0, 0xB0, 0xA0, 0};
  const Bytes rows = {1, 0, 1, 0, 0, 1, 0, 0};  // 3 pixels + padding, two rows
  const Bytes file = MakeBmp(3, 2, 8, pal, rows);
  Pelk_Bmp dec;
  Zov_ROMFile f(file.data(), Zov_UInt(file.size()));
  ASSERT_TRUE(dec.Init(&f));
  Target t(5, 4);
  ASSERT_TRUE(dec.Load(&t.bmp));
  EXPECT_EQ(t.At(0, 1), 0xFFA0B0C0u);
  EXPECT_EQ(t.At(1, 1), 0xFF102030u);
  EXPECT_EQ(t.At(0, 0), 0xFF102030u);
  EXPECT_EQ(t.At(1, 0), 0xFFA0B0C0u);
  EXPECT_EQ(t.At(3, 0), kSentinel);
  EXPECT_EQ(t.At(0, 2), kSentinel);
  EXPECT_TRUE(t.TailIntact());
}

TEST(PelkBmp, RefusesWhatItCannotRead) {
  const Bytes rows24 = {1, 2, 3, 0};
  const Bytes good = MakeBmp(1, 1, 24, {}, rows24);
  struct Case {
    const char* what;
    size_t at;
    int size;  // 2 or 4 bytes
    uint32_t value;
    const char* reason;  // null: not a BMP file
  };
  const std::string kSide = " pixels is larger than the limit of 32767 pixels per side";
  const std::string kHugeWidth = "BMP image of 2147483647 x 1" + kSide;
  const std::string kHugeHeight = "BMP image of 1 x 2147483647" + kSide;
  const Case cases[] = {
      {"type", 0, 2, 'B' | ('A' << 8), nullptr},
      {"compression 3 (bit fields)", 30, 4, 3, "BMP: compression 3 is not supported"},
      {"compression 1 (run-length)", 30, 4, 1, "BMP: compression 1 is not supported"},
      {"4 bits per pixel", 28, 2, 4, "BMP: 4-bit pixels are not supported"},
      {"1 bit per pixel", 28, 2, 1, "BMP: 1-bit pixels are not supported"},
      {"two planes", 26, 2, 2, "BMP: 2 planes are not supported"},
      {"OS/2 info header", 14, 4, 12, "BMP: an info header of 12 bytes is not supported"},
      {"width 0", 18, 4, 0, "BMP: a width of 0 and a height of 1 give no image"},
      {"negative width", 18, 4, 0xFFFFFFFFu, "BMP: a width of -1 and a height of 1 give no image"},
      {"height 0", 22, 4, 0, "BMP: a width of 1 and a height of 0 give no image"},
      {"height INT_MIN", 22, 4, 0x80000000u, "BMP: a width of 1 and a height of -2147483648 give no image"},
      {"huge width", 18, 4, 0x7FFFFFFFu, kHugeWidth.c_str()},
      {"huge height", 22, 4, 0x7FFFFFFFu, kHugeHeight.c_str()},
      {"huge negative height", 22, 4, 0x80000001u, kHugeHeight.c_str()},
      {"pixels beyond the end", 10, 4, 60, "BMP: the pixels of the 1 x 1 image end at byte 63 of a file of 58 bytes"},
      {"pixel offset wraps", 10, 4, 0xFFFFFFFCu, "end at byte 4294967295 of a file of 58 bytes"},
  };
  for (const Case& c : cases) {
    Bytes v = good;
    if (c.size == 2) {
      Set16(v, c.at, c.value);
    } else {
      Set32(v, c.at, c.value);
    }
    Pelk_Bmp dec;
    ExpectInitRefused(dec, v, c.reason, c.what);
    Target t(1, 1);
    EXPECT_FALSE(dec.Load(&t.bmp)) << c.what;  // a refused Init leaves nothing to load
    EXPECT_EQ(t.mem[0], kSentinel) << c.what;
  }
  // 8 bits: more than 256 colours, a palette running past the end, and an
  // info header so long the palette behind it cannot be there.
  const Bytes pal = {1, 2, 3, 0};
  const Bytes good8 = MakeBmp(1, 1, 8, pal, {0, 0, 0, 0});
  const Case cases8[] = {
      {"257 colours", 46, 4, 257, "BMP: a palette of 257 colours is longer than 256"},
      {"palette past the end", 46, 4, 200, "BMP: the palette ends at byte 854 of a file of 62 bytes"},
      {"info header past the end", 14, 4, 0xFFFFFFF0u, "BMP: the palette ends at byte 4294967298 of a file of 62"},
  };
  for (const Case& c : cases8) {
    Bytes v = good8;
    Set32(v, c.at, c.value);
    Pelk_Bmp dec;
    ExpectInitRefused(dec, v, c.reason, c.what);
  }
  // A file that breaks off inside the header, once it shows it is a BMP file.
  Pelk_Bmp dec;
  ExpectInitRefused(dec, Bytes(good.begin(), good.begin() + 1), nullptr, "1 byte");
  ExpectInitRefused(dec, Bytes(good.begin(), good.begin() + 53), "BMP: the header is cut short (53 of 54 bytes)",
                    "53 bytes");
}

TEST(PelkBmp, IndexPastThePaletteFailsTheLoad) {
  const Bytes pal = {1, 2, 3, 0, 4, 5, 6, 0};  // two colours
  Pelk_Bmp dec;
  EXPECT_TRUE(Decode(dec, MakeBmp(2, 1, 8, pal, {1, 0, 0, 0})));
  EXPECT_FALSE(Decode(dec, MakeBmp(2, 1, 8, pal, {1, 2, 0, 0})));
  EXPECT_FALSE(Decode(dec, MakeBmp(2, 1, 8, pal, {0xFF, 0, 0, 0})));
}

TEST(PelkBmp, TruncatedFilesFailAtEveryLength) {
  for (const char* name : {"bmp24.bmp", "bmp8.bmp", "bmp32.bmp", "bmp8v5.bmp"}) {
    const Bytes full = ReadData(name);
    ASSERT_FALSE(full.empty());
    Pelk_Bmp dec;
    for (size_t n = 0; n < full.size(); ++n) {
      // Only missing padding after the last row may be tolerated.
      const Bytes cut(full.begin(), full.begin() + n);
      if (Decode(dec, cut)) {
        EXPECT_GE(n, full.size() - 3) << name << " cut at " << n;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// TGA

TEST(PelkTga, DecodesLikeNetpbm) {
  // 24 bits with an image ID, bottom-up and top-left origin; 32 bits with an
  // alpha byte that is ignored; 8 bits through a 24-bit colour map; grey.
  Pelk_Tga dec;
  for (const char* name : {"tga24", "tga24tl", "tga32", "tga8cmap", "tga8grey"}) {
    ExpectMatchesReference(dec, std::string(name) + ".tga", std::string(name) + ".ref.pnm");
  }
  // 16-bit colour-map entries whose first index is 10.
  ExpectMatchesReference(dec, "tga8cm16.tga", "tga8cm16.ref.pnm");
  EXPECT_EQ(dec.GetDecoderType(), Pelk::DECODERTYPE_TGA);
  EXPECT_FALSE(dec.HasAlpha());
}

TEST(PelkTga, PixelsStartBehindIdAndColourMap) {
  // A 5-byte image ID and no colour map: pixels from byte 23.
  Pelk_Tga dec;
  RefImage got;
  Bytes file = MakeTga(2, 1, 1, 24, 0, {9, 9, 9, 9, 9}, 0, 0, 0, 0, {}, {0x33, 0x22, 0x11});
  ASSERT_TRUE(Decode(dec, file, &got));
  EXPECT_EQ(got.px[0], 0xFF112233u);
  EXPECT_EQ(dec.GetColorBits(), 24u);
  // The same image with a colour map of two 24-bit entries it does not use:
  // pixels from byte 29.
  file = MakeTga(2, 1, 1, 24, 0, {9, 9, 9, 9, 9}, 1, 0, 2, 24, {1, 2, 3, 4, 5, 6}, {0x33, 0x22, 0x11});
  ASSERT_EQ(file.size(), 32u);
  ASSERT_TRUE(Decode(dec, file, &got));
  EXPECT_EQ(got.px[0], 0xFF112233u);
}

TEST(PelkTga, OriginBitsOrderRowsAndColumns) {
  // 2 x 2 grey: file bytes 1 2 / 3 4.
  const Bytes px = {1, 2, 3, 4};
  const struct {
    uint8_t desc;
    uint8_t expect[4];  // bitmap order, row by row
  } cases[] = {{0x00, {3, 4, 1, 2}}, {0x20, {1, 2, 3, 4}}, {0x10, {4, 3, 2, 1}}, {0x30, {2, 1, 4, 3}}};
  for (const auto& c : cases) {
    Pelk_Tga dec;
    RefImage got;
    ASSERT_TRUE(Decode(dec, MakeTga(3, 2, 2, 8, c.desc, {}, 0, 0, 0, 0, {}, px), &got));
    for (int i = 0; i < 4; ++i) {
      const uint32_t g = c.expect[i];
      EXPECT_EQ(got.px[i], 0xFF000000u | g * 0x010101u) << "descriptor " << int(c.desc) << " pixel " << i;
    }
  }
}

TEST(PelkTga, RefusesWhatItCannotRead) {
  const Bytes map = {10, 20, 30, 40, 50, 60};
  const Bytes kHeader = MakeTga(2, 1, 1, 24, 0, {}, 0, 0, 0, 0, {}, {});
  struct Case {
    const char* what;
    Bytes file;
    const char* reason;  // null: not a TGA file
  };
  const Case cases[] = {
      {"type 0", MakeTga(0, 1, 1, 24, 0, {}, 0, 0, 0, 0, {}, {1, 2, 3}), nullptr},
      {"run-length true colour", MakeTga(10, 1, 1, 24, 0, {}, 0, 0, 0, 0, {}, {0, 1, 2, 3}),
       "TGA: run-length compressed images (type 10) are not supported"},
      {"run-length mapped", MakeTga(9, 1, 1, 8, 0, {}, 1, 0, 2, 24, map, {0, 0}), "(type 9) are not supported"},
      {"type 4", MakeTga(4, 1, 1, 24, 0, {}, 0, 0, 0, 0, {}, {1, 2, 3}), nullptr},
      {"16 bits", MakeTga(2, 1, 1, 16, 0, {}, 0, 0, 0, 0, {}, {1, 2}), "TGA: 16-bit pixels are not supported"},
      {"width 0", MakeTga(2, 0, 1, 24, 0, {}, 0, 0, 0, 0, {}, {1, 2, 3}), "TGA: an image of 0 x 1 pixels"},
      {"height 0", MakeTga(2, 1, 0, 24, 0, {}, 0, 0, 0, 0, {}, {1, 2, 3}), "TGA: an image of 1 x 0 pixels"},
      {"depth 0", MakeTga(2, 1, 1, 0, 0, {}, 0, 0, 0, 0, {}, {1, 2, 3}), "TGA: 0-bit pixels are not supported"},
      {"colour-map type 2", MakeTga(2, 1, 1, 24, 0, {}, 2, 0, 0, 0, {}, {1, 2, 3}), nullptr},
      {"257 map entries", MakeTga(1, 1, 1, 8, 0, {}, 1, 0, 257, 24, Bytes(771, 1), {0}),
       "TGA: a colour map of 257 entries is longer than 256"},
      {"mapped without a map", MakeTga(1, 1, 1, 8, 0, {}, 0, 0, 0, 0, {}, {0}),
       "TGA: a colour-mapped image without a colour map"},
      {"mapped with 8-bit entries", MakeTga(1, 1, 1, 8, 0, {}, 1, 0, 2, 8, {1, 2}, {0}),
       "TGA: colour-map entries of 8 bits are not supported"},
      {"8-bit true colour", MakeTga(2, 1, 1, 8, 0, {}, 0, 0, 0, 0, {}, {0}), "TGA: true-colour images of 8 bits"},
      {"pixels past the end", MakeTga(2, 2, 2, 24, 0, {}, 0, 0, 0, 0, {}, Bytes(11, 0)),
       "TGA: the pixels of the 2 x 2 image end at byte 30 of a file of 29 bytes"},
      {"map past the end", MakeTga(2, 1, 1, 24, 0, {}, 1, 0, 200, 32, {}, {1, 2, 3}),
       "TGA: the pixels of the 1 x 1 image end at byte 821 of a file of 21 bytes"},
      {"huge image", MakeTga(2, 0xFFFF, 0xFFFF, 32, 0, {}, 0, 0, 0, 0, {}, {1, 2, 3, 4}),
       "TGA image of 65535 x 65535 pixels is larger than the limit of 32767 pixels per side"},
      {"17-byte header", Bytes(kHeader.begin(), kHeader.begin() + 17), "TGA: the header is cut short (17 of 18 bytes)"},
      {"2-byte header", Bytes(kHeader.begin(), kHeader.begin() + 2), nullptr},
  };
  for (const Case& c : cases) {
    Pelk_Tga dec;
    ExpectInitRefused(dec, c.file, c.reason, c.what);
    Target t(2, 2);
    EXPECT_FALSE(dec.Load(&t.bmp)) << c.what;
  }
}

TEST(PelkTga, IndexOutsideTheColourMapFailsTheLoad) {
  // Map entries 5 and 6 (CmapIndex 5, two 24-bit entries).
  const Bytes map = {1, 2, 3, 4, 5, 6};
  Pelk_Tga dec;
  RefImage got;
  ASSERT_TRUE(Decode(dec, MakeTga(1, 2, 1, 8, 0, {}, 1, 5, 2, 24, map, {5, 6}), &got));
  EXPECT_EQ(got.px[0], 0xFF030201u);
  EXPECT_EQ(got.px[1], 0xFF060504u);
  EXPECT_FALSE(Decode(dec, MakeTga(1, 2, 1, 8, 0, {}, 1, 5, 2, 24, map, {5, 7})));
  EXPECT_FALSE(Decode(dec, MakeTga(1, 2, 1, 8, 0, {}, 1, 5, 2, 24, map, {4, 5})));
}

TEST(PelkTga, TruncatedFilesFailAtEveryLength) {
  for (const char* name : {"tga24.tga", "tga32.tga", "tga8cmap.tga", "tga8grey.tga", "tga8cm16.tga"}) {
    const Bytes full = ReadData(name);
    ASSERT_FALSE(full.empty());
    Pelk_Tga dec;
    for (size_t n = 0; n < full.size(); ++n) {
      EXPECT_FALSE(Decode(dec, Bytes(full.begin(), full.begin() + n))) << name << " cut at " << n;
    }
  }
}

// ---------------------------------------------------------------------------
// Both

// A file whose size query promises more bytes than it holds: the header
// checks pass, and the decoder must still stop at the first short read.
class LyingFile : public Zov_MemoryFile {
 public:
  LyingFile(Bytes& v, Zov_UInt uiClaim) : Zov_MemoryFile(v.data(), Zov_UInt(v.size()), FS_READACCESS), m_uiClaim(uiClaim) {}
  Zov_UInt GetFilesize() override { return m_uiClaim; }

 private:
  Zov_UInt m_uiClaim;
};

TEST(PelkBmpTga, TargetsAndShortReadsAreChecked) {
  Bytes bmp = ReadData("bmp24.bmp");
  Bytes tga = ReadData("tga24.tga");
  ASSERT_FALSE(bmp.empty());
  ASSERT_FALSE(tga.empty());
  Pelk_Bmp kBmp;
  Pelk_Tga kTga;
  for (Pelk_Decoder* dec : {static_cast<Pelk_Decoder*>(&kBmp), static_cast<Pelk_Decoder*>(&kTga)}) {
    Bytes& data = dec == &kBmp ? bmp : tga;
    Zov_ROMFile f(data.data(), Zov_UInt(data.size()));
    ASSERT_TRUE(dec->Init(&f));
    // Too narrow, too low, no pixels, another pixel format, no bitmap.
    Target narrow(6, 5), low(7, 4);
    EXPECT_FALSE(dec->Load(&narrow.bmp));
    EXPECT_FALSE(dec->Load(&low.bmp));
    EXPECT_TRUE(narrow.TailIntact());
    EXPECT_TRUE(low.TailIntact());
    EXPECT_EQ(narrow.mem[0], kSentinel);
    Zelm_BitmapARGB32 empty(nullptr, 7, 5, Zelm::BBT_RAM, nullptr);
    EXPECT_FALSE(dec->Load(&empty));
    std::vector<uint32_t> mem(64, kSentinel);
    Zelm_BitmapARGB32 other(nullptr, 7, 5, Zelm::BBT_RAM, mem.data());
    other.m_uiType = Zelm::BM_RGB565;
    EXPECT_FALSE(dec->Load(&other));
    EXPECT_EQ(mem[0], kSentinel);
    EXPECT_FALSE(dec->Load(nullptr));
    // The file claims its full size but holds only part of the pixels.
    Bytes cut(data.begin(), data.end() - 20);
    LyingFile lying(cut, Zov_UInt(data.size()));
    ASSERT_TRUE(dec->Init(&lying));
    Target t(7, 5);
    EXPECT_FALSE(dec->Load(&t.bmp));
    EXPECT_TRUE(t.TailIntact());
  }
}

TEST(PelkBmpTga, EachDecoderRefusesTheOthersFiles) {
  // TGA has no magic number; BMP files and the in-house formats' magics must
  // still not pass for TGA. Neither decoder notes a reason for another
  // format's file.
  Pelk_Bmp kBmp;
  Pelk_Tga kTga;
  for (const char* name : {"tga24.tga", "tga8cmap.tga", "rgb.png", "photo.jpg"}) {
    ExpectInitRefused(kBmp, ReadData(name), nullptr, name);
  }
  for (const char* name : {"bmp24.bmp", "bmp8.bmp", "rgb.png", "photo.jpg"}) {
    ExpectInitRefused(kTga, ReadData(name), nullptr, name);
  }
  for (const char* magic : {"WYX_", "RAW ", "Zelm"}) {
    Bytes v(64, 1);
    std::memcpy(v.data(), magic, 4);
    ExpectInitRefused(kTga, v, nullptr, magic);
  }
}
