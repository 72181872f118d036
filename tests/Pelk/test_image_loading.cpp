// Loading images as the framework does, into Zelm's real RGB565, ARGB32 and
// A8 bitmaps: every colour and alpha pixel against references made here
// (libjpeg's own decode of the file, the PNG's own samples through exact
// conversion formulas); damaged files that must fail with a reason instead of
// loading grey or black pixels; the pixel limit that refuses a lying header
// before any memory is taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BmpBytes.h"
#include "PelkImageRef.h"
#include "Pelk.h"
#include "Pelk_Bitmap.h"
#include "Zelm.h"
#include "Zelm_Screen.h"
#include "Zov_Platform.h"
#include "Zov_ROMFile.h"

using namespace PelkImageRef;

namespace {

std::vector<std::string> g_kLoadingMessages;
void LoadingCollect(const char* acMessage) { g_kLoadingMessages.push_back(acMessage); }

// RGB565 of a colour: the top 5, 6 and 5 bits of red, green and blue.
uint32_t LoadingRgb565(uint32_t argb) {
  return ((argb >> 8) & 0xF800u) | ((argb >> 5) & 0x07E0u) | ((argb >> 3) & 0x1Fu);
}

// Pixel (x, y) of a bitmap, read from its memory by its own pitch.
uint32_t LoadingPixel(Zelm_Bitmap* pkBitmap, uint32_t x, uint32_t y) {
  const uint8_t* pub = static_cast<const uint8_t*>(pkBitmap->GetData()) + size_t(y) * pkBitmap->GetPitch();
  switch (pkBitmap->GetType()) {
    case Zelm::BM_ALPHA8:
      return pub[x];
    case Zelm::BM_RGB565: {
      uint16_t us;
      std::memcpy(&us, pub + 2 * x, 2);
      return us;
    }
    default: {
      uint32_t ui;
      std::memcpy(&ui, pub + 4 * x, 4);
      return ui;
    }
  }
}

void LoadingFill(Zelm_Bitmap* pkBitmap, uint8_t ubByte) {
  std::memset(pkBitmap->GetData(), ubByte, size_t(pkBitmap->GetPitch()) * pkBitmap->GetHeight());
}

// Every pixel of the colour bitmap against pfnColor(reference pixel) and,
// when there is a plane, every alpha byte against the reference's alpha.
template <class F>
void LoadingExpectImage(Zelm_Bitmap* pkColor, Zelm_Bitmap* pkAlpha, const RefImage& kRef, F pfnColor) {
  ASSERT_NE(pkColor, nullptr);
  ASSERT_EQ(pkColor->GetWidth(), kRef.w);
  ASSERT_EQ(pkColor->GetHeight(), kRef.h);
  for (uint32_t y = 0; y < kRef.h; ++y) {
    for (uint32_t x = 0; x < kRef.w; ++x) {
      const uint32_t uiRef = kRef.px[size_t(y) * kRef.w + x];
      ASSERT_EQ(LoadingPixel(pkColor, x, y), pfnColor(uiRef)) << "colour " << x << "," << y;
      if (pkAlpha) {
        ASSERT_EQ(LoadingPixel(pkAlpha, x, y), uiRef >> 24) << "alpha " << x << "," << y;
      }
    }
  }
}

// libjpeg's own decode of a JPEG (what djpeg would write), as opaque pixels.
RefImage LoadingJpegReference(const Bytes& kFile) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, kFile.data(), static_cast<unsigned long>(kFile.size()));
  jpeg_read_header(&d, TRUE);
  d.out_color_space = d.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&d);
  RefImage kRef;
  kRef.w = d.output_width;
  kRef.h = d.output_height;
  std::vector<JSAMPLE> row(size_t(d.output_width) * d.output_components);
  while (d.output_scanline < d.output_height) {
    JSAMPROW p = row.data();
    jpeg_read_scanlines(&d, &p, 1);
    for (uint32_t x = 0; x < kRef.w; ++x) {
      const JSAMPLE* s = p + x * d.output_components;
      const uint32_t r = s[0], g = d.output_components == 1 ? s[0] : s[1], b = d.output_components == 1 ? s[0] : s[2];
      kRef.px.push_back(0xFF000000u | (r << 16) | (g << 8) | b);
    }
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return kRef;
}

// An RGBA PNG of w x h whose pixel i has every channel distinct, alpha
// running through 0..255, with its reference pixels.
Bytes LoadingRgbaPng(uint32_t w, uint32_t h, RefImage& kRef) {
  Bytes kRows;
  kRef.w = w;
  kRef.h = h;
  kRef.px.clear();
  for (uint32_t i = 0; i < w * h; ++i) {
    const uint8_t r = uint8_t(i * 37 + 3), g = uint8_t(i * 11 + 200), b = uint8_t(255 - i * 29), a = uint8_t(i * 53);
    kRows.insert(kRows.end(), {r, g, b, a});
    kRef.px.push_back((uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b);
  }
  return MakePng(w, h, 8, 6, kRows);
}

// The byte offset of the first marker ubMarker behind the start of image.
size_t LoadingFindMarker(const Bytes& v, uint8_t ubMarker) {
  for (size_t i = 2; i + 1 < v.size(); ++i) {
    if (v[i] == 0xFF && v[i + 1] == ubMarker) return i;
  }
  return 0;
}

class PelkLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    Pelk::Init();
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::SL_DEFAULT, Zelm::BM_RGB565, 8, 8, 1, 0);
    ASSERT_NE(m_pkScreen, nullptr);
    g_kLoadingMessages.clear();
    Pelk::SetErrorOutput(LoadingCollect);
  }
  void TearDown() override {
    Pelk::SetErrorOutput(nullptr);
    Pelk::SetMaxPixels(PELK_MAX_PIXELS);
    if (m_pkScreen) m_pkScreen->Release();
    Pelk::Exit();
    Zelm::Exit();
  }
  // The framework's load: the given colour format, an A8 plane for images
  // with alpha, the image's own size.
  bool Load(const Bytes& kFile, Zelm::BitmapType eFormat, Pelk_Bitmap& kImg, Zov_UInt w = 0, Zov_UInt h = 0,
            Zov_Flag ulFlags = 0) {
    Zov_ROMFile f(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
    return Pelk::Load_Img(&f, m_pkScreen, &kImg, eFormat, Zelm::BM_ALPHA8, w, h, ulFlags);
  }
  // A failed load leaves no bitmap and hands exactly one reason, which
  // names what went wrong, to the error output.
  void ExpectRefused(const Bytes& kFile, const std::string& kReason) {
    g_kLoadingMessages.clear();
    HeapCheck heap;
    {
      Pelk_Bitmap kImg(true);
      EXPECT_FALSE(Load(kFile, Zelm::BM_RGB565, kImg));
      EXPECT_EQ(kImg.m_pkBitmap, nullptr);
      EXPECT_EQ(kImg.m_pkAlpha, nullptr);
    }
    EXPECT_TRUE(heap.Balanced());
    ASSERT_EQ(g_kLoadingMessages.size(), 1u);
    EXPECT_NE(g_kLoadingMessages[0].find(kReason), std::string::npos) << g_kLoadingMessages[0];
    EXPECT_EQ(g_kLoadingMessages[0], Pelk::GetLastError());
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
};

TEST_F(PelkLoading, PngAlphaFillsTheA8PlaneOfEveryTarget) {
  // The smallest case: a 1 x 1 opaque red RGB image.
  {
    Pelk_Bitmap kImg(true);
    ASSERT_TRUE(Load(MakePng(1, 1, 8, 2, {255, 0, 0}), Zelm::BM_RGB565, kImg));
    ASSERT_NE(kImg.m_pkAlpha, nullptr);
    EXPECT_EQ(kImg.GetAlphaType(), Zelm::BM_ALPHA8);
    EXPECT_EQ(LoadingPixel(kImg.m_pkBitmap, 0, 0), 0xF800u);
    EXPECT_EQ(LoadingPixel(kImg.m_pkAlpha, 0, 0), 0xFFu);
  }
  // Alpha varying over the image, palette entries with their own alpha:
  // colour through RGB565 truncation or kept whole in ARGB32, alpha in the
  // plane pixel for pixel.
  RefImage kRgba;
  const Bytes kRgbaFile = LoadingRgbaPng(5, 3, kRgba);
  RefImage kPal;
  kPal.w = 4;
  kPal.h = 2;
  const uint32_t auiPal[3] = {0x00FF0000u, 0x8000FF00u, 0xFF0000FFu};  // alpha from tRNS; the last entry has none
  Bytes kPalRows;
  const uint8_t aubIdx[8] = {0, 1, 2, 1, 2, 2, 0, 1};
  for (int y = 0; y < 2; ++y) {
    kPalRows.push_back(uint8_t((aubIdx[4 * y] << 6) | (aubIdx[4 * y + 1] << 4) | (aubIdx[4 * y + 2] << 2) |
                               aubIdx[4 * y + 3]));
  }
  for (uint8_t i : aubIdx) kPal.px.push_back(auiPal[i]);
  const Bytes kPalFile = MakePng(4, 2, 2, 3, kPalRows, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {0x00, 0x80});
  for (const auto& c : {std::make_pair(&kRgbaFile, &kRgba), std::make_pair(&kPalFile, &kPal)}) {
    {
      Pelk_Bitmap kImg(true);
      ASSERT_TRUE(Load(*c.first, Zelm::BM_RGB565, kImg));
      ASSERT_NE(kImg.m_pkAlpha, nullptr);
      LoadingExpectImage(kImg.m_pkBitmap, kImg.m_pkAlpha, *c.second, LoadingRgb565);
    }
    {
      Pelk_Bitmap kImg(true);
      ASSERT_TRUE(Load(*c.first, Zelm::BM_ARGB32, kImg));
      ASSERT_NE(kImg.m_pkAlpha, nullptr);
      LoadingExpectImage(kImg.m_pkBitmap, kImg.m_pkAlpha, *c.second, [](uint32_t p) { return p; });
    }
  }
  EXPECT_TRUE(g_kLoadingMessages.empty());
  EXPECT_STREQ(Pelk::GetLastError(), "");
}

TEST_F(PelkLoading, StretchedPlaneSamplesLikeTheColour) {
  // 2 x 2 onto 4 x 4. Nearest: each source pixel covers a 2 x 2 block.
  RefImage kRef;
  const Bytes kFile = LoadingRgbaPng(2, 2, kRef);
  {
    Pelk_Bitmap kImg(true);
    ASSERT_TRUE(Load(kFile, Zelm::BM_RGB565, kImg, 4, 4));
    for (uint32_t y = 0; y < 4; ++y) {
      for (uint32_t x = 0; x < 4; ++x) {
        const uint32_t uiRef = kRef.px[(y / 2) * 2 + x / 2];
        EXPECT_EQ(LoadingPixel(kImg.m_pkBitmap, x, y), LoadingRgb565(uiRef)) << x << "," << y;
        EXPECT_EQ(LoadingPixel(kImg.m_pkAlpha, x, y), uiRef >> 24) << x << "," << y;
      }
    }
  }
  // Bilinear: enlarging 2 to 4 steps by (1/3 of a pixel) - 1 unit, so the
  // samples weigh the right and lower neighbours by 0, 85, 170 and 255 of
  // 256, horizontally first: c1 + floor((c2 - c1) * w / 256).
  Pelk_Bitmap kImg(true);
  ASSERT_TRUE(Load(kFile, Zelm::BM_RGB565, kImg, 4, 4, Zelm_Bitmap::BLIT_BILINEAR));
  auto Lerp = [](int c1, int c2, int w) {
    const int d = (c2 - c1) * w;
    return c1 + (d >= 0 ? d / 256 : -((-d + 255) / 256));
  };
  const int a[4] = {int(kRef.px[0] >> 24), int(kRef.px[1] >> 24), int(kRef.px[2] >> 24), int(kRef.px[3] >> 24)};
  const int aiW[4] = {0, 85, 170, 255};
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 4; ++x) {
      const int iTop = Lerp(a[0], a[1], aiW[x]), iBottom = Lerp(a[2], a[3], aiW[x]);
      EXPECT_EQ(LoadingPixel(kImg.m_pkAlpha, x, y), uint32_t(Lerp(iTop, iBottom, aiW[y]))) << x << "," << y;
    }
  }
}

TEST_F(PelkLoading, ImagesWithoutAlphaMakeTheirPlaneOpaque) {
  const Bytes kFile = MakeJpeg(19, 11, 3, false);
  const RefImage kRef = LoadingJpegReference(kFile);
  // The framework's load: no plane for an image without alpha.
  {
    Pelk_Bitmap kImg(true);
    ASSERT_TRUE(Load(kFile, Zelm::BM_RGB565, kImg));
    EXPECT_EQ(kImg.m_pkAlpha, nullptr);
    LoadingExpectImage(kImg.m_pkBitmap, nullptr, kRef, LoadingRgb565);
  }
  // A plane handed in is set opaque in every pixel, also when stretched.
  for (Zov_UInt uiScale : {1u, 2u}) {
    Zelm_Bitmap* pkColor = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 19 * uiScale, 11 * uiScale, Zelm::BBT_ZELM,
                                                    nullptr);
    Zelm_Bitmap* pkAlpha = m_pkScreen->CreateBitmap(Zelm::BM_ALPHA8, 19 * uiScale, 11 * uiScale, Zelm::BBT_ZELM,
                                                    nullptr);
    ASSERT_NE(pkColor, nullptr);
    ASSERT_NE(pkAlpha, nullptr);
    LoadingFill(pkAlpha, 0x5A);
    Zov_ROMFile f(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
    ASSERT_TRUE(Pelk::Load_ImgExt(&f, m_pkScreen, pkColor, pkAlpha, 0, nullptr));
    for (uint32_t y = 0; y < pkAlpha->GetHeight(); ++y) {
      for (uint32_t x = 0; x < pkAlpha->GetWidth(); ++x) {
        ASSERT_EQ(LoadingPixel(pkAlpha, x, y), 0xFFu) << x << "," << y;
      }
    }
    if (uiScale == 1) LoadingExpectImage(pkColor, nullptr, kRef, LoadingRgb565);
    pkColor->Release();
    pkAlpha->Release();
  }
}

// An alpha plane of another format than A8 holds the image's alpha as that
// format draws an A8 image: opaque grey in ARGB32, grey in RGB32 and RGB565;
// stretched with the colour; opaque everywhere for an image without alpha.
TEST_F(PelkLoading, AlphaPlanesOfOtherFormatsHoldTheAlphaAsGrey) {
  RefImage kRef;
  const Bytes kFile = LoadingRgbaPng(5, 3, kRef);
  const struct {
    Zelm::BitmapType eFormat;
    uint32_t (*pfnGrey)(uint32_t);
  } aPlanes[] = {
      {Zelm::BM_ARGB32, [](uint32_t a) { return 0xFF000000u | a * 0x010101u; }},
      {Zelm::BM_RGB32, [](uint32_t a) { return a * 0x010101u; }},
      {Zelm::BM_RGB565, [](uint32_t a) { return LoadingRgb565(a * 0x010101u); }},
  };
  HeapCheck heap;
  for (const auto& k : aPlanes) {
    for (Zov_UInt uiScale : {1u, 2u}) {
      SCOPED_TRACE(::testing::Message() << "format " << k.eFormat << " scale " << uiScale);
      Zov_ROMFile f(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
      Zelm_Bitmap* pkColor = nullptr;
      Zelm_Bitmap* pkAlpha = nullptr;
      ASSERT_TRUE(Pelk::Load_ImgExt(&f, m_pkScreen, &pkColor, &pkAlpha, Zelm::BM_ARGB32, k.eFormat, 5 * uiScale,
                                    3 * uiScale, 0));
      ASSERT_NE(pkAlpha, nullptr);
      EXPECT_EQ(pkAlpha->GetType(), static_cast<Zov_UInt>(k.eFormat));
      for (uint32_t y = 0; y < 3 * uiScale; ++y)
        for (uint32_t x = 0; x < 5 * uiScale; ++x) {
          const uint32_t a = kRef.px[(y / uiScale) * 5 + x / uiScale] >> 24;
          ASSERT_EQ(LoadingPixel(pkAlpha, x, y), k.pfnGrey(a)) << x << "," << y;
        }
      pkColor->Release();
      pkAlpha->Release();
    }
  }
  // A plane handed in for an image without alpha becomes opaque.
  const Bytes kJpeg = MakeJpeg(7, 5, 3, false);
  Zelm_Bitmap* pkColor = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 7, 5, Zelm::BBT_ZELM, nullptr);
  Zelm_Bitmap* pkAlpha = m_pkScreen->CreateBitmap(Zelm::BM_ARGB32, 7, 5, Zelm::BBT_ZELM, nullptr);
  ASSERT_NE(pkColor, nullptr);
  ASSERT_NE(pkAlpha, nullptr);
  LoadingFill(pkAlpha, 0x5A);
  Zov_ROMFile f(kJpeg.data(), static_cast<Zov_UInt>(kJpeg.size()));
  ASSERT_TRUE(Pelk::Load_ImgExt(&f, m_pkScreen, pkColor, pkAlpha, 0, nullptr));
  for (uint32_t i = 0; i < 35; ++i) ASSERT_EQ(LoadingPixel(pkAlpha, i % 7, i / 7), 0xFFFFFFFFu) << i;
  pkColor->Release();
  pkAlpha->Release();
  EXPECT_TRUE(heap.Balanced());
  EXPECT_TRUE(g_kLoadingMessages.empty());
}

TEST_F(PelkLoading, ArgbTargetIsDecodedIntoAndUncoveredPixelsAreCleared) {
  RefImage kRef;
  const Bytes kFile = LoadingRgbaPng(7, 5, kRef);
  // Unstretched into larger targets: the image at the top-left, transparent
  // black around it, in the colour target and in the plane.
  Zelm_Bitmap* pkColor = m_pkScreen->CreateBitmap(Zelm::BM_ARGB32, 9, 6, Zelm::BBT_ZELM, nullptr);
  Zelm_Bitmap* pkAlpha = m_pkScreen->CreateBitmap(Zelm::BM_ALPHA8, 10, 7, Zelm::BBT_ZELM, nullptr);
  ASSERT_NE(pkColor, nullptr);
  ASSERT_NE(pkAlpha, nullptr);
  LoadingFill(pkColor, 0x5A);
  LoadingFill(pkAlpha, 0x5A);
  Zov_ROMFile f(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
  ASSERT_TRUE(Pelk::Load_ImgExt(&f, m_pkScreen, pkColor, pkAlpha, Pelk::LOAD_UNSTRETCHED, nullptr));
  for (uint32_t y = 0; y < 7; ++y) {
    for (uint32_t x = 0; x < 10; ++x) {
      const uint32_t uiRef = x < 7 && y < 5 ? kRef.px[y * 7 + x] : 0;
      if (x < 9 && y < 6) {
        EXPECT_EQ(LoadingPixel(pkColor, x, y), uiRef) << x << "," << y;
      }
      EXPECT_EQ(LoadingPixel(pkAlpha, x, y), uiRef >> 24) << x << "," << y;
    }
  }
  pkColor->Release();
  pkAlpha->Release();

  // An ARGB32 image of 256 x 256 costs one image buffer (256 KB) and the
  // decoder's own memory, not a second image.
  RefImage kBig;
  const Bytes kBigFile = LoadingRgbaPng(256, 256, kBig);
  Zov_ROMFile g(kBigFile.data(), static_cast<Zov_UInt>(kBigFile.size()));
  const size_t tBefore = Zov_GetUsedMemory();
  Zov_ClearUsedMemoryMax();
  Zelm_Bitmap* pkBitmap = Pelk::Load_Img(&g, m_pkScreen, Zelm::BM_ARGB32, 0, 0, 0);
  ASSERT_NE(pkBitmap, nullptr);
  EXPECT_LT(Zov_GetUsedMemoryMax() - tBefore, 2u * 256 * 256 * 4);
  LoadingExpectImage(pkBitmap, nullptr, kBig, [](uint32_t p) { return p; });
  pkBitmap->Release();
}

TEST_F(PelkLoading, DamagedJpegFailsAndHarmlessWarningsDoNot) {
  const Bytes kFull = MakeJpeg(32, 24, 3, false);
  const size_t tScan = LoadingFindMarker(kFull, 0xDA);
  ASSERT_GT(tScan, 0u);
  const size_t tCut = tScan + (kFull.size() - tScan) / 2;
  const Bytes kCut(kFull.begin(), kFull.begin() + tCut);
  Bytes kCutEnded = kCut;
  kCutEnded.insert(kCutEnded.end(), {0xFF, 0xD9});
  // A frame header claiming 2000 x 2000 over the scan of an 8 x 8 image.
  Bytes kLying = MakeJpeg(8, 8, 3, false);
  const size_t tFrame = LoadingFindMarker(kLying, 0xC0);
  ASSERT_GT(tFrame, 0u);
  kLying[tFrame + 5] = kLying[tFrame + 7] = 2000 >> 8;
  kLying[tFrame + 6] = kLying[tFrame + 8] = 2000 & 0xFF;
  ExpectRefused(kCut, "Premature end of JPEG file");
  ExpectRefused(kCutEnded, "premature end of data segment");
  ExpectRefused(kLying, "premature end of data segment");
  // A bad Huffman code in the middle of the scan.
  const Bytes kGrey = MakeJpeg(64, 64, 1, false);
  bool bBadCodeSeen = false;
  for (size_t at = LoadingFindMarker(kGrey, 0xDA) + 14; at + 2 < kGrey.size() && !bBadCodeSeen; ++at) {
    Bytes v = kGrey;
    v[at] = 0xFE;
    Pelk_Bitmap kImg(true);
    if (!Load(v, Zelm::BM_RGB565, kImg)) {
      bBadCodeSeen = std::string(Pelk::GetLastError()).find("Huffman") != std::string::npos;
    }
  }
  EXPECT_TRUE(bBadCodeSeen);

  // Harmless: an unknown JFIF revision, stray bytes before the end marker.
  Bytes kRevision = kFull;
  ASSERT_EQ(std::string(kRevision.begin() + 6, kRevision.begin() + 10), "JFIF");
  kRevision[11] = 2;
  Bytes kStray = kFull;
  kStray.insert(kStray.end() - 2, {0x00, 0x17, 0x2A});
  const RefImage kRef = LoadingJpegReference(kFull);
  for (const Bytes* pkFile : {&kFull, const_cast<const Bytes*>(&kRevision), const_cast<const Bytes*>(&kStray)}) {
    Pelk_Bitmap kImg(true);
    ASSERT_TRUE(Load(*pkFile, Zelm::BM_RGB565, kImg)) << Pelk::GetLastError();
    LoadingExpectImage(kImg.m_pkBitmap, nullptr, kRef, LoadingRgb565);
  }
}

TEST_F(PelkLoading, PaletteIndexPastThePaletteFails) {
  // Three entries: 2-bit index 3 and 8-bit index 200 lie past them.
  const Bytes kPalette = {10, 20, 30, 40, 50, 60, 70, 80, 90};
  const uint32_t auiColors[3] = {0xFF0A141Eu, 0xFF28323Cu, 0xFF46505Au};
  RefImage kRef;
  kRef.w = 4;
  kRef.h = 1;
  for (int i : {2, 0, 1, 2}) kRef.px.push_back(auiColors[i]);
  {
    Pelk_Bitmap kImg(true);
    ASSERT_TRUE(Load(MakePng(4, 1, 2, 3, {0x86}, kPalette), Zelm::BM_RGB565, kImg));
    LoadingExpectImage(kImg.m_pkBitmap, kImg.m_pkAlpha, kRef, LoadingRgb565);
  }
  ExpectRefused(MakePng(4, 1, 2, 3, {0x87}, kPalette), "palette index 3");
  ExpectRefused(MakePng(4, 1, 8, 3, {2, 0, 200, 1}, kPalette), "palette index 200");
}

TEST_F(PelkLoading, PixelLimitRefusesALyingHeaderBeforeAllocating) {
  EXPECT_EQ(Pelk::GetMaxPixels(), PELK_MAX_PIXELS);
  // A few hundred bytes that claim 4200 x 4200 pixels (70 MB as ARGB32).
  Bytes kPng = MakePng(1, 1, 8, 6, {1, 2, 3, 4});
  SetBE32(kPng, 16, 4200);
  SetBE32(kPng, 20, 4200);
  FixCrc(kPng, 8);
  Bytes kJpeg = MakeJpeg(8, 8, 1, false);
  const size_t tFrame = LoadingFindMarker(kJpeg, 0xC0);
  kJpeg[tFrame + 5] = kJpeg[tFrame + 7] = 4200 >> 8;
  kJpeg[tFrame + 6] = kJpeg[tFrame + 8] = 4200 & 0xFF;
  for (const Bytes* pkFile : {&kPng, &kJpeg}) {
    const size_t tBefore = Zov_GetUsedMemory();
    Zov_ClearUsedMemoryMax();
    ExpectRefused(*pkFile, "4200 x 4200 pixels is larger than the limit");
    EXPECT_LT(Zov_GetUsedMemoryMax() - tBefore, 64u * 1024);
    Zov_ROMFile f(pkFile->data(), static_cast<Zov_UInt>(pkFile->size()));
    EXPECT_EQ(Pelk::Load_Img(&f, m_pkScreen, Zelm::BM_ARGB32, 0, 0, 0), nullptr);
    EXPECT_LT(Zov_GetUsedMemoryMax() - tBefore, 64u * 1024);
  }
  // The limit is a setting: 7 x 5 = 35 pixels pass a limit of 35, not of 34;
  // 0 sets none.
  RefImage kRef;
  const Bytes kFile = LoadingRgbaPng(7, 5, kRef);
  for (const auto& c : {std::make_pair(34u, false), std::make_pair(35u, true), std::make_pair(0u, true)}) {
    Pelk::SetMaxPixels(c.first);
    Pelk_Bitmap kImg(true);
    EXPECT_EQ(Load(kFile, Zelm::BM_RGB565, kImg), c.second) << c.first;
  }
}

// Headers claiming the largest sides their fields hold: 65536 x 65536 where
// a format stores 32-bit sides (2^32 pixels: 0 in a 32-bit product, as on the
// board), 65535 x 65535 where it stores 16 bits, and sides just past the side
// limit that the format's own reader accepts. Every one is refused with an
// error before anything is allocated, with the pixel limit on and off, at 32
// as at 64 bits, and the one reason given names the cause: the library's own
// (its side limits for PNG and JPEG) or the side limit, also where the
// reader refuses a header whose pixels the file cannot hold (BMP, TGA). The
// decoders probed before the one whose file it is give no reason of theirs.
TEST_F(PelkLoading, HostileSidesAreRefusedBeforeAllocating) {
  const std::string kSideLimit = "larger than the limit of 32767 pixels per side";
  Bytes kPng = MakePng(1, 1, 8, 6, {1, 2, 3, 4});
  SetBE32(kPng, 16, 65536);
  SetBE32(kPng, 20, 65536);
  FixCrc(kPng, 8);
  const Bytes kJpegGood = MakeJpeg(8, 8, 1, false);
  const size_t tFrame = LoadingFindMarker(kJpegGood, 0xC0);
  auto JpegOf = [&](uint32_t uiSide) {
    Bytes v = kJpegGood;
    v[tFrame + 5] = v[tFrame + 7] = static_cast<uint8_t>(uiSide >> 8);
    v[tFrame + 6] = v[tFrame + 8] = static_cast<uint8_t>(uiSide);
    return v;
  };
  const Bytes kJpegMax = JpegOf(65535), kJpegWide = JpegOf(40000);
  Bytes kBmp = TestSupport::MakeBmp(1, 1, 24, {}, {1, 2, 3, 0});
  Set32(kBmp, 18, 65536);
  Set32(kBmp, 22, 65536);
  // 40000 x 1 with every byte of its row: the reader takes it.
  const Bytes kBmpWide = TestSupport::MakeBmp(40000, 1, 24, {}, Bytes(120000, 7));
  Bytes kTga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // true colour; no ID, no colour map; origin 0, 0
  Put16(kTga, 0xFFFF);
  Put16(kTga, 0xFFFF);
  kTga.insert(kTga.end(), {32, 0x08, 1, 2, 3, 4});
  Bytes kWyx = PelkFixture::Wyx(1, 1, {0x1234});
  Set32(kWyx, PelkFixture::WYX_WIDTH, 65536);
  Set32(kWyx, PelkFixture::WYX_HEIGHT, 65536);
  Bytes kRle = PelkFixture::Rle(8, 1, 1, {0xFF000000u}, {0x00});
  Set32(kRle, PelkFixture::RLE_WIDTH, 65536);
  Set32(kRle, PelkFixture::RLE_HEIGHT, 65536);
  const struct {
    const char* pcName;
    const Bytes* pkFile;
    std::string kReason;
  } akCases[] = {
      {"PNG 65536", &kPng, "PNG: Image width exceeds user limit in IHDR"},
      {"JPEG 65535", &kJpegMax, "JPEG: Maximum supported image dimension is 65500 pixels"},
      {"JPEG 40000", &kJpegWide, "JPEG image of 40000 x 40000 pixels is " + kSideLimit},
      {"BMP 65536", &kBmp, "BMP image of 65536 x 65536 pixels is " + kSideLimit},
      {"BMP 40000", &kBmpWide, "BMP image of 40000 x 1 pixels is " + kSideLimit},
      {"TGA 65535", &kTga, "TGA image of 65535 x 65535 pixels is " + kSideLimit},
      {"WYX 65536", &kWyx, "WYX image of 65536 x 65536 pixels is " + kSideLimit},
      {"RLE 65536", &kRle, "RLE image of 65536 x 65536 pixels is " + kSideLimit},
  };
  for (Zov_UInt uiLimit : {static_cast<Zov_UInt>(PELK_MAX_PIXELS), 0u}) {
    Pelk::SetMaxPixels(uiLimit);
    for (const auto& c : akCases) {
      SCOPED_TRACE(std::string(c.pcName) + ", pixel limit " + std::to_string(uiLimit));
      const size_t tBefore = Zov_GetUsedMemory();
      Zov_ClearUsedMemoryMax();
      ExpectRefused(*c.pkFile, c.kReason);
      EXPECT_LT(Zov_GetUsedMemoryMax() - tBefore, 64u * 1024);
    }
  }
}

}  // namespace
