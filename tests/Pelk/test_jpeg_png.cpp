// JPEG and PNG decoders: files written by cjpeg and netpbm decode to exactly
// the pixels djpeg and netpbm's PNG reader give (JPEG opaque, PNG with its
// alpha); unsupported, truncated, corrupt and oversized files and refused
// allocations fail cleanly, leave no memory behind and never write outside
// the target bitmap.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PelkImageRef.h"
#include "Pelk.h"
#include "Pelk_Jpeg.h"
#include "Pelk_Png.h"
#include "Zelm.h"
#include "Zelm_BitmapARGB32.h"
#include "Zelm_Screen.h"
#include "Zov_Platform.h"
#include "Zov_ROMFile.h"

using namespace PelkImageRef;

// ---------------------------------------------------------------------------
// JPEG

TEST(PelkJpeg, DecodesLikeDjpegAndOpaque) {
  // Colour with 4:2:0 subsampling, grey, progressive: bit for bit djpeg's
  // output, every pixel opaque.
  Pelk_Jpeg dec;
  for (const char* name : {"photo", "grey", "prog"}) {
    ExpectMatchesReference(dec, std::string(name) + ".jpg", std::string(name) + ".ref.pnm");
    dec.Release();
  }
  EXPECT_EQ(dec.GetDecoderType(), Pelk::DECODERTYPE_JPEG);
  EXPECT_FALSE(dec.HasAlpha());
}

TEST(PelkJpeg, HeaderQueries) {
  const struct {
    const char* name;
    uint32_t bits;
  } cases[] = {{"photo.jpg", 3}, {"grey.jpg", 1}};
  for (const auto& c : cases) {
    const Bytes v = ReadData(c.name);
    Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
    Pelk_Jpeg dec;
    ASSERT_TRUE(dec.Init(&f)) << c.name;
    EXPECT_EQ(dec.GetWidth(), 35u);
    EXPECT_EQ(dec.GetHeight(), 19u);
    EXPECT_EQ(dec.GetColorBits(), c.bits);
  }
}

TEST(PelkJpeg, LargerTargetGetsTheImageAtItsTopLeft) {
  const Bytes v = ReadData("photo.jpg");
  RefImage ref;
  ASSERT_TRUE(ParsePnm(ReadData("photo.ref.pnm"), ref));
  Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
  Pelk_Jpeg dec;
  ASSERT_TRUE(dec.Init(&f));
  Target t(40, 20);
  ASSERT_TRUE(dec.Load(&t.bmp));
  EXPECT_EQ(t.At(34, 18), ref.px[18 * 35 + 34]);
  EXPECT_EQ(t.At(0, 1), ref.px[35]);
  EXPECT_EQ(t.At(35, 0), kSentinel);
  EXPECT_EQ(t.At(0, 19), kSentinel);
  EXPECT_TRUE(t.TailIntact());
}

TEST(PelkJpeg, RefusesCmykAndOtherFormats) {
  HeapCheck heap;
  {
    Pelk_Jpeg dec;
    const Bytes cmyk = MakeJpeg(8, 8, 4, false);
    Zov_ROMFile f(cmyk.data(), Zov_UInt(cmyk.size()));
    EXPECT_FALSE(dec.Init(&f));
    EXPECT_STREQ(Pelk::GetLastError(), "JPEG: images in CMYK cannot be turned into RGB");
    Target t(8, 8);
    EXPECT_FALSE(dec.Load(&t.bmp));
    EXPECT_EQ(t.mem[0], kSentinel);
    // Probing a PNG, a BMP or an empty file: refused, and what the probe
    // allocated is freed.
    for (const char* name : {"rgb.png", "bmp24.bmp"}) {
      const Bytes v = ReadData(name);
      Zov_ROMFile g(v.data(), Zov_UInt(v.size()));
      EXPECT_FALSE(dec.Init(&g)) << name;
    }
    const unsigned char ub = 0xFF;
    Zov_ROMFile one(&ub, 1);
    EXPECT_FALSE(dec.Init(&one));
    EXPECT_FALSE(dec.Init(nullptr));
  }
  EXPECT_TRUE(heap.Balanced());
}

TEST(PelkJpeg, TargetAndCallOrderAreChecked) {
  const Bytes v = ReadData("photo.jpg");
  HeapCheck heap;
  {
    Pelk_Jpeg dec;
    Target t(35, 19);
    EXPECT_FALSE(dec.Load(&t.bmp));  // no Init
    Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
    ASSERT_TRUE(dec.Init(&f));
    Target small(34, 19);
    EXPECT_FALSE(dec.Load(&small.bmp));
    EXPECT_TRUE(small.TailIntact());
    EXPECT_EQ(small.mem[0], kSentinel);
    Zelm_BitmapARGB32 empty(nullptr, 35, 19, Zelm::BBT_RAM, nullptr);
    EXPECT_FALSE(dec.Load(&empty));
    ASSERT_TRUE(dec.Load(&t.bmp));
    EXPECT_FALSE(dec.Load(&t.bmp));  // the decode is finished
    ASSERT_TRUE(dec.Init(&f));        // a new Init replaces the open decode
    ASSERT_TRUE(dec.Init(&f));
  }
  EXPECT_TRUE(heap.Balanced());
}

TEST(PelkJpeg, MemoryLimitRefusesProgressiveFilesCleanly) {
  // A progressive file of 256 x 256 pixels needs its whole coefficient
  // buffer (about 390 KB); a baseline file of the same size does not.
  const Bytes prog = MakeJpeg(256, 256, 3, true);
  const Bytes base = MakeJpeg(256, 256, 3, false);
  HeapCheck heap;
  {
    Pelk_Jpeg dec;
    Pelk_Jpeg::SetMemoryLimit(100 * 1024);
    EXPECT_FALSE(Decode(dec, prog));
    EXPECT_TRUE(Decode(dec, base));
    Pelk_Jpeg::SetMemoryLimit(1024 * 1024);
    EXPECT_TRUE(Decode(dec, prog));
    Pelk_Jpeg::SetMemoryLimit(0);
    EXPECT_TRUE(Decode(dec, prog));
  }
  EXPECT_TRUE(heap.Balanced());
}

TEST(PelkJpeg, TheLibraryTakesItsMemoryFromTheCoreHeap) {
  // libjpeg's blocks (the decompressor's pools, its tables and rows, a
  // progressive file's coefficients) come from the core library's heap: its
  // statistics cover them, and on the board the kernel heap serves them like
  // every other block.
  jpeg_decompress_struct kInfo;
  jpeg_error_mgr kErr;
  kInfo.err = jpeg_std_error(&kErr);
  const size_t tAllocs = Zov_GetNumAllocs();
  jpeg_create_decompress(&kInfo);
  EXPECT_GT(Zov_GetNumAllocs(), tAllocs);
  jpeg_destroy_decompress(&kInfo);
  EXPECT_EQ(tAllocs, Zov_GetNumAllocs());
#if !defined(ONDRIVEL_FIRMWARE)
  // The desktop heap counts bytes from the start (the firmware's once its
  // kernel runs): the coefficients of 256 x 256 pixels of luminance alone,
  // two bytes each, show in the peak.
  const Bytes prog = MakeJpeg(256, 256, 3, true);
  Pelk_Jpeg dec;
  HeapCheck heap;
  Zov_ClearUsedMemoryMax();
  const size_t tUsed = Zov_GetUsedMemory();
  EXPECT_TRUE(Decode(dec, prog));
  dec.Release();
  EXPECT_GE(Zov_GetUsedMemoryMax(), tUsed + 256u * 256u * 2u);
  EXPECT_TRUE(heap.Balanced());
#endif
}

TEST(PelkJpeg, TruncatedFilesFail) {
  // Every cut, baseline and progressive, fails; only a file that lacks just
  // its end marker may still decode, and then to the full image.
  for (const char* name : {"photo", "prog", "grey"}) {
    const Bytes full = ReadData(std::string(name) + ".jpg");
    RefImage ref;
    ASSERT_TRUE(ParsePnm(ReadData(std::string(name) + ".ref.pnm"), ref));
    HeapCheck heap;
    {
      Pelk_Jpeg dec;
      for (size_t n = 0; n < full.size(); ++n) {
        RefImage got;
        if (Decode(dec, Bytes(full.begin(), full.begin() + n), &got)) {
          EXPECT_GE(n, full.size() - 2) << name << " cut at " << n;
          EXPECT_EQ(got.px, ref.px) << name << " cut at " << n;
        }
      }
    }
    EXPECT_TRUE(heap.Balanced()) << name;
  }
}

TEST(PelkJpeg, CorruptFilesDecodeOrFailCleanly) {
  // Damaged markers, tables and entropy data: the library either works
  // around them or fails; nothing crashes or leaks, nothing is written
  // outside the target.
  const Bytes full = ReadData("photo.jpg");
  HeapCheck heap;
  {
    Pelk_Jpeg dec;
    for (size_t at = 2; at < full.size(); at += 3) {
      for (uint8_t x : {uint8_t(0xFF), uint8_t(0x00), uint8_t(0x80)}) {
        Bytes v = full;
        v[at] = x;
        Decode(dec, v);
      }
    }
    // Huge dimensions in the frame header: refused by the target check.
    Bytes v = full;
    for (size_t i = 2; i + 9 < v.size(); ++i) {
      if (v[i] == 0xFF && v[i + 1] == 0xC0) {
        v[i + 5] = v[i + 6] = v[i + 7] = v[i + 8] = 0xFF;
        break;
      }
    }
    Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
    if (dec.Init(&f)) {
      Target t(35, 19);
      EXPECT_FALSE(dec.Load(&t.bmp));
    }
  }
  EXPECT_TRUE(heap.Balanced());
}

// ---------------------------------------------------------------------------
// PNG

TEST(PelkPng, DecodesLikeNetpbm) {
  // RGB, interlaced, palette with a transparent entry, 1- and 8-bit grey,
  // 16 bits a channel (stripped to the high byte) and RGBA, with netpbm's
  // alpha.
  Pelk_Png dec;
  for (const char* name : {"rgb", "interlaced", "paltrns", "grey1", "grey8", "rgb16", "rgba"}) {
    ExpectMatchesReference(dec, std::string(name) + ".png", std::string(name) + ".ref.pam");
  }
  EXPECT_EQ(dec.GetDecoderType(), Pelk::DECODERTYPE_PNG);
}

TEST(PelkPng, HeaderQueriesAndAlpha) {
  for (const char* name : {"rgb.png", "rgb16.png", "grey1.png", "paltrns.png"}) {
    const Bytes v = ReadData(name);
    Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
    Pelk_Png dec;
    ASSERT_TRUE(dec.Init(&f)) << name;
    EXPECT_EQ(dec.GetWidth(), 7u);
    EXPECT_EQ(dec.GetHeight(), 5u);
    EXPECT_EQ(dec.GetColorBits(), 8u) << name;
    EXPECT_TRUE(dec.HasAlpha()) << name;  // also opaque images carry alpha 255
  }
  // The transparent palette colour (0, 128, 0) gets alpha 0, every other 255.
  RefImage got;
  Pelk_Png dec;
  ASSERT_TRUE(Decode(dec, ReadData("paltrns.png"), &got));
  int transparent = 0;
  for (uint32_t p : got.px) {
    if ((p & 0x00FFFFFFu) == 0x008000u) {
      EXPECT_EQ(p >> 24, 0u);
      ++transparent;
    } else {
      EXPECT_EQ(p >> 24, 255u);
    }
  }
  EXPECT_GT(transparent, 0);
}

TEST(PelkPng, RowsFollowThePitchOfALargerTarget) {
  const Bytes v = ReadData("rgba.png");
  RefImage ref;
  ASSERT_TRUE(ParsePnm(ReadData("rgba.ref.pam"), ref));
  Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
  Pelk_Png dec;
  ASSERT_TRUE(dec.Init(&f));
  Target t(9, 6);
  ASSERT_TRUE(dec.Load(&t.bmp));
  for (uint32_t y = 0; y < 5; ++y) {
    for (uint32_t x = 0; x < 7; ++x) ASSERT_EQ(t.At(x, y), ref.px[y * 7 + x]) << x << "," << y;
    EXPECT_EQ(t.At(7, y), kSentinel);
  }
  EXPECT_EQ(t.At(0, 5), kSentinel);
  EXPECT_TRUE(t.TailIntact());
  EXPECT_FALSE(dec.Load(&t.bmp));  // each Init serves one Load
}

TEST(PelkPng, HostileFilesFailCleanly) {
  const Bytes good = ReadData("rgb.png");
  ASSERT_FALSE(good.empty());
  // IHDR: length at 8, type at 12, width 16, height 20, depth 24, colour 25,
  // compression 26, filter 27, interlace 28, CRC 29.
  struct Case {
    const char* what;
    size_t at;
    int size;
    uint32_t value;
    bool fixCrc;
  };
  const Case cases[] = {
      {"bad signature", 1, 1, 'Q', false},
      {"IHDR CRC", 29, 1, 0x00, false},
      {"width 0", 16, 4, 0, true},
      {"height 0", 20, 4, 0, true},
      {"width past the limit", 16, 4, Pelk_Png::kMaxSide + 1, true},
      {"height past the limit", 20, 4, Pelk_Png::kMaxSide + 1, true},
      {"width 2^31", 16, 4, 0x80000000u, true},
      {"bit depth 3", 24, 1, 3, true},
      {"colour type 5", 25, 1, 5, true},
      {"palette of 16 bits", 25, 1, 3, true},  // with depth 16 from rgb16.png below
      {"compression 1", 26, 1, 1, true},
      {"interlace 2", 28, 1, 2, true},
      {"huge IHDR length", 8, 4, 0x7FFFFFF0u, false},
      {"IDAT data corrupt", 45, 1, 0x55, false},
  };
  HeapCheck heap;
  {
    Pelk_Png dec;
    for (const Case& c : cases) {
      Bytes v = std::string(c.what) == "palette of 16 bits" ? ReadData("rgb16.png") : good;
      if (c.size == 4) {
        SetBE32(v, c.at, c.value);
      } else {
        v[c.at] = uint8_t(c.value);
      }
      if (c.fixCrc) FixCrc(v, 8);
      EXPECT_FALSE(Decode(dec, v)) << c.what;
    }
    // Larger than the limit but otherwise sound: refused before any pixel
    // memory is asked for.
    Bytes v = good;
    SetBE32(v, 16, 20000);
    FixCrc(v, 8);
    Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
    EXPECT_FALSE(dec.Init(&f));
    EXPECT_NE(std::string(Pelk::GetLastError()).find("PNG: Image width exceeds user limit in IHDR"), std::string::npos)
        << Pelk::GetLastError();
    // A header that breaks off behind the signature.
    const Bytes kCut(good.begin(), good.begin() + 20);
    Zov_ROMFile g(kCut.data(), Zov_UInt(kCut.size()));
    EXPECT_FALSE(dec.Init(&g));
    EXPECT_STREQ(Pelk::GetLastError(), "PNG: the file is cut short");
  }
  EXPECT_TRUE(heap.Balanced());
}

TEST(PelkPng, TruncatedAndCorruptFilesFail) {
  for (const char* name : {"rgb.png", "interlaced.png", "paltrns.png", "rgb16.png"}) {
    const Bytes full = ReadData(name);
    HeapCheck heap;
    {
      Pelk_Png dec;
      for (size_t n = 0; n < full.size(); ++n) {
        EXPECT_FALSE(Decode(dec, Bytes(full.begin(), full.begin() + n))) << name << " cut at " << n;
      }
      // Any changed byte behind the signature breaks a CRC or the data.
      for (size_t at = 8; at < full.size(); at += 5) {
        Bytes v = full;
        v[at] ^= 0x5A;
        Decode(dec, v);
      }
    }
    EXPECT_TRUE(heap.Balanced()) << name;
  }
}

TEST(PelkPng, RefusedAllocationsFailCleanly) {
  // With the budget raised step by step every allocation of a decode is
  // refused once somewhere: each decode fails cleanly and frees all, until
  // the budget suffices and the image comes out whole.
  const Bytes v = ReadData("interlaced.png");
  RefImage ref;
  ASSERT_TRUE(ParsePnm(ReadData("interlaced.ref.pam"), ref));
  bool bDecoded = false;
  for (size_t limit = 1; limit < (1u << 20) && !bDecoded; limit += limit / 8 + 64) {
    Pelk_Png::SetMemoryLimit(limit);
    HeapCheck heap;
    {
      Pelk_Png dec;
      RefImage got;
      bDecoded = Decode(dec, v, &got);
      if (bDecoded) {
        EXPECT_EQ(got.px, ref.px) << "limit " << limit;
      }
    }
    EXPECT_TRUE(heap.Balanced()) << "limit " << limit;
  }
  Pelk_Png::SetMemoryLimit(0);
  EXPECT_TRUE(bDecoded);
}

TEST(PelkPng, TargetAndCallOrderAreChecked) {
  const Bytes v = ReadData("rgb.png");
  HeapCheck heap;
  {
    Pelk_Png dec;
    Target t(7, 5);
    EXPECT_FALSE(dec.Load(&t.bmp));  // no Init
    Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
    for (Zov_UInt w : {6u, 7u}) {
      ASSERT_TRUE(dec.Init(&f));
      Target small(w, w == 6 ? 5 : 4);  // too narrow, then too low
      EXPECT_FALSE(dec.Load(&small.bmp));
      EXPECT_EQ(small.mem[0], kSentinel);
      EXPECT_TRUE(small.TailIntact());
    }
    ASSERT_TRUE(dec.Init(&f));
    Zelm_BitmapARGB32 empty(nullptr, 7, 5, Zelm::BBT_RAM, nullptr);
    EXPECT_FALSE(dec.Load(&empty));
    ASSERT_TRUE(dec.Init(&f));
    ASSERT_TRUE(dec.Init(&f));  // an open decode is replaced, not leaked
    const Bytes jpg = ReadData("photo.jpg");
    Zov_ROMFile g(jpg.data(), Zov_UInt(jpg.size()));
    EXPECT_FALSE(dec.Init(&g));
    ASSERT_TRUE(dec.Init(&f));  // destroyed with an open decode
  }
  EXPECT_TRUE(heap.Balanced());
}

// ---------------------------------------------------------------------------
// Probing through the library's decoder table

TEST(PelkDecodingFormats, ProbingFindsEachFormatsDecoder) {
  // JPEG is probed first and must turn every other file down (and free what
  // it allocated doing so); TGA, without a magic number, must not take the
  // files of the formats behind it.
  const struct {
    const char* name;
    Pelk::DecoderType type;
    Zov_UInt w, h;
  } cases[] = {{"photo.jpg", Pelk::DECODERTYPE_JPEG, 35, 19}, {"prog.jpg", Pelk::DECODERTYPE_JPEG, 35, 19},
               {"rgb.png", Pelk::DECODERTYPE_PNG, 7, 5},      {"grey1.png", Pelk::DECODERTYPE_PNG, 7, 5},
               {"bmp24.bmp", Pelk::DECODERTYPE_BMP, 7, 5},    {"bmp8v5.bmp", Pelk::DECODERTYPE_BMP, 7, 5},
               {"tga24.tga", Pelk::DECODERTYPE_TGA, 7, 5},    {"tga8cm16.tga", Pelk::DECODERTYPE_TGA, 4, 3}};
  Pelk::Init();
  HeapCheck heap;
  for (const auto& c : cases) {
    const Bytes v = ReadData(c.name);
    Zov_ROMFile f(v.data(), Zov_UInt(v.size()));
    Pelk_Decoder* pkDecoder = Pelk::FindDecoder(&f);
    ASSERT_NE(pkDecoder, nullptr) << c.name;
    EXPECT_EQ(pkDecoder->GetDecoderType(), c.type) << c.name;
    pkDecoder->Release();
    Zov_UInt w = 0, h = 0, bits = 0;
    bool bAlpha = false;
    ASSERT_TRUE(Pelk::GetImageInfo(&f, w, h, bits, bAlpha)) << c.name;
    EXPECT_EQ(w, c.w) << c.name;
    EXPECT_EQ(h, c.h) << c.name;
    EXPECT_EQ(bAlpha, c.type == Pelk::DECODERTYPE_PNG) << c.name;
  }
  EXPECT_TRUE(heap.Balanced());
  Pelk::Exit();
}

// The whole chain: probing, decoding into the temporary bitmap and copying
// into an ARGB32 target of the image's size gives the reference pixels.
TEST(PelkDecodingFormats, LoadIntoAnARGB32TargetThroughTheFacade) {
  ASSERT_NE(Zelm::Init(), nullptr);
  Pelk::Init();
  Zelm_Screen* pkScreen = Zelm::GetInstance()->CreateScreen(Zelm::SL_DEFAULT, Zelm::BM_ARGB32, 8, 8, 1, 0);
  ASSERT_NE(pkScreen, nullptr);
  for (const char* name : {"rgba", "paltrns"}) {
    SCOPED_TRACE(name);
    const Bytes file = ReadData(std::string(name) + ".png");
    RefImage ref;
    ASSERT_TRUE(ParsePnm(ReadData(std::string(name) + ".ref.pam"), ref));
    Zov_ROMFile f(file.data(), static_cast<Zov_UInt>(file.size()));
    Zelm_Bitmap* pkBitmap = Pelk::Load_Img(&f, pkScreen, Zelm::BM_ARGB32, 0, 0, 0);
    ASSERT_NE(pkBitmap, nullptr);
    ASSERT_EQ(pkBitmap->GetWidth(), ref.w);
    ASSERT_EQ(pkBitmap->GetHeight(), ref.h);
    const uint8_t* pub = static_cast<const uint8_t*>(pkBitmap->GetData());
    for (uint32_t y = 0; y < ref.h; ++y) {
      for (uint32_t x = 0; x < ref.w; ++x) {
        uint32_t ui;
        std::memcpy(&ui, pub + size_t(y) * pkBitmap->GetPitch() + 4 * x, 4);
        ASSERT_EQ(ui, ref.px[size_t(y) * ref.w + x]) << x << "," << y;
      }
    }
    pkBitmap->Release();
  }
  pkScreen->Release();
  Pelk::Exit();
  Zelm::Exit();
}
